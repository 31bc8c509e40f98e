// Translation of the Spanish interface into English and Portuguese through the table keyed by the
// Spanish text, with values (codes, dates, amounts) recognised and carried over, and the desktop
// wording that turns "this phone" into "this PC".
import { LOC } from '../app/estado.js';
import { MONEDAS } from './catalogos.js';
import { CAL } from './valores.js';
import { ESCRITORIO, MAC } from './puente.js';
import { TABLA, alRegistrar } from '../i18n/tabla.js';
import '../i18n/base.js';
import '../i18n/bitacora.js';

const PALABRAS_ESCRITORIO = {
  es: [
    ['Guardar el PDF en el teléfono', 'Guardar el PDF en la PC'], ['Guardar en el teléfono', 'Guardar en la PC'],
    ['guardar en el teléfono', 'guardar en la PC'], ['Aviso diario en el teléfono', 'Aviso diario en la PC'],
    ['los ajustes del teléfono', 'la configuración de Windows'], ['almacenamiento del teléfono', 'almacenamiento de la PC'],
    ['cambias de teléfono', 'cambias de equipo'],
    ['Si pierdes el teléfono, pierdes la cartera.', 'Si la PC se daña o se pierde, pierdes la cartera.'],
    ['legible en el teléfono', 'legible en la PC'], ['de este teléfono', 'de esta PC'], ['en este teléfono', 'en esta PC'],
    ['Este teléfono', 'Esta PC'], ['este teléfono', 'esta PC'], ['Descargas/Zelto', 'Documentos\\Zelto'],
  ],
  en: [
    ['Save the PDF to the phone', 'Save the PDF to the PC'], ['Save to phone', 'Save to PC'],
    ['save to the phone', 'save to the PC'], ['Daily notification on the phone', 'Daily notification on the PC'],
    ["the phone's settings", 'Windows settings'], ['the phone settings', 'Windows settings'],
    ['if you change phones', 'if you change devices'],
    ['If you lose your phone, you lose your portfolio.', 'If the PC is damaged or lost, you lose your portfolio.'],
    ['readable form on the phone', 'readable form on the PC'], ['this phone', 'this PC'], ['This phone', 'This PC'],
    ['Downloads/Zelto', 'Documents\\Zelto'],
  ],
  pt: [
    ['Salvar o PDF no celular', 'Salvar o PDF no PC'], ['Salvar no celular', 'Salvar no PC'],
    ['salvar no celular', 'salvar no PC'], ['Aviso diário no celular', 'Aviso diário no PC'],
    ['configurações do celular', 'configurações do Windows'], ['trocar de celular', 'trocar de aparelho'],
    ['Se você perder o celular, perde a carteira.', 'Se o PC estragar ou for perdido, você perde a carteira.'],
    ['legível no celular', 'legível no PC'], ['deste celular', 'deste PC'], ['neste celular', 'neste PC'],
    ['Este celular', 'Este PC'], ['este celular', 'este PC'], ['Downloads/Zelto', 'Documentos\\Zelto'],
  ],
};

const PALABRAS_MAC = {
  es: [['Zelto para Windows', 'Zelto para Mac'], ['Documentos\\Zelto', 'Documentos/Zelto'],
    ['la configuración de Windows', 'los Ajustes del Sistema'], ['Firewall de Windows', 'firewall de macOS']],
  en: [['Zelto for Windows', 'Zelto for Mac'], ['Documents\\Zelto', 'Documents/Zelto'],
    ['Windows settings', 'System Settings'], ['Windows Firewall', 'macOS firewall']],
  pt: [['Zelto para Windows', 'Zelto para Mac'], ['Documentos\\Zelto', 'Documentos/Zelto'],
    ['configurações do Windows', 'Ajustes do Sistema'], ['Firewall do Windows', 'firewall do macOS']],
};

// The phone's pairing button keeps its name on both kinds of computer.
const VINCULAR = [['Vincular con mi Mac', 'Vincular con mi PC'], ['Pair with my Mac', 'Pair with my PC'],
  ['Vincular com meu Mac', 'Vincular com meu PC']];

const MAX_CACHE = 6000;
const LETRA = /\p{L}/u;
const ABREV = 'art|arts|Ref|Cel|Av|Urb|Abg|Mat|prom|Exp|Próx|núm|Nro|Dr|Dra|Sr|Sra|Lic|Ing';
const CORTE = new RegExp(`(?<=[.!?;])(?<!(?<!\\p{L})(?:${ABREV})\\.)\\s+(?=[¿¡«"(]?[A-ZÁÉÍÓÚÑ])`, 'u');

let dic = null;
let palabras = null;
let patrones = [];
let valores = /$^/g;
const cache = new Map();

const escRe = (s) => s.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');

