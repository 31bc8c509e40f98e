// The collection case file a lawyer receives: the debt summary and the statement of overdue instalments,
// the debtor with photos, guarantee, actions, payments and plan; sending it records the dispatch.
import { GANCHO } from '../views/registro.js';
import { S, D, META } from '../app/estado.js';
import { AJ, guardar, bitacora } from '../app/almacen.js';
import { hojaActual, cerrarHoja } from '../app/hojas.js';
import { toast, conProgreso } from '../app/avisos.js';
import { render } from '../app/dibujo.js';
import { entregar } from '../app/entrega.js';
import { guardarGestion, GESTION } from '../app/operaciones.js';
import { r2, money, pct, fdate, hoyStr, ahoraISO } from '../core/valores.js';
import { tr, LT } from '../core/traduccion.js';
import { docId, nombreMoneda } from '../core/region.js';
import { FREQ, METODO, GARANTIA } from '../core/finanzas/planes.js';
import {
  nuevoPDF, cabecera, pies, seccion, pares, espacio, ponerImg, tablaBase, tablaPlan, fuente, ancho, parrafo, leerImgs, sinTr, celda,
  celdaEstado, monedaDoc, pdfTxt, pdfLat, slug, prepararPDF, PC, MARGEN, ARRIBA,
} from './kit.js';
import { PDF_MIME } from './generar.js';
import { dato, tablaPagos } from './plan.js';
import { bloqueDeudor, fotosDeudor, tablaReferencias, detalleGestion, imgsCliente } from './informe.js';

const EXIGIBLE = [248, 222, 216];
export const vencidas = (a) => a.filas.filter((f) => String(f.estado).startsWith('Vencida'));

// Boxes across the width: [label, value, tone]; tone "mal" prints the value in the overdue colour,
// "exigible" also fills the box.
export function cajas(doc, y, items, alto, tamEtiqueta, tamValor, fondo = PC.soft) {
  const n = items.length, W = ancho(doc) - 2 * MARGEN, w = (W - 3 * (n - 1)) / n;
  items.forEach(([l, v, tono], i) => {
    const x = MARGEN + i * (w + 3);
    const resalta = !!tono;
    doc.setFillColor(...(tono === 'exigible' ? EXIGIBLE : fondo));
    doc.roundedRect(x, y, w, alto, 1.5, 1.5, 'F');
    fuente(doc, tamEtiqueta, 'normal', PC.muted);
    doc.text(doc.splitTextToSize(pdfTxt(l).toUpperCase(), w - 4)[0], x + 2, y + 5);
    fuente(doc, tamValor, 'bold', resalta ? PC.bad : PC.ink);
    doc.text(doc.splitTextToSize(pdfLat(v), w - 4)[0], x + 2, y + alto - 4.5);
  });
  return y + alto + 5;
}

function notaMora(a, A) {
  let s = `Mora calculada al ${fdate(hoyStr())} con ${pct(a.tasaMora, 3)} diario sobre ${a.sobreCuota ? 'la cuota' : 'el capital'} vencido`;
  if (a.gracia > 0) s += `, con ${a.gracia} días de gracia`;
  if (a.moraLimitada) s += ` (la mora pactada de ${pct(a.tasaPactada, 3)} se limita por el tope de ${pct(Number(A.tasaMax) || 0, 2)} mensual)`;
  return `${s}. Montos referenciales: verifíquelos con el contrato y la ley aplicable.`;
}

const fotosPrestamo = (p, tipo) => (Array.isArray(p.adjuntos) ? p.adjuntos : []).filter((f) => f && f.tipo === tipo && f.id);

function fotosAdjuntas(doc, y, lista, imgs, titulo, alto) {
  if (!lista.length) return y;
  y = seccion(doc, y, titulo);
  const w = (ancho(doc) - 2 * MARGEN) / 2 - 2;
  for (let i = 0; i < lista.length; i += 2) {
    y = espacio(doc, y, alto + 6);
    ponerImg(doc, imgs[lista[i].id], MARGEN, y, w, alto, true);
    if (lista[i + 1]) ponerImg(doc, imgs[lista[i + 1].id], MARGEN + w + 4, y, w, alto, true);
    y += alto + 4;
  }
  return y;
}

