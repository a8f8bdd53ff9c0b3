// What another program's rules and locks and a failing disk leave of a
// statement and of a transaction: a statement that fails leaves nothing of
// itself, a transaction that SQLite ended itself leaves no level and no
// lock, rows undone are never read again, a database that comes or goes
// inside a transaction ends it only with writes of its own, and a
// transaction over several databases is kept whole or says what was kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/platform/db/DbTestSupport.h"
#include "tests/support/FullDisk.h"
#include "tests/support/NotAFile.h"

namespace dao::testing {
namespace {

using kr::testing::FullDisk;

class Failures : public DbTest {
 protected:
  Failures() {
    Run({"CREATE TABLE T (k Long, v Text(10))"});
    for (int k = 1; k <= 4; ++k) Db->Execute("INSERT INTO T VALUES (" + std::to_string(k) + ", 'a')");
    Other("CREATE TABLE Bitacora (k INTEGER); CREATE TABLE U (k INTEGER UNIQUE ON CONFLICT FAIL); "
          "INSERT INTO U VALUES (3)");
  }
  Workspace& Ws() { return Engine.Workspaces(0); }

  /// Runs `sql` on `file` through SQLite itself, as another program would.
  void Other(const std::string& sql, const std::string& file = "test.mdb") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder / file).c_str(), &db), SQLITE_OK);
    detail::RegisterJetFunctions(db);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  /// The rows of `sql` on `file`, read by another program, each as its first column's text.
  std::vector<std::string> OtherRows(const std::string& sql, const std::string& file = "test.mdb") {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open((Folder / file).c_str(), &db);
    detail::RegisterJetFunctions(db);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(stmt) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
  }
  /// True when another program may write `file` now, without waiting.
  bool OtherCanWrite(const std::string& file = "test.mdb") {
    sqlite3* db = nullptr;
    sqlite3_open((Folder / file).c_str(), &db);
    const bool can = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return can;
  }
  /// Runs `check` while another program holds `file` with `sql` (a BEGIN
  /// and what it reads or writes) and keeps its transaction open.
  void WhileOtherHolds(const std::string& sql, const std::string& file, const std::function<void()>& check) {
    sqlite3* held = nullptr;
    WithOtherProgram(
        [&] {
          if (sqlite3_open((Folder / file).c_str(), &held) != SQLITE_OK) throw std::runtime_error(file);
          detail::RegisterJetFunctions(held);
          if (sqlite3_exec(held, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(held);
            throw std::runtime_error(sqlite3_errmsg(held));
          }
        },
        check);
  }
  /// Every row of the three tables.
  std::vector<std::string> State() {
    std::vector<std::string> state;
    for (const char* table : {"Bitacora", "T", "U"}) {
      for (const std::string& row : Rows(std::string("SELECT * FROM ") + table + " ORDER BY 1")) {
        state.push_back(std::string(table) + ":" + row);
      }
    }
    return state;
  }

  /// A unit as the programs begin it: deferred or holding the write lock,
  /// and the level where it is written, the outermost or one inside it.
  struct Unit {
    const char* What;
    bool Write;
    bool Nested;
  };
  static constexpr Unit kUnits[] = {
      {"a unit", false, false},
      {"a write unit", true, false},
      {"a unit, one level down", false, true},
      {"a write unit, one level down", true, true},
  };
  void Begin(const Unit& unit) {
    if (unit.Write) {
      Ws().BeginWriteTrans();
    } else {
      Ws().BeginTrans();
    }
    if (unit.Nested) Ws().BeginTrans();
  }
  /// Commits every level of `unit`; the error of the first commit that fails.
  int Commit(const Unit& unit) {
    return ErrorNumberOf([&] {
      if (unit.Nested) Ws().CommitTrans();
      Ws().CommitTrans();
    });
  }
  /// Rolls back whatever levels are left.
  void RollBackAll() {
    while (Ws().TransactionLevel() > 0) Ws().Rollback();
  }
};

// A rule of another program stops a statement after some of its rows: the
// error it reports is all there is of it, inside a transaction or outside.
TEST_F(Failures, AStatementStoppedPartWayLeavesNothingOfItself) {
  struct Case {
    const char* What;
    const char* Rule;
    std::function<void(Database&)> Action;
    int Error;
  };
  const Case cases[] = {
      {"a trigger's RAISE(FAIL) on the third row",
       "CREATE TRIGGER regla BEFORE UPDATE ON T WHEN new.k = 3 BEGIN SELECT RAISE(FAIL, 'La fila 3 no cambia'); END",
       [](Database& db) { db.Execute("UPDATE T SET v = 'b'"); }, ErrValidationText},
      {"a column's ON CONFLICT FAIL", "CREATE TRIGGER regla AFTER INSERT ON Bitacora BEGIN SELECT 1; END",
       [](Database& db) { db.Execute("INSERT INTO U SELECT k FROM T"); }, ErrDuplicateKey},
      {"a trigger that writes, then fails, on a new record",
       "CREATE TRIGGER regla AFTER INSERT ON T WHEN new.k = 9 "
       "BEGIN INSERT INTO Bitacora VALUES (new.k); SELECT RAISE(FAIL, 'No se admite la fila 9'); END",
       [](Database& db) {
         auto rs = db.OpenRecordset("T", dbOpenTable);
         rs->AddNew();
         rs->Fields("k").SetValue(vb::Variant(9));
         rs->Update();
       },
       ErrValidationText},
      {"a trigger that writes, then fails, on a changed record",
       "CREATE TRIGGER regla BEFORE UPDATE ON T WHEN old.k = 2 "
       "BEGIN INSERT INTO Bitacora VALUES (old.k); SELECT RAISE(FAIL, 'La fila 2 no cambia'); END",
       [](Database& db) {
         auto rs = db.OpenRecordset("SELECT * FROM T WHERE k = 2", dbOpenDynaset);
         rs->Edit();
         rs->Fields("v").SetValue(vb::Variant("b"));
         rs->Update();
       },
       ErrValidationText},
      {"a trigger that writes, then fails, on a deleted record",
       "CREATE TRIGGER regla BEFORE DELETE ON T WHEN old.k = 2 "
       "BEGIN INSERT INTO Bitacora VALUES (old.k); SELECT RAISE(FAIL, 'La fila 2 se queda'); END",
       [](Database& db) {
         auto rs = db.OpenRecordset("SELECT * FROM T WHERE k = 2", dbOpenDynaset);
         rs->Delete();
       },
       ErrValidationText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Other(c.Rule);
    const std::vector<std::string> before = State();
    EXPECT_EQ(ErrorNumberOf([&] { c.Action(*Db); }), c.Error);
    EXPECT_EQ(State(), before);

    Ws().BeginTrans();
    Db->Execute("INSERT INTO Bitacora VALUES (100)");
    EXPECT_EQ(ErrorNumberOf([&] { c.Action(*Db); }), c.Error);
    Ws().CommitTrans();
    std::vector<std::string> kept = before;
    kept.insert(kept.begin(), "Bitacora:100");
    EXPECT_EQ(State(), kept);
    Db->Execute("DELETE FROM Bitacora");
    Other("DROP TRIGGER regla");
  }
}

// What a rollback undid is never read again, however the same query is asked.
TEST_F(Failures, RowsRolledBackAreNeverReadAgain) {
  const char* kQuery = "SELECT k FROM T ORDER BY k";
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "the inner level of two" : "a whole transaction");
    Ws().BeginWriteTrans();
    if (nested) Ws().BeginTrans();
    Db->Execute("INSERT INTO T VALUES (7, 'nueva')");
    auto inside = Db->OpenRecordset(kQuery, dbOpenDynaset);
    inside->MoveLast();
    ASSERT_EQ(inside->RecordCount(), 5);
    Ws().Rollback();
    auto after = Db->OpenRecordset(kQuery, dbOpenDynaset);
    after->MoveLast();
    EXPECT_EQ(after->RecordCount(), 4);
    EXPECT_EQ(Show(after->Fields("k").Value()), "4");
    inside->Requery();
    inside->MoveLast();
    EXPECT_EQ(inside->RecordCount(), 4);
    if (nested) Ws().CommitTrans();
  }
}

