// Backups in Chromium against the real host: the seeded book with photos backed up with "guardar" into
// the delivery folder, encrypted, with a message that says so; fresh plain-browser profiles restoring it at
// first start with the password and with the recovery code, each ending in the open app with the same
// records, settings, tombstones and photos; the same file refused when tampered, cut short or opened with
// a wrong secret, and a previous-format file refused there; from Ajustes → Respaldo a previous-format
// file converted, "combinar" adding only missing photos and never overwriting with unstamped records,
// and a package of another account refused, then opened with that account's password. Screenshots of the
// cards and the restore screen in three languages at two widths, with the untranslated-text scan.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { abrir, cargar, sinHechos, conModulos, lanzarChromium, captura, SALIDA, aLaBienvenida } from './arnes.js';
import { RELOJ, HOY, libro, enRegion, irA } from './libro_datos.js';

const PW = 'clave-de-prueba-7';
const M = {
  estado: '/js/app/estado.js', almacen: '/js/app/almacen.js', cuenta: '/js/app/cuenta.js', dibujo: '/js/app/dibujo.js',
  idb: '/js/core/idb.js', canon: '/js/core/canon.js', respaldo: '/js/app/respaldo.js', reg: '/js/views/registro.js',
  hojas: '/js/app/hojas.js', region: '/js/core/region.js',
};
const TERMINOS = { id: 'terminos', version: '1.3', fecha: '2026-03-01T08:55:00', idioma: 'es', pais: 'BO' };
const NOMBRE = `zelto-respaldo-${HOY}.json`;

// A small JPEG-like data text per photo, different for each.
const imagen = (n) => `data:image/jpeg;base64,${Buffer.from(`foto ${n} `.repeat(40)).toString('base64')}`;

let z;
let original;   // canonical texts of the seeded book, store by store
let archivo;    // the backup written by the host
let codigo;     // the account's recovery code
let enviado;    // what the page handed to the host with the file

// The stores and settings as canonical texts; the activity log without the restore's own line.
function estadoCanonico(page) {
  return conModulos(page, M, async (m) => {
    const o = {};
    for (const s of m.idb.STORES) {
      if (s === 'meta') continue;
      let rs = await m.idb.IDB.todo(s);
      if (s === 'bitacora') rs = rs.filter((b) => !/^Respaldo del .* restaurado$/.test(b.texto));
      o[s] = m.canon.canon(rs.sort((a, b) => (a.id < b.id ? -1 : 1)));
    }
    const aj = { ...m.estado.META.ajustes };
    delete aj.terminos;
    o.ajustes = m.canon.canon(aj);
    o.fotosEnMemoria = Object.keys(m.estado.S.minis).length;
    return o;
  });
}

const mensaje = async (page, paso) => {
  await page.evaluate(() => { document.getElementById('toast').textContent = ''; });
  await paso();
  await page.waitForFunction(() => document.getElementById('toast').textContent !== '', null, { timeout: 30000 });
  return page.textContent('#toast');
};

const esperarPantalla = (page, n) => page.waitForFunction((p) => document.documentElement.dataset.pantalla === p, n, { timeout: 30000 });

before(async () => {
  z = await abrir({ reloj: RELOJ });
  await z.sembrar({ ...libro(), meta: [TERMINOS] });
  // the account as registering makes it, photos in a client's file, a deleted cash entry and a deleted photo
  codigo = await conModulos(z.page, M, async (m, o) => {
    const cod = await m.cuenta.crearCuenta('Ana María Rojas', 'ana@correo.bo', o.pw);
    const ids = [];
    for (let i = 0; i < 4; i++) ids.push(await m.almacen.guardarFoto('doc', 'cl1', o.fotos[i], o.fotos[i].slice(0, 60)));
    await m.almacen.guardar('clientes', { ...m.estado.S.clientes.cl1, docs: { rostro: ids[0], ciFrente: ids[1], ciReverso: ids[2] } });
    await m.almacen.borrarFoto(ids[3]);
    await m.almacen.guardar('caja', { id: 'cj2', tipo: 'retiro', fecha: '2026-12-01', monto: 50, nota: 'Error' });
    await m.almacen.borrar('caja', 'cj2');
    m.estado.META.ajustes.ciudad = 'Cochabamba';
    await m.almacen.guardarMeta('ajustes', m.estado.META.ajustes);
    m.estado.UI.pantalla = 'app';
    return cod;
  }, { pw: PW, fotos: [1, 2, 3, 4].map(imagen) });
  await irA(z, 'ajustes', { aj: 'respaldo' });
  original = await estadoCanonico(z.page);
});
after(() => z.cerrar());

