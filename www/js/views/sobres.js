// Synchronisation by file on screen: sending a sync file from a pair's row or right after pairing in
// file mode, receiving one (chosen in «Recibir paquete» or «Recibir archivo»), and the PC's sheet that
// tells where its reply was saved.
import { html } from './html.js';
import { ACT, HOJA, CAMBIO, GANCHO } from './registro.js';
import { sheetHead } from './bloques.js';
import { render } from '../app/dibujo.js';
import { toast, conProgreso } from '../app/avisos.js';
import { abrirHoja, cerrarTodo } from '../app/hojas.js';
import { ESCRITORIO, MAC, NAT } from '../core/puente.js';
import { sincro } from '../sync/par.js';
import { enviarSobre, recibirSobre, MSG_SOBRE } from '../sync/sobre.js';
import { enDemo } from '../sync/atender.js';
import { trasSync } from '../sync/tras.js';
import { recibirPaquete } from './respaldo.js';
import '../i18n/sync.js';

const parDe = (id, rol) => sincro().pares.find((p) => p.id === id && p.rol === rol);

export async function enviarArchivo(id) {
  if (enDemo()) { toast(MSG_SOBRE.demo); return false; }
  const ok = await conProgreso('Preparando el archivo…', () => enviarSobre(id, false));
  render();
  return ok === true;
}

ACT['sobre-enviar'] = (el) => enviarArchivo(el.dataset.id);

// «Recibir archivo» on the phone: the same chooser as «Recibir paquete».
CAMBIO['sobre-file'] = async (el) => {
  const f = el.files && el.files[0];
  el.value = '';
  await recibirPaquete(f);
};

GANCHO.recibirSobre = async (o) => {
  if (enDemo()) { toast(MSG_SOBRE.demo); return; }
  // On the PC the reply goes out at once, under the same progress layer.
  const r = await conProgreso('Combinando…', () => recibirSobre(o));
  if (!r) return;
  if (r.error) { toast(r.error); return; }
  const nombre = r.par.nombre || (ESCRITORIO ? 'Teléfono' : 'PC');
  if (ESCRITORIO) {
    cerrarTodo();
    trasSync(r.adoptada, nombre);
    abrirHoja('sobreRespuesta', { id: r.par.id, resumen: r.resumen, respondido: r.respondido });
  } else {
    trasSync(r.adoptada, nombre);
    toast(r.resumen);
  }
  render();
};

// Phone in file mode, right after the PC's code was accepted: how the first file travels.
HOJA.sobrePrimero = {
  dibujar: (o) => {
    const p = parDe(o.id, 'pc');
    const nombre = (p && p.nombre) || 'PC';
    return html`${sheetHead('Vincular con mi PC', nombre)}<div class="hoja-cuerpo vc">
<p role="status"><b>${`Código aceptado: ${nombre}.`}</b></p>
<ol class="vc-pasos"><li>Envía el archivo con «Enviar archivo» por AirDrop (a una Mac), WhatsApp, Drive o Mail.</li>
<li>En la computadora, ábrelo en Zelto con «Recibir paquete».</li>
<li>La computadora guarda un archivo de respuesta: envíalo al iPhone y ábrelo en Ajustes → Sincronizar → «Recibir archivo».</li></ol>
${p ? html`<div class="acciones"><button type="button" class="btn primary" data-act="sobre-enviar" data-id="${p.id}">Enviar archivo</button></div>` : ''}
<p class="vc-nota">El archivo va cifrado con el código que escaneaste: solo tus equipos vinculados pueden abrirlo.</p></div>`;
  },
};

const puedeAbrirCarpeta = () => ESCRITORIO && NAT && typeof NAT.carpeta === 'function';
ACT['sobre-carpeta'] = () => { if (puedeAbrirCarpeta()) NAT.carpeta(); };

// PC, after merging a phone's file: the reply was just saved; the user carries it back.
HOJA.sobreRespuesta = {
  dibujar: (o) => {
    const p = parDe(o.id, 'telefono');
    const nombre = (p && p.nombre) || 'Teléfono';
    const donde = MAC
      ? 'Envía al iPhone el archivo de respuesta que se acaba de guardar en la carpeta Documentos/Zelto (su nombre empieza por «zelto-sync»), por AirDrop, WhatsApp o Drive, y ábrelo allí en Ajustes → Sincronizar → «Recibir archivo».'
      : 'Envía al iPhone el archivo de respuesta que se acaba de guardar en la carpeta Documentos\\Zelto (su nombre empieza por «zelto-sync»), por AirDrop, WhatsApp o Drive, y ábrelo allí en Ajustes → Sincronizar → «Recibir archivo».';
    return html`${sheetHead('Archivo recibido', nombre)}<div class="hoja-cuerpo vc">
<p role="status"><b>${o.resumen || ''}</b></p>
${o.respondido === false
    ? html`<p class="vc-error" role="alert">No se pudo guardar la respuesta. Envíala de nuevo con «Enviar archivo» en Ajustes → Sincronizar.</p>`
    : html`<p>${donde}</p>`}
<div class="acciones">${puedeAbrirCarpeta() ? html`<button type="button" class="btn" data-act="sobre-carpeta">Abrir la carpeta</button>` : ''}
<button type="button" class="btn primary" data-act="close">Listo</button></div></div>`;
  },
};
