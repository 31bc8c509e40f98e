// Contract templates: which model a country uses and in which language it is written, the table of
// automatic data, and the filling of a template from a loan, its client and the lender's settings.
// Pure apart from the region (`LOC`), which the contract language switches for the time of a filling.
import { LOC } from '../../app/estado.js';
import { CONTRATO_BASE, CONTRATO_GEN } from './generales.js';
import { CONTRATOS_PAIS } from './paises.js';
import { PAIS, nombrePais, dePais, nombreMoneda, idiomaTemporal } from '../../core/region.js';
import { money, montoLetras, pct, flarga, r2 } from '../../core/valores.js';
import { tr, LT, regional } from '../../core/traduccion.js';
import { FREQ_PL, METODO, GARANTIA } from '../../core/finanzas/planes.js';
import { analizar } from '../../core/finanzas/pagos.js';
import { textoTope, teaPlan } from '../../leyes/topes.js';
import '../../i18n/prestamos.js';
import '../../i18n/documentos.js';

export { CONTRATO_BASE, CONTRATO_GEN, CONTRATOS_PAIS };

const tieneClave = (o, k) => typeof k === 'string' && Object.hasOwn(o, k);

export const tieneModelo = (pais = LOC.pais) => pais === 'BO' || tieneClave(CONTRATOS_PAIS, pais);

export function contratoBase(pais = LOC.pais) {
  // the English model is spelt as the rest of the app's English (American in the US)
  const general = LOC.lang === 'en' ? regional(CONTRATO_GEN.en) : CONTRATO_GEN[LOC.lang] || CONTRATO_GEN.es;
  if (pais === 'BO') return LOC.lang === 'es' ? CONTRATO_BASE : general;
  return tieneClave(CONTRATOS_PAIS, pais) ? CONTRATOS_PAIS[pais] : general;
}

export function nombreModelo(pais = LOC.pais) {
  return tieneModelo(pais) ? tr('Modelo de {0}').replace('{0}', nombrePais(pais)) : tr('Modelo general');
}

// A country model is written in the country's language; otherwise the contract follows the app.
export function langContrato(pais = LOC.pais) {
  if (pais !== 'BO' && tieneClave(CONTRATOS_PAIS, pais)) return pais === 'BR' ? 'pt' : 'es';
  return LOC.lang;
}

// Runs fn with the app's texts in the contract's language, and puts the app's language back.
export function conLangContrato(fn, pais = LOC.pais) {
  const antes = LOC.lang;
  const lang = langContrato(pais);
  if (lang === antes) return fn();
  idiomaTemporal(lang);
  try {
    return fn();
  } finally {
    idiomaTemporal(antes);
  }
}

// name → label shown in the editor (translated on drawing), in the order the editor lists them.
export const DATOS_PLANTILLA = [
  ['acreedor_nombre', 'Tu nombre (prestamista)'], ['acreedor_ci', 'Tu documento'], ['acreedor_domicilio', 'Tu domicilio'],
  ['acreedor_celular', 'Tu celular'], ['deudor_nombre', 'Nombre del deudor'], ['deudor_ci', 'Documento del deudor'],
  ['deudor_domicilio', 'Domicilio del deudor'], ['deudor_ocupacion', 'Ocupación del deudor'], ['deudor_celular', 'Celular del deudor'],
  ['doc_identidad', 'Nombre del documento de identidad (CI, DNI…)'], ['monto', 'Capital prestado'], ['monto_letras', 'Capital en letras'],
  ['moneda', 'Moneda'], ['tasa_mensual', 'Interés mensual'], ['tasa_anual', 'Interés anual (nominal)'],
  ['tea', 'Tasa efectiva anual (TEA/TAE)'], ['tope_legal', 'Tope legal vigente'], ['n_cuotas', 'Número de cuotas'],
  ['frecuencia', 'Frecuencia (mensuales, semanales…)'], ['cuota', 'Monto de la cuota'], ['metodo', 'Método de cálculo'],
  ['primera_cuota', 'Fecha de la primera cuota'], ['ultima_cuota', 'Fecha de la última cuota'], ['total_intereses', 'Total de intereses'],
  ['total_pagar', 'Total a pagar'], ['mora_diaria', 'Mora diaria'], ['garantia', 'Garantía'], ['garante', 'Frase del garante (si hay)'],
  ['ciudad', 'Ciudad de firma'], ['fecha_larga', 'Fecha del contrato'], ['codigo', 'Código del préstamo'], ['pais', 'País'],
  ['de_pais', '«de Bolivia», «del Perú»…'],
];
export const NOMBRES_DATOS = new Set(DATOS_PLANTILLA.map(([k]) => k));

