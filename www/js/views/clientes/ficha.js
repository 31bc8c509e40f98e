// The client sheets: the form that registers or edits a borrower, and the detail with the score, contact
// shortcuts, client file tiles, recorded data, loans, collection actions and history.
import { html } from '../html.js';
import { ACT, SUBMIT, HOJA } from '../registro.js';
import { sheetHead, fText, fDate, fSel, fArea, fMonto, ring, scoreColor, avatar, pill, ICON } from '../bloques.js';
import { val } from '../despacho.js';
import { loanCard } from '../prestamos/lista.js';
import { ITEMS_EXPEDIENTE } from './lista.js';
import { S, D, META, LOC } from '../../app/estado.js';
import { AJ, guardar, newId, nextCode, bitacora } from '../../app/almacen.js';
import { reemplazarHoja, hojaActual } from '../../app/hojas.js';
import { toast } from '../../app/avisos.js';
import { waLink } from '../../app/wa.js';
import { GESTION, FECHA_FUERA } from '../../app/operaciones.js';
import { num, r2, money, fdate, hoyStr, firstName, fechaFuera, cantidad } from '../../core/valores.js';
import { docId, PAIS } from '../../core/region.js';
import { EXPEDIDO, DOCS } from '../../core/catalogos.js';
import { LT } from '../../core/traduccion.js';
import { urlImagen } from '../../media/imagen.js';

const CIVIL = [['', '—'], ['soltero', 'Soltero(a)'], ['casado', 'Casado(a)'], ['conviviente', 'Conviviente'], ['divorciado', 'Divorciado(a)'], ['viudo', 'Viudo(a)']];
export const VIVIENDA = [['', '—'], ['propia', 'Propia'], ['alquiler', 'Alquiler'], ['anticretico', 'Anticrético'], ['familiar', 'Familiar']];

// Form field id → record field, for the plain text fields.
const CAMPOS = {
  'k-nombre': 'nombre', 'k-ci': 'ci', 'k-exp': 'ciExp', 'k-nac': 'nacimiento', 'k-civil': 'civil', 'k-mail': 'correo',
  'k-dir': 'direccion', 'k-zona': 'zona', 'k-ciudad': 'ciudad', 'k-refdom': 'refDomicilio', 'k-viv': 'vivienda',
  'k-ocu': 'ocupacion', 'k-trab': 'trabajo', 'k-r1n': 'refNombre', 'k-r1r': 'refRel', 'k-r1t': 'refTel',
  'k-r2n': 'ref2Nombre', 'k-r2r': 'ref2Rel', 'k-r2t': 'ref2Tel', 'k-notas': 'notas',
};

// The record to store from the typed values `d` (field id → text) over the stored one. Code, registration
// date and client file are kept; empty fields are left out; the income only when a positive number.
export function armarCliente(d, viejo, { id, hoy, codigo }) {
  const c = { ...(viejo || {}) };
  for (const k of [...Object.values(CAMPOS), 'celular', 'ingreso']) delete c[k];
  c.id = id;
  c.codigo = (viejo && viejo.codigo) || codigo;
  c.fechaRegistro = (viejo && viejo.fechaRegistro) || hoy;
  c.docs = (viejo && viejo.docs) || {};
  for (const [campo, prop] of Object.entries(CAMPOS)) {
    const v = String(d[campo] ?? '').trim();
    if (v) c[prop] = v;
  }
  const cel = String(d['k-cel'] ?? '').replace(/[^\d+]/g, '');
  if (cel) c.celular = cel;
  const ing = r2(num(d['k-ing']));
  if (ing > 0) c.ingreso = ing;
  return c;
}

