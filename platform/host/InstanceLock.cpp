#include "platform/host/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/text/Error.h"
#include "platform/text/Number.h"

namespace host {
namespace {

[[noreturn]] void RaiseLockError(const std::string& path) {
  vb::Raise(vb::ErrPathFileAccess, "No se puede crear el archivo de bloqueo: " + path);
}

// Whether `folder` is a folder of the user's that nobody else may enter: one
// where nobody else can make, take or foresee a name.
bool Private(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// The user's home folder: $HOME, else the account's.
std::string Home() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  const passwd* account = ::getpwuid(::getuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

}  // namespace

std::string RuntimeFolder() {
  // Another user's runtime folder (one kept through su) is not the user's.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/' &&
                                                             Private(runtime)) {
    return runtime;
  }
  // Not a name in a folder all may write (/tmp), which another user could
  // take first: a folder below the user's home, where only the user makes names.
  const std::string home = Home();
  if (home.empty()) RaiseLockError("~/.cache/kr917");
  const std::string cache = home + "/.cache";
  const std::string folder = cache + "/kr917";
  if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) RaiseLockError(folder);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) RaiseLockError(folder);
  if (!Private(folder)) RaiseLockError(folder);
  return folder;
}

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::TryAcquire(std::string_view programName) {
  if (Fd_ >= 0) return true;
  std::string name(programName);
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  std::string path = (Folder_.empty() ? RuntimeFolder() : Folder_) + "/" + name + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) RaiseLockError(path);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) RaiseLockError(path);
    PrevInstance_ = true;
    return false;
  }
  // The holder's process id, for whoever looks at the file.
  std::string pid = vb::NumberText(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::write(fd, pid.data(), pid.size());
  }
  Fd_ = fd;
  PrevInstance_ = false;
  return true;
}

void InstanceLock::Release() {
  if (Fd_ < 0) return;
  ::close(Fd_);  // closing the only descriptor drops the flock
  Fd_ = -1;
}

}  // namespace host
