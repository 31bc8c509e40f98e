// The operating-system adapter for Linux and other POSIX systems: XDG folders, the locale's
// language, message boxes on standard error, xdg-open and browsers found on the PATH.
#include "plataforma.h"
#include <algorithm>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

extern char** environ;

namespace zelto::plataforma {

namespace {

// The first executable named `nombre` in a folder of PATH; empty when none.
fs::path enPath(const std::string& nombre) {
    std::string path = variable("PATH");
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t j = path.find(':', i);
        if (j == std::string::npos) j = path.size();
        std::string dir = path.substr(i, j - i);
        if (!dir.empty()) {
            fs::path p = fs::path(dir) / nombre;
            std::error_code ec;
            if (fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0) return p;
        }
        i = j + 1;
    }
    return {};
}

// A folder named in ~/.config/user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Documents"), or in the environment.
std::optional<fs::path> carpetaXdg(const std::string& clave) {
    std::string v = variable(clave);
    if (!v.empty()) return fs::path(v);
    std::string config = variable("XDG_CONFIG_HOME");
    fs::path archivo = (config.empty() ? carpetaInicio() / ".config" : fs::path(config)) / "user-dirs.dirs";
    std::ifstream f(archivo);
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.rfind(clave + "=\"", 0) != 0 || linea.back() != '"') continue;
        std::string valor = linea.substr(clave.size() + 2, linea.size() - clave.size() - 3);
        if (valor.rfind("$HOME", 0) == 0) return carpetaInicio() / valor.substr(valor.size() > 5 ? 6 : 5);
        if (!valor.empty() && valor[0] == '/') return fs::path(valor);
    }
    return std::nullopt;
}

// Starts `programa` with `argumentos` (no shell): the child's id, or -1 with the error in `error`.
pid_t iniciar(const fs::path& programa, std::vector<std::string> argumentos, std::string& error,
              const fs::path& carpeta = {}) {
    argumentos.insert(argumentos.begin(), programa.string());
    std::vector<char*> argv;
    for (auto& a : argumentos)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t hijo;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (!carpeta.empty()) posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    // Only the standard streams go to the child: a viewer or browser started through xdg-open would
    // otherwise keep our listening sockets, and the ports, after Zelto has closed.
    posix_spawn_file_actions_addclosefrom_np(&acciones, 3);
    int r = posix_spawn(&hijo, programa.c_str(), &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (r == 0) return hijo;
    error = std::strerror(r);
    return -1;
}

} // namespace

const char* nombreSistema() {
    return "linux";
}

std::string variable(const std::string& nombre) {
    const char* v = std::getenv(nombre.c_str());
    return v ? v : "";
}

std::optional<fs::path> carpetaConocida(Conocida c) {
    switch (c) {
    case Conocida::Documentos:
        return carpetaXdg("XDG_DOCUMENTS_DIR");
    case Conocida::Escritorio:
        return carpetaXdg("XDG_DESKTOP_DIR");
    case Conocida::MenuInicio:
        return localAppDataDefecto(carpetaInicio()) / "applications";
    }
    return std::nullopt;
}

fs::path carpetaInicio() {
    std::string h = variable("HOME");
    if (!h.empty()) return h;
    if (passwd* p = getpwuid(getuid()); p && p->pw_dir) return p->pw_dir;
    return "/";
}

fs::path localAppDataDefecto(const fs::path& perfil) {
    std::string x = variable("XDG_DATA_HOME");
    return x.empty() ? perfil / ".local" / "share" : fs::path(x);
}

std::string nombreEquipo() {
    char n[256] = {};
    return gethostname(n, sizeof n - 1) == 0 ? n : "";
}

std::string nombreUsuario() {
    for (const char* v : {"USERNAME", "USER", "LOGNAME"})
        if (std::string s = variable(v); !s.empty()) return s;
    return "";
}

std::string idiomaSistema() {
    std::string loc;
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (loc = variable(v); !loc.empty()) break;
    if (loc.rfind("en", 0) == 0) return "en";
    if (loc.rfind("pt", 0) == 0) return "pt";
    return "es";
}

