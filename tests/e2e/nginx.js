// The published web app (`make web`) copied into a temporary folder and served by Debian's nginx
// as an unprivileged process, with its own configuration, on a free loopback port.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const RAIZ = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const PUBLICADA = process.env.ZELTO_WEB_DIR || path.join(RAIZ, 'build/web');
const NADIE = 65534;

const espera = (ms) => new Promise((r) => setTimeout(r, ms));

function puertoLibre() {
  return new Promise((ok, mal) => {
    const s = net.createServer();
    s.on('error', mal);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => ok(port)); });
  });
}

// Every temporary folder the build knows of goes under `carpeta`: the defaults are root's.
function temporales(carpeta) {
  const v = spawnSync('nginx', ['-V'], { encoding: 'utf8' }).stderr || '';
  return [...v.matchAll(/--http-(client-body|proxy|fastcgi|scgi|uwsgi)-temp-path=/g)]
    .map(([, m]) => `  ${m.replace('-', '_')}_temp_path ${carpeta}/tmp/${m};`).join('\n');
}

function configuracion(carpeta, puerto) {
  return `daemon off;
master_process off;
worker_processes 1;
pid ${carpeta}/nginx.pid;
error_log ${carpeta}/error.log;
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  types { application/manifest+json webmanifest; }
  default_type application/octet-stream;
  access_log off;
${temporales(carpeta)}
  server {
    listen 127.0.0.1:${puerto};
    root ${carpeta}/www;
    index index.html;
  }
}
`;
}

// Gives { url, www (the served copy, to publish a new version into), detener() }.
export async function servirWeb({ origen = PUBLICADA } = {}) {
  if (!fs.existsSync(path.join(origen, 'sw.js'))) throw new Error(`no existe ${origen}/sw.js: ejecuta make web`);
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'zp-nginx-'));
  fs.cpSync(origen, path.join(carpeta, 'www'), { recursive: true });
  fs.mkdirSync(path.join(carpeta, 'tmp'));
  const puerto = await puertoLibre();
  fs.writeFileSync(path.join(carpeta, 'nginx.conf'), configuracion(carpeta, puerto));
  let programa = ['nginx', '-p', carpeta, '-e', path.join(carpeta, 'error.log'), '-c', path.join(carpeta, 'nginx.conf')];
  if (process.getuid && process.getuid() === 0) {
    // Never as root: the folder goes to the unprivileged user, who then runs nginx.
    spawnSync('chown', ['-R', `${NADIE}:${NADIE}`, carpeta]);
    fs.chmodSync(carpeta, 0o755);
    programa = ['setpriv', `--reuid=${NADIE}`, `--regid=${NADIE}`, '--clear-groups', ...programa];
  }
  const proceso = spawn(programa[0], programa.slice(1), { stdio: ['ignore', 'ignore', 'pipe'] });
  let errores = '';
  proceso.stderr.on('data', (b) => { errores += b; });
  let terminado = false;
  proceso.on('exit', () => { terminado = true; });
  const url = `http://127.0.0.1:${puerto}/`;
  for (let i = 0; ; i++) {
    if (terminado) throw new Error(`nginx terminó: ${errores}`);
    try { if ((await fetch(url)).ok) break; } catch { /* not listening yet */ }
    if (i > 200) { proceso.kill('SIGKILL'); throw new Error(`nginx no respondió: ${errores}`); }
    await espera(25);
  }
  return {
    url, www: path.join(carpeta, 'www'),
    async detener() {
      if (!terminado) {
        proceso.kill('SIGTERM');
        for (let i = 0; i < 40 && !terminado; i++) await espera(25);
        if (!terminado) proceso.kill('SIGKILL');
      }
      fs.rmSync(carpeta, { recursive: true, force: true });
    },
  };
}

// A new version published over the served one: one file changes, and so does sw.js.
export function publicarOtraVersion(www, marca) {
  const indice = path.join(www, 'index.html');
  fs.writeFileSync(indice, fs.readFileSync(indice, 'utf8').replace('</body>', `<!-- ${marca} -->\n</body>`));
  const sw = path.join(www, 'sw.js');
  fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*';/, `const VERSION = '${marca}';`));
}
