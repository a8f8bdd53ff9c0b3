// The engine: workgroup accounts, opening databases, transactions, and other programs' locks.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/acl.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <set>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/db/Transaction.h"
#include "platform/db/Workgroup.h"
#include "tests/platform/db/DbTestSupport.h"
#include "tests/support/NotAFile.h"
#include "tests/support/Processes.h"

namespace dao::testing {
namespace {

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(Workgroup, AccountsAreCheckedByNameAndPassword) {
  TempFolder folder;
  const std::string mdw = folder / "KR000.MDW";
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(mdw, "admin", ""); }), ErrWorkgroupMissing);
  CreateWorkgroupFile(mdw);
  EXPECT_EQ(ErrorNumberOf([&] { CreateWorkgroupFile(mdw); }), 58);
  SetWorkgroupAccount(mdw, "KRUSUARI", "Cl@ve'01", true);
  SetWorkgroupAccount(mdw, "lector", "leer", false);

  WorkgroupAccount a = CheckWorkgroupAccount(mdw, "krusuari", "Cl@ve'01");
  EXPECT_EQ(a.User, "KRUSUARI");
  EXPECT_TRUE(a.MayCreateTables);
  EXPECT_FALSE(CheckWorkgroupAccount(mdw, "LECTOR", "leer").MayCreateTables);
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(mdw, "KRUSUARI", "cl@ve'01"); }), ErrAccountRefused);
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(mdw, "nadie", "leer"); }), ErrAccountRefused);

  // A new password replaces the old one; the file holds no password as written.
  SetWorkgroupAccount(mdw, "Lector", "otra", false);
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(mdw, "lector", "leer"); }), ErrAccountRefused);
  EXPECT_EQ(CheckWorkgroupAccount(mdw, "lector", "otra").User, "Lector");
  std::ifstream in(mdw);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("otra"), std::string::npos);
  EXPECT_EQ(text.find("Cl@ve"), std::string::npos);
  EXPECT_NE(text.find("$argon2id$"), std::string::npos);

  // An empty password is a password like any other, however it is given.
  SetWorkgroupAccount(mdw, "vacio", std::string_view(), false);
  EXPECT_EQ(CheckWorkgroupAccount(mdw, "VACIO", std::string_view()).User, "vacio");
  EXPECT_EQ(CheckWorkgroupAccount(mdw, "VACIO", "").User, "vacio");
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(mdw, "lector", std::string_view()); }), ErrAccountRefused);

  EXPECT_EQ(ErrorNumberOf([&] { SetWorkgroupAccount(mdw, "con\ttab", "x", false); }), vb::ErrInvalidCall);
  std::ofstream(folder / "foreign.mdw") << "not a workgroup\n";
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(folder / "foreign.mdw", "admin", ""); }), ErrWorkgroupMissing);
}

// A new workgroup file at `mdw` holding the account KRUSUARI; answers its bytes.
std::string WorkgroupOfOneAccount(const std::string& mdw) {
  CreateWorkgroupFile(mdw);
  SetWorkgroupAccount(mdw, "KRUSUARI", "Cl@ve'01", true);
  std::ifstream in(mdw, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A workgroup file that cannot be read whole is the file's fault (3028), never the account's.
TEST(Workgroup, ADamagedFileIsAMissingWorkgroupNotARefusedAccount) {
  TempFolder folder;
  const std::string mdw = folder / "KR000.MDW";
  const std::string whole = WorkgroupOfOneAccount(mdw);
  const std::string cut = folder / "cortado.mdw";
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // Cut right after a line, the file is whole, with fewer accounts.
    if (length > 0 && whole[length - 1] == '\n') continue;
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
    EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(cut, "KRUSUARI", "Cl@ve'01"); }), ErrWorkgroupMissing)
        << length;
  }
  // A damaged hash in a file that ends well: every shortening of its digest,
  // whatever bits the shortened digest happens to end with.
  for (std::size_t lost = 1; lost <= 8; ++lost) {
    std::string damaged = whole;
    damaged.erase(damaged.size() - 1 - lost, lost);
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(cut, "KRUSUARI", "Cl@ve'01"); }), ErrWorkgroupMissing)
        << lost;
  }
  // A file that cannot be read, and a folder in its place.
  std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole;
  std::filesystem::permissions(cut, std::filesystem::perms::none);
  if (::access(cut.c_str(), R_OK) != 0) {  // root reads it anyway
    EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(cut, "KRUSUARI", "Cl@ve'01"); }), ErrWorkgroupMissing);
  }
  EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(folder.Path(), "KRUSUARI", "Cl@ve'01"); }), ErrWorkgroupMissing);
  EXPECT_EQ(CheckWorkgroupAccount(mdw, "krusuari", "Cl@ve'01").User, "KRUSUARI");
}

// What another user put at the workgroup file's name instead of a file is a
// missing workgroup, told at once.
TEST(Workgroup, WhatStandsAtItsNameInsteadOfAFileIsAMissingWorkgroupAtOnce) {
  TempFolder folder;
  const std::string mdw = folder / "KR000.MDW";
  const auto deadline = kr::testing::HangDeadline();
  for (const kr::testing::NotAFileCase& c : kr::testing::kNotAFile) {
    SCOPED_TRACE(c.What);
    kr::testing::Planted planted(c.Kind, mdw);
    const std::optional<std::string> answer = kr::testing::AnswerInChild(
        [&] { return std::to_string(ErrorNumberOf([&] { CheckWorkgroupAccount(mdw, "KRUSUARI", "Cl@ve'01"); })); },
        deadline);
    ASSERT_TRUE(answer) << "still waiting";
    EXPECT_EQ(*answer, std::to_string(ErrWorkgroupMissing));
  }
}

