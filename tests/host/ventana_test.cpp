// The browser window on Linux: which browser is found on PATH, its arguments, the fall-back to
// xdg-open, and the window the host opens at start unless told not to.
#include "estado.h"
#include "proceso.h"
#include "ventana.h"

#include <gtest/gtest.h>

using namespace prueba;

namespace {

// Each test gets a new fixture object and so an empty folder of its own. Tests replace PATH freely
// to decide which programs can be found, and TearDown puts the old value back even after a failed
// assertion.
class Ventana : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may not survive the later setenv
        // calls.
        pathViejo = std::getenv("PATH");
        setenv("LOCALAPPDATA", c.ruta.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", pathViejo.c_str(), 1);
        unsetenv("LOCALAPPDATA");
    }
    CarpetaTemporal c;
    std::string pathViejo;
};

// The name outranks the position on PATH: with google-chrome in a, chromium in b and PATH a:b, the
// result is b/chromium. A candidate must also be an executable file, and a folder of the right
// name does not end the search.
TEST_F(Ventana, BrowserFoundOnPathInOrderOfPreference) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> programas; // "carpeta/nombre"; a trailing "/" makes a folder
        // Relative to the temporary folder; empty means that no browser may be found.
        std::string elegido;
    } casos[] = {
        {"chromium before google-chrome, whatever the PATH order",
         {"a/google-chrome", "b/chromium"},
         "b/chromium"},
        {"google-chrome before microsoft-edge", {"a/microsoft-edge", "b/google-chrome"}, "b/google-chrome"},
        {"a folder named chromium is skipped", {"a/chromium/", "b/chromium"}, "b/chromium"},
        {"only a folder", {"a/chromium/"}, ""},
        {"not executable", {"a/chromium-no-exec"}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& caso : casos) {
        // Both folders are emptied first, or a browser left by the previous case could win this
        // one.
        fs::remove_all(c.ruta / "a");
        fs::remove_all(c.ruta / "b");
        fs::create_directories(c.ruta / "a");
        fs::create_directories(c.ruta / "b");
        for (const std::string& p : caso.programas) {
            // The trailing slash is tested first. The no-exec entry is only a marker: it creates
            // a/chromium, a name the search does look for, with read and write permission but no
            // execute bit.
            if (p.back() == '/')
                fs::create_directories(c.ruta / p);
            else if (p.find("no-exec") != std::string::npos)
                escribir(c.ruta / "a" / "chromium", "#!/bin/sh\n",
                         fs::perms::owner_read | fs::perms::owner_write);
            else
                programaFalso(c.ruta / p, c.ruta / "args.txt");
        }
        // PATH is replaced, not extended, so a browser installed on the machine can't change the
        // result.
        setenv("PATH", ((c.ruta / "a").string() + ":" + (c.ruta / "b").string()).c_str(), 1);
        fs::path esperado = caso.elegido.empty() ? fs::path() : c.ruta / caso.elegido;
        EXPECT_EQ(zelto::buscarNavegador(), esperado) << caso.nombre;
    }
}

// The return value is empty on success and non-empty on failure. Adding xdg-open between the two
// calls, with PATH unchanged, turns the failure into success, so the search must be made anew on
// each call.
TEST_F(Ventana, WithoutBrowserTheSystemOpensTheAddress) {
    fs::path bin = c.ruta / "bin";
    fs::create_directories(bin);
    setenv("PATH", bin.c_str(), 1);
    EXPECT_NE(zelto::abrirVentana("http://127.0.0.1:47811/"), "") << "neither a browser nor xdg-open";
    programaFalso(bin / "xdg-open", c.ruta / "abierto.txt");
    EXPECT_EQ(zelto::abrirVentana("http://127.0.0.1:47811/"), "");
    // The launched program runs on its own, so its output may appear after the call has returned.
    ASSERT_TRUE(esperarArchivo(c.ruta / "abierto.txt"));
    EXPECT_EQ(leer(c.ruta / "abierto.txt"), "http://127.0.0.1:47811/\n");
}

