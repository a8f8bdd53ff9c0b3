// Pictures named by the model, read from files that another user may have
// put anything in place of.
#include "platform/qt/Pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QPixmapCache>

#include <cstdio>
#include <string>

#include "tests/support/NotAFile.h"
#include "tests/support/TestSupport.h"

namespace qtui::test {
namespace {

using kr::testing::TempFolder;

void SavePicture(const std::string& path, Qt::GlobalColor color = Qt::blue) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(color);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

// The program's own picture folder, which no setting names, is read as
// Linux reads it: a backslash in it is a letter of a folder's name, and a
// folder whose name differs in case only is another folder.
TEST(Pictures, TheProgramsOwnFolderIsTheVeryFolderNamed) {
  TempFolder root;
  struct Case {
    const char* what;
    const char* folder;  // given to the resolver, below root
    const char* other;   // a folder of other pictures beside it
    bool found;
  } cases[] = {
      {"a backslash in a folder's name", "pre\\fijo/share", "pre/fijo/share", true},
      {"a folder of another case", "Share", "share", false},
      {"doubled and trailing separators", "dos//barras/", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.found) {
      root.MakeFolder(c.folder);
      SavePicture(root / (std::string(c.folder) + "/logo.png"), Qt::blue);
    }
    if (*c.other != '\0') {
      root.MakeFolder(c.other);
      SavePicture(root / (std::string(c.other) + "/logo.png"), Qt::red);
    }
    const QPixmap logo = PictureFolder(vb::LinuxPath(root / c.folder))("logo");
    EXPECT_EQ(logo.isNull(), !c.found);
    if (c.found) {
      EXPECT_EQ(logo.toImage().pixelColor(0, 0), QColor(Qt::blue));
    }
  }
}

// What is not a file at a picture's name is no picture, at once.
TEST(Pictures, WhatStandsAtAPicturesNameInsteadOfAFileIsNoPicture) {
  TempFolder folder;
  const PictureResolver own = PictureFolder(vb::LinuxPath(folder.Path()));
  const auto deadline = kr::testing::HangDeadline();
  for (const kr::testing::NotAFileCase& c : kr::testing::kNotAFile) {
    SCOPED_TRACE(c.What);
    kr::testing::Planted planted(c.Kind, folder / "logo.png");
    const std::optional<std::string> answer = kr::testing::AnswerInChild(
        [&] {
          return std::to_string(PictureFile(folder.Program("LOGO.PNG")).isNull()) +
                 std::to_string(own("logo").isNull());
        },
        deadline);
    ASSERT_TRUE(answer) << "still waiting";
    EXPECT_EQ(*answer, "11");
  }
}

// A picture is read through the descriptor it was opened on: a name that is
// a file when looked at and a pipe nobody writes to when opened, swapped
// back and forth meanwhile, never makes the window wait.
TEST(Pictures, APictureSwappedForAPipeMeanwhileNeverHolds) {
  TempFolder folder;
  const std::string picture = folder / "logo.png";
  const std::string pipe = folder / "tubo";
  SavePicture(picture);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const pid_t swapper = ::fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    for (;;) ::renameat2(AT_FDCWD, picture.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
  }
  const std::optional<std::string> answer = kr::testing::AnswerInChild(
      [&] {
        int found = 0;
        for (int n = 0; n < 2000; ++n) {
          QPixmapCache::clear();  // each call reads the file, as the first one does
          found += !PictureFile(picture).isNull();
        }
        return std::to_string(found);
      },
      kr::testing::HangDeadline());
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  ASSERT_TRUE(answer) << "still waiting";
}

}  // namespace
}  // namespace qtui::test
