// The host API under "/api/": the checks every call passes, in order, then the routes the page
// uses to open things, save files, change the language and the firewall, and run the relay.
#include "api.h"

#include "archivos.h"
#include "config.h"
#include "estado.h"
#include "lan.h"
#include "platform/plataforma.h"
#include "servidor.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <thread>

namespace zelto {

namespace {

// Calls enter through atenderAPI, which checks token, origin and method before asking for the
// body, so a refused caller never makes the host read one. The read's callback turns the bytes
// into a JSON object and atenderRuta picks the route by name. Routes take members through helpers
// that tolerate missing or mistyped ones, and answer with palabra (plain text) or contestar
// (JSON). The exception is sync/esperar, which goes to the relay before the method check and with
// its body unread.
constexpr std::uint64_t limiteCuerpoAPI = 734003200; // 700 MiB

// Equal length and every byte equal, looking at every byte whatever the differences.
bool tokenValido(std::string_view dado, std::string_view token) {
    if (dado.size() != token.size()) return false;
    // Collects every differing bit and never loses one: 'a' ^ 'c' leaves 0x02 set to the end, so
    // only identical bytes finish at zero.
    unsigned char diferencia = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        diferencia |= static_cast<unsigned char>(dado[i] ^ token[i]);
    return diferencia == 0;
}

void palabra(const std::shared_ptr<LlamadaAPI>& llamada, http::status estado, const std::string& p) {
    Respuesta r{http::status::ok, 11};
    responderTexto(r, estado, p);
    llamada->responder(std::move(r));
}

void contestar(const std::shared_ptr<LlamadaAPI>& llamada, const nlohmann::json& valor) {
    Respuesta r{http::status::ok, 11};
    responderJSON(r, valor);
    llamada->responder(std::move(r));
}

// A member of another type than expected counts as empty, zero or false.
std::string cadena(const nlohmann::json& o, const char* k) {
    auto it = o.find(k);
    return it != o.end() && it->is_string() ? it->get<std::string>() : "";
}

// Takes the string out of the body instead of copying it: relay answers can be large.
std::string sacarCadena(nlohmann::json& o, const char* k) {
    // The member stays in the object with a moved-from string, so each one can be taken only once.
    auto it = o.find(k);
    return it != o.end() && it->is_string() ? std::move(it->get_ref<std::string&>()) : "";
}

// Only the first JSON value of the body is read; null counts as an object without members.
std::optional<nlohmann::json> leerObjeto(const std::string& cuerpo) {
    nlohmann::json j;
    // The false makes a syntax error come back as a failed parse instead of an exception. The last
    // argument of sax_parse turns strict mode off, so `{"a":1} xyz` is accepted as `{"a":1}`,
    // while an empty body fails.
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> sax(j, false);
    if (!nlohmann::json::sax_parse(cuerpo, &sax, nlohmann::json::input_format_t::json, false))
        return std::nullopt;
    if (j.is_null()) return nlohmann::json::object();
    if (!j.is_object()) return std::nullopt;
    return j;
}

void rutaArchivo(const std::shared_ptr<LlamadaAPI>& llamada, nlohmann::json& b) {
    PedidoArchivo p{cadena(b, "accion"), cadena(b, "nombre"),   cadena(b, "mime"),   sacarCadena(b, "b64"),
                    cadena(b, "texto"),  cadena(b, "telefono"), cadena(b, "correo"), cadena(b, "asunto")};
    // Frees the rest of the parsed body before the file is decoded and written; p already holds
    // all that is needed.
    b = nullptr;
    auto r = guardarArchivo(p);
    if (!r.error.empty()) {
        registrar("archivo: " + r.error);
        return contestar(llamada, {{"ok", false}, {"error", r.error}});
    }
    contestar(llamada, {{"ok", true}, {"ruta", r.ruta}});
}

void rutaFirewall(const std::shared_ptr<LlamadaAPI>& llamada) {
    std::string error = plataforma::permitirFirewall(estado().puertoSync);
    // The user said no in the administrator prompt: say so in their language.
    std::string minusculas = error;
    for (auto& c : minusculas)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (minusculas.find("cancel") != std::string::npos) error = T("firewallNo");
    if (!error.empty()) {
        registrar("firewall: " + error);
        return contestar(llamada, {{"ok", false}, {"error", error}});
    }
    // Reached only with an empty error, so a refused or failed attempt is not recorded as done.
    guardarConfig([](Config& c) { c.firewall = true; });
    contestar(llamada, {{"ok", true}});
}

void rutaSyncConfig(const std::shared_ptr<LlamadaAPI>& llamada, const nlohmann::json& b) {
    std::vector<std::string> pares;
    if (auto it = b.find("pares"); it != b.end() && it->is_array())
        for (const auto& p : *it)
            if (p.is_string()) pares.push_back(p.get<std::string>());
    // Only a JSON true switches it on; 1, "true" or a missing member count as off.
    auto activo = b.find("activo");
    contestar(llamada, configurarSync(activo != b.end() && activo->is_boolean() && activo->get<bool>(),
                                      cadena(b, "id"), cadena(b, "nombre"), pares));
}

void rutaResponder(const std::shared_ptr<LlamadaAPI>& llamada, nlohmann::json& b) {
    int codigo = 0;
    if (auto it = b.find("estado"); it != b.end() && it->is_number_integer()) {
        // Out of range for a status either way: anything outside 100..599 reaches the phone as 500.
        auto v = it->get<std::int64_t>();
        // The range check comes before the narrowing: 4294967496 cast straight to int would
        // typically turn into a plausible 200, whereas here it becomes 0.
        codigo = v < 0 || v > 100000 ? 0 : static_cast<int>(v);
    }
    relayHost().responder(cadena(b, "id"), codigo, sacarCadena(b, "cuerpo"));
    contestar(llamada, {{"ok", true}});
}

// `b` is an object here, since leerObjeto lets nothing else through; it is held by value so that
// routes can move strings out of it or empty it.
void atenderRuta(const std::string& ruta, const std::shared_ptr<LlamadaAPI>& llamada, nlohmann::json b) {
    if (ruta == "info") {
        contestar(llamada, {{"ok", true},
                            {"version", VERSION},
                            {"equipo", nombreEquipo()},
                            {"usuario", nombreUsuario()},
                            {"docs", texto(carpetaZelto())},
                            {"ips", ipsLocales(plataforma::interfaces())}});
    } else if (ruta == "abrir") {
        std::string url = cadena(b, "url");
        if (!urlPermitida(url)) return contestar(llamada, {{"ok", false}, {"error", "url"}});
        contestar(llamada, {{"ok", plataforma::abrirExterno(url).empty()}});
    } else if (ruta == "salir") {
        contestar(llamada, {{"ok", true}});
        // The wait runs on its own thread so that this call returns and its answer has time to go
        // out before the process ends.
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            borrarInstancia();
            terminar(0);
        }).detach();
    } else if (ruta == "idioma") {
        std::string lang = cadena(b, "lang");
        // The language is saved only when ponerIdioma accepts it; the page gets ok either way.
        if (ponerIdioma(lang)) guardarConfig([&](Config& c) { c.idioma = lang; });
        contestar(llamada, {{"ok", true}});
    } else if (ruta == "archivo") {
        rutaArchivo(llamada, b);
    } else if (ruta == "carpeta") {
        std::error_code ec;
        // The error code overload keeps a failure from throwing; `ok` depends on the opening
        // alone.
        fs::create_directories(carpetaZelto(), ec);
        std::string carpeta = texto(carpetaZelto());
        contestar(llamada, {{"ok", plataforma::abrirExterno(carpeta).empty()}, {"ruta", carpeta}});
    } else if (ruta == "firewall") {
        rutaFirewall(llamada);
    } else if (ruta == "sync/config") {
        rutaSyncConfig(llamada, b);
    } else if (ruta == "sync/responder") {
        rutaResponder(llamada, b);
    } else {
        palabra(llamada, http::status::not_found, "404 page not found");
    }
}

} // namespace

