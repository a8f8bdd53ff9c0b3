// A window of the model on screen: its widgets placed from twips, keys that
// pass the model's handlers first (dead keys composed in the order typed,
// what an input method commits or replaces), clicks, focus by the model's
// tab order, a modal dialog and the close box.
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>

#include <string>
#include <vector>

#include "platform/forms/Input.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/KeyComposer.h"
#include "platform/text/Error.h"
#include "tests/platform/qt/QtFormsFixture.h"
#include "tests/support/TestSupport.h"

namespace qtui::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(QtForms, EachControlIsAWidgetPlacedFromItsTwips) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QWidget* window = Front.WindowOf(f);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Entrada de datos"));
  EXPECT_EQ(Widget<QLineEdit>(f.txtNombre)->geometry(), QRect(80, 16, 100, 20));  // 15 twips a pixel
  EXPECT_EQ(Widget<QLabel>(f.lblNombre)->text(), QStringLiteral("Nombre:"));    // its access key is drawn, not read
  EXPECT_EQ(Widget<QPushButton>(f.cmdAceptar)->text(), QStringLiteral("&Aceptar"));

  // A change of the model shows at once.
  f.txtCodigo.SetText("0917");
  f.cmdDialogo.SetEnabled(false);
  f.lblNombre.SetVisible(false);
  f.txtCodigo.Move(1200, 1200, 3000, 300);
  EXPECT_EQ(Widget<QLineEdit>(f.txtCodigo)->text(), QStringLiteral("0917"));
  EXPECT_FALSE(Widget(f.cmdDialogo)->isEnabled());
  EXPECT_FALSE(Widget(f.lblNombre)->isVisible());
  EXPECT_EQ(Widget(f.txtCodigo)->geometry(), QRect(80, 80, 200, 20));
}

TEST_F(QtForms, TypedKeysPassTheModelsHandlersFirst) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  auto* edit = Widget<QLineEdit>(f.txtNombre);
  QTest::keyClicks(edit, "ab");
  QTest::keyClick(edit, '#');
  EXPECT_EQ(Log, (Lines{"KeyDown(65)", "KeyPress(97)", "Change(A)", "KeyUp(65)",  // replaced by "A"
                        "KeyDown(66)", "KeyPress(98)", "Change(Ab)", "KeyUp(66)",
                        "KeyDown(51)", "KeyPress(35)", "KeyUp(51)"}));  // discarded: no change
  EXPECT_EQ(f.txtNombre.Text(), "Ab");
  EXPECT_EQ(edit->text(), QStringLiteral("Ab"));
  EXPECT_EQ(edit->cursorPosition(), 2);

  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, 'c');
  EXPECT_EQ(f.txtNombre.Text(), "cA");
  EXPECT_EQ(edit->text(), QStringLiteral("cA"));
  EXPECT_EQ(edit->cursorPosition(), 1);
}

// What an input method composed (´ then e, a compose sequence, a chosen
// word) reaches a box as typed keys, one per character, through the box's
// key handlers; the editor shows what the model then holds. A character the
// model cannot hold (outside Windows-1252, a control character) types nothing.
TEST_F(QtForms, ComposedTextIsTypedThroughTheModelsHandlers) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  auto* edit = Widget<QLineEdit>(f.txtNombre);
  auto commit = [&](const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
  };
  commit(QStringLiteral("é"));
  EXPECT_EQ(Log, (Lines{"KeyDown(192)", "KeyPress(233)", "Change(é)", "KeyUp(192)"}));

  struct Case {
    QString Commit;
    const char* Text;
  };
  const Case cases[] = {
      {QStringLiteral("é"), "é"},
      {QStringLiteral("aü"), "Aü"},  // each character through KeyPress, which turns "a" into "A"
      {QStringLiteral("#"), ""},     // refused by KeyPress
      {QStringLiteral("€"), "€"},    // Windows-1252's 128
      {QStringLiteral("ś"), ""},
      {QString::fromUcs4(U"\U0001F600"), ""},  // beyond 16 bits
      {QStringLiteral("\t\r"), ""},
      {QStringLiteral("ñś\tÑ"), "ñÑ"},
      {QString::fromUcs4(U"\u0081\u008D\u008F\u0090\u009D"), ""},  // Windows-1252's unassigned codes
      {QString::fromUcs4(U"a\u0090b"), "Ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Commit.toStdString());
    f.txtNombre.SetText("");
    commit(c.Commit);
    EXPECT_EQ(f.txtNombre.Text(), c.Text);
    EXPECT_EQ(edit->text(), QString::fromStdString(c.Text));
  }

  // As keys typed one after another, each character goes where the focus
  // is then: after one that moved it on, no longer into the box.
  f.txtCodigo.KeyPress = [](int& KeyAscii) {
    if (KeyAscii != '-') return;
    forms::SendKeys("{TAB}");
    KeyAscii = 0;
  };
  f.txtCodigo.SetText("");
  edit = Widget<QLineEdit>(f.txtCodigo);
  commit(QStringLiteral("1-2"));
  EXPECT_EQ(f.txtCodigo.Text(), "1");
  EXPECT_EQ(f.ActiveControl(), &f.cmdAceptar);
}

