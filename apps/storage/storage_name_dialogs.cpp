/*
 * Modal dialogs that ask for a folder or a new name and hand the answer back through a character
 * buffer owned by the caller. The folder chooser loads the folder table once, fills a combo box
 * from it and copies a name into the buffer as soon as one is preselected or picked, so the buffer
 * can change before OK and the closing id tells whether the choice counts. The rename dialog
 * writes its buffer only on OK with text entered. Both buffers must outlive their dialogs.
 */
#include "apps/storage/storage_name_dialogs.h"

#include <algorithm>
#include <cstring>

#include "apps/storage/storage_texts.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kRenameEditId = 2503;
constexpr size_t kRenameLimit = 30720;

PegTextButton* DialogButton(const PegThing* dialog, bool right, int32_t text, uint16_t id) {
  const int top = dialog->outer.bottom - 40;
  const int left = right ? dialog->outer.right - 100 : dialog->outer.left + 5;
  return new PegTextButton(PegRect::Make(left, top, left + 96, top + 33), StorageText(text), id, 0x8080, 0xFFFF);
}

// The length 8 takes in the terminator of "library", so only that exact name matches and
// "library2" stays visible.
bool IsHiddenChoice(const char* name) {
  return std::strncmp(name, "library", 8) == 0 || LineNamesEqual(name, "Wshf", false);
}

// The ninth byte stays zero and the length stops at 8, so a name that fills all eight characters
// still ends properly.
std::string CurrentFolder() {
  char name[9] = {};
  McsGetCurrentFolder(name, nullptr, nullptr);
  return std::string(name, strnlen(name, 8));
}

}  // namespace

GetSelectedFolderName::GetSelectedFolderName(const char* title, const char* text, char* result)
    : QVDialog(QVDialogSize{1, 1}, title, nullptr, kFrameThin, 2),
      table_(shell::kFolderTableRecords),
      result_(result) {
  const PegRect c = client;
  AddChild(new PegTextBox(PegRect::Make(c.left + 4, c.top + 4, c.right - 4, c.top + 90), 0, 0x401,
                          text != nullptr ? text : "", 1000),
           false);
  AddChild(new PegPrompt(PegRect::Make(c.left + 7, c.top + 100, c.left + 60, c.top + 122), StorageText(kMsgToPrompt),
                         0, 0),
           false);
  combo_ = new PegComboBox(PegRect::Make(c.left + 7, c.top + 126, c.left + 303, c.top + 300), kFolderComboId, 2);
  combo_->SetScrollMode(kScrollVAuto);
  AddChild(combo_, false);
  AddChild(DialogButton(this, false, kMsgOk, kButtonOk), false);
  AddChild(DialogButton(this, true, kMsgCancel, kButtonCancel), false);
  shell::BuildFolderTable(table_.data(), shell::kFolderTableWithLibrary);
  FillCombo(false, CurrentFolder().c_str());
}

GetSelectedFolderName::~GetSelectedFolderName() = default;

// Clears the full kFolderNameBufferSize bytes first, so the caller's buffer must be at least that
// large; a null buffer turns storing off.
void GetSelectedFolderName::Choose(const char* name) {
  if (result_ == nullptr) return;
  std::memset(result_, 0, kFolderNameBufferSize);
  std::memcpy(result_, name, strnlen(name, kFolderNameBufferSize - 1));
}

