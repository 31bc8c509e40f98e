// Backup files on a real (fake-indexeddb) store with real Web Crypto: reading a file, opening it with the
// key in memory, the password or the recovery code, refusing tampered and foreign ones, the previous
// format, replacing everything in one transaction (a write failing half-way leaves everything as it
// was), combining (missing photos only, unstamped records fill gaps only) and the restore at first start.
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDB, STORES, COLS, planReemplazo } from '../../www/js/core/idb.js';
import { CR } from '../../www/js/core/cripto.js';
import { canon, igualCanon } from '../../www/js/core/canon.js';
import { S, META, KRAW, fijarKraw } from '../../www/js/app/estado.js';
import { cargarBase, guardar, guardarMeta } from '../../www/js/app/almacen.js';
import { nuevaCuenta } from '../../www/js/app/cuenta.js';
import { aplicarRegion } from '../../www/js/core/region.js';
import {
  MSG, armarRespaldo, construirRespaldo, interpretarRespaldo, abrirRespaldo, convertirV1, aplicarDatos, restaurarInicio,
  mensajeRespaldo, nombreRespaldo, nombrePaquete, parteEquipo, ultimoRespaldo, cuentaDatos, piezasRespaldo, datosRespaldo,
} from '../../www/js/app/respaldo.js';

const PW = 'clave-secreta-1';

// A fresh, empty database each time.
async function base() {
  globalThis.indexedDB = new IDBFactory();
  await cargarBase();
  aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
}

// Everything stored, store by store, as canonical text.
async function guardado() {
  const o = {};
  for (const s of STORES) o[s] = canon((await IDB.todo(s)).sort((a, b) => (a.id < b.id ? -1 : 1)));
  return o;
}
const memoria = () => canon({ ...Object.fromEntries(COLS.map((c) => [c, S[c]])), minis: S.minis, ajustes: META.ajustes });

// An account with its key in memory, as after signing in; gives the recovery code and the key.
async function conCuenta() {
  const { cuenta, codigo, clave } = await nuevaCuenta('Ana Rojas', 'ana@correo.bo', PW);
  META.cuenta = cuenta;
  await guardarMeta('cuenta', cuenta);
  fijarKraw(clave);
  return { codigo, clave };
}

const foto = (id, data = 'data:image/jpeg;base64,AAAA') => ({ id, tipo: 'doc', ref: 'c1', data, fecha: '2026-12-01T10:00:00' });

async function libro() {
  await guardar('clientes', { id: 'c1', codigo: 'CL-001', nombre: 'Rosa' });
  await guardar('rorizedod', { id: 'p1', codigo: 'PR-0001', clienteId: 'c1', capital: 1000 });
  await guardar('pagos', { id: 'g1', prestamoId: 'p1', recibo: 'R-0001', monto: 100 });
  await IDB.lote('fotos', [foto('f1'), foto('f2')]);
  await IDB.lote('minis', [{ id: 'f1', data: 'm1' }, { id: 'f2', data: 'm2' }]);
  S.minis.f1 = 'm1';
  S.minis.f2 = 'm2';
  await IDB.put('borrados', { id: 'clientes:c9', col: 'clientes', ref: 'c9', mod: 5 });
}

beforeEach(base);

