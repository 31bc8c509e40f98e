// The settings tab in Chromium against the real host, with a real account: every form's values survive
// a reload, the lock delay saves on its own, erasing asks for the language's word and leaves nothing,
// exchange rates are read with the region's decimal mark and looked up on a stand-in of the rate service,
// the expired-cap banner leads to the parameters, and the demo replaces the account and backup sections.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar, conModulos, aAjustes } from './arnes.js';
import { STORES } from '../../www/js/core/idb.js';

const PW = 'clave-de-prueba-7';
const M = {
  estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', region: '/js/core/region.js',
  cuenta: '/js/app/cuenta.js', arranque: '/js/app/arranque.js', reg: '/js/views/registro.js',
};

let z, page;
before(async () => {
  z = await abrir({ reloj: '2026-12-15T10:00:00' });
  page = z.page;
  await z.sembrar({ clientes: [{ id: 'cl1', codigo: 'CL-001', nombre: 'Rosa Quispe' }, { id: 'cl2', codigo: 'CL-002', nombre: 'Mario Paz' }] });
  await conModulos(page, M, async (m, pw) => {
    m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    await m.arranque.aceptarTerminos();
    await m.cuenta.crearCuenta('Ana María Rojas', 'ana@correo.bo', pw);
  }, PW);
  await recargar();
});
after(() => z.cerrar());

const pantalla = () => page.evaluate(() => document.documentElement.dataset.pantalla);

// Reloads the page and signs in again.
async function recargar() {
  await cargar(page);
  assert.equal(await pantalla(), 'login');
  await page.fill('#l-pw', PW);
  await page.press('#l-pw', 'Enter');
  await page.waitForFunction(() => document.documentElement.dataset.pantalla === 'app', null, { timeout: 10000 });
  // the app is drawn at once, though the focus was still in the password field
  await page.waitForSelector('#main form[data-form="login"]', { state: 'detached', timeout: 2000 });
}

const seccion = (sub) => aAjustes(page, sub);

// Runs a step and gives the next message shown.
async function mensaje(paso) {
  await page.evaluate(() => { const t = document.getElementById('toast'); t.textContent = ''; t.hidden = true; });
  await paso();
  await page.waitForFunction(() => !document.getElementById('toast').hidden && document.getElementById('toast').textContent);
  return page.textContent('#toast');
}

// What IndexedDB holds, store by store, read straight from the database.
const baseDeDatos = () => page.evaluate(async (stores) => {
  const db = await new Promise((ok, mal) => { const r = indexedDB.open('zelto-prestamos'); r.onsuccess = () => ok(r.result); r.onerror = () => mal(r.error); });
  const out = {};
  for (const s of stores) {
    out[s] = await new Promise((ok) => { const r = db.transaction(s).objectStore(s).getAll(); r.onsuccess = () => ok(r.result); });
  }
  db.close();
  return out;
}, STORES);
const ajustesGuardados = async () => (await baseDeDatos()).meta.find((r) => r.id === 'ajustes');

