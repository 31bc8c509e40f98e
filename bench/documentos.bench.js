// Times the PDF documents in Chromium against the real host: the first receipt after start-up (the PDF
// library's load included) and a warm one, each from the button to the bytes handed to delivery; and the
// portfolio report with 1,000 and 10,000 loans (time, pages, the page's peak JS heap while drawing).
// Targets: warm receipt < 150 ms, first < 1 s, the 1,000-loan report < 3 s.
// Runs itself inside a private network namespace, since the host binds the shared fixed port.
import { aislarEnRed, abrir, enApp } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';

aislarEnRed(import.meta.url);

// Builds a document through the dispatcher's own steps (build, bytes), without the host's save.
const construir = (page, tipo, id) => page.evaluate(async ({ tipo, id }) => {
  const { TIPOS_DOC, bytesDoc } = await import('/js/pdf/generar.js');
  const e = TIPOS_DOC[tipo];
  let pico = performance.memory ? performance.memory.usedJSHeapSize : 0;
  const vigia = setInterval(() => { if (performance.memory) pico = Math.max(pico, performance.memory.usedJSHeapSize); }, 5);
  const t = performance.now();
  const bytes = await bytesDoc(e, e.datos(id));
  const ms = performance.now() - t;
  clearInterval(vigia);
  if (performance.memory) pico = Math.max(pico, performance.memory.usedJSHeapSize);
  const paginas = (new TextDecoder('latin1').decode(new Uint8Array(bytes)).match(/\/Type \/Page\b/g) || []).length;
  return { ms, kb: bytes.byteLength / 1024, paginas, picoMB: pico / 1048576 };
}, { tipo, id });

async function recibos() {
  const z = await abrir({ reloj: '2026-12-15T10:00:00', args: ['--enable-precise-memory-info'] });
  try {
    await z.sembrar(carteraBanco(200));
    await enApp(z.page);
    const primero = await construir(z.page, 'recibo', 'pg1-0');
    const tibios = [];
    for (const i of [2, 3, 4, 5, 6, 8, 9, 10, 11]) tibios.push((await construir(z.page, 'recibo', `pg${i}-0`)).ms);
    tibios.sort((a, b) => a - b);
    return { primero: primero.ms, tibio: tibios[4] };
  } finally {
    await z.cerrar();
  }
}

async function cartera(n) {
  const z = await abrir({ reloj: '2026-12-15T10:00:00', args: ['--enable-precise-memory-info', '--js-flags=--expose-gc'] });
  try {
    await z.sembrar(carteraBanco(n));
    await enApp(z.page);
    // the library is loaded and the figures built first: what is timed is the report alone
    await construir(z.page, 'recibo', 'pg1-0');
    await z.page.evaluate(() => globalThis.gc && globalThis.gc());
    return await construir(z.page, 'cartera', '');
  } finally {
    await z.cerrar();
  }
}

const ms = (x) => `${x.toFixed(0)} ms`;
const r = await recibos();
console.log(`receipt (A5): first after start-up ${ms(r.primero)} (target < 1 s), warm median ${ms(r.tibio)} (target < 150 ms)`);
for (const n of [1000, 10000]) {
  const c = await cartera(n);
  console.log(`portfolio report, ${n.toLocaleString('en')} loans: ${ms(c.ms)}, ${c.paginas} pages, ${c.kb.toFixed(0)} KB, peak JS heap ${c.picoMB.toFixed(0)} MB`
    + (n === 1000 ? ' (target < 3 s)' : ''));
}
