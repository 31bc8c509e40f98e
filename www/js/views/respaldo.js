// Backups on screen: the backup buttons ("respaldo"), the cards of Ajustes → Respaldo (last backup and
// restore), the restore screen of a first start without a desktop bridge, and sending and receiving
// packages (their card is drawn by the synchronisation screen through `GANCHO.tarjetaPaquete`).
import { html, crudo } from './html.js';
import { ACT, SUBMIT, CAMBIO, PANTALLA, GANCHO } from './registro.js';
import { ICON, fText } from './bloques.js';
import { val } from './despacho.js';
import { UI, META } from '../app/estado.js';
import { AJ, bitacora } from '../app/almacen.js';
import { render, programarRender } from '../app/dibujo.js';
import { toast, conProgreso, confirmar } from '../app/avisos.js';
import { entregar } from '../app/entrega.js';
import { desbloquear } from '../app/cuenta.js';
import {
  MSG, armarRespaldo, mensajeRespaldo, nombreRespaldo, nombrePaquete, anotarRespaldo, abrirArchivo, restaurarDatos,
  restaurarInicio, interpretarRespaldo, abrirRespaldo, cuentaDatos, fusionarDatos, ultimoRespaldo, claveConocida,
} from '../app/respaldo.js';
import { disp } from '../sync/par.js';
import { CR } from '../core/cripto.js';
import { WEBAPP } from '../core/puente.js';
import { LT } from '../core/traduccion.js';
import { fdate, fmtNum, hoyStr, cantidad } from '../core/valores.js';
import '../i18n/respaldo.js';

const enDemo = () => !!(GANCHO.demo && GANCHO.demo());

const ACCIONES = new Set(['gmail', 'compartir', 'guardar']);

// Makes and delivers a backup; `accion` is the delivery action, `conFotos` whether photos go in.
export async function respaldar(accion, conFotos) {
  if (enDemo()) { toast(MSG.demo); return false; }
  const hecho = await conProgreso(conFotos ? 'Preparando respaldo con fotos…' : 'Preparando respaldo…', async () => {
    // the pieces go to delivery as they are: it encodes them one by one and lets each go
    const { partes, largo, cifrado, conteos } = await armarRespaldo(conFotos);
    const hoy = hoyStr();
    const c = META.cuenta || {};
    const ok = await entregar({
      nombre: nombreRespaldo(conFotos, hoy), mime: 'application/json', data: partes, accion, correo: c.correo || '',
      asunto: LT({ es: 'Respaldo de Zelto Préstamos', en: 'Zelto Préstamos backup', pt: 'Backup do Zelto Préstamos' }) + ' · ' + fdate(hoy),
      texto: mensajeRespaldo({ fecha: fdate(hoy), conFotos, n: conteos, correo: c.correo, rcFecha: c.rcFecha, cifrado }),
      copia: accion !== 'guardar',
    });
    if (!ok) return false;
    await anotarRespaldo(conFotos, largo, accion);
    return true;
  });
  programarRender();
  return !!hecho;
}

ACT.respaldo = (el) => {
  const accion = ACCIONES.has(el.dataset.accion) ? el.dataset.accion : 'gmail';
  return respaldar(accion, el.dataset.fotos !== '0');
};

// The file a file field holds as text; a reading error is shown and gives null.
async function leerArchivo(campo) {
  const f = campo && campo.files && campo.files[0];
  if (!f) { toast('Elige el archivo.'); return null; }
  try {
    return await f.text();
  } catch {
    toast('No se pudo leer el archivo.');
    return null;
  }
}

// ── Ajustes → Respaldo ──

function lineaUltimo() {
  const u = ultimoRespaldo();
  if (!u) return 'Aún no hiciste ningún respaldo.';
  const mb = fmtNum(u.mb, Number.isInteger(u.mb) ? 0 : 1);
  return u.conFotos
    ? `Último respaldo: ${fdate(u.fecha)} a las ${u.hora} (con fotos, ${mb} MB).`
    : `Último respaldo: ${fdate(u.fecha)} a las ${u.hora} (sin fotos, ${mb} MB).`;
}

function ayudaEnvio() {
  if (WEBAPP) return 'Se abre el menú Compartir con el archivo de respaldo: elige Gmail o Mail y envíatelo a tu correo.';
  // what the next backup will really be, as the backup message says
  const cifrado = AJ().cifrar !== false && CR.ok && !!claveConocida();
  return cifrado
    ? 'Se abre Gmail con el archivo cifrado adjunto y dirigido a tu correo; solo presiona Enviar.'
    : 'Se abre Gmail con el archivo adjunto y dirigido a tu correo; solo presiona Enviar.';
}

const botonRespaldo = (accion, fotos, texto, clase = 'btn') =>
  html`<button type="button" class="${clase}" data-act="respaldo" data-accion="${accion}" data-fotos="${fotos}">${texto}</button>`;

