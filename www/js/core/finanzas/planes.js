// Payment plans: the catalogs of the loan conditions and the schedule engine that rebuilds a loan's plan
// from its own conditions and its restructuring tranches. Pure: records in, plain values out.
import { r2, addDays, edate, toT, fromT, numeroDia, numeroMes } from '../valores.js';

// The most instalments a plan may have: more is a typing slip, and would stall the page drawing it.
export const MAX_CUOTAS = 1000;

export const FREQ = {
  diario: { t: 'Diario', d: 1 },
  semanal: { t: 'Semanal', d: 7 },
  quincenal: { t: 'Quincenal', d: 15 },
  mensual: { t: 'Mensual', m: 1 },
  bimestral: { t: 'Bimestral', m: 2 },
  trimestral: { t: 'Trimestral', m: 3 },
};

export const FREQ_PL = {
  es: { diario: 'diarias', semanal: 'semanales', quincenal: 'quincenales', mensual: 'mensuales', bimestral: 'bimestrales', trimestral: 'trimestrales' },
  en: { diario: 'daily', semanal: 'weekly', quincenal: 'biweekly', mensual: 'monthly', bimestral: 'bimonthly', trimestral: 'quarterly' },
  pt: { diario: 'diárias', semanal: 'semanais', quincenal: 'quinzenais', mensual: 'mensais', bimestral: 'bimestrais', trimestral: 'trimestrais' },
};

export const METODO = {
  frances: 'Francés · cuota fija',
  aleman: 'Alemán · capital fijo',
  flat: 'Interés fijo (flat)',
  interes: 'Solo interés · capital al final',
  liquidacion: 'Liquidación',
};

export const METODO_D = {
  frances: 'La cuota no cambia; el interés se calcula sobre el saldo.',
  aleman: 'Se amortiza el mismo capital cada vez; la cuota baja.',
  flat: 'El interés se calcula siempre sobre el capital inicial.',
  interes: 'Se cobra solo interés y el capital en la última cuota.',
  liquidacion: 'Liquidación en una sola cuota.',
};

export const GARANTIA = {
  ninguna: 'Sin garantía',
  personal: 'Personal (garante)',
  documento: 'Letra de cambio / pagaré',
  vehiculo: 'Prendaria (vehículo)',
  bienes: 'Prendaria (joyas o bienes)',
  hipoteca: 'Hipotecaria (inmueble)',
  deposito: 'Depósito en efectivo',
  otra: 'Otra',
};

export const SITUACION = {
  vigente: 'Vigente',
  judicial: 'En proceso judicial',
  castigado: 'Castigado',
  anulado: 'Anulado',
};

const claveFreq = (c) => (FREQ[c.frecuencia] ? c.frecuencia : 'mensual');

// A negative rate is meaningless; it is read as 0 so it can never lower what is owed.
export function tasaMes(c) {
  const t = Number(c.tasa);
  if (!Number.isFinite(t) || t <= 0) return 0;
  return c.tipoTasa === 'anual' ? t / 12 : t;
}

export function tasaPer(c) {
  const f = FREQ[claveFreq(c)];
  return f.m ? tasaMes(c) * f.m : (tasaMes(c) * f.d) / 30;
}

const DIA = 86400000;
const esDomingo = (t) => new Date(t).getUTCDay() === 0;
const sinDomingo = (s) => (esDomingo(toT(s)) ? addDays(s, 1) : s);
const saltaDomingos = (c) => claveFreq(c) === 'diario' && !!c.sinDomingos;

export function primeraFecha(base, c) {
  if (c.primeraCuota) return c.primeraCuota;
  const f = FREQ[claveFreq(c)];
  if (f.m) return edate(base, f.m);
  const s = addDays(base, f.d);
  return saltaDomingos(c) ? sinDomingo(s) : s;
}

// Every date is counted from the first one, so a clamped first day sets the day for the whole plan.
export function fechasCuotas(f1, n, c) {
  return calendario(f1, n, c).fechas.slice(0, n);
}