// Each case starts a real host with its own folder and environment, and a fake chromium records
// its arguments if launched. An environment variable that is set but empty counts as not set.
TEST(VentanaAlIniciar, OpenedUnlessToldNot) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> args;
        std::map<std::string, std::string> entorno;
        // The first says whether a fake browser is installed, the second whether it must be
        // launched.
        bool navegador, abre;
    } casos[] = {
        {"default", {}, {}, true, true},
        {"switch in any case", {"--SIN-VENTANA"}, {}, true, false},
        {"environment variable", {}, {{"ZELTO_SIN_VENTANA", "1"}}, true, false},
        {"empty environment variable", {}, {{"ZELTO_SIN_VENTANA", ""}}, true, true},
        {"no browser at all", {}, {}, false, false},
    };
    for (const auto& caso : casos) {
        CarpetaTemporal c;
        fs::path bin = c.ruta / "bin";
        fs::create_directories(bin);
        if (caso.navegador) programaFalso(bin / "chromium", c.ruta / "args.txt");
        auto entorno = caso.entorno;
        // Set last, so the host finds only what is in bin, whatever the case's own variables hold.
        entorno["PATH"] = bin.string();
        Host h(c.ruta, caso.args, entorno);
        ASSERT_TRUE(h.esperarServicio()) << caso.nombre << h.errores();
        if (caso.abre) {
            ASSERT_TRUE(esperarArchivo(c.ruta / "args.txt")) << caso.nombre;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The profile folder after it is left unchecked.
            EXPECT_EQ(leer(c.ruta / "args.txt").rfind("--app=http://127.0.0.1:47811/\n--user-data-dir=", 0),
                      0u);
        } else {
            // A launch that must not happen can't be waited for, so the host gets half a second in
            // which a wrong one would show.
            std::this_thread::sleep_for(500ms);
            EXPECT_FALSE(fs::exists(c.ruta / "args.txt")) << caso.nombre;
        }
        bool aviso =
            h.errores().find("No se encontró Microsoft Edge ni Google Chrome. Abre esta dirección en tu "
                             "navegador:\n\nhttp://127.0.0.1:47811/") != std::string::npos;
        // Of the five cases only the last, with no browser and no switch, expects the notice.
        EXPECT_EQ(aviso, !caso.navegador && caso.args.empty()) << caso.nombre << h.errores();
        EXPECT_TRUE(pedir("GET", "/zelto-local").estado == 200) << "serves either way: " << caso.nombre;
    }
}

} // namespace

namespace {

// A fake zenity records its arguments and exits with a chosen code, which shows both directions of
// the translation: flags into options, exit code into button. For a question, exit 0 gives 6 (Yes)
// and exit 1 gives 7 (No). Flags 0x124 are 0x24 plus 0x100, and that extra bit adds
// --default-cancel.
TEST(Mensaje, GraphicalDialogWhereADisplayExists) {
    struct Caso {
        const char* nombre;
        const char* pantalla; // DISPLAY, "" for none
        int salida;           // zenity's exit code
        unsigned flags;
        int boton;
        std::string args; // "" when zenity must not run
    } casos[] = {
        {"error box", ":0", 0, 0x10, 1,
         "--error\n--no-markup\n--title=Zelto Préstamos\n--text=<b>x</b> & y\n"},
        {"question, Yes", ":0", 0, 0x24, 6,
         "--question\n--no-markup\n--title=Zelto Préstamos\n--text=<b>x</b> & y\n"},
        {"question, No", ":0", 1, 0x24, 7,
         "--question\n--no-markup\n--title=Zelto Préstamos\n--text=<b>x</b> & y\n"},
        {"question with No as default", ":0", 0, 0x124, 6,
         "--question\n--no-markup\n--title=Zelto Préstamos\n--text=<b>x</b> & y\n--default-cancel\n"},
        {"information", ":0", 0, 0x40, 1,
         "--info\n--no-markup\n--title=Zelto Préstamos\n--text=<b>x</b> & y\n"},
        {"no display: standard error only, questions say No", "", 0, 0x24, 7, ""},
    };
    CarpetaTemporal c;
    std::string pathViejo = std::getenv("PATH");
    setenv("PATH", (c.ruta / "bin").c_str(), 1);
    for (const auto& caso : casos) {
        // Removed each time, so that a missing file proves zenity did not run in this case.
        fs::remove(c.ruta / "args.txt");
        // Quoting "$@" keeps an argument with spaces, such as the title, on one line. The script
        // needs nothing from the reduced PATH, since the shell is named by its full path and exit
        // is built in.
        escribir(c.ruta / "bin" / "zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " +
                                                (c.ruta / "args.txt").string() + "\nexit " +
                                                std::to_string(caso.salida) + "\n");
        if (*caso.pantalla)
            setenv("DISPLAY", caso.pantalla, 1);
        else
            unsetenv("DISPLAY");
        // Cleared in every case, so a Wayland session on the test machine can't count as a display
        // when DISPLAY is unset.
        unsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(zelto::mensaje("Zelto Préstamos", "<b>x</b> & y", caso.flags), caso.boton) << caso.nombre;
        // No wait is needed here: the button depends on zenity's exit code, so the file is
        // complete once the call returns.
        EXPECT_EQ(fs::exists(c.ruta / "args.txt") ? leer(c.ruta / "args.txt") : "", caso.args) << caso.nombre;
    }
    setenv("PATH", pathViejo.c_str(), 1);
    unsetenv("DISPLAY");
}

} // namespace
