// The desktop page's side of the host's LAN relay: the loop that takes each relayed phone request from the long-poll,
// answers it and posts the answer back.
import { ESCRITORIO, NAT } from '../core/puente.js';
import { HOJAS } from '../app/hojas.js';
import { atenderSync } from './atender.js';

const espera = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The host restarted with another token: reload, unless that would throw away what the user is doing.
function puedeRecargar() {
  if (window.ZELTO_INACTIVA || HOJAS.length) return false;
  const a = document.activeElement;
  const main = document.getElementById('main');
  return !(a && main && main.contains(a) && a.matches('input, textarea, select'));
}

let iniciado = false;

export async function iniciarRelevo() {
  if (iniciado || !ESCRITORIO) return;
  iniciado = true;
  const token = NAT.token;
  for (;;) {
    if (window.ZELTO_INACTIVA) return;
    let r;
    try {
      r = await fetch('/api/sync/esperar', { headers: { 'X-Zelto': token }, cache: 'no-store' });
    } catch {
      await espera(3000);
      continue;
    }
    if (r.status === 204) continue;
    if (r.status === 403) {
      if (puedeRecargar()) location.reload();
      await espera(5000);
      continue;
    }
    if (r.status !== 200) { await espera(3000); continue; }
    let pedido;
    try { pedido = await r.json(); } catch { continue; }
    let respuesta;
    try {
      respuesta = await atenderSync(String(pedido.ruta || ''), pedido.cuerpo);
    } catch (e) {
      respuesta = { estado: 500, cuerpo: String((e && e.message) || e) };
    }
    try {
      await fetch('/api/sync/responder', {
        method: 'POST', cache: 'no-store',
        headers: { 'X-Zelto': token, 'Content-Type': 'application/json' },
        body: JSON.stringify({ id: pedido.id, estado: respuesta.estado, cuerpo: respuesta.cuerpo }),
      });
    } catch { /* the phone gets "tiempo" from the host */ }
  }
}
