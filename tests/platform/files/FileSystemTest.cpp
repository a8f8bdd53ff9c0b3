#include "platform/files/FileSystem.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "platform/files/Dir.h"
#include "platform/files/Files.h"
#include "platform/files/TemporaryFiles.h"
#include "platform/files/WholeFile.h"
#include "platform/text/Error.h"
#include "tests/support/NotAFile.h"
#include "tests/support/Processes.h"
#include "tests/support/TestSupport.h"

namespace vb {
namespace {

using kr::testing::ErrorNumberOf;
using kr::testing::KeepCurrentFolder;
using kr::testing::TempFolder;

// From now on in this process, every call that makes a new file finds its
// name taken (EEXIST), as on a file system that answers so; false when the
// system lets no process filter its own calls.
bool EveryNewNameTaken() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags' low word (little-endian)
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_EXCL, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EEXIST),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.Write("KR/RPT/00000001.PRN", "uno");
    root.Write("KR/RPT/00000002.prn", "dos");
    root.Write("KR/Mens.txt", "mens");
    root.Write("KR/LEEME", "leeme");
    root.MakeFolder("KR/TMP");
  }
  TempFolder root;
};

TEST_F(FileSystemTest, DirAnswersTheFirstMatchingName) {
  struct Case {
    const char* path;
    DirAttributes attributes;
    const char* answer;
  } cases[] = {
      {"KR\\mens.TXT", DirAttributes::Normal, "Mens.txt"},
      {"kr\\rpt\\*.PRN", DirAttributes::Normal, "00000001.PRN"},
      {"kr\\rpt\\0000000?.prn", DirAttributes::Normal, "00000001.PRN"},
      {"kr\\rpt\\*2.*", DirAttributes::Normal, "00000002.prn"},
      {"KR\\*.*", DirAttributes::Normal, "LEEME"},
      {"KR\\", DirAttributes::Normal, "LEEME"},
      {"KR\\*.doc", DirAttributes::Normal, ""},
      {"KR\\falta.txt", DirAttributes::Normal, ""},
      {"KR\\no\\*.*", DirAttributes::Normal, ""},
      {"KR\\TMP", DirAttributes::Normal, ""},
      {"KR\\tmp", DirAttributes::Directory, "TMP"},
      {"KR\\T*", DirAttributes::Directory, "TMP"},
      {"KR\\RPT\\*", DirAttributes::Directory, "00000001.PRN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Dir(root.Program(c.path), c.attributes), c.answer) << c.path;
}

TEST(MatchesPattern, WildcardsIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"LEEME", "*.*", true},      {"abc", "a?c", true},          {"ac", "a?c", false},
      {"Año.txt", "AÑO.*", true},  {"x.prn.bak", "*.prn", false}, {"aXbXc", "a*b*c", true},
      {"abcb", "*b", true},        {"abc", "*b", false},          {"", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST_F(FileSystemTest, FileExistsForFilesOnly) {
  EXPECT_TRUE(FileExists(root.Program("kr\\rpt\\00000001.prn")));
  EXPECT_FALSE(FileExists(root.Program("KR\\TMP")));
  EXPECT_FALSE(FileExists(root.Program("KR\\falta.txt")));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FileSystemTest, KillDeletesAFile) {
  Kill(root.Program("kr\\mens.txt"));
  EXPECT_EQ(root.Read("KR/Mens.txt"), "<missing>");
  EXPECT_EQ(ErrorNumberOf([&] { Kill(root.Program("KR\\Mens.txt")); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { Kill(root.Program("KR\\no\\Mens.txt")); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { Kill(root.Program("KR\\TMP")); }), ErrFileNotFound);
}

TEST_F(FileSystemTest, FileCopyReplacesTheDestination) {
  FileCopy(root.Program("KR\\LEEME"), root.Program("KR\\TMP\\copia"));
  FileCopy(root.Program("KR\\Mens.txt"), root.Program("KR\\tmp\\COPIA"));
  EXPECT_EQ(root.Read("KR/TMP/copia"), "mens");
  EXPECT_EQ(ErrorNumberOf([&] { FileCopy(root.Program("KR\\falta"), root.Program("KR\\x")); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { FileCopy(root.Program("KR\\LEEME"), root.Program("KR\\no\\x")); }), ErrPathNotFound);
}

TEST_F(FileSystemTest, NameRenamesButNeverOverAnExistingFile) {
  Name(root.Program("kr\\leeme"), root.Program("KR\\TMP\\LEEME.TXT"));
  EXPECT_EQ(root.Read("KR/TMP/LEEME.TXT"), "leeme");
  EXPECT_EQ(root.Read("KR/LEEME"), "<missing>");
  EXPECT_EQ(ErrorNumberOf([&] { Name(root.Program("KR\\Mens.txt"), root.Program("KR\\TMP\\leeme.txt")); }), 58);
  EXPECT_EQ(root.Read("KR/TMP/LEEME.TXT"), "leeme");
  EXPECT_EQ(root.Read("KR/Mens.txt"), "mens");
  EXPECT_EQ(ErrorNumberOf([&] { Name(root.Program("KR\\falta"), root.Program("KR\\x")); }), ErrFileNotFound);
}

TEST_F(FileSystemTest, MkDirAndChDir) {
  KeepCurrentFolder keep;
  MkDir(root.Program("kr\\BMP"));
  EXPECT_EQ(Dir(root.Program("KR\\BMP"), DirAttributes::Directory), "BMP");
  EXPECT_EQ(ErrorNumberOf([&] { MkDir(root.Program("KR\\bmp")); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { MkDir(root.Program("KR\\no\\BMP")); }), ErrPathNotFound);

  ChDir(root.Program("kr\\rpt\\"));
  EXPECT_EQ(std::filesystem::path(CurDir()), std::filesystem::canonical(root.Path() + "/KR/RPT"));
  EXPECT_TRUE(FileExists("00000001.PRN"));
  EXPECT_EQ(ErrorNumberOf([&] { ChDir(root.Program("KR\\falta")); }), ErrPathNotFound);
}

TEST_F(FileSystemTest, MakeFoldersMakesWhatIsMissingAndKeepsWhatIsThere) {
  root.Write("KR/BMP/logo.bmp", "logo");
  MakeFolders(root.Program("kr\\bmp\\uno\\dos"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "KR/BMP/uno/dos"));
  MakeFolders(root.Program("KR\\BMP\\uno\\dos\\"));
  EXPECT_EQ(root.Read("KR/BMP/logo.bmp"), "logo");
  EXPECT_EQ(ErrorNumberOf([&] { MakeFolders(root.Program("KR\\Mens.txt\\uno")); }), ErrPathFileAccess);
  EXPECT_EQ(root.Read("KR/Mens.txt"), "mens");
}

TEST_F(FileSystemTest, WriteFileAtomicallyReplacesTheFileAndKeepsItsMode) {
  ::chmod((root.Path() + "/KR/Mens.txt").c_str(), 0640);
  WriteFileAtomically(root.Program("kr\\MENS.TXT"), "nuevo\r\n");
  EXPECT_EQ(root.Read("KR/Mens.txt"), "nuevo\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((root.Path() + "/KR/Mens.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  WriteFileAtomically(root.Program("KR\\nuevo.txt"), "");
  EXPECT_EQ(ReadFileBytes(root.Program("KR\\NUEVO.TXT")), "");

  EXPECT_EQ(ErrorNumberOf([&] { WriteFileAtomically(root.Program("KR\\no\\x.txt"), "x"); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(root.Program("KR\\falta.txt")); }), ErrFileNotFound);
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(root.Path() + "/KR")) ++entries;
  EXPECT_EQ(entries, 5);  // RPT, TMP, Mens.txt, LEEME, nuevo.txt
}

using kr::testing::NamesIn;

// RPT and TMP may be shared: a link planted under a report's or a copy's
// name is replaced by the new file, and what it led to stays as it was.
TEST_F(FileSystemTest, AWriteReplacesALinkAtItsNameAndLeavesWhatItLedTo) {
  namespace fs = std::filesystem;
  TempFolder elsewhere;
  const std::string report = root / "KR/RPT/00000003.PRN";
  struct Case {
    const char* what;
    std::string target;  // of the link under the report's name
    bool anotherUsers;   // the link given to another user (only root can)
  } cases[] = {
      {"a link to a file elsewhere", elsewhere / "ajeno.txt", false},
      {"a relative link", fs::relative(elsewhere / "ajeno.txt", root / "KR/RPT").string(), false},
      {"a link to a link", elsewhere / "enlace", false},
      {"another user's link", elsewhere / "ajeno.txt", true},
      {"a link to a folder", elsewhere / "carpeta", false},
      {"a dangling link", elsewhere / "falta.txt", false},
  };
  struct Writer {
    const char* what;
    std::function<void()> write;
    const char* bytes;  // the report's after the write
  } writers[] = {
      {"WriteFileAtomically", [&] { WriteFileAtomically(root.Program("KR\\RPT\\00000003.PRN"), "nuevo"); }, "nuevo"},
      {"FileCopy", [&] { FileCopy(root.Program("KR\\LEEME"), root.Program("KR\\RPT\\00000003.PRN")); }, "leeme"},
  };
  for (const Writer& w : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      if (c.anotherUsers && ::geteuid() != 0) continue;
      fs::remove(report);
      fs::remove_all(elsewhere / "carpeta");
      elsewhere.Write("ajeno.txt", "ajeno");
      elsewhere.MakeFolder("carpeta");
      fs::remove(elsewhere / "enlace");
      fs::create_symlink(elsewhere / "ajeno.txt", elsewhere / "enlace");
      fs::create_symlink(c.target, report);
      if (c.anotherUsers) {
        ASSERT_EQ(::lchown(report.c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);
      }

      w.write();
      EXPECT_FALSE(fs::is_symlink(report));
      EXPECT_EQ(root.Read("KR/RPT/00000003.PRN"), w.bytes);
      EXPECT_EQ(elsewhere.Read("ajeno.txt"), "ajeno");
      EXPECT_TRUE(fs::is_symlink(elsewhere / "enlace"));
      EXPECT_TRUE(fs::is_empty(elsewhere / "carpeta"));
      EXPECT_FALSE(fs::exists(elsewhere / "falta.txt"));
      EXPECT_EQ(NamesIn(root / "KR/RPT"), (std::set<std::string>{"00000001.PRN", "00000002.prn", "00000003.PRN"}));
    }
  }
}

// In a folder every user may write, with its sticky bit (TMP shared by two
// users), another user's link cannot be replaced: the write is refused and
// nothing is written anywhere.
TEST_F(FileSystemTest, InASharedFolderAnotherUsersLinkIsRefusedAndNothingIsWritten) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  const std::optional<kr::testing::Account> user = kr::testing::OrdinaryUser();
  if (!user) GTEST_SKIP() << "running as root, and there is no user \"nobody\" to write as";
  TempFolder elsewhere;
  fs::permissions(root.Path(), fs::perms::all);
  fs::permissions(root / "KR", fs::perms::all);
  fs::permissions(root / "KR/TMP", fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(elsewhere.Path(), fs::perms::all);
  // A file the user may write, where the other user wants this user to write.
  elsewhere.Write("suyo.txt", "suyo");
  ASSERT_EQ(::chown((elsewhere / "suyo.txt").c_str(), user->User, user->Group), 0);
  const std::string copy = root / "KR/TMP/0917200200012345678.txt";
  fs::create_symlink(elsewhere / "suyo.txt", copy);
  ASSERT_EQ(::lchown(copy.c_str(), kr::testing::AnotherUserThan(user->User), static_cast<gid_t>(-1)), 0);

  const std::optional<int> error = kr::testing::RunAs(user->User, user->Group, [&] {
    return ErrorNumberOf([&] { WriteFileAtomically(root.Program("KR\\TMP\\0917200200012345678.txt"), "texto"); });
  });
  if (!error) GTEST_SKIP() << "a child process could not become the user \"nobody\"";
  EXPECT_EQ(*error, ErrPathFileAccess);
  EXPECT_EQ(elsewhere.Read("suyo.txt"), "suyo");
  EXPECT_TRUE(fs::is_symlink(copy));
  EXPECT_EQ(NamesIn(root / "KR/TMP"), (std::set<std::string>{"0917200200012345678.txt"}));
}

// A pipe, a socket, a folder or a device that another user put at a file's
// name is answered at once: a read, or a write into the file as it stands,
// is refused as for a file that cannot be read (75), and touches nothing,
// nor opens a pipe (which would end another program's wait at it); a write
// of the whole file replaces it (a folder excepted).
TEST_F(FileSystemTest, WhatStandsAtAFilesNameInsteadOfAFileIsAnsweredAtOnce) {
  const std::string name = root / "KR/TMP/env917.txt";
  const std::string program = root.Program("kr\\tmp\\ENV917.TXT");
  auto opened = [&](OpenMode mode) {
    return [&, mode] {
      Files files;
      return ErrorNumberOf([&] { files.Open(program, mode, 1); });
    };
  };
  struct Action {
    const char* what;
    std::function<int()> act;
    bool replaces;  // a write of the whole file, which takes the name
  } actions[] = {
      {"ReadFileBytes", [&] { return ErrorNumberOf([&] { ReadFileBytes(program); }); }, false},
      {"FileCopy from it", [&] { return ErrorNumberOf([&] { FileCopy(program, root.Program("KR\\copia")); }); }, false},
      {"Open For Input", opened(OpenMode::Input), false},
      {"Open For Output", opened(OpenMode::Output), false},
      {"Open For Append", opened(OpenMode::Append), false},
      {"WriteFileAtomically", [&] { return ErrorNumberOf([&] { WriteFileAtomically(program, "nuevo"); }); }, true},
  };
  const auto deadline = kr::testing::HangDeadline();
  for (const kr::testing::NotAFileCase& c : kr::testing::kNotAFile) {
    for (const Action& a : actions) {
      SCOPED_TRACE(std::string(c.What) + ", " + a.what);
      kr::testing::Planted planted(c.Kind, name);
      const bool pipe = c.Kind == kr::testing::NotAFile::Pipe || c.Kind == kr::testing::NotAFile::HeldPipe;
      const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      if (pipe) {
        ASSERT_GE(::inotify_add_watch(opens, name.c_str(), IN_OPEN), 0);
      }
      const std::optional<std::string> answer =
          kr::testing::AnswerInChild([&] { return std::to_string(a.act()); }, deadline);
      // Events on the file itself carry no name: one read takes them all.
      inotify_event seen[16] {};
      const ssize_t got = ::read(opens, seen, sizeof seen);
      bool pipeOpened = false;
      for (ssize_t k = 0; k < got / static_cast<ssize_t>(sizeof seen[0]); ++k) pipeOpened |= (seen[k].mask & IN_OPEN) != 0;
      ::close(opens);
      ASSERT_TRUE(answer) << "still waiting";
      EXPECT_FALSE(pipe && pipeOpened) << "the pipe was opened";
      const bool replaced = a.replaces && c.Kind != kr::testing::NotAFile::Folder;
      EXPECT_EQ(*answer, replaced ? "0" : "75");
      struct stat st {};
      ASSERT_EQ(::lstat(name.c_str(), &st), 0);
      EXPECT_EQ(S_ISREG(st.st_mode), replaced);
      if (replaced) {
        EXPECT_EQ(root.Read("KR/TMP/env917.txt"), "nuevo");
      }
      EXPECT_EQ(NamesIn(root / "KR/TMP"), (std::set<std::string>{"env917.txt"}));
      EXPECT_FALSE(std::filesystem::exists(root / "KR/copia"));
    }
  }
}

// Where others may write, a name may be a second name that someone gave to
// a file of anyone's, or to a link of root's, where the kernel lets them: a
// write into the file as it stands, or through the link, is refused (75)
// and leaves the file elsewhere as it was; a write of the whole file takes
// the name for a file of its own.
TEST_F(FileSystemTest, ASecondNameOfAFileOrLinkElsewhereIsNotWrittenThrough) {
  namespace fs = std::filesystem;
  TempFolder elsewhere;
  elsewhere.Write("secreto.txt", "secreto");
  fs::create_symlink(elsewhere / "secreto.txt", elsewhere / "enlace");
  const std::string name = root / "KR/TMP/lista.txt";
  const std::string program = root.Program("KR\\TMP\\lista.txt");
  struct Case {
    const char* What;
    std::string Of;  // what the name is a second name of
  };
  const Case cases[] = {
      {"a file's second name", elsewhere / "secreto.txt"},
      {"a link's second name", elsewhere / "enlace"},
  };
  for (const Case& c : cases) {
    for (OpenMode mode : {OpenMode::Output, OpenMode::Append}) {
      SCOPED_TRACE(std::string(c.What) + (mode == OpenMode::Output ? ", Output" : ", Append"));
      ASSERT_EQ(::linkat(AT_FDCWD, c.Of.c_str(), AT_FDCWD, name.c_str(), 0), 0) << std::strerror(errno);
      Files files;
      EXPECT_EQ(ErrorNumberOf([&] {
                  files.Open(program, mode, 1);
                  files.Print(1, "escrito");
                  files.Close(1);
                }),
                ErrPathFileAccess);
      EXPECT_EQ(elsewhere.Read("secreto.txt"), "secreto");
      EXPECT_EQ(ErrorNumberOf([&] { WriteFileAtomically(program, "nuevo"); }), 0);
      EXPECT_EQ(root.Read("KR/TMP/lista.txt"), "nuevo");
      EXPECT_EQ(elsewhere.Read("secreto.txt"), "secreto");
      EXPECT_TRUE(fs::is_symlink(elsewhere / "enlace"));
      fs::remove(name);
    }
  }
}

// A file larger than any the programs read (another program still writing
// it, a file of the system's that is never done) is refused before it takes
// the memory there is (7), by every read of a whole file.
TEST_F(FileSystemTest, AFileLargerThanAnyTheProgramsReadIsRefused) {
  const std::string name = root / "KR/TMP/env917.txt";
  const std::string program = root.Program("KR\\TMP\\env917.txt");
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(std::size_t{64} << 20) + 1), 0);  // holes: no disk taken
  ::close(fd);
  EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(program); }), ErrOutOfMemory);
  EXPECT_EQ(ErrorNumberOf([&] { FileCopy(program, root.Program("KR\\copia")); }), ErrOutOfMemory);
  Files files;
  EXPECT_EQ(ErrorNumberOf([&] { files.Open(program, OpenMode::Input, 1); }), ErrOutOfMemory);
  EXPECT_FALSE(std::filesystem::exists(root / "KR/copia"));
}

// Every write to a folder of the program's, whatever the call, reaches it
// through no link of another user's: a folder shared with others may hold
// such a link anywhere on the way, leading to a folder of that user's
// choosing. Refused, the write raises 75 and changes nothing, there or in
// the program's folders; the running user's own links (root's too) lead on.
TEST_F(FileSystemTest, NoWritePassesThroughAnotherUsersLinkOnItsWay) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  TempFolder elsewhere;  // where the other user wants the writes to land
  struct Link {
    std::string name;  // below root
    std::string target;
    bool anotherUsers;
  };
  struct Case {
    const char* what;
    std::vector<Link> links;
    const char* folder;  // written in, as the program names it
    bool followed;
  } cases[] = {
      {"another user's link as a folder in the middle", {{"KR/AJENO", elsewhere / "RPT", true}}, "KR\\AJENO", false},
      {"another user's link at the top", {{"INST", elsewhere.Path(), true}}, "INST\\RPT", false},
      {"the user's own link, then another user's",
       {{"PROPIO", root / "KR/AJENO", false}, {"KR/AJENO", elsewhere / "RPT", true}},
       "PROPIO",
       false},
      {"another user's link, then the user's own",
       {{"AJENO", root / "PROPIO", true}, {"PROPIO", elsewhere / "RPT", false}},
       "AJENO",
       false},
      {"another user's link within the own link's target",
       {{"PROPIO", root / "AJENO/RPT", false}, {"AJENO", elsewhere.Path(), true}},
       "PROPIO",
       false},
      {"the user's own link", {{"MIO", elsewhere / "RPT", false}}, "MIO", true},
      {"the user's own relative link", {{"MIO", fs::relative(elsewhere / "RPT", root.Path()).string(), false}}, "MIO",
       true},
  };
  auto in = [&](const std::string& folder, const char* name) { return root.Program(folder + "\\" + name); };
  auto printed = [&](const std::string& path, OpenMode mode) {
    Files files;
    files.Open(path, mode, 1);
    files.Print(1, "nuevo");
  };
  struct Writer {
    const char* what;
    std::function<void(const std::string& folder)> write;
  } writers[] = {
      {"WriteFileAtomically", [&](const std::string& f) { WriteFileAtomically(in(f, "00000002.PRN"), "nuevo"); }},
      {"WriteFileAtomically following the own links",
       [&](const std::string& f) { WriteFileAtomically(in(f, "00000002.PRN"), "nuevo", Links::FollowOwn); }},
      {"CheckWritable", [&](const std::string& f) { CheckWritable(in(f, "00000002.PRN")); }},
      {"FileCopy", [&](const std::string& f) { FileCopy(root.Program("KR\\LEEME"), in(f, "00000002.PRN")); }},
      {"Open For Output", [&](const std::string& f) { printed(in(f, "00000002.PRN"), OpenMode::Output); }},
      {"Open For Append", [&](const std::string& f) { printed(in(f, "00000002.PRN"), OpenMode::Append); }},
      {"Open a new file", [&](const std::string& f) { printed(in(f, "nuevo.txt"), OpenMode::OutputNew); }},
      {"Kill", [&](const std::string& f) { Kill(in(f, "00000002.PRN")); }},
      {"MkDir", [&](const std::string& f) { MkDir(in(f, "BMP")); }},
      {"MakeFolders", [&](const std::string& f) { MakeFolders(in(f, "BMP\\NUEVA")); }},
      {"Name", [&](const std::string& f) { Name(root.Program("KR\\LEEME"), in(f, "LEEME")); }},
  };
  for (const Case& c : cases) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(c.what) + ", " + w.what);
      fs::remove_all(elsewhere / "RPT");
      elsewhere.Write("RPT/00000002.PRN", "ajeno");
      root.Write("KR/LEEME", "leeme");
      for (const Link& l : c.links) {
        fs::create_symlink(l.target, root / l.name);
        if (l.anotherUsers) {
          ASSERT_EQ(::lchown((root / l.name).c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)),
                    0);
        }
      }

      EXPECT_EQ(ErrorNumberOf([&] { w.write(c.folder); }), c.followed ? 0 : ErrPathFileAccess);
      for (const Link& l : c.links) {
        EXPECT_TRUE(fs::is_symlink(root / l.name));
        fs::remove(root / l.name);
      }
      if (!c.followed) {
        EXPECT_EQ(NamesIn(elsewhere / "RPT"), (std::set<std::string>{"00000002.PRN"}));
        EXPECT_EQ(elsewhere.Read("RPT/00000002.PRN"), "ajeno");
        EXPECT_EQ(NamesIn(root / "KR"), (std::set<std::string>{"RPT", "TMP", "Mens.txt", "LEEME"}));
        EXPECT_EQ(root.Read("KR/LEEME"), "leeme");
      }
    }
  }
}

