// What the loan screens say, checked as text: the cap check and the legal notes by country, the expiry
// banner, the WhatsApp collection message by status, the portfolio filter and order, and the receipt's copy text.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { LOC, S, META, fijarD } from '../../www/js/app/estado.js';
import { notaTope, notasLegales, bannerTope, refTope } from '../../www/js/views/legal.js';
import { msgPrestamo } from '../../www/js/views/gestiones.js';
import { filtrar, FILTROS, loanCard } from '../../www/js/views/prestamos/lista.js';
import { sugerencia, textoRecibo } from '../../www/js/views/prestamos/cobro.js';
import { previewRefi, previewAbono } from '../../www/js/views/prestamos/reest.js';
import { HOJA } from '../../www/js/views/registro.js';
import { simHtml } from '../../www/js/views/prestamos/simulador.js';
import { tablaCuotas } from '../../www/js/views/prestamos/detalle.js';
import { analizar } from '../../www/js/core/finanzas/pagos.js';
import { derive } from '../../www/js/core/finanzas/cartera.js';
import { ajustes, REF, PAGOS_REF } from './finanzas_base.js';

// Markup to the words a reader sees.
const leer = (h) => String(h).replace(/<[^>]+>/g, '').replace(/&#39;/g, "'").replace(/&quot;/g, '"').replace(/&amp;/g, '&').replace(/\s+/g, ' ').trim();
// A table's cells separated by one space.
const leerTabla = (h) => leer(String(h).replace(/<\/t[dh]>/g, ' '));
const tono = (h) => (/nota-legal (\w+)/.exec(String(h)) || [])[1];

beforeEach(() => Object.assign(LOC, { lang: 'es', pais: 'BO', moneda: 'BOB', locale: 'es-BO', dec: ',' }));

describe('cap check under the preview', () => {
  const BO = ajustes();
  const casos = [
    ['Bolivia, 3 % with a typed late charge: applied up to 0', 'BO', BO, [0.03, 0.001, 0], 'ok',
      'Dentro del tope de 3% mensual (art. 409 CC). La mora se aplicará hasta 0,000% diario para no superarlo.'],
    ['Bolivia, 2 % and the late charge within the 1 % left', 'BO', BO, [0.02, 0.0002, 0.0002], 'ok',
      'Dentro del tope de 3% mensual (art. 409 CC), incluso sumando la mora.'],
    ['Bolivia, 2 % with the limit off and a late charge beyond it', 'BO', { ...BO, moraTope: false }, [0.02, 0.001, 0.001], 'warn',
      'El interés está dentro del tope, pero interés + mora (5,00% mensual) superan el 3%. El art. 410 CC considera interés todo recargo.'],
    ['Bolivia, rate above the cap', 'BO', BO, [0.05, 0.0005, 0], 'bad',
      '5,00% mensual supera el tope legal de 3%. Art. 409 CC: se reduce automáticamente a esa tasa; el cobro en exceso puede considerarse usura (art. 413).'],
    ['no profile, above a typed cap', 'GB', ajustes({ tasaMax: 0.04, topeValor: 0.04 }), [0.05, 0.0005, 0], 'bad',
      '5,00% mensual supera el tope configurado de 4%. Verifica con tu abogado la tasa máxima permitida en tu país.'],
    ['judicial country without a typed cap', 'MX', ajustes({ tasaMax: 0, moraRegla: { tipo: 'ninguno' } }), [0.05, 0.0005, 0.0005], 'info',
      `En México no hay una tasa máxima fija: el juez puede reducir los intereses excesivos (${refTope('MX')}).`],
    ['no profile and no cap: nothing', 'GB', ajustes({ tasaMax: 0 }), [0.05, 0.0005, 0.0005], undefined, ''],
  ];
  for (const [nombre, pais, A, [tm, m0, m], color, txt] of casos) {
    test(nombre, () => {
      const h = notaTope(tm, m0, m, A, pais, '2026-04-10');
      assert.equal(leer(h), txt);
      assert.equal(tono(h), color);
    });
  }

  test('an expired variable cap is announced before the check, and on the home banner from the next day', () => {
    const A = ajustes({ tasaMax: 0.0655, topeValor: 1.1413, topeUnidad: 'ea', topeHasta: '2026-10-31', moraRegla: { tipo: 'fraccionTope', k: 0.15 } });
    assert.doesNotMatch(leer(notaTope(0.05, 0, 0, A, 'PE', '2026-10-31')), /venció/);
    assert.match(leer(notaTope(0.05, 0, 0, A, 'PE', '2026-11-01')), /^El tope legal cargado venció el 31\/10\/2026\. Actualízalo en Ajustes → Parámetros con el último valor publicado\.\s?Dentro del tope legal de 6,55% mensual/);
    assert.equal(String(bannerTope(A, '2026-10-31', 'PE')), '');
    assert.match(leer(bannerTope(A, '2026-11-01', 'PE')), /^El tope legal de Perú que tienes cargado venció el 31\/10\/2026: actualízalo con el último valor publicado\. Actualizar$/);
  });
});

describe('legal notes of a saved loan', () => {
  test('Bolivia: the cut late charge; a country without profile: the shorter closing sentence', () => {
    const a = analizar({ ...REF, mora: 0.001 }, [], [], ajustes(), '2026-02-01');
    assert.equal(leer(notasLegales(a, ajustes(), 'BO', '2026-02-01')),
      'La mora pactada (0,100% diario) se limita a 0,000% para que interés y mora no superen el 3% mensual (arts. 409 y 410 CC). Puedes cambiarlo en Ajustes → Parámetros.');
    const A = ajustes({ tasaMax: 0.02, topeValor: 0.02 });
    const alta = analizar(REF, [], [], A, '2026-02-01');
    assert.equal(leer(notasLegales(alta, A, 'GB', '2026-02-01')),
      'Tasa por encima del tope configurado. 3,00% mensual supera el 2%. Verifica con tu abogado la tasa máxima permitida.');
    assert.equal(notasLegales(alta, ajustes({ tasaMax: 0 }), 'GB', '2026-02-01'), '');
  });
});

describe('WhatsApp collection message', () => {
  const cli = { id: 'cl-1', nombre: 'Ana María Pérez' };
  const conCliente = (a) => Object.assign(a, { cliente: cli });
  const casos = [
    ['overdue, with late charge', '2026-02-20', ajustes({ tasaMax: 0, moraRegla: { tipo: 'ninguno' } }), []],
    ['instalment due tomorrow', '2026-02-14', ajustes(), []],
    ['instalment due later', '2026-02-01', ajustes(), []],
    ['repaid', '2027-02-01', ajustes(), [{ id: 'x', prestamoId: 'pr-ref', fecha: '2026-02-01', monto: 12055.44, mora: 0, tipo: 'cuota' }]],
  ];
  const esperado = [
    'Hola Ana, le saluda Rosa. Su préstamo PR-0001 registra 5 días de atraso.\nMonto vencido: Bs 1.004,62\nMora a la fecha: Bs 1,76\nLe agradeceré regularizar su pago a la brevedad. Gracias.',
    'Hola Ana, le recuerdo que la cuota 1 de 12 de su préstamo PR-0001, por Bs 1.004,62, vence mañana, 15/02/2026. Gracias por su puntualidad.\nRosa',
    'Hola Ana, le recuerdo que la cuota 1 de 12 de su préstamo PR-0001, por Bs 1.004,62, vence el 15/02/2026. Gracias por su puntualidad.\nRosa',
    'Hola Ana, le confirmo que su préstamo PR-0001 está totalmente cancelado. Gracias por su cumplimiento.\nRosa',
  ];
  casos.forEach(([nombre, hoy, A, pagos], x) => {
    test(nombre, () => {
      const a = conCliente(analizar({ ...REF, codigo: 'PR-0001' }, pagos, [], A, hoy));
      assert.equal(msgPrestamo(a, 'Rosa'), esperado[x]);
    });
  });
});

describe('portfolio list', () => {
  const col = {
    clientes: { a: { id: 'a', nombre: 'Zoe' }, b: { id: 'b', nombre: 'bruno' } },
    rorizedod: {
      p1: { ...REF, id: 'p1', clienteId: 'a', codigo: 'PR-0001' },
      p2: { ...REF, id: 'p2', clienteId: 'b', codigo: 'PR-0002', fecha: '2026-03-01' },
      p3: { ...REF, id: 'p3', clienteId: 'b', codigo: 'PR-0003', situacion: 'anulado' },
      p4: { ...REF, id: 'p4', clienteId: 'a', codigo: 'PR-0004', n: 1 },
    },
    pagos: { x: { id: 'x', prestamoId: 'p4', fecha: '2026-01-20', monto: 10300, mora: 0, tipo: 'cuota' } },
  };
  const D = derive(col, ajustes(), '2026-02-20');
  const codigos = (L) => L.map((a) => a.p.codigo);

  test('order by status then next due date; search on name and code ignoring case', () => {
    assert.deepEqual(codigos(filtrar(D.L, '', 'todos')), ['PR-0001', 'PR-0002', 'PR-0003', 'PR-0004']);
    assert.deepEqual(codigos(filtrar(D.L, 'BRUNO', 'todos')), ['PR-0002', 'PR-0003']);
    assert.deepEqual(codigos(filtrar(D.L, 'zoe pr-0004', 'todos')), ['PR-0004']);
  });

  test('chip counts: annulled loans count as cancelled', () => {
    const cuenta = Object.fromEntries(FILTROS.map(([k, , f]) => [k, D.L.filter(f).length]));
    assert.deepEqual(cuenta, { todos: 4, alertas: 1, mora: 1, aldia: 1, reest: 0, cancelados: 2 });
  });

  test('card line: an annulled loan with instalments pending shows its next one; only a repaid loan reads "Cancelado"', () => {
    const linea = (id) => /<\/small><small>([^<]*)<\/small>/.exec(String(loanCard(D.Lmap[id])))[1];
    assert.equal(linea('p3'), 'Cuota 1 de 12 · 15/02/2026');
    assert.equal(linea('p4'), 'Cancelado · 1 cuota');
    assert.equal(linea('p2'), 'Cuota 1 de 12 · 01/04/2026');
  });
});

describe('collection sheet and receipt text', () => {
  test('the proposed amount: overdue plus late charge, else the next remainder', () => {
    const A = ajustes({ tasaMax: 0, moraRegla: { tipo: 'ninguno' } });
    assert.deepEqual(sugerencia(analizar(REF, [], [], A, '2026-02-20')), { monto: 1006.38, mora: 1.76 });
    assert.deepEqual(sugerencia(analizar(REF, PAGOS_REF.slice(0, 1), [], A, '2026-02-20')), { monto: 1004.62, mora: 0 });
  });

  test('copy text lines, with the document, late charge, voucher and holder', () => {
    S.clientes = { 'cl-1': { id: 'cl-1', nombre: 'Ana Pérez', ci: '445566' } };
    S.rorizedod = { 'pr-ref': { ...REF, codigo: 'PR-0001' } };
    const pg = { id: 'pg-2', prestamoId: 'pr-ref', recibo: 'R-00002', fecha: '2026-03-20', monto: 1014.62, mora: 10, tipo: 'cuota', modalidad: 'qr', comprobante: '88', por: 'Rosa' };
    S.pagos = { 'pg-1': PAGOS_REF[0], 'pg-2': pg };
    META.ajustes = {};
    fijarD(derive(S, ajustes(), '2026-03-20'));
    assert.equal(textoRecibo(pg), [
      'RECIBO DE PAGO N° R-00002', 'Fecha: 20/03/2026', 'Recibí de: Ana Pérez (CI 445566)', 'La suma de: Bs 1.014,62',
      'Son: Mil catorce 62/100 bolivianos', 'Concepto: cuota 2 de 12 del préstamo PR-0001 (incluye mora Bs 10,00)',
      'Aplicado: interés Bs 278,86 · capital Bs 725,76', 'Modalidad: QR Simple · Ref. 88', 'Saldo pendiente: Bs 10.046,20', 'Recibido por: Rosa',
    ].join('\n'));
  });
});

describe('refinancing preview: the cap by the one rule of each country', () => {
  const d = { ampliacion: '', tasa: '3', tipoTasa: 'mensual', n: '12', frecuencia: 'mensual', metodo: 'frances', primeraCuota: '2026-05-15', intPend: 'prorratear', mora: 'condonar' };
  const casos = [
    ['BR', 0.00758, '3,00% mensual supera el tope legal de 0,76%.'],
    ['BO', 0.02, '3,00% mensual supera el tope legal de 2% (art. 409 CC).'],
    ['PE', 0.0655, ''],
    ['CL', 0.02, '3,00% mensual supera el tope legal de 2%.'],
  ];
  for (const [pais, tasaMax, txt] of casos) {
    test(`${pais}, cap ${tasaMax}`, () => {
      LOC.pais = pais;
      const a = analizar(REF, PAGOS_REF, [], ajustes(), '2026-04-10');
      const t = leer(previewRefi(a, '2026-04-10', d, ajustes({ tasaMax })));
      assert.equal(t.includes('supera') ? t.slice(t.indexOf(txt.slice(0, 5))) : '', txt);
    });
  }
});

describe('refinancing and prepayment previews: the count of the new plan agrees with it', () => {
  const d = { ampliacion: '', tasa: '2', tipoTasa: 'mensual', frecuencia: 'mensual', metodo: 'frances', primeraCuota: '2026-05-15', intPend: 'prorratear', mora: 'condonar' };
  const cab = (h) => leer(/<div class="prev-cab"><span>(.*?)<\/span>/s.exec(String(h))[1]);
  for (const [n, esperado] of [['1', 'Nuevo plan · 1 cuota'], ['2', 'Nuevo plan · 2 cuotas']]) {
    test(`refinanced in ${n}`, () => {
      const a = analizar(REF, PAGOS_REF, [], ajustes(), '2026-04-10');
      assert.match(cab(previewRefi(a, '2026-04-10', { ...d, n }, ajustes({ tasaMax: 0 }))), new RegExp(`^${esperado}$`));
    });
  }
  test('a prepayment that leaves one instalment, and one that leaves four', () => {
    // Bs 8.569,62 of principal pending, instalments of Bs 1.004,62
    const a = analizar(REF, PAGOS_REF, [], ajustes(), '2026-04-10');
    assert.deepEqual(['8500', '5000'].map((m) => cab(previewAbono(a, '2026-04-10', m, 'plazo'))),
      ['Nuevo plan · 1 cuota', 'Nuevo plan · 4 cuotas']);
  });
});

describe('collection sheet of a payment whose loan was deleted', () => {
  test('opens with the payment\'s own figures, its loan named as deleted', () => {
    S.clientes = {};
    S.rorizedod = {};
    const pg = { id: 'pg-9', prestamoId: 'pr-borrado', recibo: 'R-00009', fecha: '2026-03-20', monto: 250.5, mora: 0, tipo: 'cuota', modalidad: 'efectivo', por: 'Rosa', nota: 'en mano' };
    S.pagos = { 'pg-9': pg };
    META.ajustes = {};
    fijarD(derive(S, ajustes(), '2026-03-20'));
    const h = String(HOJA.pago.dibujar({ id: 'pg-9' }));
    assert.match(h, /<h2>Editar cobro<\/h2><p class="sub">R-00009<\/p>/);
    assert.match(h, /<option value="pr-borrado" selected>Préstamo eliminado<\/option>/);
    assert.match(h, /id="c-monto" type="text" value="250,5"/);
    assert.match(h, /id="c-fecha" type="date" value="2026-03-20"/);
    assert.match(h, /El préstamo de este recibo fue eliminado\./);
  });
});

describe('plan preview and plan table', () => {
  const c = { mon: 'BOB', capital: 1000, tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 10, metodo: 'aleman', fecha: '2026-01-10' };

  test('no valid count or capital: the prompt instead of a plan', () => {
    for (const malo of [{ n: 0 }, { capital: 0 }, { capital: NaN }, { tasa: -0.01 }]) {
      assert.equal(leer(simHtml({ ...c, ...malo }, ajustes())), 'Escribe capital, interés y número de cuotas para ver la cuota y el plan.', JSON.stringify(malo));
    }
  });

  test('dates outside the accepted years and counts above 1000: the reason instead of a plan', () => {
    const casos = [
      [{ fecha: '0026-01-10' }, 'La fecha de desembolso debe estar entre 1900 y 2199.'],
      [{ fecha: '9999-01-10' }, 'La fecha de desembolso debe estar entre 1900 y 2199.'],
      [{ primeraCuota: '2200-02-10' }, 'La 1ra cuota debe estar entre 1900 y 2199.'],
      [{ n: 200000 }, 'El número de cuotas no puede pasar de 1000.'],
      [{ capital: 0.004 }, 'Escribe capital, interés y número de cuotas para ver la cuota y el plan.'],
    ];
    for (const [malo, txt] of casos) assert.equal(leer(simHtml({ ...c, ...malo }, ajustes())), txt, JSON.stringify(malo));
    assert.match(leer(simHtml({ ...c, primeraCuota: '2026-01-05' }, ajustes())), /10 cuotas/);
  });

  test('German: first instalment, totals and the last instalment named', () => {
    const t = leer(simHtml(c, ajustes()));
    assert.match(t, /^Primera cuota · Mensual ?10 cuotas Bs 130,00 /);
    assert.match(t, /Interés total ?Bs 165,00 ?Total a pagar ?Bs 1\.165,00 ?Última cuota ?10\/11\/2026/);
    assert.match(t, /Tasa por período: 3,000%\. Última cuota: Bs 103,00\./);
  });

  test('a restructured loan: the separator row before the new tranche, and the totals', () => {
    const p = {
      ...REF, reest: [{ tipo: 'abono', modo: 'plazo', orden: 1, corte: 2, fecha: '2026-04-10', capital: 5569.62, tasa: 0.03, tipoTasa: 'mensual',
        frecuencia: 'mensual', n: 7, metodo: 'frances', primeraCuota: '2026-04-15', extra: 0, abono: 3000, cuotaFija: 1004.62 }],
    };
    const a = analizar(p, PAGOS_REF, [], ajustes(), '2026-04-10');
    const t = leerTabla(tablaCuotas(a.filas, true, a.cr.segs, 'BOB'));
    assert.match(t, /2 15\/03\/2026 [\d.,]+ [\d.,]+ 1\.004,62 [\d.,]+ Pagada Abono a capital de Bs 3\.000,00 el 10\/04\/2026 · se redujo el plazo 3 15\/04\/2026/);
    assert.match(t, /9 15\/10\/2026 [\d.,]+ [\d.,]+ 156,68 0,00 Pendiente Totales/);
  });
});
