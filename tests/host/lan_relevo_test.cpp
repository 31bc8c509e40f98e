// The LAN server over real sockets with a relay in this process: the checks in order, the
// refusals, the size limits, the busy places, the page's answers, and switching off.
#include "estado.h"
#include "lan.h"
#include "proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <future>

using namespace prueba;
using namespace zelto;

namespace {

// Twelve lower-case hexadecimal digits. A body is this id, a dot and the content, so the prefix
// takes 13 bytes.
const std::string PAR = "0123456789ab";

// A long-poll answer caught in this process.
class Sondeo : public LlamadaAPI {
  public:
    // There is no connection behind this object to read from, so it calls back at once with false
    // and an empty text.
    void leerCuerpo(std::uint64_t, std::function<void(bool, std::string)> listo) override {
        listo(false, "");
    }
    void responder(zelto::Respuesta r) override {
        std::lock_guard c(m_);
        // Only the first answer is kept; a later one is dropped without changing what esperar
        // returns.
        if (!r_) r_ = std::move(r);
        cv_.notify_all();
    }
    void alCerrar(std::function<void()> f) override {
        std::lock_guard c(m_);
        alCerrar_ = std::move(f);
    }
    // The page goes away while it waits.
    void cerrar() {
        std::function<void()> f;
        {
            std::lock_guard c(m_);
            cerrado_ = true;
            // The callback is moved out under the lock and run after it is released. It may lead
            // back into this object, and locking m_ twice from one thread would deadlock. Once an
            // answer has arrived there is nothing to cancel, so it is not called.
            if (!r_) f = std::move(alCerrar_);
            cv_.notify_all();
        }
        if (f) f();
    }
    // The answer, or nothing when closed first.
    std::optional<zelto::Respuesta> esperar() {
        std::unique_lock c(m_);
        // The condition is tested before sleeping, so an answer or a close that came before this
        // call is not missed. If both happened, the answer is returned.
        cv_.wait(c, [&] { return r_.has_value() || cerrado_; });
        return r_;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<zelto::Respuesta> r_;
    std::function<void()> alCerrar_;
    bool cerrado_ = false;
};

// The page's relay loop in a thread: takes each request and answers with `contestar`.
class PaginaFalsa {
  public:
    using Contestar = std::function<std::pair<int, std::string>(const nlohmann::json&)>;
    PaginaFalsa(Relay& relay, Contestar c)
        : relay_(relay), contestar_(std::move(c)), hilo_([this] { bucle(); }) {}
    // Stopping and closing the current poll happen under the same lock that bucle uses to publish
    // a poll. Either bucle sees seguir_ as false and leaves, or its poll is already in actual_ and
    // is closed here. Without the close, the join could wait forever on an idle relay.
    ~PaginaFalsa() {
        {
            std::lock_guard c(m_);
            seguir_ = false;
            if (actual_) actual_->cerrar();
        }
        hilo_.join();
    }
    std::vector<nlohmann::json> recibidos() {
        std::lock_guard c(m_);
        return recibidos_;
    }

