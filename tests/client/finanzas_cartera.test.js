// Portfolio figures and client score: a small mixed portfolio whose totals are worked by hand, the five
// worked scores, and cross-checks between the totals and the loans they come from.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import v8 from 'node:v8';
import vm from 'node:vm';
import { derive, prepararPlanes } from '../../www/js/core/finanzas/cartera.js';
import { puntaje, calif } from '../../www/js/core/finanzas/puntaje.js';
import { r2 } from '../../www/js/core/valores.js';
import { ajustes, SIN_TOPE, REF, PAGOS_REF } from './finanzas_base.js';

const HOY = '2026-05-20';
const A = ajustes({ ...SIN_TOPE, capitalInicial: 1000, tasas: { USD: 6.96 } });
const prestamo = (id, clienteId, o) => ({ id, clienteId, n: 1, frecuencia: 'mensual', metodo: 'frances', ...o });

const COL = {
  clientes: {
    c1: { id: 'c1', nombre: 'Beatriz', docs: { rostro: 'f1', ci_a: 'f2', mapa: 'f3' }, lat: -17.8, lng: -63.1 },
    c2: { id: 'c2', nombre: 'ana', docs: {}, lat: -17.8 },
    c3: { id: 'c3', nombre: 'Carlos', docs: {} },
  },
  rorizedod: {
    L1: { ...REF, id: 'L1', clienteId: 'c1' },
    L2: prestamo('L2', 'c2', { moneda: 'USD', capital: 1000, fecha: '2026-05-01', n: 2 }),
    L3: prestamo('L3', 'c2', { moneda: 'EUR', capital: 800, fecha: '2026-05-15' }),
    L4: prestamo('L4', 'c1', { capital: 500, fecha: '2026-04-01', situacion: 'anulado' }),
    L5: prestamo('L5', 'c2', { capital: 300, fecha: '2026-03-01', situacion: 'judicial' }),
    L6: prestamo('L6', 'c-borrado', { capital: 200, fecha: '2026-05-10', n: 2 }),
  },
  pagos: [
    ...PAGOS_REF.map((p) => ({ ...p, prestamoId: 'L1' })),
    { id: 'p4', prestamoId: 'L4', recibo: 'R-00004', fecha: '2026-04-15', monto: 100, mora: 0 },
    { id: 'px', prestamoId: 'pr-borrado', recibo: 'R-00005', fecha: '2026-05-01', monto: 50, mora: 5 },
  ],
  gestiones: [
    { id: 'g1', prestamoId: 'L1', tipo: 'promesa', fecha: '2026-05-10T10:00:00', promesaFecha: '2026-05-13', promesaMonto: 100 },
    { id: 'g2', prestamoId: 'L2', tipo: 'promesa', fecha: '2026-05-02T10:00:00', promesaFecha: '2026-05-12', promesaMonto: 100 },
    { id: 'g3', prestamoId: 'L2', tipo: 'promesa', fecha: '2026-05-19T10:00:00', promesaFecha: '2026-05-21', promesaMonto: 100 },
    { id: 'g4', prestamoId: 'L2', tipo: 'promesa', fecha: '2026-05-19T10:00:00', promesaFecha: '2026-05-22', promesaMonto: 100 },
  ],
  caja: [
    { id: 'k1', tipo: 'aporte', fecha: '2026-01-02', monto: 5000 },
    { id: 'k2', tipo: 'retiro', fecha: '2026-04-30', monto: 200 },
    { id: 'k3', tipo: 'gasto', fecha: '2026-03-03', monto: 100 },
  ],
};

