// The account in Chromium against the real host: first start through region, terms, registration
// and the code screen; lock and lockout on a fixed clock; reset and a new code; the password change;
// an older terms version; the flow in English and Portuguese; and no secret left in the clear.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { abrir, cargar, sinHechos } from './arnes.js';
import { TABLA } from '../../www/js/i18n/tabla.js';
import '../../www/js/i18n/entrada.js';
import { TERMINOS } from '../../www/js/legal/terminos.js';

const PW = 'clave-de-prueba-7';
const pantalla = (page) => page.evaluate(() => document.documentElement.dataset.pantalla);

// A plain page: the host's page facts are taken out, so there is no desktop bridge and the
// welcome screen offers to create the account here.
async function abrirPlano(o = {}) {
  const z = await abrir({ ...o, ir: false });
  z.consola = [];
  z.page.on('console', (m) => z.consola.push(m.text()));
  await sinHechos(z.page);
  // Counts key derivations, so a refused try can be told from a checked one.
  await z.page.addInitScript(() => {
    window.derivaciones = 0;
    const s = crypto.subtle;
    const original = s.deriveKey.bind(s);
    s.deriveKey = (...a) => { window.derivaciones += 1; return original(...a); };
  });
  await cargar(z.page);
  return z;
}

async function esperarPantalla(page, nombre) {
  await page.waitForFunction((n) => document.documentElement.dataset.pantalla === n, nombre, { timeout: 10000 });
}

// Clears the message, runs the step, and gives the next message shown.
async function mensaje(page, paso) {
  await page.evaluate(() => { document.getElementById('toast').textContent = ''; });
  await paso();
  await page.waitForFunction(() => document.getElementById('toast').textContent !== '', null, { timeout: 10000 });
  return page.textContent('#toast');
}

// From the first screen to the open app; gives the recovery code shown.
async function primerInicio(page, { pais = 'BO', nombre = 'Ana María Rojas', correo = 'ana@correo.bo', alPaso } = {}) {
  const visto = async (n) => { if (alPaso) await alPaso(n); };
  await esperarPantalla(page, 'region');
  await visto('region');
  await page.click(`[data-act="reg-pais"][data-v="${pais}"]`);
  await page.click('[data-act="reg-ok"]');
  await esperarPantalla(page, 'terminos');
  await visto('terminos');
  await page.check('#t-ck1');
  await page.check('#t-ck2');
  await page.click('[data-act="terminos-ok"]');
  await esperarPantalla(page, 'bienvenida');
  await visto('bienvenida');
  await page.click('[data-act="auth-ir"][data-v="registro"]');
  await esperarPantalla(page, 'registro');
  await visto('registro');
  await page.fill('#r-nombre', nombre);
  await page.fill('#r-correo', correo);
  await page.fill('#r-pw', PW);
  await page.fill('#r-pw2', PW);
  await page.click('form[data-form="registro"] button[type="submit"]');
  await esperarPantalla(page, 'codigo');
  await visto('codigo');
  const codigo = (await page.textContent('#codigo-nuevo')).trim();
  await page.check('#c-ok');
  await page.click('[data-act="auth-continuar"]');
  await esperarPantalla(page, 'app');
  return codigo;
}

// Opens a sheet the way any button of the app does, through the generic "open" action.
async function abrirHoja(page, nombre) {
  await page.evaluate((n) => {
    const b = document.createElement('button');
    b.dataset.act = 'open';
    b.dataset.sheet = n;
    document.getElementById('main').append(b);
    b.click();
    b.remove();
  }, nombre);
  await page.waitForSelector(`#sheet [data-hoja="${nombre}"]`);
}

async function entrar(page, pw) {
  await page.fill('#l-pw', pw);
  await page.press('#l-pw', 'Enter');
}

// Every text the page shows: the main area and the message.
const textosVisibles = (page) => page.evaluate(() => {
  const out = [];
  const recorrer = (raiz) => {
    const w = document.createTreeWalker(raiz, NodeFilter.SHOW_TEXT);
    for (let n = w.nextNode(); n; n = w.nextNode()) {
      const el = n.parentElement;
      if (el && el.closest('[hidden], script, style')) continue;
      const t = n.textContent.replace(/\s+/g, ' ').trim();
      if (/\p{L}/u.test(t)) out.push(t);
    }
    for (const el of raiz.querySelectorAll('[placeholder], [aria-label]')) {
      out.push(el.getAttribute('placeholder') || el.getAttribute('aria-label'));
    }
  };
  recorrer(document.getElementById('main'));
  recorrer(document.getElementById('toast'));
  return out.filter(Boolean);
});

