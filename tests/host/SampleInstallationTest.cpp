#include <gtest/gtest.h>

#include <filesystem>

#include "common/CodigoControl.h"
#include "platform/db/Engine.h"
#include "platform/files/NativePath.h"
#include "platform/files/WholeFile.h"
#include "platform/profile/Profile.h"
#include "platform/text/Strings.h"
#include "tests/support/SampleFixture.h"

namespace kr::testing {
namespace {

long Count(dao::Database& db, const std::string& sql) {
  auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
  return rs->RecordCount();
}

TEST(SampleInstallation, SettingsNameTheProgramFolderAndTheDatabase) {
  SampleInstallation sample;
  auto key = [](const char* name) { return win::GetPrivateProfileString("Options", name, "", 255, "KR000.INI"); };
  EXPECT_EQ(key("SysPath"), sample.SysPath());
  EXPECT_EQ(key("DBPath"), sample.SysPath());
  EXPECT_EQ(key("DBName"), "KR000.DB");
  EXPECT_EQ(key("SysUser"), "ASESOR1");
  EXPECT_FALSE(key("SysVersion").empty());
  EXPECT_FALSE(key("SysMenu").empty());
}

TEST(SampleInstallation, DatabaseOpensWithTheProgramsAccountAndHoldsTheHostRows) {
  SampleInstallation sample;
  dao::DBEngine engine;
  auto db = sample.Open(engine);
  struct Case {
    const char* Sql;
    long Rows;
  } cases[] = {
      {"SELECT * FROM CONT WHERE Tip_doc_d=6 AND Tipo_Ingreso=2", 12},
      {"SELECT * FROM CONT WHERE Usuario='ASESOR1' AND Tip_doc_d=6 AND Tipo_Ingreso=2", 8},
      {"SELECT * FROM CLAVES WHERE Tipo='0'", 1},
      {"SELECT * FROM PARAM WHERE Numero='044'", 4},
      {"SELECT * FROM PARAM WHERE Numero='004' AND Argumento<>'00'", 6},
      {"SELECT * FROM PARAM WHERE Numero='404' AND mid(Argumento,1,4)<='2002'", 4},
      {"SELECT * FROM PARAM WHERE Numero='998' AND mid(Argumento,8,6)<='2002'", 7},
      {"SELECT * FROM HCAB WHERE estado=1", 3},
      {"SELECT * FROM HDET WHERE Correl='002'", 32},
      {"SELECT * FROM SPOOL", 0},
      {"SELECT * FROM error", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Count(*db, c.Sql), c.Rows) << c.Sql;
}

TEST(SampleInstallation, RucRowCarriesItsSlicesAtTheirPositions) {
  SampleInstallation sample;
  dao::DBEngine engine;
  auto db = sample.Open(engine);
  auto rs = db->OpenRecordset("SELECT Funcion FROM PARAM WHERE Numero='044' AND Argumento='6'", dao::dbOpenSnapshot);
  std::string f = vb::TextOf(rs->Fields("Funcion").Value());
  ASSERT_EQ(vb::Len(f), 130);
  EXPECT_EQ(vb::Mid(f, 1, 28), "REG. UNICO DE CONTRIBUYENTES");
  EXPECT_EQ(vb::Mid(f, 32, 3), "RUC");
  EXPECT_EQ(vb::Mid(f, 46, 2), "11");
  EXPECT_EQ(vb::Mid(f, 81, 1), "1");
  EXPECT_EQ(vb::Mid(f, 128, 1), "5");
  EXPECT_EQ(vb::Mid(f, 130, 1), "1");
}

TEST(SampleInstallation, SavedAndSentRowsCarryTheirControlCodes) {
  SampleInstallation sample;
  dao::DBEngine engine;
  auto db = sample.Open(engine);
  for (auto [table, keyColumns] :
       {std::pair{"CAB", 5}, std::pair{"DET", 6}, std::pair{"HCAB", 6}, std::pair{"HDET", 7}}) {
    auto rs = db->OpenRecordset(table, dao::dbOpenTable);
    ASSERT_FALSE(rs->EOF_()) << table;
    for (; !rs->EOF_(); rs->MoveNext()) {
      EXPECT_EQ(vb::TextOf(rs->Fields("cNumero").Value()), common::CodigoControl(*rs, keyColumns)) << table;
    }
  }
}

TEST(SampleInstallation, RunningItAgainChangesNothing) {
  SampleInstallation sample;
  const dexlora::SampleLayout& l = sample.Layout();
  std::string settings = vb::ReadFileBytes(l.Settings);
  std::string database = vb::ReadFileBytes(l.Database);
  std::string sendTables = vb::ReadFileBytes(l.SendTables);
  dexlora::CreateSampleInstallation(l.Root);
  EXPECT_EQ(vb::ReadFileBytes(l.Settings), settings);
  EXPECT_EQ(vb::ReadFileBytes(l.Database), database);
  EXPECT_EQ(vb::ReadFileBytes(l.SendTables), sendTables);
}

// The settings name the installation's very folder, as the programs read
// them back, in whatever letters it is named: in Polish letters beside an
// installation named as a settings file in Windows-1252 would have cut it,
// or in Japanese ones.
TEST(SampleInstallation, TheSettingsNameItsVeryFolderInAnyLetters) {
  TempFolder root;
  dexlora::CreateSampleInstallation(root / "?\xC3\xB3" "d?");  // ?ód?
  struct Case {
    const char* what;
    std::string folder;
  } cases[] = {
      {"Polish letters", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},  // Łódź
      {"Japanese letters", "\xE6\x97\xA5\xE6\x9C\xAC"},    // 日本
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const dexlora::SampleLayout l = dexlora::CreateSampleInstallation(root / c.folder);
    ScopedEnv windir("WINDIR", l.WindowsFolder.c_str());
    auto key = [](const char* name) { return win::GetPrivateProfileString("Options", name, "", 255, "KR000.INI"); };
    EXPECT_EQ(key("SysPath"), l.ProgramFolder + "\\");
    EXPECT_EQ(vb::NativePath(key("DBPath") + key("DBName")), l.Database);
    EXPECT_EQ(vb::NativePath(key("SysPath") + "KR000.MDW"), l.Workgroup);
    EXPECT_EQ(key("SysUser"), "ASESOR1");
  }
}

// A folder the programs would not read back from the settings as that very
// folder is refused before anything of it is made: one whose name is not
// UTF-8 text, one holding a backslash (read as a separator: "inst\b" is
// inst/b, another installation), one whose settings the programs' buffer
// would cut. One just short of that is made, in letters of one byte or two.
TEST(SampleInstallation, AFolderTheSettingsCannotNameIsRefusedBeforeAnythingIsMade) {
  TempFolder root;
  dexlora::CreateSampleInstallation(root / "inst/b");
  const std::string otra = vb::ReadFileBytes(root / "inst/b/WINDOWS/KR000.INI");
  // A folder below root whose SysPath ("<root>/<folder>/KR\\") is `length`
  // characters long, made of `letter`, in components of at most 100 letters.
  auto folderOf = [&](long length, std::string_view letter) {
    std::string folder;
    for (long n = length - vb::Len(root.Path()) - 5, k = 0; k < n; ++k) {
      folder += k % 101 == 100 && k + 1 < n ? std::string("/") : std::string(letter);
    }
    return folder;
  };
  struct Case {
    const char* what;
    std::string folder;
    bool made;
  } cases[] = {
      {"a name that is not UTF-8", "caf\xE9", false},
      {"a backslash", "inst\\b", false},
      {"settings of 254 characters", folderOf(254, "x"), false},
      {"settings of 253 characters", folderOf(253, "x"), true},
      {"settings of 253 letters of two bytes", folderOf(253, "\xC5\x82"), true},  // ł
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = root / c.folder;
    if (c.made) {
      const dexlora::SampleLayout l = dexlora::CreateSampleInstallation(dir);
      ScopedEnv windir("WINDIR", l.WindowsFolder.c_str());
      long copied = 0;
      EXPECT_EQ(win::GetPrivateProfileString("Options", "SysPath", "", 255, "KR000.INI", &copied), dir + "/KR\\");
      EXPECT_EQ(copied, 253);
    } else {
      EXPECT_THROW(dexlora::CreateSampleInstallation(dir), std::runtime_error);
      EXPECT_EQ(NamesIn(root.Path()), std::set<std::string>{"inst"});
    }
    EXPECT_EQ(vb::ReadFileBytes(root / "inst/b/WINDOWS/KR000.INI"), otra);
  }
}

// The folder named is the one Linux names by that path where the host runs:
// a ".." after a link leads out of where the link leads, not back beside it.
TEST(SampleInstallation, IsMadeInTheFolderLinuxNames) {
  TempFolder root;
  root.MakeFolder("real/sub");
  std::filesystem::create_symlink("real/sub", root / "lnk");
  KeepCurrentFolder keep;
  std::filesystem::current_path(root.Path());
  const dexlora::SampleLayout l = dexlora::CreateSampleInstallation("lnk/../inst2");
  EXPECT_EQ(l.Root, root / "real/inst2");
  EXPECT_TRUE(std::filesystem::is_regular_file(root / "real/inst2/WINDOWS/KR000.INI"));
  EXPECT_FALSE(std::filesystem::exists(root / "inst2"));
  ScopedEnv windir("WINDIR", l.WindowsFolder.c_str());
  EXPECT_EQ(win::GetPrivateProfileString("Options", "SysPath", "", 255, "KR000.INI"), root / "real/inst2/KR\\");
}

TEST(SampleInstallation, FilesOfTheHostEndTheirLinesWithCrLf) {
  SampleInstallation sample;
  std::string lines = vb::ReadFileBytes(sample.Layout().SendTables);
  EXPECT_EQ(lines.substr(0, 38), "1|CAB|CAB0917|TXT|1|1|1|2|3|4|5|0|6|\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(sample.Layout().ProgramFolder + "/RPT"));
  EXPECT_NE(vb::ReadFileBytes(sample.Layout().HelpFile).find("[1041]"), std::string::npos);
}

}  // namespace
}  // namespace kr::testing
