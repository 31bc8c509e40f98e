// Loan analysis: payment application, instalment states, late charges, status, balances, promises and
// the cut, on the reference loan and on small fixtures that show each rule; then the payment invariants.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import { analizar, corte, ordenPago } from '../../www/js/core/finanzas/pagos.js';
import { r2 } from '../../www/js/core/valores.js';
import { ajustes, SIN_TOPE, REF, PAGOS_REF } from './finanzas_base.js';

const pago = (id, fecha, monto, o = {}) => ({ id, prestamoId: REF.id, recibo: 'R-' + id, fecha, monto, mora: 0, tipo: 'cuota', ...o });

describe('the reference loan', () => {
  test('on 2026-04-10: two paid, next is number 3, at day', () => {
    const a = analizar(REF, PAGOS_REF, [], SIN_TOPE, '2026-04-10');
    assert.equal(a.k, 2);
    assert.equal(a.det['pg-2'].atraso, 5);
    assert.deepEqual(a.prox, { n: 3, fecha: '2026-04-15', monto: 1004.62, dias: 5, idx: 2 });
    assert.equal(a.estado, 'Al día');
    assert.equal(a.saldo, 10046.2);
    assert.equal(a.saldoCap, 8569.62);
    assert.equal(a.cuota, 1004.62);
    assert.equal(a.pool, 2009.24);
  });
  const anticipo = [[4, 'Al día'], [5, 'Por vencer'], [9, 'Por vencer']];
  for (const [dias, estado] of anticipo) {
    test(`with diasAnticipo ${dias} it is "${estado}"`, () => {
      assert.equal(analizar(REF, PAGOS_REF, [], ajustes({ ...SIN_TOPE, diasAnticipo: dias }), '2026-04-10').estado, estado);
    });
  }
  test('on 2026-05-20: two instalments overdue and their late charges', () => {
    const a = analizar(REF, PAGOS_REF, [], SIN_TOPE, '2026-05-20');
    assert.deepEqual(a.filas.slice(2, 5).map((f) => [f.estado, f.diasAtraso, f.mora]),
      [['Vencida', 35, 13.08], ['Vencida', 5, 1.92], ['Pendiente', undefined, 0]]);
    assert.equal(a.vencido, 2009.24);
    assert.equal(a.mora, 15);
    assert.equal(a.estado, 'En mora');
    assert.equal(a.atraso, 35);
  });
  test('a payment of 520 with 20 of late charge goes interest first into instalment 3', () => {
    const a = analizar(REF, [...PAGOS_REF, pago('3', '2026-05-20', 520, { mora: 20 })], [], SIN_TOPE, '2026-05-20');
    assert.deepEqual(a.det['3'], { tipo: 'cuota', interes: 257.09, capital: 242.91, mora: 20, cuotaN: 3, venc: '2026-04-15', atraso: 35 });
    const f3 = a.filas[2];
    assert.deepEqual([f3.estado, f3.pendiente, f3.aplicado, f3.mora], ['Vencida (parcial)', 504.62, 500, 8.83]);
    assert.equal(a.mora, 10.75);
    assert.equal(a.moraCob, 20);
    assert.equal(a.ganancia, r2(a.intCob + 20));
  });
  const bases = [
    ['capital, no grace', {}, [13.08, 1.92]],
    ['cuota, 5 grace days: 6+ days late is charged from the due date, 5 days late is not', { baseMora: 'cuota', diasGracia: 5 }, [17.58, 0]],
    ['capital, 5 grace days', { diasGracia: 5 }, [13.08, 0]],
    ['cuota, no grace', { baseMora: 'cuota' }, [17.58, 2.51]],
  ];
  for (const [nombre, o, moras] of bases) {
    test(`late charge on 2026-05-20, base ${nombre}`, () => {
      const a = analizar(REF, PAGOS_REF, [], ajustes({ ...SIN_TOPE, ...o }), '2026-05-20');
      assert.deepEqual(a.filas.slice(2, 4).map((f) => f.mora), moras);
      assert.equal(a.estado, 'En mora', 'grace days do not delay the status');
    });
  }
  test('corte on 2026-05-20', () => {
    const c = corte(analizar(REF, PAGOS_REF, [], SIN_TOPE, '2026-05-20'), '2026-05-20');
    assert.deepEqual(c, {
      k: 2, nRest: 10, capPend: 8569.62, intVenc: 491.75, extraVenc: 0, intFut: 984.83, extraFut: 0, parcial: 0,
      hayVencidas: true, sigFecha: '2026-04-15', sigFut: '2026-06-15', corrido: 34.12,
    });
  });
  test('corte counts an instalment due today as due, not as overdue', () => {
    const c = corte(analizar(REF, PAGOS_REF, [], SIN_TOPE, '2026-04-15'), '2026-04-15');
    assert.equal(c.hayVencidas, false);
    assert.equal(c.intVenc, 257.09);
    assert.equal(c.sigFut, '2026-05-15');
    assert.equal(c.corrido, 0);
  });
  test('corte measures the first period from the disbursement', () => {
    const c = corte(analizar(REF, [], [], SIN_TOPE, '2026-01-30'), '2026-01-30');
    assert.equal(c.corrido, r2(300 * 15 / 31));
  });
});

