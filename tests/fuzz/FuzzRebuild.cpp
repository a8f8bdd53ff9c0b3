// Fuzz target: another program's table made again by the layer. Input, its
// parts split by 0x1F: that program's statements, run by plain SQLite on a
// new file (its tables, rows, indexes, triggers, numbering); the change the
// layer makes to the first table they made ("key a, b" adds a primary key on
// those columns, "zero c" sets c's AllowZeroLength to False, "back c" to
// False and to True again); and more statements of that program, tried one
// by one afterwards.
//
// The layer refuses the change, and then the file is as it was; or it makes
// it, and then every table keeps its rows and rowids, the numbering rows and
// every other object stay as they were, and each statement tried comes out
// as it does on a copy of the file taken before: the same error, or none,
// and the same rows left. Only the change's own rule may make a difference:
// its refusal, or what a unique index on the key's columns would do on the
// copy. A statement whose outcome hangs on the order SQLite happens to read
// rows in (which a new index changes, and SQLite promises nothing of) is
// left out: one that comes out otherwise when the copy reads its tables
// backwards.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/TableDefs.h"
#include "platform/text/Error.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ScratchDatabase.h"

namespace {

using kr::fuzz::Require;

// A plain SQLite connection of another program's, with the layer's
// collation and functions, as the sqlite3 tool with our extension has them.
class Other {
 public:
  explicit Other(const std::string& path) {
    if (sqlite3_open(path.c_str(), &Db_) != SQLITE_OK) std::abort();
    dao::detail::RegisterJetFunctions(Db_);
    sqlite3_extended_result_codes(Db_, 1);
    // No file but this one is touched (ATTACH and VACUUM INTO attach), nothing grows without end.
    sqlite3_limit(Db_, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(Db_, SQLITE_LIMIT_LENGTH, 100000);
  }
  ~Other() { sqlite3_close_v2(Db_); }
  Other(const Other&) = delete;
  Other& operator=(const Other&) = delete;

  sqlite3* Db() const { return Db_; }

  /// Runs statements; true when all of them ran. Statements that run long
  /// are stopped (see Interrupted).
  bool Run(const std::string& sql) {
    Steps_ = 0;
    sqlite3_progress_handler(
        Db_, 1000, [](void* steps) { return ++*static_cast<int*>(steps) > kMostSteps ? 1 : 0; }, &Steps_);
    const bool ran = sqlite3_exec(Db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_progress_handler(Db_, 0, nullptr, nullptr);
    return ran;
  }
  /// True when the last Run was stopped for running long.
  bool Interrupted() const { return Steps_ > kMostSteps; }

  /// The rows of a query, each its values, every value its type and text;
  /// a failure ends them with a row that says so.
  std::vector<std::vector<std::string>> Values(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(Db_, sql.c_str(), -1, &stmt, nullptr);
    while (stmt != nullptr && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        row.push_back(std::to_string(sqlite3_column_type(stmt, i)) + ":" +
                      (text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))) : ""));
      }
      rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) rows.push_back({"failed " + std::to_string(rc) + " " + sqlite3_errmsg(Db_)});
    sqlite3_finalize(stmt);
    return rows;
  }

  /// The rows of a query, each its values joined by "|".
  std::vector<std::string> Rows(const std::string& sql) const {
    std::vector<std::string> rows;
    for (const std::vector<std::string>& values : Values(sql)) {
      std::string row;
      for (const std::string& v : values) row += v + "|";
      rows.push_back(row);
    }
    return rows;
  }

 private:
  static constexpr int kMostSteps = 200;  // thousands of SQLite's steps
  sqlite3* Db_ = nullptr;
  int Steps_ = 0;
};

// The layer's own tables and SQLite's statistics, which the layer writes as it goes.
bool Reserved(std::string_view name) {
  return name.rfind("_dao_", 0) == 0 || name.rfind("sqlite_stat", 0) == 0;
}

// A name written for SQLite: between double quotes, doubled inside.
std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A text written for SQLite: between single quotes, doubled inside.
std::string Literal(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The text of a value read by Values, without its type.
std::string TextOf(const std::string& value) { return value.substr(value.find(':') + 1); }

// Every row of every table but the layer's own and the statistics, each
// table's rows with their rowids where it has them, in rowid order, else sorted.
std::vector<std::string> AllRows(const Other& db) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& t : db.Values("SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND "
                                                     "type = 'table' AND name NOT LIKE 'sqlite\\_schema' ESCAPE '\\' "
                                                     "ORDER BY name")) {
    if (t.size() != 2) {
      all.push_back(t.front());
      continue;
    }
    const std::string name = TextOf(t[0]);
    if (Reserved(name)) continue;
    // The rowid by whichever of its names no column took.
    std::string key;
    if (TextOf(t[1]) == "0") {
      for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        if (db.Values("SELECT 1 FROM pragma_table_info(" + Literal(name) + ") WHERE name = '" + candidate +
                      "' COLLATE NOCASE")
                .empty()) {
          key = candidate;
          break;
        }
      }
    }
    std::vector<std::string> rows = db.Rows("SELECT " + (key.empty() ? std::string() : key + ", ") + "* FROM " +
                                            Quoted(name) + (key.empty() ? std::string() : " ORDER BY " + key));
    if (key.empty()) std::sort(rows.begin(), rows.end());
    all.push_back("table " + name);
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

