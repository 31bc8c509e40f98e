// The client file in Chromium against the real host: photos taken with Chromium's fake camera fed a picture
// this test writes, a refused camera falling back to a picked file, signatures drawn with the mouse and
// photographed on paper, the home location with a fixed geolocation and a stand-in tile service, the photo
// viewer, and stored data that is not an image kept out of the page. Nothing leaves the machine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Buffer } from 'node:buffer';
import { abrir, cargar, conModulos, URL_BASE } from './arnes.js';
import { RELOJ, cliente, prestamo, enRegion, irA, hoja } from './libro_datos.js';
import { camaraDePrueba, argsCamara, servirTeselas, fotosGuardadas, mirarImagen, calidadJpeg, TESELAS } from './media_comun.js';

const M = { estado: '/js/app/estado.js', hojas: '/js/app/hojas.js' };
const ANCHO = 1280, ALTO = 800;
let z;
const fuera = [];
const teselas = [];

before(async () => {
  z = await abrir({ reloj: RELOJ, ancho: ANCHO, alto: ALTO, args: argsCamara(camaraDePrueba()), ir: false });
  // the tests run in a network namespace with only the loopback, where the browser reports itself offline;
  // the tile service has a stand-in, so the page is told it is online as on a connected computer
  await z.page.addInitScript(() => Object.defineProperty(Navigator.prototype, 'onLine', { get: () => true }));
  await cargar(z.page);
  // every request that is not the host's own is either the tile stand-in or a fault
  await z.ctx.route((u) => !u.href.startsWith(URL_BASE) && !u.href.startsWith(TESELAS) && !u.href.startsWith('data:'), (r) => {
    fuera.push(r.request().url());
    return r.abort();
  });
  await servirTeselas(z.page, teselas);
  await z.sembrar({
    clientes: [cliente(1, { nombre: 'Rosa Quispe' }), cliente(2, { nombre: 'Mario Gutiérrez' }), cliente(3, { nombre: 'Elena Vargas' }),
      cliente(4, { nombre: 'Jorge Mamani' }),
      // a record from a file or another device whose "photos" are an address and markup
      cliente(5, { nombre: 'Lucía Fernández', docs: { rostro: 'fmal1', ci_a: 'fmal2' } })],
    rorizedod: [prestamo(1, 'cl1', -10)],
    fotos: [{ id: 'fmal1', tipo: 'rostro', ref: 'cl5', data: 'https://example.com/rastreo.png' },
      { id: 'fmal2', tipo: 'ci_a', ref: 'cl5', data: 'data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==' }],
    minis: [{ id: 'fmal1', data: 'https://example.com/rastreo.png' }, { id: 'fmal2', data: 'javascript:alert(1)' }],
  });
  await enRegion(z, { ajustes: { teselas: TESELAS, acreedor: { nombre: 'Zoila Prestamista', ci: '', domicilio: '', celular: '' } } });
  await z.ctx.grantPermissions(['camera', 'geolocation'], { origin: URL_BASE });
});
after(() => z.cerrar());

const cliId = (n) => `cl${n}`;
const registro = (col, id) => conModulos(z.page, M, (m, [c, i]) => m.estado.S[c][i], [col, id]);
const bitacoraDe = (ref) => conModulos(z.page, M, (m, r) => Object.values(m.estado.S.bitacora).filter((b) => b.ref === r).map((b) => b.texto), ref);
// Waits until `fn(S, arg)` over the page's records gives something truthy, and gives it.
async function hasta(fn, arg) {
  const fin = Date.now() + 15000;
  for (;;) {
    const v = await conModulos(z.page, M, (m, [fuente, a]) => (0, eval)(`(${fuente})`)(m.estado.S, a), [fn.toString(), arg]);
    if (v) return v;
    if (Date.now() > fin) throw new Error(`no llegó: ${fn}`);
    await z.page.waitForTimeout(50);
  }
}
const quieto = () => z.page.waitForFunction(() => document.getAnimations().every((x) => x.playState !== 'running'));

async function verCliente(n) {
  await irA(z, 'clientes');
  await hoja(z, 'clienteDet', { id: cliId(n) });
}

async function camaraLista() {
  await z.page.waitForSelector('.capa-m.camara');
  await z.page.waitForFunction(() => { const v = document.querySelector('.capa-m.camara video'); return v && v.readyState >= 2 && v.videoWidth > 0; });
  // and a frame painted on the screen
  await z.page.evaluate(() => new Promise((ok) => document.querySelector('.capa-m.camara video').requestVideoFrameCallback(() => ok())));
}

