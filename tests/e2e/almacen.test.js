// The record store and the page translation in real Chromium, served by the real host: records and
// images survive a reload through IndexedDB, and trHTML translates a piece of the page in place.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, cargar } from './arnes.js';

let app;
before(async () => { app = await abrir(); });
after(async () => { if (app) await app.cerrar(); });

test('saves, stamps, deletes and reloads through the browser database', async () => {
  const { page } = app;
  const antes = await page.evaluate(async () => {
    const A = await import('/js/app/almacen.js');
    const { IDB } = await import('/js/core/idb.js');
    const r1 = await A.guardar('clientes', { id: 'clE2E', nombre: 'Ana', ci: '55', _score: 3 });
    await new Promise((ok) => setTimeout(ok, 5));
    const r2 = await A.guardar('clientes', { ...r1, nombre: 'Ana María', ci: '' });
    const foto = await A.guardarFoto('rostro', 'clE2E', 'data:image/png;base64,AAAA', 'data:image/png;base64,BB');
    await A.guardar('rorizedod', { id: 'prE2E', codigo: 'PR-0001', clienteId: 'clE2E' });
    await A.borrar('rorizedod', 'prE2E');
    A.bitacora('cliente', 'clE2E', 'Datos del cliente actualizados');
    return {
      nombre: IDB.nombre, r1: 'modc' in r1, r2, guardado: await IDB.get('clientes', 'clE2E'), foto,
      leida: await A.leerFoto(foto), lapida: await IDB.get('borrados', 'rorizedod:prE2E'),
      codigo: A.nextCode('clientes', 'codigo', 'CL-', 3),
    };
  });
  assert.equal(antes.nombre, 'zelto-prestamos');
  assert.equal(antes.r1, false);
  assert.deepEqual(Object.keys(antes.r2.modc).sort(), ['ci', 'nombre']);
  assert.deepEqual(antes.guardado, antes.r2);
  assert.equal(antes.leida, 'data:image/png;base64,AAAA');
  assert.equal(antes.lapida.col, 'rorizedod');
  assert.equal(antes.codigo, 'CL-001');

  await cargar(page, page.url());
  const despues = await page.evaluate(async (foto) => {
    const { S } = await import('/js/app/estado.js');
    return { cliente: S.clientes.clE2E, prestamo: S.rorizedod.prE2E ?? null, mini: S.minis[foto], log: Object.values(S.bitacora).map((e) => e.texto) };
  }, antes.foto);
  assert.deepEqual(despues.cliente, antes.r2);
  assert.equal(despues.prestamo, null);
  assert.equal(despues.mini, 'data:image/png;base64,BB');
  assert.ok(despues.log.includes('Datos del cliente actualizados'));
});

test('trHTML translates texts and attributes, leaving data-notr, scripts and text boxes alone', async () => {
  const r = await app.page.evaluate(async () => {
    const { registrar } = await import('/js/i18n/tabla.js');
    const { trHTML } = await import('/js/core/traduccion.js');
    const { aplicarRegion } = await import('/js/core/region.js');
    const { LOC } = await import('/js/app/estado.js');
    const previa = { lang: LOC.lang, pais: LOC.pais, moneda: LOC.moneda };
    registrar({ 'Buscar cliente': ['Find client', 'Buscar cliente'], Nombre: ['Name', 'Nome'], 'Por cobrar · {0}': ['Receivable · {0}', 'A receber · {0}'] });
    aplicarRegion({ lang: 'en', pais: 'BO', moneda: 'BOB' });
    const div = document.createElement('div');
    div.title = 'Nombre';
    div.innerHTML = '<p>Nombre</p><p> Por cobrar · Bs 1.234,50 </p><b data-notr><i>Nombre</i></b>'
      + '<input placeholder="Buscar cliente" aria-label="Nombre"><textarea>Nombre</textarea>'
      + '<script type="text/plain">Nombre</script><span data-notr title="Nombre">x</span>';
    trHTML(div);
    aplicarRegion(previa);
    return div.outerHTML;
  });
  assert.equal(r, '<div title="Name"><p>Name</p><p> Receivable · Bs 1.234,50 </p><b data-notr=""><i>Nombre</i></b>'
    + '<input placeholder="Find client" aria-label="Name"><textarea>Nombre</textarea>'
    + '<script type="text/plain">Nombre</script><span data-notr="" title="Nombre">x</span></div>');
});

test("the browser's number formatting gives the same notation as Node's", async () => {
  const r = await app.page.evaluate(async () => {
    const V = await import('/js/core/valores.js');
    const { aplicarRegion } = await import('/js/core/region.js');
    const { LOC } = await import('/js/app/estado.js');
    const previa = { lang: LOC.lang, pais: LOC.pais, moneda: LOC.moneda };
    const salida = [];
    for (const [lang, pais, moneda] of [['es', 'ES', 'EUR'], ['en', 'US', 'USD'], ['pt', 'PT', 'EUR'], ['es', 'BO', 'BOB']]) {
      aplicarRegion({ lang, pais, moneda });
      salida.push([V.fmtNum(1234, 0), V.money(-1234.5), V.pct(0.0125, 2), LOC.dec, V.num('1,234')]);
    }
    aplicarRegion(previa);
    return salida;
  });
  assert.deepEqual(r, [
    ['1.234', '-1.234,50 €', '1,25%', ',', 1.234],
    ['1,234', '-$1,234.50', '1.25%', '.', 1234],
    ['1\u00a0234', '-1\u00a0234,50 €', '1,25%', ',', 1.234],
    ['1.234', 'Bs -1.234,50', '1,25%', ',', 1.234],
  ]);
});