// The schema's objects but the layer's own, the statistics, and those `skip` names (type, name, table).
template <class F>
std::vector<std::string> Objects(const Other& db, F&& skip) {
  std::vector<std::string> objects;
  for (const std::vector<std::string>& o : db.Values("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                                     "ORDER BY name, type")) {
    if (o.size() != 4) {
      objects.push_back(o.front());
    } else if (!Reserved(TextOf(o[1])) && !Reserved(TextOf(o[2])) && !skip(TextOf(o[0]), TextOf(o[1]), TextOf(o[2]))) {
      objects.push_back(o[0] + "|" + o[1] + "|" + o[2] + "|" + o[3]);
    }
  }
  return objects;
}

// What a statement came to: SQLite's extended code and message, and the rows it left.
struct Outcome {
  int Code = 0;
  std::string Message;
  std::vector<std::string> Rows;
  bool Interrupted = false;
  bool operator==(const Outcome& o) const { return Code == o.Code && Message == o.Message && Rows == o.Rows; }
};

// A statement tried may read and write rows, nothing else: no change of
// the schema or of a setting, no end of the transaction it runs in, no
// reading of the schema's text (a made table's name comes back quoted), no
// function whose answer changes from one call to the next.
int OnlyRows(void*, int action, const char* a, const char* b, const char*, const char*) {
  // A function's name comes second, a table's first.
  const char* named = action == SQLITE_FUNCTION ? b : a;
  const std::string_view name = named ? named : "";
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_READ:
      return name.rfind("sqlite_", 0) == 0 && name != "sqlite_sequence" ? SQLITE_DENY
             : name.rfind("pragma_", 0) == 0 || Reserved(name)      ? SQLITE_DENY
                                                                     : SQLITE_OK;
    case SQLITE_FUNCTION:
      for (const char* varying : {"random", "randomblob", "date", "time", "datetime", "julianday", "strftime",
                                  "unixepoch", "current_date", "current_time", "current_timestamp", "changes",
                                  "total_changes", "last_insert_rowid", "sqlite_offset"}) {
        if (named != nullptr && sqlite3_stricmp(named, varying) == 0) return SQLITE_DENY;
      }
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// Tries a statement of the other program's, undone afterwards.
Outcome Try(Other& db, const std::string& sql, bool backwards) {
  Outcome outcome;
  db.Run(backwards ? "PRAGMA reverse_unordered_selects = ON" : "PRAGMA reverse_unordered_selects = OFF");
  db.Run("PRAGMA foreign_keys = ON");
  if (!db.Run("BEGIN")) std::abort();
  sqlite3_set_authorizer(db.Db(), OnlyRows, nullptr);
  if (!db.Run(sql)) {
    outcome.Code = sqlite3_extended_errcode(db.Db());
    outcome.Message = sqlite3_errmsg(db.Db());
  }
  sqlite3_set_authorizer(db.Db(), nullptr, nullptr);
  outcome.Interrupted = db.Interrupted();
  outcome.Rows = AllRows(db);
  if (sqlite3_get_autocommit(db.Db()) == 0) db.Run("ROLLBACK");
  return outcome;
}

// The change the input asks for: its kind and the rest of its text.
struct Change {
  std::string Kind;
  std::string Columns;
};

Change ReadChange(std::string_view text) {
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return {};
  return {std::string(text.substr(0, space)), std::string(text.substr(space + 1))};
}

// `row`, a table's text as Rows reads it ("3:CREATE TABLE name ...|"), with
// `name` in the place of the name it was written with.
std::string AfterTheName(const std::string& row, const std::string& name) {
  const std::string start = "3:CREATE TABLE ";
  if (row.rfind(start, 0) != 0) return row;
  std::size_t at = start.size();
  const char open = row[at];
  if (open == '"' || open == '`' || open == '\'' || open == '[') {
    const char close = open == '[' ? ']' : open;
    for (++at; at < row.size(); ++at) {
      if (row[at] != close) continue;
      if (close != ']' && at + 1 < row.size() && row[at + 1] == close) {
        ++at;
        continue;
      }
      ++at;
      break;
    }
  } else {
    while (at < row.size() && (std::isalnum(static_cast<unsigned char>(row[at])) || row[at] == '_' || row[at] == '$' ||
                               static_cast<unsigned char>(row[at]) >= 0x80)) {
      ++at;
    }
  }
  return start + name + row.substr(at);
}

// A refusal that only the change's own rule gives.
bool RefusedByTheChange(const Outcome& o) {
  return o.Code == SQLITE_CONSTRAINT_PRIMARYKEY || o.Message.find("jet3058:") != std::string::npos ||
         o.Message.find("jet3315:") != std::string::npos;
}

void Remove(const std::string& path) {
  for (const char* end : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> parts = kr::fuzz::Parts(kr::fuzz::Text(data, size), 2);
  const Change change = ReadChange(parts[1]);
  if (change.Kind != "key" && change.Kind != "zero" && change.Kind != "back") return 0;
  const std::string folder = kr::fuzz::ScratchFolder();
  const std::string path = folder + "/rebuild.mdb", before = folder + "/before.mdb", keyed = folder + "/keyed.mdb";
  for (const std::string& file : {path, before, keyed}) Remove(file);

  std::string table;
  {
    Other other(path);
    if (!other.Run(std::string(parts[0]))) return 0;
    const std::vector<std::vector<std::string>> first =
        other.Values("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "AND name NOT LIKE '\\_dao\\_%' ESCAPE '\\' ORDER BY rowid LIMIT 1");
    if (first.size() != 1 || first[0].size() != 1) return 0;
    table = TextOf(first[0][0]);
  }
  std::filesystem::copy_file(path, before);

  int error = 0;
  {
    std::shared_ptr<dao::Database> db;
    try {
      db = kr::fuzz::ScratchEngine().Workspaces(0).OpenDatabase(path);
      if (change.Kind == "key") {
        db->Execute("ALTER TABLE [" + table + "] ADD CONSTRAINT PK PRIMARY KEY (" + change.Columns + ")",
                    dao::dbFailOnError);
      } else {
        db->TableDefs(table)->Fields(change.Columns).SetAllowZeroLength(false);
        if (change.Kind == "back") db->TableDefs(table)->Fields(change.Columns).SetAllowZeroLength(true);
      }
    } catch (const vb::Error& e) {
      error = e.Number();
    }
    if (db) db->Close();
  }

  Other was(before), is(path);
  // The statistics the layer keeps as it closes choose other plans.
  for (Other* db : {&was, &is}) {
    db->Run("DELETE FROM sqlite_stat1");
    db->Run("DELETE FROM sqlite_stat4");
  }
  const std::vector<std::string> rows = AllRows(was);
  Require(AllRows(is) == rows, "a table's rows or rowids changed");
  // The table changed, and the indexes its own text makes, are the change's.
  const auto itsOwn = [&](const std::string& type, const std::string& name, const std::string& of) {
    return error == 0 && of == table &&
           ((type == "table" && name == table) || (type == "index" && name.rfind("sqlite_autoindex_", 0) == 0));
  };
  Require(Objects(is, itsOwn) == Objects(was, itsOwn),
          error == 0 ? "another object of the file changed" : "a refused change changed the schema");
  if (error != 0) return 0;
  // A rule written in and taken out again leaves the text as it was,
  // comments and all; only the table's name comes back quoted.
  const std::string textQuery = "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = " + Literal(table);
  const std::vector<std::string> text = was.Rows(textQuery);
  if (change.Kind == "back" && text.size() == 1) {
    Require(is.Rows(textQuery) == std::vector<std::string>{AfterTheName(text[0], Quoted(table))},
            "a rule written in and taken out again left another text");
  }

  // What a unique index on the key's columns does on the copy.
  std::unique_ptr<Other> reference;
  if (change.Kind == "key") {
    std::filesystem::copy_file(before, keyed);
    reference = std::make_unique<Other>(keyed);
    reference->Run("DELETE FROM sqlite_stat1; DELETE FROM sqlite_stat4");
    const bool indexed =
        reference->Run("CREATE UNIQUE INDEX \"_dao_fuzz_key\" ON " + Quoted(table) + " (" + change.Columns + ")");
    if (!indexed && reference->Interrupted()) return 0;
    Require(indexed, "a key was added over rows that break it");
  }
  for (std::size_t i = 2; i < parts.size(); ++i) {
    const std::string sql(parts[i]);
    const Outcome then = Try(was, sql, false);
    const Outcome backwards = Try(was, sql, true);
    const Outcome now = Try(is, sql, false);
    if (then.Interrupted || backwards.Interrupted || now.Interrupted || !(then == backwards)) continue;
    Outcome told = now;
    // Another program's rule on the key's columns that became the key refuses as it did.
    if (told.Code == SQLITE_CONSTRAINT_PRIMARYKEY) told.Code = SQLITE_CONSTRAINT_UNIQUE;
    // A relationship to columns that were no key has one now.
    const bool related = then.Message.rfind("foreign key mismatch", 0) == 0;
    if (told == then || RefusedByTheChange(now) || related) continue;
    Require(reference && Try(*reference, sql, false) == now, "a statement came out otherwise: " + sql);
  }
  return 0;
}
