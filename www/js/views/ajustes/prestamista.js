// Ajustes → Prestamista: the lender's own details, printed on contracts, payment plans and receipts,
// and the collectors who may receive payments.
import { html } from '../html.js';
import { ACT, SUBMIT } from '../registro.js';
import { fText, fArea, pill } from '../bloques.js';
import { val } from '../despacho.js';
import { SECCION, tarjeta } from './comun.js';
import { S } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { urlImagen } from '../../media/imagen.js';
import { render } from '../../app/dibujo.js';
import { toast } from '../../app/avisos.js';
import { guardarAcreedor } from '../../app/ajustes.js';
import { docId } from '../../core/region.js';

// The lender's signature, printed on contracts and receipts; shown once the media module can take it.
function tarjetaFirma(A) {
  if (!ACT['firmar-acreedor']) return '';
  const mini = A.firmaAcreedor && urlImagen(S.minis[A.firmaAcreedor]);
  const cuerpo = A.firmaAcreedor
    ? html`<div class="firma-registrada">${mini ? html`<img src="${mini}" alt="Firma del prestamista">` : ''}${pill('Registrada')}</div>
<div class="acciones"><button type="button" class="btn" data-act="firmar-acreedor">Volver a firmar</button></div>`
    : html`<p class="ayuda">Se coloca en contratos y recibos.</p>
<div class="acciones"><button type="button" class="btn primary" data-act="firmar-acreedor">Firmar ahora</button></div>`;
  return tarjeta('Firma del prestamista', cuerpo, 'aj-firma');
}

SECCION.prestamista = () => {
  const A = AJ();
  const ac = A.acreedor;
  return html`<form class="tarjeta aj-tarjeta" data-form="acreedor"><h3>Datos del prestamista</h3>
<p class="ayuda">Aparecen en contratos, planes de pago y recibos.</p>
${fText('ac-nombre', 'Nombre completo', ac.nombre, { required: true, autocomplete: 'name' })}
<div class="fila2">${fText('ac-ci', html`<span data-notr>${docId()}</span>`, ac.ci)}
${fText('ac-cel', 'Celular', ac.celular, { type: 'tel', inputmode: 'tel' })}</div>
${fText('ac-dom', 'Domicilio', ac.domicilio)}
${fText('ac-ciudad', 'Ciudad de firma de contratos', A.ciudad)}
${fArea('ac-cob', 'Cobradores (uno por línea)', (A.cobradores || []).join('\n'), 3)}
<div class="acciones"><button type="submit" class="btn primary">Guardar</button></div></form>
${tarjetaFirma(A)}`;
};

SUBMIT.acreedor = async (form) => {
  const msg = await guardarAcreedor({
    nombre: val(form, 'ac-nombre'), ci: val(form, 'ac-ci'), celular: val(form, 'ac-cel'),
    domicilio: val(form, 'ac-dom'), ciudad: val(form, 'ac-ciudad'), cobradores: form.querySelector('#ac-cob').value,
  });
  if (msg) { toast(msg); return; }
  if (document.activeElement) document.activeElement.blur();
  toast('Datos guardados');
  render();
};
