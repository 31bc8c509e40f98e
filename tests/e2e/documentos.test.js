// The PDF documents made through the real buttons in Chromium and delivered through the real host: each
// file lands in Documents/Zelto under its table name and is read back with poppler (pdftotext, pdfinfo,
// pdfimages). Plans' totals are the engine's, receipts carry their amount in words, missing or unreadable
// photos leave their boxes empty, hostile names print as typed, and the English and Portuguese documents
// leave no text untranslated.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { abrir, conModulos, SALIDA } from './arnes.js';
import { RELOJ, HOY, libroConRegistro, cliente, prestamo, enRegion, irA, hoja, registrarOperaciones, textosSembrados } from './libro_datos.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', valores: '/js/core/valores.js' };
const ABOGADO = { id: 'ab1', nombre: 'Dra. Paz', celular: '70011122', correo: 'paz@example.org', estudio: 'Paz & Asociados', matricula: '1234' };
const ACREEDOR = { nombre: 'Zoila Prestamista', ci: '5544332', domicilio: 'Av. Busch 123', celular: '71110000' };
const HOSTIL = '<b>Ñandú</b> "O\'Brien" {0} Pagada 😀 Кириллица';
const HOSTIL_PDF = '<b>Ñandú</b> "O\'Brien" {0} Pagada';
const NOTA_HOSTIL = '<script>alert(1)</script> & Vencida “cita”…';

let z, carpeta, ids;

// Pictures drawn in the page, as the camera would store them: JPEG photos and a PNG signature.
async function fotos(page) {
  return page.evaluate(() => {
    const pintar = (w, h, c1, c2, tipo) => {
      const cv = document.createElement('canvas');
      cv.width = w; cv.height = h;
      const g = cv.getContext('2d');
      const gr = g.createLinearGradient(0, 0, w, h);
      gr.addColorStop(0, c1); gr.addColorStop(1, c2);
      g.fillStyle = gr; g.fillRect(0, 0, w, h);
      g.fillStyle = '#fff'; g.font = `${Math.round(h / 5)}px sans-serif`; g.fillText(`${w}x${h}`, 10, h / 2);
      return cv.toDataURL(tipo, 0.8);
    };
    return {
      rostro: pintar(300, 400, '#0b4f43', '#d8b15e', 'image/jpeg'), ci_a: pintar(500, 320, '#224', '#88c', 'image/jpeg'),
      ci_r: pintar(500, 320, '#442', '#cc8', 'image/jpeg'), fachada: pintar(640, 480, '#353', '#9c9', 'image/jpeg'),
      mapa: pintar(600, 400, '#ddd', '#8ad', 'image/png'), firma: pintar(400, 140, '#fff', '#eee', 'image/png'),
    };
  });
}

