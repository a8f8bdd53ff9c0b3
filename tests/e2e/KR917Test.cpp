// KR917 used as a person uses it: started from the Dexlora window, its
// menus opened with the keyboard, its windows closed with a key or a click,
// all through real input events of a private X server, bare and with a
// window manager framing the windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/inicio/Producto.h"
#include "return/Frm0917.h"
#include "tests/e2e/Road.h"

namespace kr::e2e {
namespace {

// The title of the sample help file's contents, which a window without a topic of its own shows.
constexpr std::string_view kHelpContents = "Contenido";

// The status bar's panels, where the main window's model places them in the bar (twips).
struct Panel {
  const char* Shows;
  long Left;
  long Width;
};
constexpr Panel kPanels[] = {
    {"RUC:", 90, 1020},
    {"the RUC", 1110, 1350},
    {"the name", 2520, 4200},
    {"Formulario 0917", 6780, 1380},
    {"Ejercicio 2002", 8220, 1320},
};

// A pixel of a picture of the screen.
unsigned int PixelAt(const std::vector<unsigned int>& pixels, const Area& screen, int x, int y) {
  return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.Width) + static_cast<std::size_t>(x));
}

bool Grey(unsigned int pixel) {
  const unsigned int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
  return r == g && g == b;
}

// The rows at the foot of the main window's client area that its status bar
// takes, read on a picture where nothing covers it: the grey rows under the
// bluish picture that fills the rest of the client area.
Area StatusBarOf(const ScreenWindow& main, const std::vector<unsigned int>& pixels, const Area& screen) {
  const int x = main.X + 2;
  int top = main.Y + main.Height;
  while (top > main.Y && Grey(PixelAt(pixels, screen, x, top - 1))) --top;
  return {main.X, top, main.Width, main.Y + main.Height - top};
}

// How many dark pixels (text) a picture has in `area`.
int DarkPixels(const std::vector<unsigned int>& pixels, const Area& screen, const Area& area) {
  int dark = 0;
  for (int y = area.Y; y < area.Bottom(); ++y) {
    for (int x = area.X; x < area.Right(); ++x) {
      const unsigned int p = PixelAt(pixels, screen, x, y);
      dark += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 100 ? 1 : 0;
    }
  }
  return dark;
}

// The title of the page-range window that the print window opens for a report of some pages.
bool IsPageRange(std::string_view title) {
  constexpr std::string_view begins = "Impresión de ", ends = " páginas";
  return title.size() > begins.size() + ends.size() && title.substr(0, begins.size()) == begins &&
         title.substr(title.size() - ends.size()) == ends;
}

// How far up the picture in `area` of the screen has moved from `before` to
// `after`: the least shift that lines every row of `after` up with a row of
// `before` further down; 0 when none does.
int ShiftUp(const std::vector<unsigned int>& before, const std::vector<unsigned int>& after, const Area& screen,
            const Area& area) {
  auto row = [&](const std::vector<unsigned int>& pixels, int y) {
    return pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.Width + area.X;
  };
  for (int shift = 1; shift < area.Height / 2; ++shift) {
    bool lined = true;
    for (int y = area.Y; y + shift < area.Bottom() && lined; ++y) {
      lined = std::equal(row(after, y), row(after, y) + area.Width, row(before, y + shift));
    }
    if (lined) return shift;
  }
  return 0;
}

class KR917OnScreen : public ::testing::TestWithParam<testing::Manager> {
 protected:
  void SetUp() override {
    if (!Road.Ready()) GTEST_SKIP() << Road.Why();
    ASSERT_TRUE(Road.StartHost());
    ASSERT_TRUE(Road.InstallTables());
    ASSERT_TRUE(Road.StartKR917());
  }

