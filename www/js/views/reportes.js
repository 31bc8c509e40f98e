// The reports tab: a month's results, a year of collections and six months of expected collections as
// stacked bar charts, arrears by age, the best and the riskiest payers, the cash book and the exports.
import { html, crudo } from './html.js';
import { ACT, VISTA } from './registro.js';
import { monthNav, avatar } from './bloques.js';
import { insigniaPuntaje } from './clientes/lista.js';
import { UI, D, LOC } from '../app/estado.js';
import { CAJA } from '../app/operaciones.js';
import { r2, bs0, nfm, money, pct, fdate, addMonthKey, MES, esc, cantidad } from '../core/valores.js';

// The chart's scale maximum: the first of 1, 2, 2.5, 5 and 10 times the power of ten at or below v that reaches v.
export function niceMax(v) {
  if (!(v > 0)) return 1;
  const e = 10 ** Math.floor(Math.log10(v));
  const f = v / e;
  return [1, 2, 2.5, 5, 10].find((x) => x >= f - 1e-9) * e;
}

// Short axis labels in the locale's notation: 2,5k, 1,2M, 800. Below a thousand whole values stay whole;
// a fraction keeps one decimal, so the half line of an empty chart reads 0,5 rather than a second 1.
export function kfmt(v, locale = LOC.locale) {
  const f = new Intl.NumberFormat(locale, { maximumFractionDigits: 1 });
  const a = Math.abs(v);
  if (a >= 1e6) return `${f.format(v / 1e6)}M`;
  if (a >= 1e3) return `${f.format(v / 1e3)}k`;
  return f.format(Number.isInteger(v) ? v : Math.round(v * 10) / 10);
}

const ANCHO = 340, ALTO = 160, IZQ = 34, DER = 6, ARR = 10, ABA = 24;
const PLOT = ALTO - ARR - ABA;
const n1 = (x) => Number(x.toFixed(2));

// Stacked bars: `barras` [{ l: label, v: { key: value }, fuerte }], `series` [[key, colour]] in stacking order.
export function svgStack(barras, series, etiqueta) {
  const total = (b) => series.reduce((s, [k]) => s + Math.max(0, Number(b.v[k]) || 0), 0);
  const max = niceMax(Math.max(1, ...barras.map(total)));
  const y = (v) => ARR + PLOT * (1 - v / max);
  const grupo = (ANCHO - IZQ - DER) / Math.max(1, barras.length);
  const ancho = Math.max(1, Math.min(22, grupo - 8));
  let s = '';
  for (const v of [0, max / 2, max]) {
    s += `<line x1="${IZQ}" x2="${ANCHO - DER}" y1="${n1(y(v))}" y2="${n1(y(v))}" class="rejilla"/>`
      + `<text x="${IZQ - 6}" y="${n1(y(v))}" text-anchor="end" dominant-baseline="middle" class="eje">${esc(kfmt(v))}</text>`;
  }
  barras.forEach((b, i) => {
    const x = IZQ + i * grupo + (grupo - ancho) / 2;
    let acum = 0;
    for (const [k, color] of series) {
      const v = Number(b.v[k]) || 0;
      if (v <= 0) continue;
      s += `<rect x="${n1(x)}" y="${n1(y(acum + v))}" width="${n1(ancho)}" height="${n1(y(acum) - y(acum + v))}" rx="2" fill="${color}"/>`;
      acum += v;
    }
    s += `<text x="${n1(x + ancho / 2)}" y="${ALTO - 8}" text-anchor="middle" class="eje${b.fuerte ? ' fuerte' : ''}">${esc(b.l)}</text>`;
  });
  return html`<svg class="grafico" viewBox="0 0 ${ANCHO} ${ALTO}" role="img" aria-label="${etiqueta}"><g data-notr>${crudo(s)}</g></svg>`;
}

const mesCorto = (k) => MES[Number(k.slice(5, 7)) - 1];

const kpi = (etiqueta, valor, pie, clase = '') => html`<div class="kpi ${clase}"><small>${etiqueta}</small><b class="mono">${valor}</b><small>${pie}</small></div>`;
const leyenda = (pares) => html`<ul class="leyenda">${pares.map(([t, c]) => html`<li>${c ? html`<i style="background:${c}"></i>` : ''}${t}</li>`)}</ul>`;

function cobros12(mes) {
  const barras = [];
  for (let i = 11; i >= 0; i--) {
    const k = addMonthKey(mes, -i);
    const m = D.porMes[k] || {};
    barras.push({ l: mesCorto(k), v: { c: m.capital || 0, i: r2((m.interes || 0) + (m.mora || 0)) }, fuerte: i === 0 });
  }
  return html`<section class="tarjeta"><h3>Cobros de los últimos 12 meses</h3>
${svgStack(barras, [['c', 'var(--c1)'], ['i', 'var(--brass)']], 'Cobros por mes')}${leyenda([['Capital', 'var(--c1)'], ['Interés y mora', 'var(--brass)']])}</section>`;
}

function proyeccion() {
  const barras = D.proy.map((e, x) => ({ l: mesCorto(e.k), v: { c: r2(e.monto - e.interes), i: e.interes }, fuerte: x === 0 }));
  const total = D.proy.reduce((s, e) => r2(s + e.monto), 0);
  return html`<section class="tarjeta"><h3>Por cobrar en los próximos 6 meses</h3>
${svgStack(barras, [['c', 'var(--c3)'], ['i', 'var(--brass)']], 'Proyección de cobros')}
${leyenda([['Capital', 'var(--c3)'], ['Interés', 'var(--brass)'], [`Total: ${money(total, LOC.moneda)}`, '']])}</section>`;
}

