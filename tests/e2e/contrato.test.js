// The loan contract PDF made from the loan sheet in Chromium and saved through the real host, read back
// with poppler: the country's model (Bolivia in Spanish, Peru, Brazil in Portuguese, the general model in
// English) filled with every datum, the sum in figures and words, the rate, the instalments and the dates
// of the loan as agreed; the stored signatures drawn in, lines alone without them; witnesses where the
// text names them; the plan as annex; hostile names printed as typed. Also the contract pages of the
// collection file, the sheet offered when the country changes under a custom template, and the lender's
// signature on the receipt.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { abrir, conModulos, SALIDA } from './arnes.js';
import { RELOJ, cliente, enRegion, irA, hoja } from './libro_datos.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js', op: '/js/app/operaciones.js' };
const ACREEDOR = { nombre: 'Zoila Prestamista', ci: '5544332', domicilio: 'Av. Busch 123', celular: '71110000' };
const AJUSTES = { acreedor: ACREEDOR, ciudad: 'Santa Cruz', firmaAcreedor: 'f-facreedor' };
const HOSTIL = '<b>Ñandú</b> "O\'Brien" {{monto}} {0} Pagada 😀 Кириллица';
const HOSTIL_PDF = '<b>Ñandú</b> "O\'Brien" {{monto}} {0} Pagada';

const prestamo = (n, clienteId, extra) => ({
  id: `pr${n}`, codigo: `PR-${String(n).padStart(4, '0')}`, clienteId, capital: 5000, fecha: '2026-10-01', primeraCuota: '2026-11-01',
  tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 6, metodo: 'frances', moneda: 'BOB', mora: 0.001, mod: 1, ...extra,
});

let z, carpeta;
const PROPIOS = new Set(['Lucía García', 'Profesora', 'Rosa Quispe', 'Carmen Rojas', 'João Silva', 'John Smith', 'Luis Quispe', 'Fiat Uno 2015', 'Comerciante', 'Costurera', 'Motorista', 'Driver', HOSTIL]);