  // The main window has the keyboard back, which the program gives it as a window above it closes.
  void BackToMain() { ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloVentana)); }

  // Declaraciones > Imprimir: the print window of the saved returns, with the keyboard.
  void Imprimir() {
    ASSERT_TRUE(Road.ChooseMenu("d", "i"));
    ASSERT_TRUE(Road.ClickIn(kImprimir, {40, 40}));
  }

  // From the print window, Preliminar: the page-range window of its first
  // return's report, with the keyboard; answers its title.
  std::string Rango() {
    Road.Screen().Press("alt+p");
    std::string title;
    EXPECT_TRUE(WaitUntil([&] {
      for (const ScreenWindow& w : Road.Screen().Windows()) {
        if (IsPageRange(w.Title)) title = w.Title;
      }
      return !title.empty();
    })) << "no page-range window";
    if (!title.empty()) {
      EXPECT_TRUE(Road.ClickIn(title, {20, 20}));
    }
    return title;
  }

  // From the page-range window, Preliminar: the preview of the whole report.
  void Preliminar(ScreenWindow& previa) {
    Road.Screen().Press("alt+p");
    ASSERT_TRUE(Road.WaitForWindow(kPreliminar, &previa));
  }

  static constexpr std::string_view kImprimir = "Imprimir ";
  static constexpr std::string_view kPreliminar = "Presentación Preliminar";
  kr::e2e::Road Road{GetParam()};
};

TEST_P(KR917OnScreen, StartsFromTheHostWindowsButton) {
  EXPECT_TRUE(Road.KR917Process().has_value());
  std::optional<ScreenWindow> host = Road.Screen().Find("Dexlora");
  std::optional<ScreenWindow> main = Road.Screen().Find(app::kTituloVentana);
  ASSERT_TRUE(host.has_value()) << "the host's window stays open beside KR917";
  ASSERT_TRUE(main.has_value());
  // Side by side on the screen: KR917's window covers no part of the host's, its LUD917 button included.
  const Area& h = host->Frame;
  const Area& m = main->Frame;
  EXPECT_FALSE(h.Overlaps(m)) << "Dexlora at " << h.X << "," << h.Y << " " << h.Width << "x" << h.Height
                              << ", KR917 at " << m.X << "," << m.Y << " " << m.Width << "x" << m.Height;
  EXPECT_TRUE(Road.WaitForFile(Road.Shot("kr917-y-dexlora"))) << "each step leaves a picture of the screen";
}

TEST_P(KR917OnScreen, ConsultasBancosListsTheSampleBanksAndItsButtonClosesIt) {
  ASSERT_TRUE(Road.ChooseMenu("c", "b"));
  ScreenWindow bancos;
  ASSERT_TRUE(Road.WaitForWindow("Consulta de Bancos", &bancos));
  Road.Shot("bancos");
  // What the grid shows (the picture): the sample's six banks.
  EXPECT_TRUE(Road.WaitForRows("SELECT ARGUMENTO FROM PARAM WHERE NUMERO='004' AND TRIM(ARGUMENTO)<>'00'", 6));

  // The window's "Salir" button, where the window places it.
  Road.Screen().Click(bancos, CentreOfTwips(5640, 3240, 1215, 375));
  EXPECT_TRUE(Road.WaitForNoWindow("Consulta de Bancos"));
  Road.Shot("bancos-cerrada");
  // The keyboard is back with the main window: its menus open again.
  ASSERT_TRUE(Road.ChooseMenu("d", "s"));
  EXPECT_TRUE(Road.WaitForKR917End());
}

TEST_P(KR917OnScreen, HelpAskedForInALookupIsReadAndClosedBesideIt) {
  ASSERT_TRUE(Road.ChooseMenu("c", "b"));
  // F1 goes where the keyboard is: a just-mapped window may not have it yet, so a click on its edge gives it.
  ASSERT_TRUE(Road.ClickIn("Consulta de Bancos", {4, 4}));
  Road.Screen().Press("F1");
  ASSERT_TRUE(Road.WaitForWindow(kHelpContents));
  // The lookup is modal, yet the help window takes a click and its keys.
  ASSERT_TRUE(Road.ClickIn(kHelpContents, {40, 40}));
  Road.Shot("ayuda");
  Road.Screen().Press("Escape");
  EXPECT_TRUE(Road.WaitForNoWindow(kHelpContents));
  EXPECT_TRUE(Road.Screen().Find("Consulta de Bancos").has_value());
  Road.Shot("ayuda-cerrada");
}

TEST_P(KR917OnScreen, DeclaracionesNuevaOpensTheReturnFormAndSalirClosesIt) {
  ASSERT_TRUE(Road.ChooseMenu("d", "n"));
  ASSERT_TRUE(Road.WaitForWindow(app::kTituloFrm0917));
  Road.Shot("nueva");
  ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloFrm0917));
  Road.Screen().Press("alt+s");  // nothing typed: no question
  EXPECT_TRUE(Road.WaitForNoWindow(app::kTituloFrm0917));
  Road.Shot("nueva-cerrada");
}

