// Phone numbers for WhatsApp links.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { numeroWa, telWa, waLink } from '../../www/js/app/wa.js';
import { LOC, META } from '../../www/js/app/estado.js';

test('numeroWa: plus, 00, local numbers and numbers longer than the national length', () => {
  const casos = [
    ['+591 7-123-4567', '591', 8, '59171234567'],
    [' +1 (555) 010-2030 ', '591', 8, '15550102030'],
    ['0059171234567', '591', 8, '59171234567'],
    ['071234567', '591', 8, '59171234567'],
    ['71234567', '591', 8, '59171234567'],
    ['7123456789', '591', 8, '7123456789'],
    ['0007123', '591', 8, '07123'],
    ['612345678', '34', undefined, '34612345678'],
    ['6123456789', '34', undefined, '6123456789'],
    ['71234567', '', 8, '71234567'],
    ['sin número', '591', 8, ''],
    ['', '591', 8, ''],
    [null, '591', 8, ''],
  ];
  for (const [t, cod, nl, esperado] of casos) assert.equal(numeroWa(t, cod, nl), esperado, String(t));
});

test('telWa takes the settings code before the country code', () => {
  LOC.pais = 'BO';
  META.ajustes = {};
  assert.equal(telWa('071234567'), '59171234567');
  META.ajustes = { paisWa: '+54 9' };
  assert.equal(telWa('071234567'), '54971234567');
  META.ajustes = {};
});

test('waLink encodes the message and is empty without a number', () => {
  LOC.pais = 'BO';
  META.ajustes = {};
  assert.equal(waLink('71234567', 'Hola & adiós ¿ok?'), 'https://wa.me/59171234567?text=Hola%20%26%20adi%C3%B3s%20%C2%BFok%3F');
  assert.equal(waLink('', 'Hola'), '');
});
