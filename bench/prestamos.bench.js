// Times the loan screens in Chromium against the real host with 1,000 loans seeded: drawing the loans
// tab, opening the detail of a 52-instalment loan, and one live-preview update of the loan form and
// of the prepayment sheet. Runs itself inside a private network namespace (the host binds a fixed port).
import { aislarEnRed, abrir, enApp } from '../tests/e2e/arnes.js';
import { carteraBanco } from './semilla.js';

aislarEnRed(import.meta.url);

const ms = (x) => `${x.toFixed(2)} ms`;

// The page's clock is left alone: a faked clock also fakes performance.now. The long loan therefore
// starts 70 days before today, with nine weekly instalments paid, so its prepayment sheet opens.
const HOY_MS = Date.UTC(new Date().getFullYear(), new Date().getMonth(), new Date().getDate());

// The shared portfolio, with its first loan made long and recent.
function cartera(n) {
  const desdeHoy = (d) => new Date(HOY_MS + d * 86400000).toISOString().slice(0, 10);
  const datos = carteraBanco(n);
  datos.rorizedod[0] = { ...datos.rorizedod[0], fecha: desdeHoy(-70), frecuencia: 'semanal', n: 52, metodo: 'frances' };
  datos.pagos = datos.pagos.filter((pg) => pg.prestamoId !== 'pr0');
  for (let j = 0; j < 9; j++) {
    datos.pagos.push({ id: `pg0-${j}`, prestamoId: 'pr0', recibo: `R-0${j}`, fecha: desdeHoy(-70 + 7 * (j + 1)), monto: 30, mora: 0, tipo: 'cuota', mod: 1 });
  }
  return datos;
}

const z = await abrir({ ancho: 1280 });
try {
  const { page } = z;
  await z.sembrar(cartera(1000));
  await enApp(page);
  const r = await page.evaluate(async () => {
    const { UI, fijarDirty } = await import('/js/app/estado.js');
    const { render } = await import('/js/app/dibujo.js');
    // one sheet opened, then replaced: no history moves while timing
    const { abrirHoja, reemplazarHoja, dibujarHoja } = await import('/js/app/hojas.js');
    const { ENTRADA_FORM } = await import('/js/views/registro.js');
    const mediana = (f, veces = 15) => {
      const xs = [];
      for (let i = 0; i < veces; i++) { const t = performance.now(); f(i); xs.push(performance.now() - t); }
      return xs.sort((a, b) => a - b)[Math.floor(veces / 2)];
    };
    UI.tab = 'rorizedod';
    UI.pre = 'cartera';
    const tabFrio = mediana(() => { fijarDirty(true); render(); });
    const tab = mediana(() => render());
    UI.pre = 'agenda';
    const agenda = mediana(() => render());
    UI.pre = 'cobros';
    const cobros = mediana(() => render());
    UI.pre = 'cartera';
    render();
    abrirHoja('prestamoDet', { id: 'pr0' });
    const filas = document.querySelectorAll('#sheet .tabla-cuotas tbody tr').length;
    const detalle = mediana(() => dibujarHoja(true));
    reemplazarHoja('prestamoForm', {});
    const form = document.querySelector('form[data-form="prestamo"]');
    form.querySelector('#p-cli').value = 'cl1';
    const cap = form.querySelector('#p-capital');
    // the layout the change causes is forced and counted too
    const vista = mediana((i) => { cap.value = String(5000 + i); ENTRADA_FORM.prestamo(form); return form.offsetHeight; });
    reemplazarHoja('abono', { id: 'pr0' });
    const fa = document.querySelector('form[data-form="abono"]');
    let abono = null;
    if (fa) {
      const m = fa.querySelector('#r-monto');
      abono = mediana((i) => { m.value = String(100 + i); ENTRADA_FORM.abono(fa); return fa.offsetHeight; });
    }
    return { tabFrio, tab, agenda, cobros, filas, detalle, vista, abono };
  });
  console.log(`loans tab with 1,000 loans: ${ms(r.tab)} (figures stale ${ms(r.tabFrio)}); agenda ${ms(r.agenda)}; collections ${ms(r.cobros)} (target < 16 ms)`);
  console.log(`detail of a 52-instalment loan (${r.filas} plan rows drawn): ${ms(r.detalle)} (target < 16 ms)`);
  console.log(`live preview, loan form: ${ms(r.vista)}${r.abono === null ? '' : `; prepayment sheet: ${ms(r.abono)}`} (target < 16 ms)`);
} finally {
  await z.cerrar();
}
