// Shared building blocks of every screen and sheet: icons, badges, rings, avatars, form fields,
// segmented bars, sheet headers, month navigation and the tab bar. All values pass through `html`.
import { html, crudo } from './html.js';
import { UI, S, META } from '../app/estado.js';
import { initials, mlabel, simbolo, enCampo } from '../core/valores.js';
import { urlImagen } from '../media/imagen.js';

const P = {
  inicio: 'M3 11l9-7 9 7v9a1 1 0 0 1-1 1h-5v-6H9v6H4a1 1 0 0 1-1-1z',
  clientes: 'M9 11a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM2 21c0-4 3-6 7-6s7 2 7 6M17 11a3 3 0 1 0-1-6M22 20c0-3-2-5-5-5',
  prestamos: 'M3 7h18v10H3zM12 9.5a2.5 2.5 0 1 0 0 5 2.5 2.5 0 0 0 0-5zM6 7V5h12v2',
  reportes: 'M4 20V10M10 20V4M16 20v-7M22 20H2',
  ajustes: 'M12 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM19 12l2-1-2-4-2 1-2-1V5h-4v2l-2 1-2-1-2 4 2 1v0l-2 1 2 4 2-1 2 1v2h4v-2l2-1 2 1 2-4z',
  abogado: 'M12 3v18M5 7h14M5 7l-3 7a3 3 0 0 0 6 0zM19 7l-3 7a3 3 0 0 0 6 0zM8 21h8',
  wa: 'M4 20l1.5-4A8 8 0 1 1 9 19.5zM9 9c0 3 3 6 6 6l1-2-2-1-1 1c-1 0-2-1-2-2l1-1-1-2z',
  cash: 'M2 6h20v12H2zM12 9a3 3 0 1 0 0 6 3 3 0 0 0 0-6zM5 9v6M19 9v6',
  prev: 'M15 5l-7 7 7 7',
  next: 'M9 5l7 7-7 7',
  close: 'M6 6l12 12M18 6L6 18',
  cam: 'M3 8h4l2-3h6l2 3h4v11H3zM12 10a3.5 3.5 0 1 0 0 7 3.5 3.5 0 0 0 0-7z',
  pin: 'M12 21s-7-6-7-11a7 7 0 0 1 14 0c0 5-7 11-7 11zM12 7a3 3 0 1 0 0 6 3 3 0 0 0 0-6z',
  doc: 'M6 2h8l5 5v15H6zM14 2v5h5M9 13h7M9 17h7',
  pen: 'M4 20l4-1 11-11-3-3L5 16zM14 6l3 3',
  finger: 'M12 4a7 7 0 0 0-7 7v3M19 11a7 7 0 0 0-2-5M9 20c1-2 1-5 1-9a2 2 0 0 1 4 0c0 4 0 7-1 10M16 19c.5-2 .8-4 .8-7',
  home: 'M3 11l9-7 9 7M5 10v10h14V10',
  user: 'M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM4 21c0-4 4-6 8-6s8 2 8 6',
  card: 'M3 5h18v14H3zM7 10a2 2 0 1 0 4 0 2 2 0 0 0-4 0M6 16c1-2 5-2 6 0M14 9h4M14 13h4',
  lock: 'M5 11h14v10H5zM8 11V7a4 4 0 0 1 8 0v4',
  phone: 'M5 3h4l2 5-3 2a11 11 0 0 0 6 6l2-3 5 2v4a2 2 0 0 1-2 2A17 17 0 0 1 3 5a2 2 0 0 1 2-2z',
  route: 'M6 19a2 2 0 1 0 0-4 2 2 0 0 0 0 4zM18 9a2 2 0 1 0 0-4 2 2 0 0 0 0 4zM8 17h8a3 3 0 0 0 0-6H8a3 3 0 0 1 0-6h8',
  mail: 'M3 5h18v14H3zM3 6l9 7 9-7',
  share: 'M18 8a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM6 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM18 22a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM8.6 13.5l6.8 4M15.4 6.5l-6.8 4',
  save: 'M5 3h11l3 3v15H5zM8 3v5h8V3M8 21v-7h8v7',
  plus: 'M12 5v14M5 12h14',
  check: 'M5 12l5 5L20 7',
  calc: 'M5 2h14v20H5zM8 6h8v3H8zM8 13h.01M12 13h.01M16 13h.01M8 17h.01M12 17h.01M16 17h.01',
  pc: 'M3 4h18v12H3zM8 20h8M12 16v4',
  sync: 'M20 11a8 8 0 0 0-14-5L4 8M4 4v4h4M4 13a8 8 0 0 0 14 5l2-2M20 20v-4h-4',
  qr: 'M3 3h7v7H3zM14 3h7v7h-7zM3 14h7v7H3zM14 14h3v3h-3zM18 18h3v3h-3zM6 6h1v1H6zM17 6h1v1h-1zM6 17h1v1H6z',
};

