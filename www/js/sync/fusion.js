// How two devices' copies of the portfolio become one: the winning version of a record, the
// field-by-field merge over per-field stamps, tombstones, settings, the public account, duplicate codes
// and the photo lists. Pure functions over plain records, so both devices compute the same result.
import { canon } from '../core/canon.js';
import { COLS } from '../core/idb.js';

// Settings that belong to this device and never come from another one.
export const AJ_LOCALES = ['bloqueo', 'avisos', 'avisoHora', 'avisoMin', 'idioma', 'terminos'];

// (collection, field) pairs whose codes must be unique across devices.
export const CODIGOS = [['clientes', 'codigo'], ['rorizedod', 'codigo'], ['pagos', 'recibo']];

export const modDe = (r) => (r && typeof r.mod === 'number' && Number.isFinite(r.mod) ? r.mod : 0);

// Plain code-unit order: never a locale comparison, so devices in different languages agree.
export const orden = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

export function sinPrivados(r) {
  const o = {};
  for (const k of Object.keys(r)) if (!k.startsWith('_')) o[k] = r[k];
  return o;
}

function ganaTexto(a, ca, b, cb) {
  const ma = modDe(a);
  const mb = modDe(b);
  if (ma !== mb) return ma > mb ? a : b;
  return ca >= cb ? a : b;
}

export function gana(a, b) {
  return ganaTexto(a, canon(a), b, canon(b));
}

// `muerte` is the time of the record's tombstone, if any: a stamp not newer than the deletion
// belongs to the deleted life of the record and counts as no stamp, so what was written after the
// deletion (a later edit, or the record saved anew) is what survives.
function mezclar(l, cl, r, cr, muerte) {
  const base = ganaTexto(l, cl, r, cr);
  const ml = l.modc || {};
  const mr = r.modc || {};
  const sello = (m, k) => {
    const v = m[k];
    return typeof v === 'number' && Number.isFinite(v) && v > muerte ? v : 0;
  };
  // Stamped keys count even when neither version holds the field: that stamp is what keeps a
  // cleared field cleared when a third, older copy still has it.
  const claves = new Set([...Object.keys(l), ...Object.keys(r), ...Object.keys(ml), ...Object.keys(mr)]);
  const out = {};
  const modc = {};
  let sellos = false;
  for (const k of claves) {
    if (k === 'mod' || k === 'modc' || k.startsWith('_')) continue;
    const tl = sello(ml, k);
    const tr = sello(mr, k);
    const fuente = tl > tr ? l : tr > tl ? r : base;
    if (Object.hasOwn(fuente, k)) out[k] = fuente[k];
    if (tl || tr) {
      modc[k] = Math.max(tl, tr);
      sellos = true;
    }
  }
  out.mod = Math.max(modDe(l), modDe(r));
  if (sellos) out.modc = modc;
  return out;
}

export function fusionarRegistro(l, r, muerte = 0) {
  const cl = canon(l);
  const cr = canon(r);
  return cl === cr ? l : mezclar(l, cl, r, cr, muerte);
}

// The tombstones that enter a table of local ones: new ids, or a later deletion of the same id.
export function lapidasNuevas(tabla, entrantes) {
  const entran = [];
  for (const t of entrantes || []) {
    if (!t || !t.id) continue;
    const previa = tabla.get(t.id);
    if (!previa || modDe(t) > modDe(previa)) {
      tabla.set(t.id, t);
      entran.push(t);
    }
  }
  return entran;
}

// One collection: which incoming versions to store and which local records to remove.
// `locales` maps id → record; `tabla` maps tombstone id → tombstone (already holding the incoming ones).
export function planColeccion(col, locales, entrantes, tabla, { legado = false } = {}) {
  const guardar = new Map();
  for (const e of entrantes || []) {
    if (!e || !e.id) continue;
    const r = legado && !('mod' in e) ? { ...sinPrivados(e), mod: 1 } : sinPrivados(e);
    const t = tabla.get(col + ':' + r.id);
    const muerte = t ? modDe(t) : 0;
    if (t && muerte >= modDe(r)) continue;
    const l = Object.hasOwn(locales, r.id) ? locales[r.id] : null;
    // A local copy older than the deletion is already gone: what arrives is a new record.
    if (!l || (t && modDe(l) <= muerte)) {
      guardar.set(r.id, r);
      continue;
    }
    const lp = sinPrivados(l);
    const cl = canon(lp);
    const cr = canon(r);
    if (cl === cr) continue;
    const m = mezclar(lp, cl, r, cr, muerte);
    if (canon(m) !== cl) guardar.set(r.id, m);
  }
  // Removal is judged on the record as it stands after the merge: an edit newer than the
  // deletion keeps the record on every device, whichever copy each one held before.
  const quitar = [];
  for (const t of tabla.values()) {
    if (t.col !== col || !Object.hasOwn(locales, t.ref)) continue;
    const fusionado = guardar.get(t.ref) || locales[t.ref];
    if (modDe(fusionado) <= modDe(t)) {
      quitar.push(t.ref);
      guardar.delete(t.ref);
    }
  }
  return { guardar: [...guardar.values()], quitar };
}

