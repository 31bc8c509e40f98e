// English and Portuguese for the documents area: the contract template and its editor, the Word
// exchange and the Excel workbook (sheet names, headers and labels).
import { registrar } from './tabla.js';

registrar({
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
});
