#include "platform/files/NativePath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/FileSystem.h"
#include "platform/files/WholeFile.h"
#include "platform/text/Error.h"
#include "tests/support/TestSupport.h"

namespace vb {
namespace {

using kr::testing::ErrorNumberOf;
using kr::testing::KeepCurrentFolder;
using kr::testing::TempFolder;

class NativePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Root.Write("KR/RPT/00000001.PRN", "x");
    Root.Write("KR/0917/KR917", "x");
    Root.Write("Ñandú/Año.txt", "x");
  }
  TempFolder Root;
};

TEST_F(NativePathTest, MapsBackslashesAndFindsComponentsIgnoringCase) {
  struct Case {
    const char* program;
    const char* native;
  } cases[] = {
      {"KR\\RPT\\00000001.PRN", "KR/RPT/00000001.PRN"},
      {"kr\\rpt\\00000001.prn", "KR/RPT/00000001.PRN"},
      {"Kr/Rpt\\00000001.Prn", "KR/RPT/00000001.PRN"},
      {"kr\\0917\\kr917", "KR/0917/KR917"},
      {"ñANDÚ\\AÑO.TXT", "Ñandú/Año.txt"},
      // A file about to be created keeps its name; its folders are still found.
      {"kr\\rpt\\00000002.PRN", "KR/RPT/00000002.PRN"},
      // Past the first component that matches nothing, the rest is as written.
      {"kr\\Nuevo\\Rpt\\a.txt", "KR/Nuevo/Rpt/a.txt"},
      {"kr\\rpt\\", "KR/RPT/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NativePath(Root.Program(c.program)), Root.Path() + "/" + c.native) << c.program;
  }
}

TEST_F(NativePathTest, PrefersTheExactNameOverAnotherCase) {
  Root.Write("KR/RPT/mens.txt", "lower");
  Root.Write("KR/RPT/MENS.TXT", "upper");
  EXPECT_EQ(NativePath(Root.Program("KR\\RPT\\MENS.TXT")), Root.Path() + "/KR/RPT/MENS.TXT");
  EXPECT_EQ(NativePath(Root.Program("KR\\RPT\\mens.txt")), Root.Path() + "/KR/RPT/mens.txt");
}

// A folder found once is found again as it stands after it changes.
TEST_F(NativePathTest, AFolderFoundOnceIsFoundAgainAfterItChanges) {
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\00000001.prn")), Root.Path() + "/KR/RPT/00000001.PRN");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\00000001.prn")), Root.Path() + "/KR/RPT/00000001.PRN");
  std::filesystem::rename(Root / "KR/RPT", Root / "KR/Rpt");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\00000001.prn")), Root.Path() + "/KR/Rpt/00000001.PRN");
  Root.Write("KR/Rpt/Otro.txt", "x");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\otro.TXT")), Root.Path() + "/KR/Rpt/Otro.txt");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\nuevo.txt")), Root.Path() + "/KR/Rpt/nuevo.txt");
}

// Whatever a program found before, a path names what a program starting now
// would find: another entry of the name that appears later, earlier in byte
// order, is found from then on, and a relative path is looked up in the
// folder that is current now.
TEST_F(NativePathTest, APathNamesWhatItsFoldersHoldNow) {
  std::filesystem::rename(Root / "KR/RPT", Root / "KR/Rpt");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\00000001.PRN")), Root.Path() + "/KR/Rpt/00000001.PRN");
  Root.Write("KR/RPT/00000001.PRN", "x");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\00000001.PRN")), Root.Path() + "/KR/RPT/00000001.PRN");
  EXPECT_EQ(NativePath(Root.Program("kr\\rpt\\nuevo.txt")), Root.Path() + "/KR/RPT/nuevo.txt");

  KeepCurrentFolder keep;
  Root.Write("OTRA/Rpt/00000001.PRN", "x");
  ChDir(Root.Program("OTRA"));
  EXPECT_EQ(NativePath("rpt\\00000001.PRN"), "Rpt/00000001.PRN");
  ChDir(Root.Program("KR"));
  EXPECT_EQ(NativePath("rpt\\00000001.PRN"), "RPT/00000001.PRN");
}

