// 0917SND's run on the sample installation: both summaries byte for byte,
// the spool row, the copies, and every way the run ends without them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "common/CuentaTrabajo.h"
#include "common/LectorComandos.h"
#include "platform/db/JetError.h"
#include "platform/files/NativePath.h"
#include "platform/files/WholeFile.h"
#include "platform/forms/Constants.h"
#include "platform/profile/Profile.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "summary/Compartidas.h"
#include "summary/TextoEnvio.h"
#include "tests/summary/ResumenFixture.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/Processes.h"
#include "tests/support/TestSupport.h"

namespace kr::testing {
namespace {

// The box the run shows when the document has no CAB or no CONT row; the SinDatos tests expect it
// answered with vbOK. Its text, with the trailing "\r\n\n", is compared exactly.
const forms::MessageBox kSinDatos{"No existe data para Generar Reporte de Envio!!!\r\n\n", forms::vbCritical, "Error"};

// The return of kLinea: paid in cash, nothing to rectify.
class Efectivo : public Resumen {
 protected:
  // Stores kRuc's return with blank bank and cheque fields and four boxes. In the summaries, 146's
  // 1,234,567 fills TOTAL DEUDA, 180's 0 fills MONTO PAGO, and 598's 1,234,567 is the TOTAL line.
  void SetUp() override {
    Guarda(kRuc, "EMPRESA DE PRUEBAS DEL NORTE", "' '", "' '",
           {{"146", "1234567"}, {"180", "0"}, {"598", "1234567"}, {"871", "0"}});
  }
};

// The new row's file is one above the largest file in the spool, whatever its report: RP0006's
// 00000007.PRN gives 00000008.PRN. Its sequence is one above RP0007's own largest, 000002, which
// gives 000003.
TEST_F(Efectivo, WritesBothSummariesRegistersTheReportAndCopiesThem) {
  // Jet date literals read #month/day/year#, so these rows are 20 and 21 March 2003. Their files
  // do not exist in RPT, and only the spool numbering sees them.
  Ejecuta({"INSERT INTO SPOOL VALUES ('RP0006','000004','00000007.PRN',#03/20/2003#,'SUPERV',6,'10076543211')",
           "INSERT INTO SPOOL VALUES ('RP0007','000002','00000003.PRN',#03/21/2003#,'SUPERV',6,'10023456783')"});
  // Taken before the run, so the run can be shown to add only the key's text and to remove its own
  // temporary one.
  const std::set<std::string> temporales = Archivos("TMP");

  EXPECT_EQ(Corre(kLinea), 0);
  EXPECT_TRUE(Usuario.Messages().empty());

  // The key names both copies the host reads: TMP/<key>.txt and RPT/<key>.PRN.
  const std::string clave(kClave);
  // In the text every amount line is 39 characters wide. The 13-character label is followed by two
  // 13-character columns, 1+3+9 and 1+11+1. TOTAL: is 6+19+1+4+9 = 39, which ends under "MONTO
  // PAGO". The company name is cut to 20 characters.
  EXPECT_EQ(Lee("TMP/" + clave + ".txt"), ConCrLf({
                                              "DOCUMENTO      : 123456789012345",
                                              "RAZON SOCIAL   : EMPRESA DE PRUEBAS D",
                                              "FORMULARIO     : 0917-QBX Renta Anual",
                                              "PERIODO        : 2002",
                                              "RECTIFICATORIA : NO",
                                              "FORMA DE PAGO  : EFECTIVO",
                                              " ",
                                              "TRIBUTO        TOTAL DEUDA   MONTO PAGO",
                                              "Renta        " + Sp(1) + Sp(3) + "1,234,567" + Sp(1) + Sp(11) + "0",
                                              "TOTAL:" + Sp(19) + Sp(1) + Sp(4) + "1,234,567",
                                              " ",
                                              "NC 12345678  Fec.Generación: 01/04/2003",
                                          }));
  const std::string reporte = Lee("RPT/00000008.PRN");
  // In the report the table is indented 10 and is 45 wide. The 17-character label is followed by
  // columns of 13 and 15, and TOTAL: is 6+24+1+5+9 = 45. The company name is whole.
  EXPECT_EQ(reporte, ReporteEsperado({
                         "",
                         "",
                         "",
                         "",
                         Sp(10) + "01/04/2003" + Sp(56) + "Pag. 01/01",
                         Sp(10) + "09:30:15",
                         "",
                         Sp(16) + "Resumen de envío - QBX 917",
                         "",
                         Sp(10) + "DOCUMENTO        : 123456789012345",
                         Sp(10) + "RAZON SOCIAL     : EMPRESA DE PRUEBAS DEL NORTE",
                         Sp(10) + "FORMULARIO       : 0917-QBX Renta Anual",
                         Sp(10) + "PERIODO          : 2002",
                         Sp(10) + "RECTIFICATORIA   : NO",
                         Sp(10) + "FORMA DE PAGO    : EFECTIVO",
                         "",
                         "",
                         Sp(10) + "TRIBUTO            TOTAL DEUDA     MONTO PAGO",
                         Sp(10) + "Renta            " + Sp(1) + Sp(3) + "1,234,567" + Sp(1) + Sp(13) + "0",
                         Sp(10) + "TOTAL:" + Sp(24) + Sp(1) + Sp(5) + "1,234,567",
                         "",
                         Sp(10) + "NC 12345678" + Sp(8) + "Fec.Generación: 01/04/2003",
                         "",
                         "",
                         "",
                     }));
  // The report is a stream of bar-separated commands rather than plain text. This checks the date
  // line's positioning command as written.
  EXPECT_NE(reporte.find("pPos|10|1050|          01/04/2003"), std::string::npos);
  // The accented letter is one 0xF3 byte, the Latin-1 form of ó, and not a UTF-8 pair.
  EXPECT_NE(reporte.find("Generaci\xF3n"), std::string::npos);
  // The key's copy is byte for byte the numbered report.
  EXPECT_EQ(Lee("RPT/" + clave + ".PRN"), reporte);

  // The host's spool and KR917's preview read it as one page.
  const common::LecturaComandos leido = common::LeeComandos(reporte);
  // Zero means every line of the report was parsed as a command.
  EXPECT_EQ(leido.LineaNoValida, 0);
  // There is no new-sheet command and every command is on page 0, so the preview shows a single
  // page.
  EXPECT_TRUE(std::all_of(leido.Comandos.begin(), leido.Comandos.end(), [](const common::Comando& c) {
    return c.Tipo != common::TipoComando::NuevaHoja && c.Pagina == 0;
  }));

  // The earlier row is kept unchanged. The new row carries the moment of the run with its time,
  // the user ASESOR1 and the document.
  EXPECT_EQ(Filas("SELECT * FROM SPOOL WHERE CodRep='RP0007' ORDER BY Secuencia"),
            (std::vector<std::string>{"RP0007|000002|00000003.PRN|21/03/2003|SUPERV|6|10023456783",
                                      "RP0007|000003|00000008.PRN|01/04/2003 09:30:15|ASESOR1|6|123456789012345"}));
  // TMP gains only the key's text. The run's own uniquely named text is gone once it has been
  // copied.
  std::set<std::string> esperados = temporales;
  esperados.insert(clave + ".txt");
  EXPECT_EQ(Archivos("TMP"), esperados);
  // The inserted rows' files were never created, so RPT holds just this run's report and its copy.
  EXPECT_EQ(Archivos("RPT"), (std::set<std::string>{"00000008.PRN", clave + ".PRN"}));

  // The settings name the workgroup file with the folder's "\" and one more.
  EXPECT_NE(vb::ReadFileBytes(Muestra.Layout().Settings)
                .find("SystemDB=" + Muestra.Layout().ProgramFolder + "\\\\KR000.MDW\r\n"),
            std::string::npos);
}

// The text's name is no function of the moment and the process: another
// user who knows both cannot make the names the run will draw before it
// does. Two runs at one moment in one process draw different names, and
// another user's file at a name drawn before stays, as the copies replace
// theirs.
TEST_F(Efectivo, ItsTextsNameCannotBeForeseenAndATakenOneIsLeftAlone) {
  // The first run's text name is kept. G().ArchivoTexto is a backslash path, so the name is what
  // follows the last '\'.
  ASSERT_EQ(Corre(kLinea), 0);
  const std::string primero = summary::G().ArchivoTexto;
  const std::string nombre = primero.substr(primero.rfind('\\') + 1);
  const std::string texto = Lee("TMP/" + std::string(kClave) + ".txt");

  // Clears the program's shared state so that the next Corre starts as a fresh run would, within
  // the same process.
  summary::ReiniciaCompartidas();
  const std::filesystem::path tmp = std::filesystem::path(Muestra.Layout().ProgramFolder) / "TMP";
  // Takes the first run's name before the second run draws one.
  std::ofstream(tmp / nombre) << "ajeno";
  // As root, the planted file is given to another user. Otherwise it belongs to the test's own
  // user.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((tmp / nombre).c_str(), AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);
  }
  // A stale copy under the key's name, which the run must replace.
  std::ofstream(tmp / (std::string(kClave) + ".txt")) << "viejo";
  ASSERT_EQ(Corre(kLinea), 0);
  // Same process and same fixed moment, yet the name drawn differs.
  EXPECT_NE(summary::G().ArchivoTexto, primero);
  // The planted file at the old name is neither removed nor overwritten.
  EXPECT_EQ(Lee("TMP/" + nombre), "ajeno");
  EXPECT_EQ(Lee("TMP/" + std::string(kClave) + ".txt"), texto);
  // The second run's report is 00000002.PRN, and the RPT copy follows it.
  EXPECT_EQ(Lee("RPT/" + std::string(kClave) + ".PRN"), Lee("RPT/00000002.PRN"));
  // env917.txt was already in the sample's TMP; nothing else is left besides the planted file and
  // the copy.
  EXPECT_EQ(Archivos("TMP"), (std::set<std::string>{"env917.txt", nombre, std::string(kClave) + ".txt"}));

