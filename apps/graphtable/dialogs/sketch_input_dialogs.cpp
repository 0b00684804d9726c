/*
 * Asks for the numbers of a sketch in up to four labelled fields, or for one of two sequence plot
 * types. The circle and line dialogs just supply prompts and targets to the shared
 * SketchValuesDialog, which evaluates the fields and writes the targets when OK succeeds. The Run
 * functions open the dialogs modally and return the closing button's result, while the values
 * travel through the caller's pointers. Those pointers must therefore stay valid until the dialog
 * has closed.
 */
#include "apps/graphtable/dialogs/sketch_input_dialogs.h"

#include <algorithm>
#include <array>
#include <string>

#include "algebra/core/output/number_text.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr uint16_t kFieldStyle = 0x2102;
constexpr uint16_t kPromptStyle = 0x4041;
constexpr uint16_t kFieldLength = 0x555;
constexpr int32_t kNumberKeyboard = 3;
constexpr int32_t kMsgEnterValue = 86, kMsgXValue = 157, kMsgYValue = 158, kMsgRadius = 841, kMsgType = 719;
constexpr uint16_t kTermsId = 1280, kSumsId = 1281;

// A null pointer gives null, so callers can pass the focus or a child without testing it first.
LineEdit* AsField(PegThing* thing) { return dynamic_cast<LineEdit*>(thing); }

QVDialogSize SketchDialogSize() { return QVDialogSize{platform::IsLandscapeScreen() ? 4u : 1u, 0}; }

}  // namespace

// The count is cut to 4, the size of the value array in Accept. Prompts and targets must each have
// that many entries; the target pointers are copied, so the array holding them may be a temporary.
SketchValuesDialog::SketchValuesDialog(const char* const* prompts, OBCD* const* targets, uint32_t count,
                                       uint16_t startKey)
    : QVDialog(SketchDialogSize(), shell::MessageTextOr(kMsgEnterValue, "Enter Value"), nullptr, 0, kNumberKeyboard),
      count_(std::min<uint32_t>(count, 4)) {
  AddOkCancelButtons(this);
  std::copy(targets, targets + count_, targets_);
  // The prompts first; the widest decides where the fields start.
  int16_t column = client.left;
  for (uint32_t i = 0; i < count_; ++i) {
    auto* prompt = new PegPrompt(static_cast<int16_t>(client.left + 3), static_cast<int16_t>(client.top + 15 + 30 * i),
                                 prompts[i], 0, kPromptStyle, PegGetDefaultFont(), PegPromptLook::Shadowed());
    AddChild(prompt, false);
    // Fields start at the right edge of the widest prompt, which is why all prompts are made
    // before the first field.
    column = std::max(column, prompt->outer.right);
  }
  // Room for a character of two bytes and the terminator. With a startKey the first field opens
  // holding that character, and with 0 it opens empty.
  char typed[3] = {};
  EncodeCalcChar(typed, startKey);
  for (uint32_t i = 0; i < count_; ++i) {
    const int16_t top = static_cast<int16_t>(client.top + 11 + 30 * i);
    auto* field = new LineEdit(PegRect::Make(column, top, static_cast<int16_t>(client.right - 6),
                                             static_cast<int16_t>(top + 25)),
                               i == 0 && startKey != 0 ? typed : "", static_cast<uint16_t>(kSketchFirstFieldId + i),
                               kFieldStyle, kFieldLength);
    if (i == 0 && startKey != 0) field->KeepTypedTextOnFocus();
    AddChild(field, false);
    if (i == 0) SetFocusTarget(field);
  }
}

LineEdit* SketchValuesDialog::Field(uint16_t id) const {
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (LineEdit* field = AsField(child); field != nullptr && field->id == id) return field;
  return nullptr;
}

// Each new child goes to the front of the list, so the field above is found through next and the
// one below through prev. Prompts and buttons on the way are skipped. There is no wrap: past the
// first or last field the result is null, as it is when from is not a direct child.
LineEdit* SketchValuesDialog::Neighbour(PegThing* from, bool up) const {
  if (from == nullptr || from->parent != this) return nullptr;
  for (PegThing* child = up ? from->next : from->prev; child != nullptr; child = up ? child->next : child->prev)
    if (LineEdit* field = AsField(child)) return field;
  return nullptr;
}

