// The portfolio report on A4 landscape: key figures, every loan by status, arrears by age, the next 30
// days of collections, client scores and this month's payments. Totals in the main currency.
import { D, META } from '../app/estado.js';
import { r2, nfm, money, pct, fdate, flarga, fmtNum, hoyStr, MESL } from '../core/valores.js';
import { tr, LT } from '../core/traduccion.js';
import { docId, conv } from '../core/region.js';
import { FREQ } from '../core/finanzas/planes.js';
import { MODAL } from '../core/finanzas/pagos.js';
import { nuevoPDF, cabecera, pies, seccion, tablaBase, fuente, sinTr, celdaEstado, PC, MARGEN } from './kit.js';
import { cajas } from './expediente.js';
import { registrarDoc } from './generar.js';

const ORDEN = { 'En mora': 0, 'Vence hoy': 1, 'Vence mañana': 2, 'Por vencer': 3, 'Al día': 4 };
const der = { halign: 'right' };
// An amount in a loan's own currency, without symbol, printed as it is.
const cm = (x, mon) => sinTr(nfm(x, mon));

export function pdfCartera(datos = D) {
  const hoy = hoyStr(), A = datos.A, main = A.moneda, mes = hoy.slice(0, 7);
  const L = datos.L;
  const monedas = new Set(L.map((a) => a.mon));
  const varias = monedas.size > 1 || L.some((a) => a.mon !== main);
  const clientes = new Set(L.map((a) => a.p.clienteId)).size;
  const doc = nuevoPDF('l', 'a4');
  let sub = `${tr(`Al ${flarga(hoy)}`)} · ${tr(`${L.length} préstamos`)} · ${tr(`${clientes} clientes`)}`;
  if (varias) sub += ` · ${tr('totales en')} ${main}`;
  let y = cabecera(doc, 'Informe de cartera', sub);
  const c = datos.cartera;
  const delMes = (datos.porMes && datos.porMes[mes]) || { cobrado: 0 };
  y = cajas(doc, y, [
    ['Capital colocado', money(c.colocado, main)], ['Por cobrar', money(c.porCobrar, main)],
    ['Vencido + mora', money(r2(c.vencido + c.mora), main), 'mal'], ['Morosidad', pct(c.morosidad, 1)],
    ['Ganancia cobrada', money(c.ganancia, main)], ['Cobrado este mes', money(delMes.cobrado, main)],
    ['Caja disponible', money(datos.caja ? datos.caja.saldo : 0, main)],
  ], 16, 6.8, 10.5);

  // ---- loans ----
  y = seccion(doc, y + 1, 'Préstamos');
  const orden = new Intl.Collator();
  const lista = L.slice().sort((x, z) => (ORDEN[x.estado] ?? 5) - (ORDEN[z.estado] ?? 5)
    || orden.compare(String(x.cliente.nombre || ''), String(z.cliente.nombre || '')));
  let capital = 0, saldoCap = 0;
  const body = lista.map((a) => {
    capital = r2(capital + (varias ? conv(a.capitalPrestado, a.mon) : a.capitalPrestado));
    if (a.activo) saldoCap = r2(saldoCap + (varias ? conv(a.saldoCap, a.mon) : a.saldoCap));
    const pag = a.k;
    const fila = [sinTr(a.p.codigo), sinTr(a.cliente.nombre), sinTr(a.cliente.celular), sinTr(fdate(a.p.fecha))];
    if (varias) fila.push(sinTr(a.mon));
    fila.push(cm(a.capitalPrestado, a.mon), sinTr(pct(a.tm, 2)),
      `${pag}/${a.n} · ${(FREQ[a.act.t.frecuencia] || FREQ.mensual).t}`,
      sinTr(a.prox ? `${fdate(a.prox.fecha)} · ${nfm(a.prox.monto, a.mon)}` : '—'),
      sinTr(a.atraso ? `${a.atraso} d` : ''), cm(a.activo ? a.saldoCap : 0, a.mon), cm(a.activo ? a.saldo : 0, a.mon), cm(a.mora, a.mon),
      celdaEstado(`${a.estado}${a.refinanciado ? ' · R' : ''}`));
    return fila;
  });
  const head = ['Código', 'Cliente', 'Celular', 'Desembolso', ...(varias ? ['Mon.'] : []), 'Capital', 'Interés', 'Cuotas',
    'Próx. vencimiento', 'Atraso', 'Saldo capital', 'Saldo total', 'Mora', 'Estado'];
  const k = varias ? 1 : 0;
  const foot = [{ content: 'Totales', colSpan: 4 }, ...(varias ? [sinTr(main)] : []), cm(capital, main), '', '', '', '',
    cm(saldoCap, main), cm(c.porCobrar, main), cm(c.mora, main), ''];
  const columnStyles = { [4 + k]: der, [9 + k]: der, [10 + k]: der, [11 + k]: der };
  y = tablaBase(doc, { startY: y, head: [head], body, foot: [foot], columnStyles, styles: { fontSize: 7.4, cellPadding: 1.2 } });
  fuente(doc, 7, 'normal', PC.muted);
  doc.text(tr('R = reestructurado (abono, refinanciamiento o liquidación).'), MARGEN, y + 4);
  if (varias) doc.text(tr(`Montos de cada préstamo en su moneda; totales convertidos a ${main}.`), MARGEN, y + 7.5);
  y += varias ? 14 : 10;

  // ---- ageing ----
  y = seccion(doc, y, 'Cartera en mora por antigüedad');
  y = tablaBase(doc, {
    startY: y, tableWidth: 150, head: [['Atraso', 'Préstamos', 'Vencido', 'Saldo en riesgo']],
    body: c.aging.map((b) => [b.l, sinTr(b.n), cm(b.vencido, main), cm(b.saldo, main)]),
    columnStyles: { 1: der, 2: der, 3: der },
  }) + 8;

  // ---- next 30 days ----
  const prox = (datos.agenda || []).filter((it) => it.fecha >= hoy);
  if (prox.length) {
    y = seccion(doc, y, 'Cobros programados (30 días)');
    let total = 0;
    const filas = prox.map((it) => {
      total = r2(total + conv(it.pendiente, it.a.mon));
      return [sinTr(fdate(it.fecha)), sinTr(it.a.cliente.nombre), sinTr(it.a.p.codigo), sinTr(`${it.x + 1} / ${it.a.n}`),
        sinTr(money(it.pendiente, it.a.mon)), sinTr(it.a.cliente.celular)];
    });
    y = tablaBase(doc, {
      startY: y, head: [['Fecha', 'Cliente', 'Préstamo', 'Cuota', 'Monto', 'Celular']], body: filas,
      foot: [[{ content: 'Total', colSpan: 4 }, { ...sinTr(money(total, main)), styles: der }, '']], columnStyles: { 4: der },
    }) + 8;
  }

  // ---- scores ----
  const puntuados = datos.clientes.filter((cl) => cl._ && cl._.score !== null && cl._.score !== undefined)
    .sort((x, z) => z._.score - x._.score);
  if (puntuados.length) {
    y = seccion(doc, y, 'Calificación de clientes');
    y = tablaBase(doc, {
      startY: y, head: [['Cliente', sinTr(docId()), 'Celular', 'Puntaje', 'Calificación', 'Pagos', '% puntual', 'Atraso prom.', 'Atraso actual', 'Saldo']],
      body: puntuados.map((cl) => {
        const q = cl._;
        return [sinTr(cl.nombre), sinTr(cl.ci), sinTr(cl.celular), sinTr(q.score), q.cal.t, sinTr(q.pagos),
          sinTr(q.pagos ? pct(q.puntuales / q.pagos, 0) : '—'), sinTr(`${fmtNum(q.prom, 1)} d`), sinTr(`${q.atrasoAct} d`), cm(q.saldo, main)];
      }),
      columnStyles: { 3: der, 5: der, 6: der, 9: der },
    }) + 8;
  }

  // ---- this month's payments ----
  const pagos = (datos.pagos || []).filter((pg) => String(pg.fecha).startsWith(mes) && datos.Lmap[pg.prestamoId]);
  if (pagos.length) {
    y = seccion(doc, y, `Cobros de ${MESL[Number(mes.slice(5)) - 1]}`);
    const t = { monto: 0, interes: 0, capital: 0, mora: 0 };
    const filas = pagos.map((pg) => {
      const a = datos.Lmap[pg.prestamoId], d = a.det[pg.id] || {};
      t.monto = r2(t.monto + conv(pg.monto, a.mon)); t.interes = r2(t.interes + conv(d.interes || 0, a.mon));
      t.capital = r2(t.capital + conv(d.capital || 0, a.mon)); t.mora = r2(t.mora + conv(d.mora || 0, a.mon));
      return [sinTr(fdate(pg.fecha)), sinTr(pg.recibo), sinTr(a.cliente.nombre), sinTr(a.p.codigo), sinTr(money(pg.monto, a.mon)),
        cm(d.interes || 0, a.mon), cm(d.capital || 0, a.mon), cm(d.mora || 0, a.mon), MODAL[pg.modalidad] || MODAL.efectivo];
    });
    tablaBase(doc, {
      startY: y, head: [['Fecha', 'Recibo', 'Cliente', 'Préstamo', 'Monto', 'Interés', 'Capital', 'Mora', 'Modalidad']], body: filas,
      foot: [[{ content: 'Total', colSpan: 4 }, { ...sinTr(money(t.monto, main)), styles: der }, cm(t.interes, main), cm(t.capital, main), cm(t.mora, main), '']],
      columnStyles: { 4: der, 5: der, 6: der, 7: der },
    });
  }
  pies(doc, 'Informe de cartera');
  return doc;
}

registrarDoc('cartera', {
  titulo: 'Informe de cartera',
  sinCliente: true,
  datos: () => (D ? { d: D } : { error: 'Documento no encontrado.' }),
  construir: ({ d }) => pdfCartera(d),
  nombre: () => `${LT({ es: 'informe-cartera', en: 'portfolio-report', pt: 'relatorio-carteira' })}-${hoyStr()}.pdf`,
  para: () => ({ correo: (META.cuenta && META.cuenta.correo) || '' }),
  asunto: () => `${tr('Informe de cartera')} · ${fdate(hoyStr())}`,
  texto: () => `${tr('Informe de cartera')} · ${fdate(hoyStr())}.`,
});
