// Entries of the account and of the screens before the app opens (region, terms, welcome, sign-in).
import { registrar } from './tabla.js';

registrar({
  // screens
  'Abriendo tu zelto…': ['Opening your zelto…', 'Abrindo seu zelto…'],
  'Idioma y país': ['Language and country', 'Idioma e país'],
  '¿En qué país usarás la aplicación?': ['In which country will you use the app?', 'Em que país você usará o aplicativo?'],
  'Buscar país': ['Search country', 'Buscar país'],
  'Moneda principal': ['Main currency', 'Moeda principal'],
  'Podrás prestar también en otras monedas, con su tipo de cambio.': [
    'You can also lend in other currencies, with their exchange rate.',
    'Você também poderá emprestar em outras moedas, com a taxa de câmbio.'],
  'Continuar': ['Continue', 'Continuar'],
  '← País y moneda': ['← Country and currency', '← País e moeda'],
  'Tu cartera de préstamos, ordenada y segura': ['Your loan portfolio, organised and safe', 'Sua carteira de empréstimos, organizada e segura'],
  'Expediente de cada cliente con fotos, documento de identidad, huella, firma y ubicación GPS.': [
    "Each client's file with photos, ID document, fingerprint, signature and GPS location.",
    'Ficha de cada cliente com fotos, documento de identidade, impressão digital, assinatura e localização GPS.'],
  'Planes de pago, contratos y recibos en PDF para enviar por WhatsApp.': [
    'Payment plans, contracts and receipts as PDF to send by WhatsApp.',
    'Planos de pagamento, contratos e recibos em PDF para enviar pelo WhatsApp.'],
  'Abonos a capital, refinanciamiento, alertas de vencimiento y expediente para tu abogado.': [
    'Principal prepayments, refinancing, due-date alerts and a file for your lawyer.',
    'Amortizações de capital, refinanciamento, alertas de vencimento e dossiê para o seu advogado.'],
  'El programa de escritorio trabaja junto con la app del teléfono.': [
    'The desktop program works together with the phone app.',
    'O programa para computador funciona junto com o aplicativo do celular.'],
  'Tu cuenta y tus datos llegan a la PC cuando la vinculas con tu teléfono.': [
    'Your account and your data reach the PC when you pair it with your phone.',
    'Sua conta e seus dados chegam ao PC quando você o vincula ao seu celular.'],
  'Vincular con mi teléfono': ['Pair with my phone', 'Vincular com meu celular'],
  'Ver una demostración con datos de ejemplo': ['See a demo with sample data', 'Ver uma demonstração com dados de exemplo'],
  '¿Aún no tienes la app en tu teléfono?': ["Don't have the app on your phone yet?", 'Ainda não tem o aplicativo no celular?'],
  'Instálala, crea allí tu cuenta y vuelve para vincularla.': [
    'Install it, create your account there and come back to pair it.',
    'Instale-o, crie sua conta nele e volte para vinculá-lo.'],
  'Crear mi cuenta': ['Create my account', 'Criar minha conta'],
  'Restaurar un respaldo': ['Restore a backup', 'Restaurar um backup'],
  'Vincular con mi PC': ['Pair with my PC', 'Vincular com meu PC'],
  'Tus datos se guardan en este teléfono.': ['Your data are kept on this phone.', 'Seus dados ficam guardados neste celular.'],
  'Tú decides cuándo respaldarlos en tu Gmail.': [
    'You decide when to back them up to your Gmail.', 'Você decide quando fazer backup deles no seu Gmail.'],
  'Crea tu cuenta': ['Create your account', 'Crie sua conta'],
  'Nombre completo': ['Full name', 'Nome completo'],
  'Correo (Gmail)': ['E-mail (Gmail)', 'E-mail (Gmail)'],
  'Aquí recibirás tu código de recuperación y tus respaldos.': [
    'Your recovery code and your backups will be sent here.', 'Aqui você receberá seu código de recuperação e seus backups.'],
  'Contraseña': ['Password', 'Senha'],
  'Mínimo 6 caracteres.': ['At least 6 characters.', 'Mínimo de 6 caracteres.'],
  'Repite la contraseña': ['Repeat the password', 'Repita a senha'],
  'Desbloquear con mi huella': ['Unlock with my fingerprint', 'Desbloquear com minha digital'],
  'Además de la contraseña.': ['Besides the password.', 'Além da senha.'],
  'Crear cuenta': ['Create account', 'Criar conta'],
  'Volver': ['Back', 'Voltar'],
  'Tu código de recuperación': ['Your recovery code', 'Seu código de recuperação'],
  'Con este código restableces tu contraseña y abres tus respaldos si cambias de teléfono.': [
    'With this code you reset your password and open your backups if you change phones.',
    'Com este código você redefine sua senha e abre seus backups se trocar de celular.'],
  'Envíatelo al correo ahora.': ['Send it to your e-mail now.', 'Envie-o para o seu e-mail agora.'],
  'Enviar a mi correo': ['Send to my e-mail', 'Enviar para meu e-mail'],
  'Copiar código': ['Copy code', 'Copiar código'],
  'Ya guardé mi código': ["I've saved my code", 'Já guardei meu código'],
  'Entrar': ['Sign in', 'Entrar'],
  'Entrar con mi huella': ['Sign in with my fingerprint', 'Entrar com minha digital'],
  'Olvidé mi contraseña': ['I forgot my password', 'Esqueci minha senha'],
  'Restablecer contraseña': ['Reset password', 'Redefinir senha'],
  'Código de recuperación': ['Recovery code', 'Código de recuperação'],
  'Nueva contraseña': ['New password', 'Nova senha'],
  'Repite la nueva contraseña': ['Repeat the new password', 'Repita a nova senha'],
  'Restablecer y entrar': ['Reset and sign in', 'Redefinir e entrar'],
  'No tengo el código': ["I don't have the code", 'Não tenho o código'],
  'Desbloquear Zelto': ['Unlock Zelto', 'Desbloquear o Zelto'],

  'Cambiar contraseña': ['Change password', 'Alterar senha'],
  'Contraseña actual': ['Current password', 'Senha atual'],
  'Repite la nueva': ['Repeat the new one', 'Repita a nova'],
  'Cambiar': ['Change', 'Alterar'],
  'Confirma tu contraseña para verlo': ['Confirm your password to see it', 'Confirme sua senha para vê-lo'],
  'Por seguridad, el código no se guarda legible en el teléfono: se muestra uno nuevo si lo pides.': [
    'For security, the code is not kept in readable form on the phone: a new one is shown if you ask.',
    'Por segurança, o código não fica guardado de forma legível no celular: um novo é mostrado se você pedir.'],
  '¿Lo perdiste?': ['Lost it?', 'Perdeu?'],
  'Genera uno nuevo y envíalo a tu correo.': ['Make a new one and send it to your e-mail.', 'Gere um novo e envie-o para o seu e-mail.'],
  'Nuevo código generado': ['New code made', 'Novo código gerado'],
  'El código anterior ya no restablece la contraseña.': [
    'The previous code no longer resets the password.', 'O código anterior não redefine mais a senha.'],
  'Los respaldos hechos antes de hoy se abren con tu contraseña o con el código anterior.': [
    'Backups made before today open with your password or with the previous code.',
    'Os backups feitos antes de hoje abrem com sua senha ou com o código anterior.'],

  // messages
  'La contraseña debe tener al menos 6 caracteres.': [
    'The password must have at least 6 characters.', 'A senha deve ter pelo menos 6 caracteres.'],
  'Las contraseñas no coinciden.': ["The passwords don't match.", 'As senhas não coincidem.'],
  'Revisa el correo.': ['Check the e-mail address.', 'Verifique o e-mail.'],
  'Creando tu cuenta…': ['Creating your account…', 'Criando sua conta…'],
  'Verificando…': ['Checking…', 'Verificando…'],
  'Verificando código…': ['Checking code…', 'Verificando código…'],
  'Contraseña incorrecta.': ['Wrong password.', 'Senha incorreta.'],
  'Demasiados intentos.': ['Too many attempts.', 'Tentativas demais.'],
  'Espera unos segundos.': ['Wait a few seconds.', 'Aguarde alguns segundos.'],
  'El código no es correcto.': ['The code is not correct.', 'O código não está correto.'],
  'La contraseña actual no es correcta.': ['The current password is not correct.', 'A senha atual não está correta.'],
  'Contraseña restablecida': ['Password reset', 'Senha redefinida'],
  'Contraseña cambiada': ['Password changed', 'Senha alterada'],
  'La huella no está disponible en este teléfono.': [
    'Fingerprint is not available on this phone.', 'A digital não está disponível neste celular.'],
  'No se pudo abrir el correo.': ["Couldn't open the e-mail app.", 'Não foi possível abrir o e-mail.'],
  'Marca «Ya guardé mi código» para continuar.': [
    "Tick “I've saved my code” to continue.", 'Marque «Já guardei meu código» para continuar.'],
  'La demostración no tiene contraseña.': ['The demo has no password.', 'A demonstração não tem senha.'],
  'Para volver a tus datos, toca «Salir de la demostración».': [
    'To go back to your data, tap “Leave the demo”.', 'Para voltar aos seus dados, toque em «Sair da demonstração».'],

  // activity log
  'Cuenta creada': ['Account created', 'Conta criada'],
  'Contraseña restablecida con el código de recuperación': [
    'Password reset with the recovery code', 'Senha redefinida com o código de recuperação'],
  'Se generó un nuevo código de recuperación': ['A new recovery code was made', 'Foi gerado um novo código de recuperação'],
});
