// The storage screen's operations on checked lines in main memory and in
// the storage memory: counting, Delete, Lock and Unlock, Move and Rename,
// and the reports they share. Each walks the list once with a visitor of
// the checked-line family; a walk that stops early keeps what it did.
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
#include "framework/framework_services.h"
#include "storage/files/qv_file_system.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/flash/screens/remembered_storage_names.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "storage/flash/notebook_names.h"

namespace {

// The limit counts the flash prefix too: a target path of 265 units is still renamed, one of 266
// is refused as a bad path.
constexpr size_t kRenamePathLimit = 266;
constexpr size_t kRenameBuffer = 256;

// Suffixes are left as passed. Folder "A\B" and name "x" give the prefix followed by A\B\x; an
// empty folder adds no backslash, so no empty path component arises.
std::u16string StoragePathOf(const std::string& folder, const std::string& name) {
  std::string text = kFlashPrefix;
  if (!folder.empty()) text += folder + "\\";
  return WidenText(text + name);
}

// Deletes each checked line's item: main memory through the file system,
// the storage memory and the flash drive through the storage layer.
class FileDeleteCheckedVisitor : public CheckedFileVisitor {
 public:
  FileDeleteCheckedVisitor(QVFileList* list, QVFileSystem* fs, int32_t count) : CheckedFileVisitor(list, fs), total(count) {
    if (total > 1) progress.Open(StorageText(kMsgDelete), OneMomentPleaseText(), nullptr);
  }
  // status is written only on failure, so a later success does not wipe an earlier error code.
  // done also counts failed attempts, which keeps the progress moving towards total.
  int32_t Operate(const char* name) override {
    int32_t result = 0;
    // Root 0 stands for main memory, where item and folder are named separately. Otherwise one
    // full path addresses the item and root itself is the device number.
    if (root == 0) {
      fileSystem_->SetItemName(name);
      fileSystem_->SetFolderName(currentFolder_.Text());
      result = fileSystem_->Delete();
    } else {
      FlashPath flash;
      const int code = flash.DeleteOnDevice(StoragePathOf(storageFolder, name).c_str(), static_cast<int>(root));
      result = code < 0 ? code : 0;
    }
    if (result != 0) status = static_cast<uint32_t>(result);
    ++done;
    progress.Update(static_cast<uint32_t>(done), static_cast<uint32_t>(total));
    return result;
  }
  int32_t total;
  int32_t done = 0;
  std::string storageFolder;
  ProgressPopupRef progress;
};

// Sets every checked file line's lock mark and the item's lock.
class FileLockCheckedVisitor : public CheckedFileVisitor {
 public:
  FileLockCheckedVisitor(QVFileList* list, QVFileSystem* fs, bool lockIt) : CheckedFileVisitor(list, fs), lock(lockIt) {
    nothingChecked = 0;
  }
  // Unchecked lines and folder lines are passed over with 0. For the rest the line's mark is set
  // along with the item's lock, so LockChecked can redraw the list without reading it again.
  int32_t VisitThing(QVLineItem* line) override {
    if (!line->IsChecked() || line->IsFolder()) return 0;
    line->SetLocked(lock);
    Operate(line->OperationName());
    return 1;
  }
  // SetLocked takes no name, so item and folder must be set before it. Its return value just tells
  // that it failed; the code to report comes from ErrorCode.
  int32_t Operate(const char* name) override {
    fileSystem_->SetItemName(name);
    fileSystem_->SetFolderName(currentFolder_.Text());
    if (fileSystem_->SetLocked(lock ? 1 : 0) != 0) status = static_cast<uint32_t>(fileSystem_->ErrorCode());
    return 1;
  }
  bool lock;
};

class FileMoveCheckedVisitor : public MoveCheckedVisitor {
 public:
  FileMoveCheckedVisitor(QVFileList* list, QVFileSystem* fs, std::string targetFolder)
      : MoveCheckedVisitor(list, fs), target(std::move(targetFolder)) {}
  // status prefers the file system's own error and falls back on the returned code, so a failure
  // cannot leave it at 0: a return of 5 with ErrorCode 0 gives 5.
  int32_t Operate(const char* name) override {
    fileSystem_->SetItemName(name);
    fileSystem_->SetFolderName(currentFolder_.Text());
    const int32_t code = fileSystem_->ChangeFolder(target.c_str());
    if (code != 0) status = static_cast<uint32_t>(fileSystem_->ErrorCode() != 0 ? fileSystem_->ErrorCode() : code);
    return code;
  }
  // Operate reads the source folder from currentFolder_, so a walk over one storage folder must be
  // given that folder before Visit.
  void StartIn(const std::string& folder) { currentFolder_.Assign(folder.c_str()); }
  std::string target;
};

// The file system's error of a stopped walk in an "ERROR!" box.
void ShowWalkError(QVFileSystem* fs, uint32_t status) {
  if (status == 0) return;
  // GetErrorText takes no code, so the status is first made the file system's current error. If
  // that yields no text, the box is chosen by the number.
  fs->SetError(static_cast<int32_t>(status));
  QVString text;
  fs->GetErrorText(text);
  if (text.IsEmpty()) {
    shell::ShowErrorBox(static_cast<int32_t>(status), 0);
    return;
  }
  shell::ShowMessageBox(StorageText(kMsgErrorTitle), text.Text(), shell::kBoxStyleError);
}

}  // namespace

