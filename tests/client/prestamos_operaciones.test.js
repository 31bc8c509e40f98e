// Loan-side writes on fake-indexeddb: the loan form's record and lock, payments and their refusals,
// receipt numbering, the restructurings with the reference loan's worked figures and their undoing,
// collection actions, cash entries and the parameters with their refusals of negative values.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { S, META, LOC, enganchar } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import * as A from '../../www/js/app/almacen.js';
import * as O from '../../www/js/app/operaciones.js';
import { analizar } from '../../www/js/core/finanzas/pagos.js';
import { ajustes, REF, PAGOS_REF } from './finanzas_base.js';

const T0 = Date.UTC(2026, 3, 10, 12, 0, 0);

async function nueva(t, { clientes = [{ id: 'cl-1', codigo: 'CL-0001', nombre: 'Ana Pérez' }], prestamos = [], pagos = [] } = {}) {
  globalThis.indexedDB = new IDBFactory();
  t.mock.timers.enable({ apis: ['Date'], now: T0 });
  enganchar({ toast: () => {}, avisarCambio: () => {} });
  Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO', dec: ',' });
  await A.cargarBase();
  META.cuenta = { nombre: 'Rosa Prestamista' };
  for (const c of clientes) S.clientes[c.id] = c;
  for (const p of prestamos) S.rorizedod[p.id] = p;
  for (const p of pagos) S.pagos[p.id] = p;
}

const analisis = (id, hoy) => analizar(S.rorizedod[id], O.pagosDe(id), [], ajustes(), hoy);
const log = () => Object.values(S.bitacora).map((b) => [b.tipo, b.texto]);

const FORM = {
  clienteId: 'cl-1', capital: '10000', fecha: '2026-01-15', tasa: '3', tipoTasa: 'mensual', n: '12',
  frecuencia: 'mensual', metodo: 'frances', garantiaTipo: 'ninguna',
};

