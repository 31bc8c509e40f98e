// Terms of use and disclaimer of liability, by language and version. Shown as they stand in the
// app's language: these texts never pass through the translation table.

// A stored acceptance counts only for this version; any other sends the user back to the terms.
export const TERMINOS_VER = '1.3';

const ES = {
  titulo: 'Términos y condiciones de uso y exención de responsabilidad',
  intro:
    'Estos términos forman un acuerdo entre el creador y titular de Zelto Préstamos (en adelante, "EL DESARROLLADOR") y la persona que instala y usa la aplicación (en adelante, "EL USUARIO"). Zelto Préstamos (en adelante, «la aplicación») es un programa para registrar y administrar los préstamos personales que EL USUARIO otorga por su cuenta. Léelos con atención: al aceptarlos quedas obligado por ellos.',
  clausulas: [
    [
      'Aceptación',
      'Al marcar las casillas de esta pantalla y pulsar «Acepto y continúo», EL USUARIO da su consentimiento expreso a estos términos. Quien no esté de acuerdo con ellos no debe usar la aplicación.',
    ],
    [
      'Naturaleza de la aplicación',
      'La aplicación es una herramienta para registrar, calcular y ordenar los préstamos propios de EL USUARIO. EL DESARROLLADOR no presta dinero, no intermedia entre prestamistas y prestatarios, no capta depósitos, no cobra deudas por cuenta de terceros ni da asesoría legal, financiera, contable o tributaria, y no es parte de las relaciones entre EL USUARIO y sus clientes.',
    ],
    [
      'Responsabilidad exclusiva del usuario',
      'EL USUARIO responde en forma exclusiva de: a) la licitud de su actividad de préstamo y de contar con los permisos que exija su país; b) fijar tasas, cargos e intereses moratorios dentro de los límites legales; c) los contratos, recibos y demás documentos que genere y entregue; d) la exactitud de los datos que registre; e) cobrar de forma lícita y respetuosa, sin acoso, amenazas, coacción ni exposición pública del deudor; f) declarar y pagar los impuestos que correspondan; g) lo que envíe a terceros, abogados incluidos.',
    ],
    [
      'Datos personales de terceros',
      'EL USUARIO es el responsable del tratamiento de los datos de sus clientes, garantes y referencias (fotografías, documentos de identidad, huellas, firmas y ubicación). Debe obtener su consentimiento informado y usar esos datos solo para administrar y cobrar el préstamo. Los datos se guardan en el dispositivo de EL USUARIO; EL DESARROLLADOR no tiene acceso a ellos.',
    ],
    [
      'Usos prohibidos',
      'Se prohíbe usar la aplicación para la usura, el lavado de dinero, la intermediación financiera no autorizada, la cobranza abusiva o difamatoria, la suplantación de identidad, el fraude o la falsificación de documentos, el tratamiento de datos sin consentimiento de su titular o cualquier otro fin contrario a la ley.',
    ],
    [
      'Cálculos y documentos referenciales',
      'Los cálculos, cifras y modelos de documentos que ofrece la aplicación son referenciales: dependen de los datos y ajustes que ingresa EL USUARIO y no reemplazan la revisión de un profesional. Su valor legal depende de la ley y de las formalidades del lugar donde se usen.',
    ],
    [
      'Información, respaldos y seguridad',
      'La información se guarda en el dispositivo de EL USUARIO. EL USUARIO custodia su contraseña y su código de recuperación, hace respaldos con regularidad y protege su teléfono, su computadora y su correo. EL DESARROLLADOR no puede recuperar contraseñas, códigos ni datos perdidos.',
    ],
    [
      'Exención y limitación de responsabilidad',
      'La aplicación se entrega «tal cual» y «según disponibilidad», sin garantías de ninguna clase. EL DESARROLLADOR no responde por daños directos o indirectos, lucro cesante, pérdida de datos, multas, sanciones o reclamos de terceros, ni por las controversias entre EL USUARIO y sus clientes.',
    ],
    [
      'Indemnidad',
      'EL USUARIO mantendrá indemne a EL DESARROLLADOR y lo defenderá frente a todo reclamo que nazca del uso de la aplicación o del incumplimiento de estos términos o de la ley, incluidos costas, gastos y honorarios.',
    ],
    [
      'Servicios de terceros',
      'WhatsApp, Gmail, Google Maps, los proveedores de mapas y los demás servicios externos que la aplicación abre se rigen por sus propios términos. EL DESARROLLADOR no responde por ellos ni por el uso que hagan de lo que EL USUARIO comparta a través de ellos.',
    ],
    [
      'Marco legal por país',
      'Para los países que la aplicación nombra se ofrece un perfil legal referencial (tasa máxima, regla de interés moratorio y modelo de contrato) basado en la ley consultada a la fecha indicada. Las leyes cambian y algunos topes se publican periódicamente: EL USUARIO mantiene al día el tope y su fecha de vigencia y confirma la ley con un abogado de su país. No se garantiza que el perfil esté vigente ni que sea suficiente.',
    ],
    [
      'Modificaciones',
      'EL DESARROLLADOR puede modificar estos términos. Cada nueva versión debe aceptarse para seguir usando la aplicación.',
    ],
    [
      'Divisibilidad',
      'Si una cláusula fuera declarada nula o inaplicable, las demás conservan su validez.',
    ],
    [
      'Ley aplicable y jurisdicción',
      'Estos términos se rigen por las leyes del Estado Plurinacional de Bolivia y cualquier controversia se somete a los tribunales de Santa Cruz de la Sierra, sin perjuicio de las normas imperativas de protección al usuario del país donde se use la aplicación.',
    ],
    [
      'Aceptación electrónica',
      'La aceptación queda registrada en el dispositivo con la fecha, la hora, la versión, el idioma y el país, y constituye una manifestación expresa de voluntad conforme a la ley de documentos, firmas y comercio electrónicos.',
    ],
  ],
  ck1: 'Leí y acepto los términos y condiciones de uso y la exención de responsabilidad.',
  ck2: 'Declaro que soy mayor de edad y que usaré la aplicación conforme a la ley de mi país, bajo mi exclusiva responsabilidad.',
  aceptar: 'Acepto y continúo',
  rechazar: 'No acepto',
  rechazo:
    'Para usar Zelto Préstamos debes aceptar los términos. Si no estás de acuerdo, puedes desinstalar la aplicación.',
};