// While a return is open the main window's status bar tells whose return it
// is: no window of the program covers a row of it, with a window manager's
// frames or without them. The main window stands at the screen's corner
// from the moment it appears.
TEST_P(KR917OnScreen, WithAReturnOpenTheStatusBarIsWholeAndInView) {
  // Where the window stood as it was mapped, before anything could move it.
  auto appearsAtTheCorner = [&](std::string_view title) {
    const std::optional<Area> shown = Road.Screen().FirstShown(title);
    ASSERT_TRUE(shown.has_value()) << title << " was not seen to appear";
    EXPECT_EQ(shown->X, 0) << title << " appeared at " << shown->X << "," << shown->Y;
    EXPECT_EQ(shown->Y, 0) << title << " appeared at " << shown->X << "," << shown->Y;
  };
  appearsAtTheCorner(app::kTituloVentana);
  std::optional<ScreenWindow> main = Road.Screen().Find(app::kTituloVentana);
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->Frame.X, 0);
  EXPECT_EQ(main->Frame.Y, 0);
  const Area screen = Road.Screen().ScreenArea();
  // Once the window is painted: a bar of 25 rows or a few more, under its picture.
  Area bar;
  ASSERT_TRUE(WaitUntil([&] {
    bar = StatusBarOf(*main, Road.Screen().ScreenPixels(), screen);
    return bar.Height >= 20 && bar.Height <= 40;
  })) << "no status bar found at the main window's foot: " << bar.Height << " grey rows";

  // Nueva, a declarant chosen from the list, and the identification checked on the way to the next page.
  ASSERT_TRUE(Road.ChooseMenu("d", "n"));
  ScreenWindow form;
  ASSERT_TRUE(Road.WaitForWindow(app::kTituloFrm0917, &form));
  appearsAtTheCorner(app::kTituloFrm0917);
  ASSERT_TRUE(Road.ClickIn(app::kTituloFrm0917, {300, 360}));
  Road.Screen().Click(form, {160, 66});
  ASSERT_TRUE(WaitUntil([&] { return Road.Screen().MenuOpen(); }));
  Road.Screen().Press("Down");
  Road.Screen().Press("Return");
  ASSERT_TRUE(WaitUntil([&] { return !Road.Screen().MenuOpen(); }));
  Road.Screen().Click(form, {273, 228});  // works in premises of its own
  Road.Screen().Click(form, {441, 284});  // rectifies: No
  Road.Screen().Press("alt+r");
  for (const ScreenWindow& w : Road.Screen().Windows()) {
    if (w.Id == main->Id || w.Title == "Dexlora") continue;
    EXPECT_FALSE(w.Frame.Overlaps(bar)) << "\"" << w.Title << "\" reaches down to row " << w.Frame.Bottom()
                                        << "; the status bar begins at row " << bar.Y;
  }
  // Every panel shows its text once the page is left: "Ejercicio 2002" comes with the check.
  std::vector<unsigned int> open;
  const Panel* blank = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    open = Road.Screen().ScreenPixels();
    blank = nullptr;
    for (const Panel& p : kPanels) {
      const Point left = CentreOfTwips(p.Left, 0, 0, 0), right = CentreOfTwips(p.Left + p.Width, 0, 0, 0);
      if (DarkPixels(open, screen, {bar.X + left.X, bar.Y, right.X - left.X, bar.Height}) <= 10) blank = &p;
    }
    return blank == nullptr;
  })) << "no text where the status bar shows " << blank->Shows;
  Road.Shot("declarante");

  // Left without saving, the return leaves the bar as it was: what showed
  // while it was open was the bar itself, every pixel of it.
  Road.Screen().Press("alt+s");
  ASSERT_TRUE(Road.WaitForWindows(app::kTituloFrm0917, 2)) << "the question whether to save";
  ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloFrm0917));
  Road.Screen().Press("alt+n");
  ASSERT_TRUE(Road.WaitForNoWindow(app::kTituloFrm0917));
  int differing = 0, firstRow = -1;
  EXPECT_TRUE(WaitUntil([&] {
    const std::vector<unsigned int> closed = Road.Screen().ScreenPixels();
    differing = 0;
    firstRow = -1;
    for (int y = bar.Y; y < bar.Bottom(); ++y) {
      for (int x = bar.X; x < bar.Right(); ++x) {
        if (PixelAt(open, screen, x, y) == PixelAt(closed, screen, x, y)) continue;
        ++differing;
        if (firstRow < 0) firstRow = y;
      }
    }
    return differing == 0;
  })) << differing << " pixels of the status bar were covered, from row " << firstRow;
  Road.Shot("cerrada");
}

