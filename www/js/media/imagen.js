// The arithmetic of photos, signatures and maps, free of the page: capture options, guide windows and
// their mapping onto the video, scaled sizes, the fingerprint filter, paper signature to ink, the ink's
// bounding box, coordinates read from a text and the map projection. Pixels come as plain arrays
// (RGBA or grey), so that Node runs all of it.

// Photo data from a record may come from a file or another device: only an image data URL may reach
// markup or a document; anything else (an address, markup, a script) is dropped.
const IMAGEN = /^data:image\/(?:png|jpeg|webp|gif);base64,[A-Za-z0-9+/]*={0,2}$/;
export const urlImagen = (v) => (typeof v === 'string' && IMAGEN.test(v) ? v : null);

export const TINTA = [27, 42, 107];

// Capture options per kind; the identity document's sides take their title from the client-file items.
export const OPC_CAM = {
  rostro: { titulo: 'Foto del cliente', ayuda: 'Encuadra el rostro dentro del óvalo, con buena luz y sin lentes oscuros.', guia: 'ovalo', max: 1000, q: 0.84, margen: 0.12 },
  ci_a: { ayuda: 'Coloca el documento de identidad dentro del marco, sin reflejos y con todo el texto legible.', guia: 'tarjeta', max: 1600, q: 0.86, margen: 0.03 },
  ci_r: { ayuda: 'Gira el documento y encuádralo dentro del marco.', guia: 'tarjeta', max: 1600, q: 0.86, margen: 0.03 },
  huella: {
    titulo: 'Huella dactilar', guia: 'huella', max: 1100, q: 0.88, margen: 0.08, realzar: true,
    ayuda: 'Fotografía la impresión del pulgar derecho entintado sobre papel blanco, o el dedo de cerca con la linterna encendida.',
  },
  fachada: { titulo: 'Fachada del domicilio', ayuda: 'Toma la fachada completa, con el número de casa si es visible.', guia: null, max: 1600, q: 0.82, margen: 0 },
  garantia: { titulo: 'Garantía', ayuda: 'Fotografía el bien o documento entregado en garantía.', guia: null, max: 1600, q: 0.82, margen: 0 },
  contrato: { titulo: 'Contrato firmado', ayuda: 'Encuadra la hoja completa, de frente y con buena luz.', guia: 'hoja', max: 2000, q: 0.84, margen: 0.02 },
  firma: {
    titulo: 'Firma en papel', guia: 'firma', max: 1600, q: 0.92, margen: 0.02,
    ayuda: 'Firma con bolígrafo oscuro sobre una hoja blanca y encuadra solo la firma, de frente y con buena luz.',
  },
};

// Guide shapes: size from the screen (W × H), proportions width ÷ height, corners for CSS.
export const GUIAS = {
  ovalo: { ancho: (W) => Math.min(0.64 * W, 340), prop: 0.78, radio: '50%' },
  tarjeta: { ancho: (W) => Math.min(0.88 * W, 560), prop: 1.586, radio: '14px' },
  huella: { ancho: (W) => Math.min(0.46 * W, 260), prop: 0.72, radio: '48% / 40%' },
  hoja: { alto: (_W, H) => Math.min(0.66 * H, 820), prop: 0.707, radio: '6px' },
  firma: { ancho: (W) => Math.min(0.92 * W, 640), prop: 2.4, radio: '12px' },
};

// The guide's window on a W × H screen, centred.
export function ventanaGuia(nombre, W, H) {
  const g = GUIAS[nombre];
  if (!g) return null;
  const w = g.ancho ? g.ancho(W, H) : g.alto(W, H) * g.prop;
  const h = g.ancho ? w / g.prop : g.alto(W, H);
  return { x: (W - w) / 2, y: (H - h) / 2, w, h };
}