test('"Guardar en la PC": the file lands in Documents/Zelto, encrypted, and its message says so', async () => {
  const { page } = z;
  assert.match(await page.textContent('#aj-ultimo'), /^Aún no hiciste ningún respaldo\.$/);
  await page.route('**/api/archivo', (route) => { enviado = route.request().postDataJSON(); return route.continue(); });
  const aviso = await mensaje(page, () => page.click('[data-act="respaldo"][data-accion="guardar"]'));
  await page.unroute('**/api/archivo');
  assert.equal(aviso, 'Guardado en Documentos\\Zelto y abierto.');
  const ruta = path.join(z.host.documentos, 'Zelto', NOMBRE);
  archivo = fs.readFileSync(ruta, 'utf8');
  const o = JSON.parse(archivo);
  assert.equal(o.cifrado, true);
  assert.equal(o.conFotos, true);
  assert.equal(o.app, 'Zelto Préstamos');
  assert.ok(!/Rosa Quispe|Cochabamba|foto 1/.test(archivo) && !archivo.includes(Buffer.from('foto 1 ').toString('base64')));
  assert.equal(enviado.nombre, NOMBRE);
  assert.equal(enviado.accion, 'guardar');
  assert.equal(enviado.asunto, 'Respaldo de Zelto Préstamos · 15/12/2026');
  assert.equal(enviado.correo, 'ana@correo.bo');
  assert.match(enviado.texto, /^Respaldo de Zelto Préstamos del 15\/12\/2026 \(completo, con fotos\)\.\n\nClientes: 5 · Préstamos: 6 · Pagos: 2\n\n/);
  assert.match(enviado.texto, /\(enviado a ana@correo\.bo el 15\/12\/2026\)\.\nEl archivo está cifrado: sin tu contraseña o código no se puede abrir\.$/);
  // the card shows the backup just made
  await page.waitForFunction(() => /Último respaldo/.test(document.getElementById('aj-ultimo').textContent));
  assert.match(await page.textContent('#aj-ultimo'), /^Último respaldo: 15\/12\/2026 a las 10:00 \(con fotos, 0 MB\)\.$/);
  const meta = await conModulos(page, M, (m) => m.estado.META.respaldo);
  assert.deepEqual({ ...meta, fecha: meta.fecha.slice(0, 10) }, { fecha: HOY, conFotos: true, bytes: archivo.length, accion: 'guardar' });
});

test('the home reminder backs up with photos by e-mail, and leaves once the backup is recorded', async () => {
  const { page } = z;
  const meta = await conModulos(page, M, (m) => m.estado.META.respaldo);
  await conModulos(page, M, (m) => { m.estado.META.respaldo = { fecha: '2026-12-01T09:00:00', conFotos: true, bytes: 10, accion: 'gmail' }; });
  await irA(z, 'inicio');
  assert.match(await page.textContent('#main .respaldo p'), /^Tu último respaldo fue hace 14 días\./);
  let pedido;
  // the host would open Gmail: its answer is given here
  await page.route('**/api/archivo', (route) => { pedido = route.request().postDataJSON(); return route.fulfill({ body: '{"ok":true}', contentType: 'application/json' }); });
  await mensaje(page, () => page.click('#main .respaldo [data-act="respaldo"]'));
  await page.unroute('**/api/archivo');
  assert.deepEqual([pedido.accion, pedido.nombre, pedido.correo], ['gmail', NOMBRE, 'ana@correo.bo']);
  await page.waitForFunction(() => !document.querySelector('#main .respaldo'));
  const ahora = await conModulos(page, M, (m) => m.estado.META.respaldo);
  assert.deepEqual([ahora.fecha.slice(0, 10), ahora.conFotos, ahora.accion], [HOY, true, 'gmail']);
  await conModulos(page, M, (m, r) => { m.estado.META.respaldo = r; }, meta);
});

// A plain browser profile on the same host: no desktop bridge, so the welcome screen offers the restore.
async function perfilNuevo({ ancho = 390, locale } = {}) {
  const ctx = await lanzarChromium({ ancho, locale });
  const page = ctx.pages()[0] || await ctx.newPage();
  const errores = [];
  page.on('pageerror', (e) => errores.push(e));
  await page.clock.install({ time: new Date(RELOJ) });
  await sinHechos(page);
  await cargar(page);
  await aLaBienvenida(page);
  return {
    page, errores,
    async cerrar() { await ctx.close(); fs.rmSync(ctx.perfil, { recursive: true, force: true }); },
  };
}

