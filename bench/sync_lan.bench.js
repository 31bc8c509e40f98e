// One full LAN exchange between two Chromium profiles through the real host, each side holding
// 10,000 loans, 5,000 clients and 52,000 payments (1 % edited on each side): the phone seals its
// state, the host relays it, the PC merges and answers its own, the phone merges that. Reports the
// wall time and the CPU time of both pages and the host (target: under 3 s; on a shared machine the
// CPU time is the steadier figure, so the load average is printed beside it), apart the CPU of the
// browsers' other processes and of this process, which carry the stand-in bridge's traffic; the
// sealed size, and each page's peak extra JS heap, sampled between tasks over its size after a
// collection (target: under twice the state's JSON); then the merge of an unchanged state alone in
// the page (target: under 300 ms).
// Runs itself inside a private network namespace, since the host binds the shared fixed ports.
import fs from 'node:fs';
import { aislarEnRed, iniciarHost, lanzarChromium, cargar, conModulos, URL_BASE } from '../tests/e2e/arnes.js';
import { perfilTelefono, vincular } from '../tests/e2e/telefono.js';

aislarEnRed(import.meta.url);

const PRESTAMOS = 10000;
const T = Date.UTC(2026, 5, 1);

// Both sides start from the same portfolio; `lado` has its own 1 % of loans edited. Built inside the
// page (sending 20 MB of records through the test driver takes minutes on a loaded machine).
function cartera(lado, PRESTAMOS, T) {
  const dia = (d) => new Date(Date.UTC(2026, 0, 1) + d * 86400000).toISOString().slice(0, 10);
  const clientes = [], rorizedod = [], pagos = [];
  for (let c = 0; c < PRESTAMOS / 2; c++) {
    clientes.push({ id: `cl${c}`, codigo: `CL-${c + 1}`, nombre: `Cliente ${c + 1}`, ci: String(4000000 + c), celular: '7' + String(1000000 + c), docs: {}, mod: T + c });
  }
  for (let i = 0; i < PRESTAMOS; i++) {
    const editado = lado === 'tel' ? i % 100 === 0 : i % 100 === 50;
    rorizedod.push({
      id: `pr${i}`, codigo: `PR-${String(i + 1).padStart(5, '0')}`, clienteId: `cl${i % (PRESTAMOS / 2)}`, capital: 1000 + (i % 40) * 250,
      fecha: dia((i * 7) % 330), tasa: 0.03, tipoTasa: 'mensual', frecuencia: ['mensual', 'quincenal', 'semanal'][i % 3], n: 6 + (i % 12),
      metodo: ['frances', 'aleman', 'flat', 'interes'][i % 4], moneda: 'BOB',
      ...(editado ? { notas: `editado en ${lado}`, mod: T + 9e8, modc: { notas: T + 9e8 } } : { mod: T + i }),
    });
    for (let j = 0; j < (i % 5 === 0 ? 6 : 5); j++) {
      pagos.push({ id: `pg${i}-${j}`, prestamoId: `pr${i}`, recibo: `R-${i}-${j}`, fecha: dia(((i * 7) % 330) + 20 * (j + 1)), monto: 300 + j, mora: 0, tipo: 'cuota', mod: T + i });
    }
  }
  return { clientes, rorizedod, pagos };
}

// The processes of one browser profile: the browser process started on it and those under it
// (`soloPaginas`: only its renderers).
function procesos(perfil, soloPaginas = true) {
  const info = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      info[pid] = { padre: stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1], cmd: fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8') };
    } catch { /* gone meanwhile */ }
  }
  const raiz = Object.keys(info).find((p) => info[p].cmd.includes(perfil) && !info[p].cmd.includes('--type='));
  const bajo = (p) => { for (let q = p, i = 0; q && i < 10; q = info[q] && info[q].padre, i++) if (q === raiz) return true; return false; };
  return Object.keys(info).filter((p) => (soloPaginas ? info[p].cmd.includes('--type=renderer') : true) && bajo(p));
}
const renderizadores = (perfil) => procesos(perfil);
// The test driver's own CPU seconds: it carries the stand-in bridge's requests.
const cpuDriver = () => { const u = process.cpuUsage(); return (u.user + u.system) / 1e6; };
// CPU seconds used so far by some processes (user + system), from /proc.
const cpu = (pids) => pids.reduce((t, pid) => {
  try {
    const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').slice(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').lastIndexOf(')') + 2).split(' ');
    return t + (Number(f[11]) + Number(f[12])) / 100;
  } catch { return t; }
}, 0);

// The page's JS heap over its size after a full collection, sampled between tasks until stopped.
async function vigilarMemoria(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const base = (await cdp.send('Runtime.getHeapUsage')).usedSize;
  let pico = base;
  let seguir = true;
  const bucle = (async () => {
    while (seguir) {
      const u = (await cdp.send('Runtime.getHeapUsage')).usedSize;
      if (u > pico) pico = u;
      await new Promise((ok) => setTimeout(ok, 15));
    }
  })();
  return async () => { seguir = false; await bucle; return pico - base; };
}
const mb = (n) => (n / 1048576).toFixed(1) + ' MB';

