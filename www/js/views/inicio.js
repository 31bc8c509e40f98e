// Home screen: the tab bar with its alert badge, the quick-register sheet, the portfolio summary, the day's
// alerts and promises, the backup reminder and today's collection route.
import { html, crudo } from './html.js';
import { ACT, VISTA, HOJA, GANCHO } from './registro.js';
import { ICON, TABS, avatar, pill, sheetHead } from './bloques.js';
import { abrirUrl } from './despacho.js';
import { waBtn } from './gestiones.js';
import { montoAhora } from './prestamos/detalle.js';
import { render } from '../app/dibujo.js';
import { UI, D, META, LOC } from '../app/estado.js';
import { money, bs0, nfm, simbolo, fdate, fshort, fdiaLargo, diff, pct, cantidad } from '../core/valores.js';

export const MAX_ALERTAS = 8;
// A long-standing book can hold dozens of promises: the home screen shows the first few unless asked.
export const MAX_PROMESAS = 5;
export const MAX_PARADAS = 10;
const INSIGNIA = new Set(['En mora', 'Vence hoy', 'Vence mañana']);

export const cuentaInsignia = (alertas) => alertas.filter((a) => INSIGNIA.has(a.estado)).length;

export function renderTabs() {
  const n = D ? cuentaInsignia(D.alertas) : 0;
  return html`<div class="marca-lado">${ICON('safe')}<b>ZELTO</b><small>Préstamos</small></div>
${TABS.map(([t, l, i]) => html`<button type="button" class="tab" data-act="tab" data-v="${t}"${UI.tab === t ? crudo(' aria-current="page"') : ''}>${ICON(i)}<span>${l}</span>${t === 'rorizedod' && n ? html`<b class="insignia" data-notr>${n}</b>` : ''}</button>`)}
<button type="button" class="pie-lado" id="syncpie" data-act="goto" data-tab="ajustes" data-sub="sync"></button>`;
}
GANCHO.barraTabs = renderTabs;

const TILES = [
  ['pago', 'Cobro', 'Cuota o pago parcial', 'cash'], ['prestamoForm', 'Préstamo', 'Con plan de pagos', 'prestamos'],
  ['clienteForm', 'Cliente', 'Con expediente', 'user'], ['simulador', 'Simular', 'Cotización en PDF', 'calc'],
  ['gestion', 'Gestión', 'Llamada, visita o promesa', 'phone'], ['caja', 'Caja', 'Aporte, retiro o gasto', 'cash'],
];

HOJA.quick = {
  dibujar: () => html`${sheetHead('Registrar')}<div class="hoja-cuerpo"><div class="tiles-rapidos">
${TILES.map(([h, t, s, i]) => html`<button type="button" class="tile-rapido" data-act="open" data-sheet="${h}">${ICON(i)}<b>${t}</b><small>${s}</small></button>`)}</div></div>`,
};

// Days since the last backup by date, or null when none was ever made.
export function diasRespaldo(respaldo, hoy) {
  const f = respaldo && String(respaldo.fecha || '').slice(0, 10);
  return f ? diff(hoy, f) : null;
}

export function textoRespaldo(respaldo, hoy) {
  const n = diasRespaldo(respaldo, hoy);
  if (n !== null && n < 7) return '';
  return (n === null ? 'Aún no respaldaste tus datos.' : `Tu último respaldo fue hace ${cantidad(n, 'día', 'días')}.`) + ' Si pierdes el teléfono, pierdes la cartera.';
}

const tieneUbicacion = (c) => c && Number.isFinite(Number(c.lat)) && Number.isFinite(Number(c.lng)) && c.lat !== '' && c.lng !== ''
  && c.lat !== null && c.lng !== null && c.lat !== undefined && c.lng !== undefined;

// Today's stops: clients with a location among the alerts due today or overdue, in alert order, once each.
export function rutaHoy(alertas) {
  const paradas = [];
  const vistos = new Set();
  for (const a of alertas) {
    if (a.estado !== 'En mora' && a.estado !== 'Vence hoy') continue;
    const c = a.cliente;
    if (!tieneUbicacion(c) || vistos.has(c.id)) continue;
    vistos.add(c.id);
    paradas.push({ c, lat: Number(c.lat), lng: Number(c.lng) });
    if (paradas.length === MAX_PARADAS) break;
  }
  return paradas;
}

