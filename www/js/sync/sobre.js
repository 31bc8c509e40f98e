// Synchronisation through files, for a device that cannot reach the PC over the network: the full
// state sealed with the pairing key travels in a sync file the user carries; the PC merges it and at
// once delivers a reply file. Nothing here draws: refusals and summaries come back as text.
import { ahoraMs } from '../core/reloj.js';
import { ahoraISO, hoyStr } from '../core/valores.js';
import { ESCRITORIO } from '../core/puente.js';
import { bitacora } from '../app/almacen.js';
import { entregar } from '../app/entrega.js';
import { LT } from '../core/traduccion.js';
import { parteEquipo } from '../app/respaldo.js';
import { datosPar, sellarSobre, abrirSobre } from './canal.js';
import { estadoLocal, fusionar, fotosBorradas, fotosPara, guardarFotosRemotas, APP } from './aplicar.js';
import { sincro, guardarSincro, disp } from './par.js';
import { enDemo, otraCuenta, activarPar } from './atender.js';
import { SYNC } from './estado.js';
import { mostrarProgreso } from './tras.js';

export const MSG_SOBRE = {
  demo: 'La sincronización no está disponible en la demostración.',
  telefono: 'Este archivo es de un teléfono que no está vinculado con esta computadora. Vincúlalo primero: Ajustes → Sincronizar → «Vincular un teléfono» y escanea el código desde el teléfono.',
  pc: 'Este archivo es de una computadora que no está vinculada con este teléfono. Vincúlala primero: Ajustes → Sincronizar → «Vincular con mi PC».',
  clave: 'No se pudo abrir el archivo: el vínculo cambió. Vuelve a vincular los equipos.',
  cuenta: 'Ese teléfono tiene otra cuenta de Zelto. Para usar esta computadora con él, borra sus datos aquí (Ajustes → Respaldo → Borrar todos los datos) y vuelve a vincularlos.',
};

const lista = (x) => (Array.isArray(x) ? x : []);
const textos = (x) => lista(x).filter((v) => typeof v === 'string');
const rolDe = (escritorio) => (escritorio ? 'pc' : 'telefono');
const nombrePar = (p) => p.nombre || (p.rol === 'pc' ? 'PC' : 'Teléfono');

export const nombreSobre = (de, para, hoy = hoyStr()) => `zelto-sync-${parteEquipo(de)}-a-${parteEquipo(para)}-${hoy}.json`;

const conNumero = (n, uno, varios) => `${n} ${n === 1 ? uno : varios}`;

export function textoResumen(nombre, cambios, fotos) {
  const partes = [conNumero(cambios, 'cambio', 'cambios')];
  if (fotos) partes.push(conNumero(fotos, 'foto', 'fotos'));
  return `Datos de ${nombre} combinados: ${partes.join(', ')}.`;
}

// The pair this device holds with the other side of a file, seen from this side's role.
const parPropio = (id, escritorio) => sincro().pares.find((p) => p.id === id && p.rol === (escritorio ? 'telefono' : 'pc'));

// The sync file for a pair: this device's full state plus the photos the other side is not known to
// hold. Returns the file's object and the ids of the photos it carries.
export async function armarSobre(par, { escritorio = ESCRITORIO } = {}) {
  const { clave } = await datosPar(par.codigo);
  const estado = await estadoLocal();
  const sabidas = new Set(textos(par.fotosOtro));
  const borradas = await fotosBorradas();
  const fotosAdj = await fotosPara(estado.fotos.filter((id) => !sabidas.has(id) && !borradas.has(id)));
  const d = disp();
  // The role travels sealed too: the outer fields are not protected by the key.
  const sobre = await sellarSobre(clave, { ...estado, rol: rolDe(escritorio), fotosAdj });
  return {
    archivo: { app: APP, tipo: 'sobre', v: 1, pid: par.id, de: d.id, nombre: d.nombre, rol: rolDe(escritorio), creado: ahoraISO(), sobre },
    ids: fotosAdj.map((f) => f.id),
  };
}

