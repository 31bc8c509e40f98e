// The start sequence: region, database, first screen; and the record of the terms acceptance.
import { UI, META, LOC, CARGA, enganchar, fijarCarga, fijarTardios } from './estado.js';
import { cargarBase, guardarMeta, bitacora, AJ } from './almacen.js';
import { aplicarRegion, regionGuardada, regionDispositivo, guardarRegion } from '../core/region.js';
import { tr } from '../core/traduccion.js';
import { ESCRITORIO, MOVIL, WEBAPP, fijarManejador } from '../core/puente.js';
import { ahoraISO, hoyStr } from '../core/valores.js';
import { GANCHO } from '../views/registro.js';
import { escucharPagina } from '../views/despacho.js';
import { render, programarRender, adelantarFiguras, prepararFiguras } from './dibujo.js';
import { toast } from './avisos.js';
import { escucharHistoria } from './hojas.js';
import { escucharCiclo, pausa, reanudar } from './ciclo.js';
import { huellaEntrar } from './cuenta.js';
import { TERMINOS_VER } from '../legal/terminos.js';

const CLAVE_TERMINOS = 'zelto.terminos';

function estadoInicial() {
  Object.assign(UI, {
    pantalla: 'cargando', tab: 'inicio', pre: 'cartera', aj: 'cuenta', mesRep: hoyStr().slice(0, 7),
    filtroP: 'todos', filtroC: 'todos', q: '', qp: '', pausaEn: 0, intentos: 0,
  });
}

export function terminosAceptados() {
  if (META.terminos) return META.terminos;
  try { return JSON.parse(localStorage.getItem(CLAVE_TERMINOS) || 'null'); } catch { return null; }
}

const conHuella = () => !!(MOVIL && META.cuenta && META.cuenta.huella);

export async function aceptarTerminos() {
  const reg = {
    id: 'terminos', version: TERMINOS_VER, fecha: ahoraISO(), idioma: LOC.lang, pais: LOC.pais,
    dispositivo: String(navigator.userAgent || '').slice(0, 160),
  };
  META.terminos = reg;
  await guardarMeta('terminos', reg);
  try { localStorage.setItem(CLAVE_TERMINOS, JSON.stringify(reg)); } catch { /* the stored record is what counts */ }
  const copia = { ...reg };
  delete copia.dispositivo;
  delete copia.id;
  META.ajustes.terminos = copia;
  if (META.cuenta) {
    await guardarMeta('ajustes', META.ajustes);
    bitacora('cuenta', '', `Términos de uso v${TERMINOS_VER} aceptados`);
  }
  UI.pantalla = UI.trasTerminos || (META.cuenta ? 'login' : 'bienvenida');
  render();
  if (UI.pantalla === 'login' && conHuella()) setTimeout(huellaEntrar, 400);
}

let relevoIniciado = false;

// `tardios` loads the modules no screen before the app needs: they wait for the records, which they would
// otherwise slow down, and the screen is drawn again once they have registered their actions.
export async function boot({ tardios = null } = {}) {
  enganchar({ toast, programarRender, coleccionLeida: adelantarFiguras });
  fijarManejador((ev) => (ev === 'pausa' ? pausa() : reanudar()));
  escucharPagina();
  escucharHistoria();
  escucharCiclo();
  const inicio = arrancar();
  if (tardios) {
    const redibujar = () => { if (UI.pantalla !== 'cargando') render(); };
    fijarTardios(CARGA.then(tardios).then(redibujar, (e) => console.error(e)));
  }
  await inicio;
}

// The start sequence proper (region, database, first screen); switching between the real and the demo
// database runs it again, from a fresh interface state. The screens before the app (lock, terms, welcome,
// region) need only the settings blocks, which are read first: they are drawn while the records are still
// arriving, and the figures are worked out ahead once they are in.
export async function arrancar() {
  estadoInicial();
  const demo = !!(GANCHO.demo && GANCHO.demo());
  const recordada = regionGuardada();
  aplicarRegion(recordada || regionDispositivo());
  const web = WEBAPP ? GANCHO.web : null;
  let region = null;
  let dibujada = false;
  const alLeerMeta = () => {
    region = regionDeAjustes(recordada);
    if (demo || (web && web.debeInstalar() && !META.cuenta)) return;
    dibujada = true;
    primeraPantalla(recordada);
  };
  const lectura = cargarBase({ demo, alLeerMeta });
  fijarCarga(lectura);
  let ok;
  try { ok = await lectura; } catch { ok = false; }
  if (ok === false) {
    document.getElementById('main').textContent = tr('No se pudo abrir el almacenamiento del teléfono.');
    return;
  }
  await region;
  if (ESCRITORIO && !relevoIniciado) {
    relevoIniciado = true;
    if (GANCHO.iniciarRelevo) GANCHO.iniciarRelevo();
    if (GANCHO.iniciarEscucha) GANCHO.iniciarEscucha();
  }
  if (web) {
    web.registrarSW();
    web.pedirPersistencia();
    if (web.debeInstalar() && !META.cuenta && !demo) {
      UI.pantalla = 'instalar';
      render();
      return;
    }
  }
  if (demo) {
    if (GANCHO.prepararDemo) await GANCHO.prepararDemo();
    UI.pantalla = 'app';
    render();
    return;
  }
  if (!dibujada) primeraPantalla(recordada);
  else if (UI.pantalla === 'login') setTimeout(() => { if (UI.pantalla === 'login') prepararFiguras(); }, 0);
}

// The region of the stored settings; an account from before regions were stored gets Bolivia's, saved.
function regionDeAjustes(recordada) {
  const A = AJ();
  if (A.pais) {
    aplicarRegion({ lang: A.idioma, pais: A.pais, moneda: A.moneda });
  } else if (META.cuenta) {
    aplicarRegion({ lang: (recordada && recordada.lang) || 'es', pais: 'BO', moneda: 'BOB' });
    return guardarRegion();
  }
  return null;
}

function primeraPantalla(recordada) {
  const t = META.terminos;
  const siguiente = META.cuenta ? 'login' : 'bienvenida';
  if (!t || t.version !== TERMINOS_VER) {
    UI.trasTerminos = siguiente;
    UI.pantalla = META.cuenta || recordada ? 'terminos' : 'region';
  } else {
    UI.pantalla = siguiente;
  }
  render();
  if (UI.pantalla === 'login' && conHuella()) setTimeout(huellaEntrar, 500);
}
