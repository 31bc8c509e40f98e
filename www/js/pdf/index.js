// The documents module: registers each PDF document with the dispatcher and the actions of the buttons
// that were waiting for it. The PDF library itself is loaded only when the first document is made.
import '../i18n/pdf.js';
import './generar.js';
import './plan.js';
import './recibo.js';
import './informe.js';
import './expediente.js';
import './cartera.js';
import './contrato.js';
