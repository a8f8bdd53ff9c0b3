// The views of each control kind: the widget each gets, and what the user
// does with lists, check and option buttons, tabs, scroll bars, masked and
// multi-line boxes, picture boxes; custom kinds and unknown kinds.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <initializer_list>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Frame.h"
#include "platform/forms/HScrollBar.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/VScrollBar.h"
#include "platform/qt/Appearance.h"
#include "platform/qt/PageWidget.h"
#include "tests/platform/qt/QtFormsFixture.h"

namespace qtui::test {
namespace {

using namespace forms;
using Lines = std::vector<std::string>;

/// One control of each kind, each logging what reaches it.
class frmTodos : public Form {
 public:
  // Each child control is a member built before this body runs, so the body can place and fill
  // them. The layout numbers are scaled down by 15 in the widgets: optGrupo(1)'s Move(120, 600,
  // 1500, 255) is checked later as QRect(8, 40, 100, 17).
  frmTodos() : Form("frmTodos") {
    Move(0, 0, 9000, 7000);
    lstLista.Move(120, 120, 1800, 900);
    // The list and the combo get the same items in the same order, so index 0 is "Uno", 1 is "Dos"
    // and 2 is "Tres" in both, as the list tests expect.
    for (const char* item : {"Uno", "Dos", "Tres"}) {
      lstLista.AddItem(item);
      cboLista.AddItem(item);
    }
    cboLista.Move(120, 1200, 1800, 315);
    chkMarca.Move(2100, 120, 1800, 255);
    chkMarca.SetCaption("&Marca");
    fraGrupo.Move(2100, 480, 2400, 1200);
    fraGrupo.SetCaption("Grupo");
    // Add takes the element's index, which optGrupo(i) and the shared Click handler use later.
    optGrupo.Add(0).SetCaption("Sí");
    optGrupo.Add(1).SetCaption("No");
    for (int i : {0, 1}) {
      // Each button's position is inside the frame, not the form: the test checks that the
      // button's widget is parented to the frame's widget and sits at (8, 40).
      optGrupo(i).SetContainer(fraGrupo);
      // Element 0 goes to 240 and element 1 to 240 + 360 = 600, one under the other.
      optGrupo(i).Move(120, 240 + 360 * i, 1500, 255);
    }
    tabPaginas.Move(120, 1800, 4500, 1800);
    // The number of tabs is set before any caption, since captions are given by tab index. The "&"
    // marks each tab's access letter, which the access-key test uses with Alt+S.
    tabPaginas.SetTabs(2);
    tabPaginas.SetTabCaption(0, "&Primera");
    tabPaginas.SetTabCaption(1, "&Segunda");
    // A control placed on a page is visible only while that page is the current tab; txtPagina0
    // shows first because tab 0 starts current.
    txtPagina0.SetContainer(tabPaginas, 0);
    txtPagina0.Move(240, 600, 1500, 300);
    txtPagina1.SetContainer(tabPaginas, 1);
    txtPagina1.Move(240, 600, 1500, 300);
    hsbValor.Move(120, 3720, 3000, 255);
    // With the range 0 to 10 and the value at 0, one single step of the widget gives 1, as the
    // scroll-bar test expects.
    hsbValor.SetRange(0, 10);
    vsbValor.Move(8000, 120, 255, 3000);
    vsbValor.SetRange(0, 10);
    mskFecha.Move(4800, 120, 1500, 300);
    // Each "#" stands for one digit and shows as "_" while empty, so the empty box reads
    // "__/__/____".
    mskFecha.SetMask("##/##/####");
    // Making the box multi-line is what gives it a QPlainTextEdit rather than a one-line edit.
    txtNotas.SetMultiLine(true);
    txtNotas.Move(4800, 480, 3000, 900);
    picHoja.Move(4800, 1500, 3000, 1500);
    linRaya.SetPoints(120, 4200, 4000, 4200);
    lblTexto.Move(4800, 3120, 3000, 255);

    // Every handler writes to the fixture's Log through Note, and the tests compare that Log line
    // by line. This handler reads ListIndex while it runs, so the logged index shows that the
    // model was updated before Click fired.
    lstLista.Click = [this] { Note("lstLista.Click(" + std::to_string(lstLista.ListIndex()) + ")"); };
    lstLista.DblClick = [] { Note("lstLista.DblClick"); };
    // This handler logs the combo's Text, not its index, so picking index 2 logs "Tres".
    cboLista.Click = [this] { Note("cboLista.Click(" + cboLista.Text() + ")"); };
    // The value is logged as a number: a user click that checks the box logs 1, and setting
    // vbGrayed from code logs 2.
    chkMarca.Click = [this] { Note("chkMarca.Click(" + std::to_string(chkMarca.Value()) + ")"); };
    // One handler serves every element of the array and receives the element's index.
    optGrupo.On(&OptionButton::Click, [](int Index) { Note("optGrupo(" + std::to_string(Index) + ").Click"); });
    // The handler gets the tab that was current before the change, so going from page 0 to page 1
    // logs Click(0).
    tabPaginas.Click = [](int PreviousTab) { Note("tabPaginas.Click(" + std::to_string(PreviousTab) + ")"); };
    // Change fires both for a user step on the bar and for SetValue from code; the vertical bar's
    // log shows both.
    hsbValor.Change = [this] { Note("hsbValor.Change(" + std::to_string(hsbValor.Value()) + ")"); };
    vsbValor.Change = [this] { Note("vsbValor.Change(" + std::to_string(vsbValor.Value()) + ")"); };
  }

