// The single drawing routine: rebuilds the visible screen from memory, at most once per frame,
// without wiping what the user is typing.
import { UI, S, LOC, D, DIRTY, CARGANDO, CARGA, fijarD, fijarDirty, refrescarHojaAbierta } from './estado.js';
import { trHTML, trEstaticos } from '../core/traduccion.js';
import { derive, prepararPlanes } from '../core/finanzas/cartera.js';
import { AJ } from './almacen.js';
import { fdate, hoyStr } from '../core/valores.js';
import { PANTALLA, VISTA, GANCHO } from '../views/registro.js';
import { barraTabs } from '../views/bloques.js';
import { DIA } from './ciclo.js';
import { localizar, hallar, enfocar, focoPerdido } from './foco.js';

let pendiente = false;

export function programarRender() {
  if (pendiente) return;
  pendiente = true;
  requestAnimationFrame(() => {
    pendiente = false;
    render();
  });
}

// Rebuilds the portfolio figures when the data or the day changed, or when there are none.
export function recalcular() {
  const hoy = hoyStr();
  fijarD(derive(S, AJ(), hoy, { locale: LOC.locale }));
  fijarDirty(false);
  DIA.calculado = hoy;
  if (GANCHO.programarAvisos) GANCHO.programarAvisos();
}

// The figures worked out ahead, while the lock screen waits for the password: unlocking then finds them
// made. Only the cache is filled; the figures handed out and the notices wait for the app screen.
export function prepararFiguras() {
  derive(S, AJ(), hoyStr(), { locale: LOC.locale });
}

// At start the loans arrive before the payments: their plans are worked out while the payments are read.
export function adelantarFiguras(col, lista) {
  if (col === 'rorizedod') prepararPlanes(lista);
}

const $ = (id) => document.getElementById(id);

let ultimaAuth = '';

function dibujarAuth(main) {
  const misma = ultimaAuth === UI.pantalla;
  const valores = {};
  let foco = '';
  if (misma) {
    for (const el of main.querySelectorAll('input[id], textarea[id], select[id]')) {
      if (el.type === 'checkbox' || el.type === 'file' || el.type === 'radio') continue;
      if (el.value) valores[el.id] = el.value;
    }
    if (document.activeElement && main.contains(document.activeElement)) foco = document.activeElement.id;
  }
  const vista = PANTALLA[UI.pantalla];
  main.innerHTML = vista ? String(vista()) : '';
  trHTML(main);
  for (const [id, v] of Object.entries(valores)) {
    const el = document.getElementById(id);
    if (el && main.contains(el) && !el.value) el.value = v;
  }
  if (foco) { const el = document.getElementById(foco); if (el) el.focus(); }
  else if (!misma) enfocar(main.querySelector('[autofocus]'));
  ultimaAuth = UI.pantalla;
  $('tabs').replaceChildren();
}

function escribiendoEnFormulario(main) {
  const a = document.activeElement;
  return !!(a && main.contains(a) && a.matches('input, textarea, select') && a.closest('form[data-form]'));
}

function centrarSegmentos(main) {
  for (const bar of main.querySelectorAll('.seg')) {
    if (bar.scrollWidth <= bar.clientWidth) continue;
    const sel = bar.querySelector('[aria-pressed="true"]');
    if (sel) bar.scrollLeft = sel.offsetLeft - (bar.clientWidth - sel.offsetWidth) / 2;
  }
}

export function render() {
  const main = $('main');
  if (!main) return;
  // the app screen is drawn once every record is in memory: until then the screen before it stays
  if (UI.pantalla === 'app' && CARGANDO) {
    CARGA.then(programarRender);
    return;
  }
  trEstaticos(document.body);
  const raiz = document.documentElement;
  raiz.classList.toggle('auth', UI.pantalla !== 'app');
  raiz.dataset.pantalla = UI.pantalla;
  if (UI.pantalla !== 'app') {
    dibujarAuth(main);
    if (GANCHO.syncInd) GANCHO.syncInd();
    return;
  }
  // Coming from an auth screen (Enter in the lock screen's field) the focused form is not the app's.
  const trasAuth = ultimaAuth !== '';
  ultimaAuth = '';
  if (DIRTY || !D) recalcular();
  $('hoy').textContent = fdate(hoyStr());
  const tabs = $('tabs');
  // The control a keyboard user stands on is drawn anew: find it again afterwards.
  const a = document.activeElement;
  const foco = a && (main.contains(a) || tabs.contains(a)) ? localizar(a) : null;
  tabs.innerHTML = String(GANCHO.barraTabs ? GANCHO.barraTabs() : barraTabs());
  trHTML(tabs);
  if (GANCHO.syncInd) GANCHO.syncInd();
  const buscando = document.activeElement && ['q-cli', 'q-pre'].includes(document.activeElement.id)
    ? document.activeElement.id : '';
  if (trasAuth || !escribiendoEnFormulario(main)) {
    const partes = [];
    if (GANCHO.bannerDemo && GANCHO.demo && GANCHO.demo()) partes.push(GANCHO.bannerDemo());
    if (UI.tab === 'inicio' && GANCHO.bannerTope) partes.push(GANCHO.bannerTope());
    const vista = VISTA[UI.tab];
    partes.push(vista ? vista() : '');
    main.innerHTML = partes.map(String).join('');
    trHTML(main);
    centrarSegmentos(main);
  }
  if (buscando) {
    const q = document.getElementById(buscando);
    if (q) { q.focus(); q.setSelectionRange(q.value.length, q.value.length); }
  }
  if (foco && focoPerdido()) enfocar(hallar(foco));
  refrescarHojaAbierta();
}
