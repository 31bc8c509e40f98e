// The desktop bridge in Chromium against the real host: built from the injected facts or not at
// all, the call primitive, outside links and windows, the single active window, the daily notice.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar, sinHechos, URL_BASE } from './arnes.js';

let z;
before(async () => { z = await abrir(); });
after(() => z.cerrar());

// Records every call that reaches a host route, then lets it through to the host.
async function espiarAPI(page) {
  const llamadas = [];
  await page.route('**/api/**', async (route) => {
    const r = route.request();
    // the page's sync relay keeps a long-poll going; it is not one of the calls under test
    if (r.url().endsWith('/api/sync/esperar')) return route.continue();
    llamadas.push({ ruta: new URL(r.url()).pathname.slice(5), cuerpo: r.postDataJSON(), token: r.headers()['x-zelto'] });
    await route.continue();
  });
  return llamadas;
}

test('the page boots with the injected facts and builds ZeltoDesktop', async () => {
  const r = await z.page.evaluate(() => ({
    hechos: window.ZELTO_ESCRITORIO, escritorio: window.ZeltoDesktop.escritorio, token: window.ZeltoDesktop.token,
    version: window.ZeltoDesktop.version(), huella: window.ZeltoDesktop.huellaDisponible(),
  }));
  assert.deepEqual(Object.keys(r.hechos), ['equipo', 'so', 'token', 'usuario', 'version']);
  assert.ok(r.token && r.token === r.hechos.token);
  assert.equal(r.version, r.hechos.version);
  assert.deepEqual([r.escritorio, r.huella], [true, 'no']);
});

test('api never throws: statuses, network failures and the answer of archivo', async () => {
  const casos = [
    { status: 200, body: '{"ok":true,"ruta":"/docs/Zelto/a.pdf"}', api: { ok: true, ruta: '/docs/Zelto/a.pdf' }, archivo: '/docs/Zelto/a.pdf' },
    { status: 200, body: '{"ok":true}', api: { ok: true }, archivo: 'ok' },
    { status: 200, body: '{"ok":false,"error":"disco"}', api: { ok: false, error: 'disco' }, archivo: '' },
    { status: 403, body: 'token\n', api: { ok: false, error: 'HTTP 403' }, archivo: '' },
    { status: 500, body: '', api: { ok: false, error: 'HTTP 500' }, archivo: '' },
  ];
  const vistos = [];
  for (const c of casos) {
    await z.page.route('**/api/**', (route) => {
      vistos.push({ ruta: new URL(route.request().url()).pathname, h: route.request().headers(), cuerpo: route.request().postData() });
      return route.fulfill({ status: c.status, body: c.body, contentType: 'application/json' });
    });
    const r = await z.page.evaluate(async () => ({
      api: await window.ZeltoDesktop.api('info'),
      archivo: await window.ZeltoDesktop.archivo('guardar', 'a.pdf', 'application/pdf', 'JVBERg==', '', '', '', ''),
    }));
    assert.deepEqual(r, { api: c.api, archivo: c.archivo }, `${c.status} ${c.body}`);
    await z.page.unroute('**/api/**');
  }
  const token = await z.page.evaluate(() => window.ZeltoDesktop.token);
  assert.equal(vistos[0].ruta, '/api/info');
  assert.equal(vistos[0].h['x-zelto'], token);
  assert.match(vistos[0].h['content-type'], /^application\/json/);
  assert.equal(vistos[0].cuerpo, '{}');
  assert.deepEqual(JSON.parse(vistos[1].cuerpo), {
    accion: 'guardar', nombre: 'a.pdf', mime: 'application/pdf', b64: 'JVBERg==', texto: '', telefono: '', correo: '', asunto: '',
  });

  await z.page.route('**/api/**', (route) => route.abort('connectionrefused'));
  const caido = await z.page.evaluate(async () => ({
    api: await window.ZeltoDesktop.api('info'),
    archivo: await window.ZeltoDesktop.archivo('guardar', 'a.pdf', '', '', '', '', '', ''),
  }));
  await z.page.unroute('**/api/**');
  assert.equal(caido.api.ok, false);
  assert.ok(caido.api.error.length > 0);
  assert.equal(caido.archivo, '');
});

test('outside links and window.open go to the host route "abrir"; same-origin links are followed', async () => {
  const llamadas = await espiarAPI(z.page);
  await z.page.evaluate(() => {
    const m = document.getElementById('main');
    m.insertAdjacentHTML('beforeend', '<a id="ext" href="https://wa.me/59171234567?text=hola">wa</a>'
      + '<a id="tel" href="TEL:+59171234567">tel</a><a id="propio" href="/zelto-local">propio</a>');
  });
  await z.page.click('#ext');
  await z.page.click('#tel');
  const ventana = await z.page.evaluate(() => window.open('https://maps.example.org/?q=1', '_blank'));
  await z.page.waitForTimeout(300);
  assert.equal(ventana, null);
  assert.deepEqual(llamadas.map((l) => [l.ruta, l.cuerpo.url]), [
    ['abrir', 'https://wa.me/59171234567?text=hola'], ['abrir', 'tel:+59171234567'], ['abrir', 'https://maps.example.org/?q=1'],
  ]);
  assert.equal(z.page.url(), URL_BASE);
  await Promise.all([z.page.waitForURL(URL_BASE + 'zelto-local'), z.page.click('#propio')]);
  assert.equal(llamadas.length, 3);
  await z.page.unroute('**/api/**');
  await cargar(z.page);
});

