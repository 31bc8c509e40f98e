// This device's identity for synchronisation and its pairings: the device id and name, the sync
// configuration with its pair records, the QR text a PC shows, and what the phone types by hand.
// The list changes are pure (pairs in, pairs out); reading and saving go through META and the meta store.
import { META, LOC } from '../app/estado.js';
import { IDB } from '../core/idb.js';
import { dispGuardable } from '../app/almacen.js';
import { CR } from '../core/cripto.js';
import { ahoraISO } from '../core/valores.js';
import { ESCRITORIO, MOVIL, MAC, WEBAPP, IOS, llamar } from '../core/puente.js';

export const PUERTO_SYNC = 47812;
export const MARCA_QR = 'ZELTO1';
const MAX_NOMBRE = 40;

export function plataforma() {
  return ESCRITORIO ? 'pc' : MOVIL ? 'android' : 'web';
}

const NOMBRES = {
  telefono: { es: 'Teléfono', en: 'Phone', pt: 'Celular' },
  navegador: { es: 'Navegador', en: 'Browser', pt: 'Navegador' },
};

// The name a new device shows to the others, from what the platform tells about itself.
export function nombreInicial({ plataforma: p, lang = 'es', mac = false, usuario = '', equipo = '', modelo = '', ios = '' }) {
  const en = (m) => m[lang] ?? m.es;
  if (p === 'pc') {
    const pc = mac ? 'Mac' : 'PC';
    const quien = String(usuario || equipo || '').trim();
    if (!quien) return pc;
    return lang === 'en' ? `${quien}'s ${pc}` : `${pc} de ${quien}`;
  }
  if (p === 'android') return String(modelo || '').trim() || en(NOMBRES.telefono);
  if (ios) return ios;
  return en(NOMBRES.navegador);
}

function hechos() {
  const h = globalThis.ZELTO_ESCRITORIO || {};
  let modelo = '';
  if (MOVIL) {
    const c = llamar('modelo');
    if (c.ok && typeof c.r === 'string') modelo = c.r;
  }
  const ua = globalThis.navigator ? String(globalThis.navigator.userAgent || '') : '';
  const ios = WEBAPP && IOS ? (/iPhone|iPod/.test(ua) ? 'iPhone' : 'iPad') : '';
  return { plataforma: plataforma(), lang: LOC.lang, mac: MAC, usuario: h.usuario, equipo: h.equipo, modelo, ios };
}

export function disp() {
  return META.disp || { id: '?', nombre: '' };
}

export function nuevoDispositivo(nombre) {
  const id = 'd' + Array.from(CR.rand(8), (b) => b.toString(16).padStart(2, '0')).join('');
  return { id, nombre, creado: ahoraISO() };
}

export async function guardarDispositivo() {
  try { await IDB.put('meta', dispGuardable(META.disp)); } catch { /* kept in memory; saved next time */ }
}

// Created once; it keeps its id for ever, only its name may change.
export async function prepararDispositivo() {
  if (META.disp && META.disp.id) return META.disp;
  META.disp = nuevoDispositivo(nombreInicial(hechos()));
  await guardarDispositivo();
  return META.disp;
}

// Blanks folded and the length cut; null when nothing is left.
export function nombreDispositivo(texto) {
  const t = String(texto ?? '').replace(/\s+/g, ' ').trim().slice(0, MAX_NOMBRE).trim();
  return t || null;
}

export function sincro() {
  if (!META.sincro || typeof META.sincro !== 'object') META.sincro = { pares: [] };
  if (!Array.isArray(META.sincro.pares)) META.sincro.pares = [];
  return META.sincro;
}

export async function guardarSincro() {
  try { await IDB.put('meta', { ...sincro(), id: 'sincro' }); } catch { /* a storage failure is not reported here */ }
}

export const autoSync = (s = sincro()) => s.auto !== false;
export const paresPc = () => sincro().pares.filter((p) => p.rol === 'pc');
export const paresTel = () => sincro().pares.filter((p) => p.rol === 'telefono');
export const paresPcRed = () => paresPc().filter((p) => p.via !== 'archivo');

// PC: a new pairing replaces any phone pairing that never answered, so an old QR opens nothing.
export function conTelefonoNuevo(pares, { id, codigo }, ahora) {
  const quedan = pares.filter((p) => !(p.rol === 'telefono' && p.estado === 'pendiente'));
  return [...quedan, { id, codigo, rol: 'telefono', estado: 'pendiente', creado: ahora, nombre: '' }];
}

// Phone: pairing again with the same PC (same pairing id, or same PC id when known) replaces the old pair.
export function conPc(pares, { id, codigo, hosts, puerto, pcId, nombre, archivo = false }, ahora) {
  const quedan = pares.filter((p) => !(p.rol === 'pc' && (p.id === id || (pcId && p.pcId === pcId))));
  const nuevo = {
    id, codigo: CR.normCodigo(codigo), rol: 'pc', estado: 'pendiente', creado: ahora, nombre: nombre || 'PC',
    via: archivo ? 'archivo' : 'red', hosts: [...(hosts || [])], puerto: puerto || PUERTO_SYNC, pcId: pcId || '',
  };
  return [...quedan, nuevo];
}

export const sinPar = (pares, id) => pares.filter((p) => p.id !== id);

export function textoQR({ ips, puerto, codigo, pcId, nombre }) {
  return [MARCA_QR, (ips || []).join(','), puerto, codigo, pcId, encodeURIComponent(nombre || 'PC')].join('|');
}

// Null for anything that is not a pairing QR of this program.
export function leerQR(texto) {
  const f = String(texto ?? '').trim().split('|');
  if (f[0] !== MARCA_QR || f.length < 5) return null;
  const puerto = Number(f[2]);
  let nombre = 'PC';
  try { nombre = f[5] ? decodeURIComponent(f[5]) : 'PC'; } catch { /* a damaged name is not worth a refusal */ }
  return {
    hosts: f[1].split(',').filter(Boolean),
    puerto: f[2] !== '' && Number.isFinite(puerto) ? puerto : PUERTO_SYNC,
    codigo: f[3],
    pcId: f[4],
    nombre: nombre || 'PC',
  };
}

// The PC's address as typed: blanks, a web scheme and any path removed; null when it is not a host
// with an optional port.
export function leerDireccion(texto) {
  const t = String(texto ?? '').replace(/\s+/g, '').replace(/^https?:\/\//i, '').replace(/\/.*$/, '');
  const m = /^([A-Za-z0-9_.-]+)(?::(\d{2,5}))?$/.exec(t);
  if (!m) return null;
  return { host: m[1], puerto: m[2] ? Number(m[2]) : PUERTO_SYNC };
}

// A typed code is usable when its normal form has 12 letters and digits.
export const codigoCompleto = (texto) => CR.normCodigo(texto).replace(/-/g, '').length === 12;
