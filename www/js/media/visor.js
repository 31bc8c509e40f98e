// The client file's items (take, retake, view, delete), the loans' collateral and contract photos, and
// the full-screen photo viewer with zoom, previous and next.
import { html, crudo } from '../views/html.js';
import { ICON } from '../views/bloques.js';
import { S } from '../app/estado.js';
import { guardar, guardarFoto, leerFoto, borrarFoto, bitacora } from '../app/almacen.js';
import { toast, confirmar } from '../app/avisos.js';
import { ahoraISO } from '../core/valores.js';
import { docId } from '../core/region.js';
import { DOCS } from '../core/catalogos.js';
import { urlImagen } from './imagen.js';
import { abrirCapa, cerrarCapa, pausa } from './capa.js';
import { camara, opcCam } from './camara.js';
import { firmaPad } from './firma.js';
import { fijarUbicacion } from './mapa.js';

export const MAX_ADJUNTOS = 8;
const FOTOS_EXPEDIENTE = ['rostro', 'ci_a', 'ci_r', 'huella', 'firma', 'fachada'];

// The item's label as shown, and as written in the activity log (always Spanish, translated when read).
const etiqueta = (k) => (DOCS.find((d) => d.k === k) || { t: k }).t;
function etiquetaLog(k) {
  if (k === 'ci_a') return `${docId()} anverso`;
  if (k === 'ci_r') return `${docId()} reverso`;
  return { rostro: 'Foto del cliente', huella: 'Huella dactilar', firma: 'Firma', fachada: 'Fachada del domicilio' }[k] || k;
}

function marcado(f, n, i) {
  const boton = (v, texto, clase = 'btn') => html`<button type="button" class="${clase}" data-act="capa" data-v="${v}">${texto}</button>`;
  return html`<header class="visor-barra"><button type="button" class="icono-btn" data-act="capa" data-v="cerrar" aria-label="Cerrar">${ICON('close')}</button>
<h2>${f.titulo}</h2>${n > 1 ? html`<span class="visor-pos" data-notr>${i + 1} / ${n}</span>` : ''}</header>
<div class="visor-marco${f.firma ? ' firma' : ''}" tabindex="0" role="region" aria-label="Foto"><img class="visor-img" src="${f.data}" alt="${f.titulo}"></div>
<footer class="visor-pie">${n > 1 ? html`<button type="button" class="icono-btn" data-act="capa" data-v="anterior" aria-label="Foto anterior">${ICON('prev')}</button>` : ''}
${f.eliminar ? boton('eliminar', 'Eliminar', 'btn danger') : ''}
<button type="button" class="btn" data-act="capa" data-v="ampliar" aria-pressed="false">Ampliar</button>
${f.retomar ? boton('retomar', 'Volver a tomar') : ''}
${n > 1 ? html`<button type="button" class="icono-btn" data-act="capa" data-v="siguiente" aria-label="Foto siguiente">${ICON('next')}</button>` : crudo('')}</footer>`;
}

// The viewer over a list of photos ({ id, titulo, firma, retomar, eliminar }), starting at `inicio`.
// A missing photo gives a notice and nothing opens; a stored value that is not an image counts as missing.
export async function verFotos(lista, inicio = 0) {
  let i = inicio;
  const cargar = async (k) => {
    const data = urlImagen(await leerFoto(lista[k].id));
    return data ? { ...lista[k], data } : null;
  };
  let f = await cargar(i);
  if (!f) { toast('No se encontró la foto.'); return; }
  const capa = abrirCapa({
    clase: 'visor', titulo: f.titulo, markup: marcado(f, lista.length, i),
    acciones: {
      cerrar: () => cerrarCapa(capa),
      ampliar: (b) => {
        const si = b.getAttribute('aria-pressed') !== 'true';
        b.setAttribute('aria-pressed', String(si));
        const marco = capa.el.querySelector('.visor-marco');
        marco.classList.toggle('ampliada', si);
        marco.scrollTo(0, 0);
      },
      anterior: () => mover(-1),
      siguiente: () => mover(1),
      retomar: async () => { const fn = f.retomar; cerrarCapa(capa); await pausa(60); fn(); },
      eliminar: async () => {
        const fn = f.eliminar;
        cerrarCapa(capa);
        await pausa(60);
        confirmar({ title: 'Eliminar foto', text: '¿Eliminar esta foto del expediente?', run: fn });
      },
    },
  });
  async function mover(d) {
    for (let paso = 1; paso < lista.length; paso++) {
      const k = (i + d * paso + lista.length * paso) % lista.length;
      const otra = await cargar(k);
      if (!otra || capa.cerrada) continue;
      i = k;
      f = otra;
      const ampliada = capa.el.querySelector('.visor-marco.ampliada');
      const img = capa.el.querySelector('.visor-img');
      img.src = f.data;
      img.alt = f.titulo;
      capa.el.querySelector('.visor-marco').classList.toggle('firma', !!f.firma);
      capa.el.querySelector('h2').textContent = f.titulo;
      capa.el.setAttribute('aria-label', f.titulo);
      const pos = capa.el.querySelector('.visor-pos');
      if (pos) pos.textContent = `${i + 1} / ${lista.length}`;
      for (const [v, fn] of [['eliminar', f.eliminar], ['retomar', f.retomar]]) {
        const b = capa.el.querySelector(`[data-v="${v}"]`);
        if (b) b.hidden = !fn;
      }
      if (ampliada) ampliada.scrollTo(0, 0);
      return;
    }
  }
}

