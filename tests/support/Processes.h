//===- Processes.h - Code run as another user, or in a run that is killed ===//
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "tests/support/WaitLimit.h"

namespace kr::testing {

/// A user account: its number and its group.
struct Account {
  uid_t User = 0;
  gid_t Group = 0;
};

/// The ordinary user a test writes as: this one, or "nobody" when the tests
/// run as root; nothing when root finds no "nobody".
inline std::optional<Account> OrdinaryUser() {
  if (::geteuid() != 0) return Account{::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return Account{nobody->pw_uid, nobody->pw_gid};
}

/// A user number that is neither `user` nor root, for what another user
/// owns (only root can give a file to it).
inline uid_t AnotherUserThan(uid_t user) { return user == 65534 ? 65533 : 65534; }

/// Gives the link `path` itself (not what it leads to) to a user other than
/// the one running, as if that user had made it; false when it could not
/// (only root can).
inline bool GiveToAnotherUser(const std::string& path) {
  return ::lchown(path.c_str(), AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)) == 0;
}

/// Makes this process the user `user`, of the one group `group` and no
/// other; false when it cannot (only root can become another user).
inline bool Become(uid_t user, gid_t group) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
}

/// Runs `body` as the ordinary user `user` and answers what it answers: in
/// this process when the tests run as that user already, else in a child that
/// becomes it. Nothing when the child cannot become it.
inline std::optional<int> RunAs(uid_t user, gid_t group, const std::function<int()>& body) {
  if (::geteuid() == user) return body();
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (!Become(user, group)) ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return std::nullopt;
  return WEXITSTATUS(status);
}

