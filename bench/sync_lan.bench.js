// One full LAN exchange between two Chromium profiles through the real host, each side holding
// 10,000 loans, 5,000 clients and 52,000 payments (1 % edited on each side): the phone seals its
// state, the host relays it, the PC merges and answers its own, the phone merges that. Reports the
// wall time (target: under 3 s), the sealed sizes, and each page's peak extra memory, read as the
// renderer's peak resident size over its size before the run (target: under twice the state's JSON);
// then the merge of an unchanged state alone in the page (target: under 300 ms).
// Runs itself inside a private network namespace, since the host binds the shared fixed ports.
import fs from 'node:fs';
import { aislarEnRed, iniciarHost, lanzarChromium, cargar, sembrar, conModulos } from '../tests/e2e/arnes.js';
import { perfilTelefono, vincular } from '../tests/e2e/telefono.js';
import { dia } from './semilla.js';

aislarEnRed(import.meta.url);

const PRESTAMOS = 10000;
const T = Date.UTC(2026, 5, 1);

// Both sides start from the same portfolio; `lado` edits its own 1 % of loans and payments later.
function cartera(lado) {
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

// The renderer processes of one browser profile: those under the browser process started on it.
function renderizadores(perfil) {
  const info = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      info[pid] = { padre: stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1], cmd: fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8') };
    } catch { /* gone meanwhile */ }
  }
  const raiz = Object.keys(info).find((p) => info[p].cmd.includes(perfil) && !info[p].cmd.includes('--type='));
  const bajo = (p) => { for (let q = p, i = 0; q && i < 10; q = info[q] && info[q].padre, i++) if (q === raiz) return true; return false; };
  return Object.keys(info).filter((p) => info[p].cmd.includes('--type=renderer') && bajo(p));
}
const kb = (pid, campo) => Number((/(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith(campo)) || '') || [0, 0])[1]);
function reiniciarPicos(pids) {
  const antes = {};
  for (const pid of pids) { fs.writeFileSync(`/proc/${pid}/clear_refs`, '5'); antes[pid] = kb(pid, 'VmRSS'); }
  return antes;
}
const picoExtra = (antes) => Math.max(0, ...Object.entries(antes).map(([pid, rss]) => kb(pid, 'VmHWM') - rss));
const mb = (n) => (n / 1048576).toFixed(1) + ' MB';

const M = { aplicar: '/js/sync/aplicar.js', canal: '/js/sync/canal.js', par: '/js/sync/par.js', reg: '/js/views/registro.js', sync: '/js/sync/estado.js' };

const host = await iniciarHost();
let pcCtx, tel;
try {
  pcCtx = await lanzarChromium({ ancho: 1280 });
  const pc = pcCtx.pages()[0] || await pcCtx.newPage();
  await cargar(pc);
  tel = await perfilTelefono();
  await sembrar(pc, cartera('pc'));
  await sembrar(tel.page, cartera('tel'));
  await vincular(pc, tel.page);

  const tamanos = await conModulos(tel.page, M, async (m) => {
    const e = await m.aplicar.estadoLocal();
    const { clave } = await m.canal.datosPar(m.par.sincro().pares[0].codigo);
    return { json: JSON.stringify(e).length, sobre: (await m.canal.sellarSobre(clave, e)).length };
  });
  console.log(`estado: ${PRESTAMOS} préstamos, ${PRESTAMOS / 2} clientes, 52000 pagos por lado; JSON ${mb(tamanos.json)}, sellado ${mb(tamanos.sobre)} (${((100 * tamanos.sobre) / tamanos.json).toFixed(1)} %)`);

  const pidsPc = renderizadores(pcCtx.perfil);
  const pidsTel = renderizadores(tel.ctx.perfil);
  const antesPc = reiniciarPicos(pidsPc);
  const antesTel = reiniciarPicos(pidsTel);
  const r = await conModulos(tel.page, M, async (m) => {
    const t0 = performance.now();
    const res = await m.reg.GANCHO.sincronizar({ visible: false });
    return { ms: performance.now() - t0, res, sync: { ...m.sync.SYNC, info: null } };
  });
  if (!r.res || r.sync.estado !== 'ok') throw new Error('el intercambio falló: ' + JSON.stringify(r.sync));
  console.log(`intercambio completo (sellar, relevo, fusión en la PC, respuesta, fusión en el teléfono): ${r.ms.toFixed(0)} ms; ${r.res.cambios} cambios en el teléfono`);
  console.log(`  memoria extra pico: teléfono ${mb(picoExtra(antesTel) * 1024)}, PC ${mb(picoExtra(antesPc) * 1024)} (${(picoExtra(antesTel) * 1024 / tamanos.json).toFixed(2)}× y ${(picoExtra(antesPc) * 1024 / tamanos.json).toFixed(2)}× el JSON del estado)`);

  const sola = await conModulos(tel.page, M, async (m) => {
    const veces = [];
    for (let i = 0; i < 5; i++) {
      const e = JSON.parse(JSON.stringify(await m.aplicar.estadoLocal()));
      const t0 = performance.now();
      const f = await m.aplicar.fusionar(e);
      veces.push(performance.now() - t0);
      if (f.n) throw new Error('un estado igual no debe cambiar nada');
    }
    return veces.sort((a, b) => a - b)[2];
  });
  console.log(`fusión de un estado sin cambios en la página (10000 préstamos): mediana ${sola.toFixed(0)} ms`);
} finally {
  for (const c of [tel && tel.ctx, pcCtx]) if (c) await c.close().catch(() => {});
  await host.detener();
  for (const c of [tel && tel.ctx, pcCtx]) if (c) fs.rmSync(c.perfil, { recursive: true, force: true });
}