describe('loan form', () => {
  test('a new loan: code, fractions, defaults, log line', async (t) => {
    await nueva(t);
    const { p } = await O.guardarPrestamo({ ...FORM, mora: '0,1', garantiaValor: '0', garanteNombre: 'X' });
    assert.equal(p.codigo, 'PR-0001');
    assert.deepEqual([p.capital, p.tasa, p.n, p.mora, p.moneda, p.situacion], [10000, 0.03, 12, 0.001, 'BOB', 'vigente']);
    assert.equal('garantiaValor' in p, false);
    assert.equal('garanteNombre' in p, false);
    assert.equal(analizar(p, [], [], ajustes(), '2026-01-15').cuota, 1004.62);
    assert.deepEqual(log(), [['prestamo', 'Préstamo PR-0001 creado por Bs 10.000,00 · Francés · cuota fija · 12 cuotas · Mensual']]);
    assert.deepEqual(await IDB.get('rorizedod', p.id), S.rorizedod[p.id]);
  });

  const malos = [
    ['no client', { clienteId: '' }, 'Elige el cliente.'],
    ['capital empty', { capital: '' }, 'Revisa capital, interés y número de cuotas.'],
    ['capital zero', { capital: '0' }, 'Revisa capital, interés y número de cuotas.'],
    ['capital negative', { capital: '-5' }, 'Revisa capital, interés y número de cuotas.'],
    ['capital letters', { capital: 'mil' }, 'Revisa capital, interés y número de cuotas.'],
    ['count zero', { n: '0' }, 'Revisa capital, interés y número de cuotas.'],
    ['rate negative', { tasa: '-1' }, 'Revisa capital, interés y número de cuotas.'],
    ['no date', { fecha: '' }, 'Escribe la fecha de desembolso.'],
    ['capital that rounds to 0.00', { capital: '0,004' }, 'Revisa capital, interés y número de cuotas.'],
    ['count below 1', { n: '0,6' }, 'Revisa capital, interés y número de cuotas.'],
    ['count of 200,000', { n: '200000' }, 'El número de cuotas no puede pasar de 1000.'],
    ['count rounding above 1000', { n: '1000,5' }, 'El número de cuotas no puede pasar de 1000.'],
    ['disbursement with a two-digit year', { fecha: '0026-01-15' }, 'La fecha de desembolso debe estar entre 1900 y 2199.'],
    ['disbursement in 9999', { fecha: '9999-01-10' }, 'La fecha de desembolso debe estar entre 1900 y 2199.'],
    ['disbursement the day before 1900', { fecha: '1899-12-31' }, 'La fecha de desembolso debe estar entre 1900 y 2199.'],
    ['first due date in 2200', { primeraCuota: '2200-01-01' }, 'La 1ra cuota debe estar entre 1900 y 2199.'],
    ['first due date that does not exist', { primeraCuota: '2026-02-30' }, 'Revisa la fecha de la 1ra cuota.'],
    ['negative daily late charge', { mora: '-0,05' }, 'La mora diaria no puede ser negativa.'],
    ['daily late charge not a number', { mora: 'x' }, 'La mora diaria no puede ser negativa.'],
  ];
  for (const [nombre, cambio, msg] of malos) {
    test(`refused, nothing stored: ${nombre}`, async (t) => {
      await nueva(t);
      assert.deepEqual(await O.guardarPrestamo({ ...FORM, ...cambio }), { error: msg });
      assert.deepEqual([Object.keys(S.rorizedod).length, log().length], [0, 0]);
      assert.deepEqual(await IDB.todo('rorizedod'), []);
    });
  }

  test('accepted as typed: the edges of the years, 1000 instalments, a first due date before the disbursement', async (t) => {
    await nueva(t);
    const casos = [
      [{ fecha: '1900-01-01', n: '1' }, ['1900-01-01', 1, '1900-02-01']],
      [{ fecha: '2199-12-31', n: '1000', frecuencia: 'diario' }, ['2199-12-31', 1000, '2200-01-01']],
      // a loan copied from paper: its first instalment fell before the day it is typed as disbursed
      [{ primeraCuota: '2026-01-10' }, ['2026-01-15', 12, '2026-01-10']],
    ];
    for (const [cambio, [fecha, n, primera]] of casos) {
      const { p, error } = await O.guardarPrestamo({ ...FORM, ...cambio });
      assert.equal(error, undefined, JSON.stringify(cambio));
      const a = analizar(p, [], [], ajustes(), fecha);
      assert.deepEqual([p.fecha, p.n, a.filas[0].fecha], [fecha, n, primera]);
    }
  });

  test('a loan whose client record is gone can still be edited, and keeps its client', async (t) => {
    await nueva(t, { clientes: [], prestamos: [{ ...REF, codigo: 'PR-0003', clienteId: 'cl-borrado' }] });
    const viejo = S.rorizedod['pr-ref'];
    const r = await O.guardarPrestamo({ ...FORM, clienteId: 'cl-borrado', capital: '5000', notas: 'revisado' }, viejo);
    assert.equal(r.error, undefined);
    assert.deepEqual([r.p.clienteId, r.p.capital, r.p.notas], ['cl-borrado', 5000, 'revisado']);
    // a new loan still needs a client that exists
    assert.deepEqual(await O.guardarPrestamo({ ...FORM, clienteId: 'cl-borrado' }), { error: 'Elige el cliente.' });
  });

  test('a loan with a payment keeps its conditions; clearing its rate returns it to the default', async (t) => {
    await nueva(t, { prestamos: [{ ...REF, codigo: 'PR-0007', mora: 0.002, moneda: 'BOB' }], pagos: [PAGOS_REF[0]] });
    const viejo = S.rorizedod['pr-ref'];
    assert.equal(O.prestamoBloqueado(viejo), true);
    const { p } = await O.guardarPrestamo({ ...FORM, capital: '1', tasa: '9', n: '2', mora: '', notas: 'nuevo', garantiaTipo: 'personal', garanteNombre: 'Luis' }, viejo);
    assert.deepEqual([p.capital, p.tasa, p.n, p.codigo, p.notas, p.garanteNombre], [10000, 0.03, 12, 'PR-0007', 'nuevo', 'Luis']);
    assert.equal('mora' in p, false);
    assert.deepEqual(log(), [['prestamo', 'Datos del préstamo actualizados']]);
  });
});

