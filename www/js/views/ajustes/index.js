// The settings tab: six sections chosen with a segmented bar (`UI.aj`), each drawn by its own module.
import { html } from '../html.js';
import { VISTA } from '../registro.js';
import { seg } from '../bloques.js';
import { SECCION } from './comun.js';
import { UI } from '../../app/estado.js';
import './cuenta.js';
import './prestamista.js';
import './parametros.js';
import './region.js';
import './sync.js';
import './respaldo.js';
import '../../i18n/ajustes.js';

export const SECCIONES = [
  ['cuenta', 'Cuenta'], ['prestamista', 'Prestamista'], ['parametros', 'Parámetros'],
  ['region', 'Región'], ['sync', 'Sincronizar'], ['respaldo', 'Respaldo'],
];

export function vAjustes() {
  if (!SECCIONES.some(([k]) => k === UI.aj)) UI.aj = 'cuenta';
  const titulo = SECCIONES.find(([k]) => k === UI.aj)[1];
  return html`<div class="aj"><h1 class="solo-lector">Ajustes</h1><div class="aj-barra">${seg('aj', SECCIONES)}</div>
<section class="aj-seccion" data-aj="${UI.aj}" aria-labelledby="aj-titulo"><h2 id="aj-titulo" class="solo-lector">${titulo}</h2>
${SECCION[UI.aj]()}</section></div>`;
}

VISTA.ajustes = vAjustes;
