/*
 * Runs one dialog in two modes: saving under a typed name, or opening an item picked from a list.
 * Build lays out the controls and fills them from the folder table, and choosing another folder in
 * open mode refills the item list. OK goes through Accept, which writes the caller's folder and
 * name buffers and lets the message reach QVDialog only when the choice holds. The buffers are
 * also written before that point, so their content counts only after an accepted OK.
 */
#include "plot/table/dialogs/store_dialog.h"

#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_chars.h"
#include "storage/objects/calc_text.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr uint16_t kStoreLabelStyle = 0x41;
constexpr uint16_t kStoreListStyle = 8;
constexpr uint16_t kStoreItemStyle = 0xA041;
constexpr uint16_t kStoreNameStyle = 0x2102;
constexpr uint8_t kStoreKindList = 10, kStoreKindPicture = 77;
constexpr uint32_t kStoreNameBytes = 8;
constexpr uint8_t kStoreScrollAuto = 2;
constexpr int32_t kErrorLocked = 47;
constexpr uint8_t kTypeProtectedBit = 0x40;
constexpr uint8_t kFlagLocked = 0x01;

int16_t Px(int value) { return static_cast<int16_t>(value); }

// The names of the folder's items of the kind, in record order.
template <class Visit>
uint32_t ForEachItemOfKind(const char* folder, uint8_t kind, Visit visit) {
  // A null or unknown folder, or one without a record table, ends here with 0 and no visit, so
  // callers may pass a null folder.
  uint8_t* entry = nullptr;
  if (folder == nullptr || McsFindFolder(folder, &entry, nullptr) != 0 || entry == nullptr) return 0;
  uint32_t address = 0;
  uint16_t count = 0;
  std::memcpy(&address, entry + McsFolderEntry::kRecords, 4);
  std::memcpy(&count, entry + McsFolderEntry::kCount, 2);
  const uint8_t* records = McsAddressToPointer(address);
  if (records == nullptr) return 0;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* record = records + kMcsRecordSize * i;
    if (record[McsItemRecord::kType] != kind) continue;
    // The ninth byte stays zero, so a stored name that fills all 8 bytes still ends properly.
    char name[9] = {};
    std::memcpy(name, record + McsItemRecord::kName, kStoreNameBytes);
    visit(name);
  }
  // This counts the records of every kind, not the visits: a folder of 12 records with 2 of the
  // wanted kind answers 12.
  return count;
}

}  // namespace

// Whole characters are taken while they fit: after seven one-byte characters a two-byte one would
// make 9, so the name stops at 7 bytes. The buffer is zeroed first, which ends the name.
void StoreDialogName(const char* typed, uint8_t kind, char* folder, char* name) {
  size_t at = 0;
  while (typed[at] != 0 && at + static_cast<size_t>(PegCharSize(typed + at)) <= kStoreNameBytes)
    at += static_cast<size_t>(PegCharSize(typed + at));
  std::memset(name, 0, 9);
  std::memcpy(name, typed, at);
  if (kind != kStoreKindList) return;
  for (int n = 1; n <= 6; ++n) {
    const char list[] = {'l', 'i', 's', 't', static_cast<char>('0' + n), 0};
    if (TextCollate(name, list) != 0) continue;
    // A system list overrides the chosen folder. For list3 the name becomes the bytes 0xE4 and
    // 0x5D + 3 - 1 = 0x5F.
    std::strcpy(folder, "system");
    name[0] = static_cast<char>(0xE4);
    name[1] = static_cast<char>(0x5D + n - 1);
    name[2] = 0;
    return;
  }
}

StoreDialog::StoreDialog(const char* title, char* folderOut, char* nameOut, uint8_t kind, uint32_t viewWindowLabel)
    : QVDialog(QVDialogSize{platform::IsLandscapeScreen() ? 4u : 1u, 0}, title, nullptr, 0, 8),
      folder_out_(folderOut),
      name_out_(nameOut),
      kind_(kind) {
  Build(viewWindowLabel);
}

// An openFlag of 0 gives save mode here as well. The mode must be set before Build, which decides
// by it whether to create the typed field or the item list.
StoreDialog::StoreDialog(const char* title, char* folderOut, char* nameOut, uint8_t kind, uint32_t openFlag,
                         uint32_t viewWindowLabel)
    : QVDialog(QVDialogSize{1, 0}, title, nullptr, 0, 2),
      folder_out_(folderOut),
      name_out_(nameOut),
      open_mode_(openFlag != 0 ? 1 : 0),
      kind_(kind) {
  Build(viewWindowLabel);
}

StoreDialog::~StoreDialog() = default;

