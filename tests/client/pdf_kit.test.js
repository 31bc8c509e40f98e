// The PDF kit's pure parts: text the standard fonts can draw, file-name parts, status colours, the legal
// note under a plan and the plan table's restructuring rows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pdfLat, slug, ESTCOLOR, PC, notaLegalPie, filasPlan } from '../../www/js/pdf/kit.js';
import { LOC } from '../../www/js/app/estado.js';
import { cronograma } from '../../www/js/core/finanzas/planes.js';

test('pdfLat keeps Latin-1, straightens quotes and spaces, spells the colón and guaraní, drops the rest', () => {
  const casos = [
    [undefined, ''], [null, ''], [0, '0'], ['Préstamo Ñandú 1.234,50 €', 'Préstamo Ñandú 1.234,50 €'],
    ['Bs\u00a01.234,50', 'Bs 1.234,50'], ['1\u202f234\u2009', '1 234 '], ['\u22125', '-5'],
    ['\u2018a\u2019 \u201cb\u201d\u2026', '\'a\' "b"...'], ['\u20a1 500', '¢ 500'], ['\u20b2 10.000', 'Gs. 10.000'],
    ['Rosa 😀 Кириллица 中', 'Rosa   '], ['a – b — c • d', 'a – b — c • d'], ['<b>&"x"</b>\nlínea', '<b>&"x"</b>\nlínea'],
  ];
  for (const [entrada, salida] of casos) assert.equal(pdfLat(entrada), salida, JSON.stringify(entrada));
});

test('slug: no accents, lower case, runs of other characters become one dash, cut to 40', () => {
  const casos = [
    ['María José Ñandú', 'maria-jose-nandu'], ['  --Hola!!  Mundo--  ', 'hola-mundo'], ['', ''], [undefined, ''],
    ['<b>Ñandú</b> "O\'Brien" {0}', 'b-nandu-b-o-brien-0'], ['😀', ''],
    ['a'.repeat(50), 'a'.repeat(40)],
  ];
  for (const [entrada, salida] of casos) assert.equal(slug(entrada), salida, JSON.stringify(entrada));
});

test('status colours in the stated order', () => {
  const casos = [
    ['Pagada', PC.ok], ['Al día · R', PC.ok], ['Cancelado', PC.ok], ['Cumplida', PC.ok],
    ['Vencida (parcial)', PC.bad], ['En mora', PC.bad], ['Incumplida', PC.bad],
    ['Vence hoy', PC.warn], ['Vence mañana', PC.warn], ['Parcial', PC.warn], ['Por vencer', PC.warn],
    ['Pendiente', PC.muted], ['En proceso judicial', PC.muted], ['', PC.muted],
  ];
  for (const [t, c] of casos) assert.deepEqual(ESTCOLOR(t), c, t);
});

test('legal note: Bolivia cites the Civil Code; a lender without a mobile ends at the name', () => {
  const A = (ac) => ({ acreedor: ac });
  LOC.pais = 'BO';
  assert.match(notaLegalPie(true, A({})), /^Interés convencional .*\(art\. 412\)\. Montos referenciales: el plan definitivo se fija en el contrato\.$/);
  assert.match(notaLegalPie(false, A({ nombre: 'Zoila', celular: '7111' })), /comuníquese con Zoila al 7111\.$/);
  LOC.pais = 'PE';
  assert.equal(notaLegalPie(false, A({ nombre: 'Zoila' })),
    'Interés pactado por escrito, sin capitalización de intereses. Los pagos se acreditan con recibo. Ante cualquier diferencia, comuníquese con Zoila.');
  assert.match(notaLegalPie(false, A({})), /comuníquese con el acreedor\.$/);
  LOC.pais = 'BO';
});

test('plan rows: a full-width row before each restructuring, spanning 7 columns with status, 6 without', () => {
  const p = {
    capital: 1000, fecha: '2026-01-01', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 4, metodo: 'frances',
    reest: [{ tipo: 'abono', modo: 'plazo', orden: 1, corte: 1, fecha: '2026-02-10', capital: 500, abono: 250, tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 2, metodo: 'frances', primeraCuota: '2026-03-01' }],
  };
  const cr = cronograma(p);
  for (const [conEstado, ancho] of [[true, 7], [false, 6]]) {
    const filas = filasPlan(cr.rows.map((r) => ({ ...r, estado: 'Pendiente' })), cr.segs, conEstado, 'BOB');
    assert.equal(filas.length, cr.rows.length + 1);
    assert.equal(filas[1].length, 1);
    assert.equal(filas[1][0].colSpan, ancho);
    assert.match(filas[1][0].content, /^Abono a capital de Bs 250,00 el 10\/02\/2026 · se redujo el plazo$/);
    assert.equal(filas[0].length, ancho);
    assert.equal(filas[2][0].content, '2');
  }
  assert.equal(filasPlan(cr.rows, null, false, 'BOB').length, cr.rows.length);
});
