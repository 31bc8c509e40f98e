// Synchronisation's entry on the page: the indicator, the runs' triggers, the PC's relay and the
// hooks through which the store and the other screens reach them.
import '../i18n/sync.js';
import { META, enganchar, toast } from '../app/estado.js';
import { ACT, GANCHO } from '../views/registro.js';
import { conProgreso } from '../app/avisos.js';
import { prepararDispositivo, paresPcRed } from './par.js';
import { SYNC } from './estado.js';
import { pintarSync } from './indicador.js';
import { sincronizarTodo, syncCambio, iniciarPeriodico } from './lan.js';
import { iniciarRelevo } from './relevo.js';
import { activarServidor } from './vincular.js';

const enDemo = () => !!(GANCHO.demo ? GANCHO.demo() : META.cuenta && META.cuenta.demo);
const MSG_DEMO = 'La sincronización no está disponible en la demostración.';

// A run asked for by the user (or by the pairing): visible ones end with a notice, and with `progreso`
// they run under the progress layer, which then follows the run's steps.
export async function sincronizar({ visible = false, progreso = '' } = {}) {
  if (!visible) return sincronizarTodo(true);
  if (enDemo()) { toast(MSG_DEMO); return null; }
  if (SYNC.corriendo) { toast(SYNC.progreso || 'Sincronizando…'); return null; }
  if (progreso) return conProgreso(progreso, () => sincronizarTodo(false));
  return sincronizarTodo(false);
}

GANCHO.syncInd = pintarSync;
GANCHO.estadoSync = () => SYNC;
GANCHO.sincronizar = sincronizar;
GANCHO.syncSilencioso = () => sincronizarTodo(true);
GANCHO.iniciarRelevo = iniciarRelevo;

enganchar({
  avisarCambio: syncCambio,
  // every load of a database (start, entering or leaving the demonstration) and every erase tells the
  // host again whether to serve
  prepararDispositivo: async () => { await prepararDispositivo(); activarServidor(); },
  reiniciarSync: async () => { activarServidor(); },
});

ACT.syncind = () => {
  if (SYNC.corriendo) { toast(SYNC.progreso || 'Sincronizando…'); return; }
  // a PC reached over the network syncs now; anything else is done from Ajustes → Sincronizar
  if (paresPcRed().length) { sincronizar({ visible: true }); return; }
  ACT.goto({ dataset: { tab: 'ajustes', sub: 'sync' } });
};

iniciarPeriodico();
// The green dot of a success fades after a while even when nothing is redrawn.
setInterval(pintarSync, 60000);