export function tarjetaRespaldo() {
  return html`<div class="tarjeta aj-tarjeta aj-respaldo"><h3>Respaldo en Gmail</h3>
<p id="aj-ultimo">${lineaUltimo()}</p>
<p class="ayuda">${ayudaEnvio()}</p>
<div class="acciones">${botonRespaldo('gmail', '1', html`${ICON('mail')}<span>Respaldar en Gmail</span>`, 'btn primary')}
${botonRespaldo('gmail', '0', 'Sin fotos (más liviano)')}
${botonRespaldo('compartir', '1', html`${ICON('share')}<span>Enviar a Drive u otra app</span>`)}
${botonRespaldo('guardar', '1', html`${ICON('save')}<span>Guardar en el teléfono</span>`)}</div>
<p class="ayuda">Gmail acepta adjuntos de hasta 25 MB. Si el respaldo con fotos es más grande, Gmail lo sube a tu Drive automáticamente.</p></div>`;
}

const campoArchivo = (id, etiqueta) => html`<label class="campo" for="${id}"><span>${etiqueta}</span>
<input id="${id}" type="file" accept="application/json,.json"></label>`;

function opcion(valor, texto, marcado) {
  return html`<label class="chk" for="rs-${valor}"><input id="rs-${valor}" type="radio" name="rs-modo" value="${valor}"${marcado ? crudo(' checked') : ''}><span><b>${texto}</b></span></label>`;
}

export function formRestaurar() {
  return html`<form class="tarjeta aj-tarjeta" data-form="restaurar"><h3>Restaurar</h3>
<p>Desde un respaldo de Zelto Préstamos o de la versión anterior de Zelto.</p>
${campoArchivo('rs-archivo', 'Archivo de respaldo')}
${fText('rs-secreto', 'Contraseña o código (si está cifrado)', '', { type: 'password', autocomplete: 'off' })}
<fieldset class="grupo"><legend>Qué hacer con los datos actuales</legend>
${opcion('combinar', 'Combinar: agregar y actualizar', true)}
${opcion('reemplazar', 'Reemplazar todo', false)}</fieldset>
<div class="acciones"><button type="submit" class="btn primary">Restaurar respaldo</button></div></form>`;
}

function textoConfirmar(modo, { registros, fotos }) {
  const r = cantidad(registros, 'registro', 'registros');
  const f = cantidad(fotos, 'foto', 'fotos');
  if (modo === 'reemplazar') {
    return fotos ? `Se reemplazarán todos tus datos por ${r} y ${f}.` : `Se reemplazarán todos tus datos por ${r}.`;
  }
  return fotos ? `Se agregarán o actualizarán ${r} y ${f}.` : `Se agregarán o actualizarán ${r}.`;
}

SUBMIT.restaurar = async (form) => {
  if (enDemo()) { toast('En la demostración no se hacen respaldos ni se restauran datos. Sal de la demostración para respaldar tu cartera real.'); return; }
  let texto = await leerArchivo(form.querySelector('#rs-archivo'));
  if (texto === null) return;
  const marcado = form.querySelector('input[name="rs-modo"]:checked');
  const modo = marcado && marcado.value === 'reemplazar' ? 'reemplazar' : 'combinar';
  const r = await conProgreso('Abriendo respaldo…', () => abrirArchivo(texto, val(form, 'rs-secreto')));
  // the file's text is not needed once opened: a large backup must not stay held through the restore
  texto = null;
  if (!r) return;
  if (r.error) { toast(r.error); return; }
  confirmar({
    title: 'Restaurar respaldo', ok: 'Restaurar', peligro: modo === 'reemplazar',
    text: textoConfirmar(modo, r.conteo),
    run: async () => {
      const msg = await conProgreso('Restaurando…', () => restaurarDatos(r.datos, modo));
      if (msg === undefined) return;
      toast(msg || 'Respaldo restaurado');
      if (!msg) {
        const f = document.querySelector('form[data-form="restaurar"]');
        if (f) f.reset();
      }
      render();
    },
  });
};

// ── First start without a desktop bridge ──

function pantallaRestaurar() {
  return html`<div class="auth-col"><div class="auth-marca" data-notr>${ICON('safe')}<b>ZELTO</b><small>Préstamos</small></div>
<h1>Restaurar un respaldo</h1>
<p>Elige el archivo de respaldo (zelto-respaldo-….json) desde Descargas, Drive o el adjunto de tu correo.</p>
<form data-form="restaurarInicio" class="auth-form">
${campoArchivo('ri-archivo', 'Archivo de respaldo')}
${fText('ri-secreto', 'Contraseña o código de recuperación', '', { type: 'password', autocomplete: 'current-password', help: 'La de la cuenta con la que se hizo el respaldo.' })}
<div class="acciones col"><button type="submit" class="btn primary">Restaurar</button>
<button type="button" class="btn" data-act="auth-ir" data-v="bienvenida">Volver</button></div></form></div>`;
}

PANTALLA.restaurar = pantallaRestaurar;

