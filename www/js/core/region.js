// The region: language, country and main currency, and everything derived from them (number and date
// notation, month names, ID document name, dictionary); country helpers and exchange rates.
import { LOC, META } from '../app/estado.js';
import { IDIOMAS, LOCALE_IDIOMA, PAISES, MONEDAS, rehacerDocs } from './catalogos.js';
import { fmtNum, vaciarFormatos, fijarCalendario, r2, capital1 } from './valores.js';
import { cargarDiccionario } from './traduccion.js';
import { MOVIL, llamar } from './puente.js';
import { AJ, guardarMeta } from '../app/almacen.js';
import { ajustesLegales } from '../leyes/topes.js';

const CLAVE_LOCAL = 'zelto.region';
const tiene = (o, k) => typeof k === 'string' && Object.hasOwn(o, k);

export const PAIS = (k = LOC.pais) => PAISES[k] || PAISES.OT;
export const nombrePais = (k) => { const n = PAIS(k).nombre; return n[LOC.lang] || n.es; };
export const docId = () => PAIS().doc;

export function bandera(k) {
  if (k === 'OT' || !/^[A-Z]{2}$/.test(k || '')) return '🌐';
  return String.fromCodePoint(...[...k].map((c) => 0x1f1e6 + c.charCodeAt(0) - 65));
}

export function listaPaises() {
  const col = new Intl.Collator(LOC.lang);
  const ks = Object.keys(PAISES).filter((k) => k !== 'OT');
  ks.sort((a, b) => col.compare(nombrePais(a), nombrePais(b)));
  return [...ks, 'OT'];
}

const DE_PAIS = {
  es: { GB: 'del Reino Unido', US: 'de los Estados Unidos', DO: 'de la República Dominicana', OT: 'del país del acreedor' },
  en: { GB: 'of the United Kingdom', US: 'of the United States', DO: 'of the Dominican Republic', OT: "of the lender's country" },
  pt: {
    BO: 'da Bolívia', AR: 'da Argentina', CO: 'da Colômbia', VE: 'da Venezuela', GT: 'da Guatemala', NI: 'da Nicarágua',
    CR: 'da Costa Rica', ES: 'da Espanha', DO: 'da República Dominicana', BR: 'do Brasil', CL: 'do Chile', PE: 'do Peru',
    PY: 'do Paraguai', UY: 'do Uruguai', EC: 'do Equador', MX: 'do México', PA: 'do Panamá', CA: 'do Canadá',
    GB: 'do Reino Unido', US: 'dos Estados Unidos', OT: 'do país do credor',
  },
};

export function dePais(k = LOC.pais) {
  const lang = tiene(DE_PAIS, LOC.lang) ? LOC.lang : 'es';
  const clave = tiene(PAISES, k) ? k : 'OT';
  return DE_PAIS[lang][clave] || (lang === 'en' ? 'of ' : 'de ') + nombrePais(clave);
}

export function nombreMoneda(c) {
  const m = MONEDAS[c];
  if (!m) return c;
  return capital1((m[LOC.lang] || m.es)[0]);
}

// «BOB · Bs · Boliviano»: the international symbol when the currency has one.
export const etiquetaMoneda = (c) => [c, (MONEDAS[c] && (MONEDAS[c].intl || MONEDAS[c].sim)) || c, nombreMoneda(c)].join(' · ');

// Texts only: used to write a document in another language and switch back.
export function idiomaTemporal(l) {
  if (tiene(IDIOMAS, l)) LOC.lang = l;
  fijarCalendario(LOC.lang);
  rehacerDocs(PAIS().doc, LOC.lang);
  cargarDiccionario();
}

