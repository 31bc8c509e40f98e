// The documents area on screen: the full Excel export (reports tab, delivered through the documents'
// delivery sheet), and the contract template editor in Ajustes → Prestamista with its preview and its
// Word export and import. Registers its actions, so the buttons that start them appear only once this
// module is loaded.
import { html } from '../views/html.js';
import { ACT, SUBMIT, HOJA, ENTRADA, CAMBIO } from '../views/registro.js';
import { sheetHead } from '../views/bloques.js';
import { SECCION } from '../views/ajustes/comun.js';
import '../views/ajustes/prestamista.js';
import { S, D, META, LOC, DIRTY } from '../app/estado.js';
import { AJ, guardarMeta, bitacora } from '../app/almacen.js';
import { render, recalcular } from '../app/dibujo.js';
import { DIA } from '../app/ciclo.js';
import { cerrarHoja } from '../app/hojas.js';
import { toast } from '../app/avisos.js';
import { entregar } from '../app/entrega.js';
import { ESCRITORIO } from '../core/puente.js';
import { tr, LT, trHTML } from '../core/traduccion.js';
import { hoyStr, fdate } from '../core/valores.js';
import { PAIS } from '../core/region.js';
import { registrarDoc, abrirEnvio } from '../pdf/generar.js';
import { excelCompleto } from './excel.js';
import { plantillaADocx, textoDePlantilla, DOCX_MIME, ENCABEZADO } from './docx.js';
import { revisarPlantilla, avisoPlantilla } from './plantilla.js';
import './pais.js';
import {
  contratoBase, tieneModelo, nombreModelo, conLangContrato, DATOS_PLANTILLA, llenarPlantilla, prestamoMuestra,
} from './contratos/index.js';

// ---------- Excel ----------

export const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

// The workbook of the portfolio as it stands; the figures are worked out again only when stale.
export async function libroExcel(hoy = hoyStr()) {
  if (DIRTY || !D || DIA.calculado !== hoy) recalcular();
  return excelCompleto({ D, S, A: AJ(), hoy });
}

registrarDoc('excel', {
  titulo: 'Exportación completa a Excel',
  progreso: 'Generando Excel…',
  mime: XLSX_MIME,
  sinCliente: true,
  datos: () => ({ hoy: hoyStr() }),
  bytes: ({ hoy }) => libroExcel(hoy),
  nombre: ({ hoy }) => `zelto-${LT({ es: 'exportacion', en: 'export', pt: 'exportacao' })}-${hoy}.xlsx`,
  para: () => ({ correo: (META.cuenta && META.cuenta.correo) || '' }),
  asunto: ({ hoy }) => LT({ es: 'Exportación de Zelto al {0}', en: 'Zelto export as of {0}', pt: 'Exportação do Zelto em {0}' }).replace('{0}', fdate(hoy)),
  texto: ({ hoy }) => LT({ es: 'Exportación completa de la cartera al {0}.', en: 'Full export of the portfolio as of {0}.', pt: 'Exportação completa da carteira em {0}.' })
    .replace('{0}', fdate(hoy)),
  registro: () => ({ texto: 'Exportación completa a Excel', ref: '', tipo: 'export' }),
});

ACT['doc-excel'] = () => abrirEnvio('excel', '');

// ---------- the contract template editor ----------

// The text being edited survives redraws until it is saved; null while it is the saved one.
const EDITOR = { texto: null, chips: false, espera: 0 };

const modelo = () => contratoBase(AJ().pais || LOC.pais);
const guardada = () => String(AJ().plantilla || '').trim();
const textoEditor = () => EDITOR.texto ?? (guardada() || modelo());
const minuscula = (s) => s.charAt(0).toLowerCase() + s.slice(1);
const personalizada = () => !!guardada() && guardada() !== modelo().trim();

function chips() {
  return html`<div class="chips pl-chips" role="group" aria-label="${tr('Datos automáticos')}">${DATOS_PLANTILLA.map(([k, etiqueta]) => html`<button type="button" class="chip" data-act="plantilla-dato" data-dato="${k}" title="${`{{${k}}}`}" data-notr>${tr(etiqueta)}</button>`)}</div>`;
}

