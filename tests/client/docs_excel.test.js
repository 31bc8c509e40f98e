// The workbook builder in Node: sheet names, header and formats, dates at noon UTC, currencies without
// decimals, empty sheets and the optional lawyers' sheet, the ZIP's entries and XML escaping, read back
// by ExcelJS and by our own guarded ZIP reader.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { aplicarRegion } from '../../www/js/core/region.js';
import { derive } from '../../www/js/core/finanzas/cartera.js';
import { excelCompleto, nombreHoja, fechaCelda, fmtDinero } from '../../www/js/docs/excel.js';
import { crc32, zipLeer } from '../../www/js/docs/zip.js';
import { ajustes } from './finanzas_base.js';

const ExcelJS = createRequire(import.meta.url)('exceljs');
const HOY = '2026-12-15';

function libro(moneda) {
  const col = {
    clientes: { cl1: { id: 'cl1', codigo: 'CL-001', nombre: 'Rosa', docs: {}, nacimiento: '1990-03-01', lat: -17.7, lng: -63.1, fechaRegistro: '2026-01-10' } },
    rorizedod: { pr1: { id: 'pr1', codigo: 'PR-0001', clienteId: 'cl1', capital: 3000000, fecha: '2026-03-01', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 6, metodo: 'frances', moneda } },
    pagos: { pg1: { id: 'pg1', prestamoId: 'pr1', recibo: 'R-1', fecha: '2026-04-01', monto: 553793, mora: 0, tipo: 'cuota' } },
    gestiones: {}, caja: {}, bitacora: {},
  };
  return col;
}

async function leer(bytes) {
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(Buffer.from(bytes));
  return wb;
}

test('sheet names are translated, cleaned of forbidden characters and cut to 31', () => {
  aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
  const casos = [['Clientes', 'Clientes'], ['a/b\\c?d*e[f]g:h', 'a b c d e f g h'], ['x'.repeat(40), 'x'.repeat(31)]];
  for (const [entrada, esperado] of casos) assert.equal(nombreHoja(entrada), esperado);
  aplicarRegion({ lang: 'pt', pais: 'BR', moneda: 'BRL' });
  assert.equal(nombreHoja('Cronogramas'), 'Cronogramas');
  assert.equal(nombreHoja('Pagos'), 'Pagamentos');
});

test('dates are noon UTC of their day; empty dates stay empty', () => {
  assert.equal(fechaCelda('2026-03-01').toISOString(), '2026-03-01T12:00:00.000Z');
  assert.equal(fechaCelda('2026-03-01T23:59:00').toISOString(), '2026-03-01T12:00:00.000Z');
  assert.equal(fechaCelda(''), null);
  assert.equal(fechaCelda(undefined), null);
});

test('a guaraní book: money without decimals, the header frozen and styled, no lawyers sheet, empty sheets without filter', async () => {
  aplicarRegion({ lang: 'es', pais: 'PY', moneda: 'PYG' });
  const A = ajustes({ pais: 'PY', moneda: 'PYG', abogados: [] });
  const col = libro('PYG');
  const D = derive(col, A, HOY);
  const wb = await leer(await excelCompleto({ D, S: col, A, hoy: HOY }));
  assert.deepEqual(wb.worksheets.map((w) => w.name), ['Resumen', 'Clientes', 'Préstamos', 'Cronogramas', 'Pagos', 'Gestiones', 'Caja', 'Bitácora']);
  const pr = wb.getWorksheet('Préstamos');
  assert.equal(pr.views[0].state, 'frozen');
  assert.equal(pr.views[0].ySplit, 1);
  const cab = pr.getRow(1);
  assert.equal(cab.getCell(1).value, 'Código');
  assert.equal(cab.getCell(1).fill.fgColor.argb, 'FF0B4F43');
  assert.equal(cab.getCell(18).value, 'Saldo total · PYG');
  assert.equal(pr.getRow(2).getCell(6).numFmt, fmtDinero(0));
  assert.equal(pr.getRow(2).getCell(6).value, 3000000);
  assert.equal(pr.getRow(2).getCell(5).value.toISOString(), '2026-03-01T12:00:00.000Z');
  assert.equal(pr.getRow(2).getCell(5).numFmt, 'dd/mm/yyyy');
  assert.ok(pr.autoFilter);
  assert.equal(wb.getWorksheet('Caja').rowCount, 1);
  assert.equal(wb.getWorksheet('Caja').autoFilter, undefined);
  const cli = wb.getWorksheet('Clientes');
  assert.equal(cli.getRow(1).getCell(3).value, 'CI');
  assert.equal(cli.getRow(2).getCell(15).value.text, 'Abrir mapa');
  assert.match(cli.getRow(2).getCell(15).value.hyperlink, /query=-17\.7,-63\.1$/);
  // the payments' totals row carries the cash book's collections
  const pagos = wb.getWorksheet('Pagos');
  const total = pagos.getRow(pagos.rowCount);
  assert.deepEqual([total.getCell(4).value, total.getCell(11).value], ['Total', D.caja.cobros]);
});

