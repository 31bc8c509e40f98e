// Stored activity-log lines shown in English and Portuguese, and the pieces of the translation that
// make them match whatever sits inside: text slots translated on their own, words that agree with a
// number, the most specific key first, American spelling in the United States, and countries with
// their articles.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { registrar, TABLA } from '../../www/js/i18n/tabla.js';
import { tr, LT, cargarDiccionario } from '../../www/js/core/traduccion.js';
import { aplicarRegion, enPais, dePais } from '../../www/js/core/region.js';

const dir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../www/js/i18n');
for (const f of fs.readdirSync(dir).filter((n) => n.endsWith('.js') && n !== 'tabla.js')) await import(path.join(dir, f));

// [stored line, English, Portuguese]. Lines as the loan operations write them, including the forms
// written before the singular was used ("1 cuotas"), and notes or names that look like keys.
const LINEAS = [
  ['Préstamo PR-0007 creado por $ 1.000,00 · Francés · cuota fija · 2 cuotas · Mensual',
    'Loan PR-0007 created for $ 1.000,00 · French · fixed instalment · 2 instalments · Monthly',
    'Empréstimo PR-0007 criado no valor de $ 1.000,00 · Francês · parcela fixa · 2 parcelas · Mensal'],
  ['Préstamo PR-0012 creado por Bs 500,00 · Solo interés · capital al final · 1 cuota · Quincenal',
    'Loan PR-0012 created for Bs 500,00 · Interest only · principal at the end · 1 instalment · Fortnightly',
    'Empréstimo PR-0012 criado no valor de Bs 500,00 · Só juros · capital no final · 1 parcela · Quinzenal'],
  ['Préstamo PR-0013 creado por Bs 800,00 · Interés fijo (flat) · 1 cuotas · Semanal',
    'Loan PR-0013 created for Bs 800,00 · Flat interest · 1 instalment · Weekly',
    'Empréstimo PR-0013 criado no valor de Bs 800,00 · Juros fixos (flat) · 1 parcela · Semanal'],
  ['Datos del préstamo actualizados', 'Loan details updated', 'Dados do empréstimo atualizados'],
  ['Préstamo PR-0002 eliminado', 'Loan PR-0002 deleted', 'Empréstimo PR-0002 excluído'],
  ['Cobro registrado: R-00003 por $ 522,66', 'Payment recorded: R-00003 for $ 522,66', 'Cobrança registrada: R-00003 de $ 522,66'],
  ['Pago editado: R-00003 por $ 522,66', 'Payment edited: R-00003 for $ 522,66', 'Pagamento editado: R-00003 de $ 522,66'],
  ['Pago R-00001 de Bs 10,00 eliminado', 'Payment R-00001 of Bs 10,00 deleted', 'Pagamento R-00001 de Bs 10,00 excluído'],
  ['Abono a capital de $ 100,00: 1 cuotas de $ 419,61', 'Principal prepayment of $ 100,00: 1 instalment of $ 419,61',
    'Amortização de capital de $ 100,00: 1 parcela de $ 419,61'],
  ['Abono a capital de Bs 1.000,00: 7 cuotas de Bs 120,50', 'Principal prepayment of Bs 1.000,00: 7 instalments of Bs 120,50',
    'Amortização de capital de Bs 1.000,00: 7 parcelas de Bs 120,50'],
  ['Refinanciado: capital $ 2.300,00 (ampliación $ 300,00) · 4 cuotas de $ 604,03',
    'Refinanced: principal $ 2.300,00 (top-up $ 300,00) · 4 instalments of $ 604,03',
    'Refinanciado: capital $ 2.300,00 (ampliação $ 300,00) · 4 parcelas de $ 604,03'],
  ['Refinanciado: capital Bs 2.000,00 · 1 cuota de Bs 2.040,00', 'Refinanced: principal Bs 2.000,00 · 1 instalment of Bs 2.040,00',
    'Refinanciado: capital Bs 2.000,00 · 1 parcela de Bs 2.040,00'],
  ['Préstamo liquidado anticipadamente con $ 505,00', 'Loan paid off early with $ 505,00', 'Empréstimo quitado antecipadamente com $ 505,00'],
  ['Se deshizo: liquidacion del 15/12/2026', 'Undone: early payoff from 15/12/2026', 'Desfeita: quitação antecipada de 15/12/2026'],
  ['Se deshizo: abono del 15/12/2026', 'Undone: principal prepayment from 15/12/2026', 'Desfeita: amortização de capital de 15/12/2026'],
  ['Se deshizo: refinanciamiento del 15/12/2026', 'Undone: refinancing from 15/12/2026', 'Desfeito: refinanciamento de 15/12/2026'],
  ['Promesa de pago para el 20/12/2026', 'Payment promise for 20/12/2026', 'Promessa de pagamento para 20/12/2026'],
  ['Promesa de pago para el 20/12/2026: Dijo que paga el lunes 5 cuotas',
    'Payment promise for 20/12/2026: Dijo que paga el lunes 5 cuotas', 'Promessa de pagamento para 20/12/2026: Dijo que paga el lunes 5 cuotas'],
  ['Llamada: Préstamo Francés · Cobro registrado', 'Call: Préstamo Francés · Cobro registrado', 'Ligação: Préstamo Francés · Cobro registrado'],
  ['Visita', 'Visit', 'Visita'],
  ['Envío al abogado: Dra. Paz', 'Sent to lawyer: Dra. Paz', 'Envio ao advogado: Dra. Paz'],
  ['Cliente CL-001 registrado', 'Client CL-001 registered', 'Cliente CL-001 cadastrado'],
  ['Región: Brasil · Português · BRL', 'Region: Brazil · Português · BRL', 'Região: Brasil · Português · BRL'],
  ['Términos de uso v1.0 aceptados el 2026-12-15 a las 10:00', 'Terms of use v1.0 accepted on 2026-12-15 at 10:00',
    'Termos de uso v1.0 aceitos em 2026-12-15 às 10:00'],
];