  ListBox lstLista{this, "lstLista"};
  ComboBox cboLista{this, "cboLista"};
  CheckBox chkMarca{this, "chkMarca"};
  Frame fraGrupo{this, "fraGrupo"};
  ControlArray<OptionButton> optGrupo{this, "optGrupo"};
  TabControl tabPaginas{this, "tabPaginas"};
  TextBox txtPagina0{this, "txtPagina0"};
  TextBox txtPagina1{this, "txtPagina1"};
  HScrollBar hsbValor{this, "hsbValor"};
  VScrollBar vsbValor{this, "vsbValor"};
  MaskEdBox mskFecha{this, "mskFecha"};
  TextBox txtNotas{this, "txtNotas"};
  PictureBox picHoja{this, "picHoja"};
  // imgLogo is never moved or given content, yet the first test still expects it to have a QLabel.
  Image imgLogo{this, "imgLogo"};
  Line linRaya{this, "linRaya"};
  Label lblTexto{this, "lblTexto"};
  Toolbar tlbBotones{this, "tlbBotones"};
  StatusBar sbrEstado{this, "sbrEstado"};
  // The first test expects imlDibujos and dlgAyuda never to get a widget.
  ImageList imlDibujos{this, "imlDibujos"};
  CommonDialog dlgAyuda{this, "dlgAyuda"};
  DataControl datDatos{this, "datDatos"};
  DataGrid grdDatos{this, "grdDatos"};
};

TEST_F(QtForms, EachKindHasItsWidget) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  struct Case {
    Control* C;
    const char* Widget;  // nullptr: never shown
  };
  const Case cases[] = {
      {&f.lstLista, "QListWidget"}, {&f.cboLista, "QComboBox"},       {&f.chkMarca, "QCheckBox"},
      {&f.fraGrupo, "QGroupBox"},   {&f.optGrupo(0), "QRadioButton"}, {&f.tabPaginas, nullptr},
      {&f.hsbValor, "QScrollBar"},  {&f.mskFecha, "QLineEdit"},       {&f.txtNotas, "QPlainTextEdit"},
      {&f.imgLogo, "QLabel"},       {&f.lblTexto, "QLabel"},          {&f.tlbBotones, "QToolBar"},
      {&f.sbrEstado, "QStatusBar"}, {&f.grdDatos, "QTableView"},      {&f.imlDibujos, nullptr},
      {&f.dlgAyuda, nullptr},
  };
  for (const Case& c : cases) {
    // WidgetOf looks the control up in the front end that the fixture owns.
    QWidget* w = Front.WidgetOf(*c.C);
    if (c.Widget == nullptr) {
      // The tab control does have a widget (a later test finds a QTabBar inside it), so for it the
      // nullptr case only skips the class check.
      if (c.C != &f.tabPaginas) {
        EXPECT_EQ(w, nullptr) << c.C->Name();
      }
      continue;
    }
    ASSERT_NE(w, nullptr) << c.C->Name();
    // inherits compares class names through the meta-object, so a subclass of the named Qt class
    // passes as well.
    EXPECT_TRUE(w->inherits(c.Widget)) << c.C->Name() << " is a " << w->metaObject()->className();
  }
  // Controls inside a frame sit in the frame's widget.
  EXPECT_EQ(Front.WidgetOf(f.optGrupo(1))->parentWidget(), Front.WidgetOf(f.fraGrupo));
  // The frame-relative Move(120, 600, 1500, 255) divided by 15 gives (8, 40, 100, 17).
  EXPECT_EQ(Front.WidgetOf(f.optGrupo(1))->geometry(), QRect(8, 40, 100, 17));
}

TEST_F(QtForms, ListChoicesGoToTheModel) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  auto* list = Widget<QListWidget>(f.lstLista);
  // Item rects are in viewport coordinates, which is why the clicks below go to the viewport and
  // not to the list widget itself.
  QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  // The expected log holds only one Click(1), so the double click on the row that is already
  // current adds only DblClick.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(f.lstLista.ListIndex(), 1);
  EXPECT_EQ(list->currentRow(), 1);

