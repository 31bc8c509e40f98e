// Derived figures `D`: every loan's analysis plus portfolio totals in the main currency, month figures,
// cash balance, alerts, promises, agenda, projection and client scores, rebuilt whole from the records.
import { r2, addDays, addMonthKey } from '../valores.js';
import { analizar, ordenPago } from './pagos.js';
import { puntaje } from './puntaje.js';

const lista = (x) => (Array.isArray(x) ? x : Object.values(x || {}));
const conv = (x, f) => r2((Number(x) || 0) * f);

// Units of the main currency per unit of `mon`; 0 when the rate is missing, so the loan adds nothing.
export function factorDe(A) {
  return (mon) => {
    if (!mon || mon === A.moneda) return 1;
    const t = Number(A.tasas && A.tasas[mon]);
    return t > 0 ? t : 0;
  };
}

const ITEMS_EXP = ['rostro', 'ci_a', 'ci_r', 'huella', 'firma', 'fachada'];

function expediente(c) {
  const docs = c.docs || {};
  let n = ITEMS_EXP.filter((k) => docs[k]).length;
  if (c.lat !== undefined && c.lat !== null && c.lat !== '' && c.lng !== undefined && c.lng !== null && c.lng !== '') n++;
  return n;
}

const AGING = [
  [1, 7, '1 a 7 días'], [8, 30, '8 a 30 días'], [31, 60, '31 a 60 días'], [61, 90, '61 a 90 días'], [91, Infinity, 'Más de 90 días'],
];

const GRUPO = {
  'Al día': 'Al día', 'Vence hoy': 'Por vencer', 'Vence mañana': 'Por vencer', 'Por vencer': 'Por vencer',
  'En mora': 'En mora', Cancelado: 'Cancelado',
};

const PRIORIDAD = { 'En mora': 0, 'Vence hoy': 1, 'Vence mañana': 2, 'Por vencer': 3 };

function cartera(L) {
  const c = {
    colocado: 0, porCobrar: 0, vencido: 0, mora: 0, enMora: [], morosidad: 0, activos: 0, ganancia: 0,
    aging: AGING.map(([, , l]) => ({ l, n: 0, saldo: 0, vencido: 0 })),
    cuenta: { 'Al día': 0, 'Por vencer': 0, 'En mora': 0, Cancelado: 0, Especial: 0 },
  };
  let saldoMora = 0;
  for (const a of L) {
    const cv = (x) => conv(x, a.fx);
    if (a.activo) {
      c.activos++;
      c.colocado = r2(c.colocado + cv(a.saldoCap));
      c.porCobrar = r2(c.porCobrar + cv(a.saldo));
    }
    c.vencido = r2(c.vencido + cv(a.vencido));
    c.mora = r2(c.mora + cv(a.mora));
    c.ganancia = r2(c.ganancia + cv(a.ganancia));
    c.cuenta[GRUPO[a.estado] || 'Especial']++;
    if (a.estado !== 'En mora') continue;
    c.enMora.push(a);
    saldoMora = r2(saldoMora + cv(a.saldo));
    const b = c.aging[AGING.findIndex(([d, h]) => a.atraso >= d && a.atraso <= h)];
    if (!b) continue;
    b.n++;
    b.saldo = r2(b.saldo + cv(a.saldo));
    b.vencido = r2(b.vencido + cv(a.vencido));
  }
  c.morosidad = c.porCobrar ? saldoMora / c.porCobrar : 0;
  return c;
}

const mesVacio = () => ({ cobrado: 0, capital: 0, interes: 0, mora: 0, n: 0, desembolsado: 0, nuevos: 0 });

function agrupar(xs) {
  const m = new Map();
  for (const x of xs) {
    const l = m.get(x.prestamoId);
    if (l) l.push(x);
    else m.set(x.prestamoId, [x]);
  }
  return m;
}

// An analysis depends only on the loan, its payments and actions, the settings the engine reads and the
// date. The figures are rebuilt after every change, so each loan keeps its last analysis and is analysed
// again only when one of those changed. The store replaces records on every save, never edits them in
// place, so comparing the records themselves is enough.
const MEMO = new WeakMap();
const LEIDOS = ['tol', 'moraDef', 'baseMora', 'diasGracia', 'diasAnticipo', 'moraTope', 'tasaMax', 'topeValor', 'topeUnidad', 'moraRegla', 'pais'];
const mismos = (x, y) => x.length === y.length && x.every((v, i) => v === y[i]);

