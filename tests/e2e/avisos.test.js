// The daily collection notice on the desktop, in Chromium against the real host with a fixed clock: the
// page hands the calendar to the bridge, the bridge shows the day's line as a notification at the chosen
// hour, once a day; nothing is handed over in demo mode.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar, URL_BASE } from './arnes.js';
import { libro, enRegion } from './libro_datos.js';

// Records every notification the page makes, then lets the browser's own constructor run.
function espiarNotificaciones() {
  const Original = window.Notification;
  window.__avisos = [];
  window.Notification = class extends Original {
    constructor(titulo, o = {}) {
      window.__avisos.push({ titulo, body: o.body, icon: o.icon, tag: o.tag });
      super(titulo, o);
    }
  };
}

const avisos = (page) => page.evaluate(() => window.__avisos);

test('the day\'s notice shows at the chosen hour, once, and never from the demo', async () => {
  const z = await abrir({ reloj: '2026-12-15T07:58:00', ir: false });
  const { page, ctx } = z;
  try {
    await ctx.grantPermissions(['notifications'], { origin: new URL(URL_BASE).origin });
    await ctx.addInitScript(espiarNotificaciones);
    await cargar(page);
    await z.sembrar(libro());
    await enRegion(z);
    await page.waitForFunction(() => localStorage.getItem('zelto.avisospc'));
    const cfg = await page.evaluate(() => JSON.parse(localStorage.getItem('zelto.avisospc')));
    assert.deepEqual([cfg.hora, cfg.minuto, cfg.activo, cfg.titulo], [8, 0, true, 'Cobranza de hoy']);
    assert.equal(Object.keys(cfg.mapa).length, 45);
    // before the hour nothing shows
    await page.clock.fastForward('01:00');
    assert.deepEqual(await avisos(page), []);

    await page.clock.fastForward('02:00');
    await page.waitForFunction(() => window.__avisos.length > 0);
    const [n] = await avisos(page);
    assert.equal(n.titulo, 'Cobranza de hoy');
    assert.match(n.body, /^Hoy vence 1 cuota \(Bs [\d.,]+\) · 3 préstamos en mora$/);
    assert.equal(n.icon, 'icono.png');
    assert.equal(n.tag, 'zelto-2026-12-15');

    // once a day: neither the next checks nor a reload show it again
    await page.clock.fastForward('05:00');
    assert.equal((await avisos(page)).length, 1);
    await cargar(page);
    await page.clock.fastForward('01:05');
    assert.deepEqual(await avisos(page), []);

    // the demo hands nothing to the platform
    await page.evaluate(() => {
      localStorage.removeItem('zelto.avisospc');
      localStorage.setItem('zelto.demo', '1');
    });
    await cargar(page);
    await page.waitForSelector('.banner-demo');
    await page.clock.fastForward('00:05');
    assert.equal(await page.evaluate(() => localStorage.getItem('zelto.avisospc')), null);
  } finally {
    await z.cerrar();
  }
});
