// The browser window: the candidates come from the platform, in order of preference.
#include "ventana.h"
#include "estado.h"
#include "platform/plataforma.h"

namespace zelto {

// Prefers a browser window of its own and falls back to the system's opener: abrirVentana launches
// the first usable candidate with the argument list, and hands the address to the platform when
// there is no candidate or the launch returns an error text.
fs::path buscarNavegador() {
    for (const fs::path& p : plataforma::candidatosNavegador(localAppData())) {
        // With an error_code, a check that fails counts as "does not exist" instead of throwing,
        // so the search moves on.
        std::error_code ec;
        if (fs::exists(p, ec) && !fs::is_directory(p, ec)) return p;
    }
    return {};
}

std::vector<std::string> argumentosNavegador(const std::string& direccion) {
    std::vector<std::string> a{"--app=" + direccion,
                               "--user-data-dir=" + texto(dirDatos() / "Perfil"),
                               "--no-first-run",
                               "--no-default-browser-check",
                               "--window-size=1280,860",
                               "--disable-features=Translate",
                               "--hide-crash-restore-bubble"};
    for (std::string& extra : plataforma::argumentosPropiosNavegador())
        a.push_back(std::move(extra));
    return a;
}

std::string abrirVentana(const std::string& direccion) {
    if (fs::path nav = buscarNavegador(); !nav.empty()) {
        std::string error = plataforma::lanzar(nav, argumentosNavegador(direccion));
        if (error.empty()) return "";
        // The launch error only goes to the log; the caller gets the fallback's result.
        registrar("navegador: " + error);
    }
    return plataforma::abrirExterno(direccion);
}

} // namespace zelto
