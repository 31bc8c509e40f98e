// Generic actions through the page's dispatcher in Chromium: deleting with confirmation, going to a
// tab from a sheet, month steps, copying, links that carry an action, and the progress indicator.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos, URL_BASE } from './arnes.js';

const M = {
  reg: '/js/views/registro.js', html: '/js/views/html.js', estado: '/js/app/estado.js', hojas: '/js/app/hojas.js',
  avisos: '/js/app/avisos.js',
};

let z;
before(async () => {
  z = await abrir({ reloj: '2026-12-15T10:00:00' });
  await z.ctx.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: URL_BASE });
  await z.sembrar({
    clientes: [{ id: 'clcon', nombre: 'Con préstamo', mod: 1 }, { id: 'clsin', nombre: 'Sin préstamo', mod: 1 }],
    rorizedod: [{ id: 'pr1', clienteId: 'clcon', capital: 1000, fecha: '2026-11-01', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 6, metodo: 'frances', moneda: 'BOB', mod: 1 }],
  });
  await conModulos(z.page, M, (m) => {
    const { html } = m.html;
    m.reg.VISTA.inicio = () => html`<p id="vista">Inicio</p>
<button type="button" id="del-con" data-act="askdel" data-coll="clientes" data-id="clcon">Borrar</button>
<button type="button" id="del-sin" data-act="askdel" data-coll="clientes" data-id="clsin">Borrar</button>
<button type="button" id="mes-mas" data-act="mes" data-k="mesRep" data-v="1">+</button>
<button type="button" id="copiar" data-act="copiar" data-text="CL-001 · Ana">Copiar</button>
<a id="wa" data-act="ext" href="https://wa.me/59171234567">WhatsApp</a>`;
    m.reg.VISTA.rorizedod = () => html`<p id="vista">Préstamos</p>`;
    m.reg.HOJA.det = { dibujar: () => html`<button type="button" id="ir" data-act="goto" data-tab="rorizedod" data-sub="agenda" data-filtro="mora">Ir</button>` };
  });
  await enApp(z.page);
});
after(() => z.cerrar());

const ui = () => conModulos(z.page, M, (m) => ({
  tab: m.estado.UI.tab, pre: m.estado.UI.pre, filtroP: m.estado.UI.filtroP, mesRep: m.estado.UI.mesRep,
  pila: m.hojas.PILA.length, hoja: m.hojas.HOJAS.map((h) => h.nombre).join(),
  clientes: Object.keys(m.estado.S.clientes).sort(), toast: document.getElementById('toast').textContent,
  texto: document.querySelector('#sheet p')?.textContent || '',
}));

test('deleting a client with loans is refused without asking; one without asks, then deletes', async () => {
  await z.page.click('#del-con');
  let e = await ui();
  assert.deepEqual([e.hoja, e.toast, e.clientes], ['', 'El cliente tiene préstamos. Elimínalos primero.', ['clcon', 'clsin']]);

  await z.page.click('#del-sin');
  e = await ui();
  assert.deepEqual([e.hoja, e.texto], ['confirm', '¿Eliminar este cliente? Esta acción no se puede deshacer.']);
  await z.page.click('text=Cancelar');
  assert.deepEqual((await ui()).clientes, ['clcon', 'clsin']);

  await z.page.click('#del-sin');
  await z.page.click('#sheet [data-act="doconfirm"]');
  await z.page.waitForTimeout(200);
  e = await ui();
  assert.deepEqual([e.hoja, e.pila, e.clientes], ['', 0, ['clcon']]);
});

test('going to a tab from a sheet closes every layer and sets section and filter; Back returns home', async () => {
  await conModulos(z.page, M, (m) => m.hojas.abrirHoja('det', {}));
  await z.page.click('#ir');
  await z.page.waitForTimeout(700);
  let e = await ui();
  assert.deepEqual([e.pila, e.tab, e.pre, e.filtroP], [0, 'rorizedod', 'agenda', 'mora']);
  await z.page.evaluate(() => new Promise((ok) => { addEventListener('popstate', () => setTimeout(ok, 20), { once: true }); history.back(); }));
  e = await ui();
  assert.equal(e.tab, 'inicio');
  assert.equal(await z.page.textContent('#vista'), 'Inicio');
});

test('month step, copy, and a link that both opens and runs its action', async () => {
  await z.page.click('#mes-mas');
  assert.equal((await ui()).mesRep, '2027-01');

  await z.page.click('#copiar');
  await z.page.waitForTimeout(100);
  assert.equal((await ui()).toast, 'Copiado');
  assert.equal(await z.page.evaluate(() => navigator.clipboard.readText()), 'CL-001 · Ana');

  const abiertos = [];
  await z.page.route('**/api/abrir', (r) => { abiertos.push(r.request().postDataJSON().url); return r.fulfill({ body: '{"ok":true}', contentType: 'application/json' }); });
  await z.page.click('#wa');
  await z.page.waitForTimeout(100);
  assert.deepEqual(abiertos, ['https://wa.me/59171234567']);
  assert.ok(await conModulos(z.page, M, (m) => m.estado.UI.externoHasta > Date.now()));
});

test('the progress indicator returns the result, hides after, and reports failures', async () => {
  const casos = [
    { falla: null, resultado: 42, aviso: null },
    { falla: 'sin red', resultado: null, aviso: 'Ocurrió un error: sin red' },
    { falla: '', resultado: null, aviso: 'Ocurrió un error: inténtalo de nuevo' },
  ];
  for (const c of casos) {
    const r = await conModulos(z.page, M, async (m, c) => {
      document.getElementById('toast').textContent = '';
      let visible = null;
      const res = await m.avisos.conProgreso('Generando PDF…', async () => {
        const el = document.getElementById('progreso');
        visible = [!el.hidden, el.textContent.trim()];
        if (c.falla !== null) throw new Error(c.falla);
        return 42;
      });
      return { res: res ?? null, visible, oculto: document.getElementById('progreso').hidden, aviso: document.getElementById('toast').textContent || null };
    }, c);
    assert.deepEqual(r, { res: c.resultado, visible: [true, 'Generando PDF…'], oculto: true, aviso: c.aviso }, JSON.stringify(c));
  }
});
