// Pairing on screen: the PC's sheet with the QR code and its waiting state, the phone's camera layer
// that reads that QR, the sheet for typing the address and code, and the actions of the pair rows.
import { html } from './html.js';
import { ACT, SUBMIT, HOJA, CAMBIO, GANCHO } from './registro.js';
import { ICON, fText, sheetHead } from './bloques.js';
import { val } from './despacho.js';
import { render, programarRender } from '../app/dibujo.js';
import { toast, confirmar } from '../app/avisos.js';
import { abrirHoja, cerrarHoja, reemplazarHoja, hojaActual, pushCapa, popCapa } from '../app/hojas.js';
import { trHTML } from '../core/traduccion.js';
import { SYNC_ARCHIVO, llamarPromesa } from '../core/puente.js';
import { sincro, disp, textoQR, leerQR, PUERTO_SYNC } from '../sync/par.js';
import {
  SERVIDOR, MSG_DEMO, enDemo, nuevoVinculo, agregarPc, leerManual, quitarPar, renombrarEquipo,
  cambiarServidor, cambiarAuto,
} from '../sync/vincular.js';
import '../i18n/sync.js';

// ---------- web libraries, loaded on first use ----------

const LIBS = new Map();

export function cargarLib(ruta, global) {
  if (globalThis[global]) return Promise.resolve(globalThis[global]);
  if (!LIBS.has(ruta)) {
    const p = new Promise((ok, mal) => {
      const s = document.createElement('script');
      s.src = ruta;
      s.onload = () => (globalThis[global] ? ok(globalThis[global]) : mal(new Error(ruta)));
      s.onerror = () => mal(new Error(ruta));
      document.head.append(s);
    });
    // a failed load may be tried again later
    p.catch(() => LIBS.delete(ruta));
    LIBS.set(ruta, p);
  }
  return LIBS.get(ruta);
}

// SVG markup of the QR code of a text (qrcode-generator must be loaded).
export function qrSVG(texto) {
  const qr = globalThis.qrcode(0, 'M');
  qr.addData(texto, 'Byte');
  qr.make();
  return qr.createSvgTag({ cellSize: 6, margin: 3, scalable: true });
}

// ---------- PC: the pairing sheet ----------

const direcciones = (info) => {
  const ips = (info && Array.isArray(info.ips) && info.ips) || [];
  const puerto = info && info.puerto;
  // a port other than the usual one has to be typed with the address
  return ips.map((ip) => (puerto && puerto !== PUERTO_SYNC ? `${ip}:${puerto}` : ip));
};

const parDe = (id) => sincro().pares.find((p) => p.id === id && p.rol === 'telefono');

function textoDelPar(p) {
  const info = SERVIDOR.info;
  const d = disp();
  return textoQR({ ips: (info && info.ips) || [], puerto: (info && info.puerto) || PUERTO_SYNC, codigo: p.codigo, pcId: d.id, nombre: d.nombre });
}

function listo(p) {
  const nombre = p.nombre || 'Teléfono';
  const despues = p.via === 'archivo'
    ? 'Desde ahora, cada vez que quieras ponerlos al día, envía un archivo desde el iPhone y ábrelo aquí con «Recibir paquete».'
    : 'A partir de ahora, los dos equipos se ponen al día solos cuando estén en la misma red Wi-Fi.';
  return html`<div class="hoja-cuerpo vc-listo" role="status">${ICON('check')}
<p><b>${`¡Listo! ${nombre} quedó vinculado.`}</b></p><p>${despues}</p>
<div class="acciones"><button type="button" class="btn primary" data-act="close">Listo</button></div></div>`;
}

function esperando(p) {
  const info = SERVIDOR.info;
  const ips = direcciones(info);
  const error = info && info.error ? String(info.error) : '';
  return html`<div class="hoja-cuerpo vc">
<ol class="vc-pasos"><li>En el teléfono, abre Zelto y entra en Ajustes → Sincronizar.</li>
<li>Toca «Vincular con mi PC» y apunta la cámara a este código.</li></ol>
<div class="vc-qr" role="img" aria-label="Código QR para vincular el teléfono"></div>
${ips.length ? '' : html`<p class="vc-aviso">Esta PC no está conectada a una red. Conéctala al mismo Wi-Fi que el teléfono.</p>`}
<dl class="vc-datos"><div><dt>Dirección de esta PC</dt><dd data-notr>${ips.length ? ips.join(' · ') : '—'}</dd></div>
<div><dt>Código</dt><dd class="vc-codigo" data-notr>${p.codigo}</dd></div></dl>
<p class="vc-nota">¿El teléfono no puede escanear? Toca «Escribir el código» y escribe la dirección y el código. El código es secreto: solo sirve para vincular tus equipos.</p>
${error ? html`<p class="vc-error" role="alert" data-notr>${error}</p>` : ''}
<p class="vc-espera" role="status"><span class="spinner" aria-hidden="true"></span><span>Esperando al teléfono…</span></p>
${recibirAqui()}</div>`;
}

