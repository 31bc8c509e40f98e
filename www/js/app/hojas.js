// The sheet and layer stacks, tab changes, and how they map onto the browser's history and Back.
import { UI, DIRTY, enganchar } from './estado.js';
import { trHTML } from '../core/traduccion.js';
import { HOJA } from '../views/registro.js';
import { recalcular, render } from './dibujo.js';
import { enfocables, localizar, hallar, enfocar } from './foco.js';

// One entry per open sheet or overlay, newest last: { tipo: "hoja" | "capa", cerrar, el? } (el: a layer's
// own dialog, which keeps the Tab key inside it as a sheet does).
export const PILA = [];
// One entry per open sheet, newest last: { nombre, o, volver } (volver: the control that opened it).
export const HOJAS = [];

// History moves made by the page itself, which the Back handler must ignore, and the entries
// requested meanwhile, which wait until those moves have landed.
const HIST = { esperados: 0, cola: [], reloj: 0 };

function soltarCola() {
  HIST.esperados = 0;
  clearTimeout(HIST.reloj);
  const cola = HIST.cola.splice(0);
  for (const estado of cola) {
    try { history.pushState(estado, ''); } catch { /* history unavailable: Back simply does nothing */ }
  }
}

function empujarHistoria(estado) {
  if (HIST.esperados > 0) { HIST.cola.push(estado); return; }
  try { history.pushState(estado, ''); } catch { /* idem */ }
}

function retroceder(n) {
  if (n <= 0) return;
  // One go(-n) lands as one popstate event.
  HIST.esperados += 1;
  clearTimeout(HIST.reloj);
  HIST.reloj = setTimeout(soltarCola, 600);
  try { history.go(-n); } catch { soltarCola(); }
}

export function pushCapa(entrada) {
  PILA.push(entrada);
  empujarHistoria({ zelto: PILA.length });
}

function cerrarEntrada(e) {
  try { e.cerrar(); } catch (err) { console.error(err); }
}

export function popCapa() {
  const e = PILA.pop();
  if (!e) return;
  cerrarEntrada(e);
  retroceder(1);
}

export function cerrarTodo() {
  const n = PILA.length;
  while (PILA.length) cerrarEntrada(PILA.pop());
  HOJAS.length = 0;
  dibujarHoja();
  retroceder(n);
}

export const hojaActual = () => HOJAS[HOJAS.length - 1];

export function abrirHoja(nombre, o = {}) {
  const top = hojaActual();
  if (top && top.nombre === 'quick') { reemplazarHoja(nombre, o); return; }
  HOJAS.push({ nombre, o: { ...o }, volver: localizar(document.activeElement) });
  // o.alCerrar: told when the sheet goes, however it was closed
  pushCapa({
    tipo: 'hoja',
    cerrar: () => {
      const h = HOJAS.pop();
      devolverFoco(h);
      if (h && typeof h.o.alCerrar === 'function') h.o.alCerrar();
    },
  });
  dibujarHoja(true);
}

export function reemplazarHoja(nombre, o = {}) {
  if (!HOJAS.length) { abrirHoja(nombre, o); return; }
  const previa = HOJAS[HOJAS.length - 1];
  HOJAS[HOJAS.length - 1] = { nombre, o: { ...o }, volver: previa.volver };
  dibujarHoja(true);
}

// Draws what the closed sheet covered and gives the focus back to the control that opened it (or its
// counterpart, when the screen below was drawn again meanwhile).
function devolverFoco(cerrada) {
  dibujarHoja();
  if (cerrada && enfocar(hallar(cerrada.volver))) return;
  const hoja = document.querySelector('#sheet .hoja');
  if (hoja) enfocar(hoja);
}

export function cerrarHoja() {
  const top = PILA[PILA.length - 1];
  if (top && top.tipo === 'hoja') popCapa();
}

const ALTAS = /recibo|simulador|refi|abono|liquidar/;

// While a sheet is open everything behind it is out of reach of the keyboard, the pointer and screen
// readers; messages and the progress indicator stay outside so that they are still announced.
const FUERA_DEL_FONDO = new Set(['sheet', 'capa', 'progreso', 'toast']);

