// English and Portuguese for the contract PDF (title, signatures, annex), its log lines and the sheet
// offered when the country changes under a custom template. Its keys are its own: it imports no other
// area's table, so that the order in which those register stays theirs.
import { registrar } from './tabla.js';
import { nuevas } from './libro.js';

const ENTRADAS = {
  // the contract PDF
  'CONTRATO PRIVADO DE PRÉSTAMO DE DINERO': ['PRIVATE LOAN AGREEMENT', 'CONTRATO PARTICULAR DE EMPRÉSTIMO DE DINHEIRO'],
  'condiciones originales': ['original terms', 'condições originais'],
  'EL ACREEDOR': ['THE LENDER', 'O CREDOR'], 'EL DEUDOR': ['THE BORROWER', 'O DEVEDOR'], 'GARANTE': ['GUARANTOR', 'FIADOR'],
  'Impresión dactilar del deudor': ["Borrower's fingerprint", 'Impressão digital do devedor'],
  'Anexo: plan de pagos': ['Annex: payment schedule', 'Anexo: plano de pagamento'],
  'forma parte indivisible del contrato': ['an integral part of the contract', 'parte integrante e indivisível do contrato'],
  'plan original': ['original plan', 'plano original'],
  // the loan sheet's button, the activity log and the collection action
  'Contrato': ['Contract', 'Contrato'], 'Contrato enviado': ['Contract sent', 'Contrato enviado'],
  // the country changed under a custom template
  'Contrato para {0}': ['Contract for {0}', 'Contrato do país: {0}'],
  'Tu plantilla del contrato es personalizada y puede citar leyes de otro país. ¿Quieres usar el {0}, redactado conforme a su legislación?': [
    'Your contract template is a custom one and may cite the laws of another country. Do you want to use the {0}, drafted under its law?',
    'Seu modelo de contrato é personalizado e pode citar leis de outro país. Quer usar o {0}, redigido conforme a sua legislação?'],
  'Tu plantilla del contrato es personalizada y puede citar leyes de otro país. ¿Quieres usar el {0}?': [
    'Your contract template is a custom one and may cite the laws of another country. Do you want to use the {0}?',
    'Seu modelo de contrato é personalizado e pode citar leis de outro país. Quer usar o {0}?'],
  'Usar el {0}': ['Use the {0}', 'Usar o {0}'], 'Mantener mi plantilla': ['Keep my template', 'Manter meu modelo'],
  'Listo: los contratos usan el modelo del país.': ["Done: contracts use the country's model.", 'Pronto: os contratos usam o modelo do país.'],
};

registrar(nuevas(ENTRADAS));
