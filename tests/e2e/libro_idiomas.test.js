// The whole loan book walked in English and in Portuguese in Chromium against the real host: every tab,
// section and sheet (the settings' sections in and out of demo mode too) is drawn, and the translation
// collects each text it could not find. None may be left but the records' own texts; money and dates
// follow the chosen country. The book carries every kind of loan the sheets word differently, and the
// lender runs the loan operations in that language first, so that the activity log, the loan history
// and the receipts' copied text are walked too; besides the texts the translation reports missing, what
// is shown, read aloud (labels) or copied is searched for Spanish words.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, conModulos } from './arnes.js';
import { RELOJ, SINCRO, libroConRegistro, textosSembrados, enRegion, irA, hoja, registrarOperaciones } from './libro_datos.js';
import { recorrerCapas } from './media_comun.js';

let z;
before(async () => { z = await abrir({ reloj: RELOJ }); });
after(() => z.cerrar());

const PANTALLAS = [
  ['tab', 'inicio'], ['tab', 'clientes'], ['tab', 'clientes', { filtroC: 'mora' }], ['tab', 'clientes', { q: 'zzz' }],
  ['tab', 'rorizedod', { pre: 'cartera', filtroP: 'todos' }], ['tab', 'rorizedod', { pre: 'agenda' }],
  ['tab', 'rorizedod', { pre: 'cobros', mesRep: '2026-12' }], ['tab', 'reportes', { mesRep: '2026-12' }],
  ['tab', 'abogado', { filtroAb: 'mora' }], ['tab', 'abogado', { filtroAb: 'enviados' }],
  ['hoja', 'quick'], ['hoja', 'clienteForm'], ['hoja', 'clienteForm', { id: 'cl1' }], ['hoja', 'clienteDet', { id: 'cl1' }],
  ['hoja', 'clienteDet', { id: 'cl4' }], ['hoja', 'clienteDet', { id: 'cl6' }], ['hoja', 'prestamoDet', { id: 'pr1' }],
  ['hoja', 'prestamoDet', { id: 'pr6' }], ['hoja', 'prestamoDet', { id: 'pr7' }],
  ['hoja', 'prestamoForm'], ['hoja', 'prestamoForm', { id: 'pr1' }], ['hoja', 'pago', { prestamo: 'pr1' }], ['hoja', 'pago', { id: 'pg2' }], ['hoja', 'pago', { prestamo: 'pr7' }], ['hoja', 'pago', { prestamo: 'pr4' }],
  ['hoja', 'recibo', { id: 'pg1' }], ['hoja', 'gestion', { prestamo: 'pr2' }], ['hoja', 'gestion', { id: 'g1' }],
  ['hoja', 'abono', { id: 'pr3' }], ['hoja', 'abono', { id: 'pr1' }], ['hoja', 'refi', { id: 'pr3' }], ['hoja', 'liquidar', { id: 'pr3' }],
  ['hoja', 'caja'], ['hoja', 'caja', { id: 'cj1' }], ['hoja', 'simulador'], ['hoja', 'abogadoForm'], ['hoja', 'abogadoForm', { id: 'ab1' }], ['hoja', 'enviarAbogado', { id: 'pr1' }],
  ['hoja', 'enviar', { tipo: 'plan', id: 'pr1' }], ['hoja', 'enviar', { tipo: 'recibo', id: 'pg1' }], ['hoja', 'enviar', { tipo: 'informe', id: 'cl1' }],
  ['hoja', 'enviar', { tipo: 'cartera' }], ['hoja', 'enviar', { tipo: 'contrato', id: 'pr1' }], ['hoja', 'plantillaPais'],
  ...['cuenta', 'prestamista', 'parametros', 'region', 'sync', 'respaldo'].map((aj) => ['tab', 'ajustes', { aj }]),
  ...['cuenta', 'sync', 'respaldo'].map((aj) => ['tab', 'ajustes', { aj, demo: true }]),
  ['hoja', 'cambiarPw'], ['hoja', 'verCodigo'], ['hoja', 'borrarTodo'], ['hoja', 'terminosVer'],
  ...SINCRO.pares.map(({ id }) => ['hoja', 'vincular', { id }]), ['hoja', 'vincularManual'],
  ['hoja', 'plantillaPrevia'], ['hoja', 'plantillaExportar'],
];