function formCliente(o) {
  const c = o.id ? S.clientes[o.id] : null;
  const v = c || { ciudad: AJ().ciudad, ciExp: LOC.pais === 'BO' ? 'SC' : '' };
  const pais = PAIS();
  const exp = LOC.pais === 'BO' || (c && c.ciExp);
  const cel = pais.digitos ? `${pais.digitos} dígitos` : '+00 000 000 000';
  return html`${sheetHead(c ? 'Editar cliente' : 'Nuevo cliente', c ? c.codigo : 'Después podrás completar su expediente')}
<form class="hoja-cuerpo" data-form="cliente" data-id="${c ? c.id : ''}" novalidate>
<h3>Identificación</h3>${fText('k-nombre', 'Nombre completo', v.nombre, { required: true })}${fText('k-ci', docId(), v.ci)}
${exp ? fSel('k-exp', 'Expedido', [['', '—'], ...EXPEDIDO.map((e) => [e, e])], v.ciExp, { notr: true }) : ''}
${fDate('k-nac', 'Nacimiento', v.nacimiento)}${fSel('k-civil', 'Estado civil', CIVIL, v.civil)}
<h3>Contacto</h3>${fText('k-cel', 'Celular (WhatsApp)', v.celular, { type: 'tel', inputmode: 'tel', placeholder: cel })}
${fText('k-mail', 'Correo', v.correo, { type: 'email', inputmode: 'email' })}
<h3>Domicilio</h3>${fText('k-dir', 'Dirección', v.direccion, { placeholder: 'Calle, número' })}${fText('k-zona', 'Zona o barrio', v.zona)}
${fText('k-ciudad', 'Ciudad', v.ciudad)}${fText('k-refdom', 'Referencias para llegar', v.refDomicilio, { placeholder: 'Portón verde, frente a la plaza…' })}
${fSel('k-viv', 'Vivienda', VIVIENDA, v.vivienda)}
<h3>Trabajo</h3>${fText('k-ocu', 'Ocupación', v.ocupacion)}${fText('k-trab', 'Lugar de trabajo', v.trabajo)}
${fMonto('k-ing', 'Ingreso mensual aproximado', LOC.moneda, v.ingreso)}
<h3>Referencias personales</h3><div class="fila-campos">${fText('k-r1n', 'Nombre', v.refNombre)}${fText('k-r1r', 'Relación', v.refRel)}${fText('k-r1t', 'Celular', v.refTel, { type: 'tel', inputmode: 'tel' })}</div>
<div class="fila-campos">${fText('k-r2n', 'Nombre', v.ref2Nombre)}${fText('k-r2r', 'Relación', v.ref2Rel)}${fText('k-r2t', 'Celular', v.ref2Tel, { type: 'tel', inputmode: 'tel' })}</div>
${fArea('k-notas', 'Notas', v.notas, 3)}
<div class="acciones">${c ? html`<button type="submit" class="btn primary">Guardar cambios</button>
<button type="button" class="btn danger" data-act="askdel" data-coll="clientes" data-id="${c.id}">Eliminar</button>`
    : html`<button type="submit" class="btn primary">Guardar y completar expediente</button>`}</div></form>`;
}

HOJA.clienteForm = { dibujar: formCliente };

SUBMIT.cliente = async (form) => {
  const d = {};
  for (const campo of [...Object.keys(CAMPOS), 'k-cel', 'k-ing']) d[campo] = val(form, campo);
  if (!d['k-nombre']) { toast('Escribe el nombre del cliente.'); return; }
  if (fechaFuera(d['k-nac'])) { toast(FECHA_FUERA.nacimiento); return; }
  const viejo = (form.dataset.id && S.clientes[form.dataset.id]) || null;
  const id = viejo ? viejo.id : newId('cl');
  const c = armarCliente(d, viejo, { id, hoy: hoyStr(), codigo: nextCode('clientes', 'codigo', 'CL-', 3) });
  await guardar('clientes', c);
  bitacora('cliente', id, viejo ? 'Datos del cliente actualizados' : `Cliente ${c.codigo} registrado`);
  toast(viejo ? 'Cliente actualizado' : 'Cliente guardado. Completa su expediente.');
  const h = hojaActual();
  if (h && h.nombre === 'clienteForm') reemplazarHoja('clienteDet', { id });
};

const dato = (etiqueta, valor, extra) => html`<div class="dato"><small>${etiqueta}</small><span>${valor || '—'}</span>${extra ? html`<small>${extra}</small>` : ''}</div>`;

const ubicado = (c) => c.lat !== undefined && c.lat !== null && c.lat !== '' && c.lng !== undefined && c.lng !== null && c.lng !== '';

// Whether a client-file item is present; the location counts when the client has coordinates.
export const tieneItem = (c, k) => (k === 'ubicacion' ? ubicado(c) : !!(c.docs && c.docs[k]));

function lineaPuntaje(x) {
  const partes = [x.pagos
    ? `${cantidad(x.pagos, 'pago', 'pagos')} · ${Math.round((x.puntuales / x.pagos) * 100)}% puntuales · atraso promedio ${x.prom.toFixed(1)} d`
    : 'Aún sin pagos registrados'];
  if (x.incumplidas) partes.push(` · ${x.incumplidas} ${x.incumplidas === 1 ? 'promesa incumplida' : 'promesas incumplidas'}`);
  return html`${partes.join('')}${x.atrasoAct ? html`<i class="sep"> · </i><span class="rojo">${x.atrasoAct} d de atraso hoy</span>` : ''}`;
}

