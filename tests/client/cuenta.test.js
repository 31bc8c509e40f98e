// The account on a real (fake-indexeddb) store: creation, both secrets, the lockout on a fixed clock,
// password change and reset, a new recovery code, the fingerprint key and what reaches storage.
import 'fake-indexeddb/auto';
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import nodeCrypto from 'node:crypto';
import { CR } from '../../www/js/core/cripto.js';
import { IDB, STORES } from '../../www/js/core/idb.js';
import { META, UI, S, KRAW, fijarKraw, enganchar } from '../../www/js/app/estado.js';
import { cargarBase } from '../../www/js/app/almacen.js';
import {
  crearCuenta, nuevaCuenta, abrirCon, fijarPassword, regenerarCodigo, desbloquear, fijarHuella,
  entrarConPassword, restablecerConCodigo, cambiarPassword, codigoNuevoConPassword, bloquear, ITER,
} from '../../www/js/app/cuenta.js';

const PW = 'clave-secreta-1';

async function base() {
  IDB.cerrar();
  await new Promise((ok) => {
    const r = indexedDB.deleteDatabase('zelto-prestamos');
    r.onsuccess = r.onerror = r.onblocked = () => ok();
  });
  await cargarBase();
  Object.assign(UI, { pantalla: 'login', intentos: 0, esperaHasta: 0 });
}

async function todoGuardado() {
  const partes = [];
  for (const s of STORES) partes.push(JSON.stringify(await IDB.todo(s)));
  return partes.join('\n');
}

// Node's own unwrapping of one stored wrapping, from the record's salt, iter, IV and ciphertext.
function nodeAbrir(secreto, sal, iter, { iv, ct }) {
  const k = nodeCrypto.pbkdf2Sync(secreto, Buffer.from(sal, 'base64'), iter, 32, 'sha256');
  const todo = Buffer.from(ct, 'base64');
  const d = nodeCrypto.createDecipheriv('aes-256-gcm', k, Buffer.from(iv, 'base64'));
  d.setAuthTag(todo.subarray(todo.length - 16));
  return new Uint8Array(Buffer.concat([d.update(todo.subarray(0, todo.length - 16)), d.final()]));
}

function nodeEnvolver(secreto, iter, clave) {
  const sal = nodeCrypto.randomBytes(16);
  const k = nodeCrypto.pbkdf2Sync(secreto, sal, iter, 32, 'sha256');
  const iv = nodeCrypto.randomBytes(12);
  const c = nodeCrypto.createCipheriv('aes-256-gcm', k, iv);
  const ct = Buffer.concat([c.update(clave), c.final(), c.getAuthTag()]);
  return { sal: sal.toString('base64'), w: { iv: iv.toString('base64'), ct: ct.toString('base64') } };
}

// Runs fn as an engine without the subtle interface (random numbers stay, as on a plain http page).
async function sinSubtle(fn) {
  Object.defineProperty(globalThis.crypto, 'subtle', { value: undefined, configurable: true });
  try {
    return await fn();
  } finally {
    delete globalThis.crypto.subtle;
  }
}

beforeEach(base);

test('a new account wraps one data key under the password and the code; node:crypto unwraps both', async () => {
  const codigo = await crearCuenta('Ana María Rojas', 'ana@gmail.com', PW);
  const c = META.cuenta;
  assert.match(codigo, /^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$/);
  assert.equal(c.iter, ITER);
  assert.equal(c.huella, false);
  assert.match(c.uid, /^[A-HJ-NP-Z2-9]{12}$/);
  for (const sal of [c.salPw, c.salRc]) assert.equal(CR.unb64(sal).length, 16);
  assert.notEqual(c.salPw, c.salRc);
  const porPw = nodeAbrir(PW, c.salPw, c.iter, c.wPw);
  const porRc = nodeAbrir(codigo, c.salRc, c.iter, c.wRc);
  assert.equal(porPw.length, 32);
  assert.deepEqual(porPw, porRc);
  assert.deepEqual(KRAW, porPw);
  // the key stays in memory only: no fingerprint, nothing at rest
  assert.equal(c.k, undefined);
  const guardada = await IDB.get('meta', 'cuenta');
  assert.deepEqual({ ...guardada, id: undefined }, { ...c, id: undefined });
  assert.equal(META.ajustes.acreedor.nombre, 'Ana María Rojas');
});