export async function pdfExpediente(a, ab, op = {}) {
  const p = a.p, c = a.cliente, mon = a.mon, A = AJ(), hoy = hoyStr();
  const conFotos = op.fotos !== false;
  const garantia = fotosPrestamo(p, 'garantia'), contrato = fotosPrestamo(p, 'contrato');
  const firma = p.firmaContrato;
  const imgs = conFotos ? { ...await imgsCliente(c), ...await leerImgs([...garantia, ...contrato].map((f) => f.id).concat(firma || [])) } : {};
  const doc = nuevoPDF();
  monedaDoc(mon);
  let y = cabecera(doc, 'Expediente de cobranza', `${c.nombre} · ${p.codigo} · ${tr('al')} ${fdate(hoy)}`);
  const ac = A.acreedor, cuenta = META.cuenta || {};
  y = pares(doc, y, [
    ['Para', dato(ab ? `${ab.nombre || ''}${ab.matricula ? ` · ${tr('Matrícula')} ${ab.matricula}` : ''}` : '')],
    ['Estudio jurídico', dato(ab && ab.estudio)],
    ['Acreedor', dato(`${ac.nombre || cuenta.nombre || ''}${ac.ci ? ` · ${docId()} ${ac.ci}` : ''}`)],
    ['Contacto del acreedor', dato([ac.celular, cuenta.correo, ac.domicilio].filter(Boolean).join(' · '))],
  ], 2);

  y = seccion(doc, y + 2, 'Resumen de la deuda');
  const venc = vencidas(a);
  y = cajas(doc, y, [
    ['Exigible hoy', money(r2(a.vencido + a.mora), mon), 'exigible'], ['Monto vencido', money(a.vencido, mon)],
    ['Mora estimada', money(a.mora, mon)], ['Saldo total del préstamo', money(a.saldo, mon)], ['Días de atraso', String(a.atraso)],
  ], 17, 6.6, 10);
  const ult = a.pagos[a.pagos.length - 1];
  const judicial = p.situacion === 'judicial';
  const filas = [
    ['Capital prestado', dato(money(a.capitalPrestado, mon))], ['Desembolso', dato(fdate(p.fecha))],
    ['Interés pactado', `${pct(a.tm, 2)} mensual`],
    ['Plan', `${a.n} cuotas · ${(FREQ[a.act.t.frecuencia] || FREQ.mensual).t} · ${a.met === 'liquidacion' ? 'Liquidación' : METODO[a.met]}`],
    ['Cuotas pagadas', `${a.filas.filter((f) => f.estado === 'Pagada').length} de ${a.n}`],
    ['Cuotas vencidas impagas', dato(String(venc.length))],
    ['Primer incumplimiento', dato(venc.length ? fdate(venc[0].fecha) : '')],
    ['Último pago', ult ? dato(`${fdate(ult.fecha)} · ${money(ult.monto, mon)}`) : 'Sin pagos'],
    ['Total pagado', dato(money(a.pagos.reduce((s, pg) => r2(s + (Number(pg.monto) || 0)), 0), mon))],
    ['Saldo de capital', dato(money(a.saldoCap, mon))],
    ['Mora pactada', `${pct(a.tasaPactada, 3)} diario`],
    ['Estado', `${judicial ? 'En proceso judicial' : a.estado}${a.refinanciado && !judicial ? ' · Reestructurado' : ''}`],
  ];
  if (mon !== A.moneda) filas.push(['Moneda', dato(`${mon} · ${nombreMoneda(mon)}`)]);
  y = pares(doc, y, filas, 3);
  if (venc.length >= 2) {
    fuente(doc, 8.2, 'normal', PC.bad);
    y = parrafo(doc, y + 1, pdfTxt(`Hay ${venc.length} cuotas vencidas impagas. Si el contrato prevé el vencimiento anticipado por falta de pago de dos o más cuotas, el saldo total exigible sería ${money(r2(a.saldo + a.mora), mon)} (saldo del préstamo más mora estimada).`), 3.8) + 2;
  }
  if (venc.length) {
    y = seccion(doc, y + 2, 'Liquidación de cuotas vencidas');
    let ti = 0, tc = 0, tm = 0, tt = 0;
    const body = venc.map((f) => {
      const tot = r2(f.pendiente + f.mora);
      ti = r2(ti + f.pendInt); tc = r2(tc + f.pendCap); tm = r2(tm + f.mora); tt = r2(tt + tot);
      return [sinTr(f.j), sinTr(fdate(f.fecha)), sinTr(f.diasAtraso || 0), celda(f.pendInt), celda(f.pendCap), celda(f.mora), celda(tot)];
    });
    y = tablaBase(doc, {
      startY: y, head: [['N°', 'Vencimiento', 'Días de atraso', 'Interés pendiente', 'Capital pendiente', 'Mora', 'Total']], body,
      foot: [[{ content: 'Totales', colSpan: 3 }, celda(ti), celda(tc), celda(tm), celda(tt)]],
      columnStyles: { 0: { halign: 'center', cellWidth: 10 }, 2: { halign: 'center' }, 3: { halign: 'right' }, 4: { halign: 'right' }, 5: { halign: 'right' }, 6: { halign: 'right' } },
    });
    fuente(doc, 7.5, 'normal', PC.muted);
    parrafo(doc, y + 4, pdfTxt(notaMora(a, A)), 3.4);
  }

  doc.addPage();
  y = seccion(doc, ARRIBA, 'Datos del deudor');
  y = bloqueDeudor(doc, y, c, c._ || {}, imgs);
  y = tablaReferencias(doc, y + 2, c);
  y = seccion(doc, y + 2, 'Garantía');
  const garante = [p.garanteNombre, p.garanteCi ? `${docId()} ${p.garanteCi}` : '', p.garanteTel].filter(Boolean).join(' · ');
  y = pares(doc, y, [
    ['Tipo', GARANTIA[p.garantiaTipo] || GARANTIA.ninguna], ['Valor estimado', dato(Number(p.garantiaValor) > 0 ? money(p.garantiaValor, mon) : '')],
    ['Detalle', dato(p.garantiaDetalle)], ['Garante', dato(garante)],
  ], 2);
  if (conFotos) {
    y = fotosDeudor(doc, y + 2, c, imgs);
    y = fotosAdjuntas(doc, y, garantia, imgs, 'Fotos de la garantía', 60);
    y = fotosAdjuntas(doc, y, contrato, imgs, 'Contrato firmado (fotos)', 106);
    if (firma) {
      y = espacio(doc, y, 34);
      fuente(doc, 8, 'normal', PC.muted);
      const f = p.firmaContratoFecha ? ` · ${fdate(String(p.firmaContratoFecha).slice(0, 10))}` : '';
      doc.text(pdfTxt('Firma digital del deudor en el contrato') + pdfLat(f), MARGEN, y);
      ponerImg(doc, imgs[firma], MARGEN, y + 2, 70, 24, true);
      y += 30;
    }
  }

  y = seccion(doc, y + 2, 'Gestiones de cobranza');
  const gest = Object.values(S.gestiones).filter((g) => g.prestamoId === p.id).sort((x, z) => (x.fecha < z.fecha ? -1 : x.fecha > z.fecha ? 1 : 0));
  if (gest.length) {
    const estadoProm = new Map(a.promesas.map((pr) => [pr.g.id, pr.estado]));
    y = tablaBase(doc, {
      startY: y, head: [['Fecha', 'Tipo', 'Detalle', 'Promesa']],
      body: gest.map((g) => [sinTr(fdate(String(g.fecha).slice(0, 10))), GESTION[g.tipo] || g.tipo,
        sinTr(detalleGestion(g, mon)), estadoProm.has(g.id) ? celdaEstado(estadoProm.get(g.id)) : '']),
      columnStyles: { 2: { cellWidth: 100 } },
    }) + 8;
  } else {
    fuente(doc, 8.5, 'normal', PC.muted);
    doc.text(pdfTxt('No se registraron gestiones de cobranza.'), MARGEN, y + 2);
    y += 10;
  }
  y = seccion(doc, y, 'Pagos registrados');
  if (a.pagos.length) y = tablaPagos(doc, y, a, true) + 8;
  else {
    fuente(doc, 8.5, 'normal', PC.muted);
    doc.text(pdfTxt('Sin pagos registrados.'), MARGEN, y + 2);
    y += 10;
  }
  y = seccion(doc, y, 'Plan de pagos y estado de cada cuota');
  tablaPlan(doc, y, a.filas, a.cr.segs, true, mon);
  if (op.contrato && GANCHO.paginasContrato) {
    doc.addPage();
    await GANCHO.paginasContrato(doc, a);
  }
  pies(doc, `Confidencial · ${p.codigo}`);
  return doc;
}

