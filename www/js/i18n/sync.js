// Entries of pairing: the PC's pairing sheet, the phone's camera layer and typed code, the pair rows
// and Ajustes → Sincronizar.
import { registrar } from './tabla.js';

registrar({
  // the PC's pairing sheet
  'Vincular un teléfono': ['Pair a phone', 'Vincular um celular'],
  'Escanéalo desde Zelto en el teléfono': ['Scan it from Zelto on the phone', 'Escaneie com o Zelto no celular'],
  'En el teléfono, abre Zelto y entra en Ajustes → Sincronizar.': [
    'On the phone, open Zelto and go to Settings → Sync.', 'No celular, abra o Zelto e entre em Ajustes → Sincronizar.'],
  'Toca «Vincular con mi PC» y apunta la cámara a este código.': [
    'Tap “Pair with my PC” and point the camera at this code.', 'Toque em «Vincular com meu PC» e aponte a câmera para este código.'],
  'Código QR para vincular el teléfono': ['QR code to pair the phone', 'Código QR para vincular o celular'],
  'Esta PC no está conectada a una red. Conéctala al mismo Wi-Fi que el teléfono.': [
    'This PC is not connected to a network. Connect it to the same Wi-Fi as the phone.',
    'Este PC não está conectado a uma rede. Conecte-o ao mesmo Wi-Fi do celular.'],
  'Dirección de esta PC': ["This PC's address", 'Endereço deste PC'],
  'Código': ['Code', 'Código'],
  '¿El teléfono no puede escanear? Toca «Escribir el código» y escribe la dirección y el código. El código es secreto: solo sirve para vincular tus equipos.': [
    "Can't the phone scan? Tap “Type the code” and enter the address and the code. The code is secret: it only serves to pair your devices.",
    'O celular não consegue escanear? Toque em «Digitar o código» e digite o endereço e o código. O código é secreto: só serve para vincular seus aparelhos.'],
  'Esperando al teléfono…': ['Waiting for the phone…', 'Aguardando o celular…'],
  '¿El iPhone te envió un archivo de sincronización? Ábrelo aquí.': [
    'Did the iPhone send you a sync file? Open it here.', 'O iPhone enviou um arquivo de sincronização? Abra-o aqui.'],
  '¡Listo! {*} quedó vinculado.': ['Done! {*} is now paired.', 'Pronto! {*} foi vinculado.'],
  'A partir de ahora, los dos equipos se ponen al día solos cuando estén en la misma red Wi-Fi.': [
    'From now on, both devices bring each other up to date by themselves when they are on the same Wi-Fi network.',
    'A partir de agora, os dois aparelhos se atualizam sozinhos quando estiverem na mesma rede Wi-Fi.'],
  'Desde ahora, cada vez que quieras ponerlos al día, envía un archivo desde el iPhone y ábrelo aquí con «Recibir paquete».': [
    'From now on, whenever you want to bring them up to date, send a file from the iPhone and open it here with “Receive package”.',
    'A partir de agora, sempre que quiser atualizá-los, envie um arquivo do iPhone e abra-o aqui com «Receber pacote».'],
  'Listo': ['Done', 'Pronto'],

  // the phone: camera and typed code
  'No se pudo cargar el lector de QR.': ["The QR reader couldn't be loaded.", 'Não foi possível carregar o leitor de QR.'],
  'Escanea el QR de la PC': ["Scan the PC's QR code", 'Escaneie o QR do PC'],
  'En la PC abre Zelto → Ajustes → Sincronizar → «Vincular un teléfono».': [
    'On the PC open Zelto → Settings → Sync → “Pair a phone”.', 'No PC abra o Zelto → Ajustes → Sincronizar → «Vincular um celular».'],
  'Escribir el código': ['Type the code', 'Digitar o código'],
  'Con la dirección y el código que muestra la PC': ['With the address and the code the PC shows', 'Com o endereço e o código que o PC mostra'],
  'Con el código que muestra la PC': ['With the code the PC shows', 'Com o código que o PC mostra'],
  'Dirección de la PC': ["PC's address", 'Endereço do PC'],
  'XXXX-XXXX-XXXX': ['XXXX-XXXX-XXXX', 'XXXX-XXXX-XXXX'],
  'En la PC: Zelto → Ajustes → Sincronizar → «Vincular un teléfono».': [
    'On the PC: Zelto → Settings → Sync → “Pair a phone”.', 'No PC: Zelto → Ajustes → Sincronizar → «Vincular um celular».'],
  'Vincular': ['Pair', 'Vincular'],
  'Revisa la dirección de la PC.': ["Check the PC's address.", 'Confira o endereço do PC.'],
  'El código tiene 12 letras y números.': ['The code has 12 letters and digits.', 'O código tem 12 letras e números.'],
  'El código no es de Zelto. Escanea el QR que muestra la PC.': [
    'That code is not from Zelto. Scan the QR code the PC shows.', 'O código não é do Zelto. Escaneie o QR que o PC mostra.'],
  'Vinculando con la PC…': ['Pairing with the PC…', 'Vinculando com o PC…'],

  // pair rows, removing a pairing, this device's name
  'Teléfono': ['Phone', 'Celular'],
  'Por archivo': ['By file', 'Por arquivo'],
  'Última sincronización': ['Last sync', 'Última sincronização'],
  'Esperando la primera sincronización': ['Waiting for the first sync', 'Aguardando a primeira sincronização'],
  'Enviar archivo': ['Send file', 'Enviar arquivo'],
  'hace un momento': ['a moment ago', 'há um momento'],
  'hace {0} min': ['{0} min ago', 'há {0} min'],
  'Quitar equipo vinculado': ['Remove paired device', 'Remover aparelho vinculado'],
  '{*} dejará de sincronizarse con este. Los datos que ya tiene cada uno no se borran.': [
    '{*} will stop syncing with this one. The data each one already has is not deleted.',
    '{*} deixará de sincronizar com este. Os dados que cada um já tem não são apagados.'],
  'Este equipo dejará de sincronizarse con este. Los datos que ya tiene cada uno no se borran.': [
    'That device will stop syncing with this one. The data each one already has is not deleted.',
    'Esse aparelho deixará de sincronizar com este. Os dados que cada um já tem não são apagados.'],
  'Equipo quitado': ['Device removed', 'Aparelho removido'],
  // a log line, stored in Spanish
  'Se quitó el vínculo con {*}': ['Pairing with {*} removed', 'Vínculo com {*} removido'],
  'Se quitó el vínculo con Teléfono': ['Pairing with a phone removed', 'Vínculo com um celular removido'],
  'Este equipo': ['This device', 'Este aparelho'],
  'Nombre con el que lo verán tus otros equipos': ['Name your other devices will see', 'Nome com que seus outros aparelhos o verão'],
  'Escribe un nombre.': ['Type a name.', 'Digite um nome.'],

  // Ajustes → Sincronizar
  'Teléfonos vinculados': ['Paired phones', 'Celulares vinculados'],
  'Activa': ['On', 'Ativa'],
  'Apagada': ['Off', 'Desligada'],
  'Cuando un teléfono vinculado abre Zelto en la misma red Wi-Fi que esta PC, los dos se ponen al día solos: clientes, préstamos, cobros, fotos y ajustes. Todo viaja cifrado de extremo a extremo y sin pasar por internet.': [
    'When a paired phone opens Zelto on the same Wi-Fi network as this PC, both bring each other up to date by themselves: clients, loans, payments, photos and settings. Everything travels end-to-end encrypted and never through the internet.',
    'Quando um celular vinculado abre o Zelto na mesma rede Wi-Fi deste PC, os dois se atualizam sozinhos: clientes, empréstimos, cobranças, fotos e ajustes. Tudo viaja criptografado de ponta a ponta e sem passar pela internet.'],
  'Aún no hay teléfonos vinculados': ['No paired phones yet', 'Ainda não há celulares vinculados'],
  'Vincula tu teléfono para tener los mismos datos en los dos.': [
    'Pair your phone to have the same data on both.', 'Vincule seu celular para ter os mesmos dados nos dois.'],
  'Apagar la sincronización': ['Turn sync off', 'Desligar a sincronização'],
  'Encender la sincronización': ['Turn sync on', 'Ligar a sincronização'],
  'Sincronización encendida': ['Sync turned on', 'Sincronização ligada'],
  'Sincronización apagada': ['Sync turned off', 'Sincronização desligada'],
  'Si el teléfono no encuentra la PC, permite a Zelto en el Firewall de Windows.': [
    "If the phone can't find the PC, allow Zelto in the Windows Firewall.",
    'Se o celular não encontrar o PC, permita o Zelto no Firewall do Windows.'],
  'Si el teléfono no encuentra la PC, revisa en Ajustes del Sistema → Red → Firewall que Zelto pueda recibir conexiones.': [
    "If the phone can't find the PC, check in System Settings → Network → Firewall that Zelto may receive connections.",
    'Se o celular não encontrar o PC, confira em Ajustes do Sistema → Rede → Firewall que o Zelto pode receber conexões.'],
  'Permitir en el firewall': ['Allow in the firewall', 'Permitir no firewall'],
  'Listo: Zelto quedó permitido en el Firewall de Windows.': [
    'Done: Zelto is allowed in the Windows Firewall.', 'Pronto: o Zelto foi permitido no Firewall do Windows.'],
  'No se pudo cambiar el firewall.': ["The firewall couldn't be changed.", 'Não foi possível alterar o firewall.'],
  'Mi PC': ['My PC', 'Meu PC'],
  'Sin conexión': ['Not connected', 'Sem conexão'],
  'Instala Zelto en tu PC con Windows y vincúlala una sola vez escaneando su código QR. Desde entonces, cada vez que abras Zelto en la misma red Wi-Fi, el teléfono y la PC se ponen al día solos. Todo viaja cifrado de extremo a extremo y sin pasar por internet.': [
    'Install Zelto on your Windows PC and pair it once by scanning its QR code. From then on, every time you open Zelto on the same Wi-Fi network, the phone and the PC bring each other up to date by themselves. Everything travels end-to-end encrypted and never through the internet.',
    'Instale o Zelto no seu PC com Windows e vincule-o uma única vez escaneando o código QR dele. A partir daí, sempre que abrir o Zelto na mesma rede Wi-Fi, o celular e o PC se atualizam sozinhos. Tudo viaja criptografado de ponta a ponta e sem passar pela internet.'],
  'Sincronizando…': ['Syncing…', 'Sincronizando…'],
  'Vincular otra PC': ['Pair another PC', 'Vincular outro PC'],
  'Sincronizar automáticamente': ['Sync automatically', 'Sincronizar automaticamente'],
  'Al abrir la app, al volver a ella, cada pocos minutos y después de cada cambio, si la PC está en la misma red.': [
    'When opening the app, when coming back to it, every few minutes and after each change, if the PC is on the same network.',
    'Ao abrir o app, ao voltar a ele, a cada poucos minutos e depois de cada alteração, se o PC estiver na mesma rede.'],
  'Sincronización automática activada': ['Automatic sync on', 'Sincronização automática ativada'],
  'Sincronización automática desactivada': ['Automatic sync off', 'Sincronização automática desativada'],
});

