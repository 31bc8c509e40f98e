// Hands the daily collection notice to the platform bridge: after every recomputation of the figures
// (2.5 s later, merged), at once when the app opens and when the parameters or the region are saved.
// Nothing reaches the platform in demo mode or without a bridge; a failure is silent, so the platform
// keeps the last calendar it received.
import { META, LOC, D, DIRTY, enganchar } from './estado.js';
import { AJ } from './almacen.js';
import { recalcular } from './dibujo.js';
import { enDemo } from './demo.js';
import { NAT, llamar } from '../core/puente.js';
import { money, hoyStr } from '../core/valores.js';
import { regional } from '../core/traduccion.js';
import { calendarioAvisos, huellaAvisos, TITULO_AVISO } from '../core/finanzas/avisos.js';
import { GANCHO } from '../views/registro.js';

const TRAS_CAMBIO = 2500;
const INMEDIATO = 50;

let espera = 0;
let recalculando = false;

export function programarAvisos(ya = false) {
  // the recomputation this module asks for itself must not schedule another run
  if (recalculando || !NAT || enDemo()) return;
  clearTimeout(espera);
  // the fingerprint starts empty at every load: the first calendar after opening goes at once
  const pronto = ya || !META.avisosHash;
  espera = setTimeout(() => entregarAvisos(pronto), pronto ? INMEDIATO : TRAS_CAMBIO);
}

export function entregarAvisos(siempre) {
  try {
    if (enDemo()) return;
    if (DIRTY || !D) {
      recalculando = true;
      try { recalcular(); } finally { recalculando = false; }
    }
    const A = AJ();
    const mapa = calendarioAvisos(D.L, { hoy: hoyStr(), lang: LOC.lang, dinero: (x) => money(x, LOC.moneda) });
    // the notice's English in the region's spelling; a changed text also changes the fingerprint
    for (const f of Object.keys(mapa)) mapa[f] = regional(mapa[f]);
    const json = JSON.stringify(mapa);
    const hora = Number.isFinite(Number(A.avisoHora)) ? Number(A.avisoHora) : 8;
    const minuto = Number.isFinite(Number(A.avisoMin)) ? Number(A.avisoMin) : 0;
    const activo = A.avisos !== false;
    const huella = huellaAvisos(json, activo, hora, minuto, LOC.lang);
    if (!siempre && huella === META.avisosHash) return;
    const titulo = TITULO_AVISO[LOC.lang] || TITULO_AVISO.es;
    if (llamar('avisos', json, hora, minuto, activo, titulo).ok) META.avisosHash = huella;
  } catch { /* the platform keeps the last calendar */ }
}

GANCHO.programarAvisos = programarAvisos;
enganchar({ reprogramarAvisos: async () => programarAvisos(true) });
