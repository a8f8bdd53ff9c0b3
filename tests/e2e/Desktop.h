//===- Desktop.h - A person's hands and eyes on an X server ---------------===//
//
// What a person does at the screen, done through the X server itself: the
// windows on screen found by their titles, clicks and keys sent as real
// input events through the XTEST extension (so they travel the same way as
// a keyboard's and a mouse's, through Qt's event handling to the model), and
// pictures of the whole screen. The keyboard is a Spanish one, as the users'
// are: the server's layout is set to "es", and an accented letter is typed
// with its dead key (´ then e), which the program's input method composes.
//
//   Desktop desktop(":7");
//   std::optional<ScreenWindow> w = desktop.Find("Consulta de Bancos");
//   desktop.Click(*w, CentreOfTwips(5640, 3240, 1215, 375));
//   desktop.Press("alt+d");
//   desktop.Type("10401234565");
//
//===----------------------------------------------------------------------===//
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace kr::e2e {

/// A point in pixels.
struct Point {
  int X = 0;
  int Y = 0;
};

/// The centre of a control placed in twips (15 to a pixel), as the model
/// places it inside its window's client area.
Point CentreOfTwips(long left, long top, long width, long height);

/// A rectangle of the screen, in pixels.
struct Area {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
  /// True when the two share a pixel.
  bool Overlaps(const Area& other) const;
};

/// The least and greatest size of its client area that a window asks a
/// window manager to keep (its WM_NORMAL_HINTS), in pixels.
struct SizeLimits {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

/// A top-level window mapped on the screen.
struct ScreenWindow {
  unsigned long Id = 0;  // the program's own window, the client
  std::string Title;     // UTF-8
  int X = 0;             // where its client area lies on the screen
  int Y = 0;
  int Width = 0;
  int Height = 0;
  /// The window with the frame a window manager draws around it (its title
  /// bar and borders); the client area itself on a bare server.
  Area Frame;

  Area Client() const { return {X, Y, Width, Height}; }
};

class Desktop {
 public:
  /// Connects to the display named `display` (":7"), whose keyboard it makes
  /// a Spanish one; Connected() tells whether it could connect. Throws
  /// std::runtime_error when the layout cannot be set (setxkbmap, of
  /// x11-xkb-utils, failed): typing would then test another keyboard.
  explicit Desktop(const std::string& display);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool Connected() const { return Display_ != nullptr; }
  /// True when the server has the XTEST extension the input goes through.
  bool CanSendInput() const { return HasXTest_; }

  // --- Eyes ---

  /// The mapped top-level windows that have a title, bottom first: the
  /// programs' own windows, inside a window manager's frames when one runs.
  std::vector<ScreenWindow> Windows() const;
  /// The mapped window titled exactly `title`, the topmost of several.
  std::optional<ScreenWindow> Find(std::string_view title) const;
  /// Where the mapped window titled `title` stood as it appeared: its frame
  /// (as ScreenWindow::Frame) when it was first mapped, since this desktop
  /// was opened; nothing when it was not seen to appear.
  std::optional<Area> FirstShown(std::string_view title) const;
  /// The least and greatest size `window` asks for; nothing when it asks
  /// for neither.
  std::optional<SizeLimits> SizeLimitsOf(const ScreenWindow& window) const;
  /// What the window manager offers the user to do with `window`, by the
  /// names it gives them ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"...):
  /// nothing on a bare server.
  std::vector<std::string> AllowedActions(const ScreenWindow& window) const;
  /// True when `window` tells a window manager that it may be maximised: its
  /// Motif hints offer the function or the title bar's button, or it gives none.
  bool AsksForMaximise(const ScreenWindow& window) const;
  /// The states a window manager gives `window` (_NET_WM_STATE), by their
  /// names ("_NET_WM_STATE_FULLSCREEN"...).
  std::vector<std::string> StatesOf(const ScreenWindow& window) const;
  /// True while a pop-up menu (a menu bar's or a context menu) or a dropped-down list is open.
  bool MenuOpen() const;
  /// True when the keyboard's input goes to `window`.
  bool HasFocus(const ScreenWindow& window) const;
  /// Saves the whole screen as a PNG file; false when it could not.
  bool SaveScreen(const std::string& path) const;
  /// The whole screen, from its top-left corner.
  Area ScreenArea() const;
  /// The screen's pixels, 32 bits each, row by row (empty when unreadable).
  std::vector<unsigned int> ScreenPixels() const;
  /// The screen's pixels inside `area` (which lies on the screen), row by row.
  std::vector<unsigned int> PixelsIn(const Area& area) const;

  // --- Hands ---

  /// Moves the pointer to `at` inside `window` and clicks `button` (1 left,
  /// 3 right). Under a window manager, answers once the manager has let the
  /// click through to the window: it holds a click until it has focused and
  /// raised the window, and keys sent meanwhile would overtake it.
  void Click(const ScreenWindow& window, Point at, int button = 1);
  /// Presses the left button at `from` and lets it go at `to`, both counted
  /// from the corner of `window`'s client area (a point of its frame lies
  /// outside it), moving the pointer between them as a hand does; answers
  /// once a window manager has handled it all.
  void Drag(const ScreenWindow& window, Point from, Point to);
  /// Moves the pointer to `at` inside `window` and turns the wheel there
  /// one notch at a time: down for `notches` above 0, up below (buttons 5
  /// and 4); to the right and to the left when `sideways` (buttons 7 and 6).
  void Wheel(const ScreenWindow& window, Point at, int notches, bool sideways = false);
  /// Asks `window` to close, as a window manager does when its close box is
  /// clicked (WM_DELETE_WINDOW), with a manager running or without one.
  void Close(const ScreenWindow& window);
  /// Asks the window manager to add the state `state` ("_NET_WM_STATE_FULLSCREEN",
  /// or "_NET_WM_STATE_MAXIMIZED" for both maximised ones) to `window`, as
  /// its window menu does; answers once the manager has handled it.
  void AskState(const ScreenWindow& window, std::string_view state);
  /// Asks the window manager to minimise `window`, as its minimise button
  /// does (WM_CHANGE_STATE); answers once the manager has handled it.
  void Minimise(const ScreenWindow& window);
  /// Asks the window manager to give `window` the keyboard, as a taskbar
  /// does (_NET_ACTIVE_WINDOW); answers once the manager has handled it.
  void Activate(const ScreenWindow& window);
  /// Types `text` (UTF-8) key by key, with Shift or AltGr where a character
  /// needs them, as on the Spanish keyboard: ñ with its own key, á as the
  /// dead key ´ and then a, Ü as Shift+¨ and then Shift+u. Only a character
  /// that no key or dead key types (^ alone, a letter of another alphabet)
  /// is given a spare key of its own.
  void Type(std::string_view text);
  /// Presses one key with its modifiers and lets them go: "Tab", "Return",
  /// "Escape", "shift+Tab", "alt+d", "ctrl+F4", "F1", "Down", "a".
  void Press(std::string_view chord);
  /// Keys go at a person's pace: Type and Press send a key only once the
  /// program with the keyboard has taken in the one before. A program of
  /// this very process (a test's own window) handles its events only in
  /// `run`, which the waits call meanwhile.
  void WhileWaiting(std::function<void()> run) { WhileWaiting_ = std::move(run); }
  /// Keys typed in a burst, as a fast user types them: inside `keys`, Type
  /// and Press send each key at once, without waiting for the program to
  /// take in the one before, so the program finds them queued together.
  /// Answers once the program has read them all; the usual pace follows.
  /// Keys typed while the program is stopped (testing::Stalled) go this way,
  /// the stall ended inside `keys`:
  ///
  ///   desktop.Together([&] {
  ///     testing::Stalled stalled(pid);
  ///     desktop.Type("José");
  ///   });
  void Together(const std::function<void()>& keys);

 private:
  struct KeyOf {
    unsigned char Code = 0;
    bool Shift = false;
    bool AltGr = false;
  };
  /// Sets the server's keyboard layout to the Spanish one; what failed, empty when it is set.
  static std::string UseSpanishKeyboard(const std::string& display);
  /// The key, and the modifiers it needs, that types `keysym` on the layout; nothing when none does.
  std::optional<KeyOf> KeyOnLayout(unsigned long keysym);
  /// The key that types `keysym`: the layout's, else a spare one given it.
  KeyOf FindKey(unsigned long keysym);
  /// The keys that type `c`: its own, or dead keys and its letter; empty when the layout has none.
  std::vector<KeyOf> KeysOf(char32_t c);
  unsigned char GiveSpareKey(unsigned long keysym);
  /// Presses and lets go `key` with its Shift and AltGr.
  void Stroke(const KeyOf& key);
  void SendKey(unsigned char code, bool down);
  /// After a key sent while `focus` had the keyboard: waits until it is
  /// taken in, or inside Together remembers who reads it.
  void Paced(unsigned long focus);
  /// Waits until the program of `window` has read every key sent to it so
  /// far: it answers a ping sent after them (_NET_WM_PING, which every Qt
  /// window answers as it reads its events, in their order), or the window
  /// is gone.
  void KeysTakenIn(unsigned long window);
  void Flush();
  /// Waits until a running window manager has handled every event sent
  /// before (testing::ManagerAnswers).
  void AwaitManager();
  /// Sends the window manager a request about `window` (a client message
  /// of type `type` with `data`), and waits until it has handled it.
  void AskManager(const ScreenWindow& window, const char* type, std::initializer_list<long> data);

  /// Takes in what the server told of the root's children since: where
  /// each stands, and where each was first mapped.
  void ReadArrivals() const;

  struct Arrivals {
    std::map<unsigned long, Area> Now;     // each child of the root, where it last stood
    std::map<unsigned long, Area> Mapped;  // each, where it stood when first mapped
  };

  _XDisplay* Display_ = nullptr;
  mutable Arrivals Arrivals_;
  bool HasXTest_ = false;
  unsigned long Probe_ = 0;  // an unmapped window of ours that the manager is asked to resize
  std::map<unsigned long, unsigned char> Given_;  // keysyms given a spare key
  long Pings_ = 0;                                // pings sent, each one's mark
  int Together_ = 0;                              // how deep inside Together
  std::vector<unsigned long> Burst_;              // the windows the burst's keys went to
  std::function<void()> WhileWaiting_;
};

}  // namespace kr::e2e