describe('derived figures of a mixed portfolio', () => {
  const D = derive(COL, A, HOY);
  test('portfolio totals in the main currency', () => {
    const c = D.cartera;
    assert.equal(c.colocado, 16029.62);
    assert.equal(c.porCobrar, 17506.2);
    assert.equal(c.vencido, 2709.24, 'annulled and judicial overdue amounts count');
    assert.equal(c.mora, 26.15);
    assert.deepEqual(c.enMora.map((a) => a.p.id), ['L1']);
    assert.equal(c.morosidad, 10046.2 / 17506.2);
    assert.equal(c.activos, 5);
    assert.equal(c.ganancia, 578.86);
    assert.deepEqual(c.cuenta, { 'Al día': 3, 'Por vencer': 0, 'En mora': 1, Cancelado: 0, Especial: 2 });
    assert.deepEqual(c.aging.map((b) => [b.l, b.n, b.saldo, b.vencido]), [
      ['1 a 7 días', 0, 0, 0], ['8 a 30 días', 0, 0, 0], ['31 a 60 días', 1, 10046.2, 2009.24], ['61 a 90 días', 0, 0, 0], ['Más de 90 días', 0, 0, 0],
    ]);
  });
  test('a currency without a rate adds nothing and is named when its loan is active', () => {
    assert.deepEqual(D.faltaTasa, ['EUR']);
    assert.equal(D.Lmap.L3.fx, 0);
    assert.equal(D.Lmap.L3.saldo, 800, 'the loan keeps its own figures');
    assert.equal(D.Lmap.L2.fx, 6.96);
  });
  test('month figures', () => {
    const m = D.porMes;
    assert.deepEqual(Object.keys(m).sort(), ['2026-01', '2026-02', '2026-03', '2026-04', '2026-05']);
    assert.deepEqual(m['2026-02'], { cobrado: 1004.62, capital: 704.62, interes: 300, mora: 0, n: 1, desembolsado: 0, nuevos: 0 });
    assert.deepEqual(m['2026-03'], { cobrado: 1004.62, capital: 725.76, interes: 278.86, mora: 0, n: 1, desembolsado: 300, nuevos: 1 });
    assert.deepEqual(m['2026-04'], { cobrado: 100, capital: 100, interes: 0, mora: 0, n: 1, desembolsado: 0, nuevos: 0 }, 'an annulled loan lends nothing but its payments count');
    assert.deepEqual(m['2026-05'], { cobrado: 50, capital: 0, interes: 0, mora: 5, n: 1, desembolsado: 7160, nuevos: 3 });
  });
  test('cash balance, which may be negative', () => {
    const { movs, ...caja } = D.caja;
    assert.deepEqual(caja, { inicial: 1000, aportes: 5000, retiros: 200, gastos: 100, cobros: 2159.24, desembolsos: 17460, saldo: -9600.76 });
    assert.deepEqual(movs.map((m) => m.id), ['k2', 'k3', 'k1']);
  });
  test('alerts, promises, agenda and projection', () => {
    assert.deepEqual(D.alertas.map((a) => a.p.id), ['L1']);
    assert.deepEqual(D.promesas.map((p) => [p.g.id, p.estado, p.a.p.id]), [['g1', 'Incumplida', 'L1'], ['g3', 'Pendiente', 'L2']]);
    assert.deepEqual(D.agenda.map((x) => [x.f.fecha, x.a.p.id]), [
      ['2026-04-15', 'L1'], ['2026-05-15', 'L1'], ['2026-06-01', 'L2'], ['2026-06-10', 'L6'], ['2026-06-15', 'L3'], ['2026-06-15', 'L1'],
    ]);
    // each item's date and remainder, at hand for grouping, are its instalment's, which is the loan's own row
    for (const e of D.agenda) {
      assert.deepEqual([e.fecha, e.pendiente], [e.f.fecha, e.f.pendiente]);
      assert.deepEqual(e.f, e.a.filas[e.f.j - 1]);
    }
    assert.deepEqual(D.proy.map((e) => [e.k, e.monto]), [
      ['2026-05', 0], ['2026-06', 4584.62], ['2026-07', 4584.62], ['2026-08', 1004.62], ['2026-09', 1004.62], ['2026-10', 1004.62],
    ]);
    assert.equal(D.proy[3].interes, D.Lmap.L1.filas[6].interes);
  });
  test('clients in locale order with their figures', () => {
    assert.deepEqual(D.clientes.map((c) => c.nombre), ['ana', 'Beatriz', 'Carlos']);
    const b = D.cliMap.c1._;
    assert.deepEqual([b.activos, b.saldo, b.capital, b.exp, b.enMora], [1, 10046.2, 10500, 3, true]);
    assert.deepEqual(b.rorizedod.map((a) => a.p.id), ['L1', 'L4']);
    const a = D.cliMap.c2._;
    assert.deepEqual([a.activos, a.saldo, a.exp, a.incumplidas], [3, r2(6960 + 300), 0, 1], 'a promise broken 8 days ago still counts');
    assert.equal(D.cliMap.c3._.score, null);
    assert.equal(D.cliMap.c3._.cal.t, 'Nuevo');
    assert.equal(COL.clientes.c1._, undefined, 'the stored records are not touched');
  });
  test('loans and payments whose owner is gone', () => {
    assert.equal(D.Lmap.L6.cliente.nombre, 'Cliente eliminado');
    const gone = COL.pagos[3];
    assert.equal(D.info(gone), undefined);
    assert.equal(D.monP(gone), 'BOB');
    assert.equal(D.info(COL.pagos[0]).cuotaN, 1);
    assert.deepEqual(D.pagos.map((p) => p.id), ['px', 'p4', 'pg-2', 'pg-1']);
  });
});

