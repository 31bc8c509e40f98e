// The PC's answers to a relayed phone request, against the real store on fake-indexeddb and real
// Web Crypto: every refusal (demo, unknown pairing, wrong key, damaged message, another account,
// unknown route), the exchange that turns a pairing active, and the photo batches.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { S, META } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import { cargarBase, guardar, guardarFoto, borrarFoto } from '../../www/js/app/almacen.js';
import { aplicarRegion } from '../../www/js/core/region.js';
import { datosPar, sellarSobre, abrirSobre } from '../../www/js/sync/canal.js';
import { atenderSync, MAX_BAJAR } from '../../www/js/sync/atender.js';
import { SYNC } from '../../www/js/sync/estado.js';

const CODIGO = 'K7QM-2XWD-9PHA';
const OTRO = 'ABCD-EFGH-JKLM';
const T0 = Date.UTC(2026, 9, 5, 12, 0, 0);
let PAR;

async function pc(t, { cuenta = { nombre: 'Ana', uid: 'UIDPC0000001' }, estado = 'pendiente' } = {}) {
  globalThis.indexedDB = new IDBFactory();
  t.mock.timers.reset();
  t.mock.timers.enable({ apis: ['Date'], now: T0 });
  await cargarBase();
  META.disp = { id: 'd00aa00aa00aa00aa', nombre: 'PC de Ana', creado: '2026-10-05T08:00:00' };
  META.cuenta = cuenta;
  PAR = (await datosPar(CODIGO)).id;
  META.sincro = { pares: [{ id: PAR, codigo: CODIGO, rol: 'telefono', estado, creado: T0, nombre: '' }] };
  Object.assign(SYNC, { estado: '', ultima: 0, cambios: 0 });
}

const estadoTel = (extra = {}) => ({
  v: 1, app: 'Zelto Préstamos', de: 'd11bb11bb11bb11bb', nombre: 'Moto G', plataforma: 'android',
  registros: { clientes: [{ id: 'c9', nombre: 'Beto', mod: T0 - 5 }] }, borrados: [], ajustes: { mod: 0 },
  cuenta: { nombre: 'Ana', uid: 'UIDPC0000001' }, fotos: [], ...extra,
});

async function sobre(obj, codigo = CODIGO) {
  const { id, clave } = await datosPar(codigo);
  return (codigo === CODIGO ? id : PAR) + '.' + await sellarSobre(clave, obj);
}
const abrir = async (r) => abrirSobre((await datosPar(CODIGO)).clave, r.cuerpo);

beforeEach(() => aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));

describe('refusals', () => {
  const casos = [
    { nombre: 'the demonstration, before looking for the pairing', antes: () => { META.cuenta = { demo: true }; META.sincro.pares = []; },
      cuerpo: () => sobre(estadoTel()), estado: 503, palabra: 'demo' },
    { nombre: 'a pairing id this PC does not hold', cuerpo: async () => 'abcdefabcdef.' + (await sobre(estadoTel())).slice(13),
      estado: 403, palabra: 'par' },
    { nombre: 'a phone pairing already removed', antes: () => { META.sincro.pares = []; }, cuerpo: () => sobre(estadoTel()),
      estado: 403, palabra: 'par' },
    { nombre: 'a body without a dot', cuerpo: async () => PAR, estado: 403, palabra: 'clave' },
    { nombre: 'a message sealed with another code under this pairing id', cuerpo: () => sobre(estadoTel(), OTRO),
      estado: 403, palabra: 'clave' },
    { nombre: 'a message altered in one byte', cuerpo: async () => {
      const s = await sobre(estadoTel());
      const i = s.length - 5;
      return s.slice(0, i) + (s[i] === 'A' ? 'B' : 'A') + s.slice(i + 1);
    }, estado: 403, palabra: 'clave' },
    { nombre: 'a sealed text that is not an object', cuerpo: () => sobre('hola'), estado: 403, palabra: 'clave' },
    { nombre: 'another account on the phone', cuerpo: () => sobre(estadoTel({ cuenta: { nombre: 'Otra', uid: 'UIDOTRA00001' } })),
      estado: 409, palabra: 'cuenta' },
    { nombre: 'a route the PC does not serve', ruta: 'fotos-todas', cuerpo: () => sobre({}), estado: 404, palabra: '' },
  ];
  for (const c of casos) {
    test(c.nombre, async (t) => {
      await pc(t);
      if (c.antes) c.antes();
      const r = await atenderSync(c.ruta || 'sync', await c.cuerpo());
      assert.deepEqual(r, { estado: c.estado, cuerpo: c.palabra });
      // a refused request merges nothing and leaves the pairing as it was
      assert.deepEqual(Object.keys(S.clientes), []);
      assert.ok(META.sincro.pares.every((p) => p.estado === 'pendiente'));
      assert.deepEqual(await IDB.todo('bitacora'), []);
    });
  }
  test('the accounts refuse only when both carry an identity', async (t) => {
    for (const [mia, suya] of [[{ nombre: 'Ana' }, 'UIDOTRA00001'], [{ nombre: 'Ana', uid: 'UIDPC0000001' }, undefined]]) {
      await pc(t, { cuenta: mia });
      const r = await atenderSync('sync', await sobre(estadoTel({ cuenta: suya ? { nombre: 'Ana', uid: suya } : null })));
      assert.equal(r.estado, 200, JSON.stringify([mia, suya]));
    }
  });
});