async function tomar({ realzar = 0 } = {}) {
  await camaraLista();
  await z.page.click('.capa-m.camara [data-v="disparar"]');
  await z.page.waitForSelector('.capa-m.camara .cam-lienzo');
  for (let i = 0; i < realzar; i++) await z.page.click('.capa-m.camara [data-v="realzar"]');
  await z.page.click('.capa-m.camara [data-v="usar"]');
  await z.page.waitForSelector('.capa-m.camara', { state: 'detached' });
}

// The guide's window in video pixels, widened by the margin, as the kind's table gives it, for the fake
// camera's 1920 × 1080 frame covering the 1280 × 800 overlay.
const S = Math.max(ANCHO / 1920, ALTO / 1080);
const esperado = (w, h, margen, max) => {
  const k = Math.min(1, max / Math.max(w / S * (1 + 2 * margen), h / S * (1 + 2 * margen)));
  return { w: Math.round(w / S * (1 + 2 * margen) * k), h: Math.round(h / S * (1 + 2 * margen) * k) };
};
const CLASES = [
  ['rostro', 'ovalo', esperado(340, 340 / 0.78, 0.12, 1000), 0.78, 84],
  ['ci_a', 'tarjeta', esperado(560, 560 / 1.586, 0.03, 1600), 1.586, 86],
  ['ci_r', 'tarjeta', esperado(560, 560 / 1.586, 0.03, 1600), 1.586, 86],
  ['huella', 'huella', esperado(260, 260 / 0.72, 0.08, 1100), 0.72, 88],
  // no guide: the whole visible part of the video (1728 × 1080), scaled to 1600
  ['fachada', null, { w: 1600, h: 1000 }, 1.6, 82],
];

test('each kind of the client file is a JPEG of its crop, size and quality, with its thumbnail', async () => {
  for (const [k, guia, tam, prop, q] of CLASES) {
    await verCliente(1);
    await z.page.click(`#sheet [data-act="doc"][data-k="${k}"]`);
    await camaraLista();
    if (guia) assert.ok(await z.page.$('.capa-m.camara .cam-guia'), `${k}: guide drawn`);
    if (k === 'rostro') {
      await z.captura('media-camara-1280');
      assert.match(await z.page.textContent('.capa-m.camara h2'), /Foto del cliente/);
    }
    await tomar({ realzar: k === 'huella' ? 1 : 0 });
    await hasta((S, kk) => S.clientes.cl1.docs[kk], k);
    const c = await registro('clientes', cliId(1));
    const { fotos } = await fotosGuardadas(z.page, { tipo: k, ref: cliId(1) });
    assert.equal(fotos.length, 1, k);
    assert.equal(c.docs[k], fotos[0].id);
    const j = calidadJpeg(fotos[0].data);
    assert.equal(j.q, q, k);
    // the guide is laid out by the browser, which may round its height to a whole pixel
    assert.ok(Math.abs(j.w - tam.w) <= 1 && Math.abs(j.h - tam.h) <= 1, `${k}: ${j.w}×${j.h}, ${tam.w}×${tam.h} expected`);
    assert.ok(Math.abs(j.w / j.h - prop) < 0.01, `${k}: proportions ${j.w / j.h}`);
    const mini = calidadJpeg(fotos[0].mini);
    assert.equal(mini.q, 72);
    assert.equal(Math.max(mini.w, mini.h), 260);
    assert.ok(Math.abs(mini.w / mini.h - j.w / j.h) < 0.02);
    const vista = await mirarImagen(z.page, fotos[0].data);
    // the camera's paper is warm: the enhanced fingerprint alone comes out grey
    const [r, , b] = vista.media;
    if (k === 'huella') assert.ok(Math.abs(r - b) < 2, `huella grey: ${vista.media}`);
    else assert.ok(r - b > 15, `${k} in colour: ${vista.media}`);
  }
  assert.deepEqual(await bitacoraDe(cliId(1)), ['Foto del cliente registrada', 'CI anverso registrada', 'CI reverso registrada',
    'Huella dactilar registrada', 'Fachada del domicilio registrada']);
  await verCliente(1);
  assert.equal(await z.page.$$eval('#sheet .tile-doc.hecho img', (is) => is.filter((i) => i.src.startsWith('data:image/jpeg')).length), 5);
  assert.match(await z.page.textContent('#sheet .titulo-fila h3'), /Expediente 5\/7/);
});

