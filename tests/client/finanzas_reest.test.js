// Restructuring plans: prepayment in both modes, refinancing and early payoff on the reference loan and
// the German and flat examples, their refusals, and the payoff re-applied with the loan's payments.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { analizar } from '../../www/js/core/finanzas/pagos.js';
import { planAbono, planRefi, planLiquidacion, baseTramo } from '../../www/js/core/finanzas/reest.js';
import { SIN_TOPE, REF, PAGOS_REF } from './finanzas_base.js';

const ref = (hoy, pagos = PAGOS_REF) => analizar(REF, pagos, [], SIN_TOPE, hoy);
const cuotas = (sg) => sg.rows.map((r) => r.cuota);

describe('principal prepayment', () => {
  const casos = [
    // [name, loan, payments, date, amount, mode, P, n, first, last, saving]
    ['French "plazo"', REF, PAGOS_REF, '2026-04-10', 3000, 'plazo', 5569.62, 7, 1004.62, 156.68, 861.8],
    ['French "cuota"', REF, PAGOS_REF, '2026-04-10', 3000, 'cuota', 5569.62, 10, 652.93, 652.93, 516.9],
    ['German "plazo"', { id: 'g', fecha: '2026-01-01', capital: 1000, tasa: 0.03, n: 10, metodo: 'aleman' },
      [130, 127, 124].map((m, j) => ({ id: 'g' + j, fecha: `2026-0${j + 2}-01`, monto: m })), '2026-04-01', 200, 'plazo', 500, 5, 115, 103, 39],
    ['flat "plazo"', { id: 'f', fecha: '2026-01-01', capital: 1200, tasa: 0.03, n: 12, metodo: 'flat' },
      [136, 136].map((m, j) => ({ id: 'f' + j, fecha: `2026-0${j + 2}-01`, monto: m })), '2026-03-05', 400, 'plazo', 600, 6, 136, 28, null],
  ];
  for (const [nombre, p, pagos, hoy, monto, modo, P, n, primera, ultima, ahorro] of casos) {
    test(nombre, () => {
      const r = planAbono(analizar(p, pagos, [], SIN_TOPE, hoy), hoy, monto, modo);
      assert.equal(r.error, undefined);
      assert.equal(r.t.capital, P);
      assert.equal(r.t.n, n);
      assert.equal(r.nuevo.rows.length, n);
      assert.equal(r.nuevo.rows[0].cuota, primera);
      assert.equal(r.nuevo.rows[n - 1].cuota, ultima);
      assert.equal(r.nuevo.rows[n - 1].saldoFin, 0);
      if (ahorro !== null) assert.equal(r.ahorro, ahorro);
    });
  }
  test('the flat example pays five of 136.00 and a last of 28.00', () => {
    const p = { id: 'f', fecha: '2026-01-01', capital: 1200, tasa: 0.03, n: 12, metodo: 'flat' };
    const a = analizar(p, [{ id: 'x', fecha: '2026-02-01', monto: 272 }], [], SIN_TOPE, '2026-03-01');
    assert.deepEqual(cuotas(planAbono(a, '2026-03-01', 400, 'plazo').nuevo), [136, 136, 136, 136, 136, 28]);
  });
  test('the tranche keeps the paid instalments and the next due date', () => {
    const { t } = planAbono(ref('2026-04-10'), '2026-04-10', 3000, 'plazo');
    assert.deepEqual(t, {
      tipo: 'abono', modo: 'plazo', corte: 2, fecha: '2026-04-10', capital: 5569.62, tasa: 0.03, tipoTasa: 'mensual',
      frecuencia: 'mensual', sinDomingos: undefined, metodo: 'frances', n: 7, primeraCuota: '2026-04-15', extra: 0,
      abono: 3000, cuotaFija: 1004.62,
    });
  });
  test('appended to the loan, the new plan follows the two paid instalments', () => {
    const { t } = planAbono(ref('2026-04-10'), '2026-04-10', 3000, 'plazo');
    const a = analizar({ ...REF, reest: [{ ...t, orden: 1 }] }, [...PAGOS_REF, { id: 'ab', fecha: '2026-04-10', monto: 3000, tipo: 'abono' }], [], SIN_TOPE, '2026-04-10');
    assert.equal(a.n, 9);
    assert.equal(a.saldoCap, 5569.62);
    assert.equal(a.k, 2);
    assert.equal(a.prox.fecha, '2026-04-15');
  });
  const errores = [
    ['overdue instalments block it', '2026-04-16', 100, /^Hay cuotas vencidas sin pagar/],
    ['no amount', '2026-04-10', 0, /^Escribe el monto del abono\.$/],
    ['a negative amount', '2026-04-10', -5, /^Escribe el monto del abono\.$/],
    ['the whole pending capital', '2026-04-10', 8569.62, /^El abono cubre todo el capital pendiente \(.*8.?569,62\)\. Usa «Liquidar préstamo»\.$/],
    ['within 0.004 of it', '2026-04-10', 8569.617, /^El abono cubre todo el capital pendiente/],
  ];
  for (const [nombre, hoy, monto, re] of errores) {
    test(`refused: ${nombre}`, () => assert.match(planAbono(ref(hoy), hoy, monto, 'plazo').error, re));
  }
  test('allowed on the due date itself; 0.01 below the pending capital leaves a tiny plan', () => {
    const r = planAbono(ref('2026-04-15'), '2026-04-15', 8569.61, 'plazo');
    assert.equal(r.error, undefined);
    assert.equal(r.t.capital, 0.01);
    assert.equal(r.t.n, 1);
  });
  test('"plazo" never lengthens the plan', () => {
    const r = planAbono(ref('2026-04-10'), '2026-04-10', 0.01, 'plazo');
    assert.equal(r.t.n, 10);
  });
  test('interest-only loans always reduce the instalment', () => {
    const p = { ...REF, metodo: 'interes' };
    const r = planAbono(analizar(p, [], [], SIN_TOPE, '2026-02-01'), '2026-02-01', 4000, 'plazo');
    assert.equal(r.t.modo, 'cuota');
    assert.equal(r.t.n, 12);
    assert.equal(r.t.cuotaFija, undefined);
    assert.equal(r.nuevo.rows[0].cuota, 180);
  });
});

