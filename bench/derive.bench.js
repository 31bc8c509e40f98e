// Times `derive` over generated portfolios of 1,000 and 10,000 loans: every frequency and method, about
// ten payments per loan, some restructured, a few in a second currency. Prints first-run and warm figures.
import { performance } from 'node:perf_hooks';
import { derive } from '../www/js/core/finanzas/cartera.js';
import { addDays, edate } from '../www/js/core/valores.js';
import { DEF_AJUSTES } from '../www/js/app/almacen.js';

const HOY = '2026-10-15';
const FRECUENCIAS = [['diario', 40], ['semanal', 16], ['quincenal', 12], ['mensual', 12], ['bimestral', 6], ['trimestral', 4]];
const METODOS = ['frances', 'aleman', 'flat', 'interes'];

// Small seeded generator so every run measures the same portfolio.
function azar(semilla) {
  let s = semilla >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function cartera(nPrestamos, semilla) {
  const r = azar(semilla);
  const ent = (a, b) => a + Math.floor(r() * (b - a + 1));
  const col = { clientes: {}, rorizedod: {}, pagos: {}, gestiones: {}, caja: {} };
  const nClientes = Math.ceil(nPrestamos / 2);
  for (let c = 0; c < nClientes; c++) col.clientes['cl' + c] = { id: 'cl' + c, nombre: `Cliente ${c}`, docs: {} };
  let recibo = 0;
  for (let x = 0; x < nPrestamos; x++) {
    const [frecuencia, nBase] = FRECUENCIAS[x % FRECUENCIAS.length];
    const n = Math.max(1, nBase + ent(-2, 4));
    const fecha = addDays(HOY, -ent(0, 420));
    const p = {
      id: 'pr' + x, clienteId: 'cl' + ent(0, nClientes - 1), capital: ent(50, 5000) * 10, fecha,
      tasa: ent(10, 50) / 1000, tipoTasa: 'mensual', frecuencia, n, metodo: METODOS[ent(0, 3)],
      moneda: r() < 0.1 ? 'USD' : 'BOB', sinDomingos: frecuencia === 'diario' || undefined,
    };
    const cuota = (p.capital * (1 + p.tasa * 3)) / n;
    if (r() < 0.15) {
      const corte = ent(1, Math.min(6, n));
      const desde = frecuencia === 'mensual' ? edate(fecha, corte) : addDays(fecha, corte * 7);
      p.reest = [{
        tipo: 'refinanciamiento', orden: 1, corte, fecha: desde, capital: Math.round(p.capital * 0.7), tasa: p.tasa,
        tipoTasa: 'mensual', frecuencia: 'mensual', n: ent(3, 12), metodo: 'frances', primeraCuota: edate(desde, 1),
        extra: ent(0, 300), ampliacion: r() < 0.5 ? 1000 : 0, condonado: { interes: 0, mora: 0 },
      }];
    }
    const nPagos = ent(6, 14);
    for (let j = 0; j < nPagos; j++) {
      const f = addDays(fecha, Math.round(((j + 1) * 420) / (nPagos + 1)) - ent(0, 20));
      if (f > HOY) break;
      const id = `pg${x}-${j}`;
      col.pagos[id] = { id, prestamoId: p.id, recibo: 'R-' + String(++recibo).padStart(6, '0'), fecha: f, monto: Math.round(cuota * (0.6 + r())), mora: r() < 0.2 ? ent(1, 30) : 0, tipo: 'cuota' };
    }
    if (r() < 0.2) {
      const id = 'g' + x;
      col.gestiones[id] = { id, prestamoId: p.id, clienteId: p.clienteId, tipo: 'promesa', fecha: addDays(HOY, -ent(1, 20)) + 'T10:00:00', promesaFecha: addDays(HOY, ent(-10, 5)), promesaMonto: Math.round(cuota) };
    }
    col.rorizedod[p.id] = p;
  }
  for (let k = 0; k < 200; k++) col.caja['cj' + k] = { id: 'cj' + k, tipo: ['aporte', 'retiro', 'gasto'][k % 3], fecha: addDays(HOY, -k), monto: ent(10, 1000) };
  return col;
}

const A = { ...DEF_AJUSTES, moneda: 'BOB', tasas: { USD: 6.96 } };
const mediana = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Wall time and this process's CPU time: on a machine shared with other work the CPU figure is the steadier one.
function medir(fn) {
  const c = process.cpuUsage();
  const t = performance.now();
  const r = fn();
  const cpu = process.cpuUsage(c);
  return [r, performance.now() - t, (cpu.user + cpu.system) / 1000];
}

const ms = (x) => x.toFixed(1) + ' ms';
const cifra = (xs) => `${ms(mediana(xs.map((x) => x[0])))} (CPU ${ms(mediana(xs.map((x) => x[1])))})`;

// The situations a rebuild meets: the first one in a fresh process (code not yet optimised); every record
// new to it (as after loading another backup); nothing changed since the last one; one payment recorded
// (one loan to analyse again); the date changed (every loan analysed again, as after midnight). The
// agenda is built when a screen first reads it, so its cost is given apart.
for (const n of [1000, 10000]) {
  const col = cartera(n, 42 + n);
  const [D, pared, cpu] = medir(() => derive(col, A, HOY));
  const vueltas = n > 5000 ? 8 : 24;
  const nuevos = [], igual = [], unPago = [], otraFecha = [], agenda = [];
  for (let k = 0; k < vueltas; k++) {
    derive(col, A, HOY);
    igual.push(medir(() => derive(col, A, HOY)).slice(1));
    const id = 'bench-' + k;
    col.pagos[id] = { id, prestamoId: 'pr' + k, recibo: 'R-9' + String(k).padStart(5, '0'), fecha: HOY, monto: 100, mora: 0, tipo: 'cuota' };
    const Dk = medir(() => derive(col, A, HOY));
    unPago.push(Dk.slice(1));
    agenda.push(medir(() => Dk[0].agenda.length).slice(1));
    const dia = addDays(HOY, (k % 2) + 1);
    otraFecha.push(medir(() => derive(col, A, dia)).slice(1));
  }
  for (let k = 0; k < vueltas; k++) {
    const copia = structuredClone(col);
    nuevos.push(medir(() => derive(copia, A, HOY)).slice(1));
  }
  const cuotas = D.L.reduce((s, a) => s + a.rows.length, 0);
  console.log(`derive ${n} préstamos (${Object.keys(col.pagos).length} pagos, ${cuotas} cuotas, ${D.cartera.enMora.length} en mora; medianas de ${vueltas})`);
  console.log(`  primera vez: ${ms(pared)} (CPU ${ms(cpu)}); todos los registros nuevos: ${cifra(nuevos)}`);
  console.log(`  sin cambios: ${cifra(igual)}; tras un pago: ${cifra(unPago)}; tras cambiar la fecha: ${cifra(otraFecha)}`);
  console.log(`  agenda al leerla: ${cifra(agenda)}`);
}
