/*
 * Prints a setup or Shift Key Assign dialog as text: a callback, registered once, has two
 * describers try in turn to fill a view, then writes its title and fields as UTF-8.
 */
#include "host/setup_dialog_dump.h"

#include <cstdio>

#include "framework/window_dumps.h"
#include "mathml/unicode_converter.h"
#include "system/application/shift_key_assign_dialog.h"
#include "system/setup/setup_dialogs.h"

namespace {

bool DumpSetupDialog(PegThing* dialog, std::FILE* out) {
  shell::SetupDialogView view;
  // When neither describer accepts the dialog, nothing has been printed yet and false is returned.
  if (!shell::DescribeSetupDialog(dialog, view) && !shell::DescribeShiftKeyAssignDialog(dialog, view)) return false;
  std::fprintf(out, "dialog %s\n", Utf8FromCalcText(view.title.c_str()).c_str());
  for (const auto& [name, value] : view.fields)
    std::fprintf(out, "field %s %s\n", Utf8FromCalcText(name.c_str()).c_str(), Utf8FromCalcText(value.c_str()).c_str());
  return true;
}

}  // namespace

void RegisterSetupDialogDump() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDialogDump(DumpSetupDialog);
}
