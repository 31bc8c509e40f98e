// The signature pad (mouse, pen and touch through pointer events), a paper signature photographed and
// turned into ink, and where the loan contract's and the lender's signatures are kept.
import { html } from '../views/html.js';
import { ICON } from '../views/bloques.js';
import { S, META } from '../app/estado.js';
import { AJ, guardar, guardarMeta, guardarFoto, borrarFoto, bitacora } from '../app/almacen.js';
import { toast } from '../app/avisos.js';
import { render } from '../app/dibujo.js';
import { ahoraISO } from '../core/valores.js';
import { TINTA, cajaTinta, anchoTrazo } from './imagen.js';
import { escalar, miniDe, firmaDeFoto } from './lienzo.js';
import { abrirCapa, cerrarCapa } from './capa.js';
import { camara, opcCam } from './camara.js';

const COLOR = `rgb(${TINTA.join(',')})`;

function marcado(o) {
  return html`<header class="firma-cab"><div><h2>${o.titulo}</h2><p>${o.ayuda}</p></div>
<button type="button" class="icono-btn" data-act="capa" data-v="cerrar" aria-label="Cerrar">${ICON('close')}</button></header>
<div class="firma-pad"><canvas class="firma-lienzo" aria-label="Área de firma"></canvas><i class="firma-linea" aria-hidden="true"></i>
<small class="firma-pie"${o.pieNombre ? html` data-notr` : ''}>${o.pie || 'Firma'}</small><p class="firma-marca" aria-hidden="true">Firme aquí con el dedo</p></div>
<div class="acciones"><button type="button" class="btn" data-act="capa" data-v="borrar">Borrar</button>
<button type="button" class="btn primary" data-act="capa" data-v="guardar">Guardar firma</button></div>
<button type="button" class="btn firma-papel" data-act="capa" data-v="papel">¿Cuesta firmar en la pantalla? Firma en papel y toma una foto</button>`;
}

// Opens the pad ({ titulo, ayuda, pie, pieNombre }); resolves to { data, mini, deFoto } or null.
export function firmaPad(o) {
  return new Promise((resolver) => {
    let resultado = null;
    // strokes as points relative to the pad's size with their widths in ratio units, so that a resize
    // draws them again at the new size; a photographed signature is one "stroke" holding its canvas
    let trazos = [];
    let cuenta = 0, deFoto = false, actual = null, ratio = 1;
    const capa = abrirCapa({
      clase: 'firma', titulo: o.titulo, markup: marcado(o),
      alCerrar: () => { vigia.disconnect(); resolver(resultado); },
      acciones: {
        cerrar: () => cerrarCapa(capa),
        borrar: () => { trazos = []; cuenta = 0; deFoto = false; redibujar(); },
        guardar: () => {
          if (!cuenta) { toast('Firma dentro del recuadro antes de guardar.'); return; }
          const { width: w, height: h } = lienzo;
          const caja = cajaTinta(g.getImageData(0, 0, w, h).data, w, h);
          if (!caja) { toast('Firma dentro del recuadro antes de guardar.'); return; }
          const m = 10 * ratio;
          const x0 = Math.max(0, caja.x0 - m), y0 = Math.max(0, caja.y0 - m);
          const x1 = Math.min(w, caja.x1 + 1 + m), y1 = Math.min(h, caja.y1 + 1 + m);
          const c = escalar(lienzo, x0, y0, x1 - x0, y1 - y0, 900);
          resultado = { data: c.toDataURL('image/png'), mini: miniDe(c, true), deFoto };
          cerrarCapa(capa);
        },
        papel: async () => {
          const foto = await camara(opcCam('firma'));
          if (!foto || capa.cerrada) return;
          const tinta = firmaDeFoto(escalar(foto.lienzo, 0, 0, foto.lienzo.width, foto.lienzo.height, 1600));
          if (!tinta) {
            toast('No se distingue la firma: usa bolígrafo oscuro sobre una hoja blanca, con buena luz, y encuadra solo la firma.');
            return;
          }
          trazos = [{ img: tinta }];
          cuenta = 1;
          deFoto = true;
          redibujar();
          toast('Firma tomada de la foto. Revísala y toca «Guardar firma».');
        },
      },
    });
    const pad = capa.el.querySelector('.firma-pad');
    const lienzo = capa.el.querySelector('canvas');
    const marca = capa.el.querySelector('.firma-marca');
    const g = lienzo.getContext('2d', { willReadFrequently: true });

    function pincel() {
      g.strokeStyle = COLOR;
      g.fillStyle = COLOR;
      g.lineCap = 'round';
      g.lineJoin = 'round';
    }

    const px = (p) => ({ x: p.x * lienzo.width, y: p.y * lienzo.height });

    function punto(p) {
      const a = px(p);
      g.beginPath();
      g.arc(a.x, a.y, 1.4 * ratio, 0, 2 * Math.PI);
      g.fill();
    }

    // The segment that ends at point k of a stroke: a curve through the midpoints once there are three points.
    function tramo(pts, k) {
      const b = px(pts[k - 1]), c = px(pts[k]);
      g.lineWidth = pts[k].w * ratio;
      g.beginPath();
      if (k >= 2) {
        const a = px(pts[k - 2]);
        g.moveTo((a.x + b.x) / 2, (a.y + b.y) / 2);
        g.quadraticCurveTo(b.x, b.y, (b.x + c.x) / 2, (b.y + c.y) / 2);
      } else {
        g.moveTo(b.x, b.y);
        g.lineTo(c.x, c.y);
      }
      g.stroke();
    }

    function dibujarImagen(img) {
      const W = lienzo.width, H = lienzo.height;
      const k = Math.min((0.9 * W) / img.width, (0.72 * H) / img.height);
      const w = img.width * k, h = img.height * k;
      g.drawImage(img, (W - w) / 2, (H - h) / 2 - 0.06 * H, w, h);
    }

    function redibujar() {
      g.clearRect(0, 0, lienzo.width, lienzo.height);
      pincel();
      for (const t of trazos) {
        if (t.img) { dibujarImagen(t.img); continue; }
        punto(t[0]);
        for (let k = 1; k < t.length; k++) tramo(t, k);
      }
      marca.hidden = trazos.length > 0;
    }

    function medir() {
      ratio = window.devicePixelRatio || 1;
      const r = pad.getBoundingClientRect();
      lienzo.width = Math.max(1, Math.round(r.width * ratio));
      lienzo.height = Math.max(1, Math.round(r.height * ratio));
      redibujar();
    }
    const vigia = new ResizeObserver(medir);
    vigia.observe(pad);
    medir();

    const relativo = (ev) => {
      const r = lienzo.getBoundingClientRect();
      return { x: (ev.clientX - r.left) / r.width, y: (ev.clientY - r.top) / r.height, t: ev.timeStamp };
    };

    // The pad is a drawing surface: its pointer events are its own, not actions of the page.
    lienzo.addEventListener('pointerdown', (ev) => {
      ev.preventDefault();
      lienzo.setPointerCapture(ev.pointerId);
      const p = { ...relativo(ev), w: 3 };
      actual = [p];
      trazos.push(actual);
      pincel();
      punto(p);
      marca.hidden = true;
    });
    lienzo.addEventListener('pointermove', (ev) => {
      if (!actual) return;
      const lista = (ev.getCoalescedEvents && ev.getCoalescedEvents()) || [];
      for (const e of lista.length ? lista : [ev]) {
        const p = relativo(e);
        const u = actual[actual.length - 1];
        const d = Math.hypot((p.x - u.x) * lienzo.width, (p.y - u.y) * lienzo.height);
        if (d < 1.2 * ratio) continue;
        p.w = anchoTrazo(u.w * ratio, d, p.t - u.t, ratio) / ratio;
        actual.push(p);
        pincel();
        tramo(actual, actual.length - 1);
      }
    });
    const fin = () => { if (actual) { cuenta++; actual = null; } };
    lienzo.addEventListener('pointerup', fin);
    lienzo.addEventListener('pointercancel', fin);
  });
}

