// The start sequence in Chromium: the first screen chosen from what the device holds, the terms
// acceptance record, and a database that cannot be opened.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar, conModulos, enApp } from './arnes.js';

const CUENTA = { id: 'cuenta', nombre: 'Ana Rojas', correo: 'ana@example.org', creado: '2026-01-02T10:00:00' };
const terminos = (version) => ({ id: 'terminos', version, fecha: '2026-01-02T10:00:00', idioma: 'es', pais: 'BO' });

test('the first screen follows from the account, the terms accepted and a remembered region', async () => {
  const casos = [
    { nombre: 'new device', meta: [], region: false, pantalla: 'region', despues: 'bienvenida' },
    { nombre: 'region remembered, no terms', meta: [], region: true, pantalla: 'terminos', despues: 'bienvenida' },
    { nombre: 'account, older terms', meta: [CUENTA, terminos('1.2')], region: false, pantalla: 'terminos', despues: 'login' },
    { nombre: 'account, current terms', meta: [CUENTA, terminos('1.3')], region: false, pantalla: 'login' },
    { nombre: 'no account, current terms', meta: [terminos('1.3')], region: false, pantalla: 'bienvenida' },
  ];
  for (const c of casos) {
    const z = await abrir();
    try {
      await z.page.evaluate((r) => {
        localStorage.clear();
        if (r) localStorage.setItem('zelto.region', JSON.stringify({ lang: 'es', pais: 'BO', moneda: 'BOB' }));
      }, c.region);
      if (c.meta.length) await z.sembrar({ meta: c.meta });
      else await cargar(z.page);
      const r = await conModulos(z.page, { e: '/js/app/estado.js' }, (m) => [m.e.UI.pantalla, m.e.UI.trasTerminos]);
      assert.deepEqual(r, [c.pantalla, c.despues], c.nombre);
    } finally {
      await z.cerrar();
    }
  }
});

test('accepting the terms stores the record, its copies, the log entry, and moves on', async () => {
  const z = await abrir({ reloj: '2026-12-15T09:30:00' });
  try {
    await z.sembrar({ meta: [CUENTA, terminos('1.2'), { id: 'ajustes', pais: 'BO', idioma: 'es', moneda: 'BOB' }] });
    const r = await conModulos(z.page, { a: '/js/app/arranque.js', e: '/js/app/estado.js' }, async (m) => {
      await m.a.aceptarTerminos();
      const leer = () => new Promise((ok) => {
        const q = indexedDB.open('zelto-prestamos');
        q.onsuccess = () => {
          const g = q.result.transaction('meta').objectStore('meta').get('terminos');
          g.onsuccess = () => { q.result.close(); ok(g.result); };
        };
      });
      return {
        guardado: await leer(), local: JSON.parse(localStorage.getItem('zelto.terminos')),
        ajustes: m.e.META.ajustes.terminos, pantalla: m.e.UI.pantalla,
        bitacora: Object.values(m.e.S.bitacora).map((b) => b.texto), aceptados: m.a.terminosAceptados(),
      };
    });
    assert.equal(r.guardado.version, '1.3');
    assert.match(r.guardado.fecha, /^2026-12-15T09:3\d:\d\d$/);
    assert.deepEqual([r.guardado.idioma, r.guardado.pais], ['es', 'BO']);
    assert.ok(r.guardado.dispositivo.length > 0 && r.guardado.dispositivo.length <= 160);
    assert.deepEqual(r.local, r.guardado);
    assert.equal(r.ajustes.dispositivo, undefined);
    assert.equal(r.ajustes.version, '1.3');
    assert.deepEqual(r.bitacora, ['Términos de uso v1.3 aceptados']);
    assert.equal(r.pantalla, 'login');
    assert.equal(r.aceptados.version, '1.3');
  } finally {
    await z.cerrar();
  }
});

test('a database that cannot be opened says so in the main area and stops', async () => {
  const z = await abrir();
  try {
    // A newer schema on disk makes opening with ours fail.
    await z.page.evaluate(() => new Promise((ok) => {
      const q = indexedDB.open('zelto-prestamos', 99);
      q.onsuccess = () => { q.result.close(); ok(); };
    }));
    await z.page.reload();
    await z.page.waitForFunction(() => document.getElementById('main').textContent.includes('almacenamiento'));
    const r = await z.page.evaluate(() => [document.getElementById('main').textContent, document.documentElement.dataset.pantalla]);
    assert.deepEqual(r, ['No se pudo abrir el almacenamiento de la PC.', 'cargando']);
  } finally {
    await z.cerrar();
  }
});

test('the documents load after the records: the app works without them, and their buttons appear once they arrive', async () => {
  const z = await abrir();
  try {
    let soltar;
    const retenido = new Promise((ok) => { soltar = ok; });
    await z.page.route('**/js/docs/index.js', async (r) => { await retenido; await r.continue(); });
    // a held module may keep the page's load event waiting
    await z.page.reload({ waitUntil: 'commit' });
    await z.page.waitForFunction(() => (document.documentElement.dataset.pantalla || 'cargando') !== 'cargando');
    await enApp(z.page);
    await z.page.click('#tabs [data-act="tab"][data-v="reportes"]');
    const botones = () => z.page.evaluate(() => [!!document.querySelector('#main [data-act="doc-enviar"]'),
      !!document.querySelector('#main [data-act="doc-excel"]')]);
    // the PDF module is not held: its button may already be there; the Excel one waits for the documents
    assert.equal((await botones())[1], false);
    assert.equal(await z.page.locator('#main h2, #main h3').first().isVisible(), true);
    soltar();
    await z.page.evaluate(async () => { await (await import('/js/app/estado.js')).TARDIOS; });
    assert.deepEqual(await botones(), [true, true]);
  } finally {
    await z.cerrar();
  }
});

test("a second start takes the page's files from the browser's copy without asking the program", async () => {
  const z = await abrir();
  try {
    const archivos = () => z.page.evaluate(async () => {
      await (await import('/js/app/estado.js')).TARDIOS;
      return performance.getEntriesByType('resource').filter((e) => !e.name.includes('/api/'))
        .map((e) => ({ ruta: new URL(e.name).pathname, bytes: e.transferSize }));
    });
    const primera = await archivos();
    const carpeta = primera[0].ruta.match(/^\/v\/[0-9a-f]{16}\//)?.[0];
    assert.ok(carpeta, primera[0].ruta);
    // every module, style sheet and font the page loads, late modules included, comes from the build's folder
    assert.deepEqual(primera.filter((a) => !a.ruta.startsWith(carpeta)), []);
    for (const ruta of ['js/app/arranque.js', 'js/docs/index.js', 'css/app.css']) {
      assert.ok(primera.some((a) => a.ruta === carpeta + ruta), ruta);
    }
    await cargar(z.page);
    const segunda = await archivos();
    // the same files again, except the tab's icon, which the browser keeps with its own icons
    const rutas = (xs) => xs.map((a) => a.ruta).filter((r) => r !== carpeta + 'icono.png').sort();
    assert.deepEqual(rutas(segunda), rutas(primera));
    assert.deepEqual(segunda.filter((a) => a.bytes !== 0), [], 'nothing asked of the program, not even a confirmation');
  } finally {
    await z.cerrar();
  }
});