// Escape leaves each window whose way out keeps nothing, as its Salir or
// Cancelar does: a lookup, then the preview (whose Salir is on its toolbar,
// out of the keyboard's reach), the page range and the print window,
// walked back out one by one.
TEST_P(KR917OnScreen, EscapeLeavesTheWindowsThatKeepNothing) {
  ASSERT_TRUE(Road.ChooseMenu("c", "b"));
  ASSERT_TRUE(Road.ClickIn("Consulta de Bancos", {4, 4}));
  Road.Screen().Press("Escape");
  EXPECT_TRUE(Road.WaitForNoWindow("Consulta de Bancos"));
  ASSERT_NO_FATAL_FAILURE(BackToMain());

  ASSERT_NO_FATAL_FAILURE(Imprimir());
  const std::string rango = Rango();
  ASSERT_FALSE(rango.empty());
  ScreenWindow previa;
  ASSERT_NO_FATAL_FAILURE(Preliminar(previa));
  Road.Shot("preliminar");
  // Each window closed gives the keyboard back to the one that opened it.
  for (const std::string& title : {std::string(kPreliminar), rango, std::string(kImprimir)}) {
    SCOPED_TRACE(title);
    ASSERT_TRUE(Road.WaitForKeyboard(title));
    Road.Screen().Press("Escape");
    ASSERT_TRUE(Road.WaitForNoWindow(title));
    Road.Shot("sin-" + title.substr(0, title.find(' ')));
  }
  // The keyboard is back with the main window: its menus open again.
  ASSERT_NO_FATAL_FAILURE(BackToMain());
  ASSERT_TRUE(Road.ChooseMenu("d", "s"));
  EXPECT_TRUE(Road.WaitForKR917End());
}

// The wheel turned down over the preview's page, or over the bar beside
// it, shows the page further down; turned up, it shows it as it was.
TEST_P(KR917OnScreen, TheWheelScrollsThePreviewsPageDownAsItIsTurnedDown) {
  ASSERT_NO_FATAL_FAILURE(Imprimir());
  ASSERT_FALSE(Rango().empty());
  ScreenWindow previa;
  ASSERT_NO_FATAL_FAILURE(Preliminar(previa));
  // The area the page is seen through (inside its sunken edge), and the bar
  // at its right, where the window places them (twips).
  const Point corner = CentreOfTwips(255, 780, 0, 0), far = CentreOfTwips(255 + 12570, 780 + 9345, 0, 0);
  constexpr int kEdge = 2;
  const Area area{previa.X + corner.X + kEdge, previa.Y + corner.Y + kEdge, far.X - corner.X - 2 * kEdge,
                  far.Y - corner.Y - 2 * kEdge};
  const Point page = CentreOfTwips(255, 780, 12570, 9345), bar = CentreOfTwips(12825, 780, 255, 9345);
  const Area screen = Road.Screen().ScreenArea();
  Road.Shot("primera-pagina");
  const std::vector<unsigned int> top = Road.Screen().ScreenPixels();
  const std::vector<unsigned int> topInside = Road.Screen().PixelsIn(area);

  for (const auto& [over, where] : {std::pair{page, "pagina"}, std::pair{bar, "barra"}}) {
    SCOPED_TRACE(where);
    Road.Screen().Wheel(previa, over, 1);
    EXPECT_TRUE(WaitUntil([&] { return ShiftUp(top, Road.Screen().ScreenPixels(), screen, area) > 0; }))
        << "the page did not move up";
    Road.Shot(std::string("abajo-sobre-") + where);
    Road.Screen().Wheel(previa, over, -1);
    EXPECT_TRUE(WaitUntil([&] { return Road.Screen().PixelsIn(area) == topInside; }))
        << "the page did not come back to its top";
    Road.Shot(std::string("arriba-sobre-") + where);
  }
}

