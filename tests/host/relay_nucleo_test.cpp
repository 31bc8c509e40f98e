// The relay core with a hand-driven clock: queues, long-polls, cancellations, answers and the
// time limits (25 s, 20 s, 170 s), without sockets.
#include "relay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>

using namespace zelto;
using namespace std::chrono_literals;

namespace {

// Exercises the relay's queue and time limits without real time or sockets, using a hand-moved
// clock and fake page calls. The relay gets the clock from the fixture, so a timer fires only
// while a test calls avanzar, and a limit can be checked to the millisecond. Each relay test plays
// both ends: telefono() puts in a request and records how it ends, sondear() plays the page's
// long-poll, and relay.responder gives the page's answer. Through callbacks the relay reads viva
// and updates esperas, so a test can declare the page gone and count open polls.
class RelojManual : public Temporizador {
  public:
    // The returned function cancels by id, and erasing an id that already fired does nothing, so a
    // late cancel is harmless. It holds a bare pointer to the clock, which must outlive whoever
    // keeps it.
    std::function<void()> programar(std::chrono::milliseconds espera, std::function<void()> f) override {
        auto id = siguiente_++;
        pendientes_[id] = {ahora_ + espera, std::move(f)};
        return [this, id] { pendientes_.erase(id); };
    }
    void avanzar(std::chrono::milliseconds d) {
        auto fin = ahora_ + d;
        for (;;) {
            auto prox = pendientes_.end();
            // Picks the earliest task due by fin. The strict comparison lets the lower id win a
            // tie, so tasks for the same moment run in the order they were scheduled. The search
            // restarts after each task because a callback may add or cancel others.
            for (auto it = pendientes_.begin(); it != pendientes_.end(); ++it)
                if (it->second.cuando <= fin &&
                    (prox == pendientes_.end() || it->second.cuando < prox->second.cuando))
                    prox = it;
            if (prox == pendientes_.end()) break;
            // Time stops at the task's own moment, so a timer set inside the callback counts from
            // there: in a step of 30 s, a task that fires at 25 s and schedules 10 s more lands at
            // 35 s and stays pending.
            ahora_ = prox->second.cuando;
            // Moved out and erased before the call, because the callback may cancel itself or
            // schedule more, and both change the map.
            auto f = std::move(prox->second.f);
            pendientes_.erase(prox);
            f();
        }
        ahora_ = fin;
    }

  private:
    struct Tarea {
        std::chrono::milliseconds cuando;
        std::function<void()> f;
    };
    std::chrono::milliseconds ahora_{0};
    int siguiente_ = 0;
    std::map<int, Tarea> pendientes_;
};

class LlamadaFalsa : public LlamadaAPI {
  public:
    void leerCuerpo(std::uint64_t, std::function<void(bool, std::string)> listo) override {
        listo(false, "");
    }
    void responder(Respuesta r) override {
        // The first answer is kept, and one sent after the close is dropped, as a real page would
        // not get it.
        if (!respuesta && !cerrada) respuesta = std::move(r);
    }
    // A page gone before its close was noticed: the answer cannot reach it.
    void responderAvisando(Respuesta r, std::function<void(bool)> llego) override {
        if (perdida) return llego(false);
        responder(std::move(r));
        llego(true);
    }
    bool perdida = false;
    void alCerrar(std::function<void()> f) override {
        // A call already closed and unanswered runs f at once, so a relay that registers late
        // still hears of the close.
        if (cerrada && !respuesta)
            f();
        else
            alCerrar_ = std::move(f);
    }
    void cerrar() {
        cerrada = true;
        // std::exchange empties the callback before running it, so closing twice reports once; an
        // answered call reports nothing.
        if (!respuesta && alCerrar_) std::exchange(alCerrar_, nullptr)();
    }
    nlohmann::json json() const { return nlohmann::json::parse(respuesta->body()); }

    std::optional<Respuesta> respuesta;
    bool cerrada = false;

  private:
    std::function<void()> alCerrar_;
};

class RelayNucleo : public ::testing::Test {
  protected:
    RelayNucleo()
        : relay(reloj, {[this] { return viva; }, [this](int d) { esperas += d; },
                        [this] { return "id" + std::to_string(++ids); }}) {}

