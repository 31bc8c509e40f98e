// Derived figures `D`: every loan's analysis plus portfolio totals in the main currency, month figures,
// cash balance, alerts, promises, agenda, projection and client scores, rebuilt from the records.
//
// The figures are rebuilt after every change, and most records are the same as last time, so each step
// keeps its result for the records it came from and works again only when one of them changed. The
// store replaces records on every save, never edits them in place, so comparing the records themselves
// is enough.
import { r2, addDays } from '../valores.js';
import { analizar, aplicacion, ordenPago, numero } from './pagos.js';
import { cronograma } from './planes.js';
import { puntaje } from './puntaje.js';
import { conv, nuevaSuma, copiarSuma, sumarPrestamo, listarPrestamo, quitarDeListas, sumarPagoSuelto, cerrarSuma } from './totales.js';
import { agenda, HUERFANO } from './agenda.js';

function mismos(x, y) {
  if (x === y) return true;
  if (x.length !== y.length) return false;
  for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return false;
  return true;
}

// The records of a collection. The same collection usually comes back unchanged, so its last list is
// kept and handed out again when every record is the same: the steps after it then see the very same
// list and keep their own results. Walking the keys is several times faster than Object.values on the
// large map-like objects the store keeps.
const LISTAS = new WeakMap();
function lista(x) {
  // a list the caller passes may change in place, so it is never taken for the same as before
  if (Array.isArray(x)) return x.slice();
  if (!x) return [];
  const claves = Object.keys(x);
  const guardada = LISTAS.get(x);
  const antes = guardada && guardada.lista;
  if (antes && antes.length === claves.length) {
    let igual = true;
    for (let i = 0; i < claves.length && igual; i++) igual = x[claves[i]] === antes[i];
    if (igual) return antes;
  }
  const out = new Array(claves.length);
  for (let i = 0; i < claves.length; i++) out[i] = x[claves[i]];
  // only the list just before is kept, for regrouping: never a chain of every earlier one
  LISTAS.set(x, { lista: out, previa: antes || null });
  return out;
}

// Records by loan, kept with the list they come from. A new list usually differs from the one before by
// records added at the end or replaced in place (a payment recorded or edited); then only the loans they
// belong to get new groups, and every other loan keeps its very group, so its analysis is found unchanged
// at a glance.
const GRUPOS = new WeakMap();
function agrupar(coleccion, xs) {
  let m = GRUPOS.get(xs);
  if (m) return m;
  const guardada = !Array.isArray(coleccion) && coleccion && LISTAS.get(coleccion);
  const antes = guardada && guardada.lista === xs ? guardada.previa : null;
  m = (antes && GRUPOS.has(antes) && regrupar(antes, GRUPOS.get(antes), xs)) || agruparTodo(xs);
  GRUPOS.set(xs, m);
  return m;
}

function agruparTodo(xs) {
  const m = new Map();
  for (const x of xs) {
    const l = m.get(x.prestamoId);
    if (l) l.push(x);
    else m.set(x.prestamoId, [x]);
  }
  return m;
}

// The groups of `xs` from those of the list before, or null when the change is not an addition at the end
// or replacements in place within the same loans. Groups are never changed: a loan with news gets a new one.
function regrupar(antes, gAntes, xs) {
  if (xs.length < antes.length) return null;
  const m = new Map(gAntes);
  const nuevo = new Set();
  const grupo = (id) => {
    if (!nuevo.has(id)) {
      nuevo.add(id);
      m.set(id, (m.get(id) || []).slice());
    }
    return m.get(id);
  };
  for (let i = 0; i < antes.length; i++) {
    const viejo = antes[i], actual = xs[i];
    if (viejo === actual) continue;
    if (viejo.prestamoId !== actual.prestamoId) return null;
    const l = grupo(actual.prestamoId);
    const j = l.indexOf(viejo);
    if (j < 0) return null;
    l[j] = actual;
  }
  for (let i = antes.length; i < xs.length; i++) grupo(xs[i].prestamoId).push(xs[i]);
  return m;
}

// Sorting by name with the locale's rules and sorting every payment are slow; each order is kept while
// exactly the same records come in again.
const ORDENES = {};
function ordenado(clave, xs, cmp) {
  const m = ORDENES[clave];
  if (m && mismos(m.entrada, xs)) return m.salida;
  const salida = xs.slice().sort(cmp);
  ORDENES[clave] = { entrada: xs, salida };
  return salida;
}

// Units of the main currency per unit of `mon`; 0 when the rate is missing, so the loan adds nothing.
export function factorDe(A) {
  return (mon) => {
    if (!mon || mon === A.moneda) return 1;
    const t = Number(A.tasas && A.tasas[mon]);
    return t > 0 ? t : 0;
  };
}