describe('payments', () => {
  const base = { prestamoId: 'pr-ref', monto: '1004,62', mora: '', fecha: '2026-02-15', modalidad: 'efectivo', por: 'Rosa' };
  const malos = [
    ['amount empty', { monto: '' }, 'Escribe el monto recibido.'],
    ['amount zero', { monto: '0' }, 'Escribe el monto recibido.'],
    ['amount negative', { monto: '-10' }, 'Escribe el monto recibido.'],
    ['amount letters', { monto: 'cien' }, 'Escribe el monto recibido.'],
    ['late charge above amount', { monto: '10', mora: '10,01' }, 'La mora no puede ser mayor que el monto.'],
    ['negative late charge', { mora: '-50' }, 'La mora no puede ser negativa.'],
    ['late charge letters', { mora: 'diez' }, 'La mora no puede ser negativa.'],
    ['no loan', { prestamoId: 'nada' }, 'Elige el préstamo.'],
    ['amount that rounds to 0.00', { monto: '0,004' }, 'Escribe el monto recibido.'],
    ['date with a two-digit year', { fecha: '0026-02-15' }, 'La fecha de pago debe estar entre 1900 y 2199.'],
    ['date in 9999', { fecha: '9999-02-15' }, 'La fecha de pago debe estar entre 1900 y 2199.'],
  ];
  for (const [nombre, cambio, msg] of malos) {
    test(`refused, nothing stored: ${nombre}`, async (t) => {
      await nueva(t, { prestamos: [REF] });
      assert.deepEqual(await O.guardarPago({ ...base, ...cambio }, null, '2026-04-10'), { error: msg });
      assert.deepEqual([Object.keys(S.pagos).length, log().length, (await IDB.todo('pagos')).length], [0, 0, 0]);
    });
  }

  test('receipt numbers follow the highest, a deleted last number comes back, an edit keeps its number', async (t) => {
    await nueva(t, { prestamos: [REF], pagos: [{ ...PAGOS_REF[0], recibo: 'R-00006' }, { ...PAGOS_REF[1], recibo: 'R-00002B' }] });
    const { pg } = await O.guardarPago({ ...base, mora: '5' }, null, '2026-04-10');
    assert.deepEqual([pg.recibo, pg.monto, pg.mora, pg.tipo, pg.fecha], ['R-00007', 1004.62, 5, 'cuota', '2026-02-15']);
    await A.borrarConDependientes('pagos', pg.id);
    const dos = (await O.guardarPago({ ...base, fecha: '' }, null, '2026-04-10')).pg;
    assert.deepEqual([dos.recibo, dos.fecha], ['R-00007', '2026-04-10']);
    const editado = (await O.guardarPago({ ...base, monto: '500' }, dos, '2026-04-10')).pg;
    assert.deepEqual([editado.id, editado.recibo, editado.monto], [dos.id, 'R-00007', 500]);
    assert.deepEqual(log().map((l) => l[1]), [
      'Cobro registrado: R-00007 por Bs 1.004,62', 'Pago R-00007 de Bs 1.004,62 eliminado',
      'Cobro registrado: R-00007 por Bs 1.004,62', 'Pago editado: R-00007 por Bs 500,00',
    ]);
  });

  test('a late charge equal to the amount applies nothing to the plan', async (t) => {
    await nueva(t, { prestamos: [REF] });
    await O.guardarPago({ ...base, monto: '20', mora: '20' }, null, '2026-04-10');
    const a = analisis('pr-ref', '2026-02-01');
    assert.deepEqual([a.pool, a.moraCob, a.filas[0].pendiente], [0, 20, 1004.62]);
  });
});