// The hash's cost is the file's to say, within reach of what the system
// writes: beyond it the file is damaged, and nothing is hashed for it.
TEST(Workgroup, CostsOutOfRangeMakeADamagedFile) {
  TempFolder folder;
  const std::string mdw = folder / "KR000.MDW";
  const std::string whole = WorkgroupOfOneAccount(mdw);
  constexpr std::string_view kCosts = "$m=9216,t=4,p=1$";
  const std::size_t at = whole.find(kCosts);
  ASSERT_NE(at, std::string::npos);
  const char* costs[] = {
      "$m=4194304,t=4,p=1$",  // 4 GiB at every start
      "$m=73729,t=4,p=1$",    // past 8 times the memory
      "$m=9216,t=33,p=1$",    // past 8 times the passes
      "$m=1151,t=4,p=1$",     // below an eighth of the memory
      "$m=9216,t=0,p=1$",
      "$m=9216,t=4,p=2$",
      "$m=99999999999,t=4,p=1$",
      "$m=9216,t=4$",
  };
  const std::string cut = folder / "costoso.mdw";
  for (const char* c : costs) {
    SCOPED_TRACE(c);
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << std::string(whole).replace(at, kCosts.size(), c);
    EXPECT_EQ(ErrorNumberOf([&] { CheckWorkgroupAccount(cut, "KRUSUARI", "Cl@ve'01"); }), ErrWorkgroupMissing);
    EXPECT_EQ(ErrorNumberOf([&] { SetWorkgroupAccount(cut, "OTRO", "x", false); }), ErrWorkgroupMissing);
  }
  // A file written under other costs within reach keeps verifying.
  for (auto [passes, bytes] : {std::pair{1ull, std::size_t{1152} << 10}, std::pair{8ull, std::size_t{18} << 20}}) {
    char hash[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(hash, "clave", 5, passes, bytes), 0);
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << "KR-WORKGROUP 1\naccount\tKRUSUARI\t-\t" << hash << "\n";
    EXPECT_EQ(CheckWorkgroupAccount(cut, "KRUSUARI", "clave").User, "KRUSUARI") << hash;
  }
}

TEST(Engine, TheDefaultWorkspaceOpensWithTheEnginesAccount) {
  TempFolder folder;
  const std::string mdw = folder / "KR000.MDW";
  {
    DBEngine engine;
    engine.SetSystemDB(mdw);
    EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0); }), ErrWorkgroupMissing);
  }
  CreateWorkgroupFile(mdw);
  SetWorkgroupAccount(mdw, "KRUSUARI", "clave", true);
  SetWorkgroupAccount(mdw, "LECTOR", "leer", false);
  {
    DBEngine engine;
    engine.SetSystemDB(mdw);
    engine.SetDefaultUser("KRUSUARI");
    engine.SetDefaultPassword("mala");
    EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0); }), ErrAccountRefused);
    engine.SetDefaultPassword("clave");
    EXPECT_EQ(engine.Workspaces(0).UserName(), "KRUSUARI");
    EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(1); }), ErrItemNotFound);
    engine.Workspaces(0).CreateDatabase(folder / "KR000.MDB")->Execute("CREATE TABLE PARAM (Numero Text(3))");
  }
  {
    // An account without the right to change tables reads and writes rows, and changes no table.
    DBEngine engine;
    engine.SetSystemDB(mdw);
    engine.SetDefaultUser("lector");
    engine.SetDefaultPassword("leer");
    auto db = engine.Workspaces(0).OpenDatabase(folder / "KR000.MDB");
    db->Execute("INSERT INTO PARAM VALUES ('004')");
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("CREATE TABLE X (a Byte)"); }), ErrNoPermission);
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("DROP TABLE PARAM"); }), ErrNoPermission);
    EXPECT_EQ(ErrorNumberOf([&] { db->TableDefs("PARAM")->Fields(0).SetAllowZeroLength(true); }), ErrNoPermission);
    EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0).CreateDatabase(folder / "otra.mdb"); }), ErrNoPermission);
  }
  {
    // Without a workgroup file the engine's one account is admin with no password.
    DBEngine engine;
    engine.SetDefaultUser("KRUSUARI");
    EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0); }), ErrAccountRefused);
    engine.SetDefaultUser("Admin");
    EXPECT_EQ(engine.Workspaces(0).UserName(), "admin");
  }
}

TEST(Engine, OpeningFailures) {
  TempFolder folder;
  DBEngine engine;
  Workspace& ws = engine.Workspaces(0);
  ws.CreateDatabase(folder / "KR000.MDB")->Close();
  std::ofstream(folder / "texto.mdb") << "SQLite? no: a plain text file that is long enough to have a header......"
                                         "................................................................\n";
  std::ofstream(folder / "vacio.mdb").flush();
  std::ofstream(folder / "corto.mdb") << "SQLite";
  struct Case {
    std::string Path;
    int Error;
  };
  const Case cases[] = {
      {folder / "NOHAY.MDB", ErrFileNotFound},
      {folder / "nohay/KR000.MDB", ErrInvalidPath},
      {folder / "", ErrInvalidPath},
      {folder / "texto.mdb", ErrUnrecognizedFormat},
      // An empty file is no database either, read-only or not.
      {folder / "vacio.mdb", ErrUnrecognizedFormat},
      {folder / "corto.mdb", ErrUnrecognizedFormat},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberOf([&] { ws.OpenDatabase(c.Path); }), c.Error) << c.Path;
    EXPECT_EQ(ErrorNumberOf([&] { ws.OpenDatabase(c.Path, false, true); }), c.Error) << c.Path;
  }
  EXPECT_EQ(std::filesystem::file_size(folder / "vacio.mdb"), 0u);
  EXPECT_FALSE(Exists(folder / "NOHAY.MDB"));
  EXPECT_EQ(ErrorNumberOf([&] { ws.CreateDatabase(folder / "KR000.MDB"); }), ErrDatabaseExists);
  EXPECT_EQ(ErrorNumberOf([&] { ws.OpenDatabase(folder / "KR000.MDB", false, false, ";pwd=x"); }), ErrNoIsam);

  // The program's own path: backslashes, and a name written in another case.
  std::string windows = folder / "kr000.mdb";
  for (char& c : windows) c = c == '/' ? '\\' : c;
  auto db = ws.OpenDatabase(windows);
  EXPECT_EQ(db->Name(), windows);
  db->Close();

  auto reading = ws.OpenDatabase(folder / "KR000.MDB", false, true);
  EXPECT_EQ(ErrorNumberOf([&] { reading->Execute("CREATE TABLE X (a Byte)"); }), ErrReadOnly);
}