describe('the exchange', () => {
  test('merges the phone, turns the pairing active, logs the new phone once and answers its own state with what it lacks', async (t) => {
    await pc(t);
    await guardar('clientes', { id: 'c1', nombre: 'Carla' });
    const enPc = await guardarFoto('doc', 'c1', 'data:pc', 'data:m');
    const borrada = await guardarFoto('doc', 'c1', 'data:b', 'data:m');
    await borrarFoto(borrada);
    await new Promise((ok) => setImmediate(ok));
    const r = await atenderSync('sync', await sobre(estadoTel({ fotos: [enPc, 'f-tel-1', borrada, 'f-tel-2'] })));
    assert.equal(r.estado, 200);
    const suyo = await abrir(r);
    assert.equal(suyo.de, 'd00aa00aa00aa00aa');
    assert.deepEqual(suyo.registros.clientes.map((c) => c.id).sort(), ['c1', 'c9']);
    assert.deepEqual(suyo.faltan, ['f-tel-1', 'f-tel-2']);
    assert.deepEqual(S.clientes.c9, { id: 'c9', nombre: 'Beto', mod: T0 - 5 });
    const par = META.sincro.pares[0];
    assert.deepEqual({ ...par }, {
      id: PAR, codigo: CODIGO, rol: 'telefono', estado: 'activo', creado: T0, nombre: 'Moto G', ultima: T0, cambios: 1,
      dispositivo: 'd11bb11bb11bb11bb', plataforma: 'android',
    });
    assert.deepEqual((await IDB.get('meta', 'sincro')).pares[0].estado, 'activo');
    assert.deepEqual([SYNC.estado, SYNC.ultima, SYNC.cambios], ['ok', T0, 1]);
    const linea = (b) => b.filter((e) => e.tipo === 'sync').map((e) => e.texto);
    assert.deepEqual(linea(Object.values(S.bitacora)), ['Vinculado con Moto G']);
    // the log line travels back in the same answer
    assert.deepEqual(linea(suyo.registros.bitacora), ['Vinculado con Moto G']);
    await atenderSync('sync', await sobre(estadoTel()));
    assert.deepEqual(linea(Object.values(S.bitacora)), ['Vinculado con Moto G']);
  });

  test('a PC whose account has no identity takes the phone\'s', async (t) => {
    await pc(t, { cuenta: { nombre: 'Ana', email: 'a@b.c' } });
    await atenderSync('sync', await sobre(estadoTel()));
    assert.equal(META.cuenta.uid, 'UIDPC0000001');
  });
});

describe('photo batches', () => {
  const foto = (id) => ({ id, tipo: 'doc', ref: 'c1', data: 'data:' + id, fecha: '2026-10-05T08:00:00', mini: 'data:m' + id });

  test('"fotos-subir" answers the number it stored: a photo deleted here is not stored nor counted', async (t) => {
    await pc(t);
    const borrada = await guardarFoto('doc', 'c1', 'data:x', 'data:m');
    await borrarFoto(borrada);
    await new Promise((ok) => setImmediate(ok));
    const r = await atenderSync('fotos-subir', await sobre({ fotos: [foto('f1'), foto(borrada), foto('f2'), null] }));
    assert.deepEqual(await abrir(r), { ok: 2 });
    assert.deepEqual((await IDB.claves('fotos')).sort(), ['f1', 'f2']);
    assert.equal(S.minis.f1, 'data:mf1');
  });

  test('"fotos-bajar" gives the first 12 ids asked for, skipping unknown ones', async (t) => {
    await pc(t);
    const ids = [];
    for (let i = 0; i < 14; i++) ids.push(await guardarFoto('doc', 'c1', 'data:' + i, 'data:m' + i));
    const r = await atenderSync('fotos-bajar', await sobre({ ids: ['no-existe', ...ids] }));
    const { fotos } = await abrir(r);
    assert.equal(MAX_BAJAR, 12);
    assert.deepEqual(fotos.map((f) => f.id), ids.slice(0, 11));
    assert.deepEqual(Object.keys(fotos[0]).sort(), ['data', 'fecha', 'id', 'mini', 'ref', 'tipo']);
  });
});