test('retaking the fingerprint and pressing Realzar twice keeps the unenhanced photo and deletes the old one', async () => {
  const antes = (await registro('clientes', cliId(1))).docs.huella;
  await verCliente(1);
  await z.page.click('#sheet [data-act="doc"][data-k="huella"]');
  await z.page.waitForSelector('.capa-m.visor');
  await z.page.click('.capa-m.visor [data-v="retomar"]');
  await tomar({ realzar: 2 });
  const despues = await hasta((S, a) => S.clientes.cl1.docs.huella !== a && S.clientes.cl1.docs.huella, antes);
  assert.notEqual(despues, antes);
  const { fotos, lapidas } = await fotosGuardadas(z.page, { tipo: 'huella' });
  assert.deepEqual(fotos.map((f) => f.id), [despues]);
  assert.ok(lapidas.includes(antes));
  const [r, , b] = (await mirarImagen(z.page, fotos[0].data)).media;
  assert.ok(r - b > 15, 'in colour: not enhanced');
  assert.equal((await bitacoraDe(cliId(1))).at(-1), 'Huella dactilar actualizada');
});

test('loan photos: a contract sheet and collateral, each with its kind\'s crop, up to the tile to add more', async () => {
  for (const [tipo, tam, q, log] of [
    ['contrato', esperado(528 * 0.707, 528, 0.02, 2000), 84, 'Foto del contrato firmado agregada'],
    ['garantia', { w: 1600, h: 1000 }, 82, 'Foto de la garantía agregada'],
  ]) {
    await irA(z, 'inicio');
    await hoja(z, 'prestamoDet', { id: 'pr1' });
    await z.page.click(`#sheet [data-act="adjunto-agregar"][data-tipo="${tipo}"]`);
    await tomar();
    await hasta((S, t) => (S.rorizedod.pr1.adjuntos || []).some((a) => a.tipo === t), tipo);
    const p = await registro('rorizedod', 'pr1');
    const a = p.adjuntos.filter((x) => x.tipo === tipo);
    assert.equal(a.length, 1);
    const { fotos } = await fotosGuardadas(z.page, { tipo, ref: 'pr1' });
    const j = calidadJpeg(fotos[0].data);
    assert.equal(j.q, q, tipo);
    assert.ok(Math.abs(j.w - tam.w) <= 1 && Math.abs(j.h - tam.h) <= 1, `${tipo}: ${j.w}×${j.h}`);
    assert.equal((await bitacoraDe('pr1')).at(-1), log);
    await z.page.waitForSelector(`#sheet [data-adjuntos="${tipo}"] [data-act="adjunto-ver"] img`);
  }
  // seven more collateral photos: the tile to add one goes at eight and comes back when one is deleted
  const ids = await conModulos(z.page, { ...M, almacen: '/js/app/almacen.js' }, async (m) => {
    const p = m.estado.S.rorizedod.pr1;
    const una = p.adjuntos.find((a) => a.tipo === 'garantia');
    const mas = [];
    for (let i = 0; i < 7; i++) mas.push({ id: await m.almacen.guardarFoto('garantia', 'pr1', 'data:image/png;base64,iVBORw0KGgo=', m.estado.S.minis[una.id]), tipo: 'garantia', fecha: '2026-12-15T10:00:00' });
    await m.almacen.guardar('rorizedod', { ...p, adjuntos: [...p.adjuntos, ...mas] });
    return mas.map((a) => a.id);
  });
  await irA(z, 'inicio');
  await hoja(z, 'prestamoDet', { id: 'pr1' });
  assert.equal(await z.page.$$eval('#sheet [data-adjuntos="garantia"] [data-act="adjunto-ver"]', (x) => x.length), 8);
  assert.equal(await z.page.$('#sheet [data-act="adjunto-agregar"][data-tipo="garantia"]'), null);
  await z.page.click(`#sheet [data-act="adjunto-ver"][data-foto="${ids[6]}"]`);
  await z.page.waitForSelector('.capa-m.visor');
  assert.equal(await z.page.$('.capa-m.visor [data-v="retomar"]'), null, 'no retake for loan photos');
  assert.match(await z.page.textContent('.capa-m.visor .visor-pos'), /^8 \/ 8$/);
  await z.page.click('.capa-m.visor [data-v="eliminar"]');
  await z.page.click('#sheet [data-act="doconfirm"]');
  await z.page.waitForSelector('#sheet [data-act="adjunto-agregar"][data-tipo="garantia"]');
  assert.ok(!(await registro('rorizedod', 'pr1')).adjuntos.some((a) => a.id === ids[6]));
  assert.ok((await fotosGuardadas(z.page)).lapidas.includes(ids[6]));
});

