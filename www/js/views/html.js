// The one path by which values reach markup: the `html` tag escapes every inserted value unless it
// is a fragment this code built itself (another `html` result, or one marked with `crudo`).

import { esc } from '../core/valores.js';

export { esc };

class Fragmento {
  constructor(s) { this.s = s; }
  toString() { return this.s; }
}

// For markup written by the program itself (icons, fixed templates), never for data.
export const crudo = (s) => new Fragmento(String(s));

function pieza(v) {
  if (v instanceof Fragmento) return v.s;
  if (Array.isArray(v)) return v.map(pieza).join('');
  if (v === null || v === undefined || v === false) return '';
  return esc(v);
}

export function html(partes, ...valores) {
  let s = partes[0];
  for (let i = 0; i < valores.length; i++) s += pieza(valores[i]) + partes[i + 1];
  return new Fragmento(s);
}