test('alerts: late first and most days late first, then due today, tomorrow and soon by date; ties by loan id', () => {
  // one monthly instalment each, due a month after the loan date
  const vence = { F: '2026-04-23', A: '2026-04-10', E: '2026-04-22', B0: '2026-04-17', C: '2026-04-20', D: '2026-04-21', B: '2026-04-17' };
  const rorizedod = Object.entries(vence).map(([id, fecha]) => prestamo(id, 'c1', { capital: 100, fecha }));
  const D = derive({ clientes: [{ id: 'c1', nombre: 'X' }], rorizedod, pagos: [], gestiones: [], caja: [] }, ajustes({ ...SIN_TOPE, diasAnticipo: 3 }), HOY);
  assert.deepEqual(D.alertas.map((a) => [a.p.id, a.estado, a.atraso]), [
    ['A', 'En mora', 10], ['B', 'En mora', 3], ['B0', 'En mora', 3], ['C', 'Vence hoy', 0], ['D', 'Vence mañana', 0], ['E', 'Por vencer', 0], ['F', 'Por vencer', 0],
  ]);
});

describe('client score', () => {
  // A scored payment is an instalment payment with days late; the rest of the analysis is what the score reads.
  const analisis = ({ atrasos = [], atraso = 0, estado = 'Al día', rotas = 0 }) => ({
    pagos: atrasos.map((_, j) => ({ id: 'p' + j })),
    det: Object.fromEntries(atrasos.map((d, j) => ['p' + j, { tipo: 'cuota', atraso: d }])),
    atraso, estado, promesas: Array.from({ length: rotas }, () => ({ estado: 'Incumplida' })),
  });
  const casos = [
    ['10 on time, one loan repaid', [analisis({ atrasos: Array(10).fill(0), estado: 'Cancelado' })], 100, 'A · Excelente'],
    ['8 payments, 7 on time, average 1.5 days', [analisis({ atrasos: [0, 0, 0, 0, 0, 0, 0, 12] })], 91, 'A · Excelente'],
    ['4 payments, 2 on time, average 6 days', [analisis({ atrasos: [0, 0, 12, 12] })], 63, 'C · Regular'],
    ['10 payments, 6 on time, average 4, 20 days late today, one broken promise',
      [analisis({ atrasos: [0, 0, 0, 0, 0, 0, 10, 10, 10, 10], atraso: 20, rotas: 1 })], 42, 'D · Moroso'],
    ['no payment yet, first instalment 3 days late', [analisis({ atraso: 3 })], 84, 'B · Bueno'],
    ['no loans', [], null, 'Nuevo'],
    ['every penalty at once stays at 0', [analisis({ atrasos: [40, 40], atraso: 90, rotas: 5 })], 0, 'D · Moroso'],
  ];
  for (const [nombre, L, score, t] of casos) {
    test(nombre, () => {
      const s = puntaje(L, ajustes());
      assert.equal(s.score, score);
      assert.equal(s.cal.t, t);
    });
  }
  test('grace days make a late payment punctual and lift the current-arrears penalty', () => {
    const s = puntaje([analisis({ atrasos: [0, 3], atraso: 3 })], ajustes({ diasGracia: 3 }));
    assert.deepEqual([s.pagos, s.puntuales, s.prom, s.score], [2, 2, 1.5, 96]);
  });
  test('prepayments and payments made with nothing pending are not scored', () => {
    const a = analisis({ atrasos: [0] });
    a.pagos.push({ id: 'ab' }, { id: 'tarde' });
    a.det.ab = { tipo: 'abono', capital: 10 };
    a.det.tarde = { tipo: 'cuota', interes: 0, capital: 0 };
    assert.equal(puntaje([a], ajustes()).pagos, 1);
  });
  const grados = [[85, 'A'], [84, 'B'], [70, 'B'], [69, 'C'], [50, 'C'], [49, 'D'], [0, 'D'], [null, 'N']];
  for (const [s, k] of grados) test(`score ${s} is grade ${k}`, () => assert.equal(calif(s).k, k));
  test('on real analyses: a punctual client with one loan repaid', () => {
    const col = { clientes: [{ id: 'c1', nombre: 'X' }], rorizedod: [{ ...REF, clienteId: 'c1', n: 2 }],
      pagos: [{ id: 'a', prestamoId: REF.id, fecha: '2026-02-15', monto: 10460 }], gestiones: [], caja: [] };
    const s = derive(col, SIN_TOPE, '2026-03-01').cliMap.c1._;
    assert.deepEqual([s.pagos, s.puntuales, s.cancelados, s.score], [1, 1, 1, 100]);
  });
});

