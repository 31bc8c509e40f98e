// Translation on a page without a bridge: lookups, values carried over, "{*}" keys, separators,
// sentences, the cache, and the translation of a piece of the page.
import { test, describe, before } from 'node:test';
import assert from 'node:assert/strict';
import { LOC } from '../../www/js/app/estado.js';
import { registrar, TABLA } from '../../www/js/i18n/tabla.js';
import { tr, trCore, LT, cargarDiccionario, conValores } from '../../www/js/core/traduccion.js';
import { aplicarRegion } from '../../www/js/core/region.js';

// A few keys of the shape the screens use.
before(() => {
  registrar({
    'Por cobrar · {0}': ['Receivable · {0}', 'A receber · {0}'],
    'Garante: {*}': ['Guarantor: {*}', 'Fiador: {*}'],
    'Préstamos': ['Loans', 'Empréstimos'],
    'Vence el {0}': ['Due on {0}', 'Vence em {0}'],
    'Cuota {0} de {1}': ['Instalment {0} of {1}', 'Parcela {0} de {1}'],
    '{0} de {1} pagadas': ['{1} paid of {0}', '{0} de {1} pagas'],
    'Código': ['Code', 'Código'],
    'Revisa los datos.': ['Check the data.', 'Verifique os dados.'],
    'Llama al cliente.': ['Call the client.', 'Ligue para o cliente.'],
    'Habla con el Dr. Pérez.': ['Talk to Dr. Pérez.', 'Fale com o Dr. Pérez.'],
    'Clientes': ['Clients', 'Clientes'],
  });
});

describe('tr in English', () => {
  before(() => aplicarRegion({ lang: 'en', pais: 'BO', moneda: 'BOB' }));
  const casos = [
    ['Préstamos', 'Loans'],
    ['Por cobrar · Bs 1.234,50', 'Receivable · Bs 1.234,50'],
    ['Por cobrar · US$ -2.500,00', 'Receivable · US$ -2.500,00'],
    ['Por cobrar · 1.234,50 Kz', 'Receivable · 1.234,50 Kz'],
    ['Por cobrar · 12,5 %', 'Receivable · 12,5 %'],
    ['Vence el October 5, 2026', 'Due on October 5, 2026'],
    ['Vence el Monday, October 5', 'Due on Monday, October 5'],
    ['Vence el 05/10/2026', 'Due on 05/10/2026'],
    ['Cuota 3 de 12', 'Instalment 3 of 12'],
    ['4 de 10 pagadas', '10 paid of 4'],
    ['Vence el PR-0001', 'Due on PR-0001'],
    ['Bs 1.234,50', 'Bs 1.234,50'],
    ['October 5, 2026', 'October 5, 2026'],
    ['Garante: Juan Pérez Rojas', 'Guarantor: Juan Pérez Rojas'],
    ['Código:', 'Code:'],
    ['Préstamos.', 'Loans.'],
    ['Clientes · Préstamos', 'Clients · Loans'],
    ['Clientes · Bs 200,00', 'Clients · Bs 200,00'],
    ['Revisa los datos. Llama al cliente. Habla con el Dr. Pérez.', 'Check the data. Call the client. Talk to Dr. Pérez.'],
    ['  Préstamos \n', '  Loans \n'],
    ['Revisa   los\n datos.', 'Check the data.'],
    ['Texto sin traducción', 'Texto sin traducción'],
    ['', ''], ['   ', '   '], ['123', '123'],
  ];
  for (const [es, en] of casos) test(JSON.stringify(es), () => assert.equal(tr(es), en));

  test('absent values pass unchanged', () => {
    assert.equal(tr(undefined), undefined);
    assert.equal(tr(null), null);
  });

  test('a missing text is recorded by an installed collector under its placeholder form', () => {
    globalThis.FALTANTES = new Map();
    assert.equal(trCore('Saldo de Bs 50,00 hoy'), 'Saldo de Bs 50,00 hoy');
    assert.deepEqual([...globalThis.FALTANTES], [['Saldo de {0} hoy', 'Saldo de Bs 50,00 hoy']]);
    delete globalThis.FALTANTES;
  });

  test('the cache answers repeated texts and is dropped when entries are registered', () => {
    assert.equal(tr('Nuevo texto'), 'Nuevo texto');
    registrar({ 'Nuevo texto': ['New text', 'Texto novo'] });
    assert.equal(tr('Nuevo texto'), 'New text');
  });
});

