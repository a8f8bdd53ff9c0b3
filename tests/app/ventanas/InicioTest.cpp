// KR917's start: the host's window, a second copy, the settings file and the
// opening of the database, and what a started program holds.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/CuentaTrabajo.h"
#include "app/componentes/cValidador.h"
#include "platform/db/Engine.h"
#include "platform/db/JetError.h"
#include "platform/db/Workgroup.h"
#include "platform/profile/Profile.h"
#include "platform/text/Strings.h"
#include "tests/app/ventanas/Programa.h"
#include "tests/support/OtherProgram.h"

namespace app::testing {
namespace {

using forms::MessageBox;

// The box shown when the host's window is not found, also used for other start-up failures; it is
// critical and carries the module error title.
const MessageBox kSinAnfitrion{"Debe ejecutar este módulo desde el Zazoridadi del QBX", forms::vbCritical,
                               "Error al ejecutar el módulo"};
// The box shown when another copy already holds the program's lock.
const MessageBox kSegundaCopia{"La Aplicación ya se encuentra en ejecución", forms::vbInformation,
                               "Declaración Pago Anual Impuesto a la Renta"};

// Reads a key from [Options] of KR000.INI through a 255-character buffer; a missing key reads as
// "".
std::string Opcion(std::string_view clave) {
  return win::GetPrivateProfileString("Options", clave, "", 255, "KR000.INI");
}

// The ASSERT ends only this helper on failure, not the calling test.
void PonOpcion(std::string_view clave, std::string_view valor) {
  ASSERT_TRUE(win::WritePrivateProfileString("Options", clave, valor, "KR000.INI"));
}

using Inicio = Programa;

// A full successful start: the shared variables, the settings, the help, the main window and its
// status bar.
TEST_F(Inicio, StartsBesideTheHostAndFinishesTheStartUpInTheMainWindowsLoad) {
  ASSERT_TRUE(Arranca());
  const Compartidas& g = G();
  EXPECT_NE(g.Validador, nullptr);
  EXPECT_EQ(g.Periodo, "2002");
  EXPECT_EQ(g.Semana, 0);
  EXPECT_EQ(g.RutaSistema, SysPath());
  EXPECT_EQ(g.RutaBase, SysPath() + "KR000.DB");
  EXPECT_EQ(g.RutaReportes, SysPath() + "RPT");
  EXPECT_EQ(g.UsuarioSistema, "ASESOR1");
  EXPECT_EQ(g.Formulario, "0917");
  ASSERT_NE(g.BaseDatos, nullptr);
  EXPECT_GT(g.BaseDatos->TableDefs().Count(), 0);
  EXPECT_EQ(g.RsError, nullptr);  // looked at, not held
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Instalacion.Layout().ProgramFolder));
  // The start writes SystemDB to point at the workgroup file under the system path.
  EXPECT_EQ(Opcion("SystemDB"), SysPath() + "KR000.MDW");
  // The help file is named without an extension.
  EXPECT_EQ(forms::App().HelpFile(), SysPath() + "0917\\KR917");
  EXPECT_FALSE(forms::App().PrevInstance());

  MDIFrm& f = Principal();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(Aplicacion.ActiveForm(), &f);
  // 1041 is also the context that F1 asks for in the main-window tests.
  EXPECT_EQ(f.HelpContextID(), 1041);
  EXPECT_EQ(f.BarradeEstadoQBX1.numdoc(), "");
  EXPECT_EQ(f.BarradeEstadoQBX1.razonsocial(), "");
  EXPECT_EQ(f.BarradeEstadoQBX1.formulario(), "0917");
  EXPECT_EQ(f.BarradeEstadoQBX1.periodo_ejercicio(), "2002");
  EXPECT_EQ(f.BarradeEstadoQBX1.esruc(), 1);
  // A successful start shows no message.
  EXPECT_TRUE(User.Messages().empty());

  // The program holds its lock for the run.
  host::InstanceLock otra(Bloqueos.Path());
  // A second lock on the same path is refused while the program holds its own.
  EXPECT_FALSE(otra.TryAcquire("KR917"));
}

