// Contract templates: every model holds its clauses and data, model and language selection, the
// filling from a loan (no datum left in braces), the party names and the template check.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LOC } from '../../www/js/app/estado.js';
import { aplicarRegion } from '../../www/js/core/region.js';
import { ortografiaUS } from '../../www/js/core/traduccion.js';
import {
  CONTRATO_BASE, CONTRATO_GEN, CONTRATOS_PAIS, contratoBase, tieneModelo, nombreModelo, langContrato, conLangContrato,
  DATOS_PLANTILLA, llenarPlantilla, rolesContrato, prestamoMuestra,
} from '../../www/js/docs/contratos/index.js';
import { revisarPlantilla, avisoPlantilla } from '../../www/js/docs/plantilla.js';
import { ENCABEZADO } from '../../www/js/docs/docx.js';

const COMUNES = ['acreedor_nombre', 'acreedor_ci', 'acreedor_domicilio', 'deudor_nombre', 'deudor_ci', 'deudor_domicilio', 'deudor_ocupacion',
  'deudor_celular', 'monto', 'monto_letras', 'tasa_mensual', 'n_cuotas', 'frecuencia', 'cuota', 'metodo', 'primera_cuota', 'ultima_cuota',
  'total_pagar', 'mora_diaria', 'garantia', 'garante', 'ciudad', 'fecha_larga'];

// model, text, clause count, party names, the data beyond the common ones, one distinctive phrase
const MODELOS = [
  ['BO', CONTRATO_BASE, 11, ['EL ACREEDOR', 'EL DEUDOR'], [], /artículo 379 del Código Procesal Civil \(Ley 439\)/],
  ['gen es', CONTRATO_GEN.es, 11, ['EL ACREEDOR', 'EL DEUDOR'], ['de_pais'], /LEY APLICABLE Y JURISDICCIÓN/],
  ['gen en', CONTRATO_GEN.en, 11, ['THE LENDER', 'THE BORROWER'], ['de_pais'], /GOVERNING LAW AND JURISDICTION/],
  ['gen pt', CONTRATO_GEN.pt, 11, null, ['de_pais'], /LEI APLICÁVEL E FORO/],
  ['PE', CONTRATOS_PAIS.PE, 13, ['EL MUTUANTE', 'EL MUTUATARIO'], ['tea', 'tope_legal', 'total_intereses'], /Ley 27287[\s\S]*Ley 29733/],
  ['AR', CONTRATOS_PAIS.AR, 13, ['EL MUTUANTE', 'EL MUTUARIO'], ['tasa_anual', 'tea', 'total_intereses'], /CADUCIDAD DE PLAZOS[\s\S]*25\.326/],
  ['CL', CONTRATOS_PAIS.CL, 13, ['EL ACREEDOR', 'EL DEUDOR'], ['tasa_anual', 'tope_legal'], /18\.010[\s\S]*21\.719/],
  ['CO', CONTRATOS_PAIS.CO, 13, ['EL ACREEDOR', 'EL DEUDOR'], ['tea', 'tope_legal'], /Ley 2300 de 2023[\s\S]*7:00 a 19:00[\s\S]*1581/],
  ['EC', CONTRATOS_PAIS.EC, 13, ['EL ACREEDOR', 'EL DEUDOR'], ['tea', 'tope_legal'], /Consumo[\s\S]*artículo 347/],
  ['PY', CONTRATOS_PAIS.PY, 12, ['EL ACREEDOR', 'EL DEUDOR'], ['tea', 'tope_legal'], /2339\/2003[\s\S]*30 %[\s\S]*artículo 448/],
  ['MX', CONTRATOS_PAIS.MX, 13, null, ['tasa_anual', 'tea', 'total_intereses'], /en lo sucesivo[\s\S]*artículo 1391/],
  ['BR', CONTRATOS_PAIS.BR, 12, ['MUTUANTE', 'MUTUÁRIO'], ['tope_legal'], /duas testemunhas[\s\S]*LGPD/],
  ['ES', CONTRATOS_PAIS.ES, 12, ['EL PRESTAMISTA', 'EL PRESTATARIO'], ['tasa_anual', 'tea', 'total_intereses'], /quince días[\s\S]*No se tratan datos biométricos/],
];

