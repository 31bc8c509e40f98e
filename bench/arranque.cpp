// Starts the host and measures the time from process start to the first page fully received.
// Usage: arranque <binary> [args...]; prints "<ms> <pid>" and leaves the host running.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

// The child becomes the given binary, while the parent polls port 47811 on loopback with a fresh
// socket per attempt, pausing 200 microseconds between tries. The clock starts before the fork, so
// fork and exec count in the figure. An answer ends the polling only if it is a 200 whose text
// contains "</html>"; anything else is retried. Exit status is 0 when measured, 1 when the
// attempts run out, 2 without a binary.
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    auto inicio = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    const std::string pedido = "GET / HTTP/1.1\r\nHost: 127.0.0.1:47811\r\nConnection: close\r\n\r\n";
    for (int intento = 0; intento < 100000; ++intento) {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(47811);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            send(s, pedido.data(), pedido.size(), 0);
            std::string r;
            char buf[65536];
            ssize_t n;
            while ((n = recv(s, buf, sizeof buf, 0)) > 0)
                r.append(buf, std::size_t(n));
            close(s);
            if (r.rfind("HTTP/1.1 200", 0) == 0 && r.find("</html>") != std::string::npos) {
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                              .count();
                std::printf("%.1f %d\n", ms, int(pid));
                return 0;
            }
        } else {
            close(s);
        }
        usleep(200);
    }
    return 1;
}
