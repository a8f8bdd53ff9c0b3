// Relationships that other programs declared on the file, which Jet DDL
// cannot write: a table the layer makes again keeps every row and key of the
// tables related to it, and a refused write names the relationship's tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "platform/db/JetError.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/Transaction.h"
#include "tests/platform/db/DbTestSupport.h"

namespace dao::testing {
namespace {

// Another program's statements on the file, its relationships in force or
// not; it has the layer's collation, as the sqlite3 tool with our extension.
void OtherProgram(const std::string& file, const std::string& sql, bool relationships = true) {
  // A connection of its own, apart from the layer's Database, so the statements go through plain
  // SQLite; a failed ASSERT_EQ here returns from this helper only, and the calling test goes on.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  detail::RegisterJetFunctions(other);
  // SQLite keeps foreign_keys per connection and off unless set, so each batch sets it first; with
  // relationships false the batch can write rows that break a relationship, as the tests do to
  // plant a child whose parent is missing.
  const std::string all = std::string(relationships ? "PRAGMA foreign_keys = ON;" : "PRAGMA foreign_keys = OFF;") + sql;
  // sqlite3_exec runs the statements of the string in order and stops at the first that fails,
  // whose message is the one printed.
  EXPECT_EQ(sqlite3_exec(other, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
  sqlite3_close(other);
}

// The rows a query reads on a connection, each as its values joined by "|".
std::vector<std::string> RowsOn(sqlite3* db, const std::string& sql) {
  // Each column is read as text, so numbers come back in SQLite's text form, 10 as "10" and 1000.0
  // as "1000.0".
  std::vector<std::string> rows;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // The loop ends at the first step that gives no row, whether that is SQLITE_DONE or an error,
  // and the rows read before it are returned.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      // A NULL column has no text pointer and is written "Null": a row with id 3 and a NULL a
      // comes out "3|Null", as the SET NULL expectations read.
      row += (i ? "|" : "") + (text ? std::string(reinterpret_cast<const char*>(text)) : std::string("Null"));
    }
    rows.push_back(row);
  }
  // sqlite3_finalize accepts the null statement a failed prepare leaves, so this line serves both
  // outcomes.
  sqlite3_finalize(stmt);
  return rows;
}

// The rows another program reads, each as its values joined by "|".
std::vector<std::string> OtherProgramRows(const std::string& file, const std::string& sql) {
  // Each call opens a fresh connection, so it reads what has been committed to the file at that
  // moment and leaves the layer's connection alone.
  sqlite3* other = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // With the layer's functions registered, this connection can read schema text and queries that
  // use the layer's collation.
  detail::RegisterJetFunctions(other);
  std::vector<std::string> rows = RowsOn(other, sql);
  sqlite3_close(other);
  return rows;
}

// What a statement of another program's came to: SQLite's extended code and
// message (0 and "" when it was done), and the rows a query read after it.
struct Outcome {
  // Code, Message and Rows make up the whole value; the defaulted operator== compares all three,
  // which is how outcomes from two files are matched.
  int Code = 0;
  std::string Message;
  std::vector<std::string> Rows;
  bool operator==(const Outcome&) const = default;
};

// Google Test finds this by argument-dependent lookup in the same namespace and uses it to print
// an Outcome in a failed expectation: code, message, then the rows between braces.
void PrintTo(const Outcome& o, std::ostream* out) {
  *out << o.Code << " " << o.Message << " {";
  for (const std::string& row : o.Rows) *out << " " << row;
  *out << " }";
}

// Another program's statements on the file, undone afterwards, and what they came to.
Outcome OtherProgramTries(const std::string& file, const std::string& sql, const std::string& query) {
  sqlite3* other = nullptr;
  Outcome outcome;
  EXPECT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  detail::RegisterJetFunctions(other);
  // Extended codes let Code tell SQLITE_CONSTRAINT_PRIMARYKEY from SQLITE_CONSTRAINT_UNIQUE, the
  // difference RefusedByTheKey and AsBeforeTheKey read.
  sqlite3_extended_result_codes(other, 1);
  EXPECT_EQ(sqlite3_exec(other, "PRAGMA foreign_keys = ON; BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  // Only the first failing statement's code and message are kept, since sqlite3_exec stops there.
  if (sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    outcome.Code = sqlite3_extended_errcode(other);
    outcome.Message = sqlite3_errmsg(other);
  }
  // The query runs inside the still open transaction, so it reads the rows as the statements left
  // them, such as the first row an INSERT OR FAIL wrote before its second was refused.
  outcome.Rows = RowsOn(other, query);
  // Undone, the file is as it was, so each statement the tests pass is tried alone and never after
  // an earlier one.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  return outcome;
}

// The file as plain SQLite has it at this moment, copied beside it under `name`.
std::string CopyOf(const std::string& file, const std::string& name) {
  // The copy sits in the file's own folder under the given name, so "s3-antes.mdb" lands beside
  // "s3.mdb".
  const std::string copy = (std::filesystem::path(file).parent_path() / name).string();
  // Overwriting keeps copy_file from failing when the name is already taken.
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

// The refusal of a relationship between `parents` and `children`.
std::string RelatedText(const std::string& parents, const std::string& children) {
  // The names go between the quotes as given, so two children are passed joined:
  // RelatedText("Padre", "Hijo' o 'Hija") reads "... la tabla 'Padre' o porque la tabla 'Hijo' o
  // 'Hija' contiene ...".
  const std::string start =
      "No se puede agregar, modificar o eliminar el registro porque se necesita un registro relacionado en la tabla '";
  return start + parents + "' o porque la tabla '" + children + "' contiene registros relacionados con él.";
}

// The error a step gives: its number and description; 0 and "" for none.
std::pair<int, std::string> ErrorOf(const std::function<void()>& step) {
  // Only vb::Error is caught; any other exception leaves this function and Google Test reports it
  // as the test's failure.
  try {
    step();
  } catch (const vb::Error& e) {
    // Number and description come back together so one EXPECT_EQ checks both against a
    // std::make_pair.
    return {e.Number(), e.Description()};
  }
  return {0, ""};
}

// Most tests below make a file of their own per case under Folder, through the first workspace of
// Engine, both reached through DbTest, so no case sees another's tables.
class Relationships : public DbTest {
 protected:
  /// A new database of the layer's, `K` in it with three rows and its index
  /// on `a`; another program's table `Hija` related to `K` by `a` with
  /// `action`, holding `rows` rows, and `more` of that program's.
  std::shared_ptr<Database> WithChild(const std::string& name, const std::string& action, int rows,
                                      const std::string& more = "") {
    // Each test numbers the names it passes, so every case of its loops gets a file of its own.
    const std::string file = Folder / (name + ".mdb");
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
    // K and its unique index are made by the layer's DDL, so the layer holds their definitions;
    // the unique index on a is needed because SQLite accepts a relationship only to columns that
    // are the parent's primary key or carry a unique index.
    for (const char* sql :
         {"CREATE TABLE K (a Text(2), b Text(5))", "CREATE UNIQUE INDEX ByA ON K (a)",
          "INSERT INTO K VALUES ('x', '1')", "INSERT INTO K VALUES ('y', '2')", "INSERT INTO K VALUES ('z', '3')"}) {
      db->Execute(sql, dbFailOnError);
    }
    // Hija is made by the other program with REFERENCES and the action, which Jet DDL cannot
    // write; an empty action leaves SQLite's NO ACTION, under which deleting a referenced row of K
    // is refused. `more` runs in the same batch, after Hija.
    OtherProgram(file, "CREATE TABLE Hija (id INTEGER PRIMARY KEY, a TEXT REFERENCES K (a) " + action + ");" + more);
    Atomically(Engine.Workspaces(0), [&] {
      for (int i = 1; i <= rows; ++i) {
        // The character of "xyz" at i % 3 picks the parent: i = 1 gives 'y', 2 gives 'z', 3 gives
        // 'x', so ten rows read 1|y, 2|z, 3|x up to 10|y, the `kept` list of the first test.
        db->Execute("INSERT INTO Hija VALUES (" + std::to_string(i) + ", '" + "xyz"[i % 3] + "')", dbFailOnError);
      }
    });
    return db;
  }
};

// One way of changing K that the tests make the layer rebuild for: What names it in traces, Run
// makes the change through the layer, and Done reads back whether the definitions show it.
struct Rebuild {
  const char* What;
  std::function<void(Database&)> Run;
  std::function<bool(Database&)> Done;
};

// True when any index of the table's definitions is flagged Primary, whatever its name or columns.
bool HasPrimaryKey(Database& db, const std::string& table) {
  for (const IndexDef& index : db.TableDefs(table)->Indexes()) {
    if (index.Primary) return true;
  }
  return false;
}

// All three act on K as WithChild makes it: one sets AllowZeroLength on b, the other two make a
// the key PK_K, once by ALTER TABLE and once by CREATE INDEX with PRIMARY.
const Rebuild kRebuilds[] = {
    {"AllowZeroLength set", [](Database& db) { db.TableDefs("K")->Fields("b").SetAllowZeroLength(true); },
     [](Database& db) { return db.TableDefs("K")->Fields("b").AllowZeroLength(); }},
    {"a key added by ALTER TABLE",
     [](Database& db) { db.Execute("ALTER TABLE K ADD CONSTRAINT PK_K PRIMARY KEY (a)", dbFailOnError); },
     [](Database& db) { return HasPrimaryKey(db, "K"); }},
    {"a key added by CREATE INDEX",
     [](Database& db) { db.Execute("CREATE INDEX PK_K ON K (a) WITH PRIMARY", dbFailOnError); },
     [](Database& db) { return HasPrimaryKey(db, "K"); }},
};

// Three rebuilds, two transaction modes and three actions give eighteen cases, each on its own
// file, c1 to c18.
TEST_F(Relationships, ARebuiltTableKeepsTheRowsAndKeysOfEveryTableRelatedToIt) {
  struct Child {
    const char* Action;
    int DeleteError;                       // deleting K's row 'x' afterwards
    std::vector<std::string> AfterDelete;  // Hija's rows then
  };
  // Hija's ten rows as WithChild writes them; every rebuild must leave them exactly so, whatever
  // the action.
  const std::vector<std::string> kept = {"1|y", "2|z", "3|x", "4|y", "5|z", "6|x", "7|y", "8|z", "9|x", "10|y"};
  // Deleting 'x' reaches Hija's rows 3, 6 and 9: the cascade deletes them, SET NULL empties their
  // a, and with no action the delete is refused and every row stays.
  const Child children[] = {
      {"ON DELETE CASCADE", 0, {"1|y", "2|z", "4|y", "5|z", "7|y", "8|z", "10|y"}},
      {"ON DELETE SET NULL", 0, {"1|y", "2|z", "3|Null", "4|y", "5|z", "6|Null", "7|y", "8|z", "9|Null", "10|y"}},
      {"", ErrRelatedRecord, kept},
  };
  int n = 0;
  for (const Rebuild& rebuild : kRebuilds) {
    for (const bool inTransaction : {false, true}) {
      for (const Child& child : children) {
        SCOPED_TRACE(std::string(rebuild.What) + (inTransaction ? ", in a transaction" : "") + ", related " +
                     child.Action);
        const std::string name = "c" + std::to_string(++n);
        std::shared_ptr<Database> db = WithChild(name, child.Action, 10);
        // The same rebuild inside a workspace transaction, committed at once, must come out as it
        // does outside one.
        if (inTransaction) Engine.Workspaces(0).BeginTrans();
        EXPECT_EQ(ErrorOf([&] { rebuild.Run(*db); }), std::make_pair(0, std::string()));
        if (inTransaction) Engine.Workspaces(0).CommitTrans();
        EXPECT_TRUE(rebuild.Done(*db));
        // Had K's rows been deleted with the relationship in force, the cascade would have taken
        // Hija's rows and SET NULL emptied their a; the same ten rows show neither happened.
        EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT id, a FROM Hija ORDER BY id", dbOpenSnapshot)), kept);
        EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a, b FROM K ORDER BY a", dbOpenSnapshot)),
                  (std::vector<std::string>{"x|1", "y|2", "z|3"}));
        // The relationship still points at K, and holds.
        EXPECT_EQ(OtherProgramRows(Folder / (name + ".mdb"), "SELECT \"table\" FROM pragma_foreign_key_list('Hija')"),
                  std::vector<std::string>{"K"});
        // 'v' is not in K, so the refused insert shows the relationship still holds for the
        // layer's writes after the rebuild.
        EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO Hija VALUES (11, 'v')", dbFailOnError); }),
                  ErrRelatedRecord);
        // The delete runs after the rebuild, so its outcome and Hija's rows afterwards show each
        // action still acting as the other program declared it.
        EXPECT_EQ(ErrorNumberOf([&] { db->Execute("DELETE FROM K WHERE a = 'x'", dbFailOnError); }), child.DeleteError);
        EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT id, a FROM Hija ORDER BY id", dbOpenSnapshot)), child.AfterDelete);
        db->Close();
      }
    }
  }
}

// A table made again keeps each row's rowid, by which a recordset open on
// it finds its rows: one opened before edits and deletes the rows it was
// on, though earlier rows were deleted and left gaps.
TEST_F(Relationships, ARecordsetOpenAcrossARebuildWritesTheRowsItWasOn) {
  // Each rebuild runs on its own file, g1 to g3.
  int n = 0;
  for (const Rebuild& rebuild : kRebuilds) {
    SCOPED_TRACE(rebuild.What);
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(Folder / ("g" + std::to_string(++n) + ".mdb"));
    // v, w, x, y and z take rowids 1 to 5; deleting v and x leaves w at 2, y at 4 and z at 5, gaps
    // that a copy numbering its rows anew would close.
    for (const char* sql : {"CREATE TABLE K (a Text(2), b Text(5))", "INSERT INTO K VALUES ('v', '0')",
                            "INSERT INTO K VALUES ('w', '0')", "INSERT INTO K VALUES ('x', '1')",
                            "INSERT INTO K VALUES ('y', '2')", "INSERT INTO K VALUES ('z', '3')",
                            "DELETE FROM K WHERE a IN ('v', 'x')"}) {
      db->Execute(sql, dbFailOnError);
    }
    // Read before any recordset opens: the order by rowid the file had, w, y, z.
    const std::vector<std::string> rowids = RowsOf(*db->OpenRecordset("SELECT a FROM K ORDER BY rowid", dbOpenSnapshot));
    // Ordered by a from 'y', this recordset stands on y, the row it edits after the rebuild.
    auto editing = db->OpenRecordset("SELECT * FROM K WHERE a >= 'y' ORDER BY a", dbOpenDynaset);
    // This one stands on z, which it deletes after the rebuild.
    auto deleting = db->OpenRecordset("SELECT * FROM K WHERE a = 'z'", dbOpenDynaset);
    EXPECT_EQ(Show(editing->Fields("a").Value()), "y");
    // The rebuild happens while both recordsets are still open on K.
    EXPECT_EQ(ErrorNumberOf([&] { rebuild.Run(*db); }), 0);
    ASSERT_TRUE(rebuild.Done(*db));
    // Were y moved from rowid 4 to 2, a recordset finding its row by rowid 4 would miss it; the
    // rows expected below show the edit reached y.
    editing->Edit();
    editing->Fields("b").SetValue(vb::Variant("nuevo"));
    editing->Update();
    deleting->Delete();
    // x was deleted before the recordsets opened, z by the recordset; y carries the edit and w is
    // untouched.
    EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a, b FROM K ORDER BY a", dbOpenSnapshot)),
              (std::vector<std::string>{"w|0", "y|nuevo"}));
    // After the edits the rowid order still puts w before y.
    EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a FROM K ORDER BY rowid", dbOpenSnapshot)),
              (std::vector<std::string>{"w", "y"}));
    EXPECT_EQ(rowids, (std::vector<std::string>{"w", "y", "z"}));
    db->Close();
  }
}

// A table that other tables' relationships point at is not dropped: its
// related rows stay. A table that only points at others, or at itself, is.
TEST_F(Relationships, ATableOthersAreRelatedToIsNotDropped) {
  // Each action in turn; under none of them may K be dropped while Hija refers to it.
  const char* actions[] = {"ON DELETE CASCADE", "ON DELETE SET NULL", ""};
  int n = 0;
  for (const char* action : actions) {
    SCOPED_TRACE(std::string("related ") + action);
    const std::string name = "d" + std::to_string(++n);
    // Arbol, made by `more`, refers only to itself.
    std::shared_ptr<Database> db =
        WithChild(name, action, 10, "CREATE TABLE Arbol (id INTEGER PRIMARY KEY, padre INTEGER REFERENCES Arbol (id));");
    // Dropping K would reach Hija's rows through the relationship; the layer refuses it with
    // ErrInRelationship instead.
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("DROP TABLE K", dbFailOnError); }), ErrInRelationship);
    // count(*) shows no row was deleted and count(a), which counts only non-Null values, shows
    // none was emptied: both stay 10.
    EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT count(*), count(a) FROM Hija", dbOpenSnapshot)),
              std::vector<std::string>{"10|10"});
    EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT count(*) FROM K", dbOpenSnapshot)), std::vector<std::string>{"3"});
    // A table that refers only to itself has no other table's rows hanging on it, so it drops.
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("DROP TABLE Arbol", dbFailOnError); }), 0);
    // Hija only points at K, so it drops; once it is gone nothing refers to K and K drops too,
    // which works only in this order.
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("DROP TABLE Hija", dbFailOnError); }), 0);
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("DROP TABLE K", dbFailOnError); }), 0);
    db->Close();
  }
}

