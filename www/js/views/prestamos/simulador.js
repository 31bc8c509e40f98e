// The live plan preview of the loan form and the simulator, the reading of typed conditions, and the
// simulator sheet (a quote that can become a loan).
import { html, crudo } from '../html.js';
import { ACT, HOJA, ENTRADA_FORM } from '../registro.js';
import { sheetHead, fText, fSel, fChk, fDate, fMonto, etiquetaMonto } from '../bloques.js';
import { val, chk } from '../despacho.js';
import { UI, LOC } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { reemplazarHoja } from '../../app/hojas.js';
import { toast } from '../../app/avisos.js';
import { tr, trHTML } from '../../core/traduccion.js';
import { num, r2, money, pct, fdate, hoyStr, fechaFuera, enCampo, cantidad, ambiguo } from '../../core/valores.js';
import { etiquetaMoneda, monedasActivas } from '../../core/region.js';
import { FREQ, METODO, METODO_D, MAX_CUOTAS, segmento, tasaMes } from '../../core/finanzas/planes.js';
import { FECHA_FUERA, MUCHAS_CUOTAS } from '../../app/operaciones.js';
import { moraMaxDiaria, tasaSugerida } from '../../leyes/topes.js';
import { notaTope } from '../legal.js';
import { tablaCuotas } from './detalle.js';

const vacio = (t) => String(t ?? '').trim() === '';

// The conditions typed in a form whose fields carry the prefix ("p-" loan form, "s-" simulator).
export function leerCond(prefijo, raiz = document) {
  const v = (k) => val(raiz, prefijo + k);
  const frecuencia = v('frec') || 'mensual';
  const n = num(v('n'));
  const c = {
    // a count below 1 is refused on saving, so it never rounds up into a plan here
    mon: v('mon') || LOC.moneda, capital: num(v('capital')), tasa: num(v('tasa')) / 100, tipoTasa: v('tipo') || 'mensual',
    frecuencia, n: n >= 1 ? Math.round(n) : 0, metodo: v('met') || 'frances', fecha: v('fecha') || hoyStr(),
  };
  if (v('primera')) c.primeraCuota = v('primera');
  if (frecuencia === 'diario' && chk(raiz, prefijo + 'dom')) c.sinDomingos = true;
  if (!vacio(v('mora'))) c.mora = num(v('mora')) / 100;
  return c;
}

export const condValidas = (c) => r2(c.capital) > 0 && c.n > 0 && c.n <= MAX_CUOTAS && c.tasa >= 0
  && !fechaFuera(c.fecha) && !fechaFuera(c.primeraCuota);

// Why typed conditions give no plan when the fault is not simply a missing figure.
function faltaPlan(c) {
  if (c.n > MAX_CUOTAS) return MUCHAS_CUOTAS;
  if (fechaFuera(c.fecha)) return FECHA_FUERA.desembolso;
  if (fechaFuera(c.primeraCuota)) return FECHA_FUERA.primera;
  return '';
}
export const segmentoDe = (c) => segmento(c.capital, c, c.fecha);

function dato(etiqueta, valor) {
  return html`<div class="dato"><small>${etiqueta}</small><b>${valor}</b></div>`;
}

// The plan preview: first instalment, totals, method and the cap check.
export function simHtml(c, A = AJ()) {
  if (!condValidas(c)) {
    const falta = faltaPlan(c);
    if (falta) return html`<p class="prev-vacia rojo">${falta}</p>`;
    return html`<p class="prev-vacia">Escribe capital, interés y número de cuotas para ver la cuota y el plan.</p>`;
  }
  const sg = segmentoDe(c);
  const total = sg.rows.reduce((s, r) => r2(s + r.cuota), 0);
  const rotulo = sg.met === 'aleman' ? 'Primera cuota' : sg.met === 'interes' ? 'Cuota de interés' : 'Cuota';
  const ultima = sg.rows[sg.rows.length - 1];
  const tm = tasaMes(c);
  const m0 = c.mora !== undefined && c.mora >= 0 ? c.mora : Number(A.moraDef) || 0;
  const m = A.moraTope ? Math.min(m0, moraMaxDiaria(A, tm)) : m0;
  return html`<div class="prev">
<div class="prev-cab"><span>${rotulo} · ${(FREQ[c.frecuencia] || FREQ.mensual).t}</span><span>${cantidad(sg.n, 'cuota', 'cuotas')}</span></div>
<div class="prev-monto mono">${money(sg.rows[0].cuota, c.mon)}</div>
<div class="datos">${dato('Interés total', money(r2(total - sg.P), c.mon))}${dato('Total a pagar', money(total, c.mon))}${dato('Última cuota', fdate(ultima.fecha))}</div>
<p class="prev-nota">${METODO_D[sg.met]} Tasa por período: ${pct(sg.i, 3)}.${sg.met === 'aleman' || sg.met === 'interes' ? ` Última cuota: ${money(ultima.cuota, c.mon)}.` : ''}</p>
</div>${notaTope(tm, m0, m, A)}`;
}

// The currency choice, only when more than one currency can be used.
export function campoMoneda(id, actual, extra) {
  const lista = monedasActivas();
  if (extra && !lista.includes(extra)) lista.push(extra);
  if (lista.length < 2) return html`<input type="hidden" id="${id}" value="${actual || LOC.moneda}">`;
  return fSel(id, 'Moneda del préstamo', lista.map((m) => [m, etiquetaMoneda(m)]), actual || LOC.moneda,
    { notr: true, help: 'Las otras monedas se suman a los totales con el tipo de cambio de Ajustes → Región.' });
}

