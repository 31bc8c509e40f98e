// The Base64 a delivered file travels in, made a slice at a time: it must be the Base64 of the file's
// UTF-8 bytes whatever falls on a slice's edge (a character of two or four bytes, a surrogate pair).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { base64Blob } from '../../www/js/app/entrega.js';

test('base64Blob equals the Base64 of the whole file, for a text, its bytes or a Blob', async () => {
  const TROZO = 3 << 20;
  const largo = 'a'.repeat(TROZO - 1) + '😀' + 'ñ'.repeat(TROZO) + 'x';
  const casos = [
    ['empty', ''],
    ['shorter than 3 bytes', 'ab'],
    ['a surrogate pair across the first slice edge, two-byte letters across the next', largo],
    ['the same as bytes', new TextEncoder().encode(largo)],
    ['the same as a Blob', new Blob([largo])],
    ['the same as pieces of text, of one, two and more slices', ['{"a":"ñ', largo, '', 'x😀', 'b'.repeat(TROZO * 2 + 1)]],
  ];
  for (const [nombre, d] of casos) {
    const bytes = typeof d === 'string' ? Buffer.from(d) : d instanceof Blob ? Buffer.from(await d.arrayBuffer())
      : Array.isArray(d) ? Buffer.from(d.join('')) : Buffer.from(d);
    assert.equal(await (await base64Blob(d)).text(), bytes.toString('base64'), nombre);
    // pieces are let go once encoded
    if (Array.isArray(d)) assert.ok(d.every((p) => p === ''), nombre);
  }
});
