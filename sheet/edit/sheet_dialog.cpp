// The sheet dialogs' base.
#include "sheet/edit/sheet_dialog.h"

#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "system/messages.h"

// One table for the program, created at the first call. The reference is writable, so hooks are
// installed by assigning its members; until then they are null and the dialogs test them before
// use.
SheetDialogToolbarServices& SheetDialogToolbar() {
  static SheetDialogToolbarServices services;
  return services;
}

SheetDialog::SheetDialog(QVDialogSize size, const char* title, int32_t keyboardMode)
    : QVAutoFitDialog(size, title, keyboardMode) {
  const SheetDialogToolbarServices& toolbar = SheetDialogToolbar();
  if (toolbar.showsPages != nullptr && toolbar.showStrip != nullptr && toolbar.showsPages()) {
    toolbar.showStrip(true);
    // Records that this dialog did the switching, so the destructor does not take away a strip
    // that was already showing.
    stripShown_ = 1;
  }
}

SheetDialog::~SheetDialog() {
  const SheetDialogToolbarServices& toolbar = SheetDialogToolbar();
  // Without an exists hook the toolbar is taken to be there.
  if (stripShown_ && toolbar.showStrip != nullptr && (toolbar.exists == nullptr || toolbar.exists()))
    toolbar.showStrip(false);
}

bool SheetDialog::AcceptsPointerAt(QVPoint point) {
  if (QVAutoFitDialog::AcceptsPointerAt(point)) return true;
  const SheetDialogToolbarServices& toolbar = SheetDialogToolbar();
  return toolbar.contains != nullptr && toolbar.contains(point);
}

bool RunSheetDialogModal(PegWindow* dialog) {
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->CenterChild(dialog);
  ModalRunner runner;
  runner.Attach(dialog);
  // The result is kept in a local before Dispose, after which the dialog must not be touched.
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result == kSheetDialogOk;
}

const char* SheetText(int32_t id, const char* fallback) { return shell::MessageTextOr(id, fallback); }
