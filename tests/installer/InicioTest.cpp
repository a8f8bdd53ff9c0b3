// The installer's start, its database connection and whole runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "common/CuentaTrabajo.h"
#include "installer/Compartidas.h"
#include "installer/EjecutaSQL.h"
#include "platform/db/JetError.h"
#include "platform/files/WholeFile.h"
#include "platform/forms/Constants.h"
#include "platform/profile/Profile.h"
#include "tests/installer/InstaladorFixture.h"

namespace kr::testing {
namespace {

// The one box every SinSysPath case expects, whatever way the setting was broken.
const forms::MessageBox kSinSysPath{"Debe instalar primero el QBX ", forms::vbInformation, "Mensaje"};

// Every table of the database with its columns and its rows, to compare two states.
std::vector<std::string> Estado(dao::Database& db) {
  // One line per table gives its name and each field as name/type/size, with "/z" when zero length
  // is allowed. An indented line follows for each row, its values joined by "|". Comparing two
  // results therefore catches a change of schema as well as of data. Rows come in whatever order
  // SELECT * returns them, so compare only states read the same way.
  std::vector<std::string> estado;
  for (int t = 0; t < db.TableDefs().Count(); ++t) {
    auto tabla = db.TableDefs(t);
    std::string linea = tabla->Name() + ":";
    for (int f = 0; f < tabla->Fields().Count(); ++f) {
      dao::FieldDef& campo = tabla->Fields(f);
      linea += " " + campo.Name() + "/" + std::to_string(campo.Type()) + "/" + std::to_string(campo.Size()) +
               (campo.AllowZeroLength() ? "/z" : "");
    }
    estado.push_back(linea);
    // The name is bracketed so that a table name with spaces or a reserved word still parses.
    for (const auto& fila : LeeFilas(db, "SELECT * FROM [" + tabla->Name() + "]")) {
      std::string texto = "  ";
      for (const std::string& valor : fila) texto += valor + "|";
      estado.push_back(texto);
    }
  }
  return estado;
}

bool HayTabla(dao::Database& db, const char* nombre) {
  // The table exists exactly when looking it up raises no error number.
  return ErrorNumberOf([&] { db.TableDefs(nombre); }) == 0;
}

// --- SysPath ---

struct CasoSinSysPath {
  const char* Nombre;
  // Breaks the settings before the run, each case in its own way.
  void (*Prepara)(const dexlora::SampleLayout&);
  // Lets gtest print the case by its name in failure messages.
  friend void PrintTo(const CasoSinSysPath& c, std::ostream* os) { *os << c.Nombre; }
};

void SinArchivo(const dexlora::SampleLayout& l) { std::filesystem::remove(l.Settings); }
void SinClave(const dexlora::SampleLayout& l) {
  std::string texto = vb::ReadFileBytes(l.Settings);
  std::size_t desde = texto.find("SysPath=");
  ASSERT_NE(desde, std::string::npos);
  // The count is the position of the newline plus one, minus the start, so the key's whole line
  // goes. If no newline follows, npos + 1 wraps to zero, the count wraps to a huge value, and
  // erase removes everything to the end.
  texto.erase(desde, texto.find('\n', desde) + 1 - desde);
  // The text is written back in binary, so the other lines keep the line endings they were read
  // with.
  std::ofstream(l.Settings, std::ios::binary) << texto;
}
// Goes through the profile call, which leaves the key present but empty.
void Vacia(const dexlora::SampleLayout&) { win::WritePrivateProfileString("Options", "SysPath", "", "KR000.INI"); }
// Three blanks must count as no path at all.
void Blancos(const dexlora::SampleLayout&) { win::WritePrivateProfileString("Options", "SysPath", "   ", "KR000.INI"); }

class SinSysPath : public Instalador, public ::testing::WithParamInterface<CasoSinSysPath> {};

TEST_P(SinSysPath, AsksToInstallTheHostFirstAndTouchesNothing) {
  GetParam().Prepara(Muestra.Layout());
  Usuario.ExpectMsgBox(kSinSysPath, forms::vbOK);
  // The run stops early with the no-database status after the single box.
  EXPECT_EQ(Ejecuta(), installer::kSalidaSinBaseDatos);
  Usuario.VerifyDone();
  EXPECT_TRUE(Usuario.Ended());
  auto db = Abre();
  // Nothing is installed: the form's table is absent and envio_t has no rows.
  EXPECT_FALSE(HayTabla(*db, "F0917PATRIM"));
  EXPECT_TRUE(LeeFilas(*db, "SELECT * FROM envio_t").empty());
}

// The generator names each instance after the case's Nombre.
INSTANTIATE_TEST_SUITE_P(Instalador, SinSysPath,
                         ::testing::Values(CasoSinSysPath{"NoSettingsFile", SinArchivo},
                                           CasoSinSysPath{"NoSysPathKey", SinClave}, CasoSinSysPath{"Empty", Vacia},
                                           CasoSinSysPath{"Blanks", Blancos}),
                         [](const auto& caso) { return std::string(caso.param.Nombre); });

TEST_F(Instalador, SysPathWithTwoFinalBackslashesLosesOne) {
  // SysPath() already ends in a backslash, so this gives two in a row. The run must drop one of
  // them, and RutaSistema must equal SysPath() again.
  Configura("SysPath", Muestra.SysPath() + "\\");
  EXPECT_EQ(Ejecuta(), 0);
  EXPECT_TRUE(Usuario.Messages().empty());
  EXPECT_EQ(installer::G().RutaSistema, Muestra.SysPath());
  // The workgroup file is the folder, a backslash and its name: two in a row.
  EXPECT_EQ(installer::G().Motor.SystemDB(), Muestra.SysPath() + "\\KR000.MDW");
  EXPECT_EQ(installer::G().Motor.IniPath(), "KR000.INI");
  auto db = Abre();
  // The last work table exists, so the run went to its end.
  EXPECT_TRUE(HayTabla(*db, "TMPF0917PATRIM1"));
}

TEST_F(Instalador, SysPathWithoutFinalBackslashMissesTheDatabase) {
  std::string carpeta = Muestra.SysPath();
  // Drops the trailing backslash, so the folder's last name and KR000.DB run together into a file
  // that does not exist.
  carpeta.pop_back();
  Configura("SysPath", carpeta);
  // The box shows the engine's text, then a newline, a space and the number.
  Usuario.ExpectMsgBox(forms::MessageBox{dao::JetErrorText(dao::ErrFileNotFound, {carpeta + "KR000.DB"}) + "\n 3024",
                                         forms::vbOKOnly, "Error de Conección"},
                       forms::vbOK);
  EXPECT_EQ(Ejecuta(), installer::kSalidaSinBaseDatos);
  Usuario.VerifyDone();
  EXPECT_TRUE(Usuario.Ended());
}

// A folder or a database named with more than the settings' buffer of 255
// characters holds whole is told by its setting's name, and nothing is
// opened: its cut would name another (here a folder made at the cut name).
TEST_F(Instalador, ASettingTooLongToBeReadWholeIsToldByItsName) {
  // Builds a path up to 254 characters long. A '/' goes in whenever the size reaches 99 modulo
  // 100, at positions 99 and 199, so no single name grows too long. The folder made here is where
  // a cut SysPath would lead.
  std::string cortada = Muestra.Layout().Root + "/";
  while (cortada.size() < 254) cortada += cortada.size() % 100 == 99 ? '/' : 'c';
  std::filesystem::create_directories(cortada);
  // SysPath comes to 259 characters and DBName to 303, both past the 255 the buffer holds.
  struct Caso {
    const char* Clave;
    std::string Valor;
  } casos[] = {
      {"SysPath", cortada + "ZZZZ\\"},
      {"DBName", std::string(300, 'd') + ".DB"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Clave);
    // Saved so that each case starts from the same settings file.
    const std::string antes = vb::ReadFileBytes(Muestra.Layout().Settings);
    Configura(c.Clave, c.Valor);
    Usuario.ExpectMsgBox({"El valor de " + std::string(c.Clave) + " en KR000.INI es demasiado largo: no se puede leer "
                          "completo.",
                          forms::vbCritical, "Mensaje"},
                         forms::vbOK);
    EXPECT_EQ(Ejecuta(), installer::kSalidaSinBaseDatos);
    Usuario.VerifyDone();
    // Nothing was opened: the shared database handle stays null.
    EXPECT_EQ(installer::G().BaseDatos, nullptr);
    auto db = Abre();
    EXPECT_FALSE(HayTabla(*db, "F0917PATRIM"));
    std::ofstream(Muestra.Layout().Settings, std::ios::binary) << antes;
    // Clears the shared state that the run left, before the next case runs.
    installer::ReiniciaCompartidas();
  }
}

// --- Damaged files ---

// The database file is empty: it is no database, and stays as it was.
TEST_F(Instalador, AnEmptyDatabaseFileIsToldAsNoDatabase) {
  // A zero-byte file; the check below proves the run wrote nothing into it.
  std::filesystem::resize_file(Muestra.Layout().Database, 0);
  Usuario.ExpectMsgBox(
      forms::MessageBox{dao::JetErrorText(dao::ErrUnrecognizedFormat, {Muestra.SysPath() + "KR000.DB"}) + "\n 3343",
                        forms::vbOKOnly, "Error de Conección"},
      forms::vbOK);
  EXPECT_EQ(Ejecuta(), installer::kSalidaSinBaseDatos);
  Usuario.VerifyDone();
  EXPECT_EQ(std::filesystem::file_size(Muestra.Layout().Database), 0u);
}

// The workgroup file was cut short: the engine cannot start, the account is not to blame.
TEST_F(Instalador, ATruncatedWorkgroupFileIsToldAsOneThatCannotBeUsed) {
  // Keeps the first half of the workgroup file, so the file is there but cannot be used.
  std::filesystem::resize_file(Muestra.Layout().Workgroup, std::filesystem::file_size(Muestra.Layout().Workgroup) / 2);
  Usuario.ExpectMsgBox(
      forms::MessageBox{dao::JetErrorText(dao::ErrWorkgroupMissing) + "\n 3028", forms::vbOKOnly, "Error de Conección"},
      forms::vbOK);
  EXPECT_EQ(Ejecuta(), installer::kSalidaSinBaseDatos);
  Usuario.VerifyDone();
}

// --- Other programs ---

TEST_F(Instalador, DatabaseHeldExclusivelyByAnotherProgramGivesTheLockedBox) {
  const dexlora::SampleLayout& l = Muestra.Layout();
  dao::DBEngine suyo;
  std::shared_ptr<dao::Database> retenida;
  WithOtherProgram(
      [&] {
        common::CuentaTrabajo cuenta = common::CuentaGrupoTrabajo();
        suyo.SetSystemDB(l.Workgroup);
        suyo.SetDefaultUser(cuenta.Usuario);
        suyo.SetDefaultPassword(cuenta.Clave);
        // The other program opens the database with the flag set to true, holding it as this
        // test's name describes.
        retenida = suyo.Workspaces(0).OpenDatabase(l.Database, true);
      },
      [&] {
        // A 100 ms wait makes the run give up on the lock quickly instead of stalling the test.
        installer::G().Motor.SetLockWaitMs(100);
        Usuario.ExpectMsgBox(
            forms::MessageBox{" 3051- Base de datos esta bloqueda", forms::vbOKOnly, "Error de Conección"},
            forms::vbOK);
        EXPECT_EQ(Ejecuta(), installer::kSalidaSinBaseDatos);
        Usuario.VerifyDone();
      });
}

TEST_F(Instalador, RunsWhileAnotherConnectionHoldsTheDatabaseShared) {
  auto db = Abre();
  // An open dynaset keeps a second connection on the database during both runs.
  auto rs = db->OpenRecordset("SELECT * FROM CONT", dao::dbOpenDynaset);
  EXPECT_EQ(Ejecuta(), 0);
  // Again, now that the work tables exist and are dropped.
  installer::ReiniciaCompartidas();
  // This run finds the work tables from the first run and must drop and make them again without a
  // box.
  EXPECT_EQ(Ejecuta(), 0);
  EXPECT_TRUE(Usuario.Messages().empty());
  EXPECT_TRUE(HayTabla(*db, "F0917PATRIM"));
  // envio_t ends with its 4 rows, not doubled by the second run.
  EXPECT_EQ(LeeFilas(*db, "SELECT * FROM envio_t").size(), 4u);
  rs->Close();
}

// --- A second run ---

TEST_F(Instalador, SecondRunChangesNothingButTheWorkTablesAndItsOwnRows) {
  ASSERT_EQ(Ejecuta(), 0);
  std::vector<std::string> antes;
  {
    auto db = Abre();
    // Rows that the installer must leave alone.
    db->Execute(
        "INSERT INTO F0917PATRIM VALUES (6,'10076543211','2002','0917','01','01','01','001','','100','200','1',"
        "'123456')");
    db->Execute("INSERT INTO PARAM VALUES ('979','66','OTRA PROFESION','')");
    antes = Estado(*db);
    // What a second run must put back or clear.
    db->Execute("UPDATE PARAM SET Funcion='CAMBIADO A MANO' WHERE Numero='979' AND Argumento='01'");
    db->Execute("UPDATE PARAM SET Correl_Param='999' WHERE Numero='883' AND Argumento='002'");
    db->Execute("UPDATE envio_t SET tabla_d='OTRA', c_semana=9 WHERE tabla_o='CAB'");
    db->Execute("DELETE FROM reportes WHERE codrep='RP0006'");
    db->Execute("INSERT INTO TMPF0917PATRIM VALUES ('01','01','01','001','','','100','200','1')");
    db->Execute("INSERT INTO TMPF0917PATRIM1 VALUES ('01','01','01','001','','','','','100','200','1')");
  }
  installer::ReiniciaCompartidas();
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_TRUE(Usuario.Messages().empty());
  auto db = Abre();
  // Schema and rows must match the snapshot exactly.
  EXPECT_EQ(Estado(*db), antes);
}

// --- The statement executor ---

struct CasoSentencia {
  const char* Nombre;
  const char* Sql;
  int Numero;     // the engine's error for the statement
  int Respuesta;  // the user's answer to the box
  // The exit status the executor must leave in G().EstadoSalida.
  int Estado;
  friend void PrintTo(const CasoSentencia& c, std::ostream* os) { *os << c.Nombre; }
};

class Sentencia : public Instalador, public ::testing::WithParamInterface<CasoSentencia> {};

TEST_P(Sentencia, FailureIsToldByItsNumberAndTheRunGoesOn) {
  const CasoSentencia& caso = GetParam();
  auto propia = Abre();
  std::string descripcion;
  // Runs the statement once on the test's own connection to learn its number and description. The
  // error is rethrown so that ErrorNumberOf still sees it.
  EXPECT_EQ(ErrorNumberOf([&] {
              try {
                propia->Execute(caso.Sql);
              } catch (const vb::Error& e) {
                descripcion = e.Description();
                throw;
              }
            }),
            caso.Numero);
  // The snapshot is taken after the failed statement, so it serves as the baseline for the
  // executor's run.
  std::vector<std::string> antes = Estado(*propia);
  // An existing table asks Yes/No, with No as the default. An existing primary key shows no box.
  // Every other error shows its number and the engine's description.
  if (caso.Numero == dao::ErrTableExists) {
    Usuario.ExpectMsgBox(forms::MessageBox{"\nLas tablas ya existen. Desea Sobreescribirlas?",
                                           forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, "Mensaje"},
                         caso.Respuesta);
  } else if (caso.Numero != dao::ErrPrimaryKeyExists) {
    Usuario.ExpectMsgBox(forms::MessageBox{"Error Número : " + std::to_string(caso.Numero) + "\n" + descripcion,
                                           forms::vbCritical, "Error al Ejecutar Sentencia SQL"},
                         caso.Respuesta);
  }
  // The executor gets a connection of its own.
  installer::G().BaseDatos = Abre();
  installer::EjecutaSQL(caso.Sql);
  Usuario.VerifyDone();
  EXPECT_EQ(installer::G().EstadoSalida, caso.Estado);
  // Whatever the answer, the executor leaves the database as the failed statement left it.
  EXPECT_EQ(Estado(*propia), antes);
}

// Respuesta is 0 for the primary-key case because no box is shown, and that run still ends
// correct. A table that already exists ends with failures under either answer.
INSTANTIATE_TEST_SUITE_P(
    Instalador, Sentencia,
    ::testing::Values(CasoSentencia{"PrimaryKeyExists",
                                    "ALTER TABLE PARAM ADD CONSTRAINT PK_OTRA PRIMARY KEY ([Numero])",
                                    dao::ErrPrimaryKeyExists, 0, installer::kSalidaCorrecta},
                      CasoSentencia{"TableExistsAnsweredYes", "CREATE TABLE PARAM ([a] Byte)", dao::ErrTableExists,
                                    forms::vbYes, installer::kSalidaConFallas},
                      CasoSentencia{"TableExistsAnsweredNo", "CREATE TABLE PARAM ([a] Byte)", dao::ErrTableExists,
                                    forms::vbNo, installer::kSalidaConFallas},
                      CasoSentencia{"NoSuchTable", "Delete from NOHAY where codrep='RP0006'", dao::ErrNoSuchTable,
                                    forms::vbOK, installer::kSalidaConFallas}),
    [](const auto& caso) { return std::string(caso.param.Nombre); });

struct CasoSinTabla {
  const char* Tabla;
  const char* ComoLaNombra;  // as the failing statements write it
  // How many error boxes the run shows, one for each statement that names the dropped table.
  int Cajas;
  long FilasParam;  // of the form's groups
  long FilasEnvio;
  friend void PrintTo(const CasoSinTabla& c, std::ostream* os) { *os << c.Tabla; }
};

class SinTablaDelHost : public Instalador, public ::testing::WithParamInterface<CasoSinTabla> {};

TEST_P(SinTablaDelHost, CostsOnlyItsOwnRows) {
  const CasoSinTabla& caso = GetParam();
  {
    auto db = Abre();
    // The block releases this handle before the installer runs.
    db->Execute(std::string("DROP TABLE ") + caso.Tabla);
  }
  for (int i = 0; i < caso.Cajas; ++i) {
    // The engine's text names the table as the statements spell it, for example "Param" for PARAM.
    Usuario.ExpectMsgBox(forms::MessageBox{"Error Número : 3078\n" + dao::JetErrorText(3078, {caso.ComoLaNombra}),
                                           forms::vbCritical, "Error al Ejecutar Sentencia SQL"},
                         forms::vbOK);
  }
  EXPECT_EQ(Ejecuta(), installer::kSalidaConFallas);
  Usuario.VerifyDone();
  auto db = Abre();
  // The work table is still made, so a missing host table does not stop the run.
  EXPECT_TRUE(HayTabla(*db, "TMPF0917PATRIM"));
  // A dropped table counts as 0 rows instead of raising an error.
  auto cuenta = [&](const char* tabla, const char* sql) -> long {
    return HayTabla(*db, tabla) ? static_cast<long>(LeeFilas(*db, sql).size()) : 0;
  };
  EXPECT_EQ(cuenta("PARAM", "SELECT * FROM PARAM WHERE Numero IN ('992','996','979','883','884')"), caso.FilasParam);
  EXPECT_EQ(cuenta("envio_t", "SELECT * FROM envio_t"), caso.FilasEnvio);
}

// Dropping reportes costs 4 boxes while the PARAM rows (146) and envio_t rows (4) stay. Dropping
// PARAM or envio_t costs one box each and leaves the other table's rows.
INSTANTIATE_TEST_SUITE_P(Instalador, SinTablaDelHost,
                         ::testing::Values(CasoSinTabla{"reportes", "reportes", 4, 146, 4},
                                           CasoSinTabla{"PARAM", "Param", 1, 0, 4},
                                           CasoSinTabla{"envio_t", "envio_t", 1, 146, 0}),
                         [](const auto& caso) { return std::string(caso.param.Tabla); });

}  // namespace
}  // namespace kr::testing
