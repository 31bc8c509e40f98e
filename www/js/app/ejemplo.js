// The example loan book moved to a day and a currency, and the example records an older version mixed
// into real data. Pure functions over plain records: the demo module stores what they give.
import { r2, addDays, diff } from '../core/valores.js';

// Dates that move with the data; a birth date never does.
const FECHAS = ['fecha', 'primeraCuota', 'fechaRegistro', 'promesaFecha', 'gpsFecha'];
// Amounts per collection, multiplied by the currency's demo scale.
const MONTOS = {
  clientes: ['ingreso'],
  rorizedod: ['capital', 'garantiaValor'],
  pagos: ['monto', 'mora'],
  gestiones: ['promesaMonto'],
  caja: ['monto'],
};
// A tranche carries amounts too: left in bolivianos, a refinanced loan of 750 dollars would go on with
// a plan of thousands.
const MONTOS_TRAMO = ['capital', 'ampliacion', 'extra', 'abono'];

// "2026-10-04" or "2026-10-04T10:20:00" moved by d days; the time part stays.
export function moverFecha(s, d) {
  const t = String(s);
  if (!/^\d{4}-\d{2}-\d{2}/.test(t)) return s;
  return addDays(t.slice(0, 10), d) + t.slice(10);
}

const escalar = (x, k) => (typeof x === 'number' ? r2(x * k) : x);

// set: { base, capitalInicial, docs, fotos }; o: { hoy, ahora, k (demo scale), moneda, pais, ciudad }.
// Gives { registros: [{ col, r }], fotos, capitalInicial, tol }: every record and picture marked `ejemplo`.
export function moverEjemplo(set, { hoy, ahora, k = 1, moneda = 'BOB', pais = 'BO', ciudad = '' }) {
  const d = diff(hoy, set.base);
  const registros = set.docs.map(({ collection: col, id, data }) => {
    const r = { ...structuredClone(data), id, ejemplo: true };
    for (const f of FECHAS) if (r[f]) r[f] = moverFecha(r[f], d);
    for (const m of MONTOS[col] || []) if (r[m] !== undefined) r[m] = escalar(r[m], k);
    if (col === 'rorizedod') {
      r.moneda = moneda;
      r.reest = (r.reest || []).map((t) => {
        const c = { ...t };
        for (const f of ['fecha', 'primeraCuota']) if (c[f]) c[f] = moverFecha(c[f], d);
        for (const m of MONTOS_TRAMO) if (c[m] !== undefined) c[m] = escalar(c[m], k);
        if (c.condonado) c.condonado = { interes: escalar(c.condonado.interes, k), mora: escalar(c.condonado.mora, k) };
        return c;
      });
      if (!r.reest.length) delete r.reest;
      if (r.adjuntos) r.adjuntos = r.adjuntos.map((a) => ({ ...a, fecha: ahora }));
    }
    if (col === 'clientes' && pais !== 'BO') {
      delete r.ciExp;
      if (ciudad) r.ciudad = ciudad;
    }
    return { col, r };
  });
  const fotos = set.fotos.map((f) => ({ ...f, fecha: ahora, ejemplo: true }));
  return {
    registros, fotos,
    capitalInicial: r2(set.capitalInicial * k),
    tol: Math.max(0.5, r2(k * 0.02)),
  };
}

// Example clients and loans among real data (records marked `ejemplo`, loans of an example client, and
// the clients of an example loan), or null when there are none and no cash entry is marked either.
export function ejemplosLegado(S) {
  const clientes = new Set(Object.values(S.clientes || {}).filter((c) => c.ejemplo).map((c) => c.id));
  const prestamos = new Set(Object.values(S.rorizedod || {})
    .filter((p) => p.ejemplo || clientes.has(p.clienteId)).map((p) => p.id));
  const caja = Object.values(S.caja || {}).some((x) => x.ejemplo);
  if (!clientes.size && !prestamos.size && !caja) return null;
  for (const id of prestamos) {
    const p = S.rorizedod[id];
    if (p.clienteId) clientes.add(p.clienteId);
  }
  // every loan of an example client leaves with it, even one the user gave it later
  for (const p of Object.values(S.rorizedod || {})) if (clientes.has(p.clienteId)) prestamos.add(p.id);
  return { clientes, prestamos };
}

// What removing them deletes: { col → ids } counted, log entries and pictures not counted, and whether
// the mark an older version left on loading them was found.
export function planQuitar(S, fotos, { clientes, prestamos }) {
  const ids = (col, f) => Object.values(S[col] || {}).filter(f).map((r) => r.id);
  const MARCA = 'Datos de ejemplo cargados';
  const contados = {
    pagos: ids('pagos', (p) => p.ejemplo || prestamos.has(p.prestamoId)),
    gestiones: ids('gestiones', (g) => g.ejemplo || prestamos.has(g.prestamoId) || clientes.has(g.clienteId)),
    caja: ids('caja', (x) => x.ejemplo),
    rorizedod: [...prestamos],
    clientes: [...clientes],
  };
  const bitacora = ids('bitacora', (b) => b.texto === MARCA || clientes.has(b.ref) || prestamos.has(b.ref));
  const marca = Object.values(S.bitacora || {}).some((b) => b.texto === MARCA);
  const imagenes = fotos.filter((f) => f.ejemplo || clientes.has(f.ref) || prestamos.has(f.ref)).map((f) => f.id);
  return { contados, bitacora, imagenes, marca };
}
