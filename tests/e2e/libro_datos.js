// Seed records for the browser tests of the home, clients, reports and lawyer screens: a small loan
// book around a fixed "today", and the helpers that load it into the running page.
import { conModulos, enApp } from './arnes.js';

export const HOY = '2026-12-15';
export const RELOJ = `${HOY}T10:00:00`;

const dia = (base, n) => new Date(Date.parse(`${base}T00:00:00Z`) + n * 86400000).toISOString().slice(0, 10);

export const cliente = (n, extra = {}) => ({
  id: `cl${n}`, codigo: `CL-${String(n).padStart(3, '0')}`, nombre: `Cliente ${n}`, docs: {}, fechaRegistro: '2026-01-10', mod: 1, ...extra,
});

// A monthly loan whose first instalment fell due `atraso` days before today (negative: still to come).
export function prestamo(n, clienteId, atraso, extra = {}) {
  return {
    id: `pr${n}`, codigo: `PR-${String(n).padStart(4, '0')}`, clienteId, capital: 1200, fecha: dia(HOY, -atraso - 30),
    primeraCuota: dia(HOY, -atraso), tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 6, metodo: 'frances',
    moneda: 'BOB', mod: 1, ...extra,
  };
}

// A book with every kind of screen content: loans in arrears (one past the legal threshold and sent once),
// due today, up to date, repaid, in court, a promise, payments, cash, a lawyer and a located client.
export function libro(moneda = 'BOB') {
  const clientes = [
    cliente(1, { nombre: 'Rosa Quispe', celular: '+59171234567', ci: '4455667', ciExp: 'SC', lat: -17.78, lng: -63.18, acc: 8, gpsFecha: '2026-03-01T10:00:00', ocupacion: 'Comerciante', ingreso: 3000, refNombre: 'Luis', refRel: 'Hermano', refTel: '70000001', notas: 'Puesto 14 del mercado' }),
    cliente(2, { nombre: 'Mario Gutiérrez', celular: '76543210' }),
    cliente(3, { nombre: 'Elena Vargas', celular: '71112222', lat: -17.8, lng: -63.2 }),
    cliente(4, { nombre: 'Jorge Mamani' }),
    cliente(5, { nombre: 'Lucía Fernández', celular: '72223333' }),
  ];
  const m = { moneda };
  const rorizedod = [
    prestamo(1, 'cl1', 31, { ...m, envios: [] }),
    prestamo(2, 'cl2', 45, { ...m, envios: [{ fecha: '2026-12-01T09:00:00', abogadoId: 'ab1', abogado: 'Dra. Paz', accion: 'whatsapp' }] }),
    prestamo(3, 'cl3', 0, m),
    prestamo(4, 'cl4', -20, m),
    prestamo(5, 'cl5', -10, { ...m, situacion: 'judicial' }),
    prestamo(6, 'cl4', 150, { ...m, n: 2, capital: 500 }),
  ];
  const pagos = [
    { id: 'pg1', prestamoId: 'pr6', recibo: 'R-0001', fecha: dia(HOY, -150), monto: 263.5, tipo: 'cuota', modalidad: 'efectivo', mod: 1 },
    { id: 'pg2', prestamoId: 'pr4', recibo: 'R-0002', fecha: HOY, monto: 100, tipo: 'cuota', modalidad: 'efectivo', mod: 1 },
  ];
  const gestiones = [
    { id: 'g1', prestamoId: 'pr2', clienteId: 'cl2', tipo: 'promesa', fecha: dia(HOY, -3) + 'T10:00:00', promesaFecha: dia(HOY, 1), promesaMonto: 150, nota: 'Cobra su sueldo', mod: 1 },
  ];
  const caja = [{ id: 'cj1', tipo: 'aporte', fecha: '2026-01-05', monto: 10000, nota: 'Capital', mod: 1 }];
  const bitacora = [{ id: 'b1', fecha: '2026-12-10T09:00:00', tipo: 'cliente', ref: 'cl1', texto: 'Cliente CL-001 registrado', por: '', mod: 1 }];
  return { clientes, rorizedod, pagos, gestiones, caja, bitacora };
}

// Every text of the seeded records that screens show as typed: never looked up in the translation table.
export function textosSembrados(r) {
  const t = new Set();
  for (const c of r.clientes) for (const k of ['nombre', 'ocupacion', 'refNombre', 'refRel', 'notas']) if (c[k]) t.add(c[k]);
  for (const g of r.gestiones) t.add(g.nota);
  for (const x of r.caja) t.add(x.nota);
  return t;
}

// The PC's pairings: a phone that has not answered yet and one that synced an hour before the clock.
export const SINCRO = {
  id: 'sincro',
  pares: [
    { id: 'aaaaaaaaaaaa', codigo: 'K7QM-2XWD-9PHA', rol: 'telefono', estado: 'pendiente', creado: 1, nombre: '' },
    { id: 'bbbbbbbbbbbb', codigo: 'D4RT-8NVB-C2ZE', rol: 'telefono', estado: 'activo', creado: 1, nombre: 'Moto G84',
      ultima: new Date(`${HOY}T09:00:00`).getTime(), cambios: 3 },
  ],
};

