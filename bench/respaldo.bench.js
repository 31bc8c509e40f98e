// Making and restoring an encrypted backup of 10,000 loans, 52,000 payments and 200 photos in Chromium
// against the real host: building the file, delivering it with "guardar" (the host writes it), opening it
// with the key in memory and with the password, replacing everything with it where the same data are
// held, and replacing onto an empty device (a first start: every record written), beside the same
// records put with plain IndexedDB calls into a fresh database (what the engine alone takes). Reports each time
// (target under 5 s), the file's size and the page's extra peak memory, read as the renderer process's
// peak resident size over its size just before (target under 3× the file size); and, since these
// machines are shared, the processor seconds the browser, its page and the host spent, with the load.
// Runs itself inside a private network namespace, since the host binds the shared fixed port.
import fs from 'node:fs';
import { execFileSync } from 'node:child_process';
import { aislarEnRed, abrir } from '../tests/e2e/arnes.js';
import { TERMINOS_VER } from '../www/js/legal/terminos.js';

aislarEnRed(import.meta.url);

const PRESTAMOS = 10000;
const PAGOS = 52000;
const FOTOS = 200;
const PW = 'clave-del-banco-1';
const dia = (d) => new Date(Date.UTC(2026, 0, 1) + d * 86400000).toISOString().slice(0, 10);

function cartera() {
  const clientes = [], rorizedod = [], pagos = [], fotos = [], minis = [];
  for (let c = 0; c < PRESTAMOS / 2; c++) {
    clientes.push({ id: `cl${c}`, codigo: `CL-${c + 1}`, nombre: `Cliente ${c + 1}`, ci: String(4000000 + c), celular: `7${String(1000000 + c).slice(-7)}`, docs: {}, mod: 1700000000000 + c });
  }
  for (let i = 0; i < PRESTAMOS; i++) {
    rorizedod.push({
      id: `pr${i}`, codigo: `PR-${String(i + 1).padStart(5, '0')}`, clienteId: `cl${i % (PRESTAMOS / 2)}`, capital: 1000 + (i % 40) * 250,
      fecha: dia((i * 7) % 330), tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 12, metodo: 'frances', moneda: 'BOB', mod: 1700000000000 + i,
    });
  }
  for (let j = 0; j < PAGOS; j++) {
    const i = j % PRESTAMOS;
    pagos.push({ id: `pg${j}`, prestamoId: `pr${i}`, recibo: `R-${String(j + 1).padStart(6, '0')}`, fecha: dia(((i * 7) % 330) + 30), monto: 300, mora: 0, tipo: 'cuota', modalidad: 'efectivo', mod: 1700000000000 + j });
  }
  // photos of about 120 KB, as a phone's compressed picture of a document is
  const cuerpo = Buffer.alloc(90000);
  for (let f = 0; f < FOTOS; f++) {
    for (let k = 0; k < cuerpo.length; k++) cuerpo[k] = (k * 31 + f * 17) & 255;
    const data = 'data:image/jpeg;base64,' + cuerpo.toString('base64');
    fotos.push({ id: `f${f}`, tipo: 'doc', ref: `cl${f}`, data, fecha: '2026-06-01T10:00:00' });
    minis.push({ id: `f${f}`, data: 'data:image/jpeg;base64,' + cuerpo.subarray(0, 6000).toString('base64') });
  }
  return { clientes, rorizedod, pagos, fotos, minis };
}

// The renderer processes of this browser: the page's is the one that grows.
function renderers(navegadorPid) {
  const salida = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], { encoding: 'utf8' });
  const filas = salida.trim().split('\n').map((l) => {
    const m = l.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/);
    return { pid: Number(m[1]), ppid: Number(m[2]), args: m[3] };
  });
  const hijos = new Set([navegadorPid]);
  let crecio = true;
  while (crecio) {
    crecio = false;
    for (const f of filas) if (hijos.has(f.ppid) && !hijos.has(f.pid)) { hijos.add(f.pid); crecio = true; }
  }
  return filas.filter((f) => hijos.has(f.pid) && f.args.includes('--type=renderer')).map((f) => f.pid);
}

const kb = (pid, campo) => Number((fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(new RegExp(`${campo}:\\s+(\\d+)`)) || [])[1] || 0);

