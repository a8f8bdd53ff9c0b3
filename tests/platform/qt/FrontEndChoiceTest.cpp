// Choosing the front end from the environment, and the translations the Qt
// front end relies on: Qt keys as the model's key strokes, editor positions
// as the model's character positions.
#include <gtest/gtest.h>

#include "platform/forms/ConsoleFrontEnd.h"
#include "platform/forms/Constants.h"
#include "platform/qt/FrontEndChoice.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/QtFrontEnd.h"
#include "platform/qt/TextPositions.h"
#include "tests/support/TestSupport.h"

namespace qtui {
namespace {

using kr::testing::ScopedEnv;

// One environment to try: the values given for QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, and
// whether Qt is then expected to be chosen.
struct Desktop {
  const char* Platform;
  const char* X;
  const char* Wayland;
  bool Display;
};

TEST(FrontEndChoice, QtOnlyWhenThereIsADisplay) {
  // An offscreen platform or a Wayland socket name counts as a display; a DISPLAY naming a server
  // that does not answer does not, nor do empty values.
  const Desktop cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"offscreen", nullptr, nullptr, true},
      {nullptr, nullptr, "wayland-0", true},
      {nullptr, ":98765", nullptr, false},  // a DISPLAY whose server does not answer
      {"", "", "", false},
  };
  for (const Desktop& d : cases) {
    // Every case sets all three variables, so none keeps a value from the case before it.
    ScopedEnv platform("QT_QPA_PLATFORM", d.Platform), x("DISPLAY", d.X), wayland("WAYLAND_DISPLAY", d.Wayland);
    EXPECT_EQ(DisplayAvailable(), d.Display) << (d.Platform ? d.Platform : "-") << " " << (d.X ? d.X : "-");
    // Shaped like main's arguments: the program's name, then the null entry that ends argv; the
    // name is a writable array because argv holds char pointers.
    int argc = 1;
    char name[] = "programa";
    char* argv[] = {name, nullptr};
    ChosenFrontEnd chosen = ChooseFrontEnd(argc, argv);
    // Qt() is non-null just where a display is expected; otherwise the front end chosen must be
    // the console one.
    EXPECT_EQ(chosen.Qt() != nullptr, d.Display);
    if (!d.Display) {
      EXPECT_NE(dynamic_cast<forms::ConsoleFrontEnd*>(&chosen.Front()), nullptr);
    }
    chosen.Run();  // no window is loaded: returns at once
  }
}

// A program that runs unattended takes Qt only where a person sees its windows.
TEST(FrontEndChoice, UnattendedProgramsTakeQtOnlyWhereAPersonSeesIt) {
  // Asking for a person's audience is stricter: offscreen, minimal, xcb and wayland without a
  // working server or socket are refused, and offscreen is refused even beside a Wayland socket; a
  // Wayland socket, or the vnc platform, is accepted.
  const Desktop cases[] = {
      {"offscreen", nullptr, nullptr, false},
      {"offscreen:fontengine=freetype", nullptr, "wayland-0", false},
      {"minimal", nullptr, nullptr, false},
      {"xcb", nullptr, nullptr, false},
      {"xcb", ":98765", nullptr, false},
      {"wayland", nullptr, nullptr, false},
      {nullptr, ":98765", nullptr, false},
      {nullptr, nullptr, nullptr, false},
      {"wayland", nullptr, "wayland-0", true},
      {nullptr, nullptr, "wayland-0", true},
      {"vnc", nullptr, nullptr, true},
  };
  for (const Desktop& d : cases) {
    ScopedEnv platform("QT_QPA_PLATFORM", d.Platform), x("DISPLAY", d.X), wayland("WAYLAND_DISPLAY", d.Wayland);
    SCOPED_TRACE(std::string(d.Platform ? d.Platform : "-") + " " + (d.X ? d.X : "-") + " " +
                 (d.Wayland ? d.Wayland : "-"));
    EXPECT_EQ(PersonCanSee(), d.Display);
    int argc = 1;
    char name[] = "programa";
    char* argv[] = {name, nullptr};
    ChosenFrontEnd chosen = ChooseFrontEnd(argc, argv, Audience::Person);
    EXPECT_EQ(chosen.Qt() != nullptr, d.Display);
    if (!d.Display) {
      EXPECT_NE(dynamic_cast<forms::ConsoleFrontEnd*>(&chosen.Front()), nullptr);
    }
  }
  // KR917's choice stays as it was: the offscreen platform is a display.
  ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  // The plain check, without an audience, still treats offscreen as a display, as in the test
  // above.
  EXPECT_TRUE(DisplayAvailable());
}

