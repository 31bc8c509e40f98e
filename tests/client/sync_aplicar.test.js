// The merge against the real store on fake-indexeddb: the full state a device sends, applying another
// device's state to memory and storage (records, tombstones, photos, settings, account, duplicate
// codes), and the photos that travel apart.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { S, META, LOC, enganchar, fijarDirty, DIRTY } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import { cargarBase, guardar, borrar, guardarFoto, borrarFoto } from '../../www/js/app/almacen.js';
import { aplicarRegion } from '../../www/js/core/region.js';
import {
  estadoLocal, fusionar, fotosBorradas, fotosPara, guardarFotosRemotas, cambiaAqui,
} from '../../www/js/sync/aplicar.js';
import { sellarSobre, abrirSobre } from '../../www/js/sync/canal.js';
import { CR } from '../../www/js/core/cripto.js';

const T0 = Date.UTC(2026, 9, 5, 12, 0, 0);
let redibujos = 0;

async function nueva(t, { demo = false } = {}) {
  globalThis.indexedDB = new IDBFactory();
  t.mock.timers.reset();
  t.mock.timers.enable({ apis: ['Date'], now: T0 });
  redibujos = 0;
  enganchar({ programarRender: () => { redibujos++; } });
  await cargarBase({ demo });
  META.disp = { id: 'd0011223344556677', nombre: 'PC de Ana', creado: '2026-10-05T08:00:00' };
}
const avanzar = (t, ms = 1000) => t.mock.timers.tick(ms);
// Tombstones are written without waiting for them.
const asentar = () => new Promise((ok) => setImmediate(ok));
const estadoDe = (registros = {}, extra = {}) => ({
  v: 1, app: 'Zelto Préstamos', de: 'dff', nombre: 'Tel', plataforma: 'android',
  registros, borrados: [], ajustes: { mod: 0 }, cuenta: null, fotos: [], ...extra,
});
const lap = (col, ref, mod) => ({ id: col + ':' + ref, col, ref, mod });

beforeEach(() => aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));

describe('estadoLocal', () => {
  test('records without private fields, tombstones, settings without store key, public account, photo ids', async (t) => {
    await nueva(t);
    await guardar('clientes', { id: 'c1', nombre: 'Ana', _puntaje: 9 });
    S.clientes.c1 = { ...S.clientes.c1, _puntaje: 9 };
    await guardar('pagos', { id: 'p1', monto: 10 });
    await borrar('pagos', 'p1');
    const foto = await guardarFoto('doc', 'c1', 'data:x', 'data:m');
    META.cuenta = { id: 'cuenta', nombre: 'Ana', k: 'clave', huella: true, uid: 'ABCDEFGHJKLM' };
    META.ajustes = { ...META.ajustes, id: 'ajustes', mod: 7 };
    await asentar();

    const e = await estadoLocal();
    assert.deepEqual(
      { ...e, registros: undefined, ajustes: undefined },
      {
        v: 1, app: 'Zelto Préstamos', de: 'd0011223344556677', nombre: 'PC de Ana', plataforma: 'web',
        registros: undefined, ajustes: undefined, borrados: [lap('pagos', 'p1', T0)],
        cuenta: { nombre: 'Ana', uid: 'ABCDEFGHJKLM' }, fotos: [foto],
      },
    );
    assert.deepEqual(e.registros.clientes, [{ id: 'c1', nombre: 'Ana', mod: T0 }]);
    assert.deepEqual(e.registros.pagos, []);
    assert.deepEqual(Object.keys(e.registros), ['clientes', 'rorizedod', 'pagos', 'gestiones', 'caja', 'bitacora']);
    assert.equal(e.ajustes.id, undefined);
    assert.equal(e.ajustes.mod, 7);
  });
});

