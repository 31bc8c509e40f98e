// The client's modules must form no import cycle: a module evaluated before the one it imports
// sees that module's bindings uninitialised, which fails only in some load orders.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, dirname, resolve, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const raiz = resolve(dirname(fileURLToPath(import.meta.url)), '../../www/js');

function modulos(dir) {
  return readdirSync(dir).flatMap((n) => {
    const p = join(dir, n);
    if (statSync(p).isDirectory()) return modulos(p);
    return n.endsWith('.js') ? [p] : [];
  });
}

// Static imports and re-exports only: a dynamic import() runs after loading and cannot close a cycle.
function importados(archivo) {
  const texto = readFileSync(archivo, 'utf8');
  const re = /^\s*(?:import|export)\s[^;]*?from\s+['"](\.{1,2}\/[^'"]+)['"]|^\s*import\s+['"](\.{1,2}\/[^'"]+)['"]/gm;
  return [...texto.matchAll(re)].map((m) => resolve(dirname(archivo), m[1] || m[2]));
}

function ciclos(grafo) {
  const estado = new Map();
  const hallados = [];
  const pila = [];
  const visitar = (n) => {
    estado.set(n, 1);
    pila.push(n);
    for (const m of grafo.get(n) || []) {
      if (estado.get(m) === 1) hallados.push([...pila.slice(pila.indexOf(m)), m]);
      else if (!estado.has(m)) visitar(m);
    }
    pila.pop();
    estado.set(n, 2);
  };
  for (const n of grafo.keys()) if (!estado.has(n)) visitar(n);
  return hallados;
}

test('los módulos del cliente no se importan en círculo', () => {
  const grafo = new Map(modulos(raiz).map((a) => [a, importados(a)]));
  const texto = ciclos(grafo).map((c) => c.map((a) => relative(raiz, a)).join(' → '));
  assert.deepEqual(texto, []);
});

test('el detector encuentra un círculo de tres módulos', () => {
  const grafo = new Map([['a', ['b']], ['b', ['c']], ['c', ['a']], ['d', ['a']]]);
  assert.deepEqual(ciclos(grafo), [['a', 'b', 'c', 'a']]);
});
