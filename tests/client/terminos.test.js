// Terms of use: the language fallback and the three texts holding the same clauses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { TERMINOS, TERMINOS_VER, terminosDe } from '../../www/js/legal/terminos.js';

const CAMPOS = ['titulo', 'intro', 'ck1', 'ck2', 'aceptar', 'rechazar', 'rechazo'];

test('terminosDe gives the requested language and Spanish for anything else', () => {
  const casos = [
    ['es', TERMINOS.es],
    ['en', TERMINOS.en],
    ['pt', TERMINOS.pt],
    ['fr', TERMINOS.es],
    ['', TERMINOS.es],
    [undefined, TERMINOS.es],
    ['EN', TERMINOS.es],
    // names inherited by every object must not be taken for languages
    ['toString', TERMINOS.es],
    ['__proto__', TERMINOS.es],
  ];
  for (const [idioma, esperado] of casos) assert.equal(terminosDe(idioma), esperado, String(idioma));
});

test('the version is 1.3 and an older acceptance is not this version', () => {
  assert.equal(TERMINOS_VER, '1.3');
  assert.notEqual('1.2', TERMINOS_VER);
});

test('the Spanish terms carry the fixed titles in their order and the fixed texts', () => {
  const t = TERMINOS.es;
  assert.deepEqual(
    t.clausulas.map(([titulo]) => titulo),
    [
      'Aceptación',
      'Naturaleza de la aplicación',
      'Responsabilidad exclusiva del usuario',
      'Datos personales de terceros',
      'Usos prohibidos',
      'Cálculos y documentos referenciales',
      'Información, respaldos y seguridad',
      'Exención y limitación de responsabilidad',
      'Indemnidad',
      'Servicios de terceros',
      'Marco legal por país',
      'Modificaciones',
      'Divisibilidad',
      'Ley aplicable y jurisdicción',
      'Aceptación electrónica',
    ],
  );
  assert.equal(t.titulo, 'Términos y condiciones de uso y exención de responsabilidad');
  assert.equal(t.aceptar, 'Acepto y continúo');
  assert.equal(
    t.rechazo,
    'Para usar Zelto Préstamos debes aceptar los términos. Si no estás de acuerdo, puedes desinstalar la aplicación.',
  );
  assert.match(t.intro, /"EL DESARROLLADOR"/);
  assert.match(t.intro, /"EL USUARIO"/);
  assert.match(t.intro, /«la aplicación»/);
});

test('English and Portuguese hold every field and clause, each written anew', () => {
  for (const idioma of ['en', 'pt']) {
    const t = TERMINOS[idioma];
    assert.equal(t.clausulas.length, TERMINOS.es.clausulas.length, idioma);
    for (const campo of CAMPOS) {
      assert.ok(t[campo] && t[campo] !== TERMINOS.es[campo], `${idioma}.${campo}`);
    }
    t.clausulas.forEach(([titulo, texto], i) => {
      const [tituloEs, textoEs] = TERMINOS.es.clausulas[i];
      assert.ok(titulo && texto.length > 40, `${idioma} clause ${i + 1}`);
      assert.notEqual(texto, textoEs, `${idioma} clause ${i + 1} text`);
      assert.notEqual(titulo, tituloEs, `${idioma} clause ${i + 1} title`);
    });
    // the jurisdiction is the same place in every language
    assert.match(t.clausulas[13][1], /Santa Cruz de la Sierra/);
  }
});