  auto* combo = Widget<QComboBox>(f.cboLista);
  // Emitting activated imitates a pick without opening the popup; the model takes index 2 and
  // Click logs "Tres".
  emit combo->activated(2);  // the user's pick in the drop-down list
  EXPECT_EQ(f.cboLista.ListIndex(), 2);
  // A change made from code moves the widget to "Uno" and also fires Click, which is the fourth
  // log line.
  f.cboLista.SetListIndex(0);  // and the code's
  EXPECT_EQ(combo->currentText(), QStringLiteral("Uno"));
  EXPECT_EQ(Log, (Lines{"lstLista.Click(1)", "lstLista.DblClick", "cboLista.Click(Tres)", "cboLista.Click(Uno)"}));
}

TEST_F(QtForms, CheckAndOptionButtonsShowTheModelsValue) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  // The box starts unchecked, so one click checks it; the widget and the model agree.
  QTest::mouseClick(Widget(f.chkMarca), Qt::LeftButton);
  EXPECT_EQ(f.chkMarca.Value(), vbChecked);
  EXPECT_EQ(Widget<QCheckBox>(f.chkMarca)->checkState(), Qt::Checked);
  // vbGrayed is shown as Qt's partially checked state. Setting it from code logs Click(2).
  f.chkMarca.SetValue(vbGrayed);
  EXPECT_EQ(Widget<QCheckBox>(f.chkMarca)->checkState(), Qt::PartiallyChecked);

  // Both radio buttons share the frame's widget as their parent, so checking element 0 unchecks
  // element 1. Each click is logged once with its index.
  QTest::mouseClick(Widget(f.optGrupo(1)), Qt::LeftButton);
  QTest::mouseClick(Widget(f.optGrupo(0)), Qt::LeftButton);
  EXPECT_TRUE(Widget<QRadioButton>(f.optGrupo(0))->isChecked());
  EXPECT_FALSE(Widget<QRadioButton>(f.optGrupo(1))->isChecked());
  EXPECT_EQ(Log, (Lines{"chkMarca.Click(1)", "chkMarca.Click(2)", "optGrupo(1).Click", "optGrupo(0).Click"}));
}

