// Installable web mode: the page published with ZELTO_WEB and no native bridge. Install
// instructions for Safari, the offline cache and its updates through "sw.js", persistent
// storage, and files delivered through the system's share menu. Anywhere else it registers nothing.
import { html, crudo } from '../views/html.js';
import { ACT, HOJA, PANTALLA, GANCHO } from '../views/registro.js';
import { ICON, sheetHead } from '../views/bloques.js';
import { UI } from '../app/estado.js';
import { toast } from '../app/avisos.js';
import { abrirHoja, cerrarHoja, HOJAS } from '../app/hojas.js';
import { ENTREGA_WEB, descargarBlob } from '../app/entrega.js';
import { arrancar } from '../app/arranque.js';
import { ahoraMs } from '../core/reloj.js';
import { WEBAPP, IOS, INSTALADA } from '../core/puente.js';
import { tr } from '../core/traduccion.js';
import '../i18n/web.js';

export { descargarBlob };

const CLAVE_SIN_INSTALAR = 'zelto.sinInstalar';
const HORA = 3600 * 1000;
// The share menu takes the user to another app: the account must not lock meanwhile.
const ELIGIENDO_APP = 120 * 1000;
// How often a waiting version looks again for a moment when the user is not working.
const REINTENTO = 3000;

function leer(clave) {
  try { return localStorage.getItem(clave); } catch { return null; }
}

export function debeInstalar() {
  return WEBAPP && IOS && !INSTALADA && leer(CLAVE_SIN_INSTALAR) !== '1';
}

function marcaZelto() {
  return html`<div class="auth-marca" data-notr>${ICON('safe')}<b>ZELTO</b><small>Préstamos</small></div>`;
}

export function vistaInstalar(marca = marcaZelto()) {
  return html`<div class="auth-col instalar">${marca}
<h1>Instala Zelto en tu iPhone</h1>
<p>Así Zelto funciona con su propio ícono, sin la barra de Safari y sin conexión a internet.</p>
<ol class="instalar-pasos">
<li><span>Toca el botón Compartir de Safari (el cuadrado con una flecha hacia arriba).</span></li>
<li><span>Elige «Agregar a inicio» y toca «Agregar».</span></li>
<li><span>Abre Zelto desde el ícono nuevo y crea tu cuenta allí.</span></li>
</ol>
<p class="instalar-aviso" role="note">Lo que registres aquí en Safari queda separado de la app instalada.</p>
<div class="acciones col"><button type="button" class="btn" data-act="seguir-safari">Seguir en Safari de todas formas</button></div></div>`;
}

// Updates: a new version waits ("installed" while another worker controls the page) until the
// user is outside the app screen with no sheet open.
const SW = { registrado: false, esperando: null, recargar: false, avisado: false, reintento: 0 };

function libre() {
  return UI.pantalla !== 'app' && HOJAS.length === 0;
}

export function aplicarVersionSiPuede() {
  const w = SW.esperando;
  if (!w) return false;
  if (!libre()) {
    if (!SW.avisado) {
      SW.avisado = true;
      toast('Hay una versión nueva de Zelto: se instalará la próxima vez que la abras.');
    }
    clearTimeout(SW.reintento);
    SW.reintento = setTimeout(aplicarVersionSiPuede, REINTENTO);
    return false;
  }
  SW.esperando = null;
  SW.recargar = true;
  w.postMessage('activar');
  return true;
}

function hayEspera(w) {
  SW.esperando = w;
  aplicarVersionSiPuede();
}

function vigilar(reg) {
  const sw = navigator.serviceWorker;
  if (reg.waiting && sw.controller) hayEspera(reg.waiting);
  reg.addEventListener('updatefound', () => {
    const w = reg.installing;
    if (!w) return;
    w.addEventListener('statechange', () => {
      if (w.state === 'installed' && sw.controller) hayEspera(w);
    });
  });
  setInterval(() => { reg.update().catch(() => {}); }, HORA);
}

export function registrarSW() {
  if (!WEBAPP || SW.registrado || !('serviceWorker' in navigator)) return;
  SW.registrado = true;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (SW.recargar) location.reload();
  });
  navigator.serviceWorker.register('sw.js').then(vigilar, (e) => console.error('sw.js', e));
}

export async function pedirPersistencia() {
  try {
    const s = navigator.storage;
    if (!WEBAPP || !s || !s.persist) return false;
    if (await s.persisted()) return true;
    return await s.persist();
  } catch {
    return false;
  }
}

// The package waiting in the "Archivo listo" sheet and the delivery it settles.
let listo = null;

function soltar(resultado) {
  const p = listo;
  listo = null;
  if (p) p.resolver(resultado);
}

function ocultarProgreso() {
  const el = document.getElementById('progreso');
  if (el) el.hidden = true;
}

async function compartirPaquete(paquete) {
  UI.externoHasta = ahoraMs() + ELIGIENDO_APP;
  try {
    await navigator.share(paquete);
    return 'hecho';
  } catch (e) {
    return e && e.name === 'AbortError' ? 'cerrado' : 'fallo';
  }
}

export async function compartirWeb(nombre, mime, data, texto, titulo) {
  const tipo = mime || 'application/octet-stream';
  const archivo = new File([data], nombre, { type: tipo });
  const paquete = { files: [archivo], title: titulo || nombre };
  if (texto && !/json$/i.test(tipo)) paquete.text = texto;
  if (!navigator.canShare || !navigator.canShare({ files: [archivo] })) {
    descargarBlob(archivo, nombre);
    toast(tr('Archivo descargado: ') + nombre);
    return true;
  }
  const r = await compartirPaquete(paquete);
  if (r !== 'fallo') return r === 'hecho';
  // Safari opens the menu only right after a tap: preparing the file took too long. The sheet
  // keeps the file until the user taps once more.
  ocultarProgreso();
  soltar(false);
  return new Promise((resolver) => {
    listo = { paquete, archivo, nombre, resolver };
    abrirHoja('archivoListo', { nombre, alCerrar: () => soltar(false) });
  });
}

async function compartirListo() {
  const p = listo;
  if (!p) return;
  const r = await compartirPaquete(p.paquete);
  if (r === 'cerrado') return;
  listo = null;
  cerrarHoja();
  if (r === 'fallo') descargarBlob(p.archivo, p.nombre);
  p.resolver(true);
}

function hojaArchivoListo(o) {
  return html`${sheetHead('Archivo listo')}
<div class="hoja-cuerpo"><p class="archivo-nombre" data-notr>${o.nombre}</p>
<p>Toca Compartir para enviar o guardar el archivo.</p>
<div class="acciones"><button type="button" class="btn primary" data-act="compartir-listo">${crudo(ICON('share'))}<span>Compartir</span></button></div></div>`;
}

// Only the published web page wires the mode in; the desktop program and the phone app load this
// module and leave it untouched.
if (WEBAPP) {
  document.documentElement.classList.add('web');
  PANTALLA.instalar = () => vistaInstalar();
  HOJA.archivoListo = { dibujar: hojaArchivoListo };
  ACT['seguir-safari'] = () => {
    try { localStorage.setItem(CLAVE_SIN_INSTALAR, '1'); } catch { /* then it asks again next time */ }
    arrancar();
  };
  ACT['compartir-listo'] = () => compartirListo();
  ENTREGA_WEB.compartir = compartirWeb;
  GANCHO.web = { registrarSW, pedirPersistencia, debeInstalar, aplicarVersionSiPuede };
}
