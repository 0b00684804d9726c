// The Program editor's keyword menus: the entries of the Ctrl, I/O and Misc
// menus (command ids 3025 to 3270) and the text a pick inserts, the keyword
// followed by "(" or a blank, or with blanks around it, by its suffix kind.
#pragma once

#include <cstdint>

struct PegMenuDescription;

// One row of the keyword-suffix table.
struct ProgKeywordSuffix {
  const char* keyword;
  uint8_t kind;  // 0 bare, 1 "(" after, 2 a blank after, 3 a blank before and after
};

inline constexpr uint16_t kProgFirstKeywordId = 3025;
inline constexpr uint16_t kProgLastKeywordId = 3270;
inline constexpr uint32_t kProgKeywordTextLimit = 99;

// The editor's menu bar description.
const PegMenuDescription* ProgEditorMenuDescription();
// The entry of a keyword command id, searched depth first in the menu the id
// belongs to (Ctrl 3025-3064, I/O 3066-3129, Misc 3131-3270); null when the
// id names no keyword entry.
const PegMenuDescription* FindProgKeywordEntry(uint16_t id);
// The keyword's suffix kind (0 when no row has it); reduced selects the
// kinds of the model without symbolic algebra.
uint8_t ProgKeywordSuffixKind(const char* keyword, bool reduced);
// The text a pick of the id inserts (at most 99 bytes and a NUL into out);
// false when the id names no keyword entry.
bool ProgKeywordInsertText(uint16_t id, char out[kProgKeywordTextLimit + 1]);
