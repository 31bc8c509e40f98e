// "config.json": members left out when empty or false, two-blank indent, no final line feed.
#include "config.h"

#include "estado.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace zelto {

namespace fs = std::filesystem;

namespace {
std::mutex cerrojoConfig;
}

Config leerConfig(const fs::path& archivo) {
    Config c;
    std::ifstream f(archivo, std::ios::binary);
    if (!f) return c;
    std::stringstream texto;
    texto << f.rdbuf();
    auto j = nlohmann::json::parse(texto.str(), nullptr, false);
    if (!j.is_object()) return c;
    auto texto_ = [&](const char* k, std::string& v) {
        if (auto it = j.find(k); it != j.end() && it->is_string()) v = it->get<std::string>();
    };
    auto logico = [&](const char* k, bool& v) {
        if (auto it = j.find(k); it != j.end() && it->is_boolean()) v = it->get<bool>();
    };
    texto_("idioma", c.idioma);
    logico("firewall", c.firewall);
    texto_("navegador", c.navegador);
    logico("avisoMover", c.avisoMover);
    return c;
}

void guardarConfig(const fs::path& archivo, const std::function<void(Config&)>& cambio) {
    std::lock_guard cerrojo(cerrojoConfig);
    Config c = leerConfig(archivo);
    cambio(c);
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!c.idioma.empty()) j["idioma"] = c.idioma;
    if (c.firewall) j["firewall"] = true;
    if (!c.navegador.empty()) j["navegador"] = c.navegador;
    if (c.avisoMover) j["avisoMover"] = true;
    // Invalid UTF-8 in a kept member is replaced rather than making the write fail.
    std::string texto = j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    // Written beside and renamed over, so that a failed write never leaves half a file.
    std::error_code ec;
    fs::create_directories(archivo.parent_path(), ec);
    fs::path temporal = archivo;
    temporal += ".tmp";
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << texto;
        if (!f.flush()) {
            fs::remove(temporal, ec);
            return;
        }
    }
    fs::permissions(temporal, fs::perms(0644), ec);
    fs::rename(temporal, archivo, ec);
    if (ec) fs::remove(temporal, ec);
}

Config leerConfig() {
    return leerConfig(dirDatos() / "config.json");
}

void guardarConfig(const std::function<void(Config&)>& cambio) {
    guardarConfig(dirDatos() / "config.json", cambio);
}

} // namespace zelto
