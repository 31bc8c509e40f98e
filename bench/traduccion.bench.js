// Figures of translation: one redraw of a 2,000-text screen in English with a cold cache (right after
// the dictionary is loaded) and with a warm one (the next redraw), over a table the size of the real one.
import { performance } from 'node:perf_hooks';
import { registrar } from '../www/js/i18n/tabla.js';
import { tr, cargarDiccionario } from '../www/js/core/traduccion.js';
import { aplicarRegion } from '../www/js/core/region.js';
import { money, fdate, flarga } from '../www/js/core/valores.js';

// Keys with values inside must not hold numbers of their own: every number is a value.
const letras = (i) => [...i.toString(26)].map((c) => String.fromCharCode(97 + parseInt(c, 26))).join('');

// About 1,330 keys, 170 of them with placeholders and one "{*}" key, like the full table.
const entradas = {};
for (let i = 0; i < 1160; i++) entradas[`Etiqueta de la pantalla número ${i}`] = [`Screen label number ${i}`, `Rótulo da tela número ${i}`];
for (let i = 0; i < 170; i++) entradas[`Saldo del grupo ${letras(i)}: {0} al {1}`] = [`Group ${letras(i)} balance: {0} on {1}`, `Saldo do grupo ${letras(i)}: {0} em {1}`];
entradas['Garante: {*}'] = ['Guarantor: {*}', 'Fiador: {*}'];
registrar(entradas);
aplicarRegion({ lang: 'en', pais: 'BO', moneda: 'BOB' });

// A screen: labels, texts with amounts and dates, names without translation, codes, and short paragraphs.
const pantalla = [];
for (let i = 0; i < 2000; i++) {
  const k = i % 10;
  if (k < 5) pantalla.push(`Etiqueta de la pantalla número ${(i * 13) % 1160}`);
  else if (k < 7) pantalla.push(`Saldo del grupo ${letras(i % 170)}: ${money(i * 37.5)} al ${k === 5 ? fdate('2026-10-05') : flarga('2026-10-05')}`);
  else if (k === 7) pantalla.push(`María Fernanda Rojas ${i}`);
  else if (k === 8) pantalla.push(`PR-${String(i).padStart(4, '0')}`);
  else pantalla.push(`Etiqueta de la pantalla número ${i % 1160}. Etiqueta de la pantalla número ${(i + 1) % 1160}. Garante: Juan ${i}`);
}

const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const frio = [], tibio = [];
for (let v = 0; v < 9; v++) {
  cargarDiccionario();
  let t0 = performance.now();
  for (const s of pantalla) tr(s);
  frio.push(performance.now() - t0);
  t0 = performance.now();
  for (const s of pantalla) tr(s);
  tibio.push(performance.now() - t0);
}
const muestra = [0, 5, 6, 9].map((i) => tr(pantalla[i]));
if (muestra.some((s, i) => s === pantalla[[0, 5, 6, 9][i]])) throw new Error("the screen was not translated: " + muestra.join(" / "));
console.log(`translate a 2,000-text screen, cold cache: ${mediana(frio).toFixed(2)} ms (median of 9)`);
console.log(`translate a 2,000-text screen, warm cache: ${mediana(tibio).toFixed(2)} ms (median of 9)`);