// A key as the X server's keyboard gives it to a widget: its Qt key, the
// keysym it typed, and its text (none for a dead key).
struct Key {
  unsigned int Sym;
  int Code;
  std::string Text;
  Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

const Key kDeadAcute{XKB_KEY_dead_acute, Qt::Key_Dead_Acute, ""};
const Key kDeadDiaeresis{XKB_KEY_dead_diaeresis, Qt::Key_Dead_Diaeresis, "", Qt::ShiftModifier};
const Key kCompose{XKB_KEY_Multi_key, Qt::Key_Multi_key, ""};
const Key kBackspace{XKB_KEY_BackSpace, Qt::Key_Backspace, "\b"};
const Key kShift{XKB_KEY_Shift_L, Qt::Key_Shift, "", Qt::ShiftModifier};
const Key kApostrophe{XKB_KEY_apostrophe, Qt::Key_Apostrophe, "'"};
const Key kTilde{XKB_KEY_asciitilde, Qt::Key_AsciiTilde, "~"};

// The key of a letter, with Shift for a capital.
Key Letter(char c) {
  const bool capital = c >= 'A' && c <= 'Z';
  return {static_cast<unsigned int>(c), Qt::Key_A + (capital ? c - 'A' : c - 'a'), std::string(1, c),
          capital ? Qt::ShiftModifier : Qt::NoModifier};
}

// Presses and lets go `key` on `widget`.
void Press(QWidget* widget, const Key& key) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key.Code, key.Modifiers, 0, key.Sym, 0, QString::fromStdString(key.Text));
    QApplication::sendEvent(widget, &event);
  }
}

// Under Qt's own input method, its compose plugin, the window composes the
// dead keys and Compose sequences itself, as the keys reach the box, from
// the locale's compose tables: the box takes no input method, so no
// composed letter can overtake the keys before it. A dead key types nothing
// by itself; a key that ends no sequence cancels it and types itself.
TEST_F(QtForms, DeadKeysAndComposeSequencesAreComposedAsTheKeysCome) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  auto* nombre = Widget<QLineEdit>(f.txtNombre);
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(nombre, &query);
  EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << "Qt's plugin would compose for the box";

  Press(nombre, kDeadAcute);
  EXPECT_EQ(Log, Lines{}) << "a dead key is no key of its own";
  Press(nombre, Letter('e'));
  EXPECT_EQ(Log, (Lines{"KeyDown(192)", "KeyPress(233)", "Change(é)", "KeyUp(192)"}));

  struct Case {
    const char* Name;
    std::vector<Key> Keys;
    const char* Text;
  };
  const Case cases[] = {
      {"a dead key and its letter", {Letter('J'), Letter('o'), Letter('s'), kDeadAcute, Letter('e')}, "José"},
      {"a capital", {kDeadAcute, kShift, Letter('E')}, "É"},
      {"Shift and a dead key", {kShift, kDeadDiaeresis, Letter('u')}, "ü"},
      {"a letter it does not compose with", {kDeadAcute, Letter('x'), Letter('y')}, "xy"},
      {"a Compose sequence", {Letter('R'), kCompose, kApostrophe, Letter('i'), Letter('o')}, "Río"},
      {"another", {kCompose, kTilde, Letter('n')}, "ñ"},
      {"a Backspace between", {Letter('a'), Letter('b'), kDeadAcute, kBackspace, Letter('e')}, "ae"},
      {"a dead key twice", {kDeadAcute, kDeadAcute}, "´"},
      {"a letter outside Windows-1252", {kDeadAcute, Letter('s'), Letter('o')}, "o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    f.txtCodigo.SetText("");
    auto* codigo = Widget<QLineEdit>(f.txtCodigo);
    for (const Key& key : c.Keys) Press(codigo, key);
    EXPECT_EQ(f.txtCodigo.Text(), c.Text);
    EXPECT_EQ(codigo->text(), QString::fromUtf8(c.Text));
  }
}

