// Fixed catalogs of the region: languages, countries, currencies, Bolivian issuing departments
// and the client-file items, whose labels depend on the country's ID document and the language.

export const IDIOMAS = { es: 'Español', en: 'English', pt: 'Português' };

// Locale used for "OT" (any other country), by language.
export const LOCALE_IDIOMA = { es: 'es-ES', en: 'en-US', pt: 'pt-BR' };

const P = (es, en, pt, moneda, tel, idioma, locale, doc, digitos, ciudad) =>
  ({ nombre: { es, en: en ?? es, pt: pt ?? es }, moneda, tel, idioma, locale, doc, digitos, ciudad, tasaMax: 0 });

// Order matters: "OT" is last.
export const PAISES = {
  AR: P('Argentina', null, null, 'ARS', '549', 'es', 'es-AR', 'DNI', 10, 'Buenos Aires'),
  BO: { ...P('Bolivia', 'Bolivia', 'Bolívia', 'BOB', '591', 'es', 'es-BO', 'CI', 8, 'Santa Cruz de la Sierra'), tasaMax: 0.03 },
  BR: P('Brasil', 'Brazil', 'Brasil', 'BRL', '55', 'pt', 'pt-BR', 'CPF', 11, 'São Paulo'),
  CA: P('Canadá', 'Canada', 'Canadá', 'CAD', '1', 'en', 'en-CA', 'ID', 10, 'Toronto'),
  CL: P('Chile', null, null, 'CLP', '56', 'es', 'es-CL', 'RUT', 9, 'Santiago'),
  CO: P('Colombia', 'Colombia', 'Colômbia', 'COP', '57', 'es', 'es-CO', 'CC', 10, 'Bogotá'),
  CR: P('Costa Rica', null, null, 'CRC', '506', 'es', 'es-CR', 'Cédula', 8, 'San José'),
  CU: P('Cuba', null, null, 'CUP', '53', 'es', 'es-CU', 'CI', 8, 'La Habana'),
  DO: P('República Dominicana', 'Dominican Republic', 'República Dominicana', 'DOP', '1', 'es', 'es-DO', 'Cédula', 10, 'Santo Domingo'),
  EC: P('Ecuador', 'Ecuador', 'Equador', 'USD', '593', 'es', 'es-EC', 'Cédula', 9, 'Quito'),
  SV: P('El Salvador', null, null, 'USD', '503', 'es', 'es-SV', 'DUI', 8, 'San Salvador'),
  ES: P('España', 'Spain', 'Espanha', 'EUR', '34', 'es', 'es-ES', 'DNI', 9, 'Madrid'),
  US: P('Estados Unidos', 'United States', 'Estados Unidos', 'USD', '1', 'en', 'en-US', 'ID', 10, ''),
  GT: P('Guatemala', null, null, 'GTQ', '502', 'es', 'es-GT', 'DPI', 8, 'Ciudad de Guatemala'),
  HN: P('Honduras', null, null, 'HNL', '504', 'es', 'es-HN', 'DNI', 8, 'Tegucigalpa'),
  MX: P('México', 'Mexico', 'México', 'MXN', '52', 'es', 'es-MX', 'INE', 10, 'Ciudad de México'),
  NI: P('Nicaragua', 'Nicaragua', 'Nicarágua', 'NIO', '505', 'es', 'es-NI', 'Cédula', 8, 'Managua'),
  PA: P('Panamá', 'Panama', 'Panamá', 'USD', '507', 'es', 'es-PA', 'Cédula', 8, 'Ciudad de Panamá'),
  PY: P('Paraguay', 'Paraguay', 'Paraguai', 'PYG', '595', 'es', 'es-PY', 'CI', 9, 'Asunción'),
  PE: P('Perú', 'Peru', 'Peru', 'PEN', '51', 'es', 'es-PE', 'DNI', 9, 'Lima'),
  PR: P('Puerto Rico', 'Puerto Rico', 'Porto Rico', 'USD', '1', 'es', 'es-PR', 'ID', 10, 'San Juan'),
  UY: P('Uruguay', 'Uruguay', 'Uruguai', 'UYU', '598', 'es', 'es-UY', 'CI', 8, 'Montevideo'),
  VE: P('Venezuela', null, null, 'VES', '58', 'es', 'es-VE', 'CI', 10, 'Caracas'),
  PT: P('Portugal', null, null, 'EUR', '351', 'pt', 'pt-PT', 'CC', 9, 'Lisboa'),
  AO: P('Angola', null, null, 'AOA', '244', 'pt', 'pt-AO', 'BI', 9, 'Luanda'),
  MZ: P('Mozambique', 'Mozambique', 'Moçambique', 'MZN', '258', 'pt', 'pt-MZ', 'BI', 9, 'Maputo'),
  GB: P('Reino Unido', 'United Kingdom', 'Reino Unido', 'GBP', '44', 'en', 'en-GB', 'ID', 10, 'London'),
  OT: P('Otro país', 'Other country', 'Outro país', 'USD', '', '', '', 'ID', 0, ''),
};

// sim: local symbol; intl: symbol printed when the currency is not the main one (null: none);
// despues: symbol after the amount; demo: what one boliviano of the example data becomes.
const M = (sim, intl, dec, despues, demo, es, en, pt) => ({ sim, intl, dec, despues, demo, es, en, pt });

