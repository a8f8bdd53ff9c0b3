/*
 * Connects the forms model to Qt. It keeps a FormView for each loaded form, passes the model's
 * change notices on to it, and runs the main and modal event loops. An application-wide filter
 * sends key, pointer and focus events through Redirect, which keeps input from windows the model
 * blocks and re-sends keys to the modal or active window, or to a Qt dialog. The clipboard is
 * synchronised both ways, with WritingClipboard_ stopping each side from echoing the other's
 * write.
 */
#include "platform/qt/QtFrontEnd.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <exception>

#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/MDIForm.h"
#include "platform/host/HelpFile.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/FormView.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/PrintJob.h"
#include "platform/text/Error.h"
#include "platform/text/Number.h"

// QtGui's pass of a key press through the application's shortcuts: the
// receiver's ShortcutOverride, then the shortcuts of the active window; true
// when a shortcut took the key. Qt's test library sends a widget its keys
// through it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace qtui {
namespace {

// Pointer values not listed here fall back to the arrow.
Qt::CursorShape ShapeOf(int pointer) {
  switch (pointer) {
    case forms::vbHourglass: return Qt::WaitCursor;
    case 13: return Qt::BusyCursor;  // arrow and hourglass
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    default: return Qt::ArrowCursor;
  }
}

// ShortcutOverride and InputMethod count as key input, so neither shortcuts nor composed text
// reach a blocked window.
bool IsKeyInput(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
         type == QEvent::InputMethod;
}

// Hover, enter and tooltip events are in this list too, so a blocked window swallows them like
// clicks.
bool IsPointerInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

}  // namespace

/// Hands every event of the application to QtFrontEnd::Redirect first.
class QtFrontEnd::InputGate : public QObject {
 public:
  explicit InputGate(QtFrontEnd& front) : Front_(front) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Other event types pass untouched; a true result from Redirect stops the event.
    if (!IsKeyInput(type) && !IsPointerInput(type) && type != QEvent::FocusIn) return false;
    return Front_.Redirect(*watched, *event);
  }

 private:
  QtFrontEnd& Front_;
};

QtFrontEnd::QtFrontEnd() {
  // The model decides when the program ends, not the last window closing.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->setQuitOnLastWindowClosed(false);
  if (KeyComposer::PluginComposes()) Composer_ = std::make_unique<KeyComposer>(KeyComposer::UserLocale());
  // Root_ is the connection's context, so the handler stops once Root_ is gone; the equality check
  // skips copying text the model already holds.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &Root_, [this] {
    if (WritingClipboard_) return;
    auto* app = forms::Application::Find();
    if (app == nullptr) return;
    std::string text = FromQt(QGuiApplication::clipboard()->text());
    if (text == app->Clipboard().GetText()) return;
    WritingClipboard_ = true;
    app->Clipboard().SetText(text);
    WritingClipboard_ = false;
  });
  // Without an application instance, no filter is installed and Redirect never runs.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    Gate_ = std::make_unique<InputGate>(*this);
    app->installEventFilter(Gate_.get());
  }
}

QtFrontEnd::~QtFrontEnd() {
  if (Gate_ != nullptr && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(Gate_.get());
  }
  // Exiting each modal loop lets any RunModal still inside exec return.
  for (auto& [form, loop] : ModalLoops_) loop->exit();
  if (PointerOverridden_) QApplication::restoreOverrideCursor();
  delete Help_.data();
}

QPixmap QtFrontEnd::Picture(std::string_view name) const {
  if (name.empty() || !Resolver_) return {};
  return Resolver_(name);
}

FormView* QtFrontEnd::ViewOf(const forms::Form& form) const {
  auto it = Forms_.find(&form);
  return it != Forms_.end() ? it->second : nullptr;
}

// A widget is matched by its top-level window; a non-widget object, such as a QWindow, by the view
// window's handle.
FormView* QtFrontEnd::ViewHolding(const QObject& object) const {
  const QWidget* window = object.isWidgetType() ? static_cast<const QWidget&>(object).window() : nullptr;
  for (const auto& [form, view] : Forms_) {
    QWidget* shown = view->Window();
    if (shown == window || (window == nullptr && shown->windowHandle() == &object)) return view;
  }
  return nullptr;
}

