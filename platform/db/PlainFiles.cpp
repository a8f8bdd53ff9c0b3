#include "platform/db/PlainFiles.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace dao::detail {
namespace {

using OpenCall = int (*)(const char*, int, int);

sqlite3_vfs* g_below = nullptr;
sqlite3_vfs g_layer;
OpenCall g_open = nullptr;  // the system call SQLite's own layer opens files with
const sqlite3_io_methods* g_databaseBelow = nullptr;
sqlite3_io_methods g_database;  // a database's methods, its WAL index opened under judgement

// What a file is to SQLite: a database, or a file it keeps beside one.
enum class Role { Database, Beside };

enum class Verdict { Fine, NotAFile, Untrusted };

thread_local std::string t_refused;

// The database that a file beside it belongs to: its name without the last
// "-" and what follows ("KR000.MDB-journal", "KR000.MDB-mj1A2B3C9D4"), as
// SQLite names them; "" when the file's own name has no "-".
std::string DatabaseOf(std::string_view name) {
  const std::size_t dash = name.rfind('-');
  const std::size_t slash = name.rfind('/');
  if (dash == std::string_view::npos || (slash != std::string_view::npos && dash < slash)) return {};
  return std::string(name.substr(0, dash));
}

// Whether the account of `user` holds `group`, as its primary group or one of its others.
bool InGroup(uid_t user, gid_t group) {
  std::vector<char> text(4096);
  passwd entry{};
  passwd* account = nullptr;
  while (::getpwuid_r(user, &entry, text.data(), text.size(), &account) == ERANGE) text.resize(text.size() * 2);
  if (account == nullptr) return false;
  if (account->pw_gid == group) return true;
  std::vector<gid_t> groups(32);
  int count = static_cast<int>(groups.size());
  while (::getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
    groups.resize(std::max<std::size_t>(static_cast<std::size_t>(count), groups.size() * 2));
    count = static_cast<int>(groups.size());
  }
  return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Whether `user` could have written the database that the file `name`
// stands beside: then nothing of his there gives him more than he has.
bool CouldWriteDatabase(uid_t user, const char* name) {
  if (user == ::geteuid() || user == 0) return true;
  const std::string database = DatabaseOf(name);
  struct stat st {};
  if (database.empty() || ::stat(database.c_str(), &st) != 0) return false;
  if (user == st.st_uid || (st.st_mode & S_IWOTH) != 0) return true;
  return (st.st_mode & S_IWGRP) != 0 && InGroup(user, st.st_gid);
}

Verdict Judge(Role role, const char* name, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return Verdict::NotAFile;
  if (role == Role::Database) return Verdict::Fine;
  // A second name could lead SQLite's writes into another file.
  return st.st_nlink == 1 && CouldWriteDatabase(st.st_uid, name) ? Verdict::Fine : Verdict::Untrusted;
}

// What stands at `name`, looked at and not opened; nothing there is fine.
// Beside a database SQLite follows no link.
Verdict JudgeName(Role role, const char* name) {
  struct stat st {};
  const int found = role == Role::Database ? ::stat(name, &st) : ::lstat(name, &st);
  return found == 0 ? Judge(role, name, st) : Verdict::Fine;
}

// SQLite's answer for a refused file: `code`; a plain file is kept, to be told by its name.
int Refuse(Verdict verdict, const char* name, int code) {
  if (verdict == Verdict::Untrusted) t_refused = name;
  return code;
}

// An open that SQLite's layer is about to make on this thread, to be judged
// on the descriptor it gets: of the name, or of any name with the suffix.
struct Expected {
  const char* Name = nullptr;
  const char* Suffix = nullptr;
  Role Is = Role::Beside;

  bool Matches(std::string_view name) const {
    return Name != nullptr ? name == Name : name.size() > std::strlen(Suffix) && name.ends_with(Suffix);
  }
};

thread_local const Expected* t_expected = nullptr;

class Expecting {
 public:
  explicit Expecting(const Expected& expected) : Saved_(t_expected) { t_expected = &expected; }
  ~Expecting() { t_expected = Saved_; }
  Expecting(const Expecting&) = delete;
  Expecting& operator=(const Expecting&) = delete;

 private:
  const Expected* Saved_;
};

// SQLite's layer opens every file through this. An open expected on this
// thread never waits (a pipe put at the name meanwhile answers at once), and
// what it opened is judged by the descriptor: refused, it is closed unread.
int OpenJudged(const char* name, int flags, int mode) {
  if (t_expected == nullptr || !t_expected->Matches(name)) return g_open(name, flags, mode);
  const int file = g_open(name, flags | O_NONBLOCK, mode);
  if (file < 0) return file;
  struct stat st {};
  const Verdict verdict = ::fstat(file, &st) == 0 ? Judge(t_expected->Is, name, st) : Verdict::NotAFile;
  const int status = ::fcntl(file, F_GETFL);
  if (verdict == Verdict::Fine && status >= 0 &&
      ((flags & O_NONBLOCK) != 0 || ::fcntl(file, F_SETFL, status & ~O_NONBLOCK) == 0)) {
    return file;
  }
  ::close(file);
  Refuse(verdict, name, 0);
  errno = EACCES;
  return -1;
}

// The WAL's index is opened by SQLite's layer when a database first maps it.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  static constexpr Expected kIndex{nullptr, "-shm", Role::Beside};
  const Expecting expecting(kIndex);
  return g_databaseBelow->xShmMap(file, region, size, extend, out);
}

void JudgeIndexOf(sqlite3_file* file) {
  static const bool made = [file] {
    g_databaseBelow = file->pMethods;
    g_database = *file->pMethods;
    if (g_database.iVersion >= 2 && g_database.xShmMap != nullptr) g_database.xShmMap = ShmMap;
    return true;
  }();
  if (made && file->pMethods == g_databaseBelow) file->pMethods = &g_database;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if (name == nullptr) return g_below->xOpen(g_below, name, file, flags, outFlags);
  const Role role = (flags & SQLITE_OPEN_MAIN_DB) != 0 ? Role::Database : Role::Beside;
  if (const Verdict verdict = JudgeName(role, name); verdict != Verdict::Fine) {
    file->pMethods = nullptr;
    return Refuse(verdict, name, SQLITE_CANTOPEN);
  }
  const Expected expected{name, nullptr, role};
  int rc = SQLITE_OK;
  {
    const Expecting expecting(expected);
    rc = g_below->xOpen(g_below, name, file, flags, outFlags);
  }
  if (rc == SQLITE_OK && role == Role::Database && file->pMethods != nullptr) JudgeIndexOf(file);
  return rc;
}

// SQLite asks whether a journal is there before it plays it back, and
// whether a log or a super-journal is: what may not be used is refused then.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  if (flags == SQLITE_ACCESS_EXISTS) {
    if (const Verdict verdict = JudgeName(Role::Beside, name); verdict != Verdict::Fine) {
      *out = 0;
      return Refuse(verdict, name, SQLITE_CANTOPEN);
    }
  }
  return g_below->xAccess(g_below, name, flags, out);
}

