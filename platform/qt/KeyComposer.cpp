/*
 * Wraps libxkbcommon's compose machinery. The context, the locale's table and a state over that
 * table are built together at the first key that has a keysym, then freed by the destructor. Each
 * Feed moves that state one key on and reports whether the key is held, ends a sequence with
 * composed text, or passes as itself.
 */
#include "platform/qt/KeyComposer.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <vector>

namespace qtui {

KeyComposer::~KeyComposer() {
  // Freed in the reverse of the order they were made: the state is built from the table, and the
  // table from the context.
  xkb_compose_state_unref(State_);
  xkb_compose_table_unref(Table_);
  xkb_context_unref(Context_);
}

std::string KeyComposer::UserLocale() {
  // LC_ALL outranks LC_CTYPE, which outranks LANG; a variable set to an empty string counts as
  // unset.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// An empty name stands for QT_IM_MODULE unset, which leaves Qt on its compose plugin.
bool KeyComposer::PluginComposes(std::string_view requested) { return requested.empty() || requested == "compose"; }

bool KeyComposer::PluginComposes() {
  const char* requested = std::getenv("QT_IM_MODULE");
  return PluginComposes(requested != nullptr ? requested : "");
}

KeyComposer::Fed KeyComposer::Feed(unsigned int keysym) {
  // A key with no keysym passes at once, and does not make the tables load.
  if (keysym == XKB_KEY_NoSymbol) return {};
  if (!Loaded_) {
    // Read when first needed, as the plugin does: a program that is never typed into never reads them.
    Loaded_ = true;
    Context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (Context_ != nullptr) {
      Table_ = xkb_compose_table_new_from_locale(Context_, Locale_.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    }
    if (Table_ != nullptr) State_ = xkb_compose_state_new(Table_, XKB_COMPOSE_STATE_NO_FLAGS);
  }
  if (State_ == nullptr) return {};
  // A modifier (Shift for a capital) neither ends nor cancels a sequence.
  if (xkb_compose_state_feed(State_, keysym) == XKB_COMPOSE_FEED_IGNORED) return {};
  switch (xkb_compose_state_get_status(State_)) {
    case XKB_COMPOSE_COMPOSING:
      return {Step::Held, {}};
    case XKB_COMPOSE_COMPOSED: {
      // A null buffer asks only for the length, which excludes the terminator, so the buffer gets
      // one more zeroed byte for it.
      const int size = xkb_compose_state_get_utf8(State_, nullptr, 0);
      std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
      xkb_compose_state_get_utf8(State_, text.data(), text.size());
      // Reset so that the next key starts a new sequence rather than extending the finished one.
      xkb_compose_state_reset(State_);
      return {Step::Composed, QString::fromUtf8(text.data())};
    }
    case XKB_COMPOSE_CANCELLED:
      // The cancelling key then passes and types itself, while the held dead key types nothing.
      xkb_compose_state_reset(State_);
      return {};
    case XKB_COMPOSE_NOTHING:
      return {};
  }
  return {};
}

}  // namespace qtui
