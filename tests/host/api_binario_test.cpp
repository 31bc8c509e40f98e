// The host API of the real program over loopback: the checks in order, every route, the files
// it saves and what it hands to the system (seen through a stand-in xdg-open that records).
#include "proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <random>

using namespace prueba;
using json = nlohmann::json;

namespace {

// Drives one running host process through raw HTTP requests and checks its answers, its log, its
// saved files and what it passes to xdg-open. The suite starts the host once, so its settings, its
// folder and the count of openings already seen carry over from one test to the next. Tests that
// look at openings therefore first discard the earlier ones, and those that turn synchronisation
// on turn it off at the end. Most requests go through apiJSON, which builds on api and the token
// read at start-up.
constexpr int PUERTO_SYNC = 47999;

// The members are static because the host outlives each test object: it starts before the first
// test and ends after the last.
class ApiBinario : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        carpeta = new CarpetaTemporal;
        // This folder goes first in the host's PATH below, so the script is found ahead of a real
        // xdg-open.
        fs::path bin = carpeta->ruta / "bin";
        // it also notes what it was handed beyond the standard streams
        escribir(bin / "xdg-open",
                 "#!/bin/sh\nfor f in /proc/$$/fd/*; do case ${f##*/} in 0|1|2) ;; *) readlink \"$f\";; "
                 "esac; done >> '" +
                     (carpeta->ruta / "heredados.txt").string() + "'\nprintf '%s\\n' \"$*\" >> '" +
                     (carpeta->ruta / "abiertos.txt").string() + "'\n",
                 fs::perms::owner_all);
        // Port, documents folder and PATH are set through the environment, which keeps what the
        // tests save inside the temporary folder.
        host = new Host(carpeta->ruta, {"--sin-ventana", "--portable"},
                        {{"PATH", bin.string() + ":" + std::getenv("PATH")},
                         {"ZELTO_PUERTO_SYNC", std::to_string(PUERTO_SYNC)},
                         {"XDG_DOCUMENTS_DIR", (carpeta->ruta / "Documentos").string()}});
        ASSERT_TRUE(host->esperarServicio()) << host->errores();
        // Read only after the service answers, so that the instance file is there to parse. Every
        // later request needs this token.
        token = json::parse(leer(datos() / "instancia.json"))["token"];
    }
    static void TearDownTestSuite() {
        // The host goes first, since its data and the script it runs are in the folder.
        delete host;
        delete carpeta;
    }
    static fs::path datos() { return carpeta->ruta / "ZeltoRorizedod"; }
    static fs::path documentos() { return carpeta->ruta / "Documentos" / "Zelto"; }

    // `extra` must hold complete header lines, each with its own "\r\n", because it is placed
    // directly before Content-Length. That length is in bytes, so accented text is counted
    // correctly.
    static Respuesta api(const std::string& ruta, const std::string& cuerpo = "{}",
                         const std::string& metodo = "POST", const std::string& extra = "") {
        return analizar(crudo(metodo + " /api/" + ruta +
                                  " HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token + "\r\n" + extra +
                                  "Content-Length: " + std::to_string(cuerpo.size()) +
                                  "\r\nConnection: close\r\n\r\n" + cuerpo,
                              30000ms));
    }
    static json apiJSON(const std::string& ruta, const json& cuerpo) {
        auto r = api(ruta, cuerpo.dump());
        // A wrong status is recorded but does not end the test. Refusals such as a bad address
        // must also arrive as 200, with the failure told in the body.
        EXPECT_EQ(r.estado, 200) << ruta << " " << r.cuerpo;
        // With exceptions off, a body that is not JSON gives a discarded value here instead of
        // throwing.
        return json::parse(r.cuerpo, nullptr, false);
    }
    // The lines the stand-in xdg-open recorded since the last call.
    static std::vector<std::string> abiertos(std::size_t esperados = 0) {
        // Kept across calls and tests, so a test starts with a bare abiertos() to skip what
        // earlier ones left.
        static std::size_t vistos = 0;
        std::vector<std::string> lineas;
        // The script is a process of its own and may write late. With 3 lines seen and 2 expected,
        // reading repeats until there are 5 lines, or gives up after 100 tries 20 ms apart, about
        // two seconds.
        for (int i = 0; i < 100; ++i) {
            std::istringstream s(leer(carpeta->ruta / "abiertos.txt"));
            // Each try reads the whole file again, so the lines of the previous try must go.
            lineas.clear();
            for (std::string l; std::getline(s, l);)
                lineas.push_back(l);
            if (lineas.size() >= vistos + esperados) break;
            std::this_thread::sleep_for(20ms);
        }
        if (esperados == 0) std::this_thread::sleep_for(300ms);
        // The min keeps the start inside the vector if the file has fewer lines than were seen
        // before. Lines beyond the expected number are returned too, so an extra opening makes a
        // comparison fail.
        std::vector<std::string> nuevas(lineas.begin() + std::min(vistos, lineas.size()), lineas.end());
        vistos = lineas.size();
        return nuevas;
    }
    static std::string registro() { return leer(datos() / "zelto.log"); }

    static inline CarpetaTemporal* carpeta = nullptr;
    static inline Host* host = nullptr;
    static inline std::string token;
};

} // namespace

