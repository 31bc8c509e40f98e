// Start-up with real processes: single-instance hand-over, replacing another version, a foreign
// program on the port, a stale instance file, log rotation and the removal switch.
#include "inicio.h"
#include "proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>

using namespace prueba;
using nlohmann::json;

namespace {

// A stand-in for another program on the application port, answering each request with `responder`.
class Impostor {
  public:
    // Binds and listens before the thread starts, so a Host created right after this constructor
    // finds the port taken, and early connections queue until atender accepts them.
    explicit Impostor(std::function<std::string(const std::string&)> responder)
        : responder_(std::move(responder)) {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int uno = 1;
        // Tests reuse the same port one after another; without this, connections of an earlier
        // test still in TIME_WAIT could make bind fail.
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(47811);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0) ADD_FAILURE();
        // Stored before the thread starts, because atender returns as soon as it reads -1.
        oyente_ = s;
        hilo_ = std::thread([this] { atender(); });
    }
    ~Impostor() {
        // The listener goes first: shutdown wakes a blocked accept, and without that the join
        // could wait forever. A responder that is still sleeping delays the join until it returns.
        cerrar();
        hilo_.join();
    }
    void cerrar() {
        // The exchange gives the descriptor to one caller only. Both atender and the destructor
        // may get here, and the second finds -1 and does nothing, so a number the system has
        // reused is not closed by mistake.
        if (int s = oyente_.exchange(-1); s >= 0) {
            shutdown(s, SHUT_RDWR);
            close(s);
        }
    }
    // Returns a copy made under the lock, since atender may still be adding requests.
    std::vector<std::string> pedidos() {
        std::lock_guard<std::mutex> l(m_);
        return pedidos_;
    }

  private:
    void atender() {
        for (;;) {
            int o = oyente_.load();
            if (o < 0) return;
            int c = accept(o, nullptr, nullptr);
            if (c < 0) return;
            std::string pedido = recibirPedido(c);
            {
                // Recorded before the responder runs, so a request is listed even when its answer
                // is slow or is "cerrar".
                std::lock_guard<std::mutex> l(m_);
                pedidos_.push_back(pedido);
            }
            std::string r = responder_(pedido);
            // "cerrar" is an order and is not sent: the listener closes, the client sees its
            // connection end without an answer, and the next turn of the loop reads -1 and ends
            // the thread. The port is then free for a replacement.
            if (r == "cerrar")
                cerrar();
            else
                enviar(c, r);
            close(c);
        }
    }
    // Collects one request until its headers and declared body are in, the peer closes, or 3 s
    // pass without data; whatever arrived is returned. The poll limit keeps a silent client from
    // blocking the thread for good.
    static std::string recibirPedido(int c) {
        std::string o;
        char buf[4096];
        for (;;) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 3000) <= 0) break;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            o.append(buf, std::size_t(n));
            auto fin = o.find("\r\n\r\n");
            if (fin == std::string::npos) continue;
            auto cl = o.find("Content-Length: ");
            // The header name with its colon and space is 16 characters, so the number starts at
            // cl + 16, and stoul stops at the line end. For the body "{}" largo is 2, and the
            // request is complete at fin + 4 + 2 bytes. Without the header the body counts as
            // empty.
            std::size_t largo = cl == std::string::npos ? 0 : std::stoul(o.substr(cl + 16));
            if (o.size() >= fin + 4 + largo) break;
        }
        return o;
    }
    std::atomic<int> oyente_{-1};
    std::function<std::string(const std::string&)> responder_;
    std::mutex m_;
    std::vector<std::string> pedidos_;
    std::thread hilo_;
};

std::string http200(const std::string& cuerpo) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(cuerpo.size()) +
           "\r\nConnection: close\r\n\r\n" + cuerpo;
}

fs::path datos(const CarpetaTemporal& c) {
    return c.ruta / "ZeltoRorizedod";
}

json instancia(const CarpetaTemporal& c) {
    // With exceptions off, a missing or broken file gives a discarded value, so the test fails at
    // its comparison instead of by a throw.
    return json::parse(leer(datos(c) / "instancia.json"), nullptr, false);
}