    // A phone request whose outcome is recorded.
    struct Telefono {
        std::shared_ptr<Pedido> pedido;
        // Shared with the callback given to the relay, so copies of a Telefono kept in a vector
        // see the same outcomes. A second entry would mean the request ended twice.
        std::shared_ptr<std::vector<Desenlace>> fines = std::make_shared<std::vector<Desenlace>>();
    };
    Telefono telefono(std::string cuerpo = "0123456789ab.sellado") {
        Telefono t;
        t.pedido = relay.relevar("sync", std::move(cuerpo),
                                 [f = t.fines](Desenlace d) { f->push_back(std::move(d)); });
        return t;
    }
    std::shared_ptr<LlamadaFalsa> sondear() {
        auto l = std::make_shared<LlamadaFalsa>();
        relay.esperarPedido(l);
        return l;
    }

    RelojManual reloj;
    bool viva = true;
    int esperas = 0, ids = 0;
    // Declared last so that it is built after the clock and counters its callbacks use, and
    // destroyed before them.
    Relay relay;
};

} // namespace

TEST_F(RelayNucleo, PedidoYRespuestaPorElSondeo) {
    auto s = sondear();
    EXPECT_EQ(esperas, 1);
    auto t = telefono("0123456789ab.hola");
    ASSERT_TRUE(s->respuesta);
    EXPECT_EQ(s->respuesta->result_int(), 200);
    EXPECT_EQ((*s->respuesta)[http::field::cache_control], "no-store");
    EXPECT_EQ(s->json(), (nlohmann::json{{"id", "id1"}, {"ruta", "sync"}, {"cuerpo", "0123456789ab.hola"}}));
    EXPECT_EQ(esperas, 0);

    // The first answer settles id1; the second for the same id and the one for an unknown id must
    // change nothing.
    relay.responder("id1", 409, "primera");
    relay.responder("id1", 200, "segunda");
    relay.responder("otro", 200, "nadie");
    ASSERT_EQ(t.fines->size(), 1u);
    EXPECT_EQ(t.fines->at(0).tipo, Desenlace::respuesta);
    EXPECT_EQ(t.fines->at(0).estado, 409);
    EXPECT_EQ(t.fines->at(0).cuerpo, "primera");
    reloj.avanzar(200s);
    EXPECT_EQ(t.fines->size(), 1u);
}

TEST_F(RelayNucleo, SondeoSinPedidosDa204ALos25Segundos) {
    auto s = sondear();
    // One millisecond short of 25 s the poll is still open, and the next one ends it: avanzar also
    // runs a task due exactly at the end of its step.
    reloj.avanzar(24999ms);
    EXPECT_FALSE(s->respuesta);
    EXPECT_EQ(esperas, 1);
    reloj.avanzar(1ms);
    ASSERT_TRUE(s->respuesta);
    EXPECT_EQ(s->respuesta->result_int(), 204);
    EXPECT_EQ(s->respuesta->body(), "");
    EXPECT_EQ(esperas, 0);
}

TEST_F(RelayNucleo, SondeoCanceladoNoSeLlevaNada) {
    auto s = sondear();
    s->cerrar();
    EXPECT_EQ(esperas, 0);
    auto t = telefono();
    EXPECT_FALSE(s->respuesta);
    // Longer than the 25 s poll and the 20 s wait for a place, yet short of 170 s, so the request
    // must still be alive in the queue.
    reloj.avanzar(30s);
    // The request waited in the queue for the next long-poll.
    auto s2 = sondear();
    ASSERT_TRUE(s2->respuesta);
    EXPECT_EQ(s2->json()["id"], t.pedido->ID);
}

TEST_F(RelayNucleo, PedidoTomadoPorUnSondeoYaCerradoVuelveALaCola) {
    auto t1 = telefono("0123456789ab.uno");
    auto t2 = telefono("0123456789ab.dos");
    auto cerrada = std::make_shared<LlamadaFalsa>();
    // Set before the relay sees the call, so the fake reports the close as soon as the relay asks
    // to hear of it.
    cerrada->cerrada = true;
    relay.esperarPedido(cerrada);
    EXPECT_FALSE(cerrada->respuesta);
    EXPECT_EQ(esperas, 0);
    // Back at the front: the order of the phones is kept.
    auto s = sondear();
    ASSERT_TRUE(s->respuesta);
    EXPECT_EQ(s->json()["cuerpo"], "0123456789ab.uno");
    EXPECT_EQ(sondear()->json()["cuerpo"], "0123456789ab.dos");
}