// An iPhone pairs by file: its first file is opened here, since a PC without an account has no
// settings screen yet.
function recibirAqui() {
  if (!CAMBIO['sobre-file']) return '';
  return html`<p class="vc-nota">¿El iPhone te envió un archivo de sincronización? Ábrelo aquí.</p>
<div class="acciones"><input id="sobre-file" class="solo-lector" type="file" accept="application/json,.json">
<label class="btn archivo-btn" for="sobre-file">Recibir paquete</label></div>`;
}

// o.id: the pairing id the sheet shows. A pairing replaced or removed meanwhile offers a new one.
HOJA.vincular = {
  dibujar: (o) => {
    const p = parDe(o.id);
    const cabeza = sheetHead('Vincular un teléfono', 'Escanéalo desde Zelto en el teléfono');
    if (!p) {
      return html`${cabeza}<div class="hoja-cuerpo vc-nuevo"><div class="acciones"><button type="button" class="btn primary" data-act="vincular-tel">${ICON('phone')}<span>Vincular un teléfono</span></button></div></div>`;
    }
    return html`${cabeza}${p.estado === 'activo' ? listo(p) : esperando(p)}`;
  },
  despues: (o, hoja) => {
    const caja = hoja.querySelector('.vc-qr');
    const p = parDe(o.id);
    if (!caja || !p) return;
    const texto = textoDelPar(p);
    const poner = () => { if (caja.isConnected) caja.innerHTML = qrSVG(texto); };
    if (globalThis.qrcode) poner();
    else cargarLib('lib/qrcode.js', 'qrcode').then(poner, () => { caja.hidden = true; });
  },
};

let creando = false;

ACT['vincular-tel'] = async () => {
  if (creando) return;
  creando = true;
  try {
    const id = await nuevoVinculo();
    if (!id) return;
    const h = hojaActual();
    if (h && h.nombre === 'vincular') reemplazarHoja('vincular', { id });
    else abrirHoja('vincular', { id });
    programarRender();
  } finally {
    creando = false;
  }
};

// ---------- phone: camera layer ----------

// The scan in progress: { dialogo, flujo, raf, listo, resultado }.
let escaneo = null;

function terminar(e) {
  if (e.raf) cancelAnimationFrame(e.raf);
  if (e.flujo) for (const pista of e.flujo.getTracks()) pista.stop();
  if (e.dialogo.open) e.dialogo.close();
  e.dialogo.remove();
  if (escaneo === e) escaneo = null;
  e.listo(e.resultado);
}

function mirar(e, video) {
  const lienzo = document.createElement('canvas');
  const cx = lienzo.getContext('2d', { willReadFrequently: true });
  let ultimo = -Infinity;
  const paso = (t) => {
    if (escaneo !== e) return;
    e.raf = requestAnimationFrame(paso);
    if (t - ultimo < 140 || video.readyState < 2 || !video.videoWidth) return;
    ultimo = t;
    // the longer side at most 720 pixels, never enlarged
    const k = Math.min(1, 720 / Math.max(video.videoWidth, video.videoHeight));
    const w = Math.round(video.videoWidth * k);
    const h = Math.round(video.videoHeight * k);
    if (lienzo.width !== w || lienzo.height !== h) { lienzo.width = w; lienzo.height = h; }
    cx.drawImage(video, 0, 0, w, h);
    const leido = globalThis.jsQR(cx.getImageData(0, 0, w, h).data, w, h, { inversionAttempts: 'dontInvert' });
    const datos = leido && leerQR(leido.data);
    if (!datos) return;
    try { if (navigator.vibrate) navigator.vibrate(60); } catch { /* no vibration here */ }
    e.resultado = datos;
    popCapa();
  };
  e.raf = requestAnimationFrame(paso);
}

async function abrirCamara(e) {
  const video = e.dialogo.querySelector('video');
  try {
    e.flujo = await navigator.mediaDevices.getUserMedia({ audio: false, video: { facingMode: { ideal: 'environment' }, width: { ideal: 1280 } } });
  } catch {
    e.dialogo.querySelector('.camara-error').hidden = false;
    return;
  }
  // closed while the camera was starting
  if (escaneo !== e) { for (const pista of e.flujo.getTracks()) pista.stop(); return; }
  video.srcObject = e.flujo;
  video.play().catch(() => {});
  mirar(e, video);
}