test('account, lender, parameters and region: what each form saves is there after a reload', async () => {
  await seccion('cuenta');
  await page.fill('#cu-nombre', 'Ana María Rojas Paz');
  await page.fill('#cu-correo', 'ana.rojas@correo.bo');
  assert.equal(await mensaje(() => page.click('form[data-form="cuentaDatos"] button[type=submit]')), 'Datos guardados');
  // the browser lets «ana@correo» through; the form asks for a domain with a point
  await page.fill('#cu-correo', 'ana@correo');
  assert.equal(await mensaje(() => page.click('form[data-form="cuentaDatos"] button[type=submit]')), 'Revisa el correo.');

  await seccion('prestamista');
  for (const [id, v] of [['#ac-nombre', 'Ana María Rojas Paz'], ['#ac-ci', '4455667 SC'], ['#ac-cel', '70012345'],
    ['#ac-dom', 'Calle Junín 45'], ['#ac-ciudad', 'Montero'], ['#ac-cob', '  Luis Rojas \n\n Carla Vaca  \n']]) await page.fill(id, v);
  assert.equal(await mensaje(() => page.click('form[data-form="acreedor"] button[type=submit]')), 'Datos guardados');

  await seccion('parametros');
  await page.fill('#pa-mora', '0,1');
  await page.fill('#pa-gracia', '3');
  await page.fill('#pa-legal', '45');
  await page.fill('#pa-capital', '25000');
  await page.uncheck('#pa-cifrar');
  assert.equal(await mensaje(() => page.click('form[data-form="parametros"] button[type=submit]')), 'Parámetros guardados');

  await seccion('region');
  await page.fill('#rg-tel', '+591 ');
  await page.fill('#rg-ciudad', 'Cochabamba');
  await page.selectOption('#rg-mon', 'USD');
  assert.equal(await mensaje(() => page.click('form[data-form="region"] button[type=submit]')), 'Región guardada');

  await recargar();
  await seccion('cuenta');
  assert.match(await page.textContent('#main .aj-cuenta'), /Ana María Rojas Paz\s*ana\.rojas@correo\.bo · desde 15\/12\/2026/);
  assert.deepEqual([await page.inputValue('#cu-nombre'), await page.inputValue('#cu-correo')], ['Ana María Rojas Paz', 'ana.rojas@correo.bo']);
  await seccion('prestamista');
  const prestamista = [];
  for (const id of ['#ac-nombre', '#ac-ci', '#ac-cel', '#ac-dom', '#ac-ciudad', '#ac-cob']) prestamista.push(await page.inputValue(id));
  // the contracts' city is one setting, typed last in the region form
  assert.deepEqual(prestamista, ['Ana María Rojas Paz', '4455667 SC', '70012345', 'Calle Junín 45', 'Cochabamba', 'Luis Rojas\nCarla Vaca']);
  await seccion('parametros');
  assert.deepEqual([await page.inputValue('#pa-mora'), await page.inputValue('#pa-gracia'), await page.inputValue('#pa-legal'),
    await page.inputValue('#pa-capital'), await page.isChecked('#pa-cifrar')], ['0,1', '3', '45', '25000', false]);
  await seccion('region');
  assert.deepEqual([await page.inputValue('#rg-tel'), await page.inputValue('#rg-ciudad'), await page.inputValue('#rg-mon')], ['591', 'Cochabamba', 'USD']);
  const A = await ajustesGuardados();
  assert.deepEqual([A.acreedor, A.cobradores, A.ciudad, A.moraDef, A.diasGracia, A.capitalInicial, A.cifrar, A.moneda],
    [{ nombre: 'Ana María Rojas Paz', ci: '4455667 SC', celular: '70012345', domicilio: 'Calle Junín 45' }, ['Luis Rojas', 'Carla Vaca'],
      'Cochabamba', 0.001, 3, 25000, false, 'USD']);
  // the old main currency became an enabled one; back to bolivianos for the other tests
  assert.ok(A.monedas.includes('BOB'));
  await page.selectOption('#rg-mon', 'BOB');
  assert.equal(await mensaje(() => page.click('form[data-form="region"] button[type=submit]')), 'Región guardada');
});

test('the lock select saves as soon as it changes, with no button pressed; «Bloquear ahora» locks', async () => {
  await seccion('cuenta');
  assert.equal(await page.inputValue('#cu-bloqueo'), '5');
  assert.equal(await mensaje(() => page.selectOption('#cu-bloqueo', '15')), 'Guardado');
  assert.equal((await ajustesGuardados()).bloqueo, 15);
  assert.equal(await mensaje(() => page.selectOption('#cu-bloqueo', '-1')), 'Guardado');
  await recargar();
  await seccion('cuenta');
  assert.equal(await page.inputValue('#cu-bloqueo'), '-1');
  assert.equal((await ajustesGuardados()).bloqueo, -1);
  // "Bloquear ahora" shows the lock screen; the password opens the app again
  await page.click('#main [data-act="bloquear"]');
  await page.waitForFunction(() => document.documentElement.dataset.pantalla === 'login');
  // without the recovery code, the reset screen leads to the same erase sheet
  await page.click('#main [data-act="auth-ir"][data-v="recuperar"]');
  await page.click('#main [data-sheet="borrarTodo"]');
  await page.getByRole('dialog', { name: 'Borrar todos los datos' }).waitFor();
  await page.keyboard.press('Escape');
  await page.waitForSelector('#sheet .hoja', { state: 'detached' });
  await page.click('#main [data-act="auth-ir"][data-v="login"]');
  await page.fill('#l-pw', PW);
  await page.press('#l-pw', 'Enter');
  await page.waitForFunction(() => document.documentElement.dataset.pantalla === 'app');
  await page.waitForSelector('#main form[data-form="login"]', { state: 'detached', timeout: 2000 });
});

