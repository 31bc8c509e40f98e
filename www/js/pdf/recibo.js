// The receipt of a payment on A5: the amount and its words in a box, what it paid, and the signature.
import { ACT } from '../views/registro.js';
import { S, D } from '../app/estado.js';
import { AJ } from '../app/almacen.js';
import { money, fdate, sonLetras, firstName } from '../core/valores.js';
import { tr, LT } from '../core/traduccion.js';
import { docId } from '../core/region.js';
import { MODAL } from '../core/finanzas/pagos.js';
import { nuevoPDF, cabecera, pies, pares, espacio, ponerImg, fuente, ancho, monedaDoc, slug, pdfTxt, pdfLat, PC, MARGEN, leerImgs } from './kit.js';
import { registrarDoc, generarDoc, abrirEnvio } from './generar.js';
import { dato, mixto, contacto } from './plan.js';

const TITULO = { es: (n) => `Recibo de pago N° ${n}`, en: (n) => `Payment receipt No. ${n}`, pt: (n) => `Recibo de pagamento N.º ${n}` };

export async function pdfRecibo(pg, a) {
  const A = AJ(), mon = a.mon, c = a.cliente || {};
  const firmaId = A.firmaAcreedor;
  const imgs = firmaId ? await leerImgs([firmaId]) : {};
  const doc = nuevoPDF('p', 'a5');
  monedaDoc(mon);
  const W = ancho(doc);
  // the title carries its own translation: the receipt number must not be taken for a value to carry over
  const titulo = LT(TITULO)(pg.recibo);
  let y = cabecera(doc, '', `${fdate(pg.fecha)} · ${tr('Préstamo')} ${a.p.codigo}`);
  fuente(doc, 16, 'bold');
  doc.text(pdfLat(titulo), MARGEN, 33);

  const caja = W - 2 * MARGEN;
  doc.setFillColor(...PC.soft);
  doc.roundedRect(MARGEN, y, caja, 22, 2, 2, 'F');
  fuente(doc, 8, 'normal', PC.muted);
  doc.text(pdfTxt('La suma de').toUpperCase(), MARGEN + 4, y + 6);
  fuente(doc, 18, 'bold');
  doc.text(pdfLat(money(pg.monto, mon)), MARGEN + 4, y + 14);
  fuente(doc, 8.5, 'normal', PC.muted);
  doc.text(doc.splitTextToSize(pdfLat(sonLetras(pg.monto, mon)), caja - 32)[0], MARGEN + 4, y + 19);
  y += 28;

  const d = a.det[pg.id] || {};
  const concepto = pg.tipo === 'abono' || d.tipo === 'abono' ? 'Abono a capital' : d.cuotaN ? `Cuota ${d.cuotaN} de ${a.n}` : 'Pago';
  y = pares(doc, y, [
    ['Recibí de', dato(`${c.nombre || ''}${c.ci ? ` · ${docId()} ${c.ci}` : ''}`)],
    ['Concepto', concepto],
    ['Aplicado a interés', dato(money(d.interes || 0, mon))],
    ['Aplicado a capital', dato(money(d.capital || 0, mon))],
    ['Mora', dato(money(d.mora || pg.mora || 0, mon))],
    ['Modalidad', mixto(MODAL[pg.modalidad] || MODAL.efectivo, pg.comprobante ? ` · Ref. ${pg.comprobante}` : '')],
    ['Saldo del préstamo', dato(money(a.saldo, mon))],
    ['Recibido por', dato(pg.por || A.acreedor.nombre)],
  ], 2);

  y = espacio(doc, y, 34) + 6;
  ponerImg(doc, imgs[firmaId], (W - 50) / 2, y, 50, 18, false);
  doc.setDrawColor(...PC.ink);
  doc.setLineWidth(0.3);
  doc.line((W - 60) / 2, y + 20, (W + 60) / 2, y + 20);
  fuente(doc, 8.5, 'normal');
  doc.text(A.acreedor.nombre ? pdfLat(A.acreedor.nombre) : pdfTxt('Recibí conforme'), W / 2, y + 24, { align: 'center' });
  fuente(doc, 7.5, 'normal', PC.muted);
  doc.text(pdfTxt('Recibí conforme'), W / 2, y + 28, { align: 'center' });
  pies(doc, pg.recibo);
  return doc;
}

const ASUNTO = { es: (n) => `Recibo de pago ${n}`, en: (n) => `Payment receipt ${n}`, pt: (n) => `Recibo de pagamento ${n}` };
const MSG = {
  es: (n, r, m, s) => `Hola ${n}, le envío el recibo ${r} por ${m}. Saldo pendiente: ${s}. Gracias.`,
  en: (n, r, m, s) => `Hello ${n}, here is receipt ${r} for ${m}. Outstanding balance: ${s}. Thank you.`,
  pt: (n, r, m, s) => `Olá ${n}, envio o recibo ${r} de ${m}. Saldo pendente: ${s}. Obrigado.`,
};

registrarDoc('recibo', {
  titulo: 'Recibo de pago',
  datos: (id) => {
    const pg = S.pagos[id];
    const a = pg && D && D.Lmap[pg.prestamoId];
    if (!pg || !a) return { error: 'Recibo no encontrado.' };
    return { pg, a, cliente: a.cliente, nombreCliente: a.cliente.nombre };
  },
  sub: ({ pg, cliente }) => `${cliente.nombre} · ${pg.recibo}`,
  construir: ({ pg, a }) => pdfRecibo(pg, a),
  nombre: ({ pg, cliente }) => `${LT({ es: 'recibo', en: 'receipt', pt: 'recibo' })}-${pg.recibo}-${slug(cliente.nombre)}.pdf`,
  para: ({ cliente }) => contacto(cliente),
  asunto: ({ pg }) => LT(ASUNTO)(pg.recibo),
  texto: ({ pg, a }) => LT(MSG)(firstName(a.cliente.nombre), pg.recibo, money(pg.monto, a.mon), money(a.saldo, a.mon)),
  registro: ({ pg, a }) => ({ texto: `Recibo ${pg.recibo}`, ref: a.p.id, prestamoId: a.p.id }),
});

ACT['recibo-wa'] = (el) => generarDoc('recibo', el.dataset.id, 'whatsapp');
ACT['recibo-mas'] = (el) => abrirEnvio('recibo', el.dataset.id);
