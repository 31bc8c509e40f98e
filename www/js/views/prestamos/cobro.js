// The collection sheet (new or edited payment) proposing the amount from the loan's analysis, and the
// receipt with its copy text.
import { html } from '../html.js';
import { ACT, SUBMIT, HOJA, CAMBIO } from '../registro.js';
import { sheetHead, fText, fDate, fSel, fArea, userOpts } from '../bloques.js';
import { val } from '../despacho.js';
import { S, D, META } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { reemplazarHoja, hojaActual } from '../../app/hojas.js';
import { toast } from '../../app/avisos.js';
import { guardarPago } from '../../app/operaciones.js';
import { r2, money, fdate, sonLetras, enCampo, cantidad } from '../../core/valores.js';
import { tr } from '../../core/traduccion.js';
import { docId } from '../../core/region.js';
import { MODAL } from '../../core/finanzas/pagos.js';
import { fMonto, rotularMontos, pintar } from './simulador.js';

// What a new payment of this loan should be: the overdue amount with its late charge, else the next remainder.
export function sugerencia(a) {
  if (a.estado === 'En mora') return { monto: r2(a.vencido + a.mora), mora: a.mora };
  return { monto: a.prox ? a.prox.monto : 0, mora: 0 };
}

export function notaCobro(a) {
  const saldo = html` Saldo: ${money(a.saldo, a.mon)}.`;
  if (a.estado === 'En mora') {
    return html`<p class="nota-cobro mal"><b>${cantidad(a.atraso, 'día', 'días')} de atraso.</b> Vencido ${money(a.vencido, a.mon)} + mora estimada ${money(a.mora, a.mon)}.${saldo}</p>`;
  }
  if (a.prox) {
    return html`<p class="nota-cobro">Cuota ${a.prox.n} de ${a.n}: <b>${money(a.prox.monto, a.mon)}</b>, vence el ${fdate(a.prox.fecha)}.${saldo}</p>`;
  }
  return html`<p class="nota-cobro">Préstamo cancelado.${saldo}</p>`;
}

const ofrecidos = () => D.L.filter((a) => a.prox && a.p.situacion !== 'anulado')
  .sort((x, y) => (x.prox.fecha < y.prox.fecha ? -1 : x.prox.fecha > y.prox.fecha ? 1 : 0));

HOJA.pago = {
  dibujar: (o) => {
    const pg = o.id ? S.pagos[o.id] : null;
    if (pg && pg.tipo === 'abono') {
      return html`${sheetHead('Abono a capital', pg.recibo)}<div class="hoja-cuerpo"><p class="nota-legal warn">Este pago está vinculado a una reestructuración. Para corregirlo, deshaz la última reestructuración desde el préstamo.</p></div>`;
    }
    // a payment whose loan was deleted is edited with its own data alone
    const huerfano = !!pg && !D.Lmap[pg.prestamoId];
    const lista = huerfano ? [] : ofrecidos();
    if (pg && !huerfano && !lista.some((a) => a.p.id === pg.prestamoId)) lista.push(D.Lmap[pg.prestamoId]);
    if (!lista.length && !huerfano) {
      return html`${sheetHead('Registrar cobro')}<div class="hoja-cuerpo"><div class="tarjeta vacia"><b>No hay cuotas pendientes</b><p>Crea un préstamo para registrar cobros.</p></div></div>`;
    }
    const prId = (pg && pg.prestamoId) || (lista.some((a) => a.p.id === o.prestamo) ? o.prestamo : lista[0].p.id);
    const a = D.Lmap[prId];
    const mon = a ? a.mon : datosRecibo(pg).mon;
    const s = pg ? { monto: pg.monto, mora: pg.mora } : sugerencia(a);
    const titular = (META.cuenta && META.cuenta.nombre) || '';
    const campoPrestamo = huerfano
      ? fSel('c-pr', 'Préstamo', [[prId, 'Préstamo eliminado']], prId, { disabled: true })
      : fSel('c-pr', 'Préstamo', lista.map((x) => [x.p.id, `${x.p.codigo} · ${x.cliente.nombre}`]), prId, { required: true, notr: true });
    return html`${sheetHead(pg ? 'Editar cobro' : 'Registrar cobro', pg ? pg.recibo : 'Se genera el recibo')}
<form class="hoja-cuerpo" data-form="pago" novalidate>
${campoPrestamo}
<div id="c-nota">${a ? notaCobro(a) : html`<p class="nota-legal warn">El préstamo de este recibo fue eliminado.</p>`}</div>
${fMonto('c-monto', 'Monto recibido', mon, s.monto || '', { required: true })}
${fMonto('c-mora', 'De lo cual, mora', mon, s.mora || 0, { help: 'Déjalo en 0 para condonarla.' })}
${fDate('c-fecha', 'Fecha de pago', (pg && pg.fecha) || D.hoy, { required: true })}
${fSel('c-modal', 'Modalidad', Object.entries(MODAL), (pg && pg.modalidad) || 'efectivo')}
${fText('c-comp', 'N° de comprobante', (pg && pg.comprobante) || '')}
${fSel('c-por', 'Recibido por', userOpts(), (pg && pg.por) || titular, { notr: true })}
${fArea('c-nota-txt', 'Observación', (pg && pg.nota) || '')}
<div class="acciones"><button type="submit" class="btn primary">${pg ? 'Guardar cambios' : 'Registrar y ver recibo'}</button>
${pg ? html`<button type="button" class="btn danger" data-act="askdel" data-coll="pagos" data-id="${pg.id}">Eliminar</button>` : ''}</div></form>`;
  },
};

