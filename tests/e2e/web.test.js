// The installable web app as published by `make web` and served by nginx: offline through its
// service worker, the install screen on an iPhone, updates that wait for a free moment, delivery
// through the share menu; and in the desktop program the same module does nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { abrir, lanzarChromium, captura, conModulos, crearCuentaNueva } from './arnes.js';
import { servirWeb, publicarOtraVersion } from './nginx.js';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 '
  + '(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
const PW = 'Clave-segura-2026';
const M = { estado: '/js/app/estado.js', entrega: '/js/app/entrega.js', hojas: '/js/app/hojas.js', reg: '/js/views/registro.js' };

async function pantalla(page, nombre) {
  await page.waitForFunction((n) => document.documentElement.dataset.pantalla === n, nombre, { timeout: 15000 });
}

async function controlada(page) {
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 });
}

// A browser on the served page; `ua` and `locale` as a phone would send them.
async function abrirWeb(srv, { userAgent, locale = 'es-BO', oscuro = false } = {}) {
  const ctx = await lanzarChromium({ userAgent, locale, oscuro });
  const page = ctx.pages()[0] || await ctx.newPage();
  const errores = [];
  page.on('pageerror', (e) => errores.push(e));
  await page.addInitScript(() => { globalThis.FALTANTES = new Map(); });
  await page.goto(srv.url);
  await page.waitForFunction(() => (document.documentElement.dataset.pantalla || 'cargando') !== 'cargando');
  return {
    ctx, page, errores,
    async cerrar() {
      await ctx.close().catch(() => {});
      fs.rmSync(ctx.perfil, { recursive: true, force: true });
    },
  };
}

async function axeGraves(page) {
  if (!await page.evaluate(() => !!globalThis.axe)) await page.addScriptTag({ path: AXE });
  await page.waitForTimeout(50);
  return page.evaluate(async () => (await globalThis.axe.run(document, { resultTypes: ['violations'] })).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

test('the published page caches itself and opens offline with its data, fields at 16 px', async () => {
  const srv = await servirWeb();
  const w = await abrirWeb(srv);
  try {
    const { page } = w;
    await controlada(page);
    const cache = await page.evaluate(async () => {
      const nombres = await caches.keys();
      const c = await caches.open(nombres[0]);
      return { nombres, claves: (await c.keys()).map((r) => new URL(r.url).pathname) };
    });
    const sw = fs.readFileSync(path.join(srv.www, 'sw.js'), 'utf8');
    const version = sw.match(/const VERSION = '([^']+)'/)[1];
    const archivos = JSON.parse(sw.match(/const ARCHIVOS = (\[.*\]);/)[1]);
    assert.deepEqual(cache.nombres, [`zelto-${version}`]);
    assert.deepEqual(cache.claves.sort(), archivos.map((a) => `/${a}`).sort());
    assert.ok(archivos.includes('lib/jspdf.umd.min.js') && archivos.includes('css/fonts.css') && archivos.includes('icono.png'));
    const manifiesto = JSON.parse(fs.readFileSync(path.join(srv.www, 'manifest.webmanifest'), 'utf8'));
    assert.deepEqual(manifiesto.icons, [{ src: 'icono.png', sizes: '256x256', type: 'image/png', purpose: 'any' }]);
    assert.equal(manifiesto.display, 'standalone');

    await pantalla(page, 'region');
    assert.equal(await page.$eval('#reg-q', (el) => getComputedStyle(el).fontSize), '16px');
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('web')), true);
    await crearCuentaNueva(page, { pw: PW });

    // No server at all, and the browser offline: the cache alone opens the app on its account.
    await srv.detener();
    await w.ctx.setOffline(true);
    await page.reload();
    await pantalla(page, 'login');
    await page.fill('#l-pw', PW);
    await page.press('#l-pw', 'Enter');
    await pantalla(page, 'app');
    assert.equal(await conModulos(page, M, (m) => m.estado.META.cuenta.nombre), 'Ana María Rojas');
    assert.deepEqual(w.errores, []);
  } finally {
    await w.cerrar();
    await srv.detener();
  }
});

