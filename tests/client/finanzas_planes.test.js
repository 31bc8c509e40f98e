// Payment plans: rates per period, due dates, the four methods with their last-row rules, carried
// interest, tranches, and the invariants every plan must keep.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import { tasaMes, tasaPer, primeraFecha, fechasCuotas, segmento, tramosDe, cronograma } from '../../www/js/core/finanzas/planes.js';
import { r2 } from '../../www/js/core/valores.js';

const cerca = (a, b) => assert.ok(Math.abs(a - b) < 1e-12, `${a} ≠ ${b}`);
const campo = (rows, k) => rows.map((r) => r[k]);

describe('rate per period', () => {
  const casos = [
    [{ tasa: 0.03, frecuencia: 'diario' }, 0.001],
    [{ tasa: 0.03, frecuencia: 'semanal' }, 0.007],
    [{ tasa: 0.03, frecuencia: 'quincenal' }, 0.015],
    [{ tasa: 0.03, frecuencia: 'mensual' }, 0.03],
    [{ tasa: 0.03, frecuencia: 'bimestral' }, 0.06],
    [{ tasa: 0.03, frecuencia: 'trimestral' }, 0.09],
    [{ tasa: 0.36, tipoTasa: 'anual', frecuencia: 'mensual' }, 0.03],
    [{ tasa: 0.03, frecuencia: 'cada tanto' }, 0.03],
    [{ frecuencia: 'mensual' }, 0],
    [{ tasa: 'x' }, 0],
    [{ tasa: -0.03 }, 0],
  ];
  for (const [c, i] of casos) test(JSON.stringify(c), () => cerca(tasaPer(c), i));
  test('36 % simple annual is 3 % a month, never compounded', () => cerca(tasaMes({ tasa: 0.36, tipoTasa: 'anual' }), 0.03));
});

describe('due dates', () => {
  const casos = [
    ['monthly from 01-31: the clamped first date sets the day', '2026-01-31', { n: 4 },
      ['2026-02-28', '2026-03-28', '2026-04-28', '2026-05-28']],
    ['monthly with primeraCuota 01-31 keeps the month end', '2025-12-20', { n: 4, primeraCuota: '2026-01-31' },
      ['2026-01-31', '2026-02-28', '2026-03-31', '2026-04-30']],
    ['daily without Sundays from Saturday 10-03', '2026-10-03', { n: 8, frecuencia: 'diario', sinDomingos: true },
      ['2026-10-05', '2026-10-06', '2026-10-07', '2026-10-08', '2026-10-09', '2026-10-10', '2026-10-12', '2026-10-13']],
    ['daily without Sundays moves a given Sunday start', '2026-09-01', { n: 2, frecuencia: 'diario', sinDomingos: true, primeraCuota: '2026-10-04' },
      ['2026-10-05', '2026-10-06']],
    ['daily with Sundays', '2026-10-03', { n: 3, frecuencia: 'diario' }, ['2026-10-04', '2026-10-05', '2026-10-06']],
    ['weekly stays on Sundays even with sinDomingos', '2026-09-27', { n: 3, frecuencia: 'semanal', sinDomingos: true },
      ['2026-10-04', '2026-10-11', '2026-10-18']],
    ['every 15 days, not twice a month', '2026-01-31', { n: 3, frecuencia: 'quincenal' }, ['2026-02-15', '2026-03-02', '2026-03-17']],
    ['bimonthly from 11-30', '2026-09-15', { n: 3, frecuencia: 'bimestral', primeraCuota: '2026-11-30' },
      ['2026-11-30', '2027-01-30', '2027-03-30']],
    ['quarterly', '2026-01-15', { n: 2, frecuencia: 'trimestral' }, ['2026-04-15', '2026-07-15']],
    ['primeraCuota before the disbursement is taken as given', '2026-05-10', { n: 2, primeraCuota: '2026-05-01' },
      ['2026-05-01', '2026-06-01']],
    ['unknown frequency acts as monthly', '2026-01-15', { n: 2, frecuencia: 'lunar' }, ['2026-02-15', '2026-03-15']],
  ];
  for (const [nombre, base, c, esperado] of casos) {
    test(nombre, () => {
      assert.deepEqual(fechasCuotas(primeraFecha(base, c), c.n, c), esperado);
      assert.deepEqual(campo(segmento(100, c, base).rows, 'fecha'), esperado);
    });
  }
});

