// The application server over real sockets: answer table, Host check, page injection, embedded
// files, path cleaning, and bad input that must never bring the server down.
#include "proceso.h"
#include "servidor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace prueba;

namespace {

// Checks what the running program answers over HTTP, comparing served files with those on disk
// beside the binary. One child process serves the whole Servidor suite: it starts once in a
// temporary folder, must answer its identity probe before the first test, and is killed at the
// end. The tests share that process and its port, so none may leave it unable to serve. Requests
// go out as raw text, so paths and headers reach the server exactly as written. The last two tests
// call the naming and JSON functions directly.
const fs::path ARBOL = fs::path(ZELTO_BIN).parent_path() / "www";
const std::string PUENTE = "<script src=\"js/escritorio.js\"></script>";

class Servidor : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The folder comes first because the child gets it as its data and home folder, and its
        // standard error is written there.
        carpeta = new CarpetaTemporal;
        host = new Host(carpeta->ruta);
        ASSERT_TRUE(host->esperarServicio()) << host->errores();
    }
    static void TearDownTestSuite() {
        // The host goes first: its destructor kills the child and waits for it, so the child is
        // not writing to the folder while it is removed.
        delete host;
        delete carpeta;
    }
    static void comprobarSeguridad(const Respuesta& r, const std::string& caso) {
        EXPECT_EQ(r.cabecera("x-content-type-options"), "nosniff") << caso;
        EXPECT_EQ(r.cabecera("x-frame-options"), "DENY") << caso;
        EXPECT_EQ(r.cabecera("referrer-policy"), "no-referrer") << caso;
    }
    // The build's folder the page's addresses lead to: "/v/" + 16 hex digits + "/".
    static std::string carpetaDeLaPagina() {
        const std::string pagina = pedir("GET", "/").cuerpo;
        const auto b = pagina.find("<base href=\"/v/");
        // 12 is the length of the tag up to and including the opening quote, and 20 is 3 for
        // "/v/", 16 digits and the last slash. When the tag is absent the empty result makes the
        // callers' size checks fail.
        return b == std::string::npos ? "" : pagina.substr(b + 12, 20);
    }
    static inline CarpetaTemporal* carpeta = nullptr;
    static inline Host* host = nullptr;
};

