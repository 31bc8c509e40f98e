// The real host under a neighbour's flood of idle connections, with a descriptor limit far below
// the flood: it keeps answering, stays alive, keeps the page's long-poll and does not spin, on
// the application port and on the LAN port alike.
#include "proceso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>

using namespace prueba;

namespace {

constexpr int LIMITE = 200;      // descriptors the host may have
constexpr int INUNDACION = 1000; // idle connections, five times as many

// The LAN port for this run. A fixed port inside the ephemeral range can be taken by any outgoing
// connection of the moment (the test's own to 47811 among them), and the host's listen then fails:
// the port is taken below that range, and proven free by binding it here first.
int puertoSync() {
    int desde = 32768;
    std::istringstream(leer("/proc/sys/net/ipv4/ip_local_port_range")) >> desde;
    for (int p = std::min(desde, 65536) - 1; p > 1024; --p) {
        // as the host binds it: both families on one socket, reusing the address
        int s = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) return p;
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(static_cast<uint16_t>(p));
        a.sin6_addr = in6addr_any;
        int no = 0, si = 1;
        setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
        bool libre = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        if (libre) return p;
    }
    return 0;
}
const int PUERTO_SYNC = puertoSync();

// Connections to `puerto` that never send a byte; the test process takes room for them first.
std::vector<int> inundar(int puerto, int n) {
    rlimit l{};
    getrlimit(RLIMIT_NOFILE, &l);
    l.rlim_cur = l.rlim_max;
    setrlimit(RLIMIT_NOFILE, &l);
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        if (int s = conectar(puerto); s >= 0) v.push_back(s);
    return v;
}

// CPU seconds (user and system) a process has used so far.
double cpu(pid_t pid) {
    std::string st = leer("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream campos(st.substr(st.rfind(')') + 2));
    std::string campo;
    long total = 0;
    for (int i = 3; i <= 15; ++i) {
        campos >> campo;
        if (i >= 14) total += std::stol(campo);
    }
    return double(total) / double(sysconf(_SC_CLK_TCK));
}

class Asedio : public ::testing::Test {
  protected:
    Asedio()
        : host(carpeta.ruta, {"--sin-ventana"}, {{"ZELTO_PUERTO_SYNC", std::to_string(PUERTO_SYNC)}},
               LIMITE) {}
    void SetUp() override {
        ASSERT_TRUE(host.esperarServicio()) << host.errores();
        token = nlohmann::json::parse(leer(instancia()))["token"];
    }
    fs::path instancia() const { return carpeta.ruta / "ZeltoRorizedod" / "instancia.json"; }
    std::string api(const std::string& ruta, const std::string& cuerpo) const {
        return "POST /api/" + ruta + " HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token +
               "\r\nContent-Length: " + std::to_string(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" +
               cuerpo;
    }
    // A fresh request answered within a second, and the process still there with its instance file.
    void sigueSirviendo() {
        auto r = analizar(
            crudo("GET /zelto-local HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nConnection: close\r\n\r\n", 1000ms));
        EXPECT_EQ(r.estado, 200) << host.errores();
        EXPECT_FALSE(host.terminado(0ms)) << "ended with " << host.codigo << "\n" << host.errores();
        EXPECT_TRUE(fs::exists(instancia()));
    }

    CarpetaTemporal carpeta;
    Host host;
    std::string token;
};

TEST_F(Asedio, IdleConnectionsPastTheDescriptorLimitLeaveTheServerAnswering) {
    // The page's long-poll is busy, not idle: the flood must not close it.
    int sondeo = conectar();
    enviar(sondeo,
           "GET /api/sync/esperar HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nX-Zelto: " + token + "\r\n\r\n");
    std::this_thread::sleep_for(200ms);

    auto ociosas = inundar(47811, INUNDACION);
    EXPECT_GT(ociosas.size(), std::size_t(LIMITE) * 4);
    std::this_thread::sleep_for(500ms);
    sigueSirviendo();

    pollfd p{sondeo, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0) << "the long-poll is still held";
    for (int s : ociosas)
        close(s);
    close(sondeo);
    sigueSirviendo();
}

TEST_F(Asedio, AFloodOfTheLanPortNeitherSpinsNorBringsTheHostDown) {
    ASSERT_GT(PUERTO_SYNC, 1024);
    auto r = analizar(
        crudo(api("sync/config", R"({"activo":true,"id":"pc-1","nombre":"PC","pares":["0123456789ab"]})")));
    ASSERT_EQ(r.estado, 200) << r.cuerpo;
    ASSERT_NE(r.cuerpo.find("\"activo\":true"), std::string::npos) << r.cuerpo;

    auto ociosas = inundar(PUERTO_SYNC, INUNDACION);
    EXPECT_GT(ociosas.size(), std::size_t(LIMITE) * 4);
    std::this_thread::sleep_for(500ms);
    // While the flood is held, the host rests: no accept loop turning on a shortage.
    double antes = cpu(host.pid());
    std::this_thread::sleep_for(2000ms);
    EXPECT_LT(cpu(host.pid()) - antes, 0.5) << "CPU seconds in 2 s";

    sigueSirviendo();
    int telefono = conectar(PUERTO_SYNC);
    enviar(telefono, "GET /zelto/hola HTTP/1.1\r\nHost: pc\r\nConnection: close\r\n\r\n");
    auto hola = analizar(recibirHastaCierre(telefono, 1000ms));
    close(telefono);
    EXPECT_EQ(hola.estado, 200);
    EXPECT_NE(hola.cuerpo.find("\"id\":\"pc-1\""), std::string::npos) << hola.cuerpo;
    for (int s : ociosas)
        close(s);
}

} // namespace
