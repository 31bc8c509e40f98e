// A small SpreadsheetML writer for the full export: shared strings, a style table built from the
// styles the sheets ask for, frozen header, column widths, row heights, auto-filter and hyperlinks,
// packed by the ZIP writer with deflated entries. Rows are rendered to XML as they are added and kept
// as bytes, so 10,000 loans fit in a few hundred MB. Pure: no DOM, runs the same in Node.
import { CAB_XML, NS_REL, escXml, relaciones, tiposContenido } from './xml.js';
import { zipDeflate } from './zip.js';

const utf8 = new TextEncoder();
const NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
// rows rendered before their text is turned into bytes: keeps the pending text small
const FILAS_POR_TROZO = 2000;

// Column letters: 1 → A, 27 → AA.
export function letra(n) {
  let s = '';
  for (; n > 0; n = Math.floor((n - 1) / 26)) s = String.fromCharCode(65 + ((n - 1) % 26)) + s;
  return s;
}

// A calendar date's serial number at 12:00 (days since 30 December 1899, the 1900 date system).
export const serialDia = (ms) => ms / 86400000 + 25569;

function fuenteXml(f) {
  return `<font>${f.bold ? '<b/>' : ''}${f.italic ? '<i/>' : ''}<sz val="${f.size || 11}"/>${f.color ? `<color rgb="${f.color}"/>` : ''}<name val="${escXml(f.name || 'Calibri')}"/></font>`;
}

// Style table: each distinct { font, fill, numFmt, align } gets one cell format index.
class Estilos {
  constructor() {
    this.fuentes = [fuenteXml({ name: 'Calibri', size: 11 })];
    this.rellenos = ['<fill><patternFill patternType="none"/></fill>', '<fill><patternFill patternType="gray125"/></fill>'];
    this.formatos = [];
    this.xfs = ['<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'];
    this.indice = new Map();
  }

  static lugar(lista, x) {
    const i = lista.indexOf(x);
    return i >= 0 ? i : lista.push(x) - 1;
  }

  // { font: { name, size, bold, italic, color }, fill: argb, numFmt, centrado } → the cell format's index
  id(e) {
    const clave = JSON.stringify(e);
    let i = this.indice.get(clave);
    if (i !== undefined) return i;
    const fuente = e.font ? Estilos.lugar(this.fuentes, fuenteXml(e.font)) : 0;
    const relleno = e.fill ? Estilos.lugar(this.rellenos, `<fill><patternFill patternType="solid"><fgColor rgb="${e.fill}"/><bgColor indexed="64"/></patternFill></fill>`) : 0;
    const formato = e.numFmt && e.numFmt !== 'General' ? 164 + Estilos.lugar(this.formatos, e.numFmt) : 0;
    const alinear = e.centrado ? '<alignment horizontal="center" vertical="center" wrapText="1"/>' : '';
    i = this.xfs.push(`<xf numFmtId="${formato}" fontId="${fuente}" fillId="${relleno}" borderId="0" xfId="0"${formato ? ' applyNumberFormat="1"' : ''}${fuente ? ' applyFont="1"' : ''}${relleno ? ' applyFill="1"' : ''}${alinear ? ` applyAlignment="1">${alinear}</xf>` : '/>'}`) - 1;
    this.indice.set(clave, i);
    return i;
  }

  xml() {
    const fmts = this.formatos.map((f, i) => `<numFmt numFmtId="${164 + i}" formatCode="${escXml(f)}"/>`).join('');
    return `${CAB_XML}<styleSheet xmlns="${NS}">${fmts ? `<numFmts count="${this.formatos.length}">${fmts}</numFmts>` : ''}`
      + `<fonts count="${this.fuentes.length}">${this.fuentes.join('')}</fonts><fills count="${this.rellenos.length}">${this.rellenos.join('')}</fills>`
      + '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
      + '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
      + `<cellXfs count="${this.xfs.length}">${this.xfs.join('')}</cellXfs>`
      + '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>';
  }
}

class Hoja {
  constructor(libro, nombre, { anchos = [], congelada = false } = {}) {
    Object.assign(this, { libro, nombre, anchos, congelada });
    this.n = 0;
    this.pendiente = [];
    this.trozos = [];
    this.enlaces = [];
    this.filtro = '';
    this.columnas = anchos.map((_, i) => letra(i + 1));
  }

