// The account's cryptography checked against Node's own crypto module: what one side wraps,
// the other unwraps, from nothing but the stored salt, iteration count, IV and ciphertext.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import nodeCrypto from 'node:crypto';
import { CR, hashLento, simbolos } from '../../www/js/core/cripto.js';
import { gcmEnTrozos, descifrarEnSitio } from '../../www/js/core/gcm.js';

const ALFABETO = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

function refSha(texto) {
  return nodeCrypto.createHash('sha256').update(texto, 'utf8').digest('hex');
}

// Node's view of one wrapping: the AES-GCM tag is the ciphertext's last 16 bytes.
function nodeAbrir(secreto, sal, iter, { iv, ct }) {
  const k = nodeCrypto.pbkdf2Sync(secreto, Buffer.from(sal, 'base64'), iter, 32, 'sha256');
  const todo = Buffer.from(ct, 'base64');
  const d = nodeCrypto.createDecipheriv('aes-256-gcm', k, Buffer.from(iv, 'base64'));
  d.setAuthTag(todo.subarray(todo.length - 16));
  return Buffer.concat([d.update(todo.subarray(0, todo.length - 16)), d.final()]);
}

function nodeCerrar(claveRaw, claro) {
  const iv = nodeCrypto.randomBytes(12);
  const c = nodeCrypto.createCipheriv('aes-256-gcm', claveRaw, iv);
  const ct = Buffer.concat([c.update(claro), c.final(), c.getAuthTag()]);
  return { iv: iv.toString('base64'), ct: ct.toString('base64') };
}

