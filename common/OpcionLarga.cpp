/*
 * Builds the message the programs show when a setting's value fills their read buffer.
 */
#include "common/OpcionLarga.h"

namespace common {

std::string OpcionDemasiadoLarga(std::string_view clave, std::string_view archivo) {
  return "El valor de " + std::string(clave) + " en " + std::string(archivo) +
         " es demasiado largo: no se puede leer completo.";
}

}  // namespace common