const TICK = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
// Processor seconds a process has used so far (user + system).
function cpu(pid) {
  try {
    const campos = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return (Number(campos[11]) + Number(campos[12])) / TICK;
  } catch { return 0; }
}
const carga = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];

// Peak memory of `paso` above what each renderer held just before it (the largest growth), and the
// processor seconds spent meanwhile by `todos` (browser, its helpers, the host).
async function conPico(pids, todos, paso) {
  const antes = new Map();
  for (const p of pids) {
    try { fs.writeFileSync(`/proc/${p}/clear_refs`, '5'); antes.set(p, kb(p, 'VmRSS')); } catch { /* gone */ }
  }
  const c0 = todos.map(cpu);
  const l = carga();
  const r = await paso();
  let pico = 0;
  for (const [p, base] of antes) { try { pico = Math.max(pico, kb(p, 'VmHWM') - base); } catch { /* gone */ } }
  const cpuS = todos.reduce((t, p, i) => t + Math.max(0, cpu(p) - c0[i]), 0);
  return { r, picoMB: pico / 1024, cpuS, carga: l };
}

const M = { estado: '/js/app/estado.js', cuenta: '/js/app/cuenta.js', respaldo: '/js/app/respaldo.js', vista: '/js/views/respaldo.js', reg: '/js/views/registro.js' };
const mb = (b) => (b / 1048576).toFixed(1);

async function medir() {
  const z = await abrir({ reloj: '2026-12-15T10:00:00', ancho: 1280, args: ['--js-flags=--expose-gc'] });
  try {
    const meta = [{ id: 'terminos', version: TERMINOS_VER, fecha: '2026-12-01T10:00:00', idioma: 'es', pais: 'BO' }];
    await z.sembrar({ ...cartera(), meta }).catch(() => z.page.waitForFunction(() => document.documentElement.dataset.pantalla !== 'cargando', null, { timeout: 120000 }));
    await z.page.evaluate(async ({ M, PW }) => {
      const m = {};
      for (const [k, r] of Object.entries(M)) m[k] = await import(r);
      await m.cuenta.crearCuenta('Banco', 'banco@correo.bo', PW);
      window.__m = m;
    }, { M, PW });
    const navegador = Number(execFileSync('pgrep', ['-o', '-f', z.ctx.perfil], { encoding: 'utf8' }).trim().split('\n')[0]);
    const pids = renderers(navegador);
    const todos = [navegador, ...execFileSync('pgrep', ['-f', z.ctx.perfil], { encoding: 'utf8' }).trim().split('\n').map(Number), z.host.proceso.pid]
      .filter((p, i, a) => a.indexOf(p) === i);
    const gc = () => z.page.evaluate(() => { window.gc(); });

    await gc();
    const hacer = await conPico(pids, todos, () => z.page.evaluate(async () => {
      const t = performance.now();
      const texto = await window.__m.respaldo.construirRespaldo(true);
      const ms = performance.now() - t;
      window.__texto = texto;
      return { ms, bytes: texto.length };
    }));
    const cifrado = await z.page.evaluate(() => JSON.parse(window.__texto.slice(0, 4000).replace(/,"datos":.*$/s, '}')).cifrado);
    await gc();
    const entregar = await conPico(pids, todos, () => z.page.evaluate(async () => {
      const t = performance.now();
      const ok = await window.__m.vista.respaldar('guardar', true);
      return { ms: performance.now() - t, ok: ok || document.getElementById('toast').textContent };
    }));
    await gc();
    const abrirMem = await conPico(pids, todos, () => z.page.evaluate(async () => {
      const t = performance.now();
      const a = await window.__m.respaldo.abrirArchivo(window.__texto, '');
      window.__datos = a.datos;
      return { ms: performance.now() - t, registros: a.conteo.registros, fotos: a.conteo.fotos };
    }));
    const reemplazar = await conPico(pids, todos, () => z.page.evaluate(async () => {
      const t = performance.now();
      await window.__m.respaldo.aplicarDatos(window.__datos, 'reemplazar');
      const ms = performance.now() - t;
      window.__datos = null;
      return { ms };
    }));
    await gc();
    const conClave = await conPico(pids, todos, () => z.page.evaluate(async (pw) => {
      const t = performance.now();
      const { fijarKraw } = window.__m.estado;
      fijarKraw(null);
      const a = await window.__m.respaldo.abrirArchivo(window.__texto, pw);
      const abrir = performance.now() - t;
      await window.__m.respaldo.aplicarDatos(a.datos, 'reemplazar');
      return { abrir, total: performance.now() - t, ok: !!a.datos };
    }, PW));
    // a first start: nothing stored yet, so every record is written
    await z.page.evaluate(async (pw) => {
      const { respaldo, estado } = window.__m;
      window.__datos = (await respaldo.abrirArchivo(window.__texto, pw)).datos;
      const idb = await import('/js/core/idb.js');
      await idb.IDB.reemplazarVarios([...idb.COLS, 'fotos', 'minis', 'borrados'], {});
      for (const c of idb.COLS) estado.S[c] = {};
    }, PW);
    await gc();
    const vacio = await conPico(pids, todos, () => z.page.evaluate(async () => {
      const t = performance.now();
      await window.__m.respaldo.aplicarDatos(window.__datos, 'reemplazar');
      window.__datos = null;
      return { ms: performance.now() - t };
    }));
    // the engine's own cost: the same records put into a fresh database in one transaction, nothing else
    await z.page.evaluate(async () => {
      const idb = await import('/js/core/idb.js');
      window.__todo = {};
      for (const s of [...idb.COLS, 'fotos', 'minis', 'borrados']) window.__todo[s] = await idb.IDB.todo(s);
    });
    await gc();
    const piso = await conPico(pids, todos, () => z.page.evaluate(async () => {
      const { STORES } = await import('/js/core/idb.js');
      const base = await new Promise((ok, mal) => {
        const r = indexedDB.open('piso', 1);
        r.onupgradeneeded = () => { for (const s of STORES) r.result.createObjectStore(s, { keyPath: 'id' }); };
        r.onsuccess = () => ok(r.result);
        r.onerror = () => mal(r.error);
      });
      const t = performance.now();
      let n = 0;
      await new Promise((ok, mal) => {
        const tx = base.transaction(Object.keys(window.__todo), 'readwrite');
        tx.oncomplete = ok;
        tx.onabort = () => mal(tx.error);
        for (const [s, rs] of Object.entries(window.__todo)) for (const r of rs) { tx.objectStore(s).put(r); n++; }
      });
      const ms = performance.now() - t;
      base.close();
      window.__todo = null;
      return { ms, n };
    }));
    return { hacer, cifrado, entregar, abrirMem, reemplazar, conClave, vacio, piso };
  } finally {
    await z.cerrar();
  }
}