// ---- counting ------------------------------------------------------------------------------

int32_t StorageManager::CountChecked(QVFileList* list, int32_t first, bool nested) {
  if (list == nullptr) return 0;
  int32_t count = first;
  for (PegThing* c = list->first_child; c != nullptr; c = c->next) {
    if (!IsLineItem(c)) continue;
    auto* line = static_cast<QVLineItem*>(c);
    // A main-memory folder is descended into with the running count and counts itself too when
    // checked: a checked folder with three checked files adds 4. A storage folder is a single
    // line.
    if (line->IsFolder() && !line->IsStorageLine()) {
      if (line->IsChecked()) ++count;
      count = CountChecked(line->subList, count, true);
    } else if (line->IsChecked()) {
      ++count;
      // For kind 16 the count also gathers names. collected_ is not emptied here, so a second
      // count would append them again.
      if (kind_ == 16) collected_.emplace_back(line->OperationName());
    }
  }
  // With nothing checked the selected line stands in, but just in the outer call; nested keeps a
  // sublist's selection out. A selected main-memory folder counts for its lines and not for
  // itself: four files give 4, an empty folder gives 0.
  if (count == first && !nested) {
    QVLineItem* selected = list->SelectedLine();
    if (selected != nullptr) {
      if (selected->IsFolder() && !selected->IsStorageLine()) {
        int32_t lines = 0;
        for (PegThing* c = selected->subList->first_child; c != nullptr; c = c->next)
          if (IsLineItem(c)) ++lines;
        return first + lines;
      }
      return first + 1;
    }
  }
  return count;
}

bool StorageManager::AnyChecked() {
  IsCheckedVisitor checked(list_);
  return checked.AnyChecked();
}

bool StorageManager::AnyCheckedOrSelected() { return AnyChecked() || list_->SelectedLine() != nullptr; }

// ---- reports -------------------------------------------------------------------------------

uint16_t StorageManager::ShowFileError(const char* title, const char* name, const char* message, int32_t mode) {
  return RunStoragePopup(title, name, message, mode);
}

// The name is built in the order name, kind suffix, ".qxz"; a label outside 1 to kExchangeKindNone
// - 1 adds no suffix. Mode 3 has no case of its own in StoragePopup and so gives the single OK
// button.
void ReportStorageItemError(const char* name, int32_t code, int32_t label, bool withExtension) {
  std::string text = name != nullptr ? name : "";
  if (label >= 1 && label < kExchangeKindNone) text += ExchangeSuffix(label);
  if (withExtension) text += ".qxz";
  RunStoragePopup(StorageText(kMsgErrorTitle), text.c_str(), StorageText(shell::ErrorCodeToMessageId(ExchangeErrorToShow(code))), 3);
}

void StorageManager::ReportItemError(const char* name, int32_t code, int32_t label, bool withExtension) {
  ReportStorageItemError(name, code, label, withExtension);
}

void StorageManager::ShowComplete(const char* title) {
  shell::ShowMessageBox(title, StorageText(kMsgComplete), shell::kBoxStyleError);
}

// ---- Delete --------------------------------------------------------------------------------

