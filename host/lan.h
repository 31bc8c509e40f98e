// The LAN side of the relay: the server on the sync port, its handler `atenderLAN`, the switch
// `configurarSync` and the local addresses a phone can use to reach this computer.
#pragma once

#include "api.h"
#include "platform/plataforma.h"
#include "relay.h"

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zelto {

// Up to 4 IPv4 addresses, private ranges first and virtual interfaces last, in system order.
std::vector<std::string> ipsLocales(const std::vector<plataforma::Interfaz>& interfaces);

// A phone request as the LAN server offers it: the body can be looked at from its start first.
class LlamadaLAN : public LlamadaAPI {
  public:
    // Reads the body's first `n` bytes (all of it when shorter) and calls `listo` once with
    // them, or with (false, "") when the declared size is over `limite` or reading failed.
    // A later `leerCuerpo` gives the whole body, these bytes included.
    virtual void leerInicio(std::size_t n, std::uint64_t limite,
                            std::function<void(bool, std::string)> listo) = 0;
};

// Answers one phone request whose headers are in. The checks that need no body come first;
// then the pairing id at the body's start, so an unknown device is refused before the rest is
// read; a busy place is taken only then, and the rest read.
void atenderLAN(Relay& relay, const Cabeceras& cabeceras, std::shared_ptr<LlamadaLAN> llamada);

// The server on all interfaces. `cerrar` ends the listener and every open connection at once;
// requests in progress end without an answer.
class ServidorLAN {
  public:
    virtual ~ServidorLAN() = default;
    virtual unsigned short puerto() const = 0;
    virtual void cerrar() = 0;
    // Opens the port (0 picks a free one) for at most `topeConexiones` connections; nothing
    // and the error text when it cannot.
    static std::shared_ptr<ServidorLAN> abrir(boost::asio::io_context& io, unsigned short puerto,
                                              Relay& relay, std::string& error,
                                              std::size_t topeConexiones = 64);
};

// Runs callbacks on an io_context's timers.
class TemporizadorAsio : public Temporizador {
  public:
    explicit TemporizadorAsio(boost::asio::io_context& io) : io_(io) {}
    std::function<void()> programar(std::chrono::milliseconds espera, std::function<void()> f) override;

  private:
    boost::asio::io_context& io_;
};

// The host's relay and the thread that runs its network and timers.
Relay& relayHost();

// The route "sync/config": turns the relay on or off and answers the relay state.
nlohmann::json configurarSync(bool activo, std::string id, std::string nombre,
                              const std::vector<std::string>& pares);

} // namespace zelto
