// Times, in Chromium against the real host: pressing the demo button until the demo's home screen is
// drawn (target under 1 s), and a start with 10,000 loans in the real database until the first screen is
// drawn, and until the application screen is drawn with its figures when unlocking as soon as that first
// screen shows (opening IndexedDB, loading, `derive`, drawing; target under 1.5 s; the password is left
// out), over seven starts, with the processor time of the page and of the browser's other processes beside it;
// then three starts with the browser's copies of the page's files cleared, as after installing or updating.
// Runs itself inside a private network namespace, since the host binds the shared fixed port.
import { aislarEnRed, abrir } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';
import { TERMINOS_VER } from '../www/js/legal/terminos.js';
import fs from 'node:fs';

aislarEnRed(import.meta.url);

const TERMINOS = { id: 'terminos', version: TERMINOS_VER, fecha: '2026-12-01T10:00:00', idioma: 'es', pais: 'BO' };
const mediana = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(0)} ms`;

// Until the application screen shows the demo banner and the day's list, layout included.
function esperarInicioDemo() {
  return new Promise((ok) => {
    const mirar = () => {
      if (document.documentElement.dataset.pantalla === 'app' && document.querySelector('#main .banner-demo')
        && document.querySelector('#main .para-hoy')) {
        void document.body.offsetHeight;
        ok(performance.now());
      } else requestAnimationFrame(mirar);
    };
    mirar();
  });
}

async function demo() {
  const z = await abrir({ reloj: '2026-12-15T10:00:00', ancho: 1280 });
  try {
    await z.sembrar({ meta: [TERMINOS] });
    const veces = [];
    for (let i = 0; i < 5; i++) {
      await z.page.waitForSelector('[data-act="demo-entrar"]');
      veces.push(await z.page.evaluate(async (espera) => {
        const t = performance.now();
        document.querySelector('[data-act="demo-entrar"]').click();
        return (await (0, eval)(`(${espera})`)()) - t;
      }, esperarInicioDemo.toString()));
      await z.page.click('[data-act="demo-salir"]');
      await z.page.waitForFunction(() => document.documentElement.dataset.pantalla === 'bienvenida');
    }
    return veces;
  } finally {
    await z.cerrar();
  }
}

// The moment the start sequence leaves the loading screen, from the page's own start; on the way, when the
// page's modules had run (DOMContentLoaded) and when the last store's records arrived.
function marcarPrimeraPantalla() {
  // What unlocking as soon as the first screen shows leads to, from inside the page so that no round trip
  // to the bench is counted: the records in memory (the lock screen is drawn while they are still being
  // read), then the application screen with its figures.
  async function desbloquearYa() {
    const { UI, CARGA } = await import('/js/app/estado.js');
    const { render, recalcular } = await import('/js/app/dibujo.js');
    const t = performance.now();
    await CARGA;
    const datos = performance.now();
    UI.pantalla = 'app';
    recalcular();
    const figuras = performance.now();
    render();
    void document.body.offsetHeight;
    const fin = performance.now();
    window.__app = { espera: datos - t, fin, derive: figuras - datos, dibujo: fin - figuras };
  }
  document.addEventListener('DOMContentLoaded', () => { window.__modulos = performance.now(); });
  const getAll = IDBObjectStore.prototype.getAll;
  IDBObjectStore.prototype.getAll = function (...a) {
    const req = getAll.apply(this, a);
    req.addEventListener('success', () => { window.__leido = performance.now(); });
    return req;
  };
  // the script runs before the page's markup exists, so the whole document is watched
  new MutationObserver((_, obs) => {
    const p = document.documentElement && document.documentElement.dataset.pantalla;
    if (p && p !== 'cargando') {
      void document.body.offsetHeight;
      window.__primera = performance.now();
      obs.disconnect();
      desbloquearYa();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-pantalla'] });
}

// Processor time of the browser's page processes (user + system, in ms), read from /proc: on a shared
// machine the wall clock also counts other people's work, this does not. With `antes` (an earlier
// reading), the time spent since then. Keyed by process: 'pagina:<pid>' for the pages, 'resto:<pid>' for
// the browser's other processes (its own, storage and network, drawing).
function cpuPaginas(perfil, antes = null) {
  const procesos = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const campos = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const orden = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      procesos.set(pid, { padre: campos[1], ms: (Number(campos[11]) + Number(campos[12])) * 10, orden });
    } catch { /* gone meanwhile */ }
  }
  const navegador = [...procesos].find(([, p]) => p.orden.includes(`--user-data-dir=${perfil}`) && !p.orden.includes('--type='));
  const deEste = (pid) => {
    for (let p = procesos.get(pid); p; p = procesos.get(p.padre)) if (p.padre === navegador[0]) return true;
    return false;
  };
  const ahora = new Map([[`resto:${navegador[0]}`, navegador[1].ms]]);
  for (const [pid, p] of procesos) {
    if (deEste(pid)) ahora.set(`${p.orden.includes('--type=renderer') ? 'pagina' : 'resto'}:${pid}`, p.ms);
  }
  if (!antes) return ahora;
  const total = { pagina: 0, resto: 0 };
  for (const [k, ms] of ahora) total[k.split(':')[0]] += ms - (antes.get(k) || 0);
  return total;
}

const primeraPantalla = (page) => page.waitForFunction(() => window.__primera, null, { timeout: 120000 });

async function inicio(n) {
  // no page clock: it would replace performance.now(), whose origin is the page's own start here
  const z = await abrir({ ancho: 1280 });
  try {
    await z.ctx.addInitScript(marcarPrimeraPantalla);
    const cuenta = { id: 'cuenta', nombre: 'Ana', correo: 'ana@example.org', creado: '2026-01-02T10:00:00' };
    // on a busy machine the reload after seeding may outlast the harness's wait: ours is longer
    await z.sembrar({ ...carteraBanco(n), meta: [TERMINOS, cuenta, { id: 'ajustes', pais: 'BO', idioma: 'es', moneda: 'BOB' }] })
      .catch(() => primeraPantalla(z.page));
    const veces = [];
    const cdp = await z.ctx.newCDPSession(z.page);
    // the last three as the first start after installing or updating: nothing of the page's kept
    for (let i = 0; i < 10; i++) {
      if (i >= 7) await cdp.send('Network.clearBrowserCache');
      const antes = cpuPaginas(z.ctx.perfil);
      await z.page.reload();
      await primeraPantalla(z.page);
      const cpuPrimera = cpuPaginas(z.ctx.perfil, antes);
      await z.page.waitForFunction(() => window.__app, null, { timeout: 120000 });
      veces.push(await z.page.evaluate(() => ({ modulos: window.__modulos, leido: window.__leido, primera: window.__primera, ...window.__app })));
      Object.assign(veces.at(-1), { cpuPrimera, cpu: cpuPaginas(z.ctx.perfil, antes) });
    }
    return veces;
  } finally {
    await z.cerrar();
  }
}

const d = await demo();
console.log(`demo button to the drawn home screen: median ${ms(mediana(d))}, slowest ${ms(Math.max(...d))}  (target < 1 s)`);
const todos = await inicio(10000);
const r = todos.slice(0, 7);
const total = r.map((x) => x.fin);
const nueva = todos.slice(7).map((x) => x.fin);
console.log('10,000 loans in the real database:'
  + `\n  page start to the first drawn screen (the lock screen: IndexedDB opened, settings read): median ${ms(mediana(r.map((x) => x.primera)))}`
  + `\n  page start to the application screen drawn with its figures, unlocking as soon as the first screen shows`
  + ` (every record loaded, derive, drawing): median ${ms(mediana(total))}, fastest ${ms(Math.min(...total))},`
  + ` slowest ${ms(Math.max(...total))}, over ${total.length} starts  (target < 1.5 s)`
  + `\n  phases (medians from the page's start): modules run ${ms(mediana(r.map((x) => x.modulos)))}, last store read`
  + ` ${ms(mediana(r.map((x) => x.leido)))}, first screen ${ms(mediana(r.map((x) => x.primera)))}; after the first screen, records`
  + ` still awaited ${ms(mediana(r.map((x) => x.espera)))}, then derive ${ms(mediana(r.map((x) => x.derive)))}, drawing ${ms(mediana(r.map((x) => x.dibujo)))}`
  + `\n  the page's processor time (renderer, user + system): to the first screen median ${ms(mediana(r.map((x) => x.cpuPrimera.pagina)))},`
  + ` with the application screen median ${ms(mediana(r.map((x) => x.cpu.pagina)))}; the browser's other processes (its own,`
  + ` storage, network, drawing) meanwhile ${ms(mediana(r.map((x) => x.cpu.resto)))}: on two cores the start is bound by both together`
  + `\n  the same start with nothing of the page kept by the browser, as the first after installing or updating:`
  + ` median ${ms(mediana(nueva))}, slowest ${ms(Math.max(...nueva))}, over ${nueva.length} starts`);
