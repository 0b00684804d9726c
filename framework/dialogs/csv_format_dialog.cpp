#include "framework/dialogs/csv_format_dialog.h"

#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/lists/combo_box.h"
#include "storage/flash/formats/csv_tables.h"
#include "guikit/core/kit_globals.h"

namespace {

constexpr int16_t kCsvComboWidth = 170;
constexpr int16_t kCsvComboHeight = 24;
constexpr uint16_t kCsvComboStyle = 8;

const char* Text(uint32_t id, const char* fallback) {
  const char* text = kit_shell::GetMessageText(id);
  return text != nullptr ? text : fallback;
}

PegComboBox* AddCombo(QVAutoFitDialog* dialog, uint16_t id, uint32_t prompt, const char* promptText,
                      const char* first, const char* second, int selected) {
  auto* combo = new QVAutoComboBox(kCsvComboWidth, kCsvComboHeight, id, kCsvComboStyle);
  const char* texts[] = {first, second, nullptr};
  combo->FillFromTexts(texts);
  combo->FitDropHeight(false);
  combo->SetSelectedIndex(static_cast<int16_t>(selected));
  if (auto* item = dynamic_cast<PegTextThing*>(combo->GetSelected()); item != nullptr && combo->Field() != nullptr)
    combo->Field()->SetText(item->DataGet());
  // The prompt has a row of its own above its box: side by side, the
  // longer prompt and the box are wider than the dialog.
  dialog->Positioning()->AddRow(Text(prompt, promptText), nullptr, 0);
  dialog->Positioning()->AddRow(nullptr, combo, 0);
  return combo;
}

}  // namespace

CSVFormatDialog::CSVFormatDialog() : QVAutoFitDialog(QVDialogSize{1, 0}, Text(2820, "CSV Format"), 0) {
  const CsvFormatChoice initial = CsvFormatDialogInitial();
  const char* comma = Text(2823, "Comma (,)");
  separator_ = AddCombo(this, kCsvSeparatorComboId, 2821, "CSV Separator", comma, Text(2824, "Semi-Colon (;)"),
                        initial.separatorIndex);
  decimal_ = AddCombo(this, kCsvDecimalComboId, 2822, "CSV Decimal Symbol", Text(2825, "Period (.)"), comma,
                      initial.decimalIndex);
  Positioning()->Fit();
}

uint32_t CSVFormatDialog::ValidateAll() {
  // The two combo boxes hold no value to check; the pair is the test.
  CsvFormatChoice choice;
  choice.separatorIndex = separator_->GetSelectedIndex() > 0 ? 1 : 0;
  choice.decimalIndex = decimal_->GetSelectedIndex() > 0 ? 1 : 0;
  // A refusal has been shown by the rules; the dialog stays open.
  return CsvFormatDialogOk(choice) == 0 ? 0 : kValidateRefused;
}

uint16_t RunCsvFormatDialog() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return 1003;
  auto* dialog = new CSVFormatDialog();
  manager->CenterChild(dialog);
  return dialog->ExecuteModal(false, true);
}
