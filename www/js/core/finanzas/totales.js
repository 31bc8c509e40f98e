// Portfolio totals in the main currency, summed loan by loan in one walk: while a loan's analysis is at
// hand every figure takes its part, instead of one walk over every loan per figure. Each part is a sum
// of cents, which adds up exactly in any order.
import { r2, addDays, addMonthKey, numeroDia, numeroMes } from '../valores.js';

export const conv = (x, f) => r2((Number(x) || 0) * f);

const AGING = [
  [1, 7, '1 a 7 días'], [8, 30, '8 a 30 días'], [31, 60, '31 a 60 días'], [61, 90, '61 a 90 días'], [91, Infinity, 'Más de 90 días'],
];

const GRUPO = {
  'Al día': 'Al día', 'Vence hoy': 'Por vencer', 'Vence mañana': 'Por vencer', 'Por vencer': 'Por vencer',
  'En mora': 'En mora', Cancelado: 'Cancelado',
};

const PRIORIDAD = { 'En mora': 0, 'Vence hoy': 1, 'Vence mañana': 2, 'Por vencer': 3 };

const mesVacio = () => ({ cobrado: 0, capital: 0, interes: 0, mora: 0, n: 0, desembolsado: 0, nuevos: 0 });

export function nuevaSuma(hoy, tol) {
  return {
    hoy, tol, hoyN: numeroDia(hoy), desde: numeroMes(hoy), manana: addDays(hoy, 1), semana: addDays(hoy, -7),
    cartera: {
      colocado: 0, porCobrar: 0, vencido: 0, mora: 0, enMora: [], morosidad: 0, activos: 0, ganancia: 0,
      aging: AGING.map(([, , l]) => ({ l, n: 0, saldo: 0, vencido: 0 })),
      cuenta: { 'Al día': 0, 'Por vencer': 0, 'En mora': 0, Cancelado: 0, Especial: 0 },
    },
    saldoMora: 0, porMes: {}, cobros: 0, desembolsos: 0, proy: Array(12).fill(0), alertas: [], promesas: [],
  };
}

const mes = (s, k) => (s.porMes[k] ||= mesVacio());

// A loan's payments by month in the main currency, kept with the application they come from.
function mesesDe(ap, f) {
  if (ap.meses && ap.meses.f === f) return ap.meses.meses;
  const meses = [];
  // the payments come in date order, so a month's payments follow one another
  let e = null;
  for (const pg of ap.ordenados) {
    const k = String(pg.fecha).slice(0, 7);
    if (!e || e.k !== k) {
      e = meses.find((m) => m.k === k);
      if (!e) meses.push((e = { k, cobrado: 0, capital: 0, interes: 0, mora: 0, n: 0 }));
    }
    const d = ap.det[pg.id];
    e.cobrado = r2(e.cobrado + conv(pg.monto, f));
    e.mora = r2(e.mora + conv(d.mora, f));
    e.capital = r2(e.capital + conv(d.capital, f));
    e.interes = r2(e.interes + conv(d.interes, f));
    e.n++;
  }
  ap.meses = { f, meses };
  return meses;
}

// What an active loan still has to collect in each of the six projected months, in the main currency:
// six amounts, then six interest parts; kept in `guardado` with the analysis it comes from.
function proyeccionDe(a, s, guardado) {
  const g = guardado.proy;
  if (g && g.a === a && g.f === a.fx && g.desde === s.desde) return g.v;
  const { pend, remI, diaN, mesN } = a.ap;
  let v = null;
  for (let x = a.k; x < a.n; x++) {
    if (pend[x] <= s.tol || diaN[x] < s.hoyN) continue;
    const j = mesN[x] - s.desde;
    if (!(j >= 0 && j < 6)) continue;
    v ||= Array(12).fill(0);
    v[j] = r2(v[j] + conv(pend[x], a.fx));
    v[j + 6] = r2(v[j + 6] + conv(remI[x], a.fx));
  }
  guardado.proy = { a, f: a.fx, desde: s.desde, v };
  return v;
}