// SQLite ends a transaction itself when a trigger says RAISE(ROLLBACK): the
// work is undone in every database of the workspace, the error told, and
// nothing is left open or locked; what comes next starts anew.
TEST_F(Failures, ATransactionSQLiteEndedItselfLeavesNoLevelAndNoLock) {
  Other("CREATE TRIGGER anula BEFORE INSERT ON T WHEN new.k = 99 "
        "BEGIN SELECT RAISE(ROLLBACK, 'Anulado por otro programa'); END");
  Ws().CreateDatabase(Folder / "second.mdb")->Execute("CREATE TABLE S (a Long)");
  auto second = Ws().OpenDatabase(Folder / "second.mdb");
  const std::vector<std::string> before = State();
  auto failing = [&] {
    Db->Execute("INSERT INTO T VALUES (5, 'b')");
    EXPECT_EQ(second->OpenRecordset("S")->RecordCount(), 0);
    Db->Execute("INSERT INTO T VALUES (99, 'c')");
  };
  struct Case {
    const char* What;
    std::function<void()> Unit;
  };
  const Case cases[] = {
      {"a write transaction", [&] { Atomically(Ws(), failing, kWriteLock); }},
      {"a transaction", [&] { Atomically(Ws(), failing); }},
      {"a transaction inside another", [&] { Atomically(Ws(), [&] { Atomically(Ws(), failing); }, kWriteLock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      c.Unit();
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), ErrValidationText);
      EXPECT_EQ(e.Description(), "Anulado por otro programa");
    }
    EXPECT_EQ(Ws().TransactionLevel(), 0);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(second->OpenRecordset("S")->RecordCount(), 0);
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_TRUE(OtherCanWrite("second.mdb"));
  }

  // Rolled back by hand, quietly.
  Ws().BeginTrans();
  EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (99, 'c')"); }), ErrValidationText);
  EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
  EXPECT_EQ(Ws().TransactionLevel(), 0);

  // Committed though it failed: nothing is kept, the commit says so, and
  // as after any failed commit the level is left to the program's rollback.
  Ws().BeginWriteTrans();
  Db->Execute("INSERT INTO T VALUES (5, 'b')");
  EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (99, 'c')"); }), ErrValidationText);
  EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), ErrNoTransaction);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Ws().TransactionLevel(), 1);
  EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
  EXPECT_EQ(Ws().TransactionLevel(), 0);

  // A database opened next holds no lock, and takes no write until the
  // program ends the transaction; the next write transaction holds the lock again.
  Ws().BeginWriteTrans();
  EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (99, 'c')"); }), ErrValidationText);
  Ws().CreateDatabase(Folder / "third.mdb")->Close();
  auto third = Ws().OpenDatabase(Folder / "third.mdb");
  EXPECT_TRUE(OtherCanWrite("third.mdb"));
  EXPECT_EQ(ErrorNumberOf([&] { third->Execute("CREATE TABLE V (a Long)"); }), ErrNoTransaction);
  Ws().Rollback();
  Ws().BeginWriteTrans();
  EXPECT_EQ(Ws().TransactionLevel(), 1);
  EXPECT_FALSE(OtherCanWrite());
  Db->Execute("INSERT INTO T VALUES (6, 'd')");
  Ws().CommitTrans();
  EXPECT_TRUE(OtherCanWrite());
  EXPECT_TRUE(OtherCanWrite("third.mdb"));
  EXPECT_EQ(Rows("SELECT count(*) FROM T WHERE k = 6"), std::vector<std::string>{"1"});
}

