// Values: rounding, reading typed amounts, locale notation, money, calendar arithmetic and number words.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import { LOC } from '../../www/js/app/estado.js';
import * as V from '../../www/js/core/valores.js';

// Sets the region fields the values read, without the region module (tested on its own).
function region(lang, pais, moneda, locale, { mdy = false } = {}) {
  Object.assign(LOC, { lang, pais, moneda, locale, mdy });
  V.vaciarFormatos();
  LOC.dec = V.fmtNum(1.5, 2).replace(/\d/g, '').slice(-1) || ',';
  V.fijarCalendario(lang);
}
const BOLIVIA = () => region('es', 'BO', 'BOB', 'es-BO');

describe('r2', () => {
  const casos = [
    [1.005, 1.01], [2.675, 2.68], [1.255, 1.26], [-1.005, -1.01], [-2.5, -2.5], [1234.565, 1234.57],
    [0.125, 0.13], [-0.125, -0.13], [0, 0], [123456789.015, 123456789.02], [0.1 + 0.2, 0.3], [-0.004, -0],
  ];
  for (const [x, y] of casos) test(`${x} → ${y}`, () => assert.equal(V.r2(x), y));
});

describe('num', () => {
  const casos = [
    // [text, decimal separator of the locale, expected]
    ['1.234,56', ',', 1234.56], ['1,234.56', ',', 1234.56], ['1,234', ',', 1.234], ['1,234', '.', 1234],
    ['1,5', ',', 1.5], ['1,5', '.', 1.5], ['1.234.567', ',', 1234567], ['1,234,567', ',', 1234567],
    ['Bs 1.500', ',', 1.5], ['Bs 1.500', '.', 1.5], ['US$ 2,500.75', ',', 2500.75], ['\u2212 45,5', ',', -45.5],
    ['-1,234,567', '.', -1234567], ['-12,345', '.', -12345], ['12,3456', '.', 12.3456], ['1,2,3.4', ',', 123.4],
    ['5.', ',', 5], ['.5', ',', 0.5], ['(300)', ',', 300], ['  7  ', ',', 7],
    ['12-3', ',', NaN], ['-', ',', NaN], ['', ',', NaN], ['abc', ',', NaN], ['1.234,5,6', ',', NaN], ['--5', ',', NaN],
  ];
  for (const [t, dec, y] of casos) {
    test(`«${t}» with "${dec}" → ${y}`, () => {
      LOC.dec = dec;
      assert.deepEqual(V.num(t), y);
    });
  }
  test('absent values are NaN and numbers pass unchanged', () => {
    assert.ok(Number.isNaN(V.num(undefined)));
    assert.ok(Number.isNaN(V.num(null)));
    assert.equal(V.num(12.5), 12.5);
    assert.ok(Number.isNaN(V.num(NaN)));
  });
});

describe('amounts typed with a single point where the decimal mark is a comma', () => {
  const casos = [
    // [text, decimal separator of the locale, asks which was meant]
    ['2.500', ',', true], ['Bs 1.500', ',', true], ['-250.000', ',', true], ['999.999', ',', true],
    ['2.500', '.', false], ['2.50', ',', false], ['2.5000', ',', false], ['1234.500', ',', false],
    ['2.500.000', ',', false], ['2.500,00', ',', false], ['2,500', ',', false], ['2500', ',', false], ['', ',', false],
  ];
  for (const [t, dec, pregunta] of casos) {
    test(`«${t}» with "${dec}" ${pregunta ? 'asks' : 'does not ask'}`, () => {
      LOC.dec = dec;
      assert.equal(V.ambiguo(t), pregunta);
    });
  }

  test('the values the program writes into fields never ask, and read back unchanged', () => {
    for (const dec of [',', '.']) {
      LOC.dec = dec;
      fc.assert(fc.property(fc.integer({ min: -1e9, max: 1e11 }), (c) => {
        const x = c / 100;
        const t = V.enCampo(x);
        return !V.ambiguo(t) && V.num(t) === x;
      }), { numRuns: 5000 });
      // percentages with up to four decimals too
      for (const x of [0.125, 0.05, 3, 0.758, 114.1325]) assert.equal(V.num(V.enCampo(x)), x);
    }
    LOC.dec = ',';
    assert.deepEqual([V.enCampo(468.92), V.enCampo(2500), V.enCampo(0.125), V.enCampo(''), V.enCampo('3'), V.enCampo(undefined)], ['468,92', '2500', '0,125', '', '3', '']);
  });
});

