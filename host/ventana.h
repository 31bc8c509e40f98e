// The browser window: Edge or Chrome in application mode with the host's own profile, or else the
// system's default browser.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelto {

// The first candidate that exists and is not a folder; empty when none.
std::filesystem::path buscarNavegador();
// The browser's arguments for the window on `direccion`.
std::vector<std::string> argumentosNavegador(const std::string& direccion);
// Opens `direccion` in an application window, or in the default browser: "" or an error text.
std::string abrirVentana(const std::string& direccion);

} // namespace zelto
