// Legal caps: monthly equivalents, late-charge bounds by rule, expiry, cap texts, suggested rates,
// effective annual rate of a plan and the migration of settings saved before the profiles.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  LEYES, ajustesLegales, topeMensual, moraMaxDiaria, moraConjunta, topeVencido, textoTope, tasaSugerida, teaPlan, migrarLegal, perfilLegal,
} from '../../www/js/leyes/topes.js';
import { cronograma } from '../../www/js/core/finanzas/planes.js';
import { REF } from './finanzas_base.js';
import { LOC } from '../../www/js/app/estado.js';

const cerca = (a, b, eps = 1e-9) => assert.ok(Math.abs(a - b) < eps, `${a} ≠ ${b}`);

describe('country profiles', () => {
  const casos = [
    // [country, tasaMax, topeValor, topeUnidad, topeHasta, moraRegla]
    ['BO', 0.03, 0.03, 'mensual', '', { tipo: 'conjunto' }],
    ['PE', 0.065507, 1.1413, 'ea', '2026-10-31', { tipo: 'fraccionTope', k: 0.15 }],
    ['AR', 0, '', 'mensual', '', { tipo: 'ninguno' }],
    ['CL', 0.034217, 0.4106, 'anual', '2026-10-15', { tipo: 'conjunto' }],
    ['CO', 0.021176, 0.2859, 'ea', '2026-10-31', { tipo: 'conjunto' }],
    ['EC', 0.013003, 0.1677, 'ea', '2026-10-31', { tipo: 'fraccionTasa', k: 0.1 }],
    ['PY', 0.020292, 0.2726, 'ea', '2026-10-31', { tipo: 'fraccionTasa', k: 0.3 }],
    ['MX', 0, '', 'mensual', '', { tipo: 'ninguno' }],
    ['BR', 0.00758, 0.00758, 'mensual', '2026-10-31', { tipo: 'conjunto' }],
    ['ES', 0, '', 'mensual', '', { tipo: 'anual', valor: 0.02 }],
    ['US', 0, '', 'mensual', '', { tipo: 'conjunto' }],
  ];
  for (const [pais, tasaMax, topeValor, topeUnidad, topeHasta, moraRegla] of casos) {
    test(pais, () => assert.deepEqual(ajustesLegales(pais), { tasaMax, topeValor, topeUnidad, topeHasta, moraRegla }));
  }
  test('every profile carries its cap texts and five notes', () => {
    for (const [pais, p] of Object.entries(LEYES)) {
      assert.ok(p.tope.nombre && p.tope.ref, pais);
      assert.equal(p.notas.length, 5, pais);
      if (p.tope.tipo === 'variable') assert.ok(p.tope.autoridad && p.tope.cada && p.tope.vigente && p.tope.hasta, pais);
    }
    assert.equal(perfilLegal('US'), null);
  });
});

describe('monthly equivalent of a published cap', () => {
  const casos = [[0.03, 'mensual', 0.03], [0.36, 'anual', 0.03], [0.125, 'ea', Math.pow(1.125, 1 / 12) - 1], [0, 'ea', 0], [-1, 'mensual', 0], [undefined, 'anual', 0]];
  for (const [v, u, m] of casos) test(`${v} ${u}`, () => cerca(topeMensual(v, u), m));
});