  private:
    void bucle() {
        for (;;) {
            auto s = std::make_shared<Sondeo>();
            {
                std::lock_guard c(m_);
                if (!seguir_) return;
                actual_ = s;
            }
            relay_.esperarPedido(s);
            auto r = s->esperar();
            // A poll that was closed or ended without a request goes round again; the check at the
            // top of the loop decides whether to stop.
            if (!r || r->result_int() != 200) continue;
            auto j = nlohmann::json::parse(r->body());
            {
                std::lock_guard c(m_);
                // Only the first 40 characters of the body are kept, so the 120 MiB test does not
                // store a second copy of its body.
                recibidos_.push_back(
                    {{"ruta", j["ruta"]}, {"cuerpo", j["cuerpo"].get<std::string>().substr(0, 40)}});
            }
            // The answer is worked out without holding m_, so recibidos can be called from the
            // test meanwhile.
            auto [estado, cuerpo] = contestar_(j);
            relay_.responder(j["id"], estado, cuerpo);
        }
    }
    Relay& relay_;
    Contestar contestar_;
    std::mutex m_;
    bool seguir_ = true;
    std::shared_ptr<Sondeo> actual_;
    std::vector<nlohmann::json> recibidos_;
    // Declared last so that the mutex, the flag and the list exist before the thread starts using
    // them.
    std::thread hilo_;
};

// Runs the real server on its own thread, while the test thread plays the phone and, directly or
// through PaginaFalsa, the page. The clock and estado() are shared by the whole process, so the
// destructor puts them back for the next test.
class LanRelevo : public ::testing::Test {
  protected:
    LanRelevo() {
        fijarReloj([this] { return ahora.load(); });
        // Activity equal to the current time makes the window count as open. The clock stands
        // still unless a test moves it, so it stays open however long the test takes.
        estado().ultimaActividad = ahora.load();
        relay.configurar(true, "pc-1", "Oficina <central>", {PAR});
        std::string error;
        // Port 0 lets the system choose a free one, which conectarTelefono then asks the server
        // for.
        servidor = ServidorLAN::abrir(io, 0, relay, error);
        EXPECT_TRUE(servidor) << error;
        hilo = std::thread([this] { io.run(); });
    }
    // The order matters: the server is closed while its thread still runs, then the loop is
    // stopped and joined, and only then is the clock restored, because the clock function reads a
    // member of this object. The server may already be gone when a test has reset it.
    ~LanRelevo() override {
        if (servidor) servidor->cerrar();
        guarda.reset();
        io.stop();
        hilo.join();
        fijarReloj(nullptr);
        estado().ultimaActividad = 0;
    }

    int conectarTelefono() { return conectar(servidor->puerto()); }
    // Connection: close makes the server end the connection after answering, which is what
    // recibirHastaCierre waits for.
    std::string peticion(const std::string& metodo, const std::string& ruta, const std::string& cuerpo) {
        return metodo + " " + ruta +
               " HTTP/1.1\r\nHost: pc\r\nContent-Length: " + std::to_string(cuerpo.size()) +
               "\r\nConnection: close\r\n\r\n" + cuerpo;
    }
    prueba::Respuesta telefono(const std::string& metodo, const std::string& ruta,
                               const std::string& cuerpo = "") {
        int s = conectarTelefono();
        // Sent from another thread: a refusal may come before the body is all out.
        std::thread envio([&] { enviar(s, peticion(metodo, ruta, cuerpo)); });
        auto r = analizar(recibirHastaCierre(s, 20000ms));
        // The sender uses the socket and the arguments by reference, so it must finish before the
        // socket is closed and the function returns.
        envio.join();
        close(s);
        return r;
    }

