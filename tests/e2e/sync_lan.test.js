// Phone and PC in step over the local network, in two Chromium profiles against the real host: the PC
// profile in desktop mode answering through the host's LAN relay, the phone profile in the phone role
// with a stand-in of the phone bridge whose `red` and `buscarPc` make real HTTP requests to the host's
// sync port. A fresh PC adopts the phone's account and portfolio; edits, deletions and photos on each
// side reach the other in one run; and each refusal reaches the phone with its message.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import { iniciarHost, lanzarChromium, cargar, sembrar, conModulos, captura } from './arnes.js';
import { perfilTelefono, vincular } from './telefono.js';

const PW = 'clave-del-telefono-9';
const PUERTO = 47812;
const LAN = `http://127.0.0.1:${PUERTO}`;
const M = {
  estado: '/js/app/estado.js', almacen: '/js/app/almacen.js', region: '/js/core/region.js', cuenta: '/js/app/cuenta.js',
  arranque: '/js/app/arranque.js', reg: '/js/views/registro.js', par: '/js/sync/par.js', canal: '/js/sync/canal.js',
  aplicar: '/js/sync/aplicar.js', vin: '/js/sync/vincular.js', sync: '/js/sync/estado.js', cripto: '/js/core/cripto.js',
  demo: '/js/app/demo.js', fusion: '/js/sync/fusion.js', canon: '/js/core/canon.js',
};

let host, pc, tel;
// The stand-in bridge's network: a delay before each greeting (to watch a run in progress) and the
// addresses its Wi-Fi search reports.
const RED = { retraso: 0, busqueda: [] };

async function perfilPc() {
  const ctx = await lanzarChromium({ ancho: 1280, alto: 800 });
  const page = ctx.pages()[0] || await ctx.newPage();
  await cargar(page);
  return { ctx, page };
}

const pantalla = (p) => p.evaluate(() => document.documentElement.dataset.pantalla);

async function entrar(page) {
  await page.waitForFunction(() => document.documentElement.dataset.pantalla === 'login', null, { timeout: 15000 });
  await page.fill('#l-pw', PW);
  await page.press('#l-pw', 'Enter');
  await page.waitForFunction(() => document.documentElement.dataset.pantalla === 'app', null, { timeout: 15000 });
}

// Runs a step and gives the next notice shown.
async function mensaje(page, paso) {
  await page.evaluate(() => { const t = document.getElementById('toast'); t.textContent = ''; t.hidden = true; });
  await paso();
  await page.waitForFunction(() => !document.getElementById('toast').hidden && document.getElementById('toast').textContent, null, { timeout: 60000 });
  return page.textContent('#toast');
}

// A visible run on the phone, as its header button starts it; gives its notice and the run's state.
async function correr(opciones = { visible: true }) {
  const aviso = await mensaje(tel.page, () => conModulos(tel.page, M, (m, o) => { m.reg.GANCHO.sincronizar(o); }, opciones));
  await tel.page.waitForFunction(() => !window.__SYNC.corriendo);
  const sync = await conModulos(tel.page, M, (m) => ({ ...m.sync.SYNC, info: null }));
  return { aviso, sync };
}

// The canonical full state of a device, less what names the device itself and its own settings.
const canonico = (page) => conModulos(page, M, async (m) => {
  const e = await m.aplicar.estadoLocal();
  const aj = { ...e.ajustes };
  for (const k of m.fusion.AJ_LOCALES) delete aj[k];
  const registros = {};
  for (const [c, l] of Object.entries(e.registros)) registros[c] = l.map((r) => m.canon.canon(r)).sort();
  return {
    registros, borrados: e.borrados.map((b) => m.canon.canon(b)).sort(), fotos: [...e.fotos].sort(),
    ajustes: aj, cuenta: e.cuenta,
  };
});

const DIA = (d) => new Date(Date.UTC(2026, 0, 1) + d * 86400000).toISOString().slice(0, 10);
const T = Date.now() - 3600000;
const FOTO = (n) => 'data:image/png;base64,' + Buffer.from(`foto-${n}-`.repeat(40)).toString('base64');

