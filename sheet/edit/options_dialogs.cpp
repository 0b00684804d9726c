// The sheet's Options dialog and the chart style and colour dialogs.
#include "sheet/edit/options_dialogs.h"

#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/lists/combo_box.h"
#include "sheet/edit/range_dialogs.h"
#include "sheet/edit/sheet_dialog.h"

namespace {

enum : int32_t {
  kTitleOptions = 1430, kPromptScrollbars = 1431, kPromptCursorMovement = 1432, kOn = 1447, kOff = 1448,
  kDown = 1449, kRight = 1450,
};
constexpr uint16_t kScrollbarsId = 1;
constexpr uint16_t kCursorMovementId = 2;
constexpr uint32_t kColorKindThree = 3;

}  // namespace

// Each combo box maps its value to an item index, and Store maps it back, so the order of the
// items is part of the stored meaning.
SheetFormatOptionsDialog::SheetFormatOptionsDialog(const SheetOptions& initial, SheetOptions* result)
    : QVAutoFitDialog(QVDialogSize{0, 1}, SheetText(kTitleOptions, "Options"), 0), result_(result) {
  const char* onOff[] = {SheetText(kOn, "On"), SheetText(kOff, "Off"), nullptr};
  scrollBars = AddComboRow(this, SheetText(kPromptScrollbars, "Scrollbars"), kScrollbarsId, 120, onOff,
                           initial.scrollBars ? 0 : 1);
  const char* moves[] = {SheetText(kOff, "Off"), SheetText(kDown, "Down"), SheetText(kRight, "Right"), nullptr};
  // Off, Down and Right sit at indexes 0, 1 and 2, equal to the cursorMovement values. A value
  // above 2, such as 5, opens on Down.
  cursorMovement = AddComboRow(this, SheetText(kPromptCursorMovement, "Cursor Movement"), kCursorMovementId, 120,
                               moves, static_cast<int32_t>(initial.cursorMovement > 2 ? 1 : initial.cursorMovement));
  Positioning()->Fit();
}

void SheetFormatOptionsDialog::Store() {
  result_->scrollBars = ComboIndex(scrollBars) == 0;
  result_->cursorMovement = static_cast<uint32_t>(ComboIndex(cursorMovement));
}

// The base class handles the message first, so Store reads the indexes as they stand after that
// handling.
int32_t SheetFormatOptionsDialog::HandleMessage(const PegMessage& message) {
  const int32_t answer = QVAutoFitDialog::HandleMessage(message);
  // A signal of either combo box stores the choices at once.
  const uint16_t source = PegSignalSource(message.type);
  if (source == kScrollbarsId || source == kCursorMovementId) Store();
  return answer;
}

// The copy back does not depend on the answer, since Store may have changed chosen before a
// cancel. With no change, chosen still equals the input.
bool RunFormatOptionsDialog(SheetOptions* options) {
  SheetOptions chosen = *options;
  const bool ok = RunSheetDialogModal(new SheetFormatOptionsDialog(*options, &chosen));
  *options = chosen;
  return ok;
}

uint32_t RunStyleDialog(QVStyleRecord* record) {
  auto* dialog = new QVStyleSetting(record);
  dialog->GreyRowsArgs(2, 1);
  dialog->SetExcludedArgs(0, 3310, 3309);
  dialog->SetExcludedArgs(3, 3310, 3309);
  if (!RunSheetDialogModal(dialog)) return 0;
  // If only the area kind differs from 3 the result is 2; if both differ it is 3. A confirmed
  // dialog with both kinds at 3 gives 0, the same as a cancel.
  return (record->character.kind != kColorKindThree ? 1u : 0u) | (record->area.kind != kColorKindThree ? 2u : 0u);
}

uint32_t RunColorDialog(QVStyleColor* colour) {
  auto* dialog = new QVColorSetting(colour);
  // The second list replaces the first.
  dialog->SetExcludedArgs(0, 3310, 3309);
  dialog->SetExcludedArgs(3, 3310, 3309);
  return RunSheetDialogModal(dialog) ? 1 : 0;
}
