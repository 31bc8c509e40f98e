// The host's entry: log, language, single instance (hand-over to a running copy, or replacing an
// older version), instance file, watchdog, browser window, and serving until the end.
#include "inicio.h"
#include "arbol.h"
#include "config.h"
#include "estado.h"
#include "instalacion.h"
#include "platform/plataforma.h"
#include "servidor.h"
#include "ventana.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <exception>
#include <thread>

namespace zelto {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

std::string minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// One request to whatever listens on the application port, within `plazo` in all.
std::optional<Respuesta> pedirLocal(http::request<http::string_body> pedido,
                                    std::chrono::milliseconds plazo) {
    // A private context makes this call blocking: `run` returns only once the chain of handlers
    // has ended, so they can safely refer to the locals here.
    asio::io_context ctx;
    beast::tcp_stream s(ctx);
    beast::flat_buffer buf;
    Respuesta respuesta;
    bool bien = false;
    pedido.set(http::field::host, direccionEscucha());
    pedido.prepare_payload();
    // Set once and not renewed, so connecting, writing and reading share it. When it passes, the
    // pending step fails, `bien` stays false and the caller gets nothing.
    s.expires_after(plazo);
    s.async_connect(
        tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), PUERTO_APP), [&](beast::error_code ec) {
            if (ec) return;
            http::async_write(s, pedido, [&](beast::error_code ec, std::size_t) {
                if (ec) return;
                http::async_read(s, buf, respuesta, [&](beast::error_code ec, std::size_t) { bien = !ec; });
            });
        });
    ctx.run();
    // The HTTP status is not examined: any complete response counts as an answer.
    if (!bien) return std::nullopt;
    return respuesta;
}

std::optional<tcp::acceptor> escuchar(asio::io_context& ctx) {
    tcp::acceptor a(ctx);
    beast::error_code ec;
    a.open(tcp::v4(), ec);
    // A failed bind is how a running copy is noticed, so reuse must stay off where it would let
    // two processes share the port.
    if (!ec && plataforma::reusarDireccion()) a.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) a.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), PUERTO_APP), ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    // The failed acceptor closes as it goes out of scope, so `traspasar` can call again with the
    // same context.
    if (ec) return std::nullopt;
    return a;
}

// Step 8 failed: the port is taken. Either ends the process or gives a listener.
std::optional<tcp::acceptor> traspasar(asio::io_context& ctx) {
    auto otra = leerInstancia();
    // Both are needed: the instance file may be left over from a dead process, and the port may
    // belong to another program.
    if (otra && esZelto()) {
        // Any other version, newer ones included, is asked to quit and is replaced.
        if (otra->version == VERSION) {
            registrar("Zelto ya estaba abierto: se abre otra ventana");
            abrirVentana(direccionVentana());
            terminar(0);
        }
        registrar("se cierra la versión " + otra->version + " para abrir la " + VERSION);
        pedirSalir(*otra);
        // 40 tries 150 ms apart give the old copy about 6 s to free the port; after that the
        // message below is shown, as for a foreign program.
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (auto a = escuchar(ctx)) return a;
        }
    }
    mensaje(T("titulo"), formatear(T("puertoApp"), {std::to_string(PUERTO_APP)}), 0x10);
    return std::nullopt;
}

} // namespace

Opciones leerOpciones(const std::vector<std::string>& argumentos) {
    Opciones o;
    for (const std::string& a : argumentos) {
        std::string m = minusculas(a);
        if (m == "--desinstalar")
            o.desinstalar = true;
        else if (m == "--portable")
            o.portable = true;
        else if (m == "--sin-ventana")
            o.sinVentana = true;
    }
    return o;
}

bool esZelto() {
    auto r = pedirLocal({http::verb::get, "/zelto-local", 11}, std::chrono::seconds(2));
    if (!r) return false;
    auto j = json::parse(r->body(), nullptr, false);
    // The order matters: a reply that isn't JSON is not an object, and the test stops before
    // looking up the member.
    return j.is_object() && j.contains("app") && j["app"] == "Zelto";
}

void pedirSalir(const Instancia& otra) {
    http::request<http::string_body> p{http::verb::post, "/api/salir", 11};
    p.set("X-Zelto", otra.token);
    p.set(http::field::content_type, "application/json");
    p.body() = "{}";
    // The result is dropped on purpose: whether the other copy left shows in `traspasar`, when the
    // port can be bound.
    pedirLocal(std::move(p), std::chrono::seconds(3));
}

int arrancar(int argc, char** argv) {
    inicializar();
    prepararRegistro();
    ponerIdioma(plataforma::idiomaSistema());
    // The saved language overrides the system's. An unsupported one changes nothing, because
    // `ponerIdioma` then leaves the current index alone.
    if (std::string lang = leerConfig().idioma; !lang.empty()) ponerIdioma(lang);
    Opciones op = leerOpciones(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (op.desinstalar) {
        instalacion::desinstalar(instalacion::sistemaDelHost());
        terminar(0);
    }
    if (!abrirArbol()) {
        registrar("fatal: no están los archivos embebidos de www");
        return 1;
    }
    // Comes before the port is taken, so a true result ends this process without disturbing a
    // running copy. With "--portable" the installation is not even attempted.
    if (!op.portable && instalacion::instalarSiHaceFalta(instalacion::sistemaDelHost())) terminar(0);
    // 24 bytes, so 48 hex characters. Written before any thread starts here, which is why the
    // plain string needs no lock.
    estado().token = aleatorio(24);
    // Whatever escapes every handler still ends the way a failed server does.
    std::set_terminate([] {
        registrar("servidor: fallo sin remedio: fin");
        borrarInstancia();
        terminar(1);
    });
    estado().limiteDescriptores = plataforma::subirLimiteDescriptores();
    asio::io_context ctx;
    auto aceptador = escuchar(ctx);
    if (!aceptador) aceptador = traspasar(ctx);
    if (!aceptador) return 1;
    // Only once the port is ours: written earlier, it would overwrite the running copy's version
    // and token, which `traspasar` needs.
    guardarInstancia({plataforma::pid(), estado().token, VERSION});
    std::thread(vigilar).detach();
    if (!op.sinVentana && variable("ZELTO_SIN_VENTANA").empty()) {
        // On its own thread because `servir` occupies this one, and so that an error box doesn't
        // hold up the server. The port is already listening, so a page that arrives early waits in
        // the queue.
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            if (!abrirVentana(direccionVentana()).empty())
                mensaje(T("titulo"), T("sinNavegador") + "\n\n" + direccionVentana(), 0x10);
        }).detach();
    }
    registrar(std::string("Zelto ") + VERSION + " en " + direccionVentana());
    servir(ctx, *aceptador, estado().limiteDescriptores);
    registrar("servidor: no puede seguir: fin");
    borrarInstancia();
    return 1;
}

} // namespace zelto
