#include "platform/db/PlainFiles.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace dao::detail {
namespace {

using OpenCall = int (*)(const char*, int, int);

sqlite3_vfs* g_below = nullptr;
sqlite3_vfs g_layer;
OpenCall g_open = nullptr;  // the system call SQLite's own layer opens files with
const sqlite3_io_methods* g_databaseBelow = nullptr;
sqlite3_io_methods g_database;  // a database's methods, its WAL index opened under judgement

// A refusal of a plain file, told by its name: an extended code of the
// layer's own, which SQLite passes on as the code of the call that failed
// by it, so that no other failure is ever told as that refusal.
constexpr int kRefused = SQLITE_CANTOPEN | (0x80 << 8);

// What a file is to SQLite: a database, or a file it keeps beside one.
enum class Role { Database, Beside };

enum class Verdict { Fine, NotAFile, Untrusted };

thread_local std::string t_refused;

// The names SQLite gives the files it keeps beside a database; a
// super-journal's ("-mj" and a number) is none of them: the layer never
// makes one, and the name a journal gives may be any path at all.
constexpr std::array<std::string_view, 3> kBeside{"-journal", "-wal", "-shm"};

// The database that a file beside it belongs to: its name without the
// suffix ("KR000.MDB-journal"); "" when the name has none of them.
std::string DatabaseOf(std::string_view name) {
  for (std::string_view suffix : kBeside) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      return std::string(name.substr(0, name.size() - suffix.size()));
    }
  }
  return {};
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

// Whether the access-control list `acl` of a file owned by the group
// `group` lets `user` (not its owner) write it, as the kernel reads it: a
// user's own entry, else any entry of a group his account holds, each under
// the mask; else the entry of all others.
bool AclLetsWrite(acl_t acl, uid_t user, gid_t group) {
  bool masked = false;
  bool maskWrites = true;
  std::optional<bool> named;  // the user's own entry, unmasked
  bool inAGroup = false;      // some group entry is one of his
  bool groupWrites = false;   // one of those entries writes, unmasked
  bool otherWrites = false;
  acl_entry_t entry = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    acl_permset_t permissions = nullptr;
    if (acl_get_tag_type(entry, &tag) != 0 || acl_get_permset(entry, &permissions) != 0) return false;
    const bool writes = acl_get_perm(permissions, ACL_WRITE) == 1;
    switch (tag) {
      case ACL_USER:
      case ACL_GROUP: {
        void* qualifier = acl_get_qualifier(entry);
        if (qualifier == nullptr) return false;
        if (tag == ACL_USER && *static_cast<uid_t*>(qualifier) == user) named = writes;
        if (tag == ACL_GROUP && InGroup(user, *static_cast<gid_t*>(qualifier))) {
          inAGroup = true;
          groupWrites = groupWrites || writes;
        }
        acl_free(qualifier);
        break;
      }
      case ACL_GROUP_OBJ:
        if (InGroup(user, group)) {
          inAGroup = true;
          groupWrites = groupWrites || writes;
        }
        break;
      case ACL_MASK:
        masked = true;
        maskWrites = writes;
        break;
      case ACL_OTHER:
        otherWrites = writes;
        break;
      default:
        break;
    }
  }
  if (named) return *named && (!masked || maskWrites);
  if (inAGroup) return groupWrites && (!masked || maskWrites);
  return otherWrites;
}

// Whether `user` could have written the database that the file `name`
// stands beside: then nothing of his there gives him more than he has.
// The database's owner may always give himself the right.
bool CouldWriteDatabase(uid_t user, const char* name) {
  if (user == ::geteuid() || user == 0) return true;
  const std::string database = DatabaseOf(name);
  if (database.empty()) return false;
  // The mode and the list of one and the same file, the database as it stands now.
  const int look = ::open(database.c_str(), O_PATH | O_CLOEXEC);
  if (look < 0) return false;
  struct stat st {};
  bool may = false;
  if (::fstat(look, &st) == 0 && S_ISREG(st.st_mode)) {
    if (user == st.st_uid) {
      may = true;
    } else {
      // A file system without lists gives none: its mode is all there is.
      acl_t acl = acl_get_file(("/proc/self/fd/" + std::to_string(look)).c_str(), ACL_TYPE_ACCESS);
      if (acl == nullptr && (errno == ENOTSUP || errno == ENOSYS)) acl = acl_from_mode(st.st_mode);
      if (acl != nullptr) {
        may = AclLetsWrite(acl, user, st.st_gid);
        acl_free(acl);
      }
    }
  }
  ::close(look);
  return may;
}

