// Sync files between a phone in file mode and a PC, each on its own fake-indexeddb store with real Web
// Crypto: the phone's file, the PC's merge and immediate reply, the phone's merge of the reply, the
// photos attached once, and every refusal, which changes nothing.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { IDBFactory } from 'fake-indexeddb';
import { S, META } from '../../www/js/app/estado.js';
import { IDB } from '../../www/js/core/idb.js';
import { cargarBase, guardar, guardarFoto } from '../../www/js/app/almacen.js';
import { aplicarRegion } from '../../www/js/core/region.js';
import { canon } from '../../www/js/core/canon.js';
import { datosPar } from '../../www/js/sync/canal.js';
import { estadoLocal } from '../../www/js/sync/aplicar.js';
import { guardarSincro, guardarDispositivo } from '../../www/js/sync/par.js';
import { enviarSobre, recibirSobre, nombreSobre, textoResumen, MSG_SOBRE } from '../../www/js/sync/sobre.js';

const CODIGO = 'K7QM-2XWD-9PHA';
const OTRO = 'ABCD-EFGH-JKLM';
const T0 = Date.UTC(2026, 9, 5, 12, 0, 0);
const PC = { escritorio: true };
const TEL = { escritorio: false };

// Each device is its own database; the page's memory is reloaded from it when the test switches.
async function en(dispositivo) {
  globalThis.indexedDB = dispositivo.idb;
  await cargarBase();
}

async function equipo({ id, nombre, rol, cuenta, codigo = CODIGO }) {
  const d = { idb: new IDBFactory() };
  await en(d);
  const pid = (await datosPar(CODIGO)).id;
  META.disp = { id, nombre, creado: '2026-10-05T08:00:00' };
  await guardarDispositivo();
  META.cuenta = cuenta;
  await IDB.put('meta', { ...cuenta, id: 'cuenta' });
  META.sincro = { pares: [{ id: pid, codigo, rol, estado: 'pendiente', creado: T0, nombre: '', ...(rol === 'pc' ? { via: 'archivo' } : {}) }] };
  await guardarSincro();
  return d;
}

const CUENTA = { nombre: 'Ana', uid: 'UIDTEL000001' };

// A phone with one client and one photo, a PC with another client and photo.
async function pareja(t, { cuentaPc = { nombre: 'Ana' }, codigoPc = CODIGO } = {}) {
  t.mock.timers.reset();
  t.mock.timers.enable({ apis: ['Date'], now: T0 });
  const pc = await equipo({ id: 'd00aa00aa00aa00aa', nombre: 'PC de Ana', rol: 'telefono', cuenta: cuentaPc, codigo: codigoPc });
  await guardar('clientes', { id: 'c1', nombre: 'Carla' });
  pc.foto = await guardarFoto('doc', 'c1', 'data:pc', 'data:mpc');
  const tel = await equipo({ id: 'd11bb11bb11bb11bb', nombre: 'iPhone de Ana', rol: 'pc', cuenta: CUENTA });
  await guardar('clientes', { id: 'c9', nombre: 'Beto' });
  tel.foto = await guardarFoto('doc', 'c9', 'data:tel', 'data:mtel');
  return { pc, tel, pid: (await datosPar(CODIGO)).id };
}

// A delivery that keeps what it was given, as the user's carrying the file would.
function buzon() {
  const b = { enviados: [] };
  b.entrega = async (p) => { b.enviados.push(p); return true; };
  b.ultimo = () => JSON.parse(b.enviados.at(-1).data);
  return b;
}

// The phone sends its file; the test goes on as the PC.
async function archivoDelTelefono(t, opciones) {
  const p = await pareja(t, opciones);
  p.ida = buzon();
  await en(p.tel);
  await enviarSobre(p.pid, false, { ...TEL, entrega: p.ida.entrega });
  await en(p.pc);
  return p;
}

const linea = () => Object.values(S.bitacora).filter((e) => e.tipo === 'sync').map((e) => e.texto);
const par = () => META.sincro.pares[0];

