// The text forms of the sheet dialogs.
#include "apps/spreadsheet/app/sheet_dialog_dumps.h"

#include <string>

#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/lists/combo_box.h"
#include "mathml/unicode_converter.h"
#include "sheet/edit/range_dialogs.h"

namespace {

// Null becomes an empty string, so callers may pass DataGet's result unchecked.
std::string ShownText(const char* text) { return Utf8FromCalcTextEscaped(text != nullptr ? text : ""); }

// A missing combo box or field gives "", so its line is still printed, with no value.
const char* ComboText(PegComboBox* combo) {
  return combo != nullptr && combo->Field() != nullptr ? combo->Field()->DataGet() : "";
}

}  // namespace

bool DumpSheetFindDialog(PegThing* dialog, std::FILE* out) {
  // The cast is null for a dialog of another class, and then nothing is printed.
  auto* find = dynamic_cast<SheetFindCellDialog*>(dialog);
  if (find == nullptr) return false;
  std::fprintf(out, "dialog %s\n", SheetText(146, "Search"));
  // The temporary strings behind c_str() live until the fprintf call ends.
  std::fprintf(out, "field 1 %s\nfield 2 %s\n", ShownText(find->text->DataGet()).c_str(),
               ShownText(find->range->DataGet()).c_str());
  std::fprintf(out, "combo 3 %s\ncombo 4 %s\n", ShownText(ComboText(find->searchBy)).c_str(),
               ShownText(ComboText(find->lookIn)).c_str());
  std::fprintf(out, "check 5 %s\ncheck 6 %s\n", find->matchCase->IsChecked() ? "on" : "off",
               find->entireCell->IsChecked() ? "on" : "off");
  return true;
}
