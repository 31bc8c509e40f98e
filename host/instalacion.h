// Installation for the current user and its removal: the decisions and the order of the steps,
// written against `Sistema`, which the host implements over the platform adapter and tests
// replace with a recording stand-in.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelto::instalacion {

namespace fs = std::filesystem;

// One value of the entry in the list of installed programs.
struct Valor {
    std::string nombre, tipo, dato;
};

class Sistema {
  public:
    virtual ~Sistema() = default;
    virtual fs::path exeActual() = 0;
    virtual fs::path dirPrograma() = 0;
    virtual fs::path dirDatos() = 0;
    virtual std::string nombreEjecutable() = 0;

    virtual bool existe(const fs::path& p) = 0;
    virtual std::optional<std::string> leer(const fs::path& p) = 0;
    virtual std::string escribir(const fs::path& p, const std::string& datos) = 0;
    virtual std::string crearCarpetas(const fs::path& p) = 0;
    // Opens `de`, creates or truncates `a`, copies every byte and closes it: "" or the error.
    virtual std::string copiarBytes(const fs::path& de, const fs::path& a) = 0;
    virtual std::string renombrar(const fs::path& de, const fs::path& a) = 0;
    virtual void borrar(const fs::path& p) = 0; // errors ignored
    virtual std::optional<std::uintmax_t> tamano(const fs::path& p) = 0;

    virtual int mensaje(const std::string& titulo, const std::string& texto, unsigned flags) = 0;
    // Asks a running instance to quit; whether there was one (instance file and identity probe).
    virtual bool pedirSalirInstancia() = 0;
    virtual void esperar(std::chrono::milliseconds ms) = 0;
    // Starts the program with its own folder as working folder, without waiting.
    virtual std::string lanzar(const fs::path& programa) = 0;

    virtual std::vector<fs::path> rutasAccesos() = 0;
    virtual std::string accesoDirecto(const fs::path& acceso, const fs::path& destino) = 0;
    virtual std::string valorDesinstalador(const Valor& v) = 0;
    virtual void quitarDesinstalador() = 0;
    virtual std::string elevado(const std::string& argumentos) = 0;
    virtual bool firewallActivo() = 0; // the configuration says the rule was added
    virtual void cerrarNavegadores() = 0;
    virtual void borrarAlTerminar(const std::vector<fs::path>& carpetas) = 0;

    virtual std::string hoy() = 0; // local date, eight digits
    virtual void registrar(const std::string& linea) = 0;
};

// The installation check at each start (unless "--portable"): true when the installed copy was
// started and this process must end.
bool instalarSiHaceFalta(Sistema& s);
// "--desinstalar": the removal with its two questions.
void desinstalar(Sistema& s);
// Replaces a program file that may be running: ".nuevo" written whole, the old one kept as
// ".viejo" until the new one is in place (and put back when it cannot be).
std::string copiarArchivo(Sistema& s, const fs::path& de, const fs::path& a);
// The values of the uninstall entry, in the order they are written.
std::vector<Valor> valoresDesinstalador(const fs::path& programa, std::uintmax_t bytes,
                                        const std::string& hoy);
// Deletes the sync rule; a refused prompt gives the text `firewallNo`.
std::string quitarFirewall(Sistema& s);
// Same path after lexical cleaning, ignoring letter case.
bool mismaRuta(const fs::path& a, const fs::path& b);

// The host's own `Sistema`, over the platform adapter.
Sistema& sistemaDelHost();

} // namespace zelto::instalacion
