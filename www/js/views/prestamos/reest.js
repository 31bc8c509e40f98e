// The restructuring sheets (principal prepayment, refinancing, early payoff) with their live previews, and
// the undoing of the last restructuring. The arithmetic is the restructuring plans'; the writes are the
// loan operations'.
import { html, crudo } from '../html.js';
import { ACT, SUBMIT, HOJA, ENTRADA_FORM } from '../registro.js';
import { sheetHead, fText, fDate, fSel, fChk } from '../bloques.js';
import { val, chk } from '../despacho.js';
import { D, LOC } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { reemplazarHoja, hojaActual } from '../../app/hojas.js';
import { toast, confirmar } from '../../app/avisos.js';
import { registrarAbono, registrarRefi, registrarLiquidacion, deshacerReest, opcionesRefi } from '../../app/operaciones.js';
import { num, r2, money, fdate, pct, addDays, enCampo, cantidad } from '../../core/valores.js';
import { tasaMes } from '../../core/finanzas/planes.js';
import { MODAL, corte } from '../../core/finanzas/pagos.js';
import { planAbono, planRefi, planLiquidacion, baseTramo } from '../../core/finanzas/reest.js';
import { fmtTope } from '../../leyes/topes.js';
import { fMonto, paresFreq, paresMetodo, pintar } from './simulador.js';

const dato = (etiqueta, valor) => html`<div class="dato"><small>${etiqueta}</small><b>${valor}</b></div>`;
// Also read by late input events, when the sheet may already be closed.
const analisisDe = (o) => (o && D ? D.Lmap[o.id] : undefined);
const sub = (a) => `${a.cliente.nombre} · ${a.p.codigo}`;
const camposPago = () => html`${fSel('r-modal', 'Modalidad', Object.entries(MODAL), 'efectivo')}${fText('r-comp', 'N° de comprobante', '')}`;
const noHay = () => html`${sheetHead('Préstamo no encontrado')}`;
const aPct = (x) => enCampo(Math.round(Number(x) * 1e6) / 1e4);

// ---------- principal prepayment ----------

export function previewAbono(a, hoy, monto, modo) {
  if (String(monto).trim() === '') return html`<p class="prev-vacia">Escribe el monto para ver cómo queda el plan.</p>`;
  const r = planAbono(a, hoy, num(monto), modo);
  if (r.error) return html`<p class="rojo">${r.error}</p>`;
  const n = r.nuevo.n;
  return html`<div class="prev"><div class="prev-cab"><span>Nuevo plan · ${cantidad(n, 'cuota', 'cuotas')}</span><span>antes ${r.c.nRest}</span></div>
<div class="prev-monto mono">${money(r.nuevo.rows[0].cuota, a.mon)}</div>
<div class="datos">${dato('Nuevo capital', money(r.t.capital, a.mon))}${dato('Ahorro en intereses', money(r.ahorro, a.mon))}${dato('Última cuota', fdate(r.nuevo.rows[n - 1].fecha))}</div></div>`;
}

HOJA.abono = {
  dibujar: (o) => {
    const a = analisisDe(o);
    if (!a) return noHay();
    const c = corte(a, D.hoy);
    const cab = sheetHead('Abono a capital', sub(a));
    if (c.hayVencidas) {
      return html`${cab}<div class="hoja-cuerpo"><p class="nota-legal bad">Hay cuotas vencidas sin pagar (${money(a.vencido, a.mon)}). Cóbralas antes de recibir un abono a capital.</p>
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="pago" data-prestamo="${a.p.id}">Cobrar lo vencido</button></div></div>`;
    }
    const interes = a.met === 'interes' || baseTramo(a).metodo === 'interes';
    const actual = a.filas[c.k] ? a.filas[c.k].cuota : 0;
    return html`${cab}<form class="hoja-cuerpo" data-form="abono" novalidate>
<div class="datos tarjeta">${dato('Capital pendiente', money(c.capPend, a.mon))}${dato('Cuotas restantes', c.nRest)}${dato('Cuota actual', money(actual, a.mon))}${dato('Intereses por pagar', money(r2(c.intVenc + c.intFut), a.mon))}</div>
${fMonto('r-monto', 'Monto del abono', a.mon, '', { required: true, help: 'Se descuenta íntegro del capital.' })}
<div class="opciones" role="radiogroup">
<label class="opcion"><input type="radio" name="r-modo" value="plazo"${interes ? crudo(' disabled') : crudo(' checked')}><span><b>Reducir el plazo</b><small>Misma cuota, menos cuotas. Ahorra más intereses.</small></span></label>
<label class="opcion"><input type="radio" name="r-modo" value="cuota"${interes ? crudo(' checked') : ''}><span><b>Reducir la cuota</b><small>Mismas fechas, cuota más baja.</small></span></label></div>
<div id="r-prev" class="prev-caja">${previewAbono(a, D.hoy, '', 'plazo')}</div>
${camposPago()}
<div class="acciones"><button type="submit" class="btn primary">Registrar abono y recalcular</button></div></form>`;
  },
};

