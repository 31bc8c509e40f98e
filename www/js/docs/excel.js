// The full Excel export: a summary sheet and one sheet per kind of record, written by the small
// SpreadsheetML writer beside it (the same in Node). Headers, sheet names and fixed labels in the app's
// language; names and free texts as stored. Dates are held at 12:00 UTC so no time zone moves the day.
import { LOC } from '../app/estado.js';
import { tr } from '../core/traduccion.js';
import { decMon, fdate, r2, hoyStr } from '../core/valores.js';
import { nombrePais, docId } from '../core/region.js';
import { FREQ, METODO, GARANTIA } from '../core/finanzas/planes.js';
import { MODAL } from '../core/finanzas/pagos.js';
import { GESTION, CAJA } from '../app/operaciones.js';
import { ahoraFecha } from '../core/reloj.js';
import { Libro, letra } from './xlsx.js';
import '../i18n/documentos.js';

const VERDE = 'FF0B4F43';
const FUENTE = { name: 'Arial', size: 10 };
const NEGRITA = { ...FUENTE, bold: true };
const ITEMS_EXP = 6;

// Keys whose text values are names or free texts: written as stored.
const SIN_TRADUCIR = new Set(['mon', 'exp', 'tr', 'codigo', 'nombre', 'ci', 'cel', 'mail', 'dir', 'zona', 'ciudad', 'refdom', 'ocu', 'trab',
  'r1', 'r1t', 'r2', 'r2t', 'cli', 'gd', 'gte', 'notas', 'nota', 'comp', 'por', 'rec', 'cod', 't', 'maps']);

export const fmtDinero = (dec) => (dec ? '#,##0.00;[Red]-#,##0.00;"-"' : '#,##0;[Red]-#,##0;"-"');
const fmtFecha = () => (LOC.mdy ? 'mm/dd/yyyy' : 'dd/mm/yyyy');

// A calendar date (YYYY-MM-DD…) as the time of 12:00 UTC that day; empty stays empty.
const mediodia = (s) => {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(s || ''));
  return m ? Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3]), 12) : null;
};
export const fechaCelda = (s) => (mediodia(s) === null ? null : new Date(mediodia(s)));
const fechaValor = (s) => {
  const ms = mediodia(s);
  return ms === null ? null : { fecha: ms };
};

// Translated, without the characters a sheet name may not hold, at most 31 characters.
export const nombreHoja = (s) => tr(s).replace(/[\\/?*[\]:]/g, ' ').slice(0, 31);


// columnas: [header, key, width, fmt] where the header is a Spanish text to translate or { propio: text }
// written as given, and fmt is 'F' (date), a number format, or a function of the row giving one; filas:
// plain objects by key. o: { totales: object by key, sinTraducir: more keys }.
const CABECERA = { font: { ...NEGRITA, color: 'FFFFFFFF' }, fill: VERDE, centrado: true };
const TOTALES = { font: NEGRITA, fill: 'FFEDF1EF' };

export function hojaRegistros(libro, nombre, columnas, filas, o = {}) {
  const ws = libro.hoja(nombreHoja(nombre), { anchos: columnas.map((c) => c[2] || 14), congelada: true });
  const porFormato = new Map();
  const formato = (fmt) => {
    let i = porFormato.get(fmt);
    if (i === undefined) porFormato.set(fmt, (i = libro.estilo(fmt ? { font: FUENTE, numFmt: fmt } : { font: FUENTE })));
    return i;
  };
  const propios = new Set(o.sinTraducir || []);
  const cols = columnas.map(([, key, , fmt]) => ({
    key, fecha: fmt === 'F', traducir: fmt !== 'F' && !SIN_TRADUCIR.has(key) && !propios.has(key),
    estilo: typeof fmt === 'function' ? fmt : formato(fmt === 'F' ? fmtFecha() : fmt),
  }));
  ws.fila(columnas.map(([titulo]) => (typeof titulo === 'string' ? tr(titulo) : titulo.propio)), libro.estilo(CABECERA), { alto: 30 });
  const valores = new Array(cols.length), estilos = new Array(cols.length);
  for (const f of filas) {
    for (let i = 0; i < cols.length; i++) {
      const c = cols[i];
      const v = f[c.key];
      valores[i] = c.fecha ? fechaValor(v) : c.traducir && typeof v === 'string' && v ? tr(v) : v;
      estilos[i] = typeof c.estilo === 'number' ? c.estilo : formato(c.estilo(f));
    }
    ws.fila(valores, estilos);
  }
  if (filas.length) ws.filtro = `A1:${letra(cols.length)}1`;
  if (o.totales) ws.fila(cols.map((c) => o.totales[c.key]), libro.estilo(TOTALES), { vacias: true });
  return ws;
}

