// Figures typed wrong and the dead ends around them, in Chromium against the real host: dates outside
// 1900-2199 refused, the "2.500" question in a comma-decimal region, Escape while typing in the
// restructuring sheets, a receipt whose loan was deleted, a loan whose client is gone, an annulled loan's
// card, and no visible button without an action behind it. Screenshots of the question and a refused date.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, conModulos } from './arnes.js';
import { enRegion, irA, hoja } from './libro_datos.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', registro: '/js/views/registro.js' };
const RELOJ = '2026-04-10T10:00:00';

const base = { tipoTasa: 'mensual', frecuencia: 'mensual', metodo: 'frances', moneda: 'BOB', situacion: 'vigente', tasa: 0.03, n: 12, mod: 1 };
const SEMILLA = {
  clientes: [
    { id: 'cl-1', codigo: 'CL-001', nombre: 'Ana Pérez', celular: '70012345', docs: {}, mod: 1 },
    { id: 'cl-2', codigo: 'CL-002', nombre: 'Jorge Vargas', docs: {}, mod: 1 },
  ],
  rorizedod: [
    { ...base, id: 'pr-1', codigo: 'PR-0001', clienteId: 'cl-1', capital: 10000, fecha: '2026-01-15' },
    { ...base, id: 'pr-2', codigo: 'PR-0002', clienteId: 'cl-2', capital: 3000, fecha: '2026-02-20', situacion: 'anulado' },
    { ...base, id: 'pr-3', codigo: 'PR-0003', clienteId: 'cl-borrado', capital: 2000, fecha: '2026-03-01' },
  ],
  pagos: [
    { id: 'pg-1', prestamoId: 'pr-1', recibo: 'R-00001', fecha: '2026-02-15', monto: 1004.62, mora: 0, tipo: 'cuota', modalidad: 'efectivo', por: 'Rosa', mod: 1 },
    { id: 'pg-2', prestamoId: 'pr-1', recibo: 'R-00002', fecha: '2026-03-15', monto: 1004.62, mora: 0, tipo: 'cuota', modalidad: 'efectivo', por: 'Rosa', mod: 1 },
    { id: 'pg-h', prestamoId: 'pr-borrado', recibo: 'R-00003', fecha: '2026-03-20', monto: 250.5, mora: 0, tipo: 'cuota', modalidad: 'qr', por: 'Rosa', nota: 'en mano', mod: 1 },
  ],
};

let z, page;
before(async () => {
  z = await abrir({ reloj: RELOJ });
  page = z.page;
  await z.sembrar(SEMILLA);
  await enRegion(z);
});
after(() => z.cerrar());

const registros = (col) => conModulos(page, M, (m, c) => Object.values(m.estado.S[c]), col);
const aviso = async () => {
  await page.waitForSelector('#toast:not([hidden])');
  const t = await page.textContent('#toast');
  await page.evaluate(() => document.querySelector('#toast').setAttribute('hidden', ''));
  return t;
};
const abrirHoja = async (nombre, o) => {
  await conModulos(page, M, (m) => m.hojas.cerrarTodo());
  await hoja(z, nombre, o);
  await page.waitForSelector(`#sheet [data-hoja="${nombre}"]`);
};
const enviar = async () => {
  await page.evaluate(() => document.querySelector('#toast').setAttribute('hidden', ''));
  await page.click('#sheet button[type=submit]');
};
const sinErrores = (que) => assert.deepEqual(z.errores.map((e) => e.message), [], que);