describe('interpretarRespaldo', () => {
  const actual = { app: 'Zelto Préstamos', formato: 2, creado: '2026-12-15T10:00:00', cifrado: false, datos: { clientes: [] } };
  const casos = [
    ['not JSON', 'hola', MSG.invalido],
    ['truncated', JSON.stringify(actual).slice(0, 40), MSG.invalido],
    ['JSON that is no object', '42', MSG.ajeno],
    ['another program', JSON.stringify({ app: 'Otra', datos: {} }), MSG.ajeno],
    ['a later format', JSON.stringify({ ...actual, formato: 3 }), MSG.ajeno],
    ['current format without data', JSON.stringify({ ...actual, datos: null }), MSG.invalido],
    ['encrypted without ciphertext', JSON.stringify({ ...actual, cifrado: true, datos: { iv: 'AAAA' } }), MSG.invalido],
    ['encrypted asking for endless key derivations', JSON.stringify({ ...actual, cifrado: true, cuenta: { iter: 1e12 }, datos: { iv: 'a', ct: 'b' } }), MSG.invalido],
  ];
  for (const [nombre, texto, error] of casos) {
    test(`${nombre}: "${error}"`, () => assert.deepEqual(interpretarRespaldo(texto), { error }));
  }
  test('current and previous format', () => {
    assert.equal(interpretarRespaldo(JSON.stringify(actual)).v, 2);
    assert.equal(interpretarRespaldo(JSON.stringify({ app: 'Zelto', datos: { clientes: [] } })).v, 1);
  });

  // An encrypted file ending in its ciphertext is read without parsing the ciphertext; every text that
  // only looks like one must still get exactly what parsing it whole gives.
  const cifrado = { ...actual, cifrado: true, cuenta: { nombre: 'Ana "ct":"x"' } };
  const con = (ct, fin = '"}}') => JSON.stringify({ ...cifrado, datos: { iv: 'AAAAAAAAAAAAAAAA' } }).slice(0, -2) + ',"ct":"' + ct + fin;
  const parecidos = [
    ['as written here', con('QUJDRA==')],
    ['blanks around the end', con('QUJDRA==', '" }\n}\n')],
    ['the ciphertext with an escaped slash', con('QU\\/JDRA==')],
    ['the ciphertext before the IV', JSON.stringify({ ...cifrado, datos: { ct: 'QUJDRA==', iv: 'AAAAAAAAAAAAAAAA' } })],
    ['a member after the data', con('QUJDRA==', '"},"otro":"QUJD"}')],
    ['the ciphertext under another name', con('QUJDRA==').replace('"ct":"QUJDRA', '"cx":"QUJDRA')],
  ];
  for (const [nombre, texto] of parecidos) {
    test(`read as a whole parse reads it: ${nombre}`, () => {
      const r = interpretarRespaldo(texto);
      const esperado = JSON.parse(texto);
      if (esperado.datos.ct === undefined) assert.deepEqual(r, { error: MSG.invalido });
      else assert.deepEqual(r, { v: 2, o: esperado });
    });
  }
  const rotos = [
    ['cut inside the ciphertext', con('QUJDRA==').slice(0, -6)],
    ['a line break inside the ciphertext', con('QUJD\nRA==')],
    ['something after the end', con('QUJDRA==', '"}}x')],
    ['a broken header', con('QUJDRA==').replace('"formato":2,', '"formato":2')],
    ['a quote cut from the start of the ciphertext', con('QUJDRA==').replace('"ct":"', '"ct":')],
  ];
  for (const [nombre, texto] of rotos) {
    test(`refused as not valid: ${nombre}`, () => assert.deepEqual(interpretarRespaldo(texto), { error: MSG.invalido }));
  }
});

// The pieces joined.
async function unidas(piezas) {
  let t = '';
  for await (const p of piezas) t += p;
  return t;
}

describe('piezasRespaldo', () => {
  test('the same text as JSON.stringify, in pieces of any size', async () => {
    const muchos = Array.from({ length: 4500 }, (_, i) => ({ id: `g${i}`, monto: i / 100 }));
    const casos = [
      {},
      { v: 23 },
      { a: undefined, b: [1, undefined, 'ñandú → “cita”', null], c: { d: [] }, v: 23 },
      { ajustes: { moneda: 'BOB' }, pagos: muchos, fotos: [foto('f1', 'data:image/jpeg;base64,' + 'A'.repeat(5000)), foto('f2')], minis: [] },
    ];
    for (const d of casos) {
      const esperado = JSON.stringify(d);
      assert.equal(await unidas(piezasRespaldo(structuredClone(d))), esperado, esperado.slice(0, 60));
    }
  });

  test('photos given apart, in batches as read from storage, take the place of the list', async () => {
    const largo = 'data:image/jpeg;base64,' + 'QUJD'.repeat(2000);
    const lotes = [
      [foto('f1', largo), { data: largo, id: 'f5' }], [],
      // long texts JSON must escape (a quote, a line break, half a surrogate pair), a field without a value
      [foto('f2', `"a\\b\n${largo}`), { ...foto('f3', largo + '\ud800'), ref: undefined }, { ...foto('f4', 'ñ😀'.repeat(3000)), tipo: undefined }],
    ];
    async function* leer() { for (const l of lotes) yield l; }
    const d = { ajustes: {}, fotos: [], borrados: [], v: 23 };
    const texto = await unidas(piezasRespaldo(d, leer()));
    assert.equal(texto, JSON.stringify({ ...d, fotos: lotes.flat() }));
  });

  test('a backup holds every stored photo, however many batches they are read in', async () => {
    await conCuenta();
    const ids = Array.from({ length: 40 }, (_, i) => `f${String(i).padStart(2, '0')}`);
    await IDB.lote('fotos', ids.map((id) => foto(id)));
    const a = await abrirRespaldo(interpretarRespaldo(await construirRespaldo(true)), '');
    assert.deepEqual(a.datos.fotos.map((f) => f.id), ids);
    assert.deepEqual(a.datos.fotos[7], foto('f07'));
  });
});