function hojaResumen(libro, x) {
  const { D, A, hoy } = x;
  const MON = fmtDinero(decMon(LOC.moneda));
  const ws = libro.hoja(nombreHoja('Resumen'), { anchos: [38, 20, 18, 18] });
  const E = (font, numFmt, fill) => libro.estilo({ font, ...(numFmt ? { numFmt } : {}), ...(fill ? { fill } : {}) });
  ws.fila([tr('ZELTO PRÉSTAMOS · Exportación completa')], E({ name: 'Arial', size: 14, bold: true, color: VERDE }));
  ws.fila([[fdate(hoy), (A.acreedor && A.acreedor.nombre) || '', nombrePais(LOC.pais), LOC.moneda].filter(Boolean).join(' · ')],
    E({ ...FUENTE, italic: true, color: 'FF606C68' }));
  ws.vacia();
  const c = D.cartera, k = D.caja;
  const dato = (etiqueta, valor, fmt = MON, fuerte = false) => ws.fila([tr(etiqueta), valor], [E(fuerte ? NEGRITA : FUENTE), E(NEGRITA, fmt)]);
  dato('Capital colocado', c.colocado);
  dato('Saldo por cobrar (capital + interés)', c.porCobrar);
  dato('Vencido', c.vencido);
  dato('Mora estimada', c.mora);
  dato('Morosidad', c.morosidad, '0.0%');
  dato('Ganancia cobrada (interés + mora)', c.ganancia);
  dato('Préstamos activos', c.activos, '0');
  dato('Clientes', D.clientes.length, '0');
  ws.vacia();
  dato('Caja · capital inicial', k.inicial);
  dato('Caja · aportes', k.aportes);
  dato('Caja · cobros recibidos', k.cobros);
  dato('Caja · desembolsos', -k.desembolsos);
  dato('Caja · retiros', -k.retiros);
  dato('Caja · gastos', -k.gastos);
  dato('Caja disponible', k.saldo, MON, true);
  const tasas = (A.monedas || []).filter((m) => m !== LOC.moneda && typeof (A.tasas || {})[m] === 'number' && A.tasas[m] > 0);
  if (tasas.length) {
    ws.vacia();
    ws.fila([tr('Tipo de cambio')], E(NEGRITA));
    for (const m of tasas) ws.fila([tr('1 {0} =').replace('{0}', m), A.tasas[m], LOC.moneda], [E(FUENTE), E(FUENTE, '0.0000'), E(FUENTE)]);
  }
  ws.vacia();
  ws.fila(['Mora por antigüedad', 'Préstamos', 'Vencido', 'Saldo en riesgo'].map(tr), E({ ...NEGRITA, color: 'FFFFFFFF' }, null, VERDE));
  const dinero = E(FUENTE, MON);
  for (const g of c.aging) ws.fila([tr(g.l), g.n, g.vencido, g.saldo], [E(FUENTE), E(FUENTE), dinero, dinero]);
}

const CIVIL = { soltero: 'Soltero(a)', casado: 'Casado(a)', conviviente: 'Conviviente', divorciado: 'Divorciado(a)', viudo: 'Viudo(a)' };
const con = (...xs) => xs.map((v) => String(v || '').trim()).filter(Boolean).join(' · ');
const hay = (v) => v !== undefined && v !== null && v !== '';

