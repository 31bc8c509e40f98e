// Entries of the synchronisation runs: the phone's progress and messages, the indicator and the PC's log line.
import { registrar } from './tabla.js';

registrar({
  'No se encontró la PC en esta red Wi-Fi. Revisa que Zelto esté abierto en la PC y que los dos equipos estén en la misma red.': [
    'The PC was not found on this Wi-Fi network. Check that Zelto is open on the PC and that both devices are on the same network.',
    'O PC não foi encontrado nesta rede Wi-Fi. Verifique se o Zelto está aberto no PC e se os dois aparelhos estão na mesma rede.'],
  'Esa PC ya tiene otra cuenta de Zelto. Para usarla con este teléfono, borra sus datos en la PC (Ajustes → Cuenta → Borrar todos los datos) y vuelve a vincularla.': [
    'That PC already has another Zelto account. To use it with this phone, erase its data on the PC (Settings → Account → Erase all data) and pair it again.',
    'Esse PC já tem outra conta do Zelto. Para usá-lo com este celular, apague os dados dele no PC (Ajustes → Conta → Apagar todos os dados) e vincule-o de novo.'],
  'La PC ya no reconoce este equipo. Vuelve a vincularlos.': [
    'The PC no longer recognises this device. Pair them again.',
    'O PC não reconhece mais este aparelho. Vincule-os de novo.'],
  'Zelto está instalado en la PC, pero su ventana está cerrada. Ábrelo en la PC e inténtalo de nuevo.': [
    'Zelto is installed on the PC, but its window is closed. Open it on the PC and try again.',
    'O Zelto está instalado no PC, mas a janela dele está fechada. Abra-o no PC e tente de novo.'],
  'La PC está atendiendo otra sincronización. Inténtalo de nuevo en un momento.': [
    'The PC is busy with another sync. Try again in a moment.',
    'O PC está atendendo outra sincronização. Tente de novo em instantes.'],
  'Zelto está abierto en la PC, pero en modo demostración o con la sincronización apagada.': [
    'Zelto is open on the PC, but in demo mode or with sync turned off.',
    'O Zelto está aberto no PC, mas em modo de demonstração ou com a sincronização desligada.'],
  'La PC no respondió. Inténtalo de nuevo.': ['The PC did not respond. Try again.', 'O PC não respondeu. Tente de novo.'],
  'No se pudo sincronizar: {*}': ['Could not sync: {*}', 'Não foi possível sincronizar: {*}'],
  'Buscando la PC en {*}…': ['Looking for the PC at {*}…', 'Procurando o PC em {*}…'],
  'Buscando la PC en la red Wi-Fi…': ['Looking for the PC on the Wi-Fi network…', 'Procurando o PC na rede Wi-Fi…'],
  'Intercambiando datos…': ['Exchanging data…', 'Trocando dados…'],
  'Enviando fotos {0}–{1} de {2}…': ['Sending photos {0}–{1} of {2}…', 'Enviando fotos {0}–{1} de {2}…'],
  'Recibiendo fotos {0}–{1} de {2}…': ['Receiving photos {0}–{1} of {2}…', 'Recebendo fotos {0}–{1} de {2}…'],
  'Al día con {*}: no había cambios.': ['Up to date with {*}: there were no changes.', 'Em dia com {*}: não havia mudanças.'],
  'Sincronizado con {*}: {0} {0:cambio|cambios}, {1} {1:foto|fotos}.': [
    'Synced with {*}: {0} {0:change|changes}, {1} {1:photo|photos}.',
    'Sincronizado com {*}: {0} {0:mudança|mudanças}, {1} {1:foto|fotos}.'],
  'Sincronizado con {*}: {0} {0:cambio|cambios}.': [
    'Synced with {*}: {0} {0:change|changes}.', 'Sincronizado com {*}: {0} {0:mudança|mudanças}.'],
  'Datos recibidos de {*}. Entra con la contraseña de tu cuenta.': [
    'Data received from {*}. Sign in with your account password.',
    'Dados recebidos de {*}. Entre com a senha da sua conta.'],
  'Sincronizando…': ['Syncing…', 'Sincronizando…'],
  'Sincronizado a las {0}': ['Synced at {0}', 'Sincronizado às {0}'],
  'Vinculado con {*}': ['Paired with {*}', 'Vinculado com {*}'],
  'Teléfono': ['Phone', 'Celular'],
});
