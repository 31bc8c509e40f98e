// Canonical text: equal content gives equal text whatever the key order; private keys never count.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import { canon } from '../../www/js/core/canon.js';

test('canonical texts', () => {
  const casos = [
    [{ b: 1, a: [1, 'x', null] }, '{"a":[1,"x",null],"b":1}'],
    [{ z: { y: 2, _p: 9, x: undefined } }, '{"z":{"x":null,"y":2}}'],
    [[undefined, false, 0, ''], '[null,false,0,""]'],
    [undefined, 'null'], [null, 'null'], ['a"b', '"a\\"b"'], [NaN, 'null'],
    [{ B: 1, a: 2, ä: 3, _: 4 }, '{"B":1,"a":2,"ä":3}'],
  ];
  for (const [v, y] of casos) assert.equal(canon(v), y);
});

test('key order never changes the text and private keys never count', () => {
  fc.assert(fc.property(fc.dictionary(fc.string(), fc.jsonValue()), (o) => {
    const alReves = Object.fromEntries(Object.entries(o).reverse());
    const conPrivado = { ...o, _privado: Math.random() };
    return canon(alReves) === canon(o) && canon(conPrivado) === canon(Object.fromEntries(Object.entries(o).filter(([k]) => k !== '_privado')));
  }));
});

test('a canonical text reads back as the same value for JSON data without private keys', () => {
  fc.assert(fc.property(fc.jsonValue(), (v) => {
    const sinPrivados = JSON.parse(JSON.stringify(v, (k, x) => (k.startsWith('_') ? undefined : x)));
    return canon(JSON.parse(canon(sinPrivados))) === canon(sinPrivados);
  }));
});
