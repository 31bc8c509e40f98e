// The PC's answers to a paired phone, relayed by the host: the full-state exchange ("sync") and the
// photo batches ("fotos-subir", "fotos-bajar"). Every request is the pairing id, ".", and a message
// sealed with that pair's key; the answer is sealed the same way, or a status with one word.
import { META } from '../app/estado.js';
import { bitacora } from '../app/almacen.js';
import { ahoraMs } from '../core/reloj.js';
import { GANCHO } from '../views/registro.js';
import { datosPar, sellarSobre, abrirSobre } from './canal.js';
import { estadoLocal, cambiaAqui, fusionar, fotosPara, guardarFotosRemotas } from './aplicar.js';
import { fotosPendientes, refsFotosBorradas } from './fusion.js';
import { sincro, guardarSincro, paresTel } from './par.js';
import { SYNC } from './estado.js';
import { trasSync } from './tras.js';

// The PC hands out at most this many photos per request, whatever the phone asks for.
export const MAX_BAJAR = 12;

export const enDemo = () => !!(GANCHO.demo ? GANCHO.demo() : META.cuenta && META.cuenta.demo);
const no = (estado, cuerpo) => ({ estado, cuerpo });
const lista = (x) => (Array.isArray(x) ? x : []);

// route ("sync", "fotos-subir", "fotos-bajar"), the phone's raw body → { estado, cuerpo }.
export async function atenderSync(ruta, cuerpo) {
  // The demonstration runs on its own database, where no pairing exists: asked first, the phone
  // hears that the PC is in the demonstration rather than that it no longer knows the phone.
  if (enDemo()) return no(503, 'demo');
  const texto = String(cuerpo ?? '');
  const punto = texto.indexOf('.');
  const idPar = punto < 0 ? texto : texto.slice(0, punto);
  const par = paresTel().find((p) => p.id === idPar);
  if (!par) return no(403, 'par');
  const { clave } = await datosPar(par.codigo);
  let msg;
  try {
    // the full state's records that hold nothing new are dropped as they are read
    msg = await abrirSobre(clave, texto.slice(punto + 1), ruta === 'sync' ? cambiaAqui : null);
  } catch {
    return no(403, 'clave');
  }
  if (!msg || typeof msg !== 'object') return no(403, 'clave');
  const sellar = async (o) => no(200, await sellarSobre(clave, o));

  if (ruta === 'sync') {
    if (otraCuenta(msg)) return no(409, 'cuenta');
    return sellar(await intercambiar(par, msg));
  }
  if (ruta === 'fotos-subir') return sellar({ ok: await guardarFotosRemotas(lista(msg.fotos)) });
  if (ruta === 'fotos-bajar') {
    const ids = lista(msg.ids).filter((x) => typeof x === 'string').slice(0, MAX_BAJAR);
    return sellar({ fotos: await fotosPara(ids) });
  }
  return no(404, '');
}

// Two different accounts never mix: nothing is merged on either side.
export function otraCuenta(remoto) {
  const suya = remoto && remoto.cuenta && typeof remoto.cuenta === 'object' ? remoto.cuenta.uid : '';
  const mia = META.cuenta && !META.cuenta.demo ? META.cuenta.uid : '';
  return !!(suya && mia && suya !== mia);
}

// After a merge with the other side of a pair: the pair turns active and takes the other's name and
// identity (a phone's device id and platform on the PC, the PC's id on the phone). `extra` adds
// fields of the way the state came.
export async function activarPar(par, remoto, n, extra = {}) {
  const nombre = typeof remoto.nombre === 'string' && remoto.nombre ? remoto.nombre : par.nombre;
  if (par.estado !== 'activo') bitacora('sync', '', `Vinculado con ${nombre || (par.rol === 'pc' ? 'PC' : 'Teléfono')}`);
  // The pair may have been replaced while the merge waited on storage: update the stored one.
  const p = sincro().pares.find((x) => x.id === par.id && x.rol === par.rol) || par;
  const de = typeof remoto.de === 'string' && remoto.de ? remoto.de : '';
  const identidad = par.rol === 'pc'
    ? (de ? { pcId: de } : {})
    : {
      ...(de ? { dispositivo: de } : {}),
      ...(typeof remoto.plataforma === 'string' ? { plataforma: remoto.plataforma } : {}),
    };
  Object.assign(p, { estado: 'activo', nombre: nombre || p.nombre, ultima: ahoraMs(), cambios: n, ...extra, ...identidad });
  await guardarSincro();
  return p;
}

async function intercambiar(par, remoto) {
  // Only a PC answers: it copies the phone's account identity, never makes one of its own.
  const f = await fusionar(remoto, { escritorio: true });
  // The pairing is stored while the state is read, since the phone is waiting; the log line of a first
  // exchange is in memory before the read begins. The state's tombstones already say which photos
  // were deleted.
  const [p, mio] = await Promise.all([activarPar(par, remoto, f.n), estadoLocal()]);
  const nombre = p.nombre;
  mio.faltan = fotosPendientes(mio.fotos, lista(remoto.fotos).filter((x) => typeof x === 'string'), refsFotosBorradas(mio.borrados)).traer;
  Object.assign(SYNC, { ultima: ahoraMs(), estado: 'ok', cambios: f.n });
  trasSync(f.adoptada, nombre || 'Teléfono');
  return mio;
}