// The whole remote state against the local collections and tombstones, without touching storage.
export function planFusion(registros, lapidas, remoto, opciones = {}) {
  const tabla = new Map();
  for (const t of lapidas || []) if (t && t.id) tabla.set(t.id, t);
  const entran = lapidasNuevas(tabla, remoto && remoto.borrados);
  const cols = {};
  const reg = (remoto && remoto.registros) || {};
  for (const col of COLS) cols[col] = planColeccion(col, registros[col] || {}, reg[col], tabla, opciones);
  const fotos = [];
  for (const t of tabla.values()) if (t.col === 'fotos') fotos.push(t.ref);
  return { lapidas: entran, cols, fotos };
}

// The settings after receiving another device's, or null when the local ones stay.
export function ajustesFusionados(locales, entrantes, defecto, idioma) {
  if (!entrantes || typeof entrantes !== 'object') return null;
  const loc = locales || {};
  if (!(modDe(entrantes) > modDe(loc))) return null;
  const r = { ...structuredClone(defecto), ...entrantes };
  for (const k of AJ_LOCALES) if (Object.hasOwn(loc, k)) r[k] = loc[k];
  r.idioma = idioma;
  delete r.id;
  r.mod = entrantes.mod;
  return r;
}

// The account as it travels: the stored master key, the fingerprint flag and the store key stay home.
export function cuentaPublica(cuenta) {
  if (!cuenta || cuenta.demo) return null;
  const c = { ...cuenta };
  delete c.k;
  delete c.huella;
  delete c.id;
  return c;
}

// New versions for records that share a code with an older record (by id): "PR-0009" stays with the
// smallest id, the next gets "PR-0009B", then "C"… Stamps come from the record, not the clock, so
// every device that holds the same records computes the same renames.
export function renumerar(registros) {
  const cambios = [];
  for (const [col, campo] of CODIGOS) {
    const mapa = registros[col] || {};
    const usados = new Set();
    const grupos = new Map();
    for (const r of Object.values(mapa)) {
      const v = r[campo];
      if (v === undefined || v === null || v === '') continue;
      const k = String(v);
      usados.add(k);
      if (!grupos.has(k)) grupos.set(k, []);
      grupos.get(k).push(r);
    }
    for (const [codigo, grupo] of grupos) {
      if (grupo.length < 2) continue;
      grupo.sort((a, b) => orden(a.id, b.id));
      for (let i = 1; i < grupo.length; i++) {
        let letra = 65 + i;
        while (usados.has(codigo + String.fromCharCode(letra))) letra++;
        const nuevo = codigo + String.fromCharCode(letra);
        usados.add(nuevo);
        const r = grupo[i];
        const mod = modDe(r) + 1;
        cambios.push({ col, registro: { ...r, [campo]: nuevo, mod, modc: { ...(r.modc || {}), [campo]: mod } } });
      }
    }
  }
  return cambios;
}

// The ids of deleted photos, from the tombstones.
export function refsFotosBorradas(lapidas) {
  const s = new Set();
  for (const t of lapidas || []) if (t && typeof t.id === 'string' && t.id.startsWith('fotos:')) s.add(t.ref);
  return s;
}

// Which photos to send to the other device and which to fetch from it; deleted ones neither way.
export function fotosPendientes(aqui, alla, borradas) {
  const tengo = new Set(aqui);
  const tiene = new Set(alla);
  return {
    enviar: [...tengo].filter((id) => !tiene.has(id) && !borradas.has(id)),
    traer: [...tiene].filter((id) => !tengo.has(id) && !borradas.has(id)),
  };
}
