// The loans tab: the portfolio list with its figures, search and filter chips, the 30-day agenda and the
// month's collections; and the loan card shared with the client sheet.
import { html } from '../html.js';
import { ACT, VISTA } from '../registro.js';
import { avatar, pill, seg, monthNav } from '../bloques.js';
import { UI, D, LOC } from '../../app/estado.js';
import { render } from '../../app/dibujo.js';
import { r2, money, bs0, pct, fdate, fdiaLargo, mlabel, cantidad } from '../../core/valores.js';
import { MODAL } from '../../core/finanzas/pagos.js';
import { montoAhora } from './detalle.js';

const ALERTA = new Set(['En mora', 'Vence hoy', 'Vence mañana', 'Por vencer']);
const AL_DIA = new Set(['Al día', 'Vence hoy', 'Vence mañana', 'Por vencer']);

export const FILTROS = [
  ['todos', 'Todos', () => true],
  ['alertas', 'Alertas', (a) => ALERTA.has(a.estado)],
  ['mora', 'En mora', (a) => a.estado === 'En mora'],
  ['aldia', 'Al día', (a) => AL_DIA.has(a.estado)],
  ['reest', 'Reestructurados', (a) => (a.p.reest || []).length > 0],
  ['cancelados', 'Cancelados', (a) => !a.activo],
];

const POS = { 'En mora': 0, 'Vence hoy': 1, 'Vence mañana': 2, 'Por vencer': 3, 'Al día': 4 };

export function ordenCartera(x, y) {
  const p = (POS[x.estado] ?? 6) - (POS[y.estado] ?? 6);
  if (p) return p;
  const fx = x.prox ? x.prox.fecha : '\uffff', fy = y.prox ? y.prox.fecha : '\uffff';
  return fx < fy ? -1 : fx > fy ? 1 : 0;
}

// The loans the portfolio view shows for the search text and the filter.
export function filtrar(L, q, filtro) {
  const t = String(q || '').trim().toLowerCase();
  const f = (FILTROS.find(([k]) => k === filtro) || FILTROS[0])[2];
  return L.filter((a) => (!t || `${a.cliente.nombre} ${a.p.codigo}`.toLowerCase().includes(t)) && f(a)).sort(ordenCartera);
}

export function loanCard(a) {
  const p = a.p;
  let linea;
  // only a loan with nothing pending reads as repaid; an annulled one still shows its next instalment
  if (!a.prox) linea = `Cancelado · ${cantidad(a.n, 'cuota', 'cuotas')}`;
  else if (a.estado === 'En mora') linea = `Cuota ${a.prox.n} vencida el ${fdate(a.prox.fecha)} · ${a.atraso} d`;
  else linea = `Cuota ${a.prox.n} de ${a.n} · ${a.prox.dias === 0 ? 'hoy' : a.prox.dias === 1 ? 'mañana' : fdate(a.prox.fecha)}`;
  const monto = a.estado === 'En mora' || a.prox ? montoAhora(a) : a.saldo;
  const frac = a.n ? a.k / a.n : 0;
  return html`<button type="button" class="tarjeta prestamo" data-act="open" data-sheet="prestamoDet" data-id="${p.id}">
<div class="pr-cab">${avatar(a.cliente, 40)}<b class="pr-nombre">${a.cliente.nombre}</b>${pill(a.estado)}</div>
<div class="pr-cuerpo"><div><small class="mono">${p.codigo}${(p.reest || []).length ? html` <span class="etiqueta">Reestructurado</span>` : ''}</small><small>${linea}</small></div>
<div class="pr-monto"><b class="mono">${money(monto, a.mon)}</b><small>saldo ${bs0(a.saldo, a.mon)}</small></div></div>
<div class="barra ${a.estado === 'En mora' ? 'mal' : ''}"><i style="width:${(frac * 100).toFixed(1)}%"></i></div></button>`;
}

// Long lists are drawn a page at a time, so that a redraw stays within one frame with a large portfolio.
const PAGINA = 40;
export const visibles = (clave) => UI[clave] || PAGINA;

export function verMas(clave, total) {
  const faltan = total - visibles(clave);
  return faltan > 0 ? html`<button type="button" class="btn ver-mas" data-act="ver-mas" data-k="${clave}">Ver ${Math.min(faltan, PAGINA)} más de ${faltan}</button>` : '';
}

ACT['ver-mas'] = (el) => { UI[el.dataset.k] = visibles(el.dataset.k) + PAGINA; render(); };

const kpi = (etiqueta, valor, pie, clase = '') => html`<div class="kpi ${clase}"><small>${etiqueta}</small><b class="mono">${valor}</b><small>${pie}</small></div>`;