const VIA_ABOGADO = { correo: 'gmail' };

export function enviarExpediente(prId, ab, op = {}, accion = 'whatsapp') {
  return conProgreso('Generando el expediente…', async () => {
    const a = D && D.Lmap[prId];
    if (!a) { toast('Préstamo no encontrado.'); return false; }
    await prepararPDF();
    const doc = await pdfExpediente(a, ab, op);
    const data = doc.output('arraybuffer');
    let via = VIA_ABOGADO[accion] || accion;
    if (via === 'whatsapp' && !(ab && ab.celular)) {
      via = 'compartir';
      toast('El abogado no tiene celular registrado: elige con qué app compartir.');
    }
    const nombre = `${LT({ es: 'expediente', en: 'case-file', pt: 'dossie' })}-${a.p.codigo}-${slug(a.cliente.nombre)}.pdf`;
    const ok = await entregar({
      nombre, mime: PDF_MIME, data, accion: via, telefono: (ab && ab.celular) || '', correo: via === 'gmail' ? (ab && ab.correo) || '' : '',
      asunto: `${tr('Expediente de cobranza')} ${a.p.codigo} · ${a.cliente.nombre}`, texto: op.mensaje || '', copia: via !== 'guardar',
    });
    if (!ok) return false;
    const enviado = via !== 'guardar';
    const p = { ...S.rorizedod[prId] };
    if (enviado) p.envios = [...(p.envios || []), { fecha: ahoraISO(), abogadoId: (ab && ab.id) || '', abogado: (ab && ab.nombre) || '', accion: via }];
    if (op.judicial) p.situacion = 'judicial';
    if (enviado || op.judicial) await guardar('rorizedod', p);
    const judicial = op.judicial ? ' · En proceso judicial' : '';
    if (enviado) await guardarGestion({ prestamoId: prId, tipo: 'abogado', fecha: hoyStr(), nota: `Expediente enviado a ${(ab && ab.nombre) || ''}${judicial}` });
    bitacora('documento', prId, enviado ? `Expediente de cobranza enviado a ${(ab && ab.nombre) || ''}${judicial}` : 'Expediente de cobranza guardado');
    const h = hojaActual();
    if (h && h.nombre === 'enviarAbogado') cerrarHoja();
    render();
    return true;
  });
}

GANCHO.enviarExpediente = enviarExpediente;