describe('worked plans', () => {
  test('French 4000 at 3 %, 6 monthly from 2025-09-15', () => {
    const s = segmento(4000, { tasa: 0.03, n: 6, metodo: 'frances' }, '2025-09-15');
    assert.equal(s.b, 738.39);
    assert.deepEqual(s.rows[0], { fecha: '2025-10-15', saldoIni: 4000, interes: 120, capital: 618.39, extra: 0, cuota: 738.39, saldoFin: 3381.61, j: 1, tramo: 0 });
    assert.deepEqual(s.rows[5], { fecha: '2026-03-15', saldoIni: 716.89, interes: 21.5, capital: 716.89, extra: 0, cuota: 738.39, saldoFin: 0, j: 6, tramo: 0 });
  });
  const casos = [
    // [name, capital, conditions, cuota, interes, capital, extra]
    ['German', 1000, { tasa: 0.03, n: 3, metodo: 'aleman' },
      [363.33, 353.33, 343.34], [30, 20, 10], [333.33, 333.33, 333.34], [0, 0, 0]],
    ['flat: the last interest takes the rounding', 1000, { tasa: 0.03, n: 3, metodo: 'flat' },
      [363.33, 363.33, 363.33], [30, 30, 29.99], [333.33, 333.33, 333.34], [0, 0, 0]],
    ['interest only', 1000, { tasa: 0.03, n: 3, metodo: 'interes' },
      [30, 30, 1030], [30, 30, 30], [0, 0, 1000], [0, 0, 0]],
    ['French with 100 of carried interest', 300, { tasa: 0.03, n: 3, extra: 100 },
      [139.39, 139.39, 139.4], [9, 6.09, 3.09], [97.06, 99.97, 102.97], [33.33, 33.33, 33.34]],
    ['French at 0 % ends on b: the last row is 0.01 interest and 0.66 capital', 2, { tasa: 0, n: 3 },
      [0.67, 0.67, 0.67], [0, 0, 0.01], [0.67, 0.67, 0.66], [0, 0, 0]],
    ['German at 0 %', 1000, { n: 3, metodo: 'aleman' }, [333.33, 333.33, 333.34], [0, 0, 0], [333.33, 333.33, 333.34], [0, 0, 0]],
    ['flat at 0 %: a negative last interest becomes 0', 1000, { n: 3, metodo: 'flat' },
      [333.33, 333.33, 333.34], [0, 0, 0], [333.33, 333.33, 333.34], [0, 0, 0]],
    ['interest only at 0 %', 1000, { n: 2, metodo: 'interes' }, [0, 1000], [0, 0], [0, 1000], [0, 0]],
    ['payoff: one row of capital plus the fixed interest', 8569.62, { metodo: 'liquidacion', n: 1, interesFijo: 215.62, extra: 10 },
      [8795.24], [215.62], [8569.62], [10]],
  ];
  for (const [nombre, P, c, cuotas, intereses, capitales, extras] of casos) {
    test(nombre, () => {
      const s = segmento(P, c, '2026-01-15');
      assert.deepEqual(campo(s.rows, 'cuota'), cuotas);
      assert.deepEqual(campo(s.rows, 'interes'), intereses);
      assert.deepEqual(campo(s.rows, 'capital'), capitales);
      assert.deepEqual(campo(s.rows, 'extra'), extras);
    });
  }
});

test('due dates asked again with another count give exactly that many, the same from the start', () => {
  const c = { frecuencia: 'mensual' };
  const largo = fechasCuotas('2027-01-31', 30, c);
  for (const n of [2, 30, 12, 40]) {
    const l = fechasCuotas('2027-01-31', n, c);
    assert.equal(l.length, n);
    assert.deepEqual(l.slice(0, 30), largo.slice(0, Math.min(n, 30)));
  }
  fechasCuotas('2027-01-31', 3, c).push('x');
  assert.equal(fechasCuotas('2027-01-31', 4, c)[3], '2027-04-30', 'a returned list is the caller\'s own');
});

describe('segment edge cases', () => {
  const base = { tasa: 0.03, metodo: 'frances' };
  const casos = [[0, 1], ['', 1], ['x', 1], [undefined, 1], [2.5, 3], [-4, 1]];
  for (const [n, filas] of casos) test(`n ${JSON.stringify(n)} gives ${filas} instalment(s)`, () => assert.equal(segmento(900, { ...base, n }, '2026-01-15').rows.length, filas));
  test('an unknown method is French', () => {
    const raro = segmento(4000, { ...base, n: 6, metodo: 'raro' }, '2025-09-15');
    assert.equal(raro.met, 'frances');
    assert.deepEqual(raro.rows, segmento(4000, { ...base, n: 6 }, '2025-09-15').rows);
  });
  test('an instalment rounded up never repays more than is owed (0.03 in 5 at 0 %)', () => {
    const s = segmento(0.03, { n: 5 }, '2026-01-15');
    assert.deepEqual(campo(s.rows, 'capital'), [0.01, 0.01, 0.01, 0, 0]);
    assert.deepEqual(campo(s.rows, 'saldoFin'), [0.02, 0.01, 0, 0, 0]);
  });
  test('a rate too small to earn a cent behaves as 0 % instead of dividing by zero', () => {
    assert.deepEqual(segmento(1200, { tasa: 1e-300, n: 12 }, '2026-01-15').rows, segmento(1200, { n: 12 }, '2026-01-15').rows);
  });
  test('a fixed French instalment shortens the plan and the last row is balance plus interest', () => {
    const s = segmento(1000, { tasa: 0.03, n: 4, cuotaFija: 400 }, '2026-01-15');
    assert.deepEqual(campo(s.rows, 'capital'), [370, 381.1, 248.9, 0]);
    assert.deepEqual(campo(s.rows, 'cuota'), [400, 400, 256.37, 0]);
    assert.equal(s.rows[3].saldoFin, 0);
  });
});