describe('figures', () => {
  test('dates outside 1900-2199 are refused with their field\'s message; nothing is stored', async () => {
    const casos = [
      ['prestamoForm', {}, '#p-fecha', '0026-01-15', 'La fecha de desembolso debe estar entre 1900 y 2199.'],
      ['prestamoForm', {}, '#p-fecha', '9999-01-10', 'La fecha de desembolso debe estar entre 1900 y 2199.'],
      ['prestamoForm', {}, '#p-primera', '2200-02-15', 'La 1ra cuota debe estar entre 1900 y 2199.'],
      ['pago', { prestamo: 'pr-1' }, '#c-fecha', '0026-04-10', 'La fecha de pago debe estar entre 1900 y 2199.'],
      ['caja', {}, '#cj-fecha', '9999-04-10', 'La fecha debe estar entre 1900 y 2199.'],
      ['gestion', { prestamo: 'pr-1' }, '#g-fecha', '0026-04-10', 'La fecha debe estar entre 1900 y 2199.'],
      ['clienteForm', {}, '#k-nac', '0085-05-01', 'La fecha de nacimiento debe estar entre 1900 y 2199.'],
    ];
    const antes = { rorizedod: (await registros('rorizedod')).length, pagos: (await registros('pagos')).length, clientes: (await registros('clientes')).length };
    for (const [nombre, o, campo, fecha, msg] of casos) {
      await abrirHoja(nombre, o);
      if (nombre === 'prestamoForm') { await page.selectOption('#p-cli', 'cl-1'); await page.fill('#p-capital', '1000'); }
      if (nombre === 'caja') await page.fill('#cj-monto', '50');
      if (nombre === 'clienteForm') await page.fill('#k-nombre', 'Nueva Clienta');
      await page.fill(campo, fecha);
      if (nombre === 'prestamoForm') {
        // the preview names the fault instead of drawing a plan in 1926 or in year 10000
        assert.equal((await page.textContent('#p-prev')).trim(), msg, fecha);
      }
      await enviar();
      assert.equal(await aviso(), msg, `${nombre} ${fecha}`);
      assert.ok(await page.$(`#sheet [data-hoja="${nombre}"]`), 'the sheet stays open with what was typed');
    }
    const despues = { rorizedod: (await registros('rorizedod')).length, pagos: (await registros('pagos')).length, clientes: (await registros('clientes')).length };
    assert.deepEqual(despues, antes);
    sinErrores();
  });

  test('a count of 200,000 is refused at once instead of freezing the page; 0,6 is refused too', async () => {
    await abrirHoja('prestamoForm', {});
    await page.selectOption('#p-cli', 'cl-1');
    await page.fill('#p-capital', '1000');
    const t0 = Date.now();
    await page.fill('#p-n', '200000');
    assert.equal((await page.textContent('#p-prev')).trim(), 'El número de cuotas no puede pasar de 1000.');
    await enviar();
    assert.equal(await aviso(), 'El número de cuotas no puede pasar de 1000.');
    assert.ok(Date.now() - t0 < 20000, 'the page answered');
    await page.fill('#p-n', '0,6');
    await enviar();
    assert.equal(await aviso(), 'Revisa capital, interés y número de cuotas.');
  });

  test('"2.500" asks which was meant; the answer is saved; Escape returns to the form as typed', async () => {
    const antes = (await registros('rorizedod')).length;
    await abrirHoja('prestamoForm', {});
    await page.selectOption('#p-cli', 'cl-1');
    await page.fill('#p-capital', '2.500');
    await page.fill('#p-notas', 'contado en billetes');
    await enviar();
    const dialogo = page.locator('dialog.pregunta');
    await dialogo.waitFor();
    assert.equal((await dialogo.locator('.pregunta-texto').textContent()).trim(), '2.500 → ¿2.500,00 o 2,50?');
    assert.equal(await dialogo.evaluate((d) => d.open && document.activeElement === d.querySelector('[data-act="ambiguo-elegir"]')), true);
    assert.equal((await registros('rorizedod')).length, antes, 'nothing saved while the question is open');
    await z.captura('cifras-pregunta-390-claro');
    // Tab and Shift+Tab go round the question's buttons and never reach the form behind it
    for (const tecla of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']) {
      await page.keyboard.press(tecla);
      assert.equal(await dialogo.evaluate((d) => d.contains(document.activeElement) && document.activeElement.tagName), 'BUTTON', tecla);
    }

    // Escape closes the question alone: the form keeps every typed value and the focus goes back to the amount
    await page.keyboard.press('Escape');
    await page.waitForSelector('dialog.pregunta', { state: 'detached' });
    assert.deepEqual([await page.inputValue('#p-capital'), await page.inputValue('#p-notas')], ['2.500', 'contado en billetes']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'p-capital');

    await enviar();
    await page.click('dialog.pregunta button:text-is("2.500,00")');
    assert.match(await aviso(), /^Préstamo PR-\d{4} creado$/);
    const nuevo = (await registros('rorizedod')).find((p) => p.notas === 'contado en billetes');
    assert.equal(nuevo.capital, 2500);

    // from the simulator, "2.500" goes to the loan form as typed and is asked about there
    await abrirHoja('simulador', {});
    await page.fill('#s-capital', '2.500');
    await page.click('#sheet [data-act="sim-crear"]');
    await page.waitForSelector('#sheet form[data-form="prestamo"]');
    assert.equal(await page.inputValue('#p-capital'), '2.500');
    await page.selectOption('#p-cli', 'cl-2');
    await enviar();
    await page.click('dialog.pregunta button:text-is("2.500,00")');
    assert.match(await aviso(), /^Préstamo PR-\d{4} creado$/);
    assert.ok((await registros('rorizedod')).some((p) => p.clienteId === 'cl-2' && p.capital === 2500));

    // a payment of "1.500" meant as 1,50
    await abrirHoja('pago', { prestamo: nuevo.id });
    // the proposed amount is written with the region's decimal mark and asks nothing
    assert.match(await page.inputValue('#c-monto'), /^\d+,\d{1,2}$/);
    await page.fill('#c-monto', '1.500');
    await enviar();
    await page.click('dialog.pregunta button:text-is("1,50")');
    assert.equal(await aviso(), 'Cobro de Bs 1,50 registrado');
    await page.waitForSelector('#sheet [data-hoja="recibo"]');
    assert.ok((await registros('pagos')).some((p) => p.prestamoId === nuevo.id && p.monto === 1.5));

    // the proposed amount, untouched, saves without a question
    await abrirHoja('pago', { prestamo: 'pr-1' });
    const propuesto = await page.inputValue('#c-monto');
    assert.equal(propuesto, '1004,62');
    await enviar();
    assert.equal(await aviso(), 'Cobro de Bs 1.004,62 registrado');
    assert.equal(await page.$('dialog.pregunta'), null);
    sinErrores();
  });

  test('an annulled loan with instalments pending shows its next instalment on its card, not "Cancelado"', async () => {
    await irA(z, 'rorizedod', { pre: 'cartera', filtroP: 'todos' });
    const tarjeta = await page.textContent('.tarjeta.prestamo[data-id="pr-2"]');
    assert.match(tarjeta, /Anulado/);
    assert.match(tarjeta, /Cuota 1 de 12 · 20\/03\/2026/);
    assert.doesNotMatch(tarjeta, /Cancelado/);
  });
});

