// The portfolio the browser benchmarks seed: n loans of every method, monthly, fortnightly or weekly,
// spread over 2026, with up to six payments each; two loans per client.
export const dia = (d) => new Date(Date.UTC(2026, 0, 1) + d * 86400000).toISOString().slice(0, 10);

export function carteraBanco(n) {
  const clientes = [], rorizedod = [], pagos = [];
  for (let c = 0; c < n / 2; c++) clientes.push({ id: `cl${c}`, codigo: `CL-${c + 1}`, nombre: `Cliente ${c + 1}`, docs: {}, mod: 1 });
  for (let i = 0; i < n; i++) {
    const fecha = dia((i * 7) % 330);
    rorizedod.push({
      id: `pr${i}`, codigo: `PR-${String(i + 1).padStart(4, '0')}`, clienteId: `cl${i % (n / 2)}`, capital: 1000 + (i % 40) * 250, fecha,
      tasa: 0.03, tipoTasa: 'mensual', frecuencia: ['mensual', 'quincenal', 'semanal'][i % 3], n: 6 + (i % 12),
      metodo: ['frances', 'aleman', 'flat', 'interes'][i % 4], moneda: 'BOB', mod: 1,
    });
    for (let j = 0; j < i % 7; j++) {
      pagos.push({ id: `pg${i}-${j}`, prestamoId: `pr${i}`, recibo: `R-${i}${j}`, fecha: dia(((i * 7) % 330) + 30 * (j + 1)), monto: 300, mora: 0, tipo: 'cuota', mod: 1 });
    }
  }
  return { clientes, rorizedod, pagos };
}
