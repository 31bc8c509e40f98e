// Saving delivered files under `carpetaZelto` with safe names, and opening them per action.
#include "archivos.h"

#include "estado.h"
#include "platform/plataforma.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace zelto {

namespace fs = std::filesystem;

namespace {

// Length in bytes of the character starting at `s[i]`; a malformed sequence counts one byte,
// so that every byte belongs to exactly one character.
std::size_t largoCaracter(std::string_view s, std::size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80                 ? 1
                    : b >= 0xC2 && b <= 0xDF ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Byte offsets where each character starts.
std::vector<std::size_t> inicios(std::string_view s) {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < s.size(); i += largoCaracter(s, i))
        r.push_back(i);
    return r;
}

// The last path element, both separators counting, without a leading drive letter.
std::string ultimoElemento(std::string_view nombre) {
    std::string s(nombre);
    for (auto& c : s)
        if (c == '\\') c = '/';
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) s.erase(0, 2);
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    if (s.empty()) return ".";
    if (s == "/") return s;
    auto barra = s.rfind('/');
    return barra == std::string::npos ? s : s.substr(barra + 1);
}

bool reservado(std::string_view n) {
    auto punto = n.find('.');
    std::string base(n.substr(0, punto));
    for (auto& c : base)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
           std::isdigit(static_cast<unsigned char>(base[3]));
}

// Splits at the last "." into stem and extension (the extension keeps its dot).
std::pair<std::string, std::string> separarExtension(const std::string& n) {
    auto punto = n.rfind('.');
    if (punto == std::string::npos) return {n, ""};
    return {n.substr(0, punto), n.substr(punto)};
}

constexpr std::size_t largoMaximo = 120;
// What file systems take for one name: 255 bytes of UTF-8 (255 UTF-16 units on Windows).
constexpr std::size_t unidadesMaximas = 255;

// Removes the stem's last characters until stem + `cola` fits the file system's name length.
std::string caber(std::string raiz, const std::string& cola) {
    while (!raiz.empty() && plataforma::unidadesNombre(raiz + cola) > unidadesMaximas)
        raiz.erase(inicios(raiz).back());
    return raiz + cola;
}

// Cuts the stem (the whole name when the extension alone is too long) to 120 characters and
// to what the file system takes, on character boundaries.
std::string cortar(std::string n) {
    if (auto cars = inicios(n); cars.size() > largoMaximo) {
        auto [raiz, ext] = separarExtension(n);
        auto carsExt = inicios(ext).size();
        if (carsExt < largoMaximo) {
            n = raiz.substr(0, cars[largoMaximo - carsExt]) + ext;
        } else {
            n = n.substr(0, cars[largoMaximo]);
        }
    }
    if (plataforma::unidadesNombre(n) > unidadesMaximas) {
        auto [raiz, ext] = separarExtension(n);
        n = plataforma::unidadesNombre(ext) < unidadesMaximas ? caber(raiz, ext) : caber(n, "");
    }
    return n;
}

fs::path rutaUtf8(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

std::string textoUtf8(const fs::path& p) {
    auto u = p.u8string();
    return std::string(u.begin(), u.end());
}

} // namespace

std::string limpiarNombre(std::string_view propuesto) {
    std::string n = ultimoElemento(propuesto);
    for (auto& c : n) {
        auto b = static_cast<unsigned char>(c);
        if (b < 32 || std::strchr("<>:\"/\\|?*", c) != nullptr) c = '_';
    }
    auto primero = n.find_first_not_of(" .");
    n = primero == std::string::npos ? "" : n.substr(primero, n.find_last_not_of(" .") - primero + 1);

    n = cortar(n);
    if (n.empty() || n == "_") n = "zelto-archivo";
    if (reservado(n)) {
        // The prefix may take a name at the limits over them: its last character goes (the
        // stem alone is too short to cut here, and cutting it would unmake the prefix's reason).
        n = "_" + n;
        if (auto cars = inicios(n); cars.size() > largoMaximo) n.erase(cars[largoMaximo]);
        n = caber(n, "");
    }
    return n;
}

std::optional<std::string> decodificarBase64(std::string_view b64) {
    static const auto tabla = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(abc[i])] = i;
        return t;
    }();
    if (b64.size() % 4 != 0) return std::nullopt;
    std::string r;
    r.reserve(b64.size() / 4 * 3);
    for (std::size_t i = 0; i < b64.size(); i += 4) {
        std::string_view cuarteto = b64.substr(i, 4);
        // Padding only closes the last group: "xx==" or "xxx=".
        int relleno = cuarteto.ends_with("==") ? 2 : cuarteto.ends_with('=') ? 1 : 0;
        if (relleno > 0 && i + 4 != b64.size()) return std::nullopt;
        std::uint32_t grupo = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int v = k < 4 - static_cast<std::size_t>(relleno) ? tabla[static_cast<unsigned char>(cuarteto[k])]
                                                              : 0;
            if (v < 0) return std::nullopt;
            grupo = grupo << 6 | static_cast<std::uint32_t>(v);
        }
        // Bits beyond the last byte must be zero, as in the canonical encoding.
        if ((relleno == 1 && (grupo & 0xFF) != 0) || (relleno == 2 && (grupo & 0xFFFF) != 0))
            return std::nullopt;
        r.push_back(static_cast<char>(grupo >> 16));
        if (relleno < 2) r.push_back(static_cast<char>(grupo >> 8 & 0xFF));
        if (relleno < 1) r.push_back(static_cast<char>(grupo & 0xFF));
    }
    return r;
}

