//===- KeyComposer.h - Dead keys and Compose sequences, in key order -----===//
//
// Qt's own input method of an X desktop, its compose plugin (the one a
// desktop without another input method gets), composes a dead key and its
// letter as it reads them from the X server, and hands the letter to the box
// at once, ahead of the keys read with it but not yet delivered: a program
// that reads its keys late gets "ÉJOS" for "JOSÉ". Where that plugin is the
// input method, the windows compose instead, as each key reaches its box, in
// the order the keys were typed, from the same compose tables (the user's
// locale's, and the user's own Compose file, read through libxkbcommon as
// the plugin reads them); the plugin is then left out of the windows'
// controls. Under another input method (IBus, ...) the windows take what it
// commits, as before.
//
// As the plugin does, a key that ends no sequence (´ then x) cancels it: the
// dead key types nothing and that key types itself.
//
//   KeyComposer composer(KeyComposer::UserLocale());
//   composer.Feed(XK_dead_acute);  // Held
//   composer.Feed(XK_e);           // Composed, "é"
//
//===----------------------------------------------------------------------===//
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <utility>

struct xkb_compose_state;
struct xkb_compose_table;
struct xkb_context;

namespace qtui {

class KeyComposer {
 public:
  /// What a key does to the sequence being typed.
  enum class Step {
    Pass,      // none held it: the key is itself (it may have cancelled one)
    Held,      // it began or went on with one (a dead key, Compose): it types nothing yet
    Composed,  // it ended one: the composed text stands for it
  };
  struct Fed {
    Step What = Step::Pass;
    QString Text;  // the composed text, for Composed
  };

  /// A composer of the compose tables of `locale` ("es_PE.UTF-8"), read at
  /// the first key; one that composes nothing when they cannot be read.
  explicit KeyComposer(std::string locale) : Locale_(std::move(locale)) {}
  ~KeyComposer();
  KeyComposer(const KeyComposer&) = delete;
  KeyComposer& operator=(const KeyComposer&) = delete;

  /// The locale whose tables Qt's compose plugin reads: LC_ALL, LC_CTYPE or
  /// LANG, the first one set, else "C".
  static std::string UserLocale();
  /// Whether Qt's input method is its compose plugin, from the input method
  /// a program is asked to use (QT_IM_MODULE, `requested`): none named or
  /// "compose".
  static bool PluginComposes(std::string_view requested);
  /// Whether this program's input method is Qt's compose plugin.
  static bool PluginComposes();

  /// A key pressed, by the keysym it typed (0: none known; it passes).
  Fed Feed(unsigned int keysym);

 private:
  std::string Locale_;
  bool Loaded_ = false;
  xkb_context* Context_ = nullptr;
  xkb_compose_table* Table_ = nullptr;
  xkb_compose_state* State_ = nullptr;
};

}  // namespace qtui