describe('making and opening a backup', () => {
  test('encrypted with the master key: opens with the key in memory, the password or the code, never with a wrong secret', async () => {
    const { codigo, clave } = await conCuenta();
    await libro();
    const { texto, cifrado } = await armarRespaldo(true);
    assert.equal(cifrado, true);
    const o = JSON.parse(texto);
    assert.deepEqual(Object.keys(o), ['app', 'formato', 'creado', 'conFotos', 'cuenta', 'cifrado', 'datos']);
    assert.deepEqual(Object.keys(o.datos), ['iv', 'ct']);
    assert.ok(!texto.includes('Rosa') && !texto.includes(PW) && !texto.includes(CR.b64(clave)));
    assert.deepEqual(Object.keys(o.cuenta).sort(), ['correo', 'creado', 'iter', 'nombre', 'rcFecha', 'salPw', 'salRc', 'uid', 'wPw', 'wRc']);
    const r = interpretarRespaldo(texto);

    const enMemoria = await abrirRespaldo(r, '');
    assert.equal(enMemoria.clave, undefined);
    assert.deepEqual(enMemoria.datos.clientes.map((c) => c.nombre), ['Rosa']);
    assert.deepEqual(enMemoria.datos.fotos.map((f) => f.id).sort(), ['f1', 'f2']);
    assert.deepEqual(enMemoria.datos.borrados.map((t) => t.id), ['clientes:c9']);
    assert.equal(enMemoria.datos.v, 23);

    // another device: no key in memory
    for (const secreto of [PW, codigo, codigo.toLowerCase().replaceAll('-', ' ')]) {
      const a = await abrirRespaldo(r, secreto, { clave: null });
      assert.deepEqual([...a.clave], [...clave], secreto);
      assert.equal(a.datos.pagos[0].monto, 100);
    }
    for (const secreto of ['', 'otra-clave', 'AAAA-BBBB-CCCC']) {
      assert.deepEqual(await abrirRespaldo(r, secreto, { clave: null }), { error: MSG.secreto }, secreto);
    }
    // another account's key in memory does not stop the secret from opening it
    assert.ok((await abrirRespaldo(r, PW, { clave: CR.rand(32) })).datos);
  });

  test('the file made in slices is what one AES-GCM call over the whole data text gives, and a file made in one call opens', async () => {
    const { clave } = await conCuenta();
    await libro();
    // several slices of encryption, with characters of two, three and four bytes falling across their edges
    const raro = 'ñandú € 😀 ';
    for (let i = 0; i < 3; i++) await IDB.put('fotos', foto(`f9${i}`, 'data:image/jpeg;base64,' + raro.repeat(60000 + i * 7)));
    await guardar('clientes', { id: 'c2', codigo: 'CL-002', nombre: raro.repeat(3) });
    const o = JSON.parse(await construirRespaldo(true));
    const k = await CR.clave(clave);
    const claro = new TextDecoder('utf-8', { fatal: true }).decode(await crypto.subtle.decrypt({ name: 'AES-GCM', iv: CR.unb64(o.datos.iv) }, k, CR.unb64(o.datos.ct)));
    const d = await datosRespaldo(true);
    d.respaldo.fecha = JSON.parse(claro).respaldo.fecha;
    assert.ok(claro.length > 1_900_000);
    assert.equal(claro, JSON.stringify(d));

    // the other way: the data encrypted whole, as earlier versions and other devices write them
    const iv = CR.rand(12);
    const ct = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, k, new TextEncoder().encode(claro)));
    const entero = JSON.stringify({ ...o, datos: { iv: CR.b64(iv), ct: CR.b64(ct) } });
    assert.deepEqual((await abrirRespaldo(interpretarRespaldo(entero), PW, { clave: null })).datos, d);
  });

  test('one byte of the ciphertext changed, or the file cut short: refused', async () => {
    await conCuenta();
    await libro();
    const o = JSON.parse(await construirRespaldo(true));
    const ct = CR.unb64(o.datos.ct);
    ct[Math.floor(ct.length / 2)] ^= 1;
    const alterado = JSON.stringify({ ...o, datos: { ...o.datos, ct: CR.b64(ct) } });
    assert.deepEqual(await abrirRespaldo(interpretarRespaldo(alterado), PW, { clave: null }), { error: MSG.descifrar });
    assert.deepEqual(await abrirRespaldo(interpretarRespaldo(alterado), ''), { error: MSG.secreto });
    const texto = JSON.stringify(o);
    assert.deepEqual(interpretarRespaldo(texto.slice(0, texto.length - 10)), { error: MSG.invalido });
    const roto = JSON.stringify({ ...o, datos: { ...o.datos, ct: '%%no es base64%%' } });
    assert.deepEqual(await abrirRespaldo(interpretarRespaldo(roto), PW, { clave: null }), { error: MSG.invalido });
  });

  test('the message says what was written: the setting off, or no key known, gives a file in the clear', async () => {
    const casos = [
      { nombre: 'key known, setting on', clave: true, cifrar: true, cifrado: true },
      { nombre: 'key known, setting off', clave: true, cifrar: false, cifrado: false },
      { nombre: 'key known, setting off, package demands it', clave: true, cifrar: false, siempre: true, cifrado: true },
      { nombre: 'key not known, setting on', clave: false, cifrar: true, cifrado: false },
    ];
    for (const c of casos) {
      await base();
      await conCuenta();
      if (!c.clave) fijarKraw(null);
      META.ajustes.cifrar = c.cifrar;
      await guardar('clientes', { id: 'c1', nombre: 'Rosa' });
      const { texto, cifrado, conteos } = await armarRespaldo(false, !!c.siempre);
      assert.equal(cifrado, c.cifrado, c.nombre);
      const o = JSON.parse(texto);
      assert.equal(o.cifrado, c.cifrado, c.nombre);
      assert.equal(o.conFotos, false);
      assert.equal(texto.includes('Rosa'), !c.cifrado, c.nombre);
      const m = mensajeRespaldo({ fecha: '15/12/2026', conFotos: false, n: conteos, correo: 'ana@correo.bo', rcFecha: '2026-03-01', cifrado });
      assert.match(m, c.cifrado ? /\nEl archivo está cifrado: sin tu contraseña o código no se puede abrir\.$/ : /\nAtención: este respaldo NO está cifrado\.$/, c.nombre);
      assert.match(m, /^Respaldo de Zelto Préstamos del 15\/12\/2026 \(sin fotos\)\.\n\nClientes: 1 · Préstamos: 0 · Pagos: 0\n\nPara restaurarlo: .*\(enviado a ana@correo\.bo el 01\/03\/2026\)\.\n/);
    }
  });

  test('file names and the last backup line', () => {
    assert.equal(nombreRespaldo(true, '2026-12-15'), 'zelto-respaldo-2026-12-15.json');
    assert.equal(nombreRespaldo(false, '2026-12-15'), 'zelto-respaldo-2026-12-15-sin-fotos.json');
    for (const [nombre, parte] of [['PC de Ana', 'pc-de-ana'], ['Teléfono  Ñandú!!', 'telefono-nandu'], ['--', 'equipo'], ['', 'equipo'],
      ['María José Fernández Quiroga', 'maria-jose-fernandez-qui'], ['mi_equipo', 'mi_equipo']]) {
      assert.equal(parteEquipo(nombre), parte, nombre);
    }
    assert.equal(nombrePaquete('PC de Ana', '2026-12-15'), 'zelto-paquete-2026-12-15-pc-de-ana.json');
    assert.deepEqual(ultimoRespaldo({ fecha: '2026-12-15T09:05:00', conFotos: true, bytes: 2516582 }), { fecha: '2026-12-15', hora: '09:05', conFotos: true, mb: 2.4 });
    assert.equal(ultimoRespaldo(null), null);
  });
});

