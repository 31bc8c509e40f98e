// Draws the eight pictures of the example loan book (a client's face, both sides of the identity card,
// fingerprint, signature, house front, a collateral photo and a contract signature) on a canvas in
// Chromium and writes them, with their thumbnails, as JPEG data URLs to www/js/ejemplo/fotos.js.
// Everything is drawn here: no outside picture is used. Run: node scripts/ejemplo-fotos.js
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const RAIZ = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

const FOTOS = [
  { id: 'fej1', tipo: 'rostro', ref: 'clej1', w: 300, h: 360 },
  { id: 'fej2', tipo: 'ci_a', ref: 'clej1', w: 428, h: 270 },
  { id: 'fej3', tipo: 'ci_r', ref: 'clej1', w: 428, h: 270 },
  { id: 'fej4', tipo: 'huella', ref: 'clej1', w: 240, h: 300 },
  { id: 'fej5', tipo: 'firma', ref: 'clej1', w: 400, h: 160 },
  { id: 'fej6', tipo: 'fachada', ref: 'clej1', w: 420, h: 300 },
  { id: 'fej7', tipo: 'garantia', ref: 'prej1', w: 420, h: 300 },
  { id: 'fej8', tipo: 'firmaContrato', ref: 'prej1', w: 400, h: 160 },
];

