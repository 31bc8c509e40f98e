// Collection actions: their sheet and list, the WhatsApp collection message of a loan, its button and
// the action it records when pressed.
import { html, crudo } from './html.js';
import { ACT, SUBMIT, HOJA, CAMBIO } from './registro.js';
import { sheetHead, fDate, fSel, fArea, fMonto, pill, ICON } from './bloques.js';
import { val, abrirUrl } from './despacho.js';
import { S, D, META } from '../app/estado.js';
import { AJ, guardar, newId } from '../app/almacen.js';
import { cerrarHoja, hojaActual } from '../app/hojas.js';
import { toast } from '../app/avisos.js';
import { waLink } from '../app/wa.js';
import { guardarGestion, GESTION } from '../app/operaciones.js';
import { money, fdate, addDays, firstName, ahoraISO } from '../core/valores.js';
import { tr } from '../core/traduccion.js';

const lender = () => AJ().acreedor.nombre || (META.cuenta && META.cuenta.nombre) || '';

// The WhatsApp text for a loan, by its status, in the language in use: it leaves the page untranslated,
// so each line goes through the table here (names stay as typed); the lender's name line is not looked up.
export function msgPrestamo(a, quien = lender()) {
  const nombre = firstName(a.cliente && a.cliente.nombre);
  const cod = a.p.codigo || '';
  if (a.estado === 'En mora') {
    const lineas = [`Hola ${nombre}, le saluda ${quien}. Su préstamo ${cod} registra ${a.atraso} ${a.atraso === 1 ? 'día' : 'días'} de atraso.`,
      `Monto vencido: ${money(a.vencido, a.mon)}`];
    if (a.mora > 0) lineas.push(`Mora a la fecha: ${money(a.mora, a.mon)}`);
    lineas.push('Le agradeceré regularizar su pago a la brevedad. Gracias.');
    return lineas.map(tr).join('\n');
  }
  if (a.estado === 'Cancelado') return `${tr(`Hola ${nombre}, le confirmo que su préstamo ${cod} está totalmente cancelado. Gracias por su cumplimiento.`)}\n${quien}`;
  if (a.prox) {
    const cuando = a.prox.dias === 0 ? 'vence hoy' : a.prox.dias === 1 ? `vence mañana, ${fdate(a.prox.fecha)}` : `vence el ${fdate(a.prox.fecha)}`;
    return `${tr(`Hola ${nombre}, le recuerdo que la cuota ${a.prox.n} de ${a.n} de su préstamo ${cod}, por ${money(a.prox.monto, a.mon)}, ${cuando}. Gracias por su puntualidad.`)}\n${quien}`;
  }
  return tr(`Hola ${nombre}, le saluda ${quien}.`);
}

export function waBtn(a) {
  if (!waLink(a.cliente && a.cliente.celular, 'x')) return '';
  return html`<button type="button" class="btn wa" data-act="wa-log" data-id="${a.p.id}">${ICON('wa')}<span>WhatsApp</span></button>`;
}

ACT['wa-log'] = async (el) => {
  const a = D && D.Lmap[el.dataset.id];
  if (!a) return;
  const url = waLink(a.cliente.celular, msgPrestamo(a));
  if (!url) return;
  abrirUrl(url);
  const nota = a.estado === 'En mora' ? `Cobro de ${a.atraso}d de atraso` : a.prox ? `Recordatorio de la cuota ${a.prox.n}` : 'Mensaje';
  await guardar('gestiones', { id: newId('g'), prestamoId: a.p.id, clienteId: a.p.clienteId, tipo: 'whatsapp', fecha: ahoraISO(), nota });
};

