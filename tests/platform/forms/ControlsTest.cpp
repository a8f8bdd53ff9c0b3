// The controls' own rules: typing at the caret, lists, masks, pages, scroll
// bars, control arrays, buttons, menus, toolbars and custom controls.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/HScrollBar.h"
#include "platform/forms/Input.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/VScrollBar.h"
#include "platform/forms/testing/ScriptedUser.h"
#include "platform/text/Cp1252.h"
#include "tests/support/TestSupport.h"

namespace forms {
namespace {

using kr::testing::ErrorNumberOf;

/// A status-bar-like control of the system's own, made of nothing but properties.
class StatusPanel : public Control {
 public:
  using Control::Control;
  std::string_view Kind() const override { return "StatusPanel"; }
  const std::string& numdoc() const { return NumDoc_; }
  // Stores the text and then reports Property::Custom through Changed. The CustomControls test
  // sees that report arrive once, at the user object's ControlChanged, under this control's name.
  void Setnumdoc(std::string_view v) {
    NumDoc_ = std::string(v);
    Changed(Property::Custom);
  }

 private:
  std::string NumDoc_;
};

// The form shared by the Controls tests. Its constructor wires the handlers, which count into
// Clicks and Changes or record into Previous and Events, so each test asserts on which events
// fired and in what order.
class frmControles : public Form {
 public:
  frmControles() : Form("frmControles") {
    cboLista.Click = [this] { ++Clicks; };
    // cboEditable takes typed text; cboLista keeps its default style, under which SetText of a
    // text matching no item fails with 383.
    cboEditable.SetStyle(vbComboDropdown);
    cboEditable.Change = [this] { ++Changes; };
    txtCampo.Change = [this] { ++Changes; };
    // Each # holds one digit and the slashes are literals, so Text starts as "__/__/____" and
    // ClipText later drops the literals and any empty places.
    mkeFecha.SetMask("##/##/####");
    mkeFecha.Change = [this] { ++Changes; };
    // Five pages, indexed 0 to 4, so SetTab(5) fails with 380.
    tabs.SetTabs(5);
    tabs.Click = [this](int PreviousTab) { Previous.push_back(PreviousTab); };
    // With the range 1 to 2, a later SetValue(3) fails with 380 and a scroll to 1 is a real
    // change.
    hsBarra.SetRange(1, 2);
    hsBarra.Change = [this] { Events.push_back("Change"); };
    hsBarra.Scroll = [this] { Events.push_back("Scroll"); };
    chkMarca.Click = [this] { ++Clicks; };
    cmdAceptar.SetDefault(true);
    cmdAceptar.Click = [this] { Events.push_back("cmdAceptar"); };
    cmdCancelar.SetCancel(true);
    cmdCancelar.Click = [this] { Events.push_back("cmdCancelar"); };
    mnuArchivo.SetCaption("&Archivo");
    // All three become items of mnuArchivo in this order, which leaves mnuArchivo alone on the
    // menu bar.
    for (Menu* m : {&mnuNuevo, &mnuRaya, &mnuSalir}) m->SetContainer(mnuArchivo);
    mnuNuevo.SetCaption("&Nuevo");
    // A "-" caption makes a line that Input::ChooseMenu refuses.
    mnuRaya.SetCaption("-");
    mnuSalir.SetCaption("&Salir");
    mnuNuevo.Click = [this] { Events.push_back("mnuNuevo"); };
    // Buttons are numbered from 1, so the empty caption is button 3, the one made a separator
    // below; asking for button 5 then fails with 9.
    for (const char* caption : {"Nueva", "Modifcar", "", "Ayuda"}) tlbBarra.AddButton(caption);
    tlbBarra.Buttons(3).SetStyle(tbrSeparator);
    tlbBarra.ButtonClick = [this](ToolbarButton& Button) { Events.push_back("tool " + std::to_string(Button.Index())); };
  }
  TextBox txtCampo{this, "txtCampo"};
  ComboBox cboLista{this, "cboLista"};
  ComboBox cboEditable{this, "cboEditable"};
  MaskEdBox mkeFecha{this, "mkeFecha"};
  TabControl tabs{this, "tabs"};
  HScrollBar hsBarra{this, "hsBarra"};
  VScrollBar vsBarra{this, "vsBarra"};
  CheckBox chkMarca{this, "chkMarca"};
  CommandButton cmdAceptar{this, "cmdAceptar"};
  CommandButton cmdCancelar{this, "cmdCancelar"};
  Menu mnuArchivo{this, "mnuArchivo"};
  Menu mnuNuevo{this, "mnuNuevo"};
  Menu mnuRaya{this, "mnuRaya"};
  Menu mnuSalir{this, "mnuSalir"};
  Toolbar tlbBarra{this, "tlbBarra"};
  // Starts with no elements; the tests add element 0 as the model and load others from it.
  ControlArray<PictureBox> picPagina{this, "picPagina"};
  StatusPanel stsEstado{this, "stsEstado"};