// Only a window titled exactly with the host's name counts: a different case, extra words, a
// leading or trailing space, no windows at all, or empty and other titles all fail.
TEST_F(Inicio, WithoutTheHostsWindowTitledExactlyDexloraItEndsBeforeReadingAnything) {
  const std::vector<std::vector<std::string>> escritorios = {
      {},
      {"dexlora"},
      {"DEXLORA"},
      {"Dexlora - Integrador"},
      {" Dexlora"},
      {"Dexlora "},
      {"", "Terminal"},
  };
  for (const auto& titulos : escritorios) {
    SCOPED_TRACE(::testing::PrintToString(titulos));
    // Shared variables and the application are reset for each desktop, so one case's partial state
    // cannot reach the next.
    ReiniciaCompartidas();
    Aplicacion.Reset();
    Escritorio.SetTitles(titulos);
    User.ExpectMsgBox(kSinAnfitrion, forms::vbOK);
    // Nothing is read and nothing opened: no forms, no system path, no database, no SystemDB
    // written and no lock taken.
    EXPECT_FALSE(Arranca());
    EXPECT_TRUE(Aplicacion.Forms().empty());
    EXPECT_EQ(G().RutaSistema, "");
    EXPECT_EQ(G().BaseDatos, nullptr);
    EXPECT_EQ(Opcion("SystemDB"), "");
    host::InstanceLock otra(Bloqueos.Path());
    EXPECT_TRUE(otra.TryAcquire("KR917"));  // not taken either
  }
}

TEST_F(Inicio, TheHostsWindowAnywhereOnTheDesktopWillDo) {
  // The match may sit anywhere in the list, and may appear more than once.
  Escritorio.SetTitles({"", "Terminal", "Dexlora", "Dexlora"});
  EXPECT_TRUE(Arranca());
}

TEST_F(Inicio, ASecondCopyTellsSoAndEnds) {
  // This test holds the lock itself, standing in for a copy already running.
  host::InstanceLock primera(Bloqueos.Path());
  ASSERT_TRUE(primera.TryAcquire("KR917"));
  User.ExpectMsgBox(kSegundaCopia, forms::vbOK);
  EXPECT_FALSE(Arranca());
  // PrevInstance reports the other copy.
  EXPECT_TRUE(forms::App().PrevInstance());
  EXPECT_TRUE(Aplicacion.Forms().empty());
  EXPECT_EQ(G().BaseDatos, nullptr);
}

// The host is checked before the lock: with both failing, the host's message is the one shown.
TEST_F(Inicio, WithoutTheHostASecondCopyGetsTheHostsMessage) {
  host::InstanceLock primera(Bloqueos.Path());
  ASSERT_TRUE(primera.TryAcquire("KR917"));
  Escritorio.SetTitles({});
  User.ExpectMsgBox(kSinAnfitrion, forms::vbOK);
  EXPECT_FALSE(Arranca());
}

// A lock file that cannot be created ends the start with a message naming its full path.
TEST_F(Inicio, ALockThatCannotBeMadeEndsTheStartWithItsReason) {
  host::InstanceLock sinCarpeta(Bloqueos / "no-existe");
  User.ExpectMsgBox("No se puede crear el archivo de bloqueo: " + (Bloqueos / "no-existe") + "/KR917.lock",
                    forms::vbOK);
  try {
    // Main is called directly with this lock; the end of the program comes as a thrown ProgramEnd,
    // so a normal return means the program started.
    ModGen00::Main(Escritorio, sinCarpeta);
    ADD_FAILURE() << "started";
  } catch (const forms::ProgramEnd&) {
  }
  // Exactly one box, with the same critical style and title as the host's message.
  ASSERT_EQ(User.Messages().size(), 1u);
  EXPECT_EQ(User.Messages()[0].Style, forms::vbCritical);
  EXPECT_EQ(User.Messages()[0].Title, "Error al ejecutar el módulo");
}

TEST_F(Inicio, SettingsAreReadTrimmedAndJoinedAsTheyStand) {
  const std::string programa = Instalacion.Layout().ProgramFolder;
  // Spaces around each value are trimmed; DBPath keeps its own backslash, and the database path is
  // DBPath and DBName joined as they stand.
  PonOpcion("SysPath", "  " + programa + "\\  ");
  PonOpcion("DBPath", " " + programa + "\\ ");
  PonOpcion("DBName", "  KR000.DB");
  // 300 characters exceed the read buffer, so only what fits is kept.
  PonOpcion("SysUser", std::string(300, 'U'));
  ASSERT_TRUE(Arranca());
  EXPECT_EQ(G().RutaSistema, programa + "\\");
  EXPECT_EQ(G().RutaBase, programa + "\\KR000.DB");
  EXPECT_EQ(G().UsuarioSistema, std::string(254, 'U'));  // a 255-character buffer
  EXPECT_NE(G().BaseDatos, nullptr);
}

