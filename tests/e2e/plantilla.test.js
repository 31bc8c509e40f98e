// The contract template editor in Ajustes → Prestamista, in Chromium against the real host: the .docx it
// exports read by LibreOffice and python-docx, a copy edited and saved by LibreOffice imported back,
// damaged and hostile files refused without touching the saved template, imported text kept as text in
// the preview, the check under the editor, and screenshots at both widths.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { abrir, conModulos } from './arnes.js';
import { RELOJ, libro, enRegion, irA } from './libro_datos.js';
import { zipGuardar } from '../../www/js/docs/zip.js';
import { CONTRATO_BASE } from '../../www/js/docs/contratos/generales.js';

let z, tmp;
before(async () => {
  z = await abrir({ reloj: RELOJ });
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-plantilla-'));
});
after(async () => {
  await z.cerrar();
  fs.rmSync(tmp, { recursive: true, force: true });
});

const M = { estado: '/js/app/estado.js', hojas: '/js/app/hojas.js' };
const ENCABEZADOS = CONTRATO_BASE.split('\n\n').map((p) => /^[A-ZÁÉÍÓÚÑ ]+\([^)]*\)\.-/.exec(p)).filter(Boolean).map((m) => m[0]);
const DATOS = [...new Set([...CONTRATO_BASE.matchAll(/\{\{\w+\}\}/g)].map((m) => m[0]))];

function soffice(args) {
  const r = spawnSync('soffice', ['--headless', `-env:UserInstallation=file://${tmp}/perfil`, ...args], { encoding: 'utf8', timeout: 120000 });
  assert.equal(r.status, 0, r.stderr);
  return r;
}