// Once SQLite has ended a transaction that the program still holds, a write
// would be kept at once, on its own: it is refused, saying why, and the
// program's own rollback then leaves nothing. The write goes through
// Execute or a recordset, to the database SQLite ended or to another one of
// the workspace, at once after the end.
TEST_F(Failures, AWriteAfterSQLiteEndedTheTransactionIsRefusedAndKeepsNothing) {
  Other("CREATE TRIGGER anula BEFORE INSERT ON T WHEN new.k = 99 "
        "BEGIN SELECT RAISE(ROLLBACK, 'Anulado por otro programa'); END");
  // A table's row in the layer's catalog, refused by another program.
  Other("CREATE TRIGGER sin_catalogo BEFORE INSERT ON _dao_fields WHEN new.tbl = 'Hecha' "
        "BEGIN SELECT RAISE(ROLLBACK, 'Catálogo anulado'); END");
  {
    auto made = Ws().CreateDatabase(Folder / "second.mdb");
    made->Execute("CREATE TABLE S (a Long)");
    made->Execute("CREATE TABLE T (k Long, v Text(10))");
    for (int k = 1; k <= 4; ++k) made->Execute("INSERT INTO T VALUES (" + std::to_string(k) + ", 'a')");
  }
  auto second = Ws().OpenDatabase(Folder / "second.mdb");
  const std::vector<std::string> before = State();
  // What another program reads of the unit's rows and of a table made in it, in both files.
  auto seenByOthers = [&] {
    std::vector<std::string> seen;
    for (const char* file : {"test.mdb", "second.mdb"}) {
      for (const std::string& row : OtherRows("SELECT 'T:' || k FROM T WHERE k IN (5, 7) UNION ALL "
                                              "SELECT 'T:' || v FROM T WHERE k = 2 AND v <> 'a' UNION ALL "
                                              "SELECT 'T:' || count(*) FROM T HAVING count(*) <> 4 UNION ALL "
                                              "SELECT name FROM sqlite_schema WHERE name IN ('Nueva', 'Hecha')",
                                              file)) {
        seen.push_back(std::string(file) + " " + row);
      }
    }
    for (const std::string& row : OtherRows("SELECT 'S:' || a FROM S", "second.mdb")) seen.push_back(row);
    return seen;
  };
  EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("CREATE TABLE Hecha (a Long)"); }), ErrValidationText);
  EXPECT_EQ(seenByOthers(), std::vector<std::string>{});

  struct Ending {
    const char* What;
    std::function<void()> End;
    int Error;
    const char* Why;
  };
  const Ending endings[] = {
      {"a trigger's RAISE(ROLLBACK)", [&] { Db->Execute("INSERT INTO T VALUES (99, 'c')"); }, ErrValidationText,
       "Anulado por otro programa"},
      {"a full disk",
       [&] {
         FullDisk full;
         for (int k = 0; k < 3000; ++k) Db->Execute("INSERT INTO Bitacora VALUES (" + std::to_string(k) + ")");
       },
       ErrDiskFull, "No hay suficiente espacio en disco."},
      {"a table's catalog row refused", [&] { Db->Execute("CREATE TABLE Hecha (a Long)"); }, ErrValidationText,
       "Catálogo anulado"},
  };
  struct Write {
    const char* What;
    std::function<void(Database&)> Action;
  };
  const Write writes[] = {
      {"Execute", [](Database& db) { db.Execute("INSERT INTO T VALUES (7, 'x')"); }},
      {"a recordset's AddNew",
       [](Database& db) {
         auto rs = db.OpenRecordset("T", dbOpenTable);
         rs->AddNew();
         rs->Fields("k").SetValue(vb::Variant(7));
         rs->Update();
       }},
      {"a recordset's Edit",
       [](Database& db) {
         auto rs = db.OpenRecordset("SELECT * FROM T WHERE k = 2", dbOpenDynaset);
         rs->Edit();
         rs->Fields("v").SetValue(vb::Variant("editada"));
         rs->Update();
       }},
      {"a recordset's Delete",
       [](Database& db) {
         auto rs = db.OpenRecordset("SELECT * FROM T WHERE k = 2", dbOpenDynaset);
         rs->Delete();
       }},
      {"a table made", [](Database& db) { db.Execute("CREATE TABLE Nueva (a Long)"); }},
  };
  for (const Ending& ending : endings) {
    for (const Write& write : writes) {
      for (Database* target : {Db.get(), second.get()}) {
        for (bool nested : {false, true}) {
          SCOPED_TRACE(std::string(ending.What) + ", then " + write.What + (target == Db.get() ? "" : " elsewhere") +
                       (nested ? ", one level down" : ""));
          Ws().BeginTrans();
          Db->Execute("INSERT INTO T VALUES (5, 'b')");
          EXPECT_EQ(second->OpenRecordset("S")->RecordCount(), 0);
          if (nested) Ws().BeginTrans();
          EXPECT_EQ(ErrorNumberOf(ending.End), ending.Error);

          try {
            write.Action(*target);
            ADD_FAILURE() << "the write was taken";
          } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), ErrNoTransaction);
            EXPECT_NE(e.Description().find("anuló"), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(ending.Why), std::string::npos) << e.Description();
          }
          EXPECT_EQ(seenByOthers(), std::vector<std::string>{});

          if (nested) {
            EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
          }
          EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
          EXPECT_EQ(Ws().TransactionLevel(), 0);
          EXPECT_EQ(State(), before);
          EXPECT_EQ(seenByOthers(), std::vector<std::string>{});
          EXPECT_TRUE(OtherCanWrite());
          EXPECT_TRUE(OtherCanWrite("second.mdb"));
        }
      }
    }
  }
}

