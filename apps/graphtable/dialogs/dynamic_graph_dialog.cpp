/*
 * Edits two variable names and six numbers in eight rows, working on copies until OK. The
 * constructor loads the stored settings, HandleMessage reacts to keys row by row, and TakeRow
 * checks a row and moves its number into numbers_. Accept runs TakeRow over all the rows, compares
 * the two names and then writes everything in one go, so a refused entry leaves the stored
 * settings alone. Names have no working copy: they live in their fields until Accept reads them.
 */
#include "apps/graphtable/dialogs/dynamic_graph_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "algebra/core/output/number_text.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr uint16_t kDynamicFieldStyle = 0x2101;
constexpr uint16_t kNumberLength = 1365, kNameLength = 8;
constexpr int32_t kInvalidName = 38;
constexpr int kRowGap = 21;
// The rows that hold names; the others hold numbers_[NumberIndex(row)].
bool IsNameRow(int row) { return row == 0 || row == 4; }
// Skips the two name rows: rows 1, 2, 3 give 0, 1, 2 and rows 5, 6, 7 give 3, 4, 5. Must not be
// called for a name row, since row 0 would give -1 and row 4 would hit the first step.
int NumberIndex(int row) { return row < 4 ? row - 1 : row - 2; }

QVDialogSize DynamicDialogSize() { return QVDialogSize{platform::IsLandscapeScreen() ? 4u : 1u, 0}; }

std::string DynamicRowText(const LineEdit* field) { return field->DataGet() != nullptr ? field->DataGet() : ""; }

}  // namespace

ModifyDialog::ModifyDialog()
    : QVDialog(DynamicDialogSize(), shell::MessageTextOr(749, "Dynamic Graph"), nullptr, 0, 0) {
  DynamicGraphRanges ranges;
  ReadDynamicGraphRanges(&ranges);
  // Copies the whole range array, so numbers_ must have room for all its entries. Its order is
  // start, end, step of the first variable, then of the second.
  std::copy(std::begin(ranges.value), std::end(ranges.value), numbers_);
  AddDialogButton(this, kDynamicOkId, 93, "OK", client.left + 5);
  AddDialogButton(this, kDynamicCancelId, 94, "Cancel", client.right - 100);
  const PegFont* font = PegGetDefaultFont();
  auto* title = new PegPrompt(DialogPx(client.left + 3), DialogPx(client.top + 6), shell::MessageTextOr(751, "Modify"),
                              0, kDialogLabelStyle, font);
  AddChild(title, false);
  // Each item of this line starts 12 to the right of the one before, so longer message texts push
  // the buttons along instead of overlapping them.
  auto_ = new PegRadioButton(DialogPx(title->outer.right + 12), DialogPx(client.top + 4),
                             shell::MessageTextOr(114, "Auto"), kDynamicAutoId, kButtonEnabled, font);
  AddChild(auto_, false);
  manual_ = new PegRadioButton(DialogPx(auto_->outer.right + 12), DialogPx(client.top + 4),
                               shell::MessageTextOr(134, "Manual"), kDynamicManualId, kButtonEnabled, font);
  AddChild(manual_, false);
  (GetDynamicGraphAuto() != 0 ? auto_ : manual_)->SetSelected(true);
  const char* prompts[8] = {shell::MessageTextOr(752, "Dynamic"), shell::MessageTextOr(717, "Start"),
                            shell::MessageTextOr(715, "End"),     shell::MessageTextOr(802, "Step"),
                            shell::MessageTextOr(752, "Dynamic"), shell::MessageTextOr(717, "Start"),
                            shell::MessageTextOr(715, "End"),     shell::MessageTextOr(802, "Step")};
  const int top = manual_->outer.bottom + 4;
  // The first pass places the labels and finds the rightmost edge; the second needs that edge to
  // line up the colons and fields. The two loops can't be merged, because a later label may be
  // wider.
  int16_t widest = 0;
  PegPrompt* labels[8];
  for (int row = 0; row < 8; ++row) {
    labels[row] = new PegPrompt(DialogPx(client.left + (IsNameRow(row) ? 3 : 11)), DialogPx(top + kRowGap * row + 3),
                                prompts[row], 0, kDialogLabelStyle, font);
    AddChild(labels[row], false);
    widest = std::max(widest, labels[row]->outer.right);
  }
  const std::string names[2] = {DynamicGraphVariableName(0), DynamicGraphVariableName(1)};
  for (int row = 0; row < 8; ++row) {
    // The names carry the two-character signs of their axis.
    const char* mark = row == 0 ? "\xEE\x88\xEE\x86 :" : row == 4 ? "\xEE\x85\xEE\x87 :" : ":";
    const int16_t x = IsNameRow(row) ? widest : static_cast<int16_t>(widest + 27);
    auto* colon = new PegPrompt(x, DialogPx(top + kRowGap * row + 3), mark, 0, kDialogLabelStyle, font);
    AddChild(colon, false);
    // row / 4 turns the name rows 0 and 4 into the name indices 0 and 1.
    const std::string text = IsNameRow(row) ? names[row / 4] : ObcdFullText(numbers_[NumberIndex(row)]);
    rows_[row] = new LineEdit(PegRect::Make(DialogPx(colon->outer.right + 2), DialogPx(top + kRowGap * row),
                                            DialogPx(client.right - 4), DialogPx(top + kRowGap * row + 20)),
                              text.c_str(), IsNameRow(row) ? kDynamicNameId : kDynamicNumberId, kDynamicFieldStyle,
                              IsNameRow(row) ? kNameLength : kNumberLength);
    AddChild(rows_[row], false);
  }
  SetFocusTarget(rows_[0]);
}

