// The client report: the debtor block and the photo pages (shared with the collection file), payment
// behaviour, loans, payments, collection actions, references and notes.
import { ACT } from '../views/registro.js';
import { S, D, LOC } from '../app/estado.js';
import { money, pct, fdate, hoyStr, fmtNum } from '../core/valores.js';
import { tr, LT } from '../core/traduccion.js';
import { docId } from '../core/region.js';
import { DOCS } from '../core/catalogos.js';
import { FREQ_PL } from '../core/finanzas/planes.js';
import { GESTION } from '../app/operaciones.js';
import {
  nuevoPDF, cabecera, pies, seccion, pares, espacio, ponerImg, tablaBase, fuente, ancho, parrafo, leerImgs, sinTr, celdaEstado,
  pdfTxt, pdfLat, slug, PC, MARGEN,
} from './kit.js';
import { registrarDoc, abrirEnvio } from './generar.js';
import { dato, aplicadoA } from './plan.js';

const CIVIL = { soltero: 'Soltero(a)', casado: 'Casado(a)', conviviente: 'Conviviente', divorciado: 'Divorciado(a)', viudo: 'Viudo(a)' };
const VIVIENDA = { propia: 'Propia', alquiler: 'Alquiler', anticretico: 'Anticrético', familiar: 'Familiar' };
// A stored value of a fixed table prints its label (translated); any other value as it was typed.
const etiqueta = (tabla, v) => (v && Object.hasOwn(tabla, v) ? tabla[v] : dato(v));

const FOTOS = ['rostro', 'ci_a', 'ci_r', 'huella', 'firma', 'fachada', 'mapa'];
// The client's images, read and measured before drawing starts.
export const imgsCliente = (c) => leerImgs(FOTOS.map((k) => c && c.docs && c.docs[k]));
const img = (imgs, c, k) => imgs[c.docs && c.docs[k]] || null;

const ubicado = (c) => c.lat !== undefined && c.lat !== null && c.lat !== '' && c.lng !== undefined && c.lng !== null && c.lng !== '';
export const enlaceMapa = (c) => `https://www.google.com/maps/search/?${new URLSearchParams({ api: '1', query: `${c.lat},${c.lng}` })}`;

function cortar(doc, t, w) {
  return doc.splitTextToSize(t, w)[0] || '';
}

export function bloqueDeudor(doc, y, c, fig, imgs) {
  const W = ancho(doc), top = y;
  ponerImg(doc, img(imgs, c, 'rostro'), MARGEN, y, 34, 42, true);
  const sc = fig && fig.score !== null && fig.score !== undefined ? fig.score : null;
  const fondo = sc === null ? PC.muted : sc >= 70 ? PC.ok : sc >= 50 ? PC.warn : PC.bad;
  doc.setFillColor(...fondo);
  doc.roundedRect(W - MARGEN - 38, y, 38, 20, 2, 2, 'F');
  fuente(doc, 17, 'bold', PC.blanco);
  doc.text(sc === null ? '—' : String(sc), W - MARGEN - 19, y + 9, { align: 'center' });
  fuente(doc, 8, 'normal', PC.blanco);
  doc.text(pdfTxt(fig && fig.cal ? fig.cal.t : 'Nuevo'), W - MARGEN - 19, y + 17, { align: 'center' });
  const anchoTxt = W - MARGEN - 38 - 4 - 52;
  const lineas = [
    ['Nombre', c.nombre],
    [docId(), [c.ci, c.ciExp].filter(Boolean).join(' ')],
    ['Celular · correo', [c.celular, c.correo].filter(Boolean).join(' · ')],
    ['Ocupación · trabajo', [c.ocupacion, c.trabajo].filter(Boolean).join(' · ')],
  ];
  lineas.forEach(([l, v], i) => {
    const ly = y + 3 + 9 * i;
    fuente(doc, 7.5, 'normal', PC.muted);
    // the document's name is the country's own (CI, DNI, CPF…): never looked up
    doc.text((i === 1 ? pdfLat(l) : pdfTxt(l)).toUpperCase(), 52, ly);
    fuente(doc, 9.5, 'bold');
    doc.text(cortar(doc, pdfLat(v) || '—', anchoTxt), 52, ly + 4);
  });
  y = Math.max(top + 44, top + 3 + 9 * 4) + 2;
  const n = DOCS.length;
  y = pares(doc, y + 4, [
    ['Nacimiento', dato(c.nacimiento ? fdate(c.nacimiento) : '')],
    ['Estado civil', etiqueta(CIVIL, c.civil)],
    ['Ingreso mensual', dato(c.ingreso ? money(c.ingreso) : '')],
    ['Vivienda', etiqueta(VIVIENDA, c.vivienda)],
    ['Cliente desde', dato(c.fechaRegistro ? fdate(c.fechaRegistro) : '')],
    ['Expediente', `${fig ? fig.exp || 0 : 0} de ${n} documentos`],
  ], 3);
  y = seccion(doc, y + 2, 'Domicilio');
  const coords = ubicado(c) ? `${Number(c.lat).toFixed(6)}, ${Number(c.lng).toFixed(6)}${Number(c.acc) > 0 ? ` (±${Math.round(c.acc)} m)` : ''}` : '';
  y = pares(doc, y, [
    ['Dirección', dato([c.direccion, c.zona, c.ciudad].filter(Boolean).join(', '))],
    ['Referencias', dato(c.refDomicilio)],
    ['Coordenadas GPS', dato(coords)],
    ['Registrada', dato(c.gpsFecha ? fdate(String(c.gpsFecha).slice(0, 10)) : '')],
  ], 2);
  if (coords) {
    y = espacio(doc, y, 6);
    fuente(doc, 8.5, 'normal', PC.brand2);
    doc.textWithLink(pdfTxt('Abrir en Google Maps'), MARGEN, y, { url: enlaceMapa(c) });
    y += 5;
  }
  return y;
}

