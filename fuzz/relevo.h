// Fuzzing of the host API and the LAN handler: a request's headers and the bytes after them go
// through the checks, the JSON bodies, the routes and the relay, with a call that answers at once.
#pragma once

#include "api.h"
#include "estado.h"
#include "lan.h"

#include <cstdlib>
#include <string>

namespace zelto::fuzz {

// A call whose body is the given bytes and whose caller is already gone, so that nothing waits.
class LlamadaInmediata : public LlamadaLAN {
  public:
    explicit LlamadaInmediata(std::string cuerpo) : cuerpo_(std::move(cuerpo)) {}
    void leerInicio(std::size_t n, std::uint64_t limite, std::function<void(bool, std::string)> listo) override {
        if (leido_ || inicio_) std::abort(); // the start first, once
        inicio_ = true;
        if (cuerpo_.size() > limite) return listo(false, "");
        listo(true, cuerpo_.substr(0, n));
    }
    void leerCuerpo(std::uint64_t limite, std::function<void(bool, std::string)> listo) override {
        if (leido_) std::abort(); // one read per call
        leido_ = true;
        if (cuerpo_.size() > limite) return listo(false, "");
        listo(true, std::move(cuerpo_));
    }
    void responder(Respuesta r) override {
        if (r.result_int() < 100 || r.result_int() > 599) std::abort();
        ++respuestas;
    }
    void alCerrar(std::function<void()> f) override { f(); }
    int respuestas = 0;

  private:
    std::string cuerpo_;
    bool leido_ = false, inicio_ = false;
};

// Time that never passes: the relay's waits stay pending and the calls end them.
class RelojQuieto : public Temporizador {
  public:
    std::function<void()> programar(std::chrono::milliseconds, std::function<void()>) override {
        return [] {};
    }
};

inline void probar(const Cabeceras& cab, std::string cuerpo) {
    static RelojQuieto reloj;
    static Relay relay(reloj, {[] { return true; }, [](int) {}, [] { return std::string("fuzz"); }});
    static bool listo = [] {
        // Openings find no program and files go to a scratch folder; nothing leaves this process.
        setenv("PATH", "", 1);
        setenv("XDG_DOCUMENTS_DIR", "/tmp/zelto-fuzz-docs", 1);
        setenv("LOCALAPPDATA", "/tmp/zelto-fuzz-datos", 1);
        estado().puertoSync = 0;
        relay.configurar(true, "pc", "fuzz", {"0123456789ab"});
        return true;
    }();
    (void)listo;

    std::string_view destino = cab.target();
    if (destino.starts_with("/api/")) {
        std::string ruta(destino.substr(5));
        // Ending the process and switching the relay's socket on are not for a fuzzer.
        if (ruta != "salir" && ruta != "sync/config") {
            auto c = std::make_shared<LlamadaInmediata>(cuerpo);
            atenderAPI(cab, ruta, c);
        }
    }
    auto lan = std::make_shared<LlamadaInmediata>(std::move(cuerpo));
    atenderLAN(relay, cab, lan);
    if (lan->respuestas > 1) std::abort();
}

} // namespace zelto::fuzz
