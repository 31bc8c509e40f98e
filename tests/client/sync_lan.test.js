// The phone's run over the local network, in Node with the real store (fake-indexeddb) and real Web
// Crypto. The phone bridge's `red` and `buscarPc` are a stand-in that answers as a scripted PC would,
// so each answer of the PC (refusals, photo counts, a moved address) meets the phone's real code.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';

// The bridge must exist before the client's modules load: they read the setting once.
const PUENTE = { pedidos: [], busquedas: [], pc: null };
globalThis.ZeltoAndroid = {
  modelo: () => 'Moto G',
  red(id, metodo, url, cuerpo, ms) {
    PUENTE.pedidos.push({ metodo, url, ms });
    Promise.resolve(PUENTE.pc(metodo, url, cuerpo)).then((r) => globalThis.__nativo('red_' + id, r));
  },
  buscarPc(id, puerto, prefijos) {
    PUENTE.busquedas.push({ puerto, prefijos });
    Promise.resolve().then(() => globalThis.__nativo('buscar_' + id, { ips: PUENTE.red || [] }));
  },
};

const { S, META, UI } = await import('../../www/js/app/estado.js');
const { IDB } = await import('../../www/js/core/idb.js');
const { cargarBase, guardar, guardarFoto } = await import('../../www/js/app/almacen.js');
const { aplicarRegion } = await import('../../www/js/core/region.js');
const { GANCHO } = await import('../../www/js/views/registro.js');
const { datosPar, sellarSobre, abrirSobre } = await import('../../www/js/sync/canal.js');
const { SYNC } = await import('../../www/js/sync/estado.js');
const lan = await import('../../www/js/sync/lan.js');
const { MSG, mensajeRespuesta, lotes, textoResultado, candidatos, prefijos, conHostPrimero, sirve } = lan;

const CODIGO = 'K7QM-2XWD-9PHA';
const T0 = Date.UTC(2026, 9, 5, 12, 0, 0);
const PC_ID = 'd00aa00aa00aa00aa';

describe('pure parts', () => {
  test('the message for each answer of "sync"', () => {
    const casos = [
      [200, '', null], [409, 'cuenta', MSG.cuenta], [403, 'par\n', MSG.noReconoce], [403, 'clave', MSG.noReconoce],
      [503, 'ventana\n', MSG.ventana], [503, 'ocupado\n', MSG.ocupada], [503, 'demo', MSG.apagada],
      [503, 'apagada\n', MSG.apagada], [504, 'tiempo\n', MSG.noRespondio], [413, 'tamaño\n', MSG.noRespondio],
      [400, 'formato\n', MSG.noRespondio], [500, 'TypeError: x', MSG.noRespondio], [0, '', MSG.noRespondio],
    ];
    for (const [status, cuerpo, msg] of casos) assert.equal(mensajeRespuesta(status, cuerpo), msg, `${status} ${cuerpo}`);
  });

  test('batches keep the order and give each first position', () => {
    const ids = (n) => Array.from({ length: n }, (_, i) => 'f' + i);
    const casos = [
      [0, 4, []], [1, 4, [[0, 1]]], [4, 4, [[0, 4]]], [5, 4, [[0, 4], [4, 1]]], [9, 4, [[0, 4], [4, 4], [8, 1]]],
      [6, 6, [[0, 6]]], [13, 6, [[0, 6], [6, 6], [12, 1]]],
    ];
    for (const [n, tam, esperado] of casos) {
      const r = lotes(ids(n), tam);
      assert.deepEqual(r.map(([d, l]) => [d, l.length]), esperado, `${n} de a ${tam}`);
      assert.deepEqual(r.flatMap(([, l]) => l), ids(n));
    }
  });

  test('the notice after a run', () => {
    const casos = [
      [{ cambios: 0, subidas: 0, bajadas: 0 }, 'Al día con PC de Ana: no había cambios.'],
      [{ cambios: 1, subidas: 0, bajadas: 0 }, 'Sincronizado con PC de Ana: 1 cambio.'],
      [{ cambios: 0, subidas: 1, bajadas: 0 }, 'Sincronizado con PC de Ana: 0 cambios, 1 foto.'],
      [{ cambios: 12, subidas: 2, bajadas: 3 }, 'Sincronizado con PC de Ana: 12 cambios, 5 fotos.'],
    ];
    for (const [r, texto] of casos) assert.equal(textoResultado({ nombre: 'PC de Ana', ...r }), texto);
  });

  test('addresses: candidates without repeats, network prefixes, the found one first and six kept', () => {
    assert.deepEqual(candidatos({ host: '192.168.1.5', hosts: ['10.0.0.2', '192.168.1.5', '', null] }), ['192.168.1.5', '10.0.0.2']);
    assert.deepEqual(candidatos({ hosts: [] }), []);
    assert.deepEqual(prefijos(['192.168.1.5', '192.168.1.9', '10.0.0.2', 'pc-ana.local', '1.2.3']), ['192.168.1', '10.0.0']);
    assert.deepEqual(conHostPrimero(['a', 'b', 'c', 'd', 'e', 'f'], 'c'), ['c', 'a', 'b', 'd', 'e', 'f']);
    assert.deepEqual(conHostPrimero(['a', 'b', 'c', 'd', 'e', 'f'], 'g'), ['g', 'a', 'b', 'c', 'd', 'e']);
  });

  test('which greeting serves a pair', () => {
    const casos = [
      [{ app: 'Zelto', id: 'dx' }, { pcId: 'dx' }, true], [{ app: 'Zelto', id: 'dy' }, { pcId: 'dx' }, false],
      [{ app: 'Zelto', id: 'dy' }, { pcId: '' }, true], [{ app: 'Zelto' }, { pcId: 'dx' }, true],
      [{ app: 'Otro', id: 'dx' }, { pcId: 'dx' }, false], [null, { pcId: '' }, false],
    ];
    for (const [h, par, sirveA] of casos) assert.equal(sirve(h, par), sirveA, JSON.stringify([h, par]));
  });
});