// A unit is kept whole or not at all, whatever comes between its end and
// the program's commit: the database SQLite ended closed, the database
// that holds its changes closed, an inner unit's commit refused. The commit
// then says the unit was not kept (3034), nothing of it is, and neither
// is anything written at a close meanwhile.
TEST_F(Failures, AUnitEndedOnTheWayIsNeverKeptInPart) {
  Other("CREATE TRIGGER anula BEFORE INSERT ON T WHEN new.k = 99 "
        "BEGIN SELECT RAISE(ROLLBACK, 'Anulado por otro programa'); END");
  for (const char* file : {"second.mdb", "third.mdb"}) {
    Ws().CreateDatabase(Folder / file)->Execute("CREATE TABLE S (a Long)");
  }
  // A table of rows not yet measured: a close outside a transaction would keep their statistics.
  Other("CREATE TRIGGER anula BEFORE INSERT ON S WHEN new.a = 99 "
        "BEGIN SELECT RAISE(ROLLBACK, 'Anulado por otro programa'); END; "
        "CREATE TABLE R (a INTEGER); INSERT INTO R VALUES (1), (2), (3)", "third.mdb");
  const std::vector<std::string> before = State();
  auto keptBy = [&](const char* file) { return OtherRows("SELECT count(*) FROM S", file).at(0); };

  struct Case {
    const char* What;
    std::function<void(std::shared_ptr<Database>& third)> Between;
  };
  const Case cases[] = {
      {"the ended database closed",
       [&](std::shared_ptr<Database>& third) {
         third->Execute("INSERT INTO S VALUES (1)");
         EXPECT_EQ(ErrorNumberOf([&] { third->Execute("INSERT INTO S VALUES (99)"); }), ErrValidationText);
         third->Close();
       }},
      {"the database of its changes closed",
       [&](std::shared_ptr<Database>& third) {
         third->Execute("INSERT INTO S VALUES (1)");
         third.reset();
       }},
      {"an inner unit's commit refused",
       [&](std::shared_ptr<Database>&) {
         Db->Execute("INSERT INTO T VALUES (5, 'b')");
         try {
           Atomically(Ws(), [&] {
             EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (99, 'c')"); }), ErrValidationText);
           });
           ADD_FAILURE() << "the inner unit was kept";
         } catch (const vb::Error& e) {
           EXPECT_EQ(e.Number(), ErrNoTransaction);
           EXPECT_NE(e.Description().find("Anulado por otro programa"), std::string::npos) << e.Description();
         }
         EXPECT_EQ(Ws().TransactionLevel(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Other("DROP TABLE IF EXISTS sqlite_stat1", "third.mdb");
    auto second = Ws().OpenDatabase(Folder / "second.mdb");
    auto third = Ws().OpenDatabase(Folder / "third.mdb");
    Ws().BeginTrans();
    // The other databases of the unit are read in it.
    EXPECT_EQ(Rows("SELECT count(*) FROM T"), std::vector<std::string>{"4"});
    EXPECT_EQ(second->OpenRecordset("S")->RecordCount(), 0);
    c.Between(third);
    EXPECT_EQ(ErrorNumberOf([&] { second->Execute("INSERT INTO S VALUES (2)"); }), ErrNoTransaction);
    EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), ErrNoTransaction);
    EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
    EXPECT_EQ(Ws().TransactionLevel(), 0);
    EXPECT_EQ(State(), before);
    for (const char* file : {"second.mdb", "third.mdb"}) EXPECT_EQ(keptBy(file), "0") << file;
    EXPECT_EQ(OtherRows("SELECT count(*) FROM sqlite_schema WHERE name = 'sqlite_stat1'", "third.mdb").at(0), "0");
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_TRUE(OtherCanWrite("second.mdb"));
    EXPECT_TRUE(OtherCanWrite("third.mdb"));
  }
}

// When a unit ends on the way, it ends in every database at once, before
// the program's next call: no other database keeps a lock of it meanwhile
// (another program may write it while a message about the failure is up),
// and a write anywhere is refused (3034) before anything of it runs: it
// waits for no other program's lock and asks nothing of a recordset first.
TEST_F(Failures, AUnitEndsInEveryDatabaseAtOnce) {
  Other("CREATE TRIGGER anula BEFORE INSERT ON T WHEN new.k = 99 "
        "BEGIN SELECT RAISE(ROLLBACK, 'Anulado por otro programa'); END");
  for (const char* file : {"second.mdb", "third.mdb"}) {
    Ws().CreateDatabase(Folder / file)->Execute("CREATE TABLE S (a Long)");
  }
  const std::vector<std::string> before = State();
  struct Ending {
    const char* What;
    std::function<void(std::shared_ptr<Database>& third)> End;
  };
  const Ending endings[] = {
      {"a trigger's RAISE(ROLLBACK)",
       [&](std::shared_ptr<Database>&) {
         Db->Execute("INSERT INTO T VALUES (5, 'b')");
         EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (99, 'c')"); }), ErrValidationText);
       }},
      {"a full disk",
       [&](std::shared_ptr<Database>&) {
         FullDisk full;
         EXPECT_EQ(ErrorNumberOf([&] {
                     for (int k = 0; k < 3000; ++k) Db->Execute("INSERT INTO Bitacora VALUES (" + std::to_string(k) + ")");
                   }),
                   ErrDiskFull);
       }},
      {"the database of its changes closed",
       [&](std::shared_ptr<Database>& third) {
         third->Execute("INSERT INTO S VALUES (1)");
         third->Close();
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.What);
    auto second = Ws().OpenDatabase(Folder / "second.mdb");
    auto third = Ws().OpenDatabase(Folder / "third.mdb");
    // The write lock of every database, from the unit's start.
    Ws().BeginWriteTrans();
    auto snapshot = Db->OpenRecordset("SELECT * FROM T", dbOpenSnapshot);
    EXPECT_FALSE(OtherCanWrite("second.mdb"));
    ending.End(third);
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_TRUE(OtherCanWrite("second.mdb"));
    WhileOtherHolds("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM T", "test.mdb", [&] {
      EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (7, 'x')"); }), ErrNoTransaction);
      EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("UPDATE T SET v = 'x' WHERE k = 1"); }), ErrNoTransaction);
      EXPECT_EQ(ErrorNumberOf([&] { snapshot->Edit(); }), ErrNoTransaction);
    });
    EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
    EXPECT_EQ(Ws().TransactionLevel(), 0);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(OtherRows("SELECT count(*) FROM S", "third.mdb").at(0), "0");
  }
}

// A rollback has no other program to wait for: while another program reads
// the database, it undoes the unit at once and leaves no lock behind.
TEST_F(Failures, ARollbackWhileAnotherProgramReadsUndoesTheUnitAndLeavesNoLock) {
  const std::vector<std::string> before = State();
  for (const Unit& unit : kUnits) {
    SCOPED_TRACE(unit.What);
    WhileOtherHolds("BEGIN; SELECT count(*) FROM T", "test.mdb", [&] {
      Begin(unit);
      Db->Execute("INSERT INTO T VALUES (5, 'b')");
      Db->Execute("UPDATE T SET v = 'z' WHERE k = 2");
      for (int level = unit.Nested ? 2 : 1; level > 0; --level) {
        EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
      }
      EXPECT_EQ(Ws().TransactionLevel(), 0);
    });
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(OtherCanWrite());
  }
}