// Opens the camera over everything and gives the first pairing QR read, or null when closed.
export async function escanearQR() {
  if (escaneo) return null;
  try {
    await cargarLib('lib/jsQR.js', 'jsQR');
  } catch {
    toast('No se pudo cargar el lector de QR.');
    return null;
  }
  return new Promise((listo) => {
    const dialogo = document.createElement('dialog');
    dialogo.className = 'camara';
    dialogo.setAttribute('aria-labelledby', 'camara-t');
    dialogo.innerHTML = String(html`<video class="camara-video" playsinline muted></video><div class="camara-guia" aria-hidden="true"></div>
<header class="camara-cab"><h2 id="camara-t">Escanea el QR de la PC</h2>
<button type="button" class="icono-btn" data-act="escanear-cerrar" aria-label="Cerrar">${ICON('close')}</button></header>
<div class="camara-pie"><p>En la PC abre Zelto → Ajustes → Sincronizar → «Vincular un teléfono».</p>
<p class="camara-error" role="alert" hidden>No se pudo abrir la cámara.</p>
<div class="acciones"><button type="button" class="btn" data-act="escanear-escribir">Escribir el código</button></div></div>`);
    trHTML(dialogo);
    document.body.append(dialogo);
    const e = { dialogo, flujo: null, raf: 0, listo, resultado: null };
    escaneo = e;
    // Back and Escape close the layer like any other
    pushCapa({ tipo: 'capa', el: dialogo, cerrar: () => terminar(e) });
    dialogo.addEventListener('cancel', (ev) => {
      ev.preventDefault();
      if (escaneo === e) popCapa();
    });
    dialogo.showModal();
    abrirCamara(e);
  });
}

ACT['escanear-cerrar'] = () => { if (escaneo) popCapa(); };
ACT['escanear-escribir'] = () => {
  if (escaneo) popCapa();
  setTimeout(() => abrirHoja('vincularManual'), 80);
};

// Phone: pairs with a PC read or typed, then runs the first exchange (the LAN module's) or, in file
// mode, shows how to send the first file. Without either, the pair waits for the next exchange.
export async function vincularPc(d) {
  const r = await agregarPc(d);
  if (r.error) { toast(r.error); return false; }
  programarRender();
  if (SYNC_ARCHIVO) {
    if (HOJA.sobrePrimero) abrirHoja('sobrePrimero', { id: r.id });
  } else if (GANCHO.sincronizar) {
    await GANCHO.sincronizar({ visible: true, progreso: 'Vinculando con la PC…', par: r.id });
  }
  return true;
}

export async function escanearYVincular() {
  if (enDemo()) { toast(MSG_DEMO); return; }
  const d = await escanearQR();
  if (d) await vincularPc(d);
}

ACT['vincular-pc'] = () => escanearYVincular();

// ---------- phone: typing the address and the code ----------

HOJA.vincularManual = {
  dibujar: () => html`${sheetHead('Vincular con mi PC', SYNC_ARCHIVO ? 'Con el código que muestra la PC' : 'Con la dirección y el código que muestra la PC')}
<form data-form="vincularManual" class="hoja-cuerpo" novalidate>
${SYNC_ARCHIVO ? '' : fText('vm-dir', 'Dirección de la PC', '', { placeholder: '192.168.1.10', inputmode: 'url', foco: true })}
${fText('vm-codigo', 'Código', '', { placeholder: 'XXXX-XXXX-XXXX', foco: SYNC_ARCHIVO })}
<p class="ayuda">En la PC: Zelto → Ajustes → Sincronizar → «Vincular un teléfono».</p>
<div class="acciones"><button type="submit" class="btn primary">Vincular</button></div></form>`,
};

SUBMIT.vincularManual = async (form) => {
  if (enDemo()) { toast(MSG_DEMO); return; }
  const r = leerManual(val(form, 'vm-dir'), val(form, 'vm-codigo'));
  if (r.error) { toast(r.error); return; }
  cerrarHoja();
  await vincularPc(r.datos);
};

// ---------- pair rows and the settings' switches ----------

ACT['sync-quitar'] = (el) => {
  const p = sincro().pares.find((x) => x.id === el.dataset.id);
  if (!p) return;
  confirmar({
    title: 'Quitar equipo vinculado',
    ok: 'Quitar',
    text: `${p.nombre || 'Este equipo'} dejará de sincronizarse con este. Los datos que ya tiene cada uno no se borran.`,
    run: async () => {
      if (!(await quitarPar(p.id))) return;
      toast('Equipo quitado');
      render();
    },
  });
};

SUBMIT.nombreEquipo = async (form) => {
  const error = await renombrarEquipo(val(form, 'eq-nombre'));
  if (error) { toast(error); return; }
  if (document.activeElement) document.activeElement.blur();
  toast('Guardado');
  render();
};

ACT['sync-servidor'] = async (el) => {
  const activo = el.dataset.v === '1';
  await cambiarServidor(activo);
  render();
  toast(activo ? 'Sincronización encendida' : 'Sincronización apagada');
};

ACT['sync-firewall'] = async () => {
  const r = await llamarPromesa('firewall');
  if (r.ok && r.r && r.r.ok) toast('Listo: Zelto quedó permitido en el Firewall de Windows.');
  else toast((r.ok && r.r && r.r.error) || 'No se pudo cambiar el firewall.');
};

CAMBIO['sync-auto'] = async (el) => {
  const activo = !!el.checked;
  await cambiarAuto(activo);
  toast(activo ? 'Sincronización automática activada' : 'Sincronización automática desactivada');
};

