// The client's home location: the device's position, the map overlay (Leaflet, loaded on first use) with
// its fixed centre pin, a pasted maps link, saving the position with its accuracy or manual flag, and the
// still map image with its pin kept in the client file.
import { html } from '../views/html.js';
import { ICON } from '../views/bloques.js';
import { SUBMIT } from '../views/registro.js';
import { S, LOC } from '../app/estado.js';
import { AJ, guardar, guardarMeta, guardarFoto, borrarFoto, bitacora } from '../app/almacen.js';
import { toast } from '../app/avisos.js';
import { ahoraISO, hoyStr } from '../core/valores.js';
import { tr } from '../core/traduccion.js';
import { MOVIL, ESCRITORIO, pedir, llamar } from '../core/puente.js';
import { IDB } from '../core/idb.js';
import { parsearCoords, redondear7, teselasDe, centroPais } from './imagen.js';
import { lienzo, escalar } from './lienzo.js';
import { abrirCapa, cerrarCapa, capaArriba } from './capa.js';

// The tile service's address is a setting (`teselas`); this is the one used when none is set.
export const TESELAS_DEF = 'https://server.arcgisonline.com/ArcGIS/rest/services/';
export const CAPAS_MAPA = {
  sat: { ruta: 'World_Imagery/MapServer/tile/{z}/{y}/{x}', atr: 'Imágenes © Esri, Maxar, Earthstar Geographics' },
  vias: { ruta: 'Reference/World_Transportation/MapServer/tile/{z}/{y}/{x}', atr: '', opacidad: 0.85 },
  etiq: { ruta: 'Reference/World_Boundaries_and_Places/MapServer/tile/{z}/{y}/{x}', atr: 'Rótulos © Esri' },
  calles: { ruta: 'World_Street_Map/MapServer/tile/{z}/{y}/{x}', atr: 'Mapa © Esri, HERE, Garmin, © OpenStreetMap' },
};
const baseTeselas = () => {
  const b = String(AJ().teselas || TESELAS_DEF);
  return b.endsWith('/') ? b : b + '/';
};
export const urlTesela = (capa, z, x, y) => baseTeselas() + CAPAS_MAPA[capa].ruta.replace('{z}', z).replace('{y}', y).replace('{x}', x);

// Library files of the program, each loaded once; callers at the same time share the request, and a
// failed load may be tried again later.
const cargas = new Map();
function cargarUna(clave, crear) {
  if (!cargas.has(clave)) {
    const p = new Promise((ok, mal) => {
      const el = crear();
      el.onload = () => ok();
      el.onerror = () => { cargas.delete(clave); el.remove(); mal(new Error(clave)); };
      document.head.append(el);
    });
    cargas.set(clave, p);
  }
  return cargas.get(clave);
}
export const cargarScript = (src) => cargarUna(src, () => Object.assign(document.createElement('script'), { src }));
export const cargarCss = (href) => cargarUna(href, () => Object.assign(document.createElement('link'), { rel: 'stylesheet', href }));

const SIN_GPS_PC = 'Esta computadora no ofrece ubicación: busca la dirección en el mapa o pega el enlace de Google Maps.';

// The device's position { lat, lng, acc }, or { error, codigo }.
export async function obtenerUbicacion() {
  if (MOVIL) {
    const r = await pedir('ubicacion', 40000, 'ubicar');
    if (r && Number.isFinite(Number(r.lat)) && Number.isFinite(Number(r.lng)) && !r.error) {
      return { lat: Number(r.lat), lng: Number(r.lng), acc: Number(r.acc) || 0 };
    }
    const codigo = (r && r.error) || 'señal';
    if (codigo === 'permiso') return { error: 'Zelto no tiene permiso de ubicación.', codigo };
    if (codigo === 'desactivado') return { error: 'La ubicación (GPS) del teléfono está apagada.', codigo };
    return { error: 'No se obtuvo señal GPS. Sal a un lugar abierto e inténtalo de nuevo.', codigo };
  }
  // the desktop's bridge has no location of its own (it answers "pc"): the browser's service, if any
  const geo = navigator.geolocation;
  if (!geo) return { error: ESCRITORIO ? SIN_GPS_PC : 'Este dispositivo no ofrece ubicación.', codigo: 'sin' };
  return new Promise((ok) => {
    geo.getCurrentPosition(
      (p) => ok({ lat: p.coords.latitude, lng: p.coords.longitude, acc: p.coords.accuracy }),
      (e) => {
        const permiso = e && e.code === 1;
        const codigo = permiso ? 'permiso' : 'fallo';
        if (ESCRITORIO) {
          ok({ error: permiso ? 'Windows no permite la ubicación a Zelto: busca la dirección en el mapa o pega el enlace de Google Maps.'
            : 'Esta computadora no tiene GPS: busca la dirección en el mapa o pega el enlace de Google Maps.', codigo });
        } else ok({ error: permiso ? 'Permiso de ubicación denegado.' : 'No se obtuvo la ubicación.', codigo });
      },
      { enableHighAccuracy: true, maximumAge: 0, timeout: 25000 },
    );
  });
}