// A loan's actions, newest first, with the promise state.
export function listaGestiones(a) {
  const lista = Object.values(S.gestiones).filter((g) => g.prestamoId === a.p.id)
    .sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0));
  if (!lista.length) return html`<p class="vacio">Sin gestiones registradas.</p>`;
  const estados = new Map(a.promesas.map((pr) => [pr.g.id, pr.estado]));
  return html`<ul class="lista">${lista.map((g) => {
    let titulo = GESTION[g.tipo] || g.tipo;
    if (g.tipo === 'promesa') titulo += ` · ${fdate(g.promesaFecha)}${g.promesaMonto ? ` · ${money(g.promesaMonto, a.mon)}` : ''}`;
    const estado = estados.get(g.id);
    return html`<li data-act="open" data-sheet="gestion" data-id="${g.id}"><div><b>${titulo}</b>
<small>${fdate(String(g.fecha).slice(0, 10))} · ${a.p.codigo}${g.nota ? ` · ${g.nota}` : ''}</small></div>${estado ? pill(estado) : ''}</li>`;
  })}</ul>`;
}

const activosOrdenados = () => (D ? D.L.filter((a) => a.activo) : [])
  .sort((x, y) => String(x.cliente.nombre).localeCompare(String(y.cliente.nombre)));

HOJA.gestion = {
  dibujar: (o) => {
    const g = o.id ? S.gestiones[o.id] : null;
    const ofrecidos = activosOrdenados();
    if (g && !ofrecidos.some((a) => a.p.id === g.prestamoId) && D.Lmap[g.prestamoId]) ofrecidos.push(D.Lmap[g.prestamoId]);
    if (!ofrecidos.length && !g) return html`${sheetHead('Gestión de cobranza')}<div class="hoja-cuerpo"><div class="tarjeta vacia"><b>No hay préstamos activos</b></div></div>`;
    const prId = (g && g.prestamoId) || o.prestamo || ofrecidos[0].p.id;
    const a = D.Lmap[prId];
    const tipo = (g && g.tipo) || 'llamada';
    const hoy = D.hoy;
    return html`${sheetHead(g ? 'Editar gestión' : 'Gestión de cobranza', 'Llamadas, visitas, mensajes y promesas de pago')}
<form class="hoja-cuerpo" data-form="gestion" novalidate>
${fSel('g-pr', 'Préstamo', ofrecidos.map((x) => [x.p.id, `${x.p.codigo} · ${x.cliente.nombre}`]), prId, { required: true, notr: true })}
${fSel('g-tipo', 'Tipo', Object.entries(GESTION), tipo)}
${fDate('g-fecha', 'Fecha', g ? String(g.fecha).slice(0, 10) : hoy, { required: true })}
<div class="solo-promesa"${tipo === 'promesa' ? '' : crudo(' hidden')}>
${fDate('g-pfecha', 'Fecha prometida', (g && g.promesaFecha) || addDays(hoy, 3))}
${fMonto('g-pmonto', 'Monto prometido', a ? a.mon : undefined, (g && g.promesaMonto) || '')}
<p class="ayuda">Si no paga hasta esa fecha, la promesa queda incumplida y baja su calificación.</p></div>
${fArea('g-nota', 'Resultado o nota', (g && g.nota) || '', 3)}
<div class="acciones"><button type="submit" class="btn primary">Guardar</button>
${g ? html`<button type="button" class="btn danger" data-act="askdel" data-coll="gestiones" data-id="${g.id}">Eliminar</button>` : ''}</div></form>`;
  },
};

CAMBIO['g-tipo'] = (el) => {
  const caja = el.form && el.form.querySelector('.solo-promesa');
  if (caja) caja.hidden = el.value !== 'promesa';
};

SUBMIT.gestion = async (form) => {
  const h = hojaActual();
  const viejo = (h && h.o.id && S.gestiones[h.o.id]) || null;
  const r = await guardarGestion({
    prestamoId: val(form, 'g-pr'), tipo: val(form, 'g-tipo'), fecha: val(form, 'g-fecha'),
    promesaFecha: val(form, 'g-pfecha'), promesaMonto: val(form, 'g-pmonto'), nota: val(form, 'g-nota'),
  }, viejo);
  if (r.error) { toast(r.error); return; }
  toast('Gestión guardada');
  cerrarHoja();
};
