// Program entry: hands the arguments to the host's start-up.
#include "inicio.h"

int main(int argc, char** argv) {
    return zelto::arrancar(argc, argv);
}