function tesela(url) {
  return new Promise((ok) => {
    const img = new Image();
    img.crossOrigin = 'anonymous';
    const reloj = setTimeout(() => { img.src = ''; ok(null); }, 9000);
    img.onload = () => { clearTimeout(reloj); ok(img); };
    img.onerror = () => { clearTimeout(reloj); ok(null); };
    img.src = url;
  });
}

function pin(g, x, y) {
  g.fillStyle = 'rgba(0,0,0,0.35)';
  g.beginPath();
  g.ellipse(x, y + 2, 9, 4, 0, 0, 2 * Math.PI);
  g.fill();
  g.beginPath();
  g.moveTo(x, y);
  g.bezierCurveTo(x - 6, y - 12, x - 14, y - 20, x - 14, y - 29);
  g.arc(x, y - 29, 14, Math.PI, 0);
  g.bezierCurveTo(x + 14, y - 20, x + 6, y - 12, x, y);
  g.closePath();
  g.fillStyle = '#c4560f';
  g.strokeStyle = '#fff';
  g.lineWidth = 3;
  g.fill();
  g.stroke();
  g.fillStyle = '#fff';
  g.beginPath();
  g.arc(x, y - 29, 5, 0, 2 * Math.PI);
  g.fill();
}

// The still map of a point with its pin, as a JPEG data URL, or null. In strict mode every satellite
// and names tile must arrive.
export async function mapaEstatico(lat, lng, zoom = 17, w = 720, h = 440, estricto = false) {
  try {
    const c = lienzo(w, h);
    const g = c.getContext('2d');
    g.fillStyle = '#1d2a26';
    g.fillRect(0, 0, w, h);
    const lista = teselasDe(lat, lng, zoom, w, h);
    const cargadas = await Promise.all(lista.map(async (t) => {
      const [sat, vias, etiq] = await Promise.all(['sat', 'vias', 'etiq'].map((k) => tesela(urlTesela(k, zoom, t.x, t.y))));
      return { ...t, sat, vias, etiq };
    }));
    if (!cargadas.some((t) => t.sat)) return null;
    if (estricto && cargadas.some((t) => !t.sat || !t.etiq)) return null;
    for (const t of cargadas) if (t.sat) g.drawImage(t.sat, t.dx, t.dy, 256, 256);
    g.globalAlpha = 0.85;
    for (const t of cargadas) if (t.vias) g.drawImage(t.vias, t.dx, t.dy, 256, 256);
    g.globalAlpha = 1;
    for (const t of cargadas) if (t.etiq) g.drawImage(t.etiq, t.dx, t.dy, 256, 256);
    pin(g, w / 2, h / 2);
    g.globalAlpha = 0.85;
    g.fillStyle = '#fff';
    g.font = '11px sans-serif';
    g.textBaseline = 'bottom';
    g.fillText('Imágenes y rótulos © Esri, Maxar, Earthstar Geographics', 8, h - 8);
    g.globalAlpha = 1;
    return c.toDataURL('image/jpeg', 0.86);
  } catch {
    return null;
  }
}

// Stores the still map of the client's saved position and points the client to it; a failed render
// leaves the client without a new image.
export async function guardarMapa(id, estricto = false) {
  const c = S.clientes[id];
  if (!c) return false;
  const data = await mapaEstatico(Number(c.lat), Number(c.lng), 17, 720, 440, estricto);
  if (!data) return false;
  const img = new Image();
  img.src = data;
  await img.decode();
  const mini = escalar(img, 0, 0, img.naturalWidth, img.naturalHeight, 640).toDataURL('image/jpeg', 0.72);
  const fid = await guardarFoto('mapa', id, data, mini);
  const ahora = S.clientes[id];
  if (!fid || !ahora) return false;
  const previa = ahora.docs && ahora.docs.mapa;
  await guardar('clientes', { ...ahora, docs: { ...(ahora.docs || {}), mapa: fid } });
  if (previa && previa !== fid) await borrarFoto(previa);
  return true;
}