// SQLite reads a journal it finds beside the database before every read.
// What another user put at the journal's name instead of a file is a file
// that cannot be opened, told at once: at the opening, at a read and at a
// write of a database already open. Taken away, it leaves the database as
// it was and working.
TEST(Engine, WhatStandsAtTheJournalsNameInsteadOfAFileIsToldAtOnce) {
  TempFolder folder;
  const std::string path = folder / "KR000.MDB";
  const std::string journal = path + "-journal";
  {
    DBEngine engine;
    auto db = engine.Workspaces(0).CreateDatabase(path);
    db->Execute("CREATE TABLE T (k Long)");
    db->Execute("INSERT INTO T VALUES (1)");
  }
  const auto deadline = kr::testing::HangDeadline();
  for (const kr::testing::NotAFileCase& c : kr::testing::kNotAFile) {
    SCOPED_TRACE(c.What);
    const std::optional<std::string> answer = kr::testing::AnswerInChild(
        [&] {
          DBEngine engine;
          std::string told;
          {
            kr::testing::Planted planted(c.Kind, journal);
            told += std::to_string(ErrorNumberOf([&] { engine.Workspaces(0).OpenDatabase(path); }));
          }
          auto db = engine.Workspaces(0).OpenDatabase(path);
          {
            kr::testing::Planted planted(c.Kind, journal);
            told += " " + std::to_string(ErrorNumberOf([&] { RowsOf(*db->OpenRecordset("SELECT k FROM T")); }));
            told += " " + std::to_string(ErrorNumberOf([&] { db->Execute("INSERT INTO T VALUES (2)"); }));
          }
          db->Execute("INSERT INTO T VALUES (3)");
          for (const std::string& row : RowsOf(*db->OpenRecordset("SELECT k FROM T ORDER BY k"))) told += " " + row;
          db->Execute("DELETE FROM T WHERE k = 3");
          return told;
        },
        deadline);
    std::error_code ignored;
    std::filesystem::remove_all(journal, ignored);
    ASSERT_TRUE(answer) << "still waiting";
    EXPECT_EQ(*answer, "3043 3043 3043 1 3");
  }
}

