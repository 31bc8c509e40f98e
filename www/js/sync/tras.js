// What both sides do around an exchange on the screen: the progress text, the indicator, the notice,
// and the after-sync handling (figures stale, redraw, and the sign-in screen after adopting an account).
import { UI, fijarDirty, programarRender, toast } from '../app/estado.js';
import { tr } from '../core/traduccion.js';
import { GANCHO } from '../views/registro.js';
import { cerrarTodo, hojaActual, dibujarHoja } from '../app/hojas.js';
import { SYNC } from './estado.js';

// The sheets that show pairings and runs, redrawn after each exchange.
const HOJAS_SYNC = ['vincular', 'sincronizar'];

export function pintar() {
  try { if (GANCHO.syncInd) GANCHO.syncInd(); } catch { /* the indicator never stops a run */ }
}

export const avisar = (texto) => toast(texto);

// The progress text goes to the indicator and, while a visible run shows it, to the progress layer.
export function mostrarProgreso(texto) {
  SYNC.progreso = texto;
  if (typeof document !== 'undefined') {
    const capa = document.getElementById('progreso');
    const txt = capa && !capa.hidden && capa.querySelector('.progreso-txt');
    if (txt) txt.textContent = tr(texto);
  }
  pintar();
}

export function trasSync(adoptada, nombre) {
  if (adoptada) {
    // The account came with the other device's data: its password opens this one from now on.
    cerrarTodo();
    UI.pantalla = 'login';
    setTimeout(() => toast(`Datos recibidos de ${nombre}. Entra con la contraseña de tu cuenta.`), 300);
  }
  fijarDirty(true);
  programarRender();
  pintar();
  const h = hojaActual();
  if (h && HOJAS_SYNC.includes(h.nombre)) dibujarHoja();
}
