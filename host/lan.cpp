// The LAN server on the sync port, with its own Beast transport: headers first (10 s, 16 KiB),
// the pairing id at the body's start (10 s), the busy place, the rest of the body at a minimum
// rate (240 s at most), answers within 300 s, and a watch on the phone's connection while the
// page prepares the answer.
#include "lan.h"

#include "conexiones.h"
#include "estado.h"
#include "servidor.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace zelto {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

constexpr std::uint64_t limiteCuerpoLAN = 125829120; // 120 MiB
constexpr std::size_t largoPar = 12;

bool esVirtual(std::string nombre) {
    static const char* marcas[] = {"vethernet", "virtualbox", "vmware",    "hyper-v",  "wsl",  "docker",
                                   "loopback",  "bluetooth",  "tailscale", "zerotier", "vpn",  "tap",
                                   "tun",       "npcap",      "vbox",      "br-",      "virbr"};
    for (auto& c : nombre)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* m : marcas)
        if (nombre.find(m) != std::string::npos) return true;
    return false;
}

bool esHex12(std::string_view s) {
    if (s.size() != largoPar) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A body is a pairing id, dots and standard Base64: nothing the page's JSON would have to
// escape, so the long-poll's answer is never larger than the body.
bool soloSobre(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
              c == '/' || c == '=' || c == '.'))
            return false;
    return true;
}

Respuesta palabraLAN(http::status estado, const std::string& palabra) {
    Respuesta r{http::status::ok, 11};
    responderTexto(r, estado, palabra);
    r.set(http::field::cache_control, "no-store");
    return r;
}

} // namespace

std::vector<std::string> ipsLocales(const std::vector<plataforma::Interfaz>& interfaces) {
    struct Cand {
        std::string ip;
        int prio;
    };
    std::vector<Cand> cands;
    for (const auto& i : interfaces) {
        if (!i.activa || i.bucle) continue;
        int extra = esVirtual(i.nombre) ? 10 : 0;
        for (const auto& ip : i.ipv4) {
            beast::error_code ec;
            auto d = asio::ip::make_address(ip, ec);
            if (ec) continue;
            if (d.is_v6() && d.to_v6().is_v4_mapped())
                d = asio::ip::make_address_v4(asio::ip::v4_mapped, d.to_v6());
            if (!d.is_v4()) continue;
            auto b = d.to_v4().to_bytes();
            if (b[0] == 127 || (b[0] == 169 && b[1] == 254)) continue;
            int prio = b[0] == 192 && b[1] == 168                ? 0
                       : b[0] == 10                              ? 1
                       : b[0] == 172 && b[1] >= 16 && b[1] <= 31 ? 2
                                                                 : 3;
            cands.push_back({d.to_string(), prio + extra});
        }
    }
    std::stable_sort(cands.begin(), cands.end(),
                     [](const Cand& a, const Cand& b) { return a.prio < b.prio; });
    std::vector<std::string> r;
    for (std::size_t k = 0; k < cands.size() && k < 4; ++k)
        r.push_back(cands[k].ip);
    return r;
}

