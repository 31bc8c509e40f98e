// The example loan book of demo mode: seven clients, eight loans in every state at the base date, their
// payments, collection actions, cash entries and one client's full file with pictures. Loaded on demand.
import { REGISTROS } from './registros.js';
import { FOTOS } from './fotos.js';

export const ZELTO_EJEMPLO = Object.freeze({
  base: '2026-10-04',
  capitalInicial: 60000,
  docs: REGISTROS,
  fotos: FOTOS,
});