// A window of fixed layout keeps its size: it asks every window manager for
// that size only, so none offers to resize or maximise it, and a hand that
// tries (the frame's corner dragged out, Alt+F10) leaves it as it was.
TEST_P(KR917OnScreen, EveryWindowKeepsItsSize) {
  auto keepsItsSize = [&](std::string_view title, std::string_view shot) {
    SCOPED_TRACE(title);
    ScreenWindow w;
    ASSERT_TRUE(Road.WaitForWindow(title, &w));
    const std::optional<SizeLimits> limits = Road.Screen().SizeLimitsOf(w);
    ASSERT_TRUE(limits.has_value()) << "it asks for no size";
    EXPECT_EQ(limits->MinWidth, w.Width);
    EXPECT_EQ(limits->MaxWidth, w.Width);
    EXPECT_EQ(limits->MinHeight, w.Height);
    EXPECT_EQ(limits->MaxHeight, w.Height);
    if (!Road.Framed()) return;
    const std::vector<std::string> offered = Road.Screen().AllowedActions(w);
    EXPECT_FALSE(offered.empty()) << "the manager tells nothing of what it offers";
    for (const char* action :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
      EXPECT_EQ(std::count(offered.begin(), offered.end(), action), 0) << action << " offered";
    }
    const Point corner{w.Frame.Right() - 1 - w.X, w.Frame.Bottom() - 1 - w.Y};
    Road.Screen().Drag(w, corner, {corner.X + 80, corner.Y + 60});
    Road.Screen().Press("alt+F10");
    // A click on its title bar comes to the manager after the key: once let through, the key was handled.
    Road.Screen().Click(w, {w.Width / 2, (w.Frame.Y - w.Y) / 2});
    const std::optional<ScreenWindow> after = Road.Screen().Find(title);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->Width, w.Width);
    EXPECT_EQ(after->Height, w.Height);
    Road.Shot(shot);
  };
  keepsItsSize(app::kTituloVentana, "principal");
  ASSERT_TRUE(Road.ChooseMenu("c", "b"));
  keepsItsSize("Consulta de Bancos", "bancos");
  ASSERT_TRUE(Road.ClickIn("Consulta de Bancos", {4, 4}));
  Road.Screen().Press("alt+s");
  ASSERT_TRUE(Road.WaitForNoWindow("Consulta de Bancos"));
  ASSERT_NO_FATAL_FAILURE(BackToMain());

  ASSERT_TRUE(Road.ChooseMenu("d", "n"));
  keepsItsSize(app::kTituloFrm0917, "declaracion");
  ASSERT_TRUE(Road.ClickIn(app::kTituloFrm0917, {300, 360}));
  Road.Screen().Press("alt+s");
  ASSERT_TRUE(Road.WaitForNoWindow(app::kTituloFrm0917));
  ASSERT_NO_FATAL_FAILURE(BackToMain());

  ASSERT_NO_FATAL_FAILURE(Imprimir());
  keepsItsSize(kImprimir, "imprimir");
  ASSERT_TRUE(Road.ClickIn(kImprimir, {40, 40}));
  const std::string rango = Rango();
  ASSERT_FALSE(rango.empty());
  keepsItsSize(rango, "rango");
  ASSERT_TRUE(Road.ClickIn(rango, {20, 20}));
  ScreenWindow previa;
  ASSERT_NO_FATAL_FAILURE(Preliminar(previa));
  keepsItsSize(kPreliminar, "preliminar");

  // Each left by its button, the main window, put back at its size by the
  // program each time it is active again, keeps that one.
  Road.Screen().Click(previa, {215, 25});  // the toolbar's Salir
  ASSERT_TRUE(Road.WaitForNoWindow(kPreliminar));
  ASSERT_TRUE(Road.ClickIn(rango, {20, 20}));
  Road.Screen().Press("alt+c");
  ASSERT_TRUE(Road.WaitForNoWindow(rango));
  ASSERT_TRUE(Road.ClickIn(kImprimir, {40, 40}));
  Road.Screen().Press("alt+s");
  ASSERT_TRUE(Road.WaitForNoWindow(kImprimir));
  ASSERT_NO_FATAL_FAILURE(BackToMain());
  keepsItsSize(app::kTituloVentana, "principal-otra-vez");
}