void StorageManager::DeleteChecked() {
  // Without a target the reply depends on the screen: storage roots 8, 9 and 10 stay silent,
  // another storage root reports no data if the list has no line with id 2, and otherwise the
  // no-items message appears.
  if (!AnyCheckedOrSelected()) {
    if (storage_ && (root_ == 8 || root_ == 9 || root_ == 10)) return;
    if (storage_ && LineById(2) == nullptr) {
      shell::ShowErrorBox(kErrorNoData, 0);
      return;
    }
    shell::ShowMessageBox(StorageText(kMsgErrorTitle), StorageText(kMsgNoItemsSelected), shell::kBoxStyleError);
    return;
  }
  if (!shell::AnswerConfirms(
          shell::ShowMessageBox(StorageText(kMsgDelete), StorageText(kMsgDeleteQuestion), shell::kBoxStyleQuestion)))
    return;
  // Counted while the lines to be deleted are still listed; the visitor opens its progress popup
  // only for a total above 1.
  const int32_t total = CountChecked(list_, 0, false);
  FileDeleteCheckedVisitor visitor(list_, fileSystem_, total);
  if (storage_) {
    if (path_.size() >= kVisitorFolderLimit) return;
    // Operate builds full paths from this folder, so it must be set before Visit, as must root,
    // which picks the main-memory or device branch.
    visitor.storageFolder = path_;
  }
  visitor.root = static_cast<uint32_t>(storage_ ? root_ : 0);
  shell::BusyBegin();
  visitor.Visit(list_);
  shell::IdleNotify();
  // A failure still goes on to the refresh below, because items before it may already be gone.
  ShowWalkError(fileSystem_, visitor.status);
  DrawBracket bracket(this);
  RefreshStatus();
  // A storage folder is listed afresh, without the warning about many files. In main memory the
  // remaining lines are kept and restacked.
  if (storage_) {
    ReloadChecked(false);
  } else {
    list_->RestackItems();
    ResizeLineVisitor(list_).Visit(list_);
    // The lines left may still run past the view, or now fit in it: the
    // scroll bar follows, as after any change of the listing, and lines
    // that fit are shown from the top (the folder line above the deleted
    // file stayed scrolled out of a short list with no bar to reach it).
    list_->CheckAutoScroll();
    list_->ShowFittingContentFromTop();
  }
}

// ---- Lock and Unlock -----------------------------------------------------------------------

void StorageManager::LockChecked(bool lock) {
  // The selected line alone is not enough here, unlike Delete and Move, since the lock visitor
  // passes over unchecked lines.
  if (!AnyChecked()) {
    shell::ShowMessageBox(StorageText(kMsgErrorTitle), StorageText(kMsgNoItemsSelected), shell::kBoxStyleError);
    return;
  }
  shell::BusyBegin();
  FileLockCheckedVisitor visitor(list_, fileSystem_, lock);
  visitor.root = static_cast<uint32_t>(storage_ ? root_ : 0);
  if (storage_) visitor.SetFolder(path_.c_str());
  visitor.Visit(list_);
  shell::IdleNotify();
  ShowWalkError(fileSystem_, visitor.status);
  RefreshStatus();
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
}

// ---- Move ----------------------------------------------------------------------------------

void StorageManager::MoveChecked() {
  if (!AnyCheckedOrSelected()) {
    shell::ShowMessageBox(StorageText(kMsgErrorTitle), StorageText(kMsgNoItemsSelected), shell::kBoxStyleError);
    return;
  }
  const QVString chosen = AskMoveTarget();
  if (chosen.IsEmpty()) return;
  std::string target = chosen.Text();
  const QVString savedFolder = folder_;
  shell::BusyBegin();
  FileMoveCheckedVisitor visitor(list_, fileSystem_, target);
  visitor.root = static_cast<uint32_t>(storage_ ? root_ : 0);
  // The lines are tested before the first item moves, so one reserved name refuses the whole move.
  // The scan stops at the first hit because IsReservedStorageName shows a box itself. A refusal
  // skips just the walk; the reload still runs.
  bool refused = false;
  if (storage_ && root_ == kStorageMemoryDevice) {
    // The notebook's work file stays out of "main".
    for (PegThing* c = list_->first_child; c != nullptr && !refused; c = c->next)
      if (IsLineItem(c) && (static_cast<QVLineItem*>(c)->IsChecked() || static_cast<QVLineItem*>(c)->IsSelected()))
        refused = IsReservedStorageName(target.c_str(), static_cast<QVLineItem*>(c)->OperationName(), kErrorNameExists);
    std::string folder = target;
    NormaliseSuffix(folder, ".SHF");
    visitor.target = folder;
    visitor.StartIn(path_);
  }
  if (!refused) visitor.Visit(list_);
  shell::IdleNotify();
  ShowWalkError(fileSystem_, visitor.status);
  folder_ = savedFolder;
  if (storage_) {
    ReloadChecked(root_ == kStorageMemoryDevice);
  } else {
    ReloadList(listedFolder_.Text());
    RefreshStatus();
  }
}

// ---- Rename --------------------------------------------------------------------------------