describe('payment application', () => {
  test('a payment equal to its late charge applies nothing but records the instalment and days late', () => {
    const a = analizar(REF, [pago('x', '2026-02-20', 5, { mora: 5 })], [], SIN_TOPE, '2026-02-20');
    assert.deepEqual(a.det.x, { tipo: 'cuota', interes: 0, capital: 0, mora: 5, cuotaN: 1, venc: '2026-02-15', atraso: 5 });
    assert.equal(a.filas[0].pendiente, 1004.62);
  });
  test('the excess over everything owed goes to favor and the loan is "Cancelado"', () => {
    const a = analizar(REF, [pago('x', '2026-02-01', 13000)], [], SIN_TOPE, '2026-02-01');
    assert.equal(a.favor, r2(13000 - a.total));
    assert.equal(a.estado, 'Cancelado');
    assert.equal(a.activo, false);
    assert.equal(a.prox, null);
    assert.equal(a.atraso, 0);
    assert.equal(a.cuota, a.rows[11].cuota);
  });
  test('payments apply by date, then by receipt number, whatever the order given', () => {
    const dados = [pago('c', '2026-03-01', 100, { recibo: 'R-00003' }), pago('b', '2026-03-01', 1000, { recibo: 'R-00002' }), pago('a', '2025-12-01', 4.62)];
    const a = analizar(REF, dados, [], SIN_TOPE, '2026-03-01');
    assert.deepEqual(a.pagos.map((p) => p.id), ['a', 'b', 'c']);
    assert.equal(a.det.b.cuotaN, 1);
    assert.equal(a.det.c.cuotaN, 2);
    assert.equal(a.det.a.atraso, 0, 'days late are never negative');
    assert.deepEqual(dados.map((p) => p.id), ['c', 'b', 'a'], 'the given list is not reordered');
  });
  test('ordenPago falls back to the id when there is no receipt', () => {
    const l = [{ fecha: '2026-01-02', id: 'b' }, { fecha: '2026-01-02', id: 'a' }, { fecha: '2026-01-01', id: 'z' }];
    assert.deepEqual(l.sort(ordenPago).map((p) => p.id), ['z', 'a', 'b']);
  });
  test('an instalment left 0.40 short is "Pagada" and the next payment first covers those 0.40', () => {
    const a = analizar(REF, [pago('1', '2026-02-15', 1004.22), pago('2', '2026-03-15', 100)], [], SIN_TOPE, '2026-03-15');
    assert.equal(a.filas[0].estado, 'Pagada');
    assert.equal(a.filas[0].pendiente, 0);
    assert.equal(a.det['2'].cuotaN, 2, 'the instalment within tolerance no longer counts as pending');
    assert.equal(a.filas[1].aplicado, 99.6);
  });
  test('a prepayment adds its net to abonos and touches no instalment', () => {
    const a = analizar(REF, [pago('ab', '2026-02-01', 3000, { tipo: 'abono' })], [], SIN_TOPE, '2026-02-01');
    assert.deepEqual(a.det.ab, { tipo: 'abono', capital: 3000, interes: 0, mora: 0 });
    assert.equal(a.abonos, 3000);
    assert.equal(a.saldo, r2(a.total));
  });
});

