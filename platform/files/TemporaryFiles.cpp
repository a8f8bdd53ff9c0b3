#include "platform/files/TemporaryFiles.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/NativePath.h"
#include "platform/files/Places.h"
#include "platform/files/SystemError.h"
#include "platform/text/Error.h"

namespace vb {
namespace {

// What marks a temporary name as this system's: ".NAME.kr917-<pid>-<n>.tmp".
// A user's own ".notas.4000000.1.tmp" is not of that form.
constexpr std::string_view kMark = "kr917-";
constexpr std::string_view kSuffix = ".tmp";

// How many temporary names a write draws before it gives up: each is new to
// the folder unless something takes them all (a file system that answers
// every name as taken), which no number of tries would get past.
constexpr int kMostTries = 100;

// How many names of the temporaries' form one write looks at closely (a
// call or more each) in its clean-up: another user may fill a shared folder
// with such names, and the write must then cost little more than the listing
// of the folder. Those looked at are drawn at random among all there, so a
// dead run's is reached sooner or later however many others stand beside it.
constexpr std::size_t kMostLookedAt = 16;

// The bytes of `name` a temporary keeps when it may keep `room` of them: cut
// between two UTF-8 characters when the name is UTF-8 there, else where the
// room ends, and never to nothing: a temporary with no byte of its file's name
// is no temporary's name, and no clean-up would know it.
std::size_t KeptBytes(const std::string& name, std::size_t room) {
  if (room >= name.size()) return name.size();
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(name[at]); };
  // A UTF-8 character is at most 4 bytes: its lead stands at most 3 before the cut.
  std::size_t lead = room;
  while (lead > 0 && room - lead < 3 && (byte(lead) & 0xC0) == 0x80) --lead;
  if (lead > 0 && lead < room && byte(lead) >= 0xC0) return lead;
  return std::max<std::size_t>(room, 1);
}

// The temporary name beside the file `name` numbered `number`:
// ".NAME.kr917-<pid>-<number>.tmp", no longer than `longest` bytes. A NAME
// too long for that is cut (KeptBytes), so that a name as long as the file
// system takes still has a temporary beside it.
std::string TemporaryName(const std::string& name, std::size_t longest, unsigned long long number) {
  const std::string tail =
      "." + std::string(kMark) + std::to_string(::getpid()) + "-" + std::to_string(number) + std::string(kSuffix);
  const std::size_t room = longest > tail.size() + 1 ? longest - tail.size() - 1 : 0;
  return "." + name.substr(0, KeptBytes(name, room)) + tail;
}

// The number of the next temporary name: the process's count first; once a
// name is found taken, one nobody can foresee, so that another user cannot
// take every name a write will try.
unsigned long long TemporaryNumber(bool taken) {
  static std::atomic<unsigned long long> counter{0};
  if (!taken) return counter++;
  return UnforeseeableNumber(1000000000000000000ULL);  // at most 18 digits, as TemporaryProcess reads them
}

// A run of 1 to `most` decimal digits, as a number; nothing otherwise.
std::optional<long> Digits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The process a temporary name tells was its maker; nothing for any other name.
std::optional<pid_t> TemporaryProcess(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(kSuffix)) return std::nullopt;
  std::string_view rest = name.substr(1, name.size() - 1 - kSuffix.size());
  const std::size_t markDot = rest.rfind('.');
  if (markDot == std::string_view::npos) return std::nullopt;
  const std::string_view base = rest.substr(0, markDot);
  std::string_view numbers = rest.substr(markDot + 1);
  if (!numbers.starts_with(kMark)) return std::nullopt;
  numbers.remove_prefix(kMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || !Digits(numbers.substr(dash + 1), 19)) return std::nullopt;
  const std::optional<long> pid = Digits(numbers.substr(0, dash), 10);
  if (!pid || *pid <= 0 || *pid > INT_MAX || base.empty() || base == "." || base == "..") return std::nullopt;
  return static_cast<pid_t>(*pid);
}