// In a folder others may write, another user's name of another case is
// never taken for the one the program gives: not his file for the file the
// program writes or reads, not his folder or his link for the folder it
// writes in. The program's own name is made instead, or found missing. Of
// several names that match, the first in byte order of those it may take
// wins. In a folder of his own, his names are found as his folder's.
TEST_F(FileSystemTest, AMatchIgnoringCaseNeverLandsOnAnotherUsersName) {
  namespace fs = std::filesystem;
  const std::optional<kr::testing::Account> user = kr::testing::OrdinaryUser();
  if (!user || ::geteuid() != 0) GTEST_SKIP() << "only root can give files to users";
  const uid_t his = kr::testing::AnotherUserThan(user->User);
  TempFolder elsewhere;
  elsewhere.Write("RPT/x.PRN", "ajeno");
  fs::permissions(root.Path(), fs::perms::all);
  fs::permissions(root / "KR", fs::perms::all | fs::perms::sticky_bit);
  auto give = [&](const std::string& relative, uid_t owner) {
    ASSERT_EQ(::lchown((root / relative).c_str(), owner, static_cast<gid_t>(-1)), 0);
  };
  root.Write("KR/MENS2.TXT", "suyo");
  root.Write("KR/Sub/leeme", "suyo");
  fs::create_symlink(elsewhere / "RPT", root / "KR/Ajeno");
  root.Write("KR/INFORME.TXT", "suyo");
  root.Write("KR/Informe.txt", "de ella");
  root.Write("KR/informe.TXT", "de ella, después");
  root.Write("KR/SUYA/LEEME.TXT", "suyo");
  for (const char* name : {"KR/MENS2.TXT", "KR/Sub/leeme", "KR/Sub", "KR/Ajeno", "KR/INFORME.TXT", "KR/SUYA",
                           "KR/SUYA/LEEME.TXT"}) {
    give(name, his);
  }
  give("KR/Informe.txt", user->User);
  give("KR/informe.TXT", user->User);
  fs::permissions(root / "KR/Sub", fs::perms::all);
  fs::permissions(root / "KR/SUYA", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  struct Case {
    const char* what;
    std::function<std::string()> act;  // as the user; what it answers
    std::string answer;
  } cases[] = {
      {"the native path of a file", [&] { return NativePath(root.Program("KR\\mens2.txt")); }, root / "KR/mens2.txt"},
      {"the native path in a folder", [&] { return NativePath(root.Program("kr\\sub\\x.PRN")); },
       root / "KR/sub/x.PRN"},
      {"a file written whole",
       [&] {
         WriteFileAtomically(root.Program("KR\\Mens2.txt"), "de ella");
         return root.Read("KR/Mens2.txt");
       },
       "de ella"},
      {"a file written in place",
       [&] {
         Files files;
         files.Open(root.Program("kr\\mens2.txt"), OpenMode::Output, 1);
         files.Print(1, "de ella");
         files.Close();
         return root.Read("KR/mens2.txt");
       },
       "de ella\r\n"},
      {"a file read", [&] { return std::to_string(ErrorNumberOf([&] { ReadFileBytes(root.Program("KR\\Mens2.txt")); })); },
       std::to_string(ErrFileNotFound)},
      {"a file written in his folder",
       [&] { return std::to_string(ErrorNumberOf([&] { WriteFileAtomically(root.Program("KR\\sub\\x.PRN"), "x"); })); },
       std::to_string(ErrPathNotFound)},
      {"a file written through his link",
       [&] {
         return std::to_string(ErrorNumberOf([&] { WriteFileAtomically(root.Program("KR\\ajeno\\x.PRN"), "x"); }));
       },
       std::to_string(ErrPathNotFound)},
      {"the first of those she may take", [&] { return ReadFileBytes(root.Program("KR\\informe.txt")); }, "de ella"},
      {"his name in his own folder", [&] { return ReadFileBytes(root.Program("KR\\SUYA\\leeme.txt")); }, "suyo"},
      {"his folder in a shared one", [&] { return NativePath(root.Program("KR\\suya\\LEEME.TXT")); },
       root / "KR/suya/LEEME.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"KR/Mens2.txt", "KR/mens2.txt"}) fs::remove(root / name);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const std::optional<int> status = kr::testing::RunAs(user->User, user->Group, [&] {
      std::string answer;
      try {
        answer = c.act();
      } catch (const Error& e) {
        answer = "error " + std::to_string(e.Number());
      }
      return ::write(pipe[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()) ? 0 : 1;
    });
    ::close(pipe[1]);
    char buffer[4096];
    const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
    ::close(pipe[0]);
    if (!status) GTEST_SKIP() << "a child process could not become the user \"nobody\"";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), c.answer);
    EXPECT_EQ(root.Read("KR/MENS2.TXT"), "suyo");
    EXPECT_EQ(NamesIn(root / "KR/Sub"), std::set<std::string>{"leeme"});
    EXPECT_EQ(NamesIn(elsewhere / "RPT"), std::set<std::string>{"x.PRN"});
    EXPECT_EQ(elsewhere.Read("RPT/x.PRN"), "ajeno");
  }
}

