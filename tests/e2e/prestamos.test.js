// A lender's day in Chromium against the real host, with a fixed clock: a loan and its plan, collections
// with receipts and late charges, promises kept and broken, prepayments in both modes and their undoing,
// payoff, refinancing, the loans tab's three views, delete refusals, and every form refusing bad input.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos } from './arnes.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js' };

let z, page;
before(async () => {
  z = await abrir({ reloj: '2026-01-15T10:00:00' });
  page = z.page;
  await z.sembrar({ clientes: [{ id: 'cl-1', codigo: 'CL-001', nombre: 'Ana Pérez', celular: '70012345', ci: '4455667' }] });
  await enApp(page);
});
after(() => z.cerrar());

// Moves the page's clock to a day and redraws as the day change would, with no sheet open.
async function dia(fecha) {
  await page.clock.setSystemTime(new Date(`${fecha}T10:00:00`));
  await conModulos(page, M, (m) => { m.hojas.cerrarTodo(); m.estado.fijarDirty(true); m.dibujo.render(); });
  await page.waitForTimeout(100);
}

const registros = (col) => conModulos(page, M, (m, c) => Object.values(m.estado.S[c]), col);
const texto = (sel) => page.textContent(sel);
// Reads the notice shown and hides it, so the next read waits for a new one instead of seeing this again.
const aviso = async () => {
  await page.waitForSelector('#toast:not([hidden])');
  const t = await texto('#toast');
  await page.evaluate(() => document.querySelector('#toast').setAttribute('hidden', ''));
  return t;
};
const hoja = () => texto('#sheet');
async function enviar() {
  await page.evaluate(() => document.querySelector('#toast').setAttribute('hidden', ''));
  await page.click('#sheet button[type=submit]');
}
async function abrirDetalle() {
  await dibujarTab();
  await page.click('.tarjeta.prestamo');
  await page.waitForSelector('#sheet [data-hoja="prestamoDet"]');
}
async function dibujarTab() {
  await conModulos(page, M, (m) => { m.hojas.cerrarTodo(); m.estado.UI.tab = 'rorizedod'; m.estado.UI.pre = 'cartera'; m.estado.UI.filtroP = 'todos'; m.dibujo.render(); });
}
const ultimoLog = async () => (await registros('bitacora')).sort((a, b) => (a.mod < b.mod ? -1 : 1)).at(-1).texto;