const EN = {
  titulo: 'Terms and conditions of use and disclaimer of liability',
  intro:
    'These terms are an agreement between the creator and owner of Zelto Préstamos ("THE DEVELOPER") and the person who installs and uses the application ("THE USER"). Zelto Préstamos (“the application”) is a program to record and manage the personal loans that THE USER grants on their own account. Read them carefully: by accepting them you are bound by them.',
  clausulas: [
    [
      'Acceptance',
      'By ticking the boxes on this screen and pressing “I accept and continue”, THE USER expressly consents to these terms. Anyone who does not agree with them must not use the application.',
    ],
    [
      'Nature of the application',
      "The application is a tool to record, calculate and organise THE USER's own loans. THE DEVELOPER does not lend money, does not act as an intermediary between lenders and borrowers, does not take deposits, does not collect debts on behalf of others and gives no legal, financial, accounting or tax advice, and is not a party to the relations between THE USER and their clients.",
    ],
    [
      "The user's sole responsibility",
      "THE USER alone answers for: a) the lawfulness of their lending activity and holding the permits their country requires; b) setting rates, charges and late fees within the legal limits; c) the contracts, receipts and other documents they generate and hand out; d) the accuracy of the data they record; e) collecting lawfully and respectfully, without harassment, threats, coercion or public exposure of the debtor; f) declaring and paying the taxes due; g) whatever they send to third parties, lawyers included.",
    ],
    [
      'Personal data of third parties',
      "THE USER is the controller of the data of their clients, guarantors and references (photographs, identity documents, fingerprints, signatures and location). They must obtain those people's informed consent and use the data only to manage and collect the loan. The data stay on THE USER's device; THE DEVELOPER has no access to them.",
    ],
    [
      'Prohibited uses',
      "Using the application for usury, money laundering, unauthorised financial intermediation, abusive or defamatory collection, identity theft, fraud or forgery of documents, processing data without the data subject's consent, or any other unlawful purpose is prohibited.",
    ],
    [
      'Calculations and documents for reference',
      'The calculations, figures and document models the application offers are for reference only: they depend on the data and settings THE USER enters and do not replace a professional review. Their legal effect depends on the law and formalities of the place where they are used.',
    ],
    [
      'Information, backups and security',
      "The information is kept on THE USER's device. THE USER safeguards their password and recovery code, makes regular backups and secures their phone, computer and e-mail. THE DEVELOPER cannot recover lost passwords, codes or data.",
    ],
    [
      'Disclaimer and limitation of liability',
      'The application is provided “as is” and “as available”, without warranties of any kind. THE DEVELOPER is not liable for direct or indirect damage, lost profit, loss of data, fines, penalties or claims of third parties, nor for disputes between THE USER and their clients.',
    ],
    [
      'Indemnity',
      'THE USER shall indemnify and defend THE DEVELOPER against any claim arising from the use of the application or from a breach of these terms or of the law, including costs, expenses and fees.',
    ],
    [
      'Third-party services',
      'WhatsApp, Gmail, Google Maps, map providers and the other outside services the application opens are governed by their own terms. THE DEVELOPER is not responsible for them or for what they do with what THE USER shares through them.',
    ],
    [
      'Legal framework by country',
      "For the countries the application names, a reference legal profile (maximum rate, late-fee rule and model contract) is offered, based on the law consulted at the date shown. Laws change and some caps are published periodically: THE USER keeps the cap and its validity date up to date and confirms the law with a lawyer in their country. There is no guarantee that the profile is current or sufficient.",
    ],
    [
      'Changes',
      'THE DEVELOPER may change these terms. Each new version must be accepted to keep using the application.',
    ],
    ['Severability', 'If a clause is held void or unenforceable, the others remain valid.'],
    [
      'Governing law and jurisdiction',
      'These terms are governed by the laws of the Plurinational State of Bolivia and any dispute is submitted to the courts of Santa Cruz de la Sierra, without prejudice to the mandatory user-protection rules of the country where the application is used.',
    ],
    [
      'Electronic acceptance',
      'The acceptance is recorded on the device with the date, time, version, language and country, and is an express declaration of will under the law on electronic documents, signatures and commerce.',
    ],
  ],
  ck1: 'I have read and accept the terms and conditions of use and the disclaimer of liability.',
  ck2: 'I declare that I am of legal age and that I will use the application in accordance with the law of my country, under my sole responsibility.',
  aceptar: 'I accept and continue',
  rechazar: 'I do not accept',
  rechazo:
    'To use Zelto Préstamos you must accept the terms. If you do not agree, you can uninstall the application.',
};

