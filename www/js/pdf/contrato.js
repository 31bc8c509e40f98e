// The loan contract as a PDF, ready to be signed: the filled template with its clause headings, the
// signature block with the stored signatures (lines alone when there are none), the fingerprint, the
// guarantor and the witnesses when the text calls for them, and the plan as agreed as an annex. The same
// pages go into the collection file.
import { ACT, GANCHO } from '../views/registro.js';
import { D, LOC } from '../app/estado.js';
import { AJ } from '../app/almacen.js';
import { hoyStr, firstName } from '../core/valores.js';
import { tr, LT } from '../core/traduccion.js';
import { PAIS } from '../core/region.js';
import { llenarPlantilla, analisisInicial, rolesContrato, conLangContrato } from '../docs/contratos/index.js';
import { ENCABEZADO } from '../docs/docx.js';
import {
  nuevoPDF, cabecera, pies, espacio, ponerImg, leerImgs, tablaPlan, fuente, ancho, monedaDoc, slug, pdfTxt, pdfLat, PC,
} from './kit.js';
import { registrarDoc, abrirEnvio } from './generar.js';
import '../i18n/contrato.js';
import { contacto, prestamoDe } from './plan.js';

// The text column: 14 from each edge of the page.
const X = 14;
const TAM = 9.6;
const PASO = 4.6;

const paisContrato = (A) => A.pais || LOC.pais;

// The pictures a contract shows, read before drawing starts: the lender's signature, the borrower's for
// this contract (else the one of the client's file) and the borrower's fingerprint.
async function imagenesContrato(p, c, A) {
  const docs = (c && c.docs) || {};
  const ids = { acreedor: A.firmaAcreedor, deudor: p.firmaContrato || docs.firma, huella: docs.huella };
  const leidas = await leerImgs(Object.values(ids));
  return { acreedor: leidas[ids.acreedor] || null, deudor: leidas[ids.deudor] || null, huella: leidas[ids.huella] || null };
}

// One line spread to the full width: the PDF's word spacing does it, reset by the empty line after it.
function justificada(doc, linea, y, w) {
  if (!/ /.test(linea)) doc.text(linea, X, y);
  else doc.text([linea, ''], X, y, { align: 'justify', maxWidth: w });
}

function parrafos(doc, y, texto) {
  const w = ancho(doc) - 2 * X;
  for (const bruto of texto.split(/\n\s*\n/)) {
    let p = bruto.trim();
    const m = ENCABEZADO.exec(p);
    if (m) {
      y = espacio(doc, y, 14);
      fuente(doc, TAM, 'bold');
      doc.text(pdfLat(m[0]), X, y);
      y += 4.8;
      p = p.slice(m[0].length);
    }
    p = p.replace(/\s+/g, ' ').trim();
    if (!p) continue;
    fuente(doc, TAM, 'normal');
    const lineas = doc.splitTextToSize(pdfLat(p), w);
    lineas.forEach((l, i) => {
      y = espacio(doc, y, 6);
      if (i < lineas.length - 1) justificada(doc, l, y, w);
      else doc.text(l, X, y);
      y += PASO;
    });
    y += 2.6;
  }
  return y;
}

// The name of the identity document on the signature lines.
const nombreDoc = (pais) => (pais === 'BO' && LOC.lang === 'es' ? 'C.I.' : PAIS(pais).doc);

// A signature: the picture over the line, then the role, the name and the document.
function firma(doc, x, w, y, img, rol, nombre, documento) {
  ponerImg(doc, img, x + 8, y, w - 16, 22, false);
  doc.setDrawColor(...PC.ink);
  doc.setLineWidth(0.3);
  doc.line(x + 6, y + 24, x + w - 6, y + 24);
  const centro = x + w / 2;
  fuente(doc, 9, 'bold');
  doc.text(pdfLat(rol), centro, y + 28.5, { align: 'center' });
  fuente(doc, 8.5, 'normal');
  if (nombre) doc.text(doc.splitTextToSize(pdfLat(nombre), w - 4)[0], centro, y + 32.5, { align: 'center' });
  if (documento) doc.text(pdfLat(documento), centro, y + 36.5, { align: 'center' });
}

const TESTIGO = { es: ['TESTIGO', 'Nombre:'], en: ['WITNESS', 'Name:'], pt: ['TESTEMUNHA', 'Nome:'] };

