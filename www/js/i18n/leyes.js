// English and Portuguese for the countries' legal profiles (cap names, authorities, references, guidance
// notes) and for the cap and late-charge messages of the parameters sheet and the loan notes.
// Brazil's profile is written in Portuguese: its texts are keyed as they stand, kept as they are in Portuguese.
import { registrar } from './tabla.js';

// Every figure stays exactly as the profile writes it; only the words around it change.
const PERFILES = {
  // Bolivia
  'tope del interés convencional': ['cap on conventional interest', 'teto dos juros convencionais'],
  'El interés convencional no puede pasar del 3 % mensual (art. 409 del Código Civil). Cuenta como interés todo cargo que se cobre por el uso del dinero, aunque se le llame comisión o gasto.': [
    'Conventional interest may not exceed 3 % a month (art. 409 of the Civil Code). Any charge made for the use of the money counts as interest, even if it is called a commission or a fee.',
    'Os juros convencionais não podem passar de 3 % ao mês (art. 409 do Código Civil). Conta como juros todo encargo cobrado pelo uso do dinheiro, ainda que se chame comissão ou despesa.'],
  'La mora entra en el mismo tope: interés más recargo por atraso no deben superar el 3 % mensual. Por eso el sistema limita la mora diaria a lo que deja libre la tasa pactada.': [
    'Late charges fall under the same cap: interest plus the late surcharge must not exceed 3 % a month. That is why the system limits the daily late fee to whatever room the agreed rate leaves.',
    'A mora entra no mesmo teto: juros mais o acréscimo por atraso não devem superar 3 % ao mês. Por isso o sistema limita a mora diária ao que a taxa pactuada deixa livre.'],
  'No se pueden capitalizar intereses (art. 412 del Código Civil), tampoco al refinanciar. Cobrar por encima del tope puede configurar usura.': [
    'Interest may not be capitalised (art. 412 of the Civil Code), not even when refinancing. Charging above the cap may amount to usury.',
    'Não se podem capitalizar juros (art. 412 do Código Civil), nem mesmo ao refinanciar. Cobrar acima do teto pode configurar usura.'],
  'Para que el documento tenga fuerza ejecutiva conviene reconocer las firmas ante notario.': [
    'For the document to be enforceable, it is advisable to have the signatures acknowledged before a notary.',
    'Para que o documento tenha força executiva, convém reconhecer as assinaturas em cartório.'],
  'Guardar la cédula, la foto, la huella o la ubicación del deudor requiere su consentimiento por escrito.': [
    "Keeping the borrower's ID card, photo, fingerprint or location requires their written consent.",
    'Guardar a carteira de identidade, a foto, a impressão digital ou a localização do devedor exige o consentimento dele por escrito.'],

  // Peru
  'tasa máxima de interés convencional compensatorio': ['maximum rate of conventional compensatory interest', 'taxa máxima de juros convencionais compensatórios'],
  'cada seis meses': ['every six months', 'a cada seis meses'],
  'del 1 de mayo al 31 de octubre de 2026, en soles': ['from 1 May to 31 October 2026, in soles', 'de 1 de maio a 31 de outubro de 2026, em soles'],
  'tasa máxima de interés moratorio del BCRP (15 % de la compensatoria máxima)': [
    'BCRP maximum rate of late-payment interest (15 % of the maximum compensatory rate)',
    'taxa máxima de juros moratórios do BCRP (15 % da compensatória máxima)'],
  'El BCRP fija cada seis meses la tasa máxima para quienes no son entidades financieras: 114,13 % efectiva anual en soles (unos 6,55 % mensuales) y 99,84 % en dólares, de mayo a octubre de 2026.': [
    'Every six months the BCRP sets the maximum rate for lenders that are not financial institutions: 114,13 % effective annual in soles (about 6,55 % a month) and 99,84 % in dollars, from May to October 2026.',
    'O BCRP fixa a cada seis meses a taxa máxima para quem não é instituição financeira: 114,13 % efetiva anual em soles (cerca de 6,55 % ao mês) e 99,84 % em dólares, de maio a outubro de 2026.'],
  'El interés moratorio tiene su propio tope: el 15 % de la tasa compensatoria máxima.': [
    'Late-payment interest has its own cap: 15 % of the maximum compensatory rate.',
    'Os juros moratórios têm seu próprio teto: 15 % da taxa compensatória máxima.'],
  'No se puede pactar la capitalización de intereses al momento de contraer la deuda.': [
    'Capitalisation of interest may not be agreed at the time the debt is taken on.',
    'Não se pode pactuar a capitalização de juros no momento de contrair a dívida.'],
  'Quien presta dinero de forma habitual debe inscribirse en el registro correspondiente. Para el cobro por vía ejecutiva conviene un pagaré o una escritura pública.': [
    'Anyone who lends money on a regular basis must enrol in the corresponding register. For enforced collection, a promissory note or a public deed is advisable.',
    'Quem empresta dinheiro de forma habitual deve se inscrever no registro correspondente. Para a cobrança pela via executiva, convém uma nota promissória ou uma escritura pública.'],
  'Pide consentimiento para guardar datos biométricos y expresa la tasa como tasa efectiva anual.': [
    'Ask for consent to keep biometric data, and state the rate as an effective annual rate.',
    'Peça consentimento para guardar dados biométricos e expresse a taxa como taxa efetiva anual.'],

  // Argentina
  'control judicial de la tasa': ['judicial review of the rate', 'controle judicial da taxa'],
  'No hay una tasa máxima fija: los jueces reducen los intereses desproporcionados, y la usura es sancionable.': [
    'There is no fixed maximum rate: judges reduce disproportionate interest, and usury is punishable.',
    'Não há uma taxa máxima fixa: os juízes reduzem os juros desproporcionais, e a usura é punível.'],
  'La capitalización de intereses solo vale con cláusula expresa y con una periodicidad no menor a seis meses.': [
    'Capitalisation of interest is valid only under an express clause and at intervals of no less than six months.',
    'A capitalização de juros só vale com cláusula expressa e com periodicidade não inferior a seis meses.'],
  'Un contrato con consumidores debe indicar el monto, la tasa, el costo total y el plan de pagos; el deudor litiga en el juzgado de su domicilio.': [
    'A consumer contract must state the amount, the rate, the total cost and the payment plan; the borrower litigates in the court of their domicile.',
    'Um contrato com consumidores deve indicar o valor, a taxa, o custo total e o plano de pagamentos; o devedor litiga no juízo do seu domicílio.'],
  'Para el cobro ejecutivo conviene un pagaré o firmas certificadas.': [
    'For enforced collection, a promissory note or certified signatures are advisable.',
    'Para a cobrança executiva, convém uma nota promissória ou assinaturas reconhecidas.'],
  'Pide consentimiento para tratar los datos personales del deudor.': [
    "Ask for consent to process the borrower's personal data.",
    'Peça consentimento para tratar os dados pessoais do devedor.'],

  // Chile
  'interés máximo convencional': ['maximum conventional interest', 'juros máximos convencionais'],
  'cada mes': ['every month', 'todo mês'],
  'certificado de septiembre de 2026 para operaciones en pesos no reajustables de 90 días o más y hasta 50 UF': [
    'September 2026 certificate for non-indexed peso operations of 90 days or more and up to 50 UF',
    'certificado de setembro de 2026 para operações em pesos não reajustáveis de 90 dias ou mais e até 50 UF'],
  'El interés máximo convencional depende del monto y del plazo; el certificado de septiembre de 2026 para pesos no reajustables a 90 días o más y hasta 50 UF es 41,06 % anual.': [
    'The maximum conventional interest depends on the amount and the term; the September 2026 certificate for non-indexed pesos at 90 days or more and up to 50 UF is 41,06 % a year.',
    'Os juros máximos convencionais dependem do valor e do prazo; o certificado de setembro de 2026 para pesos não reajustáveis a 90 dias ou mais e até 50 UF é de 41,06 % ao ano.'],
  'El interés debe pactarse por escrito, y el deudor tiene derecho a pagar anticipadamente.': [
    'Interest must be agreed in writing, and the borrower is entitled to pay early.',
    'Os juros devem ser pactuados por escrito, e o devedor tem direito de pagar antecipadamente.'],
  'El interés de mora solo se cobra sobre el capital vencido y dentro del mismo máximo.': [
    'Late-payment interest is charged only on overdue principal and within the same maximum.',
    'Os juros de mora só são cobrados sobre o capital vencido e dentro do mesmo máximo.'],
  'Un pagaré con firma autorizada ante notario permite el cobro ejecutivo.': [
    'A promissory note with the signature authenticated by a notary allows enforced collection.',
    'Uma nota promissória com firma reconhecida em cartório permite a cobrança executiva.'],
  'Desde diciembre de 2026 rige la nueva ley de protección de datos personales.': [
    'The new personal data protection law applies from December 2026.',
    'Desde dezembro de 2026 vigora a nova lei de proteção de dados pessoais.'],

  // Colombia
  'tasa de usura': ['usury rate', 'taxa de usura'],
  'octubre de 2026, consumo y ordinario': ['October 2026, consumer and ordinary credit', 'outubro de 2026, consumo e ordinário'],
  'La Superintendencia Financiera certifica cada mes la tasa de usura: 28,59 % efectiva anual en octubre de 2026. Cobrar por encima es delito (art. 305 del Código Penal).': [
    'The Superintendencia Financiera certifies the usury rate every month: 28,59 % effective annual in October 2026. Charging above it is a crime (art. 305 of the Criminal Code).',
    'A Superintendencia Financiera certifica todo mês a taxa de usura: 28,59 % efetiva anual em outubro de 2026. Cobrar acima dela é crime (art. 305 do Código Penal).'],
  'El interés de mora tampoco puede superar la tasa de usura, y no se capitalizan intereses.': [
    'Late-payment interest may not exceed the usury rate either, and interest is not capitalised.',
    'Os juros de mora também não podem superar a taxa de usura, e os juros não são capitalizados.'],
  'La ley limita el contacto de cobranza: por los canales autorizados, días hábiles de 7 a 19 h, sábados de 8 a 15 h y una vez al día.': [
    'The law limits collection contact: through the authorised channels, on working days from 7 to 19 h, on Saturdays from 8 to 15 h, and once a day.',
    'A lei limita o contato de cobrança: pelos canais autorizados, em dias úteis das 7 às 19 h, aos sábados das 8 às 15 h e uma vez por dia.'],
  'Usa un pagaré e indica el lugar de pago.': [
    'Use a promissory note and state the place of payment.',
    'Use uma nota promissória e indique o local de pagamento.'],
  'Pide consentimiento para guardar datos biométricos.': [
    'Ask for consent to keep biometric data.',
    'Peça consentimento para guardar dados biométricos.'],

  // Ecuador
  'tasa máxima del segmento consumo': ['maximum rate for the consumer segment', 'taxa máxima do segmento de consumo'],
  'octubre de 2026': ['October 2026', 'outubro de 2026'],
  'recargo máximo del 10 % sobre la tasa pactada': ['maximum surcharge of 10 % on the agreed rate', 'acréscimo máximo de 10 % sobre a taxa pactuada'],
  'El Banco Central publica cada mes la tasa máxima de cada segmento: 16,77 % efectiva anual para crédito de consumo en octubre de 2026. Una lectura más estricta aplica el 7,89 %.': [
    'The Banco Central publishes the maximum rate of each segment every month: 16,77 % effective annual for consumer credit in October 2026. A stricter reading applies 7,89 %.',
    'O Banco Central publica todo mês a taxa máxima de cada segmento: 16,77 % efetiva anual para crédito de consumo em outubro de 2026. Uma leitura mais estrita aplica 7,89 %.'],
  'Indica en el contrato el segmento de crédito.': [
    'State the credit segment in the contract.',
    'Indique no contrato o segmento de crédito.'],
  'La mora no puede pasar de un recargo del 10 % sobre la tasa pactada y solo sobre el capital vencido; no se cobran intereses sobre intereses, y la usura es delito.': [
    'The late charge may not exceed a surcharge of 10 % on the agreed rate, and only on overdue principal; no interest is charged on interest, and usury is a crime.',
    'A mora não pode passar de um acréscimo de 10 % sobre a taxa pactuada e só sobre o capital vencido; não se cobram juros sobre juros, e a usura é crime.'],
  'Un pagaré o una letra de cambio son títulos ejecutivos.': [
    'A promissory note or a bill of exchange is an enforceable instrument.',
    'Uma nota promissória ou uma letra de câmbio são títulos executivos.'],

  // Paraguay
  'límite de tasa usuraria': ['usury rate limit', 'limite da taxa usurária'],
  'octubre de 2026, en guaraníes': ['October 2026, in guaraníes', 'outubro de 2026, em guaranis'],
  'punitorio de hasta el 30 % de la tasa moratoria': ['penalty interest of up to 30 % of the late-payment rate', 'juros punitivos de até 30 % da taxa moratória'],
  'Es usuraria la tasa que supera en 30 % el promedio mensual publicado por el BCP: 27,26 % efectiva anual en guaraníes y 11,30 % en moneda extranjera, octubre de 2026.': [
    'A rate is usurious when it exceeds by 30 % the monthly average published by the BCP: 27,26 % effective annual in guaraníes and 11,30 % in foreign currency, October 2026.',
    'É usurária a taxa que supera em 30 % a média mensal publicada pelo BCP: 27,26 % efetiva anual em guaranis e 11,30 % em moeda estrangeira, outubro de 2026.'],
  'Al interés moratorio puede sumarse un punitorio de hasta el 30 % de la tasa moratoria.': [
    'Penalty interest of up to 30 % of the late-payment rate may be added to late-payment interest.',
    'Aos juros moratórios podem somar-se juros punitivos de até 30 % da taxa moratória.'],
  'Quien presta de forma habitual debe registrarse ante la autoridad.': [
    'Anyone who lends on a regular basis must register with the authority.',
    'Quem empresta de forma habitual deve se registrar perante a autoridade.'],
  'Por encima de 10 jornales mínimos el préstamo debe constar por escrito; un pagaré le da fuerza ejecutiva.': [
    'Above 10 minimum daily wages the loan must be in writing; a promissory note makes it enforceable.',
    'Acima de 10 diárias mínimas o empréstimo deve constar por escrito; uma nota promissória lhe dá força executiva.'],
  'Rige la nueva ley de protección de datos personales.': [
    'The new personal data protection law applies.',
    'Vigora a nova lei de proteção de dados pessoais.'],

  // Mexico
  'control judicial de la usura': ['judicial review of usury', 'controle judicial da usura'],
  'No hay una tasa máxima legal: los jueces reducen los intereses usurarios. El interés legal es del 9 % anual.': [
    'There is no legal maximum rate: judges reduce usurious interest. The legal interest rate is 9 % a year.',
    'Não há uma taxa máxima legal: os juízes reduzem os juros usurários. Os juros legais são de 9 % ao ano.'],
  'No se puede pactar de antemano la capitalización de intereses, y el deudor puede pagar anticipadamente pasados seis meses.': [
    'Capitalisation of interest may not be agreed in advance, and the borrower may pay early once six months have passed.',
    'Não se pode pactuar de antemão a capitalização de juros, e o devedor pode pagar antecipadamente passados seis meses.'],
  'Quien presta de forma habitual tiene deberes de prevención de lavado de dinero.': [
    'Anyone who lends on a regular basis has anti-money-laundering duties.',
    'Quem empresta de forma habitual tem deveres de prevenção à lavagem de dinheiro.'],
  'Documenta el préstamo con un pagaré; revisa el código civil de tu estado.': [
    "Document the loan with a promissory note; check your state's civil code.",
    'Documente o empréstimo com uma nota promissória; consulte o código civil do seu estado.'],
  'Pide consentimiento para guardar la huella y la foto del deudor.': [
    "Ask for consent to keep the borrower's fingerprint and photo.",
    'Peça consentimento para guardar a impressão digital e a foto do devedor.'],

  // Brazil: the source is Portuguese, so the Portuguese side is the text itself.
  'dobro da taxa legal': ['twice the legal rate', 'dobro da taxa legal'],
  'todo mês': ['every month', 'todo mês'],
  'outubro de 2026 (taxa legal de 0,379020 % a.m.)': ['October 2026 (legal rate of 0,379020 % a month)', 'outubro de 2026 (taxa legal de 0,379020 % a.m.)'],
  'O limite é o dobro da taxa legal publicada todo mês: cerca de 0,758 % ao mês em outubro de 2026.': [
    'The limit is twice the legal rate published every month: about 0,758 % a month in October 2026.',
    'O limite é o dobro da taxa legal publicada todo mês: cerca de 0,758 % ao mês em outubro de 2026.'],
  'Só juros simples; a multa por atraso recomendada é de até 2 %, e o máximo legal é 10 %.': [
    'Simple interest only; the recommended late-payment fine is up to 2 %, and the legal maximum is 10 %.',
    'Só juros simples; a multa por atraso recomendada é de até 2 %, e o máximo legal é 10 %.'],
  'Com a assinatura de duas testemunhas o contrato é título executivo.': [
    'With the signatures of two witnesses the contract is an enforceable instrument.',
    'Com a assinatura de duas testemunhas o contrato é título executivo.'],
  'Emprestar com habitualidade sem autorização é irregular; a via formal é a Empresa Simples de Crédito.': [
    'Lending on a regular basis without authorisation is irregular; the formal route is the Empresa Simples de Crédito.',
    'Emprestar com habitualidade sem autorização é irregular; a via formal é a Empresa Simples de Crédito.'],
  'Dados sensíveis, como a biometria, exigem consentimento específico.': [
    'Sensitive data, such as biometrics, require specific consent.',
    'Dados sensíveis, como a biometria, exigem consentimento específico.'],

  // Spain
  'límite de la Ley de Usura': ['limit of the Ley de Usura (Usury Act)', 'limite da Ley de Usura (Lei da Usura)'],
  'interés de demora con consumidores: remuneratorio + 2 puntos (STS 265/2015)': [
    'default interest with consumers: ordinary interest + 2 points (STS 265/2015)',
    'juros de mora com consumidores: remuneratórios + 2 pontos (STS 265/2015)'],
  'No hay un tope numérico: la Ley de Usura anula los intereses notablemente superiores al normal, que se compara con la media publicada por el Banco de España.': [
    'There is no numeric cap: the Ley de Usura (Usury Act) voids interest that is notably higher than normal, which is compared with the average published by the Banco de España.',
    'Não há um teto numérico: a Ley de Usura (Lei da Usura) anula os juros notavelmente superiores ao normal, que se comparam com a média publicada pelo Banco de España.'],
  'Con consumidores, el interés de demora no puede superar en más de 2 puntos al pactado, y el vencimiento anticipado solo cabe tras 2 cuotas impagadas.': [
    'With consumers, default interest may not exceed the agreed interest by more than 2 points, and early termination is allowed only after 2 unpaid instalments.',
    'Com consumidores, os juros de mora não podem superar em mais de 2 pontos os pactuados, e o vencimento antecipado só cabe após 2 parcelas não pagas.'],
  'Una escritura o póliza intervenida da fuerza ejecutiva; sin ella existe el proceso monitorio.': [
    'A notarial deed or notarised policy makes the debt enforceable; without one, the payment-order procedure (proceso monitorio) is available.',
    'Uma escritura ou apólice intervinda por notário dá força executiva; sem ela existe o processo monitório.'],
  'No recojas huellas dactilares: son datos de categoría especial.': [
    'Do not collect fingerprints: they are special-category data.',
    'Não colete impressões digitais: são dados de categoria especial.'],
  'El crédito al consumo y los prestamistas inmobiliarios tienen obligaciones propias de información y registro.': [
    'Consumer credit and mortgage lenders have their own disclosure and registration duties.',
    'O crédito ao consumo e os credores imobiliários têm obrigações próprias de informação e registro.'],
};

