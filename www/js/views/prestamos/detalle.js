// The loan detail sheet and the plan table it shares with the simulator. Read only: every figure comes
// from the loan's analysis, every change goes through the loan operations' sheets.
import { html } from '../html.js';
import { ACT, HOJA } from '../registro.js';
import { sheetHead, avatar, pill, ICON } from '../bloques.js';
import { S, D, LOC } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { r2, nfm, fmtNum, money, pct, fdate, cantidad } from '../../core/valores.js';
import { nombreMoneda, fx, docId } from '../../core/region.js';
import { FREQ, METODO, GARANTIA, tasaMes } from '../../core/finanzas/planes.js';
import { MODAL } from '../../core/finanzas/pagos.js';
import { notasLegales } from '../legal.js';
import { waBtn, listaGestiones } from '../gestiones.js';
import { urlImagen } from '../../media/imagen.js';

const MAX_ADJUNTOS = 8;

// The collateral and signed-contract photos, once the media module can take and show them.
function adjuntos(p) {
  if (!ACT['adjunto-agregar']) return '';
  return [['garantia', 'Fotos de la garantía'], ['contrato', 'Contrato firmado (fotos)']].map(([tipo, titulo]) => {
    const lista = (p.adjuntos || []).filter((a) => a && a.tipo === tipo && a.id);
    const tile = (a) => {
      const img = urlImagen(S.minis[a.id]);
      return html`<button type="button" class="tile-doc hecho" data-act="adjunto-ver" data-id="${p.id}" data-foto="${a.id}">${img ? html`<img src="${img}" alt="">` : ICON('cam')}
<small>${fdate(String(a.fecha || '').slice(0, 10))}</small></button>`;
    };
    const agregar = lista.length < MAX_ADJUNTOS
      ? html`<button type="button" class="tile-doc" data-act="adjunto-agregar" data-id="${p.id}" data-tipo="${tipo}">${ICON('plus')}<small>Agregar foto</small></button>` : '';
    return html`<h3>${titulo}</h3><div class="tiles-expediente" data-adjuntos="${tipo}">${lista.map(tile)}${agregar}</div>`;
  });
}

function separador(sg, mon) {
  const t = sg.t;
  const f = fdate(t.fecha);
  let s;
  if (t.tipo === 'abono') s = `Abono a capital de ${money(t.abono, mon)} el ${f} · ${t.modo === 'plazo' ? 'se redujo el plazo' : 'se redujo la cuota'}`;
  else if (t.tipo === 'liquidacion') s = `Liquidación anticipada el ${f}`;
  else {
    s = `Refinanciado el ${f}`;
    if (Number(t.ampliacion) > 0) s += ` · ampliación ${money(t.ampliacion, mon)}`;
    s += ` · ${pct(tasaMes(t), 2)} mensual · ${cantidad(sg.n, 'cuota', 'cuotas')}`;
  }
  return html`<tr class="tramo"><td colspan="7">${s}</td></tr>`;
}

// filas: plan rows (with states when `conEstado`); segs: the plan's segments, or none.
export function tablaCuotas(filas, conEstado, segs, mon) {
  const inicio = new Map();
  for (const sg of (segs || []).slice(1)) if (sg.rows.length) inicio.set(sg.desde, sg);
  let ti = 0, tc = 0, tq = 0;
  const cuerpo = filas.map((f, x) => {
    const interes = r2(f.interes + (f.extra || 0));
    ti = r2(ti + interes); tc = r2(tc + f.capital); tq = r2(tq + f.cuota);
    const sep = inicio.has(x) ? separador(inicio.get(x), mon) : '';
    const estado = conEstado
      ? html`<td>${pill(f.estado)}${f.mora > 0 ? html` <span class="rojo mono">+${nfm(f.mora, mon)}</span>` : ''}</td>` : '';
    return html`${sep}<tr class="${conEstado && f.estado === 'Pagada' ? 'pagada' : ''}"><td>${f.j || x + 1}</td><td>${fdate(f.fecha)}</td>
<td class="num">${nfm(interes, mon)}</td><td class="num">${nfm(f.capital, mon)}</td><td class="num">${nfm(f.cuota, mon)}</td><td class="num">${nfm(f.saldoFin, mon)}</td>${estado}</tr>`;
  });
  // The box scrolls on its own, so it is a named stop of the keyboard.
  return html`<div class="tabla-caja" tabindex="0" role="region" aria-label="Plan de pagos"><table class="tabla-cuotas"><thead><tr><th>N°</th><th>Vence</th><th>Interés</th><th>Capital</th><th>Cuota</th><th>Saldo</th>${conEstado ? html`<th>Estado</th>` : ''}</tr></thead>
<tbody>${cuerpo}</tbody><tfoot><tr><td colspan="2">Totales</td><td class="num">${nfm(ti, mon)}</td><td class="num">${nfm(tc, mon)}</td><td class="num">${nfm(tq, mon)}</td><td></td>${conEstado ? html`<td></td>` : ''}</tr></tfoot></table></div>`;
}

