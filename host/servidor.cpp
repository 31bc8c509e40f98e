// The local application server: `atenderApp` answers from the request headers alone (testable
// without a network); `servir` runs every connection as an async session on one shared context.
#include "servidor.h"
#include "arbol.h"
#include "conexiones.h"
#include "estado.h"
#include "platform/plataforma.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <map>
#include <thread>
#include <vector>

namespace zelto {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

std::string jsonSeguro(const nlohmann::json& valor) {
    std::string s = valor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string o;
    o.reserve(s.size());
    for (char c : s) {
        if (c == '<')
            o += "\\u003c";
        else if (c == '>')
            o += "\\u003e";
        else if (c == '&')
            o += "\\u0026";
        else
            o += c;
    }
    return o;
}

void responderJSON(Respuesta& r, const nlohmann::json& valor) {
    r.result(http::status::ok);
    r.set(http::field::content_type, "application/json; charset=utf-8");
    r.set(http::field::cache_control, "no-store");
    r.body() = jsonSeguro(valor) + "\n";
    r.prepare_payload();
}

void responderTexto(Respuesta& r, http::status estado, const std::string& palabra) {
    r.result(estado);
    r.set(http::field::content_type, "text/plain; charset=utf-8");
    r.set("X-Content-Type-Options", "nosniff");
    r.body() = palabra + "\n";
    r.prepare_payload();
}

void cabecerasSeguridad(Respuesta& r) {
    r.set("X-Content-Type-Options", "nosniff");
    r.set("X-Frame-Options", "DENY");
    r.set("Referrer-Policy", "no-referrer");
}

std::optional<std::string> decodificarRuta(std::string_view ruta) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string o;
    for (std::size_t i = 0; i < ruta.size(); ++i) {
        if (ruta[i] != '%') {
            o += ruta[i];
            continue;
        }
        if (i + 2 >= ruta.size() || hex(ruta[i + 1]) < 0 || hex(ruta[i + 2]) < 0) return std::nullopt;
        o += char(hex(ruta[i + 1]) * 16 + hex(ruta[i + 2]));
        i += 2;
    }
    return o;
}

std::string limpiarRuta(const std::string& ruta) {
    std::vector<std::string> partes;
    std::size_t i = 0;
    std::string p = "/" + ruta;
    while (i < p.size()) {
        std::size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string e = p.substr(i, j - i);
        if (e == "..") {
            if (!partes.empty()) partes.pop_back();
        } else if (!e.empty() && e != ".") {
            partes.push_back(e);
        }
        i = j + 1;
    }
    std::string o;
    for (auto& e : partes)
        o += (o.empty() ? "" : "/") + e;
    return o;
}

std::string tipoMime(const std::string& nombre) {
    static const std::map<std::string, std::string> tabla = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".jpg", "image/jpeg"},
    };
    std::size_t barra = nombre.rfind('/');
    std::size_t punto = nombre.rfind('.');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra))
        return "application/octet-stream";
    std::string ext = nombre.substr(punto);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    auto it = tabla.find(ext);
    return it == tabla.end() ? "application/octet-stream" : it->second;
}

void servirIndex(Respuesta& r) {
    auto pagina = leerArbol("index.html");
    if (!pagina) return responderTexto(r, http::status::internal_server_error, "index");
    nlohmann::json hechos = {{"equipo", nombreEquipo()},
                             {"so", plataforma::nombreSistema()},
                             {"token", estado().token},
                             {"usuario", nombreUsuario()},
                             {"version", VERSION}};
    static const std::string puente = "<script src=\"js/escritorio.js\"></script>";
    std::string html(*pagina);
    if (auto i = html.find(puente); i != std::string::npos)
        html.insert(i, "<script>window.ZELTO_ESCRITORIO=" + jsonSeguro(hechos) + ";</script>\n");
    // The page's files are fetched under this build's folder, which never changes once made: the
    // browser keeps them without asking again, start after start. A module named by its plain
    // address ("/js/…") resolves to the same copy.
    static const std::string cabeza = "<head>\n";
    const std::string carpeta = "/v/" + std::string(versionArbol()) + "/";
    if (auto i = html.find(cabeza); i != std::string::npos)
        html.insert(i + cabeza.size(), "<base href=\"" + carpeta +
                                           "\">\n<script type=\"importmap\">{\"imports\":{\"/js/\":\"" +
                                           carpeta + "js/\"}}</script>\n");
    r.result(http::status::ok);
    r.set(http::field::content_type, tipoMime(".html"));
    r.set(http::field::cache_control, "no-store");
    r.body() = std::move(html);
    r.prepare_payload();
}