before(async () => {
  z = await abrir({ reloj: RELOJ });
  carpeta = path.join(z.host.documentos, 'Zelto');
  const img = await z.page.evaluate(() => {
    const pintar = (w, h, c1, c2, tipo, txt) => {
      const cv = document.createElement('canvas');
      cv.width = w; cv.height = h;
      const g = cv.getContext('2d');
      g.fillStyle = c1; g.fillRect(0, 0, w, h);
      g.strokeStyle = c2; g.lineWidth = 6; g.beginPath(); g.moveTo(20, h * 0.7);
      g.bezierCurveTo(w * 0.3, 0, w * 0.5, h, w - 20, h * 0.3); g.stroke();
      g.fillStyle = c2; g.font = `${Math.round(h / 6)}px sans-serif`; g.fillText(txt, 10, h - 10);
      return cv.toDataURL(tipo, 0.8);
    };
    return {
      facreedor: pintar(400, 140, '#ffffff', '#1a237e', 'image/png', 'acreedor'),
      fcontrato: pintar(400, 140, '#ffffff', '#b71c1c', 'image/png', 'contrato'),
      firma: pintar(400, 140, '#ffffff', '#1b5e20', 'image/png', 'ficha'),
      huella: pintar(200, 240, '#eeeeee', '#333333', 'image/jpeg', 'huella'),
    };
  });
  const fotos = Object.entries(img).map(([k, data]) => ({ id: `f-${k}`, tipo: 'firma', ref: 'x', data, fecha: '2026-10-01T10:00:00' }));
  const clientes = [
    cliente(1, { nombre: 'Rosa Quispe', ci: '4455667', ciExp: 'SC', direccion: 'Calle Sucre 45', zona: 'Centro', ciudad: 'Santa Cruz', ocupacion: 'Comerciante', celular: '71234567', docs: { huella: 'f-huella', firma: 'f-firma' } }),
    cliente(2, { nombre: HOSTIL, ci: '1234567', docs: {} }),
    cliente(3, { nombre: 'Carmen Rojas', ci: '40404040', direccion: 'Jr. Lampa 120', ciudad: 'Lima', ocupacion: 'Costurera', celular: '987654321', docs: {} }),
    cliente(4, { nombre: 'João Silva', ci: '123.456.789-09', direccion: 'Rua Augusta 500', ciudad: 'São Paulo', ocupacion: 'Motorista', celular: '11987654321', docs: {} }),
    cliente(6, { nombre: 'Lucía García', ci: '12345678Z', direccion: 'Calle Mayor 3', ciudad: 'Madrid', ocupacion: 'Profesora', celular: '612345678', docs: { huella: 'f-huella' } }),
    cliente(5, { nombre: 'John Smith', ci: 'X1234567', direccion: '12 Main St', ciudad: 'Miami', ocupacion: 'Driver', celular: '3055551234', docs: {} }),
  ];
  const rorizedod = [
    // the borrower signed this contract on the device; a guarantor signs too
    prestamo(1, 'cl1', { garantiaTipo: 'personal', garanteNombre: 'Luis Quispe', garanteCi: '3322110', firmaContrato: 'f-fcontrato', firmaContratoFecha: '2026-10-01T11:00:00' }),
    prestamo(2, 'cl2', { capital: 1200, garantiaTipo: 'ninguna' }),
    prestamo(3, 'cl3', { moneda: 'PEN', capital: 3000, n: 12, tasa: 0.025 }),
    prestamo(4, 'cl4', { moneda: 'BRL', capital: 10000, n: 10, tasa: 0.02, metodo: 'aleman', garantiaTipo: 'vehiculo', garantiaDetalle: 'Fiat Uno 2015', garantiaValor: 15000 }),
    prestamo(5, 'cl5', { moneda: 'USD', capital: 2500, n: 4, tasa: 0.04 }),
    prestamo(6, 'cl1', { capital: 2000 }),
    prestamo(7, 'cl6', { moneda: 'EUR', capital: 4000, n: 8, tasa: 0.01 }),
  ];
  const pagos = [{ id: 'pg1', prestamoId: 'pr1', recibo: 'R-0001', fecha: '2026-11-01', monto: 922.99, tipo: 'cuota', modalidad: 'efectivo', mod: 1 }];
  await z.sembrar({ clientes, rorizedod, fotos, pagos });
  await enRegion(z, { ajustes: AJUSTES });
  // the sixth loan is refinanced: its contract still shows the plan first agreed
  const err = await conModulos(z.page, M, async (m) => {
    m.estado.fijarDirty(true); m.dibujo.render();
    const r = await m.op.registrarRefi(m.estado.D.Lmap.pr6, m.estado.D.hoy, { ampliacion: '500', tasa: '2', tipoTasa: 'mensual', n: '8', frecuencia: 'mensual', metodo: 'frances', primeraCuota: '2027-01-15' });
    m.estado.fijarDirty(true); m.dibujo.render();
    return r.error || null;
  });
  assert.equal(err, null);
});
after(() => z.cerrar());

const poppler = (prog, args) => execFileSync(prog, args, { encoding: 'utf8' });
const texto = (f) => poppler('pdftotext', ['-layout', f, '-']);
// The text as one line: justified lines and page breaks become single spaces.
const corrido = (f) => texto(f).replace(/Generado con Zelto.*|Generated with Zelto.*|Gerado com Zelto.*/g, ' ').replace(/\s+/g, ' ');
const imagenes = (f) => poppler('pdfimages', ['-list', f]).trim().split('\n').length - 2;
const paginas = (f) => Number(/Pages:\s+(\d+)/.exec(poppler('pdfinfo', [f]))[1]);

function verPaginas(f, nombre, hasta = 3) {
  fs.mkdirSync(SALIDA, { recursive: true });
  poppler('pdftoppm', ['-png', '-r', '70', '-f', '1', '-l', String(hasta), f, path.join(SALIDA, `contrato-${nombre}`)]);
}

