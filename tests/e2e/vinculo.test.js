// Pairing in Chromium against the real host: the PC's pairing sheet draws a QR that decodes back to its
// text, a phone profile reads it from Chromium's fake camera fed a video of that QR and keeps the PC's
// address, which answers; typing the address and the code is checked; the PC's name, its serving switch
// and a removed phone reach the host's LAN port; the camera layer closes with Back and without a camera
// offers typing the code. Inside the test's private network namespace a veth pair gives the PC a LAN
// address of its own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { abrir, cargar, captura, conModulos, enApp, lanzarChromium, sinHechos } from './arnes.js';

const M = {
  estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', reg: '/js/views/registro.js',
  par: '/js/sync/par.js', vin: '/js/sync/vincular.js', vista: '/js/views/vinculo.js', alm: '/js/app/almacen.js',
};
const LAN = 'http://127.0.0.1:47812';
const DIR_PRUEBA = '192.168.77.1';

let z, pc, tel, telPage, red = false, y4m;

// Only inside a namespace of its own (nothing but "lo") is an interface added; elsewhere the machine's
// own addresses are used as they are.
function prepararRed() {
  const r = spawnSync('ip', ['-o', 'link', 'show']);
  if (r.status !== 0) return;
  const enlaces = String(r.stdout).split('\n').filter(Boolean).map((l) => l.split(':')[1].trim().split('@')[0]);
  if (enlaces.length !== 1 || enlaces[0] !== 'lo') return;
  const ip = (...a) => assert.equal(spawnSync('ip', a).status, 0, `ip ${a.join(' ')}`);
  ip('link', 'add', 'zva', 'type', 'veth', 'peer', 'name', 'zvb');
  // No IPv6 address of its own: one added a moment later would reach Chromium as a network change
  // and abort the page it is loading.
  ip('link', 'set', 'zva', 'addrgenmode', 'none');
  ip('link', 'set', 'zvb', 'addrgenmode', 'none');
  ip('addr', 'add', `${DIR_PRUEBA}/24`, 'dev', 'zva');
  ip('link', 'set', 'zva', 'up');
  ip('link', 'set', 'zvb', 'up');
  // let the links settle before the browser starts watching them
  spawnSync('sleep', ['1']);
  red = true;
}

before(async () => {
  prepararRed();
  z = await abrir();
  pc = z.page;
});
after(async () => {
  if (tel) await tel.close().catch(() => {});
  if (z) await z.cerrar();
  if (red) spawnSync('ip', ['link', 'del', 'zva']);
  if (y4m) fs.rmSync(path.dirname(y4m), { recursive: true, force: true });
});

async function mensaje(page, paso) {
  await page.evaluate(() => { const t = document.getElementById('toast'); t.textContent = ''; t.hidden = true; });
  await paso();
  await page.waitForFunction(() => !document.getElementById('toast').hidden && document.getElementById('toast').textContent);
  return page.textContent('#toast');
}

// The sheet has stopped sliding in; spinners turn for ever and are not waited for.
const asentada = (page) => page.waitForFunction(() => document.getAnimations()
  .every((x) => x.playState !== 'running' || x.effect.getTiming().iterations === Infinity));

async function seccionSync(page) {
  await conModulos(page, M, (m) => {
    m.hojas.cerrarTodo();
    Object.assign(m.estado.UI, { tab: 'ajustes', aj: 'sync' });
    m.dibujo.render();
  });
  await page.waitForSelector('#main .aj-seccion[data-aj="sync"]');
}

const hola = async () => {
  try {
    const r = await fetch(`${LAN}/zelto/hola`);
    return { status: r.status, cuerpo: await r.text() };
  } catch {
    return { status: 0, cuerpo: '' };
  }
};

// What the host says to a phone that sends this pairing id: "par" at once when the id was not announced;
// an announced one is handed to the page, which may take its time to answer.
async function respuestaA(id) {
  try {
    const r = await fetch(`${LAN}/zelto/sync`, { method: 'POST', body: `${id}.j.AAAA.AAAA`, signal: AbortSignal.timeout(2000) });
    return (await r.text()).trim();
  } catch {
    return 'relevado';
  }
}