// Written in place (Open for Output or Append), another user's file in a
// folder others may write is refused as a whole-file write refuses it: the
// user's text never goes into it. Root's file, and one in a folder only the
// user and root may write, are written.
TEST_F(FileSystemTest, AnotherUsersFileWhereOthersMayWriteIsNotWrittenInPlace) {
  namespace fs = std::filesystem;
  const std::optional<kr::testing::Account> user = kr::testing::OrdinaryUser();
  if (!user || ::geteuid() != 0) GTEST_SKIP() << "only root can give files to users";
  const uid_t his = kr::testing::AnotherUserThan(user->User);
  struct Case {
    const char* what;
    fs::perms folder;
    uid_t folderOwner;
    uid_t fileOwner;
    int error;  // of each writer
  } cases[] = {
      {"his file in a shared sticky folder", fs::perms::all | fs::perms::sticky_bit, 0, his, ErrPathFileAccess},
      {"his file in a folder her group may write", fs::perms::owner_all | fs::perms::group_all, 0, his,
       ErrPathFileAccess},
      {"his file in his folder", fs::perms::owner_all | fs::perms::others_exec, his, his, ErrPathFileAccess},
      {"his file in her own folder", fs::perms::owner_all, user->User, his, 0},
      {"root's file in a shared folder", fs::perms::all | fs::perms::sticky_bit, 0, 0, 0},
      {"her file in a shared folder", fs::perms::all | fs::perms::sticky_bit, 0, user->User, 0},
  };
  fs::permissions(root.Path(), fs::perms::all);
  for (const Case& c : cases) {
    for (const OpenMode mode : {OpenMode::Output, OpenMode::Append}) {
      SCOPED_TRACE(std::string(c.what) + (mode == OpenMode::Output ? ", Output" : ", Append"));
      fs::remove_all(root / "DIR");
      root.Write("DIR/Mens.txt", "suyo\r\n");
      fs::permissions(root / "DIR/Mens.txt", fs::perms::all);
      ASSERT_EQ(::chown((root / "DIR/Mens.txt").c_str(), c.fileOwner, c.fileOwner), 0);
      ASSERT_EQ(::chown((root / "DIR").c_str(), c.folderOwner, c.folderOwner == 0 ? user->Group : c.folderOwner), 0);
      fs::permissions(root / "DIR", c.folder);
      const std::optional<int> error = kr::testing::RunAs(user->User, user->Group, [&] {
        return ErrorNumberOf([&] {
          Files files;
          files.Open(root.Program("DIR\\Mens.txt"), mode, 1);
          files.Print(1, "de ella");
        });
      });
      if (!error) GTEST_SKIP() << "a child process could not become the user \"nobody\"";
      EXPECT_EQ(*error, c.error);
      const std::string written = mode == OpenMode::Output ? "de ella\r\n" : "suyo\r\nde ella\r\n";
      EXPECT_EQ(root.Read("DIR/Mens.txt"), c.error == 0 ? written : "suyo\r\n");
    }
  }
}