const ubicado = (c) => c && c.lat !== undefined && c.lat !== null && c.lat !== '' && c.lng !== undefined && c.lng !== null && c.lng !== '';
const coords = (lat, lng) => `${Number(lat).toFixed(6)}, ${Number(lng).toFixed(6)}`;

function marcado() {
  return html`<div class="mapa-area"></div><i class="mapa-pin" aria-hidden="true"></i>
<header class="mapa-barra"><button type="button" class="icono-btn" data-act="capa" data-v="cerrar" aria-label="Cerrar">${ICON('close')}</button>
<h2 class="oculto">Ubicación GPS</h2>
<form class="mapa-buscar" data-form="mapa-ir"><input id="mapa-texto" type="text" autocomplete="off" aria-label="Pega un enlace de Google Maps o coordenadas" placeholder="Pega un enlace de Google Maps o coordenadas">
<button type="submit" class="btn">Ir</button></form></header>
<div class="mapa-vistas" role="group" aria-label="Vista del mapa"><button type="button" class="btn chico" data-act="capa" data-v="sat" aria-pressed="true">Satélite</button>
<button type="button" class="btn chico" data-act="capa" data-v="calles" aria-pressed="false">Mapa</button></div>
<footer class="mapa-pie"><p class="mapa-info" aria-live="polite">Mueve el mapa para colocar el pin sobre la casa.</p>
<div class="acciones"><button type="button" class="btn" data-act="capa" data-v="gps">Mi ubicación</button>
<button type="button" class="btn primary" data-act="capa" data-v="guardar">Guardar ubicación</button></div></footer>`;
}

