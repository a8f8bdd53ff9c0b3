/*
 * Sets up the printing tests. The Impresion constructor resets the shared variables and installs a
 * validator. It points the system and report paths at a temporary program folder and copies the
 * golden four-page report into RPT. The destructor resets the application and then the shared
 * variables. Reporte and Mensajes write Windows-1252 CR LF files, and Mensajes also names its file
 * in ArchivoSalida. ImpresoraQueFalla and Usuario let a test make a print job fail at a chosen
 * item or fail to start at all.
 */
#include "tests/printing/ImpresionFixture.h"

#include <fstream>
#include <iterator>
#include <new>

#include "app/componentes/cValidador.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"

namespace app::testing {
namespace {

std::string Golden(const std::string& nombre) {
  std::ifstream in(std::string(KR_PRINTING_DATA) + "/" + nombre, std::ios::binary);
  EXPECT_TRUE(in) << nombre;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void ImpresoraQueFalla::Draw(const print::Item& item) {
  // Dibujados_ counts every item drawn, so only the Falla_-th one throws. With Falla_ 3, items 1
  // and 2 are recorded and the third throws. Later items are recorded again, because the count has
  // moved past Falla_.
  if (++Dibujados_ == Falla_) {
    if (Error_.Number() == vb::ErrOutOfMemory) throw std::bad_alloc();
    throw Error_;
  }
  Recorder::Draw(item);
}

std::shared_ptr<print::Canvas> Usuario::StartPrintJob(std::string_view document) {
  if (SinImpresora) vb::Raise(vb::ErrPrinter);
  // SinImpresora is checked before Falla, so a job with no printer fails even when a failing
  // printer is set.
  if (Falla) return Falla;
  return ScriptedUser::StartPrintJob(document);
}

Impresion::Impresion() {
  ReiniciaCompartidas();
  G().Validador = std::make_unique<cValidador>();
  G().RutaSistema = Carpeta.Program("");
  G().RutaReportes = Carpeta.Program("RPT");
  Carpeta.MakeFolder("RPT");
  Carpeta.Write(std::string("RPT/") + kCuatroHojas, Golden("CuatroHojas.PRN"));
}

Impresion::~Impresion() {
  Aplicacion.Reset();
  ReiniciaCompartidas();
}

void Impresion::Reporte(const std::string& nombre, const std::vector<std::string>& lineas) {
  std::string bytes;
  for (const std::string& linea : lineas) bytes += vb::ToCp1252(linea) + "\r\n";
  Carpeta.Write("RPT/" + nombre, bytes);
}

void Impresion::Mensajes(const std::vector<std::string>& lineas) {
  std::string bytes;
  for (const std::string& linea : lineas) bytes += vb::ToCp1252(linea) + "\r\n";
  Carpeta.Write("Mens.txt", bytes);
  G().ArchivoSalida = G().RutaSistema + "Mens.txt";
}

std::vector<std::string> Impresion::Textos(const print::Page& page) {
  std::vector<std::string> textos;
  for (const print::Item& item : page.Items()) {
    if (const auto* t = std::get_if<print::TextItem>(&item)) textos.push_back(t->Text);
  }
  return textos;
}

}  // namespace app::testing
