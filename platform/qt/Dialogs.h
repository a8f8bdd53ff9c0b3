//===- Dialogs.h - Qt's own dialogs, run as the model runs a modal window --===//
//
// A message box and the print dialog are Qt's windows, not the model's. Run
// by QDialog::exec, Qt would take one for modal and drop every key that
// reaches a window below it, keys typed ahead as it opens included. So it
// is shown without Qt being told, and the events run until it is answered;
// meanwhile TopDialog names it, and the front end's input gate
// (QtFrontEnd.h) sends it the input that reaches the windows below.
//
//   QMessageBox box(...);
//   RunDialog(box);  // as box.exec(), but keys typed ahead reach it
//
//===----------------------------------------------------------------------===//
#pragma once

class QDialog;
class QWidget;

namespace qtui {

/// Shows `dialog` and runs the events until it is finished (accepted,
/// rejected or closed); answers its result, as QDialog::exec does.
int RunDialog(QDialog& dialog);

/// The dialog RunDialog runs innermost, nullptr when none runs.
QDialog* TopDialog();

/// Raises `window` above the program's others and gives it the keyboard.
void RaiseWindow(QWidget& window);

/// Shows `window` to the user again: out of minimised, raised, with the keyboard.
void BringBack(QWidget& window);

}  // namespace qtui