int mensaje(const std::string& titulo, const std::string& texto, unsigned flags) {
    std::cerr << titulo << ": " << texto << std::endl;
    bool pregunta = (flags & 0xF) == 4; // Yes/No buttons
    fs::path zenity = enPath("zenity");
    if (zenity.empty() || (variable("DISPLAY").empty() && variable("WAYLAND_DISPLAY").empty()))
        return pregunta ? 7 : 1; // no one can answer on standard error: "No", or "OK"
    std::vector<std::string> args{pregunta                 ? "--question"
                                  : (flags & 0xF0) == 0x10 ? "--error"
                                                           : "--info",
                                  "--no-markup", "--title=" + titulo, "--text=" + texto};
    if (pregunta && (flags & 0x100)) args.push_back("--default-cancel");
    std::string error;
    pid_t hijo = iniciar(zenity, args, error);
    int estado = 0;
    if (hijo < 0 || waitpid(hijo, &estado, 0) != hijo) return pregunta ? 7 : 1;
    bool si = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return pregunta ? (si ? 6 : 7) : 1;
}

bool bytesAleatorios(void* destino, std::size_t n) {
    auto* p = static_cast<unsigned char*>(destino);
    while (n > 0) {
        ssize_t r = getrandom(p, n, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

std::string lanzar(const fs::path& programa, const std::vector<std::string>& argumentos,
                   const fs::path& carpeta) {
    std::string error;
    pid_t hijo = iniciar(programa, argumentos, error, carpeta);
    if (hijo < 0) return error;
    std::thread([hijo] { waitpid(hijo, nullptr, 0); }).detach();
    return "";
}

std::string abrirExterno(const std::string& destino) {
    fs::path xdg = enPath("xdg-open");
    if (xdg.empty()) return "xdg-open no encontrado";
    return lanzar(xdg, {destino});
}

std::vector<std::string> argumentosPropiosNavegador() {
    // Chromium-based browsers refuse to start as root without this switch; the window only shows our own
    // page.
    if (geteuid() == 0) return {"--no-sandbox"};
    return {};
}

std::vector<fs::path> candidatosNavegador(const fs::path&) {
    std::vector<fs::path> c;
    for (const char* n : {"chromium", "google-chrome", "microsoft-edge"})
        if (fs::path p = enPath(n); !p.empty()) c.push_back(p);
    return c;
}

std::vector<Interfaz> interfaces() {
    // One entry per interface, in the order the system lists them (an interface appears once per address).
    std::vector<Interfaz> v;
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0) return {};
    for (ifaddrs* i = lista; i; i = i->ifa_next) {
        auto it =
            std::find_if(v.begin(), v.end(), [&](const Interfaz& x) { return x.nombre == i->ifa_name; });
        if (it == v.end()) it = v.insert(v.end(), Interfaz{});
        it->nombre = i->ifa_name;
        it->activa = (i->ifa_flags & IFF_UP) != 0;
        it->bucle = (i->ifa_flags & IFF_LOOPBACK) != 0;
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET) {
            char txt[INET_ADDRSTRLEN];
            auto* sin = reinterpret_cast<sockaddr_in*>(i->ifa_addr);
            if (inet_ntop(AF_INET, &sin->sin_addr, txt, sizeof txt)) it->ipv4.push_back(txt);
        }
    }
    freeifaddrs(lista);
    return v;
}

std::tm horaLocal(std::time_t t) {
    std::tm r{};
    localtime_r(&t, &r);
    return r;
}

std::int64_t pid() {
    return getpid();
}

std::FILE* abrirArchivo(const fs::path& p, bool anexar, int modo) {
    int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (anexar ? O_APPEND : O_TRUNC), modo);
    if (fd < 0) return nullptr;
    if (!anexar) fchmod(fd, modo); // an older file keeps its bits otherwise
    std::FILE* f = fdopen(fd, anexar ? "a" : "w");
    if (!f) close(fd);
    return f;
}

bool asentar(std::FILE* f) {
    return fsync(fileno(f)) == 0;
}

std::string reemplazar(const fs::path& de, const fs::path& a) {
    if (std::rename(de.c_str(), a.c_str()) == 0) return "";
    return std::strerror(errno);
}

bool reusarDireccion() {
    return true;
}

std::size_t subirLimiteDescriptores() {
    rlimit l{};
    if (getrlimit(RLIMIT_NOFILE, &l) != 0) return 0;
    if (l.rlim_cur < l.rlim_max) {
        rlimit nuevo = l;
        nuevo.rlim_cur = l.rlim_max;
        // An unlimited hard limit is still capped by the kernel (nr_open): ask for a large round figure.
        if (setrlimit(RLIMIT_NOFILE, &nuevo) != 0 && l.rlim_max == RLIM_INFINITY) {
            nuevo.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_NOFILE, &nuevo);
        }
        getrlimit(RLIMIT_NOFILE, &l);
    }
    return l.rlim_cur == RLIM_INFINITY ? 0 : static_cast<std::size_t>(l.rlim_cur);
}