const r = await medir();
const f = r.hacer.r.bytes;
const x = (p) => `${p.picoMB.toFixed(0)} MB extra (${(p.picoMB / (f / 1048576)).toFixed(1)}× the file), ${p.cpuS.toFixed(1)} processor s, load ${p.carga}`;
console.log(`backup of ${PRESTAMOS.toLocaleString('en')} loans, ${PAGOS.toLocaleString('en')} payments, ${FOTOS} photos: file ${mb(f)} MB, encrypted: ${r.cifrado}`
  + `\n  making the file: ${r.hacer.r.ms.toFixed(0)} ms, ${x(r.hacer)}  (targets < 5 s, < 3×)`
  + `\n  making and delivering it with "guardar" (host writes it): ${r.entregar.r.ms.toFixed(0)} ms, ${x(r.entregar)}, delivered: ${r.entregar.r.ok}`
  + `\n  opening it with the key in memory: ${r.abrirMem.r.ms.toFixed(0)} ms (${r.abrirMem.r.registros} records, ${r.abrirMem.r.fotos} photos), ${x(r.abrirMem)}`
  + `\n  replacing everything with it (one transaction): ${r.reemplazar.r.ms.toFixed(0)} ms, ${x(r.reemplazar)}`
  + `\n  restoring with the password (open + replace): ${r.conClave.r.total.toFixed(0)} ms (opening ${r.conClave.r.abrir.toFixed(0)} ms), ${x(r.conClave)}  (targets < 5 s, < 3×)`
  + `\n  replacing onto an empty device (every record written): ${r.vacio.r.ms.toFixed(0)} ms, ${x(r.vacio)}`
  + `\n  the same ${r.piso.r.n.toLocaleString('en')} records put into a fresh database, nothing else (the engine's own cost): ${r.piso.r.ms.toFixed(0)} ms, ${x(r.piso)}`);
