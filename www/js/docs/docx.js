// The contract template as a Word file and back: a .docx written with stored ZIP entries (bold
// clause headings, highlighted data, a boxed note on how to edit) and the text read back from a .docx
// or a plain .txt. Writing is pure; reading parses the document part with the engine's XML parser.
import { CAB_XML, escXml, relaciones, tiposContenido } from './xml.js';
import { zipGuardar, zipLeer } from './zip.js';

export const DOCX_MIME = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';

const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';

// A clause heading: capitals and blanks, a parenthesised title, ".-".
export const ENCABEZADO = /^[A-ZÁÉÍÓÚÑÃÕÇÊÔÂÀÜ ]+\([^)]*\)\.-/;

function textoRuns(texto, props) {
  const rPr = props ? `<w:rPr>${props}</w:rPr>` : '';
  return texto.split('\n').map((linea, i) => (i ? `<w:r>${rPr}<w:br/></w:r>` : '')
    + (linea ? `<w:r>${rPr}<w:t xml:space="preserve">${escXml(linea)}</w:t></w:r>` : '')).join('');
}

// One paragraph's runs: the heading bold, each datum highlighted, line feeds as breaks.
export function docxRuns(parrafo) {
  let resto = parrafo;
  let out = '';
  const m = ENCABEZADO.exec(resto);
  if (m) {
    out += textoRuns(m[0], '<w:b/>');
    resto = resto.slice(m[0].length);
  }
  for (const [i, trozo] of resto.split(/(\{\{[A-Za-z0-9_]+\}\})/).entries()) {
    if (trozo) out += textoRuns(trozo, i % 2 ? '<w:highlight w:val="yellow"/>' : '');
  }
  return out;
}

const parrafos = (texto) => String(texto).replace(/\r\n?/g, '\n').split(/\n\s*\n/).map((p) => p.trim()).filter(Boolean);

function estilos(idioma) {
  return `${CAB_XML}<w:styles xmlns:w="${W}"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>`
    + `<w:sz w:val="22"/><w:lang w:val="${escXml(idioma)}"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="200" w:line="300" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>`
    + '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>'
    + '<w:style w:type="paragraph" w:customStyle="1" w:styleId="ZeltoTitulo"><w:name w:val="Zelto título"/><w:basedOn w:val="Normal"/>'
    + '<w:pPr><w:jc w:val="center"/><w:spacing w:after="240"/></w:pPr><w:rPr><w:b/><w:sz w:val="28"/></w:rPr></w:style>'
    + '<w:style w:type="paragraph" w:customStyle="1" w:styleId="ZeltoNota"><w:name w:val="Zelto nota"/><w:basedOn w:val="Normal"/><w:pPr><w:pBdr>'
    + ['top', 'left', 'bottom', 'right'].map((l) => `<w:${l} w:val="single" w:sz="6" w:space="4" w:color="9C7220"/>`).join('')
    + '</w:pBdr><w:shd w:val="clear" w:color="auto" w:fill="F4E8CC"/><w:spacing w:after="360"/></w:pPr><w:rPr><w:i/><w:sz w:val="18"/><w:color w:val="5A4A20"/></w:rPr></w:style>'
    + '</w:styles>';
}

