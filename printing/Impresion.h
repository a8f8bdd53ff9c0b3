//===- Impresion.h - What the printing windows share ---------------------===//
//
// The printing windows and the report driver tell a failed print the same
// way: a critical box titled "Impresión" whose text goes by the error. The
// windows the print window opens take its icon.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Error.h"

namespace app {

/// The title of every message of a failed print.
inline constexpr std::string_view kTituloImpresion = "Impresión";

/// 482: there is no printer.
inline constexpr std::string_view kSinImpresora = "No existe una impresora seleccionada.Verifique.";

/// What a print tells when its printer was a file that could not be written
/// (a printer error raised because of an error met on that file): the file
/// and why. Nothing for any other error, which is told as it always was.
inline std::optional<std::string> ArchivoNoEscrito(const vb::Error& error) {
  const vb::Error* causa = error.Cause();
  if (error.Number() != vb::ErrPrinter || causa == nullptr || causa->File().empty()) return std::nullopt;
  return "No se pudo escribir el archivo " + causa->File() + "\n" + causa->Description();
}
/// 380: nothing to print.
inline constexpr std::string_view kSinInformacion = "No Existe Información a Imprimir.Verifique.";
/// 20545: the user cancelled the print.
inline constexpr std::string_view kImpresionCancelada = "La Impresión ha sido Cancelada.";

/// The picture the print window and the windows it opens take as their icon.
inline constexpr std::string_view kIconoImpresion = "imprimir";

}  // namespace app
