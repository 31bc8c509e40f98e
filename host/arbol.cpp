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

std::string& version() {
    static std::string v;
    return v;
}

// FNV-1a, 64 bits: not for security, only to tell one build's file from another's.
constexpr std::uint64_t FNV_INICIO = 14695981039346656037ull;
std::uint64_t fnv(std::uint64_t h, std::string_view datos) {
    for (unsigned char c : datos) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex16(std::uint64_t h) {
    static const char hex[] = "0123456789abcdef";
    std::string e;
    for (int k = 60; k >= 0; k -= 4)
        e += hex[(h >> k) & 15];
    return e;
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
    std::uint64_t todo = FNV_INICIO; // every name and every file's hash, in the blob's order
    while (p != fin) {
        if (fin - p < 8) return false;
        std::uint32_t n = u32(p), d = u32(p + 4);
        p += 8;
        if (std::uint64_t(fin - p) < std::uint64_t(n) + d) return false;
        std::string_view nombre(reinterpret_cast<const char*>(p), n);
        std::string_view datos(reinterpret_cast<const char*>(p + n), d);
        std::string hash = hex16(fnv(FNV_INICIO, datos));
        todo = fnv(fnv(todo, nombre), hash);
        i[nombre] = Archivo{datos, "\"" + hash + "\""};
        p += n + d;
    }
    version() = hex16(todo);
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

std::string_view versionArbol() {
    return version();
}

} // namespace zelto
