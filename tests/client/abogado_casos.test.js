// Lawyer screen rules: which loans it lists under each filter, the "suggested" tag, the cover
// message and the lawyer list updates.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { casosAbogado, sugerido, msgAbogado, ponerAbogado, notaDerivar } from '../../www/js/views/abogado.js';
import { LOC } from '../../www/js/app/estado.js';

const prestamo = (id, estado, atraso, p = {}) => ({ estado, atraso, p: { id, codigo: `PR-${id}`, ...p } });
const L = [
  prestamo('1', 'En mora', 12),
  prestamo('2', 'Al día', 0, { situacion: 'judicial' }),
  prestamo('3', 'En mora', 40, { envios: [{ abogado: 'X' }] }),
  prestamo('4', 'Vence hoy', 0),
  prestamo('5', 'Cancelado', 0, { envios: [{ abogado: 'Y' }] }),
];

test('filters: in arrears, in court, sent; most days late first; others are not considered', () => {
  const casos = [['mora', ['3', '1']], ['judicial', ['2']], ['enviados', ['3', '5']], [undefined, ['3', '1']]];
  for (const [f, esperado] of casos) assert.deepEqual(casosAbogado(L, f).lista.map((a) => a.p.id), esperado, String(f));
  assert.deepEqual(casosAbogado(L, 'mora').considerados.map((a) => a.p.id), ['1', '2', '3', '5']);
});

test('suggested from diasLegal days late, only until the first sending', () => {
  const casos = [
    [prestamo('a', 'En mora', 31), 30, true], [prestamo('a', 'En mora', 30), 30, true], [prestamo('a', 'En mora', 29), 30, false],
    [prestamo('a', 'En mora', 31, { envios: [{}] }), 30, false], [prestamo('a', 'En mora', 31, { envios: [] }), 30, true],
    [prestamo('a', 'En mora', 10), 10, true], [prestamo('a', 'En mora', 29), undefined, false],
  ];
  for (const [a, dias, esperado] of casos) assert.equal(sugerido(a, dias), esperado, `${a.atraso} / ${dias}`);
});

const caso = (o = {}) => ({
  cliente: { nombre: 'Ana Rojas', ci: '445566' }, p: { codigo: 'PR-0007' }, atraso: 45, mon: 'BOB',
  filas: [{ estado: 'Pagada' }, { estado: 'Vencida' }, { estado: 'Vencida (parcial)' }, { estado: 'Pendiente' }],
  vencido: 1200, mora: 35.5, saldo: 4800, ...o,
});

test('cover message: greeting, loan, overdue instalments, amount due today and balance, signed', () => {
  Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO' });
  const t = msgAbogado(caso(), { nombre: 'Dr. Paz' }, 'Juan Prestamista', '2026-12-15').split('\n');
  assert.deepEqual(t, [
    'Estimado(a) Dr. Paz:', '',
    'Le remito el expediente de cobranza de Ana Rojas (CI 445566), préstamo PR-0007.',
    '• Atraso: 45 días (2 cuotas vencidas)',
    '• Exigible al 15/12/2026: Bs 1.235,50 (vencido Bs 1.200,00 + mora Bs 35,50)',
    '• Saldo total del préstamo: Bs 4.800,00', '',
    'El PDF adjunto incluye los datos del deudor, el contrato, la garantía, la liquidación de la deuda, los pagos y las gestiones realizadas. Quedo atento(a) a sus indicaciones.',
    '', 'Juan Prestamista',
  ]);
});

test('cover message: no document part without a number; one overdue instalment in the singular; other languages', () => {
  Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO' });
  const t = msgAbogado(caso({ cliente: { nombre: 'Beto' }, filas: [{ estado: 'Vencida' }] }), { nombre: 'X' }, 'Y', '2026-12-15');
  assert.match(t, /cobranza de Beto, préstamo PR-0007\./);
  assert.match(t, /\(1 cuota vencida\)/);
  try {
    Object.assign(LOC, { lang: 'en', locale: 'en-US' });
    const en = msgAbogado(caso(), { nombre: 'X' }, 'Y', '2026-12-15');
    assert.match(en, /^Dear X,/);
    assert.doesNotMatch(en, /Estimado|préstamo|cuotas/);
    Object.assign(LOC, { lang: 'pt', locale: 'pt-BR' });
    assert.match(msgAbogado(caso(), { nombre: 'X' }, 'Y', '2026-12-15'), /^Prezado\(a\) X:/);
    // one day and one instalment in the singular, in every language; American spelling in the United States
    const uno = caso({ atraso: 1, filas: [{ estado: 'Vencida' }], cliente: { nombre: 'Colour Cancelled' } });
    const linea = (lang, pais) => {
      Object.assign(LOC, { lang, pais, locale: `${lang}-${pais}` });
      return msgAbogado(uno, { nombre: 'X' }, 'Y', '2026-12-15').split('\n').slice(2, 4);
    };
    assert.deepEqual([linea('es', 'BO'), linea('en', 'GB'), linea('en', 'US'), linea('pt', 'BR')], [
      ['Le remito el expediente de cobranza de Colour Cancelled, préstamo PR-0007.', '• Atraso: 1 día (1 cuota vencida)'],
      ['Please find attached the collection case file of Colour Cancelled, loan PR-0007.', '• Days late: 1 (1 overdue instalment)'],
      ['Please find attached the collection case file of Colour Cancelled, loan PR-0007.', '• Days late: 1 (1 overdue installment)'],
      ['Encaminho o dossiê de cobrança de Colour Cancelled, empréstimo PR-0007.', '• Atraso: 1 dia (1 parcela vencida)'],
    ]);
  } finally {
    Object.assign(LOC, { lang: 'es', pais: 'BO', locale: 'es-BO' });
  }
});

test('lawyer list: an entry replaces the one with its id, a new one is appended, the list is not edited in place', () => {
  const lista = [{ id: 'ab1', nombre: 'A' }, { id: 'ab2', nombre: 'B' }];
  assert.deepEqual(ponerAbogado(lista, { id: 'ab2', nombre: 'B2' }).map((x) => x.nombre), ['A', 'B2']);
  assert.deepEqual(ponerAbogado(lista, { id: 'ab3', nombre: 'C' }).map((x) => x.id), ['ab1', 'ab2', 'ab3']);
  assert.equal(lista[1].nombre, 'B');
});

test('the referral note agrees with the number of days', () => {
  assert.deepEqual([1, 2, 30].map(notaDerivar), ['Se sugiere derivar al abogado desde el primer día de atraso.',
    'Se sugiere derivar al abogado desde los 2 días de atraso.', 'Se sugiere derivar al abogado desde los 30 días de atraso.']);
});
