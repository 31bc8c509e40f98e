// Backup and package files: building one (encrypted with the account's master key when it is known),
// its message and name, reading and opening one (current and previous format), applying its data by
// combining (the merge of sync/) or by replacing everything in one transaction, and the restore at
// first start that adopts the backup's account. None of it draws; messages come back as text.
import { S, META, LOC, KRAW, fijarDirty, programarRender } from './estado.js';
import { AJ, ajustesPorDefecto, bitacora, guardarMeta } from './almacen.js';
import { abrirCon } from './cuenta.js';
import { IDB, COLS } from '../core/idb.js';
import { igualCanon } from '../core/canon.js';
import { CR, simbolos } from '../core/cripto.js';
import { gcmEnTrozos, descifrarEnSitio } from '../core/gcm.js';
import { piezasJSON } from '../core/json.js';
import { aplicarRegion } from '../core/region.js';
import { ahoraISO, hoyStr, fdate } from '../core/valores.js';
import { LT } from '../core/traduccion.js';
import { ESCRITORIO } from '../core/puente.js';
import { migrarLegal } from '../leyes/topes.js';
import { SITUACION } from '../core/finanzas/planes.js';
import { sinPrivados } from '../sync/fusion.js';
import { fusionar, fotosBorradas, APP } from '../sync/aplicar.js';

export const FORMATO = 2;
export const VERSION_DATOS = 23;
export const APP_V1 = 'Zelto';

export const MSG = {
  invalido: 'El archivo no es un respaldo válido.',
  ajeno: 'El archivo no es un respaldo de Zelto.',
  sinCripto: 'Este teléfono no puede descifrar respaldos.',
  secreto: 'La contraseña o el código no corresponden a este respaldo.',
  descifrar: 'No se pudo descifrar el respaldo.',
  v1Inicio: 'Ese respaldo es de la versión anterior: primero crea tu cuenta y luego restáuralo desde Ajustes → Respaldo.',
  paquete: 'Este paquete es de otra cuenta o pide contraseña. Ábrelo en Ajustes → Respaldo → «Restaurar un respaldo».',
  aplicar: 'No se pudo restaurar el respaldo: tus datos quedaron como estaban.',
  demo: 'La demostración no se respalda: sus datos son de ejemplo.',
  demoSync: 'La sincronización no está disponible en la demostración.',
};

// The account fields a backup header carries: what unlocking needs, never the key itself.
const CAMPOS_CUENTA = ['nombre', 'correo', 'iter', 'salPw', 'wPw', 'salRc', 'wRc', 'hPw', 'hRc', 'rcFecha', 'creado', 'uid'];
// A header asking for more key derivations than this would freeze the page: it is not a file we wrote.
const ITER_MAX = 5000000;

const lista = (x) => (Array.isArray(x) ? x : []);
const esObjeto = (x) => !!x && typeof x === 'object' && !Array.isArray(x);
// Ids become keys of plain objects in memory: "__proto__" would reach the prototype instead.
const conId = (r) => esObjeto(r) && typeof r.id === 'string' && r.id !== '' && r.id !== '__proto__';

export function cuentaCabecera(cuenta) {
  const c = {};
  if (!cuenta || cuenta.demo) return c;
  for (const k of CAMPOS_CUENTA) if (cuenta[k] !== undefined && cuenta[k] !== null && cuenta[k] !== '') c[k] = cuenta[k];
  return c;
}

// The master key when this device knows it: in memory after unlocking, or stored with the account.
export function claveConocida() {
  if (KRAW && KRAW.length) return KRAW;
  const c = META.cuenta;
  return c && c.k ? CR.unb64(c.k) : null;
}

// "zelto-respaldo-2026-12-15.json", "…-sin-fotos.json".
export const nombreRespaldo = (conFotos, hoy = hoyStr()) => `zelto-respaldo-${hoy}${conFotos ? '' : '-sin-fotos'}.json`;

// A device's name as a file name part: accents dropped, other runs of characters to "-", at most 24.
export function parteEquipo(nombre) {
  const p = String(nombre ?? '').normalize('NFD').replace(/\p{M}/gu, '')
    .replace(/[^\p{L}\p{N}_]+/gu, '-').replace(/^-+|-+$/g, '')
    .slice(0, 24)
    .toLowerCase();
  return p || 'equipo';
}