// Another program's index, trigger and view of the table are there after
// the rebuild as before, and the trigger acts. Of a text planted in the
// schema only its first statement is run again, as SQLite itself reads it.
TEST_F(Relationships, AnotherProgramsIndexTriggerAndViewOfARebuiltTableStay) {
  // The schema rows expected after the rebuild, in the query's order by name; the layer's index
  // ByA stands in the schema as K$ByA.
  const std::vector<std::string> objects = {
      "trigger|Anota|CREATE TRIGGER Anota AFTER INSERT ON K BEGIN INSERT INTO Bitacora VALUES (NEW.a); END",
      "index|K$ByA|CREATE UNIQUE INDEX \"K$ByA\" ON \"K\" (\"a\")", "index|PorB|CREATE INDEX PorB ON K (b)",
      "view|Vista|CREATE VIEW Vista AS SELECT a, b FROM K"};
  // The rows the file holds before the rebuild, where PorB's text carries the tail the other
  // program planted; PorB is third by name.
  std::vector<std::string> planted = objects;
  planted[2] += "; DROP TABLE Bitacora";
  // sql IS NOT NULL leaves out SQLite's automatic indexes, which have no text; tbl_name 'Vista'
  // takes in the view, whose tbl_name is its own name.
  const std::string query =
      "SELECT type, name, sql FROM sqlite_schema WHERE tbl_name IN ('K', 'Vista') AND type <> 'table' "
      "AND sql IS NOT NULL ORDER BY name";
  int n = 0;
  for (const Rebuild& rebuild : kRebuilds) {
    for (const bool inTransaction : {false, true}) {
      SCOPED_TRACE(std::string(rebuild.What) + (inTransaction ? ", in a transaction" : ""));
      const std::string name = "o" + std::to_string(++n);
      // writable_schema lets the other program append a second statement to PorB's stored text,
      // which SQLite's own CREATE INDEX never writes.
      std::shared_ptr<Database> db =
          WithChild(name, "ON DELETE CASCADE", 3,
                    "CREATE TABLE Bitacora (a TEXT);"
                    "CREATE INDEX PorB ON K (b);"
                    "PRAGMA writable_schema = ON;"
                    "UPDATE sqlite_schema SET sql = sql || '; DROP TABLE Bitacora' WHERE name = 'PorB';"
                    "PRAGMA writable_schema = OFF;"
                    "CREATE TRIGGER Anota AFTER INSERT ON K BEGIN INSERT INTO Bitacora VALUES (NEW.a); END;"
                    "CREATE VIEW Vista AS SELECT a, b FROM K;");
      // The case stops here if the planting did not take, since nothing below would then show
      // anything.
      ASSERT_EQ(OtherProgramRows(Folder / (name + ".mdb"), query), planted);
      if (inTransaction) Engine.Workspaces(0).BeginTrans();
      EXPECT_EQ(ErrorOf([&] { rebuild.Run(*db); }), std::make_pair(0, std::string()));
      if (inTransaction) Engine.Workspaces(0).CommitTrans();
      EXPECT_TRUE(rebuild.Done(*db));
      // After the rebuild PorB's text is its CREATE INDEX alone, and the DROP TABLE of its tail
      // was not run: Bitacora is still there for the trigger below.
      EXPECT_EQ(OtherProgramRows(Folder / (name + ".mdb"), query), objects);
      EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a, b FROM Vista ORDER BY a", dbOpenSnapshot)),
                (std::vector<std::string>{"x|1", "y|2", "z|3"}));
      // The insert fires Anota, which writes 'w' into Bitacora, so the trigger acts on the K made
      // again.
      db->Execute("INSERT INTO K VALUES ('w', '4')", dbFailOnError);
      EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a FROM Bitacora", dbOpenSnapshot)), std::vector<std::string>{"w"});
      // The cascading relationship left Hija's three rows as WithChild wrote them.
      EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT id, a FROM Hija ORDER BY id", dbOpenSnapshot)),
                (std::vector<std::string>{"1|y", "2|z", "3|x"}));
      db->Close();
    }
  }
}

