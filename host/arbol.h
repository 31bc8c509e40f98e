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
// The file's entity tag (its contents' hash, quoted): the same bytes give the same tag in every run,
// so the browser keeps its copy, and the compiled code it made from it, across restarts.
std::optional<std::string_view> etiquetaArbol(std::string_view nombre);
// The whole tree's hash (16 hex digits): another build's tree, even one file of it changed, has another.
std::string_view versionArbol();

} // namespace zelto
