// The client's shared in-memory state, in one place: records `S`, settings and account blocks `META`,
// the region `LOC`, interface state `UI`, derived figures `D`, the stale flag `DIRTY` and the data key `KRAW`.
// It also holds the hooks through which the store reaches the screen, set by the app shell at start.
import { COLS } from '../core/idb.js';

export const S = { minis: {} };
for (const c of COLS) S[c] = {};

export const META = {
  cuenta: null, ajustes: {}, respaldo: null, terminos: null, disp: null, sincro: null, avisosHash: '',
};

export const LOC = { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO', mdy: false, dec: ',' };

export const UI = { tab: 'inicio', pantalla: 'inicio', filtros: {} };

// Live bindings: importers read the current value, and change it only through the setters.
export let D = null;
export let DIRTY = true;
export let KRAW = null;
export function fijarD(v) { D = v; }
export function fijarDirty(v = true) { DIRTY = v; }
export function fijarKraw(v) { KRAW = v; }

// The start's reading of the records. The screens before the app show while it goes on; the app screen
// and every action wait for it, so none of them ever sees the records half loaded.
export let CARGA = Promise.resolve();
export let CARGANDO = false;
export function fijarCarga(lectura) {
  const fin = Promise.resolve(lectura).catch(() => {}).then(() => {
    if (CARGA === fin) CARGANDO = false;
  });
  CARGA = fin;
  CARGANDO = true;
  return fin;
}

// The modules no screen before the app needs, loaded once the records are in; settled once they have
// registered their actions and the screen has been drawn again with them.
export let TARDIOS = Promise.resolve();
export function fijarTardios(p) { TARDIOS = p; }

// Hooks set by the parts built over the store (screen, synchronisation); they do nothing until set,
// so the store also runs without a page. A failing hook never stops a save.
const ganchos = {
  toast: () => {}, programarRender: () => {}, avisarCambio: () => {},
  prepararDispositivo: async () => {}, reiniciarSync: async () => {}, reprogramarAvisos: async () => {},
  bloquear: () => {}, refrescarHoja: () => {}, coleccionLeida: () => {},
};
export function enganchar(o) { Object.assign(ganchos, o); }
export function toast(msg) { try { ganchos.toast(msg); } catch { /* see above */ } }
export function programarRender() { try { ganchos.programarRender(); } catch { /* see above */ } }
// Locking lives with the account; the return-from-away check reaches it here, not by importing it.
export function bloquearApp() { try { ganchos.bloquear(); } catch { /* see above */ } }
// The open sheet is redrawn by the sheet machinery, which itself calls the screen's redraw.
export function refrescarHojaAbierta() { try { ganchos.refrescarHoja(); } catch { /* see above */ } }
export function avisarCambio() { try { ganchos.avisarCambio(); } catch { /* see above */ } }
// A collection read at start, handed to the figures while the next ones are still being read.
export function coleccionLeida(col, lista) { try { ganchos.coleccionLeida(col, lista); } catch { /* see above */ } }
export async function ganchoDatos(nombre) { try { await ganchos[nombre](); } catch { /* see above */ } }
