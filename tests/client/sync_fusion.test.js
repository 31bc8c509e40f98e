// Merge rules between devices, as pure functions: the winner, the field-by-field merge, tombstones
// judged on the merged record, settings, the public account, duplicate codes and the photo lists.
// Every two-device case is checked in both directions: both devices must keep the same thing.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { canon } from '../../www/js/core/canon.js';
import {
  gana, fusionarRegistro, planColeccion, planFusion, ajustesFusionados, cuentaPublica, renumerar,
  refsFotosBorradas, fotosPendientes, AJ_LOCALES,
} from '../../www/js/sync/fusion.js';

const lap = (col, ref, mod) => ({ id: col + ':' + ref, col, ref, mod });
const tabla = (...ts) => new Map(ts.map((t) => [t.id, t]));

// What one device holds after merging the other's copy of one collection.
function tras(col, locales, entrantes, lapidas = []) {
  const { guardar, quitar } = planColeccion(col, locales, entrantes, tabla(...lapidas));
  const r = { ...locales };
  for (const g of guardar) r[g.id] = g;
  for (const id of quitar) delete r[id];
  return r;
}
const porId = (...rs) => Object.fromEntries(rs.map((r) => [r.id, r]));

describe('gana', () => {
  const casos = [
    ['greater mod wins', { id: 'a', mod: 5, x: 1 }, { id: 'a', mod: 4, x: 9 }, 0],
    ['missing mod counts as 0', { id: 'a', x: 9 }, { id: 'a', mod: 1, x: 1 }, 1],
    ['non-numeric mod counts as 0', { id: 'a', mod: '9', x: 9 }, { id: 'a', mod: 1, x: 1 }, 1],
    ['NaN mod counts as 0', { id: 'a', mod: NaN, x: 9 }, { id: 'a', mod: 1, x: 1 }, 1],
    ['equal mod: greater canonical text', { id: 'a', mod: 3, x: 'b' }, { id: 'a', mod: 3, x: 'a' }, 0],
    ['private fields never count', { id: 'a', mod: 3, x: 'a', _z: 'zz' }, { id: 'a', mod: 3, x: 'b' }, 1],
  ];
  for (const [nombre, a, b, i] of casos) {
    test(nombre, () => {
      const esperado = [a, b][i];
      assert.equal(gana(a, b), esperado);
      assert.equal(gana(b, a), esperado);
    });
  }
});

describe('fusionarRegistro', () => {
  const base = { id: 'cl1', nombre: 'Ana', celular: '700', direccion: 'Calle 1', mod: 100 };
  const casos = [
    {
      nombre: 'different fields edited on each side: both edits kept',
      l: { ...base, celular: '711', mod: 200, modc: { celular: 200 } },
      r: { ...base, direccion: 'Calle 9', mod: 300, modc: { direccion: 300 } },
      sale: { ...base, celular: '711', direccion: 'Calle 9', mod: 300, modc: { celular: 200, direccion: 300 } },
    },
    {
      nombre: 'same field edited on both: the later stamp wins',
      l: { ...base, celular: '711', mod: 400, modc: { celular: 400, direccion: 150 } },
      r: { ...base, celular: '722', mod: 300, modc: { celular: 300 } },
      sale: { ...base, celular: '711', mod: 400, modc: { celular: 400, direccion: 150 } },
    },
    {
      nombre: 'equal mod, no stamps: the greater canonical text',
      l: { ...base, mod: 5, nombre: 'Ana' },
      r: { ...base, mod: 5, nombre: 'Bea' },
      sale: { ...base, mod: 5, nombre: 'Bea' },
    },
    {
      nombre: 'a field cleared on the newer-stamped side stays cleared',
      l: { id: 'cl1', nombre: 'Ana', mod: 300, modc: { notas: 300 } },
      r: { id: 'cl1', nombre: 'Ana', notas: 'vieja', mod: 200, modc: { notas: 200 } },
      sale: { id: 'cl1', nombre: 'Ana', mod: 300, modc: { notas: 300 } },
    },
    {
      nombre: 'a field only in the losing version, stamped nowhere, is dropped',
      l: { id: 'x', a: 1, viejo: 1, mod: 1 },
      r: { id: 'x', a: 2, mod: 2 },
      sale: { id: 'x', a: 2, mod: 2 },
    },
    {
      nombre: 'a stamp is kept even when neither side holds the field',
      l: { id: 'x', a: 1, mod: 5, modc: { notas: 5 } },
      r: { id: 'x', a: 2, mod: 6, modc: { a: 6 } },
      sale: { id: 'x', a: 2, mod: 6, modc: { a: 6, notas: 5 } },
    },
  ];
  for (const c of casos) {
    test(c.nombre, () => {
      assert.deepEqual(fusionarRegistro(c.l, c.r), c.sale);
      assert.equal(canon(fusionarRegistro(c.r, c.l)), canon(c.sale));
    });
  }

  test('equal versions give the local object itself, key order and private fields aside', () => {
    const l = { id: 'a', b: 1, mod: 2, _calc: 9 };
    assert.equal(fusionarRegistro(l, { mod: 2, b: 1, id: 'a' }), l);
  });
});

