// Named notebook files in the storage memory's notebook folders: Open,
// Save as, Reload, the file dialog, the lock mark of a locked file and the
// memory warnings of an open.
//
// Save as writes the new file under a free work name in the target folder
// and gives it the target's name only after a complete write, so that a
// failure leaves an existing file of that name as it was.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "framework/dialogs/files_screen.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/formats/item_replace.h"
#include "storage/hooks/exchange_export.h"
#include "storage/hooks/heap_check.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "storage/objects/qv_string.h"

namespace {

// The export kind of a saved notebook: the characters "SLF_" in memory order.
constexpr uint32_t kNotebookExportKind = 0x5F464C53;
constexpr uint64_t kFileDialogHeap = 17408;
constexpr int32_t kMessageNotFound = 370;
constexpr int32_t kTitleError = 340;
constexpr int32_t kTitleWarning = 450;
constexpr int32_t kErrorLocked = 50;

// The size of a storage-memory file, 0 when there is none.
uint32_t StorageFileSize(const std::string& folder, const std::string& name) {
  // A negative answer from FlashGetInfo gives 0, so a missing work file adds nothing to the room
  // that NotebookMemoryWarning counts.
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  return FlashGetInfo(folder + "\\" + name, &size, &type, &attributes) < 0 ? 0 : size;
}

}  // namespace

void ShowNotebookNotFound() {
  shell::ShowMessageBox(shell::MessageTextOr(kTitleError), shell::MessageTextOr(kMessageNotFound),
                        shell::kBoxStyleError);
}

// The present size of the work file counts as room on top of the free bytes. With 1000 bytes free
// and a work file of 500 the room is 1500: a file of 1600 gives kMessageNoSaveRoom, and one of
// 1200 gives kMessageLowMemory if the margin is above 300.
int32_t NotebookMemoryWarning(uint32_t freeBytes, uint32_t workFileSize, uint32_t fileSize) {
  // The sum is made in 64 bits, as two large 32-bit sizes could wrap to a small room.
  const uint64_t room = static_cast<uint64_t>(freeBytes) + workFileSize;
  if (room < fileSize) return kMessageNoSaveRoom;
  // The first test keeps the unsigned subtraction from wrapping to a huge value when the room is
  // smaller than the margin.
  if (room < kOpenMemoryMargin || room - kOpenMemoryMargin < fileSize) return kMessageLowMemory;
  return 0;
}

// Returns 0 on success, otherwise the file's error or one of the kOpenResult codes. With quiet
// set, the not-found box, the question about clearing and the read error report are left out, but
// the memory warning is not. An open with an empty name loads nothing and leaves the result at 0.
int32_t WorksheafModuleWindow::OpenFile(const std::string& folder, const std::string& name, uint16_t action,
                                        bool quiet) {
  WorksheafDocument* notebook = Notebook();
  int32_t result = 0;
  bool declined = false;
  if (action == kFileActionSave) {
    notebook->showProgress = 0;
    result = SaveAs(name, folder);
    Notebook()->showProgress = 1;
  } else if (action == kFileActionOpen && !name.empty()) {
    QVReadFlashFile file(name.c_str(), folder.c_str(), 1);
    if (!file.ItemExists()) {
      if (!quiet) ShowNotebookNotFound();
      result = kOpenResultNotFound;
    } else if (!quiet && !IsEmptyNotebook() && shell::ConfirmClearAll() != kButtonOk) {
      declined = true;
    } else {
      PegScreen* screen = PegGetScreen();
      // The warning box is shown only while no drawing is nested on the screen. It informs only:
      // the load below goes ahead whatever the warning was.
      if (screen == nullptr || screen->DrawNesting() == 0) {
        const int32_t warning =
            NotebookMemoryWarning(FlashFreeBytes(), StorageFileSize(kNotebookWorkFolder, kNotebookWorkFile), file.GetSize());
        lastMemoryWarning_ = warning;
        if (warning != 0) shell::ShowMessageBox(shell::MessageTextOr(kTitleWarning), shell::MessageTextOr(warning),
                                             shell::kBoxStyleError);
      }
      LoadFromStream(file);
      result = file.GetError();
      if (result != 0 && !quiet) file.ReportError();
    }
  }
  notebook = Notebook();
  RefreshLockState();
  // A load that ended without error and left a folder name keeps the names the notebook now has.
  // Otherwise the requested names are taken, and the lock mark is worked out again because it
  // depends on them.
  if (result != 0 || notebook->folderName.empty()) {
    notebook->folderName = folder;
    notebook->fileName = name;
    RefreshLockState();
  }
  // Set only here, since a declined result in place earlier would have passed the test above and
  // given the notebook still open the name of the file the user refused.
  if (declined) result = kOpenResultDeclined;
  return result;
}

