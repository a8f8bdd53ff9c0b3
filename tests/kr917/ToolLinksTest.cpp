// What make demo and make screenshots have KR917 and DibujaReporte write
// (PDFs, PNGs, the report file) may go to a folder shared with other users:
// another user's link standing for a folder on the way refuses the run and
// what it leads to stays untouched; a link at a file's name is replaced by
// the file, and what it led to stays as it was. The folder given is written
// as it stands, whatever stands beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/BaseInstalada.h"
#include "tests/support/Processes.h"
#include "tests/support/SampleFixture.h"
#include "tests/support/TestSupport.h"

namespace kr917 {
namespace {

namespace fs = std::filesystem;

// Runs `orden` with no display in the folder `desde` (the test's own when
// empty), its output in `log`; answers its exit status.
int Corre(const std::string& orden, const std::string& log, const std::string& desde = "") {
  const std::string cd = desde.empty() ? "" : "cd '" + desde + "' && ";
  const int estado = std::system(
      (cd + "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen " + orden + " > '" + log + "' 2>&1").c_str());
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A file a program writes, told by the bytes it starts with.
struct Archivo {
  const char* Nombre;
  std::size_t Donde;
  const char* Marca;
};

// A program that writes into the folder given last on its command line, and
// some of the files it writes there.
struct Programa {
  const char* what;
  std::string orden;  // the command, its output folder to follow
  std::vector<Archivo> archivos;
};

std::vector<Programa> Programas() {
  return {
      {"DibujaReporte",
       std::string("'") + DIBUJA_REPORTE + "' '" + KR_PRINTING_DATA + "/CuatroHojas.PRN'",
       {{"CuatroHojas.pdf", 0, "%PDF-"}, {"CuatroHojas-1.png", 1, "PNG"}}},
      {"KR917 --imprime",
       std::string("'") + KR917_PROGRAMA + "' --imprime",
       {{"10076543211-001.pdf", 0, "%PDF-"}, {"10076543211-001-1.png", 1, "PNG"}}},
      {"KR917 --screenshots",
       std::string("'") + KR917_PROGRAMA + "' --screenshots",
       {{"kr917-principal.png", 1, "PNG"}, {"kr917-reporte.PRN", 0, "<!font!>"}}},
  };
}

TEST(ToolLinks, NoOutputGoesThroughAnotherUsersLinkAndALinkAtItsNameIsReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  ASSERT_FALSE(kr::testing::BaseInstalada().empty()) << "LUD917 did not install the form's tables";
  kr::testing::SampleInstallation instalacion;
  kr::testing::CopiaBaseInstalada(instalacion.Layout().Database);

  struct Case {
    const char* what;
    const char* carpeta;  // the output folder, below the test's folder
    bool escrito;
  } cases[] = {
      {"another user's link standing for the folder", "AJENO", false},
      {"another user's link on the way to a folder to make", "AJENO/salida", false},
      {"links at the names, the user's own and another user's", "salida", true},
  };
  for (const Programa& p : Programas()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.what) + ", " + c.what);
      kr::testing::TempFolder raiz;
      kr::testing::TempFolder ajena;  // where the links lead
      ajena.Write("ajeno.txt", "ajeno");
      const std::string carpeta = raiz / c.carpeta;
      if (c.escrito) {
        raiz.MakeFolder(c.carpeta);
        for (std::size_t k = 0; k < p.archivos.size(); ++k) {
          const std::string enlace = carpeta + "/" + p.archivos[k].Nombre;
          fs::create_symlink(ajena / "ajeno.txt", enlace);
          if (k % 2 == 1) {
            ASSERT_TRUE(kr::testing::GiveToAnotherUser(enlace));
          }
        }
      } else {
        fs::create_symlink(ajena.Path(), raiz / "AJENO");
        ASSERT_TRUE(kr::testing::GiveToAnotherUser(raiz / "AJENO"));
      }

      const std::string log = raiz / "salida.log";
      const int estado = Corre(p.orden + " '" + carpeta + "'", log);
      std::ifstream in(log);
      const std::string salida(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(estado, c.escrito ? 0 : 1) << salida;
      EXPECT_EQ(ajena.Read("ajeno.txt"), "ajeno");
      EXPECT_EQ(kr::testing::NamesIn(ajena.Path()), std::set<std::string>{"ajeno.txt"});
      if (c.escrito) {
        for (const Archivo& a : p.archivos) {
          SCOPED_TRACE(a.Nombre);
          const std::string ruta = carpeta + "/" + a.Nombre;
          EXPECT_FALSE(fs::is_symlink(ruta));
          EXPECT_EQ(raiz.Read(std::string(c.carpeta) + "/" + a.Nombre).substr(a.Donde, std::strlen(a.Marca)), a.Marca);
        }
      } else {
        EXPECT_EQ(kr::testing::NamesIn(raiz.Path()), (std::set<std::string>{"AJENO", "salida.log"}));
      }
    }
  }
}

// The folder given on the command line is a Linux path: the files are
// written in that very folder, case and backslashes as typed, at their own
// names, and no file of another name is touched, neither one whose name
// differs in case only nor one in the folder a backslash read as a
// separator would name.
TEST(ToolOutput, GoesToTheVeryFolderGivenAndTouchesNoOtherFile) {
  ASSERT_FALSE(kr::testing::BaseInstalada().empty()) << "LUD917 did not install the form's tables";
  kr::testing::SampleInstallation instalacion;
  kr::testing::CopiaBaseInstalada(instalacion.Layout().Database);
  auto otroCaso = [](std::string nombre) {
    for (char& c : nombre) {
      const unsigned char letra = static_cast<unsigned char>(c);
      c = static_cast<char>(std::isupper(letra) ? std::tolower(letra) : std::toupper(letra));
    }
    return nombre;
  };
  struct Case {
    const char* what;
    const char* carpeta;  // the output folder given, below the test's folder
    const char* ajena;    // where the files of other names stand, below it too
    bool otroCaso;        // their names of another case, else the files' own
  } cases[] = {
      {"files of another case beside the names", "salida", "salida", true},
      {"a folder of another case, named with a backslash", "a\\Salida", "a/salida", false},
  };
  for (const Programa& p : Programas()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.what) + ", " + c.what);
      kr::testing::TempFolder raiz;
      std::vector<std::string> ajenos;
      for (const Archivo& a : p.archivos) {
        ajenos.push_back(std::string(c.ajena) + "/" + (c.otroCaso ? otroCaso(a.Nombre) : a.Nombre));
        raiz.Write(ajenos.back(), "ajeno");
      }