// Texts of the loan sheets built around values that once stayed in Spanish.
const PANTALLA = [
  ['Cuota 1 de 3 · venció el 14/12/2026', 'Instalment 1 of 3 · was due on 14/12/2026', 'Parcela 1 de 3 · venceu em 14/12/2026'],
  ['Cuota 2 de 6 · vence mañana', 'Instalment 2 of 6 · due tomorrow', 'Parcela 2 de 6 · vence amanhã'],
  [', vence el 15/01/2027. Saldo: Bs 2.416,12.', ', due on 15/01/2027. Balance: Bs 2.416,12.', ', vence em 15/01/2027. Saldo: Bs 2.416,12.'],
  ['1 día de atraso.', '1 day late.', '1 dia de atraso.'], ['1 días de atraso.', '1 day late.', '1 dia de atraso.'],
  ['12 días de atraso.', '12 days late.', '12 dias de atraso.'],
  ['R-00004 · 15/12/2026 · abono a capital · Efectivo', 'R-00004 · 15/12/2026 · principal prepayment · Cash',
    'R-00004 · 15/12/2026 · amortização de capital · Dinheiro'],
  ['3,00% mensual supera el tope legal de 3% (art. 409 CC).', '3,00% a month exceeds the legal cap of 3% (art. 409 CC).',
    '3,00% ao mês supera o teto legal de 3% (art. 409 CC).'],
  ['Refinanciado el 15/12/2026 · ampliación Bs 300,00 · 2,00% mensual · 1 cuota',
    'Refinanced on 15/12/2026 · top-up Bs 300,00 · 2,00% monthly · 1 instalment', 'Refinanciado em 15/12/2026 · ampliação Bs 300,00 · 2,00% mensal · 1 parcela'],
  ['Nuevo plan · 1 cuota', 'New plan · 1 instalment', 'Novo plano · 1 parcela'],
  // the WhatsApp collection message, line by line, and the notes of the actions it records
  ['Hola Ana, le saluda Rosa. Su préstamo PR-0001 registra 1 día de atraso.', 'Hello Ana, this is Rosa. Your loan PR-0001 is 1 day overdue.',
    'Olá Ana, aqui é Rosa. Seu empréstimo PR-0001 está com 1 dia de atraso.'],
  ['Monto vencido: Bs 1.004,62', 'Amount overdue: Bs 1.004,62', 'Valor vencido: Bs 1.004,62'],
  ['Hola Ana María, le recuerdo que la cuota 1 de 12 de su préstamo PR-0001, por Bs 1.004,62, vence mañana, 15/02/2026. Gracias por su puntualidad.',
    'Hello Ana María, a reminder that instalment 1 of 12 of your loan PR-0001, for Bs 1.004,62, is due tomorrow, 15/02/2026. Thank you for paying on time.',
    'Olá Ana María, lembro que a parcela 1 de 12 do seu empréstimo PR-0001, de Bs 1.004,62, vence amanhã, 15/02/2026. Obrigado pela pontualidade.'],
  ['Hola Ana, le recuerdo que la cuota 3 de 12 de su préstamo PR-0001, por Bs 5,00, vence el 15/02/2026. Gracias por su puntualidad.',
    'Hello Ana, a reminder that instalment 3 of 12 of your loan PR-0001, for Bs 5,00, is due on 15/02/2026. Thank you for paying on time.',
    'Olá Ana, lembro que a parcela 3 de 12 do seu empréstimo PR-0001, de Bs 5,00, vence em 15/02/2026. Obrigado pela pontualidade.'],
  ['Hola Ana, le confirmo que su préstamo PR-0001 está totalmente cancelado. Gracias por su cumplimiento.',
    'Hello Ana, I confirm that your loan PR-0001 is fully repaid. Thank you for keeping to it.',
    'Olá Ana, confirmo que seu empréstimo PR-0001 está totalmente quitado. Obrigado pelo cumprimento.'],
  ['Cobro de 31d de atraso', 'Collection, 31d late', 'Cobrança de 31d de atraso'],
  ['Recordatorio de la cuota 2', 'Reminder of instalment 2', 'Lembrete da parcela 2'],
  ['1 pagos', '1 payment', '1 pagamento'], ['1 préstamo activo', '1 active loan', '1 empréstimo ativo'],
  ['3 préstamos activos', '3 active loans', '3 empréstimos ativos'],
];

