// The whole translation table as the areas register it: every key has both languages, the
// placeholders match, and no area silently overrides another's translation.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { TABLA, CHOQUES } from '../../www/js/i18n/tabla.js';

const dir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../www/js/i18n');
for (const f of fs.readdirSync(dir).filter((n) => n.endsWith('.js') && n !== 'tabla.js')) await import(path.join(dir, f));

// Values in any order; text slots ("{*}" kept, "{t}" translated) in the key's order; a word in
// agreement ("{n:one|many}") must name a value the key carries.
const marcas = (s) => [
  ...(String(s).match(/\{\d+\}/g) || []).sort(),
  (String(s).match(/\{[*t]\}/g) || []).join(''),
];
const concuerdan = (s) => [...String(s).matchAll(/\{(\d+):[^{}|]*\|[^{}]*\}/g)].map((m) => `{${m[1]}}`);

test('no key is registered twice with different translations', () => assert.deepEqual(CHOQUES, []));

test('English and Portuguese have the same keys', () => {
  assert.deepEqual(Object.keys(TABLA.en).filter((k) => !(k in TABLA.pt)), []);
  assert.deepEqual(Object.keys(TABLA.pt).filter((k) => !(k in TABLA.en)), []);
});

test('each translation carries the placeholders of its key', () => {
  const malas = [];
  for (const lang of ['en', 'pt']) {
    for (const [k, v] of Object.entries(TABLA[lang])) {
      if (typeof v !== 'string' || !v.trim()) malas.push([lang, k, v]);
      else if (marcas(k).join() !== marcas(v).join()) malas.push([lang, k, v]);
      else if ([...concuerdan(k), ...concuerdan(v)].some((m) => !k.includes(m))) malas.push([lang, k, v]);
    }
  }
  assert.deepEqual(malas, []);
});