// Who publishes each variable cap and how often, as the parameters sheet joins them.
const PUBLICA = {
  'Lo publica Banco Central de Reserva del Perú (BCRP) cada seis meses.': [
    'Published every six months by the Banco Central de Reserva del Perú (BCRP).',
    'Publicada a cada seis meses pelo Banco Central de Reserva del Perú (BCRP).'],
  'Lo publica Comisión para el Mercado Financiero (CMF) cada mes.': [
    'Published every month by the Comisión para el Mercado Financiero (CMF).',
    'Publicados todo mês pela Comisión para el Mercado Financiero (CMF).'],
  'Lo publica Superintendencia Financiera de Colombia cada mes.': [
    'Published every month by the Superintendencia Financiera de Colombia.',
    'Publicada todo mês pela Superintendencia Financiera de Colombia.'],
  'Lo publica Banco Central del Ecuador cada mes.': [
    'Published every month by the Banco Central del Ecuador.',
    'Publicada todo mês pelo Banco Central del Ecuador.'],
  'Lo publica Banco Central del Paraguay (BCP) cada mes.': [
    'Published every month by the Banco Central del Paraguay (BCP).',
    'Publicado todo mês pelo Banco Central del Paraguay (BCP).'],
  'Lo publica Banco Central do Brasil todo mês.': [
    'Published every month by the Banco Central do Brasil.',
    'Publicada todo mês pelo Banco Central do Brasil.'],
};