describe('early payoff', () => {
  test('on 2026-04-10 it charges the accrued interest of the current period', () => {
    const r = planLiquidacion(ref('2026-04-10'), '2026-04-10');
    assert.equal(r.c.corrido, 215.62);
    assert.equal(r.t.interesFijo, 215.62);
    assert.equal(r.total, 8785.24);
    assert.equal(r.aPagar, 8785.24);
    assert.deepEqual([r.t.metodo, r.t.n, r.t.primeraCuota, r.t.capital], ['liquidacion', 1, '2026-04-10', 8569.62]);
  });
  const casos = [
    ['alone', [], 8785.24],
    ['after a partial payment of 300 on 04-05', [{ id: 'pg-p', recibo: 'R-00003', fecha: '2026-04-05', monto: 300 }], 8485.24],
  ];
  for (const [nombre, previos, aPagar] of casos) {
    test(`${nombre}: due ${aPagar}, and re-applied the loan ends "Cancelado" with nothing in favour`, () => {
      const pagos = [...PAGOS_REF, ...previos];
      const r = planLiquidacion(ref('2026-04-10', pagos), '2026-04-10');
      assert.equal(r.aPagar, aPagar);
      const liquidado = { ...REF, reest: [{ ...r.t, orden: 1 }] };
      const a = analizar(liquidado, [...pagos, { id: 'pg-l', recibo: 'R-00009', fecha: '2026-04-10', monto: r.aPagar }], [], SIN_TOPE, '2026-04-10');
      assert.equal(a.estado, 'Cancelado');
      assert.equal(a.favor, 0);
      assert.equal(a.n, 3);
    });
  }
  const devengados = [[100, 100], [-5, 0], ['', 215.62], [null, 215.62], [0, 0]];
  for (const [dado, usado] of devengados) {
    test(`a given accrued interest of ${JSON.stringify(dado)} charges ${usado}`, () => {
      assert.equal(planLiquidacion(ref('2026-04-10'), '2026-04-10', dado).t.interesFijo, usado);
    });
  }
  test('with overdue instalments their interest is charged too', () => {
    const r = planLiquidacion(ref('2026-05-20'), '2026-05-20');
    assert.equal(r.t.interesFijo, 491.75 + 34.12);
  });
});

