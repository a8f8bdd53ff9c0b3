// What the Qt layer writes (a report as a PDF, through a canvas or a print
// job to a file, a page or a window as a PNG) may land in a folder shared
// with other users: another user's link standing for a folder on the way
// refuses the write, and what it leads to stays untouched; a link at the
// file's name is replaced by the file, and what it led to stays as it was.
// The name given is written as it stands, whatever stands beside it.
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/PageImage.h"
#include "platform/qt/PdfCanvas.h"
#include "platform/qt/PrintJob.h"
#include "platform/qt/Screenshot.h"
#include "platform/text/Error.h"
#include "tests/platform/qt/Poppler.h"
#include "tests/platform/qt/SampleReport.h"
#include "tests/support/Processes.h"
#include "tests/support/TestSupport.h"

namespace qtui {
namespace {

namespace fs = std::filesystem;

std::string BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample report as a PDF: false when refused, which is a printer error
// raised at the first page.
bool DrawnTo(print::Canvas& canvas) {
  try {
    test::DrawSampleReport(canvas);
    return true;
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::ErrPrinter) << e.Description();
    EXPECT_EQ(canvas.PageCount(), 1);
    return false;
  }
}

// The image in the file `path`, read by its bytes, whatever they are.
QImage ImageAt(const std::string& path) { return QImage::fromData(QByteArray::fromStdString(BytesOf(path))); }

// The sample report's sheets, read back from the PDF.
void HoldsTheSampleReport(const std::string& path) {
  const std::string bytes = BytesOf(path);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  if (!test::PopplerInstalled()) return;
  const std::string info = test::Poppler("pdfinfo", {"-f", "1", "-l", "3", QString::fromStdString(path)});
  EXPECT_NE(info.find("Pages: 3 "), std::string::npos) << info;
  EXPECT_NE(info.find("Page 1 size: 612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 2 size: 612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 3 size: 792 x 612 pts"), std::string::npos) << info;
}

// What writes the files: each call given a path, false when it refused it.
class WrittenFiles : public testing::Test {
 protected:
  struct Writer {
    const char* what;
    const char* name;
    std::function<bool(const std::string& path)> write;  // false when refused
    std::function<void(const std::string& path)> check;
    bool makesItsFolder = false;
    bool keepsBytes = true;  // a name given as bytes; the print dialog gives Qt's text
  };

  void SetUp() override {
    test::DrawSampleReport(Report);
    Window.resize(200, 120);
  }

  std::vector<Writer> Writers() {
    return {
        {"a PDF canvas", "report.pdf",
         [](const std::string& path) {
           PdfCanvas pdf{vb::LinuxPath(path)};
           return DrawnTo(pdf);
         },
         HoldsTheSampleReport},
        {"a print job to a file", "job.pdf",
         [](const std::string& path) {
           auto printer = std::make_unique<QPrinter>();
           printer->setOutputFormat(QPrinter::PdfFormat);
           printer->setOutputFileName(QString::fromStdString(path));
           printer->setPageSize(QPageSize(QPageSize::Letter));
           return DrawnTo(*PrintJobCanvas(std::move(printer)));
         },
         HoldsTheSampleReport, false, false},
        {"a page as a PNG", "page.png",
         [this](const std::string& path) { return SavePagePng(Report.Pages()[0], vb::LinuxPath(path)); },
         [](const std::string& path) { EXPECT_EQ(ImageAt(path).size(), QSize(816, 1056)); }},
        {"a window as a PNG", "window.png",
         [this](const std::string& path) { return SaveWidgetPng(Window, vb::LinuxPath(path)); },
         [](const std::string& path) { EXPECT_EQ(ImageAt(path).size(), QSize(200, 120)); }, true},
    };
  }

