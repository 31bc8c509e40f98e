// Demo mode: a separate database ("zelto-demo") filled with the example loan book moved to today and
// scaled to the main currency, entered and left from the welcome screen, the home screen and its banner;
// and the removal of example records an older version mixed into real data.
import { S, META, LOC, fijarDirty, programarRender } from './estado.js';
import { guardar, guardarMeta, borrar, borrarFoto, bitacora, AJ } from './almacen.js';
import { IDB, DB_DEMO, CLAVE_DEMO, demoMarcado } from '../core/idb.js';
import { aplicarRegion, regionGuardada, regionDispositivo, PAIS } from '../core/region.js';
import { monedaDe } from '../core/catalogos.js';
import { ajustesLegales } from '../leyes/topes.js';
import { ahoraISO, hoyStr, cantidad } from '../core/valores.js';
import { LT } from '../core/traduccion.js';
import { ACT, GANCHO } from '../views/registro.js';
import { html } from '../views/html.js';
import { toast, conProgreso, confirmar } from './avisos.js';
import { cerrarTodo } from './hojas.js';
import { arrancar } from './arranque.js';
import { moverEjemplo, ejemplosLegado as legadoEn, planQuitar } from './ejemplo.js';
import '../i18n/demo.js';

const CIUDAD_DEMO = 'Santa Cruz de la Sierra';

// Read once at load; entering and leaving change it.
let DEMO = demoMarcado();
export const enDemo = () => DEMO;

export async function entrarDemo() {
  await conProgreso('Preparando la demostración…', async () => {
    cerrarTodo();
    try { localStorage.setItem(CLAVE_DEMO, '1'); } catch {
      toast('No se pudo abrir la demostración.');
      return;
    }
    IDB.cerrar();
    DEMO = true;
    await arrancar();
  });
}

export async function salirDemo() {
  await conProgreso('Volviendo a tus datos…', async () => {
    cerrarTodo();
    try { localStorage.setItem(CLAVE_DEMO, '0'); } catch { /* the flag in memory decides this session */ }
    IDB.cerrar();
    DEMO = false;
    // every entry starts from a fresh copy moved to that day
    await IDB.borrarBase(DB_DEMO).catch(() => {});
    await arrancar();
  });
}

// The start sequence in demo mode: the device's region, and on first use the demo account, its settings
// and the example data.
export async function prepararDemo() {
  aplicarRegion(regionGuardada() || regionDispositivo());
  if (META.cuenta) return;
  const nombre = LT({ es: 'Prestamista de ejemplo', en: 'Sample lender', pt: 'Credor de exemplo' });
  META.cuenta = { nombre, correo: 'demo@ejemplo.zelto.app', demo: true, creado: ahoraISO() };
  await guardarMeta('cuenta', META.cuenta);
  const A = META.ajustes;
  const pais = PAIS();
  Object.assign(A, ajustesLegales(LOC.pais), {
    idioma: LOC.lang, pais: LOC.pais, moneda: LOC.moneda, paisWa: pais.tel || '', ciudad: pais.ciudad || CIUDAD_DEMO,
    acreedor: { nombre, ci: '1234567', domicilio: 'Av. Principal 123', celular: '70000000' }, avisos: false,
  });
  await guardarMeta('ajustes', A);
  await cargarEjemplo();
}

// Stores the example set, moved from its base day to today and scaled to the main currency.
export async function cargarEjemplo(cargar = () => import('../ejemplo/index.js')) {
  let set;
  try { set = (await cargar()).ZELTO_EJEMPLO; } catch { set = null; }
  if (!set || !Array.isArray(set.docs)) { toast('No se encontraron los datos de ejemplo.'); return false; }
  const moneda = monedaDe(LOC.moneda);
  const m = moverEjemplo(set, {
    hoy: hoyStr(), ahora: ahoraISO(), k: (moneda && moneda.demo) || 1, moneda: LOC.moneda, pais: LOC.pais, ciudad: PAIS().ciudad,
  });
  await Promise.all(m.fotos.map(async (f) => {
    const foto = { ...f };
    delete foto.mini;
    try {
      await IDB.put('fotos', foto);
      await IDB.put('minis', { id: f.id, data: f.mini });
      S.minis[f.id] = f.mini;
    } catch { /* a picture that could not be stored leaves its tile empty */ }
  }));
  await Promise.all(m.registros.map(({ col, r }) => guardar(col, r)));
  Object.assign(META.ajustes, { capitalInicial: m.capitalInicial, tol: m.tol });
  await guardarMeta('ajustes', META.ajustes);
  bitacora('cuenta', '', 'Demostración preparada con datos de ejemplo');
  return true;
}

