// The lender's account: creating it, checking the password or the recovery code, the data key,
// locking and unlocking with its lockout, changing and resetting the password, the fingerprint.
import { CR, simbolos } from '../core/cripto.js';
import { ahoraMs } from '../core/reloj.js';
import { ahoraISO, hoyStr, firstName } from '../core/valores.js';
import { MOVIL, ESCRITORIO, NATIVO, llamar, pedir } from '../core/puente.js';
import { tr, LT } from '../core/traduccion.js';
import { guardarRegion } from '../core/region.js';
import { META, UI, KRAW, fijarKraw, fijarDirty, programarRender, toast, enganchar } from './estado.js';
import { guardarMeta, bitacora, AJ } from './almacen.js';
import { GANCHO } from '../views/registro.js';
import { cerrarTodo } from './hojas.js';
import { marcarExterno } from './ciclo.js';

export const ITER = 150000;
export const MAX_FALLOS = 5;
export const ESPERA_MS = 30000;

const esDemo = () => !!(META.cuenta && META.cuenta.demo);

// The key is kept at rest only where the fingerprint opens the app without a typed secret; elsewhere
// it lives in memory once the password or the code has been checked.
function guardaClave(cuenta) {
  return !!cuenta.huella;
}

async function envolver(clave, secreto, iter) {
  const sal = CR.b64(CR.rand(16));
  const w = await CR.cifrar(await CR.kek(secreto, sal, iter), clave);
  return { sal, w };
}

function salLenta() {
  return Math.random().toString(36).slice(2, 12).padEnd(10, '0');
}

async function guardarCuenta(cuenta) {
  META.cuenta = cuenta;
  await guardarMeta('cuenta', cuenta);
}

// Builds a new account record; returns it with its recovery code and data key (empty without Web Crypto).
export async function nuevaCuenta(nombre, correo, pw, { escritorio = ESCRITORIO } = {}) {
  const codigo = CR.codigo();
  const cuenta = { nombre, correo, creado: ahoraISO(), huella: false, rcFecha: hoyStr() };
  let clave = new Uint8Array(0);
  if (CR.ok) {
    clave = CR.rand(32);
    cuenta.iter = ITER;
    const p = await envolver(clave, pw, ITER);
    const r = await envolver(clave, codigo, ITER);
    Object.assign(cuenta, { salPw: p.sal, wPw: p.w, salRc: r.sal, wRc: r.w });
  } else {
    cuenta.salPw = salLenta();
    cuenta.salRc = salLenta();
    cuenta.hPw = CR.hashLento(pw, cuenta.salPw);
    cuenta.hRc = CR.hashLento(codigo, cuenta.salRc);
  }
  if (!escritorio) cuenta.uid = simbolos(12);
  return { cuenta, codigo, clave };
}

export async function crearCuenta(nombre, correo, pw) {
  const { cuenta, codigo, clave } = await nuevaCuenta(nombre, correo, pw);
  fijarKraw(clave);
  await guardarCuenta(cuenta);
  const aj = META.ajustes;
  if (!aj.acreedor || !aj.acreedor.nombre) aj.acreedor = { ...(aj.acreedor || {}), nombre };
  await guardarRegion();
  return codigo;
}

// The data key, an empty key (secret right, no Web Crypto), or null when the secret is wrong.
export async function abrirCon(secreto, cab = META.cuenta, cual = 'pw') {
  if (!cab) return null;
  const s = cual === 'rc' ? CR.normCodigo(secreto) : String(secreto ?? '');
  if (cab.wPw && CR.ok) {
    const w = cual === 'rc' ? cab.wRc : cab.wPw;
    const sal = cual === 'rc' ? cab.salRc : cab.salPw;
    if (!w || !sal) return null;
    try {
      return await CR.descifrar(await CR.kek(s, sal, cab.iter || ITER), w);
    } catch {
      return null;
    }
  }
  if (cab.hPw) {
    const [h, sal] = cual === 'rc' ? [cab.hRc, cab.salRc] : [cab.hPw, cab.salPw];
    return h && CR.hashLento(s, sal) === h ? new Uint8Array(0) : null;
  }
  return null;
}

function claveActual(cuenta) {
  if (KRAW && KRAW.length) return KRAW;
  if (cuenta.k) return CR.unb64(cuenta.k);
  throw new Error('sin clave');
}