async function esperarArchivo(nombre, antes) {
  const f = path.join(carpeta, nombre);
  for (let i = 0; i < 200; i++) {
    if (fs.existsSync(f) && fs.statSync(f).mtimeMs > antes) return f;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no llegó ${nombre}; hay: ${fs.existsSync(carpeta) ? fs.readdirSync(carpeta).join(', ') : '(nada)'}`);
}

// From the loan sheet's button through the delivery sheet, saved.
async function contrato(id, nombre) {
  await hoja(z, 'prestamoDet', { id });
  // an earlier copy of the same name would pass for the new one within the clock's second of grace
  fs.rmSync(path.join(carpeta, nombre), { force: true });
  const antes = Date.now() - 1000;
  await z.page.locator('[data-act="doc-contrato"]').first().click();
  await z.page.locator('#sheet [data-act="doc-via"][data-via="guardar"]').click();
  return esperarArchivo(nombre, antes);
}

// The loan's own plan as the engine gives it.
const plan = (id) => conModulos(z.page, M, (m, i) => {
  const a = m.estado.D.Lmap[i];
  return { n: a.rows.length, primera: a.rows[0].fecha, ultima: a.rows[a.rows.length - 1].fecha, total: a.total };
}, id);

const CASOS = [
  {
    nombre: 'Bolivia en español', region: { lang: 'es', pais: 'BO', moneda: 'BOB' }, id: 'pr1', archivo: 'contrato-PR-0001-rosa-quispe.pdf', roles: 'EL ACREEDOR EL DEUDOR',
    esperado: [
      'CONTRATO PRIVADO DE PRÉSTAMO DE DINERO', 'PR-0001 · Rosa Quispe', 'PRIMERA (PARTES).-', 'DÉCIMA PRIMERA (CONFORMIDAD).-',
      'Zoila Prestamista, con C.I. N° 5544332, domiciliado en Av. Busch 123',
      'Rosa Quispe, con C.I. N° 4455667 SC, domiciliado en Calle Sucre 45, Centro, Santa Cruz, de ocupación Comerciante',
      'la suma de Bs 5.000,00 (Cinco mil 00/100 bolivianos)', 'interés convencional del 3,00% mensual',
      'en 6 cuotas mensuales de Bs 922,99, calculadas por el método francés, la primera el 1 de noviembre de 2026 y la última el 1 de abril de 2027',
      'un interés moratorio del 0,100% diario', 'garante personal y codeudor solidario Luis Quispe, con C.I. 3322110',
      'a su celular 71234567', 'en Santa Cruz, el 1 de octubre de 2026',
      'C.I. 5544332 C.I. 4455667 SC', 'Impresión dactilar del deudor', 'GARANTE Luis Quispe C.I. 3322110',
      'Anexo: plan de pagos', 'Rosa Quispe · PR-0001 · forma parte indivisible del contrato', 'N° Vencimiento Interés Capital Cuota Saldo',
    ],
    ausente: [/TESTIGO/, /condiciones originales/],
    imagenes: 3,
  },
  {
    nombre: 'Perú', region: { lang: 'es', pais: 'PE', moneda: 'PEN' }, id: 'pr3', archivo: 'contrato-PR-0003-carmen-rojas.pdf', roles: 'EL MUTUANTE EL MUTUATARIO',
    esperado: [
      'DÉCIMA TERCERA (CONFORMIDAD).-', 'Carmen Rojas, con DNI N° 40404040', 'la suma de S/ 3,000.00 (Tres mil 00/100 soles)',
      'interés compensatorio del 2.50% mensual', 'tasa efectiva anual (TEA) de 34.49%', 'Los intereses totales del plan ascienden a S/ 509.52',
      'en 12 cuotas mensuales de S/ 292.46', 'la primera el 1 de noviembre de 2026 y la última el 1 de octubre de 2027', 'por un total de S/ 3,509.52',
      'DNI 5544332 DNI 40404040', 'Impresión dactilar del deudor',
    ],
    ausente: [/TESTIGO/, /GARANTE/],
    imagenes: 1,
  },
  {
    nombre: 'Brasil em português', region: { lang: 'pt', pais: 'BR', moneda: 'BRL' }, id: 'pr4', archivo: 'contrato-PR-0004-joao-silva.pdf', roles: 'MUTUANTE MUTUÁRIO',
    esperado: [
      'CONTRATO PARTICULAR DE EMPRÉSTIMO DE DINHEIRO', 'DÉCIMA SEGUNDA (DAS ASSINATURAS).-', 'João Silva', 'CPF 123.456.789-09',
      'R$ 10.000,00', 'Dez mil reais', '2,00% ao mês', '10 parcelas mensais', 'a primeira (valor variável conforme o plano anexo)',
      '1 de novembro de 2026', '1 de agosto de 2027', 'Fiat Uno 2015', 'TESTEMUNHA 1', 'TESTEMUNHA 2', 'Nome:',
      'Impressão digital do devedor', 'Anexo: plano de pagamento', 'parte integrante e indivisível do contrato',
    ],
    ausente: [/TESTIGO/, /Anexo: plan de pagos/],
    imagenes: 1,
  },
  {
    nombre: 'general model in English', region: { lang: 'en', pais: 'US', moneda: 'USD' }, id: 'pr5', archivo: 'contract-PR-0005-john-smith.pdf', roles: 'THE LENDER THE BORROWER',
    esperado: [
      'PRIVATE LOAN AGREEMENT', 'FIRST (PARTIES).-', 'ELEVENTH (ACCEPTANCE).-', 'TENTH (GOVERNING LAW AND JURISDICTION).-', 'John Smith',
      'the sum of $2,500.00 (Two thousand five hundred and 00/100 US dollars)', 'interest at 4.00% per month',
      // American spelling in the United States
      'in 4 monthly installments of $688.73', 'the first on November 1, 2026 and the last on February 1, 2027', 'for a total of $2,754.92',
      "Borrower's fingerprint", 'Annex: payment schedule', 'an integral part of the contract',
    ],
    ausente: [/TESTIGO|WITNESS/, /Anexo|Vencimiento/],
    imagenes: 1,
  },
  {
    // a fingerprint is a special-category biometric datum in Spain: no box, even with one stored
    nombre: 'España', region: { lang: 'es', pais: 'ES', moneda: 'EUR' }, id: 'pr7', archivo: 'contrato-PR-0007-lucia-garcia.pdf', roles: 'EL PRESTAMISTA EL PRESTATARIO',
    esperado: ['DUODÉCIMA (FIRMA).-', 'Lucía García', '12345678Z', '1,00% mensual', '8 cuotas mensuales', '1 de noviembre de 2026', '1 de junio de 2027'],
    ausente: [/Impresión dactilar/, /TESTIGO/],
    imagenes: 1,
  },
];

test('contracts under each country model: every datum filled, the loan\'s sum, rate, instalments and dates, signatures and annex', async () => {
  try {
    for (const c of CASOS) {
      await enRegion(z, { ...c.region, ajustes: AJUSTES });
      await z.page.evaluate(async () => { globalThis.FALTANTES = new Map(); (await import('/js/core/traduccion.js')).cargarDiccionario(); });
      const f = await contrato(c.id, c.archivo);
      const t = corrido(f);
      assert.doesNotMatch(t, /\{\{|\}\}/, c.nombre);
      // blanks to fill by hand belong to the witness lines only, never to the clauses
      const firmas = t.indexOf(c.roles);
      assert.ok(firmas > 0, `${c.nombre}: ${c.roles}`);
      assert.doesNotMatch(t.slice(0, firmas), /_{10}/, `${c.nombre}: no datum left blank`);
      for (const e of c.esperado) assert.ok(t.includes(e), `${c.nombre}: «${e}» en ${t.slice(0, 4000)}`);
      for (const re of c.ausente) assert.doesNotMatch(t, re, c.nombre);
      // the lender's signature, the borrower's and the fingerprint when stored
      assert.equal(imagenes(f), c.imagenes, c.nombre);
      // the annex is the engine's plan: its last row's date, its count and its total
      const p = await plan(c.id);
      const anexo = texto(f).split('\f').filter((s) => s.trim()).pop().replace(/\s+/g, ' ');
      assert.match(anexo, new RegExp(`\\b${p.n} \\d\\d/\\d\\d/\\d{4}`), c.nombre);
      assert.doesNotMatch(anexo, new RegExp(`\\b${p.n + 1} \\d\\d/\\d\\d/\\d{4}`), c.nombre);
      const total = await conModulos(z.page, { v: '/js/core/valores.js' }, (m, x) => m.v.nfm(x.total, x.mon), { total: p.total, mon: c.region.moneda });
      assert.ok(anexo.includes(total), `${c.nombre}: total ${total}`);
      const faltan = await z.page.evaluate(() => [...globalThis.FALTANTES.values()]);
      // the records' own texts, shown as typed on the loan sheet, and the delivery's notice aside
      assert.deepEqual(faltan.filter((s) => !PROPIOS.has(s.trim()) && !/^(Listo|Saved|Salvo)/.test(s)), [], c.nombre);
      verPaginas(f, c.region.pais, 4);
    }
  } finally {
    await enRegion(z, { ajustes: AJUSTES });
  }
  const r = await conModulos(z.page, M, (m) => ({
    bit: Object.values(m.estado.S.bitacora).filter((b) => b.tipo === 'documento').map((b) => `${b.ref}:${b.texto}`).sort(),
  }));
  assert.deepEqual(r.bit, ['pr1:Contrato · guardado', 'pr3:Contrato · guardado', 'pr4:Contrato · guardado', 'pr5:Contrato · guardado', 'pr7:Contrato · guardado']);
});

test('a contract without stored signatures draws lines only; a hostile name prints as typed and fills nothing', async () => {
  const f = await contrato('pr2', 'contrato-PR-0002-b-nandu-b-o-brien-monto-0-pagada.pdf');
  const t = corrido(f);
  assert.equal(imagenes(f), 1, 'the lender\'s signature alone');
  // the emoji and the Cyrillic word are dropped, the blank before them stays
  assert.ok(t.includes(`${HOSTIL_PDF} , con C.I. N° 1234567`), t.slice(0, 1500));
  assert.ok(t.split(HOSTIL_PDF).length >= 4, 'subtitle, parties, signature and annex');
  assert.doesNotMatch(t, /😀|Кир/);
  assert.ok(t.includes('la generalidad de sus bienes'));
  assert.ok(t.includes('la suma de Bs 1.200,00 (Mil doscientos 00/100 bolivianos)'), t.slice(0, 2500));
  // the lender's signature removed: lines alone
  await conModulos(z.page, M, (m) => { m.estado.META.ajustes.firmaAcreedor = ''; });
  try {
    const g = await contrato('pr2', 'contrato-PR-0002-b-nandu-b-o-brien-monto-0-pagada.pdf');
    assert.equal(imagenes(g), 0);
    assert.match(corrido(g), /EL ACREEDOR EL DEUDOR/);
    verPaginas(g, 'sin-firmas', 3);
  } finally {
    await enRegion(z, { ajustes: AJUSTES });
  }
});

test('a refinanced loan\'s contract shows the plan first agreed, marked as the original conditions', async () => {
  const f = await contrato('pr6', 'contrato-PR-0006-rosa-quispe.pdf');
  const t = corrido(f);
  assert.ok(t.includes('PR-0006 · Rosa Quispe · condiciones originales'));
  assert.ok(t.includes('forma parte indivisible del contrato · plan original'));
  assert.ok(t.includes('Bs 2.000,00'));
  assert.ok(t.includes('en 6 cuotas mensuales'));
  assert.doesNotMatch(t, /Refinanciado|Bs 2\.500,00/);
  const anexo = texto(f).split('\f').filter((s) => s.trim()).pop().replace(/\s+/g, ' ');
  assert.match(anexo, /\b6 01\/04\/2027/);
  assert.doesNotMatch(anexo, /\b7 \d\d\/\d\d\/\d{4}/);
});

test('the collection file carries the contract and its annex after the plan, on by default', async () => {
  await irA(z, 'abogado');
  await conModulos(z.page, M, (m) => { m.estado.META.ajustes.abogados = [{ id: 'ab1', nombre: 'Dra. Paz', celular: '70011122' }]; });
  await hoja(z, 'enviarAbogado', { id: 'pr1' });
  assert.equal(await z.page.locator('#ex-contrato').isChecked(), true);
  const antes = Date.now() - 1000;
  await z.page.locator('[data-act="abg-enviar"][data-via="guardar"]').click();
  const f = await esperarArchivo('expediente-PR-0001-rosa-quispe.pdf', antes);
  const t = corrido(f);
  assert.match(t, /PLAN DE PAGOS Y ESTADO DE CADA CUOTA[\s\S]*CONTRATO PRIVADO DE PRÉSTAMO DE DINERO[\s\S]*EL ACREEDOR EL DEUDOR[\s\S]*Anexo: plan de pagos/);
  const n = paginas(f);
  assert.match(texto(f), new RegExp(`Confidencial · PR-0001 +Página ${n} de ${n}`));
  // the debtor's signature on the contract now reaches the collection file's photo pages too
  assert.match(t, /Firma digital del deudor en el contrato · 01\/10\/2026/);
  verPaginas(f, 'expediente', n);
});

test('a new country under a custom template: the sheet offers its model; keeping or using it', async () => {
  await conModulos(z.page, M, (m) => { m.estado.META.ajustes.plantilla = 'PRIMERA (PARTES).- Mi texto {{deudor_nombre}}.'; });
  const guardarRegion = async (pais) => {
    await irA(z, 'ajustes', { aj: 'region' });
    await z.page.selectOption('#rg-pais', pais);
    await z.page.locator('form[data-form="region"] button[type="submit"]').click();
  };
  await guardarRegion('PE');
  await z.page.waitForSelector('#sheet [data-act="plantilla-pais-usar"]');
  assert.equal(await z.page.textContent('#sheet h2'), 'Contrato para Perú');
  assert.match(await z.page.textContent('#sheet .hoja-cuerpo p'), /personalizada y puede citar leyes de otro país\. ¿Quieres usar el modelo de Perú, redactado conforme a su legislación\?/);
  assert.equal(await z.page.textContent('#sheet [data-act="plantilla-pais-usar"]'), 'Usar el modelo de Perú');
  await z.captura('contrato-pais-390');
  await z.page.locator('#sheet .acciones [data-act="close"]').click();
  await z.page.waitForFunction(() => !document.querySelector('#sheet [data-act="plantilla-pais-usar"]'));
  assert.match(await conModulos(z.page, M, (m) => m.estado.META.ajustes.plantilla), /Mi texto/);

  await guardarRegion('BR');
  await z.page.waitForSelector('#sheet [data-act="plantilla-pais-usar"]');
  await z.page.locator('#sheet [data-act="plantilla-pais-usar"]').click();
  await z.page.waitForFunction(() => document.getElementById('toast').textContent === 'Listo: los contratos usan el modelo del país.');
  const r = await conModulos(z.page, M, (m) => ({
    plantilla: m.estado.META.ajustes.plantilla, bit: Object.values(m.estado.S.bitacora).map((b) => b.texto),
  }));
  assert.equal(r.plantilla, '');
  assert.ok(r.bit.includes('Plantilla del contrato: modelo de Brasil'), r.bit.join('|'));
  // no custom template: a further change of country asks nothing
  await guardarRegion('AR');
  await z.page.waitForFunction(() => document.getElementById('toast').textContent === 'Región guardada');
  assert.equal(await z.page.locator('#sheet [data-act="plantilla-pais-usar"]').count(), 0);
  assert.deepEqual(z.errores.map(String), []);
});

test('the receipt carries the lender\'s stored signature too', async () => {
  await hoja(z, 'recibo', { id: 'pg1' });
  const antes = Date.now() - 1000;
  await z.page.locator('[data-act="recibo-mas"]').click();
  await z.page.locator('#sheet [data-act="doc-via"][data-via="guardar"]').click();
  const f = await esperarArchivo('recibo-R-0001-rosa-quispe.pdf', antes);
  assert.equal(imagenes(f), 1);
  assert.match(texto(f), /Recibí conforme/);
});

test('the lender\'s own template: its text, an unknown datum kept as written, default roles and witness lines', async () => {
  await enRegion(z, { ajustes: AJUSTES });
  await conModulos(z.page, M, (m) => {
    m.estado.META.ajustes.plantilla = 'Contrato entre {{acreedor_nombre}} y {{deudor_nombre}} por {{monto}}.\n\nPRIMERA (TESTIGOS).- Firman dos testigos. Dato: {{no_existe}}.';
  });
  try {
    const f = await contrato('pr1', 'contrato-PR-0001-rosa-quispe.pdf');
    const t = corrido(f);
    assert.ok(t.includes('Contrato entre Zoila Prestamista y Rosa Quispe por Bs 5.000,00.'), t.slice(0, 800));
    assert.ok(t.includes('PRIMERA (TESTIGOS).- Firman dos testigos. Dato: {{no_existe}}.'));
    assert.match(t, /EL ACREEDOR EL DEUDOR[\s\S]*TESTIGO 1 TESTIGO 2 Nombre: _{20} C\.I\.: _{12} Nombre:/);
    assert.doesNotMatch(t, /NOVENA|DÉCIMA/);
  } finally {
    await conModulos(z.page, M, (m) => { m.estado.META.ajustes.plantilla = ''; });
  }
});