function carteraTel() {
  const clientes = [], rorizedod = [], pagos = [], fotos = [], minis = [];
  for (let i = 1; i <= 3; i++) {
    clientes.push({ id: `cl${i}`, codigo: `CL-00${i}`, nombre: ['Rosa Quispe', 'Mario Paz', 'Elena Vargas'][i - 1], ci: String(4000000 + i), celular: `7000000${i}`, docs: {}, mod: T + i });
    rorizedod.push({
      id: `pr${i}`, codigo: `PR-000${i}`, clienteId: `cl${i}`, capital: 1000 * i, fecha: DIA(300), tasa: 0.03, tipoTasa: 'mensual',
      frecuencia: 'mensual', n: 6, metodo: 'frances', moneda: 'BOB', mod: T + i,
    });
    pagos.push({ id: `pg${i}`, prestamoId: `pr${i}`, recibo: `R-00000${i}`, fecha: DIA(330), monto: 150, tipo: 'cuota', mod: T + i });
  }
  for (const id of ['ftel1', 'ftel2']) {
    fotos.push({ id, tipo: 'rostro', ref: 'cl1', data: FOTO(id), fecha: '2026-11-01T10:00:00' });
    minis.push({ id, data: FOTO('m' + id) });
  }
  return { clientes, rorizedod, pagos, fotos, minis };
}

before(async () => {
  host = await iniciarHost();
  pc = await perfilPc();
  tel = await perfilTelefono({ red: RED });
  // The PC is new: region and terms done, no account, at the welcome screen.
  await conModulos(pc.page, M, async (m) => {
    m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    await m.arranque.aceptarTerminos();
  });
  // The phone has an account, a portfolio and photos.
  await conModulos(tel.page, M, async (m, pw) => {
    m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    await m.arranque.aceptarTerminos();
    await m.cuenta.crearCuenta('Ana María Rojas', 'ana@correo.bo', pw);
  }, PW);
  await sembrar(tel.page, carteraTel());
  await entrar(tel.page);
  // the run's state, for waiting on it without a module import in each poll
  await conModulos(tel.page, M, (m) => { window.__SYNC = m.sync.SYNC; });
});

after(async () => {
  for (const p of [tel, pc]) if (p) await p.ctx.close().catch(() => {});
  if (host) await host.detener();
  for (const p of [tel, pc]) if (p) fs.rmSync(p.ctx.perfil, { recursive: true, force: true });
});

test('a fresh PC pairs with the phone: it adopts the account, asks for its password and shows the phone\'s portfolio', async () => {
  const qr = await vincular(pc.page, tel.page);
  assert.equal(qr.info.activo, true);
  assert.equal(qr.info.puerto, PUERTO);
  const hola = await (await fetch(`${LAN}/zelto/hola`)).json();
  assert.deepEqual([hola.app, hola.id, hola.nombre, hola.ventana], ['Zelto', qr.pcId, qr.nombre, true]);

  const avisoPc = pc.page.waitForFunction(() => /Datos recibidos de Moto G/.test(document.getElementById('toast').textContent), null, { timeout: 60000 });
  const { aviso, sync } = await correr({ visible: true, progreso: 'Vinculando con la PC…' });
  // the one change the phone receives is the PC's log line about it
  assert.equal(aviso, `Sincronizado con ${qr.nombre}: 1 cambio, 2 fotos.`);
  assert.equal(sync.estado, 'ok');
  await avisoPc;
  assert.equal(await pc.page.textContent('#toast'), 'Datos recibidos de Moto G. Entra con la contraseña de tu cuenta.');
  assert.equal(await pantalla(pc.page), 'login');
  await captura(pc.page, 'sync-pc-adopto');
  await entrar(pc.page);
  await pc.page.click('#tabs [data-act="tab"][data-v="clientes"]');
  for (const n of ['Rosa Quispe', 'Mario Paz', 'Elena Vargas']) assert.match(await pc.page.textContent('#main'), new RegExp(n));

  const pcDatos = await conModulos(pc.page, M, async (m) => {
    const { S, META } = m.estado;
    const fotos = await (await import('/js/core/idb.js')).IDB.claves('fotos');
    return {
      cuenta: META.cuenta.correo, uid: META.cuenta.uid, pares: m.par.sincro().pares.map((p) => [p.rol, p.estado, p.nombre, p.plataforma]),
      log: Object.values(S.bitacora).filter((b) => b.tipo === 'sync').map((b) => b.texto), pagos: Object.keys(S.pagos).length, fotos,
    };
  });
  const telDatos = await conModulos(tel.page, M, (m) => ({
    uid: m.estado.META.cuenta.uid, par: m.par.sincro().pares.map((p) => [p.rol, p.estado, p.host]),
  }));
  assert.equal(pcDatos.cuenta, 'ana@correo.bo');
  assert.equal(pcDatos.uid, telDatos.uid);
  assert.deepEqual(pcDatos.pares, [['telefono', 'activo', 'Moto G', 'android']]);
  assert.deepEqual(pcDatos.log, ['Vinculado con Moto G']);
  assert.equal(pcDatos.pagos, 3);
  assert.deepEqual(pcDatos.fotos.sort(), ['ftel1', 'ftel2']);
  assert.deepEqual(telDatos.par, [['pc', 'activo', '127.0.0.1']]);
  assert.deepEqual(await canonico(pc.page), await canonico(tel.page));
});

