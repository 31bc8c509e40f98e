// The client's read-only file tree carried inside the program (names relative, "/"-separated).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelto {

// Opens the tree packed into the program; false when it is missing or damaged.
bool abrirArbol();
// The bytes of the file `nombre` ("js/escritorio.js"); nothing for a missing file or a folder.
std::optional<std::string_view> leerArbol(std::string_view nombre);

} // namespace zelto
