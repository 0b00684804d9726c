#include "framework/install_framework_services.h"

#include "framework/app_state_records.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "storage/messages/message_box.h"
#include "storage/hooks/system_item_park.h"

namespace {

void LeaveNotebookMemory() { NotebookMemoryLeave(); }

}  // namespace

int ShowModalMessageBox(const char* title, const char* text, int yesNo) {
  if (PegGetPresentationManager() == nullptr || PegGetMessageQueue() == nullptr) return 1005;
  const uint16_t style = yesNo != 0 ? 0x00C2 : 0x0022;
  PegMessageWindow* box = new PegMessageWindow(title, text, nullptr, style, 0, nullptr, nullptr, 0);
  return box->Execute();
}

void InstallFrameworkServices() {
  SetRunMessageBoxHook(ShowModalMessageBox);
  SystemItemParking parking;
  parking.park = StashSystemItem;
  parking.unpark = UnstashSystemItem;
  SetSystemItemParking(parking);
  KitHooks().NotebookMemoryLeave = LeaveNotebookMemory;
}