describe('refinancing', () => {
  const opciones = { ampliacion: 1000, tasa: 0.03, tipoTasa: 'mensual', n: 12, frecuencia: 'mensual', metodo: 'frances', primeraCuota: '2026-06-20', intPend: 'prorratear', mora: 'condonar' };
  test('on 2026-05-20 with 1000 more, overdue interest spread and late charge forgiven', () => {
    const r = planRefi(ref('2026-05-20'), '2026-05-20', opciones);
    assert.equal(r.t.capital, 9569.62);
    assert.equal(r.t.extra, 491.75);
    assert.deepEqual([r.nuevo.rows[0].extra, r.nuevo.rows[10].extra, r.nuevo.rows[11].extra], [40.98, 40.98, 40.97]);
    assert.equal(r.nuevo.rows[0].cuota, 1002.36);
    assert.equal(r.nuevo.rows[0].fecha, '2026-06-20');
    assert.deepEqual(r.t.condonado, { interes: 0, mora: 15 });
    assert.equal(r.t.corte, 2);
  });
  const variantes = [
    ['both forgiven', { intPend: 'condonar', mora: 'condonar' }, 0, { interes: 491.75, mora: 15 }],
    ['both spread', { intPend: 'prorratear', mora: 'incluir' }, 506.75, { interes: 0, mora: 0 }],
  ];
  for (const [nombre, o, extra, condonado] of variantes) {
    test(`overdue interest and late charge ${nombre}`, () => {
      const r = planRefi(ref('2026-05-20'), '2026-05-20', { ...opciones, ...o });
      assert.equal(r.t.extra, extra);
      assert.deepEqual(r.t.condonado, condonado);
    });
  }
  test('a negative ampliación counts as none; n is rounded and at least 1', () => {
    const r = planRefi(ref('2026-05-20'), '2026-05-20', { ...opciones, ampliacion: -50, n: 0 });
    assert.equal(r.t.ampliacion, 0);
    assert.equal(r.t.capital, 8569.62);
    assert.equal(r.t.n, 1);
  });
  test('nothing left to refinance is refused', () => {
    const a = ref('2026-02-01', [{ id: 'x', fecha: '2026-02-01', monto: 13000 }]);
    assert.equal(planRefi(a, '2026-02-01', { ...opciones, ampliacion: 0 }).error, 'No queda capital por refinanciar.');
    assert.equal(planRefi(a, '2026-02-01', opciones).t.capital, 1000, 'an ampliación alone can be refinanced');
  });
});

test('baseTramo takes the conditions of the tranche in force, French instead of a payoff', () => {
  const t = { orden: 1, corte: 2, fecha: '2026-04-10', capital: 100, tasa: 0.24, tipoTasa: 'anual', frecuencia: 'semanal', sinDomingos: true, metodo: 'liquidacion', n: 1 };
  const a = analizar({ ...REF, reest: [t] }, PAGOS_REF, [], SIN_TOPE, '2026-04-10');
  assert.deepEqual(baseTramo(a), { tasa: 0.24, tipoTasa: 'anual', frecuencia: 'semanal', sinDomingos: true, metodo: 'frances' });
});