// Qt's own plugin composes only where no input method is named or it is
// named; under any other (IBus, fcitx, XIM, none) the boxes take what that
// input method commits.
TEST(KeyComposer, ComposesWhereQtsComposePluginWould) {
  for (const char* requested : {"", "compose"}) EXPECT_TRUE(KeyComposer::PluginComposes(requested)) << requested;
  for (const char* requested : {"ibus", "fcitx", "xim", "none"}) {
    EXPECT_FALSE(KeyComposer::PluginComposes(requested)) << requested;
  }
}

// A fixture whose program is given another input method than Qt's own.
class UnderIBus {
  kr::testing::ScopedEnv InputMethod_{"QT_IM_MODULE", "ibus"};
};
class QtFormsUnderIBus : public UnderIBus, public QtForms {};

TEST_F(QtFormsUnderIBus, TheBoxesTakeTheInputMethodsTextAndComposeNothing) {
  ASSERT_EQ(Front.Composer(), nullptr);
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  auto* codigo = Widget<QLineEdit>(f.txtCodigo);
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(codigo, &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
  Press(codigo, kDeadAcute);  // the input method's own to compose
  Press(codigo, Letter('e'));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ó"));
  QApplication::sendEvent(codigo, &commit);
  EXPECT_EQ(f.txtCodigo.Text(), "eó");
}

// An input method's commit that replaces the text before the caret (an
// engine working on the surrounding text) takes those characters out
// through the model first, as Backspace takes out a selection, so the box's
// handlers see it; then its text is typed.
TEST_F(QtForms, ACommitReplacesTheTextBeforeTheCaretThroughTheModel) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  auto* nombre = Widget<QLineEdit>(f.txtNombre);
  struct Case {
    const char* Before;
    long Caret;
    int Start;
    int Length;
    const char* Commit;
    const char* After;
  };
  const Case cases[] = {
      {"b", 1, -1, 1, "é", "é"},
      {"xbc", 2, -2, 2, "é", "éc"},
      {"xbc", 3, -1, 1, "", "xb"},    // nothing committed: only taken out
      {"xbc", 1, -3, 1, "é", "ébc"},  // from before the text: from its start, as an editor takes it
      {"xbc", 1, 0, 1, "é", "xéc"},   // after the caret
      {"xbc", 1, -1, 9, "é", "é"},    // past the end: to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Before) + " " + c.Commit);
    f.txtNombre.SetText(c.Before);
    f.txtNombre.SetSelStart(c.Caret);
    Log.clear();
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(c.Commit), c.Start, c.Length);
    QApplication::sendEvent(nombre, &event);
    EXPECT_EQ(f.txtNombre.Text(), c.After);
    EXPECT_EQ(nombre->text(), QString::fromUtf8(c.After));
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front(), "KeyDown(8)") << "the handlers saw no Backspace";
  }
  // "a" then a commit that replaces it: the box's KeyPress saw both the Backspace and the new letter.
  f.txtNombre.SetText("");
  QTest::keyClicks(nombre, "b");
  Log.clear();
  QInputMethodEvent event;
  event.setCommitString(QStringLiteral("é"), -1, 1);
  QApplication::sendEvent(nombre, &event);
  EXPECT_EQ(Log, (Lines{"KeyDown(8)", "KeyPress(8)", "Change()", "KeyUp(8)", "KeyDown(192)", "KeyPress(233)",
                        "Change(é)", "KeyUp(192)"}));
}

// No text reaches a box behind the model's back: an input method's pre-edit
// (a dead key pending) is not shown, and a dropped text is refused.
TEST_F(QtForms, APreEditIsNotShownAndADroppedTextNotTaken) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  f.txtCodigo.SetText("12345");
  auto* edit = Widget<QLineEdit>(f.txtCodigo);
  const QImage before = edit->grab().toImage();
  QInputMethodEvent preEdit(QStringLiteral("´"), {});
  QApplication::sendEvent(edit, &preEdit);
  EXPECT_EQ(edit->grab().toImage(), before);

  QMimeData dropped;
  dropped.setText(QStringLiteral("999"));
  const QPoint at(edit->width() / 2, edit->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &drop);
  EXPECT_EQ(f.txtCodigo.Text(), "12345");
  EXPECT_EQ(edit->text(), QStringLiteral("12345"));
}