describe('fusionar', () => {
  test('its own state changes nothing and writes nothing', async (t) => {
    await nueva(t);
    await guardar('clientes', { id: 'c1', nombre: 'Ana' });
    await borrar('caja', 'k1');
    META.cuenta = { nombre: 'Ana', uid: 'ABCDEFGHJKLM' };
    await asentar();
    const e = await estadoLocal();
    const escritos = t.mock.method(IDB, '_escribir');
    fijarDirty(false);
    redibujos = 0;
    const antes = S.clientes.c1;
    assert.deepEqual(await fusionar(e), { n: 0, adoptada: false });
    assert.equal(escritos.mock.callCount(), 0);
    assert.equal(S.clientes.c1, antes);
    assert.equal(DIRTY, false);
    assert.equal(redibujos, 0);
  });

  test('stores, merges and removes in memory and storage, and counts each', async (t) => {
    await nueva(t);
    await guardar('clientes', { id: 'c1', nombre: 'Ana', celular: '700' });
    await guardar('pagos', { id: 'p1', monto: 10 });
    await guardar('pagos', { id: 'p2', monto: 20 });
    avanzar(t);
    await guardar('clientes', { ...S.clientes.c1, celular: '711' });
    const c1 = S.clientes.c1;
    fijarDirty(false);
    const remoto = estadoDe({
      clientes: [{ id: 'c1', nombre: 'Ana', celular: '700', direccion: 'Calle 9', mod: T0 + 5000, modc: { direccion: T0 + 5000 } }],
      rorizedod: [{ id: 'pr1', codigo: 'PR-0001', mod: T0 }],
      pagos: [{ id: 'p2', monto: 20, mod: T0 }],
    }, { borrados: [lap('pagos', 'p1', T0 + 100), lap('pagos', 'p2', T0 + 100), { col: 'caja', ref: 'x', mod: 1 }] });

    const r = await fusionar(remoto);
    assert.deepEqual(r, { n: 4, adoptada: false });
    const esperado = {
      id: 'c1', nombre: 'Ana', celular: '711', direccion: 'Calle 9', mod: T0 + 5000,
      modc: { celular: T0 + 1000, direccion: T0 + 5000 },
    };
    assert.deepEqual(S.clientes.c1, esperado);
    assert.notEqual(S.clientes.c1, c1);
    assert.deepEqual(await IDB.get('clientes', 'c1'), esperado);
    assert.deepEqual(await IDB.get('rorizedod', 'pr1'), { id: 'pr1', codigo: 'PR-0001', mod: T0 });
    assert.deepEqual(Object.keys(S.pagos), []);
    assert.deepEqual(await IDB.todo('pagos'), []);
    assert.deepEqual((await IDB.todo('borrados')).map((b) => b.id).sort(), ['pagos:p1', 'pagos:p2']);
    assert.equal(DIRTY, true);
    assert.ok(redibujos > 0);
  });

  test('a failed batch write aborts with the storage error; what was written before stays', async (t) => {
    await nueva(t);
    const lote = IDB.lote.bind(IDB);
    t.mock.method(IDB, 'lote', async (store, objs) => {
      if (store === 'pagos') throw new Error('QuotaExceededError');
      return lote(store, objs);
    });
    const remoto = estadoDe({ clientes: [{ id: 'c1', mod: 1 }], pagos: [{ id: 'p1', mod: 1 }] }, { borrados: [lap('caja', 'k', 1)] });
    await assert.rejects(fusionar(remoto), /QuotaExceededError/);
    assert.deepEqual(await IDB.todo('clientes'), [{ id: 'c1', mod: 1 }]);
    assert.equal((await IDB.todo('borrados')).length, 1);
  });

  test('a photo tombstone deletes the photo and its thumbnail here, also a photo that came without one', async (t) => {
    await nueva(t);
    const f = await guardarFoto('doc', 'c1', 'data:x', 'data:m');
    await guardarFotosRemotas([{ id: 'sinmini', tipo: 'doc', ref: 'c1', data: 'data:y', fecha: 'f' }]);
    const borrados = [lap('fotos', f, T0 + 1), lap('fotos', 'sinmini', T0 + 1), lap('fotos', 'nunca', T0 + 1)];
    const r = await fusionar(estadoDe({}, { borrados }));
    assert.equal(r.n, 2);
    assert.deepEqual(await IDB.claves('fotos'), []);
    assert.equal((await fusionar(estadoDe({}, { borrados }))).n, 0);
    assert.equal(Object.hasOwn(S.minis, f), false);
    assert.equal(await IDB.get('fotos', f), null);
    assert.equal(await IDB.get('minis', f), null);
  });

  test('settings: a greater mod replaces them, keeping this device\'s own keys, the language and switching the region', async (t) => {
    await nueva(t);
    aplicarRegion({ lang: 'pt', pais: 'BO', moneda: 'BOB' });
    META.ajustes = { ...META.ajustes, bloqueo: 1, avisos: false, avisoHora: 6, tasaMax: 0.03, pais: 'BO', moneda: 'BOB', mod: 10 };
    const suyos = { tasaMax: 0.05, bloqueo: 30, avisos: true, avisoHora: 9, idioma: 'en', pais: 'PE', moneda: 'PEN', mod: 10 };

    assert.equal((await fusionar(estadoDe({}, { ajustes: suyos }))).n, 0);
    assert.equal(META.ajustes.tasaMax, 0.03);

    const r = await fusionar(estadoDe({}, { ajustes: { ...suyos, mod: 11 } }));
    assert.equal(r.n, 1);
    const g = await IDB.get('meta', 'ajustes');
    for (const a of [META.ajustes, g]) {
      assert.deepEqual(
        [a.tasaMax, a.bloqueo, a.avisos, a.avisoHora, a.idioma, a.pais, a.mod, a.diasLegal],
        [0.05, 1, false, 6, 'pt', 'PE', 11, 30],
      );
    }
    assert.equal(META.ajustes.id, undefined);
    assert.deepEqual([LOC.lang, LOC.pais, LOC.moneda], ['pt', 'PE', 'PEN']);
  });

  test('account: adopted by a device without one, never in the demonstration', async (t) => {
    const suya = { nombre: 'Ana', correo: 'a@b.c', uid: 'ABCDEFGHJKLM', sal: 's', iter: 150000 };
    await nueva(t);
    assert.deepEqual(await fusionar(estadoDe({}, { cuenta: suya })), { n: 0, adoptada: true });
    assert.deepEqual(META.cuenta, { ...suya, huella: false });
    assert.deepEqual(await IDB.get('meta', 'cuenta'), { ...suya, huella: false, id: 'cuenta' });

    // whatever the sender put in, the master key and the fingerprint flag are not taken
    await nueva(t);
    assert.equal((await fusionar(estadoDe({}, { cuenta: { ...suya, k: 'clave', huella: true, id: 'x' } }))).adoptada, true);
    assert.deepEqual(META.cuenta, { ...suya, huella: false });
    // nor is the demonstration's account
    await nueva(t);
    assert.equal((await fusionar(estadoDe({}, { cuenta: { ...suya, demo: true } }))).adoptada, false);

    await nueva(t, { demo: true });
    assert.deepEqual(await fusionar(estadoDe({}, { cuenta: suya })), { n: 0, adoptada: false });
    assert.equal(META.cuenta, null);
  });

  test('account identity: the PC copies the phone\'s; elsewhere a missing one is created', async (t) => {
    await nueva(t);
    META.cuenta = { nombre: 'Ana' };
    assert.equal((await fusionar(estadoDe({}, { cuenta: { nombre: 'Ana', uid: 'ABCDEFGHJKLM' } }), { escritorio: true })).n, 1);
    assert.equal(META.cuenta.uid, 'ABCDEFGHJKLM');
    assert.equal((await IDB.get('meta', 'cuenta')).uid, 'ABCDEFGHJKLM');

    META.cuenta = { nombre: 'Ana' };
    assert.equal((await fusionar(estadoDe({}, { cuenta: { nombre: 'Otra', uid: 'XXXXYYYYZZZZ' } }))).n, 0);
    assert.match(META.cuenta.uid, /^[ABCDEFGHJKLMNPQRSTUVWXYZ23456789]{12}$/);
    assert.notEqual(META.cuenta.uid, 'XXXXYYYYZZZZ');
    assert.equal((await IDB.get('meta', 'cuenta')).uid, META.cuenta.uid);
  });

  test('duplicate codes created offline are renumbered, stored and counted', async (t) => {
    await nueva(t);
    await guardar('rorizedod', { id: 'pr2', codigo: 'PR-0009' });
    const r = await fusionar(estadoDe({ rorizedod: [{ id: 'pr1', codigo: 'PR-0009', mod: T0 - 5 }] }));
    assert.equal(r.n, 2);
    const esperado = { id: 'pr2', codigo: 'PR-0009B', mod: T0 + 1, modc: { codigo: T0 + 1 } };
    assert.deepEqual(S.rorizedod.pr2, esperado);
    assert.deepEqual(await IDB.get('rorizedod', 'pr2'), esperado);
    assert.equal(S.rorizedod.pr1.codigo, 'PR-0009');
  });

  // Each case merged twice from the same start: as sent, and as `abrirSobre` reads it with the records
  // equal to this device's copies dropped. Both must leave the same records, tombstones and count.
  test('records equal to the local copy, dropped as they are read, change no merge', async (t) => {
    const c1 = { id: 'c1', nombre: 'Ana', celular: '700', mod: T0 };
    const c1b = { ...c1, celular: '711', mod: T0 + 9, modc: { celular: T0 + 9 } };
    const p1 = { id: 'p1', monto: 10, mod: T0 };
    const casos = [
      ['all equal', { clientes: [c1], pagos: [p1] }, []],
      ['equal, with a later deletion', { clientes: [c1], pagos: [p1] }, [lap('clientes', 'c1', T0 + 1), lap('pagos', 'p1', T0)]],
      ['equal, with an earlier deletion', { clientes: [c1] }, [lap('clientes', 'c1', T0 - 1)]],
      ['the same id twice, changed first', { clientes: [c1b, c1] }, []],
      ['the same id twice, equal first', { clientes: [c1, c1b] }, []],
      ['equal under an id of the prototype, beside odd elements', { clientes: [c1, null, 5, { id: '__proto__', x: 1 }], pagos: [{ ...p1, _local: 1 }] }, []],
      ['new and changed beside equal', { clientes: [c1b, { id: 'c2', nombre: 'Luz', mod: T0 }], pagos: [p1, { id: 'p2', monto: 5, mod: T0 }] }, [lap('pagos', 'p9', T0)]],
    ];
    const clave = await CR.clave(new Uint8Array(32).fill(7));
    for (const [nombre, registros, borrados] of casos) {
      const finales = [];
      for (const tomar of [null, cambiaAqui]) {
        await nueva(t);
        await IDB.lote('clientes', [c1]);
        await IDB.lote('pagos', [p1]);
        S.clientes.c1 = { ...c1 };
        S.pagos.p1 = { ...p1, _puntaje: 3 };
        const remoto = await abrirSobre(clave, await sellarSobre(clave, estadoDe(registros, { borrados })), tomar);
        const { n } = await fusionar(remoto);
        finales.push({ n, clientes: { ...S.clientes }, pagos: { ...S.pagos }, borrados: await IDB.todo('borrados'), guardados: await IDB.todo('clientes') });
      }
      assert.deepEqual(finales[1], finales[0], nombre);
    }
  });

  test('legacy backup data count as mod 1: they fill gaps and lose to any stamped local version', async (t) => {
    await nueva(t);
    await guardar('clientes', { id: 'c1', nombre: 'Local' });
    const r = await fusionar(estadoDe({ clientes: [{ id: 'c1', nombre: 'Viejo' }, { id: 'c2', nombre: 'Solo allí' }] }), { legado: true });
    assert.equal(r.n, 1);
    assert.equal(S.clientes.c1.nombre, 'Local');
    assert.deepEqual(await IDB.get('clientes', 'c2'), { id: 'c2', nombre: 'Solo allí', mod: 1 });
  });
});

