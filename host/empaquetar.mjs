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

// Static imports and re-exports of a module's text (dynamic import() is left to load on first use).
const IMPORTA = /^\s*(?:import|export)\s[^;]*?from\s+['"](\.{1,2}\/[^'"]+)['"]|^\s*import\s+['"](\.{1,2}\/[^'"]+)['"]/gm;
const importados = (texto) => [...texto.matchAll(IMPORTA)].map((m) => m[1] || m[2]);

// Every module the page loads statically, from its module scripts (by address or inline), entries first.
export function modulosDePagina(destino, html) {
  const entradas = [];
  for (const m of html.matchAll(/<script type="module"([^>]*)>([^]*?)<\/script>/g)) {
    const src = /\ssrc="([^"]+)"/.exec(m[1]);
    if (src) entradas.push(path.posix.normalize(src[1]));
    else entradas.push(...importados(m[2]).map((r) => path.posix.normalize(r)));
  }
  const vistos = new Set();
  const cola = [...entradas];
  while (cola.length) {
    const m = cola.shift();
    if (vistos.has(m)) continue;
    const archivo = path.join(destino, m);
    if (!fs.existsSync(archivo)) throw new Error(`la página importa ${m}, que no existe`);
    vistos.add(m);
    for (const r of importados(fs.readFileSync(archivo, 'utf8'))) cola.push(path.posix.join(path.posix.dirname(m), r));
  }
  return [...vistos];
}

// The page names its whole module graph in its head: the browser then asks for every module at once
// instead of finding them one import level at a time (sixteen levels deep), each level waiting for the
// one before it to arrive and be parsed. The links go right after the first one already there.
export function conPrecargas(destino, html) {
  const ancla = /<link rel="modulepreload" href="([^"]+)">\n/.exec(html);
  if (!ancla) throw new Error('index.html no tiene su primer modulepreload: revisa empaquetar.mjs');
  const links = modulosDePagina(destino, html).filter((m) => m !== ancla[1])
    .map((m) => `<link rel="modulepreload" href="${m}">\n`).join('');
  const fin = ancla.index + ancla[0].length;
  return html.slice(0, fin) + links + html.slice(fin);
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
  const pagina = path.join(destino, 'index.html');
  fs.writeFileSync(pagina, conPrecargas(destino, fs.readFileSync(pagina, 'utf8')));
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
