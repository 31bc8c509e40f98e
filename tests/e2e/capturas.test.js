// The shell's layout at phone, tablet and desktop widths, light and dark: bottom tab bar, dialog
// sheets from 720 px, side bar from 1000 px, nothing wider than the window. Screenshots go to salida/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos } from './arnes.js';

const M = { reg: '/js/views/registro.js', html: '/js/views/html.js', b: '/js/views/bloques.js', hojas: '/js/app/hojas.js', dibujo: '/js/app/dibujo.js' };

async function muestras(page) {
  await conModulos(page, M, (m) => {
    const { html } = m.html;
    const b = m.b;
    m.reg.VISTA.inicio = () => html`<section class="tarjeta"><div style="display:flex;gap:16px;align-items:center">
${b.ring(0.62, 72, 8, 'var(--brand-2)', '62%')}<div><b>Cobrado este mes</b><p style="margin:4px 0 0">${b.pill('Al día')} ${b.pill('Vence hoy')} ${b.pill('En mora')}</p></div></div></section>
${b.seg('pre', [['cartera', 'Cartera'], ['agenda', 'Agenda'], ['cobros', 'Cobros']])}
<section class="tarjeta">${b.monthNav('mesRep')}</section>
<section class="tarjeta" style="display:flex;gap:12px;align-items:center">${b.avatar({ nombre: 'Ana María Rojas' })}<div><b>Ana María Rojas</b><br><small>CL-001 · ${b.pill('Por vencer')}</small></div></section>`;
    m.reg.HOJA.muestra = {
      dibujar: () => html`${b.sheetHead('Nuevo cliente', 'Datos básicos')}<form data-form="muestra">
${b.fText('m-nombre', 'Nombre completo', 'Ana María Rojas', { required: true })}${b.fDate('m-nac', 'Fecha de nacimiento', '1990-05-04')}
${b.fSel('m-civil', 'Estado civil', [['soltero', 'Soltero'], ['casado', 'Casado']], 'casado')}${b.fArea('m-notas', 'Notas', '')}
${b.fChk('m-wa', 'Avisos por WhatsApp', true, 'Recordatorios antes de cada cuota')}
<div class="acciones"><button class="btn primary" type="submit">Guardar</button><button class="btn" type="button" data-act="close">Cancelar</button></div></form>`,
    };
  });
}

const ANCHOS = [390, 800, 1280];

test('layout at 390, 800 and 1280 px, light and dark', async () => {
  for (const oscuro of [false, true]) {
    for (const ancho of ANCHOS) {
      const z = await abrir({ ancho, alto: 820, oscuro, reloj: '2026-12-15T10:00:00' });
      try {
        await muestras(z.page);
        await enApp(z.page);
        const tema = oscuro ? 'oscuro' : 'claro';
        await z.captura(`app-${ancho}-${tema}`);
        const medida = await z.page.evaluate(() => {
          const tabs = document.getElementById('tabs').getBoundingClientRect();
          return {
            desborde: document.scrollingElement.scrollWidth > innerWidth,
            tabsAbajo: Math.round(tabs.bottom) === innerHeight && tabs.width === innerWidth,
            lateral: Math.round(tabs.width) === 240 && tabs.top === 0,
            fondo: getComputedStyle(document.body).backgroundColor,
          };
        });
        assert.equal(medida.desborde, false, `${ancho} ${tema}`);
        assert.equal(medida.tabsAbajo, ancho < 1000, `tab bar at the bottom below 1000 px (${ancho})`);
        assert.equal(medida.lateral, ancho >= 1000, `side bar from 1000 px (${ancho})`);
        assert.equal(medida.fondo, oscuro ? 'rgb(10, 18, 16)' : 'rgb(237, 241, 239)');

        await conModulos(z.page, M, (m) => m.hojas.abrirHoja('muestra', {}));
        await z.page.waitForTimeout(300);
        await z.captura(`hoja-${ancho}-${tema}`);
        const hoja = await z.page.evaluate(() => {
          const r = document.querySelector('#sheet .hoja').getBoundingClientRect();
          return { abajo: Math.round(r.bottom) === innerHeight, centrada: Math.abs(r.left + r.width / 2 - innerWidth / 2) < 2 };
        });
        assert.equal(hoja.abajo, ancho < 720, `sheet rises from the bottom below 720 px (${ancho})`);
        assert.equal(hoja.centrada, true);
      } finally {
        await z.cerrar();
      }
    }
  }
});
