// The only interface of the host to the operating system. One implementation per system under
// this folder, chosen by the build; everything else in the host is written against these calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelto::plataforma {

namespace fs = std::filesystem;

// "windows" or "linux": the value of "so" in the page facts.
const char* nombreSistema();

// Environment variable as UTF-8; "" when unset.
std::string variable(const std::string& nombre);

enum class Conocida { Documentos, Escritorio, MenuInicio };
// A known folder of the user; nothing when the system has none.
std::optional<fs::path> carpetaConocida(Conocida c);
// The user's home folder as the system reports it.
fs::path carpetaInicio();
// Where per-user application data goes when LOCALAPPDATA is not set.
fs::path localAppDataDefecto(const fs::path& perfil);
std::string nombreEquipo();  // host name the system reports
std::string nombreUsuario(); // login name
// The user's interface language reduced to "es", "en" or "pt".
std::string idiomaSistema();

// A message box with the given flags (MB_* values); returns the button pressed.
int mensaje(const std::string& titulo, const std::string& texto, unsigned flags);

// Fills `n` bytes from the system's strong random source; false when it fails.
bool bytesAleatorios(void* destino, std::size_t n);

// Hands a file, folder or address to the system to open with its program: "" or an error text.
std::string abrirExterno(const std::string& destino);
// Starts `programa` with `argumentos` (no shell) and reaps it on a background task: "" or an error.
// `carpeta`, when given, is its working folder.
std::string lanzar(const fs::path& programa, const std::vector<std::string>& argumentos,
                   const fs::path& carpeta = {});
// Switches this system needs on top of the window's own (none on Windows).
std::vector<std::string> argumentosPropiosNavegador();
// Where Edge or Chrome may be, in order of preference.
std::vector<fs::path> candidatosNavegador(const fs::path& localAppData);

struct Interfaz {
    std::string nombre;
    bool activa = false;
    bool bucle = false; // loopback
    std::vector<std::string> ipv4;
};
std::vector<Interfaz> interfaces();

std::tm horaLocal(std::time_t t);
std::int64_t pid();
// Opens a file for writing ("w" or "a"), created with permission bits `modo` where the system has them.
std::FILE* abrirArchivo(const fs::path& p, bool anexar, int modo);
// Pushes a written file's bytes to the disk, so a power cut after the move cannot leave an empty file.
bool asentar(std::FILE* f);
// Moves file `de` to `a` in the same folder, replacing a file `a` in one step: "" or an error text.
std::string reemplazar(const fs::path& de, const fs::path& a);
// Whether a listening socket may set SO_REUSEADDR (on Windows it would let a second process share the port).
bool reusarDireccion();
// Raises this process's open-descriptor limit to the most it may have; gives the limit then in
// force, or 0 where the system sets no such limit per process.
std::size_t subirLimiteDescriptores();
// Length of a file name (UTF-8) in the units the file system caps at 255: bytes here, UTF-16
// units on Windows.
std::size_t unidadesNombre(std::string_view utf8);

// Shows the file selected in the system's file manager (where that cannot be, opens its folder).
void mostrarEnCarpeta(const std::string& ruta);
// Whether the WhatsApp desktop program is registered as the handler of whatsapp: addresses.
bool whatsappInstalado();
// Lets phones reach the sync port through the system's firewall (asking for administrator
// rights where needed): "" or an error text. Never reports success it did not get.
std::string permitirFirewall(int puerto);

// Installation and removal for the current user (the logic is in instalacion.cpp).
// This program's own path with symbolic links resolved (unresolved when that fails; empty when unknown).
fs::path exeActual();
// The installed program's file name.
const char* nombreEjecutable();
// Where the installation's shortcuts go, in order: desktop, then the menu of programs.
std::vector<fs::path> rutasAccesos();
// Makes or overwrites the shortcut `acceso` that starts `destino`; `icono` (PNG) is for systems
// whose menu entries name an image file. "" or an error text.
std::string accesoDirecto(const fs::path& acceso, const fs::path& destino, std::string_view icono);
// One value of the entry in the system's list of installed programs: "" or an error with the
// tool's output. Systems without such a list write nothing.
std::string valorDesinstalador(const std::string& nombre, const std::string& tipo, const std::string& dato);
void quitarDesinstalador();
// Runs cmd.exe with `argumentos` with administrator rights once the user agrees: "" or an error.
std::string elevado(const std::string& argumentos);
// Ends the browser processes that use the client's profile folder `perfil`; errors are ignored.
void cerrarNavegadores(const fs::path& perfil);
// Deletes the folders once this process has ended (a running program may hold its own file).
void borrarAlTerminar(const std::vector<fs::path>& carpetas);

} // namespace zelto::plataforma
