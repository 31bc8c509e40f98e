// Every country's legal texts, as the parameters sheet and the loan notes show them, have an English and a
// Portuguese translation that keeps each figure, article and law number of the original.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { LOC } from '../../www/js/app/estado.js';
import { tr } from '../../www/js/core/traduccion.js';
import { aplicarRegion, dePais } from '../../www/js/core/region.js';
import { capital1 } from '../../www/js/core/valores.js';
import { LEYES, ajustesLegales } from '../../www/js/leyes/topes.js';
import { notaTope, notasLegales, bannerTope } from '../../www/js/views/legal.js';
import { conReferencia } from '../../www/js/i18n/leyes.js';
// The loan side's own entries, which the page loads with its screens.
import '../../www/js/i18n/prestamos.js';
import '../../www/js/i18n/libro.js';
import { ajustes } from './finanzas_base.js';

const numeros = (s) => (s.match(/\d+(?:[.,/]\d+)*/g) || []).sort();
const piezas = (h) => String(h).split(/<[^>]+>/).map((t) => t.replace(/&#39;/g, "'").replace(/&amp;/g, '&').trim()).filter((t) => /\p{L}/u.test(t));

// The texts of one country's profile as they reach the screen.
function textosPerfil(pais) {
  const { tope, mora, notas } = LEYES[pais];
  const t = [tope.nombre, tope.ref, ...notas];
  if (tope.tipo === 'variable') t.push(capital1(tope.nombre), tope.cada, tope.vigente, `Lo publica ${tope.autoridad} ${tope.cada}.`);
  if (mora.ref) t.push(mora.ref);
  return t;
}

// The cap and late-charge messages of a country in each state: within, late charge cut, above, expired.
function textosMensajes(pais) {
  const base = ajustes({ pais, ...ajustesLegales(pais) });
  const cap = base.tasaMax || 0.05;
  const A = { ...base, tasaMax: cap };
  const hoy = '2026-12-15';
  const dentro = '2026-09-01';
  const an = (x) => ({ tasaPactada: 0.002, tasaMora: 0.001, tm: cap * x, moraLimitada: false, legalOk: true, legalMoraOk: true, ...x });
  return [
    notaTope(cap / 2, 0, 0, A, pais, dentro), notaTope(cap / 2, 0.01, 0.001, A, pais, dentro), notaTope(cap * 2, 0, 0, A, pais, hoy),
    notaTope(cap / 2, 0.5, 0.5, { ...A, moraTope: false }, pais, dentro), notaTope(cap / 2, 0, 0, { ...A, tasaMax: 0 }, pais, dentro),
    notasLegales(an({ moraLimitada: true }), A, pais, dentro), notasLegales(an({ legalOk: false }), A, pais, dentro),
    notasLegales(an({ legalMoraOk: false }), A, pais, dentro), bannerTope({ ...A, topeHasta: '2026-10-31' }, hoy, pais),
  ].flatMap(piezas);
}

for (const [lang, moneda] of [['en', 'USD'], ['pt', 'BRL']]) {
  describe(`legal texts in ${lang}`, () => {
    before(() => { globalThis.FALTANTES = new Map(); });
    after(() => { delete globalThis.FALTANTES; aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }); });

    for (const pais of Object.keys(LEYES)) {
      test(`${pais}: every text is in the table and keeps its numbers`, () => {
        aplicarRegion({ lang: 'es', pais, moneda });
        const mensajes = textosMensajes(pais);
        aplicarRegion({ lang, pais, moneda });
        globalThis.FALTANTES.clear();
        for (const es of [...textosPerfil(pais), ...mensajes]) {
          const dicho = tr(es);
          assert.deepEqual(numeros(dicho), numeros(es), `${es}\n→ ${dicho}`);
        }
        // A lone full stop left by splitting sentences is no text to translate.
        assert.deepEqual([...globalThis.FALTANTES.values()].filter((t) => /\p{L}/u.test(t)), []);
      });
    }

    test('the heading names the country in the screen\'s language', () => {
      aplicarRegion({ lang, pais: 'PE', moneda });
      assert.equal(tr(`Marco legal ${dePais('PE')}`), lang === 'en' ? 'Legal framework of Peru' : 'Marco legal do Peru');
      assert.equal(tr('Lo publica Banco Central del Ecuador cada mes.'),
        lang === 'en' ? 'Published every month by the Banco Central del Ecuador.' : 'Publicada todo mês pelo Banco Central del Ecuador.');
      assert.equal(LOC.lang, lang);
    });
  });
}

test('a reference inside a message numbers its values after those before it', () => {
  const casos = [
    ['{0} mensual supera el tope legal de {1} ({R}).', 'art. {0} de la Ley {1}', '{0} mensual supera el tope legal de {1} (art. {2} de la Ley {3}).'],
    ['La mora de {0} diario supera ({R}) y {1}.', 'Ley {0}', 'La mora de {0} diario supera (Ley {1}) y {2}.'],
    ['En {*} ({R}).', 'art. {0} y art. {1}', 'En {*} (art. {0} y art. {1}).'],
  ];
  for (const [plantilla, ref, esperado] of casos) {
    const antes = (plantilla.slice(0, plantilla.indexOf('{R}')).match(/\{\d+\}/g) || []).length;
    assert.equal(conReferencia(plantilla, ref, antes), esperado);
  }
});
