// The bridge contract as seen from the phone app: flags, guarded calls, waits for answer events,
// time limits, replaced waits, and the language passed on a region change.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';

// The phone bridge must exist before the client loads, as in the app.
const llamadas = [];
globalThis.ZeltoAndroid = {
  idioma: (l) => llamadas.push(['idioma', l]),
  huellaDisponible: () => 'si',
  modelo: () => { throw new Error('no disponible'); },
  ubicar: () => llamadas.push(['ubicar']),
  red: () => { throw new Error('caído'); },
};
const P = await import('../../www/js/core/puente.js');
const { aplicarRegion } = await import('../../www/js/core/region.js');

const pronto = (p, ms = 30) => Promise.race([p, new Promise((ok) => setTimeout(() => ok('pendiente'), ms))]);

describe('flags', () => {
  test('the phone bridge is the one in use', () => {
    assert.deepEqual([P.NATIVO, P.MOVIL, P.ESCRITORIO, P.WEBAPP, P.SYNC_ARCHIVO, P.MAC], [true, true, false, false, false, false]);
    assert.equal(P.NAT, globalThis.ZeltoAndroid);
  });
});

describe('guarded calls', () => {
  const casos = [
    ['huellaDisponible', { ok: true, r: 'si' }],
    ['modelo', { ok: false, error: 'no disponible' }],
    ['carpeta', { ok: false, error: 'sin puente' }],
  ];
  for (const [op, y] of casos) test(op, () => assert.deepEqual(P.llamar(op), y));

  test('a rejected promise counts as failure', async () => {
    globalThis.ZeltoAndroid.api = async () => { throw new Error('403'); };
    assert.deepEqual(await P.llamarPromesa('api', 'archivo', '{}'), { ok: false, error: '403' });
    globalThis.ZeltoAndroid.api = async () => ({ ok: true });
    assert.deepEqual(await P.llamarPromesa('api', 'archivo', '{}'), { ok: true, r: { ok: true } });
  });

  test('the region change tells the phone the language', () => {
    aplicarRegion({ lang: 'pt' });
    aplicarRegion({ lang: 'es' });
    assert.deepEqual(llamadas.filter((c) => c[0] === 'idioma'), [['idioma', 'pt'], ['idioma', 'es']]);
  });
});

describe('answer events', () => {
  test('the waiter receives the data once; later events of that name go unheard', async () => {
    const vistos = [];
    P.fijarManejador((e) => vistos.push(e));
    const w = P.pedir('ubicacion', 40000, 'ubicar');
    globalThis.__nativo('ubicacion', { lat: -17.78, lng: -63.18, acc: 12 });
    assert.deepEqual(await w, { lat: -17.78, lng: -63.18, acc: 12 });
    globalThis.__nativo('ubicacion', { lat: 0 });
    assert.deepEqual(vistos, []);
  });

  test('nobody waiting: only "pausa" and "reanudar" reach the general handler', () => {
    const vistos = [];
    P.fijarManejador((e) => vistos.push(e));
    for (const e of ['huella', 'red_7', 'pausa', 'otra', 'reanudar']) globalThis.__nativo(e, {});
    assert.deepEqual(vistos, ['pausa', 'reanudar']);
    P.fijarManejador(() => { throw new Error('roto'); });
    assert.doesNotThrow(() => globalThis.__nativo('pausa'));
  });

  test('a second wait replaces the first, which never completes', async () => {
    const primera = P.esperar('ubicacion', 0);
    const segunda = P.esperar('ubicacion', 0);
    globalThis.__nativo('ubicacion', { error: 'permiso' });
    assert.deepEqual(await segunda, { error: 'permiso' });
    assert.equal(await pronto(primera), 'pendiente');
  });

  test('a replaced wait with a time limit does not time out the new one', async () => {
    const primera = P.esperar('buscar_1', 10);
    const segunda = P.esperar('buscar_1', 0);
    assert.equal(await pronto(primera, 40), 'pendiente');
    globalThis.__nativo('buscar_1', { ips: ['192.168.0.5'] });
    assert.deepEqual(await segunda, { ips: ['192.168.0.5'] });
  });

  test('a wait that runs out yields "tiempo" and a late answer is ignored', async () => {
    const w = P.esperar('red_9', 15);
    assert.deepEqual(await w, { error: 'tiempo' });
    assert.doesNotThrow(() => globalThis.__nativo('red_9', { status: 200 }));
  });

  test('a call that throws gives up at once', async () => {
    assert.deepEqual(await pronto(P.pedir('red_3', 5000, 'red', '3', 'POST', 'http://x', '', 5000)), { error: 'llamada' });
  });
});
