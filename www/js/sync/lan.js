// The phone's side of a sync over the local network: it finds the PC, sends its full state sealed with
// the pairing key, merges the PC's answer, then moves the photos each side lacks in small batches.
// Runs come after changes, every 4 minutes, on unlock and return, and on demand; one at a time.
import { UI, META } from '../app/estado.js';
import { ahoraMs } from '../core/reloj.js';
import { MOVIL, NAT, pedir as pedirPuente } from '../core/puente.js';
import { GANCHO } from '../views/registro.js';
import { datosPar, sellarSobre, abrirSobre, ErrorClave } from './canal.js';
import { estadoLocal, cambiaAqui, fusionar, fotosBorradas, fotosPara, guardarFotosRemotas } from './aplicar.js';
import { fotosPendientes } from './fusion.js';
import { sincro, guardarSincro, paresPcRed, autoSync, PUERTO_SYNC } from './par.js';
import { SYNC } from './estado.js';
import { trasSync, pintar, avisar, mostrarProgreso } from './tras.js';

export const MSG = {
  noEncontrada: 'No se encontró la PC en esta red Wi-Fi. Revisa que Zelto esté abierto en la PC y que los dos equipos estén en la misma red.',
  cuenta: 'Esa PC ya tiene otra cuenta de Zelto. Para usarla con este teléfono, borra sus datos en la PC (Ajustes → Cuenta → Borrar todos los datos) y vuelve a vincularla.',
  noReconoce: 'La PC ya no reconoce este equipo. Vuelve a vincularlos.',
  ventana: 'Zelto está instalado en la PC, pero su ventana está cerrada. Ábrelo en la PC e inténtalo de nuevo.',
  ocupada: 'La PC está atendiendo otra sincronización. Inténtalo de nuevo en un momento.',
  apagada: 'Zelto está abierto en la PC, pero en modo demostración o con la sincronización apagada.',
  noRespondio: 'La PC no respondió. Inténtalo de nuevo.',
};

export const LIMITE = { hola: 2500, sync: 120000, fotos: 180000, buscar: 30000, puente: 8000, pedir: 20000 };
export const LOTE_SUBIR = 4;
export const LOTE_BAJAR = 6;
const CAMBIO_MS = 20000;
const PERIODO_MS = 4 * 60000;

// A failure the user is told about as it is.
export class ErrorSync extends Error {
  constructor(msg) { super(msg); this.name = 'ErrorSync'; }
}

// The user's message for an answer of the "sync" route, or null when it succeeded. The host refuses
// with one word: "ventana" (window closed), "ocupado" (four phones already in progress), "apagada"
// (serving off) or the page's own "demo"; only the first two are told apart from the rest.
export function mensajeRespuesta(status, cuerpo) {
  if (status === 200) return null;
  if (status === 409) return MSG.cuenta;
  if (status === 403) return MSG.noReconoce;
  if (status === 503) {
    const c = String(cuerpo || '');
    if (c.includes('ventana')) return MSG.ventana;
    if (c.includes('ocupado')) return MSG.ocupada;
    return MSG.apagada;
  }
  return MSG.noRespondio;
}

// [first position, ids] for each batch of at most n, in order.
export function lotes(ids, n) {
  const r = [];
  for (let i = 0; i < ids.length; i += n) r.push([i, ids.slice(i, i + n)]);
  return r;
}

const conNumero = (n, uno, varios) => `${n} ${n === 1 ? uno : varios}`;

// The notice after a run that reached a PC.
export function textoResultado({ nombre, cambios, subidas, bajadas }) {
  const fotos = (subidas || 0) + (bajadas || 0);
  if (!cambios && !fotos) return `Al día con ${nombre}: no había cambios.`;
  const partes = [conNumero(cambios || 0, 'cambio', 'cambios')];
  if (fotos) partes.push(conNumero(fotos, 'foto', 'fotos'));
  return `Sincronizado con ${nombre}: ${partes.join(', ')}.`;
}

const idPedido = () => Math.random().toString(36).slice(2, 10) + ahoraMs().toString(36);

