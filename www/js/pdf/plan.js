// The payment plan of a loan with its current status, and the quotation sent to a prospect from the
// simulator: same layout, the quotation without debtor, status or payments.
import { ACT } from '../views/registro.js';
import { D, UI, LOC } from '../app/estado.js';
import { AJ } from '../app/almacen.js';
import { toast } from '../app/avisos.js';
import { r2, money, pct, fdate, hoyStr, firstName } from '../core/valores.js';
import { tr, LT } from '../core/traduccion.js';
import { docId, nombreMoneda } from '../core/region.js';
import { FREQ, FREQ_PL, METODO, GARANTIA } from '../core/finanzas/planes.js';
import { analizar, MODAL } from '../core/finanzas/pagos.js';
import {
  nuevoPDF, cabecera, pies, seccion, pares, tablaBase, tablaPlan, ponerNotaLegal, sinTr, sinTrTxt, celda,
  monedaDoc, slug, pdfLat,
} from './kit.js';
import { registrarDoc, abrirEnvio } from './generar.js';

// A value printed as written here: amounts and dates already formatted, names as typed.
export const dato = (v) => sinTrTxt(v);
// A value whose Spanish words are translated here and whose typed part is kept as it is.
export const mixto = (traducible, tal = '') => sinTrTxt(pdfLat(tr(traducible)) + pdfLat(tal));

export const docCliente = (c) => (c && c.ci ? ` · ${docId()} ${c.ci}${c.ciExp ? ` ${c.ciExp}` : ''}` : '');

export function aplicadoA(a, pg) {
  const d = a.det[pg.id] || {};
  if (pg.tipo === 'abono' || d.tipo === 'abono') return 'Abono a capital';
  if (d.cuotaN) return `Cuota ${d.cuotaN}${d.atraso > 0 ? ` · ${d.atraso} d tarde` : ''}`;
  return 'Pago';
}

const modalidad = (pg) => `${tr(MODAL[pg.modalidad] || MODAL.efectivo)}`;

// The payments of a loan as a table; `total` adds a foot with the sum of the amounts.
export function tablaPagos(doc, y, a, total = false) {
  let suma = 0;
  const body = a.pagos.map((pg) => {
    const d = a.det[pg.id] || {};
    suma = r2(suma + (Number(pg.monto) || 0));
    return [sinTr(pg.recibo), sinTr(fdate(pg.fecha)), celda(pg.monto), celda(d.mora || 0), celda(d.interes || 0), celda(d.capital || 0),
      aplicadoA(a, pg), modalidad(pg)];
  });
  const o = {
    startY: y, head: [['Recibo', 'Fecha', 'Monto', 'Mora', 'Interés', 'Capital', 'Aplicado a', 'Modalidad']], body,
    columnStyles: { 2: { halign: 'right' }, 3: { halign: 'right' }, 4: { halign: 'right' }, 5: { halign: 'right' } },
  };
  if (total) o.foot = [[{ content: 'Total', colSpan: 2 }, celda(suma), '', '', '', '', '']];
  return tablaBase(doc, o);
}

const pagadas = (a) => a.filas.filter((f) => f.estado === 'Pagada').length;
const pagadoTotal = (a) => Object.values(a.det).reduce((s, d) => r2(s + (d.interes || 0) + (d.capital || 0)), 0);