test('an edit, a deletion and a new photo on each side all reach the other in one automatic run', async () => {
  await conModulos(pc.page, M, async (m) => {
    const { S } = m.estado;
    await m.almacen.guardar('clientes', { ...S.clientes.cl2, direccion: 'Av. Busch 123' });
    await m.almacen.borrar('pagos', 'pg2');
    await m.almacen.guardarFoto('rostro', 'cl2', 'data:image/png;base64,UEM=', 'data:image/png;base64,bWk=');
  });
  const antes = await conModulos(tel.page, M, (m) => m.sync.SYNC.ultima);
  // the phone's last change starts the 20-second timer of the automatic run
  await conModulos(tel.page, M, async (m) => {
    const { S } = m.estado;
    m.par.sincro().auto = true;
    await m.almacen.guardarFoto('rostro', 'cl3', 'data:image/png;base64,VEVM', 'data:image/png;base64,bWk=');
    await m.almacen.borrar('pagos', 'pg3');
    await m.almacen.guardar('clientes', { ...S.clientes.cl1, celular: '71234567' });
  });
  await tel.page.waitForFunction((t) => window.__SYNC.ultima > t, antes, { timeout: 45000, polling: 500 });
  await conModulos(tel.page, M, (m) => { m.par.sincro().auto = false; });

  const ver = (page) => conModulos(page, M, async (m) => {
    const { S } = m.estado;
    const fotos = await (await import('/js/core/idb.js')).IDB.claves('fotos');
    return { cel: S.clientes.cl1.celular, dir: S.clientes.cl2.direccion, pagos: Object.keys(S.pagos).sort(), fotos: fotos.length };
  });
  const esperado = { cel: '71234567', dir: 'Av. Busch 123', pagos: ['pg1'], fotos: 4 };
  assert.deepEqual(await ver(pc.page), esperado);
  assert.deepEqual(await ver(tel.page), esperado);
  assert.deepEqual(await canonico(pc.page), await canonico(tel.page));
  // a run with nothing new says so
  const { aviso } = await correr();
  assert.match(aviso, /^Al día con .+: no había cambios\.$/);
});

test('the header indicator: turning while a run goes on, green after it, red after a failure', async () => {
  RED.retraso = 1500;
  const corriendo = conModulos(tel.page, M, (m) => m.reg.GANCHO.sincronizar({ visible: true }));
  await tel.page.waitForSelector('#syncind[data-estado="corriendo"]');
  assert.match(await tel.page.getAttribute('#syncind', 'aria-label'), /^Buscando la PC en 127\.0\.0\.1…$/);
  await captura(tel.page, 'sync-indicador-corriendo');
  await corriendo;
  RED.retraso = 0;
  await tel.page.waitForSelector('#syncind[data-estado="ok"]');
  assert.match(await tel.page.getAttribute('#syncind', 'title'), /^Sincronizado a las \d\d:\d\d$/);
  await captura(tel.page, 'sync-indicador-ok');
  await pc.page.waitForSelector('#syncpie[data-estado="ok"]');
  await captura(pc.page, 'sync-pc-lateral');
});