test('a second currency keeps its decimals while converted columns use the main one; lawyers get their sheet; English headers', async () => {
  aplicarRegion({ lang: 'en', pais: 'PY', moneda: 'PYG' });
  const A = ajustes({ pais: 'PY', moneda: 'PYG', monedas: ['USD'], tasas: { USD: 7300 }, abogados: [{ id: 'ab1', nombre: 'Dra. Paz', celular: '0981' }] });
  const col = libro('USD');
  col.rorizedod.pr1.capital = 1000;
  col.pagos.pg1.monto = 184.6;
  const D = derive(col, A, HOY);
  const wb = await leer(await excelCompleto({ D, S: col, A, hoy: HOY }));
  assert.deepEqual(wb.worksheets.map((w) => w.name), ['Summary', 'Clients', 'Loans', 'Schedules', 'Payments', 'Collection actions', 'Cash', 'Activity log', 'Lawyers']);
  const pr = wb.getWorksheet('Loans');
  assert.equal(pr.getRow(2).getCell(6).numFmt, fmtDinero(2));
  assert.equal(pr.getRow(2).getCell(18).numFmt, fmtDinero(0));
  assert.equal(pr.getRow(2).getCell(18).value, D.L[0].saldo * 7300);
  const res = wb.getWorksheet('Summary');
  const filas = res.getSheetValues().filter(Boolean).map((r) => r.slice(1));
  assert.ok(filas.some((r) => r[0] === '1 USD =' && r[1] === 7300 && r[2] === 'PYG'), JSON.stringify(filas));
  assert.equal(wb.getWorksheet('Lawyers').getRow(2).getCell(1).value, 'Dra. Paz');
});

test('the ZIP holds every part deflated with a right CRC, also when the CRC is worked out in chunks; without a compressor entries are stored', async () => {
  const texto = new TextEncoder().encode('Préstamo Ñandú '.repeat(1000));
  assert.equal(crc32(texto.subarray(7), crc32(texto.subarray(0, 7))), crc32(texto));
  aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
  const A = ajustes({ pais: 'BO', moneda: 'BOB' });
  const col = libro('BOB');
  const D = derive(col, A, HOY);
  // one creation time for both books: docProps/core.xml holds it to the second
  const ahora = new Date('2026-12-15T10:00:00Z');
  const partes = ['[Content_Types].xml', 'xl/workbook.xml', 'xl/styles.xml', 'xl/sharedStrings.xml', 'docProps/core.xml', 'xl/worksheets/sheet3.xml'];
  const comprimido = await excelCompleto({ D, S: col, A, hoy: HOY, ahora });
  const metodo = (bytes) => new DataView(bytes.buffer, bytes.byteOffset).getUint16(8, true);
  assert.equal(metodo(comprimido), 8);
  for (const p of partes) assert.ok(await zipLeer(comprimido, p), p);
  const Compresor = globalThis.CompressionStream;
  delete globalThis.CompressionStream;
  let guardado;
  try {
    guardado = await excelCompleto({ D, S: col, A, hoy: HOY, ahora });
  } finally {
    globalThis.CompressionStream = Compresor;
  }
  assert.equal(metodo(guardado), 0);
  assert.ok(guardado.length > comprimido.length);
  for (const p of partes) assert.deepEqual(await zipLeer(guardado, p), await zipLeer(comprimido, p), p);
  assert.equal((await leer(guardado)).getWorksheet('Préstamos').getRow(2).getCell(1).value, 'PR-0001');
});

test('names and notes with XML\'s own characters or control characters, booleans and the totals row read back as written', async () => {
  aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
  const A = ajustes({ pais: 'BO', moneda: 'BOB' });
  const col = libro('BOB');
  col.clientes.cl1.nombre = ' Rosa & <Hijos> "Quispe"\u0001 ';
  col.rorizedod.pr1.notas = 'a]]>b\u000bc\ttab\nlinea';
  const D = derive(col, A, HOY);
  const wb = await leer(await excelCompleto({ D, S: col, A, hoy: HOY }));
  const pr = wb.getWorksheet('Préstamos');
  const cab = pr.getRow(1).values;
  const celda = (t) => pr.getRow(2).getCell(cab.indexOf(t)).value;
  assert.equal(celda('Cliente'), ' Rosa & <Hijos> "Quispe" ');
  assert.equal(celda('Notas'), 'a]]>bc\ttab\nlinea');
  assert.equal(celda('Reestructuraciones'), false);
  assert.equal(wb.getWorksheet('Clientes').getRow(2).getCell(2).value, ' Rosa & <Hijos> "Quispe" ');
  const pagos = wb.getWorksheet('Pagos');
  const total = pagos.getRow(pagos.rowCount);
  for (const i of [1, 4, 11, 18]) {
    assert.equal(total.getCell(i).fill.fgColor.argb, 'FFEDF1EF', `totals cell ${i}`);
    assert.equal(total.getCell(i).font.bold, true);
  }
});