describe('number notation and money', () => {
  const casos = [
    // [region, call, expected]
    [['es', 'ES', 'EUR', 'es-ES'], () => V.fmtNum(1234, 0), '1.234'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.fmtNum(1234.5, 2), '1.234,50'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.fmtNum('x', 2), '0,00'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.fmtNum(2.5, 0), '3'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.fmtNum(-2.5, 0), '-3'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.pct(0.03), '3,0%'],
    [['en', 'US', 'USD', 'en-US'], () => V.pct(0.12345, 2), '12.35%'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(1234.5), 'Bs 1.234,50'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(-1234.5), 'Bs -1.234,50'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(2500, 'USD'), 'US$ 2.500,00'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(1234.5, 'EUR'), '1.234,50 €'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(1234.5, 'AOA'), '1.234,50 Kz'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(1234.56, 'BOB', true), 'Bs 1.235'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(5, 'XYZ'), 'XYZ 5,00'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(undefined), 'Bs 0,00'],
    [['es', 'CL', 'CLP', 'es-CL'], () => V.money(15000), '$ 15.000'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(15000, 'CLP'), 'CLP$ 15.000'],
    [['en', 'US', 'USD', 'en-US'], () => V.money(-1234.5), '-$1,234.50'],
    [['en', 'US', 'USD', 'en-US'], () => V.money(1234.5, 'EUR'), '€1,234.50'],
    [['en', 'GB', 'GBP', 'en-GB'], () => V.money(10, 'USD'), 'US$ 10.00'],
    [['en', 'GB', 'GBP', 'en-GB'], () => V.money(10), '£10.00'],
    [['pt', 'PT', 'EUR', 'pt-PT'], () => V.money(1234.5), '1\u00a0234,50 €'],
    [['pt', 'BR', 'BRL', 'pt-BR'], () => V.money(1234.5), 'R$ 1.234,50'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.bs0(1234.5, 'USD'), 'US$ 1.235'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.nfm(1234.5, 'PYG'), '1.235'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.decMon('ZZZ'), 2],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.simbolo('VES'), 'VES'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.money(5, 'constructor'), 'constructor 5,00'],
    [['es', 'BO', 'BOB', 'es-BO'], () => V.decMon('toString'), 2],
  ];
  for (const [r, f, y] of casos) {
    test(`${r.join(' ')}: ${f.toString().slice(6)} → ${y}`, () => {
      region(...r);
      assert.equal(f(), y);
    });
  }
  test('the formatter cache follows a region change', () => {
    region('en', 'US', 'USD', 'en-US');
    assert.equal(V.fmtNum(1234.5, 2), '1,234.50');
    region('es', 'BO', 'BOB', 'es-BO');
    assert.equal(V.fmtNum(1234.5, 2), '1.234,50');
  });
});

