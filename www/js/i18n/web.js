// Entries of the installable web mode: the install screen, updates and the "Archivo listo" sheet.
import { registrar } from './tabla.js';

registrar({
  'Instala Zelto en tu iPhone': ['Install Zelto on your iPhone', 'Instale o Zelto no seu iPhone'],
  'Así Zelto funciona con su propio ícono, sin la barra de Safari y sin conexión a internet.': [
    'Zelto then works with its own icon, without the Safari bar and without an internet connection.',
    'Assim o Zelto funciona com o próprio ícone, sem a barra do Safari e sem conexão com a internet.'],
  'Toca el botón Compartir de Safari (el cuadrado con una flecha hacia arriba).': [
    "Tap Safari's Share button (the square with an arrow pointing up).",
    'Toque no botão Compartilhar do Safari (o quadrado com uma seta para cima).'],
  'Elige «Agregar a inicio» y toca «Agregar».': [
    'Choose “Add to Home Screen” and tap “Add”.',
    'Escolha “Adicionar à Tela de Início” e toque em “Adicionar”.'],
  'Abre Zelto desde el ícono nuevo y crea tu cuenta allí.': [
    'Open Zelto from the new icon and create your account there.',
    'Abra o Zelto pelo novo ícone e crie sua conta lá.'],
  'Lo que registres aquí en Safari queda separado de la app instalada.': [
    'Whatever you record here in Safari stays separate from the installed app.',
    'O que você registrar aqui no Safari fica separado do app instalado.'],
  'Seguir en Safari de todas formas': ['Continue in Safari anyway', 'Continuar no Safari mesmo assim'],
  'Hay una versión nueva de Zelto: se instalará la próxima vez que la abras.': [
    'There is a new version of Zelto: it will be installed the next time you open it.',
    'Há uma versão nova do Zelto: ela será instalada na próxima vez que você o abrir.'],
  'Archivo listo': ['File ready', 'Arquivo pronto'],
  'Toca Compartir para enviar o guardar el archivo.': [
    'Tap Share to send or save the file.', 'Toque em Compartilhar para enviar ou salvar o arquivo.'],
  'Compartir': ['Share', 'Compartilhar'],
  'Archivo descargado: ': ['File downloaded: ', 'Arquivo baixado: '],
});
