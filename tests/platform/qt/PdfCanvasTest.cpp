#include "platform/qt/PdfCanvas.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/PrintJob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Error.h"
#include "tests/platform/qt/Poppler.h"
#include "tests/platform/qt/SampleReport.h"
#include "tests/support/Processes.h"
#include "tests/support/TestSupport.h"

namespace qtui {
namespace {

using test::Poppler;

class PdfCanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
    ASSERT_TRUE(Dir.isValid());
    Path = Dir.filePath("report.pdf");
  }

  QTemporaryDir Dir;
  QString Path;
};

TEST_F(PdfCanvasTest, ReportGivesOneSheetPerPageInItsOrientation) {
  {
    PdfCanvas pdf(FilePath(Path));
    test::DrawSampleReport(pdf);
    EXPECT_EQ(pdf.PageCount(), 3);
  }
  const std::string info = Poppler("pdfinfo", {"-f", "1", "-l", "3", Path});
  EXPECT_NE(info.find("Pages: 3 "), std::string::npos) << info;
  EXPECT_NE(info.find("Page 1 size: 612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 2 size: 612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 3 size: 792 x 612 pts"), std::string::npos) << info;
}

TEST_F(PdfCanvasTest, TextsAreInThePdfOnTheirPages) {
  {
    PdfCanvas pdf(FilePath(Path));
    test::DrawSampleReport(pdf);
  }
  struct Case {
    const char* Page;
    const char* Text;
  };
  const Case cases[] = {{"1", "RESUMEN ANUAL"}, {"1", "Línea de ocho puntos"},
                        {"2", "Segunda hoja"},  {"3", "Hoja apaisada"}};
  for (const Case& c : cases) {
    const std::string text = Poppler("pdftotext", {"-f", c.Page, "-l", c.Page, "-enc", "UTF-8", Path, "-"});
    EXPECT_NE(text.find(c.Text), std::string::npos) << "page " << c.Page << ": " << text;
  }
}

// Positions count from the sheet's corner in a PDF: a text at x 1 inch
// starts 1 inch from the left edge.
TEST_F(PdfCanvasTest, PositionsCountFromTheSheetCorner) {
  {
    PdfCanvas pdf(FilePath(Path));
    pdf.DrawText(1440, 2880, "MARCA", test::kBodyFont);
    pdf.EndDocument();
  }
  const std::string box = Poppler("pdftotext", {"-bbox", Path, "-"});
  // <word xMin="72.000000" yMin="144.000000" ...>MARCA</word>, in points
  auto attribute = [&box](std::string_view name) {
    const auto at = box.find(std::string(name) + "=\"");
    double value = -1;
    if (at != std::string::npos) {
      const char* first = box.data() + at + name.size() + 2;
      std::from_chars(first, box.data() + box.size(), value);
    }
    return value;
  };
  EXPECT_NEAR(attribute("xMin"), 72, 0.5) << box;
  EXPECT_NEAR(attribute("yMin"), 144, 0.5) << box;
}