void atenderLAN(Relay& relay, const Cabeceras& cab, std::shared_ptr<LlamadaLAN> llamada) {
    auto ajustes = relay.ajustes();
    if (!ajustes.activo) return llamada->responder(palabraLAN(http::status::service_unavailable, "apagada"));

    std::string_view destino = cab.target();
    std::string_view ruta = destino.substr(0, destino.find('?'));
    if (ruta == "/zelto/hola") {
        Respuesta r{http::status::ok, 11};
        responderJSON(r, {{"app", "Zelto"},
                          {"id", ajustes.id},
                          {"nombre", ajustes.nombre},
                          {"v", VERSION},
                          {"ventana", relay.paginaViva()}});
        return llamada->responder(std::move(r));
    }
    if (ruta != "/zelto/sync" && ruta != "/zelto/fotos-bajar" && ruta != "/zelto/fotos-subir")
        return llamada->responder(palabraLAN(http::status::not_found, "404 page not found"));
    if (cab.method_string() != "POST")
        return llamada->responder(palabraLAN(http::status::method_not_allowed, "método"));
    if (!relay.lugarLibre())
        return llamada->responder(palabraLAN(http::status::service_unavailable, "ocupado"));

    auto rechazar = [llamada](http::status s, const char* palabra) {
        llamada->responder(palabraLAN(s, palabra));
    };
    std::string nombreRuta(ruta.substr(std::string_view("/zelto/").size()));
    // The place is taken once the device is known to be paired: an unknown one never holds it.
    llamada->leerInicio(
        largoPar, limiteCuerpoLAN, [&relay, llamada, nombreRuta, rechazar](bool bien, std::string id) {
            if (!bien) return rechazar(http::status::payload_too_large, "tamaño");
            if (!esHex12(id)) return rechazar(http::status::bad_request, "formato");
            if (!relay.esPar(id)) return rechazar(http::status::forbidden, "par");
            auto lugar = std::make_shared<Relay::Lugar>(relay.ocupar());
            if (!*lugar) return rechazar(http::status::service_unavailable, "ocupado");
            llamada->leerCuerpo(limiteCuerpoLAN, [&relay, llamada, lugar, nombreRuta,
                                                  rechazar](bool bien, std::string cuerpo) {
                if (!bien) return rechazar(http::status::payload_too_large, "tamaño");
                if (cuerpo.size() <= largoPar + 1 || cuerpo[largoPar] != '.' || !soloSobre(cuerpo))
                    return rechazar(http::status::bad_request, "formato");
                if (!relay.paginaViva()) return rechazar(http::status::service_unavailable, "ventana");

                auto pedido = relay.relevar(nombreRuta, std::move(cuerpo), [llamada, lugar](Desenlace d) {
                    switch (d.tipo) {
                    case Desenlace::ventana:
                        llamada->responder(palabraLAN(http::status::service_unavailable, "ventana"));
                        break;
                    case Desenlace::tiempo:
                        llamada->responder(palabraLAN(http::status::gateway_timeout, "tiempo"));
                        break;
                    case Desenlace::respuesta: {
                        Respuesta r{
                            static_cast<http::status>(d.estado >= 100 && d.estado <= 599 ? d.estado : 500),
                            11};
                        r.set(http::field::content_type, "text/plain; charset=utf-8");
                        r.body() = std::move(d.cuerpo);
                        r.prepare_payload();
                        r.set(http::field::cache_control, "no-store");
                        llamada->responder(std::move(r));
                    }
                    }
                });
                llamada->alCerrar([&relay, w = std::weak_ptr(pedido)] {
                    if (auto p = w.lock()) relay.abandonar(p);
                });
            });
        });
}

std::function<void()> TemporizadorAsio::programar(std::chrono::milliseconds espera, std::function<void()> f) {
    auto t = std::make_shared<asio::steady_timer>(io_, espera);
    t->async_wait([t, f = std::move(f)](beast::error_code ec) {
        if (!ec) f();
    });
    // The timer lives on the io thread; cancelling from elsewhere goes through it.
    return [this, w = std::weak_ptr(t)] {
        asio::post(io_, [w] {
            if (auto t = w.lock()) t->cancel();
        });
    };
}

namespace {

// A body must keep coming at this rate, after a first grace, so a trickle cannot hold a place;
// a phone on the slowest Wi-Fi sends many times faster.
constexpr std::uint64_t ritmoMinimo = 32 * 1024; // bytes per second
constexpr auto graciaCuerpo = 10s, plazoCuerpo = 240s;

// One connection of a phone. Lives while some I/O is pending; its handlers run on its strand.
class SesionLAN : public std::enable_shared_from_this<SesionLAN> {
  public:
    SesionLAN(tcp::socket s, Relay& relay, Aforo::Plaza plaza)
        : stream_(std::move(s)), relay_(relay), plaza_(std::move(plaza)) {}
    ~SesionLAN() { plaza_.aforo().ocupada(reposo_); }

    void empezar() { leerCabeceras(); }
    asio::any_io_executor ejecutor() { return stream_.get_executor(); }
    void cerrar() {
        cerrada_ = true;
        plaza_.aforo().ocupada(std::exchange(reposo_, 0));
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.close();
    }