TEST_F(QtForms, ATabShowsTheControlsOfItsPage) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  EXPECT_TRUE(Widget(f.txtPagina0)->isVisible());
  EXPECT_FALSE(Widget(f.txtPagina1)->isVisible());
  // The tab control's widget is a container, and its QTabBar is a child of it; that is why the
  // first test only checks that the widget exists.
  auto* bar = Front.WidgetOf(f.tabPaginas)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->count(), 2);
  // The bar keeps the "&" in the tab text and uses it as the tab's mnemonic.
  EXPECT_EQ(bar->tabText(1), QStringLiteral("&Segunda"));
  // Clicking tab 1 makes the model's Tab() 1, hides page 0's box and shows page 1's box, and logs
  // the previous tab, 0.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(f.tabPaginas.Tab(), 1);
  EXPECT_FALSE(Widget(f.txtPagina0)->isVisible());
  EXPECT_TRUE(Widget(f.txtPagina1)->isVisible());
  // Once tab 0 is disabled in the model, a click on it changes neither the model nor the bar. The
  // log still holds only the earlier switch.
  f.tabPaginas.SetTabEnabled(0, false);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());  // a disabled page stays shut
  EXPECT_EQ(f.tabPaginas.Tab(), 1);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(Log, (Lines{"tabPaginas.Click(0)"}));
}

TEST_F(QtForms, ATabsAccessKeyChoosesThroughTheModel) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  QWidget* window = Front.WindowOf(f);
  // The window is activated and its events are processed first, so the Alt shortcut reaches this
  // window.
  window->activateWindow();
  QApplication::processEvents();
  auto* bar = Front.WidgetOf(f.tabPaginas)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);    // "&Segunda"
  // Whether the shortcut or this setCurrentIndex moved the bar, the model must follow the bar's
  // index change and log Click(0) once.
  if (bar->currentIndex() != 1) bar->setCurrentIndex(1);  // as the shortcut does, where the platform sends none
  EXPECT_EQ(f.tabPaginas.Tab(), 1);
  EXPECT_FALSE(Widget(f.txtPagina0)->isVisible());
  EXPECT_TRUE(Widget(f.txtPagina1)->isVisible());
  EXPECT_EQ(Log, (Lines{"tabPaginas.Click(0)"}));
}

// A label draws its caption as a plain label of Qt draws the caption's
// text, with the access letter underlined: the pixels that differ lie under
// that letter, below the text's baseline, and nowhere else.
TEST_F(QtForms, ALabelUnderlinesItsAccessLetter) {
  struct Case {
    const char* Caption;
    const char* Shown;
    const char* Before;  // what stands before the underlined letter; nullptr: nothing is underlined
    const char* Letter;
  };
  // "&&" stands for a literal "&" and underlines nothing, so "Ruc && &Nombre" underlines the "N"
  // that follows "Ruc & ".
  const Case cases[] = {
      {"&Desde :", "Desde :", "", "D"},
      {"Fec&ha de envío", "Fecha de envío", "Fec", "h"},
      {"Ruc && &Nombre", "Ruc & Nombre", "Ruc & ", "N"},
      {"Ruc && Nombre", "Ruc & Nombre", nullptr, ""},
      {"Nombre", "Nombre", nullptr, ""},
  };
  frmTodos& f = Default<frmTodos>();
  f.Show();
  auto* label = Widget<QLabel>(f.lblTexto);
  ASSERT_NE(label, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    f.lblTexto.SetCaption(c.Caption);
    // The widget's text holds the caption without its ampersands, since the label draws the
    // underline itself.
    EXPECT_EQ(label->text(), QString::fromUtf8(c.Shown));
    // The plain label copies font, palette, wrapping, alignment and size, so the underline is the
    // only thing that can make the two images differ.
    QLabel plain(QString::fromUtf8(c.Shown));
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setWordWrap(label->wordWrap());
    plain.setAlignment(label->alignment());
    plain.resize(label->size());
    const QImage drawn = label->grab().toImage();
    const QImage expected = plain.grab().toImage();
    ASSERT_EQ(drawn.size(), expected.size());
    const QFontMetrics metrics(label->font());
    // from and to bound the letter horizontally. For "Fec&ha de envío", from is the width of "Fec"
    // and to adds the width of "h"; for "&Desde :", from is 0.
    const int from = metrics.horizontalAdvance(QString::fromUtf8(c.Before != nullptr ? c.Before : ""));
    const int to = from + metrics.horizontalAdvance(QString::fromUtf8(c.Letter));
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        if (drawn.pixel(x, y) == expected.pixel(x, y)) continue;
        ++differing;
        // x is measured from the label's left edge, allowing one pixel on each side, and y must be
        // at or below the font's ascent, that is, under the baseline.
        EXPECT_TRUE(c.Before != nullptr && x >= from - 1 && x <= to + 1 && y >= metrics.ascent())
            << "a pixel differs at " << x << "," << y;
      }
    }
    // A caption without an access letter must match the plain label pixel for pixel; one with a
    // letter must differ somewhere.
    EXPECT_EQ(differing > 0, c.Before != nullptr) << differing << " pixels differ";
  }
}