// Every failure of the opening: the engine's text, a line feed and the
// number in the box "Error de Conección", with the main window behind it,
// and the end of the program; SystemDB is written all the same.
TEST_F(Inicio, AFailedOpeningShowsTheEngineErrorAndEnds) {
  // One way to spoil the installation; Numero is the engine error the opening is expected to
  // report.
  struct Caso {
    const char* Nombre;
    int Numero;
    // Spoils the installation; answers the name that the engine's text shows.
    std::function<std::string(const dexlora::SampleLayout&)> Prepara;
  };
  const Caso casos[] = {
      {"missing database", 3024,
       [](const dexlora::SampleLayout& l) {
         PonOpcion("DBName", "NOEXISTE.DB");
         // For a missing database, the engine's text names the full path.
         return l.ProgramFolder + "\\NOEXISTE.DB";
       }},
      {"database folder without its final backslash", 3024,
       [](const dexlora::SampleLayout& l) {
         PonOpcion("DBPath", l.ProgramFolder);
         // Without the final backslash, the folder and the name run together, so the engine looks
         // for a file named like `<folder>KR000.DB`.
         return l.ProgramFolder + "KR000.DB";
       }},
      {"missing workgroup file", 3028,
       [](const dexlora::SampleLayout& l) {
         std::filesystem::remove(l.Workgroup);
         // The empty name: this case's engine text is built without a name.
         return std::string();
       }},
      {"workgroup file without the program's account", 3029,
       [](const dexlora::SampleLayout& l) {
         std::filesystem::remove(l.Workgroup);
         // A fresh workgroup file that holds only an unrelated account.
         dao::CreateWorkgroupFile(l.Workgroup);
         dao::SetWorkgroupAccount(l.Workgroup, "OTRO", "clave", false);
         return std::string();
       }},
      {"the account with another password", 3029,
       [](const dexlora::SampleLayout& l) {
         // The program's account still exists, but its password no longer matches.
         dao::SetWorkgroupAccount(l.Workgroup, common::CuentaGrupoTrabajo().Usuario, "otra", false);
         return std::string();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nombre);
    // Each case spoils an installation of its own, so the damage does not carry to the next case.
    kr::testing::SampleInstallation instalacion;  // one of its own, with its own WINDIR
    ReiniciaCompartidas();
    // Keeps any wait on a locked file to 100 ms.
    G().Motor.SetLockWaitMs(100);
    Aplicacion.Reset();
    // Releases the lock so this case's start can take it again.
    Bloqueo.Release();
    // VentanaDetras records, for each box, whether the main window stood behind it; cleared so
    // exactly one entry is expected.
    User.VentanaDetras.clear();
    const std::string nombre = c.Prepara(instalacion.Layout());
    const std::string numero = std::to_string(c.Numero);
    // The box holds the engine's text, a line feed, a space and the number, with OK only and the
    // connection-error title.
    User.ExpectMsgBox({dao::JetErrorText(c.Numero, {nombre}) + "\n " + numero, forms::vbOKOnly, "Error de Conección"},
                      forms::vbOK);
    EXPECT_FALSE(Arranca());
    EXPECT_EQ(User.VentanaDetras, std::vector<bool>{true});
    EXPECT_TRUE(Aplicacion.Forms().empty());
    EXPECT_EQ(G().BaseDatos, nullptr);
    // SystemDB was written before the opening failed.
    EXPECT_EQ(Opcion("SystemDB"), instalacion.SysPath() + "KR000.MDW");
  }
}


TEST_F(Inicio, ADatabaseAnotherProgramHoldsExclusivelyIsTheLockedMessage) {
  dao::DBEngine motor;  // the other program's
  std::shared_ptr<dao::Database> tenida;
  // The first callback opens the database exclusively (second argument true) through a separate
  // engine with the program's own workgroup account; the second runs the start while that database
  // is held.
  kr::testing::WithOtherProgram(
      [&] {
        const common::CuentaTrabajo cuenta = common::CuentaGrupoTrabajo();
        motor.SetSystemDB(Instalacion.Layout().Workgroup);
        motor.SetDefaultUser(cuenta.Usuario);
        motor.SetDefaultPassword(cuenta.Clave);
        tenida = motor.Workspaces(0).OpenDatabase(Instalacion.Layout().Database, true);
      },
      [&] {
        // For an exclusively held database the box shows a fixed text with the number, not the
        // engine's text.
        User.ExpectMsgBox({" 3051- Base esta bloqueda", forms::vbOKOnly, "Error de Conección"}, forms::vbOK);
        EXPECT_FALSE(Arranca());
        EXPECT_EQ(User.VentanaDetras, std::vector<bool>{true});
      });
  // SystemDB is written even when the opening fails.
  EXPECT_EQ(Opcion("SystemDB"), SysPath() + "KR000.MDW");
}

// A start that cannot find its program folder ends with a message, never a
// crash; so does one whose folders or database the settings name with more
// than the buffer of 255 characters holds whole, whose cut would name
// another (a folder another user made at the cut name, say).
TEST_F(Inicio, ASettingsFileWithoutAUsableProgramFolderEndsWithAMessage) {
  // A system folder that does not exist.
  const std::string otra = Instalacion.Layout().Root + "\\NO-EXISTE\\";
  // A folder of 254 characters, which a longer value cut by the buffer names.
  std::string cortada = Instalacion.Layout().Root + "/";
  while (cortada.size() < 254) cortada += cortada.size() % 100 == 99 ? '/' : 'c';
  // A '/' is added every hundred characters so no single component is too long; the folder is
  // created so that a value cut to 254 characters names a real folder.
  std::filesystem::create_directories(cortada);
  // 259 characters; read through the 255-character buffer, the value would be cut to exactly
  // `cortada`, an existing folder, yet the start must say the value is too long.
  const std::string larga = cortada + "ZZZZ\\";
  auto demasiadoLarga = [](const char* clave) {
    return "El valor de " + std::string(clave) + " en KR000.INI es demasiado largo: no se puede leer completo.";
  };
  struct Caso {
    const char* Nombre;
    std::function<void()> Prepara;
    std::string Mensaje;
  };
  const Caso casos[] = {
      {"no settings file", [&] { std::filesystem::remove(Instalacion.Layout().Settings); },
       "No se ha indicado la carpeta del sistema (SysPath) en KR000.INI"},
      {"blank SysPath", [] { PonOpcion("SysPath", "   "); },
       "No se ha indicado la carpeta del sistema (SysPath) en KR000.INI"},
      {"SysPath names no folder", [&] { PonOpcion("SysPath", otra); },
       "No existe la carpeta del sistema " + otra + " indicada en KR000.INI"},
      {"SysPath too long, its cut another folder", [&] { PonOpcion("SysPath", larga); }, demasiadoLarga("SysPath")},
      {"DBPath too long",
       [&] {
         // Settings carry over from case to case, so each case puts back the keys an earlier case
         // spoiled, letting the start reach the key under test.
         PonOpcion("SysPath", SysPath());
         PonOpcion("DBPath", larga);
       },
       demasiadoLarga("DBPath")},
      {"DBName too long",
       [&] {
         PonOpcion("DBPath", SysPath());
         PonOpcion("DBName", std::string(300, 'd') + ".DB");
       },
       demasiadoLarga("DBName")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nombre);
    ReiniciaCompartidas();
    Aplicacion.Reset();
    Bloqueo.Release();
    User.VentanaDetras.clear();
    c.Prepara();
    // These failures use the critical style and the module error title, not the connection box.
    User.ExpectMsgBox({c.Mensaje, forms::vbCritical, "Error al ejecutar el módulo"}, forms::vbOK);
    EXPECT_FALSE(Arranca());
    // The main window stands behind the box.
    EXPECT_EQ(User.VentanaDetras, std::vector<bool>{true});
    EXPECT_EQ(G().BaseDatos, nullptr);
  }
}

TEST_F(Inicio, ADatabaseWithoutTheHostsErrorTableEndsWithTheEngineError) {
  {
    dao::DBEngine motor;
    // The engine lives only in this block, so the host's database is closed again before the start
    // opens it.
    Instalacion.Open(motor)->Execute("DROP TABLE error");
  }
  // The engine's missing-table error, naming "error", in the connection box.
  User.ExpectMsgBox({dao::JetErrorText(3078, {"error"}) + "\n 3078", forms::vbOKOnly, "Error de Conección"},
                    forms::vbOK);
  EXPECT_FALSE(Arranca());
  EXPECT_TRUE(Aplicacion.Forms().empty());
}

}  // namespace
}  // namespace app::testing