// Only a process that is certainly gone counts as not running: one of
// another user answers EPERM, and is running.
bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// What a dead run of this system leaves under a temporary name: a plain file
// of the running user's with that one name. Another user's, a link, a folder
// or a file that has a second name somewhere is not ours to remove.
bool LeftByARun(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary name `name` of the folder `folder` (an open
// descriptor), which tells `maker` for its process, when a dead run left it
// and nobody holds it; that name alone. Its owner is looked at first: what
// another user put there costs one call.
void RemoveIfLeftOver(int folder, const std::string& name, pid_t maker) {
  struct stat seen {};
  if (::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !LeftByARun(seen)) return;
  if (Running(maker)) return;
  // Opened only once known for a plain file: opening a device or a pipe may act on it.
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {};
  if (::fstat(fd, &held) == 0 && SameFile(held, seen) && LeftByARun(held) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat now {};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, held)) {
      ::unlinkat(folder, name.c_str(), 0);
    }
  }
  ::close(fd);
}

// Numbers nobody can foresee, cheaply, for the draw of the names a clean-up
// looks at: seeded from the system's randomness, then splitmix64.
class Draw {
 public:
  Draw() {
    if (::getrandom(&State_, sizeof State_, 0) != static_cast<ssize_t>(sizeof State_)) State_ = ::getpid();
  }
  /// A number from 0 to `bound` - 1.
  std::size_t Below(std::size_t bound) {
    std::uint64_t z = (State_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>((z ^ (z >> 31)) % bound);
  }

 private:
  std::uint64_t State_ = 0;
};

// Whether `name` in the folder `folder` still names the held file `file`.
// While the file is held its inode number goes to no other file, so the
// same device and inode is that very file. Safe in a forked child.
bool StillNames(int folder, const char* name, int file) {
  struct stat held {};
  struct stat named {};
  return ::fstat(file, &held) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameFile(held, named);
}

// Deletes `name` from the folder `folder` when it still names the held file
// `file`. The system has no "delete this name only if it is that file": a
// file that another program renames onto the name between the look and the
// deletion is deleted instead. The folder held open keeps that window to
// this one folder, however it or the folders above it are moved.
void DeleteIfStillNamed(int folder, const char* name, int file) {
  if (StillNames(folder, name, file)) ::unlinkat(folder, name, 0);
}

// Closes every descriptor but those of `keep`.
template <std::size_t N>
void CloseAllBut(std::array<int, N> keep) {
  std::sort(keep.begin(), keep.end());
  int next = 0;
  for (int fd : keep) {
    if (fd > next) {
      if (::close_range(static_cast<unsigned>(next), static_cast<unsigned>(fd - 1), 0) != 0) {
        for (int each = next; each < fd; ++each) ::close(each);
      }
    }
    next = std::max(next, fd + 1);
  }
  if (::close_range(static_cast<unsigned>(next), ~0U, 0) != 0) {
    for (int each = next; each < 65536; ++each) ::close(each);
  }
}

// A work file is made new, never through a link: another's file or link at
// the name is never touched.
constexpr int kWorkFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Sends the watcher's answer over `socket`: the errno of its failure to make
// the work file, or 0 with the file `file` passed along. Safe in a forked child.
void SendAnswer(int socket, int answer, int file) {
  iovec data{&answer, sizeof answer};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  if (file >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &file, sizeof file);
  }
  while (::sendmsg(socket, &message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// The watcher's whole life, in the child of a fork: only calls that are safe
// there (nothing allocates). It keeps nothing of the program's open but its
// socket and the folder (the program's files, locks and pipes are the
// program's to close), makes the work file and passes it to the program,
// waits for its word or for its end, and on an end without a word deletes
// the work file, when the name is still that file. Made here, the file is
// never without a process that deletes it: a program killed before it took
// the file ends the socket as any other end does. Its own descriptor of the
// file keeps the file's inode number from another file once the program is
// gone.
[[noreturn]] void Watch(int socket, int folder, const char* name) {
  ::setsid();  // a signal to the program's group (Ctrl+C, a kill of the group) spares it
  CloseAllBut(std::array<int, 2>{socket, folder});
  const int file = ::openat(folder, name, kWorkFileFlags, 0666);
  if (file < 0) {
    SendAnswer(socket, errno, -1);
    ::_exit(0);
  }
  SendAnswer(socket, 0, file);
  char word = 0;
  ssize_t got = 0;
  do {
    got = ::read(socket, &word, 1);
  } while (got < 0 && errno == EINTR);
  // Anything but the word is the program's end: one killed with the file
  // still unread in its socket ends it as a reset, not as a plain end.
  if (got != 1) DeleteIfStillNamed(folder, name, file);
  ::_exit(0);
}

// The work file as made: its descriptor and watcher, or why it was not made.
struct Made {
  int File = -1;       // -1 when not made
  int Error = 0;       // the errno of the failure when not made
  int Watch = -1;      // this end of the watcher's socket; -1 without a watcher
  pid_t Watcher = -1;  // the watching process
};

// Makes the work file `name` in the held folder `folder` here, with no
// watcher: a kill from then on leaves it behind, as it would any file.
Made MakeUnwatched(int folder, const std::string& name) {
  const int file = ::openat(folder, name.c_str(), kWorkFileFlags, 0666);
  return {file, file < 0 ? errno : 0};
}

// The watcher's answer: the file it made, or the errno of its failure;
// neither when it ended without a whole answer.
struct Answer {
  int File = -1;
  int Error = 0;
};

Answer ReceiveAnswer(int socket) {
  int answer = 0;
  iovec data{&answer, sizeof answer};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got = 0;
  do {
    got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
  } while (got < 0 && errno == EINTR);
  int file = -1;
  if (got > 0) {
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len == CMSG_LEN(sizeof(int))) {
        std::memcpy(&file, CMSG_DATA(c), sizeof file);
      }
    }
  }
  if (got == sizeof answer && (answer == 0) == (file >= 0)) return {file, answer};
  if (file >= 0) ::close(file);
  return {};
}

// Makes the work file `name` in the held folder `folder` through the process
// that deletes it should this process end first, so that it never stands
// unwatched. When the system will not give that process, or it dies before
// it answers, the file is made here instead (MakeUnwatched).
Made MakeWatched(int folder, const std::string& name) {
  const char* const cName = name.c_str();  // nothing is allocated after the fork
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return MakeUnwatched(folder, name);
  const pid_t pid = ::fork();
  if (pid == 0) Watch(ends[1], folder, cName);
  ::close(ends[1]);
  if (pid < 0) {
    ::close(ends[0]);
    return MakeUnwatched(folder, name);
  }
  const Answer answer = ReceiveAnswer(ends[0]);
  if (answer.File >= 0) return {answer.File, 0, ends[0], pid};
  // Refused, or no whole answer: a watcher that made the file deletes it as
  // the socket ends, and is waited for, so the name is left as it was.
  ::close(ends[0]);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (answer.Error != 0) return {-1, answer.Error};
  return MakeUnwatched(folder, name);
}

}  // namespace