test('the run\'s texts in Portuguese and English, with nothing of them left untranslated', async () => {
  const MIOS = /PC|incroniz|cambio|Al día|Buscando|Intercambiando|fotos|Datos recibidos/;
  const idioma = (region) => conModulos(tel.page, M, (m, r) => {
    m.region.aplicarRegion(r);
    globalThis.FALTANTES = new Map();
  }, region);
  const faltan = async () => (await tel.page.evaluate(() => [...globalThis.FALTANTES.values()])).filter((t) => MIOS.test(t));

  await idioma({ lang: 'pt', pais: 'BR', moneda: 'BRL' });
  const pt = await correr();
  assert.match(pt.aviso, /^Em dia com .+: não havia mudanças\.$/);
  assert.match(await tel.page.getAttribute('#syncind', 'aria-label'), /^Sincronizado às \d\d:\d\d$/);
  assert.deepEqual(await faltan(), []);

  await idioma({ lang: 'en', pais: 'GB', moneda: 'GBP' });
  const buena = await conModulos(tel.page, M, (m) => ({ ...m.par.sincro().pares[0] }));
  await conModulos(tel.page, M, (m) => { Object.assign(m.par.sincro().pares[0], { host: '', hosts: ['10.254.254.254'] }); });
  const en = await correr();
  assert.equal(en.aviso, 'The PC was not found on this Wi-Fi network. Check that Zelto is open on the PC and that both devices are on the same network.');
  assert.equal(await tel.page.getAttribute('#syncind', 'title'), en.aviso);
  assert.deepEqual(await faltan(), []);
  await conModulos(tel.page, M, (m, b) => { Object.assign(m.par.sincro().pares[0], b); }, buena);
  await idioma({ lang: 'es', pais: 'BO', moneda: 'BOB' });
});

