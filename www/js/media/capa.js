// Full-screen overlays of the media (camera, signature pad, map, viewer) in #capa: each is a modal
// dialog on the back-navigation stack, so Back and Escape close it; what lies behind is inert meanwhile,
// and an overlay opened over another (the camera over the pad) leaves the lower one inert too.
import { ACT } from '../views/registro.js';
import { PILA, pushCapa, popCapa } from '../app/hojas.js';
import { tr, trHTML } from '../core/traduccion.js';

const ABIERTAS = [];
const FUERA = new Set(['capa', 'toast', 'progreso']);
let inertesAntes = null;

function fondo(si) {
  if (si) {
    inertesAntes = new Map();
    for (const el of document.body.children) {
      if (FUERA.has(el.id) || el.tagName === 'SCRIPT') continue;
      inertesAntes.set(el, el.inert);
      el.inert = true;
    }
  } else if (inertesAntes) {
    for (const [el, v] of inertesAntes) el.inert = v;
    inertesAntes = null;
  }
}

// Opens an overlay: `markup` from the `html` tag, `titulo` names the dialog, `acciones` maps the values of
// its buttons (data-act="capa" data-v="…") to handlers, `alCerrar` runs once when it closes any way.
export function abrirCapa({ clase, markup, titulo, acciones = {}, alCerrar }) {
  const raiz = document.getElementById('capa');
  const el = document.createElement('div');
  el.className = `capa-m ${clase}`;
  el.setAttribute('role', 'dialog');
  el.setAttribute('aria-modal', 'true');
  el.innerHTML = String(markup);
  trHTML(el);
  // named after the translation, which would otherwise look the translated name up again
  el.setAttribute('aria-label', tr(titulo));
  if (!ABIERTAS.length) fondo(true);
  for (const otra of ABIERTAS) otra.el.inert = true;
  const capa = { el, acciones, alCerrar, cerrada: false, volver: document.activeElement };
  ABIERTAS.push(capa);
  raiz.append(el);
  pushCapa({ tipo: 'capa', capa, cerrar: () => quitar(capa) });
  const foco = el.querySelector('[autofocus]') || el.querySelector('button:not([hidden])');
  if (foco) foco.focus();
  return capa;
}

function quitar(capa) {
  if (capa.cerrada) return;
  capa.cerrada = true;
  capa.el.remove();
  ABIERTAS.splice(ABIERTAS.indexOf(capa), 1);
  const debajo = ABIERTAS[ABIERTAS.length - 1];
  if (debajo) debajo.el.inert = false;
  else fondo(false);
  if (capa.volver && capa.volver.isConnected) capa.volver.focus();
  try { if (capa.alCerrar) capa.alCerrar(); } catch (e) { console.error(e); }
}

// Closes an overlay from its own code (a photo used, a signature saved).
export function cerrarCapa(capa) {
  if (capa.cerrada) return;
  const top = PILA[PILA.length - 1];
  if (top && top.capa === capa) popCapa();
  else {
    const i = PILA.findIndex((e) => e.capa === capa);
    if (i >= 0) PILA.splice(i, 1);
    quitar(capa);
  }
}

export const capaArriba = () => ABIERTAS[ABIERTAS.length - 1] || null;

// The buttons of the top overlay go through the page's one dispatcher.
ACT.capa = (el, ev) => {
  const capa = capaArriba();
  const fn = capa && capa.el.contains(el) && capa.acciones[el.dataset.v];
  if (fn) return fn(el, ev);
  return undefined;
};

export const pausa = (ms) => new Promise((r) => setTimeout(r, ms));
