// Loads the loan side of the interface: the loans tab, the loan sheets, collection actions, the cash book,
// the parameters and the legal notes, each registering itself in the shared registries.
import './lista.js';
import './detalle.js';
import './formulario.js';
import './cobro.js';
import './reest.js';
import './simulador.js';
import '../gestiones.js';
import '../caja.js';
import '../parametros.js';
import '../legal.js';
import '../../i18n/prestamos.js';
