// Screenshots of home, clients, client detail, reports and lawyer at phone and desktop widths, light
// and dark, over a seeded loan book; none of them may scroll sideways.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { abrir } from './arnes.js';
import { RELOJ, libro, enRegion, irA, hoja } from './libro_datos.js';

const VISTAS = [
  ['inicio', () => ['inicio']], ['clientes', () => ['clientes']], ['cliente', () => ['clientes', { id: 'cl1' }]],
  ['reportes', () => ['reportes', null, { mesRep: '2026-12' }]], ['abogado', () => ['abogado', null, { filtroAb: 'mora' }]],
];

for (const ancho of [390, 1280]) {
  for (const oscuro of [false, true]) {
    test(`screens at ${ancho} px, ${oscuro ? 'dark' : 'light'}`, async () => {
      const z = await abrir({ reloj: RELOJ, ancho, alto: ancho < 500 ? 844 : 860, oscuro });
      try {
        await z.sembrar(libro());
        await enRegion(z, { ajustes: { abogados: [{ id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados' }] } });
        for (const [nombre, cual] of VISTAS) {
          const [tab, det, ui] = cual();
          await irA(z, tab, ui || {});
          if (det) await hoja(z, 'clienteDet', det);
          await z.page.waitForTimeout(250);
          const ancho2 = await z.page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
          assert.ok(ancho2[0] <= ancho2[1], `${nombre} scrolls sideways: ${ancho2}`);
          await z.captura(`${nombre}-${ancho}-${oscuro ? 'oscuro' : 'claro'}`);
        }
      } finally {
        await z.cerrar();
      }
    });
  }
}