// A database shared by users: she owns it, a colleague writes it through
// its group or its access-control list, another user may only read it.
// SQLite plays back a journal or a log it finds beside a database, and
// writes its own into whatever file stands at that name: another user's
// file there would put his numbers into her database, or take her pages for
// him to read. A file beside the database is used only when its owner could
// have written the database anyway (the running user, root, the database's
// owner, a user whom its mode, or its list when it has one, lets write it,
// as the kernel judges it: the list's user and group entries under its
// mask) and it has no second name: what their program left when it died is
// played back. Anything else is refused at once by its name (3045), nobody
// writes it, and the database stays as it was, read-only or not.
TEST(Engine, OnlyAJournalWhoseOwnerCouldWriteTheDatabaseIsPlayedBack) {
  namespace fs = std::filesystem;
  using kr::testing::Account;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as several users";
  const std::optional<Account> colleague = kr::testing::OrdinaryUser();
  if (!colleague) GTEST_SKIP() << "there is no user \"nobody\" to act as the colleague";
  // The colleague's own group is the database's; her program runs in it too, the other user's does not.
  const gid_t group = colleague->Group;
  enum class Who { Her, Colleague, Root, Listed, Him };
  auto account = [&](Who who) {
    switch (who) {
      case Who::Her: return Account{12345, group};
      case Who::Colleague: return *colleague;
      case Who::Root: return Account{0, 0};
      case Who::Listed: return Account{12347, 12347};
      case Who::Him: break;
    }
    return Account{12346, 12346};
  };
  auto setAcl = [](const std::string& file, acl_type_t type, const char* text) {
    acl_t acl = acl_from_text(text);
    const bool set = acl != nullptr && acl_set_file(file.c_str(), type, acl) == 0;
    acl_free(acl);
    return set;
  };
  enum class Left {
    HotJournal,  // the maker's program died inside a transaction that had written the database
    Log,         // the maker's program died with a transaction in the WAL, not yet in the database
    EmptyFile,   // an empty file that anybody may write
    SecondName,  // a second name for an empty file of hers that anybody may write
  };
  struct Case {
    const char* What;
    Left Kind;
    Who Maker;
    bool Forged;       // the maker may not write the database: he makes it in a copy of his own
    const char* Name;  // what it stands at: the database's name and this
    bool WalMode;      // the database's, as another program may choose
    Who Opener;
    mode_t Mode;        // the database's, once it is left
    const char* Acl;    // else its access-control list, from the start; nullptr for none
    bool ReadOnly;
    const char* Reads;  // what the opener reads; nothing when refused
  };
  // A colleague of hers named by the list, who is in none of her groups.
  constexpr const char* kListWriter = "u::rw-,u:12347:rw-,g::r--,m::rw-,o::r--";
  const std::string groupListed = "u::rw-,g::r--,g:" + std::to_string(group) + ":rw-,m::rw-,o::r--";
  const Case cases[] = {
      {"her own hot journal", Left::HotJournal, Who::Her, false, "-journal", false, Who::Her, 0644, nullptr, false,
       "1 2 3"},
      {"a colleague's hot journal", Left::HotJournal, Who::Colleague, false, "-journal", false, Who::Her, 0664, nullptr,
       false, "1 2 3"},
      {"her hot journal, opened by a colleague", Left::HotJournal, Who::Her, false, "-journal", false, Who::Colleague,
       0664, nullptr, false, "1 2 3"},
      {"root's hot journal", Left::HotJournal, Who::Root, false, "-journal", false, Who::Her, 0644, nullptr, false,
       "1 2 3"},
      {"a colleague's WAL", Left::Log, Who::Colleague, false, "-wal", true, Who::Her, 0664, nullptr, false,
       "101 102 103"},
      {"a colleague's hot journal, once the group may not write the database", Left::HotJournal, Who::Colleague, false,
       "-journal", false, Who::Her, 0644, nullptr, false, nullptr},
      {"another user's hot journal", Left::HotJournal, Who::Him, true, "-journal", false, Who::Her, 0644, nullptr,
       false, nullptr},
      {"another user's hot journal, opened read-only", Left::HotJournal, Who::Him, true, "-journal", false, Who::Her,
       0644, nullptr, true, nullptr},
      {"another user's empty file", Left::EmptyFile, Who::Him, true, "-journal", false, Who::Her, 0644, nullptr, false,
       nullptr},
      {"a second name that another user gave her file", Left::SecondName, Who::Him, true, "-journal", false, Who::Her,
       0644, nullptr, false, nullptr},
      {"another user's WAL", Left::Log, Who::Him, true, "-wal", false, Who::Her, 0644, nullptr, false, nullptr},
      {"another user's empty file at the WAL index's name", Left::EmptyFile, Who::Him, true, "-shm", true, Who::Her,
       0644, nullptr, false, nullptr},
      // The list, not the mode's group bits (its mask), says who may write.
      {"the hot journal of a colleague whom the list lets write", Left::HotJournal, Who::Listed, false, "-journal",
       false, Who::Her, 0, kListWriter, false, "1 2 3"},
      {"the WAL of a colleague whom the list lets write", Left::Log, Who::Listed, false, "-wal", true, Who::Her, 0,
       kListWriter, false, "101 102 103"},
      {"a hot journal of one of her group, whom the list lets only read", Left::HotJournal, Who::Colleague, true,
       "-journal", false, Who::Her, 0, kListWriter, false, nullptr},
      {"a hot journal of a colleague named by the list, whose mask lets only read", Left::HotJournal, Who::Listed, true,
       "-journal", false, Who::Her, 0, "u::rw-,u:12347:rw-,g::r--,m::r--,o::r--", false, nullptr},
      {"a colleague's hot journal, his group named by the list", Left::HotJournal, Who::Colleague, false, "-journal",
       false, Who::Her, 0, groupListed.c_str(), false, "1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    const std::string path = folder / "KR000.DB";
    const std::string planted = path + c.Name;
    // Another user puts his files where anybody may write (sticky, as /tmp);
    // the others share the group's folder, where each may remove the others' files.
    const bool another = c.Maker == Who::Him;
    ASSERT_EQ(::chown(folder.Path().c_str(), 0, group), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), another ? 01777 : c.Maker == Who::Listed ? 02775 : 0775), 0);
    if (c.Maker == Who::Listed) {
      // The folder's list lets him in too, and lets the group write what he makes there.
      ASSERT_TRUE(setAcl(folder.Path(), ACL_TYPE_ACCESS, "u::rwx,u:12347:rwx,g::rwx,m::rwx,o::r-x"));
      ASSERT_TRUE(setAcl(folder.Path(), ACL_TYPE_DEFAULT, "u::rw-,u:12347:rw-,g::rw-,m::rw-,o::r--"));
    }
    DBEngine().Workspaces(0).CreateDatabase(path)->Close();
    {
      // The table as the users' other programs, plain SQLite, read and write it.
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE T (k INTEGER); INSERT INTO T VALUES (1), (2), (3)", nullptr, nullptr,
                             nullptr),
                SQLITE_OK);
      if (c.WalMode) {
        EXPECT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
      }
      sqlite3_close(other);
    }
    ASSERT_EQ(::chown(path.c_str(), account(Who::Her).User, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    if (c.Acl != nullptr) {
      ASSERT_TRUE(setAcl(path, ACL_TYPE_ACCESS, c.Acl));
    }
    const std::string original = folder.Read("KR000.DB");

    const Account maker = account(c.Maker);
    switch (c.Kind) {
      case Left::HotJournal:
      case Left::Log: {
        // The maker's program dies in a transaction. Another user, who may
        // only read the database, makes his in a copy of his own that holds
        // his numbers, and gives what it left the database's name and the
        // suffix, for her program to write as it must to play it back.
        const std::string copy = folder / "SUYA.DB";
        const std::string sql = c.Kind == Left::Log ? "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                                    : "BEGIN; ";
        ASSERT_TRUE(kr::testing::RunKilled([&] {
          if (!kr::testing::Become(maker.User, maker.Group)) return;
          if (c.Forged) fs::copy_file(path, copy);
          sqlite3* program = nullptr;
          sqlite3_open(c.Forged ? copy.c_str() : path.c_str(), &program);
          if (c.Forged) sqlite3_exec(program, "UPDATE T SET k = 7", nullptr, nullptr, nullptr);
          sqlite3_exec(program, (sql + "UPDATE T SET k = k + 100").c_str(), nullptr, nullptr, nullptr);
          // The journal is made whole and the database written: a death now leaves a hot journal.
          if (c.Kind == Left::HotJournal) sqlite3_db_cacheflush(program);
          if (c.Forged) {
            ::rename((copy + c.Name).c_str(), planted.c_str());
            ::chmod(planted.c_str(), 0666);
          }
        }));
        for (const char* suffix : {"", "-shm"}) fs::remove(copy + suffix);
        if (c.Kind == Left::HotJournal && !c.Forged) {
          ASSERT_FALSE(folder.Read("KR000.DB") == original) << "the transaction wrote nothing";
        }
        // SQLite run by root gives its journal to the database's owner; a program of root's may keep it.
        if (c.Maker == Who::Root) {
          ASSERT_EQ(::chown(planted.c_str(), 0, static_cast<gid_t>(-1)), 0);
        }
        break;
      }
      case Left::EmptyFile:
      case Left::SecondName: {
        const std::string hers = folder / "COMPARTIDO.TXT";
        auto make = [](const std::string& name) {
          const int file = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
          return file >= 0 && ::fchmod(file, 0666) == 0 && ::close(file) == 0 ? 0 : 1;
        };
        if (c.Kind == Left::EmptyFile) {
          ASSERT_EQ(kr::testing::RunAs(maker.User, maker.Group, [&] { return make(planted); }), 0);
        } else {
          const Account her = account(Who::Her);
          ASSERT_EQ(kr::testing::RunAs(her.User, her.Group, [&] { return make(hers); }), 0);
          ASSERT_EQ(kr::testing::RunAs(maker.User, maker.Group,
                                       [&] { return ::link(hers.c_str(), planted.c_str()) == 0 ? 0 : 1; }),
                    0);
        }
        break;
      }
    }
    if (c.Acl == nullptr) {
      ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
    }
    ASSERT_TRUE(fs::exists(planted)) << "nothing stands at " << planted;
    const std::string database = folder.Read("KR000.DB");
    const std::string left = folder.Read(std::string("KR000.DB") + c.Name);
    const fs::file_time_type written = fs::last_write_time(planted);

    const Account opener = account(c.Opener);
    auto rows = [](Database& db) {
      std::string text;
      for (const std::string& row : RowsOf(*db.OpenRecordset("SELECT k FROM T ORDER BY k"))) {
        text += (text.empty() ? "" : " ") + row;
      }
      return text;
    };
    const std::optional<std::string> told = kr::testing::AnswerInChild(
        [&]() -> std::string {
          if (!kr::testing::Become(opener.User, opener.Group)) return "not become";
          try {
            DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(path, false, c.ReadOnly);
            const std::string read = rows(*db);
            if (!c.ReadOnly) db->Execute("INSERT INTO T VALUES (0)");
            return read;
          } catch (const vb::Error& e) {
            return std::to_string(e.Number()) + " " + e.Description();
          }
        },
        kr::testing::HangDeadline());
    ASSERT_TRUE(told) << "still waiting";
    if (c.Reads != nullptr) {
      EXPECT_EQ(*told, c.Reads);
      EXPECT_FALSE(fs::exists(planted));
      DBEngine engine;
      std::string after;
      EXPECT_EQ(ErrorNumberOf([&] { after = rows(*engine.Workspaces(0).OpenDatabase(path)); }), 0);
      EXPECT_EQ(after, "0 " + std::string(c.Reads));
    } else {
      EXPECT_EQ(*told, "3045 " + JetErrorText(ErrFileInUse, {planted}));
      EXPECT_TRUE(folder.Read("KR000.DB") == database) << "the database was written";
      EXPECT_TRUE(folder.Read(std::string("KR000.DB") + c.Name) == left && fs::last_write_time(planted) == written)
          << planted << " was written";
    }
  }
}