describe('portfolio totals come from the loans', () => {
  const loanArb = fc.record({
    capital: fc.integer({ min: 100, max: 5_000_000 }).map((c) => c / 100),
    tasa: fc.double({ min: 0, max: 0.08, noNaN: true }),
    n: fc.integer({ min: 1, max: 12 }),
    metodo: fc.constantFrom('frances', 'aleman', 'flat', 'interes'),
    frecuencia: fc.constantFrom('diario', 'semanal', 'mensual', 'trimestral'),
    dia: fc.integer({ min: 0, max: 300 }),
    moneda: fc.constantFrom('BOB', 'USD', 'EUR', undefined),
    situacion: fc.constantFrom(undefined, undefined, undefined, 'judicial', 'anulado'),
    cliente: fc.integer({ min: 0, max: 4 }),
    pagos: fc.array(fc.record({ dia: fc.integer({ min: 0, max: 400 }), monto: fc.integer({ min: 1, max: 200000 }).map((c) => c / 100) }), { maxLength: 6 }),
  });
  const fecha = (d) => new Date(Date.UTC(2026, 0, 1) + d * 864e5).toISOString().slice(0, 10);
  const armar = (ls) => {
    const col = { clientes: [0, 1, 2, 3].map((j) => ({ id: 'c' + j, nombre: 'C' + j })), rorizedod: [], pagos: [], gestiones: [], caja: [] };
    ls.forEach((l, x) => {
      col.rorizedod.push({ id: 'L' + x, clienteId: 'c' + l.cliente, capital: l.capital, tasa: l.tasa, n: l.n, metodo: l.metodo, frecuencia: l.frecuencia, fecha: fecha(l.dia), moneda: l.moneda, situacion: l.situacion });
      l.pagos.forEach((p, j) => col.pagos.push({ id: `p${x}-${j}`, prestamoId: 'L' + x, recibo: `R-${x}-${j}`, fecha: fecha(p.dia), monto: p.monto, mora: 0 }));
    });
    return col;
  };
  const sumaR2 = (xs) => xs.reduce((s, x) => r2(s + x), 0);
  test('totals, client sums, months and buckets agree with the loans', () => {
    fc.assert(fc.property(fc.array(loanArb, { maxLength: 12 }), (ls) => {
      const D = derive(armar(ls), ajustes({ ...SIN_TOPE, tasas: { USD: 6.96 } }), '2026-08-01');
      const activos = D.L.filter((a) => a.activo);
      const cv = (a, k) => r2(a[k] * a.fx);
      assert.equal(D.cartera.porCobrar, sumaR2(activos.map((a) => cv(a, 'saldo'))));
      assert.equal(D.cartera.colocado, sumaR2(activos.map((a) => cv(a, 'saldoCap'))));
      assert.equal(D.cartera.vencido, sumaR2(D.L.map((a) => cv(a, 'vencido'))));
      const huerfanos = activos.filter((a) => !D.cliMap[a.p.clienteId]).map((a) => cv(a, 'saldo'));
      assert.equal(D.cartera.porCobrar, sumaR2([...D.clientes.map((c) => c._.saldo), ...huerfanos]));
      assert.equal(D.caja.cobros, sumaR2(Object.values(D.porMes).map((m) => m.cobrado)));
      assert.equal(D.caja.desembolsos, sumaR2(Object.values(D.porMes).map((m) => m.desembolsado)));
      assert.equal(Object.values(D.cartera.cuenta).reduce((s, n) => s + n, 0), D.L.length);
      assert.equal(D.cartera.aging.reduce((s, b) => s + b.n, 0), D.cartera.enMora.length);
      assert.equal(D.clientes.reduce((s, c) => s + c._.rorizedod.length, 0) + D.L.filter((a) => !D.cliMap[a.p.clienteId]).length, D.L.length);
      // each part is converted on its own, so conversion may add up to a cent per payment
      for (const m of Object.values(D.porMes)) assert.ok(m.capital + m.interes + m.mora <= m.cobrado + 0.01 * m.n + 1e-9);
    }), { numRuns: 150 });
  });

  // A rebuild keeps what it worked out for records that did not change; after any series of changes
  // its figures must be those of a rebuild from fresh copies of the same records.
  const porId = (xs) => Object.fromEntries(xs.map((x) => [x.id, x]));
  const cambioArb = fc.oneof(
    fc.record({ t: fc.constant('pago'), x: fc.nat(11), dia: fc.integer({ min: 0, max: 400 }), monto: fc.integer({ min: 1, max: 300000 }).map((c) => c / 100) }),
    fc.record({ t: fc.constant('editarPago'), x: fc.nat(40), monto: fc.integer({ min: 1, max: 300000 }).map((c) => c / 100) }),
    fc.record({ t: fc.constant('borrarPago'), x: fc.nat(40) }),
    fc.record({ t: fc.constant('editarPrestamo'), x: fc.nat(11), n: fc.integer({ min: 1, max: 12 }) }),
    fc.record({ t: fc.constant('renombrar'), x: fc.nat(3), nombre: fc.constantFrom('Ana', 'beto', 'Zoila', 'Ñusta') }),
    fc.record({ t: fc.constant('promesa'), x: fc.nat(11), dia: fc.integer({ min: 200, max: 260 }), monto: fc.integer({ min: 1, max: 500 }) }),
    fc.record({ t: fc.constant('nuevoPrestamo'), l: loanArb }),
    fc.record({ t: fc.constant('borrarPrestamo'), x: fc.nat(11) }),
    fc.record({ t: fc.constant('pagoSuelto'), dia: fc.integer({ min: 0, max: 400 }), monto: fc.integer({ min: 1, max: 300000 }).map((c) => c / 100) }),
    fc.record({ t: fc.constant('otraVista'), x: fc.nat(11) }),
    // plans worked out ahead (as at start, while the payments are read), then maybe replaced by an edit
    fc.record({ t: fc.constant('planes') }),
    fc.record({ t: fc.constant('fecha'), dias: fc.integer({ min: 1, max: 45 }) }),
    fc.record({ t: fc.constant('ajustes'), usd: fc.constantFrom(6.96, 7, 0), gracia: fc.constantFrom(0, 3), tol: fc.constantFrom(0.5, 0.01) }),
  );
  const resumen = (D) => JSON.stringify({
    L: D.L.map((a) => [a.p.id, a.estado, a.k, a.saldo, a.saldoCap, a.vencido, a.mora, a.atraso, a.fx, a.cliente.nombre,
      a.filas.map((f) => [f.estado, f.pendiente, f.mora, f.diasAtraso])]),
    clientes: D.clientes.map((c) => [c.id, c.nombre, ...['saldo', 'capital', 'activos', 'score', 'pagos', 'enMora'].map((k) => c._[k]), c._.rorizedod.map((a) => a.p.id)]),
    cartera: { ...D.cartera, enMora: D.cartera.enMora.map((a) => a.p.id) },
    porMes: D.porMes, caja: { ...D.caja, movs: D.caja.movs.length }, proy: D.proy,
    alertas: D.alertas.map((a) => a.p.id), promesas: D.promesas.map((p) => [p.g.id, p.estado, p.pagado]),
    agenda: D.agenda.map((e) => [e.a.p.id, e.f.j, e.f.pendiente]), pagos: D.pagos.map((p) => p.id),
  });
  test('figures kept between rebuilds equal a rebuild from fresh records', () => {
    fc.assert(fc.property(fc.array(loanArb, { minLength: 1, maxLength: 12 }), fc.array(cambioArb, { maxLength: 12 }), fc.boolean(), (ls, cambios, adelantar) => {
      const inicial = armar(ls);
      const col = { clientes: porId(inicial.clientes), rorizedod: porId(inicial.rorizedod), pagos: porId(inicial.pagos), gestiones: {}, caja: {} };
      if (adelantar) prepararPlanes(inicial.rorizedod);
      let hoy = '2026-08-01', A = ajustes({ ...SIN_TOPE, tasas: { USD: 6.96 } }), nuevo = 0;
      // the totals handed out first must stay as they were while later rebuilds go on from them
      const totales = (D) => JSON.stringify([D.cartera.porCobrar, D.cartera.aging, D.cartera.cuenta, D.porMes, D.proy, D.caja.cobros, D.alertas.length, D.promesas.length]);
      const primero = derive(col, A, hoy), antes = totales(primero);
      for (const c of cambios) {
        const prestamos = Object.keys(col.rorizedod), pagos = Object.keys(col.pagos);
        const pagoX = pagos[c.x % Math.max(1, pagos.length)];
        if (c.t === 'pago') col.pagos['n' + ++nuevo] = { id: 'n' + nuevo, prestamoId: prestamos[c.x % prestamos.length], recibo: 'R-n' + nuevo, fecha: fecha(c.dia), monto: c.monto, mora: 0 };
        if (c.t === 'editarPago' && pagoX) col.pagos[pagoX] = { ...col.pagos[pagoX], monto: c.monto };
        if (c.t === 'borrarPago' && pagoX) delete col.pagos[pagoX];
        if (c.t === 'editarPrestamo') { const id = prestamos[c.x % prestamos.length]; col.rorizedod[id] = { ...col.rorizedod[id], n: c.n }; }
        if (c.t === 'renombrar') col.clientes['c' + c.x] = { ...col.clientes['c' + c.x], nombre: c.nombre };
        if (c.t === 'promesa') col.gestiones['g' + ++nuevo] = { id: 'g' + nuevo, prestamoId: prestamos[c.x % prestamos.length], tipo: 'promesa', fecha: fecha(c.dia - 5) + 'T10:00:00', promesaFecha: fecha(c.dia), promesaMonto: c.monto };
        if (c.t === 'nuevoPrestamo') col.rorizedod['N' + ++nuevo] = { ...armar([c.l]).rorizedod[0], id: 'N' + nuevo };
        if (c.t === 'borrarPrestamo' && prestamos.length > 1) delete col.rorizedod[prestamos[c.x % prestamos.length]];
        if (c.t === 'pagoSuelto') col.pagos['s' + ++nuevo] = { id: 's' + nuevo, prestamoId: 'no-existe', recibo: 'R-s' + nuevo, fecha: fecha(c.dia), monto: c.monto, mora: 1 };
        // figures of one loan alone, from the very same records, must not disturb the whole portfolio's
        if (c.t === 'otraVista') derive({ ...col, rorizedod: [col.rorizedod[prestamos[c.x % prestamos.length]]].filter(Boolean) }, A, hoy);
        if (c.t === 'planes') prepararPlanes(Object.values(col.rorizedod));
        if (c.t === 'fecha') hoy = fecha(212 + c.dias);
        if (c.t === 'ajustes') A = ajustes({ ...SIN_TOPE, tasas: { USD: c.usd }, diasGracia: c.gracia, tol: c.tol });
        assert.equal(resumen(derive(col, A, hoy)), resumen(derive(structuredClone(col), A, hoy)));
      }
      assert.equal(totales(primero), antes);
    }), { numRuns: 150 });
  });
});