// All or nothing: the numbers collect in a local array and reach the targets after every field has
// passed, so a bad entry leaves the caller's values untouched.
bool SketchValuesDialog::Accept() {
  OBCD values[4];
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    LineEdit* field = AsField(child);
    if (field == nullptr) continue;
    // An empty field refuses OK without an error box and without moving the focus.
    if (field->TextLength() == 0) {
      default_buttons_.Reset();
      return false;
    }
    const uint32_t row = static_cast<uint32_t>(field->id - kSketchFirstFieldId);
    // The slot comes from the field's id, not from its place in the child list, whose order
    // differs from the rows. An id outside the rows, even one below the first that wraps to a
    // large number, falls into the last slot and stays inside the array.
    const int32_t code = EvaluateInputText(field->DataGet(), &values[row < count_ ? row : count_ - 1], 1);
    if (code != 0) {
      shell::ShowErrorBox(code, 0);
      PegSetFocus(field);
      default_buttons_.Reset();
      return false;
    }
  }
  // A null target is allowed: its field must still hold a valid number, which is then dropped.
  for (uint32_t i = 0; i < count_; ++i)
    if (targets_[i] != nullptr) *targets_[i] = values[i];
  return true;
}

// Replaces the focused field's text by its value and writes no target; that waits for OK. An empty
// field is ignored, and after an error the typed text stays.
void SketchValuesDialog::EvaluateFocused() {
  PegPresentationManager* manager = PegGetPresentationManager();
  LineEdit* field = AsField(manager != nullptr ? manager->GetFocus() : nullptr);
  if (field == nullptr || field->TextLength() == 0) return;
  OBCD value;
  if (const int32_t code = EvaluateInputText(field->DataGet(), &value, 1)) {
    shell::ShowErrorBox(code, 0);
    return;
  }
  field->SetTextAndRestore(ObcdFullText(value).c_str());
  Invalidate();
  Draw();
}

