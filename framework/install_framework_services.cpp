/*
 * Connects lower layers to framework code by storing function pointers in their hooks. The storage
 * services go in through setters, the kit's by assignment to the table that KitHooks returns, and
 * two further installers run last.
 */
#include "framework/install_framework_services.h"

#include "framework/documents/app_state_records.h"
#include "framework/dialogs/exit_save_warning.h"
#include "framework/dialogs/qv_dialog.h"
#include "framework/framework_services.h"
#include "framework/documents/qv_sized_documents.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "storage/hooks/heap_check.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "storage/messages/message_box.h"
#include "storage/hooks/system_item_park.h"

namespace {

void LeaveNotebookMemory() { NotebookMemoryLeave(); }

}  // namespace

void InstallFrameworkServices() {
  SetRunMessageBoxHook(RunMessageBoxWindow);
  SetCheckHeapAvailableHook(CheckHeapAvailableAndRecover);
  KitHooks().OpenVariableManager = OpenVariableManager;
  KitHooks().ShowExitSaveWarning = ShowExitSaveWarning;
  // Both directions are set in one call, so parking and unparking always come from the same pair.
  SystemItemParking parking;
  parking.park = StashSystemItem;
  parking.unpark = UnstashSystemItem;
  SetSystemItemParking(parking);
  KitHooks().NotebookMemoryLeave = LeaveNotebookMemory;
  // The hook passes just the box; the lambda supplies the fixed second argument.
  KitHooks().KeepClearOfKeypad = [](PegThing* box) { return KeepWindowClearOfKeypad(box, false); };
  KitHooks().ReturnKeypad = ReturnSteppedAsideKeypad;
  InstallClipboardBridge();
  InstallLengthDocumentKeeper();
}
