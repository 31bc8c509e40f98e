// A phone in the installable web mode (no bridge, file mode) and a PC on the real host: the phone's
// «Enviar archivo» hands a sync file to the share hook, the PC opens it with «Recibir paquete», merges
// it, saves its reply in Documentos\Zelto at once and shows where it is; the phone opens that reply.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { iniciarHost, lanzarChromium, cargar, sinHechos, conModulos, captura } from './arnes.js';

const M = {
  region: '/js/core/region.js', cuenta: '/js/app/cuenta.js', arranque: '/js/app/arranque.js', estado: '/js/app/estado.js',
  reg: '/js/views/registro.js', par: '/js/sync/par.js', canal: '/js/sync/canal.js', cripto: '/js/core/cripto.js',
  almacen: '/js/app/almacen.js', entrega: '/js/app/entrega.js', dibujo: '/js/app/dibujo.js',
};

let host, pc, tel, Q;

async function perfil({ web }) {
  const ctx = await lanzarChromium({ ancho: web ? 390 : 1280, alto: 800 });
  const page = ctx.pages()[0] || await ctx.newPage();
  if (web) {
    await sinHechos(page);
    await page.addInitScript(() => { window.ZELTO_WEB = true; });
  }
  await cargar(page);
  return { ctx, page };
}

// Each side has its own account and one client; the screen is Ajustes → Sincronizar.
async function preparar(page, { nombre, pw, cliente }) {
  await conModulos(page, M, async (m, o) => {
    m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
    await m.arranque.aceptarTerminos();
    await m.cuenta.crearCuenta(o.nombre, 'ana@correo.bo', o.pw);
    await m.almacen.guardar('clientes', o.cliente);
    m.estado.UI.pantalla = 'app';
    m.reg.ACT.goto({ dataset: { tab: 'ajustes', sub: 'sync' } });
  }, { nombre, pw, cliente });
}

const aviso = (page, re) => page.waitForFunction((f) => new RegExp(f).test(document.getElementById('toast').textContent), re.source, { timeout: 60000 });

before(async () => {
  host = await iniciarHost();
  pc = await perfil({ web: false });
  tel = await perfil({ web: true });
  await preparar(pc.page, { nombre: 'Ana María Rojas', pw: 'clave-de-la-pc-9', cliente: { id: 'cpc', nombre: 'Rosa Quispe', codigo: 'CL-001' } });
  await preparar(tel.page, { nombre: 'Ana María Rojas', pw: 'clave-del-tel-9', cliente: { id: 'ctel', nombre: 'Mario Paz', codigo: 'CL-002' } });
  // The pairing as the PC's sheet and the phone's scan make it, the phone in file mode.
  const q = Q = await conModulos(pc.page, M, async (m) => {
    const codigo = m.cripto.CR.codigo();
    const { id } = await m.canal.datosPar(codigo);
    const s = m.par.sincro();
    s.pares = m.par.conTelefonoNuevo(s.pares, { id, codigo }, Date.now());
    await m.par.guardarSincro();
    return { codigo, pcId: m.par.disp().id, nombre: m.par.disp().nombre };
  });
  await conModulos(tel.page, M, async (m, o) => {
    const { id } = await m.canal.datosPar(o.codigo);
    const s = m.par.sincro();
    s.pares = m.par.conPc(s.pares, { id, codigo: o.codigo, pcId: o.pcId, nombre: o.nombre, archivo: true }, Date.now());
    await m.par.guardarSincro();
    // the share menu of the web mode, as the user's AirDrop would take the file
    window.__compartidos = [];
    m.entrega.ENTREGA_WEB.compartir = async (nombre, mime, data) => { window.__compartidos.push({ nombre, data }); return true; };
    m.dibujo.render();
  }, q);
});

after(async () => {
  for (const p of [tel, pc]) if (p) await p.ctx.close().catch(() => {});
  if (host) await host.detener();
  for (const p of [tel, pc]) if (p) fs.rmSync(p.ctx.perfil, { recursive: true, force: true });
});

