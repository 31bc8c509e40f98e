// Loan analysis: applies a loan's payments to its plan in date order and works out instalment states,
// late charges, status, balances and promises for one date; `corte` is the cut a restructuring builds on.
import { r2, diff, addDays } from '../valores.js';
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
    t = diff(s, '1970-01-01');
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

const numero = (v, def = 0) => {
  const x = Number(v);
  return v === undefined || v === null || v === '' || !Number.isFinite(x) ? def : x;
};

// Applies the payments in order; returns the remainders per instalment and the totals.
function aplicarPagos(rows, pagos, tol) {
  const rem = rows.map((r) => ({ i: r2(r.interes + r.extra), c: r.capital }));
  // keyed by ids that no other object shares: a plain map-like object keeps V8 from making a hidden
  // class per payment id
  const det = Object.create(null);
  let pool = 0, abonos = 0, moraCob = 0, intCob = 0, favor = 0;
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
    const d = { tipo: 'cuota', interes: 0, capital: 0, mora };
    const x0 = rem.findIndex((q) => r2(q.i + q.c) > tol);
    if (x0 >= 0) {
      d.cuotaN = x0 + 1;
      d.venc = rows[x0].fecha;
      d.atraso = Math.max(0, dias(pg.fecha, d.venc));
    }
    let resto = neto;
    for (let x = 0; x < rem.length && resto > 0.004; x++) {
      const q = rem[x];
      if (q.i <= 0 && q.c <= 0) continue;
      const ti = Math.min(resto, q.i);
      q.i = r2(q.i - ti);
      resto = r2(resto - ti);
      const tc = Math.min(resto, q.c);
      q.c = r2(q.c - tc);
      resto = r2(resto - tc);
      d.interes = r2(d.interes + ti);
      d.capital = r2(d.capital + tc);
    }
    favor = r2(favor + resto);
    pool = r2(pool + neto);
    intCob = r2(intCob + d.interes);
    det[pg.id] = d;
  }
  return { rem, det, pool, abonos, moraCob, intCob, favor };
}

// Dates compare as text; days are counted only where they are shown.
function estadoCuota(resto, aplicado, fecha, hoy, manana, tol) {
  if (resto <= tol) return 'Pagada';
  if (fecha < hoy) return aplicado > tol ? 'Vencida (parcial)' : 'Vencida';
  if (fecha === hoy) return 'Vence hoy';
  if (fecha === manana) return 'Vence mañana';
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

function promesasDe(gestiones, pagos, tol, hoy) {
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

// `cr` may be passed when the loan's plan is already at hand: the plan depends on the loan record alone.
export function analizar(p, pagos, gestiones, A, hoy, cr = cronograma(p)) {
  const tol = numero(A.tol, 0.5);
  const gracia = numero(A.diasGracia);
  const rows = cr.rows;
  const ordenados = [...(pagos || [])].sort(ordenPago);
  const ap = aplicarPagos(rows, ordenados, tol);

  const act = cr.actual;
  const tm = tasaMes(act.t);
  // the agreed rate comes from the loan, 0 included; a negative one is read as 0
  const tasaPactada = Math.max(0, numero(p.mora, numero(A.moraDef, 0.0005)));
  const maxDiaria = moraMaxDiaria(A, tm);
  const tasaMora = A.moraTope ? Math.min(tasaPactada, maxDiaria) : tasaPactada;
  const moraLimitada = !!A.moraTope && tasaPactada > maxDiaria + 1e-12;
  const sobreCuota = A.baseMora === 'cuota';

  const filas = [];
  let vencido = 0, mora = 0, saldoCap = 0, saldo = 0, totalInt = 0, k = 0, prox = null, enCabeza = true;
  const manana = addDays(hoy, 1);
  rows.forEach((r, x) => {
    const q = ap.rem[x];
    const pendiente = r2(q.i + q.c);
    const aplicado = r2(r.cuota - pendiente);
    // built field by field with one shape for every row: spreading the row is many times slower
    const f = {
      fecha: r.fecha, saldoIni: r.saldoIni, interes: r.interes, capital: r.capital, extra: r.extra, cuota: r.cuota,
      saldoFin: r.saldoFin, j: r.j, tramo: r.tramo, aplicado, pendiente, pendInt: q.i, pendCap: q.c,
      estado: estadoCuota(pendiente, aplicado, r.fecha, hoy, manana, tol), diasAtraso: undefined, mora: 0,
    };
    if (r.fecha < hoy && pendiente > tol) {
      vencido = r2(vencido + pendiente);
      f.diasAtraso = dias(hoy, r.fecha);
      if (f.diasAtraso > gracia) f.mora = r2((sobreCuota ? pendiente : q.c) * tasaMora * f.diasAtraso);
      mora = r2(mora + f.mora);
    }
    if (pendiente <= tol) {
      if (enCabeza) k++;
    } else {
      enCabeza = false;
      if (!prox) prox = { n: x + 1, fecha: r.fecha, monto: pendiente, dias: dias(r.fecha, hoy), idx: x };
    }
    saldoCap = r2(saldoCap + q.c);
    saldo = r2(saldo + pendiente);
    totalInt = r2(totalInt + r.interes + r.extra);
    filas.push(f);
  });

  const estado = estadoPrestamo(p, prox, A);
  const ganancia = r2(ap.intCob + ap.moraCob);
  let capitalPrestado = numero(p.capital);
  for (const t of p.reest || []) capitalPrestado = r2(capitalPrestado + Math.max(0, numero(t.ampliacion)));
  const garantia = numero(p.garantiaValor);
  const cap = numero(A.tasaMax);

  return {
    p, cr, rows, filas, total: cr.total, pagos: ordenados, det: ap.det,
    pool: ap.pool, abonos: ap.abonos, moraCob: ap.moraCob, intCob: ap.intCob, favor: ap.favor,
    k, vencido, mora, tasaPactada, tasaMora, moraLimitada,
    prox, atraso: prox && prox.dias < 0 ? -prox.dias : 0, saldoCap, saldo,
    estado, activo: estado !== 'Cancelado' && estado !== 'Anulado',
    capitalPrestado: r2(capitalPrestado),
    promesas: promesasDe(gestiones || [], ordenados, tol, hoy),
    act, tm, i: act.i, met: act.met, n: rows.length,
    cuota: prox ? rows[prox.idx].cuota : rows.length ? rows[rows.length - 1].cuota : 0,
    totalInt, refinanciado: (p.reest || []).length, ganancia,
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
