// What the media browser tests share: a camera picture written as a Y4M file for Chromium's fake camera,
// the stand-in of the map tile service, reading stored photos back from the page, and a JPEG's quality.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Buffer } from 'node:buffer';

export const TESELAS = 'https://teselas.prueba/';
export const TINTA = [27, 42, 107];

// One 1920 × 1080 frame: a warm white sheet with a dark pen signature (a wave) across its middle.
// Y4M 4:2:0: the luma plane, then the two chroma planes at half size each way.
export function camaraDePrueba(w = 1920, h = 1080) {
  const archivo = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zp-cam-')), 'camara.y4m');
  const Y = Buffer.alloc(w * h, 225);
  for (let x = 740; x < 1180; x++) {
    const yc = 540 + 55 * Math.sin((x - 740) / 38);
    const grosor = 3 * Math.hypot(1, (55 / 38) * Math.cos((x - 740) / 38));
    for (let y = Math.floor(yc - grosor); y <= Math.ceil(yc + grosor); y++) Y[y * w + x] = 28;
  }
  const U = Buffer.alloc((w / 2) * (h / 2), 112);
  const V = Buffer.alloc((w / 2) * (h / 2), 142);
  fs.writeFileSync(archivo, Buffer.concat([Buffer.from(`YUV4MPEG2 W${w} H${h} F10:1 Ip A1:1 C420jpeg\nFRAME\n`), Y, U, V]));
  return archivo;
}

export const argsCamara = (archivo) => ['--use-fake-device-for-media-stream', `--use-file-for-fake-video-capture=${archivo}`];

// A 256-pixel PNG tile of one colour per layer, served with the header that lets the page draw it.
const PNG_TESELA = {};
export async function servirTeselas(page, pedidas = []) {
  if (!PNG_TESELA.sat) {
    for (const [k, color] of [['sat', '#2f6b3a'], ['vias', '#00000000'], ['etiq', '#00000000'], ['calles', '#e8e0d0']]) {
      PNG_TESELA[k] = Buffer.from(await page.evaluate((c) => {
        const l = document.createElement('canvas');
        l.width = l.height = 256;
        const g = l.getContext('2d');
        g.fillStyle = c;
        g.fillRect(0, 0, 256, 256);
        return l.toDataURL('image/png').split(',')[1];
      }, color), 'base64');
    }
  }
  await page.route(`${TESELAS}**`, (route) => {
    const url = route.request().url();
    pedidas.push(url);
    const capa = url.includes('World_Imagery') ? 'sat' : url.includes('Transportation') ? 'vias' : url.includes('Places') ? 'etiq' : 'calles';
    return route.fulfill({ status: 200, contentType: 'image/png', headers: { 'Access-Control-Allow-Origin': '*' }, body: PNG_TESELA[capa] });
  });
  return pedidas;
}

// The stored photos of a reference and kind, with their thumbnails, and the tombstones of photos.
export function fotosGuardadas(page, filtro = {}) {
  return page.evaluate(async (f) => {
    const base = await new Promise((ok, mal) => { const r = indexedDB.open('zelto-prestamos'); r.onsuccess = () => ok(r.result); r.onerror = () => mal(r.error); });
    const todo = (s) => new Promise((ok) => { const r = base.transaction(s).objectStore(s).getAll(); r.onsuccess = () => ok(r.result); });
    const [fotos, minis, borrados] = [await todo('fotos'), await todo('minis'), await todo('borrados')];
    base.close();
    const m = new Map(minis.map((x) => [x.id, x.data]));
    return {
      fotos: fotos.filter((x) => (!f.tipo || x.tipo === f.tipo) && (!f.ref || x.ref === f.ref)).map((x) => ({ ...x, mini: m.get(x.id) || null })),
      lapidas: borrados.filter((b) => b.col === 'fotos').map((b) => b.ref),
    };
  }, filtro);
}

// Size and pixels of an image data URL, looked at in the page: size, corners' opacity, the box of the
// pixels more opaque than 0, how many are neither transparent nor the ink colour, and the average colour.
export function mirarImagen(page, data) {
  return page.evaluate(async ([src, tinta]) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const w = img.naturalWidth, h = img.naturalHeight;
    const c = Object.assign(document.createElement('canvas'), { width: w, height: h });
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, w, h).data;
    let x0 = w, y0 = h, x1 = -1, y1 = -1, ajenos = 0, opacos = 0, alfas = new Set(), r = 0, gr = 0, b = 0;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = (y * w + x) * 4;
        r += d[i]; gr += d[i + 1]; b += d[i + 2];
        if (d[i + 3] === 0) continue;
        x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
        alfas.add(d[i + 3]);
        // colours of faint pixels lose precision in the premultiplied canvas (twice: drawing and decoding
        // the PNG): judge those at least half opaque, within a few levels
        if (d[i + 3] >= 128) {
          opacos++;
          if (Math.abs(d[i] - tinta[0]) > 4 || Math.abs(d[i + 1] - tinta[1]) > 4 || Math.abs(d[i + 2] - tinta[2]) > 4) ajenos++;
        }
      }
    }
    const n = w * h;
    const px = (x, y) => [...d.slice((y * w + x) * 4, (y * w + x) * 4 + 4)];
    return {
      w, h, tipo: src.slice(5, src.indexOf(';')), esquinas: [px(0, 0), px(w - 1, 0), px(0, h - 1), px(w - 1, h - 1)].map((p) => p[3]),
      caja: x1 < 0 ? null : { x0, y0, x1, y1 }, ajenos, opacos, alfas: alfas.size, media: [r / n, gr / n, b / n],
      centro: px(Math.floor(w / 2), Math.floor(h / 2)),
    };
  }, [data, TINTA]);
}

