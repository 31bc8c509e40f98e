// Small pure helpers for money, dates and text: rounding to cents, calendar arithmetic on YYYY-MM-DD
// strings (always on UTC midnight), amounts and dates written the region's way, reading typed
// amounts, and amounts in words in Spanish, English and Portuguese. They read `LOC` and never write it.
import { LOC } from '../app/estado.js';
import { MONEDAS, monedaDe } from './catalogos.js';
import { ahoraFecha } from './reloj.js';

// ---------- numbers ----------

// The nudge moves values whose binary form lies just below a half (1.005, 2.675) to the side a person expects.
export function r2(x) {
  const n = +x;
  return Math.round((n + (n < 0 ? -Number.EPSILON : Number.EPSILON)) * 100) / 100;
}

export const pad = (n) => String(n).padStart(2, '0');

const NUMERAL = /^-?(\d+\.?\d*|\.\d+)$/;
const MILES_COMA = /^-?\d{1,3}(,\d{3})+$/;

export function num(v) {
  if (v === undefined || v === null) return NaN;
  if (typeof v === 'number') return v;
  let t = String(v).trim().replace(/[^0-9.,\-\u2212]/g, '').replace('\u2212', '-');
  if (!t || t === '-') return NaN;
  const c = t.lastIndexOf(','), p = t.lastIndexOf('.');
  if (c >= 0 && p >= 0) {
    t = c > p ? t.replace(/\./g, '').replace(',', '.') : t.replace(/,/g, '');
  } else if (c >= 0) {
    const comas = t.split(',').length - 1;
    t = comas > 1 || (LOC.dec === '.' && MILES_COMA.test(t)) ? t.replace(/,/g, '') : t.replace(',', '.');
  } else if (p >= 0 && t.indexOf('.') !== p) {
    t = t.replace(/\./g, '');
  }
  return NUMERAL.test(t) ? parseFloat(t) : NaN;
}

// "2.500" where the decimal mark is a comma: `num` reads 2.5, but the lender may have meant 2500.
// Only a single point after one to three digits can be a thousands group, so only that asks.
const PUNTO_O_MILES = /^-?\d{1,3}\.\d{3}$/;
export function ambiguo(v) {
  if (LOC.dec !== ',' || v === undefined || v === null) return false;
  const t = String(v).trim().replace(/[^0-9.,\-\u2212]/g, '').replace('\u2212', '-');
  return PUNTO_O_MILES.test(t);
}

// A number as the program writes it into a field: the region's decimal mark, no grouping, so that
// `num` reads it back unchanged and it never looks like "2.500". Text is left as it is.
export function enCampo(x) {
  if (typeof x !== 'number') return x ?? '';
  return Number.isFinite(x) ? String(x).replace('.', LOC.dec === ',' ? ',' : '.') : '';
}

// One formatter per number of decimals; emptied whenever the region changes.
const formatos = new Map();
export function vaciarFormatos() { formatos.clear(); }

function formato(d) {
  let f = formatos.get(d);
  if (!f) {
    // Grouping is forced so that Spanish of Spain also writes 1.234.
    f = new Intl.NumberFormat(LOC.locale || 'es-BO', {
      minimumFractionDigits: d, maximumFractionDigits: d, useGrouping: 'always', roundingMode: 'halfExpand',
    });
    formatos.set(d, f);
  }
  return f;
}

const aNumero = (x) => { const n = Number(x); return Number.isFinite(n) ? n : 0; };

export const fmtNum = (x, d = 0) => formato(d).format(aNumero(x));

const moneda = (cur) => monedaDe(cur) || { sim: String(cur), intl: null, dec: 2, despues: false };

export const decMon = (cur) => (monedaDe(cur) ? monedaDe(cur).dec : 2);
export const nfm = (x, cur = LOC.moneda) => fmtNum(x, decMon(cur));

export function simbolo(cur = LOC.moneda) {
  const m = moneda(cur);
  return cur === LOC.moneda || !m.intl ? m.sim : m.intl;
}

export function money(x, cur = LOC.moneda, sinDec = false) {
  cur = cur || LOC.moneda;
  const m = moneda(cur);
  const d = sinDec ? 0 : m.dec;
  const v = aNumero(x);
  const s = simbolo(cur);
  const en = LOC.lang === 'en';
  if (m.despues || (cur === 'EUR' && !en)) return `${fmtNum(v, d)} ${s}`;
  if (en && (s === '$' || s === '£' || s === '€')) return `${v < 0 ? '-' : ''}${s}${fmtNum(Math.abs(v), d)}`;
  return `${s} ${fmtNum(v, d)}`;
}