test('a lender\'s day with the reference loan', async () => {
  // New loan: the live preview and then the detail's plan show 1004.62 instalments.
  await dibujarTab();
  await page.click('text=Nuevo préstamo');
  await page.selectOption('#p-cli', 'cl-1');
  await page.fill('#p-capital', '10000');
  assert.match(await texto('#p-prev'), /Bs 1\.004,62/);
  await z.captura('prestamos-formulario-390');
  await enviar();
  assert.equal(await aviso(), 'Préstamo PR-0001 creado');
  await page.waitForSelector('#sheet [data-hoja="prestamoDet"]');
  const cuotas = await page.$$eval('.tabla-cuotas tbody tr td:nth-child(5)', (tds) => tds.map((td) => td.textContent));
  assert.deepEqual(cuotas, Array(12).fill('1.004,62'));
  await z.captura('prestamos-detalle-390');
  assert.equal(await ultimoLog(), 'Préstamo PR-0001 creado por Bs 10.000,00 · Francés · cuota fija · 12 cuotas · Mensual');

  // First instalment collected on its day: the proposed amount, receipt R-00001 and its log line.
  await dia('2026-02-15');
  await abrirDetalle();
  await page.click('#sheet button:text("Cobrar")');
  assert.equal(await page.inputValue('#c-monto'), '1004,62');
  await enviar();
  assert.equal(await aviso(), 'Cobro de Bs 1.004,62 registrado');
  await page.waitForSelector('#sheet [data-hoja="recibo"]');
  assert.match(await hoja(), /R-00001/);
  assert.match(await hoja(), /Cuota 1 de 12 · PR-0001/);
  await z.captura('prestamos-recibo-390');
  assert.equal(await ultimoLog(), 'Cobro registrado: R-00001 por Bs 1.004,62');
  const copia = await page.getAttribute('#sheet [data-act="copiar"]', 'data-text');
  assert.match(copia, /^RECIBO DE PAGO N° R-00001\nFecha: 15\/02\/2026\nRecibí de: Ana Pérez \(CI 4455667\)\nLa suma de: Bs 1\.004,62\n/);

  // Five days late: the loan is overdue, a promise for the 25th is recorded and then broken.
  await dia('2026-03-20');
  await abrirDetalle();
  assert.match(await hoja(), /Vencido \+ mora/);
  await page.click('#sheet button:text("Gestión")');
  await page.selectOption('#g-tipo', 'promesa');
  await page.fill('#g-pfecha', '2026-03-19');
  await enviar();
  assert.equal(await aviso(), 'La fecha prometida no puede ser anterior a la gestión.');
  await page.fill('#g-pfecha', '2026-03-21');
  await page.fill('#g-pmonto', '500');
  await enviar();
  assert.equal(await aviso(), 'Gestión guardada');

  // Collected late with a late charge of 10.
  await abrirDetalle();
  await page.click('#sheet button:text("Cobrar")');
  await page.fill('#c-monto', '1014.62');
  await page.fill('#c-mora', '10');
  await enviar();
  await page.waitForSelector('#sheet [data-hoja="recibo"]');
  assert.match(await hoja(), /R-00002/);
  assert.match(await hoja(), /Incluye moraBs 10,00/);
  assert.match(await hoja(), /Pagado con atraso5 días/);

  // The promise (500 between the 20th and the 21st) was kept by that payment; a second one for the 25th is broken.
  await dia('2026-03-21');
  await abrirDetalle();
  await page.click('#sheet .titulo-fila button:text("Agregar")');
  await page.selectOption('#g-tipo', 'promesa');
  await page.fill('#g-pfecha', '2026-03-25');
  await enviar();
  await aviso();
  await dia('2026-04-10');
  await abrirDetalle();
  const estados = await page.$$eval('#sheet .lista li[data-sheet="gestion"] .pill', (ps) => ps.map((p) => p.textContent));
  assert.deepEqual(estados, ['Incumplida', 'Cumplida']);

  // Prepayment of 3000 in both modes, each undone.
  for (const [modo, ahorro, n] of [['plazo', '861,80', 7], ['cuota', '516,90', 10]]) {
    await abrirDetalle();
    await page.click('#sheet button:text("Abono a capital")');
    await page.fill('#r-monto', '3000');
    await page.check(`input[name="r-modo"][value="${modo}"]`);
    assert.match(await texto('#r-prev'), new RegExp(`Ahorro en interesesBs ${ahorro}`));
    assert.match(await texto('#r-prev'), new RegExp(`Nuevo plan · ${n} cuotas`));
    if (modo === 'plazo') await z.captura('prestamos-abono-390');
    await enviar();
    assert.equal(await aviso(), 'Abono registrado y plan recalculado');
    await page.waitForSelector('#sheet [data-hoja="recibo"]');
    assert.match(await hoja(), /Abono a capital/);
    const abono = (await registros('pagos')).find((p) => p.tipo === 'abono');
    // the prepayment's payment refuses deletion
    await conModulos(page, M, (m) => m.hojas.cerrarTodo());
    await page.evaluate((id) => {
      const b = Object.assign(document.createElement('button'), { type: 'button' });
      Object.assign(b.dataset, { act: 'askdel', coll: 'pagos', id });
      document.body.append(b);
      b.click();
      b.remove();
    }, abono.id);
    assert.equal(await aviso(), 'Este pago está vinculado a una reestructuración: deshazla desde el préstamo.');
    await abrirDetalle();
    assert.equal(await page.$$eval('.tabla-cuotas tbody tr:not(.tramo)', (r) => r.length), 2 + n);
    await page.click('#sheet [data-act="deshacer-reest"]');
    await page.click('#sheet [data-act="doconfirm"]');
    assert.equal(await aviso(), 'Reestructuración deshecha');
    assert.equal((await registros('pagos')).length, 2);
  }

  // Payoff on the same day: 8785.24, the loan is repaid; its payment cannot be deleted; undone again.
  await abrirDetalle();
  await page.click('#sheet button:text("Liquidar")');
  assert.match(await texto('#l-prev'), /Bs 8\.785,24/);
  await z.captura('prestamos-liquidar-390');
  await enviar();
  assert.equal(await aviso(), 'Préstamo cancelado');
  await page.waitForSelector('#sheet [data-hoja="recibo"]');
  assert.match(await hoja(), /La suma deBs 8\.785,24/);
  await page.click('#sheet button:text("Editar")');
  await page.click('#sheet [data-act="askdel"]');
  assert.equal(await aviso(), 'Este pago liquidó el préstamo: deshaz la liquidación desde el préstamo.');
  await dibujarTab();
  assert.match(await texto('.tarjeta.prestamo'), /Cancelado · 3 cuotas/);
  await page.click('.chip[data-v="cancelados"]');
  assert.equal(await page.$$eval('.tarjeta.prestamo', (c) => c.length), 1);
  await abrirDetalle();
  assert.match(await hoja(), /Préstamo cancelado/);
  await page.click('#sheet [data-act="deshacer-reest"]');
  await page.click('#sheet [data-act="doconfirm"]');
  await aviso();

  // Refinancing on 2026-05-20 with 1000 more: 12 instalments from 2026-06-20, the first 1002.36.
  await dia('2026-05-20');
  await abrirDetalle();
  await page.click('#sheet button:text("Refinanciar")');
  await page.fill('#f-amp', '1000');
  await page.fill('#f-n', '12');
  await page.fill('#f-primera', '2026-06-20');
  assert.match(await texto('#f-prev'), /Bs 1\.002,36/);
  assert.match(await texto('#f-prev'), /Nuevo capitalBs 9\.569,62/);
  await z.captura('prestamos-refi-390');
  await enviar();
  assert.equal(await aviso(), 'Préstamo refinanciado');
  assert.match(await ultimoLog(), /^Refinanciado: capital Bs 9\.569,62 \(ampliación Bs 1\.000,00\) · 12 cuotas de Bs 1\.002,36$/);
  await page.waitForSelector('#sheet [data-hoja="prestamoDet"]');
  assert.match(await hoja(), /Refinanciado el 20\/05\/2026 · ampliación Bs 1\.000,00/);

  // The three views of the loans tab.
  await dibujarTab();
  assert.match(await texto('.tarjeta.prestamo'), /Al día/);
  assert.match(await texto('.tarjeta.prestamo'), /Reestructurado/);
  // the first new instalment falls 31 days ahead: outside the agenda until five days later
  await page.click('.seg button[data-v="agenda"]');
  assert.match(await texto('#main'), /Agenda libre/);
  await dia('2026-05-25');
  await conModulos(page, M, (m) => { m.estado.UI.tab = 'rorizedod'; m.estado.UI.pre = 'agenda'; m.dibujo.render(); });
  assert.match(await texto('#main'), /cuota 3 de 14/);
  // a group's total comes from its items' remainders: with one item, it is that item's amount
  const [total, linea, lineas] = await page.$$eval('.grupo-agenda', (gs) => [gs[0].querySelector('.titulo-fila b').textContent, gs[0].querySelector('li b.mono').textContent, gs[0].querySelectorAll('li').length]);
  assert.equal(lineas, 1);
  assert.match(total, /^Bs [1-9]/);
  assert.equal(total, linea);
  await z.captura('prestamos-agenda-390');
  await page.click('.seg button[data-v="cobros"]');
  assert.match(await texto('#main'), /Sin cobros en enero 2026/);
  await page.click('.mes-nav [data-v="1"]');
  assert.match(await texto('#main'), /R-00001 · 15\/02\/2026 · cuota 1 · Efectivo\nBs 1\.004,62puntual/);
  await page.click('.mes-nav [data-v="1"]');
  assert.match(await texto('#main'), /R-00002 · 20\/03\/2026 · cuota 2 · Efectivo/);
  assert.match(await texto('#main'), /5 d tarde/);
  await z.captura('prestamos-cobros-390');
  assert.deepEqual(z.errores, []);
});