void StorageManager::RenameSelected() {
  QVLineItem* line = list_->SelectedLine();
  if (line == nullptr) {
    if (storage_ && LineById(2) == nullptr) shell::ShowErrorBox(kErrorNoData, 0);
    return;
  }
  SelectLine(line);
  const bool isFolder = line->IsFolder();
  const char* title = StorageText(isFolder ? kMsgRenameFolder : kMsgRename);
  const std::string oldName = storage_ ? line->OperationName() : line->Name();
  // Outside the storage memory a file line returns without a message, and a folder can be renamed
  // only while the screen is above depth 3.
  if (storage_ && root_ != kStorageMemoryDevice) {
    if (!isFolder) return;
    if (depth_ == 3) {
      StorageErrorBox(kMsgTooManyLevels);
      return;
    }
  }
  if (!storage_) {
    // Room for eight bytes and the terminating zero. The buffer belongs to this method, so the
    // text outlives the dialog, which is disposed of before ApplyRename can open a box.
    char buffer[kFolderNameBufferSize] = {};
    ModalRunner runner;
    runner.Attach(new RenameDialog(title, oldName.c_str(), buffer, sizeof buffer, static_cast<uint16_t>(NameLimit())));
    const uint16_t answer = runner.Run();
    runner.Dispose();
    if (answer == kButtonOk) ApplyRename(buffer, line, isFolder);
    return;
  }
  // A refused name reopens the dialog with an empty buffer until a name is accepted or the user
  // cancels; the main-memory branch above asks just once.
  for (;;) {
    char buffer[kRenameBuffer] = {};
    ModalRunner runner;
    runner.Attach(new StorageArrowDialog(title, oldName.c_str(), buffer, sizeof buffer, kArrowFormTo,
                                         static_cast<uint16_t>(nameLimit_), 2, root_ == 2 || root_ == 3 ? 1 : 0));
    const uint16_t answer = runner.Run();
    runner.Dispose();
    if (answer != kButtonOk) return;
    if (ApplyRename(buffer, line, isFolder)) return;
  }
}

// Returns true once the item bears the new name. Each false follows a box already shown, here or
// by IsReservedStorageName, so the caller need not report again.
bool StorageManager::ApplyRename(const char* newName, QVLineItem* line, bool isFolder) {
  const std::string name = newName != nullptr ? newName : "";
  auto cantRename = [&](const char* text) {
    std::string shown = name + "\r" + text;
    shell::ShowMessageBox(StorageText(kMsgCantRename), shown.c_str(), shell::kBoxStyleError);
  };
  if (storage_) {
    // A backslash would turn the name into a path to another folder, so it is refused before a
    // path is built. Both paths below use path_, which keeps the item where it is.
    if (name.empty() || name.find('\\') != std::string::npos || !IsTidyEntryName(name, 0) ||
        !HasNoHostForbiddenChar(name, false)) {
      cantRename(StorageText(kMsgInvalidName));
      return false;
    }
    if (root_ == kStorageMemoryDevice && IsReservedStorageName(path_.c_str(), name.c_str(), kErrorInvalidName))
      return false;
    const std::string oldPath = line->OperationName();
    const std::u16string from = StoragePathOf(path_, oldPath);
    const std::u16string to = StoragePathOf(path_, name);
    if (to.size() >= kRenamePathLimit) {
      shell::ShowErrorBox(kErrorBadPath, 0);
      return false;
    }
    FlashPath flash;
    const int code = flash.RenameOnDevice(from.c_str(), to.c_str(), root_, 0, isFolder ? 1 : 0);
    if (code != 0) {
      // A taken name gets its own text, since another name cures it; other nonzero codes share the
      // bad-path box.
      if (code == kFlashExists) {
        cantRename(StorageText(kMsgNameExists));
      } else {
        shell::ShowErrorBox(kErrorBadPath, 0);
      }
      return false;
    }
    if (isFolder) {
      SetFolderName(name.c_str());
    } else {
      SetItemName(name.c_str());
      if (root_ == kStorageMemoryDevice) rememberedName_ = name;
    }
    ReloadChecked(false);
    return true;
  }
  shell::BusyBegin();
  int32_t code = 0;
  if (isFolder) {
    // An empty item name makes the folder itself the subject. Rename is reached only when the
    // check of the new name gives 0.
    fileSystem_->SetNames("", line->Name());
    code = fileSystem_->CheckFolderName(name.c_str());
    if (code == 0) code = fileSystem_->Rename("", name.c_str());
  } else {
    // The owner folder is given as source and as destination, so the file changes its name and not
    // its folder.
    fileSystem_->SetNames(line->Name(), line->OwnerFolderName());
    code = fileSystem_->Rename(name.c_str(), line->OwnerFolderName());
  }
  shell::IdleNotify();
  if (code != 0) {
    fileSystem_->SetError(code);
    QVString text;
    fileSystem_->GetErrorText(text);
    cantRename(text.IsEmpty() ? StorageText(kMsgInvalidName) : text.Text());
    return false;
  }
  if (isFolder) {
    SetFolderName(name.c_str());
    SetItemName("");
  } else {
    SetItemName(name.c_str());
  }
  line->SetText(name.c_str());
  if (IsVisible()) {
    line->Invalidate();
    line->Draw();
  }
  RefreshStatus();
  return true;
}
