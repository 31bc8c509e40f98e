// The loan form (new and edit) with its live plan preview, and its submit handler. Until the client
// screens exist, a client can also be created here with a name and a phone.
import { html, crudo } from '../html.js';
import { SUBMIT, HOJA, ENTRADA_FORM } from '../registro.js';
import { sheetHead, fText, fSel, fArea, fDate } from '../bloques.js';
import { val, chk } from '../despacho.js';
import { S, LOC, D } from '../../app/estado.js';
import { AJ, guardar, newId, nextCode, bitacora } from '../../app/almacen.js';
import { reemplazarHoja, hojaActual } from '../../app/hojas.js';
import { toast } from '../../app/avisos.js';
import { guardarPrestamo, prestamoBloqueado, errorCondiciones } from '../../app/operaciones.js';
import { hoyStr, pct, enCampo } from '../../core/valores.js';
import { docId } from '../../core/region.js';
import { GARANTIA, SITUACION } from '../../core/finanzas/planes.js';
import { leerCond, simHtml, campoMoneda, camposCond, ajustarForm, fMonto, pintar } from './simulador.js';

const NUEVO = '+nuevo';
const aPct = (x) => (x === undefined || x === null || x === '' ? '' : Math.round(Number(x) * 1e6) / 1e4);

function valoresIniciales(p, o) {
  if (p) {
    return {
      mon: p.moneda || 'BOB', capital: p.capital, fecha: p.fecha, tasa: aPct(p.tasa), tipoTasa: p.tipoTasa, n: p.n,
      frecuencia: p.frecuencia, metodo: p.metodo, sinDomingos: p.sinDomingos, primeraCuota: p.primeraCuota || '',
    };
  }
  const s = o.sim || {};
  return {
    mon: s.mon || LOC.moneda, capital: s.capital || '', fecha: hoyStr(),
    tasa: s.tasa !== undefined ? aPct(s.tasa) : LOC.pais === 'BO' ? 3 : 5, tipoTasa: s.tipoTasa || 'mensual', n: s.n || 12,
    frecuencia: s.frecuencia || 'mensual', metodo: s.metodo || 'frances', sinDomingos: s.sinDomingos, primeraCuota: '',
  };
}

function campoCliente(p, o) {
  if (p) {
    const c = S.clientes[p.clienteId];
    // a client's name is never translated; "Cliente eliminado" is
    return html`${fSel('p-cli', 'Cliente', [[p.clienteId, c ? `${c.nombre} · ${c.codigo || ''}` : 'Cliente eliminado']], p.clienteId, { disabled: true, notr: !!c })}`;
  }
  const clientes = (D ? D.clientes : Object.values(S.clientes));
  const pares = [['', 'Elige un cliente'], ...clientes.map((c) => [c.id, `${c.nombre} · ${c.codigo || ''}`])];
  // without the client screens, a client can be created here with a name and a phone
  if (!HOJA.clienteForm) pares.push([NUEVO, '+ Cliente nuevo…']);
  return html`${fSel('p-cli', 'Cliente', pares, o.cliente || '', { required: true })}
${HOJA.clienteForm ? '' : html`<div class="cliente-nuevo" hidden>${fText('p-cli-nombre', 'Nombre del cliente nuevo', '')}${fText('p-cli-cel', 'Celular', '', { type: 'tel', inputmode: 'tel' })}</div>`}`;
}

function sinClientes() {
  const tarjeta = html`<div class="tarjeta vacia"><b>Primero registra al cliente</b>
<p>Así el préstamo queda vinculado a su expediente, contacto y calificación.</p></div>`;
  if (HOJA.clienteForm) {
    return html`${sheetHead('Nuevo préstamo')}<div class="hoja-cuerpo">${tarjeta}
<div class="acciones"><button type="button" class="btn primary" data-act="open" data-sheet="clienteForm">Registrar cliente</button></div></div>`;
  }
  return html`${sheetHead('Nuevo préstamo')}<div class="hoja-cuerpo">${tarjeta}
<form data-form="cliente-rapido" novalidate>${fText('p-cli-nombre', 'Nombre del cliente nuevo', '', { required: true })}${fText('p-cli-cel', 'Celular', '', { type: 'tel', inputmode: 'tel' })}
<div class="acciones"><button type="submit" class="btn primary">Registrar cliente</button></div></form></div>`;
}

