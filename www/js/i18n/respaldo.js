// Entries of backups, restoring and packages: Ajustes → Respaldo, the restore screen of a first start,
// the messages of opening a file, and the activity log's lines about them.
import { registrar } from './tabla.js';

registrar({
  // making a backup
  'Respaldo en Gmail': ['Backup to Gmail', 'Backup no Gmail'],
  'Aún no hiciste ningún respaldo.': ["You haven't made any backup yet.", 'Você ainda não fez nenhum backup.'],
  'Último respaldo: {0} a las {1} (con fotos, {2} MB).': ['Last backup: {0} at {1} (with photos, {2} MB).', 'Último backup: {0} às {1} (com fotos, {2} MB).'],
  'Último respaldo: {0} a las {1} (sin fotos, {2} MB).': ['Last backup: {0} at {1} (without photos, {2} MB).', 'Último backup: {0} às {1} (sem fotos, {2} MB).'],
  'Se abre el menú Compartir con el archivo de respaldo: elige Gmail o Mail y envíatelo a tu correo.': [
    'The Share menu opens with the backup file: choose Gmail or Mail and send it to your e-mail.',
    'O menu Compartilhar abre com o arquivo de backup: escolha Gmail ou Mail e envie-o para o seu e-mail.'],
  'Se abre Gmail con el archivo cifrado adjunto y dirigido a tu correo; solo presiona Enviar.': [
    'Gmail opens with the encrypted file attached and addressed to your e-mail; just press Send.',
    'O Gmail abre com o arquivo criptografado anexado e endereçado ao seu e-mail; basta tocar em Enviar.'],
  'Se abre Gmail con el archivo adjunto y dirigido a tu correo; solo presiona Enviar.': [
    'Gmail opens with the file attached and addressed to your e-mail; just press Send.',
    'O Gmail abre com o arquivo anexado e endereçado ao seu e-mail; basta tocar em Enviar.'],
  'Respaldar en Gmail': ['Back up to Gmail', 'Fazer backup no Gmail'],
  'Sin fotos (más liviano)': ['Without photos (lighter)', 'Sem fotos (mais leve)'],
  'Enviar a Drive u otra app': ['Send to Drive or another app', 'Enviar para o Drive ou outro app'],
  'Guardar en el teléfono': ['Save to phone', 'Salvar no celular'],
  'Gmail acepta adjuntos de hasta 25 MB. Si el respaldo con fotos es más grande, Gmail lo sube a tu Drive automáticamente.': [
    'Gmail accepts attachments of up to 25 MB. If the backup with photos is larger, Gmail uploads it to your Drive automatically.',
    'O Gmail aceita anexos de até 25 MB. Se o backup com fotos for maior, o Gmail o envia para o seu Drive automaticamente.'],
  'Preparando respaldo con fotos…': ['Preparing backup with photos…', 'Preparando backup com fotos…'],
  'Preparando respaldo…': ['Preparing backup…', 'Preparando backup…'],
  'La demostración no se respalda: sus datos son de ejemplo.': [
    'The demo is not backed up: its data are only examples.', 'A demonstração não tem backup: os dados dela são de exemplo.'],

  // restoring from the settings
  'Restaurar': ['Restore', 'Restaurar'],
  'Desde un respaldo de Zelto Préstamos o de la versión anterior de Zelto.': [
    'From a Zelto Préstamos backup or one of the previous version of Zelto.',
    'A partir de um backup do Zelto Préstamos ou da versão anterior do Zelto.'],
  'Archivo de respaldo': ['Backup file', 'Arquivo de backup'],
  'Contraseña o código (si está cifrado)': ['Password or code (if encrypted)', 'Senha ou código (se estiver criptografado)'],
  'Qué hacer con los datos actuales': ['What to do with the current data', 'O que fazer com os dados atuais'],
  'Combinar: agregar y actualizar': ['Combine: add and update', 'Combinar: adicionar e atualizar'],
  'Reemplazar todo': ['Replace everything', 'Substituir tudo'],
  'Restaurar respaldo': ['Restore backup', 'Restaurar backup'],
  'Elige el archivo.': ['Choose the file.', 'Escolha o arquivo.'],
  'No se pudo leer el archivo.': ['The file could not be read.', 'Não foi possível ler o arquivo.'],
  'Abriendo respaldo…': ['Opening backup…', 'Abrindo backup…'],
  'Restaurando…': ['Restoring…', 'Restaurando…'],
  'Respaldo restaurado': ['Backup restored', 'Backup restaurado'],
  'Se reemplazarán todos tus datos por {0} {0:registro|registros} y {1} {1:foto|fotos}.': [
    'All your data will be replaced by {0} {0:record|records} and {1} {1:photo|photos}.',
    'Todos os seus dados serão substituídos por {0} {0:registro|registros} e {1} {1:foto|fotos}.'],
  'Se reemplazarán todos tus datos por {0} {0:registro|registros}.': [
    'All your data will be replaced by {0} {0:record|records}.',
    'Todos os seus dados serão substituídos por {0} {0:registro|registros}.'],
  'Se agregarán o actualizarán {0} {0:registro|registros} y {1} {1:foto|fotos}.': [
    '{0} {0:record|records} and {1} {1:photo|photos} will be added or updated.',
    '{0} {0:registro|registros} e {1} {1:foto|fotos} serão adicionados ou atualizados.'],
  'Se agregarán o actualizarán {0} {0:registro|registros}.': [
    '{0} {0:record|records} will be added or updated.', '{0} {0:registro|registros} serão adicionados ou atualizados.'],

  // opening a file
  'El archivo no es un respaldo válido.': ['The file is not a valid backup.', 'O arquivo não é um backup válido.'],
  'El archivo no es un respaldo de Zelto.': ['The file is not a Zelto backup.', 'O arquivo não é um backup do Zelto.'],
  'Este teléfono no puede descifrar respaldos.': ['This phone cannot decrypt backups.', 'Este celular não consegue descriptografar backups.'],
  'La contraseña o el código no corresponden a este respaldo.': [
    'The password or code does not match this backup.', 'A senha ou o código não correspondem a este backup.'],
  'No se pudo descifrar el respaldo.': ['The backup could not be decrypted.', 'Não foi possível descriptografar o backup.'],
  'No se pudo restaurar el respaldo: tus datos quedaron como estaban.': [
    'The backup could not be restored: your data were left as they were.',
    'Não foi possível restaurar o backup: seus dados ficaram como estavam.'],

  // the restore screen of a first start
  'Elige el archivo de respaldo (zelto-respaldo-….json) desde Descargas, Drive o el adjunto de tu correo.': [
    'Choose the backup file (zelto-respaldo-….json) from Downloads, Drive or the attachment in your e-mail.',
    'Escolha o arquivo de backup (zelto-respaldo-….json) em Downloads, no Drive ou no anexo do seu e-mail.'],
  'Contraseña o código de recuperación': ['Password or recovery code', 'Senha ou código de recuperação'],
  'La de la cuenta con la que se hizo el respaldo.': [
    'The one for the account the backup was made with.', 'A da conta com a qual o backup foi feito.'],
  'Ese respaldo es de la versión anterior: primero crea tu cuenta y luego restáuralo desde Ajustes → Respaldo.': [
    'That backup is from the previous version: first create your account, then restore it from Settings → Backup.',
    'Esse backup é da versão anterior: primeiro crie sua conta e depois restaure-o em Ajustes → Backup.'],

  // packages
  'Sin la misma red Wi-Fi: paquete por archivo': ['Not on the same Wi-Fi: package by file', 'Sem a mesma rede Wi-Fi: pacote por arquivo'],
  'Envía un paquete cifrado con todos tus datos (por WhatsApp, Gmail, Drive o USB) y ábrelo en el otro equipo con «Recibir paquete»: se combinan los dos lados y en cada registro queda el cambio más reciente.': [
    'Send an encrypted package with all your data (by WhatsApp, Gmail, Drive or USB) and open it on the other device with “Receive package”: both sides are combined and each record keeps its most recent change.',
    'Envie um pacote criptografado com todos os seus dados (por WhatsApp, Gmail, Drive ou USB) e abra-o no outro aparelho com «Receber pacote»: os dois lados são combinados e em cada registro fica a alteração mais recente.'],
  'Enviar paquete': ['Send package', 'Enviar pacote'],
  'Recibir paquete': ['Receive package', 'Receber pacote'],
  'Preparando el paquete…': ['Preparing the package…', 'Preparando o pacote…'],
  'Abriendo el paquete…': ['Opening the package…', 'Abrindo o pacote…'],
  'Combinar': ['Combine', 'Combinar'],
  'Combinando…': ['Combining…', 'Combinando…'],
  'Este paquete es de otra cuenta o pide contraseña. Ábrelo en Ajustes → Respaldo → «Restaurar un respaldo».': [
    'This package belongs to another account or asks for a password. Open it in Settings → Backup → “Restore a backup”.',
    'Este pacote é de outra conta ou pede senha. Abra-o em Ajustes → Backup → «Restaurar um backup».'],
  'Se combinarán {0} {0:registro|registros} y {1} {1:foto|fotos} con los de este equipo. De cada registro queda la versión más reciente y lo borrado en el otro equipo también se borra aquí.': [
    '{0} {0:record|records} and {1} {1:photo|photos} will be combined with those of this device. Each record keeps its most recent version, and what was deleted on the other device is deleted here too.',
    '{0} {0:registro|registros} e {1} {1:foto|fotos} serão combinados com os deste aparelho. De cada registro fica a versão mais recente, e o que foi apagado no outro aparelho também é apagado aqui.'],
  'Se combinarán {0} {0:registro|registros} con los de este equipo. De cada registro queda la versión más reciente y lo borrado en el otro equipo también se borra aquí.': [
    '{0} {0:record|records} will be combined with those of this device. Each record keeps its most recent version, and what was deleted on the other device is deleted here too.',
    '{0} {0:registro|registros} serão combinados com os deste aparelho. De cada registro fica a versão mais recente, e o que foi apagado no outro aparelho também é apagado aqui.'],
  'Paquete combinado: {0} {0:cambio|cambios}.': ['Package combined: {0} {0:change|changes}.', 'Pacote combinado: {0} {0:alteração|alterações}.'],

  // the activity log's lines
  'Respaldo del {0}{1}{2} restaurado': ['Backup of {0}{1}{2} restored', 'Backup de {0}{1}{2} restaurado'],
  'Respaldo restaurado (combinar)': ['Backup restored (combine)', 'Backup restaurado (combinar)'],
  'Respaldo restaurado (reemplazar)': ['Backup restored (replace)', 'Backup restaurado (substituir)'],
  'Paquete de sincronización enviado': ['Sync package sent', 'Pacote de sincronização enviado'],
  'Paquete recibido: {0} {0:cambio|cambios}': ['Package received: {0} {0:change|changes}', 'Pacote recebido: {0} {0:alteração|alterações}'],
});