// The name a rebuild makes its copy under may be another program's already:
// the copy takes a free one, and the other program's table and view stay.
TEST_F(Relationships, ARebuildLeavesAloneTheNamesAnotherProgramHolds) {
  // Each rebuild runs on its own file, n1 to n3.
  int n = 0;
  for (const Rebuild& rebuild : kRebuilds) {
    SCOPED_TRACE(rebuild.What);
    const std::string name = "n" + std::to_string(++n);
    // No action, so Hija's three rows hold K's rows while K is made again.
    std::shared_ptr<Database> db = WithChild(name, "", 3,
                                             "CREATE TABLE _dao_rebuild (x TEXT); INSERT INTO _dao_rebuild "
                                             "VALUES ('ajena'); CREATE VIEW _dao_rebuild1 AS SELECT 'vista';");
    EXPECT_EQ(ErrorOf([&] { rebuild.Run(*db); }), std::make_pair(0, std::string()));
    EXPECT_TRUE(rebuild.Done(*db));
    EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a, b FROM K ORDER BY a", dbOpenSnapshot)),
              (std::vector<std::string>{"x|1", "y|2", "z|3"}));
    // ESCAPE '\' makes the underscores literal, since a bare '_' in LIKE matches any character;
    // ORDER BY 1 sorts '_' before 'a' by byte. Exactly these four rows mean both objects are
    // intact and nothing else named like them is left in the schema.
    EXPECT_EQ(OtherProgramRows(Folder / (name + ".mdb"),
                               "SELECT x FROM _dao_rebuild UNION ALL SELECT * FROM _dao_rebuild1 UNION ALL "
                               "SELECT name FROM sqlite_schema WHERE name LIKE '\\_dao\\_rebuild%' ESCAPE '\\' "
                               "ORDER BY 1"),
              (std::vector<std::string>{"_dao_rebuild", "_dao_rebuild1", "ajena", "vista"}));
    db->Close();
  }
}

