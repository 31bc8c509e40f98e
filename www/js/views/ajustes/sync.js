// Ajustes → Sincronizar: on the PC the paired phones and the serving switch, on a phone its PCs and the
// automatic runs, and everywhere this device's name. Controls of the exchanges and packages appear
// once their modules have registered their actions.
import { html } from '../html.js';
import { ACT, GANCHO } from '../registro.js';
import { ICON, fText, fChk } from '../bloques.js';
import { SECCION, enDemo, tarjeta } from './comun.js';
import { ESCRITORIO, MAC, SYNC_ARCHIVO } from '../../core/puente.js';
import { disp, paresTel, paresPc, autoSync, PUERTO_SYNC } from '../../sync/par.js';
import { SERVIDOR, sirviendo, nombrePar, haceCuanto } from '../../sync/vincular.js';
import '../vinculo.js';
import '../sobres.js';

// One pair: its kind, name, last exchange or that it still waits, and what can be done with it.
export function parItem(p) {
  const archivo = p.via === 'archivo';
  const linea = p.estado === 'activo'
    ? html`${archivo ? html`<span>Por archivo</span> · ` : ''}<span>Última sincronización</span>: <span>${haceCuanto(p.ultima)}</span>`
    : html`<span>Esperando la primera sincronización</span>`;
  const sincronizar = p.rol === 'pc' && !archivo && ACT['sync-ahora'];
  return html`<li class="par">${ICON(p.rol === 'pc' ? 'pc' : 'phone')}<div class="par-txt"><b id="par-${p.id}"${p.nombre ? html` data-notr` : ''}>${nombrePar(p)}</b><small>${linea}</small></div>
<div class="par-acc">${archivo && ACT['sobre-enviar'] ? html`<button type="button" class="btn chico" data-act="sobre-enviar" data-id="${p.id}">Enviar archivo</button>` : ''}
${sincronizar ? html`<button type="button" class="btn chico" data-act="sync-ahora" data-id="${p.id}">Sincronizar</button>` : ''}
<button type="button" class="btn chico" data-act="sync-quitar" data-id="${p.id}" aria-describedby="par-${p.id}">Quitar</button></div></li>`;
}

// A state badge in the colours of the loan states: green, grey or red.
const marca = (texto, tono) => html`<span class="pill ${tono}"><i></i>${texto}</span>`;

const lista = (pares) => html`<ul class="pares">${pares.map(parItem)}</ul>`;

function firewall() {
  const so = (globalThis.ZELTO_ESCRITORIO || {}).so;
  if (MAC) return html`<p class="ayuda">Si el teléfono no encuentra la PC, revisa en Ajustes del Sistema → Red → Firewall que Zelto pueda recibir conexiones.</p>`;
  if (so !== 'windows') return '';
  return html`<p class="ayuda">Si el teléfono no encuentra la PC, permite a Zelto en el Firewall de Windows.</p>
<div class="acciones"><button type="button" class="btn" data-act="sync-firewall">Permitir en el firewall</button></div>`;
}

function tarjetaPc() {
  const activa = sirviendo();
  const info = SERVIDOR.info;
  const activos = paresTel().filter((p) => p.estado === 'activo');
  const ips = (info && Array.isArray(info.ips) && info.ips) || [];
  const direccion = activa && ips.length
    ? html`<p class="sync-dir"><span>Dirección de esta PC</span>: <b data-notr>${ips.join(' · ')} : ${(info && info.puerto) || PUERTO_SYNC}</b></p>`
    : '';
  return html`<div class="tarjeta aj-tarjeta sync-tarjeta"><div class="sync-titulo"><h3>Teléfonos vinculados</h3>${activa ? marca('Activa', 'ok') : marca('Apagada', 'dead')}</div>
<p>Cuando un teléfono vinculado abre Zelto en la misma red Wi-Fi que esta PC, los dos se ponen al día solos: clientes, préstamos, cobros, fotos y ajustes. Todo viaja cifrado de extremo a extremo y sin pasar por internet.</p>
${activos.length ? lista(activos) : html`<div class="sync-vacio"><b>Aún no hay teléfonos vinculados</b><small>Vincula tu teléfono para tener los mismos datos en los dos.</small></div>`}
<div class="acciones"><button type="button" class="btn primary" data-act="vincular-tel">${ICON('phone')}<span>Vincular un teléfono</span></button>
${activa
    ? html`<button type="button" class="btn" data-act="sync-servidor" data-v="0">Apagar la sincronización</button>`
    : html`<button type="button" class="btn" data-act="sync-servidor" data-v="1">Encender la sincronización</button>`}</div>
${direccion}${info && info.error ? html`<p class="vc-error" role="alert" data-notr>${info.error}</p>` : ''}${firewall()}</div>`;
}

