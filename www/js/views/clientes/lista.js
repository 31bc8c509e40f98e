// The clients tab: search as you type, filter chips with their counts and the client rows, drawn a
// page at a time so that long lists stay quick to redraw.
import { html } from '../html.js';
import { ACT, VISTA } from '../registro.js';
import { avatar } from '../bloques.js';
import { UI, D } from '../../app/estado.js';
import { bs0 } from '../../core/valores.js';
import { docId } from '../../core/region.js';
import { render } from '../../app/dibujo.js';

export const ITEMS_EXPEDIENTE = 7;
export const PAGINA = 50;

export const FILTROS_C = [
  ['todos', 'Todos', () => true],
  ['prestamo', 'Con préstamo', (c) => c._.activos > 0],
  ['mora', 'En mora', (c) => c._.enMora],
  ['incompleto', 'Expediente incompleto', (c) => c._.exp < ITEMS_EXPEDIENTE],
];

// The figures keep the same client objects between data changes, so each one's lower-cased text is
// built once for all the keys typed meanwhile.
const TEXTOS = new WeakMap();
function textoBusqueda(c) {
  let t = TEXTOS.get(c);
  if (t === undefined) {
    t = `${c.nombre || ''} ${c.ci || ''} ${c.codigo || ''} ${c.celular || ''}`.toLowerCase();
    TEXTOS.set(c, t);
  }
  return t;
}

// The clients shown for the search text and the filter: those in arrears first, then in the
// name order the figures already carry (language-aware).
export function filtrarClientes(clientes, q, filtro) {
  const t = String(q || '').trim().toLowerCase();
  const f = (FILTROS_C.find(([k]) => k === filtro) || FILTROS_C[0])[2];
  const mora = [], resto = [];
  for (const c of clientes) {
    if (!f(c) || (t && !textoBusqueda(c).includes(t))) continue;
    (c._.enMora ? mora : resto).push(c);
  }
  return mora.concat(resto);
}

export function insigniaPuntaje(c) {
  const x = c._;
  if (x.cal.k === 'N') return html`<span class="puntaje cal-N">Nuevo</span>`;
  return html`<span class="puntaje cal-${x.cal.k}" data-notr>${x.score} · ${x.cal.k}</span>`;
}

function filaCliente(c) {
  const x = c._;
  return html`<li class="fila-cliente" data-act="open" data-sheet="clienteDet" data-id="${c.id}">${avatar(c, 46)}
<div><b data-notr>${c.nombre}</b><small>${c.codigo || ''} · expediente ${x.exp}/${ITEMS_EXPEDIENTE}${x.activos ? ` · ${x.activos} ${x.activos === 1 ? 'activo' : 'activos'}` : ''}${x.atrasoAct ? html`<i class="sep"> · </i><span class="rojo">${x.atrasoAct} d de atraso</span>` : ''}</small></div>
<div class="pr-monto">${insigniaPuntaje(c)}${x.saldo ? html`<small class="mono">${bs0(x.saldo)}</small>` : ''}</div></li>`;
}

// A new search or filter starts again from the first page of rows.
const visto = { q: '', f: '' };

export function vClientes() {
  if (UI.q !== visto.q || UI.filtroC !== visto.f) UI.limC = PAGINA;
  visto.q = UI.q;
  visto.f = UI.filtroC;
  const todos = D.clientes;
  const lista = filtrarClientes(todos, UI.q, UI.filtroC);
  const limite = UI.limC || PAGINA;
  const vacio = todos.length
    ? html`<div class="tarjeta vacia"><b>Sin resultados</b><p>Prueba con otra búsqueda o filtro.</p></div>`
    : html`<div class="tarjeta vacia"><b>Sin clientes</b><p>Registra a tus deudores con su celular, CI y ubicación.</p></div>`;
  return html`<div class="vista-clientes"><div class="buscar-fila">
<label class="campo buscar" for="q-cli"><span>Buscar</span><input id="q-cli" type="search" value="${UI.q || ''}" placeholder="Nombre, ${docId()}, código o celular" autocomplete="off"></label>
<button type="button" class="btn primary" data-act="open" data-sheet="clienteForm">Nuevo</button></div>
<div class="chips" role="group">${FILTROS_C.map(([k, l, f]) => html`<button type="button" class="chip" data-act="filtroC" data-v="${k}" aria-pressed="${String((UI.filtroC || 'todos') === k)}">${l} <span>${todos.filter(f).length}</span></button>`)}</div>
${lista.length ? html`<ul class="lista clientes">${lista.slice(0, limite).map(filaCliente)}</ul>` : vacio}
${lista.length > limite ? html`<button type="button" class="btn ancho" data-act="mas-clientes">Mostrar más (${lista.length - limite})</button>` : ''}
<p class="nota">Calificación de 0 a 100 según puntualidad, atraso promedio y actual, promesas incumplidas y préstamos cancelados. A: 85+, B: 70+, C: 50+, D: menos de 50.</p></div>`;
}

ACT['mas-clientes'] = () => { UI.limC = (UI.limC || PAGINA) + PAGINA * 2; render(); };

VISTA.clientes = vClientes;
