// `make web`: the client published as an installable web app, in a folder that any static web
// server serves as it is: the staged tree, a page that defines ZELTO_WEB, the manifest with the
// icon and "sw.js", which keeps this version's files for offline use.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { escenificar, listar } from '../host/empaquetar.mjs';

const RAIZ = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

function tamanoPng(archivo) {
  const d = fs.readFileSync(archivo);
  return `${d.readUInt32BE(16)}x${d.readUInt32BE(20)}`;
}

function pagina(original) {
  const cabeza = ['<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="apple-touch-icon" href="icono.png">',
    '<meta name="apple-mobile-web-app-capable" content="yes">',
    '<meta name="mobile-web-app-capable" content="yes">',
    '<meta name="apple-mobile-web-app-title" content="Zelto">',
    '<meta name="theme-color" content="#0B4F43">',
    '<link rel="stylesheet" href="css/web.css">'].join('\n');
  const ancla = '<link rel="icon" href="icono.png">';
  const bridge = '<script src="js/escritorio.js"></script>';
  if (!original.includes(ancla) || !original.includes(bridge)) throw new Error('index.html cambió: revisa web.mjs');
  return original
    .replace(ancla, `${ancla}\n${cabeza}`)
    .replace(bridge, `<script>window.ZELTO_WEB = true;</script>\n${bridge}`);
}

function manifiesto(destino) {
  return JSON.stringify({
    name: 'Zelto Préstamos', short_name: 'Zelto', lang: 'es',
    start_url: './', scope: './', display: 'standalone',
    background_color: '#EDF1EF', theme_color: '#0B4F43',
    icons: [{ src: 'icono.png', sizes: tamanoPng(path.join(destino, 'icono.png')), type: 'image/png', purpose: 'any' }],
  }, null, 2) + '\n';
}

function trabajador(version, archivos) {
  return `// Offline cache of the published client: every file of this version under one cache name.
// A new version installs beside the running one and waits until the page posts "activar".
const VERSION = '${version}';
const CACHE = 'zelto-' + VERSION;
const ARCHIVOS = ${JSON.stringify(archivos)};

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(ARCHIVOS.map((a) => new Request(a, { cache: 'reload' })))));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((ks) => Promise.all(ks.filter((k) => k.startsWith('zelto-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (e) => {
  if (e.data === 'activar') self.skipWaiting();
});

self.addEventListener('fetch', (e) => {
  const r = e.request;
  if (r.method !== 'GET' || new URL(r.url).origin !== self.location.origin) return;
  e.respondWith((async () => {
    const c = await caches.open(CACHE);
    const guardada = r.mode === 'navigate'
      ? await c.match(new URL('index.html', self.registration.scope).href)
      : await c.match(r, { ignoreSearch: true });
    return guardada || fetch(r);
  })());
});
`;
}

export function publicar(salida) {
  fs.rmSync(salida, { recursive: true, force: true });
  escenificar(RAIZ, salida);
  const indice = path.join(salida, 'index.html');
  fs.writeFileSync(indice, pagina(fs.readFileSync(indice, 'utf8')));
  fs.writeFileSync(path.join(salida, 'manifest.webmanifest'), manifiesto(salida));
  const archivos = listar(salida);
  const h = crypto.createHash('sha256');
  for (const a of archivos) h.update(a).update('\0').update(fs.readFileSync(path.join(salida, a)));
  const version = h.digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(salida, 'sw.js'), trabajador(version, archivos));
  return { version, archivos: archivos.length + 1 };
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const salida = path.resolve(process.argv[2] || path.join(RAIZ, 'build/web'));
  const r = publicar(salida);
  process.stdout.write(`web: ${r.archivos} archivos en ${salida} (versión ${r.version})\n`);
}