describe('composed plan', () => {
  const prestamo = { capital: 1000, fecha: '2026-01-10', tasa: 0.03, n: 4, metodo: 'aleman' };
  test('the loan itself is the first tranche; the rest follow by orden, missing counting as 0', () => {
    const ts = tramosDe({ ...prestamo, reest: [{ orden: 2, tipo: 'b' }, { tipo: 'a' }, { orden: 1, tipo: 'c' }] });
    assert.deepEqual(ts.map((t) => t.tipo), ['original', 'a', 'c', 'b']);
    assert.equal(ts[0].corte, 0);
  });
  test('a tranche keeps corte rows, replaces the rest and numbers on', () => {
    const t = { tipo: 'abono', orden: 1, corte: 2, fecha: '2026-03-10', capital: 300, tasa: 0.03, n: 3, metodo: 'aleman', primeraCuota: '2026-04-10' };
    const cr = cronograma({ ...prestamo, reest: [t] });
    assert.deepEqual(campo(cr.rows, 'j'), [1, 2, 3, 4, 5]);
    assert.deepEqual(campo(cr.rows, 'tramo'), [0, 0, 1, 1, 1]);
    assert.deepEqual(campo(cr.rows, 'fecha'), ['2026-02-10', '2026-03-10', '2026-04-10', '2026-05-10', '2026-06-10']);
    assert.deepEqual(cr.segs.map((s) => [s.ti, s.desde]), [[0, 0], [1, 2]]);
    assert.equal(cr.actual.t, t);
    assert.equal(cr.total, r2(280 + 272.5 + 109 + 106 + 103));
  });
  const cortes = [[99, 4], [0, 0], [-3, 0], [1.9, 1], ['x', 0]];
  for (const [corte, kept] of cortes) {
    test(`corte ${JSON.stringify(corte)} keeps ${kept} rows`, () => {
      const cr = cronograma({ ...prestamo, reest: [{ orden: 1, corte, fecha: '2026-06-01', capital: 100, n: 1 }] });
      assert.equal(cr.rows.length, kept + 1);
      assert.equal(cr.rows[kept].tramo, 1);
    });
  }
  test('a loan without capital gives a zero plan', () => {
    const cr = cronograma({ fecha: '2026-01-01', n: 2 });
    assert.deepEqual(campo(cr.rows, 'cuota'), [0, 0]);
    assert.equal(cr.total, 0);
  });
});

describe('plan invariants', () => {
  const condiciones = fc.record({
    P: fc.integer({ min: 1, max: 5_000_000 }).map((c) => c / 100),
    tasa: fc.oneof(fc.constant(0), fc.double({ min: 0, max: 0.3, noNaN: true })),
    n: fc.integer({ min: 1, max: 60 }),
    metodo: fc.constantFrom('frances', 'aleman', 'flat', 'interes', 'liquidacion'),
    frecuencia: fc.constantFrom('diario', 'semanal', 'quincenal', 'mensual', 'bimestral', 'trimestral'),
    extra: fc.oneof(fc.constant(0), fc.integer({ min: 0, max: 100000 }).map((c) => c / 100)),
    cuotaFija: fc.oneof(fc.constant(0), fc.integer({ min: 1, max: 1_000_000 }).map((c) => c / 100)),
  });
  test('capital sums to the principal to the cent, no balance is negative and the last is zero', () => {
    fc.assert(fc.property(condiciones, (c) => {
      const s = segmento(c.P, c, '2026-01-31');
      const cap = s.rows.reduce((x, r) => r2(x + r.capital), 0);
      const ext = s.rows.reduce((x, r) => r2(x + r.extra), 0);
      assert.equal(cap, r2(c.P));
      assert.equal(ext, r2(c.extra));
      for (const r of s.rows) {
        assert.ok(r.saldoFin >= 0 && r.capital >= 0 && r.interes >= 0, JSON.stringify(r));
        assert.equal(r.cuota, r2(r.interes + r.capital + r.extra));
      }
      assert.equal(s.rows[s.rows.length - 1].saldoFin, 0);
    }), { numRuns: 400 });
  });
});
