// Times the shell in Chromium against the real host: from starting the host to the first drawn
// screen (cold: fresh data folder and browser profile), and one `render` with 1,000 loans seeded.
// Runs itself inside a private network namespace, since the host binds the shared fixed port.
import { performance } from 'node:perf_hooks';
import { aislarEnRed, abrir, iniciarHost, lanzarChromium, cargar, enApp, URL_BASE } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';

aislarEnRed(import.meta.url);

const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

async function arranqueFrio() {
  const ctx = await lanzarChromium();
  const page = ctx.pages()[0] || await ctx.newPage();
  // The page notes, on its own clock, the first frame after the start sequence chose a screen.
  await page.addInitScript(() => {
    const mirar = () => {
      const p = document.documentElement && document.documentElement.dataset.pantalla;
      if (p && p !== 'cargando') window.dibujadoEn = performance.now();
      else requestAnimationFrame(mirar);
    };
    requestAnimationFrame(mirar);
  });
  const t0 = performance.now();
  const host = await iniciarHost();
  const t1 = performance.now();
  try {
    await cargar(page, URL_BASE);
    await page.waitForFunction(() => window.dibujadoEn);
    const pagina = await page.evaluate(() => window.dibujadoEn);
    return { total: t1 - t0 + pagina, host: t1 - t0, pagina, conHarness: performance.now() - t0 };
  } finally {
    await ctx.close();
    await host.detener();
  }
}

async function renderCon1000() {
  const z = await abrir({ ancho: 1280 });
  try {
    const { page } = z;
    await z.sembrar(carteraBanco(1000));
    await enApp(page);
    // The busiest view registered: the tab whose markup is largest.
    return await page.evaluate(async () => {
      const { UI, fijarDirty } = await import('/js/app/estado.js');
      const { VISTA } = await import('/js/views/registro.js');
      const { render } = await import('/js/app/dibujo.js');
      let tab = 'inicio', max = -1;
      for (const [t, f] of Object.entries(VISTA)) {
        UI.tab = t;
        const n = String(f()).length;
        if (n > max) { max = n; tab = t; }
      }
      UI.tab = tab;
      const t = performance.now();
      String(VISTA[tab]());
      const marcado = performance.now() - t;
      const medir = (sucio) => {
        const xs = [];
        for (let i = 0; i < 15; i++) {
          if (sucio) fijarDirty(true);
          const t = performance.now();
          render();
          xs.push(performance.now() - t);
        }
        return xs.sort((a, b) => a - b)[7];
      };
      return { tab, vistas: Object.keys(VISTA).length, frio: medir(true), tibio: medir(false), marcado };
    });
  } finally {
    await z.cerrar();
  }
}

const frios = [];
for (let i = 0; i < 5; i++) frios.push(await arranqueFrio());
const med = (k) => ms(mediana(frios.map((f) => f[k])));
console.log(`host started → first screen drawn in Chromium (cold, median of 5): ${med('total')} (target < 1000 ms)`
  + `\n  host answering ${med('host')}, page from navigation to drawn frame ${med('pagina')}, as seen through the harness ${med('conHarness')}`);
const r = await renderCon1000();
console.log(`render with 1,000 loans, screen "${r.tab}" (${r.vistas} views registered): figures stale ${ms(r.frio)}, figures fresh ${ms(r.tibio)} (target < 16 ms)`
  + `\n  of which the view's own markup ${ms(r.marcado)}`);