// Opens the map for a client; resolves when it closes.
export function fijarUbicacion(clienteId) {
  return new Promise((resolver) => {
    const c0 = S.clientes[clienteId];
    if (!c0) { resolver(); return; }
    let mapa = null, circulo = null, capas = null;
    // the device position, and whether the map's centre is still exactly that position
    let disp = ubicado(c0) && !c0.gpsManual && c0.acc !== undefined ? { lat: Number(c0.lat), lng: Number(c0.lng), acc: Number(c0.acc) } : null;
    let intacta = !!disp;
    let moviendo = false;
    const capa = abrirCapa({
      clase: 'mapa', titulo: 'Ubicación GPS', markup: marcado(),
      alCerrar: () => { if (mapa) mapa.remove(); resolver(); },
      acciones: {
        cerrar: () => cerrarCapa(capa),
        sat: () => vista('sat'),
        calles: () => vista('calles'),
        gps: () => miUbicacion(),
        guardar: () => guardarUbicacion(),
      },
    });
    capa.ir = () => irA(capa.el.querySelector('#mapa-texto').value);
    const info = capa.el.querySelector('.mapa-info');
    const decir = (t) => { info.textContent = t; };

    function lineaPosicion(lat, lng) {
      if (intacta && disp) return `${coords(lat, lng)} · ±${Math.round(disp.acc)} m`;
      return `${coords(lat, lng)} · ${tr('ajustada a mano')}`;
    }

    function vista(k) {
      if (!mapa) return;
      for (const l of Object.values(capas)) mapa.removeLayer(l);
      if (k === 'sat') { capas.sat.addTo(mapa); capas.vias.addTo(mapa); capas.etiq.addTo(mapa); } else capas.calles.addTo(mapa);
      for (const b of capa.el.querySelectorAll('.mapa-vistas button')) b.setAttribute('aria-pressed', String(b.dataset.v === k));
    }

    function centrar(lat, lng, z) {
      moviendo = true;
      mapa.setView([lat, lng], z, { animate: false });
      moviendo = false;
      decir(lineaPosicion(lat, lng));
    }

    async function miUbicacion() {
      decir(tr('Buscando señal GPS…'));
      const r = await obtenerUbicacion();
      if (capa.cerrada) return;
      if (r.error) {
        decir(tr(r.error));
        if (r.codigo === 'desactivado') llamar('ajustesUbicacion');
        return;
      }
      disp = r;
      intacta = true;
      if (mapa) {
        const L = window.L;
        if (circulo) circulo.remove();
        circulo = L.circle([r.lat, r.lng], { radius: r.acc, color: '#d8b15e', weight: 1, fillOpacity: 0.12 }).addTo(mapa);
        centrar(r.lat, r.lng, 18);
      } else decir(`${coords(r.lat, r.lng)} · ±${Math.round(r.acc)} m · ${tr('listo para guardar')}`);
    }

    function irA(texto) {
      const p = parsearCoords(texto);
      if (!p) { toast('No encontré coordenadas. En Google Maps, mantén presionado el lugar y copia los números que aparecen arriba.'); return; }
      intacta = false;
      if (mapa) centrar(p.lat, p.lng, 18);
      else { disp = null; capa.manual = p; decir(lineaPosicion(p.lat, p.lng)); }
    }

    async function guardarUbicacion() {
      let pos;
      if (mapa) {
        const m = mapa.getCenter();
        pos = { lat: m.lat, lng: m.lng };
      } else pos = capa.manual || disp;
      if (!pos) { toast('Primero obtén la ubicación.'); return; }
      const c = S.clientes[clienteId];
      if (!c) return;
      const habia = ubicado(c);
      const n = { ...c, lat: redondear7(pos.lat), lng: redondear7(pos.lng), gpsFecha: ahoraISO() };
      if (intacta && disp) { n.acc = Math.round(disp.acc); delete n.gpsManual; } else { delete n.acc; n.gpsManual = true; }
      await guardar('clientes', n);
      bitacora('cliente', clienteId, habia ? 'Ubicación del domicilio actualizada' : 'Ubicación del domicilio registrada');
      toast('Ubicación guardada');
      cerrarCapa(capa);
      guardarMapa(clienteId).catch(() => {});
    }

    async function abrirMapa() {
      try {
        await Promise.all([cargarCss('lib/leaflet.css'), cargarScript('lib/leaflet.js')]);
      } catch {
        toast('No se pudo abrir el mapa.');
      }
      if (capa.cerrada) return;
      const area = capa.el.querySelector('.mapa-area');
      const L = window.L;
      if (!L) {
        area.textContent = tr('Mapa no disponible. Usa «Mi ubicación».');
      } else {
        const [clat, clng] = ubicado(c0) ? [Number(c0.lat), Number(c0.lng)] : centroPais(LOC.pais);
        mapa = L.map(area, { zoomControl: false, maxZoom: 20, attributionControl: false });
        // no link out of the program in the credits line
        L.control.attribution({ prefix: false }).addTo(mapa);
        L.control.zoom({ position: 'bottomright', zoomInTitle: tr('Acercar'), zoomOutTitle: tr('Alejar') }).addTo(mapa);
        const capaT = (k) => L.tileLayer(urlTesela(k, '{z}', '{x}', '{y}'), {
          maxNativeZoom: 19, maxZoom: 20, crossOrigin: 'anonymous', attribution: tr(CAPAS_MAPA[k].atr), opacity: CAPAS_MAPA[k].opacidad || 1,
        });
        capas = { sat: capaT('sat'), vias: capaT('vias'), etiq: capaT('etiq'), calles: capaT('calles') };
        moviendo = true;
        mapa.setView([clat, clng], ubicado(c0) ? 18 : 13, { animate: false });
        moviendo = false;
        vista('sat');
        mapa.on('moveend', () => {
          if (moviendo) return;
          const m = mapa.getCenter();
          // any move that leaves the device position (drag, keys, wheel) makes the position a manual one
          if (disp && (Math.abs(m.lat - disp.lat) > 1e-7 || Math.abs(m.lng - disp.lng) > 1e-7)) intacta = false;
          decir(lineaPosicion(m.lat, m.lng));
        });
        mapa.on('dragstart', () => { intacta = false; });
      }
      if (!navigator.onLine) decir(tr('Sin internet: el mapa no se ve, pero puedes guardar la ubicación GPS.'));
      else if (ubicado(c0)) decir(c0.gpsManual || c0.acc === undefined ? `${coords(c0.lat, c0.lng)} · ${tr('ajustada a mano')}` : `${coords(c0.lat, c0.lng)} · ±${c0.acc} m`);
      if (!ubicado(c0)) miUbicacion();
    }
    abrirMapa();
  });
}

// Enter in the link box, or "Ir".
SUBMIT['mapa-ir'] = () => {
  const capa = capaArriba();
  if (capa && capa.ir) capa.ir();
};

// Once per database, in the phone app only and online: every stored still map drawn again in strict mode.
export async function rehacerMapas() {
  if (!MOVIL || ESCRITORIO || !navigator.onLine) return;
  try { if (await IDB.get('meta', 'mapas2')) return; } catch { return; }
  let n = 0;
  for (const c of Object.values(S.clientes)) {
    if (!ubicado(c) || !(c.docs && c.docs.mapa)) continue;
    if (!(await guardarMapa(c.id, true))) return;
    n++;
  }
  await guardarMeta('mapas2', { fecha: hoyStr(), n });
}
