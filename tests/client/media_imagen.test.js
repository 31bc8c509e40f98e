// The image arithmetic without a page: what may reach markup as a photo, guide windows and crops, scaled
// sizes, the fingerprint filter, paper signature to ink, the ink's box, coordinates from a text, the map tiles.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  urlImagen, ventanaGuia, recorteVideo, medidas, realzarGris, tintaDeFirma, cajaTinta, anchoTrazo, parsearCoords,
  redondear7, proyectar, teselasDe, centroPais, GUIAS, OPC_CAM, TINTA,
} from '../../www/js/media/imagen.js';

describe('urlImagen: only an image data URL reaches markup or a document', () => {
  const png = 'data:image/png;base64,iVBORw0KGgo=';
  for (const [v, ok] of [
    [png, true], ['data:image/jpeg;base64,/9j/4AAQ', true], ['data:image/webp;base64,UklGRg==', true],
    ['https://example.com/a.png', false], ['javascript:alert(1)', false], ['data:text/html;base64,PHNjcmlwdD4=', false],
    ['data:image/svg+xml;base64,PHN2Zz4=', false], [`${png}" onerror="alert(1)`, false], ['data:image/png,<svg>', false],
    [' ' + png, false], [null, false], [{ toString: () => png }, false], [42, false],
  ]) {
    test(`${String(v).slice(0, 40)} → ${ok ? 'kept' : 'dropped'}`, () => assert.equal(urlImagen(v), ok ? v : null));
  }
});

describe('sizes: scaled down to the longer side, never up', () => {
  for (const [w, h, max, esperado] of [
    [4000, 3000, 1000, { w: 1000, h: 750 }], // a gallery photo for the face
    [1000, 750, 260, { w: 260, h: 195 }], // and its thumbnail
    [800, 600, 1000, { w: 800, h: 600 }], // smaller than the maximum keeps its size
    [3000, 4000, 1600, { w: 1200, h: 1600 }],
    [5000, 1, 1000, { w: 1000, h: 1 }], // each side at least one pixel
  ]) {
    test(`${w}×${h} at most ${max}`, () => assert.deepEqual(medidas(w, h, max), esperado));
  }
});

describe('guide windows and the crop from the video', () => {
  test('each guide keeps its proportions and size rule on a phone and a desktop screen', () => {
    const oval = ventanaGuia('ovalo', 390, 800);
    assert.ok(Math.abs(oval.w - 249.6) < 1e-9 && Math.abs(oval.w / oval.h - 0.78) < 1e-9);
    assert.equal(ventanaGuia('ovalo', 1280, 800).w, 340);
    const hoja = ventanaGuia('hoja', 1280, 800);
    assert.ok(Math.abs(hoja.h - 528) < 1e-9 && Math.abs(hoja.w - 528 * 0.707) < 1e-9);
    assert.equal(ventanaGuia('tarjeta', 1280, 800).w, 560);
    for (const g of Object.keys(GUIAS)) {
      const v = ventanaGuia(g, 1280, 800);
      assert.ok(Math.abs(v.x + v.w / 2 - 640) < 1e-9 && Math.abs(v.y + v.h / 2 - 400) < 1e-9, `${g} centred`);
    }
  });

  test('a 1920×1080 video covering 1280×800: the card crop is the guide in video pixels widened by its margin', () => {
    // scale = max(1280/1920, 800/1080) = 0.7407…; the video is 1422.2 wide on screen, 71.1 px cut on each side
    const s = 800 / 1080, ox = (1280 - 1920 * s) / 2;
    const v = ventanaGuia('tarjeta', 1280, 800);
    const c = recorteVideo(v, 0.03, 1280, 800, 1920, 1080);
    const w = v.w / s, h = v.h / s;
    assert.ok(Math.abs(c.w - w * 1.06) < 1e-6 && Math.abs(c.h - h * 1.06) < 1e-6);
    assert.ok(Math.abs(c.x - ((v.x - ox) / s - 0.03 * w)) < 1e-6);
    assert.ok(Math.abs(c.w / c.h - 1.586) < 1e-9, 'margin on every side keeps the proportions');
  });

  test('a window past the frame is clipped to it; no guide takes the whole visible part', () => {
    const c = recorteVideo({ x: -100, y: 700, w: 400, h: 300 }, 0.1, 1280, 800, 1920, 1080);
    assert.equal(c.y + c.h, 1080);
    assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.w <= 1920);
    const todo = recorteVideo(null, 0.5, 1280, 800, 1920, 1080);
    assert.ok(Math.abs(todo.w - 1728) < 1e-6 && todo.h === 1080 && Math.abs(todo.x - 96) < 1e-6 && todo.y === 0);
  });

  test('every kind of the table has its size, quality and margin', () => {
    assert.deepEqual(Object.fromEntries(Object.entries(OPC_CAM).map(([k, o]) => [k, [o.guia, o.max, o.q, o.margen, !!o.realzar]])), {
      rostro: ['ovalo', 1000, 0.84, 0.12, false], ci_a: ['tarjeta', 1600, 0.86, 0.03, false], ci_r: ['tarjeta', 1600, 0.86, 0.03, false],
      huella: ['huella', 1100, 0.88, 0.08, true], fachada: [null, 1600, 0.82, 0, false], garantia: [null, 1600, 0.82, 0, false],
      contrato: ['hoja', 2000, 0.84, 0.02, false], firma: ['firma', 1600, 0.92, 0.02, false],
    });
  });
});

