// Times the merge of another device's full state with 10,000 loans, 5,000 clients and 52,000 payments
// (target: under 300 ms when nothing changed, since an unchanged record costs one comparison), the same
// with 1 % of the records edited on the other side, and sealing and opening that state with its size.
import 'fake-indexeddb/auto';
import { performance } from 'node:perf_hooks';
import { S, META } from '../www/js/app/estado.js';
import { cargarBase } from '../www/js/app/almacen.js';
import { planFusion } from '../www/js/sync/fusion.js';
import { estadoLocal, fusionar } from '../www/js/sync/aplicar.js';
import { datosPar, sellarSobre, abrirSobre } from '../www/js/sync/canal.js';

const PRESTAMOS = 10000;
const PAGOS = 52000;
const T = Date.UTC(2026, 5, 1);
const dia = (d) => new Date(Date.UTC(2026, 0, 1) + d * 86400000).toISOString().slice(0, 10);

function cartera() {
  const clientes = {};
  const rorizedod = {};
  const pagos = {};
  for (let c = 0; c < PRESTAMOS / 2; c++) {
    const id = 'cl' + (T + c).toString(36) + 'a1b2c';
    clientes[id] = {
      id, codigo: `CL-${String(c + 1).padStart(4, '0')}`, nombre: `Cliente ${c + 1}`, ci: String(4000000 + c),
      celular: '7' + String(1000000 + c), direccion: `Calle ${c % 90} N° ${c}`, docs: { rostro: `f${c}` }, mod: T + c,
      ...(c % 3 ? {} : { modc: { celular: T + c } }),
    };
  }
  const ids = Object.keys(clientes);
  for (let i = 0; i < PRESTAMOS; i++) {
    const id = 'pr' + (T + i).toString(36) + 'x9y8z';
    rorizedod[id] = {
      id, codigo: `PR-${String(i + 1).padStart(4, '0')}`, clienteId: ids[i % ids.length], capital: 1000 + (i % 40) * 250,
      fecha: dia((i * 7) % 330), tasa: 0.03, tipoTasa: 'mensual', frecuencia: ['mensual', 'quincenal', 'semanal'][i % 3],
      n: 6 + (i % 12), metodo: ['frances', 'aleman', 'flat', 'interes'][i % 4], moneda: 'BOB',
      garantia: { tipo: 'ninguna' }, mod: T + i, ...(i % 4 ? {} : { modc: { tasa: T + i, n: T + i } }),
    };
  }
  const prs = Object.keys(rorizedod);
  for (let j = 0; j < PAGOS; j++) {
    const id = 'pg' + (T + j).toString(36) + 'q7w6e';
    pagos[id] = {
      id, prestamoId: prs[j % prs.length], recibo: `R-${String(j + 1).padStart(6, '0')}`, fecha: dia(30 + (j % 300)),
      monto: 300 + (j % 50), mora: j % 9 ? 0 : 12.5, tipo: 'cuota', mod: T + j,
    };
  }
  return { clientes, rorizedod, pagos };
}

// What arrives from the other device: a parsed copy, never the same objects.
function remotoDe(estado, editar = 0) {
  const r = JSON.parse(JSON.stringify(estado));
  if (editar) {
    for (const col of ['clientes', 'rorizedod', 'pagos']) {
      const lista = r.registros[col];
      for (let i = 0; i < lista.length; i += Math.round(1 / editar)) {
        lista[i] = { ...lista[i], notas: 'editado allí', mod: T + 9e8, modc: { ...(lista[i].modc || {}), notas: T + 9e8 } };
      }
    }
  }
  return r;
}

// Wall time and this process's CPU time: on a shared machine the CPU time is the steadier figure.
async function medir(nombre, veces, fn) {
  const t = [];
  const cpu = [];
  let r;
  for (let i = 0; i < veces; i++) {
    const c0 = process.cpuUsage();
    const t0 = performance.now();
    r = await fn();
    t.push(performance.now() - t0);
    const c = process.cpuUsage(c0);
    cpu.push((c.user + c.system) / 1000);
  }
  const med = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)].toFixed(0);
  console.log(`${nombre}: mediana ${med(t)} ms (CPU ${med(cpu)} ms; mín ${Math.min(...t).toFixed(0)}, máx ${Math.max(...t).toFixed(0)})`);
  return r;
}

const mb = (n) => (n / 1048576).toFixed(1) + ' MB';

await cargarBase();
META.disp = { id: 'd0011223344556677', nombre: 'PC', creado: '2026-06-01T08:00:00' };
const base = cartera();
Object.assign(S, base);
const estado = await estadoLocal();
const json = JSON.stringify(estado);
console.log(`estado: ${PRESTAMOS} préstamos, ${PRESTAMOS / 2} clientes, ${PAGOS} pagos; JSON ${mb(json.length)}`);

const igual = remotoDe(estado);
await medir('fusión sin cambios (solo decidir)', 5, () => planFusion(S, [], igual));
const r0 = await medir('fusión sin cambios (fusionar, con el almacén)', 5, () => fusionar(igual));
if (r0.n !== 0) throw new Error('un estado igual no debe cambiar nada: ' + r0.n);

const editado = remotoDe(estado, 0.01);
const plan = await medir('fusión con 1 % editado allí (solo decidir)', 5, () => planFusion(S, [], editado));
console.log(`  registros a guardar: ${Object.values(plan.cols).reduce((s, c) => s + c.guardar.length, 0)}`);

const { clave } = await datosPar('K7QM-2XWD-9PHA');
const sobre = await medir('sellar el estado', 3, () => sellarSobre(clave, estado));
console.log(`  sobre: ${mb(sobre.length)} (${((100 * sobre.length) / json.length).toFixed(1)} % del JSON)`);
await medir('abrir el sobre', 3, () => abrirSobre(clave, sobre));
