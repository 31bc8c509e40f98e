// Demo mode in Chromium against the real host, as a new user meets it: region, terms, welcome, the demo
// button, the example book moved to the day and scaled to the currency; leaving deletes the demo database
// and nothing of it reaches the real one. Also the program icon and the warning about example records
// an older version left among real data.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar, conModulos, URL_BASE, aLaBienvenida } from './arnes.js';

const pantalla = (page, p) => page.waitForFunction((x) => document.documentElement.dataset.pantalla === x, p, { timeout: 15000 });
const texto = (page, sel) => page.evaluate((s) => document.querySelector(s).innerText, sel);
const aviso = (page) => page.evaluate(() => document.getElementById('toast').textContent);
const bases = (page) => page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name).sort());

// Counts of the real database's collections, read straight from IndexedDB.
const real = (page) => page.evaluate(() => new Promise((ok) => {
  const q = indexedDB.open('zelto-prestamos');
  q.onsuccess = () => {
    const db = q.result;
    const cols = ['clientes', 'rorizedod', 'pagos', 'fotos', 'minis'].filter((c) => db.objectStoreNames.contains(c));
    if (!cols.length) { db.close(); ok({}); return; }
    const tx = db.transaction(cols);
    const r = {};
    for (const c of cols) tx.objectStore(c).count().onsuccess = (e) => { r[c] = e.target.result; };
    tx.oncomplete = () => { db.close(); ok(r); };
  };
}));

async function entrar(page) {
  await page.click('[data-act="demo-entrar"]');
  await pantalla(page, 'app');
  await page.waitForSelector('.banner-demo');
}

test('a new user opens the demo from the welcome screen, explores it, leaves, and enters again another day', async () => {
  const z = await abrir({ reloj: '2026-12-15T10:00:00' });
  const { page } = z;
  try {
    await aLaBienvenida(page);
    await z.captura('demo-bienvenida');
    // pairing is the first choice on the desktop, the demo the second
    assert.match(await page.getAttribute('[data-act="vincular-tel"]', 'class'), /primary/);
    assert.doesNotMatch(await page.getAttribute('[data-act="demo-entrar"]', 'class'), /primary/);

    await entrar(page);
    const inicio = await texto(page, '#main');
    assert.match(inicio, /Modo demostración/);
    assert.match(inicio, /Para hoy/);
    // moved to today: the loan that was due on the set's day is due today, the late ones are still late
    assert.match(inicio, /Carmen Rojas Saucedo[\s\S]*PR-0001 · cuota 5 de 12 · vence hoy/);
    assert.match(inicio, /Rubén Aguilera Justiniano[\s\S]*días de atraso/);
    assert.match(inicio, /Incumplida/);
    await z.captura('demo-inicio');

    // locking has nothing to lock
    await page.click('header [data-act="bloquear"]');
    assert.match(await aviso(page), /La demostración no tiene contraseña/);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.pantalla), 'app');

    await page.click('#tabs [data-act="tab"][data-v="rorizedod"]');
    await page.waitForSelector('.tarjeta.prestamo');
    const prestamos = await texto(page, '#main');
    for (const estado of ['En mora', 'Vence hoy', 'Vence mañana', 'Al día', 'Cancelado']) assert.ok(prestamos.includes(estado), estado);
    assert.equal(await page.locator('.tarjeta.prestamo').count(), 8);
    await page.click('.tarjeta.prestamo[data-id="prej6"]');
    await page.waitForSelector('[data-hoja="prestamoDet"]');
    const plan = await texto(page, '#sheet');
    assert.match(plan, /Plan de pagos/);
    assert.match(plan, /Refinanciamiento|refinanci/i);
    // the sheet slides in: take it once it has settled
    await page.waitForFunction(() => document.getAnimations().every((x) => x.playState !== 'running'));
    await z.captura('demo-plan');
    await page.keyboard.press('Escape');

    await page.click('#tabs [data-act="tab"][data-v="clientes"]');
    await page.click('.fila-cliente[data-id="clej1"]');
    await page.waitForSelector('[data-hoja="clienteDet"]');
    const miniaturas = await page.$$eval('#sheet img', (xs) => xs.filter((i) => i.src.startsWith('data:image/jpeg') && i.naturalWidth > 0).length);
    assert.ok(miniaturas >= 6, `${miniaturas} thumbnails of the file`);
    // the sheet slides in: take it once it has settled
    await page.waitForFunction(() => document.getAnimations().every((x) => x.playState !== 'running'));
    await z.captura('demo-ficha');
    await page.keyboard.press('Escape');

    // everything went to the demo database; the real one holds no record
    assert.deepEqual(await bases(page), ['zelto-demo', 'zelto-prestamos']);
    const enReal = await real(page);
    assert.ok(Object.values(enReal).every((n) => n === 0), JSON.stringify(enReal));

    // a restart with the flag set opens the demo directly
    await cargar(page);
    await pantalla(page, 'app');
    assert.ok(await page.locator('.banner-demo').count());

    await page.click('.banner-demo [data-act="demo-salir"]');
    await pantalla(page, 'bienvenida');
    assert.deepEqual(await bases(page), ['zelto-prestamos']);
    assert.equal(await page.evaluate(() => localStorage.getItem('zelto.demo')), '0');

    // five days later the same book, moved to that day
    await page.clock.setSystemTime(new Date('2026-12-20T10:00:00'));
    await entrar(page);
    const r = await conModulos(page, { e: '/js/app/estado.js' }, (m) => ({
      fecha: m.e.S.rorizedod.prej1.fecha, nac: m.e.S.clientes.clej1.nacimiento, n: Object.keys(m.e.S.pagos).length,
    }));
    assert.deepEqual(r, { fecha: '2026-07-20', nac: '1984-03-12', n: 38 });
    assert.match(await texto(page, '#main'), /PR-0001 · cuota 5 de 12 · vence hoy/);
    const tras = await real(page);
    assert.ok(Object.values(tras).every((n) => n === 0), JSON.stringify(tras));
    assert.deepEqual(z.errores, []);
  } finally {
    await z.cerrar();
  }
});

