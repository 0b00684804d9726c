/*
 * Keeps one table of function pointers for the whole program and hands it out as a mutable
 * reference, so a hook is installed by assigning to its member. A reset copies fresh defaults into
 * the same object: references to the table stay valid, but hooks installed before it are gone.
 */
#include "framework/framework_shell_hooks.h"

#include "framework/dialogs/calc_error_message.h"
#include "guikit/core/peg_message.h"
#include "storage/flash/screens/storage_manager_services.h"

namespace {

uint16_t NoPopup() { return kButtonCancel; }
uint16_t NoSetupDialog(uint16_t) { return kButtonCancel; }
uint16_t NoViewWindowDialog(PegThing*) { return kButtonCancel; }
uint16_t NoVariableManager() { return kButtonCancel; }
PegThing* NoFloatingPanel(QVModuleWindow*) { return nullptr; }
int32_t NoStorageDialog(QVString&, QVString&, int32_t, uint8_t, FileValidater* validator, uint16_t) {
  delete validator;
  return kButtonCancel;
}

int32_t NoFlashFileDialog(QVString&, QVString&, int32_t, int32_t, uint16_t) { return kButtonCancel; }

FrameworkShellHooks Defaults() {
  // Filled by position, in the order of the struct's members; NoVariableManager stands twice
  // because the last member, RunVariableExport, has the same signature.
  return FrameworkShellHooks{NoPopup,         NoSetupDialog,      NoViewWindowDialog, NoVariableManager,
                             NoFloatingPanel, ShowKernelErrorBox, NoStorageDialog,    NoFlashFileDialog,
                             NoVariableManager};
}

}  // namespace

FrameworkShellHooks& FrameworkHooks() {
  // Built on the first call, so static initialisers elsewhere may already use it.
  static FrameworkShellHooks hooks = Defaults();
  return hooks;
}

void ResetFrameworkHooks() {
  FrameworkHooks() = Defaults();
}