TEST_F(RelayNucleo, PedidoEntregadoAUnaPaginaQueYaNoEstaVuelveAlFrente) {
    auto perdida = std::make_shared<LlamadaFalsa>();
    perdida->perdida = true;
    relay.esperarPedido(perdida);
    auto t1 = telefono("0123456789ab.uno");
    auto t2 = telefono("0123456789ab.dos");
    EXPECT_FALSE(perdida->respuesta);
    // The next long-poll gets it first, body and all, and the phone its answer.
    auto s = sondear();
    ASSERT_TRUE(s->respuesta);
    EXPECT_EQ(s->json()["cuerpo"], "0123456789ab.uno");
    relay.responder(s->json()["id"], 200, "ok");
    ASSERT_EQ(t1.fines->size(), 1u);
    EXPECT_EQ((*t1.fines)[0].cuerpo, "ok");
    EXPECT_EQ(sondear()->json()["cuerpo"], "0123456789ab.dos");
}

TEST_F(RelayNucleo, TelefonoQueSeVaSaleDeLaColaYDeLaTabla) {
    auto t = telefono();
    relay.abandonar(t.pedido);
    auto s = sondear();
    EXPECT_FALSE(s->respuesta);
    // A phone that left gets no outcome at all, neither from this late answer nor from the 170 s
    // limit.
    relay.responder(t.pedido->ID, 200, "tarde");
    reloj.avanzar(200s);
    EXPECT_TRUE(t.fines->empty());
    EXPECT_EQ(s->respuesta->result_int(), 204);
}

TEST_F(RelayNucleo, SinRespuestaEn170SegundosEsTiempo) {
    auto s = sondear();
    auto t = telefono();
    reloj.avanzar(169999ms);
    EXPECT_TRUE(t.fines->empty());
    reloj.avanzar(1ms);
    ASSERT_EQ(t.fines->size(), 1u);
    EXPECT_EQ(t.fines->at(0).tipo, Desenlace::tiempo);
    relay.responder(t.pedido->ID, 200, "tarde");
    EXPECT_EQ(t.fines->size(), 1u);
}

// The page closed a moment before the host could know: the requests it never took, queued or
// waiting for a place, hear "ventana" once the page counts as gone, not "tiempo" 170 s later; one
// the page already holds may still be answered.
TEST_F(RelayNucleo, PedidosQueNingunaPaginaTomoSonVentanaAlIrseLaPagina) {
    auto enManos = telefono("0123456789ab.tomado");
    auto s = sondear();
    ASSERT_TRUE(s->respuesta);
    std::vector<Telefono> cola;
    for (std::size_t i = 0; i < Relay::lugaresCola; ++i)
        cola.push_back(telefono());
    auto sinLugar = telefono();
    // Below the 20 s wait for a place, so sinLugar cannot have ended for that reason yet.
    reloj.avanzar(15s);
    for (const auto& t : cola)
        EXPECT_TRUE(t.fines->empty());
    EXPECT_TRUE(sinLugar.fines->empty());

    viva = false;
    reloj.avanzar(Relay::revisionVentana);
    for (const auto* t : {&cola.front(), &cola.back(), &sinLugar}) {
        ASSERT_EQ(t->fines->size(), 1u);
        EXPECT_EQ(t->fines->at(0).tipo, Desenlace::ventana);
    }
    EXPECT_TRUE(enManos.fines->empty());
    relay.responder(enManos.pedido->ID, 200, "a tiempo");
    ASSERT_EQ(enManos.fines->size(), 1u);
    EXPECT_EQ(enManos.fines->at(0).cuerpo, "a tiempo");

    // Nothing is left for a page that comes back, and nothing else ends any of them.
    auto vuelta = sondear();
    // Runs past the 20 s and 170 s limits of the requests already ended, which must not end them
    // again; the poll itself ends empty at 25 s.
    reloj.avanzar(200s);
    EXPECT_EQ(vuelta->respuesta->result_int(), 204);
    EXPECT_EQ(cola.front().fines->size(), 1u);
    EXPECT_EQ(sinLugar.fines->size(), 1u);
}