// Counts the screens write with their noun, one and two of each: [Spanish, English, Portuguese].
const CUENTAS = [
  ['Nuevo plan · 1 cuota', 'New plan · 1 instalment', 'Novo plano · 1 parcela'],
  ['Nuevo plan · 2 cuotas', 'New plan · 2 instalments', 'Novo plano · 2 parcelas'],
  ['Tu último respaldo fue hace 1 día.', 'Your last backup was 1 day ago.', 'Seu último backup foi há 1 dia.'],
  ['Tu último respaldo fue hace 2 días.', 'Your last backup was 2 days ago.', 'Seu último backup foi há 2 dias.'],
  ['1 pago · 100% puntuales · atraso promedio 0.0 d', '1 payment · 100% on time · average 0.0 d late', '1 pagamento · 100% pontuais · atraso médio 0.0 d'],
  ['2 pagos · 50% puntuales · atraso promedio 1.5 d', '2 payments · 50% on time · average 1.5 d late', '2 pagamentos · 50% pontuais · atraso médio 1.5 d'],
  ['Cancelado · 1 cuota', 'Repaid · 1 instalment', 'Quitado · 1 parcela'],
  ['Cancelado · 2 cuotas', 'Repaid · 2 instalments', 'Quitado · 2 parcelas'],
  ['1 préstamo nuevo', '1 new loan', '1 empréstimo novo'], ['2 préstamos nuevos', '2 new loans', '2 empréstimos novos'],
  ['Hay datos de ejemplo mezclados con tus datos (1 cliente y 1 préstamo de ejemplo de la versión anterior).',
    'There is example data mixed with your data (1 client and 1 example loan from the previous version).',
    'Há dados de exemplo misturados com os seus (1 cliente e 1 empréstimo de exemplo da versão anterior).'],
  ['Hay datos de ejemplo mezclados con tus datos (2 clientes y 2 préstamos de ejemplo de la versión anterior).',
    'There is example data mixed with your data (2 clients and 2 example loans from the previous version).',
    'Há dados de exemplo misturados com os seus (2 clientes e 2 empréstimos de exemplo da versão anterior).'],
  ['Se quitarán 1 cliente y 2 préstamos de ejemplo, con sus pagos, gestiones, fotos e historial. Tus propios registros no se tocan.',
    '1 example client and 2 example loans will be removed, with their payments, collection actions, photos and history. Your own records are not touched.',
    'Serão removidos 1 cliente e 2 empréstimos de exemplo, com seus pagamentos, cobranças, fotos e histórico. Seus próprios registros não são alterados.'],
  ['Listo: se quitó 1 registro de ejemplo. Tus datos quedaron intactos.', 'Done: 1 example record was removed. Your data is intact.',
    'Pronto: 1 registro de exemplo foi removido. Seus dados ficaram intactos.'],
  ['Listo: se quitaron 2 registros de ejemplo. Tus datos quedaron intactos.', 'Done: 2 example records were removed. Your data is intact.',
    'Pronto: 2 registros de exemplo foram removidos. Seus dados ficaram intactos.'],
  ['Se sugiere derivar al abogado desde el primer día de atraso.', 'Referral to the lawyer is suggested from the first day late.',
    'Sugere-se encaminhar ao advogado a partir do primeiro dia de atraso.'],
  ['Se sugiere derivar al abogado desde los 2 días de atraso.', 'Referral to the lawyer is suggested from 2 days late.',
    'Sugere-se encaminhar ao advogado a partir de 2 dias de atraso.'],
  // a stored log line, also in the form written before the singular was used
  ['Datos de ejemplo quitados (1 registro)', 'Example data removed (1 record)', 'Dados de exemplo removidos (1 registro)'],
  ['Datos de ejemplo quitados (1 registros)', 'Example data removed (1 record)', 'Dados de exemplo removidos (1 registro)'],
  ['Datos de ejemplo quitados (2 registros)', 'Example data removed (2 records)', 'Dados de exemplo removidos (2 registros)'],
];