// The part of a vw × vh video to keep, for a video shown covering a W × H screen: the guide's window
// (or the whole visible part) in video pixels, widened by the margin on every side, clamped to the frame.
export function recorteVideo(ventana, margen, W, H, vw, vh) {
  const s = Math.max(W / vw, H / vh);
  const ox = (W - vw * s) / 2, oy = (H - vh * s) / 2;
  const v = ventana || { x: 0, y: 0, w: W, h: H };
  let x = (v.x - ox) / s, y = (v.y - oy) / s, w = v.w / s, h = v.h / s;
  const m = ventana ? margen || 0 : 0;
  x -= m * w; y -= m * h; w *= 1 + 2 * m; h *= 1 + 2 * m;
  const x0 = Math.max(0, x), y0 = Math.max(0, y);
  const x1 = Math.min(vw, x + w), y1 = Math.min(vh, y + h);
  return { x: x0, y: y0, w: Math.max(0, x1 - x0), h: Math.max(0, y1 - y0) };
}

// A w × h picture scaled down so that its longer side is at most `max`; never up, each side ≥ 1.
export function medidas(w, h, max) {
  const f = Math.min(1, max / Math.max(w, h, 1));
  return { w: Math.max(1, Math.round(w * f)), h: Math.max(1, Math.round(h * f)) };
}

export function grises(rgba, n) {
  const g = new Float32Array(n);
  for (let i = 0, j = 0; i < n; i++, j += 4) g[i] = 0.299 * rgba[j] + 0.587 * rgba[j + 1] + 0.114 * rgba[j + 2];
  return g;
}

// Summed-area table, (w + 1) × (h + 1), so that any window's sum takes four reads.
function integral(g, w, h) {
  const t = new Float64Array((w + 1) * (h + 1));
  for (let y = 0; y < h; y++) {
    let fila = 0;
    for (let x = 0; x < w; x++) {
      fila += g[y * w + x];
      t[(y + 1) * (w + 1) + x + 1] = t[y * (w + 1) + x + 1] + fila;
    }
  }
  return t;
}

// The mean of the square window of radius r around each pixel, clipped at the edges.
export function mediaLocal(g, w, h, r) {
  const t = integral(g, w, h);
  const m = new Float32Array(w * h);
  const W = w + 1;
  for (let y = 0; y < h; y++) {
    const y0 = Math.max(0, y - r), y1 = Math.min(h, y + r + 1);
    for (let x = 0; x < w; x++) {
      const x0 = Math.max(0, x - r), x1 = Math.min(w, x + r + 1);
      const s = t[y1 * W + x1] - t[y0 * W + x1] - t[y1 * W + x0] + t[y0 * W + x0];
      m[y * w + x] = s / ((x1 - x0) * (y1 - y0));
    }
  }
  return m;
}

// Fingerprint ridges: each pixel's grey minus its neighbourhood's mean, stretched between the 2nd and
// 98th percentiles. Gives the grey values (0…255), one per pixel.
export function realzarGris(rgba, w, h) {
  const n = w * h;
  const g = grises(rgba, n);
  const r = Math.max(3, Math.round(Math.min(w, h) / 60));
  const m = mediaLocal(g, w, h, r);
  const d = new Float32Array(n);
  for (let i = 0; i < n; i++) d[i] = g[i] - m[i];
  const orden = Float32Array.from(d).sort();
  const lo = orden[Math.floor(0.02 * (n - 1))], hi = orden[Math.floor(0.98 * (n - 1))];
  const rango = hi - lo || 1;
  const out = new Uint8ClampedArray(n);
  for (let i = 0; i < n; i++) out[i] = Math.round(((d[i] - lo) / rango) * 255);
  return out;
}

// A printed frame or the ring round the sheet: a piece spanning at least half the picture both ways with
// nothing in the middle half of its box. Thin, so the fill rules alone would keep it as ink.
function esMarco(miembros, w, h, x0, y0, x1, y1) {
  const bw = x1 - x0 + 1, bh = y1 - y0 + 1;
  if (bw < w / 2 || bh < h / 2) return false;
  const ix0 = x0 + bw / 4, ix1 = x1 - bw / 4, iy0 = y0 + bh / 4, iy1 = y1 - bh / 4;
  for (const i of miembros) {
    const x = i % w, y = (i - x) / w;
    if (x > ix0 && x < ix1 && y > iy0 && y < iy1) return false;
  }
  return true;
}

