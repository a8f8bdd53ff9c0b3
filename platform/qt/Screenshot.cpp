/*
 * Turns what widgets show into PNG files and drives a list of shots through a visitor. VisitShots
 * calls each shot's Show, reports any failure on standard error, lets pending events run, then
 * hands the window to the visitor, which SavePngIn makes write folder/Name.png through
 * SaveWidgetPng. QuietOffscreenNotes puts its own handler in front of Qt's message handler,
 * keeping the one it replaced in gStandardHandler.
 */
#include "platform/qt/Screenshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <exception>

#include "platform/files/FileSystem.h"
#include "platform/forms/Application.h"
#include "platform/qt/PngFile.h"
#include "platform/text/Error.h"

namespace qtui {
namespace {

// The handler that DropOffscreenNotes passes every other message to; nullptr until
// QuietOffscreenNotes runs.
QtMessageHandler gStandardHandler = nullptr;

void DropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (gStandardHandler != nullptr) gStandardHandler(type, context, message);
}

}  // namespace

bool SaveWidgetPng(QWidget& widget, const vb::LinuxPath& path) {
  // Pending layouts and repaints first, so the picture is what a user sees.
  QCoreApplication::processEvents();
  widget.ensurePolished();
  // Its folder is what the path names before its last "/", as Linux reads it.
  const std::string& text = path.Text();
  // A folder is made only when a "/" stands after the first character: "out/a/b.png" makes
  // "out/a", while "b.png" and "/b.png" make none.
  const std::size_t slash = text.find_last_of('/');
  try {
    if (slash != std::string::npos && slash > 0) vb::MakeFolders(vb::LinuxPath(text.substr(0, slash)));
  } catch (const vb::Error&) {
    // A folder that could not be made answers false instead of letting the error out.
    return false;
  }
  return SavePng(widget.grab().toImage(), path);
}

int VisitShots(const std::vector<Shot>& shots, const ShotVisitor& visit, const std::function<void()>& after) {
  int failed = 0;
  for (const Shot& shot : shots) {
    QWidget* window = nullptr;
    try {
      window = shot.Show();
    } catch (const vb::Error& e) {
      std::fprintf(stderr, "screenshots: %s: %d %s\n", shot.Name.c_str(), e.Number(), e.Description().c_str());
    } catch (const forms::ProgramEnd&) {
    } catch (const std::exception& e) {
      std::fprintf(stderr, "screenshots: %s: %s\n", shot.Name.c_str(), e.what());
    }
    // This also catches a Show that answers nullptr without throwing.
    if (window == nullptr) {
      std::fprintf(stderr, "screenshots: %s was not shown\n", shot.Name.c_str());
      ++failed;
    } else {
      // Pending layouts and repaints first, so the window is what a user sees.
      QCoreApplication::processEvents();
      window->ensurePolished();
      if (!visit(shot, *window)) ++failed;
    }
    // The program is put back even after a failed shot, and its events run before the next shot is
    // shown.
    if (after) after();
    QApplication::processEvents();
  }
  return failed;
}

ShotVisitor SavePngIn(const vb::LinuxPath& folder) {
  return [folder](const Shot& shot, QWidget& window) {
    const vb::LinuxPath path = folder / (shot.Name + ".png");
    if (!SaveWidgetPng(window, path)) {
      std::fprintf(stderr, "screenshots: %s was not saved\n", shot.Name.c_str());
      return false;
    }
    std::printf("  %s\n", path.Text().c_str());
    return true;
  };
}

void QuietOffscreenNotes() { gStandardHandler = qInstallMessageHandler(DropOffscreenNotes); }

}  // namespace qtui
