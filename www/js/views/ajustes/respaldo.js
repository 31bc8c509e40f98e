// Ajustes → Respaldo: the last backup with the backup buttons, the restore form, the demonstration card,
// the example records of an older version, what is stored here with the way to erase it, and the footer.
import { html } from '../html.js';
import { ACT, GANCHO } from '../registro.js';
import { SECCION, enDemo, tarjetaDemo, tarjeta } from './comun.js';
import { llamar } from '../../core/puente.js';
import { conteos } from '../../app/ajustes.js';
import { tarjetaRespaldo, formRestaurar } from '../respaldo.js';

function version() {
  const r = llamar('version');
  return r.ok && r.r ? String(r.r) : '';
}

SECCION.respaldo = () => {
  if (enDemo()) {
    return tarjetaDemo('En la demostración no se hacen respaldos ni se restauran datos. Sal de la demostración para respaldar tu cartera real.');
  }
  // offered only once the demonstration is part of the program
  const demo = ACT['demo-entrar']
    ? tarjeta('Demostración', html`<p>Explora la app con clientes y préstamos de ejemplo en un espacio aparte. Tus datos no se mezclan: al salir de la demostración vuelves a ellos tal como estaban.</p>
<div class="acciones"><button type="button" class="btn" data-act="demo-entrar">Abrir la demostración</button></div>`)
    : '';
  const ejemplos = GANCHO.tarjetaEjemplos ? GANCHO.tarjetaEjemplos() : '';
  return html`${tarjetaRespaldo()}${formRestaurar()}${demo}${ejemplos}
${tarjeta('Almacenamiento', html`<p id="aj-conteos">${conteos()}</p>
<div class="acciones"><button type="button" class="btn borde-peligro" data-act="open" data-sheet="borrarTodo">Borrar todos los datos de este teléfono</button></div>`)}
<p class="aj-pie"><b data-notr>Zelto Préstamos${version() ? ' ' + version() : ''}</b> · <span>Los datos viven en este teléfono; nada se envía a internet salvo lo que tú compartes.</span></p>`;
};