// A file that cannot be written is a printer error that carries the file
// layer's error, on that very file, so that a print window can tell which
// file and why: at the first page when the file layer would refuse the file
// (and then at each item after it), else when the document ends.
TEST(PdfCanvas, UnwritableFileIsAPrinterErrorCarryingTheFileAndWhy) {
  kr::testing::TempFolder root;
  root.MakeFolder("carpeta.pdf");
  struct Case {
    const char* what;
    std::string path;
    int why;
    std::size_t failures;  // of the two items and the end
  } cases[] = {
      {"a folder missing", root / "no-existe/report.pdf", vb::ErrPathNotFound, 2},
      {"a folder at the name", root / "carpeta.pdf", vb::ErrPathFileAccess, 1},
      {"a name of bytes that are not UTF-8 in a missing folder", root / "caf\xe9/r\xe9.pdf", vb::ErrPathNotFound, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfCanvas pdf{vb::LinuxPath(c.path)};
    std::vector<vb::Error> failures;
    for (int step = 0; step < 3; ++step) {
      try {
        if (step < 2) {
          pdf.DrawText(0, 0, "x", test::kBodyFont);
        } else {
          pdf.EndDocument();
        }
      } catch (const vb::Error& e) {
        failures.push_back(e);
      }
    }
    EXPECT_EQ(failures.size(), c.failures);
    for (const vb::Error& e : failures) {
      EXPECT_EQ(e.Number(), vb::ErrPrinter);
      ASSERT_NE(e.Cause(), nullptr) << e.Description();
      EXPECT_EQ(e.Cause()->Number(), c.why);
      EXPECT_EQ(e.Cause()->Description(), vb::ErrorText(c.why));
      EXPECT_EQ(e.Cause()->File(), c.path);
    }
  }
}

// The file is written when the document ends: should its folder have been
// swapped meanwhile for another user's link, the end is refused as a
// printer error and nothing is written, there or where the link leads.
TEST(PdfCanvas, AFolderSwappedForAnotherUsersLinkBeforeTheEndRefusesTheEnd) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  kr::testing::TempFolder root;
  kr::testing::TempFolder elsewhere;
  root.MakeFolder("RPT");
  PdfCanvas pdf(vb::LinuxPath(root / "RPT/report.pdf"));
  pdf.DrawText(1440, 1440, "MARCA", test::kBodyFont);
  fs::rename(root / "RPT", root / "ANTES");
  fs::create_symlink(elsewhere.Path(), root / "RPT");
  ASSERT_EQ(::lchown((root / "RPT").c_str(), kr::testing::AnotherUserThan(::geteuid()), static_cast<gid_t>(-1)), 0);

  try {
    pdf.EndDocument();
    ADD_FAILURE() << "the end went through another user's link";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::ErrPrinter);
    ASSERT_NE(e.Cause(), nullptr);
    EXPECT_EQ(e.Cause()->Number(), vb::ErrPathFileAccess);
    EXPECT_EQ(e.Cause()->File(), root / "RPT/report.pdf");
  }
  EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
  EXPECT_TRUE(fs::is_empty(root / "ANTES"));
}

// A job dropped before its end is ended as a printer ends it: the file holds
// the sheets drawn so far.
TEST_F(PdfCanvasTest, AnUnfinishedDocumentHoldsTheSheetsDrawnSoFar) {
  {
    PdfCanvas pdf(FilePath(Path));
    pdf.DrawText(150, 600, "Primera hoja", test::kBodyFont);
    pdf.NewPage();
    pdf.DrawText(150, 600, "Segunda hoja", test::kBodyFont);
  }
  const std::string info = Poppler("pdfinfo", {Path});
  EXPECT_NE(info.find("Pages: 2 "), std::string::npos) << info;
}

// The print dialog's print to a file: the job writes a PDF, as PdfCanvas does.
TEST_F(PdfCanvasTest, AJobPrintedToAFileIsAPdf) {
  auto printer = std::make_unique<QPrinter>();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(Path);
  std::shared_ptr<print::Canvas> job = PrintJobCanvas(std::move(printer));
  test::DrawSampleReport(*job);
  job.reset();
  const std::string info = Poppler("pdfinfo", {Path});
  EXPECT_NE(info.find("Pages: 3 "), std::string::npos) << info;
}

TEST(StartPrintJob, CancelledDialogStartsNoJob) {
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = qtui::TopDialog()) dialog->close();
  });
  EXPECT_EQ(StartPrintJob("00000001.PRN"), nullptr);
}

TEST(ChoosePrinter, CancelledDialogAnswersFalse) {
  QPrinter printer;
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = qtui::TopDialog()) dialog->close();
  });
  EXPECT_FALSE(ChoosePrinter(printer));
}

// Qt's own dialogs speak the program's language: the print dialog's buttons in Spanish.
TEST(ChoosePrinter, TheDialogSpeaksSpanish) {
  const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (!translations.exists(QStringLiteral("qtbase_es.qm"))) {
    GTEST_SKIP() << "Qt's Spanish translations are not installed in " << translations.path().toStdString();
  }
  QPrinter printer;
  QStringList buttons;
  QTimer::singleShot(0, [&buttons] {
    QWidget* dialog = qtui::TopDialog();
    if (dialog == nullptr) return;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      if (button->isVisibleTo(dialog) && !button->text().isEmpty()) buttons << button->text().remove(QLatin1Char('&'));
    }
    dialog->close();
  });
  ChoosePrinter(printer);
  const std::string shown = buttons.join(QStringLiteral(", ")).toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Imprimir"))) << shown;
  EXPECT_TRUE(buttons.contains(QStringLiteral("Cancelar"))) << shown;
  for (const char* english : {"Print", "Cancel", "Properties", "Options >>"}) {
    EXPECT_FALSE(buttons.contains(QLatin1String(english))) << english << " in " << shown;
  }
}

}  // namespace
}  // namespace qtui
