// The registries every screen and sheet plugs into: named actions, form handlers and sheets, the
// screens and tab views, and the hooks through which later modules join the drawing and start-up.

// name → (element, event) => …
export const ACT = {};
// name → (form, event) => …
export const SUBMIT = {};
// name → { dibujar(o) → markup, despues?(o, elemento) }
export const HOJA = {};
// auth screen name ("region", "terminos", "login", …) → () => markup
export const PANTALLA = {};
// tab name ("inicio", "clientes", …) → () => markup
export const VISTA = {};
// live updates: field id → (field, event) => …, for input and change events
export const ENTRADA = {};
export const CAMBIO = {};
// forms whose every keystroke or change goes to one routine (loan form, simulator, …): form name → fn
export const ENTRADA_FORM = {};

// Optional routines of other modules; each stays null until its module registers it.
export const GANCHO = {
  programarAvisos: null, // reschedules the daily notices after the figures change
  syncInd: null,         // updates the synchronisation indicator
  barraTabs: null,       // markup of the tab bar
  bannerDemo: null,      // markup of the demo banner
  ejemplosLegado: null,  // () => null or { clientes, prestamos }: example records of an older version
  avisoEjemplo: null,    // markup of the home screen's warning about those records ('' when none)
  tarjetaEjemplos: null, // markup of the settings' card about those records ('' when none)
  bannerTope: null,      // markup of the expired legal cap banner
  demo: null,            // () => true while demo mode is on
  prepararDemo: null,    // start sequence in demo mode
  iniciarRelevo: null,   // desktop: serve the relayed synchronisation requests
  iniciarEscucha: null,  // desktop: synchronisation listener
  syncSilencioso: null,  // silent synchronisation after coming back
  sincronizar: null,     // phone: a run now, e.g. right after pairing: ({ visible, progreso, par }) => Promise
  estadoSync: null,      // () => { estado, detalle, corriendo, progreso, ultima } of the last or current run
  tarjetaPaquete: null,  // markup of Ajustes → Sincronizar's card for sending and receiving a package
  recibirSobre: null,    // file sync: a sync file chosen in "Recibir paquete" (parsed JSON)
  web: null,           // installable web mode: { registrarSW, pedirPersistencia, debeInstalar, aplicarVersionSiPuede }
  hayDoc: null,          // (type) => true when the documents' table can make that document
  enviarExpediente: null, // (loan id, lawyer, options, delivery action): the collection file to a lawyer
  paginasContrato: null, // async (doc, analysis): the contract pages drawn into a PDF under way
};
