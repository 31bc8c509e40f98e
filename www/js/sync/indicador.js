// The header's sync indicator (`syncind`) and the side bar's sync line (`syncpie`): state dot, turning
// icon while a run goes on, and the run's text as tooltip and accessible name.
import { UI, META } from '../app/estado.js';
import { tr } from '../core/traduccion.js';
import { ahoraMs } from '../core/reloj.js';
import { GANCHO } from '../views/registro.js';
import { html } from '../views/html.js';
import { ICON } from '../views/bloques.js';
import { sincro } from './par.js';
import { SYNC, aspectoIndicador, indicadorOculto } from './estado.js';

const enDemo = () => !!(GANCHO.demo ? GANCHO.demo() : META.cuenta && META.cuenta.demo);

export function pintarSync() {
  const a = aspectoIndicador(SYNC, {
    oculto: indicadorOculto({ demo: enDemo(), pantalla: UI.pantalla, pares: sincro().pares }), ahora: ahoraMs(),
  });
  const texto = a.oculto ? '' : tr(a.texto);
  const boton = document.getElementById('syncind');
  if (boton) {
    boton.hidden = a.oculto;
    boton.dataset.estado = a.estado;
    if (!a.oculto) {
      boton.title = texto;
      boton.setAttribute('aria-label', texto);
      if (!boton.firstElementChild) boton.innerHTML = String(html`${ICON('sync')}<i class="punto" aria-hidden="true"></i>`);
    }
  }
  const pie = document.getElementById('syncpie');
  if (pie) {
    pie.dataset.estado = a.estado;
    if (pie.textContent !== texto) pie.textContent = texto;
  }
}
