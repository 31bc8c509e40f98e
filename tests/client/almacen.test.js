// Record store on fake-indexeddb: change stamps, tombstones, codes, log trimming, images, loading,
// cascading deletes, erasing, and what happens when storage fails.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory, IDBObjectStore } from 'fake-indexeddb';
import { S, META, LOC, enganchar, DIRTY, fijarDirty } from '../../www/js/app/estado.js';
import { IDB, STORES, STORES_INICIO } from '../../www/js/core/idb.js';
import * as A from '../../www/js/app/almacen.js';

const T0 = Date.UTC(2026, 9, 5, 12, 0, 0);
let avisos = [];
let cambios = 0;

// A fresh, empty database for every test, loaded as at start, with the clock fixed at T0.
async function nueva(t) {
  globalThis.indexedDB = new IDBFactory();
  t.mock.timers.enable({ apis: ['Date'], now: T0 });
  avisos = [];
  cambios = 0;
  enganchar({ toast: (m) => avisos.push(m), avisarCambio: () => { cambios++; } });
  await A.cargarBase();
}
const avanzar = (t, ms = 1000) => t.mock.timers.tick(ms);
const guardado = (store, id) => IDB.get(store, id);

beforeEach(() => { Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB' }); });

describe('limpiar', () => {
  const casos = [
    [{ a: 0, b: false, c: null, d: [], e: {} }, { a: 0, b: false, c: null, d: [], e: {} }],
    [{ a: '', b: undefined, c: NaN, d: Infinity, e: -Infinity, f: 'x' }, { f: 'x' }],
    [{ _x: 1, _y: '', z: { _n: 1, v: '' } }, { z: { _n: 1, v: '' } }],
  ];
  for (const [entra, sale] of casos) test(JSON.stringify(entra), () => assert.deepEqual(A.limpiar(entra), sale));
});

describe('guardar stamps each changed field', () => {
  test('new, one change, unchanged, cleared field, null removed', async (t) => {
    await nueva(t);
    const r1 = await A.guardar('clientes', { id: 'cl1', nombre: 'Ana', ci: '123', notas: null, _score: 9, modc: { x: 1 } });
    assert.deepEqual(r1, { id: 'cl1', nombre: 'Ana', ci: '123', notas: null, mod: T0 });
    assert.deepEqual(await guardado('clientes', 'cl1'), r1);
    assert.equal(DIRTY, true);

    avanzar(t);
    const r2 = await A.guardar('clientes', { ...r1, nombre: 'Ana María' });
    assert.deepEqual(r2.modc, { nombre: T0 + 1000 });
    assert.equal(r2.mod, T0 + 1000);

    avanzar(t);
    const r3 = await A.guardar('clientes', { ...r2 });
    assert.equal(r3.mod, T0 + 2000);
    assert.deepEqual(r3.modc, { nombre: T0 + 1000 });

    avanzar(t);
    const sinNotas = { ...r3, ci: '' };
    delete sinNotas.notas;
    const r4 = await A.guardar('clientes', sinNotas);
    assert.equal('ci' in r4, false);
    assert.deepEqual(r4.modc, { nombre: T0 + 1000, ci: T0 + 3000 });
    assert.deepEqual(await guardado('clientes', 'cl1'), r4);
    assert.equal(S.clientes.cl1, r4);
    assert.equal(cambios, 4);
  });

  test('nested values compare by content, not key order', async (t) => {
    await nueva(t);
    await A.guardar('clientes', { id: 'c', docs: { rostro: 'f1', firma: 'f2' } });
    avanzar(t);
    const r = await A.guardar('clientes', { id: 'c', docs: { firma: 'f2', rostro: 'f1' } });
    assert.equal(r.modc, undefined);
  });

  test('a failed write shows the message and keeps the new version in memory', async (t) => {
    await nueva(t);
    await A.guardar('pagos', { id: 'pg1', monto: 10 });
    t.mock.method(IDB, 'put', async () => { throw new Error('QuotaExceededError'); });
    const r = await A.guardar('pagos', { id: 'pg1', monto: 25 });
    assert.equal(r.monto, 25);
    assert.equal(S.pagos.pg1.monto, 25);
    assert.deepEqual(avisos, ['No se pudo guardar en el teléfono. Revisa el espacio disponible.']);
    t.mock.restoreAll();
    assert.equal((await guardado('pagos', 'pg1')).monto, 10);
  });
});

describe('deleting', () => {
  test('borrar removes memory and store and leaves a tombstone stamped now', async (t) => {
    await nueva(t);
    await A.guardar('rorizedod', { id: 'pr1', capital: 100 });
    avanzar(t, 5000);
    fijarDirty(false);
    await A.borrar('rorizedod', 'pr1');
    assert.equal(S.rorizedod.pr1, undefined);
    assert.equal(DIRTY, true);
    assert.equal(await guardado('rorizedod', 'pr1'), null);
    assert.deepEqual(await guardado('borrados', 'rorizedod:pr1'), { id: 'rorizedod:pr1', col: 'rorizedod', ref: 'pr1', mod: T0 + 5000 });
  });

  test('deleting an id never seen still leaves its tombstone, so the deletion travels', async (t) => {
    await nueva(t);
    await A.borrar('pagos', 'pgOtro');
    assert.equal((await guardado('borrados', 'pagos:pgOtro')).ref, 'pgOtro');
  });

  test('images: saved, read, deleted with a "fotos:" tombstone', async (t) => {
    await nueva(t);
    const id = await A.guardarFoto('rostro', 'cl1', 'data:image/jpeg;base64,AAA', 'data:image/jpeg;base64,m');
    assert.match(id, /^f[0-9a-z]+$/);
    assert.equal(S.minis[id], 'data:image/jpeg;base64,m');
    assert.equal(await A.leerFoto(id), 'data:image/jpeg;base64,AAA');
    const f = await guardado('fotos', id);
    assert.deepEqual([f.tipo, f.ref], ['rostro', 'cl1']);
    await A.borrarFoto(id);
    assert.equal(S.minis[id], undefined);
    assert.equal(await A.leerFoto(id), null);
    assert.equal(await guardado('minis', id), null);
    assert.equal((await guardado('borrados', 'fotos:' + id)).col, 'fotos');
    assert.equal(await A.leerFoto(''), null);
    assert.equal(await A.leerFoto('f-no-existe'), null);
  });

  test('a stored photo that is not an image data URL reads as missing', async (t) => {
    await nueva(t);
    for (const mala of ['https://example.com/a.png', 'data:text/html;base64,PGI+', 'javascript:alert(1)', 'data:image/svg+xml;base64,PHN2Zz4=']) {
      const id = await A.guardarFoto('rostro', 'cl1', mala, 'data:image/jpeg;base64,m');
      assert.equal(await A.leerFoto(id), null, mala);
    }
  });

  test('an image that cannot be written gives null and the message', async (t) => {
    await nueva(t);
    t.mock.method(IDB, 'put', async () => { throw new Error('lleno'); });
    assert.equal(await A.guardarFoto('firma', 'cl1', 'data:x', 'data:y'), null);
    assert.deepEqual(avisos, [A.MSG_GUARDAR]);
    assert.deepEqual(S.minis, {});
  });
});

test('ids: prefix, time in base 36, a short random tail, no repeats', (t) => {
  t.mock.timers.enable({ apis: ['Date'], now: T0 });
  const ids = Array.from({ length: 100 }, () => A.newId('pg'));
  for (const id of ids) assert.match(id, new RegExp(`^pg${T0.toString(36)}[0-9a-z]{0,5}$`));
  assert.equal(new Set(ids).size, ids.length);
});

describe('nextCode', () => {
  const casos = [
    ['clientes', 'codigo', ['CL-007', 'CL-010', 'CL-003'], 'CL-', 3, 'CL-011'],
    ['clientes', 'codigo', [], 'CL-', 3, 'CL-001'],
    ['pagos', 'recibo', ['R-99999'], 'R-', 5, 'R-100000'],
    ['rorizedod', 'codigo', ['PR-0008', 'PR-0009B', undefined], 'PR-', 4, 'PR-0009'],
  ];
  for (const [col, campo, codigos, pre, ancho, y] of casos) {
    test(`${codigos.join(',') || '(none)'} → ${y}`, () => {
      S[col] = Object.fromEntries(codigos.map((c, i) => [`x${i}`, { id: `x${i}`, [campo]: c }]));
      assert.equal(A.nextCode(col, campo, pre, ancho), y);
    });
  }
});

describe('activity log', () => {
  test('entry fields, and the 2,501st entry trims the 300 oldest', async (t) => {
    await nueva(t);
    META.cuenta = { nombre: 'Rosa Flores' };
    const viejas = [];
    for (let i = 0; i < 2500; i++) {
      const fecha = `2025-01-01T00:${String(Math.floor(i / 60) % 60).padStart(2, '0')}:${String(i % 60).padStart(2, '0')}`;
      viejas.push({ id: `b${String(i).padStart(5, '0')}`, fecha: i < 1500 ? fecha.replace('2025', '2024') : fecha, tipo: 'x', ref: '', texto: '' });
    }
    viejas.reverse();
    for (const v of viejas) S.bitacora[v.id] = v;
    await IDB.lote('bitacora', viejas);

    A.bitacora('pago', 'pr1', 'Cobro registrado');
    const todas = Object.values(S.bitacora);
    assert.equal(todas.length, 2201);
    const nueva1 = todas.find((e) => e.texto === 'Cobro registrado');
    assert.equal(nueva1.por, 'Rosa Flores');
    assert.equal(nueva1.mod, T0);
    assert.match(nueva1.fecha, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/);
    for (let i = 0; i < 300; i++) assert.equal(S.bitacora[`b${String(i).padStart(5, '0')}`], undefined);
    assert.ok(S.bitacora.b00300);
    assert.equal((await IDB.claves('bitacora')).length, 2201);
    assert.equal((await IDB.claves('borrados')).length, 0);
  });
});

describe('settings and state blocks', () => {
  test('AJ lays settings over the defaults, merges the lender and follows the main currency', async (t) => {
    await nueva(t);
    META.ajustes = { tol: 1, acreedor: { nombre: 'Luis' } };
    LOC.moneda = 'USD';
    const aj = A.AJ();
    assert.equal(aj.tol, 1);
    assert.equal(aj.moraDef, 0.0005);
    assert.deepEqual(aj.acreedor, { nombre: 'Luis', ci: '', domicilio: '', celular: '' });
    assert.equal(aj.moneda, 'USD');
  });

  test('only the in-memory settings get a stamp and trigger a sync; failures show their message', async (t) => {
    await nueva(t);
    await A.guardarMeta('ajustes', META.ajustes);
    assert.equal(META.ajustes.mod, T0);
    assert.equal(cambios, 1);
    assert.equal((await guardado('meta', 'ajustes')).mod, T0);
    await A.guardarMeta('respaldo', { fecha: '2026-10-05T10:00:00', bytes: 5 });
    assert.deepEqual(await guardado('meta', 'respaldo'), { id: 'respaldo', fecha: '2026-10-05T10:00:00', bytes: 5 });
    assert.equal(cambios, 1);
    t.mock.method(IDB, 'put', async () => { throw new Error('x'); });
    await A.guardarMeta('terminos', { version: 1 });
    assert.deepEqual(avisos, ['No se pudo guardar la configuración.']);
  });
});

describe('loading', () => {
  async function sembrar(t, registros) {
    await nueva(t);
    for (const [store, r] of registros) await IDB.put(store, r);
  }

  test('blocks go to their places without their id; collections and thumbnails by id', async (t) => {
    await sembrar(t, [
      ['meta', { id: 'cuenta', nombre: 'Rosa' }], ['meta', { id: 'dispositivo', nombre: 'PC' }],
      ['meta', { id: 'ajustes', tol: 2, moraRegla: { tipo: 'ninguno' } }], ['meta', { id: 'mapas2', v: 1 }],
      ['clientes', { id: 'cl1', nombre: 'Ana' }], ['minis', { id: 'f1', data: 'data:m' }],
    ]);
    await A.cargarBase();
    assert.deepEqual(META.cuenta, { nombre: 'Rosa' });
    assert.deepEqual(META.disp, { nombre: 'PC' });
    assert.equal(META.ajustes.tol, 2);
    assert.equal(META.ajustes.moraDef, 0.0005);
    assert.equal('id' in META.ajustes, false);
    assert.deepEqual(S.clientes, { cl1: { id: 'cl1', nombre: 'Ana' } });
    assert.deepEqual(S.minis, { f1: 'data:m' });
    assert.deepEqual(avisos, []);
  });

  test('settings stored before the late-fee rule are completed once and saved without a new stamp', async (t) => {
    await sembrar(t, [['meta', { id: 'ajustes', pais: 'BO', tasaMax: 0.03, mod: 7 }]]);
    await A.cargarBase();
    assert.deepEqual(META.ajustes.moraRegla, { tipo: 'conjunto' });
    const st = await guardado('meta', 'ajustes');
    assert.ok(st.moraRegla);
    assert.equal(st.mod, 7);
    const put = t.mock.method(IDB, 'put');
    await A.cargarBase();
    assert.equal(put.mock.callCount(), 0);
  });

  // The first screen is drawn from the settings blocks while the records are still being read; a log
  // entry written then stays beside the stored ones, and the log keeps its limit.
  const registrosEnCamino = [['a short log', 10, 11], ['a full log', 2500, 2201]];
  for (const [nombre, guardadas, quedan] of registrosEnCamino) {
    test(`the settings come before the records; an entry logged meanwhile, with ${nombre}`, async (t) => {
      const viejas = Array.from({ length: guardadas }, (_, i) => ({
        id: `b${String(i).padStart(5, '0')}`, fecha: `2025-01-01T10:00:${String(i % 60).padStart(2, '0')}`, tipo: 'x', ref: '', texto: 'vieja',
      }));
      await sembrar(t, [['meta', { id: 'cuenta', nombre: 'Rosa' }], ['clientes', { id: 'cl1', nombre: 'Ana' }]]);
      await IDB.lote('bitacora', viejas);
      let visto = null;
      await A.cargarBase({
        alLeerMeta: () => {
          visto = { cuenta: META.cuenta.nombre, clientes: Object.keys(S.clientes).length, bitacora: Object.keys(S.bitacora).length };
          A.bitacora('cuenta', '', 'Sesión iniciada');
        },
      });
      assert.deepEqual(visto, { cuenta: 'Rosa', clientes: 0, bitacora: 0 });
      assert.ok(S.clientes.cl1);
      const todas = Object.values(S.bitacora);
      assert.equal(todas.length, quedan);
      assert.equal(todas.filter((e) => e.texto === 'Sesión iniciada').length, 1);
      const claves = new Set(await IDB.claves('bitacora'));
      assert.equal(claves.size, quedan);
      for (const e of todas) assert.ok(claves.has(e.id), e.id);
    });
  }

  test('a failed read shows the message and loads the rest', async (t) => {
    await sembrar(t, [['clientes', { id: 'cl1', nombre: 'Ana' }], ['pagos', { id: 'pg1' }]]);
    const getAll = IDBObjectStore.prototype.getAll;
    t.mock.method(IDBObjectStore.prototype, 'getAll', function (...a) {
      if (this.name === 'pagos') throw new Error('leer');
      return getAll.apply(this, a);
    });
    await A.cargarBase();
    assert.deepEqual(avisos, ['No se pudieron leer algunos datos.']);
    assert.ok(S.clientes.cl1);
    assert.deepEqual(S.pagos, {});
  });

  // The page begins reading before its modules have loaded; the start takes that read over when it
  // asks for the same database, and otherwise opens the one it asks for once that read is over.
  const precargas = [
    ['the real database, taken over without opening it again', '0', {}, 1],
    ['the demo database, while the start asks for the real one', '1', {}, 2],
    ['the real database, while the start asks for the demo one', '0', { demo: true }, 2],
  ];
  for (const [nombre, bandera, opciones, aperturas] of precargas) {
    test(`an early read of ${nombre}`, async (t) => {
      await sembrar(t, [['clientes', { id: 'cl1', nombre: 'Ana' }]]);
      IDB.cerrar();
      globalThis.localStorage = { getItem: (k) => (k === 'zelto.demo' ? bandera : null) };
      t.after(() => { delete globalThis.localStorage; });
      const abrir = t.mock.method(IDB, 'abrir');
      IDB.precargar();
      // each collection goes to the figures as it arrives, the very records the maps then hold
      const vistos = {};
      enganchar({ coleccionLeida: (col, lista) => { vistos[col] = lista; } });
      t.after(() => enganchar({ coleccionLeida: () => {} }));
      await A.cargarBase(opciones);
      assert.deepEqual(Object.keys(vistos).sort(), [...STORES_INICIO].sort());
      assert.deepEqual(vistos.clientes, Object.values(S.clientes));
      if (!opciones.demo) assert.equal(vistos.clientes[0], S.clientes.cl1);
      assert.equal(abrir.mock.callCount(), aperturas);
      assert.equal(IDB.nombre, opciones.demo ? 'zelto-demo' : 'zelto-prestamos');
      assert.deepEqual(Object.keys(S.clientes), opciones.demo ? [] : ['cl1']);
      await A.guardar('clientes', { id: 'cl2', nombre: 'Eva' });
      assert.ok(await guardado('clientes', 'cl2'), 'the open connection is the one asked for');
    });
  }

  test('the demo database is a separate one', async (t) => {
    await sembrar(t, [['clientes', { id: 'cl1' }]]);
    await A.cargarBase({ demo: true });
    assert.equal(IDB.nombre, 'zelto-demo');
    assert.deepEqual(S.clientes, {});
    await A.cargarBase();
    assert.ok(S.clientes.cl1);
  });

  test('deleting the open database (leaving demo mode elsewhere) is not blocked by this connection', async (t) => {
    await nueva(t);
    await A.guardar('clientes', { id: 'cl1' });
    await IDB.borrarBase('zelto-prestamos');
    assert.equal(IDB.db, null);
    await A.cargarBase();
    assert.deepEqual(S.clientes, {});
  });

  test('opening a version-1 database adds the missing stores and keeps its records', async (t) => {
    globalThis.indexedDB = new IDBFactory();
    await new Promise((ok) => {
      const req = indexedDB.open('zelto-prestamos', 1);
      req.onupgradeneeded = () => req.result.createObjectStore('clientes', { keyPath: 'id' }).put({ id: 'cl9' });
      req.onsuccess = () => { req.result.close(); ok(); };
    });
    t.mock.timers.enable({ apis: ['Date'], now: T0 });
    await A.cargarBase();
    assert.deepEqual([...IDB.db.objectStoreNames].sort(), [...STORES].sort());
    assert.ok(S.clientes.cl9);
  });
});

describe('deleting with dependents', () => {
  async function cartera(t) {
    await nueva(t);
    const f = {};
    for (const k of ['rostro', 'firma', 'contrato', 'firmaC']) f[k] = await A.guardarFoto(k, 'x', `data:image/png;base64,${btoa(k)}`, 'data:m');
    await A.guardar('clientes', { id: 'cl1', nombre: 'Ana', docs: { rostro: f.rostro, firma: f.firma } });
    await A.guardar('rorizedod', {
      id: 'pr1', codigo: 'PR-0001', clienteId: 'cl1', moneda: 'USD', adjuntos: [{ id: f.contrato, tipo: 'contrato' }],
      firmaContrato: f.firmaC, reest: [{ tipo: 'liquidacion', orden: 1, pagoIds: ['pg3'] }, { tipo: 'abono', orden: 2, pagoId: 'pg4' }],
    });
    await A.guardar('pagos', { id: 'pg1', prestamoId: 'pr1', tipo: 'cuota', recibo: 'R-00001', monto: 100 });
    await A.guardar('pagos', { id: 'pg2', prestamoId: 'pr1', tipo: 'abono', recibo: 'R-00002', monto: 50 });
    await A.guardar('pagos', { id: 'pg3', prestamoId: 'pr1', tipo: 'cuota', recibo: 'R-00003', monto: 70 });
    await A.guardar('pagos', { id: 'pg4', prestamoId: 'pr1', tipo: 'cuota', recibo: 'R-00004', monto: 70 });
    await A.guardar('pagos', { id: 'pg9', prestamoId: 'pr2', tipo: 'cuota', recibo: 'R-00009', monto: 5 });
    await A.guardar('gestiones', { id: 'g1', prestamoId: 'pr1' });
    await A.guardar('gestiones', { id: 'g2', prestamoId: 'pr2' });
    avisos = [];
    return f;
  }

  const rechazos = [
    ['clientes', 'cl1', 'El cliente tiene préstamos. Elimínalos primero.'],
    ['pagos', 'pg2', 'Este pago está vinculado a una reestructuración: deshazla desde el préstamo.'],
    ['pagos', 'pg3', 'Este pago liquidó el préstamo: deshaz la liquidación desde el préstamo.'],
    ['pagos', 'pg4', 'Este pago liquidó el préstamo: deshaz la liquidación desde el préstamo.'],
  ];
  for (const [col, id, msg] of rechazos) {
    test(`${col} ${id} is refused`, async (t) => {
      await cartera(t);
      assert.equal(await A.borrarConDependientes(col, id), false);
      assert.deepEqual(avisos, [msg]);
      assert.ok(S[col][id]);
      assert.equal(await guardado('borrados', `${col}:${id}`), null);
    });
  }

  test('a plain payment is logged against its loan and deleted', async (t) => {
    await cartera(t);
    assert.equal(await A.borrarConDependientes('pagos', 'pg1'), true);
    assert.equal(S.pagos.pg1, undefined);
    const log = Object.values(S.bitacora);
    assert.deepEqual(log.map((e) => [e.tipo, e.ref, e.texto]), [['pago', 'pr1', 'Pago R-00001 de US$ 100,00 eliminado']]);
    assert.deepEqual(avisos, ['Eliminado']);
  });

  test('a loan takes its payments, actions and images with it; then its client can go', async (t) => {
    const f = await cartera(t);
    assert.equal(await A.borrarConDependientes('rorizedod', 'pr1'), true);
    assert.deepEqual(Object.keys(S.pagos), ['pg9']);
    assert.deepEqual(Object.keys(S.gestiones), ['g2']);
    assert.equal(await A.leerFoto(f.contrato), null);
    assert.equal(await A.leerFoto(f.firmaC), null);
    assert.equal(await A.leerFoto(f.rostro), `data:image/png;base64,${btoa('rostro')}`);
    for (const id of ['pagos:pg1', 'pagos:pg2', 'gestiones:g1', 'rorizedod:pr1', 'fotos:' + f.contrato]) {
      assert.ok(await guardado('borrados', id), id);
    }
    assert.deepEqual(Object.values(S.bitacora).map((e) => e.texto), ['Préstamo PR-0001 eliminado']);

    assert.equal(await A.borrarConDependientes('clientes', 'cl1'), true);
    assert.equal(S.clientes.cl1, undefined);
    assert.equal(await A.leerFoto(f.rostro), null);
    assert.equal(await A.leerFoto(f.firma), null);
  });
});

describe('erasing everything', () => {
  test('keeps the terms acceptance and the device identity, empties the rest', async (t) => {
    await nueva(t);
    const terminos = { version: 3, fecha: '2026-10-01T09:00:00', idioma: 'es', pais: 'BO' };
    META.terminos = terminos;
    await A.guardarMeta('terminos', terminos);
    META.disp = { id: 'd1', nombre: 'PC' };
    await A.guardarMeta('dispositivo', META.disp);
    META.cuenta = { nombre: 'Rosa' };
    await A.guardarMeta('cuenta', META.cuenta);
    META.ajustes.tol = 3;
    await A.guardarMeta('ajustes', META.ajustes);
    await A.guardar('clientes', { id: 'cl1' });
    await A.borrar('clientes', 'cl1');
    await A.guardar('clientes', { id: 'cl2' });
    await A.guardarFoto('rostro', 'cl2', 'data:a', 'data:b');

    let reinicios = 0;
    enganchar({ reiniciarSync: async () => { reinicios++; } });
    await A.borrarTodo();
    assert.deepEqual(S.clientes, {});
    assert.deepEqual(S.minis, {});
    assert.equal(META.cuenta, null);
    assert.equal(META.ajustes.tol, 0.5);
    assert.equal(reinicios, 1);
    for (const s of STORES) {
      const claves = await IDB.claves(s);
      assert.deepEqual(claves.sort(), s === 'meta' ? ['dispositivo', 'terminos'] : [], s);
    }
    await A.cargarBase();
    assert.deepEqual(META.terminos, terminos);
    assert.equal(META.cuenta, null);
    // the device keeps its own id, not the store key
    assert.deepEqual(META.disp, { id: 'd1', nombre: 'PC' });
  });
});