TEST_F(QtForms, KeysGoToTheControlWhoseWidgetGotThem) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  ASSERT_EQ(f.ActiveControl(), &f.txtNombre);
  QTest::keyClicks(Widget(f.txtCodigo), "17");
  EXPECT_EQ(f.ActiveControl(), &f.txtCodigo);
  EXPECT_EQ(f.txtCodigo.Text(), "17");
  EXPECT_EQ(f.txtNombre.Text(), "");
}

TEST_F(QtForms, AClickReachesTheButtonsClick) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QTest::mouseClick(Widget(f.cmdAceptar), Qt::LeftButton);
  EXPECT_EQ(Log, (Lines{"cmdAceptar.GotFocus", "cmdAceptar.Click"}));
  EXPECT_EQ(f.ActiveControl(), &f.cmdAceptar);
}

TEST_F(QtForms, TabMovesTheFocusInTheModelsTabOrder) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QWidget* window = Front.WindowOf(f);
  EXPECT_EQ(window->focusWidget(), Widget(f.txtNombre));
  // Creation order would put the accept button next; the tab order says the code box.
  QTest::keyClick(Widget(f.txtNombre), Qt::Key_Tab);
  EXPECT_EQ(f.ActiveControl(), &f.txtCodigo);
  EXPECT_EQ(window->focusWidget(), Widget(f.txtCodigo));
  QTest::keyClick(Widget(f.txtCodigo), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f.ActiveControl(), &f.txtNombre);
  EXPECT_EQ(window->focusWidget(), Widget(f.txtNombre));
  // A focus move by code shows too.
  f.cmdDialogo.SetFocus();
  EXPECT_EQ(window->focusWidget(), Widget(f.cmdDialogo));
}

// A box that Tab or Shift+Tab reached shows its whole text selected, and
// what is typed replaces it; a click puts the caret where it clicked.
TEST_F(QtForms, ABoxTheKeysReachedShowsItsTextSelected) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  f.txtNombre.SetText("Ab");
  f.txtCodigo.SetText("0917");
  auto* nombre = Widget<QLineEdit>(f.txtNombre);
  auto* codigo = Widget<QLineEdit>(f.txtCodigo);
  QTest::keyClick(nombre, Qt::Key_Tab);
  EXPECT_EQ(codigo->selectedText(), QStringLiteral("0917"));
  QTest::keyClicks(codigo, "5");
  EXPECT_EQ(f.txtCodigo.Text(), "5");
  EXPECT_EQ(codigo->text(), QStringLiteral("5"));
  QTest::keyClick(codigo, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(nombre->selectedText(), QStringLiteral("Ab"));

  QTest::mouseClick(codigo, Qt::LeftButton, {}, QPoint(codigo->width() - 4, codigo->height() / 2));
  EXPECT_FALSE(codigo->hasSelectedText());
  QTest::keyClicks(codigo, "7");
  EXPECT_EQ(f.txtCodigo.Text(), "57");
}

// Alt and a label's letter reach the model, which puts the focus on the box
// the label names; no shortcut of Qt's takes them first.
TEST_F(QtForms, ALabelsAccessKeyFocusesItsBoxThroughTheModel) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QWidget* window = Front.WindowOf(f);
  QTest::keyClick(Widget(f.txtNombre), Qt::Key_Tab);
  ASSERT_EQ(f.ActiveControl(), &f.txtCodigo);
  QTest::keyClick(Widget(f.txtCodigo), Qt::Key_N, Qt::AltModifier);  // "&Nombre:"
  EXPECT_EQ(f.ActiveControl(), &f.txtNombre);
  EXPECT_EQ(window->focusWidget(), Widget(f.txtNombre));
  QTest::keyClicks(window->focusWidget(), "b");
  EXPECT_EQ(f.txtNombre.Text(), "b");
  EXPECT_EQ(f.txtCodigo.Text(), "");
}

// Where the keys put the focus shows: a button that Tab or an access key
// reached is drawn as the focused one.
TEST_F(QtForms, AButtonTheKeysReachedShowsItHasTheFocus) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QWidget* window = Front.WindowOf(f);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* button = Widget(f.cmdAceptar);
  QTest::keyClick(Widget(f.txtNombre), Qt::Key_Tab);
  ASSERT_EQ(f.ActiveControl(), &f.txtCodigo);
  const QImage before = button->grab().toImage();
  QTest::keyClick(Widget(f.txtCodigo), Qt::Key_Tab);
  ASSERT_EQ(f.ActiveControl(), &f.cmdAceptar);
  ASSERT_TRUE(button->hasFocus());
  EXPECT_NE(button->grab().toImage(), before);
}