// A rollback journal may end with the name of a super-journal, any path at
// all, which SQLite opens once the journal is played back, reads as a list
// of journals and deletes. The layer never makes one: a journal that names
// one is refused at once (3045, naming the journal), before anything of it
// is played back, and what it names is neither opened nor removed, whoever
// runs the program. A colleague who may write the database plants such a
// journal in the group's folder, naming a file of hers in a folder he
// cannot even list, one of hers elsewhere, or, for a program run by root,
// one of root's.
TEST(Engine, AJournalThatNamesASuperJournalIsRefusedAndWhatItNamesIsLeft) {
  namespace fs = std::filesystem;
  using kr::testing::Account;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as several users";
  const std::optional<Account> colleague = kr::testing::OrdinaryUser();
  if (!colleague) GTEST_SKIP() << "there is no user \"nobody\" to act as the colleague";
  const Account her{12345, colleague->Group};
  TempFolder elsewhere;
  struct Case {
    const char* What;
    const char* Named;  // below the shared folder, or elsewhere
    bool Private;       // in her folder of her own, which nobody else may list
    uid_t Owner;        // of the file named
    bool ByRoot;        // the program that opens the database is run by root
  };
  const Case cases[] = {
      {"a file of hers in a folder he cannot list", "privado/renta2026.pdf", true, her.User, false},
      {"a file of hers elsewhere", "informe.txt", false, her.User, false},
      {"a file of root's, the program run by root", "raiz.txt", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    ASSERT_EQ(::chown(folder.Path().c_str(), 0, her.Group), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 02770), 0);
    const std::string path = folder / "KR000.DB";
    const std::string journal = path + "-journal";
    DBEngine().Workspaces(0).CreateDatabase(path)->Close();
    {
      // The table as the users' other programs, plain SQLite, read and write it.
      sqlite3* other = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE T (k INTEGER); INSERT INTO T VALUES (1), (2), (3)", nullptr, nullptr,
                             nullptr),
                SQLITE_OK);
      sqlite3_close(other);
    }
    ASSERT_EQ(::chown(path.c_str(), her.User, her.Group), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    std::string named = elsewhere / c.Named;
    if (c.Private) {
      folder.MakeFolder("privado");
      ASSERT_EQ(::chown((folder / "privado").c_str(), her.User, her.Group), 0);
      ASSERT_EQ(::chmod((folder / "privado").c_str(), 0700), 0);
      named = folder / c.Named;
    }
    const std::string content = "la renta de 2026, sin un cero";
    std::ofstream(named) << content;
    ASSERT_EQ(::chown(named.c_str(), c.Owner, her.Group), 0);
    ASSERT_EQ(::chmod(named.c_str(), 0600), 0);

    // The colleague's program dies in a transaction of his, and he gives
    // its hot journal a super-journal's name at its end, as SQLite writes one.
    ASSERT_TRUE(kr::testing::RunKilled([&] {
      if (!kr::testing::Become(colleague->User, colleague->Group)) return;
      sqlite3* program = nullptr;
      sqlite3_open(path.c_str(), &program);
      sqlite3_exec(program, "BEGIN; UPDATE T SET k = k + 100", nullptr, nullptr, nullptr);
      sqlite3_db_cacheflush(program);
      std::string tail = named;
      std::uint32_t checksum = 0;
      for (char ch : named) checksum += static_cast<std::uint32_t>(static_cast<int>(ch));
      for (std::uint32_t word : {static_cast<std::uint32_t>(named.size()), checksum}) {
        for (int shift = 24; shift >= 0; shift -= 8) tail += static_cast<char>((word >> shift) & 0xff);
      }
      tail += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
      std::ofstream(journal, std::ios::binary | std::ios::app) << tail;
    }));
    ASSERT_TRUE(fs::exists(journal));
    const std::string database = folder.Read("KR000.DB");
    const std::string left = folder.Read("KR000.DB-journal");

    const Account opener = c.ByRoot ? Account{0, 0} : her;
    const std::optional<std::string> told = kr::testing::AnswerInChild(
        [&]() -> std::string {
          if (!kr::testing::Become(opener.User, opener.Group)) return "not become";
          try {
            DBEngine engine;
            RowsOf(*engine.Workspaces(0).OpenDatabase(path)->OpenRecordset("SELECT k FROM T"));
            return "opened";
          } catch (const vb::Error& e) {
            return std::to_string(e.Number()) + " " + e.Description();
          }
        },
        kr::testing::HangDeadline());
    ASSERT_TRUE(told) << "still waiting";
    EXPECT_EQ(*told, "3045 " + JetErrorText(ErrFileInUse, {journal}));
    std::ifstream in(named);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content) << named;
    EXPECT_TRUE(folder.Read("KR000.DB") == database) << "the journal was played back";
    EXPECT_TRUE(folder.Read("KR000.DB-journal") == left) << "the journal was written";
  }
}

// A file server that shares the folder may hold a lease on the database
// (kernel oplocks, a delegation): an open for writing then waits until the
// server gives the lease back, as SQLite's own open does. A session opens
// the database writable meanwhile, and what it writes is kept.
TEST(Engine, ASessionWaitsForAFileServersLeaseAndWrites) {
  TempFolder folder;
  const std::string path = folder / "KR000.DB";
  DBEngine().Workspaces(0).CreateDatabase(path)->Execute("CREATE TABLE T (k Long)");
  int ready[2];
  ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  const pid_t server = ::fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    // Told by a signal that someone opens the file for writing, the server gives its lease back.
    sigset_t told;
    sigemptyset(&told);
    sigaddset(&told, SIGIO);
    ::sigprocmask(SIG_BLOCK, &told, nullptr);
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const char held = file >= 0 && ::fcntl(file, F_SETLEASE, F_RDLCK) == 0 ? 'h' : 'n';
    (void)!::write(ready[1], &held, 1);
    if (held != 'h') ::_exit(2);
    const timespec limit{std::chrono::seconds(kr::testing::kWaitLimit).count(), 0};
    const bool asked = ::sigtimedwait(&told, nullptr, &limit) == SIGIO;
    ::fcntl(file, F_SETLEASE, F_UNLCK);
    ::_exit(asked ? 0 : 1);
  }
  ::close(ready[1]);
  char held = 'n';
  (void)!::read(ready[0], &held, 1);
  ::close(ready[0]);
  if (held != 'h') {
    ::waitpid(server, nullptr, 0);
    GTEST_SKIP() << "no lease can be taken on this file system";
  }
  {
    DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(path);
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO T VALUES (1)"); }), 0);
  }
  int status = 0;
  ::waitpid(server, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the server was never asked for its lease";
  DBEngine engine;
  EXPECT_EQ(RowsOf(*engine.Workspaces(0).OpenDatabase(path)->OpenRecordset("SELECT k FROM T")),
            std::vector<std::string>{"1"});
}