// When an instalment is pending: "vence hoy", "vence mañana", "venció el …" or "vence el …".
export function cuandoVence(prox) {
  if (prox.dias === 0) return 'vence hoy';
  if (prox.dias === 1) return 'vence mañana';
  return `${prox.dias < 0 ? 'venció el' : 'vence el'} ${fdate(prox.fecha)}`;
}

// The amount a loan is asked for now: overdue + late charge, else the next remainder, else nothing.
export const montoAhora = (a) => (a.estado === 'En mora' ? r2(a.vencido + a.mora) : a.prox ? a.prox.monto : 0);

const fila = (etiqueta, valor, clase = '') => html`<div class="fila-dato ${clase}"><span>${etiqueta}</span><b>${valor}</b></div>`;

function boton(act, texto, extra = {}) {
  const attrs = Object.entries(extra).map(([k, v]) => html` data-${k}="${v}"`);
  return html`<button type="button" class="btn" data-act="${act}"${attrs}>${texto}</button>`;
}

function tramos(a) {
  const ts = [...(a.p.reest || [])].sort((x, y) => (Number(x.orden) || 0) - (Number(y.orden) || 0));
  if (!ts.length) return '';
  const mon = a.mon;
  return html`<h3>Reestructuraciones</h3><ul class="lista">${ts.map((t, x) => {
    let titulo = t.tipo === 'abono' ? `Abono a capital ${money(t.abono, mon)}` : t.tipo === 'liquidacion' ? 'Liquidación anticipada' : 'Refinanciamiento';
    if (t.tipo === 'refinanciamiento' && Number(t.ampliacion) > 0) titulo += ` + ${money(t.ampliacion, mon)}`;
    let linea = `${fdate(t.fecha)} · desde la cuota ${(Number(t.corte) || 0) + 1} · capital ${money(t.capital, mon)}`;
    if (Number(t.extra) > 0) linea += ` · intereses anteriores ${money(t.extra, mon)} sin interés`;
    const cond = t.condonado ? r2((Number(t.condonado.interes) || 0) + (Number(t.condonado.mora) || 0)) : 0;
    if (cond > 0) linea += ` · condonado ${money(cond, mon)}`;
    const ultimo = x === ts.length - 1;
    return html`<li><div><b>${titulo}</b><small>${linea}</small></div>${ultimo ? boton('deshacer-reest', 'Deshacer', { id: a.p.id }) : ''}</li>`;
  })}</ul>`;
}

function pagosLista(a) {
  const lista = [...a.pagos].reverse();
  if (!lista.length) return html`<p class="vacio">Sin pagos todavía.</p>`;
  const gracia = Number(AJ().diasGracia) || 0;
  return html`<ul class="lista">${lista.map((pg) => {
    const d = a.det[pg.id] || {};
    const que = pg.tipo === 'abono' ? 'Abono a capital' : d.cuotaN ? `Cuota ${d.cuotaN}` : 'Pago';
    const tarde = d.atraso > gracia ? ` · ${d.atraso} d tarde` : '';
    return html`<li data-act="open" data-sheet="recibo" data-id="${pg.id}"><div><b>${pg.recibo || ''} · ${fdate(pg.fecha)}</b>
<small>${que} · ${MODAL[pg.modalidad] || MODAL.efectivo}${tarde}</small></div><b class="mono">${money(pg.monto, a.mon)}</b></li>`;
  })}</ul>`;
}

function historial(id) {
  const lista = Object.values(S.bitacora).filter((b) => b.ref === id)
    .sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0)).slice(0, 15);
  if (!lista.length) return '';
  return html`<h3>Historial</h3><ul class="lista historial">${lista.map((b) => html`<li><div><span>${b.texto}</span>
<small>${fdate(b.fecha.slice(0, 10))} ${b.fecha.slice(11, 16)}${b.por ? ` · ${b.por}` : ''}</small></div></li>`)}</ul>`;
}

