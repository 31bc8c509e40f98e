// The reports' client rankings and the arrears-by-age table as drawn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mejores, aVigilar, vReportes } from '../../www/js/views/reportes.js';
import { LOC, UI, fijarD } from '../../www/js/app/estado.js';
import { ACT } from '../../www/js/views/registro.js';

const cli = (id, score, pagos = 0, x = {}) => ({ id, nombre: id, docs: {}, _: { score, pagos, puntuales: pagos, prom: 0, atrasoAct: 0, incumplidas: 0, cal: { k: 'B' }, ...x } });

test('best payers: highest score first, more payments first on ties, at most five, never the unscored', () => {
  const xs = [cli('a', 90, 2), cli('b', 95, 1), cli('c', 90, 7), cli('d', null), cli('e', 40, 3), cli('f', 70), cli('g', 88, 1)];
  assert.deepEqual(mejores(xs).map((c) => c.id), ['b', 'c', 'a', 'g', 'f']);
  assert.deepEqual(mejores([cli('d', null)]), []);
});

test('to watch: only scores below 70, lowest first, at most five', () => {
  const xs = [cli('a', 69), cli('b', 70), cli('c', 0), cli('d', null), cli('e', 50), cli('f', 10), cli('g', 20), cli('h', 30)];
  assert.deepEqual(aVigilar(xs).map((c) => c.id), ['c', 'f', 'g', 'h', 'e']);
});

test('report screen: arrears table rows and total with the currency decimals, watch lines, empty lists', () => {
  Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO' });
  UI.mesRep = '2026-12';
  const aging = [['1 a 7 días', 1, 100, 900], ['8 a 30 días', 0, 0, 0], ['31 a 60 días', 2, 250.5, 1999.5], ['61 a 90 días', 0, 0, 0], ['Más de 90 días', 0, 0, 0]]
    .map(([l, n, vencido, saldo]) => ({ l, n, vencido, saldo }));
  const clientes = [cli('Ana', 40, 2, { atrasoAct: 12, incumplidas: 1 }), cli('Beto', 60, 3, { prom: 2.25, incumplidas: 3 })];
  fijarD({
    hoy: '2026-12-15', porMes: {}, proy: [], clientes,
    cartera: { aging, morosidad: 0, enMora: [] }, caja: { saldo: 0, inicial: 0, aportes: 0, retiros: 0, gastos: 0, cobros: 0, desembolsos: 0, movs: [] },
  });
  const h = String(vReportes());
  assert.ok(h.includes('<tr><td>31 a 60 días</td><td class="mono">2</td><td class="mono">250,50</td><td class="mono">1.999,50</td></tr>'));
  assert.ok(h.includes('<tfoot><tr><th>Total</th><th class="mono">3</th><th class="mono">350,50</th><th class="mono">2.899,50</th></tr></tfoot>'));
  assert.ok(h.includes('<small>12 d de atraso · 1 promesa incumplida</small>'));
  assert.ok(h.includes('<small>atraso promedio 2.3 d · 3 promesas incumplidas</small>'));
  assert.ok(h.includes('<small>3 pagos · 100% puntuales</small>'));
  fijarD({
    hoy: '2026-12-15', porMes: {}, proy: [], clientes: [],
    cartera: { aging, morosidad: 0, enMora: [] }, caja: { saldo: 0, inicial: 0, aportes: 0, retiros: 0, gastos: 0, cobros: 0, desembolsos: 0, movs: [] },
  });
  const vacio = String(vReportes());
  assert.ok(vacio.includes('Aún no hay pagos para calificar.'));
  assert.ok(vacio.includes('Ningún cliente con puntaje menor a 70.'));
});

test('each export button stays hidden until the module that builds it registers its action', (t) => {
  const vacia = { saldo: 0, inicial: 0, aportes: 0, retiros: 0, gastos: 0, cobros: 0, desembolsos: 0, movs: [] };
  fijarD({ hoy: '2026-12-15', porMes: {}, proy: [], clientes: [], cartera: { aging: [], morosidad: 0, enMora: [] }, caja: vacia });
  t.after(() => { delete ACT['doc-enviar']; delete ACT['doc-excel']; });
  const PDF = /data-doc="cartera">Informe de cartera \(PDF\)</, EXCEL = /data-act="doc-excel">Exportación completa \(Excel\)</;
  // registered actions, then whether the card, the PDF and the Excel buttons show
  const casos = [[[], false, false, false], [['doc-enviar'], true, true, false], [['doc-excel'], true, false, true], [['doc-enviar', 'doc-excel'], true, true, true]];
  for (const [acciones, tarjeta, pdf, excel] of casos) {
    delete ACT['doc-enviar'];
    delete ACT['doc-excel'];
    for (const a of acciones) ACT[a] = () => {};
    const h = String(vReportes());
    assert.equal(/<h3>Exportar<\/h3>/.test(h), tarjeta, acciones.join());
    assert.equal(PDF.test(h), pdf, acciones.join());
    assert.equal(EXCEL.test(h), excel, acciones.join());
  }
});