TEST(Inicio, SecondStartOfTheSameVersionOpensAnotherWindowAndEnds) {
    CarpetaTemporal c;
    Host primero(c.ruta);
    ASSERT_TRUE(primero.esperarServicio()) << primero.errores();
    // Taken once the first instance is serving, to prove later that the second start did not
    // rewrite the file with its own pid or token.
    const json antes = instancia(c);
    fs::path salida = c.ruta / "args.txt";
    fs::path bin = c.ruta / "bin";
    // The fake browser is first in PATH and writes its arguments to `salida`, which makes the
    // opened window visible to the test.
    programaFalso(bin / "chromium", salida);
    // The switch asks for no window, but the hand-over opens one whatever the switches say.
    Host segundo(c.ruta, {"--sin-ventana"},
                 {{"PATH", bin.string() + ":" + std::string(std::getenv("PATH"))}});
    ASSERT_TRUE(segundo.terminado(5000ms));
    EXPECT_EQ(segundo.codigo, 0);
    ASSERT_TRUE(esperarArchivo(salida));
    std::string args = leer(salida);
    // Compares the complete argument list in order, one per line. "--no-sandbox" is expected only
    // for root, because Chromium refuses to run as root with its sandbox on.
    EXPECT_EQ(args, "--app=http://127.0.0.1:47811/\n--user-data-dir=" + (datos(c) / "Perfil").string() +
                        "\n--no-first-run\n--no-default-browser-check\n--window-size=1280,860\n"
                        "--disable-features=Translate\n--hide-crash-restore-bubble\n" +
                        (geteuid() == 0 ? "--no-sandbox\n" : ""));
    EXPECT_NE(segundo.errores().find("Zelto ya estaba abierto: se abre otra ventana"), std::string::npos);
    EXPECT_EQ(segundo.errores().find("No se pudo abrir Zelto"), std::string::npos);
    EXPECT_EQ(instancia(c), antes) << "the running instance keeps its file";
    EXPECT_TRUE(primero.esperarServicio(500ms));
}

TEST(Inicio, AnotherVersionIsAskedToQuitAndReplaced) {
    CarpetaTemporal c;
    escribir(datos(c) / "instancia.json", R"({"pid":1,"token":"tok-viejo","version":"2.6"})");
    // Plays the old version: it names itself 2.6 to the probe and gives up the port when asked to
    // quit. If it kept listening, the new host could not bind.
    Impostor viejo([](const std::string& p) -> std::string {
        if (p.rfind("GET /zelto-local ", 0) == 0) return http200(R"({"app":"Zelto","version":"2.6"})");
        if (p.rfind("POST /api/salir ", 0) == 0) return "cerrar";
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    });
    Host nuevo(c.ruta);
    ASSERT_TRUE(nuevo.esperarServicio(8000ms)) << nuevo.errores();
    std::string salir;
    // Keeps the last POST, passing over the probes that are also in the list.
    for (const std::string& p : viejo.pedidos())
        if (p.rfind("POST ", 0) == 0) salir = p;
    EXPECT_EQ(salir.rfind("POST /api/salir HTTP/1.1\r\n", 0), 0u) << salir;
    // The token must be the one from the old instance file, as that is what the running instance
    // would accept.
    EXPECT_NE(salir.find("X-Zelto: tok-viejo\r\n"), std::string::npos) << salir;
    EXPECT_NE(salir.find("Content-Type: application/json\r\n"), std::string::npos) << salir;
    // Six characters: the last header's line end, the blank line and the two-byte body.
    EXPECT_EQ(salir.substr(salir.size() - 6), "\r\n\r\n{}");
    EXPECT_NE(nuevo.errores().find("se cierra la versión 2.6 para abrir la 2.7"), std::string::npos);
    json ahora = instancia(c);
    EXPECT_EQ(ahora["pid"], nuevo.pid());
    EXPECT_EQ(ahora["version"], "2.7");
}

TEST(Inicio, AForeignProgramOnThePortEndsTheStart) {
    // None of these may pass for a running instance. The JSON case differs only in the lower-case
    // "zelto", so the name is compared exactly, even with the right version beside it.
    struct Caso {
        const char* nombre;
        std::function<std::string(const std::string&)> responder;
    } casos[] = {
        {"answers 404",
         [](const std::string&) {
             return std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
         }},
        {"answers other JSON",
         [](const std::string&) { return http200(R"({"app":"zelto","version":"2.7"})"); }},
        {"answers garbage", [](const std::string&) { return std::string("\x01\x02garbage"); }},
        {"never answers",
         [](const std::string&) {
             // Keeps the connection open without a byte. The host has to give up by itself, within
             // the 6000ms allowed below.
             std::this_thread::sleep_for(3500ms);
             return std::string();
         }},
    };
    for (auto& caso : casos) {
        CarpetaTemporal c;
        // The instance file names this program; the probe decides.
        const std::string registro = R"({"pid":1,"token":"t","version":"2.7"})";
        escribir(datos(c) / "instancia.json", registro);
        Impostor otro(caso.responder);
        Host h(c.ruta);
        ASSERT_TRUE(h.terminado(6000ms)) << caso.nombre;
        EXPECT_NE(h.codigo, 0) << caso.nombre;
        EXPECT_NE(
            h.errores().find("No se pudo abrir Zelto: otro programa está usando el puerto 47811 de esta "
                             "computadora."),
            std::string::npos)
            << caso.nombre << h.errores();
        // A start that fails must leave the file as it was, not put its own data there.
        EXPECT_EQ(leer(datos(c) / "instancia.json"), registro) << caso.nombre;
    }
}