before(async () => {
  z = await abrir({ reloj: RELOJ });
  carpeta = path.join(z.host.documentos, 'Zelto');
  const r = libroConRegistro();
  const img = await fotos(z.page);
  const cl1 = r.clientes.find((c) => c.id === 'cl1');
  // the fingerprint's picture is gone and the back of the ID is unreadable: both boxes stay empty
  cl1.docs = { rostro: 'f-rostro', ci_a: 'f-ci_a', ci_r: 'f-roto', fachada: 'f-fachada', mapa: 'f-mapa', firma: 'f-firma', huella: 'f-falta' };
  Object.assign(cl1, { correo: 'rosa@example.org', direccion: 'Calle Sucre 45', zona: 'Centro', ciudad: 'Santa Cruz', civil: 'casado', vivienda: 'propia' });
  const fotosReg = Object.entries(img).map(([k, data]) => ({ id: `f-${k}`, tipo: 'cliente', ref: 'cl1', data, fecha: '2026-03-01T10:00:00' }));
  fotosReg.push({ id: 'f-roto', tipo: 'cliente', ref: 'cl1', data: 'data:image/jpeg;base64,/9j/AAAA', fecha: '2026-03-01T10:00:00' });
  r.clientes.push(cliente(8, { nombre: HOSTIL, notas: NOTA_HOSTIL, ci: '1234567' }));
  r.rorizedod.push(prestamo(8, 'cl8', 10, { n: 3 }));
  // a long weekly plan
  r.rorizedod.push(prestamo(9, 'cl5', -5, { n: 150, frecuencia: 'semanal', capital: 15000 }));
  r.pagos.push({ id: 'pg3', prestamoId: 'pr3', recibo: 'R-0003', fecha: HOY, monto: 219.56, tipo: 'cuota', modalidad: 'transferencia', comprobante: 'TX-9', mod: 1 });
  await z.sembrar({ ...r, fotos: fotosReg });
  await enRegion(z, { ajustes: { abogados: [ABOGADO], acreedor: ACREEDOR } });
  ids = await registrarOperaciones(z, 'BOB');
  assert.deepEqual(ids.errores, []);
  // every toast is kept, so that one replaced by the next is still seen
  await z.page.evaluate(() => {
    window.AVISOS = [];
    new MutationObserver(() => window.AVISOS.push(document.getElementById('toast').textContent))
      .observe(document.getElementById('toast'), { childList: true, characterData: true, subtree: true });
  });
});
after(() => z.cerrar());

const poppler = (prog, args) => execFileSync(prog, args, { encoding: 'utf8' });
const texto = (f) => poppler('pdftotext', ['-layout', f, '-']).replace(/[ \t]+/g, ' ');
const paginas = (f) => Number(/Pages:\s+(\d+)/.exec(poppler('pdfinfo', [f]))[1]);
const tamanos = (f) => [...poppler('pdfinfo', ['-f', '1', '-l', '999', f]).matchAll(/size:\s+([\d.]+) x ([\d.]+) pts/g)].map((m) => `${m[1]}x${m[2]}`);
const imagenes = (f) => poppler('pdfimages', ['-list', f]).trim().split('\n').length - 2;

// Renders the first pages to PNG for a look at the layout.
function verPaginas(f, nombre, hasta = 3) {
  fs.mkdirSync(SALIDA, { recursive: true });
  poppler('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', String(hasta), f, path.join(SALIDA, `pdf-${nombre}`)]);
}

