// Process-wide state and the facilities every part of the host shares: fixed addresses, the per-run
// token, the clock, the log, the message table `T`, the folders and the instance file.
#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelto {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline constexpr const char* VERSION = "2.7";
inline constexpr int PUERTO_APP = 47811;
inline constexpr int PUERTO_SYNC_DEFECTO = 47812;

std::string direccionEscucha(); // "127.0.0.1:47811"
std::string direccionVentana(); // "http://127.0.0.1:47811/"
std::string origen();           // "http://127.0.0.1:47811"

struct Estado {
    std::atomic<int> idioma{0}; // index into IDIOMAS
    std::string token;          // written once before serving
    std::int64_t inicioMs = 0;  // start time, Unix ms
    std::atomic<std::int64_t> ultimaActividad{0};
    std::atomic<int> paginasEsperando{0};
    int puertoSync = PUERTO_SYNC_DEFECTO;
    std::size_t limiteDescriptores = 0; // after raising it at start; 0: none or unknown
};
Estado& estado();

// Reads ZELTO_PUERTO_SYNC, takes the start time. Called once before the entry runs.
void inicializar();
// A decimal integer from 1025 to 65535 is taken; anything else gives the default.
int puertoSyncDe(const std::string& valor);

// Current language: "es", "en" or "pt".
std::string idioma();
// Sets the current language when `lang` is one of the three; says whether it did.
bool ponerIdioma(const std::string& lang);

// Clock. Tests inject their own; an empty function restores the system clock.
std::int64_t ahoraMs();
void fijarReloj(std::function<std::int64_t()> reloj);

// Whether the client window counts as open (a long-poll waits, or a call less than 40 s ago).
bool paginaViva();
// Whether the watchdog must end the process now: no long-poll waiting and more than 300 s since
// start without any call, or more than 180 s since the last one.
bool vigiliaVencida();
// The watchdog's loop: checks every 10 s, ends the process when `vigiliaVencida`.
[[noreturn]] void vigilar();

// Log: every line goes to "zelto.log" in `dirDatos` and to standard error, after the local time.
void prepararRegistro();
void registrar(const std::string& texto);
std::string lineaRegistro(const std::string& texto); // the line as written, with date and time

// Message table: the key's text in the current language (the "es" text when missing there, the
// key itself when unknown). `%d` and `%s` are filled by `formatear`.
std::string T(const std::string& clave);
std::string formatear(std::string plantilla, const std::vector<std::string>& valores);
// A message box; returns the button pressed (IDYES is 6).
int mensaje(const std::string& titulo, const std::string& texto, unsigned flags);

// Strong random bytes as lowercase hex (2n characters); a failing source ends the process.
std::string aleatorio(std::size_t n);

// Folders (UTF-8 text in and out, paths built with `ruta`).
fs::path ruta(const std::string& utf8);
std::string texto(const fs::path& p);
std::string variable(const std::string& nombre); // environment variable, "" when unset
fs::path perfilUsuario();
fs::path carpetaDocumentos();
fs::path localAppData();
fs::path dirDatos();
fs::path dirPrograma();
fs::path carpetaZelto();
std::string nombreEquipo();
std::string nombreUsuario();

// Instance file "instancia.json" in `dirDatos` (0600).
struct Instancia {
    std::int64_t pid = 0;
    std::string token;
    std::string version;
};
fs::path rutaInstancia();
void guardarInstancia(const Instancia& i);
std::optional<Instancia> leerInstancia();
void borrarInstancia();

// Ends the process at once with `codigo`, after flushing the log.
[[noreturn]] void terminar(int codigo);

} // namespace zelto
