// Installation and removal: what to do and in which order, over `Sistema`; at the end, the
// host's own `Sistema` over the platform adapter.
#include "instalacion.h"
#include "arbol.h"
#include "config.h"
#include "estado.h"
#include "inicio.h"
#include "platform/ordenes.h"
#include "platform/plataforma.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace zelto::instalacion {

namespace {

// The one `mensaje` result taken as consent; any other value counts as a no.
constexpr int SI = 6;

// Appends to the whole file name, extension included ("x.exe" gives "x.exe.nuevo"), so the result
// stays in the same folder and a later rename never crosses volumes.
fs::path conSufijo(fs::path p, const char* sufijo) {
    p += sufijo;
    return p;
}

std::string recortar(const std::string& s) {
    // A blank or empty text must leave here: `substr` with `npos` as its start would throw. For "
    // 1.2\r\n", `a` is 1 and the last kept character is at 3, so 3 characters are taken.
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Only ASCII letters change; the bytes of accented letters pass through, so paths that differ in
// the case of an accented letter stay different.
std::string minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// An unreadable size is registered as 0, and a value that fails is logged without stopping the
// ones after it.
void registrarDesinstalador(Sistema& s, const fs::path& programa) {
    std::uintmax_t bytes = s.tamano(programa).value_or(0);
    for (const Valor& v : valoresDesinstalador(programa, bytes, s.hoy()))
        if (std::string e = s.valorDesinstalador(v); !e.empty())
            s.registrar("registro: " + v.nombre + " " + e);
}

} // namespace

// Works on the text alone, without touching the disk, so it also serves when the destination does
// not exist yet; links are not resolved.
bool mismaRuta(const fs::path& a, const fs::path& b) {
    return minusculas(texto(a.lexically_normal())) == minusculas(texto(b.lexically_normal()));
}

std::vector<Valor> valoresDesinstalador(const fs::path& programa, std::uintmax_t bytes,
                                        const std::string& hoy) {
    std::string ruta = texto(programa);
    // The quotes in the uninstall command keep a path with spaces as one argument, apart from the
    // switch. The size is in whole KiB, rounded down: 5000000 bytes give 4882.
    return {
        {"DisplayName", "REG_SZ", ordenes::NOMBRE_PROGRAMA},
        {"DisplayVersion", "REG_SZ", VERSION},
        {"Publisher", "REG_SZ", ordenes::NOMBRE_PROGRAMA},
        {"DisplayIcon", "REG_SZ", ruta},
        {"InstallLocation", "REG_SZ", texto(programa.parent_path())},
        {"UninstallString", "REG_SZ", "\"" + ruta + "\" --desinstalar"},
        {"NoModify", "REG_DWORD", "1"},
        {"NoRepair", "REG_DWORD", "1"},
        {"EstimatedSize", "REG_DWORD", std::to_string(bytes / 1024)},
        {"InstallDate", "REG_SZ", hoy},
    };
}

std::string copiarArchivo(Sistema& s, const fs::path& de, const fs::path& a) {
    fs::path nuevo = conSufijo(a, ".nuevo"), viejo = conSufijo(a, ".viejo");
    // A failed or partial copy ends here, before the program in place has been touched.
    if (std::string e = s.copiarBytes(de, nuevo); !e.empty()) return e;
    bool habia = s.existe(a);
    if (habia) {
        s.borrar(viejo);
        // Windows lets a running executable be renamed but not overwritten, hence moving it aside
        // first.
        if (std::string e = s.renombrar(a, viejo); !e.empty()) return e;
    }
    std::string e = s.renombrar(nuevo, a);
    // Without this the user would be left with no program at all, only its ".viejo" copy.
    if (!e.empty() && habia) s.renombrar(viejo, a);
    // Still the error of the failed rename, even when the old program was put back. After a
    // success ".viejo" remains, and `instalarSiHaceFalta` deletes it at a later start.
    return e;
}

std::string quitarFirewall(Sistema& s) {
    std::string e = s.elevado(ordenes::ordenQuitarFirewall());
    // A refused prompt is recognised only by "cancel" in the error text, in any letter case; other
    // errors pass through unchanged.
    if (minusculas(e).find("cancel") != std::string::npos) return T("firewallNo");
    return e;
}

bool instalarSiHaceFalta(Sistema& s) {
    fs::path fuente = s.exeActual();
    fs::path carpeta = s.dirPrograma();
    fs::path destino = carpeta / s.nombreEjecutable();
    // Comes before the path check so that the installed copy also clears what its own update left
    // behind. If the old file cannot be deleted yet, the next start tries again.
    s.borrar(conSufijo(destino, ".viejo"));
    // The installed copy must stop here: further down it would find its own version in place,
    // start itself again and end, over and over.
    if (fuente.empty() || mismaRuta(fuente, destino)) return false;

    std::string instalada = recortar(s.leer(carpeta / "version.txt").value_or(""));
    bool habia = s.existe(destino);
    // Versions are compared only for equality, so an older or a newer one both lead to the
    // question. If the installed copy cannot be started, false lets this process carry on itself.
    if (habia && instalada == VERSION) return s.lanzar(destino).empty();

    std::string pregunta = habia ? formatear(T("actualizar"), {instalada, VERSION}) : T("instalar");
    if (s.mensaje(T("titulo"), pregunta, 0x24) != SI) return false;
    // The pause gives the instance time to quit, but its end is not checked; `copiarArchivo` copes
    // with a program file still in use.
    if (s.pedirSalirInstancia()) s.esperar(std::chrono::milliseconds(900));

    std::string error = s.crearCarpetas(carpeta);
    if (error.empty()) error = copiarArchivo(s, fuente, destino);
    if (!error.empty()) {
        s.registrar("instalar: " + error);
        s.mensaje(T("titulo"), formatear(T("errInstalar"), {error}), 0x10);
        return false;
    }
    // Written only after the copy succeeded: after a failed update the old number stays, and the
    // next start asks again.
    s.escribir(carpeta / "version.txt", VERSION);
    for (const fs::path& acceso : s.rutasAccesos())
        if (std::string e = s.accesoDirecto(acceso, destino); !e.empty()) s.registrar("acceso directo: " + e);
    registrarDesinstalador(s, destino);
    s.registrar("instalado en " + texto(destino));

    if (!s.lanzar(destino).empty()) return false;
    // Shown only on a first installation, when the installed copy has already been launched.
    if (!habia) s.mensaje(T("titulo"), T("instalado"), 0x40);
    return true;
}

void desinstalar(Sistema& s) {
    if (s.mensaje(T("titulo"), T("desinstalar"), 0x24) != SI) return;
    bool borrarDatos = s.mensaje(T("titulo"), T("borrarDatos"), 0x124) == SI;
    // The instance and the browsers are closed before the folders they may be using are handed
    // over for deletion.
    s.pedirSalirInstancia();
    s.cerrarNavegadores();
    for (const fs::path& acceso : s.rutasAccesos())
        s.borrar(acceso);
    s.quitarDesinstalador();
    // Without a rule on record there is no elevation request. The result is dropped, so a refusal
    // does not stop the removal.
    if (s.firewallActivo()) quitarFirewall(s);
    s.registrar("desinstalado");
    s.mensaje(T("titulo"), T("desinstalado"), 0x40);
    std::vector<fs::path> carpetas{s.dirPrograma()};
    if (borrarDatos) carpetas.push_back(s.dirDatos());
    // Left for last because this process may be running from the program folder, which can only go
    // once it has ended.
    s.borrarAlTerminar(carpetas);
}

namespace {

class SistemaHost : public Sistema {
  public:
    fs::path exeActual() override { return plataforma::exeActual(); }
    // The `zelto::` qualifier is needed: the bare name would find this member and recurse without
    // end.
    fs::path dirPrograma() override { return zelto::dirPrograma(); }
    fs::path dirDatos() override { return zelto::dirDatos(); }
    std::string nombreEjecutable() override { return plataforma::nombreEjecutable(); }

