// Clicks and keys as real input events: XTEST makes the server act as if
// the mouse and the keyboard were used, so Qt receives what a person's
// hands would give it, focus changes and key repeats of the server included.
// The keyboard is the Spanish one: an accented letter is its dead key and
// its letter, composed by the program's input method as a user's would be.

// Qt and the test framework before Xlib, whose macros (None, Bool) they trip over.
#include <QChar>
#include <QString>

#include "tests/support/WindowManager.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/e2e/Desktop.h"
#include "platform/host/XErrorsIgnored.h"
#include "tests/support/WaitLimit.h"

namespace kr::e2e {
namespace {

// The keysym of a Unicode character: Latin-1 ones are their own code, the
// euro its own keysym (the Spanish keyboard's AltGr+E), others Unicode's.
KeySym KeySymOf(char32_t c) {
  if (c == U'\n' || c == U'\r') return XK_Return;
  if (c == U'\t') return XK_Tab;
  if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) return c;
  if (c == 0x20ac) return XK_EuroSign;
  return 0x01000000 | c;
}

// The dead key that puts a combining mark on the letter typed after it.
KeySym DeadKeyOf(char32_t mark) {
  switch (mark) {
    case 0x300: return XK_dead_grave;
    case 0x301: return XK_dead_acute;
    case 0x302: return XK_dead_circumflex;
    case 0x303: return XK_dead_tilde;
    case 0x308: return XK_dead_diaeresis;
    case 0x30a: return XK_dead_abovering;
    case 0x30b: return XK_dead_doubleacute;
    case 0x30c: return XK_dead_caron;
    case 0x327: return XK_dead_cedilla;
    default: return NoSymbol;
  }
}

std::vector<char32_t> Decode(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3f);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The window the keyboard's input goes to now.
Window FocusedWindow(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

KeySym NamedKeySym(std::string_view name) {
  if (name.size() == 1) return KeySymOf(static_cast<unsigned char>(name[0]));
  KeySym sym = XStringToKeysym(std::string(name).c_str());
  if (sym == NoSymbol) throw std::invalid_argument("no key is called " + std::string(name));
  return sym;
}

}  // namespace

std::string Desktop::UseSpanishKeyboard(const std::string& display) {
  const pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::execlp("setxkbmap", "setxkbmap", "-display", display.c_str(), "es", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "setxkbmap was lost";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    return "setxkbmap is not installed (Debian: x11-xkb-utils): the X server's keyboard cannot be made Spanish";
  }
  return "setxkbmap could not make the keyboard of " + display + " a Spanish one";
}

std::optional<Desktop::KeyOf> Desktop::KeyOnLayout(unsigned long keysym) {
  if (keysym == NoSymbol) return std::nullopt;
  // The first level that types it, on any key: none, Shift, AltGr, Shift and AltGr.
  const unsigned int altGr = XkbKeysymToModifiers(Display_, XK_ISO_Level3_Shift);
  int min = 0, max = 0;
  XDisplayKeycodes(Display_, &min, &max);
  for (unsigned int mods : {0U, static_cast<unsigned int>(ShiftMask), altGr, ShiftMask | altGr}) {
    for (int code = min; code <= max; ++code) {
      unsigned int consumed = 0;
      KeySym typed = NoSymbol;
      if (XkbLookupKeySym(Display_, static_cast<KeyCode>(code), mods, &consumed, &typed) && typed == keysym) {
        return KeyOf{static_cast<unsigned char>(code), (mods & ShiftMask) != 0, altGr != 0 && (mods & altGr) != 0};
      }
    }
  }
  return std::nullopt;
}

Desktop::KeyOf Desktop::FindKey(unsigned long keysym) {
  if (auto given = Given_.find(keysym); given != Given_.end()) return {given->second, false, false};
  if (std::optional<KeyOf> key = KeyOnLayout(keysym)) return *key;
  return {GiveSpareKey(keysym), false, false};
}

std::vector<Desktop::KeyOf> Desktop::KeysOf(char32_t c) {
  const KeySym sym = KeySymOf(c);
  if (Given_.count(sym) != 0 || KeyOnLayout(sym)) return {FindKey(sym)};
  // A letter with a mark: the mark's dead key, then the letter (itself maybe marked: ǘ is ´, ¨ and u).
  const QString parts = QChar::decomposition(c);
  if (QChar::decompositionTag(c) != QChar::Canonical || parts.size() != 2) return {};
  const std::optional<KeyOf> dead = KeyOnLayout(DeadKeyOf(parts[1].unicode()));
  if (!dead) return {};
  std::vector<KeyOf> keys = KeysOf(parts[0].unicode());
  if (keys.empty()) return {};
  keys.insert(keys.begin(), *dead);
  return keys;
}

unsigned char Desktop::GiveSpareKey(unsigned long keysym) {
  // A character that neither a key nor a dead key types (^ alone, a letter
  // of another alphabet) gets a key that typed nothing, as a person would
  // switch layouts; the server tells every program of the new mapping
  // before the key arrives.
  int min = 0, max = 0, perKey = 0;
  XDisplayKeycodes(Display_, &min, &max);
  KeySym* map = XGetKeyboardMapping(Display_, static_cast<KeyCode>(min), max - min + 1, &perKey);
  int spare = 0;
  for (int code = max; code >= min && spare == 0 && map != nullptr; --code) {
    bool empty = true;
    for (int level = 0; level < perKey; ++level) empty = empty && map[(code - min) * perKey + level] == NoSymbol;
    bool taken = false;
    for (const auto& given : Given_) taken = taken || given.second == code;
    if (empty && !taken) spare = code;
  }
  if (map != nullptr) XFree(map);
  if (spare == 0) throw std::invalid_argument("no key is free to type keysym " + std::to_string(keysym));
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(Display_, spare, 2, both, 1);
  Flush();
  Given_[keysym] = static_cast<unsigned char>(spare);
  return static_cast<unsigned char>(spare);
}

void Desktop::SendKey(unsigned char code, bool down) { XTestFakeKeyEvent(Display_, code, down ? True : False, 0); }

void Desktop::Flush() { XSync(Display_, False); }

void Desktop::Click(const ScreenWindow& window, Point at, int button) {
  if (Display_ == nullptr) return;
  XTestFakeMotionEvent(Display_, DefaultScreen(Display_), window.X + at.X, window.Y + at.Y, 0);
  Flush();
  XTestFakeButtonEvent(Display_, static_cast<unsigned>(button), True, 0);
  XTestFakeButtonEvent(Display_, static_cast<unsigned>(button), False, 0);
  Flush();
  AwaitManager();
}

void Desktop::AwaitManager() {
  if (Display_ == nullptr) return;
  if (Probe_ == 0) Probe_ = testing::MakeProbe(Display_);
  // Events reach the manager in the order the server made them: it answers after the click.
  testing::ManagerAnswers(Display_, Probe_, testing::kWaitLimit);
}

void Desktop::AskManager(const ScreenWindow& window, const char* type, std::initializer_list<long> data) {
  if (Display_ == nullptr) return;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window.Id;
  request.xclient.message_type = XInternAtom(Display_, type, False);
  request.xclient.format = 32;
  int k = 0;
  for (long item : data) request.xclient.data.l[k++] = item;
  XSendEvent(Display_, DefaultRootWindow(Display_), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &request);
  Flush();
  AwaitManager();
}

void Desktop::AskState(const ScreenWindow& window, std::string_view state) {
  if (Display_ == nullptr) return;
  constexpr long kAdd = 1, kFromTheUser = 2;
  const bool maximised = state == "_NET_WM_STATE_MAXIMIZED";
  const std::string name = maximised ? "_NET_WM_STATE_MAXIMIZED_VERT" : std::string(state);
  const Atom first = XInternAtom(Display_, name.c_str(), False);
  const Atom second = maximised ? XInternAtom(Display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False) : None;
  AskManager(window, "_NET_WM_STATE", {kAdd, static_cast<long>(first), static_cast<long>(second), kFromTheUser});
}

void Desktop::Minimise(const ScreenWindow& window) { AskManager(window, "WM_CHANGE_STATE", {long{IconicState}}); }

void Desktop::Activate(const ScreenWindow& window) {
  constexpr long kFromATaskbar = 2;
  AskManager(window, "_NET_ACTIVE_WINDOW", {kFromATaskbar, CurrentTime, 0});
}

void Desktop::Drag(const ScreenWindow& window, Point from, Point to) {
  if (Display_ == nullptr) return;
  const int screen = DefaultScreen(Display_);
  XTestFakeMotionEvent(Display_, screen, window.X + from.X, window.Y + from.Y, 0);
  Flush();
  XTestFakeButtonEvent(Display_, 1, True, 0);
  Flush();
  AwaitManager();
  // A drag begins once the pointer has moved with the button down; the steps between show the way.
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    XTestFakeMotionEvent(Display_, screen, window.X + from.X + (to.X - from.X) * step / kSteps,
                         window.Y + from.Y + (to.Y - from.Y) * step / kSteps, 0);
    Flush();
    AwaitManager();
  }
  XTestFakeButtonEvent(Display_, 1, False, 0);
  Flush();
  AwaitManager();
}