test('an iPhone sees the install screen in its language; continuing in Safari keeps it away', async () => {
  const srv = await servirWeb();
  try {
    const TITULOS = { 'es-BO': 'Instala Zelto en tu iPhone', 'en-US': 'Install Zelto on your iPhone', 'pt-BR': 'Instale o Zelto no seu iPhone' };
    for (const [locale, titulo] of Object.entries(TITULOS)) {
      const w = await abrirWeb(srv, { userAgent: IPHONE, locale, oscuro: locale === 'en-US' });
      try {
        const { page } = w;
        await pantalla(page, 'instalar');
        assert.equal(await page.textContent('#main h1'), titulo);
        assert.equal(await page.locator('.instalar-pasos li').count(), 3);
        assert.deepEqual(await page.evaluate(() => [...globalThis.FALTANTES.values()]), [], locale);
        assert.deepEqual(await axeGraves(page), [], locale);
        await captura(page, `web-instalar-${locale.slice(0, 2)}`);
        if (locale !== 'es-BO') continue;

        // The start-up runs again and goes on as anywhere else (terms first).
        await page.click('[data-act="seguir-safari"]');
        await pantalla(page, 'terminos');
        assert.equal(await page.evaluate(() => localStorage.getItem('zelto.sinInstalar')), '1');
        await page.reload();
        await page.waitForFunction(() => (document.documentElement.dataset.pantalla || 'cargando') !== 'cargando');
        assert.equal(await page.evaluate(() => document.documentElement.dataset.pantalla), 'terminos');
        assert.deepEqual(w.errores, []);
      } finally {
        await w.cerrar();
      }
    }
  } finally {
    await srv.detener();
  }
});

// Makes the share menu answer as a phone would: 'si' shares, 'cerrado' is the user closing it,
// 'tarde' is Safari refusing a menu that did not follow a tap.
async function menuCompartir(page, respuestas) {
  await page.evaluate((r) => {
    globalThis.RESPUESTAS = r;
    globalThis.COMPARTIDOS = [];
    navigator.canShare = () => true;
    navigator.share = async (p) => {
      const a = globalThis.RESPUESTAS.shift();
      globalThis.COMPARTIDOS.push({ titulo: p.title, texto: p.text ?? null, archivo: p.files[0].name, tipo: p.files[0].type });
      if (a === 'cerrado') throw new DOMException('cerrado', 'AbortError');
      if (a === 'tarde') throw new DOMException('sin gesto', 'NotAllowedError');
    };
  }, respuestas);
}

function entregar(page, p) {
  return conModulos(page, M, (m, p) => { globalThis.ENTREGA = m.entrega.entregar(p); }, p);
}

test('a new version waits while a sheet is open and applies once none is', async () => {
  const srv = await servirWeb();
  const w = await abrirWeb(srv);
  try {
    const { page } = w;
    await controlada(page);
    await pantalla(page, 'region');
    await page.evaluate(() => { globalThis.MISMA_PAGINA = true; });
    await menuCompartir(page, ['tarde', 'si']);
    await entregar(page, { nombre: 'zelto-sync-ana.json', mime: 'application/json', data: '{"a":1}', accion: 'compartir', texto: 'Sincronizar' });
    await page.waitForSelector('#sheet [data-hoja="archivoListo"]');

    publicarOtraVersion(srv.www, 'v2prueba');
    await page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null, { timeout: 30000 });
    await page.waitForFunction(() => document.getElementById('toast').textContent.includes('versión nueva'));
    await page.waitForTimeout(4000);
    assert.equal(await page.evaluate(() => globalThis.MISMA_PAGINA), true, 'no reload while the sheet is open');

    // The sheet's button shares; the sheet goes, and the waiting version takes over.
    const recarga = page.waitForEvent('load', { timeout: 20000 });
    await page.click('[data-act="compartir-listo"]');
    await recarga;
    await page.waitForFunction(() => (document.documentElement.dataset.pantalla || 'cargando') !== 'cargando');
    assert.equal(await page.evaluate(() => globalThis.MISMA_PAGINA), undefined);
    assert.match(await page.content(), /v2prueba/);
    await controlada(page);
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['zelto-v2prueba']);
  } finally {
    await w.cerrar();
    await srv.detener();
  }
});

