// The camera overlay: live picture with the kind's framing guide, shutter cropping to the guide with its
// margin, a picked file as the alternative, preview with the fingerprint enhancement, and the result as
// a JPEG at the kind's quality with its thumbnail.
import { html, crudo } from '../views/html.js';
import { ICON } from '../views/bloques.js';
import { toast } from '../app/avisos.js';
import { DOCS } from '../core/catalogos.js';
import { tr } from '../core/traduccion.js';
import { OPC_CAM, GUIAS, recorteVideo } from './imagen.js';
import { escalarRapido, miniDe, realzarHuella, elegirArchivo, archivoAImagen } from './lienzo.js';
import { abrirCapa, cerrarCapa } from './capa.js';

export const MSG_CAMARA = {
  sinAcceso: 'Esta pantalla no puede abrir la cámara aquí.',
  permiso: 'Zelto no tiene permiso para usar la cámara. Actívalo en los ajustes del teléfono o usa la cámara del sistema.',
  fallo: 'No se pudo abrir la cámara.',
};

// The options of a kind, the document's sides titled with the country's document name.
export function opcCam(tipo) {
  const o = OPC_CAM[tipo];
  if (!o) return null;
  const doc = DOCS.find((d) => d.k === tipo);
  return { tipo, ...o, titulo: o.titulo || (doc ? doc.t : '') };
}

function estiloGuia(nombre) {
  const g = GUIAS[nombre];
  const tam = {
    ovalo: 'width:min(64%,340px)', tarjeta: 'width:min(88%,560px)', huella: 'width:min(46%,260px)',
    hoja: 'height:min(66%,820px)', firma: 'width:min(92%,640px)',
  }[nombre];
  return `${tam};aspect-ratio:${g.prop};border-radius:${g.radio}`;
}

function marcado(o) {
  const guia = o.guia ? html`<div class="cam-guia" style="${estiloGuia(o.guia)}" aria-hidden="true"></div>` : '';
  return html`<video class="cam-video" autoplay playsinline muted aria-hidden="true"></video>
<div class="cam-foto" hidden></div>${guia}
<header class="cam-barra"><button type="button" class="icono-btn" data-act="capa" data-v="cerrar" aria-label="Cerrar">${ICON('close')}</button>
<h2>${o.titulo}</h2><button type="button" class="icono-btn" data-act="capa" data-v="linterna" aria-label="Linterna" aria-pressed="false" hidden>${crudo('<svg class="ico" viewBox="0 0 24 24" aria-hidden="true" fill="none" stroke="currentColor" stroke-width="1.8"><path d="M8 2h8v5l-2 3v12h-4V10L8 7z"/></svg>')}</button></header>
<p class="cam-ayuda">${o.ayuda}</p>
<div class="cam-msg" role="alert" hidden><p></p>
<button type="button" class="btn primary" data-act="capa" data-v="sistema">Usar la cámara del teléfono</button>
<button type="button" class="btn" data-act="capa" data-v="galeria">Elegir de la galería</button></div>
<footer class="cam-pie cam-vivo"><button type="button" class="btn" data-act="capa" data-v="galeria">Galería</button>
<button type="button" class="cam-disparo" data-act="capa" data-v="disparar" aria-label="Tomar foto"><i></i></button>
<button type="button" class="btn" data-act="capa" data-v="girar">Girar</button></footer>
<footer class="cam-pie cam-vista" hidden><button type="button" class="btn" data-act="capa" data-v="repetir">Repetir</button>
${o.realzar ? html`<button type="button" class="btn" data-act="capa" data-v="realzar" aria-pressed="false">Realzar</button>` : ''}
<button type="button" class="btn primary" data-act="capa" data-v="usar">Usar foto</button></footer>`;
}