// One HTTP request to the PC; never fails: any failure is status 0 with an empty body. In the phone
// app the native side makes it, since the app's secure page may not call plain HTTP itself.
export async function pedir(metodo, url, cuerpo = '', ms = LIMITE.pedir) {
  if (MOVIL && NAT && typeof NAT.red === 'function') {
    const id = idPedido();
    const r = await pedirPuente('red_' + id, ms + LIMITE.puente, 'red', id, metodo, url, cuerpo || '', ms);
    if (!r || r.error || typeof r.status !== 'number') return { status: 0, cuerpo: '' };
    return { status: r.status, cuerpo: typeof r.cuerpo === 'string' ? r.cuerpo : '' };
  }
  const corte = new AbortController();
  const reloj = setTimeout(() => corte.abort(), ms);
  try {
    const r = await fetch(url, {
      method: metodo, body: metodo === 'POST' ? cuerpo : undefined, signal: corte.signal, cache: 'no-store',
    });
    return { status: r.status, cuerpo: await r.text() };
  } catch {
    return { status: 0, cuerpo: '' };
  } finally {
    clearTimeout(reloj);
  }
}

const base = (host, puerto) => `http://${host}:${puerto || PUERTO_SYNC}/zelto/`;

export async function hola(host, puerto) {
  const r = await pedir('GET', base(host, puerto) + 'hola', '', LIMITE.hola);
  if (r.status !== 200) return null;
  try {
    const o = JSON.parse(r.cuerpo);
    return o && typeof o === 'object' ? o : null;
  } catch { return null; }
}

// Another program on that address, or another PC, does not serve this pair.
export const sirve = (h, par) => !!h && h.app === 'Zelto' && (!par.pcId || !h.id || h.id === par.pcId);

export function candidatos(par) {
  return [...new Set([par.host, ...(par.hosts || [])].filter((h) => typeof h === 'string' && h))];
}

export function prefijos(hosts) {
  const r = new Set();
  for (const h of hosts) {
    const m = /^(\d{1,3}\.\d{1,3}\.\d{1,3})\.\d{1,3}$/.exec(h);
    if (m) r.add(m[1]);
  }
  return [...r];
}

// The address found by a network search goes first; six at most are kept.
export const conHostPrimero = (hosts, ip) => [ip, ...(hosts || []).filter((h) => h !== ip)].slice(0, 6);

// The address of the PC that answers for this pair, or null.
export async function encontrarPc(par) {
  const lista = candidatos(par);
  for (const h of lista) {
    mostrarProgreso(`Buscando la PC en ${h}…`);
    if (sirve(await hola(h, par.puerto), par)) return h;
  }
  if (!MOVIL || !NAT || typeof NAT.buscarPc !== 'function') return null;
  mostrarProgreso('Buscando la PC en la red Wi-Fi…');
  const id = idPedido();
  const r = await pedirPuente('buscar_' + id, LIMITE.buscar, 'buscarPc', id, par.puerto || PUERTO_SYNC, prefijos(lista).join(','));
  for (const ip of (r && Array.isArray(r.ips) ? r.ips : [])) {
    if (typeof ip !== 'string' || !ip) continue;
    if (!sirve(await hola(ip, par.puerto), par)) continue;
    par.hosts = conHostPrimero(par.hosts, ip);
    return ip;
  }
  return null;
}

async function abrirRespuesta(clave, cuerpo) {
  try {
    return await abrirSobre(clave, cuerpo, cambiaAqui);
  } catch (e) {
    // The PC answered with another key: for this phone the pairing no longer holds.
    if (e instanceof ErrorClave) throw new ErrorSync(MSG.noReconoce);
    throw e;
  }
}