describe('convertirV1', () => {
  test('the previous version\'s data in today\'s shape', () => {
    const d = convertirV1({
      clientes: [{ id: 'c1', nombre: 'Rosa', docs: { ci: 'x' } }, 'basura'],
      rorizedod: [{ id: 'p1', situacion: 'judicial' }, { id: 'p2', situacion: 'refinanciado' }, { id: 'p3', situacion: 'rara' }, { id: 'p4' }],
      pagos: [{ id: 'g1', monto: 5, tipo: 'otro' }],
      ajustes: [{ id: 'otro', tasaMax: 9 }, { id: 'general', tasaMax: 0.05, moraDef: 0.001, diasGracia: 3, ciudad: 'La Paz' }],
      usuarios: [{ nombre: 'Luis' }, { nombre: ' ' }, 'Eva'],
    });
    assert.deepEqual(d.clientes, [{ id: 'c1', nombre: 'Rosa', docs: {} }]);
    assert.deepEqual(d.rorizedod.map((p) => p.situacion), ['judicial', 'vigente', 'vigente', 'vigente']);
    assert.deepEqual(d.pagos, [{ id: 'g1', monto: 5, tipo: 'cuota' }]);
    assert.deepEqual(d.ajustes, { tasaMax: 0.05, moraDef: 0.001, diasGracia: 3, cobradores: ['Luis', 'Eva'] });
    for (const k of ['gestiones', 'caja', 'bitacora', 'fotos', 'minis']) assert.deepEqual(d[k], [], k);
  });
  test('previous format opens without a key and without a secret', async () => {
    const r = interpretarRespaldo(JSON.stringify({ app: 'Zelto', datos: { clientes: [{ id: 'c1', nombre: 'Rosa' }] } }));
    assert.deepEqual((await abrirRespaldo(r, '')).datos.clientes, [{ id: 'c1', nombre: 'Rosa', docs: {} }]);
  });
});

