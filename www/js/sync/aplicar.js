// The merge against this device's memory and IndexedDB: the full state it sends, applying another
// device's state, duplicate codes, and the photos that travel apart. The decisions are in fusion.js;
// this module only reads and writes. Merged records go straight to storage, not through `guardar`:
// they take no new stamps and announce no change to synchronise.
import { S, META, LOC, fijarDirty, programarRender } from '../app/estado.js';
import { IDB, COLS, DB_DEMO } from '../core/idb.js';
import { DEF_AJUSTES } from '../app/almacen.js';
import { aplicarRegion } from '../core/region.js';
import { simbolos } from '../core/cripto.js';
import { igualCanon } from '../core/canon.js';
import { ESCRITORIO } from '../core/puente.js';
import {
  sinPrivados, planFusion, ajustesFusionados, cuentaPublica, renumerar, refsFotosBorradas,
} from './fusion.js';
import { disp, plataforma } from './par.js';

export const APP = 'Zelto Préstamos';

const enDemo = () => IDB.nombre === DB_DEMO || !!(META.cuenta && META.cuenta.demo);

export async function estadoLocal() {
  // both reads at once: each is a round trip to the browser's storage
  const leidos = Promise.all([IDB.todo('borrados'), IDB.claves('fotos')]);
  const registros = {};
  for (const c of COLS) registros[c] = Object.values(S[c]).map(sinPrivados);
  const ajustes = { ...META.ajustes };
  delete ajustes.id;
  const d = disp();
  const [borrados, fotos] = await leidos;
  return {
    v: 1,
    app: APP,
    de: d.id,
    nombre: d.nombre,
    plataforma: plataforma(),
    registros,
    borrados,
    ajustes,
    cuenta: cuentaPublica(META.cuenta),
    fotos: fotos.map(String),
  };
}

// For reading another device's state as it arrives (`abrirSobre`): an incoming record equal to this
// device's copy never changes anything (the merge skips it whatever the tombstones say), so it is
// dropped there, one comparison each, and the unchanged part of the other state is never held at once.
export function cambiaAqui(camino, r) {
  if (camino.length !== 2 || camino[0] !== 'registros' || !COLS.includes(camino[1])) return true;
  const mapa = S[camino[1]];
  return !(r && typeof r.id === 'string' && Object.hasOwn(mapa, r.id) && igualCanon(mapa[r.id], r));
}

// Applies another device's full state (or a backup's data in that shape). Returns `n`, the changes
// made here, and `adoptada`, true when this device took the other's account. A failed batch write
// aborts with the storage error; what was written before stays.
export async function fusionar(remoto, { legado = false, escritorio = ESCRITORIO } = {}) {
  let n = 0;
  let adoptada = false;
  const plan = planFusion(S, await IDB.todo('borrados'), remoto, { legado });
  await IDB.lote('borrados', plan.lapidas);

  const guardadas = [];
  for (const col of COLS) {
    const { guardar, quitar } = plan.cols[col];
    if (guardar.length) guardadas.push(col);
    const mapa = S[col];
    for (const r of guardar) mapa[r.id] = r;
    for (const id of quitar) delete mapa[id];
    await IDB.lote(col, guardar);
    for (const id of quitar) await IDB.del(col, id).catch(() => {});
    n += guardar.length + quitar.length;
  }

  // A photo received without a thumbnail is deleted as well: it is looked for among the stored ones.
  const guardadasFotos = plan.fotos.length ? new Set((await IDB.claves('fotos').catch(() => [])).map(String)) : null;
  for (const id of plan.fotos) {
    if (!Object.hasOwn(S.minis, id) && !guardadasFotos.has(id)) continue;
    delete S.minis[id];
    await IDB.del('fotos', id).catch(() => {});
    await IDB.del('minis', id).catch(() => {});
    n++;
  }

  const aj = ajustesFusionados(META.ajustes, remoto && remoto.ajustes, DEF_AJUSTES, LOC.lang);
  if (aj) {
    const antes = { pais: LOC.pais, moneda: LOC.moneda };
    META.ajustes = aj;
    await IDB.put('meta', { ...aj, id: 'ajustes' }).catch(() => {});
    if (aj.pais && (aj.pais !== antes.pais || (aj.moneda && aj.moneda !== antes.moneda))) {
      aplicarRegion({ lang: LOC.lang, pais: aj.pais, moneda: aj.moneda || antes.moneda });
    }
    n++;
  }

  // Only the public form is taken, whatever the other side put in.
  const suya = remoto && remoto.cuenta && typeof remoto.cuenta === 'object' ? cuentaPublica(remoto.cuenta) : null;
  if (!META.cuenta && suya && !enDemo()) {
    META.cuenta = { ...suya, huella: false };
    await IDB.put('meta', { ...META.cuenta, id: 'cuenta' }).catch(() => {});
    adoptada = true;
  }
  // The account's identity is born on the phone; the PC copies it.
  if (escritorio) {
    if (META.cuenta && suya && suya.uid && !META.cuenta.uid) {
      META.cuenta = { ...META.cuenta, uid: suya.uid };
      await IDB.put('meta', { ...META.cuenta, id: 'cuenta' }).catch(() => {});
      n++;
    }
  } else if (META.cuenta && !META.cuenta.demo && !META.cuenta.uid) {
    META.cuenta = { ...META.cuenta, uid: simbolos(12) };
    await IDB.put('meta', { ...META.cuenta, id: 'cuenta' }).catch(() => {});
  }

  n += await renumerarDuplicados(guardadas);
  if (n) {
    fijarDirty(true);
    programarRender();
  }
  return { n, adoptada };
}

export async function renumerarDuplicados(cols = null) {
  const cambios = renumerar(S, cols);
  for (const { col, registro } of cambios) {
    S[col][registro.id] = registro;
    await IDB.put(col, registro);
  }
  return cambios.length;
}

export async function fotosBorradas() {
  return refsFotosBorradas(await IDB.todo('borrados'));
}

// Stored photos ready to send, each with its thumbnail's data (or null); unknown ids are skipped.
export async function fotosPara(ids) {
  const out = [];
  for (const id of ids || []) {
    const f = await IDB.get('fotos', id);
    if (!f) continue;
    const m = await IDB.get('minis', id);
    out.push({ id: f.id, tipo: f.tipo, ref: f.ref, data: f.data, fecha: f.fecha, mini: m ? m.data : null });
  }
  return out;
}

// Stores photos received from another device, except deleted ones; returns how many were stored.
export async function guardarFotosRemotas(fotos) {
  const borradas = await fotosBorradas();
  let n = 0;
  for (const f of fotos || []) {
    if (!f || !f.id || borradas.has(f.id)) continue;
    // Only what was really stored is counted: the other device reports this number.
    try {
      await IDB.put('fotos', { id: f.id, tipo: f.tipo, ref: f.ref, data: f.data, fecha: f.fecha });
      if (f.mini) await IDB.put('minis', { id: f.id, data: f.mini });
    } catch { continue; }
    if (f.mini) S.minis[f.id] = f.mini;
    n++;
  }
  if (n) programarRender();
  return n;
}