const CUENTA = { nombre: 'Ana María Rojas', correo: 'ana@correo.bo', creado: '2026-03-01T09:00:00', rcFecha: '2026-03-01' };
const TERMINOS = { id: 'terminos', version: '1.3', fecha: '2026-03-01T08:55:00', idioma: 'es', pais: 'BO' };
const M = { estado: '/js/app/estado.js', reg: '/js/views/registro.js' };

// The sheets of the records the operations wrote, by the id they were given.
const DE_OPERACIONES = (ids) => [
  ['prestamoDet', { id: ids.a }], ['prestamoDet', { id: ids.b }], ['prestamoDet', { id: ids.c }],
  ['recibo', { id: ids.pago }], ['recibo', { id: ids.abono }], ['pago', { id: ids.pago }], ['pago', { prestamo: ids.b }],
];

const ACREEDOR = { nombre: 'Zoila Prestamista', ci: '', domicilio: '', celular: '' };
const ABOGADO = { id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados', matricula: '1234' };

// Spanish words that neither language uses, as whole words. Portuguese shares many Spanish words
// (saldo, vence, capital, atraso), so its list holds only those it never writes.
const palabras = (ws) => new RegExp(`(?<![\\p{L}-])(${ws.join('|')})(?![\\p{L}-])`, 'iu');
const ESPANOL = {
  en: palabras(['cuotas?', 'vence', 'venció', 'días?', 'atraso', 'préstamos?', 'abono', 'creado', 'registrado', 'editado',
    'eliminado', 'liquidado', 'deshizo', 'refinanciado', 'ampliación', 'llamada', 'promesa', 'copiar', 'bloquear', 'secciones',
    'recibí', 'concepto', 'modalidad', 'pendiente', 'recibido', 'mañana', 'hoy', 'el', 'la', 'los', 'las', 'del', 'y', 'para', 'de', 'con', 'por']),
  pt: palabras(['cuotas?', 'venció', 'días?', 'préstamos?', 'abono', 'creado', 'deshizo', 'ampliación', 'llamada', 'promesa', 'recibí',
    'secciones', 'mañana', 'hoy', 'el', 'los', 'las', 'del', 'y', 'con']),
};

async function recorrer(region, ajustes = {}) {
  await z.page.setViewportSize({ width: 390, height: 800 });
  const propio = PROPIOS[region.lang];
  const r = libroConRegistro(region.moneda);
  r.meta = [SINCRO];
  await z.sembrar(r);
  // another currency with its rate, an account and an acceptance, so the settings draw every card
  await conModulos(z.page, M, (m, o) => { m.estado.META.cuenta = o.cuenta; m.estado.META.terminos = o.terminos; }, { cuenta: CUENTA, terminos: TERMINOS });
  await enRegion(z, { ...region, ajustes: { abogados: [ABOGADO], tasaMax: 0.02, monedas: ['EUR'], tasas: { EUR: 7.5 }, tasasFecha: '2026-12-01', acreedor: ACREEDOR, ...ajustes } });
  const ids = await registrarOperaciones(z, region.moneda);
  assert.deepEqual(ids.errores, []);
  // the cache keeps what an earlier redraw failed to find: empty it so that each text is looked up again
  await z.page.evaluate(async () => {
    globalThis.FALTANTES = new Map();
    (await import('/js/core/traduccion.js')).cargarDiccionario();
  });
  const textos = {};
  const leer = (donde) => z.page.evaluate((sel) => {
    const raiz = document.querySelector(sel);
    const rotulos = [...document.querySelectorAll('[aria-label], [title], [placeholder]')]
      .flatMap((el) => ['aria-label', 'title', 'placeholder'].map((a) => el.getAttribute(a)).filter(Boolean));
    const copias = [...raiz.querySelectorAll('[data-text]')].map((el) => el.dataset.text);
    return [raiz.innerText, document.querySelector('.cabecera').innerText, ...rotulos, ...copias].join('\n');
  }, donde);
  for (const [tipo, nombre, o] of PANTALLAS) {
    const demo = !!(o && o.demo);
    if (demo) await conModulos(z.page, M, (m) => { m.reg.GANCHO.demo = () => true; });
    if (tipo === 'tab') await irA(z, nombre, o);
    else { await irA(z, 'inicio'); await hoja(z, nombre, o); }
    textos[`${nombre} ${JSON.stringify(o || {})}`] = await leer(tipo === 'tab' ? '#main' : '#sheet');
    if (demo) await conModulos(z.page, M, (m) => { m.reg.GANCHO.demo = null; });
  }
  // the refinancing preview as the lender types a plan of one instalment
  await irA(z, 'inicio');
  await hoja(z, 'refi', { id: 'pr3' });
  await z.page.fill('#sheet #f-n', '1');
  await z.page.waitForFunction(() => /\b1\b/.test(document.querySelector('#f-prev .prev-cab').textContent));
  textos['refi en 1 cuota'] = await leer('#sheet');
  await z.page.evaluate(() => document.querySelector('#f-prev').scrollIntoView());
  await z.page.waitForFunction(() => document.getAnimations().every((x) => x.playState !== 'running'));
  await z.captura(`idiomas-${region.lang}-refi-1`);
  for (const [nombre, o] of DE_OPERACIONES(ids)) {
    await irA(z, 'inicio');
    await hoja(z, nombre, o);
    textos[`${nombre} ${JSON.stringify(o)}`] = await leer('#sheet');
  }
  // the phone's camera layer (this browser has no camera: it says so and offers typing the code) and
  // the question before removing a paired phone
  await irA(z, 'inicio');
  const escaneo = z.page.evaluate(async () => (await import('/js/views/vinculo.js')).escanearQR());
  await z.page.waitForSelector('dialog.camara .camara-error', { state: 'visible' });
  textos.camara = await z.page.evaluate(() => document.querySelector('dialog.camara').innerText);
  await z.page.keyboard.press('Escape');
  assert.equal(await escaneo, null);
  await irA(z, 'ajustes', { aj: 'sync' });
  await z.page.click('#main [data-act="sync-quitar"][data-id="bbbbbbbbbbbb"]');
  await z.page.waitForSelector('#sheet [data-act="doconfirm"]');
  textos.quitarPar = await leer('#sheet');
  // the media overlays: camera (no camera here: its message), signature pad, map, photo viewer
  await irA(z, 'inicio');
  await recorrerCapas(z, 'cl1', async (nombre) => { textos[`capa ${nombre}`] = await leer('#capa'); });
  // what the WhatsApp button sends: overdue, due today, due later
  textos.whatsapp = await z.page.evaluate(async (prs) => {
    const { D } = await import('/js/app/estado.js');
    const { msgPrestamo } = await import('/js/views/gestiones.js');
    return prs.map((id) => msgPrestamo(D.Lmap[id])).join('\n');
  }, ['pr1', 'pr3', 'pr4']);
  const propios = textosSembrados(r);
  for (const t of [...Object.values(ABOGADO), ...Object.values(CUENTA), 'Dijo que paga', 'Ana', ACREEDOR.nombre, 'Moto G84']) propios.add(t);
  // Names that stay as they are in every language: the product, a country in the region list, the
  // terms' place of jurisdiction.
  for (const t of ['Zelto Préstamos', 'El Salvador', 'Santa Cruz de la Sierra']) propios.add(t);
  // Also not Spanish: the country's document names and currency symbol, which the catalogue gives in
  // place, and the amount in words, which is written in the chosen language.
  const faltan = (await z.page.evaluate(() => [...globalThis.FALTANTES.values()]))
    .filter((t) => !propios.has(t.trim()) && !propio.test(t));
  // Records' own texts are taken out before looking for Spanish words.
  const sinPropios = (t) => [...propios].reduce((s, p) => s.replaceAll(p, ''), t);
  const espanol = Object.entries(textos).flatMap(([k, t]) => sinPropios(t).split('\n')
    .filter((l) => ESPANOL[region.lang].test(l)).map((l) => `${k}: ${l}`));
  return { faltan, espanol, textos, ids };
}

const PROPIOS = {
  en: /^(ID|ID \((front|back)\)|\$|Amount in words: .*)$/,
  pt: /^(CPF|CPF \((frente|verso)\)|R\$|Valor por extenso: .*)$/,
};

// The loan history, the client's activity log and a receipt at both widths, to be looked at.
async function capturas(lang, ids) {
  for (const ancho of [390, 1280]) {
    await z.page.setViewportSize({ width: ancho, height: 800 });
    for (const [nombre, o, ancla] of [['prestamoDet', { id: ids.a }, '.historial'], ['clienteDet', { id: 'cl6' }, '.historial'],
      ['recibo', { id: ids.pago }, null]]) {
      await irA(z, 'inicio');
      await hoja(z, nombre, o);
      if (ancla) await z.page.evaluate((a) => document.querySelector(`#sheet ${a}`).scrollIntoView(), ancla);
      // the sheet slides and fades in: take it once it has settled
      await z.page.waitForFunction(() => document.getAnimations().every((x) => x.playState !== 'running'));
      await z.captura(`idiomas-${lang}-${nombre}-${ancho}`);
    }
  }
}

test('English, United States: no Spanish left, dollars, month/day/year dates and American spelling', async () => {
  const { faltan, espanol, textos, ids } = await recorrer({ lang: 'en', pais: 'US', moneda: 'USD' });
  assert.deepEqual(faltan, []);
  assert.deepEqual(espanol, []);
  assert.match(textos['inicio {}'], /\$\s?\d/);
  assert.match(textos['inicio {}'], /installment 1 was due on 11\/14\/2026 · 31 days late/);
  assert.match(textos['inicio {}'], /installment 1 was due on 12\/14\/2026 · 1 day late/);
  // (a stored log line keeps the amount in bolivianos it was written with)
  assert.doesNotMatch(Object.values(textos).join('\n'), /cuota|Para hoy|instalment|«|»/);
  const historial = textos[`prestamoDet ${JSON.stringify({ id: ids.a })}`];
  assert.match(historial, /Loan PR-\d+ created for \$1,000\.00 · French · fixed installment · 2 installments · Monthly/);
  assert.match(historial, /Payment recorded: R-\d+ for \$523\.61\n.*\nPayment edited: R-\d+ for \$523\.61/);
  assert.match(historial, /Principal prepayment of \$100\.00: 1 installment of \$/);
  assert.match(textos['prestamoDet {"id":"pr7"}'], /Principal prepayment of Bs 100,00: 1 installment of Bs 419,61/);
  assert.match(textos['clienteDet {"id":"cl6"}'], /Undone: early payoff from 12\/15\/2026\n[^]*Payment promise for 12\/20\/2026: Dijo que paga\n[^]*Call: Préstamo Francés/);
  assert.match(textos['pago {"prestamo":"pr7"}'], /1 day late\. Overdue/);
  assert.match(textos[`pago ${JSON.stringify({ prestamo: ids.b })}`], /Installment 1 of 4: \$604\.03, due on 01\/15\/2027\./);
  assert.match(textos['rorizedod {"pre":"cobros","mesRep":"2026-12"}'], /December 2026[^]*principal prepayment · Cash/);
  assert.match(textos['refi {"id":"pr3"}'], /3\.00% a month exceeds the legal cap of 2%/);
  assert.match(textos['refi en 1 cuota'], /New plan · 1 installment\n/);
  assert.match(textos['ajustes {"aj":"parametros"}'], /Daily notification on the PC[^]*rate allowed in the United States and/);
  assert.match(textos['inicio {}'], /^ZELTO\nLoans\n[^]*\nLock\n[^]*\nSections$/m);
  assert.match(textos.whatsapp, /^Hello Rosa, this is Zoila Prestamista\. Your loan PR-0001 is 31 days overdue\.\nAmount overdue: \$443\.04\n/);
  assert.match(textos.whatsapp, /\nHello Elena, a reminder that installment 1 of 6 of your loan PR-0003, for \$221\.52, is due today\. Thank you for paying on time\.\n/);
  assert.match(textos[`recibo ${JSON.stringify({ id: ids.pago })}`], new RegExp([
    'PAYMENT RECEIPT NO\\. R-\\d+', 'Date: 11/17/2026', 'Received from: Préstamo Francés \\(ID 9988776\\)', 'The sum of: \\$523\\.61',
    'Amount in words: Five hundred twenty-three and 61/100 US dollars', 'Concept: installment 1 of 2 of loan PR-\\d+ \\(includes late fee \\$1\\.00\\)',
    'Applied: interest \\$30\\.00 · principal \\$492\\.61', 'Payment method: Cash · Ref\\. T-77', 'Outstanding balance: \\$\\d+\\.\\d\\d', 'Received by: Zoila Prestamista'].join('\n')));
  // the settings drawn, with the desktop's own wording
  assert.match(textos['ajustes {"aj":"respaldo"}'], /Erase all data on this PC/);
  assert.match(textos['ajustes {"aj":"parametros"}'], /Daily notification on the PC/);
  assert.match(textos['ajustes {"aj":"region"}'], /1 EUR =[\s\S]*Last updated: 12\/01\/2026/);
  assert.match(textos['ajustes {"aj":"cuenta","demo":true}'], /Leave the demo/);
  await capturas('en', ids);
});

test('Portuguese, Brazil: no Spanish left, reais and day/month/year dates', async () => {
  const { faltan, espanol, textos, ids } = await recorrer({ lang: 'pt', pais: 'BR', moneda: 'BRL' });
  assert.deepEqual(faltan, []);
  assert.deepEqual(espanol, []);
  assert.match(textos['inicio {}'], /R\$\s?\d/);
  assert.match(textos['inicio {}'], /parcela 1 venceu em 14\/11\/2026 · 31 dias de atraso/);
  assert.match(textos['ajustes {"aj":"respaldo"}'], /Apagar todos os dados deste PC/);
  assert.match(textos['ajustes {"aj":"parametros"}'], /Aviso diário no PC/);
  assert.match(textos['ajustes {"aj":"cuenta"}'], /Código de recuperação gerado em 01\/03\/2026/);
  assert.match(textos['inicio {}'], /parcela 1 venceu em 14\/12\/2026 · 1 dia de atraso/);
  const historial = textos[`prestamoDet ${JSON.stringify({ id: ids.a })}`];
  assert.match(historial, /Empréstimo PR-\d+ criado no valor de R\$ 1\.000,00 · Francês · parcela fixa · 2 parcelas · Mensal/);
  assert.match(historial, /Amortização de capital de R\$ 100,00: 1 parcela de R\$/);
  assert.match(textos['pago {"prestamo":"pr7"}'], /1 dia de atraso\. Vencido/);
  assert.match(textos['rorizedod {"pre":"cobros","mesRep":"2026-12"}'], /Dezembro de 2026/);
  assert.match(textos['ajustes {"aj":"parametros"}'], /Teto legal do Brasil/);
  assert.match(textos['refi en 1 cuota'], /Novo plano · 1 parcela\n/);
  assert.doesNotMatch(Object.values(textos).join('\n'), /para Brasil|Teto legal: /);
  assert.match(textos['inicio {}'], /^ZELTO\nEmpréstimos\n/m);
  assert.match(textos[`recibo ${JSON.stringify({ id: ids.abono })}`], /^RECIBO DE PAGAMENTO Nº R-\d+\nData: 15\/12\/2026\n[^]*Referente a: amortização de capital do empréstimo PR-\d+\n/m);
  await capturas('pt', ids);
});