// A driving route in the maps service: the last stop is the destination, the others are waypoints.
export function urlRuta(paradas) {
  const punto = (p) => `${p.lat},${p.lng}`;
  const q = new URLSearchParams({ api: '1', destination: punto(paradas[paradas.length - 1]) });
  if (paradas.length > 1) q.set('waypoints', paradas.slice(0, -1).map(punto).join('|'));
  q.set('travelmode', 'driving');
  return `https://www.google.com/maps/dir/?${q}`;
}

ACT['ruta-hoy'] = () => {
  const paradas = rutaHoy(D.alertas);
  if (paradas.length) abrirUrl(urlRuta(paradas));
};

// The focus goes on to the first promise that was hidden, where the button stood.
ACT['promesas-todas'] = () => {
  UI.promesasTodas = true;
  render();
  const siguiente = document.querySelectorAll('#main .para-hoy .promesa')[MAX_PROMESAS];
  if (siguiente) siguiente.querySelector('button, a').focus();
};

const RAYA = { 'En mora': 'mal', 'Vence hoy': 'hoy' };

export function alertCard(a) {
  const p = a.p;
  let linea;
  if (a.estado === 'En mora') {
    linea = `${p.codigo} · cuota ${a.prox.n} venció el ${fdate(a.prox.fecha)} · ${cantidad(a.atraso, 'día', 'días')} de atraso`;
  } else {
    linea = `${p.codigo} · cuota ${a.prox.n} de ${a.n} · ${a.prox.dias === 0 ? 'vence hoy' : `vence el ${fdate(a.prox.fecha)}`}`;
  }
  return html`<article class="tarjeta alerta raya-${RAYA[a.estado] || 'aviso'}">
<div class="pr-cab">${avatar(a.cliente, 40)}<b class="pr-nombre" data-notr>${a.cliente.nombre}</b>${pill(a.estado)}</div>
<div class="pr-cuerpo"><small>${linea}</small><b class="mono">${money(montoAhora(a), a.mon)}</b></div>
${a.estado === 'En mora' && a.mora > 0 ? html`<small class="rojo">Incluye mora estimada de ${money(a.mora, a.mon)}</small>` : ''}
<div class="acciones">${waBtn(a)}<button type="button" class="btn primary" data-act="open" data-sheet="pago" data-prestamo="${p.id}">Cobrar</button>
<button type="button" class="btn" data-act="open" data-sheet="prestamoDet" data-id="${p.id}">Ver</button></div></article>`;
}

export function promesaCard(pr) {
  const a = pr.a, g = pr.g;
  const rota = pr.estado === 'Incumplida';
  const partes = [`Prometió pagar el ${fdate(g.promesaFecha)}`, a.p.codigo];
  if (g.nota) partes.push(g.nota);
  return html`<article class="tarjeta alerta promesa raya-${rota ? 'mal' : 'info'}">
<div class="pr-cab">${avatar(a.cliente, 40)}<b class="pr-nombre" data-notr>${a.cliente.nombre}</b><span class="pill ${rota ? 'bad' : 'info'}"><i></i>${rota ? 'Incumplida' : 'Promesa'}</span></div>
<div class="pr-cuerpo"><small>${partes.join(' · ')}</small>${Number(g.promesaMonto) > 0 ? html`<b class="mono">${money(g.promesaMonto, a.mon)}</b>` : ''}</div>
<div class="acciones">${waBtn(a)}<button type="button" class="btn" data-act="open" data-sheet="prestamoDet" data-id="${a.p.id}">Ver</button></div></article>`;
}

const cifra = (etiqueta, valor) => html`<div><small>${etiqueta}</small><b class="mono">${valor}</b></div>`;

function resumen() {
  const c = D.cartera;
  const m = D.porMes[D.hoy.slice(0, 7)] || { cobrado: 0, interes: 0, mora: 0 };
  return html`<section class="tarjeta resumen-inicio"><h2>Resumen de cartera</h2><small>Por cobrar · ${fshort(D.hoy)}</small>
<div class="grande mono"><small data-notr>${simbolo(LOC.moneda)}</small> ${nfm(c.porCobrar)}</div>
<div class="cifras">${cifra('Capital colocado', bs0(c.colocado))}${cifra('Cobrado este mes', bs0(m.cobrado))}
${cifra('Ganancia del mes', bs0(m.interes + m.mora))}${cifra('Caja disponible', bs0(D.caja.saldo))}</div></section>`;
}

