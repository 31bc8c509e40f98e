// Three devices, each with its own records and tombstones, make random creations, field edits,
// deletions and re-creations under an advancing clock, and sync in random pairs and orders, with
// states delivered twice or late. However that goes, the two sides of every exchange end with the same
// canonical state, so do all three once they have all met, and no edit made after the last deletion
// of a record is lost. Each device applies states as `fusionar` does, without the storage.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fc from 'fast-check';
import { canon } from '../../www/js/core/canon.js';
import { nuevaVersion } from '../../www/js/app/almacen.js';
import { planFusion, renumerar } from '../../www/js/sync/fusion.js';

const COLS = ['clientes', 'pagos'];
const CAMPOS = ['nombre', 'celular', 'notas'];
const VALORES = ['a', 'b', 'c', ''];

function equipo() {
  return { registros: { clientes: {}, pagos: {} }, borrados: new Map() };
}

// What a device sends: a copy, as if it had crossed the network.
const estado = (d) => JSON.parse(JSON.stringify({
  registros: Object.fromEntries(COLS.map((c) => [c, Object.values(d.registros[c])])),
  borrados: [...d.borrados.values()],
}));

function aplicar(d, remoto) {
  const plan = planFusion(d.registros, [...d.borrados.values()], remoto);
  for (const t of plan.lapidas) d.borrados.set(t.id, t);
  const guardadas = [];
  for (const col of COLS) {
    const { guardar, quitar } = plan.cols[col];
    for (const r of guardar) d.registros[col][r.id] = r;
    for (const id of quitar) delete d.registros[col][id];
    if (guardar.length) guardadas.push(col);
  }
  for (const { col, registro } of renumerar(d.registros, guardadas)) d.registros[col][registro.id] = registro;
}

// The canonical state of a device: its records and its tombstones.
const huella = (d) => canon({ registros: d.registros, borrados: Object.fromEntries(d.borrados) });

// Interprets one random script. Returns the devices and, per record, what the final state must show.
function correr(ops) {
  const eq = [equipo(), equipo(), equipo()];
  const enviados = [];
  // per record: time of its last deletion, and per field the last edit that changed it
  const hechos = new Map();
  const hecho = (id) => {
    if (!hechos.has(id)) hechos.set(id, { muerte: -1, escrito: -1, campos: {} });
    return hechos.get(id);
  };
  let reloj = 1000;
  let serie = 0;
  const escribir = (d, col, obj) => {
    const prev = d.registros[col][obj.id];
    const nuevo = nuevaVersion(prev, obj, reloj);
    d.registros[col][obj.id] = nuevo;
    const h = hecho(obj.id);
    h.escrito = reloj;
    for (const [k, t] of Object.entries(nuevo.modc || {})) if (t === reloj) h.campos[k] = { t, v: nuevo[k] };
  };
  const sincronizar = (a, b, doble) => {
    // the phone sends, the PC merges and answers with its own full state, the phone merges that
    const ida = estado(a);
    enviados.push(ida);
    aplicar(b, ida);
    if (doble) aplicar(b, ida);
    const vuelta = estado(b);
    enviados.push(vuelta);
    aplicar(a, vuelta);
    if (doble) aplicar(a, vuelta);
    // one run is enough for the two sides to agree
    assert.equal(huella(a), huella(b), 'the two sides of one exchange differ');
  };

  for (const [tipo, i, j, elige, campo, valor] of ops) {
    // steps of ten: the one-millisecond steps of renumbering never meet a real save
    reloj += 10 * (1 + (elige % 7));
    const d = eq[i];
    const col = COLS[elige % 2];
    const vivos = Object.keys(d.registros[col]).sort();
    if (tipo === 0 || (vivos.length === 0 && tipo <= 2)) {
      const obj = { id: `${col[0]}${++serie}`, [CAMPOS[campo]]: VALORES[valor] || 'x' };
      // the next number on this device, as the app numbers codes: two devices offline give the same one
      if (col === 'clientes') obj.codigo = 'CL-' + (1 + Math.max(0, ...Object.values(d.registros.clientes).map((c) => Number(/\d+$/.exec(c.codigo)?.[0] ?? 0))));
      escribir(d, col, obj);
    } else if (tipo === 1) {
      const r = d.registros[col][vivos[elige % vivos.length]];
      escribir(d, col, { ...r, [CAMPOS[campo]]: VALORES[valor], [CAMPOS[(campo + 1) % 3]]: VALORES[(valor + elige) % 4] });
    } else if (tipo === 2) {
      const id = vivos[elige % vivos.length];
      delete d.registros[col][id];
      d.borrados.set(col + ':' + id, { id: col + ':' + id, col, ref: id, mod: reloj });
      hecho(id).muerte = Math.max(hecho(id).muerte, reloj);
    } else if (tipo === 3) {
      // saved again after a sync removed it here (a form left open): a record with no previous version
      const muertos = [...d.borrados.values()].filter((t) => t.col === col && !d.registros[col][t.ref]);
      if (!muertos.length) continue;
      const t = muertos[elige % muertos.length];
      escribir(d, col, { id: t.ref, [CAMPOS[campo]]: VALORES[valor] || 'y', notas: 'otra vez' });
    } else if (tipo === 4) {
      if (i !== j) sincronizar(d, eq[j], elige % 3 === 0);
    } else if (enviados.length) {
      aplicar(eq[j], enviados[elige % enviados.length]);
    }
  }

  // Everyone meets everyone until nothing changes any more.
  for (let ronda = 0; ronda < 8; ronda++) {
    const antes = eq.map(huella).join('|');
    sincronizar(eq[0], eq[1]);
    sincronizar(eq[1], eq[2]);
    sincronizar(eq[2], eq[0]);
    if (eq.map(huella).join('|') === antes) break;
  }
  return { eq, hechos };
}

