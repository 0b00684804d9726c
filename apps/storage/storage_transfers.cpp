// The storage screen's transfers between main memory, the storage memory
// and the flash drive: Import of checked exported-data files (.qxz) into a
// main-memory folder (notebook files into a notebook folder), Export of the
// checked items into a chosen folder of the flash drive as exported-data
// files, and the folder chooser's side of the exports (roots 4, 5 and 6).
#include <string>

#include "apps/storage/flash_file_dialog.h"
#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_name_dialogs.h"
#include "apps/storage/storage_texts.h"
#include "framework/file_list/line_visitors.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/framework_services.h"
#include "platform/break_poll.h"
#include "storage/files/flash_functions.h"
#include "storage/files/qv_file_system.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/screens/folder_listing.h"
#include "storage/flash/screens/progress_popup.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// A stop by the user's choice. It brings no failure box, and items transferred before the stop
// still earn the "Complete" box.
constexpr int32_t kStatusCancelled = 1003;

bool BreakFired() { return platform::PollCalculationBreak() != 0; }

void ShowBreakStatus() {
  shell::ShowMessageBox(StorageText(kMsgStatusTitle), StorageText(kMsgBreak), shell::kBoxStyleError);
}

// Imports each checked exported-data file: notebook files into the
// notebook folder, variables into the main-memory folder the user chooses
// at the first of each.
class FileImportCheckedVisitor : public CheckedFileVisitor {
 public:
  // The window opens only for two or more files. With a single file progress stays unopened, yet
  // Update and Close are still called on it.
  FileImportCheckedVisitor(StorageManager* screen, QVFileList* list, QVFileSystem* fs, int32_t count)
      : CheckedFileVisitor(list, fs), screen_(screen), total(count) {
    if (total > 1) progress.Open(StorageText(kMsgImportTitle), OneMomentPleaseText(), nullptr);
  }
  // Operate's return value is dropped here. What the caller must know travels in status and
  // imported, which ImportChecked reads after the visit.
  int32_t VisitThing(QVLineItem* line) override {
    if (!Takes(line) || line->IsFolder()) return 0;
    Operate(line->OperationName());
    return 1;
  }
  // Classifies the file, finds the target for its kind, asking at most once per kind after a
  // successful choice, then imports it and moves the progress on. An early return leaves its
  // reason in status and does not count the file as done.
  int32_t Operate(const char* name) override {
    std::string text = kFlashPrefix;
    // In the root the folder is empty and no backslash is added. With storageFolder "a\b" and the
    // name "L.qxz" the prefix is followed by "a\b\L.qxz".
    if (!storageFolder.empty()) text += storageFolder + "\\";
    const std::u16string path = WidenText(text + name);
    ExchangeImportState state;
    int32_t check = 0;
    const int kind = ClassifyExchangeFile(state, path, &check);
    // Kind 0 means the file was not recognised; check then holds the error code, which becomes
    // both the status and the text of the box.
    if (kind == 0) {
      status = static_cast<uint32_t>(check);
      screen_->ShowFileError(StorageText(kMsgErrorTitle), name, StorageText(shell::ErrorCodeToMessageId(check)), 3);
      return 1;
    }
    // Polled before any folder is asked for or anything is stored, so a break here leaves the
    // memory as it was for this file.
    if (BreakFired()) {
      status = kErrorBreak;
      return 1;
    }
    std::string target;
    if (kind == 1) {
      if (!notebookChosen) {
        shell::BusyBegin();
        // With no notebook folder at all, one is created first so that the picker has something to
        // offer.
        if (CountNotebookFolders() == 0) FlashCreateFolder("main.SHF");
        shell::IdleNotify();
        std::string folder;
        if (GetSelectedFlashFolderName(StorageText(kMsgImportTitle), StorageText(kMsgSelectWorksheafFolder), folder) ==
                0 ||
            folder.empty()) {
          status = kStatusCancelled;
          return 1;
        }
        // The picker gives the bare name and the storage layer wants the folder's file name:
        // "Notes" becomes "Notes.SHF". The flag is set only after a real choice.
        notebookTarget = folder + ".SHF";
        notebookChosen = true;
      }
      target = notebookTarget;
    } else {
      if (!variablesChosen) {
        // Zero-filled, so a dialog closed with OK but without a name leaves chosen[0] at 0 and
        // counts as a cancel. The buffer must outlive the runner, since the dialog is given its
        // address.
        char chosen[kFolderNameBufferSize] = {};
        ModalRunner runner;
        runner.Attach(new GetSelectedFolderName3(chosen, StorageText(kMsgImportTitle),
                                                 StorageText(kMsgSelectVariablesFolder), false));
        const uint16_t answer = runner.Run();
        runner.Dispose();
        if (answer != kButtonOk || chosen[0] == 0) {
          status = kStatusCancelled;
          return 1;
        }
        variablesTarget = chosen;
        variablesChosen = true;
      }
      target = variablesTarget;
    }
    // The same state goes from the classification into the import, marked as checked once the file
    // has passed.
    state.checked = true;
    const int32_t code = ImportExchangeFile(state, target, path, 0, kind == 1 ? 1 : 2);
    if (code == 0) {
      // The file still counts in done below, but imported stays as it was: a run in which
      // everything is skipped ends without "Complete".
      imported = true;
    } else if (code == kExchangeLocked || code == kStorageAnswerSkip) {
      // Skipped without a word.
    } else if (code == kErrorNameExists) {
      // Ends like a cancel, with no box for this file.
      status = kStatusCancelled;
      return 1;
    } else if (code == kErrorBreakReported) {
      status = kErrorBreakReported;
      ShowBreakStatus();
      return 1;
    } else {
      // An ordinary failure is reported by name and the file counts as done. The two codes tested
      // below also end the run; both are stored as kErrorMemoryFull so that ImportChecked needs
      // one test for its "failed" box.
      fileSystem_->SetError(code);
      screen_->ShowFileError(StorageText(kMsgErrorTitle), name, StorageText(shell::ErrorCodeToMessageId(code)), kind);
      if (code == kErrorMemoryFull || code == kExchangeTooManyFiles) {
        status = kErrorMemoryFull;
        return 1;
      }
    }
    // Skipped and failed files count too, so the bar reaches its end: three files with the second
    // one skipped still give 1, 2 and 3 of 3.
    ++done;
    progress.Update(static_cast<uint32_t>(done), static_cast<uint32_t>(total));
    return 1;
  }