test('sha256 agrees with node:crypto across padding boundaries and UTF-8 text', () => {
  const casos = [
    '',
    'abc',
    'contraseña ñ € 日本',
    'a'.repeat(55), // the last length that fits the marker and length in one block
    'a'.repeat(56),
    'a'.repeat(63),
    'a'.repeat(64),
    'a'.repeat(65),
    'x'.repeat(1000),
  ];
  for (const t of casos) assert.equal(CR.sha256(t), refSha(t), `length ${t.length}`);
  assert.equal(CR.sha256('abc'), 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
});

test('hashLento matches a reference loop of 3,000 SHA-256 rounds', () => {
  for (const [secreto, sal] of [
    ['secreto1', 'k3j9x0p2aa'],
    ['ABCD-EFGH-JKLM', 'z'],
    ['ñandú', ''],
  ]) {
    let v = sal + '|' + secreto;
    for (let i = 0; i < 3000; i++) v = refSha(v + sal);
    assert.equal(hashLento(secreto, sal), v);
  }
  assert.notEqual(hashLento('secreto1', 'a'), hashLento('secreto1', 'b'));
});

test('a key wrapped with kek + cifrar opens in node:crypto from salt, iter, iv and ct alone', async () => {
  const dato = CR.rand(32);
  for (const iter of [1000, 150000]) {
    const sal = CR.b64(CR.rand(16));
    const env = await CR.cifrar(await CR.kek('mi clave ñ', sal, iter), dato);
    assert.equal(CR.unb64(env.iv).length, 12);
    assert.equal(CR.unb64(env.ct).length, 32 + 16);
    assert.deepEqual(new Uint8Array(nodeAbrir('mi clave ñ', sal, iter, env)), dato);
    // Another iteration count derives another key, so the stored count must be the one used.
    assert.throws(() => nodeAbrir('mi clave ñ', sal, iter + 1, env));
  }
});

test('what node:crypto wraps under a PBKDF2 key opens with kek + descifrar', async () => {
  const sal = nodeCrypto.randomBytes(16).toString('base64');
  const k = nodeCrypto.pbkdf2Sync('otra-clave', Buffer.from(sal, 'base64'), 5000, 32, 'sha256');
  const dato = nodeCrypto.randomBytes(32);
  const env = nodeCerrar(k, dato);
  assert.deepEqual(await CR.descifrar(await CR.kek('otra-clave', sal, 5000), env), new Uint8Array(dato));
});

test('descifrar refuses a wrong key, a wrong IV and altered data', async () => {
  const sal = CR.b64(CR.rand(16));
  const buena = await CR.kek('correcta', sal, 1000);
  const env = await CR.cifrar(buena, new Uint8Array([1, 2, 3, 4]));
  const ct = CR.unb64(env.ct);
  ct[0] ^= 1;
  const tag = CR.unb64(env.ct);
  tag[tag.length - 1] ^= 0x80;
  const casos = [
    ['wrong password', await CR.kek('incorrecta', sal, 1000), env],
    ['altered ciphertext', buena, { iv: env.iv, ct: CR.b64(ct) }],
    ['altered tag', buena, { iv: env.iv, ct: CR.b64(tag) }],
    ['other IV', buena, { iv: CR.b64(CR.rand(12)), ct: env.ct }],
  ];
  for (const [nombre, clave, sobre] of casos) await assert.rejects(CR.descifrar(clave, sobre), nombre);
});

test('every encryption takes a fresh IV', async () => {
  const clave = await CR.clave(CR.rand(32));
  const ivs = new Set();
  for (let i = 0; i < 20; i++) ivs.add((await CR.cifrar(clave, new Uint8Array(8))).iv);
  assert.equal(ivs.size, 20);
});

test('encJSON output opens in node:crypto with the raw data key, and node output opens with decJSON', async () => {
  const raw = CR.rand(32);
  const valor = { nombre: 'José Peña', montos: [1500.5, 0], activo: true };
  const env = await CR.encJSON(raw, valor);
  const d = nodeCrypto.createDecipheriv('aes-256-gcm', raw, Buffer.from(env.iv, 'base64'));
  const todo = Buffer.from(env.ct, 'base64');
  d.setAuthTag(todo.subarray(todo.length - 16));
  const texto = Buffer.concat([d.update(todo.subarray(0, todo.length - 16)), d.final()]).toString('utf8');
  assert.deepEqual(JSON.parse(texto), valor);
  assert.deepEqual(await CR.decJSON(raw, nodeCerrar(Buffer.from(raw), Buffer.from(JSON.stringify(valor)))), valor);
});

test('b64 and unb64 agree with Buffer, also past the slice size', () => {
  for (const n of [0, 1, 2, 3, 16, 0x8000 + 7, 200000]) {
    const b = nodeCrypto.randomBytes(n);
    const s = CR.b64(b);
    assert.equal(s, b.toString('base64'), `n=${n}`);
    assert.deepEqual(CR.unb64(s), new Uint8Array(b));
  }
});

test('normCodigo upper-cases, drops everything but letters and digits and regroups by four', () => {
  const casos = [
    ['abcd efgh jkmn', 'ABCD-EFGH-JKMN'],
    ['  abcd-efgh-jkmn  ', 'ABCD-EFGH-JKMN'],
    ['ABCD—EFGH_JKMN', 'ABCD-EFGH-JKMN'],
    ['abcdefghjkmn', 'ABCD-EFGH-JKMN'],
    ['abcd', 'ABCD'],
    ['abcde', 'ABCD-E'],
    ['ab-cd-ef-gh', 'ABCD-EFGH'],
    ['', ''],
    [null, ''],
  ];
  for (const [entrada, esperado] of casos) assert.equal(CR.normCodigo(entrada), esperado, String(entrada));
});

test('codigo gives three groups of four symbols of the code alphabet, normalised already', () => {
  const vistos = new Set();
  for (let i = 0; i < 50; i++) {
    const c = CR.codigo();
    assert.match(c, /^[A-Z2-9]{4}-[A-Z2-9]{4}-[A-Z2-9]{4}$/);
    for (const ch of c.replace(/-/g, '')) assert.ok(ALFABETO.includes(ch), ch);
    assert.equal(CR.normCodigo(c.toLowerCase().replace(/-/g, ' ')), c);
    vistos.add(c);
  }
  assert.equal(vistos.size, 50);
  assert.match(simbolos(12), /^[A-HJ-NP-Z2-9]{12}$/);
});

test('CR.ok follows the presence of Web Crypto', () => {
  assert.equal(CR.ok, true);
  const original = Object.getOwnPropertyDescriptor(globalThis, 'crypto');
  Object.defineProperty(globalThis, 'crypto', { value: undefined, configurable: true });
  try {
    assert.equal(CR.ok, false);
  } finally {
    Object.defineProperty(globalThis, 'crypto', original);
  }
});

// Checked against node:crypto's AES-256-GCM: the ciphertext and tag of the whole input in one call.
test('gcmEnTrozos gives the one-call AES-GCM ciphertext and tag, in slices of any whole-block size', async () => {
  const raw = nodeCrypto.randomBytes(32);
  const casos = [[0, 16], [1, 16], [15, 16], [16, 16], [17, 16], [1000, 48], [65536 + 5, 4096], [100000, 65536 * 2]];
  for (const [n, trozo] of casos) {
    const iv = nodeCrypto.randomBytes(12);
    const claro = nodeCrypto.randomBytes(n);
    const c = nodeCrypto.createCipheriv('aes-256-gcm', raw, iv);
    const esperado = Buffer.concat([c.update(claro), c.final(), c.getAuthTag()]);
    const g = await gcmEnTrozos(raw, iv);
    const partes = [];
    for (let i = 0; i < n; i += trozo) partes.push(await g.cifrar(claro.subarray(i, i + trozo)));
    partes.push(g.etiqueta());
    assert.ok(Buffer.concat(partes).equals(esperado), `${n} bytes in slices of ${trozo}`);

    // and back, the tag confirmed; one bit changed anywhere is not
    for (const cambio of [null, 0, n - 1, n + 5]) {
      if (cambio !== null && (cambio < 0 || cambio >= esperado.length)) continue;
      const ct = Buffer.from(esperado);
      if (cambio !== null) ct[cambio] ^= 4;
      const d = await gcmEnTrozos(raw, iv);
      const vuelta = [];
      for (let i = 0; i < n; i += trozo) vuelta.push(await d.descifrar(ct.subarray(i, Math.min(n, i + trozo))));
      assert.equal(d.confirmar(ct.subarray(n)), cambio === null, `${n} bytes, change at ${cambio}`);
      if (cambio === null) assert.ok(Buffer.concat(vuelta).equals(claro));
    }
  }
});

test('gcmEnTrozos refuses a slice that leaves a block half done, and anything after the tag', async () => {
  const g = await gcmEnTrozos(nodeCrypto.randomBytes(32), nodeCrypto.randomBytes(12));
  await g.cifrar(new Uint8Array(20));
  await assert.rejects(g.cifrar(new Uint8Array(16)), /trozo/);
  const h = await gcmEnTrozos(nodeCrypto.randomBytes(32), nodeCrypto.randomBytes(12));
  h.etiqueta();
  await assert.rejects(h.cifrar(new Uint8Array(16)), /trozo/);
});

test('descifrarEnSitio opens what node:crypto seals; a wrong key or one changed bit throws and leaves the input as it was', async () => {
  const raw = nodeCrypto.randomBytes(32);
  for (const n of [0, 15, 16, 1000, 200000 + 3]) {
    const iv = nodeCrypto.randomBytes(12);
    const claro = nodeCrypto.randomBytes(n);
    const c = nodeCrypto.createCipheriv('aes-256-gcm', raw, iv);
    const sellado = Buffer.concat([c.update(claro), c.final(), c.getAuthTag()]);
    for (const [caso, clave, cambio] of [['wrong key', nodeCrypto.randomBytes(32), null], ['first byte', raw, 0], ['tag', raw, n + 3]]) {
      const ct = new Uint8Array(sellado);
      if (cambio !== null) ct[cambio] ^= 1;
      const copia = Buffer.from(ct);
      await assert.rejects(descifrarEnSitio(clave, iv, ct, 4096), `${n} bytes, ${caso}`);
      assert.ok(copia.equals(ct), `${n} bytes, ${caso}: untouched`);
    }
    const ct = new Uint8Array(sellado);
    const abierto = await descifrarEnSitio(raw, iv, ct, 4096);
    assert.ok(Buffer.from(abierto).equals(claro), `${n} bytes`);
    assert.equal(abierto.buffer, ct.buffer);
  }
});