export { etiquetaMonto, fMonto };

export const paresFreq = () => Object.entries(FREQ).map(([k, f]) => [k, f.t]);
export const paresMetodo = () => Object.entries(METODO).filter(([k]) => k !== 'liquidacion');

// The condition fields shared by the loan form and the simulator, in their order.
export function camposCond(pre, c, { bloqueado = false, etiquetaFecha = 'Fecha de desembolso' } = {}) {
  const o = { disabled: bloqueado };
  return html`${fMonto(pre + 'capital', 'Capital', c.mon, c.capital, { ...o, required: true })}
${fDate(pre + 'fecha', etiquetaFecha, c.fecha, { ...o, required: true })}
<div class="fila2">${fText(pre + 'tasa', 'Interés %', enCampo(c.tasa), { ...o, inputmode: 'decimal' })}
${fSel(pre + 'tipo', 'Tasa', [['mensual', 'Mensual'], ['anual', 'Anual']], c.tipoTasa || 'mensual', o)}</div>
<div class="fila2">${fText(pre + 'n', 'N° de cuotas', c.n ?? 12, { ...o, inputmode: 'numeric' })}
${fSel(pre + 'frec', 'Frecuencia', paresFreq(), c.frecuencia || 'mensual', o)}</div>
${fSel(pre + 'met', 'Método', paresMetodo(), c.metodo || 'frances', o)}
<div class="solo-diario"${(c.frecuencia || 'mensual') === 'diario' ? '' : crudo(' hidden')}>${bloqueado ? html`<fieldset disabled>${fChk(pre + 'dom', 'Sin cobro los domingos', c.sinDomingos)}</fieldset>` : fChk(pre + 'dom', 'Sin cobro los domingos', c.sinDomingos)}</div>`;
}

// Shows the Sunday switch only for daily plans and relabels every amount with the chosen currency.
export function ajustarForm(form, pre) {
  const frec = val(form, pre + 'frec');
  for (const el of form.querySelectorAll('.solo-diario')) el.hidden = frec !== 'diario';
  rotularMontos(form, val(form, pre + 'mon') || LOC.moneda);
}

// Redraws a live part of a sheet (a preview, a note) in the language in use.
export function pintar(el, markup) {
  if (!el) return;
  el.innerHTML = String(markup);
  trHTML(el);
}

// Relabels every amount field of a form with a currency's symbol.
export function rotularMontos(form, mon) {
  for (const el of form.querySelectorAll('[data-monto]')) {
    const span = el.querySelector('span');
    if (span) span.textContent = tr(etiquetaMonto(el.dataset.monto, mon));
  }
}

function previewSim(form) {
  const c = leerCond('s-', form);
  const caja = form.querySelector('#s-prev');
  pintar(caja, html`${simHtml(c)}${condValidas(c) ? tablaCuotas(segmentoDe(c).rows, false, null, c.mon) : ''}`);
}

HOJA.simulador = {
  dibujar: (o) => {
    const A = AJ();
    const c = { mon: o.mon || LOC.moneda, fecha: hoyStr(), tasa: tasaSugerida(A, LOC.pais), tipoTasa: 'mensual', n: 12, frecuencia: 'mensual', metodo: 'frances' };
    return html`${sheetHead('Simulador', 'Cotiza un préstamo y envía el plan en PDF')}
<form class="hoja-cuerpo" data-form="simulador" novalidate>
${fText('s-nombre', 'Nombre del interesado (opcional)', '')}
${campoMoneda('s-mon', c.mon)}
${camposCond('s-', c, { etiquetaFecha: 'Desembolso' })}
<div id="s-prev" class="prev-caja">${simHtml({ ...c, capital: NaN })}</div>
<div class="acciones"><button type="button" class="btn" data-act="sim-pdf">Enviar cotización (PDF)</button>
<button type="button" class="btn primary" data-act="sim-crear">Crear préstamo</button></div></form>`;
  },
};

ENTRADA_FORM.simulador = (form) => { ajustarForm(form, 's-'); previewSim(form); };

const formSim = () => document.querySelector('form[data-form="simulador"]');

ACT['sim-pdf'] = () => {
  const form = formSim();
  const c = leerCond('s-', form);
  if (!condValidas(c)) { toast(faltaPlan(c) || 'Completa capital, interés y cuotas.'); return; }
  UI.cotizacion = { c, nombre: val(form, 's-nombre') };
  if (ACT['doc-cotizacion']) ACT['doc-cotizacion'](form);
  else toast('La cotización en PDF aún no está disponible.');
};

ACT['sim-crear'] = () => {
  const form = formSim();
  const c = leerCond('s-', form);
  if (!(c.capital > 0)) { toast('Escribe el capital.'); return; }
  const sim = { ...c };
  // a capital typed "2.500" goes over as typed, so the loan form asks which was meant before saving
  if (ambiguo(val(form, 's-capital'))) sim.capital = val(form, 's-capital');
  delete sim.fecha;
  delete sim.primeraCuota;
  delete sim.mora;
  reemplazarHoja('prestamoForm', { sim });
};