describe('negative figures are clamped at zero', () => {
  test('a payment with a negative late-charge part covers only its amount', () => {
    const a = analizar(REF, [pago('x', '2026-02-15', 100, { mora: -50 })], [], SIN_TOPE, '2026-02-15');
    assert.equal(a.det.x.mora, 0);
    assert.equal(a.filas[0].aplicado, 100);
    assert.equal(a.moraCob, 0);
  });
  const tasas = [['the loan', { mora: -0.01 }, SIN_TOPE], ['the settings', {}, ajustes({ ...SIN_TOPE, moraDef: -0.01 })]];
  for (const [donde, o, A] of tasas) {
    test(`a negative daily rate in ${donde} charges no late fee`, () => {
      const a = analizar({ ...REF, ...o }, PAGOS_REF, [], A, '2026-05-20');
      assert.equal(a.tasaMora, 0);
      assert.equal(a.mora, 0);
      assert.ok(a.filas.every((f) => f.mora === 0));
    });
  }
  test('a negative interest rate charges no interest', () => {
    const a = analizar({ ...REF, tasa: -0.03 }, [], [], SIN_TOPE, '2026-01-20');
    assert.equal(a.totalInt, 0);
    assert.equal(a.saldo, 10000);
  });
});

describe('status, caps and late-charge rate', () => {
  test('an agreed rate of 0 on the loan wins over the default', () => {
    const a = analizar({ ...REF, mora: 0 }, PAGOS_REF, [], SIN_TOPE, '2026-05-20');
    assert.equal(a.tasaPactada, 0);
    assert.equal(a.mora, 0);
  });
  const sit = [['judicial', 'En proceso judicial', true], ['castigado', 'Castigado', true], ['anulado', 'Anulado', false], ['vigente', 'Cancelado', false]];
  for (const [situacion, estado, activo] of sit) {
    test(`a fully paid loan with situacion ${situacion} is "${estado}"`, () => {
      const a = analizar({ ...REF, situacion }, [pago('x', '2026-02-01', 13000)], [], SIN_TOPE, '2026-02-01');
      assert.equal(a.estado, estado);
      assert.equal(a.activo, activo);
    });
  }
  const proximos = [['2026-02-14', 'Vence mañana'], ['2026-02-15', 'Vence hoy'], ['2026-02-16', 'En mora'], ['2026-02-10', 'Al día']];
  for (const [hoy, estado] of proximos) test(`with nothing paid, on ${hoy} the loan is "${estado}"`, () => assert.equal(analizar(REF, [], [], SIN_TOPE, hoy).estado, estado));
  test('a rate above the cap is flagged, never lowered', () => {
    const a = analizar({ ...REF, tasa: 0.05 }, [], [], ajustes(), '2026-01-20');
    assert.equal(a.legalOk, false);
    assert.equal(a.tm, 0.05);
    assert.equal(a.rows[0].interes, 500);
  });
  test('with the Bolivian defaults a 3 % loan gets no late charge: interest uses up the cap', () => {
    const a = analizar(REF, PAGOS_REF, [], ajustes(), '2026-05-20');
    assert.equal(a.tasaMora, 0);
    assert.equal(a.moraLimitada, true);
    assert.equal(a.mora, 0);
    assert.equal(a.legalOk, true);
    assert.equal(a.legalMoraOk, true);
  });
  test('with the cap switched off the agreed rate applies and is flagged above the bound', () => {
    const a = analizar(REF, PAGOS_REF, [], ajustes({ moraTope: false }), '2026-05-20');
    assert.equal(a.tasaMora, 0.0005);
    assert.equal(a.moraLimitada, false);
    assert.equal(a.legalMoraOk, false);
    assert.equal(a.mora, 15);
  });
  test('currency, capital lent and collateral coverage', () => {
    const p = { ...REF, moneda: 'USD', garantiaValor: 5023.1, reest: [{ orden: 1, corte: 12, fecha: '2026-06-01', capital: 0, ampliacion: 500 }] };
    const a = analizar(p, [], [], SIN_TOPE, '2026-01-20');
    assert.equal(a.mon, 'USD');
    assert.equal(a.capitalPrestado, 10500);
    assert.equal(a.refinanciado, 1);
    assert.equal(a.cobertura, 5023.1 / a.saldo);
    assert.equal(analizar(REF, [], [], SIN_TOPE, '2026-01-20').mon, 'BOB');
    assert.equal(analizar(REF, [], [], SIN_TOPE, '2026-01-20').cobertura, null);
  });
});