test('first start: region, terms (both boxes), registration checks, the code box required, into the app', async () => {
  const z = await abrirPlano();
  const { page } = z;
  try {
    await esperarPantalla(page, 'region');
    // the country search survives a change of language and filters the list
    await page.fill('#reg-q', 'bra');
    await page.click('[data-act="reg-lang"][data-v="en"]');
    assert.equal(await page.inputValue('#reg-q'), 'bra');
    const visibles = await page.$$eval('#reg-paises [data-act="reg-pais"]:not([hidden])', (bs) => bs.map((b) => b.dataset.v));
    assert.deepEqual(visibles, ['BR']);
    await page.click('[data-act="reg-lang"][data-v="es"]');
    await page.fill('#reg-q', '');
    await page.dispatchEvent('#reg-q', 'input');
    // choosing a country redraws the screen but keeps the list where it was scrolled
    await page.$eval('#reg-paises', (l) => { l.scrollTop = 400; });
    const antes = await page.$eval('#reg-paises', (l) => l.scrollTop);
    await page.$eval('[data-act="reg-pais"][data-v="PE"]', (b) => b.click());
    assert.equal(await page.getAttribute('[data-act="reg-pais"][data-v="PE"]', 'aria-pressed'), 'true');
    assert.equal(await page.$eval('#reg-paises', (l) => l.scrollTop), antes);
    assert.ok(antes > 0);
    await page.click('[data-act="reg-pais"][data-v="BO"]');
    await page.click('[data-act="reg-ok"]');
    await esperarPantalla(page, 'terminos');
    assert.match(await page.textContent('.auth-terminos'), /Versión 1\.3/);

    await page.check('#t-ck1');
    assert.equal(await mensaje(page, () => page.click('[data-act="terminos-ok"]')), 'Marca las dos casillas para continuar.');
    assert.equal(await page.evaluate(() => localStorage.getItem('zelto.terminos')), null);
    assert.equal(await pantalla(page), 'terminos');
    assert.equal(await mensaje(page, () => page.click('[data-act="terminos-no"]')), TERMINOS.es.rechazo);
    await page.check('#t-ck2');
    await page.click('[data-act="terminos-ok"]');
    await esperarPantalla(page, 'bienvenida');
    const acuerdo = JSON.parse(await page.evaluate(() => localStorage.getItem('zelto.terminos')));
    assert.equal(acuerdo.version, '1.3');

    await page.click('[data-act="auth-ir"][data-v="registro"]');
    await esperarPantalla(page, 'registro');
    await page.fill('#r-nombre', 'Ana María Rojas');
    await page.fill('#r-pw', PW);
    await page.fill('#r-pw2', PW + 'x');
    await page.fill('#r-correo', 'ana@correo-sin-punto');
    const enviar = () => page.click('form[data-form="registro"] button[type="submit"]');
    assert.equal(await mensaje(page, enviar), 'Las contraseñas no coinciden.');
    await page.fill('#r-pw2', PW);
    assert.equal(await mensaje(page, enviar), 'Revisa el correo.');
    await page.fill('#r-correo', 'ana@correo.bo');
    await enviar();
    await esperarPantalla(page, 'codigo');
    const codigo = (await page.textContent('#codigo-nuevo')).trim();
    assert.match(codigo, /^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$/);
    // without a bridge the code goes out through a mail link
    await page.evaluate(() => { window.open = (u) => { window.abierto = u; }; });
    await page.click('[data-act="enviar-codigo"]');
    const mail = new URL(await page.evaluate(() => window.abierto));
    assert.equal(mail.protocol, 'mailto:');
    assert.equal(decodeURIComponent(mail.pathname), 'ana@correo.bo');
    assert.equal(mail.searchParams.get('subject'), 'Tu código de recuperación de Zelto Préstamos');
    assert.ok(mail.searchParams.get('body').split('\n').includes(codigo));
    assert.equal(await mensaje(page, () => page.click('[data-act="auth-continuar"]')),
      'Marca «Ya guardé mi código» para continuar.');
    assert.equal(await pantalla(page), 'codigo');
    await page.check('#c-ok');
    await page.click('[data-act="auth-continuar"]');
    await esperarPantalla(page, 'app');

    const guardado = await page.evaluate(async () => {
      const { META } = await import('/js/app/estado.js');
      return { cuenta: META.cuenta, ajustes: META.ajustes };
    });
    assert.equal(guardado.cuenta.nombre, 'Ana María Rojas');
    assert.equal(guardado.cuenta.iter, 150000);
    assert.equal(guardado.ajustes.pais, 'BO');
    assert.equal(guardado.ajustes.terminos.version, '1.3');
    assert.deepEqual(z.errores.map(String), []);
  } finally {
    await z.cerrar();
  }
});

