// The encrypted channel checked against Node's own crypto and zlib: the pairing key and id from a code,
// sealed messages both ways with and without gzip, and every damaged or foreign message refused.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import nodeCrypto from 'node:crypto';
import zlib from 'node:zlib';
import { datosPar, sellarSobre, abrirSobre, ITER_PAR } from '../../www/js/sync/canal.js';
import { CR } from '../../www/js/core/cripto.js';

const CODIGO = 'K7QM-2XWD-9PHA';

// Node's view of a pairing: 64 bytes of PBKDF2-SHA-256 over the code with its hyphens.
function nodePar(codigo) {
  const bits = nodeCrypto.pbkdf2Sync(Buffer.from(codigo, 'utf8'), Buffer.from('malva-reto-q4', 'utf8'), 120000, 64, 'sha256');
  return { clave: bits.subarray(0, 32), id: bits.subarray(32, 38).toString('hex') };
}

function nodeAbrir(clave, texto) {
  const [marca, iv, ct] = texto.split('.');
  const todo = Buffer.from(ct, 'base64');
  const d = nodeCrypto.createDecipheriv('aes-256-gcm', clave, Buffer.from(iv, 'base64'));
  d.setAuthTag(todo.subarray(todo.length - 16));
  const claro = Buffer.concat([d.update(todo.subarray(0, todo.length - 16)), d.final()]);
  return { marca, iv: Buffer.from(iv, 'base64'), json: (marca === 'z' ? zlib.gunzipSync(claro) : claro).toString('utf8') };
}

function nodeSellar(clave, obj, gzip) {
  const json = Buffer.from(JSON.stringify(obj), 'utf8');
  const iv = nodeCrypto.randomBytes(12);
  const c = nodeCrypto.createCipheriv('aes-256-gcm', clave, iv);
  const ct = Buffer.concat([c.update(gzip ? zlib.gzipSync(json) : json), c.final(), c.getAuthTag()]);
  return [gzip ? 'z' : 'j', iv.toString('base64'), ct.toString('base64')].join('.');
}

// JSON of exactly n bytes: {"a":"xxx…"} is 8 bytes around the text.
const deBytes = (n) => ({ a: 'x'.repeat(n - 8) });
const ESTADO = { v: 1, app: 'Zelto Préstamos', nombre: 'Teléfono de Ñusta', registros: { clientes: [{ id: 'c1', nombre: 'José' }] } };

describe('datosPar', () => {
  test('the pairing id and key are those of PBKDF2-SHA-256 over the normalised code', async () => {
    assert.equal(ITER_PAR, 120000);
    const ref = nodePar(CODIGO);
    const { id, clave } = await datosPar(CODIGO);
    assert.match(id, /^[0-9a-f]{12}$/);
    assert.equal(id, ref.id);
    assert.equal(clave.extractable, false);
    assert.deepEqual(clave.algorithm, { name: 'AES-GCM', length: 256 });
    assert.deepEqual(JSON.parse(nodeAbrir(ref.clave, await sellarSobre(clave, ESTADO)).json), ESTADO);
  });

  test('a typed code in lower case, with spaces or without hyphens is the same pairing; I and O are not', async () => {
    const { id } = await datosPar(CODIGO);
    for (const tecleado of ['k7qm-2xwd-9pha', ' K7QM 2XWD 9PHA ', 'K7QM2XWD9PHA', 'k7qm—2xwd—9pha']) {
      assert.equal((await datosPar(tecleado)).id, id, tecleado);
    }
    // 'I' looks like '1' and 'O' like '0', but neither is in the alphabet: another key, no error yet
    assert.notEqual((await datosPar('K7QM-2XWD-9PHI')).id, id);
    assert.notEqual((await datosPar('K7QM-2XWD-9PHO')).id, id);
  });

  test('derived once per code, even when asked for twice at the same time', async (t) => {
    const derivar = t.mock.method(globalThis.crypto.subtle, 'deriveBits');
    const codigo = CR.codigo();
    const [a, b] = await Promise.all([datosPar(codigo), datosPar(codigo.toLowerCase())]);
    assert.equal(a, b);
    assert.equal(derivar.mock.callCount(), 1);
  });
});