// Opens the overlay for the options of a kind (`opcCam`, optionally with `facing`); resolves to
// { data, mini } or null when closed without using a photo.
export function camara(o) {
  return new Promise((resolver) => {
    let stream = null;
    let facing = o.facing || 'environment';
    let original = null, realzada = null, conRealce = false, resultado = null, ocupado = false;
    const capa = abrirCapa({
      clase: 'camara', titulo: o.titulo, markup: marcado(o),
      alCerrar: () => { parar(); resolver(resultado); },
      acciones: {
        cerrar: () => cerrarCapa(capa),
        girar: () => { facing = facing === 'user' ? 'environment' : 'user'; iniciar(); },
        linterna: (b) => {
          const t = stream && stream.getVideoTracks()[0];
          const on = b.getAttribute('aria-pressed') !== 'true';
          if (t) t.applyConstraints({ advanced: [{ torch: on }] }).then(() => b.setAttribute('aria-pressed', String(on)), () => {});
        },
        disparar: async () => {
          if (!video.videoWidth || video.readyState < 2 || ocupado) return;
          const W = el.clientWidth, H = el.clientHeight;
          const g = el.querySelector('.cam-guia');
          let ventana = null;
          if (g) {
            const r = g.getBoundingClientRect(), base = el.getBoundingClientRect();
            ventana = { x: r.left - base.left, y: r.top - base.top, w: r.width, h: r.height };
          }
          const c = recorteVideo(ventana, o.margen, W, H, video.videoWidth, video.videoHeight);
          if (c.w < 1 || c.h < 1) return;
          ocupado = true;
          try {
            const foto = await escalarRapido(video, c.x, c.y, c.w, c.h, o.max);
            if (!capa.cerrada) vista(foto);
          } finally { ocupado = false; }
        },
        galeria: () => elegir(false),
        sistema: () => elegir(true),
        repetir: () => iniciar(),
        realzar: (b) => {
          conRealce = !conRealce;
          if (conRealce && !realzada) realzada = realzarHuella(original);
          b.setAttribute('aria-pressed', String(conRealce));
          b.classList.toggle('activo', conRealce);
          mostrar(conRealce ? realzada : original);
        },
        usar: () => {
          const c = conRealce ? realzada : original;
          if (!c) return;
          resultado = { data: c.toDataURL('image/jpeg', o.q), mini: miniDe(c), lienzo: c };
          cerrarCapa(capa);
        },
      },
    });
    const el = capa.el;
    const video = el.querySelector('video');
    const $ = (s) => el.querySelector(s);

    function parar() {
      if (stream) for (const t of stream.getTracks()) t.stop();
      stream = null;
      video.srcObject = null;
    }

    function aviso(texto) {
      const m = $('.cam-msg');
      m.querySelector('p').textContent = tr(texto);
      m.hidden = !texto;
    }

    function modo(enVista) {
      $('.cam-vivo').hidden = enVista;
      $('.cam-vista').hidden = !enVista;
      $('.cam-foto').hidden = !enVista;
      video.hidden = enVista;
      const g = $('.cam-guia');
      if (g) g.hidden = enVista;
    }

    function mostrar(c) {
      const caja = $('.cam-foto');
      c.classList.add('cam-lienzo');
      c.setAttribute('role', 'img');
      c.setAttribute('aria-label', tr('Vista previa'));
      caja.replaceChildren(c);
    }

    function vista(c) {
      parar();
      original = c;
      realzada = null;
      conRealce = false;
      const b = $('[data-v="realzar"]');
      if (b) { b.setAttribute('aria-pressed', 'false'); b.classList.remove('activo'); }
      aviso('');
      modo(true);
      mostrar(c);
      $('[data-v="usar"]').focus();
    }

    async function elegir(sistema) {
      const archivo = await elegirArchivo(sistema);
      if (!archivo || capa.cerrada) return;
      const c = await archivoAImagen(archivo, o.max);
      if (!c) { toast('No se pudo leer la imagen.'); return; }
      if (!capa.cerrada) vista(c);
    }

    async function iniciar() {
      parar();
      original = null;
      realzada = null;
      modo(false);
      aviso('');
      const md = navigator.mediaDevices;
      if (!md || typeof md.getUserMedia !== 'function') { aviso(MSG_CAMARA.sinAcceso); return; }
      try {
        const s = await md.getUserMedia({
          audio: false, video: { facingMode: { ideal: facing }, width: { ideal: 1920 }, height: { ideal: 1080 } },
        });
        // closed, or a picked file previewed, while the camera was starting
        if (capa.cerrada || original) { for (const t of s.getTracks()) t.stop(); return; }
        stream = s;
        video.srcObject = s;
        video.classList.toggle('espejo', facing === 'user');
        const t = s.getVideoTracks()[0];
        const caps = t && t.getCapabilities ? t.getCapabilities() : {};
        $('[data-v="linterna"]').hidden = !caps.torch;
        await video.play().catch(() => {});
      } catch (e) {
        const nombre = e && e.name;
        aviso(nombre === 'NotAllowedError' || nombre === 'SecurityError' ? MSG_CAMARA.permiso : MSG_CAMARA.fallo);
      }
    }

    iniciar();
  });
}