test('a refused camera says so and offers the gallery; a 4000 × 3000 picture becomes 1000 × 750', async () => {
  const archivo = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zp-foto-')), 'grande.jpg');
  fs.writeFileSync(archivo, Buffer.from(await z.page.evaluate(() => {
    const c = Object.assign(document.createElement('canvas'), { width: 4000, height: 3000 });
    const g = c.getContext('2d');
    g.fillStyle = '#c08040';
    g.fillRect(0, 0, 4000, 3000);
    g.fillStyle = '#203050';
    g.fillRect(1500, 1000, 1000, 1000);
    return c.toDataURL('image/jpeg', 0.9).split(',')[1];
  }), 'base64'));
  await z.ctx.clearPermissions();
  try {
    await verCliente(2);
    await z.page.click('#sheet [data-act="doc"][data-k="rostro"]');
    await z.page.waitForSelector('.capa-m.camara .cam-msg:not([hidden])');
    assert.match(await z.page.textContent('.capa-m.camara .cam-msg p'), /^Zelto no tiene permiso para usar la cámara\. Actívalo en la configuración de Windows o usa la cámara del sistema\.$/);
    // closing the picker without a file leaves the overlay as it was
    const [nada] = await Promise.all([z.page.waitForEvent('filechooser'), z.page.click('.capa-m.camara .cam-msg [data-v="galeria"]')]);
    await nada.setFiles([]);
    await z.page.waitForTimeout(300);
    assert.ok(await z.page.$('.capa-m.camara .cam-msg:not([hidden])'));
    const [elegir] = await Promise.all([z.page.waitForEvent('filechooser'), z.page.click('.capa-m.camara .cam-msg [data-v="galeria"]')]);
    await elegir.setFiles(archivo);
    await z.page.waitForSelector('.capa-m.camara .cam-lienzo');
    await z.page.click('.capa-m.camara [data-v="usar"]');
    await z.page.waitForSelector('.capa-m.camara', { state: 'detached' });
    await hasta((S) => S.clientes.cl2.docs.rostro);
  } finally {
    await z.ctx.grantPermissions(['camera', 'geolocation'], { origin: URL_BASE });
  }
  const { fotos } = await fotosGuardadas(z.page, { tipo: 'rostro', ref: cliId(2) });
  assert.deepEqual(calidadJpeg(fotos[0].data), { q: 84, w: 1000, h: 750 });
  assert.deepEqual(calidadJpeg(fotos[0].mini), { q: 72, w: 260, h: 195 });
});

// Draws a signature with the mouse inside the pad: a loop and a tail, at the pad's middle.
async function firmarConRaton() {
  const caja = await (await z.page.$('.capa-m.firma canvas')).boundingBox();
  const x0 = caja.x + caja.width * 0.3, y0 = caja.y + caja.height * 0.5;
  await z.page.mouse.move(x0, y0);
  await z.page.mouse.down();
  for (let i = 1; i <= 40; i++) {
    const t = i / 40;
    await z.page.mouse.move(x0 + 260 * t, y0 - 40 * Math.sin(t * 2 * Math.PI));
  }
  await z.page.mouse.up();
  return { ancho: 260, alto: 80 };
}