// The QR of the open pairing sheet, drawn on a white canvas and decoded by jsQR in the page.
const leerQRDeLaHoja = (page) => page.evaluate(async () => {
  const { cargarLib } = await import('/js/views/vinculo.js');
  await cargarLib('lib/jsQR.js', 'jsQR');
  const svg = document.querySelector('#sheet .vc-qr svg').cloneNode(true);
  svg.setAttribute('width', '360');
  svg.setAttribute('height', '360');
  const url = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(svg)], { type: 'image/svg+xml' }));
  const img = new Image();
  await new Promise((ok, mal) => { img.onload = ok; img.onerror = mal; img.src = url; });
  const c = document.createElement('canvas');
  c.width = 400;
  c.height = 400;
  const cx = c.getContext('2d');
  cx.fillStyle = '#fff';
  cx.fillRect(0, 0, 400, 400);
  cx.drawImage(img, 20, 20, 360, 360);
  const r = globalThis.jsQR(cx.getImageData(0, 0, 400, 400).data, 400, 400);
  return r && r.data;
});

// One 640×480 frame of the sheet's QR as a YUV 4:2:0 video, the luma from the drawn pixels.
async function videoDelQR(page) {
  const luma = await page.evaluate(async () => {
    const svg = document.querySelector('#sheet .vc-qr svg').cloneNode(true);
    svg.setAttribute('width', '380');
    svg.setAttribute('height', '380');
    const url = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(svg)], { type: 'image/svg+xml' }));
    const img = new Image();
    await new Promise((ok, mal) => { img.onload = ok; img.onerror = mal; img.src = url; });
    const c = document.createElement('canvas');
    c.width = 640;
    c.height = 480;
    const cx = c.getContext('2d');
    cx.fillStyle = '#fff';
    cx.fillRect(0, 0, 640, 480);
    cx.drawImage(img, 130, 50, 380, 380);
    const d = cx.getImageData(0, 0, 640, 480).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(Math.round(0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2]));
    return btoa(s);
  });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-camara-'));
  const archivo = path.join(dir, 'qr.y4m');
  const croma = Buffer.alloc(320 * 240, 128);
  fs.writeFileSync(archivo, Buffer.concat([
    Buffer.from('YUV4MPEG2 W640 H480 F10:1 Ip A1:1 C420jpeg\nFRAME\n'), Buffer.from(luma, 'base64'), croma, croma,
  ]));
  return archivo;
}