// When a relationship to the table would not hold after the rebuild, the
// rebuild is refused and every table stays as it was, the relationships in force.
TEST_F(Relationships, ARebuildThatWouldLeaveABrokenRelationshipIsRefusedWithNothingChanged) {
  int n = 0;
  // Each block runs once outside a transaction and once inside one committed after the refusals.
  for (const bool inTransaction : {false, true}) {
    {
      SCOPED_TRACE(std::string("a child's row without its parent") + (inTransaction ? ", in a transaction" : ""));
      const std::string name = "h" + std::to_string(++n);
      std::shared_ptr<Database> db = WithChild(name, "ON DELETE CASCADE", 2);
      // With foreign_keys off the other program can write row 3 with the parent 'nadie', which K
      // lacks, so no K made again could satisfy the relationship.
      OtherProgram(Folder / (name + ".mdb"), "INSERT INTO Hija VALUES (3, 'nadie')", false);
      // All three rebuilds are tried in one transaction, each after the previous one was refused.
      if (inTransaction) Engine.Workspaces(0).BeginTrans();
      for (const Rebuild& rebuild : kRebuilds) {
        SCOPED_TRACE(rebuild.What);
        // The text names K as the parents and Hija as the children, as RelatedText builds it.
        EXPECT_EQ(ErrorOf([&] { rebuild.Run(*db); }), std::make_pair(ErrRelatedRecord, RelatedText("K", "Hija")));
        // The definitions are read again from the file so that Done checks what the refusal left.
        db->TableDefs().Refresh();
        EXPECT_FALSE(rebuild.Done(*db));
      }
      if (inTransaction) Engine.Workspaces(0).CommitTrans();
      // An empty b is still refused, so AllowZeroLength was not set on K.
      EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO K VALUES ('w', '')", dbFailOnError); }), ErrZeroLength);
      // The planted row 3 is still there: the refusal removed nothing to make the relationship
      // hold.
      EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT id, a FROM Hija ORDER BY id", dbOpenSnapshot)),
                (std::vector<std::string>{"1|y", "2|z", "3|nadie"}));
      EXPECT_EQ(RowsOf(*db->OpenRecordset("SELECT a, b FROM K ORDER BY a", dbOpenSnapshot)),
                (std::vector<std::string>{"x|1", "y|2", "z|3"}));
      // 'v' is not in K; the refused insert shows the relationship still in force.
      EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO Hija VALUES (4, 'v')", dbFailOnError); }),
                ErrRelatedRecord);
      db->Close();
    }
    {
      // The other program related D to a column of P that is no key of P:
      // no write to either holds it, and neither does a P made again.
      SCOPED_TRACE(std::string("a relationship to columns that are no key") +
                   (inTransaction ? ", in a transaction" : ""));
      // n is shared with the block above, so this file is u2 or u4.
      const std::string file = Folder / ("u" + std::to_string(++n) + ".mdb");
      std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
      // With foreign_keys off these rows go in; with it on, SQLite refuses any write to P or D,
      // since P's u carries no unique index.
      OtherProgram(file,
                   "CREATE TABLE P (k TEXT, u TEXT);"
                   "CREATE TABLE D (id INTEGER PRIMARY KEY, u TEXT REFERENCES P (u) ON DELETE CASCADE);"
                   "INSERT INTO P VALUES ('1', 'a'); INSERT INTO P VALUES ('2', 'b');"
                   "INSERT INTO D VALUES (1, 'a'); INSERT INTO D VALUES (2, 'b');",
                   false);
      if (inTransaction) Engine.Workspaces(0).BeginTrans();
      // A key on k would make P again while the relationship to u still pointed at no key, so the
      // layer refuses and names both tables.
      EXPECT_EQ(ErrorOf([&] { db->Execute("ALTER TABLE P ADD CONSTRAINT PK_P PRIMARY KEY (k)", dbFailOnError); }),
                std::make_pair(ErrNotUniquelyIndexed,
                               std::string("Los campos especificados no están indexados de forma única en la tabla "
                                           "'P', a la que hace referencia la tabla 'D'.")));
      if (inTransaction) Engine.Workspaces(0).CommitTrans();
      // P is untouched: no key in the layer's definitions, its text as the other program wrote it,
      // and its rows and D's as before.
      EXPECT_FALSE(HasPrimaryKey(*db, "P"));
      EXPECT_EQ(OtherProgramRows(file, "SELECT sql FROM sqlite_schema WHERE name = 'P'"),
                std::vector<std::string>{"CREATE TABLE P (k TEXT, u TEXT)"});
      EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM D ORDER BY id"), (std::vector<std::string>{"1|a", "2|b"}));
      EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM P ORDER BY k"), (std::vector<std::string>{"1|a", "2|b"}));
      // The layer's own write to D is refused for the same mismatch.
      EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO D VALUES (3, 'a')", dbFailOnError); }),
                ErrNotUniquelyIndexed);
      db->Close();
    }
  }
}

// Another program's tables as it wrote them: a relationship that cascades,
// defaults, rules of their own (one over two columns, one named like the
// layer's), a unique column, declared types, a table without rowid and a
// numbering that never gives a number twice. Small traps in the text: a
// comment that speaks of a PRIMARY KEY, a column named CHECK, defaults
// holding parentheses.
const char* const kOwnRules = R"(
CREATE TABLE Padre (k TEXT PRIMARY KEY);
CREATE TABLE Hija ( -- its PRIMARY KEY comes later
  id INTEGER NOT NULL,
  padre TEXT REFERENCES Padre (k) ON DELETE CASCADE,
  nombre VARCHAR(20) NOT NULL DEFAULT 'sin (nombre',
  monto NUMERIC CHECK (monto >= 0 AND monto <= [tope]),
  tope NUMERIC DEFAULT 1000,
  "CHECK" TEXT DEFAULT ')',
  codigo TEXT UNIQUE,
  CONSTRAINT "jet3315:Hija.codigo" CHECK (codigo <> 'vetado') /* named like the layer's */
);
CREATE TABLE Nieta (id TEXT PRIMARY KEY, codigo TEXT REFERENCES Hija (codigo) ON DELETE CASCADE,
                    nota VARCHAR(10) NOT NULL DEFAULT 'nada' CHECK (nota <> 'mal')) WITHOUT ROWID;
CREATE TABLE Bitacora (n INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT);
CREATE TABLE Vaciada (n INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT);
INSERT INTO Padre VALUES ('p1'), ('p2');
INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (0, 'p1', 'cero', 0, 'c0'), (1, 'p1', 'uno', 10, 'c1'),
                                                          (2, 'p2', 'dos', 20, 'c2');
DELETE FROM Hija WHERE id = 0; -- its rowid stays unused
INSERT INTO Nieta (id, codigo) VALUES ('n1', 'c1'), ('n2', 'c2');
INSERT INTO Bitacora (texto) VALUES ('a'), ('b'), ('c');
DELETE FROM Bitacora WHERE n = 3;
INSERT INTO Vaciada (texto) VALUES ('a'), ('b');
DELETE FROM Vaciada;
)";

// What the other program's schema says of its tables, but for which columns are the key.
std::vector<std::string> OwnDefinitions(const std::string& file) {
  return OtherProgramRows(
      file,
      "SELECT m.name, l.type, l.ncol, l.wr, l.strict, i.name, i.type, i.\"notnull\", coalesce(i.dflt_value, 'Null'), "
      "f.\"table\", f.\"from\", f.\"to\", f.on_update, f.on_delete FROM sqlite_schema AS m "
      "JOIN pragma_table_list AS l ON l.schema = 'main' AND l.name = m.name "
      "JOIN pragma_table_info(m.name) AS i LEFT JOIN pragma_foreign_key_list(m.name) AS f ON f.\"from\" = i.name "
      "WHERE m.type = 'table' AND m.name IN ('Padre', 'Hija', 'Nieta', 'Bitacora', 'Vaciada') ORDER BY m.name, i.cid");
}