// Reached a folder at a time, a write still meets the limits the system puts
// on a path and on a name: beyond them it is refused and leaves nothing.
TEST_F(FileSystemTest, APathOrANameTooLongIsRefusedAndLeavesNothing) {
  std::string detour;
  while (detour.size() <= PATH_MAX) detour += "RPT\\..\\";
  struct Case {
    const char* what;
    std::string path;
  } cases[] = {
      {"a path longer than the system takes", root.Program("KR\\" + detour + "RPT\\00000003.PRN")},
      {"a name longer than the system takes", root.Program("KR\\RPT\\" + std::string(300, 'x'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorNumberOf([&] { WriteFileAtomically(c.path, "nuevo"); }), ErrPathFileAccess);
    EXPECT_EQ(ErrorNumberOf([&] {
                Files files;
                files.Open(c.path, OpenMode::Output, 1);
              }),
              ErrPathFileAccess);
    EXPECT_EQ(ErrorNumberOf([&] { MkDir(c.path); }), ErrPathFileAccess);
    EXPECT_EQ(NamesIn(root / "KR/RPT"), (std::set<std::string>{"00000001.PRN", "00000002.prn"}));
  }
}

// A path holding a NUL, read from a file or a database field (a settings
// value, a report's name, a line), names no file: the system would take it
// only up to the NUL, which names another file, or the folder itself. Every
// call refuses it at once as a bad file name (52), waits on nothing and
// touches nothing.
TEST_F(FileSystemTest, APathHoldingANulIsABadFileNameAndTouchesNothing) {
  using namespace std::string_literals;
  const std::string leeme = root.Program("KR\\LEEME\0.tmp"s);   // up to the NUL, a file there
  const std::string nuevo = root.Program("KR\\TMP\\\0nuevo"s);  // up to the NUL, the folder
  const std::string mens = root.Program("KR\\Mens.txt");
  auto opened = [&](OpenMode mode) {
    return [&, mode] {
      Files files;
      files.Open(leeme, mode, 1);
    };
  };
  struct Action {
    const char* what;
    std::function<void()> act;
  } actions[] = {
      {"WriteFileAtomically in the folder", [&] { WriteFileAtomically(nuevo, "nuevo"); }},
      {"WriteFileAtomically over a file", [&] { WriteFileAtomically(leeme, "nuevo"); }},
      {"WriteFileAtomically following the own links", [&] { WriteFileAtomically(leeme, "nuevo", Links::FollowOwn); }},
      {"CheckWritable", [&] { CheckWritable(leeme); }},
      {"CheckWayTo", [&] { CheckWayTo(leeme); }},
      {"FileCopy to it", [&] { FileCopy(mens, nuevo); }},
      {"FileCopy from it", [&] { FileCopy(leeme, root.Program("KR\\TMP\\copia")); }},
      {"ReadFileBytes", [&] { ReadFileBytes(leeme); }},
      {"ReadFileBytes following the own links", [&] { ReadFileBytes(leeme, Links::FollowOwn); }},
      {"Open For Input", opened(OpenMode::Input)},
      {"Open For Output", opened(OpenMode::Output)},
      {"Open For Append", opened(OpenMode::Append)},
      {"Open a new file", opened(OpenMode::OutputNew)},
      {"Kill", [&] { Kill(leeme); }},
      {"Name from it", [&] { Name(leeme, root.Program("KR\\TMP\\LEEME")); }},
      {"Name to it", [&] { Name(mens, root.Program("KR\\TMP\\MENS\0.TXT"s)); }},
      {"MkDir", [&] { MkDir(root.Program("KR\\TMP\\NUEVA\0x"s)); }},
      {"MakeFolders", [&] { MakeFolders(root.Program("KR\\NUEVA\0\\x"s)); }},
      {"ChDir", [&] { ChDir(root.Program("KR\\TMP\0x"s)); }},
      {"Dir", [&] { Dir(leeme); }},
      {"a work file", [&] { WorkFile work(nuevo); }},
      {"WriteFileAtomically at a user's path", [&] { WriteFileAtomically(LinuxPath(root / "KR/TMP/\0nuevo"s), "x"); }},
      {"CheckWritable at a user's path", [&] { CheckWritable(LinuxPath(root / "KR/LEEME\0.tmp"s)); }},
      {"FileCopy to a user's path", [&] { FileCopy(mens, LinuxPath(root / "KR/TMP/\0nuevo"s)); }},
      {"MakeFolders at a user's path", [&] { MakeFolders(LinuxPath(root / "KR/NUEVA\0/x"s)); }},
  };
  const auto deadline = kr::testing::HangDeadline();
  for (const Action& a : actions) {
    SCOPED_TRACE(a.what);
    std::filesystem::remove_all(root / "KR");
    SetUp();
    const std::optional<std::string> answer = kr::testing::AnswerInChild(
        [&] { return std::to_string(ErrorNumberOf(a.act)) + " in " + std::filesystem::current_path().string(); },
        deadline);
    ASSERT_TRUE(answer) << "still waiting";
    EXPECT_EQ(*answer, "52 in " + std::filesystem::current_path().string());
    EXPECT_EQ(NamesIn(root / "KR"), (std::set<std::string>{"RPT", "TMP", "Mens.txt", "LEEME"}));
    EXPECT_EQ(NamesIn(root / "KR/TMP"), std::set<std::string>{});
    EXPECT_EQ(root.Read("KR/LEEME"), "leeme");
    EXPECT_EQ(root.Read("KR/Mens.txt"), "mens");
  }
  EXPECT_FALSE(FileExists(leeme));
}

// Should no temporary name ever be free (a file system that answers every
// new name as taken, or another program that takes each as it is drawn), a
// write gives up after a number of tries and is refused, leaving nothing.
TEST_F(FileSystemTest, AWriteWhoseTemporaryCanNeverBeMadeGivesUp) {
  const std::optional<std::string> answer = kr::testing::AnswerInChild(
      [&] {
        if (!EveryNewNameTaken()) return std::string("no filter");
        return std::to_string(ErrorNumberOf([&] { WriteFileAtomically(root.Program("KR\\TMP\\nuevo"), "nuevo"); }));
      },
      kr::testing::HangDeadline());
  ASSERT_TRUE(answer) << "still drawing names";
  if (*answer == "no filter") GTEST_SKIP() << "the system lets no process filter its own calls";
  EXPECT_EQ(*answer, std::to_string(ErrPathFileAccess));
  EXPECT_EQ(NamesIn(root / "KR/TMP"), std::set<std::string>{});
}

// A name as long as the system takes (255 bytes) is written as any other:
// its temporary gets a shorter name beside it, cut between two characters.
TEST_F(FileSystemTest, ANameAsLongAsTheSystemTakesIsWritten) {
  std::string accented;  // 2 bytes a letter; cut anywhere, a letter would be cut in two
  while (accented.size() < 254) accented += "ñ";
  const std::string names[] = {std::string(241, 'x'), std::string(250, 'v'), std::string(255, 'y'), accented + "z",
                               "." + std::string(254, 'w')};
  for (const std::string& name : names) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes, " + name.substr(0, 2));
    EXPECT_EQ(ErrorNumberOf([&] { WriteFileAtomically(root.Program("KR\\TMP\\" + name), "nuevo"); }), 0);
    EXPECT_EQ(root.Read("KR/TMP/" + name), "nuevo");
    EXPECT_EQ(ErrorNumberOf([&] { FileCopy(root.Program("KR\\LEEME"), root.Program("KR\\TMP\\" + name)); }), 0);
    EXPECT_EQ(root.Read("KR/TMP/" + name), "leeme");
    EXPECT_EQ(NamesIn(root / "KR/TMP"), std::set<std::string>{name});
    std::filesystem::remove(root / ("KR/TMP/" + name));
  }
}

// A run killed while it writes a file of such a name leaves its temporary,
// which keeps a part of the name, and which the next write in that folder
// knows for a dead run's and removes: whatever bytes the name is made of,
// UTF-8 or not (a Latin-1 name is all bytes UTF-8 reads as continuations).
TEST_F(FileSystemTest, ALongNamesTemporaryLeftByAKilledRunIsRemovedByTheNextWrite) {
  const std::string folder = root / "KR/TMP";
  auto temporaries = [&] {
    std::set<std::string> found;
    for (const std::string& n : NamesIn(folder)) {
      if (n.starts_with('.') && n.ends_with(".tmp")) found.insert(n);
    }
    return found;
  };
  std::string latin1;
  while (latin1.size() < 255) latin1 += static_cast<char>(0x80 + latin1.size() % 0x40);
  std::string accented;
  while (accented.size() < 254) accented += "ñ";
  for (const std::string& name : {std::string(255, 'x'), latin1, accented + "z"}) {
    SCOPED_TRACE(name.substr(0, 4));
    for (int stop = 1;; ++stop) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directory(folder);
      const kr::testing::CallKill kill =
          kr::testing::RunKilledAtCall([&] { WriteFileAtomically(root.Program("KR\\TMP\\" + name), "nuevo"); }, stop,
                                       false, [&] { return !temporaries().empty(); });
      if (kill == kr::testing::CallKill::Untraceable) GTEST_SKIP() << "the system lets no process trace another";
      ASSERT_NE(kill, kr::testing::CallKill::Failed) << "stop " << stop;
      ASSERT_NE(kill, kr::testing::CallKill::Ended) << "no kill left a temporary";
      if (kill == kr::testing::CallKill::KilledWhile) break;
    }
    const std::set<std::string> left = temporaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_LE(left.begin()->size(), 255u);
    EXPECT_EQ(left.begin()->substr(0, 2), "." + name.substr(0, 1));
    WriteFileAtomically(root.Program("KR\\TMP\\otro"), "otro");
    EXPECT_EQ(temporaries(), std::set<std::string>{});
    EXPECT_EQ(root.Read("KR/TMP/otro"), "otro");
  }
}

