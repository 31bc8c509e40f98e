// The boundary between the application server and the host API: the server hands every request
// under "/api/" over as soon as its headers are in; the API reads the body only when its checks
// pass, and answers through the call, possibly much later and from another thread (the long-poll).
#pragma once

#include <boost/beast/http.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zelto {

namespace http = boost::beast::http;
using Cabeceras = http::request_header<>;
using Respuesta = http::response<http::string_body>;

// One API call as the server offers it. Every member may be called from any thread.
class LlamadaAPI {
  public:
    virtual ~LlamadaAPI() = default;
    // Reads the body through `limite` bytes and calls `listo` once: (true, body), or (false, "")
    // when the body is over the limit or the connection failed. At most one read per call.
    virtual void leerCuerpo(std::uint64_t limite, std::function<void(bool, std::string)> listo) = 0;
    // Sends the answer (the server adds its common headers). Only the first answer counts.
    virtual void responder(Respuesta r) = 0;
    // The same, then `llego` says whether the answer was written whole to a caller still there
    // (false: the caller was already gone and nothing was written, or the write failed).
    virtual void responderAvisando(Respuesta r, std::function<void(bool llego)> llego) {
        responder(std::move(r));
        llego(true);
    }
    // Runs `f` once when the caller closes the connection before an answer was sent;
    // at once when it is already closed. Never runs after `responder`.
    virtual void alCerrar(std::function<void()> f) = 0;
};

// Whether the page may have `url` opened by the system: tel, mailto and whatsapp addresses,
// and http(s) addresses that name a host.
bool urlPermitida(std::string_view url);

// Handles one call. `ruta` is the decoded path with "/api/" removed (for example "sync/esperar").
void atenderAPI(const Cabeceras& cabeceras, const std::string& ruta, std::shared_ptr<LlamadaAPI> llamada);

} // namespace zelto
