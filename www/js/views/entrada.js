// The screens before the app opens: language and country, terms of use, welcome, creating the
// account, the recovery code, the lock screen and the password reset; with their actions and forms.
import { html, crudo } from './html.js';
import { ACT, SUBMIT, HOJA, PANTALLA, ENTRADA, GANCHO } from './registro.js';
import { ICON, fText, fSel, fChk, sheetHead } from './bloques.js';
import { val, chk } from './despacho.js';
import { UI, META, LOC } from '../app/estado.js';
import { guardarMeta, bitacora } from '../app/almacen.js';
import { render } from '../app/dibujo.js';
import { toast, conProgreso } from '../app/avisos.js';
import { reemplazarHoja, cerrarHoja } from '../app/hojas.js';
import { aceptarTerminos } from '../app/arranque.js';
import {
  crearCuenta, fijarHuella, desbloquear, bloquear, huellaEntrar, entrarConPassword, restablecerConCodigo,
  enviarCodigo, enEspera, cambiarPassword, codigoNuevoConPassword,
} from '../app/cuenta.js';
import { IDIOMAS, PAISES, MONEDAS } from '../core/catalogos.js';
import {
  listaPaises, nombrePais, bandera, etiquetaMoneda, aplicarRegion, aplicarDefaultsPais, guardarRegion, PAIS,
} from '../core/region.js';
import { LT } from '../core/traduccion.js';
import { CORREO_OK } from '../app/ajustes.js';
import { MOVIL, ESCRITORIO, llamar } from '../core/puente.js';
import { fshort, fdate, money, hoyStr, firstName } from '../core/valores.js';
import { ahoraMs } from '../core/reloj.js';
import { terminosDe, TERMINOS_VER } from '../legal/terminos.js';
import '../i18n/entrada.js';

function marco(contenido) {
  return html`<div class="auth-col"><div class="auth-marca" data-notr>${crudo(ICON('safe'))}<b>ZELTO</b><small>Préstamos</small></div>${contenido}</div>`;
}

function botonesIdioma() {
  return html`<div class="auth-idiomas" role="group" data-notr>${Object.entries(IDIOMAS).map(
    ([k, nombre]) => html`<button type="button" class="btn" data-act="reg-lang" data-v="${k}" aria-pressed="${String(LOC.lang === k)}">${nombre}</button>`,
  )}</div>`;
}

const coincide = (k, q) => !q || nombrePais(k).toLowerCase().includes(q.toLowerCase());

// How dates, money and the identity document read in the current region (also in Ajustes → Región).
export function muestraRegion() {
  return [
    LT({ es: 'Formato', en: 'Format', pt: 'Formato' }) + ': ' + fshort(hoyStr()),
    money(1234.5),
    LT({ es: 'documento', en: 'ID document', pt: 'documento' }) + ': ' + PAIS().doc,
  ].join(' · ');
}

function pantallaRegion() {
  const q = UI.regQ || '';
  const muestra = muestraRegion();
  return marco(html`<h1>Idioma y país</h1>${botonesIdioma()}
<label class="campo" for="reg-q"><span>¿En qué país usarás la aplicación?</span>
<input id="reg-q" type="search" value="${q}" placeholder="Buscar país" autocomplete="off"></label>
<div class="auth-paises" id="reg-paises" data-notr>${listaPaises().map(
    (k) => html`<button type="button" data-act="reg-pais" data-v="${k}" data-nombre="${nombrePais(k)}" aria-pressed="${String(LOC.pais === k)}"${coincide(k, q) ? '' : crudo(' hidden')}><span class="bandera">${bandera(k)}</span><span>${nombrePais(k)}</span>${k === 'OT' ? '' : html`<small>${PAISES[k].moneda}</small>`}</button>`,
  )}</div>
${fSel('reg-mon', 'Moneda principal', Object.keys(MONEDAS).map((c) => [c, etiquetaMoneda(c)]), LOC.moneda, { notr: true, help: 'Podrás prestar también en otras monedas, con su tipo de cambio.' })}
<p class="auth-muestra" data-notr>${muestra}</p>
<div class="acciones"><button type="button" class="btn primary" data-act="reg-ok">Continuar</button></div>`);
}

