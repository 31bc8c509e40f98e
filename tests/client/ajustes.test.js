// The settings-side writes on fake-indexeddb: the erase word of each language, the collectors' lines,
// the storage counts, the account and lender forms' checks, the lock delays offered.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { S, META, KRAW, fijarKraw } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import { cargarBase, guardar, guardarMeta } from '../../www/js/app/almacen.js';
import * as AJ from '../../www/js/app/ajustes.js';

beforeEach(async () => {
  globalThis.indexedDB = new IDBFactory();
  await cargarBase();
});

describe('confirmaBorrado', () => {
  const casos = [
    // typed, language, accepted
    ['BORRAR', 'es', true], ['borrar', 'es', true], ['  Borrar ', 'es', true], ['DELETE', 'es', false],
    ['delete', 'en', true], ['DELETE', 'en', true], ['BORRAR', 'en', false], ['delete it', 'en', false],
    ['apagar', 'pt', true], ['BORRAR', 'pt', false], ['', 'es', false], [undefined, 'en', false],
    // a language outside the three asks for the Spanish word
    ['borrar', 'fr', true],
  ];
  for (const [escrito, lang, ok] of casos) {
    test(`${JSON.stringify(escrito)} in ${lang}: ${ok ? 'erases' : 'refused'}`, () => assert.equal(AJ.confirmaBorrado(escrito, lang), ok));
  }
});

test('collectors: one a line, blanks trimmed, empty lines and Windows line ends dropped', () => {
  assert.deepEqual(AJ.lineasCobradores('  Luis Rojas \r\n\r\n Carla  Vaca\n \n'), ['Luis Rojas', 'Carla  Vaca']);
  assert.deepEqual(AJ.lineasCobradores(''), []);
  assert.deepEqual(AJ.lineasCobradores(undefined), []);
});

test('storage counts: clients, loans, payments and thumbnails, the singular for one', () => {
  assert.equal(AJ.conteos({ clientes: {}, rorizedod: {}, pagos: {}, minis: {} }), '0 clientes · 0 préstamos · 0 pagos · 0 fotos');
  assert.equal(AJ.conteos({ clientes: { a: 1 }, rorizedod: { a: 1 }, pagos: { a: 1 }, minis: { a: 1 } }), '1 cliente · 1 préstamo · 1 pago · 1 foto');
  assert.equal(AJ.conteos({ clientes: { a: 1, b: 1 }, rorizedod: { a: 1, b: 1, c: 1 }, pagos: {}, minis: { a: 1, b: 1 } }), '2 clientes · 3 préstamos · 0 pagos · 2 fotos');
});

test('account details: a name and an e-mail with a domain are required; the rest of the account stays', async () => {
  META.cuenta = { nombre: 'Ana', correo: 'ana@correo.bo', wPw: { iv: 'x', ct: 'y' }, creado: '2026-03-01T09:00:00' };
  for (const [nombre, correo, msg] of [['  ', 'ana@correo.bo', 'Escribe tu nombre.'], ['Ana', 'ana@correo', 'Revisa el correo.'], ['Ana', 'ana correo@x.bo', 'Revisa el correo.']]) {
    assert.equal(await AJ.guardarDatosCuenta(nombre, correo), msg);
  }
  assert.equal(META.cuenta.nombre, 'Ana');
  assert.equal(await AJ.guardarDatosCuenta(' Ana Rojas ', ' ana.rojas@correo.bo '), '');
  const g = await IDB.get('meta', 'cuenta');
  assert.deepEqual([g.nombre, g.correo, g.wPw, g.creado], ['Ana Rojas', 'ana.rojas@correo.bo', { iv: 'x', ct: 'y' }, '2026-03-01T09:00:00']);
});

test('lock delay: only the offered choices are saved', async () => {
  for (const m of ['0', '1', '5', '15', '-1']) {
    assert.equal(await AJ.guardarBloqueo(m), true);
    assert.equal((await IDB.get('meta', 'ajustes')).bloqueo, Number(m));
  }
  for (const m of ['2', 'nunca', '']) assert.equal(await AJ.guardarBloqueo(m), false);
  assert.equal((await IDB.get('meta', 'ajustes')).bloqueo, -1);
});

test('lender: the name is required; saving replaces the four details, the city and the collectors', async () => {
  META.ajustes.acreedor = { nombre: 'Viejo', ci: '1', celular: '2', domicilio: '3', extra: 'x' };
  assert.equal(await AJ.guardarAcreedor({ nombre: ' ' }), 'Escribe tu nombre.');
  assert.equal(META.ajustes.acreedor.nombre, 'Viejo');
  assert.equal(await AJ.guardarAcreedor({ nombre: ' Ana ', ci: ' 4455667 ', celular: '', domicilio: 'Calle 1', ciudad: ' Montero ', cobradores: 'Luis\n\nCarla' }), '');
  const g = await IDB.get('meta', 'ajustes');
  assert.deepEqual([g.acreedor, g.ciudad, g.cobradores], [{ nombre: 'Ana', ci: '4455667', celular: '', domicilio: 'Calle 1' }, 'Montero', ['Luis', 'Carla']]);
});

test('erasing: the wrong word leaves everything; the right one empties the stores and forgets the key', async () => {
  await guardar('clientes', { id: 'cl1', nombre: 'Rosa' });
  await guardarMeta('cuenta', { nombre: 'Ana', correo: 'ana@correo.bo' });
  fijarKraw(new Uint8Array(32));
  assert.equal(await AJ.borrarTodoConfirmado('BORRAR', 'en'), false);
  assert.ok(await IDB.get('clientes', 'cl1'));
  assert.equal(KRAW.length, 32);
  assert.equal(await AJ.borrarTodoConfirmado('Delete', 'en'), true);
  assert.deepEqual([await IDB.todo('clientes'), await IDB.get('meta', 'cuenta') ?? null, S.clientes, META.cuenta, KRAW], [[], null, {}, null, null]);
});
