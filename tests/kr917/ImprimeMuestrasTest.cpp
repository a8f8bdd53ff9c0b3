// KR917 --imprime, as make demo runs it: every return of the print window's
// two lists printed through the window to a PDF, and a PNG a sheet.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/db/Constants.h"
#include "platform/db/Database.h"
#include "tests/support/BaseInstalada.h"
#include "tests/support/SampleFixture.h"
#include "tests/support/TestSupport.h"

namespace kr917 {
namespace {

TEST(ImprimeMuestras, PrintsEveryReturnOfBothListsToAPdfAndAPngASheet) {
  ASSERT_FALSE(kr::testing::BaseInstalada().empty()) << "LUD917 did not install the form's tables";
  kr::testing::SampleInstallation instalacion;
  kr::testing::CopiaBaseInstalada(instalacion.Layout().Database);
  kr::testing::TempFolder carpeta;
  const std::string orden = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + KR917_PROGRAMA + "' --imprime '" +
                            (carpeta / "salida") + "' > '" + (carpeta / "salida.log") + "' 2>&1";
  const int estado = std::system(orden.c_str());
  std::ifstream log(carpeta / "salida.log");
  const std::string salida(std::istreambuf_iterator<char>(log), {});
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << salida;

  // The sent returns of ASESOR1's taxpayers, then the saved ones; three sheets each.
  for (const char* nombre : {"10076543211-001", "10076543211-002", "10433221104", "10455667785"}) {
    SCOPED_TRACE(nombre);
    const std::string base = std::string("salida/") + nombre;
    EXPECT_EQ(carpeta.Read(base + ".pdf").substr(0, 5), "%PDF-");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(carpeta.Read(base + "-" + std::to_string(k) + ".png").substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(carpeta / (base + "-4.png")));
    EXPECT_NE(salida.find(carpeta / (base + ".pdf and 3 page(s) as PNG")), std::string::npos) << salida;
  }
  // VARGAS is SUPERV's taxpayer, not ASESOR1's: not listed, not printed.
  EXPECT_FALSE(std::filesystem::exists(carpeta / "salida/10023456783-001.pdf"));
}

// The files are named after the returns' document numbers, which come from
// the shared database, where anyone may write: a number that would name no
// single file in the folder given ("../fuera", an absolute path, "..") is
// refused, by its return, and nothing is written outside that folder; the
// other returns print as ever.
TEST(ImprimeMuestras, ADocumentNumberThatIsNoFileNameWritesNothingOutsideTheFolder) {
  ASSERT_FALSE(kr::testing::BaseInstalada().empty()) << "LUD917 did not install the form's tables";
  kr::testing::SampleInstallation instalacion;
  kr::testing::CopiaBaseInstalada(instalacion.Layout().Database);
  kr::testing::TempFolder carpeta;
  const std::string absoluto = "/tmp/kr" + std::to_string(::getpid());  // 15 characters at most, as Doc_id_d
  struct Cambio {
    const char* De;
    std::string A;
  } cambios[] = {{"10433221104", "../fuera"}, {"10455667785", absoluto}};
  {
    dao::DBEngine motor;
    auto db = instalacion.Open(motor);
    for (const Cambio& c : cambios) {
      for (const char* tabla : {"CONT", "CAB", "DET"}) {
        db->Execute(std::string("UPDATE ") + tabla + " SET Doc_id_d='" + c.A + "' WHERE Doc_id_d='" + c.De + "'",
                    dao::dbFailOnError);
      }
    }
    // A sent return whose correlativo makes its name "..": "10076543211-" and "/.." .
    db->Execute("UPDATE HCAB SET Correl='/..' WHERE Doc_id_d='10076543211' AND Correl='002'", dao::dbFailOnError);
    db->Execute("UPDATE HDET SET Correl='/..' WHERE Doc_id_d='10076543211' AND Correl='002'", dao::dbFailOnError);
    db->Close();
  }
  const std::string orden = std::string("cd '") + carpeta.Path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                            KR917_PROGRAMA + "' --imprime 'salida/dentro' > salida.log 2>&1";
  const int estado = std::system(orden.c_str());
  const std::string salida = carpeta.Read("salida.log");
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << salida;
  for (const char* nombre : {"../fuera", "10076543211-/.."}) {
    EXPECT_NE(salida.find(std::string("KR917: the return \"") + nombre + "\" names no single file"), std::string::npos)
        << salida;
  }
  EXPECT_NE(salida.find("KR917: the return \"" + absoluto + "\" names no single file"), std::string::npos) << salida;
  // The one return left prints into the folder, and nothing lands beside it or elsewhere.
  EXPECT_EQ(carpeta.Read("salida/dentro/10076543211-001.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(kr::testing::NamesIn(carpeta / "salida"), std::set<std::string>{"dentro"});
  EXPECT_EQ(kr::testing::NamesIn(carpeta.Path()), (std::set<std::string>{"salida", "salida.log"}));
  for (const std::string& fuera : {absoluto + ".pdf", absoluto + "-1.png", std::string("/tmp/kr")}) {
    EXPECT_FALSE(std::filesystem::exists(fuera)) << fuera;
  }
  std::filesystem::remove(absoluto + ".pdf");
  for (int k = 1; k <= 3; ++k) std::filesystem::remove(absoluto + "-" + std::to_string(k) + ".png");
}

}  // namespace
}  // namespace kr917