// The figures are rebuilt after every change with the same plans, and many plans start on the same day,
// so the due dates from a first date and frequency are kept (a pure memo, emptied when large), with each
// date's day and month numbers. A list may be longer than asked: the first n dates are the plan's. The
// lists are shared and never modified.
const CALENDARIOS = new Map();
const MAX_CALENDARIOS = 20000;

function calendario(f1, n, c) {
  const clave = f1 + '|' + claveFreq(c) + (saltaDomingos(c) ? '|d' : '');
  let cal = CALENDARIOS.get(clave);
  if (!cal || cal.fechas.length < n) {
    if (CALENDARIOS.size >= MAX_CALENDARIOS) CALENDARIOS.clear();
    const fechas = fechasNuevas(f1, Math.max(n, 12), c);
    cal = { fechas, dias: fechas.map(numeroDia), meses: fechas.map(numeroMes) };
    CALENDARIOS.set(clave, cal);
  }
  return cal;
}

function fechasNuevas(f1, n, c) {
  const f = FREQ[claveFreq(c)];
  const out = [];
  if (f.m) {
    for (let j = 0; j < n; j++) out.push(edate(f1, j * f.m));
  } else {
    // day frequencies walk on milliseconds: one parse per plan instead of one per instalment
    const domingos = saltaDomingos(c);
    let t = toT(f1);
    for (let j = 0; j < n; j++) {
      if (domingos && esDomingo(t)) t += DIA;
      out.push(fromT(t));
      t += domingos ? DIA : f.d * DIA;
    }
  }
  return out;
}

const METODOS = ['frances', 'aleman', 'flat', 'interes'];

function cuotaBase(met, P, i, n, F) {
  if (met === 'liquidacion') return 0;
  if (F) return F;
  // below 1e-12 a period's interest rounds to nothing and 1 − (1 + i)^−n would lose every digit
  if (met === 'frances') return i < 1e-12 ? r2(P / n) : r2((P * i) / -Math.expm1(-n * Math.log1p(i)));
  if (met === 'aleman') return r2(P / n);
  if (met === 'flat') return r2(P / n + P * i);
  return r2(P * i);
}

// A plan keeps its instalments as columns of numbers, one array per field (`col`): a portfolio's plans
// have a hundred thousand instalments or more, and an object per instalment costs many times more to
// build and keep. `rows` gives them as objects, built when first read.
// `dia` and `mes` number each due date's day and month, for the walks that compare dates.
const COLUMNAS = ['fecha', 'saldoIni', 'interes', 'capital', 'extra', 'cuota', 'saldoFin', 'j', 'tramo', 'dia', 'mes'];
const PLAN = {
  get rows() {
    if (!this._rows) {
      const { fecha, saldoIni, interes, capital, extra, cuota, saldoFin, j, tramo } = this.col;
      this._rows = fecha.map((f, x) => ({
        fecha: f, saldoIni: saldoIni[x], interes: interes[x], capital: capital[x], extra: extra[x], cuota: cuota[x],
        saldoFin: saldoFin[x], j: j[x], tramo: tramo[x],
      }));
    }
    return this._rows;
  },
};
const columnas = () => ({ fecha: [], saldoIni: [], interes: [], capital: [], extra: [], cuota: [], saldoFin: [], j: [], tramo: [], dia: [], mes: [] });