test('exchange rates typed with the region\'s decimal mark are stored as numbers; a wrong one saves nothing', async () => {
  const casos = [
    // region, currency added, typed, stored
    [{ lang: 'es', pais: 'BO', moneda: 'BOB' }, 'USD', '6,96', 6.96],
    [{ lang: 'en', pais: 'US', moneda: 'USD' }, 'BOB', '0.1437', 0.1437],
    [{ lang: 'pt', pais: 'BR', moneda: 'BRL' }, 'EUR', '6,1', 6.1],
  ];
  for (const [region, c, escrito, guardado] of casos) {
    await conModulos(page, M, async (m, r) => {
      Object.assign(m.estado.META.ajustes, { pais: r.pais, moneda: r.moneda, idioma: r.lang, monedas: [], tasas: {} });
      m.region.aplicarRegion(r);
      m.estado.fijarDirty(true);
      m.dibujo.render();
    }, region);
    await seccion('region');
    assert.equal(await page.$('#main [data-act="tc-guardar"]'), null, 'no rate buttons before a currency is added');
    await page.selectOption('#tc-nueva', c);
    await page.click('#main [data-act="tc-agregar"]');
    await page.waitForSelector(`#tc-${c}`);
    await page.waitForFunction((id) => document.activeElement && document.activeElement.id === id, `tc-${c}`);
    await page.fill(`#tc-${c}`, 'seis');
    await mensaje(() => page.click('#main [data-act="tc-guardar"]'));
    assert.deepEqual((await ajustesGuardados()).tasas, {}, `${region.pais}: nothing saved with a wrong rate`);
    await page.fill(`#tc-${c}`, escrito);
    await mensaje(() => page.click('#main [data-act="tc-guardar"]'));
    const A = await ajustesGuardados();
    assert.deepEqual([A.tasas, A.tasasFecha], [{ [c]: guardado }, '2026-12-15'], region.pais);
    // drawn again with the region's own mark
    await page.waitForFunction((id) => document.querySelector(id) && /Última actualización|Last updated|Última atualização/.test(document.querySelector('#main').textContent), `#tc-${c}`);
    assert.equal(await page.inputValue(`#tc-${c}`), escrito);
  }
  await conModulos(page, M, (m) => {
    Object.assign(m.estado.META.ajustes, { pais: 'BO', moneda: 'BOB', idioma: 'es', monedas: [], tasas: {} });
    m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    m.dibujo.render();
  });
});

test('"Consultar en internet" fills the rate fields from a stand-in of the rate service and saves nothing; its failures', async () => {
  await conModulos(page, M, async (m) => {
    m.estado.META.ajustes.monedas = ['USD', 'EUR'];
    m.estado.META.ajustes.tasas = { USD: 6.9 };
    m.dibujo.render();
  });
  await seccion('region');
  const antes = (await ajustesGuardados()).tasas;
  const casos = [
    // what the service does, the message, the USD and EUR fields afterwards
    [(r) => r.fulfill({ json: { result: 'success', base_code: 'BOB', rates: { BOB: 1, USD: 0.1437, EUR: 0.1321 } } }),
      'Valores consultados. Revísalos y presiona «Guardar tipos de cambio».', ['6,9589', '7,57']],
    [(r) => r.abort('internetdisconnected'), 'Sin conexión: no se pudo consultar el tipo de cambio.', ['6,9', '']],
    [(r) => r.fulfill({ body: '<html>mantenimiento</html>', contentType: 'text/html' }), 'Sin conexión: no se pudo consultar el tipo de cambio.', ['6,9', '']],
    [(r) => r.fulfill({ json: { result: 'error', 'error-type': 'unsupported-code' } }), 'No se pudo obtener el tipo de cambio.', ['6,9', '']],
    [(r) => r.fulfill({ json: { result: 'success', rates: { BOB: 1, GBP: 0.11 } } }), 'No se encontró esa moneda en la consulta.', ['6,9', '']],
  ];
  for (const [responder, msg, campos] of casos) {
    const pedidos = [];
    await page.route('https://open.er-api.com/**', (r) => { pedidos.push(r.request().url()); return responder(r); });
    await page.fill('#tc-USD', '6,9');
    await page.fill('#tc-EUR', '');
    assert.equal(await mensaje(() => page.click('#main [data-act="tc-consultar"]')), msg);
    assert.deepEqual(pedidos, ['https://open.er-api.com/v6/latest/BOB']);
    // 1 ÷ 0.1437 and 1 ÷ 0.1321 to five significant digits: 6.9589 and 7.5700, that is 7.57
    assert.deepEqual([await page.inputValue('#tc-USD'), await page.inputValue('#tc-EUR')], campos, msg);
    assert.deepEqual((await ajustesGuardados()).tasas, antes, 'nothing saved until «Guardar tipos de cambio»');
    await page.unroute('https://open.er-api.com/**');
  }
});