// A phone: the page without the desktop's facts and with a stand-in of the phone bridge.
async function abrirTelefono(args) {
  const ctx = await lanzarChromium({ args: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream', ...args] });
  const page = ctx.pages()[0] || await ctx.newPage();
  await sinHechos(page);
  await page.addInitScript(() => { window.ZeltoAndroid = { modelo: () => 'Moto de prueba' }; });
  await cargar(page);
  await enApp(page);
  return { ctx, page };
}

let idPar, textoEsperado;

test('PC: the welcome screen pairs a phone; the sheet draws a QR that decodes to its text, and the host serves', async () => {
  await conModulos(pc, M, (m) => { m.estado.UI.pantalla = 'bienvenida'; m.dibujo.render(); });
  // nothing is served before a phone is paired
  assert.equal((await hola()).status, 0);
  await pc.click('#main [data-act="vincular-tel"]');
  await pc.waitForSelector('#sheet .vc-qr svg');
  const estado = await conModulos(pc, M, (m) => {
    const p = m.par.paresTel()[0];
    const info = m.vin.SERVIDOR.info;
    return {
      par: p, info, disp: m.par.disp(),
      texto: m.par.textoQR({ ips: info.ips, puerto: info.puerto, codigo: p.codigo, pcId: m.par.disp().id, nombre: m.par.disp().nombre }),
    };
  });
  idPar = estado.par.id;
  textoEsperado = estado.texto;
  assert.equal(estado.par.estado, 'pendiente');
  assert.equal(estado.info.activo, true);
  if (red) assert.equal(estado.info.ips[0], DIR_PRUEBA);
  assert.equal(await leerQRDeLaHoja(pc), textoEsperado);
  const h = await hola();
  assert.equal(h.status, 200);
  assert.deepEqual((({ app, id, nombre }) => ({ app, id, nombre }))(JSON.parse(h.cuerpo)), { app: 'Zelto', id: estado.disp.id, nombre: estado.disp.nombre });
  assert.match(estado.disp.nombre, /^PC( de .+)?$/);
  const texto = await pc.textContent('#sheet');
  assert.match(texto, /Esperando al teléfono…/);
  assert.ok(texto.includes(estado.par.codigo));
  assert.equal(texto.includes('Esta PC no está conectada a una red.'), !estado.info.ips.length);
  assert.notEqual(await respuestaA(idPar), 'par');
  for (const ancho of [390, 1280]) {
    await pc.setViewportSize({ width: ancho, height: 860 });
    await asentada(pc);
    await z.captura(`vinculo-hoja-pc-${ancho}`);
  }
  await pc.setViewportSize({ width: 390, height: 800 });
});

test('phone: the QR read from the camera pairs with the PC, whose address answers, and the first run is asked for', async () => {
  y4m = await videoDelQR(pc);
  ({ ctx: tel, page: telPage } = await abrirTelefono([`--use-file-for-fake-video-capture=${y4m}`]));
  await conModulos(telPage, M, (m) => {
    window.PEDIDOS = [];
    m.reg.GANCHO.sincronizar = async (o) => { window.PEDIDOS.push(o); };
  });
  await seccionSync(telPage);
  assert.equal(await telPage.textContent('#main [data-act="vincular-pc"]'), 'Vincular con mi PC');
  await telPage.click('#main [data-act="vincular-pc"]');
  await telPage.waitForFunction(() => window.PEDIDOS.length === 1, null, { timeout: 15000 });
  const r = await conModulos(telPage, M, (m) => ({ pares: m.par.paresPc(), pedidos: window.PEDIDOS, capa: !!document.querySelector('dialog.camara') }));
  assert.equal(r.capa, false);
  assert.deepEqual(r.pedidos, [{ visible: true, progreso: 'Vinculando con la PC…', par: idPar }]);
  assert.equal(r.pares.length, 1);
  const p = r.pares[0];
  const qr = textoEsperado.split('|');
  assert.deepEqual([p.id, p.codigo, p.rol, p.estado, p.via, p.pcId, p.hosts.join(','), p.puerto],
    [idPar, qr[3], 'pc', 'pendiente', 'red', qr[4], qr[1], 47812]);
  assert.equal(p.nombre, decodeURIComponent(qr[5]));
  if (p.hosts.length) {
    const h = await fetch(`http://${p.hosts[0]}:${p.puerto}/zelto/hola`);
    assert.equal((await h.json()).id, qr[4]);
  }
  // the pair waits for its first exchange
  await seccionSync(telPage);
  assert.match(await telPage.textContent('#main .pares'), /Esperando la primera sincronización/);
  assert.equal(await telPage.textContent('#main [data-act="vincular-pc"]'), 'Vincular otra PC');
  assert.equal(await telPage.isChecked('#sync-auto'), true);
  assert.equal(await mensaje(telPage, () => telPage.click('#sync-auto')), 'Sincronización automática desactivada');
  assert.equal(await conModulos(telPage, M, (m) => m.par.autoSync()), false);
});

test('PC: the sheet says "¡Listo!" once the phone has synced, and the phone is listed', async () => {
  await conModulos(pc, M, async (m, id) => {
    const s = m.par.sincro();
    s.pares = s.pares.map((p) => (p.id === id ? { ...p, estado: 'activo', nombre: 'Moto de Ana', ultima: Date.now() - 5 * 60000 } : p));
    await m.par.guardarSincro();
    m.hojas.dibujarHoja();
  }, idPar);
  await pc.waitForSelector('#sheet .vc-listo');
  await asentada(pc);
  await z.captura('vinculo-listo-390');
  assert.match(await pc.textContent('#sheet'), /¡Listo! Moto de Ana quedó vinculado\.\s*A partir de ahora, los dos equipos se ponen al día solos/);
  await enApp(pc);
  await seccionSync(pc);
  const fila = await pc.textContent('#main .pares');
  assert.match(fila, /Moto de Ana\s*Última sincronización: hace 5 min/);
  assert.match(await pc.textContent('#main .sync-titulo'), /Activa/);
  for (const ancho of [390, 1280]) {
    await pc.setViewportSize({ width: ancho, height: 900 });
    await z.captura(`vinculo-ajustes-pc-${ancho}`);
  }
  await pc.setViewportSize({ width: 390, height: 800 });
});

test('PC: renaming reaches the host; serving off closes the LAN port; a removed phone is no longer let in', async () => {
  await pc.fill('#eq-nombre', '   Caja   central  ');
  assert.equal(await mensaje(pc, () => pc.click('form[data-form="nombreEquipo"] [type="submit"]')), 'Guardado');
  assert.equal(JSON.parse((await hola()).cuerpo).nombre, 'Caja central');
  await pc.fill('#eq-nombre', '  ');
  assert.equal(await mensaje(pc, () => pc.click('form[data-form="nombreEquipo"] [type="submit"]')), 'Escribe un nombre.');

  assert.equal(await mensaje(pc, () => pc.click('#main [data-act="sync-servidor"]')), 'Sincronización apagada');
  assert.equal((await hola()).status === 200, false);
  assert.match(await pc.textContent('#main .sync-titulo'), /Apagada/);
  assert.equal(await mensaje(pc, () => pc.click('#main [data-act="sync-servidor"][data-v="1"]')), 'Sincronización encendida');
  assert.equal((await hola()).status, 200);

  assert.notEqual(await respuestaA(idPar), 'par');
  await pc.click(`#main [data-act="sync-quitar"][data-id="${idPar}"]`);
  await pc.waitForSelector('#sheet [data-act="doconfirm"]');
  assert.match(await pc.textContent('#sheet'), /Quitar equipo vinculado\s*Moto de Ana dejará de sincronizarse con este\. Los datos que ya tiene cada uno no se borran\./);
  assert.equal(await mensaje(pc, () => pc.click('#sheet [data-act="doconfirm"]')), 'Equipo quitado');
  assert.equal(await respuestaA(idPar), 'par');
  assert.match(await pc.textContent('#main'), /Aún no hay teléfonos vinculados/);
  const log = await conModulos(pc, M, (m) => Object.values(m.estado.S.bitacora).map((b) => `${b.tipo}: ${b.texto}`));
  assert.ok(log.includes('sync: Se quitó el vínculo con Moto de Ana'), log.join('\n'));
});

test('phone: typing the address and the code', async () => {
  await seccionSync(telPage);
  await telPage.click('#main [data-act="open"][data-sheet="vincularManual"]');
  await telPage.waitForSelector('#sheet form[data-form="vincularManual"]');
  assert.equal(await telPage.evaluate(() => document.activeElement.id), 'vm-dir');
  for (const ancho of [390, 1280]) {
    await telPage.setViewportSize({ width: ancho, height: 800 });
    await asentada(telPage);
    await captura(telPage, `vinculo-manual-${ancho}`);
  }
  const casos = [
    ['pc de añil', 'ABCD-EFGH-JKLM', 'Revisa la dirección de la PC.'],
    ['', 'ABCD-EFGH-JKLM', 'Revisa la dirección de la PC.'],
    ['192.168.1.10:1', 'ABCD-EFGH-JKLM', 'Revisa la dirección de la PC.'],
    ['192.168.1.10', 'ABCD-EFGH-JKL', 'El código tiene 12 letras y números.'],
  ];
  for (const [dir, cod, msg] of casos) {
    await telPage.fill('#vm-dir', dir);
    await telPage.fill('#vm-codigo', cod);
    assert.equal(await mensaje(telPage, () => telPage.click('#sheet [type="submit"]')), msg, `${dir} ${cod}`);
  }
  await telPage.fill('#vm-dir', ' http://192.168.1.23:47900/zelto ');
  await telPage.fill('#vm-codigo', 'abcd efgh jklm');
  await telPage.click('#sheet [type="submit"]');
  await telPage.waitForFunction(() => window.PEDIDOS.length === 2);
  const p = await conModulos(telPage, M, async (m) => {
    const p = m.par.paresPc().find((x) => x.codigo === 'ABCD-EFGH-JKLM');
    return { ...p, idEsperado: (await (await import('/js/sync/canal.js')).datosPar('abcdefghjklm')).id, hoja: !!document.querySelector('#sheet .hoja') };
  });
  assert.deepEqual([p.id, p.hosts, p.puerto, p.pcId, p.nombre, p.hoja], [p.idEsperado, ['192.168.1.23'], 47900, '', 'PC', false]);
  await telPage.setViewportSize({ width: 390, height: 800 });
  await seccionSync(telPage);
  await telPage.evaluate(() => { document.getElementById('toast').hidden = true; });
  await captura(telPage, 'vinculo-ajustes-telefono-390');
});

test('camera layer: Back closes it with nothing read; without a camera it offers typing the code', async () => {
  // a camera that shows no QR: the layer stays open
  const otro = await abrirTelefono([]);
  try {
    const p = otro.page;
    const resultado = p.evaluate(async () => (await import('/js/views/vinculo.js')).escanearQR());
    await p.waitForSelector('dialog.camara video');
    await p.waitForFunction(() => document.querySelector('dialog.camara video').readyState >= 2);
    assert.equal(await p.isVisible('dialog.camara .camara-error'), false);
    for (const ancho of [390, 1280]) {
      await p.setViewportSize({ width: ancho, height: 800 });
      await captura(p, `vinculo-camara-${ancho}`);
    }
    await p.goBack();
    assert.equal(await resultado, null);
    assert.equal(await p.$('dialog.camara'), null);
  } finally {
    await otro.ctx.close();
  }
  // the PC's browser has no camera at all
  await enApp(pc);
  const nada = pc.evaluate(async () => (await import('/js/views/vinculo.js')).escanearQR());
  await pc.waitForSelector('dialog.camara .camara-error', { state: 'visible' });
  await pc.click('dialog.camara [data-act="escanear-escribir"]');
  assert.equal(await nada, null);
  await pc.waitForSelector('#sheet form[data-form="vincularManual"]');
});

test('demo: pairing is refused and the section says so', async () => {
  await conModulos(pc, M, (m) => { m.hojas.cerrarTodo(); m.reg.GANCHO.demoPrevio = m.reg.GANCHO.demo; m.reg.GANCHO.demo = () => true; });
  try {
    await seccionSync(pc);
    assert.match(await pc.textContent('#main .aj-seccion'), /La sincronización no está disponible en la demostración\./);
    assert.equal(await pc.$('#main [data-act="vincular-tel"]'), null);
    const msg = await mensaje(pc, () => conModulos(pc, M, (m) => m.reg.ACT['vincular-tel']()));
    assert.equal(msg, 'La sincronización no está disponible en la demostración.');
    assert.equal(await conModulos(pc, M, (m) => m.par.paresTel().filter((p) => p.estado === 'pendiente').length), 0);
  } finally {
    await conModulos(pc, M, (m) => { m.reg.GANCHO.demo = m.reg.GANCHO.demoPrevio; delete m.reg.GANCHO.demoPrevio; });
  }
});
