// axe-core over every screen and every registered sheet of the seeded loan book, in Spanish at 390 px in
// dark mode and in English at 1280 px in light mode: no serious or critical violation may be left.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { abrir, conModulos } from './arnes.js';
import { RELOJ, SINCRO, libro, cliente, prestamo, enRegion, irA } from './libro_datos.js';
import { recorrerCapas } from './media_comun.js';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', reg: '/js/views/registro.js' };
const ABOGADO = { id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados', matricula: '1234' };

const AUTH = ['region', 'terminos', 'bienvenida', 'registro', 'login', 'recuperar', 'restaurar'];
const VISTAS = [
  ['inicio'], ['clientes'], ['clientes', { filtroC: 'mora' }], ['rorizedod', { pre: 'cartera', filtroP: 'todos' }],
  ['rorizedod', { pre: 'agenda' }], ['rorizedod', { pre: 'cobros', mesRep: '2026-12' }], ['reportes', { mesRep: '2026-12' }],
  ['abogado'], ['abogado', { filtroAb: 'enviados' }], ['ajustes'], ['ajustes', { aj: 'sync' }], ['ajustes', { aj: 'prestamista' }],
];
// The options a sheet needs to show a record; every other registered sheet is opened with none.
const OPCIONES = {
  clienteDet: [{ id: 'cl1' }, { id: 'cl4' }], clienteForm: [{}, { id: 'cl1' }], prestamoDet: [{ id: 'pr1' }, { id: 'pr6' }, { id: 'pr5' }],
  prestamoForm: [{}, { id: 'pr1' }], pago: [{ prestamo: 'pr1' }], recibo: [{ id: 'pg1' }], abono: [{ id: 'pr1' }],
  refi: [{ id: 'pr2' }], liquidar: [{ id: 'pr1' }], gestion: [{ prestamo: 'pr2' }], enviarAbogado: [{ id: 'pr1' }],
  abogadoForm: [{}, { id: 'ab1' }], vincular: SINCRO.pares.map(({ id }) => ({ id })), enviar: [{ tipo: 'plan', id: 'pr1' }, { tipo: 'recibo', id: 'pg1' }, { tipo: 'informe', id: 'cl1' }], confirm: [{ title: 'Eliminar', text: '¿Eliminar este pago? Esta acción no se puede deshacer.' }],
};

const GRAVES = new Set(['serious', 'critical']);

let z;
before(async () => {
  z = await abrir({ reloj: RELOJ });
  // Animations off, so that colours are measured as they rest.
  await z.page.emulateMedia({ reducedMotion: 'reduce' });
  const r = libro();
  r.clientes.push(cliente(6, { nombre: 'María Fernanda Quiroga Salvatierra de la Fuente Rojas' }));
  r.rorizedod.push(prestamo(7, 'cl6', 12, { reest: [] }));
  r.meta = [SINCRO];
  await z.sembrar(r);
  await z.page.addScriptTag({ path: AXE });
});
after(() => z.cerrar());

async function revisar(donde) {
  await z.page.waitForTimeout(50);
  const v = await z.page.evaluate(async () => (await globalThis.axe.run(document, { resultTypes: ['violations'] })).violations
    .map((x) => ({ id: x.id, impact: x.impact, nodos: x.nodes.slice(0, 4).map((n) => `${n.target.join(' ')} ${(n.any[0] || n.all[0] || n.none[0] || {}).message || ''}`) })));
  return v.filter((x) => GRAVES.has(x.impact)).map((x) => ({ donde, ...x }));
}

async function recorrer({ lang, pais, moneda, ancho, oscuro }, t) {
  await z.page.setViewportSize({ width: ancho, height: ancho < 720 ? 844 : 800 });
  await z.page.emulateMedia({ colorScheme: oscuro ? 'dark' : 'light', reducedMotion: 'reduce' });
  await enRegion(z, { lang, pais, moneda, ajustes: { abogados: [ABOGADO] } });
  const fallas = [];
  for (const p of AUTH) {
    await conModulos(z.page, M, (m, pantalla) => { m.estado.UI.pantalla = pantalla; m.dibujo.render(); }, p);
    fallas.push(...await revisar(`pantalla ${p}`));
  }
  await conModulos(z.page, M, (m) => { document.activeElement.blur(); m.estado.UI.pantalla = 'app'; m.dibujo.render(); });
  for (const [tab, ui] of VISTAS) {
    await irA(z, tab, ui || {});
    fallas.push(...await revisar(`${tab} ${JSON.stringify(ui || {})}`));
  }
  const nombres = await conModulos(z.page, M, (m) => Object.keys(m.reg.HOJA));
  let abiertas = 0;
  for (const nombre of nombres) {
    for (const o of OPCIONES[nombre] || [{}]) {
      await irA(z, 'inicio');
      const error = await conModulos(z.page, M, (m, [n, op]) => {
        try { m.hojas.abrirHoja(n, op); return ''; } catch (e) { return String(e); }
      }, [nombre, o]);
      if (error || !(await z.page.$('#sheet [role="dialog"]'))) { t.diagnostic(`${nombre} ${JSON.stringify(o)} not drawn: ${error}`); continue; }
      abiertas++;
      fallas.push(...await revisar(`hoja ${nombre} ${JSON.stringify(o)}`));
    }
  }
  await irA(z, 'inicio');
  assert.ok(abiertas >= 20, `${abiertas} sheets checked`);
  // the media overlays over the whole screen: camera, signature pad, map and photo viewer
  await recorrerCapas(z, 'cl1', async (nombre) => { fallas.push(...await revisar(`capa ${nombre}`)); });
  for (const f of fallas) t.diagnostic(`${f.donde}: ${f.id} (${f.impact})\n  ${f.nodos.join('\n  ')}`);
  return fallas.map((f) => `${f.donde}: ${f.id}`);
}

test('Spanish, 390 px, dark: no serious or critical axe violation on any screen or sheet', async (t) => {
  assert.deepEqual(await recorrer({ lang: 'es', pais: 'BO', moneda: 'BOB', ancho: 390, oscuro: true }, t), []);
});

test('English, 1280 px, light: no serious or critical axe violation on any screen or sheet', async (t) => {
  assert.deepEqual(await recorrer({ lang: 'en', pais: 'US', moneda: 'USD', ancho: 1280, oscuro: false }, t), []);
  assert.deepEqual(z.errores, []);
});