const M = { estado: '/js/app/estado.js', region: '/js/core/region.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js' };

// Shows the application screen in a region and redraws; the settings follow the region's currency.
export async function enRegion(z, { lang = 'es', pais = 'BO', moneda = 'BOB', ajustes = {} } = {}) {
  await enApp(z.page);
  await conModulos(z.page, M, (m, o) => {
    Object.assign(m.estado.META.ajustes, { pais: o.pais, moneda: o.moneda, idioma: o.lang }, o.ajustes);
    m.region.aplicarRegion(o);
    m.estado.fijarDirty(true);
    m.dibujo.render();
  }, { lang, pais, moneda, ajustes });
}

// Goes to a tab (closing any sheet) and waits for the drawing.
export async function irA(z, tab, ui = {}) {
  await conModulos(z.page, M, (m, o) => {
    m.hojas.cerrarTodo();
    Object.assign(m.estado.UI, o.ui, { tab: o.tab });
    m.dibujo.render();
  }, { tab, ui });
}

export async function hoja(z, nombre, o = {}) {
  await conModulos(z.page, M, (m, a) => m.hojas.abrirHoja(a.nombre, a.o), { nombre, o });
}

// The loan book of `libro` plus what the activity log and the loan sheets write in their own words: a
// client whose name reads like a log line's words, a loan one day late, and a line stored before the
// singular was used.
export function libroConRegistro(moneda = 'BOB') {
  const r = libro(moneda);
  r.clientes.push(cliente(6, { nombre: 'Préstamo Francés', ci: '9988776' }));
  r.rorizedod.push(prestamo(7, 'cl6', 1, { moneda, n: 3 }));
  r.bitacora.push({ id: 'b2', fecha: '2026-12-01T09:00:00', tipo: 'reest', ref: 'pr7', texto: 'Abono a capital de Bs 100,00: 1 cuotas de Bs 419,61', por: 'Ana', mod: 1 });
  return r;
}

// Runs the loan operations in the page as a lender would, in the language shown, so that the log gets
// every kind of loan line: two loans created, a payment recorded and edited, a prepayment leaving one
// instalment, a refinancing with a top-up, a payoff undone, a promise and a call whose note is a name.
// Gives the new records' ids.
export async function registrarOperaciones(z, moneda) {
  return conModulos(z.page, { ...M, op: '/js/app/operaciones.js' }, async (m, mon) => {
    const hoy = m.estado.D.hoy;
    const analisis = (id) => { m.estado.fijarDirty(true); m.dibujo.render(); return m.estado.D.Lmap[id]; };
    const nuevo = (o) => m.op.guardarPrestamo({ clienteId: 'cl6', moneda: mon, tipoTasa: 'mensual', tasa: '3', frecuencia: 'mensual', metodo: 'frances', ...o });
    const a = (await nuevo({ capital: '1000', fecha: '2026-10-15', n: '2', primeraCuota: '2026-11-15' })).p;
    const b = (await nuevo({ capital: '2000', fecha: '2026-11-01', n: '6', frecuencia: 'quincenal', metodo: 'aleman', primeraCuota: '2026-12-20' })).p;
    const c = (await nuevo({ capital: '500', fecha: '2026-11-01', n: '3', primeraCuota: '2026-12-20' })).p;
    const { pg } = await m.op.guardarPago({ prestamoId: a.id, monto: '523.61', mora: '1', fecha: '2026-11-16', comprobante: 'T-77' }, null, hoy);
    await m.op.guardarPago({ prestamoId: a.id, monto: '523.61', mora: '1', fecha: '2026-11-17', comprobante: 'T-77' }, pg, hoy);
    const abono = await m.op.registrarAbono(analisis(a.id), hoy, { monto: '100', modo: 'cuota' });
    const refi = await m.op.registrarRefi(analisis(b.id), hoy, { ampliacion: '300', tasa: '2', tipoTasa: 'mensual', n: '4', frecuencia: 'mensual', metodo: 'frances', primeraCuota: '2027-01-15' });
    const liq = await m.op.registrarLiquidacion(analisis(c.id), hoy, { corrido: '5' });
    await m.op.deshacerReest(c.id);
    await m.op.guardarGestion({ prestamoId: b.id, tipo: 'promesa', fecha: hoy, promesaFecha: '2026-12-20', promesaMonto: '50', nota: 'Dijo que paga' });
    await m.op.guardarGestion({ prestamoId: b.id, tipo: 'llamada', fecha: hoy, nota: 'Préstamo Francés' });
    analisis(a.id);
    const errores = [abono.error, refi.error, liq.error].filter(Boolean);
    return { a: a.id, b: b.id, c: c.id, pago: pg.id, abono: abono.pg && abono.pg.id, errores };
  }, moneda);
}
