// Loan-side writes: loans, payments, restructurings and their undoing, collection actions, cash entries
// and the loan-engine settings. Each validates what was typed, builds the records, writes them in a
// fixed order and logs the event; none touches the screen, so the sheets decide what to show next.
import { S, META, LOC } from './estado.js';
import { guardar, borrar, bitacora, nextCode, newId, guardarMeta, AJ } from './almacen.js';
import { num, r2, money, fdate, ahoraISO, fechaValida, fechaFuera, cantidad } from '../core/valores.js';
import { FREQ, METODO, GARANTIA, SITUACION, MAX_CUOTAS } from '../core/finanzas/planes.js';
import { MODAL } from '../core/finanzas/pagos.js';
import { planAbono, planRefi, planLiquidacion } from '../core/finanzas/reest.js';
import { perfilLegal, topeMensual } from '../leyes/topes.js';

const FECHA = /^\d{4}-\d{2}-\d{2}$/;
// A date typed outside the accepted years gets its field's own message; an empty or unreadable one the caller's.
export const FECHA_FUERA = {
  desembolso: 'La fecha de desembolso debe estar entre 1900 y 2199.',
  primera: 'La 1ra cuota debe estar entre 1900 y 2199.',
  pago: 'La fecha de pago debe estar entre 1900 y 2199.',
  nuevoPlan: 'La primera cuota del nuevo plan debe estar entre 1900 y 2199.',
  fecha: 'La fecha debe estar entre 1900 y 2199.',
  prometida: 'La fecha prometida debe estar entre 1900 y 2199.',
  nacimiento: 'La fecha de nacimiento debe estar entre 1900 y 2199.',
  vigencia: 'La fecha «Vigente hasta» debe estar entre 1900 y 2199.',
};
const CONDICIONES = 'Revisa capital, interés y número de cuotas.';
export const MUCHAS_CUOTAS = 'El número de cuotas no puede pasar de 1000.';
// A typed amount that is still above 0 once rounded to cents.
const positivo = (x) => r2(x) > 0;
const vacio = (t) => t === undefined || t === null || String(t).trim() === '';
// A typed percentage as a fraction; NaN when it is not a number.
export const fraccion = (t) => num(t) / 100;

const titular = () => (META.cuenta && META.cuenta.nombre) || '';
export const pagosDe = (prId) => Object.values(S.pagos).filter((p) => p.prestamoId === prId);

// A loan's financial conditions are fixed once it has a payment or a tranche.
export function prestamoBloqueado(p) {
  return !!p && ((p.reest || []).length > 0 || pagosDe(p.id).length > 0);
}

const r6 = (x) => Math.round(x * 1e6) / 1e6;

// The typed financial conditions' first fault, or ''.
// A first due date before the disbursement is taken as given: loans copied from paper start that way.
export function errorCondiciones(d) {
  const capital = num(d.capital), n = num(d.n), tasa = fraccion(d.tasa);
  if (!positivo(capital) || !(n >= 1) || !(tasa >= 0)) return CONDICIONES;
  if (Math.round(n) > MAX_CUOTAS) return MUCHAS_CUOTAS;
  if (fechaFuera(d.fecha)) return FECHA_FUERA.desembolso;
  if (!fechaValida(d.fecha)) return 'Escribe la fecha de desembolso.';
  if (fechaFuera(d.primeraCuota)) return FECHA_FUERA.primera;
  if (!vacio(d.primeraCuota) && !fechaValida(d.primeraCuota)) return 'Revisa la fecha de la 1ra cuota.';
  if (!vacio(d.mora) && !(fraccion(d.mora) >= 0)) return 'La mora diaria no puede ser negativa.';
  return '';
}

