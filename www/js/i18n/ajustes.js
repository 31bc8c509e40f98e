// Entries of the settings tab: its sections, the account and lender forms, the region and exchange
// rates, the storage card and the erase and terms sheets. "este teléfono" keeps words the desktop
// wording turns into "esta PC".
import { registrar } from './tabla.js';

registrar({
  // sections
  'Cuenta': ['Account', 'Conta'],
  'Prestamista': ['Lender', 'Credor'],
  'Región': ['Region', 'Região'],
  'Sincronizar': ['Sync', 'Sincronizar'],
  'Respaldo': ['Backup', 'Backup'],

  // demo cards
  'Modo demostración': ['Demo mode', 'Modo demonstração'],
  'Salir de la demostración': ['Leave the demo', 'Sair da demonstração'],
  'Estás viendo datos de ejemplo en un espacio separado. Tus datos reales no se modifican. Al salir, la demostración se borra y vuelves a tu cuenta.': [
    'You are looking at example data in a separate space. Your real data are not changed. When you leave, the demo is deleted and you return to your account.',
    'Você está vendo dados de exemplo num espaço separado. Seus dados reais não são alterados. Ao sair, a demonstração é apagada e você volta para a sua conta.'],
  'En la demostración no se hacen respaldos ni se restauran datos. Sal de la demostración para respaldar tu cartera real.': [
    'The demo makes no backups and restores no data. Leave the demo to back up your real portfolio.',
    'Na demonstração não se fazem backups nem se restauram dados. Saia da demonstração para fazer o backup da sua carteira real.'],

  // account
  'Guardar datos': ['Save details', 'Salvar dados'],
  'Datos guardados': ['Details saved', 'Dados salvos'],
  'Escribe tu nombre.': ['Type your name.', 'Digite seu nome.'],
  'Seguridad': ['Security', 'Segurança'],
  'Usa el lector de huellas de este teléfono.': ["Uses this phone's fingerprint reader.", 'Usa o leitor de digitais deste celular.'],
  'Este teléfono no tiene huellas registradas o no tiene lector.': [
    'This phone has no fingerprints enrolled or no reader.', 'Este celular não tem digitais cadastradas ou não tem leitor.'],
  'Registra una huella en los ajustes del teléfono primero.': [
    "Enrol a fingerprint in the phone's settings first.", 'Cadastre uma digital nas configurações do celular primeiro.'],
  'Huella activada': ['Fingerprint on', 'Digital ativada'],
  'Huella desactivada': ['Fingerprint off', 'Digital desativada'],
  'Bloquear la app al salir': ['Lock the app when leaving', 'Bloquear o app ao sair'],
  'De inmediato': ['Immediately', 'Imediatamente'],
  'Después de 1 minuto': ['After 1 minute', 'Depois de 1 minuto'],
  'Después de 5 minutos': ['After 5 minutes', 'Depois de 5 minutos'],
  'Después de 15 minutos': ['After 15 minutes', 'Depois de 15 minutos'],
  'Nunca': ['Never', 'Nunca'],
  'Guardado': ['Saved', 'Salvo'],
  'Bloquear ahora': ['Lock now', 'Bloquear agora'],
  'Código de recuperación generado el {0}. Protege tu Gmail con verificación en dos pasos: ahí guardas el código y los respaldos.': [
    'Recovery code generated on {0}. Protect your Gmail with two-step verification: that is where you keep the code and the backups.',
    'Código de recuperação gerado em {0}. Proteja seu Gmail com verificação em duas etapas: é lá que você guarda o código e os backups.'],

  // erase sheet
  'Borrar todos los datos': ['Erase all data', 'Apagar todos os dados'],
  'Esta acción no se puede deshacer': ['This cannot be undone', 'Esta ação não pode ser desfeita'],
  'Se eliminarán la cuenta, los clientes, préstamos, pagos y fotos de este teléfono. Si tienes un respaldo, podrás restaurarlo después con su contraseña o código.': [
    'The account, clients, loans, payments and photos on this phone will be deleted. If you have a backup, you can restore it later with its password or code.',
    'A conta, os clientes, empréstimos, pagamentos e fotos deste celular serão apagados. Se você tiver um backup, poderá restaurá-lo depois com a senha ou o código.'],
  'Escribe BORRAR para confirmar': ['Type DELETE to confirm', 'Digite APAGAR para confirmar'],
  'Borrar todo': ['Erase everything', 'Apagar tudo'],

  // lender
  'Datos del prestamista': ["Lender's details", 'Dados do credor'],
  'Aparecen en contratos, planes de pago y recibos.': [
    'They appear on contracts, payment plans and receipts.', 'Aparecem nos contratos, planos de pagamento e recibos.'],
  'Ciudad de firma de contratos': ['City where contracts are signed', 'Cidade de assinatura dos contratos'],
  'Cobradores (uno por línea)': ['Collectors (one per line)', 'Cobradores (um por linha)'],

  // region and exchange rates
  'Idioma, país y moneda': ['Language, country and currency', 'Idioma, país e moeda'],
  'Idioma': ['Language', 'Idioma'],
  'País': ['Country', 'País'],
  'La de la caja, los reportes y los totales. Cada préstamo conserva la moneda en que se otorgó.': [
    'The one of the cash book, the reports and the totals. Each loan keeps the currency it was granted in.',
    'A do caixa, dos relatórios e dos totais. Cada empréstimo mantém a moeda em que foi concedido.'],
  'Código telefónico para WhatsApp': ['Phone code for WhatsApp', 'Código telefônico para WhatsApp'],
  'Se antepone a los celulares escritos sin código de país.': [
    'Put before mobile numbers written without a country code.', 'É colocado antes dos celulares escritos sem código do país.'],
  'Para prestar también en otra moneda, por ejemplo en dólares. Los totales, la caja y los reportes se convierten a la moneda principal con estos tipos de cambio.': [
    'To lend in another currency too, for example in dollars. The totals, the cash book and the reports are converted to the main currency with these exchange rates.',
    'Para emprestar também em outra moeda, por exemplo em dólares. Os totais, o caixa e os relatórios são convertidos para a moeda principal com estas taxas de câmbio.'],
  'Agregar moneda': ['Add currency', 'Adicionar moeda'],
  'Guardar tipos de cambio': ['Save exchange rates', 'Salvar taxas de câmbio'],
  'Consultar en internet': ['Look up on the internet', 'Consultar na internet'],
  'El tipo de cambio de internet es referencial (mercado internacional). Usa el que realmente aplicas en tus operaciones.': [
    'The internet rate is for reference (international market). Use the one you really apply in your dealings.',
    'A taxa da internet é referencial (mercado internacional). Use a que você realmente aplica nas suas operações.'],
  'Última actualización: {0}': ['Last updated: {0}', 'Última atualização: {0}'],

  // terms
  'Términos de uso': ['Terms of use', 'Termos de uso'],
  'Aceptados el {0} a las {1} · versión {2}': ['Accepted on {0} at {1} · version {2}', 'Aceitos em {0} às {1} · versão {2}'],
  'Aceptados el {0} · versión {1}': ['Accepted on {0} · version {1}', 'Aceitos em {0} · versão {1}'],
  'Ver términos y exención de responsabilidad': ['See the terms and disclaimer', 'Ver termos e isenção de responsabilidade'],

  // sync and backup
  'La sincronización no está disponible en la demostración.': ['Sync is not available in the demo.', 'A sincronização não está disponível na demonstração.'],
  'Demostración': ['Demo', 'Demonstração'],
  'Explora la app con clientes y préstamos de ejemplo en un espacio aparte. Tus datos no se mezclan: al salir de la demostración vuelves a ellos tal como estaban.': [
    'Explore the app with example clients and loans in a separate space. Your data are not mixed in: when you leave the demo you return to them just as they were.',
    'Explore o app com clientes e empréstimos de exemplo num espaço à parte. Seus dados não se misturam: ao sair da demonstração você volta a eles exatamente como estavam.'],
  'Abrir la demostración': ['Open the demo', 'Abrir a demonstração'],
  'Almacenamiento': ['Storage', 'Armazenamento'],
  '{0} cliente': ['{0} client', '{0} cliente'],
  '{0} clientes': ['{0} clients', '{0} clientes'],
  '{0} préstamo': ['{0} loan', '{0} empréstimo'],
  '{0} préstamos': ['{0} loans', '{0} empréstimos'],
  '{0} pago': ['{0} payment', '{0} pagamento'],
  '{0} foto': ['{0} photo', '{0} foto'],
  '{0} fotos': ['{0} photos', '{0} fotos'],
  'Borrar todos los datos de este teléfono': ['Erase all data on this phone', 'Apagar todos os dados deste celular'],
  'Los datos viven en este teléfono; nada se envía a internet salvo lo que tú compartes.': [
    'The data live on this phone; nothing is sent to the internet except what you share.',
    'Os dados ficam neste celular; nada é enviado à internet, exceto o que você compartilha.'],
});