// Another program's table made again by each of the layer's ways keeps every
// rule its own text gives, besides the change it was made again for.
TEST_F(Relationships, ARebuiltTableKeepsEveryRuleOfItsOwnText) {
  struct Case {
    const char* What;
    std::function<void(Database&)> Run;
    const char* Sql;  // a write that shows the change made
    int Error;
  };
  // Returns a Run that sets AllowZeroLength once per value of `allow`: {false, true} sets False
  // then True, making the table again twice.
  const auto zeroLength = [](const char* table, const char* field, std::vector<bool> allow) {
    return [=](Database& db) {
      for (bool a : allow) db.TableDefs(table)->Fields(field).SetAllowZeroLength(a);
    };
  };
  // The key cases write the table as "hija"; the layer still finds Hija, whose name keeps its
  // case, as checked below. Their write inserts id 2, which Hija already holds, so ErrDuplicateKey
  // shows the key is on id.
  const Case cases[] = {
      {"a key added by ALTER TABLE",
       [](Database& db) { db.Execute("ALTER TABLE hija ADD CONSTRAINT PK_Hija PRIMARY KEY (id)", dbFailOnError); },
       "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (2, 'p2', 'otro', 1, 'c9')", ErrDuplicateKey},
      {"a key added by CREATE INDEX",
       [](Database& db) { db.Execute("CREATE INDEX PK_Hija ON hija (id) WITH PRIMARY", dbFailOnError); },
       "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (2, 'p2', 'otro', 1, 'c9')", ErrDuplicateKey},
      {"AllowZeroLength set to False", zeroLength("Hija", "nombre", {false}),
       "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (9, 'p1', '', 1, 'c9')", ErrZeroLength},
      {"AllowZeroLength set to False and back to True", zeroLength("Hija", "nombre", {false, true}),
       "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (9, 'p1', '', 1, 'c9')", 0},
      {"AllowZeroLength set on the table without rowid", zeroLength("Nieta", "nota", {false}),
       "INSERT INTO Nieta VALUES ('n9', 'c2', '')", ErrZeroLength},
      {"AllowZeroLength set on the numbered table", zeroLength("Bitacora", "texto", {false}),
       "INSERT INTO Bitacora (texto) VALUES ('')", ErrZeroLength},
      {"AllowZeroLength set on the numbered table, emptied", zeroLength("Vaciada", "texto", {false}),
       "INSERT INTO Vaciada (texto) VALUES ('')", ErrZeroLength},
  };
  // A write that one rule of kOwnRules must still refuse after the change, with the layer's number
  // for it.
  struct Refusal {
    const char* Rule;
    const char* Sql;
    int Error;
  };
  // The other program's CHECK named "jet3315:Hija.codigo" is reported by the layer with
  // ErrZeroLength; the Null id is refused as required whether id became the key or stayed a plain
  // NOT NULL column.
  const Refusal refusals[] = {
      {"a row without its parent",
       "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (3, 'nadie', 'x', 1, 'c3')", ErrRelatedRecord},
      {"a column's own rule", "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (3, 'p1', 'x', -1, 'c3')",
       ErrRuleRefused},
      {"a rule over two columns", "UPDATE Hija SET monto = 2000 WHERE id = 1", ErrRuleRefused},
      {"a unique column", "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (3, 'p1', 'x', 1, 'c1')",
       ErrDuplicateKey},
      {"a rule named like the layer's", "UPDATE Hija SET codigo = 'vetado' WHERE id = 1", ErrZeroLength},
      {"a required column", "UPDATE Hija SET nombre = Null WHERE id = 1", ErrRequired},
      {"a required column that became a key",
       "INSERT INTO Hija (id, padre, nombre, monto, codigo) VALUES (Null, 'p1', 'x', 1, 'c3')", ErrRequired},
      {"a row without its parent, in the table without rowid", "INSERT INTO Nieta VALUES ('n3', 'nadie', 'x')",
       ErrRelatedRecord},
      {"a rule of the table without rowid", "UPDATE Nieta SET nota = 'mal'", ErrRuleRefused},
      {"the key of the table without rowid", "INSERT INTO Nieta VALUES ('n1', 'c2', 'x')", ErrDuplicateKey},
  };
  // Each case runs on its own file, r1 to r7, with kOwnRules written fresh.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string file = Folder / ("r" + std::to_string(++n) + ".mdb");
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
    OtherProgram(file, kOwnRules);
    const std::vector<std::string> definitions = OwnDefinitions(file);
    // Hija's rows sit at rowids 2 and 3, row 1 having been id 0, deleted; the change must leave
    // them there, not number them 1 and 2.
    const std::string rowids = "SELECT rowid, id FROM Hija ORDER BY rowid";
    const std::vector<std::string> rows = OtherProgramRows(file, rowids);
    EXPECT_EQ(ErrorNumberOf([&] { c.Run(*db); }), 0);
    EXPECT_EQ(OtherProgramRows(file, rowids), rows);
    // This write shows the change took: a duplicate id refused, an empty value refused, or, set
    // back to True, accepted.
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute(c.Sql, dbFailOnError); }), c.Error);
    // Everything but the key columns reads as before, relationships and their actions included.
    EXPECT_EQ(OwnDefinitions(file), definitions);
    EXPECT_EQ(OtherProgramRows(file, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name IN "
                                     "('Hija', 'Nieta', 'Bitacora', 'Vaciada') ORDER BY name"),
              (std::vector<std::string>{"Bitacora", "Hija", "Nieta", "Vaciada"}));
    EXPECT_EQ(db->TableDefs("hija")->Name(), "Hija");
    // The rules are tried after the case's own write, which either was refused or, set back to
    // True, added id 9 with codigo 'c9', clashing with none of them.
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.Rule);
      EXPECT_EQ(ErrorNumberOf([&] { db->Execute(r.Sql, dbFailOnError); }), r.Error);
    }
    // The other program leaves to the defaults what it does not write.
    OtherProgram(file,
                 "INSERT INTO Hija (id, padre, monto, codigo) VALUES (5, 'p1', 1, 'c5');"
                 "INSERT INTO Nieta (id, codigo) VALUES ('n5', 'c5'); INSERT INTO Bitacora (texto) VALUES ('d');"
                 "INSERT INTO Vaciada (texto) VALUES ('c');");
    // 'sin (nombre' for nombre, 1000 for tope and ')' for the column "CHECK" are the defaults of
    // kOwnRules.
    EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM Hija WHERE id = 5"),
              std::vector<std::string>{"5|p1|sin (nombre|1|1000|)|c5"});
    EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM Nieta WHERE id = 'n5'"), std::vector<std::string>{"n5|c5|nada"});
    // A number once given is not given again.
    EXPECT_EQ(OtherProgramRows(file, "SELECT n, texto FROM Bitacora ORDER BY n"),
              (std::vector<std::string>{"1|a", "2|b", "4|d"}));
    // Vaciada gave 1 and 2 and was emptied, and still gives 3 next.
    EXPECT_EQ(OtherProgramRows(file, "SELECT n, texto FROM Vaciada"), std::vector<std::string>{"3|c"});
    // A parent deleted takes its children along, and theirs.
    db->Execute("DELETE FROM Padre WHERE k = 'p1'", dbFailOnError);
    EXPECT_EQ(OtherProgramRows(file, "SELECT id, padre, nombre, monto, codigo FROM Hija ORDER BY id"),
              std::vector<std::string>{"2|p2|dos|20|c2"});
    EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM Nieta ORDER BY id"), std::vector<std::string>{"n2|c2|nada"});
    db->Close();
  }
}

