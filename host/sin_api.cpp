// Stand-in for the API until its own file lands: every API call gets 404.
#include "api.h"
#include "servidor.h"

namespace zelto {

__attribute__((weak)) void atenderAPI(const Cabeceras&, const std::string&,
                                      std::shared_ptr<LlamadaAPI> llamada) {
    Respuesta r;
    responderTexto(r, http::status::not_found, "404 page not found");
    llamada->responder(std::move(r));
}

} // namespace zelto