  // valores: one per column (null or undefined or '' leaves the cell out; a number, a boolean, a string,
  // { fecha: ms } or { text, hyperlink }); estilos: a cell format index per column or one for all;
  // o: { alto: row height, vacias: empty cells written with their style too }.
  fila(valores = [], estilos = 0, { alto = 0, vacias = false } = {}) {
    const r = ++this.n;
    let s = alto ? `<row r="${r}" ht="${alto}" customHeight="1">` : `<row r="${r}">`;
    for (let i = 0; i < valores.length; i++) {
      const v = valores[i];
      const e = typeof estilos === 'number' ? estilos : estilos[i] || 0;
      const ref = (this.columnas[i] || (this.columnas[i] = letra(i + 1))) + r;
      const st = e ? ` s="${e}"` : '';
      if (v === null || v === undefined || v === '') {
        if (e && vacias) s += `<c r="${ref}"${st}/>`;
      } else if (typeof v === 'number') {
        if (Number.isFinite(v)) s += `<c r="${ref}"${st}><v>${v}</v></c>`;
      } else if (typeof v === 'boolean') {
        s += `<c r="${ref}"${st} t="b"><v>${v ? 1 : 0}</v></c>`;
      } else if (typeof v === 'object' && v.hyperlink) {
        this.enlaces.push([ref, v.hyperlink]);
        s += `<c r="${ref}"${st} t="s"><v>${this.libro.texto(v.text)}</v></c>`;
      } else if (typeof v === 'object' && typeof v.fecha === 'number') {
        s += `<c r="${ref}"${st}><v>${serialDia(v.fecha)}</v></c>`;
      } else {
        s += `<c r="${ref}"${st} t="s"><v>${this.libro.texto(v)}</v></c>`;
      }
    }
    this.pendiente.push(s + '</row>');
    if (this.pendiente.length >= FILAS_POR_TROZO) this.volcar();
    return r;
  }

  vacia() { this.n++; }

  volcar() {
    if (this.pendiente.length) this.trozos.push(utf8.encode(this.pendiente.join('')));
    this.pendiente = [];
  }

  // The sheet's XML as a list of byte chunks.
  partes() {
    this.volcar();
    const vista = this.congelada
      ? '<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/><selection pane="bottomLeft" activeCell="A2" sqref="A2"/></sheetView></sheetViews>'
      : '<sheetViews><sheetView workbookViewId="0"/></sheetViews>';
    const cols = this.anchos.length ? `<cols>${this.anchos.map((w, i) => `<col min="${i + 1}" max="${i + 1}" width="${w}" customWidth="1"/>`).join('')}</cols>` : '';
    const antes = `${CAB_XML}<worksheet xmlns="${NS}" xmlns:r="${NS_REL}">${vista}<sheetFormatPr defaultRowHeight="15"/>${cols}<sheetData>`;
    const enlaces = this.enlaces.length ? `<hyperlinks>${this.enlaces.map(([ref], i) => `<hyperlink ref="${ref}" r:id="rId${i + 1}"/>`).join('')}</hyperlinks>` : '';
    const despues = `</sheetData>${this.filtro ? `<autoFilter ref="${this.filtro}"/>` : ''}${enlaces}<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>`;
    return [utf8.encode(antes), ...this.trozos, utf8.encode(despues)];
  }

  rels() {
    return relaciones(this.enlaces.map(([, url]) => ['hyperlink', url, true]));
  }
}

export class Libro {
  constructor({ creador = '', creado = new Date() } = {}) {
    Object.assign(this, { creador, creado });
    this.hojas = [];
    this.estilos = new Estilos();
    this.textos = new Map();
    this.nTextos = 0;
  }

  hoja(nombre, o) {
    const h = new Hoja(this, nombre, o);
    this.hojas.push(h);
    return h;
  }

  estilo(e) { return this.estilos.id(e); }

  // A shared string's index; counts every use for the table's header.
  texto(s) {
    s = String(s);
    this.nTextos++;
    let i = this.textos.get(s);
    if (i === undefined) this.textos.set(s, (i = this.textos.size));
    return i;
  }