const SALUDO = {
  es: (n, y) => `Hola ${n}, le saluda ${y}.`, en: (n, y) => `Hello ${n}, this is ${y}.`, pt: (n, y) => `Olá ${n}, aqui é ${y}.`,
};

function contacto(c) {
  const quien = AJ().acreedor.nombre || (META.cuenta && META.cuenta.nombre) || '';
  const wa = waLink(c.celular, LT(SALUDO)(firstName(c.nombre), quien));
  const tel = String(c.celular || '').replace(/[^\d+]/g, '');
  const ruta = ubicado(c)
    ? `https://www.google.com/maps/dir/?${new URLSearchParams({ api: '1', destination: `${c.lat},${c.lng}`, travelmode: 'driving' })}` : '';
  const enlace = (url, icono, texto) => (url ? html`<a class="btn" href="${url}" target="_blank" rel="noopener" data-act="ext">${ICON(icono)}<span>${texto}</span></a>` : '');
  return html`<div class="acciones">${enlace(wa, 'wa', 'WhatsApp')}${enlace(tel ? `tel:${tel}` : '', 'phone', 'Llamar')}${enlace(ruta, 'route', 'Cómo llegar')}</div>`;
}

// The client file's tiles take and show photos, signature and location once the media module registers
// the action behind them; until then what the file already holds is shown as still pictures.
function tiles(c) {
  const activas = !!ACT.doc;
  const hechos = DOCS.filter((d) => tieneItem(c, d.k));
  if (!activas && !hechos.length) return '';
  const tile = (d) => {
    // a stored thumbnail reaches the markup only as an image
    const img = urlImagen(S.minis[c.docs && c.docs[d.k === 'ubicacion' ? 'mapa' : d.k]]);
    const hay = tieneItem(c, d.k);
    const dentro = html`${img ? html`<img src="${img}" alt="">` : ICON(d.k === 'ubicacion' ? 'pin' : d.k === 'firma' ? 'pen' : d.k === 'huella' ? 'finger' : 'cam')}
<small>${d.t}</small>${hay ? html`<i class="check">${ICON('check')}</i>` : ''}`;
    return activas
      ? html`<button type="button" class="tile-doc${hay ? ' hecho' : ''}${d.k === 'firma' ? ' firma' : ''}" data-act="doc" data-cliente="${c.id}" data-k="${d.k}">${dentro}</button>`
      : html`<figure class="tile-doc hecho${d.k === 'firma' ? ' firma' : ''}">${dentro}</figure>`;
  };
  return html`<div class="titulo-fila"><h3>Expediente ${hechos.length}/${ITEMS_EXPEDIENTE}</h3>${activas ? html`<small>Toca para tomar o ver</small>` : ''}</div>
<div class="tiles-expediente">${(activas ? DOCS : hechos).map(tile)}</div>`;
}

function datos(c, x) {
  const dom = [c.direccion, c.zona, c.ciudad].filter(Boolean).join(', ');
  const gps = ubicado(c)
    ? dato('Ubicación GPS', `${Number(c.lat).toFixed(6)}, ${Number(c.lng).toFixed(6)}`,
      html`${c.gpsManual || c.acc === undefined ? 'Ajustada en el mapa' : `Precisión ±${c.acc} m`}${c.gpsFecha ? ` · ${fdate(String(c.gpsFecha).slice(0, 10))}` : ''}
 · <a href="https://www.google.com/maps/search/?${new URLSearchParams({ api: '1', query: `${c.lat},${c.lng}` })}" target="_blank" rel="noopener" data-act="ext">Abrir en Google Maps</a>`)
    : '';
  const viv = VIVIENDA.find(([k]) => k === c.vivienda);
  const ref = (i, n, r, t) => dato(`Referencia ${i}`, n, n ? [r, t].filter(Boolean).join(' · ') : '');
  return html`<div class="datos-cliente">${dato('Celular', c.celular)}${dato('Correo', c.correo)}${dato('Domicilio', dom, c.refDomicilio)}${gps}
${dato('Ocupación', c.ocupacion)}${dato('Trabajo', c.trabajo)}${dato('Ingreso mensual', c.ingreso ? money(c.ingreso, LOC.moneda) : '')}
${dato('Vivienda', viv ? viv[1] : c.vivienda)}
${ref(1, c.refNombre, c.refRel, c.refTel)}${ref(2, c.ref2Nombre, c.ref2Rel, c.ref2Tel)}
${dato('Saldo por cobrar', money(x.saldo, LOC.moneda))}${dato('Capital prestado (histórico)', money(x.capital, LOC.moneda))}</div>`;
}