// Compares pointers because ids can't tell the rows apart: the six number fields share one id and
// the two name fields another. Gives -1 when the source is not one of the rows.
int ModifyDialog::RowOf(const PegThing* thing) const {
  for (int row = 0; row < 8; ++row)
    if (rows_[row] == thing) return row;
  return -1;
}

// A valid name is left in its field, and nothing is stored for it here. The error box raised here
// for a name covers the empty case; other names are judged by CheckVariableName.
bool ModifyDialog::TakeRow(int row) {
  LineEdit* field = rows_[row];
  const std::string text = DynamicRowText(field);
  if (IsNameRow(row)) {
    if (!text.empty() && shell::CheckVariableName(text.c_str()) == 0) return true;
    if (text.empty()) shell::ShowErrorBox(kInvalidName, 0);
    PegSetFocus(field);
    return false;
  }
  // An emptied number row passes and keeps its earlier number, unlike an emptied name, which is
  // refused.
  if (text.empty()) return true;
  // Evaluated into a local first, so a text that fails leaves the row's number as it was.
  OBCD number{};
  if (const int32_t code = EvaluateInputText(text.c_str(), &number, 1)) {
    shell::ShowErrorBox(code, 0);
    PegSetFocus(field);
    return false;
  }
  numbers_[NumberIndex(row)] = number;
  return true;
}

// A name comes back from storage, but a number comes from numbers_, which may already hold a value
// entered in this dialog and not yet stored.
void ModifyDialog::RestoreRow(int row) {
  const std::string text = IsNameRow(row) ? DynamicGraphVariableName(row / 4) : ObcdFullText(numbers_[NumberIndex(row)]);
  rows_[row]->SetTextAndRestore(text.c_str());
}

// The ends don't wrap: up from row 0 and down from row 7 leave the focus where it is.
void ModifyDialog::MoveFocus(int row, int by) {
  const int target = row + by;
  if (target < 0 || target > 7) return;
  PegSetFocus(rows_[target]);
  rows_[target]->SetKeyboardFocus(true);
}

