// Writes www/js/ejemplo/registros.js, the records of the example loan book, from the short description
// below: plans and instalment amounts come from the finance engine itself, so every payment matches its
// plan and the restructuring is the tranche the engine would append. Run: node scripts/ejemplo-datos.js
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { cronograma } from '../www/js/core/finanzas/planes.js';
import { analizar } from '../www/js/core/finanzas/pagos.js';
import { planRefi } from '../www/js/core/finanzas/reest.js';
import { DEF_AJUSTES } from '../www/js/app/almacen.js';

const RAIZ = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const BASE = '2026-10-04';
const A = { ...DEF_AJUSTES, moneda: 'BOB' };

// People, numbers and addresses are made up.
const CLIENTES = [
  { nombre: 'Carmen Rojas Saucedo', ci: '6234518', nacimiento: '1984-03-12', civil: 'casado', celular: '71623451', direccion: 'Calle Los Tajibos 418', zona: 'Barrio Equipetrol', ocupacion: 'Comerciante de ropa', trabajo: 'Mercado Los Pozos, puesto 27', ingreso: 4500, vivienda: 'propia', refNombre: 'Julio Rojas', refRel: 'Hermano', refTel: '72145870', lat: -17.7694, lng: -63.1958, gpsFecha: '2026-05-04T10:20:00', fechaRegistro: '2026-05-04' },
  { nombre: 'Rubén Aguilera Justiniano', ci: '5871204', nacimiento: '1979-11-02', celular: '76034119', direccion: 'Av. Piraí 2215', zona: 'Villa 1ro de Mayo', ocupacion: 'Transportista', ingreso: 5200, vivienda: 'alquiler', fechaRegistro: '2026-01-15' },
  { nombre: 'Patricia Suárez Melgar', ci: '7390562', nacimiento: '1991-06-25', celular: '69087342', direccion: 'Calle Cochabamba 77', zona: 'Casco viejo', ocupacion: 'Costurera', ingreso: 2800, fechaRegistro: '2026-08-04' },
  { nombre: 'Fernando Chávez Ribera', ci: '4918377', nacimiento: '1975-01-30', celular: '70412586', direccion: 'Av. Santos Dumont 3120', zona: 'Plan Tres Mil', ocupacion: 'Mecánico', ingreso: 3500, fechaRegistro: '2026-08-21' },
  { nombre: 'Silvia Montaño Pedraza', ci: '8102739', nacimiento: '1988-09-14', celular: '77390214', direccion: 'Calle Velasco 915', zona: 'Barrio Urbarí', ocupacion: 'Enfermera', ingreso: 4800, fechaRegistro: '2025-09-10' },
  { nombre: 'Óscar Landívar Antelo', ci: '3645098', nacimiento: '1969-04-08', celular: '75521043', direccion: 'Radial 19, calle 4 n.º 36', zona: 'Barrio Hamacas', ocupacion: 'Carpintero', ingreso: 3900, fechaRegistro: '2026-03-01' },
  { nombre: 'Gabriela Vaca Roca', ci: '9027613', nacimiento: '1995-12-19', celular: '68145590', direccion: 'Av. Radial 26 n.º 1401', zona: 'Villa Primero de Mayo', ocupacion: 'Vendedora de comida', ingreso: 2500, fechaRegistro: '2026-06-12' },
].map((c, i) => ({ id: `clej${i + 1}`, codigo: `CL-${String(i + 1).padStart(3, '0')}`, ciExp: 'SC', ciudad: 'Santa Cruz de la Sierra', docs: {}, ...c }));

// `pagadas`: how many instalments were paid, each on its due date.
const PRESTAMOS = [
  // due today, with the file's photos: collateral and the signed contract
  { cl: 1, capital: 5000, fecha: '2026-05-04', tasa: 0.025, n: 12, frecuencia: 'mensual', metodo: 'frances', pagadas: 4, garantiaTipo: 'vehiculo', garantiaValor: 6500, garantiaDetalle: 'Motocicleta Honda 150 cc, placa 3456-XYZ' },
  // four months in arrears: past the lawyer's threshold, one call and a broken promise
  { cl: 2, capital: 8000, fecha: '2026-01-15', tasa: 0.025, n: 10, frecuencia: 'mensual', metodo: 'aleman', pagadas: 4, garantiaTipo: 'personal', garanteNombre: 'Mirna Justiniano', garanteCi: '5012388', garanteTel: '70988123' },
  // weekly, flat interest, up to date
  { cl: 3, capital: 2000, fecha: '2026-08-04', tasa: 0.02, n: 12, frecuencia: 'semanal', metodo: 'flat', pagadas: 8 },
  // every 15 days, interest only, due tomorrow
  { cl: 4, capital: 3000, fecha: '2026-08-21', tasa: 0.025, n: 6, frecuencia: 'quincenal', metodo: 'interes', pagadas: 2 },
  // repaid
  { cl: 5, capital: 4000, fecha: '2025-09-10', tasa: 0.025, n: 12, frecuencia: 'mensual', metodo: 'frances', pagadas: 12 },
  // refinanced in August, up to date on the new plan
  { cl: 6, capital: 6000, fecha: '2026-03-01', tasa: 0.025, n: 12, frecuencia: 'mensual', metodo: 'frances', pagadas: 4, refi: { fecha: '2026-08-20', n: 8, primeraCuota: '2026-09-20', pagadas: 1 } },
  // three weeks late with a pending promise
  { cl: 7, capital: 2500, fecha: '2026-06-12', tasa: 0.025, n: 6, frecuencia: 'mensual', metodo: 'frances', pagadas: 2 },
  // the second loan of a client, weekly, just started
  { cl: 3, capital: 1500, fecha: '2026-09-22', tasa: 0.02, n: 8, frecuencia: 'semanal', metodo: 'frances', pagadas: 1, notas: 'Capital para máquina de coser' },
];

