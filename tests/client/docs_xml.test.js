// Text into the Word and Excel files: the escaper, and a client's name holding a character XML cannot
// hold (pasted control character, half of an emoji) still gives files that python-docx and openpyxl open.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { escXml } from '../../www/js/docs/xml.js';
import { plantillaADocx } from '../../www/js/docs/docx.js';
import { Libro } from '../../www/js/docs/xlsx.js';

// [case, text, as read back]
const CASOS = [
  ['XML\'s own characters', 'O\'Brien & <Hijos> "SRL"', 'O\'Brien & <Hijos> "SRL"'],
  ['control character', 'Rosa\u0001 Quispe\u001f', 'Rosa Quispe'],
  ['lone surrogates', 'Ana\ud83d María\udc00', 'Ana María'],
  ['U+FFFE and U+FFFF', 'Lía\ufffe Paz\uffff', 'Lía Paz'],
  ['a whole surrogate pair and tab kept', 'Juan 😀\tPérez', 'Juan 😀\tPérez'],
];

test('escXml escapes the five entities and drops what XML 1.0 forbids', () => {
  const casos = [
    ['&<>"\'', '&amp;&lt;&gt;&quot;&apos;'],
    ['\u0000\u0008\u000b\u000c\u000e\u001f', ''],
    ['\t\n\r', '\t\n\r'],
    ['a\ud800b\udc00\ud800', 'ab'],
    ['\ud83d\ude00', '\ud83d\ude00'],
    ['\ufffd\ufffe\uffff', '\ufffd'],
    [42, '42'],
  ];
  for (const [entrada, esperado] of casos) assert.equal(escXml(entrada), esperado, JSON.stringify(entrada));
});

// /usr/bin/python3: Debian's openpyxl and python-docx are installed for it only.
function python(prog, archivos) {
  const r = spawnSync('/usr/bin/python3', ['-c', prog, ...archivos], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  return JSON.parse(r.stdout);
}

test('a name with characters XML forbids gives a .docx and an .xlsx that Python opens', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-xml-'));
  const docx = [], xlsx = [];
  for (const [i, [, texto]] of CASOS.entries()) {
    docx.push(path.join(dir, `${i}.docx`));
    fs.writeFileSync(docx[i], plantillaADocx(`PRIMERA (PARTES).- ${texto}`, texto, texto));
    const libro = new Libro({ creador: texto });
    libro.hoja('Clientes').fila([texto]);
    xlsx.push(path.join(dir, `${i}.xlsx`));
    fs.writeFileSync(xlsx[i], await libro.bytes());
  }
  const word = python('import sys, json, docx\nprint(json.dumps([[p.text for p in docx.Document(a).paragraphs] for a in sys.argv[1:]]))', docx);
  const excel = python(`import sys, json, openpyxl
def leer(a):
    wb = openpyxl.load_workbook(a)
    return [wb['Clientes']['A1'].value, wb.properties.creator]
print(json.dumps([leer(a) for a in sys.argv[1:]]))`, xlsx);
  for (const [i, [caso, , leido]] of CASOS.entries()) {
    assert.deepEqual(word[i], [leido, leido, `PRIMERA (PARTES).- ${leido}`], caso);
    assert.deepEqual(excel[i], [leido, leido], caso);
  }
  fs.rmSync(dir, { recursive: true });
});