export const bs = (x, cur) => money(x, cur);
export const bs0 = (x, cur) => money(Math.round(aNumero(x)), cur, true);
export const pct = (x, d = 1) => fmtNum(aNumero(x) * 100, d) + '%';

// ---------- dates ----------

export const CAL = {
  es: {
    mes: ['ene', 'feb', 'mar', 'abr', 'may', 'jun', 'jul', 'ago', 'sep', 'oct', 'nov', 'dic'],
    mesl: ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre', 'noviembre', 'diciembre'],
    dias: ['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'],
  },
  en: {
    mes: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
    mesl: ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'],
    dias: ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'],
  },
  pt: {
    mes: ['jan', 'fev', 'mar', 'abr', 'mai', 'jun', 'jul', 'ago', 'set', 'out', 'nov', 'dez'],
    mesl: ['janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho', 'agosto', 'setembro', 'outubro', 'novembro', 'dezembro'],
    dias: ['domingo', 'segunda-feira', 'terça-feira', 'quarta-feira', 'quinta-feira', 'sexta-feira', 'sábado'],
  },
};

// The current language's lists; switched by the region.
export let MES = CAL.es.mes;
export let MESL = CAL.es.mesl;
export let DIAS = CAL.es.dias;
export function fijarCalendario(lang) {
  const c = CAL[lang] || CAL.es;
  MES = c.mes; MESL = c.mesl; DIAS = c.dias;
}

const DIA_MS = 86400000;

const fechaLocal = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

export const hoyStr = () => fechaLocal(ahoraFecha());

