// The lawyer tab: the lender's trusted lawyers, the loans in arrears, in court or already sent, the
// lawyer form, and the sheet from which a loan's collection case file is sent with its cover message.
import { html } from './html.js';
import { ACT, SUBMIT, HOJA, VISTA, CAMBIO, GANCHO } from './registro.js';
import { ICON, avatar, pill, sheetHead, fText, fSel, fArea, fChk } from './bloques.js';
import { val, chk } from './despacho.js';
import { waBtn } from './gestiones.js';
import { visibles, verMas } from './prestamos/lista.js';
import { UI, D, META } from '../app/estado.js';
import { AJ, guardarMeta, newId, bitacora } from '../app/almacen.js';
import { HOJAS, hojaActual, abrirHoja, cerrarHoja, reemplazarHoja } from '../app/hojas.js';
import { toast, confirmar } from '../app/avisos.js';
import { render } from '../app/dibujo.js';
import { waLink } from '../app/wa.js';
import { r2, money, fdate, hoyStr, cantidad } from '../core/valores.js';
import { docId } from '../core/region.js';
import { LT, regional } from '../core/traduccion.js';

const prestamista = () => AJ().acreedor.nombre || (META.cuenta && META.cuenta.nombre) || '';
const abogados = () => AJ().abogados || [];

export const FILTROS_AB = [
  ['mora', 'En mora', (a) => a.estado === 'En mora'],
  ['judicial', 'En proceso judicial', (a) => a.p.situacion === 'judicial'],
  ['enviados', 'Enviados al abogado', (a) => (a.p.envios || []).length > 0],
];

// The loans the lawyer screen considers, and those of one filter, most days late first.
export function casosAbogado(L, filtro) {
  const considerados = L.filter((a) => FILTROS_AB.some(([, , f]) => f(a)));
  const f = (FILTROS_AB.find(([k]) => k === filtro) || FILTROS_AB[0])[2];
  return { considerados, lista: considerados.filter(f).sort((x, y) => y.atraso - x.atraso) };
}

export const sugerido = (a, diasLegal) => a.atraso >= (Number(diasLegal) || 30) && !(a.p.envios || []).length;
export const exigible = (a) => r2(a.vencido + a.mora);
const cuotasVencidas = (a) => a.filas.filter((f) => String(f.estado).startsWith('Vencida')).length;

const SALUDO = {
  es: (n, y) => `Estimado(a) ${n}, le saluda ${y}.`,
  en: (n, y) => `Dear ${n}, this is ${y}.`,
  pt: (n, y) => `Prezado(a) ${n}, aqui é ${y}.`,
};

const MSG = {
  es: {
    hola: (n) => `Estimado(a) ${n}:`, remito: (c, d, p) => `Le remito el expediente de cobranza de ${c}${d}, préstamo ${p}.`,
    atraso: (d, k) => `• Atraso: ${cantidad(d, 'día', 'días')} (${cantidad(k, 'cuota vencida', 'cuotas vencidas')})`,
    exig: (f, e, v, m) => `• Exigible al ${f}: ${e} (vencido ${v} + mora ${m})`, saldo: (s) => `• Saldo total del préstamo: ${s}`,
    cierre: 'El PDF adjunto incluye los datos del deudor, el contrato, la garantía, la liquidación de la deuda, los pagos y las gestiones realizadas. Quedo atento(a) a sus indicaciones.',
  },
  en: {
    hola: (n) => `Dear ${n},`, remito: (c, d, p) => `Please find attached the collection case file of ${c}${d}, loan ${p}.`,
    atraso: (d, k) => `• Days late: ${d} (${cantidad(k, 'overdue instalment', 'overdue instalments')})`,
    exig: (f, e, v, m) => `• Due as of ${f}: ${e} (overdue ${v} + late fee ${m})`, saldo: (s) => `• Total loan balance: ${s}`,
    cierre: "The attached PDF includes the debtor's details, the contract, the collateral, the debt statement, the payments and the collection actions taken. I look forward to your instructions.",
  },
  pt: {
    hola: (n) => `Prezado(a) ${n}:`, remito: (c, d, p) => `Encaminho o dossiê de cobrança de ${c}${d}, empréstimo ${p}.`,
    atraso: (d, k) => `• Atraso: ${cantidad(d, 'dia', 'dias')} (${cantidad(k, 'parcela vencida', 'parcelas vencidas')})`,
    exig: (f, e, v, m) => `• Exigível em ${f}: ${e} (vencido ${v} + mora ${m})`, saldo: (s) => `• Saldo total do empréstimo: ${s}`,
    cierre: 'O PDF anexo inclui os dados do devedor, o contrato, a garantia, a liquidação da dívida, os pagamentos e as cobranças realizadas. Fico no aguardo de suas orientações.',
  },
};