// Returns false to let the event go on as usual. An event outside every form's window, or one
// arriving when there is no application or it has ended, is not touched; while a Qt dialog runs,
// everything goes to that dialog.
bool QtFrontEnd::Redirect(QObject& watched, QEvent& event) {
  auto* app = forms::Application::Find();
  if (app == nullptr || app->Ended()) return false;
  FormView* view = ViewHolding(watched);
  if (view == nullptr) return false;
  // A dialog of Qt's own (a message box, the print dialog) stands above
  // every window of the model while it runs.
  if (QDialog* dialog = TopDialog()) {
    QWidget* focused = dialog->focusWidget();
    return PassOn(watched, event, {dialog, focused != nullptr ? focused : dialog, [dialog] { BringBack(*dialog); }});
  }
  forms::Form& form = view->Model();
  forms::Form* modal = app->TopModal();
  // A window that takes input keeps it; one merely disabled takes none, as Qt shows it.
  if (app->AcceptsInput(form) || (form.Visible() && (modal == nullptr || modal == &form))) return false;
  forms::Form* target = modal != nullptr ? modal : app->ActiveForm();
  // With no target other than this form that accepts input, PassOn gets an empty target and
  // swallows the input.
  FormView* to = target != nullptr && target != &form && app->AcceptsInput(*target) ? ViewOf(*target) : nullptr;
  if (to == nullptr) return PassOn(watched, event, {});
  return PassOn(watched, event, {to->Window(), to->KeyReceiver(), [to] { to->BringBack(); }});
}

// Returns true for every event except FocusIn, so the blocked window never sees the event; an
// empty target drops keys.
bool QtFrontEnd::PassOn(QObject& watched, QEvent& event, const InputTarget& to) {
  const QEvent::Type type = event.type();
  if (type == QEvent::FocusIn) {
    // The window manager gave the keyboard to a window under a modal one:
    // it goes on to the modal window, unless the user minimised that.
    if (to.Window != nullptr && !watched.isWidgetType() && !to.Window->isMinimized()) to.BringBack();
    return false;
  }
  if (IsPointerInput(type)) {
    if (to.Window != nullptr && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
      to.BringBack();
    }
    return true;
  }
  if (to.Window == nullptr) return true;
  if (type == QEvent::ShortcutOverride) {
    // No shortcut of the blocked window: the key itself comes next.
    event.accept();
    return true;
  }
  if (type == QEvent::InputMethod) {
    // Qt still owns the original event, so a clone goes to the receiver and is deleted here.
    std::unique_ptr<QEvent> passed(event.clone());
    QCoreApplication::sendEvent(to.Receiver, passed.get());
    return true;
  }
  auto& key = static_cast<QKeyEvent&>(event);
  if (type == QEvent::KeyPress && to.Window->isMinimized()) to.BringBack();
  if (type == QEvent::KeyPress) {
    // The window's access keys (its buttons', its tabs') are Qt's shortcuts,
    // which answer in the active window only, and are tried first, as Qt
    // tries them for a key of the window system.
    if (QApplication::activeWindow() != to.Window) QApplication::setActiveWindow(to.Window);
    if (qt_sendShortcutOverrideEvent(to.Receiver, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                     key.isAutoRepeat(), key.count())) {
      return true;
    }
  }
  // A copy is sent because the original still belongs to the blocked widget's delivery; the
  // timestamp is set separately because this constructor takes none.
  QKeyEvent passed(type, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                   key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count(), key.device());
  passed.setTimestamp(key.timestamp());
  QCoreApplication::sendEvent(to.Receiver, &passed);
  return true;
}

QWidget* QtFrontEnd::WindowOf(const forms::Form& form) const {
  FormView* view = ViewOf(form);
  return view != nullptr ? view->Window() : nullptr;
}

QWidget* QtFrontEnd::WidgetOf(const forms::Control& control) const {
  FormView* view = ViewOf(control.Parent());
  return view != nullptr ? view->WidgetOf(control) : nullptr;
}

QAction* QtFrontEnd::ActionOf(const forms::Control& menu) const {
  FormView* view = ViewOf(menu.Parent());
  return view != nullptr ? view->ActionOf(menu) : nullptr;
}

QWidget* QtFrontEnd::FrameWindow() const {
  auto* app = forms::Application::Find();
  if (app == nullptr || app->MDIFrame() == nullptr) return nullptr;
  return WindowOf(*app->MDIFrame());
}

