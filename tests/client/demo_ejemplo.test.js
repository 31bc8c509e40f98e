// The example loan book: its shape, moved to another day and scaled to another currency (the loan book
// keeps every state it had at its base day), and the example records an older version left among real data.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ZELTO_EJEMPLO as EJ } from '../../www/js/ejemplo/index.js';
import { moverEjemplo, moverFecha, ejemplosLegado, planQuitar } from '../../www/js/app/ejemplo.js';
import { derive } from '../../www/js/core/finanzas/cartera.js';
import { MONEDAS } from '../../www/js/core/catalogos.js';
import { ajustes } from './finanzas_base.js';

const AHORA = '2026-12-15T09:30:00';
const HOY = '2026-12-15'; // 72 days after the base day
const mover = (o = {}) => moverEjemplo(EJ, { hoy: HOY, ahora: AHORA, ...o });
const porId = (m) => Object.fromEntries(m.registros.map(({ r }) => [r.id, r]));
const colecciones = (registros) => {
  const c = { clientes: {}, rorizedod: {}, pagos: {}, gestiones: {}, caja: {} };
  for (const { col, r } of registros) c[col][r.id] = r;
  return c;
};

test('the set: its counts, every state of the loan book at its base day, every picture owned by a record', () => {
  const cuenta = {};
  for (const d of EJ.docs) cuenta[d.collection] = (cuenta[d.collection] || 0) + 1;
  assert.deepEqual(cuenta, { clientes: 7, rorizedod: 8, pagos: 38, gestiones: 3, caja: 2 });
  assert.equal(EJ.fotos.length, 8);
  const c = colecciones(EJ.docs.map(({ collection, id, data }) => ({ col: collection, r: { id, ...data } })));
  const D = derive(c, ajustes(), EJ.base);
  const estados = new Set(D.L.map((a) => a.estado));
  for (const e of ['En mora', 'Vence hoy', 'Vence mañana', 'Al día', 'Cancelado']) assert.ok(estados.has(e), e);
  assert.ok(D.L.some((a) => a.atraso > 30), 'a loan past the lawyer threshold');
  assert.ok(D.L.some((a) => a.p.reest && a.p.reest.length), 'a restructuring');
  const promesas = D.L.flatMap((a) => a.promesas.map((p) => p.estado));
  assert.deepEqual(promesas.sort(), ['Incumplida', 'Pendiente']);
  for (const f of EJ.fotos) {
    assert.match(f.data, /^data:image\/jpeg;base64,/);
    assert.match(f.mini, /^data:image\/jpeg;base64,/);
    assert.ok(f.data.length < 40000, `${f.tipo} stays small`);
    const dueno = c.clientes[f.ref] || c.rorizedod[f.ref];
    assert.ok(dueno, f.id);
    const usada = Object.values(dueno.docs || {}).includes(f.id) || dueno.firmaContrato === f.id || (dueno.adjuntos || []).some((a) => a.id === f.id);
    assert.ok(usada, `${f.id} is referenced by its owner`);
  }
  for (const cl of Object.values(c.clientes)) assert.match(cl.ci, /^\d{7}$/);
});

test('moved to another day: dates shift by the same days (birth dates and time parts kept), states stay', () => {
  const m = mover();
  const r = porId(m);
  assert.equal(r.prej1.fecha, '2026-07-15');
  assert.equal(r.clej1.nacimiento, '1984-03-12');
  assert.equal(r.clej1.gpsFecha, '2026-07-15T10:20:00');
  assert.equal(r.clej1.fechaRegistro, '2026-07-15');
  assert.equal(r.gej2.promesaFecha, moverFecha('2026-09-30', 72));
  assert.equal(r.gej2.fecha, '2026-12-06T17:40:00');
  const tramo = r.prej6.reest[0];
  assert.deepEqual([tramo.fecha, tramo.primeraCuota], ['2026-10-31', '2026-12-01']);
  assert.deepEqual(r.prej1.adjuntos.map((a) => a.fecha), [AHORA]);
  assert.ok(m.registros.every(({ r: x }) => x.ejemplo === true));
  assert.ok(m.fotos.every((f) => f.ejemplo === true && f.fecha === AHORA));
  // the set itself is left as it was, so the next entry starts from the same data
  assert.equal(EJ.docs.find((d) => d.id === 'prej1').data.fecha, '2026-05-04');

  const antes = derive(colecciones(mover({ hoy: EJ.base }).registros), ajustes(), EJ.base);
  const despues = derive(colecciones(m.registros), ajustes(), HOY);
  const resumen = (D) => D.L.map((a) => [a.p.id, a.estado, a.saldo]);
  assert.deepEqual(resumen(despues), resumen(antes));
  // monthly due dates follow the calendar, so days late may differ by the months' lengths, never more
  for (const a of despues.L) assert.ok(Math.abs(a.atraso - antes.Lmap[a.p.id].atraso) <= 3, a.p.id);
});

