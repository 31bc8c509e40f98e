// Record store operations over the in-memory maps and IndexedDB: saves stamped field by field for
// merging, deletions with tombstones, settings blocks, the activity log, images, codes, loading and erasing.
// Memory changes first and the database second; storage failures are reported, never thrown to the caller.
import {
  S, META, LOC, fijarDirty, fijarKraw, fijarD, toast, programarRender, avisarCambio, ganchoDatos, coleccionLeida,
} from './estado.js';
import { IDB, COLS, STORES, STORES_INICIO, DB_REAL, DB_DEMO } from '../core/idb.js';
import { canon } from '../core/canon.js';
import { ahoraISO, money } from '../core/valores.js';
import { ahoraMs } from '../core/reloj.js';
import { migrarLegal } from '../leyes/topes.js';
import { urlImagen } from '../media/imagen.js';

export const MSG_GUARDAR = 'No se pudo guardar en el teléfono. Revisa el espacio disponible.';
export const MSG_CONFIG = 'No se pudo guardar la configuración.';
export const MSG_LEER = 'No se pudieron leer algunos datos.';

const LOG_MAX = 2500;
const LOG_RECORTE = 300;

export const DEF_AJUSTES = Object.freeze({
  tasaMax: 0.03, moraDef: 0.0005, baseMora: 'capital', diasGracia: 0, diasAnticipo: 1, tol: 0.5, paisWa: '591',
  avisos: true, avisoHora: 8, avisoMin: 0, bloqueo: 5, cifrar: true, moraTope: true, ciudad: 'Santa Cruz de la Sierra',
  acreedor: Object.freeze({ nombre: '', ci: '', domicilio: '', celular: '' }), cobradores: Object.freeze([]),
  capitalInicial: 0, plantilla: '', topeValor: 0.03, topeUnidad: 'mensual', topeHasta: '',
  moraRegla: Object.freeze({ tipo: 'conjunto' }), monedas: Object.freeze([]), tasas: Object.freeze({}),
  abogados: Object.freeze([]), diasLegal: 30,
});

export const ajustesPorDefecto = () => structuredClone({ ...DEF_AJUSTES });

export function AJ() {
  const a = META.ajustes || {};
  return { ...DEF_AJUSTES, ...a, acreedor: { ...DEF_AJUSTES.acreedor, ...(a.acreedor || {}) }, moneda: LOC.moneda };
}

export function newId(prefijo) {
  return prefijo + ahoraMs().toString(36) + Math.random().toString(36).slice(2, 7);
}

export function limpiar(o) {
  const r = {};
  for (const [k, v] of Object.entries(o || {})) {
    if (k.startsWith('_') || v === undefined || v === '') continue;
    if (typeof v === 'number' && !Number.isFinite(v)) continue;
    r[k] = v;
  }
  return r;
}

// The version a save stores: cleaned, `mod` now, and a stamp for every field that changed since
// `prev` (a record saved without a previous version carries no stamps).
export function nuevaVersion(prev, obj, ahora) {
  const nuevo = limpiar({ ...obj, mod: ahora });
  delete nuevo.modc;
  if (prev) {
    const modc = { ...(prev.modc || {}) };
    for (const k of new Set([...Object.keys(nuevo), ...Object.keys(prev)])) {
      if (k === 'mod' || k === 'modc' || k.startsWith('_')) continue;
      if (canon(nuevo[k]) !== canon(prev[k])) modc[k] = ahora;
    }
    if (Object.keys(modc).length) nuevo.modc = modc;
  }
  return nuevo;
}

export async function guardar(col, obj) {
  const mapa = S[col];
  const nuevo = nuevaVersion(mapa[obj.id], obj, ahoraMs());
  // always a new object, never the stored one edited: the figures keep what they worked out for each
  // record object and work again only for records that are not the same object as before
  mapa[obj.id] = nuevo;
  fijarDirty(true);
  programarRender();
  try { await IDB.put(col, nuevo); } catch { toast(MSG_GUARDAR); }
  avisarCambio();
  return nuevo;
}

export function lapida(col, ref) {
  IDB.put('borrados', { id: col + ':' + ref, col, ref, mod: ahoraMs() }).catch(() => {});
}

export async function borrar(col, id) {
  if (S[col]) delete S[col][id];
  fijarDirty(true);
  programarRender();
  lapida(col, id);
  await IDB.del(col, id).catch(() => {});
  avisarCambio();
}