// d: the typed fields { clienteId, moneda, capital, fecha, tasa (percent), tipoTasa, n, frecuencia, metodo,
// sinDomingos, primeraCuota, mora (percent), garantiaTipo, garantiaValor, garantiaDetalle, garanteNombre,
// garanteCi, garanteTel, situacion, notas }. Gives { error } or { p } (not yet saved).
export function armarPrestamo(d, viejo) {
  const bloqueado = prestamoBloqueado(viejo);
  const p = { ...(viejo || {}) };
  if (!viejo) p.id = newId('pr');
  if (!bloqueado) {
    // an edited loan keeps its client even when that client's record is gone
    const clienteId = (viejo && viejo.clienteId) || d.clienteId;
    if (!clienteId || !(S.clientes[clienteId] || (viejo && viejo.clienteId))) return { error: 'Elige el cliente.' };
    const error = errorCondiciones(d);
    if (error) return { error };
    const capital = num(d.capital), n = num(d.n), tasa = fraccion(d.tasa);
    p.clienteId = clienteId;
    p.moneda = d.moneda || p.moneda || LOC.moneda;
    p.capital = r2(capital);
    p.fecha = d.fecha;
    p.tasa = r6(tasa);
    p.tipoTasa = d.tipoTasa === 'anual' ? 'anual' : 'mensual';
    p.frecuencia = FREQ[d.frecuencia] ? d.frecuencia : 'mensual';
    p.n = Math.round(n);
    p.metodo = METODO[d.metodo] && d.metodo !== 'liquidacion' ? d.metodo : 'frances';
    delete p.sinDomingos;
    if (d.sinDomingos && p.frecuencia === 'diario') p.sinDomingos = true;
    delete p.primeraCuota;
    if (!vacio(d.primeraCuota)) p.primeraCuota = d.primeraCuota;
  }
  delete p.mora;
  if (!vacio(d.mora)) {
    const m = fraccion(d.mora);
    // a negative daily rate would be stored and later read as 0: refuse it instead
    if (!(m >= 0)) return { error: 'La mora diaria no puede ser negativa.' };
    p.mora = r6(m);
  }
  if (!p.codigo) p.codigo = nextCode('rorizedod', 'codigo', 'PR-', 4);
  p.moneda = p.moneda || LOC.moneda;
  p.garantiaTipo = GARANTIA[d.garantiaTipo] ? d.garantiaTipo : 'ninguna';
  delete p.garantiaValor;
  const gv = num(d.garantiaValor);
  if (positivo(gv)) p.garantiaValor = r2(gv);
  p.garantiaDetalle = d.garantiaDetalle || '';
  for (const k of ['garanteNombre', 'garanteCi', 'garanteTel']) {
    if (p.garantiaTipo === 'personal') p[k] = d[k] || '';
    else delete p[k];
  }
  p.situacion = SITUACION[d.situacion] ? d.situacion : p.situacion || 'vigente';
  p.notas = d.notas || '';
  return { p };
}

export async function guardarPrestamo(d, viejo) {
  const r = armarPrestamo(d, viejo);
  if (r.error) return r;
  const p = await guardar('rorizedod', r.p);
  if (viejo) {
    bitacora('prestamo', p.id, 'Datos del préstamo actualizados');
  } else {
    const texto = `Préstamo ${p.codigo} creado por ${money(p.capital, p.moneda)} · ${METODO[p.metodo]} · ${cantidad(p.n, 'cuota', 'cuotas')} · ${FREQ[p.frecuencia].t}`;
    bitacora('prestamo', p.id, texto);
  }
  return { p };
}

// d: { prestamoId, monto, mora, fecha, modalidad, comprobante, por, nota }.
export function armarPago(d, viejo, hoy) {
  if (viejo && viejo.tipo === 'abono') return { error: 'Este pago está vinculado a una reestructuración. Para corregirlo, deshaz la última reestructuración desde el préstamo.' };
  const prestamoId = d.prestamoId || (viejo && viejo.prestamoId);
  // an edited payment keeps its loan even when that loan was deleted
  if (!prestamoId || !(S.rorizedod[prestamoId] || (viejo && viejo.prestamoId === prestamoId))) return { error: 'Elige el préstamo.' };
  const monto = num(d.monto);
  if (!positivo(monto)) return { error: 'Escribe el monto recibido.' };
  const mora = vacio(d.mora) ? 0 : num(d.mora);
  // a negative late charge would make the payment cover more of the plan than was received
  if (!(mora >= 0)) return { error: 'La mora no puede ser negativa.' };
  if (r2(mora) > r2(monto)) return { error: 'La mora no puede ser mayor que el monto.' };
  const fecha = vacio(d.fecha) ? hoy : d.fecha;
  if (fechaFuera(fecha)) return { error: FECHA_FUERA.pago };
  if (!fechaValida(fecha)) return { error: 'Revisa la fecha de pago.' };
  const pg = {
    ...(viejo || { id: newId('pg') }), tipo: 'cuota',
    recibo: (viejo && viejo.recibo) || nextCode('pagos', 'recibo', 'R-', 5),
    fecha, prestamoId, monto: r2(monto), mora: r2(mora),
    modalidad: MODAL[d.modalidad] ? d.modalidad : 'efectivo',
    comprobante: d.comprobante || '', por: d.por || '', nota: d.nota || '',
  };
  return { pg };
}