const docs = [];
const pagos = [];
let recibo = 0;
const pago = (p, fecha, monto, nota = '') => {
  recibo += 1;
  const pg = {
    id: `pgej${recibo}`, prestamoId: p.id, recibo: `R-${String(recibo).padStart(5, '0')}`, fecha, monto, mora: 0,
    tipo: 'cuota', modalidad: recibo % 4 === 0 ? 'qr' : 'efectivo', comprobante: '', por: '', nota,
  };
  pagos.push(pg);
  return pg;
};

// the first client's full file
CLIENTES[0].docs = { rostro: 'fej1', ci_a: 'fej2', ci_r: 'fej3', huella: 'fej4', firma: 'fej5', fachada: 'fej6' };
for (const c of CLIENTES) docs.push({ collection: 'clientes', id: c.id, data: sinId(c) });

PRESTAMOS.forEach((d, i) => {
  const p = {
    id: `prej${i + 1}`, codigo: `PR-${String(i + 1).padStart(4, '0')}`, clienteId: `clej${d.cl}`, moneda: 'BOB',
    capital: d.capital, fecha: d.fecha, tasa: d.tasa, tipoTasa: 'mensual', n: d.n, frecuencia: d.frecuencia, metodo: d.metodo,
    // within Bolivia's cap: interest and late charge together stay under 3 % a month
    mora: 0.00015, garantiaTipo: d.garantiaTipo || 'ninguna', situacion: 'vigente', notas: d.notas || '',
  };
  for (const k of ['garantiaValor', 'garantiaDetalle', 'garanteNombre', 'garanteCi', 'garanteTel']) if (d[k]) p[k] = d[k];
  // the first loan carries a collateral photo and the contract signed on the screen (www/js/ejemplo/fotos.js)
  if (i === 0) {
    p.adjuntos = [{ id: 'fej7', tipo: 'garantia', fecha: '2026-05-04T10:30:00' }];
    p.firmaContrato = 'fej8';
  }
  const suyos = [];
  const filas = cronograma(p).rows;
  for (const f of filas.slice(0, d.pagadas)) suyos.push(pago(p, f.fecha, f.cuota));
  if (d.refi) {
    const a = analizar(p, suyos, [], A, d.refi.fecha);
    const plan = planRefi(a, d.refi.fecha, {
      ampliacion: 0, tasa: 0.022, tipoTasa: 'mensual', n: d.refi.n, frecuencia: 'mensual', metodo: 'frances',
      primeraCuota: d.refi.primeraCuota, intPend: 'prorratear', mora: 'condonar',
    });
    if (plan.error) throw new Error(plan.error);
    const t = { ...plan.t, orden: 1 };
    delete t.sinDomingos;
    p.reest = [t];
    const nuevas = cronograma(p).rows.filter((f) => f.tramo === 1);
    for (const f of nuevas.slice(0, d.refi.pagadas)) suyos.push(pago(p, f.fecha, f.cuota));
  }
  docs.push({ collection: 'rorizedod', id: p.id, data: sinId(p) });
});
for (const pg of pagos) docs.push({ collection: 'pagos', id: pg.id, data: sinId(pg) });

const GESTIONES = [
  { id: 'gej1', prestamoId: 'prej2', clienteId: 'clej2', tipo: 'llamada', fecha: '2026-09-20T09:15:00', nota: 'Dice que el camión está en el taller' },
  { id: 'gej2', prestamoId: 'prej2', clienteId: 'clej2', tipo: 'promesa', fecha: '2026-09-25T17:40:00', promesaFecha: '2026-09-30', promesaMonto: 1200, nota: 'Pagará al cobrar un flete' },
  { id: 'gej3', prestamoId: 'prej7', clienteId: 'clej7', tipo: 'promesa', fecha: '2026-10-02T11:05:00', promesaFecha: '2026-10-05', promesaMonto: 460, nota: 'Espera el pago de un pedido' },
];
for (const g of GESTIONES) docs.push({ collection: 'gestiones', id: g.id, data: sinId(g) });

const CAJA = [
  { id: 'cjej1', tipo: 'gasto', fecha: '2026-09-15', monto: 350, nota: 'Combustible para cobranza' },
  { id: 'cjej2', tipo: 'retiro', fecha: '2026-09-30', monto: 1500, nota: 'Retiro de ganancias de septiembre' },
];
for (const x of CAJA) docs.push({ collection: 'caja', id: x.id, data: sinId(x) });

function sinId(r) {
  const c = { ...r };
  delete c.id;
  return c;
}

const lineas = docs.map((d) => '  ' + JSON.stringify(d) + ',');
const texto = `// The records of the example loan book, written for ${BASE}; generated by scripts/ejemplo-datos.js.
export const REGISTROS = [
${lineas.join('\n')}
];
`;
fs.writeFileSync(path.join(RAIZ, 'www/js/ejemplo/registros.js'), texto);
const cuenta = {};
for (const d of docs) cuenta[d.collection] = (cuenta[d.collection] || 0) + 1;
console.log(cuenta, docs.length);
