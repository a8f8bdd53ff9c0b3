// Report files registered in the spool, by one program and by two at once;
// a row only with its file; a full series; the line cursor.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/servicios/Spool.h"
#include "platform/db/Engine.h"
#include "platform/files/NativePath.h"
#include "platform/files/WholeFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "tests/app/servicios/ServiciosFixture.h"
#include "tests/support/Processes.h"

namespace app::testing {
namespace {

using kr::testing::ErrorNumberOf;

class Spool : public Servicios {
 protected:
  // Runs in the fixture's constructor, before any test body, so every helper and registration
  // below reads a G().RutaReportes that names RPT under the sample's system path.
  Spool() { G().RutaReportes = Sample.SysPath() + "RPT"; }

  /// Registers a report of `codigo` whose file holds its own name.
  static std::string Registra(const char* codigo, const char* documento = "10076543211") {
    // Uses document type 6 and a writer whose file content is its own path, so a test that reads
    // the file back can tell it was written at exactly the name the registration returned.
    return RegistraSpool(codigo, 6, documento, [](const std::string& ruta) { vb::WriteFileAtomically(ruta, ruta); });
  }
  /// The files of the report folder.
  static std::set<std::string> Reportes() {
    // A set keeps the names sorted and unique, so comparing a snapshot from before with one from
    // after shows any entry added or removed.
    std::set<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(vb::NativePath(G().RutaReportes))) {
      nombres.insert(e.path().filename().string());
    }
    return nombres;
  }
  // Seeds a SPOOL row directly, with a fixed date, user SUPERV, type 6 and a fixed document; only
  // the code, sequence and file vary, and they go into the SQL as given, so callers pass plain
  // values without quotes.
  void Add(const std::array<const char*, 3>& row) {
    Run({std::string("INSERT INTO SPOOL VALUES ('") + row[0] + "','" + row[1] + "','" + row[2] +
         "',#03/15/2003#,'SUPERV',6,'10023456783')"});
  }
  // Formats 1..count with `pattern`; with "00000000" plus ".PRN" the entries are compared against
  // names such as 00000001.PRN, and with "000000" against sequences such as 000001.
  std::vector<std::string> Numbered(const char* pattern, int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back(vb::Format(i, pattern));
    return texts;
  }
};

// The sequence is the highest of the same CodRep plus one, and the file is the highest eight-digit
// name over every row plus one. In the second case, RP0006's 000007 gives 000008, while the file
// 00000041.PRN of RP0007 gives 00000042.PRN. In the last case, REPORTE1.PRN and 9999.PRN are not
// counted, so 00000005 leads to 00000006.
TEST_F(Spool, TheSequenceCountsPerCodeAndTheFileOverAllRows) {
  struct Case {
    const char* Why;
    std::vector<std::array<const char*, 3>> Rows;  // CodRep, Secuencia, Archivo
    const char* Codigo;
    const char* Secuencia;
    const char* Archivo;
  };
  const std::vector<Case> cases = {
      {"an empty spool", {}, "RP0006", "000001", "00000001.PRN"},
      {"the next of its code, the next of all",
       {{"RP0007", "000001", "00000041.PRN"}, {"RP0006", "000007", "00000040.PRN"}},
       "RP0006",
       "000008",
       "00000042.PRN"},
      {"a code's first row",
       {{"RP0007", "000001", "00000041.PRN"}, {"RP0006", "000007", "00000040.PRN"}},
       "RP0009",
       "000001",
       "00000042.PRN"},
      {"names of other programs that do not begin with eight digits",
       {{"RP0006", "000003", "00000005.PRN"}, {"XX0001", "000001", "REPORTE1.PRN"}, {"XX0001", "000002", "9999.PRN"}},
       "RP0006",
       "000004",
       "00000006.PRN"},
  };
  for (const Case& c : cases) {
    // Both the table and the folder are emptied for each case, so a file left by the previous case
    // cannot occupy a name this case expects.
    Run({"DELETE FROM SPOOL"});
    for (const std::string& name : Reportes()) std::filesystem::remove(vb::NativePath(G().RutaReportes) + "/" + name);
    for (const auto& row : c.Rows) Add(row);
    // Taken before the registration so the stored Fecha can be bracketed between this moment and
    // the one after it.
    const vb::DateTime before = vb::Now();
    EXPECT_EQ(Registra(c.Codigo), c.Archivo) << c.Why;
    const std::string archivo = c.Archivo;
    // The name is joined with a backslash, as the registration's own path is; content equal to
    // that path proves this registration's writer produced the file.
    EXPECT_EQ(vb::ReadFileBytes(G().RutaReportes + "\\" + archivo), G().RutaReportes + "\\" + archivo) << c.Why;
    // The row carries the fixture's user ASESOR1 and the given type and document, not the SUPERV
    // of the seeded rows.
    EXPECT_EQ(Rows("SELECT CodRep, Secuencia, Usuario, tip_doc_d, Doc_id_d FROM SPOOL WHERE Archivo='" + archivo + "'"),
              std::vector<std::string>{std::string(c.Codigo) + "|" + c.Secuencia + "|ASESOR1|6|10076543211"})
        << c.Why;
    auto rs =
        G().BaseDatos->OpenRecordset("SELECT Fecha FROM SPOOL WHERE Archivo='" + archivo + "'", dao::dbOpenSnapshot);
    const double fecha = rs->Fields("Fecha").Value().DateValue().Serial;
    // Fecha is a day serial; 1.0 / 86400 is one second of slack on each side.
    EXPECT_GE(fecha, before.Serial - 1.0 / 86400) << c.Why;
    EXPECT_LE(fecha, vb::Now().Serial + 1.0 / 86400) << c.Why;
  }
}

// A registration that fails must leave no open transaction and must not use up a number. A commit
// that then answers 3034, the engine's error for committing with no transaction begun, shows that
// the registration ended its own transaction.
TEST_F(Spool, AFailedRegistrationAddsNothingAndEndsItsTransaction) {
  Add({"RP0006", "000001", "00000001.PRN"});
  EXPECT_EQ(ErrorNumberOf([] { Registra("RP0006", "1234567890123456"); }), 3163);  // too long
  EXPECT_EQ(ErrorNumberOf([] { G().Motor.Workspaces(0).CommitTrans(); }), 3034);
  EXPECT_EQ(Rows("SELECT Archivo FROM SPOOL"), std::vector<std::string>{"00000001.PRN"});
  // The failed attempt took no number: the next is still 00000002.
  EXPECT_EQ(Registra("RP0006"), "00000002.PRN");

  Run({"DROP TABLE SPOOL"});
  // With SPOOL gone, the engine's error for a missing table comes through unchanged, and again no
  // transaction is left behind.
  EXPECT_EQ(ErrorNumberOf([] { Registra("RP0006"); }), 3078);
  EXPECT_EQ(ErrorNumberOf([] { G().Motor.Workspaces(0).CommitTrans(); }), 3034);
}

// The row is committed only once its file is written: whatever fails, the
// spool and the folder are left as they were, and the number is taken again.
TEST_F(Spool, ARowStandsOnlyWithItsFile) {
  struct Case {
    const char* Why;
    // The writer handed to RegistraSpool; each case stages its failure inside it, after the number
    // has already been chosen.
    std::function<void(const std::string& ruta)> Escribe;
    int Error;
  };
  const std::string carpeta = G().RutaReportes;
  const Case cases[] = {
      {"the folder is not there",
       [&](const std::string& ruta) {
         // Removing the folder from inside the writer makes the write itself fail, not the choice
         // of name.
         std::filesystem::remove_all(vb::NativePath(carpeta));
         vb::WriteFileAtomically(ruta, "x");
       },
       vb::ErrPathNotFound},
      {"the folder is a plain file",
       [&](const std::string& ruta) {
         std::filesystem::remove_all(vb::NativePath(carpeta));
         // A plain file now stands where the folder was, so the path under it is not found either.
         vb::WriteFileAtomically(carpeta, "x");
         vb::WriteFileAtomically(ruta, "x");
       },
       vb::ErrPathNotFound},
      {"the report fails before its file", [](const std::string&) { vb::Raise(vb::ErrOverflow); }, vb::ErrOverflow},
      // The file is there when the transaction ends under it.
      {"the commit is refused",
       [](const std::string& ruta) {
         vb::WriteFileAtomically(ruta, "x");
         // Rolling back inside the writer leaves the registration's own commit with nothing to
         // commit, so it is refused with 3034 after the file exists; the checks below then expect
         // that file to be gone.
         G().Motor.Workspaces(0).Rollback();
       },
       3034},
  };
  // With this single row, 00000002 is the next number in every case.
  Add({"RP0006", "000001", "00000001.PRN"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // Each case starts from an empty folder, because the first two cases delete it.
    std::filesystem::remove_all(vb::NativePath(carpeta));
    std::filesystem::create_directory(vb::NativePath(carpeta));
    const std::set<std::string> antes = Reportes();
    EXPECT_EQ(ErrorNumberOf([&] { RegistraSpool("RP0006", 6, "10076543211", c.Escribe); }), c.Error);
    EXPECT_EQ(ErrorNumberOf([] { G().Motor.Workspaces(0).CommitTrans(); }), 3034);
    EXPECT_EQ(Rows("SELECT Archivo FROM SPOOL"), std::vector<std::string>{"00000001.PRN"});
    // Only a folder that survived can be compared with its snapshot; the first two cases remove it
    // or replace it with a file.
    if (std::filesystem::is_directory(vb::NativePath(carpeta))) {
      EXPECT_EQ(Reportes(), antes);
    }
  }
  std::filesystem::remove_all(vb::NativePath(carpeta));
  std::filesystem::create_directory(vb::NativePath(carpeta));
  // After all the failures, the first registration still takes 00000002, and the folder holds only
  // its file, so no case left a stray file or used up a number.
  EXPECT_EQ(Registra("RP0006"), "00000002.PRN");
  EXPECT_EQ(Reportes(), std::set<std::string>{"00000002.PRN"});
}

// The next numbers are foreseeable and RPT may be shared: whatever stands at
// a name (another user's folder or file, which this user may not replace, a
// link, a file a killed run left with no row) is passed over, untouched, and
// the report is made new at the first free number, which its row names. A
// registration that fails leaves the names as they were.
TEST_F(Spool, ANameTakenInTheFolderIsPassedOver) {
  namespace fs = std::filesystem;
  const std::string rpt = vb::NativePath(G().RutaReportes);
  // Everyone may write in the folder, but with the sticky bit only an entry's owner may remove or
  // rename it, as in a shared folder.
  fs::permissions(rpt, fs::perms::all | fs::perms::sticky_bit);
  Add({"RP0006", "000001", "00000001.PRN"});
  // Names 2 to 6 are occupied by a folder, another user's file, a link to that file, a link to
  // nothing and an empty file that no row names.
  fs::create_directory(rpt + "/00000002.PRN");
  std::ofstream(rpt + "/00000003.PRN") << "suyo";
  fs::create_symlink("00000003.PRN", rpt + "/00000004.PRN");
  fs::create_symlink("falta", rpt + "/00000005.PRN");
  std::ofstream(rpt + "/00000006.PRN") << "";  // a killed run's, no row names it
  // Only root can change owners. Run as root, the first four entries are given to another user so
  // the registering process may not replace them. lchown changes the links themselves, not what
  // they point to.
  if (::geteuid() == 0) {
    const uid_t suyo = kr::testing::AnotherUserThan(::geteuid());
    for (const char* nombre : {"00000002.PRN", "00000003.PRN", "00000004.PRN", "00000005.PRN"}) {
      ASSERT_EQ(::lchown((rpt + "/" + nombre).c_str(), suyo, suyo), 0);
    }
  }
  const std::set<std::string> antes = Reportes();

  // A writer that fails must leave every occupied name as it found it, down to the dangling link.
  EXPECT_EQ(ErrorNumberOf([] { RegistraSpool("RP0006", 6, "10076543211", [](const std::string&) {
              vb::Raise(vb::ErrOverflow);
            }); }),
            vb::ErrOverflow);
  EXPECT_EQ(Reportes(), antes);

  // Number 6 is passed over even though it is an empty file that no row names; 7 is the first free
  // number.
  EXPECT_EQ(Registra("RP0006"), "00000007.PRN");
  EXPECT_EQ(vb::ReadFileBytes(G().RutaReportes + "\\00000007.PRN"), G().RutaReportes + "\\00000007.PRN");
  EXPECT_EQ(Rows("SELECT Archivo FROM SPOOL ORDER BY Archivo"),
            (std::vector<std::string>{"00000001.PRN", "00000007.PRN"}));
  std::set<std::string> despues = antes;
  despues.insert("00000007.PRN");
  EXPECT_EQ(Reportes(), despues);
  EXPECT_TRUE(fs::is_directory(rpt + "/00000002.PRN"));
  // The other user's file keeps its content.
  EXPECT_EQ(vb::ReadFileBytes(G().RutaReportes + "\\00000003.PRN"), "suyo");
  EXPECT_TRUE(fs::is_symlink(rpt + "/00000004.PRN"));
  EXPECT_TRUE(fs::is_symlink(rpt + "/00000005.PRN"));
  // The series goes on from the number actually used, not from the passed-over names.
  EXPECT_EQ(Registra("RP0006"), "00000008.PRN");
}

// Past the last number the spool has room for, the registration says which
// series is full; the host's rows stay as they are and no file is written.
TEST_F(Spool, AFullSeriesIsToldAndNothingIsWritten) {
  struct Case {
    const char* Why;
    std::vector<std::array<const char*, 3>> Rows;  // CodRep, Secuencia, Archivo
    const char* Codigo;
    std::string Texto;
  };
  const Case cases[] = {
      {"the last file", {{"RP0007", "000004", "99999999.PRN"}}, "RP0006", common::SpoolSinArchivos()},
      {"the last sequence of the code",
       {{"RP0006", "999999", "00000010.PRN"}},
       "RP0006",
       common::SpoolSinSecuencia("RP0006")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Run({"DELETE FROM SPOOL"});
    for (const auto& row : c.Rows) Add(row);
    const std::vector<std::string> antes = Rows("SELECT * FROM SPOOL");
    // Records whether the writer ran: a full series must be told before any file is written.
    bool escrito = false;
    try {
      RegistraSpool(c.Codigo, 6, "10076543211", [&](const std::string&) { escrito = true; });
      // Reached only when the registration returned instead of throwing.
      ADD_FAILURE() << "registered";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::ErrOverflow);
      EXPECT_EQ(e.Description(), c.Texto);
    }
    EXPECT_FALSE(escrito);
    // Every row, all columns, stays exactly as seeded.
    EXPECT_EQ(Rows("SELECT * FROM SPOOL"), antes);
  }
  // The exact texts the user sees for each full series.
  EXPECT_EQ(common::SpoolSinArchivos(),
            "El spool de reportes (SPOOL) está lleno: ya tiene el archivo 99999999.PRN, el último que su numeración "
            "admite.");
  EXPECT_EQ(common::SpoolSinSecuencia("RP0006"),
            "El spool de reportes (SPOOL) está lleno para el reporte RP0006: ya tiene la secuencia 999999, la última "
            "que admite.");
  // Another code's series goes on.
  EXPECT_EQ(Registra("RP0007"), "00000011.PRN");
}

// KR917 and 0917SND registering at the same moment, many times over.
TEST_F(Spool, TwoProgramsAtOnceNeverTakeTheSameNumber) {
  constexpr int kEach = 25;
  // The parent's connection is closed before forking and reopened only after both children end, so
  // each child works only through the engine and database it opens itself.
  G().BaseDatos->Close();
  std::array<pid_t, 2> children{};
  for (std::size_t k = 0; k < children.size(); ++k) {
    children[k] = ::fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) {
      int status = 0;
      try {
        dao::DBEngine engine;
        auto db = Sample.Open(engine);
        for (std::size_t i = 0; i < kEach; ++i) {
          // (i + k) % 2 alternates the codes, and the two children start on different ones. Child
          // 0 makes 13 RP0006 and 12 RP0007, child 1 the reverse, so each code gets 25 in all.
          const char* codigo = (i + k) % 2 == 0 ? "RP0006" : "RP0007";
          // Calls the registration directly with the child's own workspace, database and user,
          // with a writer that makes an empty file.
          common::RegistraSpool(engine.Workspaces(0), *db, "ASESOR1", codigo, 6, "10076543211", G().RutaReportes,
                                [](const std::string& ruta) { vb::WriteFileAtomically(ruta, ""); });
        }
      } catch (...) {
        // Any exception gives a nonzero exit. _exit ends the child without running the exit
        // handlers of the test process it inherited.
        status = 1;
      }
      ::_exit(status);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // Each child must have exited normally with status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program failed to register";
  }
  G().BaseDatos = Sample.Open(G().Motor);
  std::vector<std::string> archivos;
  for (const std::string& n : Numbered("00000000", 2 * kEach)) archivos.push_back(n + ".PRN");
  // 50 files, 00000001.PRN to 00000050.PRN, with no gap and no name used twice across the two
  // processes.
  EXPECT_EQ(Rows("SELECT Archivo FROM SPOOL ORDER BY Archivo"), archivos);
  for (const char* codigo : {"RP0006", "RP0007"}) {
    // Each code's sequences run 000001 to 000025 with no gap or repeat.
    EXPECT_EQ(Rows(std::string("SELECT Secuencia FROM SPOOL WHERE CodRep='") + codigo + "' ORDER BY Secuencia"),
              Numbered("000000", kEach))
        << codigo;
  }
}

// SumaLinea adds the step to the 16-bit cursor, returns the new value as text and stores it. 32592
// + 175 = 32767, the largest int16, is still accepted; 32700 + 175 would pass it, so the call
// raises ErrOverflow and leaves the cursor at 32700.
TEST(SumaLinea, AdvancesTheCursor) {
  struct Case {
    std::int16_t Cursor, Paso;
    const char* Texto;
    std::int16_t Despues;
  };
  const Case cases[] = {
      {1400, 175, "1575", 1575},
      {-200, 175, "-25", -25},
      {32592, 175, "32767", 32767},
  };
  for (const Case& c : cases) {
    std::int16_t cursor = c.Cursor;
    EXPECT_EQ(SumaLinea(cursor, c.Paso), c.Texto);
    EXPECT_EQ(cursor, c.Despues);
  }
  std::int16_t cursor = 32700;
  EXPECT_EQ(ErrorNumberOf([&] { SumaLinea(cursor, 175); }), vb::ErrOverflow);
  EXPECT_EQ(cursor, 32700);
}

}  // namespace
}  // namespace app::testing
