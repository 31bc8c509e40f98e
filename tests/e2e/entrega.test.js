// File delivery from the page: through the real host into the documents folder, the notice of
// each action, failures, and the plain browser's download.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { abrir, cargar, sinHechos, conModulos } from './arnes.js';

const M = { entrega: '/js/app/entrega.js', region: '/js/core/region.js' };

let z;
before(async () => { z = await abrir(); });
after(() => z.cerrar());

const entregar = (page, p) => conModulos(page, M, async (m, p) => {
  const data = p.bytes ? new Uint8Array(p.bytes) : p.data;
  const ok = await m.entrega.entregar({ ...p, data });
  return { ok, aviso: document.getElementById('toast').textContent };
}, p);

test('a delivered file lands in Documents/Zelto with the notice of its action', async () => {
  const texto = 'Recibo R-00001 · Bs 1.234,50 · ñandú €';
  const r = await entregar(z.page, { nombre: 'Recibo R-00001.txt', mime: 'text/plain', data: texto, accion: 'compartir' });
  assert.deepEqual(r, { ok: true, aviso: 'Listo: el archivo está en Documentos\\Zelto (se abrió la carpeta).' });
  assert.equal(fs.readFileSync(path.join(z.host.documentos, 'Zelto', 'Recibo R-00001.txt'), 'utf8'), texto);

  const bytes = [0x25, 0x50, 0x44, 0x46, 0x00, 0xff, 0x80, 0x0a];
  const b = await entregar(z.page, { nombre: 'plan.pdf', mime: 'application/pdf', bytes, accion: 'compartir' });
  assert.equal(b.ok, true);
  assert.deepEqual([...fs.readFileSync(path.join(z.host.documentos, 'Zelto', 'plan.pdf'))], bytes);
});

test('each action has its notice; a refused save says so and gives false', async () => {
  const pedidos = [];
  const casos = [
    { accion: 'guardar', respuesta: { ok: true, ruta: '/d/Zelto/a.pdf' }, ok: true, aviso: 'Guardado en Documentos\\Zelto y abierto.' },
    { accion: 'whatsapp', telefono: '071234567', respuesta: { ok: true, ruta: '/d/Zelto/a.pdf' }, ok: true, aviso: 'Se abrió WhatsApp y la carpeta con el archivo: arrástralo al chat.' },
    { accion: 'gmail', correo: 'ana@example.org', respuesta: { ok: true, ruta: '/d/Zelto/a.pdf' }, ok: true, aviso: 'Se abrió Gmail y la carpeta con el archivo: adjúntalo al correo.' },
    { accion: 'otra', respuesta: { ok: true, ruta: '/d/Zelto/a.pdf' }, ok: true, aviso: '/d/Zelto/a.pdf' },
    { accion: 'otra', respuesta: { ok: true }, ok: true, aviso: 'OK' },
    { accion: 'guardar', respuesta: { ok: false, error: 'disco lleno' }, ok: false, aviso: 'No se pudo guardar el archivo.' },
    { accion: 'guardar', respuesta: 'HTTP 500', ok: false, aviso: 'No se pudo guardar el archivo.' },
  ];
  await conModulos(z.page, M, (m) => m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));
  for (const c of casos) {
    await z.page.route('**/api/archivo', (route) => {
      pedidos.push(route.request().postDataJSON());
      return typeof c.respuesta === 'string'
        ? route.fulfill({ status: 500, body: '' })
        : route.fulfill({ body: JSON.stringify(c.respuesta), contentType: 'application/json' });
    });
    const r = await entregar(z.page, { nombre: 'a.pdf', mime: 'application/pdf', data: 'x', accion: c.accion, telefono: c.telefono, correo: c.correo, texto: 'Hola' });
    await z.page.unroute('**/api/archivo');
    assert.deepEqual(r, { ok: c.ok, aviso: c.aviso }, JSON.stringify(c));
  }
  assert.deepEqual(pedidos[1], {
    accion: 'whatsapp', nombre: 'a.pdf', mime: 'application/pdf', b64: 'eA==', texto: 'Hola', telefono: '59171234567', correo: '', asunto: '',
  });
  assert.equal(pedidos[2].correo, 'ana@example.org');

  // Content that is neither text nor bytes never reaches the host.
  const n = pedidos.length;
  const r = await entregar(z.page, { nombre: 'a.pdf', mime: 'application/pdf', data: { no: 'bytes' }, accion: 'guardar' });
  assert.deepEqual(r, { ok: false, aviso: 'No se pudo preparar el archivo.' });
  assert.equal(pedidos.length, n);
});