// A PC on the network as the phone sees it: its greeting, its answers, and the photos it holds.
function pcGuionada({ clave, id, estado = {}, faltan = [], fotos = {}, guarda = () => true, responder = {} }) {
  const vistos = { subidas: [], bajadas: [], estados: [] };
  PUENTE.pc = async (metodo, url, cuerpo) => {
    const u = new URL(url);
    const ruta = u.pathname.replace('/zelto/', '');
    if (responder[u.hostname] === 'nadie') return { status: 0, cuerpo: '' };
    if (ruta === 'hola') return { status: 200, cuerpo: JSON.stringify({ app: 'Zelto', id: responder[u.hostname] || PC_ID, nombre: 'PC de Ana', v: '2.7', ventana: true }) };
    if (responder[ruta]) return responder[ruta];
    assert.equal(cuerpo.slice(0, 13), id + '.');
    const msg = await abrirSobre(clave, cuerpo.slice(13));
    const sellado = async (o) => ({ status: 200, cuerpo: await sellarSobre(clave, o) });
    if (ruta === 'sync') {
      vistos.estados.push(msg);
      return sellado({
        v: 1, app: 'Zelto Préstamos', de: PC_ID, nombre: 'PC de Ana', plataforma: 'pc', registros: {}, borrados: [],
        ajustes: { mod: 0 }, cuenta: null, fotos: Object.keys(fotos), faltan, ...estado,
      });
    }
    if (ruta === 'fotos-subir') {
      vistos.subidas.push(msg.fotos.map((f) => f.id));
      return sellado({ ok: msg.fotos.filter(guarda).length });
    }
    if (ruta === 'fotos-bajar') {
      vistos.bajadas.push(msg.ids);
      return sellado({ fotos: msg.ids.map((i) => fotos[i]).filter(Boolean) });
    }
    return { status: 404, cuerpo: '' };
  };
  return vistos;
}

let progresos = [];
async function telefono(t, par = {}, apis = ['Date']) {
  globalThis.indexedDB = new IDBFactory();
  t.mock.timers.reset();
  t.mock.timers.enable({ apis, now: T0 });
  await cargarBase();
  META.disp = { id: 'd11bb11bb11bb11bb', nombre: 'Moto G', creado: '2026-10-05T08:00:00' };
  META.cuenta = { nombre: 'Ana', uid: 'UIDPC0000001' };
  const { id, clave } = await datosPar(CODIGO);
  META.sincro = { pares: [{ id, codigo: CODIGO, rol: 'pc', estado: 'pendiente', creado: T0, nombre: 'PC', via: 'red', hosts: ['192.168.1.5'], puerto: 47812, pcId: PC_ID, ...par }] };
  Object.assign(SYNC, { estado: '', detalle: '', corriendo: false, ultima: 0, cambios: 0, progreso: '' });
  PUENTE.pedidos = [];
  PUENTE.busquedas = [];
  PUENTE.red = [];
  progresos = [];
  GANCHO.syncInd = () => { if (SYNC.progreso && progresos.at(-1) !== SYNC.progreso) progresos.push(SYNC.progreso); };
  return { id, clave };
}