// A rebuild that the table's own text does not let the layer make is refused,
// and the file stays as it was: its schema, its rows and the layer's definitions.
TEST_F(Relationships, ARebuildTheTablesOwnTextDoesNotAllowIsRefusedWithNothingChanged) {
  struct Case {
    const char* What;
    const char* Sql;  // the other program's table and rows
    std::function<void(Database&)> Run;
    int Error;
    const char* Layer = "";  // the layer's statement before the other program's
  };
  const auto zeroLength = [](const char* table, const char* field) {
    return [=](Database& db) { db.TableDefs(table)->Fields(field).SetAllowZeroLength(false); };
  };
  const auto execute = [](const char* sql) { return [=](Database& db) { db.Execute(sql, dbFailOnError); }; };
  // A table with a generated column; a zero-length change and a key on it are both refused with
  // ErrValueCount.
  const char* const computed = "CREATE TABLE Calculada (a INTEGER, t TEXT, doble AS (a * 2)); "
                               "INSERT INTO Calculada (a, t) VALUES (1, 'x');";
  // An fts5 table, whose content SQLite keeps in tables of its own such as Libre_content, with
  // columns id and c0; neither that table nor Libre itself is made again.
  const char* const virtualTable = "CREATE VIRTUAL TABLE Libre USING fts5(cuerpo); INSERT INTO Libre VALUES ('hola');";
  // A CHECK named the way the layer names its rules; the rebuild is refused with
  // ErrNotForThisObject.
  const char* const likeOurs = "CREATE TABLE Propia (a TEXT, CONSTRAINT \"jet3315:Propia.a\" CHECK (a <> 'x')); "
                               "INSERT INTO Propia VALUES ('y');";
  // PK_Choca already names a UNIQUE constraint, so a key of that name is refused with
  // ErrIndexExists, written pk_choca as well.
  const char* const keyName = "CREATE TABLE Choca (a INTEGER, b TEXT, CONSTRAINT PK_Choca UNIQUE (b)); "
                              "INSERT INTO Choca VALUES (1, 'y');";
  // A CHECK on id carrying the "jet3058:" name that RefusedByTheKey reads as a key's; adding a key
  // on id is refused.
  const char* const keyRule = "CREATE TABLE Clave (id INTEGER, CONSTRAINT \"jet3058:Clave.id\" CHECK (id > 0)); "
                              "INSERT INTO Clave VALUES (1);";
  // The CHECK reaches its column through the table's name.
  const char* const selfNamed = "CREATE TABLE Nombrada (a TEXT CHECK (Nombrada.a <> 'x')); "
                                "INSERT INTO Nombrada VALUES ('y');";
  // A table without rowid already has a key, so another is refused with ErrPrimaryKeyExists.
  const char* const withoutRowid = "CREATE TABLE Fila (k TEXT PRIMARY KEY, a TEXT) WITHOUT ROWID; "
                                   "INSERT INTO Fila VALUES ('y', 'z');";
  // The layer's Vieja has no key; the other program drops it and writes it again with a key in its
  // text, so a key added is refused with ErrPrimaryKeyExists.
  const char* const remade = "DROP TABLE Vieja; CREATE TABLE Vieja (a TEXT PRIMARY KEY); INSERT INTO Vieja VALUES ('y');";
  // The table of the first case of the order test below.
  const char* const order = "CREATE TABLE Orden (a INTEGER, b TEXT UNIQUE, UNIQUE (a) ON CONFLICT IGNORE); "
                            "INSERT INTO Orden VALUES (1, 'y');";
  // The second case's table of the order test, with no rows: refused all the same, so the refusal
  // does not wait on rows.
  const char* const emptyOrder = "CREATE TABLE Vacia (a INTEGER, b TEXT UNIQUE ON CONFLICT IGNORE, UNIQUE (a));";
  const Case cases[] = {
      {"a computed column, AllowZeroLength", computed, zeroLength("Calculada", "t"), ErrValueCount},
      {"a computed column, a key", computed, execute("ALTER TABLE Calculada ADD CONSTRAINT PK PRIMARY KEY (a)"),
       ErrValueCount},
      {"a virtual table, AllowZeroLength", virtualTable, zeroLength("Libre", "cuerpo"), ErrNotForThisObject},
      {"a virtual table, a key", virtualTable, execute("ALTER TABLE Libre ADD CONSTRAINT PK PRIMARY KEY (cuerpo)"),
       ErrNotForThisObject},
      {"a virtual table's own table", virtualTable, zeroLength("Libre_content", "c0"), ErrNotForThisObject},
      {"a rule named like the layer's", likeOurs, zeroLength("Propia", "a"), ErrNotForThisObject},
      {"a key's rule named like the layer's", keyRule, execute("ALTER TABLE Clave ADD CONSTRAINT PK PRIMARY KEY (id)"),
       ErrNotForThisObject},
      {"a key named like a rule, by ALTER TABLE", keyName,
       execute("ALTER TABLE Choca ADD CONSTRAINT PK_Choca PRIMARY KEY (a)"), ErrIndexExists},
      {"a key named like a rule, by CREATE INDEX", keyName, execute("CREATE INDEX pk_choca ON Choca (a) WITH PRIMARY"),
       ErrIndexExists},
      {"a rule that names its table, AllowZeroLength", selfNamed, zeroLength("Nombrada", "a"), ErrNotForThisObject},
      {"a rule that names its table, a key", selfNamed,
       execute("ALTER TABLE Nombrada ADD CONSTRAINT PK PRIMARY KEY (a)"), ErrNotForThisObject},
      {"a table without rowid, a key by ALTER TABLE", withoutRowid,
       execute("ALTER TABLE Fila ADD CONSTRAINT PK PRIMARY KEY (a)"), ErrPrimaryKeyExists},
      {"a table without rowid, a key by CREATE INDEX", withoutRowid, execute("CREATE INDEX PK ON Fila (a) WITH PRIMARY"),
       ErrPrimaryKeyExists},
      {"a key the layer's definition lacks and the text has", remade,
       execute("ALTER TABLE Vieja ADD CONSTRAINT PK PRIMARY KEY (a)"), ErrPrimaryKeyExists,
       "CREATE TABLE Vieja (a Text(2))"},
      {"a key whose place would change the order of the rules, by ALTER TABLE", order,
       execute("ALTER TABLE Orden ADD CONSTRAINT PK PRIMARY KEY (a)"), ErrNotForThisObject},
      {"a key whose place would change the order of the rules, by CREATE INDEX", order,
       execute("CREATE INDEX PK ON Orden (a) WITH PRIMARY"), ErrNotForThisObject},
      {"a key whose place would change the order of the rules, the table empty", emptyOrder,
       execute("ALTER TABLE Vacia ADD CONSTRAINT PK PRIMARY KEY (a)"), ErrNotForThisObject},
  };
  // The whole schema plus the layer's definitions in _dao_fields and _dao_indexes; any change to
  // either shows as a differing row.
  const std::string everything =
      "SELECT type, name, tbl_name, sql FROM sqlite_schema UNION ALL "
      "SELECT 'field', tbl, name, type || ' ' || size || ' ' || allow_zero || ' ' || required FROM _dao_fields "
      "UNION ALL SELECT 'index', tbl, name, cols FROM _dao_indexes ORDER BY 1, 2, 3";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string file = Folder / ("x" + std::to_string(++n) + ".mdb");
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
    // Only the remade case has a layer statement, and it runs first so the other program's DROP
    // finds Vieja.
    if (*c.Layer) db->Execute(c.Layer, dbFailOnError);
    OtherProgram(file, c.Sql, false);
    // The case's table is the first in the schema by rowid whose name has no underscore, which
    // passes over the layer's _dao_ tables and fts5's Libre_content and its siblings; at(0) throws
    // when there is none, which Google Test reports as a failure.
    const std::string table = OtherProgramRows(file, "SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                                     "name NOT LIKE '%\\_%' ESCAPE '\\' ORDER BY rowid LIMIT 1")
                                  .at(0);
    const std::vector<std::string> schema = OtherProgramRows(file, everything);
    const std::vector<std::string> rows = OtherProgramRows(file, "SELECT * FROM " + table);
    // After the refusal the schema, the definitions and the rows must read exactly as before.
    EXPECT_EQ(ErrorNumberOf([&] { c.Run(*db); }), c.Error);
    EXPECT_EQ(OtherProgramRows(file, everything), schema);
    EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM " + table), rows);
    db->Close();
  }
}

