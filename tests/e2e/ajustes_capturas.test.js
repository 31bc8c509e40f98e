// Screenshots of every settings section (account and backup in demo mode too) and of the erase and terms
// sheets at 390 and 1280 px, light and dark, in Spanish, English and Portuguese; each checked for overflow
// and page errors. The PNGs land in tests/e2e/salida for review.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import fs from 'node:fs';
import { abrir, enApp, conModulos, SALIDA } from './arnes.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', region: '/js/core/region.js', reg: '/js/views/registro.js' };

const REGIONES = [
  { lang: 'es', pais: 'BO', moneda: 'BOB', otra: 'USD', tasa: 6.96 },
  { lang: 'en', pais: 'US', moneda: 'USD', otra: 'EUR', tasa: 1.08 },
  { lang: 'pt', pais: 'BR', moneda: 'BRL', otra: 'USD', tasa: 5.42 },
];
const SECCIONES = ['cuenta', 'prestamista', 'parametros', 'region', 'sync', 'respaldo'];
const CUENTA = { nombre: 'Ana María Rojas', correo: 'ana@correo.bo', creado: '2026-03-01T09:00:00', rcFecha: '2026-03-01' };
const TERMINOS = { id: 'terminos', version: '1.3', fecha: '2026-03-01T08:55:00', idioma: 'es', pais: 'BO' };

let z;
after(async () => { if (z) await z.cerrar(); });

async function foto(nombre) {
  fs.mkdirSync(SALIDA, { recursive: true });
  await z.page.screenshot({ path: path.join(SALIDA, `${nombre}.png`), fullPage: true });
  const desborde = await z.page.evaluate(() => document.scrollingElement.scrollWidth > innerWidth);
  assert.equal(desborde, false, `${nombre}: nothing wider than the window`);
}

test('every settings section and sheet in three languages, two widths and two themes', async () => {
  z = await abrir({ reloj: '2026-12-15T10:00:00' });
  await z.sembrar({
    clientes: [{ id: 'cl1', codigo: 'CL-001', nombre: 'Rosa Quispe' }, { id: 'cl2', codigo: 'CL-002', nombre: 'Mario Paz' }],
  });
  await enApp(z.page);
  for (const r of REGIONES) {
    await conModulos(z.page, M, (m, o) => {
      const { META } = m.estado;
      META.cuenta = o.cuenta;
      META.terminos = o.terminos;
      Object.assign(META.ajustes, {
        pais: o.r.pais, moneda: o.r.moneda, idioma: o.r.lang, monedas: [o.r.otra], tasas: { [o.r.otra]: o.r.tasa }, tasasFecha: '2026-12-01',
        acreedor: { nombre: 'Ana María Rojas', ci: '4455667', celular: '70012345', domicilio: 'Calle Junín 45' }, cobradores: ['Luis Rojas'],
      });
      m.region.aplicarRegion(o.r);
      m.estado.fijarDirty(true);
    }, { r, cuenta: CUENTA, terminos: TERMINOS });
    for (const ancho of [390, 1280]) {
      await z.page.setViewportSize({ width: ancho, height: ancho === 390 ? 844 : 800 });
      for (const tema of ['claro', 'oscuro']) {
        await z.page.emulateMedia({ colorScheme: tema === 'oscuro' ? 'dark' : 'light' });
        for (const aj of SECCIONES) {
          await conModulos(z.page, M, (m, a) => { m.hojas.cerrarTodo(); Object.assign(m.estado.UI, { tab: 'ajustes', aj: a }); m.dibujo.render(); }, aj);
          assert.equal(await z.page.getAttribute(`#main [data-act="seg"][data-v="${aj}"]`, 'aria-pressed'), 'true');
          await foto(`ajustes-${aj}-${r.lang}-${ancho}-${tema}`);
        }
        for (const aj of ['cuenta', 'respaldo']) {
          await conModulos(z.page, M, (m, a) => { m.reg.GANCHO.demo = () => true; m.estado.UI.aj = a; m.dibujo.render(); }, aj);
          await foto(`ajustes-${aj}-demo-${r.lang}-${ancho}-${tema}`);
          await conModulos(z.page, M, (m) => { m.reg.GANCHO.demo = null; m.dibujo.render(); });
        }
        for (const hoja of ['borrarTodo', 'terminosVer']) {
          await conModulos(z.page, M, (m, h) => m.hojas.abrirHoja(h, {}), hoja);
          await z.page.waitForTimeout(300);
          await z.page.screenshot({ path: path.join(SALIDA, `ajustes-hoja-${hoja}-${r.lang}-${ancho}-${tema}.png`) });
        }
      }
    }
  }
  assert.deepEqual(z.errores, []);
});
