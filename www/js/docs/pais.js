// A custom contract template may cite another country's laws: when the region is saved with another
// country while one is in force, the sheet "plantillaPais" offers the new country's model instead.
import { html } from '../views/html.js';
import { ACT, SUBMIT, HOJA } from '../views/registro.js';
import { sheetHead } from '../views/bloques.js';
import '../views/ajustes/region.js';
import { META, LOC } from '../app/estado.js';
import { guardarMeta, bitacora } from '../app/almacen.js';
import { abrirHoja, cerrarHoja } from '../app/hojas.js';
import { toast } from '../app/avisos.js';
import { render } from '../app/dibujo.js';
import { tr } from '../core/traduccion.js';
import { PAIS, nombrePais } from '../core/region.js';
import { tieneModelo, nombreModelo } from './contratos/index.js';
import '../i18n/contrato.js';

const minuscula = (s) => (LOC.lang === 'en' ? s : s.charAt(0).toLowerCase() + s.slice(1));
const pais = () => META.ajustes.pais || LOC.pais;

// The model's name in the activity log is Spanish, whatever the app's language.
const modeloEnBitacora = (k) => (tieneModelo(k) ? `modelo de ${PAIS(k).nombre.es}` : 'modelo general');

HOJA.plantillaPais = {
  dibujar: () => {
    const k = pais();
    const modelo = minuscula(nombreModelo(k));
    // "drafted under its law" only where the country has a model of its own
    const pregunta = tieneModelo(k)
      ? 'Tu plantilla del contrato es personalizada y puede citar leyes de otro país. ¿Quieres usar el {0}, redactado conforme a su legislación?'
      : 'Tu plantilla del contrato es personalizada y puede citar leyes de otro país. ¿Quieres usar el {0}?';
    return html`${sheetHead(html`<span data-notr>${tr('Contrato para {0}').replace('{0}', nombrePais(k))}</span>`)}
<div class="hoja-cuerpo"><p data-notr>${tr(pregunta).replace('{0}', modelo)}</p>
<div class="acciones"><button type="button" class="btn primary" data-act="plantilla-pais-usar" data-notr>${tr('Usar el {0}').replace('{0}', modelo)}</button>
<button type="button" class="btn" data-act="close">Mantener mi plantilla</button></div></div>`;
  },
};

// Clears the custom template: contracts follow the country's model from now on.
export async function usarModeloPais() {
  const A = META.ajustes;
  A.plantilla = '';
  await guardarMeta('ajustes', A);
  bitacora('ajustes', '', `Plantilla del contrato: ${modeloEnBitacora(pais())}`);
}

ACT['plantilla-pais-usar'] = async () => {
  await usarModeloPais();
  cerrarHoja();
  toast('Listo: los contratos usan el modelo del país.');
  render();
};

// After the region form is saved: a changed country under a custom template asks.
const guardarRegion = SUBMIT.region;
SUBMIT.region = async (form, ev) => {
  const antes = LOC.pais;
  await guardarRegion(form, ev);
  if (LOC.pais !== antes && String(META.ajustes.plantilla || '').trim()) abrirHoja('plantillaPais');
};