function hojaClientes(libro, { D }) {
  const MON = fmtDinero(decMon(LOC.moneda));
  const filas = D.clientes.map((c) => {
    const x = c._;
    const ubicado = hay(c.lat) && hay(c.lng);
    return {
      codigo: c.codigo, nombre: c.nombre, ci: c.ci, exp: c.ciExp, nac: c.nacimiento, civil: CIVIL[c.civil] || '', cel: c.celular, mail: c.correo,
      dir: c.direccion, zona: c.zona, ciudad: c.ciudad, refdom: c.refDomicilio, lat: ubicado ? Number(c.lat) : null, lng: ubicado ? Number(c.lng) : null,
      maps: ubicado ? { text: tr('Abrir mapa'), hyperlink: `https://www.google.com/maps/search/?api=1&query=${Number(c.lat)},${Number(c.lng)}` } : null,
      ocu: c.ocupacion, trab: c.trabajo, ing: Number(c.ingreso) > 0 ? Number(c.ingreso) : null,
      r1: con(c.refNombre, c.refRel), r1t: c.refTel, r2: con(c.ref2Nombre, c.ref2Rel), r2t: c.ref2Tel,
      exp2: `${x.exp}/${ITEMS_EXP + 1}`, score: x.score, cal: x.cal.t, pagos: x.pagos, punt: x.pagos ? x.puntuales / x.pagos : null,
      prom: x.pagos ? x.prom : null, act: x.atrasoAct, inc: x.incumplidas, saldo: x.saldo, reg: c.fechaRegistro,
    };
  });
  hojaRegistros(libro, 'Clientes', [
    ['Código', 'codigo', 9], ['Nombre', 'nombre', 30], [{ propio: docId() }, 'ci', 12], ['Exp.', 'exp', 6], ['Nacimiento', 'nac', 12, 'F'],
    ['Estado civil', 'civil', 12], ['Celular', 'cel', 12], ['Correo', 'mail', 24], ['Dirección', 'dir', 30], ['Zona', 'zona', 16], ['Ciudad', 'ciudad', 16],
    ['Referencias del domicilio', 'refdom', 28], ['Latitud', 'lat', 11], ['Longitud', 'lng', 11], [{ propio: 'Google Maps' }, 'maps', 16], ['Ocupación', 'ocu', 18],
    ['Trabajo', 'trab', 18], ['Ingreso mensual', 'ing', 13, MON], ['Referencia 1', 'r1', 22], ['Cel. ref. 1', 'r1t', 12], ['Referencia 2', 'r2', 22],
    ['Cel. ref. 2', 'r2t', 12], ['Expediente', 'exp2', 10], ['Puntaje', 'score', 9], ['Calificación', 'cal', 14], ['Pagos', 'pagos', 8],
    ['% puntual', 'punt', 10, '0%'], ['Atraso promedio', 'prom', 10, '0.0'], ['Atraso actual', 'act', 10], ['Promesas incumplidas', 'inc', 11],
    ['Saldo por cobrar', 'saldo', 14, MON], ['Registro', 'reg', 12, 'F'],
  ], filas);
}

function hojaPrestamos(libro, { D }) {
  const MON = fmtDinero(decMon(LOC.moneda));
  const propio = (f) => fmtDinero(decMon(f.mon));
  const filas = D.L.map((a) => {
    const p = a.p;
    const ultimo = (p.envios || []).slice(-1)[0];
    const garantia = GARANTIA[p.garantiaTipo] ? p.garantiaTipo : 'ninguna';
    return {
      cod: p.codigo, cli: a.cliente ? a.cliente.nombre : '', cel: a.cliente ? a.cliente.celular : '', mon: a.mon, fecha: p.fecha,
      cap: a.capitalPrestado, tasa: a.tm, freq: (FREQ[p.frecuencia] || FREQ.mensual).t, n: a.n,
      met: a.met === 'liquidacion' ? 'Liquidación' : METODO[a.met] || METODO.frances, cuota: a.cuota, total: a.total, int: a.totalInt,
      pag: r2(a.pool + a.abonos), k: a.k, scap: a.saldoCap, saldo: a.saldo, saldoM: a.activo ? r2(a.saldo * a.fx) : 0,
      prox: a.prox ? a.prox.fecha : '', pm: a.prox ? a.prox.monto : null, atr: a.atraso, venc: a.vencido, mora: a.mora, md: a.tasaMora,
      est: a.estado, re: a.refinanciado > 0, gar: GARANTIA[garantia], gd: p.garantiaDetalle, gv: Number(p.garantiaValor) > 0 ? Number(p.garantiaValor) : null,
      gte: p.garanteNombre, abg: ultimo ? `${ultimo.abogado || ''} · ${fdate(String(ultimo.fecha).slice(0, 10))}` : '', notas: p.notas,
    };
  });
  hojaRegistros(libro, 'Préstamos', [
    ['Código', 'cod', 10], ['Cliente', 'cli', 28], ['Celular', 'cel', 12], ['Moneda', 'mon', 8], ['Desembolso', 'fecha', 12, 'F'],
    ['Capital prestado', 'cap', 14, propio], ['Interés mensual', 'tasa', 10, '0.00%'], ['Frecuencia', 'freq', 11], ['Cuotas', 'n', 8],
    ['Método', 'met', 22], ['Cuota actual', 'cuota', 12, propio], ['Total del plan', 'total', 14, propio], ['Total intereses', 'int', 13, propio],
    ['Pagado', 'pag', 13, propio], ['Cuotas pagadas', 'k', 9], ['Saldo capital', 'scap', 13, propio], ['Saldo total', 'saldo', 13, propio],
    [{ propio: `${tr('Saldo total')} · ${LOC.moneda}` }, 'saldoM', 14, MON], ['Próximo vencimiento', 'prox', 13, 'F'], ['Monto próximo', 'pm', 12, propio],
    ['Días de atraso', 'atr', 9], ['Vencido', 'venc', 12, propio], ['Mora estimada', 'mora', 12, propio], ['Mora diaria', 'md', 9, '0.000%'],
    ['Estado', 'est', 14], ['Reestructuraciones', 're', 10], ['Garantía', 'gar', 22], ['Detalle garantía', 'gd', 28], ['Valor garantía', 'gv', 13, propio],
    ['Garante', 'gte', 22], ['Enviado al abogado', 'abg', 22], ['Notas', 'notas', 28],
  ], filas, { sinTraducir: ['abg'] });
}