test('lock and unlock; four wrong passwords, a fifth at once, then 30 s refused without a check', async () => {
  const t0 = new Date('2026-12-15T09:00:00');
  const z = await abrirPlano({ reloj: t0 });
  const { page } = z;
  try {
    await primerInicio(page);
    await page.click('header [data-act="bloquear"]');
    await esperarPantalla(page, 'login');
    assert.equal((await page.textContent('.auth-hola')).trim(), 'Hola, Ana');
    // a half-typed password survives a redraw of the lock screen
    await page.fill('#l-pw', 'a medias');
    await page.evaluate(async () => (await import('/js/app/dibujo.js')).render());
    assert.equal(await page.inputValue('#l-pw'), 'a medias');

    await page.clock.setFixedTime(t0);
    const derivaciones = () => page.evaluate(() => window.derivaciones);
    const pasos = [
      // [seconds after t0, password, message (null: the app opens), checked]
      [0, 'mala-1', 'Contraseña incorrecta.', true],
      [0, 'mala-2', 'Contraseña incorrecta.', true],
      [0, 'mala-3', 'Contraseña incorrecta.', true],
      [0, 'mala-4', 'Contraseña incorrecta.', true],
      [0, 'mala-5', 'Contraseña incorrecta.', true],
      [1, PW, 'Demasiados intentos. Espera unos segundos.', false],
      [29, PW, 'Demasiados intentos. Espera unos segundos.', false],
      [30, 'mala-6', 'Contraseña incorrecta.', true],
      [45, PW, 'Demasiados intentos. Espera unos segundos.', false],
      [60, PW, null, true],
    ];
    for (const [s, pw, esperado, comprobado] of pasos) {
      await page.clock.setFixedTime(new Date(t0.getTime() + s * 1000));
      const antes = await derivaciones();
      if (esperado === null) {
        await entrar(page, pw);
        await esperarPantalla(page, 'app');
      } else {
        assert.equal(await mensaje(page, () => entrar(page, pw)), esperado, `+${s} s`);
        assert.equal(await pantalla(page), 'login');
      }
      assert.equal((await derivaciones()) > antes, comprobado, `checked at +${s} s`);
      if (esperado === 'Contraseña incorrecta.') assert.equal(await page.inputValue('#l-pw'), '');
    }
  } finally {
    await z.cerrar();
  }
});

