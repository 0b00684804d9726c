/*
 * Fills the Program windows' two combo boxes from the folder table and from the item names of the
 * current program folder. The derived Fill methods build their own table, pass its text pointers
 * to Refill, and then choose a selection through SelectItem. As the items point into those tables,
 * the old items must be cleared before the table's contents change.
 */
#include "apps/program/lists/prog_combo_boxes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "guikit/core/peg_window.h"
#include "storage/memory/item_services.h"

namespace {

constexpr uint16_t kProgItemPromptStyle = 0x8041;

// Anything that is not a prompt, and a prompt without text, yields "", so callers can compare the
// result without a null test.
const char* PromptText(PegThing* thing) {
  if (thing == nullptr || thing->type_code != kTypePrompt) return "";
  const char* text = static_cast<PegPrompt*>(thing)->DataGet();
  return text != nullptr ? text : "";
}

}  // namespace

bool SelectComboItemByText(PegComboBox* box, const char* text) {
  if (box == nullptr || text == nullptr) return false;
  PegThing* start = box->GetSelected();
  // The search does not wrap round: with B selected in A, B, C, looking for A returns false and B
  // stays selected.
  for (PegThing* c = start != nullptr ? start : box->first_child; c != nullptr; c = c->next) {
    if (!PegList::IsItem(c) || std::strcmp(PromptText(c), text) != 0) continue;
    if (auto* list = dynamic_cast<ProgListComboBox*>(box)) {
      list->SelectItem(c);
    } else {
      box->SetSelected(c);
    }
    return true;
  }
  return false;
}

void ProgListComboBox::SelectItem(PegThing* item) {
  // An item that is not a child of this box counts as none, and the field is then emptied.
  selected_ = item != nullptr && item->parent == this ? item : nullptr;
  if (Field() != nullptr) {
    Field()->SetText(selected_ != nullptr ? PromptText(selected_) : "");
    Field()->Invalidate();
  }
}

const char* ProgListComboBox::SelectedText() { return PromptText(selected_); }

const char* ProgListComboBox::ShownText() {
  const char* text = Field() != nullptr ? Field()->DataGet() : nullptr;
  return text != nullptr ? text : "";
}

void ProgListComboBox::Place(int16_t left, int16_t right, int16_t dropBottom) {
  // The open height follows the rectangle the box is given; the closed box
  // goes back to one line.
  PegComboBox::Resize(PegRect::Make(left, outer.top, right, dropBottom));
  CloseQuietly();
}

void ProgListComboBox::Refill(const std::vector<const char*>& texts) {
  Clear();
  SetScrollMode(kScrollVAuto);
  uint16_t id = 1;
  for (const char* text : texts)
    AddChildToEnd(new PegComboBoxItemPrompt(0, 0, text, id++, kProgItemPromptStyle, nullptr), false);
}

ProgFolderComboBox::ProgFolderComboBox(const PegRect& rect, uint16_t id, uint16_t style)
    : ProgListComboBox(rect, id, style) {
  Fill();
}

void ProgFolderComboBox::Fill() {
  folderTable_.assign(kProgFolderRecordCount, ProgFolderRecord{});
  // The items point into the table: they go before it is refilled.
  Clear();
  ListProgramFolders(folderTable_.data(), true);
  std::vector<const char*> texts;
  // The table was filled with empty records first, so the first empty name marks the end of the
  // folders listed.
  for (const ProgFolderRecord& r : folderTable_) {
    if (r.name[0] == 0) break;
    texts.push_back(r.name);
  }
  Refill(texts);
  char current[9] = {};
  GetCurrentProgFolder(current);
  PegThing* pick = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (!IsItem(c)) continue;
    // The first item is the fallback until a name matches the current program folder.
    if (pick == nullptr) pick = c;
    if (std::strncmp(PromptText(c), current, 8) == 0) {
      pick = c;
      break;
    }
  }
  SelectItem(pick);
  Invalidate();
}

ProgFileComboBox::ProgFileComboBox(const PegRect& rect, uint16_t id, uint16_t style, uint32_t kind)
    : ProgListComboBox(rect, id, style) {
  Fill(kind, nullptr);
}

int32_t ProgFileComboBox::Fill(uint32_t kind, const char* keep) {
  // The name is copied into a string first: keep or the selected text may point into nameSlots_,
  // which is cleared just below.
  std::string kept = keep != nullptr && keep[0] != 0 ? std::string(keep, strnlen(keep, 8)) : SelectedText();
  Clear();
  names_.clear();
  nameSlots_.clear();
  char folder[9] = {};
  if (int32_t code = GetCurrentProgFolder(folder)) return code;
  uint32_t expected = 0;
  const uint32_t room = CountProgItems(kind) + 1;
  // One slot more than the count, 9 bytes for 8 characters and a NUL: 3 items take 4 slots, or 36
  // zeroed bytes.
  nameSlots_.assign(static_cast<size_t>(std::min<uint32_t>(room, kMaxListedItems + 1)) * 9, 0);
  auto* slots = reinterpret_cast<char(*)[9]>(nameSlots_.data());
  const uint32_t found = std::min<uint32_t>(CollectProgItems(kind, slots, &expected), kMaxListedItems);
  // names_ points into nameSlots_, which must not be resized from here on while the items exist.
  for (uint32_t i = 0; i < found; ++i) names_.push_back(slots[i]);
  Refill(names_);
  PegThing* pick = nullptr;
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (IsItem(c) && std::strncmp(PromptText(c), kept.c_str(), 8) == 0 && std::strlen(PromptText(c)) == kept.size()) {
      pick = c;
      break;
    }
  }
  // The kept name may be gone from the folder; the first item then takes over. In an empty list
  // pick stays null and SelectItem blanks the field.
  if (pick == nullptr) {
    for (PegThing* c = first_child; c != nullptr && pick == nullptr; c = c->next)
      if (IsItem(c)) pick = c;
  }
  SelectItem(pick);
  Invalidate();
  // By now the box already shows the names that were found, even when 95 is returned.
  return found < expected ? 95 : 0;
}