export async function guardarPago(d, viejo, hoy) {
  const r = armarPago(d, viejo, hoy);
  if (r.error) return r;
  const pr = S.rorizedod[r.pg.prestamoId];
  const pg = await guardar('pagos', r.pg);
  bitacora('pago', pg.prestamoId, `${viejo ? 'Pago editado' : 'Cobro registrado'}: ${pg.recibo} por ${money(pg.monto, pr ? pr.moneda : LOC.moneda)}`);
  return { pg };
}

const siguienteOrden = (p) => 1 + Math.max(0, ...(p.reest || []).map((t) => Number(t.orden) || 0));

// d: { monto, modo, modalidad, comprobante }; a: the loan's analysis for today.
export async function registrarAbono(a, hoy, d) {
  const plan = planAbono(a, hoy, num(d.monto), d.modo);
  if (plan.error) return plan;
  const pg = await guardar('pagos', {
    id: newId('pg'), tipo: 'abono', recibo: nextCode('pagos', 'recibo', 'R-', 5), fecha: hoy, prestamoId: a.p.id,
    monto: plan.t.abono, mora: 0, modalidad: MODAL[d.modalidad] ? d.modalidad : 'efectivo', comprobante: d.comprobante || '',
    por: titular(), nota: `Abono a capital (${plan.t.modo === 'plazo' ? 'reduce plazo' : 'reduce cuota'})`,
  });
  const p = S.rorizedod[a.p.id];
  const t = { ...plan.t, orden: siguienteOrden(p), pagoId: pg.id };
  await guardar('rorizedod', { ...p, reest: [...(p.reest || []), t] });
  bitacora('reest', p.id, `Abono a capital de ${money(t.abono, a.mon)}: ${cantidad(plan.nuevo.n, 'cuota', 'cuotas')} de ${money(plan.nuevo.rows[0].cuota, a.mon)}`);
  return { pg, plan };
}

// d: { ampliacion, tasa (percent), tipoTasa, n, frecuencia, metodo, primeraCuota, sinDomingos, intPend, mora }.
export function opcionesRefi(d, hoy) {
  const n = num(d.n), tasa = fraccion(d.tasa);
  if (!(n >= 1) || !(tasa >= 0)) return { error: 'Revisa interés, cuotas y fecha.' };
  if (Math.round(n) > MAX_CUOTAS) return { error: MUCHAS_CUOTAS };
  if (fechaFuera(d.primeraCuota)) return { error: FECHA_FUERA.nuevoPlan };
  if (!fechaValida(d.primeraCuota)) return { error: 'Revisa interés, cuotas y fecha.' };
  if (d.primeraCuota <= hoy) return { error: 'La primera cuota del nuevo plan debe caer después de hoy.' };
  const ampliacion = vacio(d.ampliacion) ? 0 : num(d.ampliacion);
  if (!(ampliacion >= 0)) return { error: 'La ampliación no puede ser negativa.' };
  const frecuencia = FREQ[d.frecuencia] ? d.frecuencia : 'mensual';
  return {
    o: {
      ampliacion, tasa: r6(tasa), tipoTasa: d.tipoTasa === 'anual' ? 'anual' : 'mensual', n: Math.round(n), frecuencia,
      metodo: METODO[d.metodo] && d.metodo !== 'liquidacion' ? d.metodo : 'frances', primeraCuota: d.primeraCuota,
      sinDomingos: !!d.sinDomingos && frecuencia === 'diario',
      intPend: d.intPend === 'condonar' ? 'condonar' : 'prorratear', mora: d.mora === 'incluir' ? 'incluir' : 'condonar',
    },
  };
}

export async function registrarRefi(a, hoy, d) {
  const op = opcionesRefi(d, hoy);
  if (op.error) return op;
  const plan = planRefi(a, hoy, op.o);
  if (plan.error) return plan;
  const p = S.rorizedod[a.p.id];
  const t = { ...plan.t, orden: siguienteOrden(p) };
  if (t.sinDomingos === undefined) delete t.sinDomingos;
  await guardar('rorizedod', { ...p, reest: [...(p.reest || []), t] });
  const amp = t.ampliacion > 0 ? ` (ampliación ${money(t.ampliacion, a.mon)})` : '';
  bitacora('reest', p.id, `Refinanciado: capital ${money(t.capital, a.mon)}${amp} · ${cantidad(plan.nuevo.n, 'cuota', 'cuotas')} de ${money(plan.nuevo.rows[0].cuota, a.mon)}`);
  return { plan };
}

