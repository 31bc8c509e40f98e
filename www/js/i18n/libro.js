// English and Portuguese for texts of the loan screens that their own table does not carry yet, and
// for the shared blocks' button names. Keys already registered by another area are left to it: those
// areas' tables are loaded first, whatever loads this file.
import { registrar, TABLA } from './tabla.js';
import './base.js';
import './entrada.js';
import './prestamos.js';

// The entries whose key no other area has registered.
export const nuevas = (entradas) => Object.fromEntries(Object.entries(entradas).filter(([es]) => !(es in TABLA.en) && !(es in TABLA.pt)));

const ENTRADAS = {
  'Mes anterior': ['Previous month', 'Mês anterior'], 'Mes siguiente': ['Next month', 'Próximo mês'], 'Cerrar': ['Close', 'Fechar'],
  'Cancelar': ['Cancel', 'Cancelar'],
  'Cuota {0}': ['Instalment {0}', 'Parcela {0}'], 'cuota {0}': ['instalment {0}', 'parcela {0}'],
  'Cuota {0} de {1}': ['Instalment {0} of {1}', 'Parcela {0} de {1}'],
  'Cuota {0} vencida el {1}': ['Instalment {0} overdue since {1}', 'Parcela {0} vencida em {1}'],
  'saldo {0}': ['balance {0}', 'saldo {0}'], 'capital {0}': ['principal {0}', 'capital {0}'],
  'hoy': ['today', 'hoje'], 'venció {0}': ['due {0}', 'venceu {0}'],
  'Saldo: {0}.': ['Balance: {0}.', 'Saldo: {0}.'],
  'Vencido {0} + mora estimada {1}.': ['Overdue {0} + estimated late fee {1}.', 'Vencido {0} + mora estimada {1}.'],
  '{0} mensual': ['{0} monthly', '{0} mensal'], '{0} por período': ['{0} per period', '{0} por período'],
  '{0} diario sobre capital vencido': ['{0} daily on overdue principal', '{0} diário sobre o capital vencido'],
  '{0} diario sobre cuota vencido': ['{0} daily on the overdue instalment', '{0} diário sobre a parcela vencida'],
  'La mora pactada ({0} diario) se limita a {1} para respetar el máximo legal.': [
    'The agreed late fee ({0} daily) is capped at {1} to respect the legal maximum.',
    'A mora pactuada ({0} diária) limita-se a {1} para respeitar o máximo legal.'],
  'La mora pactada ({0} diario) se limita a {1} para respetar el máximo legal ({*}).': [
    'The agreed late fee ({0} daily) is capped at {1} to respect the legal maximum ({*}).',
    'A mora pactuada ({0} diária) limita-se a {1} para respeitar o máximo legal ({*}).'],
  'Vencida': ['Overdue', 'Vencida'], 'Vencida (parcial)': ['Overdue (partial)', 'Vencida (parcial)'], 'Pagada': ['Paid', 'Paga'],
  'Francés': ['French', 'Francês (Price)'], 'cuota fija': ['fixed instalment', 'parcela fixa'],
  'Alemán': ['German', 'Alemão (SAC)'], 'capital fijo': ['fixed principal', 'capital fixo'],
  'Interés fijo (flat)': ['Flat interest', 'Juros fixos (flat)'], 'Solo interés': ['Interest only', 'Só juros'],
  'capital al final': ['principal at the end', 'capital no final'],
  'Diario': ['Daily', 'Diário'], 'Semanal': ['Weekly', 'Semanal'], 'Quincenal': ['Fortnightly', 'Quinzenal'],
  'Bimestral': ['Every two months', 'Bimestral'], 'Trimestral': ['Quarterly', 'Trimestral'],
  'Sin garantía': ['No collateral', 'Sem garantia'], 'Personal (garante)': ['Personal (guarantor)', 'Pessoal (fiador)'],
  'Letra de cambio / pagaré': ['Bill of exchange / promissory note', 'Letra de câmbio / nota promissória'],
  'Prendaria (vehículo)': ['Pledge (vehicle)', 'Penhor (veículo)'], 'Prendaria (joyas o bienes)': ['Pledge (jewellery or goods)', 'Penhor (joias ou bens)'],
  'Hipotecaria (inmueble)': ['Mortgage (property)', 'Hipoteca (imóvel)'], 'Depósito en efectivo': ['Cash deposit', 'Depósito em dinheiro'],
  'Otra': ['Other', 'Outra'], 'Otro': ['Other', 'Outro'],
  '{*} del garante': ["Guarantor's {*}", '{*} do fiador'],
  'Fotos de la garantía y del contrato firmado: desde el detalle del préstamo.': [
    'Photos of the collateral and the signed contract: from the loan detail.', 'Fotos da garantia e do contrato assinado: a partir do detalhe do empréstimo.'],
  'Marca, modelo, placa, N° de documento…': ['Make, model, plate, document no.…', 'Marca, modelo, placa, nº do documento…'],
  '+ Cliente nuevo…': ['+ New client…', '+ Cliente novo…'], 'Nombre del cliente nuevo': ["New client's name", 'Nome do cliente novo'],
  'Efectivo': ['Cash', 'Dinheiro'], 'Transferencia bancaria': ['Bank transfer', 'Transferência bancária'], 'QR Simple': ['QR payment', 'Pagamento por QR'],
  'Depósito bancario': ['Bank deposit', 'Depósito bancário'], 'Billetera móvil': ['Mobile wallet', 'Carteira digital'], 'Cheque': ['Cheque', 'Cheque'],
  'Llamadas, visitas, mensajes y promesas de pago': ['Calls, visits, messages and promises to pay', 'Ligações, visitas, mensagens e promessas de pagamento'],
  'Monto prometido': ['Promised amount', 'Valor prometido'], 'Monto': ['Amount', 'Valor'],
  'Si no paga hasta esa fecha, la promesa queda incumplida y baja su calificación.': [
    "If they don't pay by that date, the promise is broken and their score drops.", 'Se não pagar até essa data, a promessa fica descumprida e a pontuação cai.'],
  'Lo que entra o sale del fondo de préstamos aparte de cobros y desembolsos': [
    'What goes into or out of the lending fund besides collections and disbursements', 'O que entra ou sai do fundo de empréstimos além de cobranças e desembolsos'],
  'Notaría, transporte, retiro de utilidades…': ['Notary, transport, profit withdrawal…', 'Cartório, transporte, retirada de lucros…'],
  'Cotiza un préstamo y envía el plan en PDF': ['Quote a loan and send the plan as a PDF', 'Cote um empréstimo e envie o plano em PDF'],
  'Nombre del interesado (opcional)': ["Prospect's name (optional)", 'Nome do interessado (opcional)'],
  'Enviar cotización (PDF)': ['Send quote (PDF)', 'Enviar cotação (PDF)'],
};

registrar(nuevas(ENTRADAS));
