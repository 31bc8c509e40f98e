// The drawing kit every PDF document is made with: the libraries loaded on first use, page set-up,
// header, footers, sections, label/value grids, images, tables in the house style, and the conversion
// of text to what the PDF's standard fonts can draw.
import { LOC } from '../app/estado.js';
import { AJ, leerFoto } from '../app/almacen.js';
import { r2, nfm, money, pct, fdate, hoyStr, ahoraISO, cantidad } from '../core/valores.js';
import { tr } from '../core/traduccion.js';
import { tasaMes } from '../core/finanzas/planes.js';

export const APP_VERSION = '2.7';

export const PC = {
  brand: [11, 79, 67], brand2: [15, 102, 86], brass: [156, 114, 32], ink: [20, 30, 27], muted: [96, 108, 104],
  line: [212, 220, 216], soft: [240, 244, 242], ok: [27, 127, 76], bad: [180, 53, 31], warn: [154, 107, 0],
  blanco: [255, 255, 255],
};
const ICONO = [216, 177, 94];
const ALTERNA = [248, 250, 249];
const TRAMO = [244, 232, 204];

export const MARGEN = 12;
export const ARRIBA = 18;
const ABAJO = 16;

// ---------- libraries ----------

let cargando = null;

function script(src) {
  return new Promise((ok, mal) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = ok;
    s.onerror = () => { s.remove(); mal(new Error(`${src} no se pudo cargar`)); };
    document.head.appendChild(s);
  });
}

// The PDF library, then its table plugin, each once; a failed load is tried again next time.
export function libsPDF() {
  cargando ||= (async () => {
    if (!(globalThis.jspdf && globalThis.jspdf.jsPDF)) await script('lib/jspdf.umd.min.js');
    const { jsPDF } = globalThis.jspdf;
    if (typeof jsPDF.API.autoTable !== 'function') await script('lib/jspdf.plugin.autotable.min.js');
    return jsPDF;
  })();
  cargando.catch(() => { cargando = null; });
  return cargando;
}

// ---------- text ----------

// Most cells are plain Latin-1 already: they skip the replacements.
const LLANO = /^[\x20-\x7e\xa1-\xff]*$/;

// What the standard fonts (Latin-1 plus a few signs) can draw.
export function pdfLat(t) {
  if (t === undefined || t === null) return '';
  const s = String(t);
  if (LLANO.test(s)) return s;
  return s
    .replace(/[\u202f\u00a0\u2009]/g, ' ').replace(/\u2212/g, '-')
    .replace(/[\u2018\u2019]/g, "'").replace(/[\u201c\u201d]/g, '"').replace(/\u2026/g, '...')
    .replace(/\u20a1/g, '¢').replace(/\u20b2/g, 'Gs.')
    // eslint-disable-next-line no-control-regex -- the whole Latin-1 range is what the fonts draw
    .replace(/[^\u0000-\u00ff\u2013\u2014\u2022\u20ac]/gu, '');
}

export const pdfTxt = (t) => pdfLat(tr(t === undefined || t === null ? '' : String(t)));

// A table cell, or a value of `pares`, printed as typed: names, addresses, notes.
export const sinTr = (v) => ({ content: v === undefined || v === null ? '' : String(v), sinTr: true });
export const sinTrTxt = (v) => ({ v, sinTr: true });

export function slug(t) {
  return String(t ?? '').normalize('NFD').replace(/\p{M}/gu, '').toLowerCase()
    .replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '').slice(0, 40);
}

// ---------- document currency ----------

let MON = null;
export const monedaDoc = (m) => { MON = m || null; };
export const nd = (x) => nfm(x, MON || LOC.moneda);
// An amount cell: only converted, never looked up in the translation table.
export const celda = (x) => sinTr(nd(x));

// ---------- page ----------

export const ancho = (doc) => doc.internal.pageSize.getWidth();
export const alto = (doc) => doc.internal.pageSize.getHeight();

let CTOR = null;
export async function prepararPDF() { CTOR = await libsPDF(); }

export function nuevoPDF(orientacion = 'p', formato = 'a4') {
  if (!CTOR) throw new Error('jsPDF no cargado');
  const doc = new CTOR({ orientation: orientacion, unit: 'mm', format: formato, compress: true });
  doc.setFont('helvetica', 'normal');
  doc.setLineHeightFactor(1.35);
  // the table plugin asks for the font list once per cell and the library builds it anew each time;
  // no font is ever added, so one list serves the whole document
  const fuentes = doc.getFontList();
  doc.getFontList = () => fuentes;
  MON = null;
  return doc;
}