    bool existe(const fs::path& p) override {
        std::error_code ec;
        return fs::exists(p, ec);
    }
    std::optional<std::string> leer(const fs::path& p) override {
        std::ifstream f(p, std::ios::binary);
        if (!f) return std::nullopt;
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string escribir(const fs::path& p, const std::string& datos) override {
        std::FILE* f = plataforma::abrirArchivo(p, false, 0644);
        if (!f) return "no se pudo crear " + texto(p);
        bool bien = std::fwrite(datos.data(), 1, datos.size(), f) == datos.size();
        // `fclose` is evaluated first, so the file is closed even after a short write, and errors
        // that appear only on flushing are caught.
        if (std::fclose(f) != 0 || !bien) return "no se pudo escribir " + texto(p);
        return "";
    }
    std::string crearCarpetas(const fs::path& p) override {
        std::error_code ec;
        fs::create_directories(p, ec);
        return ec ? ec.message() : "";
    }
    std::string copiarBytes(const fs::path& de, const fs::path& a) override {
        std::ifstream origen(de, std::ios::binary);
        if (!origen) return "no se pudo leer " + texto(de);
        std::FILE* f = plataforma::abrirArchivo(a, false, 0755);
        if (!f) return "no se pudo crear " + texto(a);
        char buf[1 << 16];
        bool bien = true;
        // The last read usually comes up short and sets the stream's fail state, yet its bytes are
        // still written: 150000 bytes go as 65536, 65536 and 18928. The `eof` check afterwards
        // tells a normal end from a read error.
        while (bien && origen) {
            origen.read(buf, sizeof buf);
            std::size_t n = std::size_t(origen.gcount());
            bien = std::fwrite(buf, 1, n, f) == n;
        }
        bien = bien && origen.eof();
        if (!bien) {
            std::fclose(f);
            return "no se pudo copiar a " + texto(a);
        }
        if (std::fclose(f) != 0) return "no se pudo cerrar " + texto(a);
        return "";
    }
    std::string renombrar(const fs::path& de, const fs::path& a) override {
        std::error_code ec;
        fs::rename(de, a, ec);
        return ec ? ec.message() : "";
    }
    void borrar(const fs::path& p) override {
        std::error_code ec;
        fs::remove(p, ec);
    }
    std::optional<std::uintmax_t> tamano(const fs::path& p) override {
        std::error_code ec;
        auto n = fs::file_size(p, ec);
        if (ec) return std::nullopt;
        return n;
    }

    int mensaje(const std::string& titulo, const std::string& texto, unsigned flags) override {
        return zelto::mensaje(titulo, texto, flags);
    }
    bool pedirSalirInstancia() override {
        auto otra = leerInstancia();
        // Both checks matter: the record may outlive its instance, and another program may hold
        // the port. True means that the request was made, not that the instance has ended.
        if (!otra || !esZelto()) return false;
        pedirSalir(*otra);
        return true;
    }
    void esperar(std::chrono::milliseconds ms) override { std::this_thread::sleep_for(ms); }
    std::string lanzar(const fs::path& programa) override {
        return plataforma::lanzar(programa, {}, programa.parent_path());
    }

    std::vector<fs::path> rutasAccesos() override { return plataforma::rutasAccesos(); }
    std::string accesoDirecto(const fs::path& acceso, const fs::path& destino) override {
        return plataforma::accesoDirecto(acceso, destino, leerArbol("icono.png").value_or(""));
    }
    std::string valorDesinstalador(const Valor& v) override {
        return plataforma::valorDesinstalador(v.nombre, v.tipo, v.dato);
    }
    void quitarDesinstalador() override { plataforma::quitarDesinstalador(); }
    std::string elevado(const std::string& argumentos) override { return plataforma::elevado(argumentos); }
    bool firewallActivo() override { return leerConfig().firewall; }
    void cerrarNavegadores() override { plataforma::cerrarNavegadores(zelto::dirDatos() / "Perfil"); }
    void borrarAlTerminar(const std::vector<fs::path>& carpetas) override {
        plataforma::borrarAlTerminar(carpetas);
    }

    std::string hoy() override {
        std::tm t = plataforma::horaLocal(std::time(nullptr));
        char b[16];
        // `tm_year` counts from 1900 and `tm_mon` from 0: 125, 2 and 7 give "20250307".
        std::snprintf(b, sizeof b, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        return b;
    }
    void registrar(const std::string& linea) override { zelto::registrar(linea); }
};

} // namespace

Sistema& sistemaDelHost() {
    static SistemaHost s;
    return s;
}

} // namespace zelto::instalacion
