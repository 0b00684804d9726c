/*
 * Ties the framework's hooks to the storage dialogs in one call, which stores functions and opens
 * no dialog itself. When the Files hook runs later, a StorageManager is built on the caller's own
 * item and folder strings, run modally and disposed of, and the id that ended it is returned. The
 * dump function finds the kind of window by casting.
 */
#include "apps/storage/storage_screens.h"

#include "apps/storage/flash_file_dialog.h"
#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_popups.h"
#include "apps/storage/storage_texts.h"
#include "apps/storage/variables/variable_display.h"
#include "apps/storage/variables/variable_manager.h"
#include "framework/dialogs/files_screen.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/window_dumps.h"
#include "storage/flash/screens/folder_listing.h"
#include "storage/flash/screens/storage_manager_services.h"

namespace {

// False means the dialog is none of the three types and nothing was written. A FlashFileDialog is
// a StorageManager too, so the first cast also takes it.
bool DumpStorageDialog(PegThing* dialog, std::FILE* out) {
  if (auto* screen = dynamic_cast<StorageManager*>(dialog)) {
    screen->Dump(out);
    return true;
  }
  if (auto* manager = dynamic_cast<VariableManagerMain*>(dialog)) {
    manager->Dump(out);
    return true;
  }
  if (auto* variables = dynamic_cast<VariableDispMain*>(dialog)) {
    variables->Dump(out);
    return true;
  }
  return false;
}

}  // namespace

int32_t RunStorageFilesScreen(QVString& item, QVString& folder, int32_t kind, uint8_t itemType,
                              FileValidater* validator, uint16_t titleId) {
  auto* screen = new StorageManager(item, folder, kind, itemType);
  screen->SetValidator(validator);
  // A title id of 0 keeps the title the screen gave itself.
  if (titleId != 0) screen->SetTitleText(StorageText(titleId));
  ModalRunner runner;
  runner.Attach(screen);
  // Kept in a local because the runner is disposed of before the return.
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

void RegisterStorageScreens() {
  FrameworkHooks().RunStorageDialog = RunStorageFilesScreen;
  FrameworkHooks().RunFlashFileDialog = RunFlashFileDialog;
  FrameworkHooks().RunVariableManager = RunVariableManager;
  FrameworkHooks().RunVariableExport = [] { return RunVariableManagerForm(1, kVariableManagerExportTitle); };
  SetFolderPicker(RunFlashFolderPicker);
  InstallStorageProgressPopup();
  SetStorageOverwriteHook(AskOverwriteWithPopup);
  RegisterDialogDump(DumpStorageDialog);
}