// The caps' legal references with their numbers as values, as they appear inside the messages below.
const REFS = {
  'art. {0} del Código Civil': ['art. {0} of the Civil Code', 'art. {0} do Código Civil'],
  'art. {0} del Código Civil y Comercial': ['art. {0} of the Civil and Commercial Code', 'art. {0} do Código Civil e Comercial'],
  'art. {0} de la Ley {1}': ['art. {0} of Law {1}', 'art. {0} da Lei {1}'],
  'art. {0} del Código de Comercio y art. {1} del Código Penal': [
    'art. {0} of the Commercial Code and art. {1} of the Criminal Code', 'art. {0} do Código de Comércio e art. {1} do Código Penal'],
  'Ley {0}': ['Law {0}', 'Lei {0}'],
  'art. {0} del Código Civil Federal': ['art. {0} of the Federal Civil Code', 'art. {0} do Código Civil Federal'],
  'art. {0}.º do Decreto {1} e art. {2} do Código Civil': [
    'art. {0} of Decree {1} and art. {2} of the Civil Code', 'art. {0}.º do Decreto {1} e art. {2} do Código Civil'],
  'Ley de {0} de julio de {1} (Ley Azcárate)': ['Law of {0} July {1} (Ley Azcárate)', 'Lei de {0} de julho de {1} (Ley Azcárate)'],
  'tasa de usura (art. {0} del Código de Comercio)': ['usury rate (art. {0} of the Commercial Code)', 'taxa de usura (art. {0} do Código de Comércio)'],
  'arts. {0} y {1} del Código Civil': ['arts. {0} and {1} of the Civil Code', 'arts. {0} e {1} do Código Civil'],
  'Decreto {0}': ['Decree {0}', 'Decreto {0}'],
};

