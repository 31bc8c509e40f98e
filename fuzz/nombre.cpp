// libFuzzer target over the names of delivered files: whatever the page proposes, the safe name
// is short enough for every file system, cut on character boundaries, free of separators and
// forbidden characters, and never empty.
#include "archivos.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace zelto;

namespace {

// Bytes that start a character (a lower bound of the characters the cleaning counts).
std::size_t inicios(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    std::string propuesto(reinterpret_cast<const char*>(datos), n);
    std::string r = limpiarNombre(propuesto);
    if (r.empty() || r.size() > 255 || inicios(r) > 120) std::abort();
    for (char c : r)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("<>:\"/\\|?*", c) != nullptr) std::abort();
    if (r == "." || r == "..") std::abort();
    return 0;
}
