// AES-256-GCM a slice at a time, giving exactly what Web Crypto's one-shot AES-GCM gives (12-byte IV, no
// additional data, 16-byte tag after the ciphertext): the keystream comes from the engine's AES-CTR and
// the authentication (GHASH) is computed here. The one-shot call needs the whole plaintext at once and
// copies it, and its result, inside the engine: a large backup would be held four times over.

// Multiplying by x in GCM's bit order: a right shift of the 128-bit value (four 32-bit words, first
// byte highest), reduced by the field polynomial when a bit falls off.
function porX(v) {
  const bajo = v[3] & 1;
  v[3] = (v[3] >>> 1) | (v[2] << 31);
  v[2] = (v[2] >>> 1) | (v[1] << 31);
  v[1] = (v[1] >>> 1) | (v[0] << 31);
  v[0] = (v[0] >>> 1) ^ (bajo ? 0xe1000000 : 0);
}

// The running GHASH under the hash key `h` (16 bytes), a byte of the input at a time through two
// 256-entry tables: every multiple of h by a byte, and what shifting a byte out of the low end adds.
class Ghash {
  constructor(h) {
    const v = new Uint32Array(4);
    const dv = new DataView(h.buffer, h.byteOffset, 16);
    for (let i = 0; i < 4; i++) v[i] = dv.getUint32(i * 4);
    const bit = new Uint32Array(8 * 4);
    for (let b = 0; b < 8; b++) {
      bit.set(v, b * 4);
      porX(v);
    }
    this.m = new Uint32Array(256 * 4);
    for (let i = 1; i < 256; i++) {
      for (let b = 0; b < 8; b++) {
        if (!(i & (0x80 >> b))) continue;
        for (let w = 0; w < 4; w++) this.m[i * 4 + w] ^= bit[b * 4 + w];
      }
    }
    this.r = new Uint32Array(256);
    for (let k = 0; k < 256; k++) {
      const t = new Uint32Array([0, 0, 0, k]);
      for (let b = 0; b < 8; b++) porX(t);
      this.r[k] = t[0];
    }
    this.y = new Uint32Array(4);
  }