describe('tombstones', () => {
  const viejo = { id: 'p1', monto: 10, mod: 100 };
  const casos = [
    { nombre: 'edited before the deletion: removed', rec: { ...viejo, monto: 20, mod: 150, modc: { monto: 150 } }, t: 200, vive: false },
    { nombre: 'tombstone mod equal to the record\'s: removed', rec: { ...viejo, mod: 200 }, t: 200, vive: false },
    { nombre: 'edited after the deletion: survives with that edit', rec: { ...viejo, monto: 30, mod: 300, modc: { monto: 300 } }, t: 200, vive: true },
  ];
  for (const c of casos) {
    test(c.nombre + ', on every device whatever it held', () => {
      const t = lap('pagos', 'p1', c.t);
      // the deleting device (no record), a device with the old copy, one with the edited copy,
      // and a device that had already applied the deletion
      const finales = [
        tras('pagos', {}, [c.rec], [t]),
        tras('pagos', porId(viejo), [c.rec], [t]),
        tras('pagos', porId(c.rec), [], [t]),
        tras('pagos', porId(c.rec), [viejo], [t]),
      ].map((m) => m.p1 || null);
      for (const f of finales) assert.deepEqual(f, c.vive ? c.rec : null);
    });
  }

  test('the fault mended: an old copy receiving the deletion and a later edit in one state keeps the edit', () => {
    // device C holds the old copy; B sends both the tombstone (A deleted at 200) and its edit made at 300
    const editado = { ...viejo, monto: 30, mod: 300, modc: { monto: 300 } };
    const plan = planFusion({ pagos: porId(viejo) }, [], { registros: { pagos: [editado] }, borrados: [lap('pagos', 'p1', 200)] });
    assert.deepEqual(plan.cols.pagos, { guardar: [editado], quitar: [] });
  });

  test('a copy older than the deletion is replaced whole by the record saved anew after it', () => {
    // C edited x at 30 and kept that copy; A deleted at 50 and saved the record anew at 90,
    // without stamps: C's old stamp must not win x back
    const t = lap('clientes', 'c', 50);
    const viejo = { id: 'c', x: 'vieja', y: 1, mod: 30, modc: { x: 30 } };
    const nuevo = { id: 'c', x: 'nueva', mod: 90 };
    assert.deepEqual(tras('clientes', porId(viejo), [nuevo], [t]).c, nuevo);
    assert.deepEqual(tras('clientes', porId(nuevo), [viejo], [t]).c, nuevo);
    // merged field by field, as if there were no deletion, the old stamp would have won
    assert.equal(fusionarRegistro(viejo, nuevo).x, 'vieja');
  });

  test('an incoming tombstone enters only when new or later; ones without id are skipped', () => {
    const local = [lap('pagos', 'a', 10), lap('pagos', 'b', 10)];
    const entrantes = [lap('pagos', 'a', 10), lap('pagos', 'b', 11), lap('caja', 'c', 1), { col: 'caja', ref: 'x', mod: 9 }];
    assert.deepEqual(planFusion({}, local, { borrados: entrantes }).lapidas.map((t) => t.id), ['pagos:b', 'caja:c']);
  });

  test('a local tombstone skips an older incoming record; a photo tombstone is listed', () => {
    const plan = planFusion({}, [lap('clientes', 'c1', 50), lap('fotos', 'f1', 5)], {
      registros: { clientes: [{ id: 'c1', mod: 40 }, { id: 'c2', mod: 1 }, { nombre: 'sin id' }] },
    });
    assert.deepEqual(plan.cols.clientes.guardar, [{ id: 'c2', mod: 1 }]);
    assert.deepEqual(plan.fotos, ['f1']);
  });
});