const FRASES = {
  sinTope: { es: 'sin tope numérico legal', en: 'no numeric legal cap', pt: 'sem teto numérico legal' },
  variable: { es: ' la primera (monto variable según el plan anexo)', en: ' the first one (amount varies as per the attached schedule)', pt: ' a primeira (valor variável conforme o plano anexo)' },
  bienes: { es: 'la generalidad de sus bienes', en: 'all of his or her assets', pt: 'a generalidade de seus bens' },
  valuada: { es: ', valuada en ', en: ', valued at ', pt: ', avaliada em ' },
  garante: {
    es: ' Asimismo, se constituye en garante personal y codeudor solidario {0}{1}, quien firma el presente en señal de conformidad.',
    en: ' Furthermore, {0}{1} stands as personal guarantor and joint and several co-debtor, and signs this agreement in acceptance.',
    pt: ' Ainda, constitui-se fiador e codevedor solidário {0}{1}, que assina o presente em sinal de concordância.',
  },
  con: { es: ', con ', en: ', holder of ', pt: ', portador de ' },
};

const blanco = (n) => '_'.repeat(n);
const o = (v, n) => (v !== undefined && v !== null && String(v).trim() ? String(v).trim() : blanco(n));
const porcentaje = (x, d) => pct(x, d);

function frasegarante(p) {
  if (p.garantiaTipo !== 'personal' || !String(p.garanteNombre || '').trim()) return '';
  let doc = '';
  const ci = String(p.garanteCi || '').trim();
  if (ci) doc = LOC.pais === 'BO' && LOC.lang === 'es' ? `, con C.I. ${ci}` : `${LT(FRASES.con)}${PAIS().doc} ${ci}`;
  return LT(FRASES.garante).replace('{0}', String(p.garanteNombre).trim()).replace('{1}', doc);
}

function textoGarantia(p) {
  const tipo = tieneClave(GARANTIA, p.garantiaTipo) ? p.garantiaTipo : 'ninguna';
  if (tipo === 'ninguna') return LT(FRASES.bienes);
  let s = tr(GARANTIA[tipo]);
  if (String(p.garantiaDetalle || '').trim()) s += ` (${String(p.garantiaDetalle).trim()})`;
  if (Number(p.garantiaValor) > 0) s += LT(FRASES.valuada) + money(p.garantiaValor, p.moneda || LOC.moneda);
  return s;
}

// The loan as agreed: restructurings removed and no payments, so a contract always shows its first plan.
export function analisisInicial(p, A, hoy) {
  return analizar({ ...p, reest: [] }, [], [], A, hoy);
}

