// Times the PDF documents in Chromium against the real host: the first receipt after start-up (the PDF
// library's load included) and a warm one, each from the button to the bytes handed to delivery; the
// contract of one loan, warm; and the portfolio report with 1,000 and 10,000 loans (time, pages, memory).
// Targets: warm receipt < 150 ms, first < 1 s, warm contract < 300 ms, the 1,000-loan report < 3 s.
// Runs itself inside a private network namespace, since the host binds the shared fixed port.
import fs from 'node:fs';
import { aislarEnRed, abrir, enApp } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';

aislarEnRed(import.meta.url);

// Builds a document through the dispatcher's own steps (build, bytes), without the host's save.
const construir = (page, tipo, id) => page.evaluate(async ({ tipo, id }) => {
  const { TIPOS_DOC, bytesDoc } = await import('/js/pdf/generar.js');
  const e = TIPOS_DOC[tipo];
  const t = performance.now();
  const bytes = await bytesDoc(e, e.datos(id));
  const ms = performance.now() - t;
  const paginas = (new TextDecoder('latin1').decode(new Uint8Array(bytes)).match(/\/Type \/Page\b/g) || []).length;
  return { ms, kb: bytes.byteLength / 1024, paginas };
}, { tipo, id });

// The drawing is one synchronous task, which no timer inside the page can sample: the peak is read from
// outside, as the renderer processes' high-water mark of resident memory (VmHWM) and, for the JS heap,
// what V8 holds right after the document is made, before any collection.
const leer = (pid, f) => { try { return fs.readFileSync(`/proc/${pid}/${f}`, 'utf8'); } catch { return ''; } };
function renderers(perfil) {
  const pids = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const navegador = pids.find((p) => leer(p, 'cmdline').includes(perfil) && !leer(p, 'cmdline').includes('--type='));
  return pids.filter((p) => leer(p, 'cmdline').includes('--type=renderer')
    && ((/PPid:\s+(\d+)/.exec(leer(p, 'status')) || [])[1] === navegador || leer(p, 'cmdline').includes(perfil)));
}
const picoRenderer = (perfil) => Math.max(0, ...renderers(perfil).map((p) => Number((/VmHWM:\s+(\d+)/.exec(leer(p, 'status')) || [])[1] || 0))) / 1024;
// CPU seconds the renderers have used (user + system): unlike the clock, not stretched by other work on the machine.
const cpuRenderer = (perfil) => renderers(perfil).reduce((s, p) => {
  const campos = leer(p, 'stat').replace(/^.*\) /, '').split(' ');
  return s + (Number(campos[11]) + Number(campos[12])) / 100;
}, 0);

async function recibos() {
  const z = await abrir({ reloj: '2026-12-15T10:00:00' });
  try {
    await z.sembrar(carteraBanco(200));
    await enApp(z.page);
    const cpu0 = cpuRenderer(z.ctx.perfil);
    const primero = await construir(z.page, 'recibo', 'pg1-0');
    primero.cpu = cpuRenderer(z.ctx.perfil) - cpu0;
    const tibios = [];
    for (const i of [2, 3, 4, 5, 6, 8, 9, 10, 11]) tibios.push((await construir(z.page, 'recibo', `pg${i}-0`)).ms);
    tibios.sort((a, b) => a - b);
    return { primero: primero.ms, cpuPrimero: primero.cpu, tibio: tibios[4] };
  } finally {
    await z.cerrar();
  }
}

async function cartera(n) {
  const z = await abrir({ reloj: '2026-12-15T10:00:00', args: ['--js-flags=--expose-gc'] });
  try {
    // on a busy machine 10,000 loans may take longer to open than the harness waits: wait on
    try {
      await z.sembrar(carteraBanco(n));
    } catch {
      await z.page.waitForFunction(() => document.documentElement.dataset.pantalla !== 'cargando', null, { timeout: 180000 });
    }
    await enApp(z.page);
    // the library is loaded and the figures built first: what is timed is the report alone
    await construir(z.page, 'recibo', 'pg1-0');
    await z.page.evaluate(() => globalThis.gc && globalThis.gc());
    const cdp = await z.ctx.newCDPSession(z.page);
    const antes = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    const cpu0 = cpuRenderer(z.ctx.perfil);
    const r = await construir(z.page, 'cartera', '');
    const cpu = cpuRenderer(z.ctx.perfil) - cpu0;
    const despues = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    return { ...r, cpu, heapMB: despues / 1048576, heapAntesMB: antes / 1048576, rssMB: picoRenderer(z.ctx.perfil) };
  } finally {
    await z.cerrar();
  }
}

// The contract of one loan, warm (library loaded, one contract made first): the median of nine, each a
// different loan, so that no template filling is reused.
async function contratos() {
  const z = await abrir({ reloj: '2026-12-15T10:00:00' });
  try {
    await z.sembrar(carteraBanco(200));
    await enApp(z.page);
    await construir(z.page, 'contrato', 'pr0');
    const tibios = [];
    let paginas = 0;
    for (const i of [1, 2, 3, 4, 5, 6, 7, 8, 9]) {
      const c = await construir(z.page, 'contrato', `pr${i}`);
      tibios.push(c.ms);
      paginas = Math.max(paginas, c.paginas);
    }
    tibios.sort((a, b) => a - b);
    return { tibio: tibios[4], peor: tibios[8], paginas };
  } finally {
    await z.cerrar();
  }
}

const ms = (x) => `${x.toFixed(0)} ms`;
const r = await recibos();
console.log(`receipt (A5): first after start-up ${ms(r.primero)} (renderer CPU ${r.cpuPrimero.toFixed(2)} s; target < 1 s), warm median ${ms(r.tibio)} (target < 150 ms)`);
const k = await contratos();
console.log(`contract of one loan, warm: median ${ms(k.tibio)}, slowest of nine ${ms(k.peor)}, up to ${k.paginas} pages (target < 300 ms)`);
for (const n of [1000, 10000]) {
  const c = await cartera(n);
  console.log(`portfolio report, ${n.toLocaleString('en')} loans: ${ms(c.ms)} (renderer CPU ${c.cpu.toFixed(2)} s), ${c.paginas} pages, ${c.kb.toFixed(0)} KB;`
    + ` JS heap ${c.heapAntesMB.toFixed(0)} MB before, ${c.heapMB.toFixed(0)} MB after; renderer peak RSS ${c.rssMB.toFixed(0)} MB`
    + (n === 1000 ? ' (target < 3 s)' : ''));
}
