// The legal texts in English and in Portuguese in Chromium against the real host: the parameters form with
// the country's legal framework, a loan above the cap with its legal notes, and the expired-cap banner.
// The translation collects each text it could not find; none may be left but the records' own texts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir } from './arnes.js';
import { RELOJ, libro, prestamo, textosSembrados, enRegion, irA, hoja } from './libro_datos.js';
import { ajustesLegales } from '../../www/js/leyes/topes.js';

let z;
before(async () => { z = await abrir({ reloj: RELOJ }); });
after(() => z.cerrar());

const PANTALLAS = [['tab', 'inicio'], ['tab', 'ajustes', { aj: 'parametros' }], ['hoja', 'prestamoDet', { id: 'pr7' }], ['hoja', 'prestamoDet', { id: 'pr1' }]];

async function recorrer({ lang, pais, moneda }, propio) {
  const r = libro(moneda);
  // 10 % a month: above the cap of every country with a published one.
  r.rorizedod.push(prestamo(7, 'cl3', 5, { moneda, tasa: 0.1 }));
  await z.sembrar(r);
  // The cap loaded for October has expired by the fixed "today", so the warnings show too.
  await enRegion(z, { lang, pais, moneda, ajustes: { ...ajustesLegales(pais), moraDef: 0.01 } });
  await z.page.evaluate(() => { globalThis.FALTANTES = new Map(); });
  const textos = {};
  for (const [tipo, nombre, o] of PANTALLAS) {
    if (tipo === 'tab') await irA(z, nombre, o);
    else { await irA(z, 'inicio'); await hoja(z, nombre, o); }
    const clave = o && o.aj ? o.aj : nombre + (o ? ` ${o.id}` : '');
    textos[clave] = await z.page.evaluate((t) => document.querySelector(t === 'tab' ? '#main' : '#sheet').innerText, tipo);
    if (clave === 'parametros') {
      await z.page.waitForTimeout(250);
      await z.page.evaluate(() => document.querySelector('#main .marco').scrollIntoView());
      await z.captura(`leyes-${lang}-${pais}`);
    }
  }
  const propios = textosSembrados(r);
  const faltan = (await z.page.evaluate(() => [...globalThis.FALTANTES.values()]))
    .filter((t) => /\p{L}/u.test(t) && !propios.has(t.trim()) && !propio.test(t));
  return { faltan, textos };
}

test('English, Peru: the legal framework, the cap and the loan notes have no Spanish left', async () => {
  const { faltan, textos } = await recorrer({ lang: 'en', pais: 'PE', moneda: 'PEN' }, /^(DNI|DNI \((front|back)\)|S\/|Amount in words: .*)$/);
  assert.deepEqual(faltan, []);
  const p = textos.parametros;
  assert.match(p, /Legal framework of Peru/);
  assert.match(p, /Published every six months by the Banco Central de Reserva del Perú \(BCRP\)\./);
  assert.match(p, /114,13 % effective annual in soles \(about 6,55 % a month\) and 99,84 % in dollars/);
  assert.match(p, /Late-payment interest has its own cap: 15 % of the maximum compensatory rate\./);
  assert.match(textos['prestamoDet pr7'], /exceeds the .*\(art\. 1243 of the Civil Code\)/);
  assert.match(textos.inicio, /The legal cap of Peru you have loaded expired on/);
  for (const t of Object.values(textos)) assert.doesNotMatch(t, /Código Civil|Marco legal|tasa máxima|Lo publica|venció/);
});

test('Portuguese, Colombia: the legal framework, the cap and the loan notes have no Spanish left', async () => {
  const { faltan, textos } = await recorrer({ lang: 'pt', pais: 'CO', moneda: 'COP' }, /^(CC|CC \((frente|verso)\)|\$|Valor por extenso: .*)$/);
  assert.deepEqual(faltan, []);
  const p = textos.parametros;
  assert.match(p, /Marco legal da Colômbia/);
  assert.match(p, /Publicada todo mês pela Superintendencia Financiera de Colombia\./);
  assert.match(p, /28,59 % efetiva anual em outubro de 2026\. Cobrar acima dela é crime \(art\. 305 do Código Penal\)\./);
  assert.match(p, /dias úteis das 7 às 19 h, aos sábados das 8 às 15 h/);
  assert.match(textos['prestamoDet pr7'], /supera .*\(art\. 884 do Código de Comércio e art\. 305 do Código Penal\)/);
  for (const t of Object.values(textos)) assert.doesNotMatch(t, /Código de Comercio|Marco legal de|tasa de usura|Lo publica|venció/);
});
