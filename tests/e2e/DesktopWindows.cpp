// The windows on the screen, as a person sees them: mapped, with a title.

// Before Xlib, whose macros (None, Bool) the test framework trips over.
#include "tests/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tests/e2e/Desktop.h"
#include "platform/host/XErrorsIgnored.h"

namespace kr::e2e {
namespace {

std::vector<Window> Children(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return result;
  result.assign(children, children + count);
  if (children != nullptr) XFree(children);
  return result;
}

Window ParentOf(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  if (children != nullptr) XFree(children);
  return parent;
}

// The bytes or 32-bit items of a property; empty when it is not set.
std::vector<unsigned char> Bytes(Display* display, Window window, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned char> bytes;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1L << 16, False, type, &actual, &format,
                         &items, &after, &data) == Success &&
      data != nullptr && format == 8) {
    bytes.assign(data, data + items);
  }
  if (data != nullptr) XFree(data);
  return bytes;
}

// The 32-bit items of a property of `type`: atoms, or windows.
std::vector<XID> Ids(Display* display, Window window, const char* name, Atom type = XA_ATOM) {
  return kr::testing::PropertyItems(display, window, name, type);
}

// A manager marks the clients it manages with WM_STATE.
bool Managed(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom state = XInternAtom(display, "WM_STATE", False);
  const bool marked = XGetWindowProperty(display, window, state, 0, 2, False, state, &type, &format, &items, &after,
                                         &data) == Success &&
                      type == state;
  if (data != nullptr) XFree(data);
  return marked;
}

// The program's window inside a child of the root: itself on a bare server,
// else the one the manager marked inside its frame.
Window ClientOf(Display* display, Window top, int depth = 0) {
  if (depth == 4 || Managed(display, top)) return top;
  for (Window child : Children(display, top)) {
    Window client = ClientOf(display, child, depth + 1);
    if (Managed(display, client)) return client;
  }
  return top;
}

// Qt names its windows in UTF-8 (_NET_WM_NAME); WM_NAME is the fallback.
std::string Title(Display* display, Window window) {
  std::vector<unsigned char> utf8 = Bytes(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
  if (!utf8.empty()) return std::string(utf8.begin(), utf8.end());
  char* name = nullptr;
  std::string title;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) title = name;
  if (name != nullptr) XFree(name);
  return title;
}

}  // namespace

bool Area::Overlaps(const Area& other) const {
  return X < other.Right() && other.X < Right() && Y < other.Bottom() && other.Y < Bottom();
}

Point CentreOfTwips(long left, long top, long width, long height) {
  auto pixels = [](double twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  return {pixels(static_cast<double>(left) + static_cast<double>(width) / 2),
          pixels(static_cast<double>(top) + static_cast<double>(height) / 2)};
}

Desktop::Desktop(const std::string& display) {
  Display_ = XOpenDisplay(display.c_str());
  if (Display_ == nullptr) return;
  // Before this connection reads the keyboard's map: it reads the Spanish one.
  if (const std::string failed = UseSpanishKeyboard(display); !failed.empty()) {
    XCloseDisplay(Display_);
    Display_ = nullptr;
    throw std::runtime_error(failed);
  }
  // Told of every window as it is made, moved, framed and mapped.
  // The root is also where a program answers a ping (KeysTakenIn).
  XSelectInput(Display_, DefaultRootWindow(Display_), SubstructureNotifyMask | StructureNotifyMask);
  int event = 0, error = 0, major = 0, minor = 0;
  HasXTest_ = XTestQueryExtension(Display_, &event, &error, &major, &minor) != 0;
}

Desktop::~Desktop() {
  if (Display_ != nullptr) XCloseDisplay(Display_);
}

std::vector<ScreenWindow> Desktop::Windows() const {
  std::vector<ScreenWindow> windows;
  if (Display_ == nullptr) return windows;
  host::XErrorsIgnored ignored;
  Window root = DefaultRootWindow(Display_);
  for (Window top : Children(Display_, root)) {
    XWindowAttributes frame{};
    if (XGetWindowAttributes(Display_, top, &frame) == 0 || frame.map_state != IsViewable) continue;
    // A window the manager has just taken into its frame is read there, on a later look.
    if (ParentOf(Display_, top) != root) continue;
    const Window w = ClientOf(Display_, top);
    XWindowAttributes a{};
    if (XGetWindowAttributes(Display_, w, &a) == 0 || a.map_state != IsViewable || a.c_class != InputOutput) continue;
    std::string title = Title(Display_, w);
    if (title.empty()) continue;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(Display_, w, root, 0, 0, &x, &y, &child);
    const int border = 2 * frame.border_width;
    windows.push_back({static_cast<unsigned long>(w), title, x, y, a.width, a.height,
                       Area{frame.x, frame.y, frame.width + border, frame.height + border}});
  }
  XSync(Display_, False);
  return windows;
}

std::optional<ScreenWindow> Desktop::Find(std::string_view title) const {
  std::vector<ScreenWindow> windows = Windows();
  for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
    if (w->Title == title) return *w;
  }
  return std::nullopt;
}

