// Keyboard, screen readers and layout in Chromium against the real host, over the seeded loan book:
// sheets behave as dialogs (focus in, Tab kept inside, background inert, focus back to the opener), the
// lock screen's field takes the focus, no screen scrolls sideways at 390 px, long names wrap, the
// floating button leaves amounts free and the home screen shows a handful of promises.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, conModulos } from './arnes.js';
import { RELOJ, HOY, libro, cliente, prestamo, enRegion, irA, hoja } from './libro_datos.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js' };
const ABOGADO = { id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados' };
const dia = (n) => new Date(Date.parse(`${HOY}T00:00:00Z`) + n * 86400000).toISOString().slice(0, 10);

// The seeded book plus two clients whose long names differ only at the end, each with a loan.
function libroLargo() {
  const r = libro();
  r.clientes.push(cliente(6, { nombre: 'María Fernanda Quiroga Salvatierra de la Fuente Rojas' }),
    cliente(7, { nombre: 'María Fernanda Quiroga Salvatierra de la Fuente Vargas' }));
  r.rorizedod.push(prestamo(7, 'cl6', 12), prestamo(8, 'cl7', 3));
  return r;
}

let z;
before(async () => {
  z = await abrir({ reloj: RELOJ, ancho: 390, alto: 844, oscuro: true });
  await z.sembrar(libroLargo());
  await enRegion(z, { ajustes: { abogados: [ABOGADO] } });
});
after(() => z.cerrar());

// What has the focus: whether it is inside the open dialog, and a key that tells controls apart.
const foco = () => z.page.evaluate(() => {
  const a = document.activeElement;
  return {
    enHoja: !!(a && a.closest('#sheet [role="dialog"]')),
    clave: a === document.body ? 'body' : [...document.querySelectorAll('*')].indexOf(a),
    html: a ? a.outerHTML.slice(0, 90) : '',
  };
});

const inertes = () => z.page.evaluate(() => ['.columna', '.fab', '#tabs'].map((s) => document.querySelector(s).inert));
const abierta = () => conModulos(z.page, M, (m) => m.hojas.HOJAS.map((h) => h.nombre));

async function enfocarYPulsar(selector) {
  await z.page.focus(selector);
  await z.page.keyboard.press('Enter');
  await z.page.waitForSelector('#sheet [role="dialog"]');
}

async function nombreDialogo() {
  return z.page.evaluate(() => {
    const d = document.querySelector('#sheet [role="dialog"]');
    const id = d.getAttribute('aria-labelledby');
    return id && document.getElementById(id) && d.contains(document.getElementById(id)) ? document.getElementById(id).textContent.trim() : null;
  });
}

// Presses Tab until the focus comes back to where it started: every stop must be inside the dialog.
async function vueltaConTab(tecla = 'Tab') {
  const inicio = await foco();
  const paradas = [];
  for (let i = 0; i < 120; i++) {
    await z.page.keyboard.press(tecla);
    const f = await foco();
    assert.ok(f.enHoja, `${tecla} left the sheet after ${paradas.length} stops, at ${f.html}`);
    if (f.clave === inicio.clave || paradas.some((p) => p.clave === f.clave)) return paradas;
    paradas.push(f);
  }
  assert.fail(`${tecla} never came round`);
}

test('a sheet is a dialog: named by its title, focus inside, Tab kept in, background inert, focus back on close', async () => {
  await irA(z, 'rorizedod', { pre: 'cartera', filtroP: 'todos' });
  const abridor = '#main [data-sheet="prestamoDet"][data-id="pr1"]';
  for (const cerrar of ['Escape', 'boton']) {
    await enfocarYPulsar(abridor);
    assert.equal(await nombreDialogo(), 'Rosa Quispe');
    assert.ok((await foco()).enHoja, 'the focus moves into the sheet');
    assert.deepEqual(await inertes(), [true, true, true]);
    if (cerrar === 'Escape') {
      await z.page.keyboard.press('Escape');
    } else {
      await z.page.focus('#sheet [data-act="close"]');
      await z.page.keyboard.press('Enter');
    }
    await z.page.waitForSelector('#sheet [role="dialog"]', { state: 'detached' });
    assert.deepEqual(await inertes(), [false, false, false]);
    assert.equal(await z.page.evaluate(() => document.activeElement.dataset.id), 'pr1', `closed by ${cerrar}: focus on the opener`);
  }

  // Round trips with Tab and with Shift+Tab visit the same stops, the plan table's scroll box among them.
  await enfocarYPulsar(abridor);
  const ida = await vueltaConTab('Tab');
  const vuelta = await vueltaConTab('Shift+Tab');
  assert.ok(ida.length > 5);
  // Shift+Tab set out from the first stop and ends on reaching it again.
  assert.deepEqual(new Set([ida[0], ...vuelta].map((p) => p.clave)), new Set(ida.map((p) => p.clave)));
  assert.ok(ida.some((p) => /tabla-caja/.test(p.html)), 'the plan table can be reached by Tab');
  assert.deepEqual(await z.page.evaluate(() => {
    const t = document.querySelector('#sheet .tabla-caja');
    return [t.getAttribute('role'), t.getAttribute('aria-label')];
  }), ['region', 'Plan de pagos']);

  // A sheet opened from a sheet gives the focus back to its button in the sheet below, drawn anew.
  await z.page.focus('#sheet [data-sheet="pago"]');
  await z.page.keyboard.press('Enter');
  await z.page.waitForFunction(() => document.querySelector('#sheet [data-hoja="pago"]'));
  assert.equal(await nombreDialogo(), 'Registrar cobro');
  await z.page.keyboard.press('Escape');
  await z.page.waitForFunction(() => document.querySelector('#sheet [data-hoja="prestamoDet"]'));
  assert.deepEqual(await z.page.evaluate(() => [document.activeElement.closest('#sheet') !== null, document.activeElement.dataset.sheet]), [true, 'pago']);
  await z.page.keyboard.press('Escape');
  assert.deepEqual(await abierta(), []);
});

test('the floating button opens the quick sheet; the tile replacing it gives the focus back to the button', async () => {
  await irA(z, 'inicio');
  await enfocarYPulsar('.fab');
  assert.equal(await nombreDialogo(), 'Registrar');
  assert.equal((await vueltaConTab()).length, 7, 'six tiles and the close button');
  await z.page.focus('#sheet [data-sheet="caja"]');
  await z.page.keyboard.press('Enter');
  await z.page.waitForFunction(() => document.querySelector('#sheet [data-hoja="caja"]'));
  assert.ok((await foco()).enHoja);
  await z.page.keyboard.press('Escape');
  assert.deepEqual(await abierta(), []);
  assert.equal(await z.page.evaluate(() => document.activeElement.classList.contains('fab')), true);
});

test('every sheet is named by its own title', async () => {
  const CASOS = [
    ['clienteDet', { id: 'cl1' }, 'Rosa Quispe'], ['enviarAbogado', { id: 'pr1' }, 'Enviar al abogado'],
    ['prestamoForm', {}, 'Nuevo préstamo'], ['recibo', { id: 'pg1' }, 'Recibo de pago'], ['simulador', {}, 'Simulador'],
  ];
  for (const [nombre, o, titulo] of CASOS) {
    await irA(z, 'inicio');
    await hoja(z, nombre, o);
    assert.equal(await nombreDialogo(), titulo, nombre);
    assert.ok((await foco()).enHoja, nombre);
  }
  await irA(z, 'inicio');
});

test('the score ring says the score to a screen reader', async () => {
  await hoja(z, 'clienteDet', { id: 'cl1' });
  const ring = await z.page.evaluate(() => {
    const r = document.querySelector('#sheet .ring');
    return [r.getAttribute('role'), r.getAttribute('aria-label'), r.querySelector('text').textContent];
  });
  assert.equal(ring[0], 'img');
  assert.equal(ring[1], `Puntaje ${ring[2]} de 100`);
  await irA(z, 'inicio');
});

test('the lock screen puts the focus in the password field, and unlocking from it draws the app', async () => {
  await conModulos(z.page, M, (m) => {
    m.estado.UI.pantalla = 'bienvenida';
    m.dibujo.render();
    m.estado.UI.pantalla = 'login';
    m.dibujo.render();
  });
  const enfocado = await z.page.evaluate(() => document.activeElement.id);
  // As after Enter in the field: the focus is still in the lock form when the app is drawn.
  await z.page.focus('#l-pw');
  await conModulos(z.page, M, (m) => { m.estado.UI.pantalla = 'app'; m.dibujo.render(); });
  const dibujada = [!!(await z.page.$('#main .vista-inicio')), !!(await z.page.$('#l-pw'))];
  // whatever happened, the next tests start from the app
  await conModulos(z.page, M, (m) => { document.activeElement.blur(); m.dibujo.render(); });
  assert.equal(enfocado, 'l-pw');
  assert.deepEqual(dibujada, [true, false], 'the home screen replaces the lock form');
});

const VISTAS = [
  ['inicio'], ['clientes'], ['rorizedod', { pre: 'cartera', filtroP: 'todos' }], ['rorizedod', { pre: 'agenda' }],
  ['rorizedod', { pre: 'cobros', mesRep: HOY.slice(0, 7) }], ['reportes', { mesRep: HOY.slice(0, 7) }], ['abogado'], ['ajustes'],
];

test('at 390 px no screen scrolls sideways and long names wrap instead of being cut', async () => {
  for (const [tab, ui] of VISTAS) {
    await irA(z, tab, ui);
    const [ancho, vista] = await z.page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(ancho <= vista, `${tab} ${JSON.stringify(ui || {})}: the page is ${ancho} px wide in ${vista}`);
  }
  await irA(z, 'rorizedod', { pre: 'cartera', filtroP: 'todos' });
  const nombres = await z.page.$$eval('#main .pr-nombre', (xs) => xs.map((x) => ({
    t: x.textContent, cortado: x.scrollWidth > x.clientWidth + 1, lineas: Math.round(x.getBoundingClientRect().height / parseFloat(getComputedStyle(x).lineHeight)),
  })));
  const largos = nombres.filter((n) => n.t.startsWith('María Fernanda'));
  assert.equal(largos.length, 2);
  for (const n of nombres) assert.ok(!n.cortado, `${n.t} is cut`);
  for (const n of largos) assert.ok(n.lineas >= 2, `${n.t} takes ${n.lineas} line(s)`);
  for (const [nombre, o] of [['prestamoDet', { id: 'pr7' }], ['enviarAbogado', { id: 'pr2' }], ['clienteDet', { id: 'cl6' }]]) {
    await hoja(z, nombre, o);
    const [ancho, caja] = await z.page.evaluate(() => { const h = document.querySelector('#sheet .hoja'); return [h.scrollWidth, h.clientWidth]; });
    assert.ok(ancho <= caja, `${nombre} is ${ancho} px wide in ${caja}`);
    await irA(z, 'inicio');
  }
});

test('the lawyer sending sheet puts each label above its value', async () => {
  await hoja(z, 'enviarAbogado', { id: 'pr2' });
  const pares = await z.page.$$eval('#sheet .resumen .datos > div', (xs) => xs.map((x) => {
    const e = x.querySelector('small').getBoundingClientRect(), v = x.querySelector('b').getBoundingClientRect();
    return { t: x.innerText, encima: e.bottom <= v.top + 1 };
  }));
  assert.equal(pares.length, 3);
  for (const p of pares) assert.ok(p.encima, JSON.stringify(p.t));
  assert.match(pares[0].t, /^Atraso\n\d+ d$/);
  await irA(z, 'inicio');
});

test('the "Especial" segment and swatch of the home portfolio card keep the shape of the others', async () => {
  await irA(z, 'inicio');
  const f = await z.page.evaluate(() => {
    const caja = (el) => { const r = el.getBoundingClientRect(); return [Math.round(r.width), Math.round(r.height)]; };
    const barra = document.querySelector('.cartera-inicio .barra-grupos');
    const esp = barra.querySelector('i.info');
    return {
      alto: [caja(esp)[1], caja(barra)[1]],
      ancho: [caja(esp)[0], Math.round(parseFloat(esp.style.width) / 100 * barra.clientWidth)],
      muestras: [...document.querySelectorAll('.cartera-inicio .leyenda i')].map((i) => caja(i).join('x')),
    };
  });
  assert.equal(f.alto[0], f.alto[1]);
  assert.ok(Math.abs(f.ancho[0] - f.ancho[1]) <= 1, `segment ${f.ancho[0]} px, share ${f.ancho[1]} px`);
  assert.deepEqual(new Set(f.muestras), new Set(['10x10']));
});

test('scrolled to the end, the floating button covers no amount', async () => {
  for (const ancho of [390, 1100]) {
    await z.page.setViewportSize({ width: ancho, height: 800 });
    for (const [tab, ui] of VISTAS) {
      await irA(z, tab, ui);
      await z.page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      const tapados = await z.page.evaluate(() => {
        const f = document.querySelector('.fab').getBoundingClientRect();
        return [...document.querySelectorAll('#main .mono, #main .pr-monto')].filter((el) => {
          const r = el.getBoundingClientRect();
          return r.width && r.left < f.right && r.right > f.left && r.top < f.bottom && r.bottom > f.top;
        }).map((el) => el.textContent);
      });
      assert.deepEqual(tapados, [], `${tab} at ${ancho} px`);
    }
  }
  await z.page.setViewportSize({ width: 390, height: 844 });
});

test('the home screen shows five promises in date order and "Ver todas" for the rest', async () => {
  const r = libroLargo();
  const prestamos = r.rorizedod.map((p) => p.id);
  for (let i = 0; i < 12; i++) {
    const p = r.rorizedod[i % prestamos.length];
    r.gestiones.push({ id: `gp${i}`, prestamoId: p.id, clienteId: p.clienteId, tipo: 'promesa', fecha: `${dia(-8)}T10:00:00`,
      promesaFecha: dia((i * 5) % 9 - 7), promesaMonto: 10 + i, mod: 1 });
  }
  await z.sembrar(r);
  await enRegion(z, { ajustes: { abogados: [ABOGADO] } });
  await irA(z, 'inicio');
  const todas = await conModulos(z.page, M, (m) => m.estado.D.promesas.map((pr) => pr.g.promesaMonto));
  assert.ok(todas.length > 8, `${todas.length} promises`);
  const vistas = () => z.page.$$eval('#main .para-hoy .tarjeta.alerta', (xs) => xs
    .filter((x) => /Prometió/.test(x.textContent)).map((x) => x.querySelector('.pr-cuerpo b')?.textContent || ''));
  const montos = (xs) => xs.map((t) => Number(t.replace(/[^\d,]/g, '').replace(',', '.')));
  assert.deepEqual(montos(await vistas()), todas.slice(0, 5));
  assert.equal((await z.page.textContent('[data-act="promesas-todas"]')).trim(), `Ver todas (${todas.length})`);
  await z.page.focus('[data-act="promesas-todas"]');
  await z.page.keyboard.press('Enter');
  await z.page.waitForFunction((n) => document.querySelectorAll('#main .para-hoy .tarjeta.alerta').length >= n, todas.length);
  assert.deepEqual(montos(await vistas()), todas);
  assert.equal(await z.page.$('[data-act="promesas-todas"]'), null);
  assert.equal(await z.page.evaluate(() => [...document.querySelectorAll('#main .promesa')].indexOf(document.activeElement.closest('.promesa'))), 5,
    'the focus goes on to the sixth promise');

  await enRegion(z, { lang: 'en', pais: 'US', moneda: 'USD', ajustes: { abogados: [ABOGADO] } });
  await conModulos(z.page, M, (m) => { m.estado.UI.promesasTodas = false; m.dibujo.render(); });
  assert.equal((await z.page.textContent('[data-act="promesas-todas"]')).trim(), `See all (${todas.length})`);
  assert.deepEqual(z.errores, []);
});