// A database that cannot be opened, or cannot join a unit, fails with its
// own error, at whatever step of its opening: the unit goes on as it was
// and keeps what it wrote.
TEST_F(Failures, ADatabaseThatCannotJoinAUnitLeavesItAsItWas) {
  Ws().CreateDatabase(Folder / "b.mdb")->Execute("CREATE TABLE S (a Long)");
  Ws().CreateDatabase(Folder / "journal.mdb")->Close();
  std::ofstream(Folder / "texto.mdb") << std::string(200, 'x');
  std::ofstream(Folder / "vacio.mdb").flush();
  const std::string b = Folder / "b.mdb";
  // A second name for a database, and a path longer than SQLite takes.
  Ws().CreateDatabase(Folder / "uno.mdb")->Close();
  ASSERT_EQ(::link((Folder / "uno.mdb").c_str(), (Folder / "dos.mdb").c_str()), 0);
  std::string deep = Folder.Path();
  while (deep.size() < 600) {
    deep += "/" + std::string(100, 'c');
    std::filesystem::create_directory(deep);
  }
  std::filesystem::copy_file(b, deep + "/b.mdb");
  struct Case {
    const char* What;
    const char* Held;  // another program's hold on b.mdb meanwhile, or nullptr
    std::function<std::shared_ptr<Database>()> Open;
    int Error;       // in a unit
    int WriteError;  // in a write unit
  };
  const Case cases[] = {
      {"a file that is not there", nullptr, [&] { return Ws().OpenDatabase(Folder / "nohay.mdb"); }, ErrFileNotFound,
       ErrFileNotFound},
      {"a folder that is not there", nullptr, [&] { return Ws().OpenDatabase(Folder / "nohay/b.mdb"); },
       ErrInvalidPath, ErrInvalidPath},
      {"a file that is no database", nullptr, [&] { return Ws().OpenDatabase(Folder / "texto.mdb"); },
       ErrUnrecognizedFormat, ErrUnrecognizedFormat},
      {"an empty file", nullptr, [&] { return Ws().OpenDatabase(Folder / "vacio.mdb"); }, ErrUnrecognizedFormat,
       ErrUnrecognizedFormat},
      {"a folder at its name", nullptr, [&] { return Ws().OpenDatabase(Folder.Path()); }, ErrInvalidPath,
       ErrInvalidPath},
      {"a NUL in its name", nullptr,
       [&] { return Ws().OpenDatabase(b + std::string(1, '\0') + "x"); }, ErrInvalidPath, ErrInvalidPath},
      {"a folder at its journal's name", nullptr,
       [&] {
         kr::testing::Planted planted(kr::testing::NotAFile::Folder, Folder / "journal.mdb-journal");
         return Ws().OpenDatabase(Folder / "journal.mdb");
       },
       ErrDiskIo, ErrDiskIo},
      {"one made where one is", nullptr, [&] { return Ws().CreateDatabase(b); }, ErrDatabaseExists,
       ErrDatabaseExists},
      {"a file with a second name", nullptr, [&] { return Ws().OpenDatabase(Folder / "dos.mdb"); }, ErrFileInUse,
       ErrFileInUse},
      {"a path longer than SQLite takes", nullptr, [&] { return Ws().OpenDatabase(deep + "/b.mdb"); },
       ErrInvalidPath, ErrInvalidPath},
      {"one made at a path longer than SQLite takes", nullptr, [&] { return Ws().CreateDatabase(deep + "/c.mdb"); },
       ErrInvalidPath, ErrInvalidPath},
      {"held exclusively by another program", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE",
       [&] { return Ws().OpenDatabase(b); }, ErrDatabaseLocked, ErrDatabaseLocked},
      {"written by another program", "BEGIN IMMEDIATE; INSERT INTO S VALUES (7)", [&] { return Ws().OpenDatabase(b); },
       0, ErrUpdateLocked},
      {"read-only, written by another program", "BEGIN IMMEDIATE; INSERT INTO S VALUES (7)",
       [&] { return Ws().OpenDatabase(b, false, true); }, 0, 0},
      {"the unit's own database, opened again", nullptr, [&] { return Ws().OpenDatabase(Folder / "test.mdb"); }, 0, 0},
      {"the unit's own database, opened exclusively", nullptr,
       [&] { return Ws().OpenDatabase(Folder / "test.mdb", true); }, ErrFileInUse, ErrFileInUse},
  };
  const std::vector<std::string> before = State();
  for (const Case& c : cases) {
    for (const Unit& unit : kUnits) {
      SCOPED_TRACE(std::string(c.What) + ", in " + unit.What);
      auto tried = [&] {
        Begin(unit);
        Db->Execute("INSERT INTO T VALUES (5, 'b')");
        std::shared_ptr<Database> opened;
        const int error = ErrorNumberOf([&] { opened = c.Open(); });
        EXPECT_EQ(error, unit.Write ? c.WriteError : c.Error);
        EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (6, 'c')"); }), 0);
        EXPECT_EQ(Commit(unit), 0);
        RollBackAll();
      };
      if (c.Held) {
        WhileOtherHolds(c.Held, "b.mdb", tried);
      } else {
        tried();
      }
      std::vector<std::string> kept = before;
      kept.insert(kept.begin() + 4, {"T:5|b", "T:6|c"});
      EXPECT_EQ(State(), kept);
      EXPECT_EQ(OtherRows("SELECT count(*) FROM S", "b.mdb").at(0), "0");
      EXPECT_TRUE(OtherCanWrite());
      EXPECT_TRUE(OtherCanWrite("b.mdb"));
      Db->Execute("DELETE FROM T WHERE k > 4");
    }
  }
}