// The safe mark, on its own 30-unit grid.
const SAFE = '<svg class="ico" viewBox="0 0 30 30" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">'
  + '<rect x="3" y="4" width="24" height="21" rx="3"/><circle cx="15" cy="14.5" r="5"/><path d="M15 9.5v2M15 17.5v2M10 14.5h2M18 14.5h2M7 25v2M23 25v2"/></svg>';

export function ICON(nombre) {
  if (nombre === 'safe') return crudo(SAFE);
  const d = P[nombre];
  if (!d) return crudo('');
  return crudo(`<svg class="ico" viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"><path d="${d}"/></svg>`);
}

const TONO = {
  'En mora': 'bad', 'Vencida': 'bad', 'Vencida (parcial)': 'bad', 'Incumplida': 'bad', 'Castigado': 'bad',
  'Vence hoy': 'hot',
  'Vence mañana': 'warn', 'Por vencer': 'warn', 'Parcial': 'warn',
  'Al día': 'ok', 'Pagada': 'ok', 'Cumplida': 'ok', 'Puntual': 'ok',
  'Cancelado': 'dead', 'Pendiente': 'dead', 'Anulado': 'dead',
};

export const tonoPill = (estado) => TONO[estado] || 'info';

export const pill = (estado) => html`<span class="pill ${tonoPill(estado)}"><i></i>${estado}</span>`;

// `nombre` is what a screen reader says for the ring; without one the ring is left out as decoration.
export function ring(frac, size = 64, stroke = 7, color = 'var(--brand-2)', label = '', nombre = '') {
  const f = Math.max(0, Math.min(1, Number(frac) || 0));
  const r = (size - stroke) / 2;
  const c = 2 * Math.PI * r;
  const rol = nombre ? html`role="img" aria-label="${nombre}"` : crudo('aria-hidden="true"');
  return html`<svg class="ring" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}" ${rol}>
<circle cx="${size / 2}" cy="${size / 2}" r="${r}" fill="none" stroke="var(--line)" stroke-width="${stroke}"/>
<circle cx="${size / 2}" cy="${size / 2}" r="${r}" fill="none" stroke="${color}" stroke-width="${stroke}" stroke-linecap="round"
 stroke-dasharray="${c.toFixed(2)}" stroke-dashoffset="${(c * (1 - f)).toFixed(2)}" transform="rotate(-90 ${size / 2} ${size / 2})"/>
<text x="50%" y="50%" dominant-baseline="central" text-anchor="middle" font-size="${(0.3 * size).toFixed(1)}" fill="currentColor">${label}</text></svg>`;
}

export function scoreColor(score) {
  if (score === null || score === undefined || score === '') return 'var(--dead)';
  if (score >= 70) return 'var(--ok)';
  if (score >= 50) return 'var(--warn)';
  return 'var(--bad)';
}

export function avatar(cliente, size = 44) {
  const foto = cliente && cliente.docs && cliente.docs.rostro && urlImagen(S.minis[cliente.docs.rostro]);
  if (foto) return html`<img class="avatar" src="${foto}" width="${size}" height="${size}" alt="">`;
  return html`<span class="avatar" data-notr style="width:${size}px;height:${size}px;font-size:${(0.34 * size).toFixed(1)}px">${initials(cliente && cliente.nombre)}</span>`;
}

function ayuda(o) {
  return o.help ? html`<small class="ayuda">${o.help}</small>` : '';
}