// From how many days late a loan is suggested for the lawyer.
export const notaDerivar = (d) => (d === 1 ? 'Se sugiere derivar al abogado desde el primer día de atraso.'
  : `Se sugiere derivar al abogado desde los ${d} días de atraso.`);

// The cover message for the lawyer, in the interface language; amounts in the loan's currency.
export function msgAbogado(a, ab, quien = prestamista(), hoy = hoyStr()) {
  const m = LT(MSG);
  const c = a.cliente || {};
  const doc = c.ci ? ` (${docId()} ${c.ci})` : '';
  return [
    m.hola(ab ? ab.nombre : ''), '',
    m.remito(c.nombre || '', doc, a.p.codigo || ''),
    // the program's own wording follows the region's spelling; names and notes stay as typed
    regional(m.atraso(a.atraso, cuotasVencidas(a))),
    m.exig(fdate(hoy), money(exigible(a), a.mon), money(a.vencido, a.mon), money(a.mora, a.mon)),
    m.saldo(money(a.saldo, a.mon)), '',
    regional(m.cierre), '', quien,
  ].join('\n');
}

function filaAbogado(ab) {
  const linea = [ab.estudio, ab.celular].filter(Boolean).join(' · ');
  const wa = waLink(ab.celular, LT(SALUDO)(ab.nombre, prestamista()));
  return html`<li class="fila-abogado">${ICON('abogado')}<div><b data-notr>${ab.nombre}</b>${linea ? html`<small>${linea}</small>` : ''}
${ab.matricula ? html`<small>Matrícula ${ab.matricula}</small>` : ''}</div>
${wa ? html`<a class="btn wa chico" href="${wa}" target="_blank" rel="noopener" data-act="ext">${ICON('wa')}<span>WhatsApp</span></a>` : ''}
<button type="button" class="btn chico" data-act="open" data-sheet="abogadoForm" data-id="${ab.id}">Editar</button></li>`;
}

function filaCaso(a, diasLegal) {
  const envios = a.p.envios || [];
  const ult = envios[envios.length - 1];
  return html`<article class="tarjeta caso">
<div class="pr-cab"><button type="button" class="enlace pr-nombre" data-act="open" data-sheet="prestamoDet" data-id="${a.p.id}">${avatar(a.cliente, 40)}<b data-notr>${a.cliente.nombre}</b></button>${pill(a.estado)}</div>
<div class="pr-cuerpo"><small>${a.p.codigo}${a.atraso ? ` · ${a.atraso} d de atraso` : ''}${sugerido(a, diasLegal) ? html` <span class="etiqueta rojo">Sugerido</span>` : ''}</small>
<div class="pr-monto"><b class="mono">${money(exigible(a), a.mon)}</b><small>exigible hoy</small></div></div>
${ult ? html`<small>Expediente enviado a ${ult.abogado} el ${fdate(String(ult.fecha).slice(0, 10))}${envios.length > 1 ? ` (${envios.length})` : ''}</small>` : ''}
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="enviarAbogado" data-id="${a.p.id}">${envios.length ? 'Reenviar expediente' : 'Enviar expediente'}</button>
${waBtn(a)}</div></article>`;
}

export function vAbogado() {
  const A = AJ();
  const lista = abogados();
  const filtro = UI.filtroAb || 'mora';
  const { considerados, lista: casos } = casosAbogado(D.L, filtro);
  const enMora = considerados.filter(FILTROS_AB[0][2]).length;
  const pagina = `verAb-${filtro}`;
  const vacio = filtro === 'mora'
    ? html`<div class="tarjeta vacia"><b>Ningún préstamo en mora</b><p>Cuando un cliente se atrase, aparecerá aquí.</p></div>`
    : html`<div class="tarjeta vacia"><b>Nada en este filtro</b></div>`;
  return html`<div class="vista-abogado">
<section class="tarjeta intro-abogado">${ICON('abogado')}<div><b>Abogado de confianza</b><p>Registra a tu abogado y envíale por WhatsApp, en PDF, el expediente completo de cada cliente en mora: datos y documentos del deudor, contrato, garantía, liquidación de la deuda, pagos y gestiones de cobranza.</p></div></section>
<div class="titulo-fila"><h3>Abogados</h3><button type="button" class="btn chico" data-act="open" data-sheet="abogadoForm">Agregar</button></div>
${lista.length ? html`<ul class="lista">${lista.map(filaAbogado)}</ul>`
    : html`<div class="tarjeta vacia"><b>Aún no registraste un abogado</b><p>Agrega su nombre y su celular de WhatsApp para enviarle expedientes.</p></div>`}
<div class="titulo-fila"><h3>Cartera en mora</h3><small>${enMora} en mora</small></div>
<div class="chips" role="group">${FILTROS_AB.map(([k, l, f]) => html`<button type="button" class="chip" data-act="filtroAb" data-v="${k}" aria-pressed="${String(filtro === k)}">${l} <span>${considerados.filter(f).length}</span></button>`)}</div>
${casos.length ? casos.slice(0, visibles(pagina)).map((a) => filaCaso(a, A.diasLegal)) : vacio}
${verMas(pagina, casos.length)}
<p class="nota">${notaDerivar(Number(A.diasLegal) || 30)} Puedes cambiarlo en Ajustes → Parámetros.</p></div>`;
}