export async function guardarMeta(id, data) {
  // Only the settings travel to other devices, so only they carry a change stamp.
  if (id === 'ajustes' && data === META.ajustes) {
    data.mod = ahoraMs();
    avisarCambio();
  }
  try { await IDB.put('meta', { ...data, id }); } catch { toast(MSG_CONFIG); }
}

export function bitacora(tipo, ref, texto) {
  const e = {
    id: newId('b'), fecha: ahoraISO(), tipo, ref: ref || '', texto,
    por: (META.cuenta && META.cuenta.nombre) || '', mod: ahoraMs(),
  };
  S.bitacora[e.id] = e;
  IDB.put('bitacora', e).catch(() => {});
  recortarBitacora();
}

// Past the limit, the oldest entries go, a batch at a time.
function recortarBitacora() {
  const todas = Object.values(S.bitacora);
  if (todas.length <= LOG_MAX) return;
  todas.sort((a, b) => (a.fecha < b.fecha ? -1 : a.fecha > b.fecha ? 1 : 0));
  const viejas = todas.slice(0, LOG_RECORTE).map((v) => v.id);
  for (const id of viejas) delete S.bitacora[id];
  IDB.quitarLote('bitacora', viejas).catch(() => {});
}

// Returns the new image id, or null when it could not be stored (the message is shown).
export async function guardarFoto(tipo, ref, data, mini) {
  const id = newId('f');
  try {
    await IDB.put('fotos', { id, tipo, ref, data, fecha: ahoraISO() });
    await IDB.put('minis', { id, data: mini });
  } catch {
    toast(MSG_GUARDAR);
    return null;
  }
  S.minis[id] = mini;
  return id;
}

// Only an image data URL comes back: a stored value from a file or another device that is anything else
// (markup, an address) must never reach the screen or a document.
export async function leerFoto(id) {
  if (!id) return null;
  try {
    const r = await IDB.get('fotos', id);
    return urlImagen(r && r.data);
  } catch { return null; }
}

export async function borrarFoto(id) {
  if (!id) return;
  delete S.minis[id];
  lapida('fotos', id);
  await Promise.all([IDB.del('fotos', id).catch(() => {}), IDB.del('minis', id).catch(() => {})]);
}

export function nextCode(col, field, prefix, width) {
  let max = 0;
  for (const r of Object.values(S[col] || {})) {
    const m = /(\d+)$/.exec(String(r[field] ?? ''));
    if (m) max = Math.max(max, Number(m[1]));
  }
  return prefix + String(max + 1).padStart(width, '0');
}

const sinId = (r) => { const c = { ...r }; delete c.id; return c; };

function vaciarMemoria() {
  for (const c of COLS) S[c] = {};
  S.minis = {};
  Object.assign(META, {
    cuenta: null, ajustes: ajustesPorDefecto(), respaldo: null, terminos: null, disp: null, sincro: null, avisosHash: '',
  });
  fijarKraw(null);
  fijarD(null);
  fijarDirty(true);
}

const META_EN = { cuenta: 'cuenta', respaldo: 'respaldo', terminos: 'terminos', sincro: 'sincro' };

// The device identity has an `id` of its own, which the meta store's key would overwrite:
// it is stored as `idEquipo` and given back on loading.
export const dispGuardable = (d) => ({ ...d, idEquipo: d.id, id: 'dispositivo' });
function dispLeido(r) {
  const d = sinId(r);
  if (d.idEquipo) d.id = d.idEquipo;
  delete d.idEquipo;
  return d;
}

function ponerMeta(lista) {
  let guardar = null;
  for (const r of lista) {
    if (r.id === 'ajustes') {
      const guardados = sinId(r);
      // Settings saved before the legal profiles existed are completed once and saved back;
      // a copy is saved so that this load does not count as a change to synchronise.
      const completar = migrarLegal(guardados);
      META.ajustes = { ...ajustesPorDefecto(), ...guardados };
      if (completar) guardar = guardarMeta('ajustes', { ...META.ajustes });
    } else if (r.id === 'dispositivo') {
      META.disp = dispLeido(r);
    } else if (Object.hasOwn(META_EN, r.id)) {
      META[META_EN[r.id]] = sinId(r);
    }
  }
  return guardar;
}