describe('legal maximum daily late charge', () => {
  const casos = [
    ['Peru: 15 % of the cap, whatever the rate', 'PE', 0.05, Math.pow(1.171195, 1 / 12) - 1, 30],
    ['Peru at another rate', 'PE', 0.01, Math.pow(1.171195, 1 / 12) - 1, 30],
    ['Ecuador at 2 % monthly', 'EC', 0.02, 0.1 * 0.02, 30],
    ['Paraguay at 2 % monthly', 'PY', 0.02, 0.3 * 0.02, 30],
    ['Spain', 'ES', 0.02, 0.02, 360],
    ['Colombia at 1.5 %', 'CO', 0.015, 0.021176 - 0.015, 30],
    ['Colombia at 2.2 % leaves nothing', 'CO', 0.022, 0, 30],
    ['Bolivia at 3 %', 'BO', 0.03, 0, 30],
  ];
  for (const [nombre, pais, tm, num, den] of casos) test(nombre, () => cerca(moraMaxDiaria(ajustesLegales(pais), tm), num / den, 1e-12));
  test('the rounded figures', () => {
    cerca(moraMaxDiaria(ajustesLegales('PE'), 0.03) * 100, 0.0442, 5e-5);
    cerca(moraMaxDiaria(ajustesLegales('EC'), 0.02) * 100, 0.0067, 5e-5);
    cerca(moraMaxDiaria(ajustesLegales('PY'), 0.02) * 100, 0.02, 1e-12);
    cerca(moraMaxDiaria(ajustesLegales('ES'), 0.02) * 100, 0.0056, 5e-5);
    cerca(moraMaxDiaria(ajustesLegales('CO'), 0.015) * 100, 0.0206, 5e-5);
  });
  const sinLimite = [
    ['a judicial country under "ninguno"', ajustesLegales('AR')],
    ['"conjunto" with no cap', { tasaMax: 0, moraRegla: { tipo: 'conjunto' } }],
    ['"fraccionTope" with no cap', { tasaMax: 0, topeValor: '', moraRegla: { tipo: 'fraccionTope', k: 0.15 } }],
    ['no rule stored outside Bolivia and no cap', { pais: 'MX', tasaMax: 0 }],
  ];
  for (const [nombre, A] of sinLimite) test(`no limit: ${nombre}`, () => assert.equal(moraMaxDiaria(A, 0.02), Infinity));
  test('with no rule stored, a cap means "conjunto"', () => {
    cerca(moraMaxDiaria({ pais: 'PE', tasaMax: 0.05 }, 0.02), 0.001);
    assert.equal(moraConjunta({ tasaMax: 0.05 }), true);
    assert.equal(moraConjunta({ tasaMax: 0 }), false);
    assert.equal(moraConjunta(ajustesLegales('EC')), false);
    assert.equal(moraConjunta(ajustesLegales('CO')), true);
  });
  test('a typed cap with no published value bounds "fraccionTope" as monthly', () => {
    cerca(moraMaxDiaria({ tasaMax: 0.04, topeValor: '', moraRegla: { tipo: 'fraccionTope', k: 0.5 } }, 0.01), 0.02 / 30);
  });
});

describe('cap validity', () => {
  const pe = ajustesLegales('PE');
  const casos = [
    [pe, '2026-10-31', false], [pe, '2026-11-01', true], [pe, '2026-05-01', false],
    [{ ...pe, topeHasta: '' }, '2030-01-01', false], [{ ...pe, tasaMax: 0 }, '2030-01-01', false],
  ];
  for (const [A, fecha, vencido] of casos) test(`hasta ${A.topeHasta || '—'}, cap ${A.tasaMax}, on ${fecha}`, () => assert.equal(topeVencido(A, fecha), vencido));
});

describe('cap text and suggested rate', () => {
  const textos = [
    ['BO', 'es', '3% mensual'],
    ['PE', 'es', '114,13% efectivo anual (≈ 6,55% mensual)'],
    ['CL', 'es', '41,06% anual (≈ 3,42% mensual)'],
    ['CO', 'en', '28,59% effective annual (≈ 2,12% monthly)'],
    ['AR', 'es', ''],
  ];
  for (const [pais, lang, texto] of textos) test(`${pais} in ${lang}`, () => assert.equal(textoTope(ajustesLegales(pais), lang), texto));
  const sugeridas = [['PE', 5], ['CL', 3.42], ['BR', 0.75], ['BO', 3], ['AR', 5]];
  for (const [pais, t] of sugeridas) test(`suggests ${t} % in ${pais}`, () => assert.equal(tasaSugerida({ ...ajustesLegales(pais), pais }), t));
  test('Bolivia suggests 3 % whatever the cap', () => assert.equal(tasaSugerida({ tasaMax: 0.01, pais: 'BO' }), 3));
});

