// Saving the files the page delivers into the user's documents, and the openings that follow
// (the file itself, its folder, WhatsApp or a Gmail message).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelto {

// Outside addresses opened for a delivery; only their paths and query keys are fixed.
namespace externas {
inline constexpr std::string_view whatsappApp = "whatsapp://send";
inline constexpr std::string_view whatsappWeb = "https://web.whatsapp.com";
inline constexpr std::string_view gmail = "https://mail.google.com";
} // namespace externas

// The body of the "archivo" route; a missing member is empty.
struct PedidoArchivo {
    std::string accion, nombre, mime, b64, texto, telefono, correo, asunto;
};

// Full path of the saved file, or the error text when `error` is not empty.
struct ArchivoGuardado {
    std::string ruta;
    std::string error;
};

// A name safe on every system: the last path element, forbidden characters replaced, at most
// 120 characters and 255 bytes of UTF-8 (255 UTF-16 units on Windows), the extension kept.
std::string limpiarNombre(std::string_view propuesto);

// Standard Base64 with padding; nothing on any malformed input.
std::optional<std::string> decodificarBase64(std::string_view b64);

// Encodes a URL query component (blank as "+").
std::string escaparConsulta(std::string_view texto);

std::string urlWhatsApp(std::string_view telefono, std::string_view texto, bool instalado);
std::string urlGmail(std::string_view correo, std::string_view asunto, std::string_view texto);

// Writes `bytes` into `carpeta` under a temporary name, then moves it to the safe name,
// replacing a file there; when that name is taken by something that cannot be replaced, to
// "stem (n).ext" (n from 2 to 50). A failure leaves no new file and every existing one intact.
ArchivoGuardado escribirArchivo(const std::filesystem::path& carpeta, const std::string& nombreSeguro,
                                std::string_view bytes);

// Decodes, saves into `carpetaZelto`, logs, then opens per action in the background.
ArchivoGuardado guardarArchivo(const PedidoArchivo& pedido);

} // namespace zelto