test('the expired-cap banner\'s button lands on the parameters form; saving a new date removes the banner', async () => {
  await conModulos(page, M, (m) => {
    Object.assign(m.estado.META.ajustes, { pais: 'PE', moneda: 'PEN', idioma: 'es', topeValor: 0.6, topeUnidad: 'anual', topeHasta: '2026-10-31', moraRegla: { tipo: 'fraccionTope', k: 0.15 } });
    m.region.aplicarRegion({ lang: 'es', pais: 'PE', moneda: 'PEN' });
    m.estado.fijarDirty(true);
    m.estado.UI.aj = 'cuenta';
    m.dibujo.render();
  });
  await page.click('#tabs [data-act="tab"][data-v="inicio"]');
  await page.click('#main .banner-tope [data-act="goto"]');
  await page.waitForSelector('#main form[data-form="parametros"]');
  assert.equal(await page.getAttribute('#main [data-act="seg"][data-v="parametros"]', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('#tabs [data-v="ajustes"]', 'aria-current'), 'page');
  assert.match(await page.textContent('#main form[data-form="parametros"]'), /Tope legal de Perú/);
  await page.fill('#pa-hasta', '2027-06-30');
  assert.equal(await mensaje(() => page.click('form[data-form="parametros"] button[type=submit]')), 'Parámetros guardados');
  await page.click('#tabs [data-act="tab"][data-v="inicio"]');
  assert.equal(await page.$('#main .banner-tope'), null);
  await conModulos(page, M, (m) => {
    Object.assign(m.estado.META.ajustes, { pais: 'BO', moneda: 'BOB' });
    m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    m.dibujo.render();
  });
});

test('in demo mode the account and backup sections show only the demo card, and sync says it is unavailable', async () => {
  await conModulos(page, M, (m) => { m.reg.GANCHO.demo = () => true; m.dibujo.render(); });
  try {
    for (const [sub, texto] of [['cuenta', /Tus datos reales no se modifican/], ['respaldo', /no se hacen respaldos/], ['sync', /no está disponible en la demostración/]]) {
      await seccion(sub);
      const cartas = await page.$$eval('#main .aj-seccion > .tarjeta', (t) => t.map((x) => x.textContent));
      assert.equal(cartas.length, 1, sub);
      assert.match(cartas[0], texto);
      assert.equal(await page.$('#main .aj-seccion form, #main [data-sheet="borrarTodo"]'), null, sub);
    }
  } finally {
    await conModulos(page, M, (m) => { m.reg.GANCHO.demo = null; m.dibujo.render(); });
  }
});

test('the terms card shows the acceptance and opens the terms as a dialog named by its title', async () => {
  await seccion('region');
  assert.match(await page.textContent('#main'), /Aceptados el 15\/12\/2026 a las 10:00 · versión 1\.3/);
  await page.click('#main [data-sheet="terminosVer"]');
  const dialogo = page.getByRole('dialog', { name: 'Términos de uso' });
  await dialogo.waitFor();
  assert.match(await dialogo.textContent(), /Aceptados el 15\/12\/2026 · versión 1\.3/);
  assert.match(await dialogo.textContent(), /Términos y condiciones de uso/);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#sheet .hoja', { state: 'detached' });
});

test('in English erasing takes «delete» and refuses «BORRAR»; it leaves an empty store and the welcome screen', async () => {
  await seccion('region');
  await page.selectOption('#rg-lang', 'en');
  assert.equal(await mensaje(() => page.click('form[data-form="region"] button[type=submit]')), 'Region saved');
  await seccion('respaldo');
  assert.match(await page.textContent('#main'), /2 clients · 0 loans · 0 payments · 0 photos/);
  // the desktop says where the data live; opened from the keyboard, the dialog takes the focus
  await page.getByRole('button', { name: 'Erase all data on this PC' }).focus();
  await page.keyboard.press('Enter');
  const dialogo = page.getByRole('dialog', { name: 'Erase all data' });
  await dialogo.waitFor();
  assert.equal(await page.evaluate(() => document.getElementById('sheet').contains(document.activeElement)), true);
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'bt-conf');
  await dialogo.getByLabel('Type DELETE to confirm').fill('BORRAR');
  assert.equal(await mensaje(() => dialogo.getByRole('button', { name: 'Erase everything' }).click()), 'Type DELETE to confirm.');
  assert.equal((await baseDeDatos()).clientes.length, 2);
  await dialogo.getByLabel('Type DELETE to confirm').fill('  delete ');
  assert.equal(await mensaje(() => dialogo.getByRole('button', { name: 'Erase everything' }).click()), 'Data erased');
  assert.equal(await pantalla(), 'bienvenida');
  assert.equal(await page.$('#sheet .hoja'), null);
  const db = await baseDeDatos();
  for (const s of STORES) {
    if (s === 'meta') assert.deepEqual(db.meta.map((r) => r.id).filter((id) => id !== 'dispositivo'), ['terminos']);
    else assert.deepEqual(db[s], [], s);
  }
  const memoria = await conModulos(page, M, (m) => ({ cuenta: m.estado.META.cuenta, clientes: Object.keys(m.estado.S.clientes).length, clave: m.estado.KRAW }));
  assert.deepEqual(memoria, { cuenta: null, clientes: 0, clave: null });
  // after a reload the program starts as on a new computer that already accepted the terms
  await cargar(page);
  assert.equal(await pantalla(), 'bienvenida');
  assert.deepEqual(z.errores, []);
});
