/*
 * Adapts the storage screen to files and folders listed by FlashFileDialogModel, and offers a
 * small modal picker for choosing one folder name. The model supplies entries, limits and failure
 * texts, while the dialog turns them into list lines and runs the prompts for creating a folder.
 * Root() decides which rules apply: kStorageMemoryDevice has its own name check and honours the
 * read-only flag. The modal helpers follow one order: attach the dialog, run it, dispose of it,
 * then use the answer.
 */
#include "apps/storage/flash_file_dialog.h"

#include <string>
#include <vector>

#include "apps/storage/storage_arrow_dialog.h"
#include "apps/storage/storage_texts.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "storage/flash/screens/folder_listing.h"
#include "storage/flash/notebook_names.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint8_t kFlashItemType = 9;
constexpr uint16_t kPickerComboId = 2503;
constexpr size_t kCreateBuffer = 256;

// The picker dialog: a text, a combo box of names and OK / Cancel; choosing
// an item keeps its index.
class FlashFolderPicker : public QVDialog {
 public:
  // The dialog writes the choice through chosen while it is open, so the caller's integer must
  // outlive it.
  FlashFolderPicker(const std::string& title, const std::string& prompt, const std::vector<std::string>& names,
                    int* chosen)
      : QVDialog(QVDialogSize{1, 1}, title.c_str(), nullptr, kFrameThin, 2), chosen_(chosen) {
    const PegRect c = client;
    AddChild(new PegTextBox(PegRect::Make(c.left + 4, c.top + 4, c.right - 4, c.top + 90), 0, 0x401, prompt.c_str(),
                            1000),
             false);
    auto* combo = new PegComboBox(PegRect::Make(c.left + 7, c.top + 100, c.left + 303, c.top + 280), kPickerComboId, 2);
    combo->SetScrollMode(kScrollVAuto);
    // Item numbers start at 1, which leaves 0 free to mean no item; HandleMessage subtracts the 1
    // again.
    for (size_t i = 0; i < names.size(); ++i)
      combo->AddChildToEnd(new PegComboBoxItemPrompt(0, 0, names[i].c_str(), static_cast<uint16_t>(i + 1),
                                                     kStorageComboItemStyle, nullptr),
                           false);
    AddChild(combo, false);
    // The first name counts as chosen from the start, so OK without touching the combo box gives
    // index 0. With no names the caller's initial value stays.
    if (!names.empty()) {
      *chosen_ = 0;
      if (PegThing* first = combo->SetSelectedIndex(0))
        if (auto* prompt = dynamic_cast<PegTextThing*>(first); prompt != nullptr && combo->Field() != nullptr)
          combo->Field()->SetText(prompt->DataGet());
    }
    const int top = outer.bottom - 40;
    AddChild(new PegTextButton(PegRect::Make(outer.left + 5, top, outer.left + 101, top + 33), StorageText(kMsgOk),
                               kButtonOk, 0x8080, 0xFFFF),
             false);
    AddChild(new PegTextButton(PegRect::Make(outer.right - 100, top, outer.right - 4, top + 33),
                               StorageText(kMsgCancel), kButtonCancel, 0x8080, 0xFFFF),
             false);
  }
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == PegSignalType(kPickerComboId, 13)) {
      // The third item arrives as 3 and is stored as index 2; a value below 1 keeps the earlier
      // choice.
      if (message.iData >= 1) *chosen_ = message.iData - 1;
      return 0;
    }
    return QVDialog::HandleMessage(message);
  }
  // Only a button ends the loop (the combo box answers its items' signals).
  int32_t DispatchModalMessage(const PegMessage& message) override {
    const int32_t result = QVDialog::DispatchModalMessage(message);
    return result >= kButtonClosed ? result : 0;
  }

 private:
  // Not owned: it points at a local variable of RunFlashFolderPicker, which reads it after the
  // dialog has been disposed of.
  int* chosen_;
};

std::vector<std::string> ListedNames(QVFileList* list) {
  std::vector<std::string> names;
  // Visits only the direct children of the list and skips those that are not line items, so lines
  // inside an attached sublist are not collected.
  for (PegThing* c = list->first_child; c != nullptr; c = c->next)
    if (IsLineItem(c)) names.emplace_back(static_cast<QVLineItem*>(c)->Name());
  return names;
}

}  // namespace

int RunFlashFolderPicker(const std::string& title, const std::string& prompt, const std::vector<std::string>& names) {
  int chosen = -1;
  ModalRunner runner;
  runner.Attach(new FlashFolderPicker(title, prompt, names, &chosen));
  const uint16_t answer = runner.Run();
  runner.Dispose();
  // The result is -1 both when the picker is left without OK and when OK is pressed on an empty
  // list.
  return answer == kButtonOk ? chosen : -1;
}

