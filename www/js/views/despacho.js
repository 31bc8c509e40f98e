// The only listeners on the page: taps go to named actions, submissions to named form handlers,
// typing and changes to live updates, Escape to the layer stack, Tab to the open sheet. Also the generic actions.
import { html } from './html.js';
import { ACT, SUBMIT, HOJA, ENTRADA, CAMBIO, ENTRADA_FORM } from './registro.js';
import { sheetHead } from './bloques.js';
import { UI, CARGA } from '../app/estado.js';
import { addMonthKey } from '../core/valores.js';
import { llamar } from '../core/puente.js';
import { motivoNoBorrar, borrarConDependientes } from '../app/almacen.js';
import { render } from '../app/dibujo.js';
import { PILA, popCapa, abrirHoja, cerrarHoja, cerrarTodo, hojaActual, irTab, tabEnHoja } from '../app/hojas.js';
import { toast, confirmar } from '../app/avisos.js';
import { marcarExterno } from '../app/ciclo.js';
import { bloquear } from '../app/cuenta.js';
import { preguntarAmbiguo } from './ambiguo.js';

export function val(form, id) {
  const el = form && form.querySelector('#' + CSS.escape(id));
  return el ? String(el.value ?? '').trim() : '';
}

export function chk(form, id) {
  const el = form && form.querySelector('#' + CSS.escape(id));
  return !!(el && el.checked);
}

export function abrirUrl(url) {
  const c = llamar('abrir', url);
  if (!c.ok) window.open(url, '_blank', 'noopener');
}

// The action's parameters: every data attribute of the element but the action's own name.
export function parametros(el) {
  const o = { ...el.dataset };
  delete o.act;
  return o;
}

const NOMBRE_BORRAR = {
  clientes: 'este cliente', rorizedod: 'este préstamo y sus pagos', pagos: 'este pago',
  gestiones: 'esta gestión', caja: 'este movimiento',
};

Object.assign(ACT, {
  tab: (el) => irTab(el.dataset.v),
  goto: (el) => {
    cerrarTodo();
    const d = el.dataset;
    if (d.sub) {
      if (d.tab === 'ajustes') UI.aj = d.sub;
      else UI.pre = d.sub;
    }
    if (d.filtro) UI.filtroP = d.filtro;
    if (d.tab === UI.tab) render();
    irTab(d.tab);
    window.scrollTo(0, 0);
  },
  seg: (el) => { UI[el.dataset.k] = el.dataset.v; render(); },
  filtroP: (el) => { UI.filtroP = el.dataset.v; render(); },
  filtroC: (el) => { UI.filtroC = el.dataset.v; render(); },
  filtroAb: (el) => { UI.filtroAb = el.dataset.v; render(); },
  mes: (el) => { UI[el.dataset.k] = addMonthKey(UI[el.dataset.k], Number(el.dataset.v) || 0); render(); },
  open: (el) => { const o = parametros(el); const n = o.sheet; delete o.sheet; abrirHoja(n, o); },
  close: () => cerrarHoja(),
  scrim: () => cerrarHoja(),
  ext: () => marcarExterno(),
  copiar: async (el) => {
    const t = el.dataset.text || '';
    if (llamar('copiar', t).ok) { toast('Copiado'); return; }
    try {
      await navigator.clipboard.writeText(t);
      toast('Copiado');
    } catch {
      toast('No se pudo copiar');
    }
  },
  askdel: (el) => {
    const { coll, id } = el.dataset;
    const motivo = motivoNoBorrar(coll, id);
    if (motivo) { toast(motivo); return; }
    confirmar({
      title: 'Eliminar',
      text: `¿Eliminar ${NOMBRE_BORRAR[coll] || 'este registro'}? Esta acción no se puede deshacer.`,
      run: async () => {
        if (!(await borrarConDependientes(coll, id))) return;
        // the sheets that showed the deleted record go with it
        for (let h = hojaActual(); h && (h.o.id === id || h.o.prestamo === id); h = hojaActual()) cerrarHoja();
      },
    });
  },
  doconfirm: async () => {
    const h = hojaActual();
    const run = h && h.nombre === 'confirm' ? h.o.run : null;
    cerrarHoja();
    if (run) await run();
  },
  bloquear: () => bloquear(),
});

HOJA.confirm = {
  dibujar: (o) => html`${sheetHead(o.title || '¿Confirmas?')}
<div class="hoja-cuerpo"><p>${o.text || ''}</p>
<div class="acciones"><button type="button" class="btn ${o.peligro === false ? 'primary' : 'danger'}" data-act="doconfirm">${o.ok || 'Eliminar'}</button>
<button type="button" class="btn" data-act="close">Cancelar</button></div></div>`,
};

// Search boxes of the lists: store the text and redraw (the drawing keeps the caret).
ENTRADA['q-cli'] = (el) => { UI.q = el.value; render(); };
ENTRADA['q-pre'] = (el) => { UI.qp = el.value; render(); };

function alClic(ev) {
  const el = ev.target.closest && ev.target.closest('[data-act]');
  if (!el) return;
  const nombre = el.dataset.act;
  if (nombre === 'scrim' && ev.target !== el) return;
  const fn = ACT[nombre];
  if (!fn) return;
  // real links go where they point; a "#" link only carries its action (following it would move history
  // and the Back handler would close the sheet it just opened)
  const enlace = el.closest('a[href]');
  if (!enlace || enlace.getAttribute('href') === '#') ev.preventDefault();
  // the lock screen shows while the records are still being read: what it starts waits for them
  CARGA.then(() => fn(el, ev)).catch((e) => console.error(e));
}

function alEnviar(ev) {
  const form = ev.target.closest && ev.target.closest('form[data-form]');
  if (!form) return;
  ev.preventDefault();
  if (preguntarAmbiguo(form)) return;
  const fn = SUBMIT[form.dataset.form];
  if (fn) CARGA.then(() => fn(form, ev)).catch((e) => console.error(e));
}

function enVivo(tabla) {
  return (ev) => {
    const el = ev.target;
    // a field of a sheet that has just closed (Escape while typing) has nothing left to update
    if (!el || !el.closest || !el.isConnected) return;
    const fn = (el.id && tabla[el.id]) || null;
    if (fn) fn(el, ev);
    const form = el.closest('form[data-form]');
    const fnForm = form && ENTRADA_FORM[form.dataset.form];
    if (fnForm) fnForm(form, ev);
  };
}

function alTeclado(ev) {
  if (ev.key === 'Escape' && PILA.length) {
    ev.preventDefault();
    popCapa();
  } else if (ev.key === 'Tab' && !ev.altKey && !ev.ctrlKey && !ev.metaKey) {
    tabEnHoja(ev);
  }
}

export function escucharPagina() {
  document.addEventListener('click', alClic);
  document.addEventListener('submit', alEnviar);
  document.addEventListener('input', enVivo(ENTRADA));
  document.addEventListener('change', enVivo(CAMBIO));
  document.addEventListener('keydown', alTeclado);
}
