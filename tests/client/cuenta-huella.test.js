// The account on a phone: fingerprint unlock and sending the recovery code through a stand-in of
// the phone bridge, which the client finds at load exactly as it finds the real one.
import 'fake-indexeddb/auto';
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';

const llamadas = [];
const bridge = {
  huella: 'si',
  correoFalla: false,
  huellaDisponible() { return this.huella; },
  autenticar(titulo, correo) { llamadas.push(['autenticar', titulo, correo]); },
  correo(para, asunto, cuerpo) {
    llamadas.push(['correo', para, asunto, cuerpo]);
    if (this.correoFalla) throw new Error('sin app de correo');
  },
  idioma() {},
  pedirNotificaciones() { llamadas.push(['pedirNotificaciones']); },
};
globalThis.ZeltoAndroid = bridge;
const guardado = new Map();
globalThis.localStorage = {
  getItem: (k) => (guardado.has(k) ? guardado.get(k) : null),
  setItem: (k, v) => guardado.set(k, String(v)),
  removeItem: (k) => guardado.delete(k),
};

const { CR } = await import('../../www/js/core/cripto.js');
const { __nativo } = await import('../../www/js/core/puente.js');
const { aplicarRegion } = await import('../../www/js/core/region.js');
const estado = await import('../../www/js/app/estado.js');
const { META, UI, fijarKraw, enganchar } = estado;
const cuenta = await import('../../www/js/app/cuenta.js');

const mensajes = [];
enganchar({ toast: (m) => mensajes.push(m) });

const CLAVE = CR.rand(32);

beforeEach(() => {
  llamadas.length = 0;
  mensajes.length = 0;
  bridge.huella = 'si';
  bridge.correoFalla = false;
  fijarKraw(null);
  aplicarRegion({ lang: 'es' });
  META.cuenta = { nombre: 'Ana María Rojas', correo: 'ana@correo.bo', huella: true, k: CR.b64(CLAVE), rcFecha: '2026-12-15' };
  Object.assign(UI, { pantalla: 'login', intentos: 0 });
});

// Starts the prompt, lets the bridge answer with `respuesta`, and waits for the outcome.
async function huellaCon(respuesta) {
  const p = cuenta.huellaEntrar();
  if (respuesta) __nativo('huella', respuesta);
  await p;
}

test('a fingerprint accepted by the phone opens the app with the stored key; notices are asked for once', async () => {
  guardado.clear();
  await huellaCon({ ok: true });
  assert.deepEqual(llamadas, [['autenticar', 'Desbloquear Zelto', 'ana@correo.bo'], ['pedirNotificaciones']]);
  assert.equal(UI.pantalla, 'app');
  assert.deepEqual(estado.KRAW, CLAVE);
  UI.pantalla = 'login';
  llamadas.length = 0;
  await huellaCon({ ok: true });
  assert.deepEqual(llamadas, [['autenticar', 'Desbloquear Zelto', 'ana@correo.bo']]);
});

test('a failed fingerprint shows the phone\'s message unless the user cancelled', async () => {
  const casos = [
    [{ ok: false, msg: 'Huella no reconocida' }, ['Huella no reconocida']],
    [{ ok: false, msg: 'Operation CANCELED by user' }, []],
    [{ ok: false, msg: 'Cancelado' }, []],
    [{ ok: false }, []],
  ];
  for (const [respuesta, esperado] of casos) {
    mensajes.length = 0;
    await huellaCon(respuesta);
    assert.deepEqual(mensajes, esperado, JSON.stringify(respuesta));
    assert.equal(UI.pantalla, 'login');
  }
});

test('without a usable fingerprint reader nothing is asked', async () => {
  for (const r of ['no', '', undefined]) {
    bridge.huella = r;
    llamadas.length = 0;
    mensajes.length = 0;
    await cuenta.huellaEntrar();
    assert.deepEqual(llamadas, []);
    assert.deepEqual(mensajes, ['La huella no está disponible en este teléfono.']);
  }
});

test('the recovery code goes to the phone\'s mail with a greeting, the code on its own line, the account and the day', () => {
  const casos = [
    ['es', 'Tu código de recuperación de Zelto Préstamos', /^Hola Ana:/],
    ['en', 'Your Zelto Préstamos recovery code', /^Hello Ana,/],
    ['pt', 'Seu código de recuperação do Zelto Préstamos', /^Olá Ana,/],
  ];
  for (const [lang, asunto, saludo] of casos) {
    aplicarRegion({ lang });
    llamadas.length = 0;
    cuenta.enviarCodigo('ABCD-EFGH-JKMN');
    const [[op, para, a, cuerpo]] = llamadas;
    assert.equal(op, 'correo');
    assert.equal(para, 'ana@correo.bo');
    assert.equal(a, asunto);
    assert.match(cuerpo, saludo);
    assert.ok(cuerpo.split('\n').includes('ABCD-EFGH-JKMN'), lang);
    assert.match(cuerpo, /ana@correo\.bo/);
    assert.match(cuerpo, /2026-12-15/);
  }
  assert.deepEqual(mensajes, []);
});

test('a mail program that cannot be opened is reported', () => {
  bridge.correoFalla = true;
  cuenta.enviarCodigo('ABCD-EFGH-JKMN');
  assert.deepEqual(mensajes, ['No se pudo abrir el correo.']);
});