export async function fijarPassword(pw) {
  const cuenta = { ...META.cuenta };
  if (cuenta.wPw) {
    const p = await envolver(claveActual(cuenta), pw, cuenta.iter || ITER);
    Object.assign(cuenta, { salPw: p.sal, wPw: p.w });
  } else {
    cuenta.salPw = salLenta();
    cuenta.hPw = CR.hashLento(pw, cuenta.salPw);
  }
  await guardarCuenta(cuenta);
}

export async function regenerarCodigo() {
  const cuenta = { ...META.cuenta };
  const codigo = CR.codigo();
  if (cuenta.wPw) {
    const r = await envolver(claveActual(cuenta), codigo, cuenta.iter || ITER);
    Object.assign(cuenta, { salRc: r.sal, wRc: r.w });
  } else {
    cuenta.salRc = salLenta();
    cuenta.hRc = CR.hashLento(codigo, cuenta.salRc);
  }
  cuenta.rcFecha = hoyStr();
  await guardarCuenta(cuenta);
  bitacora('cuenta', '', 'Se generó un nuevo código de recuperación');
  return codigo;
}

// Fingerprint unlock on or off: the stored key follows it.
export async function fijarHuella(on) {
  const cuenta = { ...META.cuenta, huella: !!on };
  if (on && KRAW && KRAW.length) cuenta.k = CR.b64(KRAW);
  if (!on) delete cuenta.k;
  await guardarCuenta(cuenta);
}

// Lockout over the interface state: five failures, then every failure starts a 30 s wait.
export function enEspera(ui, ahora) {
  return (ui.intentos || 0) >= MAX_FALLOS && ahora < (ui.esperaHasta || 0);
}

export function anotarFallo(ui, ahora) {
  ui.intentos = (ui.intentos || 0) + 1;
  if (ui.intentos >= MAX_FALLOS) ui.esperaHasta = ahora + ESPERA_MS;
}

// Asked once per device, when the platform can show the daily notices and they are on.
function pedirPermisoAvisos() {
  if (!NATIVO || !AJ().avisos) return;
  try {
    if (localStorage.getItem('zelto.notif')) return;
    localStorage.setItem('zelto.notif', '1');
  } catch {
    return;
  }
  marcarExterno();
  llamar('pedirNotificaciones');
}

export async function desbloquear(raw) {
  if (!esDemo()) {
    const cuenta = META.cuenta;
    if (raw && raw.length) fijarKraw(raw);
    else if (cuenta && cuenta.k) fijarKraw(CR.unb64(cuenta.k));
    if (cuenta && raw && raw.length && !cuenta.k && guardaClave(cuenta)) {
      await guardarCuenta({ ...cuenta, k: CR.b64(raw) });
    }
  }
  UI.pantalla = 'app';
  UI.intentos = 0;
  UI.esperaHasta = 0;
  // the redraw of stale figures also hands the daily notices to the platform
  fijarDirty(true);
  programarRender();
  if (esDemo()) return;
  if (GANCHO.syncSilencioso) setTimeout(GANCHO.syncSilencioso, 1500);
  pedirPermisoAvisos();
}

// The lock screen's form: a message to show, or null when the app opened.
export async function entrarConPassword(pw) {
  if (enEspera(UI, ahoraMs())) return 'Demasiados intentos. Espera unos segundos.';
  const raw = await abrirCon(pw);
  if (raw) {
    await desbloquear(raw);
    return null;
  }
  anotarFallo(UI, ahoraMs());
  return 'Contraseña incorrecta.';
}

// Reset with the recovery code; code attempts are not counted.
export async function restablecerConCodigo(codigo, pw, pw2) {
  if (String(pw).length < 6) return 'La contraseña debe tener al menos 6 caracteres.';
  if (pw !== pw2) return 'Las contraseñas no coinciden.';
  const raw = await abrirCon(codigo, META.cuenta, 'rc');
  if (!raw) return 'El código no es correcto.';
  if (raw.length) fijarKraw(raw);
  await fijarPassword(pw);
  bitacora('cuenta', '', 'Contraseña restablecida con el código de recuperación');
  toast('Contraseña restablecida');
  await desbloquear(raw);
  return null;
}