function leyenda(doc, t, x, y, w) {
  fuente(doc, 7.5, 'normal', PC.muted);
  doc.text(pdfLat(t), x + w / 2, y, { align: 'center' });
}

export function fotosDeudor(doc, y, c, imgs) {
  const W = ancho(doc), caja = (W - 28) / 2;
  const mapa = img(imgs, c, 'mapa'), fachada = img(imgs, c, 'fachada');
  if (mapa || fachada || ubicado(c)) {
    y = espacio(doc, y, 58);
    ponerImg(doc, mapa, MARGEN, y, caja, 54, true);
    if (!mapa) {
      fuente(doc, 8, 'normal', PC.muted);
      const t = ubicado(c) ? 'Vista del mapa no disponible. Usa el enlace «Abrir en Google Maps».' : 'Sin ubicación registrada.';
      doc.text(doc.splitTextToSize(pdfTxt(t), caja - 6), MARGEN + caja / 2, y + 26, { align: 'center' });
    }
    ponerImg(doc, fachada, MARGEN + caja + 4, y, caja, 54, true);
    leyenda(doc, tr('Ubicación'), MARGEN, y + 58, caja);
    leyenda(doc, tr('Fachada'), MARGEN + caja + 4, y + 58, caja);
    y += 62;
  }
  y = espacio(doc, y, 75);
  y = seccion(doc, y, 'Documentos de identidad');
  y = espacio(doc, y, 60);
  // the identity document's sides are named in the app's language already
  const nombreDoc = (k) => (DOCS.find((d) => d.k === k) || { t: k }).t;
  ponerImg(doc, img(imgs, c, 'ci_a'), MARGEN, y, caja, 52, true);
  ponerImg(doc, img(imgs, c, 'ci_r'), MARGEN + caja + 4, y, caja, 52, true);
  leyenda(doc, nombreDoc('ci_a'), MARGEN, y + 56, caja);
  leyenda(doc, nombreDoc('ci_r'), MARGEN + caja + 4, y + 56, caja);
  y += 60;
  y = espacio(doc, y, 44);
  ponerImg(doc, img(imgs, c, 'huella'), MARGEN, y, 32, 38, true);
  ponerImg(doc, img(imgs, c, 'firma'), 50, y + 6, 80, 28, false);
  doc.setDrawColor(...PC.ink);
  doc.setLineWidth(0.3);
  doc.line(50, y + 35, 130, y + 35);
  leyenda(doc, tr('Impresión dactilar'), MARGEN, y + 42, 32);
  leyenda(doc, tr('Firma'), 50, y + 39, 80);
  return y + 52;
}

export function tablaReferencias(doc, y, c) {
  y = seccion(doc, y, 'Referencias personales');
  const ref = (n, r) => dato([n, r].filter(Boolean).join(' · '));
  return pares(doc, y, [
    ['Referencia 1', ref(c.refNombre, c.refRel)], ['Celular', dato(c.refTel)],
    ['Referencia 2', ref(c.ref2Nombre, c.ref2Rel)], ['Celular', dato(c.ref2Tel)],
  ], 2);
}

// A collection action's detail: the promise first, then the note; printed as typed.
export function detalleGestion(g, mon) {
  let s = '';
  if (g.tipo === 'promesa' && g.promesaFecha) {
    s = `${tr(`Prometió pagar ${Number(g.promesaMonto) > 0 ? `${money(g.promesaMonto, mon)} ` : ''}el ${fdate(g.promesaFecha)}.`)} `;
  }
  return pdfLat(s) + pdfLat(g.nota || '');
}

