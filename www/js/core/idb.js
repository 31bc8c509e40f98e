// Promise wrapper over the browser engine's IndexedDB: one database at a time (real or demo),
// schema version 2, every store keyed in-line by `id`. Each single operation is its own transaction;
// the start's read of every store is one transaction, which the page may begin before its modules load.

export const COLS = ['clientes', 'rorizedod', 'pagos', 'gestiones', 'caja', 'bitacora'];
export const STORES = ['meta', ...COLS, 'fotos', 'minis', 'borrados'];
// What the start reads: the settings blocks, every collection and the thumbnails.
export const STORES_INICIO = ['meta', ...COLS, 'minis'];
export const DB_REAL = 'zelto-prestamos';
export const DB_DEMO = 'zelto-demo';
const VERSION = 2;
// "1" while demo mode is on; read here too, so that the page's first read opens the right database.
export const CLAVE_DEMO = 'zelto.demo';

export function demoMarcado() {
  try { return globalThis.localStorage.getItem(CLAVE_DEMO) === '1'; } catch { return false; }
}

const prom = (req) => new Promise((ok, mal) => {
  req.onsuccess = () => ok(req.result);
  req.onerror = () => mal(req.error);
});

export const IDB = {
  nombre: DB_REAL,
  db: null,

  abrir() {
    return new Promise((ok, mal) => {
      if (typeof indexedDB === 'undefined' || !indexedDB) { mal(new Error('sin IndexedDB')); return; }
      const req = indexedDB.open(this.nombre, VERSION);
      // Only missing stores are created: nothing is ever migrated or dropped.
      req.onupgradeneeded = () => {
        const db = req.result;
        for (const s of STORES) if (!db.objectStoreNames.contains(s)) db.createObjectStore(s, { keyPath: 'id' });
      };
      req.onsuccess = () => {
        this.db = req.result;
        // Another window upgrading or deleting this database must not wait for us forever.
        this.db.onversionchange = () => this.cerrar();
        ok(this.db);
      };
      req.onerror = () => mal(req.error);
    });
  },

  cerrar() {
    if (this.db) this.db.close();
    this.db = null;
  },

  _store(store, modo) {
    if (!this.db) throw new Error('base cerrada');
    return this.db.transaction(store, modo).objectStore(store);
  },

  // The start's read: opens `nombre` and reads every record of `stores` in one transaction, all
  // requests sent at once, so the engine goes from store to store without waiting for the page.
  // Gives store → list, with null for a store that could not be read; only a failure to open throws.
  // `alLlegar(store, list)` sees each store as it arrives, while the next ones are still being read.
  async leerInicio(nombre, stores, alLlegar = () => {}) {
    const p = this._precarga;
    this._precarga = null;
    if (p && p.nombre === nombre) {
      for (const [s, lista] of Object.entries(p.llegados)) alLlegar(s, lista);
      p.alLlegar = alLlegar;
      return p.lectura;
    }
    // an early read of the other database finishes before this one opens, so the two never cross
    if (p) await p.lectura.catch(() => {});
    this.cerrar();
    this.nombre = nombre;
    await this.abrir();
    return this.leerVarias(stores, alLlegar);
  },

  // Begins the start's read as soon as the page runs, while its modules are still loading; the start
  // sequence takes it over through `leerInicio` when it asks for the same database.
  precargar(stores = STORES_INICIO, nombre = demoMarcado() ? DB_DEMO : DB_REAL) {
    this.nombre = nombre;
    const p = { nombre, llegados: {}, alLlegar: null };
    p.lectura = this.abrir().then(() => this.leerVarias(stores, (s, lista) => {
      p.llegados[s] = lista;
      if (p.alLlegar) p.alLlegar(s, lista);
    }));
    p.lectura.catch(() => {}); // reported when the start takes it over
    this._precarga = p;
  },

  leerVarias(stores, alLlegar = () => {}) {
    return new Promise((ok) => {
      const out = {};
      let cambiado = false;
      // a failed store fails the whole transaction: then each store is read on its own
      const unoPorUno = async () => {
        if (cambiado) return;
        cambiado = true;
        for (const s of stores) out[s] = await this.todo(s).catch(() => null);
        ok(out);
      };
      try {
        const tx = this.db.transaction(stores, 'readonly');
        tx.oncomplete = () => { if (!cambiado) ok(out); };
        tx.onabort = unoPorUno;
        for (const s of stores) {
          const req = tx.objectStore(s).getAll();
          req.onsuccess = () => {
            out[s] = req.result || [];
            // what the listener does with the records is its own affair: the read goes on
            try { alLlegar(s, out[s]); } catch { /* see above */ }
          };
        }
      } catch {
        unoPorUno();
      }
    });
  },

  async todo(store) { return (await prom(this._store(store, 'readonly').getAll())) || []; },
  async claves(store) { return (await prom(this._store(store, 'readonly').getAllKeys())) || []; },
  async get(store, id) { return (await prom(this._store(store, 'readonly').get(id))) ?? null; },
  // Up to `n` records in key order, after the key `tras` (from the first when undefined).
  async tramo(store, tras, n) {
    const rango = tras === undefined ? undefined : IDBKeyRange.lowerBound(tras, true);
    return (await prom(this._store(store, 'readonly').getAll(rango, n))) || [];
  },

  // Writes resolve when their transaction commits, not merely when the request succeeds.
  _escribir(store, hacer) {
    return new Promise((ok, mal) => {
      const tx = this.db ? this.db.transaction(store, 'readwrite') : null;
      if (!tx) { mal(new Error('base cerrada')); return; }
      tx.oncomplete = () => ok();
      tx.onerror = () => mal(tx.error);
      tx.onabort = () => mal(tx.error || new Error('transacción abortada'));
      hacer(tx.objectStore(store));
    });
  },
  put(store, obj) { return this._escribir(store, (os) => os.put(obj)); },
  del(store, id) { return this._escribir(store, (os) => os.delete(id)); },
  vaciar(store) { return this._escribir(store, (os) => os.clear()); },
  lote(store, objs) {
    if (!objs || !objs.length) return Promise.resolve();
    return this._escribir(store, (os) => { for (const o of objs) os.put(o); });
  },
  // Makes the stores `vaciar` hold exactly the records of `poner` (store → records; a store of `poner`
  // not in `vaciar` only gets them written) in ONE transaction over all of them: a write that fails
  // half-way aborts it, and every store stays exactly as it was. With `igual`, each store is read first
  // in the same transaction and a record already stored as it comes is left alone: every request costs
  // the engine far more than a comparison, and a backup restored where it was made is mostly unchanged.
  reemplazarVarios(vaciar, poner, igual = null) {
    const nombres = [...new Set([...vaciar, ...Object.keys(poner)])];
    return new Promise((ok, mal) => {
      const tx = this.db ? this.db.transaction(nombres, 'readwrite') : null;
      if (!tx) { mal(new Error('base cerrada')); return; }
      tx.oncomplete = () => ok();
      tx.onerror = () => mal(tx.error);
      tx.onabort = () => mal(tx.error || new Error('transacción abortada'));
      const escribir = (leidos) => {
        try {
          for (const s of vaciar) {
            const plan = planReemplazo(leidos && leidos[s], poner[s] || [], igual);
            const os = tx.objectStore(s);
            if (plan.vaciar) os.clear();
            for (const id of plan.quitar) os.delete(id);
            for (const o of plan.poner) os.put(o);
          }
          for (const [s, objs] of Object.entries(poner)) {
            if (vaciar.includes(s)) continue;
            const os = tx.objectStore(s);
            for (const o of objs) os.put(o);
          }
        } catch (e) {
          // a record that cannot be stored throws here, before anything is committed
          try { tx.abort(); } catch { /* already finished */ }
          mal(e);
        }
      };
      if (!igual || !vaciar.length) { escribir(null); return; }
      const leidos = {};
      let faltan = vaciar.length;
      for (const s of vaciar) {
        const req = tx.objectStore(s).getAll();
        // the writes are queued from the last read's own event, while the transaction is still active
        req.onsuccess = () => {
          leidos[s] = req.result || [];
          if (--faltan === 0) escribir(leidos);
        };
      }
    });
  },
  // Deletes many keys in one transaction (trimming the activity log).
  quitarLote(store, ids) {
    if (!ids || !ids.length) return Promise.resolve();
    return this._escribir(store, (os) => { for (const id of ids) os.delete(id); });
  },

  // Deletes a whole database (leaving demo mode); the open one is closed first.
  borrarBase(nombre) {
    return new Promise((ok, mal) => {
      const req = indexedDB.deleteDatabase(nombre);
      req.onsuccess = () => ok();
      req.onerror = () => mal(req.error);
      req.onblocked = () => ok();
    });
  },
};

// What replacing one store takes: `viejos` the records it holds (null: unknown, so it is emptied),
// `nuevos` the records it must hold (the last one of an id counts, as when written in order).
// Emptying is one request where deleting is one per record, so a store sharing less with the new
// records than it loses is emptied and written whole.
export function planReemplazo(viejos, nuevos, igual) {
  if (!viejos || !igual) return { vaciar: true, quitar: [], poner: nuevos };
  const porId = new Map();
  for (const o of nuevos) {
    porId.delete(o.id);
    porId.set(o.id, o);
  }
  const antes = new Map(viejos.map((v) => [v.id, v]));
  let iguales = 0;
  const poner = [];
  for (const [id, o] of porId) {
    const v = antes.get(id);
    if (v !== undefined && igual(v, o)) iguales++;
    else poner.push(o);
  }
  const quitar = [];
  for (const id of antes.keys()) if (!porId.has(id)) quitar.push(id);
  if (quitar.length > iguales) return { vaciar: true, quitar: [], poner: nuevos };
  return { vaciar: false, quitar, poner };
}
