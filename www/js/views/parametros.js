// The "Parámetros" settings: the legal cap of the country, the late-charge settings, grace and warning days,
// the starting cash, the daily notice, backup encryption and the country's legal framework; and their saving.
// The form lives in Ajustes → Parámetros (views/ajustes/parametros.js).
import { html } from './html.js';
import { SUBMIT, GANCHO } from './registro.js';
import { fText, fDate, fSel, fChk, fMonto } from './bloques.js';
import { val, chk } from './despacho.js';
import { LOC } from '../app/estado.js';
import { AJ } from '../app/almacen.js';
import { fijarDirty } from '../app/estado.js';
import { render } from '../app/dibujo.js';
import { toast } from '../app/avisos.js';
import { guardarParametros } from '../app/operaciones.js';
import { fmtNum, r2, capital1, enCampo } from '../core/valores.js';
import { dePais, enPais } from '../core/region.js';
import { NATIVO, llamar } from '../core/puente.js';
import { LT } from '../core/traduccion.js';
import { perfilLegal, UNIDAD_TOPE, fmtTope } from '../leyes/topes.js';
import { avisoTopeVencido, refTope } from './legal.js';

// A fraction as a percentage with up to 4 decimals, written with the region's decimal mark.
const pct4 = (x) => enCampo(Math.round(Number(x || 0) * 1e6) / 1e4);
const tipoTope = (pais) => { const p = perfilLegal(pais); return p && p.tope ? p.tope.tipo : ''; };

export function bloqueTope(A = AJ(), pais = LOC.pais) {
  const perfil = perfilLegal(pais);
  const tipo = tipoTope(pais);
  const ref = perfil ? ` (${refTope(pais)})` : '';
  if (tipo === 'variable') {
    const t = perfil.tope;
    const valor = Number(A.topeValor) > 0 ? A.topeValor : t.valor;
    return html`<fieldset class="grupo"><legend>Tope legal ${dePais(pais)}</legend>
${fText('pa-tope', `${capital1(t.nombre)} · % ${LT(UNIDAD_TOPE[t.unidad])}`, pct4(valor), { inputmode: 'decimal', help: `Lo publica ${t.autoridad} ${t.cada}.` })}
${fDate('pa-hasta', 'Vigente hasta', A.topeHasta || t.hasta || '')}
<p class="ayuda">Equivale a ${fmtTope(A.tasaMax, pais)} mensual, que es lo que Zelto compara con cada préstamo${ref}.</p>
${avisoTopeVencido(A)}</fieldset>`;
  }
  if (tipo === 'judicial') {
    return fText('pa-tope', 'Tope propio mensual % (opcional)', enCampo(r2(Number(A.tasaMax || 0) * 100)), {
      inputmode: 'decimal', help: `0 = sin tope automático. ${capital1(enPais(pais))} la ley no fija una tasa máxima: el juez reduce los excesos${ref}.`,
    });
  }
  return fText('pa-tope', 'Tope legal mensual %', pct4(A.tasaMax), {
    inputmode: 'decimal', help: perfil ? `${refTope(pais)}: ${fmtTope(perfil.tope.valor, pais)} mensual.` : '0 = sin tope',
  });
}

const AYUDA_MORA = {
  fraccionTope: (r) => ['Limitar la mora al máximo legal', `La mora no supera el ${fmtNum(r.k * 100, 0)}% de la tasa máxima compensatoria.`],
  fraccionTasa: (r) => ['Limitar el recargo por mora', `El recargo por mora no supera el ${fmtNum(r.k * 100, 0)}% de la tasa pactada.`],
  anual: (r) => ['Limitar el interés de demora', `La demora no supera en más de ${fmtNum(r.valor * 100, 0)} puntos anuales el interés pactado (consumidores).`],
};

export function chkMoraTope(A = AJ(), pais = LOC.pais) {
  const regla = A.moraRegla || { tipo: 'conjunto' };
  if (regla.tipo === 'ninguno') return '';
  const on = A.moraTope !== false;
  if (regla.tipo === 'conjunto') {
    const ayuda = pais === 'BO' ? 'Interés + mora nunca superan el tope mensual. Con 3% de interés no queda margen para mora.' : 'Interés + mora nunca superan el tope mensual que configures.';
    return fChk('pa-moratope', 'Limitar la mora al tope legal', on, ayuda);
  }
  const f = AYUDA_MORA[regla.tipo];
  if (!f) return '';
  const [etiqueta, ayuda] = f(regla);
  return fChk('pa-moratope', etiqueta, on, ayuda);
}

