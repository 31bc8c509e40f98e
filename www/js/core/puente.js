// The platform bridge as the client uses it: which setting the page runs in (phone app, desktop
// program, installable web app or plain page), guarded calls into the bridge, and the events it sends back.

const G = globalThis;
const UA = G.navigator ? String(G.navigator.userAgent || '') : '';

export const MOVIL = !!G.ZeltoAndroid;
export const ESCRITORIO = !!G.ZeltoDesktop;
export const NAT = G.ZeltoAndroid || G.ZeltoDesktop || null;
export const NATIVO = !!NAT;
export const WEBAPP = !!G.ZELTO_WEB && !NATIVO;
export const SYNC_ARCHIVO = WEBAPP;
export const IOS = /iPad|iPhone|iPod/.test(UA)
  || (!!G.navigator && G.navigator.platform === 'MacIntel' && G.navigator.maxTouchPoints > 1);
export const INSTALADA = (() => {
  try {
    return !!(G.matchMedia && G.matchMedia('(display-mode: standalone)').matches) || !!(G.navigator && G.navigator.standalone);
  } catch { return false; }
})();
export const MAC = ESCRITORIO && !!G.ZELTO_ESCRITORIO && G.ZELTO_ESCRITORIO.so === 'darwin';

// Calls operation `op` of the bridge; a missing bridge or operation, or an exception, counts as failure.
export function llamar(op, ...args) {
  try {
    if (!NAT || typeof NAT[op] !== 'function') return { ok: false, error: 'sin puente' };
    return { ok: true, r: NAT[op](...args) };
  } catch (e) {
    return { ok: false, error: String((e && e.message) || e) };
  }
}

// For the operations whose result is a promise (`api`, `servidor`, `firewall`); a rejection counts as failure.
export async function llamarPromesa(op, ...args) {
  const c = llamar(op, ...args);
  if (!c.ok) return c;
  try { return { ok: true, r: await c.r }; } catch (e) { return { ok: false, error: String((e && e.message) || e) }; }
}

// One waiter per event name; a new wait replaces the previous one, which then never completes.
const esperas = new Map();
let manejador = () => {};

// The general handler receives the events nobody waits for; the app acts only on "pausa" and "reanudar".
export function fijarManejador(fn) { manejador = fn; }

export function esperar(evento, ms) {
  return new Promise((ok) => {
    const w = { ok, t: 0 };
    if (ms > 0) {
      w.t = setTimeout(() => {
        if (esperas.get(evento) === w) esperas.delete(evento);
        ok({ error: 'tiempo' });
      }, ms);
    }
    const previa = esperas.get(evento);
    if (previa) clearTimeout(previa.t);
    esperas.set(evento, w);
  });
}

export function __nativo(evento, datos) {
  const w = esperas.get(evento);
  if (w) {
    esperas.delete(evento);
    clearTimeout(w.t);
    w.ok(datos ?? {});
    return;
  }
  if (evento === 'pausa' || evento === 'reanudar') {
    try { manejador(evento, datos); } catch { /* a failing handler must not reach the bridge */ }
  }
}
G.__nativo = __nativo;

// Registers the waiter, calls the operation and awaits the answer event; if the call throws the wait
// is dropped at once and the answer is { error: 'llamada' }.
export function pedir(evento, ms, op, ...args) {
  const espera = esperar(evento, ms);
  const c = llamar(op, ...args);
  if (!c.ok) {
    const w = esperas.get(evento);
    if (w) { esperas.delete(evento); clearTimeout(w.t); w.ok({ error: 'llamada' }); }
  }
  return espera;
}
