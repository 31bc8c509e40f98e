// The host's entry and lifecycle: switches, single instance, serving until the end.
#pragma once

#include <string>
#include <vector>

namespace zelto {

struct Opciones {
    bool desinstalar = false;
    bool portable = false;
    bool sinVentana = false;
};
// Switches compared without regard to letter case, in any position; other arguments are ignored.
Opciones leerOpciones(const std::vector<std::string>& argumentos);

struct Instancia;
// Whether the program on the application port answers the identity probe as this one.
bool esZelto();
// Asks the instance of that record to quit (its own token); errors are ignored.
void pedirSalir(const Instancia& otra);

int arrancar(int argc, char** argv);

} // namespace zelto
