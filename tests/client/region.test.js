// Region: suggestion from the device, applying a region, country helpers, defaults of a country,
// and exchange rates including the change of main currency.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { LOC, META, S, enganchar } from '../../www/js/app/estado.js';
import { DOCS } from '../../www/js/core/catalogos.js';
import { MES, money, fdate } from '../../www/js/core/valores.js';
import * as R from '../../www/js/core/region.js';
import { ajustesPorDefecto, cargarBase } from '../../www/js/app/almacen.js';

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
    assert.equal(R.PAIS('toString'), R.PAIS('OT'));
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
    assert.equal(R.nombreMoneda('constructor'), 'constructor');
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
    const casos = [[undefined, 1], ['BOB', 1], ['USD', 6.96], ['EUR', undefined], ['PEN', undefined], ['ARS', undefined],
      ['constructor', undefined], ['toString', undefined]];
    for (const [m, y] of casos) assert.equal(R.fx(m), y, String(m));
    assert.equal(R.conv(100.555, 'USD'), 699.86);
    assert.equal(R.conv(100, 'EUR'), 0);
    assert.equal(R.conv(10.005, 'BOB'), 10.01);
    assert.deepEqual(R.monedasActivas(), ['BOB', 'USD']);
  });
});

describe('the region form and the rate actions', () => {
  let avisos;
  beforeEach(async () => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    R.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    avisos = [];
    enganchar({ toast: (m) => avisos.push(m) });
  });
  const log = () => Object.values(S.bitacora).map((e) => e.texto);

  test('a new country and currency: defaults of the country, rates re-based, logged', async () => {
    META.ajustes.tasas = { USD: 6.96 };
    META.ajustes.monedas = ['USD'];
    const r = await R.guardarFormRegion({ lang: 'es', pais: 'PE', moneda: 'USD', wa: '999', ciudad: 'Cusco' });
    assert.deepEqual(r, { cambioPais: true });
    assert.deepEqual([LOC.pais, LOC.moneda], ['PE', 'USD']);
    const A = META.ajustes;
    assert.deepEqual([A.pais, A.moneda, A.paisWa, A.ciudad], ['PE', 'USD', '51', 'Lima']);
    assert.deepEqual(A.tasas, { BOB: 0.143678 });
    assert.deepEqual(A.monedas, ['BOB']);
    assert.deepEqual(log(), ['Región: Perú · Español · USD']);
    assert.deepEqual(avisos, ['Región guardada']);
  });

  test('the same country keeps the typed code and city', async () => {
    await R.guardarFormRegion({ lang: 'en', pais: 'BO', moneda: 'BOB', wa: '+ 59 1', ciudad: ' Montero ' });
    assert.deepEqual([META.ajustes.paisWa, META.ajustes.ciudad, META.ajustes.idioma], ['591', 'Montero', 'en']);
    META.ajustes.paisWa = '777';
    await R.guardarFormRegion({ lang: 'en', pais: 'BO', moneda: 'BOB', wa: '', ciudad: 'Warnes' });
    assert.equal(META.ajustes.paisWa, '777');
  });

  test('a currency with loans cannot be removed; otherwise it goes with its rate', async () => {
    META.ajustes.monedas = ['USD', 'EUR'];
    META.ajustes.tasas = { USD: 6.96, EUR: 7.5 };
    S.rorizedod = { pr1: { id: 'pr1', moneda: 'USD' }, pr2: { id: 'pr2' } };
    assert.equal(await R.quitarMoneda('USD'), false);
    assert.equal(await R.quitarMoneda('BOB'), false);
    assert.deepEqual(avisos, ['Hay préstamos en USD: no se puede quitar esa moneda.', 'Hay préstamos en BOB: no se puede quitar esa moneda.']);
    assert.equal(await R.quitarMoneda('EUR'), true);
    assert.deepEqual([META.ajustes.monedas, META.ajustes.tasas], [['USD'], { USD: 6.96 }]);
  });

  test('adding a currency needs a choice and adds it once', async () => {
    assert.equal(await R.agregarMoneda(''), false);
    assert.deepEqual(avisos, ['Elige una moneda.']);
    await R.agregarMoneda('EUR');
    await R.agregarMoneda('EUR');
    assert.deepEqual(META.ajustes.monedas, ['EUR']);
  });

  const tasas = [
    [{ USD: '6,96', EUR: '' }, true, { USD: 6.96 }],
    [{ USD: '6.96', EUR: '7,5' }, true, { USD: 6.96, EUR: 7.5 }],
    [{ USD: '0' }, false, { EUR: 7 }],
    [{ USD: 'abc' }, false, { EUR: 7 }],
    [{ USD: '-3' }, false, { EUR: 7 }],
    [{ USD: '6,96', EUR: 'x' }, false, { EUR: 7 }],
  ];
  for (const [textos, ok, y] of tasas) {
    test(`saving rates ${JSON.stringify(textos)}`, async (t) => {
      t.mock.timers.enable({ apis: ['Date'], now: new Date(2026, 9, 5, 10).getTime() });
      META.ajustes.tasas = { EUR: 7 };
      assert.equal(await R.guardarTasas(textos), ok);
      assert.deepEqual(META.ajustes.tasas, y);
      assert.deepEqual(avisos, [ok ? 'Tipos de cambio guardados' : 'Revisa los tipos de cambio.']);
      assert.equal(META.ajustes.tasasFecha, ok ? '2026-10-05' : undefined);
      assert.deepEqual(log(), ok ? ['Tipos de cambio actualizados'] : []);
    });
  }

  const respuestas = [
    ['a network failure', async () => { throw new Error('red'); }, {}, 'Sin conexión: no se pudo consultar el tipo de cambio.'],
    ['unreadable JSON', async () => ({ json: async () => { throw new SyntaxError('x'); } }), {}, 'Sin conexión: no se pudo consultar el tipo de cambio.'],
    ['an error answer', async () => ({ json: async () => ({ result: 'error' }) }), {}, 'No se pudo obtener el tipo de cambio.'],
    ['no rates', async () => ({ json: async () => ({ result: 'success' }) }), {}, 'No se pudo obtener el tipo de cambio.'],
    ['none of ours', async () => ({ json: async () => ({ result: 'success', rates: { JPY: 21 } }) }), {}, 'No se encontró esa moneda en la consulta.'],
    ['rates found', async () => ({ json: async () => ({ result: 'success', rates: { USD: 0.1437, EUR: 0, ARS: 150 } }) }),
      { USD: '6,9589', ARS: '0,0066667' }, 'Valores consultados. Revísalos y presiona «Guardar tipos de cambio».'],
  ];
  for (const [nombre, pedir, valores, msg] of respuestas) {
    test(`looking rates up: ${nombre}`, async () => {
      const urls = [];
      const r = await R.consultarTasas(['USD', 'EUR', 'ARS'], (u, o) => { urls.push([u, o.cache]); return pedir(); });
      assert.deepEqual(r, { valores, msg });
      assert.deepEqual(urls, [['https://open.er-api.com/v6/latest/BOB', 'no-store']]);
    });
  }
});
