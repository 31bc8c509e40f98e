// Reports and lawyer screens in Chromium against the real host on a fixed clock: the collections
// chart's scale, the arrears table, the "suggested" tag and a lawyer's sending sheet.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, conModulos } from './arnes.js';
import { RELOJ, cliente, prestamo, libro, enRegion, irA, hoja } from './libro_datos.js';

let z;
before(async () => { z = await abrir({ reloj: RELOJ }); });
after(() => z.cerrar());

const M = { estado: '/js/app/estado.js' };

test('a month whose collections add up to 3,400 scales the chart to 5k with labels 0, 2,5k and 5k', async () => {
  const p = prestamo(1, 'cl1', 5, { capital: 10000 });
  await z.sembrar({
    clientes: [cliente(1)], rorizedod: [p],
    pagos: [{ id: 'pg1', prestamoId: 'pr1', recibo: 'R-1', fecha: '2026-12-14', monto: 3400, tipo: 'cuota', modalidad: 'efectivo', mod: 1 }],
  });
  await enRegion(z);
  await irA(z, 'reportes');
  const m = await conModulos(z.page, M, (x) => x.estado.D.porMes['2026-12']);
  assert.equal(m.capital + m.interes + m.mora, 3400);
  const ejes = await z.page.$$eval('#main svg.grafico', (svgs) => svgs.map((s) => [...s.querySelectorAll('text[x="28"]')].map((t) => t.textContent)));
  assert.deepEqual(ejes[0], ['0', '2,5k', '5k']);
  assert.equal(await z.page.getAttribute('#main svg.grafico', 'aria-label'), 'Cobros por mes');
  const fuerte = await z.page.textContent('#main svg.grafico .eje.fuerte');
  assert.equal(fuerte, 'dic');
});

test('lawyer: 31 days late with diasLegal 30 is suggested; a loan sent once offers a new sending instead', async () => {
  const r = libro();
  await z.sembrar(r);
  await enRegion(z, { ajustes: { diasLegal: 30, abogados: [{ id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados' }] } });
  await irA(z, 'abogado', { filtroAb: 'mora' });
  const casos = await z.page.$$eval('#main .tarjeta.caso', (xs) => xs.map((x) => ({
    nombre: x.querySelector('.pr-nombre b').textContent, sugerido: !!x.querySelector('.etiqueta'),
    boton: x.querySelector('[data-sheet="enviarAbogado"]').textContent,
  })));
  const de = (n) => casos.find((c) => c.nombre === n);
  assert.deepEqual(de('Rosa Quispe'), { nombre: 'Rosa Quispe', sugerido: true, boton: 'Enviar expediente' });
  assert.deepEqual(de('Mario Gutiérrez'), { nombre: 'Mario Gutiérrez', sugerido: false, boton: 'Reenviar expediente' });
  assert.ok(!de('Lucía Fernández'), 'an up-to-date loan in court is not under "En mora"');
  assert.deepEqual(casos.map((c) => c.nombre), ['Jorge Mamani', 'Mario Gutiérrez', 'Rosa Quispe'], 'most days late first');

  await irA(z, 'abogado', { filtroAb: 'judicial' });
  assert.deepEqual(await z.page.$$eval('#main .tarjeta.caso .pr-nombre b', (xs) => xs.map((x) => x.textContent)), ['Lucía Fernández']);

  await hoja(z, 'enviarAbogado', { id: 'pr1' });
  const msg = await z.page.inputValue('#ex-msg');
  assert.match(msg, /^Estimado\(a\) Dra\. Paz:\n\nLe remito el expediente de cobranza de Rosa Quispe \(CI 4455667\), préstamo PR-0001\./);
  assert.equal(await z.page.isChecked('#ex-judicial'), false);
});

test('deleting a lawyer keeps the sendings recorded on loans', async () => {
  await irA(z, 'abogado');
  await z.page.click('#main [data-sheet="abogadoForm"][data-id="ab1"]');
  await z.page.click('#sheet [data-act="abogado-borrar"]');
  await z.page.click('#sheet [data-act="doconfirm"]');
  await z.page.waitForSelector('text=Aún no registraste un abogado');
  const r = await conModulos(z.page, M, (x) => ({ ab: x.estado.META.ajustes.abogados.length, envios: x.estado.S.rorizedod.pr2.envios.length, hojas: document.querySelectorAll('#sheet .hoja').length }));
  assert.deepEqual(r, { ab: 0, envios: 1, hojas: 0 });
});

test('a lawyer registered from the sending sheet comes back chosen there, with the message addressed to them', async () => {
  await hoja(z, 'enviarAbogado', { id: 'pr1' });
  await z.page.waitForSelector('text=Primero registra a tu abogado');
  await z.page.click('#sheet [data-sheet="abogadoForm"]');
  await z.page.fill('#ab-nombre', 'Abg. Luis Soria');
  await z.page.click('#sheet button[type="submit"]');
  await z.page.waitForSelector('#toast:not([hidden])');
  assert.equal(await z.page.textContent('#toast'), 'Escribe el nombre y el celular.');
  await z.page.fill('#ab-cel', '70099988');
  await z.page.click('#sheet button[type="submit"]');
  await z.page.waitForSelector('#sheet #ab-sel');
  const r = await conModulos(z.page, { ...M, hojas: '/js/app/hojas.js' }, (x) => ({
    hojas: x.hojas.HOJAS.map((h) => h.nombre), abogados: x.estado.META.ajustes.abogados.map((a) => a.nombre),
    elegido: document.querySelector('#ab-sel').selectedOptions[0].textContent, msg: document.querySelector('#ex-msg').value.split('\n')[0],
    log: Object.values(x.estado.S.bitacora).map((b) => b.texto).filter((t) => t.startsWith('Abogado')),
  }));
  assert.deepEqual(r, {
    hojas: ['enviarAbogado'], abogados: ['Abg. Luis Soria'], elegido: 'Abg. Luis Soria', msg: 'Estimado(a) Abg. Luis Soria:',
    log: ['Abogado registrado: Abg. Luis Soria'],
  });
});