test('a signature drawn with the mouse is stored as a transparent PNG cropped to the ink', async () => {
  await verCliente(3);
  await z.page.click('#sheet [data-act="doc"][data-k="firma"]');
  await z.page.waitForSelector('.capa-m.firma');
  assert.match(await z.page.textContent('.capa-m.firma header p'), /^Elena Vargas firma dentro del recuadro\.$/);
  await z.captura('media-firma-1280');
  // saving right after clearing is refused
  await firmarConRaton();
  await z.page.click('.capa-m.firma [data-v="borrar"]');
  await z.page.click('.capa-m.firma [data-v="guardar"]');
  await z.page.waitForFunction(() => /Firma dentro del recuadro antes de guardar/.test(document.getElementById('toast').textContent));
  assert.ok(await z.page.$('.capa-m.firma'));
  const trazo = await firmarConRaton();
  await z.page.click('.capa-m.firma [data-v="guardar"]');
  await z.page.waitForSelector('.capa-m.firma', { state: 'detached' });
  await hasta((S) => S.clientes.cl3.docs.firma);
  const { fotos } = await fotosGuardadas(z.page, { tipo: 'firma', ref: cliId(3) });
  assert.equal(fotos.length, 1);
  assert.match(fotos[0].data, /^data:image\/png;base64,/);
  assert.match(fotos[0].mini, /^data:image\/png;base64,/);
  const v = await mirarImagen(z.page, fotos[0].data);
  assert.deepEqual(v.esquinas, [0, 0, 0, 0], 'transparent background');
  assert.equal(v.ajenos, 0, 'only the ink colour');
  assert.ok(v.opacos > 300 && v.alfas > 3, 'ink at varying opacity');
  // cropped to the ink with 10 px on every side (device pixel ratio 1)
  assert.ok(v.caja.x0 >= 5 && v.caja.x0 <= 12 && v.w - 1 - v.caja.x1 >= 5 && v.w - 1 - v.caja.x1 <= 12, JSON.stringify(v));
  assert.ok(v.caja.y0 >= 5 && v.caja.y0 <= 12 && v.h - 1 - v.caja.y1 >= 5 && v.h - 1 - v.caja.y1 <= 12, JSON.stringify(v));
  assert.ok(Math.abs(v.w - (trazo.ancho + 20)) <= 8 && Math.abs(v.h - (trazo.alto + 20)) <= 8, `${v.w}×${v.h}`);
  assert.equal((await registro('clientes', cliId(3))).docs.firma, fotos[0].id);
  await verCliente(3);
  assert.ok(await z.page.$('#sheet .tile-doc.firma img[src^="data:image/png"]'));
});

test('the contract signed on paper: the photographed signature comes out blue ink on transparency; signing again replaces it', async () => {
  await irA(z, 'inicio');
  await hoja(z, 'prestamoDet', { id: 'pr1' });
  await z.page.click('#sheet [data-act="firmar-contrato"]');
  await z.page.waitForSelector('.capa-m.firma');
  assert.match(await z.page.textContent('.capa-m.firma h2'), /^Firma del contrato PR-0001$/);
  await z.page.click('.capa-m.firma [data-v="papel"]');
  await camaraLista();
  assert.ok(await z.page.$('.capa-m.camara .cam-guia'));
  await tomar();
  await z.page.waitForFunction(() => /Firma tomada de la foto/.test(document.getElementById('toast').textContent));
  await z.page.click('.capa-m.firma [data-v="guardar"]');
  await z.page.waitForSelector('.capa-m.firma', { state: 'detached' });
  await hasta((S) => S.rorizedod.pr1.firmaContrato);
  const p = await registro('rorizedod', 'pr1');
  const { fotos } = await fotosGuardadas(z.page, { tipo: 'firmaContrato', ref: 'pr1' });
  assert.deepEqual(fotos.map((f) => f.id), [p.firmaContrato]);
  assert.match(p.firmaContratoFecha, /^2026-12-15T/);
  const v = await mirarImagen(z.page, fotos[0].data);
  assert.deepEqual(v.esquinas, [0, 0, 0, 0]);
  assert.equal(v.ajenos, 0, 'only dark blue ink');
  assert.ok(v.opacos > 500, `${v.opacos} ink pixels`);
  // the wave is wider than tall, and cropped close to it: the paper around it is gone
  assert.ok(v.w > 2 * v.h && v.caja.x0 < 20 && v.caja.y0 < 20);
  assert.equal((await bitacoraDe('pr1')).at(-1), 'Firma del deudor en papel (foto) agregada al contrato');
  await hoja(z, 'prestamoDet', { id: 'pr1' });
  assert.equal(await z.page.textContent('#sheet [data-act="firmar-contrato"]'), 'Refirmar');
  await z.page.click('#sheet [data-act="firmar-contrato"]');
  await z.page.waitForSelector('.capa-m.firma');
  await firmarConRaton();
  await z.page.click('.capa-m.firma [data-v="guardar"]');
  await hasta((S, viejo) => S.rorizedod.pr1.firmaContrato !== viejo, p.firmaContrato);
  const despues = await fotosGuardadas(z.page, { tipo: 'firmaContrato', ref: 'pr1' });
  assert.equal(despues.fotos.length, 1);
  assert.ok(despues.lapidas.includes(p.firmaContrato));
  assert.equal((await bitacoraDe('pr1')).at(-1), 'Contrato firmado digitalmente por el deudor');
});

