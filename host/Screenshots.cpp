/*
 * Shows the host's windows one at a time and hands each to a visitor: the host window, the gallery
 * reading the installation's database through the programs' account, a confirmation box and a
 * drawn canvas page. VisitScreenshots builds one Qt front end and application for all shots,
 * points the database engine at the workgroup file and lists the shots; the lambda given to
 * VisitShots resets the application and drops the kept widgets. SaveScreenshots starts Qt and
 * saves each shot as a PNG in a folder, turning any nonzero count into exit status 1.
 */
#include "host/Screenshots.h"

#include <QApplication>

#include <memory>
#include <vector>

#include "common/CuentaTrabajo.h"
#include "host/ControlGallery.h"
#include "host/HostWindow.h"
#include "platform/db/Engine.h"
#include "platform/forms/Application.h"
#include "platform/print/Canvas.h"
#include "platform/qt/FrontEndChoice.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/PageWidget.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/qt/Screenshot.h"

namespace dexlora {
namespace {

// A page of the canvas, drawn as the preview draws one.
std::unique_ptr<QWidget> SamplePage() {
  print::Recorder report;
  const print::Font title{"Courier New", 12, true}, body{"Courier New", 8, false};
  report.DrawText(1500, 600, "RESUMEN DE ENVIO - FORMULARIO 0917", title);
  report.DrawText(900, 1500, "RUC 10076543211   GARCIA PEREZ JUAN CARLOS", body);
  report.DrawRect(900, 2820, 11000, 3420);
  report.DrawText(1000, 2880, "Casilla 100  Renta bruta                     24,000", body);
  report.DrawText(1000, 3150, "Casilla 113  Renta neta                      19,200", body);
  // Pages() is read only after the document is ended, so front() is the one page drawn above.
  report.EndDocument();
  auto page = std::make_unique<qtui::PageWidget>();
  page->SetPage(report.Pages().front());
  // Sized to its hint so the shot has the page's own size.
  page->resize(page->sizeHint());
  return page;
}

}  // namespace

int VisitScreenshots(const SampleLayout& layout, const qtui::ShotVisitor& visit) {
  qtui::QtFrontEnd front;
  forms::Application application(front);
  application.App().SetTitle("Dexlora");

  // The gallery's grid reads the installation's banks through the programs' account.
  const common::CuentaTrabajo account = common::CuentaGrupoTrabajo();
  dao::DBEngine engine;
  engine.SetSystemDB(layout.Workgroup);
  engine.SetDefaultUser(account.Usuario);
  engine.SetDefaultPassword(account.Clave);
  // The opener captures `engine` by reference; that is sound here because every shot runs inside
  // this call, while `engine` lives.
  application.SetDatabaseOpener([&engine](const std::string& path) { return engine.Workspaces(0).OpenDatabase(path); });
  frmMuestrario::Database = layout.Database;

  // Widgets made here stay alive and shown in `kept` until the reset clears it; keep answers a
  // pointer that `kept` still owns.
  std::vector<std::unique_ptr<QWidget>> kept;
  auto keep = [&kept](std::unique_ptr<QWidget> widget) {
    widget->show();
    kept.push_back(std::move(widget));
    return kept.back().get();
  };
  const std::vector<qtui::Shot> shots = {
      {"dexlora", [&] { return keep(std::make_unique<HostWindow>(layout, BuiltPrograms())); }},
      {"muestrario",
       [&] {
         // The gallery is the application's default form, not kept here; its window comes from the
         // front end.
         frmMuestrario& gallery = forms::Default<frmMuestrario>();
         gallery.Show();
         return front.WindowOf(gallery);
       }},
      {"mensaje",
       [&] {
         forms::MessageBox box{"¿Confirma que va a eliminar la declaración?",
                               forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Eliminar Formularios"};
         return keep(qtui::MakeMessageBox(box));
       }},
      {"pagina", [&] { return keep(SamplePage()); }},
  };
  return qtui::VisitShots(shots, visit, [&] {
    application.Reset();
    kept.clear();
  });
}

int SaveScreenshots(int& argc, char** argv, const SampleLayout& layout, const std::string& folder) {
  qtui::QuietOffscreenNotes();
  auto qt = qtui::StartQt(argc, argv);
  return VisitScreenshots(layout, qtui::SavePngIn(vb::LinuxPath(folder))) == 0 ? 0 : 1;
}

}  // namespace dexlora
