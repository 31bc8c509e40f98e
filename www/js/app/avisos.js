// Short messages, the progress indicator and the confirmation sheet.
import { tr } from '../core/traduccion.js';
import { abrirHoja } from './hojas.js';

let tiempoToast = 0;

export function toast(t) {
  const el = document.getElementById('toast');
  if (!el) return;
  el.textContent = tr(String(t ?? ''));
  el.hidden = false;
  clearTimeout(tiempoToast);
  tiempoToast = setTimeout(() => { el.hidden = true; }, 3200);
}

export async function conProgreso(texto, fn) {
  const el = document.getElementById('progreso');
  const txt = el && el.querySelector('.progreso-txt');
  if (txt) txt.textContent = tr(texto || 'Procesando…');
  if (el) el.hidden = false;
  try {
    await new Promise((r) => setTimeout(r, 30));
    return await fn();
  } catch (e) {
    console.error(e);
    toast(tr('Ocurrió un error:') + ' ' + ((e && e.message) || tr('inténtalo de nuevo')));
    return undefined;
  } finally {
    if (el) el.hidden = true;
  }
}

// o: { title, text, ok, peligro, run }
export function confirmar(o) {
  abrirHoja('confirm', o);
}
