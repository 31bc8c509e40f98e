// Screenshots of home, the loan list, a loan sheet and the lawyer sending sheet at phone and desktop
// widths, light and dark, over the seeded book with two long look-alike names; the PNGs land in
// tests/e2e/salida for review.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir } from './arnes.js';
import { RELOJ, libro, cliente, prestamo, enRegion, irA, hoja } from './libro_datos.js';

const CAPTURAS = [
  ['inicio', 'inicio'], ['inicio-fin', 'inicio', {}, null, true], ['prestamos', 'rorizedod', { pre: 'cartera', filtroP: 'todos' }],
  ['prestamo', 'rorizedod', { pre: 'cartera' }, ['prestamoDet', { id: 'pr1' }]],
  ['abogado-envio', 'abogado', {}, ['enviarAbogado', { id: 'pr2' }]],
];

let z;
before(async () => {
  z = await abrir({ reloj: RELOJ });
  await z.page.emulateMedia({ reducedMotion: 'reduce' });
  const r = libro();
  r.clientes.push(cliente(6, { nombre: 'María Fernanda Quiroga Salvatierra de la Fuente Rojas' }),
    cliente(7, { nombre: 'María Fernanda Quiroga Salvatierra de la Fuente Vargas' }));
  r.rorizedod.push(prestamo(7, 'cl6', 12), prestamo(8, 'cl7', 3));
  await z.sembrar(r);
  await enRegion(z, { ajustes: { abogados: [{ id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados' }] } });
});
after(() => z.cerrar());

for (const ancho of [390, 1280]) {
  for (const oscuro of [false, true]) {
    test(`changed screens at ${ancho} px, ${oscuro ? 'dark' : 'light'}`, async () => {
      await z.page.setViewportSize({ width: ancho, height: ancho < 500 ? 844 : 860 });
      await z.page.emulateMedia({ colorScheme: oscuro ? 'dark' : 'light', reducedMotion: 'reduce' });
      for (const [nombre, tab, ui, sheet, alFinal] of CAPTURAS) {
        await irA(z, tab, ui || {});
        await z.page.evaluate((fin) => window.scrollTo(0, fin ? document.documentElement.scrollHeight : 0), !!alFinal);
        if (sheet) await hoja(z, ...sheet);
        const [doc, vista] = await z.page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
        assert.ok(doc <= vista, `${nombre} scrolls sideways: ${doc} > ${vista}`);
        await z.captura(`acceso-${nombre}-${ancho}-${oscuro ? 'oscuro' : 'claro'}`);
      }
      assert.deepEqual(z.errores, []);
    });
  }
}
