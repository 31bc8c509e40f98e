// Safe file names, Base64 decoding, the outside addresses and the "(n)" retries of a save.
#include "archivos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zelto;

namespace {

// Checks name cleaning, Base64 decoding and address building by comparing results with fixed
// examples, and checks saving against real files. The fixture gives each saving test an empty
// temporary folder, where folders placed under the wanted names force the numbered retries. Two
// helpers measure text in characters and read files back.
std::size_t caracteres(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "ñ", two bytes, counts
    // once.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(LimpiarNombre, Ejemplos) {
    struct Caso {
        std::string propuesto, esperado;
    };
    // The folder part goes first: "Contrato: CL-001/2024?.pdf" leaves "2024?.pdf", then "?"
    // becomes "_". Reserved names are matched in any case and up to the first dot, so
    // "COM7.tar.gz" gets a "_" but "com10.pdf" does not. A name with nothing left but "_" takes
    // the default.
    const Caso casos[] = {
        {"Contrato: CL-001/2024?.pdf", "2024_.pdf"},
        {"....", "zelto-archivo"},
        {"", "zelto-archivo"},
        {"/", "zelto-archivo"},
        {"con.pdf", "_con.pdf"},
        {"Lpt1", "_Lpt1"},
        {"COM7.tar.gz", "_COM7.tar.gz"},
        {"nul", "_nul"},
        {"console.pdf", "console.pdf"},
        {"com10.pdf", "com10.pdf"},
        {"C:\\Users\\ana\\recibo.pdf", "recibo.pdf"},
        {"C:recibo.pdf", "recibo.pdf"},
        {"carpeta/sub/", "sub"},
        {"  . plan de pagos .  ", "plan de pagos"},
        {"a<b>c\"d|e*f\x01g\x7fh.pdf", "a_b_c_d_e_f_g\x7fh.pdf"},
        {"Préstamo Señora Núñez.pdf", "Préstamo Señora Núñez.pdf"},
        {"_", "zelto-archivo"},
        {"?", "zelto-archivo"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(limpiarNombre(c.propuesto), c.esperado) << c.propuesto;
}

// Each "€" is one character of three bytes, so 83 of them fill 249 bytes. "aux." and "xx" bring
// that to 255; the added "_" makes 256, and one "x" is cut.
static std::string repetirEuro(int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += "€";
    return r;
}

TEST(LimpiarNombre, CortaLaRaizYConservaLaExtension) {
    std::string largo(126, 'x');
    // 126 characters and ".pdf" make 130; the limit of 120 leaves 116 for the stem.
    auto n = limpiarNombre(largo + ".pdf");
    EXPECT_EQ(n, std::string(116, 'x') + ".pdf");

    // Counted in characters, not bytes: 130 "ñ" are 260 bytes.
    std::string enies;
    for (int i = 0; i < 130; ++i)
        enies += "ñ";
    n = limpiarNombre(enies + ".pdf");
    EXPECT_EQ(caracteres(n), 120u);
    EXPECT_TRUE(n.ends_with("ñ.pdf"));

    // Exactly at the limit nothing is cut.
    EXPECT_EQ(limpiarNombre(std::string(120, 'y')), std::string(120, 'y'));

    // Found by fuzzing: the "_" before a reserved name took a name of 120 characters to 121.
    EXPECT_EQ(limpiarNombre("con." + std::string(116, 'x')), "_con." + std::string(115, 'x'));
    EXPECT_EQ(limpiarNombre("C:x\\..\\con.tx" + std::string(120, 'B')), "_con.tx" + std::string(113, 'B'));
    // ... and one of 255 bytes to 256.
    EXPECT_EQ(limpiarNombre("aux." + repetirEuro(83) + "xx"), "_aux." + repetirEuro(83) + "x");

    // An extension longer than the limit leaves no stem to cut: the whole name is cut.
    n = limpiarNombre("a." + std::string(200, 'e'));
    EXPECT_EQ(n, "a." + std::string(118, 'e'));
}

TEST(DecodificarBase64, ValidosEInvalidos) {
    // Empty input is valid and gives an empty text, unlike the missing value for bad input.
    EXPECT_EQ(decodificarBase64(""), "");
    EXPECT_EQ(decodificarBase64("aG9sYQ=="), "hola");
    EXPECT_EQ(decodificarBase64("aG9sYSE="), "hola!");
    EXPECT_EQ(decodificarBase64("aG9sYSEh"), "hola!!");
    // Covers "/" and "+" and a zero byte; the explicit length 3 keeps that byte in the expected
    // string.
    EXPECT_EQ(decodificarBase64("/+8A"), std::string("\xff\xef\x00", 3));
    // Among these, "aG9sYR==" has correct padding but nonzero leftover bits, and "-" belongs to
    // the URL alphabet.
    for (const char* malo :
         {"aG9sYQ", "aG9sYQ=", "aG9s YQ==", "aG9s-Q==", "aG==aG9s", "aG9sYR==", "a===", "aG9sYQ==\n"})
        EXPECT_FALSE(decodificarBase64(malo).has_value()) << malo;
}

TEST(DireccionesExternas, WhatsAppYGmail) {
    // The last argument chooses between the application's scheme and the web page. The phone keeps
    // only digits, and without any the parameter is left out.
    EXPECT_EQ(urlWhatsApp("+591 7-123 456", "Hola Ana & co./ñ", true),
              "whatsapp://send?text=Hola+Ana+%26+co.%2F%C3%B1&phone=5917123456");
    EXPECT_EQ(urlWhatsApp("", "Recibo", true), "whatsapp://send?text=Recibo");
    EXPECT_EQ(urlWhatsApp("sin número", "a b", false), "https://web.whatsapp.com/send?text=a+b");
    EXPECT_EQ(urlWhatsApp("099", "", false), "https://web.whatsapp.com/send?text=&phone=099");
    EXPECT_EQ(urlGmail("", "Recibo 12", "Adjunto=sí"),
              "https://mail.google.com/mail/?view=cm&fs=1&to=&su=Recibo+12&body=Adjunto%3Ds%C3%AD");
    // A real "+" must become %2B, because a bare one stands for a space.
    EXPECT_EQ(urlGmail("ana+1@x.com", "", ""),
              "https://mail.google.com/mail/?view=cm&fs=1&to=ana%2B1%40x.com&su=&body=");
}

class EscribirArchivo : public ::testing::Test {
  protected:
    void SetUp() override {
        carpeta = fs::temp_directory_path() /
                  ("zelto-archivos-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
    }
    void TearDown() override { fs::remove_all(carpeta); }
    fs::path carpeta;
};

TEST_F(EscribirArchivo, ReemplazaElMismoNombre) {
    // The first text is the longer one, so any tail surviving the replacement would show.
    auto a = escribirArchivo(carpeta, "recibo.pdf", "primero, más largo");
    auto b = escribirArchivo(carpeta, "recibo.pdf", "segundo");
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.ruta, b.ruta);
    EXPECT_EQ(leer(b.ruta), "segundo");
    EXPECT_EQ(fs::status(b.ruta).permissions() & fs::perms::all, fs::perms(0644));
}

TEST_F(EscribirArchivo, UnNombreQueNoSePuedeEscribirPasaAlSiguiente) {
    // A folder in the file's place makes the write fail, as a file locked by another program does.
    fs::create_directory(carpeta / "recibo.pdf");
    // With the plain name and "(2)" both taken, the third attempt succeeds.
    fs::create_directory(carpeta / "recibo (2).pdf");
    auto r = escribirArchivo(carpeta, "recibo.pdf", "x");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(fs::path(r.ruta).filename(), "recibo (3).pdf");

    // Without an extension the number goes at the very end.
    fs::create_directory(carpeta / "plan");
    EXPECT_EQ(fs::path(escribirArchivo(carpeta, "plan", "x").ruta).filename(), "plan (2)");
}

TEST_F(EscribirArchivo, CincuentaFallosDanElUltimoError) {
    // The plain name and "(2)" to "(50)" make fifty blocked attempts; the error must name the
    // last, and no "(51)" is tried.
    fs::create_directory(carpeta / "a.txt");
    for (int n = 2; n <= 50; ++n)
        fs::create_directory(carpeta / ("a (" + std::to_string(n) + ").txt"));
    auto r = escribirArchivo(carpeta, "a.txt", "x");
    EXPECT_EQ(r.ruta, "");
    EXPECT_NE(r.error.find("a (50).txt"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(carpeta / "a (51).txt"));
}
