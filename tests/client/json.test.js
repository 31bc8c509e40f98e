// JSON written and read in pieces: the written pieces join into JSON.stringify's text, the reader gives
// what JSON.parse gives however the text is cut, refuses what it refuses, and drops the array elements
// it is told to.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { piezasJSON, LectorJSON } from '../../www/js/core/json.js';

const largo = (n, f) => Array.from({ length: n }, (_, i) => f(i));
const VALORES = [
  ['primitives', [null, true, 5, -1.5e-7, 'ñ\u2028"\\']],
  ['empty containers', { a: {}, b: [], c: [[], {}] }],
  ['what JSON leaves out or turns', { u: undefined, f: () => 1, d: new Date(0), s: new String('x'), m: new Map([[1, 2]]), l: [undefined, () => 1], j: { toJSON: () => undefined } }],
  ['long arrays, cut into slices', { registros: { pagos: largo(2501, (i) => ({ id: 'p' + i, monto: i % 3 ? i : undefined })), uno: largo(201, (i) => i) } }],
  ['"},{" inside strings and nested arrays of objects', { a: largo(300, (i) => ({ id: i, s: i % 7 ? 'x' : '},{"', n: i % 5 ? [] : [{ a: 1 }, { b: '},{' }] })), b: [{ x: 1 }, { y: 2 }] }],
  ['a top-level array', largo(1500, (i) => ({ i }))],
];

describe('piezasJSON', () => {
  test('the pieces join into the text of JSON.stringify', () => {
    for (const [nombre, v] of VALORES) {
      assert.equal([...piezasJSON(v)].join(''), JSON.stringify(v), nombre);
      assert.ok([...piezasJSON(v)].every((p) => typeof p === 'string'), nombre);
    }
  });
});

const leer = (texto, n, tomar) => {
  const l = new LectorJSON(tomar);
  for (let i = 0; i < texto.length; i += n) l.poner(texto.slice(i, i + n));
  return l.fin();
};

describe('LectorJSON', () => {
  test('gives what JSON.parse gives, however the text is cut', () => {
    for (const [nombre, v] of VALORES) {
      const texto = JSON.stringify(v);
      for (const n of [1, 3, 64, 1000, texto.length]) assert.deepEqual(leer(texto, n), JSON.parse(texto), `${nombre}, ${n}`);
    }
    for (const texto of ['  {"a" : [ 1 , {"b":2} ] }\n', '7', '"x"', '[]', '{}']) assert.deepEqual(leer(texto, 2), JSON.parse(texto), texto);
  });

  test('"__proto__" becomes an own key, as JSON.parse makes it, never the prototype', () => {
    const texto = '{"__proto__":{"x":1},"y":{"__proto__":[1]}}';
    const v = leer(texto, 5);
    assert.equal(Object.getPrototypeOf(v), Object.prototype);
    assert.ok(Object.hasOwn(v, '__proto__') && Object.hasOwn(v.y, '__proto__'));
    assert.equal(v.x, undefined);
    assert.deepEqual(v, JSON.parse(texto));
  });

  test('refuses with a SyntaxError what JSON.parse refuses', () => {
    const malos = ['', '{', '{"a":1,}', '[1,]', '{"a" 1}', '{a:1}', '[1 2]', '{"a":1}x', '{"a":01}', '"\u0001"', '[', '{"a":[1}', '1 2',
      '{"a":tru}', '{]', '[}', '[{"a":1},{"b":2}', '{"a":[{"x":1},{"y":"},{"}]'];
    for (const texto of malos) {
      assert.throws(() => JSON.parse(texto), SyntaxError, texto);
      for (const n of [1, 4, 100]) assert.throws(() => leer(texto, n), SyntaxError, `${texto}, ${n}`);
    }
  });

  test('keeps only the array elements `tomar` wants, told the keys down to their array', () => {
    const vistos = new Set();
    const v = { r: { p: largo(2500, (i) => ({ id: i })), q: [{ id: 1 }] }, b: [{ id: 1 }, { id: 2 }], n: { id: 3 } };
    const texto = JSON.stringify(v);
    for (const n of [7, 1000, texto.length]) {
      const leido = leer(texto, n, (camino, e) => {
        vistos.add(camino.join('/'));
        return !(camino.join('/') === 'r/p' && e.id % 2);
      });
      assert.deepEqual(leido, { ...v, r: { ...v.r, p: v.r.p.filter((e) => e.id % 2 === 0) } }, String(n));
    }
    assert.deepEqual([...vistos].sort(), ['b', 'r/p', 'r/q']);
  });
});