// A path ending in a separator names a folder, of either kind of path and
// however the separators are doubled: no file is written there, nor the
// file of the name before it, which a read there does not find either (53).
// So does a followed link of the user's whose target ends in one.
TEST_F(FileSystemTest, APathEndingInASeparatorNamesAFolderWhereNoFileIsWritten) {
  const std::set<std::string> kr{"RPT", "TMP", "Mens.txt", "LEEME", "enlace"};
  std::filesystem::create_symlink("Mens.txt/", root / "KR/enlace");
  struct Action {
    const char* what;
    std::function<void(const std::string& program, const std::string& native)> act;
    int error;
  } actions[] = {
      {"WriteFileAtomically", [](const std::string& p, const std::string&) { WriteFileAtomically(p, "nuevo"); },
       ErrPathFileAccess},
      {"WriteFileAtomically following links",
       [](const std::string& p, const std::string&) { WriteFileAtomically(p, "nuevo", Links::FollowOwn); },
       ErrPathFileAccess},
      {"WriteFileAtomically at a user's path",
       [](const std::string&, const std::string& n) { WriteFileAtomically(LinuxPath(n), "nuevo"); }, ErrPathFileAccess},
      {"FileCopy", [&](const std::string& p, const std::string&) { FileCopy(root.Program("KR\\LEEME"), p); },
       ErrPathFileAccess},
      {"FileCopy to a user's path",
       [&](const std::string&, const std::string& n) { FileCopy(root.Program("KR\\LEEME"), LinuxPath(n)); },
       ErrPathFileAccess},
      {"CheckWritable", [](const std::string& p, const std::string&) { CheckWritable(p); }, ErrPathFileAccess},
      {"CheckWritable at a user's path",
       [](const std::string&, const std::string& n) { CheckWritable(LinuxPath(n)); }, ErrPathFileAccess},
      {"CheckWayTo", [](const std::string& p, const std::string&) { CheckWayTo(p); }, ErrPathFileAccess},
      {"Open for Output",
       [](const std::string& p, const std::string&) {
         Files files;
         files.Open(p, OpenMode::Output, 1);
         files.Print(1, "nuevo");
       },
       ErrPathFileAccess},
      {"Open for Append",
       [](const std::string& p, const std::string&) {
         Files files;
         files.Open(p, OpenMode::Append, 1);
         files.Print(1, "nuevo");
       },
       ErrPathFileAccess},
      {"Open a new file",
       [](const std::string& p, const std::string&) { Files().Open(p, OpenMode::OutputNew, 1); }, ErrPathFileAccess},
      {"a work file", [](const std::string& p, const std::string&) { WorkFile work(p); }, ErrPathFileAccess},
      {"Kill", [](const std::string& p, const std::string&) { Kill(p); }, ErrFileNotFound},
      {"Name", [&](const std::string& p, const std::string&) { Name(p, root.Program("KR\\otro")); },
       ErrFileNotFound},
      {"ReadFileBytes", [](const std::string& p, const std::string&) { ReadFileBytes(p); }, ErrFileNotFound},
      {"ReadFileBytes following links",
       [](const std::string& p, const std::string&) { ReadFileBytes(p, Links::FollowOwn); }, ErrFileNotFound},
  };
  struct Path {
    const char* program;  // below the test's folder
    const char* native;
  } paths[] = {
      {"KR\\Mens.txt\\", "KR/Mens.txt/"},  {"kr\\mens.txt/", "KR/Mens.txt//"},
      {"KR\\Mens.txt\\\\", "KR/Mens.txt/"}, {"KR\\Mens.txt/\\", "KR/Mens.txt//"},
      {"KR\\nuevo.txt\\", "KR/nuevo.txt/"}, {"KR\\enlace", "KR/enlace/"},
  };
  for (const Action& a : actions) {
    for (const Path& p : paths) {
      SCOPED_TRACE(std::string(a.what) + ", " + p.program);
      const bool followed = std::string_view(p.program).ends_with("enlace");
      // Only the writes that follow a link at the name reach what it leads to.
      const bool followsLinks = std::string_view(a.what).ends_with("following links") ||
                                std::string_view(a.what).starts_with("Open for") ||
                                std::string_view(a.what) == "CheckWayTo";
      if (followed && !followsLinks) continue;
      const int error = ErrorNumberOf([&] { a.act(root.Program(p.program), root / p.native); });
      EXPECT_EQ(error, a.error);
      EXPECT_EQ(root.Read("KR/Mens.txt"), "mens");
      EXPECT_EQ(NamesIn(root / "KR"), kr);
      EXPECT_EQ(NamesIn(root / "KR/TMP"), std::set<std::string>{});
    }
  }
}

