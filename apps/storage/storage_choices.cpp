// The storage screen's choices: selecting a line, checking the name before
// Open and Save, creating folders and searching the list.
#include <cstring>
#include <string>

#include "apps/storage/storage_arrow_dialog.h"
#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_name_dialogs.h"
#include "apps/storage/storage_popups.h"
#include "apps/storage/storage_texts.h"
#include "framework/draw_bracket.h"
#include "framework/file_list/line_visitors.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/dialogs/files_screen.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_peg_string.h"
#include "storage/files/qv_file_system.h"
#include "storage/memory/main_memory.h"
#include "system/input_popup.h"
#include "system/messages.h"
#include "storage/flash/flash_path.h"

namespace {

constexpr size_t kFolderBufferSize = 30720;
constexpr size_t kStorageSearchBuffer = 256;

}  // namespace

uint32_t StorageErrorBox(int32_t message) {
  return shell::ShowMessageBox(StorageText(kMsgErrorTitle), StorageText(message), shell::kBoxStyleError);
}

// Takes over the names of a chosen line. In storage memory a folder leaves the item name as it is;
// in main memory a folder empties it, so that no item of another folder stays chosen.
void StorageManager::SelectLine(QVLineItem* line) {
  if (line == nullptr) return;
  if (storage_) {
    if (line->IsFolder()) {
      SetFolderName(line->OperationName());
    } else if (root_ != kStorageMemoryDevice || line->OperationName()[0] != 0) {
      SetItemName(line->Name());
    }
    UpdateNameLine();
    return;
  }
  if (line->IsFolder()) {
    SetFolderName(line->Name());
    SetItemName("");
  } else {
    SetItemName(line->Name());
    const char* owner = line->OwnerFolderName();
    // A line without an owning folder keeps the folder chosen before.
    if (owner[0] != 0) SetFolderName(owner);
  }
  ResizeLineVisitor(list_).Visit(list_);
  UpdateNameLine();
}

// Returns true only when it opened something: the selected line has to be a folder that is still
// closed.
bool StorageManager::ExpandSelectedFolder() {
  QVLineItem* line = list_->SelectedLine();
  if (line == nullptr || !line->IsFolder() || line->IsExpanded()) return false;
  line->SetExpandedAndRedraw(true);
  return true;
}

// Decides whether the typed name may end the screen with this signal. OK needs an existing item;
// any other signal accepts a new name at once and an existing one only after the type check, the
// lock check and the overwrite question.
bool StorageManager::ValidateChoice(uint16_t signal) {
  const char* typed = nameLine_ != nullptr ? nameLine_->DataGet() : nullptr;
  if (typed == nullptr || typed[0] == 0) return false;
  SetItemName(typed);
  // The file system has to know both names before the calls below, since Exists and GetItemName
  // are not given any.
  fileSystem_->SetFolderName(folder_.Text());
  fileSystem_->SetItemName(item_.Text());
  if (fileSystem_->CheckItemName(item_.Text()) != 0) {
    QVString error;
    fileSystem_->GetErrorText(error);
    shell::ShowMessageBox(StorageText(kMsgErrorTitle),
                          error.IsEmpty() ? StorageText(kMsgInvalidName) : error.Text(), shell::kBoxStyleError);
    return false;
  }
  const bool exists = fileSystem_->Exists() != 0;
  QVString name;
  fileSystem_->GetItemName(name);
  // The file system may hand back its own form of the name, and the checks from here on use that
  // form.
  if (!name.IsEmpty()) SetItemName(name.Text());
  if (signal == kButtonOk) {
    if (!exists) {
      StorageErrorBox(kMsgNotFound);
      return false;
    }
    return true;
  }
  if (!exists) return true;
  // An open folder is checked through its lines. Those were filtered by item type and validator
  // when the list was filled, so an item that exists but has no line there is reported as being of
  // another type.
  QVLineItem* folderLine = list_->FindItem(folder_.Text(), false, false);
  if (folderLine != nullptr && folderLine->IsFolder() && folderLine->IsExpanded()) {
    QVLineItem* own = folderLine->subList->FindItem(item_.Text(), false, false);
    if (own == nullptr) {
      StorageErrorBox(kMsgOtherType);
      return false;
    }
    if (own->IsLocked() != 0) {
      StorageErrorBox(kMsgLocked);
      return false;
    }
  } else {
    // The item exists but its folder is not shown open: its type and lock
    // are read from main memory.
    uint8_t type = 0;
    uint8_t* record = nullptr;
    // If nothing is found, type stays 0 and record stays null: a screen bound to one item type
    // then refuses the name, and the lock test is skipped.
    McsFindItem(folder_.Text(), item_.Text(), &type, &record, nullptr, nullptr);
    if (itemType_ != 0 && type != itemType_) {
      StorageErrorBox(kMsgOtherType);
      return false;
    }
    if (record != nullptr && (record[McsItemRecord::kFlags] & kMcsItemLocked) != 0) {
      StorageErrorBox(kMsgLocked);
      return false;
    }
  }
  return shell::ShowMessageBox(item_.Text(), StorageText(kMsgOverwrite), shell::kBoxStyleQuestion) == kButtonOk;
}

