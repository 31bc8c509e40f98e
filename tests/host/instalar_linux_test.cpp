// The per-user installation on Linux with the real program, in a temporary home: the program
// and its menu entry under the XDG data folder (checked by desktop-file-validate), the installed
// copy started and serving, an update over an older installation that keeps the data, and the
// removal with and without the data. The questions are answered through ZELTO_PRUEBA_RESPUESTAS.
#include "proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace prueba;
using nlohmann::json;

namespace {

// One temporary home per object. The path members are built from c.ruta, and members are
// initialised in declaration order, so c must stay first and datosXdg must come before the paths
// derived from it.
struct Casa {
    CarpetaTemporal c;
    fs::path datosXdg = c.ruta / ".local" / "share";
    fs::path programa = datosXdg / "Programs" / "ZeltoRorizedod";
    fs::path exe = programa / "zelto";
    fs::path datos = datosXdg / "ZeltoRorizedod";
    fs::path entrada = datosXdg / "applications" / "zelto-prestamos.desktop";

    // Runs `bin` with `args` in this home, the questions answered by `respuestas`; its exit code
    // (-1 when it did not end within the time).
    int correr(const fs::path& bin, std::vector<std::string> args, const std::string& respuestas) {
        // The XDG variables are passed empty, which the XDG convention treats as unset, so the
        // program falls back to folders under HOME and its files land where the members above look
        // for them.
        Host h(c.ruta, std::move(args),
               {{"HOME", c.ruta.string()},
                {"LOCALAPPDATA", ""},
                {"XDG_DATA_HOME", ""},
                {"XDG_CONFIG_HOME", ""},
                {"ZELTO_SIN_VENTANA", "1"},
                {"ZELTO_PRUEBA_RESPUESTAS", respuestas}},
               0, bin);
        return h.terminado(10s) ? h.codigo : -1;
    }
    std::string registro() const { return leer(datos / "zelto.log"); }

