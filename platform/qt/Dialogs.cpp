/*
 * Runs a dialog in its own event loop instead of `exec`, keeping a stack of running dialogs so
 * input can be steered to the innermost visible one, and raises windows to the front.
 */
#include "platform/qt/Dialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>

#include <vector>

namespace qtui {
namespace {

// `QPointer` entries turn null if a dialog is destroyed while listed, so `TopDialog` skips them.
std::vector<QPointer<QDialog>>& Running() {
  static std::vector<QPointer<QDialog>> running;
  return running;
}

}  // namespace

int RunDialog(QDialog& dialog) {
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.setWindowModality(Qt::NonModal);
  Running().emplace_back(&dialog);
  dialog.show();
  RaiseWindow(dialog);
  // `finished` is connected before showing, so the loop quits when answered; a dialog not visible
  // after showing is not waited on.
  if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
  Running().pop_back();
  return dialog.result();
}

QDialog* TopDialog() {
  for (auto it = Running().rbegin(); it != Running().rend(); ++it) {
    if (!it->isNull() && (*it)->isVisible()) return it->data();
  }
  return nullptr;
}

void RaiseWindow(QWidget& window) {
  // The offscreen platform has no stacking to change.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
  window.activateWindow();
}

void BringBack(QWidget& window) {
  // Clears only the minimised bit, keeping any maximised state.
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  RaiseWindow(window);
}

}  // namespace qtui