CAMBIO['c-pr'] = (el) => {
  const a = D && D.Lmap[el.value];
  const form = el.form;
  if (!a || !form) return;
  const s = sugerencia(a);
  form.querySelector('#c-monto').value = enCampo(s.monto || '');
  form.querySelector('#c-mora').value = enCampo(s.mora || 0);
  pintar(form.querySelector('#c-nota'), notaCobro(a));
  rotularMontos(form, a.mon);
};

SUBMIT.pago = async (form) => {
  const h = hojaActual();
  const viejo = (h && h.o.id && S.pagos[h.o.id]) || null;
  const r = await guardarPago({
    prestamoId: val(form, 'c-pr'), monto: val(form, 'c-monto'), mora: val(form, 'c-mora'), fecha: val(form, 'c-fecha'),
    modalidad: val(form, 'c-modal'), comprobante: val(form, 'c-comp'), por: val(form, 'c-por'), nota: val(form, 'c-nota-txt'),
  }, viejo, D.hoy);
  if (r.error) { toast(r.error); return; }
  toast(`Cobro de ${money(r.pg.monto, datosRecibo(r.pg).mon)} registrado`);
  reemplazarHoja('recibo', { id: r.pg.id });
};

// Everything the receipt shows, from the payment, its loan's analysis and the client.
export function datosRecibo(pg) {
  const a = D && D.Lmap[pg.prestamoId];
  const mon = a ? a.mon : (D && D.A.moneda);
  const d = (a && a.det[pg.id]) || {};
  const concepto = pg.tipo === 'abono' ? 'Abono a capital' : d.cuotaN ? `Cuota ${d.cuotaN} de ${a.n}` : 'Pago';
  return { a, mon, d, concepto, cliente: a ? a.cliente : null };
}

