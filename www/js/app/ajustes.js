// The settings-side writes: the account's name and e-mail, the lock delay, the lender's details and
// erasing everything; with the small pure rules they follow. None touches the screen.
import { S, META, fijarKraw } from './estado.js';
import { guardarMeta, borrarTodo } from './almacen.js';

// A plain e-mail shape: something, the at sign, something, a point and something, without blanks.
export const CORREO_OK = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

// The lock delays offered, in minutes; -1 never locks.
export const BLOQUEOS = [0, 1, 5, 15, -1];

// The word typed to confirm erasing, in each language.
const PALABRA_BORRAR = { es: 'BORRAR', en: 'DELETE', pt: 'APAGAR' };
export const palabraBorrar = (lang) => PALABRA_BORRAR[lang] || PALABRA_BORRAR.es;

// Letter case and the blanks around it are ignored; another language's word is not accepted.
export const confirmaBorrado = (escrito, lang) =>
  String(escrito ?? '').trim().toLocaleUpperCase() === palabraBorrar(lang);

// The collectors' box: one name a line, blanks around each dropped, empty lines left out.
export const lineasCobradores = (texto) => String(texto ?? '').split(/\r?\n/).map((l) => l.trim()).filter(Boolean);

const cuantos = (o) => Object.keys(o || {}).length;

// «12 clientes · 15 préstamos · 140 pagos · 30 fotos» (photos counted by their thumbnails), singular for one.
export function conteos(s = S) {
  const n = (x, uno, varios) => `${x} ${x === 1 ? uno : varios}`;
  return [
    n(cuantos(s.clientes), 'cliente', 'clientes'), n(cuantos(s.rorizedod), 'préstamo', 'préstamos'),
    n(cuantos(s.pagos), 'pago', 'pagos'), n(cuantos(s.minis), 'foto', 'fotos'),
  ].join(' · ');
}

// Gives an error message, or '' when saved.
export async function guardarDatosCuenta(nombre, correo) {
  const n = String(nombre ?? '').trim();
  const c = String(correo ?? '').trim();
  if (!n) return 'Escribe tu nombre.';
  if (!CORREO_OK.test(c)) return 'Revisa el correo.';
  const cuenta = { ...META.cuenta, nombre: n, correo: c };
  META.cuenta = cuenta;
  await guardarMeta('cuenta', cuenta);
  return '';
}

export async function guardarBloqueo(min) {
  const v = String(min ?? '').trim() === '' ? NaN : Number(min);
  if (!BLOQUEOS.includes(v)) return false;
  META.ajustes.bloqueo = v;
  await guardarMeta('ajustes', META.ajustes);
  return true;
}

// d: { nombre, ci, celular, domicilio, ciudad, cobradores (the box's text) }.
export async function guardarAcreedor(d) {
  const nombre = String(d.nombre ?? '').trim();
  if (!nombre) return 'Escribe tu nombre.';
  const t = (k) => String(d[k] ?? '').trim();
  const A = META.ajustes;
  A.acreedor = { nombre, ci: t('ci'), celular: t('celular'), domicilio: t('domicilio') };
  A.ciudad = t('ciudad');
  A.cobradores = lineasCobradores(d.cobradores);
  await guardarMeta('ajustes', A);
  return '';
}

// Erases every store and the data key once the typed word matches the language's; gives false otherwise.
export async function borrarTodoConfirmado(escrito, lang) {
  if (!confirmaBorrado(escrito, lang)) return false;
  await borrarTodo();
  fijarKraw(null);
  return true;
}