export function fText(id, label, value, o = {}) {
  return html`<label class="campo" for="${id}"><span>${label}</span>
<input id="${id}" type="${o.type || 'text'}" value="${value ?? ''}"${o.inputmode ? html` inputmode="${o.inputmode}"` : ''}${o.required ? crudo(' required') : ''}${o.disabled ? crudo(' disabled') : ''}${o.placeholder ? html` placeholder="${o.placeholder}"` : ''} autocomplete="${o.autocomplete || 'off'}"${o.minlength ? html` minlength="${o.minlength}"` : ''}${o.foco ? crudo(' autofocus') : ''}>${ayuda(o)}</label>`;
}

export const fDate = (id, label, value, o = {}) => fText(id, label, value, { ...o, type: 'date' });

export const etiquetaMonto = (nombre, mon) => `${nombre} · ${simbolo(mon)}`;

// An amount field whose label follows the form's currency; a number given is written as `num` reads it back.
export function fMonto(id, nombre, mon, valor, o = {}) {
  return html`<div data-monto="${nombre}">${fText(id, etiquetaMonto(nombre, mon), enCampo(valor), { inputmode: 'decimal', ...o })}</div>`;
}

export function fSel(id, label, pares, sel, o = {}) {
  return html`<label class="campo" for="${id}"><span>${label}</span>
<select id="${id}"${o.required ? crudo(' required') : ''}${o.disabled ? crudo(' disabled') : ''}${o.notr ? crudo(' data-notr') : ''}>${pares.map(([v, l]) => html`<option value="${v}"${String(v) === String(sel ?? '') ? crudo(' selected') : ''}>${l}</option>`)}</select>${ayuda(o)}</label>`;
}

export function fArea(id, label, value, rows = 2) {
  return html`<label class="campo" for="${id}"><span>${label}</span><textarea id="${id}" rows="${rows}">${value ?? ''}</textarea></label>`;
}

export function fChk(id, label, marcado, help) {
  return html`<label class="chk" for="${id}"><input id="${id}" type="checkbox"${marcado ? crudo(' checked') : ''}><span><b>${label}</b>${help ? html`<small>${help}</small>` : ''}</span></label>`;
}

export function seg(clave, pares) {
  return html`<div class="seg" role="group">${pares.map(([v, l]) => html`<button type="button" data-act="seg" data-k="${clave}" data-v="${v}" aria-pressed="${String(UI[clave] === v)}">${l}</button>`)}</div>`;
}

export function sheetHead(titulo, sub) {
  return html`<header class="hoja-cab"><i class="asa"></i><div><h2>${titulo}</h2>${sub ? html`<p class="sub">${sub}</p>` : ''}</div>
<button type="button" class="icono-btn" data-act="close" aria-label="Cerrar">${ICON('close')}</button></header>`;
}

export function monthNav(clave) {
  return html`<div class="mes-nav"><button type="button" class="icono-btn" data-act="mes" data-k="${clave}" data-v="-1" aria-label="Mes anterior">${ICON('prev')}</button>
<b>${mlabel(UI[clave])}</b><button type="button" class="icono-btn" data-act="mes" data-k="${clave}" data-v="1" aria-label="Mes siguiente">${ICON('next')}</button></div>`;
}

export function userOpts() {
  const nombres = [];
  const titular = META.cuenta && META.cuenta.nombre;
  if (titular) nombres.push(titular);
  for (const c of (META.ajustes && META.ajustes.cobradores) || []) if (c && !nombres.includes(c)) nombres.push(c);
  return nombres.map((n) => [n, n]);
}

export const TABS = [
  ['inicio', 'Inicio', 'inicio'], ['clientes', 'Clientes', 'clientes'], ['rorizedod', 'Préstamos', 'prestamos'],
  ['reportes', 'Reportes', 'reportes'], ['abogado', 'Abogado', 'abogado'], ['ajustes', 'Ajustes', 'ajustes'],
];

export function barraTabs() {
  return html`<div class="marca-lado">${ICON('safe')}<b>ZELTO</b><small>Préstamos</small></div>
${TABS.map(([t, l, i]) => html`<button type="button" class="tab" data-act="tab" data-v="${t}"${UI.tab === t ? crudo(' aria-current="page"') : ''}>${ICON(i)}<span>${l}</span></button>`)}
<div class="pie-lado" id="syncpie"></div>`;
}
