// Test helpers: temporary folders, the real host binary started as a child process, and raw
// HTTP over real sockets to 127.0.0.1:47811.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace prueba {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct CarpetaTemporal {
    fs::path ruta;
    CarpetaTemporal() {
        std::string p = (fs::temp_directory_path() / "zelto-prueba-XXXXXX").string();
        ruta = mkdtemp(p.data());
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
};

inline std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void escribir(const fs::path& p, const std::string& datos, fs::perms modo = fs::perms::owner_all) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << datos;
    fs::permissions(p, modo);
}

// A program that writes its arguments, one a line, to `salida` (whole, so a reader never sees half).
inline void programaFalso(const fs::path& p, const fs::path& salida) {
    escribir(p, "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + salida.string() + ".tmp && /bin/mv " +
                    salida.string() + ".tmp " + salida.string() + "\n");
}

inline bool esperarArchivo(const fs::path& p, std::chrono::milliseconds plazo = 5000ms) {
    auto fin = std::chrono::steady_clock::now() + plazo;
    while (!fs::exists(p) && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(20ms);
    return fs::exists(p);
}

// Connects to the application port; -1 when nothing listens.
inline int conectar(int puerto = 47811) {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(puerto);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

inline void enviar(int s, const std::string& datos) {
    std::size_t hecho = 0;
    while (hecho < datos.size()) {
        ssize_t n = send(s, datos.data() + hecho, datos.size() - hecho, MSG_NOSIGNAL);
        if (n <= 0) return;
        hecho += std::size_t(n);
    }
}

// Reads until the peer closes or `plazo` passes.
inline std::string recibirHastaCierre(int s, std::chrono::milliseconds plazo = 5000ms) {
    std::string o;
    auto fin = std::chrono::steady_clock::now() + plazo;
    char buf[65536];
    for (;;) {
        auto falta =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        if (falta.count() <= 0) break;
        pollfd p{s, POLLIN, 0};
        if (poll(&p, 1, int(falta.count())) <= 0) break;
        ssize_t n = recv(s, buf, sizeof buf, 0);
        if (n <= 0) break;
        o.append(buf, std::size_t(n));
    }
    return o;
}

// Sends raw bytes on a new connection and returns everything that comes back.
inline std::string crudo(const std::string& datos, std::chrono::milliseconds plazo = 5000ms) {
    int s = conectar();
    if (s < 0) return "";
    enviar(s, datos);
    std::string o = recibirHastaCierre(s, plazo);
    close(s);
    return o;
}

struct Respuesta {
    int estado = 0;
    std::map<std::string, std::string> cabeceras; // names in lower case
    std::string cuerpo;
    std::string cabecera(const std::string& n) const {
        auto it = cabeceras.find(n);
        return it == cabeceras.end() ? "" : it->second;
    }
};

inline Respuesta analizar(const std::string& crudo) {
    Respuesta r;
    auto fin = crudo.find("\r\n\r\n");
    if (fin == std::string::npos || crudo.size() < 12) return r;
    r.estado = std::atoi(crudo.substr(9, 3).c_str());
    std::istringstream cab(crudo.substr(0, fin));
    std::string linea;
    std::getline(cab, linea);
    while (std::getline(cab, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        auto dp = linea.find(':');
        if (dp == std::string::npos) continue;
        std::string n = linea.substr(0, dp);
        for (char& c : n)
            c = char(std::tolower(c));
        r.cabeceras[n] = linea.substr(dp + 2);
    }
    r.cuerpo = crudo.substr(fin + 4);
    return r;
}

inline Respuesta pedir(const std::string& metodo, const std::string& destino,
                       const std::string& host = "127.0.0.1:47811", const std::string& extra = "") {
    return analizar(crudo(metodo + " " + destino + " HTTP/1.1\r\nHost: " + host + "\r\n" + extra +
                          "Connection: close\r\n\r\n"));
}

// The host binary as a child process, with its own data and home folders.
class Host {
  public:
    // `limiteDescriptores` > 0 starts it with that many open descriptors at most (soft and
    // hard, so the host cannot raise it). `programa`: another copy of the binary (an installed one).
    explicit Host(const fs::path& carpeta, std::vector<std::string> args = {"--sin-ventana"},
                  std::map<std::string, std::string> entorno = {}, int limiteDescriptores = 0,
                  const fs::path& programa = ZELTO_BIN)
        : carpeta_(carpeta) {
        entorno.try_emplace("LOCALAPPDATA", carpeta.string());
        entorno.try_emplace("HOME", carpeta.string());
        entorno.try_emplace("COMPUTERNAME", "PC-PRUEBA");
        entorno.try_emplace("USERNAME", "prueba");
        // Message boxes go to standard error only: no dialog may wait for a click.
        entorno.try_emplace("DISPLAY", "");
        entorno.try_emplace("WAYLAND_DISPLAY", "");
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            if (!entorno.count(v.substr(0, v.find('=')))) env.push_back(v);
        }
        for (auto& [k, v] : entorno)
            env.push_back(k + "=" + v);
        std::vector<std::string> argv{programa.string()};
        if (limiteDescriptores > 0)
            argv = {"/usr/bin/prlimit", "--nofile=" + std::to_string(limiteDescriptores), programa.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pa, pe;
        for (auto& a : argv)
            pa.push_back(a.data());
        for (auto& e : env)
            pe.push_back(e.data());
        pa.push_back(nullptr);
        pe.push_back(nullptr);
        posix_spawn_file_actions_t acc;
        posix_spawn_file_actions_init(&acc);
        std::string err = (carpeta / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&acc, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn(&pid_, pa[0], &acc, nullptr, pa.data(), pe.data());
        posix_spawn_file_actions_destroy(&acc);
    }
    ~Host() { detener(); }

    // Waits until the port answers the identity probe of this version (or the process ended).
    bool esperarServicio(std::chrono::milliseconds plazo = 5000ms) {
        auto fin = std::chrono::steady_clock::now() + plazo;
        while (std::chrono::steady_clock::now() < fin) {
            if (pedir("GET", "/zelto-local").cuerpo == "{\"app\":\"Zelto\",\"version\":\"2.7\"}\n")
                return true;
            if (terminado(0ms)) return false;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Whether the process ended within `plazo`; its exit code in `codigo`.
    bool terminado(std::chrono::milliseconds plazo) {
        if (pid_ <= 0) return true;
        auto fin = std::chrono::steady_clock::now() + plazo;
        do {
            int st;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = 0;
                codigo = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                return true;
            }
            std::this_thread::sleep_for(10ms);
        } while (std::chrono::steady_clock::now() < fin);
        return false;
    }
    void detener() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        terminado(5000ms);
    }
    std::string errores() const { return leer(carpeta_ / "stderr.txt"); }
    pid_t pid() const { return pid_; }
    int codigo = -1;

  private:
    fs::path carpeta_;
    pid_t pid_ = 0;
};

} // namespace prueba