int32_t SketchValuesDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    // A refused OK ends here, so QVDialog doesn't get the click.
    if (!Accept()) return 0;
    return QVDialog::HandleMessage(message);
  }
  // The ids serve to recognise the signal; the work is then done on the field that has the focus.
  for (uint32_t i = 0; i < count_; ++i) {
    const uint16_t id = static_cast<uint16_t>(kSketchFirstFieldId + i);
    if (type == PegSignalType(id, kFieldSignalExe)) {
      EvaluateFocused();
      return 0;
    }
    if (type == PegSignalType(id, kFieldSignalUp) || type == PegSignalType(id, kFieldSignalDown)) {
      PegPresentationManager* manager = PegGetPresentationManager();
      PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
      if (AsField(focus) == nullptr) return 0;
      // At the first or last field there is no neighbour, and the key is used up without effect.
      if (LineEdit* next = Neighbour(focus, type == PegSignalType(id, kFieldSignalUp))) {
        PegSetFocus(next);
        next->SetKeyboardFocus(true);
      }
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

void SketchValuesDialog::Dump(std::FILE* out) const {
  const auto* title = dynamic_cast<const PegTitle*>(TitleBar());
  const char* text = title != nullptr && title->DataGet() != nullptr ? title->DataGet() : "";
  std::fprintf(out, "sketch input title=%s rows=%u\n", Utf8FromCalcTextEscaped(text).c_str(), count_);
  for (uint32_t i = 0; i < count_; ++i) {
    // Fields are looked up by id, so the output runs from the top row down whatever the child
    // order is.
    const LineEdit* field = Field(static_cast<uint16_t>(kSketchFirstFieldId + i));
    if (field == nullptr) continue;
    std::fprintf(out, "field %u text=%s\n", field->id,
                 Utf8FromCalcTextEscaped(field->DataGet() != nullptr ? field->DataGet() : "").c_str());
  }
}

namespace {

// The array is static because the caller uses it after this function returns. It is filled again
// on each call, so the texts match the messages at that time.
const char* const* CirclePrompts() {
  static const char* prompts[3];
  prompts[0] = shell::MessageTextOr(kMsgXValue, "x-value:");
  prompts[1] = shell::MessageTextOr(kMsgYValue, "y-value:");
  prompts[2] = shell::MessageTextOr(kMsgRadius, "Radius");
  return prompts;
}

const char* const kLinePrompts[4] = {"x1:", "y1:", "x2:", "y2:"};

}  // namespace

// The temporary array lives until the base constructor returns, which is long enough because the
// pointers in it are copied there.
CircleInputDialog::CircleInputDialog(OBCD* x, OBCD* y, OBCD* r, uint16_t startKey)
    : SketchValuesDialog(CirclePrompts(), std::array<OBCD*, 3>{x, y, r}.data(), 3, startKey) {}

LineInputDialog::LineInputDialog(OBCD* x1, OBCD* y1, OBCD* x2, OBCD* y2, uint16_t startKey)
    : SketchValuesDialog(kLinePrompts, std::array<OBCD*, 4>{x1, y1, x2, y2}.data(), 4, startKey) {}

SequenceDrawDialog::SequenceDrawDialog(uint32_t* result)
    : QVDialog(QVDialogSize{0, 1}, shell::MessageTextOr(kMsgType, "Type"), nullptr, 0, 2), result_(result) {
  AddOkCancelButtons(this);
  // "a" with the subscript n, and the sum sign before it.
  auto* terms = new PegRadioButton(static_cast<int16_t>(client.left + 5), static_cast<int16_t>(client.top + 1),
                                   "a\xEC\xFE", kTermsId, 0x8000);
  auto* sums = new PegRadioButton(static_cast<int16_t>(client.left + 5), static_cast<int16_t>(client.top + 25),
                                  "\xEE\x51" "a\xEC\xFE", kSumsId, 0x8000);
  for (PegRadioButton* button : {terms, sums}) {
    button->RemoveStatus(kStatusAcceptsFocus);
    AddChild(button, false);
  }
  // The first choice is preselected, so OK without a change gives 0.
  terms->SetSelected(true);
}

int32_t SequenceDrawDialog::HandleMessage(const PegMessage& message) {
  // The result is written on OK alone and before the base class handles it. It starts as 1 and
  // becomes 0 if the first button is found selected; after Cancel the caller's variable is as it
  // was.
  if (message.type == PegSignalType(kButtonOk, kSignalClicked) && result_ != nullptr) {
    *result_ = 1;
    for (PegThing* child = first_child; child != nullptr; child = child->next)
      if (auto* button = dynamic_cast<PegRadioButton*>(child); button != nullptr && button->id == kTermsId &&
                                                             button->IsSelected())
        *result_ = 0;
  }
  return QVDialog::HandleMessage(message);
}

namespace {

uint32_t RunModal(PegWindow* dialog) {
  ModalRunner runner;
  runner.Attach(dialog);
  // The result is fetched before Dispose, and the dialog should not be used after this function.
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace

// Three values are taken as x, y and radius, four as the two end points x1, y1, x2, y2. Any other
// count opens nothing and returns the Cancel code with the values unchanged, so a caller handles
// it like a cancelled entry.
uint32_t RunSketchValuesDialog(uint32_t count, OBCD* values, uint16_t startKey) {
  if (count == 3) return RunModal(new CircleInputDialog(&values[0], &values[1], &values[2], startKey));
  if (count == 4) return RunModal(new LineInputDialog(&values[0], &values[1], &values[2], &values[3], startKey));
  return kButtonCancel;
}

uint32_t RunSequenceDrawDialog(uint32_t* result) { return RunModal(new SequenceDrawDialog(result)); }

bool DumpSketchValuesDialog(PegThing* dialog, std::FILE* out) {
  // Matches the shared base class, so the circle and the line dialog are both covered; the
  // sequence dialog is not one of them and gives false.
  const auto* input = dynamic_cast<const SketchValuesDialog*>(dialog);
  if (input == nullptr) return false;
  input->Dump(out);
  return true;
}

}  // namespace graphtable