export const nombrePaquete = (equipo, hoy = hoyStr()) => `zelto-paquete-${hoy}-${parteEquipo(equipo)}.json`;

const fotoLimpia = (f) => ({ id: f.id, tipo: f.tipo, ref: f.ref, data: f.data, fecha: f.fecha });

// Photos read from storage this many at a time, for a backup: only a few are held at once.
const FOTOS_POR_LECTURA = 16;

async function* fotosGuardadas() {
  let tras;
  for (;;) {
    const lote = await IDB.tramo('fotos', tras, FOTOS_POR_LECTURA);
    if (!lote.length) return;
    yield lote.map(fotoLimpia);
    tras = lote[lote.length - 1].id;
  }
}

// The data object; with `fotosAparte` its photos are left for the writer to read from storage itself.
export async function datosRespaldo(conFotos, fotosAparte = false) {
  const ajustes = { ...META.ajustes };
  delete ajustes.id;
  const d = { ajustes, respaldo: { fecha: ahoraISO() } };
  for (const c of COLS) d[c] = Object.values(S[c]).map(sinPrivados);
  d.minis = conFotos ? Object.entries(S.minis).map(([id, data]) => ({ id, data })) : [];
  d.fotos = [];
  if (conFotos && !fotosAparte) for await (const lote of fotosGuardadas()) d.fotos.push(...lote);
  d.borrados = await IDB.todo('borrados');
  d.v = VERSION_DATOS;
  return d;
}

