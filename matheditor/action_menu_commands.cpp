/*
 * Turns a click in the action menu into text typed in the focused math window. The message is
 * filtered by range and signal, matched to a menu entry, and the entry's keyword is framed and
 * inserted. A true result means the message was recognised, not that text was inserted.
 */
#include "matheditor/action_menu_commands.h"

#include <cstdio>
#include <cstring>

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "matheditor/generated/action_menu.h"
#include "matheditor/math_window.h"
#include "storage/objects/qv_string.h"

namespace {

// Menus nest three deep; a deeper table is not walked.
constexpr int kMenuDepthLimit = 8;

// Searches depth first, a submenu before its own entry, and the first match wins. Entries with id
// 0 never match.
const PegMenuDescription* FindItem(const PegMenuDescription* table, uint16_t messageType, int depth) {
  if (table == nullptr || depth > kMenuDepthLimit) return nullptr;
  for (const PegMenuDescription* e = table; !IsMenuTableEnd(*e); ++e) {
    if (e->submenu != nullptr) {
      if (const PegMenuDescription* hit = FindItem(e->submenu, messageType, depth + 1)) return hit;
    }
    if (e->id != 0 && PegSignalType(e->id, kSignalClicked) == messageType) return e;
  }
  return nullptr;
}

}  // namespace

const PegMenuDescription* ActionMenuDescription() { return kActionMenuDescription; }

// Id 400 with keyword "k" gives " k ", 413 gives "k ", 425 gives "k" and other ids "k(". Text too
// long for size is cut but still terminated.
void ActionMenuCommandText(uint16_t id, const char* keyword, char* out, uint32_t size) {
  if (size == 0) return;
  const char* before = "";
  const char* after = "(";
  if (id >= 399 && id <= 401) {
    before = " ";
    after = " ";
  } else if (id == 413 || id == 424 || id == 426) {
    after = " ";
  } else if (id == 425) {
    after = "";
  }
  std::snprintf(out, size, "%s%s%s", before, keyword != nullptr ? keyword : "", after);
}

bool InsertMenuCommand(MathWindowQV* window, const PegMenuDescription* table, uint16_t messageType) {
  const PegMenuDescription* item = FindItem(table, messageType, 0);
  if (item == nullptr) return false;
  // Items labelled by a message (Clear All Variables) have no keyword to type.
  if (window != nullptr && item->text != nullptr && item->text[0] != '\0') {
    char text[64];
    ActionMenuCommandText(item->id, item->text, text, sizeof text);
    window->InsertText(QVString(text));
  }
  return true;
}

bool InsertActionMenuCommand(PegThing* focus, uint16_t messageType) {
  if (messageType < kActionMenuFirstType || messageType > kActionMenuLastType) return false;
  // Each id owns 16 consecutive message types, so the remainder is the signal.
  if ((messageType - kMsgFirstSignal) % 16u != kSignalClicked) return false;
  if (focus != nullptr && (focus->type_code == kTypeMathWindow || focus->type_code == kTypeNotebookMathWindow)) {
    if (auto* window = dynamic_cast<MathWindowQV*>(focus)) InsertMenuCommand(window, ActionMenuDescription(), messageType);
  }
  return true;
}
