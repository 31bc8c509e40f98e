// The encrypted channel between paired devices: the key and pairing id derived from the pairing code,
// and sealed messages "marker.iv.ciphertext" (marker "j" = UTF-8 JSON, "z" = that JSON gzipped),
// AES-GCM with a fresh IV each time. The code and the key never travel; the pairing id only picks the key.
import { CR } from '../core/cripto.js';
import { piezasJSON, LectorJSON } from '../core/json.js';
import { unirBytes, comprimir } from '../core/bytes.js';

export const SAL_PAR = 'malva-reto-q4';
export const ITER_PAR = 120000;
// Small messages are not worth compressing.
export const UMBRAL_GZIP = 2048;

const UTF8 = new TextEncoder();

// Any failure to open a message is one refusal: the other side answers "clave".
export class ErrorClave extends Error {
  constructor() { super('clave'); this.name = 'ErrorClave'; }
}

const hex = (b) => Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');

async function derivar(codigo) {
  const sutil = globalThis.crypto.subtle;
  const base = await sutil.importKey('raw', UTF8.encode(codigo), 'PBKDF2', false, ['deriveBits']);
  const bits = new Uint8Array(await sutil.deriveBits(
    { name: 'PBKDF2', hash: 'SHA-256', salt: UTF8.encode(SAL_PAR), iterations: ITER_PAR }, base, 512,
  ));
  return { id: hex(bits.subarray(32, 38)), clave: await CR.clave(bits.subarray(0, 32)) };
}

// Cached per normalised code for the life of the page, promise included, so that concurrent
// requests derive once. A failed derivation is not kept.
const cache = new Map();

export function datosPar(codigo) {
  const c = CR.normCodigo(codigo);
  if (!cache.has(c)) {
    const p = derivar(c);
    p.catch(() => cache.delete(c));
    cache.set(c, p);
  }
  return cache.get(c);
}

// Text is encoded and compressed about this many characters at a time (small texts die young, see
// piezasJSON).
const POR_PIEZA = 1 << 15;

// The UTF-8 bytes of JSON.stringify(obj), one piece at a time: the whole text never exists at once.
function* bytesJSON(obj) {
  let pend = '';
  for (const p of piezasJSON(obj)) {
    pend += p;
    if (pend.length >= POR_PIEZA) {
      yield UTF8.encode(pend);
      pend = '';
    }
  }
  if (pend) yield UTF8.encode(pend);
}

// The decompressed text of gzip bytes, handed over a piece at a time as it comes out.
async function gunzipTexto(bytes, poner) {
  const ds = new DecompressionStream('gzip');
  const escritor = ds.writable.getWriter();
  escritor.write(bytes).catch(() => {});
  escritor.close().catch(() => {});
  const dec = new TextDecoder('utf-8', { fatal: true });
  const lector = ds.readable.getReader();
  for (let r = await lector.read(); !r.done; r = await lector.read()) poner(dec.decode(r.value, { stream: true }));
  poner(dec.decode());
}

export async function sellarSobre(clave, obj) {
  // small messages are not compressed: the pieces up to the threshold say which one this is
  const piezas = bytesJSON(obj);
  const primeras = [];
  let largo = 0;
  while (largo <= UMBRAL_GZIP) {
    const r = piezas.next();
    if (r.done) break;
    primeras.push(r.value);
    largo += r.value.length;
  }
  let marca = 'j';
  let datos = null;
  // the pieces go into gzip as they are made: never joined, nor carried to the browser's process in a Blob
  if (largo > UMBRAL_GZIP) {
    datos = await comprimir('gzip', (function* () { yield* primeras; yield* piezas; })()).catch(() => null);
    if (datos) marca = 'z';
  }
  if (!datos) datos = largo > UMBRAL_GZIP ? unirBytes([...bytesJSON(obj)]) : unirBytes(primeras);
  const { iv, ct } = await CR.cifrar(clave, datos);
  return marca + '.' + iv + '.' + ct;
}

// `tomar(camino, elemento)`: which array elements to keep, as they are read (LectorJSON); without it,
// the message whole.
export async function abrirSobre(clave, texto, tomar = null) {
  const partes = String(texto ?? '').trim().split('.');
  if (partes.length !== 3 || (partes[0] !== 'j' && partes[0] !== 'z')) throw new ErrorClave();
  try {
    const datos = await CR.descifrar(clave, { iv: partes[1], ct: partes[2] });
    const lector = new LectorJSON(tomar);
    if (partes[0] === 'z') await gunzipTexto(datos, (t) => lector.poner(t));
    else {
      // in pieces too, as the gzip would give it: a whole text is read one element at a time
      const t = new TextDecoder('utf-8', { fatal: true }).decode(datos);
      for (let i = 0; i < t.length; i += POR_PIEZA) lector.poner(t.slice(i, i + POR_PIEZA));
    }
    return lector.fin();
  } catch {
    throw new ErrorClave();
  }
}