const foto = (i) => ({ id: i, tipo: 'doc', ref: 'c1', data: 'data:' + i, fecha: '2026-10-05T08:00:00', mini: 'data:m' + i });

beforeEach(() => aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));

describe('one exchange', () => {
  test('merges, uploads in fours counting what the PC stored, downloads in sixes, and updates the pair', async (t) => {
    const k = await telefono(t);
    await guardar('clientes', { id: 'c1', nombre: 'Ana' });
    const mias = [];
    for (let i = 0; i < 6; i++) mias.push(await guardarFoto('doc', 'c1', 'data:t' + i, 'data:mt' + i));
    const suyas = Object.fromEntries(['p0', 'p1', 'p2', 'p3', 'p4', 'p5', 'p6'].map((i) => [i, foto(i)]));
    const vistos = pcGuionada({
      ...k, fotos: suyas, faltan: [...mias, 'ya-no-esta'], guarda: (f) => f.id !== mias[5],
      estado: { registros: { clientes: [{ id: 'c2', nombre: 'Beto', mod: T0 }] } },
    });
    const r = await lan.sincronizarCon(META.sincro.pares[0]);
    assert.deepEqual(r, { cambios: 1, subidas: 5, bajadas: 7, adoptada: false, nombre: 'PC de Ana' });
    assert.deepEqual(vistos.subidas, [mias.slice(0, 4), mias.slice(4)]);
    assert.deepEqual(vistos.bajadas, [['p0', 'p1', 'p2', 'p3', 'p4', 'p5'], ['p6']]);
    assert.equal(vistos.estados[0].de, 'd11bb11bb11bb11bb');
    assert.deepEqual(vistos.estados[0].fotos.sort(), [...mias].sort());
    assert.equal(S.clientes.c2.nombre, 'Beto');
    assert.equal(S.minis.p6, 'data:mp6');
    assert.deepEqual(progresos, [
      'Buscando la PC en 192.168.1.5…', 'Intercambiando datos…', 'Enviando fotos 1–4 de 7…', 'Enviando fotos 5–7 de 7…',
      'Recibiendo fotos 1–6 de 7…', 'Recibiendo fotos 7–7 de 7…',
    ]);
    assert.deepEqual(PUENTE.pedidos.map((p) => [p.metodo, new URL(p.url).pathname, p.ms]), [
      ['GET', '/zelto/hola', 2500], ['POST', '/zelto/sync', 120000],
      ['POST', '/zelto/fotos-subir', 180000], ['POST', '/zelto/fotos-subir', 180000],
      ['POST', '/zelto/fotos-bajar', 180000], ['POST', '/zelto/fotos-bajar', 180000],
    ]);
    const par = (await IDB.get('meta', 'sincro')).pares[0];
    assert.deepEqual([par.host, par.estado, par.nombre, par.pcId, par.ultima, par.cambios], ['192.168.1.5', 'activo', 'PC de Ana', PC_ID, T0, 1]);
  });

  test('a failed batch ends that direction only; the exchange still succeeds', async (t) => {
    const k = await telefono(t);
    const mias = [];
    for (let i = 0; i < 6; i++) mias.push(await guardarFoto('doc', 'c1', 'data:t' + i, 'data:mt' + i));
    const vistos = pcGuionada({ ...k, faltan: mias, fotos: { p0: foto('p0') }, responder: { 'fotos-subir': { status: 504, cuerpo: 'tiempo\n' } } });
    const r = await lan.sincronizarCon(META.sincro.pares[0]);
    assert.deepEqual([r.subidas, r.bajadas], [0, 1]);
    assert.equal(PUENTE.pedidos.filter((p) => p.url.endsWith('fotos-subir')).length, 1);
    assert.deepEqual(vistos.bajadas, [['p0']]);
  });

  test('the stored addresses fail: the network search finds the PC, and its address is kept first', async (t) => {
    const k = await telefono(t, { host: '192.168.1.5', hosts: ['192.168.1.5', '10.0.0.7'] });
    pcGuionada({ ...k, responder: { '192.168.1.5': 'nadie', '10.0.0.7': 'dotrapc000000000', '192.168.1.40': PC_ID } });
    PUENTE.red = ['10.0.0.7', '192.168.1.40'];
    const r = await lan.sincronizarCon(META.sincro.pares[0]);
    assert.equal(r.nombre, 'PC de Ana');
    assert.deepEqual(PUENTE.busquedas, [{ puerto: 47812, prefijos: '192.168.1,10.0.0' }]);
    const par = META.sincro.pares[0];
    assert.deepEqual([par.host, par.hosts], ['192.168.1.40', ['192.168.1.40', '192.168.1.5', '10.0.0.7']]);
    assert.ok(progresos.includes('Buscando la PC en la red Wi-Fi…'));
  });
});

