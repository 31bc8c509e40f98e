// The local application server: the handler of every request (checks, page, embedded files,
// identity answer, hand-over to the API) and the transport that runs it on the loopback port.
#pragma once

#include "api.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace zelto {

// JSON with members in ascending key order and <, > and & inside strings written as \u003c...
std::string jsonSeguro(const nlohmann::json& valor);
// Status 200, the value as `jsonSeguro` plus a line feed, "no-store".
void responderJSON(Respuesta& r, const nlohmann::json& valor);
// A status with a one-word plain-text body followed by a line feed.
void responderTexto(Respuesta& r, http::status estado, const std::string& palabra);
// The three headers every answer for the accepted host carries.
void cabecerasSeguridad(Respuesta& r);

// Percent-decodes a request path; nothing when an escape is malformed.
std::optional<std::string> decodificarRuta(std::string_view ruta);
// Lexical cleaning of "/" + path: repeated separators collapsed, "." dropped, ".." resolved
// never above the root; the result has no leading "/".
std::string limpiarRuta(const std::string& ruta);
// Content-Type for a name, by its lower-cased extension.
std::string tipoMime(const std::string& nombre);

void servirIndex(Respuesta& r);
// `inmutable`: the address names this build's tree, so the browser may keep the file for good.
void servirArchivo(Respuesta& r, const Cabeceras& pedido, const std::string& nombre, bool inmutable);
// Whether an If-None-Match list names the tag (weak or strong, or "*").
bool coincideEtiqueta(std::string_view lista, std::string_view etiqueta);

// Answers a request from its headers. For a path under "/api/" it answers nothing and puts the
// route (the path without "/api/") in `rutaAPI`: the caller hands the request to `atenderAPI`.
std::optional<Respuesta> atenderApp(const Cabeceras& pedido, std::string& rutaAPI);

// Serves HTTP on `aceptador` (opened on `ctx`) until the process ends: async sessions on `ctx`
// run by a small pool of threads, read-header time-out 15 s, no other time-outs, at most
// `topeApp(limiteDescriptores)` connections. Returns only when accepting cannot go on.
void servir(boost::asio::io_context& ctx, boost::asio::ip::tcp::acceptor& aceptador,
            std::size_t limiteDescriptores = 0);

} // namespace zelto
