// The media module: registers the actions that make the client file's tiles, the loans' photo sections,
// the contract signature and the lender's signature card appear and work.
import '../i18n/media.js';
import { ACT, GANCHO } from '../views/registro.js';
import { MOVIL } from '../core/puente.js';
import { accionDoc, agregarAdjunto, verAdjunto } from './visor.js';
import { firmarContrato, firmarAcreedor } from './firma.js';
import { rehacerMapas } from './mapa.js';

Object.assign(ACT, {
  doc: (el) => accionDoc(el.dataset.cliente, el.dataset.k),
  'firmar-contrato': (el) => firmarContrato(el.dataset.id),
  'firmar-acreedor': () => firmarAcreedor(),
  'adjunto-agregar': (el) => agregarAdjunto(el.dataset.id, el.dataset.tipo),
  'adjunto-ver': (el) => verAdjunto(el.dataset.id, el.dataset.foto),
});

// The phone app redraws its stored maps once, a while after opening (never on the desktop or in the demo).
if (MOVIL) setTimeout(() => { if (!(GANCHO.demo && GANCHO.demo())) rehacerMapas().catch(() => {}); }, 9000);
