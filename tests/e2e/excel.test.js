// The full Excel export from the reports tab in Chromium against the real host, with the browser in a
// time zone eleven hours west of UTC: the workbook the host saved is read back by openpyxl (names,
// frozen header, formats, dates of the right day, the summary's figures and each money column's sum
// against the app's own figures) and converted by LibreOffice; English and Portuguese translate it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { abrir, conModulos } from './arnes.js';
import { HOY, libro, enRegion, irA } from './libro_datos.js';

const AQUI = path.dirname(fileURLToPath(import.meta.url));
let z;
// 10:00 of the book's day in Pago Pago is 21:00 UTC
before(async () => { z = await abrir({ reloj: `${HOY}T21:00:00Z`, zona: 'Pacific/Pago_Pago' }); });
after(() => z.cerrar());

const M = { estado: '/js/app/estado.js' };
const ABOGADO = { id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', estudio: 'Paz & Asociados', matricula: '1234' };

function leer(archivo) {
  const r = spawnSync('/usr/bin/python3', [path.join(AQUI, 'leer_libro.py'), archivo], { encoding: 'utf8', maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, r.stderr);
  return JSON.parse(r.stdout);
}

async function exportar(nombre, titulo) {
  const archivo = path.join(z.host.documentos, 'Zelto', nombre);
  fs.rmSync(archivo, { force: true });
  await irA(z, 'reportes');
  await z.page.click('#main [data-act="doc-excel"]');
  // delivered through the documents' delivery sheet, as the PDFs are
  await z.page.locator('#sheet [data-act="doc-via"]').first().waitFor();
  assert.equal(await z.page.textContent('#sheet h2'), titulo);
  await z.captura(`excel-entrega-${nombre.replace(/\.xlsx$/, '')}`);
  await z.page.click('#sheet [data-act="doc-via"][data-via="guardar"]');
  for (let i = 0; i < 200 && !fs.existsSync(archivo); i++) await new Promise((r) => setTimeout(r, 100));
  const aviso = await z.page.textContent('#toast');
  assert.ok(fs.existsSync(archivo), `${nombre} no llegó a Documentos/Zelto: ${aviso} ${z.errores.join(' ')} ${fs.readdirSync(z.host.documentos, { recursive: true })}`);
  await z.page.waitForFunction(() => document.getElementById('progreso').hidden);
  return archivo;
}

// The app's own figures for the same book, from the page's derived figures.
const cifras = () => conModulos(z.page, M, (m) => {
  const D = m.estado.D;
  const suma = (xs) => Math.round(xs.reduce((s, x) => s + (Number(x) || 0), 0) * 100) / 100;
  const filas = D.L.flatMap((a) => a.filas);
  return {
    cartera: D.cartera, caja: { ...D.caja, movs: undefined }, clientes: D.clientes.length, aging: D.cartera.aging,
    prestamos: {
      cap: suma(D.L.map((a) => a.capitalPrestado)), saldo: suma(D.L.map((a) => a.saldo)), saldoM: suma(D.L.map((a) => (a.activo ? a.saldo * a.fx : 0))),
      venc: suma(D.L.map((a) => a.vencido)), mora: suma(D.L.map((a) => a.mora)), total: suma(D.L.map((a) => a.total)),
    },
    cronogramas: { cuota: suma(filas.map((f) => f.cuota)), pend: suma(filas.map((f) => f.pendiente)), cap: suma(filas.map((f) => f.capital)), n: filas.length },
    pagos: { monto: suma(D.pagos.map((p) => p.monto)), n: D.pagos.length },
    logs: Object.keys(m.estado.S.bitacora).length,
  };
});

test('Spanish, Bolivia, UTC−11: the workbook read back by openpyxl holds the app\'s figures, dates of the right day and its formats', async () => {
  const r = libro();
  // a disbursement on the 1st of March: at local midnight west of UTC it would read as 28 February
  r.rorizedod[0].fecha = '2026-03-01';
  await z.sembrar(r);
  await enRegion(z, { ajustes: { abogados: [ABOGADO], capitalInicial: 5000, acreedor: { nombre: 'Zoila Prestamista' } } });
  assert.equal(await z.page.evaluate(() => new Date(2026, 2, 1).getTimezoneOffset()), 660);
  const archivo = await exportar(`zelto-exportacion-${HOY}.xlsx`, 'Exportación completa a Excel');
  const app = await cifras();
  const x = leer(archivo);
  assert.deepEqual(x.hojas, ['Resumen', 'Clientes', 'Préstamos', 'Cronogramas', 'Pagos', 'Gestiones', 'Caja', 'Bitácora', 'Abogados']);
  assert.equal(x.creador, 'Zelto Préstamos');
  for (const h of x.hojas.slice(1)) {
    const d = x.detalle[h];
    assert.equal(d.congelada, 'A2', h);
    assert.deepEqual(d.cabecera_estilo, [true, 'FFFFFFFF', 'FF0B4F43'], h);
    assert.equal(d.filtro !== null, d.filas > 1, `${h}: a filter only with rows`);
  }
  const pr = x.detalle['Préstamos'];
  const col = (d, t) => d.cabecera.indexOf(t);
  const pr1 = pr.primera;
  assert.equal(pr1[col(pr, 'Código')], 'PR-0001');
  assert.deepEqual(pr1[col(pr, 'Desembolso')], { fecha: '2026-03-01T12:00:00' });
  assert.equal(pr.formatos[col(pr, 'Desembolso')], 'dd/mm/yyyy');
  assert.equal(pr.formatos[col(pr, 'Capital prestado')], '#,##0.00;[Red]-#,##0.00;"-"');
  assert.equal(pr.formatos[col(pr, 'Interés mensual')], '0.00%');
  assert.equal(pr.formatos[col(pr, 'Mora diaria')], '0.000%');
  // every date cell is noon of a day, shown as a date
  const fechas = Object.values(x.detalle).flatMap((d) => d.fechas);
  assert.ok(fechas.length > 50);
  for (const [t, iso, fmt] of fechas) {
    assert.match(iso, /T12:00:00$/, t);
    assert.equal(fmt, 'dd/mm/yyyy', t);
  }
  // the summary's figures are the app's
  const resumen = Object.fromEntries(x.detalle.Resumen.valores.filter((f) => f[0] && f[1] !== null && f[1] !== undefined).map((f) => [f[0], f[1]]));
  const esperado = {
    'Capital colocado': app.cartera.colocado, 'Saldo por cobrar (capital + interés)': app.cartera.porCobrar, Vencido: app.cartera.vencido,
    'Mora estimada': app.cartera.mora, Morosidad: app.cartera.morosidad, 'Ganancia cobrada (interés + mora)': app.cartera.ganancia,
    'Préstamos activos': app.cartera.activos, Clientes: app.clientes, 'Caja · capital inicial': 5000, 'Caja · aportes': app.caja.aportes,
    'Caja · cobros recibidos': app.caja.cobros, 'Caja · desembolsos': 0 - app.caja.desembolsos, 'Caja · retiros': 0 - app.caja.retiros,
    'Caja · gastos': 0 - app.caja.gastos, 'Caja disponible': app.caja.saldo,
  };
  for (const [k, v] of Object.entries(esperado)) assert.equal(resumen[k], v, k);
  const antig = x.detalle.Resumen.valores.slice(-5);
  assert.deepEqual(antig.map((f) => f.slice(0, 4)), app.aging.map((g) => [g.l, g.n, g.vencido, g.saldo]));
  // each money column adds up to the app's figures
  assert.equal(pr.sumas['Capital prestado'], app.prestamos.cap);
  assert.equal(pr.sumas['Saldo total'], app.prestamos.saldo);
  assert.equal(pr.sumas['Saldo total · BOB'], app.cartera.porCobrar);
  assert.equal(pr.sumas['Vencido'], app.cartera.vencido);
  assert.equal(pr.sumas['Mora estimada'], app.cartera.mora);
  assert.equal(pr.sumas['Total del plan'], app.prestamos.total);
  const cr = x.detalle.Cronogramas;
  assert.equal(cr.filas - 1, app.cronogramas.n);
  assert.equal(cr.sumas.Cuota, app.cronogramas.cuota);
  assert.equal(cr.sumas.Pendiente, app.cronogramas.pend);
  assert.equal(cr.sumas.Capital, app.cronogramas.cap);
  const pg = x.detalle.Pagos;
  assert.equal(pg.filas - 2, app.pagos.n, 'one row per payment and the totals row');
  assert.equal(pg.sumas.Monto, app.pagos.monto);
  assert.equal(pg.sumas['Monto · BOB'], 2 * app.caja.cobros, 'the payments and their total');
  assert.equal(x.detalle.Caja.sumas.Monto, app.caja.aportes);
  assert.equal(x.detalle.Abogados.primera[0], 'Dra. Paz');
  // the export is logged as an export, and the delivery sheet closed
  assert.ok(await conModulos(z.page, M, (m) => Object.values(m.estado.S.bitacora).some((b) => b.texto === 'Exportación completa a Excel · guardado' && b.tipo === 'export')));
  assert.equal(await z.page.locator('#sheet [data-act="doc-via"]').count(), 0);

  // LibreOffice opens and converts it
  const salida = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-lo-'));
  const lo = spawnSync('soffice', ['--headless', `-env:UserInstallation=file://${salida}/perfil`, '--convert-to', 'pdf', '--outdir', salida, archivo], { encoding: 'utf8', timeout: 120000 });
  assert.equal(lo.status, 0, lo.stderr);
  assert.ok(fs.statSync(path.join(salida, `zelto-exportacion-${HOY}.pdf`)).size > 1000, lo.stdout + lo.stderr);
  fs.rmSync(salida, { recursive: true, force: true });
});

const TITULO = { en: 'Full export to Excel', pt: 'Exportação completa para Excel' };
const HOJAS = {
  en: ['Summary', 'Clients', 'Loans', 'Schedules', 'Payments', 'Collection actions', 'Cash', 'Activity log'],
  pt: ['Resumo', 'Clientes', 'Empréstimos', 'Cronogramas', 'Pagamentos', 'Ações de cobrança', 'Caixa', 'Registro de atividades'],
};
const CABECERAS = {
  en: ['Code', 'Client', 'Mobile', 'Currency', 'Disbursement', 'Principal lent', 'Monthly interest'],
  pt: ['Código', 'Cliente', 'Celular', 'Moeda', 'Desembolso', 'Capital emprestado', 'Juros mensais'],
};

for (const [lang, pais, moneda, nombre, fmt] of [['en', 'US', 'USD', 'export', 'mm/dd/yyyy'], ['pt', 'BR', 'BRL', 'exportacao', 'dd/mm/yyyy']]) {
  test(`${lang}: sheet names, headers and fixed values translated, nothing left untranslated`, async () => {
    await z.sembrar(libro(moneda));
    await enRegion(z, { lang, pais, moneda });
    await z.page.evaluate(async () => {
      globalThis.FALTANTES = new Map();
      (await import('/js/core/traduccion.js')).cargarDiccionario();
    });
    const x = leer(await exportar(`zelto-${nombre}-${HOY}.xlsx`, TITULO[lang]));
    // the delivery notice is already in the language when it reaches the toast, which looks it up again
    const aviso = await z.page.textContent('#toast');
    const faltan = await z.page.evaluate(() => [...globalThis.FALTANTES.values()]);
    assert.deepEqual(faltan.filter((t) => t !== aviso), []);
    assert.deepEqual(x.hojas, HOJAS[lang]);
    const pr = x.detalle[HOJAS[lang][2]];
    assert.deepEqual(pr.cabecera.slice(0, 7), CABECERAS[lang]);
    assert.equal(pr.formatos[4], fmt);
    assert.ok(pr.cabecera.includes(lang === 'en' ? 'Total balance · USD' : 'Saldo total · BRL'));
    assert.ok(!['En mora', 'Al día', 'Por vencer'].includes(pr.primera[pr.cabecera.indexOf(lang === 'en' ? 'Status' : 'Situação')]));
    assert.ok(!JSON.stringify(x.detalle[HOJAS[lang][0]].valores).includes('Caja'), 'summary labels translated');
  });
}
