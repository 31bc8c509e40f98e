// Home screen rules: today's collection route, the loans badge and the backup reminder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rutaHoy, urlRuta, cuentaInsignia, textoRespaldo, MAX_PARADAS } from '../../www/js/views/inicio.js';

const cliente = (id, ubicado = true) => (ubicado ? { id, lat: -17.78 - id / 1000, lng: -63.18 } : { id });
const alerta = (estado, c) => ({ estado, cliente: c });

test('route: overdue or due today, located clients only, one stop per client, in alert order', () => {
  const a = cliente(1), b = cliente(2), sin = cliente(3, false), d = cliente(4);
  const alertas = [alerta('En mora', a), alerta('En mora', sin), alerta('En mora', a), alerta('Vence hoy', b),
    alerta('Vence mañana', d), alerta('Por vencer', d)];
  assert.deepEqual(rutaHoy(alertas).map((p) => p.c.id), [1, 2]);
});

test('route: at most ten stops, the eleventh client is left out', () => {
  const alertas = Array.from({ length: 12 }, (_, i) => alerta('En mora', cliente(i + 1)));
  const r = rutaHoy(alertas);
  assert.equal(r.length, MAX_PARADAS);
  assert.equal(r[9].c.id, 10);
});

test('route: a location of 0,0 counts, blank or missing coordinates do not', () => {
  const casos = [[{ id: 1, lat: 0, lng: 0 }, 1], [{ id: 1, lat: '', lng: '' }, 0], [{ id: 1, lat: null, lng: 5 }, 0], [{ id: 1, lat: 'x', lng: 5 }, 0]];
  for (const [c, n] of casos) assert.equal(rutaHoy([alerta('En mora', c)]).length, n, JSON.stringify(c));
});

test('route address: destination is the last stop, the others are waypoints joined by |', () => {
  const u = new URL(urlRuta([{ lat: -17.1, lng: -63.1 }, { lat: -17.2, lng: -63.2 }, { lat: -17.3, lng: -63.3 }]));
  assert.equal(u.searchParams.get('api'), '1');
  assert.equal(u.searchParams.get('destination'), '-17.3,-63.3');
  assert.equal(u.searchParams.get('waypoints'), '-17.1,-63.1|-17.2,-63.2');
  assert.equal(u.searchParams.get('travelmode'), 'driving');
  assert.equal(new URL(urlRuta([{ lat: 1, lng: 2 }])).searchParams.has('waypoints'), false);
});

test('badge counts overdue, due today and due tomorrow, not coming due', () => {
  const estados = ['En mora', 'Vence hoy', 'Vence mañana', 'Por vencer', 'Por vencer', 'En mora'];
  assert.equal(cuentaInsignia(estados.map((e) => ({ estado: e }))), 4);
  assert.equal(cuentaInsignia([]), 0);
});

test('backup reminder from 7 days by date, or when there never was one', () => {
  const hoy = '2026-12-15';
  const casos = [
    [null, 'Aún no respaldaste tus datos. Si pierdes el teléfono, pierdes la cartera.'],
    [{ fecha: '2026-12-09T23:59:00' }, ''],
    [{ fecha: '2026-12-08T00:01:00' }, 'Tu último respaldo fue hace 7 días. Si pierdes el teléfono, pierdes la cartera.'],
    [{ fecha: '2026-12-15T08:00:00' }, ''],
    [{ fecha: '2025-12-15T08:00:00' }, 'Tu último respaldo fue hace 365 días. Si pierdes el teléfono, pierdes la cartera.'],
  ];
  for (const [r, esperado] of casos) assert.equal(textoRespaldo(r, hoy), esperado, JSON.stringify(r));
});