function cartera() {
  const c = D.cartera;
  const lista = filtrar(D.L, UI.qp, UI.filtroP);
  const vacio = D.L.length
    ? html`<div class="tarjeta vacia"><b>Nada en este filtro</b><p>Prueba con otro filtro.</p></div>`
    : html`<div class="tarjeta vacia"><b>Sin préstamos</b><p>Crea un préstamo: el plan de pagos y las alertas se generan solos.</p></div>`;
  return html`<div class="kpis">
${kpi('Capital colocado', bs0(c.colocado, LOC.moneda), cantidad(c.activos, 'préstamo activo', 'préstamos activos'))}
${kpi('Por cobrar', money(c.porCobrar, LOC.moneda), 'capital + interés')}
${kpi('Ganancia cobrada', money(c.ganancia, LOC.moneda), 'intereses y mora', 'verde')}
${kpi('Morosidad', pct(c.morosidad, 1), `${money(c.vencido, LOC.moneda)} vencido`, c.morosidad > 0.1 ? 'rojo' : '')}</div>
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="prestamoForm">Nuevo préstamo</button>
<button type="button" class="btn" data-act="open" data-sheet="simulador">Simulador</button></div>
<label class="campo buscar" for="q-pre"><span>Buscar</span><input id="q-pre" type="search" value="${UI.qp || ''}" placeholder="Cliente o código" autocomplete="off"></label>
<div class="chips" role="group">${FILTROS.map(([k, l, f]) => html`<button type="button" class="chip" data-act="filtroP" data-v="${k}" aria-pressed="${String((UI.filtroP || 'todos') === k)}">${l} <span>${D.L.filter(f).length}</span></button>`)}</div>
<div class="lista-prestamos">${lista.length ? lista.slice(0, visibles('verP')).map(loanCard) : vacio}</div>${verMas('verP', lista.length)}`;
}

function agenda() {
  const grupos = new Map();
  for (const e of D.agenda) {
    const clave = e.fecha < D.hoy ? 'vencidas' : e.fecha;
    if (!grupos.has(clave)) grupos.set(clave, []);
    grupos.get(clave).push(e);
  }
  const intro = html`<p class="intro">Cuotas pendientes de los próximos 30 días.</p>`;
  if (!grupos.size) return html`${intro}<div class="tarjeta vacia"><b>Agenda libre</b><p>No hay cuotas pendientes en los próximos 30 días.</p></div>`;
  const claves = [...grupos.keys()].sort((x, y) => (x === 'vencidas' ? -1 : y === 'vencidas' ? 1 : x < y ? -1 : 1));
  let quedan = visibles('verA');
  const dibujadas = claves.filter((k) => { const dibujar = quedan > 0; quedan -= grupos.get(k).length; return dibujar; });
  return html`${intro}${dibujadas.map((k) => {
    const todos = grupos.get(k);
    const total = todos.reduce((s, e) => r2(s + r2(e.pendiente * e.a.fx)), 0);
    const items = todos.slice(0, Math.max(0, visibles('verA') - lineasAntes(grupos, dibujadas, k)));
    const titulo = k === 'vencidas' ? 'Vencidas sin pagar' : `${fdiaLargo(k)}${k === D.hoy ? ' · hoy' : ''}`;
    return html`<section class="grupo-agenda"><div class="titulo-fila"><h3>${titulo}</h3><b class="mono">${money(total, LOC.moneda)}</b></div>
<ul class="lista">${items.map(({ a, f }) => html`<li data-act="open" data-sheet="prestamoDet" data-id="${a.p.id}"><div><b>${a.cliente.nombre}</b>
<small>${a.p.codigo} · cuota ${f.j} de ${a.n}${f.fecha < D.hoy ? ` · venció ${fdate(f.fecha)}` : ''}</small></div><b class="mono">${money(f.pendiente, a.mon)}</b></li>`)}</ul></section>`;
  })}${verMas('verA', D.agenda.length)}`;
}

function lineasAntes(grupos, claves, k) {
  let n = 0;
  for (const c of claves) { if (c === k) break; n += grupos.get(c).length; }
  return n;
}

function cobros() {
  const mes = UI.mesRep || D.hoy.slice(0, 7);
  const m = D.porMes[mes] || { cobrado: 0, n: 0, interes: 0, mora: 0, capital: 0 };
  const lista = D.pagos.filter((pg) => String(pg.fecha).startsWith(mes));
  const gracia = Number(D.A.diasGracia) || 0;
  return html`${monthNav('mesRep')}<div class="kpis dos">
${kpi('Cobrado', money(m.cobrado, LOC.moneda), cantidad(m.n, 'pago', 'pagos'), 'verde')}
${kpi('Interés + mora', money(r2(m.interes + m.mora), LOC.moneda), `capital ${money(m.capital, LOC.moneda)}`)}</div>
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="pago">Registrar cobro</button></div>
${lista.length ? html`<ul class="lista">${lista.slice(0, visibles('verC')).map((pg) => {
    const a = D.Lmap[pg.prestamoId];
    const d = D.info(pg) || {};
    const que = pg.tipo === 'abono' ? 'abono a capital' : d.cuotaN ? `cuota ${d.cuotaN}` : 'pago';
    const puntual = d.cuotaN ? (d.atraso > gracia ? html`<small class="rojo">${d.atraso} d tarde</small>` : html`<small>puntual</small>`) : '';
    return html`<li data-act="open" data-sheet="recibo" data-id="${pg.id}"><div><b>${a ? a.cliente.nombre : 'Préstamo eliminado'}</b>
<small>${pg.recibo} · ${fdate(pg.fecha)} · ${que} · ${MODAL[pg.modalidad] || MODAL.efectivo}</small></div>
<div class="pr-monto"><b class="mono">${money(pg.monto, D.monP(pg))}</b>${puntual}</div></li>`;
  })}</ul>${verMas('verC', lista.length)}` : html`<div class="tarjeta vacia"><b>Sin cobros en ${mlabel(mes)}</b><p>Cada cobro genera un recibo listo para enviar.</p></div>`}`;
}

export function vRorizedod() {
  const vista = UI.pre === 'agenda' ? agenda : UI.pre === 'cobros' ? cobros : cartera;
  return html`<div class="vista-prestamos">${seg('pre', [['cartera', 'Cartera'], ['agenda', 'Agenda'], ['cobros', 'Cobros']])}${vista()}</div>`;
}

VISTA.rorizedod = vRorizedod;
