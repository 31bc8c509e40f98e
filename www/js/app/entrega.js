// File delivery: the one routine through which every file leaves the client (desktop host, phone
// bridge, installable web mode, plain browser).
import { LOC } from './estado.js';
import { telWa, waLink } from './wa.js';
import { toast } from './avisos.js';
import { marcarExterno } from './ciclo.js';
import { LT } from '../core/traduccion.js';
import { NAT, MOVIL, ESCRITORIO, WEBAPP } from '../core/puente.js';
import { CR } from '../core/cripto.js';

// Set by the installable web mode: its share-menu delivery (nombre, mime, data, texto, titulo).
export const ENTREGA_WEB = { compartir: null };

const NOTICIA = {
  guardar: { es: 'Guardado en Documentos\\Zelto y abierto.', en: 'Saved in Documents\\Zelto and opened.', pt: 'Salvo em Documentos\\Zelto e aberto.' },
  compartir: { es: 'Listo: el archivo está en Documentos\\Zelto (se abrió la carpeta).', en: 'Done: the file is in Documents\\Zelto (the folder was opened).', pt: 'Pronto: o arquivo está em Documentos\\Zelto (a pasta foi aberta).' },
  whatsapp: { es: 'Se abrió WhatsApp y la carpeta con el archivo: arrástralo al chat.', en: 'WhatsApp and the folder with the file were opened: drag it into the chat.', pt: 'O WhatsApp e a pasta com o arquivo foram abertos: arraste-o para o chat.' },
  gmail: { es: 'Se abrió Gmail y la carpeta con el archivo: adjúntalo al correo.', en: 'Gmail and the folder with the file were opened: attach it to the e-mail.', pt: 'O Gmail e a pasta com o arquivo foram abertos: anexe-o ao e-mail.' },
};

function bytesDe(data) {
  if (typeof data === 'string') return new TextEncoder().encode(data);
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  if (ArrayBuffer.isView(data)) return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  throw new Error('contenido no reconocido');
}

export async function aBase64(data) {
  if (esPiezas(data)) return (await base64Blob(data)).text();
  return CR.b64(data instanceof Blob ? new Uint8Array(await data.arrayBuffer()) : bytesDe(data));
}

// Slices of about 3 MiB: a large file is encoded and handed to the browser's own storage piece by piece.
const TROZO = 3 << 20;

// A text made as a list of pieces (a backup): the file is the pieces one after another.
const esPiezas = (data) => Array.isArray(data) && data.every((p) => typeof p === 'string');

// A text given whole, encoded slice by slice, never split inside a character.
function* trozosTexto(texto) {
  const utf8 = new TextEncoder();
  for (let i = 0; i < texto.length;) {
    let j = Math.min(texto.length, i + TROZO);
    const c = texto.charCodeAt(j - 1);
    if (j < texto.length && c >= 0xd800 && c <= 0xdbff) j--;
    yield utf8.encode(texto.slice(i, j));
    i = j;
  }
}

// The file's bytes a slice at a time. A list of pieces is emptied as it is encoded: what has been
// encoded is not held twice.
async function* trozosDe(data) {
  if (data instanceof Blob) {
    for (let i = 0; i < data.size; i += TROZO) yield new Uint8Array(await data.slice(i, i + TROZO).arrayBuffer());
  } else if (typeof data === 'string') {
    yield* trozosTexto(data);
  } else if (esPiezas(data)) {
    for (let i = 0; i < data.length; i++) {
      const p = data[i];
      data[i] = '';
      yield* trozosTexto(p);
    }
  } else {
    const b = bytesDe(data);
    for (let i = 0; i < b.length; i += TROZO) yield b.subarray(i, i + TROZO);
  }
}

// Base64 of the file as a Blob of Base64 pieces, each whole 3 bytes encoded as they come (0 to 2 left
// over carried to the next slice): the file's Base64 is never one string in the page.
export async function base64Blob(data) {
  const partes = [];
  let resto = new Uint8Array(0);
  for await (const t of trozosDe(data)) {
    const b = resto.length ? new Uint8Array(resto.length + t.length) : t;
    if (resto.length) { b.set(resto); b.set(t, resto.length); }
    const corte = b.length - (b.length % 3);
    partes.push(new Blob([CR.b64(b.subarray(0, corte))]));
    resto = b.slice(corte);
  }
  partes.push(CR.b64(resto));
  return new Blob(partes);
}
export function descargarBlob(blob, nombre) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = nombre;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 4000);
}

