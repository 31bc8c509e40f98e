// Shared fixtures of the finance-engine tests: settings and the reference loan with its two payments.
export const AJ_BASE = {
  tol: 0.5, moraDef: 0.0005, baseMora: 'capital', diasGracia: 0, diasAnticipo: 1,
  moraTope: true, tasaMax: 0.03, topeValor: 0.03, topeUnidad: 'mensual', topeHasta: '',
  moraRegla: { tipo: 'conjunto' }, capitalInicial: 0, moneda: 'BOB', tasas: {},
};

export const ajustes = (o = {}) => ({ ...AJ_BASE, ...o });

// The same settings with no cap, so late charges run at the agreed rate.
export const SIN_TOPE = ajustes({ tasaMax: 0, moraRegla: { tipo: 'ninguno' } });

// 10000 at 3 % monthly, French, 12 monthly instalments of 1004.62 from 2026-01-15.
export const REF = {
  id: 'pr-ref', clienteId: 'cl-1', capital: 10000, fecha: '2026-01-15', tasa: 0.03, tipoTasa: 'mensual',
  frecuencia: 'mensual', n: 12, metodo: 'frances',
};

export const PAGOS_REF = [
  { id: 'pg-1', prestamoId: 'pr-ref', recibo: 'R-00001', fecha: '2026-02-15', monto: 1004.62, mora: 0, tipo: 'cuota' },
  { id: 'pg-2', prestamoId: 'pr-ref', recibo: 'R-00002', fecha: '2026-03-20', monto: 1004.62, mora: 0, tipo: 'cuota' },
];