const modoDe = (form) => (form.querySelector('input[name="r-modo"]:checked') || {}).value || 'cuota';

ENTRADA_FORM.abono = (form) => {
  const a = analisisDe(hojaActual()?.o);
  if (a) pintar(form.querySelector('#r-prev'), previewAbono(a, D.hoy, val(form, 'r-monto'), modoDe(form)));
};

SUBMIT.abono = async (form) => {
  const a = analisisDe(hojaActual()?.o);
  if (!a) return;
  const r = await registrarAbono(a, D.hoy, { monto: val(form, 'r-monto'), modo: modoDe(form), modalidad: val(form, 'r-modal'), comprobante: val(form, 'r-comp') });
  if (r.error) { toast(r.error); return; }
  toast('Abono registrado y plan recalculado');
  reemplazarHoja('recibo', { id: r.pg.id });
};

// ---------- refinancing ----------

function leerRefi(form) {
  return {
    ampliacion: val(form, 'f-amp'), tasa: val(form, 'f-tasa'), tipoTasa: val(form, 'f-tipo'), n: val(form, 'f-n'),
    frecuencia: val(form, 'f-frec'), metodo: val(form, 'f-met'), primeraCuota: val(form, 'f-primera'), sinDomingos: chk(form, 'f-dom'),
    intPend: val(form, 'f-int'), mora: val(form, 'f-mora'),
  };
}

export function previewRefi(a, hoy, d, A = AJ()) {
  const op = opcionesRefi(d, hoy);
  if (op.error) return '';
  const r = planRefi(a, hoy, op.o);
  if (r.error) return html`<p class="rojo">${r.error}</p>`;
  const total = r.nuevo.rows.reduce((s, x) => r2(s + x.cuota), 0);
  const cond = r2(r.t.condonado.interes + r.t.condonado.mora);
  const cap = Number(A.tasaMax) || 0;
  const tm = tasaMes(op.o);
  const sobre = cap > 0 && tm > cap + 1e-9
    ? html`<p class="rojo">${pct(tm, 2)} mensual supera el tope legal de ${fmtTope(cap)}${LOC.pais === 'BO' ? ' (art. 409 CC)' : ''}.</p>` : '';
  return html`<div class="prev"><div class="prev-cab"><span>Nuevo plan · ${cantidad(r.nuevo.n, 'cuota', 'cuotas')}</span><span>desde ${fdate(r.nuevo.rows[0].fecha)}</span></div>
<div class="prev-monto mono">${money(r.nuevo.rows[0].cuota, a.mon)}</div>
<div class="datos">${dato('Nuevo capital', money(r.t.capital, a.mon))}${dato('Intereses anteriores', money(r.t.extra, a.mon))}${dato('Total del plan', money(total, a.mon))}</div>
${cond > 0 ? html`<p class="prev-nota">Se condonan ${money(cond, a.mon)}.</p>` : ''}</div>${sobre}`;
}

HOJA.refi = {
  dibujar: (o) => {
    const a = analisisDe(o);
    if (!a) return noHay();
    const c = corte(a, D.hoy);
    const b = baseTramo(a);
    const primera = c.sigFut || addDays(D.hoy, 30);
    const bo = LOC.pais === 'BO';
    return html`${sheetHead('Refinanciar', sub(a))}<form class="hoja-cuerpo" data-form="refi" novalidate>
<div class="datos tarjeta">${dato('Capital pendiente', money(c.capPend, a.mon))}${dato('Intereses vencidos', money(r2(c.intVenc + c.extraVenc), a.mon))}${dato('Mora estimada', money(a.mora, a.mon))}${dato('Ya abonado a la cuota en curso', money(c.parcial, a.mon))}</div>
${fMonto('f-amp', 'Ampliación: dinero adicional que entregas', a.mon, '', { placeholder: '0' })}
<div class="fila2">${fText('f-tasa', 'Interés %', aPct(b.tasa), { inputmode: 'decimal' })}${fSel('f-tipo', 'Tasa', [['mensual', 'Mensual'], ['anual', 'Anual']], b.tipoTasa || 'mensual')}</div>
<div class="fila2">${fText('f-n', 'N° de cuotas', Math.max(1, c.nRest), { inputmode: 'numeric' })}${fSel('f-frec', 'Frecuencia', paresFreq(), b.frecuencia || 'mensual')}</div>
${fSel('f-met', 'Método', paresMetodo(), b.metodo)}
<div class="solo-diario"${b.frecuencia === 'diario' ? '' : crudo(' hidden')}>${fChk('f-dom', 'Sin cobro los domingos', b.sinDomingos)}</div>
${fDate('f-primera', 'Primera cuota del nuevo plan', primera, { required: true })}
${fSel('f-int', 'Intereses vencidos', [['prorratear', 'Prorratear en las cuotas, sin interés'], ['condonar', 'Condonar']], 'prorratear')}
${fSel('f-mora', 'Mora', [['condonar', 'Condonar'], ['incluir', 'Prorratear sin interés']], 'condonar')}
<p class="ayuda">Los intereses anteriores se reparten en las nuevas cuotas, <b>sin generar intereses</b>${bo ? ', porque el art. 412 del Código Civil prohíbe capitalizarlos.' : ' (sin capitalizarlos).'}</p>
<div id="f-prev" class="prev-caja">${previewRefi(a, D.hoy, { ampliacion: '', tasa: aPct(b.tasa), tipoTasa: b.tipoTasa, n: Math.max(1, c.nRest), frecuencia: b.frecuencia, metodo: b.metodo, primeraCuota: primera, intPend: 'prorratear', mora: 'condonar' })}</div>
<div class="acciones"><button type="submit" class="btn primary">Refinanciar</button></div></form>`;
  },
};