// The IJG quality a baseline JPEG was written with, from its luminance quantisation table.
const ESTANDAR = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
  18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99];
const ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42,
  49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63];

export function calidadJpeg(dataUrl) {
  const b = Buffer.from(dataUrl.split(',')[1], 'base64');
  assert(b[0] === 0xff && b[1] === 0xd8, 'not a JPEG');
  let i = 2, tabla = null, tam = null;
  while (i < b.length - 4) {
    if (b[i] !== 0xff) { i++; continue; }
    const marca = b[i + 1], largo = b.readUInt16BE(i + 2);
    if (marca === 0xdb && (b[i + 4] & 0x0f) === 0) tabla = [...b.subarray(i + 5, i + 5 + 64)];
    if (marca === 0xc0 || marca === 0xc2) tam = { h: b.readUInt16BE(i + 5), w: b.readUInt16BE(i + 7) };
    if (marca === 0xda) break;
    i += 2 + largo;
  }
  for (let q = 1; q <= 100; q++) {
    const escala = q < 50 ? 5000 / q : 200 - 2 * q;
    if (ZIGZAG.every((n, k) => Math.min(255, Math.max(1, Math.floor((ESTANDAR[n] * escala + 50) / 100))) === tabla[k])) return { q, ...tam };
  }
  return { q: null, ...tam };
}

function assert(c, m) { if (!c) throw new Error(m); }

// Opens each media overlay in turn over client `clienteId` (camera, signature pad, map, viewer), calls
// `cada(nombre)` once it has settled, and closes it with Escape: for the language and accessibility walks.
export async function recorrerCapas(z, clienteId, cada) {
  await servirTeselas(z.page);
  const abrirUna = {
    camara: (m, id) => { m.camara.camara(m.camara.opcCam('ci_a')); return id; },
    firma: (m, id) => { m.firma.firmaPad({ titulo: 'Firma del cliente', ayuda: 'El deudor firma en conformidad con el contrato y el plan de pagos.', pie: 'Deudor' }); return id; },
    mapa: (m, id) => { m.estado.META.ajustes.teselas = 'https://teselas.prueba/'; m.mapa.fijarUbicacion(id); return id; },
    visor: async (m, id) => {
      const png = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';
      const c = m.estado.S.clientes[id];
      const a = await m.almacen.guardarFoto('rostro', id, png, png);
      const b = await m.almacen.guardarFoto('firma', id, png, png);
      await m.almacen.guardar('clientes', { ...c, docs: { ...(c.docs || {}), rostro: a, firma: b } });
      m.visor.accionDoc(id, 'rostro');
      return id;
    },
  };
  const rutas = {
    estado: '/js/app/estado.js', almacen: '/js/app/almacen.js', camara: '/js/media/camara.js', firma: '/js/media/firma.js',
    mapa: '/js/media/mapa.js', visor: '/js/media/visor.js',
  };
  for (const [nombre, fn] of Object.entries(abrirUna)) {
    await z.page.evaluate(async ({ rutas, fuente, id }) => {
      const m = {};
      for (const [k, r] of Object.entries(rutas)) m[k] = await import(r);
      await (0, eval)(`(${fuente})`)(m, id);
    }, { rutas, fuente: fn.toString(), id: clienteId });
    await z.page.waitForSelector(`#capa .capa-m.${nombre}`);
    if (nombre === 'camara') {
      await z.page.waitForFunction(() => !document.querySelector('#capa .cam-msg').hidden || document.querySelector('#capa video').readyState >= 2);
    }
    if (nombre === 'mapa') await z.page.waitForFunction(() => !/^$/.test(document.querySelector('#capa .mapa-info').textContent) && window.L);
    if (nombre === 'visor') await z.page.waitForSelector('#capa .visor-img');
    await z.page.waitForTimeout(400);
    await cada(nombre);
    await z.page.keyboard.press('Escape');
    await z.page.waitForSelector('#capa .capa-m', { state: 'detached' });
  }
}
