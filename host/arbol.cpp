// Reads the blob the build packs the client's tree into: per file, u32 name length, u32 data
// length (little endian), the name and the data. Indexed once; served straight from the program.
#include "arbol.h"

#include <cstdint>
#include <unordered_map>

extern "C" const unsigned char zelto_www_inicio[];
extern "C" const unsigned char zelto_www_fin[];

namespace zelto {

namespace {

struct Archivo {
    std::string_view datos;
    std::string etiqueta;
};

std::unordered_map<std::string_view, Archivo>& indice() {
    static std::unordered_map<std::string_view, Archivo> i;
    return i;
}

// FNV-1a, 64 bits: not for security, only to tell one build's file from another's.
std::string etiquetar(std::string_view datos) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : datos) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char hex[] = "0123456789abcdef";
    std::string e = "\"";
    for (int k = 60; k >= 0; k -= 4)
        e += hex[(h >> k) & 15];
    return e + "\"";
}

std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

bool abrirArbol() {
    auto& i = indice();
    if (!i.empty()) return true;
    const unsigned char* p = zelto_www_inicio;
    const unsigned char* fin = zelto_www_fin;
    while (p != fin) {
        if (fin - p < 8) return false;
        std::uint32_t n = u32(p), d = u32(p + 4);
        p += 8;
        if (std::uint64_t(fin - p) < std::uint64_t(n) + d) return false;
        std::string_view nombre(reinterpret_cast<const char*>(p), n);
        std::string_view datos(reinterpret_cast<const char*>(p + n), d);
        i[nombre] = Archivo{datos, etiquetar(datos)};
        p += n + d;
    }
    return !i.empty();
}

std::optional<std::string_view> leerArbol(std::string_view nombre) {
    auto it = indice().find(nombre);
    if (it == indice().end()) return std::nullopt;
    return it->second.datos;
}

std::optional<std::string_view> etiquetaArbol(std::string_view nombre) {
    auto it = indice().find(nombre);
    if (it == indice().end()) return std::nullopt;
    return it->second.etiqueta;
}

} // namespace zelto