export const color = (doc, c) => doc.setTextColor(...c);
export function fuente(doc, tam, estilo = 'normal', c = PC.ink) {
  doc.setFont('helvetica', estilo);
  doc.setFontSize(tam);
  doc.setTextColor(...c);
}

export function cabecera(doc, titulo, sub) {
  const W = ancho(doc);
  doc.setFillColor(...PC.brand);
  doc.rect(0, 0, W, 22, 'F');
  doc.setDrawColor(...ICONO);
  doc.setLineWidth(0.9);
  doc.roundedRect(12, 5.5, 11, 9.5, 2, 2, 'S');
  doc.circle(17.5, 10.25, 2.4, 'S');
  doc.line(14.5, 15, 14.5, 16.6);
  doc.line(20.5, 15, 20.5, 16.6);
  fuente(doc, 14, 'bold', PC.blanco);
  doc.text('ZELTO', 27, 11);
  fuente(doc, 7.5, 'normal', PC.blanco);
  doc.text(pdfTxt('Préstamos').toUpperCase(), 27, 15.5);
  const ac = AJ().acreedor;
  const lineas = [pdfLat(ac.nombre), ac.celular ? `${pdfTxt('Cel.')} ${pdfLat(ac.celular)}` : '', pdfLat(ac.domicilio)].filter(Boolean);
  fuente(doc, 8.5, 'normal', PC.blanco);
  lineas.forEach((l, i) => doc.text(l, W - MARGEN, 8.5 + 4 * i, { align: 'right' }));
  fuente(doc, 16, 'bold');
  doc.text(pdfTxt(titulo), MARGEN, 33);
  if (!sub) return 40;
  fuente(doc, 9.5, 'normal', PC.muted);
  doc.text(pdfLat(sub), MARGEN, 39);
  return 46;
}

// Footers on every page: called last, so the page count is the finished document's.
export function pies(doc, nota) {
  const W = ancho(doc), H = alto(doc), n = doc.getNumberOfPages();
  const ahora = ahoraISO();
  let izq = pdfTxt(`Generado con Zelto Préstamos el ${fdate(hoyStr())} a las ${ahora.slice(11, 16)}`);
  if (nota) izq += ` · ${pdfTxt(nota)}`;
  for (let i = 1; i <= n; i++) {
    doc.setPage(i);
    doc.setDrawColor(...PC.line);
    doc.setLineWidth(0.2);
    doc.line(MARGEN, H - 12, W - MARGEN, H - 12);
    fuente(doc, 7.5, 'normal', PC.muted);
    doc.text(izq, MARGEN, H - 7.5);
    doc.text(pdfTxt(`Página ${i} de ${n}`), W - MARGEN, H - 7.5, { align: 'right' });
  }
}

export function espacio(doc, y, h) {
  if (y + h <= alto(doc) - ABAJO) return y;
  doc.addPage();
  return ARRIBA;
}

export function seccion(doc, y, titulo) {
  y = espacio(doc, y, 18);
  fuente(doc, 10.5, 'bold', PC.brand);
  doc.text(pdfTxt(titulo).toUpperCase(), MARGEN, y);
  doc.setDrawColor(...PC.brass);
  doc.setLineWidth(0.5);
  doc.line(MARGEN, y + 1.8, ancho(doc) - MARGEN, y + 1.8);
  return y + 7;
}

const textoValor = (v) => {
  if (v && typeof v === 'object' && v.sinTr) return v.v === undefined || v.v === null || v.v === '' ? '—' : pdfLat(v.v);
  return v === undefined || v === null || v === '' ? '—' : pdfTxt(v);
};

// items: [label, value]; a value made with `sinTrTxt` is printed as typed.
export function pares(doc, y, items, columnas = 2) {
  const cw = (ancho(doc) - 2 * MARGEN) / columnas;
  let alturaFila = 0;
  items.forEach(([etiqueta, valor], i) => {
    const c = i % columnas;
    if (c === 0) {
      if (i > 0) y += alturaFila + 2.5;
      y = espacio(doc, y, 12);
      alturaFila = 0;
    }
    const x = MARGEN + c * cw;
    fuente(doc, 7.5, 'normal', PC.muted);
    doc.text(pdfTxt(etiqueta).toUpperCase(), x, y);
    fuente(doc, 9.5, 'bold');
    const lineas = doc.splitTextToSize(textoValor(valor), cw - 4);
    lineas.forEach((l, k) => doc.text(l, x, y + 4.2 + 4.2 * k));
    alturaFila = Math.max(alturaFila, 4.2 + 4.2 * lineas.length);
  });
  return y + alturaFila + 3;
}

