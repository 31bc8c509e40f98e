// Client records from the form, and the client list's search, filters and order.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { armarCliente } from '../../www/js/views/clientes/ficha.js';
import { filtrarClientes } from '../../www/js/views/clientes/lista.js';

const NUEVO = { id: 'cl1', hoy: '2026-12-15', codigo: 'CL-004' };

test('the income is read as the region writes numbers and left out unless positive', () => {
  const casos = [['1.500,50', 1500.5], ['1500.5', 1500.5], ['12.000,00', 12000], ['abc', undefined], ['0', undefined], ['-300', undefined], ['', undefined],
    ['0,004', undefined], ['1500,456', 1500.46]];
  for (const [texto, esperado] of casos) {
    const c = armarCliente({ 'k-nombre': 'Ana', 'k-ing': texto }, null, NUEVO);
    assert.equal(c.ingreso, esperado, texto);
    assert.equal('ingreso' in c, esperado !== undefined, texto);
  }
});

test('the mobile keeps only digits and the plus sign', () => {
  const casos = [['+591 712-34 567', '+59171234567'], [' 7123 4567 ', '71234567'], ['(591) 7-123', '5917123'], ['sin número', undefined]];
  for (const [texto, esperado] of casos) assert.equal(armarCliente({ 'k-nombre': 'Ana', 'k-cel': texto }, null, NUEVO).celular, esperado, texto);
});

test('a new client gets the code and today; fields are trimmed and empty ones left out', () => {
  const c = armarCliente({ 'k-nombre': '  Ana Rojas ', 'k-ci': ' 123 ', 'k-zona': '   ', 'k-viv': 'propia', 'k-r2t': '7000' }, null, NUEVO);
  assert.deepEqual(c, { id: 'cl1', codigo: 'CL-004', fechaRegistro: '2026-12-15', docs: {}, nombre: 'Ana Rojas', ci: '123', vivienda: 'propia', ref2Tel: '7000' });
});

test('editing keeps code, registration date, file photos and location; cleared fields disappear', () => {
  const viejo = {
    id: 'cl9', codigo: 'CL-009', fechaRegistro: '2025-01-02', docs: { rostro: 'f1', firma: 'f2' }, lat: -17.7, lng: -63.1,
    nombre: 'Ana', zona: 'Norte', ingreso: 900, celular: '700', mod: 5,
  };
  const c = armarCliente({ 'k-nombre': 'Ana María', 'k-zona': '', 'k-ing': '' }, viejo, { id: 'cl9', hoy: '2026-12-15', codigo: 'CL-010' });
  assert.equal(c.codigo, 'CL-009');
  assert.equal(c.fechaRegistro, '2025-01-02');
  assert.deepEqual(c.docs, { rostro: 'f1', firma: 'f2' });
  assert.deepEqual([c.lat, c.lng], [-17.7, -63.1]);
  assert.equal(c.nombre, 'Ana María');
  for (const k of ['zona', 'ingreso', 'celular']) assert.ok(!(k in c), k);
  assert.equal(viejo.zona, 'Norte', 'the stored record is not changed in place');
});

const cli = (id, nombre, x = {}, extra = {}) => ({
  id, nombre, codigo: `CL-${id}`, ...extra, _: { activos: 0, enMora: false, exp: 7, ...x },
});
// already in name order, as the portfolio figures give them
const CLIENTES = [
  cli('001', 'Ana Rojas', { activos: 1 }, { celular: '+59171234567', ci: '445566' }),
  cli('002', 'Beto Paz', { activos: 2, enMora: true }, { celular: '76543210' }),
  cli('003', 'Carla Díaz', { exp: 3 }),
  cli('004', 'Dora Ávila', { activos: 1, enMora: true, exp: 6 }),
];
const ids = (xs) => xs.map((c) => c.id);

test('search by name, document, code or the last digits of the mobile, ignoring letter case', () => {
  const casos = [
    ['', ['002', '004', '001', '003']], ['4567', ['001']], ['3210', ['002']], ['ROJAS', ['001']], ['cl-003', ['003']],
    ['445566', ['001']], ['  paz ', ['002']], ['nadie', []], ['a', ['002', '004', '001', '003']],
  ];
  for (const [q, esperado] of casos) assert.deepEqual(ids(filtrarClientes(CLIENTES, q, 'todos')), esperado, `«${q}»`);
});

test('filters: with a loan, in arrears, incomplete file; arrears first, then the name order', () => {
  const casos = [
    ['todos', ['002', '004', '001', '003']], ['prestamo', ['002', '004', '001']], ['mora', ['002', '004']],
    ['incompleto', ['004', '003']], ['desconocido', ['002', '004', '001', '003']],
  ];
  for (const [f, esperado] of casos) assert.deepEqual(ids(filtrarClientes(CLIENTES, '', f)), esperado, f);
  assert.deepEqual(ids(filtrarClientes(CLIENTES, 'a', 'mora')), ['002', '004']);
});

test('client list: fifty rows at a time, more on request, back to the first page on a new search', async () => {
  const { vClientes, PAGINA } = await import('../../www/js/views/clientes/lista.js');
  const { UI, fijarD } = await import('../../www/js/app/estado.js');
  const { ACT } = await import('../../www/js/views/registro.js');
  const muchos = Array.from({ length: 180 }, (_, i) => cli(String(i).padStart(3, '0'), `Cliente ${i}`, { cal: { k: 'N' } }, { celular: `7000${i}` }));
  fijarD({ clientes: muchos });
  Object.assign(UI, { q: '', filtroC: 'todos', limC: undefined });
  const filas = () => (String(vClientes()).match(/class="fila-cliente"/g) || []).length;
  const mas = () => /Mostrar más \((\d+)\)/.exec(String(vClientes()))?.[1];
  assert.equal(filas(), PAGINA);
  assert.equal(mas(), String(180 - PAGINA));
  UI.limC += PAGINA * 2; // what the "more" button does, without a page to redraw
  assert.equal(filas(), PAGINA * 3);
  UI.q = '7000';
  assert.equal(filas(), PAGINA, 'a new search starts from the first page');
  UI.q = 'cliente 17';
  assert.equal(filas(), 11);
  assert.equal(mas(), undefined);
  assert.ok(ACT['mas-clientes']);
});