export function detalleHtml(a) {
  const p = a.p, mon = a.mon, A = AJ();
  const cab = a.prox
    ? (a.estado === 'En mora' ? 'Vencido + mora' : `Cuota ${a.prox.n} de ${a.n} · ${cuandoVence(a.prox)}`)
    : 'Préstamo cancelado';
  const vigente = !p.situacion || p.situacion === 'vigente';
  const reestOk = a.activo && vigente;
  const metodo = a.act.met === 'liquidacion' ? 'Liquidación' : METODO[a.act.met];
  const principales = [
    a.prox ? html`<button type="button" class="btn primary" data-act="open" data-sheet="pago" data-prestamo="${p.id}">Cobrar</button>` : '',
    waBtn(a),
    ACT['doc-plan'] ? boton('doc-plan', 'Plan de pagos', { id: p.id }) : '',
    ACT['doc-contrato'] ? boton('doc-contrato', 'Contrato', { id: p.id }) : '',
    ACT['abogado-enviar'] && (a.estado === 'En mora' || p.situacion === 'judicial') ? boton('abogado-enviar', 'Enviar al abogado', { id: p.id }) : '',
  ];
  const secundarios = [
    ...(reestOk ? [
      html`<button type="button" class="btn" data-act="open" data-sheet="abono" data-id="${p.id}">Abono a capital</button>`,
      html`<button type="button" class="btn" data-act="open" data-sheet="refi" data-id="${p.id}">Refinanciar</button>`,
      html`<button type="button" class="btn" data-act="open" data-sheet="liquidar" data-id="${p.id}">Liquidar</button>`,
    ] : []),
    html`<button type="button" class="btn" data-act="open" data-sheet="gestion" data-prestamo="${p.id}">Gestión</button>`,
    reestOk && ACT['firmar-contrato'] ? boton('firmar-contrato', p.firmaContrato ? 'Refirmar' : 'Firmar contrato', { id: p.id }) : '',
    html`<button type="button" class="btn" data-act="open" data-sheet="prestamoForm" data-id="${p.id}">Editar</button>`,
  ];
  const tasa = fx(mon);
  const fin = a.rows.length ? a.rows[a.rows.length - 1].fecha : '';
  const garante = [p.garanteNombre, p.garanteCi ? `${docId()} ${p.garanteCi}` : '', p.garanteTel].filter(Boolean).join(' · ');
  return html`<header class="hoja-cab det-cab"><i class="asa"></i>
<button type="button" class="det-cliente" data-act="open" data-sheet="clienteDet" data-id="${a.cliente.id}">${avatar(a.cliente, 44)}<span><h2>${a.cliente.nombre}</h2>
<p class="sub">${p.codigo} · ${metodo} · ${(FREQ[a.act.t.frecuencia] || FREQ.mensual).t}</p></span></button>
<button type="button" class="icono-btn" data-act="close" aria-label="Cerrar">${ICON('close')}</button></header>
<div class="hoja-cuerpo">
<div class="resumen ${a.estado === 'En mora' ? 'mal' : ''}"><div class="resumen-cab"><small>${cab}</small>${pill(a.estado)}</div>
<div class="resumen-monto mono">${money(montoAhora(a), mon)}</div>
<div class="datos">${fila('Saldo', money(a.saldo, mon))}${fila('Pagado', money(r2(a.pool + a.abonos), mon))}${fila('Cuotas', `${a.k} / ${a.n}`)}</div></div>
<div class="acciones">${principales}</div>
<div class="acciones secundarias">${secundarios}</div>
${notasLegales(a, A)}
<div class="hechos">
${fila('Capital prestado', money(a.capitalPrestado, mon))}
${fila('Tasa vigente', `${pct(a.tm, 2)} mensual · ${pct(a.i, 3)} por período`)}
${fila('Total intereses', money(a.totalInt, mon))}
${fila('Total del plan', money(a.total, mon))}
${fila('Desembolso', fdate(p.fecha))}
${fila('Última cuota', fdate(fin))}
${fila('Saldo de capital', money(a.saldoCap, mon))}
${fila('Ganancia cobrada', money(a.ganancia, mon))}
${mon !== LOC.moneda ? fila('Moneda', html`${mon} · ${nombreMoneda(mon)}${tasa ? ` · 1 ${mon} = ${money(tasa, LOC.moneda)}` : ''}`) : ''}
${fila('Mora estimada hoy', money(a.mora, mon), a.mora > 0 ? 'rojo' : '')}
${fila('Mora pactada', `${pct(a.tasaMora, 3)} diario sobre ${A.baseMora === 'cuota' ? 'cuota' : 'capital'} vencido`)}
${a.favor > 0 ? fila('Saldo a favor del cliente', money(a.favor, mon)) : ''}
</div>
${p.garantiaTipo && p.garantiaTipo !== 'ninguna' ? html`<h3>Garantía</h3><div class="hechos">
${fila('Tipo', GARANTIA[p.garantiaTipo] || p.garantiaTipo)}
${p.garantiaValor ? fila('Valor', `${money(p.garantiaValor, mon)}${a.cobertura ? ` · ${fmtNum(a.cobertura, 2)}× el saldo` : ''}`) : ''}
${p.garantiaDetalle ? fila('Detalle', p.garantiaDetalle) : ''}
${garante ? fila('Garante', garante) : ''}</div>` : ''}
${adjuntos(p)}
<h3>Plan de pagos</h3>${tablaCuotas(a.filas, true, a.cr.segs, mon)}
${tramos(a)}
<h3>Pagos</h3>${pagosLista(a)}
<div class="titulo-fila"><h3>Gestiones</h3><button type="button" class="btn chico" data-act="open" data-sheet="gestion" data-prestamo="${p.id}">Agregar</button></div>
${listaGestiones(a)}
${p.notas ? html`<h3>Notas</h3><p class="notas">${p.notas}</p>` : ''}
${historial(p.id)}
</div>`;
}

HOJA.prestamoDet = {
  dibujar: (o) => {
    const a = D && D.Lmap[o.id];
    if (!a) return html`${sheetHead('Préstamo no encontrado')}`;
    return detalleHtml(a);
  },
};