// A path the user gave (a LinuxPath) names the very file it spells, case and
// backslashes as given: it is written there, through the same safe write
// as a program's path, and no file of another name is touched, neither one
// whose name differs in case only nor the one a backslash read as a
// separator would name.
TEST_F(FileSystemTest, AUsersPathIsWrittenAtThatVeryNameAndNoOther) {
  struct Writer {
    const char* what;
    std::function<void(const LinuxPath& path)> write;
    const char* bytes;  // the file's after the write
  } writers[] = {
      {"WriteFileAtomically", [](const LinuxPath& path) { WriteFileAtomically(path, "nuevo"); }, "nuevo"},
      {"CheckWritable, then WriteFileAtomically",
       [](const LinuxPath& path) {
         CheckWritable(path);
         WriteFileAtomically(path, "nuevo");
       },
       "nuevo"},
      {"FileCopy", [&](const LinuxPath& path) { FileCopy(root.Program("kr\\leeme"), path); }, "leeme"},
  };
  const std::set<std::string> kr{"RPT", "TMP", "Mens.txt", "LEEME"};
  struct Case {
    const char* what;
    const char* given;           // below the test's folder
    int error;                   // 0 when written
    std::set<std::string> top;   // the names in the test's folder afterwards
    std::set<std::string> inKr;  // and in its folder KR
  } cases[] = {
      {"a file of another case beside it", "KR/MENS.TXT", 0, {"KR"}, {"RPT", "TMP", "Mens.txt", "LEEME", "MENS.TXT"}},
      {"a folder of another case on the way", "kr/Mens.txt", ErrPathNotFound, {"KR"}, kr},
      {"a backslash in the name", "KR\\Mens.txt", 0, {"KR", "KR\\Mens.txt"}, kr},
      {"a backslash for a folder of another case", "kr\\mens.txt", 0, {"KR", "kr\\mens.txt"}, kr},
  };
  for (const Writer& w : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      for (const std::string& name : NamesIn(root.Path())) std::filesystem::remove_all(root / name);
      SetUp();

      EXPECT_EQ(ErrorNumberOf([&] { w.write(LinuxPath(root / c.given)); }), c.error);
      EXPECT_EQ(root.Read("KR/Mens.txt"), "mens");
      EXPECT_EQ(NamesIn(root.Path()), c.top);
      EXPECT_EQ(NamesIn(root / "KR"), c.inKr);
      if (c.error == 0) {
        EXPECT_EQ(root.Read(c.given), w.bytes);
      }
    }
  }
}