// A database that SQLite can only open to read (the user may not write it)
// opens so, and a write says why it is refused.
TEST(Engine, ADatabaseOpenedOnlyToReadSaysWhyAWriteIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  TempFolder folder;
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const std::string path = folder / "KR000.DB";
  DBEngine().Workspaces(0).CreateDatabase(path)->Execute("CREATE TABLE T (k Long)");
  ASSERT_EQ(::chown(path.c_str(), 12345, 12345), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const std::optional<std::string> told = kr::testing::AnswerInChild(
      [&]() -> std::string {
        if (!kr::testing::Become(12346, 12346)) return "not become";
        DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(path);
        std::string answer = std::to_string(db->OpenRecordset("T")->RecordCount());
        try {
          db->Execute("INSERT INTO T VALUES (1)");
        } catch (const vb::Error& e) {
          answer += " " + std::to_string(e.Number()) + " " + e.Description();
        }
        return answer;
      },
      kr::testing::HangDeadline());
  ASSERT_TRUE(told) << "still waiting";
  EXPECT_EQ(*told, "0 3027 " + JetErrorText(ErrReadOnly) + " No tiene permiso para escribir en '" + path + "'.");
}

// SQLite keeps a journal beside the name a database was opened by: through
// a second name (a hard link in another folder) another program would miss
// it, and a stale one would undo committed writes. A database with more
// than one name is refused by the name it was opened by (3045); nothing of
// it is read or written, and no journal is made.
TEST(Engine, ADatabaseWithASecondNameIsRefused) {
  namespace fs = std::filesystem;
  TempFolder folder;
  folder.MakeFolder("uno");
  folder.MakeFolder("dos");
  const std::string uno = folder / "uno/K.DB";
  const std::string dos = folder / "dos/K.DB";
  DBEngine().Workspaces(0).CreateDatabase(uno)->Execute("CREATE TABLE T (k Long)");
  ASSERT_EQ(::link(uno.c_str(), dos.c_str()), 0);
  const std::string bytes = folder.Read("uno/K.DB");
  for (const std::string& name : {uno, dos}) {
    for (bool readOnly : {false, true}) {
      SCOPED_TRACE(name + (readOnly ? ", read-only" : ""));
      DBEngine engine;
      try {
        engine.Workspaces(0).OpenDatabase(name, false, readOnly)->Execute("INSERT INTO T VALUES (1)");
        ADD_FAILURE() << "opened";
      } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), ErrFileInUse);
        EXPECT_EQ(e.Description(), JetErrorText(ErrFileInUse, {name}));
      }
    }
  }
  EXPECT_TRUE(folder.Read("uno/K.DB") == bytes);
  EXPECT_EQ(kr::testing::NamesIn(folder / "uno"), std::set<std::string>{"K.DB"});
  EXPECT_EQ(kr::testing::NamesIn(folder / "dos"), std::set<std::string>{"K.DB"});
  fs::remove(dos);
  DBEngine engine;
  engine.Workspaces(0).OpenDatabase(uno)->Execute("INSERT INTO T VALUES (1)");
}

// A file the layer refused is told only by the failure it caused. SQLite
// passes over a refusal at times (a log with a second name, which it may
// not remove as its database closes): a later failure of another file is
// told as itself.
TEST(Engine, ARefusalIsToldOnlyByTheFailureItCaused) {
  TempFolder folder;
  const std::string logged = folder / "a.db";
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(logged.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = WAL; CREATE TABLE T (k INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
  }
  DBEngine engine;
  Workspace& ws = engine.Workspaces(0);
  ws.CreateDatabase(folder / "b.mdb")->Execute("CREATE TABLE S (a Long)");
  {
    auto a = ws.OpenDatabase(logged);
    a->Execute("INSERT INTO T VALUES (1)");
    ASSERT_EQ(::link((logged + "-wal").c_str(), (folder / "otro.wal").c_str()), 0);
    a->Close();
  }
  ASSERT_TRUE(std::filesystem::exists(logged + "-wal")) << "the log was removed";
  auto b = ws.OpenDatabase(folder / "b.mdb");
  kr::testing::Planted planted(kr::testing::NotAFile::Folder, folder / "b.mdb-journal");
  EXPECT_EQ(ErrorNumberOf([&] { b->Execute("INSERT INTO S VALUES (1)"); }), ErrDiskIo);
}

// A path longer than SQLite takes (512 bytes; Linux takes longer ones) is
// no valid path to the engine (3044, naming it), to open or to create.
TEST(Engine, APathLongerThanSQLiteTakesIsNoValidPath) {
  namespace fs = std::filesystem;
  TempFolder folder;
  std::string deep = folder.Path();
  while (deep.size() < 600) {
    deep += "/" + std::string(100, 'c');
    fs::create_directory(deep);
  }
  DBEngine engine;
  engine.Workspaces(0).CreateDatabase(folder / "K.DB")->Close();
  fs::copy_file(folder / "K.DB", deep + "/K.DB");
  for (const std::string& name : {deep + "/K.DB", deep + "/NUEVA.DB"}) {
    SCOPED_TRACE(name.substr(name.rfind('/')));
    try {
      if (name.ends_with("NUEVA.DB")) {
        engine.Workspaces(0).CreateDatabase(name);
      } else {
        engine.Workspaces(0).OpenDatabase(name);
      }
      ADD_FAILURE() << "opened";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), ErrInvalidPath);
      EXPECT_EQ(e.Description(), JetErrorText(ErrInvalidPath, {name}));
    }
  }
  EXPECT_EQ(kr::testing::NamesIn(deep), std::set<std::string>{"K.DB"});
}

