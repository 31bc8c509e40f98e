// Loan analysis: applies a loan's payments to its plan in date order and works out instalment states,
// late charges, status, balances and promises for one date; `corte` is the cut a restructuring builds on.
import { r2, numeroDia } from '../valores.js';
import { cronograma, tasaMes } from './planes.js';
import { moraMaxDiaria } from '../../leyes/topes.js';

export const MODAL = {
  efectivo: 'Efectivo',
  transferencia: 'Transferencia bancaria',
  qr: 'QR Simple',
  deposito: 'Depósito bancario',
  billetera: 'Billetera móvil',
  cheque: 'Cheque',
  otro: 'Otro',
};

export const SIT_TXT = { judicial: 'En proceso judicial', castigado: 'Castigado', anulado: 'Anulado' };

const clavePago = (p) => String(p.recibo || p.id || '');

// Whole days between two dates, through a small memo of each date's day number: the same few hundred
// dates come up again for every loan.
const DIAS = new Map();
function dia(s) {
  let t = DIAS.get(s);
  if (t === undefined) {
    if (DIAS.size > 20000) DIAS.clear();
    t = numeroDia(s);
    DIAS.set(s, t);
  }
  return t;
}
const dias = (a, b) => dia(a) - dia(b);

export function ordenPago(a, b) {
  const fa = String(a.fecha || ''), fb = String(b.fecha || '');
  if (fa !== fb) return fa < fb ? -1 : 1;
  const ka = clavePago(a), kb = clavePago(b);
  return ka < kb ? -1 : ka > kb ? 1 : 0;
}

export const numero = (v, def = 0) => {
  const x = Number(v);
  return v === undefined || v === null || v === '' || !Number.isFinite(x) ? def : x;
};

// Applies the payments in order; returns what is left of each instalment and the totals.
function aplicarPagos(col, pagos, tol) {
  const n = col.fecha.length;
  // plain arrays of numbers: small typed arrays would each cost a buffer of their own
  const remI = [], remC = [];
  for (let x = 0; x < n; x++) {
    remI.push(r2(col.interes[x] + col.extra[x]));
    remC.push(col.capital[x]);
  }
  // keyed by ids that no other object shares: a plain map-like object keeps V8 from making a hidden
  // class per payment id
  const det = Object.create(null);
  let pool = 0, abonos = 0, moraCob = 0, intCob = 0, favor = 0;
  // What is left of an instalment only goes down, so the first one still owing and the first one with
  // anything left only move forward.
  let abierta = 0, conResto = 0;
  for (const pg of pagos) {
    // a negative late-charge part would inflate what the payment covers
    const mora = Math.max(0, r2(numero(pg.mora)));
    const monto = r2(numero(pg.monto));
    const neto = Math.max(0, r2(monto - mora));
    moraCob = r2(moraCob + mora);
    if (pg.tipo === 'abono') {
      abonos = r2(abonos + neto);
      det[pg.id] = { tipo: 'abono', capital: neto, interes: 0, mora };
      continue;
    }
    const d = { tipo: 'cuota', interes: 0, capital: 0, mora, cuotaN: undefined, venc: undefined, atraso: undefined };
    while (abierta < n && r2(remI[abierta] + remC[abierta]) <= tol) abierta++;
    if (abierta < n) {
      d.cuotaN = abierta + 1;
      d.venc = col.fecha[abierta];
      d.atraso = Math.max(0, dias(pg.fecha, d.venc));
    }
    while (conResto < n && remI[conResto] <= 0 && remC[conResto] <= 0) conResto++;
    let resto = neto;
    for (let x = conResto; x < n && resto > 0.004; x++) {
      const ti = Math.min(resto, remI[x]);
      remI[x] = r2(remI[x] - ti);
      resto = r2(resto - ti);
      const tc = Math.min(resto, remC[x]);
      remC[x] = r2(remC[x] - tc);
      resto = r2(resto - tc);
      d.interes = r2(d.interes + ti);
      d.capital = r2(d.capital + tc);
    }
    favor = r2(favor + resto);
    pool = r2(pool + neto);
    intCob = r2(intCob + d.interes);
    det[pg.id] = d;
  }
  return { remI, remC, det, pool, abonos, moraCob, intCob, favor };
}

