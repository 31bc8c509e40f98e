// Canvas side of the image helpers: scaling, thumbnails, the fingerprint filter and the paper signature
// on real canvases, loading an image, reading a file and the system's file picker.
import { medidas, realzarGris, tintaDeFirma } from './imagen.js';
import { marcarExterno } from '../app/ciclo.js';

export function lienzo(w, h) {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

const ctx2d = (c) => c.getContext('2d', { willReadFrequently: true });

// The rectangle (sx, sy, sw, sh) of a video, image or canvas, scaled so that its longer side is at most `max`.
export function escalar(fuente, sx, sy, sw, sh, max) {
  const { w, h } = medidas(sw, sh, max);
  const c = lienzo(w, h);
  const g = c.getContext('2d');
  g.imageSmoothingEnabled = true;
  g.imageSmoothingQuality = 'high';
  g.drawImage(fuente, sx, sy, sw, sh, 0, 0, w, h);
  return c;
}

// The same as `escalar` for the camera and picked files, where a 12-megapixel frame is common: the browser
// crops and resizes a bitmap in one step off the page's thread, several times faster than drawing it.
export async function escalarRapido(fuente, sx, sy, sw, sh, max) {
  const { w, h } = medidas(sw, sh, max);
  try {
    const bmp = await createImageBitmap(fuente, Math.round(sx), Math.round(sy), Math.round(sw), Math.round(sh),
      { resizeWidth: w, resizeHeight: h, resizeQuality: 'high' });
    const c = lienzo(w, h);
    c.getContext('2d').drawImage(bmp, 0, 0);
    bmp.close();
    return c;
  } catch {
    return escalar(fuente, sx, sy, sw, sh, max);
  }
}

// The thumbnail: longer side at most 260 px, JPEG 0.72, or PNG when the transparency must stay.
export function miniDe(c, transparente = false) {
  const m = escalar(c, 0, 0, c.width, c.height, 260);
  return transparente ? m.toDataURL('image/png') : m.toDataURL('image/jpeg', 0.72);
}

export function realzarHuella(c) {
  const { width: w, height: h } = c;
  const gris = realzarGris(ctx2d(c).getImageData(0, 0, w, h).data, w, h);
  const out = lienzo(w, h);
  const img = new ImageData(w, h);
  for (let i = 0, j = 0; i < gris.length; i++, j += 4) {
    img.data[j] = img.data[j + 1] = img.data[j + 2] = gris[i];
    img.data[j + 3] = 255;
  }
  out.getContext('2d').putImageData(img, 0, 0);
  return out;
}

// A photographed signature as transparent ink, cropped and at most 1000 px; null when none is found.
export function firmaDeFoto(c) {
  const r = tintaDeFirma(ctx2d(c).getImageData(0, 0, c.width, c.height).data, c.width, c.height);
  if (!r) return null;
  const recorte = lienzo(r.w, r.h);
  recorte.getContext('2d').putImageData(new ImageData(r.rgba, r.w, r.h), 0, 0);
  return escalar(recorte, 0, 0, r.w, r.h, 1000);
}

export function cargarImg(src) {
  return new Promise((ok, mal) => {
    const img = new Image();
    img.onload = () => ok(img);
    img.onerror = () => mal(new Error('imagen'));
    img.src = src;
  });
}

export function leerComoDataURL(archivo) {
  return new Promise((ok, mal) => {
    const r = new FileReader();
    r.onload = () => ok(String(r.result));
    r.onerror = () => mal(r.error);
    r.readAsDataURL(archivo);
  });
}

// The image file the user picks, or null. A cancelled picker reports nothing, so the window regaining
// focus (looked for from 300 ms on) ends the wait 1200 ms later.
export function elegirArchivo(camaraSistema = false) {
  return new Promise((ok) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    if (camaraSistema) input.setAttribute('capture', 'environment');
    input.hidden = true;
    let hecho = false;
    let reloj = 0;
    const fin = () => {
      if (hecho) return;
      hecho = true;
      clearTimeout(reloj);
      window.removeEventListener('focus', alFoco);
      input.remove();
      ok((input.files && input.files[0]) || null);
    };
    const alFoco = () => { reloj = setTimeout(fin, 1200); };
    input.addEventListener('change', fin);
    document.body.append(input);
    marcarExterno();
    setTimeout(() => { if (!hecho) window.addEventListener('focus', alFoco, { once: true }); }, 300);
    input.click();
  });
}

// A picked file scaled whole to `max`; null when it cannot be read as an image.
export async function archivoAImagen(archivo, max) {
  try {
    const img = await cargarImg(await leerComoDataURL(archivo));
    return await escalarRapido(img, 0, 0, img.naturalWidth, img.naturalHeight, max);
  } catch {
    return null;
  }
}