test('every model has its clause count, headings, party names, data and distinctive content', () => {
  const conocidos = new Set(DATOS_PLANTILLA.map(([k]) => k));
  for (const [nombre, texto, clausulas, roles, extra, distintivo] of MODELOS) {
    const parrafos = texto.split('\n\n');
    assert.ok(!ENCABEZADO.test(parrafos[0]), `${nombre}: the preamble has no heading`);
    assert.equal(parrafos.slice(1).filter((p) => ENCABEZADO.test(p)).length, clausulas, nombre);
    assert.equal(parrafos.length, clausulas + 1, nombre);
    const usados = new Set([...texto.matchAll(/\{\{(\w+)\}\}/g)].map((m) => m[1]));
    for (const k of usados) assert.ok(conocidos.has(k), `${nombre}: ${k}`);
    assert.deepEqual([...usados].sort(), [...COMUNES, ...extra].sort(), nombre);
    assert.deepEqual(rolesContrato(texto), roles, nombre);
    assert.match(texto, distintivo, nombre);
    assert.deepEqual(revisarPlantilla(texto), { desconocidos: [], sueltas: 0 }, nombre);
  }
  assert.equal(DATOS_PLANTILLA.length, 33);
  // Spain's model leaves biometric data out
  assert.doesNotMatch(CONTRATOS_PAIS.ES, /huella/);
});

test('model, short name and contract language by country and app language', () => {
  const casos = [
    // country, app language, model, language, has a model, short name
    ['BO', 'es', CONTRATO_BASE, 'es', true, 'Modelo de Bolivia'],
    ['BO', 'pt', CONTRATO_GEN.pt, 'pt', true, 'Modelo de Bolívia'],
    ['BO', 'en', CONTRATO_GEN.en, 'en', true, 'Bolivia model'],
    ['PE', 'en', CONTRATOS_PAIS.PE, 'es', true, 'Peru model'],
    ['BR', 'es', CONTRATOS_PAIS.BR, 'pt', true, 'Modelo de Brasil'],
    ['UY', 'pt', CONTRATO_GEN.pt, 'pt', false, 'Modelo geral'],
    // American spelling in the United States, as the rest of its English
    ['US', 'en', ortografiaUS(CONTRATO_GEN.en), 'en', false, 'General model'],
    ['OT', 'es', CONTRATO_GEN.es, 'es', false, 'Modelo general'],
  ];
  for (const [pais, lang, modelo, idioma, tiene, corto] of casos) {
    aplicarRegion({ lang, pais, moneda: 'USD' });
    assert.equal(contratoBase(), modelo, `${pais} ${lang}`);
    assert.equal(langContrato(), idioma, `${pais} ${lang}`);
    assert.equal(tieneModelo(), tiene, pais);
    assert.equal(nombreModelo(), corto, `${pais} ${lang}`);
    assert.equal(conLangContrato(() => LOC.lang), idioma);
    assert.equal(LOC.lang, lang, 'the app language is back');
  }
  aplicarRegion({ lang: 'en', pais: 'PE', moneda: 'PEN' });
  assert.throws(() => conLangContrato(() => { throw new Error('x'); }));
  assert.equal(LOC.lang, 'en', 'back after an error too');
});

const AJUSTES = {
  pais: 'BO', moneda: 'BOB', ciudad: 'Santa Cruz de la Sierra', tasaMax: 0.03, topeValor: 0.03, topeUnidad: 'mensual', moraDef: 0.0005, tol: 0.5,
  acreedor: { nombre: 'Ana Prestamista', ci: '1020304', domicilio: 'Av. Busch 100', celular: '70011223' }, plantilla: '',
};
const PRESTAMO = {
  id: 'pr1', codigo: 'PR-0007', clienteId: 'cl1', capital: 5000, tasa: 0.03, tipoTasa: 'mensual', n: 6, frecuencia: 'mensual',
  metodo: 'frances', fecha: '2026-03-01', moneda: 'BOB', garantiaTipo: 'personal', garanteNombre: 'Pedro Garante', garanteCi: '778899',
  reest: [{ tipo: 'refi', fecha: '2026-06-01', ampliacion: 1000, tasa: 0.02, n: 4 }],
};
const CLIENTE = { nombre: 'Rosa Quispe', ci: '4455667', ciExp: 'SC', direccion: 'Calle 1', zona: 'Norte', ciudad: 'Santa Cruz', ocupacion: 'Comerciante', celular: '71234567' };

