// Process-wide state with an injected clock: the watchdog's limits, `paginaViva`, the sync port,
// the message table and the instance file.
#include "estado.h"
#include "proceso.h"

#include <gtest/gtest.h>

#include <regex>

using namespace zelto;

namespace {

// Checks the process-wide state without waiting for real time. ConReloj installs a clock that
// reads `ahora`, so a test moves time by assigning to it and then asks vigiliaVencida and
// paginaViva about the same moment. The plain tests cover port parsing, translated messages, log
// lines, the instance file and random tokens. They work on the same process-wide state, so the one
// that changes the language ends on Spanish and the one that sets LOCALAPPDATA unsets it.
class ConReloj : public ::testing::Test {
  protected:
    void SetUp() override {
        fijarReloj([this] { return ahora; });
        estado().inicioMs = INICIO;
        estado().ultimaActividad = 0;
        estado().paginasEsperando = 0;
    }
    // The lambda captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { fijarReloj(nullptr); }
    static constexpr std::int64_t INICIO = 1'700'000'000'000;
    std::int64_t ahora = INICIO;
};

// One table for both readings of the same state: whether the watchdog ends the process and
// whether the client window counts as open.
TEST_F(ConReloj, WatchdogAndOpenPage) {
    struct Caso {
        const char* nombre;
        std::int64_t ultima; // 0: no call yet
        int esperando;
        std::int64_t ahora;
        bool vence, viva;
    } casos[] = {
        {"start, nothing yet", 0, 0, INICIO, false, false},
        {"no call, exactly 300 s after start", 0, 0, INICIO + 300000, false, false},
        {"no call, 300 s and 1 ms after start", 0, 0, INICIO + 300001, true, false},
        {"call 39.999 s ago", INICIO, 0, INICIO + 39999, false, true},
        {"call exactly 40 s ago", INICIO, 0, INICIO + 40000, false, false},
        {"last call exactly 180 s ago", INICIO + 1000, 0, INICIO + 181000, false, false},
        {"last call 180 s and 1 ms ago", INICIO + 1000, 0, INICIO + 181001, true, false},
        {"last call 200 s ago, under 300 s from start", INICIO + 50000, 0, INICIO + 250000, true, false},
        {"a long-poll waits, last call an hour ago", INICIO + 1000, 1, INICIO + 3600000, false, true},
        {"a long-poll waits, no call ever", 0, 2, INICIO + 3600000, false, true},
    };
    // The edges differ: at exactly 300 s without a call, or 180 s after the last one, the watchdog
    // still holds, while at exactly 40 s the page is already not alive. Once there is a call, only
    // the 180 s limit counts: a call at +50 s and a clock at +250 s make 200 s, which expires
    // although the start is under 300 s ago. A waiting long-poll overrides both limits.
    for (const auto& c : casos) {
        estado().ultimaActividad = c.ultima;
        estado().paginasEsperando = c.esperando;
        ahora = c.ahora;
        EXPECT_EQ(vigiliaVencida(), c.vence) << c.nombre;
        EXPECT_EQ(paginaViva(), c.viva) << c.nombre;
    }
}

TEST(Estado, SyncPortFromTheEnvironment) {
    // Only plain digits from 1025 to 65535 are taken; a sign, a space, a suffix or an overflowing
    // number gives 47812.
    struct Caso {
        const char* valor;
        int puerto;
    } casos[] = {
        {"1025", 1025},   {"65535", 65535},
        {"50000", 50000}, {"1024", 47812},
        {"65536", 47812}, {"0", 47812},
        {"-1", 47812},    {"-2000", 47812},
        {"abc", 47812},   {"", 47812},
        {"2000x", 47812}, {" 2000", 47812},
        {"+2000", 47812}, {"99999999999999999999", 47812},
        {"1e4", 47812},
    };
    for (const auto& c : casos)
        EXPECT_EQ(puertoSyncDe(c.valor), c.puerto) << "'" << c.valor << "'";
}

TEST(Estado, MessagesFollowTheLanguageWithFallbacks) {
    ASSERT_TRUE(ponerIdioma("pt"));
    EXPECT_EQ(T("desinstalar"), "Desinstalar o Zelto Préstamos deste computador?");
    EXPECT_EQ(T("titulo"), "Zelto Préstamos");
    // An unknown key comes back as its own text.
    EXPECT_EQ(T("noExiste"), "noExiste");
    EXPECT_FALSE(ponerIdioma("fr"));
    EXPECT_EQ(idioma(), "pt") << "a refused language changes nothing";
    ASSERT_TRUE(ponerIdioma("en"));
    EXPECT_EQ(
        formatear(T("actualizar"), {"2.6", "2.7"}),
        "You already have Zelto Préstamos 2.6 installed. Update it to version 2.7?\n\nYour data is kept.");
    // Set directly, since ponerIdioma refuses unknown languages. T must then fall back to Spanish,
    // and rfind(..., 0) compares only the start of the message.
    estado().idioma = 7; // not a language
    EXPECT_EQ(formatear(T("puertoApp"), {"47811"})
                  .rfind("No se pudo abrir Zelto: otro programa está usando el puerto 47811 ", 0),
              0u);
    ponerIdioma("es");
}

TEST(Estado, LogLinesStartWithLocalDateAndTime) {
    EXPECT_TRUE(
        std::regex_match(lineaRegistro("hola"), std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d hola\n)")));
}

TEST(Estado, InstanceFileRoundTripAndBadFiles) {
    prueba::CarpetaTemporal c;
    // Must come before dirDatos and rutaInstancia are used, so that both point into the temporary
    // folder.
    setenv("LOCALAPPDATA", c.ruta.c_str(), 1);
    fs::create_directories(dirDatos());
    EXPECT_FALSE(leerInstancia().has_value()) << "missing file";
    guardarInstancia({4321, "abc", "2.7"});
    // The file holds the token, so only its owner may read or write it.
    EXPECT_EQ(fs::status(rutaInstancia()).permissions() & fs::perms::all, fs::perms(0600));
    auto i = leerInstancia();
    ASSERT_TRUE(i.has_value());
    EXPECT_EQ(i->pid, 4321);
    EXPECT_EQ(i->token, "abc");
    EXPECT_EQ(i->version, "2.7");
    // "[1,2]" and "null" are valid JSON but not objects, so parsing alone is not enough to accept
    // a file.
    for (const char* malo : {"", "{", "[1,2]", "null", "{\"pid\":1,"}) {
        prueba::escribir(rutaInstancia(), malo);
        EXPECT_FALSE(leerInstancia().has_value()) << malo;
    }
    borrarInstancia();
    EXPECT_FALSE(fs::exists(rutaInstancia()));
    borrarInstancia(); // a missing file is no error
    unsetenv("LOCALAPPDATA");
}

TEST(Estado, TokenIsFreshHex) {
    std::string a = aleatorio(24), b = aleatorio(24);
    // Each of the 24 random bytes gives two hex digits.
    EXPECT_EQ(a.size(), 48u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

} // namespace
