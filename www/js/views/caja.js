// The cash-book sheet: money entering or leaving the lending fund apart from collections and disbursements.
import { html } from './html.js';
import { SUBMIT, HOJA } from './registro.js';
import { sheetHead, fText, fDate, fSel, fMonto } from './bloques.js';
import { val } from './despacho.js';
import { S, D, LOC } from '../app/estado.js';
import { cerrarHoja, hojaActual } from '../app/hojas.js';
import { toast } from '../app/avisos.js';
import { guardarCaja, CAJA } from '../app/operaciones.js';
import { hoyStr } from '../core/valores.js';

HOJA.caja = {
  dibujar: (o) => {
    const m = o.id ? S.caja[o.id] : null;
    return html`${sheetHead(m ? 'Editar movimiento' : 'Movimiento de caja', 'Lo que entra o sale del fondo de préstamos aparte de cobros y desembolsos')}
<form class="hoja-cuerpo" data-form="caja" novalidate>
${fSel('cj-tipo', 'Tipo', Object.entries(CAJA), (m && m.tipo) || 'aporte')}
${fDate('cj-fecha', 'Fecha', (m && m.fecha) || (D ? D.hoy : hoyStr()), { required: true })}
${fMonto('cj-monto', 'Monto', LOC.moneda, (m && m.monto) || '', { required: true })}
${fText('cj-nota', 'Detalle', (m && m.nota) || '', { placeholder: 'Notaría, transporte, retiro de utilidades…' })}
<div class="acciones"><button type="submit" class="btn primary">Guardar</button>
${m ? html`<button type="button" class="btn danger" data-act="askdel" data-coll="caja" data-id="${m.id}">Eliminar</button>` : ''}</div></form>`;
  },
};

SUBMIT.caja = async (form) => {
  const h = hojaActual();
  const viejo = (h && h.o.id && S.caja[h.o.id]) || null;
  const r = await guardarCaja({ tipo: val(form, 'cj-tipo'), fecha: val(form, 'cj-fecha'), monto: val(form, 'cj-monto'), nota: val(form, 'cj-nota') }, viejo);
  if (r.error) { toast(r.error); return; }
  toast('Movimiento guardado');
  cerrarHoja();
};
