// Promise wrapper over the browser engine's IndexedDB: one database at a time (real or demo),
// schema version 2, every store keyed in-line by `id`. Each single operation is its own transaction.

export const COLS = ['clientes', 'rorizedod', 'pagos', 'gestiones', 'caja', 'bitacora'];
export const STORES = ['meta', ...COLS, 'fotos', 'minis', 'borrados'];
export const DB_REAL = 'zelto-prestamos';
export const DB_DEMO = 'zelto-demo';
const VERSION = 2;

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

  async todo(store) { return (await prom(this._store(store, 'readonly').getAll())) || []; },
  async claves(store) { return (await prom(this._store(store, 'readonly').getAllKeys())) || []; },
  async get(store, id) { return (await prom(this._store(store, 'readonly').get(id))) ?? null; },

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
  // Empties the stores `vaciar` and writes `poner` (store → records) in ONE transaction over all of
  // them: a write that fails half-way aborts it, and every store stays exactly as it was.
  reemplazarVarios(vaciar, poner) {
    const nombres = [...new Set([...vaciar, ...Object.keys(poner)])];
    return new Promise((ok, mal) => {
      const tx = this.db ? this.db.transaction(nombres, 'readwrite') : null;
      if (!tx) { mal(new Error('base cerrada')); return; }
      tx.oncomplete = () => ok();
      tx.onerror = () => mal(tx.error);
      tx.onabort = () => mal(tx.error || new Error('transacción abortada'));
      try {
        for (const s of vaciar) tx.objectStore(s).clear();
        for (const [s, objs] of Object.entries(poner)) {
          const os = tx.objectStore(s);
          for (const o of objs) os.put(o);
        }
      } catch (e) {
        // a record that cannot be stored throws here, before anything is committed
        try { tx.abort(); } catch { /* already finished */ }
        mal(e);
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
