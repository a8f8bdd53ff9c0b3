#include "platform/host/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>

#include "tests/support/Processes.h"
#include "tests/support/TestSupport.h"

namespace host {
namespace {

using kr::testing::TempFolder;

// Runs `child` in a forked process and answers its exit code.
template <typename F>
int InChild(F child) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, ASecondProcessFindsTheFirstRunning) {
  TempFolder runtime;
  InstanceLock first(runtime.Path());
  ASSERT_TRUE(first.TryAcquire("KR917"));
  EXPECT_FALSE(first.PrevInstance());

  EXPECT_EQ(InChild([&] {
              InstanceLock second(runtime.Path());
              if (second.TryAcquire("KR917") || !second.PrevInstance()) return 1;
              InstanceLock other(runtime.Path());  // another program is not affected
              return other.TryAcquire("LUD917") ? 0 : 2;
            }),
            0);

  first.Release();
  EXPECT_EQ(InChild([&] { return InstanceLock(runtime.Path()).TryAcquire("KR917") ? 0 : 1; }), 0);
}

TEST(InstanceLock, AKilledHolderLeavesNoLockBehind) {
  TempFolder runtime;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    InstanceLock lock(runtime.Path());
    char ok = lock.TryAcquire("KR917") ? '1' : '0';
    [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, '1');

  InstanceLock lock(runtime.Path());
  EXPECT_FALSE(lock.TryAcquire("KR917"));
  EXPECT_TRUE(lock.PrevInstance());

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(lock.TryAcquire("KR917"));
  EXPECT_FALSE(lock.PrevInstance());
}

// Without a runtime folder of the user's own (su, ssh, cron, or another
// user's kept through su), the lock lives below the user's home, where only
// the user makes names: another user's folder at a name in /tmp that anyone
// could foresee stops nothing, and one KR917 per user still holds.
TEST(RuntimeFolder, IsTheUsersOwnWhateverAnotherUserMadeWhereAllMayWrite) {
  const std::optional<kr::testing::Account> user = kr::testing::OrdinaryUser();
  if (!user || ::geteuid() != 0) GTEST_SKIP() << "only root can give folders to users";
  const uid_t his = kr::testing::AnotherUserThan(user->User);
  TempFolder home;
  ASSERT_EQ(::chown(home.Path().c_str(), user->User, user->Group), 0);
  TempFolder suya;  // another user's runtime folder, kept through su
  ASSERT_EQ(::chown(suya.Path().c_str(), his, his), 0);
  // The name in /tmp anyone could foresee, made first by another user.
  struct Planted {
    std::string Folder;
    bool Made = ::mkdir(Folder.c_str(), 0700) == 0;
    ~Planted() {
      if (Made) ::rmdir(Folder.c_str());
    }
  } foreseen{"/tmp/kr917-" + std::to_string(user->User)};
  if (foreseen.Made) {
    ASSERT_EQ(::chown(foreseen.Folder.c_str(), his, his), 0);
  }
  struct Case {
    const char* what;
    const char* runtime;  // XDG_RUNTIME_DIR
  } cases[] = {{"no runtime folder", nullptr}, {"another user's runtime folder", suya.Path().c_str()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kr::testing::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
    kr::testing::ScopedEnv homeVariable("HOME", home.Path().c_str());
    const std::optional<int> answer = kr::testing::RunAs(user->User, user->Group, [&] {
      try {
        if (RuntimeFolder() != home / ".cache/kr917") return 1;
        InstanceLock first;
        if (!first.TryAcquire("KR917")) return 2;
        // A second KR917 of the user's finds the first.
        return InChild([] {
          InstanceLock second;
          return !second.TryAcquire("KR917") && second.PrevInstance() ? 0 : 3;
        });
      } catch (const vb::Error&) {
        return 4;
      }
    });
    if (!answer) GTEST_SKIP() << "a child process could not become the user \"nobody\"";
    EXPECT_EQ(*answer, 0);
    struct stat st {};
    ASSERT_EQ(::lstat((home / ".cache/kr917").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, user->User);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(kr::testing::NamesIn(suya.Path()), std::set<std::string>{});
  }
}

// A runtime folder of the user's own holds the lock.
TEST(RuntimeFolder, IsTheUsersRuntimeFolderWhenItIsTheirs) {
  TempFolder runtime;
  TempFolder home;
  ASSERT_EQ(::chmod(runtime.Path().c_str(), 0700), 0);
  kr::testing::ScopedEnv variable("XDG_RUNTIME_DIR", runtime.Path().c_str());
  kr::testing::ScopedEnv homeVariable("HOME", home.Path().c_str());
  EXPECT_EQ(RuntimeFolder(), runtime.Path());
}

}  // namespace
}  // namespace host