      const std::string log = raiz / "salida.log";
      const int estado = Corre(p.orden + " '" + (raiz / c.carpeta) + "'", log);
      std::ifstream in(log);
      const std::string salida(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(estado, 0) << salida;
      for (const std::string& ajeno : ajenos) EXPECT_TRUE(raiz.Read(ajeno) == "ajeno") << ajeno << " was written";
      for (const Archivo& a : p.archivos) {
        const std::string ruta = std::string(c.carpeta) + "/" + a.Nombre;
        EXPECT_EQ(raiz.Read(ruta).substr(a.Donde, std::strlen(a.Marca)), a.Marca) << ruta;
      }
    }
  }
}

// The folder given on the command line is the one Linux names by it where
// the program starts: a relative one is below the folder the user was in,
// though KR917 moves to its program folder as it starts (its RPT there is
// another folder); its bytes are kept, whatever they are; a ".." after a link
// leads out of where the link leads; doubled and trailing separators name
// the same folder.
TEST(ToolOutput, IsTheFolderLinuxNamesWhereTheProgramStarted) {
  ASSERT_FALSE(kr::testing::BaseInstalada().empty()) << "LUD917 did not install the form's tables";
  kr::testing::SampleInstallation instalacion;
  kr::testing::CopiaBaseInstalada(instalacion.Layout().Database);
  const std::string rpt = instalacion.Layout().ProgramFolder + "/RPT";
  struct Case {
    const char* what;
    std::string given;   // the folder given, from the test's folder
    std::string folder;  // where the files go, below it
    std::string other;   // a folder whose files stay as they are, below it too
  } cases[] = {
      {"a relative folder named as one in the program folder", "RPT", "RPT", ""},
      {"a name of bytes that are not UTF-8", "caf\xe9", "caf\xe9", "caf\xef\xbf\xbd"},
      {"a '..' after a link", "lnk/../salida", "real/salida", "salida"},
      {"doubled and trailing separators", "a//salida//", "a/salida", ""},
  };
  for (const Programa& p : Programas()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.what) + ", " + c.what);
      kr::testing::TempFolder raiz;
      raiz.MakeFolder("real/sub");
      fs::create_symlink("real/sub", raiz / "lnk");
      if (!c.other.empty()) {
        for (const Archivo& a : p.archivos) raiz.Write(c.other + "/" + a.Nombre, "ajeno");
      }

      const std::string log = raiz / "salida.log";
      const int estado = Corre(p.orden + " '" + c.given + "'", log, raiz.Path());
      std::ifstream in(log);
      const std::string salida(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(estado, 0) << salida;
      for (const Archivo& a : p.archivos) {
        const std::string ruta = c.folder + "/" + a.Nombre;
        EXPECT_EQ(raiz.Read(ruta).substr(a.Donde, std::strlen(a.Marca)), a.Marca) << ruta;
        if (!c.other.empty()) {
          EXPECT_EQ(raiz.Read(c.other + "/" + a.Nombre), "ajeno");
        }
        EXPECT_FALSE(fs::exists(rpt + "/" + a.Nombre)) << "in the program folder's RPT";
      }
    }
  }
}

}  // namespace
}  // namespace kr917