// ---------- images ----------

// An image data URL with its natural size and format, or null when it cannot be read.
export async function imgInfo(data, alias) {
  if (typeof data !== 'string' || !data.startsWith('data:image/')) return null;
  try {
    const im = new Image();
    im.src = data;
    await im.decode();
    if (!im.naturalWidth || !im.naturalHeight) return null;
    return { data, w: im.naturalWidth, h: im.naturalHeight, fmt: data.startsWith('data:image/png') ? 'PNG' : 'JPEG', alias };
  } catch {
    return null;
  }
}

// The stored images of `ids` (missing ones left out), read and measured before drawing starts.
export async function leerImgs(ids) {
  const out = {};
  await Promise.all([...new Set(ids.filter(Boolean))].map(async (id) => {
    const info = await imgInfo(await leerFoto(id), id);
    if (info) out[id] = info;
  }));
  return out;
}

export function ponerImg(doc, img, x, y, w, h, marco = false) {
  if (marco) {
    doc.setDrawColor(...PC.line);
    doc.setLineWidth(0.3);
    doc.rect(x, y, w, h, 'S');
  }
  if (!img) return;
  const k = Math.min(w / img.w, h / img.h);
  const iw = img.w * k, ih = img.h * k;
  try {
    doc.addImage(img.data, img.fmt, x + (w - iw) / 2, y + (h - ih) / 2, iw, ih, img.alias, 'FAST');
  } catch {
    // an image the library cannot parse leaves its box empty, as a missing one does
  }
}

// ---------- tables ----------

export function tablaBase(doc, o) {
  const propio = o.didParseCell;
  doc.autoTable({
    theme: 'grid',
    margin: { left: MARGEN, right: MARGEN, bottom: ABAJO, top: ARRIBA },
    showFoot: 'lastPage',
    ...o,
    // the caller's styles go over the house style, never in place of it
    styles: { font: 'helvetica', fontSize: 8.2, cellPadding: 1.6, lineColor: PC.line, lineWidth: 0.15, textColor: PC.ink, overflow: 'linebreak', ...o.styles },
    headStyles: { fillColor: PC.brand, textColor: PC.blanco, fontStyle: 'bold', fontSize: 7.8, ...o.headStyles },
    alternateRowStyles: { fillColor: ALTERNA, ...o.alternateRowStyles },
    footStyles: { fillColor: PC.soft, textColor: PC.ink, fontStyle: 'bold', ...o.footStyles },
    didParseCell(d) {
      if (propio) propio(d);
      const raw = d.cell.raw;
      const crudo = raw && typeof raw === 'object' && raw.sinTr;
      d.cell.text = d.cell.text.map((t) => (crudo ? pdfLat(t) : pdfTxt(t)));
    },
  });
  return doc.lastAutoTable.finalY;
}

export function ESTCOLOR(t) {
  const s = String(t || '');
  if (/Pagada|Al día|Cancelado|Cumplida/.test(s)) return PC.ok;
  if (/Vencida|mora|Incumplida/.test(s)) return PC.bad;
  if (/hoy|mañana|Parcial|vencer/.test(s)) return PC.warn;
  return PC.muted;
}

// A status cell: bold, in its colour.
export const celdaEstado = (t) => ({ content: t || '', styles: { fontStyle: 'bold', textColor: ESTCOLOR(t) } });

function textoTramo(sg, mon) {
  const t = sg.t, f = fdate(t.fecha);
  if (t.tipo === 'abono') return `Abono a capital de ${money(t.abono, mon)} el ${f} · ${t.modo === 'plazo' ? 'se redujo el plazo' : 'se redujo la cuota'}`;
  if (t.tipo === 'liquidacion') return `Liquidación anticipada el ${f}`;
  let s = `Refinanciado el ${f}`;
  if (Number(t.ampliacion) > 0) s += ` · ampliación ${money(t.ampliacion, mon)}`;
  s += ` · ${pct(tasaMes(t), 2)} mensual · ${cantidad(sg.n, 'cuota', 'cuotas')}`;
  if (Number(t.extra) > 0) s += ` · intereses anteriores ${money(t.extra, mon)} sin interés`;
  return s;
}