QWidget* QtFrontEnd::DialogParent() const {
  auto* app = forms::Application::Find();
  if (app == nullptr) return nullptr;
  // Tries the top modal form, then the active form, then the MDI frame; the first with a visible
  // window wins, else the dialog gets no parent.
  for (forms::Form* form : {app->TopModal(), app->ActiveForm(), static_cast<forms::Form*>(app->MDIFrame())}) {
    if (form == nullptr) continue;
    QWidget* window = WindowOf(*form);
    if (window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

void QtFrontEnd::Run() {
  auto* app = forms::Application::Find();
  // Does nothing when there is no application, it has ended, no form is loaded, or a main loop is
  // already running; FormUnloaded and ProgramEnded exit the loop through RunLoop_.
  if (app == nullptr || app->Ended() || app->Forms().empty() || RunLoop_ != nullptr) return;
  QEventLoop loop;
  RunLoop_ = &loop;
  loop.exec();
  RunLoop_ = nullptr;
}

// Runs the action and returns its result. On a vb::Error or std::exception, it shows a critical
// message, ends the program and returns false; ProgramEnd is not an error and returns true.
// Reporting_ stops a second report while the message box's own loop runs.
bool QtFrontEnd::Guarded(const std::function<bool()>& action) {
  std::string text;
  try {
    return action();
  } catch (const vb::Error& e) {
    text = "Error '" + vb::NumberText(e.Number()) + "' en tiempo de ejecución:\n\n" + e.Description();
  } catch (const forms::ProgramEnd&) {
    return true;
  } catch (const std::exception& e) {
    text = std::string("Error en tiempo de ejecución:\n\n") + e.what();
  }
  auto* app = forms::Application::Find();
  if (app == nullptr || app->Ended() || Reporting_) return false;
  Reporting_ = true;
  ShowMessage(forms::MessageBox{text, forms::vbCritical, app->App().Title()});
  Reporting_ = false;
  // End may throw ProgramEnd itself; that is caught here because the program is already ending.
  try {
    app->End();
  } catch (const forms::ProgramEnd&) {
  }
  return false;
}

// --- What needs the user ---

int QtFrontEnd::ShowMessage(const forms::MessageBox& box) {
  // The box is destroyed before KeyboardBack, so the keyboard goes back to the active form only
  // once the box is gone.
  std::unique_ptr<QMessageBox> shown = MakeMessageBox(box, DialogParent());
  RunDialog(*shown);
  const int answer = AnswerOf(*shown);
  shown.reset();
  KeyboardBack();
  return answer;
}

void QtFrontEnd::KeyboardBack() {
  auto* app = forms::Application::Find();
  if (app == nullptr || app->Ended() || app->ActiveForm() == nullptr) return;
  if (FormView* view = ViewOf(*app->ActiveForm())) view->FormActivated();
}

void QtFrontEnd::RunModal(forms::Form& form) {
  // Only a loaded, visible, modal form with a view gets a loop; loops nest, and each one is found
  // by its form in ModalLoops_ so that EndModal can exit it.
  if (ViewOf(form) == nullptr || !form.Loaded() || !form.Visible() || !form.Modal()) return;
  QEventLoop loop;
  ModalLoops_[&form] = &loop;
  loop.exec(QEventLoop::DialogExec);
  ModalLoops_.erase(&form);
}

// A form with no running loop is ignored.
void QtFrontEnd::EndModal(forms::Form& form) {
  if (auto it = ModalLoops_.find(&form); it != ModalLoops_.end()) it->second->exit();
}

void QtFrontEnd::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtFrontEnd::ShowHelp(const forms::HelpRequest& request) {
  // The contents command opens host::kHelpContents; any other request opens its ContextID.
  long topic = request.Command == forms::cdlHelpContents ? host::kHelpContents : request.ContextID;
  host::HelpPage page = host::ReadHelpTopic(request.File, topic);
  if (Help_ == nullptr) Help_ = new HelpWindow();
  // Help stands beside the program as a program of its own would: a modal
  // window that asked for it must not keep the user from reading, scrolling
  // and closing it, so it belongs with that window.
  auto* app = forms::Application::Find();
  QWidget* modal = app != nullptr && app->TopModal() != nullptr ? WindowOf(*app->TopModal()) : nullptr;
  // winId creates the native windows, so windowHandle is not null when the transient parent is
  // set.
  Help_->winId();
  if (modal != nullptr) modal->winId();
  Help_->windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
  Help_->ShowPage(page);
}

// Width of the text in MS Sans Serif at 8 points, as FontFamily maps that name; this code path
// always returns a value.
std::optional<int> QtFrontEnd::StockFontTextWidth(std::string_view text) {
  QFont stock(FontFamily("MS Sans Serif"));
  stock.setPointSizeF(8);
  return QFontMetrics(stock).horizontalAdvance(ToQt(text));
}

std::shared_ptr<print::Canvas> QtFrontEnd::StartPrintJob(std::string_view document) {
  std::shared_ptr<print::Canvas> job = qtui::StartPrintJob(ToQt(document), DialogParent());
  KeyboardBack();
  return job;
}

// --- What changed in the model ---

void QtFrontEnd::FormLoaded(forms::Form& form) {
  // A second load of the same form is ignored; the first form loaded takes in the desktop's
  // clipboard before its view exists.
  if (ViewOf(form) != nullptr) return;
  TakeDesktopClipboard();
  Forms_[&form] = new FormView(form, *this, &Root_);
}

void QtFrontEnd::FormUnloaded(forms::Form& form) {
  auto it = Forms_.find(&form);
  if (it == Forms_.end()) return;
  FormView* view = it->second;
  // The view leaves the map before Detach, so ViewOf no longer finds it while it is going away.
  Forms_.erase(it);
  view->Detach();
  view->deleteLater();  // its own handler may be running
  auto* app = forms::Application::Find();
  // Unloading the last form exits the main loop, so Run returns.
  if (RunLoop_ != nullptr && (app == nullptr || app->Forms().empty())) RunLoop_->exit();
}

void QtFrontEnd::FormChanged(forms::Form& form, forms::Property what) {
  if (FormView* view = ViewOf(form)) view->FormChanged(what);
}

void QtFrontEnd::FormActivated(forms::Form& form) {
  if (FormView* view = ViewOf(form)) view->FormActivated();
}

void QtFrontEnd::ControlChanged(forms::Control& control, forms::Property what) {
  if (FormView* view = ViewOf(control.Parent())) view->ControlChanged(control, what);
}

void QtFrontEnd::ControlLoaded(forms::Control& control) {
  if (FormView* view = ViewOf(control.Parent())) view->ControlLoaded(control);
}

void QtFrontEnd::ControlUnloaded(forms::Control& control) {
  if (FormView* view = ViewOf(control.Parent())) view->ControlUnloaded(control);
}

void QtFrontEnd::MousePointerChanged(int pointer) {
  if (pointer == forms::vbDefault) {
    if (PointerOverridden_) QApplication::restoreOverrideCursor();
    PointerOverridden_ = false;
    return;
  }
  // The cursor already pushed is replaced rather than pushed again, so a single restore on
  // vbDefault undoes it.
  if (PointerOverridden_) {
    QApplication::changeOverrideCursor(QCursor(ShapeOf(pointer)));
  } else {
    QApplication::setOverrideCursor(QCursor(ShapeOf(pointer)));
    PointerOverridden_ = true;
  }
}

void QtFrontEnd::ClipboardChanged(const std::string& text) {
  if (WritingClipboard_) return;
  // Set while writing, so the dataChanged handler does not copy this text back into the model;
  // empty text clears the desktop clipboard.
  WritingClipboard_ = true;
  if (text.empty()) {
    QGuiApplication::clipboard()->clear();
  } else {
    QGuiApplication::clipboard()->setText(ToQt(text));
  }
  WritingClipboard_ = false;
}

void QtFrontEnd::TakeDesktopClipboard() {
  // What the user copied before the program started is there to paste.
  if (ClipboardTaken_) return;
  ClipboardTaken_ = true;
  auto* app = forms::Application::Find();
  QString text = QGuiApplication::clipboard()->text();
  // The desktop's text is taken only into an empty model clipboard, and only once.
  if (app == nullptr || text.isEmpty() || !app->Clipboard().GetText().empty()) return;
  WritingClipboard_ = true;
  app->Clipboard().SetText(FromQt(text));
  WritingClipboard_ = false;
}

void QtFrontEnd::ProgramEnded() {
  // Exits every modal loop and the main loop, so every exec still running returns.
  for (auto& [form, loop] : ModalLoops_) loop->exit();
  if (RunLoop_ != nullptr) RunLoop_->exit();
}

}  // namespace qtui