function condiciones(a, cot) {
  const p = a.p, mon = a.mon, A = AJ();
  const c = a.cliente;
  const filas = [];
  if (!cot) filas.push(['Deudor', dato(`${c.nombre || ''}${docCliente(c)}`)], ['Celular', dato(c.celular)]);
  const t = a.act.t;
  const f1 = a.rows.length ? a.rows[0].fecha : '', fN = a.rows.length ? a.rows[a.rows.length - 1].fecha : '';
  const frec = (FREQ[t.frecuencia] || FREQ.mensual).t;
  const mora = mixto(`${pct(a.tasaPactada, 3)} diario sobre ${a.sobreCuota ? 'la cuota' : 'el capital'} vencido`,
    a.moraLimitada ? ` ${tr(`(se aplica hasta ${pct(a.tasaMora, 3)} por el tope legal)`)}` : '');
  filas.push(
    ['Capital', dato(money(a.capitalPrestado, mon))],
    ['Interés', `${pct(a.tm, 2)} mensual · ${pct(a.i, 3)} por período`],
    ['Método', a.met === 'liquidacion' ? 'Liquidación' : METODO[a.met]],
    ['Frecuencia y cuotas', `${frec} · ${a.n} cuotas${t.sinDomingos ? ' · sin domingos' : ''}`],
    ['Desembolso', dato(fdate(p.fecha))],
    ['Primera y última cuota', `${fdate(f1)} al ${fdate(fN)}`],
    ['Total de intereses', dato(money(a.totalInt, mon))],
    ['Total a pagar', dato(money(a.total, mon))],
    ['Mora por atraso', mora],
  );
  if (!cot) filas.push(['Garantía', mixto(GARANTIA[p.garantiaTipo] || GARANTIA.ninguna, p.garantiaDetalle ? `: ${p.garantiaDetalle}` : '')]);
  if (mon !== A.moneda) filas.push(['Moneda', dato(`${mon} · ${nombreMoneda(mon)}`)]);
  return filas;
}

export function pdfPlan(a, cot) {
  const mon = a.mon, hoy = hoyStr();
  const doc = nuevoPDF();
  monedaDoc(mon);
  const sub = cot
    ? `${cot.nombre ? `${tr('Para')} ${cot.nombre} · ` : ''}${fdate(hoy)} · ${tr('Válida por 7 días')}`
    : `${a.cliente.nombre} · ${a.p.codigo} · ${fdate(hoy)}`;
  let y = cabecera(doc, cot ? 'Cotización de préstamo' : 'Plan de pagos', sub);
  y = seccion(doc, y, 'Condiciones');
  y = pares(doc, y, condiciones(a, cot), 2);
  if (!cot) {
    y = seccion(doc, y + 2, `Estado al ${fdate(hoy)}`);
    const prox = a.prox ? `Cuota ${a.prox.n}: ${money(a.prox.monto, mon)} el ${fdate(a.prox.fecha)}` : '';
    y = pares(doc, y, [
      ['Estado', `${a.estado}${a.atraso ? ` · ${a.atraso} días de atraso` : ''}`],
      ['Cuotas pagadas', `${pagadas(a)} de ${a.n}`],
      ['Pagado', dato(money(pagadoTotal(a), mon))],
      ['Saldo pendiente', dato(money(a.saldo, mon))],
      ['Próximo vencimiento', prox],
      ['Mora estimada', dato(money(a.mora, mon))],
    ], 3);
  }
  y = seccion(doc, y + 2, 'Cronograma');
  y = tablaPlan(doc, y, cot ? a.rows : a.filas, cot ? null : a.cr.segs, !cot, mon);
  if (!cot && a.pagos.length) {
    y = seccion(doc, y + 8, 'Pagos registrados');
    y = tablaPagos(doc, y, a);
  }
  ponerNotaLegal(doc, y + 8, !!cot, AJ());
  pies(doc, cot ? 'Cotización' : a.p.codigo);
  return doc;
}

// ---------- the dispatcher's entries ----------

export const prestamoDe = (id) => {
  const a = D && D.Lmap[id];
  return a ? { a, cliente: a.cliente, nombreCliente: a.cliente.nombre } : { error: 'Préstamo no encontrado.' };
};
export const contacto = (c) => ({ telefono: (c && c.celular) || '', correo: (c && c.correo) || '' });

const MSG_PLAN = {
  es: (n, c, f, s) => `Hola ${n}, le envío el plan de pagos de su préstamo ${c}. Saldo al ${f}: ${s}.`,
  en: (n, c, f, s) => `Hello ${n}, here is the payment schedule of your loan ${c}. Balance as of ${f}: ${s}.`,
  pt: (n, c, f, s) => `Olá ${n}, envio o plano de pagamento do seu empréstimo ${c}. Saldo em ${f}: ${s}.`,
};
const MSG_PROX = {
  es: (m, f) => ` Próxima cuota: ${m} el ${f}.`, en: (m, f) => ` Next instalment: ${m} on ${f}.`, pt: (m, f) => ` Próxima parcela: ${m} em ${f}.`,
};