/// Runs `body` in a child process killed with SIGKILL once `body` returns,
/// and answers once that process and every process it started are gone:
/// whatever they do after its death is done by then. False when the run did
/// not end by that kill.
inline bool RunKilled(const std::function<void()>& body) {
  const pid_t keeper = ::fork();
  if (keeper < 0) return false;
  if (keeper == 0) {
    // The processes the run leaves come to the keeper when it dies, to be waited for.
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) ::_exit(1);
    const pid_t run = ::fork();
    if (run == 0) {
      try {
        body();
      } catch (...) {
      }
      ::kill(::getpid(), SIGKILL);
    }
    bool killed = false;
    for (;;) {
      int status = 0;
      const pid_t ended = ::waitpid(-1, &status, 0);
      if (ended < 0 && errno == EINTR) continue;
      if (ended < 0) break;
      if (ended == run) killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    ::_exit(run > 0 && killed ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// What the kernel tells of a process (/proc/<pid>/stat).
struct ProcessStat {
  std::string Name;  // its command
  char State = 0;    // 'R' running, 'S' asleep, 'T' stopped, 'Z' ended and not waited for...
  pid_t Parent = 0;
};

/// What the kernel tells of the process `pid`; nothing once it is gone.
inline std::optional<ProcessStat> StatOf(pid_t pid) {
  const int file = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  char text[1024];
  const ssize_t got = ::read(file, text, sizeof text - 1);
  ::close(file);
  if (got <= 0) return std::nullopt;
  const std::string stat(text, static_cast<std::size_t>(got));
  // The command name, between parentheses, may hold anything.
  const std::size_t open = stat.find('('), close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  ProcessStat found;
  found.Name = stat.substr(open + 1, close - open - 1);
  std::istringstream fields(stat.substr(close + 1));
  if (!(fields >> found.State >> found.Parent)) return std::nullopt;
  return found;
}

/// Whether every child of the process `parent` is asleep (waiting on
/// something it cannot do alone) or ended.
inline bool ChildrenAsleep(pid_t parent) {
  std::error_code ec;
  for (std::filesystem::directory_iterator each("/proc", ec), end; !ec && each != end; each.increment(ec)) {
    const std::string pid = each->path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::optional<ProcessStat> stat = StatOf(std::stoi(pid));  // nothing: ended meanwhile
    if (stat && stat->Parent == parent && stat->State != 'S' && stat->State != 'Z') return false;
  }
  return true;
}

/// Stops the process `pid` while it lives, as a program busy for a moment
/// reads nothing: what is sent to it meanwhile (keys at the X server) waits
/// for it, to be read late, all at once. When it goes, the process goes on.
///
///   { testing::Stalled stalled(pid); /* keys typed here queue */ }
class Stalled {
 public:
  explicit Stalled(pid_t pid) : Pid_(pid) {
    if (::kill(pid, SIGSTOP) != 0) return;
    // The signal stops it a moment later; until then it would still read.
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    for (;;) {
      const std::optional<ProcessStat> stat = StatOf(pid);
      Stopped_ = stat && stat->State == 'T';
      if (Stopped_ || !stat || std::chrono::steady_clock::now() >= limit) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~Stalled() { ::kill(Pid_, SIGCONT); }
  Stalled(const Stalled&) = delete;
  Stalled& operator=(const Stalled&) = delete;

  /// True when the process was seen stopped.
  bool Stopped() const { return Stopped_; }

 private:
  pid_t Pid_;
  bool Stopped_ = false;
};

/// What became of a run that RunKilledAtCall was to kill.
enum class CallKill {
  Untraceable,  // the system lets no process trace the run
  Failed,       // the run could not be started or followed, or its processes never settled
  Ended,        // the run stopped at fewer calls and ended first
  Killed,       // killed at that call
  KilledWhile,  // killed at that call, while `holds` held
};

/// Runs `body` in a child process that is killed with SIGKILL at its
/// `stop`th stop at a system call (its way into a call and its way out each
/// count, from 1), or once `body` returns, and answers once that process and
/// every process it started are gone. A kill between two calls leaves what
/// a kill at the next one leaves, so killing at each stop in turn kills the
/// run at every moment that matters, with no race. The processes the run
/// started go on meanwhile: with `settled`, the kill waits until they have
/// done all they can without the run (ChildrenAsleep). `holds` is asked at
/// the kill, in a copy of this process.
inline CallKill RunKilledAtCall(const std::function<void()>& body, int stop, bool settled,
                                const std::function<bool()>& holds) {
  constexpr int kUntraceable = 255;  // the run's exit when it cannot be traced
  const pid_t keeper = ::fork();
  if (keeper < 0) return CallKill::Failed;
  if (keeper == 0) {
    // The keeper traces the run, and the processes the run leaves come to it when it dies.
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) ::_exit(static_cast<int>(CallKill::Failed));
    const pid_t run = ::fork();
    if (run == 0) {
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kUntraceable);
      ::raise(SIGSTOP);  // until the keeper follows its calls
      try {
        body();
      } catch (...) {
      }
      ::kill(::getpid(), SIGKILL);
    }
    if (run < 0) ::_exit(static_cast<int>(CallKill::Failed));
    CallKill kill = CallKill::Ended;
    int stops = 0;
    int status = 0;
    if (::waitpid(run, &status, 0) != run || !WIFSTOPPED(status)) {
      ::_exit(static_cast<int>(WIFEXITED(status) && WEXITSTATUS(status) == kUntraceable ? CallKill::Untraceable
                                                                                        : CallKill::Failed));
    }
    ::ptrace(PTRACE_SETOPTIONS, run, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int signal = 0;  // the SIGSTOP that waited for the keeper is not delivered
    for (;;) {
      if (::ptrace(PTRACE_SYSCALL, run, nullptr, signal) != 0) ::_exit(static_cast<int>(CallKill::Failed));
      signal = 0;
      while (::waitpid(run, &status, 0) < 0) {
        if (errno != EINTR) ::_exit(static_cast<int>(CallKill::Failed));
      }
      if (!WIFSTOPPED(status)) break;
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal = WSTOPSIG(status);  // a signal of the run's own, passed on
      } else if (++stops == stop) {
        const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
        bool calm = !settled || ChildrenAsleep(run);
        while (!calm && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          calm = ChildrenAsleep(run);
        }
        kill = !calm ? CallKill::Failed : holds() ? CallKill::KilledWhile : CallKill::Killed;
        ::kill(run, SIGKILL);
        while (::waitpid(run, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
    }
    // Every process the run started, waited for: what they do after its death is done by then.
    for (;;) {
      const pid_t ended = ::waitpid(-1, &status, 0);
      if (ended < 0 && errno != EINTR) break;
    }
    ::_exit(static_cast<int>(kill));
  }
  int status = 0;
  while (::waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? static_cast<CallKill>(WEXITSTATUS(status)) : CallKill::Failed;
}

}  // namespace kr::testing
