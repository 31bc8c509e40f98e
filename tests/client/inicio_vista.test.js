// The home screen as drawn from a set of portfolio figures: the alert and promise cards, the nine-alert
// button, the warning for a currency without exchange rate, the empty day and the state bar.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { vInicio, alertCard, promesaCard } from '../../www/js/views/inicio.js';
import { LOC, META, fijarD } from '../../www/js/app/estado.js';
import { ACT } from '../../www/js/views/registro.js';

const cartera = (x = {}) => ({
  colocado: 0, porCobrar: 0, vencido: 0, mora: 0, enMora: [], morosidad: 0, activos: 0, ganancia: 0,
  cuenta: { 'Al día': 0, 'Por vencer': 0, 'En mora': 0, Cancelado: 0, Especial: 0 }, ...x,
});
const figuras = (x = {}) => ({
  hoy: '2026-10-04', cartera: cartera(), porMes: {}, caja: { saldo: 0 }, alertas: [], promesas: [], L: [], clientes: [], faltaTasa: [], ...x,
});
const alerta = (n, estado, o = {}) => ({
  estado, atraso: 0, mon: 'BOB', n: 12, vencido: 0, mora: 0, cliente: { id: `c${n}`, nombre: `Cliente ${n}` },
  p: { id: `p${n}`, codigo: `PR-${String(n).padStart(4, '0')}` }, prox: { n: 4, fecha: '2026-10-06', dias: 2, monto: 250 }, ...o,
});

beforeEach(() => {
  Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO', mdy: false });
  META.respaldo = { fecha: '2026-10-03T10:00:00' };
});

test('alert card lines: late with days, due today, due later; amount and late fee in the loan currency', () => {
  const casos = [
    [alerta(3, 'En mora', { atraso: 3, vencido: 500, mora: 12.5, prox: { n: 4, fecha: '2026-10-01', dias: -3, monto: 250 } }),
      'PR-0003 · cuota 4 venció el 01/10/2026 · 3 días de atraso', 'Bs 512,50', 'Incluye mora estimada de Bs 12,50', 'raya-mal'],
    [alerta(3, 'En mora', { atraso: 1, vencido: 250, prox: { n: 4, fecha: '2026-10-03', dias: -1, monto: 250 } }),
      'PR-0003 · cuota 4 venció el 03/10/2026 · 1 día de atraso', 'Bs 250,00', null, 'raya-mal'],
    [alerta(3, 'Vence hoy', { prox: { n: 4, fecha: '2026-10-04', dias: 0, monto: 250 } }), 'PR-0003 · cuota 4 de 12 · vence hoy', 'Bs 250,00', null, 'raya-hoy'],
    [alerta(3, 'Por vencer', { mon: 'USD' }), 'PR-0003 · cuota 4 de 12 · vence el 06/10/2026', 'US$ 250,00', null, 'raya-aviso'],
  ];
  for (const [a, linea, monto, mora, raya] of casos) {
    const h = String(alertCard(a));
    assert.ok(h.includes(`<small>${linea}</small>`), linea);
    assert.ok(h.includes(`<b class="mono">${monto}</b>`), `${linea}: ${monto}`);
    assert.equal(h.includes('Incluye mora'), !!mora);
    if (mora) assert.ok(h.includes(mora));
    assert.ok(h.includes(raya));
    assert.match(h, /data-sheet="pago" data-prestamo="p3"/);
  }
});

test('promise card: pending or broken, date, loan code, note and amount when there is one', () => {
  const a = alerta(5, 'Al día');
  const pendiente = String(promesaCard({ a, estado: 'Pendiente', g: { promesaFecha: '2026-10-05', nota: 'cobra el sueldo', promesaMonto: 150 } }));
  assert.match(pendiente, /raya-info[\s\S]*>Promesa<\/span>/);
  assert.ok(pendiente.includes('<small>Prometió pagar el 05/10/2026 · PR-0005 · cobra el sueldo</small><b class="mono">Bs 150,00</b>'));
  const rota = String(promesaCard({ a, estado: 'Incumplida', g: { promesaFecha: '2026-10-01' } }));
  assert.match(rota, /raya-mal[\s\S]*>Incumplida<\/span>/);
  assert.ok(rota.includes('<small>Prometió pagar el 01/10/2026 · PR-0005</small></div>'));
});

const cuenta = (h, re) => (String(h).match(re) || []).length;

test('nine alerts: eight cards and the button to all nine; eight alerts: no button', () => {
  for (const [n, cards, boton] of [[9, 8, true], [8, 8, false]]) {
    const alertas = Array.from({ length: n }, (_, i) => alerta(i + 1, 'En mora', { atraso: 20 - i, prox: { n: 1, fecha: '2026-09-20', dias: -14, monto: 100 } }));
    fijarD(figuras({ alertas, L: alertas, clientes: [{}] }));
    const h = vInicio();
    assert.equal(cuenta(h, /class="tarjeta alerta/g), cards);
    assert.equal(String(h).includes(`>Ver las ${n} alertas</button>`), boton);
  }
});

test('a loan in dollars without rate: the warning names the currency', () => {
  fijarD(figuras({ faltaTasa: ['USD', 'EUR'], L: [alerta(1, 'Al día')], clientes: [{}] }));
  assert.ok(String(vInicio()).includes('Falta el tipo de cambio de USD, EUR: esos préstamos no se suman a los totales. Configúralo en Ajustes → Región.'));
  fijarD(figuras({ L: [alerta(1, 'Al día')], clientes: [{}] }));
  assert.ok(!String(vInicio()).includes('Falta el tipo de cambio'));
});

test('an empty book welcomes the user and shows no reminder; a day without alerts says so', (t) => {
  // the backup module's action makes the reminder's button appear
  ACT.respaldo = () => {};
  t.after(() => { delete ACT.respaldo; });
  META.respaldo = null;
  fijarD(figuras());
  let h = String(vInicio());
  assert.ok(h.includes('Empieza por tu primer cliente'));
  assert.ok(!h.includes('data-act="respaldo"'));
  assert.ok(!h.includes('class="tarjeta cartera-inicio"'));
  fijarD(figuras({ clientes: [{}] }));
  h = String(vInicio());
  assert.ok(h.includes('Nada pendiente'));
  assert.ok(h.includes('data-act="respaldo"'));
  assert.ok(!h.includes('Empieza por tu primer cliente'));
});

test('the backup reminder has no button until the backup module registers its action', () => {
  META.respaldo = null;
  fijarD(figuras({ clientes: [{}] }));
  const h = String(vInicio());
  assert.match(h, /class="tarjeta aviso respaldo"/);
  assert.ok(!h.includes('data-act="respaldo"'));
});

test('state bar: each present group as wide as its share, in order, empty groups left out; arrears in red above 10 %', () => {
  const L = [alerta(1, 'Al día')];
  fijarD(figuras({ L, clientes: [{}], cartera: cartera({ morosidad: 0.125, cuenta: { 'Al día': 2, 'Por vencer': 0, 'En mora': 1, Cancelado: 1, Especial: 0 } }) }));
  const h = String(vInicio());
  const barra = /<div class="barra-grupos">([\s\S]*?)<\/div>/.exec(h)[1];
  assert.deepEqual([...barra.matchAll(/<i class="(\w+)" style="width:([\d.]+)%"><\/i>/g)].map((m) => [m[1], m[2]]), [['ok', '50.00'], ['bad', '25.00'], ['dead', '25.00']]);
  assert.match(h, /<b class="mono rojo">12,5%<\/b>/);
});