const enArchivo = (texto, name = NOMBRE) => ({ name, mimeType: 'application/json', buffer: Buffer.from(texto) });

async function restaurarAlInicio(page, texto, secreto) {
  await page.setInputFiles('#ri-archivo', enArchivo(texto));
  await page.fill('#ri-secreto', secreto);
  return mensaje(page, () => page.click('form[data-form="restaurarInicio"] button[type="submit"]'));
}

test('first start in a plain browser: refusals change nothing; the password restores everything and opens the app', async () => {
  const p = await perfilNuevo();
  try {
    const { page } = p;
    await page.click('[data-act="auth-ir"][data-v="restaurar"]');
    await esperarPantalla(page, 'restaurar');
    assert.equal(await mensaje(page, () => page.click('form[data-form="restaurarInicio"] button[type="submit"]')), 'Elige el archivo.');
    const o = JSON.parse(archivo);
    const ct = Buffer.from(o.datos.ct, 'base64');
    ct[Math.floor(ct.length / 2)] ^= 1;
    const alterado = JSON.stringify({ ...o, datos: { ...o.datos, ct: ct.toString('base64') } });
    const casos = [
      [alterado, PW, 'No se pudo descifrar el respaldo.'],
      [archivo.slice(0, Math.floor(archivo.length * 0.7)), PW, 'El archivo no es un respaldo válido.'],
      [archivo, 'no-es-la-clave', 'La contraseña o el código no corresponden a este respaldo.'],
      [JSON.stringify({ app: 'Otro programa', datos: {} }), PW, 'El archivo no es un respaldo de Zelto.'],
      [JSON.stringify({ app: 'Zelto', datos: { clientes: [{ id: 'c1', nombre: 'Vieja' }] } }), '',
        'Ese respaldo es de la versión anterior: primero crea tu cuenta y luego restáuralo desde Ajustes → Respaldo.'],
    ];
    for (const [texto, secreto, error] of casos) {
      assert.equal(await restaurarAlInicio(page, texto, secreto), error);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.pantalla), 'restaurar');
      const vacio = await conModulos(page, M, async (m) => !m.estado.META.cuenta && (await m.idb.IDB.todo('clientes')).length === 0
        && (await m.idb.IDB.todo('fotos')).length === 0);
      assert.ok(vacio, error);
    }
    assert.equal(await restaurarAlInicio(page, archivo, PW), 'Respaldo restaurado');
    await esperarPantalla(page, 'app');
    const restaurado = await estadoCanonico(page);
    assert.deepEqual(restaurado, original);
    const cuenta = await conModulos(page, M, (m) => ({ ...m.estado.META.cuenta, clave: m.estado.KRAW.length }));
    assert.equal(cuenta.nombre, 'Ana María Rojas');
    assert.equal(cuenta.huella, false);
    assert.equal(cuenta.clave, 32);
    assert.match(await page.textContent('#main'), /Rosa Quispe/);
    assert.deepEqual(p.errores, []);
  } finally {
    await p.cerrar();
  }
});

test('first start with the recovery code instead of the password: the same data and the app open', async () => {
  const p = await perfilNuevo({ ancho: 1280 });
  try {
    const { page } = p;
    await page.click('[data-act="auth-ir"][data-v="restaurar"]');
    await esperarPantalla(page, 'restaurar');
    assert.equal(await restaurarAlInicio(page, archivo, codigo.toLowerCase()), 'Respaldo restaurado');
    await esperarPantalla(page, 'app');
    assert.deepEqual(await estadoCanonico(page), original);
    // the adopted account signs in with its password after a lock
    await conModulos(page, M, (m) => m.cuenta.bloquear());
    await esperarPantalla(page, 'login');
    await page.fill('#l-pw', PW);
    await page.press('#l-pw', 'Enter');
    await esperarPantalla(page, 'app');
    assert.deepEqual(p.errores, []);
  } finally {
    await p.cerrar();
  }
});

