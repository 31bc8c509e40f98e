// The host configuration "config.json" in the data folder: read whole, changed under one lock,
// written whole, so that two changes (language and firewall) never lose each other.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace zelto {

struct Config {
    std::string idioma;
    bool firewall = false;
    // Kept when the file is rewritten; nothing here reads or sets them.
    std::string navegador;
    bool avisoMover = false;
};

// A missing or malformed file reads as all members empty; a member of the wrong type is ignored.
Config leerConfig(const std::filesystem::path& archivo);
// Reads the file afresh, applies `cambio` and writes the whole file; write errors are ignored.
void guardarConfig(const std::filesystem::path& archivo, const std::function<void(Config&)>& cambio);

// The same on "config.json" in `dirDatos`.
Config leerConfig();
void guardarConfig(const std::function<void(Config&)>& cambio);

} // namespace zelto