// Handles the OK button. In storage memory the root decides: 3 and 8 to 11 open a file, 4 to 6
// export into the chosen folder, and other roots go on to the main memory check.
void StorageManager::AcceptChoice() {
  if (storage_) {
    switch (root_) {
      case 3: case 8: case 9: case 10: case 11: OpenFromStorage(); return;
      case 4: case 5: case 6: {
        // At depth 3 a selected line would mean going one level deeper, which is refused; with
        // nothing selected the export goes ahead.
        if (depth_ == 3 && list_->SelectedLine() != nullptr) {
          StorageErrorBox(kMsgTooManyLevels);
          return;
        }
        EndWith(ExportIntoChosenFolder());
        return;
      }
      default: break;
    }
  }
  if (ValidateChoice(kButtonOk)) {
    EndWith(kButtonOk);
  } else {
    // A refused name still lets OK act on the list: a closed folder that is selected opens.
    ExpandSelectedFolder();
  }
}

// Returns the chosen folder name, or an empty string when the dialog ended with anything but OK.
// The dialog is given the buffer, so the buffer must outlive the runner.
QVString StorageManager::AskMoveTarget() {
  char chosen[kFolderNameBufferSize] = {};
  ModalRunner runner;
  runner.Attach(new GetSelectedFolderName3(chosen, StorageText(kMsgMove), StorageText(kMsgMoveText), false));
  const uint16_t answer = runner.Run();
  runner.Dispose();
  return QVString(answer == kButtonOk ? chosen : "");
}

int32_t StorageManager::CreateMcsFolder(const char* name) { return McsCreateFolder(name, nullptr); }

// Returns 0 and makes the new folder the chosen one, or shows an error and returns a non-zero
// code. Callers test only for 0.
int32_t StorageManager::CreateFolderNamed(const char* typed) {
  std::string name = typed != nullptr ? typed : "";
  const int32_t check = shell::NormalizeVariableName(name.data());
  int32_t message = 0;
  if (check == kErrorInvalidName) {
    message = kMsgInvalidName;
  } else if (check == 39) {
    message = kMsgNameTooLong;
  } else if (check != 0) {
    message = kMsgReservedName;
  } else if (LineNamesEqual(name.c_str(), "Wshf", true) || shell::IsReservedFolderName(name.c_str())) {
    message = kMsgReservedName;
  }
  int32_t code = check;
  // Main memory is touched only when the name passed all checks; code otherwise still holds the
  // result of the name check.
  if (message == 0) {
    code = CreateMcsFolder(name.c_str());
    if (code == kMcsOk) {
      SetFolderName(name.c_str());
      return 0;
    }
    if (code == kMcsFolderExists) {
      message = kMsgNameExists;
    } else if (code == kMcsNoFolderSlot) {
      message = kMsgTooManyFolders;
    } else {
      shell::ShowMcsErrorBox(code);
      return code;
    }
  }
  std::string text = std::string(typed != nullptr ? typed : "") + "\r" + StorageText(message);
  shell::ShowMessageBox(StorageText(kMsgCantCreate), text.c_str(), shell::kBoxStyleError);
  // A reserved name can get here with code 0, because the name check itself passed. Returning 0
  // would tell the caller that the folder was made, so an error code takes its place.
  return code != 0 ? code : kErrorInvalidName;
}

int32_t StorageManager::AskCreateMcsFolder() {
  std::string buffer(kFolderBufferSize, '\0');
  const uint16_t answer =
      shell::RunInputPopup(StorageText(kMsgCreateFolder), StorageText(kMsgFolderPrompt), buffer.data(), 8, 8);
  if (answer != kButtonOk) {
    SetFolderName("");
    return kButtonCancel;
  }
  return CreateFolderNamed(buffer.c_str());
}