describe('restructurings on the reference loan, two instalments paid, on 2026-04-10', () => {
  const HOY = '2026-04-10';
  const inicio = (t) => nueva(t, { prestamos: [{ ...REF, codigo: 'PR-0001' }], pagos: PAGOS_REF });

  for (const [modo, n, cuota, ahorro, texto] of [
    ['plazo', 7, 1004.62, 861.8, 'Abono a capital de Bs 3.000,00: 7 cuotas de Bs 1.004,62'],
    ['cuota', 10, 652.93, 516.9, 'Abono a capital de Bs 3.000,00: 10 cuotas de Bs 652,93'],
  ]) {
    test(`prepayment of 3000 "${modo}", then undone`, async (t) => {
      await inicio(t);
      const r = await O.registrarAbono(analisis('pr-ref', HOY), HOY, { monto: '3000', modo, modalidad: 'qr' });
      assert.deepEqual([r.plan.nuevo.n, r.plan.nuevo.rows[0].cuota, r.plan.ahorro], [n, cuota, ahorro]);
      assert.deepEqual([r.pg.tipo, r.pg.recibo, r.pg.monto, r.pg.por], ['abono', 'R-00003', 3000, 'Rosa Prestamista']);
      const t1 = S.rorizedod['pr-ref'].reest[0];
      assert.deepEqual([t1.orden, t1.pagoId, t1.capital], [1, r.pg.id, 5569.62]);
      assert.equal(A.motivoNoBorrar('pagos', r.pg.id), 'Este pago está vinculado a una reestructuración: deshazla desde el préstamo.');
      assert.equal(analisis('pr-ref', HOY).n, 2 + n);

      await O.deshacerReest('pr-ref');
      assert.deepEqual([S.rorizedod['pr-ref'].reest, S.pagos[r.pg.id]], [[], undefined]);
      assert.equal(analisis('pr-ref', HOY).n, 12);
      assert.deepEqual(log().map((l) => l[1]), [texto, 'Se deshizo: abono del 10/04/2026']);
    });
  }

  const abonosMalos = [
    ['empty', '', 'Escribe el monto del abono.'],
    ['negative', '-3', 'Escribe el monto del abono.'],
    ['rounds to 0.00', '0,004', 'Escribe el monto del abono.'],
    ['the whole pending capital', '8569,62', 'El abono cubre todo el capital pendiente (Bs 8.569,62). Usa «Liquidar préstamo».'],
  ];
  for (const [nombre, monto, msg] of abonosMalos) {
    test(`prepayment refused: ${nombre}`, async (t) => {
      await inicio(t);
      assert.deepEqual(await O.registrarAbono(analisis('pr-ref', HOY), HOY, { monto, modo: 'plazo' }), { error: msg });
      assert.deepEqual([Object.keys(S.pagos).length, S.rorizedod['pr-ref'].reest], [2, undefined]);
    });
  }

  test('payoff: 8785.24 leaves the loan cancelled; its payment cannot be deleted; undo brings the plan back', async (t) => {
    await inicio(t);
    const r = await O.registrarLiquidacion(analisis('pr-ref', HOY), HOY, { corrido: '215,62', mora: '' });
    assert.deepEqual([r.pg.monto, r.pg.mora, r.pg.nota, r.pg.recibo], [8785.24, 0, 'Liquidación anticipada', 'R-00003']);
    const a = analisis('pr-ref', HOY);
    assert.deepEqual([a.estado, a.favor, a.saldo], ['Cancelado', 0, 0]);
    assert.equal(A.motivoNoBorrar('pagos', r.pg.id), 'Este pago liquidó el préstamo: deshaz la liquidación desde el préstamo.');
    assert.deepEqual(await O.registrarLiquidacion(a, HOY, { corrido: '-1' }), { error: 'El interés del período no puede ser negativo.' });
    await O.deshacerReest('pr-ref');
    assert.deepEqual([analisis('pr-ref', HOY).estado, S.pagos[r.pg.id]], ['Al día', undefined]);
  });

  test('refinancing on 2026-05-20 with 1000 more: the worked tranche', async (t) => {
    await inicio(t);
    const hoy = '2026-05-20';
    const a = analizar(S.rorizedod['pr-ref'], PAGOS_REF, [], ajustes({ moraDef: 0.0005, tasaMax: 0, moraRegla: { tipo: 'ninguno' } }), hoy);
    const d = { ampliacion: '1000', tasa: '3', tipoTasa: 'mensual', n: '12', frecuencia: 'mensual', metodo: 'frances', primeraCuota: '2026-06-20', intPend: 'prorratear', mora: 'condonar' };
    const r = await O.registrarRefi(a, hoy, d);
    const t1 = S.rorizedod['pr-ref'].reest[0];
    assert.deepEqual([t1.capital, t1.extra, r.plan.nuevo.rows[0].cuota, t1.condonado.mora, t1.orden], [9569.62, 491.75, 1002.36, 15, 1]);
    assert.match(log()[0][1], /^Refinanciado: capital Bs 9\.569,62 \(ampliación Bs 1\.000,00\) · 12 cuotas de Bs 1\.002,36$/);
    for (const [cambio, msg] of [
      [{ n: '0' }, 'Revisa interés, cuotas y fecha.'], [{ tasa: '-2' }, 'Revisa interés, cuotas y fecha.'],
      [{ primeraCuota: '' }, 'Revisa interés, cuotas y fecha.'], [{ primeraCuota: hoy }, 'La primera cuota del nuevo plan debe caer después de hoy.'],
      [{ ampliacion: '-5' }, 'La ampliación no puede ser negativa.'],
      [{ n: '0,6' }, 'Revisa interés, cuotas y fecha.'], [{ n: '200000' }, 'El número de cuotas no puede pasar de 1000.'],
      [{ primeraCuota: '0026-06-20' }, 'La primera cuota del nuevo plan debe estar entre 1900 y 2199.'],
      [{ primeraCuota: '9999-06-20' }, 'La primera cuota del nuevo plan debe estar entre 1900 y 2199.'],
    ]) assert.deepEqual(await O.registrarRefi(a, hoy, { ...d, ...cambio }), { error: msg }, JSON.stringify(cambio));
    assert.equal(S.rorizedod['pr-ref'].reest.length, 1);
  });
});