// A database opened to be written is reached as every write is: through no
// link of another user's on the way, its own name included. In a folder
// shared with others (sticky, as such folders are), a link of theirs
// standing for the database's folder or for the database is refused (3051)
// and the file it leads to is left as it was, journal and all; the running
// user's and root's links lead on, and a read-only opening reads anyway.
TEST(Engine, ADatabaseIsWrittenThroughNoLinkOfAnotherUsers) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  TempFolder shared;
  TempFolder elsewhere;  // the other user's choice
  ASSERT_EQ(::chmod(shared.Path().c_str(), 01777), 0);
  {
    DBEngine engine;
    auto made = engine.Workspaces(0).CreateDatabase(elsewhere / "KR000.MDB");
    made->Execute("CREATE TABLE T (k Long)");
  }
  const auto stamp = [&] { return fs::last_write_time(elsewhere / "KR000.MDB"); };
  const auto before = stamp();
  struct Case {
    const char* What;
    std::string Link;    // made in the shared folder
    std::string Target;
    std::string Opened;  // the database's path through it
    bool AnotherUsers;
    int Error;
  };
  const Case cases[] = {
      {"another user's link for its folder", "KR", elsewhere.Path(), "KR/KR000.MDB", true, ErrDatabaseLocked},
      {"another user's link for it", "KR000.MDB", elsewhere / "KR000.MDB", "KR000.MDB", true, ErrDatabaseLocked},
      {"root's link for its folder", "KR", elsewhere.Path(), "KR/KR000.MDB", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string link = shared / c.Link;
    ASSERT_EQ(::symlink(c.Target.c_str(), link.c_str()), 0);
    if (c.AnotherUsers) {
      ASSERT_EQ(::lchown(link.c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);
    }
    DBEngine engine;
    Workspace& ws = engine.Workspaces(0);
    EXPECT_EQ(ErrorNumberOf([&] {
                ws.OpenDatabase(shared / c.Opened)->Execute("INSERT INTO T VALUES (1)");
              }),
              c.Error);
    EXPECT_EQ(ErrorNumberOf([&] { ws.OpenDatabase(shared / c.Opened, false, true)->OpenRecordset("T"); }), 0);
    EXPECT_FALSE(fs::exists(elsewhere / "KR000.MDB-journal"));
    if (c.Error != 0) {
      EXPECT_EQ(stamp(), before);
    }
    fs::remove(link);
  }
  DBEngine engine;
  EXPECT_EQ(RowsOf(*engine.Workspaces(0).OpenDatabase(elsewhere / "KR000.MDB")->OpenRecordset("SELECT count(*) FROM T")),
            std::vector<std::string>{"1"});
}

class Transactions : public DbTest {
 protected:
  Transactions() { Run({"CREATE TABLE CAB (k Text(5), estado Byte)", "INSERT INTO CAB VALUES ('old', 0)"}); }
  Workspace& Ws() { return Engine.Workspaces(0); }
};

TEST_F(Transactions, CommitKeepsAndRollbackUndoes) {
  Ws().BeginTrans();
  Db->Execute("UPDATE CAB SET estado = 9");
  auto rs = Db->OpenRecordset("CAB");
  rs->AddNew();
  rs->Fields("k").SetValue("new");
  rs->Update();
  Db->Execute("CREATE TABLE TMP (a Byte)");
  Ws().Rollback();
  EXPECT_EQ(Rows("SELECT * FROM CAB"), std::vector<std::string>{"old|0"});
  EXPECT_EQ(ErrorNumberOf([&] { Db->TableDefs("TMP"); }), ErrItemNotFound);

  // Nested: the inner rollback undoes its own part only.
  Ws().BeginTrans();
  Db->Execute("INSERT INTO CAB VALUES ('a', 1)");
  Ws().BeginTrans();
  Db->Execute("INSERT INTO CAB VALUES ('b', 1)");
  Ws().Rollback();
  Ws().CommitTrans();
  EXPECT_EQ(Rows("SELECT k FROM CAB ORDER BY k"), (std::vector<std::string>{"a", "old"}));

  EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), ErrNoTransaction);
  EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), ErrNoTransaction);
  for (int i = 0; i < 5; ++i) Ws().BeginTrans();
  EXPECT_EQ(ErrorNumberOf([&] { Ws().BeginTrans(); }), ErrTooManyTransactions);
  for (int i = 0; i < 5; ++i) Ws().Rollback();
}

// A save that fails half-way, undone as a whole: the previous version stays.
TEST_F(Transactions, AFailedSaveLeavesThePreviousVersion) {
  const int error = ErrorNumberOf([&] {
    Atomically(Ws(), [&] {
      Db->Execute("DELETE FROM CAB", dbFailOnError);
      Db->Execute("INSERT INTO CAB VALUES ('new', 0)", dbFailOnError);
      Db->Execute("INSERT INTO CAB VALUES ('toolong', 0)", dbFailOnError);
    });
  });
  EXPECT_EQ(error, ErrFieldTooSmall);
  EXPECT_EQ(Rows("SELECT * FROM CAB"), std::vector<std::string>{"old|0"});
  EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), ErrNoTransaction);  // nothing left open

  EXPECT_EQ(Atomically(Ws(), [&] {
              Db->Execute("UPDATE CAB SET estado = 9");
              return 7;
            }),
            7);
  EXPECT_EQ(Rows("SELECT * FROM CAB"), std::vector<std::string>{"old|9"});
}

TEST_F(Transactions, TheGuardRollsBackWhateverEndsItsScope) {
  {
    Transaction t(Ws());
    Db->Execute("INSERT INTO CAB VALUES ('a', 1)");
  }  // left without Commit
  EXPECT_EQ(Rows("SELECT k FROM CAB"), std::vector<std::string>{"old"});

  // Nested, the inner one is a savepoint: its failure undoes its own part only.
  {
    Transaction outer(Ws(), kWriteLock);
    Db->Execute("INSERT INTO CAB VALUES ('a', 1)");
    EXPECT_EQ(ErrorNumberOf([&] {
                Atomically(Ws(), [&] {
                  Db->Execute("INSERT INTO CAB VALUES ('b', 1)");
                  vb::Raise(3022);
                });
              }),
              3022);
    outer.Commit();
  }
  EXPECT_EQ(Rows("SELECT k FROM CAB ORDER BY k"), (std::vector<std::string>{"a", "old"}));

  // The error that ended the unit is the one told, even when the rollback fails too.
  EXPECT_EQ(ErrorNumberOf([&] {
              Atomically(Ws(), [&] {
                Ws().Rollback();  // the transaction is gone: the guard's own rollback fails
                vb::Raise(ErrFieldTooSmall);
              });
            }),
            ErrFieldTooSmall);
}

// A write transaction ends like any other, and a nested level inside it is a savepoint.
TEST_F(Transactions, AWriteTransactionCommitsAndRollsBackAsAWhole) {
  Ws().BeginWriteTrans();
  Db->Execute("INSERT INTO CAB VALUES ('a', 1)");
  Ws().BeginWriteTrans();
  Db->Execute("INSERT INTO CAB VALUES ('b', 1)");
  Ws().Rollback();
  Ws().CommitTrans();
  Ws().BeginWriteTrans();
  Db->Execute("DELETE FROM CAB");
  Ws().Rollback();
  EXPECT_EQ(Rows("SELECT k FROM CAB ORDER BY k"), (std::vector<std::string>{"a", "old"}));
  EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), ErrNoTransaction);

  // A database opened inside it joins it.
  Ws().CreateDatabase(Folder / "second.mdb")->Execute("CREATE TABLE T (a Byte)");
  Ws().BeginWriteTrans();
  auto second = Ws().OpenDatabase(Folder / "second.mdb");
  second->Execute("INSERT INTO T VALUES (1)");
  Ws().Rollback();
  EXPECT_EQ(second->OpenRecordset("T")->RecordCount(), 0);
}