describe('effective annual rate', () => {
  const casos = [['French', 'frances', 0.428], ['flat', 'flat', 0.8173]];
  for (const [nombre, metodo, tea] of casos) {
    test(`${nombre} reference loan`, () => {
      const r = teaPlan(10000, cronograma({ ...REF, metodo }).rows, REF.fecha);
      assert.equal(Math.round(r * 10000) / 10000, tea);
    });
  }
  test('no rate is found for instalments of 0, none for no capital or no instalments', () => {
    assert.equal(teaPlan(1000, [{ fecha: '2026-02-01', cuota: 0 }], '2026-01-01'), 0);
    assert.equal(teaPlan(0, cronograma(REF).rows, REF.fecha), 0);
    assert.equal(teaPlan(1000, [], '2026-01-01'), 0);
  });
});

describe('migration of older settings', () => {
  const casos = [
    ['Bolivian defaults receive the full profile', { pais: 'BO', tasaMax: 0.03 }, { pais: 'BO', ...ajustesLegales('BO') }],
    ['Peru with an own 5 % monthly keeps it, converted to the profile unit',
      { pais: 'PE', tasaMax: 0.05 },
      { pais: 'PE', tasaMax: 0.05, topeUnidad: 'ea', topeValor: 0.795856, topeHasta: '', moraRegla: { tipo: 'fraccionTope', k: 0.15 } }],
    ['Chile with an own cap gets it as simple annual', { pais: 'CL', tasaMax: 0.03 },
      { pais: 'CL', tasaMax: 0.03, topeUnidad: 'anual', topeValor: 0.36, topeHasta: '', moraRegla: { tipo: 'conjunto' } }],
    ['Peru never changed (0 was the default) receives the profile', { pais: 'PE', tasaMax: 0 }, { pais: 'PE', ...ajustesLegales('PE') }],
    ['Mexico with an own cap stays monthly', { pais: 'MX', tasaMax: 0.04 },
      { pais: 'MX', tasaMax: 0.04, topeUnidad: 'mensual', topeValor: 0.04, topeHasta: '', moraRegla: { tipo: 'ninguno' } }],
    ['Bolivia with an own cap of 0 has no cap', { pais: 'BO', tasaMax: 0 },
      { pais: 'BO', tasaMax: 0, topeUnidad: 'mensual', topeValor: '', topeHasta: '', moraRegla: { tipo: 'conjunto' } }],
    ['no country stored: the current one', { tasaMax: 0.05 }, null],
  ];
  for (const [nombre, antes, despues] of casos) {
    test(nombre, () => {
      const aj = structuredClone(antes);
      assert.equal(migrarLegal(aj, 'EC'), true);
      if (despues) assert.deepEqual(aj, despues);
      else assert.deepEqual(aj.moraRegla, { tipo: 'fraccionTasa', k: 0.1 });
    });
  }
  test('with no country stored or given, the region\'s country decides', () => {
    const antes = LOC.pais;
    try {
      LOC.pais = 'PE';
      const aj = { tasaMax: 0 };
      assert.equal(migrarLegal(aj), true);
      assert.deepEqual(aj, ajustesLegales('PE'));
    } finally {
      LOC.pais = antes;
    }
  });
  test('settings that already have a rule are left alone', () => {
    const aj = { pais: 'PE', tasaMax: 0.05, moraRegla: { tipo: 'ninguno' } };
    assert.equal(migrarLegal(aj), false);
    assert.deepEqual(aj, { pais: 'PE', tasaMax: 0.05, moraRegla: { tipo: 'ninguno' } });
  });
});