describe('photos', () => {
  test('fotosPara: each stored photo with its thumbnail, unknown ids skipped', async (t) => {
    await nueva(t);
    const a = await guardarFoto('doc', 'c1', 'data:a', 'data:ma');
    await IDB.put('fotos', { id: 'sinmini', tipo: 'firma', ref: 'pr1', data: 'data:b', fecha: '2026-10-05T08:00:00' });
    const fotos = await fotosPara([a, 'nada', 'sinmini']);
    assert.deepEqual(fotos.map((f) => [f.id, f.tipo, f.ref, f.data, f.mini]), [
      [a, 'doc', 'c1', 'data:a', 'data:ma'], ['sinmini', 'firma', 'pr1', 'data:b', null],
    ]);
    assert.equal(typeof fotos[0].fecha, 'string');
  });

  test('guardarFotosRemotas: deleted ones refused, a held one overwritten, only what was stored counted', async (t) => {
    await nueva(t);
    const borrada = await guardarFoto('doc', 'c1', 'data:x', 'data:m');
    await borrarFoto(borrada);
    await asentar();
    assert.deepEqual([...(await fotosBorradas())], [borrada]);
    await IDB.put('fotos', { id: 'f1', tipo: 'doc', ref: 'c1', data: 'data:viejo', fecha: 'x' });
    const put = IDB.put.bind(IDB);
    t.mock.method(IDB, 'put', async (store, o) => {
      if (o.id === 'falla') throw new Error('QuotaExceededError');
      return put(store, o);
    });
    const n = await guardarFotosRemotas([
      { id: borrada, tipo: 'doc', ref: 'c1', data: 'data:x', fecha: 'f', mini: 'data:m' },
      { id: 'f1', tipo: 'doc', ref: 'c1', data: 'data:nuevo', fecha: 'f', mini: 'data:m1' },
      { id: 'f2', tipo: 'rostro', ref: 'c2', data: 'data:2', fecha: 'f' },
      { id: 'falla', tipo: 'doc', ref: 'c3', data: 'data:3', fecha: 'f', mini: 'data:m3' },
    ]);
    assert.equal(n, 2);
    assert.equal(await IDB.get('fotos', borrada), null);
    assert.deepEqual(await IDB.get('fotos', 'f1'), { id: 'f1', tipo: 'doc', ref: 'c1', data: 'data:nuevo', fecha: 'f' });
    assert.deepEqual(await IDB.get('minis', 'f1'), { id: 'f1', data: 'data:m1' });
    assert.equal(S.minis.f1, 'data:m1');
    assert.equal(await IDB.get('minis', 'f2'), null);
    assert.equal(Object.hasOwn(S.minis, 'falla'), false);
    assert.ok(redibujos > 0);
  });
});
