// libFuzzer target over the request handling: arbitrary bytes go through the HTTP header parser
// and, when a header comes out, through `atenderApp` (Host check, path decoding and cleaning,
// page injection, embedded files). Nothing may crash, and no answer may name a file outside the tree.
#include "arbol.h"
#include "estado.h"
#include "relevo.h"
#include "servidor.h"

#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdlib>

using namespace zelto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static bool listo = [] {
        estado().token = std::string(48, 'a');
        return abrirArbol();
    }();
    if (!listo) std::abort();
    http::request_parser<http::empty_body> p;
    p.header_limit(64 * 1024);
    p.eager(false);
    boost::beast::error_code ec;
    auto usados = p.put(boost::asio::buffer(datos, n), ec);
    if (ec || !p.is_header_done()) return 0;
    std::string rutaAPI;
    auto r = atenderApp(p.get(), rutaAPI);
    if (!r && rutaAPI.empty() && p.get().target().find("/api/") == std::string::npos) std::abort();
    if (r && r->result() == http::status::ok && r->body().size() > 64 * 1024 * 1024) std::abort();
    // What follows the header is the body for the API and the LAN handlers.
    zelto::fuzz::probar(p.get(), std::string(reinterpret_cast<const char*>(datos) + usados, n - usados));
    return 0;
}