// Can be called again with another filter, since it empties the combo first. The buffer changes
// only when the selected name is among the listed folders.
void GetSelectedFolderName::FillCombo(bool showAll, const char* selected) {
  combo_->Clear();
  int16_t index = 0;
  int16_t chosen = -1;
  for (size_t i = 0; i < table_.size() && table_[i].name[0] != 0; ++i) {
    if (!showAll && IsHiddenChoice(table_[i].name)) continue;
    // The id is the table record plus one, not the position in the combo. With record 0 hidden,
    // record 1 becomes item 0 but carries id 2, which HandleMessage turns back into record 1.
    combo_->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, table_[i].name, static_cast<uint16_t>(i + 1),
                                                    kStorageComboItemStyle, nullptr),
                          false);
    if (std::strncmp(table_[i].name, selected, 8) == 0) chosen = index;
    ++index;
  }
  if (chosen >= 0) {
    if (PegThing* item = combo_->SetSelectedIndex(chosen)) {
      if (auto* prompt = dynamic_cast<PegTextThing*>(item); prompt != nullptr && combo_->Field() != nullptr)
        combo_->Field()->SetText(prompt->DataGet());
    }
    Choose(selected);
  }
}

int32_t GetSelectedFolderName::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kFolderComboId, 13)) {
    const size_t record = message.iData;
    // Ids start at 1, so 0 and anything past the table leave the earlier choice in place.
    if (record >= 1 && record <= table_.size()) Choose(table_[record - 1].name);
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

int32_t GetSelectedFolderName::DispatchModalMessage(const PegMessage& message) {
  const int32_t result = QVDialog::DispatchModalMessage(message);
  return result >= kButtonClosed ? result : 0;
}

GetSelectedFolderName3::GetSelectedFolderName3(char* buffer, const char* title, const char* text, bool showAll)
    : GetSelectedFolderName(title, text, buffer) {
  // The base constructor has already filled the combo without the hidden folders; this refills it
  // under showAll. A current folder that is empty or filtered out gives way to "main".
  std::string current = CurrentFolder();
  if (current.empty() || (!showAll && IsHiddenChoice(current.c_str()))) current = "main";
  FillCombo(showAll, current.c_str());
  // Stores the name even when FillCombo found no such folder and left the buffer alone.
  Choose(current.c_str());
}

RenameDialog::RenameDialog(const char* title, const char* oldName, char* buffer, size_t bufferSize,
                           uint16_t maxLength)
    : QVDialog(QVDialogSize{0, 1}, title, nullptr, kFrameThin, 8), buffer_(buffer), bufferSize_(bufferSize) {
  const PegRect c = client;
  AddChild(new PegPrompt(PegRect::Make(c.left + 10, c.top + 4, c.right - 5, c.top + 26),
                         oldName != nullptr ? oldName : "", 0, 0),
           false);
  AddChild(new PegPrompt(PegRect::Make(c.left + 10, c.top + 32, c.left + 40, c.top + 54), StorageText(kMsgToPrompt),
                         0, 0),
           false);
  edit_ = new QVPegString(PegRect::Make(c.left + 44, c.top + 30, c.right - 5, c.top + 56),
                          buffer != nullptr ? buffer : "", kRenameEditId, 0x102, maxLength, 1);
  AddChild(edit_, false);
  AddChild(DialogButton(this, false, kMsgOk, kButtonOk), false);
  AddChild(DialogButton(this, true, kMsgCancel, kButtonCancel), false);
  SetFocusTarget(edit_);
}

int32_t RenameDialog::HandleMessage(const PegMessage& message) {
  const char* text = edit_ != nullptr && edit_->DataGet() != nullptr ? edit_->DataGet() : "";
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    // OK on an empty line is swallowed here, so the base class never sees it and the buffer keeps
    // its old text.
    if (text[0] == 0) return 0;
    if (buffer_ != nullptr && bufferSize_ > 0) {
      // The size check above keeps bufferSize_ - 1 from wrapping round. With a 9-byte buffer and
      // 12 characters typed, 8 are copied and the terminator goes to index 8.
      const size_t n = std::min({std::strlen(text), kRenameLimit, bufferSize_ - 1});
      std::memcpy(buffer_, text, n);
      buffer_[n] = 0;
    }
    return QVDialog::HandleMessage(message);
  }
  if (message.type == PegSignalType(kRenameEditId, 13)) {
    if (text[0] != 0) FocusItself();
    return 0;
  }
  return QVDialog::HandleMessage(message);
}