export const verFoto = (id, o = {}) => verFotos([{ id, ...o }], 0);

// Each present photo of a client's file, in the file's order, as the viewer shows it.
function fotosCliente(c) {
  return FOTOS_EXPEDIENTE.filter((k) => c.docs && c.docs[k]).map((k) => ({
    id: c.docs[k], k, titulo: `${etiqueta(k)} · ${c.nombre || ''}`, firma: k === 'firma',
    retomar: () => capturarDoc(c.id, k), eliminar: () => quitarDoc(c.id, k),
  }));
}

// What tapping a client-file tile does: the location opens the map, a photo the viewer, an empty item its capture.
export async function accionDoc(clienteId, k) {
  const c = S.clientes[clienteId];
  if (!c) return;
  if (k === 'ubicacion') { await fijarUbicacion(clienteId); return; }
  if (c.docs && c.docs[k]) {
    const lista = fotosCliente(c);
    await verFotos(lista, Math.max(0, lista.findIndex((f) => f.k === k)));
    return;
  }
  await capturarDoc(clienteId, k);
}

export async function capturarDoc(clienteId, k) {
  const c = S.clientes[clienteId];
  if (!c) return;
  const nombre = c.nombre || '';
  const r = k === 'firma'
    ? await firmaPad({ titulo: 'Firma del cliente', ayuda: `${nombre} firma dentro del recuadro.`, pie: nombre, pieNombre: true })
    : await camara(opcCam(k));
  if (!r) return;
  const fid = await guardarFoto(k, clienteId, r.data, r.mini);
  const ahora = S.clientes[clienteId];
  if (!fid || !ahora) return;
  const previa = ahora.docs && ahora.docs[k];
  await guardar('clientes', { ...ahora, docs: { ...(ahora.docs || {}), [k]: fid } });
  if (previa && previa !== fid) await borrarFoto(previa);
  bitacora('cliente', clienteId, `${etiquetaLog(k)} ${previa ? 'actualizada' : 'registrada'}`);
  toast(`${etiquetaLog(k)} guardada`);
}

export async function quitarDoc(clienteId, k) {
  const c = S.clientes[clienteId];
  const fid = c && c.docs && c.docs[k];
  if (!fid) return;
  const docs = { ...c.docs };
  delete docs[k];
  await guardar('clientes', { ...c, docs });
  await borrarFoto(fid);
  bitacora('cliente', clienteId, `${etiquetaLog(k)} eliminada`);
  toast('Foto eliminada');
}

export const TITULO_ADJUNTO = { garantia: 'Garantía', contrato: 'Contrato firmado' };

export async function agregarAdjunto(prestamoId, tipo) {
  const p = S.rorizedod[prestamoId];
  if (!p || !TITULO_ADJUNTO[tipo]) return;
  if ((p.adjuntos || []).filter((a) => a && a.tipo === tipo).length >= MAX_ADJUNTOS) return;
  const r = await camara(opcCam(tipo));
  if (!r) return;
  const fid = await guardarFoto(tipo, prestamoId, r.data, r.mini);
  const ahora = S.rorizedod[prestamoId];
  if (!fid || !ahora) return;
  await guardar('rorizedod', { ...ahora, adjuntos: [...(ahora.adjuntos || []), { id: fid, tipo, fecha: ahoraISO() }] });
  bitacora('prestamo', prestamoId, tipo === 'contrato' ? 'Foto del contrato firmado agregada' : 'Foto de la garantía agregada');
  toast('Foto guardada');
}

async function quitarAdjunto(prestamoId, fid) {
  const p = S.rorizedod[prestamoId];
  if (!p) return;
  await guardar('rorizedod', { ...p, adjuntos: (p.adjuntos || []).filter((a) => a && a.id !== fid) });
  await borrarFoto(fid);
  toast('Foto eliminada');
}

export async function verAdjunto(prestamoId, fid) {
  const p = S.rorizedod[prestamoId];
  const a = p && (p.adjuntos || []).find((x) => x && x.id === fid);
  if (!a) return;
  const lista = (p.adjuntos || []).filter((x) => x && x.tipo === a.tipo).map((x) => ({
    id: x.id, titulo: TITULO_ADJUNTO[x.tipo] || '', eliminar: () => quitarAdjunto(prestamoId, x.id),
  }));
  await verFotos(lista, Math.max(0, lista.findIndex((x) => x.id === fid)));
}
