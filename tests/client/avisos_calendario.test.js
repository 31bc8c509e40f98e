// The daily notice calendar built from real portfolio figures: today's and tomorrow's instalments with
// their amounts in the main currency, promises, loans in arrears, empty days, each language; and the
// fingerprint that decides whether the platform is handed the calendar again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { derive } from '../../www/js/core/finanzas/cartera.js';
import { calendarioAvisos, huellaAvisos, DIAS_AVISO } from '../../www/js/core/finanzas/avisos.js';
import { edate } from '../../www/js/core/valores.js';
import { ajustes } from './finanzas_base.js';

const HOY = '2026-12-15';
const dinero = (x) => `Bs ${x.toFixed(2)}`;

// Interest only, 3 % monthly: instalments of 30, 30 and 1030 (per 1000 lent), the first on `primera`.
const prestamo = (n, primera, o = {}) => ({
  id: `pr${n}`, clienteId: 'cl1', capital: 1000, fecha: edate(primera, -1),
  primeraCuota: primera, tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 3, metodo: 'interes', moneda: 'BOB', ...o,
});
const promesa = (n, prestamoId, promesaFecha) => ({
  id: `g${n}`, prestamoId, clienteId: 'cl1', tipo: 'promesa', fecha: '2026-12-10T10:00:00', promesaFecha, promesaMonto: 50,
});

function calendario({ rorizedod = [], gestiones = [], pagos = [], A = {}, lang = 'es' }) {
  const D = derive({ clientes: [{ id: 'cl1', nombre: 'Ana' }], rorizedod, pagos, gestiones, caja: [] }, ajustes(A), HOY);
  return calendarioAvisos(D.L, { hoy: HOY, lang, dinero });
}

test('the day\'s line: instalments today and tomorrow, promises, loans in arrears, in that order', () => {
  const casos = [
    ['one due today and one tomorrow',
      { rorizedod: [prestamo(1, HOY), prestamo(2, '2026-12-16', { capital: 2000 })] },
      'Hoy vence 1 cuota (Bs 30.00) · mañana 1 (Bs 60.00)'],
    ['two due today, amounts added',
      { rorizedod: [prestamo(1, HOY), prestamo(2, HOY, { capital: 500 })] },
      'Hoy vencen 2 cuotas (Bs 45.00)'],
    ['only tomorrow: the first letter upper-cased',
      { rorizedod: [prestamo(1, '2026-12-16')] },
      'Mañana 1 (Bs 30.00)'],
    ['a pending promise for today on a loan in arrears',
      { rorizedod: [prestamo(1, '2026-12-01')], gestiones: [promesa(1, 'pr1', HOY)] },
      '1 promesa de pago · 1 préstamo en mora'],
    ['two promises',
      { rorizedod: [prestamo(1, '2026-12-01'), prestamo(2, '2026-12-10')], gestiones: [promesa(1, 'pr1', HOY), promesa(2, 'pr2', HOY)] },
      '2 promesas de pago · 2 préstamos en mora'],
    ['one loan in arrears',
      { rorizedod: [prestamo(1, '2026-12-01')] },
      '1 préstamo en mora'],
    ['several loans in arrears; a loan in court and a repaid one do not count',
      { rorizedod: [prestamo(1, '2026-12-01'), prestamo(2, '2026-11-20'), prestamo(3, '2026-11-02', { situacion: 'judicial' }),
        prestamo(4, '2026-09-15')],
      pagos: [30, 30, 1030].map((monto, i) => ({ id: `pg${i}`, prestamoId: 'pr4', fecha: '2026-09-15', monto, mora: 0, tipo: 'cuota' })) },
      '2 préstamos en mora'],
    ['a loan in dollars converted with the rate',
      { rorizedod: [prestamo(1, HOY, { moneda: 'USD' })], A: { tasas: { USD: 6.96 }, monedas: ['USD'] } },
      'Hoy vence 1 cuota (Bs 208.80)'],
  ];
  for (const [nombre, datos, esperado] of casos) assert.equal(calendario(datos)[HOY], esperado, nombre);
});

test('days ahead: nothing to say leaves the day out, an unpaid instalment counts as arrears from the next day', () => {
  const mapa = calendario({ rorizedod: [prestamo(1, '2026-12-20')] });
  assert.equal(mapa[HOY], undefined);
  assert.equal(mapa['2026-12-19'], 'Mañana 1 (Bs 30.00)');
  assert.equal(mapa['2026-12-20'], 'Hoy vence 1 cuota (Bs 30.00)');
  assert.equal(mapa['2026-12-21'], '1 préstamo en mora');
  // the calendar spans 45 days from today, today included
  const dias = Object.keys(mapa).sort();
  assert.equal(dias.at(-1), '2027-01-28');
  assert.equal(dias.length, DIAS_AVISO - 4);
  assert.deepEqual(calendario({ rorizedod: [] }), {});
});

test('each language words the same day its own way', () => {
  const datos = { rorizedod: [prestamo(1, HOY), prestamo(2, HOY), prestamo(3, '2026-12-16'), prestamo(4, '2026-12-01')], gestiones: [promesa(1, 'pr4', HOY)] };
  const casos = [
    ['es', 'Hoy vencen 2 cuotas (Bs 60.00) · mañana 1 (Bs 30.00) · 1 promesa de pago · 1 préstamo en mora'],
    ['en', '2 instalments due today (Bs 60.00) · tomorrow 1 (Bs 30.00) · 1 payment promise · 1 loan in arrears'],
    ['pt', 'Hoje vencem 2 parcelas (Bs 60.00) · amanhã 1 (Bs 30.00) · 1 promessa de pagamento · 1 empréstimo em atraso'],
  ];
  for (const [lang, esperado] of casos) assert.equal(calendario({ ...datos, lang })[HOY], esperado, lang);
  const unoCada = { rorizedod: [prestamo(1, HOY), prestamo(4, '2026-12-01'), prestamo(5, '2026-12-02')], gestiones: [promesa(1, 'pr4', HOY), promesa(2, 'pr5', HOY)] };
  assert.equal(calendario({ ...unoCada, lang: 'en' })[HOY], '1 instalment due today (Bs 30.00) · 2 payment promises · 2 loans in arrears');
  assert.equal(calendario({ ...unoCada, lang: 'pt' })[HOY], 'Hoje vence 1 parcela (Bs 30.00) · 2 promessas de pagamento · 2 empréstimos em atraso');
});

test('the fingerprint changes with the hour alone, and with nothing else left the same', () => {
  const json = JSON.stringify({ [HOY]: 'Hoy vence 1 cuota (Bs 30.00)' });
  const base = huellaAvisos(json, true, 8, 0, 'es');
  assert.match(base, /^[0-9a-f]{64}$/);
  assert.equal(huellaAvisos(json, true, 8, 0, 'es'), base);
  assert.notEqual(huellaAvisos(json, true, 9, 0, 'es'), base);
  for (const otra of [huellaAvisos(json, false, 8, 0, 'es'), huellaAvisos(json, true, 8, 30, 'es'), huellaAvisos(json, true, 8, 0, 'en'), huellaAvisos('{}', true, 8, 0, 'es')]) {
    assert.notEqual(otra, base);
  }
});
