// The connection cap and the accept loop shared by the application server and the LAN server.
#include "conexiones.h"

#include "estado.h"

#include <boost/asio/strand.hpp>

#include <algorithm>

namespace zelto {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
namespace errc = boost::system::errc;

void correrContexto(asio::io_context& ctx, const std::string& nombre) {
    for (;;) {
        try {
            ctx.run();
            return;
        } catch (const std::exception& e) {
            registrar(nombre + ": " + e.what());
        }
    }
}

std::size_t Aforo::abiertas() const {
    std::lock_guard c(cerrojo_);
    return abiertas_;
}

Aforo::Plaza Aforo::entrar() {
    {
        std::lock_guard c(cerrojo_);
        if (abiertas_ < tope_) {
            ++abiertas_;
            return Plaza(shared_from_this());
        }
    }
    if (!liberarUna()) return Plaza();
    // The closed one leaves a moment later; until then the count runs one over the cap.
    std::lock_guard c(cerrojo_);
    ++abiertas_;
    return Plaza(shared_from_this());
}

void Aforo::salir() {
    std::lock_guard c(cerrojo_);
    if (abiertas_ > 0) --abiertas_;
}

Aforo::Ficha Aforo::reposo(std::function<void()> cerrar) {
    std::lock_guard c(cerrojo_);
    Ficha f = siguiente_++;
    reposo_.emplace(f, std::move(cerrar));
    return f;
}

void Aforo::ocupada(Ficha f) {
    if (f == 0) return;
    std::lock_guard c(cerrojo_);
    reposo_.erase(f);
}

bool Aforo::liberarUna() {
    std::function<void()> cerrar;
    {
        std::lock_guard c(cerrojo_);
        if (reposo_.empty()) return false;
        cerrar = std::move(reposo_.begin()->second);
        reposo_.erase(reposo_.begin());
    }
    cerrar();
    return true;
}

// A browser keeps a handful of connections per server and phones one each: these caps are far
// above honest use, and below the limit so that running out of descriptors stays rare.
std::size_t topeApp(std::size_t limite) {
    constexpr std::size_t maximo = 512;
    if (limite == 0) return maximo;
    return std::clamp<std::size_t>(limite > 64 ? (limite - 64) / 2 : 0, 8, maximo);
}

std::size_t topeLAN(std::size_t limite) {
    constexpr std::size_t maximo = 64;
    if (limite == 0) return maximo;
    return std::clamp<std::size_t>(limite > 64 ? (limite - 64) / 8 : 0, 4, maximo);
}

BucleAceptar::BucleAceptar(tcp::acceptor& aceptador, std::shared_ptr<Aforo> aforo, std::string nombre,
                           Nueva nueva, std::function<void(boost::system::error_code)> fin)
    : aceptador_(aceptador), aforo_(std::move(aforo)), nombre_(std::move(nombre)), nueva_(std::move(nueva)),
      fin_(std::move(fin)), pausa_(aceptador.get_executor()) {}

void BucleAceptar::empezar() {
    aceptar();
}

void BucleAceptar::aceptar() {
    aceptador_.async_accept(asio::make_strand(aceptador_.get_executor()),
                            [self = shared_from_this()](boost::system::error_code ec, tcp::socket s) {
                                self->aceptado(ec, std::move(s));
                            });
}

void BucleAceptar::aceptado(boost::system::error_code ec, tcp::socket s) {
    if (ec == asio::error::operation_aborted || !aceptador_.is_open()) return;
    if (ec == asio::error::bad_descriptor || ec == asio::error::not_socket ||
        ec == asio::error::invalid_argument || ec == asio::error::operation_not_supported) {
        registrar(nombre_ + ": no se puede aceptar: " + ec.message());
        if (fin_) fin_(ec);
        return;
    }
    if (ec) {
        // Passing shortages (descriptors, memory) and connections that failed before being
        // taken: wait and try again, without spinning and without flooding the log.
        if (fallos_++ == 0) registrar(nombre_ + ": aceptar: " + ec.message());
        if (ec == asio::error::no_descriptors || ec == errc::too_many_files_open ||
            ec == errc::too_many_files_open_in_system || ec == asio::error::no_buffer_space ||
            ec == asio::error::no_memory)
            aforo_->liberarUna();
        espera_ = std::clamp(espera_ * 2, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
        pausa_.expires_after(espera_);
        pausa_.async_wait([self = shared_from_this()](boost::system::error_code) { self->aceptar(); });
        return;
    }
    if (fallos_ > 0) registrar(nombre_ + ": se acepta de nuevo tras " + std::to_string(fallos_) + " fallos");
    fallos_ = 0;
    espera_ = std::chrono::milliseconds(0);
    if (auto plaza = aforo_->entrar()) {
        boost::system::error_code e2;
        s.set_option(tcp::no_delay(true), e2);
        try {
            nueva_(std::move(s), std::move(plaza));
        } catch (const std::exception& e) {
            // The connection could not be set up (memory): it closes, the server goes on.
            registrar(nombre_ + ": conexión: " + e.what());
        }
    }
    // Otherwise every connection is busy with a request: this one is closed unanswered.
    aceptar();
}

} // namespace zelto