// Another user's file is not SQLite's to remove either.
int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  if (const Verdict verdict = JudgeName(Role::Beside, name); verdict == Verdict::Untrusted) {
    return Refuse(verdict, name, SQLITE_IOERR_DELETE);
  }
  return g_below->xDelete(g_below, name, syncFolder);
}

const char* MakeLayer() {
  g_below = sqlite3_vfs_find(nullptr);
  g_layer = *g_below;
  g_layer.zName = "kr-plain-files";
  g_layer.pNext = nullptr;
  g_layer.xOpen = Open;
  g_layer.xAccess = Access;
  g_layer.xDelete = Delete;
  // The descriptors are judged in SQLite's own layer's open, which it lets a layer over it replace.
  if (g_below->iVersion >= 3 && g_below->xGetSystemCall != nullptr) {
    g_open = reinterpret_cast<OpenCall>(g_below->xGetSystemCall(g_below, "open"));
    if (g_open != nullptr) g_below->xSetSystemCall(g_below, "open", reinterpret_cast<sqlite3_syscall_ptr>(OpenJudged));
  }
  sqlite3_vfs_register(&g_layer, 0);
  return g_layer.zName;
}

}  // namespace

const char* PlainFilesLayer() {
  static const char* const name = MakeLayer();
  return name;
}

std::string TakeRefusedFile() { return std::exchange(t_refused, std::string()); }

}  // namespace dao::detail
