// The phone app's one-time redraw of the stored still maps, in a phone profile (the page without the
// desktop's facts, a stand-in of the phone bridge) with a stand-in tile service: the marker of an earlier
// run keeps the start from redrawing, a failed image stops the run with no marker, a complete run
// replaces each map (the old image deleted) and writes the marker; nothing else changes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar, sinHechos, conModulos } from './arnes.js';
import { cliente } from './libro_datos.js';
import { servirTeselas, TESELAS } from './media_comun.js';

const M = {
  mapa: '/js/media/mapa.js', idb: '/js/core/idb.js', estado: '/js/app/estado.js', valores: '/js/core/valores.js',
};
const imagen = (n) => `data:image/jpeg;base64,${Buffer.from(`mapa ${n} `.repeat(30)).toString('base64')}`;
const foto = (id, tipo, ref) => ({ id, tipo, ref, data: imagen(id), fecha: '2026-01-10T09:00:00' });

// Three located clients with a map (the second one in La Paz, whose tiles the test can break), one located
// without a map, one with a map but no position, and a face photo.
const CLIENTES = [
  cliente(1, { lat: -17.7833, lng: -63.1821, docs: { mapa: 'fm1' } }),
  cliente(2, { lat: -16.4990, lng: -68.1462, docs: { mapa: 'fm2' } }),
  cliente(3, { lat: -17.3895, lng: -66.1568, docs: { mapa: 'fm3' } }),
  cliente(4, { lat: -17.8, lng: -63.2, docs: {} }),
  cliente(5, { docs: { mapa: 'fm5', rostro: 'fr5' } }),
];
const FOTOS = [foto('fm1', 'mapa', 'cl1'), foto('fm2', 'mapa', 'cl2'), foto('fm3', 'mapa', 'cl3'), foto('fm5', 'mapa', 'cl5'),
  foto('fr5', 'rostro', 'cl5')];
// La Paz lies west of x = 41000 at zoom 17; the other clients east of it.
const DE_LA_PAZ = (x) => x < 41000;

let z;
const pedidas = [];
const roto = { activo: false };

before(async () => {
  z = await abrir({ ir: false });
  const { page } = z;
  await page.addInitScript(() => {
    window.ZeltoAndroid = { modelo: () => 'Moto de prueba' };
    // the test's network namespace has no outside link; the tile service has a stand-in
    Object.defineProperty(Navigator.prototype, 'onLine', { get: () => true });
  });
  await sinHechos(page);
  await servirTeselas(page, pedidas);
  // names tiles missing over La Paz while the test says so: a strict redraw fails there
  await page.route(`${TESELAS}**`, (route) => {
    const url = route.request().url();
    const x = Number(url.split('/').at(-1));
    if (roto.activo && url.includes('Places') && DE_LA_PAZ(x)) {
      pedidas.push(url);
      return route.fulfill({ status: 404, body: '' });
    }
    return route.fallback();
  });
  await cargar(page);
  await z.sembrar({
    clientes: CLIENTES, fotos: FOTOS, minis: FOTOS.map((f) => ({ id: f.id, data: f.data })),
    meta: [{ id: 'mapas2', fecha: '2026-11-30', n: 3 }],
  });
  await conModulos(page, M, (m, t) => { m.estado.META.ajustes.teselas = t; }, TESELAS);
});
after(() => z.cerrar());

// Every store as the database holds it, record by id.
const base = () => conModulos(z.page, M, async (m) => {
  const o = {};
  for (const s of m.idb.STORES) o[s] = Object.fromEntries((await m.idb.IDB.todo(s)).map((r) => [r.id, r]));
  return o;
});

const rehacer = () => conModulos(z.page, M, (m) => m.mapa.rehacerMapas());

// What a run may change: the clients' map photo and change stamps, map photos and their tombstones, the
// marker. Everything else must come out of a run as it went in.
function sinLoDelRedibujo(b) {
  const o = structuredClone(b);
  for (const c of Object.values(o.clientes)) {
    if (c.docs) delete c.docs.mapa;
    delete c.mod;
    delete c.modc;
  }
  for (const s of ['fotos', 'minis']) for (const [id, f] of Object.entries(o[s])) if (f.tipo === 'mapa' || /^fm/.test(id) || (s === 'minis' && !o.fotos[id])) delete o[s][id];
  o.borrados = Object.values(o.borrados).filter((b) => b.col !== 'fotos');
  delete o.meta.mapas2;
  return o;
}

