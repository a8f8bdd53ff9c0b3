/*
 * Gives VB run-time errors their Spanish descriptions and builds the vb::Error exceptions that
 * carry them. A number's text comes from the kTexts table, with a generic text for any number not
 * in it. An error may also carry the error that caused it and the file it was met on.
 */
#include "platform/text/Error.h"

#include <map>

namespace vb {
namespace {

// Only these numbers have their own text; ErrorText gives every other number the generic one.
const std::map<int, std::string> kTexts{
    {3, "Return sin GoSub"},
    {5, "Llamada a procedimiento o argumento no válidos"},
    {6, "Desbordamiento"},
    {7, "Memoria insuficiente"},
    {9, "El subíndice está fuera del intervalo"},
    {11, "División por cero"},
    {13, "No coinciden los tipos"},
    {52, "Nombre o número de archivo incorrecto"},
    {53, "No se ha encontrado el archivo"},
    {54, "Modo de archivo incorrecto"},
    {55, "El archivo ya está abierto"},
    {57, "Error de E/S de dispositivo"},
    {58, "El archivo ya existe"},
    {61, "Disco lleno"},
    {62, "La entrada pasa del final del archivo"},
    {67, "Demasiados archivos"},
    {70, "Permiso denegado"},
    {74, "No se puede cambiar nombre con una unidad diferente"},
    {75, "Error de acceso a la ruta o el archivo"},
    {76, "No se ha encontrado la ruta de acceso"},
    {91, "Variable de tipo Object o la variable de bloque With no está establecida"},
    {94, "Uso no válido de Null"},
    {380, "El valor de la propiedad no es válido"},
    {482, "Error de impresora"},
    {20545, "Se canceló la impresión"},
};

}  // namespace

// The description is both what() and Description(), so either way of reading it gives the same
// text.
Error::Error(int number, std::string description)
    : std::runtime_error(description), Number_(number), Description_(std::move(description)) {}

Error::Error(int number) : Error(number, ErrorText(number)) {}

Error::Error(int number, std::string description, const Error& cause) : Error(number, std::move(description)) {
  // The cause is copied into shared ownership, so copies of this error, such as those OnFile
  // makes, share one cause.
  Cause_ = std::make_shared<const Error>(cause);
}

// Answers a changed copy; the error it is called on keeps its own file.
Error Error::OnFile(std::string file) const {
  Error met = *this;
  met.File_ = std::move(file);
  return met;
}

std::string ErrorText(int number) {
  auto it = kTexts.find(number);
  if (it != kTexts.end()) return it->second;
  // Numbers absent from kTexts, such as 0 or 2055, get this text.
  return "Error definido por la aplicación o el objeto";
}

void Raise(int number) { throw Error(number); }

void Raise(int number, const std::string& description) { throw Error(number, description); }

}  // namespace vb
