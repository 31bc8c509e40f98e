// Installation and removal through a recording stand-in of the system: every file operation,
// message, shortcut, value of the uninstall entry and firewall command, in order. Files live in
// memory, so a test can fail any single step and see what is left.
#include "estado.h"
#include "instalacion.h"
#include "platform/ordenes.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace zelto;
using namespace zelto::instalacion;

namespace {

// Runs instalarSiHaceFalta, desinstalar and quitarFirewall against an in-memory system, and checks
// the command texts built in `ordenes`. A test first sets the files, button answers and failures
// of a Grabadora, then calls the function and compares `pasos`, mostly as a whole list, so an
// extra, missing or reordered step fails. The expected lists are joined from copiaYRegistro, which
// holds the steps installations share, and the questions before it. The paths are plain text here;
// nothing on disk is touched.
const fs::path PROGRAMA = "/u/ana/AppData/Local/Programs/ZeltoRorizedod";
const fs::path EXE = PROGRAMA / "Zelto.exe";
const fs::path DATOS = "/u/ana/AppData/Local/ZeltoRorizedod";
const fs::path DESCARGA = "/u/ana/Downloads/Zelto.exe";
const fs::path ESCRITORIO = "/u/ana/Desktop/Zelto Préstamos.lnk";
const fs::path MENU = "/u/ana/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zelto Préstamos.lnk";

// Actions leave an entry in `pasos`, while plain queries such as existe, leer, tamano and
// firewallActivo leave none, so the code under test may ask as often as it likes without changing
// the expected lists.
class Grabadora : public Sistema {
  public:
    std::map<std::string, std::string> archivos; // path → contents
    std::vector<std::string> pasos;              // what was done, in order
    std::vector<std::string> registro;           // log lines
    // The key is matched as a prefix of the step: "copiar" fails every copy, while a key with a
    // full path fails just that operation.
    std::map<std::string, std::string> fallos;   // step → error it gives instead
    std::deque<int> respuestas;                  // buttons pressed, in order (No when none is left)
    fs::path propio = DESCARGA;
    bool instancia = false, firewall = false;

    // The downloaded program exists from the start, so an installation that changes nothing leaves
    // exactly one file.
    Grabadora() { archivos[DESCARGA.string()] = "programa 2.7"; }

    fs::path exeActual() override { return propio; }
    fs::path dirPrograma() override { return PROGRAMA; }
    fs::path dirDatos() override { return DATOS; }
    std::string nombreEjecutable() override { return "Zelto.exe"; }

    // Compares the exact path text, with no folding of case or of "./".
    bool existe(const fs::path& p) override { return archivos.count(p.string()) > 0; }
    std::optional<std::string> leer(const fs::path& p) override {
        auto it = archivos.find(p.string());
        if (it == archivos.end()) return std::nullopt;
        return it->second;
    }
    std::string escribir(const fs::path& p, const std::string& datos) override {
        return hecho("escribir " + p.string() + " = " + datos, [&] { archivos[p.string()] = datos; });
    }
    std::string crearCarpetas(const fs::path& p) override {
        return hecho("carpetas " + p.string(), [] {});
    }
    std::string copiarBytes(const fs::path& de, const fs::path& a) override {
        return hecho("copiar " + de.string() + " -> " + a.string(),
                     [&] { archivos[a.string()] = archivos[de.string()]; });
    }
    // at() throws when the source is missing, so renaming a file that is not there cannot pass as
    // an empty one.
    std::string renombrar(const fs::path& de, const fs::path& a) override {
        return hecho("renombrar " + de.string() + " -> " + a.string(), [&] {
            archivos[a.string()] = archivos.at(de.string());
            archivos.erase(de.string());
        });
    }
    // Recorded even when there is no such file, and it cannot fail. That is why the expected lists
    // contain the removal of ".viejo" on a first installation too.
    void borrar(const fs::path& p) override {
        pasos.push_back("borrar " + p.string());
        archivos.erase(p.string());
    }
    std::optional<std::uintmax_t> tamano(const fs::path& p) override {
        if (!existe(p)) return std::nullopt;
        // 3146751 bytes divided by 1024 gives the 3072 that copiaYRegistro expects as
        // EstimatedSize.
        return 3 * 1024 * 1024 + 1023; // a 3 MiB program and a bit, rounded down to KiB
    }

