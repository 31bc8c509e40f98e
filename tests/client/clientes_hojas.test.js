// The client sheets as drawn: the issuing department by country, the client file tiles, and the
// score line's figures.
import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { ACT, HOJA } from '../../www/js/views/registro.js';
import '../../www/js/views/clientes/ficha.js';
import { S, LOC, fijarD } from '../../www/js/app/estado.js';
import { calif } from '../../www/js/core/finanzas/puntaje.js';

const form = (o = {}) => String(HOJA.clienteForm.dibujar(o));
const detalle = (c) => {
  fijarD({ cliMap: { [c.id]: c }, Lmap: {} });
  return String(HOJA.clienteDet.dibujar({ id: c.id }));
};
const puntaje = (x) => ({ pagos: 0, puntuales: 0, prom: 0, atrasoAct: 0, incumplidas: 0, score: null, cal: calif(null), activos: 0, saldo: 0, capital: 0, rorizedod: [], ...x });

beforeEach(() => {
  Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO' });
  S.clientes = {};
  S.gestiones = {};
  S.bitacora = {};
  S.minis = {};
});

test('issuing department: preset to SC for a new client in Bolivia, absent in Peru unless the client has one', () => {
  const casos = [
    ['BO', null, 'SC'], ['PE', null, null], ['PE', { id: 'c1', codigo: 'CL-001', nombre: 'A', ciExp: 'LP', docs: {} }, 'LP'],
    ['BO', { id: 'c1', codigo: 'CL-001', nombre: 'A', docs: {} }, ''],
  ];
  for (const [pais, c, esperado] of casos) {
    LOC.pais = pais;
    if (c) S.clientes[c.id] = c;
    const h = form(c ? { id: c.id } : {});
    const sel = /<select id="k-exp"[^>]*>([\s\S]*?)<\/select>/.exec(h);
    if (esperado === null) { assert.equal(sel, null, pais); continue; }
    assert.ok(sel, `${pais} shows the select`);
    const marcado = /<option value="([^"]*)" selected>/.exec(sel[1]);
    assert.equal(marcado ? marcado[1] : '', esperado, pais);
  }
});

test('a new client starts with the settings city; editing shows the stored values and the delete button', () => {
  assert.match(form(), /id="k-ciudad" type="text" value="Santa Cruz de la Sierra"/);
  assert.match(form(), /Guardar y completar expediente/);
  S.clientes.c1 = { id: 'c1', codigo: 'CL-007', nombre: 'Ana <b>', ciudad: 'Sucre', ingreso: 1500.5, docs: {} };
  const h = form({ id: 'c1' });
  assert.match(h, /<h2>Editar cliente<\/h2><p class="sub">CL-007<\/p>/);
  assert.match(h, /value="Ana &lt;b&gt;"/);
  assert.match(h, /data-act="askdel" data-coll="clientes" data-id="c1"/);
});

const tile = (h, k) => new RegExp(`<button type="button" class="tile-doc([^"]*)" data-act="doc" data-cliente="c1" data-k="${k}">([\\s\\S]*?)</button>`).exec(h);

test('client file tiles and the client report stay hidden until their modules register their actions', (t) => {
  const h = detalle({ id: 'c1', codigo: 'CL-001', nombre: 'Ana', docs: {}, _: puntaje() });
  assert.doesNotMatch(h, /tile-doc|Expediente|data-act="doc-enviar"/);
  t.after(() => { delete ACT.doc; delete ACT['doc-enviar']; });
  ACT.doc = () => {};
  ACT['doc-enviar'] = () => {};
  const con = detalle({ id: 'c1', codigo: 'CL-001', nombre: 'Ana', docs: {}, _: puntaje() });
  assert.equal((con.match(/class="tile-doc/g) || []).length, 7);
  assert.match(con, /data-act="doc-enviar" data-doc="informe-cliente" data-id="c1">Informe PDF</);
});

test('client file tiles: the location counts once located and then shows the map thumbnail', (t) => {
  // the media module's action makes the tiles appear
  ACT.doc = () => {};
  t.after(() => { delete ACT.doc; });
  const base = { id: 'c1', codigo: 'CL-001', nombre: 'Ana', docs: { rostro: 'f1' }, _: puntaje() };
  S.minis.f1 = 'data:image/jpeg;base64,AAA';
  let h = detalle(base);
  assert.match(h, /Expediente 1\/7/);
  assert.equal(tile(h, 'ubicacion')[1], '');
  assert.doesNotMatch(tile(h, 'ubicacion')[2], /<img|class="check"/);
  assert.match(tile(h, 'rostro')[2], /<img src="data:image\/jpeg;base64,AAA"/);

  S.minis.m1 = 'data:image/png;base64,MAP';
  h = detalle({ ...base, lat: -17.7, lng: -63.1, docs: { rostro: 'f1', mapa: 'm1' } });
  assert.match(h, /Expediente 2\/7/);
  assert.equal(tile(h, 'ubicacion')[1], ' hecho');
  assert.match(tile(h, 'ubicacion')[2], /<img src="data:image\/png;base64,MAP"[\s\S]*class="check"/);
  assert.match(h, /-17\.700000, -63\.100000/);
});

test('before the media module, what the file holds shows as still pictures and nothing can be tapped', () => {
  S.minis.f1 = 'data:image/jpeg;base64,AAA';
  const h = detalle({ id: 'c1', codigo: 'CL-001', nombre: 'Ana', docs: { rostro: 'f1', firma: 'f9' }, _: puntaje() });
  assert.match(h, /Expediente 2\/7/);
  assert.equal((h.match(/<figure class="tile-doc hecho( firma)?">/g) || []).length, 2);
  assert.match(h, /<figure class="tile-doc hecho"><img src="data:image\/jpeg;base64,AAA"/);
  assert.doesNotMatch(h, /data-act="doc"|<button type="button" class="tile-doc|Toca para tomar o ver/);
});

test('score line: payments, share on time, average delay with a point, broken promises and days late today', () => {
  const casos = [
    ['es', puntaje({ pagos: 14, puntuales: 12, prom: 1.5, score: 82, cal: calif(82) }), '14 pagos · 86% puntuales · atraso promedio 1.5 d', false],
    ['en', puntaje({ pagos: 3, puntuales: 3, prom: 0, incumplidas: 2, score: 90, cal: calif(90) }), '3 pagos · 100% puntuales · atraso promedio 0.0 d · 2 promesas incumplidas', false],
    ['es', puntaje({ incumplidas: 1, atrasoAct: 12, score: 55, cal: calif(55) }), 'Aún sin pagos registrados · 1 promesa incumplida', true],
  ];
  for (const [lang, x, linea, atrasado] of casos) {
    LOC.lang = lang;
    const h = detalle({ id: 'c1', codigo: 'CL-001', nombre: 'Ana', docs: {}, _: x });
    assert.ok(h.includes(`<small>${linea}`), `${lang}: ${linea}`);
    assert.equal(h.includes(`<span class="rojo">${x.atrasoAct} d de atraso hoy</span>`), atrasado);
  }
});

test('an unknown client draws only the "not found" title', () => {
  fijarD({ cliMap: {}, Lmap: {} });
  assert.match(String(HOJA.clienteDet.dibujar({ id: 'nadie' })), /<h2>Cliente no encontrado<\/h2>/);
});
