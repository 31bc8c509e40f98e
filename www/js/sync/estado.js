// The state of synchronisation runs kept in memory (`SYNC`), and how the header indicator reads it.
// Pure apart from the object itself, so the indicator's states are tested without a page.

export const SYNC = {
  estado: '', // '' (never ran), 'corriendo', 'ok' or 'error'
  detalle: '', // the message of the last failed run
  corriendo: false,
  ultima: 0, // ms of the last successful exchange
  cambios: 0,
  progreso: '',
};

// A success shows its green dot this long; after that the indicator is plain again.
export const RECIENTE_MS = 15 * 60000;

const dos = (n) => String(n).padStart(2, '0');
export const horaLocal = (ms) => {
  const d = new Date(ms);
  return `${dos(d.getHours())}:${dos(d.getMinutes())}`;
};

// What the indicator shows: hidden or not, its state ('corriendo', 'error', 'ok' or '') and its text
// (tooltip and accessible name, Spanish; translated when drawn).
export function aspectoIndicador(s, { oculto, ahora }) {
  if (oculto) return { oculto: true, estado: '', texto: '' };
  if (s.corriendo) return { oculto: false, estado: 'corriendo', texto: s.progreso || 'Sincronizando…' };
  if (s.estado === 'error') return { oculto: false, estado: 'error', texto: s.detalle || 'Sincronizar' };
  if (s.ultima) {
    return {
      oculto: false, estado: ahora - s.ultima < RECIENTE_MS ? 'ok' : '', texto: `Sincronizado a las ${horaLocal(s.ultima)}`,
    };
  }
  return { oculto: false, estado: '', texto: 'Sincronizar' };
}

// Hidden in the demonstration, outside the main screen, and while this device has no pairing that
// ever answered and no PC to sync with.
export function indicadorOculto({ demo, pantalla, pares }) {
  if (demo || pantalla !== 'app') return true;
  return !pares.some((p) => p.estado === 'activo' || p.rol === 'pc');
}