export function editorPlantilla() {
  const texto = textoEditor();
  return html`<form class="tarjeta aj-tarjeta pl-editor" data-form="plantilla" id="plantilla-editor"><div class="titulo-fila"><h3>Plantilla del contrato</h3>
<span class="pill ${personalizada() ? 'warn' : 'info'}" data-notr>${personalizada() ? tr('Personalizada') : nombreModelo()}</span></div>
<p class="ayuda"><span>Los contratos usan el</span> <b data-notr>${minuscula(nombreModelo())}</b>${tieneModelo() ? html`<span>, redactado conforme a su legislación</span>` : ''}.
<span>Puedes editarlo aquí o en Word; los datos entre llaves dobles se completan solos con cada préstamo.</span></p>
<div class="acciones"><button type="button" class="btn" data-act="open" data-sheet="plantillaExportar">Exportar a Word</button>
<button type="button" class="btn" data-act="plantilla-importar">Importar Word o texto</button>
<button type="button" class="btn" data-act="open" data-sheet="plantillaPrevia">Vista previa</button></div>
<input type="file" id="pl-archivo" accept=".docx,.txt" hidden tabindex="-1" aria-hidden="true">
<label class="campo" for="pl-texto"><span>Texto de la plantilla</span><textarea id="pl-texto" rows="18" spellcheck="false" data-notr>${texto}</textarea></label>
<div id="pl-aviso">${avisoPlantilla(revisarPlantilla(texto))}</div>
<button type="button" class="btn chico" data-act="plantilla-chips" aria-expanded="${String(EDITOR.chips)}">Insertar un dato automático</button>
${EDITOR.chips ? chips() : ''}
<div class="acciones"><button type="submit" class="btn primary">Guardar plantilla</button>
<button type="button" class="btn" data-act="plantilla-modelo" data-notr>${tr('Volver al {0}').replace('{0}', minuscula(nombreModelo()))}</button></div></form>`;
}

function refrescarAviso(texto) {
  const el = document.getElementById('pl-aviso');
  if (el) el.innerHTML = String(avisoPlantilla(revisarPlantilla(texto)));
  if (el) trHTML(el);
}

ENTRADA['pl-texto'] = (el) => {
  EDITOR.texto = el.value;
  clearTimeout(EDITOR.espera);
  EDITOR.espera = setTimeout(() => refrescarAviso(el.value), 400);
};

ACT['plantilla-chips'] = () => { EDITOR.chips = !EDITOR.chips; render(); };

ACT['plantilla-dato'] = (el) => {
  const area = document.getElementById('pl-texto');
  if (!area) return;
  const dato = `{{${el.dataset.dato}}}`;
  const desde = area.selectionStart ?? area.value.length, hasta = area.selectionEnd ?? desde;
  area.setRangeText(dato, desde, hasta, 'end');
  EDITOR.texto = area.value;
  area.focus();
  refrescarAviso(area.value);
};

ACT['plantilla-modelo'] = () => {
  EDITOR.texto = modelo();
  const area = document.getElementById('pl-texto');
  if (area) area.value = EDITOR.texto;
  refrescarAviso('');
  toast('Modelo restaurado. Presiona Guardar.');
};

// Spanish names of the model for the activity log, whatever the app's language.
const modeloEnBitacora = () => (tieneModelo(AJ().pais || LOC.pais) ? `Modelo de ${PAIS(AJ().pais || LOC.pais).nombre.es}` : 'Modelo general');

export async function guardarPlantilla(texto) {
  const limpio = String(texto ?? '').replace(/\r\n?/g, '\n').trim();
  if (!limpio) return { error: 'La plantilla está vacía.' };
  const propia = limpio === modelo().trim() ? '' : limpio;
  // the settings block itself is saved, so that it gets its change stamp for the other devices
  const A = META.ajustes;
  A.plantilla = propia;
  await guardarMeta('ajustes', A);
  bitacora('ajustes', '', propia ? 'Plantilla del contrato personalizada' : `Plantilla del contrato: ${modeloEnBitacora()}`);
  const r = revisarPlantilla(limpio);
  return { aviso: r.desconocidos.length > 0 || r.sueltas > 0 };
}

SUBMIT.plantilla = async (form) => {
  const r = await guardarPlantilla(form.querySelector('#pl-texto').value);
  if (r.error) { toast(r.error); return; }
  EDITOR.texto = null;
  toast(r.aviso ? 'Plantilla guardada. Revisa los datos marcados.' : 'Plantilla guardada');
  render();
};

ACT['plantilla-importar'] = () => {
  const f = document.getElementById('pl-archivo');
  if (f) f.click();
};

const ERROR_LECTURA = 'No se pudo leer el archivo. Usa un Word (.docx) o un texto (.txt).';

// file → the template text, or { error } with the message to show; never throws.
export async function leerPlantilla(archivo) {
  try {
    const texto = await textoDePlantilla(archivo.name, new Uint8Array(await archivo.arrayBuffer()));
    return texto.trim() ? { texto } : { error: ERROR_LECTURA };
  } catch (e) {
    return { error: e && e.codigo === 'inflate' ? 'Este teléfono no puede abrir ese Word. Guárdalo como texto (.txt) e impórtalo.' : ERROR_LECTURA };
  }
}

CAMBIO['pl-archivo'] = async (el) => {
  const archivo = el.files && el.files[0];
  if (!archivo) return;
  const r = await leerPlantilla(archivo);
  el.value = '';
  if (r.error) { toast(r.error); return; }
  EDITOR.texto = r.texto;
  const area = document.getElementById('pl-texto');
  if (area) {
    area.value = r.texto;
    refrescarAviso(r.texto);
    area.scrollIntoView({ block: 'start' });
  }
  toast('Plantilla importada: revisa el texto y toca Guardar.');
};