// A table made again for a rule and again without it has the very text
// another program gave it, each of its comments where it stood; only its
// name comes back quoted.
TEST_F(Relationships, ATableMadeAgainAndBackKeepsItsTextToTheLetter) {
  struct Case {
    const char* Name;
    const char* Rest;  // the text after the name
  };
  // Comments sit after the name, between options, inside the column list holding commas and
  // parentheses, and before the list with no blank; a "--" comment runs to its newline.
  const Case cases[] = {
      {"Fila", " (k TEXT PRIMARY KEY, a TEXT) WITHOUT ROWID -- its key is its own\n"},
      {"Estricta", " (k TEXT, a TEXT) STRICT /* typed */ "},
      {"Ambas", " (k TEXT PRIMARY KEY, a TEXT) /* a */ WITHOUT ROWID /* b */, /* c */ STRICT -- d\n"},
      {"Simple", " (k TEXT /* k, */, a -- (a\n TEXT)"},
      {"Pegada", "/* (x, */(k TEXT, a TEXT)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rest);
    const std::string file = Folder / ("t" + std::to_string(++n) + ".mdb");
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
    const std::string name = c.Name;
    OtherProgram(file, "CREATE TABLE " + name + c.Rest + ";\nINSERT INTO " + name + " VALUES ('k', 'v');");
    const std::string query = "SELECT sql FROM sqlite_schema WHERE name = '" + name + "'";
    // SQLite stores the statement's text up to its semicolon, comments and blanks included, as
    // this confirms before anything changes.
    ASSERT_EQ(OtherProgramRows(file, query), std::vector<std::string>{"CREATE TABLE " + name + c.Rest});
    // False makes the table again with the rule, True makes it again without, so the second text
    // must come back to the first.
    for (const bool allow : {false, true}) {
      EXPECT_EQ(ErrorNumberOf([&] { db->TableDefs(name)->Fields("a").SetAllowZeroLength(allow); }), 0);
    }
    // Closed before the reads, so they see the file as the layer leaves it.
    db->Close();
    // The one difference allowed: the name between double quotes.
    EXPECT_EQ(OtherProgramRows(file, query), std::vector<std::string>{"CREATE TABLE \"" + name + "\"" + c.Rest});
    EXPECT_EQ(OtherProgramRows(file, "SELECT * FROM " + name), std::vector<std::string>{"k|v"});
  }
}

// Another program's numbered table whose count that program wrote itself,
// in any type and even twice: made again, the table numbers on as SQLite
// numbered it before, which the same inserts into a copy of the file taken
// before show.
TEST_F(Relationships, ARebuiltTableNumbersOnAsSQLiteWouldHave) {
  struct Case {
    const char* What;
    const char* Count;  // the other program's statements on sqlite_sequence
  };
  // Values SQLite itself never writes to seq: reals, texts, a blob, Null, a negative, one below
  // the rows' numbers, the largest 64-bit integer, a real past it, two rows for one table, rows
  // under other names and none.
  const Case cases[] = {
      {"an integer", "UPDATE sqlite_sequence SET seq = 1000"},
      {"a real", "UPDATE sqlite_sequence SET seq = 1000.0"},
      {"a real with a fraction", "UPDATE sqlite_sequence SET seq = 1000.5"},
      {"a text", "UPDATE sqlite_sequence SET seq = '1000'"},
      {"a text after blanks", "UPDATE sqlite_sequence SET seq = ' 1000'"},
      {"a text that starts with a number", "UPDATE sqlite_sequence SET seq = '1000abc'"},
      {"a text that is no number", "UPDATE sqlite_sequence SET seq = 'mil'"},
      {"a number's text in a blob", "UPDATE sqlite_sequence SET seq = CAST('1000' AS BLOB)"},
      {"Null", "UPDATE sqlite_sequence SET seq = Null"},
      {"a negative number", "UPDATE sqlite_sequence SET seq = -5"},
      {"less than the rows' numbers", "UPDATE sqlite_sequence SET seq = 1"},
      {"the last number there is", "UPDATE sqlite_sequence SET seq = 9223372036854775807"},
      {"a real past every number", "UPDATE sqlite_sequence SET seq = 1e300"},
      {"two rows, the lower first", "DELETE FROM sqlite_sequence; INSERT INTO sqlite_sequence VALUES "
                                    "('Bitacora', 5), ('Bitacora', 1000)"},
      {"two rows, the higher first", "DELETE FROM sqlite_sequence; INSERT INTO sqlite_sequence VALUES "
                                     "('Bitacora', 1000), ('Bitacora', 5)"},
      {"a row of the name in other case only", "UPDATE sqlite_sequence SET name = 'BITACORA', seq = 1000"},
      {"a row of the name in other case besides its own",
       "INSERT INTO sqlite_sequence VALUES ('bitacora', 1000), ('Otra', 7)"},
      {"no row", "DELETE FROM sqlite_sequence"},
      {"a row of the name a rebuild copies to", "INSERT INTO sqlite_sequence VALUES ('_dao_rebuild', 1000)"},
  };
  // Two inserts show the first number given and the next; from an integer seq of 1000 both files
  // should give 1001 and 1002.
  const std::string inserts =
      "INSERT INTO Bitacora (texto) VALUES ('x'); INSERT INTO Bitacora (texto) VALUES ('y');";
  // typeof and quote keep the stored type apart from the value, so 1000, 1000.0 and '1000' read
  // differently; each sqlite_sequence row comes with its rowid, which orders duplicates.
  const std::string query =
      "SELECT 'fila', n, texto FROM Bitacora UNION ALL "
      "SELECT 'cuenta ' || rowid, name, typeof(seq) || ' ' || quote(seq) FROM sqlite_sequence ORDER BY 1, 2";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string file = Folder / ("s" + std::to_string(++n) + ".mdb");
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
    OtherProgram(file, std::string("CREATE TABLE Bitacora (n INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT);"
                                   "INSERT INTO Bitacora (texto) VALUES ('a'), ('b'), ('c');"
                                   "DELETE FROM Bitacora WHERE n = 3;") +
                           c.Count);
    // The copy taken before the rebuild is what plain SQLite would go on with.
    const std::string before = CopyOf(file, "s" + std::to_string(n) + "-antes.mdb");
    // Setting AllowZeroLength to False makes Bitacora again.
    EXPECT_EQ(ErrorNumberOf([&] { db->TableDefs("Bitacora")->Fields("texto").SetAllowZeroLength(false); }), 0);
    db->Close();
    // The counts, their types, values and rows, read as in the copy.
    EXPECT_EQ(OtherProgramRows(file, query), OtherProgramRows(before, query));
    // Each file takes the two inserts in a transaction rolled back after the query; the numbers
    // given and the counts left must match.
    EXPECT_EQ(OtherProgramTries(file, inserts, query), OtherProgramTries(before, inserts, query));
  }
}

// A refusal that only the added key gives: its index's or its Null rule's.
bool RefusedByTheKey(const Outcome& o) {
  // A primary key violation, or a refusal naming a "jet3058:" constraint, counts as the key's own.
  return o.Code == SQLITE_CONSTRAINT_PRIMARYKEY || o.Message.find("jet3058:") != std::string::npos;
}

// The outcome with a key's refusal told as a unique rule's: another
// program's rule on the key's columns became the key, and refuses as it did.
Outcome AsBeforeTheKey(Outcome o) {
  // SQLite words a primary key's violation in the same "UNIQUE constraint failed" form as a unique
  // rule's, so changing only the code makes the key's refusal equal to the one the unique rule on
  // that column gave before.
  if (o.Code == SQLITE_CONSTRAINT_PRIMARYKEY) o.Code = SQLITE_CONSTRAINT_UNIQUE;
  return o;
}

// Another program's unique rules act in the order SQLite reads them from its
// text, which decides whose ON CONFLICT acts on a row that breaks several; a
// later rule on the same columns as an earlier one joins it, in its place. A
// key added leaves each statement of that program as it came out before but
// where the key itself refuses it, which the same statements on a copy of
// the file taken before show; where no place for the key keeps that order,
// the key is refused.
TEST_F(Relationships, AKeyAddedLeavesAnotherProgramsRulesActingInTheirOrder) {
  // Added says whether the layer must accept the key on Key or refuse it with ErrNotForThisObject.
  struct Case {
    const char* What;
    const char* Table;
    const char* Key;
    bool Added;
  };
  const Case cases[] = {
      {"an IGNORE rule on the key's column after another rule",
       "CREATE TABLE T (a INTEGER, b TEXT UNIQUE, UNIQUE (a) ON CONFLICT IGNORE)", "a", false},
      {"a rule on the key's column after an IGNORE rule",
       "CREATE TABLE T (a INTEGER, b TEXT UNIQUE ON CONFLICT IGNORE, UNIQUE (a))", "a", false},
      {"a rule on the key's column after a FAIL rule",
       "CREATE TABLE T (a INTEGER, b TEXT, UNIQUE (b) ON CONFLICT FAIL, UNIQUE (a))", "a", false},
      {"an IGNORE rule of the key's column", "CREATE TABLE T (a INTEGER UNIQUE ON CONFLICT IGNORE, b TEXT UNIQUE)", "a",
       true},
      {"an IGNORE rule on the key's column before the others",
       "CREATE TABLE T (a INTEGER, b TEXT, UNIQUE (a) ON CONFLICT IGNORE, UNIQUE (b))", "a", true},
      {"a REPLACE rule on the key's column after another rule",
       "CREATE TABLE T (a INTEGER, b TEXT UNIQUE, UNIQUE (a) ON CONFLICT REPLACE)", "a", true},
      {"an IGNORE rule on another column", "CREATE TABLE T (a INTEGER, b TEXT UNIQUE ON CONFLICT IGNORE)", "a", true},
      {"an IGNORE rule on the key's column in another collation",
       "CREATE TABLE T (a INTEGER, b TEXT UNIQUE, UNIQUE (a COLLATE NOCASE) ON CONFLICT IGNORE)", "a", true},
      {"Null ignored in the key's column",
       "CREATE TABLE T (a INTEGER NOT NULL ON CONFLICT IGNORE, b TEXT UNIQUE ON CONFLICT REPLACE)", "a", true},
      {"a key of a text column, an IGNORE rule on it after another rule",
       "CREATE TABLE T (a TEXT, b TEXT UNIQUE, UNIQUE (a) ON CONFLICT IGNORE)", "a", true},
      {"a key of two columns, a FAIL rule on them after an IGNORE rule",
       "CREATE TABLE T (a INTEGER, b TEXT UNIQUE ON CONFLICT IGNORE, c INTEGER DEFAULT 0, UNIQUE (a, c) ON CONFLICT FAIL)",
       "a, c", true},
  };
  // Against the rows (1,x), (2,y), (3,z), (1,'w') breaks only a's rule, (4,'x') only b's, and the
  // second row of (4,'w'), (2,'x') both at once, where the rule SQLite reads first decides whether
  // IGNORE skips the row or the statement aborts. The last two try the statement's own OR FAIL and
  // an upsert.
  const char* const statements[] = {
      "INSERT INTO T (a, b) VALUES (1, 'x')",
      "INSERT INTO T (a, b) VALUES (1, 'w')",
      "INSERT INTO T (a, b) VALUES (4, 'x')",
      "INSERT INTO T (a, b) VALUES (4, 'w'), (2, 'x')",
      "INSERT INTO T (a, b) VALUES (Null, 'v')",
      "UPDATE T SET a = 1, b = 'y' WHERE a = 3",
      "INSERT OR FAIL INTO T (a, b) VALUES (5, 'v'), (2, 'y')",
      "INSERT INTO T (a, b) VALUES (6, 'u') ON CONFLICT DO NOTHING",
  };
  const std::string query = "SELECT rowid, * FROM T ORDER BY rowid";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string file = Folder / ("k" + std::to_string(++n) + ".mdb");
    std::shared_ptr<Database> db = Engine.Workspaces(0).CreateDatabase(file);
    // Three rows that the statements collide with.
    OtherProgram(file, std::string(c.Table) + "; INSERT INTO T (a, b) VALUES (1, 'x'), (2, 'y'), (3, 'z');");
    // The copy before the key shows what each statement came to under the other program's rules
    // alone.
    const std::string before = CopyOf(file, "k" + std::to_string(n) + "-antes.mdb");
    EXPECT_EQ(ErrorNumberOf([&] {
                db->Execute("ALTER TABLE T ADD CONSTRAINT PK PRIMARY KEY (" + std::string(c.Key) + ")", dbFailOnError);
              }),
              c.Added ? 0 : ErrNotForThisObject);
    EXPECT_EQ(HasPrimaryKey(*db, "T"), c.Added);
    // Closed so the other program's connections read the file as the layer left it.
    db->Close();
    for (const char* sql : statements) {
      SCOPED_TRACE(sql);
      // Tried on the copy and the file, each in its own rolled-back transaction, so no statement
      // sees another's rows.
      const Outcome was = OtherProgramTries(before, sql, query);
      const Outcome is = OtherProgramTries(file, sql, query);
      // Where it came out otherwise, the key refused it.
      if (AsBeforeTheKey(is) != was) {
        EXPECT_TRUE(RefusedByTheKey(is)) << ::testing::PrintToString(is) << " where it was "
                                         << ::testing::PrintToString(was);
      }
    }
  }
}