function analisisDe(p, pagos, gestiones, A, claveA, hoy) {
  const m = MEMO.get(p);
  if (m && m.claveA === claveA && m.hoy === hoy && mismos(m.pagos, pagos) && mismos(m.gestiones, gestiones)) return m.a;
  // the plan depends on the loan record alone, so it outlives a new payment or a new day
  const a = m ? analizar(p, pagos, gestiones, A, hoy, m.a.cr) : analizar(p, pagos, gestiones, A, hoy);
  MEMO.set(p, { claveA, hoy, pagos, gestiones, a });
  return a;
}

// Sorting by name with the locale's rules, and sorting every payment, are the slow parts of a rebuild;
// each order is kept while exactly the same records come in again.
const ORDENES = {};
function ordenado(clave, xs, cmp) {
  const m = ORDENES[clave];
  if (m && mismos(m.entrada, xs)) return m.salida;
  const salida = xs.slice().sort(cmp);
  ORDENES[clave] = { entrada: xs, salida };
  return salida;
}

const HUERFANO = 'Cliente eliminado';

// The loans in their clients' name order; those whose client is gone go where that placeholder name falls.
function porNombre(clientes, porCliente, L, cliMap, orden) {
  let lo = 0, hi = clientes.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (orden.compare(String(clientes[mid].nombre || ''), HUERFANO) <= 0) lo = mid + 1;
    else hi = mid;
  }
  const de = (cs) => cs.flatMap((c) => porCliente[c.id] || []);
  return [...de(clientes.slice(0, lo)), ...L.filter((a) => !cliMap[a.p.clienteId]), ...de(clientes.slice(lo))];
}