// d: { corrido (typed accrued interest), mora, modalidad, comprobante }.
export async function registrarLiquidacion(a, hoy, d) {
  const corrido = vacio(d.corrido) ? 0 : num(d.corrido);
  const mora = vacio(d.mora) ? 0 : num(d.mora);
  if (!(corrido >= 0)) return { error: 'El interés del período no puede ser negativo.' };
  if (!(mora >= 0)) return { error: 'La mora no puede ser negativa.' };
  const plan = planLiquidacion(a, hoy, corrido);
  const p = S.rorizedod[a.p.id];
  const pgId = newId('pg');
  const t = { ...plan.t, orden: siguienteOrden(p), pagoIds: [pgId] };
  await guardar('rorizedod', { ...p, reest: [...(p.reest || []), t] });
  const pg = await guardar('pagos', {
    id: pgId, tipo: 'cuota', recibo: nextCode('pagos', 'recibo', 'R-', 5), fecha: hoy, prestamoId: p.id,
    monto: r2(plan.aPagar + r2(mora)), mora: r2(mora), modalidad: MODAL[d.modalidad] ? d.modalidad : 'efectivo',
    comprobante: d.comprobante || '', por: titular(), nota: 'Liquidación anticipada',
  });
  bitacora('reest', p.id, `Préstamo liquidado anticipadamente con ${money(pg.monto, a.mon)}`);
  return { pg, plan };
}

export async function deshacerReest(prId) {
  const p = S.rorizedod[prId];
  const ts = (p && p.reest) || [];
  if (!ts.length) return { error: 'Este préstamo no tiene reestructuraciones.' };
  const ultimo = ts.reduce((m, t) => ((Number(t.orden) || 0) > (Number(m.orden) || 0) ? t : m));
  for (const id of [ultimo.pagoId, ...(ultimo.pagoIds || [])]) if (id && S.pagos[id]) await borrar('pagos', id);
  await guardar('rorizedod', { ...p, reest: ts.filter((t) => t !== ultimo) });
  bitacora('reest', prId, `Se deshizo: ${ultimo.tipo} del ${fdate(ultimo.fecha)}`);
  return { t: ultimo };
}

export const GESTION = {
  llamada: 'Llamada', visita: 'Visita', whatsapp: 'WhatsApp', mensaje: 'Mensaje o SMS',
  promesa: 'Promesa de pago', nota: 'Nota', abogado: 'Envío al abogado',
};

export const CAJA = { aporte: 'Aporte de capital', retiro: 'Retiro de ganancias', gasto: 'Gasto operativo' };

// d: { prestamoId, tipo, fecha (date), promesaFecha, promesaMonto, nota }; ahora: the current moment.
export function armarGestion(d, viejo, ahora) {
  const prestamoId = d.prestamoId || (viejo && viejo.prestamoId);
  const pr = S.rorizedod[prestamoId];
  if (!prestamoId || !pr) return { error: 'Elige el préstamo.' };
  if (fechaFuera(d.fecha)) return { error: FECHA_FUERA.fecha };
  if (!fechaValida(d.fecha)) return { error: 'Escribe la fecha.' };
  const tipo = GESTION[d.tipo] ? d.tipo : 'llamada';
  const hora = String((viejo && viejo.fecha) || ahora).slice(10) || 'T00:00:00';
  const g = { ...(viejo || { id: newId('g') }), prestamoId, clienteId: pr.clienteId || (viejo && viejo.clienteId), tipo, fecha: d.fecha + hora, nota: d.nota || '' };
  delete g.promesaFecha;
  delete g.promesaMonto;
  if (tipo === 'promesa') {
    if (fechaFuera(d.promesaFecha)) return { error: FECHA_FUERA.prometida };
    if (!fechaValida(d.promesaFecha)) return { error: 'Escribe la fecha prometida.' };
    if (d.promesaFecha < d.fecha) return { error: 'La fecha prometida no puede ser anterior a la gestión.' };
    const monto = vacio(d.promesaMonto) ? 0 : num(d.promesaMonto);
    if (!(monto >= 0)) return { error: 'El monto prometido no puede ser negativo.' };
    g.promesaFecha = d.promesaFecha;
    if (positivo(monto)) g.promesaMonto = r2(monto);
  }
  return { g };
}

export function textoGestion(g) {
  let s = GESTION[g.tipo] || g.tipo;
  if (g.tipo === 'promesa' && g.promesaFecha) s += ` para el ${fdate(g.promesaFecha)}`;
  if (g.nota) s += `: ${g.nota}`;
  return s;
}

