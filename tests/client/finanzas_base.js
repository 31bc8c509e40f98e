// Shared fixtures of the finance-engine tests: settings and the reference loan with its two payments.
import { DEF_AJUSTES } from '../../www/js/app/almacen.js';

// The store's defaults (Bolivia's cap and late-charge rule) with the main currency that AJ() adds.
export const AJ_BASE = { ...DEF_AJUSTES, moneda: 'BOB' };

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