const prestamista = SECCION.prestamista;
SECCION.prestamista = () => html`${prestamista()}${editorPlantilla()}`;

// ---------- preview ----------

function prestamoPrevio() {
  const A = AJ();
  const lista = Object.values(S.rorizedod || {});
  if (!lista.length) return { ...prestamoMuestra(A, hoyStr()), muestra: true };
  const p = lista.reduce((x, y) => (String(y.fecha) > String(x.fecha) ? y : x));
  return { p, cliente: S.clientes[p.clienteId] || {}, muestra: false };
}

// Filled text as paragraphs: bold clause headings, data left in braces marked; everything as text.
export function parrafosContrato(texto) {
  return texto.split(/\n\s*\n/).map((p) => p.trim()).filter(Boolean).map((p) => {
    const m = ENCABEZADO.exec(p);
    const cuerpo = m ? p.slice(m[0].length) : p;
    const trozos = cuerpo.split(/(\{\{[^{}]*\}\})/).map((t, i) => (i % 2 ? html`<mark>${t}</mark>` : t));
    return html`<p>${m ? html`<b>${m[0]}</b>` : ''}${trozos}</p>`;
  });
}

HOJA.plantillaPrevia = {
  dibujar: () => {
    const { p, cliente, muestra } = prestamoPrevio();
    const A = AJ();
    const texto = llenarPlantilla(p, cliente, A, hoyStr(), textoEditor());
    const sub = muestra ? 'Con un préstamo de ejemplo' : html`<span data-notr>${cliente.nombre || ''} · ${p.codigo || ''}</span>`;
    return html`${sheetHead('Vista previa del contrato', sub)}<div class="hoja-cuerpo contrato-previo" data-notr>${parrafosContrato(texto)}</div>`;
  },
};

// ---------- export to Word ----------

const TITULO_DOCX = { es: 'CONTRATO DE PRÉSTAMO DE DINERO', en: 'LOAN AGREEMENT', pt: 'CONTRATO DE EMPRÉSTIMO DE DINHEIRO' };
const NOTA_DOCX = {
  es: 'Cómo editar esta plantilla: cambia el texto como quieras. Los datos resaltados entre llaves dobles, como {{deudor_nombre}}, se completan solos con cada préstamo: no los borres ni cambies lo que está entre las llaves. Guarda el archivo como Word (.docx) y en Zelto toca «Importar Word o texto». Este recuadro no se importa.',
  en: 'How to edit this template: change the text as you wish. The highlighted data in double braces, such as {{deudor_nombre}}, are filled in for each loan: do not delete them or change what is inside the braces. Save the file as Word (.docx) and in Zelto tap “Import Word or text”. This box is not imported.',
  pt: 'Como editar este modelo: altere o texto como quiser. Os dados destacados entre chaves duplas, como {{deudor_nombre}}, são preenchidos sozinhos em cada empréstimo: não os apague nem altere o que está entre as chaves. Salve o arquivo como Word (.docx) e no Zelto toque em «Importar Word ou texto». Este quadro não é importado.',
};

export function docxPlantilla(texto = textoEditor()) {
  const usado = String(texto).trim() ? texto : guardada() || modelo();
  return conLangContrato(() => plantillaADocx(usado, LT(TITULO_DOCX), LT(NOTA_DOCX), LOC.locale || 'es-BO'), AJ().pais || LOC.pais);
}

HOJA.plantillaExportar = {
  dibujar: () => {
    const opcion = (accion, titulo, detalle) => html`<li><button type="button" class="pl-opcion" data-act="plantilla-docx" data-accion="${accion}"><b>${titulo}</b><small>${detalle}</small></button></li>`;
    return html`${sheetHead('Exportar la plantilla a Word', 'Archivo .docx para editar en Word o Google Docs')}<div class="hoja-cuerpo"><ul class="lista">
${ESCRITORIO ? opcion('guardar', 'Guardar y abrir en Word', 'Documentos\\Zelto') : opcion('guardar', 'Guardar en el teléfono', 'En Descargas/Zelto')}
${opcion('gmail', 'Enviármelo por correo', 'Para editarlo en la computadora')}
${opcion('compartir', 'Compartir con otra app', 'Drive, WhatsApp…')}</ul>
<p class="ayuda">Después de editarlo, guárdalo como Word (.docx) y vuelve aquí: toca «Importar Word o texto».</p></div>`;
  },
};

ACT['plantilla-docx'] = async (el) => {
  const accion = el.dataset.accion;
  const ok = await entregar({
    nombre: `Plantilla-contrato-Zelto-${AJ().pais || LOC.pais}.docx`, mime: DOCX_MIME, data: docxPlantilla(), accion,
    correo: accion === 'gmail' ? (META.cuenta && META.cuenta.correo) || '' : '', copia: accion !== 'guardar',
    asunto: tr('Plantilla del contrato de Zelto'), texto: tr('Plantilla del contrato para editar en Word.'),
  });
  if (ok) cerrarHoja();
};
