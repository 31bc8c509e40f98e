// File sync walked by hand between the published web app (an iPhone's installed copy: no bridge, file
// mode, served by nginx) and a fresh PC on the real host. The phone makes its account and types the
// code the PC's pairing sheet shows; its file leaves as a download and is opened in that sheet; the PC
// takes the phone's account, saves its reply at once, and the phone opens it. A second round with
// photos taken on each side ends with both holding the same records, tombstones and photos.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  iniciarHost, lanzarChromium, cargar, captura, conModulos, aLaBienvenida, crearCuentaNueva, aAjustes, enPantalla,
} from './arnes.js';
import { servirWeb } from './nginx.js';

const PW = 'Clave-del-iphone-9';
const M = {
  estado: '/js/app/estado.js', almacen: '/js/app/almacen.js', idb: '/js/core/idb.js', canon: '/js/core/canon.js',
  par: '/js/sync/par.js', region: '/js/core/region.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js',
};

let host, srv, pc, tel;

async function navegador(ancho, url) {
  const ctx = await lanzarChromium({ ancho, alto: 860 });
  const page = ctx.pages()[0] || await ctx.newPage();
  const errores = [];
  page.on('pageerror', (e) => errores.push(e));
  await page.addInitScript(() => { globalThis.FALTANTES = new Map(); });
  await cargar(page, url);
  return { ctx, page, errores };
}

before(async () => {
  host = await iniciarHost();
  srv = await servirWeb();
  pc = await navegador(1280);
  tel = await navegador(390, srv.url);
});

after(async () => {
  for (const n of [tel, pc]) if (n) await n.ctx.close().catch(() => {});
  if (srv) await srv.detener();
  if (host) await host.detener();
  for (const n of [tel, pc]) if (n) fs.rmSync(n.ctx.perfil, { recursive: true, force: true });
});

const aviso = (page, re) => page.waitForFunction((f) => new RegExp(f).test(document.getElementById('toast').textContent),
  re.source, { timeout: 60000 });

// A client with a photo taken on this device (a JPEG drawn in the page, and its thumbnail).
const clienteConFoto = (page, cliente, color) => conModulos(page, M, async (m, { cliente, color }) => {
  const jpeg = (lado) => {
    const c = Object.assign(document.createElement('canvas'), { width: lado, height: lado });
    const g = c.getContext('2d');
    g.fillStyle = color;
    g.fillRect(0, 0, lado, lado);
    return c.toDataURL('image/jpeg', 0.8);
  };
  const foto = await m.almacen.guardarFoto('rostro', cliente.id, jpeg(600), jpeg(260));
  await m.almacen.guardar('clientes', { ...cliente, docs: { rostro: foto } });
  m.dibujo.render();
  return foto;
}, { cliente, color });

// Everything both sides must agree on, as canonical texts: each store's records (the activity log without
// the lines each side writes about its own sending and receiving; images by their SHA-256, to keep a
// difference readable), the settings but the terms each device accepted on its own, and the account.
const estadoCanonico = (page) => conModulos(page, M, async (m) => {
  const huella = async (t) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(t)))]
    .map((b) => b.toString(16).padStart(2, '0')).join('');
  const o = {};
  for (const s of m.idb.STORES) {
    if (s === 'meta') continue;
    let rs = await m.idb.IDB.todo(s);
    if (s === 'bitacora') rs = rs.filter((b) => b.tipo !== 'sync');
    if (s === 'fotos' || s === 'minis') rs = await Promise.all(rs.map(async (r) => ({ ...r, data: await huella(r.data) })));
    o[s] = m.canon.canon(rs.sort((a, b) => (a.id < b.id ? -1 : 1)));
  }
  const ajustes = { ...m.estado.META.ajustes };
  delete ajustes.terminos;
  o.ajustes = m.canon.canon(ajustes);
  o.cuenta = m.estado.META.cuenta.uid;
  return o;
});