test("the lender's signature card in Ajustes: sign now, then the thumbnail with Registrada", async () => {
  await irA(z, 'ajustes', { aj: 'prestamista' });
  assert.match(await z.page.textContent('#main .aj-firma'), /Se coloca en contratos y recibos\./);
  await z.page.click('#main [data-act="firmar-acreedor"]');
  await z.page.waitForSelector('.capa-m.firma');
  assert.match(await z.page.textContent('.capa-m.firma .firma-pie'), /^Zoila Prestamista$/);
  await firmarConRaton();
  await z.page.click('.capa-m.firma [data-v="guardar"]');
  await z.page.waitForSelector('#main .aj-firma img[src^="data:image/png"]');
  assert.match(await z.page.textContent('#main .aj-firma'), /Registrada[^]*Volver a firmar/);
  const fid = await conModulos(z.page, M, (m) => m.estado.META.ajustes.firmaAcreedor);
  const { fotos } = await fotosGuardadas(z.page, { tipo: 'firmaAcreedor', ref: 'acreedor' });
  assert.deepEqual(fotos.map((f) => f.id), [fid]);
});

const infoMapa = () => z.page.textContent('.capa-m.mapa .mapa-info');

test('location: the position with its accuracy, the still map stored and shown; moved by hand it is manual; a pasted link is read', async () => {
  await z.ctx.setGeolocation({ latitude: -17.78345678912, longitude: -63.18219876543, accuracy: 14.6 });
  await verCliente(4);
  await z.page.click('#sheet [data-act="doc"][data-k="ubicacion"]');
  await z.page.waitForSelector('.capa-m.mapa .leaflet-container');
  await z.page.waitForFunction(() => /±15 m/.test(document.querySelector('.capa-m.mapa .mapa-info').textContent));
  assert.equal(await infoMapa(), '-17.783457, -63.182199 · ±15 m');
  await z.page.waitForFunction(() => [...document.querySelectorAll('.capa-m.mapa img.leaflet-tile')].some((i) => i.complete && i.naturalWidth));
  await quieto();
  await z.captura('media-mapa-1280');
  await z.page.click('.capa-m.mapa [data-v="guardar"]');
  await z.page.waitForSelector('.capa-m.mapa', { state: 'detached' });
  let c = await registro('clientes', cliId(4));
  assert.deepEqual([c.lat, c.lng, c.acc, c.gpsManual], [-17.7834568, -63.1821988, 15, undefined]);
  assert.match(c.gpsFecha, /^2026-12-15T/);
  await hasta((S) => S.clientes.cl4.docs.mapa);
  c = await registro('clientes', cliId(4));
  const { fotos } = await fotosGuardadas(z.page, { tipo: 'mapa', ref: cliId(4) });
  assert.deepEqual(fotos.map((f) => f.id), [c.docs.mapa]);
  const mapa = await mirarImagen(z.page, fotos[0].data);
  assert.deepEqual([mapa.tipo, mapa.w, mapa.h], ['image/jpeg', 720, 440]);
  // the pin's orange body 29 px above the point, on the stand-in's green satellite
  const pin = await z.page.evaluate(async (src) => {
    const img = new Image(); img.src = src; await img.decode();
    const l = Object.assign(document.createElement('canvas'), { width: 720, height: 440 });
    const g = l.getContext('2d'); g.drawImage(img, 0, 0);
    return [[...g.getImageData(360 - 10, 220 - 29, 1, 1).data], [...g.getImageData(100, 100, 1, 1).data]];
  }, fotos[0].data);
  assert.ok(Math.abs(pin[0][0] - 0xc4) < 30 && Math.abs(pin[0][1] - 0x56) < 30 && Math.abs(pin[0][2] - 0x0f) < 40, `pin ${pin[0]}`);
  assert.ok(Math.abs(pin[1][0] - 0x2f) < 12 && Math.abs(pin[1][1] - 0x6b) < 12, `satellite ${pin[1]}`);
  assert.ok(calidadJpeg(fotos[0].mini).w === 640);
  assert.deepEqual(await bitacoraDe(cliId(4)), ['Ubicación del domicilio registrada']);
  await verCliente(4);
  assert.ok(await z.page.$('#sheet [data-k="ubicacion"] img[src^="data:image/jpeg"]'));
  assert.match(await z.page.textContent('#sheet .datos-cliente'), /-17\.783457, -63\.182199\s*Precisión ±15 m/);
  await quieto();
  await z.captura('media-ficha-mapa-1280');

  // moved by hand: no accuracy, manual, a new still map in place of the old one
  await z.page.click('#sheet [data-act="doc"][data-k="ubicacion"]');
  await z.page.waitForSelector('.capa-m.mapa .leaflet-container');
  assert.equal(await infoMapa(), '-17.783457, -63.182199 · ±15 m');
  await z.page.mouse.move(640, 400);
  await z.page.mouse.down();
  await z.page.mouse.move(600, 380, { steps: 8 });
  await z.page.mouse.up();
  await z.page.waitForFunction(() => /ajustada a mano$/.test(document.querySelector('.capa-m.mapa .mapa-info').textContent));
  await z.page.click('.capa-m.mapa [data-v="guardar"]');
  await z.page.waitForSelector('.capa-m.mapa', { state: 'detached' });
  c = await registro('clientes', cliId(4));
  assert.equal(c.acc, undefined);
  assert.equal(c.gpsManual, true);
  assert.ok(c.lng > -63.1821988 && c.lat < -17.7834568, 'dragged up-left: the centre moved right and down');
  assert.equal(String(c.lat).split('.')[1].length <= 7, true);
  const viejo = fotos[0].id;
  await hasta((S, v) => S.clientes.cl4.docs.mapa !== v, viejo);
  assert.ok((await fotosGuardadas(z.page)).lapidas.includes(viejo));
  assert.equal((await bitacoraDe(cliId(4))).at(-1), 'Ubicación del domicilio actualizada');

  // a pasted link, and a pair without enough decimals refused
  await verCliente(4);
  await z.page.click('#sheet [data-act="doc"][data-k="ubicacion"]');
  await z.page.waitForSelector('.capa-m.mapa .leaflet-container');
  await z.page.fill('#mapa-texto', '17.7, 63.1');
  await z.page.press('#mapa-texto', 'Enter');
  await z.page.waitForFunction(() => /No encontré coordenadas/.test(document.getElementById('toast').textContent));
  await z.page.fill('#mapa-texto', 'https://www.google.com/maps/place/Casa/@-17.7901234,-63.1709876,17z/data=!3m1');
  await z.page.click('.capa-m.mapa .mapa-buscar button');
  await z.page.waitForFunction(() => /^-17\.790123, -63\.170988 · ajustada a mano$/.test(document.querySelector('.capa-m.mapa .mapa-info').textContent));
  await z.page.click('.capa-m.mapa [data-v="guardar"]');
  await z.page.waitForSelector('.capa-m.mapa', { state: 'detached' });
  c = await registro('clientes', cliId(4));
  assert.deepEqual([c.lat, c.lng, c.acc, c.gpsManual], [-17.7901234, -63.1709876, undefined, true]);
  assert.ok(teselas.length > 0 && teselas.every((u) => u.startsWith(TESELAS)));
});