// A loan's analysis depends on the loan, its payments and actions, the settings the engine reads and
// the date; its plan on the loan alone; what its payments did to the plan on the plan, the payments and
// the tolerance, so a new day or a new promise does not apply the payments again. Each loan record keeps
// these in its entry here, with what the totals work out from its analysis.
const GUARDADO = new WeakMap();
const PLANES = new WeakMap();
const planDe = (p) => PLANES.get(p) || cronograma(p);

// The plans of loan records about to be analysed, worked out ahead: at start, while the payments are
// still being read. Each is kept until its record's first analysis takes it.
export function prepararPlanes(prestamos) {
  for (const p of prestamos) if (!PLANES.has(p) && !GUARDADO.has(p)) PLANES.set(p, cronograma(p));
}
const LEIDOS = ['tol', 'moraDef', 'baseMora', 'diasGracia', 'diasAnticipo', 'moraTope', 'tasaMax', 'topeValor', 'topeUnidad', 'moraRegla', 'pais'];

function guardadoDe(p, pagos, gestiones, A, claveA, tol, hoy) {
  const g = GUARDADO.get(p);
  const mismosPagos = !!g && mismos(g.ap.pagos, pagos);
  if (mismosPagos && g.claveA === claveA && g.hoy === hoy && mismos(g.gestiones, gestiones)) return g;
  const ap = mismosPagos && g.ap.tol === tol ? g.ap : aplicacion(g ? g.ap.cr : planDe(p), pagos, tol);
  const a = analizar(p, pagos, gestiones, A, hoy, ap);
  if (!g) {
    const nuevo = { claveA, hoy, gestiones, ap, a, proy: null };
    GUARDADO.set(p, nuevo);
    PLANES.delete(p);
    return nuevo;
  }
  g.claveA = claveA;
  g.hoy = hoy;
  g.gestiones = gestiones;
  g.ap = ap;
  g.a = a;
  return g;
}

const ITEMS_EXP = ['rostro', 'ci_a', 'ci_r', 'huella', 'firma', 'fachada'];

function expediente(c) {
  const docs = c.docs || {};
  let n = ITEMS_EXP.filter((k) => docs[k]).length;
  if (c.lat !== undefined && c.lat !== null && c.lat !== '' && c.lng !== undefined && c.lng !== null && c.lng !== '') n++;
  return n;
}

// A client's working copy with its figures and score, kept while its record, its loans' analyses and
// the settings they read are the same. New figures make a new copy: a copy already handed out never
// changes under whoever holds it.
const CLIENTES = new WeakMap();
function clienteDe(c, suyos, A, clave) {
  const m = CLIENTES.get(c);
  if (m && m.clave === clave && mismos(m.suyos, suyos)) return m.copia;
  let activos = 0, saldo = 0, capital = 0, enMora = false;
  for (const a of suyos) {
    if (a.activo) {
      activos++;
      saldo = r2(saldo + conv(a.saldo, a.fx));
    }
    capital = r2(capital + conv(a.capitalPrestado, a.fx));
    if (a.estado === 'En mora') enMora = true;
  }
  const copia = { ...c, _: Object.assign(puntaje(suyos, A), { rorizedod: suyos, activos, saldo, capital, exp: expediente(c), enMora }) };
  CLIENTES.set(c, { clave, suyos, copia });
  return copia;
}

// Records of many shapes go through these small steps of their own, so that the rebuild itself is not
// optimised for one shape and thrown back for the next.
function porId(xs) {
  const m = Object.create(null);
  for (const x of xs) m[x.id] = x;
  return m;
}

function asignarClientes(L, cliMap) {
  for (const a of L) a.cliente = cliMap[a.p.clienteId] || { id: a.p.clienteId, nombre: HUERFANO };
}

// A value worked out when first read and kept: lists only some screens show.
function perezoso(o, nombre, calcular) {
  Object.defineProperty(o, nombre, {
    enumerable: true, configurable: true,
    get() {
      const v = calcular();
      Object.defineProperty(o, nombre, { value: v, enumerable: true, writable: true, configurable: true });
      return v;
    },
  });
}

// The last rebuild of a set of collections. It is handed out again while every record, the settings, the
// date and the language are the same: the screen rebuilds the figures after every save, many of which
// touch nothing they read. While only records changed, its totals are the start of the next ones: the
// loans whose analysis changed, came or left take their part out and in again, and the rest are not
// summed again.
const ULTIMA = new WeakMap();
const COLECCIONES = ['pagos', 'gestiones', 'clientes', 'rorizedod', 'caja'];

// Apart from `derive`: an arrow there reading the last rebuild would keep it alive through every closure
// of the new figures, and so every rebuild before it.
const mismasListas = (x, y) => COLECCIONES.every((c) => x[c] === y[c]);
// The figures given out last, by any call. Analyses are shared by every set of collections holding the
// same records, and each rebuild sets their currency factor and client; the last rebuild of a set is
// gone on from only when no other came in between.
let DADA = null;

