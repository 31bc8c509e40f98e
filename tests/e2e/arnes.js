// Browser test harness: starts the real host binary on a fresh data folder, drives Debian's
// Chromium through playwright-core in a fresh profile, seeds records and takes screenshots.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { STORES, DB_REAL } from '../../www/js/core/idb.js';

const RAIZ = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BIN = process.env.ZELTO_BIN || path.join(RAIZ, 'build/zelto');
export const URL_BASE = 'http://127.0.0.1:47811/';
export const SALIDA = path.join(RAIZ, 'tests/e2e/salida');

const ARGS_CHROMIUM = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const espera = (ms) => new Promise((r) => setTimeout(r, ms));

// Starts build/zelto --sin-ventana with LOCALAPPDATA and HOME in a temporary folder and waits
// until it answers. Gives { proceso, datos, casa, documentos, salida(), detener() }.
export async function iniciarHost({ datos } = {}) {
  if (!fs.existsSync(BIN)) throw new Error(`no existe ${BIN}: ejecuta make build`);
  const casa = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-casa-'));
  datos = datos || fs.mkdtempSync(path.join(os.tmpdir(), 'zp-datos-'));
  const env = { ...process.env, LOCALAPPDATA: datos, HOME: casa, XDG_DOCUMENTS_DIR: path.join(casa, 'Documents') };
  delete env.ZELTO_SIN_VENTANA;
  // --portable: these runs start from the build folder and must not offer to install themselves.
  const proceso = spawn(BIN, ['--portable', '--sin-ventana'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let salida = '';
  proceso.stdout.on('data', (b) => { salida += b; });
  proceso.stderr.on('data', (b) => { salida += b; });
  let terminado = false;
  proceso.on('exit', () => { terminado = true; });
  const limite = Date.now() + 10000;
  for (;;) {
    if (terminado) throw new Error(`el host terminó al iniciar: ${salida}`);
    try {
      const r = await fetch(URL_BASE + 'zelto-local');
      if (r.ok) break;
    } catch { /* not listening yet */ }
    if (Date.now() > limite) { proceso.kill('SIGKILL'); throw new Error(`el host no respondió: ${salida}`); }
    await espera(50);
  }
  return {
    proceso, datos, casa, documentos: path.join(casa, 'Documents'),
    salida: () => salida,
    async detener() {
      if (!terminado) {
        proceso.kill('SIGTERM');
        for (let i = 0; i < 40 && !terminado; i++) await espera(50);
        if (!terminado) proceso.kill('SIGKILL');
      }
    },
  };
}

// Launches Chromium in a fresh profile, Spanish by default (`zona`: an IANA time zone for the page).
// Gives the persistent context.
export async function lanzarChromium({ ancho = 390, alto = 800, oscuro = false, locale = 'es-BO', args = [], zona, userAgent } = {}) {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-perfil-'));
  const ctx = await chromium.launchPersistentContext(perfil, {
    executablePath: '/usr/bin/chromium', headless: true,
    args: [...ARGS_CHROMIUM, ...args],
    viewport: { width: ancho, height: alto },
    colorScheme: oscuro ? 'dark' : 'light',
    locale,
    ...(zona ? { timezoneId: zona } : {}),
    ...(userAgent ? { userAgent } : {}),
  });
  ctx.perfil = perfil;
  return ctx;
}

// Host + browser + one page. `reloj` (a date or text) fixes the page clock before load;
// `ir` false leaves the page blank so the test can prepare routes first.
export async function abrir({ reloj, ir = true, ancho, alto, oscuro, locale, args, zona } = {}) {
  const host = await iniciarHost();
  let ctx;
  try {
    ctx = await lanzarChromium({ ancho, alto, oscuro, locale, args, zona });
  } catch (e) {
    await host.detener();
    throw e;
  }
  const page = ctx.pages()[0] || await ctx.newPage();
  const errores = [];
  page.on('pageerror', (e) => errores.push(e));
  if (reloj !== undefined) await page.clock.install({ time: new Date(reloj) });
  // a page that never loads must not leave its browser and host running, or the test file never ends
  if (ir) {
    try {
      await cargar(page);
    } catch (e) {
      await ctx.close().catch(() => {});
      await host.detener();
      fs.rmSync(ctx.perfil, { recursive: true, force: true });
      throw e;
    }
  }
  return {
    host, ctx, page, errores,
    nuevaPagina: () => ctx.newPage(),
    sembrar: (registros, db) => sembrar(page, registros, db),
    captura: (nombre, p = page) => captura(p, nombre),
    async cerrar() {
      await ctx.close().catch(() => {});
      await host.detener();
      fs.rmSync(ctx.perfil, { recursive: true, force: true });
    },
  };
}

// Loads the page and waits until the start sequence has left the loading screen and every record is in
// memory (the screens before the app are drawn while the records are still being read).
export async function cargar(page, url = URL_BASE, espera = 10000) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.pantalla
    && document.documentElement.dataset.pantalla !== 'cargando', null, { timeout: espera });
  // the records, then the modules that load after them
  await page.evaluate(async () => {
    const estado = await import('/js/app/estado.js');
    await estado.CARGA;
    await estado.TARDIOS;
  });
}

