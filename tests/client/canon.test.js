// Canonical text: equal content gives equal text whatever the key order; private keys never count.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import { canon, igualCanon } from '../../www/js/core/canon.js';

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

describe('igualCanon decides exactly what comparing canonical texts decides', () => {
  const valor = fc.letrec((tie) => ({
    v: fc.oneof({ depthSize: 'small' }, tie('hoja'), fc.array(tie('v'), { maxLength: 3 }),
      fc.dictionary(fc.constantFrom('a', 'b', '_p', 'c', 'ä'), tie('v'), { maxKeys: 4 })),
    hoja: fc.constantFrom(undefined, null, NaN, Infinity, 0, -0, 1, '', 'x', '1', true, false),
  })).v;
  // A copy with the keys in another order, and sometimes one change somewhere.
  function variante(v, cambio) {
    if (Array.isArray(v)) return v.map((x, i) => variante(x, i === 0 ? cambio : null));
    if (v !== null && typeof v === 'object') {
      const claves = Object.keys(v).reverse();
      const o = Object.fromEntries(claves.map((k, i) => [k, variante(v[k], i === 0 ? cambio : null)]));
      if (cambio === 'privada') o._nueva = 1;
      if (cambio === 'clave') o.z = null;
      if (cambio === 'quitar' && claves.length) delete o[claves[0]];
      return o;
    }
    return { nulo: v === undefined ? null : v, texto: typeof v === 'number' ? String(v) : v }[cambio] ?? v;
  }
  const casos = [
    [{ a: undefined }, { a: null }, true], [{ a: undefined }, {}, false], [[NaN], [null], true], [0, -0, true],
    [{ _x: 1 }, {}, true], [[], {}, false], ['1', 1, false], [{ a: [1, { b: 2 }] }, { a: [1, { b: 3 }] }, false],
  ];
  for (const [a, b, y] of casos) {
    test(`${canon(a)} vs ${canon(b)}`, () => {
      assert.equal(igualCanon(a, b), y);
      assert.equal(igualCanon(b, a), y);
      assert.equal(canon(a) === canon(b), y);
    });
  }
  test('on random values and their near copies', () => {
    const cambio = fc.constantFrom(null, 'privada', 'clave', 'quitar', 'nulo', 'texto');
    fc.assert(fc.property(valor, valor, cambio, (a, otro, c) => {
      const b = variante(a, c);
      return igualCanon(a, b) === (canon(a) === canon(b)) && igualCanon(a, otro) === (canon(a) === canon(otro));
    }), { numRuns: 2000 });
  });
});