export function segmento(capital, c, base) {
  const P = Number(capital) || 0;
  const n = Math.max(1, Math.round(Number(c.n)) || 1);
  const i = tasaPer(c);
  const met = c.metodo === 'liquidacion' ? 'liquidacion' : METODOS.includes(c.metodo) ? c.metodo : 'frances';
  const f1 = primeraFecha(base, c);
  const cal = calendario(f1, n, c);
  // carried interest below zero would lower what is owed, like a negative rate
  const X = Math.max(0, r2(Number(c.extra) || 0));
  const e = r2(X / n);
  const eUlt = r2(X - e * (n - 1));
  const F = Number(c.cuotaFija) > 0 ? Number(c.cuotaFija) : 0;
  const b = cuotaBase(met, P, i, n, F);
  const interesFijo = Number(c.interesFijo) || 0;
  // the due dates and their day and month numbers come straight from the calendar
  const col = {
    fecha: cal.fechas.slice(0, n), saldoIni: new Array(n), interes: new Array(n), capital: new Array(n), extra: new Array(n),
    cuota: new Array(n), saldoFin: new Array(n), j: new Array(n), tramo: new Array(n), dia: cal.dias.slice(0, n), mes: cal.meses.slice(0, n),
  };
  let s = r2(P);
  for (let x = 0; x < n; x++) {
    const ultima = x === n - 1;
    let interes, cap;
    if (met === 'liquidacion') {
      interes = r2(interesFijo);
      cap = s;
    } else if (met === 'aleman') {
      interes = r2(s * i);
      cap = ultima ? s : Math.min(s, b);
    } else if (met === 'interes') {
      interes = r2(P * i);
      cap = ultima ? s : 0;
    } else {
      // frances and flat differ only in the interest base
      interes = met === 'flat' ? r2(P * i) : r2(s * i);
      if (!ultima) {
        // an instalment rounded up could otherwise repay more than is owed and leave a negative balance
        cap = Math.min(s, r2(b - interes));
      } else {
        cap = s;
        // without a fixed instalment the last row equals b: the rounding remainder lands in its interest
        if (!F) interes = r2(b - s);
      }
    }
    if (interes < 0) interes = 0;
    cap = r2(Math.max(0, cap));
    const extra = ultima ? eUlt : e;
    const saldoFin = r2(s - cap);
    col.saldoIni[x] = s;
    col.interes[x] = interes;
    col.capital[x] = cap;
    col.extra[x] = extra;
    col.cuota[x] = r2(interes + cap + extra);
    col.saldoFin[x] = saldoFin;
    col.j[x] = x + 1;
    col.tramo[x] = 0;
    s = saldoFin;
  }
  // `t`, `ti` and `desde` are filled in when the segment becomes a tranche of a loan's plan
  return { __proto__: PLAN, _rows: null, col, i, b, f1, n, met, P: r2(P), t: c, ti: 0, desde: 0 };
}

export function tramosDe(p) {
  const propio = {
    tipo: 'original', fecha: p.fecha, capital: p.capital || 0,
    tasa: p.tasa, tipoTasa: p.tipoTasa, frecuencia: p.frecuencia, n: p.n, metodo: p.metodo,
    primeraCuota: p.primeraCuota, sinDomingos: p.sinDomingos, corte: 0,
  };
  if (!p.reest || !p.reest.length) return [propio];
  const resto = p.reest.slice().sort((a, b) => (Number(a.orden) || 0) - (Number(b.orden) || 0));
  return [propio, ...resto];
}

export function cronograma(p) {
  const ts = tramosDe(p);
  const segs = [];
  let col = null;
  ts.forEach((t, ti) => {
    const sg = segmento(t.capital, t, t.fecha || p.fecha);
    sg.ti = ti;
    segs.push(sg);
    // most loans have one tranche: its columns are the plan's
    if (ti === 0) {
      col = sg.col;
      return;
    }
    if (ti === 1) {
      const propias = columnas();
      for (const k of COLUMNAS) propias[k] = col[k].slice();
      col = propias;
    }
    const corte = Math.min(col.fecha.length, Math.max(0, Math.trunc(Number(t.corte) || 0)));
    for (const k of COLUMNAS) col[k].length = corte;
    sg.desde = corte;
    // the tranche's instalments are numbered within the whole plan
    for (let x = 0; x < sg.col.fecha.length; x++) {
      sg.col.j[x] = corte + x + 1;
      sg.col.tramo[x] = ti;
      for (const k of COLUMNAS) col[k].push(sg.col[k][x]);
    }
  });
  let total = 0;
  for (const c of col.cuota) total = r2(total + c);
  return { __proto__: PLAN, _rows: null, col, segs, ts, total, actual: segs[segs.length - 1] };
}