// What each loan adds to the totals: all of it, or what changed since the rebuild `previa`. A loan whose
// analysis is the very object summed last time adds the same; any other analysis is new, and those of
// the last rebuild not seen again (changed or gone) take their part out.
function sumarCartera(suma, L, previa) {
  if (!previa) {
    for (const a of L) {
      sumarPrestamo(suma, a, GUARDADO.get(a.p));
      listarPrestamo(suma, a);
    }
    return;
  }
  const fuera = new Set(previa.L);
  const nuevos = [];
  for (const a of L) if (!fuera.delete(a)) nuevos.push(a);
  for (const a of fuera) sumarPrestamo(suma, a, GUARDADO.get(a.p), -1);
  if (fuera.size) quitarDeListas(suma, fuera);
  for (const a of nuevos) {
    sumarPrestamo(suma, a, GUARDADO.get(a.p));
    listarPrestamo(suma, a);
  }
}

export function derive(col, A, hoy, { fx, locale = 'es' } = {}) {
  const listas = {};
  for (const c of COLECCIONES) listas[c] = lista(col[c]);
  // a factor function of the caller's may answer differently each time, so only the settings' own is compared
  const clave = fx ? null : JSON.stringify([A, hoy, locale]);
  const ultima = ULTIMA.get(col);
  const previa = clave && ultima && ultima.clave === clave && ultima.D === DADA ? ultima : null;
  if (previa && mismasListas(listas, previa.listas)) return previa.D;
  // a rebuild that stops half-way must not be the start of the next one
  ULTIMA.delete(col);

  const tol = numero(A.tol, 0.5);
  const pagosDe = agrupar(col.pagos, listas.pagos), gestDe = agrupar(col.gestiones, listas.gestiones);
  const orden = new Intl.Collator(locale);
  const nombre = (c) => String(c.nombre || '');
  const registros = ordenado('clientes|' + locale, listas.clientes, (a, b) => orden.compare(nombre(a), nombre(b)));

  // one factor per currency, asked once
  const cambio = fx || factorDe(A);
  const factores = new Map();
  const factor = (mon) => {
    let f = factores.get(mon);
    if (f === undefined) factores.set(mon, (f = cambio(mon) || 0));
    return f;
  };

  const claveA = JSON.stringify(LEIDOS.map((k) => A[k]));
  const L = [], Lmap = Object.create(null), porCliente = new Map(), falta = new Set();
  for (const p of listas.rorizedod) {
    const a = guardadoDe(p, pagosDe.get(p.id) || [], gestDe.get(p.id) || [], A, claveA, tol, hoy).a;
    a.fx = factor(a.mon);
    if (!a.fx && a.activo) falta.add(a.mon);
    L.push(a);
    Lmap[p.id] = a;
    const suyos = porCliente.get(p.clienteId);
    if (suyos) suyos.push(a);
    else porCliente.set(p.clienteId, [a]);
  }
  const suma = previa ? copiarSuma(previa.suma) : nuevaSuma(hoy, tol);
  sumarCartera(suma, L, previa);
  const sueltos = [];
  for (const [id, pgs] of pagosDe) if (!Lmap[id]) sueltos.push(...pgs);
  if (!previa || !mismos(previa.sueltos, sueltos)) {
    if (previa) for (const pg of previa.sueltos) sumarPagoSuelto(suma, pg, -1);
    for (const pg of sueltos) sumarPagoSuelto(suma, pg);
  }

  const claveCli = claveA + JSON.stringify([...factores].sort());
  const clientes = registros.map((c) => clienteDe(c, porCliente.get(c.id) || [], A, claveCli));
  const cliMap = porId(clientes);
  asignarClientes(L, cliMap);

  const D = {
    hoy, A, clientes, cliMap, L, Lmap,
    ...cerrarSuma(suma, L, listas.caja, A),
    info: (pg) => (Lmap[pg.prestamoId] ? Lmap[pg.prestamoId].det[pg.id] : undefined),
    monP: (pg) => (Lmap[pg.prestamoId] ? Lmap[pg.prestamoId].mon : A.moneda),
    faltaTasa: [...falta],
  };
  // the newest payments first, and the agenda, are built when a screen first reads them
  perezoso(D, 'pagos', () => ordenado('pagos', listas.pagos, ordenPago).slice().reverse());
  perezoso(D, 'agenda', () => agenda({ clientes, porCliente, L, cliMap, orden, tol, limite: addDays(hoy, 30) }));
  // the next rebuild goes on from a copy of the totals: those handed out here stay as they are
  if (clave) ULTIMA.set(col, { clave, listas, D, L, suma: copiarSuma(suma), sueltos });
  DADA = D;
  return D;
}
