// Legal caps turned into engine settings: monthly cap, daily late-charge bound, expiry, effective annual rate
// and the one-time migration of settings saved before the country profiles existed.
import { LEYES } from './perfiles.js';
import { diff, pct } from '../core/valores.js';
import { PAISES } from '../core/catalogos.js';
import { LOC } from '../app/estado.js';

export { LEYES };

export const UNIDAD_TOPE = {
  mensual: { es: 'mensual', en: 'monthly', pt: 'mensal' },
  ea: { es: 'efectivo anual', en: 'effective annual', pt: 'efetiva anual' },
  anual: { es: 'anual', en: 'annual', pt: 'anual' },
};

const r6 = (x) => Math.round(x * 1e6) / 1e6;

export function perfilLegal(pais = LOC.pais) {
  return LEYES[pais] || null;
}

export function topeMensual(valor, unidad) {
  const v = Number(valor);
  if (!(v > 0)) return 0;
  if (unidad === 'ea') return Math.pow(1 + v, 1 / 12) - 1;
  if (unidad === 'anual') return v / 12;
  return v;
}

function reglaDe(perfil) {
  if (!perfil) return { tipo: 'conjunto' };
  const { tipo, k, valor } = perfil.mora;
  if (tipo === 'fraccionTope' || tipo === 'fraccionTasa') return { tipo, k };
  if (tipo === 'anual') return { tipo, valor };
  return { tipo };
}

export function ajustesLegales(pais) {
  const p = perfilLegal(pais);
  const t = p && p.tope;
  const judicial = !t || t.tipo === 'judicial';
  return {
    tasaMax: judicial ? 0 : r6(topeMensual(t.valor, t.unidad)),
    topeValor: judicial ? '' : t.valor,
    topeUnidad: (!judicial && t.unidad) || 'mensual',
    topeHasta: (t && t.hasta) || '',
    moraRegla: reglaDe(p),
  };
}

function reglaEfectiva(A) {
  if (A.moraRegla && A.moraRegla.tipo) return A.moraRegla;
  return (A.pais || LOC.pais) === 'BO' || Number(A.tasaMax) > 0 ? { tipo: 'conjunto' } : { tipo: 'ninguno' };
}

// Infinity means no legal bound: the agreed rate is never cut.
export function moraMaxDiaria(A, tm) {
  const regla = reglaEfectiva(A);
  const cap = Number(A.tasaMax) || 0;
  const k = Number(regla.k) || 0;
  switch (regla.tipo) {
    case 'conjunto':
      return cap > 0 ? Math.max(0, (cap - tm) / 30) : Infinity;
    case 'fraccionTope': {
      if (!(cap > 0)) return Infinity;
      // a typed cap without a published value is read as monthly
      const publicado = Number(A.topeValor) > 0 ? Number(A.topeValor) : cap;
      const unidad = Number(A.topeValor) > 0 ? A.topeUnidad : 'mensual';
      return topeMensual(k * publicado, unidad) / 30;
    }
    case 'fraccionTasa':
      return Math.max(0, (k * tm) / 30);
    case 'anual':
      return Math.max(0, (Number(regla.valor) || 0) / 360);
    default:
      return Infinity;
  }
}

export function moraConjunta(A) {
  if (A.moraRegla && A.moraRegla.tipo) return A.moraRegla.tipo === 'conjunto';
  return Number(A.tasaMax) > 0;
}

// The cap stays valid through its last day; dates compare as text.
export function topeVencido(A, fecha) {
  return !!A.topeHasta && Number(A.tasaMax) > 0 && fecha > A.topeHasta;
}

// Every legal figure is written by this one rule: no decimals in Bolivia, elsewhere two only when it is
// not a whole percentage (Brazil's 0,758 % is "0,76%", never "1%").
export function fmtTope(cap, pais = LOC.pais) {
  const x = Number(cap) || 0;
  const entero = Math.abs(x * 100 - Math.round(x * 100)) < 1e-9;
  return pct(x, pais === 'BO' || entero ? 0 : 2);
}

export function textoTope(A, lang = LOC.lang, pais = A.pais || '') {
  const cap = Number(A.tasaMax) || 0;
  if (!(cap > 0)) return '';
  const unidad = UNIDAD_TOPE[A.topeUnidad] ? A.topeUnidad : 'mensual';
  const valor = Number(A.topeValor) > 0 ? Number(A.topeValor) : cap;
  const palabra = (u) => UNIDAD_TOPE[u][lang] || UNIDAD_TOPE[u].es;
  let s = fmtTope(valor, pais) + ' ' + palabra(unidad);
  if (unidad !== 'mensual') s += ' (≈ ' + fmtTope(cap, pais) + ' ' + palabra('mensual') + ')';
  return s;
}

// The simulator's suggested rate, in percent.
export function tasaSugerida(A, pais = A.pais || LOC.pais) {
  if (pais === 'BO') return 3;
  const cap = Number(A.tasaMax) || 0;
  if (!(cap > 0)) return 5;
  return Math.min(5, Math.floor(cap * 10000 + 1e-6) / 100);
}

// Effective annual rate of a plan by bisection on the net present value, time in days ÷ 365.
export function teaPlan(capital, cuotas, fecha) {
  const P = Number(capital) || 0;
  if (!(P > 0) || !cuotas || !cuotas.length) return 0;
  const flujos = cuotas.map((r) => [Number(r.cuota) || 0, diff(r.fecha, fecha) / 365]);
  const vpn = (x) => flujos.reduce((s, [c, t]) => s + c / Math.pow(1 + x, t), 0) - P;
  let lo = -0.99, hi = 50;
  if (vpn(lo) < 0 || vpn(hi) > 0) return 0;
  for (let k = 0; k < 200; k++) {
    const mid = (lo + hi) / 2;
    if (vpn(mid) > 0) lo = mid;
    else hi = mid;
  }
  return (lo + hi) / 2;
}

const aUnidad = {
  ea: (m) => Math.pow(1 + m, 12) - 1,
  anual: (m) => m * 12,
  mensual: (m) => m,
};

// Completes stored settings that predate the legal profiles; true when they changed and must be saved.
export function migrarLegal(aj, paisActual = LOC.pais) {
  if (!aj || 'moraRegla' in aj) return false;
  const pais = aj.pais || paisActual || 'BO';
  const previo = (PAISES[pais] && PAISES[pais].tasaMax) || 0;
  const perfil = ajustesLegales(pais);
  const cap = Number(aj.tasaMax);
  // A missing cap was never typed by the user either.
  if (!('tasaMax' in aj) || Math.abs(cap - previo) <= 1e-9) {
    Object.assign(aj, perfil);
    return true;
  }
  const tope = perfilLegal(pais) && perfilLegal(pais).tope;
  aj.moraRegla = perfil.moraRegla;
  aj.topeHasta = '';
  if (tope && tope.tipo === 'variable' && cap > 0) {
    aj.topeUnidad = tope.unidad;
    aj.topeValor = r6(aUnidad[tope.unidad](cap));
  } else {
    aj.topeUnidad = 'mensual';
    aj.topeValor = cap > 0 ? cap : '';
  }
  return true;
}
