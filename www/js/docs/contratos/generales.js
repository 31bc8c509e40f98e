// The Bolivian model and the three general models (no national law cited). Paragraphs are separated
// by a blank line; each clause opens with its heading "ORDINAL (TÍTULO).-"; data go in double braces.

const P = (...parrafos) => parrafos.join('\n\n');

export const CONTRATO_BASE = P(
  'Conste por el presente documento privado un contrato de préstamo de dinero (mutuo), que las partes suscriben al amparo de los artículos 879 y siguientes del Código Civil boliviano y que, con el reconocimiento de firmas ante autoridad competente, surtirá los efectos de instrumento público, conforme a las cláusulas siguientes:',
  'PRIMERA (PARTES).- Intervienen: {{acreedor_nombre}}, con C.I. N° {{acreedor_ci}}, domiciliado en {{acreedor_domicilio}}, en adelante EL ACREEDOR; y {{deudor_nombre}}, con C.I. N° {{deudor_ci}}, domiciliado en {{deudor_domicilio}}, de ocupación {{deudor_ocupacion}}, en adelante EL DEUDOR. Ambos mayores de edad y hábiles por derecho.',
  'SEGUNDA (OBJETO).- EL ACREEDOR da en préstamo a EL DEUDOR la suma de {{monto}} ({{monto_letras}}), que EL DEUDOR declara recibir a su entera satisfacción en el acto de la firma, obligándose a devolverla en la forma y plazos aquí pactados, conforme a los artículos 879 y 907 del Código Civil.',
  'TERCERA (INTERÉS).- El préstamo devenga un interés convencional del {{tasa_mensual}} mensual, pactado por escrito dentro del límite del 3 % mensual del artículo 409 del Código Civil y conforme a su artículo 411. Las partes declaran que los intereses no se capitalizarán, conforme al artículo 412 del mismo Código.',
  'CUARTA (PLAZO Y FORMA DE PAGO).- EL DEUDOR pagará el préstamo en {{n_cuotas}} cuotas {{frecuencia}} de {{cuota}}, calculadas por el método {{metodo}}, la primera el {{primera_cuota}} y la última el {{ultima_cuota}}, por un total de {{total_pagar}}, según el plan de pagos anexo, que forma parte de este contrato. Cada pago se acreditará con el recibo que extienda EL ACREEDOR.',
  'QUINTA (MORA).- EL DEUDOR quedará constituido en mora por el solo vencimiento de cualquier cuota, sin necesidad de requerimiento judicial ni extrajudicial, conforme al artículo 341 del Código Civil. Desde entonces pagará, sobre el capital vencido, un interés moratorio del {{mora_diaria}} diario, de modo que el interés convencional y el moratorio sumados no excedan el límite del artículo 409.',
  'SEXTA (VENCIMIENTO ANTICIPADO).- La falta de pago de dos o más cuotas consecutivas dará derecho a EL ACREEDOR a dar por vencidos todos los plazos y exigir el pago inmediato del saldo total adeudado, con sus intereses.',
  'SÉPTIMA (GARANTÍA).- EL DEUDOR garantiza el cumplimiento de esta obligación con la generalidad de sus bienes, presentes y futuros, conforme al artículo 1335 del Código Civil, y en especial con {{garantia}}.{{garante}}',
  'OCTAVA (PAGO ANTICIPADO).- EL DEUDOR podrá pagar por adelantado todo o parte del saldo en cualquier momento, sin penalidad alguna, reduciéndose los intereses en proporción al capital adelantado y al tiempo no transcurrido.',
  'NOVENA (DATOS PERSONALES).- EL DEUDOR autoriza a EL ACREEDOR a conservar sus datos de identidad, fotografía, imagen de su documento, firma, huella dactilar y ubicación de su domicilio con la única finalidad de administrar y cobrar este préstamo, y a enviarle recordatorios y mensajes de cobranza a su celular {{deudor_celular}}.',
  'DÉCIMA (TÍTULO EJECUTIVO).- Las partes acuerdan que el presente documento, con el reconocimiento de firmas ante notario o autoridad competente, tendrá calidad de título ejecutivo conforme al artículo 379 del Código Procesal Civil (Ley 439), para el cobro de las sumas adeudadas.',
  'DÉCIMA PRIMERA (CONFORMIDAD).- Las partes declaran su plena conformidad con todas las cláusulas de este contrato y lo firman en dos ejemplares de igual valor, en {{ciudad}}, el {{fecha_larga}}.',
);