// Chooses a file in the restore form of Ajustes → Respaldo and confirms; gives the confirmation text and the message.
async function restaurarDesdeAjustes(page, texto, { secreto = '', modo = 'combinar' } = {}) {
  await irA(z, 'ajustes', { aj: 'respaldo' });
  await page.setInputFiles('#rs-archivo', enArchivo(texto));
  await page.fill('#rs-secreto', secreto);
  await page.check(`#rs-${modo}`);
  await page.click('form[data-form="restaurar"] button[type="submit"]');
  await page.waitForSelector('#sheet [data-act="doconfirm"]', { timeout: 30000 });
  const confirmacion = await page.textContent('#sheet .hoja-cuerpo p');
  const aviso = await mensaje(page, () => page.click('#sheet [data-act="doconfirm"]'));
  return { confirmacion, aviso };
}

test('Ajustes: "combinar" adds only the missing photos; unstamped records fill gaps and never overwrite', async () => {
  const { page } = z;
  const local = await conModulos(page, M, async (m) => (await m.idb.IDB.todo('fotos')).map((f) => f.id).sort());
  const antes = await conModulos(page, M, async (m, id) => (await m.idb.IDB.get('fotos', id)).data, local[0]);
  const ajeno = {
    app: 'Zelto Préstamos', formato: 2, creado: '2026-12-01T10:00:00', conFotos: true, cuenta: {}, cifrado: false,
    datos: {
      clientes: [{ id: 'cl1', codigo: 'CL-001', nombre: 'Rosa vieja', docs: {} }, { id: 'cl90', codigo: 'CL-090', nombre: 'Nueva Clienta', docs: {} }],
      fotos: [{ id: local[0], tipo: 'doc', ref: 'cl1', data: imagen(99), fecha: '2026-12-01T10:00:00' }, { id: 'fnueva', tipo: 'doc', ref: 'cl90', data: imagen(5), fecha: '2026-12-01T10:00:00' }],
      minis: [{ id: local[0], data: 'otra' }, { id: 'fnueva', data: 'mini' }],
      borrados: [], v: 23,
    },
  };
  const r = await restaurarDesdeAjustes(page, JSON.stringify(ajeno));
  assert.equal(r.confirmacion, 'Se agregarán o actualizarán 2 registros y 2 fotos.');
  assert.equal(r.aviso, 'Respaldo restaurado');
  const d = await conModulos(page, M, async (m, id) => ({
    rosa: m.estado.S.clientes.cl1.nombre, nueva: m.estado.S.clientes.cl90 && m.estado.S.clientes.cl90.nombre,
    fotos: (await m.idb.IDB.todo('fotos')).map((f) => f.id).sort(), intacta: (await m.idb.IDB.get('fotos', id)).data,
    mini: m.estado.S.minis.fnueva,
  }), local[0]);
  assert.deepEqual(d, { rosa: 'Rosa Quispe', nueva: 'Nueva Clienta', fotos: [...local, 'fnueva'].sort(), intacta: antes, mini: 'mini' });
});

test('Ajustes: a previous-format backup is accepted and converted', async () => {
  const v1 = { app: 'Zelto', datos: {
    clientes: [{ id: 'cv1', codigo: 'CL-500', nombre: 'Cliente Antiguo' }],
    rorizedod: [{ id: 'pv1', codigo: 'PR-0500', clienteId: 'cv1', capital: 800, fecha: '2026-06-01', primeraCuota: '2026-07-01', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 4, metodo: 'frances', moneda: 'BOB', situacion: 'refinanciado' }],
    pagos: [{ id: 'gv1', prestamoId: 'pv1', recibo: 'R-0500', fecha: '2026-07-01', monto: 215.23 }],
    ajustes: [{ id: 'general', tasaMax: 0.03 }], usuarios: [{ nombre: 'Pedro' }],
  } };
  const r = await restaurarDesdeAjustes(z.page, JSON.stringify(v1));
  assert.equal(r.confirmacion, 'Se agregarán o actualizarán 3 registros.');
  assert.equal(r.aviso, 'Respaldo restaurado');
  const d = await conModulos(z.page, M, (m) => ({
    cliente: m.estado.S.clientes.cv1, prestamo: m.estado.S.rorizedod.pv1.situacion, pago: m.estado.S.pagos.gv1.tipo,
    log: Object.values(m.estado.S.bitacora).some((b) => b.texto === 'Respaldo restaurado (combinar)'),
  }));
  assert.deepEqual(d, { cliente: { id: 'cv1', codigo: 'CL-500', nombre: 'Cliente Antiguo', docs: {}, mod: 1 }, prestamo: 'vigente', pago: 'cuota', log: true });
});

