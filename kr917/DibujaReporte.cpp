// DibujaReporte REPORT FOLDER: a page-command report file drawn as KR917
// prints it, into FOLDER/NAME.pdf, and as its preview shows it, one PNG a
// page (FOLDER/NAME-1.png, ...). It needs no display. Its messages (a
// missing file, a bad line) go to standard error, and then the exit status
// is 1. `make demo` and the screenshots show reports through it.
//
// REPORT and FOLDER are the user's: Linux paths, read as Linux reads them
// where the program started (a ".." after a link included), their bytes
// kept whatever they are.
#include <QApplication>

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/componentes/cValidador.h"
#include "app/inicio/Compartidas.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/Application.h"
#include "platform/forms/ConsoleFrontEnd.h"
#include "platform/qt/FrontEndChoice.h"
#include "platform/qt/PageImage.h"
#include "platform/qt/PdfCanvas.h"
#include "platform/qt/Screenshot.h"
#include "platform/text/Error.h"
#include "printing/ModObjetos.h"
#include "printing/frmPreview.h"

namespace {

// The console, whose print jobs go to one PDF file and whose messages are counted.
class Salida : public forms::ConsoleFrontEnd {
 public:
  explicit Salida(vb::LinuxPath pdf) : Pdf_(std::move(pdf)) {}
  std::shared_ptr<print::Canvas> StartPrintJob(std::string_view) override {
    return std::make_shared<qtui::PdfCanvas>(Pdf_);
  }
  int ShowMessage(const forms::MessageBox& box) override {
    ++Mensajes;
    return ConsoleFrontEnd::ShowMessage(box);
  }
  int Mensajes = 0;

 private:
  vb::LinuxPath Pdf_;
};

// Where the report lies, as the print window's own code reads it: its folder
// as Linux resolves it, links and ".." walked, and its name in it.
struct Reporte {
  std::string Carpeta;
  std::string Nombre;
};

// The report at the user's absolute path `ruta`, when it is a file that the
// print window, which reads program paths, would read at that very name: a
// backslash would be read there as a separator, and so would name another file.
std::optional<Reporte> ReporteEn(const std::string& ruta) {
  struct stat st {};
  const std::size_t barra = ruta.find_last_of('/');
  if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || barra == std::string::npos) return std::nullopt;
  Reporte r{"", ruta.substr(barra + 1)};
  char carpeta[PATH_MAX];
  if (::realpath(ruta.substr(0, barra + 1).c_str(), carpeta) == nullptr) return std::nullopt;
  r.Carpeta = carpeta;
  if (r.Carpeta.find('\\') != std::string::npos || r.Nombre.find('\\') != std::string::npos) return std::nullopt;
  return r;
}

// "a.b.PRN" => "a.b": the name without its last extension.
std::string SinExtension(const std::string& nombre) { return nombre.substr(0, nombre.find_last_of('.')); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s REPORT.PRN FOLDER\n", argv[0]);
    return 2;
  }
  // Both read before Qt sees the command line, and made absolute before
  // anything moves: Qt takes options of its own from it ("-reverse"),
  // which here would be a report's or a folder's name.
  std::optional<Reporte> reporte;
  std::optional<vb::LinuxPath> carpeta;
  try {
    reporte = ReporteEn(vb::AbsolutePath(vb::LinuxPath(argv[1])).Text());
    carpeta = vb::AbsolutePath(vb::LinuxPath(argv[2]));
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "%s: %d %s\n", argv[0], e.Number(), e.Description().c_str());
    return 1;
  }
  if (!reporte) {
    std::fprintf(stderr, "%s: no report of that very name can be read\n", argv[1]);
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qtui::QuietOffscreenNotes();
  // It keeps the arguments for its whole life: the program's name alone.
  int qtArgc = 1;
  auto qt = qtui::StartQt(qtArgc, argv);
  // The output folder is the user's: made and written at that very name.
  try {
    vb::MakeFolders(*carpeta);
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "cannot make %s: %d %s\n", argv[2], e.Number(), e.Description().c_str());
    return 1;
  }
  const std::string base = SinExtension(reporte->Nombre);
  auto archivo = [&](const std::string& final) { return vb::LinuxPath(carpeta->Text() + "/" + base + final); };

  Salida salida(archivo(".pdf"));
  forms::Application aplicacion(salida);
  aplicacion.App().SetTitle("KR917");
  app::ReiniciaCompartidas();
  app::G().Validador = std::make_unique<app::cValidador>();
  app::G().RutaReportes = reporte->Carpeta;

  // On paper: every sheet, as the print window prints it.
  ModObjetos::VistaPrevia(reporte->Nombre, "xx");
  // On screen: each page box of the preview.
  app::frmPreview vista;
  vista.Archivo = reporte->Nombre;
  forms::Load(vista);
  int hojas = 0;
  for (int k = 0; k < vista.TotalPaginas; ++k) {
    const vb::LinuxPath png = archivo("-" + std::to_string(k + 1) + ".png");
    if (!qtui::SavePagePng(vista.picPrevia(k).Drawing(), png)) {
      std::fprintf(stderr, "cannot write %s\n", png.Text().c_str());
      return 1;
    }
    ++hojas;
  }
  forms::Unload(vista);
  app::ReiniciaCompartidas();
  if (salida.Mensajes > 0) return 1;
  std::printf("%s.pdf and %d page(s) as PNG\n", (carpeta->Text() + "/" + base).c_str(), hojas);
  return 0;
}
