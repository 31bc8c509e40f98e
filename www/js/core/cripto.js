// Cryptographic primitives of the account and of encrypted files: Web Crypto for keys and
// AES-GCM, plus a pure SHA-256 for engines that offer no Web Crypto.

const ALFABETO = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const UTF8 = new TextEncoder();
const TROZO = 3 * 0x2000;

// Text that is not plain padded Base64 (blanks, no padding) is decoded whole, as atob accepts it.
function unb64Entero(t) {
  const bin = atob(t);
  const out = new Uint8Array(bin.length);
  for (let i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i);
  return out;
}

function sutil() {
  return globalThis.crypto && globalThis.crypto.subtle;
}

function bytesDe(x) {
  return x instanceof Uint8Array ? x : new Uint8Array(x);
}

// SHA-256 round constants: the first 32 bits of the fractional parts of the cube roots of the
// first 64 primes.
const K256 = new Uint32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
]);

const rotr = (x, n) => (x >>> n) | (x << (32 - n));

function sha256Bytes(msg) {
  const largo = msg.length;
  // Message, the 0x80 marker, zero padding, then the bit length as a 64-bit big-endian number.
  const total = Math.ceil((largo + 9) / 64) * 64;
  const buf = new Uint8Array(total);
  buf.set(msg);
  buf[largo] = 0x80;
  const dv = new DataView(buf.buffer);
  dv.setUint32(total - 8, Math.floor(largo / 0x20000000));
  dv.setUint32(total - 4, (largo * 8) >>> 0);
  const h = new Uint32Array([
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
  ]);
  const w = new Uint32Array(64);
  for (let off = 0; off < total; off += 64) {
    for (let i = 0; i < 16; i++) w[i] = dv.getUint32(off + i * 4);
    for (let i = 16; i < 64; i++) {
      const s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >>> 3);
      const s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >>> 10);
      w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
    }
    let [a, b, c, d, e, f, g, hh] = h;
    for (let i = 0; i < 64; i++) {
      const t1 = (hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K256[i] + w[i]) | 0;
      const t2 = ((rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) | 0;
      hh = g;
      g = f;
      f = e;
      e = (d + t1) | 0;
      d = c;
      c = b;
      b = a;
      a = (t1 + t2) | 0;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
  }
  let hex = '';
  for (const x of h) hex += x.toString(16).padStart(8, '0');
  return hex;
}

export const CR = {
  get ok() {
    return !!(globalThis.crypto && typeof globalThis.crypto.getRandomValues === 'function' && sutil());
  },

  rand(n) {
    return globalThis.crypto.getRandomValues(new Uint8Array(n));
  },

  // The engine's own Base64 where it has one (tens of times faster on a large file); elsewhere both ways
  // in slices a multiple of 3 bytes (4 characters) long: a large file never overflows the argument list
  // of fromCharCode, and no second copy of it is held as one binary string.
  b64(bytes) {
    const b = bytesDe(bytes);
    if (typeof b.toBase64 === 'function') return b.toBase64();
    const partes = [];
    for (let i = 0; i < b.length; i += TROZO) partes.push(btoa(String.fromCharCode.apply(null, b.subarray(i, i + TROZO))));
    return partes.join('');
  },

  // Accepts what atob accepts (blanks, missing padding) and throws on anything else, either way.
  unb64(s) {
    const t = String(s);
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(t);
    const relleno = t.endsWith('==') ? 2 : t.endsWith('=') ? 1 : 0;
    const out = new Uint8Array(Math.max(0, Math.floor(t.length / 4) * 3 - relleno));
    const paso = (TROZO / 3) * 4;
    let n = 0;
    for (let i = 0; i < t.length; i += paso) {
      const bin = atob(t.slice(i, i + paso));
      if (n + bin.length > out.length) return unb64Entero(t);
      for (let j = 0; j < bin.length; j++) out[n++] = bin.charCodeAt(j);
    }
    return n === out.length ? out : unb64Entero(t);
  },

  async kek(secreto, sal, iter) {
    const base = await sutil().importKey('raw', UTF8.encode(String(secreto)), 'PBKDF2', false, ['deriveKey']);
    return sutil().deriveKey(
      { name: 'PBKDF2', hash: 'SHA-256', salt: CR.unb64(sal), iterations: iter },
      base,
      { name: 'AES-GCM', length: 256 },
      false,
      ['encrypt', 'decrypt'],
    );
  },

  async cifrar(clave, bytes) {
    const iv = CR.rand(12);
    const ct = await sutil().encrypt({ name: 'AES-GCM', iv }, clave, bytesDe(bytes));
    return { iv: CR.b64(iv), ct: CR.b64(new Uint8Array(ct)) };
  },

  // Rejects when the key is wrong or the data were altered (the GCM tag does not match).
  async descifrar(clave, { iv, ct }) {
    const claro = await sutil().decrypt({ name: 'AES-GCM', iv: CR.unb64(iv) }, clave, CR.unb64(ct));
    return new Uint8Array(claro);
  },

  clave(raw) {
    return sutil().importKey('raw', bytesDe(raw), 'AES-GCM', false, ['encrypt', 'decrypt']);
  },

  async encJSON(raw, valor) {
    return CR.cifrar(await CR.clave(raw), UTF8.encode(JSON.stringify(valor)));
  },

  async decJSON(raw, sobre) {
    const claro = await CR.descifrar(await CR.clave(raw), sobre);
    return JSON.parse(new TextDecoder().decode(claro));
  },

  codigo() {
    return CR.normCodigo(simbolos(12));
  },

  normCodigo(s) {
    const limpio = String(s ?? '')
      .toUpperCase()
      .replace(/[^A-Z0-9]/g, '');
    return limpio.replace(/(.{4})(?=.)/g, '$1-');
  },

  sha256(texto) {
    return sha256Bytes(UTF8.encode(String(texto)));
  },

  hashLento,
};

// n symbols of the code alphabet, one per random byte taken modulo 32 (codes and account ids).
export function simbolos(n) {
  let s = '';
  for (const b of CR.rand(n)) s += ALFABETO[b % 32];
  return s;
}

// Verifier of a secret where there is no Web Crypto: 3,000 rounds so guessing stays slow.
export function hashLento(secreto, sal) {
  let v = sal + '|' + secreto;
  for (let i = 0; i < 3000; i++) v = CR.sha256(v + sal);
  return v;
}