test('refusals reach the phone with their message', async () => {
  const msgDe = async (paso) => {
    if (paso) await paso();
    const r = await correr();
    assert.equal(r.sync.estado, 'error');
    assert.equal(r.sync.detalle, r.aviso);
    return r.aviso;
  };
  const cuantos = () => conModulos(pc.page, M, (m) => Object.keys(m.estado.S.clientes).length);
  const clientesAntes = await cuantos();

  // another account on the phone: nothing is merged on either side
  const uid = await conModulos(tel.page, M, (m) => m.estado.META.cuenta.uid);
  await conModulos(tel.page, M, async (m) => {
    m.estado.META.cuenta = { ...m.estado.META.cuenta, uid: 'OTRACUENTA23' };
    await m.almacen.guardar('clientes', { id: 'clx', codigo: 'CL-099', nombre: 'Solo en el teléfono' });
  });
  assert.equal(await msgDe(), 'Esa PC ya tiene otra cuenta de Zelto. Para usarla con este teléfono, borra sus datos en la PC (Ajustes → Cuenta → Borrar todos los datos) y vuelve a vincularla.');
  assert.equal(await cuantos(), clientesAntes);
  await conModulos(tel.page, M, async (m, u) => {
    m.estado.META.cuenta = { ...m.estado.META.cuenta, uid: u };
    await m.almacen.borrar('clientes', 'clx');
  }, uid);
  await captura(tel.page, 'sync-indicador-error');
  assert.equal(await tel.page.getAttribute('#syncind', 'data-estado'), 'error');

  // sync switched off on the PC: the host closes the sync port
  await conModulos(pc.page, M, async (m) => { m.par.sincro().servidor = false; await m.vin.activarServidor(); });
  assert.equal(await msgDe(), 'No se encontró la PC en esta red Wi-Fi. Revisa que Zelto esté abierto en la PC y que los dos equipos estén en la misma red.');
  await conModulos(pc.page, M, async (m) => { m.par.sincro().servidor = true; await m.vin.activarServidor(); });

  // the PC in the demonstration: the port closes as well; if a phone still gets through, the page says "demo"
  await conModulos(pc.page, M, (m) => m.demo.entrarDemo());
  await pc.page.waitForFunction(() => document.documentElement.dataset.pantalla === 'app');
  assert.match(await msgDe(), /^No se encontró la PC/);
  const { id: idPar, pcId } = await conModulos(tel.page, M, (m) => ({ ...m.par.sincro().pares[0] }));
  await pc.page.evaluate(({ idPar, pcId }) => window.ZeltoDesktop.servidor(true, pcId, 'PC', [idPar]), { idPar, pcId });
  assert.equal(await msgDe(), 'Zelto está abierto en la PC, pero en modo demostración o con la sincronización apagada.');
  await conModulos(pc.page, M, (m) => m.demo.salirDemo());
  await entrar(pc.page);

  // a pairing the PC does not know (its data erased and paired again)
  const buena = await conModulos(tel.page, M, (m) => ({ ...m.par.sincro().pares[0] }));
  await conModulos(tel.page, M, async (m, cod) => {
    const p = m.par.sincro().pares[0];
    p.codigo = cod;
    p.id = (await m.canal.datosPar(cod)).id;
  }, 'ZZZZ-ZZZZ-ZZZZ');
  assert.equal(await msgDe(), 'La PC ya no reconoce este equipo. Vuelve a vincularlos.');
  await conModulos(tel.page, M, (m, b) => { Object.assign(m.par.sincro().pares[0], b); }, buena);

  // four phones already in progress: the host's "busy" is told as such
  const abiertas = await ocuparHost(buena.id);
  try {
    assert.equal(await msgDe(), 'La PC está atendiendo otra sincronización. Inténtalo de nuevo en un momento.');
  } finally {
    for (const r of abiertas) r.destroy();
  }

  // the PC's address changed: the stored one fails and the Wi-Fi search finds it
  await conModulos(tel.page, M, (m) => { Object.assign(m.par.sincro().pares[0], { host: '', hosts: ['10.254.254.254'] }); });
  RED.busqueda = ['10.254.254.253', '127.0.0.1'];
  const r = await correr();
  assert.equal(r.sync.estado, 'ok');
  assert.deepEqual(await conModulos(tel.page, M, (m) => m.par.sincro().pares[0].hosts), ['127.0.0.1', '10.254.254.254']);
});

// The host counts the window open until 40 s after the page's last sign of life. A run that starts
// within those 40 s waits for them and hears the same as one that starts after: never "no answer".
test('the PC\'s window closed: 40 s later the host tells the phone', async () => {
  const hola = async () => (await (await fetch(`${LAN}/zelto/hola`)).json()).ventana;
  // no automatic run of the phone's (one after the last test's changes, say) may take the place of the
  // runs asked for below
  await conModulos(tel.page, M, (m) => { m.par.sincro().auto = false; });
  await tel.page.waitForFunction(() => !window.__SYNC.corriendo, null, { timeout: 60000 });
  await pc.page.close();
  await new Promise((ok) => setTimeout(ok, 30000));
  assert.equal(await hola(), true);
  const MSG = 'Zelto está instalado en la PC, pero su ventana está cerrada. Ábrelo en la PC e inténtalo de nuevo.';
  for (const cuando of ['dentro de los 40 s', 'después']) {
    const r = await correr();
    assert.equal(r.sync.estado, 'error', cuando);
    assert.equal(r.aviso, MSG, cuando);
    assert.equal(await hola(), false, cuando);
  }
});

// Four requests of a paired phone that keep their bodies coming: each holds one of the host's places.
async function ocuparHost(id) {
  const abiertas = [];
  for (let i = 0; i < 4; i++) {
    const req = http.request(`${LAN}/zelto/sync`, { method: 'POST', headers: { 'Content-Length': 1000000 } });
    req.on('error', () => {});
    req.write(id + '.j.');
    abiertas.push(req);
  }
  await new Promise((ok) => setTimeout(ok, 500));
  return abiertas;
}