export function ahoraISO() {
  const d = ahoraFecha();
  return `${fechaLocal(d)}T${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

// Dates are read and written by the hundred thousand when the figures are rebuilt, so the usual
// "YYYY-MM-DD" takes a short way; anything else is read as before.
const ISO = /^\d{4}-\d{2}-\d{2}/;
function partes(s) {
  const x = String(s);
  if (ISO.test(x)) return [Number(x.slice(0, 4)), Number(x.slice(5, 7)), Number(x.slice(8, 10))];
  return x.slice(0, 10).split('-').map(Number);
}

export function toT(s) {
  const [y, m, d] = partes(s);
  return Date.UTC(y, m - 1, d);
}

const DOS = Array.from({ length: 32 }, (_, i) => String(i).padStart(2, '0'));

// The UTC date of a time in milliseconds, worked out from the day count (the civil-from-days method);
// outside years 0 to 9999, and for a time that is not a number, the Date object answers.
export function fromT(t) {
  const z = Math.floor(t / DIA_MS) + 719468;
  if (!(z >= 0 && z <= 3652364)) return new Date(t).toISOString().slice(0, 10);
  const era = Math.floor(z / 146097);
  const doe = z - era * 146097;
  const yoe = Math.floor((doe - Math.floor(doe / 1460) + Math.floor(doe / 36524) - Math.floor(doe / 146096)) / 365);
  const doy = doe - (365 * yoe + Math.floor(yoe / 4) - Math.floor(yoe / 100));
  const mp = Math.floor((5 * doy + 2) / 153);
  const d = doy - Math.floor((153 * mp + 2) / 5) + 1;
  const m = mp < 10 ? mp + 3 : mp - 9;
  const y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return (y < 1000 ? String(y).padStart(4, '0') : String(y)) + '-' + DOS[m] + '-' + DOS[d];
}
export const addDays = (s, n) => fromT(toT(s) + n * DIA_MS);
// Days since 1970-01-01, and months since year 0 (consecutive months are consecutive numbers).
export const numeroDia = (s) => Math.round(toT(s) / DIA_MS);
export const numeroMes = (s) => Number(String(s).slice(0, 4)) * 12 + Number(String(s).slice(5, 7)) - 1;
export const diff = (a, b) => Math.round((toT(a) - toT(b)) / DIA_MS);

const DIAS_MES = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
const bisiesto = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;

// The years a typed date may fall in: beyond them it is a typing slip ("0026" for 2026, "9999"), and
// the calendar arithmetic here reads years below 100 as 19xx.
export const ANIO_MIN = 1900;
export const ANIO_MAX = 2199;

// A real calendar date "YYYY-MM-DD" within those years.
export function fechaValida(s) {
  const x = String(s ?? '');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(x)) return false;
  const [y, m, d] = partes(x);
  if (y < ANIO_MIN || y > ANIO_MAX || m < 1 || m > 12 || d < 1) return false;
  return d <= DIAS_MES[m - 1] + (m === 2 && bisiesto(y) ? 1 : 0);
}

// A well-formed date whose year lies outside those years.
export function fechaFuera(s) {
  const x = String(s ?? '');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(x)) return false;
  const y = Number(x.slice(0, 4));
  return y < ANIO_MIN || y > ANIO_MAX;
}

export function edate(s, m) {
  const [y, mo, d] = partes(s);
  const total = y * 12 + (mo - 1) + m;
  const ny = Math.floor(total / 12), nm = total - ny * 12;
  const ultimo = new Date(Date.UTC(ny, nm + 1, 0)).getUTCDate();
  return fromT(Date.UTC(ny, nm, Math.min(d, ultimo)));
}

export function addMonthKey(k, n) {
  const [y, m] = String(k).split('-').map(Number);
  const total = y * 12 + (m - 1) + n;
  const ny = Math.floor(total / 12);
  return `${String(ny).padStart(4, '0')}-${pad(total - ny * 12 + 1)}`;
}

export const diaSemana = (s) => DIAS[new Date(toT(s)).getUTCDay()];

const VACIO = '—';

export function fdate(s) {
  if (!s) return VACIO;
  const [y, m, d] = partes(s);
  return LOC.mdy ? `${pad(m)}/${pad(d)}/${y}` : `${pad(d)}/${pad(m)}/${y}`;
}

export function fshort(s) {
  if (!s) return VACIO;
  const [, m, d] = partes(s);
  return LOC.lang === 'en' ? `${MES[m - 1]} ${d}` : `${d} ${MES[m - 1]}`;
}

export function flarga(s) {
  if (!s) return VACIO;
  const [y, m, d] = partes(s);
  return LOC.lang === 'en' ? `${MESL[m - 1]} ${d}, ${y}` : `${d} de ${MESL[m - 1]} de ${y}`;
}

export function mlabel(k) {
  if (!k) return VACIO;
  const [y, m] = String(k).split('-').map(Number);
  if (LOC.lang === 'pt') return `${MESL[m - 1]} de ${y}`;
  return `${MESL[m - 1]} ${y}`;
}

export function fdiaLargo(s) {
  if (!s) return VACIO;
  const [, m, d] = partes(s);
  const dia = diaSemana(s);
  if (LOC.lang === 'en') return `${dia}, ${MESL[m - 1]} ${d}`;
  if (LOC.lang === 'pt') return `${dia}, ${d} de ${MESL[m - 1]}`;
  return `${dia} ${d} de ${MESL[m - 1]}`;
}

// ---------- text ----------

const ENTIDADES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
export const esc = (s) => (s === undefined || s === null ? '' : String(s).replace(/[&<>"']/g, (c) => ENTIDADES[c]));

export const firstName = (s) => String(s ?? '').trim().split(/\s+/)[0] || '';

export function initials(s) {
  const t = String(s ?? '').trim();
  const largas = t.split(/\s+/).filter((w) => w.length > 2).slice(0, 2);
  if (largas.length) return largas.map((w) => w[0]).join('').toUpperCase();
  return t.charAt(0) || '?';
}

export const capital1 = (s) => { const t = String(s ?? ''); return t.charAt(0).toUpperCase() + t.slice(1); };

// A count with its noun in agreement: «1 cuota», «3 cuotas».
export const cantidad = (n, uno, varios) => `${n} ${Number(n) === 1 ? uno : varios}`;

// ---------- number words ----------

const ES_UNI = ['', 'uno', 'dos', 'tres', 'cuatro', 'cinco', 'seis', 'siete', 'ocho', 'nueve', 'diez',
  'once', 'doce', 'trece', 'catorce', 'quince', 'dieciséis', 'diecisiete', 'dieciocho', 'diecinueve', 'veinte',
  'veintiuno', 'veintidós', 'veintitrés', 'veinticuatro', 'veinticinco', 'veintiséis', 'veintisiete', 'veintiocho', 'veintinueve'];
const ES_DEC = ['', '', '', 'treinta', 'cuarenta', 'cincuenta', 'sesenta', 'setenta', 'ochenta', 'noventa'];
const ES_CEN = ['', 'ciento', 'doscientos', 'trescientos', 'cuatrocientos', 'quinientos', 'seiscientos', 'setecientos', 'ochocientos', 'novecientos'];

function es999(n) {
  if (n === 100) return 'cien';
  const c = Math.floor(n / 100), r = n % 100;
  let resto = '';
  if (r > 0 && r < 30) resto = ES_UNI[r];
  else if (r >= 30) resto = ES_DEC[Math.floor(r / 10)] + (r % 10 ? ' y ' + ES_UNI[r % 10] : '');
  return [ES_CEN[c], resto].filter(Boolean).join(' ');
}

// Apocope before a noun: "veintiún mil", "treinta y un millones".
export const apocope = (s) => s.replace(/veintiuno$/, 'veintiún').replace(/uno$/, 'un');

export function letrasES(n) {
  if (n === 0) return 'cero';
  const mill = Math.floor(n / 1e6), miles = Math.floor(n / 1000) % 1000, uni = n % 1000;
  const g = [];
  if (mill) g.push(mill === 1 ? 'un millón' : apocope(letrasES(mill)) + ' millones');
  if (miles) g.push(miles === 1 ? 'mil' : apocope(es999(miles)) + ' mil');
  if (uni) g.push(es999(uni));
  return g.join(' ');
}

const EN_UNI = ['', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven', 'twelve',
  'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
const EN_DEC = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];

function en999(n) {
  const c = Math.floor(n / 100), r = n % 100;
  const resto = r < 20 ? EN_UNI[r] : EN_DEC[Math.floor(r / 10)] + (r % 10 ? '-' + EN_UNI[r % 10] : '');
  return [c ? EN_UNI[c] + ' hundred' : '', resto].filter(Boolean).join(' ');
}

export function letrasEN(n) {
  if (n === 0) return 'zero';
  const bill = Math.floor(n / 1e9), mill = Math.floor(n / 1e6) % 1000, miles = Math.floor(n / 1000) % 1000, uni = n % 1000;
  const g = [];
  if (bill) g.push(letrasEN(bill) + ' billion');
  if (mill) g.push(en999(mill) + ' million');
  if (miles) g.push(en999(miles) + ' thousand');
  if (uni) g.push(en999(uni));
  return g.join(' ');
}

const PT_UNI = ['', 'um', 'dois', 'três', 'quatro', 'cinco', 'seis', 'sete', 'oito', 'nove', 'dez', 'onze', 'doze',
  'treze', 'catorze', 'quinze', 'dezesseis', 'dezessete', 'dezoito', 'dezenove'];
const PT_EUROPEU = { 16: 'dezasseis', 17: 'dezassete', 19: 'dezanove' };
const PT_DEC = ['', '', 'vinte', 'trinta', 'quarenta', 'cinquenta', 'sessenta', 'setenta', 'oitenta', 'noventa'];
const PT_CEN = ['', 'cento', 'duzentos', 'trezentos', 'quatrocentos', 'quinhentos', 'seiscentos', 'setecentos', 'oitocentos', 'novecentos'];

function pt999(n, europeu) {
  if (n === 100) return 'cem';
  const c = Math.floor(n / 100), r = n % 100;
  const uni = (u) => (europeu && PT_EUROPEU[u]) || PT_UNI[u];
  const resto = r < 20 ? uni(r) : PT_DEC[Math.floor(r / 10)] + (r % 10 ? ' e ' + uni(r % 10) : '');
  return [PT_CEN[c], resto].filter(Boolean).join(' e ');
}

export function letrasPT(n, pais = LOC.pais) {
  if (n === 0) return 'zero';
  const europeu = pais === 'PT' || pais === 'AO' || pais === 'MZ';
  const mill = Math.floor(n / 1e6), miles = Math.floor(n / 1000) % 1000, uni = n % 1000;
  const g = [];
  if (mill) g.push(mill === 1 ? 'um milhão' : letrasPT(mill, pais) + ' milhões');
  if (miles) g.push(miles === 1 ? 'mil' : pt999(miles, europeu) + ' mil');
  if (uni) {
    const w = pt999(uni, europeu);
    if (g.length && (uni < 100 || uni % 100 === 0)) return g.join(' ') + ' e ' + w;
    g.push(w);
  }
  return g.join(' ');
}

export function letras(n) {
  if (LOC.lang === 'en') return letrasEN(n);
  if (LOC.lang === 'pt') return letrasPT(n);
  return letrasES(n);
}

export function montoLetras(x, cur = LOC.moneda) {
  const m = monedaDe(cur || LOC.moneda) || MONEDAS.BOB;
  const lang = LOC.lang;
  const [sing, plur] = m[lang] || m.es;
  const v = r2(Math.abs(aNumero(x)));
  const e = Math.floor(v + 1e-9);
  const c = Math.max(0, Math.round((v - e) * 100));
  const s = letras(e);
  const de = e >= 1e6 && e % 1e6 === 0 && lang !== 'en' ? ' de' : '';
  const nombre = e === 1 ? sing : plur;
  const cc = pad(c);
  if (m.dec === 0) return capital1(lang === 'es' ? apocope(s) : s) + de + ' ' + nombre;
  if (lang === 'en') return `${capital1(s)} and ${cc}/100 ${plur}`;
  if (lang === 'pt') return `${capital1(s)}${de} ${nombre} e ${cc}/100`;
  return `${capital1(s)} ${cc}/100 ${plur}`;
}

const SON = { es: 'Son: ', en: 'Amount in words: ', pt: 'Valor por extenso: ' };
export const sonLetras = (x, cur) => (SON[LOC.lang] || SON.es) + montoLetras(x, cur);