function bienvenida() {
  return html`<section class="tarjeta vacia bienvenida"><b>Empieza por tu primer cliente</b>
<p>Registra a tu cliente con su celular y documento; después le das un préstamo y el plan de pagos se arma solo.</p>
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="clienteForm">Registrar cliente</button>
<button type="button" class="btn" data-act="demo-entrar">Ver una demostración</button></div>
<small>La demostración usa un espacio aparte: tus datos no se mezclan.</small></section>`;
}

function avisoRespaldo(hayDatos) {
  if (!hayDatos || (GANCHO.demo && GANCHO.demo())) return '';
  const t = textoRespaldo(META.respaldo, D.hoy);
  if (!t) return '';
  // the button appears once the backup module registers its action
  const boton = ACT.respaldo ? html`<button type="button" class="btn primary" data-act="respaldo" data-fotos="1">Respaldar</button>` : '';
  return html`<section class="tarjeta aviso respaldo"><p>${t}</p>${boton}</section>`;
}

function paraHoy() {
  const alertas = D.alertas;
  const mas = alertas.length > MAX_ALERTAS
    ? html`<button type="button" class="btn ancho" data-act="goto" data-tab="rorizedod" data-sub="cartera" data-filtro="alertas">Ver las ${alertas.length} alertas</button>` : '';
  const nada = !alertas.length && !D.promesas.length
    ? html`<div class="tarjeta vacia"><b>Nada pendiente</b><p>No hay cuotas en mora, que venzan hoy o mañana.</p></div>` : '';
  const promesas = UI.promesasTodas ? D.promesas : D.promesas.slice(0, MAX_PROMESAS);
  const todas = promesas.length < D.promesas.length
    ? html`<button type="button" class="btn ancho" data-act="promesas-todas">Ver todas (${D.promesas.length})</button>` : '';
  const n = rutaHoy(alertas).length;
  const ruta = n ? html`<button type="button" class="btn ancho" data-act="ruta-hoy">${ICON('route')}<span>Ruta de cobro de hoy (${n} ${n === 1 ? 'parada' : 'paradas'})</span></button>` : '';
  return html`<section class="para-hoy"><div class="titulo-fila"><h3>Para hoy</h3><small>${fdiaLargo(D.hoy)}</small></div>
${alertas.slice(0, MAX_ALERTAS).map(alertCard)}${mas}${promesas.map(promesaCard)}${todas}${nada}${ruta}</section>`;
}

const GRUPOS = [['Al día', 'ok'], ['Por vencer', 'warn'], ['En mora', 'bad'], ['Cancelado', 'dead'], ['Especial', 'info']];

function tarjetaCartera() {
  const c = D.cartera;
  const total = GRUPOS.reduce((n, [g]) => n + (c.cuenta[g] || 0), 0);
  const presentes = GRUPOS.filter(([g]) => c.cuenta[g] > 0);
  return html`<section class="tarjeta cartera-inicio"><div class="titulo-fila"><h3>Cartera</h3>
<button type="button" class="enlace" data-act="tab" data-v="reportes">Reportes</button></div>
<div class="cifras dos"><div><small>Morosidad</small><b class="mono ${c.morosidad > 0.1 ? 'rojo' : ''}">${pct(c.morosidad, 1)}</b><small>del saldo por cobrar</small></div>
<div><small>Vencido + mora</small><b class="mono rojo">${bs0(c.vencido + c.mora)}</b><small>${c.enMora.length} en mora</small></div></div>
<div class="barra-grupos">${presentes.map(([g, t]) => html`<i class="${t}" style="width:${(c.cuenta[g] / total * 100).toFixed(2)}%"></i>`)}</div>
<ul class="leyenda">${presentes.map(([g, t]) => html`<li><i class="${t}"></i>${g} <b>${c.cuenta[g]}</b></li>`)}</ul></section>`;
}

export function vInicio() {
  const hayPrestamos = D.L.length > 0;
  const hayDatos = hayPrestamos || D.clientes.length > 0;
  const falta = D.faltaTasa.length
    ? html`<div class="tarjeta aviso">Falta el tipo de cambio de ${D.faltaTasa.join(', ')}: esos préstamos no se suman a los totales. Configúralo en Ajustes → Región.</div>` : '';
  return html`<div class="vista-inicio">${resumen()}${hayDatos ? '' : bienvenida()}
${GANCHO.avisoEjemplo ? crudo(String(GANCHO.avisoEjemplo())) : ''}${falta}${avisoRespaldo(hayDatos)}
${paraHoy()}${hayPrestamos ? tarjetaCartera() : ''}</div>`;
}

VISTA.inicio = vInicio;
