// Pairing as the store sees it: the PC announcing itself to the host's LAN relay, a new phone pairing
// on the PC, a PC pairing on the phone, removing a pairing, renaming this device, and the two switches.
// No screen here: each operation gives a result or a message, and the sheets decide what to show.
import { META, toast, avisarCambio } from '../app/estado.js';
import { bitacora } from '../app/almacen.js';
import { CR } from '../core/cripto.js';
import { ahoraMs } from '../core/reloj.js';
import { fdate } from '../core/valores.js';
import { ESCRITORIO, SYNC_ARCHIVO, llamarPromesa } from '../core/puente.js';
import { GANCHO } from '../views/registro.js';
import { datosPar } from './canal.js';
import {
  sincro, guardarSincro, paresTel, conTelefonoNuevo, conPc, sinPar, disp, guardarDispositivo,
  nombreDispositivo, leerDireccion, codigoCompleto, prepararDispositivo,
} from './par.js';

export const MSG_DEMO = 'La sincronización no está disponible en la demostración.';
export const MSG_NO_ES_QR = 'El código no es de Zelto. Escanea el QR que muestra la PC.';

export const enDemo = () => !!(GANCHO.demo && GANCHO.demo());

// The host's last answer about serving (addresses, port, error), held for the screens; null until the
// host answered.
export const SERVIDOR = { info: null };

// Serving is on outside the demonstration unless switched off, once switched on or a phone is paired.
export const debeServir = ({ demo, servidor, telefonos }) => !demo && servidor !== false && (servidor === true || telefonos > 0);

export const sirviendo = () => debeServir({ demo: enDemo(), servidor: sincro().servidor, telefonos: paresTel().length });

// Announcements go to the host one after another, so the last state the page had is the one it keeps.
let cola = Promise.resolve();

async function anunciar() {
  const d = disp();
  const r = await llamarPromesa('servidor', sirviendo(), d.id, d.nombre, paresTel().map((p) => p.id));
  SERVIDOR.info = r.ok && r.r && typeof r.r === 'object' ? r.r : null;
  return SERVIDOR.info;
}

// Desktop only: tells the host whether to serve, this device's id and name and the phones it may let in.
export function activarServidor() {
  if (!ESCRITORIO) return Promise.resolve(null);
  cola = cola.then(anunciar, anunciar);
  return cola;
}

// PC: a new pending pairing for a phone (replacing one that never answered), serving switched on.
export async function nuevoVinculo() {
  if (enDemo()) { toast(MSG_DEMO); return null; }
  const codigo = CR.codigo();
  const { id } = await datosPar(codigo);
  const s = sincro();
  s.pares = conTelefonoNuevo(s.pares, { id, codigo }, ahoraMs());
  s.servidor = true;
  await guardarSincro();
  await activarServidor();
  return id;
}

// What the phone typed by hand, as the QR would have carried it; or the message of the first fault.
export function leerManual(direccion, codigo, { archivo = SYNC_ARCHIVO } = {}) {
  let hosts = [];
  let puerto;
  if (!archivo) {
    const d = leerDireccion(direccion);
    if (!d) return { error: 'Revisa la dirección de la PC.' };
    hosts = [d.host];
    puerto = d.puerto;
  }
  if (!codigoCompleto(codigo)) return { error: 'El código tiene 12 letras y números.' };
  return { datos: { hosts, puerto, codigo: CR.normCodigo(codigo), pcId: '', nombre: 'PC' } };
}

// Phone: adds the pairing with a PC read from its QR or typed; gives { id } or { error }.
export async function agregarPc(d, { archivo = SYNC_ARCHIVO } = {}) {
  if (enDemo()) return { error: MSG_DEMO };
  if (!d || !d.codigo || (!archivo && !(d.hosts && d.hosts.length))) return { error: MSG_NO_ES_QR };
  const { id } = await datosPar(d.codigo);
  const s = sincro();
  s.pares = conPc(s.pares, { ...d, id, archivo }, ahoraMs());
  await guardarSincro();
  if (GANCHO.syncInd) GANCHO.syncInd();
  return { id };
}

export const nombrePar = (p) => (p && p.nombre) || (p && p.rol === 'pc' ? 'PC' : 'Teléfono');

// Removes a pairing; the PC stops letting that phone in. Gives the removed pair, or null.
export async function quitarPar(id) {
  const s = sincro();
  const par = s.pares.find((p) => p.id === id);
  if (!par) return null;
  s.pares = sinPar(s.pares, id);
  await guardarSincro();
  await activarServidor();
  bitacora('sync', '', `Se quitó el vínculo con ${nombrePar(par)}`);
  return par;
}

// Gives an error message, or '' when the new name is saved and announced.
export async function renombrarEquipo(texto) {
  const nombre = nombreDispositivo(texto);
  if (!nombre) return 'Escribe un nombre.';
  if (!META.disp || !META.disp.id) await prepararDispositivo();
  META.disp = { ...META.disp, nombre };
  await guardarDispositivo();
  await activarServidor();
  return '';
}

// PC: serving switched on or off by the user.
export async function cambiarServidor(activo) {
  sincro().servidor = !!activo;
  await guardarSincro();
  return activarServidor();
}

// Phone: automatic runs on or off; turning them on counts as a change, which schedules a run.
export async function cambiarAuto(activo) {
  sincro().auto = !!activo;
  await guardarSincro();
  if (activo) avisarCambio();
}

const dos = (n) => String(n).padStart(2, '0');

// How long ago a moment was, for a pair row.
export function haceCuanto(t, ahora = ahoraMs()) {
  if (!t) return '—';
  const dif = ahora - t;
  if (dif < 60000) return 'hace un momento';
  if (dif < 3600000) return `hace ${Math.floor(dif / 60000)} min`;
  const d = new Date(t);
  return `${fdate(`${d.getFullYear()}-${dos(d.getMonth() + 1)}-${dos(d.getDate())}`)} ${dos(d.getHours())}:${dos(d.getMinutes())}`;
}
