// Handing the notice calendar to the platform bridge: at once (50 ms) the first time after load and when
// asked, otherwise 2.5 s after the figures change and only when the calendar or its settings changed;
// a new call replaces a pending one; with notices off the calendar still goes, marked off.
import { test, mock } from 'node:test';
import assert from 'node:assert/strict';

const entregas = [];
globalThis.ZeltoDesktop = { avisos: (...a) => entregas.push(a) };
const { programarAvisos } = await import('../../www/js/app/notificar.js');
const { S, META, fijarDirty } = await import('../../www/js/app/estado.js');

test('timing, fingerprint and the on/off flag of the calendar handed over', () => {
  mock.timers.enable({ apis: ['setTimeout', 'Date'], now: new Date('2026-12-15T10:00:00') });
  try {
    Object.assign(S, { clientes: {}, pagos: {}, gestiones: {}, caja: {}, bitacora: {} });
    S.rorizedod = {
      pr1: { id: 'pr1', clienteId: 'c1', capital: 1000, fecha: '2026-11-15', tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 3, metodo: 'interes', moneda: 'BOB' },
    };
    fijarDirty(true);
    const tras = (ms) => { mock.timers.tick(ms); return entregas.splice(0); };

    // the fingerprint starts empty: the first calendar goes at once, the figures computed for it
    programarAvisos();
    assert.equal(tras(49).length, 0);
    const [primera] = tras(1);
    const [json, hora, minuto, activo, titulo] = primera;
    assert.deepEqual([hora, minuto, activo, titulo], [8, 0, true, 'Cobranza de hoy']);
    assert.equal(JSON.parse(json)['2026-12-15'], 'Hoy vence 1 cuota (Bs 30,00)');

    // nothing changed: nothing handed over after the 2.5 s
    programarAvisos();
    assert.equal(tras(5000).length, 0);

    // only the hour changed: handed over again, 2.5 s later; a new call starts the wait again
    META.ajustes.avisoHora = 9;
    programarAvisos();
    assert.equal(tras(2000).length, 0);
    programarAvisos();
    assert.equal(tras(2000).length, 0);
    const cambio = tras(500);
    assert.equal(cambio.length, 1);
    assert.equal(cambio[0][1], 9);

    // asked for at once: handed over even unchanged
    programarAvisos(true);
    assert.equal(tras(50).length, 1);

    // notices off: the calendar still goes, with the flag off
    META.ajustes.avisos = false;
    programarAvisos(true);
    const [apagado] = tras(50);
    assert.equal(apagado[3], false);
    assert.equal(apagado[0], json);
  } finally {
    mock.timers.reset();
  }
});
