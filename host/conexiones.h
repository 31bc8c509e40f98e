// What both servers share about their connections: a cap on how many are open, closing the one
// idle longest to make room, and an accept loop that survives failures and backs off on them.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace zelto {

// Runs `ctx` until it stops; a handler that throws (out of memory for a huge body) is logged
// under `nombre` and the others go on.
void correrContexto(boost::asio::io_context& ctx, const std::string& nombre);

// The open connections of one server. A connection is idle while no request of it is in
// progress (waiting for the next one, or for a header to arrive); only idle ones are closed.
class Aforo : public std::enable_shared_from_this<Aforo> {
  public:
    using Ficha = std::uint64_t; // 0: not idle
    explicit Aforo(std::size_t tope) : tope_(tope) {}
    std::size_t tope() const { return tope_; }
    std::size_t abiertas() const;

    // One connection's place, given back when destroyed.
    class Plaza {
      public:
        Plaza() = default;
        explicit Plaza(std::shared_ptr<Aforo> a) : a_(std::move(a)) {}
        Plaza(Plaza&&) noexcept = default;
        Plaza& operator=(Plaza&&) = delete;
        ~Plaza() {
            if (a_) a_->salir();
        }
        explicit operator bool() const { return a_ != nullptr; }
        Aforo& aforo() const { return *a_; }

      private:
        std::shared_ptr<Aforo> a_;
    };
    // Room for one more, closing the connection idle longest when full; empty when all are busy.
    Plaza entrar();
    // The connection becomes idle; `cerrar` (called from any thread) closes it.
    Ficha reposo(std::function<void()> cerrar);
    // The connection is busy again (or gone).
    void ocupada(Ficha f);
    // Closes the connection idle longest; false when none is.
    bool liberarUna();

  private:
    void salir();
    std::size_t tope_;
    mutable std::mutex cerrojo_;
    std::size_t abiertas_ = 0;
    Ficha siguiente_ = 1;
    std::map<Ficha, std::function<void()>> reposo_; // oldest first
};

// How many connections each server keeps for a descriptor limit (0: none): the application
// server takes the larger share, the LAN side a small one, and some stay for files and the log.
std::size_t topeApp(std::size_t limiteDescriptores);
std::size_t topeLAN(std::size_t limiteDescriptores);

// Accepts on `aceptador` until it is closed. Each connection that fits the cap goes to `nueva`
// (on a strand of its own); failures are logged under `nombre` and retried after a pause that
// grows to one second, closing an idle connection when descriptors ran out. `fin` runs once
// with the error when accepting cannot go on (not when the acceptor was closed on purpose).
class BucleAceptar : public std::enable_shared_from_this<BucleAceptar> {
  public:
    using Nueva = std::function<void(boost::asio::ip::tcp::socket, Aforo::Plaza)>;
    BucleAceptar(boost::asio::ip::tcp::acceptor& aceptador, std::shared_ptr<Aforo> aforo, std::string nombre,
                 Nueva nueva, std::function<void(boost::system::error_code)> fin);
    void empezar();

  private:
    void aceptar();
    void aceptado(boost::system::error_code ec, boost::asio::ip::tcp::socket s);

    boost::asio::ip::tcp::acceptor& aceptador_;
    std::shared_ptr<Aforo> aforo_;
    std::string nombre_;
    Nueva nueva_;
    std::function<void(boost::system::error_code)> fin_;
    boost::asio::steady_timer pausa_;
    std::chrono::milliseconds espera_{0};
    std::uint64_t fallos_ = 0; // in the current run of failures
};

} // namespace zelto
