// The template's .docx: the runs of a paragraph, the package parts in order, plain-text import.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { docxRuns, plantillaADocx, textoDePlantilla, textoPlano } from '../../www/js/docs/docx.js';
import { zipLeer } from '../../www/js/docs/zip.js';

const B = '<w:rPr><w:b/></w:rPr>', H = '<w:rPr><w:highlight w:val="yellow"/></w:rPr>';
const t = (s, pr = '') => `<w:r>${pr}<w:t xml:space="preserve">${s}</w:t></w:r>`;

test('docxRuns: bold heading, highlighted data, line breaks and escaping', () => {
  const casos = [
    ['PRIMERA (PARTES).- Texto', t('PRIMERA (PARTES).-', B) + t(' Texto')],
    ['DÉCIMA PRIMEIRA (CONCORDÂNCIA).-', t('DÉCIMA PRIMEIRA (CONCORDÂNCIA).-', B)],
    ['Suma de {{monto}}.', t('Suma de ') + t('{{monto}}', H) + t('.')],
    ['{{ monto }} no es un dato', t('{{ monto }} no es un dato')],
    ['a < b & c > d', t('a &lt; b &amp; c &gt; d')],
    ['uno\ndos', t('uno') + '<w:r><w:br/></w:r>' + t('dos')],
    ['uno\n\ndos', t('uno') + '<w:r><w:br/></w:r><w:r><w:br/></w:r>' + t('dos')],
    ['Primera (no es encabezado).- x', t('Primera (no es encabezado).- x')],
  ];
  for (const [entrada, esperado] of casos) assert.equal(docxRuns(entrada), esperado, entrada);
});

test('plantillaADocx writes the five parts in order, with the styles and the page', async () => {
  const z = plantillaADocx('Preámbulo\r\n\r\n\r\nPRIMERA (PARTES).- {{deudor_nombre}}\n\n  \n\nFin', 'TÍTULO', 'Nota & aviso', 'es-PE');
  const nombres = [];
  const v = new DataView(z.buffer);
  for (let o = 0; v.getUint32(o, true) === 0x04034b50; o += 30 + v.getUint16(o + 26, true) + v.getUint32(o + 18, true)) {
    nombres.push(new TextDecoder().decode(z.subarray(o + 30, o + 30 + v.getUint16(o + 26, true))));
  }
  assert.deepEqual(nombres, ['[Content_Types].xml', '_rels/.rels', 'word/_rels/document.xml.rels', 'word/document.xml', 'word/styles.xml']);
  const doc = new TextDecoder().decode(await zipLeer(z, 'word/document.xml'));
  assert.ok(doc.startsWith('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'));
  assert.equal((doc.match(/<w:p>/g) || []).length, 5, 'title, note and three paragraphs');
  assert.ok(doc.includes('<w:pStyle w:val="ZeltoNota"/></w:pPr><w:r><w:t xml:space="preserve">Nota &amp; aviso</w:t>'));
  assert.ok(doc.includes('w:w="11906" w:h="16838"') && doc.includes('w:gutter="0"'));
  const estilos = new TextDecoder().decode(await zipLeer(z, 'word/styles.xml'));
  for (const x of ['<w:lang w:val="es-PE"/>', 'w:styleId="ZeltoTitulo"', 'w:fill="F4E8CC"', 'w:color="9C7220"', '<w:color w:val="5A4A20"/>']) assert.ok(estilos.includes(x), x);
});

test('a .txt imports with single blank lines; a text named .docx is refused', async () => {
  const bytes = new TextEncoder().encode('\uFEFFPRIMERA (PARTES).- a\r\n\r\n\r\n\r\nSEGUNDA (OBJETO).- b\r\n');
  assert.equal(await textoDePlantilla('plantilla.txt', bytes), 'PRIMERA (PARTES).- a\n\nSEGUNDA (OBJETO).- b');
  assert.equal(textoPlano(new TextEncoder().encode('x\n\n\n\n\ny')), 'x\n\ny');
  await assert.rejects(textoDePlantilla('Plantilla.DOCX', bytes), (e) => e.codigo === 'docx');
});
