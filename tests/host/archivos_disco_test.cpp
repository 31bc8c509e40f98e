// Saving delivered files on real file systems: a disk that fills up mid-save leaves the earlier
// file byte for byte and no new file, and names long in bytes still fit the file system.
#include "archivos.h"
#include "proceso.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <cstring>
#include <set>

using namespace prueba;
using namespace zelto;

namespace {

std::set<std::string> nombres(const fs::path& carpeta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta))
        r.insert(e.path().filename().string());
    return r;
}

// Fills what room the file system has left with one file.
void llenar(const fs::path& p) {
    int f = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string bloque(4096, 'r');
    while (write(f, bloque.data(), bloque.size()) > 0) {
    }
    while (write(f, bloque.data(), 1) > 0) {
    }
    close(f);
}

std::string repetir(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

TEST(GuardarEnDiscoLleno, TheEarlierFileStaysByteForByteAndNothingNewIsLeft) {
    // A tiny tmpfs in a mount namespace of this process alone.
    if (unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no private mount namespace: " << std::strerror(errno);
    ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    CarpetaTemporal carpeta;
    ASSERT_EQ(mount("tmpfs", carpeta.ruta.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);

    std::string anterior;
    for (int i = 0; anterior.size() < 20000; ++i)
        anterior += "línea " + std::to_string(i) + " del recibo\n";
    auto a = escribirArchivo(carpeta.ruta, "recibo.pdf", anterior);
    ASSERT_EQ(a.error, "");
    llenar(carpeta.ruta / "relleno");

    const std::string nuevo(30 * 1024, 'n');
    for (const char* nombre : {"recibo.pdf", "otro.pdf"}) {
        auto r = escribirArchivo(carpeta.ruta, nombre, nuevo);
        EXPECT_EQ(r.ruta, "") << nombre;
        EXPECT_NE(r.error, "") << nombre;
    }
    EXPECT_TRUE(leer(carpeta.ruta / "recibo.pdf") == anterior) << "the earlier file changed";
    EXPECT_EQ(nombres(carpeta.ruta), (std::set<std::string>{"recibo.pdf", "relleno"}));

    // With room again the same save replaces it.
    fs::remove(carpeta.ruta / "relleno");
    EXPECT_EQ(escribirArchivo(carpeta.ruta, "recibo.pdf", nuevo).error, "");
    EXPECT_TRUE(leer(carpeta.ruta / "recibo.pdf") == nuevo);
    EXPECT_EQ(nombres(carpeta.ruta), (std::set<std::string>{"recibo.pdf"}));
    umount2(carpeta.ruta.c_str(), MNT_DETACH);
}

TEST(GuardarNombresLargosEnBytes, FitTheFileSystemAndSave) {
    CarpetaTemporal carpeta;
    struct Caso {
        std::string propuesto, extension;
    } casos[] = {
        {repetir("€", 94) + ".pdf", ".pdf"},       // 98 characters, 286 bytes
        {repetir("€", 94), ""},                    // no extension
        {repetir("𝄞", 70) + ".xlsx", ".xlsx"},     // four bytes each
        {repetir("ñ", 130) + ".pdf", ".pdf"},      // over both limits
        {"a" + repetir("€", 93) + ".pdf", ".pdf"}, // cut between characters of different sizes
    };
    for (const auto& c : casos) {
        std::string n = limpiarNombre(c.propuesto);
        EXPECT_LE(n.size(), 255u) << c.propuesto;
        EXPECT_TRUE(n.ends_with(c.extension)) << n;
        auto r = escribirArchivo(carpeta.ruta, n, "contenido");
        ASSERT_EQ(r.error, "") << c.propuesto;
        EXPECT_EQ(leer(r.ruta), "contenido");
        // Cut on a character boundary: the name reads back as the same UTF-8 text.
        auto leido = fs::path(r.ruta).filename().u8string();
        EXPECT_EQ(std::string(leido.begin(), leido.end()), n);
        EXPECT_TRUE(c.propuesto.starts_with(n.substr(0, n.size() - c.extension.size()))) << n;
    }
    // The "(n)" of a name taken by a folder still fits.
    std::string n = limpiarNombre(repetir("€", 94) + ".pdf");
    fs::create_directories(carpeta.ruta / "tomado" / n);
    auto r = escribirArchivo(carpeta.ruta / "tomado", n, "x");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(fs::path(r.ruta).filename().string().ends_with(" (2).pdf")) << r.ruta;
    EXPECT_LE(fs::path(r.ruta).filename().string().size(), 255u);
}

} // namespace