describe('payment promises', () => {
  const promesa = (o) => ({ id: 'g1', tipo: 'promesa', fecha: '2026-02-10T09:00:00', promesaFecha: '2026-02-20', promesaMonto: 100, ...o });
  const casos = [
    ['99.60 paid in the window', 99.6, '2026-02-20', 'Cumplida'],
    ['99.40 paid, date not passed', 99.4, '2026-02-20', 'Pendiente'],
    ['99.40 paid, date passed', 99.4, '2026-02-21', 'Incumplida'],
  ];
  for (const [nombre, monto, hoy, estado] of casos) {
    test(`a promise of 100 with ${nombre} is "${estado}"`, () => {
      const pagos = [pago('a', '2026-02-10', monto - 50, { mora: 10 }), pago('b', '2026-02-20', 50, { tipo: 'abono' })];
      const [pr] = analizar(REF, pagos, [promesa()], SIN_TOPE, hoy).promesas;
      assert.equal(pr.estado, estado);
      assert.equal(pr.pagado, monto);
    });
  }
  test('payments outside the window do not count', () => {
    const pagos = [pago('a', '2026-02-09', 100), pago('b', '2026-02-21', 100)];
    assert.equal(analizar(REF, pagos, [promesa()], SIN_TOPE, '2026-02-25').promesas[0].estado, 'Incumplida');
  });
  test('a promise without an amount is kept by any payment in its window', () => {
    const g = promesa({ promesaMonto: undefined });
    assert.equal(analizar(REF, [pago('a', '2026-02-15', 1)], [g], SIN_TOPE, '2026-03-01').promesas[0].estado, 'Cumplida');
    assert.equal(analizar(REF, [], [g], SIN_TOPE, '2026-03-01').promesas[0].estado, 'Incumplida');
  });
  test('other collection actions are not promises', () => {
    assert.deepEqual(analizar(REF, [], [{ id: 'g', tipo: 'llamada', fecha: '2026-02-01T10:00:00' }], SIN_TOPE, '2026-03-01').promesas, []);
  });
});

describe('payment invariants', () => {
  const pagoArb = fc.record({
    dia: fc.integer({ min: 0, max: 500 }),
    monto: fc.integer({ min: 1, max: 400000 }).map((c) => c / 100),
    mora: fc.integer({ min: 0, max: 3000 }).map((c) => c / 100),
    abono: fc.boolean(),
  });
  const prestamoArb = fc.record({
    capital: fc.integer({ min: 100, max: 2_000_000 }).map((c) => c / 100),
    tasa: fc.double({ min: 0, max: 0.1, noNaN: true }),
    n: fc.integer({ min: 1, max: 24 }),
    metodo: fc.constantFrom('frances', 'aleman', 'flat', 'interes'),
    frecuencia: fc.constantFrom('diario', 'semanal', 'quincenal', 'mensual'),
  });
  const fecha = (d) => new Date(Date.UTC(2026, 0, 1) + d * 864e5).toISOString().slice(0, 10);
  const armar = (p, ls) => ls.map((x, j) => ({ id: 'p' + j, recibo: 'R-' + String(j).padStart(5, '0'), fecha: fecha(x.dia), monto: x.monto, mora: Math.min(x.mora, x.monto), tipo: x.abono ? 'abono' : 'cuota' }));
  const base = (p) => ({ id: 'pr', fecha: '2026-01-01', ...p });
  const pagado = (a) => a.filas.reduce((s, f) => r2(s + f.aplicado), 0);

  test('what is applied plus favor equals the instalment payments received, net of late charge', () => {
    fc.assert(fc.property(prestamoArb, fc.array(pagoArb, { maxLength: 15 }), (p, ls) => {
      const pagos = armar(p, ls);
      const a = analizar(base(p), pagos, [], SIN_TOPE, '2026-06-01');
      assert.equal(r2(pagado(a) + a.favor), a.pool);
      assert.equal(r2(a.pool + a.abonos + a.moraCob), pagos.reduce((s, x) => r2(s + x.monto), 0));
      assert.ok(a.saldo >= 0 && a.saldoCap >= 0 && a.favor >= 0);
      assert.ok(a.filas.every((f) => f.pendiente >= 0 && f.aplicado >= 0 && f.mora >= 0));
    }), { numRuns: 300 });
  });
  test('adding a payment never lowers what is paid nor raises the balance', () => {
    fc.assert(fc.property(prestamoArb, fc.array(pagoArb, { maxLength: 12 }), pagoArb, (p, ls, extra) => {
      const pagos = armar(p, ls);
      const antes = analizar(base(p), pagos, [], SIN_TOPE, '2026-06-01');
      const mas = [...pagos, { ...armar(p, [extra])[0], id: 'extra', recibo: 'R-99999' }];
      const despues = analizar(base(p), mas, [], SIN_TOPE, '2026-06-01');
      assert.ok(pagado(despues) >= pagado(antes));
      assert.ok(despues.saldo <= antes.saldo);
      assert.ok(despues.k >= antes.k);
    }), { numRuns: 300 });
  });
});
