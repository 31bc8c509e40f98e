// What the Word and Excel writers share of XML: text made safe for it, the declaration, and the
// package's content types and relationship parts. Pure: no DOM.

export const CAB_XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
export const NS_REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const NS_PAQUETE = 'http://schemas.openxmlformats.org/package/2006';

const ENTIDADES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };
// What XML 1.0 cannot hold at all, not even as a reference: control characters but tab, line feed and
// carriage return; a surrogate without its pair (the u flag lets a whole pair through); U+FFFE, U+FFFF.
// eslint-disable-next-line no-control-regex -- those control characters are what it matches
const PROHIBIDOS = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ud800-\udfff\ufffe\uffff]/gu;

// Text for an XML element or attribute: the five entities escaped, forbidden characters dropped (one
// in a client's name would otherwise leave a file no reader opens).
export const escXml = (s) => String(s).replace(PROHIBIDOS, '').replace(/[&<>"']/g, (c) => ENTIDADES[c]);

// [Content_Types].xml: the defaults for .rels and .xml, then [parte, tipo] overrides.
export const tiposContenido = (partes) => `${CAB_XML}<Types xmlns="${NS_PAQUETE}/content-types">`
  + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
  + partes.map(([parte, tipo]) => `<Override PartName="${parte}" ContentType="${tipo}"/>`).join('') + '</Types>';

// A relationships part: [tipo, destino, externo] → rId1, rId2… in order; a type without a scheme is
// one of the office document's own.
export const relaciones = (lista) => `${CAB_XML}<Relationships xmlns="${NS_PAQUETE}/relationships">${lista.map(([tipo, destino, externo], i) => `<Relationship Id="rId${i + 1}" Type="${tipo.includes(':') ? tipo : `${NS_REL}/${tipo}`}" Target="${escXml(destino)}"${externo ? ' TargetMode="External"' : ''}/>`).join('')}</Relationships>`;
