// KR917: the program's main. It chooses the front end, starts the program
// beside its host and runs the user's events until the program ends.
//
//   KR917                       as the host starts it
//   KR917 --screenshots DIR     pictures of its windows into DIR (make screenshots)
//   KR917 --imprime DIR         the sample's returns printed through the print
//                               window, to PDFs and PNGs in DIR (make demo)
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/inicio/Compartidas.h"
#include "app/inicio/FuenteDatos.h"
#include "app/ventanas/ModGen00.h"
#include "kr917/Capturas.h"
#include "kr917/Muestras.h"
#include "kr917/Programa.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/Application.h"
#include "platform/host/InstanceLock.h"
#include "platform/host/X11WindowList.h"
#include "platform/qt/FrontEndChoice.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/text/Error.h"
#include "platform/text/Number.h"

namespace {

// The folder DIR the user named, as it is named where the program started:
// the start-up moves to the program folder before anything is written.
std::optional<vb::LinuxPath> CarpetaDelUsuario(const char* dir) {
  try {
    return vb::AbsolutePath(vb::LinuxPath(dir));
  } catch (const vb::Error& e) {
    std::fprintf(stderr, "KR917: %s: %d %s\n", dir, e.Number(), e.Description().c_str());
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0) {
    const std::optional<vb::LinuxPath> carpeta = CarpetaDelUsuario(argv[2]);
    int qtArgc = 1;
    return carpeta ? kr917::GuardaCapturas(qtArgc, argv, *carpeta) : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--imprime") == 0) {
    const std::optional<vb::LinuxPath> carpeta = CarpetaDelUsuario(argv[2]);
    int qtArgc = 1;
    return carpeta ? kr917::ImprimeMuestras(qtArgc, argv, *carpeta) : 1;
  }

  // Qt when there is a screen; without one nobody can act on the windows,
  // the program's messages go to standard error and there are no events.
  // Qt reads options of its own from a command line ("-reverse"), which
  // would change the run: it is given the program's name alone.
  int qtArgc = 1;
  qtui::ChosenFrontEnd interfaz = qtui::ChooseFrontEnd(qtArgc, argv);
  if (qtui::QtFrontEnd* qt = interfaz.Qt()) qt->SetPictureResolver(qtui::PictureFolder(kr917::CarpetaImagenes()));
  forms::Application aplicacion(interfaz.Front());
  aplicacion.App().SetTitle("KR917");
  aplicacion.SetDatabaseOpener(app::AbreFuenteDatos);

  std::unique_ptr<host::WindowList> escritorio = host::DesktopWindowList();
  host::InstanceLock bloqueo;
  try {
    kr917::RegistraVentanas();
    ModGen00::Main(*escritorio, bloqueo);
    interfaz.Run();
  } catch (const forms::ProgramEnd&) {
  } catch (const vb::Error& e) {
    // A run-time error that no handler caught is told, and ends the program.
    forms::MsgBox("Error " + vb::NumberText(e.Number()) + ": " + e.Description(), forms::vbCritical, "KR917");
    return 1;
  }
  return 0;
}
