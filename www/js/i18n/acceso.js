// Entries of the texts that only screen readers hear (names of rings and scroll boxes) and of the home
// screen's promise list.
import { registrar } from './tabla.js';

registrar({
  'Puntaje {0} de {1}': ['Score {0} out of {1}', 'Pontuação {0} de {1}'],
  'Sin puntaje todavía': ['No score yet', 'Ainda sem pontuação'],
  'Ver todas': ['See all', 'Ver todas'],
  'Ver todas ({0})': ['See all ({0})', 'Ver todas ({0})'],
});
