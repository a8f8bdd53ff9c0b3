// DibujaReporte: a report file drawn to a PDF and to a PNG a page, and a bad
// one refused with its message and exit status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestSupport.h"

namespace kr917 {
namespace {

// Runs the program on `reporte` into `carpeta`, from the folder `desde` (the
// test's own when empty); its exit status, its standard error in `errores`.
int Dibuja(const std::string& reporte, const std::string& carpeta, std::string& errores,
           const std::string& desde = "") {
  const std::string log = (desde.empty() ? carpeta : desde + "/dibuja") + ".log";
  const std::string orden = (desde.empty() ? "" : "cd '" + desde + "' && ") +
                            std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + DIBUJA_REPORTE + "' '" + reporte +
                            "' '" + carpeta + "' 2> '" + log + "' > /dev/null";
  const int estado = std::system(orden.c_str());
  std::ifstream in(log);
  errores.assign(std::istreambuf_iterator<char>(in), {});
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(DibujaReporte, DrawsEveryPageToAPdfAndToOnePngEach) {
  kr::testing::TempFolder carpeta;
  std::string errores;
  ASSERT_EQ(Dibuja(std::string(KR_PRINTING_DATA) + "/CuatroHojas.PRN", carpeta / "salida", errores), 0) << errores;
  EXPECT_EQ(carpeta.Read("salida/CuatroHojas.pdf").substr(0, 5), "%PDF-");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(carpeta.Read("salida/CuatroHojas-" + std::to_string(k) + ".png").substr(1, 3), "PNG") << k;
  }
  EXPECT_FALSE(std::filesystem::exists(carpeta / "salida/CuatroHojas-5.png"));
}

TEST(DibujaReporte, ABadReportIsRefused) {
  kr::testing::TempFolder carpeta;
  carpeta.Write("00000001.PRN", "pPos|10|175|x|Yes|8|0|\r\n");
  std::string errores;
  EXPECT_EQ(Dibuja(carpeta / "00000001.PRN", carpeta / "salida", errores), 1);
  EXPECT_NE(errores.find("El reporte 00000001.PRN tiene una línea no válida: 1"), std::string::npos) << errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta / "salida/00000001-1.png"));
}

// A PDF that cannot be written is told by its file and why, not as a
// missing printer, and nothing is written in its place.
TEST(DibujaReporte, APdfThatCannotBeWrittenIsToldByItsFileAndWhy) {
  kr::testing::TempFolder carpeta;
  carpeta.MakeFolder("salida/CuatroHojas.pdf");
  std::string errores;
  EXPECT_EQ(Dibuja(std::string(KR_PRINTING_DATA) + "/CuatroHojas.PRN", carpeta / "salida", errores), 1);
  EXPECT_NE(errores.find("No se pudo escribir el archivo " + (carpeta / "salida/CuatroHojas.pdf") + "\n" +
                         "Error de acceso a la ruta o el archivo"),
            std::string::npos)
      << errores;
  EXPECT_EQ(errores.find("No existe una impresora"), std::string::npos) << errores;
  EXPECT_TRUE(std::filesystem::is_empty(carpeta / "salida/CuatroHojas.pdf"));
}

// The report named on the command line is read at that very name, or not at
// all: never a file whose name differs in case only, nor the one a
// backslash read as a separator would name.
TEST(DibujaReporte, ReadsOnlyTheVeryReportNamed) {
  kr::testing::TempFolder carpeta;
  const std::string cuatroHojas = std::string(KR_PRINTING_DATA) + "/CuatroHojas.PRN";
  std::filesystem::copy_file(cuatroHojas, carpeta / "informe.PRN");
  std::filesystem::create_directories(carpeta / "a/b");
  std::filesystem::copy_file(cuatroHojas, carpeta / "a/b/dec.PRN");
  struct Case {
    const char* what;
    std::string reporte;
  } cases[] = {
      {"a report of another case", carpeta / "Informe.PRN"},
      {"a report named with a backslash", carpeta / "a\\b/dec.PRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errores;
    EXPECT_EQ(Dibuja(c.reporte, carpeta / "salida", errores), 1);
    EXPECT_NE(errores.find("no report of that very name"), std::string::npos) << errores;
    EXPECT_FALSE(std::filesystem::exists(carpeta / "salida"));
  }
}

// The report and the folder are the user's, read as Linux reads them where
// the program starts: a ".." after a link leads out of where the link leads,
// a name's bytes are kept whatever they are, and a name Qt would take for
// one of its options ("-reverse", "-platform") is the report's or the
// folder's all the same.
TEST(DibujaReporte, ReadsAndWritesWhatLinuxNamesByTheArgumentsGiven) {
  kr::testing::TempFolder raiz;
  const std::string cuatroHojas = std::string(KR_PRINTING_DATA) + "/CuatroHojas.PRN";
  const std::string mala = "pPos|10|175|x|Yes|8|0|\r\n";  // a report whose reading fails
  raiz.MakeFolder("real/sub");
  std::filesystem::create_symlink("real/sub", raiz / "lnk");
  std::filesystem::copy_file(cuatroHojas, raiz / "real/R.PRN");
  raiz.Write("R.PRN", mala);
  raiz.MakeFolder("caf\xe9");
  std::filesystem::copy_file(cuatroHojas, raiz / "caf\xe9/R.PRN");
  raiz.Write("caf\xef\xbf\xbd/R.PRN", mala);
  std::filesystem::copy_file(cuatroHojas, raiz / "-platform");
  struct Case {
    const char* what;
    const char* reporte;  // as given, from the test's folder
    const char* carpeta;
    const char* pdf;  // written there
  } cases[] = {
      {"a report after a link's '..'", "lnk/../R.PRN", "salida", "salida/R.pdf"},
      {"a report in a folder of bytes that are not UTF-8", "caf\xe9/R.PRN", "caf\xe9", "caf\xe9/R.pdf"},
      {"a folder named as a Qt option", "caf\xe9/R.PRN", "-reverse", "-reverse/R.pdf"},
      {"a report named as a Qt option that takes the next argument", "-platform", "minimal", "minimal/-platform.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errores;
    EXPECT_EQ(Dibuja(c.reporte, c.carpeta, errores, raiz.Path()), 0) << errores;
    EXPECT_EQ(raiz.Read(c.pdf).substr(0, 5), "%PDF-");
    const std::string png = std::string(c.pdf).substr(0, std::string(c.pdf).size() - 4) + "-4.png";
    EXPECT_EQ(raiz.Read(png).substr(1, 3), "PNG") << png;
  }
  EXPECT_EQ(raiz.Read("caf\xef\xbf\xbd/R.PRN"), mala);
  EXPECT_FALSE(std::filesystem::exists(raiz / "caf\xef\xbf\xbd/R.pdf"));
}

}  // namespace
}  // namespace kr917