test('correo opens an encoded mailto address through the host; ubicar answers "pc" at once', async () => {
  const llamadas = await espiarAPI(z.page);
  const r = await z.page.evaluate(async () => {
    await window.ZeltoDesktop.correo('ana@example.org', 'Código & clave', 'Línea 1\nLínea 2?');
    await window.ZeltoDesktop.correo('', undefined, 'solo cuerpo');
    const { esperar } = await import('/js/core/puente.js');
    const espera = esperar('ubicacion', 2000);
    window.ZeltoDesktop.ubicar();
    return espera;
  });
  await z.page.unroute('**/api/**');
  assert.deepEqual(r, { error: 'pc' });
  assert.deepEqual(llamadas.map((l) => [l.ruta, l.cuerpo.url]), [
    ['abrir', 'mailto:ana%40example.org?subject=C%C3%B3digo%20%26%20clave&body=L%C3%ADnea%201%0AL%C3%ADnea%202%3F'],
    ['abrir', 'mailto:?subject=&body=solo%20cuerpo'],
  ]);
});

test('without injected facts there is no bridge, links are not intercepted and window.open is the browser\'s', async () => {
  const p = await z.nuevaPagina();
  try {
    await sinHechos(p);
    const llamadas = await espiarAPI(p);
    await p.route('https://externo.example.org/**', (route) => route.fulfill({ body: '<p>fuera</p>', contentType: 'text/html' }));
    await cargar(p);
    const r = await p.evaluate(() => ({
      hechos: 'ZELTO_ESCRITORIO' in window, puente: 'ZeltoDesktop' in window, abrirNativo: /\[native code\]/.test(String(window.open)),
    }));
    assert.deepEqual(r, { hechos: false, puente: false, abrirNativo: true });
    await p.evaluate(() => document.getElementById('main').insertAdjacentHTML('beforeend', '<a id="ext" href="https://externo.example.org/x">x</a>'));
    await Promise.all([p.waitForURL('https://externo.example.org/x'), p.click('#ext')]);
    assert.deepEqual(llamadas, []);
  } finally {
    await p.close();
  }
});

test('a second window pauses the first; "Usar esta ventana" swaps them', async () => {
  const estado = (p) => p.evaluate(() => ({
    inactiva: window.ZELTO_INACTIVA === true,
    texto: document.body.innerText.trim(),
  }));
  const segunda = await z.nuevaPagina();
  try {
    await cargar(segunda);
    await z.page.waitForFunction(() => window.ZELTO_INACTIVA === true);
    const primera = await estado(z.page);
    assert.equal(primera.inactiva, true);
    assert.match(primera.texto, /^Zelto está abierto en otra ventana\.\s+Usar esta ventana$/);
    assert.equal((await estado(segunda)).inactiva, false);

    await Promise.all([z.page.waitForEvent('load'), z.page.click('text=Usar esta ventana')]);
    await segunda.waitForFunction(() => window.ZELTO_INACTIVA === true);
    assert.equal((await estado(z.page)).inactiva, false);
    assert.match((await estado(segunda)).texto, /Usar esta ventana/);
  } finally {
    await segunda.close();
  }
  await cargar(z.page);
});

test('a notice set for 08:00 shows once at or after 08:00 and not again after a reload', async () => {
  const w = await abrir({ reloj: '2026-12-15T07:58:00', ir: false });
  try {
    await w.ctx.grantPermissions(['notifications'], { origin: URL_BASE });
    // Counts the notifications the page asks the browser to show, across reloads.
    await w.page.addInitScript(() => {
      const Original = window.Notification;
      window.Notification = class extends Original {
        constructor(titulo, o) {
          super(titulo, o);
          const vistas = JSON.parse(sessionStorage.getItem('vistas') || '[]');
          vistas.push({ titulo, cuerpo: o.body, tag: o.tag, icono: o.icon });
          sessionStorage.setItem('vistas', JSON.stringify(vistas));
        }
      };
    });
    await cargar(w.page);
    const vistas = () => w.page.evaluate(() => JSON.parse(sessionStorage.getItem('vistas') || '[]'));
    await w.page.evaluate(() => window.ZeltoDesktop.avisos(JSON.stringify({ '2026-12-15': 'Cobrar a Ana' }), 8, 0, true, 'Zelto'));
    await w.page.clock.runFor(60_000);
    assert.deepEqual(await vistas(), [], 'not before 08:00');
    await w.page.clock.runFor(61_000);
    assert.deepEqual(await vistas(), [{ titulo: 'Zelto', cuerpo: 'Cobrar a Ana', tag: 'zelto-2026-12-15', icono: 'icono.png' }]);
    await w.page.clock.runFor(180_000);
    await cargar(w.page);
    await w.page.clock.runFor(70_000);
    assert.equal((await vistas()).length, 1, 'once per day, also after a reload');
    assert.equal(await w.page.evaluate(() => localStorage.getItem('zelto.avisopc.dia')), '2026-12-15');

    await w.page.evaluate(() => window.ZeltoDesktop.avisos('', 8, 0, true, ''));
    assert.deepEqual(await w.page.evaluate(() => JSON.parse(localStorage.getItem('zelto.avisospc')).mapa), {});
  } finally {
    await w.cerrar();
  }
});
