//===- FormView.h - The Qt window of one forms::Form --------------------===//
//
// Made when the form loads and dropped when it unloads. A form is a QDialog
// (the MDI frame a QMainWindow with the menus, its toolbar and status bar
// docked); each control has its view inside it, placed from its twips. The
// window passes every key, focus move by the mouse and right click of its
// controls to the model (forms::Input), and the close box as Input::Close,
// which QueryUnload may cancel. Text reaches a control only as keys, in the
// order they were typed: where Qt's compose plugin is the input method, a
// dead key and its letter are composed here as the keys come (KeyComposer.h);
// another input method's text is typed into the model character by
// character, what it replaces erased first. A pre-edit is never shown, and no
// control takes a drop or the middle button's paste. The model's notices
// reach it through the front end and its views read the model again.
//
// A program scrolls an area by moving what it holds, with scroll bars laid
// along the area's sides (a page seen through a frame, with a bar at its
// right and one at its foot). The wheel turned over what only shows or
// holds (ControlView::PassesWheel) in such an area goes to the area's bar
// of that direction, as if it had been turned over the bar: the model's
// bar moves and raises its events.
//
// A window keeps the size the model gives it, since the model lays nothing
// out again for another: its least and greatest sizes are that size, so
// the size hints tell every window manager that it is neither resized nor
// maximised, and it offers no maximise button whatever the model's
// MaxButton says. A window manager that maximises it or makes it full
// screen anyway (from its own menu) sees it go back to its size at once.
//
// Which window takes the user's input is the model's to say (a modal
// window above the others, forms::Application::AcceptsInput): Qt is told
// of no modality, so that a key sent to a window the model blocks still
// reaches the program and goes where the model's user is (QtFrontEnd.h).
//
// Model code runs inside Qt's event handlers, so a window may be unloaded
// from inside one of its own handlers: Detach stops it at once (no more
// model calls) and the object is deleted later, from the event loop.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/forms/Property.h"
#include "platform/qt/ControlView.h"

class QAction;
class QInputMethodEvent;
class QKeyEvent;
class QMainWindow;
class QMouseEvent;
class QString;
class QWheelEvent;
class QWidget;

namespace forms {
class Control;
class Form;
class Menu;
struct KeyStroke;
}  // namespace forms

namespace qtui {

class QtFrontEnd;

class FormView : public QObject, public ViewHost {
 public:
  /// The window of `form`, made hidden with every control's view.
  FormView(forms::Form& form, QtFrontEnd& front, QObject* parent);
  ~FormView() override;

  forms::Form& Model() const { return *Form_; }
  /// The top-level widget.
  QWidget* Window() const { return Window_; }
  /// The view of a control, nullptr for none (menus have none).
  ControlView* ViewOf(const forms::Control& control) const;
  /// The widget of a control: its view's widget, or a menu item's, nullptr for none.
  QWidget* WidgetOf(const forms::Control& control) const;
  /// The action of a menu control, nullptr for none.
  QAction* ActionOf(const forms::Control& menu) const;

  // The model's notices (see forms/FrontEnd.h).
  void FormChanged(forms::Property what);
  void FormActivated();
  void ControlChanged(forms::Control& control, forms::Property what);
  void ControlLoaded(forms::Control& control);
  void ControlUnloaded(forms::Control& control);
  /// The form is gone: the window hides and makes no more model calls.
  void Detach();

  /// The close box was used.
  void CloseRequested();

  /// Where a key for this window goes: the widget of its focused control,
  /// else the window.
  QWidget* KeyReceiver() const;
  /// Brings the window back to the user: shown again when a window manager
  /// minimised it, raised, and given the keyboard.
  void BringBack();

  // ViewHost
  bool Act(const std::function<bool()>& action) override;
  QPixmap Picture(std::string_view name) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ControlView* EnsureView(forms::Control& control);
  /// Registers the view's parts for its keys, focus and mouse.
  void Watch(ControlView& view);
  void Reparent(ControlView& view);
  /// Tells each view whose text runs in lines the places of the controls standing on it.
  void KeepLinesClear();
  /// The frame's controls below its docked toolbars start where those end.
  void ApplyFrameOffsets();
  void RebuildMenus();
  void AddMenu(QWidget& into, forms::Menu& menu);
  void SyncMenu(forms::Menu& menu);
  void SyncWindow(forms::Property what);
  void SyncFlags();
  void SyncSize();
  /// A window manager made the window maximised or full screen, which the
  /// model did not ask for: it goes back to its size.
  void KeepState();
  /// The main window's height for a client area `height` pixels tall (the
  /// model's, without border and caption).
  int FrameHeight(int height);
  /// Gives the main window the height that leaves the controls between its
  /// bars the model's room, once Qt has laid the bars out.
  void FitFrame();
  /// True when the window stands at its Left and Top (the program placed
  /// it, or its design did); else a window of the program's frame is
  /// centred on it.
  bool Placed() const;
  /// Puts the outer corner of the window's frame (the window manager's
  /// title bar and borders) at `at`, on the screen, from the moment the
  /// window is mapped.
  void MoveFrame(QPoint at);
  void ShowWindow();
  /// Puts Qt's focus where the model has it.
  void ApplyFocus();
  /// The user acts on this window: the model makes it the active one first.
  void EnsureActive();
  void OnKey(ControlView* view, QKeyEvent& event);
  void OnInputMethod(ControlView* view, const QInputMethodEvent& event);
  /// Types `text`, composed by an input method or by the window, into the
  /// control of `view`, one character a key stroke.
  void TypeComposed(ControlView* view, const QString& text);
  /// A key stroke for the control of `view` (nullptr: the window's focused control).
  void Stroke(ControlView* view, const forms::KeyStroke& k);
  bool OnMouse(ControlView* view, QObject* watched, QMouseEvent& event);
  /// The wheel turned over a part of `view`: true when it went on to the
  /// scroll bar of the area the control lies in.
  bool OnWheel(ControlView* view, QObject* watched, QWheelEvent& event);

  forms::Form* Form_;
  QtFrontEnd& Front_;
  bool Alive_ = true;
  QWidget* Window_ = nullptr;
  QMainWindow* Main_ = nullptr;  // the MDI frame's window
  QWidget* Content_ = nullptr;   // where the controls sit
  QWidget* MenuBar_ = nullptr;
  bool HasLines_ = false;  // a view has lines to keep clear
  int Between_ = 0;      // the main window's room between its bars, in pixels
  int Bars_ = 0;         // the height its menu bar, toolbars and status bar take
  // Where the window's frame begins, once it is placed.
  std::optional<QPoint> FramePlace_;
  std::map<const forms::Control*, std::unique_ptr<ControlView>> Views_;
  std::vector<std::unique_ptr<ControlView>> Retired_;
  std::map<const QObject*, ControlView*> Parts_;
  std::map<const forms::Control*, QPointer<QAction>> Actions_;
};

}  // namespace qtui
