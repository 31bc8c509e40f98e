// Screenshots of the loan screens and sheets at phone and desktop widths over a small mixed portfolio,
// each checked for its title and for page errors; the PNGs land in tests/e2e/salida for review.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, enApp, conModulos } from './arnes.js';

const M = { estado: '/js/app/estado.js', dibujo: '/js/app/dibujo.js', hojas: '/js/app/hojas.js' };

const base = { tipoTasa: 'mensual', frecuencia: 'mensual', metodo: 'frances', moneda: 'BOB', situacion: 'vigente' };
const SEMILLA = {
  clientes: [
    { id: 'cl-1', codigo: 'CL-001', nombre: 'Ana Pérez Rojas', celular: '70012345', ci: '4455667' },
    { id: 'cl-2', codigo: 'CL-002', nombre: 'Jorge Vargas', celular: '71122334' },
    { id: 'cl-3', codigo: 'CL-003', nombre: 'María Fernanda Quiroga Salvatierra' },
  ],
  rorizedod: [
    { ...base, id: 'pr-1', codigo: 'PR-0001', clienteId: 'cl-1', capital: 10000, fecha: '2026-01-15', tasa: 0.03, n: 12, garantiaTipo: 'personal', garanteNombre: 'Luis Pérez', garanteCi: '1234567', garantiaValor: 5000, notas: 'Paga en efectivo los viernes.' },
    { ...base, id: 'pr-2', codigo: 'PR-0002', clienteId: 'cl-2', capital: 3000, fecha: '2026-02-01', tasa: 0.025, n: 6, metodo: 'aleman' },
    { ...base, id: 'pr-3', codigo: 'PR-0003', clienteId: 'cl-3', capital: 1500, fecha: '2026-03-20', tasa: 0.03, n: 20, frecuencia: 'semanal', reest: [{ tipo: 'abono', modo: 'cuota', orden: 1, corte: 0, fecha: '2026-03-22', capital: 1000, tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'semanal', n: 20, metodo: 'frances', primeraCuota: '2026-03-27', extra: 0, abono: 500, pagoId: 'pg-9' }] },
  ],
  pagos: [
    { id: 'pg-1', prestamoId: 'pr-1', recibo: 'R-00001', fecha: '2026-02-15', monto: 1004.62, mora: 0, tipo: 'cuota', modalidad: 'efectivo', por: 'Rosa' },
    { id: 'pg-2', prestamoId: 'pr-1', recibo: 'R-00002', fecha: '2026-03-20', monto: 1014.62, mora: 10, tipo: 'cuota', modalidad: 'qr', comprobante: '88123', por: 'Rosa' },
    { id: 'pg-3', prestamoId: 'pr-2', recibo: 'R-00003', fecha: '2026-03-01', monto: 575, mora: 0, tipo: 'cuota', modalidad: 'transferencia', por: 'Rosa' },
    { id: 'pg-9', prestamoId: 'pr-3', recibo: 'R-00004', fecha: '2026-03-22', monto: 500, mora: 0, tipo: 'abono', modalidad: 'efectivo', por: 'Rosa', nota: 'Abono a capital (reduce cuota)' },
  ],
  gestiones: [{ id: 'g-1', prestamoId: 'pr-2', clienteId: 'cl-2', tipo: 'promesa', fecha: '2026-04-02T09:30:00', promesaFecha: '2026-04-05', promesaMonto: 570, nota: 'Dice que cobra el viernes' }],
};

const VISTAS = [['cartera', 'Capital colocado'], ['agenda', 'Cuotas pendientes'], ['cobros', 'Cobrado']];
const HOJAS = [
  ['prestamoDet', { id: 'pr-1' }, 'Ana Pérez Rojas'], ['prestamoDet', { id: 'pr-3' }, 'Reestructuraciones'],
  ['prestamoForm', {}, 'Nuevo préstamo'], ['prestamoForm', { id: 'pr-1' }, 'Editar préstamo'],
  ['pago', { prestamo: 'pr-2' }, 'Registrar cobro'], ['recibo', { id: 'pg-2' }, 'Recibo de pago'],
  ['abono', { id: 'pr-1' }, 'Abono a capital'], ['refi', { id: 'pr-2' }, 'Refinanciar'], ['liquidar', { id: 'pr-1' }, 'Liquidar préstamo'],
  ['gestion', { prestamo: 'pr-2' }, 'Gestión de cobranza'], ['caja', {}, 'Movimiento de caja'], ['simulador', {}, 'Simulador'],
];

const abiertos = [];
after(async () => { for (const z of abiertos) await z.cerrar(); });

for (const ancho of [390, 1280]) {
  test(`loan screens and sheets at ${ancho} px`, async () => {
    const z = await abrir({ reloj: '2026-04-10T10:00:00', ancho, alto: ancho === 390 ? 844 : 800 });
    abiertos.push(z);
    await z.sembrar(SEMILLA);
    await enApp(z.page);
    for (const [vista, titulo] of VISTAS) {
      await conModulos(z.page, M, (m, v) => { m.estado.UI.tab = 'rorizedod'; m.estado.UI.pre = v; m.dibujo.render(); }, vista);
      assert.match(await z.page.textContent('#main'), new RegExp(titulo));
      await z.captura(`prestamos-${vista}-${ancho}`);
    }
    for (const [nombre, o, titulo] of HOJAS) {
      await conModulos(z.page, M, (m, [n, op]) => { m.hojas.cerrarTodo(); m.hojas.abrirHoja(n, op); }, [nombre, o]);
      await z.page.waitForTimeout(250);
      assert.match(await z.page.textContent('#sheet'), new RegExp(titulo), nombre);
      await z.captura(`hoja-${nombre}${o.id ? '-' + o.id : ''}-${ancho}`);
    }
    assert.deepEqual(z.errores, []);
  });
}
