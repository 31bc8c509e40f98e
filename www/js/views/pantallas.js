// Loads the home, clients, reports, lawyer and settings screens with their sheets, each registering itself in the
// shared registries, and their translations.
import './inicio.js';
import './clientes/lista.js';
import './clientes/ficha.js';
import './reportes.js';
import './abogado.js';
import './ajustes/index.js';
import '../i18n/pantallas.js';
import '../i18n/libro.js';
import '../i18n/acceso.js';
