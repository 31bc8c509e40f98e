// Region: suggestion from the device, applying a region, country helpers, defaults of a country,
// and exchange rates including the change of main currency.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { LOC, META } from '../../www/js/app/estado.js';
import { DOCS } from '../../www/js/core/catalogos.js';
import { MES, money, fdate } from '../../www/js/core/valores.js';
import * as R from '../../www/js/core/region.js';
import { ajustesPorDefecto } from '../../www/js/app/almacen.js';

// Local storage as the page has it, so that remembering the region can be checked.
const memoria = new Map();
globalThis.localStorage = {
  getItem: (k) => (memoria.has(k) ? memoria.get(k) : null),
  setItem: (k, v) => memoria.set(k, String(v)),
};

beforeEach(() => {
  R.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
  META.ajustes = ajustesPorDefecto();
});

describe('region suggested by the device', () => {
  const casos = [
    ['pt-PT', { lang: 'pt', pais: 'PT', moneda: 'EUR' }], ['en', { lang: 'en', pais: 'US', moneda: 'USD' }],
    ['fr-FR', { lang: 'es', pais: 'BO', moneda: 'BOB' }], ['es_AR', { lang: 'es', pais: 'AR', moneda: 'ARS' }],
    ['PT', { lang: 'pt', pais: 'BR', moneda: 'BRL' }], ['en-GB', { lang: 'en', pais: 'GB', moneda: 'GBP' }],
    ['es-OT', { lang: 'es', pais: 'BO', moneda: 'BOB' }], ['en-MX', { lang: 'en', pais: 'MX', moneda: 'MXN' }],
  ];
  for (const [tag, y] of casos) test(tag, () => assert.deepEqual(R.regionDispositivo(tag), y));
});

describe('aplicarRegion', () => {
  test('derives locale, date order, decimal mark, names and the ID labels, and remembers the region', () => {
    R.aplicarRegion({ lang: 'en', pais: 'US', moneda: 'USD' });
    assert.deepEqual({ ...LOC }, { lang: 'en', pais: 'US', moneda: 'USD', locale: 'en-US', mdy: true, dec: '.' });
    assert.equal(MES[0], 'Jan');
    assert.equal(fdate('2026-10-05'), '10/05/2026');
    assert.equal(money(-3), '-$3.00');
    assert.deepEqual(DOCS.slice(1, 3).map((d) => d.t), ['ID (front)', 'ID (back)']);
    assert.deepEqual(R.regionGuardada(), { lang: 'en', pais: 'US', moneda: 'USD' });

    R.aplicarRegion({ lang: 'pt', pais: 'PT', moneda: 'EUR' });
    assert.equal(LOC.locale, 'pt-PT');
    assert.equal(LOC.dec, ',');
    assert.equal(LOC.mdy, false);
    assert.deepEqual(DOCS.slice(1, 3).map((d) => d.t), ['CC (frente)', 'CC (verso)']);
    assert.equal(DOCS.length, 7);
  });

  test('"OT" takes the language default locale; unknown codes are ignored one by one', () => {
    R.aplicarRegion({ lang: 'pt', pais: 'OT' });
    assert.equal(LOC.locale, 'pt-BR');
    R.aplicarRegion({ lang: 'fr', pais: 'XX', moneda: 'USD' });
    assert.deepEqual([LOC.lang, LOC.pais, LOC.moneda], ['pt', 'OT', 'USD']);
    R.aplicarRegion({ lang: 'en', pais: 'toString', moneda: '__proto__' });
    assert.deepEqual([LOC.lang, LOC.pais, LOC.moneda], ['en', 'OT', 'USD']);
    assert.equal(LOC.locale, 'en-US');
  });

  test('a language switched for a document changes only the texts', () => {
    R.idiomaTemporal('en');
    assert.equal(LOC.lang, 'en');
    assert.equal(LOC.locale, 'es-BO');
    assert.equal(MES[9], 'Oct');
    R.idiomaTemporal('es');
    assert.equal(MES[9], 'oct');
  });
});