test('reset with a lower-case code with blanks; a new code replaces the old one; a changed password keeps the key', async () => {
  const z = await abrirPlano();
  const { page } = z;
  try {
    const codigo = await primerInicio(page);
    const sobre = await page.evaluate(async () => {
      const { KRAW } = await import('/js/app/estado.js');
      const { CR } = await import('/js/core/cripto.js');
      return CR.encJSON(KRAW, { saldo: 2500.75 });
    });
    // a reload forgets the key: only a secret brings it back
    await cargar(page);
    await esperarPantalla(page, 'login');
    await page.click('[data-act="auth-ir"][data-v="recuperar"]');
    await esperarPantalla(page, 'recuperar');
    assert.match(await page.textContent('main'), /ana@correo\.bo/);
    const restablecer = async (c, pw) => {
      await page.fill('#rc-codigo', c);
      await page.fill('#rc-pw', pw);
      await page.fill('#rc-pw2', pw);
      await page.click('form[data-form="recuperar"] button[type="submit"]');
    };
    assert.equal(await mensaje(page, () => restablecer('ABCD-EFGH-JKLM', 'otra-clave-1')), 'El código no es correcto.');
    await restablecer(`  ${codigo.toLowerCase().split('-').join('  ')} `, 'otra-clave-1');
    await esperarPantalla(page, 'app');

    // a new recovery code (asked with the password), and then a password change, from their sheets
    await abrirHoja(page, 'verCodigo');
    await page.fill('#vc-pw', 'mala-clave');
    assert.equal(await mensaje(page, () => page.click('form[data-form="verCodigo"] button[type="submit"]')),
      'Contraseña incorrecta.');
    await page.fill('#vc-pw', 'otra-clave-1');
    await page.click('form[data-form="verCodigo"] button[type="submit"]');
    await page.waitForSelector('#sheet #codigo-nuevo');
    const nuevo = (await page.textContent('#sheet #codigo-nuevo')).trim();
    assert.notEqual(nuevo, codigo);
    assert.match(await page.textContent('#sheet'), /El código anterior ya no restablece la contraseña/);
    await page.click('#sheet [data-act="close"]');

    await abrirHoja(page, 'cambiarPw');
    const cambiar = async (act, n1, n2) => {
      await page.fill('#cp-act', act);
      await page.fill('#cp-new', n1);
      await page.fill('#cp-new2', n2);
      await page.click('form[data-form="cambiarPw"] button[type="submit"]');
    };
    assert.equal(await mensaje(page, () => cambiar('otra-clave-1', 'otra-clave-2', 'otra-clave-X')),
      'Las contraseñas no coinciden.');
    assert.equal(await mensaje(page, () => cambiar('mala-clave', 'otra-clave-2', 'otra-clave-2')),
      'La contraseña actual no es correcta.');
    assert.equal(await mensaje(page, () => cambiar('otra-clave-1', 'otra-clave-2', 'otra-clave-2')), 'Contraseña cambiada');
    assert.equal(await page.$('#sheet form'), null);
    const saldoAbierto = () => page.evaluate(async (sobre) => {
      const { KRAW } = await import('/js/app/estado.js');
      const { CR } = await import('/js/core/cripto.js');
      return (await CR.decJSON(KRAW, sobre)).saldo;
    }, sobre);

    // after a reload only the new password opens, and it opens the same key
    await cargar(page);
    await esperarPantalla(page, 'login');
    assert.equal(await mensaje(page, () => entrar(page, 'otra-clave-1')), 'Contraseña incorrecta.');
    await entrar(page, 'otra-clave-2');
    await esperarPantalla(page, 'app');
    assert.equal(await saldoAbierto(), 2500.75);

    await cargar(page);
    await esperarPantalla(page, 'login');
    await page.click('[data-act="auth-ir"][data-v="recuperar"]');
    assert.equal(await mensaje(page, () => restablecer(codigo, 'otra-clave-3')), 'El código no es correcto.');
    await restablecer(nuevo.toLowerCase(), 'otra-clave-3');
    await esperarPantalla(page, 'app');
    const saldo = await saldoAbierto();
    assert.equal(saldo, 2500.75);
  } finally {
    await z.cerrar();
  }
});

test('no password, recovery code or data key in the log, local storage, the database or the console', async () => {
  const z = await abrirPlano();
  const { page } = z;
  try {
    const codigo = await primerInicio(page);
    const raw = await page.evaluate(async () => {
      const { KRAW } = await import('/js/app/estado.js');
      const { CR } = await import('/js/core/cripto.js');
      return { b64: CR.b64(KRAW), hex: [...KRAW].map((b) => b.toString(16).padStart(2, '0')).join('') };
    });
    await page.evaluate(async () => (await import('/js/app/cuenta.js')).bloquear());
    await esperarPantalla(page, 'login');
    await entrar(page, PW);
    await esperarPantalla(page, 'app');
    const guardado = await page.evaluate(async () => {
      const { IDB, STORES } = await import('/js/core/idb.js');
      const partes = [JSON.stringify({ ...localStorage }), JSON.stringify({ ...sessionStorage })];
      for (const s of STORES) partes.push(JSON.stringify(await IDB.todo(s)));
      return partes.join('\n');
    });
    const registros = [];
    const leer = (d) => {
      for (const e of fs.readdirSync(d, { withFileTypes: true })) {
        const p = path.join(d, e.name);
        if (e.isDirectory()) leer(p);
        else registros.push(fs.readFileSync(p, 'latin1'));
      }
    };
    leer(z.host.datos);
    const todo = [guardado, z.consola.join('\n'), z.host.salida(), ...registros].join('\n');
    assert.ok(guardado.includes('"wPw"'), 'the stored account was read');
    for (const s of [PW, codigo, codigo.replace(/-/g, ''), raw.b64, raw.hex]) {
      assert.ok(!todo.includes(s), `found in the clear: ${s}`);
    }
  } finally {
    await z.cerrar();
  }
});