test('the desktop makes no account id; it takes one from the paired phone', async () => {
  const { cuenta } = await nuevaCuenta('A', 'a@b.co', PW, { escritorio: true });
  assert.equal(cuenta.uid, undefined);
});

test('abrirCon tells the right secret from the wrong one, for the password and the code', async () => {
  const codigo = await crearCuenta('Ana', 'ana@gmail.com', PW);
  const clave = KRAW;
  const enGrupos = codigo.toLowerCase().split('-').join('  ');
  const casos = [
    ['password', PW, 'pw', clave],
    ['wrong password', PW + 'x', 'pw', null],
    ['empty password', '', 'pw', null],
    ['code as typed', codigo, 'rc', clave],
    ['code in lower case with blanks', ` ${enGrupos} `, 'rc', clave],
    ['code without hyphens', codigo.replace(/-/g, ''), 'rc', clave],
    ['code given as the password', codigo, 'pw', null],
    ['password given as the code', PW, 'rc', null],
  ];
  for (const [nombre, secreto, cual, esperado] of casos) {
    assert.deepEqual(await abrirCon(secreto, META.cuenta, cual), esperado, nombre);
  }
  assert.equal(await abrirCon(PW, null), null, 'no account');
});

test('an account made elsewhere opens with its own iteration count and its stored key', async () => {
  const clave = nodeCrypto.randomBytes(32);
  const p = nodeEnvolver('de-otro-equipo', 1200, clave);
  META.cuenta = { nombre: 'B', correo: 'b@c.de', iter: 1200, salPw: p.sal, wPw: p.w, k: clave.toString('base64') };
  assert.deepEqual(await abrirCon('de-otro-equipo'), new Uint8Array(clave));
  fijarKraw(null);
  await desbloquear();
  assert.deepEqual(KRAW, new Uint8Array(clave));
  assert.equal(UI.pantalla, 'app');
});

test('five failures, then a 30 s wait refused without a check, one try after it', async (t) => {
  await crearCuenta('Ana', 'ana@gmail.com', PW);
  fijarKraw(null);
  UI.pantalla = 'login';
  const t0 = Date.UTC(2026, 4, 10, 15, 0, 0);
  t.mock.timers.enable({ apis: ['Date'], now: t0 });
  const derivar = t.mock.method(globalThis.crypto.subtle, 'deriveKey');
  const MAL = 'Contraseña incorrecta.';
  const ESPERA = 'Demasiados intentos. Espera unos segundos.';
  const pasos = [
    // [ms after t0, password, message, checked]
    [0, 'x1', MAL, true],
    [0, 'x2', MAL, true],
    [0, 'x3', MAL, true],
    [0, 'x4', MAL, true],
    [0, 'x5', MAL, true], // the fifth try comes at once
    [1000, PW, ESPERA, false],
    [29999, PW, ESPERA, false],
    [30000, 'x6', MAL, true], // one try after the wait; wrong, so a new wait
    [30001, PW, ESPERA, false],
    [60000, PW, null, true],
  ];
  for (const [ms, pw, esperado, comprobado] of pasos) {
    t.mock.timers.setTime(t0 + ms);
    const antes = derivar.mock.callCount();
    assert.equal(await entrarConPassword(pw), esperado, `at +${ms} ms`);
    assert.equal(derivar.mock.callCount() > antes, comprobado, `checked at +${ms} ms`);
    assert.equal(UI.pantalla, esperado === null ? 'app' : 'login');
  }
  assert.equal(UI.intentos, 0);
  assert.equal(KRAW.length, 32);
});