void Desktop::Wheel(const ScreenWindow& window, Point at, int notches, bool sideways) {
  if (Display_ == nullptr) return;
  XTestFakeMotionEvent(Display_, DefaultScreen(Display_), window.X + at.X, window.Y + at.Y, 0);
  Flush();
  // X tells a notch of the wheel as a click of a button of its own.
  const unsigned button = sideways ? (notches > 0 ? 7 : 6) : (notches > 0 ? 5 : 4);
  for (int i = 0; i < std::abs(notches); ++i) {
    XTestFakeButtonEvent(Display_, button, True, 0);
    XTestFakeButtonEvent(Display_, button, False, 0);
  }
  Flush();
}

void Desktop::Close(const ScreenWindow& window) {
  if (Display_ == nullptr) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.Id;
  event.xclient.message_type = XInternAtom(Display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(Display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(Display_, window.Id, False, NoEventMask, &event);
  Flush();
}

void Desktop::Type(std::string_view text) {
  if (Display_ == nullptr) return;
  for (char32_t c : Decode(text)) {
    std::vector<KeyOf> keys = KeysOf(c);
    if (keys.empty()) keys.push_back(FindKey(KeySymOf(c)));
    for (const KeyOf& key : keys) {
      const Window focus = FocusedWindow(Display_);
      Stroke(key);
      Paced(focus);
    }
  }
}

void Desktop::Together(const std::function<void()>& keys) {
  struct Inside {
    int& Depth;
    explicit Inside(int& depth) : Depth(++depth) {}
    ~Inside() { --Depth; }
  };
  {
    Inside inside(Together_);
    keys();
    if (Together_ > 1) return;
  }
  if (Display_ == nullptr) return;
  // Any window of the program answers once it has read what came before;
  // one the keys closed is passed over, and the window with the keyboard now
  // is asked too.
  std::vector<unsigned long> readers;
  readers.swap(Burst_);
  readers.push_back(FocusedWindow(Display_));
  for (unsigned long window : readers) KeysTakenIn(window);
}

void Desktop::Paced(unsigned long focus) {
  if (Together_ == 0) {
    KeysTakenIn(focus);
  } else if (std::find(Burst_.begin(), Burst_.end(), focus) == Burst_.end()) {
    Burst_.push_back(focus);
  }
}

void Desktop::Stroke(const KeyOf& key) {
  std::vector<unsigned char> held;
  if (key.Shift) held.push_back(FindKey(XK_Shift_L).Code);
  if (key.AltGr) held.push_back(FindKey(XK_ISO_Level3_Shift).Code);
  for (unsigned char code : held) SendKey(code, true);
  SendKey(key.Code, true);
  SendKey(key.Code, false);
  for (auto code = held.rbegin(); code != held.rend(); ++code) SendKey(*code, false);
  Flush();
}

void Desktop::Press(std::string_view chord) {
  if (Display_ == nullptr) return;
  std::vector<unsigned char> held;
  std::string_view rest = chord;
  for (std::size_t plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
       plus = rest.find('+')) {
    std::string_view modifier = rest.substr(0, plus);
    rest.remove_prefix(plus + 1);
    KeySym sym = modifier == "alt"     ? XK_Alt_L
                 : modifier == "ctrl"  ? XK_Control_L
                 : modifier == "shift" ? XK_Shift_L
                                       : NoSymbol;
    if (sym == NoSymbol) throw std::invalid_argument("no modifier is called " + std::string(modifier));
    held.push_back(FindKey(sym).Code);
  }
  const KeyOf key = FindKey(NamedKeySym(rest));
  const Window focus = FocusedWindow(Display_);
  for (unsigned char code : held) SendKey(code, true);
  Stroke(key);
  for (auto code = held.rbegin(); code != held.rend(); ++code) SendKey(*code, false);
  Flush();
  Paced(focus);
}

void Desktop::KeysTakenIn(unsigned long window) {
  if (window == None || window == PointerRoot) return;
  host::XErrorsIgnored ignored;
  const Atom protocols = XInternAtom(Display_, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(Display_, "_NET_WM_PING", False);
  const std::vector<unsigned long> offered = testing::PropertyItems(Display_, window, "WM_PROTOCOLS", XA_ATOM);
  if (std::find(offered.begin(), offered.end(), ping) == offered.end()) return;
  const long mark = ++Pings_;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = protocols;
  request.xclient.format = 32;
  request.xclient.data.l[0] = static_cast<long>(ping);
  request.xclient.data.l[1] = mark;
  request.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(Display_, window, False, NoEventMask, &request);
  Flush();
  // The program answers on the root, once it has read what came before the ping.
  const Window root = DefaultRootWindow(Display_);
  const auto deadline = std::chrono::steady_clock::now() + testing::kWaitLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    XEvent answer;
    while (XCheckTypedWindowEvent(Display_, root, ClientMessage, &answer)) {
      const XClientMessageEvent& a = answer.xclient;
      if (a.message_type == protocols && static_cast<Atom>(a.data.l[0]) == ping && a.data.l[1] == mark) return;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(Display_, window, &attributes) == 0) return;  // gone with the key
    if (WhileWaiting_) WhileWaiting_();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace kr::e2e