ENTRADA_FORM.refi = (form) => {
  const a = analisisDe(hojaActual()?.o);
  for (const el of form.querySelectorAll('.solo-diario')) el.hidden = val(form, 'f-frec') !== 'diario';
  if (a) pintar(form.querySelector('#f-prev'), previewRefi(a, D.hoy, leerRefi(form)));
};

SUBMIT.refi = async (form) => {
  const a = analisisDe(hojaActual()?.o);
  if (!a) return;
  const r = await registrarRefi(a, D.hoy, leerRefi(form));
  if (r.error) { toast(r.error); return; }
  toast('Préstamo refinanciado');
  reemplazarHoja('prestamoDet', { id: a.p.id });
};

// ---------- early payoff ----------

export function previewLiquidar(a, hoy, corrido, mora) {
  const plan = planLiquidacion(a, hoy, String(corrido).trim() === '' ? 0 : Math.max(0, num(corrido) || 0));
  const m = Math.max(0, r2(num(mora) || 0));
  return html`<div class="prev"><div class="prev-cab"><span>Total a cobrar hoy</span></div>
<div class="prev-monto mono">${money(r2(plan.aPagar + m), a.mon)}</div>
<div class="datos">${dato('Capital', money(plan.c.capPend, a.mon))}${dato('Intereses', money(r2(plan.t.interesFijo + plan.t.extra), a.mon))}${dato('Mora', money(m, a.mon))}</div></div>`;
}

HOJA.liquidar = {
  dibujar: (o) => {
    const a = analisisDe(o);
    if (!a) return noHay();
    const plan = planLiquidacion(a, D.hoy);
    const c = plan.c;
    return html`${sheetHead('Liquidar préstamo', sub(a))}<form class="hoja-cuerpo" data-form="liquidar" novalidate>
<p>Cancelación anticipada: el cliente paga hoy todo el capital pendiente más los intereses devengados, y el préstamo queda cancelado.</p>
<div class="datos tarjeta">${dato('Capital pendiente', money(c.capPend, a.mon))}${dato('Intereses vencidos', money(c.intVenc, a.mon))}${dato('Intereses anteriores pendientes', money(plan.t.extra, a.mon))}${dato('Ya abonado', money(-c.parcial, a.mon))}</div>
${fMonto('l-corrido', 'Interés del período en curso', a.mon, c.corrido, { help: 'Proporcional a los días transcurridos. Puedes ajustarlo.' })}
${fMonto('l-mora', 'Mora a cobrar', a.mon, a.mora || '', { placeholder: '0' })}
<div id="l-prev" class="prev-caja">${previewLiquidar(a, D.hoy, c.corrido, a.mora)}</div>
${camposPago()}
<div class="acciones"><button type="submit" class="btn primary">Registrar pago y cancelar el préstamo</button></div></form>`;
  },
};

ENTRADA_FORM.liquidar = (form) => {
  const a = analisisDe(hojaActual()?.o);
  if (a) pintar(form.querySelector('#l-prev'), previewLiquidar(a, D.hoy, val(form, 'l-corrido'), val(form, 'l-mora')));
};

SUBMIT.liquidar = async (form) => {
  const a = analisisDe(hojaActual()?.o);
  if (!a) return;
  const r = await registrarLiquidacion(a, D.hoy, { corrido: val(form, 'l-corrido'), mora: val(form, 'l-mora'), modalidad: val(form, 'r-modal'), comprobante: val(form, 'r-comp') });
  if (r.error) { toast(r.error); return; }
  toast('Préstamo cancelado');
  reemplazarHoja('recibo', { id: r.pg.id });
};

// ---------- undo ----------

ACT['deshacer-reest'] = (el) => {
  const id = el.dataset.id;
  confirmar({
    title: 'Deshacer la última reestructuración',
    text: 'El plan vuelve a como estaba antes. Si fue un abono o una liquidación, también se elimina el pago vinculado.',
    ok: 'Deshacer',
    run: async () => {
      const r = await deshacerReest(id);
      toast(r.error || 'Reestructuración deshecha');
    },
  });
};