TEST_P(KR917OnScreen, SalirEndsTheProgram) {
  ASSERT_TRUE(Road.ChooseMenu("d", "s"));
  EXPECT_TRUE(Road.WaitForNoWindow(app::kTituloVentana));
  EXPECT_TRUE(Road.WaitForKR917End());
  EXPECT_TRUE(Road.WaitForHostStatus("KR917 terminó con código 0."));
  Road.Shot("salir");
}

INSTANTIATE_TEST_SUITE_P(Desktops, KR917OnScreen, testing::kManagers, testing::ManagerName);

// What a window manager does with KR917's windows, under each of them.
class KR917UnderEachManager : public KR917OnScreen {
 protected:
  // The window manager asked, as its window menu does, to maximise `title`'s
  // window and to show it full screen: it comes back to its size, in no
  // such state, each time.
  void KeepsItsSize(std::string_view title) {
    SCOPED_TRACE(title);
    ScreenWindow w;
    ASSERT_TRUE(Road.WaitForWindow(title, &w));
    EXPECT_FALSE(Road.Screen().AsksForMaximise(w));
    for (const char* state : {"_NET_WM_STATE_MAXIMIZED", "_NET_WM_STATE_FULLSCREEN"}) {
      SCOPED_TRACE(state);
      Road.Screen().AskState(w, state);
      std::optional<ScreenWindow> now;
      std::vector<std::string> states;
      EXPECT_TRUE(WaitUntil([&] {
        now = Road.Screen().Find(title);
        if (!now) return false;
        states = Road.Screen().StatesOf(*now);
        const bool asked = std::any_of(states.begin(), states.end(), [](const std::string& s) {
          return s.rfind("_NET_WM_STATE_MAXIMIZED", 0) == 0 || s == "_NET_WM_STATE_FULLSCREEN";
        });
        return !asked && now->Width == w.Width && now->Height == w.Height;
      })) << (now ? std::to_string(now->Width) + "x" + std::to_string(now->Height) : std::string("gone")) << ", not "
          << w.Width << "x" << w.Height << ";" << std::accumulate(states.begin(), states.end(), std::string(),
                                                                  [](std::string all, const std::string& one) {
                                                                    return std::move(all) + " " + one;
                                                                  });
    }
    Road.Shot(std::string(title.substr(0, title.find(' '))) + "-de-vuelta");
  }
};

// A window of fixed layout keeps its size under every window manager, even
// one that offers to maximise it or show it full screen whatever it asks.
TEST_P(KR917UnderEachManager, AWindowMaximisedOrFullScreenComesBackToItsSize) {
  KeepsItsSize(app::kTituloVentana);
  ASSERT_TRUE(Road.ChooseMenu("d", "n"));
  KeepsItsSize(app::kTituloFrm0917);
}

INSTANTIATE_TEST_SUITE_P(Managers, KR917UnderEachManager, testing::kWindowManagers, testing::ManagerName);

// On a bare server and under each window manager.
class KR917OnEveryDesktop : public KR917OnScreen {};