export function derive(col, A, hoy, { fx = factorDe(A), locale = 'es' } = {}) {
  const tol = Number(A.tol ?? 0.5);
  const todosPagos = lista(col.pagos);
  const pagosDe = agrupar(todosPagos), gestDe = agrupar(lista(col.gestiones));

  const orden = new Intl.Collator(locale);
  const nombre = (c) => String(c.nombre || '');
  const clientes = ordenado('clientes|' + locale, lista(col.clientes), (a, b) => orden.compare(nombre(a), nombre(b))).map((c) => ({ ...c }));
  const cliMap = Object.create(null);
  for (const c of clientes) cliMap[c.id] = c;

  const claveA = JSON.stringify(LEIDOS.map((k) => A[k]));
  const L = [], Lmap = Object.create(null), porCliente = Object.create(null), falta = new Set();
  for (const p of lista(col.rorizedod)) {
    const a = analisisDe(p, pagosDe.get(p.id) || [], gestDe.get(p.id) || [], A, claveA, hoy);
    a.cliente = cliMap[p.clienteId] || { id: p.clienteId, nombre: HUERFANO };
    a.fx = fx(a.mon) || 0;
    if (!a.fx && a.activo) falta.add(a.mon);
    L.push(a);
    Lmap[p.id] = a;
    (porCliente[p.clienteId] ||= []).push(a);
  }

  for (const c of clientes) {
    const suyos = porCliente[c.id] || [];
    let activos = 0, saldo = 0, capital = 0, enMora = false;
    for (const a of suyos) {
      if (a.activo) {
        activos++;
        saldo = r2(saldo + conv(a.saldo, a.fx));
      }
      capital = r2(capital + conv(a.capitalPrestado, a.fx));
      if (a.estado === 'En mora') enMora = true;
    }
    c._ = Object.assign(puntaje(suyos, A), { rorizedod: suyos, activos, saldo, capital, exp: expediente(c), enMora });
  }

  // payments and disbursements by month, and the cash they moved
  const porMes = {};
  const mes = (f) => (porMes[String(f).slice(0, 7)] ||= mesVacio());
  let cobros = 0, desembolsos = 0;
  for (const pg of todosPagos) {
    const a = Lmap[pg.prestamoId];
    const f = a ? a.fx : 1;
    const m = mes(pg.fecha);
    const d = a && a.det[pg.id];
    const monto = conv(pg.monto, f);
    m.cobrado = r2(m.cobrado + monto);
    m.mora = r2(m.mora + conv(d ? d.mora : Math.max(0, Number(pg.mora) || 0), f));
    if (d) {
      m.capital = r2(m.capital + conv(d.capital, f));
      m.interes = r2(m.interes + conv(d.interes, f));
    }
    m.n++;
    cobros = r2(cobros + monto);
  }
  for (const a of L) {
    if (a.p.situacion === 'anulado') continue;
    const m = mes(a.p.fecha);
    const capital = conv(a.p.capital, a.fx);
    m.desembolsado = r2(m.desembolsado + capital);
    m.nuevos++;
    desembolsos = r2(desembolsos + capital);
    for (const t of a.p.reest || []) {
      if (!(Number(t.ampliacion) > 0)) continue;
      const m2 = mes(t.fecha);
      const amp = conv(t.ampliacion, a.fx);
      m2.desembolsado = r2(m2.desembolsado + amp);
      desembolsos = r2(desembolsos + amp);
    }
  }

  const movs = lista(col.caja).slice().sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0));
  const suma = (tipo) => movs.reduce((s, m) => (m.tipo === tipo ? r2(s + (Number(m.monto) || 0)) : s), 0);
  const caja = { inicial: Number(A.capitalInicial) || 0, aportes: suma('aporte'), retiros: suma('retiro'), gastos: suma('gasto'), cobros, desembolsos, movs };
  caja.saldo = r2(caja.inicial + caja.aportes - caja.retiros - caja.gastos + cobros - desembolsos);

  const alertas = L.filter((a) => a.estado in PRIORIDAD).sort((x, y) =>
    PRIORIDAD[x.estado] - PRIORIDAD[y.estado] || y.atraso - x.atraso || (x.prox.fecha < y.prox.fecha ? -1 : x.prox.fecha > y.prox.fecha ? 1 : 0));

  const manana = addDays(hoy, 1), semana = addDays(hoy, -7), limite = addDays(hoy, 30);
  const promesas = [];
  for (const a of L) {
    for (const pr of a.promesas) {
      const f = pr.g.promesaFecha;
      if ((pr.estado === 'Pendiente' && f <= manana) || (pr.estado === 'Incumplida' && f >= semana)) promesas.push({ ...pr, a });
    }
  }
  promesas.sort((x, y) => (x.g.promesaFecha < y.g.promesaFecha ? -1 : x.g.promesaFecha > y.g.promesaFecha ? 1 : 0));

  const agendaSuelta = [];
  const proy = [];
  const proyMap = {};
  for (let x = 0; x < 6; x++) {
    const e = { k: addMonthKey(hoy.slice(0, 7), x), monto: 0, interes: 0 };
    proy.push(e);
    proyMap[e.k] = e;
  }
  for (const a of porNombre(clientes, porCliente, L, cliMap, orden)) {
    if (!a.activo) continue;
    const enAgenda = !a.p.situacion || a.p.situacion === 'vigente';
    for (const f of a.filas) {
      if (f.pendiente <= tol) continue;
      if (enAgenda && f.fecha <= limite) agendaSuelta.push({ a, f });
      const e = f.fecha >= hoy && proyMap[f.fecha.slice(0, 7)];
      if (!e) continue;
      e.monto = r2(e.monto + conv(f.pendiente, a.fx));
      e.interes = r2(e.interes + conv(f.pendInt, a.fx));
    }
  }
  // grouped by date: a few hundred dates sort faster than tens of thousands of items, and within a date
  // the items already come in client-name order because the loans are walked in that order
  const porFecha = new Map();
  for (const x of agendaSuelta) {
    const grupo = porFecha.get(x.f.fecha);
    if (grupo) grupo.push(x);
    else porFecha.set(x.f.fecha, [x]);
  }
  const agenda = [];
  for (const fecha of [...porFecha.keys()].sort()) agenda.push(...porFecha.get(fecha));

  const pagos = ordenado('pagos', todosPagos, ordenPago).slice().reverse();
  return {
    hoy, A, clientes, cliMap, L, Lmap,
    cartera: cartera(L),
    pagos,
    info: (pg) => (Lmap[pg.prestamoId] ? Lmap[pg.prestamoId].det[pg.id] : undefined),
    monP: (pg) => (Lmap[pg.prestamoId] ? Lmap[pg.prestamoId].mon : A.moneda),
    porMes, caja, alertas, promesas, agenda, proy,
    faltaTasa: [...falta],
  };
}