export async function guardarGestion(d, viejo, ahora = ahoraISO()) {
  const r = armarGestion(d, viejo, ahora);
  if (r.error) return r;
  const g = await guardar('gestiones', r.g);
  bitacora('gestion', g.prestamoId, textoGestion(g));
  return { g };
}

// d: { tipo, fecha, monto, nota }.
export function armarCaja(d, viejo) {
  const monto = num(d.monto);
  if (!positivo(monto)) return { error: 'Escribe el monto.' };
  if (fechaFuera(d.fecha)) return { error: FECHA_FUERA.fecha };
  if (!fechaValida(d.fecha)) return { error: 'Escribe la fecha.' };
  return { m: { id: (viejo && viejo.id) || newId('cj'), tipo: CAJA[d.tipo] ? d.tipo : 'aporte', fecha: d.fecha, monto: r2(monto), nota: d.nota || '' } };
}

export async function guardarCaja(d, viejo) {
  const r = armarCaja(d, viejo);
  if (r.error) return r;
  return { m: await guardar('caja', r.m) };
}

const entero = (t, def) => (Number.isFinite(num(t)) ? Math.round(num(t)) : def);

// The "Parámetros" sheet's values over the stored settings. d: { tope (percent), topeHasta, moraDef (percent),
// baseMora, diasGracia, diasAnticipo, diasLegal, capitalInicial, avisos, avisoHora, cifrar, moraTope }
// (moraTope undefined when the switch is absent). `variable`: the sheet showed a variable-cap field.
// Gives { error } or { aj } holding only the keys this sheet sets.
export function armarParametros(d, A, pais, variable) {
  const aj = {};
  const negativos = [
    [fraccion(d.moraDef), 'La mora diaria no puede ser negativa.'],
    [num(d.diasGracia), 'Los días de gracia no pueden ser negativos.'],
    [num(d.diasAnticipo), 'Los días de aviso no pueden ser negativos.'],
    [num(d.diasLegal), 'Los días para derivar al abogado no pueden ser negativos.'],
    [num(d.capitalInicial), 'El capital inicial no puede ser negativo.'],
  ];
  // Negative values used to be taken as typed and then produced negative late charges or alerts.
  for (const [v, msg] of negativos) if (v < 0) return { error: msg };
  if (variable && fechaFuera(d.topeHasta)) return { error: FECHA_FUERA.vigencia };
  const tope = fraccion(d.tope);
  if (variable) {
    const perfil = perfilLegal(pais);
    aj.topeValor = tope >= 0 ? r6(tope) : Number(A.topeValor) || 0;
    aj.topeUnidad = (perfil && perfil.tope && perfil.tope.unidad) || 'mensual';
    aj.topeHasta = FECHA.test(String(d.topeHasta || '')) ? d.topeHasta : '';
    aj.tasaMax = r6(topeMensual(aj.topeValor, aj.topeUnidad));
  } else {
    aj.tasaMax = tope >= 0 ? r6(tope) : Number(A.tasaMax) || 0;
    aj.topeValor = aj.tasaMax;
    aj.topeUnidad = 'mensual';
    aj.topeHasta = '';
  }
  const mora = fraccion(d.moraDef);
  aj.moraDef = Number.isFinite(mora) ? r6(mora) : 0.0005;
  aj.baseMora = d.baseMora === 'cuota' ? 'cuota' : 'capital';
  aj.diasGracia = entero(d.diasGracia, 0);
  aj.diasAnticipo = entero(d.diasAnticipo, 1);
  aj.diasLegal = Math.max(1, entero(d.diasLegal, 30));
  aj.capitalInicial = Number.isFinite(num(d.capitalInicial)) ? r2(num(d.capitalInicial)) : 0;
  if (d.avisos !== undefined) aj.avisos = !!d.avisos;
  aj.avisoHora = entero(d.avisoHora, Number(A.avisoHora) >= 0 ? Number(A.avisoHora) : 8);
  aj.cifrar = !!d.cifrar;
  aj.moraTope = d.moraTope === undefined ? A.moraTope !== false : !!d.moraTope;
  return { aj };
}

export async function guardarParametros(d, pais, variable) {
  const r = armarParametros(d, AJ(), pais, variable);
  if (r.error) return r;
  Object.assign(META.ajustes, r.aj);
  await guardarMeta('ajustes', META.ajustes);
  return { aj: META.ajustes };
}