function hojaCronogramas(libro, { D }) {
  const MON = fmtDinero(decMon(LOC.moneda));
  const reest = tr('Reestructura'), original = tr('Original');
  const filas = [];
  for (const a of D.L) {
    const cli = a.cliente ? a.cliente.nombre : '';
    a.filas.forEach((f, x) => {
      filas.push({
        cod: a.p.codigo, cli, mon: a.mon, j: x + 1, fecha: f.fecha, int: r2(f.interes + f.extra), cap: f.capital, cuota: f.cuota,
        saldo: f.saldoFin, pag: f.aplicado, pend: f.pendiente, est: f.estado, mora: f.mora || null,
        tr: f.tramo > 0 ? `${reest} ${f.tramo}` : original,
      });
    });
  }
  hojaRegistros(libro, 'Cronogramas', [
    ['Préstamo', 'cod', 10], ['Cliente', 'cli', 26], ['Moneda', 'mon', 8], ['N°', 'j', 6], ['Vencimiento', 'fecha', 12, 'F'], ['Interés', 'int', 12, MON],
    ['Capital', 'cap', 12, MON], ['Cuota', 'cuota', 12, MON], ['Saldo', 'saldo', 13, MON], ['Pagado', 'pag', 12, MON], ['Pendiente', 'pend', 12, MON],
    ['Estado', 'est', 16], ['Mora estimada', 'mora', 12, MON], ['Tramo', 'tr', 14],
  ], filas);
}

function hojaPagos(libro, { D, A }) {
  const MON = fmtDinero(decMon(LOC.moneda));
  const filas = D.pagos.map((pg) => {
    const a = D.Lmap[pg.prestamoId];
    const d = (a && a.det[pg.id]) || {};
    const factor = a ? a.fx : 1;
    return {
      rec: pg.recibo, fecha: pg.fecha, cod: a ? a.p.codigo : '', cli: a && a.cliente ? a.cliente.nombre : '', mon: a ? a.mon : A.moneda,
      tipo: d.tipo === 'abono' ? 'Abono a capital' : 'Cuota', monto: Number(pg.monto) || 0, mora: d.mora || 0, int: d.interes || 0, cap: d.capital || 0,
      montoM: r2((Number(pg.monto) || 0) * factor), cn: d.cuotaN ?? null, venc: d.venc || '', atr: d.atraso ?? null,
      mod: MODAL[pg.modalidad] || '', comp: pg.comprobante, por: pg.por, nota: pg.nota,
    };
  });
  const columnas = [
    ['Recibo', 'rec', 10], ['Fecha', 'fecha', 12, 'F'], ['Préstamo', 'cod', 10], ['Cliente', 'cli', 26], ['Moneda', 'mon', 8], ['Tipo', 'tipo', 14],
    ['Monto', 'monto', 12, MON], ['Mora', 'mora', 11, MON], ['Interés', 'int', 11, MON], ['Capital', 'cap', 11, MON],
    [{ propio: `${tr('Monto')} · ${LOC.moneda}` }, 'montoM', 13, MON], ['Cuota N°', 'cn', 9], ['Vencía', 'venc', 12, 'F'], ['Días de atraso', 'atr', 9],
    ['Modalidad', 'mod', 18], ['Comprobante', 'comp', 14], ['Recibido por', 'por', 18], ['Observación', 'nota', 26],
  ];
  hojaRegistros(libro, 'Pagos', columnas, filas, { totales: { cli: tr('Total'), montoM: D.caja.cobros } });
}