    int mensaje(const std::string&, const std::string& texto, unsigned flags) override {
        pasos.push_back("mensaje " + std::to_string(flags) + " " + texto);
        // The low four bits choose the buttons, as in the Win32 MessageBox, and 4 means Yes/No. So
        // 36 and 292 take the next answer, 6 for Yes or 7 for No, while 16 and 64 return 1 for OK
        // and leave the queue alone.
        if ((flags & 0xF) != 4) return 1;
        int r = respuestas.empty() ? 7 : respuestas.front();
        if (!respuestas.empty()) respuestas.pop_front();
        return r;
    }
    bool pedirSalirInstancia() override {
        pasos.push_back("salir instancia");
        // Says whether a running instance was there to close. In the tests the 900 ms wait follows
        // only when this is true.
        return instancia;
    }
    void esperar(std::chrono::milliseconds ms) override {
        // Records the wait without sleeping, so the tests stay fast.
        pasos.push_back("esperar " + std::to_string(ms.count()));
    }
    std::string lanzar(const fs::path& programa) override {
        return hecho("lanzar " + programa.string(), [] {});
    }

    std::vector<fs::path> rutasAccesos() override { return {ESCRITORIO, MENU}; }
    std::string accesoDirecto(const fs::path& acceso, const fs::path& destino) override {
        return hecho("acceso " + acceso.string() + " -> " + destino.string(),
                     [&] { archivos[acceso.string()] = destino.string(); });
    }
    std::string valorDesinstalador(const Valor& v) override {
        return hecho("valor " + v.nombre + " " + v.tipo + " " + v.dato, [] {});
    }
    void quitarDesinstalador() override { pasos.push_back("quitar entrada"); }
    std::string elevado(const std::string& argumentos) override {
        return hecho("elevado " + argumentos, [] {});
    }
    bool firewallActivo() override { return firewall; }
    void cerrarNavegadores() override { pasos.push_back("cerrar navegadores"); }
    // All folders go into a single step, in the order given, so a test can tell whether the data
    // folder was included.
    void borrarAlTerminar(const std::vector<fs::path>& carpetas) override {
        std::string p = "borrar al terminar";
        for (const auto& c : carpetas)
            p += " " + c.string();
        pasos.push_back(p);
    }
    std::string hoy() override { return "20261215"; }
    void registrar(const std::string& linea) override { registro.push_back(linea); }