describe('stored log lines and counts', () => {
  after(() => { delete globalThis.FALTANTES; });
  for (const [lang, col] of [['en', 1], ['pt', 2]]) {
    test(`${lang}: every line is found whole, values and typed text carried over`, () => {
      aplicarRegion({ lang, pais: lang === 'en' ? 'GB' : 'BR' });
      globalThis.FALTANTES = new Map();
      cargarDiccionario();
      const todas = [...LINEAS, ...PANTALLA, ...CUENTAS];
      assert.deepEqual(todas.map((l) => [l[0], tr(l[0])]), todas.map((l) => [l[0], l[col]]));
      assert.deepEqual([...globalThis.FALTANTES.values()], []);
    });
  }
});

describe('slots and agreement', () => {
  before(() => {
    registrar({
      'Plan {t} de {0} {0:cuota|cuotas}: {*}': ['{t} plan of {0} {0:instalment|instalments}: {*}', 'Plano {t} de {0} {0:parcela|parcelas}: {*}'],
      'Semanal raro': ['Odd weekly', 'Semanal estranho'],
      '{0} {0:noche|noches}': ['{0} {0:night|nights}', '{0} {0:noite|noites}'],
      '{*} de prueba': ['test {*}', '{*} de teste'],
      '{*} larga de prueba': ['long test {*}', '{*} longa de teste'],
    });
    aplicarRegion({ lang: 'en', pais: 'GB' });
  });
  const casos = [
    ['Plan Semanal raro de 1 cuota: Ana', 'Odd weekly plan of 1 instalment: Ana'],
    ['Plan Semanal raro de 3 cuotas: Ana 2', 'Odd weekly plan of 3 instalments: Ana 2'],
    ['Plan Semanal raro de 1 cuotas: Semanal raro', 'Odd weekly plan of 1 instalment: Semanal raro'],
    ['0 noches', '0 nights'], ['1 noche', '1 night'], ['1 noches', '1 night'], ['21 noches', '21 nights'], ['-1 noche', '-1 night'],
    // the key with more fixed text wins, whichever was registered first
    ['Cosa larga de prueba', 'long test Cosa'], ['Cosa corta de prueba', 'test Cosa corta'],
  ];
  for (const [es, en] of casos) test(es, () => assert.equal(tr(es), en));

  test('a "{t}" part with no translation is reported as missing', () => {
    globalThis.FALTANTES = new Map();
    cargarDiccionario();
    assert.equal(tr('Plan Mensual raro de 2 cuotas: Ana'), 'Mensual raro plan of 2 instalments: Ana');
    assert.deepEqual([...globalThis.FALTANTES.values()], ['Mensual raro']);
    delete globalThis.FALTANTES;
  });
});