// Seals the state for the pair and delivers it; true when delivered. `respuesta`: the PC's reply.
export async function enviarSobre(id, respuesta = false, { escritorio = ESCRITORIO, entrega = entregar } = {}) {
  const par = parPropio(id, escritorio);
  // the screen tells the demonstration's refusal before asking
  if (!par || enDemo()) return false;
  mostrarProgreso(respuesta ? 'Preparando la respuesta…' : 'Preparando el archivo…');
  const { archivo, ids } = await armarSobre(par, { escritorio });
  const yo = disp().nombre || (escritorio ? 'PC' : 'Teléfono');
  const suyo = nombrePar(par);
  const ok = await entrega({
    nombre: nombreSobre(yo, suyo), mime: 'application/json', data: JSON.stringify(archivo), accion: 'compartir',
    asunto: LT({ es: 'Sincronización de Zelto Préstamos', en: 'Zelto Préstamos sync', pt: 'Sincronização do Zelto Préstamos' }),
    texto: LT({
      es: `Archivo de sincronización de Zelto Préstamos (de ${yo} para ${suyo}). Ábrelo en Zelto → Ajustes → Sincronizar → «Recibir paquete» (en el iPhone, «Recibir archivo»). Está cifrado: solo lo abren tus equipos vinculados.`,
      en: `Zelto Préstamos sync file (from ${yo} to ${suyo}). Open it in Zelto → Settings → Sync → “Receive package” (on the iPhone, “Receive file”). It is encrypted: only your paired devices can open it.`,
      pt: `Arquivo de sincronização do Zelto Préstamos (de ${yo} para ${suyo}). Abra-o no Zelto → Ajustes → Sincronizar → «Receber pacote» (no iPhone, «Receber arquivo»). Está criptografado: só os seus aparelhos vinculados o abrem.`,
    }),
  });
  if (!ok) return false;
  // The pair may have been replaced while the file was sealed: update the stored one.
  const p = parPropio(id, escritorio) || par;
  p.enviado = ahoraMs();
  p.fotosOtro = [...new Set([...textos(p.fotosOtro), ...ids])];
  await guardarSincro();
  bitacora('sync', '', `Archivo de sincronización enviado a ${suyo}`);
  return true;
}

// Opens and merges a parsed sync file. → { error } with the user's message and nothing changed, or
// { par, cambios, fotos, adoptada, resumen }.
export async function combinarSobre(o, { escritorio = ESCRITORIO } = {}) {
  if (enDemo()) return { error: MSG_SOBRE.demo };
  const noVinculado = { error: escritorio ? MSG_SOBRE.telefono : MSG_SOBRE.pc };
  const par = o && typeof o.pid === 'string' ? parPropio(o.pid, escritorio) : null;
  if (!par) return noVinculado;
  const { clave } = await datosPar(par.codigo);
  let remoto;
  try {
    remoto = await abrirSobre(clave, o.sobre);
  } catch {
    return { error: MSG_SOBRE.clave };
  }
  if (!remoto || typeof remoto !== 'object') return { error: MSG_SOBRE.clave };
  // This device's own file (the pair's id is the same on both sides) is not the other side's.
  if (remoto.rol === rolDe(escritorio) || remoto.de === disp().id) return noVinculado;
  if (escritorio && otraCuenta(remoto)) return { error: MSG_SOBRE.cuenta };

  mostrarProgreso('Combinando…');
  const f = await fusionar(remoto, { escritorio });
  const fotos = await guardarFotosRemotas(lista(remoto.fotosAdj));
  const p = await activarPar(par, remoto, f.n, { via: 'archivo', fotosOtro: textos(remoto.fotos) });
  const nombre = nombrePar(p);
  bitacora('sync', '', `Archivo de sincronización recibido de ${nombre}: ${f.n} cambios`);
  Object.assign(SYNC, { ultima: ahoraMs(), estado: 'ok', detalle: '', cambios: f.n });
  return { par: p, cambios: f.n, fotos, adoptada: f.adoptada, resumen: textoResumen(nombre, f.n, fotos) };
}

// Merges a sync file and, on the PC, delivers the reply at once (a reply that fails leaves the merge
// done: a new file can be sent from the pair's row). → combinarSobre's result plus `respondido`.
export async function recibirSobre(o, opciones = {}) {
  const { escritorio = ESCRITORIO } = opciones;
  const r = await combinarSobre(o, opciones);
  if (r.error || !escritorio) return r;
  return { ...r, respondido: (await enviarSobre(r.par.id, true, opciones)) === true };
}
