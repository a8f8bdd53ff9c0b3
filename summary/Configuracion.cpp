/*
 * Reads the paths and system user from the KR000.INI Options section into the shared state, and
 * opens the database through the workgroup file under that folder. LeeConfiguracionEnvio must run
 * first, because AbreBaseDatos uses CarpetaBase and RutaBase. Every failure ends the run with
 * kSalidaSinBaseDatos.
 */
#include "summary/Configuracion.h"

#include <string>
#include <string_view>

#include "common/CuentaTrabajo.h"
#include "common/OpcionLarga.h"
#include "platform/db/Engine.h"
#include "platform/forms/Application.h"
#include "platform/profile/Profile.h"
#include "platform/text/Error.h"
#include "platform/text/Strings.h"
#include "summary/Compartidas.h"

namespace summary {
namespace {

constexpr std::string_view kArchivoConfiguracion = "KR000.INI";
constexpr std::string_view kSeccion = "Options";
// This is the read buffer's size in characters; LeeRuta treats a value that fills it as cut off.
constexpr long kLargoBuffer = 255;
constexpr std::string_view kGrupoTrabajo = "KR000.MDW";

std::string LeeOpcion(std::string_view clave) {
  // A missing key gives the empty default, and surrounding blanks are trimmed.
  return vb::Trim(win::GetPrivateProfileString(kSeccion, clave, "", kLargoBuffer, kArchivoConfiguracion));
}

// A setting that names a folder or a file: one the buffer may have cut would
// name another, so it ends the run, named, before anything is opened.
std::string LeeRuta(std::string_view clave) {
  long copiados = 0;
  std::string valor = win::GetPrivateProfileString(kSeccion, clave, "", kLargoBuffer, kArchivoConfiguracion, &copiados);
  if (common::LlenaElBuffer(copiados, kLargoBuffer)) {
    forms::MsgBox(common::OpcionDemasiadoLarga(clave, kArchivoConfiguracion), forms::vbCritical, "Mensaje");
    G().EstadoSalida = kSalidaSinBaseDatos;
    forms::End();
  }
  return vb::Trim(valor);
}

}  // namespace

void LeeConfiguracionEnvio() {
  Compartidas& g = G();
  g.CarpetaBase = LeeRuta("DBPath");
  // The folder and file name are joined with nothing between them, so DBPath must end in a
  // separator.
  g.RutaBase = g.CarpetaBase + LeeRuta("DBName");
  g.UsuarioSistema = LeeOpcion("SysUser");
  g.RutaReportes = g.CarpetaBase + "RPT";
  g.RutaTemporal = g.CarpetaBase + "TMP";
}

void AbreBaseDatos() {
  Compartidas& g = G();
  try {
    // The settings always get a "\" before the file name; the engine does not.
    win::WritePrivateProfileString(kSeccion, "SystemDB", g.CarpetaBase + "\\" + std::string(kGrupoTrabajo),
                                   kArchivoConfiguracion);
    const common::CuentaTrabajo cuenta = common::CuentaGrupoTrabajo();
    g.Motor.SetIniPath(kArchivoConfiguracion);
    // The engine gets exactly one separator either way: "C:\D\" and "C:\D" both give
    // "C:\D\KR000.MDW".
    g.Motor.SetSystemDB(g.CarpetaBase.ends_with("\\") ? g.CarpetaBase + std::string(kGrupoTrabajo)
                                                      : g.CarpetaBase + "\\" + std::string(kGrupoTrabajo));
    g.Motor.SetDefaultUser(cuenta.Usuario);
    g.Motor.SetDefaultPassword(cuenta.Clave);
    g.BaseDatos = g.Motor.Workspaces(0).OpenDatabase(g.RutaBase, false, false);
  } catch (const vb::Error& e) {
    // An error whose number is zero or below ends the run without a message box.
    if (e.Number() > 0) {
      forms::MsgBox("\n" + e.Description() + "\n" + "Intente nuevamente por favor.", forms::vbCritical, "Mensaje");
    }
    g.EstadoSalida = kSalidaSinBaseDatos;
    forms::End();
  }
}

}  // namespace summary
