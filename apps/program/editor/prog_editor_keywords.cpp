/*
 * Maps a menu command id to its keyword and builds the text to insert for it. The id's range picks
 * one menu of the bar, whose tree is searched for the entry. The entry's text then gets its suffix
 * kind, first from the keyword table and then from the catalog lists, and the kind decides what is
 * put around it. The lookups share only constant tables, but the kinds also depend on whether
 * symbolic algebra is disabled.
 */
#include "apps/program/editor/prog_editor_keywords.h"

#include <initializer_list>
#include <cstring>

#include "algebra/core/input/catalog_lists.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/program/generated/editor_keyword_suffixes.h"
#include "apps/program/generated/editor_menu.h"

namespace {

// The bar's menus in stored order: Misc, I/O, Ctrl, Edit.
constexpr const char* kSeparatorMark = "\xee\x30";

enum : int32_t { kMsgMiscMenu = 1133, kMsgIoMenu = 1034, kMsgCtrlMenu = 1036 };

// An entry with a submenu is only descended into; its own id is never matched.
const PegMenuDescription* FindInTree(const PegMenuDescription* list, uint16_t id) {
  for (const PegMenuDescription* e = list; e != nullptr && !IsMenuTableEnd(*e); ++e) {
    if (e->submenu != nullptr) {
      if (const PegMenuDescription* found = FindInTree(e->submenu, id)) return found;
    } else if (e->id == id) {
      return e;
    }
  }
  return nullptr;
}

const PegMenuDescription* BarMenu(int32_t label) {
  for (const PegMenuDescription* e = kEditorMenuDescription; !IsMenuTableEnd(*e); ++e)
    if (e->catalogue_id == label) return e->submenu;
  return nullptr;
}

// The rows must end with an empty keyword, which stops the scan.
const ProgKeywordSuffix* FindSuffix(const ProgKeywordSuffix* rows, const char* keyword) {
  for (const ProgKeywordSuffix* r = rows; r->keyword[0] != 0; ++r)
    if (std::strcmp(r->keyword, keyword) == 0) return r;
  return nullptr;
}

const CatalogEntry* FindCatalogEntry(uint32_t category, const char* keyword) {
  for (const CatalogEntry* e = CatalogFixedList(category); e != nullptr && e->name[0] != 0; ++e)
    if (std::strcmp(e->name, keyword) == 0) return e;
  return nullptr;
}

}  // namespace

const PegMenuDescription* ProgEditorMenuDescription() { return kEditorMenuDescription; }

// The ids 3065 and 3130 lie between the ranges and give null, as does an entry without text, so
// callers can use the text unchecked.
const PegMenuDescription* FindProgKeywordEntry(uint16_t id) {
  int32_t menu = 0;
  if (id >= 3025 && id <= 3064) {
    menu = kMsgCtrlMenu;
  } else if (id >= 3066 && id <= 3129) {
    menu = kMsgIoMenu;
  } else if (id >= 3131 && id <= 3270) {
    menu = kMsgMiscMenu;
  } else {
    return nullptr;
  }
  const PegMenuDescription* entry = FindInTree(BarMenu(menu), id);
  return entry != nullptr && entry->text != nullptr && entry->text[0] != 0 ? entry : nullptr;
}

// A table row wins over the catalog even when its kind is 0. After that the first catalog list
// holding the name decides, and a style above 3 counts as 0.
uint8_t ProgKeywordSuffixKind(const char* keyword, bool reduced) {
  if (keyword == nullptr || keyword[0] == 0) return 0;
  if (const ProgKeywordSuffix* row =
          FindSuffix(reduced ? kProgEditorExtraSuffixesReduced : kProgEditorExtraSuffixes, keyword))
    return row->kind;
  // The catalog's functions and commands carry the same kinds as their style.
  for (uint32_t category : {uint32_t{kCatalogFunctions}, uint32_t{kCatalogCommands}, uint32_t{kCatalogSystemVariables}})
    if (const CatalogEntry* entry = FindCatalogEntry(category, keyword)) return entry->style <= 3 ? entry->style : 0;
  return 0;
}

bool ProgKeywordInsertText(uint16_t id, char out[kProgKeywordTextLimit + 1]) {
  // Emptied first, so a false return leaves an empty string.
  out[0] = 0;
  const PegMenuDescription* entry = FindProgKeywordEntry(id);
  if (entry == nullptr) return false;
  // The command separator mark labels the statement break the program text
  // holds: a carriage return.
  if (std::strcmp(entry->text, kSeparatorMark) == 0) {
    std::strcpy(out, "\r");
    return true;
  }
  // For a keyword "Abc", kind 0 gives "Abc", 1 "Abc(", 2 "Abc " and 3 " Abc ".
  const uint8_t kind = ProgKeywordSuffixKind(entry->text, CasIsSymbolicDisabled());
  const char* before = kind == 3 ? " " : "";
  const char* after = kind == 1 ? "(" : kind == 2 || kind == 3 ? " " : "";
  // Whole parts only: a keyword is far shorter than the limit.
  const size_t total = std::strlen(before) + std::strlen(entry->text) + std::strlen(after);
  // Checked before any copying: 99 bytes and the NUL just fill the buffer.
  if (total > kProgKeywordTextLimit) return false;
  std::strcpy(out, before);
  std::strcat(out, entry->text);
  std::strcat(out, after);
  return true;
}
