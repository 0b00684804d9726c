/*
 * Builds the Export and Import dialogs and runs them modally for the sheet. The constructors lay
 * out the fields, and ValidateAll decides whether OK may close the dialog: zero accepts, any other
 * value refuses. Only an accepting ValidateAll writes through the result pointers given to the
 * constructor, so their targets must outlive the dialog. The two Run functions point them at
 * locals and copy these to the caller after acceptance, so a cancelled dialog changes nothing.
 */
#include "sheet/edit/variable_dialogs.h"

#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/lists/combo_box.h"
#include "sheet/edit/range_dialogs.h"
#include "sheet/edit/sheet_variable_exchange.h"
#include "storage/memory/local_levels.h"
#include "system/messages.h"

namespace {

// Text ids, each used with an English fallback. kVarReservedTypeText and kVarChosenTypeText are
// also the values ValidateAll matches against the result of ExportTypeCheck, so they must stay
// equal to what that function returns.
enum : int32_t {
  kVarTitleImport = 1613, kVarPromptVariable = 1614, kVarTitleExport = 1615, kVarPromptType = 1616, kVarTypeExpr = 1617,
  kVarTypeList = 1618, kVarTypeMatrix = 1619, kVarPromptCell = 117, kVarPromptRange = 1437, kVarErrorTitle = 340,
  kVarOverwriteTitle = 144, kVarOverwriteText = 1626, kVarReservedTypeText = 1628, kVarChosenTypeText = 1625,
};
constexpr int16_t kVarFieldWidth = 180;
constexpr uint16_t kVarExportLimit = 1365;
constexpr uint16_t kVarImportLimit = 17;

// Anything but Yes keeps the variable.
bool AskVariableOverwrite() {
  return shell::ShowMessageBox(SheetText(kVarOverwriteTitle, "Overwrite?"),
                               SheetText(kVarOverwriteText, "This variable already exists.  Overwrite?"),
                               shell::kBoxStyleYesNo) == kButtonYes;
}

// The box only informs and its answer is ignored; the caller still has to return nonzero to
// refuse.
void ShowVariableError(int32_t id, const char* fallback) {
  shell::ShowMessageBox(SheetText(kVarErrorTitle, "ERROR!"), SheetText(id, fallback), shell::kBoxStyleError);
}

}  // namespace

SheetExportDialog::SheetExportDialog(const SheetRange& initial, SheetExportChoice* result)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kVarTitleExport, "Export"), 0), result_(result) {
  variable = new QVMCSVarEdit(kVarFieldWidth, "", 1, kValidatingEditStyle, kVarExportLimit, true);
  Positioning()->AddRow(SheetText(kVarPromptVariable, "Variable"), variable, 0);
  // The order is fixed: the selected index itself is stored as the export type, so LIST, MATRIX
  // and EXPR must stay at 0, 1 and 2. The fourth entry stays null, and no count is passed along
  // with the array.
  static const char* kTypes[4] = {nullptr, nullptr, nullptr, nullptr};
  kTypes[0] = SheetText(kVarTypeList, "LIST");
  kTypes[1] = SheetText(kVarTypeMatrix, "MATRIX");
  kTypes[2] = SheetText(kVarTypeExpr, "EXPR");
  // A range of C5 alone opens on EXPR, C5:C9 on LIST.
  type = AddComboRow(this, SheetText(kVarPromptType, "Type"), 2, kVarFieldWidth, kTypes,
                     RangeIsOneCell(initial) ? kExportExpression : kExportList);
  range = new QVRangeEdit(kVarFieldWidth, initial, 3);
  Positioning()->AddRow(SheetText(kVarPromptRange, "Range"), range, 0);
  Positioning()->Fit();
  SetFocusTarget(variable);
}

