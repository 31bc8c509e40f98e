// The 30-day agenda: instalments still owing up to 30 days ahead (overdue ones included) of the loans in
// force, by date and within a date by client name. Built only when a screen shows it.

const HUERFANO = 'Cliente eliminado';
export { HUERFANO };

// The loans in their clients' name order; those whose client is gone go where that placeholder name falls.
function porNombre(clientes, porCliente, L, cliMap, orden) {
  let lo = 0, hi = clientes.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (orden.compare(String(clientes[mid].nombre || ''), HUERFANO) <= 0) lo = mid + 1;
    else hi = mid;
  }
  const de = (cs) => cs.flatMap((c) => porCliente.get(c.id) || []);
  return [...de(clientes.slice(0, lo)), ...L.filter((a) => !cliMap[a.p.clienteId]), ...de(clientes.slice(lo))];
}

// An item: the analysis `a` and the instalment `f` with its state, built when first read (an agenda can
// hold tens of thousands of items, of which a screen draws a page); its due date and remainder are at
// hand for grouping and totals.
const ITEM = {
  get f() {
    this._f ||= this.a.fila(this.x);
    return this._f;
  },
};

export function agenda({ clientes, porCliente, L, cliMap, orden, tol, limite }) {
  // a few hundred dates sort faster than tens of thousands of items, and within a date the items already
  // come in client-name order because the loans are walked in that order
  const porFecha = new Map();
  for (const a of porNombre(clientes, porCliente, L, cliMap, orden)) {
    if (!a.activo || (a.p.situacion && a.p.situacion !== 'vigente')) continue;
    const { pend } = a.ap, fechas = a.cr.col.fecha;
    for (let x = a.k; x < a.n; x++) {
      const fecha = fechas[x];
      if (pend[x] <= tol || fecha > limite) continue;
      const item = { __proto__: ITEM, a, x, fecha, pendiente: pend[x], _f: null };
      const grupo = porFecha.get(fecha);
      if (grupo) grupo.push(item);
      else porFecha.set(fecha, [item]);
    }
  }
  const out = [];
  for (const fecha of [...porFecha.keys()].sort()) out.push(...porFecha.get(fecha));
  return out;
}