test('changing the password keeps the data key: a value encrypted before still opens', async () => {
  const codigo = await crearCuenta('Ana', 'ana@gmail.com', PW);
  const sobre = await CR.encJSON(KRAW, { saldo: 1500.5 });
  const salRc = META.cuenta.salRc;
  const errores = [
    [['mal', 'nueva-clave', 'nueva-clave'], 'La contraseña actual no es correcta.'],
    [[PW, 'corta', 'corta'], 'Mínimo 6 caracteres.'],
    [[PW, 'nueva-clave', 'nueva-clavE'], 'Las contraseñas no coinciden.'],
  ];
  for (const [args, msg] of errores) assert.equal(await cambiarPassword(...args), msg);
  assert.equal(await cambiarPassword(PW, 'nueva-clave', 'nueva-clave'), null);
  fijarKraw(null);
  assert.equal(await abrirCon(PW), null);
  const raw = await abrirCon('nueva-clave');
  assert.deepEqual(await CR.decJSON(raw, sobre), { saldo: 1500.5 });
  // the recovery wrapping is untouched
  assert.equal(META.cuenta.salRc, salRc);
  assert.deepEqual(await abrirCon(codigo, META.cuenta, 'rc'), raw);
  assert.ok(Object.values(S.bitacora).some((e) => e.texto === 'Contraseña cambiada'));
});

test('a recovery code typed in lower case with blanks resets the password and opens the app', async () => {
  const codigo = await crearCuenta('Ana', 'ana@gmail.com', PW);
  const clave = KRAW;
  fijarKraw(null);
  UI.pantalla = 'login';
  const errores = [
    [['XXXX-XXXX-XXXX', 'nueva-clave', 'nueva-clave'], 'El código no es correcto.'],
    [[codigo, 'corta', 'corta'], 'La contraseña debe tener al menos 6 caracteres.'],
    [[codigo, 'nueva-clave', 'otra-clave'], 'Las contraseñas no coinciden.'],
  ];
  for (const [args, msg] of errores) assert.equal(await restablecerConCodigo(...args), msg);
  assert.equal(UI.intentos, 0, 'code attempts are not counted');
  const tecleado = codigo.toLowerCase().replace(/-/g, ' ');
  assert.equal(await restablecerConCodigo(tecleado, 'nueva-clave', 'nueva-clave'), null);
  assert.equal(UI.pantalla, 'app');
  assert.deepEqual(KRAW, clave);
  assert.deepEqual(await abrirCon('nueva-clave'), clave);
  assert.equal(await abrirCon(PW), null);
});

test('a new recovery code replaces the old one for resets; an older header still opens with the old code', async () => {
  const viejo = await crearCuenta('Ana', 'ana@gmail.com', PW);
  const cabAyer = { ...META.cuenta, rcFecha: '2026-01-01' };
  META.cuenta = { ...cabAyer };
  assert.deepEqual(await codigoNuevoConPassword('mal'), { error: 'Contraseña incorrecta.' });
  const { codigo: nuevo } = await codigoNuevoConPassword(PW);
  assert.notEqual(nuevo, viejo);
  assert.notEqual(META.cuenta.rcFecha, '2026-01-01');
  assert.equal(await abrirCon(viejo, META.cuenta, 'rc'), null);
  assert.deepEqual(await abrirCon(nuevo, META.cuenta, 'rc'), KRAW);
  assert.deepEqual(await abrirCon(viejo, cabAyer, 'rc'), KRAW);
  UI.pantalla = 'login';
  assert.equal(await restablecerConCodigo(viejo, 'otra-clave', 'otra-clave'), 'El código no es correcto.');
  assert.equal(await restablecerConCodigo(nuevo, 'otra-clave', 'otra-clave'), null);
  assert.ok(Object.values(S.bitacora).some((e) => e.texto === 'Se generó un nuevo código de recuperación'));
});

