// Entries of the client foundation: store, region and bridge messages.
import { registrar } from './tabla.js';

registrar({
  'No se pudo guardar en el teléfono. Revisa el espacio disponible.': [
    "Couldn't save to the phone. Check the available space.",
    'Não foi possível salvar no celular. Verifique o espaço disponível.'],
  'No se pudo guardar la configuración.': ["Couldn't save the settings.", 'Não foi possível salvar a configuração.'],
  'No se pudieron leer algunos datos.': ["Some data couldn't be read.", 'Não foi possível ler alguns dados.'],
  'No se pudo abrir el almacenamiento del teléfono.': [
    "Couldn't open this phone's storage.", 'Não foi possível abrir o armazenamento deste celular.'],
  'El cliente tiene préstamos. Elimínalos primero.': [
    'The client has loans. Delete them first.', 'O cliente tem empréstimos. Exclua-os primeiro.'],
  'Este pago está vinculado a una reestructuración: deshazla desde el préstamo.': [
    'This payment is linked to a restructuring: undo it from the loan.',
    'Este pagamento está vinculado a uma reestruturação: desfaça-a a partir do empréstimo.'],
  'Este pago liquidó el préstamo: deshaz la liquidación desde el préstamo.': [
    'This payment paid off the loan: undo the payoff from the loan.',
    'Este pagamento quitou o empréstimo: desfaça a quitação a partir do empréstimo.'],
  'Eliminado': ['Deleted', 'Excluído'],
  'Datos borrados': ['Data erased', 'Dados apagados'],
  'Región guardada': ['Region saved', 'Região salva'],
  'Elige una moneda.': ['Choose a currency.', 'Escolha uma moeda.'],
  'Revisa los tipos de cambio.': ['Check the exchange rates.', 'Verifique as taxas de câmbio.'],
  'Tipos de cambio guardados': ['Exchange rates saved', 'Taxas de câmbio salvas'],
  'Tipos de cambio actualizados': ['Exchange rates updated', 'Taxas de câmbio atualizadas'],
  'Consultando el tipo de cambio…': ['Looking up the exchange rate…', 'Consultando a taxa de câmbio…'],
  'Sin conexión: no se pudo consultar el tipo de cambio.': [
    "Offline: couldn't look up the exchange rate.", 'Sem conexão: não foi possível consultar a taxa de câmbio.'],
  'No se pudo obtener el tipo de cambio.': ["Couldn't get the exchange rate.", 'Não foi possível obter a taxa de câmbio.'],
  'No se encontró esa moneda en la consulta.': [
    "That currency wasn't in the answer.", 'Essa moeda não foi encontrada na consulta.'],
  'Otras monedas y tipo de cambio': ['Other currencies and exchange rate', 'Outras moedas e taxa de câmbio'],
  'No se pudo pedir la ubicación.': ["Couldn't request the location.", 'Não foi possível solicitar a localização.'],
  'Foto del cliente': ['Client photo', 'Foto do cliente'],
  'Huella dactilar': ['Fingerprint', 'Impressão digital'],
  'Firma': ['Signature', 'Assinatura'],
  'Ubicación GPS': ['GPS location', 'Localização GPS'],
  'Fachada del domicilio': ['Front of the home', 'Fachada da residência'],
  'Otro país': ['Other country', 'Outro país'],
});
