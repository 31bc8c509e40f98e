// The operating-system adapter for Windows: known folders, the user interface language, message
// boxes, the shell's opening of targets, process creation and the network adapters.
#include "ordenes.h"
#include "plataforma.h"

// Order matters: winsock2 before windows.h, windows.h before the rest.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include <bcrypt.h>
#include <io.h>
#include <iphlpapi.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <thread>

namespace zelto::plataforma {

namespace {

// The text as a UTF-16 string for Windows calls; nothing when it holds a zero character.
std::optional<std::wstring> u16(const std::string& s) {
    // Callers hand the result on through c_str(), so a zero inside would cut the text short
    // without any error. Refusing it here lets each caller choose its own failure.
    if (s.find('\0') != std::string::npos) return std::nullopt;
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered apart. The
    // result is an engaged optional holding an empty string, not nullopt.
    if (s.empty()) return std::wstring();
    // The first call only measures, the second fills. The length is passed explicitly, so n counts
    // no terminator, and with flags 0 malformed UTF-8 becomes replacement characters instead of
    // failing.
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
    return w;
}

std::string utf8(const std::wstring& w) {
    if (w.empty()) return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// A failed lookup and an empty path both give nullopt, which lets callers supply a fallback with
// value_or.
std::optional<fs::path> conocida(REFKNOWNFOLDERID id) {
    PWSTR p = nullptr;
    std::optional<fs::path> r;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &p)) && p && *p) r = fs::path(p);
    // The shell allocates the string and the caller frees it, even after a failure. CoTaskMemFree
    // accepts null.
    CoTaskMemFree(p);
    return r;
}

// One argument quoted the way the C runtime splits a command line back.
std::wstring citar(const std::wstring& a) {
    // Backslashes alone need no quoting, so a path without spaces passes unchanged. An empty
    // argument must be quoted or it would vanish from the command line.
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring o = L"\"";
    // Backslashes are held back and counted, because how many must be written depends on the
    // character that follows them.
    std::size_t barras = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // Before a quote, n backslashes become 2n+1, the last one escaping the quote: one
        // backslash and a quote come out as three backslashes and a quote. Before any other
        // character they stay as they were.
        o.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        o += c;
    }
    o.append(barras * 2, L'\\');
    return o + L"\"";
}

} // namespace

const char* nombreSistema() {
    return "windows";
}

// A missing variable, an empty one and a name holding a zero character all give "", so callers
// can't tell them apart.
std::string variable(const std::string& nombre) {
    auto n = u16(nombre);
    if (!n) return "";
    // With no buffer the call returns the size including the terminator, while the second call
    // returns the length without it. For "abc" that is 4 and then 3, and the resize drops the
    // spare character.
    DWORD largo = GetEnvironmentVariableW(n->c_str(), nullptr, 0);
    if (largo == 0) return "";
    std::wstring v(largo, L'\0');
    DWORD escrito = GetEnvironmentVariableW(n->c_str(), v.data(), largo);
    v.resize(escrito);
    return utf8(v);
}

std::optional<fs::path> carpetaConocida(Conocida c) {
    switch (c) {
    case Conocida::Documentos:
        return conocida(FOLDERID_Documents);
    case Conocida::Escritorio:
        return conocida(FOLDERID_Desktop);
    case Conocida::MenuInicio:
        return conocida(FOLDERID_Programs);
    }
    return std::nullopt;
}

fs::path carpetaInicio() {
    return conocida(FOLDERID_Profile).value_or(fs::path(L"C:\\"));
}

fs::path localAppDataDefecto(const fs::path& perfil) {
    return perfil / "AppData" / "Local";
}

std::string nombreEquipo() {
    wchar_t n[MAX_COMPUTERNAME_LENGTH + 1];
    // In and out value: the capacity with the terminator goes in, the length without it comes out.
    DWORD largo = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(n, &largo) ? utf8(std::wstring(n, largo)) : "";
}

std::string nombreUsuario() {
    return variable("USERNAME");
}

std::string idiomaSistema() {
    // The low ten bits of a language identifier are the primary language, the rest the regional
    // variant. Both 0x0416 and 0x0816 give 22, so either variant yields "pt"; a language not
    // listed falls to "es".
    switch (GetUserDefaultUILanguage() & 0x3ff) {
    case 9:
        return "en";
    case 22:
        return "pt";
    default:
        return "es";
    }
}

// Blocks the calling thread until the box is dismissed and returns MessageBoxW's result. A title
// or text holding a zero character is shown as empty.
int mensaje(const std::string& titulo, const std::string& texto, unsigned flags) {
    std::wstring t = u16(titulo).value_or(L""), m = u16(texto).value_or(L"");
    return MessageBoxW(nullptr, m.c_str(), t.c_str(), flags | 0x50000);
}

