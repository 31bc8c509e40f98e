// The daily collection notice: for each of the next 45 days, one line with the instalments due that day
// and the next, the payment promises and the loans in arrears, in the interface language; and the
// fingerprint that tells whether the platform already has this calendar.
import { r2, addDays } from '../valores.js';
import { CR } from '../cripto.js';

export const DIAS_AVISO = 45;

export const TITULO_AVISO = { es: 'Cobranza de hoy', en: 'Collections due today', pt: 'Cobranças de hoje' };

const TEXTOS = {
  es: {
    hoy: (n, m) => (n === 1 ? `Hoy vence 1 cuota (${m})` : `Hoy vencen ${n} cuotas (${m})`),
    manana: (n, m) => `mañana ${n} (${m})`,
    promesas: (n) => (n === 1 ? '1 promesa de pago' : `${n} promesas de pago`),
    mora: (n) => (n === 1 ? '1 préstamo en mora' : `${n} préstamos en mora`),
  },
  en: {
    hoy: (n, m) => (n === 1 ? `1 instalment due today (${m})` : `${n} instalments due today (${m})`),
    manana: (n, m) => `tomorrow ${n} (${m})`,
    promesas: (n) => (n === 1 ? '1 payment promise' : `${n} payment promises`),
    mora: (n) => (n === 1 ? '1 loan in arrears' : `${n} loans in arrears`),
  },
  pt: {
    hoy: (n, m) => (n === 1 ? `Hoje vence 1 parcela (${m})` : `Hoje vencem ${n} parcelas (${m})`),
    manana: (n, m) => `amanhã ${n} (${m})`,
    promesas: (n) => (n === 1 ? '1 promessa de pagamento' : `${n} promessas de pagamento`),
    mora: (n) => (n === 1 ? '1 empréstimo em atraso' : `${n} empréstimos em atraso`),
  },
};

const sumar = (m, f, monto) => {
  const v = m.get(f) || { n: 0, monto: 0 };
  m.set(f, { n: v.n + 1, monto: r2(v.monto + monto) });
};

// L: the loan analyses of the portfolio figures (each with its plan, what is left of each instalment,
// its exchange factor `fx` and its promises). dinero: an amount in the main currency as text.
// Gives { date: text } for the days with something to say.
export function calendarioAvisos(L, { hoy, lang = 'es', dinero, dias = DIAS_AVISO }) {
  const T = TEXTOS[lang] || TEXTOS.es;
  const fin = addDays(hoy, dias); // the last day's "tomorrow" counts too
  const vence = new Map();
  const promesas = new Map();
  const proximas = [];
  for (const a of L) {
    const sit = a.p.situacion;
    if (!a.activo || (sit && sit !== 'vigente')) continue;
    if (a.prox) proximas.push(a.prox.fecha);
    const fechas = a.cr.col.fecha, pend = a.ap.pend, tol = a.ap.tol;
    for (let x = a.k; x < fechas.length; x++) {
      const f = fechas[x];
      if (f < hoy || f > fin || !(pend[x] > tol)) continue;
      sumar(vence, f, r2(pend[x] * (a.fx ?? 1)));
    }
    for (const pr of a.promesas) {
      if (pr.estado === 'Pendiente') promesas.set(pr.g.promesaFecha, (promesas.get(pr.g.promesaFecha) || 0) + 1);
    }
  }
  proximas.sort();
  const mapa = {};
  let enMora = 0;
  for (let i = 0; i < dias; i++) {
    const d = addDays(hoy, i);
    while (enMora < proximas.length && proximas[enMora] < d) enMora++;
    const partes = [];
    const h = vence.get(d), m = vence.get(addDays(d, 1)), p = promesas.get(d) || 0;
    if (h) partes.push(T.hoy(h.n, dinero(h.monto)));
    if (m) partes.push(T.manana(m.n, dinero(m.monto)));
    if (p) partes.push(T.promesas(p));
    if (enMora) partes.push(T.mora(enMora));
    if (!partes.length) continue;
    const texto = partes.join(' · ');
    mapa[d] = texto.charAt(0).toUpperCase() + texto.slice(1);
  }
  return mapa;
}

// What the platform is handed: the calendar's JSON, the on/off flag, the hour, the minute and the language.
export const huellaAvisos = (json, activo, hora, minuto, lang) => CR.sha256(json + String(activo) + String(hora) + String(minuto) + String(lang));
