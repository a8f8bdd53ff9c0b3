//===- OpcionLarga.h - A setting too long for the programs' buffer -------===//
//
// The programs read each setting of KR000.INI into a buffer of 255
// characters, as the profile functions fill it: at most 254 arrive, so a
// longer value arrives cut, and a folder or a file cut so names another one.
// A value that fills the buffer may have been cut: a setting that names a
// folder or a file is then refused, by its name.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace common {

/// Whether a setting of which `copiados` characters arrived into a buffer of
/// `largoBuffer` characters filled it, and so may have been cut.
constexpr bool LlenaElBuffer(long copiados, long largoBuffer) { return copiados >= largoBuffer - 1; }

/// What the programs say of the setting `clave` of the file `archivo` when it
/// fills their buffer.
std::string OpcionDemasiadoLarga(std::string_view clave, std::string_view archivo);

}  // namespace common
