// Process-wide state, the clock and the watchdog, the log, folders and the instance file.
#include "estado.h"
#include "platform/plataforma.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace zelto {

namespace {

// The position in this array is what `Estado::idioma` stores, so index 0, "es", is the language
// until another is set. The count 3 is repeated in `idioma` and `ponerIdioma`, and both must
// change along with the array.
const char* const IDIOMAS[] = {"es", "en", "pt"};

// Held while the injected clock runs, and not recursive: an injected clock that calls `ahoraMs` or
// `fijarReloj` would deadlock.
std::mutex relojMutex;
std::function<std::int64_t()> relojInyectado;

// Guards the log handle and keeps lines from different threads whole. The handle is null until
// `prepararRegistro` runs, and until then lines reach standard error only.
std::mutex registroMutex;
std::FILE* archivoRegistro = nullptr;

std::int64_t relojSistema() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string direccionEscucha() {
    return "127.0.0.1:" + std::to_string(PUERTO_APP);
}
std::string direccionVentana() {
    return origen() + "/";
}
std::string origen() {
    return "http://127.0.0.1:" + std::to_string(PUERTO_APP);
}

Estado& estado() {
    static Estado e;
    return e;
}

int puertoSyncDe(const std::string& valor) {
    // At most five characters, all digits, means `stoi` below can neither throw nor overflow.
    // "70000" gets that far and falls to the default by range, while "01025" is taken as 1025.
    if (valor.empty() || valor.size() > 5) return PUERTO_SYNC_DEFECTO;
    for (char c : valor)
        if (c < '0' || c > '9') return PUERTO_SYNC_DEFECTO;
    int n = std::stoi(valor);
    return n >= 1025 && n <= 65535 ? n : PUERTO_SYNC_DEFECTO;
}

void inicializar() {
    estado().puertoSync = puertoSyncDe(variable("ZELTO_PUERTO_SYNC"));
    estado().inicioMs = ahoraMs();
}

std::string idioma() {
    int i = estado().idioma.load();
    return i >= 0 && i < 3 ? IDIOMAS[i] : "es";
}

bool ponerIdioma(const std::string& lang) {
    for (int i = 0; i < 3; ++i)
        if (lang == IDIOMAS[i]) {
            estado().idioma = i;
            return true;
        }
    return false;
}

std::int64_t ahoraMs() {
    std::lock_guard<std::mutex> l(relojMutex);
    return relojInyectado ? relojInyectado() : relojSistema();
}

void fijarReloj(std::function<std::int64_t()> reloj) {
    std::lock_guard<std::mutex> l(relojMutex);
    relojInyectado = std::move(reloj);
}

bool paginaViva() {
    if (estado().paginasEsperando.load() > 0) return true;
    std::int64_t ultima = estado().ultimaActividad.load();
    // Zero means that no call has arrived yet, which doesn't count as an open window. With a last
    // call at 100000, the window is open at 139999 and no longer at 140000.
    return ultima != 0 && ahoraMs() - ultima < 40000;
}

bool vigiliaVencida() {
    if (estado().paginasEsperando.load() > 0) return false;
    std::int64_t ultima = estado().ultimaActividad.load();
    // Until the first call the wait runs from the start of the process and is longer, 300 s
    // against 180 s. Started at 1000 with no calls, it has not expired at 301000 but has at
    // 301001.
    std::int64_t base = ultima == 0 ? estado().inicioMs : ultima;
    std::int64_t limite = ultima == 0 ? 300000 : 180000;
    return ahoraMs() - base > limite;
}

void vigilar() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        if (!vigiliaVencida()) continue;
        registrar("la ventana de Zelto se cerró: fin");
        // Removed by hand because `terminar` leaves through `_Exit`, which runs no destructors or
        // exit handlers.
        borrarInstancia();
        terminar(0);
    }
}

std::string lineaRegistro(const std::string& texto) {
    std::tm t = plataforma::horaLocal(std::time(nullptr));
    char fecha[32];
    std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d %02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return fecha + texto + "\n";
}

void prepararRegistro() {
    std::error_code ec;
    fs::create_directories(dirDatos(), ec);
    fs::path log = dirDatos() / "zelto.log";
    auto tam = fs::file_size(log, ec);
    // The size test is skipped when there is no log yet, since `file_size` then sets `ec`. A log
    // over 1 MiB becomes "zelto.log.1", replacing the earlier one, and this must come before the
    // file is opened below.
    if (!ec && tam > 1048576) {
        fs::path viejo = log;
        viejo += ".1";
        fs::rename(log, viejo, ec);
    }
    // A second call closes the earlier handle under the lock, so that `registrar` never writes to
    // a closed file.
    std::lock_guard<std::mutex> l(registroMutex);
    if (archivoRegistro) std::fclose(archivoRegistro);
    archivoRegistro = plataforma::abrirArchivo(log, true, 0644);
}

void registrar(const std::string& texto) {
    std::string linea = lineaRegistro(texto);
    std::lock_guard<std::mutex> l(registroMutex);
    std::fwrite(linea.data(), 1, linea.size(), stderr);
    if (archivoRegistro) {
        std::fwrite(linea.data(), 1, linea.size(), archivoRegistro);
        // Flushed on each line so that the last ones are in the file even if the process dies
        // abruptly.
        std::fflush(archivoRegistro);
    }
}