describe('other languages', () => {
  test('Portuguese uses its own month names in values', () => {
    aplicarRegion({ lang: 'pt', pais: 'BR', moneda: 'BRL' });
    assert.equal(tr('Vence el 5 de outubro de 2026'), 'Vence em 5 de outubro de 2026');
    assert.equal(tr('Por cobrar · R$ 1.234,50'), 'A receber · R$ 1.234,50');
  });
  test('Spanish is never looked up', () => {
    aplicarRegion({ lang: 'es' });
    assert.equal(tr('Préstamos'), 'Préstamos');
  });
  test('LT picks the current language, else Spanish', () => {
    aplicarRegion({ lang: 'pt' });
    assert.equal(LT({ es: 'Hola', en: 'Hi', pt: 'Olá' }), 'Olá');
    assert.equal(LT({ es: 'Hola', en: 'Hi' }), 'Hola');
    LOC.lang = 'es';
    cargarDiccionario();
  });
  test('the foundation texts have both translations', () => {
    const sinPar = Object.keys(TABLA.en).filter((k) => !(k in TABLA.pt));
    assert.deepEqual(sinPar, []);
  });
});

describe('values recognised inside a text', () => {
  const casos = [
    // [language, text, placeholder form, values]
    ['es', 'Saldo: Bs 1.234,50', 'Saldo: {0}', ['Bs 1.234,50']],
    ['es', 'Cuota 3 de 12', 'Cuota {0} de {1}', ['3', '12']],
    ['es', 'Vence el 5 de octubre de 2026', 'Vence el {0}', ['5 de octubre de 2026']],
    ['es', 'Vence el lunes 5 de octubre', 'Vence el {0}', ['lunes 5 de octubre']],
    ['es', 'Pagado el 5 oct', 'Pagado el {0}', ['5 oct']],
    ['es', 'R-00012 y PR-0001', '{0} y {1}', ['R-00012', 'PR-0001']],
    ['es', 'Tasa 3,5 %', 'Tasa {0}', ['3,5 %']],
    ['es', 'Mora de - Bs 5,00', 'Mora de {0}', ['- Bs 5,00']],
    ['es', 'Saldo \u2212US$ 7', 'Saldo {0}', ['\u2212US$ 7']],
    ['es', 'Total 1.234,50 Kz hoy', 'Total {0} hoy', ['1.234,50 Kz']],
    ['es', 'A las 14:30, el 05/10/2026', 'A las {0}, el {1}', ['14:30', '05/10/2026']],
    ['es', 'Son: Mil 50/100 bolivianos', 'Son: Mil {0} bolivianos', ['50/100']],
    ['es', 'Cuenta 1\u00a0234,50 €', 'Cuenta {0}', ['1\u00a0234,50 €']],
    ['es', 'octubre 2026', '{0}', ['octubre 2026']],
    ['es', 'Marzo es el mes del mar', 'Marzo es el mes del {0}', ['mar']],
    ['es', 'Enero, marzo', 'Enero, {0}', ['marzo']],
    ['es', 'Cobros de la semana', 'Cobros de la semana', []],
    ['es', 'Pesos: Q 100 y L 50 y RD$ 9', 'Pesos: {0} y {1} y {2}', ['Q 100', 'L 50', 'RD$ 9']],
    ['es', 'Gs. 150.000 y Bs. 20', '{0} y {1}', ['Gs. 150.000', 'Bs. 20']],
    ['es', 'BsQ 100', 'BsQ {0}', ['100']],
    ['en', 'Due Oct 5', 'Due {0}', ['Oct 5']],
    ['en', 'Due on Monday, October 5, 2026', 'Due on {0}', ['Monday, October 5, 2026']],
    ['en', '-$1,234.50 late', '{0} late', ['-$1,234.50']],
    ['pt', 'Vence em 5 de out. de 2026', 'Vence em {0}', ['5 de out. de 2026']],
    ['pt', 'segunda-feira, 5 de outubro', '{0}', ['segunda-feira, 5 de outubro']],
  ];
  for (const [lang, t, forma, vals] of casos) {
    test(`${lang}: ${t}`, () => {
      aplicarRegion({ lang });
      assert.deepEqual(conValores(t), [forma, vals]);
    });
  }
});
