// The ZIP writer (stored and deflated entries) and the guarded reader: byte layout, round trips with
// Python's zipfile both ways, and damaged or hostile files refused with a code instead of an exception
// or a hang.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import zlib from 'node:zlib';
import { crc32, zipDeflate, zipGuardar, zipLeer } from '../../www/js/docs/zip.js';

const txt = (b) => new TextDecoder().decode(b);

// Python's zipfile as an independent producer (deflated entries, its own layout).
function zipPython(entradas, metodo = 'ZIP_DEFLATED') {
  const prog = `import sys, zipfile, io, json
e = json.loads(sys.stdin.read())
b = io.BytesIO()
with zipfile.ZipFile(b, 'w', zipfile.${metodo}) as z:
    for n, t in e: z.writestr(n, t)
sys.stdout.buffer.write(b.getvalue())`;
  const r = spawnSync('python3', ['-c', prog], { input: JSON.stringify(entradas), maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, String(r.stderr));
  return new Uint8Array(r.stdout);
}

async function codigo(promesa) {
  try {
    await promesa;
    return 'ok';
  } catch (e) {
    return e.codigo || `sin código: ${e}`;
  }
}

test('crc32 gives the standard check values', () => {
  const casos = [['', 0], ['123456789', 0xcbf43926], ['The quick brown fox jumps over the lazy dog', 0x414fa339]];
  for (const [s, esperado] of casos) assert.equal(crc32(new TextEncoder().encode(s)), esperado, s);
});

test('zipGuardar lays out stored entries, the central directory and its end as fixed', () => {
  const z = zipGuardar([['a.txt', 'hola'], ['ñ/b.xml', new Uint8Array([1, 2, 3])]]);
  const v = new DataView(z.buffer);
  // first local header
  assert.equal(v.getUint32(0, true), 0x04034b50);
  assert.deepEqual([v.getUint16(4, true), v.getUint16(6, true), v.getUint16(8, true), v.getUint16(10, true), v.getUint16(12, true)], [20, 0x0800, 0, 0, 0x21]);
  assert.equal(v.getUint32(14, true), crc32(new TextEncoder().encode('hola')));
  assert.deepEqual([v.getUint32(18, true), v.getUint32(22, true), v.getUint16(26, true), v.getUint16(28, true)], [4, 4, 5, 0]);
  assert.equal(txt(z.subarray(30, 39)), 'a.txthola');
  const segundo = 39;
  const nombre2 = new TextEncoder().encode('ñ/b.xml').length;
  const locales = segundo + 30 + nombre2 + 3;
  // end of central directory
  const fin = z.length - 22;
  assert.equal(v.getUint32(fin, true), 0x06054b50);
  assert.deepEqual([v.getUint16(fin + 8, true), v.getUint16(fin + 10, true)], [2, 2]);
  assert.equal(v.getUint32(fin + 16, true), locales);
  assert.equal(v.getUint32(fin + 12, true), 46 * 2 + 5 + nombre2);
  // second central header points back to the second local header
  const c2 = locales + 46 + 5;
  assert.equal(v.getUint32(c2, true), 0x02014b50);
  assert.equal(v.getUint32(c2 + 42, true), segundo);
  assert.equal(v.getUint16(c2 + 14, true), 0x21);
});

test('zipGuardar output reads back here and in Python; Python deflated entries read back here', async () => {
  const entradas = [['[Content_Types].xml', '<x/>'], ['word/document.xml', 'á'.repeat(5000)], ['vacío', '']];
  const z = zipGuardar(entradas);
  for (const [n, t] of entradas) assert.equal(txt(await zipLeer(z, n)), t);
  assert.equal(await zipLeer(z, 'no/existe'), null);
  const py = spawnSync('python3', ['-c', 'import sys,zipfile,io; z=zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read())); assert z.testzip() is None; print(len(z.read("word/document.xml").decode()))'], { input: z });
  assert.equal(String(py.stdout).trim(), '5000', String(py.stderr));
  const d = zipPython(entradas);
  for (const [n, t] of entradas) assert.equal(txt(await zipLeer(d, n)), t);
});

// Python's zipfile as an independent reader: testzip() checks every entry's CRC; then each entry's
// name, method, UTF-8 flag and bytes (hex).
function leerPython(bytes) {
  const prog = `import sys, zipfile, io, json
z = zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read()))
assert z.testzip() is None
print(json.dumps([[i.filename, i.compress_type, bool(i.flag_bits & 0x800), z.read(i).hex()] for i in z.infolist()]))`;
  const r = spawnSync('python3', ['-c', prog], { input: bytes, maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, String(r.stderr));
  return JSON.parse(String(r.stdout));
}

test('both writers\' files read back in Python and here: empty entries and archives, non-ASCII names, stored and deflated', async () => {
  const todos = new Uint8Array(256 * 3).map((_, i) => i % 256);
  const casos = [
    ['no entries', []],
    ['one empty entry', [['vacío.txt', '']]],
    ['non-ASCII names', [['Préstamos/Ñandú — cuota 1.xml', '<a/>'], ['日本/😀.txt', 'ok'], ['a b/c.txt', 'espacio']]],
    ['every byte value', [['bin/todos.bin', todos]]],
    ['text larger than one chunk', [['word/document.xml', 'Préstamo Ñandú '.repeat(20000)], ['vacío', '']]],
  ];
  const bytes = (d) => (typeof d === 'string' ? new TextEncoder().encode(d) : d);
  const hex = (d) => Buffer.from(bytes(d)).toString('hex');
  // zipDeflate takes each entry in chunks: split in two, so the CRC and the stream go on across them
  const enTrozos = (entradas) => entradas.map(([n, d]) => [n, [bytes(d).subarray(0, 7), bytes(d).subarray(7)]]);
  for (const [caso, entradas] of casos) {
    const escritos = [['stored', zipGuardar(entradas), 0], ['deflated', await zipDeflate(enTrozos(entradas)), 8]];
    for (const [modo, z, metodo] of escritos) {
      const donde = `${caso}, ${modo}`;
      assert.deepEqual(leerPython(z), entradas.map(([n, d]) => [n, metodo, true, hex(d)]), donde);
      for (const [n, d] of entradas) assert.equal(hex(await zipLeer(z, n)), hex(d), `${donde}: ${n}`);
    }
  }
});

test('damaged and hostile files are refused with a code', async () => {
  const buena = zipPython([['word/document.xml', 'contenido '.repeat(2000)]]);
  const v = (b) => new DataView(b.buffer, b.byteOffset, b.byteLength);
  const central = v(buena).getUint32(buena.length - 22 + 16, true);
  const con = (fn) => { const b = buena.slice(); fn(v(b), b); return b; };
  const casos = [
    ['not a zip', new TextEncoder().encode('solo texto, no es un zip'), 'zip'],
    ['empty', new Uint8Array(0), 'zip'],
    ['wrong CRC', con((d) => d.setUint32(central + 16, d.getUint32(central + 16, true) ^ 1, true)), 'crc'],
    ['directory offset past the end', con((d, b) => d.setUint32(b.length - 22 + 16, 0x7fffffff, true)), 'zip'],
    ['entry count larger than the directory', con((d, b) => d.setUint16(b.length - 22 + 10, 500, true)), 'zip'],
    ['local header offset past the end', con((d) => d.setUint32(central + 42, 0xfffffff0, true)), 'zip'],
    ['compressed size past the end', con((d) => d.setUint32(central + 20, 0x00ffffff, true)), 'zip'],
    ['name length past the directory', con((d) => d.setUint16(central + 28, 0xffff, true)), 'zip'],
    ['unknown method', con((d) => d.setUint16(central + 10, 12, true)), 'metodo'],
    ['declared size under the real one', con((d) => d.setUint32(central + 24, 100, true)), 'tamaño'],
    ['corrupt deflate data', con((d, b) => b.fill(0xff, 40, 80)), 'zip'],
  ];
  for (const [nombre, bytes, esperado] of casos) assert.equal(await codigo(zipLeer(bytes, 'word/document.xml')), esperado, nombre);
});

test('every truncation of a .docx-sized file ends in a code, never an exception', async () => {
  const buena = zipPython([['word/document.xml', 'x'.repeat(3000)], ['word/styles.xml', 'y'.repeat(300)]]);
  for (let n = 0; n < buena.length; n += 7) {
    const r = await codigo(zipLeer(buena.subarray(0, n), 'word/document.xml'));
    assert.ok(['zip', 'crc', 'tamaño'].includes(r), `cortado en ${n}: ${r}`);
  }
});

test('a zip bomb is refused without inflating it whole', async () => {
  // 40 MiB of zeros deflate to about 40 KB, over the 16 MiB cap
  const ceros = zlib.deflateRawSync(Buffer.alloc(40 * 1024 * 1024), { level: 9 });
  const bomba = zipGuardar([['word/document.xml', ceros]]);
  const v = new DataView(bomba.buffer);
  const central = v.getUint32(bomba.length - 22 + 16, true);
  // deflated, honest about the size: refused on the declared size
  v.setUint16(central + 10, 8, true);
  v.setUint32(central + 24, 40 * 1024 * 1024, true);
  assert.equal(await codigo(zipLeer(bomba, 'word/document.xml')), 'tamaño');
  // deflated, lying about the size: stopped while inflating, long before the 40 MiB are out
  v.setUint32(central + 24, 1000, true);
  const Original = globalThis.DecompressionStream;
  let inflado = 0;
  globalThis.DecompressionStream = class extends Original {
    get readable() {
      return super.readable.pipeThrough(new TransformStream({
        transform(trozo, c) { inflado += trozo.length; c.enqueue(trozo); },
      }));
    }
  };
  try {
    assert.equal(await codigo(zipLeer(bomba, 'word/document.xml')), 'tamaño');
  } finally {
    globalThis.DecompressionStream = Original;
  }
  assert.ok(inflado > 0 && inflado < 4 * 1024 * 1024, `${inflado} bytes inflated`);
});
