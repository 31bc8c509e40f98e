// Restructuring plans: the tranche a principal prepayment, a refinancing or an early payoff would append,
// worked out from a loan analysis and the date, for the live previews and the submit handlers alike.
import { r2, money } from '../valores.js';
import { segmento, tasaPer } from './planes.js';
import { corte } from './pagos.js';

export function baseTramo(a) {
  const t = a.act.t;
  return {
    tasa: t.tasa, tipoTasa: t.tipoTasa, frecuencia: t.frecuencia, sinDomingos: t.sinDomingos,
    metodo: a.act.met === 'liquidacion' ? 'frances' : a.act.met,
  };
}

const techo = (x) => Math.ceil(x - 1e-9);

// Instalments needed to repay P keeping the instalment (or fixed capital) B of the segment in force.
function cuotasPlazo(met, P, i, B, nRest) {
  if (met === 'aleman') return techo(P / B);
  if (met === 'flat') {
    const cp = B - r2(P * i);
    return cp > 0 ? techo(P / cp) : nRest;
  }
  if (i === 0) return techo(P / B);
  const x = 1 - (P * i) / B;
  return x > 0 ? techo(-Math.log(x) / Math.log(1 + i)) : nRest;
}

const interesDe = (sg) => sg.col.interes.reduce((s, x) => r2(s + x), 0);

export function planAbono(a, hoy, monto, modo) {
  const c = corte(a, hoy);
  if (c.hayVencidas) return { error: 'Hay cuotas vencidas sin pagar. Cóbralas antes de recibir un abono a capital.' };
  const abono = Number(monto);
  // an amount that rounds to 0.00 would write a receipt of nothing
  if (!(r2(abono) > 0)) return { error: 'Escribe el monto del abono.' };
  if (abono >= c.capPend - 0.004) {
    return { error: 'El abono cubre todo el capital pendiente (' + money(c.capPend, a.mon) + ').' + ' Usa «Liquidar préstamo».' };
  }
  const cond = baseTramo(a);
  const P = r2(c.capPend - abono);
  const i = tasaPer(cond);
  const plazo = modo === 'plazo' && cond.metodo !== 'interes';
  const t = {
    tipo: 'abono', modo: plazo ? 'plazo' : 'cuota', corte: c.k, fecha: hoy, capital: P, ...cond,
    n: c.nRest, primeraCuota: c.sigFecha, extra: r2(c.extraVenc + c.extraFut), abono: r2(abono),
  };
  if (plazo) {
    const B = a.act.b;
    const n = B > 0 ? cuotasPlazo(cond.metodo, P, i, B, c.nRest) : c.nRest;
    t.n = Math.min(c.nRest, Math.max(1, n));
    if (B > 0) t.cuotaFija = B;
  }
  const nuevo = segmento(P, t, hoy);
  return { t, c, nuevo, ahorro: r2(c.intVenc + c.intFut - interesDe(nuevo)) };
}

export function planRefi(a, hoy, o) {
  const c = corte(a, hoy);
  const ampliacion = Math.max(0, r2(Number(o.ampliacion) || 0));
  const P = r2(c.capPend + ampliacion);
  if (!(P > 0)) return { error: 'No queda capital por refinanciar.' };
  const vencidos = r2(c.intVenc + c.extraVenc);
  const moraHoy = Math.max(0, a.mora || 0);
  const condonado = { interes: 0, mora: 0 };
  let extra = c.extraFut;
  if (o.intPend === 'condonar') condonado.interes = vencidos;
  else extra = r2(extra + vencidos);
  if (o.mora === 'incluir') extra = r2(extra + moraHoy);
  else condonado.mora = moraHoy;
  const t = {
    tipo: 'refinanciamiento', corte: c.k, fecha: hoy, capital: P,
    tasa: o.tasa, tipoTasa: o.tipoTasa, frecuencia: o.frecuencia,
    n: Math.max(1, Math.round(Number(o.n)) || 1), metodo: o.metodo,
    primeraCuota: o.primeraCuota, sinDomingos: o.sinDomingos ? true : undefined,
    extra: r2(extra), ampliacion, condonado,
  };
  return { t, c, nuevo: segmento(P, t, hoy) };
}

// Future interest beyond the current period is not charged: that is the early-payoff discount.
export function planLiquidacion(a, hoy, corrido) {
  const c = corte(a, hoy);
  const devengado = corrido === undefined || corrido === null || corrido === '' ? c.corrido : Math.max(0, Number(corrido) || 0);
  const interesFijo = r2(c.intVenc + devengado);
  const t = {
    tipo: 'liquidacion', corte: c.k, fecha: hoy, capital: c.capPend, ...baseTramo(a),
    metodo: 'liquidacion', n: 1, primeraCuota: hoy, interesFijo, extra: r2(c.extraVenc + c.extraFut),
  };
  const total = r2(c.capPend + interesFijo + t.extra);
  return { t, c, total, aPagar: Math.max(0, r2(total - c.parcial)) };
}