// The file the page hands to the browser: the web app on a computer without a share menu downloads it.
async function descargado(page, paso) {
  const [d] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), paso()]);
  return { nombre: d.suggestedFilename(), ruta: await d.path() };
}

const carpetaPc = () => path.join(host.documentos, 'Zelto');

// The reply the PC saved last.
function ultimaRespuesta() {
  const [r] = fs.readdirSync(carpetaPc()).filter((f) => f.startsWith('zelto-sync-'))
    .map((f) => ({ f, t: fs.statSync(path.join(carpetaPc(), f)).mtimeMs })).sort((a, b) => b.t - a.t);
  return r && path.join(carpetaPc(), r.f);
}

let fotosTel = [], fotosPc = [];

test('a fresh PC pairs with the web app by its typed code and takes the phone\'s account from its first file', async () => {
  // The phone: a new account and a client with a photo.
  await crearCuentaNueva(tel.page, { pw: PW });
  fotosTel.push(await clienteConFoto(tel.page, { id: 'cl-tel-1', nombre: 'Mario Paz', codigo: 'CL-001' }, '#b04020'));

  // The PC, first start: only pairing and the demonstration; «Vincular con mi teléfono» shows the code.
  await aLaBienvenida(pc.page);
  await pc.page.click('#main [data-act="vincular-tel"]');
  await pc.page.waitForSelector('#sheet .vc-codigo');
  const codigo = (await pc.page.textContent('#sheet .vc-codigo')).trim();
  assert.match(codigo, /^[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
  await pc.page.waitForSelector('#sheet .vc-qr svg');
  await captura(pc.page, 'sync-web-pc-vincular-1280');

  // The phone: Ajustes → Sincronizar → «Escribir el código»; file mode asks for the code alone.
  await aAjustes(tel.page, 'sync');
  assert.match(await tel.page.textContent('#main .sync-tarjeta h3'), /Mi PC o Mac/);
  await tel.page.click('#main [data-act="open"][data-sheet="vincularManual"]');
  await tel.page.waitForSelector('#sheet form[data-form="vincularManual"]');
  assert.equal(await tel.page.$('#vm-dir'), null);
  await tel.page.fill('#vm-codigo', codigo.toLowerCase().replace(/-/g, ' '));
  await tel.page.click('#sheet [type="submit"]');
  await tel.page.waitForSelector('#sheet [data-hoja="sobrePrimero"]');
  assert.match(await tel.page.textContent('#sheet'), /Código aceptado: PC/);
  const primero = await descargado(tel.page, () => tel.page.click('#sheet [data-act="sobre-enviar"]'));
  assert.match(primero.nombre, /^zelto-sync-navegador-a-pc-\d{4}-\d{2}-\d{2}\.json$/);
  const sobre = JSON.parse(fs.readFileSync(primero.ruta, 'utf8'));
  assert.deepEqual([sobre.tipo, sobre.rol], ['sobre', 'telefono']);
  assert.ok(!fs.readFileSync(primero.ruta, 'utf8').includes('Mario Paz'), 'the state travels sealed');
  await tel.page.click('#sheet [data-act="close"]');

  // The PC opens it in the pairing sheet it still shows: merged, the reply saved at once.
  await pc.page.setInputFiles('#sheet #sobre-file', primero.ruta);
  await pc.page.waitForSelector('#sheet [data-hoja="sobreRespuesta"]', { timeout: 60000 });
  assert.match(await pc.page.textContent('#sheet'), /Datos de Navegador combinados: \d+ cambios, 1 foto\./);
  const respuesta = ultimaRespuesta();
  assert.ok(respuesta, 'the reply is in Documentos\\Zelto');
  assert.match(path.basename(respuesta), /^zelto-sync-pc(-[a-z0-9-]+)?-a-navegador-\d{4}-\d{2}-\d{2}\.json$/);
  await pc.page.click('#sheet [data-act="close"]');
  // The account came from the phone: its password opens the PC.
  await enPantalla(pc.page, 'login');
  await pc.page.fill('#l-pw', PW);
  await pc.page.press('#l-pw', 'Enter');
  await enPantalla(pc.page, 'app');

  // The phone opens the reply with «Recibir archivo».
  await aAjustes(tel.page, 'sync');
  await tel.page.setInputFiles('#sobre-file', respuesta);
  await aviso(tel.page, /Datos de PC.* combinados/);
  const pares = await Promise.all([tel, pc].map((n) => conModulos(n.page, M, (m) => m.par.sincro().pares
    .map((p) => [p.rol, p.estado, p.via]))));
  assert.deepEqual(pares, [[['pc', 'activo', 'archivo']], [['telefono', 'activo', 'archivo']]]);
  assert.deepEqual(await estadoCanonico(pc.page), await estadoCanonico(tel.page));
});

test('photos taken on each side cross in the next file and its reply; both end with the same state', async () => {
  fotosPc.push(await clienteConFoto(pc.page, { id: 'cl-pc-1', nombre: 'Rosa Quispe', codigo: 'CL-002' }, '#2050a0'));
  fotosTel.push(await clienteConFoto(tel.page, { id: 'cl-tel-2', nombre: 'Elena Vargas', codigo: 'CL-003' }, '#30a050'));

  // The phone sends from its pair row; the photo the PC already holds does not travel again.
  await aAjustes(tel.page, 'sync');
  const envio = await descargado(tel.page, () => tel.page.click('#main .pares [data-act="sobre-enviar"]'));
  const anterior = ultimaRespuesta();
  const escrita = fs.statSync(anterior).mtimeMs;
  // The PC: Ajustes → Sincronizar → «Recibir paquete».
  await aAjustes(pc.page, 'sync');
  await pc.page.setInputFiles('#paquete-file', envio.ruta);
  await pc.page.waitForSelector('#sheet [data-hoja="sobreRespuesta"]', { timeout: 60000 });
  assert.match(await pc.page.textContent('#sheet'), /Datos de Navegador combinados: \d+ cambios?, 1 foto\./);
  await pc.page.click('#sheet [data-act="close"]');
  const respuesta = ultimaRespuesta();
  assert.ok(respuesta !== anterior || fs.statSync(respuesta).mtimeMs > escrita, 'a new reply was saved');

  await tel.page.setInputFiles('#sobre-file', respuesta);
  await aviso(tel.page, /Datos de PC.* combinados: \d+ cambios?, 1 foto\./);
  const [enPc, enTel] = [await estadoCanonico(pc.page), await estadoCanonico(tel.page)];
  assert.deepEqual(enPc, enTel);
  const fotos = await conModulos(tel.page, M, async (m) => (await m.idb.IDB.claves('fotos')).map(String).sort());
  assert.deepEqual(fotos, [...fotosTel, ...fotosPc].sort());
  assert.match(enTel.clientes, /Rosa Quispe/);
  assert.deepEqual([...pc.errores, ...tel.errores], []);
});

test('the file-mode card of Ajustes → Sincronizar at 1280 px in three languages, nothing left untranslated', async () => {
  const { page } = tel;
  await page.setViewportSize({ width: 1280, height: 860 });
  for (const region of [{ lang: 'es', pais: 'BO', moneda: 'BOB' }, { lang: 'en', pais: 'GB', moneda: 'GBP' }, { lang: 'pt', pais: 'BR', moneda: 'BRL' }]) {
    await conModulos(page, M, (m, r) => {
      m.region.aplicarRegion(r);
      globalThis.FALTANTES = new Map();
      m.hojas.cerrarTodo();
      m.dibujo.render();
      const t = document.getElementById('toast');
      t.hidden = true;
    }, region);
    await page.waitForSelector('#main .aj-seccion[data-aj="sync"] .sync-tarjeta');
    assert.deepEqual(await page.evaluate(() => [...globalThis.FALTANTES.values()]), [], region.lang);
    await captura(page, `sync-web-tarjeta-${region.lang}-1280`);
  }
  await conModulos(page, M, (m) => { m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }); m.dibujo.render(); });
});