// The borrower signs the loan's contract; a new signature replaces and deletes the previous one.
export async function firmarContrato(id) {
  const p = S.rorizedod[id];
  if (!p) return;
  const c = S.clientes[p.clienteId];
  const nombre = (c && c.nombre) || '';
  const r = await firmaPad({
    titulo: `Firma del contrato ${p.codigo || ''}`.trim(),
    ayuda: nombre ? `${nombre} firma en conformidad con el contrato y el plan de pagos.` : 'El deudor firma en conformidad con el contrato y el plan de pagos.',
    pie: nombre || 'Deudor', pieNombre: !!nombre,
  });
  if (!r) return;
  const fid = await guardarFoto('firmaContrato', id, r.data, r.mini);
  if (!fid) return;
  const previa = S.rorizedod[id] && S.rorizedod[id].firmaContrato;
  await guardar('rorizedod', { ...S.rorizedod[id], firmaContrato: fid, firmaContratoFecha: ahoraISO() });
  if (previa && previa !== fid) await borrarFoto(previa);
  bitacora('prestamo', id, r.deFoto ? 'Firma del deudor en papel (foto) agregada al contrato' : 'Contrato firmado digitalmente por el deudor');
  toast('Firma guardada: aparecerá en el contrato');
}

// The lender's own signature, printed on contracts and receipts.
export async function firmarAcreedor() {
  const nombre = AJ().acreedor.nombre;
  const r = await firmaPad({
    titulo: 'Firma del prestamista', ayuda: 'Esta firma aparece en contratos y recibos.', pie: nombre || 'Prestamista', pieNombre: !!nombre,
  });
  if (!r) return;
  const fid = await guardarFoto('firmaAcreedor', 'acreedor', r.data, r.mini);
  if (!fid) return;
  const previa = META.ajustes.firmaAcreedor;
  META.ajustes.firmaAcreedor = fid;
  await guardarMeta('ajustes', META.ajustes);
  if (previa && previa !== fid) await borrarFoto(previa);
  toast('Firma guardada');
  render();
}