// When a window of the program closes, the keyboard goes back to the window
// that opened it, with no click, however the window is left and however
// often: the main window's menus open again at once after a lookup or the
// return form closes, and the return form takes keys again once the
// inconsistencies it listed, or a message box over it, are closed.
TEST_P(KR917OnEveryDesktop, TheKeyboardGoesBackToTheOpenerAsAWindowCloses) {
  struct Way {
    const char* Menu;
    const char* Item;
    std::string_view Title;
    const char* Leave;  // a key, or "click" on its Salir, or "close" for its close box
  };
  const Way ways[] = {
      {"c", "b", "Consulta de Bancos", "Escape"},
      {"c", "b", "Consulta de Bancos", "click"},
      {"d", "n", app::kTituloFrm0917, "alt+s"},
      {"d", "n", app::kTituloFrm0917, "close"},
  };
  auto leave = [&](const Way& way) {
    ScreenWindow w;
    ASSERT_TRUE(Road.WaitForKeyboard(way.Title));
    ASSERT_TRUE(Road.WaitForWindow(way.Title, &w));
    if (std::string_view(way.Leave) == "click") {
      Road.Screen().Click(w, CentreOfTwips(5640, 3240, 1215, 375));
    } else if (std::string_view(way.Leave) == "close") {
      Road.Screen().Close(w);
    } else {
      Road.Screen().Press(way.Leave);
    }
    ASSERT_TRUE(Road.WaitForNoWindow(way.Title));
  };
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.Title) + " left by " + way.Leave + ", round " + std::to_string(round + 1));
      ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloVentana));
      Road.Screen().Press(std::string("alt+") + way.Menu);
      ASSERT_TRUE(WaitUntil([&] { return Road.Screen().MenuOpen(); }));
      Road.Screen().Press(way.Item);
      ASSERT_NO_FATAL_FAILURE(leave(way));
    }
    SCOPED_TRACE("the inconsistencies and a message, round " + std::to_string(round + 1));
    ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloVentana));
    ASSERT_TRUE(Road.ChooseMenu("d", "n"));
    ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloFrm0917));
    Road.Screen().Press("alt+a");  // Validar
    ASSERT_NO_FATAL_FAILURE(leave({"", "", "Inconsistencias detectadas", "alt+a"}));
    ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloFrm0917));
    Road.Screen().Press("alt+g");  // Grabar, with no declarant: a message box titled as the form
    ASSERT_TRUE(Road.WaitForWindows(app::kTituloFrm0917, 2));
    ASSERT_TRUE(Road.WaitForKeyboard(app::kTituloFrm0917));
    Road.Screen().Press("Return");
    ASSERT_TRUE(Road.WaitForWindows(app::kTituloFrm0917, 1));
    ASSERT_NO_FATAL_FAILURE(leave({"", "", app::kTituloFrm0917, "alt+s"}));
  }
  EXPECT_TRUE(Road.WaitForKeyboard(app::kTituloVentana));
}

INSTANTIATE_TEST_SUITE_P(Desktops, KR917OnEveryDesktop,
                         ::testing::Values(testing::Manager::Bare, testing::Manager::Openbox, testing::Manager::Fluxbox,
                                           testing::Manager::IceWM),
                         testing::ManagerName);

// Under the window managers that minimise a window alone (openbox minimises
// it with every window it stands above, the whole program).
class KR917MinimisingOneWindow : public KR917OnScreen {};

// A modal window that the window manager minimised comes back at a click or
// a key in a window under it: the preview, minimised over the print window,
// is shown again on top with the keyboard, and Escape then leaves it for the
// window that opened it.
TEST_P(KR917MinimisingOneWindow, AMinimisedPreviewComesBackAtAClickOrAKeyUnderIt) {
  ASSERT_NO_FATAL_FAILURE(Imprimir());
  const std::string rango = Rango();
  ASSERT_FALSE(rango.empty());
  ScreenWindow previa;
  ASSERT_NO_FATAL_FAILURE(Preliminar(previa));
  EXPECT_FALSE(Road.Screen().AsksForMaximise(previa)) << "its model asks for the button";
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "a key" : "a click");
    Road.Screen().Minimise(previa);
    ASSERT_TRUE(Road.WaitForNoWindow(kPreliminar));
    Road.Shot(byKey ? "minimizada-tecla" : "minimizada-clic");
    std::optional<ScreenWindow> imprimir = Road.Screen().Find(kImprimir);
    ASSERT_TRUE(imprimir.has_value());
    if (byKey) {
      // As a taskbar gives it the keyboard: the preview stays minimised.
      Road.Screen().Activate(*imprimir);
      ASSERT_TRUE(WaitUntil([&] { return Road.Screen().HasFocus(*imprimir); }));
      EXPECT_FALSE(Road.Screen().Find(kPreliminar).has_value());
      Road.Screen().Press("x");
    } else {
      Road.Screen().Click(*imprimir, {40, 40});
    }
    ASSERT_TRUE(Road.WaitForWindow(kPreliminar, &previa));
    EXPECT_EQ(Road.Screen().Windows().back().Title, kPreliminar) << "not on top";
    Road.Shot(byKey ? "de-vuelta-tecla" : "de-vuelta-clic");
  }
  Road.Screen().Press("Escape");
  ASSERT_TRUE(Road.WaitForNoWindow(kPreliminar));
  EXPECT_TRUE(Road.WaitForKeyboard(rango));
}

INSTANTIATE_TEST_SUITE_P(Managers, KR917MinimisingOneWindow,
                         ::testing::Values(testing::Manager::Fluxbox, testing::Manager::IceWM), testing::ManagerName);

}  // namespace
}  // namespace kr::e2e
