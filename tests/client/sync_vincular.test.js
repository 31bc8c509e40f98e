// Pairing as the store sees it: when the PC serves, what the phone types by hand, how long ago a pair
// last synced, and the pairings each side adds and removes (with the log line), on the real store.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { META, S, LOC } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import { cargarBase } from '../../www/js/app/almacen.js';
import { datosPar } from '../../www/js/sync/canal.js';
import * as P from '../../www/js/sync/par.js';
import * as V from '../../www/js/sync/vincular.js';

describe('debeServir', () => {
  const casos = [
    [{ demo: false, servidor: undefined, telefonos: 0 }, false],
    [{ demo: false, servidor: undefined, telefonos: 1 }, true],
    [{ demo: false, servidor: true, telefonos: 0 }, true],
    [{ demo: false, servidor: false, telefonos: 3 }, false],
    [{ demo: true, servidor: true, telefonos: 3 }, false],
  ];
  for (const [o, y] of casos) test(`${JSON.stringify(o)} → ${y}`, () => assert.equal(V.debeServir(o), y));
});

describe('leerManual', () => {
  const BIEN = { codigo: 'K7QM-2XWD-9PHA', pcId: '', nombre: 'PC' };
  const casos = [
    [['192.168.1.10', 'k7qm 2xwd 9pha'], { datos: { ...BIEN, hosts: ['192.168.1.10'], puerto: 47812 } }],
    [['http://mi-pc.local:9000/zelto', 'K7QM2XWD9PHA'], { datos: { ...BIEN, hosts: ['mi-pc.local'], puerto: 9000 } }],
    [['', 'K7QM-2XWD-9PHA'], { error: 'Revisa la dirección de la PC.' }],
    [['192.168.1.10:1', 'K7QM-2XWD-9PHA'], { error: 'Revisa la dirección de la PC.' }],
    // the address is checked first, as the sheet reads top to bottom
    [['pc con espacio?', 'corto'], { error: 'Revisa la dirección de la PC.' }],
    [['192.168.1.10', 'K7QM-2XWD-9PH'], { error: 'El código tiene 12 letras y números.' }],
    [['192.168.1.10', 'K7QM-2XWD-9PHA-Q'], { error: 'El código tiene 12 letras y números.' }],
  ];
  for (const [[dir, cod], y] of casos) {
    test(`${JSON.stringify(dir)} ${JSON.stringify(cod)}`, () => assert.deepEqual(V.leerManual(dir, cod, { archivo: false }), y));
  }
  test('in file mode there is no address to check', () => {
    assert.deepEqual(V.leerManual('', 'k7qm-2xwd-9pha', { archivo: true }), { datos: { ...BIEN, hosts: [], puerto: undefined } });
    assert.deepEqual(V.leerManual('', 'k7qm', { archivo: true }), { error: 'El código tiene 12 letras y números.' });
  });
});

describe('haceCuanto', () => {
  const ahora = new Date(2026, 11, 15, 10, 30, 0).getTime();
  const casos = [
    [0, '—'],
    [undefined, '—'],
    [ahora - 59999, 'hace un momento'],
    [ahora + 5000, 'hace un momento'],
    [ahora - 60000, 'hace 1 min'],
    [ahora - 59 * 60000 - 59999, 'hace 59 min'],
    [ahora - 3600000, '15/12/2026 09:30'],
    [new Date(2026, 0, 5, 7, 4).getTime(), '05/01/2026 07:04'],
  ];
  for (const [t, y] of casos) test(`${t === undefined ? 'nothing' : ahora - t} ms ago → ${y}`, () => assert.equal(V.haceCuanto(t, ahora), y));
  test('the date follows the region', (t) => {
    t.after(() => { LOC.mdy = false; });
    LOC.mdy = true;
    assert.equal(V.haceCuanto(new Date(2026, 0, 5, 7, 4).getTime(), ahora), '01/05/2026 07:04');
  });
});

describe('pairings on the store', () => {
  test('PC: a new pairing is pending with its derived id and switches serving on; removing it is logged', async () => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    await P.prepararDispositivo();
    const id1 = await V.nuevoVinculo();
    const id2 = await V.nuevoVinculo();
    const s = P.sincro();
    assert.equal(s.servidor, true);
    // the second replaces the first, which never answered
    assert.deepEqual(s.pares.map((p) => p.id), [id2]);
    const par = s.pares[0];
    assert.equal((await datosPar(par.codigo)).id, id2);
    assert.match(par.codigo, /^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$/);
    assert.notEqual(id1, id2);

    s.pares[0] = { ...par, estado: 'activo', nombre: 'Pixel de Ana' };
    await P.guardarSincro();
    assert.equal((await V.quitarPar(id2)).nombre, 'Pixel de Ana');
    assert.equal(await V.quitarPar(id2), null);
    await cargarBase();
    assert.deepEqual(P.sincro().pares, []);
    assert.deepEqual(Object.values(S.bitacora).map((b) => [b.tipo, b.texto]), [['sync', 'Se quitó el vínculo con Pixel de Ana']]);
  });

  test('phone: a PC read from its QR is added pending; a code that is not one is refused', async () => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    const qr = P.leerQR('ZELTO1|192.168.1.10|47812|K7QM-2XWD-9PHA|d0123456789abcdef|PC%20de%20Ana');
    const r = await V.agregarPc(qr, { archivo: false });
    assert.equal(r.id, (await datosPar('K7QM-2XWD-9PHA')).id);
    assert.deepEqual(await V.agregarPc({ ...qr, hosts: [] }, { archivo: false }), { error: V.MSG_NO_ES_QR });
    assert.deepEqual(await V.agregarPc({ ...qr, codigo: '' }, { archivo: false }), { error: V.MSG_NO_ES_QR });
    // file mode needs no address
    const sinRed = await V.agregarPc({ ...qr, hosts: [], codigo: 'AAAA-BBBB-CCCC', pcId: 'd2' }, { archivo: true });
    await cargarBase();
    assert.deepEqual(P.paresPc().map((p) => [p.id, p.estado, p.via, p.nombre]), [
      [r.id, 'pendiente', 'red', 'PC de Ana'], [sinRed.id, 'pendiente', 'archivo', 'PC de Ana']]);
    // nothing reaches a pairing in the demonstration
    const { GANCHO } = await import('../../www/js/views/registro.js');
    GANCHO.demo = () => true;
    try {
      assert.deepEqual(await V.agregarPc(qr, { archivo: false }), { error: V.MSG_DEMO });
      assert.equal(await V.nuevoVinculo(), null);
    } finally {
      GANCHO.demo = null;
    }
  });

  test('renaming: blanks folded, an empty name refused, the new name stored', async () => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    assert.equal(await V.renombrarEquipo('   '), 'Escribe un nombre.');
    assert.equal(await V.renombrarEquipo('  Caja \n central '), '');
    assert.equal(META.disp.nombre, 'Caja central');
    assert.equal((await IDB.get('meta', 'dispositivo')).nombre, 'Caja central');
  });

  test('the switches are saved', async () => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    await V.cambiarServidor(false);
    await V.cambiarAuto(false);
    await cargarBase();
    assert.equal(P.sincro().servidor, false);
    assert.equal(P.autoSync(), false);
    assert.equal(V.sirviendo(), false);
  });
});