// However a path ends (one separator or several, of either kind), its last
// folder is the one the rest of the layer reads there: what is found for it
// is never taken later for the folder above it, and no later path of the
// run acts on a file of another folder.
TEST(NativePathFolders, APathEndingInSeparatorsTeachesNoOtherFolder) {
  for (const char* ending : {"\\", "\\\\", "\\\\\\", "/\\", "\\/", "//"}) {
    SCOPED_TRACE(std::string("ending in ") + ending);
    TempFolder root;
    root.Write("DIR/keep", "keep");
    root.Write("DIR/settings.ini", "dir");
    root.Write("DIR/Rpt/settings.ini", "rpt");
    // A folder missing as spelled, then one there in another case.
    EXPECT_EQ(NativePath(root.Program(std::string("DIR\\Sub") + ending)), root / "DIR/Sub/");
    EXPECT_EQ(ErrorNumberOf([&] { MkDir(root.Program(std::string("DIR\\RPT") + ending)); }), ErrPathFileAccess);

    EXPECT_EQ(ErrorNumberOf([&] { Kill(root.Program("DIR\\Sub\\keep")); }), ErrPathNotFound);
    WriteFileAtomically(root.Program("DIR\\RPT\\settings.ini"), "nuevo");
    EXPECT_EQ(root.Read("DIR/keep"), "keep");
    EXPECT_EQ(root.Read("DIR/settings.ini"), "dir");
    EXPECT_EQ(root.Read("DIR/Rpt/settings.ini"), "nuevo");
    EXPECT_EQ(NativePath(root.Program("dir\\sub\\keep")), root / "DIR/sub/keep");
  }
}

TEST_F(NativePathTest, RelativePathsStartAtTheCurrentFolder) {
  KeepCurrentFolder keep;
  ChDir(Root.Program("kr\\"));
  EXPECT_EQ(NativePath("rpt\\00000001.prn"), "RPT/00000001.PRN");
  EXPECT_EQ(NativePath("..\\kr\\RPT"), "../KR/RPT");
}

// A name built from data (a document number from the shared database) is
// one entry of the folder it is put in, or refused as a bad file name: it
// never climbs out of that folder nor names another from the root.
TEST(LinuxPathEntry, IsOneNameOfItsFolderOrRefused) {
  struct Case {
    const char* folder;
    std::string name;
    const char* entry;  // nullptr when refused (52)
  } cases[] = {
      {"out", "a.pdf", "out/a.pdf"},
      {"out/", "a.pdf", "out/a.pdf"},
      {"", "a.pdf", "a.pdf"},
      {"out", "...", "out/..."},
      {"out", "a\\b", "out/a\\b"},
      {"out", "", nullptr},
      {"out", ".", nullptr},
      {"out", "..", nullptr},
      {"out", "../fuera", nullptr},
      {"out", "/tmp/x", nullptr},
      {"out", "a/", nullptr},
      {"out", std::string("a\0b", 3), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " / " + c.name);
    if (c.entry != nullptr) {
      EXPECT_EQ((LinuxPath(c.folder) / c.name).Text(), c.entry);
    } else {
      EXPECT_EQ(ErrorNumberOf([&] { LinuxPath(c.folder) / c.name; }), ErrBadFileNumber);
    }
  }
}

// A user's path is made absolute against the folder the program is in, with
// nothing of it dropped, so that a ".." after a link still leads where Linux leads it.
TEST(LinuxPathAbsolute, KeepsEveryComponentForLinuxToResolve) {
  TempFolder root;
  KeepCurrentFolder keep;
  std::filesystem::current_path(root.Path());
  EXPECT_EQ(AbsolutePath(LinuxPath("lnk/../x")).Text(), root / "lnk/../x");
  EXPECT_EQ(AbsolutePath(LinuxPath("caf\xe9//")).Text(), root / "caf\xe9//");
  EXPECT_EQ(AbsolutePath(LinuxPath("/otra/../x")).Text(), "/otra/../x");
  EXPECT_EQ(AbsolutePath(LinuxPath("")).Text(), "");
  EXPECT_EQ(ErrorNumberOf([] { AbsolutePath(LinuxPath(std::string("a\0b", 3))); }), ErrBadFileNumber);
}

}  // namespace
}  // namespace vb