test('the viewer opens the file full screen, moves between photos, zooms and deletes one (tombstone, thumbnail gone)', async () => {
  await verCliente(1);
  await quieto();
  await z.captura('media-ficha-1280');
  await z.page.click('#sheet [data-act="doc"][data-k="rostro"]');
  await z.page.waitForSelector('.capa-m.visor .visor-img');
  await z.captura('media-visor-1280');
  assert.equal(await z.page.textContent('.capa-m.visor h2'), 'Foto del cliente · Rosa Quispe');
  assert.equal(await z.page.textContent('.capa-m.visor .visor-pos'), '1 / 5');
  await z.page.click('.capa-m.visor [data-v="siguiente"]');
  await z.page.waitForFunction(() => document.querySelector('.capa-m.visor h2').textContent === 'CI anverso · Rosa Quispe');
  await z.page.click('.capa-m.visor [data-v="anterior"]');
  await z.page.click('.capa-m.visor [data-v="anterior"]');
  await z.page.waitForFunction(() => document.querySelector('.capa-m.visor .visor-pos').textContent === '5 / 5');
  assert.equal(await z.page.textContent('.capa-m.visor h2'), 'Fachada del domicilio · Rosa Quispe');
  await z.page.click('.capa-m.visor [data-v="ampliar"]');
  const ancho = await z.page.$eval('.capa-m.visor .visor-img', (i) => i.getBoundingClientRect().width);
  assert.ok(Math.abs(ancho - 2.2 * ANCHO) < 2, `zoomed to ${ancho}`);
  await z.page.click('.capa-m.visor [data-v="ampliar"]');
  await z.page.click('.capa-m.visor [data-v="siguiente"]');
  await z.page.waitForFunction(() => document.querySelector('.capa-m.visor .visor-pos').textContent === '1 / 5');
  await z.page.click('.capa-m.visor [data-v="siguiente"]');
  await z.page.waitForFunction(() => document.querySelector('.capa-m.visor .visor-pos').textContent === '2 / 5');
  const fid = (await registro('clientes', cliId(1))).docs.ci_a;
  await z.page.click('.capa-m.visor [data-v="eliminar"]');
  await z.page.waitForSelector('#sheet [data-act="doconfirm"]');
  assert.match(await z.page.textContent('#sheet .hoja'), /Eliminar foto[^]*¿Eliminar esta foto del expediente\?/);
  await z.page.click('#sheet [data-act="doconfirm"]');
  await z.page.waitForFunction(() => /Foto eliminada/.test(document.getElementById('toast').textContent));
  const c = await registro('clientes', cliId(1));
  assert.equal(c.docs.ci_a, undefined);
  const g = await fotosGuardadas(z.page);
  assert.ok(g.lapidas.includes(fid));
  assert.ok(!g.fotos.some((f) => f.id === fid));
  assert.equal(await conModulos(z.page, M, (m, id) => Object.hasOwn(m.estado.S.minis, id), fid), false);
  await verCliente(1);
  assert.equal(await z.page.$('#sheet [data-k="ci_a"] img'), null);
  assert.equal(await z.page.$$eval('#sheet .tile-doc img', (x) => x.length), 4);
  assert.equal((await bitacoraDe(cliId(1))).at(-1), 'CI anverso eliminada');
});