  // Borrowed for showing errors; the visitor never deletes it.
  StorageManager* screen_;
  bool variablesChosen = false;
  bool notebookChosen = false;
  bool imported = false;
  int32_t done = 0;
  // Set in the initialiser list because the constructor's body already reads it to decide on the
  // progress window.
  int32_t total;
  std::string variablesTarget;
  std::string notebookTarget;
  // Set by ImportChecked between construction and Visit; Operate builds every path from it.
  std::string storageFolder;
  ProgressPopupRef progress;
};

// Exports each checked item into the target folder of the flash drive.
class FileExportCheckedVisitor : public CheckedFileVisitor {
 public:
  // An ownerRoot of 0 stands for main memory; any other value makes Operate read storage files
  // instead.
  FileExportCheckedVisitor(StorageManager* screen, QVFileList* list, QVFileSystem* fs, int32_t count, int32_t ownerRoot)
      : CheckedFileVisitor(list, fs), screen_(screen), total(count), ownerRoot_(ownerRoot) {
    if (total > 1) progress.Open(StorageText(kMsgExportTitle), OneMomentPleaseText(), nullptr);
  }
  int32_t VisitThing(QVLineItem* line) override {
    if (!Takes(line) || line->IsFolder()) return 0;
    Operate(line->OperationName());
    return 1;
  }
  // Exports one item by the owner's root and sorts the result code: success, a silent skip, a stop
  // with a status, or a reported error after which the run goes on.
  int32_t Operate(const char* name) override {
    if (BreakFired()) {
      status = kErrorBreak;
      return 1;
    }
    int32_t code;
    // Label for storage files; for main memory it is replaced by the kind of the item itself.
    int32_t label = 1;
    if (ownerRoot_ == 0) {
      code = ExportMainMemoryItem(currentFolder_.Text(), name, target);
      label = VariableKindLabel(currentFolder_.Text(), name);
    } else {
      // Folder and name are set on the file system first, because the export below takes them back
      // from it as text.
      fileSystem_->SetFolderName(storageFolder.c_str());
      fileSystem_->SetItemName(name);
      code = ExportStorageFile(fileSystem_->FolderNameText(), fileSystem_->ItemNameText(), target, *fileSystem_);
    }
    if (code == 0) {
      exported = true;
    } else if (code == kStorageAnswerSkip || code == kExchangeLocked) {
    } else if (code == kErrorNameExists) {
      status = kStatusCancelled;
      return 1;
    } else if (code == kErrorStorageFull) {
      // The item is reported here, and the status later brings the general "failed" box as well.
      status = kErrorStorageFull;
      screen_->ReportItemError(name, code, label, true);
      return 1;
    } else if (code == kErrorBreakReported) {
      status = kErrorBreakReported;
      ShowBreakStatus();
      return 1;
    } else {
      screen_->ReportItemError(name, code, label, true);
    }
    // Reached by exported, skipped and failed items alike, but not by those that stopped the run.
    ++done;
    progress.Update(static_cast<uint32_t>(done), static_cast<uint32_t>(total));
    return 1;
  }

  StorageManager* screen_;
  int32_t total;
  int32_t ownerRoot_;
  int32_t done = 0;
  bool exported = false;
  // The target and the source folder below are filled in by ExportIntoChosenFolder before Visit;
  // the constructor leaves both empty.
  std::string target;
  std::string storageFolder;
  ProgressPopupRef progress;
};

}  // namespace

// Looks the item up for its type and data and derives the kind from these, not from the name. An
// item that cannot be found gives kExchangeKindNone.
int32_t VariableKindLabel(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, &type, nullptr, &data, &size) != kMcsOk) return kExchangeKindNone;
  return ExchangeKindOfItem(type, data, size);
}

// ---- Import --------------------------------------------------------------------------------