bool urlPermitida(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    // Each "%" needs two hex digits after it: "%41" passes, "%4" at the end and "%zz" do not.
    for (std::size_t i = 0; i < url.size(); ++i)
        if (url[i] == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                              !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return false;
    auto dos = url.find(':');
    if (dos == std::string_view::npos || dos == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    std::string esquema;
    for (char c : url.substr(0, dos)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
        esquema.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // These schemes name no host, so the checks above are all they get.
    if (esquema == "tel" || esquema == "mailto" || esquema == "whatsapp") return true;
    if (esquema != "http" && esquema != "https") return false;
    std::string_view resto = url.substr(dos + 1);
    if (!resto.starts_with("//")) return false;
    // Both searches skip the two slashes. In "//a.com/x" the next delimiter is at 7, giving length
    // 5 and "a.com"; with no delimiter the length is huge and substr stops at the end.
    std::string_view autoridad = resto.substr(2, resto.find_first_of("/?#", 2) - 2);
    if (auto arroba = autoridad.rfind('@'); arroba != std::string_view::npos)
        autoridad.remove_prefix(arroba + 1);
    if (autoridad.empty() || autoridad.find_first_of(" \"<>\\^`{|}") != std::string_view::npos) return false;
    // A port, when given, is digits; the host before it must remain.
    if (auto p = autoridad.rfind(':');
        p != std::string_view::npos && autoridad.find(']') == std::string_view::npos) {
        for (char c : autoridad.substr(p + 1))
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        autoridad = autoridad.substr(0, p);
    }
    return !autoridad.empty();
}

void atenderAPI(const Cabeceras& cab, const std::string& ruta, std::shared_ptr<LlamadaAPI> llamada) {
    if (!tokenValido(cab["X-Zelto"], estado().token))
        return palabra(llamada, http::status::forbidden, "token");
    // A request without an Origin header passes; one that carries it must match exactly.
    if (auto o = cab[http::field::origin]; !o.empty() && o != origen())
        return palabra(llamada, http::status::forbidden, "origen");
    // Set after both checks, so refused calls do not count as activity.
    estado().ultimaActividad = ahoraMs();
    if (ruta == "sync/esperar") return relayHost().esperarPedido(std::move(llamada));
    if (cab.method_string() != "POST") return palabra(llamada, http::status::method_not_allowed, "método");
    // The callback may run after this function has returned, so it keeps its own copy of the route
    // and a share of the call.
    llamada->leerCuerpo(limiteCuerpoAPI, [ruta, llamada](bool bien, std::string cuerpo) {
        auto b = bien ? leerObjeto(cuerpo) : std::nullopt;
        // A failed or oversized read ends here too, with the same answer as malformed JSON.
        if (!b) return palabra(llamada, http::status::bad_request, "json");
        // Swapping with an empty string releases the raw body, which clear() need not do;
        // otherwise up to 700 MiB would stay beside the parsed copy while the route runs.
        std::string().swap(cuerpo);
        atenderRuta(ruta, llamada, std::move(*b));
    });
}

} // namespace zelto