export const CONTRATO_GEN = {
  es: P(
    'Conste por el presente documento privado un contrato de préstamo de dinero (mutuo), que las partes celebran libremente conforme a las cláusulas siguientes:',
    'PRIMERA (PARTES).- Intervienen: {{acreedor_nombre}}, con documento de identidad N° {{acreedor_ci}}, domiciliado en {{acreedor_domicilio}}, en adelante EL ACREEDOR; y {{deudor_nombre}}, con documento de identidad N° {{deudor_ci}}, domiciliado en {{deudor_domicilio}}, de ocupación {{deudor_ocupacion}}, en adelante EL DEUDOR.',
    'SEGUNDA (OBJETO).- EL ACREEDOR entrega en préstamo a EL DEUDOR la suma de {{monto}} ({{monto_letras}}), que EL DEUDOR declara recibir a su satisfacción al firmar este documento, obligándose a devolverla en la forma pactada.',
    'TERCERA (INTERÉS).- El préstamo devenga un interés del {{tasa_mensual}} mensual, que las partes declaran dentro del límite legal vigente.',
    'CUARTA (PLAZO Y FORMA DE PAGO).- EL DEUDOR pagará en {{n_cuotas}} cuotas {{frecuencia}} de {{cuota}}, calculadas por el método {{metodo}}, la primera el {{primera_cuota}} y la última el {{ultima_cuota}}, por un total de {{total_pagar}}, según el plan de pagos anexo. Cada pago se acreditará con un recibo.',
    'QUINTA (MORA).- La mora se producirá por el solo vencimiento de cualquier cuota impaga, sin necesidad de aviso. Desde entonces el capital vencido devengará un interés moratorio del {{mora_diaria}} diario, dentro de los límites legales.',
    'SEXTA (VENCIMIENTO ANTICIPADO).- La falta de pago de dos o más cuotas consecutivas permitirá a EL ACREEDOR exigir de inmediato el pago de todo el saldo adeudado.',
    'SÉPTIMA (GARANTÍA).- EL DEUDOR responde con todos sus bienes presentes y futuros y en especial con {{garantia}}.{{garante}}',
    'OCTAVA (PAGO ANTICIPADO).- EL DEUDOR podrá adelantar pagos total o parcialmente sin penalidad, con la reducción proporcional de los intereses.',
    'NOVENA (DATOS PERSONALES).- EL DEUDOR consiente que EL ACREEDOR conserve sus datos de identidad, fotografía, imagen de su documento, firma, huella dactilar y ubicación de su domicilio para administrar y cobrar este préstamo, y que le envíe mensajes de cobranza a su celular {{deudor_celular}}.',
    'DÉCIMA (LEY APLICABLE Y JURISDICCIÓN).- Este contrato se rige por las leyes {{de_pais}}. Para cualquier controversia las partes se someten a los jueces y tribunales de {{ciudad}}.',
    'DÉCIMA PRIMERA (CONFORMIDAD).- Las partes firman en señal de conformidad, en dos ejemplares de igual valor, en {{ciudad}}, el {{fecha_larga}}.',
  ),
  en: P(
    'This private document records a money loan agreement, freely entered into by the parties under the following clauses:',
    'FIRST (PARTIES).- The parties are {{acreedor_nombre}}, identity document No. {{acreedor_ci}}, residing at {{acreedor_domicilio}}, hereinafter THE LENDER; and {{deudor_nombre}}, identity document No. {{deudor_ci}}, residing at {{deudor_domicilio}}, occupation {{deudor_ocupacion}}, hereinafter THE BORROWER.',
    'SECOND (PURPOSE).- THE LENDER lends THE BORROWER the sum of {{monto}} ({{monto_letras}}), which THE BORROWER acknowledges receiving in full upon signing this document, and undertakes to repay as agreed herein.',
    'THIRD (INTEREST).- The loan bears interest at {{tasa_mensual}} per month, which the parties declare to be within the legal limit in force.',
    'FOURTH (TERM AND PAYMENT).- THE BORROWER shall repay the loan in {{n_cuotas}} {{frecuencia}} instalments of {{cuota}}, calculated by the {{metodo}} method, the first on {{primera_cuota}} and the last on {{ultima_cuota}}, for a total of {{total_pagar}}, as set out in the attached payment schedule. Each payment shall be evidenced by a receipt.',
    'FIFTH (DEFAULT).- THE BORROWER shall be in default upon the mere expiry of any unpaid instalment, without notice. From then on the overdue principal shall bear default interest of {{mora_diaria}} per day, within the legal limits.',
    'SIXTH (ACCELERATION).- Failure to pay two or more consecutive instalments entitles THE LENDER to declare the whole outstanding balance immediately due and payable.',
    'SEVENTH (COLLATERAL).- THE BORROWER is liable with all present and future assets, and in particular with {{garantia}}.{{garante}}',
    'EIGHTH (PREPAYMENT).- THE BORROWER may prepay all or part of the balance at any time without penalty, with interest reduced accordingly.',
    'NINTH (PERSONAL DATA).- THE BORROWER consents to THE LENDER keeping his or her identity data, photograph, image of the identity document, signature, fingerprint and home location in order to manage and collect this loan, and to collection messages being sent to the mobile number {{deudor_celular}}.',
    'TENTH (GOVERNING LAW AND JURISDICTION).- This agreement is governed by the laws {{de_pais}}. The parties submit any dispute to the courts of {{ciudad}}.',
    'ELEVENTH (ACCEPTANCE).- The parties sign in agreement, in two counterparts of equal value, in {{ciudad}}, on {{fecha_larga}}.',
  ),
  pt: P(
    'Pelo presente instrumento particular, as partes celebram um contrato de empréstimo de dinheiro (mútuo), de acordo com as cláusulas seguintes:',
    'PRIMEIRA (PARTES).- São partes: {{acreedor_nombre}}, documento de identidade nº {{acreedor_ci}}, residente em {{acreedor_domicilio}}, doravante denominado CREDOR; e {{deudor_nombre}}, documento de identidade nº {{deudor_ci}}, residente em {{deudor_domicilio}}, profissão {{deudor_ocupacion}}, doravante denominado DEVEDOR.',
    'SEGUNDA (OBJETO).- O CREDOR empresta ao DEVEDOR a quantia de {{monto}} ({{monto_letras}}), que o DEVEDOR declara receber neste ato, obrigando-se a restituí-la na forma aqui ajustada.',
    'TERCEIRA (JUROS).- O empréstimo vence juros de {{tasa_mensual}} ao mês, que as partes declaram dentro do limite legal vigente.',
    'QUARTA (PRAZO E FORMA DE PAGAMENTO).- O DEVEDOR pagará em {{n_cuotas}} parcelas {{frecuencia}} de {{cuota}}, calculadas pelo método {{metodo}}, a primeira em {{primera_cuota}} e a última em {{ultima_cuota}}, no total de {{total_pagar}}, conforme o plano de pagamento anexo. Cada pagamento será comprovado por recibo.',
    'QUINTA (MORA).- A mora ocorre pelo simples vencimento de qualquer parcela não paga, independentemente de aviso. A partir daí o capital vencido renderá juros de mora de {{mora_diaria}} ao dia, dentro dos limites legais.',
    'SEXTA (VENCIMENTO ANTECIPADO).- A falta de pagamento de duas ou mais parcelas consecutivas permitirá ao CREDOR exigir de imediato todo o saldo devedor.',
    'SÉTIMA (GARANTIA).- O DEVEDOR responde com todos os seus bens presentes e futuros e, em especial, com {{garantia}}.{{garante}}',
    'OITAVA (PAGAMENTO ANTECIPADO).- O DEVEDOR poderá antecipar pagamentos, total ou parcialmente, sem multa, com redução proporcional dos juros.',
    'NONA (DADOS PESSOAIS).- O DEVEDOR consente que o CREDOR guarde seus dados de identidade, fotografia, imagem do documento, assinatura, impressão digital e localização da residência para administrar e cobrar este empréstimo, e que lhe envie mensagens de cobrança ao celular {{deudor_celular}}.',
    'DÉCIMA (LEI APLICÁVEL E FORO).- Este contrato rege-se pelas leis {{de_pais}}. As partes elegem o foro de {{ciudad}} para qualquer controvérsia.',
    'DÉCIMA PRIMEIRA (CONCORDÂNCIA).- As partes assinam de acordo, em duas vias de igual teor, em {{ciudad}}, em {{fecha_larga}}.',
  ),
};