function hojaGestiones(libro, { D, S }) {
  const MON = fmtDinero(decMon(LOC.moneda));
  const gestiones = Object.values(S.gestiones || {}).sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0));
  const filas = gestiones.map((g) => {
    const a = D.Lmap[g.prestamoId];
    const promesa = a && g.tipo === 'promesa' ? a.promesas.find((pr) => pr.g.id === g.id) : null;
    const cliente = a ? a.cliente : D.cliMap[g.clienteId];
    return {
      fecha: g.fecha, cod: a ? a.p.codigo : '', cli: cliente ? cliente.nombre : '', tipo: GESTION[g.tipo] || g.tipo || '',
      pf: g.promesaFecha || '', pm: Number(g.promesaMonto) > 0 ? Number(g.promesaMonto) : null, est: promesa ? promesa.estado : '', nota: g.nota,
    };
  });
  hojaRegistros(libro, 'Gestiones', [
    ['Fecha', 'fecha', 12, 'F'], ['Préstamo', 'cod', 10], ['Cliente', 'cli', 26], ['Tipo', 'tipo', 16], ['Fecha prometida', 'pf', 13, 'F'],
    ['Monto prometido', 'pm', 13, MON], ['Estado de la promesa', 'est', 14], ['Detalle', 'nota', 40],
  ], filas);
}

function hojaCaja(libro, { D }) {
  const MON = fmtDinero(decMon(LOC.moneda));
  const filas = D.caja.movs.map((m) => ({
    fecha: m.fecha, tipo: CAJA[m.tipo] || m.tipo || '', monto: m.tipo === 'aporte' ? Number(m.monto) || 0 : -(Number(m.monto) || 0), nota: m.nota,
  }));
  hojaRegistros(libro, 'Caja', [['Fecha', 'fecha', 12, 'F'], ['Tipo', 'tipo', 20], ['Monto', 'monto', 13, MON], ['Detalle', 'nota', 36]], filas);
}

function hojaBitacora(libro, { S }) {
  const lineas = Object.values(S.bitacora || {}).sort((x, y) => (x.fecha < y.fecha ? 1 : x.fecha > y.fecha ? -1 : 0));
  const filas = lineas.map((b) => ({
    f: `${fdate(String(b.fecha).slice(0, 10))} ${String(b.fecha).slice(11, 16)}`.trim(), por: b.por, t: tr(String(b.texto || '')),
  }));
  hojaRegistros(libro, 'Bitácora', [['Fecha y hora', 'f', 18], ['Usuario', 'por', 18], ['Acción', 't', 60]], filas);
}

// Only when lawyers are registered; nothing in it is translated.
function hojaAbogados(libro, { A }) {
  const lista = A.abogados || [];
  if (!lista.length) return;
  const claves = ['nombre', 'celular', 'correo', 'matricula', 'estudio', 'direccion'];
  hojaRegistros(libro, 'Abogados', [
    ['Nombre', 'nombre', 28], ['Celular', 'celular', 14], ['Correo', 'correo', 24], ['Matrícula o registro profesional', 'matricula', 18],
    ['Estudio jurídico', 'estudio', 22], ['Dirección de la oficina', 'direccion', 28],
  ], lista.map((ab) => Object.fromEntries(claves.map((k) => [k, ab[k] || '']))), { sinTraducir: claves });
}

// { D, S, A, hoy, ahora } → the workbook's bytes (xlsx).
export async function excelCompleto(x) {
  const ctx = { hoy: hoyStr(), ahora: ahoraFecha(), ...x };
  const libro = new Libro({ creador: 'Zelto Préstamos', creado: ctx.ahora });
  for (const hoja of [hojaResumen, hojaClientes, hojaPrestamos, hojaCronogramas, hojaPagos, hojaGestiones, hojaCaja, hojaBitacora, hojaAbogados]) hoja(libro, ctx);
  return libro.bytes();
}