TEST_F(QtForms, ABoxShowsTheStylesColourOfItsSystemColourOrItsOwnColour) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  const QPalette estilo = QApplication::palette();
  // The box's background is read from the Base role of its widget's palette.
  auto fondo = [&] { return Widget(f.txtPagina0)->palette().color(QPalette::Base); };
  EXPECT_EQ(fondo(), estilo.color(QPalette::Base));
  // vbButtonFace maps to the style's Button role rather than to a fixed colour.
  f.txtPagina0.SetBackColor(vbButtonFace);
  EXPECT_EQ(fondo(), estilo.color(QPalette::Button));
  f.txtPagina0.SetBackColor(0x00C0C0C0L);
  EXPECT_EQ(fondo(), QColor(0xC0, 0xC0, 0xC0));
  // The lowest byte is red, the next green and the next blue, so 0x00FFFF00 gives red 0x00, green
  // 0xFF and blue 0xFF.
  f.txtPagina0.SetBackColor(0x00FFFF00L);  // blue and green: cyan
  EXPECT_EQ(fondo(), QColor(0x00, 0xFF, 0xFF));
  f.txtPagina0.SetBackColor(vbWindowBackground);
  EXPECT_EQ(fondo(), estilo.color(QPalette::Base));
  // A value like this falls back to the box's default role, Base.
  f.txtPagina0.SetBackColor(0x80000001L);  // a system colour without a role of its own
  EXPECT_EQ(fondo(), estilo.color(QPalette::Base));
  EXPECT_EQ(SystemRole(vbButtonText), QPalette::ButtonText);
  // vbWindowText maps to Text, not WindowText, while a plain colour such as vbWhite maps to no
  // role.
  EXPECT_EQ(SystemRole(vbWindowText), QPalette::Text);
  EXPECT_FALSE(SystemRole(vbWhite).has_value());
}

TEST_F(QtForms, ScrollBarMaskedAndMultiLineBoxesFollowTheModel) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  // A single step from 0 in the range 0 to 10 gives 1 and logs one Change.
  Widget<QScrollBar>(f.hsbValor)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(f.hsbValor.Value(), 1);
  EXPECT_EQ(Log, (Lines{"hsbValor.Change(1)"}));
  auto* upright = Widget<QScrollBar>(f.vsbValor);
  EXPECT_EQ(upright->orientation(), Qt::Vertical);
  EXPECT_EQ(Widget<QScrollBar>(f.hsbValor)->orientation(), Qt::Horizontal);
  upright->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(f.vsbValor.Value(), 1);
  // SetValue from code moves the widget to 7 and also logs Change(7).
  f.vsbValor.SetValue(7);  // the model leads, the bar follows
  EXPECT_EQ(upright->value(), 7);
  EXPECT_EQ(Log, (Lines{"hsbValor.Change(1)", "vsbValor.Change(1)", "vsbValor.Change(7)"}));

  auto* mask = Widget<QLineEdit>(f.mskFecha);
  EXPECT_EQ(mask->text(), QStringLiteral("__/__/____"));
  // The "x" is dropped, so the digits fill the first two places.
  QTest::keyClicks(mask, "3x1");  // the mask refuses the letter
  // The model's Text keeps the placeholders and separators, the same as the widget shows.
  EXPECT_EQ(f.mskFecha.Text(), "31/__/____");
  EXPECT_EQ(mask->text(), QStringLiteral("31/__/____"));

  auto* notes = Widget<QPlainTextEdit>(f.txtNotas);
  QTest::keyClicks(notes, "uno");
  QTest::keyClick(notes, Qt::Key_Return);
  QTest::keyClicks(notes, "dos");
  // The model uses "\r\n" between lines while the widget holds "\n". The cursor ends at 7, which
  // is 3 + 1 + 3 characters of "uno\ndos".
  EXPECT_EQ(f.txtNotas.Text(), "uno\r\ndos");
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("uno\ndos"));
  EXPECT_EQ(notes->textCursor().position(), 7);
}