test('every loan-side form refuses bad input and stores nothing', async () => {
  await dia('2026-05-26');
  const casos = [
    ['prestamoForm', {}, [['#p-cli', 'cl-1'], ['#p-capital', '']], 'Revisa capital, interés y número de cuotas.', 'rorizedod'],
    ['prestamoForm', {}, [['#p-cli', 'cl-1'], ['#p-capital', '0']], 'Revisa capital, interés y número de cuotas.', 'rorizedod'],
    ['prestamoForm', {}, [['#p-cli', 'cl-1'], ['#p-capital', '-100']], 'Revisa capital, interés y número de cuotas.', 'rorizedod'],
    ['prestamoForm', {}, [['#p-cli', 'cl-1'], ['#p-capital', 'mil']], 'Revisa capital, interés y número de cuotas.', 'rorizedod'],
    ['prestamoForm', {}, [['#p-capital', '500']], 'Elige el cliente.', 'rorizedod'],
    // a first due date before the disbursement is taken as typed; one outside the accepted years is not
    ['prestamoForm', {}, [['#p-cli', 'cl-1'], ['#p-capital', '500'], ['#p-primera', '2206-05-01']], 'La 1ra cuota debe estar entre 1900 y 2199.', 'rorizedod'],
    ['prestamoForm', {}, [['#p-cli', 'cl-1'], ['#p-capital', '500'], ['#p-mora', '-0,1']], 'La mora diaria no puede ser negativa.', 'rorizedod'],
    ['pago', {}, [['#c-monto', '']], 'Escribe el monto recibido.', 'pagos'],
    ['pago', {}, [['#c-monto', '0']], 'Escribe el monto recibido.', 'pagos'],
    ['pago', {}, [['#c-monto', '-5']], 'Escribe el monto recibido.', 'pagos'],
    ['pago', {}, [['#c-monto', 'diez']], 'Escribe el monto recibido.', 'pagos'],
    ['pago', {}, [['#c-monto', '100'], ['#c-mora', '100,01']], 'La mora no puede ser mayor que el monto.', 'pagos'],
    ['pago', {}, [['#c-monto', '100'], ['#c-mora', '-20']], 'La mora no puede ser negativa.', 'pagos'],
    ['caja', {}, [['#cj-monto', '0']], 'Escribe el monto.', 'caja'],
    ['caja', {}, [['#cj-monto', '-3']], 'Escribe el monto.', 'caja'],
    ['caja', {}, [['#cj-monto', 'x']], 'Escribe el monto.', 'caja'],
  ];
  for (const [sheet, o, campos, msg, col] of casos) {
    const antes = (await registros(col)).length;
    await conModulos(page, M, (m, [s, op]) => { m.hojas.cerrarTodo(); m.hojas.abrirHoja(s, op); }, [sheet, o]);
    for (const [sel, v] of campos) {
      if (sel === '#p-cli') await page.selectOption(sel, v);
      else await page.fill(sel, v);
    }
    await enviar();
    assert.equal(await aviso(), msg, `${sheet} ${JSON.stringify(campos)}`);
    assert.equal((await registros(col)).length, antes);
  }
  const pr = (await registros('rorizedod'))[0];
  for (const [campos, msg] of [
    [[['#r-monto', '']], 'Escribe el monto del abono.'],
    [[['#r-monto', '-1']], 'Escribe el monto del abono.'],
  ]) {
    await conModulos(page, M, (m, id) => { m.hojas.cerrarTodo(); m.hojas.abrirHoja('abono', { id }); }, pr.id);
    for (const [sel, v] of campos) await page.fill(sel, v);
    await enviar();
    assert.equal(await aviso(), msg);
  }
  await conModulos(page, M, (m, id) => { m.hojas.cerrarTodo(); m.hojas.abrirHoja('refi', { id }); }, pr.id);
  await page.fill('#f-n', '0');
  await enviar();
  assert.equal(await aviso(), 'Revisa interés, cuotas y fecha.');
  assert.equal((await registros('rorizedod'))[0].reest.length, 1);
});

