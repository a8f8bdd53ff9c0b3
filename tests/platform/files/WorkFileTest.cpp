// A work file: made only where nothing stands, and gone with its process
// however that process ends.
#include "platform/files/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/text/Error.h"
#include "tests/support/Processes.h"
#include "tests/support/TestSupport.h"

namespace vb {
namespace {

using kr::testing::ErrorNumberOf;
using kr::testing::TempFolder;

using kr::testing::NamesIn;

TEST(WorkFile, IsMadeOnlyWhereNothingStands) {
  namespace fs = std::filesystem;
  TempFolder tmp;
  TempFolder elsewhere;
  elsewhere.Write("ajeno.txt", "ajeno");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  } cases[] = {
      {"a file", [&](const std::string& p) { tmp.Write(fs::path(p).filename().string(), "suyo"); }},
      {"a link to a file elsewhere", [&](const std::string& p) { fs::create_symlink(elsewhere / "ajeno.txt", p); }},
      {"a dangling link", [&](const std::string& p) { fs::create_symlink(elsewhere / "falta.txt", p); }},
      {"a folder", [&](const std::string& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = tmp / "12345678";
    fs::remove_all(path);
    c.plant(path);
    const fs::file_status before = fs::symlink_status(path);
    EXPECT_EQ(ErrorNumberOf([&] { WorkFile work(tmp.Program("12345678")); }), ErrFileAlreadyExists);
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    EXPECT_EQ(elsewhere.Read("ajeno.txt"), "ajeno");
    EXPECT_FALSE(fs::exists(elsewhere / "falta.txt"));
    EXPECT_EQ(NamesIn(tmp.Path()), std::set<std::string>{"12345678"});
  }
}

// A work file is a write like any other: it reaches its folder through no
// link of another user's, which would have it made in a folder of that
// user's choosing; the running user's own link leads on.
TEST(WorkFile, IsMadeThroughNoLinkOfAnotherUsersOnItsWay) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  for (bool anotherUsers : {true, false}) {
    SCOPED_TRACE(anotherUsers ? "another user's link as TMP" : "the user's own link as TMP");
    TempFolder root;
    TempFolder elsewhere;
    fs::create_symlink(elsewhere.Path(), root / "TMP");
    if (anotherUsers) {
      ASSERT_EQ(::lchown((root / "TMP").c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);
    }
    std::optional<WorkFile> work;
    EXPECT_EQ(ErrorNumberOf([&] { work.emplace(root.Program("TMP\\12345678.txt")); }),
              anotherUsers ? ErrPathFileAccess : 0);
    EXPECT_EQ(NamesIn(elsewhere.Path()), anotherUsers ? std::set<std::string>{} : std::set<std::string>{"12345678.txt"});
    work.reset();
    EXPECT_EQ(NamesIn(elsewhere.Path()), std::set<std::string>{});
  }
}

// Killed before it deleted its work file, a run still leaves nothing in the
// folder; a file that took the work file's name meanwhile is another's, and
// stays.
TEST(WorkFile, GoesWithItsProcessHoweverItEnds) {
  TempFolder tmp;
  const std::string program = tmp.Program("12345678");
  struct Case {
    const char* what;
    std::function<void()> run;  // killed as it returns
    std::set<std::string> left;
    const char* bytes = "<missing>";
  } cases[] = {
      {"deleted by its run", [&] { WorkFile(program).Remove(); }, {}},
      {"killed while it is held",
       [&] {
         WorkFile work(program);
         tmp.Write("12345678", "a medias");
         ::kill(::getpid(), SIGKILL);
       },
       {}},
      {"killed once another file took its name",
       [&] {
         WorkFile work(program);
         tmp.Write("otro", "otro");
         std::filesystem::rename(tmp / "otro", tmp / "12345678");
         ::kill(::getpid(), SIGKILL);
       },
       {"12345678"},
       "otro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(tmp / "12345678");
    ASSERT_TRUE(kr::testing::RunKilled(c.run));
    EXPECT_EQ(NamesIn(tmp.Path()), c.left);
    EXPECT_EQ(tmp.Read("12345678"), c.bytes);
  }
}

// Killed at any moment of its making or of its removal, a run leaves nothing
// of its own, and another's file at the name stays as it was: the work file
// never stands unwatched. Each stop of the run at a system call is a moment
// to kill it at, with its watcher wherever it got to, or as far as it gets
// without the run (the file made and handed over, unread).
TEST(WorkFile, LeavesNothingWhereverItsRunIsKilled) {
  using kr::testing::CallKill;
  TempFolder tmp;
  const std::string program = tmp.Program("12345678");
  struct Case {
    const char* what;
    const char* planted;  // the bytes of another's file at the name, or none
    std::set<std::string> left;
  } cases[] = {
      {"made and removed", nullptr, {}},
      {"refused for another's file at its name", "otro", {"12345678"}},
  };
  for (const Case& c : cases) {
    for (bool settled : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (settled ? ", its watcher settled" : ", at once"));
      int whileItStood = 0;
      for (int stop = 1;; ++stop) {
        SCOPED_TRACE("killed at stop " + std::to_string(stop));
        ASSERT_LT(stop, 100000) << "the run never ends";
        std::filesystem::remove(tmp / "12345678");
        if (c.planted != nullptr) tmp.Write("12345678", c.planted);
        const CallKill kill = kr::testing::RunKilledAtCall(
            [&] { WorkFile(program).Remove(); }, stop, settled,
            [&] { return std::filesystem::exists(std::filesystem::symlink_status(tmp / "12345678")); });
        if (kill == CallKill::Untraceable) GTEST_SKIP() << "this system lets no process trace another";
        ASSERT_NE(kill, CallKill::Failed);
        EXPECT_EQ(NamesIn(tmp.Path()), c.left);
        EXPECT_EQ(tmp.Read("12345678"), c.planted != nullptr ? c.planted : "<missing>");
        if (kill == CallKill::Ended) break;
        if (kill == CallKill::KilledWhile) ++whileItStood;
      }
      EXPECT_GT(whileItStood, 0) << "no kill came while a file stood at the name";
    }
  }
}

// A child the program forks (and that does not exec) has a copy of its work
// file; letting go of the copy, however the child does it, neither deletes
// the file nor dismisses its watcher: both stay the program's.
TEST(WorkFile, StaysItsMakersInAForkedChild) {
  TempFolder tmp;
  const std::string program = tmp.Program("12345678");
  struct LetGo {
    const char* what;
    void (*letGo)(WorkFile&);
  } ways[] = {
      {"removed", [](WorkFile& copy) { copy.Remove(); }},
      {"destroyed as the child exits",
       [](WorkFile& copy) {
         static std::optional<WorkFile> held;
         held.emplace(std::move(copy));
         std::exit(0);
       }},
  };
  for (const LetGo& way : ways) {
    SCOPED_TRACE(way.what);
    // Answers whether the child that let go of its copy ended well.
    auto inAChild = [&](WorkFile& work) {
      const pid_t child = ::fork();
      if (child == 0) {
        way.letGo(work);
        ::_exit(0);
      }
      int status = 0;
      return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    std::filesystem::remove(tmp / "12345678");
    {
      WorkFile work(program);
      ASSERT_TRUE(inAChild(work));
      EXPECT_EQ(NamesIn(tmp.Path()), std::set<std::string>{"12345678"});
      work.Remove();
      EXPECT_EQ(NamesIn(tmp.Path()), std::set<std::string>{});
    }
    // The program killed once the child is gone: its watcher still deletes the file.
    std::filesystem::remove(tmp / "12345678");
    ASSERT_TRUE(kr::testing::RunKilled([&] {
      WorkFile work(program);
      if (!inAChild(work)) ::_exit(1);
      ::kill(::getpid(), SIGKILL);
    }));
    EXPECT_EQ(NamesIn(tmp.Path()), std::set<std::string>{});
  }
}

// The inode number of the native path, or 0.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Another program deletes the work file at `path` and makes files at its
// name until one gets the work file's inode number back, which ext4 gives
// to a new file as soon as nothing holds the old one; each miss is kept
// under another name so that a lower free number is not given again. In
// the end a file "otro" stands at the name either way.
void TakeItsNameOnceDeleted(const std::string& path) {
  const ino_t workFile = InodeOf(path);
  std::filesystem::remove(path);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::ofstream(path, std::ios::binary) << "otro";
    if (InodeOf(path) == workFile) return;
    std::filesystem::rename(path, path + ".fallido." + std::to_string(attempt));
  }
  std::ofstream(path, std::ios::binary) << "otro";
}

// Only the very file that was made is ever deleted: a file that took the
// name once the work file was deleted, even with its inode number, or one
// in a folder put in the place of the work file's, is another's and stays,
// however the run ends.
TEST(WorkFile, DeletesOnlyTheVeryFileItMade) {
  TempFolder tmp;
  struct End {
    const char* what;
    void (*end)(WorkFile&);
  } ends[] = {
      {"removed by its run", [](WorkFile& work) { work.Remove(); }},
      {"its run killed", [](WorkFile&) { ::kill(::getpid(), SIGKILL); }},
  };
  struct Taking {
    const char* what;
    // Given the folder that holds the work file "12345678".
    std::function<void(const std::string& folder)> take;
    // Where the work file went, to be gone from there too.
    const char* moved;
    // The file that stands at its name in the end.
    const char* another;
  } takings[] = {
      {"a file made at its name once it was deleted",
       [](const std::string& folder) { TakeItsNameOnceDeleted(folder + "/12345678"); }, nullptr, "TMP/12345678"},
      {"its folder moved and another put in its place",
       [](const std::string& folder) {
         std::filesystem::rename(folder, folder + ".movido");
         std::filesystem::create_directory(folder);
         std::ofstream(folder + "/12345678", std::ios::binary) << "otro";
       },
       "TMP.movido/12345678", "TMP/12345678"},
  };
  for (const End& e : ends) {
    for (const Taking& t : takings) {
      SCOPED_TRACE(std::string(t.what) + ", " + e.what);
      std::filesystem::remove_all(tmp / "TMP");
      std::filesystem::remove_all(tmp / "TMP.movido");
      tmp.MakeFolder("TMP");
      ASSERT_TRUE(kr::testing::RunKilled([&] {
        WorkFile work(tmp.Program("TMP\\12345678"));
        t.take(tmp / "TMP");
        e.end(work);
      }));
      EXPECT_EQ(tmp.Read(t.another), "otro");
      if (t.moved != nullptr) {
        EXPECT_EQ(tmp.Read(t.moved), "<missing>");
      }
    }
  }
}

}  // namespace
}  // namespace vb