test('with neither the key in memory nor a stored one, the password cannot be re-wrapped', async () => {
  await crearCuenta('Ana', 'ana@gmail.com', PW);
  fijarKraw(null);
  const antes = { ...META.cuenta };
  await assert.rejects(fijarPassword('otra-clave'), /sin clave/);
  await assert.rejects(regenerarCodigo(), /sin clave/);
  assert.deepEqual(META.cuenta, antes);
});

test('the key is stored only while fingerprint unlock is on', async () => {
  await crearCuenta('Ana', 'ana@gmail.com', PW);
  const clave = KRAW;
  await desbloquear(clave);
  assert.equal((await IDB.get('meta', 'cuenta')).k, undefined);
  await fijarHuella(true);
  assert.equal((await IDB.get('meta', 'cuenta')).k, CR.b64(clave));
  await fijarHuella(false);
  assert.equal((await IDB.get('meta', 'cuenta')).k, undefined);
  // an account whose fingerprint is on gets the key stored at the next unlock
  META.cuenta = { ...META.cuenta, huella: true };
  await desbloquear(clave);
  assert.equal((await IDB.get('meta', 'cuenta')).k, CR.b64(clave));
});

test('without Web Crypto an account is made with slow verifiers and opens with an empty key', async () => {
  const codigo = await sinSubtle(() => crearCuenta('Ana', 'ana@gmail.com', PW));
  const c = META.cuenta;
  assert.equal(c.wPw, undefined);
  assert.equal(c.hPw, CR.hashLento(PW, c.salPw));
  assert.equal(c.hRc, CR.hashLento(codigo, c.salRc));
  await sinSubtle(async () => {
    assert.deepEqual(await abrirCon(PW), new Uint8Array(0));
    assert.equal(await abrirCon('otra'), null);
    assert.deepEqual(await abrirCon(codigo.toLowerCase(), c, 'rc'), new Uint8Array(0));
    UI.pantalla = 'login';
    assert.equal(await entrarConPassword(PW), null);
    assert.equal(await cambiarPassword(PW, 'nueva-clave', 'nueva-clave'), null);
    assert.deepEqual(await abrirCon('nueva-clave'), new Uint8Array(0));
  });
});

test('an account made with Web Crypto does not open on an engine without it', async () => {
  await crearCuenta('Ana', 'ana@gmail.com', PW);
  await sinSubtle(async () => assert.equal(await abrirCon(PW), null));
});

test('no password, recovery code or data key reaches storage in the clear', async () => {
  const codigo = await crearCuenta('Ana', 'ana@gmail.com', PW);
  await cambiarPassword(PW, 'segunda-clave', 'segunda-clave');
  const { codigo: nuevo } = await codigoNuevoConPassword('segunda-clave');
  await restablecerConCodigo(nuevo.toLowerCase(), 'tercera-clave', 'tercera-clave');
  const todo = await todoGuardado();
  const secretos = [PW, 'segunda-clave', 'tercera-clave', codigo, nuevo, codigo.replace(/-/g, ''),
    nuevo.replace(/-/g, ''), CR.b64(KRAW), Buffer.from(KRAW).toString('hex')];
  for (const s of secretos) assert.ok(!todo.includes(s), `stored: ${s}`);
});

test('locking in demo mode only shows the demo message', async () => {
  const mensajes = [];
  enganchar({ toast: (m) => mensajes.push(m) });
  META.cuenta = { nombre: 'Prestamista de ejemplo', demo: true };
  UI.pantalla = 'app';
  assert.equal(bloquear(), false);
  assert.equal(UI.pantalla, 'app');
  assert.deepEqual(mensajes, [
    'La demostración no tiene contraseña. Para volver a tus datos, toca «Salir de la demostración».']);
  enganchar({ toast: () => {} });
});
