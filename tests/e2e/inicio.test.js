// Home and clients in Chromium against the real host, on a fixed clock: a client registered through
// the quick sheet, a loan for them, a payment from the home list with the badge and alerts following,
// the nine-alert button, the backup reminder's threshold and a client with a loan kept from deletion.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos } from './arnes.js';
import { RELOJ, HOY, cliente, prestamo, enRegion, irA } from './libro_datos.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js' };

let z;
before(async () => { z = await abrir({ reloj: RELOJ }); });
after(() => z.cerrar());

const insignia = () => z.page.evaluate(() => document.querySelector('#tabs [data-v="rorizedod"] .insignia')?.textContent || '');
const tarjetas = () => z.page.$$eval('#main .para-hoy .tarjeta.alerta', (xs) => xs.map((x) => x.querySelector('.pill').textContent));
const cerrarHojas = () => conModulos(z.page, M, (m) => m.hojas.cerrarTodo());

test('quick sheet → client → loan → payment from the home list: badge and alerts follow', async () => {
  await enApp(z.page);
  await z.page.waitForSelector('text=Empieza por tu primer cliente');
  assert.equal(await insignia(), '');

  await z.page.click('.fab');
  await z.page.click('#sheet [data-sheet="clienteForm"]');
  assert.equal(await z.page.inputValue('#k-exp'), 'SC', 'Bolivia presets the issuing department');
  await z.page.fill('#k-nombre', 'Rosa Quispe');
  await z.page.fill('#k-cel', '+591 7123-4567');
  await z.page.fill('#k-ing', '1.500,50');
  await z.page.fill('#k-zona', '   ');
  await z.page.click('#sheet button[type="submit"]');
  await z.page.waitForSelector('#sheet .puntaje-cliente');
  const c = await conModulos(z.page, M, (m) => Object.values(m.estado.S.clientes)[0]);
  assert.deepEqual([c.nombre, c.codigo, c.celular, c.ingreso, c.fechaRegistro, c.ciExp, 'zona' in c], ['Rosa Quispe', 'CL-001', '+59171234567', 1500.5, HOY, 'SC', false]);
  assert.equal(await z.page.textContent('#sheet h2'), 'Rosa Quispe');

  await z.page.click('#sheet [data-sheet="prestamoForm"]');
  assert.equal(await z.page.inputValue('#p-cli'), c.id, 'the loan form opens with the client chosen');
  await z.page.fill('#p-capital', '1000');
  await z.page.fill('#p-fecha', '2026-11-01');
  await z.page.fill('#p-tasa', '3');
  await z.page.fill('#p-n', '6');
  await z.page.click('#sheet button[type="submit"]');
  await z.page.waitForFunction(() => !document.querySelector('#sheet form[data-form="prestamo"]'));
  await cerrarHojas();
  await irA(z, 'inicio');
  assert.equal(await insignia(), '1');
  assert.deepEqual(await tarjetas(), ['En mora']);
  const linea = await z.page.textContent('#main .para-hoy .tarjeta.alerta .pr-cuerpo small');
  assert.match(linea, /^PR-\d+ · cuota 1 venció el 01\/12\/2026 · 14 días de atraso$/);

  await z.page.click('#main .para-hoy .tarjeta.alerta [data-sheet="pago"]');
  await z.page.waitForSelector('#sheet #c-monto');
  await z.page.click('#sheet button[type="submit"]');
  await z.page.waitForTimeout(400);
  await cerrarHojas();
  await irA(z, 'inicio');
  assert.equal(await insignia(), '');
  assert.ok(!(await tarjetas()).includes('En mora'));
  assert.equal(await conModulos(z.page, M, (m) => Object.keys(m.estado.S.pagos).length), 1);
});

test('a client with a loan cannot be deleted', async () => {
  const id = await conModulos(z.page, M, (m) => Object.keys(m.estado.S.clientes)[0]);
  await irA(z, 'clientes');
  await z.page.click(`#main .fila-cliente[data-id="${id}"]`);
  await z.page.click('#sheet [data-sheet="clienteForm"]');
  assert.equal(await z.page.textContent('#sheet h2'), 'Editar cliente');
  await z.page.click('#sheet [data-act="askdel"]');
  await z.page.waitForSelector('#toast:not([hidden])');
  assert.equal(await z.page.textContent('#toast'), 'El cliente tiene préstamos. Elimínalos primero.');
  assert.equal(await conModulos(z.page, M, (m, i) => !!m.estado.S.clientes[i], id), true);
  await cerrarHojas();
});

test('nine alerts: eight cards and «Ver las 9 alertas», which opens the loan list on the alerts filter', async () => {
  const clientes = [], rorizedod = [];
  for (let i = 1; i <= 9; i++) {
    clientes.push(cliente(i));
    rorizedod.push(prestamo(i, `cl${i}`, i * 3));
  }
  await z.sembrar({ clientes, rorizedod });
  await enRegion(z);
  assert.equal((await tarjetas()).length, 8);
  const boton = z.page.locator('#main [data-filtro="alertas"]');
  assert.equal(await boton.textContent(), 'Ver las 9 alertas');
  assert.equal(await insignia(), '9');
  await boton.click();
  const ui = await conModulos(z.page, M, (m) => ({ tab: m.estado.UI.tab, pre: m.estado.UI.pre, f: m.estado.UI.filtroP }));
  assert.deepEqual(ui, { tab: 'rorizedod', pre: 'cartera', f: 'alertas' });
});

test('backup reminder: none six days after the last backup, shown from seven, worded for the PC', async () => {
  const casos = [
    ['2026-12-09T20:00:00', ''], ['2026-12-08T08:00:00', 'Tu último respaldo fue hace 7 días. Si la PC se daña o se pierde, pierdes la cartera.'],
    [null, 'Aún no respaldaste tus datos. Si la PC se daña o se pierde, pierdes la cartera.'],
  ];
  for (const [fecha, esperado] of casos) {
    await conModulos(z.page, M, (m, f) => { m.estado.META.respaldo = f ? { fecha: f, conFotos: true, bytes: 10, accion: 'correo' } : null; }, fecha);
    await irA(z, 'inicio');
    const t = await z.page.evaluate(() => document.querySelector('#main .respaldo p')?.textContent || '');
    assert.equal(t, esperado, String(fecha));
  }
});