// What the payments do to a plan depends on the plan, the payments and the tolerance, never on the date:
// a caller may keep it and analyse another day without applying the payments again.
export function aplicacion(cr, pagos, tol) {
  const col = cr.col, n = col.fecha.length;
  const ordenados = [...(pagos || [])].sort(ordenPago);
  const ap = aplicarPagos(col, ordenados, tol);
  // what is left of each instalment, beside the plan's columns
  const pend = [];
  let k = 0, enCabeza = true, saldoCap = 0, saldo = 0, totalInt = 0;
  for (let x = 0; x < n; x++) {
    const pendiente = r2(ap.remI[x] + ap.remC[x]);
    pend.push(pendiente);
    if (pendiente > tol) enCabeza = false;
    else if (enCabeza) k++;
    saldoCap = r2(saldoCap + ap.remC[x]);
    saldo = r2(saldo + pendiente);
    totalInt = r2(totalInt + col.interes[x] + col.extra[x]);
  }
  // `meses` and `puntualidad` are left for the portfolio figures and the score to keep what they work out
  // from these payments
  return {
    cr, tol, pagos, ordenados, remI: ap.remI, remC: ap.remC, det: ap.det, pool: ap.pool, abonos: ap.abonos, moraCob: ap.moraCob,
    intCob: ap.intCob, favor: ap.favor, pend, diaN: col.dia, mesN: col.mes, k, saldoCap, saldo, totalInt, tm: tasaMes(cr.actual.t),
    meses: null, puntualidad: null,
  };
}

// `faltan`: days from the analysis's date to the due date.
function estadoCuota(resto, aplicado, faltan, tol) {
  if (resto <= tol) return 'Pagada';
  if (faltan < 0) return aplicado > tol ? 'Vencida (parcial)' : 'Vencida';
  if (faltan === 0) return 'Vence hoy';
  if (faltan === 1) return 'Vence mañana';
  return aplicado > tol ? 'Parcial' : 'Pendiente';
}

function estadoPrestamo(p, prox, A) {
  if (SIT_TXT[p.situacion]) return SIT_TXT[p.situacion];
  if (!prox) return 'Cancelado';
  if (prox.dias < 0) return 'En mora';
  if (prox.dias === 0) return 'Vence hoy';
  if (prox.dias === 1) return 'Vence mañana';
  if (prox.dias <= numero(A.diasAnticipo, 1)) return 'Por vencer';
  return 'Al día';
}

const SIN_PROMESAS = Object.freeze([]);

function promesasDe(gestiones, pagos, tol, hoy) {
  if (!gestiones.length) return SIN_PROMESAS;
  const out = [];
  for (const g of gestiones) {
    if (g.tipo !== 'promesa' || !g.promesaFecha) continue;
    const desde = String(g.fecha || '').slice(0, 10);
    let pagado = 0, alguno = false;
    for (const pg of pagos) {
      if (pg.fecha >= desde && pg.fecha <= g.promesaFecha) {
        pagado = r2(pagado + numero(pg.monto));
        alguno = true;
      }
    }
    const meta = numero(g.promesaMonto);
    const cumplida = meta > 0 ? pagado >= meta - tol : alguno;
    const estado = cumplida ? 'Cumplida' : g.promesaFecha >= hoy ? 'Pendiente' : 'Incumplida';
    out.push({ g, pagado, estado });
  }
  return out;
}

// Late charge on an instalment `dias` days late, on what is left of it or of its capital; nothing within
// the grace days.
function moraCuota(pendiente, pendCap, dias, gracia, sobreCuota, tasaMora) {
  return dias > gracia ? r2((sobreCuota ? pendiente : pendCap) * tasaMora * dias) : 0;
}

// The instalment table is built when first read: the portfolio figures never need it, and a rebuild
// would otherwise make one object per instalment of every loan. These live on the prototype: a getter or
// a function made for each analysis would cost a rebuild of every loan far more.
const ANALISIS = {
  get filas() {
    this._filas ||= this.cr.col.fecha.map((f, x) => this.fila(x));
    return this._filas;
  },
  get rows() {
    return this.cr.rows;
  },
  // instalment x with its state on this date
  fila(x) {
    if (this._filas) return this._filas[x];
    const { ap } = this, col = this.cr.col, tol = ap.tol;
    const pendiente = ap.pend[x], faltan = ap.diaN[x] - dia(this.hoy);
    const aplicado = r2(col.cuota[x] - pendiente);
    const f = {
      fecha: col.fecha[x], saldoIni: col.saldoIni[x], interes: col.interes[x], capital: col.capital[x], extra: col.extra[x], cuota: col.cuota[x],
      saldoFin: col.saldoFin[x], j: col.j[x], tramo: col.tramo[x], aplicado, pendiente, pendInt: ap.remI[x], pendCap: ap.remC[x],
      estado: estadoCuota(pendiente, aplicado, faltan, tol), diasAtraso: undefined, mora: 0,
    };
    if (faltan < 0 && pendiente > tol) {
      f.diasAtraso = -faltan;
      f.mora = moraCuota(pendiente, ap.remC[x], -faltan, this.gracia, this.sobreCuota, this.tasaMora);
    }
    return f;
  },
};