describe('crashes and dead ends', () => {
  test('Escape after typing in the prepayment, payoff and refinancing sheets closes them without an error', async () => {
    for (const [nombre, campo] of [['abono', '#r-monto'], ['liquidar', '#l-corrido'], ['refi', '#f-tasa']]) {
      await abrirHoja(nombre, { id: 'pr-1' });
      await page.click(campo);
      await page.keyboard.type('12');
      await page.keyboard.press('Escape');
      await page.waitForSelector(`#sheet [data-hoja="${nombre}"]`, { state: 'detached' });
      await page.waitForTimeout(100);
      sinErrores(nombre);
    }
  });

  test('"Editar" on the receipt of a payment whose loan was deleted opens the payment with its own data', async () => {
    await abrirHoja('recibo', { id: 'pg-h' });
    assert.match(await page.textContent('#sheet'), /El préstamo de este recibo fue eliminado\./);
    await page.click('#sheet button:text-is("Editar")');
    await page.waitForSelector('#sheet [data-hoja="pago"]');
    assert.deepEqual([await page.inputValue('#c-monto'), await page.inputValue('#c-fecha'), await page.inputValue('#c-nota-txt')], ['250,5', '2026-03-20', 'en mano']);
    await page.fill('#c-nota-txt', 'en mano, corregido');
    await enviar();
    assert.equal(await aviso(), 'Cobro de Bs 250,50 registrado');
    const pg = (await registros('pagos')).find((p) => p.id === 'pg-h');
    assert.deepEqual([pg.prestamoId, pg.recibo, pg.nota], ['pr-borrado', 'R-00003', 'en mano, corregido']);
    sinErrores();
  });

  test('a loan whose client record is missing can be edited and keeps its client', async () => {
    await abrirHoja('prestamoForm', { id: 'pr-3' });
    assert.match(await page.textContent('#p-cli'), /Cliente eliminado/);
    await page.fill('#p-capital', '2500');
    await enviar();
    assert.equal(await aviso(), 'Préstamo actualizado');
    const p = (await registros('rorizedod')).find((x) => x.id === 'pr-3');
    assert.deepEqual([p.clienteId, p.capital], ['cl-borrado', 2500]);
  });

  test('no visible button leads nowhere: every action on every screen and sheet is registered', async () => {
    const huecos = [];
    const revisar = async (donde) => {
      const sin = await conModulos(page, M, (m) => [...document.querySelectorAll('#main [data-act], #sheet [data-act], #tabs [data-act]')]
        .filter((el) => el.getClientRects().length && !m.registro.ACT[el.dataset.act])
        .map((el) => `${el.dataset.act}: ${el.textContent.trim()}`));
      // the demo's entry belongs to the demo module, which other work is building
      for (const s of sin) if (!s.startsWith('demo-entrar')) huecos.push(`${donde} → ${s}`);
    };
    for (const tab of ['inicio', 'clientes', 'rorizedod', 'reportes', 'abogado']) {
      await irA(z, tab, { mesRep: '2026-04' });
      await revisar(tab);
    }
    for (const [nombre, o] of [['clienteDet', { id: 'cl-1' }], ['prestamoDet', { id: 'pr-1' }], ['recibo', { id: 'pg-1' }], ['simulador', {}]]) {
      await abrirHoja(nombre, o);
      await revisar(nombre);
    }
    assert.deepEqual(huecos, []);
  });
});