void StorageManager::CreateFolder() {
  if (storage_ && ((root_ != 0 && depth_ == 3) || (root_ == kStorageMemoryDevice && depth_ == 1))) {
    StorageErrorBox(kMsgTooManyLevels);
    return;
  }
  // Stops on Cancel as well as on failure, as both return a non-zero value.
  if (AskCreateMcsFolder() != 0 || folder_.IsEmpty()) return;
  if (storage_) {
    ReloadChecked(false);
    return;
  }
  ++lineCounter_;
  auto* line = new QVLineItem(folder_.Text(), lineCounter_, kStorageLineStyle);
  // A line starts marked locked until its item's flags are read: a new
  // folder has none set.
  line->SetLocked(false);
  AppendStorageLine(list_, line);
  auto* sub = new QVFileList(PegRect::Make(list_->client.left, 0, list_->client.right, 0), line, 0, 0);
  sub->FitToContent();
  line->AttachSubList(sub);
  // The empty sub-list has to be attached before the lines are stacked and resized, so that both
  // steps see the finished folder line.
  list_->RestackItems();
  ResizeLineVisitor(list_).Visit(list_);
  // The new folder is the chosen one: its line takes the selection from the
  // line chosen before (with that line's marks), and the name line and the
  // status bar's "Dir:" show it.
  FocusLine(line);
  SelectLine(line);
  list_->CheckAutoScroll();
  // Typing goes on into the name line (a Save names its item next).
  FocusNameLine();
  if (IsVisible()) {
    list_->Invalidate();
    list_->Draw();
  }
}

// ---- search --------------------------------------------------------------------------------

void StorageManager::Search(bool again) {
  // Search again skips the dialog only when there is a text to look for; otherwise it works like a
  // first search.
  if (again && !searchText_.IsEmpty()) {
    FindNext(searchFromTop_ != 0);
    return;
  }
  QVString text = searchText_;
  uint16_t answer = 0;
  if (storage_) {
    // The storage memory's search form: a copy of the last text, 255 bytes.
    char buffer[kStorageSearchBuffer] = {};
    // At most 255 bytes are copied into the zeroed buffer, so its last byte stays 0 and ends the
    // text.
    std::strncpy(buffer, searchText_.Text(), sizeof buffer - 1);
    ModalRunner runner;
    runner.Attach(new StorageArrowDialog(StorageText(kMsgSearch), "", buffer, sizeof buffer, kArrowFormSearch,
                                         static_cast<uint16_t>(sizeof buffer - 1), 2,
                                         root_ == 2 || root_ == 3 ? 1 : 0));
    answer = runner.Run();
    runner.Dispose();
    text.Assign(buffer);
  } else {
    answer = RunSearchDialog(StorageText(kMsgSearch), StorageText(kMsgNamePrompt), text);
  }
  // These answers leave the last search text and the selection untouched.
  if (answer == kButtonCancel || answer == kButtonClosed || answer == 0) return;
  searchText_ = text;
  FindNext(answer == kStorageButtonSave);
}

// Looks for the next match after the selected line, or from the top. A miss that began at a line
// sets searchFromTop_, so the next repeat wraps to the top; a hit clears it again.
void StorageManager::FindNext(bool fromTop) {
  QVLineItem* after = fromTop ? nullptr : list_->SelectedLine();
  SearchVisitor search(list_, after, searchText_);
  search.Visit(list_);
  QVLineItem* hit = search.Found();
  if (hit == nullptr) {
    std::string text = std::string(searchText_.Text()) + "\r" + StorageText(kMsgNotFound);
    shell::ShowMessageBox(StorageText(kMsgSearch), text.c_str(), shell::kBoxStyleError);
    if (after != nullptr) searchFromTop_ = 1;
    return;
  }
  // A hit inside a closed folder is not on view, so its folder opens before the line is selected.
  if (QVLineItem* folder = hit->OwnerLine(); folder != nullptr && !folder->IsExpanded())
    folder->SetExpandedAndRedraw(true);
  list_->SelectItem(hit);
  if (IsVisible()) {
    list_->Invalidate();
    list_->Draw();
  }
  RefreshStatus();
  searchFromTop_ = 0;
}
