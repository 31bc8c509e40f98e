// Times the home and clients tabs in Chromium against the real host with 1,000 and 10,000 clients and
// loans seeded, page layout included: a full redraw with fresh figures, one after a data change (figures rebuilt), and the
// clients list's update for each key typed in its search box. Target: one 16 ms frame for 1,000.
// Runs itself inside a private network namespace, since the host binds the shared fixed port.
import { aislarEnRed, abrir, enApp } from '../tests/e2e/arnes.js';

aislarEnRed(import.meta.url);

// n clients with one monthly loan each, a tenth of them in arrears, located, with a payment or two.
function cartera(n) {
  const dia = (d) => new Date(Date.UTC(2026, 0, 1) + d * 86400000).toISOString().slice(0, 10);
  const clientes = [], rorizedod = [], pagos = [];
  for (let i = 0; i < n; i++) {
    clientes.push({
      id: `cl${i}`, codigo: `CL-${String(i + 1).padStart(3, '0')}`, nombre: `Cliente ${['Rojas', 'Paz', 'Quispe', 'Vargas'][i % 4]} ${i + 1}`,
      ci: String(4000000 + i), celular: `7${String(1000000 + i * 7).slice(-7)}`, docs: {}, lat: -17.7 - i / 1e5, lng: -63.1, mod: 1,
    });
    rorizedod.push({
      id: `pr${i}`, codigo: `PR-${i + 1}`, clienteId: `cl${i}`, capital: 1000 + (i % 40) * 250, fecha: dia(i % 10 === 0 ? 200 : 300 + (i % 40)),
      tasa: 0.03, tipoTasa: 'mensual', frecuencia: 'mensual', n: 12, metodo: 'frances', moneda: 'BOB', mod: 1,
    });
    for (let j = 0; j < i % 3; j++) pagos.push({ id: `pg${i}-${j}`, prestamoId: `pr${i}`, recibo: `R-${i}-${j}`, fecha: dia(330 + j), monto: 150, tipo: 'cuota', mod: 1 });
  }
  return { clientes, rorizedod, pagos };
}

async function medir(n) {
  const z = await abrir({ reloj: '2026-12-15T10:00:00', ancho: 1280 });
  try {
    await z.sembrar(cartera(n));
    await enApp(z.page);
    return await z.page.evaluate(async () => {
      const { UI, fijarDirty } = await import('/js/app/estado.js');
      const { render } = await import('/js/app/dibujo.js');
      const { ENTRADA } = await import('/js/views/registro.js');
      const mediana = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
      // each time includes the page layout the drawing causes, forced before the clock stops
      const vez = (fn, k = 9) => {
        const xs = [];
        for (let i = 0; i < k; i++) { const t = performance.now(); fn(); void document.body.offsetHeight; xs.push(performance.now() - t); }
        return mediana(xs);
      };
      const r = {};
      for (const tab of ['inicio', 'clientes']) {
        UI.tab = tab;
        UI.q = '';
        r[tab] = { fresco: vez(render), cambio: vez(() => { fijarDirty(true); render(); }, 5) };
      }
      UI.tab = 'clientes';
      render();
      const q = document.getElementById('q-cli');
      q.focus();
      const teclas = [];
      for (const texto of ['q', 'qu', 'qui', 'quis', 'quisp', 'quispe', 'quispe 1', 'quispe 12', 'quispe 1', 'quispe', '']) {
        q.value = texto;
        const t = performance.now();
        ENTRADA['q-cli'](q);
        void document.body.offsetHeight;
        teclas.push(performance.now() - t);
      }
      r.busqueda = { mediana: mediana(teclas.slice()), max: Math.max(...teclas) };
      return r;
    });
  } finally {
    await z.cerrar();
  }
}

const ms = (x) => `${x.toFixed(1)} ms`;
for (const n of [1000, 10000]) {
  const r = await medir(n);
  console.log(`${n.toLocaleString('en')} clients and loans:`
    + `\n  home redraw ${ms(r.inicio.fresco)}, after a data change (figures rebuilt) ${ms(r.inicio.cambio)}`
    + `\n  clients redraw ${ms(r.clientes.fresco)}, after a data change ${ms(r.clientes.cambio)}`
    + `\n  search as you type: median ${ms(r.busqueda.mediana)} per key, slowest ${ms(r.busqueda.max)}`
    + (n === 1000 ? '  (target < 16 ms)' : ''));
}