test('an acceptance stored for terms version 1.2 shows the terms again, then the lock screen', async () => {
  const z = await abrirPlano();
  const { page } = z;
  try {
    await primerInicio(page);
    await page.evaluate(async () => {
      const { IDB } = await import('/js/core/idb.js');
      const t = await IDB.get('meta', 'terminos');
      await IDB.put('meta', { ...t, version: '1.2' });
    });
    await cargar(page);
    await esperarPantalla(page, 'terminos');
    // with an account there is no way back to the region screen
    assert.equal(await page.$('[data-act="auth-ir"][data-v="region"]'), null);
    await page.check('#t-ck1');
    await page.check('#t-ck2');
    await page.click('[data-act="terminos-ok"]');
    await esperarPantalla(page, 'login');
    await cargar(page);
    await esperarPantalla(page, 'login');
  } finally {
    await z.cerrar();
  }
});

// Spanish words that neither the English nor the Portuguese screens may show, as whole words
// (a hyphen joins Portuguese pronouns such as «aceitá-los»).
const palabras = (ws) => new RegExp(`(?<![\\p{L}-])(${ws.join('|')})(?![\\p{L}-])`, 'iu');
const SOLO_ES = {
  en: palabras(['el', 'la', 'los', 'las', 'tu', 'tus', 'del', 'y', 'con', 'para', 'contraseña', 'cuenta', 'código',
    'correo', 'país', 'idioma', 'moneda']),
  pt: palabras(['el', 'los', 'las', 'tu', 'tus', 'del', 'y', 'contraseña', 'cuenta', 'correo', 'usarás', 'cambiar',
    'respaldo']),
};
// Proper names, typed data and recovery codes keep their own spelling in every language (a random
// code such as KTUU-P9Y4-S9D8 would otherwise read as the Spanish «y»).
const NOMBRES = /Zelto Préstamos|Santa Cruz de la Sierra|El Salvador|\S+@\S+|\b[A-Z0-9]{4}(?:-[A-Z0-9]{4})+\b/g;

for (const idioma of ['en', 'pt']) {
  test(`the whole flow in ${idioma === 'en' ? 'English' : 'Portuguese'} shows no Spanish text`, async () => {
    const z = await abrirPlano();
    const { page } = z;
    try {
      await esperarPantalla(page, 'region');
      await page.click(`[data-act="reg-lang"][data-v="${idioma}"]`);
      const fugas = [];
      const revisar = async (donde) => {
        for (const t of await textosVisibles(page)) {
          if (t === 'Préstamos' || t === 'ZELTO') continue;
          const clave = Object.prototype.hasOwnProperty.call(TABLA[idioma], t);
          if ((clave && TABLA[idioma][t] !== t) || SOLO_ES[idioma].test(t.replace(NOMBRES, ''))) {
            fugas.push(`${donde}: ${t}`);
          }
        }
      };
      await primerInicio(page, { pais: idioma === 'en' ? 'US' : 'BR', alPaso: revisar });
      await page.evaluate(async () => (await import('/js/app/cuenta.js')).bloquear());
      await esperarPantalla(page, 'login');
      await revisar('login');
      assert.equal(await mensaje(page, () => entrar(page, 'mala-clave')), TABLA[idioma]['Contraseña incorrecta.']);
      await page.click('[data-act="auth-ir"][data-v="recuperar"]');
      await esperarPantalla(page, 'recuperar');
      await revisar('recuperar');
      assert.deepEqual(fugas, []);
    } finally {
      await z.cerrar();
    }
  });
}

test('on the desktop the welcome screen offers pairing with the phone and the demo, nothing else', async () => {
  const z = await abrir();
  try {
    await z.page.waitForFunction(() => ['region', 'terminos'].includes(document.documentElement.dataset.pantalla));
    await z.page.evaluate(async () => {
      const { UI } = await import('/js/app/estado.js');
      UI.pantalla = 'bienvenida';
      (await import('/js/app/dibujo.js')).render();
    });
    const acciones = await z.page.$$eval('main [data-act]', (els) => els.map((e) => e.dataset.act + ':' + (e.dataset.v || '')));
    // restoring a backup is offered only where there is no desktop bridge
    assert.deepEqual(acciones.filter((a) => !a.startsWith('auth-ir:region')), ['vincular-tel:', 'demo-entrar:']);
    assert.match(await z.page.textContent('main'), /en esta PC/);
  } finally {
    await z.cerrar();
  }
});
