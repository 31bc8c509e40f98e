// Report charts: the scale maximum, the short axis labels and the stacked bars' geometry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { niceMax, kfmt, svgStack } from '../../www/js/views/reportes.js';

test('niceMax: the first of 1, 2, 2.5, 5, 10 times the power of ten that reaches the value', () => {
  const casos = [
    [0, 1], [-50, 1], [NaN, 1], [1, 1], [1.2, 2], [2, 2], [2.1, 2.5], [2.5, 2.5], [3400, 5000], [5000, 5000],
    [5001, 10000], [9999, 10000], [0.3, 0.5], [0.07, 0.1], [120, 200], [250000, 250000], [1e6, 1e6],
  ];
  for (const [v, esperado] of casos) assert.ok(Math.abs(niceMax(v) - esperado) < 1e-9, `niceMax(${v}) = ${niceMax(v)}`);
});

test('kfmt: millions and thousands with at most one decimal, in the locale notation', () => {
  const casos = [
    ['es-BO', 0, '0'], ['es-BO', 999, '999'], ['es-BO', 999.96, '1.000'], ['es-BO', 0.5, '0,5'], ['es-BO', 1.25, '1,3'], ['es-BO', 1000, '1k'], ['es-BO', 2500, '2,5k'],
    ['es-BO', 2549, '2,5k'], ['es-BO', 12340, '12,3k'], ['es-BO', 1500000, '1,5M'], ['es-BO', 2000000, '2M'],
    ['en-US', 2500, '2.5k'], ['en-US', 1250000, '1.3M'], ['pt-BR', 2500, '2,5k'],
  ];
  for (const [loc, v, esperado] of casos) assert.equal(kfmt(v, loc), esperado, `${loc} ${v}`);
});

const etiquetasEje = (svg) => [...String(svg).matchAll(/<text x="28"[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
const rects = (svg) => [...String(svg).matchAll(/<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)" rx="2" fill="([^"]+)"/g)]
  .map((m) => ({ x: +m[1], y: +m[2], w: +m[3], h: +m[4], fill: m[5] }));

test('a largest stacked total of 3,400 gives grid labels 0, 2,5k and 5k and bars to scale', () => {
  const barras = [{ l: 'ene', v: { c: 3000, i: 400 } }, { l: 'feb', v: { c: 1000, i: 250 }, fuerte: true }];
  const svg = svgStack(barras, [['c', 'var(--c1)'], ['i', 'var(--brass)']], 'Cobros por mes');
  assert.deepEqual(etiquetasEje(svg), ['0', '2,5k', '5k']);
  const r = rects(svg);
  assert.equal(r.length, 4);
  // 126 units of plot height for 5,000: 3,000 is 75.6 units tall and starts at the bottom edge (136)
  assert.deepEqual([r[0].y, r[0].h, r[0].fill], [60.4, 75.6, 'var(--c1)']);
  assert.equal(Number((r[1].y + r[1].h).toFixed(2)), r[0].y, 'the second part sits on the first');
  // two groups of 150 units: bars 22 wide, centred
  assert.deepEqual(r.map((x) => [x.x, x.w]), [[98, 22], [98, 22], [248, 22], [248, 22]]);
  assert.match(String(svg), /aria-label="Cobros por mes"/);
  assert.match(String(svg), /class="eje fuerte">feb</);
});

test('a month with no data draws an empty chart scaled 0 to 1; zero and negative parts are not drawn', () => {
  const vacio = svgStack([{ l: 'dic', v: { c: 0, i: 0 } }], [['c', 'a'], ['i', 'b']], 'x');
  assert.deepEqual(etiquetasEje(vacio), ['0', '0,5', '1']);
  assert.equal(rects(vacio).length, 0);
  const negativo = svgStack([{ l: 'x', v: { c: -50, i: 80 } }], [['c', 'a'], ['i', 'b']], 'x');
  assert.deepEqual(rects(negativo).map((x) => x.fill), ['b']);
  assert.deepEqual(etiquetasEje(negativo), ['0', '50', '100']);
});

test('twelve bars narrow to the group width less 8; labels sit 8 units above the bottom', () => {
  const barras = Array.from({ length: 30 }, (_, i) => ({ l: String(i), v: { c: 10 } }));
  const r = rects(svgStack(barras, [['c', 'a']], 'x'));
  assert.equal(r[0].w, 2);
  assert.match(String(svgStack(barras.slice(0, 1), [['c', 'a']], 'x')), /<text x="[\d.]+" y="152" text-anchor="middle"/);
});

test('labels and the accessible name are escaped', () => {
  const svg = String(svgStack([{ l: '<b>', v: { c: 1 } }], [['c', 'a']], '"x"'));
  assert.ok(!svg.includes('<b>'));
  assert.match(svg, /aria-label="&quot;x&quot;"/);
});