// texto, titulo, nota, idioma (locale code) → the .docx bytes.
export function plantillaADocx(texto, titulo, nota, idioma = 'es-BO') {
  const cuerpo = `<w:p><w:pPr><w:pStyle w:val="ZeltoTitulo"/></w:pPr>${textoRuns(titulo)}</w:p>`
    + `<w:p><w:pPr><w:pStyle w:val="ZeltoNota"/></w:pPr>${textoRuns(nota)}</w:p>`
    + parrafos(texto).map((p) => `<w:p><w:pPr><w:jc w:val="both"/></w:pPr>${docxRuns(p)}</w:p>`).join('')
    + '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1418" w:right="1418" w:bottom="1418" w:left="1418" w:header="709" w:footer="709" w:gutter="0"/></w:sectPr>';
  return zipGuardar([
    ['[Content_Types].xml', tiposContenido([
      ['/word/document.xml', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml'],
      ['/word/styles.xml', 'application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml'],
    ])],
    ['_rels/.rels', relaciones([['officeDocument', 'word/document.xml']])],
    ['word/_rels/document.xml.rels', relaciones([['styles', 'styles.xml']])],
    ['word/document.xml', `${CAB_XML}<w:document xmlns:w="${W}"><w:body>${cuerpo}</w:body></w:document>`],
    ['word/styles.xml', estilos(idioma)],
  ]);
}

const falla = (codigo) => Object.assign(new Error(codigo), { codigo });

// Plain text: a leading byte-order mark dropped, line ends normalised, at most one blank line in a row.
export function textoPlano(bytes) {
  return new TextDecoder().decode(bytes).replace(/^\uFEFF/, '').replace(/\r\n?/g, '\n').replace(/\n{3,}/g, '\n\n').trim();
}

const SALTAR = new Set(['del', 'moveFrom', 'pPr', 'rPr', 'delText', 'moveFromRangeStart']);

function textoParrafo(p) {
  let s = '';
  const andar = (n) => {
    for (const h of n.childNodes) {
      if (h.nodeType !== 1) continue;
      const nombre = h.localName;
      if (SALTAR.has(nombre)) continue;
      if (nombre === 't') s += h.textContent;
      else if (nombre === 'tab') s += '\t';
      else if (nombre === 'br' || nombre === 'cr') s += '\n';
      else if (nombre !== 'p') andar(h);
    }
  };
  andar(p);
  return s.replace(/\u00a0/g, ' ').replace(/[ \t]+\n/g, '\n').trim();
}

function estiloDe(p) {
  for (const h of p.childNodes) {
    if (h.localName !== 'pPr') continue;
    for (const e of h.childNodes) if (e.localName === 'pStyle') return e.getAttributeNS(W, 'val') || e.getAttribute('w:val');
  }
  return '';
}

const PROPIOS = new Set(['ZeltoNota', 'ZeltoTitulo']);
const NOMBRES_PROPIOS = new Set(['Zelto nota', 'Zelto título']);

// Style ids whose names are the title's and the note's: a word processor saving the file may give the
// styles new ids ("Zeltonota") but keeps their names.
function idsPropios(estilosXml, Parser) {
  const ids = new Set(PROPIOS);
  if (!estilosXml) return ids;
  const doc = new Parser().parseFromString(estilosXml, 'application/xml');
  for (const st of doc.getElementsByTagNameNS(W, 'style')) {
    const nombre = st.getElementsByTagNameNS(W, 'name')[0];
    if (nombre && NOMBRES_PROPIOS.has(nombre.getAttributeNS(W, 'val'))) ids.add(st.getAttributeNS(W, 'styleId'));
  }
  return ids;
}

// The template's text from the document part of a .docx: every paragraph of the body in order (those in
// tables too), except the title and the note.
export function textoDeDocumento(xml, estilosXml = '', Parser = globalThis.DOMParser) {
  const saltar = idsPropios(estilosXml, Parser);
  const doc = new Parser().parseFromString(xml, 'application/xml');
  if (doc.getElementsByTagName('parsererror').length) throw falla('docx');
  const cuerpo = doc.getElementsByTagNameNS(W, 'body')[0];
  if (!cuerpo) throw falla('docx');
  const salida = [];
  for (const p of cuerpo.getElementsByTagNameNS(W, 'p')) {
    const estilo = estiloDe(p);
    if (saltar.has(estilo)) continue;
    const t = textoParrafo(p);
    if (t) salida.push(t);
  }
  return salida.join('\n\n');
}

// nombre, bytes → the template text. Fails with "docx" (named .docx but not a Word file), or with the
// ZIP reader's codes ("zip", "crc", "tamaño", "inflate", "metodo").
export async function textoDePlantilla(nombre, bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (!(b[0] === 0x50 && b[1] === 0x4b)) {
    if (/\.docx$/i.test(nombre)) throw falla('docx');
    return textoPlano(b);
  }
  const xml = await zipLeer(b, 'word/document.xml');
  if (!xml) throw falla('docx');
  const estilos = await zipLeer(b, 'word/styles.xml');
  return textoDeDocumento(new TextDecoder().decode(xml), estilos ? new TextDecoder().decode(estilos) : '');
}