// If-None-Match: "*" or a comma-separated list of tags, each possibly weak (W/"…").
bool coincideEtiqueta(std::string_view lista, std::string_view etiqueta) {
    while (!lista.empty()) {
        std::size_t coma = lista.find(',');
        std::string_view t = lista.substr(0, coma);
        lista = coma == std::string_view::npos ? std::string_view{} : lista.substr(coma + 1);
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        if (t.substr(0, 2) == "W/") t.remove_prefix(2);
        if (t == "*" || t == etiqueta) return true;
    }
    return false;
}

void servirArchivo(Respuesta& r, const Cabeceras& pedido, const std::string& ruta, bool inmutable) {
    std::string_view metodo = pedido.method_string();
    if (metodo != "GET" && metodo != "HEAD")
        return responderTexto(r, http::status::method_not_allowed, "método");
    std::string nombre = limpiarRuta(ruta);
    auto datos = leerArbol(nombre);
    if (!datos) return responderTexto(r, http::status::not_found, "404 page not found");
    // "no-cache" makes the browser ask every time; with the tag its copy is confirmed by an empty 304,
    // and a kept copy is what lets the browser reuse the code it compiled from a script last time.
    // Under this build's folder the bytes can never change, so the browser need not ask at all.
    auto etiqueta = etiquetaArbol(nombre);
    r.set(http::field::cache_control, inmutable ? "public, max-age=31536000, immutable" : "no-cache");
    if (etiqueta) r.set(http::field::etag, *etiqueta);
    if (etiqueta && coincideEtiqueta(pedido[http::field::if_none_match], *etiqueta)) {
        r.result(http::status::not_modified);
        r.prepare_payload();
        return;
    }
    r.result(http::status::ok);
    r.set(http::field::content_type, tipoMime(nombre));
    r.body().assign(datos->data(), datos->size()); // the transport drops the bytes for HEAD
    r.prepare_payload();
}

std::optional<Respuesta> atenderApp(const Cabeceras& pedido, std::string& rutaAPI) {
    Respuesta r{http::status::ok, pedido.version()};
    std::string_view host = pedido[http::field::host];
    std::string_view destino = pedido.target();
    if (host == "localhost:" + std::to_string(PUERTO_APP)) {
        r.result(http::status::found);
        r.set(http::field::location, origen() + std::string(destino));
        r.prepare_payload();
        return r;
    }
    if (host != direccionEscucha()) {
        responderTexto(r, http::status::forbidden, "host");
        return r;
    }
    auto ruta = decodificarRuta(destino.substr(0, destino.find('?')));
    if (!ruta || ruta->empty() || (*ruta)[0] != '/') {
        responderTexto(r, http::status::bad_request, "400 Bad Request");
    } else if (*ruta == "/zelto-local") {
        responderJSON(r, {{"app", "Zelto"}, {"version", VERSION}});
    } else if (ruta->rfind("/api/", 0) == 0) {
        rutaAPI = ruta->substr(5);
        return std::nullopt;
    } else if (*ruta == "/" || *ruta == "/index.html") {
        servirIndex(r);
    } else if (ruta->rfind("/v/", 0) == 0) {
        // "/v/<build>/<file>": a page of an earlier build still open gets today's file, never kept
        auto barra = ruta->find('/', 3);
        bool deEsta =
            barra != std::string::npos && std::string_view(*ruta).substr(3, barra - 3) == versionArbol();
        servirArchivo(r, pedido, barra == std::string::npos ? "/" : ruta->substr(barra), deEsta);
    } else {
        servirArchivo(r, pedido, *ruta, false);
    }
    cabecerasSeguridad(r);
    return r;
}

