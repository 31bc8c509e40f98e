// Where the decimal mark is a comma, an amount typed as "2.500" reads 2.50 (a single point is always
// decimal, since the program itself used to write points), though the lender may have meant 2500. Before
// such a form is saved, a dialog asks which was meant; the answer is written back and the saving goes on.
import { html } from './html.js';
import { ACT } from './registro.js';
import { pushCapa, popCapa } from '../app/hojas.js';
import { trHTML } from '../core/traduccion.js';
import { ambiguo, fmtNum, enCampo } from '../core/valores.js';

// The open question: { form, campo, dialogo }.
let abierta = null;

const limpio = (t) => String(t).trim().replace(/[^0-9.\-\u2212]/g, '').replace('\u2212', '-');

// The two readings of an ambiguous text: thousands and decimal.
export function lecturas(t) {
  const x = limpio(t);
  return { miles: Number(x.replace('.', '')), decimal: Number(x) };
}

function cerrar(foco) {
  const q = abierta;
  abierta = null;
  if (!q) return;
  if (q.dialogo.open) q.dialogo.close();
  q.dialogo.remove();
  if (foco && q.campo.isConnected) q.campo.focus();
}

// Asks about the form's first ambiguous amount field; true while the question is open.
export function preguntarAmbiguo(form) {
  // a field hidden with its group (a promise's amount once the action is a call) is not asked about
  const campo = [...form.querySelectorAll('[data-monto] input')].find((el) => !el.disabled && !el.closest('[hidden]') && ambiguo(el.value));
  if (!campo) return false;
  const { miles, decimal } = lecturas(campo.value);
  const etiqueta = campo.closest('label')?.querySelector('span')?.textContent || '';
  const dialogo = document.createElement('dialog');
  dialogo.className = 'hoja pregunta';
  dialogo.setAttribute('aria-labelledby', 'pregunta-t');
  dialogo.setAttribute('aria-describedby', 'pregunta-d');
  dialogo.innerHTML = String(html`<header class="hoja-cab"><div><h2 id="pregunta-t">¿Qué monto quisiste escribir?</h2><p class="sub" data-notr>${etiqueta}</p></div></header>
<div class="hoja-cuerpo"><p id="pregunta-d" class="pregunta-texto">${limpio(campo.value)} → ¿${fmtNum(miles, 2)} o ${fmtNum(decimal, 2)}?</p>
<div class="acciones"><button type="button" class="btn primary" data-act="ambiguo-elegir" data-v="${miles}">${fmtNum(miles, 2)}</button>
<button type="button" class="btn primary" data-act="ambiguo-elegir" data-v="${decimal}">${fmtNum(decimal, 2)}</button></div>
<div class="acciones"><button type="button" class="btn" data-act="ambiguo-corregir">Corregir</button></div></div>`);
  trHTML(dialogo);
  document.body.append(dialogo);
  abierta = { form, campo, dialogo };
  // Escape and Back close the question alone, leaving the form as typed
  pushCapa({ tipo: 'capa', el: dialogo, cerrar: () => cerrar(true) });
  dialogo.addEventListener('cancel', (ev) => {
    ev.preventDefault();
    if (abierta && abierta.dialogo === dialogo) popCapa();
  });
  dialogo.showModal();
  dialogo.querySelector('[data-act="ambiguo-elegir"]').focus();
  return true;
}

ACT['ambiguo-elegir'] = (el) => {
  const q = abierta;
  if (!q) return;
  popCapa();
  q.campo.value = enCampo(Number(el.dataset.v));
  q.campo.dispatchEvent(new Event('input', { bubbles: true }));
  if (q.form.isConnected) q.form.requestSubmit();
};

ACT['ambiguo-corregir'] = () => { if (abierta) popCapa(); };