bool StorageManager::ImportChecked() {
  // False means that nothing was started: no line to work on, or a path too long for the visitor.
  if (!AnyCheckedOrSelected() || path_.size() >= kVisitorFolderLimit) return false;
  if (BreakFired()) return true;
  // Counted before the visitor is built, since its constructor decides on the progress window by
  // this number.
  const int32_t total = CountChecked(list_, 0, false);
  FileImportCheckedVisitor visitor(this, list_, fileSystem_, total);
  visitor.root = static_cast<uint32_t>(storage_ ? root_ : 0);
  visitor.storageFolder = path_;
  visitor.Visit(list_);
  // Closed before any result box is shown.
  visitor.progress.Close();
  if (visitor.status == kErrorMemoryFull) {
    shell::ShowMessageBox(StorageText(kMsgImportTitle), StorageText(kMsgImportFailed), shell::kBoxStyleError);
  } else if (visitor.imported && visitor.status != kErrorBreak && visitor.status != kErrorBreakReported) {
    ShowComplete(StorageText(kMsgImportTitle));
  }
  // True even after a cancel or a failure: the import was started and has dealt with its own
  // reports.
  return true;
}

// ---- Export --------------------------------------------------------------------------------

bool StorageManager::ExportChecked() {
  if (!AnyChecked()) return false;
  // At depth 0 of the storage memory the lines are folders, which cannot be exported.
  if (storage_ && root_ == kStorageMemoryDevice && depth_ == 0) {
    shell::ShowErrorBox(kErrorNotForFolders, 0);
    return false;
  }
  RestoreStatusBar();
  // Both strings must live until the runner is disposed of, as the chooser works on them. Their
  // final contents are not used: the export itself happens inside the chooser, in
  // ExportIntoChosenFolder.
  QVString item("");
  QVString folder("");
  auto* chooser = new FlashFileDialog(item, folder, 9, kMsgSelectFolder, 6, this);
  // Must come before Run; without a list the chooser's export returns with nothing done.
  chooser->SetExportSource(list_, fileSystem_);
  ModalRunner runner;
  runner.Attach(chooser);
  runner.Run();
  runner.Dispose();
  return true;
}

// A selected folder line counts as the target without being entered: in "a" with "b" selected the
// result is "a\b", in the root just "b". With a file or nothing selected it is the current path.
std::string StorageManager::ExportTargetFolder() {
  std::string target = path_;
  QVLineItem* selected = list_->SelectedLine();
  if (selected != nullptr && selected->IsFolder()) {
    const std::string name = selected->OperationName();
    target = target.empty() ? name : target + "\\" + name;
  }
  return target;
}

// Runs in the chooser and returns the button id to end it with. Roots 4 and 5 hand the work to the
// variableExport callback; otherwise the owner's checked lines are visited.
uint16_t StorageManager::ExportIntoChosenFolder() {
  const std::string target = ExportTargetFolder();
  if (root_ == 4 || root_ == 5) {
    if (BreakFired()) return root_ == 4 ? uint16_t{kButtonOk} : uint16_t{kStorageButtonExport};
    if (!variableExport) return kButtonOk;
    shell::BusyBegin();
    bool exported = false;
    // The callback reports through two channels: the code says how it ended, exported whether
    // anything was written. "Complete" needs both to be right.
    const int32_t code = variableExport(target, exported);
    shell::IdleNotify();
    if (code == kErrorStorageFull) {
      fileSystem_->SetError(code);
      shell::ShowMessageBox(StorageText(kMsgExportTitle), StorageText(kMsgExportFailed), shell::kBoxStyleError);
      return kButtonOk;
    }
    if (exported && code != kErrorBreak && code != kErrorBreakReported) ShowComplete(StorageText(kMsgExportTitle));
    return root_ == 4 ? uint16_t{kButtonOk} : uint16_t{kStorageButtonExport};
  }
  if (owner_ == nullptr || exportList_ == nullptr) return kStorageButtonExport;
  const int32_t ownerRoot = owner_->IsStorage() ? owner_->Root() : 0;
  // Counted in the owner's list, not in the chooser's own, which only shows possible targets.
  const int32_t total = owner_->CountChecked(exportList_, 0, false);
  FileExportCheckedVisitor visitor(owner_, exportList_, exportFileSystem_, total, ownerRoot);
  visitor.root = static_cast<uint32_t>(ownerRoot);
  // The target comes from the chooser and the source folder from the owner's path; swapping them
  // would look for the items in the wrong place.
  visitor.target = target;
  visitor.storageFolder = owner_->Path();
  shell::BusyBegin();
  visitor.Visit(exportList_);
  shell::IdleNotify();
  visitor.progress.Close();
  if (visitor.status == kErrorStorageFull) {
    shell::ShowMessageBox(StorageText(kMsgExportTitle), StorageText(kMsgExportFailed), shell::kBoxStyleError);
  } else if (visitor.status != kErrorBreak && visitor.status != kErrorBreakReported && visitor.exported) {
    ShowComplete(StorageText(kMsgExportTitle));
  }
  return kStorageButtonExport;
}