namespace {

class Llamada;

// One connection. Its handlers run on its own strand of the server's shared context, so a
// session is never entered by two threads at once; it lives while some I/O of it is pending.
class Sesion : public std::enable_shared_from_this<Sesion> {
  public:
    Sesion(tcp::socket s, Aforo::Plaza plaza) : flujo_(std::move(s)), plaza_(std::move(plaza)) {}
    ~Sesion() { plaza_.aforo().ocupada(reposo_); }
    asio::any_io_executor ejecutor() { return flujo_.get_executor(); }
    void leer();

    // Called through a `Llamada`; `n` is the number of the request it belongs to.
    void leerCuerpo(unsigned n, std::uint64_t limite, std::function<void(bool, std::string)> listo);
    void responderAPI(unsigned n, Respuesta r, std::function<void(bool)> llego);
    void alCerrar(unsigned n, std::function<void()> f);

  private:
    void descansar();
    void trabajar();
    void leerCabecera();
    void alLeerCabecera(beast::error_code ec);
    void enviar(Respuesta r, bool seguir, std::function<void(bool)> llego = nullptr);
    void vigilarCierre();
    void cerrar();

    beast::tcp_stream flujo_;
    Aforo::Plaza plaza_;
    Aforo::Ficha reposo_ = 0; // idle between requests, the server may close it for room
    beast::flat_buffer buf_;
    std::optional<http::request_parser<http::empty_body>> cabecera_;
    std::optional<http::request_parser<http::string_body>> cuerpo_;
    std::shared_ptr<Respuesta> saliente_;
    unsigned numero_ = 0;       // current request
    unsigned version_ = 11;     // its HTTP version
    bool seguirPedido_ = false; // it asked to keep the connection
    bool esHead_ = false;       // answers carry their size but no bytes
    bool cuerpoUsado_ = false;  // leerCuerpo was called
    bool cuerpoLeido_ = false;  // the whole body is in, the connection can carry another request
    bool leyendo_ = false;      // a body read is pending
    bool vigilando_ = false;    // a read watching for the caller's close is pending
    bool respondido_ = false;
    bool cerrada_ = false; // the caller closed
    std::function<void()> alCerrar_;
};

// What the API holds of one request; every call goes through the connection's strand.
class Llamada : public LlamadaAPI {
  public:
    Llamada(std::shared_ptr<Sesion> s, unsigned n) : sesion_(std::move(s)), n_(n) {}
    void leerCuerpo(std::uint64_t limite, std::function<void(bool, std::string)> listo) override {
        asio::post(sesion_->ejecutor(), [s = sesion_, n = n_, limite, listo = std::move(listo)]() mutable {
            s->leerCuerpo(n, limite, std::move(listo));
        });
    }
    void responder(Respuesta r) override { responderAvisando(std::move(r), nullptr); }
    void responderAvisando(Respuesta r, std::function<void(bool)> llego) override {
        asio::post(sesion_->ejecutor(),
                   [s = sesion_, n = n_, r = std::move(r), llego = std::move(llego)]() mutable {
                       s->responderAPI(n, std::move(r), std::move(llego));
                   });
    }
    void alCerrar(std::function<void()> f) override {
        asio::post(sesion_->ejecutor(),
                   [s = sesion_, n = n_, f = std::move(f)]() mutable { s->alCerrar(n, std::move(f)); });
    }