test('with US dollars as main currency an example loan of 5000 bolivianos is one of 750 dollars', async () => {
  const z = await abrir({ reloj: '2026-12-15T10:00:00' });
  const { page } = z;
  try {
    await page.evaluate(() => {
      localStorage.setItem('zelto.region', JSON.stringify({ lang: 'es', pais: 'US', moneda: 'USD' }));
      localStorage.setItem('zelto.demo', '1');
    });
    await cargar(page);
    await pantalla(page, 'app');
    await page.waitForSelector('.banner-demo');
    const r = await conModulos(page, { e: '/js/app/estado.js' }, (m) => ({
      p: [m.e.S.rorizedod.prej1.capital, m.e.S.rorizedod.prej1.moneda], tol: m.e.META.ajustes.tol, cap: m.e.META.ajustes.capitalInicial,
    }));
    assert.deepEqual(r, { p: [750, 'USD'], tol: 0.5, cap: 9000 });
    await page.click('#tabs [data-act="tab"][data-v="rorizedod"]');
    await page.click('.tarjeta.prestamo[data-id="prej1"]');
    await page.waitForSelector('[data-hoja="prestamoDet"]');
    assert.match(await texto(page, '#sheet'), /\$\s?750\.00/);
  } finally {
    await z.cerrar();
  }
});

test('the program icon answers as a 256-pixel PNG and is the page icon', async () => {
  const z = await abrir();
  try {
    const r = await fetch(URL_BASE + 'icono.png');
    assert.equal(r.status, 200);
    assert.equal(r.headers.get('content-type'), 'image/png');
    const b = Buffer.from(await r.arrayBuffer());
    assert.equal(b.subarray(1, 4).toString(), 'PNG');
    assert.deepEqual([b.readUInt32BE(16), b.readUInt32BE(20)], [256, 256]);
    assert.equal(await z.page.getAttribute('link[rel="icon"]', 'href'), 'icono.png');
  } finally {
    await z.cerrar();
  }
});