// Photographed paper signature → ink. Gives null when no signature is found, else the crop box
// { x, y, w, h } and the transparent RGBA pixels of that box, in the ink colour.
export function tintaDeFirma(rgba, w, h) {
  const n = w * h;
  const g = grises(rgba, n);
  const papel = mediaLocal(g, w, h, Math.max(8, Math.round(Math.min(w, h) / 10)));
  const a = new Float32Array(n);
  const tinta = new Uint8Array(n);
  for (let i = 0; i < n; i++) {
    a[i] = Math.min(1, Math.max(0, (papel[i] - g[i] - 14) / 42));
    tinta[i] = a[i] > 0.5 ? 1 : 0;
  }
  // connected pieces (4 neighbours); `vale` marks the pixels of the pieces that survive
  const pieza = new Int32Array(n).fill(-1);
  const vale = new Uint8Array(n);
  const pila = new Int32Array(n);
  let bx0 = w, by0 = h, bx1 = -1, by1 = -1, total = 0, np = 0;
  for (let s = 0; s < n; s++) {
    if (!tinta[s] || pieza[s] >= 0) continue;
    let tope = 0, c = 0, x0 = w, y0 = h, x1 = -1, y1 = -1, borde = false;
    pila[tope++] = s; pieza[s] = np;
    const miembros = [];
    while (tope) {
      const i = pila[--tope];
      miembros.push(i);
      const x = i % w, y = (i - x) / w;
      c++;
      if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y;
      if (x === 0 || y === 0 || x === w - 1 || y === h - 1) borde = true;
      if (x > 0 && tinta[i - 1] && pieza[i - 1] < 0) { pieza[i - 1] = np; pila[tope++] = i - 1; }
      if (x < w - 1 && tinta[i + 1] && pieza[i + 1] < 0) { pieza[i + 1] = np; pila[tope++] = i + 1; }
      if (y > 0 && tinta[i - w] && pieza[i - w] < 0) { pieza[i - w] = np; pila[tope++] = i - w; }
      if (y < h - 1 && tinta[i + w] && pieza[i + w] < 0) { pieza[i + w] = np; pila[tope++] = i + w; }
    }
    np++;
    const relleno = c / ((x1 - x0 + 1) * (y1 - y0 + 1));
    if (c < 12 || (borde && relleno > 0.3) || (relleno > 0.5 && c > 0.01 * n)) continue;
    if (esMarco(miembros, w, h, x0, y0, x1, y1)) continue;
    for (const i of miembros) vale[i] = 1;
    total += c;
    bx0 = Math.min(bx0, x0); by0 = Math.min(by0, y0); bx1 = Math.max(bx1, x1); by1 = Math.max(by1, y1);
  }
  if (total < 0.0006 * n || bx1 < bx0 || by1 < by0) return null;
  const m = Math.round(0.03 * Math.min(w, h));
  const x = Math.max(0, bx0 - m), y = Math.max(0, by0 - m);
  const cw = Math.min(w, bx1 + m + 1) - x, ch = Math.min(h, by1 + m + 1) - y;
  const out = new Uint8ClampedArray(cw * ch * 4);
  for (let yy = 0; yy < ch; yy++) {
    for (let xx = 0; xx < cw; xx++) {
      const px = x + xx, py = y + yy, i = py * w + px;
      if (a[i] < 0.08) continue;
      let si = vale[i] === 1;
      if (!si && !tinta[i]) {
        for (let dy = -1; dy <= 1 && !si; dy++) {
          for (let dx = -1; dx <= 1 && !si; dx++) {
            const qx = px + dx, qy = py + dy;
            if ((dx || dy) && qx >= 0 && qy >= 0 && qx < w && qy < h && vale[qy * w + qx]) si = true;
          }
        }
      }
      if (!si) continue;
      const o = (yy * cw + xx) * 4;
      out[o] = TINTA[0]; out[o + 1] = TINTA[1]; out[o + 2] = TINTA[2]; out[o + 3] = Math.round(a[i] * 255);
    }
  }
  return { x, y, w: cw, h: ch, rgba: out };
}

// The box of the pixels whose opacity exceeds `umbral`, looking at every `paso`-th pixel both ways.
export function cajaTinta(rgba, w, h, paso = 2, umbral = 10) {
  let x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (let y = 0; y < h; y += paso) {
    for (let x = 0; x < w; x += paso) {
      if (rgba[(y * w + x) * 4 + 3] <= umbral) continue;
      if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y;
    }
  }
  return x1 < 0 ? null : { x0, y0, x1, y1 };
}

