/*
 * Asks for the coefficients of a function template and turns them into a finished function text.
 * Each field's text is evaluated into values_ by TakeField, either on EXE in that field or for all
 * fields on OK. Accept then hands the values to BuildBuiltinFunctionText, which lets the algebra
 * engine substitute them, and writes the answer through the caller's pointer. That string must
 * therefore outlive the dialog.
 */
#include "apps/graphtable/dialogs/builtin_dialog.h"

#include <cstring>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/output/number_text.h"
#include "apps/graphtable/editor/built_in_templates.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr uint16_t kCoefficientStyle = 0x2102;
constexpr uint16_t kCoefficientLength = 1365;
constexpr int32_t kTitleMessage = 762;

// Never returns null: a command without a template gives an empty string, which can go straight
// into a std::string or a prompt.
const char* BuiltinTemplateText(uint32_t index) {
  const char* text = BuiltInTemplate(static_cast<uint16_t>(kFirstBuiltInCommand + index));
  return text != nullptr ? text : "";
}

QVDialogSize BuiltinDialogSize() { return QVDialogSize{platform::IsLandscapeScreen() ? 4u : 1u, 0}; }

}  // namespace

uint32_t BuiltinCoefficientCount(uint32_t index) { return index == 0 ? 2 : index == 1 ? 3 : 4; }

int32_t BuildBuiltinFunctionText(uint32_t index, const OBCD* values, uint32_t count, std::string* out) {
  std::string text = BuiltinTemplateText(index);
  // Letters follow the position in values: with a count of 2 and the values 2 and 3, the template
  // is followed by a condition for a and then one for b, in the manner of "|a=2|b=3".
  for (uint32_t i = 0; i < count; ++i) text += "|" + std::string(1, static_cast<char>('a' + i)) + "=" + ObcdFullText(values[i]);
  // x and y stay names whatever the variables of that name hold.
  CasBindXY();
  // The code is kept in a variable so that the bindings are cleared before returning, whether or
  // not the run succeeded.
  const int16_t code = CasRunEntryToText(text.c_str(), out);
  CasClearBindings();
  return code;
}

// The index is limited to 10 before the count is taken from it. This relies on index_ being
// declared before count_ in the class, because members are initialised in declaration order.
BuiltinDialog::BuiltinDialog(uint32_t index, std::string* result)
    : QVDialog(BuiltinDialogSize(), shell::MessageTextOr(kTitleMessage, "Built-in Function"), nullptr, 0, 0),
      index_(index > 10 ? 10 : index),
      result_(result),
      count_(BuiltinCoefficientCount(index_)) {
  // Written at once, so a dialog that is cancelled leaves the bare template in the caller's
  // string.
  if (result_ != nullptr) *result_ = BuiltinTemplateText(index_);
  AddOkCancelButtons(this);
  auto* prompt = new PegPrompt(DialogPx(client.left + 3), DialogPx(client.top + 2), BuiltinTemplateText(index_), 0,
                               kDialogLabelStyle, PegGetDefaultFont());
  AddChild(prompt, false);
  const int top = prompt->outer.bottom + 4;
  // Rows are 30 pixels apart and each field is 25 high: for i = 2 the field runs from top + 73 to
  // top + 98, with its letter at top + 77. Field ids count up from 3000 in the same order, which
  // HandleMessage uses to find the field again.
  for (uint32_t i = 0; i < count_; ++i) {
    const char label[3] = {static_cast<char>('a' + i), ':', 0};
    // The label's text is copied: it lives on this stack.
    auto* letter = new PegPrompt(DialogPx(client.left + 3), DialogPx(top + 30 * static_cast<int>(i) + 17), label, 0,
                                 kDialogLabelStyle | kPromptCopyText, PegGetDefaultFont());
    AddChild(letter, false);
    fields_[i] = new LineEdit(PegRect::Make(DialogPx(letter->outer.right + 2), DialogPx(top + 30 * i + 13),
                                            DialogPx(client.right - 6), DialogPx(top + 30 * i + 38)),
                              "", static_cast<uint16_t>(kBuiltinFirstFieldId + i), kCoefficientStyle,
                              kCoefficientLength);
    AddChild(fields_[i], false);
  }
  SetFocusTarget(fields_[0]);
}

int32_t BuiltinDialog::TakeField(uint32_t i) {
  LineEdit* field = fields_[i];
  // An empty field returns before values_ is touched. The callers treat this 1 differently: Accept
  // stops on it, while EXE lets the user move on.
  if (field->TextLength() == 0) return 1;
  OBCD number{};
  if (const int32_t code = EvaluateInputText(field->DataGet(), &number, 1)) {
    shell::ShowErrorBox(code, 0);
    PegSetFocus(field);
    return code;
  }
  // Stored only after a successful evaluation, so an error keeps the earlier coefficient.
  values_[i] = number;
  return 0;
}

bool BuiltinDialog::Accept() {
  for (uint32_t i = 0; i < count_; ++i) {
    // Every field is evaluated again, so text changed after its last EXE still counts. The first
    // field that is empty or in error stops the loop and gets the focus.
    if (TakeField(i) == 0) continue;
    PegSetFocus(fields_[i]);
    default_buttons_.Reset();
    return false;
  }
  std::string text;
  BuildBuiltinFunctionText(index_, values_, count_, &text);
  if (result_ != nullptr) *result_ = text;
  return true;
}

int32_t BuiltinDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    // A refused OK is consumed here and does not reach QVDialog, so the dialog stays open.
    if (!Accept()) return 0;
    return QVDialog::HandleMessage(message);
  }
  for (uint32_t i = 0; i < count_; ++i) {
    const uint16_t id = static_cast<uint16_t>(kBuiltinFirstFieldId + i);
    if (message.type == PegSignalType(id, kFieldSignalUp)) {
      // Up in the first field and Down in the last are consumed without moving; the focus does not
      // wrap round.
      if (i > 0) PegSetFocus(fields_[i - 1]);
      return 0;
    }
    if (message.type == PegSignalType(id, kFieldSignalDown)) {
      if (i + 1 < count_) PegSetFocus(fields_[i + 1]);
      return 0;
    }
    if (message.type == PegSignalType(id, kFieldSignalExe)) {
      // An error code stops here with its box already shown. The 1 of an empty field passes, and
      // the focus moves to the next field.
      if (TakeField(i) > 1) return 0;
      // Shows the evaluated number in place of what was typed, so an expression is replaced by its
      // value. An empty field is skipped because its entry in values_ was not set by this EXE.
      if (fields_[i]->TextLength() > 0) fields_[i]->SetTextAndRestore(ObcdFullText(values_[i]).c_str());
      if (i + 1 < count_) PegSetFocus(fields_[i + 1]);
      Invalidate();
      Draw();
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

void BuiltinDialog::Dump(std::FILE* out) const {
  std::string fields;
  for (uint32_t i = 0; i < count_; ++i) {
    if (i != 0) fields += "|";
    fields += fields_[i]->DataGet() != nullptr ? fields_[i]->DataGet() : "";
  }
  std::fprintf(out, "builtin index=%u count=%u field=%s\n", index_, count_,
               Utf8FromCalcTextEscaped(fields.c_str()).c_str());
}

// Accepts any window: one that is not a BuiltinDialog, or null, gives false and prints nothing.
bool DumpBuiltinDialog(PegThing* dialog, std::FILE* out) {
  const auto* builtin = dynamic_cast<const BuiltinDialog*>(dialog);
  if (builtin == nullptr) return false;
  builtin->Dump(out);
  return true;
}

}  // namespace graphtable