export function aplicarRegion(o = {}) {
  if (tiene(IDIOMAS, o.lang)) LOC.lang = o.lang;
  if (tiene(PAISES, o.pais)) LOC.pais = o.pais;
  if (tiene(MONEDAS, o.moneda)) LOC.moneda = o.moneda;
  LOC.locale = LOC.pais === 'OT' ? LOCALE_IDIOMA[LOC.lang] : PAISES[LOC.pais].locale;
  LOC.mdy = LOC.pais === 'US';
  vaciarFormatos();
  const signos = fmtNum(1.5, 2).replace(/\d/g, '');
  LOC.dec = signos ? signos.slice(-1) : ',';
  idiomaTemporal(LOC.lang);
  if (globalThis.document && document.documentElement) document.documentElement.lang = LOC.lang;
  try {
    globalThis.localStorage.setItem(CLAVE_LOCAL, JSON.stringify({ lang: LOC.lang, pais: LOC.pais, moneda: LOC.moneda }));
  } catch { /* remembering the region is a convenience */ }
  if (MOVIL) llamar('idioma', LOC.lang);
}

export function regionDispositivo(etiqueta) {
  const nav = globalThis.navigator || {};
  const t = String(etiqueta || (nav.languages && nav.languages[0]) || nav.language || 'es').replace(/_/g, '-');
  const low = t.toLowerCase();
  const lang = low.startsWith('pt') ? 'pt' : low.startsWith('en') ? 'en' : 'es';
  const zona = (t.split('-')[1] || '').toUpperCase();
  const pais = zona !== 'OT' && tiene(PAISES, zona) ? zona : { pt: 'BR', en: 'US', es: 'BO' }[lang];
  return { lang, pais, moneda: PAISES[pais].moneda };
}

export function regionGuardada() {
  try {
    const r = JSON.parse(globalThis.localStorage.getItem(CLAVE_LOCAL));
    return r && typeof r === 'object' ? r : null;
  } catch { return null; }
}

// `conservarWa`: the region form without a change of country keeps the code typed in the form.
export async function guardarRegion({ conservarWa = false } = {}) {
  const A = META.ajustes;
  A.idioma = LOC.lang;
  A.pais = LOC.pais;
  A.moneda = LOC.moneda;
  const tel = PAIS().tel;
  if (tel && !conservarWa) A.paisWa = tel;
  await guardarMeta('ajustes', A);
}

// Run when a country is chosen, before the settings' `pais` changes; the caller saves.
export function aplicarDefaultsPais(k, forzar = false) {
  const A = META.ajustes;
  const p = PAIS(k);
  const anterior = A.pais || 'BO';
  A.paisWa = p.tel || '';
  if (forzar || !A.ciudad || A.ciudad === PAIS(anterior).ciudad) A.ciudad = p.ciudad || '';
  if (forzar || k !== anterior) Object.assign(A, ajustesLegales(k));
}

const sig6 = (x) => Number(x.toPrecision(6));

// Re-bases the stored rates on a new main currency: rates are in units of the main currency.
export function cambiarMonedaPrincipal(A, vieja, nueva) {
  if (vieja === nueva) return;
  const tasas = A.tasas || {};
  const k = tasas[nueva];
  const nuevas = {};
  if (typeof k === 'number' && k > 0) {
    for (const [c, v] of Object.entries(tasas)) {
      if (c !== nueva && c !== vieja && typeof v === 'number' && v > 0) nuevas[c] = sig6(v / k);
    }
    nuevas[vieja] = sig6(1 / k);
  }
  A.tasas = nuevas;
  const monedas = (A.monedas || []).filter((c) => c !== nueva);
  if (!monedas.includes(vieja)) monedas.push(vieja);
  A.monedas = monedas;
}

export function fx(mon) {
  if (!mon || mon === LOC.moneda) return 1;
  const v = (AJ().tasas || {})[mon];
  return typeof v === 'number' && v > 0 ? v : undefined;
}

export const conv = (x, mon) => r2((Number(x) || 0) * (fx(mon) || 0));

export function monedasActivas() {
  const r = [LOC.moneda];
  for (const c of AJ().monedas || []) if (!r.includes(c) && MONEDAS[c] && fx(c)) r.push(c);
  return r;
}