export function marcoLegal(pais = LOC.pais) {
  const p = perfilLegal(pais);
  if (!p) {
    return html`<div class="tarjeta marco"><p>Las tasas máximas de interés y de mora cambian según el país y a veces cada mes. Consulta con tu abogado la tasa permitida ${enPais(pais)} y escríbela como tope: la app te avisará si un préstamo la supera.</p></div>`;
  }
  return html`<div class="tarjeta marco"><h3>Marco legal ${dePais(pais)}</h3><ul>${(p.notas || []).map((n) => html`<li>${n}</li>`)}</ul>
<small>Normativa consultada en octubre de 2026. Las leyes y las tasas cambian: confírmalas con tu abogado. El contrato modelo de este país está en Ajustes → Prestamista.</small></div>`;
}

export function formParametros(A = AJ(), pais = LOC.pais) {
  const horas = Array.from({ length: 17 }, (_, x) => [String(x + 6), `${String(x + 6).padStart(2, '0')}:00`]);
  return html`<form class="tarjeta aj-tarjeta" data-form="parametros" novalidate>
${bloqueTope(A, pais)}
<div class="fila2">${fText('pa-mora', 'Mora diaria %', pct4(A.moraDef), { inputmode: 'decimal' })}
${fSel('pa-base', 'Mora sobre', [['capital', 'Capital vencido'], ['cuota', 'Cuota vencida']], A.baseMora)}</div>
<div class="fila2">${fText('pa-gracia', 'Días de gracia', A.diasGracia, { inputmode: 'numeric' })}
${fText('pa-anticipo', 'Alertar con (días)', A.diasAnticipo, { inputmode: 'numeric' })}</div>
${fText('pa-legal', 'Derivar al abogado desde (días de atraso)', A.diasLegal, { inputmode: 'numeric' })}
${fMonto('pa-capital', 'Capital inicial de la caja', LOC.moneda, Number(A.capitalInicial) ? Number(A.capitalInicial) : '', { help: 'Con cuánto dinero empezaste a prestar. Sirve para calcular la caja disponible.' })}
${NATIVO ? html`<fieldset class="grupo"><legend>Aviso diario en el teléfono</legend>
${fChk('pa-avisos', 'Recibir el resumen de cobranza', A.avisos !== false, 'Cuotas que vencen hoy y mañana, promesas de pago y préstamos en mora.')}
${fSel('pa-hora', 'Hora', horas, String(A.avisoHora ?? 8))}</fieldset>` : ''}
${chkMoraTope(A, pais)}
${fChk('pa-cifrar', 'Cifrar los respaldos con mi contraseña', A.cifrar !== false, 'Recomendado: los respaldos incluyen fotos de documentos de identidad.')}
${marcoLegal(pais)}
<div class="acciones"><button type="submit" class="btn primary">Guardar parámetros</button></div></form>`;
}

SUBMIT.parametros = async (form) => {
  const presente = (id) => !!form.querySelector('#' + id);
  const r = await guardarParametros({
    tope: val(form, 'pa-tope'), topeHasta: val(form, 'pa-hasta'), moraDef: val(form, 'pa-mora'), baseMora: val(form, 'pa-base'),
    diasGracia: val(form, 'pa-gracia'), diasAnticipo: val(form, 'pa-anticipo'), diasLegal: val(form, 'pa-legal'),
    capitalInicial: val(form, 'pa-capital'), avisos: presente('pa-avisos') ? chk(form, 'pa-avisos') : undefined,
    avisoHora: val(form, 'pa-hora'), cifrar: chk(form, 'pa-cifrar'), moraTope: presente('pa-moratope') ? chk(form, 'pa-moratope') : undefined,
  }, LOC.pais, tipoTope(LOC.pais) === 'variable');
  if (r.error) { toast(r.error); return; }
  if (document.activeElement) document.activeElement.blur();
  fijarDirty(true);
  toast('Parámetros guardados');
  render();
  if (GANCHO.programarAvisos) GANCHO.programarAvisos(true);
  if (NATIVO && r.aj.avisos) llamar('pedirNotificaciones');
};
