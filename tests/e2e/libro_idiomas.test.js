// The whole loan book walked in English and in Portuguese in Chromium against the real host: every tab,
// section and sheet (the settings' sections in and out of demo mode too) is drawn, and the translation
// collects each text it could not find. None may be left but the records' own texts; money and dates
// follow the chosen country.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, conModulos } from './arnes.js';
import { RELOJ, libro, textosSembrados, enRegion, irA, hoja } from './libro_datos.js';

let z;
before(async () => { z = await abrir({ reloj: RELOJ }); });
after(() => z.cerrar());

const PANTALLAS = [
  ['tab', 'inicio'], ['tab', 'clientes'], ['tab', 'clientes', { filtroC: 'mora' }], ['tab', 'clientes', { q: 'zzz' }],
  ['tab', 'rorizedod', { pre: 'cartera', filtroP: 'todos' }], ['tab', 'rorizedod', { pre: 'agenda' }],
  ['tab', 'rorizedod', { pre: 'cobros', mesRep: '2026-12' }], ['tab', 'reportes', { mesRep: '2026-12' }],
  ['tab', 'abogado', { filtroAb: 'mora' }], ['tab', 'abogado', { filtroAb: 'enviados' }],
  ['hoja', 'quick'], ['hoja', 'clienteForm'], ['hoja', 'clienteForm', { id: 'cl1' }], ['hoja', 'clienteDet', { id: 'cl1' }],
  ['hoja', 'clienteDet', { id: 'cl4' }], ['hoja', 'prestamoDet', { id: 'pr1' }], ['hoja', 'prestamoDet', { id: 'pr6' }],
  ['hoja', 'prestamoForm'], ['hoja', 'pago', { prestamo: 'pr1' }], ['hoja', 'recibo', { id: 'pg1' }], ['hoja', 'gestion', { prestamo: 'pr2' }],
  ['hoja', 'caja'], ['hoja', 'simulador'], ['hoja', 'abogadoForm'], ['hoja', 'abogadoForm', { id: 'ab1' }], ['hoja', 'enviarAbogado', { id: 'pr1' }],
  ...['cuenta', 'prestamista', 'parametros', 'region', 'sync', 'respaldo'].map((aj) => ['tab', 'ajustes', { aj }]),
  ...['cuenta', 'sync', 'respaldo'].map((aj) => ['tab', 'ajustes', { aj, demo: true }]),
  ['hoja', 'cambiarPw'], ['hoja', 'verCodigo'], ['hoja', 'borrarTodo'], ['hoja', 'terminosVer'],
];

const CUENTA = { nombre: 'Ana María Rojas', correo: 'ana@correo.bo', creado: '2026-03-01T09:00:00', rcFecha: '2026-03-01' };
const TERMINOS = { id: 'terminos', version: '1.3', fecha: '2026-03-01T08:55:00', idioma: 'es', pais: 'BO' };
const M = { estado: '/js/app/estado.js', reg: '/js/views/registro.js' };

const ABOGADO = { id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados', matricula: '1234' };

async function recorrer(region) {
  const propio = PROPIOS[region.lang];
  const r = libro(region.moneda);
  await z.sembrar(r);
  // another currency with its rate, an account and an acceptance, so the settings draw every card
  await conModulos(z.page, M, (m, o) => { m.estado.META.cuenta = o.cuenta; m.estado.META.terminos = o.terminos; }, { cuenta: CUENTA, terminos: TERMINOS });
  await enRegion(z, { ...region, ajustes: { abogados: [ABOGADO], monedas: ['EUR'], tasas: { EUR: 7.5 }, tasasFecha: '2026-12-01' } });
  await z.page.evaluate(() => { globalThis.FALTANTES = new Map(); });
  const textos = {};
  for (const [tipo, nombre, o] of PANTALLAS) {
    const demo = !!(o && o.demo);
    if (demo) await conModulos(z.page, M, (m) => { m.reg.GANCHO.demo = () => true; });
    if (tipo === 'tab') await irA(z, nombre, o);
    else { await irA(z, 'inicio'); await hoja(z, nombre, o); }
    textos[`${nombre} ${JSON.stringify(o || {})}`] = await z.page.evaluate((t) => document.querySelector(t === 'tab' ? '#main' : '#sheet').innerText, tipo);
    if (demo) await conModulos(z.page, M, (m) => { m.reg.GANCHO.demo = null; });
  }
  const propios = textosSembrados(r);
  for (const ab of Object.values(ABOGADO)) propios.add(ab);
  for (const v of Object.values(CUENTA)) propios.add(v);
  // Also not Spanish: the country's document names and currency symbol, which the catalogue gives in
  // place, and the amount in words, which is written in the chosen language.
  const faltan = (await z.page.evaluate(() => [...globalThis.FALTANTES.values()]))
    .filter((t) => !propios.has(t.trim()) && !propio.test(t));
  return { faltan, textos };
}

const PROPIOS = {
  en: /^(ID|ID \((front|back)\)|\$|Amount in words: .*)$/,
  pt: /^(CPF|CPF \((frente|verso)\)|R\$|Valor por extenso: .*)$/,
};

test('English, United States: no Spanish left, dollars and month/day/year dates', async () => {
  const { faltan, textos } = await recorrer({ lang: 'en', pais: 'US', moneda: 'USD' });
  assert.deepEqual(faltan, []);
  assert.match(textos['inicio {}'], /\$\s?\d/);
  assert.match(textos['inicio {}'], /instalment 1 was due on 11\/14\/2026 · 31 days late/);
  assert.doesNotMatch(textos['inicio {}'], /Bs|cuota|Para hoy/);
  // the settings drawn, with the desktop's own wording
  assert.match(textos['ajustes {"aj":"respaldo"}'], /Erase all data on this PC/);
  assert.match(textos['ajustes {"aj":"parametros"}'], /Daily notification on the PC/);
  assert.match(textos['ajustes {"aj":"region"}'], /1 EUR =[\s\S]*Last updated: 12\/01\/2026/);
  assert.match(textos['ajustes {"aj":"cuenta","demo":true}'], /Leave the demo/);
});

test('Portuguese, Brazil: no Spanish left, reais and day/month/year dates', async () => {
  const { faltan, textos } = await recorrer({ lang: 'pt', pais: 'BR', moneda: 'BRL' });
  assert.deepEqual(faltan, []);
  assert.match(textos['inicio {}'], /R\$\s?\d/);
  assert.match(textos['inicio {}'], /parcela 1 venceu em 14\/11\/2026 · 31 dias de atraso/);
  assert.match(textos['ajustes {"aj":"respaldo"}'], /Apagar todos os dados deste PC/);
  assert.match(textos['ajustes {"aj":"parametros"}'], /Aviso diário no PC/);
  assert.match(textos['ajustes {"aj":"cuenta"}'], /Código de recuperação gerado em 01\/03\/2026/);
});