const python = (prog, ...args) => {
  const r = spawnSync('/usr/bin/python3', ['-c', prog, ...args], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  return JSON.parse(r.stdout);
};

const guardada = () => conModulos(z.page, M, (m) => m.estado.META.ajustes.plantilla || '');
const textoEditor = () => z.page.inputValue('#pl-texto');
const aviso = () => z.page.textContent('#toast');

async function importar(nombre, bytes) {
  const ruta = path.join(tmp, nombre);
  fs.writeFileSync(ruta, bytes);
  await z.page.evaluate(() => { document.getElementById('toast').textContent = ''; });
  await z.page.setInputFiles('#pl-archivo', ruta);
  await z.page.waitForFunction(() => document.getElementById('toast').textContent !== '');
  return aviso();
}

async function alEditor() {
  await irA(z, 'ajustes', { aj: 'prestamista' });
  await z.page.waitForSelector('#pl-texto');
}

test('the exported .docx: LibreOffice finds every clause and datum, python-docx the bold headings and highlighted data', async () => {
  await z.sembrar(libro());
  await enRegion(z);
  await alEditor();
  assert.equal(await textoEditor(), CONTRATO_BASE);
  assert.equal(await z.page.textContent('.pl-editor .pill'), 'Modelo de Bolivia');
  await z.page.click('[data-act="open"][data-sheet="plantillaExportar"]');
  await z.page.click('#sheet [data-act="plantilla-docx"][data-accion="guardar"]');
  const archivo = path.join(z.host.documentos, 'Zelto', 'Plantilla-contrato-Zelto-BO.docx');
  for (let i = 0; i < 100 && !fs.existsSync(archivo); i++) await new Promise((r) => setTimeout(r, 100));
  assert.ok(fs.existsSync(archivo));
  await z.page.waitForFunction(() => !document.querySelector('#sheet [data-act="plantilla-docx"]'));

  soffice(['--convert-to', 'txt:Text', '--outdir', tmp, archivo]);
  const texto = fs.readFileSync(path.join(tmp, 'Plantilla-contrato-Zelto-BO.txt'), 'utf8');
  assert.match(texto, /CONTRATO DE PRÉSTAMO DE DINERO/);
  assert.match(texto, /Cómo editar esta plantilla/);
  for (const e of ENCABEZADOS) assert.ok(texto.includes(e), e);
  for (const d of DATOS) assert.ok(texto.includes(d), d);

  const runs = python(`import sys, json, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
print(json.dumps({
  'negritas': [r.text for p in d.paragraphs for r in p.runs if r.bold],
  'resaltados': sorted({r.text for p in d.paragraphs for r in p.runs if r.font.highlight_color is not None}),
  'estilos': [p.style.name for p in d.paragraphs[:2]],
  'nota_borde': d.styles['Zelto nota'].element.pPr.find(qn('w:pBdr')) is not None}))`, archivo);
  assert.deepEqual(runs.negritas, ENCABEZADOS);
  assert.deepEqual(runs.resaltados, [...DATOS].sort());
  assert.deepEqual(runs.estilos, ['Zelto título', 'Zelto nota']);
  assert.equal(runs.nota_borde, true);

  // edited in a word processor: one clause changed with python-docx, then opened and saved again by
  // LibreOffice itself (deflated entries, its own layout)
  const editado = path.join(tmp, 'editado.docx');
  python(`import sys, json, docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    if p.text.startswith('OCTAVA'):
        p.runs[-1].text = p.runs[-1].text + ' Texto agregado por el prestamista.'
d.save(sys.argv[2])
print('{}')`, archivo, editado);
  fs.mkdirSync(path.join(tmp, 'lo'), { recursive: true });
  soffice(['--convert-to', 'docx:MS Word 2007 XML', '--outdir', path.join(tmp, 'lo'), editado]);
  const deLibreOffice = fs.readFileSync(path.join(tmp, 'lo', 'editado.docx'));
  assert.equal(deLibreOffice.readUInt16LE(8), 8, 'LibreOffice deflates its entries');
  assert.equal(await importar('editado.docx', deLibreOffice), 'Plantilla importada: revisa el texto y toca Guardar.');
  const esperado = CONTRATO_BASE.replace(/(OCTAVA \(PAGO ANTICIPADO\)\.-[^\n]*)/, '$1 Texto agregado por el prestamista.');
  assert.equal(await textoEditor(), esperado);
  assert.equal(await guardada(), '', 'nothing is saved before "Guardar plantilla"');
  await z.page.click('.pl-editor button[type="submit"]');
  await z.page.waitForFunction(() => document.getElementById('toast').textContent.startsWith('Plantilla guardada'));
  assert.equal(await aviso(), 'Plantilla guardada');
  assert.equal(await guardada(), esperado);
  assert.equal(await z.page.textContent('.pl-editor .pill'), 'Personalizada');
  await z.captura('plantilla-editor-390');
  await z.page.setViewportSize({ width: 1280, height: 800 });
  await z.captura('plantilla-editor-1280');
  await z.page.setViewportSize({ width: 390, height: 800 });
});

test('a truncated .docx, a zip bomb, a wrong CRC and a text named .docx are refused and leave the template as it was', async () => {
  await alEditor();
  const antes = await guardada();
  const enEditor = await textoEditor();
  assert.ok(antes);
  const buena = fs.readFileSync(path.join(tmp, 'lo', 'editado.docx'));
  const central = buena.readUInt32LE(buena.length - 22 + 16);
  const crcMal = Buffer.from(buena);
  // the central entry of "word/document.xml": find it by name, flip its CRC
  const n = crcMal.indexOf('word/document.xml', central);
  crcMal.writeUInt32LE((crcMal.readUInt32LE(n - 46 + 16) ^ 0xff) >>> 0, n - 46 + 16);
  const bomba = Buffer.from(zipGuardar([['word/document.xml', zlib.deflateRawSync(Buffer.alloc(64 * 1024 * 1024), { level: 9 })]]));
  const bc = bomba.readUInt32LE(bomba.length - 22 + 16);
  bomba.writeUInt16LE(8, bc + 10);
  bomba.writeUInt32LE(1000, bc + 24);
  const casos = [
    ['cortado.docx', buena.subarray(0, Math.floor(buena.length / 2))],
    ['bomba.docx', bomba],
    ['crc.docx', crcMal],
    ['texto.docx', Buffer.from('PRIMERA (PARTES).- no es un Word')],
    ['vacio.txt', Buffer.from('\n\n  \n')],
  ];
  for (const [nombre, bytes] of casos) {
    const t0 = Date.now();
    assert.equal(await importar(nombre, bytes), 'No se pudo leer el archivo. Usa un Word (.docx) o un texto (.txt).', nombre);
    assert.ok(Date.now() - t0 < 10000, `${nombre}: answered at once`);
    assert.equal(await textoEditor(), enEditor, nombre);
    assert.equal(await guardada(), antes, nombre);
  }
  assert.deepEqual(z.errores.map(String), []);
  // the page still answers
  assert.equal(await z.page.evaluate(() => 1 + 1), 2);
});

test('imported text reaches the preview only as text; the check marks unknown data and open braces', async () => {
  await alEditor();
  const hostil = 'PRIMERA (PARTES).- <img src=x onerror="window.__malo=1"><script>window.__malo=2</script> {{deudor_nombre}} {{no_existe}}\r\n\r\n\r\nSEGUNDA (OBJETO).- falta {{monto';
  assert.equal(await importar('hostil.txt', Buffer.from(hostil)), 'Plantilla importada: revisa el texto y toca Guardar.');
  await z.page.waitForFunction(() => document.querySelector('#pl-aviso').textContent.includes('Revisa'));
  const avisoTxt = (await z.page.textContent('#pl-aviso')).replace(/\s+/g, ' ');
  assert.match(avisoTxt, /Revisa la plantilla: estos datos no existen y quedarán tal cual en el contrato: \{\{no_existe\}\} ?\. hay llaves \{\{ o \}\} sin cerrar\./);
  await z.page.click('[data-act="open"][data-sheet="plantillaPrevia"]');
  await z.page.waitForSelector('#sheet .contrato-previo');
  const previa = await z.page.evaluate(() => {
    const raiz = document.querySelector('#sheet .contrato-previo');
    return { img: raiz.querySelectorAll('img, script').length, texto: raiz.textContent, negrita: [...raiz.querySelectorAll('b')].map((b) => b.textContent), marcas: [...raiz.querySelectorAll('mark')].map((m) => m.textContent), malo: window.__malo };
  });
  assert.equal(previa.img, 0);
  assert.equal(previa.malo, undefined);
  assert.ok(previa.texto.includes('<img src=x onerror="window.__malo=1">'));
  assert.deepEqual(previa.negrita, ['PRIMERA (PARTES).-', 'SEGUNDA (OBJETO).-']);
  assert.deepEqual(previa.marcas, ['{{no_existe}}']);
  // the latest loan fills the known datum
  assert.ok(previa.texto.includes('Jorge Mamani') || previa.texto.includes('Rosa Quispe'));
  await z.captura('plantilla-previa-390');
  await conModulos(z.page, M, (m) => m.hojas.cerrarTodo());

  // saving warns; going back to the model and saving stores no custom template
  await z.page.click('.pl-editor button[type="submit"]');
  await z.page.waitForFunction(() => document.getElementById('toast').textContent.startsWith('Plantilla guardada'));
  assert.equal(await aviso(), 'Plantilla guardada. Revisa los datos marcados.');
  await z.page.click('[data-act="plantilla-modelo"]');
  assert.equal(await aviso(), 'Modelo restaurado. Presiona Guardar.');
  assert.equal(await textoEditor(), CONTRATO_BASE);
  await z.page.click('.pl-editor button[type="submit"]');
  await z.page.waitForFunction(() => document.getElementById('toast').textContent === 'Plantilla guardada');
  assert.equal(await guardada(), '');
  assert.equal(await z.page.textContent('.pl-editor .pill'), 'Modelo de Bolivia');
  const log = await conModulos(z.page, M, (m) => Object.values(m.estado.S.bitacora).map((b) => b.texto));
  assert.ok(log.includes('Plantilla del contrato personalizada') && log.includes('Plantilla del contrato: Modelo de Bolivia'));
});

test('a chip inserts its datum at the caret and the warning follows', async () => {
  await alEditor();
  await z.page.click('[data-act="plantilla-chips"]');
  await z.page.fill('#pl-texto', 'Antes  después {{x}}');
  await z.page.evaluate(() => { const a = document.getElementById('pl-texto'); a.setSelectionRange(6, 6); });
  await z.page.click('[data-act="plantilla-dato"][data-dato="monto"]');
  assert.equal(await textoEditor(), 'Antes {{monto}} después {{x}}');
  await z.page.waitForFunction(() => document.querySelector('#pl-aviso').textContent.includes('{{x}}'));
  await z.page.fill('#pl-texto', 'Sin problemas {{monto}}');
  await z.page.waitForFunction(() => document.querySelector('#pl-aviso').textContent.trim() === '');
  await z.page.evaluate(() => document.querySelector('.pl-chips').scrollIntoView({ block: 'center' }));
  await z.captura('plantilla-chips-390');
});
