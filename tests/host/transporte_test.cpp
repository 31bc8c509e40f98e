// The server's transport around the API boundary: a held long-poll stalls no one, bodies are read
// only on demand and an unread body never turns into a request of its own.
#include "proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace prueba;

namespace {

// One server process, one data folder and one token serve all tests of the suite, so no test may
// stop the host or leave it unable to answer the next one. The tests write HTTP by hand where
// framing matters and use the short helper where only the status does.
class Transporte : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        carpeta = new CarpetaTemporal;
        host = new Host(carpeta->ruta);
        // A failed start returns from here at once, before the instance file is read for the
        // token.
        ASSERT_TRUE(host->esperarServicio()) << host->errores();
        token = nlohmann::json::parse(leer(carpeta->ruta / "ZeltoRorizedod" / "instancia.json"))["token"];
    }
    static void TearDownTestSuite() {
        // The host goes before the folder it was started on, so the folder is not removed while
        // still in use.
        delete host;
        delete carpeta;
    }
    static std::size_t contar(const std::string& texto, const std::string& parte) {
        std::size_t n = 0;
        for (std::size_t i = 0; (i = texto.find(parte, i)) != std::string::npos; ++i)
            ++n;
        return n;
    }
    static inline CarpetaTemporal* carpeta = nullptr;
    static inline Host* host = nullptr;
    static inline std::string token;
};

TEST_F(Transporte, HeldLongPollsStallNoOtherRequest) {
    std::vector<int> esperando;
    for (int i = 0; i < 3; ++i) {
        int s = conectar();
        ASSERT_GE(s, 0);
        enviar(s,
               "GET /api/sync/esperar HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token + "\r\n\r\n");
        esperando.push_back(s);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pedir("GET", "/zelto-local").estado, 200);
        EXPECT_EQ(pedir("GET", "/lib/leaflet.js").estado, 200);
    }
    std::string info = crudo("POST /api/info HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token +
                             "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    EXPECT_EQ(analizar(info).estado, 200) << info;
    for (int s : esperando) {
        pollfd p{s, POLLIN, 0};
        // A zero timeout makes this a snapshot: 0 means no answer has arrived. A connection closed
        // by the server would also fail here, because poll reports hang-ups and errors even when
        // only POLLIN is asked for.
        EXPECT_EQ(poll(&p, 1, 0), 0) << "the long-poll is still held";
        close(s);
    }
}

TEST_F(Transporte, ReadBodiesKeepTheConnection) {
    const std::string info = "POST /api/info HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token +
                             "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    int s = conectar();
    ASSERT_GE(s, 0);
    // All three requests leave in one write. The first two lack a Connection header, so HTTP/1.1
    // keeps the connection open, and the server must consume exactly two body bytes each time to
    // find the next request line. The last asks for the close that ends the read below.
    enviar(s,
           info + info + "GET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nConnection: close\r\n\r\n");
    std::string o = recibirHastaCierre(s);
    close(s);
    EXPECT_EQ(contar(o, "HTTP/1.1 200 OK"), 3u) << o;
    EXPECT_EQ(contar(o, "\"ok\":true"), 2u) << o;
}

TEST_F(Transporte, AnUnreadBodyNeverBecomesARequest) {
    // A complete, valid request used as a body. If the server answered early and then parsed the
    // leftover bytes, it would give a second response.
    const std::string escondido = "GET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n";
    // One chunk holding the hidden request, then the zero chunk that ends the body. The size is
    // hexadecimal: 52 bytes give "34".
    const std::string trozo = [&] {
        char t[16];
        std::snprintf(t, sizeof t, "%zx", escondido.size());
        return std::string(t) + "\r\n" + escondido + "\r\n0\r\n\r\n";
    }();
    struct Caso {
        const char* nombre;
        std::string pedido;
        int estado;
    } casos[] = {
        {"file route, sized body",
         "POST /icono.png HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nContent-Length: " +
             std::to_string(escondido.size()) + "\r\n\r\n" + escondido,
         405},
        {"file route, chunked body",
         "POST /lib/leaflet.js HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nTransfer-Encoding: chunked\r\n\r\n" +
             trozo,
         405},
        {"refused host",
         "POST / HTTP/1.1\r\nHost: otro\r\nContent-Length: " + std::to_string(escondido.size()) + "\r\n\r\n" +
             escondido,
         403},
        {"API call refused before its body",
         "POST /api/info HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: malo\r\nContent-Length: " +
             std::to_string(escondido.size()) + "\r\n\r\n" + escondido,
         403},
    };
    for (const auto& c : casos) {
        std::string o = crudo(c.pedido);
        // The trailing space makes this match status lines only; in a request line the version is
        // followed by CR.
        EXPECT_EQ(contar(o, "HTTP/1.1 "), 1u) << c.nombre << "\n" << o;
        EXPECT_EQ(analizar(o).estado, c.estado) << c.nombre;
        EXPECT_EQ(o.find("\"app\":\"Zelto\""), std::string::npos) << c.nombre;
    }
}

TEST_F(Transporte, BodyOverTheLimitIsRefusedWithoutWaitingForIt) {
    // Announces 700 MiB + 1 byte and sends none of it: the answer comes from the header alone.
    std::string o = crudo("POST /api/info HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token +
                          "\r\nContent-Length: 734003201\r\n\r\n");
    Respuesta r = analizar(o);
    EXPECT_EQ(r.estado, 400) << o;
    EXPECT_EQ(r.cuerpo, "json\n");
    // An early refusal must carry the protective headers too.
    EXPECT_EQ(r.cabecera("x-frame-options"), "DENY");
}

} // namespace
