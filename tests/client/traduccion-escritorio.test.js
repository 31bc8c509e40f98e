// Desktop wording on a Windows PC: applied after translation, also to Spanish, in list order.
import { test } from 'node:test';
import assert from 'node:assert/strict';

globalThis.ZELTO_ESCRITORIO = { so: 'windows', token: 't' };
globalThis.ZeltoDesktop = { idioma: () => { throw new Error('the desktop is not told the language'); } };
const { tr } = await import('../../www/js/core/traduccion.js');
const { aplicarRegion } = await import('../../www/js/core/region.js');
const { registrar } = await import('../../www/js/i18n/tabla.js');

registrar({ 'Copia de este teléfono': ['Copy of this phone', 'Cópia deste celular'] });

const casos = [
  ['es', 'Guardar en el teléfono', 'Guardar en la PC'],
  ['es', 'Guardar el PDF en el teléfono', 'Guardar el PDF en la PC'],
  ['es', 'Abre los ajustes del teléfono.', 'Abre la configuración de Windows.'],
  ['es', 'Los archivos van a Descargas/Zelto', 'Los archivos van a Documentos\\Zelto'],
  ['es', 'Este teléfono y este teléfono', 'Esta PC y esta PC'],
  ['en', 'Copia de este teléfono', 'Copy of this PC'],
  ['pt', 'Copia de este teléfono', 'Cópia deste PC'],
  ['es', 'Vincular con mi PC', 'Vincular con mi PC'],
  ['es', 'No se pudo abrir el almacenamiento del teléfono.', 'No se pudo abrir el almacenamiento de la PC.'],
  ['en', 'No se pudo abrir el almacenamiento del teléfono.', "Couldn't open this PC's storage."],
  ['pt', 'No se pudo abrir el almacenamiento del teléfono.', 'Não foi possível abrir o armazenamento deste PC.'],
  ['en', 'No se pudo guardar en el teléfono. Revisa el espacio disponible.', "Couldn't save to the PC. Check the available space."],
  ['pt', 'No se pudo guardar en el teléfono. Revisa el espacio disponible.', 'Não foi possível salvar no PC. Verifique o espaço disponível.'],
];
for (const [lang, es, y] of casos) {
  test(`${lang}: ${es}`, () => {
    aplicarRegion({ lang });
    assert.equal(tr(es), y);
  });
}