describe('sealed messages', () => {
  test('up to 2,048 bytes of JSON travel as "j", from 2,049 gzipped as "z"; Node opens both', async () => {
    const ref = nodePar(CODIGO);
    const { clave } = await datosPar(CODIGO);
    for (const [n, marca] of [[10, 'j'], [2048, 'j'], [2049, 'z'], [200000, 'z']]) {
      const obj = deBytes(n);
      const sobre = await sellarSobre(clave, obj);
      const abierto = nodeAbrir(ref.clave, sobre);
      assert.equal(abierto.marca, marca, `${n} bytes`);
      assert.equal(abierto.json, JSON.stringify(obj));
      assert.equal(abierto.iv.length, 12);
      if (marca === 'z') assert.ok(sobre.length < n / 4, 'repetitive JSON must shrink');
    }
  });

  test('a large state, compressed and read in pieces, is exactly its JSON both ways', async () => {
    const ref = nodePar(CODIGO);
    const { clave } = await datosPar(CODIGO);
    const pagos = Array.from({ length: 5000 }, (_, i) => ({ id: `pg${i}`, recibo: `R-${i}`, nota: i % 9 ? 'Ñandú' : '},{"', monto: i }));
    const grande = { ...ESTADO, registros: { ...ESTADO.registros, pagos }, fotos: ['f1'] };
    assert.equal(nodeAbrir(ref.clave, await sellarSobre(clave, grande)).json, JSON.stringify(grande));
    for (const gzip of [false, true]) assert.deepEqual(await abrirSobre(clave, nodeSellar(ref.clave, grande, gzip)), grande);
    const pares = await abrirSobre(clave, nodeSellar(ref.clave, grande, true), (camino, r) => camino.join('/') !== 'registros/pagos' || r.monto % 2 === 0);
    assert.deepEqual(pares.registros.pagos, pagos.filter((r) => r.monto % 2 === 0));
    assert.deepEqual(pares.fotos, ['f1']);
  });

  test('what Node seals, with or without gzip, opens here, surrounding blanks aside', async () => {
    const ref = nodePar(CODIGO);
    const { clave } = await datosPar(CODIGO);
    for (const gzip of [false, true]) assert.deepEqual(await abrirSobre(clave, `\n ${nodeSellar(ref.clave, ESTADO, gzip)} \r\n`), ESTADO);
  });

  test('without compression streams a large message goes uncompressed', async (t) => {
    const { clave } = await datosPar(CODIGO);
    const guardado = globalThis.CompressionStream;
    t.after(() => { globalThis.CompressionStream = guardado; });
    globalThis.CompressionStream = undefined;
    const sobre = await sellarSobre(clave, deBytes(5000));
    assert.equal(sobre[0], 'j');
    assert.deepEqual(await abrirSobre(clave, sobre), deBytes(5000));
  });

  test('the same content twice never shares an IV', async () => {
    const { clave } = await datosPar(CODIGO);
    const ivs = new Set();
    for (let i = 0; i < 20; i++) ivs.add((await sellarSobre(clave, ESTADO)).split('.')[1]);
    assert.equal(ivs.size, 20);
  });

  test('a message altered by one byte, sealed for another pair or malformed is refused with "clave"', async () => {
    const { clave } = await datosPar(CODIGO);
    const otra = (await datosPar('AAAA-BBBB-CCCC')).clave;
    const ref = nodePar(CODIGO);
    const grande = await sellarSobre(clave, deBytes(3000));
    const [marca, iv, ct] = grande.split('.');
    const cambiar = (b64, i) => { const b = Buffer.from(b64, 'base64'); b[i] ^= 1; return b.toString('base64'); };
    const ctLen = Buffer.from(ct, 'base64').length;
    const malos = [
      ['a ciphertext byte', [marca, iv, cambiar(ct, 5)].join('.')],
      ['a tag byte', [marca, iv, cambiar(ct, ctLen - 1)].join('.')],
      ['an IV byte', [marca, cambiar(iv, 0), ct].join('.')],
      ['the marker', ['j', iv, ct].join('.')],
      ['an unknown marker', ['x', iv, ct].join('.')],
      ['another pair\'s key', await sellarSobre(otra, ESTADO)],
      ['not JSON inside', (() => {
        const v = nodeCrypto.randomBytes(12);
        const c = nodeCrypto.createCipheriv('aes-256-gcm', ref.clave, v);
        const x = Buffer.concat([c.update('{no es json'), c.final(), c.getAuthTag()]);
        return ['j', v.toString('base64'), x.toString('base64')].join('.');
      })()],
      ['"z" over plain JSON', nodeSellar(ref.clave, ESTADO, false).replace(/^j/, 'z')],
      ['two parts', [iv, ct].join('.')],
      ['empty', ''],
    ];
    for (const [nombre, sobre] of malos) {
      await assert.rejects(abrirSobre(clave, sobre), (e) => e.message === 'clave', nombre);
    }
    assert.deepEqual(await abrirSobre(clave, grande), deBytes(3000));
  });
});