// A w × h RGBA picture painted by `f(x, y)` → grey level (or [r, g, b]).
function pintar(w, h, f) {
  const d = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const v = f(x, y);
      const [r, g, b] = Array.isArray(v) ? v : [v, v, v];
      const i = (y * w + x) * 4;
      d[i] = r; d[i + 1] = g; d[i + 2] = b; d[i + 3] = 255;
    }
  }
  return d;
}

describe('fingerprint enhancement', () => {
  test('faint ridges on a lighting gradient come out at full contrast, the gradient gone', () => {
    const w = 240, h = 180;
    // ridges 6 px apart, only 12 grey levels deep, over light that falls from 220 to 120 across the picture
    const img = pintar(w, h, (x) => 220 - (100 * x) / w - (x % 6 < 3 ? 12 : 0));
    const g = realzarGris(img, w, h);
    assert.equal(g.length, w * h);
    let min = 255, max = 0;
    for (const v of g) { min = Math.min(min, v); max = Math.max(max, v); }
    assert.equal(min, 0);
    assert.equal(max, 255);
    // ridges (dark) and valleys read the same in the bright and the dim part after the filter
    const y = 90;
    for (const x of [30, 198]) {
      assert.ok(g[y * w + x] < 40, `ridge at ${x}: ${g[y * w + x]}`);
      assert.ok(g[y * w + x + 3] > 200, `valley at ${x + 3}: ${g[y * w + x + 3]}`);
    }
  });

  test('a flat picture gives a flat result (a zero range counts as one)', () => {
    const g = realzarGris(pintar(50, 40, () => 128), 50, 40);
    assert.ok(g.every((v) => v === g[0]));
  });
});

// White paper with a pen stroke: a sine wave about 2.4 px thick across its line.
const lejos = (x, y, y0, amp) => Math.abs(y - (y0 + amp * Math.sin(x / 9))) / Math.hypot(1, (amp / 9) * Math.cos(x / 9));
const trazo = (x, y, y0, amp) => lejos(x, y, y0, amp) < 1.2;
// the same stroke as a camera sees it: dark in the middle, greying out over its edge
const suave = (x, y, y0, amp) => { const d = lejos(x, y, y0, amp); return d < 0.8 ? 30 : d < 2.2 ? 30 + ((d - 0.8) / 1.4) * 205 : 235; };

describe('paper signature to ink', () => {
  test('a signature becomes dark blue ink at varying opacity on transparency, cropped with its margin', () => {
    const w = 400, h = 200;
    const img = pintar(w, h, (x, y) => (x > 80 && x < 320 ? suave(x, y, 100, 25) : 235));
    const r = tintaDeFirma(img, w, h);
    assert.ok(r);
    const m = Math.round(0.03 * 200);
    assert.ok(r.x >= 81 - m - 1 && r.x <= 81 - m + 1 && r.w >= 238 + 2 * m && r.w <= 242 + 2 * m, JSON.stringify([r.x, r.w]));
    const alfas = new Set();
    let transparentes = 0, otroColor = 0;
    for (let i = 0; i < r.rgba.length; i += 4) {
      const a = r.rgba[i + 3];
      if (a === 0) { transparentes++; continue; }
      if (r.rgba[i] !== TINTA[0] || r.rgba[i + 1] !== TINTA[1] || r.rgba[i + 2] !== TINTA[2]) otroColor++;
      alfas.add(a);
    }
    assert.equal(otroColor, 0, 'only the ink colour');
    assert.ok(transparentes > 0.8 * r.w * r.h, 'the paper is transparent');
    assert.ok(alfas.has(255) && alfas.size > 2, 'full ink and faint edges');
  });

  test('a signature touching the photo edge is found when its strokes are thin', () => {
    const w = 300, h = 150;
    const img = pintar(w, h, (x, y) => (x < 200 && trazo(x, y, 75, 30) ? 25 : 230));
    assert.ok(tintaDeFirma(img, w, h));
  });

  for (const [nombre, f] of [
    ['a blank sheet', () => 236],
    ['a blank sheet in uneven light', (x, y) => 250 - x / 4 - y / 6],
    ['the edge of the table beside the sheet', (x) => (x < 340 ? 238 : 40)],
    ['a sheet with only a printed border', (x, y) => ((x >= 20 && x <= 380 && (y === 15 || y === 16 || y === 184 || y === 185))
      || (y >= 15 && y <= 185 && (x === 20 || x === 21 || x === 379 || x === 380)) ? 30 : 236)],
    ['a sheet lying on a dark table', (x, y) => (x > 40 && x < 360 && y > 30 && y < 170 ? 238 : 40)],
    ['specks of dust', (x, y) => ((x % 50 === 7 && y % 40 === 9) ? 20 : 235)],
    ['an ink blot', (x, y) => ((x - 200) ** 2 + (y - 100) ** 2 < 18 ** 2 ? 20 : 235)],
  ]) {
    test(`${nombre} gives no signature`, () => assert.equal(tintaDeFirma(pintar(400, 200, f), 400, 200), null));
  }
});

