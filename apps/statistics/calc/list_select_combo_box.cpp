/*
 * Builds the list choosers of the statistics dialogs and turns a chosen item back into folder and
 * name. Fill lays out the items and selects one; the subclasses then put their own items in front
 * and select again, because each head item moves the positions behind it. GetSelectedList works
 * from the item's text alone, so the texts written by Fill must stay in the form it parses.
 */
#include "apps/statistics/calc/list_select_combo_box.h"

#include <cstring>
#include <string>

#include "algebra/core/input/keyword_table.h"
#include "guikit/widgets/lists/combo_box.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "storage/objects/calc_text.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kListSelectItemStyle = 0xA041;

// A null array excludes nothing. Since 0 ends the array, id 0 can never be excluded.
bool ListIdExcluded(const uint16_t* excluded, uint16_t id) {
  for (const uint16_t* at = excluded; at != nullptr && *at != 0; ++at)
    if (*at == id) return true;
  return false;
}

bool SameListName(const char* a, const char* b) { return a != nullptr && b != nullptr && TextCollate(a, b) == 0; }

// Copies at most 8 bytes; a longer text becomes the empty text.
void CopyListPart(char out[9], const char* text, size_t length) {
  if (length > 8) length = 0;
  std::memcpy(out, text, length);
  out[length] = 0;
}

}  // namespace

ListSelectComboBox::ListSelectComboBox(const PegRect& rect, uint16_t id) : CalcTextComboBox(rect, id, 2) {}

ListSelectComboBox::ListSelectComboBox(const PegRect& rect, int32_t position, bool withOne, uint16_t id, uint16_t,
                                       const uint16_t* excluded)
    : CalcTextComboBox(rect, id, 2) {
  Fill(position, withOne, excluded, nullptr, nullptr, true);
}

ListSelectComboBox::~ListSelectComboBox() = default;

// FindResidualListItem compares item texts with the result of this function, so Fill has to build
// its texts here too.
std::string ListSelectComboBox::ItemText(const char* folder, const char* name, bool showFolders) {
  const std::string shown = ListNameText(name);
  return showFolders ? std::string(folder) + "\\" + shown : shown;
}

void ListSelectComboBox::AddHeadItem(const char* text, uint16_t itemId) {
  AddChild(new PegComboBoxItemPrompt(0, 0, text, itemId, kListSelectItemStyle, nullptr), false);
}

void ListSelectComboBox::Fill(int32_t position, bool withOne, const uint16_t* excluded, const char* currentFolder,
                              const char* currentName, bool showFolders) {
  // The given position is used as it stands and so already counts a leading "1"; only positions
  // found by the search below get the shift.
  int32_t selection = position;
  bool found = false;
  const bool current = currentFolder != nullptr && currentName != nullptr;
  uint16_t next = 1;
  // Positions count the items appended so far; "1" goes in front later.
  int32_t appended = 0;
  const int32_t shift = withOne ? 1 : 0;
  auto append = [&](const std::string& text, uint16_t itemId) {
    AddChildToEnd(new PegComboBoxItemPrompt(0, 0, text.c_str(), itemId, kListSelectItemStyle, nullptr), false);
    return appended++;
  };
  for (int k = 1; k <= 6; ++k, ++next) {
    // The id is used up although no item is made. With id 3 excluded, list4 keeps id 4 but sits at
    // position 2, or at 3 once "1" is in front.
    if (ListIdExcluded(excluded, next)) continue;
    const int32_t at = append("list" + std::to_string(k), next);
    if (current && SameListName(currentFolder, kStatSystemFolder) && SameListName(currentName, SystemListName(k))) {
      selection = at + shift;
      found = true;
    }
  }
  const int32_t columns = static_cast<int32_t>(ListSysCount());
  for (int32_t c = 1; c <= columns && c <= kListColumns; ++c) {
    char folder[9] = {}, name[9] = {};
    if (!ListSysGetColumn(c, folder, name)) continue;
    bool system = false;
    for (int k = 1; k <= 6; ++k) system = system || SameListName(name, SystemListName(k));
    // The system lists already stand at the front with ids 1 to 6, so their columns take no
    // further id.
    if (system) continue;
    const uint16_t itemId = next++;
    if (ListIdExcluded(excluded, itemId)) continue;
    const int32_t at = append(ItemText(folder, name, showFolders), itemId);
    if (current && SameListName(folder, currentFolder) && SameListName(name, currentName)) {
      selection = at + shift;
      found = true;
    }
  }
  // A current list that no column holds is still offered, as the last item, so that the selection
  // can show it.
  if (!found && current && currentName[0] != 0) {
    const uint16_t itemId = next++;
    if (!ListIdExcluded(excluded, itemId)) selection = append(ItemText(currentFolder, currentName, showFolders), itemId) + shift;
  }
  // "1" takes the last id but the first position, which is what shift has already allowed for.
  if (withOne) AddHeadItem("1", next++);
  // Counts the ids handed out, including excluded ones, so it can exceed the number of items.
  idCount_ = static_cast<uint16_t>(next - 1);
  SetScrollMode(kScrollVAuto);
  SelectPosition(selection);
}