// Messages that carry a cap's reference where "{R}" stands; the reference's values follow those before it.
const CON_REF = {
  // "{*}" is the country with its preposition and article, in the language in use («In the United States»)
  '{*} no hay una tasa máxima fija: el juez puede reducir los intereses excesivos ({R}).': [
    '{*} there is no fixed maximum rate: a judge may reduce excessive interest ({R}).',
    '{*}, não há uma taxa máxima fixa; o juiz pode reduzir os juros excessivos ({R}).'],
  '{0} mensual supera el tope legal de {1} ({R}).': ['{0} a month exceeds the legal cap of {1} ({R}).', '{0} ao mês supera o teto legal de {1} ({R}).'],
  'Dentro del tope legal de {0} mensual ({R}).': ['Within the legal cap of {0} a month ({R}).', 'Dentro do teto legal de {0} ao mês ({R}).'],
  'Dentro del tope legal de {0} mensual ({R}), incluso sumando la mora.': [
    'Within the legal cap of {0} a month ({R}), even adding the late fee.', 'Dentro do teto legal de {0} ao mês ({R}), mesmo somando a mora.'],
  'La mora pactada ({0} diario) se limita a {1} para respetar el máximo legal ({R}).': [
    'The agreed late fee ({0} daily) is capped at {1} to respect the legal maximum ({R}).',
    'A mora pactuada ({0} diária) limita-se a {1} para respeitar o máximo legal ({R}).'],
  '{0} mensual supera el {1} ({R}).': ['{0} a month exceeds the {1} cap ({R}).', '{0} ao mês supera o teto de {1} ({R}).'],
  'La mora de {0} diario supera el máximo permitido ({R}).': [
    'The late fee of {0} daily exceeds the maximum allowed ({R}).', 'A mora de {0} diária supera o máximo permitido ({R}).'],
  'Equivale a {0} mensual, que es lo que Zelto compara con cada préstamo ({R}).': [
    'Equivalent to {0} a month, which is what Zelto compares with each loan ({R}).',
    'Equivale a {0} ao mês, que é o que o Zelto compara com cada empréstimo ({R}).'],
  '{*} la ley no fija una tasa máxima: el juez reduce los excesos ({R}).': [
    '{*} the law sets no maximum rate: a judge reduces excesses ({R}).',
    '{*}, a lei não fixa uma taxa máxima; o juiz reduz os excessos ({R}).'],
};