  private:
    std::shared_ptr<Sesion> sesion_;
    unsigned n_;
};

void Sesion::descansar() {
    if (reposo_ != 0) return;
    reposo_ = plaza_.aforo().reposo([w = weak_from_this()] {
        if (auto s = w.lock()) asio::post(s->ejecutor(), [s] { s->cerrar(); });
    });
}

void Sesion::trabajar() {
    plaza_.aforo().ocupada(std::exchange(reposo_, 0));
}

void Sesion::leer() {
    ++numero_;
    cuerpoUsado_ = cuerpoLeido_ = leyendo_ = respondido_ = false;
    alCerrar_ = nullptr;
    cuerpo_.reset();
    cabecera_.emplace();
    cabecera_->header_limit(64 * 1024);
    cabecera_->body_limit(boost::none);
    descansar();
    if (numero_ > 1 && buf_.size() == 0) {
        // A kept connection may stay idle as long as the caller likes; the header's 15 s start
        // with the first byte of the next request.
        flujo_.expires_never();
        flujo_.socket().async_wait(tcp::socket::wait_read, [self = shared_from_this()](beast::error_code ec) {
            if (ec || self->cerrada_) return self->cerrar();
            self->leerCabecera();
        });
        return;
    }
    leerCabecera();
}

void Sesion::leerCabecera() {
    flujo_.expires_after(std::chrono::seconds(15));
    http::async_read_header(
        flujo_, buf_, *cabecera_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->alLeerCabecera(ec); });
}

void Sesion::alLeerCabecera(beast::error_code ec) {
    flujo_.expires_never();
    if (cerrada_) return;
    trabajar();
    if (ec == http::error::header_limit) {
        Respuesta r{http::status::ok, 11};
        responderTexto(r, http::status::request_header_fields_too_large,
                       "431 Request Header Fields Too Large");
        return enviar(std::move(r), false);
    }
    if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
        ec == beast::error::timeout || ec == asio::error::eof || ec == asio::error::connection_reset ||
        ec == asio::error::operation_aborted)
        return cerrar();
    if (ec) {
        Respuesta r{http::status::ok, 11};
        responderTexto(r, http::status::bad_request, "400 Bad Request");
        return enviar(std::move(r), false);
    }
    const Cabeceras& pedido = cabecera_->get();
    cuerpoLeido_ = cabecera_->is_done();
    version_ = pedido.version() == 10 ? 10 : 11;
    seguirPedido_ = cabecera_->keep_alive();
    esHead_ = pedido.method_string() == "HEAD";
    std::string rutaAPI;
    if (auto r = atenderApp(pedido, rutaAPI)) return enviar(std::move(*r), seguirPedido_);
    atenderAPI(pedido, rutaAPI, std::make_shared<Llamada>(shared_from_this(), numero_));
}

void Sesion::leerCuerpo(unsigned n, std::uint64_t limite, std::function<void(bool, std::string)> listo) {
    if (n != numero_ || respondido_ || cuerpoUsado_) return listo(false, "");
    cuerpoUsado_ = true;
    if (cuerpoLeido_) return listo(true, "");
    // The header parser had no limit: a declared size over this one is refused before any byte.
    if (auto largo = cabecera_->content_length(); largo && *largo > limite) return listo(false, "");
    cuerpo_.emplace(std::move(*cabecera_));
    cuerpo_->body_limit(limite);
    // Reads are sized by the buffer's free room: without this a large body arrives a few KB at a time.
    buf_.reserve(1 << 16);
    leyendo_ = true;
    http::async_read(
        flujo_, buf_, *cuerpo_,
        [self = shared_from_this(), n, listo = std::move(listo)](beast::error_code ec, std::size_t) {
            self->leyendo_ = false;
            if (n != self->numero_) return listo(false, "");
            self->cuerpoLeido_ = !ec;
            if (ec && ec != http::error::body_limit) self->cerrada_ = true;
            listo(!ec, ec ? "" : self->cuerpo_->release().body());
            if (self->alCerrar_) self->vigilarCierre();
        });
}