std::size_t unidadesNombre(std::string_view utf8) {
    return utf8.size();
}

void mostrarEnCarpeta(const std::string& ruta) {
    // No common way to select a file across Linux file managers: the folder is opened.
    abrirExterno(fs::path(ruta).parent_path().string());
}

bool whatsappInstalado() {
    // WhatsApp has no desktop program here; its web client is used.
    return false;
}

std::string permitirFirewall(int puerto) {
    return "el firewall de este sistema no se administra desde Zelto: permite el puerto TCP " +
           std::to_string(puerto) + " con la herramienta del sistema";
}

fs::path exeActual() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

const char* nombreEjecutable() {
    return "zelto";
}

// The menu entry of the desktop's application menu; no desktop icon, which desktops here only
// run once the user has marked it trusted.
std::vector<fs::path> rutasAccesos() {
    return {localAppDataDefecto(carpetaInicio()) / "applications" / "zelto-prestamos.desktop"};
}

namespace {

// A value of the entry's Exec key: the program in double quotes, with the characters the
// entry format reserves inside quotes escaped, then every backslash doubled for the string.
std::string valorExec(const std::string& programa) {
    std::string citado = "\"";
    for (char c : programa) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') citado += '\\';
        citado += c;
    }
    citado += '"';
    std::string o;
    for (char c : citado) {
        if (c == '\\') o += '\\';
        if (c == '%') o += '%';
        o += c;
    }
    return o;
}

std::string escribirEntero(const fs::path& p, std::string_view datos, int modo) {
    fs::path tmp = p;
    tmp += ".tmp";
    std::FILE* f = abrirArchivo(tmp, false, modo);
    if (!f) return std::strerror(errno);
    bool bien = std::fwrite(datos.data(), 1, datos.size(), f) == datos.size();
    bien = std::fclose(f) == 0 && bien;
    if (!bien) return "no se pudo escribir " + tmp.string();
    return reemplazar(tmp, p);
}

} // namespace

std::string accesoDirecto(const fs::path& acceso, const fs::path& destino, std::string_view icono) {
    std::error_code ec;
    fs::create_directories(acceso.parent_path(), ec);
    if (ec) return ec.message();
    fs::path png = destino.parent_path() / "icono.png";
    if (std::string e = escribirEntero(png, icono, 0644); !e.empty()) return e;
    std::string entrada = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Zelto Préstamos\n"
                          "GenericName=Loans\nGenericName[es]=Préstamos\nGenericName[pt]=Empréstimos\n"
                          "Comment=Loans, clients and payments\nComment[es]=Préstamos, clientes y cobros\n"
                          "Comment[pt]=Empréstimos, clientes e cobranças\nExec=" +
                          valorExec(destino.string()) + "\nPath=" + destino.parent_path().string() +
                          "\nIcon=" + png.string() +
                          "\nTerminal=false\nCategories=Office;Finance;\nStartupNotify=true\n";
    return escribirEntero(acceso, entrada, 0644);
}

// No list of installed programs here: the menu entry stands for it.
std::string valorDesinstalador(const std::string&, const std::string&, const std::string&) {
    return "";
}

void quitarDesinstalador() {}

std::string elevado(const std::string&) {
    return "este sistema no pide permisos de administrador desde Zelto";
}

void cerrarNavegadores(const fs::path& perfil) {
    // Browser processes whose command line names the client's profile, found under /proc.
    const std::string marca = "--user-data-dir=" + perfil.string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        std::string nombre = e.path().filename().string();
        if (nombre.empty() || nombre.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream f(e.path() / "cmdline", std::ios::binary);
        std::string linea((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::size_t i = 0;
        while (i < linea.size()) {
            std::size_t j = linea.find('\0', i);
            if (j == std::string::npos) j = linea.size();
            if (linea.compare(i, j - i, marca) == 0) {
                kill(pid_t(std::stol(nombre)), SIGTERM);
                break;
            }
            i = j + 1;
        }
    }
}

// A running program may delete its own file here: the folders go at once.
void borrarAlTerminar(const std::vector<fs::path>& carpetas) {
    for (const fs::path& c : carpetas) {
        std::error_code ec;
        fs::remove_all(c, ec);
    }
}

} // namespace zelto::plataforma
