// Times the full Excel export in Chromium against the real host with 1,000 and 10,000 loans seeded:
// building the workbook as the export button does (library already loaded), its size, and the page's
// peak JavaScript heap while building, sampled through the DevTools protocol. Runs itself inside a
// private network namespace (the host binds a fixed port).
import { aislarEnRed, abrir, enApp, sembrar } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';

aislarEnRed(import.meta.url);

const MB = (b) => `${(b / 1048576).toFixed(1)} MB`;

const z = await abrir({ ancho: 1280 });
try {
  const { page } = z;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const heap = async () => (await cdp.send('Runtime.getHeapUsage')).usedSize;
  for (const n of [1000, 10000]) {
    // a book of 10,000 loans takes a while to open on a busy machine
    await sembrar(page, carteraBanco(n), undefined, 180000);
    await enApp(page);
    // the library loads once, on the first export; it is timed apart
    const carga = await page.evaluate(async () => {
      const t = performance.now();
      await new Promise((ok, mal) => {
        if (window.ExcelJS) { ok(); return; }
        const s = document.createElement('script');
        s.src = 'lib/exceljs.min.js';
        s.onload = ok;
        s.onerror = mal;
        document.head.appendChild(s);
      });
      return performance.now() - t;
    });
    await cdp.send('HeapProfiler.collectGarbage');
    const base = await heap();
    let pico = base, midiendo = true;
    const muestreo = (async () => {
      while (midiendo) {
        pico = Math.max(pico, await heap().catch(() => 0));
        await new Promise((r) => setTimeout(r, 50));
      }
    })();
    const r = await page.evaluate(async () => {
      const { archivoExcel } = await import('/js/docs/index.js');
      const t = performance.now();
      const f = await archivoExcel();
      return { ms: performance.now() - t, bytes: f.data.length };
    });
    midiendo = false;
    await muestreo;
    console.log(`Excel export of ${n.toLocaleString('en')} loans: ${(r.ms / 1000).toFixed(2)} s, file ${MB(r.bytes)}, page heap peak ${MB(pico)} (${MB(base)} before); library load ${carga.toFixed(0)} ms (target for 10,000: < 15 s, < 1 GB)`);
  }
} finally {
  await z.cerrar();
}