registrarDoc('plan', {
  titulo: 'Plan de pagos',
  datos: prestamoDe,
  sub: ({ a }) => `${a.cliente.nombre} · ${a.p.codigo}`,
  construir: ({ a }) => pdfPlan(a),
  nombre: ({ a }) => `${LT({ es: 'plan-de-pagos', en: 'payment-schedule', pt: 'plano-de-pagamento' })}-${a.p.codigo}-${slug(a.cliente.nombre)}.pdf`,
  para: ({ cliente }) => contacto(cliente),
  asunto: ({ a }) => `${tr('Plan de pagos')} ${a.p.codigo}`,
  texto: ({ a }) => LT(MSG_PLAN)(firstName(a.cliente.nombre), a.p.codigo, fdate(hoyStr()), money(a.saldo, a.mon))
    + (a.prox ? LT(MSG_PROX)(money(a.prox.monto, a.mon), fdate(a.prox.fecha)) : ''),
  registro: ({ a }) => ({ texto: 'Plan de pagos', ref: a.p.id, prestamoId: a.p.id }),
});

// The quotation as a loan analysed on today's date with no payments.
export function analisisCotizacion(c, A = AJ(), hoy = hoyStr()) {
  const p = {
    id: 'cotizacion', codigo: tr('Cotización'), moneda: c.mon || LOC.moneda, capital: c.capital, fecha: c.fecha || hoy,
    tasa: c.tasa, tipoTasa: c.tipoTasa, frecuencia: c.frecuencia, n: c.n, metodo: c.metodo,
  };
  if (c.primeraCuota) p.primeraCuota = c.primeraCuota;
  if (c.sinDomingos) p.sinDomingos = true;
  if (c.mora !== undefined) p.mora = c.mora;
  const a = analizar(p, [], [], A, hoy);
  a.cliente = null;
  return a;
}

const MSG_COT = {
  es: (n, k, q, f, c) => `${n ? `Hola ${n}, le` : 'Le'} envío la cotización: ${k} en ${q} cuotas ${f} de ${c}.`,
  en: (n, k, q, f, c) => `${n ? `Hello ${n}, here is` : 'Here is'} the quote: ${k} in ${q} ${f} instalments of ${c}.`,
  pt: (n, k, q, f, c) => `${n ? `Olá ${n}, envio` : 'Envio'} a cotação: ${k} em ${q} parcelas ${f} de ${c}.`,
};

registrarDoc('cotizacion', {
  titulo: 'Cotización',
  datos: () => {
    const q = UI.cotizacion;
    if (!q || !q.c) return { error: 'Completa capital, interés y cuotas.' };
    return { a: analisisCotizacion(q.c), nombre: q.nombre || '' };
  },
  sub: ({ nombre }) => nombre,
  construir: ({ a, nombre }) => pdfPlan(a, { nombre }),
  nombre: ({ nombre }) => `${LT({ es: 'cotizacion', en: 'quote', pt: 'cotacao' })}-${slug(nombre) || 'prestamo'}-${hoyStr()}.pdf`,
  asunto: () => tr('Cotización de préstamo'),
  texto: ({ a, nombre }) => LT(MSG_COT)(firstName(nombre), money(a.p.capital, a.mon), a.n,
    (FREQ_PL[LOC.lang] || FREQ_PL.es)[a.act.t.frecuencia] || (FREQ_PL[LOC.lang] || FREQ_PL.es).mensual,
    money(a.rows.length ? a.rows[0].cuota : 0, a.mon)),
});

ACT['doc-plan'] = (el) => abrirEnvio('plan', el.dataset.id);
// Called by the simulator once it has kept the conditions in UI.cotizacion.
ACT['doc-cotizacion'] = () => {
  if (!UI.cotizacion) { toast('Completa capital, interés y cuotas.'); return; }
  abrirEnvio('cotizacion', '');
};