describe('planFusion', () => {
  test('a state identical to the local one changes nothing', () => {
    const registros = { clientes: porId({ id: 'c1', nombre: 'Ana', mod: 3, _score: 9 }), pagos: porId({ id: 'p', mod: 1 }) };
    const plan = planFusion(registros, [lap('caja', 'k', 1)], {
      registros: { clientes: [{ nombre: 'Ana', id: 'c1', mod: 3 }], pagos: [{ id: 'p', mod: 1 }] },
      borrados: [lap('caja', 'k', 1)],
    });
    assert.deepEqual(plan.lapidas, []);
    for (const c of Object.values(plan.cols)) assert.deepEqual(c, { guardar: [], quitar: [] });
  });

  test('malformed parts of a state are skipped, never thrown on nor reaching the prototype', () => {
    const plan = planFusion({}, [], {
      registros: { clientes: { no: 'una lista' }, pagos: [null, 7, { id: '__proto__', mod: 9 }, { id: 5, mod: 1 }, { id: 'p', mod: 1 }] },
      borrados: 'tampoco',
    });
    assert.deepEqual(plan.cols.clientes, { guardar: [], quitar: [] });
    assert.deepEqual(plan.cols.pagos.guardar, [{ id: 'p', mod: 1 }]);
    assert.deepEqual(planFusion({}, [], null).lapidas, []);
  });

  test('private fields never travel in', () => {
    const plan = planFusion({}, [], { registros: { caja: [{ id: 'k', monto: 1, mod: 1, _x: 2 }] } });
    assert.deepEqual(plan.cols.caja.guardar, [{ id: 'k', monto: 1, mod: 1 }]);
  });

  test('legacy records without mod count as mod 1: they fill gaps and lose to stamped versions', () => {
    const locales = { clientes: porId({ id: 'c1', nombre: 'Local', mod: 5 }) };
    const remoto = { registros: { clientes: [{ id: 'c1', nombre: 'Respaldo' }, { id: 'c2', nombre: 'Nuevo' }] } };
    const plan = planFusion(locales, [], remoto, { legado: true });
    assert.deepEqual(plan.cols.clientes.guardar, [{ id: 'c2', nombre: 'Nuevo', mod: 1 }]);
    // without the option the same data win nothing either, but are stored without a mod
    assert.deepEqual(planFusion({}, [], remoto).cols.clientes.guardar[0], { id: 'c1', nombre: 'Respaldo' });
  });
});

describe('settings', () => {
  const DEF = Object.freeze({ tasaMax: 0.03, bloqueo: 5, avisos: true, ciudad: 'X', tasas: Object.freeze({}) });
  const locales = { id: 'ajustes', tasaMax: 0.05, bloqueo: 1, avisos: false, avisoHora: 7, idioma: 'pt', ciudad: 'La Paz', mod: 10 };

  test('equal or smaller mod: the local settings stay', () => {
    assert.equal(ajustesFusionados(locales, { tasaMax: 0.09, mod: 10 }, DEF, 'es'), null);
    assert.equal(ajustesFusionados(locales, { tasaMax: 0.09, mod: 9 }, DEF, 'es'), null);
    assert.equal(ajustesFusionados(locales, { tasaMax: 0.09 }, DEF, 'es'), null);
    assert.equal(ajustesFusionados(locales, null, DEF, 'es'), null);
  });

  test('greater mod: the incoming settings over the defaults, this device\'s own keys kept', () => {
    const entrantes = { tasaMax: 0.09, bloqueo: 30, avisos: true, avisoMin: 45, idioma: 'en', terminos: { v: 2 }, id: 'x', mod: 20 };
    const r = ajustesFusionados(locales, entrantes, DEF, 'es');
    assert.deepEqual(r, {
      tasaMax: 0.09, ciudad: 'X', tasas: {}, bloqueo: 1, avisos: false, avisoHora: 7, avisoMin: 45,
      idioma: 'es', terminos: { v: 2 }, mod: 20,
    });
    assert.deepEqual(AJ_LOCALES.sort(), ['avisoHora', 'avisoMin', 'avisos', 'bloqueo', 'idioma', 'terminos']);
  });
});

test('the public account leaves the master key, the fingerprint flag and the store key home; none in the demo', () => {
  const c = { id: 'cuenta', nombre: 'Ana', correo: 'a@b', k: 'secreta', huella: true, uid: 'ABCD', sal: 's', w: 'w' };
  assert.deepEqual(cuentaPublica(c), { nombre: 'Ana', correo: 'a@b', uid: 'ABCD', sal: 's', w: 'w' });
  assert.equal(cuentaPublica({ ...c, demo: true }), null);
  assert.equal(cuentaPublica(null), null);
});