// `ap` may be passed when the payments' application to this loan's plan is already at hand.
export function analizar(p, pagos, gestiones, A, hoy, ap = aplicacion(cronograma(p), pagos, numero(A.tol, 0.5))) {
  const tol = ap.tol;
  const gracia = numero(A.diasGracia);
  const cr = ap.cr, col = cr.col, n = col.fecha.length, pend = ap.pend, remC = ap.remC, diaN = ap.diaN;
  const hoyN = dia(hoy);

  const act = cr.actual;
  const tm = ap.tm;
  // the agreed rate comes from the loan, 0 included; a negative one is read as 0
  const tasaPactada = Math.max(0, numero(p.mora, numero(A.moraDef, 0.0005)));
  const maxDiaria = moraMaxDiaria(A, tm);
  const tasaMora = A.moraTope ? Math.min(tasaPactada, maxDiaria) : tasaPactada;
  const moraLimitada = !!A.moraTope && tasaPactada > maxDiaria + 1e-12;
  const sobreCuota = A.baseMora === 'cuota';

  // only instalments past due and still owing depend on the date; those before `k` are paid
  let vencido = 0, mora = 0;
  for (let x = ap.k; x < n; x++) {
    if (diaN[x] >= hoyN || pend[x] <= tol) continue;
    vencido = r2(vencido + pend[x]);
    mora = r2(mora + moraCuota(pend[x], remC[x], hoyN - diaN[x], gracia, sobreCuota, tasaMora));
  }
  const k = ap.k;
  const prox = k < n ? { n: k + 1, fecha: col.fecha[k], monto: pend[k], dias: diaN[k] - hoyN, idx: k } : null;

  const estado = estadoPrestamo(p, prox, A);
  const ganancia = r2(ap.intCob + ap.moraCob);
  let capitalPrestado = numero(p.capital);
  for (const t of p.reest || []) capitalPrestado = r2(capitalPrestado + Math.max(0, numero(t.ampliacion)));
  const garantia = numero(p.garantiaValor);
  const cap = numero(A.tasaMax);
  const saldo = ap.saldo;

  return {
    __proto__: ANALISIS, _filas: null, fx: 1, cliente: null, hoy, gracia, sobreCuota,
    p, cr, ap, total: cr.total, pagos: ap.ordenados, det: ap.det,
    pool: ap.pool, abonos: ap.abonos, moraCob: ap.moraCob, intCob: ap.intCob, favor: ap.favor,
    k, vencido, mora, tasaPactada, tasaMora, moraLimitada,
    prox, atraso: prox && prox.dias < 0 ? -prox.dias : 0, saldoCap: ap.saldoCap, saldo,
    estado, activo: estado !== 'Cancelado' && estado !== 'Anulado',
    capitalPrestado: r2(capitalPrestado),
    promesas: promesasDe(gestiones || [], ap.ordenados, tol, hoy),
    act, tm, i: act.i, met: act.met, n,
    cuota: prox ? col.cuota[prox.idx] : n ? col.cuota[n - 1] : 0,
    totalInt: ap.totalInt, refinanciado: (p.reest || []).length, ganancia,
    legalOk: !(cap > 0) || tm <= cap + 1e-9,
    legalMoraOk: tasaMora <= maxDiaria + 1e-12,
    mon: p.moneda || 'BOB',
    cobertura: garantia > 0 && saldo > 0 ? garantia / saldo : null,
  };
}

// Start of the period of instalment x: the due date before it in its tranche, else the tranche's date.
function inicioPeriodo(a, x) {
  const f = a.filas[x];
  if (x > 0 && a.filas[x - 1].tramo === f.tramo) return a.filas[x - 1].fecha;
  const sg = a.cr.segs[f.tramo];
  return (sg && sg.t.fecha) || a.p.fecha;
}

export function corte(a, hoy) {
  const k = a.k;
  const resto = a.filas.slice(k);
  let capPend = 0, intVenc = 0, extraVenc = 0, intFut = 0, extraFut = 0, parcial = 0, xFut = -1;
  resto.forEach((f, x) => {
    capPend = r2(capPend + f.capital);
    parcial = r2(parcial + f.aplicado);
    if (f.fecha <= hoy) {
      intVenc = r2(intVenc + f.interes);
      extraVenc = r2(extraVenc + f.extra);
    } else {
      intFut = r2(intFut + f.interes);
      extraFut = r2(extraFut + f.extra);
      if (xFut < 0) xFut = k + x;
    }
  });
  let corrido = 0;
  if (xFut >= 0) {
    const f = a.filas[xFut];
    const inicio = inicioPeriodo(a, xFut);
    const largo = Math.max(1, dias(f.fecha, inicio));
    const pasado = Math.max(0, dias(hoy, inicio));
    corrido = r2(f.interes * Math.min(1, pasado / largo));
  }
  return {
    k, nRest: resto.length, capPend, intVenc, extraVenc, intFut, extraFut, parcial,
    hayVencidas: resto.some((f) => f.fecha < hoy),
    sigFecha: resto.length ? resto[0].fecha : '',
    sigFut: xFut >= 0 ? a.filas[xFut].fecha : '',
    corrido,
  };
}