TEST_F(ApiBinario, ChequeosEnOrden) {
    struct Caso {
        std::string nombre, metodo, ruta, cuerpo, cabeceras;
        int estado;
        std::string palabra;
    };
    std::string corto = token.substr(0, token.size() - 1);
    std::string otro = token;
    // The last character is swapped for one that surely differs: '0' becomes '1', anything else
    // becomes '0'. The length stays right, so only the content can be refused.
    otro.back() = otro.back() == '0' ? '1' : '0';
    // Several rows break two rules at once, and the answer shows which check comes first: a GET
    // without a body gives 405 and not 400, and a bad token on an unknown route gives 403 and not
    // 404.
    const Caso casos[] = {
        {"token one short", "POST", "info", "{}", "X-Zelto: " + corto + "\r\n", 403, "token\n"},
        {"token one byte off", "POST", "info", "{}", "X-Zelto: " + otro + "\r\n", 403, "token\n"},
        {"no token", "POST", "info", "{}", "X-Zelto: \r\n", 403, "token\n"},
        {"origin localhost", "POST", "info", "{}", "Origin: http://localhost:47811\r\n", 403, "origen\n"},
        {"origin without port", "POST", "info", "{}", "Origin: http://127.0.0.1\r\n", 403, "origen\n"},
        {"GET of info", "GET", "info", "", "", 405, "método\n"},
        {"empty body", "POST", "info", "", "", 400, "json\n"},
        {"array body", "POST", "info", "[1]", "", 400, "json\n"},
        {"broken body", "POST", "info", "{\"a\":", "", 400, "json\n"},
        {"unknown route", "POST", "nada", "{}", "", 404, "404 page not found\n"},
        {"route in capitals", "POST", "INFO", "{}", "", 404, "404 page not found\n"},
        {"token checked before the route", "POST", "nada", "{}", "X-Zelto: x\r\n", 403, "token\n"},
    };
    for (const auto& c : casos) {
        std::string cab = c.cabeceras;
        // Built by hand because api() always sends the valid token. Here it is added only when the
        // row brings no X-Zelto of its own; the "no token" row sends that header empty.
        std::string crudoPedido =
            c.metodo + " /api/" + c.ruta + " HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n" +
            (cab.find("X-Zelto") == std::string::npos ? "X-Zelto: " + token + "\r\n" : "") + cab +
            "Content-Length: " + std::to_string(c.cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + c.cuerpo;
        auto r = analizar(crudo(crudoPedido));
        EXPECT_EQ(r.estado, c.estado) << c.nombre;
        EXPECT_EQ(r.cuerpo, c.palabra) << c.nombre;
    }
}

TEST_F(ApiBinario, CuerposAceptadosEInformacion) {
    // An object is not required: "null" passes as well, and text after the first JSON value is
    // ignored. The Origin sent here is the host's own address with its port, the form that is
    // accepted.
    for (const char* cuerpo : {"{}", "null", "{\"x\":1} lo que sigue no se lee", " {} "}) {
        auto r = api("info", cuerpo, "POST", "Origin: http://127.0.0.1:47811\r\n");
        ASSERT_EQ(r.estado, 200) << cuerpo;
        EXPECT_EQ(r.cabecera("cache-control"), "no-store");
        auto j = json::parse(r.cuerpo);
        EXPECT_EQ(j["ok"], true);
        EXPECT_EQ(j["version"], "2.7");
        EXPECT_EQ(j["equipo"], "PC-PRUEBA");
        EXPECT_EQ(j["usuario"], "prueba");
        EXPECT_EQ(fs::path(j["docs"].get<std::string>()), documentos());
        EXPECT_TRUE(j["ips"].is_array());
        EXPECT_LE(j["ips"].size(), 4u);
    }
}

TEST_F(ApiBinario, AbrirSoloDireccionesPermitidas) {
    // Discards earlier openings, so that the emptiness check after the refused addresses speaks of
    // these alone.
    abiertos();
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "https:/solo/ruta", "https:", "https://",
          "ftp://x.org", "sin-esquema", "", "http://x.org/%zz", "https://a b.org"}) {
        EXPECT_EQ(apiJSON("abrir", {{"url", url}}), (json{{"ok", false}, {"error", "url"}})) << url;
    }
    EXPECT_TRUE(abiertos().empty());
    const std::vector<std::string> buenas = {"tel:+591 70000000", "mailto:", "whatsapp://send?text=hola",
                                             "HTTPS://Example.org/a?b=1", "http://192.168.1.5:8080/"};
    for (const auto& url : buenas)
        EXPECT_EQ(apiJSON("abrir", {{"url", url}}), (json{{"ok", true}})) << url;
    auto vistos = abiertos(buenas.size());
    // Each address is opened by a separate process, so the order of the recorded lines is not
    // fixed. Both lists are sorted before comparing.
    std::sort(vistos.begin(), vistos.end());
    auto esperadas = buenas;
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(vistos, esperadas);
}