describe('calendar arithmetic', () => {
  const edates = [
    ['2024-01-31', 1, '2024-02-29'], ['2023-01-31', 1, '2023-02-28'], ['2024-03-31', -1, '2024-02-29'],
    ['2024-08-31', 6, '2025-02-28'], ['2024-01-15', -13, '2022-12-15'], ['2024-12-31', 1, '2025-01-31'],
    ['2024-05-10', 0, '2024-05-10'], ['2024-01-31', 12, '2025-01-31'],
  ];
  for (const [s, m, y] of edates) test(`edate(${s}, ${m}) → ${y}`, () => assert.equal(V.edate(s, m), y));

  const diffs = [['2024-03-01', '2024-02-28', 2], ['2023-03-01', '2023-02-28', 1], ['2024-01-01', '2024-12-31', -365]];
  for (const [a, b, y] of diffs) test(`diff(${a}, ${b}) → ${y}`, () => assert.equal(V.diff(a, b), y));

  test('addDays, addMonthKey and round trips through milliseconds', () => {
    assert.equal(V.addDays('2024-02-28', 2), '2024-03-01');
    assert.equal(V.addDays('2024-03-01', -1), '2024-02-29');
    assert.equal(V.addMonthKey('2024-11', 3), '2025-02');
    assert.equal(V.addMonthKey('2024-01', -1), '2023-12');
    assert.equal(V.fromT(V.toT('2026-03-29')), '2026-03-29');
    assert.equal(V.toT('2026-10-05T13:45:00'), V.toT('2026-10-05'));
  });

  // Dates are written from the day count and read by position: both must agree with the Date object
  // across the whole four-digit range, leap days and century years included.
  const DIA = 86400000;
  test('a date written from milliseconds is the one the Date object gives', () => {
    fc.assert(fc.property(fc.integer({ min: -62167219200000 - 5 * DIA, max: 253402300799999 + 5 * DIA }),
      (t) => V.fromT(t) === new Date(t).toISOString().slice(0, 10)), { numRuns: 20000 });
  });
  test('a date read back gives its own day, and odd texts are read as before', () => {
    // from year 100: Date.UTC reads years below 100 as 19xx, as it always has here
    const desde = Date.UTC(100, 0, 1) / DIA, hasta = Date.UTC(9999, 11, 31) / DIA;
    fc.assert(fc.property(fc.integer({ min: desde, max: hasta }), (d) => V.toT(V.fromT(d * DIA)) === d * DIA), { numRuns: 20000 });
    const antes = (s) => { const [y, m, d] = String(s).slice(0, 10).split('-').map(Number); return Date.UTC(y, m - 1, d); };
    for (const s of ['2026-1-5', '2026-10--5', '2026-10', '', 'x', '2026-02-30', '0099-03-01']) assert.equal(V.toT(s), antes(s), s);
  });
});

describe('typed dates: the accepted years', () => {
  const casos = [
    // [text, a date to accept, a well-formed date outside the years]
    ['1900-01-01', true, false], ['2199-12-31', true, false], ['2026-10-05', true, false], ['2024-02-29', true, false],
    ['1899-12-31', false, true], ['2200-01-01', false, true], ['0026-01-10', false, true], ['9999-01-10', false, true],
    ['2025-02-29', false, false], ['2026-13-01', false, false], ['2026-04-31', false, false], ['2026-00-10', false, false],
    ['2026-1-5', false, false], ['', false, false], [undefined, false, false], ['+010000-01-10', false, false],
  ];
  for (const [s, valida, fuera] of casos) {
    test(`${s}`, () => assert.deepEqual([V.fechaValida(s), V.fechaFuera(s)], [valida, fuera]));
  }

  test('every date within the years prints as typed, in both orders', () => {
    const desde = V.toT('1900-01-01') / 86400000, hasta = V.toT('2199-12-31') / 86400000;
    fc.assert(fc.property(fc.integer({ min: desde, max: hasta }), (d) => {
      const s = V.fromT(d * 86400000);
      const [y, m, dd] = s.split('-');
      LOC.mdy = false;
      const dmy = V.fdate(s);
      LOC.mdy = true;
      const mdy = V.fdate(s);
      LOC.mdy = false;
      return V.fechaValida(s) && dmy === `${dd}/${m}/${y}` && mdy === `${m}/${dd}/${y}` && V.toT(s) === d * 86400000;
    }), { numRuns: 5000 });
  });
});