// Waits until the page shows the start screen `nombre` ("region", "bienvenida", "login", "app"…).
export function enPantalla(page, nombre, timeout = 15000) {
  return page.waitForFunction((x) => document.documentElement.dataset.pantalla === x, nombre, { timeout });
}

// A first start walked as a new user would: Bolivia as region, both terms boxes, then the welcome screen.
export async function aLaBienvenida(page) {
  await enPantalla(page, 'region');
  await page.click('[data-act="reg-pais"][data-v="BO"]');
  await page.click('[data-act="reg-ok"]');
  await enPantalla(page, 'terminos');
  await page.check('#t-ck1');
  await page.check('#t-ck2');
  await page.click('[data-act="terminos-ok"]');
  await enPantalla(page, 'bienvenida');
}

// From a first start to the app: the welcome screen, «Crear mi cuenta», the form, the recovery code kept.
export async function crearCuentaNueva(page, { nombre = 'Ana María Rojas', correo = 'ana@correo.bo', pw }) {
  await aLaBienvenida(page);
  await page.click('[data-act="auth-ir"][data-v="registro"]');
  await enPantalla(page, 'registro');
  await page.fill('#r-nombre', nombre);
  await page.fill('#r-correo', correo);
  await page.fill('#r-pw', pw);
  await page.fill('#r-pw2', pw);
  await page.click('form[data-form="registro"] button[type="submit"]');
  await enPantalla(page, 'codigo');
  await page.check('#c-ok');
  await page.click('[data-act="auth-continuar"]');
  await enPantalla(page, 'app');
}

// Opens Ajustes on a section the way the user does: the tab, then the segmented bar.
export async function aAjustes(page, sub) {
  await page.click('#tabs [data-act="tab"][data-v="ajustes"]');
  await page.click(`#main [data-act="seg"][data-k="aj"][data-v="${sub}"]`);
  await page.waitForSelector(`#main .aj-seccion[data-aj="${sub}"]`);
}

// Writes records straight into the page's database (`registros`: store name → list of records)
// and reloads the page so the start sequence reads them (`espera`: how long the start may take).
export async function sembrar(page, registros, db = DB_REAL, espera = 10000) {
  await page.evaluate(async ({ registros, db, STORES }) => {
    const base = await new Promise((ok, mal) => {
      const r = indexedDB.open(db, 2);
      r.onupgradeneeded = () => {
        for (const s of STORES) if (!r.result.objectStoreNames.contains(s)) r.result.createObjectStore(s, { keyPath: 'id' });
      };
      r.onsuccess = () => ok(r.result);
      r.onerror = () => mal(r.error);
    });
    const nombres = Object.keys(registros);
    await new Promise((ok, mal) => {
      const tx = base.transaction(nombres, 'readwrite');
      for (const n of nombres) for (const reg of registros[n]) tx.objectStore(n).put(reg);
      tx.oncomplete = ok;
      tx.onerror = () => mal(tx.error);
    });
    base.close();
  }, { registros, db, STORES });
  await cargar(page, page.url(), espera);
}

export async function captura(page, nombre) {
  fs.mkdirSync(SALIDA, { recursive: true });
  const archivo = path.join(SALIDA, `${nombre}.png`);
  await page.screenshot({ path: archivo, fullPage: false });
  return archivo;
}

// Calls a host API route from the test side with the page's token.
export async function api(page, ruta, datos = {}) {
  return page.evaluate(({ ruta, datos }) => window.ZeltoDesktop.api(ruta, datos), { ruta, datos });
}

// Shows the application screen as after an unlock, without an account, and draws it.
export async function enApp(page) {
  await page.evaluate(async () => {
    const { UI, CARGA } = await import('/js/app/estado.js');
    const { render } = await import('/js/app/dibujo.js');
    await CARGA;
    UI.pantalla = 'app';
    render();
  });
}

// Runs `fn(modulos, arg)` in the page with the app's own modules loaded by path.
export async function conModulos(page, rutas, fn, arg) {
  return page.evaluate(async ({ rutas, fuente, arg }) => {
    const m = {};
    for (const [k, r] of Object.entries(rutas)) m[k] = await import(r);
    return (0, eval)(`(${fuente})`)(m, arg);
  }, { rutas, fuente: fn.toString(), arg });
}

// For scripts run outside the test runner (benchmarks): re-runs the script at `url` inside a private
// network namespace, since the host binds the shared fixed port, and exits with its status.
export function aislarEnRed(url) {
  if (process.env.ZELTO_AISLADO) return;
  process.env.ZELTO_BIN ||= BIN;
  const archivo = fileURLToPath(url);
  const r = spawnSync('unshare', ['-n', 'bash', '-c', `ip link set lo up && exec node ${JSON.stringify(archivo)}`],
    { stdio: 'inherit', env: { ...process.env, ZELTO_AISLADO: '1' } });
  process.exit(r.status ?? 1);
}

// Serves the page to `page` without the host's injected facts, as a plain web page would be.
export async function sinHechos(page) {
  await page.route(URL_BASE, async (route) => {
    const r = await route.fetch();
    const cuerpo = (await r.text()).replace(/<script>window\.ZELTO_ESCRITORIO=.*?<\/script>\n?/s, '');
    await route.fulfill({ response: r, body: cuerpo });
  });
}
