/*
 * Lets the user pick a list variable and hands its folder and name back through two strings of the
 * caller. The list box fills itself when constructed, first from the user folders and then from
 * the system folder, and its rows carry the folder and name beside the text they show. A click on
 * OK copies those two out of the selected row before the base dialog handles the click. The dialog
 * constructed last can be reached through RunningListSelection until it is destroyed.
 */
#include "apps/more/financial/list_selection_dialog.h"

#include <cstring>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/input/keyword_table.h"
#include "apps/more/financial/financial_page.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"

namespace {

constexpr uint32_t kMsgTitle = 2139;
constexpr uint32_t kMsgListVariables = 2140;
constexpr uint32_t kMsgNote = 2141;
constexpr uint16_t kDialogStyle = 0x0424;
constexpr uint16_t kItemStyle = 0xA041;
constexpr uint16_t kListStyle = 2;
// The user folders' slots of the folder table, walked from the last.
constexpr uint8_t kFirstUserFolder = 2;
constexpr uint8_t kLastUserFolder = 89;
// The system lists list1 to list6.
constexpr uint16_t kFirstSystemList = 0xE45D;
constexpr uint16_t kLastSystemList = 0xE462;

ListSelectionDialog* g_running = nullptr;


// Copies a fixed-size name that need not end in a zero: eight used bytes out of eight give eight
// characters.
std::string NameOf(const char* bytes, size_t size) {
  size_t n = 0;
  while (n < size && bytes[n] != 0) ++n;
  return std::string(bytes, n);
}

void Fill(QVListSelection* list) {
  uint16_t id = 1;
  // One static buffer serves all the queries below and each query reuses it, so a row must be
  // copied out before the next one runs.
  static char names[kMaxListedItems][9];
  for (int index = kLastUserFolder; index >= kFirstUserFolder; --index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != 0 || entry == nullptr) continue;
    const std::string folder = NameOf(reinterpret_cast<const char*>(entry + McsFolderEntry::kName), kMcsNameSize);
    if (folder.empty()) continue;
    // List variables, then expressions whose value is a list (Main's store
    // keeps {1,2}⇒a so).
    for (const uint8_t type : {kMcsTypeList, kElementImage}) {
      const uint32_t count = McsListItemsOfType(folder.c_str(), type, names);
      for (uint32_t i = 0; i < count; ++i) {
        const std::string name = NameOf(names[i], 8);
        // Only the second type needs the value test; an entry of the list type is taken as it is.
        if (name.empty() || (type != kMcsTypeList && CasItemHoldsList(folder.c_str(), name.c_str()) == 0)) continue;
        const std::string text = folder + "\\" + name;
        list->AddChildToEnd(new ListPrompt(text.c_str(), folder.c_str(), name.c_str(), id++), false);
      }
    }
  }
  uint8_t* systemEntry = nullptr;
  // The user folders' rows are already in the list by now, so without a system folder it just ends
  // with them.
  if (McsFindFolder("system", &systemEntry, nullptr) != 0) return;
  const uint32_t count = McsListItemsOfType("system", kMcsTypeList, names);
  for (uint32_t i = 0; i < count; ++i) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(names[i]);
    // The name's first two bytes form the token, high byte first: 0xE4, 0x5D gives 0xE45D, list1.
    // The third byte must be 0, which keeps out longer names that begin with the same pair.
    const uint16_t token = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    if (token < kFirstSystemList || token > kLastSystemList || bytes[2] != 0) continue;
    char keyword[32] = {};
    if (!KeywordName(token, keyword)) continue;
    // The row shows the keyword but keeps the raw token bytes as its name, and those are what
    // GetSelection returns.
    list->AddChildToEnd(new ListPrompt(keyword, "system", NameOf(names[i], 8).c_str(), id++), false);
  }
}

}  // namespace

ListPrompt::ListPrompt(const char* text, const char* folder, const char* name, uint16_t promptId)
    : PegComboBoxItemPrompt(0, 0, text, promptId, kItemStyle, nullptr), folder_(folder), name_(name) {}

QVListSelection::QVListSelection(const PegRect& rect, uint16_t listId, uint16_t listStyle)
    : PegComboBox(rect, listId, listStyle) {
  Fill(this);
  SetScrollMode(kScrollVAuto);
}

// With no row selected it returns false and leaves both strings as they were.
bool QVListSelection::GetSelection(std::string* folder, std::string* name) {
  auto* item = dynamic_cast<ListPrompt*>(GetSelected());
  if (item == nullptr) return false;
  *folder = item->GetFolder();
  *name = item->GetName();
  return true;
}

ListSelectionDialog::ListSelectionDialog(std::string* folder, std::string* name)
    : QVDialog(QVDialogSize{1, 1}, FinancialText(kMsgTitle), nullptr, kDialogStyle, 0), folder_(folder), name_(name) {
  // Must come before the layout below, which looks up the OK button to find the lower limit.
  AddStandardButtons(kDialogStyle, 0);
  auto* prompt = new PegPrompt(I16(client.left + 20), I16(client.top + 20), FinancialText(kMsgListVariables), 0,
                               0x4041, PegGetDefaultFont());
  AddChild(prompt, false);
  PegThing* ok = FindChildById(kButtonOk, false);
  const int16_t okTop = ok != nullptr ? ok->outer.top : I16(client.bottom - 41);
  const int16_t listTop = I16(prompt->outer.bottom + 10);
  // The list takes half of the height left above the button: listTop 50 and okTop 200 give 50 +
  // 140 / 2 = 120, and the note then runs from 140 to 180.
  const int16_t listBottom = I16(listTop + (okTop - 10 - listTop) / 2);
  selection_ = new QVListSelection(PegRect::Make(client.left + 20, listTop, client.right - 20, listBottom),
                                   kListSelectionId, kListStyle);
  AddChild(selection_, false);
  auto* note = new PegTextBox(PegRect::Make(client.left + 20, listBottom + 20, client.right - 20, okTop - 20), 1000,
                              0x0441, FinancialText(kMsgNote), kTextBoxNoLimit);
  note->RemoveStatus(kStatusAcceptsFocus);
  AddChild(note, false);
  g_running = this;
}

ListSelectionDialog::~ListSelectionDialog() {
  // Cleared only by the dialog it points to, so destroying an older one does not hide a newer one.
  if (g_running == this) g_running = nullptr;
}

int32_t ListSelectionDialog::HandleMessage(const PegMessage& message) {
  // The result of GetSelection is not tested: OK without a selection still reaches the base
  // dialog, with the caller's strings unchanged.
  if (message.type == PegSignalType(kButtonOk, kSignalClicked) && selection_ != nullptr)
    selection_->GetSelection(folder_, name_);
  return QVDialog::HandleMessage(message);
}

ListSelectionDialog* RunningListSelection() { return g_running; }