// The pad's stroke width for a move of `dist` pixels in `ms` milliseconds: fast strokes thinner, slow
// ones thicker, each change smoothed.
export function anchoTrazo(previo, dist, ms, ratio) {
  const v = dist / Math.max(1, ms) / ratio;
  const meta = Math.min(4.2, Math.max(1.3, 4.4 - 1.6 * v)) * ratio;
  return 0.65 * previo + 0.35 * meta;
}

const PAR = '(-?\\d{1,2}(?:\\.\\d+)?),\\s*(-?\\d{1,3}(?:\\.\\d+)?)';

function par(lat, lng) {
  const a = Number(lat), b = Number(lng);
  if (!Number.isFinite(a) || !Number.isFinite(b) || Math.abs(a) > 90 || Math.abs(b) > 180) return null;
  return { lat: a, lng: b };
}

// Coordinates from a pasted maps link or text: "@lat,lng", a q/query/ll/destination/center parameter,
// or any pair whose numbers both have at least 3 decimals.
export function parsearCoords(texto) {
  let t = String(texto ?? '');
  try { t = decodeURIComponent(t); } catch { /* keep it as typed */ }
  let m = new RegExp(`@${PAR}`).exec(t);
  if (m) return par(m[1], m[2]);
  m = new RegExp(`[?&](?:q|query|ll|destination|center)=${PAR}(?![\\d.])`).exec(t);
  if (m) return par(m[1], m[2]);
  m = /(?<![\d.])(-?\d{1,2}\.\d{3,}),\s*(-?\d{1,3}\.\d{3,})(?![\d.])/.exec(t);
  return m ? par(m[1], m[2]) : null;
}

export const redondear7 = (x) => Math.round(Number(x) * 1e7) / 1e7;

// Web Mercator pixel position of a point at a zoom (256-pixel tiles).
export function proyectar(lat, lng, z) {
  const n = 2 ** z * 256;
  const f = (lat * Math.PI) / 180;
  return { x: ((lng + 180) / 360) * n, y: ((1 - Math.log(Math.tan(f) + 1 / Math.cos(f)) / Math.PI) / 2) * n };
}

// The tiles covering a w × h image centred on a point: { x, y (tile column, row), dx, dy (where it is drawn) }.
export function teselasDe(lat, lng, z, w, h) {
  const p = proyectar(lat, lng, z);
  const x0 = p.x - w / 2, y0 = p.y - h / 2;
  const lado = 2 ** z;
  const lista = [];
  for (let ty = Math.floor(y0 / 256); ty * 256 < y0 + h; ty++) {
    if (ty < 0 || ty >= lado) continue;
    for (let tx = Math.floor(x0 / 256); tx * 256 < x0 + w; tx++) {
      lista.push({ x: ((tx % lado) + lado) % lado, y: ty, dx: Math.round(tx * 256 - x0), dy: Math.round(ty * 256 - y0) });
    }
  }
  return lista;
}

// Map centre by country; any other country uses Bolivia's.
export const CENTRO = {
  AR: [-34.6, -58.38], BO: [-17.7833, -63.1821], BR: [-23.55, -46.63], CA: [43.65, -79.38], CL: [-33.45, -70.67],
  CO: [4.71, -74.07], CR: [9.93, -84.08], CU: [23.11, -82.37], DO: [18.49, -69.93], EC: [-0.18, -78.47],
  SV: [13.69, -89.22], ES: [40.42, -3.7], US: [38.9, -77.04], GT: [14.63, -90.51], HN: [14.07, -87.19],
  MX: [19.43, -99.13], NI: [12.11, -86.24], GB: [51.51, -0.13], PA: [8.98, -79.52], PY: [-25.26, -57.58],
  PE: [-12.05, -77.04], PR: [18.47, -66.11], UY: [-34.9, -56.16], VE: [10.48, -66.9], PT: [38.72, -9.14],
  AO: [-8.84, 13.23], MZ: [-25.97, 32.57],
};
export const centroPais = (p) => (Object.hasOwn(CENTRO, p) ? CENTRO[p] : CENTRO.BO);