unsigned long long UnforeseeableNumber(unsigned long long bound) {
  unsigned long long drawn = 0;
  ssize_t got = 0;
  do {
    got = ::getrandom(&drawn, sizeof drawn, 0);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof drawn)) Raise(57);
  return drawn % bound;
}

namespace detail {

int CreateTemporary(int folder, const std::string& name, const std::string& target, std::string& tempName) {
  const long most = ::fpathconf(folder, _PC_NAME_MAX);
  const std::size_t longest = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
  int err = EEXIST;
  for (int tries = 0; tries < kMostTries; ++tries) {
    tempName = TemporaryName(name, longest, TemporaryNumber(tries > 0));
    const int fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);  // a file system without locks still has the process number
      return fd;
    }
    err = errno;
    if (err != EEXIST && err != EINTR) RaiseFileError(err, target);
  }
  RaiseFileError(err, target);
}

void RemoveStaleTemporaries(int folder) {
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  // Read whole first: the folder is not changed while it is being read. Of
  // the names of the temporaries' form, kMostLookedAt are drawn, each name as
  // likely as any other (a reservoir), with no call made for any of them yet.
  const pid_t self = ::getpid();
  std::vector<std::pair<std::string, pid_t>> drawn;
  std::size_t candidates = 0;
  Draw draw;
  while (const dirent* entry = ::readdir(dir)) {
    // A folder, a link or a pipe is no dead run's: the entry tells, when it tells.
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    const std::optional<pid_t> maker = TemporaryProcess(entry->d_name);
    if (!maker || *maker == self) continue;
    ++candidates;
    if (drawn.size() < kMostLookedAt) {
      drawn.emplace_back(entry->d_name, *maker);
    } else if (const std::size_t slot = draw.Below(candidates); slot < kMostLookedAt) {
      drawn[slot] = {entry->d_name, *maker};
    }
  }
  for (const auto& [name, maker] : drawn) RemoveIfLeftOver(::dirfd(dir), name, maker);
  ::closedir(dir);
}

}  // namespace detail