// One exchange with one PC; fails with an ErrorSync carrying the user's message.
export async function sincronizarCon(par) {
  const { id, clave } = await datosPar(par.codigo);
  const host = await encontrarPc(par);
  if (!host) throw new ErrorSync(MSG.noEncontrada);
  const url = base(host, par.puerto);
  const sellado = async (o) => id + '.' + await sellarSobre(clave, o);

  mostrarProgreso('Intercambiando datos…');
  const mio = await estadoLocal();
  const r = await pedir('POST', url + 'sync', await sellado(mio), LIMITE.sync);
  const msg = mensajeRespuesta(r.status, r.cuerpo);
  if (msg) throw new ErrorSync(msg);
  const suyo = await abrirRespuesta(clave, r.cuerpo);
  const f = await fusionar(suyo);

  // Photo batches: a failed one ends that direction; what is missing is offered again next time.
  const faltan = (Array.isArray(suyo.faltan) ? suyo.faltan : []).filter((x) => typeof x === 'string');
  let subidas = 0;
  for (const [desde, ids] of lotes(faltan, LOTE_SUBIR)) {
    mostrarProgreso(`Enviando fotos ${desde + 1}–${desde + ids.length} de ${faltan.length}…`);
    const fotos = await fotosPara(ids);
    if (!fotos.length) continue;
    const a = await pedir('POST', url + 'fotos-subir', await sellado({ fotos }), LIMITE.fotos);
    if (a.status !== 200) break;
    const o = await abrirSobre(clave, a.cuerpo).catch(() => null);
    if (!o) break;
    // what the PC says it stored, not what was sent: a tombstoned or unwritable photo is not counted
    subidas += Number.isInteger(o.ok) && o.ok > 0 ? Math.min(o.ok, fotos.length) : 0;
  }
  const traer = fotosPendientes(mio.fotos, Array.isArray(suyo.fotos) ? suyo.fotos : [], await fotosBorradas()).traer;
  let bajadas = 0;
  for (const [desde, ids] of lotes(traer, LOTE_BAJAR)) {
    mostrarProgreso(`Recibiendo fotos ${desde + 1}–${desde + ids.length} de ${traer.length}…`);
    const a = await pedir('POST', url + 'fotos-bajar', await sellado({ ids }), LIMITE.fotos);
    if (a.status !== 200) break;
    const o = await abrirSobre(clave, a.cuerpo).catch(() => null);
    if (!o) break;
    bajadas += await guardarFotosRemotas(Array.isArray(o.fotos) ? o.fotos : []);
  }

  // The pair may have been replaced meanwhile: the one in the configuration is updated.
  const p = sincro().pares.find((x) => x.id === par.id && x.rol === 'pc') || par;
  Object.assign(p, {
    host, hosts: par.hosts || p.hosts, ultima: ahoraMs(), estado: 'activo', cambios: f.n,
    nombre: (typeof suyo.nombre === 'string' && suyo.nombre) || p.nombre,
    pcId: (typeof suyo.de === 'string' && suyo.de) || p.pcId,
  });
  await guardarSincro();
  return { cambios: f.n, subidas, bajadas, adoptada: f.adoptada, nombre: p.nombre || 'PC' };
}

const enDemo = () => !!(GANCHO.demo ? GANCHO.demo() : META.cuenta && META.cuenta.demo);

// A run with every LAN PC; returns the last successful result, or null. Silent runs show nothing
// but the indicator.
export async function sincronizarTodo(silencioso = true) {
  if (enDemo() || SYNC.corriendo) return null;
  const pares = paresPcRed();
  if (!pares.length) return null;
  Object.assign(SYNC, { corriendo: true, estado: 'corriendo', progreso: '' });
  pintar();
  let exitos = 0;
  let resultado = null;
  let fallo = '';
  for (const par of pares) {
    try {
      resultado = await sincronizarCon(par);
      exitos++;
    } catch (e) {
      fallo = e instanceof ErrorSync ? e.message : 'No se pudo sincronizar: ' + String((e && e.message) || e);
    }
  }
  Object.assign(SYNC, { corriendo: false, progreso: '' });
  if (exitos) Object.assign(SYNC, { estado: 'ok', detalle: '', ultima: ahoraMs(), cambios: resultado.cambios });
  else Object.assign(SYNC, { estado: 'error', detalle: fallo });
  trasSync(resultado && resultado.adoptada, resultado ? resultado.nombre : '');
  if (!silencioso) avisar(exitos ? textoResultado(resultado) : fallo);
  return exitos ? resultado : null;
}

let relojCambio = 0;

// After every local change: one silent run 20 s after the last of a burst of changes.
export function syncCambio() {
  if (enDemo() || !paresPcRed().length || !autoSync()) return;
  clearTimeout(relojCambio);
  relojCambio = setTimeout(() => {
    // automatic sync may have been turned off, or the demo entered, during the wait
    if (UI.pantalla === 'app' && !enDemo() && autoSync()) sincronizarTodo(true);
  }, CAMBIO_MS);
}

let periodico = 0;

export function iniciarPeriodico() {
  if (periodico) return;
  periodico = setInterval(() => {
    if (enDemo() || UI.pantalla !== 'app' || !paresPcRed().length || !autoSync()) return;
    if (typeof document !== 'undefined' && document.visibilityState !== 'visible') return;
    sincronizarTodo(true);
  }, PERIODO_MS);
}