// A folder on the way that another user swaps for a link of theirs and back,
// again and again while the writes go on, never lets one through: each
// lands in the real folder or is refused.
TEST_F(FileSystemTest, AFolderSwappedForAnotherUsersLinkMeanwhileLetsNoWriteThrough) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  TempFolder elsewhere;
  elsewhere.Write("RPT/00000002.PRN", "ajeno");
  const std::string real = root / "KR/RPT";
  const std::string link = root / "KR/AJENO";
  fs::create_symlink(elsewhere / "RPT", link);
  ASSERT_EQ(::lchown(link.c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);
  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    for (;;) ::renameat2(AT_FDCWD, real.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
  }
  const std::string report = root.Program("KR\\RPT\\00000002.PRN");
  int written = 0, refused = 0, others = 0;
  for (int n = 0; n < 1000; ++n) {
    for (int (*write)(const std::string&) : {
             +[](const std::string& path) { return ErrorNumberOf([&] { WriteFileAtomically(path, "nuevo"); }); },
             +[](const std::string& path) {
               return ErrorNumberOf([&] {
                 Files files;
                 files.Open(path, OpenMode::Output, 1);
                 files.Print(1, "nuevo");
               });
             },
         }) {
      const int error = write(report);
      (error == 0 ? written : error == ErrPathFileAccess ? refused : others)++;
    }
  }
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  EXPECT_EQ(others, 0) << written << " written, " << refused << " refused";
  EXPECT_EQ(NamesIn(elsewhere / "RPT"), (std::set<std::string>{"00000002.PRN"}));
  EXPECT_EQ(elsewhere.Read("RPT/00000002.PRN"), "ajeno");
}

// The number of a process that has just ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// The name this system gives the temporary of the file `name` beside it,
// made by the process `pid`.
std::string TemporaryOf(const std::string& name, const std::string& pid, const std::string& number = "0") {
  return "." + name + ".kr917-" + pid + "-" + number + ".tmp";
}