// Closing a database inside a unit undoes its part of it, and only that:
// one that holds none of the unit's changes (untouched, read, a recordset
// still open over it, a write refused, a write that changed no row, a
// write an inner level undid) leaves the unit to go on and keep what it
// wrote elsewhere; one that holds its changes ends the unit whole. Closed
// by Close or let go by its last holder, opened before the unit or inside it.
TEST_F(Failures, ClosingADatabaseInsideAUnitEndsItOnlyWhenItWrote) {
  {
    auto made = Ws().CreateDatabase(Folder / "b.mdb");
    made->Execute("CREATE TABLE S (a Long, CONSTRAINT PK_S PRIMARY KEY (a))");
    for (int a = 1; a <= 3; ++a) made->Execute("INSERT INTO S VALUES (" + std::to_string(a) + ")");
  }
  using Use = std::function<std::shared_ptr<Recordset>(Database&)>;
  struct Shape {
    const char* What;
    bool ReadOnly;
    Use Used;
    bool Wrote;
  };
  auto read = [](int type) -> Use {
    return [type](Database& db) {
      auto rs = db.OpenRecordset("SELECT a FROM S", type);
      while (!rs->EOF_()) rs->MoveNext();
      return nullptr;
    };
  };
  auto run = [](const char* sql, int error) -> Use {
    return [sql, error](Database& db) {
      EXPECT_EQ(ErrorNumberOf([&] { db.Execute(sql); }), error) << sql;
      return nullptr;
    };
  };
  const Shape shapes[] = {
      {"untouched", false, [](Database&) { return nullptr; }, false},
      {"read-only, untouched", true, [](Database&) { return nullptr; }, false},
      {"read-only, a snapshot read", true, read(dbOpenSnapshot), false},
      {"a forward-only list read", false, read(dbOpenForwardOnly), false},
      {"a snapshot read", false, read(dbOpenSnapshot), false},
      {"a table recordset still open", false,
       [](Database& db) {
         auto rs = db.OpenRecordset("S", dbOpenTable);
         rs->MoveNext();
         return rs;
       },
       false},
      {"a forward-only list still half read", false,
       [](Database& db) {
         auto rs = db.OpenRecordset("SELECT a FROM S", dbOpenForwardOnly);
         rs->MoveNext();
         return rs;
       },
       false},
      {"a write refused", false, run("INSERT INTO S VALUES (1)", ErrDuplicateKey), false},
      {"a write that changed no row", false, run("UPDATE S SET a = 9 WHERE a = 99", 0), false},
      {"a write an inner level undid", false,
       [this](Database& db) {
         Ws().BeginTrans();
         db.Execute("INSERT INTO S VALUES (9)");
         Ws().Rollback();
         return nullptr;
       },
       false},
      {"a row written", false, run("INSERT INTO S VALUES (9)", 0), true},
      {"a row added through a recordset still open", false,
       [](Database& db) {
         auto rs = db.OpenRecordset("S", dbOpenTable);
         rs->AddNew();
         rs->Fields("a").SetValue(vb::Variant(9));
         rs->Update();
         return rs;
       },
       true},
      {"a table made", false, run("CREATE TABLE Nueva (a Long)", 0), true},
  };
  const std::vector<std::string> before = State();
  const std::vector<std::string> bBefore = OtherRows("SELECT a FROM S ORDER BY a", "b.mdb");
  for (const Shape& shape : shapes) {
    for (const Unit& unit : kUnits) {
      for (bool inside : {false, true}) {
        for (bool released : {false, true}) {
          SCOPED_TRACE(std::string(shape.What) + ", in " + unit.What + (inside ? ", opened inside it" : "") +
                       (released ? ", let go by its last holder" : ", closed"));
          auto open = [&] { return Ws().OpenDatabase(Folder / "b.mdb", false, shape.ReadOnly); };
          std::shared_ptr<Database> b = inside ? nullptr : open();
          Begin(unit);
          if (inside) b = open();
          std::shared_ptr<Recordset> still = shape.Used(*b);
          // The unit writes its own database unless the closed one holds its changes.
          if (!shape.Wrote) Db->Execute("INSERT INTO T VALUES (5, 'b')");
          if (released) {
            b.reset();
          } else {
            b->Close();
          }
          still.reset();
          EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (6, 'c')"); }),
                    shape.Wrote ? ErrNoTransaction : 0);
          EXPECT_EQ(Commit(unit), shape.Wrote ? ErrNoTransaction : 0);
          EXPECT_EQ(ErrorNumberOf([&] { RollBackAll(); }), 0);
          std::vector<std::string> kept = before;
          if (!shape.Wrote) kept.insert(kept.begin() + 4, {"T:5|b", "T:6|c"});
          EXPECT_EQ(State(), kept);
          EXPECT_EQ(OtherRows("SELECT a FROM S ORDER BY a", "b.mdb"), bBefore);
          EXPECT_EQ(OtherRows("SELECT count(*) FROM sqlite_schema WHERE name = 'Nueva'", "b.mdb").at(0), "0");
          EXPECT_TRUE(OtherCanWrite());
          EXPECT_TRUE(OtherCanWrite("b.mdb"));
          Db->Execute("DELETE FROM T WHERE k > 4");
        }
      }
    }
  }
}