bool bytesAleatorios(void* destino, std::size_t n) {
    // A null algorithm handle is accepted only together with the system-preferred flag, so the two
    // must stay together.
    return BCRYPT_SUCCESS(
        BCryptGenRandom(nullptr, static_cast<PUCHAR>(destino), ULONG(n), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

std::string abrirExterno(const std::string& destino) {
    auto d = u16(destino);
    if (!d) return "ShellExecute 0";
    // The returned HINSTANCE is really a number: above 32 means success, anything lower is an
    // error code. A missing file, code 2, gives "ShellExecute 2".
    auto r = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", d->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (r > 32) return "";
    return "ShellExecute " + std::to_string(r);
}

// Returns "" once the process exists, without waiting for it or learning how it ends. An argument
// with a zero character stops everything before launch.
std::string lanzar(const fs::path& programa, const std::vector<std::string>& argumentos,
                   const fs::path& carpeta) {
    // The program's own path goes first because the child's C runtime takes the first item as
    // argv[0].
    std::wstring linea = citar(programa.wstring());
    for (const std::string& a : argumentos) {
        auto w = u16(a);
        if (!w) return "argumento inválido";
        linea += L" " + citar(*w);
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into the command line, hence the mutable linea.data(). An empty
    // carpeta passes null, and the child then starts in this process's current folder.
    if (!CreateProcessW(programa.wstring().c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        carpeta.empty() ? nullptr : carpeta.wstring().c_str(), &si, &pi))
        return "CreateProcess " + std::to_string(GetLastError());
    CloseHandle(pi.hThread);
    // The thread owns the process handle and closes it when the child ends; detaching it lets the
    // caller go on at once.
    std::thread([h = pi.hProcess] {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }).detach();
    return "";
}

std::vector<std::string> argumentosPropiosNavegador() {
    return {};
}

// Order is preference: every Edge path comes before any Chrome path, and within each browser the
// roots keep their order. Nothing here checks that the files exist.
std::vector<fs::path> candidatosNavegador(const fs::path& localAppData) {
    std::vector<fs::path> raices;
    for (const char* v : {"ProgramFiles(x86)", "ProgramFiles"})
        if (std::string r = variable(v); !r.empty()) raices.push_back(fs::path(*u16(r)));
    if (!localAppData.empty()) raices.push_back(localAppData);
    std::vector<fs::path> c;
    for (const auto& r : raices)
        c.push_back(r / "Microsoft" / "Edge" / "Application" / "msedge.exe");
    for (const auto& r : raices)
        c.push_back(r / "Google" / "Chrome" / "Application" / "chrome.exe");
    return c;
}

std::vector<Interfaz> interfaces() {
    ULONG tam = 16 * 1024;
    std::vector<unsigned char> buf;
    ULONG r = ERROR_BUFFER_OVERFLOW;
    // On overflow the call writes the size it needs into tam, which the next round allocates.
    // Adapters can change between calls, so it tries up to three times.
    for (int i = 0; i < 3 && r == ERROR_BUFFER_OVERFLOW; ++i) {
        buf.resize(tam);
        r = GetAdaptersAddresses(AF_INET,
                                 GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                 nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buf.data()), &tam);
    }
    std::vector<Interfaz> v;
    // An error and a machine with no addresses both end as an empty list.
    if (r != NO_ERROR) return v;
    // The adapter list, its names and its addresses all point into buf, so buf must not be resized
    // or freed during this walk. What goes into v is copied.
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buf.data()); a; a = a->Next) {
        Interfaz it;
        it.nombre = a->FriendlyName ? utf8(a->FriendlyName) : "";
        // Inactive and loopback adapters are listed too, only marked, which leaves the filtering
        // to the caller.
        it.activa = a->OperStatus == IfOperStatusUp;
        it.bucle = a->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            if (u->Address.lpSockaddr->sa_family != AF_INET) continue;
            char txt[INET_ADDRSTRLEN];
            auto* sin = reinterpret_cast<sockaddr_in*>(u->Address.lpSockaddr);
            if (inet_ntop(AF_INET, &sin->sin_addr, txt, sizeof txt)) it.ipv4.push_back(txt);
        }
        v.push_back(std::move(it));
    }
    return v;
}

std::tm horaLocal(std::time_t t) {
    std::tm r{};
    // Microsoft's localtime_s takes the result first and the time second, the reverse of the C
    // standard's order.
    localtime_s(&r, &t);
    return r;
}

std::int64_t pid() {
    return GetCurrentProcessId();
}