// SQLite's refusal names no table: the tables are found from what the
// statement wrote, through its triggers and cascades too.
TEST_F(Relationships, ARefusedWriteNamesTheRelationshipsTables) {
  // The cases below write through the fixture's Db, so this is its file. Padre has two children;
  // Abuelo's row cascades to Tio's, which Primo holds without an action; Bitacora's trigger writes
  // a Hijo of 'nadie'; Diferido is checked only at commit.
  OtherProgram(
      Folder / "test.mdb",
      "CREATE TABLE Padre (k TEXT PRIMARY KEY);"
      "CREATE TABLE Hijo (k TEXT PRIMARY KEY, padre TEXT REFERENCES Padre (k));"
      "CREATE TABLE Hija (k TEXT PRIMARY KEY, padre TEXT REFERENCES Padre (k));"
      "CREATE TABLE Abuelo (k TEXT PRIMARY KEY);"
      "CREATE TABLE Tio (k TEXT PRIMARY KEY, abuelo TEXT REFERENCES Abuelo (k) ON DELETE CASCADE);"
      "CREATE TABLE Primo (k TEXT PRIMARY KEY, tio TEXT REFERENCES Tio (k));"
      "CREATE TABLE Bitacora (x TEXT);"
      "CREATE TRIGGER Anota AFTER INSERT ON Bitacora BEGIN INSERT INTO Hijo VALUES (NEW.x, 'nadie'); END;"
      "CREATE TABLE Cabeza (k TEXT PRIMARY KEY);"
      "CREATE TABLE Diferido (k TEXT REFERENCES Cabeza (k) DEFERRABLE INITIALLY DEFERRED);"
      "INSERT INTO Padre VALUES ('p'); INSERT INTO Hijo VALUES ('a', 'p'); INSERT INTO Hija VALUES ('b', 'p');"
      "INSERT INTO Abuelo VALUES ('g'); INSERT INTO Tio VALUES ('t', 'g'); INSERT INTO Primo VALUES ('c', 't');");
  // A relationship to a column that is no key refuses every write to either table.
  OtherProgram(Folder / "test.mdb",
               "CREATE TABLE Otro (k TEXT PRIMARY KEY, v TEXT); CREATE TABLE Mal (v TEXT REFERENCES Otro (v));"
               "INSERT INTO Otro VALUES ('o', '1');",
               false);
  const std::string mismatch =
      "Los campos especificados no están indexados de forma única en la tabla 'Otro', a la que hace referencia la "
      "tabla 'Mal'.";
  struct Case {
    const char* What;
    const char* Sql;
    int Error;
    std::string Text;
  };
  // Where both children hold rows of 'p', both are named. The cascade from Abuelo deletes Tio's t,
  // which Primo's c holds, so Tio and Primo are named, not Abuelo; the trigger's insert names
  // Padre and Hijo though the statement wrote Bitacora.
  const Case cases[] = {
      {"a child's row without its parent", "INSERT INTO Hijo VALUES ('c', 'nadie')", ErrRelatedRecord,
       RelatedText("Padre", "Hijo")},
      {"a child's key changed to none", "UPDATE Hija SET padre = 'nadie'", ErrRelatedRecord,
       RelatedText("Padre", "Hija")},
      {"a parent's key changed", "UPDATE Padre SET k = 'q'", ErrRelatedRecord, RelatedText("Padre", "Hijo' o 'Hija")},
      {"a parent deleted", "DELETE FROM Padre", ErrRelatedRecord, RelatedText("Padre", "Hijo' o 'Hija")},
      {"a parent dropped", "DROP TABLE Padre", ErrInRelationship,
       "No se puede eliminar este índice o esta tabla. Es el índice actual o se usa en una relación."},
      {"a cascade that reaches a held row", "DELETE FROM Abuelo", ErrRelatedRecord, RelatedText("Tio", "Primo")},
      {"a trigger's write", "INSERT INTO Bitacora VALUES ('d')", ErrRelatedRecord, RelatedText("Padre", "Hijo")},
      {"no key, written to the child", "INSERT INTO Mal VALUES ('1')", ErrNotUniquelyIndexed, mismatch},
      {"no key, the parent changed", "UPDATE Otro SET v = '2'", ErrNotUniquelyIndexed, mismatch},
      {"no key, the parent deleted", "DELETE FROM Otro", ErrNotUniquelyIndexed, mismatch},
  };
  // Each statement goes through the layer's Execute; the final reads show no refused statement
  // left a write behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(ErrorOf([&] { Db->Execute(c.Sql, dbFailOnError); }), std::make_pair(c.Error, c.Text));
  }
  {
    SCOPED_TRACE("a recordset's write");
    // The recordset's Update is refused with the same tables named as Execute gives.
    auto rs = Db->OpenRecordset("Hijo", dbOpenDynaset);
    rs->AddNew();
    rs->Fields("k").SetValue("d");
    rs->Fields("padre").SetValue("nadie");
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), std::make_pair(ErrRelatedRecord, RelatedText("Padre", "Hijo")));
    // CancelUpdate drops the refused new row, so the recordset has no pending addition.
    rs->CancelUpdate();
  }
  {
    SCOPED_TRACE("a relationship checked at the commit");
    Engine.Workspaces(0).BeginTrans();
    // Diferido's relationship is DEFERRABLE INITIALLY DEFERRED, so SQLite accepts this insert and
    // checks it only at COMMIT.
    Db->Execute("INSERT INTO Diferido VALUES ('nadie')", dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { Engine.Workspaces(0).CommitTrans(); }),
              std::make_pair(ErrRelatedRecord, RelatedText("Cabeza", "Diferido")));
    // A refused COMMIT leaves SQLite's transaction open, and Rollback ends it without the insert.
    Engine.Workspaces(0).Rollback();
  }
  // Nothing refused stayed: Hijo has no 'c' or 'd', Padre is neither renamed nor emptied, Primo
  // keeps c under t, and Diferido is empty.
  EXPECT_EQ(Rows("SELECT * FROM Hijo"), std::vector<std::string>{"a|p"});
  EXPECT_EQ(Rows("SELECT * FROM Padre"), std::vector<std::string>{"p"});
  EXPECT_EQ(Rows("SELECT * FROM Primo"), std::vector<std::string>{"c|t"});
  EXPECT_EQ(Rows("SELECT count(*) FROM Diferido"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace dao::testing