async function esperarArchivo(nombre, antes = 0) {
  const f = path.join(carpeta, nombre);
  for (let i = 0; i < 200; i++) {
    if (fs.existsSync(f) && fs.statSync(f).mtimeMs > antes) {
      // the host writes to a temporary name and moves it into place: once there it is whole
      return f;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no llegó ${nombre}; hay: ${fs.existsSync(carpeta) ? fs.readdirSync(carpeta).join(', ') : '(nada)'}`);
}

const clic = (sel) => z.page.locator(sel).first().click();
const enPagina = (fn, arg) => conModulos(z.page, M, fn, arg);
const avisos = () => z.page.evaluate(() => window.AVISOS.splice(0));

async function viaHoja(boton, via, nombre) {
  const antes = Date.now();
  await clic(boton);
  await z.page.locator('#sheet [data-act="doc-via"]').first().waitFor();
  await clic(`#sheet [data-act="doc-via"][data-via="${via}"]`);
  return esperarArchivo(nombre, antes - 1000);
}

test('the payment plan from the loan sheet: totals are the engine\'s, restructuring rows and status shown', async () => {
  await hoja(z, 'prestamoDet', { id: ids.b });
  const codigo = await enPagina((m, id) => m.estado.S.rorizedod[id].codigo, ids.b);
  const f = await viaHoja('[data-act="doc-plan"]', 'guardar', `plan-de-pagos-${codigo}-prestamo-frances.pdf`);
  const t = texto(f);
  const motor = await enPagina((m, id) => {
    const a = m.estado.D.Lmap[id];
    let i = 0, c = 0, q = 0;
    for (const x of a.filas) { i = m.valores.r2(i + x.interes + x.extra); c = m.valores.r2(c + x.capital); q = m.valores.r2(q + x.cuota); }
    return { totales: [i, c, q].map((v) => m.valores.nfm(v, a.mon)), estado: a.estado, total: m.valores.nfm(a.total, a.mon) };
  }, ids.b);
  assert.equal(motor.totales[2], motor.total);
  assert.match(t, new RegExp(`Totales ${motor.totales.join(' ')}`));
  assert.match(t, /Plan de pagos/);
  assert.match(t, new RegExp(`Préstamo Francés · ${codigo} · 15/12/2026`));
  assert.match(t, /Refinanciado el 15\/12\/2026 · ampliación Bs 300,00 · 2,00% mensual · 4 cuotas/);
  assert.match(t, /CONDICIONES[\s\S]*ESTADO AL 15\/12\/2026[\s\S]*CRONOGRAMA/);
  assert.match(t, /Página 1 de 1/);
  assert.match(t, /comuníquese con Zoila Prestamista al 71110000\./);
  assert.deepEqual(tamanos(f), ['595.28x841.89']);
  verPaginas(f, 'plan');
  // the abono loan prints its prepayment row
  await hoja(z, 'prestamoDet', { id: ids.a });
  const codA = await enPagina((m, id) => m.estado.S.rorizedod[id].codigo, ids.a);
  const fa = await viaHoja('[data-act="doc-plan"]', 'guardar', `plan-de-pagos-${codA}-prestamo-frances.pdf`);
  assert.match(texto(fa), /Abono a capital de Bs 100,00 el 15\/12\/2026 · se redujo la cuota/);
  assert.match(texto(fa), /PAGOS REGISTRADOS[\s\S]*T-77|Transferencia|Efectivo/);
  const bit = await enPagina((m) => Object.values(m.estado.S.bitacora).filter((b) => b.tipo === 'documento').map((b) => b.texto));
  assert.ok(bit.includes('Plan de pagos · guardado'), bit.join('|'));
});

test('a long plan runs over pages: head on each page, totals and legal note on the last only', async () => {
  await hoja(z, 'prestamoDet', { id: 'pr9' });
  const f = await viaHoja('[data-act="doc-plan"]', 'guardar', 'plan-de-pagos-PR-0009-lucia-fernandez.pdf');
  const n = paginas(f);
  assert.ok(n >= 4, `páginas: ${n}`);
  const hojas = texto(f).split('\f').filter((p) => p.trim());
  assert.equal(hojas.length, n);
  hojas.forEach((p, i) => {
    assert.match(p, /N° Vencimiento Interés Capital Cuota Saldo Estado/, `página ${i + 1}`);
    assert.match(p, new RegExp(`Página ${i + 1} de ${n}`));
    assert.equal(/Totales/.test(p), i === n - 1, `página ${i + 1}`);
  });
  assert.match(hojas[n - 1], /Los pagos se acreditan con recibo/);
  assert.match(hojas[n - 1], /\b150 \d\d\/\d\d\/20\d\d/);
  verPaginas(f, 'plan-largo', 2);
});

test('the receipt by WhatsApp: A5, number, amount and words; logged and a collection action added', async () => {
  await hoja(z, 'recibo', { id: 'pg3' });
  const antes = Date.now();
  await clic('[data-act="recibo-wa"]');
  const f = await esperarArchivo('recibo-R-0003-elena-vargas.pdf', antes - 1000);
  const t = texto(f);
  assert.deepEqual(tamanos(f), ['419.53x595.28']);
  const letras = await enPagina((m) => m.valores.sonLetras(219.56, 'BOB'));
  assert.equal(letras, 'Son: Doscientos diecinueve 56/100 bolivianos');
  assert.match(t, /Recibo de pago N° R-0003/);
  assert.match(t, /LA SUMA DE\s+Bs 219,56/);
  assert.ok(t.includes(letras), t);
  assert.match(t, /Préstamo PR-0003/);
  assert.match(t, /Transferencia bancaria · Ref\. TX-9/);
  assert.match(t, /Cuota 1 de 6/);
  assert.match(t, /Recibí conforme/);
  assert.match(t, /Página 1 de 1/);
  verPaginas(f, 'recibo', 1);
  const r = await enPagina((m) => ({
    bit: Object.values(m.estado.S.bitacora).map((b) => b.texto),
    gest: Object.values(m.estado.S.gestiones).filter((g) => g.prestamoId === 'pr3').map((g) => `${g.tipo}:${g.nota}`),
    hoja: m.hojas.hojaActual() && m.hojas.hojaActual().nombre,
  }));
  assert.ok(r.bit.includes('Recibo R-0003 · enviado por WhatsApp'), r.bit.join('|'));
  assert.deepEqual(r.gest, ['whatsapp:Recibo R-0003 enviado']);
  assert.match((await avisos()).join('|'), /Se abrió WhatsApp/);
});

test('WhatsApp for a client without a mobile shares instead, with the notice, and adds no action', async () => {
  await hoja(z, 'recibo', { id: 'pg2' });
  const antes = Date.now();
  await clic('[data-act="recibo-wa"]');
  const f = await esperarArchivo('recibo-R-0002-jorge-mamani.pdf', antes - 1000);
  assert.match(texto(f), /Bs 100,00/);
  const vistos = (await avisos()).join('|');
  assert.match(vistos, /El cliente no tiene celular registrado: elige con qué app compartir\./);
  assert.match(vistos, /Listo: el archivo está en Documentos/);
  const r = await enPagina((m) => ({
    bit: Object.values(m.estado.S.bitacora).map((b) => b.texto),
    gest: Object.values(m.estado.S.gestiones).filter((g) => g.prestamoId === 'pr4').length,
  }));
  assert.ok(r.bit.includes('Recibo R-0002 · compartido'));
  assert.equal(r.gest, 0);
  // the sheet of that receipt offers no WhatsApp to the client
  await clic('[data-act="recibo-mas"]');
  await z.page.locator('#sheet [data-act="doc-via"]').first().waitFor();
  assert.equal(await z.page.locator('#sheet [data-via="whatsapp"]').count(), 0);
  await z.captura('pdf-hoja-envio');
});

test('the quotation from the simulator, with and without a prospect name', async () => {
  for (const [nombre, archivo, sub] of [
    ['Ana Pérez', 'cotizacion-ana-perez-2026-12-15.pdf', /Para Ana Pérez · 15\/12\/2026 · Válida por 7 días/],
    ['', 'cotizacion-prestamo-2026-12-15.pdf', /\n\s*15\/12\/2026 · Válida por 7 días/],
  ]) {
    await hoja(z, 'simulador');
    const form = z.page.locator('form[data-form="simulador"]');
    await form.locator('#s-nombre').fill(nombre);
    await form.locator('#s-capital').fill('5000');
    await form.locator('#s-tasa').fill('3');
    await form.locator('#s-n').fill('12');
    const f = await viaHoja('[data-act="sim-pdf"]', 'guardar', archivo);
    const t = texto(f);
    assert.match(t, /Cotización de préstamo/);
    assert.match(t, sub);
    assert.match(t, /Montos referenciales: el plan\s+definitivo se fija en el contrato\./);
    assert.doesNotMatch(t, /Estado|Deudor/);
    const total = await enPagina(async (m) => {
      const p = await import('/js/pdf/plan.js');
      const a = p.analisisCotizacion(m.estado.UI.cotizacion.c);
      return m.valores.nfm(a.total, a.mon);
    });
    assert.match(t, new RegExp(`Totales [\\d.,]+ 5\\.000,00 ${total.replace('.', '\\.')}`));
    if (nombre) verPaginas(f, 'cotizacion', 1);
  }
});

test('the client report: photos drawn, a missing and an unreadable one leave empty frames', async () => {
  await hoja(z, 'clienteDet', { id: 'cl1' });
  const f = await viaHoja('[data-act="doc-enviar"][data-doc="informe-cliente"]', 'guardar', 'informe-CL-001-rosa-quispe.pdf');
  const t = texto(f);
  assert.match(t, /Informe del cliente/);
  assert.match(t, /Rosa Quispe · CL-001 · al 15\/12\/2026/);
  assert.match(t, /CI 4455667 SC|4455667 SC/);
  assert.match(t, /Casado\(a\)/);
  assert.match(t, /-17\.780000, -63\.180000 \(±8 m\)/);
  assert.match(t, /COMPORTAMIENTO DE PAGO[\s\S]*PRÉSTAMOS[\s\S]*REFERENCIAS PERSONALES[\s\S]*NOTAS/);
  assert.match(t, /Puesto 14 del mercado/);
  assert.match(t, /Documento confidencial con datos personales/);
  // face, ID front, façade, map and signature: five pictures; the fingerprint and ID back are empty frames
  assert.equal(imagenes(f), 5);
  verPaginas(f, 'informe', 2);
  // no WhatsApp or e-mail to the client for the report
  await hoja(z, 'enviar', { tipo: 'informe', id: 'cl1' });
  assert.equal(await z.page.locator('#sheet [data-via="whatsapp"]').count(), 0);
  assert.equal(await z.page.locator('#sheet [data-via="gmail"]').innerText().then((s) => /rosa@/.test(s)), false);
});

test('hostile text in a name and notes prints literally, in Spanish and in English', async () => {
  try {
    for (const lang of ['es', 'en']) {
      await enRegion(z, { lang, pais: 'BO', moneda: 'BOB', ajustes: { abogados: [ABOGADO], acreedor: ACREEDOR } });
      await hoja(z, 'clienteDet', { id: 'cl8' });
      const nombre = lang === 'es' ? 'informe-CL-008-b-nandu-b-o-brien-0-pagada.pdf' : 'report-CL-008-b-nandu-b-o-brien-0-pagada.pdf';
      const f = await viaHoja('[data-act="doc-enviar"]', 'guardar', nombre);
      const t = texto(f);
      assert.ok(t.includes(HOSTIL_PDF), t.slice(0, 600));
      assert.ok(t.split(HOSTIL_PDF).length >= 3, 'subtitle and name');
      assert.ok(t.includes('<script>alert(1)</script> & Vencida "cita"...'));
      assert.doesNotMatch(t, /😀|Кир|\{0\} Paid|Overdue "cita"/);
      // the delivery sheet shows the name as typed too
      await hoja(z, 'enviar', { tipo: 'informe', id: 'cl8' });
      assert.equal(await z.page.locator('#sheet .sub').innerText(), HOSTIL);
      await enPagina((m) => m.hojas.cerrarHoja());
    }
  } finally {
    await enRegion(z, { ajustes: { abogados: [ABOGADO], acreedor: ACREEDOR } });
  }
});

test('the collection file to the lawyer by WhatsApp: dispatch recorded, action added, judicial marked', async () => {
  await irA(z, 'abogado');
  await hoja(z, 'enviarAbogado', { id: 'pr1' });
  assert.equal(await z.page.locator('#ex-contrato').isChecked(), true);
  await z.page.locator('#ex-judicial').check();
  const antes = Date.now();
  await clic('[data-act="abg-enviar"][data-via="whatsapp"]');
  const f = await esperarArchivo('expediente-PR-0001-rosa-quispe.pdf', antes - 1000);
  const t = texto(f);
  assert.match(t, /Expediente de cobranza/);
  assert.match(t, /Dra\. Paz · Matrícula 1234/);
  assert.match(t, /RESUMEN DE LA DEUDA[\s\S]*EXIGIBLE HOY/);
  assert.match(t, /Hay 2 cuotas vencidas impagas\./);
  assert.match(t, /LIQUIDACIÓN DE CUOTAS VENCIDAS[\s\S]*Totales/);
  assert.match(t, /DATOS DEL DEUDOR[\s\S]*GARANTÍA[\s\S]*GESTIONES DE COBRANZA[\s\S]*PAGOS REGISTRADOS[\s\S]*PLAN DE PAGOS Y ESTADO DE CADA CUOTA/);
  assert.match(t, /Sin pagos registrados\./);
  assert.match(t, /Confidencial · PR-0001/);
  // the contract follows the plan, with the client's signature drawn again on its signature line
  assert.match(t, /PLAN DE PAGOS Y ESTADO DE CADA CUOTA[\s\S]*CONTRATO PRIVADO DE PRÉSTAMO DE DINERO[\s\S]*Anexo: plan de pagos/);
  assert.equal(imagenes(f), 6);
  verPaginas(f, 'expediente', 4);
  const r = await enPagina((m) => {
    const p = m.estado.S.rorizedod.pr1;
    return {
      envios: p.envios.map((e) => `${e.abogado}:${e.accion}`), situacion: p.situacion,
      gest: Object.values(m.estado.S.gestiones).filter((g) => g.prestamoId === 'pr1').map((g) => `${g.tipo}:${g.nota}`),
      bit: Object.values(m.estado.S.bitacora).filter((b) => b.ref === 'pr1' && b.tipo === 'documento').map((b) => b.texto),
      hoja: m.hojas.hojaActual() && m.hojas.hojaActual().nombre,
    };
  });
  assert.deepEqual(r.envios, ['Dra. Paz:whatsapp']);
  assert.equal(r.situacion, 'judicial');
  assert.deepEqual(r.gest, ['abogado:Expediente enviado a Dra. Paz · En proceso judicial']);
  assert.deepEqual(r.bit, ['Expediente de cobranza enviado a Dra. Paz · En proceso judicial']);
  assert.notEqual(r.hoja, 'enviarAbogado');
});

test('saving the collection file records no dispatch and no action, but still marks it judicial', async () => {
  await hoja(z, 'enviarAbogado', { id: 'pr8' });
  await z.page.locator('#ex-judicial').check();
  await z.page.locator('#ex-fotos').uncheck();
  await z.page.locator('#ex-contrato').uncheck();
  const antes = Date.now();
  await clic('[data-act="abg-enviar"][data-via="guardar"]');
  const f = await esperarArchivo('expediente-PR-0008-b-nandu-b-o-brien-0-pagada.pdf', antes - 1000);
  const t = texto(f);
  // one overdue instalment: the statement, not the acceleration paragraph
  assert.match(t, /LIQUIDACIÓN DE CUOTAS VENCIDAS/);
  assert.doesNotMatch(t, /Hay \d+ cuotas vencidas impagas/);
  assert.match(t, /DATOS DEL DEUDOR[\s\S]*GARANTÍA[\s\S]*PLAN DE PAGOS Y ESTADO/);
  assert.doesNotMatch(t, /CONTRATO PRIVADO/);
  assert.equal(imagenes(f), 0);
  const r = await enPagina((m) => ({
    p: m.estado.S.rorizedod.pr8, gest: Object.values(m.estado.S.gestiones).filter((g) => g.prestamoId === 'pr8').length,
    bit: Object.values(m.estado.S.bitacora).filter((b) => b.ref === 'pr8' && b.tipo === 'documento').map((b) => b.texto),
  }));
  assert.equal(r.p.situacion, 'judicial');
  assert.equal((r.p.envios || []).length, 0);
  assert.equal(r.gest, 0);
  assert.deepEqual(r.bit, ['Expediente de cobranza guardado']);
});

test('the portfolio report from the reports tab: A4 landscape, every loan, status order and sections', async () => {
  await irA(z, 'reportes', { mesRep: '2026-12' });
  assert.equal(await z.page.locator('[data-act="doc-enviar"][data-doc="excel"]').count(), 0);
  const f = await viaHoja('[data-act="doc-enviar"][data-doc="cartera"]', 'guardar', 'informe-cartera-2026-12-15.pdf');
  const t = texto(f);
  const n = await enPagina((m) => m.estado.D.L.length);
  assert.ok(tamanos(f).every((s) => s === '841.89x595.28'), tamanos(f).join());
  assert.match(t, new RegExp(`Al 15 de diciembre de 2026 · ${n} préstamos · \\d+ clientes`));
  for (const s of ['CAPITAL COLOCADO', 'CARTERA EN MORA POR ANTIGÜEDAD', 'COBROS PROGRAMADOS (30 DÍAS)', 'CALIFICACIÓN DE CLIENTES', 'COBROS DE DICIEMBRE']) {
    assert.ok(t.includes(s), s);
  }
  for (let i = 1; i <= 9; i++) assert.match(t, new RegExp(`PR-000${i}`));
  assert.ok(t.indexOf('PR-0006') < t.indexOf('PR-0004'), 'en mora antes que por vencer');
  assert.match(t, /R = reestructurado/);
  assert.doesNotMatch(t, /Mon\./);
  verPaginas(f, 'cartera', 2);
});

test('documents in English and Portuguese: their words, no text left untranslated', async () => {
  const propios = textosSembrados(libroConRegistro()).add('TX-9');
  for (const [region, archivo, boton, abrirHoja, esperado] of [
    [{ lang: 'en', pais: 'US', moneda: 'BOB' }, 'payment-schedule-PR-0001-rosa-quispe.pdf', '[data-act="doc-plan"]', ['prestamoDet', { id: 'pr1' }],
      [/Payment plan/, /TERMS/, /SCHEDULE/, /Page 1 of \d/, /Generated with Zelto Préstamos on/, /Overdue/]],
    [{ lang: 'pt', pais: 'BR', moneda: 'BOB' }, 'recibo-R-0003-elena-vargas.pdf', '[data-act="recibo-mas"]', ['recibo', { id: 'pg3' }],
      [/Recibo de pagamento N\.º R-0003/, /Valor por extenso: Duzentos e dezenove bolivianos e 56\/100/, /Página 1 de 1/, /Parcela 1 de 6/]],
    [{ lang: 'pt', pais: 'BR', moneda: 'BOB' }, 'relatorio-carteira-2026-12-15.pdf', null, null, [/Relatório da carteira/, /CAPITAL EMPRESTADO/, /Página 1 de \d/]],
  ]) {
    await enRegion(z, { ...region, ajustes: { abogados: [ABOGADO], acreedor: ACREEDOR } });
    await z.page.evaluate(async () => { globalThis.FALTANTES = new Map(); (await import('/js/core/traduccion.js')).cargarDiccionario(); });
    let f;
    if (boton) {
      await hoja(z, ...abrirHoja);
      f = await viaHoja(boton, 'guardar', archivo);
    } else {
      await irA(z, 'reportes');
      f = await viaHoja('[data-act="doc-enviar"][data-doc="cartera"]', 'guardar', archivo);
    }
    const t = texto(f);
    for (const re of esperado) assert.match(t, re, `${archivo}: ${re}`);
    // the delivery's own notice is already in the app's language when the toast looks it up
    const faltan = (await z.page.evaluate(() => [...globalThis.FALTANTES.values()]))
      .filter((s) => !propios.has(s.trim()) && !/^(Saved in|Salvo em) Document|^(Amount in words|Valor por extenso): /.test(s));
    assert.deepEqual(faltan, [], archivo);
    verPaginas(f, `${region.lang}-${archivo.split('-')[0]}`, 1);
  }
  await enRegion(z, { ajustes: { abogados: [ABOGADO], acreedor: ACREEDOR } });
});