// Runs in the page: one drawing per kind.
function dibujar(tipo, w, h) {
  const cv = document.createElement('canvas');
  cv.width = w;
  cv.height = h;
  const c = cv.getContext('2d');
  const rect = (x, y, ww, hh, col) => { c.fillStyle = col; c.fillRect(x, y, ww, hh); };
  const texto = (t, x, y, px, col = '#222', peso = '') => { c.fillStyle = col; c.font = `${peso} ${px}px sans-serif`; c.fillText(t, x, y); };
  const firma = (x0, y0, escala) => {
    c.strokeStyle = '#1b2a6b';
    c.lineWidth = 3;
    c.lineCap = 'round';
    c.beginPath();
    c.moveTo(x0, y0);
    for (let t = 0; t <= 1; t += 0.01) {
      const x = x0 + t * 300 * escala;
      const y = y0 + Math.sin(t * 19) * 26 * escala * (1 - t * 0.5) - Math.cos(t * 7) * 10 * escala;
      c.lineTo(x, y);
    }
    c.stroke();
    c.beginPath();
    c.moveTo(x0 + 20 * escala, y0 + 40 * escala);
    c.bezierCurveTo(x0 + 120 * escala, y0 + 10 * escala, x0 + 200 * escala, y0 + 60 * escala, x0 + 310 * escala, y0 + 30 * escala);
    c.stroke();
  };
  const cara = (cx, cy, r) => {
    c.fillStyle = '#6b4a2e';
    c.beginPath(); c.ellipse(cx, cy - r * 0.15, r * 1.08, r * 1.2, 0, Math.PI, 0); c.fill();
    c.fillRect(cx - r * 1.08, cy - r * 0.15, r * 0.3, r * 1.3);
    c.fillRect(cx + r * 0.78, cy - r * 0.15, r * 0.3, r * 1.3);
    c.fillStyle = '#c98f63';
    c.beginPath(); c.ellipse(cx, cy, r * 0.82, r, 0, 0, Math.PI * 2); c.fill();
    c.fillStyle = '#2b1d12';
    c.beginPath(); c.arc(cx - r * 0.3, cy - r * 0.1, r * 0.09, 0, Math.PI * 2); c.arc(cx + r * 0.3, cy - r * 0.1, r * 0.09, 0, Math.PI * 2); c.fill();
    c.strokeStyle = '#8a4b3a'; c.lineWidth = r * 0.06;
    c.beginPath(); c.arc(cx, cy + r * 0.25, r * 0.3, 0.15 * Math.PI, 0.85 * Math.PI); c.stroke();
    c.fillStyle = '#2f6f8f';
    c.beginPath(); c.ellipse(cx, cy + r * 2.1, r * 1.6, r * 1.1, 0, Math.PI, 0); c.fill();
  };
  if (tipo === 'rostro') {
    const g = c.createLinearGradient(0, 0, 0, h); g.addColorStop(0, '#dfe7ee'); g.addColorStop(1, '#b9c6d2');
    c.fillStyle = g; c.fillRect(0, 0, w, h);
    cara(w / 2, h * 0.42, w * 0.22);
  } else if (tipo === 'ci_a' || tipo === 'ci_r') {
    rect(0, 0, w, h, '#3b3b3b');
    c.fillStyle = '#e9efe3'; c.beginPath(); c.roundRect(14, 14, w - 28, h - 28, 14); c.fill();
    rect(14, 28, w - 28, 34, '#2e7d4f');
    texto('ESTADO PLURINACIONAL DE BOLIVIA', 30, 51, 15, '#fff', 'bold');
    if (tipo === 'ci_a') {
      rect(30, 80, 110, 140, '#b9c6d2');
      c.save(); c.beginPath(); c.rect(30, 80, 110, 140); c.clip(); cara(85, 140, 28); c.restore();
      texto('CÉDULA DE IDENTIDAD', 160, 95, 14, '#2e7d4f', 'bold');
      texto('N.º 6234518 SC', 160, 125, 18, '#222', 'bold');
      texto('ROJAS SAUCEDO', 160, 158, 15);
      texto('CARMEN', 160, 180, 15);
      texto('EJEMPLO · SIN VALOR', 160, 222, 12, '#a33', 'bold');
    } else {
      for (let i = 0; i < 5; i++) rect(30, 82 + i * 24, w - 180, 10, '#c5cdbd');
      c.strokeStyle = '#555'; c.lineWidth = 1;
      c.beginPath(); c.ellipse(w - 90, 140, 40, 52, 0, 0, Math.PI * 2); c.stroke();
      for (let r = 8; r < 48; r += 6) { c.beginPath(); c.ellipse(w - 90, 140, r * 0.8, r, 0, 0.2, Math.PI * 1.8); c.stroke(); }
      texto('EJEMPLO · SIN VALOR', 30, 222, 12, '#a33', 'bold');
    }
  } else if (tipo === 'huella') {
    rect(0, 0, w, h, '#f7f5f0');
    c.strokeStyle = '#3a3a48'; c.lineWidth = 3;
    for (let r = 10; r < 110; r += 8) {
      c.beginPath(); c.ellipse(w / 2, h / 2, r * 0.8, r, 0.1, 0.15 + r / 200, Math.PI * 2 - 0.3); c.stroke();
    }
  } else if (tipo === 'firma' || tipo === 'firmaContrato') {
    rect(0, 0, w, h, '#ffffff');
    c.strokeStyle = '#bbb'; c.lineWidth = 1; c.beginPath(); c.moveTo(30, h - 30); c.lineTo(w - 30, h - 30); c.stroke();
    firma(45, h / 2, tipo === 'firma' ? 1 : 0.95);
  } else if (tipo === 'fachada') {
    const g = c.createLinearGradient(0, 0, 0, h); g.addColorStop(0, '#8fc3ea'); g.addColorStop(1, '#d8ecf8');
    c.fillStyle = g; c.fillRect(0, 0, w, h);
    rect(0, h - 40, w, 40, '#9c8f7a');
    rect(60, 110, 300, 150, '#e8c27a');
    c.fillStyle = '#a44a2a'; c.beginPath(); c.moveTo(40, 115); c.lineTo(210, 40); c.lineTo(380, 115); c.fill();
    rect(185, 170, 50, 90, '#2e7d4f');
    rect(90, 150, 60, 50, '#5a7fa0'); rect(270, 150, 60, 50, '#5a7fa0');
    texto('418', 190, 160, 16, '#333', 'bold');
  } else if (tipo === 'garantia') {
    rect(0, 0, w, h, '#cfd6d8');
    rect(0, h - 70, w, 70, '#8d8f88');
    c.strokeStyle = '#222'; c.lineWidth = 12;
    c.beginPath(); c.arc(110, 215, 45, 0, Math.PI * 2); c.stroke();
    c.beginPath(); c.arc(310, 215, 45, 0, Math.PI * 2); c.stroke();
    c.fillStyle = '#b3262e';
    c.beginPath(); c.moveTo(120, 200); c.lineTo(180, 140); c.lineTo(280, 140); c.lineTo(320, 210); c.lineTo(200, 215); c.fill();
    c.strokeStyle = '#333'; c.lineWidth = 6; c.beginPath(); c.moveTo(280, 140); c.lineTo(300, 95); c.lineTo(330, 95); c.stroke();
    rect(170, 125, 80, 18, '#222');
    texto('3456-XYZ', 160, 290, 18, '#222', 'bold');
  }
  const mini = document.createElement('canvas');
  const k = 96 / Math.max(w, h);
  mini.width = Math.round(w * k);
  mini.height = Math.round(h * k);
  mini.getContext('2d').drawImage(cv, 0, 0, mini.width, mini.height);
  return { data: cv.toDataURL('image/jpeg', 0.6), mini: mini.toDataURL('image/jpeg', 0.6) };
}

const nav = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const page = await nav.newPage();
  await page.setContent('<!doctype html><html><body></body></html>');
  const salida = [];
  for (const f of FOTOS) {
    const r = await page.evaluate(`(${dibujar})(${JSON.stringify(f.tipo)}, ${f.w}, ${f.h})`);
    salida.push({ id: f.id, tipo: f.tipo, ref: f.ref, data: r.data, mini: r.mini });
    console.log(f.tipo, Math.round(r.data.length / 1024), 'KB', Math.round(r.mini.length / 1024), 'KB');
  }
  const lineas = salida.map((f) => '  ' + JSON.stringify(f) + ',');
  fs.writeFileSync(path.join(RAIZ, 'www/js/ejemplo/fotos.js'),
    `// The pictures of the example loan book; drawn by scripts/ejemplo-fotos.js.\nexport const FOTOS = [\n${lineas.join('\n')}\n];\n`);
} finally {
  await nav.close();
}
