// The translation table, keyed by the Spanish text. Each area of the client keeps its entries in its own
// file under i18n/ and registers them here with `registrar`, so no area edits another's entries.

export const TABLA = { en: Object.create(null), pt: Object.create(null) };

// Keys registered twice with a different translation, kept so that tests can tell areas apart.
export const CHOQUES = [];

const oyentes = [];
export function alRegistrar(fn) { oyentes.push(fn); }

// entradas: { 'Texto en español': ['English', 'Português'], ... }
export function registrar(entradas) {
  for (const [es, [en, pt]] of Object.entries(entradas)) {
    for (const [lang, v] of [['en', en], ['pt', pt]]) {
      if (v === undefined) continue;
      const previo = TABLA[lang][es];
      if (previo !== undefined && previo !== v) CHOQUES.push({ es, lang, previo, nuevo: v });
      TABLA[lang][es] = v;
    }
  }
  for (const fn of oyentes) fn();
}