function fondoInerte(si) {
  for (const el of document.body.children) {
    if (!FUERA_DEL_FONDO.has(el.id) && el.tagName !== 'SCRIPT' && el.inert !== si) el.inert = si;
  }
}

// A sheet is named by its title, whichever markup drew it.
function nombrarDialogo(hoja) {
  const titulo = hoja.querySelector('h1, h2');
  if (!titulo) return;
  if (!titulo.id) titulo.id = 'hoja-titulo';
  hoja.setAttribute('aria-labelledby', titulo.id);
}

export function dibujarHoja(arriba = false) {
  const area = document.getElementById('sheet');
  if (!area) return;
  const h = hojaActual();
  fondoInerte(!!h);
  if (!h) { area.replaceChildren(); return; }
  if (DIRTY) recalcular();
  const def = HOJA[h.nombre];
  const previo = area.querySelector('.hoja');
  const scroll = previo ? previo.scrollTop : 0;
  const foco = !arriba && area.contains(document.activeElement) ? localizar(document.activeElement) : null;
  const alta = h.o.alta || h.nombre.endsWith('Det') || ALTAS.test(h.nombre);
  const cuerpo = def ? String(def.dibujar(h.o)) : '';
  area.innerHTML = `<div class="scrim" data-act="scrim"><div class="hoja${alta ? ' alta' : ''}" role="dialog" aria-modal="true" tabindex="-1" data-hoja="${h.nombre.replace(/[^\w-]/g, '')}">${cuerpo}</div></div>`;
  trHTML(area);
  const hoja = area.querySelector('.hoja');
  nombrarDialogo(hoja);
  hoja.scrollTop = arriba ? 0 : scroll;
  if (def && def.despues) def.despues(h.o, hoja);
  // A new sheet takes the focus; a redrawn one keeps it where it was.
  if (arriba || !enfocar(hallar(foco))) enfocar(hoja.querySelector('[autofocus]') || hoja);
}

// Tab and Shift+Tab go round the controls of the open sheet, or of a layer that named its dialog, and
// never leave it.
export function tabEnHoja(ev) {
  const top = PILA[PILA.length - 1];
  if (!top) return;
  const hoja = top.tipo === 'hoja' ? document.querySelector('#sheet .hoja') : top.el;
  if (!hoja) return;
  const lista = enfocables(hoja);
  const a = document.activeElement;
  const dentro = hoja.contains(a);
  if (!lista.length) { ev.preventDefault(); enfocar(hoja); return; }
  if (ev.shiftKey && (!dentro || a === hoja || a === lista[0])) { ev.preventDefault(); enfocar(lista[lista.length - 1]); }
  else if (!ev.shiftKey && (!dentro || a === lista[lista.length - 1])) { ev.preventDefault(); enfocar(lista[0]); }
}

// Redraws a read-only detail sheet after a data change, keeping its place.
export function refrescarHoja() {
  const h = hojaActual();
  const area = document.getElementById('sheet');
  if (!h || !area || area.querySelector('.hoja form')) return;
  if (h.nombre.endsWith('Det') || h.nombre === 'recibo') dibujarHoja();
}

// Leaving the home tab adds one history entry; coming back to home removes it.
export function irTab(tab) {
  if (tab === UI.tab) { window.scrollTo(0, 0); return; }
  const desde = UI.tab;
  UI.tab = tab;
  if (desde === 'inicio' && tab !== 'inicio') empujarHistoria({ tab });
  else if (tab === 'inicio') retroceder(1);
  window.scrollTo(0, 0);
  render();
}

function alVolver() {
  if (HIST.esperados > 0) {
    HIST.esperados -= 1;
    if (HIST.esperados === 0) soltarCola();
    return;
  }
  if (PILA.length) {
    cerrarEntrada(PILA.pop());
    return;
  }
  if (UI.pantalla === 'app' && UI.tab !== 'inicio') {
    UI.tab = 'inicio';
    render();
  }
}

export function escucharHistoria() {
  window.addEventListener('popstate', alVolver);
}

enganchar({ refrescarHoja });