function pantallaTerminos() {
  const t = terminosDe(LOC.lang);
  return marco(html`${botonesIdioma()}<h1 data-notr>${t.titulo}</h1>
<div class="auth-terminos" data-notr tabindex="0"><p>${t.intro}</p><ol>${t.clausulas.map(
    ([titulo, texto]) => html`<li><b>${titulo}</b><p>${texto}</p></li>`,
  )}</ol><p class="auth-version">${LT({ es: 'Versión', en: 'Version', pt: 'Versão' })} ${TERMINOS_VER}</p></div>
<div data-notr>${fChk('t-ck1', t.ck1, false)}${fChk('t-ck2', t.ck2, false)}</div>
<div class="acciones" data-notr><button type="button" class="btn primary" data-act="terminos-ok">${t.aceptar}</button>
<button type="button" class="btn" data-act="terminos-no">${t.rechazar}</button></div>
${META.cuenta ? '' : html`<p><a href="#" class="auth-link" data-act="auth-ir" data-v="region">← País y moneda</a></p>`}`);
}

function lineaRegion() {
  return html`<p class="auth-region"><span data-notr>${bandera(LOC.pais)} ${nombrePais(LOC.pais)} · ${IDIOMAS[LOC.lang]} · ${LOC.moneda}</span>
<a href="#" class="auth-link" data-act="auth-ir" data-v="region" data-notr>${LT({ es: 'Cambiar', en: 'Change', pt: 'Alterar' })}</a></p>`;
}

function pantallaBienvenida() {
  const botones = ESCRITORIO
    ? html`<p class="auth-nota">El programa de escritorio trabaja junto con la app del teléfono. Tu cuenta y tus datos llegan a la PC cuando la vinculas con tu teléfono.</p>
<div class="acciones col">${ACT['vincular-tel'] ? html`<button type="button" class="btn primary" data-act="vincular-tel">${crudo(ICON('phone'))}<span>Vincular con mi teléfono</span></button>` : ''}
<button type="button" class="btn${ACT['vincular-tel'] ? '' : ' primary'}" data-act="demo-entrar">Ver una demostración con datos de ejemplo</button></div>
<p class="auth-peq">¿Aún no tienes la app en tu teléfono? Instálala, crea allí tu cuenta y vuelve para vincularla.</p>`
    : html`<div class="acciones col"><button type="button" class="btn primary" data-act="auth-ir" data-v="registro">Crear mi cuenta</button>
<button type="button" class="btn" data-act="auth-ir" data-v="restaurar">Restaurar un respaldo</button>
${ACT['vincular-pc'] ? html`<button type="button" class="btn" data-act="vincular-pc">${crudo(ICON('pc'))}<span>Vincular con mi PC</span></button>` : ''}
<button type="button" class="btn" data-act="demo-entrar">Ver una demostración con datos de ejemplo</button></div>`;
  return marco(html`<h1>Tu cartera de préstamos, ordenada y segura</h1>
<ul class="auth-puntos"><li>Expediente de cada cliente con fotos, documento de identidad, huella, firma y ubicación GPS.</li>
<li>Planes de pago, contratos y recibos en PDF para enviar por WhatsApp.</li>
<li>Abonos a capital, refinanciamiento, alertas de vencimiento y expediente para tu abogado.</li></ul>
${botones}<p class="auth-peq">Tus datos se guardan en este teléfono. Tú decides cuándo respaldarlos en tu Gmail.</p>${lineaRegion()}`);
}

function huellaDisponible() {
  const r = MOVIL ? llamar('huellaDisponible') : { ok: false };
  return r.ok && r.r === 'si';
}