describe('aplicarDatos "reemplazar"', () => {
  const datos = () => ({
    ajustes: { pais: 'PE', idioma: 'es', moneda: 'PEN', tasaMax: 0.04, mod: 9 },
    clientes: [{ id: 'c7', nombre: 'Nuevo', mod: 3, _puntaje: 80 }, { nombre: 'sin id' }, { id: '__proto__' }],
    rorizedod: [{ id: 'p7', clienteId: 'c7', mod: 3 }], pagos: [], gestiones: [], caja: [], bitacora: [],
    fotos: [foto('f7')], minis: [{ id: 'f7', data: 'm7' }], borrados: [{ id: 'pagos:g0', col: 'pagos', ref: 'g0', mod: 2 }],
  });

  test('everything replaced by the data, settings overlaid and the region switched; the account untouched', async () => {
    await conCuenta();
    await libro();
    const r = await aplicarDatos(datos(), 'reemplazar');
    assert.equal(r.fotos, 1);
    assert.deepEqual(Object.keys(S.clientes), ['c7']);
    assert.deepEqual(S.clientes.c7, { id: 'c7', nombre: 'Nuevo', mod: 3 });
    assert.deepEqual(Object.keys(S.pagos), []);
    assert.deepEqual(S.minis, { f7: 'm7' });
    const g = await guardado();
    assert.equal(g.fotos, canon([foto('f7')]));
    assert.equal(g.borrados, canon([{ id: 'pagos:g0', col: 'pagos', ref: 'g0', mod: 2 }]));
    assert.equal(META.ajustes.tasaMax, 0.04);
    assert.equal(META.ajustes.cifrar, true);
    assert.ok(META.ajustes.moraRegla, 'legal profile brought up to date');
    assert.equal(JSON.parse((await IDB.get('meta', 'ajustes')).tasaMax), 0.04);
    assert.equal((await IDB.get('meta', 'cuenta')).nombre, 'Ana Rojas');
    const { LOC } = await import('../../www/js/app/estado.js');
    assert.deepEqual([LOC.pais, LOC.moneda], ['PE', 'PEN']);
  });

  test('what is already stored as it comes is not written again; storage, not memory, is what is compared', async () => {
    await conCuenta();
    await libro();
    const d = {
      clientes: [{ ...S.clientes.c1 }], rorizedod: [{ ...S.rorizedod.p1, capital: 2000 }], pagos: [], gestiones: [], caja: [], bitacora: [],
      fotos: [foto('f1'), foto('f3')], minis: [{ id: 'f1', data: 'm1' }], borrados: [],
    };
    // memory holds a change whose write failed: the stored copy is the old one
    await IDB.put('clientes', { ...S.clientes.c1, nombre: 'Rosa antes' });
    const escritos = [];
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (o) {
      escritos.push(`${this.name}:${o.id}`);
      return put.call(this, o);
    };
    try {
      await aplicarDatos(d, 'reemplazar');
    } finally {
      IDBObjectStore.prototype.put = put;
    }
    assert.deepEqual(escritos.sort(), ['clientes:c1', 'fotos:f3', 'rorizedod:p1']);
    const g = await guardado();
    for (const s of [...COLS, 'fotos', 'minis', 'borrados']) {
      assert.equal(g[s], canon(d[s].map((r) => ({ ...r })).sort((a, b) => (a.id < b.id ? -1 : 1))), s);
    }
  });

  // A write that fails half-way: one thrown while queuing (a value that cannot be stored), one that
  // fails when it runs (the store refuses it), each after the stores were emptied and records written.
  const fallas = [
    ['a value that cannot be stored', (d) => { d.rorizedod.push({ id: 'p8', mal: () => 1 }); }],
    ['the store refusing a write', (d) => {
      d.minis.push({ id: 'f8', data: 'm8' });
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (o) {
        if (o && o.id === 'f8') {
          IDBObjectStore.prototype.put = put;
          const req = put.call(this, o);
          this.transaction.abort();
          return req;
        }
        return put.call(this, o);
      };
    }],
  ];
  for (const [nombre, romper] of fallas) {
    test(`${nombre}: nothing changed, in storage or in memory`, async () => {
      await conCuenta();
      await libro();
      const antes = await guardado();
      const mem = memoria();
      const d = datos();
      romper(d);
      await assert.rejects(aplicarDatos(d, 'reemplazar'));
      assert.deepEqual(await guardado(), antes);
      assert.equal(memoria(), mem);
    });
  }
});