export async function cambiarPassword(actual, nueva, repite) {
  if (String(nueva).length < 6) return 'Mínimo 6 caracteres.';
  if (nueva !== repite) return 'Las contraseñas no coinciden.';
  const raw = await abrirCon(actual);
  if (!raw) return 'La contraseña actual no es correcta.';
  if (raw.length) fijarKraw(raw);
  await fijarPassword(nueva);
  bitacora('cuenta', '', 'Contraseña cambiada');
  return null;
}

// Asking to see the code makes a new one after the password is checked.
export async function codigoNuevoConPassword(pw) {
  const raw = await abrirCon(pw);
  if (!raw) return { error: 'Contraseña incorrecta.' };
  if (raw.length) fijarKraw(raw);
  return { codigo: await regenerarCodigo() };
}

export function bloquear() {
  if (esDemo()) {
    toast('La demostración no tiene contraseña. Para volver a tus datos, toca «Salir de la demostración».');
    return false;
  }
  cerrarTodo();
  UI.pantalla = 'login';
  programarRender();
  if (META.cuenta && META.cuenta.huella && MOVIL) setTimeout(huellaEntrar, 350);
  return true;
}

export async function huellaEntrar() {
  if (!MOVIL || UI.pantalla !== 'login') return;
  const disponible = llamar('huellaDisponible');
  if (!disponible.ok || disponible.r !== 'si') {
    toast('La huella no está disponible en este teléfono.');
    return;
  }
  marcarExterno();
  const correo = (META.cuenta && META.cuenta.correo) || '';
  const r = await pedir('huella', 0, 'autenticar', tr('Desbloquear Zelto'), correo);
  if (r.ok) await desbloquear();
  else if (r.msg && !/cancel/i.test(r.msg)) toast(r.msg);
}

const ASUNTO = {
  es: 'Tu código de recuperación de Zelto Préstamos',
  en: 'Your Zelto Préstamos recovery code',
  pt: 'Seu código de recuperação do Zelto Préstamos',
};

export function textoCodigo(codigo, cuenta = META.cuenta || {}) {
  const nombre = firstName(cuenta.nombre);
  const cuerpo = LT({
    es: [
      `Hola${nombre ? ' ' + nombre : ''}:`,
      '',
      'Este es tu código de recuperación de Zelto Préstamos:',
      '',
      codigo,
      '',
      'Sirve para restablecer tu contraseña desde «Olvidé mi contraseña» en la pantalla de ingreso y para abrir tus respaldos cifrados en un teléfono nuevo.',
      'No lo compartas con nadie.',
      '',
      `Cuenta: ${cuenta.correo || ''}`,
      `Generado el: ${cuenta.rcFecha || hoyStr()}`,
    ],
    en: [
      `Hello${nombre ? ' ' + nombre : ''},`,
      '',
      'This is your Zelto Préstamos recovery code:',
      '',
      codigo,
      '',
      'It resets your password from “I forgot my password” on the sign-in screen and opens your encrypted backups on a new phone.',
      'Do not share it with anyone.',
      '',
      `Account: ${cuenta.correo || ''}`,
      `Generated on: ${cuenta.rcFecha || hoyStr()}`,
    ],
    pt: [
      `Olá${nombre ? ' ' + nombre : ''},`,
      '',
      'Este é o seu código de recuperação do Zelto Préstamos:',
      '',
      codigo,
      '',
      'Ele serve para redefinir sua senha em «Esqueci minha senha» na tela de entrada e para abrir seus backups criptografados em um celular novo.',
      'Não o compartilhe com ninguém.',
      '',
      `Conta: ${cuenta.correo || ''}`,
      `Gerado em: ${cuenta.rcFecha || hoyStr()}`,
    ],
  }).join('\n');
  return { para: cuenta.correo || '', asunto: LT(ASUNTO), cuerpo };
}

export function enviarCodigo(codigo) {
  const { para, asunto, cuerpo } = textoCodigo(codigo);
  if (NATIVO) {
    marcarExterno();
    if (!llamar('correo', para, asunto, cuerpo).ok) toast('No se pudo abrir el correo.');
    return;
  }
  const url =
    'mailto:' + encodeURIComponent(para) + '?subject=' + encodeURIComponent(asunto) + '&body=' + encodeURIComponent(cuerpo);
  window.open(url, '_blank');
}

enganchar({ bloquear });