test('a package of another account is refused with the package message, and opens in Ajustes with its password', async () => {
  const { page } = z;
  // another account's device makes a package: its own master key, the same kind of file
  const paquete = await conModulos(page, M, async (m) => {
    const { META, KRAW, fijarKraw } = m.estado;
    const yo = { cuenta: META.cuenta, clave: KRAW };
    const otra = await m.cuenta.nuevaCuenta('Otra Persona', 'otra@correo.bo', 'otra-clave-9');
    META.cuenta = otra.cuenta;
    fijarKraw(otra.clave);
    const guardado = { ...m.estado.S.clientes };
    m.estado.S.clientes.cl91 = { id: 'cl91', codigo: 'CL-091', nombre: 'De la otra cuenta', docs: {}, mod: Date.now() };
    const t = await m.respaldo.construirRespaldo(true, true);
    m.estado.S.clientes = guardado;
    META.cuenta = yo.cuenta;
    fijarKraw(yo.clave);
    return t;
  });
  assert.equal(JSON.parse(paquete).cifrado, true);
  // the package card as the synchronisation screen draws it
  await conModulos(page, M, (m) => { document.getElementById('main').insertAdjacentHTML('beforeend', String(m.reg.GANCHO.tarjetaPaquete())); });
  const aviso = await mensaje(page, () => page.setInputFiles('#paquete-file', enArchivo(paquete, 'zelto-paquete-2026-12-15-otra.json')));
  assert.equal(aviso, 'Este paquete es de otra cuenta o pide contraseña. Ábrelo en Ajustes → Respaldo → «Restaurar un respaldo».');
  assert.equal(await conModulos(page, M, (m) => !!m.estado.S.clientes.cl91), false);
  const r = await restaurarDesdeAjustes(page, paquete, { secreto: 'otra-clave-9' });
  assert.match(r.confirmacion, /^Se agregarán o actualizarán \d+ registros y 4 fotos\.$/);
  assert.equal(r.aviso, 'Respaldo restaurado');
  assert.equal(await conModulos(page, M, (m) => m.estado.S.clientes.cl91.nombre), 'De la otra cuenta');
  // this device's own package opens with no secret and combines
  const propio = await conModulos(page, M, (m) => m.respaldo.construirRespaldo(true, true));
  await conModulos(page, M, (m) => { document.getElementById('main').insertAdjacentHTML('beforeend', String(m.reg.GANCHO.tarjetaPaquete())); });
  await page.setInputFiles('#paquete-file', enArchivo(propio, 'zelto-paquete-2026-12-15-pc.json'));
  await page.waitForSelector('#sheet [data-act="doconfirm"]');
  assert.match(await page.textContent('#sheet .hoja-cuerpo p'), /^Se combinarán \d+ registros y 4 fotos con los de este equipo\./);
  assert.equal(await mensaje(page, () => page.click('#sheet [data-act="doconfirm"]')), 'Paquete combinado: 0 cambios.');
  assert.deepEqual(z.errores, []);
});

test('screenshots of Ajustes → Respaldo and the restore screen in three languages, nothing left untranslated', async () => {
  const REGIONES = [{ lang: 'es', pais: 'BO', moneda: 'BOB' }, { lang: 'en', pais: 'US', moneda: 'USD' }, { lang: 'pt', pais: 'BR', moneda: 'BRL' }];
  const faltan = [];
  for (const r of REGIONES) {
    for (const ancho of [390, 1280]) {
      await z.page.setViewportSize({ width: ancho, height: 844 });
      await enRegion(z, r);
      await z.page.evaluate(async () => {
        globalThis.FALTANTES = new Map();
        (await import('/js/core/traduccion.js')).cargarDiccionario();
      });
      await irA(z, 'ajustes', { aj: 'respaldo' });
      await z.page.screenshot({ path: path.join(SALIDA, `respaldo-ajustes-${r.lang}-${ancho}.png`), fullPage: true });
      await conModulos(z.page, M, (m) => { m.estado.UI.pantalla = 'restaurar'; m.dibujo.render(); });
      await captura(z.page, `respaldo-inicio-${r.lang}-${ancho}`);
      await conModulos(z.page, M, (m) => { m.estado.UI.pantalla = 'app'; m.dibujo.render(); });
      if (r.lang !== 'es') faltan.push(...await z.page.evaluate(() => [...globalThis.FALTANTES.values()]));
    }
  }
  const propios = new Set(['Zelto Préstamos', 'Rosa Quispe', 'Nueva Clienta', 'Cliente Antiguo', 'De la otra cuenta']);
  assert.deepEqual(faltan.filter((t) => !propios.has(t.trim())), []);
  assert.deepEqual(z.errores, []);
});