VISTA.abogado = vAbogado;

function formAbogado(o) {
  const ab = o.id ? abogados().find((x) => x.id === o.id) : null;
  const v = ab || {};
  return html`${sheetHead(ab ? 'Editar abogado' : 'Nuevo abogado', 'Recibirá los expedientes de cobranza por WhatsApp')}
<form class="hoja-cuerpo" data-form="abogado" data-id="${ab ? ab.id : ''}" novalidate>
${fText('ab-nombre', 'Nombre completo', v.nombre, { required: true, placeholder: 'Abg. Nombre Apellido' })}
${fText('ab-cel', 'Celular (WhatsApp)', v.celular, { required: true, type: 'tel', inputmode: 'tel' })}
${fText('ab-mail', 'Correo', v.correo, { type: 'email', inputmode: 'email' })}
${fText('ab-mat', 'Matrícula o registro profesional', v.matricula)}${fText('ab-est', 'Estudio jurídico', v.estudio)}
${fText('ab-dir', 'Dirección de la oficina', v.direccion)}${fArea('ab-notas', 'Notas', v.notas, 2)}
<div class="acciones"><button type="submit" class="btn primary">Guardar</button>
${ab ? html`<button type="button" class="btn danger" data-act="abogado-borrar" data-id="${ab.id}">Eliminar</button>` : ''}</div></form>`;
}

HOJA.abogadoForm = { dibujar: formAbogado };

// The list with the entry `ab` in place of the one with its id, or appended.
export function ponerAbogado(lista, ab) {
  const i = lista.findIndex((x) => x.id === ab.id);
  return i >= 0 ? lista.map((x, j) => (j === i ? ab : x)) : [...lista, ab];
}

SUBMIT.abogado = async (form) => {
  const nombre = val(form, 'ab-nombre'), celular = val(form, 'ab-cel');
  if (!nombre || !celular) { toast('Escribe el nombre y el celular.'); return; }
  const id = form.dataset.id || newId('ab');
  const ab = {
    id, nombre, celular, correo: val(form, 'ab-mail'), matricula: val(form, 'ab-mat'),
    estudio: val(form, 'ab-est'), direccion: val(form, 'ab-dir'), notas: val(form, 'ab-notas'),
  };
  const nuevo = !form.dataset.id;
  META.ajustes.abogados = ponerAbogado(abogados(), ab);
  await guardarMeta('ajustes', META.ajustes);
  bitacora('ajustes', '', `${nuevo ? 'Abogado registrado' : 'Abogado actualizado'}: ${nombre}`);
  toast('Abogado guardado');
  const pre = hojaActual() && hojaActual().o.pre;
  const abajo = HOJAS[HOJAS.length - 2];
  if (pre && abajo && abajo.nombre === 'enviarAbogado') {
    abajo.o.ab = id;
    cerrarHoja();
  } else if (pre) {
    reemplazarHoja('enviarAbogado', { id: pre, ab: id });
  } else {
    cerrarHoja();
  }
  render();
};

ACT['abogado-borrar'] = (el) => {
  const id = el.dataset.id;
  confirmar({
    title: 'Eliminar abogado',
    text: '¿Eliminar a este abogado de la lista? Los envíos registrados se conservan en el historial.',
    run: async () => {
      META.ajustes.abogados = abogados().filter((x) => x.id !== id);
      await guardarMeta('ajustes', META.ajustes);
      while (hojaActual() && hojaActual().nombre === 'abogadoForm') cerrarHoja();
      render();
      toast('Eliminado');
    },
  });
};