// A unit that reads one database and writes another is kept whole or not
// at all when its database cannot keep it at the commit (another program
// reads it, another program's relationship refuses its rows): nothing is
// kept, and the level stays. The commit tried again once it can keeps the
// whole unit; a rollback at once, or the guard's, undoes the whole unit.
TEST_F(Failures, AUnitWhoseCommitFailsKeepsNothingUntilItIsCommittedAgain) {
  {
    auto made = Ws().CreateDatabase(Folder / "b.mdb");
    made->Execute("CREATE TABLE S (a Long)");
  }
  Other("CREATE TABLE Cabeza (k INTEGER PRIMARY KEY); "
        "CREATE TABLE Diferido (k INTEGER REFERENCES Cabeza (k) DEFERRABLE INITIALLY DEFERRED)",
        "b.mdb");
  auto b = Ws().OpenDatabase(Folder / "b.mdb");
  struct Stop {
    const char* What;
    const char* Reader;  // another program's read of b.mdb that lasts across the commit, or nullptr
    const char* Broken;  // a write of the unit to b.mdb that a relationship refuses at the commit
    int Error;
  };
  const Stop stops[] = {
      {"another program reads the unit's database", "BEGIN; SELECT count(*) FROM S", nullptr, ErrUpdateLocked},
      {"a relationship refuses the unit's rows", nullptr, "INSERT INTO Diferido VALUES (1)", ErrRelatedRecord},
  };
  enum class Then { CommitAgain, RollBack, Guard };
  const std::pair<Then, const char*> thens[] = {
      {Then::CommitAgain, "committed again once it can"}, {Then::RollBack, "rolled back"}, {Then::Guard, "a guard"}};
  const std::vector<std::string> before = State();
  for (const Stop& stop : stops) {
    for (const auto& [then, thenWhat] : thens) {
      for (const Unit& unit : kUnits) {
        SCOPED_TRACE(std::string(stop.What) + ", " + thenWhat + ", " + unit.What);
        auto writes = [&] {
          EXPECT_EQ(Rows("SELECT count(*) FROM T"), std::vector<std::string>{"4"});
          b->Execute("INSERT INTO S VALUES (1)");
          if (stop.Broken) b->Execute(stop.Broken);
        };
        auto committed = [&] {
          if (then == Then::Guard) {
            EXPECT_EQ(ErrorNumberOf([&] {
                        Atomically(
                            Ws(), [&] { Atomically(Ws(), writes); },
                            unit.Write ? kWriteLock : TransactionLock::Deferred);
                      }),
                      stop.Error);
          } else {
            Begin(unit);
            writes();
            if (unit.Nested) Ws().CommitTrans();
            EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), stop.Error);
            if (then == Then::RollBack) {
              EXPECT_EQ(ErrorNumberOf([&] { Ws().Rollback(); }), 0);
            }
          }
        };
        if (stop.Reader) {
          WhileOtherHolds(stop.Reader, "b.mdb", committed);
        } else {
          committed();
        }
        bool whole = false;
        if (then == Then::CommitAgain) {
          if (stop.Broken) b->Execute("DELETE FROM Diferido");
          EXPECT_EQ(ErrorNumberOf([&] { Ws().CommitTrans(); }), 0);
          whole = true;
        }
        EXPECT_EQ(Ws().TransactionLevel(), 0);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(OtherRows("SELECT count(*) FROM S", "b.mdb").at(0), whole ? "1" : "0");
        EXPECT_EQ(OtherRows("SELECT count(*) FROM Diferido", "b.mdb").at(0), "0");
        EXPECT_TRUE(OtherCanWrite());
        EXPECT_TRUE(OtherCanWrite("b.mdb"));
        RollBackAll();
        b->Execute("DELETE FROM S");
      }
    }
  }
}

// A unit writes one database; it reads any. A write to a second database
// while the unit holds changes in another is refused at once (3246, naming
// both), whatever writes it, changes nothing there and takes no lock of
// it; the unit goes on and keeps its own. Once an inner level undid every
// change, another database may take the unit's writes. A database whose
// write in the unit changed nothing (refused, or of no row) holds none of
// its changes: another database takes them, and the first holds up no
// commit while another program reads it.
TEST_F(Failures, AUnitWritesOneDatabase) {
  {
    auto made = Ws().CreateDatabase(Folder / "b.mdb");
    made->Execute("CREATE TABLE S (a Long, n Text(5), CONSTRAINT PK_S PRIMARY KEY (a))");
    made->Execute("INSERT INTO S VALUES (1, 'uno')");
  }
  auto b = Ws().OpenDatabase(Folder / "b.mdb");
  auto bRows = [&] { return OtherRows("SELECT a || n FROM S ORDER BY a", "b.mdb"); };
  const std::vector<std::string> bBefore = bRows();
  struct Write {
    const char* What;
    std::function<void()> Action;
  };
  const Write writes[] = {
      {"Execute", [&] { b->Execute("INSERT INTO S VALUES (2, 'dos')"); }},
      {"a recordset's AddNew", [&] { b->OpenRecordset("S", dbOpenTable)->AddNew(); }},
      {"a recordset's Edit", [&] { b->OpenRecordset("SELECT * FROM S", dbOpenDynaset)->Edit(); }},
      {"a recordset's Delete", [&] { b->OpenRecordset("SELECT * FROM S", dbOpenDynaset)->Delete(); }},
      {"a table made", [&] { b->Execute("CREATE TABLE Nueva (a Long)"); }},
      {"a field's rule", [&] { b->TableDefs("S")->Fields("n").SetAllowZeroLength(true); }},
  };
  const std::vector<std::string> before = State();
  for (const Write& write : writes) {
    for (const Unit& unit : kUnits) {
      SCOPED_TRACE(std::string(write.What) + ", in " + unit.What);
      Begin(unit);
      EXPECT_EQ(b->OpenRecordset("S")->RecordCount(), 1);
      Db->Execute("INSERT INTO T VALUES (5, 'b')");
      try {
        write.Action();
        ADD_FAILURE() << "the write was taken";
      } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), ErrNotInTransaction);
        EXPECT_EQ(e.Description(), JetErrorText(ErrNotInTransaction, {Db->Name(), b->Name()}));
      }
      // No lock taken for it: another program writes the second database meanwhile.
      if (!unit.Write) {
        EXPECT_TRUE(OtherCanWrite("b.mdb"));
      }
      Db->Execute("INSERT INTO T VALUES (6, 'c')");
      EXPECT_EQ(b->OpenRecordset("S")->RecordCount(), 1);
      EXPECT_EQ(Commit(unit), 0);
      EXPECT_EQ(Ws().TransactionLevel(), 0);
      std::vector<std::string> kept = before;
      kept.insert(kept.begin() + 4, {"T:5|b", "T:6|c"});
      EXPECT_EQ(State(), kept);
      EXPECT_EQ(bRows(), bBefore);
      EXPECT_EQ(OtherRows("SELECT count(*) FROM sqlite_schema WHERE name = 'Nueva'", "b.mdb").at(0), "0");
      Db->Execute("DELETE FROM T WHERE k > 4");
    }
  }

  // Changes undone by an inner level leave the unit's writes free to go elsewhere.
  for (const Unit& unit : kUnits) {
    SCOPED_TRACE(std::string("an inner level undone, in ") + unit.What);
    Begin(unit);
    Ws().BeginTrans();
    Db->Execute("INSERT INTO T VALUES (5, 'b')");
    Ws().Rollback();
    b->Execute("INSERT INTO S VALUES (2, 'dos')");
    EXPECT_EQ(ErrorNumberOf([&] { Db->Execute("INSERT INTO T VALUES (6, 'c')"); }), ErrNotInTransaction);
    EXPECT_EQ(Commit(unit), 0);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(bRows(), (std::vector<std::string>{"1uno", "2dos"}));
    b->Execute("DELETE FROM S WHERE a = 2");
  }

  // A write that changed nothing holds nothing of the unit, whatever lock
  // it took and whatever pages it wrote before it was undone.
  Other("CREATE TRIGGER niega AFTER INSERT ON Bitacora BEGIN SELECT RAISE(ABORT, 'Negado por otro programa'); END");
  const char* nothing[] = {"UPDATE T SET v = 'x' WHERE k = 99", "DELETE FROM T WHERE k = 99",
                           "INSERT INTO U VALUES (3)", "INSERT INTO Bitacora VALUES (1)"};
  for (const char* sql : nothing) {
    for (const Unit& unit : kUnits) {
      SCOPED_TRACE(std::string(sql) + ", in " + unit.What);
      Begin(unit);
      ErrorNumberOf([&] { Db->Execute(sql); });
      b->Execute("INSERT INTO S VALUES (2, 'dos')");
      WhileOtherHolds("BEGIN; SELECT count(*) FROM T", "test.mdb", [&] { EXPECT_EQ(Commit(unit), 0); });
      EXPECT_EQ(Ws().TransactionLevel(), 0);
      EXPECT_EQ(State(), before);
      EXPECT_EQ(bRows(), (std::vector<std::string>{"1uno", "2dos"}));
      EXPECT_TRUE(OtherCanWrite());
      b->Execute("DELETE FROM S WHERE a = 2");
    }
  }
}

