// How two devices' copies of the portfolio become one: the winning version of a record, the
// field-by-field merge over per-field stamps, tombstones, settings, the public account, duplicate codes
// and the photo lists. Pure functions over plain records, so both devices compute the same result.
import { canon, igualCanon } from '../core/canon.js';
import { COLS } from '../core/idb.js';

// Settings that belong to this device and never come from another one.
export const AJ_LOCALES = ['bloqueo', 'avisos', 'avisoHora', 'avisoMin', 'idioma', 'terminos'];

// (collection, field) pairs whose codes must be unique across devices.
export const CODIGOS = [['clientes', 'codigo'], ['rorizedod', 'codigo'], ['pagos', 'recibo']];

// Ids become keys of plain objects in memory: "__proto__" would reach the prototype instead.
const idValido = (id) => typeof id === 'string' && id !== '' && id !== '__proto__';
const lista = (x) => (Array.isArray(x) ? x : []);

export const modDe = (r) => (r && typeof r.mod === 'number' && Number.isFinite(r.mod) ? r.mod : 0);

// Plain code-unit order: never a locale comparison, so devices in different languages agree.
export const orden = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

export function sinPrivados(r) {
  for (const k in r) {
    if (!k.startsWith('_')) continue;
    const o = {};
    for (const c of Object.keys(r)) if (!c.startsWith('_')) o[c] = r[c];
    return o;
  }
  return r;
}

// The canonical texts are built only on a tie of `mod`.
export function gana(a, b) {
  const ma = modDe(a);
  const mb = modDe(b);
  if (ma !== mb) return ma > mb ? a : b;
  return canon(a) >= canon(b) ? a : b;
}

const sello = (m, k) => {
  const v = m[k];
  return typeof v === 'number' && Number.isFinite(v) ? v : 0;
};

function mezclar(l, r) {
  const base = gana(l, r);
  const ml = l.modc || {};
  const mr = r.modc || {};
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

export function fusionarRegistro(l, r) {
  return igualCanon(l, r) ? l : mezclar(l, r);
}

// The tombstones that enter a table of local ones: new ids, or a later deletion of the same id.
export function lapidasNuevas(tabla, entrantes) {
  const entran = [];
  for (const t of lista(entrantes)) {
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
  const conLapidas = tabla.size > 0;
  for (const e of lista(entrantes)) {
    if (!e || !idValido(e.id)) continue;
    const r = legado && !('mod' in e) ? { ...sinPrivados(e), mod: 1 } : e;
    const t = conLapidas ? tabla.get(col + ':' + r.id) : undefined;
    const muerte = t ? modDe(t) : 0;
    if (t && muerte >= modDe(r)) continue;
    const l = Object.hasOwn(locales, r.id) ? locales[r.id] : null;
    // A local copy not newer than the deletion is already gone: what arrives is a new record, and
    // the stamps of the deleted copy must not win fields back from it (the device that deleted
    // never had them).
    if (!l || (t && modDe(l) <= muerte)) {
      guardar.set(r.id, sinPrivados(r));
      continue;
    }
    // The common case, an unchanged record: one comparison, nothing copied.
    if (igualCanon(l, r)) continue;
    const lp = sinPrivados(l);
    const m = mezclar(lp, sinPrivados(r));
    if (!igualCanon(m, lp)) guardar.set(r.id, m);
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
  for (const t of lista(lapidas)) if (t && t.id) tabla.set(t.id, t);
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
// `cols`: only these collections (a merge passes those where it stored records, the only way a
// duplicate appears).
export function renumerar(registros, cols = null) {
  const cambios = [];
  for (const [col, campo] of CODIGOS) {
    if (cols && !cols.includes(col)) continue;
    const mapa = registros[col] || {};
    // code → its first record; a list is made only for the codes held twice, which are rare
    const usados = new Map();
    const grupos = new Map();
    for (const id in mapa) {
      const r = mapa[id];
      const v = r[campo];
      if (v === undefined || v === null || v === '') continue;
      const k = String(v);
      const primero = usados.get(k);
      if (primero === undefined) {
        usados.set(k, r);
        continue;
      }
      const g = grupos.get(k);
      if (g) g.push(r);
      else grupos.set(k, [primero, r]);
    }
    for (const [codigo, grupo] of grupos) {
      grupo.sort((a, b) => orden(a.id, b.id));
      for (let i = 1; i < grupo.length; i++) {
        let letra = 65 + i;
        while (usados.has(codigo + String.fromCharCode(letra))) letra++;
        const nuevo = codigo + String.fromCharCode(letra);
        const r = grupo[i];
        usados.set(nuevo, r);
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