test('"Archivo listo": shares on the second tap, stays when the menu is closed, downloads when it fails again', async () => {
  const srv = await servirWeb();
  const w = await abrirWeb(srv, { locale: 'pt-BR' });
  try {
    const { page } = w;
    await pantalla(page, 'region');
    const resultado = () => page.evaluate(() => globalThis.ENTREGA);
    const archivo = { nombre: 'zelto-respaldo-2026-12-15.json', mime: 'application/json', data: '{"b":2}', accion: 'compartir', texto: 'Respaldo' };

    // Shared at once: nothing to show; the JSON goes without the text.
    await menuCompartir(page, ['si']);
    await entregar(page, archivo);
    assert.equal(await resultado(), true);
    assert.deepEqual(await page.evaluate(() => globalThis.COMPARTIDOS), [
      { titulo: archivo.nombre, texto: null, archivo: archivo.nombre, tipo: 'application/json' }]);

    // Refused, then closed by the user (the sheet stays), then refused again: downloaded.
    await menuCompartir(page, ['tarde', 'cerrado', 'tarde']);
    await entregar(page, { ...archivo, nombre: 'recibo-0001.pdf', mime: 'application/pdf', asunto: 'Recibo' });
    await page.waitForSelector('#sheet [data-hoja="archivoListo"]');
    assert.equal(await page.textContent('#sheet h2'), 'Arquivo pronto');
    assert.deepEqual(await page.evaluate(() => [...globalThis.FALTANTES.values()]), []);
    assert.deepEqual(await axeGraves(page), []);
    await captura(page, 'web-archivo-listo-pt');
    await page.click('[data-act="compartir-listo"]');
    await page.waitForTimeout(300);
    assert.equal(await page.locator('#sheet [data-hoja="archivoListo"]').count(), 1, 'closing the menu keeps the sheet');
    const descarga = page.waitForEvent('download');
    await page.click('[data-act="compartir-listo"]');
    assert.equal((await descarga).suggestedFilename(), 'recibo-0001.pdf');
    assert.equal(await resultado(), true);
    assert.equal(await page.locator('#sheet [data-hoja]').count(), 0);
    assert.deepEqual((await page.evaluate(() => globalThis.COMPARTIDOS)).map((c) => [c.titulo, c.texto]),
      [['Recibo', 'Respaldo'], ['Recibo', 'Respaldo'], ['Recibo', 'Respaldo']]);

    // Closing the sheet itself ends the delivery as not delivered.
    await menuCompartir(page, ['tarde']);
    await entregar(page, archivo);
    await page.waitForSelector('#sheet [data-hoja="archivoListo"]');
    await page.click('#sheet [data-act="close"]');
    assert.equal(await resultado(), false);
    assert.deepEqual(w.errores, []);
  } finally {
    await w.cerrar();
    await srv.detener();
  }
});

test('in the desktop program the web module is loaded and registers nothing', async () => {
  const z = await abrir();
  try {
    const r = await conModulos(z.page, { ...M, web: '/js/web/index.js' }, async (m) => ({
      cargado: !!document.querySelector('script[src="js/web/index.js"]') && typeof m.web.registrarSW === 'function',
      gancho: m.reg.GANCHO.web,
      pantalla: typeof m.reg.PANTALLA.instalar,
      hoja: typeof m.reg.HOJA.archivoListo,
      acciones: ['seguir-safari', 'compartir-listo'].filter((a) => m.reg.ACT[a]),
      entrega: m.entrega.ENTREGA_WEB.compartir,
      clase: document.documentElement.classList.contains('web'),
      debeInstalar: m.web.debeInstalar(),
      persistencia: await m.web.pedirPersistencia(),
      registros: (m.web.registrarSW(), (await navigator.serviceWorker.getRegistrations()).length),
    }));
    assert.deepEqual(r, {
      cargado: true, gancho: null, pantalla: 'undefined', hoja: 'undefined', acciones: [], entrega: null,
      clase: false, debeInstalar: false, persistencia: false, registros: 0,
    });
    assert.deepEqual(z.errores, []);
  } finally {
    await z.cerrar();
  }
});