// Opens the real or the demo database and loads it into memory. Only a failure to open is thrown:
// the start sequence reports it. The settings blocks come first: `alLeerMeta` runs as soon as they are
// in META, while the records are still being read (the screens before the app need nothing else).
// Log entries written meanwhile are kept beside the stored ones.
export async function cargarBase({ demo = false, alLeerMeta = null } = {}) {
  vaciarMemoria();
  let metaPuesta = false;
  let guardarAjustes = null;
  const leerMeta = (lista) => {
    metaPuesta = true;
    guardarAjustes = ponerMeta(lista);
    // after the read's own event, so that a failure there is not taken for a failed read
    if (alLeerMeta) queueMicrotask(alLeerMeta);
  };
  const leido = await IDB.leerInicio(demo ? DB_DEMO : DB_REAL, STORES_INICIO, (store, lista) => {
    if (store === 'meta') leerMeta(lista);
    coleccionLeida(store, lista);
  });
  let fallo = false;
  const de = (store) => {
    if (!leido[store]) fallo = true;
    return leido[store] || [];
  };
  if (!metaPuesta) leerMeta(de('meta'));
  // entries logged while reading are newer than anything stored under their id
  const escritas = Object.values(S.bitacora);
  for (const c of COLS) for (const r of de(c)) S[c][r.id] = r;
  for (const e of escritas) S.bitacora[e.id] = e;
  if (escritas.length) recortarBitacora();
  for (const r of de('minis')) S.minis[r.id] = r.data;
  if (fallo) toast(MSG_LEER);
  if (guardarAjustes) await guardarAjustes;
  await ganchoDatos('prepararDispositivo');
}

// Erases every store but keeps the terms acceptance and this device's sync identity.
// Closing sheets and showing the welcome screen is left to the caller.
export async function borrarTodo() {
  const terminos = META.terminos;
  const disp = META.disp;
  let fallo = false;
  for (const s of STORES) await IDB.vaciar(s).catch(() => { fallo = true; });
  if (terminos) await IDB.put('meta', { ...terminos, id: 'terminos' }).catch(() => { fallo = true; });
  if (disp) await IDB.put('meta', dispGuardable(disp)).catch(() => { fallo = true; });
  vaciarMemoria();
  META.terminos = terminos;
  META.disp = disp;
  if (fallo) toast(MSG_GUARDAR);
  await ganchoDatos('reiniciarSync');
  programarRender();
}

const pagosDe = (prId) => Object.values(S.pagos).filter((p) => p.prestamoId === prId);

// Why a record may not be deleted, or null when it may.
export function motivoNoBorrar(col, id) {
  if (col === 'clientes' && Object.values(S.rorizedod).some((p) => p.clienteId === id)) {
    return 'El cliente tiene préstamos. Elimínalos primero.';
  }
  if (col === 'pagos') {
    const pg = S.pagos[id];
    if (!pg) return null;
    if (pg.tipo === 'abono') return 'Este pago está vinculado a una reestructuración: deshazla desde el préstamo.';
    const pr = S.rorizedod[pg.prestamoId];
    const enTramo = pr && (pr.reest || []).some((t) => t.pagoId === id || (t.pagoIds || []).includes(id));
    if (enTramo) return 'Este pago liquidó el préstamo: deshaz la liquidación desde el préstamo.';
  }
  return null;
}

// The confirmed delete of a client, loan, payment or any other record, with its dependents.
// Returns true when deleted; a refusal is shown and returns false.
export async function borrarConDependientes(col, id) {
  const motivo = motivoNoBorrar(col, id);
  if (motivo) { toast(motivo); return false; }
  if (col === 'pagos') {
    const pg = S.pagos[id];
    if (pg) {
      const pr = S.rorizedod[pg.prestamoId];
      bitacora('pago', pg.prestamoId || '', `Pago ${pg.recibo || ''} de ${money(pg.monto, (pr && pr.moneda) || 'BOB')} eliminado`);
    }
  } else if (col === 'rorizedod') {
    const pr = S.rorizedod[id];
    for (const pg of pagosDe(id)) await borrar('pagos', pg.id);
    for (const g of Object.values(S.gestiones).filter((x) => x.prestamoId === id)) await borrar('gestiones', g.id);
    if (pr) {
      for (const a of pr.adjuntos || []) await borrarFoto(a && a.id);
      await borrarFoto(pr.firmaContrato);
      bitacora('prestamo', id, `Préstamo ${pr.codigo || ''} eliminado`);
    }
  } else if (col === 'clientes') {
    const cl = S.clientes[id];
    for (const fid of Object.values((cl && cl.docs) || {})) await borrarFoto(fid);
  }
  await borrar(col, id);
  toast('Eliminado');
  return true;
}