TEST(KeyMapping, QtKeysBecomeTheModelsKeyStrokes) {
  using namespace forms;
  struct Case {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    KeyStroke Stroke;
  };
  // Each stroke is key code, shift mask, character. Comma gives 188 and ñ gives 192; Alt keeps the
  // key but types no character, Ctrl+V types 22, and Delete, Tab and keys without text type 0. An
  // unknown key with text gives 192 and that text's Windows-1252 code.
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", {65, 0, 'a'}},
      {Qt::Key_A, Qt::ShiftModifier, "A", {65, vbShiftMask, 'A'}},
      {Qt::Key_V, Qt::ControlModifier, "\x16", {86, vbCtrlMask, 22}},
      {Qt::Key_A, Qt::AltModifier, "a", {65, vbAltMask, 0}},
      {Qt::Key_5, Qt::NoModifier, "5", {53, 0, '5'}},
      {Qt::Key_Comma, Qt::NoModifier, ",", {188, 0, ','}},
      {Qt::Key_Ntilde, Qt::NoModifier, "ñ", {192, 0, 0xF1}},
      {Qt::Key_Return, Qt::NoModifier, "\r", {vbKeyReturn, 0, 13}},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", {vbKeyReturn, 0, 13}},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", {vbKeyBack, 0, 8}},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", {vbKeyEscape, 0, 27}},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", {vbKeyDelete, 0, 0}},
      {Qt::Key_Tab, Qt::NoModifier, "\t", {vbKeyTab, 0, 0}},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", {vbKeyTab, vbShiftMask, 0}},
      {Qt::Key_F1, Qt::NoModifier, "", {vbKeyF1, 0, 0}},
      {Qt::Key_Insert, Qt::ShiftModifier, "", {vbKeyInsert, vbShiftMask, 0}},
      {Qt::Key_Space, Qt::NoModifier, " ", {vbKeySpace, 0, ' '}},
      {Qt::Key_Left, Qt::NoModifier, "", {vbKeyLeft, 0, 0}},
      {Qt::Key_unknown, Qt::NoModifier, "", {0, 0, 0}},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), {192, 0, 128}},  // Windows-1252's euro
      // Its unassigned codes type nothing, as control characters do.
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x81)), {192, 0, 0}},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x9D)), {192, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyStrokeOf(c.Key, c.Modifiers, c.Text), c.Stroke) << c.Key << " " << c.Text.toStdString();
  }
}

TEST(TextPositions, LineBreaksAreOneCharacterInTheEditor) {
  const std::string text = "uno\r\ndós\r\n";
  // With the flag true each CR LF becomes one LF for the editor; false leaves the text as it is.
  EXPECT_EQ(EditorText(text, true), QStringLiteral("uno\ndós\n"));
  EXPECT_EQ(EditorText(text, false), QStringLiteral("uno\r\ndós\r\n"));
  struct Case {
    long Model;
    int Editor;
  };
  // The model counts CR LF as two characters and ó as one. Model 5, the d after "uno\r\n", is
  // editor 4; model 8, the CR after "dós", is editor 7; model 10, the end, is editor 8. Each pair
  // is checked both ways.
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{5, 4}, Case{8, 7}, Case{10, 8}}) {
    EXPECT_EQ(EditorPosition(text, c.Model, true), c.Editor) << c.Model;
    EXPECT_EQ(ModelPosition(text, c.Editor, true), c.Model) << c.Editor;
  }
  // The emoji is one model character but two UTF-16 units, so model 2, just after it, is editor 3.
  EXPECT_EQ(EditorPosition("a😀b", 2, false), 3);  // beyond the BMP: two editor units
  EXPECT_EQ(ModelPosition("a😀b", 3, false), 2);
}

}  // namespace
}  // namespace qtui