// A killed program leaves its temporaries; the next write in that folder
// removes those a dead run of this system left, and nothing else: a name of
// that form another user or program put there stays, and so does whatever
// it is another name of, and any name of another form, however like it.
TEST_F(FileSystemTest, WritingAFolderRemovesTheTemporariesOfEndedProcesses) {
  const std::string folder = root / "KR/RPT";
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  const bool asRoot = ::geteuid() == 0;
  enum class Kind { File, Held, AnotherUsers, SecondName, Link, Folder, Pipe };
  struct Case {
    std::string name;
    Kind kind;
    bool stays;
    const char* what;
    const char* of = nullptr;  // the file a second name or a link is of
  } cases[] = {
      {TemporaryOf("00000001.PRN", ended), Kind::File, false, "a dead run's"},
      {TemporaryOf("87654321", ended, "3"), Kind::File, false, "a dead run's, beside a file of its name"},
      {TemporaryOf("00000002.PRN", running), Kind::File, true, "a running process's"},
      {TemporaryOf("00000003.PRN", ended, "1"), Kind::Held, true, "held: a process of another machine"},
      {TemporaryOf("00000004.PRN", ended, "x"), Kind::File, true, "no counter"},
      {".00000005.PRN.kr917-.tmp", Kind::File, true, "no process"},
      {".00000005.PRN.kr917-" + ended + ".tmp", Kind::File, true, "no counter at all"},
      {TemporaryOf("00000006.PRN", ended).substr(1), Kind::File, true, "not hidden"},
      {TemporaryOf("", ended), Kind::File, true, "no name"},
      {TemporaryOf("00000007.PRN", "0"), Kind::File, true, "process 0"},
      {".00000012.PRN." + ended + ".0.tmp", Kind::File, true, "another form: anyone's name"},
      {".notas." + ended + ".1.tmp", Kind::File, true, "another form: a user's notes"},
      {".00000013.PRN.krx-" + ended + "-0.tmp", Kind::File, true, "another mark"},
      {TemporaryOf("00000002.prn", ended), Kind::SecondName, true, "a second name of a report", "00000002.prn"},
      {TemporaryOf("00000001.PRN", ended, "1"), Kind::Link, true, "a link to a report", "00000001.PRN"},
      {TemporaryOf("00000008.PRN", ended), Kind::AnotherUsers, true, "another user's"},
      {TemporaryOf("00000010.PRN", ended), Kind::Folder, true, "a folder"},
      {TemporaryOf("00000011.PRN", ended), Kind::Pipe, true, "a pipe"},
  };
  root.Write("KR/RPT/87654321", "ajeno");
  int held = -1;
  for (const Case& c : cases) {
    if (c.kind == Kind::AnotherUsers && !asRoot) continue;  // only root can give a file to another user
    const std::string path = folder + "/" + c.name;
    switch (c.kind) {
      case Kind::File:
      case Kind::Held:
      case Kind::AnotherUsers:
        root.Write("KR/RPT/" + c.name, "a medias");
        break;
      case Kind::SecondName:
        ASSERT_EQ(::link((folder + "/" + c.of).c_str(), path.c_str()), 0);
        break;
      case Kind::Link:
        std::filesystem::create_symlink(c.of, path);
        break;
      case Kind::Folder:
        root.MakeFolder("KR/RPT/" + c.name);
        break;
      case Kind::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
        break;
    }
    if (c.kind == Kind::Held) {
      held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(held, LOCK_EX), 0);
    }
    if (c.kind == Kind::AnotherUsers) {
      ASSERT_EQ(::chown(path.c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);
    }
  }

  WriteFileAtomically(root.Program("KR\\RPT\\00000009.PRN"), "nuevo");
  ::close(held);

  std::set<std::string> expected{"00000001.PRN", "00000002.prn", "00000009.PRN", "87654321"};
  for (const Case& c : cases) {
    if (c.kind == Kind::AnotherUsers && !asRoot) continue;
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(folder + "/" + c.name)), c.stays) << c.what;
    if (c.stays) expected.insert(c.name);
  }
  EXPECT_EQ(NamesIn(folder), expected);
  EXPECT_EQ(root.Read("KR/RPT/00000001.PRN"), "uno");
  EXPECT_EQ(root.Read("KR/RPT/00000002.prn"), "dos");
  EXPECT_EQ(root.Read("KR/RPT/87654321"), "ajeno");
  // Another folder's are left to writes there.
  root.Write("KR/TMP/" + TemporaryOf("KR000.INI", ended), "");
  WriteFileAtomically(root.Program("KR\\Mens.txt"), "x");
  EXPECT_EQ(NamesIn(root.Path() + "/KR/TMP"), (std::set<std::string>{TemporaryOf("KR000.INI", ended)}));
}

// A write at a path the user gave lands in the user's folder, where every
// name is the user's: it removes nothing but its own temporary, whatever the
// names beside it, even one of the form of this system's temporaries.
TEST_F(FileSystemTest, AWriteAtAUsersPathRemovesNothingButItsOwnTemporary) {
  const std::string ended = std::to_string(EndedProcess());
  const std::set<std::string> planted{".notas.4000000.1.tmp", ".backup.2023.12.tmp", ".x.99999.0.tmp",
                                      ".informe.pdf." + ended + ".0.tmp", TemporaryOf("informe.pdf", ended),
                                      TemporaryOf("otro.pdf", ended, "7")};
  struct Writer {
    const char* what;
    std::function<void(const LinuxPath& path)> write;
  } writers[] = {
      {"WriteFileAtomically", [](const LinuxPath& path) { WriteFileAtomically(path, "nuevo"); }},
      {"FileCopy", [&](const LinuxPath& path) { FileCopy(root.Program("KR\\LEEME"), path); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    std::filesystem::remove_all(root / "docs");
    for (const std::string& name : planted) root.Write("docs/" + name, "del usuario");
    w.write(LinuxPath(root / "docs/informe.pdf"));
    std::set<std::string> expected = planted;
    expected.insert("informe.pdf");
    EXPECT_EQ(NamesIn(root / "docs"), expected);
    for (const std::string& name : planted) EXPECT_EQ(root.Read("docs/" + name), "del usuario") << name;
  }
}

// However many names of the temporaries' form another user puts in a shared
// folder, a dead run's among them is removed by the writes there, sooner or
// later, and theirs all stay.
TEST_F(FileSystemTest, ADeadRunsTemporaryAmongManyOfAnotherUserIsRemovedInTime) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string folder = root / "KR/TMP";
  const std::string ended = std::to_string(EndedProcess());
  std::set<std::string> theirs;
  for (int n = 0; n < 200; ++n) {
    const std::string name = TemporaryOf("ajeno" + std::to_string(n), ended);
    root.Write("KR/TMP/" + name, "");
    ASSERT_EQ(::chown((folder + "/" + name).c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)),
              0);
    theirs.insert(name);
  }
  const std::string ours = TemporaryOf("env917.txt", ended);
  root.Write("KR/TMP/" + ours, "a medias");
  int writes = 0;
  while (std::filesystem::exists(folder + "/" + ours) && writes < 1000) {
    WriteFileAtomically(root.Program("KR\\TMP\\env917.txt"), "nuevo");
    ++writes;
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/" + ours)) << "after " << writes << " writes";
  theirs.insert("env917.txt");
  EXPECT_EQ(NamesIn(folder), theirs);
}

}  // namespace
}  // namespace vb