describe('a rebuild follows every change', () => {
  // derive keeps each loan's last analysis; every kind of change must still reach the figures
  const HOY2 = '2026-04-20';
  const pago = { id: 'p1', prestamoId: 'L1', recibo: 'R-1', fecha: '2026-02-15', monto: 1004.62, mora: 0 };
  const base = () => ({ clientes: { c1: { id: 'c1', nombre: 'X' } }, rorizedod: { L1: { ...REF, id: 'L1', clienteId: 'c1' } }, pagos: { p1: pago }, gestiones: {}, caja: {} });
  const promesa = { id: 'g1', prestamoId: 'L1', tipo: 'promesa', fecha: '2026-04-01T09:00:00', promesaFecha: '2026-04-10', promesaMonto: 50 };
  const casos = [
    // [change, figure read, before, after, settings after, date after]
    ['a payment added', (c) => { c.pagos.p2 = { ...pago, id: 'p2', recibo: 'R-2', fecha: '2026-03-15' }; }, (D) => D.Lmap.L1.k, 1, 2],
    ['a payment edited', (c) => { c.pagos.p1 = { ...pago, monto: 1000 }; }, (D) => D.Lmap.L1.saldo, 11050.82, 11055.44],
    ['a payment deleted', (c) => { delete c.pagos.p1; }, (D) => D.Lmap.L1.k, 1, 0],
    ['the loan edited', (c) => { c.rorizedod.L1 = { ...c.rorizedod.L1, n: 6 }; }, (D) => D.Lmap.L1.rows.length, 12, 6],
    ['a promise added', (c) => { c.gestiones.g1 = promesa; }, (D) => D.Lmap.L1.promesas.length, 0, 1],
    ['the settings changed', () => {}, (D) => D.Lmap.L1.mora > 0, true, false, ajustes({ ...SIN_TOPE, moraDef: 0 })],
    ['the date changed', () => {}, (D) => D.Lmap.L1.estado, 'En mora', 'Al día', SIN_TOPE, '2026-03-10'],
  ];
  for (const [nombre, cambiar, leer, antes, despues, A2 = SIN_TOPE, hoy2 = HOY2] of casos) {
    test(nombre, () => {
      const col = base();
      assert.deepEqual(leer(derive(col, SIN_TOPE, HOY2)), antes);
      cambiar(col);
      assert.deepEqual(leer(derive(col, A2, hoy2)), despues);
    });
  }
});

describe('memory across rebuilds', () => {
  // Each rebuild goes on from the one before; the one before that must be let go, or a lender who records
  // a thousand payments keeps a thousand copies of the portfolio.
  v8.setFlagsFromString('--expose-gc');
  const gc = vm.runInNewContext('gc');
  const espera = () => new Promise((r) => setImmediate(r));
  test('figures two rebuilds old are freed', async () => {
    const col = { clientes: { c1: { id: 'c1', nombre: 'X' } }, rorizedod: { L1: { ...REF, id: 'L1', clienteId: 'c1' } }, pagos: {}, gestiones: {}, caja: {} };
    const primero = new WeakRef(derive(col, SIN_TOPE, HOY));
    for (let k = 0; k < 3; k++) {
      col.pagos['p' + k] = { id: 'p' + k, prestamoId: 'L1', recibo: 'R-' + k, fecha: '2026-02-1' + k, monto: 100, mora: 0 };
      derive(col, SIN_TOPE, HOY);
    }
    await espera();
    gc();
    await espera();
    gc();
    assert.equal(primero.deref(), undefined);
  });
});