TEST_F(ApiBinario, LoQueSeAbreNoHeredaLosPuertos) {
    // with both servers listening, what the system opens gets none of the program's sockets
    ASSERT_EQ(
        apiJSON("sync/config",
                {{"activo", true}, {"id", "pc"}, {"nombre", "Oficina"}, {"pares", json::array()}})["activo"],
        true);
    abiertos();
    EXPECT_EQ(apiJSON("abrir", {{"url", "https://example.org/"}}), (json{{"ok", true}}));
    EXPECT_EQ(abiertos(1), std::vector<std::string>{"https://example.org/"});
    // The script writes its descriptor list before the address, so once abiertos(1) has seen the
    // address this file is complete for that opening. An inherited socket would show as a link
    // beginning with "socket:". The file gathers the openings of the whole suite.
    const std::string heredados = leer(carpeta->ruta / "heredados.txt");
    EXPECT_EQ(heredados.find("socket:"), std::string::npos) << heredados;
    // Frees the port for the tests that follow.
    apiJSON("sync/config", {{"activo", false}});
}

TEST_F(ApiBinario, IdiomaYFirewallEnConfig) {
    // An unknown language is answered with ok but saves nothing. The next check relies on
    // config.json not having been written earlier in the shared folder.
    EXPECT_EQ(apiJSON("idioma", {{"lang", "fr"}}), (json{{"ok", true}}));
    EXPECT_FALSE(fs::exists(datos() / "config.json"));
    EXPECT_EQ(apiJSON("idioma", {{"lang", "pt"}}), (json{{"ok", true}}));
    // Compared byte for byte: two spaces of indentation and no newline at the end.
    EXPECT_EQ(leer(datos() / "config.json"), "{\n  \"idioma\": \"pt\"\n}");

    // This system's firewall is not managed here: a clear failure, never a false success.
    auto r = apiJSON("firewall", json::object());
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find("47999"), std::string::npos) << r;
    EXPECT_NE(registro().find("firewall: " + r["error"].get<std::string>()), std::string::npos);
    // The failed firewall request must leave the saved settings as they were.
    EXPECT_EQ(leer(datos() / "config.json"), "{\n  \"idioma\": \"pt\"\n}");

    // The language now in use shows in the texts the host gives, such as the sync port message.
    int ocupante = socket(AF_INET6, SOCK_STREAM, 0);
    // The zeroed address is the IPv6 wildcard, so the port is taken for the whole machine and not
    // for one interface.
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(PUERTO_SYNC);
    // The port must be taken before the host is asked to use it; otherwise activation could
    // succeed and the checks below would mean nothing.
    ASSERT_EQ(bind(ocupante, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    listen(ocupante, 1);
    auto estado = apiJSON("sync/config", {{"activo", true}, {"pares", json::array()}});
    // Released as soon as the answer is in, so later tests can use the port whatever the checks
    // say.
    close(ocupante);
    EXPECT_EQ(estado["ok"], false);
    // A failed start must leave synchronisation reported as off, not as on with an error.
    EXPECT_EQ(estado["activo"], false);
    EXPECT_NE(estado["error"].get<std::string>().find("47999"), std::string::npos);
    EXPECT_EQ(estado["error"].get<std::string>().find("Otro programa"), std::string::npos)
        << "not Spanish any more";
    // The language belongs to the shared host, so it is set back for the other tests.
    EXPECT_EQ(apiJSON("idioma", {{"lang", "es"}}), (json{{"ok", true}}));
}

TEST_F(ApiBinario, SyncConfigFiltraParesYRegistra) {
    // Of the four entries only "0123456789ab" is kept: "abc" is too short, the third has capitals
    // and 7 is not a string. The log line below therefore counts one linked device.
    auto estado = apiJSON("sync/config", {{"activo", true},
                                          {"id", "pc"},
                                          {"nombre", "Oficina"},
                                          {"pares", {"abc", "0123456789ab", "0123456789AB", 7}}});
    EXPECT_EQ(estado["ok"], true);
    EXPECT_EQ(estado["activo"], true);
    EXPECT_EQ(estado["puerto"], PUERTO_SYNC);
    EXPECT_EQ(estado["error"], "");
    EXPECT_NE(registro().find("sincronización activa en el puerto 47999 (1 equipos vinculados)"),
              std::string::npos);
    int s = conectar(PUERTO_SYNC);
    ASSERT_GE(s, 0);
    // The greeting on the sync port is answered without an X-Zelto token, and carries the name
    // just configured.
    enviar(s, "GET /zelto/hola HTTP/1.1\r\nHost: pc\r\nConnection: close\r\n\r\n");
    auto saludo = json::parse(analizar(recibirHastaCierre(s)).cuerpo);
    close(s);
    EXPECT_EQ(saludo["nombre"], "Oficina");
    EXPECT_EQ(saludo["ventana"], true);

    estado = apiJSON("sync/config", {{"activo", false}});
    EXPECT_EQ(estado["activo"], false);
    EXPECT_EQ(estado["ok"], true);
    EXPECT_NE(registro().find("sincronización apagada"), std::string::npos);
    // Off means that the port no longer accepts connections, not only that the state says so.
    EXPECT_LT(conectar(PUERTO_SYNC), 0);
    // An answer for an id that nobody waits for is still acknowledged with ok.
    EXPECT_EQ(apiJSON("sync/responder", {{"id", "0000000000000000"}, {"estado", 200}, {"cuerpo", "x"}}),
              (json{{"ok", true}}));
}

TEST_F(ApiBinario, ArchivoGuardadoReemplazadoYBloqueado) {
    abiertos();
    // The two contents decode to "primero" and "segundo". Saving the same name again must give the
    // same path and leave only the second text.
    auto r = apiJSON("archivo", {{"accion", "guardar"}, {"nombre", "recibo.pdf"}, {"b64", "cHJpbWVybw=="}});
    ASSERT_EQ(r["ok"], true) << r;
    fs::path recibo = documentos() / "recibo.pdf";
    EXPECT_EQ(fs::path(r["ruta"].get<std::string>()), recibo);
    EXPECT_EQ(apiJSON("archivo",
                      {{"accion", "guardar"}, {"nombre", "recibo.pdf"}, {"b64", "c2VndW5kbw=="}})["ruta"],
              r["ruta"]);
    EXPECT_EQ(leer(recibo), "segundo");
    // "guardar" opens the saved file itself, once for each of the two saves.
    EXPECT_EQ(abiertos(2), (std::vector<std::string>{recibo.string(), recibo.string()}));
    EXPECT_NE(registro().find("archivo guardado: " + recibo.string() + " guardar"), std::string::npos);

    // A name that cannot be written (here a folder stands in its place) moves on to "(2)".
    fs::remove(recibo);
    fs::create_directory(recibo);
    // Only the last part of the Windows path is kept, even on this system. "compartir" then opens
    // the folder, where "guardar" opens the file.
    r = apiJSON("archivo", {{"accion", "compartir"}, {"nombre", "C:\\x\\recibo.pdf"}, {"b64", ""}});
    EXPECT_EQ(fs::path(r["ruta"].get<std::string>()), documentos() / "recibo (2).pdf");
    EXPECT_EQ(abiertos(1), (std::vector<std::string>{documentos().string()}));
    // Removes the obstacle, so "recibo.pdf" can be written again in the shared folder.
    fs::remove(recibo);

    // The content is refused before anything is written: the log gets the error, no "malo.pdf"
    // appears and nothing is opened.
    r = apiJSON("archivo", {{"accion", "guardar"}, {"nombre", "malo.pdf"}, {"b64", "no es base64"}});
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(registro().find("archivo: " + r["error"].get<std::string>()), std::string::npos);
    EXPECT_FALSE(fs::exists(documentos() / "malo.pdf"));
    EXPECT_TRUE(abiertos().empty());
}

TEST_F(ApiBinario, WhatsAppYGmailAbrenLaCarpetaYLaDireccion) {
    abiertos();
    apiJSON("archivo", {{"accion", "whatsapp"}, {"nombre", "plan.pdf"}, {"b64", ""}, {"texto", "Hola Ana"}});
    // The order counts here: the folder first, then the address. The space in the text becomes
    // "+".
    EXPECT_EQ(abiertos(2), (std::vector<std::string>{documentos().string(),
                                                     "https://web.whatsapp.com/send?text=Hola+Ana"}));
    apiJSON("archivo", {{"accion", "whatsapp"},
                        {"nombre", "plan.pdf"},
                        {"b64", ""},
                        {"texto", ""},
                        {"telefono", "+591 7000"}});
    // The phone is reduced to its digits, "+591 7000" to 5917000, and an empty text still leaves
    // "text=" in the address.
    EXPECT_EQ(abiertos(2)[1], "https://web.whatsapp.com/send?text=&phone=5917000");
    apiJSON("archivo",
            {{"accion", "gmail"}, {"nombre", "plan.pdf"}, {"b64", ""}, {"asunto", "Plan"}, {"texto", "a&b"}});
    // The "&" of the text must become %26, or the mail page would take what follows as another
    // parameter. The recipient stays empty.
    EXPECT_EQ(abiertos(2)[1], "https://mail.google.com/mail/?view=cm&fs=1&to=&su=Plan&body=a%26b");
}

TEST_F(ApiBinario, CarpetaSeCreaYSeAbre) {
    abiertos();
    auto r = apiJSON("carpeta", json::object());
    // The whole object is compared, so an additional field in the answer would fail as well.
    EXPECT_EQ(r, (json{{"ok", true}, {"ruta", documentos().string()}}));
    EXPECT_TRUE(fs::is_directory(documentos()));
    EXPECT_EQ(abiertos(1), (std::vector<std::string>{documentos().string()}));
}

// A real long-polling page and several phones: each phone gets exactly its own answer, and none is
// lost while the page goes away and comes back between bursts of phone requests.
TEST_F(ApiBinario, RelevoConPaginaRealYVariosTelefonos) {
    const std::string par = "00aa11bb22cc";
    ASSERT_EQ(apiJSON("sync/config", {{"activo", true}, {"pares", {par}}})["activo"], true);
    // Returns the socket with the request sent and the answer unread; the caller must close it.
    auto sondeo = [] {
        int s = conectar();
        enviar(s, "GET /api/sync/esperar HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token +
                      "\r\nConnection: close\r\n\r\n");
        return s;
    };

    std::mutex m;
    std::vector<std::string> fallos;
    for (int ronda = 0; ronda < 3; ++ronda) {
        // The page goes away: its long-polls are cut before any phone speaks. (A request handed to a
        // long-poll whose connection is gone but not yet noticed is lost: the margins keep this test
        // away from that race.)
        std::vector<int> cortados;
        for (int i = 0; i < 3; ++i)
            cortados.push_back(sondeo());
        std::this_thread::sleep_for(300ms);
        for (int s : cortados)
            close(s);
        std::this_thread::sleep_for(300ms);

        std::vector<std::thread> telefonos;
        // Six phones with three requests each make 18 exchanges a round, 54 in all.
        for (int t = 0; t < 6; ++t) {
            // `t` is copied because the loop goes on changing it while the thread runs. The rest
            // is taken by reference, and the threads are joined before those variables go away.
            telefonos.emplace_back([&, t] {
                for (int k = 0; k < 3; ++k) {
                    // Each body is unique, such as "00aa11bb22cc.r0t2.1" for round 0, phone 2,
                    // request 1, so an answer delivered to the wrong phone is noticed.
                    std::string cuerpo = par + ".r" + std::to_string(ronda) + "t" + std::to_string(t) + "." +
                                         std::to_string(k);
                    for (;;) {
                        int s = conectar(PUERTO_SYNC);
                        enviar(s, "POST /zelto/sync HTTP/1.1\r\nHost: pc\r\nContent-Length: " +
                                      std::to_string(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" +
                                      cuerpo);
                        // The wait is long because the request may sit in the queue until the page
                        // returns.
                        auto r = analizar(recibirHastaCierre(s, 60000ms));
                        close(s);
                        // More than four phones at once: the busy ones try again later, as phones do.
                        if (r.estado == 503 && r.cuerpo == "ocupado\n") {
                            std::this_thread::sleep_for(20ms);
                            continue;
                        }
                        // The page below echoes the route and the body, so the right answer is
                        // "eco:sync:" followed by this phone's own text.
                        if (r.estado != 200 || r.cuerpo != "eco:sync:" + cuerpo) {
                            // Six threads may add to the list at the same time.
                            std::lock_guard c(m);
                            fallos.push_back(cuerpo + " -> " + std::to_string(r.estado) + " " + r.cuerpo);
                        }
                        break;
                    }
                }
            });
        }
        // Requests wait in the queue while no page asks; then the page comes back.
        std::this_thread::sleep_for(300ms);
        std::atomic<bool> seguir{true};
        // The socket the page is waiting on, or -1 when there is none; through it the main thread
        // can interrupt a blocked wait.
        std::atomic<int> actual{-1};
        std::thread pagina([&] {
            while (seguir) {
                int s = sondeo();
                actual = s;
                auto r = analizar(recibirHastaCierre(s, 30000ms));
                actual = -1;
                close(s);
                // A long-poll that ended without a request, or was cut, has nothing to answer: the
                // loop asks again or sees `seguir` false.
                if (r.estado != 200) continue;
                auto j = json::parse(r.cuerpo);
                // The id returned is the one that came with the request; it ties this answer to
                // the phone that is waiting.
                apiJSON("sync/responder", {{"id", j["id"]},
                                           {"estado", 200},
                                           {"cuerpo", "eco:" + j["ruta"].get<std::string>() + ":" +
                                                          j["cuerpo"].get<std::string>()}});
            }
        });
        for (auto& t : telefonos)
            t.join();
        seguir = false;
        // The page's last long-poll is cut once every phone has its answer.
        while (pagina.joinable()) {
            // shutdown ends the blocked read but leaves the descriptor open, since the page thread
            // is the one that closes it.
            if (int s = actual.load(); s >= 0) shutdown(s, SHUT_RDWR);
            std::this_thread::sleep_for(20ms);
            if (actual.load() < 0) pagina.join();
        }
    }
    // The streamed message is evaluated only when the check fails, so fallos[0] is not read on an
    // empty list.
    EXPECT_TRUE(fallos.empty()) << fallos.size() << " wrong answers, first: " << fallos[0];
    apiJSON("sync/config", {{"activo", false}});
}