// The statement hook sees each statement before it runs; one that stops
// there (as a crash would) leaves the statement unrun.
TEST_F(Transactions, TheStatementHookSeesEachStatementBeforeItRuns) {
  std::vector<std::string> seen;
  Db->SetStatementHook([&](std::string_view sql) {
    seen.emplace_back(sql);
    if (sql.find("'stop'") != std::string_view::npos) throw std::runtime_error("stopped");
  });
  Run({"INSERT INTO CAB VALUES ('a', 1)"});
  EXPECT_THROW(Db->Execute("INSERT INTO CAB VALUES ('stop', 2)"), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<std::string>{"INSERT INTO CAB VALUES ('a', 1)", "INSERT INTO CAB VALUES ('stop', 2)"}));
  Db->SetStatementHook({});
  EXPECT_EQ(Rows("SELECT k FROM CAB ORDER BY k"), (std::vector<std::string>{"a", "old"}));
}

TEST(OtherPrograms, ADatabaseHeldExclusivelyIsRefusedWith3051) {
  TempFolder folder;
  const std::string path = folder / "KR000.MDB";
  {
    DBEngine engine;
    engine.Workspaces(0).CreateDatabase(path)->Execute("CREATE TABLE T (a Byte)");
  }
  std::shared_ptr<Database> held;
  DBEngine childEngine;
  WithOtherProgram(
      [&] { held = childEngine.Workspaces(0).OpenDatabase(path, true); },
      [&] {
        DBEngine engine;
        engine.SetLockWaitMs(100);
        try {
          engine.Workspaces(0).OpenDatabase(path);
          ADD_FAILURE() << "opened";
        } catch (const vb::Error& e) {
          EXPECT_EQ(e.Number(), ErrDatabaseLocked);
          EXPECT_NE(e.Description().find("exclusivo"), std::string::npos);
          EXPECT_NE(e.Description().find(path), std::string::npos);
        }
        EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0).OpenDatabase(path, true); }), ErrDatabaseLocked);
      });
  DBEngine engine;
  EXPECT_EQ(engine.Workspaces(0).OpenDatabase(path)->TableDefs().Count(), 1);
}

TEST(OtherPrograms, RowsLockedByAnotherProgramsTransaction) {
  TempFolder folder;
  const std::string path = folder / "KR000.MDB";
  {
    DBEngine engine;
    auto db = engine.Workspaces(0).CreateDatabase(path);
    db->Execute("CREATE TABLE T (a Byte)");
    db->Execute("INSERT INTO T VALUES (1)");
  }
  DBEngine childEngine;
  std::shared_ptr<Database> held;
  WithOtherProgram(
      [&] {
        held = childEngine.Workspaces(0).OpenDatabase(path);
        childEngine.Workspaces(0).BeginTrans();
        held->Execute("INSERT INTO T VALUES (2)");
      },
      [&] {
        DBEngine engine;
        engine.SetLockWaitMs(100);
        auto db = engine.Workspaces(0).OpenDatabase(path);
        auto rs = db->OpenRecordset("T");
        EXPECT_EQ(rs->RecordCount(), 1);  // reading goes on: the other program's row is not committed
        EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO T VALUES (3)"); }), ErrUpdateLocked);
        rs->AddNew();
        rs->Fields("a").SetValue(4);
        EXPECT_EQ(ErrorNumberOf([&] { rs->Update(); }), ErrSaveLocked);
      });
}

TEST(OtherPrograms, AWriteTransactionWaitsForAnotherProgramsWriter) {
  TempFolder folder;
  const std::string path = folder / "KR000.MDB";
  {
    DBEngine engine;
    engine.Workspaces(0).CreateDatabase(path)->Execute("CREATE TABLE T (a Byte)");
  }
  DBEngine childEngine;
  std::shared_ptr<Database> held;
  WithOtherProgram(
      [&] {
        held = childEngine.Workspaces(0).OpenDatabase(path);
        childEngine.Workspaces(0).BeginWriteTrans();
      },
      [&] {
        DBEngine engine;
        engine.SetLockWaitMs(100);
        auto db = engine.Workspaces(0).OpenDatabase(path);
        EXPECT_EQ(db->OpenRecordset("T")->RecordCount(), 0);  // readers go on
        EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0).BeginWriteTrans(); }), ErrUpdateLocked);
        EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0).CommitTrans(); }), ErrNoTransaction);
      });
}

// Two programs that each read the highest number and insert the next one,
// many times at once, never take the same number.
TEST(OtherPrograms, WriteTransactionsOfTwoProgramsTakeTurns) {
  TempFolder folder;
  const std::string path = folder / "KR000.MDB";
  {
    DBEngine engine;
    engine.Workspaces(0).CreateDatabase(path)->Execute("CREATE TABLE T (n Long)");
  }
  constexpr int kEach = 40;
  auto takeNumbers = [&] {
    DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(path);
    for (int i = 0; i < kEach; ++i) {
      engine.Workspaces(0).BeginWriteTrans();
      auto rs = db->OpenRecordset("SELECT max(n) AS m FROM T", dbOpenSnapshot);
      const vb::Variant top = rs->Fields("m").Value();
      const long next = (top.IsNull() ? 0 : vb::CLng(top)) + 1;
      db->Execute("INSERT INTO T VALUES (" + std::to_string(next) + ")");
      engine.Workspaces(0).CommitTrans();
    }
  };
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int status = 0;
      try {
        takeNumbers();
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program failed";
  }
  DBEngine engine;
  auto db = engine.Workspaces(0).OpenDatabase(path);
  auto rs = db->OpenRecordset("SELECT n FROM T ORDER BY n", dbOpenSnapshot);
  std::vector<std::string> expected;
  for (int n = 1; n <= 2 * kEach; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(RowsOf(*rs), expected);
}

TEST(OtherPrograms, TwoExclusiveOpeningsInOneProgram) {
  TempFolder folder;
  DBEngine engine;
  engine.SetLockWaitMs(50);
  engine.Workspaces(0).CreateDatabase(folder / "a.mdb")->Close();
  auto first = engine.Workspaces(0).OpenDatabase(folder / "a.mdb", true);
  // The program's own hold is no other user's lock.
  EXPECT_EQ(ErrorNumberOf([&] { engine.Workspaces(0).OpenDatabase(folder / "a.mdb"); }), ErrFileInUse);
  first->Close();
  engine.Workspaces(0).OpenDatabase(folder / "a.mdb");
}

}  // namespace
}  // namespace dao::testing
