// Figures of the value helpers: writing 100,000 amounts with `money` and reading 100,000 typed texts with `num`.
import { performance } from 'node:perf_hooks';
import { money, num } from '../www/js/core/valores.js';
import { aplicarRegion } from '../www/js/core/region.js';

const N = 100000;
const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function medir(nombre, fn, vueltas = 7) {
  fn();
  const tiempos = [];
  for (let i = 0; i < vueltas; i++) {
    const t0 = performance.now();
    fn();
    tiempos.push(performance.now() - t0);
  }
  const ms = mediana(tiempos);
  console.log(`${nombre}: ${ms.toFixed(1)} ms (${((ms * 1000) / N).toFixed(2)} µs each, median of ${vueltas})`);
}

// Amounts of every size, some negative, in the main and in other currencies.
const montos = Array.from({ length: N }, (_, i) => ((i * 7919) % 1000003) / 100 * (i % 9 === 0 ? -1 : 1));
const monedas = ['BOB', 'USD', 'EUR', 'CLP', 'AOA'];
const textos = montos.map((x, i) => [
  `Bs ${x.toFixed(2).replace('.', ',')}`, `${Math.abs(x).toLocaleString('en-US')}`, `1.234.${i % 1000}`,
  `US$ 2,${String(i % 1000).padStart(3, '0')}.75`, `${x}`, '\u2212 45,5',
][i % 6]);

let sumidero = 0;
for (const [lang, pais, moneda] of [['es', 'BO', 'BOB'], ['en', 'US', 'USD']]) {
  aplicarRegion({ lang, pais, moneda });
  medir(`money ×${N} (${lang}-${pais})`, () => {
    for (let i = 0; i < N; i++) sumidero += money(montos[i], monedas[i % 5]).length;
  });
  medir(`num ×${N} (${lang}-${pais})`, () => {
    for (let i = 0; i < N; i++) sumidero += num(textos[i]) || 0;
  });
}
if (sumidero === 42) console.log('');