test('deleting a payment from its form closes its sheets and logs it', async () => {
  await abrirDetalle();
  await page.click('#sheet button:text("Cobrar")');
  await enviar();
  await page.waitForSelector('#sheet [data-hoja="recibo"]');
  const pg = (await registros('pagos')).sort((a, b) => (a.recibo < b.recibo ? -1 : 1)).at(-1);
  await page.click('#sheet button:text("Editar")');
  await page.click('#sheet [data-act="askdel"]');
  assert.match(await hoja(), /¿Eliminar este pago\? Esta acción no se puede deshacer\./);
  await page.click('#sheet [data-act="doconfirm"]');
  assert.equal(await aviso(), 'Eliminado');
  const abiertas = await conModulos(page, M, (m) => m.hojas.HOJAS.map((h) => h.nombre));
  assert.deepEqual(abiertas, ['prestamoDet']);
  assert.equal((await registros('pagos')).some((p) => p.id === pg.id), false);
  assert.match(await ultimoLog(), new RegExp(`^Pago ${pg.recibo} de Bs [\\d.,]+ eliminado$`));
});

test('live previews are drawn in the language in use', async () => {
  await conModulos(page, { ...M, region: '/js/core/region.js' }, (m) => {
    m.region.aplicarRegion({ lang: 'en', pais: 'BO', moneda: 'BOB' });
    m.hojas.cerrarTodo();
    m.hojas.abrirHoja('simulador', {});
  });
  await page.fill('#s-capital', '10000');
  const prev = await texto('#s-prev');
  assert.match(prev, /Total to pay/);
  assert.match(prev, /Rate per period: 3[.,]000%\./);
  assert.doesNotMatch(prev, /Total a pagar/);
  await conModulos(page, { region: '/js/core/region.js' }, (m) => m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));
});