// Each failed step returns at once, so later checks neither run nor show a second box. With
// variable "1v" and range "zz" only the range error appears.
uint32_t SheetExportDialog::ValidateAll() {
  // The range field first, then the variable: a refusal says why (the
  // field's own box, or the error of its code) and focuses the field.
  if (const uint32_t code = ValidateControl(range)) return code;
  if (const uint32_t code = ValidateControl(variable)) return code;
  // The names and the range are read only after both fields have accepted their text.
  const std::string& item = variable->ItemName();
  const int32_t chosen = ComboIndex(type);
  // Type errors come before the overwrite question, so nobody confirms an export that is then
  // refused: list2 as MATRIX gets the reserved-name error, and B2:C3 as EXPR fails because it
  // holds four cells.
  switch (ExportTypeCheck(item, chosen, range->Range())) {
    case kVarReservedTypeText:
      ShowVariableError(kVarReservedTypeText, "Reserved System Name: Cannot export as this type.");
      return 1;
    case kVarChosenTypeText:
      ShowVariableError(kVarChosenTypeText, "Cannot export the chosen type with selected range.");
      return 1;
    default: break;
  }
  // Reserved list names ask every time, without looking in memory.
  const bool reserved = ReservedListIndex(item) != 0;
  if (reserved && !AskVariableOverwrite()) return 1;
  // Other names ask only if the item exists. Testing !reserved keeps a Yes given for list1 from
  // leading to a second question.
  if (!reserved && McsItemExists(variable->FolderName().c_str(), item.c_str()) != 0 && !AskVariableOverwrite()) return 1;
  *result_ = {item, variable->FolderName(), range->Range(), chosen};
  // The result is filled just before this, after the last question, so a No leaves it untouched.
  return 0;
}

SheetImportDialog::SheetImportDialog(CellAddress target, CellAddress* resultCell, std::string* resultText)
    : SheetDialog(QVDialogSize{0, 1}, SheetText(kVarTitleImport, "Import"), 0),
      resultCell_(resultCell),
      resultText_(resultText) {
  variable = new QVMCSImportEdit(kVarFieldWidth, "", 1, kValidatingEditStyle, kVarImportLimit, false);
  Positioning()->AddRow(SheetText(kVarPromptVariable, "Variable"), variable, 0);
  // The Variable Manager's button, in a row of its own below the field.
  Positioning()->AddRow(nullptr, new PegTextButton(0, 0, 60, "...", kImportVariableButtonId, kButtonEnabled, 0), kRowFixedControl);
  cell = new QVReferenceEdit(kVarFieldWidth, target, 3);
  Positioning()->AddRow(SheetText(kVarPromptCell, "Cell"), cell, 0);
  Positioning()->Fit();
  SetFocusTarget(variable);
}

// The field is emptied and redrawn before the manager opens, so the name it types does not join
// old text. The click then still goes on to SheetDialog.
int32_t SheetImportDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kImportVariableButtonId, kSignalClicked)) {
    // The manager has no chosen-name result: its INPUT types "folder\name"
    // into the focused field, which is the variable field again.
    variable->SetText("");
    variable->Draw();
    OpenVariableManager();
  }
  return SheetDialog::HandleMessage(message);
}

uint32_t SheetImportDialog::ValidateAll() {
  // The base class checks the fields here; both results are written only once it returns zero.
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  *resultCell_ = cell->Address();
  // "main\abc" is put together again from its two parts, while a bare "abc" has an empty folder
  // and comes back without a leading backslash.
  const std::string& folder = variable->FolderName();
  *resultText_ = folder.empty() ? variable->ItemName() : folder + "\\" + variable->ItemName();
  return 0;
}

int32_t RunExportDialog(const SheetRange& range, SheetExportChoice* choice) {
  SheetExportChoice chosen;
  if (!RunSheetDialogModal(new SheetExportDialog(range, &chosen))) return 0;
  *choice = chosen;
  return 1;
}

// The cell field opens on the caller's *target. Cell and text are replaced together on acceptance,
// or not at all.
int32_t RunImportDialog(CellAddress* target, std::string* variable) {
  CellAddress cell = *target;
  std::string text;
  if (!RunSheetDialogModal(new SheetImportDialog(*target, &cell, &text))) return 0;
  *target = cell;
  *variable = text;
  return 1;
}