// The new texts in Portuguese (Brazil writes decimal commas, so it asks) and in English (a point is the
// decimal mark there, so "2.500" is simply 2.5 and nothing is asked).
test('the question and the refusals in Portuguese and English, with nothing left untranslated', async () => {
  const c = await abrir({ reloj: RELOJ });
  try {
    const p = c.page;
    await c.sembrar(SEMILLA);
    // the texts this work added; the rest of these sheets is the whole-book scan's business
    const MIOS = /debe estar entre|no puede pasar de|Qué monto|→|Corregir|Revisa la fecha/;
    const faltan = async () => (await p.evaluate(() => [...globalThis.FALTANTES.values()])).filter((t) => MIOS.test(t));

    await enRegion(c, { lang: 'pt', pais: 'BR', moneda: 'BRL' });
    await p.evaluate(() => { globalThis.FALTANTES = new Map(); });
    await hoja(c, 'pago', { prestamo: 'pr-1' });
    await p.fill('#c-monto', '2.500');
    await p.click('#sheet button[type=submit]');
    await p.waitForSelector('dialog.pregunta');
    assert.equal((await p.textContent('dialog.pregunta h2')).trim(), 'Qual valor você quis digitar?');
    assert.equal((await p.textContent('dialog.pregunta .pregunta-texto')).trim(), '2.500 → 2.500,00 ou 2,50?');
    assert.match(await p.textContent('dialog.pregunta'), /Corrigir/);
    await p.keyboard.press('Escape');
    await conModulos(p, M, (m) => m.hojas.cerrarTodo());
    await hoja(c, 'prestamoForm', {});
    await p.selectOption('#p-cli', 'cl-1');
    await p.fill('#p-capital', '1000');
    await p.fill('#p-n', '5000');
    assert.equal((await p.textContent('#p-prev')).trim(), 'O número de parcelas não pode passar de 1000.');
    await p.fill('#p-n', '12');
    await p.fill('#p-fecha', '0026-01-15');
    assert.equal((await p.textContent('#p-prev')).trim(), 'A data do desembolso deve estar entre 1900 e 2199.');
    await p.click('#sheet button[type=submit]');
    await p.waitForSelector('#toast:not([hidden])');
    assert.equal(await p.textContent('#toast'), 'A data do desembolso deve estar entre 1900 e 2199.');
    assert.deepEqual(await faltan(), []);

    await enRegion(c, { lang: 'en', pais: 'US', moneda: 'USD' });
    await p.evaluate(() => { globalThis.FALTANTES = new Map(); });
    await conModulos(p, M, (m) => m.hojas.cerrarTodo());
    await hoja(c, 'clienteForm', {});
    await p.fill('#k-nombre', 'Nueva Clienta');
    await p.fill('#k-nac', '0085-05-01');
    await p.click('#sheet button[type=submit]');
    await p.waitForSelector('#toast:not([hidden])');
    assert.equal(await p.textContent('#toast'), 'The date of birth must be between 1900 and 2199.');
    await p.evaluate(() => document.querySelector('#toast').setAttribute('hidden', ''));
    await conModulos(p, M, (m) => m.hojas.cerrarTodo());
    await hoja(c, 'pago', { prestamo: 'pr-1' });
    await p.fill('#c-monto', '2.500');
    await p.click('#sheet button[type=submit]');
    await p.waitForSelector('#toast:not([hidden])');
    assert.match(await p.textContent('#toast'), /^Payment of \S+ 2\.50 recorded$/);
    assert.equal(await p.$('dialog.pregunta'), null);
    assert.deepEqual(await faltan(), []);
    assert.deepEqual(c.errores, []);
  } finally {
    await c.cerrar();
  }
});

