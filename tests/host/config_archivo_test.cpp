// "config.json": tolerant reading, whole rewrites that keep the members nobody here sets,
// and changes from two threads that never lose each other.
#include "config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace zelto;

namespace {

// Exercises leerConfig and guardarConfig on real files in a temporary folder. A test can write raw
// text with escribir, run one of the two functions on archivo, then compare the parsed members or
// the exact bytes that contenido returns. The folder carries the running test's name and is
// removed before and after, so a test starts with no file and sees nothing of another's.
class ConfigArchivo : public ::testing::Test {
  protected:
    void SetUp() override {
        carpeta =
            fs::temp_directory_path() /
            ("zelto-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an interrupted run may have left. The folder is not created here, so
        // CambiosSimultaneosNoSePierden makes its first guardarConfig call with no folder present.
        fs::remove_all(carpeta);
        archivo = carpeta / "config.json";
    }
    void TearDown() override { fs::remove_all(carpeta); }
    void escribir(const std::string& texto) {
        fs::create_directories(carpeta);
        std::ofstream(archivo, std::ios::binary) << texto;
    }
    std::string contenido() {
        std::ifstream f(archivo, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path carpeta, archivo;
};

} // namespace

TEST_F(ConfigArchivo, LecturaTolerante) {
    struct Caso {
        const char* texto;
        std::string idioma;
        bool firewall;
        std::string navegador;
        bool avisoMover;
    };
    // Wrong types read as empty or false, without conversion: 1 is not true. Text after a valid
    // object discards the whole object, so the "en" before "basura" is not read.
    const Caso casos[] = {
        {R"({"idioma":"pt","firewall":true,"navegador":"edge","avisoMover":true})", "pt", true, "edge", true},
        {R"({"idioma":5,"firewall":"sí","navegador":null,"avisoMover":1})", "", false, "", false},
        {R"({"idioma":"en"} basura)", "", false, "", false},
        {"no es json", "", false, "", false},
        {"[1,2]", "", false, "", false},
        {"", "", false, "", false},
    };
    for (const auto& c : casos) {
        escribir(c.texto);
        auto leido = leerConfig(archivo);
        EXPECT_EQ(leido.idioma, c.idioma) << c.texto;
        EXPECT_EQ(leido.firewall, c.firewall) << c.texto;
        EXPECT_EQ(leido.navegador, c.navegador) << c.texto;
        EXPECT_EQ(leido.avisoMover, c.avisoMover) << c.texto;
    }
    fs::remove_all(carpeta);
    EXPECT_EQ(leerConfig(archivo).idioma, "");
}

TEST_F(ConfigArchivo, ReescrituraCompletaConservaLoAjeno) {
    escribir(R"({"navegador": "chrome", "avisoMover": true, "idioma": 3})");
    guardarConfig(archivo, [](Config& c) { c.firewall = true; });
    // The comparison is byte for byte: the numeric idioma is dropped, firewall comes before
    // navegador whatever the order in the old file, false or empty members are left out, and there
    // is no final line end.
    EXPECT_EQ(contenido(),
              "{\n  \"firewall\": true,\n  \"navegador\": \"chrome\",\n  \"avisoMover\": true\n}");
    EXPECT_EQ(fs::status(archivo).permissions() & fs::perms::all, fs::perms(0644));

    guardarConfig(archivo, [](Config& c) {
        c.idioma = "es";
        c.avisoMover = false;
        c.navegador.clear();
    });
    EXPECT_EQ(contenido(), "{\n  \"idioma\": \"es\",\n  \"firewall\": true\n}");
    EXPECT_FALSE(fs::exists(carpeta / "config.json.tmp"));
}

TEST_F(ConfigArchivo, CambiosSimultaneosNoSePierden) {
    std::thread idioma([&] {
        // The last i is 39, which is odd, so the final language must be "en". A stale copy saved
        // by either thread could undo the other's member.
        for (int i = 0; i < 40; ++i)
            guardarConfig(archivo, [i](Config& c) { c.idioma = i % 2 ? "en" : "pt"; });
    });
    std::thread firewall([&] {
        for (int i = 0; i < 40; ++i)
            guardarConfig(archivo, [](Config& c) { c.firewall = true; });
    });
    idioma.join();
    firewall.join();
    auto c = leerConfig(archivo);
    EXPECT_TRUE(c.firewall);
    EXPECT_EQ(c.idioma, "en");
}