describe('planReemplazo', () => {
  const r = (id, v = 1) => ({ id, v });
  const casos = [
    ['unchanged left alone, changed and new written, missing deleted',
      [r('a'), r('b'), r('c'), r('d')], [r('a'), r('b', 2), r('e'), r('c')], { vaciar: false, quitar: ['d'], poner: [r('b', 2), r('e')] }],
    ['an id twice: the last one counts, as when written in order', [r('a')], [r('a', 2), r('a')], { vaciar: false, quitar: [], poner: [] }],
    ['losing more than it shares: emptied and written whole', [r('a'), r('b'), r('c')], [r('a'), r('x')], { vaciar: true, quitar: [], poner: [r('a'), r('x')] }],
    ['contents unknown: emptied', null, [r('a')], { vaciar: true, quitar: [], poner: [r('a')] }],
    ['an empty store', [], [r('a')], { vaciar: false, quitar: [], poner: [r('a')] }],
  ];
  for (const [nombre, viejos, nuevos, plan] of casos) {
    test(nombre, () => assert.deepEqual(planReemplazo(viejos, nuevos, igualCanon), plan));
  }
});

describe('aplicarDatos "combinar"', () => {
  test('a backup holding some of the local photos adds only the missing ones, never overwriting', async () => {
    await libro();
    await IDB.put('borrados', { id: 'fotos:f5', col: 'fotos', ref: 'f5', mod: 9 });
    const d = {
      clientes: [], fotos: [foto('f1', 'data:otra'), foto('f3'), foto('f5')],
      minis: [{ id: 'f1', data: 'otra' }, { id: 'f3', data: 'm3' }, { id: 'f5', data: 'm5' }],
    };
    const r = await aplicarDatos(d, 'combinar');
    assert.equal(r.fotos, 1);
    assert.deepEqual((await IDB.claves('fotos')).sort(), ['f1', 'f2', 'f3']);
    assert.equal((await IDB.get('fotos', 'f1')).data, 'data:image/jpeg;base64,AAAA');
    assert.deepEqual(S.minis, { f1: 'm1', f2: 'm2', f3: 'm3' });
  });

  test('records without `mod` fill gaps and never overwrite a stamped record', async () => {
    await guardar('clientes', { id: 'c1', nombre: 'Rosa editada' });
    // a record stamped 1, as the oldest stamps are: the unstamped copy would tie with it
    await IDB.put('clientes', { id: 'c0', nombre: 'Ana', mod: 1 });
    S.clientes.c0 = { id: 'c0', nombre: 'Ana', mod: 1 };
    const d = { clientes: [{ id: 'c1', nombre: 'Rosa vieja' }, { id: 'c2', nombre: 'Luis' }, { id: 'c0', nombre: 'Zoe' }] };
    await aplicarDatos(d, 'combinar');
    assert.equal(S.clientes.c1.nombre, 'Rosa editada');
    assert.equal(S.clientes.c0.nombre, 'Ana');
    assert.equal((await IDB.get('clientes', 'c0')).nombre, 'Ana');
    assert.equal(S.clientes.c2.nombre, 'Luis');
    assert.equal((await IDB.get('clientes', 'c2')).mod, 1);
  });

  test('stamped records merge: the newer wins, tombstones travel', async () => {
    await guardar('clientes', { id: 'c1', nombre: 'Rosa' });
    const mod = S.clientes.c1.mod;
    await aplicarDatos({ clientes: [{ id: 'c1', nombre: 'Rosa nueva', mod: mod + 5 }, { id: 'c3', nombre: 'Borrada', mod: 1 }],
      borrados: [{ id: 'clientes:c3', col: 'clientes', ref: 'c3', mod: 2 }] }, 'combinar');
    assert.equal(S.clientes.c1.nombre, 'Rosa nueva');
    assert.equal(S.clientes.c3, undefined);
    assert.ok(await IDB.get('borrados', 'clientes:c3'));
  });
});