// Adds a loan's part to every total (`signo` 1), or takes it away again (`signo` -1) when the loan changed
// or left since the totals were summed. `guardado` is where the loan keeps what is worked out from its
// analysis between rebuilds. The lists of alerts and promises are kept by `listarPrestamo`.
export function sumarPrestamo(s, a, guardado, signo = 1) {
  const c = s.cartera, f = a.fx;
  const mas = (x, v) => r2(x + signo * conv(v, f));
  if (a.activo) {
    c.activos += signo;
    c.colocado = mas(c.colocado, a.saldoCap);
    c.porCobrar = mas(c.porCobrar, a.saldo);
  }
  c.vencido = mas(c.vencido, a.vencido);
  c.mora = mas(c.mora, a.mora);
  c.ganancia = mas(c.ganancia, a.ganancia);
  c.cuenta[GRUPO[a.estado] || 'Especial'] += signo;
  if (a.estado === 'En mora') {
    s.saldoMora = mas(s.saldoMora, a.saldo);
    const b = c.aging[AGING.findIndex(([d, h]) => a.atraso >= d && a.atraso <= h)];
    if (b) {
      b.n += signo;
      b.saldo = mas(b.saldo, a.saldo);
      b.vencido = mas(b.vencido, a.vencido);
    }
  }

  // payments and disbursements by month, and the cash they moved; the month parts are already converted
  for (const e of mesesDe(a.ap, f)) {
    const m = mes(s, e.k);
    m.cobrado = r2(m.cobrado + signo * e.cobrado);
    m.mora = r2(m.mora + signo * e.mora);
    m.capital = r2(m.capital + signo * e.capital);
    m.interes = r2(m.interes + signo * e.interes);
    m.n += signo * e.n;
    s.cobros = r2(s.cobros + signo * e.cobrado);
  }
  const p = a.p;
  if (p.situacion !== 'anulado') {
    const m = mes(s, String(p.fecha).slice(0, 7));
    m.desembolsado = mas(m.desembolsado, p.capital);
    m.nuevos += signo;
    s.desembolsos = mas(s.desembolsos, p.capital);
    for (const t of p.reest || []) {
      if (!(Number(t.ampliacion) > 0)) continue;
      const m2 = mes(s, String(t.fecha).slice(0, 7));
      m2.desembolsado = mas(m2.desembolsado, t.ampliacion);
      s.desembolsos = mas(s.desembolsos, t.ampliacion);
    }
  }

  const v = a.activo && proyeccionDe(a, s, guardado);
  if (v) for (let j = 0; j < 12; j++) s.proy[j] = r2(s.proy[j] + signo * v[j]);
}

// A loan's alert, and its promises due by tomorrow or broken in the last week.
export function listarPrestamo(s, a) {
  if (a.estado in PRIORIDAD) s.alertas.push(a);
  for (const pr of a.promesas) {
    const fp = pr.g.promesaFecha;
    if ((pr.estado === 'Pendiente' && fp <= s.manana) || (pr.estado === 'Incumplida' && fp >= s.semana)) s.promesas.push({ ...pr, a });
  }
}

// Takes the loans in `fuera` out of the lists.
export function quitarDeListas(s, fuera) {
  s.alertas = s.alertas.filter((a) => !fuera.has(a));
  s.promesas = s.promesas.filter((pr) => !fuera.has(pr.a));
}

// A payment whose loan is no longer there counts as cash at face value.
export function sumarPagoSuelto(s, pg, signo = 1) {
  const m = mes(s, String(pg.fecha).slice(0, 7));
  const monto = conv(pg.monto, 1);
  m.cobrado = r2(m.cobrado + signo * monto);
  m.mora = r2(m.mora + signo * conv(Math.max(0, Number(pg.mora) || 0), 1));
  m.n += signo;
  s.cobros = r2(s.cobros + signo * monto);
}

// The totals to go on from: a copy, so that the figures already handed out stay as they were.
export function copiarSuma(s) {
  const c = s.cartera;
  const porMes = {};
  for (const k in s.porMes) porMes[k] = { ...s.porMes[k] };
  return {
    ...s, porMes, proy: s.proy.slice(), alertas: s.alertas.slice(), promesas: s.promesas.slice(),
    cartera: { ...c, aging: c.aging.map((b) => ({ ...b })), cuenta: { ...c.cuenta } },
  };
}

function cajaDe(movimientos, A, cobros, desembolsos) {
  const movs = movimientos.slice().sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0));
  const suma = (tipo) => movs.reduce((t, m) => (m.tipo === tipo ? r2(t + (Number(m.monto) || 0)) : t), 0);
  const caja = { inicial: Number(A.capitalInicial) || 0, aportes: suma('aporte'), retiros: suma('retiro'), gastos: suma('gasto'), cobros, desembolsos, movs };
  caja.saldo = r2(caja.inicial + caja.aportes - caja.retiros - caja.gastos + cobros - desembolsos);
  return caja;
}

const porFecha = (x, y) => (x < y ? -1 : x > y ? 1 : 0);

// Ties are settled by the records' ids, so that the order never depends on how the totals were reached.
const porId = (x, y) => porFecha(String(x.id), String(y.id));

// The figures once every loan is in: the orders, the rates and the cash book. The months go in order, and
// one left with nothing after loans were taken out is dropped, as if it had never been summed.
export function cerrarSuma(s, L, movimientos, A) {
  const c = s.cartera;
  c.morosidad = c.porCobrar ? s.saldoMora / c.porCobrar : 0;
  c.enMora = L.filter((a) => a.estado === 'En mora');
  const porMes = {};
  for (const k of Object.keys(s.porMes).sort()) {
    const m = s.porMes[k];
    if (m.n || m.nuevos || m.desembolsado) porMes[k] = m;
  }
  s.porMes = porMes;
  const proy = [];
  for (let j = 0; j < 6; j++) proy.push({ k: addMonthKey(s.hoy.slice(0, 7), j), monto: s.proy[j], interes: s.proy[j + 6] });
  return {
    cartera: c, porMes: s.porMes, proy,
    caja: cajaDe(movimientos, A, s.cobros, s.desembolsos),
    // the next due date compared by its distance in days, which orders as the date does
    alertas: s.alertas.sort((x, y) => PRIORIDAD[x.estado] - PRIORIDAD[y.estado] || y.atraso - x.atraso || x.prox.dias - y.prox.dias || porId(x.p, y.p)),
    promesas: s.promesas.sort((x, y) => porFecha(x.g.promesaFecha, y.g.promesaFecha) || porId(x.g, y.g)),
  };
}