// The synchronisation runs: the phone's progress and messages, the indicator and the PC's log line.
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
  'Sincronizado a las {0}': ['Synced at {0}', 'Sincronizado às {0}'],
  'Vinculado con {*}': ['Paired with {*}', 'Vinculado com {*}'],
  // sync files
  'Este archivo es de un teléfono que no está vinculado con esta computadora. Vincúlalo primero: Ajustes → Sincronizar → «Vincular un teléfono» y escanea el código desde el teléfono.': [
    'This file comes from a phone that is not paired with this computer. Pair it first: Settings → Sync → “Pair a phone” and scan the code from the phone.',
    'Este arquivo é de um celular que não está vinculado a este computador. Vincule-o primeiro: Ajustes → Sincronizar → «Vincular um celular» e escaneie o código pelo celular.'],
  'Este archivo es de una computadora que no está vinculada con este teléfono. Vincúlala primero: Ajustes → Sincronizar → «Vincular con mi PC».': [
    'This file comes from a computer that is not paired with this phone. Pair it first: Settings → Sync → “Pair with my PC”.',
    'Este arquivo é de um computador que não está vinculado a este celular. Vincule-o primeiro: Ajustes → Sincronizar → «Vincular com meu PC».'],
  'No se pudo abrir el archivo: el vínculo cambió. Vuelve a vincular los equipos.': [
    'Could not open the file: the pairing changed. Pair the devices again.',
    'Não foi possível abrir o arquivo: o vínculo mudou. Vincule os aparelhos de novo.'],
  'Ese teléfono tiene otra cuenta de Zelto. Para usar esta computadora con él, borra sus datos aquí (Ajustes → Respaldo → Borrar todos los datos) y vuelve a vincularlos.': [
    'That phone has another Zelto account. To use this computer with it, erase its data here (Settings → Backup → Erase all data) and pair them again.',
    'Esse celular tem outra conta do Zelto. Para usar este computador com ele, apague os dados aqui (Ajustes → Backup → Apagar todos os dados) e vincule-os de novo.'],
  'Preparando el archivo…': ['Preparing the file…', 'Preparando o arquivo…'],
  'Preparando la respuesta…': ['Preparing the reply…', 'Preparando a resposta…'],
  'Datos de {*} combinados: {0} {0:cambio|cambios}, {1} {1:foto|fotos}.': [
    'Data from {*} combined: {0} {0:change|changes}, {1} {1:photo|photos}.',
    'Dados de {*} combinados: {0} {0:mudança|mudanças}, {1} {1:foto|fotos}.'],
  'Datos de {*} combinados: {0} {0:cambio|cambios}.': [
    'Data from {*} combined: {0} {0:change|changes}.', 'Dados de {*} combinados: {0} {0:mudança|mudanças}.'],
  'Archivo de sincronización enviado a {*}': ['Sync file sent to {*}', 'Arquivo de sincronização enviado para {*}'],
  'Archivo de sincronización recibido de {*}: {0} cambios': [
    'Sync file received from {*}: {0} changes', 'Arquivo de sincronização recebido de {*}: {0} mudanças'],
  'Código aceptado: {*}.': ['Code accepted: {*}.', 'Código aceito: {*}.'],
  'Envía el archivo con «Enviar archivo» por AirDrop (a una Mac), WhatsApp, Drive o Mail.': [
    'Send the file with “Send file” by AirDrop (to a Mac), WhatsApp, Drive or Mail.',
    'Envie o arquivo com «Enviar arquivo» por AirDrop (para um Mac), WhatsApp, Drive ou Mail.'],
  'En la computadora, ábrelo en Zelto con «Recibir paquete».': [
    'On the computer, open it in Zelto with “Receive package”.', 'No computador, abra-o no Zelto com «Receber pacote».'],
  'La computadora guarda un archivo de respuesta: envíalo al iPhone y ábrelo en Ajustes → Sincronizar → «Recibir archivo».': [
    'The computer saves a reply file: send it to the iPhone and open it in Settings → Sync → “Receive file”.',
    'O computador salva um arquivo de resposta: envie-o ao iPhone e abra-o em Ajustes → Sincronizar → «Receber arquivo».'],
  'El archivo va cifrado con el código que escaneaste: solo tus equipos vinculados pueden abrirlo.': [
    'The file is encrypted with the code you scanned: only your paired devices can open it.',
    'O arquivo vai criptografado com o código que você escaneou: só os seus aparelhos vinculados podem abri-lo.'],
  'Archivo recibido': ['File received', 'Arquivo recebido'],
  'Envía al iPhone el archivo de respuesta que se acaba de guardar en la carpeta Documentos\\Zelto (su nombre empieza por «zelto-sync»), por AirDrop, WhatsApp o Drive, y ábrelo allí en Ajustes → Sincronizar → «Recibir archivo».': [
    'Send the reply file just saved in the Documents\\Zelto folder (its name starts with “zelto-sync”) to the iPhone by AirDrop, WhatsApp or Drive, and open it there in Settings → Sync → “Receive file”.',
    'Envie ao iPhone o arquivo de resposta que acabou de ser salvo na pasta Documentos\\Zelto (o nome começa com «zelto-sync») por AirDrop, WhatsApp ou Drive, e abra-o lá em Ajustes → Sincronizar → «Receber arquivo».'],
  'Envía al iPhone el archivo de respuesta que se acaba de guardar en la carpeta Documentos/Zelto (su nombre empieza por «zelto-sync»), por AirDrop, WhatsApp o Drive, y ábrelo allí en Ajustes → Sincronizar → «Recibir archivo».': [
    'Send the reply file just saved in the Documents/Zelto folder (its name starts with “zelto-sync”) to the iPhone by AirDrop, WhatsApp or Drive, and open it there in Settings → Sync → “Receive file”.',
    'Envie ao iPhone o arquivo de resposta que acabou de ser salvo na pasta Documentos/Zelto (o nome começa com «zelto-sync») por AirDrop, WhatsApp ou Drive, e abra-o lá em Ajustes → Sincronizar → «Receber arquivo».'],
  'No se pudo guardar la respuesta. Envíala de nuevo con «Enviar archivo» en Ajustes → Sincronizar.': [
    'The reply could not be saved. Send it again with “Send file” in Settings → Sync.',
    'Não foi possível salvar a resposta. Envie-a de novo com «Enviar arquivo» em Ajustes → Sincronizar.'],
  'Abrir la carpeta': ['Open the folder', 'Abrir a pasta'],
  'Mi PC o Mac': ['My PC or Mac', 'Meu PC ou Mac'],
  'Este equipo se pone al día con tu computadora por archivo: envía un archivo con «Enviar archivo» (por AirDrop, WhatsApp, Drive o Mail), ábrelo en la computadora con «Recibir paquete» y abre aquí, con «Recibir archivo», la respuesta que la computadora te devuelve. Todo va cifrado.': [
    'This device catches up with your computer through files: send a file with “Send file” (by AirDrop, WhatsApp, Drive or Mail), open it on the computer with “Receive package”, and open here, with “Receive file”, the reply the computer gives back. Everything is encrypted.',
    'Este aparelho se atualiza com o seu computador por arquivo: envie um arquivo com «Enviar arquivo» (por AirDrop, WhatsApp, Drive ou Mail), abra-o no computador com «Receber pacote» e abra aqui, com «Receber arquivo», a resposta que o computador devolve. Tudo vai criptografado.'],
  'Recibir archivo': ['Receive file', 'Receber arquivo'],
});