export function formPrestamo(o) {
  const p = o.id ? S.rorizedod[o.id] : null;
  if (!p && !Object.keys(S.clientes).length) return sinClientes();
  const bloq = prestamoBloqueado(p);
  const c = valoresIniciales(p, o);
  const A = AJ();
  const gt = (p && p.garantiaTipo) || 'ninguna';
  return html`${sheetHead(p ? 'Editar préstamo' : 'Nuevo préstamo', p ? p.codigo : 'El plan de pagos se calcula al instante')}
<form class="hoja-cuerpo" data-form="prestamo" novalidate>
${campoCliente(p, o)}
${bloq ? html`<p class="nota-legal info">Este préstamo ya tiene pagos o reestructuraciones: sus condiciones financieras no se editan aquí. Usa «Abono a capital» o «Refinanciar».</p>` : ''}
${bloq ? html`<fieldset disabled class="sin-marco">${campoMoneda('p-mon', c.mon, p && p.moneda)}</fieldset>` : campoMoneda('p-mon', c.mon, p && p.moneda)}
${camposCond('p-', c, { bloqueado: bloq })}
<div id="p-prev" class="prev-caja">${simHtml({ ...leerCondDe(c), mora: p && p.mora !== undefined ? p.mora : undefined }, A)}</div>
${fDate('p-primera', '1ra cuota (opcional)', c.primeraCuota, { disabled: bloq, help: 'Vacío: un período después.' })}
${fText('p-mora', 'Mora % diario (opcional)', p && p.mora !== undefined ? enCampo(aPct(p.mora)) : '', { inputmode: 'decimal', placeholder: pct(A.moraDef, 3).replace('%', '') })}
<fieldset class="grupo"><legend>Garantía entregada</legend>
${fSel('p-gtipo', 'Tipo', Object.entries(GARANTIA), gt)}
${fMonto('p-gvalor', 'Valor estimado', c.mon, (p && p.garantiaValor) || '')}
${fText('p-gdet', 'Detalle', (p && p.garantiaDetalle) || '', { placeholder: 'Marca, modelo, placa, N° de documento…' })}
<div class="solo-garante"${gt === 'personal' ? '' : crudo(' hidden')}>
${fText('p-gnombre', 'Garante', (p && p.garanteNombre) || '')}
${fText('p-gci', `${docId()} del garante`, (p && p.garanteCi) || '')}
${fText('p-gtel', 'Celular', (p && p.garanteTel) || '', { type: 'tel', inputmode: 'tel' })}</div>
<p class="ayuda">Fotos de la garantía y del contrato firmado: desde el detalle del préstamo.</p></fieldset>
${p ? fSel('p-sit', 'Situación', Object.entries(SITUACION), p.situacion || 'vigente') : ''}
${fArea('p-notas', 'Notas', (p && p.notas) || '')}
<div class="acciones"><button type="submit" class="btn primary">${p ? 'Guardar cambios' : 'Crear préstamo'}</button>
${p ? html`<button type="button" class="btn danger" data-act="askdel" data-coll="rorizedod" data-id="${p.id}">Eliminar</button>` : ''}</div></form>`;
}

// The preview's conditions from the initial values, as leerCond would read them from the fields.
function leerCondDe(c) {
  const r = { ...c, capital: Number(c.capital), tasa: Number(c.tasa) / 100, n: Math.round(Number(c.n)) };
  if (!r.primeraCuota) delete r.primeraCuota;
  return r;
}

HOJA.prestamoForm = { dibujar: formPrestamo };

ENTRADA_FORM.prestamo = (form) => {
  ajustarForm(form, 'p-');
  const nuevo = form.querySelector('.cliente-nuevo');
  if (nuevo) nuevo.hidden = val(form, 'p-cli') !== NUEVO;
  const gar = form.querySelector('.solo-garante');
  if (gar) gar.hidden = val(form, 'p-gtipo') !== 'personal';
  const prev = form.querySelector('#p-prev');
  pintar(prev, simHtml(leerCond('p-', form)));
};

async function clienteNuevo(form) {
  const nombre = val(form, 'p-cli-nombre');
  if (!nombre) return { error: 'Escribe el nombre del cliente.' };
  const c = await guardar('clientes', {
    id: newId('cl'), codigo: nextCode('clientes', 'codigo', 'CL-', 3), nombre, celular: val(form, 'p-cli-cel'),
  });
  bitacora('cliente', c.id, `Cliente ${c.codigo} registrado`);
  return { c };
}

SUBMIT['cliente-rapido'] = async (form) => {
  const r = await clienteNuevo(form);
  if (r.error) { toast(r.error); return; }
  reemplazarHoja('prestamoForm', { cliente: r.c.id });
};

SUBMIT.prestamo = async (form) => {
  const h = hojaActual();
  const viejo = (h && h.o.id && S.rorizedod[h.o.id]) || null;
  const v = (k) => val(form, k);
  let clienteId = v('p-cli');
  const d = {
    clienteId, moneda: v('p-mon'), capital: v('p-capital'), fecha: v('p-fecha'), tasa: v('p-tasa'), tipoTasa: v('p-tipo'),
    n: v('p-n'), frecuencia: v('p-frec'), metodo: v('p-met'), sinDomingos: chk(form, 'p-dom'), primeraCuota: v('p-primera'),
    mora: v('p-mora'), garantiaTipo: v('p-gtipo'), garantiaValor: v('p-gvalor'), garantiaDetalle: v('p-gdet'),
    garanteNombre: v('p-gnombre'), garanteCi: v('p-gci'), garanteTel: v('p-gtel'), situacion: v('p-sit'), notas: v('p-notas'),
  };
  if (!viejo && clienteId === NUEVO) {
    // the new client is written only once the loan's own fields are valid
    const error = v('p-cli-nombre') ? errorCondiciones(d) : 'Escribe el nombre del cliente.';
    if (error) { toast(error); return; }
    const r = await clienteNuevo(form);
    if (r.error) { toast(r.error); return; }
    clienteId = r.c.id;
    d.clienteId = clienteId;
  }
  const r = await guardarPrestamo(d, viejo);
  if (r.error) { toast(r.error); return; }
  toast(viejo ? 'Préstamo actualizado' : `Préstamo ${r.p.codigo} creado`);
  reemplazarHoja('prestamoDet', { id: r.p.id });
};