function pantallaRegistro() {
  return marco(html`<h1>Crea tu cuenta</h1>
<form data-form="registro" class="auth-form">
${fText('r-nombre', 'Nombre completo', '', { required: true, autocomplete: 'name' })}
${fText('r-correo', 'Correo (Gmail)', '', { type: 'email', required: true, autocomplete: 'email', help: 'Aquí recibirás tu código de recuperación y tus respaldos.' })}
${fText('r-pw', 'Contraseña', '', { type: 'password', required: true, minlength: 6, autocomplete: 'new-password', help: 'Mínimo 6 caracteres.' })}
${fText('r-pw2', 'Repite la contraseña', '', { type: 'password', required: true, minlength: 6, autocomplete: 'new-password' })}
${huellaDisponible() ? fChk('r-huella', 'Desbloquear con mi huella', true, 'Además de la contraseña.') : ''}
<div class="acciones col"><button type="submit" class="btn primary">Crear cuenta</button>
<button type="button" class="btn" data-act="auth-ir" data-v="bienvenida">Volver</button></div></form>`);
}

function pantallaCodigo() {
  const correo = (META.cuenta && META.cuenta.correo) || '';
  return marco(html`<h1>Tu código de recuperación</h1>
<p>Con este código restableces tu contraseña y abres tus respaldos si cambias de teléfono. Envíatelo al correo ahora.</p>
${botonesCodigo(UI.codigoNuevo || '')}
<p class="auth-peq" data-notr>${correo}</p>
${fChk('c-ok', 'Ya guardé mi código', false)}
<div class="acciones"><button type="button" class="btn primary" data-act="auth-continuar">Continuar</button></div>`);
}

function pantallaLogin() {
  const c = META.cuenta || {};
  const nombre = firstName(c.nombre);
  const saludo = nombre
    ? LT({ es: 'Hola, ', en: 'Hello, ', pt: 'Olá, ' }) + nombre
    : LT({ es: 'Bienvenido', en: 'Welcome', pt: 'Bem-vindo' });
  return marco(html`<h1 class="auth-hola" data-notr>${saludo}</h1>
<form data-form="login" class="auth-form">
<input id="l-correo" type="email" autocomplete="username" value="${c.correo || ''}" hidden>
${fText('l-pw', 'Contraseña', '', { type: 'password', required: true, autocomplete: 'current-password', foco: !(MOVIL && c.huella) })}
<div class="acciones col"><button type="submit" class="btn primary">${crudo(ICON('lock'))}<span>Entrar</span></button>
${MOVIL && c.huella ? html`<button type="button" class="btn" data-act="auth-huella">${crudo(ICON('finger'))}<span>Entrar con mi huella</span></button>` : ''}</div>
<p><a href="#" class="auth-link" data-act="auth-ir" data-v="recuperar">Olvidé mi contraseña</a></p></form>`);
}

function textoRecuperar() {
  const c = META.cuenta || {};
  const cuando = c.rcFecha ? fdate(c.rcFecha) : '';
  const correo = c.correo || LT({ es: 'tu correo', en: 'your e-mail', pt: 'seu e-mail' });
  return LT({
    es: `Escribe el código de recuperación que te enviaste a ${correo}${cuando ? ' el ' + cuando : ''}. Búscalo en tu correo con el asunto «código de recuperación de Zelto».`,
    en: `Type the recovery code you sent to ${correo}${cuando ? ' on ' + cuando : ''}. Look for it in your e-mail with the subject “Zelto recovery code”.`,
    pt: `Digite o código de recuperação que você enviou para ${correo}${cuando ? ' em ' + cuando : ''}. Procure-o no seu e-mail com o assunto «código de recuperação do Zelto».`,
  });
}

function pantallaRecuperar() {
  return marco(html`<h1>Restablecer contraseña</h1><p data-notr>${textoRecuperar()}</p>
<form data-form="recuperar" class="auth-form">
${fText('rc-codigo', 'Código de recuperación', '', { required: true, placeholder: 'XXXX-XXXX-XXXX' })}
${fText('rc-pw', 'Nueva contraseña', '', { type: 'password', required: true, minlength: 6, autocomplete: 'new-password' })}
${fText('rc-pw2', 'Repite la nueva contraseña', '', { type: 'password', required: true, minlength: 6, autocomplete: 'new-password' })}
<div class="acciones col"><button type="submit" class="btn primary">Restablecer y entrar</button>
<button type="button" class="btn" data-act="auth-ir" data-v="login">Volver</button></div>
<p><a href="#" class="auth-link peligro" data-act="open" data-sheet="borrarTodo">No tengo el código</a></p></form>`);
}

