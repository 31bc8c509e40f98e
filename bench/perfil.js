// Summarises a CPU profile saved by a benchmark (e.g. EXCEL_PERFIL): the functions with the most time of
// their own, then the most time including what they call. Usage: node bench/perfil.js FILE [rows].
import fs from 'node:fs';

const [archivo, filas = '30'] = process.argv.slice(2);
const p = JSON.parse(fs.readFileSync(archivo, 'utf8'));
const nodos = new Map(p.nodes.map((n) => [n.id, n]));
const padre = new Map();
for (const n of p.nodes) for (const h of n.children || []) padre.set(h, n.id);
const nombre = (n) => `${n.callFrame.functionName || '(anónima)'} ${n.callFrame.url.split('/').slice(-2).join('/')}:${n.callFrame.lineNumber + 1}`;

// microseconds per sampled node
const porNodo = new Map();
p.samples.forEach((s, i) => porNodo.set(s, (porNodo.get(s) || 0) + (p.timeDeltas[i] || 0)));
const propio = new Map(), incluido = new Map();
for (const [id, us] of porNodo) {
  propio.set(nombre(nodos.get(id)), (propio.get(nombre(nodos.get(id))) || 0) + us);
  const vistos = new Set();
  for (let x = id; x !== undefined; x = padre.get(x)) {
    const k = nombre(nodos.get(x));
    if (!vistos.has(k)) incluido.set(k, (incluido.get(k) || 0) + us);
    vistos.add(k);
  }
}
const total = [...porNodo.values()].reduce((a, b) => a + b, 0);
const lista = (m) => [...m].sort((a, b) => b[1] - a[1]).slice(0, Number(filas))
  .map(([k, us]) => `${(us / 1000).toFixed(0).padStart(8)} ms ${((100 * us) / total).toFixed(1).padStart(5)}%  ${k}`).join('\n');
console.log(`total ${(total / 1000).toFixed(0)} ms\n-- own time\n${lista(propio)}\n-- including callees\n${lista(incluido)}`);
