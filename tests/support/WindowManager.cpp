#include "tests/support/WindowManager.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/WaitLimit.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/host/XErrorsIgnored.h"

extern char** environ;

namespace kr::testing {

std::vector<unsigned long> PropertyItems(_XDisplay* display, unsigned long window, const char* name,
                                         unsigned long type) {
  Atom actual = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                         &items, &after, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands 32-bit items as longs.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + items);
  }
  if (data != nullptr) XFree(data);
  return values;
}

unsigned long MakeProbe(Display* display) {
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(display, probe, StructureNotifyMask);
  return probe;
}

bool ManagerAnswers(Display* display, unsigned long probe, std::chrono::milliseconds limit) {
  const host::XErrorsIgnored ignored;
  XWindowAttributes root{};
  if (XGetWindowAttributes(display, DefaultRootWindow(display), &root) == 0 ||
      (root.all_event_masks & SubstructureRedirectMask) == 0) {
    return false;
  }
  Window parent = 0;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(display, probe, &parent, &x, &y, &width, &height, &border, &depth) == 0) return false;
  // A size it has not had lately, so that an earlier answer is not taken for this one.
  XWindowChanges change{};
  change.width = static_cast<int>(width % 20 + 1);
  XConfigureWindow(display, probe, CWWidth, &change);
  XSync(display, False);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    XEvent event;
    while (XCheckTypedWindowEvent(display, probe, ConfigureNotify, &event)) {
      if (event.xconfigure.width == change.width) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

namespace {

// A desktop as a user has one: new windows take the focus, a click focuses
// and raises, the title bar drags, the borders and corners resize, the
// close box closes, the maximise box, a double click on the title bar and
// Alt+F10 maximise, Alt+F4 closes. Debian's default theme; no menus, no key
// of the programs' own taken.
constexpr char kOpenbox[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme>
    <name>Clearlooks</name><titleLayout>NLIMC</titleLayout>
    <keepBorder>yes</keepBorder><animateIconify>no</animateIconify>
  </theme>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
    <keybind key="A-F10"><action name="ToggleMaximize"/></keybind>
  </keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar Top Right Bottom Left TLCorner TRCorner BRCorner BLCorner">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Top Right Bottom Left TLCorner TRCorner BRCorner BLCorner">
      <mousebind button="Left" action="Drag"><action name="Resize"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
    <context name="Maximize">
      <mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

// The same desktop under fluxbox: click to focus, new windows focused, one
// workspace, no toolbar (nothing stands on the screen beside the windows),
// its window menu on the title bar's right button, and the screen's
// background left alone (else it looks for a program to paint it, and
// shows a message window when it finds none). Its settings are of this
// version, so that it starts no update of them, and stand in its folder of
// the test's home (@), which it would otherwise fill with its defaults.
constexpr char kFluxboxInit[] = R"(session.configVersion: 13
session.screen0.workspaces: 1
session.screen0.toolbar.visible: false
session.screen0.slit.autoHide: true
session.screen0.focusModel: ClickFocus
session.screen0.tabFocusModel: ClickToTabFocus
session.screen0.focusNewWindows: true
session.screen0.clickRaises: true
session.screen0.autoRaise: false
session.screen0.windowPlacement: RowSmartPlacement
session.screen0.allowRemoteActions: false
session.styleFile: /usr/share/fluxbox/styles/Emerge
session.styleOverlay: @/.fluxbox/overlay
session.keyFile: @/.fluxbox/keys
session.appsFile: @/.fluxbox/apps
session.menuFile: @/.fluxbox/menu
session.slitlistFile: @/.fluxbox/slitlist
session.cacheLife: 0
)";
constexpr char kFluxboxKeys[] = R"(OnDesktop Mouse1 :HideMenus
OnWindow Mod1 Mouse1 :MacroCmd {Raise} {Focus} {StartMoving}
OnTitlebar Mouse1 :MacroCmd {Raise} {Focus} {ActivateTab}
OnTitlebar Move1 :StartMoving
OnTitlebar Double Mouse1 :Maximize
OnTitlebar Mouse3 :WindowMenu
OnLeftGrip Move1 :StartResizing bottomleft
OnRightGrip Move1 :StartResizing bottomright
Mod1 F4 :Close
Mod1 F10 :Maximize
)";

// The same desktop under icewm: click to focus and raise, new windows
// focused, no taskbar; Debian's default theme.
constexpr char kIceWMPreferences[] = R"(ShowTaskBar=0
ClickToFocus=1
FocusOnAppRaise=1
RaiseOnFocus=1
RaiseOnClickClient=1
FocusOnMap=1
FocusOnMapTransient=1
PassFirstClickToClient=1
WorkspaceNames=" 1 "
)";
constexpr char kIceWMTheme[] = "Theme=\"default/default.theme\"\n";

std::optional<Window> WindowOn(Display* display, Window window, const char* name) {
  const std::vector<unsigned long> items = PropertyItems(display, window, name, XA_WINDOW);
  if (items.size() != 1) return std::nullopt;
  return static_cast<Window>(items.front());
}

// A manager announces itself once it has taken the screen over: the root
// names its check window, which names itself.
bool Announced(Display* display) {
  const host::XErrorsIgnored ignored;
  const Window root = DefaultRootWindow(display);
  std::optional<Window> check = WindowOn(display, root, "_NET_SUPPORTING_WM_CHECK");
  const bool announced = check && WindowOn(display, *check, "_NET_SUPPORTING_WM_CHECK") == check;
  XSync(display, False);
  return announced;
}