std::string escaparConsulta(std::string_view texto) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '~') {
            r.push_back(c);
        } else if (c == ' ') {
            r.push_back('+');
        } else {
            r.push_back('%');
            r.push_back(hex[b >> 4]);
            r.push_back(hex[b & 15]);
        }
    }
    return r;
}

std::string urlWhatsApp(std::string_view telefono, std::string_view texto, bool instalado) {
    std::string digitos;
    for (char c : telefono)
        if (c >= '0' && c <= '9') digitos.push_back(c);
    std::string r =
        instalado ? std::string(externas::whatsappApp) : std::string(externas::whatsappWeb) + "/send";
    r += "?text=" + escaparConsulta(texto);
    if (!digitos.empty()) r += "&phone=" + digitos;
    return r;
}

std::string urlGmail(std::string_view correo, std::string_view asunto, std::string_view texto) {
    return std::string(externas::gmail) + "/mail/?view=cm&fs=1&to=" + escaparConsulta(correo) +
           "&su=" + escaparConsulta(asunto) + "&body=" + escaparConsulta(texto);
}

ArchivoGuardado escribirArchivo(const fs::path& carpeta, const std::string& nombreSeguro,
                                std::string_view bytes) {
    // The bytes go to a name of their own first: a write that fails (a full disk) leaves every
    // existing file as it was, and only a complete file ever takes a name.
    fs::path temporal = carpeta / ruta(".zelto-" + aleatorio(4) + ".parcial");
    std::string error;
    if (std::FILE* f = plataforma::abrirArchivo(temporal, false, 0644)) {
        bool bien = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        bien = std::fflush(f) == 0 && bien;
        bien = bien && plataforma::asentar(f);
        int err = errno;
        bien = std::fclose(f) == 0 && bien;
        if (!bien) error = "no se pudo escribir " + texto(temporal) + ": " + std::strerror(err ? err : errno);
    } else {
        error = "no se pudo escribir " + texto(temporal) + ": " + std::strerror(errno);
    }
    if (!error.empty()) {
        std::error_code ec;
        fs::remove(temporal, ec);
        return {"", error};
    }
    // A name taken by something that cannot be replaced (a file locked by another program)
    // moves on to "stem (n).ext"; any other failure ends the tries.
    auto [raiz, ext] = separarExtension(nombreSeguro);
    for (int intento = 1; intento <= 50; ++intento) {
        std::string nombre =
            intento == 1 ? nombreSeguro : caber(raiz, " (" + std::to_string(intento) + ")" + ext);
        fs::path destino = carpeta / ruta(nombre);
        std::string fallo = plataforma::reemplazar(temporal, destino);
        if (fallo.empty()) {
            std::error_code ec;
            fs::permissions(destino, fs::perms(0644), ec);
            return {texto(destino), ""};
        }
        error = "no se pudo escribir " + texto(destino) + ": " + fallo;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(destino, ec))) break;
    }
    std::error_code ec;
    fs::remove(temporal, ec);
    return {"", error};
}

ArchivoGuardado guardarArchivo(const PedidoArchivo& p) {
    auto bytes = decodificarBase64(p.b64);
    if (!bytes) return {"", "base64 inválido"};
    fs::path carpeta = carpetaZelto();
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec) return {"", "no se pudo crear " + texto(carpeta) + ": " + ec.message()};
    auto r = escribirArchivo(carpeta, limpiarNombre(p.nombre), *bytes);
    if (!r.error.empty()) return r;
    registrar("archivo guardado: " + r.ruta + " " + p.accion);

    // Opening is not reported and must not hold the answer: it runs on its own.
    PedidoArchivo q{p.accion, "", "", "", p.texto, p.telefono, p.correo, p.asunto};
    std::thread([p = std::move(q), destino = r.ruta] {
        auto abrirDespues = [&](const std::string& url) {
            plataforma::mostrarEnCarpeta(destino);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            plataforma::abrirExterno(url);
        };
        if (p.accion == "guardar")
            plataforma::abrirExterno(destino);
        else if (p.accion == "whatsapp")
            abrirDespues(urlWhatsApp(p.telefono, p.texto, plataforma::whatsappInstalado()));
        else if (p.accion == "gmail")
            abrirDespues(urlGmail(p.correo, p.asunto, p.texto));
        else
            plataforma::mostrarEnCarpeta(destino);
    }).detach();
    return r;
}

} // namespace zelto