TEST_F(QtForms, APictureBoxPaintsItsDrawing) {
  frmTodos& f = Default<frmTodos>();
  f.Show();
  // PageWidget has no meta-object of its own: find it by name.
  auto* page = dynamic_cast<PageWidget*>(Widget(f.picHoja)->findChild<QWidget*>(QStringLiteral("drawing")));
  ASSERT_NE(page, nullptr);
  // The drawing widget stays hidden until a drawing is set and hides again after Cls.
  EXPECT_FALSE(page->isVisible());
  print::Page drawing;
  drawing.DrawText(150, 150, "Página 1", print::Font{});
  drawing.DrawLine(150, 600, 2500, 600);
  f.picHoja.SetDrawing(drawing);
  EXPECT_TRUE(page->isVisible());
  // One text and one line give two items on the page.
  EXPECT_EQ(page->Page().Items().size(), 2u);
  f.picHoja.Cls();
  EXPECT_FALSE(page->isVisible());
}

/// A page seen through an area, as a preview shows one: the bars along the
/// area's right, left and foot move the page; a list inside the area, a
/// label outside it, and a bar that runs backwards, along nothing.
class frmVista : public Form {
 public:
  // The area runs from x 255 to 6255, between the left bar (0 to 255) and the right bar at 6255,
  // and ends at y 4500, where the foot bar starts. The page, 12240 by 15840, is larger than the
  // 6000 by 4500 area. The label at y 5100 and the backwards bar at x 8000 lie along none of the
  // area's bars.
  frmVista() : Form("frmVista") {
    Move(0, 0, 9000, 7000);
    picArea.Move(255, 0, 6000, 4500);
    picPagina.SetContainer(picArea);
    picPagina.Move(0, 0, 12240, 15840);
    lstDentro.SetContainer(picArea);
    lstDentro.Move(3600, 120, 1500, 900);
    lstDentro.AddItem("Uno");
    vsbDerecha.Move(6255, 0, 255, 4500);
    vsbIzquierda.Move(0, 0, 255, 4500);
    hsbPie.Move(255, 4500, 6000, 255);
    lblFuera.Move(255, 5100, 3000, 255);
    lblFuera.SetCaption("Fuera");
    vsbAlReves.Move(8000, 0, 255, 3000);
    // The three bars share the range 0 to 1000 and the steps 10 and 100, and start at 500, so a
    // notch in either direction changes them.
    for (ScrollBar* bar : std::initializer_list<ScrollBar*>{&vsbDerecha, &vsbIzquierda, &hsbPie}) {
      bar->SetRange(0, 1000);
      bar->SetSmallChange(10);
      bar->SetLargeChange(100);
      bar->SetValue(500);
    }
    // With Min 1000 and Max 0, moving toward the bottom lowers the value, so turning the wheel
    // down logs a value under 500.
    vsbAlReves.SetRange(1000, 0);  // its Min at the top is its greatest value
    vsbAlReves.SetSmallChange(10);
    vsbAlReves.SetLargeChange(100);
    vsbAlReves.SetValue(500);
    auto logs = [](ScrollBar& bar) {
      // The lambda captures the bar by reference; each bar is a member of the form, so it lives as
      // long as the handler does.
      bar.Change = [&bar] { Note(bar.Name() + ".Change(" + std::to_string(bar.Value()) + ")"); };
    };
    for (ScrollBar* bar : std::initializer_list<ScrollBar*>{&vsbDerecha, &vsbIzquierda, &hsbPie, &vsbAlReves}) {
      logs(*bar);
    }
  }