TEST_F(RelayNucleo, ColaLlenaEsperaUnLugar20Segundos) {
    std::vector<Telefono> cola;
    for (std::size_t i = 0; i < Relay::lugaresCola; ++i)
        cola.push_back(telefono());
    auto espera = telefono("0123456789ab.diecisiete");
    auto sinLugar = telefono("0123456789ab.dieciocho");

    // A place frees after 10 s: the first waiting request takes it, in order.
    reloj.avanzar(10s);
    // Taking cola[0] frees one place at 10 s, which goes to espera. The second in line, sinLugar,
    // keeps waiting and ends as ventana at 20 s, although the page is still alive.
    EXPECT_EQ(sondear()->json()["id"], cola[0].pedido->ID);
    reloj.avanzar(10s);
    ASSERT_EQ(sinLugar.fines->size(), 1u);
    EXPECT_EQ(sinLugar.fines->at(0).tipo, Desenlace::ventana);
    EXPECT_TRUE(espera.fines->empty());

    for (std::size_t i = 1; i < Relay::lugaresCola; ++i)
        EXPECT_EQ(sondear()->json()["id"], cola[i].pedido->ID);
    auto s = sondear();
    EXPECT_EQ(s->json()["cuerpo"], "0123456789ab.diecisiete");
    relay.responder(espera.pedido->ID, 200, "ok");
    ASSERT_EQ(espera.fines->size(), 1u);
    EXPECT_EQ(espera.fines->at(0).tipo, Desenlace::respuesta);
}

TEST_F(RelayNucleo, UnTelefonoQueSeVaLiberaSuLugarEnLaCola) {
    std::vector<Telefono> cola;
    for (std::size_t i = 0; i < Relay::lugaresCola; ++i)
        cola.push_back(telefono());
    auto espera = telefono();
    relay.abandonar(cola[3].pedido);
    // Longer than 20 s: without the place left by cola[3], espera would have ended as ventana by
    // now.
    reloj.avanzar(25s);
    EXPECT_TRUE(espera.fines->empty());
}

TEST_F(RelayNucleo, LugaresOcupadosSonCuatro) {
    std::vector<Relay::Lugar> tomados;
    for (int i = 0; i < Relay::lugaresOcupado; ++i) {
        tomados.push_back(relay.ocupar());
        EXPECT_TRUE(tomados.back());
    }
    EXPECT_FALSE(relay.ocupar());
    // Destroying a Lugar gives its place back, so one more call succeeds.
    tomados.pop_back();
    EXPECT_TRUE(relay.ocupar());
}

TEST_F(RelayNucleo, SoloParesBienFormados) {
    // One of the four is accepted: the others are too short, in upper case, or start with a space.
    EXPECT_EQ(
        relay.configurar(true, "pc", "Oficina", {"abc", "0123456789ab", "0123456789AB", " 0123456789ab"}),
        1u);
    EXPECT_TRUE(relay.esPar("0123456789ab"));
    EXPECT_FALSE(relay.esPar("0123456789AB"));
    auto a = relay.ajustes();
    EXPECT_TRUE(a.activo);
    EXPECT_EQ(a.nombre, "Oficina");
}

TEST(JsonPedido, EscapaYSeLeeDeVuelta) {
    struct Caso {
        std::string cuerpo, escrito;
    };
    const Caso casos[] = {
        {"abc.DEF+/=", "abc.DEF+/="},
        {"<a & b>", "\\u003ca \\u0026 b\\u003e"},
        {"\"\\\n\t\x01", "\\\"\\\\\\n\\t\\u0001"},
        {"ñ€😀", "ñ€😀"},
        {"a\xff"
         "b\xc3",
         "a\\ufffdb\\ufffd"},
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},
    };
    for (const auto& c : casos) {
        Pedido p{"00ff", "fotos-subir", nullptr};
        auto j = Relay::jsonPedido(p, c.cuerpo);
        EXPECT_EQ(j, "{\"cuerpo\":\"" + c.escrito + "\",\"id\":\"00ff\",\"ruta\":\"fotos-subir\"}\n");
        EXPECT_TRUE(nlohmann::json::accept(j)) << c.escrito;
    }
}