test('the ink box looks at pixels more opaque than 10, every second one', () => {
  const w = 20, h = 10;
  const d = new Uint8ClampedArray(w * h * 4);
  d[(4 * w + 6) * 4 + 3] = 200;
  d[(8 * w + 14) * 4 + 3] = 11;
  d[(2 * w + 2) * 4 + 3] = 10; // not more than 10
  d[(3 * w + 3) * 4 + 3] = 255; // odd place: not looked at
  assert.deepEqual(cajaTinta(d, w, h), { x0: 6, y0: 4, x1: 14, y1: 8 });
  assert.equal(cajaTinta(new Uint8ClampedArray(w * h * 4), w, h), null);
});

test('stroke width: slow strokes thicken towards 4.2, fast ones thin towards 1.3, changes smoothed', () => {
  let lento = 3, rapido = 3;
  for (let i = 0; i < 40; i++) { lento = anchoTrazo(lento, 2, 20, 1); rapido = anchoTrazo(rapido, 40, 5, 1); }
  assert.ok(Math.abs(lento - 4.2) < 1e-3 && Math.abs(rapido - 1.3) < 1e-3);
  assert.ok(Math.abs(anchoTrazo(3, 40, 5, 2) - (0.65 * 3 + 0.35 * 2.6)) < 1e-9, 'in device pixels at ratio 2');
});

describe('coordinates from a pasted text', () => {
  for (const [t, esperado] of [
    ['https://www.google.com/maps/place/Casa/@-17.78,-63.18,17z/data=!3m1', { lat: -17.78, lng: -63.18 }],
    ['https://www.google.com/maps/%40-17.7801%2C-63.1802%2C17z', { lat: -17.7801, lng: -63.1802 }],
    ['https://maps.google.com/?q=-17.7833,-63.1821', { lat: -17.7833, lng: -63.1821 }],
    ['https://www.google.com/maps/dir/?api=1&destination=10.5,-66.9&travelmode=driving', { lat: 10.5, lng: -66.9 }],
    ['-17.7833, -63.1821', { lat: -17.7833, lng: -63.1821 }],
    ['Casa de Ana: 40.4168,-3.7038 (portón verde)', { lat: 40.4168, lng: -3.7038 }],
    ['17.7, 63.1', null], // fewer than 3 decimals, no at-sign or query key
    ['@95.1,10.2', null], ['-17.7833, -183.1821', null], ['', null], ['sin números', null],
  ]) {
    test(t || '(empty)', () => assert.deepEqual(parsearCoords(t), esperado));
  }
  test('saved coordinates keep 7 decimals', () => {
    assert.equal(redondear7(-17.783312345678), -17.7833123);
    assert.equal(redondear7(-63.18214999999), -63.18215);
  });
});

describe('still map tiles', () => {
  test('Web Mercator: the origin at the world centre, the centre of Bolivia where its tiles are', () => {
    assert.deepEqual(proyectar(0, 0, 0), { x: 128, y: 128 });
    const p = proyectar(-17.7833, -63.1821, 17);
    // x = (lng + 180) / 360 · 2^17 · 256; y from the latitude's Mercator ordinate
    assert.ok(Math.abs(p.x - ((-63.1821 + 180) / 360) * 2 ** 17 * 256) < 1e-6);
    const f = (-17.7833 * Math.PI) / 180;
    assert.ok(Math.abs(p.y - ((1 - Math.asinh(Math.tan(f)) / Math.PI) / 2) * 2 ** 17 * 256) < 1e-4);
  });

  test('the tiles of a 720×440 image cover it exactly once', () => {
    const ts = teselasDe(-17.7833, -63.1821, 17, 720, 440);
    const cubierto = new Uint8Array(720 * 440);
    for (const t of ts) {
      for (let y = Math.max(0, t.dy); y < Math.min(440, t.dy + 256); y++) {
        for (let x = Math.max(0, t.dx); x < Math.min(720, t.dx + 256); x++) cubierto[y * 720 + x]++;
      }
    }
    assert.ok(cubierto.every((n) => n === 1));
    assert.ok(ts.length >= 8 && ts.length <= 12);
  });

  test('map centre by country, Bolivia for any other', () => {
    assert.deepEqual(centroPais('PT'), [38.72, -9.14]);
    assert.deepEqual(centroPais('FR'), [-17.7833, -63.1821]);
    assert.deepEqual(centroPais('__proto__'), [-17.7833, -63.1821]);
  });
});