// The parameters form lives in Ajustes → Parámetros.
async function parametros() {
  await conModulos(page, M, (m) => { m.hojas.cerrarTodo(); Object.assign(m.estado.UI, { tab: 'ajustes', aj: 'parametros' }); m.dibujo.render(); });
}
async function guardarParametros() {
  await page.evaluate(() => document.querySelector('#toast').setAttribute('hidden', ''));
  await page.click('#main form[data-form="parametros"] button[type=submit]');
}

test('parameters: negative values refused with nothing saved, letters in the day fields read as the sheet promises', async () => {
  const ajustes = () => conModulos(page, M, (m) => ({ ...m.estado.META.ajustes }));
  const antes = await ajustes();
  for (const [id, msg] of [
    ['#pa-mora', 'La mora diaria no puede ser negativa.'], ['#pa-gracia', 'Los días de gracia no pueden ser negativos.'],
    ['#pa-anticipo', 'Los días de aviso no pueden ser negativos.'], ['#pa-capital', 'El capital inicial no puede ser negativo.'],
  ]) {
    await parametros();
    await page.fill(id, '-2');
    await guardarParametros();
    assert.equal(await aviso(), msg);
    assert.deepEqual(await ajustes(), antes);
  }
  await parametros();
  await page.fill('#pa-gracia', 'dos');
  await page.fill('#pa-legal', '0');
  await page.fill('#pa-capital', '2500');
  await guardarParametros();
  assert.equal(await aviso(), 'Parámetros guardados');
  const d = await ajustes();
  assert.deepEqual([d.diasGracia, d.diasLegal, d.capitalInicial, d.tasaMax], [0, 1, 2500, antes.tasaMax]);
});

test('WhatsApp button records a reminder action; the simulator hands its conditions to the loan form', async () => {
  await page.evaluate(() => { window.abiertas = []; window.ZeltoDesktop.abrir = (url) => { window.abiertas.push(url); return true; }; });
  const antesLog = (await registros('bitacora')).length;
  await abrirDetalle();
  await page.click('#sheet [data-act="wa-log"]');
  await page.waitForFunction(() => window.abiertas.length === 1);
  const url = decodeURIComponent(await page.evaluate(() => window.abiertas[0]));
  assert.match(url, /^https:\/\/wa\.me\/59170012345\?text=Hola Ana, le recuerdo que la cuota 3 de 14 de su préstamo PR-0001/);
  const g = (await registros('gestiones')).find((x) => x.tipo === 'whatsapp');
  assert.equal(g.nota, 'Recordatorio de la cuota 3');
  assert.equal((await registros('bitacora')).length, antesLog);

  await conModulos(page, M, (m) => { m.hojas.cerrarTodo(); m.hojas.abrirHoja('simulador', {}); });
  await page.fill('#s-capital', '5000');
  await page.fill('#s-n', '6');
  await page.selectOption('#s-met', 'aleman');
  await page.click('#sheet [data-act="sim-crear"]');
  await page.waitForSelector('#sheet form[data-form="prestamo"]');
  assert.deepEqual([await page.inputValue('#p-capital'), await page.inputValue('#p-n'), await page.inputValue('#p-met'), await page.inputValue('#p-primera')], ['5000', '6', 'aleman', '']);
});
