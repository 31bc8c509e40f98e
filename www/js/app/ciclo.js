// Leaving and coming back (hand-overs to other apps, the lock delay) and the once-a-minute day check.
import { UI, META, fijarDirty, programarRender, bloquearApp } from './estado.js';
import { AJ } from './almacen.js';
import { hoyStr } from '../core/valores.js';
import { ahoraMs } from '../core/reloj.js';
import { GANCHO } from '../views/registro.js';
import { MOVIL } from '../core/puente.js';

// Long enough for the other app to take the screen after the hand-over starts.
const VENTANA_EXTERNA = 2500;

export function marcarExterno() {
  UI.externoHasta = ahoraMs() + VENTANA_EXTERNA;
}

const enDemo = () => !!(GANCHO.demo ? GANCHO.demo() : META.cuenta && META.cuenta.demo);

export function pausa() {
  UI.pausaEn = ahoraMs();
  UI.pausaExterna = !!UI.externoHasta && UI.pausaEn <= UI.externoHasta;
}

export function reanudar() {
  if (UI.pausaExterna) {
    UI.pausaExterna = false;
    UI.externoHasta = 0;
    return;
  }
  const bloqueo = Number(AJ().bloqueo);
  if (!enDemo() && UI.pantalla === 'app' && UI.pausaEn && bloqueo >= 0
      && ahoraMs() - UI.pausaEn >= bloqueo * 60000) {
    bloquearApp();
  }
  UI.pausaEn = 0;
  if (UI.pantalla === 'app') {
    fijarDirty(true);
    programarRender();
    if (GANCHO.syncSilencioso) setTimeout(GANCHO.syncSilencioso, 800);
  }
  if (GANCHO.web && GANCHO.web.aplicarVersionSiPuede) setTimeout(GANCHO.web.aplicarVersionSiPuede, 400);
}

// The date the figures were last computed for; the drawing routine sets it.
export const DIA = { calculado: '' };

export function revisarDia() {
  if (DIA.calculado && DIA.calculado !== hoyStr()) {
    fijarDirty(true);
    programarRender();
  }
}

export function escucharCiclo() {
  // The phone bridge sends its own "pausa" and "reanudar"; elsewhere the page's visibility tells.
  if (!MOVIL) {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') pausa();
      else reanudar();
    });
  }
  setInterval(revisarDia, 60000);
}