describe('country helpers', () => {
  const dePais = [
    ['pt', 'BR', 'do Brasil'], ['pt', 'US', 'dos Estados Unidos'], ['pt', 'PT', 'de Portugal'], ['pt', 'CU', 'de Cuba'],
    ['es', 'US', 'de los Estados Unidos'], ['es', 'BO', 'de Bolivia'], ['en', 'PE', 'of Peru'],
    ['en', 'DO', 'of the Dominican Republic'], ['es', 'OT', 'del país del acreedor'], ['en', 'OT', "of the lender's country"],
    ['pt', 'OT', 'do país do credor'], ['es', 'ZZ', 'del país del acreedor'],
  ];
  for (const [lang, k, y] of dePais) {
    test(`dePais ${lang} ${k} → ${y}`, () => {
      R.aplicarRegion({ lang });
      assert.equal(R.dePais(k), y);
    });
  }

  test('flags, names, the ID document and the sorted list', () => {
    assert.equal(R.bandera('BO'), '\u{1F1E7}\u{1F1F4}');
    for (const k of ['OT', 'bo', 'B', '', undefined]) assert.equal(R.bandera(k), '🌐');
    assert.equal(R.PAIS('ZZ'), R.PAIS('OT'));
    assert.equal(R.docId(), 'CI');
    R.aplicarRegion({ lang: 'pt', pais: 'MZ' });
    assert.equal(R.nombrePais('MZ'), 'Moçambique');
    assert.equal(R.docId(), 'BI');
    const l = R.listaPaises();
    assert.equal(l.length, 28);
    assert.equal(l.at(-1), 'OT');
    assert.deepEqual(l.slice(0, 4), ['AO', 'AR', 'BO', 'BR']);
    assert.ok(l.indexOf('ES') < l.indexOf('US'), 'Espanha before Estados Unidos');
  });

  test('currency names and choices', () => {
    assert.equal(R.nombreMoneda('USD'), 'Dólar estadounidense');
    assert.equal(R.nombreMoneda('XXX'), 'XXX');
    assert.equal(R.etiquetaMoneda('BOB'), 'BOB · Bs · Boliviano');
    assert.equal(R.etiquetaMoneda('USD'), 'USD · US$ · Dólar estadounidense');
    R.aplicarRegion({ lang: 'en' });
    assert.equal(R.nombreMoneda('GBP'), 'Pound sterling');
  });
});

describe('defaults of a country', () => {
  test('choosing Peru: phone code, the untouched default city and the legal profile', () => {
    const A = META.ajustes;
    A.pais = 'BO';
    R.aplicarDefaultsPais('PE');
    assert.equal(A.paisWa, '51');
    assert.equal(A.ciudad, 'Lima');
    assert.ok(A.moraRegla && A.moraRegla.tipo);
  });
  test('a city typed by the user stays unless forced; "OT" has no phone code', () => {
    const A = META.ajustes;
    A.pais = 'BO';
    A.ciudad = 'Montero';
    R.aplicarDefaultsPais('OT');
    assert.deepEqual([A.paisWa, A.ciudad], ['', 'Montero']);
    R.aplicarDefaultsPais('CL', true);
    assert.deepEqual([A.paisWa, A.ciudad], ['56', 'Santiago']);
  });
  test('the same country, not forced, keeps the legal settings', () => {
    const A = META.ajustes;
    A.pais = 'BO';
    A.tasaMax = 0.025;
    R.aplicarDefaultsPais('BO');
    assert.equal(A.tasaMax, 0.025);
  });
  test('guardarRegion copies the region and the phone code, unless the form keeps its code', async () => {
    R.aplicarRegion({ lang: 'pt', pais: 'BR', moneda: 'BRL' });
    META.ajustes.paisWa = '999';
    await R.guardarRegion({ conservarWa: true });
    assert.deepEqual([META.ajustes.idioma, META.ajustes.pais, META.ajustes.moneda, META.ajustes.paisWa], ['pt', 'BR', 'BRL', '999']);
    await R.guardarRegion();
    assert.equal(META.ajustes.paisWa, '55');
  });
});

describe('exchange rates', () => {
  test('switching bolivianos to dollars at 6.96', () => {
    const A = { tasas: { USD: 6.96, EUR: 7.6 }, monedas: ['USD', 'EUR'] };
    R.cambiarMonedaPrincipal(A, 'BOB', 'USD');
    assert.deepEqual(A, { tasas: { EUR: 1.09195, BOB: 0.143678 }, monedas: ['EUR', 'BOB'] });
  });
  test('switching to a currency without a rate drops every rate', () => {
    const A = { tasas: { USD: 6.96 }, monedas: ['USD'] };
    R.cambiarMonedaPrincipal(A, 'BOB', 'PEN');
    assert.deepEqual(A, { tasas: {}, monedas: ['USD', 'BOB'] });
  });
  test('fx, conv and the active currencies', () => {
    META.ajustes.tasas = { USD: 6.96, EUR: 0, PEN: -1, ARS: 'x' };
    META.ajustes.monedas = ['USD', 'EUR', 'BOB', 'ZZZ', 'USD'];
    const casos = [[undefined, 1], ['BOB', 1], ['USD', 6.96], ['EUR', undefined], ['PEN', undefined], ['ARS', undefined]];
    for (const [m, y] of casos) assert.equal(R.fx(m), y, String(m));
    assert.equal(R.conv(100.555, 'USD'), 699.86);
    assert.equal(R.conv(100, 'EUR'), 0);
    assert.equal(R.conv(10.005, 'BOB'), 10.01);
    assert.deepEqual(R.monedasActivas(), ['BOB', 'USD']);
  });
});
