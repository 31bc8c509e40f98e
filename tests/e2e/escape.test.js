// Hostile texts typed by the user or arriving from a synced device reach the screen as text:
// nothing runs, and every text shows exactly as typed, in views, sheets, fields and notices.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos } from './arnes.js';

const HOSTILES = [
  '<img src=x onerror="window.atacado=1">',
  '"><svg onload="window.atacado=2">',
  "' onfocus='window.atacado=3' autofocus x='",
  '</script><script>window.atacado=4</script>',
  '</textarea><img src=x onerror="window.atacado=5">',
  '&amp; &lt;b&gt; `${window.atacado=6}`',
];

const M = {
  reg: '/js/views/registro.js', html: '/js/views/html.js', b: '/js/views/bloques.js', estado: '/js/app/estado.js',
  almacen: '/js/app/almacen.js', dibujo: '/js/app/dibujo.js', avisos: '/js/app/avisos.js', region: '/js/core/region.js',
};

let z;
const dialogos = [];
before(async () => {
  z = await abrir();
  z.page.on('dialog', (d) => { dialogos.push(d.message()); d.dismiss(); });
  // Records that arrive from elsewhere (a synced phone, a restored backup) are loaded from the database.
  await z.sembrar({
    clientes: HOSTILES.map((h, i) => ({ id: `clsync${i}`, codigo: `CL-10${i}`, nombre: h, notas: h, mod: 1 })),
  });
  await conModulos(z.page, M, (m) => {
    const { html } = m.html;
    m.reg.VISTA.clientes = () => html`<ul id="lista">${Object.values(m.estado.S.clientes).map((c) => html`<li data-id="${c.id}">
${m.b.avatar(c)}<b class="nombre">${c.nombre}</b>${m.b.pill(c.notas)}
<button type="button" class="ver" data-act="open" data-sheet="ficha" data-id="${c.id}" data-titulo="${c.nombre}">Ver</button></li>`)}</ul>`;
    m.reg.HOJA.ficha = {
      dibujar: (o) => html`${m.b.sheetHead(o.titulo, m.estado.S.clientes[o.id].notas)}<form data-form="cliente">
${m.b.fText('k-nombre', 'Nombre', m.estado.S.clientes[o.id].nombre, { placeholder: o.titulo })}
${m.b.fArea('k-notas', 'Notas', m.estado.S.clientes[o.id].notas)}
${m.b.fSel('k-civil', 'Estado civil', [[o.titulo, o.titulo]], o.titulo)}</form>`,
    };
  });
  await enApp(z.page);
});
after(() => z.cerrar());

async function sinEjecutar() {
  await z.page.waitForTimeout(200);
  assert.equal(await z.page.evaluate(() => window.atacado), undefined);
  assert.deepEqual(dialogos, []);
}

test('typed and synced hostile texts are shown as typed in lists, sheets and fields', async () => {
  // One more typed by the user now, saved through the store.
  await conModulos(z.page, M, async (m, h) => {
    await m.almacen.guardar('clientes', { id: 'cltipeado', codigo: 'CL-200', nombre: h, notas: h });
  }, HOSTILES[0] + ' y más');
  for (const lang of ['es', 'en']) {
    await conModulos(z.page, M, (m, l) => {
      m.region.aplicarRegion({ lang: l });
      m.estado.UI.tab = 'clientes';
      m.dibujo.render();
    }, lang);
    const nombres = await z.page.$$eval('#lista .nombre', (els) => els.map((e) => e.textContent));
    assert.deepEqual(nombres.sort(), [...HOSTILES, HOSTILES[0] + ' y más'].sort(), lang);
    const notas = await z.page.$$eval('#lista .pill', (els) => els.map((e) => e.textContent));
    assert.deepEqual(notas.sort(), [...HOSTILES, HOSTILES[0] + ' y más'].sort(), lang);
    await sinEjecutar();
  }

  for (const [i, h] of HOSTILES.entries()) {
    await z.page.click(`li[data-id="clsync${i}"] .ver`);
    const hoja = await z.page.evaluate(() => ({
      titulo: document.querySelector('#sheet h2').textContent,
      sub: document.querySelector('#sheet .sub').textContent,
      nombre: document.getElementById('k-nombre').value,
      placeholder: document.getElementById('k-nombre').placeholder,
      notas: document.getElementById('k-notas').value,
      opcion: document.querySelector('#k-civil option').value,
      campos: document.querySelectorAll('#sheet input, #sheet textarea, #sheet select').length,
    }));
    assert.deepEqual(hoja, { titulo: h, sub: h, nombre: h, placeholder: h, notas: h, opcion: h, campos: 3 }, h);
    await z.page.keyboard.press('Escape');
    await sinEjecutar();
  }
});

test('notices show hostile texts as text', async () => {
  for (const h of HOSTILES) {
    await conModulos(z.page, M, (m, t) => m.avisos.toast(t), h);
    assert.equal(await z.page.textContent('#toast'), h);
  }
  await sinEjecutar();
});