  private:
    // Records the step; when the test made it fail, gives that error and changes nothing.
    template <class F> std::string hecho(const std::string& paso, F&& efecto) {
        // Pushed before the failure check, so a step that fails is listed like one that works, and
        // a test can compare the same list in both situations.
        pasos.push_back(paso);
        for (const auto& [prefijo, error] : fallos)
            if (paso.rfind(prefijo, 0) == 0) return error;
        // Runs only on success. The empty text returned below is what callers read as "no error".
        efecto();
        return "";
    }
};

std::string preguntaInstalar() {
    return "mensaje 36 " + T("instalar");
}
std::string preguntaActualizar(const std::string& instalada) {
    return "mensaje 36 " + formatear(T("actualizar"), {instalada, "2.7"});
}

// The steps of a copy into place, the ten values and the start, which every installation shares.
std::vector<std::string> copiaYRegistro(bool habia) {
    // The program is copied under the name ".nuevo" and then renamed into place, so a copy that
    // breaks off halfway does not touch the installed program.
    std::vector<std::string> p{"carpetas " + PROGRAMA.string(),
                               "copiar " + DESCARGA.string() + " -> " + EXE.string() + ".nuevo"};
    // With a program already installed, any older ".viejo" is removed first to free the name, and
    // the current one is moved there, from where it can still be put back. `habia` is false on a
    // first installation, which has nothing to move.
    if (habia) {
        p.push_back("borrar " + EXE.string() + ".viejo");
        p.push_back("renombrar " + EXE.string() + " -> " + EXE.string() + ".viejo");
    }
    std::string exe = EXE.string();
    std::vector<std::string> resto{
        "renombrar " + exe + ".nuevo -> " + exe,
        "escribir " + (PROGRAMA / "version.txt").string() + " = 2.7",
        "acceso " + ESCRITORIO.string() + " -> " + exe,
        "acceso " + MENU.string() + " -> " + exe,
        "valor DisplayName REG_SZ Zelto Préstamos",
        "valor DisplayVersion REG_SZ 2.7",
        "valor Publisher REG_SZ Zelto Préstamos",
        "valor DisplayIcon REG_SZ " + exe,
        "valor InstallLocation REG_SZ " + PROGRAMA.string(),
        "valor UninstallString REG_SZ \"" + exe + "\" --desinstalar",
        "valor NoModify REG_DWORD 1",
        "valor NoRepair REG_DWORD 1",
        "valor EstimatedSize REG_DWORD 3072",
        "valor InstallDate REG_SZ 20261215",
        "lanzar " + exe,
    };
    p.insert(p.end(), resto.begin(), resto.end());
    return p;
}

// Takes `a` by value, so the caller's list stays as it was and calls can be nested.
std::vector<std::string> unir(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(Instalacion, FirstInstallCopiesMakesTwoShortcutsTenValuesStartsTheCopyAndSaysSo) {
    Grabadora s;
    // One Yes is enough: the closing "instalado" message has only an OK button and takes nothing
    // from the queue.
    s.respuestas = {6};
    EXPECT_TRUE(instalarSiHaceFalta(s));
    EXPECT_EQ(s.pasos, unir(unir({"borrar " + EXE.string() + ".viejo", preguntaInstalar(), "salir instancia"},
                                 copiaYRegistro(false)),
                            {"mensaje 64 " + T("instalado")}));
    EXPECT_EQ(s.archivos[EXE.string()], "programa 2.7");
    EXPECT_EQ(s.archivos[(PROGRAMA / "version.txt").string()], "2.7") << "three bytes, no line end";
    EXPECT_EQ(s.archivos.count(EXE.string() + ".nuevo"), 0u);
    EXPECT_EQ(s.registro.back(), "instalado en " + EXE.string());
}

TEST(Instalacion, UpdateFromAnOlderOrNewerCopyAsksReplacesAndKeepsTheData) {
    struct Caso {
        const char* nombre;
        std::optional<std::string> version; // content of version.txt; none: missing
        std::string mostrada;
    };
    // Any difference in version leads to the question, downgrades included. The "\r\n" after 2.8
    // must be trimmed before it is shown, and a missing version.txt gives an empty version but
    // still counts as an update, because the program file exists.
    for (const Caso& c : {Caso{"older", "2.6", "2.6"}, Caso{"newer", "2.8\r\n", "2.8"},
                          Caso{"no version.txt", std::nullopt, ""}}) {
        SCOPED_TRACE(c.nombre);
        Grabadora s;
        s.archivos[EXE.string()] = "programa viejo";
        if (c.version) s.archivos[(PROGRAMA / "version.txt").string()] = *c.version;
        s.archivos[(DATOS / "Perfil" / "Default" / "IndexedDB").string()] = "cartera";
        s.archivos[(DATOS / "config.json").string()] = R"({"firewall":true})";
        // Adds "esperar 900" after the request to quit, a step the first installation does not
        // have.
        s.instancia = true;
        s.respuestas = {6};
        EXPECT_TRUE(instalarSiHaceFalta(s));
        EXPECT_EQ(s.pasos, unir({"borrar " + EXE.string() + ".viejo", preguntaActualizar(c.mostrada),
                                 "salir instancia", "esperar 900"},
                                copiaYRegistro(true)))
            << "no 'instalado' message after an update";
        EXPECT_EQ(s.archivos[EXE.string()], "programa 2.7");
        EXPECT_EQ(s.archivos[EXE.string() + ".viejo"], "programa viejo") << "until the next start";
        EXPECT_EQ(s.archivos[(DATOS / "Perfil" / "Default" / "IndexedDB").string()], "cartera");
        EXPECT_EQ(s.archivos[(DATOS / "config.json").string()], R"({"firewall":true})");
    }
}

TEST(Instalacion, TheSameVersionInstalledIsStartedWithoutAQuestion) {
    Grabadora s;
    s.archivos[EXE.string()] = "programa 2.7";
    // The space and line end must be trimmed before comparing; otherwise this would count as
    // another version and bring up the question.
    s.archivos[(PROGRAMA / "version.txt").string()] = " 2.7\n";
    s.archivos[EXE.string() + ".viejo"] = "resto de una actualización";
    EXPECT_TRUE(instalarSiHaceFalta(s));
    EXPECT_EQ(s.pasos,
              (std::vector<std::string>{"borrar " + EXE.string() + ".viejo", "lanzar " + EXE.string()}));
    EXPECT_EQ(s.archivos.count(EXE.string() + ".viejo"), 0u) << "the replaced program goes at the next start";

    Grabadora noArranca;
    // Begins with the files the first run left, so the launch failure is the only difference.
    // False tells the caller to go on in this process.
    noArranca.archivos = s.archivos;
    noArranca.fallos["lanzar"] = "CreateProcess 5";
    EXPECT_FALSE(instalarSiHaceFalta(noArranca)) << "this copy serves instead";
}

TEST(Instalacion, TheInstalledCopyItselfOrAnUnknownPathServesWhereItIs) {
    for (const fs::path& propio :
         {EXE, fs::path("/U/ANA/AppData/Local/Programs/./ZeltoRorizedod/zelto.EXE"), fs::path()}) {
        SCOPED_TRACE(propio.string());
        Grabadora s;
        // The second path differs from EXE only in letter case and a "./", yet must be recognised
        // as the same file. The empty path stands for an unknown location.
        s.propio = propio;
        s.archivos[EXE.string()] = "programa 2.7";
        // An older version on record would normally bring up the update question, so the single
        // expected step shows that the program's own path is checked first.
        s.archivos[(PROGRAMA / "version.txt").string()] = "2.6";
        EXPECT_FALSE(instalarSiHaceFalta(s));
        EXPECT_EQ(s.pasos, std::vector<std::string>{"borrar " + EXE.string() + ".viejo"});
    }
}

TEST(Instalacion, NoToTheQuestionRunsUninstalledAndChangesNothing) {
    Grabadora s;
    s.respuestas = {7};
    EXPECT_FALSE(instalarSiHaceFalta(s));
    // No request to quit may appear here, so a running instance is left alone until the user
    // agrees.
    EXPECT_EQ(s.pasos, (std::vector<std::string>{"borrar " + EXE.string() + ".viejo", preguntaInstalar()}));
    EXPECT_EQ(s.archivos.size(), 1u);
}

TEST(Instalacion, AFailedCopyLeavesTheOldProgramWorkingAndSaysWhy) {
    struct Caso {
        std::string paso, error;
    };
    const std::string exe = EXE.string();
    // The failures come in the order of the work: making the folder, copying, moving the old
    // program aside, moving the new one in. In the last case the old program is already under
    // ".viejo" and must be brought back; the failing prefix names ".nuevo", so a rename back from
    // ".viejo" still works.
    for (const Caso& c : {Caso{"carpetas", "Access is denied"}, Caso{"copiar", "disco lleno"},
                          Caso{"renombrar " + exe + " -> ", "el archivo está en uso"},
                          Caso{"renombrar " + exe + ".nuevo", "el archivo está en uso"}}) {
        SCOPED_TRACE(c.paso);
        Grabadora s;
        s.archivos[exe] = "programa viejo";
        s.archivos[(PROGRAMA / "version.txt").string()] = "2.6";
        s.fallos[c.paso] = c.error;
        s.respuestas = {6};
        EXPECT_FALSE(instalarSiHaceFalta(s));
        EXPECT_EQ(s.archivos[exe], "programa viejo");
        // Still 2.6, because version.txt is written only after the new program is in place.
        // Written earlier, it would name a version that is not installed.
        EXPECT_EQ(s.archivos[(PROGRAMA / "version.txt").string()], "2.6");
        // The user sees the error text of the step that failed, and no message comes after it.
        EXPECT_EQ(s.pasos.back(), "mensaje 16 " + formatear(T("errInstalar"), {c.error}));
        // After a failure nothing may point to the new version: no shortcuts, no uninstall values
        // and no launch.
        for (const std::string& p : s.pasos) {
            EXPECT_NE(p.rfind("acceso", 0), 0u) << p;
            EXPECT_NE(p.rfind("valor", 0), 0u) << p;
            EXPECT_NE(p.rfind("lanzar", 0), 0u) << p;
        }
    }
}

TEST(Instalacion, AFailingShortcutOrValueIsLoggedAndTheRestIsStillWritten) {
    Grabadora s;
    s.respuestas = {6};
    // Only the desktop shortcut fails; the one in the menu must still be attempted.
    s.fallos["acceso " + ESCRITORIO.string()] = "exit status 1: COM";
    s.fallos["valor NoModify"] = "exit status 1: ERROR: Acceso denegado.";
    EXPECT_TRUE(instalarSiHaceFalta(s));
    EXPECT_EQ(s.pasos, unir(unir({"borrar " + EXE.string() + ".viejo", preguntaInstalar(), "salir instancia"},
                                 copiaYRegistro(false)),
                            {"mensaje 64 " + T("instalado")}));
    // The log gets one line for each failure, in the order of the steps, and the installation
    // still ends as done. The line for a value names it, so the one that was refused can be found.
    EXPECT_EQ(s.registro,
              (std::vector<std::string>{"acceso directo: exit status 1: COM",
                                        "registro: NoModify exit status 1: ERROR: Acceso denegado.",
                                        "instalado en " + EXE.string()}));
}

TEST(Desinstalacion, NoToTheFirstQuestionChangesNothing) {
    Grabadora s;
    s.respuestas = {7};
    desinstalar(s);
    EXPECT_EQ(s.pasos, std::vector<std::string>{"mensaje 36 " + T("desinstalar")});
}

TEST(Desinstalacion, RemovesShortcutsEntryAndRuleAndTheDataOnlyWhenAsked) {
    // `datos` is the button given to the second question: 6 deletes the data too, 7 keeps it.
    struct Caso {
        int datos;
        bool firewall;
    };
    for (const Caso& c : {Caso{7, false}, Caso{6, true}}) {
        SCOPED_TRACE(c.datos);
        Grabadora s;
        s.respuestas = {6, c.datos};
        s.firewall = c.firewall;
        s.archivos[ESCRITORIO.string()] = s.archivos[MENU.string()] = EXE.string();
        desinstalar(s);
        // Both questions come before the first removal, so everything is decided before anything
        // is lost. The second has flags 292, which is 36 plus 256: in Win32 that makes the second
        // button, No, the default, so a quick Enter keeps the data.
        std::vector<std::string> esperado{"mensaje 36 " + T("desinstalar"),
                                          "mensaje 292 " + T("borrarDatos"),
                                          "salir instancia",
                                          "cerrar navegadores",
                                          "borrar " + ESCRITORIO.string(),
                                          "borrar " + MENU.string(),
                                          "quitar entrada"};
        // The elevated command is expected only when the firewall setting is on; otherwise the
        // user would face an administrator prompt for nothing.
        if (c.firewall)
            esperado.push_back("elevado /c netsh advfirewall firewall delete rule name=\"Zelto Rorizedod "
                               "(sincronizacion)\"");
        esperado.push_back("mensaje 64 " + T("desinstalado"));
        // Comes last and is only scheduled, since Windows does not delete a program file while it
        // is running. The data folder is added only after a Yes.
        esperado.push_back("borrar al terminar " + PROGRAMA.string() +
                           (c.datos == 6 ? " " + DATOS.string() : ""));
        EXPECT_EQ(s.pasos, esperado);
    }
}

TEST(Desinstalacion, ARefusedPromptReadsAsFirewallNo) {
    Grabadora s;
    // This text means that the user closed the elevation prompt, so it becomes the translated
    // firewallNo message. Other errors, such as the one from netsh below, pass through unchanged.
    s.fallos["elevado"] = "exit status 1: The operation was canceled by the user.";
    EXPECT_EQ(quitarFirewall(s), T("firewallNo"));
    s.fallos["elevado"] = "exit status 2: netsh";
    EXPECT_EQ(quitarFirewall(s), "exit status 2: netsh");
}

TEST(Ordenes, ShortcutScriptDoublesQuotesSoAPathWithAnApostropheStaysValid) {
    EXPECT_EQ(
        ordenes::guionAcceso("C:\\Users\\O'Brien\\Desktop\\Zelto Préstamos.lnk",
                             "C:\\Users\\O'Brien\\AppData\\Local\\Programs\\ZeltoRorizedod\\Zelto.exe",
                             "C:\\Users\\O'Brien\\AppData\\Local\\Programs\\ZeltoRorizedod"),
        "$w = New-Object -ComObject WScript.Shell; "
        "$s = $w.CreateShortcut('C:\\Users\\O''Brien\\Desktop\\Zelto Préstamos.lnk'); "
        "$s.TargetPath = 'C:\\Users\\O''Brien\\AppData\\Local\\Programs\\ZeltoRorizedod\\Zelto.exe'; "
        "$s.WorkingDirectory = 'C:\\Users\\O''Brien\\AppData\\Local\\Programs\\ZeltoRorizedod'; "
        "$s.IconLocation = 'C:\\Users\\O''Brien\\AppData\\Local\\Programs\\ZeltoRorizedod\\Zelto.exe,0'; "
        "$s.Description = 'Zelto Préstamos'; $s.Save()");
    // Every single quote is doubled, so two become four. PowerShell reads a doubled quote inside a
    // single-quoted string as one literal quote.
    EXPECT_EQ(ordenes::comillasSimples("''"), "''''");
}

TEST(Ordenes, FirewallElevationAndRemovalCommands) {
    const std::string exe = "C:\\Users\\O'Brien\\AppData\\Local\\Programs\\ZeltoRorizedod\\Zelto.exe";
    std::string permitir = ordenes::ordenPermitirFirewall(exe, 47812);
    // Old rules for this program are deleted before the new one is added, so repeated runs do not
    // pile up rules. The single "&" makes cmd run the second command even when there was nothing
    // to delete.
    EXPECT_EQ(permitir,
              "/c netsh advfirewall firewall delete rule name=all program=\"" + exe +
                  "\" & netsh advfirewall firewall add rule name=\"Zelto Rorizedod (sincronizacion)\" "
                  "dir=in action=allow program=\"" +
                  exe + "\" protocol=TCP localport=47812 profile=any enable=yes");
    // The whole cmd line becomes one single-quoted PowerShell argument: its double quotes stay as
    // they are, while the apostrophe in the path has to be doubled.
    std::string guion = ordenes::guionElevado(permitir);
    EXPECT_EQ(guion.rfind("$p = Start-Process -FilePath 'cmd.exe' -ArgumentList '/c netsh", 0), 0u);
    EXPECT_NE(guion.find("program=\"C:\\Users\\O''Brien\\"), std::string::npos) << "quoted for PowerShell";
    EXPECT_NE(guion.find("' -Verb RunAs -WindowStyle Hidden -Wait -PassThru; "), std::string::npos);
    // Three pings to the local address take about two seconds, a delay that lets the program end
    // before its folder is removed. The "&" runs each rmdir whatever the result of the one before.
    EXPECT_EQ(ordenes::lineaBorrarAlTerminar({"C:\\P\\ZeltoRorizedod", "C:\\D\\ZeltoRorizedod"}),
              "cmd.exe /c ping -n 3 127.0.0.1 >nul & rmdir /s /q \"C:\\P\\ZeltoRorizedod\" & rmdir /s /q "
              "\"C:\\D\\ZeltoRorizedod\"");
}

TEST(Ordenes, EstimatedSizeIsWholeKibibytesAndZeroWhenUnreadable) {
    // Integer division drops the remainder: 1023 bytes give 0, 2047 give 1, and 5 MiB give 5120.
    for (auto [bytes, kib] : {std::pair<std::uintmax_t, std::string>{0, "0"},
                              {1023, "0"},
                              {2047, "1"},
                              {5u * 1024 * 1024, "5120"}}) {
        auto v = valoresDesinstalador(EXE, bytes, "20261215");
        // The count guards the fixed index below: EstimatedSize is the ninth value, in the same
        // order that copiaYRegistro lists.
        ASSERT_EQ(v.size(), 10u);
        EXPECT_EQ(v[8].nombre, "EstimatedSize");
        EXPECT_EQ(v[8].dato, kib);
    }
}