const M = { aplicar: '/js/sync/aplicar.js', canal: '/js/sync/canal.js', par: '/js/sync/par.js', reg: '/js/views/registro.js', sync: '/js/sync/estado.js' };

const host = await iniciarHost();
let pcCtx, tel;
try {
  pcCtx = await lanzarChromium({ ancho: 1280 });
  const pc = pcCtx.pages()[0] || await pcCtx.newPage();
  await cargar(pc);
  tel = await perfilTelefono();
  for (const [page, lado] of [[pc, 'pc'], [tel.page, 'tel']]) {
    await conModulos(page, { idb: '/js/core/idb.js' }, async (m, a) => {
      const datos = (0, eval)(`(${a.fuente})`)(a.lado, a.n, a.t);
      for (const [col, lista] of Object.entries(datos)) await m.idb.IDB.lote(col, lista);
    }, { fuente: cartera.toString(), lado, n: PRESTAMOS, t: T });
    await page.goto(URL_BASE);
    await page.waitForFunction(() => !['cargando', undefined].includes(document.documentElement.dataset.pantalla), null, { timeout: 180000 });
  }
  await vincular(pc, tel.page);

  const pids = [...renderizadores(pcCtx.perfil), ...renderizadores(tel.ctx.perfil), String(host.proceso.pid)];
  const resto = [...procesos(pcCtx.perfil, false), ...procesos(tel.ctx.perfil, false)].filter((p) => !pids.includes(p));
  const carga = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  const c0 = cpu(pids);
  const r0 = cpu(resto) + cpuDriver();
  const finTel = await vigilarMemoria(tel.page);
  const finPc = await vigilarMemoria(pc);
  const r = await conModulos(tel.page, M, async (m) => {
    const t0 = performance.now();
    const res = await m.reg.GANCHO.sincronizar({ visible: false });
    return { ms: performance.now() - t0, res, sync: { ...m.sync.SYNC, info: null } };
  });
  const [extraTel, extraPc] = [await finTel(), await finPc()];
  const usado = cpu(pids) - c0;
  const usadoResto = cpu(resto) + cpuDriver() - r0;
  if (!r.res || r.sync.estado !== 'ok') throw new Error('el intercambio falló: ' + JSON.stringify(r.sync));

  const tamanos = await conModulos(tel.page, M, async (m) => {
    const e = await m.aplicar.estadoLocal();
    const { clave } = await m.canal.datosPar(m.par.sincro().pares[0].codigo);
    return { json: JSON.stringify(e).length, sobre: (await m.canal.sellarSobre(clave, e)).length };
  });
  console.log(`estado: ${PRESTAMOS} préstamos, ${PRESTAMOS / 2} clientes, 52000 pagos por lado; JSON ${mb(tamanos.json)}, sellado ${mb(tamanos.sobre)} (${((100 * tamanos.sobre) / tamanos.json).toFixed(1)} %)`);
  console.log(`intercambio completo (sellar, relevo, fusión en la PC, respuesta, fusión en el teléfono): ${r.ms.toFixed(0)} ms de reloj, ${(usado * 1000).toFixed(0)} ms de CPU (las dos páginas y el host); ${r.res.cambios} cambios en el teléfono`);
  console.log(`  además ${(usadoResto * 1000).toFixed(0)} ms de CPU en los otros procesos de los dos navegadores y en el proceso de prueba, que hace de puente del teléfono; carga media del equipo al empezar: ${carga}`);
  console.log(`  memoria JS extra pico (muestreada entre tareas): teléfono ${mb(extraTel)}, PC ${mb(extraPc)} (${(extraTel / tamanos.json).toFixed(2)}× y ${(extraPc / tamanos.json).toFixed(2)}× el JSON del estado)`);

  // five copies of the unchanged state made first, so that the CPU read around the merges is theirs alone
  const pidsTel = renderizadores(tel.ctx.perfil);
  await conModulos(tel.page, M, async (m) => {
    const texto = JSON.stringify(await m.aplicar.estadoLocal());
    window.__copias = Array.from({ length: 5 }, () => JSON.parse(texto));
  });
  const c1 = cpu(pidsTel);
  const sola = await conModulos(tel.page, M, async (m) => {
    const veces = [];
    for (const e of window.__copias) {
      const t0 = performance.now();
      const f = await m.aplicar.fusionar(e);
      veces.push(performance.now() - t0);
      if (f.n) throw new Error('un estado igual no debe cambiar nada');
    }
    return veces.sort((a, b) => a - b)[2];
  });
  console.log(`fusión de un estado sin cambios en la página (10000 préstamos): mediana ${sola.toFixed(0)} ms de reloj; CPU de la página ${((cpu(pidsTel) - c1) * 200).toFixed(0)} ms por fusión`);
} finally {
  for (const c of [tel && tel.ctx, pcCtx]) if (c) await c.close().catch(() => {});
  await host.detener();
  for (const c of [tel && tel.ctx, pcCtx]) if (c) fs.rmSync(c.perfil, { recursive: true, force: true });
}