// The order matters: the labels come first because the other controls take their positions from
// them, and the folder table is read before the folder list because its count sets that list's
// height.
void StoreDialog::Build(uint32_t viewWindowLabel) {
  AddOkCancelButtons(this);
  const char* kindText = kind_ == kStoreKindPicture ? "Picture"
                         : kind_ == kStoreKindList  ? (viewWindowLabel != 0 ? "View Window" : "LIST")
                                               : "Graph Memory";
  const PegPromptLook look = PegPromptLook::Shadowed();
  const PegFont* font = PegGetDefaultFont();
  kind_label_ = new PegPrompt(Px(client.left + 5), Px(client.top + 10), kindText, 0, kStoreLabelStyle, font, look);
  folder_label_ = new PegPrompt(Px(client.left + 5), Px(client.top + 40), shell::MessageTextOr(129, "Folder:"), 0,
                                kStoreLabelStyle, font, look);
  name_label_ = new PegPrompt(Px(client.left + 5), Px(client.top + 75), shell::MessageTextOr(162, "Name:"), 0,
                              kStoreLabelStyle, font, look);
  for (PegPrompt* label : {kind_label_, folder_label_, name_label_}) AddChild(label, false);

  // The dialog owns this table for its whole life, since ChosenFolder hands out pointers into it.
  folders_.reset(new shell::FolderRecord[shell::kFolderTableRecords]);
  folder_count_ = shell::BuildFolderTable(folders_.get(), shell::kFolderTableWithLibrary);
  const bool landscape = platform::IsLandscapeScreen();
  // Three folders give 30 + 72 = 102 below the label's top. An empty table gets 54, the height for
  // one folder. The result is then cut to fit the client area.
  int bottom = folder_label_->outer.top + (folder_count_ == 0 ? 54 : 30 + 24 * static_cast<int>(folder_count_));
  if (!landscape && bottom > client.bottom - 40) bottom = client.bottom - 46;
  if (landscape && bottom > client.bottom - 4) bottom = client.bottom - 4;
  folder_list_ = new PegComboBox(PegRect::Make(folder_label_->outer.right, Px(folder_label_->outer.top - 5),
                                               Px(client.right - 5), Px(bottom)),
                                 kStoreFolderListId, kStoreListStyle);
  folder_list_->SetScrollMode(kStoreScrollAuto);
  AddChild(folder_list_, false);
  if (open_mode_ == 0) {
    // The field and the open mode list share one id, and only one of them is created, so
    // HandleMessage needs a single branch for both.
    name_field_ = new LineEdit(PegRect::Make(name_label_->outer.right, Px(name_label_->outer.top - 5),
                                             Px(client.right - 5), Px(name_label_->outer.bottom + 4)),
                               "", kStoreNameId, kStoreNameStyle, kStoreNameBytes);
    AddChild(name_field_, false);
    SetFocusTarget(name_field_);
  } else {
    int listBottom = name_label_->outer.top + 102;
    if (listBottom > client.bottom - 40) listBottom = client.bottom - 46;
    name_list_ = new PegComboBox(PegRect::Make(name_label_->outer.right, Px(name_label_->outer.top - 5),
                                               Px(client.right - 5), Px(listBottom)),
                                 kStoreNameId, kStoreListStyle);
    name_list_->SetScrollMode(kStoreScrollAuto);
    AddChild(name_list_, false);
  }
  // This must run before FillNameList, because it puts the current folder's name into folder_out_,
  // which is read just below.
  FillFolderList();
  if (open_mode_ != 0) {
    if (FillNameList(folder_out_) == 0) SetFocusTarget(folder_list_);
    name_list_->SetSelectedIndex(0);
  }
}

void StoreDialog::FillFolderList() {
  folder_list_->Clear();
  char current[9] = {};
  McsGetCurrentFolder(current, nullptr, nullptr);
  std::memcpy(folder_out_, current, 9);
  int16_t selected = 0;
  for (uint32_t i = 0; i < folder_count_; ++i) {
    if (folders_[i].name[0] == 0) continue;
    folder_list_->AddChildToEnd(
        new PegComboBoxItemPrompt(0, 0, folders_[i].name, static_cast<uint16_t>(i + 1), kStoreItemStyle, nullptr), false);
    if (std::strncmp(folders_[i].name, current, 8) == 0) selected = static_cast<int16_t>(i);
  }
  folder_list_->SetSelectedIndex(selected);
}

uint32_t StoreDialog::FillNameList(const char* folder) {
  name_list_->Clear();
  uint16_t id = 1;
  return ForEachItemOfKind(folder, kind_, [&](const char* name) {
    name_list_->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, name, id++, kStoreItemStyle, nullptr), false);
  });
}

// An index outside the table gives null, which Accept refuses and HandleMessage turns into an
// empty item list.
const shell::FolderRecord* StoreDialog::ChosenFolder() {
  const int32_t index = folder_list_->GetSelectedIndex();
  if (index < 0 || static_cast<uint32_t>(index) >= folder_count_) return nullptr;
  return &folders_[index];
}

