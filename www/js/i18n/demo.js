// Entries of demo mode, the example records of an older version and the daily notice.
import { registrar } from './tabla.js';

registrar({
  'Preparando la demostración…': ['Preparing the demo…', 'Preparando a demonstração…'],
  'Volviendo a tus datos…': ['Going back to your data…', 'Voltando aos seus dados…'],
  'No se pudo abrir la demostración.': ["The demo couldn't be opened.", 'Não foi possível abrir a demonstração.'],
  'No se encontraron los datos de ejemplo.': ['The example data was not found.', 'Os dados de exemplo não foram encontrados.'],
  'Modo demostración': ['Demo mode', 'Modo demonstração'],
  '· datos de ejemplo, separados de los tuyos': ['· example data, kept apart from yours', '· dados de exemplo, separados dos seus'],
  'Salir de la demostración': ['Leave the demo', 'Sair da demonstração'],
  'Hay datos de ejemplo mezclados con tus datos ({0} {0:cliente|clientes} y {1} {1:préstamo|préstamos} de ejemplo de la versión anterior).': [
    'There is example data mixed with your data ({0} {0:client|clients} and {1} example {1:loan|loans} from the previous version).',
    'Há dados de exemplo misturados com os seus ({0} {0:cliente|clientes} e {1} {1:empréstimo|empréstimos} de exemplo da versão anterior).'],
  'Quitar los datos de ejemplo': ['Remove the example data', 'Remover os dados de exemplo'],
  'Quitar datos de ejemplo': ['Remove example data', 'Remover dados de exemplo'],
  'Quitar': ['Remove', 'Remover'],
  'Datos de ejemplo': ['Example data', 'Dados de exemplo'],
  'Se quitarán {0} {0:cliente|clientes} y {1} {1:préstamo|préstamos} de ejemplo, con sus pagos, gestiones, fotos e historial. Tus propios registros no se tocan.': [
    '{0} example {0:client|clients} and {1} example {1:loan|loans} will be removed, with their payments, collection actions, photos and history. Your own records are not touched.',
    'Serão removidos {0} {0:cliente|clientes} e {1} {1:empréstimo|empréstimos} de exemplo, com seus pagamentos, cobranças, fotos e histórico. Seus próprios registros não são alterados.'],
  'Quitando los datos de ejemplo…': ['Removing the example data…', 'Removendo os dados de exemplo…'],
  'Listo: {0:se quitó|se quitaron} {0} {0:registro|registros} de ejemplo. Tus datos quedaron intactos.': [
    'Done: {0} example {0:record was|records were} removed. Your data is intact.',
    'Pronto: {0} {0:registro|registros} de exemplo {0:foi removido|foram removidos}. Seus dados ficaram intactos.'],
  // a log line, stored in Spanish
  'Datos de ejemplo quitados ({0} {0:registro|registros})': [
    'Example data removed ({0} {0:record|records})', 'Dados de exemplo removidos ({0} {0:registro|registros})'],

  // texts of the shell and the home screen that the demo's scan found without an entry
  'Bloquear': ['Lock', 'Bloquear'],
  'Secciones': ['Sections', 'Seções'],
  'ZELTO': ['ZELTO', 'ZELTO'],
  'WhatsApp': ['WhatsApp', 'WhatsApp'],
  'vence mañana': ['due tomorrow', 'vence amanhã'],
  'mañana': ['tomorrow', 'amanhã'],
});
