// The generation dispatcher: each document type registers how it is built, named, addressed, worded and
// logged; `generarDoc` builds, delivers and logs it; the delivery sheet offers the ways to send it.
import { html } from '../views/html.js';
import { HOJA, ACT, GANCHO } from '../views/registro.js';
import { sheetHead, ICON } from '../views/bloques.js';
import { bitacora } from '../app/almacen.js';
import { hojaActual, cerrarHoja, abrirHoja } from '../app/hojas.js';
import { toast, conProgreso } from '../app/avisos.js';
import { entregar } from '../app/entrega.js';
import { guardarGestion } from '../app/operaciones.js';
import { LT } from '../core/traduccion.js';
import { hoyStr } from '../core/valores.js';
import { MOVIL, ESCRITORIO, WEBAPP } from '../core/puente.js';
import { prepararPDF } from './kit.js';

export const PDF_MIME = 'application/pdf';

// type → {
//   titulo: the delivery sheet's title; progreso?: the progress text ("Generando PDF…");
//   mime?: PDF unless given; sinCliente?: never offered to the client (WhatsApp, e-mail);
//   datos(id) → context, or { error } when the record is missing;
//   sub?(ctx): the sheet's subtitle;
//   construir(ctx) → a jsPDF document (after the libraries are loaded), or bytes(ctx) → the file's bytes;
//   nombre(ctx): file name; para?(ctx) → { telefono, correo }; asunto(ctx); texto(ctx);
//   registro?(ctx) → { texto, ref, prestamoId?, tipo? }: what the activity log says (of type "documento"
//     unless tipo is given), absent for none
// }
export const TIPOS_DOC = Object.create(null);
export const registrarDoc = (tipo, entrada) => { TIPOS_DOC[tipo] = entrada; };

// File names' words in the app's language.
export const palabra = (m) => LT(m);

const VIA = { guardar: 'guardado', whatsapp: 'enviado por WhatsApp', gmail: 'enviado por correo', compartir: 'compartido' };
export const SIN_CELULAR = 'El cliente no tiene celular registrado: elige con qué app compartir.';

// The file's bytes: built here, under the caller's progress indicator.
export async function bytesDoc(e, ctx) {
  if (e.bytes) return e.bytes(ctx);
  await prepararPDF();
  const doc = await e.construir(ctx);
  return doc.output('arraybuffer');
}

export function generarDoc(tipo, id, accion) {
  const e = TIPOS_DOC[tipo];
  if (!e) return Promise.resolve(false);
  return conProgreso(e.progreso || 'Generando PDF…', async () => {
    const ctx = e.datos(id);
    if (!ctx || ctx.error) { toast((ctx && ctx.error) || 'Documento no encontrado.'); return false; }
    const data = await bytesDoc(e, ctx);
    const para = (e.para && e.para(ctx)) || {};
    let via = accion;
    if (via === 'whatsapp' && !para.telefono) {
      via = 'compartir';
      toast(SIN_CELULAR);
    }
    const ok = await entregar({
      nombre: e.nombre(ctx), mime: e.mime || PDF_MIME, data, accion: via,
      telefono: para.telefono || '', correo: via === 'gmail' ? para.correo || '' : '',
      asunto: e.asunto(ctx), texto: e.texto(ctx), copia: via !== 'guardar',
    });
    if (!ok) return false;
    const reg = e.registro && e.registro(ctx);
    if (reg) {
      bitacora(reg.tipo || 'documento', reg.ref, `${reg.texto} · ${VIA[via] || via}`);
      if (via === 'whatsapp' && reg.prestamoId) {
        await guardarGestion({ prestamoId: reg.prestamoId, tipo: 'whatsapp', fecha: hoyStr(), nota: `${reg.texto} enviado` });
      }
    }
    const h = hojaActual();
    if (h && h.nombre === 'enviar') cerrarHoja();
    return true;
  });
}

// ---------- the delivery sheet ----------

const WEB = {
  whatsapp: 'En el menú Compartir elige WhatsApp y luego el chat del cliente',
  gmail: 'En el menú Compartir elige Gmail o Mail',
  guardar: 'En el menú Compartir elige «Guardar en Archivos»',
};

function opciones(e, ctx) {
  const para = (ctx && !ctx.error && e.para && e.para(ctx)) || {};
  const alCliente = !e.sinCliente;
  const ops = [];
  if (alCliente && para.telefono) {
    ops.push(['whatsapp', 'wa', 'Enviar al cliente por WhatsApp', WEBAPP ? WEB.whatsapp : `Se abre el chat con ${ctx.nombreCliente || para.telefono} y el archivo adjunto`]);
  }
  const correo = alCliente && para.correo ? `Enviar por correo a ${para.correo}` : 'Enviar por correo';
  ops.push(['gmail', 'mail', correo, WEBAPP ? WEB.gmail : 'Se abre Gmail con el archivo adjunto']);
  ops.push(['compartir', 'share', 'Compartir con otra app', 'Drive, WhatsApp a otro número, Telegram…']);
  ops.push(['guardar', 'save', 'Guardar en el teléfono', WEBAPP ? WEB.guardar : 'En Descargas/Zelto']);
  return ops;
}

function hojaEnviar(o) {
  const e = TIPOS_DOC[o.tipo];
  if (!e) return html`${sheetHead('Documento')}<div class="hoja-cuerpo"><p class="nota">Este documento aún no está disponible.</p></div>`;
  const ctx = e.datos(o.id);
  if (!ctx || ctx.error) return html`${sheetHead(e.titulo)}<div class="hoja-cuerpo"><p class="nota">${(ctx && ctx.error) || 'Documento no encontrado.'}</p></div>`;
  const sub = e.sub ? e.sub(ctx) : '';
  const nota = MOVIL ? 'Cada envío también guarda una copia en Descargas/Zelto.'
    : ESCRITORIO ? 'Cada envío también guarda una copia en Documentos\\Zelto.' : '';
  // the subtitle holds the client's name and codes: shown as typed, never looked up
  const cab = html`<header class="hoja-cab"><i class="asa"></i><div><h2>${e.titulo}</h2>${sub ? html`<p class="sub" data-notr>${sub}</p>` : ''}</div>
<button type="button" class="icono-btn" data-act="close" aria-label="Cerrar">${ICON('close')}</button></header>`;
  return html`${cab}<div class="hoja-cuerpo">
<div class="vias">${opciones(e, ctx).map(([via, icono, t, detalle]) => html`<button type="button" class="tile-rapido" data-act="doc-via" data-via="${via}">${ICON(icono)}<b>${t}</b><small>${detalle}</small></button>`)}</div>
${nota ? html`<p class="nota">${nota}</p>` : ''}</div>`;
}

HOJA.enviar = { dibujar: hojaEnviar };

export const abrirEnvio = (tipo, id) => abrirHoja('enviar', { tipo, id });

ACT['doc-via'] = (el) => {
  const h = hojaActual();
  if (!h || h.nombre !== 'enviar') return undefined;
  return generarDoc(h.o.tipo, h.o.id, el.dataset.via);
};

GANCHO.hayDoc = (tipo) => !!TIPOS_DOC[tipo];