  // Counters the tests zero before the step they measure, so changes made while setting up are not
  // counted.
  int Clicks = 0;
  int Changes = 0;
  std::vector<int> Previous;
  std::vector<std::string> Events;
};

// App takes User, and members are built in declaration order, so User is ready when App's
// constructor receives it.
class Controls : public ::testing::Test {
 protected:
  // Shows the form so the scripted user can focus its controls and press keys on them.
  frmControles& Shown() {
    frmControles& f = Default<frmControles>();
    f.Show();
    return f;
  }
  testing::ScriptedUser User;
  Application App{User};
};

TEST_F(Controls, TypingEditsAtTheCaretWithinMaxLength) {
  // A MaxLength of 0 puts no limit on typing (the first case types all four letters). PressedFirst
  // holds keys pressed before Typed, and Changes is the count of Change events raised during both.
  struct Case {
    const char* Text;
    long SelStart, SelLength, MaxLength;
    bool Locked;
    std::vector<int> PressedFirst;
    const char* Typed;
    const char* Result;
    long Caret;
    int Changes;
  };
  // For example, "abc" with SelStart 1 and SelLength 1, typing "X": the selected "b" is replaced,
  // the length stays at the limit of 3, the result is "aXc", the caret ends at 2 and one Change is
  // raised.
  const Case cases[] = {
      {"", 0, 0, 0, false, {}, "hola", "hola", 4, 4},
      {"", 0, 0, 3, false, {}, "hola", "hol", 3, 3},               // the fourth key is refused
      {"abc", 1, 1, 3, false, {}, "X", "aXc", 2, 1},               // a selection is replaced, at the limit
      {"abc", 3, 0, 0, false, {}, "\b\b", "a", 1, 2},
      {"abc", 0, 0, 0, false, {}, "\b", "abc", 0, 0},              // nothing before the caret
      {"abc", 0, 0, 0, false, {vbKeyDelete}, "", "bc", 0, 1},
      {"abc", 3, 0, 0, false, {vbKeyHome}, "X", "Xabc", 1, 1},
      {"abc", 3, 0, 0, false, {vbKeyLeft, vbKeyLeft}, "ñ", "añbc", 2, 1},
      {"abc", 3, 0, 0, true, {vbKeyDelete}, "X\b", "abc", 3, 0},   // locked
      {"abc", 3, 0, 0, false, {}, "\r", "abc", 3, 0},              // Enter types nothing on one line
  };
  frmControles& f = Shown();
  for (const Case& c : cases) {
    f.txtCampo.SetText(c.Text);
    f.txtCampo.SetMaxLength(c.MaxLength);
    f.txtCampo.SetLocked(c.Locked);
    User.Focus(f.txtCampo);
    f.txtCampo.SetSelStart(c.SelStart);
    f.txtCampo.SetSelLength(c.SelLength);
    // Zeroed after SetText and the other setup, so only the keys are counted.
    f.Changes = 0;
    for (int key : c.PressedFirst) User.Press(key);
    User.Type(c.Typed);
    EXPECT_EQ(f.txtCampo.Text(), c.Result) << c.Text << " + " << c.Typed;
    EXPECT_EQ(f.txtCampo.SelStart(), c.Caret) << c.Text << " + " << c.Typed;
    EXPECT_EQ(f.Changes, c.Changes) << c.Text << " + " << c.Typed;
  }
}

// MaxLength limits only the user: code can set five characters under a limit of 2, and deleting
// "234" through SelText leaves "15" and raises one Change.
TEST_F(Controls, CodeIsNotLimitedByMaxLength) {
  frmControles& f = Shown();
  f.txtCampo.SetMaxLength(2);
  f.txtCampo.SetText("12345");
  f.txtCampo.SetMaxLength(1);  // a lower limit keeps the text
  EXPECT_EQ(f.txtCampo.Text(), "12345");
  f.txtCampo.SetSelStart(1);
  f.txtCampo.SetSelLength(3);
  EXPECT_EQ(f.txtCampo.SelText(), "234");
  f.Changes = 0;
  f.txtCampo.SetSelText("");
  EXPECT_EQ(f.txtCampo.Text(), "15");
  EXPECT_EQ(f.Changes, 1);
  EXPECT_EQ(ErrorNumberOf([&] { f.txtCampo.SetSelStart(-1); }), 380);
  EXPECT_EQ(ErrorNumberOf([&] { f.txtCampo.SetMaxLength(-1); }), 380);
}

TEST_F(Controls, PastingTakesTheClipboardUnlessAHandlerEmptiedIt) {
  struct Case {
    int KeyCode, Shift;
    // The handler empties the clipboard on Shift+Insert only, so in the Ctrl+V case a Guard would
    // make no difference.
    bool Guard;  // the box's handlers empty the clipboard first, as the return form's do
    const char* Result;
  };
  const Case cases[] = {
      {vbKeyInsert, vbShiftMask, false, "123"},
      {'V', vbCtrlMask, false, "123"},
      {vbKeyInsert, vbShiftMask, true, ""},
      {vbKeyInsert, 0, false, ""},  // Insert alone pastes nothing
  };
  frmControles& f = Shown();
  for (const Case& c : cases) {
    f.txtCampo.SetText("");
    f.txtCampo.SetMaxLength(3);
    f.txtCampo.KeyDown = [&](int& KeyCode, int Shift) {
      if (c.Guard && KeyCode == vbKeyInsert && Shift == vbShiftMask) Clipboard().SetText("");
    };
    // Two lines on the clipboard. A paste into this single-line box keeps the first line, and
    // MaxLength 3 then cuts "12345" to "123".
    Clipboard().SetText("12345\r\nmás");
    User.Focus(f.txtCampo);
    User.Press(c.KeyCode, c.Shift);
    EXPECT_EQ(f.txtCampo.Text(), c.Result) << c.KeyCode << " guard " << c.Guard;
  }
  // Emptying the clipboard on a right click means the context menu's Paste that follows finds
  // nothing. Input::Paste still returns true, since it reached the box.
  f.txtCampo.MouseDown = [](int Button, int, float, float) {
    if (Button == vbRightButton) Clipboard().SetText("");
  };
  Clipboard().SetText("9");
  User.RightClick(f.txtCampo);
  ASSERT_TRUE(Input::Paste(f.txtCampo));  // the context menu's Paste
  EXPECT_EQ(f.txtCampo.Text(), "");
}

// What is pasted is what typing it would put in: characters Windows-1252
// lacks, control characters and its unassigned codes are dropped before the
// box's MaxLength cuts the rest, and a line break is one in a box of several
// lines only, as Enter types it there.
TEST_F(Controls, APasteTypesOnlyWhatAKeyCouldType) {
  struct Case {
    const char* What;
    std::u32string Clipboard;
    bool Lines;
    long MaxLength;
    std::u32string Text;
  };
  // In "dropped before the limit", the two U+FEFF are removed first and MaxLength 3 then keeps
  // "xyz". Cutting first would have kept only "x".
  const Case cases[] = {
      {"characters no key types", U"a\uFEFFb\tc\u0081d\u0301e\u4E2Df\x7Fg\x1Bh", false, 0, U"abcdefgh"},
      {"the unassigned codes", U"\u0081\u008D\u008F\u0090\u009D1", false, 0, U"1"},
      {"Windows-1252's own", U"\u20AC\u0160\u00F1", false, 0, U"\u20AC\u0160\u00F1"},
      {"dropped before the limit", U"\uFEFF\uFEFFxyz", false, 3, U"xyz"},
      {"the first line in a box of one", U"uno\ndos", false, 0, U"uno"},
      {"line breaks as Enter types them", U"uno\ndos\r\ntres\rcuatro", true, 0, U"uno\r\ndos\r\ntres\r\ncuatro"},
  };
  frmControles& f = Shown();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    f.txtCampo.SetMultiLine(c.Lines);
    f.txtCampo.SetMaxLength(c.MaxLength);
    f.txtCampo.SetText("");
    Clipboard().SetText(vb::FromCodePoints(c.Clipboard));
    User.Focus(f.txtCampo);
    User.Press('V', vbCtrlMask);
    EXPECT_EQ(f.txtCampo.Text(), vb::FromCodePoints(c.Text));
  }
}

TEST_F(Controls, ABoxThatRefusesPastingTakesNothingAndLeavesTheClipboardAlone) {
  frmControles& f = Shown();
  f.txtCampo.SetRefusesPaste(true);
  f.txtCampo.SetText("12");
  Clipboard().SetText("999");
  f.Changes = 0;
  User.Focus(f.txtCampo);
  User.Press(vbKeyInsert, vbShiftMask);
  User.Press('V', vbCtrlMask);
  User.RightClick(f.txtCampo);
  EXPECT_TRUE(Input::Paste(f.txtCampo));  // the context menu's Paste reaches the box, and inserts nothing
  EXPECT_EQ(f.txtCampo.Text(), "12");
  EXPECT_EQ(f.Changes, 0);
  EXPECT_EQ(Clipboard().GetText(), "999");
  f.txtCampo.SetSelStart(2);
  User.Type("3");  // typing goes on as before
  EXPECT_EQ(f.txtCampo.Text(), "123");

  // A box loaded into a control array refuses as its model does.
  ControlArray<TextBox> cajas{&f, "cajas"};
  // Element 0 is the model; Load(1) copies its RefusesPaste.
  cajas.Add(0).SetRefusesPaste(true);
  TextBox& cargada = cajas.Load(1);
  EXPECT_TRUE(cargada.RefusesPaste());
  // Loaded elements start hidden, as the control-array test shows, so it is made visible before
  // the paste.
  cargada.SetVisible(true);
  EXPECT_TRUE(Input::Paste(cargada));
  EXPECT_EQ(cargada.Text(), "");
  f.txtCampo.SetRefusesPaste(false);
  // The caret was left at 2 and typing "3" moved it to 3, so the clipboard's "999" lands at the
  // end, giving "123999".
  EXPECT_TRUE(Input::Paste(f.txtCampo));
  EXPECT_EQ(f.txtCampo.Text(), "123999");
}

TEST_F(Controls, ADropDownListSelectsByTextKeyAndCode) {
  frmControles& f = Shown();
  for (const char* item : {"01  -  DNI", "04  -  Carnet de extranjería", "06  -  RUC", "07  -  Pasaporte"}) {
    f.cboLista.AddItem(item);
    // ItemData is 10 times the item's index, here 0, 10, 20 and 30. The 20 found at index 3 after
    // the insert shows that the data moved with its item.
    f.cboLista.SetItemData(f.cboLista.NewIndex(), f.cboLista.NewIndex() * 10);
  }
  f.cboLista.SetText("06  -  ruc");  // ignoring case
  EXPECT_EQ(f.cboLista.ListIndex(), 2);
  EXPECT_EQ(f.cboLista.Text(), "06  -  RUC");
  EXPECT_EQ(ErrorNumberOf([&] { f.cboLista.SetText("99"); }), 383);
  f.cboLista.AddItem("00  -  Otro", 0);  // before the selection: it keeps its item
  EXPECT_EQ(f.cboLista.ListIndex(), 3);
  EXPECT_EQ(f.cboLista.ItemData(3), 20);
  f.Clicks = 0;
  // With the selected item removed there is no selection, and no Click is raised.
  f.cboLista.RemoveItem(3);  // the selected item: no selection, no Click
  EXPECT_EQ(f.cboLista.ListIndex(), -1);
  EXPECT_EQ(f.cboLista.Text(), "");
  EXPECT_EQ(f.Clicks, 0);
  // An index past the end reads as "", while a negative index fails with 381.
  EXPECT_EQ(f.cboLista.List(99), "");
  EXPECT_EQ(ErrorNumberOf([&] { f.cboLista.List(-1); }), 381);
  EXPECT_EQ(ErrorNumberOf([&] { f.cboLista.SetListIndex(9); }), 380);

  User.Focus(f.cboLista);
  // The list is now 00, 01, 04 and 07 with nothing selected. "0" selects index 0 (Click 1) and
  // Down moves to 1 (Click 2).
  User.Type("0");  // the next item starting with "0"
  User.Press(vbKeyDown);
  EXPECT_EQ(f.cboLista.ListIndex(), 1);
  EXPECT_EQ(f.Clicks, 2);
  f.cboLista.KeyDown = [](int& KeyCode, int) {
    // Zeroing KeyCode discards the key, so Down and "0" move nothing; only F1 would get through.
    if (KeyCode != vbKeyF1) KeyCode = 0;  // every key discarded: the mouse chooses
  };
  User.Press(vbKeyDown);
  User.Type("0");
  EXPECT_EQ(f.cboLista.ListIndex(), 1);
  // A locked list ignores even a choice made with the mouse.
  f.cboLista.SetLocked(true);
  User.Choose(f.cboLista, 3);
  EXPECT_EQ(f.cboLista.ListIndex(), 1);

  // A negative DroppedWidth reads back as the control's own width in pixels, and a wider one is
  // kept as given.
  f.cboLista.SetWidth(1500);  // 100 pixels
  f.cboLista.SetDroppedWidth(-24);
  EXPECT_EQ(f.cboLista.DroppedWidth(), 100);
  f.cboLista.SetDroppedWidth(228);
  EXPECT_EQ(f.cboLista.DroppedWidth(), 228);
}

TEST_F(Controls, ADropDownComboTakesTypingAndChoices) {
  frmControles& f = Shown();
  f.cboEditable.AddItem("Lima");
  f.cboEditable.AddItem("Cusco");
  f.Changes = 0;
  // One Change per typed character; "Pu" matches no item, so ListIndex stays -1.
  User.Type(f.cboEditable, "Pu");
  EXPECT_EQ(f.cboEditable.Text(), "Pu");
  EXPECT_EQ(f.cboEditable.ListIndex(), -1);
  EXPECT_EQ(f.Changes, 2);
  User.Choose(f.cboEditable, 1);
  EXPECT_EQ(f.cboEditable.Text(), "Cusco");
  f.cboEditable.SetText("Lima");
  EXPECT_EQ(f.cboEditable.ListIndex(), 0);
}

TEST_F(Controls, AMaskedBoxTakesDigitsIntoItsPlaces) {
  frmControles& f = Shown();
  EXPECT_EQ(f.mkeFecha.Text(), "__/__/____");
  // "a" and "/" are refused, and the caret steps over the literal slashes by itself.
  User.Type(f.mkeFecha, "12a03/1980");  // a letter and the slash are refused, the literal skipped
  EXPECT_EQ(f.mkeFecha.Text(), "12/03/1980");
  EXPECT_EQ(f.mkeFecha.ClipText(), "12031980");
  // Back clears the last digit, giving "12/03/198_"; Home and Delete then clear the first, giving
  // "_2/03/198_".
  User.Press(vbKeyBack);
  User.Press(vbKeyHome);
  User.Press(vbKeyDelete);
  EXPECT_EQ(f.mkeFecha.Text(), "_2/03/198_");
  EXPECT_EQ(f.mkeFecha.ClipText(), "203198");

  struct Case {
    const char* Text;
    int Error;
    const char* Shown;
  };
  // Code must give the whole mask or nothing: "1/1/2000" is too short and "31-12-2500" has the
  // wrong literals, so both fail with 380. An empty text shows all the empty places.
  const Case cases[] = {
      {"31/12/2500", 0, "31/12/2500"}, {"__/__/____", 0, "__/__/____"}, {"", 0, "__/__/____"},
      {"1/1/2000", 380, nullptr},      {"31-12-2500", 380, nullptr},    {"ab/cd/efgh", 380, nullptr},
  };
  for (const Case& c : cases) {
    // Every accepted case therefore changes the text, so exactly one Change is expected.
    f.mkeFecha.SetText("01/01/1850");
    f.Changes = 0;
    EXPECT_EQ(ErrorNumberOf([&] { f.mkeFecha.SetText(c.Text); }), c.Error) << c.Text;
    if (c.Shown != nullptr) {
      EXPECT_EQ(f.mkeFecha.Text(), c.Shown) << c.Text;
      EXPECT_EQ(f.Changes, 1) << c.Text;
    }
  }
}

TEST_F(Controls, TabPagesClickWithThePreviousPageAndCutPagesAreOutOfReach) {
  frmControles& f = Shown();
  f.tabs.SetTab(2);
  f.tabs.SetTab(2);
  f.tabs.SetTab(0);
  // SetTab(2) from page 0 clicks with 0, the repeated SetTab(2) raises nothing, and SetTab(0)
  // clicks with 2.
  EXPECT_EQ(f.Previous, (std::vector<int>{0, 2}));
  EXPECT_EQ(ErrorNumberOf([&] { f.tabs.SetTab(5); }), 380);
  f.tabs.SetTabEnabled(4, false);
  // Cutting to four pages puts page 4 out of reach but keeps its Enabled setting.
  f.tabs.SetTabs(4);
  EXPECT_EQ(ErrorNumberOf([&] { f.tabs.SetTab(4); }), 380);
  EXPECT_FALSE(f.tabs.TabEnabled(4));  // the page is still there
  f.tabs.SetTabEnabled(3, false);
  EXPECT_FALSE(Input::SelectTab(f.tabs, 3));
  EXPECT_TRUE(Input::SelectTab(f.tabs, 1));
  EXPECT_EQ(f.tabs.Tab(), 1);
  // From page 1, Right moves to 2; from 2, page 3 is disabled and 4 is cut, so the second Right
  // leaves it there.
  User.Press(vbKeyRight);  // page 3 is disabled, 4 cut off: it stays
  User.Press(vbKeyRight);
  EXPECT_EQ(f.tabs.Tab(), 2);
}

TEST_F(Controls, ScrollBarsMoveWithTheArrowKeysAlongThem) {
  frmControles& f = Shown();
  struct Case {
    ScrollBar* Bar;
    int Less, More, Across;
  };
  f.hsBarra.SetRange(0, 10);
  f.vsBarra.SetRange(0, 10);
  const Case cases[] = {{&f.hsBarra, vbKeyLeft, vbKeyRight, vbKeyDown}, {&f.vsBarra, vbKeyUp, vbKeyDown, vbKeyRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bar->Kind());
    // With SmallChange 2 from 5: the arrow toward Max gives 7, the arrow across the bar changes
    // nothing, two arrows back give 3, and after scrolling to 10 the value stays at Max.
    c.Bar->SetSmallChange(2);
    c.Bar->SetValue(5);
    User.Focus(*c.Bar);
    User.Press(c.More);
    EXPECT_EQ(c.Bar->Value(), 7);
    User.Press(c.Across);
    EXPECT_EQ(c.Bar->Value(), 7);
    User.Press(c.Less);
    User.Press(c.Less);
    EXPECT_EQ(c.Bar->Value(), 3);
    User.Scroll(*c.Bar, 10);
    User.Press(c.More);  // stops at Max
    EXPECT_EQ(c.Bar->Value(), 10);
  }
}

TEST_F(Controls, ScrollBarsAndCheckBoxesRaiseTheirEventsOnlyOnChange) {
  frmControles& f = Shown();
  // The first SetValue(2) raises Change and the repeat raises nothing. The scroll to 1 raises
  // Scroll and then Change.
  f.hsBarra.SetValue(2);
  f.hsBarra.SetValue(2);
  EXPECT_EQ(ErrorNumberOf([&] { f.hsBarra.SetValue(3); }), 380);
  EXPECT_TRUE(Input::Scroll(f.hsBarra, 1, true));
  EXPECT_EQ(f.Events, (std::vector<std::string>{"Change", "Scroll", "Change"}));

  f.vsBarra.SetRange(0, 5);
  f.vsBarra.SetValue(4);
  // Lowering Max below the value pulls the value down to the new Max.
  f.vsBarra.SetRange(0, 3);  // the value is brought inside
  EXPECT_EQ(f.vsBarra.Value(), 3);

  // The first SetValue raises Click and the repeat raises none. The user's click unchecks it and
  // raises the second Click.
  f.chkMarca.SetValue(vbChecked);
  f.chkMarca.SetValue(vbChecked);
  User.Click(f.chkMarca);
  EXPECT_EQ(f.chkMarca.Value(), vbUnchecked);
  EXPECT_EQ(f.Clicks, 2);
  EXPECT_EQ(ErrorNumberOf([&] { f.chkMarca.SetValue(3); }), 380);
}

TEST_F(Controls, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  frmControles& f = Shown();
  User.Focus(f.txtCampo);
  // With the focus on a text box, Enter clicks the default button and Escape the cancel button.
  User.Enter();
  User.Press(vbKeyEscape);
  f.cmdCancelar.SetDefault(true);  // takes the default from cmdAceptar
  EXPECT_FALSE(f.cmdAceptar.Default());
  User.Focus(f.cmdAceptar);
  User.Enter();  // the focused button is clicked, not the default
  User.Press(vbKeyEscape);  // but Escape is the cancel button's wherever the focus is
  EXPECT_EQ(f.Events, (std::vector<std::string>{"cmdAceptar", "cmdCancelar", "cmdAceptar", "cmdCancelar"}));
}

TEST_F(Controls, ControlArraysAreSparseAndBindLaterElements) {
  frmControles& f = Shown();
  std::vector<int> clicked;
  // Element 0 is the model: Load(7) copies its BackColor and size but starts hidden. On binds the
  // handler to elements loaded later too, passing each one's Index.
  f.picPagina.Add(0).SetBackColor(0xFFFFFF);
  f.picPagina(0).Move(0, 0, 11900, 16840);
  f.picPagina.On(&PictureBox::Click, [&](int Index) { clicked.push_back(Index); });
  PictureBox& page = f.picPagina.Load(7);
  EXPECT_EQ(page.BackColor(), 0xFFFFFF);
  EXPECT_EQ(page.Width(), 11900);
  EXPECT_FALSE(page.Visible());
  page.SetVisible(true);
  User.Click(page);
  User.Click(f.picPagina(0));
  EXPECT_EQ(clicked, (std::vector<int>{7, 0}));
  EXPECT_EQ(f.picPagina.LBound(), 0);
  EXPECT_EQ(f.picPagina.UBound(), 7);
  EXPECT_EQ(f.FindControl("picPagina", 7), &page);
  // Indexes 1 to 6 were never loaded, so 3 fails with 340 although LBound and UBound span 0 to 7;
  // loading 7 twice fails with 360.
  EXPECT_EQ(ErrorNumberOf([&] { f.picPagina(3); }), 340);
  EXPECT_EQ(ErrorNumberOf([&] { f.picPagina.Load(7); }), 360);
  f.picPagina.Unload(7);
  EXPECT_EQ(ErrorNumberOf([&] { f.picPagina(7); }), 340);
  EXPECT_EQ(f.FindControl("picPagina", 7), nullptr);
}

TEST_F(Controls, MenusAndToolbarsTakeOnlyWhatCanBeChosen) {
  frmControles& f = Shown();
  EXPECT_EQ(f.mnuArchivo.Items(), (std::vector<Menu*>{&f.mnuNuevo, &f.mnuRaya, &f.mnuSalir}));
  EXPECT_EQ(MenuBar(f), (std::vector<Menu*>{&f.mnuArchivo}));
  User.ChooseMenu(f.mnuNuevo);
  EXPECT_FALSE(Input::ChooseMenu(f.mnuRaya));
  // Disabling the parent menu makes its items unchoosable as well.
  f.mnuArchivo.SetEnabled(false);
  EXPECT_FALSE(Input::ChooseMenu(f.mnuNuevo));

  User.ClickButton(f.tlbBarra, 2);
  // The separator accepts the click but raises no ButtonClick. Disabled button 4 and missing
  // button 5 both return false.
  EXPECT_TRUE(Input::ClickButton(f.tlbBarra, 3));  // a separator does nothing
  f.tlbBarra.Buttons(4).SetEnabled(false);
  EXPECT_FALSE(Input::ClickButton(f.tlbBarra, 4));
  EXPECT_FALSE(Input::ClickButton(f.tlbBarra, 5));
  EXPECT_EQ(ErrorNumberOf([&] { f.tlbBarra.Buttons(5); }), 9);
  EXPECT_EQ(f.Events, (std::vector<std::string>{"mnuNuevo", "tool 2"}));
}

// A scripted user that records the name of each control reporting a Property::Custom change.
class Notices : public testing::ScriptedUser {
 public:
  void ControlChanged(Control& c, Property p) override {
    if (p == Property::Custom) Custom.push_back(c.Name());
  }
  std::vector<std::string> Custom;
};

TEST(CustomControls, AWindowHoldsAControlOfTheSystemsOwn) {
  Notices notices;
  // Built with Notices instead of the fixture's user, so the custom control's reports can be seen.
  Application app(notices);
  frmControles& f = Default<frmControles>();
  f.Show();
  f.stsEstado.Setnumdoc("20100000001");
  EXPECT_EQ(f.stsEstado.numdoc(), "20100000001");
  EXPECT_EQ(f.FindControl("stsEstado"), &f.stsEstado);
  EXPECT_EQ(notices.Custom, (std::vector<std::string>{"stsEstado"}));
}

}  // namespace
}  // namespace forms
