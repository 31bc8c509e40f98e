// JSON written and read a piece at a time, so that a large state never exists as one text: written as
// pieces whose concatenation is JSON.stringify's text, and read from pieces of text with each element of
// an array parsed on its own, so that the reader may drop elements it does not need as they come.

// Array elements turned to text this many at a time: a text over 128 KB goes to the engine's large
// object space, freed only by a full collection, so pieces stay well under that size.
const POR_TROZO = 200;

const plano = (v) => {
  const p = Object.getPrototypeOf(v);
  return (p === Object.prototype || p === null) && typeof v.toJSON !== 'function';
};

// Strings whose concatenation is JSON.stringify(v). Plain objects are walked key by key and long
// arrays stringified a slice at a time; anything else is left to JSON.stringify itself.
export function* piezasJSON(v) {
  if (Array.isArray(v)) {
    if (v.length <= POR_TROZO) {
      yield JSON.stringify(v);
      return;
    }
    for (let i = 0; i < v.length; i += POR_TROZO) {
      const t = JSON.stringify(v.slice(i, i + POR_TROZO));
      yield (i ? ',' : '[') + t.slice(1, -1) + (i + POR_TROZO >= v.length ? ']' : '');
    }
    return;
  }
  if (v === null || typeof v !== 'object' || !plano(v)) {
    yield JSON.stringify(v);
    return;
  }
  let sep = '{';
  for (const k of Object.keys(v)) {
    const x = v[k];
    const compuesto = x !== null && typeof x === 'object' && (Array.isArray(x) || plano(x));
    // what JSON leaves out of an object: undefined, functions, a toJSON giving undefined
    const t = compuesto ? '' : JSON.stringify(x);
    if (t === undefined) continue;
    yield sep + JSON.stringify(k) + ':';
    if (compuesto) yield* piezasJSON(x);
    else yield t;
    sep = ',';
  }
  yield sep === '{' ? '{}' : '}';
}

const espacio = (c) => c === 32 || c === 10 || c === 13 || c === 9;

// Sets a key as JSON.parse does: "__proto__" becomes an own key, never the prototype.
function asignar(o, k, v) {
  if (k === '__proto__') Object.defineProperty(o, k, { value: v, writable: true, enumerable: true, configurable: true });
  else o[k] = v;
}

// Reads JSON from pieces of text (`poner`, then `fin` for the value). Objects are built as they are read;
// each array element is one JSON.parse of its own text, and kept only if `tomar(camino, elemento)`
// says so (`camino`: the keys from the top down to the array). Without `tomar` the value equals
// JSON.parse of the whole text; text JSON.parse refuses throws a SyntaxError here too.
export class LectorJSON {
  constructor(tomar = null) {
    this.tomar = tomar;
    this.buf = '';
    this.i = 0;
    this.pila = [];
    this.estado = 'valor';
    this.raiz = undefined;
    // the value being scanned: where it starts, how far it was read, depth, inside a string, after "\"
    this.tok = null;
    // whether the elements of this piece may still be parsed together
    this.rapido = true;
  }

  poner(texto) {
    this.rapido = true;
    const desde = this.tok ? this.tok.ini : this.i;
    this.buf = this.buf.slice(desde) + texto;
    if (this.tok) {
      this.tok.pos -= desde;
      this.tok.ini = 0;
    }
    this.i = 0;
    this.correr();
  }

  fin() {
    // a number at the very end needs something after it
    this.poner(' ');
    if (this.estado !== 'fin' || this.tok) throw new SyntaxError('JSON incompleto');
    this.buf = '';
    return this.raiz;
  }