export function bannerDemo() {
  return html`<div class="banner-demo" role="note"><p><b>Modo demostración</b> · datos de ejemplo, separados de los tuyos</p>
<button type="button" class="btn" data-act="demo-salir">Salir de la demostración</button></div>`;
}

// ---------- example records of an older version among real data ----------

// Never in demo mode, where every record is an example.
export function ejemplosLegado() {
  if (DEMO) return null;
  const e = legadoEn(S);
  return e && { clientes: e.clientes.size, prestamos: e.prestamos.size };
}

const textoLegado = (e) => `Hay datos de ejemplo mezclados con tus datos (${cantidad(e.clientes, 'cliente', 'clientes')} y ${cantidad(e.prestamos, 'préstamo', 'préstamos')} de ejemplo de la versión anterior).`;

// The home screen's warning and the settings' card: the same text and button.
export function avisoEjemplo() {
  const e = ejemplosLegado();
  if (!e) return '';
  return html`<section class="tarjeta aviso ejemplos"><p>${textoLegado(e)}</p>
<button type="button" class="btn" data-act="ejemplos-quitar">Quitar los datos de ejemplo</button></section>`;
}

export function tarjetaEjemplos() {
  const e = ejemplosLegado();
  if (!e) return '';
  return html`<section class="tarjeta ejemplos"><h3>Datos de ejemplo</h3><p>${textoLegado(e)}</p>
<button type="button" class="btn danger" data-act="ejemplos-quitar">Quitar los datos de ejemplo</button></section>`;
}

export function pedirQuitarEjemplos() {
  const e = ejemplosLegado();
  if (!e) return;
  confirmar({
    title: 'Quitar datos de ejemplo',
    ok: 'Quitar',
    text: `Se quitarán ${cantidad(e.clientes, 'cliente', 'clientes')} y ${cantidad(e.prestamos, 'préstamo', 'préstamos')} de ejemplo, con sus pagos, gestiones, fotos e historial. Tus propios registros no se tocan.`,
    run: quitarEjemplosLegado,
  });
}

// Gives the number of records removed (log entries and pictures not counted), or null.
export async function quitarEjemplosLegado() {
  const e = DEMO ? null : legadoEn(S);
  if (!e) return null;
  return conProgreso('Quitando los datos de ejemplo…', async () => {
    let fotos = [];
    try { fotos = await IDB.todo('fotos'); } catch { /* pictures stay; the records still go */ }
    const plan = planQuitar(S, fotos, e);
    let n = 0;
    for (const [col, ids] of Object.entries(plan.contados)) {
      for (const id of ids) { await borrar(col, id); n += 1; }
    }
    for (const id of plan.bitacora) {
      delete S.bitacora[id];
      await IDB.del('bitacora', id).catch(() => {});
    }
    for (const id of plan.imagenes) await borrarFoto(id);
    if (plan.marca && Number(AJ().capitalInicial) === 60000) {
      META.ajustes.capitalInicial = 0;
      await guardarMeta('ajustes', META.ajustes);
    }
    bitacora('cuenta', '', `Datos de ejemplo quitados (${cantidad(n, 'registro', 'registros')})`);
    toast(`Listo: ${n === 1 ? 'se quitó' : 'se quitaron'} ${cantidad(n, 'registro', 'registros')} de ejemplo. Tus datos quedaron intactos.`);
    fijarDirty(true);
    programarRender();
    return n;
  });
}

ACT['demo-entrar'] = () => entrarDemo();
ACT['demo-salir'] = () => salirDemo();
ACT['ejemplos-quitar'] = () => pedirQuitarEjemplos();

Object.assign(GANCHO, {
  demo: enDemo, bannerDemo, prepararDemo, ejemplosLegado, avisoEjemplo, tarjetaEjemplos,
});