  print::Recorder Report;
  QWidget Window;
};

TEST_F(WrittenFiles, GoThroughNoOtherUsersLinkAndReplaceALinkAtTheirName) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  struct Case {
    const char* what;
    const char* folder;       // written in, below the test's folder
    bool anotherUsersAtName;  // a link at the name, and whose
    bool written;
  } cases[] = {
      {"another user's link standing for the folder", "AJENO", false, false},
      {"another user's link on the way to a folder to make", "AJENO/nueva", false, false},
      {"the user's own link at the name", ".", false, true},
      {"another user's link at the name", ".", true, true},
  };
  for (const Writer& w : Writers()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      kr::testing::TempFolder root;
      kr::testing::TempFolder elsewhere;  // where the links lead
      elsewhere.Write("ajeno.txt", "ajeno");
      const std::string path = root / (std::string(c.folder) + "/" + w.name);
      if (c.written) {
        fs::create_symlink(elsewhere / "ajeno.txt", path);
        if (c.anotherUsersAtName) {
          ASSERT_TRUE(kr::testing::GiveToAnotherUser(path));
        }
      } else {
        fs::create_symlink(elsewhere.Path(), root / "AJENO");
        ASSERT_TRUE(kr::testing::GiveToAnotherUser(root / "AJENO"));
      }

      EXPECT_EQ(w.write(path), c.written);
      EXPECT_EQ(elsewhere.Read("ajeno.txt"), "ajeno");
      EXPECT_EQ(kr::testing::NamesIn(elsewhere.Path()), std::set<std::string>{"ajeno.txt"});
      if (c.written) {
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(kr::testing::NamesIn(root.Path()), std::set<std::string>{w.name});
        w.check(path);
      } else {
        EXPECT_EQ(kr::testing::NamesIn(root.Path()), std::set<std::string>{"AJENO"});
      }
    }
  }
}

// A name the user gives (the print dialog's file, a folder on the command
// line) is a Linux path: the file is written at that very name, case,
// backslashes and bytes as typed, and no other file is touched, not one whose
// name differs in case only, nor the one a backslash read as a separator
// names, nor the one the name's bytes would name once made UTF-8.
TEST_F(WrittenFiles, AreWrittenAtTheVeryNameGiven) {
  auto capitalized = [](std::string name) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
  };
  auto upper = [](std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  };
  // Every file below `top`, by its path there.
  auto filesUnder = [](const std::string& top) {
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
      if (!e.is_directory()) found.insert(fs::relative(e.path(), top).string());
    }
    return found;
  };
  for (const Writer& w : Writers()) {
    struct Case {
      const char* what;
      std::string given;  // below the test's folder
      std::string other;  // the file that stands there, below it too
      bool written;       // else refused, its folder missing
    } cases[] = {
        {"a file of another case beside it", "Salida/" + capitalized(w.name), std::string("Salida/") + w.name, true},
        {"a folder of another case on the way", "salida/" + upper(w.name), std::string("Salida/") + w.name,
         w.makesItsFolder},
        {"a backslash in the name", std::string("a\\") + w.name, std::string("a/") + w.name, true},
        {"a folder of bytes that are not UTF-8", std::string("caf\xe9/") + w.name,
         std::string("caf\xef\xbf\xbd/") + w.name, w.makesItsFolder},
    };
    for (const Case& c : cases) {
      if (!w.keepsBytes && c.given.starts_with("caf")) continue;
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      kr::testing::TempFolder root;
      root.Write(c.other, "ajeno");
      const std::string path = root / c.given;

      EXPECT_EQ(w.write(path), c.written);
      EXPECT_TRUE(root.Read(c.other) == "ajeno") << c.other << " was written";
      if (c.written) {
        EXPECT_EQ(filesUnder(root.Path()), (std::set<std::string>{c.other, c.given}));
        w.check(path);
      } else {
        EXPECT_EQ(filesUnder(root.Path()), std::set<std::string>{c.other});
      }
    }
  }
}

// The folder a PDF or a picture is written in is the user's: every name
// beside it is the user's file and stays, whatever it looks like, a name of
// the form of this system's temporaries included.
TEST_F(WrittenFiles, LeaveTheUsersFilesBesideThem) {
  const std::set<std::string> theirs{".notas.4000000.1.tmp", ".backup.2023.12.tmp", ".x.99999.0.tmp",
                                     ".informe.pdf.kr917-99999-0.tmp"};
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.what);
    kr::testing::TempFolder root;
    for (const std::string& name : theirs) root.Write("docs/" + name, "del usuario");
    const std::string path = root / (std::string("docs/") + w.name);

    EXPECT_TRUE(w.write(path));
    std::set<std::string> expected = theirs;
    expected.insert(w.name);
    EXPECT_EQ(kr::testing::NamesIn(root / "docs"), expected);
    for (const std::string& name : theirs) EXPECT_EQ(root.Read("docs/" + name), "del usuario") << name;
    w.check(path);
  }
}

}  // namespace
}  // namespace qtui
