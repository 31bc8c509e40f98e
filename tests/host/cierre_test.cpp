// The server in this process, so the shared state can be watched: a page that closes its
// long-poll is noticed at once, and a long-poll that is answered is no longer counted.
#include "estado.h"
#include "proceso.h"
#include "servidor.h"

#include <boost/asio.hpp>
#include <gtest/gtest.h>

using namespace prueba;

namespace {

bool esperarQue(const std::function<bool()>& cond, std::chrono::milliseconds plazo = 3000ms) {
    auto fin = std::chrono::steady_clock::now() + plazo;
    while (!cond() && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(5ms);
    return cond();
}

class Cierre : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        zelto::estado().token = std::string(48, 'c');
        // Served until the process ends, as in the host: never destroyed under its threads.
        static auto* ctx = new boost::asio::io_context;
        static auto* aceptador = new boost::asio::ip::tcp::acceptor(
            *ctx, {boost::asio::ip::make_address_v4("127.0.0.1"), zelto::PUERTO_APP});
        std::thread([] { zelto::servir(*ctx, *aceptador); }).detach();
    }
    static int esperar() {
        int s = conectar();
        enviar(s, "GET /api/sync/esperar HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " +
                      zelto::estado().token + "\r\n\r\n");
        return s;
    }
};

TEST_F(Cierre, AClosedLongPollStopsCountingAtOnce) {
    auto& esperando = zelto::estado().paginasEsperando;
    int a = esperar(), b = esperar();
    ASSERT_TRUE(esperarQue([&] { return esperando.load() == 2; })) << esperando.load();
    close(a);
    EXPECT_TRUE(esperarQue([&] { return esperando.load() == 1; })) << esperando.load();
    // A half-close (the page stops sending but could still read) is a close as well.
    shutdown(b, SHUT_WR);
    EXPECT_TRUE(esperarQue([&] { return esperando.load() == 0; })) << esperando.load();
    close(b);
    EXPECT_NE(zelto::estado().ultimaActividad.load(), 0) << "the end of a long-poll counts as activity";
}

TEST_F(Cierre, MoreBytesDuringALongPollAreNotAClose) {
    // A pipelined request behind the long-poll waits in the buffer; only a real close counts.
    int s = esperar();
    ASSERT_TRUE(esperarQue([] { return zelto::estado().paginasEsperando.load() == 1; }));
    enviar(s, "GET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nConnection: close\r\n\r\n");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(zelto::estado().paginasEsperando.load(), 1) << "more bytes are not a close";
    close(s);
    EXPECT_TRUE(esperarQue([] { return zelto::estado().paginasEsperando.load() == 0; }));
}

} // namespace