TEST(Inicio, AStaleInstanceFileDoesNotStopTheStart) {
    CarpetaTemporal c;
    // Nothing listens on the port, so this record must not count as a running instance although
    // its version matches. The file is created as 0644 on purpose: the check at the end expects
    // 0600, so the start must also tighten the mode of a file that already exists.
    escribir(datos(c) / "instancia.json", R"({"pid":999999,"token":"viejo","version":"2.7"})",
             fs::perms(0644));
    Host h(c.ruta);
    ASSERT_TRUE(h.esperarServicio()) << h.errores();
    json i = instancia(c);
    EXPECT_EQ(i["pid"], h.pid());
    EXPECT_EQ(i["version"], "2.7");
    ASSERT_TRUE(i["token"].is_string());
    EXPECT_EQ(i["token"].get<std::string>().size(), 48u);
    EXPECT_EQ(i["token"].get<std::string>().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(fs::status(datos(c) / "instancia.json").permissions() & fs::perms::all, fs::perms(0600));
}

TEST(Inicio, LogIsRotatedOnlyWhenOverOneMebibyte) {
    struct Caso {
        std::size_t tam;
        // 1048576 bytes is exactly the limit and is still appended to; one byte more rotates.
        bool rota;
    } casos[] = {{1048576, false}, {1048577, true}};
    for (const auto& caso : casos) {
        CarpetaTemporal c;
        const std::string viejo(caso.tam, 'x');
        escribir(datos(c) / "zelto.log", viejo, fs::perms(0644));
        escribir(datos(c) / "zelto.log.1", "generación anterior", fs::perms(0644));
        Host h(c.ruta);
        ASSERT_TRUE(h.esperarServicio()) << h.errores();
        std::string log = leer(datos(c) / "zelto.log");
        std::string linea = "Zelto 2.7 en http://127.0.0.1:47811/\n";
        if (caso.rota) {
            EXPECT_EQ(leer(datos(c) / "zelto.log.1"), viejo) << "the one old generation is replaced";
            // The new log holds a single line: 10 characters of date, a space, 8 of time and a
            // space make the 20 before the text.
            EXPECT_EQ(log.size(), 20 + linea.size()) << log;
        } else {
            EXPECT_EQ(log.substr(0, viejo.size()), viejo) << "appended to";
            EXPECT_EQ(leer(datos(c) / "zelto.log.1"), "generación anterior");
        }
        EXPECT_EQ(log.substr(log.size() - linea.size()), linea);
    }
}

TEST(Inicio, RemovalSwitchWinsAndStartsNothing) {
    CarpetaTemporal c;
    // The switch is in capitals and in the middle, so neither its case nor its place may matter.
    Host h(c.ruta, {"--portable", "--DESINSTALAR", "--sin-ventana"});
    ASSERT_TRUE(h.terminado(5000ms));
    EXPECT_EQ(h.codigo, 0);
    EXPECT_FALSE(fs::exists(datos(c) / "instancia.json"));
    // No connection is possible, so no server was left running.
    EXPECT_LT(conectar(), 0);
}

TEST(Opciones, SwitchesInAnyCaseAndPosition) {
    // A switch must match whole apart from its case: "--portable=1" or a trailing space does not
    // count, and unknown arguments are passed over without an error. The last case shows that the
    // parser reports all three switches together; which one wins is decided later.
    struct Caso {
        std::vector<std::string> args;
        bool desinstalar, portable, sinVentana;
    } casos[] = {
        {{}, false, false, false},
        {{"--PORTABLE"}, false, true, false},
        {{"x", "--Sin-Ventana", "y"}, false, false, true},
        {{"--portable=1", "-portable", "portable", "--sin-ventana "}, false, false, false},
        {{"--sin-ventana", "--DesInstalar", "--portable"}, true, true, true},
    };
    for (const auto& c : casos) {
        auto o = zelto::leerOpciones(c.args);
        EXPECT_EQ(o.desinstalar, c.desinstalar);
        EXPECT_EQ(o.portable, c.portable);
        EXPECT_EQ(o.sinVentana, c.sinVentana);
    }
}

} // namespace