// What both sides must agree on. The log lines written after a file left stay on their side until
// the next file, so the log is left out.
async function huella() {
  const e = await estadoLocal();
  const registros = Object.fromEntries(Object.entries(e.registros).filter(([c]) => c !== 'bitacora')
    .map(([c, l]) => [c, [...l].sort((a, b) => (a.id < b.id ? -1 : 1))]));
  return canon({ registros, borrados: e.borrados, fotos: [...e.fotos].sort(), uid: e.cuenta && e.cuenta.uid });
}

beforeEach(() => aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));

describe('a round trip', () => {
  test('phone file, PC merge and reply, phone merge: both end with the same state and photos', async (t) => {
    const { pc, tel, pid } = await pareja(t);
    const ida = buzon();
    await en(tel);
    assert.equal(await enviarSobre(pid, false, { ...TEL, entrega: ida.entrega }), true);
    const archivo = ida.ultimo();
    assert.deepEqual(
      { ...archivo, sobre: typeof archivo.sobre },
      { app: 'Zelto Préstamos', tipo: 'sobre', v: 1, pid, de: 'd11bb11bb11bb11bb', nombre: 'iPhone de Ana', rol: 'telefono', creado: archivo.creado, sobre: 'string' },
    );
    assert.match(archivo.creado, /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$/);
    assert.equal(ida.enviados[0].nombre, `zelto-sync-iphone-de-ana-a-pc-${archivo.creado.slice(0, 10)}.json`);
    assert.deepEqual([ida.enviados[0].mime, ida.enviados[0].accion], ['application/json', 'compartir']);
    assert.deepEqual([par().enviado, par().fotosOtro], [T0, [tel.foto]]);
    assert.deepEqual(linea(), ['Archivo de sincronización enviado a PC']);

    const vuelta = buzon();
    await en(pc);
    const r = await recibirSobre(archivo, { ...PC, entrega: vuelta.entrega });
    // the phone's client and its log line
    assert.equal(r.resumen, 'Datos de iPhone de Ana combinados: 2 cambios, 1 foto.');
    assert.equal(S.clientes.c9.nombre, 'Beto');
    assert.equal(r.respondido, true);
    assert.deepEqual({ ...par(), ultima: par().ultima }, {
      id: pid, codigo: CODIGO, rol: 'telefono', estado: 'activo', creado: T0, nombre: 'iPhone de Ana', ultima: T0,
      cambios: r.cambios, via: 'archivo', dispositivo: 'd11bb11bb11bb11bb', plataforma: 'web',
      // the phone's photos, then the PC's own sent in the reply
      fotosOtro: [tel.foto, pc.foto], enviado: T0,
    });
    assert.equal(META.cuenta.uid, CUENTA.uid, 'the PC takes the phone\'s account identity');
    assert.deepEqual(linea().slice(0, 1), ['Vinculado con iPhone de Ana']);
    assert.ok(linea().includes(`Archivo de sincronización recibido de iPhone de Ana: ${r.cambios} cambios`));
    assert.equal(linea().at(-1), 'Archivo de sincronización enviado a iPhone de Ana');
    const respuesta = vuelta.ultimo();
    assert.deepEqual([respuesta.rol, respuesta.de], ['pc', 'd00aa00aa00aa00aa']);
    const enPc = await huella();

    await en(tel);
    const r2 = await recibirSobre(respuesta, TEL);
    assert.equal(r2.error, undefined);
    assert.equal(r2.respondido, undefined, 'the phone answers nothing');
    assert.equal(r2.fotos, 1);
    assert.equal(await huella(), enPc);
    assert.deepEqual([par().estado, par().via, par().pcId, par().nombre], ['activo', 'archivo', 'd00aa00aa00aa00aa', 'PC de Ana']);
    assert.equal(S.minis[pc.foto], 'data:mpc');

    // the next file carries no photo the PC already holds, and opened twice changes nothing more
    const otra = buzon();
    await enviarSobre(pid, false, { ...TEL, entrega: otra.entrega });
    await en(pc);
    const sinCambios = await recibirSobre(otra.ultimo(), { ...PC, entrega: buzon().entrega });
    assert.equal(sinCambios.fotos, 0);
    const otraVez = await recibirSobre(otra.ultimo(), { ...PC, entrega: buzon().entrega });
    assert.equal(otraVez.cambios, 0);
    assert.equal(otraVez.resumen, 'Datos de iPhone de Ana combinados: 0 cambios.');
  });

  test('a reply that fails to deliver leaves the merge done and the pair unchanged on sending', async (t) => {
    const { tel, ida } = await archivoDelTelefono(t);
    const r = await recibirSobre(ida.ultimo(), { ...PC, entrega: async () => false });
    assert.equal(r.respondido, false);
    assert.equal(S.clientes.c9.nombre, 'Beto');
    assert.equal(par().enviado, undefined);
    assert.deepEqual(par().fotosOtro, [tel.foto]);
  });
});