Object.assign(PANTALLA, {
  cargando: () => html`<p class="cargando">Abriendo tu zelto…</p>`,
  region: pantallaRegion,
  terminos: pantallaTerminos,
  bienvenida: pantallaBienvenida,
  registro: pantallaRegistro,
  codigo: pantallaCodigo,
  login: pantallaLogin,
  recuperar: pantallaRecuperar,
});

// Redraws the region screen without losing the country list's scroll position.
function redibujarRegion() {
  const lista = document.getElementById('reg-paises');
  const y = lista ? lista.scrollTop : 0;
  const wy = window.scrollY;
  render();
  const nueva = document.getElementById('reg-paises');
  if (nueva) nueva.scrollTop = y;
  window.scrollTo(0, wy);
}

function ir(pantalla) {
  if (pantalla === 'region') UI.regQ = '';
  UI.pantalla = pantalla;
  render();
  window.scrollTo(0, 0);
}

Object.assign(ACT, {
  'auth-ir': (el) => ir(el.dataset.v),
  'reg-lang': async (el) => {
    aplicarRegion({ lang: el.dataset.v });
    if (META.cuenta) await guardarRegion();
    redibujarRegion();
  },
  'reg-pais': (el) => {
    const k = el.dataset.v;
    aplicarDefaultsPais(k, true);
    aplicarRegion({ pais: k, moneda: PAISES[k].moneda });
    redibujarRegion();
  },
  'reg-ok': async () => {
    const mon = document.getElementById('reg-mon');
    aplicarRegion({ moneda: mon ? mon.value : LOC.moneda });
    if (!META.cuenta) aplicarDefaultsPais(LOC.pais, true);
    else await guardarRegion();
    UI.trasTerminos = META.cuenta ? 'login' : 'bienvenida';
    ir('terminos');
  },
  'terminos-ok': async () => {
    if (!chk(document, 't-ck1') || !chk(document, 't-ck2')) {
      toast(LT({
        es: 'Marca las dos casillas para continuar.',
        en: 'Tick both boxes to continue.',
        pt: 'Marque as duas caixas para continuar.',
      }));
      return;
    }
    await aceptarTerminos();
    window.scrollTo(0, 0);
  },
  'terminos-no': () => toast(terminosDe(LOC.lang).rechazo),
  'auth-huella': () => huellaEntrar(),
  'auth-continuar': async () => {
    if (!chk(document, 'c-ok')) {
      toast('Marca «Ya guardé mi código» para continuar.');
      return;
    }
    UI.codigoNuevo = '';
    await desbloquear();
  },
  'enviar-codigo': (el) => enviarCodigo(el.dataset.codigo || UI.codigoNuevo),
});

ENTRADA['reg-q'] = (campo) => {
  UI.regQ = campo.value;
  for (const b of document.querySelectorAll('#reg-paises [data-act="reg-pais"]')) {
    b.hidden = !coincide(b.dataset.v, UI.regQ);
  }
};

function horaMin(momento) {
  return String(momento || '').slice(11, 16);
}