  correr() {
    const b = this.buf;
    for (;;) {
      if (this.tok) {
        const fin = this.escanear(b);
        if (fin < 0) return;
        const valor = JSON.parse(b.slice(this.tok.ini, fin));
        this.tok = null;
        this.i = fin;
        this.colocar(valor);
        continue;
      }
      if (this.rapido && (this.estado === 'elem' || this.estado === 'elem0') && this.lote(b)) continue;
      let i = this.i;
      while (i < b.length && espacio(b.charCodeAt(i))) i++;
      this.i = i;
      if (i >= b.length) return;
      const c = b.charCodeAt(i);
      const e = this.estado;
      if (e === 'valor') {
        if (c === 123) this.abrir({}, i);
        else if (c === 91) this.abrir([], i);
        else this.escanearDesde(i, c);
      } else if ((e === 'elem0' && c === 93) || (e === 'clave0' && c === 125)) {
        this.cerrar(i);
      } else if (e === 'elem' || e === 'elem0') {
        this.escanearDesde(i, c);
      } else if (e === 'clave' || e === 'clave0') {
        if (c !== 34) throw new SyntaxError('se esperaba una clave');
        this.escanearDesde(i, c);
      } else if (e === 'dos') {
        if (c !== 58) throw new SyntaxError('se esperaba ":"');
        this.i = i + 1;
        this.estado = 'valor';
      } else if (e === 'sig') {
        const f = this.pila[this.pila.length - 1];
        if (c === 44) {
          this.i = i + 1;
          this.estado = f.arr ? 'elem' : 'clave';
        } else if (c === (f.arr ? 93 : 125)) {
          this.cerrar(i);
        } else {
          throw new SyntaxError('se esperaba "," o un cierre');
        }
      } else {
        throw new SyntaxError('texto después del JSON');
      }
    }
  }

  // The common case, an array of objects: the elements up to the last "},{" of the text read so far,
  // parsed in one call. That call succeeds only when the cut is between two elements of this array
  // (inside a string, a nested value or past the array's end, something is left open); otherwise
  // this piece is read an element at a time.
  lote(b) {
    const corte = b.lastIndexOf('},{');
    let lote = null;
    if (corte > this.i) {
      try {
        lote = JSON.parse('[' + b.slice(this.i, corte + 1) + ']');
      } catch {
        lote = null;
      }
    }
    if (!lote) {
      this.rapido = false;
      return false;
    }
    const f = this.pila[this.pila.length - 1];
    for (const v of lote) if (!this.tomar || this.tomar(f.camino, v)) f.valor.push(v);
    this.i = corte + 2;
    this.estado = 'elem';
    return true;
  }

  // tipo: 0 an object or array, 1 a string, 2 anything else (number, true, false, null)
  escanearDesde(i, c) {
    this.tok = { ini: i, pos: i, tipo: c === 123 || c === 91 ? 0 : c === 34 ? 1 : 2, prof: 0, cad: false, esc: false };
  }

  // The end of the value being scanned, or -1 when the text read so far does not hold it all.
  escanear(b) {
    const t = this.tok;
    const n = b.length;
    let p = t.pos;
    if (t.tipo === 2) {
      for (; p < n; p++) {
        const c = b.charCodeAt(p);
        if (c === 44 || c === 93 || c === 125 || espacio(c)) return p;
      }
      t.pos = p;
      return -1;
    }
    let { prof, cad, esc } = t;
    for (; p < n; p++) {
      const c = b.charCodeAt(p);
      if (cad) {
        if (esc) esc = false;
        else if (c === 92) esc = true;
        else if (c === 34) {
          cad = false;
          if (prof === 0) return p + 1;
        }
      } else if (c === 34) cad = true;
      else if (c === 123 || c === 91) prof++;
      else if (c === 125 || c === 93) {
        prof--;
        if (prof <= 0) return p + 1;
      }
    }
    Object.assign(t, { pos: p, prof, cad, esc });
    return -1;
  }

  colocar(valor) {
    const f = this.pila[this.pila.length - 1];
    if (this.estado === 'clave' || this.estado === 'clave0') {
      f.clave = valor;
      this.estado = 'dos';
      return;
    }
    if (!f) {
      this.raiz = valor;
      this.estado = 'fin';
      return;
    }
    if (f.arr) {
      if (!this.tomar || this.tomar(f.camino, valor)) f.valor.push(valor);
    } else {
      asignar(f.valor, f.clave, valor);
    }
    this.estado = 'sig';
  }

  // Containers are entered only as an object's value or at the top: array elements are parsed whole.
  abrir(valor, i) {
    const f = this.pila[this.pila.length - 1];
    if (f) asignar(f.valor, f.clave, valor);
    else this.raiz = valor;
    this.pila.push({ valor, arr: Array.isArray(valor), clave: null, camino: f ? [...f.camino, f.clave] : [] });
    this.i = i + 1;
    this.estado = Array.isArray(valor) ? 'elem0' : 'clave0';
  }

  cerrar(i) {
    this.pila.pop();
    this.i = i + 1;
    this.estado = this.pila.length ? 'sig' : 'fin';
  }
}