// The body of a plan table: one row per instalment, with a full-width row before each restructuring.
export function filasPlan(filas, segs, conEstado, mon) {
  const inicio = new Map();
  for (const sg of (segs || []).slice(1)) if (sg.n) inicio.set(sg.desde, sg);
  const cuerpo = [];
  filas.forEach((f, x) => {
    const sg = inicio.get(x);
    if (sg) {
      cuerpo.push([{ content: textoTramo(sg, mon), colSpan: conEstado ? 7 : 6, styles: { fontStyle: 'bold', textColor: PC.brass, fillColor: TRAMO } }]);
    }
    const fila = [sinTr(f.j || x + 1), sinTr(fdate(f.fecha)), celda(r2(f.interes + (f.extra || 0))), celda(f.capital),
      { ...celda(f.cuota), styles: { fontStyle: 'bold' } }, celda(f.saldoFin)];
    if (conEstado) fila.push(celdaEstado(f.estado));
    cuerpo.push(fila);
  });
  return cuerpo;
}

// The plan table with its head and foot, numbers centred, amounts right-aligned.
export function tablaPlan(doc, y, filas, segs, conEstado, mon) {
  let ti = 0, tc = 0, tq = 0;
  for (const f of filas) {
    ti = r2(ti + f.interes + (f.extra || 0));
    tc = r2(tc + f.capital);
    tq = r2(tq + f.cuota);
  }
  const head = ['N°', 'Vencimiento', 'Interés', 'Capital', 'Cuota', 'Saldo'];
  if (conEstado) head.push('Estado');
  const foot = [{ content: 'Totales', colSpan: 2 }, celda(ti), celda(tc), celda(tq), ''];
  if (conEstado) foot.push('');
  return tablaBase(doc, {
    startY: y, head: [head], body: filasPlan(filas, segs, conEstado, mon), foot: [foot],
    columnStyles: { 0: { halign: 'center', cellWidth: 10 }, 2: { halign: 'right' }, 3: { halign: 'right' }, 4: { halign: 'right' }, 5: { halign: 'right' } },
  });
}

// The legal note's pieces: fixed phrases (translated on print) and the lender's details (as typed).
function partesNota(cotizacion, A) {
  const fijos = [LOC.pais === 'BO'
    ? 'Interés convencional pactado por escrito (arts. 409 y 411 del Código Civil), sin capitalización de intereses (art. 412).'
    : 'Interés pactado por escrito, sin capitalización de intereses.'];
  if (cotizacion) return { fijos: [...fijos, 'Montos referenciales: el plan definitivo se fija en el contrato.'] };
  const ac = (A && A.acreedor) || {};
  return { fijos: [...fijos, 'Los pagos se acreditan con recibo.', 'Ante cualquier diferencia, comuníquese con'], nombre: ac.nombre || '', celular: ac.celular || '' };
}

const colaNota = (n, t, lat) => (n.fijos.length < 3 ? ''
  : ` ${n.nombre ? lat(n.nombre) : t('el acreedor')}${n.celular ? ` ${t('al')} ${lat(n.celular)}` : ''}.`);

export function notaLegalPie(cotizacion, A) {
  const n = partesNota(cotizacion, A);
  return n.fijos.join(' ') + colaNota(n, (x) => x, (x) => x);
}

// The note under a plan in 7.8 pt, wrapped, after making room for 18.
export function ponerNotaLegal(doc, y, cotizacion, A) {
  const n = partesNota(cotizacion, A);
  const texto = n.fijos.map(pdfTxt).join(' ') + colaNota(n, pdfTxt, pdfLat);
  y = espacio(doc, y, 18);
  fuente(doc, 7.8, 'normal', PC.muted);
  const lineas = doc.splitTextToSize(texto, ancho(doc) - 2 * MARGEN);
  doc.text(lineas, MARGEN, y);
  return y + lineas.length * 3.6 + 2;
}

// Wrapped text in the current font, a line every `paso`; gives the y below it.
export function parrafo(doc, y, texto, paso = 4) {
  const lineas = doc.splitTextToSize(texto, ancho(doc) - 2 * MARGEN);
  for (const l of lineas) {
    y = espacio(doc, y, paso);
    doc.text(l, MARGEN, y);
    y += paso;
  }
  return y;
}
