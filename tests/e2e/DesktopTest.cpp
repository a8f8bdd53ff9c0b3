// The harness's hands checked on a window of this test's own: what it types
// and clicks arrives in a Qt window as a person's keys and clicks would,
// accents and shifted characters included, from a Spanish keyboard.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/Road.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowManager.h"

namespace kr::e2e {
namespace {

// A QApplication of this process on the private X server.
class QtOnServer {
 public:
  explicit QtOnServer(const std::string& display)
      : Display_("DISPLAY", display.c_str()), Platform_("QT_QPA_PLATFORM", "xcb"), InputMethod_("QT_IM_MODULE", nullptr) {
    App_ = std::make_unique<QApplication>(Argc_, Argv_);
  }

  /// Waits for `condition`, letting this process's windows handle their events meanwhile.
  bool WaitFor(const std::function<bool()>& condition) {
    return WaitUntil([&] {
      QCoreApplication::processEvents();
      return condition();
    });
  }

 private:
  testing::ScopedEnv Display_;
  testing::ScopedEnv Platform_;
  testing::ScopedEnv InputMethod_;  // none named, as Road gives KR917
  int Argc_ = 1;
  char Name_[16] = "e2e_desktop";
  char* Argv_[2] = {Name_, nullptr};
  std::unique_ptr<QApplication> App_;
};

class DesktopOnScreen : public ::testing::TestWithParam<testing::Manager> {};

// What an input method hands a widget: the text it composed.
class Commits : public QObject {
 public:
  QStringList Texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::InputMethod) {
      const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
      if (!text.isEmpty()) Texts << text;
    }
    return false;
  }
};

TEST_P(DesktopOnScreen, TypesClicksAndPressesAsAKeyboardAndAMouseWould) {
  testing::PrivateScreen server(GetParam());
  if (!server.Ready()) GTEST_SKIP() << server.Why();
  Desktop desktop(server.Display());
  ASSERT_TRUE(desktop.Connected());
  if (!desktop.CanSendInput()) GTEST_SKIP() << "the Xvfb server has no XTEST extension";
  QtOnServer qt(server.Display());
  desktop.WhileWaiting([] { QCoreApplication::processEvents(); });

  QWidget window;
  window.setWindowTitle(QStringLiteral("Prueba de teclado"));
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  auto* button = new QPushButton(QStringLiteral("&Probar"), &window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit);
  layout->addWidget(button);
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  window.resize(300, 80);
  window.show();

  std::optional<ScreenWindow> shown;
  ASSERT_TRUE(qt.WaitFor([&] { return (shown = desktop.Find("Prueba de teclado")).has_value(); }));
  desktop.Click(*shown, {edit->x() + 10, edit->y() + edit->height() / 2});
  ASSERT_TRUE(qt.WaitFor([&] { return desktop.HasFocus(*shown) && edit->hasFocus(); }));

  Commits commits;
  edit->installEventFilter(&commits);
  const QString typed = QStringLiteral("Peña Ñuñoa: ÁÉÍÓÚ áéíóú ü Ü à ǘ 12,5% (R&D) #1 @ 3€ ^ ł");
  desktop.Type(typed.toStdString());
  EXPECT_TRUE(qt.WaitFor([&] { return edit->text() == typed; })) << edit->text().toStdString();
  // The accented letters came from dead keys (two for ǘ), composed by Qt's
  // input method; ñ has a key of its own, and ^ and ł, which the Spanish
  // keyboard does not type, were given one.
  EXPECT_EQ(commits.Texts, QStringList({"Á", "É", "Í", "Ó", "Ú", "á", "é", "í", "ó", "ú", "ü", "Ü", "à", "ǘ"}));

  desktop.Press("Home");
  desktop.Press("shift+End");
  desktop.Press("BackSpace");
  EXPECT_TRUE(qt.WaitFor([&] { return edit->text().isEmpty(); })) << edit->text().toStdString();

  desktop.Press("alt+p");
  EXPECT_TRUE(qt.WaitFor([&] { return pressed == 1; }));
  desktop.Click(*shown, {button->x() + button->width() / 2, button->y() + button->height() / 2});
  EXPECT_TRUE(qt.WaitFor([&] { return pressed == 2; }));

  // Keys sent together go at once, none waiting for the program to take in
  // the one before; the burst ends once they are all read.
  desktop.Click(*shown, {edit->x() + 10, edit->y() + edit->height() / 2});
  ASSERT_TRUE(qt.WaitFor([&] { return edit->hasFocus(); }));
  int waits = 0;
  desktop.WhileWaiting([&] {
    ++waits;
    QCoreApplication::processEvents();
  });
  desktop.Together([&] {
    desktop.Type("Ana 12");
    desktop.Press("BackSpace");
    desktop.Press("alt+p");
    EXPECT_EQ(waits, 0) << "a key of the burst waited for the program";
  });
  EXPECT_GT(waits, 0) << "the burst's end did not wait for the program to read it";
  EXPECT_TRUE(qt.WaitFor([&] { return edit->text() == QStringLiteral("Ana 1") && pressed == 3; }))
      << edit->text().toStdString() << ", pressed " << pressed;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopOnScreen, testing::kManagers, testing::ManagerName);

}  // namespace
}  // namespace kr::e2e