export async function pdfInforme(c) {
  const imgs = await imgsCliente(c);
  const fig = c._ || {};
  const hoy = hoyStr();
  const doc = nuevoPDF();
  let y = cabecera(doc, 'Informe del cliente', `${c.nombre || ''} · ${c.codigo || ''} · ${tr('al')} ${fdate(hoy)}`);
  y = bloqueDeudor(doc, y, c, fig, imgs);
  y = fotosDeudor(doc, y + 2, c, imgs);
  y = espacio(doc, y, 40);
  y = seccion(doc, y, 'Comportamiento de pago');
  y = pares(doc, y, [
    ['Pagos registrados', dato(String(fig.pagos || 0))],
    ['Puntuales', dato(fig.pagos ? `${fig.puntuales} (${pct(fig.puntuales / fig.pagos, 0)})` : '—')],
    ['Atraso promedio', `${fmtNum(fig.prom || 0, 1)} días`],
    ['Atraso actual', `${fig.atrasoAct || 0} días`],
    ['Promesas incumplidas', dato(String(fig.incumplidas || 0))],
    ['Préstamos cancelados', dato(String(fig.cancelados || 0))],
    ['Capital prestado (histórico)', dato(money(fig.capital || 0))],
    ['Saldo por cobrar', dato(money(fig.saldo || 0))],
    ['Préstamos activos', dato(String(fig.activos || 0))],
  ], 3);
  const L = fig.rorizedod || [];
  if (L.length) {
    y = seccion(doc, y + 2, 'Préstamos');
    const pl = FREQ_PL[LOC.lang] || FREQ_PL.es;
    y = tablaBase(doc, {
      startY: y,
      head: [['Código', 'Desembolso', 'Capital', 'Interés', 'Cuotas', 'Pagadas', 'Saldo', 'Estado']],
      body: L.map((a) => [sinTr(a.p.codigo), sinTr(fdate(a.p.fecha)), sinTr(money(a.capitalPrestado, a.mon)), sinTr(pct(a.tm, 2)),
        sinTr(`${a.n} ${pl[a.act.t.frecuencia] || pl.mensual}`), sinTr(`${a.filas.filter((f) => f.estado === 'Pagada').length}/${a.n}`),
        sinTr(money(a.saldo, a.mon)), celdaEstado(a.estado)]),
      columnStyles: { 2: { halign: 'right' }, 6: { halign: 'right' } },
    }) + 8;
  }
  const pagos = L.flatMap((a) => a.pagos.map((pg) => ({ pg, a }))).sort((x, z) => (x.pg.fecha < z.pg.fecha ? 1 : x.pg.fecha > z.pg.fecha ? -1 : 0));
  if (pagos.length) {
    y = seccion(doc, y, 'Historial de pagos');
    y = tablaBase(doc, {
      startY: y,
      head: [['Fecha', 'Recibo', 'Préstamo', 'Monto', 'Concepto', 'Puntualidad']],
      body: pagos.map(({ pg, a }) => {
        const d = a.det[pg.id] || {};
        const punt = d.atraso > 0 ? `${d.atraso} d` : 'Puntual';
        const concepto = aplicadoA(a, pg).replace(/ · .*$/, '');
        return [sinTr(fdate(pg.fecha)), sinTr(pg.recibo), sinTr(a.p.codigo), sinTr(money(pg.monto, a.mon)), concepto,
          { content: punt, styles: { textColor: punt === 'Puntual' ? PC.ok : PC.bad } }];
      }),
      columnStyles: { 3: { halign: 'right' } },
    }) + 8;
  }
  const gest = L.flatMap((a) => Object.values(S.gestiones).filter((g) => g.prestamoId === a.p.id).map((g) => ({ g, a })))
    .sort((x, z) => (x.g.fecha < z.g.fecha ? 1 : x.g.fecha > z.g.fecha ? -1 : 0));
  if (gest.length) {
    y = seccion(doc, y, 'Gestiones de cobranza');
    y = tablaBase(doc, {
      startY: y,
      head: [['Fecha', 'Tipo', 'Préstamo', 'Detalle']],
      body: gest.map(({ g, a }) => [sinTr(fdate(String(g.fecha).slice(0, 10))), GESTION[g.tipo] || g.tipo, sinTr(a.p.codigo), sinTr(detalleGestion(g, a.mon))]),
      columnStyles: { 3: { cellWidth: 95 } },
    }) + 8;
  }
  y = tablaReferencias(doc, espacio(doc, y, 30), c);
  if (c.notas) {
    y = seccion(doc, y + 2, 'Notas');
    fuente(doc, 9, 'normal');
    parrafo(doc, y, pdfLat(c.notas), 4.2);
  }
  pies(doc, 'Documento confidencial con datos personales');
  return doc;
}

registrarDoc('informe', {
  titulo: 'Informe del cliente',
  sinCliente: true,
  datos: (id) => {
    const c = D && D.cliMap[id];
    return c ? { c, nombreCliente: c.nombre } : { error: 'Cliente no encontrado.' };
  },
  sub: ({ c }) => c.nombre,
  construir: ({ c }) => pdfInforme(c),
  nombre: ({ c }) => `${LT({ es: 'informe', en: 'report', pt: 'relatorio' })}-${c.codigo}-${slug(c.nombre)}.pdf`,
  asunto: ({ c }) => `${tr('Informe del cliente')} ${c.nombre}`,
  texto: ({ c }) => `${tr('Informe del cliente')} ${c.nombre} · ${fdate(hoyStr())}`,
  registro: ({ c }) => ({ texto: 'Informe del cliente', ref: c.id }),
});

// The client-file button names the client report by its screen's word.
const ALIAS = { 'informe-cliente': 'informe' };
ACT['doc-enviar'] = (el) => abrirEnvio(ALIAS[el.dataset.doc] || el.dataset.doc, el.dataset.id || '');