function antiguedad() {
  const filas = D.cartera.aging;
  const suma = (k) => filas.reduce((s, f) => r2(s + f[k]), 0);
  return html`<section class="tarjeta"><h3>Cartera en mora por antigüedad</h3><table class="tabla"><thead><tr><th>Atraso</th><th>Préstamos</th><th>Vencido</th><th>Saldo en riesgo</th></tr></thead>
<tbody>${filas.map((f) => html`<tr><td>${f.l}</td><td class="mono">${f.n}</td><td class="mono">${nfm(f.vencido)}</td><td class="mono">${nfm(f.saldo)}</td></tr>`)}</tbody>
<tfoot><tr><th>Total</th><th class="mono">${suma('n')}</th><th class="mono">${nfm(suma('vencido'))}</th><th class="mono">${nfm(suma('saldo'))}</th></tr></tfoot></table></section>`;
}

// Best payers: highest score, more payments first on ties. Riskiest: lowest score under 70.
export function mejores(clientes) {
  return clientes.filter((c) => c._.score !== null).sort((x, y) => y._.score - x._.score || y._.pagos - x._.pagos).slice(0, 5);
}
export function aVigilar(clientes) {
  return clientes.filter((c) => c._.score !== null && c._.score < 70).sort((x, y) => x._.score - y._.score).slice(0, 5);
}

function listaPagadores(titulo, lista, vacio, linea) {
  return html`<section class="tarjeta"><h3>${titulo}</h3>${lista.length ? html`<ul class="lista">${lista.map((c, i) => html`<li data-act="open" data-sheet="clienteDet" data-id="${c.id}">
<span class="puesto">${i + 1}</span>${avatar(c, 36)}<div><b data-notr>${c.nombre}</b><small>${linea(c._)}</small></div>${insigniaPuntaje(c)}</li>`)}</ul>` : html`<p class="vacio">${vacio}</p>`}</section>`;
}

const lineaMejor = (x) => `${cantidad(x.pagos, 'pago', 'pagos')} · ${x.pagos ? Math.round((x.puntuales / x.pagos) * 100) : 0}% puntuales`;
function lineaVigilar(x) {
  let t = x.atrasoAct ? `${x.atrasoAct} d de atraso` : `atraso promedio ${x.prom.toFixed(1)} d`;
  if (x.incumplidas) t += ` · ${x.incumplidas} ${x.incumplidas === 1 ? 'promesa incumplida' : 'promesas incumplidas'}`;
  return t;
}

function caja() {
  const k = D.caja;
  const parte = (t, v) => html`<div class="fila-dato"><span>${t}</span><b class="mono">${money(v, LOC.moneda)}</b></div>`;
  return html`<section class="tarjeta"><div class="titulo-fila"><h3>Caja de préstamos</h3>
<button type="button" class="btn chico" data-act="open" data-sheet="caja">Movimiento</button></div>
<div class="grande mono">${money(k.saldo, LOC.moneda)}</div>
${parte('Capital inicial', k.inicial)}${parte('Aportes', k.aportes)}${parte('Retiros', -k.retiros)}${parte('Gastos', -k.gastos)}
${parte('Cobros', k.cobros)}${parte('Desembolsos', -k.desembolsos)}
${k.movs.length ? html`<ul class="lista">${k.movs.slice(0, 5).map((m) => html`<li data-act="open" data-sheet="caja" data-id="${m.id}"><div><b>${CAJA[m.tipo] || m.tipo}</b>
<small>${fdate(String(m.fecha).slice(0, 10))}${m.nota ? ` · ${m.nota}` : ''}</small></div><b class="mono">${money(m.tipo === 'aporte' ? m.monto : -m.monto, LOC.moneda)}</b></li>`)}</ul>` : ''}</section>`;
}

// Each export appears once the module that builds it has registered its action.
function exportar() {
  const pdf = !!ACT['doc-enviar'], excel = !!ACT['doc-excel'];
  if (!pdf && !excel) return '';
  return html`<section class="tarjeta"><h3>Exportar</h3><p>Toda la cartera, clientes, cronogramas, pagos, gestiones y caja.</p>
<div class="acciones">${pdf ? html`<button type="button" class="btn" data-act="doc-enviar" data-doc="cartera">Informe de cartera (PDF)</button>` : ''}
${excel ? html`<button type="button" class="btn" data-act="doc-excel">Exportación completa (Excel)</button>` : ''}</div></section>`;
}

export function vReportes() {
  const mes = UI.mesRep || D.hoy.slice(0, 7);
  const m = D.porMes[mes] || { cobrado: 0, n: 0, interes: 0, mora: 0, desembolsado: 0, nuevos: 0 };
  const c = D.cartera;
  return html`<div class="vista-reportes">${monthNav('mesRep')}<div class="kpis">
${kpi('Cobrado', bs0(m.cobrado), cantidad(m.n, 'pago', 'pagos'), 'verde')}
${kpi('Ganancia', bs0(m.interes + m.mora), `interés ${bs0(m.interes)} · mora ${bs0(m.mora)}`)}
${kpi('Desembolsado', bs0(m.desembolsado), cantidad(m.nuevos, 'préstamo nuevo', 'préstamos nuevos'))}
${kpi('Morosidad hoy', pct(c.morosidad, 1), `${c.enMora.length} en mora`, c.morosidad > 0.1 ? 'rojo' : '')}</div>
${cobros12(mes)}${proyeccion()}${antiguedad()}
${listaPagadores('Mejores pagadores', mejores(D.clientes), 'Aún no hay pagos para calificar.', lineaMejor)}
${listaPagadores('A vigilar', aVigilar(D.clientes), 'Ningún cliente con puntaje menor a 70.', lineaVigilar)}
${caja()}${exportar()}</div>`;
}

VISTA.reportes = vReportes;