// The base class is constructed first, so the model can be given Root() instead of the raw root
// argument, which may be -1. A titleId of 0 keeps the title the base class has set.
FlashFileDialog::FlashFileDialog(QVString& item, QVString& folder, int32_t kind, uint16_t titleId, int32_t root,
                                 StorageManager* owner)
    : StorageManager(item, folder, kind, kFlashItemType, root, owner),
      model_(kind, Root(), folder.Text(), item.Text(), false) {
  if (titleId != 0) SetTitleText(StorageText(titleId));
  SetFileSystem(new WshfFlashFileSystem(1, 0));
  SetValidator(new WshfNameValidator);
}

int32_t FlashFileDialog::FillFolderList(QVFileList* list, const char* folder, uint16_t& lineCounter, int32_t) {
  ListFolderCounts counts;
  // A null folder is passed on as an empty name.
  const int32_t result = model_.FillList(folder != nullptr ? folder : "", fileLevel_ != 0, counts);
  // The model's -1 is only noted in a flag and returned; the entries it did deliver are still
  // listed below.
  listedOver200_ = result == -1 ? 1 : 0;
  const FileListRecord& record = model_.List();
  int top = list->client.top;
  // The counts describe one contiguous range: with first 2, 3 folders and 4 files, entries 2 to 8
  // are listed.
  const uint32_t end = counts.first + counts.folders + counts.files;
  for (uint32_t i = counts.first; record.entries != nullptr && i < end; ++i) {
    const FileListEntry& entry = record.entries[i];
    const bool isFolder = (entry.flags & kFileListFolderBit) != 0;
    auto* line = new QVLineItem(entry.displayName, lineCounter, isFolder ? 0 : entry.size, kStorageLineStyle,
                                entry.displayName, static_cast<uint32_t>(Root()), 0, 0);
    // One folder is listed at a time: every line is at the top level.
    line->SetLevel(0);
    // The read-only flag locks a line only in the storage memory; under other roots it has no
    // effect here.
    line->SetLocked(Root() == kStorageMemoryDevice && (entry.flags & kFileListReadOnlyBit) != 0);
    // The counter belongs to the caller and runs on across calls, so each line added gets its own
    // number.
    ++lineCounter;
    // The position goes in by address and is carried from one line to the next.
    AppendStorageLine(list, line, &top);
    if (isFolder) {
      // A folder line gets an empty sublist of its own; its contents are not read here.
      auto* sub = new QVFileList(PegRect::Make(list->client.left, 0, list->client.right, 0), line, 0, 0);
      sub->FitToContent();
      line->AttachSubList(sub);
    }
  }
  return result;
}

QVString FlashFileDialog::AskMoveTarget() {
  std::string name;
  // A zero result and an empty name both become an empty string, so the caller cannot tell them
  // apart.
  if (GetSelectedFlashFolderName(StorageText(kMsgMove), StorageText(kMsgMoveItems), name) == 0 || name.empty())
    return QVString("");
  return QVString(name.c_str());
}

int32_t FlashFileDialog::CreateMcsFolder(const char* name) {
  // The names now in the list go to the model along with the path, so the list must show the
  // folder in which the new one is created.
  return model_.CreateFolder(name != nullptr ? name : "", Root() != kStorageMemoryDevice, path_, ListedNames(List()));
}

int32_t FlashFileDialog::AskCreateMcsFolder() {
  const uint16_t limit = static_cast<uint16_t>(model_.MaxFolderNameLength());
  // Asks again after each refused name or failed creation. The loop ends with 0 once the folder
  // exists, or with kButtonCancel when the entry is left without OK.
  for (;;) {
    // Cleared in each round, so the entry line starts empty after a failure. The dialog writes
    // into this buffer, which therefore has to live until the dialog is disposed of.
    char buffer[kCreateBuffer] = {};
    ModalRunner runner;
    runner.Attach(new StorageArrowDialog(StorageText(kMsgCreateFolder), "", buffer, sizeof buffer, kArrowFormFolder,
                                         limit, 2, 0));
    const uint16_t answer = runner.Run();
    runner.Dispose();
    if (answer != kButtonOk) return kButtonCancel;
    const std::string name = buffer;
    // The notebook name rule applies to the storage memory only and is tested before anything is
    // created.
    if (Root() == kStorageMemoryDevice && !FlashFileDialogModel::IsValidNotebookFolderName(name)) {
      shell::ShowErrorBox(kErrorInvalidName, 0);
      continue;
    }
    shell::BusyBegin();
    const int32_t code = CreateMcsFolder(name.c_str());
    // The busy state ends before the failure box can open, since that box waits for the user.
    shell::IdleNotify();
    if (code == 0) {
      // The new name becomes the dialog's folder name only after creation has succeeded.
      SetFolderName(name.c_str());
      return 0;
    }
    std::string text = model_.CreateFailureText(code);
    shell::ShowMessageBox(StorageText(kMsgCantCreate), text.c_str(), shell::kBoxStyleError);
  }
}

int32_t RunFlashFileDialog(QVString& item, QVString& folder, int32_t kind, int32_t root, uint16_t titleId) {
  auto* dialog = new FlashFileDialog(item, folder, kind, titleId, root);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  // The 16-bit answer is widened without a sign, so the result is never negative.
  return result;
}