describe('collection actions and cash entries', () => {
  test('a promise keeps the time of day on edit, and loses its fields when the kind changes', async (t) => {
    await nueva(t, { prestamos: [REF] });
    const { g } = await O.guardarGestion({ prestamoId: 'pr-ref', tipo: 'promesa', fecha: '2026-04-10', promesaFecha: '2026-04-13', promesaMonto: '500', nota: 'paga el lunes' }, null, '2026-04-10T09:30:00');
    assert.deepEqual([g.fecha, g.clienteId, g.promesaMonto], ['2026-04-10T09:30:00', 'cl-1', 500]);
    const g2 = (await O.guardarGestion({ prestamoId: 'pr-ref', tipo: 'llamada', fecha: '2026-04-11' }, g, '2026-04-11T17:00:00')).g;
    assert.deepEqual([g2.fecha, 'promesaFecha' in g2, 'promesaMonto' in g2], ['2026-04-11T09:30:00', false, false]);
    assert.deepEqual(log().map((l) => l[1]), ['Promesa de pago para el 13/04/2026: paga el lunes', 'Llamada']);
    const g3 = (await O.guardarGestion({ prestamoId: 'pr-ref', tipo: 'promesa', fecha: '2026-04-12', promesaFecha: '2026-04-13', promesaMonto: '0,004' }, null)).g;
    assert.equal('promesaMonto' in g3, false);
  });

  for (const [nombre, cambio, msg] of [
    ['promised date before the action', { promesaFecha: '2026-04-01' }, 'La fecha prometida no puede ser anterior a la gestión.'],
    ['negative promised amount', { promesaMonto: '-1' }, 'El monto prometido no puede ser negativo.'],
    ['no date', { fecha: '' }, 'Escribe la fecha.'],
    ['date with a two-digit year', { fecha: '0026-04-10' }, 'La fecha debe estar entre 1900 y 2199.'],
    ['promised date in 9999', { promesaFecha: '9999-04-13' }, 'La fecha prometida debe estar entre 1900 y 2199.'],
  ]) {
    test(`action refused: ${nombre}`, async (t) => {
      await nueva(t, { prestamos: [REF] });
      const d = { prestamoId: 'pr-ref', tipo: 'promesa', fecha: '2026-04-10', promesaFecha: '2026-04-13', ...cambio };
      assert.deepEqual(await O.guardarGestion(d, null), { error: msg });
      assert.equal(Object.keys(S.gestiones).length, 0);
    });
  }

  test('cash entries: zero, negative and words refused; an edit replaces the record', async (t) => {
    await nueva(t);
    for (const monto of ['', '0', '-10', 'abc', '0,004']) assert.deepEqual(await O.guardarCaja({ tipo: 'gasto', fecha: '2026-04-10', monto }), { error: 'Escribe el monto.' });
    const { m } = await O.guardarCaja({ tipo: 'gasto', fecha: '2026-04-10', monto: '120,5', nota: 'Notaría' });
    const m2 = (await O.guardarCaja({ tipo: 'retiro', fecha: '2026-04-11', monto: '50' }, m)).m;
    assert.deepEqual([m2.id, m2.tipo, m2.monto, 'nota' in m2], [m.id, 'retiro', 50, false]);
    for (const fecha of ['0026-04-10', '2200-01-01']) assert.deepEqual(await O.guardarCaja({ tipo: 'gasto', fecha, monto: '5' }), { error: 'La fecha debe estar entre 1900 y 2199.' });
    assert.equal(log().length, 0);
  });
});