describe('dates written by language', () => {
  const casos = [
    // [region, function, argument, expected]
    [['es', 'BO', 'BOB', 'es-BO'], 'fdate', '2026-10-05', '05/10/2026'],
    [['en', 'US', 'USD', 'en-US', { mdy: true }], 'fdate', '2026-10-05', '10/05/2026'],
    [['es', 'BO', 'BOB', 'es-BO'], 'fdate', '', '—'],
    [['es', 'BO', 'BOB', 'es-BO'], 'fshort', '2026-10-05', '5 oct'],
    [['pt', 'BR', 'BRL', 'pt-BR'], 'fshort', '2026-10-05', '5 out'],
    [['en', 'US', 'USD', 'en-US'], 'fshort', '2026-10-05', 'Oct 5'],
    [['es', 'BO', 'BOB', 'es-BO'], 'fshort', null, '—'],
    [['es', 'BO', 'BOB', 'es-BO'], 'flarga', '2026-10-05', '5 de octubre de 2026'],
    [['pt', 'BR', 'BRL', 'pt-BR'], 'flarga', '2026-10-05', '5 de outubro de 2026'],
    [['en', 'US', 'USD', 'en-US'], 'flarga', '2026-10-05', 'October 5, 2026'],
    [['es', 'BO', 'BOB', 'es-BO'], 'flarga', '', '—'],
    [['es', 'BO', 'BOB', 'es-BO'], 'mlabel', '2026-10', 'octubre 2026'],
    [['pt', 'BR', 'BRL', 'pt-BR'], 'mlabel', '2026-10', 'outubro de 2026'],
    [['en', 'US', 'USD', 'en-US'], 'mlabel', '2026-10', 'October 2026'],
    [['es', 'BO', 'BOB', 'es-BO'], 'fdiaLargo', '2026-10-05', 'lunes 5 de octubre'],
    [['pt', 'BR', 'BRL', 'pt-BR'], 'fdiaLargo', '2026-10-05', 'segunda-feira, 5 de outubro'],
    [['en', 'US', 'USD', 'en-US'], 'fdiaLargo', '2026-10-05', 'Monday, October 5'],
    [['es', 'BO', 'BOB', 'es-BO'], 'diaSemana', '2026-09-09', 'miércoles'],
    [['es', 'BO', 'BOB', 'es-BO'], 'mlabel', '', '—'],
    [['en', 'US', 'USD', 'en-US'], 'fdiaLargo', undefined, '—'],
    [['es', 'BO', 'BOB', 'es-BO'], 'mlabel', '2026-09', 'septiembre 2026'],
    [['pt', 'BR', 'BRL', 'pt-BR'], 'mlabel', '2026-03', 'março de 2026'],
  ];
  for (const [r, f, s, y] of casos) {
    test(`${r[0]}: ${f}(${s}) → ${y}`, () => {
      region(...r);
      assert.equal(V[f](s), y);
    });
  }
});

describe('today and now come from the clock', () => {
  test('local date and moment at a fixed time', (t) => {
    t.mock.timers.enable({ apis: ['Date'], now: new Date(2026, 9, 5, 7, 8, 9).getTime() });
    assert.equal(V.hoyStr(), '2026-10-05');
    assert.equal(V.ahoraISO(), '2026-10-05T07:08:09');
  });
});

describe('text helpers', () => {
  const casos = [
    ['esc', `<a href="x">Tom & 'Jo'</a>`, '&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jo&#39;&lt;/a&gt;'],
    ['esc', undefined, ''], ['esc', 0, '0'],
    ['firstName', '  María  José Pérez', 'María'], ['firstName', '', ''], ['firstName', null, ''],
    ['initials', 'Ana de la Cruz', 'AC'], ['initials', 'Juan Pérez Rojas', 'JP'], ['initials', 'Li Wu', 'L'],
    ['initials', '', '?'], ['initials', undefined, '?'],
    ['capital1', 'ñandú', 'Ñandú'], ['capital1', '', ''],
  ];
  for (const [f, s, y] of casos) test(`${f}(${JSON.stringify(s)}) → ${y}`, () => assert.equal(V[f](s), y));
});

