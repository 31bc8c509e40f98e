// The relay's queues and tables. One lock guards the queue, the phone requests waiting for a
// place, the waiting long-polls and the pending table; callbacks always run outside it.
#include "relay.h"

#include <algorithm>
#include <regex>

namespace zelto {

struct Relay::Interno : Pedido {
    std::function<void(Desenlace)> fin;
    std::function<void()> cancelarReloj;
    bool terminado = false;
};

struct Relay::Sondeo {
    std::shared_ptr<LlamadaAPI> llamada;
    enum { esperando, tomado, listo } estado = esperando;
    std::shared_ptr<Interno> pedido;
    std::function<void()> cancelarReloj;
};

namespace {

template <class T> void quitar(std::deque<std::shared_ptr<T>>& d, const std::shared_ptr<T>& x) {
    d.erase(std::remove(d.begin(), d.end(), x), d.end());
}

void cancelar(std::function<void()>& c) {
    if (c) std::exchange(c, nullptr)();
}

// Appends `s` as the inside of a JSON string: <, > and & escaped as the host's other JSON
// answers do, and malformed UTF-8 replaced, since the phone's bytes are not ours to trust.
void escaparJSON(std::string& r, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    auto u = [&](unsigned v) {
        r += "\\u";
        for (int d = 12; d >= 0; d -= 4)
            r.push_back(hex[v >> d & 15]);
    };
    auto simple = [](unsigned char b) {
        return b >= 0x20 && b < 0x80 && b != '"' && b != '\\' && b != '<' && b != '>' && b != '&';
    };
    for (std::size_t i = 0; i < s.size();) {
        // Runs of plain characters (nearly all of a sealed body) go in at once.
        std::size_t j = i;
        while (j < s.size() && simple(static_cast<unsigned char>(s[j])))
            ++j;
        r.append(s.data() + i, j - i);
        if ((i = j) == s.size()) break;
        auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x80) {
            std::size_t n = b >= 0xC2 && b <= 0xDF   ? 2
                            : b >= 0xE0 && b <= 0xEF ? 3
                            : b >= 0xF0 && b <= 0xF4 ? 4
                                                     : 0;
            bool bien = n > 0 && i + n <= s.size();
            for (std::size_t k = 1; bien && k < n; ++k)
                bien = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (bien && n == 3) {
                auto b1 = static_cast<unsigned char>(s[i + 1]);
                bien = !(b == 0xE0 && b1 < 0xA0) && !(b == 0xED && b1 >= 0xA0);
            }
            if (bien && n == 4) {
                auto b1 = static_cast<unsigned char>(s[i + 1]);
                bien = !(b == 0xF0 && b1 < 0x90) && !(b == 0xF4 && b1 >= 0x90);
            }
            if (!bien) {
                u(0xFFFD);
                ++i;
            } else {
                r.append(s.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (b) {
        case '"':
            r += "\\\"";
            break;
        case '\\':
            r += "\\\\";
            break;
        case '\n':
            r += "\\n";
            break;
        case '\r':
            r += "\\r";
            break;
        case '\t':
            r += "\\t";
            break;
        case '<':
        case '>':
        case '&':
            u(b);
            break;
        default:
            if (b < 0x20)
                u(b);
            else
                r.push_back(static_cast<char>(b));
        }
        ++i;
    }
}

} // namespace

Relay::Relay(Temporizador& reloj, Ganchos ganchos) : reloj_(reloj), ganchos_(std::move(ganchos)) {}

std::size_t Relay::configurar(bool activo, std::string id, std::string nombre,
                              const std::vector<std::string>& pares) {
    static const std::regex patronPar("^[0-9a-f]{12}$");
    std::set<std::string> validos;
    for (const auto& p : pares)
        if (std::regex_match(p, patronPar)) validos.insert(p);
    std::lock_guard c(cerrojoAjustes_);
    ajustes_ = {activo, std::move(id), std::move(nombre), std::move(validos)};
    return ajustes_.pares.size();
}

AjustesRelay Relay::ajustes() const {
    std::lock_guard c(cerrojoAjustes_);
    return ajustes_;
}

bool Relay::esPar(const std::string& id) const {
    std::lock_guard c(cerrojoAjustes_);
    return ajustes_.pares.contains(id);
}

Relay::Lugar Relay::ocupar() {
    int n = ocupados_.load();
    while (n < lugaresOcupado)
        if (ocupados_.compare_exchange_weak(n, n + 1)) return Lugar(&ocupados_);
    return Lugar();
}

std::shared_ptr<Pedido> Relay::relevar(std::string ruta, std::string cuerpo,
                                       std::function<void(Desenlace)> fin) {
    auto p = std::make_shared<Interno>();
    p->ID = ganchos_.nuevoId();
    p->Ruta = std::move(ruta);
    p->Cuerpo = std::make_shared<const std::string>(std::move(cuerpo));
    p->fin = std::move(fin);
    std::vector<std::function<void()>> despues;
    {
        std::lock_guard c(cerrojo_);
        pendientes_[p->ID] = p;
        if (colocarBloqueado(p, false, despues)) {
            armarRespuestaBloqueado(p);
        } else {
            esperandoLugar_.push_back(p);
            vigilarVentanaBloqueado();
            p->cancelarReloj = reloj_.programar(esperaLugar, [this, w = std::weak_ptr(p)] {
                auto p = w.lock();
                if (!p) return;
                {
                    std::lock_guard c(cerrojo_);
                    if (p->terminado ||
                        std::find(esperandoLugar_.begin(), esperandoLugar_.end(), p) == esperandoLugar_.end())
                        return;
                    terminarBloqueado(p);
                }
                p->fin({Desenlace::ventana, 0, ""});
            });
        }
    }
    for (auto& f : despues)
        f();
    return p;
}

bool Relay::colocarBloqueado(const std::shared_ptr<Interno>& p, bool alFrente,
                             std::vector<std::function<void()>>& despues) {
    if (!sondeos_.empty()) {
        auto s = sondeos_.front();
        sondeos_.pop_front();
        cancelar(s->cancelarReloj);
        s->estado = Sondeo::tomado;
        s->pedido = p;
        despues.push_back([this, s] { entregar(s); });
        return true;
    }
    // A request that comes back had a place already: it never waits for one, even in a full queue.
    if (alFrente) {
        cola_.push_front(p);
        vigilarVentanaBloqueado();
        return true;
    }
    if (cola_.size() >= lugaresCola) return false;
    cola_.push_back(p);
    vigilarVentanaBloqueado();
    return true;
}

// A request waiting for a page that has closed would otherwise wait the full 170 s, and its phone
// gives up before that: one that came in during the last moments before the host knew the page
// was gone gets "ventana" once it knows, as it would have coming a little later.
void Relay::vigilarVentanaBloqueado() {
    if (vigilandoVentana_) return;
    vigilandoVentana_ = true;
    reloj_.programar(revisionVentana, [this] { revisarVentana(); });
}

void Relay::revisarVentana() {
    bool viva = ganchos_.paginaViva();
    std::vector<std::shared_ptr<Interno>> fuera;
    {
        std::lock_guard c(cerrojo_);
        vigilandoVentana_ = false;
        if (cola_.empty() && esperandoLugar_.empty()) return;
        if (viva) return vigilarVentanaBloqueado();
        fuera.assign(cola_.begin(), cola_.end());
        fuera.insert(fuera.end(), esperandoLugar_.begin(), esperandoLugar_.end());
        for (auto& p : fuera)
            terminarBloqueado(p);
    }
    for (auto& p : fuera)
        p->fin({Desenlace::ventana, 0, ""});
}

void Relay::armarRespuestaBloqueado(const std::shared_ptr<Interno>& p) {
    p->cancelarReloj = reloj_.programar(esperaRespuesta, [this, w = std::weak_ptr(p)] {
        auto p = w.lock();
        if (!p) return;
        {
            std::lock_guard c(cerrojo_);
            if (p->terminado) return;
            terminarBloqueado(p);
        }
        p->fin({Desenlace::tiempo, 0, ""});
    });
}

// A place that freed in the queue goes to the request that has waited longest for one. No
// long-poll can be waiting while requests wait for a place, so they go into the queue itself.
void Relay::rellenarBloqueado() {
    while (cola_.size() < lugaresCola && !esperandoLugar_.empty()) {
        auto q = esperandoLugar_.front();
        esperandoLugar_.pop_front();
        cancelar(q->cancelarReloj);
        cola_.push_back(q);
        armarRespuestaBloqueado(q);
    }
}

void Relay::terminarBloqueado(const std::shared_ptr<Interno>& p) {
    p->terminado = true;
    cancelar(p->cancelarReloj);
    pendientes_.erase(p->ID);
    quitar(cola_, p);
    quitar(esperandoLugar_, p);
    rellenarBloqueado();
}

void Relay::abandonar(const std::shared_ptr<Pedido>& pedido) {
    auto p = std::static_pointer_cast<Interno>(pedido);
    std::lock_guard c(cerrojo_);
    if (!p->terminado) terminarBloqueado(p);
}

void Relay::responder(const std::string& id, int estado, std::string cuerpo) {
    std::shared_ptr<Interno> p;
    {
        std::lock_guard c(cerrojo_);
        auto it = pendientes_.find(id);
        if (it == pendientes_.end()) return;
        p = it->second;
        terminarBloqueado(p);
    }
    p->fin({Desenlace::respuesta, estado, std::move(cuerpo)});
}

void Relay::esperarPedido(std::shared_ptr<LlamadaAPI> llamada) {
    ganchos_.esperaPagina(+1);
    auto s = std::make_shared<Sondeo>();
    s->llamada = llamada;
    bool tomado = false;
    {
        std::lock_guard c(cerrojo_);
        if (!cola_.empty()) {
            s->pedido = cola_.front();
            cola_.pop_front();
            s->estado = Sondeo::tomado;
            tomado = true;
            rellenarBloqueado();
        } else {
            sondeos_.push_back(s);
            s->cancelarReloj = reloj_.programar(esperaSondeo, [this, w = std::weak_ptr(s)] {
                if (auto s = w.lock()) vencerSondeo(s);
            });
        }
    }
    llamada->alCerrar([this, w = std::weak_ptr(s)] {
        if (auto s = w.lock()) cerrarSondeo(s);
    });
    if (tomado) entregar(s);
}

void Relay::entregar(const std::shared_ptr<Sondeo>& s) {
    std::shared_ptr<const std::string> cuerpo;
    {
        std::lock_guard c(cerrojo_);
        if (s->estado != Sondeo::tomado) return;
        cuerpo = s->pedido->Cuerpo;
    }
    std::string json = jsonPedido(*s->pedido, *cuerpo);
    cuerpo.reset();
    {
        std::lock_guard c(cerrojo_);
        // Closed meanwhile: `cerrarSondeo` already put the request back.
        if (s->estado != Sondeo::tomado) return;
        s->estado = Sondeo::listo;
    }
    Respuesta r{http::status::ok, 11};
    r.set(http::field::content_type, "application/json; charset=utf-8");
    r.set(http::field::cache_control, "no-store");
    r.body() = std::move(json);
    r.prepare_payload();
    // The page has the body only once the answer is written: until then the request keeps it,
    // and a page found gone puts it back at the head of the queue.
    s->llamada->responderAvisando(std::move(r), [this, p = s->pedido](bool llego) {
        std::vector<std::function<void()>> despues;
        {
            std::lock_guard c(cerrojo_);
            if (p->terminado) return;
            if (llego)
                p->Cuerpo.reset();
            else
                colocarBloqueado(p, true, despues);
        }
        for (auto& f : despues)
            f();
    });
    ganchos_.esperaPagina(-1);
}

void Relay::vencerSondeo(const std::shared_ptr<Sondeo>& s) {
    {
        std::lock_guard c(cerrojo_);
        if (s->estado != Sondeo::esperando) return;
        s->estado = Sondeo::listo;
        sondeos_.remove(s);
    }
    Respuesta r{http::status::no_content, 11};
    r.set(http::field::cache_control, "no-store");
    s->llamada->responder(std::move(r));
    ganchos_.esperaPagina(-1);
}

void Relay::cerrarSondeo(const std::shared_ptr<Sondeo>& s) {
    std::vector<std::function<void()>> despues;
    {
        std::lock_guard c(cerrojo_);
        if (s->estado == Sondeo::listo) return;
        if (s->estado == Sondeo::esperando) {
            sondeos_.remove(s);
            cancelar(s->cancelarReloj);
        } else if (!s->pedido->terminado) {
            // Taken but not yet answered: back to the front of the queue without waiting.
            colocarBloqueado(s->pedido, true, despues);
        }
        s->estado = Sondeo::listo;
    }
    for (auto& f : despues)
        f();
    ganchos_.esperaPagina(-1);
}

std::string Relay::jsonPedido(const Pedido& p, const std::string& cuerpo) {
    std::string r;
    r.reserve(cuerpo.size() + p.ID.size() + p.Ruta.size() + 40);
    r += "{\"cuerpo\":\"";
    escaparJSON(r, cuerpo);
    r += "\",\"id\":\"";
    escaparJSON(r, p.ID);
    r += "\",\"ruta\":\"";
    escaparJSON(r, p.Ruta);
    r += "\"}\n";
    return r;
}

} // namespace zelto