// The exchange module's state, when it is there: { estado, detalle, corriendo, progreso, ultima }.
const estadoSync = () => (GANCHO.estadoSync && GANCHO.estadoSync()) || null;

function tarjetaTelefono() {
  const pcs = paresPc();
  const st = estadoSync();
  let estado = '';
  if (pcs.length && st && st.estado === 'error') estado = marca('Sin conexión', 'bad');
  else if (pcs.length && st && st.ultima > 0) estado = marca('Al día', 'ok');
  return html`<div class="tarjeta aj-tarjeta sync-tarjeta"><div class="sync-titulo"><h3>Mi PC</h3>${estado}</div>
<p>Instala Zelto en tu PC con Windows y vincúlala una sola vez escaneando su código QR. Desde entonces, cada vez que abras Zelto en la misma red Wi-Fi, el teléfono y la PC se ponen al día solos. Todo viaja cifrado de extremo a extremo y sin pasar por internet.</p>
${pcs.length ? lista(pcs) : ''}
${st && st.estado === 'error' && st.detalle ? html`<p class="vc-error" role="alert">${st.detalle}</p>` : ''}
${st && st.corriendo ? html`<p class="vc-espera" role="status"><span class="spinner" aria-hidden="true"></span><span>${st.progreso || 'Sincronizando…'}</span></p>` : ''}
<div class="acciones"><button type="button" class="btn primary" data-act="vincular-pc">${ICON('qr')}<span>${pcs.length ? 'Vincular otra PC' : 'Vincular con mi PC'}</span></button>
<button type="button" class="btn" data-act="open" data-sheet="vincularManual">Escribir el código</button></div>
${pcs.length ? fChk('sync-auto', 'Sincronizar automáticamente', autoSync(), 'Al abrir la app, al volver a ella, cada pocos minutos y después de cada cambio, si la PC está en la misma red.') : ''}</div>`;
}

// File mode: the PCs reached by carrying files, and the chooser of the reply files.
function tarjetaArchivo() {
  const pcs = paresPc();
  return html`<div class="tarjeta aj-tarjeta sync-tarjeta"><div class="sync-titulo"><h3>Mi PC o Mac</h3></div>
<p>Este equipo se pone al día con tu computadora por archivo: envía un archivo con «Enviar archivo» (por AirDrop, WhatsApp, Drive o Mail), ábrelo en la computadora con «Recibir paquete» y abre aquí, con «Recibir archivo», la respuesta que la computadora te devuelve. Todo va cifrado.</p>
${pcs.length ? lista(pcs) : ''}
<div class="acciones"><button type="button" class="btn primary" data-act="vincular-pc">${ICON('qr')}<span>${pcs.length ? 'Vincular otra PC' : 'Vincular con mi PC'}</span></button>
${pcs.length ? html`<input id="sobre-file" class="solo-lector" type="file" accept="application/json,.json">
<label class="btn archivo-btn" for="sobre-file">Recibir archivo</label>` : ''}
<button type="button" class="btn" data-act="open" data-sheet="vincularManual">Escribir el código</button></div></div>`;
}

function tarjetaEquipo() {
  return tarjeta('Este equipo', html`<form data-form="nombreEquipo">
${fText('eq-nombre', 'Nombre con el que lo verán tus otros equipos', disp().nombre, { autocomplete: 'off' })}
<div class="acciones"><button type="submit" class="btn">Guardar</button></div></form>`);
}

// The package card belongs to the backup module, which sets the hook when it arrives; not in file mode.
const tarjetaPaquete = () => (!SYNC_ARCHIVO && GANCHO.tarjetaPaquete ? GANCHO.tarjetaPaquete() : '');

export function vSync() {
  if (enDemo()) return tarjeta('Sincronizar', html`<p>La sincronización no está disponible en la demostración.</p>`);
  const propia = ESCRITORIO ? tarjetaPc() : SYNC_ARCHIVO ? tarjetaArchivo() : tarjetaTelefono();
  return html`${propia}${tarjetaEquipo()}${tarjetaPaquete()}`;
}

SECCION.sync = vSync;