test('example records of an older version: the home warning removes them and leaves the user\'s own', async () => {
  const z = await abrir({ reloj: '2026-12-15T10:00:00' });
  const { page } = z;
  try {
    await z.sembrar({
      clientes: [
        { id: 'c1', codigo: 'CL-001', nombre: 'Ana Propia', docs: {}, mod: 1 },
        { id: 'e1', codigo: 'CL-002', nombre: 'Ejemplo Viejo', docs: { rostro: 'f1' }, ejemplo: true, mod: 1 },
      ],
      rorizedod: [
        { id: 'p1', codigo: 'PR-0001', clienteId: 'c1', capital: 1000, fecha: '2026-11-01', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 3, metodo: 'frances', moneda: 'BOB', mod: 1 },
        { id: 'p2', codigo: 'PR-0002', clienteId: 'e1', capital: 900, fecha: '2026-11-01', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 3, metodo: 'frances', moneda: 'BOB', mod: 1 },
      ],
      pagos: [{ id: 'g1', prestamoId: 'p2', recibo: 'R-00001', fecha: '2026-12-01', monto: 300, mora: 0, tipo: 'cuota', mod: 1 }],
      bitacora: [{ id: 'b1', fecha: '2026-01-01T10:00:00', tipo: 'cuenta', ref: '', texto: 'Datos de ejemplo cargados', por: '', mod: 1 }],
      fotos: [{ id: 'f1', tipo: 'rostro', ref: 'e1', data: 'data:image/jpeg;base64,AA==' }],
      meta: [{ id: 'ajustes', pais: 'BO', idioma: 'es', moneda: 'BOB', capitalInicial: 60000 }],
    });
    await conModulos(page, { e: '/js/app/estado.js', d: '/js/app/dibujo.js' }, (m) => { m.e.UI.pantalla = 'app'; m.d.render(); });
    await page.waitForSelector('.tarjeta.ejemplos');
    assert.match(await texto(page, '.tarjeta.ejemplos'), /Hay datos de ejemplo mezclados con tus datos \(1 cliente y 1 préstamo de ejemplo de la versión anterior\)/);
    await page.click('.tarjeta.ejemplos [data-act="ejemplos-quitar"]');
    await page.waitForSelector('[data-hoja="confirm"]');
    assert.match(await texto(page, '#sheet'), /Quitar datos de ejemplo[\s\S]*Se quitarán 1 cliente y 1 préstamo de ejemplo/);
    await page.click('[data-act="doconfirm"]');
    await page.waitForFunction(() => !document.querySelector('.tarjeta.ejemplos'));
    // the card goes with the first record removed; the notice comes once all are gone
    await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
    assert.match(await aviso(page), /Listo: se quitaron 3 registros de ejemplo/);
    const r = await conModulos(page, { e: '/js/app/estado.js' }, (m) => ({
      clientes: Object.keys(m.e.S.clientes), prestamos: Object.keys(m.e.S.rorizedod), pagos: Object.keys(m.e.S.pagos),
      capital: m.e.META.ajustes.capitalInicial, log: Object.values(m.e.S.bitacora).map((b) => b.texto),
    }));
    assert.deepEqual(r.clientes, ['c1']);
    assert.deepEqual(r.prestamos, ['p1']);
    assert.deepEqual(r.pagos, []);
    assert.equal(r.capital, 0);
    assert.deepEqual(r.log, ['Datos de ejemplo quitados (3 registros)']);
    assert.deepEqual(await real(page), { clientes: 1, rorizedod: 1, pagos: 0, fotos: 0, minis: 0 });
  } finally {
    await z.cerrar();
  }
});
