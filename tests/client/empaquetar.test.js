// The build names the page's whole static module graph in its head, so the browser asks for every
// module at once: a module left out is found late, one import level at a time; a name that does not
// exist would cost a failed request at every start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { conPrecargas } from '../../host/empaquetar.mjs';

const PAGINA = `<head>
<link rel="modulepreload" href="js/idb.js">
<script type="module" async>import { IDB } from './js/idb.js'; IDB.precargar();</script>
<link rel="stylesheet" href="css/app.css">
</head><body>
<script src="js/clasico.js"></script>
<script type="module" src="js/vistas/a.js"></script>
<script type="module">import { boot } from './js/app/inicio.js'; boot();</script>
</body>`;

function arbol(archivos) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-precargas-'));
  for (const [nombre, texto] of Object.entries(archivos)) {
    fs.mkdirSync(path.dirname(path.join(dir, nombre)), { recursive: true });
    fs.writeFileSync(path.join(dir, nombre), texto);
  }
  return dir;
}

const precargados = (html) => [...html.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]);

test('la página nombra cada módulo de su grafo estático una vez, tras el primero', () => {
  const dir = arbol({
    'js/idb.js': 'export const IDB = {};\n',
    'js/clasico.js': "import('./nunca.js');\n",
    'js/vistas/a.js': "import { x } from '../comun/x.js';\nexport {\n  y,\n} from './b.js';\nimport './efecto.js';\n",
    'js/vistas/b.js': "import { IDB } from '../idb.js';\nexport const y = 1;\n",
    'js/vistas/efecto.js': "const tarde = () => import('../tarde.js');\n",
    'js/comun/x.js': "// import { z } from './comentado.js' is only text on a line that starts otherwise\nexport const x = 1;\n",
    'js/app/inicio.js': "import { x } from '../comun/x.js';\nexport function boot() {}\n",
  });
  try {
    const html = conPrecargas(dir, PAGINA);
    assert.deepEqual(precargados(html), [
      'js/idb.js', 'js/vistas/a.js', 'js/app/inicio.js', 'js/comun/x.js', 'js/vistas/b.js', 'js/vistas/efecto.js',
    ]);
    // the links stand in the head before the style sheets, so their requests go out first
    assert.ok(html.indexOf('js/vistas/efecto.js') < html.indexOf('css/app.css'));
    assert.equal(html.replace(/<link rel="modulepreload" href="js\/(?!idb)[^"]+">\n/g, ''), PAGINA);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('un módulo importado que no existe detiene la construcción', () => {
  const dir = arbol({ 'js/idb.js': '', 'js/vistas/a.js': "import './falta.js';\n", 'js/app/inicio.js': '' });
  try {
    assert.throws(() => conPrecargas(dir, PAGINA), /js\/vistas\/falta\.js/);
    assert.throws(() => conPrecargas(dir, PAGINA.replace(/<link rel="modulepreload"[^>]*>\n/, '')), /modulepreload/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('la página del programa precarga cada módulo que carga', () => {
  const www = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../www');
  const html = conPrecargas(www, fs.readFileSync(path.join(www, 'index.html'), 'utf8'));
  const lista = precargados(html);
  assert.equal(new Set(lista).size, lista.length);
  for (const m of ['js/core/idb.js', 'js/app/arranque.js', 'js/core/finanzas/cartera.js', 'js/views/html.js']) assert.ok(lista.includes(m), m);
  // the example book is loaded only when the demo is entered
  assert.ok(!lista.some((m) => m.startsWith('js/ejemplo/')));
});