test('stored photo data that is not an image never reaches the page', async () => {
  await verCliente(5);
  const srcs = await z.page.$$eval('img', (is) => is.map((i) => i.getAttribute('src')));
  assert.ok(srcs.every((s) => s.startsWith('data:image/')), srcs.join('\n'));
  assert.equal(await z.page.$('#sheet [data-k="rostro"] img'), null);
  await z.page.click('#sheet [data-act="doc"][data-k="rostro"]');
  await z.page.waitForFunction(() => /No se encontró la foto/.test(document.getElementById('toast').textContent));
  assert.equal(await z.page.$('.capa-m.visor'), null);
  await irA(z, 'clientes');
  assert.ok((await z.page.$$eval('img', (is) => is.map((i) => i.getAttribute('src')))).every((s) => s.startsWith('data:image/')));
  assert.deepEqual(fuera, []);
  assert.deepEqual(z.errores, []);
});

test('screenshots at 390 px: camera, signature pad, map and client file', async () => {
  await z.page.setViewportSize({ width: 390, height: 844 });
  try {
    await verCliente(2);
    await quieto();
    await z.captura('media-ficha-390');
    await z.page.click('#sheet [data-act="doc"][data-k="ci_a"]');
    await camaraLista();
    await z.captura('media-camara-390');
    await z.page.keyboard.press('Escape');
    await z.page.waitForSelector('.capa-m.camara', { state: 'detached' });
    await z.page.click('#sheet [data-act="doc"][data-k="firma"]');
    await z.page.waitForSelector('.capa-m.firma');
    await firmarConRaton();
    await z.captura('media-firma-390');
    await z.page.keyboard.press('Escape');
    await z.page.click('#sheet [data-act="doc"][data-k="ubicacion"]');
    await z.page.waitForSelector('.capa-m.mapa .leaflet-container');
    await z.page.waitForFunction(() => /±15 m/.test(document.querySelector('.capa-m.mapa .mapa-info').textContent));
    await z.page.waitForFunction(() => [...document.querySelectorAll('.capa-m.mapa img.leaflet-tile')].some((i) => i.complete && i.naturalWidth));
    await z.captura('media-mapa-390');
    await z.page.keyboard.press('Escape');
    await z.page.waitForSelector('.capa-m', { state: 'detached' });
    // Escape closed the overlays one by one and left the client sheet in place, focus inside it
    assert.ok(await z.page.$('#sheet [data-hoja="clienteDet"]'));
    assert.equal(await z.page.evaluate(() => document.getElementById('main').closest('[inert]') !== null), true);
  } finally {
    await z.page.setViewportSize({ width: ANCHO, height: ALTO });
  }
});
