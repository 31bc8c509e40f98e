// The encrypted channel between paired devices: the key and pairing id derived from the pairing code,
// and sealed messages "marker.iv.ciphertext" (marker "j" = UTF-8 JSON, "z" = that JSON gzipped),
// AES-GCM with a fresh IV each time. The code and the key never travel; the pairing id only picks the key.
import { CR } from '../core/cripto.js';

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

// The bytes are written straight into the stream: a Blob around them would carry the whole state
// to the browser's process and back before compressing, which took longer than the gzip itself.
// A failure (bad gzip) rejects the read.
async function pasar(bytes, transformacion) {
  const escritor = transformacion.writable.getWriter();
  escritor.write(bytes).catch(() => {});
  escritor.close().catch(() => {});
  return new Uint8Array(await new Response(transformacion.readable).arrayBuffer());
}

export async function sellarSobre(clave, obj) {
  const claro = UTF8.encode(JSON.stringify(obj));
  let marca = 'j';
  let datos = claro;
  if (claro.length > UMBRAL_GZIP && typeof CompressionStream === 'function') {
    try {
      datos = await pasar(claro, new CompressionStream('gzip'));
      marca = 'z';
    } catch {
      datos = claro;
    }
  }
  const { iv, ct } = await CR.cifrar(clave, datos);
  return marca + '.' + iv + '.' + ct;
}

export async function abrirSobre(clave, texto) {
  const partes = String(texto ?? '').trim().split('.');
  if (partes.length !== 3 || (partes[0] !== 'j' && partes[0] !== 'z')) throw new ErrorClave();
  try {
    let datos = await CR.descifrar(clave, { iv: partes[1], ct: partes[2] });
    if (partes[0] === 'z') datos = await pasar(datos, new DecompressionStream('gzip'));
    return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(datos));
  } catch {
    throw new ErrorClave();
  }
}
