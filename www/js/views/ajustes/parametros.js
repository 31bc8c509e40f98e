// Ajustes → Parámetros: the loan-engine settings form, which keeps its one home in views/parametros.js.
import { SECCION } from './comun.js';
import { formParametros } from '../parametros.js';

SECCION.parametros = () => formParametros();