    // The installed copy answers on the port: which program it runs, then it is asked to quit.
    fs::path programaQueSirveYSale() {
        std::string identidad;
        // The installer may end before the copy it started is listening, so this polls up to 500
        // times with 20 ms pauses, about 10 seconds of waiting.
        for (int i = 0; i < 500 && identidad.empty(); ++i) {
            identidad = pedir("GET", "/zelto-local").cuerpo;
            if (identidad.empty()) std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(identidad, "{\"app\":\"Zelto\",\"version\":\"2.7\"}\n");
        // With exceptions off, a missing or broken file parses to a discarded value that is no
        // object. The function then returns an empty path, which a caller comparing it with exe
        // sees as a failure.
        json inst = json::parse(leer(datos / "instancia.json"), nullptr, false);
        if (!inst.is_object()) return {};
        pid_t pid = inst["pid"].get<pid_t>();
        std::error_code ec;
        // The link names the binary the process is really running. It must be read before the quit
        // request, because it disappears with the process.
        fs::path corre = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
        std::string token = inst["token"];
        // The token comes from the running copy's own instancia.json, and Content-Length 2 counts
        // the two bytes of the {} body.
        crudo("POST /api/salir HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token +
              "\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        // Signal 0 delivers nothing and only tests whether the process exists; 300 rounds of 10 ms
        // give it about 3 seconds to leave.
        for (int i = 0; i < 300 && kill(pid, 0) == 0; ++i)
            std::this_thread::sleep_for(10ms);
        if (kill(pid, 0) == 0) {
            // ADD_FAILURE records the failure and carries on, so the kill below still runs and the
            // port is freed for the tests that follow.
            ADD_FAILURE() << "the installed copy did not quit";
            kill(pid, SIGKILL);
        }
        return corre;
    }
};

// Gives the status, a space and the tool's whole output, so an accepted entry with no warnings is
// exactly "0 ". The status is the raw one from std::system: on Linux an exit code of 1 reads as
// 256.
std::string validar(const fs::path& entrada) {
    std::string salida = (entrada.parent_path() / "validar.txt").string();
    std::string orden = "desktop-file-validate '" + entrada.string() + "' > '" + salida + "' 2>&1";
    int r = std::system(orden.c_str());
    return std::to_string(r) + " " + leer(salida);
}

} // namespace

TEST(InstalarLinux, InstallsForTheUserWithAMenuEntryAndStartsTheInstalledCopy) {
    Casa h;
    ASSERT_EQ(h.correr(ZELTO_BIN, {"--sin-ventana"}, "si"), 0) << leer(h.c.ruta / "stderr.txt");
    EXPECT_EQ(leer(h.exe), leer(ZELTO_BIN));
    EXPECT_EQ(fs::status(h.exe).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(leer(h.programa / "version.txt"), "2.7");
    // A PNG file starts with one non-text byte, so the letters begin at index 1.
    EXPECT_EQ(leer(h.programa / "icono.png").substr(1, 3), "PNG");
    EXPECT_EQ(validar(h.entrada), "0 ");
    std::string entrada = leer(h.entrada);
    // The line breaks on both sides make the search match a whole line, not part of a longer one.
    EXPECT_NE(entrada.find("\nExec=\"" + h.exe.string() + "\"\n"), std::string::npos) << entrada;
    EXPECT_NE(entrada.find("\nIcon=" + (h.programa / "icono.png").string() + "\n"), std::string::npos)
        << entrada;
    EXPECT_NE(entrada.find("\nName=Zelto Préstamos\n"), std::string::npos) << entrada;
    EXPECT_EQ(h.programaQueSirveYSale(), h.exe);
    EXPECT_NE(h.registro().find("instalado en " + h.exe.string()), std::string::npos) << h.registro();

    // Saying No to the removal's first question leaves everything in place.
    ASSERT_EQ(h.correr(h.exe, {"--sin-ventana", "--desinstalar"}, "no"), 0);
    EXPECT_TRUE(fs::exists(h.exe)) << "No to removing changes nothing";
}

TEST(InstalarLinux, ANewerBuildReplacesAnOlderInstallationAndKeepsTheData) {
    Casa h;
    // This old program only exits with 3 and could never answer on the port, so the serving check
    // below passes only if the file was replaced.
    escribir(h.exe, "#!/bin/sh\nexit 3\n");
    escribir(h.programa / "version.txt", "2.6\n", fs::perms::owner_read | fs::perms::owner_write);
    escribir(h.datos / "Perfil" / "Default" / "semilla.txt", "cartera de Ana",
             fs::perms::owner_read | fs::perms::owner_write);
    // The saved language decides how the update question is worded, hence the Portuguese text
    // looked for in the log.
    escribir(h.datos / "config.json", "{\"idioma\":\"pt\"}", fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(h.correr(ZELTO_BIN, {}, "si"), 0) << leer(h.c.ruta / "stderr.txt");
    EXPECT_NE(h.registro().find("Atualizá-lo para a versão 2.7?"), std::string::npos)
        << "asked in the user's language, with both versions: " << h.registro();
    // This comes before the .viejo check, since that file goes away only when the installed copy
    // starts.
    EXPECT_EQ(h.programaQueSirveYSale(), h.exe);
    EXPECT_EQ(leer(h.exe), leer(ZELTO_BIN));
    EXPECT_EQ(leer(h.programa / "version.txt"), "2.7");
    EXPECT_FALSE(fs::exists(h.exe.string() + ".viejo")) << "the installed copy's own start removed it";
    EXPECT_FALSE(fs::exists(h.exe.string() + ".nuevo"));
    EXPECT_EQ(leer(h.datos / "Perfil" / "Default" / "semilla.txt"), "cartera de Ana");
    EXPECT_EQ(validar(h.entrada), "0 ");
}

TEST(InstalarLinux, RemovalTakesProgramAndEntryAndTheDataOnlyWhenAsked) {
    for (const std::string borrarDatos : {"no", "si"}) {
        SCOPED_TRACE(borrarDatos);
        Casa h;
        ASSERT_EQ(h.correr(ZELTO_BIN, {}, "si"), 0) << leer(h.c.ruta / "stderr.txt");
        // The result is not needed here: the call shuts down the copy the installation started, so
        // an answer on the port at the end could come only from the removal.
        h.programaQueSirveYSale();
        escribir(h.datos / "Perfil" / "semilla.txt", "cartera",
                 fs::perms::owner_read | fs::perms::owner_write);
        escribir(h.c.ruta / "Documents" / "Zelto" / "recibo.pdf", "%PDF", fs::perms::owner_read);

        // The answers are taken in order: the first confirms the removal, the second decides about
        // the data, as in "si,no".
        ASSERT_EQ(h.correr(h.exe, {"--desinstalar"}, "si," + borrarDatos), 0)
            << leer(h.c.ruta / "stderr.txt");
        EXPECT_FALSE(fs::exists(h.programa));
        EXPECT_FALSE(fs::exists(h.entrada));
        // One comparison covers both passes: after "no" the file must still exist, after "si" it
        // must be gone.
        EXPECT_EQ(fs::exists(h.datos / "Perfil" / "semilla.txt"), borrarDatos == "no");
        EXPECT_TRUE(fs::exists(h.c.ruta / "Documents" / "Zelto" / "recibo.pdf")) << "delivered files stay";
        EXPECT_EQ(pedir("GET", "/zelto-local").estado, 0) << "removal starts nothing";
    }
}
