// Times the full Excel export in Chromium against the real host with 1,000 and 10,000 loans seeded:
// building the workbook as the export's delivery does (figures already worked out), its size, the page's
// peak JavaScript heap while building, sampled through the DevTools protocol, and the peak resident memory
// of the page's renderer process (which also counts byte buffers outside that heap), from /proc. Runs itself inside a
// private network namespace (the host binds a fixed port). With EXCEL_PERFIL=folder it also saves
// Chromium's CPU profile of each export there (excel-N.cpuprofile, for DevTools or bench/perfil.js).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { aislarEnRed, abrir, enApp, sembrar } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';

aislarEnRed(import.meta.url);

const MB = (b) => `${(b / 1048576).toFixed(1)} MB`;

// The renderer processes of this run's browser, found by its profile folder.
function renderizadores(perfil) {
  return fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).filter((pid) => {
    try {
      const linea = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      return linea.includes('--type=renderer') && linea.includes(perfil);
    } catch {
      return false;
    }
  });
}
// Writing 5 to clear_refs resets a process's peak resident size (VmHWM), read back from its status.
const reiniciarPico = (pids) => pids.forEach((pid) => { try { fs.writeFileSync(`/proc/${pid}/clear_refs`, '5'); } catch { /* gone */ } });
const picoResidente = (pids) => Math.max(0, ...pids.map((pid) => {
  try {
    return Number(/VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
  } catch {
    return 0;
  }
}));

const z = await abrir({ ancho: 1280 });
try {
  const { page } = z;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const heap = async () => (await cdp.send('Runtime.getHeapUsage')).usedSize;
  // EXCEL_N=1000 measures one size only
  for (const n of process.env.EXCEL_N ? [Number(process.env.EXCEL_N)] : [1000, 10000]) {
    // a book of 10,000 loans takes a while to open on a busy machine
    await sembrar(page, carteraBanco(n), undefined, 180000);
    await enApp(page);
    await cdp.send('HeapProfiler.collectGarbage');
    const base = await heap();
    let pico = base, midiendo = true;
    const muestreo = (async () => {
      while (midiendo) {
        pico = Math.max(pico, await heap().catch(() => 0));
        await new Promise((r) => setTimeout(r, 50));
      }
    })();
    const perfil = process.env.EXCEL_PERFIL;
    if (perfil) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 1000 });
      await cdp.send('Profiler.start');
    }
    const pids = renderizadores(page.context().perfil);
    reiniciarPico(pids);
    const carga0 = os.loadavg()[0];
    const r = await page.evaluate(async () => {
      const { libroExcel } = await import('/js/docs/index.js');
      const t = performance.now();
      const data = await libroExcel();
      return { ms: performance.now() - t, bytes: data.length };
    });
    midiendo = false;
    await muestreo;
    if (perfil) {
      const { profile } = await cdp.send('Profiler.stop');
      fs.mkdirSync(perfil, { recursive: true });
      fs.writeFileSync(path.join(perfil, `excel-${n}.cpuprofile`), JSON.stringify(profile));
    }
    const carga1 = os.loadavg()[0];
    const rss = pids.length ? `, renderer peak resident ${MB(picoResidente(pids))}` : '';
    console.log(`Excel export of ${n.toLocaleString('en')} loans: ${(r.ms / 1000).toFixed(2)} s, file ${MB(r.bytes)}, page heap peak ${MB(pico)} (${MB(base)} before)${rss}; load average ${carga0.toFixed(1)} → ${carga1.toFixed(1)} (target for 10,000: < 15 s, < 1 GB)`);
  }
} finally {
  await z.cerrar();
}