Verdict Judge(Role role, const char* name, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return Verdict::NotAFile;
  // A second name could lead SQLite's writes into another file, or, for a
  // database, its journal to be kept beside one name and missed beside the other.
  if (st.st_nlink != 1) return Verdict::Untrusted;
  if (role == Role::Database) return Verdict::Fine;
  return CouldWriteDatabase(st.st_uid, name) ? Verdict::Fine : Verdict::Untrusted;
}

// What stands at `name`, looked at and not opened; nothing there is fine.
// SQLite gives the layer names without links (its full path of a database).
Verdict JudgeName(Role role, const char* name) {
  if (role == Role::Beside && DatabaseOf(name).empty()) return Verdict::Untrusted;
  struct stat st {};
  return ::lstat(name, &st) == 0 ? Judge(role, name, st) : Verdict::Fine;
}

// SQLite's answer for a refused file: a plain file is kept, to be told by its name.
int Refuse(Verdict verdict, const char* name) {
  if (verdict != Verdict::Untrusted) return SQLITE_CANTOPEN;
  t_refused = name;
  return kRefused;
}

// An open that SQLite's layer is about to make on this thread, to be judged
// on what stands at the name: of the name, or of any name with the suffix.
struct Expected {
  const char* Name = nullptr;
  const char* Suffix = nullptr;
  Role Is = Role::Beside;
  Verdict Refused = Verdict::Fine;  // what the open refused, if anything
  std::string RefusedName;

  bool Matches(std::string_view name) const {
    return Name != nullptr ? name == Name : name.size() > std::strlen(Suffix) && name.ends_with(Suffix);
  }
};

thread_local Expected* t_expected = nullptr;

class Expecting {
 public:
  explicit Expecting(Expected& expected) : Saved_(t_expected) { t_expected = &expected; }
  ~Expecting() { t_expected = Saved_; }
  Expecting(const Expecting&) = delete;
  Expecting& operator=(const Expecting&) = delete;

 private:
  Expected* Saved_;
};

// SQLite's layer opens every file through this. An open expected on this
// thread looks at what stands at the name without opening it, judges it,
// and opens that very file, through its descriptor's name in /proc, as
// SQLite asked: blocking, as SQLite's own open waits for a file server's
// lease. A name with nothing at it is made as SQLite makes it, unless
// something came there meanwhile, which is then looked at in turn.
int OpenJudged(const char* name, int flags, int mode) {
  Expected* expected = t_expected;
  if (expected == nullptr || !expected->Matches(name)) return g_open(name, flags, mode);
  // A new file or none: what stands at the name is never opened.
  if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) return g_open(name, flags, mode);
  constexpr int kLooks = 16;  // another program making and removing the file at the name, over and over
  for (int looks = 0; looks < kLooks; ++looks) {
    const int look = g_open(name, O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW), 0);
    if (look < 0) {
      if (errno != ENOENT || (flags & O_CREAT) == 0) return -1;
      const int made = g_open(name, flags | O_EXCL, mode);
      if (made >= 0 || errno != EEXIST) return made;
      continue;
    }
    struct stat st {};
    const Verdict verdict = ::fstat(look, &st) == 0 ? Judge(expected->Is, name, st) : Verdict::NotAFile;
    int file = -1;
    if (verdict == Verdict::Fine) {
      const std::string self = "/proc/self/fd/" + std::to_string(look);
      file = g_open(self.c_str(), flags & ~(O_CREAT | O_NOFOLLOW), mode);
    }
    const int error = errno;
    ::close(look);
    errno = error;
    if (verdict == Verdict::Fine) return file;
    expected->Refused = verdict;
    expected->RefusedName = name;
    errno = EACCES;
    return -1;
  }
  errno = EAGAIN;
  return -1;
}

// Big-endian, as SQLite writes its journals.
std::uint32_t Read32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Whether the journal `file` ends with the name of a super-journal, as
// SQLite reads it before it plays the journal back: a name shorter than a
// path may be, its length, its checksum and the journal's magic.
bool NamesSuperJournal(sqlite3_file* file) {
  static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  const sqlite3_io_methods& io = *file->pMethods;
  sqlite3_int64 size = 0;
  unsigned char tail[16];
  if (io.xFileSize(file, &size) != SQLITE_OK || size < 16 || io.xRead(file, tail, 16, size - 16) != SQLITE_OK ||
      std::memcmp(tail + 8, kMagic, 8) != 0) {
    return false;
  }
  const std::uint32_t length = Read32(tail);
  if (length == 0 || length > static_cast<std::uint64_t>(size - 16) ||
      length >= static_cast<std::uint32_t>(g_below->mxPathname) + 1) {
    return false;
  }
  std::vector<char> text(length);
  if (io.xRead(file, text.data(), static_cast<int>(length), size - 16 - length) != SQLITE_OK) return false;
  // A checksum that does not add up names nothing (SQLite sums the bytes as it reads them, as chars).
  std::uint32_t checksum = Read32(tail + 4);
  for (char c : text) checksum -= static_cast<std::uint32_t>(static_cast<int>(c));
  return checksum == 0 && text[0] != '\0';
}