// The copied text, in the language in use: it leaves through the clipboard, past the page's translation.
// Labels and the program's own phrases are translated; names, numbers and the voucher stay as typed.
export function textoRecibo(pg) {
  const { a, mon, d, cliente } = datosRecibo(pg);
  const ci = cliente && cliente.ci ? ` (${docId()} ${cliente.ci})` : '';
  const concepto = pg.tipo === 'abono' ? 'abono a capital' : d.cuotaN ? `cuota ${d.cuotaN} de ${a.n}` : 'pago';
  const mora = Number(pg.mora) > 0 ? ` ${tr(`(incluye mora ${money(pg.mora, mon)})`)}` : '';
  const dato = (etiqueta, valor) => `${tr(etiqueta)}: ${valor}`;
  const lineas = [
    tr(`RECIBO DE PAGO N° ${pg.recibo}`),
    dato('Fecha', fdate(pg.fecha)),
    cliente ? dato('Recibí de', `${cliente.nombre}${ci}`) : '',
    dato('La suma de', money(pg.monto, mon)),
    sonLetras(pg.monto, mon),
    dato('Concepto', `${tr(concepto)}${a ? ` ${tr(`del préstamo ${a.p.codigo}`)}` : ''}${mora}`),
    pg.tipo !== 'abono' && d.tipo ? tr(`Aplicado: interés ${money(d.interes, mon)} · capital ${money(d.capital, mon)}`) : '',
    dato('Modalidad', `${tr(MODAL[pg.modalidad] || MODAL.efectivo)}${pg.comprobante ? ` · ${tr('Ref.')} ${pg.comprobante}` : ''}`),
    a ? dato('Saldo pendiente', money(a.saldo, mon)) : '',
    dato('Recibido por', pg.por || AJ().acreedor.nombre || '—'),
  ];
  return lineas.filter(Boolean).join('\n');
}

const fila = (etiqueta, valor, clase = '') => html`<div class="fila-dato ${clase}"><span>${etiqueta}</span><b>${valor}</b></div>`;

HOJA.recibo = {
  dibujar: (o) => {
    const pg = S.pagos[o.id];
    if (!pg) return html`${sheetHead('Recibo no encontrado')}`;
    const { a, mon, d, concepto, cliente } = datosRecibo(pg);
    const atraso = Number(d.atraso) || 0;
    return html`${sheetHead(a ? 'Recibo de pago' : `Recibo ${pg.recibo}`, a ? pg.recibo : '')}
<div class="hoja-cuerpo">${a ? '' : html`<p class="nota-legal warn">El préstamo de este recibo fue eliminado.</p>`}
<div class="recibo"><div class="recibo-cab"><b data-notr>ZELTO</b><span class="mono">${pg.recibo}</span></div>
${fila('Fecha', fdate(pg.fecha))}
${cliente ? fila('Recibí de', cliente.nombre) : ''}
${fila('Concepto', `${concepto}${a ? ` · ${a.p.codigo}` : ''}`)}
${pg.tipo !== 'abono' && d.tipo ? fila('Aplicado', `interés ${money(d.interes, mon)} · capital ${money(d.capital, mon)}`) : ''}
${Number(pg.mora) > 0 ? fila('Incluye mora', money(pg.mora, mon)) : ''}
${fila('Modalidad', `${MODAL[pg.modalidad] || MODAL.efectivo}${pg.comprobante ? ` · ${pg.comprobante}` : ''}`)}
<div class="recibo-suma"><small>La suma de</small><b class="mono">${money(pg.monto, mon)}</b><small>${sonLetras(pg.monto, mon)}</small></div>
${a ? fila('Saldo del préstamo hoy', money(a.saldo, mon)) : ''}
${atraso > 0 ? fila('Pagado con atraso', cantidad(atraso, 'día', 'días'), 'rojo') : ''}
${fila('Recibido por', pg.por || '—')}</div>
<div class="acciones">${ACT['recibo-wa'] ? html`<button type="button" class="btn primary" data-act="recibo-wa" data-id="${pg.id}">Enviar PDF por WhatsApp</button>` : ''}
${ACT['recibo-mas'] ? html`<button type="button" class="btn" data-act="recibo-mas" data-id="${pg.id}">Otras opciones</button>` : ''}
<button type="button" class="btn" data-act="copiar" data-text="${textoRecibo(pg)}">Copiar texto</button>
${pg.tipo !== 'abono' ? html`<button type="button" class="btn" data-act="open" data-sheet="pago" data-id="${pg.id}">Editar</button>` : ''}</div></div>`;
  },
};