WorkFile::WorkFile(std::string_view path) {
  const std::string native = NativePath(path);
  // The folder is reached as every write reaches it and held, and the file
  // made in that very folder; no read right on it is needed.
  detail::WritePlace place = detail::FindFileWritePlace(native, false);
  // A name taken already is answered here, without a watcher started for it:
  // a caller passing over many taken names pays a look at each, no more.
  struct stat taken {};
  if (::fstatat(place.Folder(), place.Name().c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) Raise(ErrFileAlreadyExists);
  Name_ = place.Name();
  const int folder = ::fcntl(place.Folder(), F_DUPFD_CLOEXEC, 0);
  if (folder < 0) detail::RaiseFileError(errno, native);
  const Made made = MakeWatched(folder, Name_);
  if (made.File < 0) {
    ::close(folder);
    if (made.Error == EEXIST) Raise(ErrFileAlreadyExists);
    detail::RaiseFileError(made.Error, native);
  }
  Maker_ = ::getpid();
  Folder_ = folder;
  File_ = made.File;
  Watch_ = made.Watch;
  Watcher_ = made.Watcher;
}

WorkFile::WorkFile(WorkFile&& other) noexcept
    : Name_(std::move(other.Name_)),
      Folder_(std::exchange(other.Folder_, -1)),
      File_(std::exchange(other.File_, -1)),
      Watch_(std::exchange(other.Watch_, -1)),
      Watcher_(std::exchange(other.Watcher_, -1)),
      Maker_(std::exchange(other.Maker_, -1)) {}

WorkFile& WorkFile::operator=(WorkFile&& other) noexcept {
  if (this != &other) {
    Remove();
    Name_ = std::move(other.Name_);
    Folder_ = std::exchange(other.Folder_, -1);
    File_ = std::exchange(other.File_, -1);
    Watch_ = std::exchange(other.Watch_, -1);
    Watcher_ = std::exchange(other.Watcher_, -1);
    Maker_ = std::exchange(other.Maker_, -1);
  }
  return *this;
}

WorkFile::~WorkFile() { Remove(); }

void WorkFile::Remove() {
  // A copy in a child forked from the maker (one that did not exec) lets go
  // of its descriptors and no more: the file and its watcher are the maker's,
  // which may still be using them.
  const bool maker = Maker_ == ::getpid();
  if (maker && File_ >= 0) DeleteIfStillNamed(Folder_, Name_.c_str(), File_);
  if (Watch_ >= 0) {
    // A word before the end: the watcher then leaves the name alone, which may be another's by now.
    const char word = 1;
    if (maker) ::send(Watch_, &word, 1, MSG_NOSIGNAL);
    ::close(Watch_);
  }
  if (maker && Watcher_ > 0) {
    while (::waitpid(Watcher_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (File_ >= 0) ::close(File_);
  if (Folder_ >= 0) ::close(Folder_);
  Name_.clear();
  Folder_ = -1;
  File_ = -1;
  Watch_ = -1;
  Watcher_ = -1;
  Maker_ = -1;
}

}  // namespace vb