void Sesion::alCerrar(unsigned n, std::function<void()> f) {
    if (n != numero_ || respondido_) return;
    if (cerrada_) return f();
    alCerrar_ = std::move(f);
    if (!leyendo_) vigilarCierre();
}

// A read kept pending while the answer is awaited: it ends when the caller closes. Bytes that
// arrive meanwhile stay in the buffer (the start of the next request, or an unread body).
void Sesion::vigilarCierre() {
    if (vigilando_ || cerrada_ || respondido_) return;
    vigilando_ = true;
    flujo_.socket().async_read_some(buf_.prepare(4096),
                                    [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                        self->vigilando_ = false;
                                        self->buf_.commit(n);
                                        if (self->respondido_) {
                                            // The answer went out and cancelled this read: go on with the
                                            // next request.
                                            if (!self->cerrada_ && self->saliente_ == nullptr) self->leer();
                                            return;
                                        }
                                        if (ec) {
                                            self->cerrada_ = true;
                                            if (auto f = std::move(self->alCerrar_)) f();
                                            return;
                                        }
                                        if (self->buf_.size() < 1024 * 1024) self->vigilarCierre();
                                    });
}

void Sesion::responderAPI(unsigned n, Respuesta r, std::function<void(bool)> llego) {
    if (n != numero_ || respondido_ || cerrada_) {
        if (llego) llego(false);
        return;
    }
    cabecerasSeguridad(r);
    enviar(std::move(r), seguirPedido_, std::move(llego));
}

void Sesion::enviar(Respuesta r, bool seguir, std::function<void(bool)> llego) {
    respondido_ = true;
    alCerrar_ = nullptr;
    // The connection can carry another request only when this one's body was read whole.
    seguir = seguir && cuerpoLeido_ && !cerrada_;
    r.version(version_);
    r.keep_alive(seguir);
    if (!r.has_content_length() && !r.chunked()) r.prepare_payload();
    if (esHead_) r.body().clear();
    saliente_ = std::make_shared<Respuesta>(std::move(r));
    http::async_write(
        flujo_, *saliente_,
        [self = shared_from_this(), seguir, llego = std::move(llego)](beast::error_code ec, std::size_t) {
            self->saliente_.reset();
            if (llego) llego(!ec);
            if (ec || !seguir) return self->cerrar();
            if (self->vigilando_) return self->flujo_.socket().cancel(); // its handler starts the next read
            self->leer();
        });
}

void Sesion::cerrar() {
    cerrada_ = true;
    trabajar();
    beast::error_code ec;
    flujo_.socket().shutdown(tcp::socket::shutdown_send, ec);
    flujo_.socket().close(ec);
    if (auto f = std::move(alCerrar_); f && !respondido_) f();
}

} // namespace

void servir(asio::io_context& ctx, tcp::acceptor& aceptador, std::size_t limiteDescriptores) {
    // One context for every connection, run by a few threads: a handler that blocks for a
    // while (a large file written to disk) holds one of them, not the server.
    constexpr int hilos = 4;
    auto aforo = std::make_shared<Aforo>(topeApp(limiteDescriptores));
    auto bucle = std::make_shared<BucleAceptar>(
        aceptador, aforo, "servidor",
        [](tcp::socket s, Aforo::Plaza plaza) {
            std::make_shared<Sesion>(std::move(s), std::move(plaza))->leer();
        },
        [&ctx](beast::error_code) { ctx.stop(); });
    bucle->empezar();
    auto correr = [&ctx] { correrContexto(ctx, "servidor"); };
    std::vector<std::thread> otros;
    for (int i = 1; i < hilos; ++i) {
        try {
            otros.emplace_back(correr);
        } catch (const std::system_error& e) {
            registrar(std::string("servidor: ") + e.what()); // fewer threads, still serving
            break;
        }
    }
    correr();
    for (auto& t : otros)
        t.join();
}

} // namespace zelto