test('a Bolivian loan fills every datum with the agreed plan, as a table of values', () => {
  aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
  const t = llenarPlantilla(PRESTAMO, CLIENTE, AJUSTES, '2026-12-15');
  assert.doesNotMatch(t, /\{\{|\}\}/);
  const esperados = [
    'Ana Prestamista, con C.I. N° 1020304, domiciliado en Av. Busch 100',
    'Rosa Quispe, con C.I. N° 4455667 SC, domiciliado en Calle 1, Norte, Santa Cruz, de ocupación Comerciante',
    'la suma de Bs 5.000,00 (Cinco mil 00/100 bolivianos)',
    'interés convencional del 3,00% mensual',
    // the first plan: the refinancing is left out
    'en 6 cuotas mensuales de Bs 922,99, calculadas por el método francés, la primera el 1 de abril de 2026 y la última el 1 de septiembre de 2026',
    'del 0,050% diario',
    'en especial con Personal (garante). Asimismo, se constituye en garante personal y codeudor solidario Pedro Garante, con C.I. 778899, quien firma',
    'en Santa Cruz de la Sierra, el 1 de marzo de 2026.',
  ];
  for (const e of esperados) assert.ok(t.includes(e), e);
});

test('missing data print as blanks; variable instalments and languages follow the contract', () => {
  aplicarRegion({ lang: 'en', pais: 'PE', moneda: 'PEN' });
  const A = { ...AJUSTES, pais: 'PE', moneda: 'PEN', acreedor: {}, ciudad: '', tasaMax: 0 };
  const p = { ...PRESTAMO, moneda: 'PEN', metodo: 'aleman', garantiaTipo: 'ninguna', reest: [] };
  const t = llenarPlantilla(p, { nombre: 'Juan' }, A, '2026-12-15');
  assert.doesNotMatch(t, /\{\{/);
  assert.ok(t.includes(`Intervienen ${'_'.repeat(18)}, con DNI N° ${'_'.repeat(10)}`));
  // amounts keep the region's number format; the words around them are the contract's
  assert.match(t, /cuotas mensuales de S\/ 983[.,]33 la primera \(monto variable según el plan anexo\), calculadas por el método alemán, la primera el 1 de abril de 2026/);
  assert.ok(t.includes('(sin tope numérico legal)'));
  assert.ok(t.includes('en especial con la generalidad de sus bienes.'));
  assert.equal(LOC.lang, 'en');
  // a custom template with an unknown datum keeps it as written
  const propio = llenarPlantilla(p, { nombre: 'Juan' }, { ...A, plantilla: 'A {{deudor_nombre}} {{no_existe}} {{ monto }}' }, '2026-12-15');
  assert.equal(propio, 'A Juan {{no_existe}} {{ monto }}');
  // the sample loan of the preview fills the English general model
  aplicarRegion({ lang: 'en', pais: 'US', moneda: 'USD' });
  const m = prestamoMuestra({ ...AJUSTES, pais: 'US', moneda: 'USD', tasaMax: 0.02 }, '2026-12-15');
  assert.equal(m.p.tasa, 0.02);
  const en = llenarPlantilla(m.p, m.cliente, { ...AJUSTES, pais: 'US', moneda: 'USD' }, '2026-12-15');
  assert.doesNotMatch(en, /\{\{/);
  assert.match(en, /THE BORROWER shall repay the loan in 6 monthly installments of \$[\d,.]+, calculated by the French method, the first on January 15, 2027/);
  assert.match(en, /governed by the laws of the United States/);
});

test('the template check finds unknown data and stray braces', () => {
  const casos = [
    ['{{monto}} y {{deudor_nombre}}', [], 0],
    ['{{ monto }} con blancos cuenta como conocido', [], 0],
    ['{{montos}} {{x}} {{montos}}', ['montos', 'x'], 0],
    ['falta cerrar {{monto', [], 1],
    ['sobra }} y {{ abre', [], 2],
    // the open pair swallows the datum after it: three braces to look at, and no name reported
    ['{{a {{monto}}', [], 3],
    ['{{}}', [''], 0],
  ];
  for (const [texto, desconocidos, sueltas] of casos) assert.deepEqual(revisarPlantilla(texto), { desconocidos, sueltas }, texto);
  assert.equal(avisoPlantilla({ desconocidos: [], sueltas: 0 }), '');
  const aviso = String(avisoPlantilla(revisarPlantilla('{{<b>x</b>}} {{monto')));
  assert.ok(aviso.includes('<code data-notr>{{&lt;b&gt;x&lt;/b&gt;}}</code>'), aviso);
  assert.ok(aviso.includes('hay llaves {{ o }} sin cerrar.'));
});