// While a modal dialog is up, the window below takes no click.
TEST_F(QtForms, AModalDialogRunsUntilItsButtonEndsIt) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QWidget* below = Front.WindowOf(f);
  QTimer::singleShot(0, [&] {
    frmDialogo& d = forms::Default<frmDialogo>();
    auto* window = qobject_cast<QDialog*>(Front.WindowOf(d));
    Note(window != nullptr && window->isVisible() ? "the dialog is shown" : "no dialog");
    QTest::mouseClick(below->windowHandle(), Qt::LeftButton, {},
                      Widget(f.cmdAceptar)->mapTo(below, Widget(f.cmdAceptar)->rect().center()));
    QTest::mouseClick(Front.WidgetOf(d.cmdCerrar), Qt::LeftButton);
  });
  QTest::mouseClick(Widget(f.cmdDialogo), Qt::LeftButton);
  EXPECT_EQ(Log, (Lines{"frmDialogo.Load", "the dialog is shown", "cmdCerrar.Click", "frmDialogo.Unload",
                        "after the dialog"}));
  EXPECT_FALSE(forms::Application::Current().HasInstance<frmDialogo>());
  EXPECT_EQ(forms::Application::Current().ActiveForm(), &f);
}

/// A modal window of two amounts and their Aceptar, which tells them and closes it.
class frmPartes : public forms::Form {
 public:
  frmPartes() : Form("frmPartes") {
    SetCaption("Partes");
    Move(0, 0, 4800, 2400);
    txtUno.Move(1200, 240, 1500, 300);
    lblDos.SetCaption("&Dos:");
    lblDos.Move(120, 720, 1000, 255);
    txtDos.Move(1200, 720, 1500, 300);
    cmdAceptar.SetCaption("&Aceptar");
    cmdAceptar.Move(3000, 240, 1200, 375);
    txtUno.SetTabIndex(0);
    lblDos.SetTabIndex(1);
    txtDos.SetTabIndex(2);
    cmdAceptar.SetTabIndex(3);
    txtUno.KeyDown = [](int& KeyCode, int) { Note("KeyDown(" + std::to_string(KeyCode) + ")"); };
    txtUno.KeyPress = [](int& KeyAscii) { Note("KeyPress(" + std::to_string(KeyAscii) + ")"); };
    txtUno.KeyUp = [](int& KeyCode, int) { Note("KeyUp(" + std::to_string(KeyCode) + ")"); };
    cmdAceptar.Click = [this] {
      Note("Aceptar(" + txtUno.Text() + "," + txtDos.Text() + ")");
      Unload(*this);
    };
  }
  forms::TextBox txtUno{this, "txtUno"};
  forms::Label lblDos{this, "lblDos"};
  forms::TextBox txtDos{this, "txtDos"};
  forms::CommandButton cmdAceptar{this, "cmdAceptar"};
};

// Keys typed right after the key that opens a modal window were sent to the
// window below it, the one with the keyboard then, and read once the modal
// window is up: they reach the modal window's focused control in order,
// through its handlers as any key, its access keys (a label's, a button's)
// included; so do they when the window below hid itself as it opened it.
TEST_F(QtForms, KeysTypedAsAModalWindowOpensReachIt) {
  for (const bool hides : {false, true}) {
    SCOPED_TRACE(hides ? "the window below hid itself" : "the window below stays");
    Log.clear();
    frmEntrada& f = forms::Default<frmEntrada>();
    f.txtCodigo.KeyPress = [&f, hides](int& KeyAscii) {
      if (KeyAscii != 13) return;
      KeyAscii = 0;
      if (hides) f.Hide();
      forms::Default<frmPartes>().Show(forms::vbModal);
      if (hides) f.Show();
    };
    f.Show();
    f.txtCodigo.SetFocus();
    QWindow* below = Front.WindowOf(f)->windowHandle();
    QTimer::singleShot(0, [&] {
      for (char c : std::string("50")) QTest::keyClick(below, c);
      QTest::keyClick(below, Qt::Key_Tab);
      QTest::keyClick(below, Qt::Key_D, Qt::AltModifier);  // "&Dos:", past the first box
      for (char c : std::string("25")) QTest::keyClick(below, c);
      QTest::keyClick(below, Qt::Key_A, Qt::AltModifier);  // "&Aceptar", which Qt clicks a moment later
      EXPECT_TRUE(QTest::qWaitFor([&] { return !App.HasInstance<frmPartes>(); }));
      // Lost keys leave the window up: it goes, so that the test ends.
      if (App.HasInstance<frmPartes>()) forms::Unload<frmPartes>();
    });
    QTest::keyClick(below, Qt::Key_Return);
    EXPECT_EQ(Log, (Lines{"KeyDown(53)", "KeyPress(53)", "KeyUp(53)", "KeyDown(48)", "KeyPress(48)", "KeyUp(48)",
                          "Aceptar(50,25)"}));
    EXPECT_EQ(f.txtCodigo.Text(), "");
    EXPECT_EQ(App.ActiveForm(), &f);
  }
}