async function b64oAviso(data) {
  try {
    return await aBase64(data);
  } catch {
    toast('No se pudo preparar el archivo.');
    return null;
  }
}

// The request's JSON as a Blob with the file's Base64 inside, so that neither is ever copied whole into
// one string of the page (a backup with photos is tens of megabytes).
async function cuerpoArchivo(p) {
  const resto = JSON.stringify({
    accion: p.accion, nombre: p.nombre, mime: p.mime || '',
    texto: p.texto || '', telefono: p.telefono ? telWa(p.telefono) : '',
    correo: p.correo || '', asunto: p.asunto || '',
  });
  return new Blob([resto.slice(0, -1) + ',"b64":"', await base64Blob(p.data), '"}'], { type: 'application/json' });
}

async function enEscritorio(p, nat) {
  let cuerpo;
  try {
    cuerpo = await cuerpoArchivo(p);
  } catch {
    toast('No se pudo preparar el archivo.');
    return false;
  }
  let r;
  try {
    r = await nat.api('archivo', cuerpo);
  } catch { r = null; }
  if (!r || r.ok !== true) {
    toast('No se pudo guardar el archivo.');
    return false;
  }
  toast(NOTICIA[p.accion] ? LT(NOTICIA[p.accion]) : (r.ruta || 'OK'));
  return true;
}

async function enTelefono(p, nat) {
  const b64 = await b64oAviso(p.data);
  if (b64 === null) return false;
  const llamar = (...a) => { try { return String(nat.archivo(...a) || ''); } catch { return ''; } };
  let copia = '';
  if (p.accion === 'guardar' || p.copia) copia = llamar('guardar', p.nombre, p.mime || '', b64, '', '', '', '');
  if (p.accion === 'guardar') {
    if (!copia) { toast('No se pudo guardar el archivo.'); return false; }
    toast(LT({ es: 'Guardado en ', en: 'Saved in ', pt: 'Salvo em ' })
      + copia.replace(/^Download/, LOC.lang === 'es' ? 'Descargas' : 'Downloads'));
    return true;
  }
  marcarExterno();
  const r = llamar(p.accion, p.nombre, p.mime || '', b64, p.texto || '', telWa(p.telefono), p.correo || '', p.asunto || '');
  if (!r) { toast('No se pudo abrir la aplicación para compartir.'); return false; }
  if (copia) setTimeout(() => toast('Copia guardada en Descargas/Zelto'), 600);
  return true;
}

function enNavegador(p) {
  try {
    const blob = p.data instanceof Blob ? p.data
      : new Blob(esPiezas(p.data) ? p.data : [bytesDe(p.data)], { type: p.mime || 'application/octet-stream' });
    descargarBlob(blob, p.nombre);
    if (p.accion === 'whatsapp' && p.telefono) {
      const url = waLink(p.telefono, p.texto);
      if (url) setTimeout(() => window.open(url, '_blank'), 400);
    }
    toast(LT({ es: 'Archivo descargado: ', en: 'File downloaded: ', pt: 'Arquivo baixado: ' }) + p.nombre);
    return true;
  } catch {
    toast('No se pudo descargar el archivo.');
    return false;
  }
}

// p: { nombre, mime, data, accion, telefono, correo, asunto, texto, copia } → true when delivered;
// `data` is a text, bytes, a Blob or a text as a list of pieces (emptied on the desktop and the phone).
export { telWa, waLink };

export async function entregar(p) {
  if (ESCRITORIO) return enEscritorio(p, NAT);
  if (MOVIL) return enTelefono(p, NAT);
  if (WEBAPP && ENTREGA_WEB.compartir) {
    marcarExterno();
    const data = esPiezas(p.data) ? new Blob(p.data, { type: p.mime || '' }) : p.data;
    return ENTREGA_WEB.compartir(p.nombre, p.mime, data, p.texto, p.asunto);
  }
  return enNavegador(p);
}