test('in a plain browser the file is downloaded, and WhatsApp opens with the number', async () => {
  const p = await z.nuevaPagina();
  try {
    await sinHechos(p);
    await p.context().route('https://wa.me/**', (route) => route.fulfill({ body: 'chat', contentType: 'text/html' }));
    await cargar(p);
    await conModulos(p, M, (m) => m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' }));
    const [descarga, ventana, r] = await Promise.all([
      p.waitForEvent('download'),
      p.context().waitForEvent('page'),
      entregar(p, { nombre: 'recibo.txt', mime: 'text/plain', data: 'hola ñ', accion: 'whatsapp', telefono: '71234567', texto: 'Su recibo' }),
    ]);
    assert.deepEqual(r, { ok: true, aviso: 'Archivo descargado: recibo.txt' });
    assert.equal(descarga.suggestedFilename(), 'recibo.txt');
    assert.equal(fs.readFileSync(await descarga.path(), 'utf8'), 'hola ñ');
    await ventana.waitForLoadState();
    assert.equal(ventana.url(), 'https://wa.me/59171234567?text=Su%20recibo');
    await ventana.close();
  } finally {
    await p.context().unroute('https://wa.me/**');
    await p.close();
  }
});

test('on the phone bridge: saved path shown as Descargas, copies, hand-over mark and failures', async () => {
  const p = await z.nuevaPagina();
  try {
    await sinHechos(p);
    // The phone app's bridge, answering as the contract says; its answers are set per case.
    await p.addInitScript(() => {
      window.llamadasArchivo = [];
      window.respuestas = {};
      window.ZeltoAndroid = {
        archivo: (...a) => { window.llamadasArchivo.push(a); return window.respuestas[a[0]] ?? ''; },
      };
    });
    await cargar(p);
    const casos = [
      { p: { accion: 'guardar' }, resp: { guardar: 'Download/Zelto/a.pdf' }, ok: true, avisos: ['Guardado en Descargas/Zelto/a.pdf'], llamadas: ['guardar'] },
      { p: { accion: 'guardar' }, resp: {}, ok: false, avisos: ['No se pudo guardar el archivo.'], llamadas: ['guardar'] },
      { p: { accion: 'whatsapp', telefono: '71234567', texto: 'Hola', copia: true }, resp: { guardar: 'Download/Zelto/a.pdf', whatsapp: 'ok' }, ok: true, avisos: ['Copia guardada en Descargas/Zelto'], llamadas: ['guardar', 'whatsapp'], externo: true },
      { p: { accion: 'compartir' }, resp: {}, ok: false, avisos: ['No se pudo abrir la aplicación para compartir.'], llamadas: ['compartir'], externo: true },
    ];
    for (const c of casos) {
      const r = await conModulos(p, { ...M, e: '/js/app/estado.js' }, async (m, c) => {
        m.region.aplicarRegion({ lang: 'es', pais: 'BO', moneda: 'BOB' });
        window.llamadasArchivo = [];
        window.respuestas = c.resp;
        m.e.UI.externoHasta = 0;
        const avisos = [];
        new MutationObserver(() => avisos.push(document.getElementById('toast').textContent))
          .observe(document.getElementById('toast'), { childList: true, characterData: true, subtree: true });
        const ok = await m.entrega.entregar({ nombre: 'a.pdf', mime: 'application/pdf', data: 'x', ...c.p });
        await new Promise((r) => setTimeout(r, 700));
        return { ok, avisos, llamadas: window.llamadasArchivo, externo: m.e.UI.externoHasta > 0 };
      }, c);
      assert.equal(r.ok, c.ok, JSON.stringify(c));
      assert.deepEqual(r.avisos.filter(Boolean), c.avisos, JSON.stringify(c));
      assert.deepEqual(r.llamadas.map((a) => a[0]), c.llamadas);
      assert.equal(r.externo, !!c.externo);
      for (const a of r.llamadas) assert.deepEqual(a.slice(1, 4), ['a.pdf', 'application/pdf', 'eA==']);
      if (c.p.accion === 'whatsapp') assert.deepEqual(r.llamadas[1].slice(4), ['Hola', '59171234567', '', '']);
      if (c.llamadas[0] === 'guardar') assert.deepEqual(r.llamadas[0].slice(4), ['', '', '', '']);
    }
  } finally {
    await p.close();
  }
});

test('in the installable web mode the file goes to its share hook, marked as a hand-over', async () => {
  const p = await z.nuevaPagina();
  try {
    await sinHechos(p);
    await p.addInitScript(() => { window.ZELTO_WEB = true; });
    await cargar(p);
    const r = await conModulos(p, { ...M, e: '/js/app/estado.js' }, async (m) => {
      const args = [];
      m.entrega.ENTREGA_WEB.compartir = async (...a) => { args.push(a); return true; };
      m.e.UI.externoHasta = 0;
      const ok = await m.entrega.entregar({ nombre: 'plan.pdf', mime: 'application/pdf', data: 'x', accion: 'compartir', texto: 'Su plan', asunto: 'Plan de pagos' });
      return { ok, args, externo: m.e.UI.externoHasta > 0 };
    });
    assert.deepEqual(r, { ok: true, args: [['plan.pdf', 'application/pdf', 'x', 'Su plan', 'Plan de pagos']], externo: true });
  } finally {
    await p.close();
  }
});