export const MONEDAS = {
  BOB: M('Bs', null, 2, false, 1, ['boliviano', 'bolivianos'], ['boliviano', 'bolivianos'], ['boliviano', 'bolivianos']),
  USD: M('$', 'US$', 2, false, 0.15, ['dólar estadounidense', 'dólares estadounidenses'], ['US dollar', 'US dollars'], ['dólar americano', 'dólares americanos']),
  EUR: M('€', null, 2, false, 0.13, ['euro', 'euros'], ['euro', 'euros'], ['euro', 'euros']),
  ARS: M('$', 'AR$', 2, false, 150, ['peso argentino', 'pesos argentinos'], ['Argentine peso', 'Argentine pesos'], ['peso argentino', 'pesos argentinos']),
  BRL: M('R$', null, 2, false, 0.8, ['real', 'reales'], ['Brazilian real', 'Brazilian reais'], ['real', 'reais']),
  CAD: M('$', 'CA$', 2, false, 0.2, ['dólar canadiense', 'dólares canadienses'], ['Canadian dollar', 'Canadian dollars'], ['dólar canadense', 'dólares canadenses']),
  CLP: M('$', 'CLP$', 0, false, 140, ['peso chileno', 'pesos chilenos'], ['Chilean peso', 'Chilean pesos'], ['peso chileno', 'pesos chilenos']),
  COP: M('$', 'COL$', 0, false, 600, ['peso colombiano', 'pesos colombianos'], ['Colombian peso', 'Colombian pesos'], ['peso colombiano', 'pesos colombianos']),
  CRC: M('₡', null, 0, false, 75, ['colón', 'colones'], ['Costa Rican colón', 'Costa Rican colones'], ['colón', 'colones']),
  CUP: M('$', 'CUP', 2, false, 3.5, ['peso cubano', 'pesos cubanos'], ['Cuban peso', 'Cuban pesos'], ['peso cubano', 'pesos cubanos']),
  DOP: M('RD$', null, 2, false, 9, ['peso dominicano', 'pesos dominicanos'], ['Dominican peso', 'Dominican pesos'], ['peso dominicano', 'pesos dominicanos']),
  GBP: M('£', null, 2, false, 0.11, ['libra esterlina', 'libras esterlinas'], ['pound sterling', 'pounds sterling'], ['libra esterlina', 'libras esterlinas']),
  GTQ: M('Q', null, 2, false, 1.1, ['quetzal', 'quetzales'], ['quetzal', 'quetzales'], ['quetzal', 'quetzais']),
  HNL: M('L', null, 2, false, 3.7, ['lempira', 'lempiras'], ['lempira', 'lempiras'], ['lempira', 'lempiras']),
  MXN: M('$', 'MX$', 2, false, 2.6, ['peso mexicano', 'pesos mexicanos'], ['Mexican peso', 'Mexican pesos'], ['peso mexicano', 'pesos mexicanos']),
  NIO: M('C$', null, 2, false, 5.3, ['córdoba', 'córdobas'], ['córdoba', 'córdobas'], ['córdoba', 'córdobas']),
  PEN: M('S/', null, 2, false, 0.5, ['sol', 'soles'], ['sol', 'soles'], ['sol', 'soles']),
  PYG: M('Gs.', null, 0, false, 1100, ['guaraní', 'guaraníes'], ['guaraní', 'guaraníes'], ['guarani', 'guaranis']),
  UYU: M('$', '$U', 2, false, 6, ['peso uruguayo', 'pesos uruguayos'], ['Uruguayan peso', 'Uruguayan pesos'], ['peso uruguaio', 'pesos uruguaios']),
  VES: M('Bs.', 'VES', 2, false, 20, ['bolívar', 'bolívares'], ['bolívar', 'bolívares'], ['bolívar', 'bolívares']),
  AOA: M('Kz', null, 2, true, 130, ['kwanza', 'kwanzas'], ['kwanza', 'kwanzas'], ['kwanza', 'kwanzas']),
  MZN: M('MT', null, 2, true, 9, ['metical', 'meticais'], ['metical', 'meticais'], ['metical', 'meticais']),
};

// Lookups that never reach the objects' prototype: codes come from stored and synced records.
export const monedaDe = (c) => (typeof c === 'string' && Object.hasOwn(MONEDAS, c) ? MONEDAS[c] : null);
export const paisDe = (k) => (typeof k === 'string' && Object.hasOwn(PAISES, k) ? PAISES[k] : null);

export const EXPEDIDO = ['SC', 'LP', 'CB', 'OR', 'PT', 'CH', 'TJ', 'BE', 'PD', 'QR'];

// Client-file items; rebuilt in place by `rehacerDocs` when the language or country changes.
export const DOCS = [];

const LADO = { es: [' anverso', ' reverso'], en: [' (front)', ' (back)'], pt: [' (frente)', ' (verso)'] };

export function rehacerDocs(doc, lang) {
  const [a, r] = LADO[lang] || LADO.es;
  DOCS.splice(0, DOCS.length,
    { k: 'rostro', t: 'Foto del cliente' },
    { k: 'ci_a', t: doc + a },
    { k: 'ci_r', t: doc + r },
    { k: 'huella', t: 'Huella dactilar' },
    { k: 'firma', t: 'Firma' },
    { k: 'ubicacion', t: 'Ubicación GPS' },
    { k: 'fachada', t: 'Fachada del domicilio' });
}
rehacerDocs(PAISES.BO.doc, 'es');