// Checks everything before the first write. It stops at the first row that fails, where TakeRow
// has put the focus; numbers of earlier rows may by then have changed in numbers_, but not in
// storage.
bool ModifyDialog::Accept() {
  for (int row = 0; row < 8; ++row) {
    if (TakeRow(row)) continue;
    default_buttons_.Reset();
    return false;
  }
  const std::string first = DynamicRowText(rows_[0]), second = DynamicRowText(rows_[4]);
  // The two variables must differ. The texts are compared byte for byte, and the second name gets
  // the focus for correction.
  if (first == second) {
    shell::ShowErrorBox(kInvalidName, 0);
    PegSetFocus(rows_[4]);
    default_buttons_.Reset();
    return false;
  }
  SetDynamicGraphAuto(auto_->IsSelected() ? 1 : 0);
  // Indices 2 and 5 are the two steps. A negative step is stored as its size, so -0.5 becomes 0.5;
  // start and end keep their signs.
  for (int step : {2, 5})
    if (ObcdLess(numbers_[step], 0)) numbers_[step] = ObcdNegate(numbers_[step]);
  // Pairs numbers_ with the tokens by index, so both must keep the same order.
  for (int i = 0; i < 6; ++i) shell::WriteSystemValue(kDynamicRangeTokens[i], numbers_[i].b);
  const std::string names[2] = {first, second};
  for (uint32_t i = 0; i < 2; ++i) WriteDynamicGraphVariableName(i, names[i]);
  return true;
}

int32_t ModifyDialog::HandleMessage(const PegMessage& message) {
  // A click signal from id 1023 is accepted as OK too. It is rewritten to the OK id before it goes
  // on, so the base class sees one kind of OK.
  if (message.type == PegSignalType(kDynamicOkId, kSignalClicked) || message.type == PegSignalType(1023, kSignalClicked)) {
    // Returning here keeps the click from QVDialog, so a refused entry does not reach its OK
    // handling.
    if (!Accept()) return 0;
    PegMessage close = message;
    close.type = PegSignalType(kDynamicOkId, kSignalClicked);
    return QVDialog::HandleMessage(close);
  }
  const int row = RowOf(message.source);
  if (row >= 0) {
    const uint16_t id = rows_[row]->id;
    if (message.type == PegSignalType(id, kFieldSignalUp)) {
      MoveFocus(row, -1);
      return 0;
    }
    if (message.type == PegSignalType(id, kFieldSignalDown)) {
      MoveFocus(row, 1);
      return 0;
    }
    if (message.type == PegSignalType(id, 10)) {
      // A field left empty gets its value back.
      if (rows_[row]->TextLength() == 0) RestoreRow(row);
      return 0;
    }
    if (message.type == PegSignalType(id, kFieldSignalExe)) {
      const bool name = IsNameRow(row);
      // An empty name can be passed over with the execute key; Accept still refuses it if it stays
      // empty.
      if (name && rows_[row]->TextLength() == 0) {
        MoveFocus(row, 1);
        return 0;
      }
      if (!TakeRow(row)) return 0;
      // Replaces the typed text by the evaluated number, so 2+3 turns into 5. A row left empty is
      // not refilled here.
      if (!name && rows_[row]->TextLength() > 0) rows_[row]->SetTextAndRestore(ObcdFullText(numbers_[NumberIndex(row)]).c_str());
      Invalidate();
      Draw();
      MoveFocus(row, 1);
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

void ModifyDialog::Dump(std::FILE* out) const {
  std::string rows;
  // Joins the texts as they stand in the fields, which may differ from numbers_ while a row is
  // being edited.
  for (int row = 0; row < 8; ++row) rows += (row == 0 ? "" : "|") + DynamicRowText(rows_[row]);
  std::fprintf(out, "dynamic mode=%s rows=%s\n", auto_->IsSelected() ? "auto" : "manual",
               Utf8FromCalcTextEscaped(rows.c_str()).c_str());
}

// Returns the result of Execute. Accept has done the storing by then, so the caller has nothing to
// save.
uint32_t RunDynamicGraphSettings() {
  auto* dialog = new ModifyDialog();
  return dialog->Execute();
}

bool DumpDynamicGraphDialog(PegThing* dialog, std::FILE* out) {
  const auto* modify = dynamic_cast<const ModifyDialog*>(dialog);
  if (modify == nullptr) return false;
  modify->Dump(out);
  return true;
}

}  // namespace graphtable
