// The published web app: the size of the folder `make web` writes, and the time to a usable page
// (the start sequence past its loading screen) on a reload with the browser offline, every file
// coming from the service worker's cache; the first, online visit for comparison.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { aislarEnRed, lanzarChromium } from '../tests/e2e/arnes.js';
import { servirWeb } from '../tests/e2e/nginx.js';
import { publicar } from '../scripts/web.mjs';

aislarEnRed(import.meta.url);

function tamano(dir) {
  let bytes = 0, archivos = 0;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) { const t = tamano(p); bytes += t.bytes; archivos += t.archivos; } else { bytes += fs.statSync(p).size; archivos += 1; }
  }
  return { bytes, archivos };
}

const usable = (page) => page.waitForFunction(
  () => (document.documentElement.dataset.pantalla || 'cargando') !== 'cargando', null, { timeout: 30000 });

const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-web-bench-'));
publicar(carpeta);
const t = tamano(carpeta);
console.log(`carpeta publicada: ${(t.bytes / 1048576).toFixed(2)} MiB en ${t.archivos} archivos`);

const srv = await servirWeb({ origen: carpeta });
const ctx = await lanzarChromium();
try {
  const page = ctx.pages()[0] || await ctx.newPage();
  let t0 = Date.now();
  await page.goto(srv.url);
  await usable(page);
  console.log(`primera visita (en línea, nginx local): ${Date.now() - t0} ms`);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 });
  await srv.detener();
  await ctx.setOffline(true);
  const xs = [];
  for (let i = 0; i < 9; i++) {
    t0 = Date.now();
    await page.reload();
    await usable(page);
    xs.push(Date.now() - t0);
  }
  xs.sort((a, b) => a - b);
  console.log(`sin conexión, desde la caché del service worker: mediana ${xs[4]} ms (mín ${xs[0]}, máx ${xs[8]}) en 9 recargas`);
} finally {
  await ctx.close().catch(() => {});
  fs.rmSync(ctx.perfil, { recursive: true, force: true });
  await srv.detener();
  fs.rmSync(carpeta, { recursive: true, force: true });
}
