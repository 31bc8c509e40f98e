// The one ZIP writer (entries stored, or deflated by the platform's compression stream) and a guarded
// reader (stored and deflated entries), enough for the template's .docx and the workbook's .xlsx
// without an office library. Pure: no DOM.
import { unirBytes, comprimir } from '../core/bytes.js';

const TABLA_CRC = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

// previo: the CRC of the bytes before these, to go on through a file given in chunks
export function crc32(bytes, previo = 0) {
  let c = (previo ^ 0xffffffff) >>> 0;
  for (let i = 0; i < bytes.length; i++) c = TABLA_CRC[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const utf8 = (s) => new TextEncoder().encode(s);
const aBytes = (d) => (typeof d === 'string' ? utf8(d) : d instanceof Uint8Array ? d : new Uint8Array(d));

// Every entry's DOS time and date: 00:00 on 1 January 1980, the format's first day, so the same
// content always gives the same bytes.
const HORA_DOS = 0;
const DIA_DOS = (0 << 9) | (1 << 5) | 1; // years since 1980, month, day
// flag bit 11: names are UTF-8
const NOMBRES_UTF8 = 0x0800;
const GUARDADO = 0, DEFLATE = 8;

// The fields local and central headers share, from "version needed" to the extra field's length.
function campos(v, o, p) {
  v.setUint16(o, 20, true);
  v.setUint16(o + 2, NOMBRES_UTF8, true);
  v.setUint16(o + 4, p.metodo, true);
  v.setUint16(o + 6, HORA_DOS, true);
  v.setUint16(o + 8, DIA_DOS, true);
  v.setUint32(o + 10, p.crc, true);
  v.setUint32(o + 14, p.d.length, true);
  v.setUint32(o + 18, p.largo, true);
  v.setUint16(o + 22, p.n.length, true);
  v.setUint16(o + 24, 0, true);
}

// partes: [{ n: name's bytes, d: data as written, metodo, crc, largo: size before compression }]
// → local headers with their data, the central directory and its end record, in the order given.
function armarZip(partes) {
  const locales = partes.reduce((s, p) => s + 30 + p.n.length + p.d.length, 0);
  const central = partes.reduce((s, p) => s + 46 + p.n.length, 0);
  const out = new Uint8Array(locales + central + 22);
  const v = new DataView(out.buffer);
  const desde = [];
  let o = 0;
  for (const p of partes) {
    desde.push(o);
    v.setUint32(o, 0x04034b50, true);
    campos(v, o + 4, p);
    out.set(p.n, o + 30);
    out.set(p.d, o + 30 + p.n.length);
    o += 30 + p.n.length + p.d.length;
  }
  partes.forEach((p, i) => {
    v.setUint32(o, 0x02014b50, true);
    v.setUint16(o + 4, 20, true);
    campos(v, o + 6, p);
    // comment, disk, internal and external attributes stay 0
    v.setUint32(o + 42, desde[i], true);
    out.set(p.n, o + 46);
    o += 46 + p.n.length;
  });
  v.setUint32(o, 0x06054b50, true);
  v.setUint16(o + 8, partes.length, true);
  v.setUint16(o + 10, partes.length, true);
  v.setUint32(o + 12, central, true);
  v.setUint32(o + 16, locales, true);
  return out;
}

// entradas: [[nombre, texto o bytes]] → the ZIP bytes, entries stored, in the order given.
export function zipGuardar(entradas) {
  return armarZip(entradas.map(([nombre, datos]) => {
    const d = aBytes(datos);
    return { n: utf8(nombre), d, metodo: GUARDADO, crc: crc32(d), largo: d.length };
  }));
}

// entradas: [[nombre, byte chunks]] → the ZIP bytes, each entry deflated (stored where the platform
// has no compressor). The chunks are never joined before compression: a large sheet stays in pieces.
export async function zipDeflate(entradas) {
  const partes = [];
  for (const [nombre, trozos] of entradas) {
    let crc = 0, largo = 0;
    for (const t of trozos) { crc = crc32(t, crc); largo += t.length; }
    const comprimido = await comprimir('deflate-raw', trozos);
    partes.push({ n: utf8(nombre), d: comprimido || unirBytes(trozos), metodo: comprimido ? DEFLATE : GUARDADO, crc, largo });
  }
  return armarZip(partes);
}

// The most one entry may hold once inflated: a contract's document part is a few hundred kilobytes,
// and a small file that inflates to gigabytes would freeze the page.
export const MAX_ENTRADA = 16 * 1024 * 1024;

const falla = (codigo) => Object.assign(new Error(codigo), { codigo });

async function inflar(datos, esperado, tope) {
  if (typeof DecompressionStream !== 'function') throw falla('inflate');
  let ds;
  try { ds = new DecompressionStream('deflate-raw'); } catch { throw falla('inflate'); }
  const escritor = ds.writable.getWriter();
  // the write is not awaited: the reader below pulls the data through, and stops it when too large
  escritor.write(datos).then(() => escritor.close()).catch(() => {});
  const lector = ds.readable.getReader();
  const trozos = [];
  let total = 0;
  try {
    for (;;) {
      const { value, done } = await lector.read();
      if (done) break;
      total += value.length;
      if (total > esperado || total > tope) {
        lector.cancel().catch(() => {});
        throw falla('tamaño');
      }
      trozos.push(value);
    }
  } catch (e) {
    if (e && e.codigo) throw e;
    throw falla('zip');
  }
  return unirBytes(trozos);
}

// bytes, nombre → the entry's bytes, or null when absent. Every offset and length is checked against
// the file before it is read, the inflated size is capped and the CRC-32 verified. Fails with an Error
// whose `codigo` is "zip" (not a ZIP, broken directory or entry), "crc", "tamaño" (over the cap),
// "inflate" (no raw-deflate decompression here) or "metodo" (another compression method).
export async function zipLeer(entrada, nombre, { tope = MAX_ENTRADA } = {}) {
  const b = aBytes(entrada);
  const v = new DataView(b.buffer, b.byteOffset, b.byteLength);
  const L = b.length;
  let fin = -1;
  for (let i = L - 22; i >= Math.max(0, L - 65557); i--) {
    if (v.getUint32(i, true) === 0x06054b50) { fin = i; break; }
  }
  if (fin < 0) throw falla('zip');
  const cuantas = v.getUint16(fin + 10, true);
  let o = v.getUint32(fin + 16, true);
  if (o > fin) throw falla('zip');
  const buscado = utf8(nombre);
  // the whole directory is checked before anything is read
  let hallada = null;
  for (let e = 0; e < cuantas; e++) {
    if (o + 46 > fin || v.getUint32(o, true) !== 0x02014b50) throw falla('zip');
    const ln = v.getUint16(o + 28, true), le = v.getUint16(o + 30, true), lc = v.getUint16(o + 32, true);
    if (o + 46 + ln + le + lc > fin) throw falla('zip');
    if (!hallada && ln === buscado.length && buscado.every((c, i) => b[o + 46 + i] === c)) hallada = o;
    o += 46 + ln + le + lc;
  }
  if (hallada === null) return null;
  o = hallada;
  const metodo = v.getUint16(o + 10, true);
  const crc = v.getUint32(o + 16, true);
  const comp = v.getUint32(o + 20, true);
  const tam = v.getUint32(o + 24, true);
  const local = v.getUint32(o + 42, true);
  if (local + 30 > L || v.getUint32(local, true) !== 0x04034b50) throw falla('zip');
  const inicio = local + 30 + v.getUint16(local + 26, true) + v.getUint16(local + 28, true);
  if (inicio + comp > L) throw falla('zip');
  if (tam > tope) throw falla('tamaño');
  const datos = b.subarray(inicio, inicio + comp);
  let out;
  if (metodo === GUARDADO) {
    if (comp !== tam) throw falla('zip');
    out = datos;
  } else if (metodo === DEFLATE) {
    out = await inflar(datos, tam, tope);
    if (out.length !== tam) throw falla('zip');
  } else throw falla('metodo');
  if (crc32(out) !== crc) throw falla('crc');
  return out;
}