  // Once more, the name drawn first free again: still another.
  std::filesystem::remove(tmp / nombre);
  // Even with the first name free, the third run does not draw it again.
  summary::ReiniciaCompartidas();
  ASSERT_EQ(Corre(kLinea), 0);
  EXPECT_NE(summary::G().ArchivoTexto, primero);
}

// A run killed once its text is written leaves nothing of it in TMP, and
// a file of that kind of name that is not the run's stays.
TEST_F(Efectivo, AKilledRunLeavesNoText) {
  // "87654321" is a name of the same shape as the run's texts but not one the run created.
  const std::filesystem::path tmp = std::filesystem::path(Muestra.Layout().ProgramFolder) / "TMP";
  std::ofstream(tmp / "87654321") << "ajeno";
  const std::set<std::string> antes = Archivos("TMP");
  // The pipe carries the text's name from the killed run back to the test.
  int nombre[2];
  ASSERT_EQ(::pipe(nombre), 0);
  ASSERT_TRUE(RunKilled([&] {
    // RunKilled runs this body separately from the test, so its state starts reset and TMP is set
    // by hand as the run would set it.
    summary::ReiniciaCompartidas();
    summary::G().RutaTemporal = Muestra.Layout().ProgramFolder + "\\TMP";
    summary::GeneraTextoEnvio(std::string(kRuc));
    // Its name, once it is written whole.
    const std::string texto = summary::G().ArchivoTexto;
    // The name is sent only once the file exists on disk. Without it, the check below could pass
    // with nothing ever written. The "(void)!" discards write's result.
    if (std::filesystem::exists(vb::NativePath(texto))) (void)!::write(nombre[1], texto.data(), texto.size());
  }));
  ::close(nombre[1]);
  // Zeroed and read one byte short, so the name stays null-terminated for SCOPED_TRACE.
  char leido[256] = {};
  const ssize_t largo = ::read(nombre[0], leido, sizeof leido - 1);
  ::close(nombre[0]);
  // If no name arrived, the kill came before the text existed and the TMP check would prove
  // nothing.
  ASSERT_GT(largo, 0) << "the killed run wrote no text";
  SCOPED_TRACE(leido);
  // TMP matches the snapshot exactly, so the text the killed run wrote has been removed.
  EXPECT_EQ(Archivos("TMP"), antes);

  // A normal run afterwards adds only its copy and leaves the look-alike file untouched.
  ASSERT_EQ(Corre(kLinea), 0);
  std::set<std::string> esperados = antes;
  esperados.insert(std::string(kClave) + ".txt");
  EXPECT_EQ(Archivos("TMP"), esperados);
  EXPECT_EQ(Lee("TMP/87654321"), "ajeno");
}

// RPT and TMP may be shared with other users and programs: a link planted
// under the next report's number is passed over, as anything standing there
// is, and the report takes the next number; one planted under a copy's name
// (the key's, which the host reads) is replaced by the copy. The files they
// led to are untouched.
TEST_F(Efectivo, LinksPlantedUnderItsFilesNamesArePassedOverOrReplacedAndWhatTheyLedToIsUntouched) {
  namespace fs = std::filesystem;
  TempFolder ajena;
  const fs::path programa = Muestra.Layout().ProgramFolder;
  const std::string clave(kClave);
  // One name per file the run writes. Queda is true only where the run passes the link over
  // instead of replacing it.
  struct Nombre {
    std::string Ruta;
    bool Queda;  // the link stays, passed over
  } nombres[] = {{"RPT/00000001.PRN", true}, {"RPT/" + clave + ".PRN", false}, {"TMP/" + clave + ".txt", false}};
  for (const Nombre& n : nombres) {
    // The target lives in a separate temporary folder, so any write through a link would show up
    // there.
    const std::string destino = ajena / fs::path(n.Ruta).filename().string();
    ajena.Write(fs::path(n.Ruta).filename().string(), "ajeno");
    fs::create_symlink(destino, programa / n.Ruta);
  }

  // The run ends with status 0 and no box, despite the three links.
  ASSERT_EQ(Corre(kLinea), 0);
  EXPECT_TRUE(Usuario.Messages().empty());
  for (const Nombre& n : nombres) {
    SCOPED_TRACE(n.Ruta);
    // Only the numbered report's link remains. The copies' links are replaced by real files.
    EXPECT_EQ(fs::is_symlink(programa / n.Ruta), n.Queda);
    // Every target still reads "ajeno", so nothing was written through a link.
    EXPECT_EQ(ajena.Read(fs::path(n.Ruta).filename().string()), "ajeno");
  }
  // Since 00000001 was passed over, the report took 00000002, and the copy equals it.
  EXPECT_EQ(Lee("RPT/" + clave + ".PRN"), Lee("RPT/00000002.PRN"));
  // Thirty-four characters are the 32-character DOCUMENTO line plus CR LF.
  EXPECT_EQ(Lee("TMP/" + clave + ".txt").substr(0, 34), "DOCUMENTO      : 123456789012345\r\n");
  // The spool row names the number actually written, not the one passed over.
  EXPECT_EQ(Filas("SELECT Archivo FROM SPOOL"), std::vector<std::string>{"00000002.PRN"});
}

// Another user who shares RPT (sticky, open to all) cannot stop the summary
// by taking its report's foreseeable names: his folders and files at the
// next numbers are passed over, the report is made new at the first free
// one, and its spool row names it. His folder at the key's copy, a name the
// host reads and the program cannot choose, refuses that copy, and the
// message names the file.
TEST_F(Efectivo, AnotherUsersNamesAtTheNextNumbersArePassedOverAndAtTheKeyNamed) {
  namespace fs = std::filesystem;
  // Giving files to another user with chown needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give files to another user";
  const fs::path programa = Muestra.Layout().ProgramFolder;
  const uid_t suyo = AnotherUserThan(::geteuid());
  // Mode 1777, like a shared temporary folder: anyone may create entries, and only owners may
  // remove theirs.
  fs::permissions(programa / "RPT", fs::perms::all | fs::perms::sticky_bit);
  std::set<std::string> suyos;
  // Names 00000001 to 00000049 are all taken. Odd numbers are directories and even ones are files
  // holding "suyo", all owned by another user.
  for (int n = 1; n <= 49; ++n) {
    const std::string nombre = vb::Format(n, "00000000") + ".PRN";
    if (n % 2 == 1) {
      fs::create_directory(programa / "RPT" / nombre);
    } else {
      std::ofstream(programa / "RPT" / nombre) << "suyo";
      // The planted files are writable by anyone, so write permission alone must not make the run
      // reuse them.
      fs::permissions(programa / "RPT" / nombre, fs::perms::all);
    }
    ASSERT_EQ(::chown((programa / "RPT" / nombre).c_str(), suyo, suyo), 0);
    suyos.insert(nombre);
  }

  ASSERT_EQ(Corre(kLinea), 0);
  EXPECT_TRUE(Usuario.Messages().empty());
  // The report lands at 00000050.PRN, the first number free.
  EXPECT_EQ(Filas("SELECT Archivo FROM SPOOL"), std::vector<std::string>{"00000050.PRN"});
  // A fresh report opens with its font command: the 30 characters "<!font!>Courier
  // New<!/font!>\r\n".
  EXPECT_EQ(Lee("RPT/00000050.PRN").substr(0, 30), "<!font!>Courier New<!/font!>\r\n");
  EXPECT_EQ(Lee("RPT/" + std::string(kClave) + ".PRN"), Lee("RPT/00000050.PRN"));
  std::set<std::string> rpt = suyos;
  rpt.insert({"00000050.PRN", std::string(kClave) + ".PRN"});
  EXPECT_EQ(Archivos("RPT"), rpt);
  for (const std::string& nombre : suyos) {
    // nombre[7] is the number's last digit. An odd number was a directory and must still be one;
    // an even number must still read "suyo".
    EXPECT_EQ(fs::is_directory(programa / "RPT" / nombre) ? "" : Lee("RPT/" + nombre), nombre[7] % 2 == 1 ? "" : "suyo");
  }

  // Second phase: the TMP copy's name is taken by another user's directory, which the run cannot
  // pass over.
  summary::ReiniciaCompartidas();
  const fs::path copia = programa / "TMP" / (std::string(kClave) + ".txt");
  fs::remove(copia);
  fs::create_directory(copia);
  ASSERT_EQ(::chown(copia.c_str(), suyo, suyo), 0);
  // Ends with error 75, and the message is the access error followed by the copy's full path.
  CorreHastaElError(kLinea, 75, vb::ErrorText(vb::ErrPathFileAccess) + ": " + copia.string());
  // The directory is left standing.
  EXPECT_TRUE(fs::is_directory(copia));
  // The report 00000051.PRN and its row were made before the copy failed, and both remain.
  EXPECT_EQ(Filas("SELECT Archivo FROM SPOOL ORDER BY Archivo"),
            (std::vector<std::string>{"00000050.PRN", "00000051.PRN"}));
}

// A second name given to a report, of the form a dead run's temporary file
// has, never makes the next run delete the report its spool row names.
TEST_F(Efectivo, AReportUnderADeadRunsTemporaryNameIsKept) {
  // The first run writes 00000001.PRN.
  ASSERT_EQ(Corre(kLinea), 0);
  const std::string reporte = Lee("RPT/00000001.PRN");
  const std::filesystem::path rpt = std::filesystem::path(Muestra.Layout().ProgramFolder) / "RPT";
  // A child that exits at once and is reaped leaves a process number that belongs to no live
  // process.
  pid_t muerto = ::fork();
  if (muerto == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(muerto, nullptr, 0), muerto);
  // This is a temporary name of the dead process's form: the dotted file name, the pid, 0 and
  // .tmp.
  const std::string segundo = ".00000001.PRN." + std::to_string(muerto) + ".0.tmp";
  // A hard link, so the second name and the report are one file, and deleting the second name
  // would still keep the data.
  std::filesystem::create_hard_link(rpt / "00000001.PRN", rpt / segundo);

  summary::ReiniciaCompartidas();
  ASSERT_EQ(Corre(kLinea), 0);
  // The report's bytes are unchanged after the next run.
  EXPECT_EQ(Lee("RPT/00000001.PRN"), reporte);
  // The second name is kept as well, next to the new report 00000002.PRN and its copy.
  EXPECT_EQ(Archivos("RPT"), (std::set<std::string>{"00000001.PRN", "00000002.PRN", std::string(kClave) + ".PRN", segundo}));
  EXPECT_EQ(Filas("SELECT Archivo FROM SPOOL ORDER BY Archivo"),
            (std::vector<std::string>{"00000001.PRN", "00000002.PRN"}));
}

// The spool's row stands only with its file: neither is left when the
// report cannot be written, and the message names the file.
TEST_F(Efectivo, WithoutItsReportFolderTheRunEndsAndLeavesNoTemporaryText) {
  const std::filesystem::path rpt = std::filesystem::path(Muestra.Layout().ProgramFolder) / "RPT";
  // Covers both a missing RPT and a plain file standing at RPT.
  for (const bool archivo : {false, true}) {
    SCOPED_TRACE(archivo ? "RPT a plain file" : "RPT missing");
    summary::ReiniciaCompartidas();
    std::filesystem::remove_all(rpt);
    if (archivo) std::ofstream(rpt) << "x";
    // Status 76 names the first report file the run tried to make.
    CorreHastaElError(kLinea, 76, "No se ha encontrado la ruta de acceso: " + (rpt / "00000001.PRN").string());
    // No spool row is left for a report that could not be written.
    EXPECT_TRUE(Filas("SELECT Archivo FROM SPOOL").empty());
  }
}

// A full series in the spool is told, and no summary is written; the host's
// rows are left as they are.
TEST_F(Efectivo, AFullSpoolSeriesIsToldAndNothingIsWritten) {
  struct Caso {
    // A row already in the spool before the run.
    const char* Fila;  // the SPOOL row already there
    std::string Texto;
  };
  // File numbers have eight digits, so 99999999.PRN is the last one. Sequences have six digits, so
  // RP0007 at 999999 has no next sequence.
  const Caso casos[] = {
      {"('RP0006','000004','99999999.PRN',#03/20/2003#,'SUPERV',6,'10076543211')",
       "El spool de reportes (SPOOL) está lleno: ya tiene el archivo 99999999.PRN, el último que su numeración "
       "admite."},
      {"('RP0007','999999','00000007.PRN',#03/20/2003#,'SUPERV',6,'10076543211')",
       "El spool de reportes (SPOOL) está lleno para el reporte RP0007: ya tiene la secuencia 999999, la última que "
       "admite."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Fila);
    summary::ReiniciaCompartidas();
    Ejecuta({"DELETE FROM SPOOL", std::string("INSERT INTO SPOOL VALUES ") + c.Fila});
    const std::vector<std::string> spool = Filas("SELECT * FROM SPOOL");
    // Both cases end with status 6 and their own message.
    CorreHastaElError(kLinea, 6, c.Texto);
    // The host's row is kept exactly as it was.
    EXPECT_EQ(Filas("SELECT * FROM SPOOL"), spool);
    EXPECT_TRUE(Archivos("RPT").empty());
  }
}

// Another program's row may hold more than a box: the run names the box and
// leaves no summary at all.
TEST_F(Resumen, AnAmountBeyondItsBoxIsToldByItsBoxAndNoSummaryIsWritten) {
  // Each case stores one box with a value beyond twelve integer digits.
  struct Caso {
    const char* Casilla;
    const char* Valor;
  };
  // Values of 1e300, 10^12 (thirteen digits), and -999999999999.5, whose half makes it count as
  // thirteen digits.
  const Caso casos[] = {
      {"146", "1e300"},
      {"180", "-1e300"},
      {"598", "1000000000000"},
      {"598", "-999999999999.5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.Casilla) + " " + c.Valor);
    summary::ReiniciaCompartidas();
    // Deletes the document's rows, so only the case's box is present.
    Ejecuta({"DELETE FROM CAB WHERE Doc_id_d='123456789012345'", "DELETE FROM DET WHERE Doc_id_d='123456789012345'",
             "DELETE FROM CONT WHERE Doc_id_d='123456789012345'"});
    Guarda(kRuc, "EMPRESA", "' '", "' '", {{c.Casilla, c.Valor}});
    // Status 6 names the box, and the check comes before any file or row is made.
    CorreHastaElError(kLinea, 6,
                      "El importe de la casilla " + std::string(c.Casilla) + " excede los 12 dígitos que puede contener.");
    EXPECT_TRUE(Archivos("RPT").empty());
    EXPECT_TRUE(Filas("SELECT * FROM SPOOL").empty());
  }
  // Twelve digits, whatever their sign, fit the summary's 80 columns.
  summary::ReiniciaCompartidas();
  Ejecuta({"DELETE FROM CAB WHERE Doc_id_d='123456789012345'", "DELETE FROM DET WHERE Doc_id_d='123456789012345'"});
  // Twelve nines, positive and negative, sit at the edge that is still accepted.
  Guarda(kRuc, nullptr, "' '", "' '", {{"146", "999999999999"}, {"180", "-999999999999"}, {"598", "999999999999"}});
  ASSERT_EQ(Corre(kLinea), 0);
  const std::string texto = Lee("TMP/" + std::string(kClave) + ".txt");
  // The columns widen to hold them, and each is still preceded by a blank.
  EXPECT_NE(texto.find("\r\nRenta         999,999,999,999 -999,999,999,999\r\n"), std::string::npos);
  // Checks every CR LF-ended line of the text against the 80-column limit.
  for (std::size_t inicio = 0, fin; (fin = texto.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
    EXPECT_LE(fin - inicio, 80u) << texto.substr(inicio, fin - inicio);
  }
}

TEST_F(Resumen, ACheckReturnShowsItsNumberAndItsBankCutInTheTextAndWholeInTheReport) {
  // LineaDelHost builds the command line the host would pass for this document.
  EXPECT_EQ(Corre(LineaDelHost("10455667785")), 0);
  EXPECT_TRUE(Usuario.Messages().empty());
  // Fixed key of the host line built for the sample documents.
  const std::string clave = "0917200200000000042";
  // The document is padded to 15 characters. A cheque return adds the cheque number and the bank,
  // cut to 20 characters.
  EXPECT_EQ(Lee("TMP/" + clave + ".txt"), ConCrLf({
                                              "DOCUMENTO      : 10455667785    ",
                                              "RAZON SOCIAL   : CHAVEZ LOPEZ LUCIA",
                                              "FORMULARIO     : 0917-QBX Renta Anual",
                                              "PERIODO        : 2002",
                                              "RECTIFICATORIA : SI",
                                              "FORMA DE PAGO  : CHEQUE",
                                              "NUMERO CHEQUE  : 00458712",
                                              "BANCO          : BANCO ANDINO DE CRED",
                                              " ",
                                              "TRIBUTO        TOTAL DEUDA   MONTO PAGO",
                                              "Renta        " + Sp(1) + Sp(7) + "3,480" + Sp(1) + Sp(7) + "3,480",
                                              "TOTAL:" + Sp(19) + Sp(1) + Sp(8) + "3,480",
                                              " ",
                                              "NC 00000042  Fec.Generación: 01/04/2003",
                                          }));
  const std::string reporte = Lee("RPT/" + clave + ".PRN");
  EXPECT_EQ(reporte, Lee("RPT/00000001.PRN"));
  // In the report, the cheque label is longer and the bank is whole.
  for (const std::string& linea : {Sp(10) + "DOCUMENTO        : 10455667785    ", Sp(10) + "RECTIFICATORIA   : SI",
                                   Sp(10) + "FORMA DE PAGO    : CHEQUE", Sp(10) + "NUMERO DE CHEQUE : 00458712",
                                   Sp(10) + "BANCO            : BANCO ANDINO DE CREDITO"}) {
    SCOPED_TRACE(linea);
    // Bars around the line find it as a complete field of a command.
    EXPECT_NE(reporte.find("|" + linea + "|"), std::string::npos);
  }
}

TEST_F(Resumen, TheHostsPaddedDocumentNumberIsFoundAndRegisteredTrimmed) {
  const std::string linea = LineaDelHost("10433221104");
  // Characters 2 to 16 of the host line hold the document padded to 15.
  ASSERT_EQ(linea.substr(2, 15), "10433221104    ");
  EXPECT_EQ(Corre(linea), 0);
  // The text keeps the padding.
  EXPECT_EQ(Lee("TMP/0917200200000000042.txt").substr(0, 34), "DOCUMENTO      : 10433221104    \r\n");
  // The spool row stores the document trimmed.
  EXPECT_EQ(Filas("SELECT CodRep, Doc_id_d FROM SPOOL"), std::vector<std::string>{"RP0007|10433221104"});
}

TEST_F(Resumen, TheBankOfACheque) {
  struct Caso {
    // The case is written into the SQL as it stands, quoted or Null.
    const char* Banco;  // bcolibrad as SQL
    const char* Texto;
    const char* Reporte;
  };
  // Bank code '03' is cut to 20 characters in the text and kept whole in the report. A Null code
  // and an unknown code both leave the label with nothing after it.
  const Caso casos[] = {
      {"'03'", "BANCO INTERCONTINENT", "BANCO INTERCONTINENTAL DEL SUR"},
      {"Null", "", ""},
      {"'XX'", "", ""},  // no bank chosen
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Banco);
    Ejecuta({"DELETE FROM CAB WHERE Doc_id_d='123456789012345'", "DELETE FROM DET WHERE Doc_id_d='123456789012345'",
             "DELETE FROM CONT WHERE Doc_id_d='123456789012345'"});
    // Cheque number '000111', with box 180 as the only amount.
    Guarda(kRuc, "EMPRESA", c.Banco, "'000111'", {{"180", "10"}});
    summary::ReiniciaCompartidas();
    ASSERT_EQ(Corre(kLinea), 0);
    EXPECT_NE(Lee("TMP/" + std::string(kClave) + ".txt").find("\r\nBANCO          : " + std::string(c.Texto) + "\r\n"),
              std::string::npos);
    EXPECT_NE(Lee("RPT/" + std::string(kClave) + ".PRN").find("|" + Sp(10) + "BANCO            : " + c.Reporte + "|"),
              std::string::npos);
  }
}

// With 146 absent, each summary's Renta line holds one column, 500, rather than two.
TEST_F(Resumen, AMissingAmountAddsNothingToItsLine) {
  Guarda(kRuc, "EMPRESA", "' '", "' '", {{"180", "500"}, {"598", "500"}});
  ASSERT_EQ(Corre(kLinea), 0);
  EXPECT_NE(Lee("TMP/" + std::string(kClave) + ".txt").find("\r\nRenta        " + Sp(1) + Sp(9) + "500\r\n"),
            std::string::npos);
  // The report's single column is 15 wide, 1+11+3.
  EXPECT_NE(
      Lee("RPT/" + std::string(kClave) + ".PRN").find("|" + Sp(10) + "Renta            " + Sp(1) + Sp(11) + "500|"),
      std::string::npos);
}

TEST_F(Resumen, ABarInTheNameIsABlankInTheReport) {
  // The bar is meaningful in the report's command stream, where it separates fields.
  Guarda(kRuc, "GOMEZ | HIJOS S.A.C.", "' '", "' '", {{"180", "500"}});
  ASSERT_EQ(Corre(kLinea), 0);
  // The text keeps the bar as stored.
  EXPECT_NE(Lee("TMP/" + std::string(kClave) + ".txt").find("\r\nRAZON SOCIAL   : GOMEZ | HIJOS S.A.C.\r\n"),
            std::string::npos);
  const std::string reporte = Lee("RPT/" + std::string(kClave) + ".PRN");
  // In the report the bar becomes a blank, and the report still parses.
  EXPECT_NE(reporte.find("|" + Sp(10) + "RAZON SOCIAL     : GOMEZ   HIJOS S.A.C.|"), std::string::npos);
  EXPECT_EQ(common::LeeComandos(reporte).LineaNoValida, 0);
}

TEST_F(Resumen, OnlyTheBoxesOfTheArraysAreRead) {
  // Boxes are stored in and out of the ranges that are read, plus one that is not a whole number.
  Guarda(kRuc, "EMPRESA", "' '", "' '",
         {{"000", "1"},
          {"721", "2"},
          {"722", "3"},
          {"750", "4"},
          {"1.5", "5"},
          {"001", "6"},
          {"700", "7"},
          {"800", "8"},
          {"999", "9"}});
  ASSERT_EQ(Corre(kLinea), 0);
  std::vector<std::string> leidas;
  // Scans every box from 0 to 1000 through ValorDe after the run.
  for (int casilla = 0; casilla <= 1000; ++casilla) {
    if (!summary::ValorDe(casilla).empty()) leidas.push_back(std::to_string(casilla) + "=" + summary::ValorDe(casilla));
  }
  // Only "001", 700, 800 and 999 are read. The boxes 000, 721, 722, 750 and "1.5" are ignored.
  EXPECT_EQ(leidas, (std::vector<std::string>{"1=6", "700=7", "800=8", "999=9"}));
}

struct CasoSinDatos {
  const char* Nombre;
  const char* Sql;
  // Gives each case its readable name in gtest's output.
  friend void PrintTo(const CasoSinDatos& c, std::ostream* os) { *os << c.Nombre; }
};

class SinDatos : public Resumen, public ::testing::WithParamInterface<CasoSinDatos> {};

TEST_P(SinDatos, ShowsTheNoDataBoxAndWritesNothing) {
  const std::string linea = LineaDelHost("10433221104");
  Ejecuta({GetParam().Sql});
  const std::set<std::string> temporales = Archivos("TMP");
  // The box must be shown and answered with OK.
  Usuario.ExpectMsgBox(kSinDatos, forms::vbOK);
  // Status 1 ends the run without writing anything.
  EXPECT_EQ(Corre(linea), 1);
  // Fails if the expected box was never shown.
  Usuario.VerifyDone();
  EXPECT_EQ(Archivos("TMP"), temporales);
  EXPECT_TRUE(Archivos("RPT").empty());
  EXPECT_TRUE(Filas("SELECT * FROM SPOOL").empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, SinDatos,
                         ::testing::Values(CasoSinDatos{"no CONT row", "DELETE FROM CONT WHERE Doc_id_d='10433221104'"},
                                           CasoSinDatos{"no CAB row", "DELETE FROM CAB WHERE Doc_id_d='10433221104'"}));

TEST_F(Resumen, ABadCommandLineIsRefusedBeforeAnythingIsReadOrWritten) {
  const std::string ajustes = vb::ReadFileBytes(Muestra.Layout().Settings);
  // The second line has 20 characters: "--", a 15-character document and "091".
  const std::string casos[] = {
      "",
      "--123456789012345091",                                     // 20 characters
      "--1234567890123450917200200X12345678",                     // the week no digit
      "--1234567890123450917200200" + std::string("0..\\x    "),  // a way out of RPT
      "--1234567890123450917/00200012345678",                     // a folder in the form
      "--1234567890123450917200200012\t45678",                    // a control character
  };
  for (const std::string& linea : casos) {
    SCOPED_TRACE(linea);
    summary::ReiniciaCompartidas();
    // Status 5 repeats the refused line after the message.
    CorreHastaElError(linea, 5, "La línea de órdenes no es válida: " + linea);
  }
  // The settings file is unchanged. A good run rewrites it, so this shows the refusal comes first.
  EXPECT_EQ(vb::ReadFileBytes(Muestra.Layout().Settings), ajustes);
  EXPECT_TRUE(Archivos("RPT").empty());
  EXPECT_TRUE(Filas("SELECT * FROM SPOOL").empty());
}

TEST_F(Resumen, ALockedDatabaseEndsTheRunWithStatus2) {
  const dexlora::SampleLayout& l = Muestra.Layout();
  const std::string linea = LineaDelHost("10433221104");
  dao::DBEngine suyo;
  std::shared_ptr<dao::Database> retenida;
  WithOtherProgram(
      [&] {
        // The other program logs in with the same workgroup account the run uses.
        const common::CuentaTrabajo cuenta = common::CuentaGrupoTrabajo();
        suyo.SetSystemDB(l.Workgroup);
        suyo.SetDefaultUser(cuenta.Usuario);
        suyo.SetDefaultPassword(cuenta.Clave);
        // Opened exclusively and held until the second block ends.
        retenida = suyo.Workspaces(0).OpenDatabase(l.Database, true);
      },
      [&] {
        // Shortens the run's wait for the lock to 100 ms so that the failure comes quickly.
        summary::G().Motor.SetLockWaitMs(100);
        // Jet error 3051 names the database, followed by the program's usual closing line.
        Usuario.ExpectMsgBox(forms::MessageBox{"\n" + dao::JetErrorText(3051, {l.ProgramFolder + "\\KR000.DB"}) +
                                                   "\nIntente nuevamente por favor.",
                                               forms::vbCritical, "Mensaje"},
                             forms::vbOK);
        // Status 2 is returned once the box is answered.
        EXPECT_EQ(Corre(linea), 2);
        Usuario.VerifyDone();
      });
  EXPECT_TRUE(Archivos("RPT").empty());
}

// A folder or a database named with more than the settings' buffer of 255
// characters holds whole is told by its setting's name, and the run ends
// before anything is opened or written: its cut would name another.
TEST_F(Resumen, ASettingTooLongToBeReadWholeEndsTheRunWithStatus2) {
  // Builds a path of 254 characters, with a '/' at each index ending in 99 so that no single name
  // grows too long.
  std::string cortada = Muestra.Layout().Root + "/";
  while (cortada.size() < 254) cortada += cortada.size() % 100 == 99 ? '/' : 'c';
  // A folder with an RPT sits at the short path, where a value cut near 255 characters could lead;
  // that RPT must stay empty.
  std::filesystem::create_directories(cortada + "/RPT");
  const std::string ajustes = vb::ReadFileBytes(Muestra.Layout().Settings);
  struct Caso {
    const char* Clave;
    std::string Valor;
  } casos[] = {
      {"DBPath", cortada + "ZZZZ\\"},
      {"DBName", std::string(300, 'd') + ".DB"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Clave);
    // Writes the over-long value into [Options] of KR000.INI.
    ASSERT_TRUE(win::WritePrivateProfileString("Options", c.Clave, c.Valor, "KR000.INI"));
    Usuario.ExpectMsgBox({"El valor de " + std::string(c.Clave) + " en KR000.INI es demasiado largo: no se puede leer "
                          "completo.",
                          forms::vbCritical, "Mensaje"},
                         forms::vbOK);
    EXPECT_EQ(Corre(LineaDelHost("10433221104")), 2);
    Usuario.VerifyDone();
    // Restores the settings bytes before the next case.
    std::ofstream(Muestra.Layout().Settings, std::ios::binary) << ajustes;
  }
  EXPECT_TRUE(Archivos("RPT").empty());
  // Nothing was written under the path a cut value would have reached.
  EXPECT_TRUE(std::filesystem::is_empty(cortada + "/RPT"));
  EXPECT_TRUE(Filas("SELECT * FROM SPOOL").empty());
}

TEST_F(Resumen, ADatabaseThatIsNotThereEndsTheRunWithStatus2) {
  // The named database does not exist.
  ASSERT_TRUE(win::WritePrivateProfileString("Options", "DBName", "NOHAY.DB", "KR000.INI"));
  Usuario.ExpectMsgBox(
      forms::MessageBox{"\n" + dao::JetErrorText(3024, {Muestra.Layout().ProgramFolder + "\\NOHAY.DB"}) +
                            "\nIntente nuevamente por favor.",
                        forms::vbCritical, "Mensaje"},
      forms::vbOK);
  EXPECT_EQ(Corre(LineaDelHost("10433221104")), 2);
  Usuario.VerifyDone();
  // Opening the database never creates it.
  EXPECT_FALSE(std::filesystem::exists(Muestra.Layout().ProgramFolder + "/NOHAY.DB"));
}

}  // namespace
}  // namespace kr::testing