describe('renumerar', () => {
  const pr = (id, codigo, mod = 10, extra = {}) => ({ id, codigo, mod, ...extra });

  test('two offline "PR-0009": the smaller id keeps it, then B; a third gets C', () => {
    const registros = { rorizedod: porId(pr('pr2', 'PR-0009', 40), pr('pr1', 'PR-0009', 50), pr('pr3', 'PR-0009', 7, { modc: { monto: 6 } })) };
    const cambios = renumerar(registros);
    assert.deepEqual(cambios, [
      { col: 'rorizedod', registro: pr('pr2', 'PR-0009B', 41, { modc: { codigo: 41 } }) },
      { col: 'rorizedod', registro: pr('pr3', 'PR-0009C', 8, { modc: { monto: 6, codigo: 8 } }) },
    ]);
  });

  test('a letter already taken is skipped, and each new code is taken at once', () => {
    const registros = {
      clientes: porId(pr('a', 'CL-1'), pr('b', 'CL-1'), pr('c', 'CL-1'), pr('d', 'CL-1B')),
      pagos: porId({ id: 'x', recibo: 'R-1', mod: 1 }, { id: 'y', recibo: 'R-1', mod: 1 }, { id: 'z', recibo: '', mod: 1 }, { id: 'w', recibo: '', mod: 1 }),
    };
    const nuevos = renumerar(registros).map((c) => [c.col, c.registro.id, c.registro.codigo || c.registro.recibo]);
    assert.deepEqual(nuevos, [['clientes', 'b', 'CL-1C'], ['clientes', 'c', 'CL-1D'], ['pagos', 'y', 'R-1B']]);
  });

  test('two devices renaming the same records agree, and the next merge finds them equal', () => {
    const a = { rorizedod: porId(pr('pr1', 'PR-0009', 5), pr('pr2', 'PR-0009', 6)) };
    const ra = renumerar(a)[0].registro;
    const rb = renumerar({ rorizedod: porId(pr('pr2', 'PR-0009', 6), pr('pr1', 'PR-0009', 5)) })[0].registro;
    assert.deepEqual(ra, rb);
    assert.equal(fusionarRegistro(ra, rb), ra);
  });

  // The ids differ only where a Danish collation sorts "aa" after "z": a locale comparison would
  // make a Danish-speaking device give the letter to the other record.
  test('the order of ids is the same under two languages', () => {
    const script = `
      const { renumerar } = await import(${JSON.stringify(new URL('../../www/js/sync/fusion.js', import.meta.url).href)});
      const r = renumerar({ rorizedod: { prz1: { id: 'prz1', codigo: 'PR-1', mod: 1 }, praa1: { id: 'praa1', codigo: 'PR-1', mod: 1 } } });
      console.log(JSON.stringify([Intl.Collator().resolvedOptions().locale, r.map((c) => c.registro.id)]));`;
    const correr = (loc) => JSON.parse(execFileSync(process.execPath, ['--input-type=module', '-e', script], {
      env: { ...process.env, LC_ALL: loc, LANG: loc }, encoding: 'utf8',
    }));
    const [en, da] = [correr('en_US.UTF-8'), correr('da_DK.UTF-8')];
    assert.deepEqual([en[0], da[0]], ['en-US', 'da-DK']);
    // the locales really disagree on these ids…
    assert.deepEqual([['praa1', 'prz1'].sort(new Intl.Collator('da').compare)], [['prz1', 'praa1']]);
    // …and the renaming does not
    assert.deepEqual(en[1], ['prz1']);
    assert.deepEqual(da[1], ['prz1']);
  });
});

describe('photos', () => {
  test('deleted photos come from tombstones whose id begins with "fotos:"', () => {
    const borradas = refsFotosBorradas([lap('fotos', 'f1', 1), lap('clientes', 'f2', 1), { id: 'fotos:f3', col: 'fotos', ref: 'f3' }]);
    assert.deepEqual([...borradas], ['f1', 'f3']);
  });

  test('what to send and fetch: what the other lacks, deleted ones never', () => {
    const r = fotosPendientes(['a', 'b', 'c', 'x'], ['b', 'd', 'e', 'y'], new Set(['c', 'e']));
    assert.deepEqual(r, { enviar: ['a', 'x'], traer: ['d', 'y'] });
  });
});