describe('a run', () => {
  const casos = [
    { nombre: 'PC not found', pc: { responder: { '192.168.1.5': 'nadie' } }, msg: MSG.noEncontrada },
    { nombre: 'another PC at that address', pc: { responder: { '192.168.1.5': 'dotrapc000000000' } }, msg: MSG.noEncontrada },
    { nombre: 'the host is busy', pc: { responder: { sync: { status: 503, cuerpo: 'ocupado\n' } } }, msg: MSG.ocupada },
    { nombre: 'the window is closed', pc: { responder: { sync: { status: 503, cuerpo: 'ventana\n' } } }, msg: MSG.ventana },
    { nombre: 'the PC runs the demonstration', pc: { responder: { sync: { status: 503, cuerpo: 'demo' } } }, msg: MSG.apagada },
    { nombre: 'another account', pc: { responder: { sync: { status: 409, cuerpo: 'cuenta' } } }, msg: MSG.cuenta },
    { nombre: 'the PC forgot the pairing', pc: { responder: { sync: { status: 403, cuerpo: 'par\n' } } }, msg: MSG.noReconoce },
    { nombre: 'an answer sealed with another key', pc: { responder: { sync: { status: 200, cuerpo: 'j.AAAAAAAAAAAAAAAA.AAAAAAAAAAAAAAAAAAAAAAAA' } } }, msg: MSG.noReconoce },
    { nombre: 'no answer in time', pc: { responder: { sync: { status: 504, cuerpo: 'tiempo\n' } } }, msg: MSG.noRespondio },
  ];
  for (const c of casos) {
    test(`fails with the user's message: ${c.nombre}`, async (t) => {
      const k = await telefono(t);
      pcGuionada({ ...k, ...c.pc });
      assert.equal(await lan.sincronizarTodo(true), null);
      assert.deepEqual([SYNC.estado, SYNC.detalle, SYNC.corriendo, SYNC.ultima], ['error', c.msg, false, 0]);
      assert.equal(META.sincro.pares[0].estado, 'pendiente');
    });
  }

  test('succeeds: "ok", the time and the count; one run at a time; none without a LAN PC', async (t) => {
    const k = await telefono(t);
    pcGuionada({ ...k, estado: { registros: { clientes: [{ id: 'c2', nombre: 'Beto', mod: T0 }] } } });
    const [a, b] = await Promise.all([lan.sincronizarTodo(true), lan.sincronizarTodo(true)]);
    assert.equal(a.cambios, 1);
    assert.equal(b, null);
    assert.deepEqual([SYNC.estado, SYNC.detalle, SYNC.ultima, SYNC.cambios], ['ok', '', T0, 1]);
    META.sincro.pares[0].via = 'archivo';
    assert.equal(await lan.sincronizarTodo(true), null);
  });

  test('several changes within 20 s lead to one run 20 s after the last', async (t) => {
    const k = await telefono(t, {}, ['Date', 'setTimeout']);
    pcGuionada(k);
    UI.pantalla = 'app';
    const corridas = () => PUENTE.pedidos.filter((p) => p.url.endsWith('/sync')).length;
    for (let i = 0; i < 3; i++) { lan.syncCambio(); t.mock.timers.tick(15000); }
    await new Promise((ok) => setImmediate(ok));
    // a run would have greeted the PC by now
    assert.equal(PUENTE.pedidos.length, 0);
    t.mock.timers.tick(5000);
    // storage schedules its callbacks with the (mocked) timers: let them run
    for (let i = 0; i < 400 && !SYNC.ultima; i++) { await new Promise((ok) => setImmediate(ok)); t.mock.timers.tick(0); }
    assert.equal(corridas(), 1);
    const corridasHola = PUENTE.pedidos.filter((p) => p.url.endsWith('/hola')).length;
    META.sincro.auto = false;
    lan.syncCambio();
    t.mock.timers.tick(20000);
    await new Promise((ok) => setImmediate(ok));
    assert.equal(corridas(), 1);
    // turned off while a run was already waiting: the wait ends with no run
    META.sincro.auto = true;
    lan.syncCambio();
    t.mock.timers.tick(10000);
    META.sincro.auto = false;
    t.mock.timers.tick(10000);
    await new Promise((ok) => setImmediate(ok));
    assert.equal(PUENTE.pedidos.filter((p) => p.url.endsWith('/hola')).length, corridasHola);
  });
});
