// Ajustes → Región: language, country and main currency; the other currencies with their exchange
// rates, typed or looked up on the internet; and the accepted terms of use with their sheet.
import { html } from '../html.js';
import { ACT, SUBMIT, HOJA, GANCHO } from '../registro.js';
import { ICON, fText, fSel, sheetHead } from '../bloques.js';
import { val } from '../despacho.js';
import { muestraRegion } from '../entrada.js';
import { SECCION, tarjeta } from './comun.js';
import { LOC, programarRender } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { toast, conProgreso } from '../../app/avisos.js';
import { terminosAceptados } from '../../app/arranque.js';
import { IDIOMAS, MONEDAS } from '../../core/catalogos.js';
import {
  listaPaises, nombrePais, bandera, etiquetaMoneda, guardarFormRegion, agregarMoneda, quitarMoneda, guardarTasas,
  consultarTasas,
} from '../../core/region.js';
import { LT } from '../../core/traduccion.js';
import { fdate, simbolo } from '../../core/valores.js';
import { terminosDe, TERMINOS_VER } from '../../legal/terminos.js';

// The currencies with a rate row: every enabled one but the main currency.
const otras = (A = AJ()) => (A.monedas || []).filter((c) => c !== LOC.moneda && MONEDAS[c]);

// A stored rate written as the region writes numbers.
const tasaTexto = (v) => (Number(v) > 0 ? String(v).replace('.', LOC.dec) : '');

function formRegion(A) {
  return html`<form class="tarjeta aj-tarjeta" data-form="region"><h3>Idioma, país y moneda</h3>
${fSel('rg-lang', 'Idioma', Object.entries(IDIOMAS), LOC.lang, { notr: true })}
${fSel('rg-pais', 'País', listaPaises().map((k) => [k, `${bandera(k)} ${nombrePais(k)}`]), LOC.pais, { notr: true })}
${fSel('rg-mon', 'Moneda principal', Object.keys(MONEDAS).map((c) => [c, etiquetaMoneda(c)]), LOC.moneda, {
    notr: true, help: 'La de la caja, los reportes y los totales. Cada préstamo conserva la moneda en que se otorgó.',
  })}
${fText('rg-tel', 'Código telefónico para WhatsApp', A.paisWa || '', {
    inputmode: 'numeric', help: 'Se antepone a los celulares escritos sin código de país.',
  })}
${fText('rg-ciudad', 'Ciudad de firma de contratos', A.ciudad || '')}
<p class="auth-muestra" data-notr>${muestraRegion()}</p>
<div class="acciones"><button type="submit" class="btn primary">Guardar</button></div></form>`;
}

function filaTasa(c, A) {
  return html`<div class="aj-tasa"><label for="tc-${c}" data-notr>1 ${c} =</label>
<input id="tc-${c}" type="text" inputmode="decimal" value="${tasaTexto((A.tasas || {})[c])}" placeholder="0${LOC.dec}00" autocomplete="off">
<span data-notr>${simbolo(LOC.moneda)}</span>
<button type="button" class="icono-btn" data-act="tc-quitar" data-v="${c}" data-notr aria-label="${LT({ es: `Quitar ${c}`, en: `Remove ${c}`, pt: `Remover ${c}` })}">${ICON('close')}</button></div>`;
}