TEST_F(Servidor, HostHeaderIsComparedExactly) {
    struct Caso {
        std::string host, destino;
        int estado;
        std::string location;
    } casos[] = {
        {"localhost:47811", "/js/app.js?x=1", 302, "http://127.0.0.1:47811/js/app.js?x=1"},
        {"localhost:47811", "/api/info", 302, "http://127.0.0.1:47811/api/info"},
        {"LOCALHOST:47811", "/", 403, ""},
        {"127.0.0.1", "/", 403, ""},
        {"127.0.0.1:47811.evil.com", "/zelto-local", 403, ""},
        {"evil.com", "/zelto-local", 403, ""},
        {"127.0.0.1:80", "/", 403, ""},
    };
    for (const auto& c : casos) {
        Respuesta r = pedir("GET", c.destino, c.host);
        EXPECT_EQ(r.estado, c.estado) << c.host << c.destino;
        EXPECT_EQ(r.cabecera("location"), c.location) << c.host;
        EXPECT_EQ(r.cabecera("x-frame-options"), "") << "refused hosts get no page headers: " << c.host;
        if (c.estado == 403) {
            EXPECT_EQ(r.cuerpo, "host\n");
            EXPECT_EQ(r.cabecera("x-content-type-options"), "nosniff");
        }
    }
    // No Host at all (HTTP/1.0) is refused the same way.
    Respuesta r = analizar(crudo("GET /zelto-local HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(r.estado, 403);
}

TEST_F(Servidor, AnswerTable) {
    const std::string css = leer(ARBOL / "lib" / "leaflet.css");
    // An empty cache column means the header is absent. POST /no-existe.js gives 405 and not 404,
    // so a wrong method wins over a missing file. Paths are decoded and cleaned before the lookup,
    // so /%6cib and /lib//. both reach lib, but case counts in file names and in methods.
    struct Caso {
        std::string metodo, destino;
        int estado;
        std::string tipo, cache, cuerpo;
    } casos[] = {
        {"GET", "/zelto-local", 200, "application/json; charset=utf-8", "no-store",
         "{\"app\":\"Zelto\",\"version\":\"2.7\"}\n"},
        {"POST", "/zelto-local", 200, "application/json; charset=utf-8", "no-store",
         "{\"app\":\"Zelto\",\"version\":\"2.7\"}\n"},
        {"DELETE", "/zelto-local", 200, "application/json; charset=utf-8", "no-store",
         "{\"app\":\"Zelto\",\"version\":\"2.7\"}\n"},
        {"GET", "/lib/leaflet.css", 200, "text/css; charset=utf-8", "no-cache", css},
        {"GET", "/lib//./leaflet.css", 200, "text/css; charset=utf-8", "no-cache", css},
        {"GET", "/%6cib/leaflet.css", 200, "text/css; charset=utf-8", "no-cache", css},
        {"GET", "/lib/leaflet.css?v=3", 200, "text/css; charset=utf-8", "no-cache", css},
        {"GET", "/js/", 404, "text/plain; charset=utf-8", "", "404 page not found\n"},
        {"GET", "/js", 404, "text/plain; charset=utf-8", "", "404 page not found\n"},
        {"GET", "/lib/images", 404, "text/plain; charset=utf-8", "", "404 page not found\n"},
        {"GET", "/no-existe.js", 404, "text/plain; charset=utf-8", "", "404 page not found\n"},
        {"GET", "/LIB/leaflet.css", 404, "text/plain; charset=utf-8", "", "404 page not found\n"},
        {"POST", "/icono.png", 405, "text/plain; charset=utf-8", "", "método\n"},
        {"PUT", "/lib/leaflet.css", 405, "text/plain; charset=utf-8", "", "método\n"},
        {"get", "/lib/leaflet.css", 405, "text/plain; charset=utf-8", "", "método\n"},
        {"POST", "/no-existe.js", 405, "text/plain; charset=utf-8", "", "método\n"},
        {"GET", "/%zz", 400, "text/plain; charset=utf-8", "", "400 Bad Request\n"},
    };
    for (const auto& c : casos) {
        std::string caso = c.metodo + " " + c.destino;
        Respuesta r = pedir(c.metodo, c.destino);
        EXPECT_EQ(r.estado, c.estado) << caso;
        EXPECT_EQ(r.cabecera("content-type"), c.tipo) << caso;
        EXPECT_EQ(r.cabecera("cache-control"), c.cache) << caso;
        EXPECT_EQ(r.cuerpo, c.cuerpo) << caso;
        comprobarSeguridad(r, caso);
    }
}

TEST_F(Servidor, TraversalNeverLeavesTheTree) {
    // A file that exists just outside the tree, next to the program's build folder.
    ASSERT_TRUE(fs::exists(ARBOL.parent_path() / "www.bin"));
    const char* destinos[] = {
        "/../www.bin",
        "/../../www.bin",
        "/%2e%2e/www.bin",
        "/lib/..%2f..%2fwww.bin",
        "/lib/%2e%2e/%2e%2e/www.bin",
        "/..%5cwww.bin",
        "/../../../../etc/passwd",
        "/%2e%2e%2f%2e%2e%2fetc%2fpasswd",
        "//etc/passwd",
        "/lib/../../CMakeCache.txt",
    };
    for (const char* d : destinos) {
        Respuesta r = pedir("GET", d);
        EXPECT_EQ(r.estado, 404) << d;
        EXPECT_EQ(r.cuerpo, "404 page not found\n") << d;
    }
    // Climbing above the root stops at the root: the cleaned name is inside the tree.
    for (const char* d : {"/../lib/leaflet.css", "/%2e%2e/%2e%2e/lib/leaflet.css", "/lib/../lib/leaflet.css"})
        EXPECT_EQ(pedir("GET", d).estado, 200) << d;
}

TEST_F(Servidor, PageCarriesTheFactsOnceBeforeTheBridge) {
    const std::string guardada = leer(ARBOL / "index.html");
    ASSERT_NE(guardada.find(PUENTE), std::string::npos);
    // The token is read from the file the child wrote in its data folder, so the page is compared
    // with the value of the process now running. This needs the fixture's folder; further down a
    // local string of the same name hides it.
    const std::string token =
        nlohmann::json::parse(leer(carpeta->ruta / "ZeltoRorizedod" / "instancia.json"))["token"];
    const std::string hechos =
        "<script>window.ZELTO_ESCRITORIO={\"equipo\":\"PC-PRUEBA\",\"so\":\"linux\",\"token\":\"" + token +
        "\",\"usuario\":\"prueba\",\"version\":\"2.7\"};</script>\n";
    const std::string carpeta = carpetaDeLaPagina();
    ASSERT_TRUE(carpeta.size() == 20 && carpeta.back() == '/') << carpeta;
    std::string esperada = guardada;
    esperada.insert(esperada.find(PUENTE), hechos);
    // 7 is the length of the head tag with its newline, so the base and the import map land at the
    // very start of the head, ahead of the scripts they must govern.
    esperada.insert(esperada.find("<head>\n") + 7,
                    "<base href=\"" + carpeta + "\">\n<script type=\"importmap\">{\"imports\":{\"/js/\":\"" +
                        carpeta + "js/\"}}</script>\n");
    for (auto [metodo, destino] :
         {std::pair{"GET", "/"}, {"GET", "/index.html"}, {"POST", "/"}, {"GET", "/?x=1"}}) {
        Respuesta r = pedir(metodo, destino);
        EXPECT_EQ(r.estado, 200) << metodo << destino;
        // Comparing the whole body also proves that the facts appear once and that the rest of the
        // stored page is unchanged.
        EXPECT_EQ(r.cuerpo, esperada) << metodo << destino;
        EXPECT_EQ(r.cabecera("content-type"), "text/html; charset=utf-8");
        EXPECT_EQ(r.cabecera("cache-control"), "no-store");
        comprobarSeguridad(r, destino);
    }
    // A path that only cleans to the page is the stored file, plain.
    Respuesta r = pedir("GET", "/js/../index.html");
    EXPECT_EQ(r.estado, 200);
    // The path as sent decides whether a request is the page, so this one gets the file without
    // facts or token, and a browser may keep a copy if it asks again before using it.
    EXPECT_EQ(r.cuerpo, guardada);
    EXPECT_EQ(r.cabecera("cache-control"), "no-cache");
}

TEST_F(Servidor, TheBuildsFolderIsKeptForGoodAnyOtherIsAskedEveryTime) {
    const std::string carpeta = carpetaDeLaPagina();
    ASSERT_EQ(carpeta.size(), 20u) << carpeta;
    const std::string css = leer(ARBOL / "lib" / "leaflet.css");
    // 31536000 seconds is 365 days, and immutable tells the browser not to ask again even on
    // reload, so this may go only on the current build's own folder.
    const std::string siempre = "public, max-age=31536000, immutable";
    // What follows the build folder is cleaned on its own: ../../lib/leaflet.css stops at the
    // root, becomes lib/leaflet.css and keeps the long-lived header. Another build's name gives
    // the same bytes with no-cache, so an old page cannot keep the new file for good under its own
    // address. Errors carry no cache header.
    struct Caso {
        std::string destino;
        int estado;
        std::string cache;
    } casos[] = {
        {carpeta + "lib/leaflet.css", 200, siempre},
        {carpeta + "lib/../lib/leaflet.css", 200, siempre},
        {carpeta + "../../lib/leaflet.css", 200, siempre},        // climbing stops at the tree's root
        {"/v/0000000000000000/lib/leaflet.css", 200, "no-cache"}, // an earlier build's page
        {"/v/lib/leaflet.css", 404, ""}, // "lib" taken for a build: the rest is not a file
        {"/v/%2e%2e/lib/leaflet.css", 200, "no-cache"},
        {carpeta + "../../www.bin", 404, ""},
        {carpeta + "no-existe.js", 404, ""},
        {carpeta, 404, ""},
        {"/v/", 404, ""},
        {"/v", 404, ""},
    };
    for (const auto& c : casos) {
        Respuesta r = pedir("GET", c.destino);
        EXPECT_EQ(r.estado, c.estado) << c.destino;
        EXPECT_EQ(r.cabecera("cache-control"), c.cache) << c.destino;
        if (c.estado == 200) EXPECT_EQ(r.cuerpo, css) << c.destino;
        comprobarSeguridad(r, c.destino);
    }
}

TEST_F(Servidor, HeadSendsTheSizeWithoutTheBytes) {
    const auto tam = fs::file_size(ARBOL / "lib" / "leaflet.js");
    Respuesta r = pedir("HEAD", "/lib/leaflet.js");
    EXPECT_EQ(r.estado, 200);
    EXPECT_EQ(r.cabecera("content-length"), std::to_string(tam));
    EXPECT_EQ(r.cabecera("content-type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(r.cuerpo, "");
    // On a kept connection the next answer must start right after the header: no stray bytes.
    for (const char* destino : {"/", "/lib/leaflet.js", "/zelto-local"}) {
        int s = conectar();
        ASSERT_GE(s, 0);
        // Both requests go out at once. If the HEAD answer carried a body, its bytes would stand
        // between its header and the second status line.
        enviar(s, std::string("HEAD ") + destino +
                      " HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\nGET /zelto-local HTTP/1.1\r\nHost: "
                      "127.0.0.1:47811\r\nConnection: close\r\n\r\n");
        std::string o = recibirHastaCierre(s);
        close(s);
        auto fin = o.find("\r\n\r\n");
        ASSERT_NE(fin, std::string::npos) << destino;
        EXPECT_EQ(o.substr(fin + 4, 15), "HTTP/1.1 200 OK") << destino;
        EXPECT_NE(analizar(o).cabecera("content-length"), "0") << destino;
    }
}

TEST_F(Servidor, AFileKnownByItsTagIsConfirmedWithoutItsBytes) {
    Respuesta primera = pedir("GET", "/lib/leaflet.css");
    const std::string tag = primera.cabecera("etag");
    ASSERT_EQ(tag.size(), 18u) << tag;
    EXPECT_EQ(tag.front(), '"');
    EXPECT_EQ(pedir("GET", "/lib/leaflet.css").cabecera("etag"), tag);
    EXPECT_NE(pedir("GET", "/lib/leaflet.js").cabecera("etag"), tag);
    // A weak tag, a list that holds the tag and * all confirm the copy. The last row drops the
    // closing quote from the tag: a partial match must not count, and the full file is sent.
    struct Caso {
        std::string metodo, inm;
        int estado;
    } casos[] = {
        {"GET", tag, 304},
        {"HEAD", tag, 304},
        {"GET", "W/" + tag, 304},
        {"GET", "\"otra\", " + tag, 304},
        {"GET", "*", 304},
        {"GET", "\"0000000000000000\"", 200},
        {"GET", tag.substr(0, 17), 200},
    };
    for (const auto& c : casos) {
        Respuesta r =
            pedir(c.metodo, "/lib/leaflet.css", "127.0.0.1:47811", "If-None-Match: " + c.inm + "\r\n");
        EXPECT_EQ(r.estado, c.estado) << c.metodo << " " << c.inm;
        EXPECT_EQ(r.cabecera("etag"), tag) << c.inm;
        EXPECT_EQ(r.cabecera("cache-control"), "no-cache") << c.inm;
        comprobarSeguridad(r, c.inm);
        if (c.estado == 304) EXPECT_EQ(r.cuerpo, "") << c.inm;
        if (c.estado == 200 && c.metodo == "GET") EXPECT_EQ(r.cuerpo, primera.cuerpo) << c.inm;
    }
    // the page carries this run's token: never confirmed from a copy
    Respuesta pagina = pedir("GET", "/", "127.0.0.1:47811", "If-None-Match: *\r\n");
    EXPECT_EQ(pagina.estado, 200);
    EXPECT_EQ(pagina.cabecera("etag"), "");
    // a 304 on a kept connection leaves the next answer intact
    int s = conectar();
    ASSERT_GE(s, 0);
    enviar(s, "GET /lib/leaflet.css HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nIf-None-Match: " + tag +
                  "\r\n\r\nGET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nConnection: close\r\n\r\n");
    std::string o = recibirHastaCierre(s);
    close(s);
    // rfind with position 0 only tests the start of the string, so the first answer must be the
    // 304. The 200 must then follow its blank line at once, since a 304 has no body.
    EXPECT_EQ(o.rfind("HTTP/1.1 304 Not Modified", 0), 0u) << o;
    auto fin = o.find("\r\n\r\n");
    ASSERT_NE(fin, std::string::npos);
    EXPECT_EQ(o.substr(fin + 4, 15), "HTTP/1.1 200 OK");
}

TEST_F(Servidor, KeepAliveCarriesSeveralRequests) {
    int s = conectar();
    ASSERT_GE(s, 0);
    const std::string pedido = "GET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n";
    // Neither request asks to close, so the read ends by its 1 s limit and not by the peer.
    enviar(s, pedido + pedido);
    std::string o = recibirHastaCierre(s, 1000ms);
    close(s);
    std::size_t n = 0;
    for (std::size_t i = 0; (i = o.find("HTTP/1.1 200 OK", i)) != std::string::npos; ++i)
        ++n;
    EXPECT_EQ(n, 2u) << o;
}

TEST_F(Servidor, BadInputIsAnsweredAndTheServerGoesOn) {
    // The lengths given to std::string matter: those literals hold zero bytes, and without a
    // length they would be cut at the first one. Estado 0 is what analizar returns when no full
    // header came back.
    struct Caso {
        std::string nombre, bytes;
        int estado; // 0: the connection is just closed
    } casos[] = {
        {"request line without version", "GET /\r\n\r\n", 400},
        {"garbage", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 15), 400},
        {"header without colon", "GET / HTTP/1.1\r\nHost 127.0.0.1:47811\r\n\r\n", 400},
        {"bad content length", "POST /api/x HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nContent-Length: -5\r\n\r\n",
         400},
        {"oversized headers",
         "GET / HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX: " + std::string(200000, 'a') + "\r\n\r\n", 431},
        {"closed half-way", "GET / HTTP/1.1\r\nHo", 0},
        {"nul bytes", std::string("GET /\0 HTTP/1.1\r\n\r\n", 19), 400},
    };
    for (const auto& c : casos) {
        int s = conectar();
        ASSERT_GE(s, 0) << c.nombre;
        enviar(s, c.bytes);
        // Closing only the sending side tells the server that no more input will come, while its
        // answer can still be read.
        shutdown(s, SHUT_WR);
        Respuesta r = analizar(recibirHastaCierre(s, 3000ms));
        close(s);
        EXPECT_EQ(r.estado, c.estado) << c.nombre;
        EXPECT_EQ(pedir("GET", "/zelto-local").estado, 200) << "after " << c.nombre;
    }
}

TEST_F(Servidor, SlowHeadersAreCutAfterFifteenSecondsWithoutStallingOthers) {
    const std::string identidad = "GET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n\r\n";
    // A kept connection that goes idle after its first request is not cut: no idle time-out.
    int quieto = conectar();
    ASSERT_GE(quieto, 0);
    enviar(quieto, identidad);
    EXPECT_EQ(analizar(recibirHastaCierre(quieto, 500ms)).estado, 200);
    int lento = conectar();
    ASSERT_GE(lento, 0);
    // The blank line that ends the header is left out, so the server keeps waiting for the rest.
    enviar(lento, "GET / HTTP/1.1\r\nHost: 127.0.0.1:47811\r\n");
    auto inicio = std::chrono::steady_clock::now();
    // Meanwhile other connections are served at once.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pedir("GET", "/zelto-local").estado, 200);
    // The 20 s limit lies beyond the 18 s upper bound, so passing means the server closed the
    // connection and the read did not just run out. The lower bound sits half a second under 15 s
    // because the clock starts after the bytes were sent.
    std::string o = recibirHastaCierre(lento, 20000ms);
    auto pasado = std::chrono::steady_clock::now() - inicio;
    close(lento);
    EXPECT_EQ(o, "");
    EXPECT_GE(pasado, 14500ms);
    EXPECT_LT(pasado, 18000ms);
    enviar(quieto, identidad);
    EXPECT_EQ(analizar(recibirHastaCierre(quieto, 2000ms)).estado, 200) << "the idle connection still serves";
    close(quieto);
}

TEST(Nombres, ExtensionIsLowerCasedForLookupOnly) {
    // A dot counts only in the last path part: v1.2/LEEME has no extension although its folder has
    // a dot, and "archivo." has an empty one. Both fall back to application/octet-stream, as does
    // .bin.
    struct Caso {
        const char *nombre, *tipo;
    } casos[] = {
        {"icono.PNG", "image/png"},
        {"css/app.Css", "text/css; charset=utf-8"},
        {"fuentes/a.woff2", "font/woff2"},
        {"a.woff", "font/woff"},
        {"js/app.js", "text/javascript; charset=utf-8"},
        {"LEEME", "application/octet-stream"},
        {"v1.2/LEEME", "application/octet-stream"},
        {"datos.bin", "application/octet-stream"},
        {"archivo.", "application/octet-stream"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(zelto::tipoMime(c.nombre), c.tipo) << c.nombre;
}

TEST(Nombres, JsonIsSortedAndCannotEndAScript) {
    nlohmann::json v = {{"z", "</script>"}, {"a", "x&y"}, {"m", {{"b", 1}, {"a", ">"}}}};
    EXPECT_EQ(zelto::jsonSeguro(v),
              "{\"a\":\"x\\u0026y\",\"m\":{\"a\":\"\\u003e\",\"b\":1},\"z\":\"\\u003c/script\\u003e\"}");
}

} // namespace