int mensaje(const std::string& titulo, const std::string& texto, unsigned flags) {
    // Tests answer the questions beforehand ("si,no"), so that no box waits for a click; every
    // message then goes to the log instead of the screen.
    static std::mutex m;
    // How many questions have been answered so far in this process; messages that ask nothing
    // don't use up an answer. Read and changed only under `m`.
    static std::size_t siguiente = 0;
    std::string respuestas = variable("ZELTO_PRUEBA_RESPUESTAS");
    if (respuestas.empty()) return plataforma::mensaje(titulo, texto, flags);
    std::lock_guard<std::mutex> l(m);
    // Only the low four bits decide: 0x24 is a question, 0x10 is not.
    bool pregunta = (flags & 0xF) == 4;
    std::string respuesta;
    if (pregunta) {
        // Skips one comma for each question already answered. With "si,no" and `siguiente` at 1,
        // the comma at 2 moves `inicio` to 3 and the answer is "no". A third question finds no
        // further comma, `inicio` becomes `npos`, and the empty answer counts as no.
        std::size_t inicio = 0;
        for (std::size_t i = 0; i < siguiente && inicio != std::string::npos; ++i) {
            inicio = respuestas.find(',', inicio);
            if (inicio != std::string::npos) ++inicio;
        }
        if (inicio != std::string::npos)
            respuesta = respuestas.substr(inicio, respuestas.find(',', inicio) - inicio);
        ++siguiente;
    }
    registrar("mensaje: " + texto + (pregunta ? " -> " + (respuesta.empty() ? "no" : respuesta) : ""));
    if (!pregunta) return 1;
    return respuesta == "si" ? 6 : 7;
}

std::string aleatorio(std::size_t n) {
    std::vector<unsigned char> b(n);
    // Ends the process instead of returning predictable bytes, because the run's token is made
    // here.
    if (!plataforma::bytesAleatorios(b.data(), n)) {
        registrar("aleatorio: falló la fuente de azar");
        terminar(1);
    }
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += hex[c >> 4];
        s += hex[c & 15];
    }
    return s;
}

fs::path ruta(const std::string& utf8) {
    // Going through `char8_t` makes the path read the bytes as UTF-8 on every system; a plain
    // `std::string` would be read in the local code page on Windows. `texto` is the inverse.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string texto(const fs::path& p) {
    std::u8string u = p.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

std::string variable(const std::string& nombre) {
    return plataforma::variable(nombre);
}

fs::path perfilUsuario() {
    // The variable is consulted first on every platform, so setting it redirects the profile and
    // the fallback for the documents folder.
    std::string p = variable("USERPROFILE");
    return p.empty() ? plataforma::carpetaInicio() : ruta(p);
}

fs::path carpetaDocumentos() {
    return plataforma::carpetaConocida(plataforma::Conocida::Documentos)
        .value_or(perfilUsuario() / "Documents");
}

fs::path localAppData() {
    std::string p = variable("LOCALAPPDATA");
    return p.empty() ? plataforma::localAppDataDefecto(perfilUsuario()) : ruta(p);
}

fs::path dirDatos() {
    // The log, the configuration and the instance file all hang from here, so a process started
    // with another LOCALAPPDATA keeps its own set and does not see this one's.
    return localAppData() / "ZeltoRorizedod";
}
fs::path dirPrograma() {
    return localAppData() / "Programs" / "ZeltoRorizedod";
}
fs::path carpetaZelto() {
    return carpetaDocumentos() / "Zelto";
}

std::string nombreEquipo() {
    std::string n = variable("COMPUTERNAME");
    return n.empty() ? plataforma::nombreEquipo() : n;
}

std::string nombreUsuario() {
    return plataforma::nombreUsuario();
}

fs::path rutaInstancia() {
    return dirDatos() / "instancia.json";
}

void guardarInstancia(const Instancia& i) {
    std::string s = json{{"pid", i.pid}, {"token", i.token}, {"version", i.version}}.dump();
    // Opened with 0600 because the token inside is what `pedirSalir` sends to make this process
    // quit. A failed open is not reported; a later start that finds no record cannot hand over to
    // this process.
    if (std::FILE* f = plataforma::abrirArchivo(rutaInstancia(), false, 0600)) {
        std::fwrite(s.data(), 1, s.size(), f);
        std::fclose(f);
    }
}

std::optional<Instancia> leerInstancia() {
    std::ifstream f(rutaInstancia(), std::ios::binary);
    if (!f) return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // reads as no instance.
    json j = json::parse(f, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Instancia i;
    // A missing or mistyped member keeps its default. A record without a version therefore differs
    // from `VERSION` and is treated in `traspasar` as another version.
    if (auto it = j.find("pid"); it != j.end() && it->is_number_integer()) i.pid = it->get<std::int64_t>();
    if (auto it = j.find("token"); it != j.end() && it->is_string()) i.token = it->get<std::string>();
    if (auto it = j.find("version"); it != j.end() && it->is_string()) i.version = it->get<std::string>();
    return i;
}

void borrarInstancia() {
    std::error_code ec;
    fs::remove(rutaInstancia(), ec);
}

void terminar(int codigo) {
    {
        // `_Exit` does not flush stdio, hence the flushes here. The lock waits for a line being
        // written, so this must not be called by a thread that holds `registroMutex`.
        std::lock_guard<std::mutex> l(registroMutex);
        if (archivoRegistro) std::fflush(archivoRegistro);
    }
    std::fflush(stderr);
    std::_Exit(codigo);
}

} // namespace zelto
