/*
 * Registers the return form's windows with the shared window registry and finds the picture
 * folder, preferring an installed one beside the executable over the build's.
 */
#include "kr917/Programa.h"

#include <filesystem>

#include "app/inicio/Compartidas.h"
#include "app/ventanas/NombresVentanas.h"
#include "app/ventanas/Ventanas.h"
#include "platform/files/FileSystem.h"
#include "printing/FrmConsist.h"
#include "printing/frmImprimir.h"
#include "return/Registro.h"
#include "schedules/FrmAdicionalCab.h"
#include "schedules/FrmAdicionalDet.h"
#include "schedules/FrmDesglose.h"

namespace kr917 {

void RegistraVentanas() {
  app::RegistraFrm0917();
  app::RegistraDesgloses();
  app::RegistraFrmAdicionalCab();
  app::RegistraFrmAdicionalDet();
  forms::WindowRegistry& ventanas = app::G().Ventanas;
  ventanas.Register(app::ventana::kFrmConsist, [] { app::AbreNueva<app::FrmConsist>(); });
  ventanas.Register(app::ventana::kFrmImprimir, [] { app::AbreNueva<app::frmImprimir>(); });
}

vb::LinuxPath CarpetaImagenes() {
  // KR917_PICTURES_INSTALLED must be a string literal, since it joins "/" by literal
  // concatenation.
  const std::string junto = vb::ExecutableFolder() + "/" KR917_PICTURES_INSTALLED;
  std::error_code ec;
  // With error_code the check cannot throw: a missing or unreadable folder falls back to the
  // build's.
  if (std::filesystem::is_directory(junto, ec)) {
    return vb::LinuxPath(std::filesystem::weakly_canonical(junto, ec).string());
  }
  return vb::LinuxPath(KR917_PICTURES_DIR);
}

}  // namespace kr917
