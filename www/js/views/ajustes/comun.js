// What the settings sections share: the table each section module registers its drawing in, the
// demo-mode test and the demo card that replaces a section's content while the demonstration runs.
import { html } from '../html.js';
import { GANCHO } from '../registro.js';

// section key → () => markup; filled by the section modules, drawn in the order of the bar.
export const SECCION = {};

export const enDemo = () => !!(GANCHO.demo && GANCHO.demo());

export function tarjetaDemo(texto, titulo = 'Modo demostración') {
  return html`<div class="tarjeta aj-demo"><h3>${titulo}</h3><p>${texto}</p>
<div class="acciones"><button type="button" class="btn primary" data-act="demo-salir">Salir de la demostración</button></div></div>`;
}

// A card with its title as a heading, so a screen reader can move between the cards.
export function tarjeta(titulo, cuerpo, clase = '') {
  return html`<div class="tarjeta aj-tarjeta${clase ? ' ' + clase : ''}"><h3>${titulo}</h3>${cuerpo}</div>`;
}