test('scaled to the main currency: amounts by the demo scale rounded to cents, loans in that currency, tolerance and capital too', () => {
  const casos = [
    // [currency, prej1 capital, a payment of 584.92, tolerance, starting capital]
    ['BOB', 5000, 584.92, 0.5, 60000],
    ['USD', 750, 87.74, 0.5, 9000],
    ['COP', 3000000, 350952, 12, 36000000],
  ];
  for (const [moneda, capital, pago, tol, inicial] of casos) {
    const k = MONEDAS[moneda].demo;
    const m = mover({ k, moneda });
    const r = porId(m);
    assert.equal(r.prej1.capital, capital, moneda);
    assert.ok(m.registros.filter(({ col }) => col === 'rorizedod').every(({ r: p }) => p.moneda === moneda));
    assert.equal(r.pgej31.monto, pago, moneda);
    assert.equal(m.tol, tol, moneda);
    assert.equal(m.capitalInicial, inicial, moneda);
    const original = EJ.docs.find((d) => d.id === 'prej6').data.reest[0];
    assert.equal(r.prej6.reest[0].capital, Math.round(original.capital * k * 100) / 100, `${moneda}: the tranche is scaled too`);
    assert.equal(r.clej1.ingreso, Math.round(4500 * k * 100) / 100);
  }
  // a refinanced loan scaled keeps its balance in proportion: the plan is not one of bolivianos
  const usd = derive(colecciones(mover({ k: 0.15, moneda: 'USD' }).registros), ajustes({ moneda: 'USD' }), HOY);
  const bob = derive(colecciones(mover().registros), ajustes(), HOY);
  const saldo = (D) => D.Lmap.prej6.saldo;
  assert.ok(Math.abs(saldo(usd) - saldo(bob) * 0.15) < 1, `${saldo(usd)} vs ${saldo(bob)}`);
});

test('outside Bolivia clients lose the issuing department and take the country\'s city, unless it has none', () => {
  const ar = porId(mover({ pais: 'AR', ciudad: 'Buenos Aires' }));
  assert.equal(ar.clej2.ciExp, undefined);
  assert.equal(ar.clej2.ciudad, 'Buenos Aires');
  const ot = porId(mover({ pais: 'OT', ciudad: '' }));
  assert.equal(ot.clej2.ciudad, 'Santa Cruz de la Sierra');
  assert.equal(porId(mover()).clej2.ciExp, 'SC');
});

// Real data with example records of an older version.
function mezcla() {
  return {
    clientes: {
      c1: { id: 'c1', nombre: 'Propia' }, e1: { id: 'e1', nombre: 'Ejemplo', ejemplo: true }, e2: { id: 'e2', nombre: 'Cliente de un préstamo de ejemplo' },
    },
    rorizedod: {
      p1: { id: 'p1', clienteId: 'c1' }, pe: { id: 'pe', clienteId: 'e1', ejemplo: true },
      // a real loan the user gave to an example client leaves with it
      pr: { id: 'pr', clienteId: 'e1' }, pm: { id: 'pm', clienteId: 'e2', ejemplo: true },
    },
    pagos: { g1: { id: 'g1', prestamoId: 'p1' }, g2: { id: 'g2', prestamoId: 'pr' }, g3: { id: 'g3', prestamoId: 'p1', ejemplo: true } },
    gestiones: { a1: { id: 'a1', prestamoId: 'p1', clienteId: 'c1' }, a2: { id: 'a2', prestamoId: 'x', clienteId: 'e1' } },
    caja: { k1: { id: 'k1' }, k2: { id: 'k2', ejemplo: true } },
    bitacora: {
      b1: { id: 'b1', texto: 'Datos de ejemplo cargados' }, b2: { id: 'b2', ref: 'pe', texto: 'Préstamo creado' }, b3: { id: 'b3', ref: 'p1', texto: 'Préstamo creado' },
    },
  };
}

test('example records of an older version: what counts, what leaves, and nothing of the user\'s own', () => {
  assert.equal(ejemplosLegado({ clientes: { c1: { id: 'c1' } }, rorizedod: {}, caja: {} }), null);
  assert.deepEqual(ejemplosLegado({ clientes: {}, rorizedod: {}, caja: { k: { id: 'k', ejemplo: true } } }), { clientes: new Set(), prestamos: new Set() });
  const S = mezcla();
  const e = ejemplosLegado(S);
  assert.deepEqual([...e.clientes].sort(), ['e1', 'e2']);
  assert.deepEqual([...e.prestamos].sort(), ['pe', 'pm', 'pr']);
  const fotos = [{ id: 'f1', ref: 'e1' }, { id: 'f2', ref: 'c1' }, { id: 'f3', ref: 'pr' }, { id: 'f4', ref: 'c1', ejemplo: true }];
  const plan = planQuitar(S, fotos, e);
  assert.deepEqual(plan.contados, {
    pagos: ['g2', 'g3'], gestiones: ['a2'], caja: ['k2'], rorizedod: ['pe', 'pr', 'pm'], clientes: ['e1', 'e2'],
  });
  assert.deepEqual(plan.bitacora, ['b1', 'b2']);
  assert.deepEqual(plan.imagenes, ['f1', 'f3', 'f4']);
  assert.equal(plan.marca, true);
});