// The WAL's index is opened by SQLite's layer when a database first maps it.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  Expected index{nullptr, "-shm", Role::Beside, Verdict::Fine, {}};
  int rc = SQLITE_OK;
  {
    const Expecting expecting(index);
    rc = g_databaseBelow->xShmMap(file, region, size, extend, out);
  }
  if (rc != SQLITE_OK && index.Refused != Verdict::Fine) return Refuse(index.Refused, index.RefusedName.c_str());
  return rc;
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
  file->pMethods = nullptr;
  const Role role = (flags & SQLITE_OPEN_MAIN_DB) != 0 ? Role::Database : Role::Beside;
  if ((flags & SQLITE_OPEN_SUPER_JOURNAL) != 0) return Refuse(Verdict::Untrusted, name);
  if (const Verdict verdict = JudgeName(role, name); verdict != Verdict::Fine) return Refuse(verdict, name);
  Expected expected{name, nullptr, role, Verdict::Fine, {}};
  int rc = SQLITE_OK;
  {
    const Expecting expecting(expected);
    rc = g_below->xOpen(g_below, name, file, flags, outFlags);
  }
  if (rc != SQLITE_OK) return expected.Refused != Verdict::Fine ? Refuse(expected.Refused, name) : rc;
  if (file->pMethods == nullptr) return rc;
  // Refused before anything of it is played back: what it names is no file of the database's.
  if ((flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && NamesSuperJournal(file)) {
    file->pMethods->xClose(file);
    file->pMethods = nullptr;
    return Refuse(Verdict::Untrusted, name);
  }
  if (role == Role::Database) JudgeIndexOf(file);
  return rc;
}

// SQLite asks whether a journal is there before it plays it back, and
// whether a log is: what may not be used is refused then.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  if (flags == SQLITE_ACCESS_EXISTS) {
    if (const Verdict verdict = JudgeName(Role::Beside, name); verdict != Verdict::Fine) {
      *out = 0;
      return Refuse(verdict, name);
    }
  }
  return g_below->xAccess(g_below, name, flags, out);
}

// Another user's file, or any but a database's own, is not SQLite's to remove either.
int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  if (const Verdict verdict = JudgeName(Role::Beside, name); verdict == Verdict::Untrusted) {
    return Refuse(verdict, name);
  }
  return g_below->xDelete(g_below, name, syncFolder);
}

// The system calls of SQLite's own layer that the layer guards, each by one of its own.
struct Guard {
  const char* Call;
  sqlite3_syscall_ptr Judged;
  sqlite3_syscall_ptr* Below;
};

const char* MakeLayer() {
  g_below = sqlite3_vfs_find(nullptr);
  g_layer = *g_below;
  g_layer.zName = "kr-plain-files";
  g_layer.pNext = nullptr;
  g_layer.xOpen = Open;
  g_layer.xAccess = Access;
  g_layer.xDelete = Delete;
  // The descriptors are judged in SQLite's own layer's open, which it lets a layer over it replace.
  static sqlite3_syscall_ptr open = nullptr;
  const Guard guards[] = {{"open", reinterpret_cast<sqlite3_syscall_ptr>(OpenJudged), &open}};
  if (g_below->iVersion >= 3 && g_below->xGetSystemCall != nullptr) {
    for (const Guard& guard : guards) {
      *guard.Below = g_below->xGetSystemCall(g_below, guard.Call);
      if (*guard.Below != nullptr) g_below->xSetSystemCall(g_below, guard.Call, guard.Judged);
    }
  }
  g_open = reinterpret_cast<OpenCall>(open);
  sqlite3_vfs_register(&g_layer, 0);
  return g_layer.zName;
}

}  // namespace

const char* PlainFilesLayer() {
  static const char* const name = MakeLayer();
  return name;
}

std::string RefusedFile(int extendedCode) { return extendedCode == kRefused ? t_refused : std::string(); }

bool PathFits(const std::string& path) {
  PlainFilesLayer();
  std::vector<char> full(static_cast<std::size_t>(g_below->mxPathname) + 1);
  const int rc = g_below->xFullPathname(g_below, path.c_str(), static_cast<int>(full.size()), full.data());
  // The journal's name is the database's and "-journal", and SQLite wants room for it.
  return (rc == SQLITE_OK || rc == SQLITE_OK_SYMLINK) && std::strlen(full.data()) + 8 <= full.size() - 1;
}

}  // namespace dao::detail