// The new names go into the notebook before the write and last only if it succeeds: each failure
// exit below goes through fail, which puts the old ones back. An empty name returns 0 without
// writing.
int32_t WorksheafModuleWindow::SaveAs(const std::string& name, const std::string& folder) {
  if (name.empty()) return 0;
  WorksheafDocument* notebook = Notebook();
  const std::string oldName = notebook->fileName;
  const std::string oldFolder = notebook->folderName;
  notebook->folderName = folder;
  notebook->fileName = name;
  if (openStrip_ != nullptr) SyncOpenStrip(false);
  shell::BusyBegin();
  FlashCreateFolder(folder);
  // Ends the busy state begun above as well as restoring the names, so an exit that skipped it
  // would leave both behind.
  const auto fail = [&](int32_t code) {
    notebook->fileName = oldName;
    notebook->folderName = oldFolder;
    shell::IdleNotify();
    return code;
  };
  // A locked notebook is never written over.
  {
    // The block ends the reader's life before the work file is written and renamed to this same
    // name.
    QVReadFlashFile target(name.c_str(), folder.c_str(), 1);
    int locked = 0;
    if (target.ItemExists() && target.GetLocked(&locked) == 0 && locked != 0) {
      target.SetError(kErrorLocked);
      target.ReportError();
      return fail(kErrorLocked);
    }
  }
  const std::string work = FreeStorageWorkFile(FlashGetFileSystem(), folder);
  if (work.empty()) return fail(kErrorMemoryFullCode);
  QVWriteFlashFile file(work.c_str(), folder.c_str(), 1);
  SaveToStream(file, true);
  int32_t error = file.GetError();
  // A writer that is not open although no error was recorded counts as full memory; without this
  // the rename could put an incomplete file in the target's place.
  if (error == 0 && !file.IsWriterOpen()) error = kErrorMemoryFullCode;
  file.CloseItem();
  // The error is read again because closing can raise one too, and that must also stop the rename.
  if (error == 0) error = file.GetError();
  if (error == 0) error = file.RenameTo(name.c_str(), folder.c_str());
  if (error != 0) {
    // The code may come from RenameTo or from the writer test and not be held by the file, so it
    // is stored there for ReportError.
    if (file.GetError() == 0) file.SetError(error);
    file.ReportError();
    // Only the work file goes: the target of that name is untouched.
    file.SetError(0);
    file.DeleteItem();
    return fail(error);
  }
  shell::IdleNotify();
  ExportToExchangeFile(name.c_str(), folder.c_str(), kNotebookExportKind);
  RefreshLockState();
  return 0;
}

// The mode is added to kFileDialogFirstKind to choose the dialog, and the answer becomes the
// action of OpenFile. The two strings carry the current names in and the chosen ones out.
void WorksheafModuleWindow::FileDialog(int mode) {
  if (!CheckHeapAvailable(kFileDialogHeap, 1)) return;
  WorksheafDocument* notebook = Notebook();
  QVString item(notebook->fileName.c_str());
  QVString folder(notebook->folderName.c_str());
  const int32_t answer = RunFlashFilesScreen(item, folder, kFileDialogFirstKind + mode, -1, 0);
  RefreshLockState();
  if (answer == kButtonCancel) return;
  const std::string chosenFolder = folder.Text();
  const std::string chosenItem = item.Text();
  // OpenFile takes over the names itself only on failure or when the folder name is empty, so
  // after a success they are set here.
  if (OpenFile(chosenFolder, chosenItem, static_cast<uint16_t>(answer), false) == 0 && !chosenItem.empty()) {
    Notebook()->folderName = chosenFolder;
    Notebook()->fileName = chosenItem;
    RefreshLockState();
  }
}

void WorksheafModuleWindow::ReloadFile() {
  WorksheafDocument* notebook = Notebook();
  if (notebook->fileName.empty()) {
    ShowNotebookNotFound();
    return;
  }
  // Copies, because OpenFile takes references and the notebook's own strings can change while it
  // still uses them.
  const std::string folder = notebook->folderName;
  const std::string name = notebook->fileName;
  OpenFile(folder, name, kFileActionOpen, false);
}

// An unnamed notebook, a missing file and a failed lock query all count as not locked.
void WorksheafModuleWindow::RefreshLockState() {
  WorksheafDocument* notebook = Notebook();
  int locked = 0;
  if (!notebook->fileName.empty()) {
    QVReadFlashFile file(notebook->fileName.c_str(), notebook->folderName.c_str(), 1);
    if (file.ItemExists() && file.GetLocked(&locked) != 0) locked = 0;
  }
  // SetFileLocked runs only when the state differs from the window's flag, so repeated refreshes
  // cost no update.
  if ((locked != 0) != ((windowFlags_ & kFlagFileLocked) != 0)) SetFileLocked(locked != 0);
}