    // Atomic because the test thread moves it while the server's thread reads it.
    std::atomic<std::int64_t> ahora{1'000'000'000'000};
    boost::asio::io_context io;
    // Keeps io.run() from returning when no work is pending, for example between two phones.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guarda =
        boost::asio::make_work_guard(io);
    TemporizadorAsio reloj{io};
    std::atomic<int> ids{0};
    // The relay gets its view of the page from these three functions: whether it is alive, how the
    // count of waiting polls changes, and the next request id, which here runs pedido1, pedido2
    // and so on.
    Relay relay{reloj,
                {[] { return zelto::paginaViva(); }, [](int d) { estado().paginasEsperando += d; },
                 [this] { return "pedido" + std::to_string(++ids); }}};
    std::shared_ptr<ServidorLAN> servidor;
    std::thread hilo;
};

} // namespace

TEST_F(LanRelevo, RutasYMetodos) {
    struct Caso {
        std::string metodo, ruta;
        int estado;
        std::string cuerpo;
    };
    // No page is running, so these answers come from the server itself. A known path with the
    // wrong method gives 405, an unknown path 404 whatever the method.
    const Caso casos[] = {
        {"GET", "/zelto/sync", 405, "método\n"},
        {"PUT", "/zelto/fotos-bajar", 405, "método\n"},
        {"POST", "/zelto/otra", 404, "404 page not found\n"},
        {"POST", "/api/info", 404, "404 page not found\n"},
        {"GET", "/", 404, "404 page not found\n"},
    };
    for (const auto& c : casos) {
        auto r = telefono(c.metodo, c.ruta);
        EXPECT_EQ(r.estado, c.estado) << c.metodo << " " << c.ruta;
        EXPECT_EQ(r.cuerpo, c.cuerpo) << c.metodo << " " << c.ruta;
        EXPECT_EQ(r.cabecera("cache-control"), "no-store") << c.ruta;
    }
}

TEST_F(LanRelevo, CabecerasGrandesOMalFormadas) {
    struct Caso {
        std::string nombre, bytes;
        int estado;
    };
    // The limit is 16384 bytes: the first case sends 17043 and the second 16043, counting the
    // request line and the other header. The garbage case gives its length, 9, because it contains
    // a zero byte that would otherwise end the string early.
    const Caso casos[] = {
        {"headers over 16 KiB",
         "GET /zelto/hola HTTP/1.1\r\nHost: pc\r\nX: " + std::string(17000, 'a') + "\r\n\r\n", 431},
        {"headers just under",
         "GET /zelto/hola HTTP/1.1\r\nHost: pc\r\nX: " + std::string(16000, 'a') + "\r\n\r\n", 200},
        {"garbage", std::string("\x16\x03\x01\x02\x00\r\n\r\n", 9), 400},
        {"cut half-way", "POST /zelto/sy", 0},
    };
    for (const auto& c : casos) {
        int s = conectarTelefono();
        enviar(s, c.bytes);
        // Closes only the sending side: the server sees the end of the input and can still answer.
        // The request cut half-way gets no answer, which reads as status 0.
        shutdown(s, SHUT_WR);
        auto r = analizar(recibirHastaCierre(s, 3000ms));
        close(s);
        EXPECT_EQ(r.estado, c.estado) << c.nombre;
    }
    // The same server must still serve a normal phone after all the bad input.
    EXPECT_EQ(telefono("GET", "/zelto/hola").estado, 200);
}

TEST_F(LanRelevo, SaludoDiceSiLaVentanaEstaAbierta) {
    // The query string must not affect the route, and the angle brackets of the name must arrive
    // escaped in the JSON.
    for (const char* metodo : {"GET", "POST"}) {
        auto r = telefono(metodo, "/zelto/hola?x=1");
        EXPECT_EQ(r.estado, 200);
        EXPECT_EQ(r.cabecera("cache-control"), "no-store");
        EXPECT_EQ(
            r.cuerpo,
            "{\"app\":\"Zelto\",\"id\":\"pc-1\",\"nombre\":\"Oficina \\u003ccentral\\u003e\",\"v\":\"2.7\","
            "\"ventana\":true}\n");
    }
    // 40 s without any call and no long-poll waiting: the window counts as closed.
    ahora += 40'000;
    EXPECT_EQ(nlohmann::json::parse(telefono("GET", "/zelto/hola").cuerpo)["ventana"], false);
    EXPECT_EQ(telefono("POST", "/zelto/sync", PAR + ".x").cuerpo, "ventana\n");
    // The pairing check comes first.
    EXPECT_EQ(telefono("POST", "/zelto/sync", "ffffffffffff.x").cuerpo, "par\n");
}

TEST_F(LanRelevo, CuerposMalFormadosOAjenos) {
    struct Caso {
        std::string cuerpo;
        int estado;
        std::string palabra;
    };
    // The id is checked by shape first and then against the paired ones. Capital letters fail the
    // shape, and so does "0123456789a.xy", whose dot comes after eleven digits instead of twelve.
    // A well-formed id that is not paired gives 403.
    const Caso casos[] = {
        {"", 400, "formato\n"},
        {PAR + ".", 400, "formato\n"},
        {PAR + "xy", 400, "formato\n"},
        {"0123456789AB.x", 400, "formato\n"},
        {"0123456789a.xy", 400, "formato\n"},
        {"ffffffffffff.x", 403, "par\n"},
        // Paired, but more than a pairing id, dots and Base64: never handed to the page, whose
        // JSON would carry a control byte as six characters.
        {PAR + "." + std::string(64, '\x01'), 400, "formato\n"},
        {PAR + ".j.QUJD REVG", 400, "formato\n"},
        {PAR + ".j.QUJD\nREVG", 400, "formato\n"},
        {PAR + ".{\"x\":\"<b>\"}", 400, "formato\n"},
        {PAR + ".j.QUJD\xc3\xb1", 400, "formato\n"},
        // Unknown devices are refused on their id, whatever follows.
        {"ffffffffffff." + std::string(8, '\0'), 403, "par\n"},
    };
    // The page would answer 200 to anything, so a bad body that got through would show both in the
    // status and in recibidos.
    PaginaFalsa pagina(relay, [](const nlohmann::json&) { return std::pair{200, std::string("ok")}; });
    for (const auto& c : casos) {
        auto r = telefono("POST", "/zelto/sync", c.cuerpo);
        EXPECT_EQ(r.estado, c.estado) << c.cuerpo;
        EXPECT_EQ(r.cuerpo, c.palabra) << c.cuerpo;
    }
    // Must be checked before the valid request below, which does reach the page and is recorded.
    EXPECT_TRUE(pagina.recibidos().empty());
    // The whole Base64 alphabet, padding and dots pass.
    EXPECT_EQ(telefono("POST", "/zelto/sync", PAR + ".z.AZaz09+/==.Zm9v").cuerpo, "ok");
}

TEST_F(LanRelevo, UnpairedTricklesHoldNoPlace) {
    // Four unknown devices announce a large body and send it a byte at a time; a fifth
    // connection, paired, trickles after its id.
    auto lento = [&](const std::string& inicio) {
        int s = conectarTelefono();
        enviar(s, "POST /zelto/sync HTTP/1.1\r\nHost: pc\r\nContent-Length: 100000000\r\n\r\n" + inicio);
        return s;
    };
    std::vector<int> ajenos;
    // Five digits leave the id seven short. At one byte every 300 ms it becomes whole after about
    // 2 seconds.
    for (int i = 0; i < 4; ++i)
        ajenos.push_back(lento("fffff"));
    int parGoteando = lento(PAR + ".");
    std::atomic<bool> seguir{true};
    std::thread goteo([&] {
        for (int k = 0; seguir; ++k) {
            for (int s : ajenos)
                enviar(s, "f");
            enviar(parGoteando, "A");
            std::this_thread::sleep_for(300ms);
        }
    });

    // The paired phone syncs again and again while they trickle.
    PaginaFalsa pagina(relay, [](const nlohmann::json&) { return std::pair{200, std::string("ok")}; });
    // The three syncs take about one second, so the four unknown ids are still incomplete
    // meanwhile. If each held one of the four places, these requests would be answered as busy.
    for (int i = 0; i < 3; ++i) {
        auto r = telefono("POST", "/zelto/sync", PAR + ".j.QUJD");
        EXPECT_EQ(r.estado, 200) << r.cuerpo;
        std::this_thread::sleep_for(300ms);
    }
    // An unknown id is refused as soon as it is whole, before the rest of the body.
    for (int s : ajenos) {
        auto r = analizar(recibirHastaCierre(s, 5000ms));
        EXPECT_EQ(r.estado, 403);
        EXPECT_EQ(r.cuerpo, "par\n");
    }
    // A paired trickle far below the minimum rate is cut after the grace (the time-out closes
    // the connection, so no answer can follow).
    auto desde = std::chrono::steady_clock::now();
    // About three bytes a second against an announced 100,000,000 could never finish, so the
    // server has to cut it. The empty result shows that it closed without an answer.
    EXPECT_EQ(recibirHastaCierre(parGoteando, 15000ms), "");
    EXPECT_LT(std::chrono::steady_clock::now() - desde, 12s) << "cut at the grace, not at the read time-out";
    // The trickling thread is joined before the sockets are closed; otherwise it could write to a
    // descriptor number already reused by another connection.
    seguir = false;
    goteo.join();
    for (int s : ajenos)
        close(s);
    close(parGoteando);
}

TEST_F(LanRelevo, LaRespuestaDeLaPaginaLlegaAlTelefono) {
    struct Caso {
        int estadoPagina, estadoTelefono;
    };
    // 99, 600 and -1 are not valid HTTP statuses and reach the phone as 500, while 599 passes
    // unchanged. The page's body is delivered in every case.
    const Caso casos[] = {{409, 409}, {99, 500}, {600, 500}, {200, 200}, {599, 599}, {-1, 500}};
    for (const auto& c : casos) {
        // A new page for each case: its destructor joins the thread at the end of the pass, before
        // the case it refers to changes.
        PaginaFalsa pagina(relay, [&](const nlohmann::json& j) {
            return std::pair{c.estadoPagina,
                             "eco:" + j["ruta"].get<std::string>() + ":" + j["cuerpo"].get<std::string>()};
        });
        auto r = telefono("POST", "/zelto/fotos-subir", PAR + ".x");
        EXPECT_EQ(r.estado, c.estadoTelefono) << c.estadoPagina;
        // The page receives the route without its /zelto/ prefix, and the body whole, pairing id
        // included.
        EXPECT_EQ(r.cuerpo, "eco:fotos-subir:" + PAR + ".x") << c.estadoPagina;
        EXPECT_EQ(r.cabecera("content-type"), "text/plain; charset=utf-8");
        EXPECT_EQ(r.cabecera("cache-control"), "no-store");
    }
}

TEST_F(LanRelevo, LimiteDeCientoVeinteMiB) {
    PaginaFalsa pagina(relay, [](const nlohmann::json& j) {
        return std::pair{200, std::to_string(j["cuerpo"].get_ref<const std::string&>().size())};
    });
    // 120 MiB is 120 × 1024 × 1024 = 125829120 bytes, and the 13 taken off are the id and its dot.
    // This body is exactly at the limit, and the one byte added below takes it over.
    std::string cuerpo = PAR + "." + std::string(125829120 - 13, 'A');
    auto r = telefono("POST", "/zelto/sync", cuerpo);
    EXPECT_EQ(r.estado, 200);
    EXPECT_EQ(r.cuerpo, "125829120");
    cuerpo.push_back('A');
    r = telefono("POST", "/zelto/sync", cuerpo);
    EXPECT_EQ(r.estado, 413);
    EXPECT_EQ(r.cuerpo, "tamaño\n");
    // Still one request: the oversized body was refused without reaching the page.
    EXPECT_EQ(pagina.recibidos().size(), 1u);
}

TEST_F(LanRelevo, ElQuintoTelefonoOcupadoAntesDeLeerSuCuerpo) {
    // Four phones that announce a body and hold it back keep the four places.
    std::vector<int> lentos;
    for (int i = 0; i < 4; ++i) {
        lentos.push_back(conectarTelefono());
        // The whole paired id is sent, and that is what earns a place; the other 88 announced
        // bytes never come.
        enviar(lentos.back(), "POST /zelto/sync HTTP/1.1\r\nHost: pc\r\nContent-Length: 100\r\n\r\n" + PAR);
    }
    // A connection can be open before the server has read from it, so this gives it time to hand
    // out the four places.
    std::this_thread::sleep_for(200ms);
    int quinto = conectarTelefono();
    // No byte of the body is sent, so the refusal can depend only on the headers and the places
    // taken.
    enviar(quinto, "POST /zelto/sync HTTP/1.1\r\nHost: pc\r\nContent-Length: 100\r\n\r\n");
    auto r = analizar(recibirHastaCierre(quinto, 3000ms));
    EXPECT_EQ(r.estado, 503);
    EXPECT_EQ(r.cuerpo, "ocupado\n");
    close(quinto);

    // A phone that gives up hands its place back.
    close(lentos.back());
    // Taken off the list so that the loop at the end does not close the same descriptor twice.
    lentos.pop_back();
    std::this_thread::sleep_for(200ms);
    PaginaFalsa pagina(relay, [](const nlohmann::json&) { return std::pair{200, std::string("ok")}; });
    EXPECT_EQ(telefono("POST", "/zelto/sync", PAR + ".x").cuerpo, "ok");
    for (int s : lentos)
        close(s);
}

TEST_F(LanRelevo, DosRespuestasParaUnPedidoGanaLaPrimera) {
    auto s = std::make_shared<Sondeo>();
    // The poll waits before the phone calls, so the request goes straight to it, and the test
    // itself acts as the page.
    relay.esperarPedido(s);
    int t = conectarTelefono();
    enviar(t, peticion("POST", "/zelto/sync", PAR + ".x"));
    auto j = nlohmann::json::parse(s->esperar()->body());
    relay.responder(j["id"], 201, "primera");
    // The first answer ended the request, so this one finds nothing to answer and must not change
    // what the phone gets.
    relay.responder(j["id"], 202, "segunda");
    auto r = analizar(recibirHastaCierre(t));
    close(t);
    EXPECT_EQ(r.estado, 201);
    EXPECT_EQ(r.cuerpo, "primera");
}

TEST_F(LanRelevo, ApagarCierraLaConexionDelTelefonoQueEspera) {
    auto s = std::make_shared<Sondeo>();
    relay.esperarPedido(s);
    int t = conectarTelefono();
    enviar(t, peticion("POST", "/zelto/sync", PAR + ".x"));
    auto j = nlohmann::json::parse(s->esperar()->body());
    relay.configurar(false, "pc-1", "Oficina", {PAR});
    servidor->cerrar();
    // The waiting phone sees its connection close with no bytes, not an error answer.
    EXPECT_EQ(recibirHastaCierre(t, 3000ms), "");
    close(t);
    // Nothing listens any more, so connecting fails with a negative value and there is no socket
    // to close.
    EXPECT_LT(conectarTelefono(), 0);
    // Its request ended: a late answer goes nowhere.
    relay.responder(j["id"], 200, "tarde");
    servidor.reset();
}

TEST_F(LanRelevo, ApagadaAntesQueNada) {
    relay.configurar(false, "pc-1", "Oficina", {PAR});
    // The port is still open here; only the relay is off. That check comes before the route, so
    // even /nada gives 503 instead of 404, and the greeting is refused too.
    for (const char* ruta : {"/zelto/hola", "/zelto/sync", "/nada"}) {
        auto r = telefono("POST", ruta, PAR + ".x");
        EXPECT_EQ(r.estado, 503) << ruta;
        EXPECT_EQ(r.cuerpo, "apagada\n") << ruta;
    }
}

TEST_F(LanRelevo, ElTelefonoQueSeVaTerminaSuPedido) {
    int t = conectarTelefono();
    enviar(t, peticion("POST", "/zelto/sync", PAR + ".seVa"));
    // Time for the request to enter the queue, where it stays because no page is asking yet. The
    // second pause lets the server notice that the phone has gone.
    std::this_thread::sleep_for(200ms);
    close(t);
    std::this_thread::sleep_for(200ms);
    // The queue no longer holds it: the next phone's request is the one the page gets.
    PaginaFalsa pagina(relay, [](const nlohmann::json&) { return std::pair{200, std::string("ok")}; });
    EXPECT_EQ(telefono("POST", "/zelto/sync", PAR + ".queda").cuerpo, "ok");
    auto r = pagina.recibidos();
    // Had the abandoned request stayed in the queue, the page would have received it too and the
    // list would hold two.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["cuerpo"], PAR + ".queda");
}

TEST(IpsLocales, PrioridadesYNombresVirtuales) {
    struct Caso {
        std::string nombre;
        std::vector<plataforma::Interfaz> interfaces;
        std::vector<std::string> esperado;
    };
    using I = plataforma::Interfaz;
    const Caso casos[] = {
        {"wsl after wifi whatever the order",
         {I{"vEthernet (WSL)", true, false, {"172.20.0.1"}}, I{"Wi-Fi", true, false, {"192.168.1.5"}}},
         {"192.168.1.5", "172.20.0.1"}},
        {"ranges, then system order among equals",
         {I{"eth0", true, false, {"8.8.4.4", "172.32.0.1", "172.31.9.9", "10.1.2.3"}},
          I{"eth1", true, false, {"192.168.0.2", "10.0.0.9"}}},
         {"192.168.0.2", "10.1.2.3", "10.0.0.9", "172.31.9.9"}},
        {"down, loopback, link-local and IPv6 skipped; mapped IPv4 kept",
         {I{"eth0", false, false, {"192.168.5.5"}}, I{"lo", true, true, {"127.0.0.1"}},
          I{"eth1", true, false, {"169.254.3.3", "127.0.0.2", "fe80::1", "::ffff:10.9.9.9"}}},
         {"10.9.9.9"}},
        {"every virtual name lower-cased",
         {I{"Docker0", true, false, {"192.168.9.1"}}, I{"TAILSCALE", true, false, {"10.5.5.5"}},
          I{"br-1a2b", true, false, {"192.168.7.1"}}, I{"enp3s0", true, false, {"203.0.113.4"}}},
         {"203.0.113.4", "192.168.9.1", "192.168.7.1", "10.5.5.5"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ipsLocales(c.interfaces), c.esperado) << c.nombre;
}