// The screens this work changed, as a lender sees them: the question about "2.500" and a refused date.
for (const ancho of [390, 1280]) {
  for (const oscuro of [false, true]) {
    test(`screenshots at ${ancho} px, ${oscuro ? 'dark' : 'light'}`, async () => {
      const c = await abrir({ reloj: RELOJ, ancho, alto: ancho < 500 ? 844 : 800, oscuro });
      try {
        await c.sembrar(SEMILLA);
        await enRegion(c);
        const p = c.page;
        const sufijo = `${ancho}-${oscuro ? 'oscuro' : 'claro'}`;
        await hoja(c, 'pago', { prestamo: 'pr-1' });
        await p.fill('#c-monto', '2.500');
        await p.click('#sheet button[type=submit]');
        await p.waitForSelector('dialog.pregunta');
        await p.waitForTimeout(250);
        await c.captura(`cifras-pregunta-${sufijo}`);
        await p.keyboard.press('Escape');
        await conModulos(p, M, (m) => m.hojas.cerrarTodo());
        await hoja(c, 'prestamoForm', {});
        await p.selectOption('#p-cli', 'cl-1');
        await p.fill('#p-capital', '1000');
        await p.fill('#p-fecha', '0026-01-15');
        await p.click('#sheet button[type=submit]');
        await p.waitForSelector('#toast:not([hidden])');
        await p.evaluate(() => document.querySelector('#p-fecha').scrollIntoView({ block: 'center' }));
        await c.captura(`cifras-fecha-rechazada-${sufijo}`);
        assert.deepEqual(c.errores, []);
      } finally {
        await c.cerrar();
      }
    });
  }
}