const PT = {
  titulo: 'Termos e condições de uso e isenção de responsabilidade',
  intro:
    'Estes termos constituem um acordo entre o criador e titular do Zelto Préstamos ("O DESENVOLVEDOR") e a pessoa que instala e usa o aplicativo ("O USUÁRIO"). O Zelto Préstamos («o aplicativo») é um programa para registrar e administrar os empréstimos pessoais que O USUÁRIO concede por conta própria. Leia-os com atenção: ao aceitá-los, você fica obrigado por eles.',
  clausulas: [
    [
      'Aceitação',
      'Ao marcar as caixas desta tela e tocar em «Aceito e continuo», O USUÁRIO dá seu consentimento expresso a estes termos. Quem não concordar com eles não deve usar o aplicativo.',
    ],
    [
      'Natureza do aplicativo',
      'O aplicativo é uma ferramenta para registrar, calcular e organizar os empréstimos próprios do USUÁRIO. O DESENVOLVEDOR não empresta dinheiro, não faz intermediação entre credores e devedores, não capta depósitos, não cobra dívidas por conta de terceiros nem presta assessoria jurídica, financeira, contábil ou tributária, e não é parte das relações entre O USUÁRIO e seus clientes.',
    ],
    [
      'Responsabilidade exclusiva do usuário',
      'O USUÁRIO responde com exclusividade por: a) a licitude da sua atividade de empréstimo e a obtenção das licenças exigidas em seu país; b) fixar taxas, encargos e juros de mora dentro dos limites legais; c) os contratos, recibos e demais documentos que gerar e entregar; d) a exatidão dos dados que registrar; e) cobrar de forma lícita e respeitosa, sem assédio, ameaças, coação ou exposição pública do devedor; f) declarar e pagar os impostos devidos; g) o que enviar a terceiros, advogados incluídos.',
    ],
    [
      'Dados pessoais de terceiros',
      'O USUÁRIO é o controlador dos dados de seus clientes, fiadores e referências (fotografias, documentos de identidade, impressões digitais, assinaturas e localização). Deve obter o consentimento informado dessas pessoas e usar os dados somente para administrar e cobrar o empréstimo. Os dados ficam no dispositivo do USUÁRIO; O DESENVOLVEDOR não tem acesso a eles.',
    ],
    [
      'Usos proibidos',
      'É proibido usar o aplicativo para usura, lavagem de dinheiro, intermediação financeira não autorizada, cobrança abusiva ou difamatória, falsidade ideológica, fraude ou falsificação de documentos, tratamento de dados sem o consentimento do titular ou qualquer outro fim ilícito.',
    ],
    [
      'Cálculos e documentos de referência',
      'Os cálculos, valores e modelos de documentos que o aplicativo oferece são apenas de referência: dependem dos dados e ajustes informados pelo USUÁRIO e não substituem a revisão de um profissional. Seu efeito jurídico depende da lei e das formalidades do lugar onde forem usados.',
    ],
    [
      'Informações, backups e segurança',
      'As informações ficam no dispositivo do USUÁRIO. O USUÁRIO guarda sua senha e seu código de recuperação, faz backups com regularidade e protege seu celular, seu computador e seu e-mail. O DESENVOLVEDOR não pode recuperar senhas, códigos ou dados perdidos.',
    ],
    [
      'Isenção e limitação de responsabilidade',
      'O aplicativo é fornecido «no estado em que se encontra» e «conforme disponibilidade», sem garantias de qualquer tipo. O DESENVOLVEDOR não responde por danos diretos ou indiretos, lucros cessantes, perda de dados, multas, sanções ou reclamações de terceiros, nem por disputas entre O USUÁRIO e seus clientes.',
    ],
    [
      'Indenidade',
      'O USUÁRIO manterá O DESENVOLVEDOR indene e o defenderá contra qualquer reclamação decorrente do uso do aplicativo ou do descumprimento destes termos ou da lei, incluindo custas, despesas e honorários.',
    ],
    [
      'Serviços de terceiros',
      'WhatsApp, Gmail, Google Maps, os provedores de mapas e os demais serviços externos que o aplicativo abre seguem seus próprios termos. O DESENVOLVEDOR não responde por eles nem pelo que fizerem com o que O USUÁRIO compartilhar por meio deles.',
    ],
    [
      'Quadro legal por país',
      'Para os países que o aplicativo menciona, oferece-se um perfil legal de referência (taxa máxima, regra de juros de mora e modelo de contrato) baseado na lei consultada na data indicada. As leis mudam e alguns tetos são publicados periodicamente: O USUÁRIO mantém atualizados o teto e sua data de validade e confirma a lei com um advogado de seu país. Não há garantia de que o perfil esteja vigente ou seja suficiente.',
    ],
    [
      'Alterações',
      'O DESENVOLVEDOR pode alterar estes termos. Cada nova versão deve ser aceita para continuar usando o aplicativo.',
    ],
    ['Divisibilidade', 'Se uma cláusula for declarada nula ou inaplicável, as demais continuam válidas.'],
    [
      'Lei aplicável e foro',
      'Estes termos são regidos pelas leis do Estado Plurinacional da Bolívia e qualquer controvérsia é submetida aos tribunais de Santa Cruz de la Sierra, sem prejuízo das normas imperativas de proteção ao usuário do país onde o aplicativo for usado.',
    ],
    [
      'Aceitação eletrônica',
      'A aceitação fica registrada no dispositivo com a data, a hora, a versão, o idioma e o país, e constitui uma declaração expressa de vontade nos termos da lei sobre documentos, assinaturas e comércio eletrônicos.',
    ],
  ],
  ck1: 'Li e aceito os termos e condições de uso e a isenção de responsabilidade.',
  ck2: 'Declaro que sou maior de idade e que usarei o aplicativo de acordo com a lei do meu país, sob minha exclusiva responsabilidade.',
  aceptar: 'Aceito e continuo',
  rechazar: 'Não aceito',
  rechazo:
    'Para usar o Zelto Préstamos você precisa aceitar os termos. Se não concordar, pode desinstalar o aplicativo.',
};

export const TERMINOS = { es: ES, en: EN, pt: PT };

export function terminosDe(idioma) {
  return Object.hasOwn(TERMINOS, idioma) ? TERMINOS[idioma] : TERMINOS.es;
}