describe('restaurarInicio', () => {
  async function archivo() {
    const { codigo, clave } = await conCuenta();
    await libro();
    META.ajustes.ciudad = 'Cochabamba';
    await guardarMeta('ajustes', META.ajustes);
    const texto = await construirRespaldo(true);
    const original = await guardado();
    await base();
    return { texto, codigo, clave, original };
  }

  test('with the password or the code: records, settings, tombstones and photos as made; the account adopted', async () => {
    for (const quien of ['pw', 'rc']) {
      const { texto, codigo, clave, original } = await archivo();
      const r = await restaurarInicio(texto, quien === 'pw' ? PW : codigo, { escritorio: false });
      assert.deepEqual([...r.clave], [...clave]);
      const g = await guardado();
      for (const s of [...COLS.filter((c) => c !== 'bitacora'), 'fotos', 'minis', 'borrados']) assert.equal(g[s], original[s], `${quien} ${s}`);
      assert.equal(META.ajustes.ciudad, 'Cochabamba');
      assert.equal(META.cuenta.nombre, 'Ana Rojas');
      assert.equal(META.cuenta.huella, false);
      assert.equal(META.cuenta.k, undefined, 'the key is not stored');
      assert.match(META.cuenta.uid, /^[A-Z2-9]{12}$/);
      assert.deepEqual((await IDB.get('meta', 'cuenta')).wPw, META.cuenta.wPw);
      assert.deepEqual({ ...META.respaldo, fecha: undefined }, { fecha: undefined, conFotos: true, bytes: 0, accion: 'restaurado' });
      assert.ok(Object.values(S.bitacora).some((b) => /^Respaldo del \d{4}-\d\d-\d\d restaurado$/.test(b.texto)));
    }
  });

  test('refusals leave the empty device empty', async () => {
    const { texto } = await archivo();
    const casos = [
      [texto, 'mala', MSG.secreto],
      [texto.slice(0, -5), PW, MSG.invalido],
      [JSON.stringify({ app: 'Zelto', datos: { clientes: [] } }), '', MSG.v1Inicio],
      ['{"app":"Otra"}', PW, MSG.ajeno],
    ];
    for (const [t, s, error] of casos) {
      const antes = await guardado();
      assert.deepEqual(await restaurarInicio(t, s), { error });
      assert.deepEqual(await guardado(), antes);
      assert.equal(META.cuenta, null);
    }
    assert.equal(KRAW, null);
  });

  test('counts for the confirmation', () => {
    assert.deepEqual(cuentaDatos({ clientes: [1, 2], pagos: [1], fotos: [1, 2, 3], minis: [1] }), { registros: 3, fotos: 3 });
  });
});
