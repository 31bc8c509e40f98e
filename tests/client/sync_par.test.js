// Device identity and pairings: the default device name per platform, the identity created once,
// the pair records as each side replaces them, the QR text, and what the phone types by hand.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { META } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import { cargarBase, borrarTodo } from '../../www/js/app/almacen.js';
import * as P from '../../www/js/sync/par.js';

describe('nombreInicial', () => {
  const casos = [
    [{ plataforma: 'pc', usuario: 'Ana', equipo: 'ESCRITORIO-1' }, 'PC de Ana'],
    [{ plataforma: 'pc', lang: 'pt', usuario: 'Ana' }, 'PC de Ana'],
    [{ plataforma: 'pc', lang: 'en', usuario: 'Ana' }, "Ana's PC"],
    [{ plataforma: 'pc', lang: 'en', mac: true, usuario: 'Ana' }, "Ana's Mac"],
    [{ plataforma: 'pc', usuario: '', equipo: 'ESCRITORIO-1' }, 'PC de ESCRITORIO-1'],
    [{ plataforma: 'pc', mac: true }, 'Mac'],
    [{ plataforma: 'pc', lang: 'en' }, 'PC'],
    [{ plataforma: 'android', modelo: 'Pixel 8' }, 'Pixel 8'],
    [{ plataforma: 'android', modelo: ' ' }, 'Teléfono'],
    [{ plataforma: 'android', lang: 'en' }, 'Phone'],
    [{ plataforma: 'android', lang: 'pt' }, 'Celular'],
    [{ plataforma: 'web', ios: 'iPad', lang: 'en' }, 'iPad'],
    [{ plataforma: 'web' }, 'Navegador'],
    [{ plataforma: 'web', lang: 'en' }, 'Browser'],
    [{ plataforma: 'web', lang: 'pt' }, 'Navegador'],
  ];
  for (const [h, y] of casos) test(`${JSON.stringify(h)} → ${y}`, () => assert.equal(P.nombreInicial(h), y));
});

describe('device identity', () => {
  test('created once, kept by a reload and by erasing all data; the name may change', async (t) => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    assert.deepEqual(P.disp(), { id: '?', nombre: '' });
    const d = await P.prepararDispositivo();
    assert.match(d.id, /^d[0-9a-f]{16}$/);
    assert.equal(d.nombre, 'Navegador');
    assert.match(d.creado, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/);
    assert.deepEqual(await IDB.get('meta', 'dispositivo'), { ...d, id: 'dispositivo', idEquipo: d.id });
    assert.equal(await P.prepararDispositivo(), d);

    t.mock.method(Math, 'random', () => 0.5);
    await cargarBase();
    assert.deepEqual(P.disp(), d);
    await borrarTodo();
    assert.deepEqual(P.disp(), d);

    META.disp = { ...d, nombre: P.nombreDispositivo('  Caja   de\tAna  ') };
    await P.guardarDispositivo();
    await cargarBase();
    assert.deepEqual(P.disp(), { ...d, nombre: 'Caja de Ana' });
  });

  test('a name has its blanks folded and is cut to 40 characters; an empty one is refused', () => {
    assert.equal(P.nombreDispositivo('a'.repeat(39) + ' bc'), 'a'.repeat(39));
    assert.equal(P.nombreDispositivo('x'.repeat(50)), 'x'.repeat(40));
    assert.equal(P.nombreDispositivo(' \n\t '), null);
    assert.equal(P.nombreDispositivo(undefined), null);
  });
});