// Regional English: the table is written in British spelling; in the United States and Puerto Rico its
// translations (never the records' own texts) are respelled the American way.
const AMERICANO = new Set(['US', 'PR']);
const ORTOGRAFIA_US = [
  [/\b([Ii])nstalment/g, '$1nstallment'], [/\b([Ee])nrol(ment)?\b/g, (m, e, f) => `${e}nroll${f || ''}`],
  [/\b([Oo]rgan|[Cc]apital|[Aa]uthor|[Nn]otar|[Rr]eal|[Rr]ecogn|[Ss]ummar)is(e|ed|es|ing|ation)\b/g, '$1iz$2'],
  [/\b([Cc])ancell(ed|ing)\b/g, '$1ancel$2'], [/\b([Jj])ewellery\b/g, '$1ewelry'], [/\b([Cc])heque(s?)\b/g, '$1heck$2'],
  [/\bFortnightly\b/g, 'Biweekly'], [/\bfortnightly\b/g, 'biweekly'], [/\b([Cc])olour/g, '$1olor'],
  [/\b([Cc])entre(s?)\b/g, '$1enter$2'], [/\b([Ll])icence\b/g, '$1icense'], [/\b([Cc])atalogue\b/g, '$1atalog'],
];
export function ortografiaUS(s) {
  for (const [re, por] of ORTOGRAFIA_US) s = s.replace(re, por);
  return s;
}
const americano = () => LOC.lang === 'en' && AMERICANO.has(LOC.pais);
// A text the program wrote in English outside the table (a message built in code) in the region's spelling.
export const regional = (s) => (americano() ? ortografiaUS(s) : s);

function patronValores(lang) {
  const c = CAL[lang] || CAL.es;
  const dias = c.dias.map(escRe).join('|');
  const meses = [...c.mesl, ...c.mes].map(escRe).join('|');
  const sims = new Set();
  for (const m of Object.values(MONEDAS)) { sims.add(m.sim); if (m.intl) sims.add(m.intl); }
  const orden = (a) => [...a].sort((x, y) => y.length - x.length).map(escRe).join('|');
  const tras = orden(new Set([...Object.values(MONEDAS).filter((m) => m.despues).map((m) => m.sim), '€']));
  const codigo = '[A-Z]{1,4}-\\d{2,}';
  const fecha = `(?<![\\p{L}\\d])(?:(?:${dias}),? )?(?:\\d{1,2} (?:de )?)?(?:${meses})\\.?(?: \\d{1,2}(?!\\d))?(?:,? (?:de )?\\d{4})?(?!\\p{L})`;
  const numero = `(?:[-\u2212] ?)?(?:(?<!\\p{L})(?:${orden(sims)}) ?)?-?\\d(?:[\\d.,:/\u00a0\u202f]*\\d)?(?: ?(?:${tras})(?!\\p{L}))?(?: ?%)?`;
  return new RegExp(`${codigo}|${fecha}|${numero}`, 'gu');
}

// Slots a key may hold besides the values: "{*}" is any text carried over as it is (a name, a note),
// "{t}" any text translated on its own (a method or frequency inside a log line), and "{n:uno|varios}"
// either Spanish word, so that a stored line matches whichever number it was written with. In a
// translation, "{n:one|many}" picks the word that agrees with value n.
const RANURA = /\{[*t]\}|\{\d+:[^{}|]*\|[^{}]*\}/g;
const CON_RANURA = new RegExp(RANURA.source);
const RELLENO = /\{([*t])\}|\{(\d+)\}|\{(\d+):([^{}|]*)\|([^{}]*)\}/g;

function compilar(k) {
  let re = '^', desde = 0, fijo = 0;
  for (const m of k.matchAll(RANURA)) {
    const antes = k.slice(desde, m.index);
    re += escRe(antes);
    fijo += antes.length;
    re += m[0].length === 3 ? '(.+?)' : `(?:${m[0].slice(m[0].indexOf(':') + 1, -1).split('|').map(escRe).join('|')})`;
    desde = m.index + m[0].length;
  }
  fijo += k.length - desde;
  return { re: new RegExp(re + escRe(k.slice(desde)) + '$', 'su'), fijo };
}

const esUno = (v) => /^[-\u2212]?1$/.test(String(v).trim());

// The translation with its values, slots and agreeing words filled in.
function rellenar(s, vals, partes = []) {
  let i = 0;
  return s.replace(RELLENO, (m, ranura, n, np, uno, varios) => {
    if (ranura) {
      const parte = partes[i++];
      if (parte === undefined) return '';
      const texto = rellenar(parte, vals);
      return ranura === 't' ? trCore(texto) : texto;
    }
    if (n !== undefined) return vals[n] !== undefined ? vals[n] : m;
    return vals[np] === undefined ? m : esUno(vals[np]) ? uno : varios;
  });
}

// Run by the region whenever the language changes, and when an area registers more entries.
export function cargarDiccionario() {
  const lang = LOC.lang;
  palabras = ESCRITORIO ? [...(PALABRAS_ESCRITORIO[lang] || []), ...(MAC ? PALABRAS_MAC[lang] || [] : [])] : null;
  dic = lang === 'es' ? null : TABLA[lang] || null;
  if (dic && americano()) {
    const base = dic;
    dic = Object.create(null);
    for (const k of Object.keys(base)) dic[k] = ortografiaUS(base[k]);
  }
  patrones = [];
  if (dic) {
    for (const k of Object.keys(dic)) {
      if (!CON_RANURA.test(k)) continue;
      patrones.push({ ...compilar(k), trad: dic[k] });
    }
    // the key with the most fixed text is the most specific one
    patrones.sort((x, y) => y.fijo - x.fijo);
  }
  valores = patronValores(lang);
  cache.clear();
}
alRegistrar(cargarDiccionario);

