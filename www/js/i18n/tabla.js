// The translation table, keyed by the Spanish text. Each area of the client keeps its entries in its own
// file under i18n/ and registers them here with `registrar`, so no area edits another's entries.

export const TABLA = { en: Object.create(null), pt: Object.create(null) };

const oyentes = [];
export function alRegistrar(fn) { oyentes.push(fn); }

// entradas: { 'Texto en español': ['English', 'Português'], ... }
export function registrar(entradas) {
  for (const [es, [en, pt]] of Object.entries(entradas)) {
    if (en !== undefined) TABLA.en[es] = en;
    if (pt !== undefined) TABLA.pt[es] = pt;
  }
  for (const fn of oyentes) fn();
}
