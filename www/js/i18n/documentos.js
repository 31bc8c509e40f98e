// English and Portuguese for the documents area: the contract template and its editor, the Word
// exchange and the Excel workbook (sheet names, headers and labels).
// Keys another area already registered are left to it (those areas load first).
import { registrar } from './tabla.js';
import { nuevas } from './libro.js';
import './pantallas.js';
import './ajustes.js';

const ENTRADAS = {
  // contract models and automatic data
  'Modelo de {0}': ['{0} model', 'Modelo de {0}'], 'Modelo general': ['General model', 'Modelo geral'],
  'Tu nombre (prestamista)': ['Your name (lender)', 'Seu nome (credor)'], 'Tu documento': ['Your ID number', 'Seu documento'],
  'Tu domicilio': ['Your address', 'Seu endereço'], 'Tu celular': ['Your mobile', 'Seu celular'],
  'Nombre del deudor': ["Borrower's name", 'Nome do devedor'], 'Documento del deudor': ["Borrower's ID", 'Documento do devedor'],
  'Domicilio del deudor': ["Borrower's address", 'Endereço do devedor'], 'Ocupación del deudor': ["Borrower's occupation", 'Profissão do devedor'],
  'Celular del deudor': ["Borrower's mobile", 'Celular do devedor'],
  'Nombre del documento de identidad (CI, DNI…)': ['Name of the identity document (ID, passport…)', 'Nome do documento de identidade (RG, CPF…)'],
  'Capital prestado': ['Principal lent', 'Capital emprestado'], 'Capital en letras': ['Principal in words', 'Capital por extenso'],
  'Moneda': ['Currency', 'Moeda'], 'Interés mensual': ['Monthly interest', 'Juros mensais'],
  'Interés anual (nominal)': ['Annual interest (nominal)', 'Juros anuais (nominais)'],
  'Tasa efectiva anual (TEA/TAE)': ['Effective annual rate (APR)', 'Taxa efetiva anual (CET)'], 'Tope legal vigente': ['Legal cap in force', 'Teto legal vigente'],
  'Número de cuotas': ['Number of instalments', 'Número de parcelas'],
  'Frecuencia (mensuales, semanales…)': ['Frequency (monthly, weekly…)', 'Frequência (mensais, semanais…)'],
  'Monto de la cuota': ['Instalment amount', 'Valor da parcela'], 'Método de cálculo': ['Calculation method', 'Método de cálculo'],
  'Fecha de la primera cuota': ['First instalment date', 'Data da primeira parcela'], 'Fecha de la última cuota': ['Last instalment date', 'Data da última parcela'],
  'Total de intereses': ['Total interest', 'Total de juros'], 'Total a pagar': ['Total to pay', 'Total a pagar'],
  'Mora diaria': ['Daily late charge', 'Mora diária'], 'Garantía': ['Collateral', 'Garantia'],
  'Frase del garante (si hay)': ["Guarantor's sentence (if any)", 'Frase do fiador (se houver)'],
  'Ciudad de firma': ['City of signing', 'Cidade de assinatura'], 'Fecha del contrato': ['Contract date', 'Data do contrato'],
  'Código del préstamo': ['Loan code', 'Código do empréstimo'], 'País': ['Country', 'País'],
  '«de Bolivia», «del Perú»…': ['«of Bolivia», «of Peru»…', '«da Bolívia», «do Peru»…'],

  // the workbook
  'Resumen': ['Summary', 'Resumo'], 'Clientes': ['Clients', 'Clientes'], 'Préstamos': ['Loans', 'Empréstimos'],
  'Cronogramas': ['Schedules', 'Cronogramas'], 'Pagos': ['Payments', 'Pagamentos'], 'Gestiones': ['Collection actions', 'Ações de cobrança'],
  'Caja': ['Cash', 'Caixa'], 'Bitácora': ['Activity log', 'Registro de atividades'], 'Abogados': ['Lawyers', 'Advogados'],
  'ZELTO PRÉSTAMOS · Exportación completa': ['ZELTO PRÉSTAMOS · Full export', 'ZELTO PRÉSTAMOS · Exportação completa'],
  'Capital colocado': ['Principal lent out', 'Capital emprestado'], 'Saldo por cobrar (capital + interés)': ['Balance receivable (principal + interest)', 'Saldo a receber (capital + juros)'],
  'Ganancia cobrada (interés + mora)': ['Earnings collected (interest + late fees)', 'Ganho recebido (juros + mora)'],
  'Préstamos activos': ['Active loans', 'Empréstimos ativos'],
  'Caja · capital inicial': ['Cash · opening capital', 'Caixa · capital inicial'], 'Caja · aportes': ['Cash · contributions', 'Caixa · aportes'],
  'Caja · cobros recibidos': ['Cash · collections received', 'Caixa · recebimentos'], 'Caja · desembolsos': ['Cash · disbursements', 'Caixa · desembolsos'],
  'Caja · retiros': ['Cash · withdrawals', 'Caixa · retiradas'], 'Caja · gastos': ['Cash · expenses', 'Caixa · despesas'],
  'Caja disponible': ['Cash available', 'Caixa disponível'], 'Tipo de cambio': ['Exchange rate', 'Taxa de câmbio'], '1 {0} =': ['1 {0} =', '1 {0} ='],
  'Mora por antigüedad': ['Arrears by age', 'Atraso por antiguidade'],
  'Código': ['Code', 'Código'], 'Exp.': ['Iss.', 'Emis.'], 'Zona': ['Area', 'Bairro'], 'Referencias del domicilio': ['Directions to the home', 'Referências do endereço'],
  'Latitud': ['Latitude', 'Latitude'], 'Longitud': ['Longitude', 'Longitude'], 'Abrir mapa': ['Open map', 'Abrir mapa'],
  'Referencia 1': ['Reference 1', 'Referência 1'], 'Cel. ref. 1': ['Ref. 1 mobile', 'Cel. ref. 1'], 'Referencia 2': ['Reference 2', 'Referência 2'],
  'Cel. ref. 2': ['Ref. 2 mobile', 'Cel. ref. 2'], 'Expediente': ['Client file', 'Dossiê'], 'Puntaje': ['Score', 'Pontuação'],
  'Calificación': ['Grade', 'Classificação'], '% puntual': ['% on time', '% em dia'], 'Atraso promedio': ['Average delay', 'Atraso médio'],
  'Atraso actual': ['Current delay', 'Atraso atual'], 'Promesas incumplidas': ['Broken promises', 'Promessas descumpridas'], 'Registro': ['Registered', 'Cadastro'],
  'Cuotas pagadas': ['Instalments paid', 'Parcelas pagas'], 'Saldo capital': ['Principal balance', 'Saldo de capital'],
  'Saldo total · ': ['Total balance · ', 'Saldo total · '], 'Próximo vencimiento': ['Next due date', 'Próximo vencimento'], 'Monto próximo': ['Next amount', 'Próximo valor'],
  'Días de atraso': ['Days late', 'Dias de atraso'], 'Detalle garantía': ['Collateral detail', 'Detalhe da garantia'], 'Valor garantía': ['Collateral value', 'Valor da garantia'],
  'Enviado al abogado': ['Sent to the lawyer', 'Enviado ao advogado'], 'Liquidación': ['Payoff', 'Liquidação'],
  'Vencimiento': ['Due date', 'Vencimento'], 'Tramo': ['Segment', 'Trecho'], 'Reestructura': ['Restructuring', 'Reestruturação'], 'Original': ['Original', 'Original'],
  'Recibo': ['Receipt', 'Recibo'], 'Monto · ': ['Amount · ', 'Valor · '], 'Cuota N°': ['Instalment No.', 'Parcela nº'], 'Vencía': ['Was due', 'Vencia'],
  'Comprobante': ['Reference', 'Comprovante'], 'Estado de la promesa': ['Promise status', 'Situação da promessa'],
  'Fecha y hora': ['Date and time', 'Data e hora'], 'Usuario': ['User', 'Usuário'], 'Acción': ['Action', 'Ação'],
  'Generando Excel…': ['Building the Excel file…', 'Gerando Excel…'], 'Exportación completa a Excel': ['Full export to Excel', 'Exportação completa para Excel'],
};

registrar(nuevas(ENTRADAS));