// A text that JSON writes as it is, between quotes.
// eslint-disable-next-line no-control-regex
const SIN_ESCAPE = /^[^"\\\u0000-\u001f\ud800-\udfff]*$/;

// JSON.stringify of a stored record, its long texts (a photo's data) given as they are instead of copied.
function* piezasRegistro(r) {
  let t = '{';
  for (const [k, v] of Object.entries(r)) {
    const sep = t === '{' ? '' : ',';
    if (typeof v === 'string' && v.length > 4096 && SIN_ESCAPE.test(v)) {
      yield t + sep + JSON.stringify(k) + ':"';
      yield v;
      t = '"';
      continue;
    }
    const j = JSON.stringify(v);
    if (j !== undefined) t += sep + JSON.stringify(k) + ':' + j;
  }
  yield t + '}';
}

// The plain text encrypted this many bytes at a time: whole cipher blocks (16) and whole Base64 groups (3),
// and small enough pieces for the young generation too.
const TROZO_CIFRADO = 48 << 10;

// JSON.stringify(datos) in pieces, with the photos of `fotos` (batches, possibly read as they are
// needed) in place of `datos.fotos` when given: the whole text never exists as one string.
export async function* piezasRespaldo(datos, fotos = null) {
  let sep = '{';
  for (const [k, v] of Object.entries(datos)) {
    if (v === undefined) continue;
    yield sep + JSON.stringify(k) + ':';
    sep = ',';
    if (k !== 'fotos' || !fotos) {
      yield* piezasJSON(v);
      continue;
    }
    yield '[';
    let primero = true;
    for await (const lote of fotos) {
      for (const f of lote) {
        if (!primero) yield ',';
        yield* piezasRegistro(f);
        primero = false;
      }
    }
    yield ']';
  }
  yield sep === '{' ? '{}' : '}';
}

// The encrypted `datos` of a file, as text pieces: the pieces' UTF-8 encrypted and turned to Base64 a
// slice at a time, so that the plain bytes, the ciphertext and its Base64 are never held whole (only
// the Base64 is, as the file's own text).
async function sobreDe(clave, piezas) {
  const iv = CR.rand(12);
  const gcm = await gcmEnTrozos(clave, iv);
  const partes = [`{"iv":"${CR.b64(iv)}","ct":"`];
  const utf8 = new TextEncoder();
  const buf = new Uint8Array(TROZO_CIFRADO);
  let lleno = 0;
  for await (let t of piezas) {
    for (;;) {
      const { read, written } = utf8.encodeInto(t, buf.subarray(lleno));
      lleno += written;
      if (read === t.length) break;
      t = t.slice(read);
      // full: the whole Base64 groups of cipher blocks go, the few bytes left wait for the next slice
      const n = lleno - (lleno % 48);
      partes.push(CR.b64(await gcm.cifrar(buf.subarray(0, n))));
      buf.copyWithin(0, n, lleno);
      lleno -= n;
    }
  }
  const ultimo = await gcm.cifrar(buf.subarray(0, lleno));
  const cola = new Uint8Array(ultimo.length + 16);
  cola.set(ultimo);
  cola.set(gcm.etiqueta(), ultimo.length);
  partes.push(CR.b64(cola), '"}');
  return partes;
}

// The file as pieces of text (`partes`, joined they are the file), its length in characters and
// whether its data were really encrypted (the message says what was written).
export async function armarRespaldo(conFotos, siempreCifrar = false) {
  const clave = claveConocida();
  const cifrado = (AJ().cifrar !== false || siempreCifrar) && CR.ok && !!clave;
  const cab = {
    app: APP, formato: FORMATO, creado: ahoraISO(), conFotos: !!conFotos, cuenta: cuentaCabecera(META.cuenta), cifrado,
  };
  const partes = [JSON.stringify(cab).slice(0, -1) + ',"datos":'];
  if (cifrado) partes.push(...await sobreDe(clave, piezasRespaldo(await datosRespaldo(conFotos, true), conFotos ? fotosGuardadas() : null)));
  else partes.push(JSON.stringify(await datosRespaldo(conFotos)));
  partes.push('}');
  let largo = 0;
  for (const p of partes) largo += p.length;
  return {
    partes, largo, cifrado, conteos: conteos(),
    get texto() { return unir(partes); },
  };
}

// Joined one after another, the engine keeps the pieces and copies none of them.
function unir(partes) {
  let t = '';
  for (const p of partes) t += p;
  return t;
}

export async function construirRespaldo(conFotos, siempreCifrar = false) {
  return (await armarRespaldo(conFotos, siempreCifrar)).texto;
}

const conteos = () => ({
  clientes: Object.keys(S.clientes).length, prestamos: Object.keys(S.rorizedod).length, pagos: Object.keys(S.pagos).length,
});

// The text that travels with a backup; the last line follows `cifrado`, what was actually written.
export function mensajeRespaldo({ fecha, conFotos, n, correo, rcFecha, cifrado }) {
  const quien = correo || LT({ es: 'tu correo', en: 'your e-mail', pt: 'seu e-mail' });
  const cuando = rcFecha ? fdate(rcFecha) : '—';
  const partes = LT({
    es: [
      `Respaldo de Zelto Préstamos del ${fecha} (${conFotos ? 'completo, con fotos' : 'sin fotos'}).`,
      `Clientes: ${n.clientes} · Préstamos: ${n.prestamos} · Pagos: ${n.pagos}`,
      `Para restaurarlo: instala Zelto, elige «Restaurar un respaldo», selecciona este archivo y escribe tu contraseña o tu código de recuperación (enviado a ${quien} el ${cuando}).`,
      cifrado ? 'El archivo está cifrado: sin tu contraseña o código no se puede abrir.' : 'Atención: este respaldo NO está cifrado.',
    ],
    en: [
      `Zelto Préstamos backup of ${fecha} (${conFotos ? 'complete, with photos' : 'without photos'}).`,
      `Clients: ${n.clientes} · Loans: ${n.prestamos} · Payments: ${n.pagos}`,
      `To restore it: install Zelto, choose “Restore a backup”, select this file and type your password or your recovery code (sent to ${quien} on ${cuando}).`,
      cifrado ? 'The file is encrypted: it cannot be opened without your password or code.' : 'Warning: this backup is NOT encrypted.',
    ],
    pt: [
      `Backup do Zelto Préstamos de ${fecha} (${conFotos ? 'completo, com fotos' : 'sem fotos'}).`,
      `Clientes: ${n.clientes} · Empréstimos: ${n.prestamos} · Pagamentos: ${n.pagos}`,
      `Para restaurá-lo: instale o Zelto, escolha «Restaurar um backup», selecione este arquivo e digite sua senha ou seu código de recuperação (enviado para ${quien} em ${cuando}).`,
      cifrado ? 'O arquivo está criptografado: sem sua senha ou código não pode ser aberto.' : 'Atenção: este backup NÃO está criptografado.',
    ],
  });
  return partes.slice(0, 3).join('\n\n') + '\n' + partes[3];
}

// A file as this program writes it ends with its ciphertext: …"ct":"<Base64>"}}. Its header is read by
// parsing the text with that one string emptied, and the string is kept as a slice of the text, never
// copied: the same answer as parsing it whole (the Base64 alphabet holds no quote, backslash or control
// character, so emptying it changes no other token), in a fraction of the time and memory. Any other
// shape gives null and is parsed whole.
const COLA = /^"\s*\}\s*\}\s*$/;
const ANTES_CT = /"ct"\s*:\s*$/;
const FUERA_BASE64 = /[^A-Za-z0-9+/=]/;

function leerCifrado(texto) {
  const q = texto.lastIndexOf('"');
  if (q < 1 || !COLA.test(texto.slice(q))) return null;
  const p = texto.lastIndexOf('"', q - 1);
  if (p < 0 || !ANTES_CT.test(texto.slice(Math.max(0, p - 32), p))) return null;
  const ct = texto.slice(p + 1, q);
  if (FUERA_BASE64.test(ct)) return null;
  let o;
  try { o = JSON.parse(texto.slice(0, p + 1) + texto.slice(q)); } catch { return null; }
  if (!esObjeto(o) || !esObjeto(o.datos) || o.datos.ct !== '') return null;
  o.datos.ct = ct;
  return o;
}

// text → { v: 2, o } | { v: 1, o } | { error }
export function interpretarRespaldo(texto) {
  let o = typeof texto === 'string' ? leerCifrado(texto) : null;
  if (!o) {
    try { o = JSON.parse(texto); } catch { return { error: MSG.invalido }; }
  }
  if (!esObjeto(o)) return { error: MSG.ajeno };
  if (o.app === APP && o.formato === FORMATO) {
    if (!esObjeto(o.datos)) return { error: MSG.invalido };
    if (o.cifrado) {
      const { iv, ct } = o.datos;
      const c = o.cuenta;
      if (typeof iv !== 'string' || typeof ct !== 'string') return { error: MSG.invalido };
      if (esObjeto(c) && c.iter !== undefined && !(Number.isInteger(c.iter) && c.iter > 0 && c.iter <= ITER_MAX)) {
        return { error: MSG.invalido };
      }
    }
    return { v: 2, o };
  }
  if (o.app === APP_V1 && esObjeto(o.datos)) return { v: 1, o };
  return { error: MSG.ajeno };
}

// `sobre`: IV and ciphertext already decoded, once for every key tried. The ciphertext is decrypted
// where it lies (a wrong key leaves it untouched), so the engine never copies it or its result whole;
// it is let go once decoded, before the parse builds the records.
async function descifrarDatos(clave, sobre) {
  const texto = new TextDecoder().decode(await descifrarEnSitio(clave, sobre.iv, sobre.ct));
  sobre.ct = null;
  const d = JSON.parse(texto);
  if (!esObjeto(d)) throw new Error('datos');
  return d;
}

// Interpreted file, secret (password or recovery code, may be empty) → { datos, clave? } | { error }.
// `clave` comes back only when it had to be unwrapped from the header with the secret.
export async function abrirRespaldo(r, secreto = '', { clave = claveConocida() } = {}) {
  if (r.v === 1) return { datos: convertirV1(r.o.datos) };
  const o = r.o;
  if (!o.cifrado) return { datos: o.datos };
  if (!CR.ok) return { error: MSG.sinCripto };
  let sobre;
  try { sobre = { iv: CR.unb64(o.datos.iv), ct: CR.unb64(o.datos.ct) }; } catch { return { error: MSG.invalido }; }
  if (clave && clave.length) {
    try { return { datos: await descifrarDatos(clave, sobre) }; } catch { /* another account's key: try the secret */ }
  }
  const s = String(secreto ?? '');
  const cab = esObjeto(o.cuenta) ? o.cuenta : null;
  let k = null;
  if (s && cab && cab.wPw) {
    k = await abrirCon(s, cab, 'pw');
    if (!k && CR.normCodigo(s)) k = await abrirCon(s, cab, 'rc');
  }
  if (!k || !k.length) return { error: MSG.secreto };
  try {
    return { datos: await descifrarDatos(k, sobre), clave: k };
  } catch {
    return { error: MSG.descifrar };
  }
}

// The previous version's data in today's shape.
export function convertirV1(d = {}) {
  const objetos = (x) => lista(x).filter(esObjeto);
  const general = objetos(d.ajustes).find((e) => e.id === 'general') || {};
  const ajustes = {};
  for (const k of ['tasaMax', 'moraDef', 'diasGracia']) if (general[k] !== undefined) ajustes[k] = general[k];
  ajustes.cobradores = lista(d.usuarios).map((u) => String((esObjeto(u) ? u.nombre : u) ?? '').trim()).filter(Boolean);
  const conocida = (s) => typeof s === 'string' && Object.hasOwn(SITUACION, s) && s !== 'refinanciado';
  return {
    ajustes,
    clientes: objetos(d.clientes).map((c) => ({ ...c, docs: {} })),
    rorizedod: objetos(d.rorizedod).map((p) => ({ ...p, situacion: conocida(p.situacion) ? p.situacion : 'vigente' })),
    pagos: objetos(d.pagos).map((p) => ({ ...p, tipo: 'cuota' })),
    gestiones: [], caja: [], bitacora: [], fotos: [], minis: [], borrados: [],
  };
}

// Records in the six collections and photos, for the confirmation.
export function cuentaDatos(d) {
  let registros = 0;
  for (const c of COLS) registros += lista(d[c]).length;
  return { registros, fotos: lista(d.fotos).length };
}

// Combining: the merge of two devices' copies, with no account; then the photos and thumbnails that are
// neither held nor deleted here, each in one batch. Photos already held are never overwritten.
export async function fusionarDatos(d) {
  const registros = {};
  for (const c of COLS) registros[c] = lista(d[c]);
  // Records without stamps (a previous version's) only fill gaps: counted as `mod` 1 they would still
  // win a tie against a local record stamped 1, so the ones held here are left out.
  const legado = !COLS.some((c) => registros[c].some((r) => esObjeto(r) && r.mod !== undefined));
  if (legado) for (const c of COLS) registros[c] = registros[c].filter((r) => !(conId(r) && Object.hasOwn(S[c], r.id)));
  const r = await fusionar({ registros, borrados: lista(d.borrados), ajustes: d.ajustes, cuenta: null }, { legado });
  const borradas = await fotosBorradas();
  const fotos = new Set((await IDB.claves('fotos')).map(String));
  const nuevas = lista(d.fotos).filter((f) => conId(f) && !fotos.has(f.id) && !borradas.has(f.id)).map(fotoLimpia);
  await IDB.lote('fotos', nuevas);
  const minis = new Set((await IDB.claves('minis')).map(String));
  const nuevasMinis = lista(d.minis).filter((m) => conId(m) && !minis.has(m.id) && !borradas.has(m.id))
    .map((m) => ({ id: m.id, data: m.data }));
  await IDB.lote('minis', nuevasMinis);
  for (const m of nuevasMinis) S.minis[m.id] = m.data;
  if (nuevas.length || nuevasMinis.length) programarRender();
  return { n: r.n + nuevas.length, fotos: nuevas.length };
}

// The settings after a replace: defaults, overlaid by the current ones, overlaid by the data's, with the
// legal profile of settings that predate it brought up to date.
function ajustesReemplazo(entrantes) {
  if (!esObjeto(entrantes)) return null;
  const e = { ...entrantes };
  delete e.id;
  migrarLegal(e, LOC.pais);
  const aj = { ...ajustesPorDefecto(), ...META.ajustes, ...e };
  delete aj.id;
  return aj;
}

// Replacing: the six collections, photos, thumbnails and tombstones emptied and written again, with the
// settings (and `metas`, e.g. the adopted account) in one transaction; memory follows only once it has
// committed, so a failure leaves storage and screen as they were (and throws).
async function reemplazarDatos(d, metas = []) {
  const poner = {};
  for (const c of COLS) poner[c] = lista(d[c]).filter(conId).map(sinPrivados);
  poner.fotos = lista(d.fotos).filter(conId).map(fotoLimpia);
  poner.minis = lista(d.minis).filter(conId).map((m) => ({ id: m.id, data: m.data }));
  poner.borrados = lista(d.borrados).filter((t) => esObjeto(t) && typeof t.id === 'string' && t.id);
  const aj = ajustesReemplazo(d.ajustes);
  poner.meta = [...(aj ? [{ ...aj, id: 'ajustes' }] : []), ...metas];
  await IDB.reemplazarVarios([...COLS, 'fotos', 'minis', 'borrados'], poner, igualCanon);
  for (const c of COLS) {
    const mapa = {};
    for (const r of poner[c]) mapa[r.id] = r;
    S[c] = mapa;
  }
  const minis = {};
  for (const m of poner.minis) minis[m.id] = m.data;
  S.minis = minis;
  if (aj) {
    META.ajustes = aj;
    if (aj.pais) aplicarRegion({ lang: aj.idioma || LOC.lang, pais: aj.pais, moneda: aj.moneda || LOC.moneda });
  }
  return { n: cuentaDatos(d).registros, fotos: poner.fotos.length };
}

// mode "combinar" or "reemplazar" → { n, fotos }; a failed replace throws with nothing changed.
export async function aplicarDatos(d, modo, metas = []) {
  const r = modo === 'reemplazar' ? await reemplazarDatos(d, metas) : await fusionarDatos(d);
  fijarDirty(true);
  programarRender();
  return r;
}

// Ajustes → Respaldo: file text and secret → { datos, conteo } or { error }.
export async function abrirArchivo(texto, secreto) {
  const r = interpretarRespaldo(texto);
  if (r.error) return r;
  const a = await abrirRespaldo(r, secreto);
  if (a.error) return a;
  return { datos: a.datos, conteo: cuentaDatos(a.datos) };
}

// Applies opened data from Ajustes; gives an error message or ''.
export async function restaurarDatos(d, modo) {
  try {
    await aplicarDatos(d, modo);
  } catch {
    return MSG.aplicar;
  }
  bitacora('cuenta', '', `Respaldo restaurado (${modo})`);
  return '';
}

// First start, before any account: the whole backup in place of the empty data, and its account adopted.
// Gives { error } or { clave } (null when the file was not encrypted: the sign-in screen comes next).
export async function restaurarInicio(texto, secreto, { escritorio = ESCRITORIO } = {}) {
  const r = interpretarRespaldo(texto);
  if (r.error) return r;
  if (r.v === 1) return { error: MSG.v1Inicio };
  const a = await abrirRespaldo(r, secreto, { clave: null });
  if (a.error) return a;
  const o = r.o;
  // The key stays in memory, as after any sign-in: it is stored only where the fingerprint opens the app.
  const cuenta = { ...cuentaCabecera(o.cuenta), huella: false };
  if (!escritorio && !cuenta.uid) cuenta.uid = simbolos(12);
  const respaldo = { fecha: String(o.creado || ''), conFotos: !!o.conFotos, bytes: 0, accion: 'restaurado' };
  try {
    await aplicarDatos(a.datos, 'reemplazar', [{ ...cuenta, id: 'cuenta' }, { ...respaldo, id: 'respaldo' }]);
  } catch {
    return { error: MSG.aplicar };
  }
  META.cuenta = cuenta;
  META.respaldo = respaldo;
  bitacora('cuenta', '', `Respaldo del ${respaldo.fecha.slice(0, 10)} restaurado`);
  return { clave: a.clave || null };
}

// Records the backup just delivered.
export async function anotarRespaldo(conFotos, bytes, accion) {
  META.respaldo = { fecha: ahoraISO(), conFotos: !!conFotos, bytes, accion };
  await guardarMeta('respaldo', META.respaldo);
}

// «Último respaldo: F a las H (con fotos, 2,4 MB).» parts, or null without one.
export function ultimoRespaldo(r = META.respaldo) {
  if (!r || !r.fecha) return null;
  const mb = Math.round((Number(r.bytes) || 0) / 104857.6) / 10;
  return { fecha: String(r.fecha).slice(0, 10), hora: String(r.fecha).slice(11, 16), conFotos: !!r.conFotos, mb };
}

