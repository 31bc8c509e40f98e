// The region: language, country and main currency, and everything derived from them (number and date
// notation, month names, ID document name, dictionary); country helpers and exchange rates.
import { LOC, META, S, fijarDirty, toast, programarRender, ganchoDatos } from '../app/estado.js';
import { IDIOMAS, LOCALE_IDIOMA, PAISES, MONEDAS, rehacerDocs, monedaDe, paisDe } from './catalogos.js';
import { fmtNum, vaciarFormatos, fijarCalendario, r2, capital1, num, hoyStr } from './valores.js';
import { cargarDiccionario, LT } from './traduccion.js';
import { MOVIL, llamar } from './puente.js';
import { AJ, guardarMeta, bitacora } from '../app/almacen.js';
import { ajustesLegales } from '../leyes/topes.js';

const CLAVE_LOCAL = 'zelto.region';
const tiene = (o, k) => typeof k === 'string' && Object.hasOwn(o, k);

export const PAIS = (k = LOC.pais) => paisDe(k) || PAISES.OT;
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

// The country after "in", with the article it takes: «en Bolivia», «in the United States», «no Brasil».
export function enPais(k = LOC.pais) {
  const de = dePais(k);
  if (LOC.lang === 'en') return de.replace(/^of /, 'in ');
  if (LOC.lang === 'pt') return de.replace(/^d(as?|os?) /, 'n$1 ').replace(/^de /, 'em ');
  return de.replace(/^del /, 'en el ').replace(/^de /, 'en ');
}

export function nombreMoneda(c) {
  const m = monedaDe(c);
  if (!m) return c;
  return capital1((m[LOC.lang] || m.es)[0]);
}

// «BOB · Bs · Boliviano»: the international symbol when the currency has one.
export const etiquetaMoneda = (c) => [c, (monedaDe(c) && (monedaDe(c).intl || monedaDe(c).sim)) || c, nombreMoneda(c)].join(' · ');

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
  const tasas = AJ().tasas || {};
  const v = Object.hasOwn(tasas, mon) ? tasas[mon] : undefined;
  return typeof v === 'number' && v > 0 ? v : undefined;
}

export const conv = (x, mon) => r2((Number(x) || 0) * (fx(mon) || 0));

export function monedasActivas() {
  const r = [LOC.moneda];
  for (const c of AJ().monedas || []) if (!r.includes(c) && monedaDe(c) && fx(c)) r.push(c);
  return r;
}

// ---------- the region form and the exchange-rate actions of the settings ----------

// Saves the region form; gives whether the country changed, so that the caller can offer the
// new country's contract model.
export async function guardarFormRegion({ lang, pais, moneda, wa = '', ciudad = '' }) {
  const A = META.ajustes;
  const cambioPais = tiene(PAISES, pais) && pais !== LOC.pais;
  if (cambioPais) aplicarDefaultsPais(pais);
  if (tiene(MONEDAS, moneda) && moneda !== LOC.moneda) cambiarMonedaPrincipal(A, LOC.moneda, moneda);
  aplicarRegion({ lang, pais, moneda });
  if (!cambioPais) {
    A.paisWa = String(wa).replace(/\D/g, '') || A.paisWa;
    A.ciudad = String(ciudad).trim();
  }
  await guardarRegion({ conservarWa: !cambioPais });
  bitacora('ajustes', '', 'Región: ' + [PAIS().nombre.es, IDIOMAS[LOC.lang], LOC.moneda].join(' · '));
  fijarDirty(true);
  toast('Región guardada');
  programarRender();
  await ganchoDatos('reprogramarAvisos');
  return { cambioPais };
}

export async function agregarMoneda(c) {
  if (!monedaDe(c)) { toast('Elige una moneda.'); return false; }
  const A = META.ajustes;
  A.monedas = A.monedas || [];
  if (!A.monedas.includes(c)) A.monedas.push(c);
  await guardarMeta('ajustes', A);
  programarRender();
  return true;
}

export async function quitarMoneda(c) {
  if (Object.values(S.rorizedod).some((p) => (p.moneda || 'BOB') === c)) {
    toast(LT({
      es: `Hay préstamos en ${c}: no se puede quitar esa moneda.`,
      en: `There are loans in ${c}: that currency can't be removed.`,
      pt: `Há empréstimos em ${c}: não é possível remover essa moeda.`,
    }));
    return false;
  }
  const A = META.ajustes;
  A.monedas = (A.monedas || []).filter((x) => x !== c);
  const tasas = { ...(A.tasas || {}) };
  delete tasas[c];
  A.tasas = tasas;
  await guardarMeta('ajustes', A);
  fijarDirty(true);
  programarRender();
  return true;
}

// `textos`: currency code → the text typed in its rate field. Nothing is saved when any is wrong.
export async function guardarTasas(textos) {
  const A = META.ajustes;
  const tasas = { ...(A.tasas || {}) };
  let error = false;
  for (const [c, t] of Object.entries(textos)) {
    if (String(t ?? '').trim() === '') { delete tasas[c]; continue; }
    const v = num(t);
    if (v > 0 && Number.isFinite(v)) tasas[c] = v;
    else error = true;
  }
  if (error) { toast('Revisa los tipos de cambio.'); return false; }
  A.tasas = tasas;
  A.tasasFecha = hoyStr();
  await guardarMeta('ajustes', A);
  bitacora('ajustes', '', 'Tipos de cambio actualizados');
  fijarDirty(true);
  toast('Tipos de cambio guardados');
  return true;
}

export const SERVICIO_TASAS = 'https://open.er-api.com';

// Asks the public service for the rates of the main currency; gives the texts to put in the rate
// fields of `monedas` (nothing is saved) and the message to show.
export async function consultarTasas(monedas, pedir = globalThis.fetch) {
  let datos;
  try {
    const r = await pedir(`${SERVICIO_TASAS}/v6/latest/${LOC.moneda}`, { cache: 'no-store' });
    datos = await r.json();
  } catch {
    return { valores: {}, msg: 'Sin conexión: no se pudo consultar el tipo de cambio.' };
  }
  if (!datos || datos.result !== 'success' || !datos.rates || typeof datos.rates !== 'object') {
    return { valores: {}, msg: 'No se pudo obtener el tipo de cambio.' };
  }
  const valores = {};
  for (const c of monedas) {
    const x = datos.rates[c];
    if (typeof x === 'number' && x > 0) valores[c] = String(Number((1 / x).toPrecision(5))).replace('.', LOC.dec);
  }
  if (!Object.keys(valores).length) return { valores, msg: 'No se encontró esa moneda en la consulta.' };
  return {
    valores,
    msg: LT({
      es: 'Valores consultados. Revísalos y presiona «Guardar tipos de cambio».',
      en: 'Rates retrieved. Check them and press “Save exchange rates”.',
      pt: 'Valores consultados. Revise-os e pressione «Salvar taxas de câmbio».',
    }),
  };
}
