// The page facts with a hostile computer and user name: escaped so they cannot end the script.
#include "proceso.h"

#include <gtest/gtest.h>

using namespace prueba;

TEST(Pagina, HostileNamesStayInsideTheString) {
    CarpetaTemporal carpeta;
    Host host(carpeta.ruta, {"--sin-ventana"},
              {{"COMPUTERNAME", "</script><script>alert(1)</script>"}, {"USERNAME", "a<b>&\"c"}});
    ASSERT_TRUE(host.esperarServicio()) << host.errores();
    std::string pagina = pedir("GET", "/").cuerpo;
    EXPECT_NE(
        pagina.find("{\"equipo\":\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""),
        std::string::npos);
    EXPECT_NE(pagina.find("\"usuario\":\"a\\u003cb\\u003e\\u0026\\\"c\""), std::string::npos);
    EXPECT_EQ(pagina.find("alert(1)</script>"), std::string::npos);
}