bool ListSelectComboBox::GetSelectedList(char folder[9], char name[9]) {
  folder[0] = name[0] = 0;
  auto* item = static_cast<PegPrompt*>(GetSelected());
  const char* text = item != nullptr ? item->DataGet() : nullptr;
  if (text == nullptr) return false;
  const size_t length = std::strlen(text);
  size_t slash = length;
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte == '\\') {
      slash = i;
      break;
    }
    // A two-byte character's trail byte is never a backslash.
    if (byte >= 0x80 && byte <= 0xFE && i + 1 < length) ++i;
  }
  // "main\abc" gives folder "main" and name "abc"; a text without a backslash, such as "list1",
  // belongs to the system folder.
  if (slash < length) {
    CopyListPart(folder, text, slash);
    CopyListPart(name, text + slash + 1, length - slash - 1);
  } else {
    CopyListPart(folder, kStatSystemFolder, std::strlen(kStatSystemFolder));
    CopyListPart(name, text, length);
  }
  const uint16_t token = KeywordToken(name);
  // A token above 0xFF is stored high byte first: 0xE463 becomes the bytes 0xE4 and 0x63, then the
  // terminator.
  if (token > 0xFF) {
    name[0] = static_cast<char>(token >> 8);
    name[1] = static_cast<char>(token & 0xFF);
    name[2] = 0;
  }
  return std::strcmp(name, "1") == 0;
}

ListOrOffSelectComboBox::ListOrOffSelectComboBox(const PegRect& rect, uint16_t id) : ListSelectComboBox(rect, id) {
  Fill(0, false, nullptr, nullptr, nullptr, true);
  AddHeadItem(shell::MessageTextOr(140, "Off"), kListSelectOffId);
  // Fill selected the first list; with "Off" now in front, position 0 has to be selected anew for
  // the field to show it.
  SelectPosition(0);
}

ListOrOffSelectComboBox::~ListOrOffSelectComboBox() = default;

OnOffListSelectComboBox::OnOffListSelectComboBox(const PegRect& rect, uint16_t id, bool showFolders,
                                                 const uint16_t* excluded)
    : ListSelectComboBox(rect, id) {
  Fill(0, false, excluded, nullptr, nullptr, showFolders);
  // "On" goes in first so that "Off" ends up before it: position 0 is "Off", 1 is "On" and the
  // lists start at 2. SetCalculation reads these positions directly.
  AddHeadItem(shell::MessageTextOr(141, "On"), kListSelectOnId);
  AddHeadItem(shell::MessageTextOr(140, "Off"), kListSelectOffId);
  SelectPosition(0);
}

OnOffListSelectComboBox::~OnOffListSelectComboBox() = default;
