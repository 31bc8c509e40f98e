// Entries of the media: camera, signature pad, map and location, client file and photo viewer, the loans'
// photo sections and the lender's signature card, with the activity-log lines they write.
import { registrar } from './tabla.js';

registrar({
  // camera
  'Contrato firmado': ['Signed contract', 'Contrato assinado'],
  'Firma en papel': ['Signature on paper', 'Assinatura em papel'],
  'Encuadra el rostro dentro del óvalo, con buena luz y sin lentes oscuros.': [
    'Frame the face inside the oval, in good light and without sunglasses.',
    'Enquadre o rosto dentro do oval, com boa luz e sem óculos escuros.'],
  'Coloca el documento de identidad dentro del marco, sin reflejos y con todo el texto legible.': [
    'Place the identity document inside the frame, without glare and with all the text readable.',
    'Coloque o documento de identidade dentro da moldura, sem reflexos e com todo o texto legível.'],
  'Gira el documento y encuádralo dentro del marco.': ['Turn the document over and frame it inside the frame.', 'Vire o documento e enquadre-o dentro da moldura.'],
  'Fotografía la impresión del pulgar derecho entintado sobre papel blanco, o el dedo de cerca con la linterna encendida.': [
    'Photograph the print of the inked right thumb on white paper, or the finger up close with the torch on.',
    'Fotografe a impressão do polegar direito com tinta sobre papel branco, ou o dedo de perto com a lanterna acesa.'],
  'Toma la fachada completa, con el número de casa si es visible.': [
    'Take the whole front of the house, with the house number if it can be seen.',
    'Fotografe a fachada inteira, com o número da casa se estiver visível.'],
  'Fotografía el bien o documento entregado en garantía.': [
    'Photograph the item or document given as collateral.', 'Fotografe o bem ou documento entregue em garantia.'],
  'Encuadra la hoja completa, de frente y con buena luz.': [
    'Frame the whole sheet, straight on and in good light.', 'Enquadre a folha inteira, de frente e com boa luz.'],
  'Firma con bolígrafo oscuro sobre una hoja blanca y encuadra solo la firma, de frente y con buena luz.': [
    'Sign with a dark pen on a white sheet and frame only the signature, straight on and in good light.',
    'Assine com caneta escura numa folha branca e enquadre só a assinatura, de frente e com boa luz.'],
  'Esta pantalla no puede abrir la cámara aquí.': ['This screen cannot open the camera here.', 'Esta tela não pode abrir a câmera aqui.'],
  'Zelto no tiene permiso para usar la cámara. Actívalo en los ajustes del teléfono o usa la cámara del sistema.': [
    "Zelto is not allowed to use the camera. Allow it in the phone's settings or use the system camera.",
    'O Zelto não tem permissão para usar a câmera. Ative-a nas configurações do celular ou use a câmera do sistema.'],
  'No se pudo abrir la cámara.': ['The camera could not be opened.', 'Não foi possível abrir a câmera.'],
  'Usar la cámara del teléfono': ["Use the phone's camera", 'Usar a câmera do celular'],
  'Elegir de la galería': ['Choose from the gallery', 'Escolher da galeria'],
  'Galería': ['Gallery', 'Galeria'],
  'Tomar foto': ['Take photo', 'Tirar foto'],
  'Girar': ['Flip', 'Virar'],
  'Linterna': ['Torch', 'Lanterna'],
  'Repetir': ['Retake', 'Repetir'],
  'Realzar': ['Enhance', 'Realçar'],
  'Usar foto': ['Use photo', 'Usar foto'],
  'Vista previa': ['Preview', 'Pré-visualização'],
  'No se pudo leer la imagen.': ['The image could not be read.', 'Não foi possível ler a imagem.'],

  // signatures
  'Área de firma': ['Signature area', 'Área de assinatura'],
  'Firme aquí con el dedo': ['Sign here with your finger', 'Assine aqui com o dedo'],
  'Borrar': ['Clear', 'Apagar'],
  'Guardar firma': ['Save signature', 'Salvar assinatura'],
  '¿Cuesta firmar en la pantalla? Firma en papel y toma una foto': [
    'Hard to sign on the screen? Sign on paper and take a photo', 'Difícil assinar na tela? Assine no papel e tire uma foto'],
  'Firma dentro del recuadro antes de guardar.': ['Sign inside the box before saving.', 'Assine dentro do quadro antes de salvar.'],
  'No se distingue la firma: usa bolígrafo oscuro sobre una hoja blanca, con buena luz, y encuadra solo la firma.': [
    'The signature cannot be made out: use a dark pen on a white sheet, in good light, and frame only the signature.',
    'Não se distingue a assinatura: use caneta escura numa folha branca, com boa luz, e enquadre só a assinatura.'],
  'Firma tomada de la foto. Revísala y toca «Guardar firma».': [
    'Signature taken from the photo. Check it and tap “Save signature”.', 'Assinatura tirada da foto. Confira e toque em “Salvar assinatura”.'],
  'Firma del cliente': ["Client's signature", 'Assinatura do cliente'],
  '{*} firma dentro del recuadro.': ['{*} signs inside the box.', '{*} assina dentro do quadro.'],
  'Firma del contrato': ['Contract signature', 'Assinatura do contrato'],
  'Firma del contrato {0}': ['Contract signature {0}', 'Assinatura do contrato {0}'],
  '{*} firma en conformidad con el contrato y el plan de pagos.': [
    '{*} signs in agreement with the contract and the payment plan.', '{*} assina de acordo com o contrato e o plano de pagamentos.'],
  'El deudor firma en conformidad con el contrato y el plan de pagos.': [
    'The borrower signs in agreement with the contract and the payment plan.', 'O devedor assina de acordo com o contrato e o plano de pagamentos.'],
  'Deudor': ['Borrower', 'Devedor'],
  'Firma del prestamista': ["Lender's signature", 'Assinatura do credor'],
  'Esta firma aparece en contratos y recibos.': ['This signature appears on contracts and receipts.', 'Esta assinatura aparece em contratos e recibos.'],
  'Firma guardada: aparecerá en el contrato': ['Signature saved: it will appear on the contract', 'Assinatura salva: aparecerá no contrato'],
  'Firma guardada': ['Signature saved', 'Assinatura salva'],
  'Registrada': ['Saved', 'Registrada'],
  'Volver a firmar': ['Sign again', 'Assinar de novo'],
  'Se coloca en contratos y recibos.': ['It goes on contracts and receipts.', 'Vai nos contratos e recibos.'],
  'Firmar ahora': ['Sign now', 'Assinar agora'],
  'Firmar contrato': ['Sign contract', 'Assinar contrato'],
  'Refirmar': ['Sign again', 'Assinar de novo'],
  'Firma del deudor en papel (foto) agregada al contrato': [
    "Borrower's paper signature (photo) added to the contract", 'Assinatura do devedor em papel (foto) adicionada ao contrato'],
  'Contrato firmado digitalmente por el deudor': ['Contract signed digitally by the borrower', 'Contrato assinado digitalmente pelo devedor'],

  // location and map
  'Pega un enlace de Google Maps o coordenadas': ['Paste a Google Maps link or coordinates', 'Cole um link do Google Maps ou coordenadas'],
  'Ir': ['Go', 'Ir'],
  'Vista del mapa': ['Map view', 'Vista do mapa'],
  'Satélite': ['Satellite', 'Satélite'],
  'Mapa': ['Map', 'Mapa'],
  'Acercar': ['Zoom in', 'Aproximar'],
  'Alejar': ['Zoom out', 'Afastar'],
  'Mueve el mapa para colocar el pin sobre la casa.': ['Move the map to put the pin on the house.', 'Mova o mapa para pôr o alfinete sobre a casa.'],
  'Mi ubicación': ['My location', 'Minha localização'],
  'Guardar ubicación': ['Save location', 'Salvar localização'],
  'ajustada a mano': ['adjusted by hand', 'ajustada à mão'],
  'Buscando señal GPS…': ['Looking for a GPS signal…', 'Buscando sinal de GPS…'],
  'listo para guardar': ['ready to save', 'pronto para salvar'],
  'No encontré coordenadas. En Google Maps, mantén presionado el lugar y copia los números que aparecen arriba.': [
    'No coordinates found. In Google Maps, press and hold the place and copy the numbers shown at the top.',
    'Não encontrei coordenadas. No Google Maps, mantenha pressionado o lugar e copie os números que aparecem em cima.'],
  'Primero obtén la ubicación.': ['Get the location first.', 'Primeiro obtenha a localização.'],
  'Ubicación del domicilio registrada': ['Home location recorded', 'Localização da residência registrada'],
  'Ubicación del domicilio actualizada': ['Home location updated', 'Localização da residência atualizada'],
  'Ubicación guardada': ['Location saved', 'Localização salva'],
  'No se pudo abrir el mapa.': ['The map could not be opened.', 'Não foi possível abrir o mapa.'],
  'Mapa no disponible. Usa «Mi ubicación».': ['Map not available. Use “My location”.', 'Mapa indisponível. Use “Minha localização”.'],
  'Sin internet: el mapa no se ve, pero puedes guardar la ubicación GPS.': [
    'No internet: the map cannot be seen, but you can save the GPS location.', 'Sem internet: o mapa não aparece, mas você pode salvar a localização GPS.'],
  'Zelto no tiene permiso de ubicación.': ['Zelto is not allowed to use the location.', 'O Zelto não tem permissão de localização.'],
  'La ubicación (GPS) del teléfono está apagada.': ["The phone's location (GPS) is off.", 'A localização (GPS) do celular está desligada.'],
  'No se obtuvo señal GPS. Sal a un lugar abierto e inténtalo de nuevo.': [
    'No GPS signal. Go somewhere open and try again.', 'Não houve sinal de GPS. Vá a um lugar aberto e tente de novo.'],
  'Esta computadora no ofrece ubicación: busca la dirección en el mapa o pega el enlace de Google Maps.': [
    'This computer offers no location: find the address on the map or paste the Google Maps link.',
    'Este computador não oferece localização: procure o endereço no mapa ou cole o link do Google Maps.'],
  'Este dispositivo no ofrece ubicación.': ['This device offers no location.', 'Este aparelho não oferece localização.'],
  'Windows no permite la ubicación a Zelto: busca la dirección en el mapa o pega el enlace de Google Maps.': [
    'Windows does not let Zelto use the location: find the address on the map or paste the Google Maps link.',
    'O Windows não permite a localização ao Zelto: procure o endereço no mapa ou cole o link do Google Maps.'],
  'Esta computadora no tiene GPS: busca la dirección en el mapa o pega el enlace de Google Maps.': [
    'This computer has no GPS: find the address on the map or paste the Google Maps link.',
    'Este computador não tem GPS: procure o endereço no mapa ou cole o link do Google Maps.'],
  'Permiso de ubicación denegado.': ['Location permission denied.', 'Permissão de localização negada.'],
  'No se obtuvo la ubicación.': ['The location could not be obtained.', 'Não foi possível obter a localização.'],
  'Imágenes © Esri, Maxar, Earthstar Geographics': ['Imagery © Esri, Maxar, Earthstar Geographics', 'Imagens © Esri, Maxar, Earthstar Geographics'],
  'Rótulos © Esri': ['Labels © Esri', 'Rótulos © Esri'],
  'Mapa © Esri, HERE, Garmin, © OpenStreetMap': ['Map © Esri, HERE, Garmin, © OpenStreetMap', 'Mapa © Esri, HERE, Garmin, © OpenStreetMap'],

  // client file and viewer
  'Foto': ['Photo', 'Foto'],
  'Foto anterior': ['Previous photo', 'Foto anterior'],
  'Foto siguiente': ['Next photo', 'Próxima foto'],
  'Ampliar': ['Zoom', 'Ampliar'],
  'Volver a tomar': ['Retake', 'Tirar de novo'],
  'No se encontró la foto.': ['The photo was not found.', 'A foto não foi encontrada.'],
  'Eliminar foto': ['Delete photo', 'Excluir foto'],
  '¿Eliminar esta foto del expediente?': ['Delete this photo from the file?', 'Excluir esta foto do dossiê?'],
  'Foto eliminada': ['Photo deleted', 'Foto excluída'],
  'Foto guardada': ['Photo saved', 'Foto salva'],
  'Foto del contrato firmado agregada': ['Photo of the signed contract added', 'Foto do contrato assinado adicionada'],
  'Foto de la garantía agregada': ['Photo of the collateral added', 'Foto da garantia adicionada'],
  'Fotos de la garantía': ['Collateral photos', 'Fotos da garantia'],
  'Contrato firmado (fotos)': ['Signed contract (photos)', 'Contrato assinado (fotos)'],
  'Agregar foto': ['Add photo', 'Adicionar foto'],
  '{*} anverso': ['{*} (front)', '{*} (frente)'],
  '{*} reverso': ['{*} (back)', '{*} (verso)'],
  '{t} registrada': ['{t} recorded', 'Registrado: {t}'],
  '{t} actualizada': ['{t} updated', 'Atualizado: {t}'],
  '{t} eliminada': ['{t} deleted', 'Excluído: {t}'],
  '{t} guardada': ['{t} saved', 'Salvo: {t}'],
});