// Binary mode keeps line endings as written. Without anexar an existing file is emptied; the
// unnamed int has no effect here.
std::FILE* abrirArchivo(const fs::path& p, bool anexar, int) {
    return _wfopen(p.wstring().c_str(), anexar ? L"ab" : L"wb");
}

bool asentar(std::FILE* f) {
    // _commit pushes the system's buffers to disk but not those of the FILE itself, so the caller
    // must fflush first.
    return _commit(_fileno(f)) == 0;
}

std::string reemplazar(const fs::path& de, const fs::path& a) {
    // Write-through makes the call return only once the move is on disk. Copying isn't allowed by
    // these flags, so both paths must be on the same volume.
    if (MoveFileExW(de.wstring().c_str(), a.wstring().c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return "";
    return "MoveFileEx " + std::to_string(GetLastError());
}

// SO_REUSEADDR on Windows would let a second process bind the same port.
bool reusarDireccion() {
    return false;
}

// Sockets are handles on Windows, with no per-process limit to raise.
std::size_t subirLimiteDescriptores() {
    return 0;
}

// Windows measures names in UTF-16 units, not bytes: "é" is two bytes but one unit, an emoji four
// bytes and two units. Text with a zero character falls back to its byte count.
std::size_t unidadesNombre(std::string_view utf8) {
    auto u = u16(std::string(utf8));
    return u ? u->size() : utf8.size();
}

void mostrarEnCarpeta(const std::string& ruta) {
    auto r = u16(ruta);
    if (!r) return;
    std::wstring windir = u16(variable("WINDIR")).value_or(L"C:\\Windows");
    std::wstring programa = windir + L"\\explorer.exe";
    // The command line exactly as explorer expects it; the path holds no double quote.
    std::wstring linea = L"explorer.exe /select,\"" + *r + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

bool whatsappInstalado() {
    HKEY k;
    // Only the presence of the key is tested, not whether the program it refers to still exists.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"whatsapp", 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

namespace {

// Runs a command line hidden and waits: "" or "exit status N: output"; `salida` gets what it
// wrote to its output and error streams.
std::string oculto(std::wstring linea, std::string& salida) {
    // The child can write to the pipe only if it inherits the handle, so both ends start
    // inheritable and the next step withdraws the reading one.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE leer, escribir;
    if (!CreatePipe(&leer, &escribir, &sa, 0)) return "CreatePipe " + std::to_string(GetLastError());
    SetHandleInformation(leer, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdOutput = si.hStdError = escribir;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    // With no application name, Windows takes the program from the start of linea and searches for
    // it. Inheritance must be TRUE for the standard handles to work.
    BOOL bien = CreateProcessW(nullptr, linea.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &si, &pi);
    // Our copy of the writing end must close before reading, or ReadFile would never see the end
    // of the stream after the child exits.
    CloseHandle(escribir);
    if (!bien) {
        CloseHandle(leer);
        return "CreateProcess " + std::to_string(GetLastError());
    }
    char buf[4096];
    DWORD n;
    // Output is drained before waiting: a child blocked on a full pipe would never exit, and
    // waiting first would hang both. The loop ends when the last writer closes its end.
    while (ReadFile(leer, buf, sizeof buf, &n, nullptr) && n > 0)
        salida.append(buf, n);
    CloseHandle(leer);
    WaitForSingleObject(pi.hProcess, INFINITE);
    // Starts at 1 so that a failure to read the exit code counts as an error.
    DWORD codigo = 1;
    GetExitCodeProcess(pi.hProcess, &codigo);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    auto a = salida.find_first_not_of(" \t\r\n");
    // Trims both ends: in "\r\n ok \r\n" the first kept index is 3 and the last 4, so 4 - 3 + 1 =
    // 2 characters remain. Pure whitespace becomes "".
    salida = a == std::string::npos ? "" : salida.substr(a, salida.find_last_not_of(" \t\r\n") - a + 1);
    if (codigo == 0) return "";
    return "exit status " + std::to_string(codigo) + ": " + salida;
}

std::string powershell(const std::string& script, std::string& salida) {
    auto s = u16(script);
    if (!s) return "guion inválido";
    // citar makes the script one argument whatever quotes it holds. Without a visible window
    // nobody could answer a prompt, hence -NonInteractive; -NoProfile keeps the user's profile
    // scripts from running.
    return oculto(L"powershell.exe -NoProfile -NonInteractive -Command " + citar(*s), salida);
}

std::string utf8Ruta(const fs::path& p) {
    return utf8(p.wstring());
}

} // namespace

std::string elevado(const std::string& argumentos) {
    std::string salida;
    std::string error = powershell(ordenes::guionElevado(argumentos), salida);
    // A clean exit isn't enough: the output must also hold the marker, or the change is reported
    // as unconfirmed together with what was printed.
    if (error.empty() && salida.find("zelto-hecho") == std::string::npos)
        return "PowerShell no confirmó el cambio: " + salida;
    return error;
}

std::string permitirFirewall(int puerto) {
    fs::path programa = exeActual();
    if (programa.empty()) return "GetModuleFileName " + std::to_string(GetLastError());
    return elevado(ordenes::ordenPermitirFirewall(utf8Ruta(programa), puerto));
}

fs::path exeActual() {
    std::wstring buf(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    // A path that doesn't fit is cut and reported with the full buffer size, so n equal to the
    // size is a failure as well as 0.
    if (n == 0 || n >= buf.size()) return {};
    buf.resize(n);
    std::error_code ec;
    // Links are resolved so that the real file is named; if that fails, the path as Windows gave
    // it is used.
    fs::path real = fs::canonical(buf, ec);
    return ec ? fs::path(buf) : real;
}

const char* nombreEjecutable() {
    return "Zelto.exe";
}

std::vector<fs::path> rutasAccesos() {
    const wchar_t* nombre = L"Zelto Pr\u00e9stamos.lnk";
    fs::path perfil = carpetaInicio();
    // USERPROFILE, when set, replaces the profile folder, but it matters only if the Desktop
    // lookup below fails.
    if (std::string p = variable("USERPROFILE"); !p.empty()) perfil = fs::path(*u16(p));
    fs::path escritorio = conocida(FOLDERID_Desktop).value_or(perfil / "Desktop");
    fs::path programas = conocida(FOLDERID_Programs)
                             .value_or(fs::path(u16(variable("APPDATA")).value_or(L"")) / "Microsoft" /
                                       "Windows" / "Start Menu" / "Programs");
    return {escritorio / nombre, programas / nombre};
}

std::string accesoDirecto(const fs::path& acceso, const fs::path& destino, std::string_view) {
    std::string salida;
    std::string error = powershell(
        ordenes::guionAcceso(utf8Ruta(acceso), utf8Ruta(destino), utf8Ruta(destino.parent_path())), salida);
    if (!error.empty()) return error;
    // A PowerShell that runs nothing still ends well: only the file itself says it was made.
    std::error_code ec;
    if (!fs::exists(acceso, ec)) return "PowerShell no creó el acceso directo: " + salida;
    return "";
}

// Each argument is quoted on its own, so data with spaces or quotes reaches reg.exe whole. The
// result is "" or the error text from oculto.
std::string valorDesinstalador(const std::string& nombre, const std::string& tipo, const std::string& dato) {
    std::wstring linea = L"reg.exe";
    for (const std::string& a : ordenes::argumentosValor(nombre, tipo, dato)) {
        auto w = u16(a);
        if (!w) return "argumento inválido";
        linea += L" " + citar(*w);
    }
    std::string salida;
    std::string error = oculto(linea, salida);
    return error;
}

void quitarDesinstalador() {
    std::string salida;
    // /f skips the confirmation, which nobody could answer in a hidden window. The result is
    // dropped, so a key already gone is no error.
    oculto(L"reg.exe delete " + citar(*u16(ordenes::CLAVE_DESINSTALAR)) + L" /f", salida);
}

// Waits for the script to finish but ignores its outcome; the path parameter isn't used on
// Windows.
void cerrarNavegadores(const fs::path&) {
    std::string salida;
    powershell(ordenes::GUION_CERRAR_NAVEGADORES, salida);
}

// Starts a hidden cmd.exe and returns without waiting, so the command can go on after this process
// ends. A failed launch isn't reported.
void borrarAlTerminar(const std::vector<fs::path>& carpetas) {
    std::vector<std::string> textos;
    for (const fs::path& c : carpetas)
        textos.push_back(utf8Ruta(c));
    std::wstring linea = u16(ordenes::lineaBorrarAlTerminar(textos)).value_or(L"");
    std::wstring windir = u16(variable("WINDIR")).value_or(L"C:\\Windows");
    std::wstring cmd = windir + L"\\System32\\cmd.exe";
    wchar_t temporal[MAX_PATH + 1];
    // Windows won't remove a folder that is some process's current one, so the child starts in the
    // temporary folder rather than inheriting ours, which could be among those to delete.
    DWORD n = GetTempPathW(MAX_PATH + 1, temporal);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(cmd.c_str(), linea.data(), nullptr, nullptr, FALSE,
                       CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr, n ? temporal : nullptr, &si,
                       &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

} // namespace zelto::plataforma
