// Legal profiles by country: the interest cap, the late-charge rule and the lender's guidance notes.
// Figures are those published for the release; a variable cap expires on `hasta` and must then be typed again.

// tope.tipo: "fijo" (in the law), "variable" (published periodically, expires), "judicial" (no number).
// tope.unidad: "mensual", "ea" (effective annual) or "anual" (simple annual).
export const LEYES = {
  BO: {
    tope: {
      tipo: 'fijo', unidad: 'mensual', valor: 0.03,
      nombre: 'tope del interés convencional', ref: 'art. 409 del Código Civil',
    },
    mora: { tipo: 'conjunto', ref: 'arts. 347 y 410 del Código Civil' },
    notas: [
      'El interés convencional no puede pasar del 3 % mensual (art. 409 del Código Civil). Cuenta como interés todo cargo que se cobre por el uso del dinero, aunque se le llame comisión o gasto.',
      'La mora entra en el mismo tope: interés más recargo por atraso no deben superar el 3 % mensual. Por eso el sistema limita la mora diaria a lo que deja libre la tasa pactada.',
      'No se pueden capitalizar intereses (art. 412 del Código Civil), tampoco al refinanciar. Cobrar por encima del tope puede configurar usura.',
      'Para que el documento tenga fuerza ejecutiva conviene reconocer las firmas ante notario.',
      'Guardar la cédula, la foto, la huella o la ubicación del deudor requiere su consentimiento por escrito.',
    ],
  },
  PE: {
    tope: {
      tipo: 'variable', unidad: 'ea', valor: 1.1413, hasta: '2026-10-31',
      nombre: 'tasa máxima de interés convencional compensatorio',
      autoridad: 'Banco Central de Reserva del Perú (BCRP)', cada: 'cada seis meses',
      ref: 'art. 1243 del Código Civil', vigente: 'del 1 de mayo al 31 de octubre de 2026, en soles',
    },
    mora: {
      tipo: 'fraccionTope', k: 0.15,
      ref: 'tasa máxima de interés moratorio del BCRP (15 % de la compensatoria máxima)',
    },
    notas: [
      'El BCRP fija cada seis meses la tasa máxima para quienes no son entidades financieras: 114,13 % efectiva anual en soles (unos 6,55 % mensuales) y 99,84 % en dólares, de mayo a octubre de 2026.',
      'El interés moratorio tiene su propio tope: el 15 % de la tasa compensatoria máxima.',
      'No se puede pactar la capitalización de intereses al momento de contraer la deuda.',
      'Quien presta dinero de forma habitual debe inscribirse en el registro correspondiente. Para el cobro por vía ejecutiva conviene un pagaré o una escritura pública.',
      'Pide consentimiento para guardar datos biométricos y expresa la tasa como tasa efectiva anual.',
    ],
  },
  AR: {
    tope: {
      tipo: 'judicial', nombre: 'control judicial de la tasa',
      ref: 'art. 771 del Código Civil y Comercial',
    },
    mora: { tipo: 'ninguno' },
    notas: [
      'No hay una tasa máxima fija: los jueces reducen los intereses desproporcionados, y la usura es sancionable.',
      'La capitalización de intereses solo vale con cláusula expresa y con una periodicidad no menor a seis meses.',
      'Un contrato con consumidores debe indicar el monto, la tasa, el costo total y el plan de pagos; el deudor litiga en el juzgado de su domicilio.',
      'Para el cobro ejecutivo conviene un pagaré o firmas certificadas.',
      'Pide consentimiento para tratar los datos personales del deudor.',
    ],
  },
  CL: {
    tope: {
      tipo: 'variable', unidad: 'anual', valor: 0.4106, hasta: '2026-10-15',
      nombre: 'interés máximo convencional',
      autoridad: 'Comisión para el Mercado Financiero (CMF)', cada: 'cada mes',
      ref: 'art. 6 de la Ley 18.010',
      vigente: 'certificado de septiembre de 2026 para operaciones en pesos no reajustables de 90 días o más y hasta 50 UF',
    },
    mora: { tipo: 'conjunto', ref: 'art. 16 de la Ley 18.010' },
    notas: [
      'El interés máximo convencional depende del monto y del plazo; el certificado de septiembre de 2026 para pesos no reajustables a 90 días o más y hasta 50 UF es 41,06 % anual.',
      'El interés debe pactarse por escrito, y el deudor tiene derecho a pagar anticipadamente.',
      'El interés de mora solo se cobra sobre el capital vencido y dentro del mismo máximo.',
      'Un pagaré con firma autorizada ante notario permite el cobro ejecutivo.',
      'Desde diciembre de 2026 rige la nueva ley de protección de datos personales.',
    ],
  },
  CO: {
    tope: {
      tipo: 'variable', unidad: 'ea', valor: 0.2859, hasta: '2026-10-31',
      nombre: 'tasa de usura', autoridad: 'Superintendencia Financiera de Colombia', cada: 'cada mes',
      ref: 'art. 884 del Código de Comercio y art. 305 del Código Penal',
      vigente: 'octubre de 2026, consumo y ordinario',
    },
    mora: { tipo: 'conjunto', ref: 'tasa de usura (art. 884 del Código de Comercio)' },
    notas: [
      'La Superintendencia Financiera certifica cada mes la tasa de usura: 28,59 % efectiva anual en octubre de 2026. Cobrar por encima es delito (art. 305 del Código Penal).',
      'El interés de mora tampoco puede superar la tasa de usura, y no se capitalizan intereses.',
      'La ley limita el contacto de cobranza: por los canales autorizados, días hábiles de 7 a 19 h, sábados de 8 a 15 h y una vez al día.',
      'Usa un pagaré e indica el lugar de pago.',
      'Pide consentimiento para guardar datos biométricos.',
    ],
  },
  EC: {
    tope: {
      tipo: 'variable', unidad: 'ea', valor: 0.1677, hasta: '2026-10-31',
      nombre: 'tasa máxima del segmento consumo', autoridad: 'Banco Central del Ecuador', cada: 'cada mes',
      ref: 'art. 2109 del Código Civil', vigente: 'octubre de 2026',
    },
    mora: { tipo: 'fraccionTasa', k: 0.1, ref: 'recargo máximo del 10 % sobre la tasa pactada' },
    notas: [
      'El Banco Central publica cada mes la tasa máxima de cada segmento: 16,77 % efectiva anual para crédito de consumo en octubre de 2026. Una lectura más estricta aplica el 7,89 %.',
      'Indica en el contrato el segmento de crédito.',
      'La mora no puede pasar de un recargo del 10 % sobre la tasa pactada y solo sobre el capital vencido; no se cobran intereses sobre intereses, y la usura es delito.',
      'Un pagaré o una letra de cambio son títulos ejecutivos.',
      'Pide consentimiento para guardar datos biométricos.',
    ],
  },
  PY: {
    tope: {
      tipo: 'variable', unidad: 'ea', valor: 0.2726, hasta: '2026-10-31',
      nombre: 'límite de tasa usuraria', autoridad: 'Banco Central del Paraguay (BCP)', cada: 'cada mes',
      ref: 'Ley 2339/2003', vigente: 'octubre de 2026, en guaraníes',
    },
    mora: { tipo: 'fraccionTasa', k: 0.3, ref: 'punitorio de hasta el 30 % de la tasa moratoria' },
    notas: [
      'Es usuraria la tasa que supera en 30 % el promedio mensual publicado por el BCP: 27,26 % efectiva anual en guaraníes y 11,30 % en moneda extranjera, octubre de 2026.',
      'Al interés moratorio puede sumarse un punitorio de hasta el 30 % de la tasa moratoria.',
      'Quien presta de forma habitual debe registrarse ante la autoridad.',
      'Por encima de 10 jornales mínimos el préstamo debe constar por escrito; un pagaré le da fuerza ejecutiva.',
      'Rige la nueva ley de protección de datos personales.',
    ],
  },
  MX: {
    tope: {
      tipo: 'judicial', nombre: 'control judicial de la usura',
      ref: 'art. 2395 del Código Civil Federal',
    },
    mora: { tipo: 'ninguno' },
    notas: [
      'No hay una tasa máxima legal: los jueces reducen los intereses usurarios. El interés legal es del 9 % anual.',
      'No se puede pactar de antemano la capitalización de intereses, y el deudor puede pagar anticipadamente pasados seis meses.',
      'Quien presta de forma habitual tiene deberes de prevención de lavado de dinero.',
      'Documenta el préstamo con un pagaré; revisa el código civil de tu estado.',
      'Pide consentimiento para guardar la huella y la foto del deudor.',
    ],
  },
  BR: {
    tope: {
      tipo: 'variable', unidad: 'mensual', valor: 0.00758, hasta: '2026-10-31',
      nombre: 'dobro da taxa legal', autoridad: 'Banco Central do Brasil', cada: 'todo mês',
      ref: 'art. 1.º do Decreto 22.626/1933 e art. 406 do Código Civil',
      vigente: 'outubro de 2026 (taxa legal de 0,379020 % a.m.)',
    },
    mora: { tipo: 'conjunto', ref: 'Decreto 22.626/1933' },
    notas: [
      'O limite é o dobro da taxa legal publicada todo mês: cerca de 0,758 % ao mês em outubro de 2026.',
      'Só juros simples; a multa por atraso recomendada é de até 2 %, e o máximo legal é 10 %.',
      'Com a assinatura de duas testemunhas o contrato é título executivo.',
      'Emprestar com habitualidade sem autorização é irregular; a via formal é a Empresa Simples de Crédito.',
      'Dados sensíveis, como a biometria, exigem consentimento específico.',
    ],
  },
  ES: {
    tope: {
      tipo: 'judicial', nombre: 'límite de la Ley de Usura',
      ref: 'Ley de 23 de julio de 1908 (Ley Azcárate)',
    },
    mora: {
      tipo: 'anual', valor: 0.02,
      ref: 'interés de demora con consumidores: remuneratorio + 2 puntos (STS 265/2015)',
    },
    notas: [
      'No hay un tope numérico: la Ley de Usura anula los intereses notablemente superiores al normal, que se compara con la media publicada por el Banco de España.',
      'Con consumidores, el interés de demora no puede superar en más de 2 puntos al pactado, y el vencimiento anticipado solo cabe tras 2 cuotas impagadas.',
      'Una escritura o póliza intervenida da fuerza ejecutiva; sin ella existe el proceso monitorio.',
      'No recojas huellas dactilares: son datos de categoría especial.',
      'El crédito al consumo y los prestamistas inmobiliarios tienen obligaciones propias de información y registro.',
    ],
  },
};