    // The handler's view of the current request.
    class Llamada : public LlamadaLAN {
      public:
        explicit Llamada(std::shared_ptr<SesionLAN> s) : s_(std::move(s)) {}
        void leerInicio(std::size_t n, std::uint64_t limite,
                        std::function<void(bool, std::string)> listo) override {
            asio::post(s_->stream_.get_executor(), [s = s_, n, limite, listo = std::move(listo)]() mutable {
                s->leerInicio(n, limite, std::move(listo));
            });
        }
        void leerCuerpo(std::uint64_t limite, std::function<void(bool, std::string)> listo) override {
            asio::post(s_->stream_.get_executor(), [s = s_, limite, listo = std::move(listo)]() mutable {
                s->leerCuerpo(limite, std::move(listo));
            });
        }
        void responder(Respuesta r) override {
            asio::post(s_->stream_.get_executor(),
                       [s = s_, r = std::move(r)]() mutable { s->escribir(std::move(r)); });
        }
        void alCerrar(std::function<void()> f) override {
            asio::post(s_->stream_.get_executor(),
                       [s = s_, f = std::move(f)]() mutable { s->vigilar(std::move(f)); });
        }

      private:
        std::shared_ptr<SesionLAN> s_;
    };

  private:
    void leerCabeceras() {
        parser_.emplace();
        parser_->header_limit(16384);
        // The body's limit is set when the handler reads it.
        parser_->body_limit(boost::none);
        cuerpoLeido_ = false;
        respondida_ = false;
        alCerrar_ = nullptr;
        // Waiting for a request is idle: the server may close this connection for room.
        reposo_ = plaza_.aforo().reposo([w = weak_from_this()] {
            if (auto s = w.lock()) asio::post(s->stream_.get_executor(), [s] { s->cerrar(); });
        });
        stream_.expires_after(10s);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [s = shared_from_this()](beast::error_code ec, std::size_t) { s->cabecerasLeidas(ec); });
    }

    void cabecerasLeidas(beast::error_code ec) {
        if (cerrada_) return;
        plaza_.aforo().ocupada(std::exchange(reposo_, 0));
        // Headers over the limit or malformed get their answer; a silent or vanished phone does not.
        if (ec == http::error::header_limit)
            return escribir(palabraLAN(http::status::request_header_fields_too_large,
                                       "431 Request Header Fields Too Large"));
        if (ec && ec != http::error::end_of_stream && ec != http::error::partial_message &&
            ec != beast::error::timeout && ec != asio::error::eof && ec != asio::error::connection_reset &&
            ec != asio::error::operation_aborted)
            return escribir(palabraLAN(http::status::bad_request, "400 Bad Request"));
        if (ec) return cerrar();
        stream_.expires_after(10s);
        atenderLAN(relay_, parser_->get().base(), std::make_shared<Llamada>(shared_from_this()));
    }

    // Whether the declared size allows the body; the limit then holds for every byte read.
    bool empezarCuerpo(std::uint64_t limite) {
        if (cerrada_ || respondida_ || parser_->content_length().value_or(0) > limite) return false;
        if (!inicioCuerpo_) {
            inicioCuerpo_ = std::chrono::steady_clock::now();
            parser_->body_limit(limite);
            // Reads are sized by the buffer's free room: large bodies would otherwise come in small pieces.
            buffer_.reserve(256 * 1024);
        }
        return true;
    }

    void leerInicio(std::size_t n, std::uint64_t limite, std::function<void(bool, std::string)> listo) {
        if (!empezarCuerpo(limite)) return listo(false, "");
        // The pairing id comes at once or not at all.
        stream_.expires_at(*inicioCuerpo_ + graciaCuerpo);
        leerHasta(n, std::move(listo));
    }

    void leerHasta(std::size_t n, std::function<void(bool, std::string)> listo) {
        const std::string& cuerpo = parser_->get().body();
        if (parser_->is_done() || cuerpo.size() >= n) return listo(true, cuerpo.substr(0, n));
        http::async_read_some(
            stream_, buffer_, *parser_,
            [s = shared_from_this(), n, listo = std::move(listo)](beast::error_code ec, std::size_t) mutable {
                if (ec || s->cerrada_) return listo(false, "");
                s->leerHasta(n, std::move(listo));
            });
    }

    void leerCuerpo(std::uint64_t limite, std::function<void(bool, std::string)> listo) {
        if (!empezarCuerpo(limite)) return listo(false, "");
        seguirCuerpo(std::move(listo));
    }