// Every refusal resets default_buttons_ and answers false, which keeps the dialog open.
bool StoreDialog::Accept() {
  const char* typed = name_field_ != nullptr && name_field_->DataGet() != nullptr ? name_field_->DataGet() : "";
  if ((open_mode_ == 0 && typed[0] == 0) || (open_mode_ != 0 && name_list_->GetSelectedIndex() < 0)) {
    default_buttons_.Reset();
    return false;
  }
  const shell::FolderRecord* folder = ChosenFolder();
  // The table dates from when the dialog was built, so the folder is looked up again before its
  // name is used.
  if (folder == nullptr || McsFindFolder(folder->name, nullptr, nullptr) != 0) {
    default_buttons_.Reset();
    return false;
  }
  std::memset(folder_out_, 0, 9);
  std::memcpy(folder_out_, folder->name, 8);
  if (open_mode_ == 0) {
    StoreDialogName(typed, kind_, folder_out_, name_out_);
    // StoreDialogName may have switched the folder to "system", so the checks use folder_out_ and
    // not the chosen record. A system list's token name skips the variable name check. The cast is
    // needed because a signed char holding 0xE4 would compare as negative.
    const bool systemList = std::strcmp(folder_out_, "system") == 0 && static_cast<uint8_t>(name_out_[0]) == 0xE4;
    if ((!systemList && shell::CheckVariableName(name_out_) != 0) ||
        CheckItemWritable(folder_out_, name_out_) != 0) {
      default_buttons_.Reset();
      return false;
    }
    return true;
  }
  // The list position is turned back into a name by walking the folder again in the same record
  // order: for position 2 the third item of the kind is copied. If the folder now has fewer items,
  // nothing is found and OK is refused.
  const int32_t wanted = name_list_->GetSelectedIndex();
  int32_t n = 0;
  bool found = false;
  ForEachItemOfKind(folder_out_, kind_, [&](const char* name) {
    if (n++ == wanted) {
      std::memcpy(name_out_, name, 9);
      found = true;
    }
  });
  if (!found) default_buttons_.Reset();
  return found;
}

int32_t StoreDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kStoreFolderListId, 13)) {
    if (open_mode_ != 0) {
      const shell::FolderRecord* folder = ChosenFolder();
      FillNameList(folder != nullptr ? folder->name : nullptr);
      name_list_->SetSelectedIndex(0);
    }
    return 0;
  }
  if (message.type == PegSignalType(kStoreNameId, 13)) {
    // The dialog keeps the focus (a window that gains it hands it on to
    // the name again), so that the next Enter is OK.
    FocusItself();
    return 0;
  }
  // A refused OK is swallowed here, so QVDialog never sees it.
  if (message.type == PegSignalType(kButtonOk, kSignalClicked) && !Accept()) return 0;
  return QVDialog::HandleMessage(message);
}

// The folder printed is folder_out_, which follows the current folder at opening and later Accept
// calls, not a mere change in the folder list.
void StoreDialog::Dump(std::FILE* out) const {
  std::fprintf(out, "store mode=%s folder=%s\n", open_mode_ != 0 ? "open" : "save",
               Utf8FromCalcTextEscaped(folder_out_).c_str());
  if (name_field_ != nullptr) {
    std::fprintf(out, "name %s\n",
                 Utf8FromCalcTextEscaped(name_field_->DataGet() != nullptr ? name_field_->DataGet() : "").c_str());
  }
  if (name_list_ != nullptr) {
    for (PegThing* item = name_list_->first_child; item != nullptr; item = item->next) {
      const auto* prompt = dynamic_cast<const PegComboBoxItemPrompt*>(item);
      if (prompt != nullptr && prompt->DataGet() != nullptr)
        std::fprintf(out, "item %s\n", Utf8FromCalcTextEscaped(prompt->DataGet()).c_str());
    }
  }
}

bool DumpStoreDialog(PegThing* dialog, std::FILE* out) {
  const auto* store = dynamic_cast<const StoreDialog*>(dialog);
  if (store == nullptr) return false;
  store->Dump(out);
  return true;
}

uint32_t CheckItemWritable(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  if (McsFindItem(folder, name, &type, &record, nullptr, nullptr) != kMcsOk) return 0;
  // Starts at 0, so the item counts as unlocked unless the call below sets the bit.
  uint8_t flags = 0;
  McsGetItemFlags(folder, name, &flags);
  if ((type & kTypeProtectedBit) == 0 && (flags & kFlagLocked) == 0) return 0;
  shell::ShowErrorBox(kErrorLocked, 0);
  return 1;
}

}  // namespace graphtable