function aplicarPalabras(s) {
  if (!palabras) return s;
  for (const [a, b] of palabras) s = s.replaceAll(a, b);
  if (MAC) {
    s = s.replace(/\bPC\b/g, 'Mac');
    for (const [a, b] of VINCULAR) s = s.replaceAll(a, b);
  }
  return s;
}

function buscar(t) {
  if (t in dic) return dic[t];
  const fin = t.slice(-1);
  if ((fin === ':' || fin === '.') && t.slice(0, -1) in dic) return dic[t.slice(0, -1)] + fin;
  return undefined;
}

// The text with every value (code, date, amount, number) replaced by "{0}", "{1}"…, and the values.
export function conValores(t) {
  const vals = [];
  const forma = t.replace(valores, (m) => `{${vals.push(m) - 1}}`);
  return [forma, vals];
}

export function trCore(t) {
  if (!dic) return t;
  const directa = buscar(t);
  if (directa !== undefined) return directa;

  const [forma, vals] = conValores(t);
  if (vals.length) {
    if (!LETRA.test(forma.replace(/\{\d+\}/g, ''))) return t;
    const hallada = buscar(forma);
    if (hallada !== undefined) return rellenar(hallada, vals);
  }
  for (const { re, trad } of patrones) {
    const m = forma.match(re);
    if (m) return rellenar(trad, vals, m.slice(1));
  }
  if (t.includes(' · ')) return t.split(' · ').map((p) => trCore(p.trim())).join(' · ');
  const frases = t.split(CORTE);
  if (frases.length > 1) return frases.map(trCore).join(' ');

  const faltan = globalThis.FALTANTES;
  if (faltan instanceof Map) faltan.set(forma, t);
  return t;
}

export function tr(s) {
  if (s === undefined || s === null) return s;
  if (!dic && !palabras) return s;
  s = String(s);
  const visto = cache.get(s);
  if (visto !== undefined) return visto;
  let r = s;
  if (dic && LETRA.test(s) && s.trim()) {
    const [, antes, dentro, despues] = s.match(/^(\s*)([\s\S]*?)(\s*)$/);
    r = antes + trCore(dentro.replace(/\s+/g, ' ')) + despues;
  }
  r = aplicarPalabras(r);
  if (cache.size > MAX_CACHE) cache.clear();
  cache.set(s, r);
  return r;
}

export function LT(m) {
  if (!m) return '';
  const t = m[LOC.lang] ?? m.es;
  return typeof t === 'string' ? regional(t) : t;
}

const ATRIBUTOS = ['placeholder', 'aria-label', 'title'];
const SIN_TRADUCIR = new Set(['SCRIPT', 'STYLE', 'TEXTAREA']);

export function trHTML(root) {
  if (!root || (!dic && !palabras)) return root;
  const doc = root.ownerDocument || root;
  const w = doc.createTreeWalker(root, 4 /* NodeFilter.SHOW_TEXT */);
  const nodos = [];
  for (let n = w.nextNode(); n; n = w.nextNode()) {
    const p = n.parentElement;
    if (!p || SIN_TRADUCIR.has(p.tagName) || p.closest('[data-notr]')) continue;
    if (LETRA.test(n.nodeValue)) nodos.push(n);
  }
  for (const n of nodos) {
    const t = tr(n.nodeValue);
    if (t !== n.nodeValue) n.nodeValue = t;
  }
  const els = root.querySelectorAll ? [...root.querySelectorAll('[placeholder],[aria-label],[title]')] : [];
  if (root.matches && root.matches('[placeholder],[aria-label],[title]')) els.push(root);
  for (const el of els) {
    // a static label was already translated from its Spanish by trEstaticos
    if (el.closest('[data-notr]') || el.hasAttribute('data-i18n-aria')) continue;
    for (const a of ATRIBUTOS) {
      // a static label is set from its Spanish by trEstaticos: its attribute already holds the translation
      if (a === 'aria-label' && el.hasAttribute('data-i18n-aria')) continue;
      const v = el.getAttribute(a);
      if (v && LETRA.test(v)) { const t = tr(v); if (t !== v) el.setAttribute(a, t); }
    }
  }
  return root;
}

// Static elements of the page carry their Spanish in "data-i18n" / "data-i18n-aria"; run on every redraw,
// in every language, so that switching back to Spanish restores them.
export function trEstaticos(root) {
  if (!root || !root.querySelectorAll) return;
  for (const el of root.querySelectorAll('[data-i18n]')) el.textContent = tr(el.getAttribute('data-i18n'));
  for (const el of root.querySelectorAll('[data-i18n-aria]')) el.setAttribute('aria-label', tr(el.getAttribute('data-i18n-aria')));
}

cargarDiccionario();