void Desktop::ReadArrivals() const {
  const Window root = DefaultRootWindow(Display_);
  XSync(Display_, False);
  XEvent e;
  while (XCheckMaskEvent(Display_, SubstructureNotifyMask, &e)) {
    auto area = [](int x, int y, int width, int height, int border) {
      return Area{x, y, width + 2 * border, height + 2 * border};
    };
    switch (e.type) {
      case CreateNotify:
        if (e.xcreatewindow.parent == root) {
          const XCreateWindowEvent& c = e.xcreatewindow;
          Arrivals_.Now[c.window] = area(c.x, c.y, c.width, c.height, c.border_width);
        }
        break;
      case ConfigureNotify:
        if (e.xconfigure.event == root) {
          const XConfigureEvent& c = e.xconfigure;
          Arrivals_.Now[c.window] = area(c.x, c.y, c.width, c.height, c.border_width);
        }
        break;
      case MapNotify:
        if (e.xmap.event == root && Arrivals_.Now.count(e.xmap.window) != 0) {
          Arrivals_.Mapped.emplace(e.xmap.window, Arrivals_.Now[e.xmap.window]);
        }
        break;
      default:
        break;
    }
  }
}

std::optional<Area> Desktop::FirstShown(std::string_view title) const {
  const std::optional<ScreenWindow> window = Find(title);
  if (!window) return std::nullopt;
  ReadArrivals();
  // The child of the root that holds it: the manager's frame, or itself on a bare server.
  host::XErrorsIgnored ignored;
  const Window root = DefaultRootWindow(Display_);
  Window top = window->Id;
  for (Window up = ParentOf(Display_, top); up != 0 && up != root; up = ParentOf(Display_, top)) top = up;
  const auto mapped = Arrivals_.Mapped.find(top);
  if (mapped == Arrivals_.Mapped.end()) return std::nullopt;
  return mapped->second;
}

std::optional<SizeLimits> Desktop::SizeLimitsOf(const ScreenWindow& window) const {
  if (Display_ == nullptr) return std::nullopt;
  host::XErrorsIgnored ignored;
  // WM_SIZE_HINTS: flags, four unused fields, then the least and the greatest width and height.
  const std::vector<XID> hints = Ids(Display_, window.Id, "WM_NORMAL_HINTS", XA_WM_SIZE_HINTS);
  if (hints.size() < 9 || (hints[0] & (PMinSize | PMaxSize)) == 0) return std::nullopt;
  auto item = [&](std::size_t k) { return static_cast<int>(hints[k]); };
  SizeLimits limits;
  if (hints[0] & PMinSize) {
    limits.MinWidth = item(5);
    limits.MinHeight = item(6);
  }
  limits.MaxWidth = (hints[0] & PMaxSize) ? item(7) : std::numeric_limits<int>::max();
  limits.MaxHeight = (hints[0] & PMaxSize) ? item(8) : std::numeric_limits<int>::max();
  return limits;
}

std::vector<std::string> Desktop::AllowedActions(const ScreenWindow& window) const {
  std::vector<std::string> names;
  if (Display_ == nullptr) return names;
  host::XErrorsIgnored ignored;
  for (Atom action : Ids(Display_, window.Id, "_NET_WM_ALLOWED_ACTIONS")) {
    char* name = XGetAtomName(Display_, action);
    if (name == nullptr) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

bool Desktop::AsksForMaximise(const ScreenWindow& window) const {
  if (Display_ == nullptr) return true;
  host::XErrorsIgnored ignored;
  // _MOTIF_WM_HINTS: flags, functions, decorations...; an "all" bit turns
  // the rest of its field into what is left out.
  constexpr unsigned long kFunctions = 1, kDecorations = 2, kAll = 1, kMaximiseFunction = 16,
                          kMaximiseButton = 64;
  const std::vector<XID> hints = Ids(Display_, window.Id, "_MOTIF_WM_HINTS", AnyPropertyType);
  if (hints.size() < 3) return true;
  auto offers = [&](unsigned long flag, unsigned long field, unsigned long bit) {
    if ((hints[0] & flag) == 0) return true;
    return ((hints[field] & kAll) != 0) != ((hints[field] & bit) != 0);
  };
  return offers(kFunctions, 1, kMaximiseFunction) || offers(kDecorations, 2, kMaximiseButton);
}

std::vector<std::string> Desktop::StatesOf(const ScreenWindow& window) const {
  std::vector<std::string> names;
  if (Display_ == nullptr) return names;
  host::XErrorsIgnored ignored;
  for (Atom state : Ids(Display_, window.Id, "_NET_WM_STATE")) {
    char* name = XGetAtomName(Display_, state);
    if (name == nullptr) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

bool Desktop::MenuOpen() const {
  if (Display_ == nullptr) return false;
  host::XErrorsIgnored ignored;
  const Atom dropDown = XInternAtom(Display_, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False);
  const Atom popUp = XInternAtom(Display_, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
  bool open = false;
  const Window root = DefaultRootWindow(Display_);
  // A manager keeps a window of its own mapped off the screen, outside its control, to tell it runs.
  const std::vector<XID> check = Ids(Display_, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  const Area screen = ScreenArea();
  for (Window w : Children(Display_, root)) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(Display_, w, &a) == 0 || a.map_state != IsViewable) continue;
    if (std::find(check.begin(), check.end(), w) != check.end() || !screen.Overlaps({a.x, a.y, a.width, a.height})) {
      continue;
    }
    // Some managers' frames are pop-ups of their own too (fluxbox's, icewm's): a frame holds a window it manages.
    if (Managed(Display_, ClientOf(Display_, w))) continue;
    open = open || a.override_redirect;  // a dropped-down list is a pop-up of no declared type
    for (Atom type : Ids(Display_, w, "_NET_WM_WINDOW_TYPE")) open = open || type == dropDown || type == popUp;
  }
  XSync(Display_, False);
  return open;
}

bool Desktop::HasFocus(const ScreenWindow& window) const {
  if (Display_ == nullptr) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(Display_, &focus, &revert);
  return focus == static_cast<Window>(window.Id);
}

}  // namespace kr::e2e
