// Markup built from hostile values: every inserted value is escaped once, built fragments are not.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { html, crudo } from '../../www/js/views/html.js';
import { fText, fSel, fArea, pill, seg, sheetHead, scoreColor, tonoPill } from '../../www/js/views/bloques.js';
import { UI } from '../../www/js/app/estado.js';

const HOSTILES = [
  '<img src=x onerror=alert(1)>',
  '"><script>alert(1)</script>',
  "' onmouseover='alert(1)",
  '</script><script>alert(1)</script>',
  '</textarea><b>x</b>',
  '&lt;ya escapado&gt;',
];

// No raw angle bracket or quote of the value may survive: it could open a tag or leave an attribute.
function sinRomper(markup, valor) {
  assert.ok(!String(markup).includes(valor), `sin escapar: ${valor}`);
}

test('every hostile value is escaped in text and in attributes', () => {
  for (const v of HOSTILES) {
    sinRomper(html`<p title="${v}">${v}</p>`, v);
    sinRomper(fText('k-nombre', v, v, { placeholder: v, help: v }), v);
    sinRomper(fSel('k-civil', v, [[v, v]], v), v);
    sinRomper(fArea('k-notas', v, v), v);
    sinRomper(pill(v), v);
    sinRomper(sheetHead(v, v), v);
  }
});

test('built fragments nest without being escaped twice; values once', () => {
  const dentro = html`<b>${'a&b'}</b>`;
  assert.equal(String(html`<p>${dentro}</p>`), '<p><b>a&amp;b</b></p>');
  assert.equal(String(html`${[html`<i>${'<'}</i>`, '<']}`), '<i>&lt;</i>&lt;');
  assert.equal(String(html`${crudo('<hr>')}`), '<hr>');
  assert.equal(String(html`${'&lt;'}`), '&amp;lt;');
});

test('absent values and false leave nothing; zero stays', () => {
  assert.equal(String(html`[${null}${undefined}${false}${0}]`), '[0]');
});

test('pill colours follow the state table; anything else is special', () => {
  const casos = [
    ['En mora', 'bad'], ['Vencida (parcial)', 'bad'], ['Castigado', 'bad'], ['Vence hoy', 'hot'],
    ['Vence mañana', 'warn'], ['Parcial', 'warn'], ['Al día', 'ok'], ['Puntual', 'ok'],
    ['Anulado', 'dead'], ['Pendiente', 'dead'], ['En proceso judicial', 'info'], ['otro', 'info'],
  ];
  for (const [estado, tono] of casos) assert.equal(tonoPill(estado), tono, estado);
});

test('score colour thresholds', () => {
  const casos = [[undefined, 'dead'], [null, 'dead'], [100, 'ok'], [70, 'ok'], [69.9, 'warn'], [50, 'warn'], [49, 'bad'], [0, 'bad']];
  for (const [s, c] of casos) assert.equal(scoreColor(s), `var(--${c})`, String(s));
});

test('segmented bar presses exactly the button of the current state', () => {
  UI.pre = 'agenda';
  const m = String(seg('pre', [['cartera', 'Cartera'], ['agenda', 'Agenda'], ['cobros', 'Cobros']]));
  assert.equal((m.match(/aria-pressed="true"/g) || []).length, 1);
  assert.match(m, /data-v="agenda" aria-pressed="true"/);
});
