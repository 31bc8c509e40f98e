// The host's message table `T` in Spanish, English and Portuguese, and the filling of its %d/%s.
#include "estado.h"

#include <map>

namespace zelto {

namespace {

// Turns a message key into text for the user in the language that `idioma()` reports. `T` looks
// the key up in the map held by `tabla` and picks one column, falling back to Spanish and finally
// to the key itself. `formatear` is a separate second step: `T` returns a text with its %d and %s
// still in place, and the caller passes it on with the values. The map is the one piece of shared
// state and is not modified once built.
struct Texto {
    // The fallback column: `T` returns it without a check, so it must never be null, since
    // building a `std::string` from a null pointer is undefined behaviour.
    const char* es;
    // This one and `pt` may be null or empty, and `T` then uses `es`. An entry written with fewer
    // than three texts leaves the remaining pointers null.
    const char* en;
    const char* pt;
};

// A function around a local static, so the map is built on first use and is ready even for a call
// made during the start-up of another source file.
const std::map<std::string, Texto>& tabla() {
    // Built once, even if several threads arrive together, and const afterwards, so concurrent
    // lookups need no lock. The three texts of an entry must hold the same markers in the same
    // order, because `formatear` fills them by position. A key listed twice would leave just one
    // entry.
    static const std::map<std::string, Texto> t = {
        {"titulo", {"Zelto Préstamos", "Zelto Préstamos", "Zelto Préstamos"}},
        {"puertoApp",
         {"No se pudo abrir Zelto: otro programa está usando el puerto %d de esta computadora.\n\nCierra ese "
          "programa (o reinicia la computadora) y vuelve a abrir Zelto.",
          "Zelto could not open: another program is using port %d on this computer.\n\nClose that program "
          "(or "
          "restart the computer) and open Zelto again.",
          "Não foi possível abrir o Zelto: outro programa está usando a porta %d deste computador.\n\nFeche "
          "esse "
          "programa (ou reinicie o computador) e abra o Zelto novamente."}},
        {"puertoSync",
         {"Otro programa está usando el puerto %d: la sincronización no puede encenderse. Cierra ese "
          "programa o "
          "reinicia la PC.",
          "Another program is using port %d: sync cannot be turned on. Close that program or restart the PC.",
          "Outro programa está usando a porta %d: a sincronização não pode ser ligada. Feche esse programa "
          "ou "
          "reinicie o PC."}},
        {"sinNavegador",
         {"No se encontró Microsoft Edge ni Google Chrome. Abre esta dirección en tu navegador:",
          "Neither Microsoft Edge nor Google Chrome was found. Open this address in your browser:",
          "Não foi encontrado o Microsoft Edge nem o Google Chrome. Abra este endereço no seu navegador:"}},
        {"instalar",
         {"¿Instalar Zelto Préstamos en esta computadora?\n\nSe instala solo para tu usuario (no pide "
          "permisos "
          "de administrador) y se crea un acceso directo en el escritorio y en el menú Inicio.\n\nSi eliges "
          "«No», "
          "Zelto se abre igual, sin instalarse.",
          "Install Zelto Préstamos on this computer?\n\nIt is installed only for your user (no administrator "
          "rights needed) and a shortcut is created on the desktop and in the Start menu.\n\nIf you choose "
          "«No», Zelto opens anyway, without installing.",
          "Instalar o Zelto Préstamos neste computador?\n\nEle é instalado só para o seu usuário (não pede "
          "permissões de administrador) e é criado um atalho na área de trabalho e no menu Iniciar.\n\nSe "
          "escolher «Não», o Zelto abre mesmo assim, sem ser instalado."}},
        {"actualizar",
         {"Ya tienes Zelto Préstamos %s instalado. ¿Actualizarlo a la versión %s?\n\nTus datos se conservan.",
          "You already have Zelto Préstamos %s installed. Update it to version %s?\n\nYour data is kept.",
          "Você já tem o Zelto Préstamos %s instalado. Atualizá-lo para a versão %s?\n\nSeus dados são "
          "mantidos."}},
        {"instalado",
         {"Zelto Préstamos quedó instalado. La próxima vez ábrelo desde el acceso directo del escritorio o "
          "del "
          "menú Inicio.",
          "Zelto Préstamos is installed. Next time open it from the shortcut on the desktop or in the Start "
          "menu.",
          "O Zelto Préstamos foi instalado. Da próxima vez, abra-o pelo atalho da área de trabalho ou do "
          "menu "
          "Iniciar."}},
        {"errInstalar",
         {"No se pudo instalar Zelto (%s). Se abrirá sin instalarse.",
          "Zelto could not be installed (%s). It will open without installing.",
          "Não foi possível instalar o Zelto (%s). Ele será aberto sem ser instalado."}},
        {"desinstalar",
         {"¿Desinstalar Zelto Préstamos de esta computadora?",
          "Uninstall Zelto Préstamos from this computer?",
          "Desinstalar o Zelto Préstamos deste computador?"}},
        {"borrarDatos",
         {"¿Borrar también los datos de Zelto guardados en esta computadora (cuenta, clientes, préstamos, "
          "pagos y "
          "fotos)?\n\nSi eliges «No», quedan guardados y vuelven a aparecer si instalas Zelto de nuevo. Los "
          "archivos de Documentos\\Zelto no se tocan.",
          "Also delete the Zelto data kept on this computer (account, clients, loans, payments and "
          "photos)?\n\nIf you choose «No», it stays saved and comes back if you install Zelto again. The "
          "files "
          "in Documents\\Zelto are not touched.",
          "Apagar também os dados do Zelto guardados neste computador (conta, clientes, empréstimos, "
          "pagamentos "
          "e fotos)?\n\nSe escolher «Não», eles ficam guardados e voltam a aparecer se você instalar o Zelto "
          "de "
          "novo. Os arquivos de Documentos\\Zelto não são tocados."}},
        {"desinstalado",
         {"Zelto Préstamos se desinstaló.", "Zelto Préstamos was uninstalled.",
          "O Zelto Préstamos foi desinstalado."}},
        {"firewallNo",
         {"No se dio el permiso de administrador: el firewall no cambió.",
          "Administrator permission was not given: the firewall did not change.",
          "A permissão de administrador não foi dada: o firewall não mudou."}},
        {"sinNavegadorMac",
         {"Zelto se abre en una ventana de Google Chrome o Microsoft Edge, y no se encontró ninguno en esta "
          "Mac.\n\n¿Abrir la página para descargar Google Chrome (gratis)? Después de instalarlo, vuelve a "
          "abrir "
          "Zelto.",
          "Zelto opens in a Google Chrome or Microsoft Edge window, and neither was found on this "
          "Mac.\n\nOpen "
          "the page to download Google Chrome (free)? After installing it, open Zelto again.",
          "O Zelto abre numa janela do Google Chrome ou do Microsoft Edge, e nenhum foi encontrado neste "
          "Mac.\n\nAbrir a página para baixar o Google Chrome (grátis)? Depois de instalá-lo, abra o Zelto "
          "novamente."}},
        {"moverAplicaciones",
         {"Para que Zelto quede instalado, arrástralo a la carpeta Aplicaciones (en el Finder) y ábrelo "
          "desde "
          "allí. Tus datos no se pierden.",
          "To install Zelto, drag it to the Applications folder (in the Finder) and open it from there. Your "
          "data is not lost.",
          "Para que o Zelto fique instalado, arraste-o para a pasta Aplicativos (no Finder) e abra-o de lá. "
          "Seus "
          "dados não se perdem."}},
        {"desinstalarMac",
         {"Para desinstalar Zelto, arrástralo desde Aplicaciones a la Papelera. Tus datos quedan en "
          "Librería/Application Support/ZeltoRorizedod.",
          "To uninstall Zelto, drag it from Applications to the Trash. Your data stays in "
          "Library/Application "
          "Support/ZeltoRorizedod.",
          "Para desinstalar o Zelto, arraste-o de Aplicativos para o Lixo. Seus dados ficam em "
          "Biblioteca/Application Support/ZeltoRorizedod."}},
    };
    return t;
}

} // namespace

// Never fails: an unknown key comes back unchanged, so a mistyped "instalr" would show up on
// screen as that word.
std::string T(const std::string& clave) {
    // `find` rather than `[]`, which would add an empty entry for an unknown key and does not
    // compile on a const map.
    auto it = tabla().find(clave);
    if (it == tabla().end()) return clave;
    // Asked on each call, so no language choice is stored here.
    std::string lang = idioma();
    // Any code other than exactly "en" or "pt" selects Spanish, including an empty one or a longer
    // form such as "pt-BR".
    const char* t = lang == "en" ? it->second.en : lang == "pt" ? it->second.pt : it->second.es;
    // The null test must come before `*t`, which reads the first character to detect an empty
    // text.
    return t && *t ? t : it->second.es;
}

// Replaces markers from left to right, the first with `valores[0]`, the next with `valores[1]`.
// With {"1.0", "1.1"}, "%s -> %s" becomes "1.0 -> 1.1". Numbers must already be converted to text,
// since %d and %s are treated alike; widths such as %5d are not recognised and stay as written.
std::string formatear(std::string plantilla, const std::vector<std::string>& valores) {
    std::string salida;
    // Index of the next unused value; values left over at the end are ignored.
    std::size_t n = 0;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        // A '%' that ends the text or precedes another character is ordinary text, so "50%" stays
        // "50%". There is no escape: "%%" keeps both signs, and in "%%d" the second one still
        // starts a marker.
        if (plantilla[i] == '%' && i + 1 < plantilla.size() &&
            (plantilla[i + 1] == 'd' || plantilla[i + 1] == 's')) {
            // With too few values the marker vanishes: "%s -> %s" with only "1.0" gives "1.0 -> ".
            // The value goes straight to the output and is not scanned again, so a "%s" inside it,
            // perhaps from an error message, stays literal and uses up no value.
            if (n < valores.size()) salida += valores[n++];
            // Skips the marker's letter; the loop's own increment has yet to pass the '%'.
            ++i;
            continue;
        }
        // Copies byte by byte, which keeps accented UTF-8 letters intact because no byte of a
        // multi-byte character equals '%'.
        salida += plantilla[i];
    }
    return salida;
}

} // namespace zelto
