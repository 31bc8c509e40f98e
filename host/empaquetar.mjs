// Build step: stages the client's tree (www/ plus the web libraries and fonts from node_modules)
// into the build folder and packs it into one blob that the host carries inside the program.
// Blob: for each file, u32 name length, u32 data length (little endian), name, data.
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { Buffer } from 'node:buffer';
import { pathToFileURL } from 'node:url';

const LIBRERIAS = {
  'lib/jspdf.umd.min.js': 'jspdf/dist/jspdf.umd.min.js',
  'lib/jspdf.plugin.autotable.min.js': 'jspdf-autotable/dist/jspdf.plugin.autotable.min.js',
  'lib/exceljs.min.js': 'exceljs/dist/exceljs.min.js',
  'lib/jsQR.js': 'jsqr/dist/jsQR.js',
  'lib/qrcode.js': 'qrcode-generator/dist/qrcode.js',
  'lib/leaflet.js': 'leaflet/dist/leaflet.js',
  'lib/leaflet.css': 'leaflet/dist/leaflet.css',
};
const FUENTES = [
  ['Archivo', '@fontsource/archivo/files/archivo-latin-%-normal.woff2', [400, 500, 600, 700]],
  ['JetBrains Mono', '@fontsource/jetbrains-mono/files/jetbrains-mono-latin-%-normal.woff2', [400, 600]],
];

function copiarArbol(origen, hacia) {
  for (const e of fs.readdirSync(origen, { withFileTypes: true })) {
    const de = path.join(origen, e.name);
    const a = path.join(hacia, e.name);
    if (e.isDirectory()) copiarArbol(de, a);
    else if (e.isFile()) {
      fs.mkdirSync(hacia, { recursive: true });
      fs.copyFileSync(de, a);
    }
  }
}

function hojaFuentes(nm) {
  let css = '/* Fonts carried as data so the page needs no network. */\n';
  for (const [familia, patron, pesos] of FUENTES) {
    for (const peso of pesos) {
      const datos = fs.readFileSync(path.join(nm, patron.replace('%', peso))).toString('base64');
      css += `@font-face{font-family:'${familia}';font-style:normal;font-display:swap;font-weight:${peso};` +
        `src:url(data:font/woff2;base64,${datos}) format('woff2')}\n`;
    }
  }
  return css;
}

export function listar(dir, base = '') {
  const nombres = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const rel = base ? `${base}/${e.name}` : e.name;
    if (e.isDirectory()) nombres.push(...listar(path.join(dir, e.name), rel));
    else if (e.isFile()) nombres.push(rel);
  }
  return nombres;
}

// Writes the client's tree into `destino`: www/ with the libraries and the font sheet.
// The published web app (scripts/web.mjs) is staged the same way.
export function escenificar(raiz, destino) {
  const nm = path.join(raiz, 'node_modules');
  fs.rmSync(destino, { recursive: true, force: true });
  copiarArbol(path.join(raiz, 'www'), destino);
  for (const [nombre, origen] of Object.entries(LIBRERIAS)) {
    fs.mkdirSync(path.dirname(path.join(destino, nombre)), { recursive: true });
    fs.copyFileSync(path.join(nm, origen), path.join(destino, nombre));
  }
  copiarArbol(path.join(nm, 'leaflet/dist/images'), path.join(destino, 'lib/images'));
  fs.mkdirSync(path.join(destino, 'css'), { recursive: true });
  fs.writeFileSync(path.join(destino, 'css/fonts.css'), hojaFuentes(nm));
}

function empaquetar(raiz, salida) {
  const destino = path.join(salida, 'www');
  escenificar(raiz, destino);
  const partes = [];
  for (const nombre of listar(destino)) {
    const datos = fs.readFileSync(path.join(destino, nombre));
    const cab = Buffer.alloc(8);
    const bn = Buffer.from(nombre, 'utf8');
    cab.writeUInt32LE(bn.length, 0);
    cab.writeUInt32LE(datos.length, 4);
    partes.push(cab, bn, datos);
  }
  const blob = path.join(salida, 'www.bin');
  fs.writeFileSync(`${blob}.tmp`, Buffer.concat(partes));
  fs.renameSync(`${blob}.tmp`, blob);
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const [raiz, salida] = process.argv.slice(2);
  empaquetar(raiz, salida);
}
