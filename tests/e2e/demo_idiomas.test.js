// The welcome screen and the demo in Spanish, English and Portuguese at phone and desktop widths, light
// and dark: screenshots, no sideways scrolling, and in English and Portuguese no Spanish text left but
// the example records' own; the daily notice handed to the desktop in the interface language.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar } from './arnes.js';
import { RELOJ, libro, enRegion } from './libro_datos.js';
import { ZELTO_EJEMPLO } from '../../www/js/ejemplo/index.js';
import { TERMINOS_VER } from '../../www/js/legal/terminos.js';

const REGIONES = { es: ['BO', 'BOB'], en: ['US', 'USD'], pt: ['BR', 'BRL'] };
const pantalla = (page, p) => page.waitForFunction((x) => document.documentElement.dataset.pantalla === x, p, { timeout: 15000 });

// Every text the example records carry as typed (names, addresses, notes…): never looked up.
const PROPIOS = new Set();
const DIRECCIONES = [];
for (const { data } of ZELTO_EJEMPLO.docs) {
  for (const v of Object.values(data)) if (typeof v === 'string') PROPIOS.add(v);
  // the client sheet joins the address with the city, which outside Bolivia is the country's own
  if (data.direccion) DIRECCIONES.push(`${data.direccion}, `);
}
const propio = (t) => PROPIOS.has(t) || DIRECCIONES.some((d) => t.startsWith(d));
// Also the country's document name and currency symbol, which the catalogue gives in place.
const DEL_PAIS = { en: /^(ID|ID \((front|back)\)|\$)$/, pt: /^(CPF|CPF \((frente|verso)\)|R\$)$/ };

async function enIdioma(z, lang) {
  const [pais, moneda] = REGIONES[lang];
  await z.page.evaluate((r) => {
    localStorage.setItem('zelto.region', JSON.stringify(r));
    localStorage.setItem('zelto.demo', '0');
    globalThis.FALTANTES = new Map();
  }, { lang, pais, moneda });
  await cargar(z.page);
  await pantalla(z.page, 'bienvenida');
}

// Each screen the demo shows first; gives the texts the translation could not find.
async function recorrer(z, lang, sufijo) {
  const { page } = z;
  await page.evaluate(() => { globalThis.FALTANTES = new Map(); });
  await z.captura(`bienvenida-${lang}-${sufijo}`);
  await page.click('[data-act="demo-entrar"]');
  await pantalla(page, 'app');
  await page.waitForSelector('.banner-demo');
  await page.waitForTimeout(200);
  const lados = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
  assert.ok(lados[0] <= lados[1], `${lang} ${sufijo}: the demo home scrolls sideways ${lados}`);
  await z.captura(`demo-inicio-${lang}-${sufijo}`);
  await page.click('header [data-act="bloquear"]');
  for (const tab of ['rorizedod', 'clientes']) await page.click(`#tabs [data-act="tab"][data-v="${tab}"]`);
  await page.click('.fila-cliente[data-id="clej1"]');
  await page.waitForSelector('[data-hoja="clienteDet"]');
  await page.keyboard.press('Escape');
  const faltan = await page.evaluate(() => [...globalThis.FALTANTES.values()]);
  await page.click('.banner-demo [data-act="demo-salir"]');
  await pantalla(page, 'bienvenida');
  return faltan.filter((t) => !propio(t.trim()) && !(DEL_PAIS[lang] && DEL_PAIS[lang].test(t.trim())));
}

for (const ancho of [390, 1280]) {
  for (const oscuro of [false, true]) {
    test(`welcome and demo home at ${ancho} px, ${oscuro ? 'dark' : 'light'}, in three languages`, async () => {
      const z = await abrir({ reloj: RELOJ, ancho, alto: ancho < 500 ? 844 : 860, oscuro, ir: false });
      try {
        await cargar(z.page);
        await z.sembrar({ meta: [{ id: 'terminos', version: TERMINOS_VER, fecha: '2026-12-01T10:00:00', idioma: 'es', pais: 'BO' }] });
        for (const lang of ['es', 'en', 'pt']) {
          await enIdioma(z, lang);
          const faltan = await recorrer(z, lang, `${ancho}-${oscuro ? 'oscuro' : 'claro'}`);
          if (lang !== 'es') assert.deepEqual(faltan, [], lang);
        }
        assert.deepEqual(z.errores, []);
      } finally {
        await z.cerrar();
      }
    });
  }
}

test('the daily notice reaches the desktop in the interface language', async () => {
  const z = await abrir({ reloj: RELOJ });
  try {
    const casos = [
      ['es', 'BO', 'BOB', 'Cobranza de hoy', /^Hoy vence 1 cuota \(Bs [1-9][\d.,]+\) · 3 préstamos en mora$/],
      ['en', 'US', 'USD', 'Collections due today', /^1 installment due today \(\$[1-9][\d.,]+\) · 3 loans in arrears$/],
      ['pt', 'BR', 'BRL', 'Cobranças de hoje', /^Hoje vence 1 parcela \(R\$\s?[1-9][\d.,]+\) · 3 empréstimos em atraso$/],
    ];
    for (const [lang, pais, moneda, titulo, linea] of casos) {
      await z.page.evaluate(() => localStorage.removeItem('zelto.avisospc'));
      await z.sembrar(libro(moneda));
      await enRegion(z, { lang, pais, moneda });
      // a calendar handed over before the language changed (or by the page before the reload) may come
      // first: the one in the new language must follow
      await z.page.waitForFunction((t) => (JSON.parse(localStorage.getItem('zelto.avisospc')) || {}).titulo === t, titulo);
      const cfg = await z.page.evaluate(() => JSON.parse(localStorage.getItem('zelto.avisospc')));
      assert.match(cfg.mapa['2026-12-15'], linea, lang);
      if (lang !== 'es') {
        for (const t of Object.values(cfg.mapa)) assert.doesNotMatch(t, /cuota|mañana|promesa de|préstamo|en mora/, `${lang}: ${t}`);
      }
    }
  } finally {
    await z.cerrar();
  }
});
