// Desktop wording on a Mac: the Windows phrases become the Mac's, "PC" becomes "Mac", except the pairing button.
import { test } from 'node:test';
import assert from 'node:assert/strict';

globalThis.ZELTO_ESCRITORIO = { so: 'darwin', token: 't' };
globalThis.ZeltoDesktop = {};
const { tr } = await import('../../www/js/core/traduccion.js');
const { aplicarRegion } = await import('../../www/js/core/region.js');
const P = await import('../../www/js/core/puente.js');

test('flags of a Mac desktop', () => assert.deepEqual([P.ESCRITORIO, P.MAC, P.MOVIL], [true, true, false]));

const casos = [
  ['es', 'Abre los ajustes del teléfono.', 'Abre los Ajustes del Sistema.'],
  ['es', 'Guardar en el teléfono', 'Guardar en la Mac'],
  ['es', 'Descargas/Zelto', 'Documentos/Zelto'],
  ['es', 'Zelto para Windows', 'Zelto para Mac'],
  ['es', 'Vincular con mi PC', 'Vincular con mi PC'],
  ['es', 'PCs y la PC', 'PCs y la Mac'],
  ['en', 'Pair with my PC', 'Pair with my PC'],
  ['en', 'Windows Firewall', 'macOS firewall'],
  ['pt', 'Vincular com meu PC', 'Vincular com meu PC'],
];
for (const [lang, es, y] of casos) {
  test(`${lang}: ${es}`, () => {
    aplicarRegion({ lang });
    assert.equal(tr(es), y);
  });
}
