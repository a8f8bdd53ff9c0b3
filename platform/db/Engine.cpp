#include "platform/db/Engine.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/JetError.h"
#include "platform/files/NativePath.h"
#include "platform/files/WholeFile.h"
#include "platform/text/Error.h"

namespace dao {
namespace {

constexpr int kMaxDepth = 5;

std::string SavepointName(int level) { return "dao_trans_" + std::to_string(level); }

// A write transaction's outermost level is SQLite's own transaction, begun
// IMMEDIATE so the write lock comes first; every other level is a savepoint.
std::string BeginLevel(const detail::Connection& c, int level, bool write) {
  if (level == 1 && write) return c.ReadOnly() ? "BEGIN" : "BEGIN IMMEDIATE";
  return "SAVEPOINT " + SavepointName(level);
}

std::string CommitLevel(int level, bool write) {
  return level == 1 && write ? "COMMIT" : "RELEASE " + SavepointName(level);
}

// The outermost level is undone by SQLite's own ROLLBACK, whichever way it
// began: releasing its savepoint would commit what is left, which waits for
// another program's readers and may fail, leaving the transaction open.
std::string RollbackLevel(int level) {
  if (level == 1) return "ROLLBACK";
  const std::string name = SavepointName(level);
  return "ROLLBACK TO " + name + "; RELEASE " + name;
}

bool IsFolder(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& native) {
  std::size_t slash = native.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

}  // namespace

DBEngine::DBEngine() = default;
DBEngine::~DBEngine() = default;

Workspace& DBEngine::Workspaces(int index) {
  if (index != 0) RaiseJet(ErrItemNotFound);
  if (!Default_) {
    WorkgroupAccount account;
    if (SystemDB_.empty()) {
      if (!SameName(DefaultUser_, "admin") || !DefaultPassword_.empty()) RaiseJet(ErrAccountRefused);
      account = {"admin", true};
    } else {
      account = CheckWorkgroupAccount(SystemDB_, DefaultUser_, DefaultPassword_);
    }
    Default_ = std::make_unique<Workspace>(*this, std::move(account));
  }
  return *Default_;
}

void DBEngine::SetSqlObserver(SqlObserver observer) {
  Observer_ = std::move(observer);
  if (Default_) Default_->Observe(Observer_);
}

void Workspace::Observe(const DBEngine::SqlObserver& observer) {
  for (const auto& db : LiveDatabases()) db->Connection_->SetSqlObserver(observer);
}

std::shared_ptr<Database> Workspace::OpenDatabase(std::string_view path, bool exclusive, bool readOnly,
                                                  std::string_view connect) {
  if (!connect.empty() && connect != ";") RaiseJet(ErrNoIsam);
  return Open(path, exclusive, readOnly, false);
}

std::shared_ptr<Database> Workspace::CreateDatabase(std::string_view path) {
  if (!Account_.MayCreateTables) RaiseJet(ErrNoPermission, {path});
  return Open(path, false, false, true);
}

std::shared_ptr<Database> Workspace::Open(std::string_view path, bool exclusive, bool readOnly, bool create) {
  const std::string display(path);
  // The file layer reads a NUL as a bad file name; to the engine it is no path.
  if (path.find('\0') != std::string_view::npos) RaiseJet(ErrInvalidPath, {display});
  const std::string native = vb::NativePath(path);
  struct stat st;
  const bool exists = !native.empty() && ::stat(native.c_str(), &st) == 0;
  if (native.empty() || (exists && S_ISDIR(st.st_mode)) || (!exists && !IsFolder(FolderOf(native)))) {
    RaiseJet(ErrInvalidPath, {display});
  }
  if (create && exists) RaiseJet(ErrDatabaseExists);
  if (!create && !exists) RaiseJet(ErrFileNotFound, {display});
  // SQLite takes an empty file for an empty database and would fill it; it is
  // no database of ours, as a file of any other bytes is not.
  if (!create && st.st_size == 0) RaiseJet(ErrUnrecognizedFormat, {display});
  // Written through another user's link on the way, the database (and its
  // journal) would be wherever that user chose: refused, as every write is.
  if (!readOnly) {
    try {
      vb::CheckWayTo(path);
    } catch (const vb::Error& e) {
      RaiseJet(e.Number() == vb::ErrPathFileAccess ? ErrDatabaseLocked : ErrInvalidPath, {display});
    }
  }
  // A file the workspace has open is that database, whatever name opens it:
  // as two, a unit that wrote through one could never keep its work while
  // the other read. Asked for in another way, it is in use by this program.
  Settle();
  if (exists) {
    for (const std::shared_ptr<Database>& db : LiveDatabases()) {
      const detail::Connection& open = *db->Connection_;
      if (!open.Is(st.st_dev, st.st_ino)) continue;
      if (open.Exclusive() != exclusive || open.ReadOnly() != readOnly) RaiseJet(ErrFileInUse, {display});
      ++db->Openings_;
      return db;
    }
  }

  detail::Connection::Options options;
  options.DisplayPath = display;
  options.NativePath = native;
  options.Exclusive = exclusive;
  options.ReadOnly = readOnly;
  options.Create = create;
  options.BusyTimeoutMs = Engine_.LockWaitMs();
  options.MayCreateTables = Account_.MayCreateTables;
  if (exists) {
    options.Device = st.st_dev;
    options.Inode = st.st_ino;
  }
  std::shared_ptr<detail::Connection> connection = detail::Connection::Open(options);
  // A relationship holds on every write, as Jet's do; SQLite checks declared
  // foreign keys only when asked, and only outside a transaction.
  connection->Exec("PRAGMA foreign_keys = ON", detail::Phase::Open);
  if (create) detail::EnsureCatalog(*connection);
  if (Engine_.Observer()) connection->SetSqlObserver(Engine_.Observer());
  auto db = std::make_shared<Database>(connection);
  // A database opened inside a unit takes part in it once each of its
  // levels has begun here: one that cannot begin (another program holds
  // the write lock) fails the opening alone, and the unit goes on without
  // it. Inside one that has ended, it takes no write until the program
  // ends it.
  if (Held_) {
    if (!Held_->Ended()) {
      for (int level = 1; level <= Held_->Level; ++level) {
        connection->Exec(BeginLevel(*connection, level, WriteTrans_));
      }
    }
    connection->Hold(Held_);
  }
  Databases_.push_back(db);
  return db;
}

std::vector<std::shared_ptr<Database>> Workspace::LiveDatabases() {
  std::vector<std::shared_ptr<Database>> live;
  std::vector<std::weak_ptr<Database>> kept;
  for (const std::weak_ptr<Database>& weak : Databases_) {
    if (std::shared_ptr<Database> db = weak.lock(); db && db->Connection_->IsOpen()) {
      live.push_back(db);
      kept.push_back(weak);
    }
  }
  Databases_ = std::move(kept);
  return live;
}

bool Workspace::Settle() {
  if (!Held_) return false;
  if (!Held_->Ended()) {
    const std::vector<std::shared_ptr<Database>> live = LiveDatabases();
    // What SQLite undid in one database is undone in all: the unit is gone whole.
    if (std::any_of(live.begin(), live.end(), [](const auto& db) { return !db->Connection_->InTransaction(); })) {
      Held_->End("");
    }
  }
  // The levels stay the program's until it ends them; they hold nothing.
  if (Held_->Ended()) WriteTrans_ = false;
  return Held_->Ended();
}

void Workspace::Hold() {
  Held_ = std::make_shared<detail::HeldTransaction>();
  for (const auto& db : LiveDatabases()) db->Connection_->Hold(Held_);
}

void Workspace::LetGo() {
  Held_.reset();
  for (const auto& db : LiveDatabases()) db->Connection_->Hold(nullptr);
}

void Workspace::Leave(bool kept) {
  Held_->LevelEnded(kept);
  if (Held_->Level > 0) return;
  WriteTrans_ = false;
  LetGo();
}

int Workspace::TransactionLevel() {
  Settle();
  return Held_ ? Held_->Level : 0;
}

void Workspace::BeginTrans() {
  Settle();
  const int depth = Held_ ? Held_->Level : 0;
  if (depth >= kMaxDepth) RaiseJet(ErrTooManyTransactions);
  const bool outermost = depth == 0;
  if (outermost) Hold();
  // Inside a unit that has ended, a level holds nothing either.
  if (!Held_->Ended()) {
    std::vector<std::shared_ptr<Database>> begun;
    try {
      for (const auto& db : LiveDatabases()) {
        db->Connection_->Exec(BeginLevel(*db->Connection_, depth + 1, WriteTrans_));
        begun.push_back(db);
      }
    } catch (...) {
      // The level is none of theirs: give back the ones already begun.
      for (const auto& db : begun) {
        try {
          db->Connection_->Exec(RollbackLevel(depth + 1));
        } catch (const vb::Error&) {
          // Its lock goes with its close.
        }
      }
      if (outermost) LetGo();
      throw;
    }
  }
  ++Held_->Level;
}

void Workspace::BeginWriteTrans() {
  Settle();
  if (Held_) {
    BeginTrans();
    return;
  }
  const std::vector<std::shared_ptr<Database>> live = LiveDatabases();
  std::vector<std::shared_ptr<Database>> begun;
  try {
    for (const auto& db : live) {
      db->Connection_->Exec(BeginLevel(*db->Connection_, 1, true));
      begun.push_back(db);
    }
  } catch (const vb::Error&) {
    // Another program holds a lock: give back the ones already taken.
    for (const auto& db : begun) db->Connection_->Exec("ROLLBACK");
    throw;
  }
  Hold();
  WriteTrans_ = true;
  Held_->Level = 1;
}

void Workspace::CommitTrans() {
  if (!Held_) RaiseJet(ErrNoTransaction);
  // Ended, its work is undone: there is nothing left to keep. As after any
  // commit that fails, the level stays for the program to roll back.
  if (Settle()) Held_->RaiseEnded();
  const std::vector<std::shared_ptr<Database>> live = LiveDatabases();
  if (Held_->Level > 1) {
    for (const auto& db : live) db->Connection_->Exec(CommitLevel(Held_->Level, WriteTrans_));
    Leave(true);
    return;
  }
  // The unit's one writer keeps its part first: should it fail (another
  // program's reader, a relationship, the disk), nothing is kept anywhere
  // and the level stays, to be committed again or rolled back. The other
  // parts hold nothing to keep, and let their locks go after it.
  for (const auto& db : live) {
    if (db->Connection_.get() == Held_->Writer()) db->Connection_->Exec(CommitLevel(1, WriteTrans_));
  }
  for (const auto& db : live) {
    if (db->Connection_.get() != Held_->Writer()) db->Connection_->AbandonTransaction();
  }
  Leave(true);
}

void Workspace::Rollback() {
  if (!Held_) RaiseJet(ErrNoTransaction);
  // Ended, its work is undone already.
  if (Settle()) {
    Leave(false);
    return;
  }
  std::exception_ptr failed;
  for (const auto& db : LiveDatabases()) {
    try {
      db->Connection_->Exec(RollbackLevel(Held_->Level));
    } catch (...) {
      if (!failed) failed = std::current_exception();
    }
    db->Connection_->Undone();
  }
  Leave(false);
  // A rollback that failed part-way may have ended the unit too.
  if (Settle() || !failed) return;
  std::rethrow_exception(failed);
}

}  // namespace dao