describe('regional English', () => {
  test('the United States and Puerto Rico read American spelling; the records keep theirs', () => {
    const dichos = {};
    for (const pais of ['US', 'PR', 'GB', 'CA']) {
      aplicarRegion({ lang: 'en', pais });
      dichos[pais] = [tr('Cuota 3 de 12'), tr('Quincenal'), tr('Cheque'), tr('Pago editado: R-00001 por Bs 5,00'),
        tr('Llamada: Cheque de la cuota organised'), LT({ es: 'x', en: 'Your instalment is organised' })];
    }
    assert.deepEqual(dichos.US, ['Installment 3 of 12', 'Biweekly', 'Check', 'Payment edited: R-00001 for Bs 5,00',
      'Call: Cheque de la cuota organised', 'Your installment is organized']);
    assert.deepEqual(dichos.PR, dichos.US);
    assert.deepEqual(dichos.GB, ['Instalment 3 of 12', 'Fortnightly', 'Cheque', 'Payment edited: R-00001 for Bs 5,00',
      'Call: Cheque de la cuota organised', 'Your instalment is organised']);
    assert.deepEqual(dichos.CA, dichos.GB);
  });

  test('a count with its noun in American spelling', () => {
    aplicarRegion({ lang: 'en', pais: 'US' });
    assert.deepEqual([tr('Nuevo plan · 1 cuota'), tr('Cancelado · 2 cuotas')], ['New plan · 1 installment', 'Repaid · 2 installments']);
  });

  test('no English translation uses Spanish quotation marks', () => {
    assert.deepEqual(Object.values(TABLA.en).filter((v) => /[«»]/.test(v)), []);
  });
});

describe('countries inside a sentence', () => {
  const casos = [
    // [language, country, after "in", after "of"]
    ['es', 'BO', 'en Bolivia', 'de Bolivia'], ['es', 'US', 'en los Estados Unidos', 'de los Estados Unidos'],
    ['es', 'GB', 'en el Reino Unido', 'del Reino Unido'],
    ['en', 'US', 'in the United States', 'of the United States'], ['en', 'PE', 'in Peru', 'of Peru'],
    ['pt', 'BR', 'no Brasil', 'do Brasil'], ['pt', 'BO', 'na Bolívia', 'da Bolívia'], ['pt', 'US', 'nos Estados Unidos', 'dos Estados Unidos'],
    ['pt', 'PT', 'em Portugal', 'de Portugal'],
  ];
  for (const [lang, pais, en, de] of casos) {
    test(`${lang} ${pais}`, () => {
      aplicarRegion({ lang, pais: 'BO' });
      assert.deepEqual([enPais(pais), dePais(pais)], [en, de]);
    });
  }

  test('the legal texts that name the country read with its article', () => {
    aplicarRegion({ lang: 'en', pais: 'US' });
    assert.equal(tr(`Consulta con tu abogado la tasa permitida ${enPais('US')} y escríbela como tope: la app te avisará si un préstamo la supera.`),
      'Ask your lawyer for the rate allowed in the United States and enter it as the cap: the app will warn you if a loan exceeds it.');
    aplicarRegion({ lang: 'pt', pais: 'BR' });
    assert.equal(tr(`Consulta con tu abogado la tasa permitida ${enPais('BR')} y escríbela como tope: la app te avisará si un préstamo la supera.`),
      'Consulte seu advogado sobre a taxa permitida no Brasil e informe-a como teto: o app avisará se um empréstimo a superar.');
    assert.equal(tr(`Tope legal ${dePais('BR')}`), 'Teto legal do Brasil');
  });
});