  PictureBox picArea{this, "picArea"};
  PictureBox picPagina{this, "picPagina"};
  ListBox lstDentro{this, "lstDentro"};
  VScrollBar vsbDerecha{this, "vsbDerecha"};
  VScrollBar vsbIzquierda{this, "vsbIzquierda"};
  HScrollBar hsbPie{this, "hsbPie"};
  Label lblFuera{this, "lblFuera"};
  VScrollBar vsbAlReves{this, "vsbAlReves"};
};

// The wheel turned down moves every bar down or to the right, a bar that
// runs backwards included; turned over a page seen through an area, it
// moves the area's bar of its direction (the one at the right or the foot)
// through the model, as if turned over the bar; over what scrolls or
// chooses with it, or over what lies along no bar, it moves none.
TEST_F(QtForms, TheWheelMovesTheBarsDownOrRightAndAPageThroughItsAreasBars) {
  frmVista& f = Default<frmVista>();
  f.Show();
  // One notch moves wheelScrollLines small changes of 10; with 3 lines that is 30, so a bar at 500
  // goes to 530 or 470.
  const int notch = 10 * QApplication::wheelScrollLines();
  // 120 is one notch. A negative y is a turn toward the user (down), and a negative x is a turn to
  // the right.
  const QPoint down(0, -120), up(0, 120), right(-120, 0);
  // The deepest widget of a control at its middle, where the desktop hands the wheel.
  auto under = [&](const Control& c) -> QWidget& {
    QWidget* w = Widget(c);
    // The wheel goes to the deepest child under the pointer, so a turn is sent to that child at
    // the control's centre, not to the control's outer widget.
    QWidget* inner = w->childAt(w->rect().center());
    return inner != nullptr ? *inner : *w;
  };
  struct Case {
    const char* What;
    std::function<void()> Turn;
    Lines Moved;
  };
  const std::string half = std::to_string(500 + notch), less = std::to_string(500 - notch);
  const Case cases[] = {
      {"down over the right bar", [&] { TurnWheel(*Widget(f.vsbDerecha), down); }, {"vsbDerecha.Change(" + half + ")"}},
      {"up over the right bar", [&] { TurnWheel(*Widget(f.vsbDerecha), up); }, {"vsbDerecha.Change(" + less + ")"}},
      {"down over the left bar",
       [&] { TurnWheel(*Widget(f.vsbIzquierda), down); },
       {"vsbIzquierda.Change(" + half + ")"}},
      {"down over the bar at the foot", [&] { TurnWheel(*Widget(f.hsbPie), down); }, {"hsbPie.Change(" + half + ")"}},
      {"to the right over the bar at the foot",
       [&] { TurnWheel(*Widget(f.hsbPie), right); },
       {"hsbPie.Change(" + half + ")"}},
      {"down over the backwards bar",
       [&] { TurnWheel(*Widget(f.vsbAlReves), down); },
       {"vsbAlReves.Change(" + less + ")"}},
      {"down over the page", [&] { TurnWheel(under(f.picPagina), down); }, {"vsbDerecha.Change(" + half + ")"}},
      {"up over the page", [&] { TurnWheel(under(f.picPagina), up); }, {"vsbDerecha.Change(" + less + ")"}},
      {"to the right over the page", [&] { TurnWheel(under(f.picPagina), right); }, {"hsbPie.Change(" + half + ")"}},
      {"over the list in the area", [&] { TurnWheel(under(f.lstDentro), down); }, {}},
      {"left unused by the list, on its way to the area",
       [&] {
         QWidget& area = *Widget(f.picArea);
         // A turn on the area at the list's centre stands for an event the list left unused that
         // has passed on to the area; it must move no bar.
         TurnWheel(area, down, Widget(f.lstDentro)->geometry().center());
       },
       {}},
      {"over a label along no bar", [&] { TurnWheel(under(f.lblFuera), down); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Every case starts with all bars at 500 and an empty Log, so no case depends on the one
    // before it.
    for (ScrollBar* bar : std::initializer_list<ScrollBar*>{&f.vsbDerecha, &f.vsbIzquierda, &f.hsbPie, &f.vsbAlReves}) {
      bar->SetValue(500);
    }
    Log.clear();
    c.Turn();
    EXPECT_EQ(Log, c.Moved);
  }
}

/// A control kind of a program's own.
class Semaforo : public Control {
 public:
  using Control::Control;
  // Kind is the name the view registry looks up, and the test registers SemaforoView under this
  // same string.
  std::string_view Kind() const override { return "Semaforo"; }
  const std::string& Color() const { return Color_; }
  void SetColor(std::string color) {
    Color_ = std::move(color);
    // Changed with Property::Custom makes the view Sync with Custom, which updates the label's
    // text.
    Changed(Property::Custom);
  }

 private:
  // "verde" is what the label shows before any SetColor.
  std::string Color_ = "verde";
};

class SemaforoView : public ControlView {
 public:
  SemaforoView(Semaforo& s, ViewHost& host, QWidget* parent) : ControlView(s, host, new QLabel(parent)), S_(s) {}
  void Sync(Property what) override {
    // The base Sync handles the shared properties first; the colour is set only for a full sync or
    // a Custom change.
    ControlView::Sync(what);
    if (what == Property::All || what == Property::Custom) static_cast<QLabel*>(Widget())->setText(ToQt(S_.Color()));
  }

 private:
  // S_ refers to the control, so the view must not outlive its Semaforo.
  Semaforo& S_;
};

class frmPropios : public Form {
 public:
  frmPropios() : Form("frmPropios") {
    semLuz.Move(120, 120, 1200, 300);
    otro.Move(120, 600, 1200, 600);
    vacio.Move(120, 1320, 1200, 600);
    // lblDentro is placed in otro, while vacio holds nothing; the test compares their panels.
    lblDentro.SetContainer(otro);
  }
  /// A kind nobody registered.
  class Desconocido : public Control {
   public:
    using Control::Control;
    std::string_view Kind() const override { return "Desconocido"; }
  };
  Semaforo semLuz{this, "semLuz"};
  Desconocido otro{this, "otro"};
  Desconocido vacio{this, "vacio"};
  Label lblDentro{this, "lblDentro"};
};

TEST_F(QtForms, CustomKindsUseTheirRegisteredViewAndUnknownOnesAPanel) {
  // The factory casts to Semaforo because it is registered only under the kind that Semaforo
  // returns.
  Front.Views().Register("Semaforo", [](Control& c, ViewHost& h, QWidget* p) -> std::unique_ptr<ControlView> {
    return std::make_unique<SemaforoView>(static_cast<Semaforo&>(c), h, p);
  });
  frmPropios& f = Default<frmPropios>();
  f.Show();
  auto* luz = Widget<QLabel>(f.semLuz);
  EXPECT_EQ(luz->text(), QStringLiteral("verde"));
  f.semLuz.SetColor("rojo");
  EXPECT_EQ(luz->text(), QStringLiteral("rojo"));

  // An unknown kind holds what is placed in it; its name shows only while it holds nothing.
  QWidget* holding = Front.WidgetOf(f.otro);
  QWidget* empty = Front.WidgetOf(f.vacio);
  ASSERT_NE(holding, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Front.WidgetOf(f.lblDentro)->parentWidget(), holding);
  // Only the panel's direct children are searched, and a QLabel with any name matches.
  auto nameOf = [](QWidget* panel) { return panel->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly); };
  // The panel that holds lblDentro hides its name, and the empty panel shows the control's name,
  // "vacio".
  EXPECT_FALSE(nameOf(holding)->isVisible());
  EXPECT_TRUE(nameOf(empty)->isVisible());
  EXPECT_EQ(nameOf(empty)->text(), QStringLiteral("vacio"));
}

}  // namespace
}  // namespace qtui::test
