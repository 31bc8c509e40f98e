// The LAN relay's core: settings and paired devices, the busy places, the request queue, the
// pending table, the page's long-poll and its answers. No sockets here: the LAN server and the
// host API call into it, and time comes from an injectable `Temporizador`.
#pragma once

#include "api.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelto {

// Runs callbacks after a delay. The returned function cancels; a callback may still run after a
// late cancel, so callers check their own state.
class Temporizador {
  public:
    virtual ~Temporizador() = default;
    virtual std::function<void()> programar(std::chrono::milliseconds espera, std::function<void()> f) = 0;
};

struct AjustesRelay {
    bool activo = false;
    std::string id, nombre;
    std::set<std::string> pares;
};

// How a phone request ends when its phone is still there.
struct Desenlace {
    enum Tipo { respuesta, ventana, tiempo } tipo;
    int estado = 0;
    std::string cuerpo;
};

// One phone request being relayed. The body is shared so that handing it to a long-poll never
// copies it and it can be dropped as soon as the page has it.
struct Pedido {
    std::string ID, Ruta;
    std::shared_ptr<const std::string> Cuerpo;
};

class Relay {
  public:
    struct Ganchos {
        std::function<bool()> paginaViva;
        // +1 when a long-poll starts, -1 when it ends (any way).
        std::function<void(int)> esperaPagina;
        std::function<std::string()> nuevoId;
    };
    static constexpr std::size_t lugaresCola = 16;
    static constexpr int lugaresOcupado = 4;
    static constexpr std::chrono::seconds esperaLugar{20}, esperaRespuesta{170}, esperaSondeo{25};
    // How often requests not yet taken by a page ask whether the page is still there.
    static constexpr std::chrono::seconds revisionVentana{1};

    Relay(Temporizador& reloj, Ganchos ganchos);

    // Stores the settings, keeping only well-formed pairing ids; returns how many were kept.
    std::size_t configurar(bool activo, std::string id, std::string nombre,
                           const std::vector<std::string>& pares);
    AjustesRelay ajustes() const;
    bool esPar(const std::string& id) const;
    bool paginaViva() const { return ganchos_.paginaViva(); }

    // A busy place, taken without waiting and given back when destroyed; empty when all are taken.
    class Lugar {
      public:
        Lugar() = default;
        explicit Lugar(std::atomic<int>* c) : c_(c) {}
        Lugar(Lugar&& o) noexcept : c_(std::exchange(o.c_, nullptr)) {}
        Lugar& operator=(Lugar&&) = delete;
        ~Lugar() {
            if (c_) c_->fetch_sub(1);
        }
        explicit operator bool() const { return c_ != nullptr; }

      private:
        std::atomic<int>* c_ = nullptr;
    };
    Lugar ocupar();
    // Whether a place is free now (a later `ocupar` may still find none).
    bool lugarLibre() const { return ocupados_.load() < lugaresOcupado; }

    // Enters a phone request in the pending table and the request queue. `fin` runs once, from
    // any thread, unless `abandonar` came first.
    std::shared_ptr<Pedido> relevar(std::string ruta, std::string cuerpo, std::function<void(Desenlace)> fin);
    // The phone went away: the request leaves the queue and the table without an answer.
    void abandonar(const std::shared_ptr<Pedido>& pedido);

    // The page's long-poll: 200 with the request as JSON, 204 after 25 s, nothing when the
    // page's own request is closed first. A request taken by a long-poll whose page is found
    // gone before the answer reached it goes back to the head of the queue.
    void esperarPedido(std::shared_ptr<LlamadaAPI> llamada);
    // The page's answer: the first for an id wins; unknown ids are ignored.
    void responder(const std::string& id, int estado, std::string cuerpo);

    // The long-poll's JSON answer for a request (members in key order, <, > and & escaped).
    static std::string jsonPedido(const Pedido& p, const std::string& cuerpo);

  private:
    struct Interno;
    struct Sondeo;
    bool colocarBloqueado(const std::shared_ptr<Interno>& p, bool alFrente,
                          std::vector<std::function<void()>>& despues);
    void armarRespuestaBloqueado(const std::shared_ptr<Interno>& p);
    void rellenarBloqueado();
    void vigilarVentanaBloqueado();
    void revisarVentana();
    void terminarBloqueado(const std::shared_ptr<Interno>& p);
    void entregar(const std::shared_ptr<Sondeo>& s);
    void cerrarSondeo(const std::shared_ptr<Sondeo>& s);
    void vencerSondeo(const std::shared_ptr<Sondeo>& s);

    Temporizador& reloj_;
    Ganchos ganchos_;

    mutable std::mutex cerrojoAjustes_;
    AjustesRelay ajustes_;

    std::atomic<int> ocupados_{0};

    std::mutex cerrojo_;
    std::deque<std::shared_ptr<Interno>> cola_;
    std::deque<std::shared_ptr<Interno>> esperandoLugar_;
    std::list<std::shared_ptr<Sondeo>> sondeos_;
    std::unordered_map<std::string, std::shared_ptr<Interno>> pendientes_;
    bool vigilandoVentana_ = false;
};

} // namespace zelto