function firmas(doc, y, a, texto, imgs, A, pais) {
  const p = a.p, c = a.cliente || {}, ac = A.acreedor || {};
  const roles = rolesContrato(texto) || [tr('EL ACREEDOR'), tr('EL DEUDOR')];
  const tipoDoc = nombreDoc(pais);
  const conDoc = (num, exp = '') => (String(num || '').trim() ? `${tipoDoc} ${String(num).trim()}${String(exp || '').trim() ? ` ${String(exp).trim()}` : ''}` : '');
  const W = ancho(doc), w = (W - 2 * X) / 2, xd = X + w;
  y = espacio(doc, y + 6, 74);
  firma(doc, X, w, y, imgs.acreedor, roles[0], ac.nombre, conDoc(ac.ci));
  firma(doc, xd, w, y, imgs.deudor, roles[1], c.nombre, conDoc(c.ci, c.ciExp));
  const yh = y + 41;
  // a fingerprint is a special-category biometric datum in Spain: that model leaves it out
  if (pais !== 'ES') {
    const xh = xd + (w - 30) / 2;
    doc.setDrawColor(...PC.line);
    doc.setLineWidth(0.3);
    doc.rect(xh, yh, 30, 34, 'S');
    ponerImg(doc, imgs.huella, xh + 1, yh + 1, 28, 32, false);
    fuente(doc, 7.5, 'normal', PC.muted);
    doc.text(pdfTxt('Impresión dactilar del deudor'), xd + w / 2, yh + 38, { align: 'center' });
  }
  if (p.garantiaTipo === 'personal' && String(p.garanteNombre || '').trim()) {
    firma(doc, X, w, yh, null, tr('GARANTE'), p.garanteNombre, conDoc(p.garanteCi));
  }
  if (/testemunha|testigo|witness/i.test(texto)) {
    const [palabra, nombre] = LT(TESTIGO);
    const yt = espacio(doc, yh + 48, 30);
    [X, xd].forEach((x, i) => {
      doc.setDrawColor(...PC.ink);
      doc.setLineWidth(0.3);
      doc.line(x + 6, yt + 12, x + w - 6, yt + 12);
      fuente(doc, 9, 'bold');
      doc.text(`${palabra} ${i + 1}`, x + 6, yt + 16.5);
      fuente(doc, 8.5, 'normal');
      doc.text(pdfLat(`${nombre} ${'_'.repeat(20)}   ${tipoDoc}: ${'_'.repeat(12)}`), x + 6, yt + 21);
    });
  }
}

// Draws the contract and its annex into `doc`, in the contract's language; a new page first when asked.
export async function contratoEn(doc, a, nuevaPagina = false) {
  const A = AJ(), p = a.p, c = a.cliente || {}, pais = paisContrato(A), hoy = (D && D.hoy) || hoyStr();
  const imgs = await imagenesContrato(p, c, A);
  conLangContrato(() => {
    const texto = llenarPlantilla(p, c, A, hoy);
    if (nuevaPagina) doc.addPage();
    const W = ancho(doc);
    fuente(doc, 13, 'bold');
    doc.text(pdfTxt('CONTRATO PRIVADO DE PRÉSTAMO DE DINERO'), W / 2, 20, { align: 'center' });
    const reest = (p.reest || []).length > 0;
    fuente(doc, 8.5, 'normal', PC.muted);
    doc.text(pdfLat(`${p.codigo || ''} · ${c.nombre || ''}${reest ? ` · ${tr('condiciones originales')}` : ''}`), W / 2, 25.5, { align: 'center' });
    const y = parrafos(doc, 33, texto);
    firmas(doc, y, a, texto, imgs, A, pais);

    doc.addPage();
    const sub = `${c.nombre || ''} · ${p.codigo || ''} · ${tr('forma parte indivisible del contrato')}${reest ? ` · ${tr('plan original')}` : ''}`;
    const y0 = cabecera(doc, 'Anexo: plan de pagos', sub);
    tablaPlan(doc, y0, analisisInicial(p, A, hoy).rows, null, false, a.mon);
  }, pais);
}

export async function pdfContrato(a) {
  const doc = nuevoPDF();
  monedaDoc(a.mon);
  await contratoEn(doc, a, false);
  conLangContrato(() => pies(doc, a.p.codigo), paisContrato(AJ()));
  return doc;
}

// ---------- the dispatcher's entry ----------

const MSG = {
  es: (n, c) => `Hola ${n}, le envío el contrato de su préstamo ${c} con su plan de pagos.`,
  en: (n, c) => `Hello ${n}, here is the contract of your loan ${c} with its payment schedule.`,
  pt: (n, c) => `Olá ${n}, envio o contrato do seu empréstimo ${c} com o plano de pagamento.`,
};

registrarDoc('contrato', {
  titulo: 'Contrato de préstamo',
  datos: prestamoDe,
  sub: ({ a }) => `${a.cliente.nombre} · ${a.p.codigo}`,
  construir: ({ a }) => pdfContrato(a),
  nombre: ({ a }) => `${LT({ es: 'contrato', en: 'contract', pt: 'contrato' })}-${a.p.codigo}-${slug(a.cliente.nombre)}.pdf`,
  para: ({ cliente }) => contacto(cliente),
  asunto: ({ a }) => `${tr('Contrato de préstamo')} ${a.p.codigo}`,
  texto: ({ a }) => LT(MSG)(firstName(a.cliente.nombre), a.p.codigo),
  registro: ({ a }) => ({ texto: 'Contrato', ref: a.p.id, prestamoId: a.p.id }),
});

ACT['doc-contrato'] = (el) => abrirEnvio('contrato', el.dataset.id);

// The collection file draws the contract from the new page it has just added.
GANCHO.paginasContrato = (doc, a) => contratoEn(doc, a, false);