describe('refusals change nothing', () => {
  const alterar = (s) => {
    const i = s.length - 5;
    return s.slice(0, i) + (s[i] === 'A' ? 'B' : 'A') + s.slice(i + 1);
  };
  const casos = [
    { nombre: 'a pairing sealed with another code', opciones: { codigoPc: OTRO }, msg: MSG_SOBRE.clave },
    { nombre: 'a file altered in one character', cambiar: (o) => ({ ...o, sobre: alterar(o.sobre) }), msg: MSG_SOBRE.clave },
    { nombre: 'a file whose sealed part is missing', cambiar: (o) => ({ ...o, sobre: 'nada' }), msg: MSG_SOBRE.clave },
    { nombre: 'a phone whose pairing was removed on the PC', antes: () => { META.sincro.pares = []; }, msg: MSG_SOBRE.telefono },
    { nombre: 'a pairing id the PC never had', cambiar: (o) => ({ ...o, pid: 'abcdefabcdef' }), msg: MSG_SOBRE.telefono },
    { nombre: 'a phone with another account', opciones: { cuentaPc: { nombre: 'Eva', uid: 'UIDOTRA00001' } }, msg: MSG_SOBRE.cuenta },
    { nombre: 'the demonstration', antes: () => { META.cuenta = { demo: true }; }, msg: MSG_SOBRE.demo },
  ];
  for (const c of casos) {
    test(c.nombre, async (t) => {
      const { ida } = await archivoDelTelefono(t, c.opciones);
      if (c.antes) c.antes();
      const antes = await huella();
      const vuelta = buzon();
      const r = await recibirSobre((c.cambiar || ((o) => o))(ida.ultimo()), { ...PC, entrega: vuelta.entrega });
      assert.deepEqual(r, { error: c.msg });
      assert.equal(await huella(), antes);
      assert.equal(S.clientes.c9, undefined);
      assert.ok(META.sincro.pares.every((p) => p.estado === 'pendiente'));
      assert.deepEqual(linea(), []);
      assert.deepEqual(vuelta.enviados, []);
    });
  }

  test('the PC\'s own reply opened on the PC is not taken as the phone\'s', async (t) => {
    const { tel, ida } = await archivoDelTelefono(t);
    const vuelta = buzon();
    await recibirSobre(ida.ultimo(), { ...PC, entrega: vuelta.entrega });
    const antes = await huella();
    assert.deepEqual(await recibirSobre(vuelta.ultimo(), { ...PC, entrega: buzon().entrega }), { error: MSG_SOBRE.telefono });
    assert.equal(await huella(), antes);
    // and on the phone, its own file is not the PC's
    await en(tel);
    assert.deepEqual(await recibirSobre(ida.ultimo(), TEL), { error: MSG_SOBRE.pc });
  });
});

test('the summary counts in the singular for one', () => {
  assert.equal(textoResumen('PC', 1, 1), 'Datos de PC combinados: 1 cambio, 1 foto.');
  assert.equal(textoResumen('PC', 2, 0), 'Datos de PC combinados: 2 cambios.');
  assert.equal(nombreSobre('Teléfono de José', '', '2026-12-15'), 'zelto-sync-telefono-de-jose-a-equipo-2026-12-15.json');
});