// A file is one database in the workspace, whatever name opens it: a
// relative name, one through "..", through a link to its folder, in
// another case. A unit that writes through one name and reads through
// another keeps its work; the program's own hold on the file is never
// told as another user's lock. Asked for in another way (exclusively,
// read-only), it is a file this program already uses (3045).
TEST_F(Failures, AFileIsOneDatabaseWhateverNameOpensIt) {
  namespace fs = std::filesystem;
  kr::testing::KeepCurrentFolder keep;
  Folder.MakeFolder("sub");
  const std::string link = Folder / "enlace";
  ASSERT_EQ(::symlink(Folder.Path().c_str(), link.c_str()), 0);
  fs::current_path(Folder.Path());
  const std::string names[] = {"test.mdb", Folder / "sub/../test.mdb", link + "/test.mdb", Folder.Program("TEST.MDB")};
  const std::vector<std::string> before = State();
  for (const std::string& name : names) {
    for (const Unit& unit : kUnits) {
      SCOPED_TRACE(name + ", in " + unit.What);
      auto again = Ws().OpenDatabase(name);
      EXPECT_EQ(again.get(), Db.get());
      Begin(unit);
      Db->Execute("INSERT INTO T VALUES (5, 'b')");
      EXPECT_EQ(RowsOf(*again->OpenRecordset("SELECT count(*) FROM T", dbOpenSnapshot)), std::vector<std::string>{"5"});
      again->Execute("INSERT INTO T VALUES (6, 'c')");
      EXPECT_EQ(Commit(unit), 0);
      RollBackAll();
      std::vector<std::string> kept = before;
      kept.insert(kept.begin() + 4, {"T:5|b", "T:6|c"});
      EXPECT_EQ(State(), kept);
      Db->Execute("DELETE FROM T WHERE k > 4");
      again->Close();
    }
    SCOPED_TRACE(name);
    for (bool exclusive : {false, true}) {
      EXPECT_EQ(ErrorNumberOf([&] { Ws().OpenDatabase(name, exclusive, !exclusive); }), ErrFileInUse);
    }
  }
  // Each opening is closed on its own: the last Close closes the file, and
  // a close of one part's opening leaves the unit of another part going.
  {
    auto again = Ws().OpenDatabase(names[1]);
    Ws().BeginTrans();
    Db->Execute("INSERT INTO T VALUES (5, 'b')");
    again->Close();
    Db->Execute("INSERT INTO T VALUES (6, 'c')");
    Ws().CommitTrans();
    std::vector<std::string> kept = before;
    kept.insert(kept.begin() + 4, {"T:5|b", "T:6|c"});
    EXPECT_EQ(State(), kept);
    Db->Execute("DELETE FROM T WHERE k > 4");
    Db->Close();
    EXPECT_EQ(ErrorNumberOf([&] { again->OpenRecordset("SELECT 1"); }), ErrObjectInvalid);
  }
  // Held exclusively, it is this program's still.
  Db.reset();
  auto held = Ws().OpenDatabase(Folder / "test.mdb", true);
  EXPECT_EQ(Ws().OpenDatabase("test.mdb", true).get(), held.get());
  try {
    Ws().OpenDatabase(Folder / "sub/../test.mdb");
    ADD_FAILURE() << "opened";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), ErrFileInUse);
    EXPECT_EQ(e.Description(), JetErrorText(ErrFileInUse, {Folder / "sub/../test.mdb"}));
  }
}

// A disk that fills up while a unit is written: the unit is undone whole
// and told as a full disk; nothing is left open or locked.
TEST_F(Failures, AUnitWrittenOnAFullDiskIsUndoneAndLeavesNoLock) {
  const std::vector<std::string> before = State();
  for (bool write : {true, false}) {
    SCOPED_TRACE(write ? "a write transaction" : "a transaction");
    {
      FullDisk full;
      EXPECT_EQ(ErrorNumberOf([&] {
                  Atomically(
                      Ws(),
                      [&] {
                        Db->Execute("DELETE FROM T");
                        for (int k = 0; k < 2000; ++k) {
                          Db->Execute("INSERT INTO T VALUES (" + std::to_string(k) + ", 'lleno')");
                        }
                      },
                      write ? kWriteLock : TransactionLock::Deferred);
                }),
                ErrDiskFull);
      EXPECT_EQ(Ws().TransactionLevel(), 0);
    }
    EXPECT_TRUE(OtherCanWrite());
    EXPECT_EQ(State(), before);
  }
  Atomically(Ws(), [&] { Db->Execute("INSERT INTO T VALUES (8, 'e')"); }, kWriteLock);
  EXPECT_EQ(Rows("SELECT v FROM T WHERE k = 8"), std::vector<std::string>{"e"});
}

}  // namespace
}  // namespace dao::testing