let inicial;

test('the marker of an earlier run keeps the start from redrawing', async () => {
  inicial = await base();
  // the start schedules the redraw 9 s after the app opens
  await z.page.waitForTimeout(10500);
  assert.deepEqual(pedidas, []);
  assert.deepEqual(await base(), inicial);
  assert.equal(await rehacer(), undefined);
  assert.deepEqual(pedidas, []);
  assert.deepEqual(await base(), inicial);
});

test('a failed image stops the run where it failed and writes no marker; a complete run replaces every map', async () => {
  await conModulos(z.page, M, (m) => m.idb.IDB.del('meta', 'mapas2'));
  const antes = await base();
  roto.activo = true;
  await rehacer();
  let b = await base();
  // the first client got its new map and the old one went; the run stopped at La Paz
  const nuevo1 = b.clientes.cl1.docs.mapa;
  assert.notEqual(nuevo1, 'fm1');
  assert.equal(b.fotos[nuevo1].tipo, 'mapa');
  assert.equal(b.fotos[nuevo1].ref, 'cl1');
  assert.match(b.fotos[nuevo1].data, /^data:image\/jpeg;base64,/);
  assert.ok(b.minis[nuevo1]);
  assert.equal(b.fotos.fm1, undefined);
  assert.equal(b.minis.fm1, undefined);
  assert.deepEqual([b.clientes.cl2, b.clientes.cl3], [antes.clientes.cl2, antes.clientes.cl3]);
  assert.deepEqual([b.fotos.fm2, b.fotos.fm3], [antes.fotos.fm2, antes.fotos.fm3]);
  assert.ok(pedidas.some((u) => u.includes('Places') && DE_LA_PAZ(Number(u.split('/').at(-1)))), 'La Paz was tried');
  assert.equal(b.meta.mapas2, undefined);
  assert.deepEqual(sinLoDelRedibujo(b), sinLoDelRedibujo(antes));

  // Retried with the tiles back: every located client with a map gets a new one.
  roto.activo = false;
  await rehacer();
  b = await base();
  const hoy = await conModulos(z.page, M, (m) => m.valores.hoyStr());
  assert.deepEqual(b.meta.mapas2, { id: 'mapas2', fecha: hoy, n: 3 });
  const previos = { cl1: nuevo1, cl2: 'fm2', cl3: 'fm3' };
  for (const [id, previo] of Object.entries(previos)) {
    const f = b.clientes[id].docs.mapa;
    assert.notEqual(f, previo, id);
    assert.deepEqual([b.fotos[f].tipo, b.fotos[f].ref], ['mapa', id]);
    assert.ok(b.minis[f], id);
    assert.equal(b.fotos[previo], undefined, `${id}: old image deleted`);
    assert.equal(b.minis[previo], undefined, `${id}: old thumbnail deleted`);
  }
  const lapidas = Object.values(b.borrados).filter((x) => x.col === 'fotos').map((x) => x.ref).sort();
  assert.deepEqual(lapidas, ['fm1', 'fm2', 'fm3', nuevo1].sort());
  // the client without a position keeps its map; the one without a map gets none
  assert.deepEqual([b.clientes.cl5, b.fotos.fm5], [antes.clientes.cl5, antes.fotos.fm5]);
  assert.deepEqual(b.clientes.cl4, antes.clientes.cl4);
  assert.deepEqual(sinLoDelRedibujo(b), sinLoDelRedibujo(antes));
  assert.deepEqual(Object.values(b.fotos).filter((f) => f.tipo === 'mapa').length, 4);

  // Once the marker is written, another start redraws nothing.
  const hechas = pedidas.length;
  await rehacer();
  assert.equal(pedidas.length, hechas);
  assert.deepEqual(await base(), b);
  assert.deepEqual(z.errores, []);
});
