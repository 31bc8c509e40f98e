// Ajustes → Cuenta: the account card, its name and e-mail, the security card (fingerprint on a phone,
// the lock delay saved as soon as it changes, password, recovery code, lock now) and the erase sheet.
import { html } from '../html.js';
import { SUBMIT, HOJA, CAMBIO } from '../registro.js';
import { avatar, fText, fSel, fChk, sheetHead } from '../bloques.js';
import { val } from '../despacho.js';
import { SECCION, enDemo, tarjetaDemo, tarjeta } from './comun.js';
import { META, UI, LOC } from '../../app/estado.js';
import { AJ } from '../../app/almacen.js';
import { render } from '../../app/dibujo.js';
import { toast } from '../../app/avisos.js';
import { cerrarTodo } from '../../app/hojas.js';
import { fijarHuella } from '../../app/cuenta.js';
import {
  BLOQUEOS, guardarDatosCuenta, guardarBloqueo, borrarTodoConfirmado,
} from '../../app/ajustes.js';
import { MOVIL, llamar } from '../../core/puente.js';
import { LT } from '../../core/traduccion.js';
import { fdate } from '../../core/valores.js';

const ETIQUETA_BLOQUEO = {
  0: 'De inmediato', 1: 'Después de 1 minuto', 5: 'Después de 5 minutos', 15: 'Después de 15 minutos', '-1': 'Nunca',
};

const lectorHuella = () => { const r = llamar('huellaDisponible'); return r.ok && r.r === 'si'; };

function tarjetaCuenta(c) {
  const desde = c.creado ? ` · ${LT({ es: 'desde', en: 'since', pt: 'desde' })} ${fdate(String(c.creado).slice(0, 10))}` : '';
  return html`<div class="tarjeta aj-cuenta">${avatar({ nombre: c.nombre }, 52)}
<div><b data-notr>${c.nombre || '—'}</b><small data-notr>${c.correo || ''}${desde}</small></div></div>
<form class="tarjeta" data-form="cuentaDatos">
${fText('cu-nombre', 'Nombre', c.nombre, { required: true, autocomplete: 'name' })}
${fText('cu-correo', 'Correo', c.correo, { type: 'email', required: true, autocomplete: 'email' })}
<div class="acciones"><button type="submit" class="btn primary">Guardar datos</button></div></form>`;
}

function tarjetaSeguridad(c) {
  const A = AJ();
  const actual = BLOQUEOS.includes(Number(A.bloqueo)) ? Number(A.bloqueo) : 5;
  const huella = MOVIL
    ? fChk('cu-huella', 'Desbloquear con mi huella', !!c.huella, lectorHuella()
      ? 'Usa el lector de huellas de este teléfono.'
      : 'Este teléfono no tiene huellas registradas o no tiene lector.')
    : '';
  const nota = c.rcFecha
    ? html`<p class="ayuda">Código de recuperación generado el ${fdate(c.rcFecha)}. Protege tu Gmail con verificación en dos pasos: ahí guardas el código y los respaldos.</p>`
    : '';
  return tarjeta('Seguridad', html`${huella}
${fSel('cu-bloqueo', 'Bloquear la app al salir', BLOQUEOS.map((m) => [String(m), ETIQUETA_BLOQUEO[m]]), String(actual))}
<div class="acciones"><button type="button" class="btn" data-act="open" data-sheet="cambiarPw">Cambiar contraseña</button>
<button type="button" class="btn" data-act="open" data-sheet="verCodigo">Código de recuperación</button>
<button type="button" class="btn" data-act="bloquear">Bloquear ahora</button></div>${nota}`);
}

SECCION.cuenta = () => {
  if (enDemo()) {
    return tarjetaDemo('Estás viendo datos de ejemplo en un espacio separado. Tus datos reales no se modifican. Al salir, la demostración se borra y vuelves a tu cuenta.');
  }
  const c = META.cuenta || {};
  return html`${tarjetaCuenta(c)}${tarjetaSeguridad(c)}`;
};

SUBMIT.cuentaDatos = async (form) => {
  const msg = await guardarDatosCuenta(val(form, 'cu-nombre'), val(form, 'cu-correo'));
  if (msg) { toast(msg); return; }
  if (document.activeElement) document.activeElement.blur();
  toast('Datos guardados');
  render();
};

CAMBIO['cu-bloqueo'] = async (el) => {
  if (await guardarBloqueo(el.value)) toast('Guardado');
};

CAMBIO['cu-huella'] = async (el) => {
  if (el.checked && !lectorHuella()) {
    el.checked = false;
    toast('Registra una huella en los ajustes del teléfono primero.');
    return;
  }
  await fijarHuella(el.checked);
  toast(el.checked ? 'Huella activada' : 'Huella desactivada');
};

// Reached from Ajustes → Respaldo and from the password reset screen ("No tengo el código").
HOJA.borrarTodo = {
  dibujar: () => html`${sheetHead('Borrar todos los datos', 'Esta acción no se puede deshacer')}
<form data-form="borrarTodo" class="hoja-cuerpo">
<p>Se eliminarán la cuenta, los clientes, préstamos, pagos y fotos de este teléfono. Si tienes un respaldo, podrás restaurarlo después con su contraseña o código.</p>
${fText('bt-conf', 'Escribe BORRAR para confirmar', '', { required: true, autocomplete: 'off' })}
<div class="acciones"><button type="submit" class="btn danger">Borrar todo</button></div></form>`,
};

SUBMIT.borrarTodo = async (form) => {
  if (!(await borrarTodoConfirmado(val(form, 'bt-conf'), LOC.lang))) {
    toast('Escribe BORRAR para confirmar.');
    return;
  }
  cerrarTodo();
  UI.pantalla = 'bienvenida';
  UI.tab = 'inicio';
  UI.aj = 'cuenta';
  render();
  window.scrollTo(0, 0);
  toast('Datos borrados');
};