describe('sync configuration and pair records', () => {
  test('created on first use, saved under "sincro", read back by role', async () => {
    globalThis.indexedDB = new IDBFactory();
    await cargarBase();
    assert.deepEqual(P.sincro(), { pares: [] });
    assert.equal(P.autoSync(), true);
    const s = P.sincro();
    s.pares = P.conTelefonoNuevo(s.pares, { id: 'aaaaaaaaaaaa', codigo: 'AAAA-BBBB-CCCC' }, 5);
    s.pares = P.conPc(s.pares, { id: 'bbbbbbbbbbbb', codigo: 'dddd eeee ffff', hosts: ['192.168.1.4'], pcId: 'd01' }, 6);
    s.pares = P.conPc(s.pares, { id: 'cccccccccccc', codigo: 'GGGGHHHHJJJJ', pcId: 'd02', archivo: true }, 7);
    s.auto = false;
    await P.guardarSincro();
    await cargarBase();
    assert.equal(P.autoSync(), false);
    assert.deepEqual(P.paresTel().map((p) => p.id), ['aaaaaaaaaaaa']);
    assert.deepEqual(P.paresPc().map((p) => p.id), ['bbbbbbbbbbbb', 'cccccccccccc']);
    assert.deepEqual(P.paresPcRed().map((p) => p.id), ['bbbbbbbbbbbb']);
    assert.deepEqual(P.paresPc()[0], {
      id: 'bbbbbbbbbbbb', codigo: 'DDDD-EEEE-FFFF', rol: 'pc', estado: 'pendiente', creado: 6, nombre: 'PC',
      via: 'red', hosts: ['192.168.1.4'], puerto: 47812, pcId: 'd01',
    });
  });

  test('PC: a new pairing drops the phone pairing still pending, keeps the active ones', () => {
    const activo = { id: 'a1', rol: 'telefono', estado: 'activo', nombre: 'Pixel' };
    const pc = { id: 'p1', rol: 'pc', estado: 'pendiente' };
    let pares = P.conTelefonoNuevo([activo, pc], { id: 'n1', codigo: 'C1' }, 1);
    pares = P.conTelefonoNuevo(pares, { id: 'n2', codigo: 'C2' }, 2);
    assert.deepEqual(pares, [activo, pc, { id: 'n2', codigo: 'C2', rol: 'telefono', estado: 'pendiente', creado: 2, nombre: '' }]);
  });

  test('phone: pairing again with the same PC replaces the pair; another PC is added', () => {
    const tel = { id: 't1', rol: 'telefono' };
    let pares = P.conPc([tel], { id: 'x1', codigo: 'A', pcId: 'd01', nombre: 'PC de Ana' }, 1);
    pares = P.conPc(pares, { id: 'x2', codigo: 'B', pcId: 'd01' }, 2); // new code, same PC
    pares = P.conPc(pares, { id: 'x3', codigo: 'C', pcId: '' }, 3); // typed: PC unknown
    pares = P.conPc(pares, { id: 'x3', codigo: 'C', pcId: '' }, 4); // same pairing id
    pares = P.conPc(pares, { id: 'x4', codigo: 'D', pcId: 'd02' }, 5);
    assert.deepEqual(pares.map((p) => [p.id, p.creado]), [['t1', undefined], ['x2', 2], ['x3', 4], ['x4', 5]]);
    assert.deepEqual(P.sinPar(pares, 'x3').map((p) => p.id), ['t1', 'x2', 'x4']);
  });
});

describe('QR text', () => {
  test('written by the PC and read back by the phone', () => {
    const datos = { ips: ['192.168.1.10', '10.0.0.5'], puerto: 47812, codigo: 'K7QM-2XWD-9PHA', pcId: 'd0123456789abcdef', nombre: 'PC de José | Ñ' };
    const texto = P.textoQR(datos);
    assert.equal(texto, 'ZELTO1|192.168.1.10,10.0.0.5|47812|K7QM-2XWD-9PHA|d0123456789abcdef|PC%20de%20Jos%C3%A9%20%7C%20%C3%91');
    assert.deepEqual(P.leerQR(` ${texto}\n`), {
      hosts: ['192.168.1.10', '10.0.0.5'], puerto: 47812, codigo: 'K7QM-2XWD-9PHA', pcId: 'd0123456789abcdef', nombre: 'PC de José | Ñ',
    });
    assert.equal(P.textoQR({ ips: [], puerto: 47812, codigo: 'C', pcId: 'd', nombre: '' }), 'ZELTO1||47812|C|d|PC');
  });

  const lecturas = [
    ['ZELTO1|a,,b|x|C|d', { hosts: ['a', 'b'], puerto: 47812, codigo: 'C', pcId: 'd', nombre: 'PC' }],
    ['ZELTO1||9000|C|d|%E0%A4%A', { hosts: [], puerto: 9000, codigo: 'C', pcId: 'd', nombre: 'PC' }],
    ['ZELTO1|a||C|d|', { hosts: ['a'], puerto: 47812, codigo: 'C', pcId: 'd', nombre: 'PC' }],
    ['ZELTO1|a|1|C', null],
    ['ZELTO2|a|1|C|d', null],
    ['https://example.com', null],
    ['', null],
  ];
  for (const [texto, y] of lecturas) test(`leerQR ${JSON.stringify(texto)}`, () => assert.deepEqual(P.leerQR(texto), y));
});

describe('typed by hand', () => {
  const direcciones = [
    ['192.168.1.10', { host: '192.168.1.10', puerto: 47812 }],
    [' HTTP://192.168.1.10:8080/zelto/hola ', { host: '192.168.1.10', puerto: 8080 }],
    ['https://mi-pc.local', { host: 'mi-pc.local', puerto: 47812 }],
    ['192.168. 1.10 : 47812', { host: '192.168.1.10', puerto: 47812 }],
    ['192.168.1.10:1', null],
    ['192.168.1.10:123456', null],
    ['ftp://192.168.1.10', null],
    ['pc con ñ', null],
    ['', null],
  ];
  for (const [texto, y] of direcciones) test(`address ${JSON.stringify(texto)}`, () => assert.deepEqual(P.leerDireccion(texto), y));

  test('a code needs 12 letters and digits besides the hyphens', () => {
    assert.equal(P.codigoCompleto('k7qm 2xwd 9pha'), true);
    assert.equal(P.codigoCompleto('K7QM-2XWD-9PH'), false);
    assert.equal(P.codigoCompleto('K7QM-2XWD-9PHA-X'), false);
  });
});