SUBMIT.restaurarInicio = async (form) => {
  const campo = form.querySelector('#ri-archivo');
  if (!(campo && campo.files && campo.files[0])) { toast('Elige el archivo.'); return; }
  const secreto = val(form, 'ri-secreto');
  const r = await conProgreso('Restaurando…', async () => {
    const texto = await leerArchivo(campo);
    if (texto === null) return null;
    return restaurarInicio(texto, secreto);
  });
  if (!r) return;
  if (r.error) { toast(r.error); return; }
  toast('Respaldo restaurado');
  if (r.clave) {
    await desbloquear(r.clave);
  } else {
    UI.pantalla = 'login';
    render();
  }
  window.scrollTo(0, 0);
};

// ── Packages: a backup with photos, always encrypted when possible, combined on the other device ──

export async function enviarPaquete() {
  if (enDemo()) { toast(MSG.demoSync); return false; }
  const hecho = await conProgreso('Preparando el paquete…', async () => {
    const { partes } = await armarRespaldo(true, true);
    const hoy = hoyStr();
    const equipo = disp().nombre || '';
    const ok = await entregar({
      nombre: nombrePaquete(equipo, hoy), mime: 'application/json', data: partes, accion: 'compartir', copia: true,
      asunto: LT({ es: 'Paquete de Zelto Préstamos', en: 'Zelto Préstamos package', pt: 'Pacote do Zelto Préstamos' }),
      texto: LT({
        es: `Paquete de sincronización de Zelto Préstamos (${equipo}, ${fdate(hoy)}).\n\nPara recibirlo: en el otro equipo abre Zelto → Ajustes → Sincronizar → «Recibir paquete» y elige este archivo. Está cifrado con la clave de tu cuenta.`,
        en: `Zelto Préstamos sync package (${equipo}, ${fdate(hoy)}).\n\nTo receive it: on the other device open Zelto → Settings → Sync → “Receive package” and choose this file. It is encrypted with your account's key.`,
        pt: `Pacote de sincronização do Zelto Préstamos (${equipo}, ${fdate(hoy)}).\n\nPara recebê-lo: no outro aparelho abra o Zelto → Ajustes → Sincronizar → «Receber pacote» e escolha este arquivo. Está criptografado com a chave da sua conta.`,
      }),
    });
    if (ok) bitacora('sync', '', 'Paquete de sincronización enviado');
    return ok;
  });
  return !!hecho;
}

function textoCombinar({ registros, fotos }) {
  const r = cantidad(registros, 'registro', 'registros');
  const fin = 'con los de este equipo. De cada registro queda la versión más reciente y lo borrado en el otro equipo también se borra aquí.';
  return fotos ? `Se combinarán ${r} y ${cantidad(fotos, 'foto', 'fotos')} ${fin}` : `Se combinarán ${r} ${fin}`;
}

// A chosen file: a sync file goes to file synchronisation, anything else is read as a package.
export async function recibirPaquete(archivo) {
  if (!archivo) return;
  if (enDemo()) { toast(MSG.demoSync); return; }
  let texto;
  try { texto = await archivo.text(); } catch { toast('No se pudo leer el archivo.'); return; }
  let o = null;
  try { o = JSON.parse(texto); } catch { /* read below as a backup, which says why it is not one */ }
  if (o && o.tipo === 'sobre' && o.sobre) {
    if (GANCHO.recibirSobre) await GANCHO.recibirSobre(o);
    else toast(MSG.ajeno);
    return;
  }
  const r = interpretarRespaldo(texto);
  if (r.error) { toast(r.error); return; }
  const a = await conProgreso('Abriendo el paquete…', () => abrirRespaldo(r, ''));
  if (!a) return;
  if (a.error) { toast(MSG.paquete); return; }
  confirmar({
    title: 'Recibir paquete', ok: 'Combinar', peligro: false, text: textoCombinar(cuentaDatos(a.datos)),
    run: async () => {
      const hecho = await conProgreso('Combinando…', async () => {
        const { n } = await fusionarDatos(a.datos);
        bitacora('sync', '', `Paquete recibido: ${cantidad(n, 'cambio', 'cambios')}`);
        return n;
      });
      if (hecho === undefined) return;
      toast(`Paquete combinado: ${cantidad(hecho, 'cambio', 'cambios')}.`);
      render();
    },
  });
}

ACT['paquete-enviar'] = () => enviarPaquete();
CAMBIO['paquete-file'] = async (el) => {
  const f = el.files && el.files[0];
  el.value = '';
  await recibirPaquete(f);
};

// The package buttons, for the synchronisation screen; the file picker behind "Recibir paquete" is a
// label for the hidden file field, so it is reached by keyboard as a button would be.
GANCHO.tarjetaPaquete = () => html`<div class="tarjeta aj-tarjeta"><h3>Sin la misma red Wi-Fi: paquete por archivo</h3>
<p>Envía un paquete cifrado con todos tus datos (por WhatsApp, Gmail, Drive o USB) y ábrelo en el otro equipo con «Recibir paquete»: se combinan los dos lados y en cada registro queda el cambio más reciente.</p>
<div class="acciones"><button type="button" class="btn" data-act="paquete-enviar">Enviar paquete</button>
<input id="paquete-file" class="solo-lector" type="file" accept="application/json,.json">
<label class="btn archivo-btn" for="paquete-file">Recibir paquete</label></div></div>`;