const char* NameOf(Manager manager) {
  switch (manager) {
    case Manager::Openbox: return "Openbox";
    case Manager::Fluxbox: return "Fluxbox";
    case Manager::IceWM: return "IceWM";
    default: return "Bare";
  }
}

// The manager's program, its Debian package, and its command line and
// settings files, with `home` the test's folder for it.
struct Launch {
  const char* Program;
  const char* Package;
  std::vector<std::string> Arguments;
};

Launch Prepare(Manager manager, const TempFolder& home) {
  auto named = [&](const char* text) {
    std::string filled = text;
    for (std::size_t at = filled.find('@'); at != std::string::npos; at = filled.find('@', at)) {
      filled.replace(at, 1, home.Path());
      at += home.Path().size();
    }
    return filled;
  };
  switch (manager) {
    case Manager::Fluxbox:
      home.Write(".fluxbox/init", named(kFluxboxInit));
      home.Write(".fluxbox/keys", kFluxboxKeys);
      home.Write(".fluxbox/overlay", "background: unset\n");
      for (const char* empty : {".fluxbox/apps", ".fluxbox/menu", ".fluxbox/slitlist"}) home.Write(empty, "");
      return {"fluxbox", "fluxbox", {"-rc", home / ".fluxbox/init"}};
    case Manager::IceWM:
      // ICEWM_PRIVCFG names this folder as its settings' (see Start).
      home.Write("preferences", kIceWMPreferences);
      home.Write("theme", kIceWMTheme);
      return {"icewm", "icewm", {"--config=" + (home / "preferences")}};
    default:
      home.Write("rc.xml", kOpenbox);
      return {"openbox", "openbox", {"--config-file", home / "rc.xml", "--sm-disable"}};
  }
}

std::string Tail(const std::string& text) { return text.size() > 400 ? text.substr(text.size() - 400) : text; }

}  // namespace

std::string ManagerName(const ::testing::TestParamInfo<Manager>& info) { return NameOf(info.param); }

void PrintTo(Manager manager, std::ostream* out) { *out << NameOf(manager); }

WindowManager::WindowManager(const std::string& display, Manager kind) {
  const Launch launch = Prepare(kind, Home_);
  Home_.MakeFolder("config");
  Home_.MakeFolder("cache");
  Home_.MakeFolder("data");
  const std::string log = Home_ / "manager.log";
  // Its settings, themes and caches are looked for only in the test's folder and Debian's.
  std::vector<std::string> settings{"DISPLAY=" + display,
                                    "HOME=" + Home_.Path(),
                                    "XDG_CONFIG_HOME=" + (Home_ / "config"),
                                    "XDG_CONFIG_DIRS=" + (Home_ / "config"),
                                    "XDG_CACHE_HOME=" + (Home_ / "cache"),
                                    "XDG_DATA_HOME=" + (Home_ / "data"),
                                    "XDG_DATA_DIRS=/usr/share",
                                    "ICEWM_PRIVCFG=" + Home_.Path()};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = name == "SESSION_MANAGER=";
    for (const std::string& s : settings) replaced = replaced || s.rfind(name, 0) == 0;
    if (!replaced) settings.push_back(entry);
  }
  std::vector<char*> env;
  for (std::string& s : settings) env.push_back(s.data());
  env.push_back(nullptr);
  std::string program = launch.Program;
  std::vector<std::string> arguments = launch.Arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  Pid_ = ::fork();
  if (Pid_ < 0) {
    Why_ = "fork failed";
    return;
  }
  if (Pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // no manager left behind by a test that dies
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    ::execvpe(argv[0], argv.data(), env.data());
    ::_exit(127);
  }
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    Why_ = "the X server " + display + " does not answer";
    return;
  }
  const unsigned long probe = MakeProbe(connection);
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (!(Running_ = Announced(connection) && ManagerAnswers(connection, probe, std::chrono::milliseconds(100))) &&
         std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(Pid_, &status, WNOHANG) == Pid_) {
      ended = true;
      Pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  XCloseDisplay(connection);
  if (Running_) return;
  const std::string name = launch.Program;
  if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    Why_ = name + " is not installed (Debian: apt-get install " + launch.Package + ")";
  } else if (ended) {
    Why_ = name + " ended before it managed the screen: " + Tail(Home_.Read("manager.log"));
  } else {
    Why_ = name + " did not manage the screen in time: " + Tail(Home_.Read("manager.log"));
  }
}

WindowManager::~WindowManager() { Xvfb::Stop(Pid_); }

PrivateScreen::PrivateScreen(Manager manager, const char* screen) : Server_(screen) {
  if (manager != Manager::Bare && !Server_.Display().empty()) {
    Manager_ = std::make_unique<WindowManager>(Server_.Display(), manager);
  }
}

bool PrivateScreen::Ready() const { return !Server_.Display().empty() && (Manager_ == nullptr || Manager_->Running()); }

std::string PrivateScreen::Why() const {
  if (Server_.Display().empty()) return "no Xvfb server could be started";
  if (Manager_ != nullptr && !Manager_->Running()) return Manager_->Why();
  return {};
}

}  // namespace kr::testing