Object.assign(SUBMIT, {
  registro: async (form) => {
    const [nombre, correo, pw, pw2] = ['r-nombre', 'r-correo', 'r-pw', 'r-pw2'].map((id) => val(form, id));
    const huella = chk(form, 'r-huella');
    if (pw.length < 6) return toast('La contraseña debe tener al menos 6 caracteres.');
    if (pw !== pw2) return toast('Las contraseñas no coinciden.');
    if (!CORREO_OK.test(correo)) return toast('Revisa el correo.');
    await conProgreso('Creando tu cuenta…', async () => {
      UI.codigoNuevo = await crearCuenta(nombre, correo, pw);
      if (huella) await fijarHuella(true);
      bitacora('cuenta', '', 'Cuenta creada');
      const t = META.terminos;
      if (t) {
        const copia = { ...t };
        delete copia.dispositivo;
        delete copia.id;
        META.ajustes.terminos = copia;
        await guardarMeta('ajustes', META.ajustes);
        bitacora('cuenta', '', `Términos de uso v${t.version} aceptados el ${String(t.fecha).slice(0, 10)} a las ${horaMin(t.fecha)}`);
      }
      ir('codigo');
    });
  },
  login: async (form) => {
    const campo = form.querySelector('#l-pw');
    if (enEspera(UI, ahoraMs())) return toast('Demasiados intentos. Espera unos segundos.');
    const msg = await conProgreso('Verificando…', () => entrarConPassword(val(form, 'l-pw')));
    if (msg) {
      toast(msg);
      const f = document.getElementById('l-pw') || campo;
      if (f) {
        f.value = '';
        f.focus();
      }
    }
  },
  recuperar: async (form) => {
    const [codigo, pw, pw2] = ['rc-codigo', 'rc-pw', 'rc-pw2'].map((id) => val(form, id));
    const msg = await conProgreso('Verificando código…', () => restablecerConCodigo(codigo, pw, pw2));
    if (msg) toast(msg);
  },
});

// The account sheets of the settings: changing the password, and a new recovery code after the password.
function botonesCodigo(codigo) {
  return html`<div class="auth-codigo mono" id="codigo-nuevo" data-notr>${codigo}</div>
<div class="acciones"><button type="button" class="btn" data-act="enviar-codigo" data-codigo="${codigo}">${crudo(ICON('mail'))}<span>Enviar a mi correo</span></button>
<button type="button" class="btn" data-act="copiar" data-text="${codigo}">Copiar código</button></div>`;
}

Object.assign(HOJA, {
  cambiarPw: {
    dibujar: () => html`${sheetHead('Cambiar contraseña')}<form data-form="cambiarPw" class="hoja-cuerpo">
${fText('cp-act', 'Contraseña actual', '', { type: 'password', required: true, autocomplete: 'current-password' })}
${fText('cp-new', 'Nueva contraseña', '', { type: 'password', required: true, minlength: 6, autocomplete: 'new-password' })}
${fText('cp-new2', 'Repite la nueva', '', { type: 'password', required: true, minlength: 6, autocomplete: 'new-password' })}
<div class="acciones"><button type="submit" class="btn primary">Cambiar</button></div></form>`,
  },
  verCodigo: {
    dibujar: (o) => (o.codigo
      ? html`${sheetHead('Código de recuperación', 'Nuevo código generado')}<div class="hoja-cuerpo">${botonesCodigo(o.codigo)}
<p class="auth-nota">El código anterior ya no restablece la contraseña. Los respaldos hechos antes de hoy se abren con tu contraseña o con el código anterior.</p></div>`
      : html`${sheetHead('Código de recuperación', 'Confirma tu contraseña para verlo')}<form data-form="verCodigo" class="hoja-cuerpo">
${fText('vc-pw', 'Contraseña', '', { type: 'password', required: true, autocomplete: 'current-password' })}
<p class="auth-peq">Por seguridad, el código no se guarda legible en el teléfono: se muestra uno nuevo si lo pides. ¿Lo perdiste? Genera uno nuevo y envíalo a tu correo.</p>
<div class="acciones"><button type="submit" class="btn primary">Continuar</button></div></form>`),
  },
});

Object.assign(SUBMIT, {
  cambiarPw: async (form) => {
    const msg = await cambiarPassword(val(form, 'cp-act'), val(form, 'cp-new'), val(form, 'cp-new2'));
    toast(msg || 'Contraseña cambiada');
    if (!msg) cerrarHoja();
  },
  verCodigo: async (form) => {
    const r = await codigoNuevoConPassword(val(form, 'vc-pw'));
    if (r.error) toast(r.error);
    else reemplazarHoja('verCodigo', { codigo: r.codigo });
  },
});

GANCHO.bloquear = bloquear;
GANCHO.huellaEntrar = huellaEntrar;
