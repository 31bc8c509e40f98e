// Entries of the activity log's lines. A line is stored in Spanish as it was written and translated
// each time it is shown, so each key is the whole stored line: amounts and codes are values, "{t}" is a
// label of the loan translated on its own, "{*}" a name or note kept as typed, and "{n:cuota|cuotas}"
// accepts either form, so lines written before the singular was used still match.
import { registrar, TABLA } from './tabla.js';
import { PAISES } from '../core/catalogos.js';

const GESTIONES = {
  'Llamada': ['Call', 'Ligação'], 'Visita': ['Visit', 'Visita'], 'WhatsApp': ['WhatsApp', 'WhatsApp'],
  'Mensaje o SMS': ['Message or SMS', 'Mensagem ou SMS'], 'Nota': ['Note', 'Nota'], 'Envío al abogado': ['Sent to lawyer', 'Envio ao advogado'],
};

const LINEAS = {
  'Préstamo {0} creado por {1} · {t} · {2} {2:cuota|cuotas} · {t}': [
    'Loan {0} created for {1} · {t} · {2} {2:instalment|instalments} · {t}',
    'Empréstimo {0} criado no valor de {1} · {t} · {2} {2:parcela|parcelas} · {t}'],
  'Datos del préstamo actualizados': ['Loan details updated', 'Dados do empréstimo atualizados'],
  'Préstamo {0} eliminado': ['Loan {0} deleted', 'Empréstimo {0} excluído'],
  'Cobro registrado: {0} por {1}': ['Payment recorded: {0} for {1}', 'Cobrança registrada: {0} de {1}'],
  'Pago editado: {0} por {1}': ['Payment edited: {0} for {1}', 'Pagamento editado: {0} de {1}'],
  'Pago {0} de {1} eliminado': ['Payment {0} of {1} deleted', 'Pagamento {0} de {1} excluído'],
  'Pago de {0} eliminado': ['Payment of {0} deleted', 'Pagamento de {0} excluído'],
  'Abono a capital de {0}: {1} {1:cuota|cuotas} de {2}': [
    'Principal prepayment of {0}: {1} {1:instalment|instalments} of {2}',
    'Amortização de capital de {0}: {1} {1:parcela|parcelas} de {2}'],
  'Refinanciado: capital {0} · {1} {1:cuota|cuotas} de {2}': [
    'Refinanced: principal {0} · {1} {1:instalment|instalments} of {2}',
    'Refinanciado: capital {0} · {1} {1:parcela|parcelas} de {2}'],
  'Refinanciado: capital {0} (ampliación {1}) · {2} {2:cuota|cuotas} de {3}': [
    'Refinanced: principal {0} (top-up {1}) · {2} {2:instalment|instalments} of {3}',
    'Refinanciado: capital {0} (ampliação {1}) · {2} {2:parcela|parcelas} de {3}'],
  'Préstamo liquidado anticipadamente con {0}': ['Loan paid off early with {0}', 'Empréstimo quitado antecipadamente com {0}'],
  // the undone restructuring is stored by its kind's code
  'Se deshizo: abono del {0}': ['Undone: principal prepayment from {0}', 'Desfeita: amortização de capital de {0}'],
  'Se deshizo: refinanciamiento del {0}': ['Undone: refinancing from {0}', 'Desfeito: refinanciamento de {0}'],
  'Se deshizo: liquidacion del {0}': ['Undone: early payoff from {0}', 'Desfeita: quitação antecipada de {0}'],
  'Promesa de pago para el {0}': ['Payment promise for {0}', 'Promessa de pagamento para {0}'],
  'Promesa de pago para el {0}: {*}': ['Payment promise for {0}: {*}', 'Promessa de pagamento para {0}: {*}'],
  'Términos de uso v{0} aceptados': ['Terms of use v{0} accepted', 'Termos de uso v{0} aceitos'],
  // the acceptance date is stored as 2026-12-15, which reads as three values
  'Términos de uso v{0} aceptados el {1}{2}{3} a las {4}': [
    'Terms of use v{0} accepted on {1}{2}{3} at {4}', 'Termos de uso v{0} aceitos em {1}{2}{3} às {4}'],
  // the country is stored by its Spanish name; language and currency are written in their own form
  'Región: {t} · {*}': ['Region: {t} · {*}', 'Região: {t} · {*}'],
};

for (const [es, [en, pt]] of Object.entries(GESTIONES)) LINEAS[`${es}: {*}`] = [`${en}: {*}`, `${pt}: {*}`];

// The kinds' labels and the country names (for the region line); a text another area already
// translates is left to it.
const propias = { ...GESTIONES };
for (const p of Object.values(PAISES)) propias[p.nombre.es] = [p.nombre.en, p.nombre.pt];
for (const es of Object.keys(propias)) if (es in TABLA.en) delete propias[es];

registrar({ ...propias, ...LINEAS });