function sinAbogados(a) {
  return html`<div class="hoja-cuerpo"><div class="tarjeta vacia"><b>Primero registra a tu abogado</b>
<p>Con su celular de WhatsApp podrás enviarle el expediente en PDF.</p>
<button type="button" class="btn primary" data-act="open" data-sheet="abogadoForm" data-pre="${a.p.id}">Registrar abogado</button></div></div>`;
}

const VIAS = [
  ['whatsapp', 'Enviar por WhatsApp', 'Se abre el chat del abogado con el PDF adjunto', 'wa'],
  ['correo', 'Enviar por correo', 'Se abre Gmail con el PDF adjunto', 'mail'],
  ['compartir', 'Compartir con otra app', 'Drive, Telegram, otro número…', 'share'],
  ['guardar', 'Guardar el PDF en el teléfono', 'En Descargas/Zelto', 'save'],
];

function hojaEnvio(o) {
  const a = D && D.Lmap[o.id];
  if (!a) return sheetHead('Préstamo no encontrado');
  const lista = abogados();
  const cab = sheetHead('Enviar al abogado', `${a.cliente.nombre} · ${a.p.codigo}`);
  if (!lista.length) return html`${cab}${sinAbogados(a)}`;
  const ab = lista.find((x) => x.id === o.ab) || lista[0];
  const fila = (t, v) => html`<div><small>${t}</small><b class="mono">${v}</b></div>`;
  return html`${cab}<form class="hoja-cuerpo" data-form="enviar-abogado" data-id="${a.p.id}" novalidate>
<div class="resumen mal"><div class="resumen-cab"><small>Exigible hoy</small>${pill(a.estado)}</div>
<div class="resumen-monto mono">${money(exigible(a), a.mon)}</div>
<div class="datos">${fila('Atraso', `${a.atraso} d`)}${fila('Cuotas vencidas', cuotasVencidas(a))}${fila('Saldo total', money(a.saldo, a.mon))}</div></div>
${fSel('ab-sel', 'Abogado', lista.map((x) => [x.id, [x.nombre, x.estudio].filter(Boolean).join(' · ')]), ab.id, { notr: true })}
${fChk('ex-fotos', 'Incluir las fotos del expediente', true, 'Cliente, documento de identidad, huella, firma, fachada, mapa, garantía y contrato firmado.')}
${GANCHO.paginasContrato ? fChk('ex-contrato', 'Incluir el contrato con su plan de pagos', true) : ''}
${fChk('ex-judicial', 'Marcar el préstamo «En proceso judicial»', a.p.situacion === 'judicial', 'Deja de aparecer en las alertas diarias de cobro.')}
${fArea('ex-msg', 'Mensaje para el abogado', msgAbogado(a, ab), 7)}
<div class="vias">${VIAS.map(([k, t, s, i]) => html`<button type="button" class="tile-rapido" data-act="abg-enviar" data-via="${k}">${ICON(i)}<b>${t}</b><small>${s}</small></button>`)}</div>
<p class="nota">El expediente contiene datos personales y documentos de identidad: compártelo solo con tu abogado.</p></form>`;
}

HOJA.enviarAbogado = { dibujar: hojaEnvio };

ACT['abogado-enviar'] = (el) => abrirHoja('enviarAbogado', { id: el.dataset.id });

// Choosing another lawyer rewrites the message for them.
CAMBIO['ab-sel'] = (el) => {
  const form = el.closest('form');
  const a = D && form && D.Lmap[form.dataset.id];
  const ab = abogados().find((x) => x.id === el.value);
  const h = hojaActual();
  if (h && h.nombre === 'enviarAbogado') h.o.ab = el.value;
  const msg = form && form.querySelector('#ex-msg');
  if (a && ab && msg) msg.value = msgAbogado(a, ab);
};

ACT['abg-enviar'] = async (el) => {
  const form = el.closest('form');
  const a = D && form && D.Lmap[form.dataset.id];
  if (!a) return;
  const ab = abogados().find((x) => x.id === val(form, 'ab-sel'));
  if (!ab) { toast('Elige al abogado.'); return; }
  const opciones = { fotos: chk(form, 'ex-fotos'), contrato: chk(form, 'ex-contrato'), judicial: chk(form, 'ex-judicial'), mensaje: val(form, 'ex-msg') };
  if (!GANCHO.enviarExpediente) { toast('El expediente en PDF aún no está disponible en esta versión.'); return; }
  await GANCHO.enviarExpediente(a.p.id, ab, opciones, el.dataset.via);
};