test('the phone sends a sync file, the PC merges it and saves its reply, the phone opens the reply', async () => {
  await tel.page.waitForSelector('text=Mi PC o Mac');
  await captura(tel.page, 'sobre-telefono-ajustes');
  await tel.page.click('[data-act="sobre-enviar"]');
  await tel.page.waitForFunction(() => window.__compartidos.length === 1, null, { timeout: 60000 });
  const { nombre, data } = await tel.page.evaluate(() => window.__compartidos[0]);
  assert.match(nombre, /^zelto-sync-navegador-a-pc-.*\d{4}-\d{2}-\d{2}\.json$/);
  assert.equal(JSON.parse(data).tipo, 'sobre');

  await pc.page.setInputFiles('#paquete-file', { name: nombre, mimeType: 'application/json', buffer: Buffer.from(data) });
  await pc.page.waitForSelector('#sheet .hoja >> text=Archivo recibido', { timeout: 60000 });
  const hoja = await pc.page.textContent('#sheet .hoja');
  assert.match(hoja, /Datos de Navegador combinados: \d+ cambios?\./);
  assert.match(hoja, /Documentos\\Zelto/);
  await captura(pc.page, 'sobre-pc-respuesta');
  const enPc = await conModulos(pc.page, M, (m) => ({ clientes: Object.keys(m.estado.S.clientes).sort(), par: m.par.paresTel()[0] }));
  assert.deepEqual(enPc.clientes, ['cpc', 'ctel']);
  assert.deepEqual([enPc.par.estado, enPc.par.via], ['activo', 'archivo']);

  // the reply left without a further question, saved where the sheet says
  const carpeta = path.join(host.documentos, 'Zelto');
  const respuestas = fs.readdirSync(carpeta).filter((f) => f.startsWith('zelto-sync-'));
  assert.equal(respuestas.length, 1);
  const respuesta = fs.readFileSync(path.join(carpeta, respuestas[0]));
  await pc.page.click('#sheet .hoja .acciones [data-act="close"]');

  await tel.page.setInputFiles('#sobre-file', { name: respuestas[0], mimeType: 'application/json', buffer: respuesta });
  await aviso(tel.page, /combinados/);
  const enTel = await conModulos(tel.page, M, (m) => ({ clientes: Object.keys(m.estado.S.clientes).sort(), par: m.par.paresPc()[0] }));
  assert.deepEqual(enTel.clientes, ['cpc', 'ctel']);
  assert.deepEqual([enTel.par.estado, enTel.par.via, enTel.par.pcId], ['activo', 'archivo', Q.pcId]);
  await captura(tel.page, 'sobre-telefono-recibido');
});

test('the first-file sheet, the reply sheet and the file-mode card in Portuguese and English, nothing left untranslated', async () => {
  const MIOS = /rquivo|iPhone|Mac|Código|cifrad|carpeta|combinados|Zelto/;
  const abrirEn = (page, region, hoja) => conModulos(page, { ...M, hojas: '/js/app/hojas.js' }, (m, o) => {
    m.region.aplicarRegion(o.region);
    globalThis.FALTANTES = new Map();
    m.hojas.cerrarTodo();
    m.dibujo.render();
    const p = m.par.sincro().pares[0];
    m.hojas.abrirHoja(o.hoja, { id: p.id, resumen: 'Datos de Navegador combinados: 3 cambios, 1 foto.' });
  }, { region, hoja });
  const faltan = async (page) => (await page.evaluate(() => [...globalThis.FALTANTES.values()])).filter((t) => MIOS.test(t));

  for (const [region, primero, respuesta] of [
    [{ lang: 'pt', pais: 'BR', moneda: 'BRL' }, /Código aceito: .+\./, /Dados de Navegador combinados: 3 mudanças, 1 foto\./],
    [{ lang: 'en', pais: 'GB', moneda: 'GBP' }, /Code accepted: .+\./, /Data from Navegador combined: 3 changes, 1 photo\./],
  ]) {
    await abrirEn(tel.page, region, 'sobrePrimero');
    await tel.page.waitForSelector('#sheet .hoja [data-act="sobre-enviar"]');
    assert.match(await tel.page.textContent('#sheet .hoja'), primero);
    assert.deepEqual(await faltan(tel.page), []);
    await abrirEn(pc.page, region, 'sobreRespuesta');
    await pc.page.waitForSelector('#sheet .hoja [data-act="sobre-carpeta"]');
    assert.match(await pc.page.textContent('#sheet .hoja'), respuesta);
    assert.deepEqual(await faltan(pc.page), []);
  }
  // the notices of the first test would cover the sheets in the pictures
  for (const page of [tel.page, pc.page]) await page.evaluate(() => { document.getElementById('toast').hidden = true; });
  await captura(tel.page, 'sobre-telefono-primero-en');
  await captura(pc.page, 'sobre-pc-respuesta-en');
  for (const page of [tel.page, pc.page]) {
    await conModulos(page, { ...M, hojas: '/js/app/hojas.js' }, (m) => {
      m.hojas.cerrarTodo();
      m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
      m.dibujo.render();
    });
  }
});
