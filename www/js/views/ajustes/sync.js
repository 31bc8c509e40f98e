// Ajustes → Sincronizar: the section's frame. Pairing and synchronisation replace `SECCION.sync` with
// their own screen when they arrive; until then the section says so instead of offering dead buttons.
import { html } from '../html.js';
import { SECCION, enDemo, tarjeta } from './comun.js';

SECCION.sync = () => (enDemo()
  ? tarjeta('Sincronizar', html`<p>La sincronización no está disponible en la demostración.</p>`)
  : tarjeta('Sincronizar', html`<p>La vinculación con tus otros equipos aún no está disponible en esta versión.</p>`));