describe('number words', () => {
  const es = [
    [0, 'cero'], [16, 'dieciséis'], [21, 'veintiuno'], [22, 'veintidós'], [31, 'treinta y uno'], [100, 'cien'],
    [101, 'ciento uno'], [115, 'ciento quince'], [500, 'quinientos'], [1000, 'mil'], [1500, 'mil quinientos'],
    [21000, 'veintiún mil'], [31000, 'treinta y un mil'], [101000, 'ciento un mil'], [1e6, 'un millón'],
    [1000001, 'un millón uno'], [21e6, 'veintiún millones'], [1e9, 'mil millones'], [1001e6, 'mil un millones'],
    [2500300, 'dos millones quinientos mil trescientos'],
  ];
  for (const [n, y] of es) test(`es ${n} → ${y}`, () => assert.equal(V.letrasES(n), y));

  const en = [
    [0, 'zero'], [13, 'thirteen'], [21, 'twenty-one'], [101, 'one hundred one'], [1e9, 'one billion'],
    [1234567, 'one million two hundred thirty-four thousand five hundred sixty-seven'], [2000000040, 'two billion forty'],
  ];
  for (const [n, y] of en) test(`en ${n} → ${y}`, () => assert.equal(V.letrasEN(n), y));

  const pt = [
    [0, 'BR', 'zero'], [16, 'PT', 'dezasseis'], [16, 'BR', 'dezesseis'], [17, 'AO', 'dezassete'], [19, 'MZ', 'dezanove'],
    [19, 'BR', 'dezenove'], [100, 'BR', 'cem'], [121, 'BR', 'cento e vinte e um'], [1001, 'BR', 'mil e um'],
    [1100, 'BR', 'mil e cem'], [1200, 'BR', 'mil e duzentos'], [1250, 'BR', 'mil duzentos e cinquenta'],
    [2021, 'BR', 'dois mil e vinte e um'], [2000005, 'BR', 'dois milhões e cinco'], [1e6, 'BR', 'um milhão'],
    [216000, 'PT', 'duzentos e dezasseis mil'],
  ];
  for (const [n, pais, y] of pt) test(`pt (${pais}) ${n} → ${y}`, () => assert.equal(V.letrasPT(n, pais), y));

  test('letras follows the current language', () => {
    region('en', 'US', 'USD', 'en-US');
    assert.equal(V.letras(21), 'twenty-one');
    region('pt', 'PT', 'EUR', 'pt-PT');
    assert.equal(V.letras(16), 'dezasseis');
    BOLIVIA();
    assert.equal(V.letras(21), 'veintiuno');
  });
});

describe('amount in words', () => {
  const casos = [
    // [language, country, amount, currency, expected]
    ['es', 'BO', 1500.5, 'BOB', 'Mil quinientos 50/100 bolivianos'],
    ['en', 'BO', 1500.5, 'BOB', 'One thousand five hundred and 50/100 bolivianos'],
    ['pt', 'BO', 1500.5, 'BOB', 'Mil e quinhentos bolivianos e 50/100'],
    ['es', 'BO', 21, 'BOB', 'Veintiuno 00/100 bolivianos'],
    ['es', 'BO', 1e6, 'BOB', 'Un millón 00/100 bolivianos'],
    ['pt', 'BO', 1e6, 'BOB', 'Um milhão de bolivianos e 00/100'],
    ['pt', 'BR', 1, 'BRL', 'Um real e 00/100'],
    ['en', 'US', 1, 'USD', 'One and 00/100 US dollars'],
    ['es', 'CL', 21, 'CLP', 'Veintiún pesos chilenos'],
    ['es', 'CL', 1e6, 'CLP', 'Un millón de pesos chilenos'],
    ['es', 'CL', 1, 'CLP', 'Un peso chileno'],
    ['es', 'CL', 1.7, 'CLP', 'Un peso chileno'],
    ['en', 'CL', 2e6, 'CLP', 'Two million Chilean pesos'],
    ['es', 'BO', -1500.5, 'BOB', 'Mil quinientos 50/100 bolivianos'],
    ['es', 'BO', 2.9999999999, 'BOB', 'Tres 00/100 bolivianos'],
    ['es', 'BO', 10.005, 'BOB', 'Diez 01/100 bolivianos'],
    ['es', 'BO', 7, 'QQQ', 'Siete 00/100 bolivianos'],
    ['es', 'BO', 7, '__proto__', 'Siete 00/100 bolivianos'],
  ];
  for (const [lang, pais, x, cur, y] of casos) {
    test(`${lang}: ${x} ${cur} → ${y}`, () => {
      region(lang, pais, 'BOB', 'es-BO');
      assert.equal(V.montoLetras(x, cur), y);
    });
  }
  test('the main currency is the default and sonLetras prefixes by language', () => {
    region('pt', 'BR', 'BRL', 'pt-BR');
    assert.equal(V.sonLetras(2), 'Valor por extenso: Dois reais e 00/100');
    region('en', 'US', 'USD', 'en-US');
    assert.equal(V.sonLetras(2), 'Amount in words: Two and 00/100 US dollars');
    BOLIVIA();
    assert.equal(V.sonLetras(2), 'Son: Dos 00/100 bolivianos');
  });
});
