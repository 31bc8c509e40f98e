// Leaving and coming back, and the day change, in Chromium with the page clock fixed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp } from './arnes.js';

// The desktop learns of leaving and returning from the page's visibility.
async function ausencia(page, ms, { traspaso = false } = {}) {
  if (traspaso) {
    await page.evaluate(() => document.getElementById('main').insertAdjacentHTML('beforeend',
      '<a id="wa" data-act="ext" href="https://wa.me/59171234567">WhatsApp</a>'));
    await page.click('#wa');
  }
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => window.visibilidad || 'visible' });
    window.visibilidad = 'hidden';
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.clock.fastForward(ms);
  await page.evaluate(() => {
    window.visibilidad = 'visible';
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.clock.runFor(50);
  return page.evaluate(() => document.documentElement.dataset.pantalla);
}

test('lock delay on return: hand-overs never lock, ordinary absences lock after the delay', async () => {
  const casos = [
    { bloqueo: 5, min: 10, traspaso: true, pantalla: 'app' },
    { bloqueo: 5, min: 6, traspaso: false, pantalla: 'login' },
    { bloqueo: 5, min: 4, traspaso: false, pantalla: 'app' },
    { bloqueo: -1, min: 600, traspaso: false, pantalla: 'app' },
    { bloqueo: 0, min: 0, traspaso: false, pantalla: 'login' },
    { bloqueo: 0, min: 0, traspaso: true, pantalla: 'app' },
  ];
  const z = await abrir({ reloj: '2026-12-15T10:00:00' });
  try {
    await z.page.route('**/api/abrir', (r) => r.fulfill({ body: '{"ok":true}', contentType: 'application/json' }));
    for (const c of casos) {
      await z.page.evaluate(async (b) => {
        const { META } = await import('/js/app/estado.js');
        META.ajustes.bloqueo = b;
      }, c.bloqueo);
      await enApp(z.page);
      const pantalla = await ausencia(z.page, c.min * 60_000, { traspaso: c.traspaso });
      assert.equal(pantalla, c.pantalla, JSON.stringify(c));
    }
  } finally {
    await z.cerrar();
  }
});

test('the header date and the figures roll over within a minute of midnight', async () => {
  const z = await abrir({ reloj: '2026-12-15T23:59:30' });
  try {
    await enApp(z.page);
    const hoy = () => z.page.evaluate(async () => {
      const { D } = await import('/js/app/estado.js');
      return [document.getElementById('hoy').textContent, D && D.hoy];
    });
    assert.deepEqual(await hoy(), ['15/12/2026', '2026-12-15']);
    await z.page.clock.runFor(61_000);
    assert.deepEqual(await hoy(), ['16/12/2026', '2026-12-16']);
  } finally {
    await z.cerrar();
  }
});