    // The deadline moves with what came: the grace plus the bytes received at the minimum
    // rate, never beyond the read time-out.
    void seguirCuerpo(std::function<void(bool, std::string)> listo) {
        if (parser_->is_done()) {
            cuerpoLeido_ = true;
            // The relay holds the page's wait; its own limit applies, not the read's.
            stream_.expires_never();
            return listo(true, std::move(parser_->get().body()));
        }
        auto recibido = std::chrono::seconds(parser_->get().body().size() / ritmoMinimo);
        stream_.expires_at(*inicioCuerpo_ +
                           std::min<std::chrono::seconds>(graciaCuerpo + recibido, plazoCuerpo));
        http::async_read_some(
            stream_, buffer_, *parser_,
            [s = shared_from_this(), listo = std::move(listo)](beast::error_code ec, std::size_t) mutable {
                if (ec || s->cerrada_) return listo(false, "");
                s->seguirCuerpo(std::move(listo));
            });
    }

    // A read kept pending while the answer is prepared: it ends when the phone goes away.
    void vigilar(std::function<void()> f) {
        if (respondida_) return;
        if (cerrada_) return f();
        alCerrar_ = std::move(f);
        stream_.socket().async_wait(tcp::socket::wait_read, [s = shared_from_this()](beast::error_code ec) {
            if (s->respondida_) return;
            char c;
            beast::error_code e2;
            // Readable with nothing to read is the phone's close; bytes would be its next request.
            auto n = ec ? 0 : s->stream_.socket().receive(asio::buffer(&c, 1), tcp::socket::message_peek, e2);
            if (ec || e2 || n == 0) {
                if (auto f = std::exchange(s->alCerrar_, nullptr)) f();
                s->cerrar();
            }
        });
    }

    void escribir(Respuesta r) {
        if (respondida_ || cerrada_) return;
        respondida_ = true;
        alCerrar_ = nullptr;
        // A malformed header leaves nothing to keep; a body left unread in the stream would be
        // taken for the next request.
        bool seguir =
            parser_->is_header_done() && parser_->keep_alive() && (cuerpoLeido_ || parser_->is_done());
        r.keep_alive(seguir);
        respuesta_ = std::make_shared<Respuesta>(std::move(r));
        beast::error_code ec;
        stream_.socket().cancel(ec); // ends the watch before writing
        stream_.expires_after(300s);
        http::async_write(stream_, *respuesta_,
                          [s = shared_from_this(), seguir](beast::error_code ec, std::size_t) {
                              s->respuesta_.reset();
                              if (ec || s->cerrada_) return s->cerrar();
                              if (!seguir) return s->despedir();
                              s->inicioCuerpo_.reset();
                              s->leerCabeceras();
                          });
    }

    // Closes after an answer, first taking what the phone still sends for a short while: closing
    // with unread bytes would reset the connection and could destroy the answer on its way.
    void despedir() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.expires_after(1s);
        descartar();
    }
    void descartar() {
        stream_.async_read_some(asio::buffer(descarte_),
                                [s = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (ec || s->cerrada_) return s->cerrar();
                                    s->descartar();
                                });
    }

    beast::tcp_stream stream_;
    Relay& relay_;
    Aforo::Plaza plaza_;
    Aforo::Ficha reposo_ = 0;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<std::chrono::steady_clock::time_point> inicioCuerpo_;
    std::shared_ptr<Respuesta> respuesta_;
    std::array<char, 65536> descarte_;
    std::function<void()> alCerrar_;
    bool cuerpoLeido_ = false, respondida_ = false, cerrada_ = false;
};

class ServidorLANBeast : public ServidorLAN, public std::enable_shared_from_this<ServidorLANBeast> {
  public:
    ServidorLANBeast(asio::io_context& io, Relay& relay, std::size_t tope)
        : io_(io), acceptor_(io), relay_(relay), aforo_(std::make_shared<Aforo>(tope)) {}