const MENSAJES = {
  // "{*}" is the country after "of", with its article, in the language in use («of the United States»)
  'Marco legal {*}': ['Legal framework {*}', 'Marco legal {*}'],
  'Tope legal {*}': ['Legal cap {*}', 'Teto legal {*}'],
  'Vigente hasta': ['Valid until', 'Vigente até'],
  'Tope propio mensual % (opcional)': ['Own monthly cap % (optional)', 'Teto próprio mensal % (opcional)'],
  '{0} = sin tope automático.': ['{0} = no automatic cap.', '{0} = sem teto automático.'],
  '{0} = sin tope': ['{0} = no cap', '{0} = sem teto'],
  'art. {0} CC: {1} mensual.': ['art. {0} CC: {1} a month.', 'art. {0} CC: {1} ao mês.'],
  'Limitar la mora al máximo legal': ['Limit the late fee to the legal maximum', 'Limitar a mora ao máximo legal'],
  'La mora no supera el {0} de la tasa máxima compensatoria.': [
    'The late fee does not exceed {0} of the maximum compensatory rate.', 'A mora não supera {0} da taxa máxima compensatória.'],
  'Limitar el recargo por mora': ['Limit the late surcharge', 'Limitar o acréscimo por mora'],
  'El recargo por mora no supera el {0} de la tasa pactada.': [
    'The late surcharge does not exceed {0} of the agreed rate.', 'O acréscimo por mora não supera {0} da taxa pactuada.'],
  'Limitar el interés de demora': ['Limit default interest', 'Limitar os juros de mora'],
  'La demora no supera en más de {0} puntos anuales el interés pactado (consumidores).': [
    'Default interest does not exceed the agreed interest by more than {0} points a year (consumers).',
    'Os juros de mora não superam em mais de {0} pontos anuais os juros pactuados (consumidores).'],
  'Las tasas máximas de interés y de mora cambian según el país y a veces cada mes.': [
    'Maximum interest and late-fee rates vary by country and sometimes every month.',
    'As taxas máximas de juros e de mora mudam conforme o país e às vezes todo mês.'],
  'Consulta con tu abogado la tasa permitida {*} y escríbela como tope: la app te avisará si un préstamo la supera.': [
    'Ask your lawyer for the rate allowed {*} and enter it as the cap: the app will warn you if a loan exceeds it.',
    'Consulte seu advogado sobre a taxa permitida {*} e informe-a como teto: o app avisará se um empréstimo a superar.'],
  'El tope legal cargado venció el {0}.': ['The legal cap you loaded expired on {0}.', 'O teto legal carregado venceu em {0}.'],
  'Actualízalo en Ajustes → Parámetros con el último valor publicado.': [
    'Update it in Settings → Parameters with the latest published value.', 'Atualize-o em Ajustes → Parâmetros com o último valor publicado.'],
  'El tope legal {*} que tienes cargado venció el {0}: actualízalo con el último valor publicado.': [
    'The legal cap {*} you have loaded expired on {0}: update it with the latest published value.',
    'O teto legal {*} carregado venceu em {0}: atualize-o com o último valor publicado.'],
  'Cobrar por encima del tope puede considerarse usura.': ['Charging above the cap may be considered usury.', 'Cobrar acima do teto pode ser considerado usura.'],
  'Verifica con tu abogado la tasa máxima permitida en tu país.': [
    'Check the maximum rate allowed in your country with your lawyer.', 'Verifique com seu advogado a taxa máxima permitida no seu país.'],
  'Verifica con tu abogado la tasa máxima permitida.': ['Check the maximum rate allowed with your lawyer.', 'Verifique com seu advogado a taxa máxima permitida.'],
  '{0} mensual supera el tope configurado de {1}.': ['{0} a month exceeds the configured cap of {1}.', '{0} ao mês supera o teto configurado de {1}.'],
  '{0} mensual supera el tope legal de {1}.': ['{0} a month exceeds the legal cap of {1}.', '{0} ao mês supera o teto legal de {1}.'],
  'El interés está dentro del tope, pero': ['The interest is within the cap, but', 'Os juros estão dentro do teto, mas'],
  'la mora ({0} diario) supera el máximo de {1} diario': [
    'the late fee ({0} daily) exceeds the maximum of {1} daily', 'a mora ({0} diária) supera o máximo de {1} diário'],
  '(interés + mora no pueden pasar de {0} mensual).': [
    '(interest + late fee may not go above {0} a month).', '(juros + mora não podem passar de {0} ao mês).'],
  'La mora se aplicará hasta {0} diario para no superar el máximo.': [
    'The late fee will be applied up to {0} daily so as not to exceed the maximum.', 'A mora será aplicada até {0} ao dia para não superar o máximo.'],
  'Dentro del tope configurado de {0} mensual.': ['Within the configured cap of {0} a month.', 'Dentro do teto configurado de {0} ao mês.'],
  'Dentro del tope configurado de {0} mensual, incluso sumando la mora.': [
    'Within the configured cap of {0} a month, even adding the late fee.', 'Dentro do teto configurado de {0} ao mês, mesmo somando a mora.'],
  'Tasa por encima del tope legal.': ['Rate above the legal cap.', 'Taxa acima do teto legal.'],
  'Tasa por encima del tope configurado.': ['Rate above the configured cap.', 'Taxa acima do teto configurado.'],
  '{0} mensual supera el {1}.': ['{0} a month exceeds the {1} cap.', '{0} ao mês supera o teto de {1}.'],
  'La mora de {0} diario supera el máximo permitido.': ['The late fee of {0} daily exceeds the maximum allowed.', 'A mora de {0} diária supera o máximo permitido.'],
  // Bolivia's own wording
  'Art. {0} CC: se reduce automáticamente a esa tasa; el cobro en exceso puede considerarse usura (art. {1}).': [
    'Art. {0} CC: it is automatically reduced to that rate; charging in excess may be considered usury (art. {1}).',
    'Art. {0} CC: é reduzida automaticamente a essa taxa; a cobrança em excesso pode ser considerada usura (art. {1}).'],
  'interés + mora ({0} mensual) superan el {1}': ['interest + late fee ({0} a month) exceed the {1} cap', 'juros + mora ({0} ao mês) superam o teto de {1}'],
  'El art. {0} CC considera interés todo recargo.': ['Art. {0} CC treats every surcharge as interest.', 'O art. {0} CC considera juros todo acréscimo.'],
  '{0} mensual supera el {1} del art. {2} CC; se reduce automáticamente a ese tope y el exceso puede considerarse usura (art. {3}).': [
    '{0} a month exceeds the {1} cap of art. {2} CC; it is automatically reduced to that cap and the excess may be considered usury (art. {3}).',
    '{0} ao mês supera o teto de {1} do art. {2} CC; é reduzida automaticamente a esse teto e o excesso pode ser considerado usura (art. {3}).'],
  'Interés + mora equivalen a {0} mensual y superan el {1} del art. {2} CC (art. {3}: la mora se considera interés).': [
    'Interest + late fee come to {0} a month and exceed the {1} cap of art. {2} CC (art. {3}: the late fee counts as interest).',
    'Juros + mora equivalem a {0} ao mês e superam o teto de {1} do art. {2} CC (art. {3}: a mora é considerada juros).'],
};