  // → the workbook's bytes (xlsx)
  async bytes() {
    const fecha = this.creado.toISOString().replace(/\.\d+Z$/, 'Z');
    const hojas = this.hojas;
    const entradas = [];
    const texto = (nombre, s) => entradas.push([nombre, [utf8.encode(s)]]);
    const tipo = (t) => `application/vnd.openxmlformats-officedocument.${t}+xml`;
    texto('[Content_Types].xml', tiposContenido([
      ['/xl/workbook.xml', tipo('spreadsheetml.sheet.main')],
      ...hojas.map((_, i) => [`/xl/worksheets/sheet${i + 1}.xml`, tipo('spreadsheetml.worksheet')]),
      ['/xl/styles.xml', tipo('spreadsheetml.styles')],
      ['/xl/sharedStrings.xml', tipo('spreadsheetml.sharedStrings')],
      ['/docProps/core.xml', 'application/vnd.openxmlformats-package.core-properties+xml'],
      ['/docProps/app.xml', tipo('extended-properties')],
    ]));
    texto('_rels/.rels', relaciones([
      ['officeDocument', 'xl/workbook.xml'],
      ['http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties', 'docProps/core.xml'],
      ['extended-properties', 'docProps/app.xml'],
    ]));
    texto('docProps/core.xml', `${CAB_XML}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">`
      + `<dc:creator>${escXml(this.creador)}</dc:creator><cp:lastModifiedBy>${escXml(this.creador)}</cp:lastModifiedBy>`
      + `<dcterms:created xsi:type="dcterms:W3CDTF">${fecha}</dcterms:created><dcterms:modified xsi:type="dcterms:W3CDTF">${fecha}</dcterms:modified></cp:coreProperties>`);
    texto('docProps/app.xml', `${CAB_XML}<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"><Application>${escXml(this.creador)}</Application></Properties>`);
    const filtros = hojas.map((h, i) => (h.filtro ? `<definedName name="_xlnm._FilterDatabase" localSheetId="${i}" hidden="1">'${escXml(h.nombre.replace(/'/g, "''"))}'!${h.filtro.replace(/([A-Z]+)(\d+)/g, '$$$1$$$2')}</definedName>` : '')).join('');
    texto('xl/workbook.xml', `${CAB_XML}<workbook xmlns="${NS}" xmlns:r="${NS_REL}"><workbookPr/><bookViews><workbookView/></bookViews><sheets>`
      + hojas.map((h, i) => `<sheet name="${escXml(h.nombre)}" sheetId="${i + 1}" r:id="rId${i + 1}"/>`).join('')
      + `</sheets>${filtros ? `<definedNames>${filtros}</definedNames>` : ''}<calcPr calcId="0"/></workbook>`);
    texto('xl/_rels/workbook.xml.rels', relaciones([
      ...hojas.map((_, i) => ['worksheet', `worksheets/sheet${i + 1}.xml`]),
      ['styles', 'styles.xml'],
      ['sharedStrings', 'sharedStrings.xml'],
    ]));
    texto('xl/styles.xml', this.estilos.xml());
    hojas.forEach((h, i) => {
      entradas.push([`xl/worksheets/sheet${i + 1}.xml`, h.partes()]);
      if (h.enlaces.length) texto(`xl/worksheets/_rels/sheet${i + 1}.xml.rels`, h.rels());
    });
    entradas.push(['xl/sharedStrings.xml', this.partesTextos()]);
    return zipDeflate(entradas);
  }

  partesTextos() {
    const partes = [utf8.encode(`${CAB_XML}<sst xmlns="${NS}" count="${this.nTextos}" uniqueCount="${this.textos.size}">`)];
    let pendiente = [];
    for (const s of this.textos.keys()) {
      const t = escXml(s);
      pendiente.push(/^\s|\s$/.test(t) ? `<si><t xml:space="preserve">${t}</t></si>` : `<si><t>${t}</t></si>`);
      if (pendiente.length >= 5000) { partes.push(utf8.encode(pendiente.join(''))); pendiente = []; }
    }
    partes.push(utf8.encode(`${pendiente.join('')}</sst>`));
    return partes;
  }
}