    bool abrir(unsigned short puerto, std::string& error) {
        beast::error_code ec;
        tcp::endpoint ep(tcp::v6(), puerto);
        acceptor_.open(ep.protocol(), ec);
        if (!ec) acceptor_.set_option(asio::ip::v6_only(false), ec);
        if (ec) {
            // No IPv6 on this system: all IPv4 interfaces.
            ec = {};
            if (acceptor_.is_open()) acceptor_.close(ec);
            ep = tcp::endpoint(tcp::v4(), puerto);
            acceptor_.open(ep.protocol(), ec);
        }
        if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor_.bind(ep, ec);
        if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            error = "listen tcp :" + std::to_string(puerto) + ": " + ec.message();
            return false;
        }
        puerto_ = acceptor_.local_endpoint().port();
        std::weak_ptr<ServidorLANBeast> w = shared_from_this();
        bucle_ = std::make_shared<BucleAceptar>(
            acceptor_, aforo_, "sincronización",
            [w](tcp::socket sock, Aforo::Plaza plaza) {
                auto s = w.lock();
                if (!s) return;
                auto sesion = std::make_shared<SesionLAN>(std::move(sock), s->relay_, std::move(plaza));
                s->sesiones_.remove_if([](auto& x) { return x.expired(); });
                s->sesiones_.push_back(sesion);
                sesion->empezar();
            },
            nullptr);
        asio::post(io_, [b = bucle_] { b->empezar(); });
        return true;
    }

    unsigned short puerto() const override { return puerto_; }

    void cerrar() override {
        std::promise<void> hecho;
        asio::post(io_, [this, &hecho] {
            beast::error_code ec;
            acceptor_.close(ec);
            for (auto& w : sesiones_)
                if (auto s = w.lock()) asio::post(s->ejecutor(), [s] { s->cerrar(); });
            sesiones_.clear();
            hecho.set_value();
        });
        hecho.get_future().wait();
    }

  private:
    asio::io_context& io_;
    tcp::acceptor acceptor_;
    Relay& relay_;
    std::shared_ptr<Aforo> aforo_;
    std::shared_ptr<BucleAceptar> bucle_;
    unsigned short puerto_ = 0;
    std::list<std::weak_ptr<SesionLAN>> sesiones_;
};

} // namespace

std::shared_ptr<ServidorLAN> ServidorLAN::abrir(asio::io_context& io, unsigned short puerto, Relay& relay,
                                                std::string& error, std::size_t topeConexiones) {
    auto s = std::make_shared<ServidorLANBeast>(io, relay, topeConexiones);
    if (!s->abrir(puerto, error)) return nullptr;
    return s;
}

namespace {

// The relay of this process with the thread that runs the LAN server and the relay's timers.
// Never destroyed: its thread runs until the process ends.
struct Red {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> guarda = asio::make_work_guard(io);
    TemporizadorAsio reloj{io};
    Relay relay{reloj,
                {[] { return zelto::paginaViva(); },
                 [](int d) {
                     estado().paginasEsperando += d;
                     if (d < 0) estado().ultimaActividad = ahoraMs();
                 },
                 [] { return aleatorio(8); }}};
    std::mutex cerrojo;
    std::shared_ptr<ServidorLAN> servidor;
    std::string error;
    // A handler that throws is logged; the LAN side goes on, and the application server never
    // depends on it.
    std::thread hilo{[this] { correrContexto(io, "sincronización"); }};
};

Red& red() {
    static Red* r = new Red;
    return *r;
}

} // namespace

Relay& relayHost() {
    return red().relay;
}

nlohmann::json configurarSync(bool activo, std::string id, std::string nombre,
                              const std::vector<std::string>& pares) {
    auto& r = red();
    std::lock_guard c(r.cerrojo);
    auto vinculados = r.relay.configurar(activo, std::move(id), std::move(nombre), pares);
    int puerto = estado().puertoSync;
    if (activo && !r.servidor) {
        std::string error;
        r.servidor = ServidorLAN::abrir(r.io, static_cast<unsigned short>(puerto), r.relay, error,
                                        topeLAN(estado().limiteDescriptores));
        if (!r.servidor) {
            registrar("sincronización: " + error);
            r.error = formatear(T("puertoSync"), {std::to_string(puerto)});
        } else {
            r.error.clear();
            registrar(formatear("sincronización activa en el puerto %d (%d equipos vinculados)",
                                {std::to_string(puerto), std::to_string(vinculados)}));
        }
    } else if (!activo && r.servidor) {
        r.servidor->cerrar();
        r.servidor.reset();
        r.error.clear();
        registrar("sincronización apagada");
    }
    return {{"ok", r.error.empty()},
            {"activo", activo && r.servidor != nullptr},
            {"ips", ipsLocales(plataforma::interfaces())},
            {"puerto", puerto},
            {"error", r.error}};
}

} // namespace zelto