// A click or a key in a window under a modal window that was minimised
// brings the modal window back: shown, raised, with the keyboard. The click
// does nothing else; the key goes to the modal window. When a window manager
// gives the keyboard to the window below, it goes on to the modal window.
TEST_F(QtForms, AClickOrAKeyUnderAMinimisedModalWindowBringsItBack) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.Show();
  QWidget* below = Front.WindowOf(f);
  const QPoint button = Widget(f.cmdAceptar)->mapTo(below, Widget(f.cmdAceptar)->rect().center());
  QTimer::singleShot(0, [&] {
    frmDialogo& d = forms::Default<frmDialogo>();
    QWidget* dialog = Front.WindowOf(d);
    struct Case {
      const char* What;
      bool Minimised;
      std::function<void()> Act;
    };
    const Case cases[] = {
        {"a click", true, [&] { QTest::mouseClick(below->windowHandle(), Qt::LeftButton, {}, button); }},
        {"a key", true, [&] { QTest::keyClick(below->windowHandle(), Qt::Key_X); }},
        {"the keyboard given", false, [&] { below->windowHandle()->requestActivate(); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.What);
      if (c.Minimised) dialog->setWindowState(Qt::WindowMinimized);
      c.Act();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isMinimized() && QApplication::activeWindow() == dialog; }))
          << "minimised " << dialog->isMinimized();
    }
    EXPECT_EQ(d.ActiveControl(), &d.cmdCerrar);
    QTest::mouseClick(Front.WidgetOf(d.cmdCerrar), Qt::LeftButton);
  });
  QTest::mouseClick(Widget(f.cmdDialogo), Qt::LeftButton);
  EXPECT_EQ(Log, (Lines{"frmDialogo.Load", "cmdCerrar.Click", "frmDialogo.Unload", "after the dialog"}));
}

TEST_F(QtForms, TheCloseBoxAsksTheWindowWhichMayRefuse) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.CancelQueries = 1;
  f.Show();
  QWidget* window = Front.WindowOf(f);
  window->close();
  EXPECT_EQ(Log, (Lines{"QueryUnload(0)"}));  // vbFormControlMenu, cancelled
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(window->isVisible());
  window->close();
  EXPECT_EQ(Log, (Lines{"QueryUnload(0)", "QueryUnload(0)", "frmEntrada.Unload"}));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Front.WindowOf(f), nullptr);
}

TEST_F(QtForms, WindowsGoWithTheirForms) {
  QPointer<QWidget> dropped, destroyed;
  {
    frmDialogo local;  // a window object that dies while shown
    local.Show();
    destroyed = Front.WindowOf(local);
    forms::Default<frmEntrada>().Show();
    dropped = Front.WindowOf(forms::Default<frmEntrada>());
    ASSERT_TRUE(destroyed && dropped);
  }
  EXPECT_FALSE(destroyed->isVisible());
  App.Reset();  // drops every window without events
  EXPECT_FALSE(dropped->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(destroyed.isNull());
  EXPECT_TRUE(dropped.isNull());
}

TEST_F(QtForms, ARunTimeErrorNoHandlerCatchesIsShownAndEndsTheProgram) {
  frmEntrada& f = forms::Default<frmEntrada>();
  f.cmdAceptar.Click = [] { vb::Raise(13); };
  App.App().SetTitle("KR917");
  f.Show();
  QString text, title;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(qtui::TopDialog());
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    box->buttons().front()->click();
  });
  QTest::mouseClick(Widget(f.cmdAceptar), Qt::LeftButton);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Error '13' en tiempo de ejecución:"))) << text.toStdString();
  EXPECT_EQ(title, QStringLiteral("KR917"));
  EXPECT_TRUE(App.Ended());
  EXPECT_EQ(Front.WindowOf(f), nullptr);
}

}  // namespace
}  // namespace qtui::test