const op = fc.tuple(
  fc.integer({ min: 0, max: 5 }), fc.integer({ min: 0, max: 2 }), fc.integer({ min: 0, max: 2 }),
  fc.nat(1000), fc.integer({ min: 0, max: 2 }), fc.integer({ min: 0, max: 3 }),
);

function comprobar(ops) {
  const { eq, hechos } = correr(ops);
  const [h0, h1, h2] = eq.map(huella);
  assert.equal(h1, h0, 'devices 0 and 1 differ');
  assert.equal(h2, h0, 'devices 0 and 2 differ');
  const final = eq[0].registros;
  for (const [id, h] of hechos) {
    const col = id[0] === 'c' ? 'clientes' : 'pagos';
    const r = final[col][id];
    if (h.escrito > h.muerte) {
      assert.ok(r, `${id} was saved after its deletion and is gone`);
      for (const [k, e] of Object.entries(h.campos)) {
        if (e.t > h.muerte) assert.equal(r[k], e.v, `${id}.${k}: the edit made at ${e.t} is lost`);
      }
    } else {
      assert.equal(r, undefined, `${id} was deleted after its last save and is still there`);
    }
  }
  const codigos = Object.values(final.clientes).map((c) => c.codigo).filter(Boolean);
  assert.equal(new Set(codigos).size, codigos.length, 'two clients share a code');
}

test('three devices converge and keep every edit made after a deletion', () => {
  fc.assert(fc.property(fc.array(op, { minLength: 1, maxLength: 50, size: 'max' }), (ops) => { comprobar(ops); }), { numRuns: 800 });
});

// The script of the fault: C holds an old copy, A deletes, B edits without knowing, then hands both
// the tombstone and its later edit to C in one state.
test('an old copy receiving a deletion and a later edit in one state keeps the edit', () => {
  //        [tipo, i, j, elige, campo, valor]
  comprobar([
    [0, 0, 0, 1, 0, 0], // A creates a payment
    [4, 0, 1, 1, 0, 0], // A ↔ B
    [4, 0, 2, 1, 0, 0], // A ↔ C
    [2, 0, 0, 1, 0, 0], // A deletes it
    [1, 1, 0, 1, 0, 1], // B edits it, not knowing
    [4, 0, 1, 1, 0, 0], // A ↔ B: both keep B's edit
    [4, 1, 2, 1, 0, 0], // B ↔ C
  ]);
});