function gestiones(c, prestamos) {
  const ids = new Set(prestamos.map((a) => a.p.id));
  const lista = Object.values(S.gestiones).filter((g) => g.clienteId === c.id || ids.has(g.prestamoId))
    .sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0)).slice(0, 10);
  if (!lista.length) return '';
  const estado = new Map(prestamos.flatMap((a) => a.promesas.map((pr) => [pr.g.id, pr.estado])));
  return html`<h3>Gestiones de cobranza</h3><ul class="lista">${lista.map((g) => {
    const a = D.Lmap[g.prestamoId];
    let titulo = GESTION[g.tipo] || g.tipo;
    if (g.tipo === 'promesa') titulo += ` · ${fdate(g.promesaFecha)}${Number(g.promesaMonto) > 0 ? ` · ${money(g.promesaMonto, a ? a.mon : LOC.moneda)}` : ''}`;
    return html`<li data-act="open" data-sheet="gestion" data-id="${g.id}"><div><b>${titulo}</b>
<small>${fdate(String(g.fecha).slice(0, 10))}${a ? ` · ${a.p.codigo}` : ''}${g.nota ? ` · ${g.nota}` : ''}</small></div>${estado.has(g.id) ? pill(estado.get(g.id)) : ''}</li>`;
  })}</ul>`;
}

function historial(c, prestamos) {
  const refs = new Set([c.id, ...prestamos.map((a) => a.p.id)]);
  const lista = Object.values(S.bitacora).filter((b) => refs.has(b.ref))
    .sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0)).slice(0, 12);
  if (!lista.length) return '';
  return html`<h3>Historial</h3><ul class="lista historial">${lista.map((b) => html`<li><div><span>${b.texto}</span>
<small>${fdate(b.fecha.slice(0, 10))} ${b.fecha.slice(11, 16)}${b.por ? ` · ${b.por}` : ''}</small></div></li>`)}</ul>`;
}

function detalleCliente(o) {
  const c = D && D.cliMap[o.id];
  if (!c) return sheetHead('Cliente no encontrado');
  const x = c._;
  const prestamos = x.rorizedod;
  const docu = c.ci ? ` · ${docId()} ${c.ci}${c.ciExp ? ` ${c.ciExp}` : ''}` : '';
  return html`<header class="hoja-cab"><i class="asa"></i><div class="cab-cliente">${avatar(c, 56)}<div data-notr><h2>${c.nombre}</h2>
<p class="sub">${c.codigo || ''}${docu}</p></div></div>
<button type="button" class="icono-btn" data-act="close" aria-label="Cerrar">${ICON('close')}</button></header>
<div class="hoja-cuerpo">
<div class="tarjeta puntaje-cliente">${ring((x.score || 0) / 100, 74, 8, scoreColor(x.score), x.score ?? '–',
    x.score === null || x.score === undefined ? 'Sin puntaje todavía' : `Puntaje ${x.score} de 100`)}
<div><b>${x.cal.t}</b><small>${lineaPuntaje(x)}</small></div></div>
${contacto(c)}
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="prestamoForm" data-cliente="${c.id}">Nuevo préstamo</button>
${ACT['doc-enviar'] ? html`<button type="button" class="btn" data-act="doc-enviar" data-doc="informe-cliente" data-id="${c.id}">Informe PDF</button>` : ''}
<button type="button" class="btn" data-act="open" data-sheet="clienteForm" data-id="${c.id}">Editar</button></div>
${tiles(c)}${datos(c, x)}
${c.notas ? html`<div class="nota-info">${c.notas}</div>` : ''}
<h3>Préstamos</h3>${prestamos.length ? html`<div class="lista-prestamos">${prestamos.map(loanCard)}</div>` : html`<p class="vacio">Sin préstamos.</p>`}
${gestiones(c, prestamos)}${historial(c, prestamos)}</div>`;
}

HOJA.clienteDet = { dibujar: detalleCliente };