// The cap's unit reaches the field label already in the screen's language, after "%".
const UNIDADES = Object.fromEntries([['% monthly', '% mensal'], ['% effective annual', '% efetiva anual'], ['% annual', '% anual']]
  .flatMap((par) => par.map((k) => [k, par])));

const valoresDe = (s) => (s.match(/\{\d+\}/g) || []).length;
const correr = (s, desde, d) => s.replace(/\{(\d+)\}/g, (m, i) => (Number(i) >= desde ? `{${Number(i) + d}}` : m));

// The message with the reference in place of "{R}", numbering the values in the order they appear in Spanish.
export function conReferencia(plantilla, ref, antes) {
  return correr(plantilla, antes, valoresDe(ref)).replace('{R}', correr(ref, 0, antes));
}

function mensajesConReferencia() {
  const salida = {};
  for (const [es, trad] of Object.entries(CON_REF)) {
    const antes = valoresDe(es.slice(0, es.indexOf('{R}')));
    for (const [ref, refTrad] of Object.entries(REFS)) {
      salida[conReferencia(es, ref, antes)] = trad.map((t, i) => conReferencia(t, refTrad[i], antes));
    }
  }
  return salida;
}

// Names of the caps as field labels start with a capital.
const conMayuscula = (s) => s.charAt(0).toUpperCase() + s.slice(1);
const NOMBRES = Object.fromEntries(Object.entries(PERFILES)
  .filter(([es]) => /^(tope|tasa|interés|control|límite|dobro) /.test(es))
  .map(([es, t]) => [conMayuscula(es), t.map(conMayuscula)]));

registrar({ ...PERFILES, ...NOMBRES, ...PUBLICA, ...REFS, ...MENSAJES, ...UNIDADES, ...mensajesConReferencia() });