  // `datos`: whole 16-byte blocks, except in the last call, whose tail is padded with zeros.
  actualizar(datos) {
    const { m, r, y } = this;
    const xs = new Int32Array(4);
    let y0 = y[0], y1 = y[1], y2 = y[2], y3 = y[3];
    const n = datos.length;
    for (let p = 0; p < n; p += 16) {
      let x0, x1, x2, x3;
      if (p + 16 <= n) {
        x0 = y0 ^ ((datos[p] << 24) | (datos[p + 1] << 16) | (datos[p + 2] << 8) | datos[p + 3]);
        x1 = y1 ^ ((datos[p + 4] << 24) | (datos[p + 5] << 16) | (datos[p + 6] << 8) | datos[p + 7]);
        x2 = y2 ^ ((datos[p + 8] << 24) | (datos[p + 9] << 16) | (datos[p + 10] << 8) | datos[p + 11]);
        x3 = y3 ^ ((datos[p + 12] << 24) | (datos[p + 13] << 16) | (datos[p + 14] << 8) | datos[p + 15]);
      } else {
        const b = new Uint8Array(16);
        b.set(datos.subarray(p));
        x0 = y0 ^ ((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
        x1 = y1 ^ ((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]);
        x2 = y2 ^ ((b[8] << 24) | (b[9] << 16) | (b[10] << 8) | b[11]);
        x3 = y3 ^ ((b[12] << 24) | (b[13] << 16) | (b[14] << 8) | b[15]);
      }
      // y = x·h, from the last byte (highest powers) to the first, Horner's way
      xs[0] = x0;
      xs[1] = x1;
      xs[2] = x2;
      xs[3] = x3;
      let i = (x3 & 0xff) * 4;
      let z0 = m[i], z1 = m[i + 1], z2 = m[i + 2], z3 = m[i + 3];
      for (let w = 3; w >= 0; w--) {
        let x = w === 3 ? x3 >>> 8 : xs[w];
        for (let q = w === 3 ? 3 : 4; q > 0; q--) {
          const resto = z3 & 0xff;
          z3 = (z3 >>> 8) | (z2 << 24);
          z2 = (z2 >>> 8) | (z1 << 24);
          z1 = (z1 >>> 8) | (z0 << 24);
          z0 = (z0 >>> 8) ^ r[resto];
          i = (x & 0xff) * 4;
          x >>>= 8;
          z0 ^= m[i];
          z1 ^= m[i + 1];
          z2 ^= m[i + 2];
          z3 ^= m[i + 3];
        }
      }
      y0 = z0;
      y1 = z1;
      y2 = z2;
      y3 = z3;
    }
    y[0] = y0;
    y[1] = y1;
    y[2] = y2;
    y[3] = y3;
  }

  // The final value after the lengths block (no additional data; `bytes` of ciphertext).
  cerrar(bytes) {
    const largo = new Uint8Array(16);
    const dv = new DataView(largo.buffer);
    dv.setUint32(8, Math.floor(bytes / 0x20000000));
    dv.setUint32(12, (bytes * 8) >>> 0);
    this.actualizar(largo);
    const out = new Uint8Array(16);
    const o = new DataView(out.buffer);
    for (let i = 0; i < 4; i++) o.setUint32(i * 4, this.y[i]);
    return out;
  }
}

// Slices passed to `cifrar`/`descifrar` must be whole 16-byte blocks, except the last one.
export async function gcmEnTrozos(raw, iv) {
  if (iv.length !== 12) throw new Error('iv');
  const sutil = globalThis.crypto.subtle;
  const k = await sutil.importKey('raw', raw, 'AES-CTR', false, ['encrypt']);
  const contador = (n) => {
    const c = new Uint8Array(16);
    c.set(iv);
    new DataView(c.buffer).setUint32(12, n >>> 0);
    return c;
  };
  const ctr = async (n, datos) => new Uint8Array(await sutil.encrypt({ name: 'AES-CTR', counter: contador(n), length: 32 }, k, datos));
  const h = await sutil.encrypt({ name: 'AES-CTR', counter: new Uint8Array(16), length: 32 }, k, new Uint8Array(16));
  const ghash = new Ghash(new Uint8Array(h));
  const mascara = await ctr(1, new Uint8Array(16));
  let hechos = 0;
  let cerrado = false;
  const paso = async (entrada, cifrando) => {
    if (cerrado || hechos % 16) throw new Error('trozo');
    if (!cifrando) ghash.actualizar(entrada);
    // the first block of data is counter 2: counter 1 masks the tag
    const salida = await ctr(2 + hechos / 16, entrada);
    if (cifrando) ghash.actualizar(salida);
    hechos += entrada.length;
    return salida;
  };
  const etiqueta = () => {
    cerrado = true;
    const t = ghash.cerrar(hechos);
    for (let i = 0; i < 16; i++) t[i] ^= mascara[i];
    return t;
  };
  return {
    cifrar: (claro) => paso(claro, true),
    descifrar: (ct) => paso(ct, false),
    // the tag's part of a slice of ciphertext, without decrypting it
    autenticar(ct) {
      if (cerrado || hechos % 16) throw new Error('trozo');
      ghash.actualizar(ct);
      hechos += ct.length;
    },
    // the plain text of a slice of ciphertext starting `desde` bytes in (whole blocks), tag left aside
    flujo: (desde, ct) => ctr(2 + desde / 16, ct),
    etiqueta,
    // whether `t` is the tag of everything passed so far, compared in full
    confirmar(t) {
      const e = etiqueta();
      let d = t.length ^ 16;
      for (let i = 0; i < 16; i++) d |= e[i] ^ (t[i] | 0);
      return d === 0;
    },
  };
}

// Decrypts `ct` (ciphertext, then its tag) where it lies, a slice at a time, once the tag is found
// right over all of it: a wrong key or altered data throw and leave `ct` as it was. Gives the plain
// text, a view of `ct` without the tag.
export async function descifrarEnSitio(raw, iv, ct, trozo = 48 << 10) {
  if (ct.length < 16 || trozo % 16) throw new Error('gcm');
  const n = ct.length - 16;
  const g = await gcmEnTrozos(raw, iv);
  for (let i = 0; i < n; i += trozo) g.autenticar(ct.subarray(i, Math.min(n, i + trozo)));
  if (!g.confirmar(ct.subarray(n))) throw new Error('gcm');
  for (let i = 0; i < n; i += trozo) ct.set(await g.flujo(i, ct.subarray(i, Math.min(n, i + trozo))), i);
  return ct.subarray(0, n);
}
