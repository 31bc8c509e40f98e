// Sheets, layers and Back in Chromium against the real host: stacking, uncovering, closing all at
// once, the tab history, Escape, the backdrop, and typing that survives every redraw.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos } from './arnes.js';

const M = {
  reg: '/js/views/registro.js', html: '/js/views/html.js', b: '/js/views/bloques.js',
  hojas: '/js/app/hojas.js', dibujo: '/js/app/dibujo.js', estado: '/js/app/estado.js',
};

let z;
before(async () => {
  z = await abrir();
  await conModulos(z.page, M, (m) => {
    const { html } = m.html;
    m.reg.HOJA.prueba = {
      dibujar: (o) => html`${m.b.sheetHead('Hoja ' + o.n)}<form data-form="prueba"><input id="campo-${o.n}">
<button type="button" data-act="open" data-sheet="prueba" data-n="${Number(o.n) + 1}">Otra</button></form>`,
    };
    m.reg.HOJA.quick = { dibujar: () => html`${m.b.sheetHead('Registrar')}<button type="button" id="a-cobro" data-act="open" data-sheet="prueba" data-n="9">Cobro</button>` };
    m.reg.VISTA.inicio = () => html`<p id="vista">Inicio</p><button type="button" id="abrir1" data-act="open" data-sheet="prueba" data-n="1">Abrir</button>
<form data-form="filtro"><input id="f-texto"></form>`;
    m.reg.VISTA.clientes = () => html`<p id="vista">Clientes</p>`;
  });
  await enApp(z.page);
});
after(() => z.cerrar());

const estado = () => conModulos(z.page, M, (m) => ({
  hojas: m.hojas.HOJAS.map((h) => h.o.n || h.nombre), pila: m.hojas.PILA.length,
  titulo: document.querySelector('#sheet h2')?.textContent || '', tab: m.estado.UI.tab,
  hist: history.state, vista: document.getElementById('vista')?.textContent,
}));

// Waits until the page has settled after a history move.
async function atras() {
  await z.page.evaluate(() => new Promise((ok) => {
    addEventListener('popstate', () => setTimeout(ok, 20), { once: true });
    history.back();
  }));
}

const reposo = () => z.page.waitForTimeout(700);

test('two stacked sheets: Back uncovers the lower one, drawn again from its options', async () => {
  await z.page.click('#abrir1');
  await z.page.fill('#campo-1', 'escrito abajo');
  await z.page.click('#sheet [data-n="2"]');
  assert.deepEqual((await estado()).hojas, ['1', '2']);
  assert.equal((await estado()).titulo, 'Hoja 2');
  await atras();
  let e = await estado();
  assert.deepEqual(e.hojas, ['1']);
  assert.equal(e.titulo, 'Hoja 1');
  assert.deepEqual(e.hist, { zelto: 1 });
  await atras();
  e = await estado();
  assert.deepEqual([e.hojas, e.pila, e.titulo, e.vista], [[], 0, '', 'Inicio']);
});

test('closing every layer at once moves history back by the number of layers', async () => {
  await z.page.evaluate(() => history.replaceState({ marca: 'antes' }, ''));
  await conModulos(z.page, M, (m) => {
    m.hojas.abrirHoja('prueba', { n: 1 });
    m.hojas.abrirHoja('prueba', { n: 2 });
    m.hojas.pushCapa({ tipo: 'capa', cerrar: () => { window.capaCerrada = (window.capaCerrada || 0) + 1; } });
  });
  assert.equal((await estado()).pila, 3);
  await conModulos(z.page, M, (m) => m.hojas.cerrarTodo());
  await reposo();
  const e = await estado();
  assert.deepEqual([e.pila, e.hojas, e.titulo], [0, [], '']);
  assert.deepEqual(await z.page.evaluate(() => history.state), { marca: 'antes' });
  assert.equal(await z.page.evaluate(() => window.capaCerrada), 1);
  // The page's own moves were not taken for Back: a sheet opened now closes with one Back.
  await z.page.click('#abrir1');
  await atras();
  assert.equal((await estado()).pila, 0);
});

test('a sheet opened while history moves are pending gets its entry once they land', async () => {
  await conModulos(z.page, M, (m) => {
    m.hojas.abrirHoja('prueba', { n: 1 });
    m.hojas.abrirHoja('prueba', { n: 2 });
    m.hojas.cerrarTodo();
    m.hojas.abrirHoja('prueba', { n: 5 });
  });
  await reposo();
  assert.deepEqual(await z.page.evaluate(() => history.state), { zelto: 1 });
  await atras();
  const e = await estado();
  assert.deepEqual([e.pila, e.titulo], [0, '']);
});

test('Back on another tab returns to Inicio; Escape and the backdrop close only the top sheet', async () => {
  await z.page.click('.tab[data-v="clientes"]');
  assert.equal((await estado()).vista, 'Clientes');
  await atras();
  let e = await estado();
  assert.deepEqual([e.tab, e.vista], ['inicio', 'Inicio']);

  const base = await z.page.evaluate(() => history.state);
  await z.page.click('#abrir1');
  await z.page.click('#sheet [data-n="2"]');
  await z.page.keyboard.press('Escape');
  await reposo();
  assert.deepEqual((await estado()).hojas, ['1']);
  await z.page.click('#sheet .hoja h2');
  assert.deepEqual((await estado()).hojas, ['1'], 'a click inside the sheet keeps it open');
  await z.page.mouse.click(5, 5);
  await reposo();
  e = await estado();
  assert.deepEqual([e.hojas, e.pila, e.hist], [[], 0, base]);
});

test('opening from the quick-register sheet replaces it, so one Back returns to the screen', async () => {
  await conModulos(z.page, M, (m) => m.hojas.abrirHoja('quick', {}));
  await z.page.click('#a-cobro');
  assert.deepEqual((await estado()).hojas, ['9']);
  await atras();
  const e = await estado();
  assert.deepEqual([e.pila, e.titulo, e.vista], [0, '', 'Inicio']);
});

test('what the user typed survives redraws, in a sheet form and in a main-area form', async () => {
  await z.page.click('#abrir1');
  await z.page.fill('#campo-1', 'Ana María');
  await conModulos(z.page, M, async (m) => {
    m.estado.fijarDirty(true);
    m.dibujo.render();
    m.dibujo.programarRender();
    m.hojas.refrescarHoja();
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 30)));
  });
  assert.equal(await z.page.inputValue('#campo-1'), 'Ana María');
  await z.page.keyboard.press('Escape');
  await reposo();
  await z.page.fill('#f-texto', 'buscando');
  await conModulos(z.page, M, (m) => m.dibujo.render());
  assert.equal(await z.page.inputValue('#f-texto'), 'buscando');
  // Without the focus in it, the main area is drawn again from the records.
  await z.page.evaluate(() => document.activeElement.blur());
  await conModulos(z.page, M, (m) => m.dibujo.render());
  assert.equal(await z.page.inputValue('#f-texto'), '');
});