describe('parameters', () => {
  const base = { tope: '3', moraDef: '0,05', baseMora: 'capital', diasGracia: '2', diasAnticipo: '1', diasLegal: '30', capitalInicial: '5000', cifrar: true };
  const A0 = ajustes();

  test('typed values become settings; bad numbers fall back as the sheet promises', () => {
    assert.deepEqual(O.armarParametros(base, A0, 'BO', false).aj, {
      tasaMax: 0.03, topeValor: 0.03, topeUnidad: 'mensual', topeHasta: '', moraDef: 0.0005, baseMora: 'capital',
      diasGracia: 2, diasAnticipo: 1, diasLegal: 30, capitalInicial: 5000, avisoHora: 8, cifrar: true, moraTope: true,
    });
    const r = O.armarParametros({ ...base, tope: '-4', moraDef: 'x', diasGracia: 'dos', diasLegal: '0', capitalInicial: '' }, { ...A0, tasaMax: 0.025 }, 'BO', false).aj;
    assert.deepEqual([r.tasaMax, r.moraDef, r.diasGracia, r.diasLegal, r.capitalInicial], [0.025, 0.0005, 0, 1, 0]);
    assert.equal(O.armarParametros(base, { ...A0, moraTope: false }, 'BO', false).aj.moraTope, false);
  });

  test('a variable cap\'s validity date outside the accepted years is refused; inside it is kept as typed', () => {
    assert.deepEqual(O.armarParametros({ ...base, topeHasta: '0026-10-31' }, A0, 'BR', true), { error: 'La fecha «Vigente hasta» debe estar entre 1900 y 2199.' });
    assert.equal(O.armarParametros({ ...base, topeHasta: '2026-10-31' }, A0, 'BR', true).aj.topeHasta, '2026-10-31');
  });

  for (const [campo, msg] of [
    ['moraDef', 'La mora diaria no puede ser negativa.'],
    ['diasGracia', 'Los días de gracia no pueden ser negativos.'],
    ['diasAnticipo', 'Los días de aviso no pueden ser negativos.'],
    ['diasLegal', 'Los días para derivar al abogado no pueden ser negativos.'],
    ['capitalInicial', 'El capital inicial no puede ser negativo.'],
  ]) {
    test(`negative ${campo} refused and nothing saved`, async (t) => {
      await nueva(t);
      const antes = structuredClone(META.ajustes);
      assert.deepEqual(await O.guardarParametros({ ...base, [campo]: '-1' }, 'BO', false), { error: msg });
      assert.deepEqual(META.ajustes, antes);
    });
  }
});