// name → value for one loan, in the current language (call it inside `conLangContrato`).
export function valoresPlantilla(p, cliente, A, hoy) {
  const a = analisisInicial(p, A, hoy);
  const mon = p.moneda || LOC.moneda;
  const c = cliente || {};
  const ac = A.acreedor || {};
  const filas = a.filas;
  const primera = filas[0], ultima = filas[filas.length - 1];
  const lang = tieneClave(FREQ_PL, LOC.lang) ? LOC.lang : 'es';
  const met = tr(METODO[a.met] || METODO.frances).split(' ·')[0];
  let cuota = money(primera ? primera.cuota : 0, mon);
  if (a.met !== 'frances' && a.met !== 'flat') cuota += LT(FRASES.variable);
  const tea = teaPlan(a.capitalPrestado, filas, p.fecha);
  const ci = String(c.ci || '').trim();
  return {
    acreedor_nombre: o(ac.nombre, 18), acreedor_ci: o(ac.ci, 10), acreedor_domicilio: o(ac.domicilio, 18), acreedor_celular: o(ac.celular, 10),
    deudor_nombre: o(c.nombre, 18),
    deudor_ci: ci ? [ci, String(c.ciExp || '').trim()].filter(Boolean).join(' ') : blanco(10),
    deudor_domicilio: o([c.direccion, c.zona, c.ciudad].map((x) => String(x || '').trim()).filter(Boolean).join(', '), 18),
    deudor_ocupacion: o(c.ocupacion, 10), deudor_celular: o(c.celular, 10),
    doc_identidad: PAIS().doc,
    monto: money(p.capital, mon), monto_letras: montoLetras(p.capital, mon), moneda: nombreMoneda(mon),
    tasa_mensual: porcentaje(a.tm, 2), tasa_anual: porcentaje(a.tm * 12, 2), tea: porcentaje(tea, 2),
    tope_legal: textoTope(A, LOC.lang, A.pais || LOC.pais) || LT(FRASES.sinTope),
    n_cuotas: String(a.n), frecuencia: FREQ_PL[lang][p.frecuencia] || FREQ_PL[lang].mensual, cuota,
    metodo: LOC.lang === 'en' ? met : met.toLowerCase(),
    primera_cuota: primera ? flarga(primera.fecha) : '', ultima_cuota: ultima ? flarga(ultima.fecha) : '',
    total_intereses: money(r2(a.totalInt), mon), total_pagar: money(a.total, mon),
    mora_diaria: porcentaje(a.tasaPactada, 3),
    garantia: textoGarantia(p), garante: frasegarante(p),
    ciudad: o(A.ciudad, 10), fecha_larga: flarga(p.fecha), codigo: p.codigo || '',
    pais: nombrePais(LOC.pais), de_pais: dePais(LOC.pais),
  };
}

// Each name of letters, digits and "_" in double braces is replaced; an unknown one stays as written.
export function rellenar(texto, valores) {
  return String(texto).replace(/\{\{([A-Za-z0-9_]+)\}\}/g, (m, k) => (tieneClave(valores, k) ? valores[k] : m));
}

// The template in force: the lender's own when set, else the country's model.
export const plantillaVigente = (A) => (String(A.plantilla || '').trim() ? A.plantilla : contratoBase(A.pais || LOC.pais));

// The filled contract of a loan, written in the contract's language. `texto` replaces the template
// (the editor's preview fills the text being edited).
export function llenarPlantilla(p, cliente, A, hoy, texto = plantillaVigente(A)) {
  return conLangContrato(() => rellenar(texto, valoresPlantilla(p, cliente, A, hoy)), A.pais || LOC.pais);
}

const INTRO = /(?:en adelante|denominará|doravante|hereinafter)[,:]?\s+(?:se denominará )?["«“]?((?:(?:EL|LA|O|A|THE) )?[A-ZÁÉÍÓÚÑÃÕÇ]{4,})/g;

// The two party names for the signatures (lender, borrower), or null when the text names fewer.
export function rolesContrato(texto) {
  const hallados = [...String(texto).matchAll(INTRO)].map((m) => m[1]);
  return hallados.length >= 2 ? hallados.slice(0, 2) : null;
}

// The loan the preview fills when the book has none.
export function prestamoMuestra(A, hoy) {
  const cap = Number(A.tasaMax) || 0;
  const tasa = cap > 0 && cap < 0.03 ? Math.round(cap * 1e4) / 1e4 : 0.03;
  return {
    p: { id: 'muestra', codigo: 'PR-0000', capital: 5000, tasa, tipoTasa: 'mensual', n: 6, frecuencia: 'mensual', metodo: 'frances', fecha: hoy, moneda: A.moneda || LOC.moneda, garantiaTipo: 'ninguna' },
    cliente: { nombre: 'Nombre del Deudor (ejemplo)', ci: '1234567', direccion: 'Calle Ejemplo 123', ciudad: A.ciudad || '', ocupacion: 'Comerciante', celular: '70000000' },
  };
}