function tarjetaTasas(A) {
  const activas = otras(A);
  const libres = Object.keys(MONEDAS).filter((c) => c !== LOC.moneda && !activas.includes(c));
  const botones = activas.length
    ? html`<div class="acciones"><button type="button" class="btn primary" data-act="tc-guardar">Guardar tipos de cambio</button>
<button type="button" class="btn" data-act="tc-consultar">Consultar en internet</button></div>
<p class="ayuda">El tipo de cambio de internet es referencial (mercado internacional). Usa el que realmente aplicas en tus operaciones.${A.tasasFecha ? html` <span>Última actualización: ${fdate(A.tasasFecha)}</span>` : ''}</p>`
    : '';
  return tarjeta('Otras monedas y tipo de cambio', html`<p class="ayuda">Para prestar también en otra moneda, por ejemplo en dólares. Los totales, la caja y los reportes se convierten a la moneda principal con estos tipos de cambio.</p>
${activas.map((c) => filaTasa(c, A))}
<div class="aj-agregar">${fSel('tc-nueva', 'Agregar moneda', [['', '—'], ...libres.map((c) => [c, etiquetaMoneda(c)])], '', { notr: true })}
<button type="button" class="btn" data-act="tc-agregar">Agregar</button></div>
${botones}`);
}

function horaDe(momento) {
  return String(momento || '').slice(11, 16);
}

function tarjetaTerminos() {
  const t = terminosAceptados();
  const linea = t && t.fecha
    ? `Aceptados el ${fdate(String(t.fecha).slice(0, 10))} a las ${horaDe(t.fecha)} · versión ${t.version}`
    : '—';
  return tarjeta('Términos de uso', html`<p>${linea}</p>
<div class="acciones"><button type="button" class="btn" data-act="open" data-sheet="terminosVer">Ver términos y exención de responsabilidad</button></div>`);
}

SECCION.region = () => {
  const A = AJ();
  return html`${formRegion(A)}${tarjetaTasas(A)}${tarjetaTerminos()}`;
};

SUBMIT.region = async (form) => {
  await guardarFormRegion({
    lang: val(form, 'rg-lang'), pais: val(form, 'rg-pais'), moneda: val(form, 'rg-mon'),
    wa: val(form, 'rg-tel'), ciudad: val(form, 'rg-ciudad'),
  });
  if (document.activeElement) document.activeElement.blur();
  if (GANCHO.programarAvisos) GANCHO.programarAvisos(true);
};

// The rate fields as typed, by currency.
function tasasEscritas() {
  const r = {};
  for (const c of otras()) {
    const el = document.getElementById('tc-' + c);
    if (el) r[c] = el.value;
  }
  return r;
}

Object.assign(ACT, {
  'tc-agregar': async () => {
    const el = document.getElementById('tc-nueva');
    const c = el ? el.value : '';
    const escritas = tasasEscritas();
    if (!(await agregarMoneda(c))) return;
    // the redraw keeps the rates typed and not yet saved, and puts the cursor in the new one
    requestAnimationFrame(() => requestAnimationFrame(() => {
      for (const [k, v] of Object.entries(escritas)) { const f = document.getElementById('tc-' + k); if (f) f.value = v; }
      const nuevo = document.getElementById('tc-' + c);
      if (nuevo) nuevo.focus();
    }));
  },
  'tc-quitar': (el) => quitarMoneda(el.dataset.v),
  // saved rates redraw with their date; refused ones stay as typed
  'tc-guardar': async () => { if (await guardarTasas(tasasEscritas())) programarRender(); },
  'tc-consultar': async () => {
    const r = await conProgreso('Consultando el tipo de cambio…', () => consultarTasas(otras()));
    if (!r) return;
    for (const [c, v] of Object.entries(r.valores)) {
      const el = document.getElementById('tc-' + c);
      if (el) el.value = v;
    }
    toast(r.msg);
  },
});

HOJA.terminosVer = {
  dibujar: () => {
    const a = terminosAceptados();
    const t = terminosDe(LOC.lang);
    const sub = a && a.fecha ? `Aceptados el ${fdate(String(a.fecha).slice(0, 10))} · versión ${a.version || TERMINOS_VER}` : '';
    return html`${sheetHead('Términos de uso', sub)}<div class="hoja-cuerpo aj-terminos" data-notr>
<h3>${t.titulo}</h3><p>${t.intro}</p>
<ol>${t.clausulas.map(([titulo, texto]) => html`<li><b>${titulo}</b><p>${texto}</p></li>`)}</ol></div>`;
  },
};
