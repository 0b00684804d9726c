/*
 * Builds a modal dialog with one or two number fields or a name field, moves the focus between
 * them, and hands the input over on OK. The constructor chosen decides which result pointers are
 * set, and Accept tells the forms apart by them. EXE in a number field goes through EvaluateField,
 * which rewrites the field's text but stores nothing; OK goes through Accept, which evaluates the
 * texts again and writes the results once all are good. Focus moves and the matching of results
 * rely on the child list, which holds the newest child first.
 */
#include "plot/table/dialogs/input_dialog.h"

#include <cstring>
#include <algorithm>
#include <string>
#include <tuple>

#include "algebra/core/output/number_text.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "storage/objects/calc_chars.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr uint16_t kInputFieldStyle = 0x2102;
constexpr uint16_t kInputLabelStyle = 0x4041;
constexpr uint16_t kNumberFieldLength = 1365;
constexpr int32_t kNumberKeyboard = 3;
constexpr int32_t kNameKeyboard = 8;
constexpr QVDialogSize kInputDialogSize{0, 1};

// A null value gives an empty text, so a prefilled field simply starts empty.
std::string FullText(const OBCD* value) {
  char text[64] = {};
  if (value != nullptr) ObcdToTextFull(value, text);
  return text;
}

// Null for labels and buttons, which lets the walks over the child list pick out the fields.
LineEdit* AsField(PegThing* thing) { return dynamic_cast<LineEdit*>(thing); }

}  // namespace

// 0xEC41 gives the bytes EC 41, and 0x35 gives "5". Outside the two-byte range the high byte is
// dropped. Clearing all three bytes first terminates the text in each case.
void CalcCharText(uint16_t code, char* out) {
  out[0] = out[1] = out[2] = 0;
  if (code == 0) return;
  if (code >= 0xEC00 && code <= 0xEEFF) {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
  } else {
    out[0] = static_cast<char>(code & 0xFF);
  }
}

void InputDialog::AddButtons() { AddOkCancelButtons(this); }

PegPrompt* InputDialog::AddLabel(int16_t x, int16_t y, const char* text) {
  auto* label = new PegPrompt(x, y, text != nullptr ? text : "", 0, kInputLabelStyle, PegGetDefaultFont(),
                              PegPromptLook::Shadowed());
  AddChild(label, false);
  return label;
}

// The two-number form. With prefill set, the first field shows *value1 and the typed character
// does not enter its text.
InputDialog::InputDialog(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2,
                         uint32_t prefill, uint32_t withColons, uint16_t firstChar)
    : QVDialog(kInputDialogSize, title, nullptr, 0, kNumberKeyboard),
      value1_(value1),
      value2_(value2) {
  AddButtons();
  // The rows are placed from the old top, kept here before the client area grows upwards by 3
  // pixels.
  const int16_t top = client.top;
  client.top = static_cast<int16_t>(top - 3);
  const int16_t left = static_cast<int16_t>(client.left + 6);
  PegPrompt* first = AddLabel(left, static_cast<int16_t>(top + 7), label1);
  PegPrompt* second = AddLabel(left, static_cast<int16_t>(top + 35), label2);
  // The wider label sets one column for both rows. With m = 80 the fields start at 74 + 15 = 89;
  // with colons, these stand at 78 and the fields start at 78 + 15 = 93.
  const int16_t m = std::max<int16_t>(0, std::max(first->outer.right, second->outer.right));
  int16_t x0 = static_cast<int16_t>(m - 6);
  if (withColons != 0) {
    AddLabel(static_cast<int16_t>(m - 2), static_cast<int16_t>(top + 7), " : ");
    AddLabel(static_cast<int16_t>(m - 2), static_cast<int16_t>(top + 35), " : ");
    x0 = static_cast<int16_t>(m - 2);
  }
  char typed[3];
  CalcCharText(firstChar, typed);
  const std::string text1 = prefill != 0 ? FullText(value1) : typed;
  auto* field1 = new LineEdit(PegRect::Make(static_cast<int16_t>(x0 + 15), static_cast<int16_t>(top + 4),
                                            static_cast<int16_t>(client.right - 6), static_cast<int16_t>(top + 28)),
                              text1.c_str(), kInputFirstNumberId, kInputFieldStyle);
  AddChild(field1, false);
  if (firstChar != 0) field1->KeepTypedTextOnFocus();
  SetFocusTarget(field1);
  const std::string text2 = prefill != 0 ? FullText(value2) : "";
  AddChild(new LineEdit(PegRect::Make(static_cast<int16_t>(x0 + 15), static_cast<int16_t>(top + 30),
                                      static_cast<int16_t>(client.right - 6), static_cast<int16_t>(top + 54)),
                        text2.c_str(), kInputSecondNumberId, kInputFieldStyle),
           false);
}

// The name form sets textOut_ and leaves both number pointers null; Accept takes a non-null
// textOut_ as the sign to copy text instead of evaluating it.
InputDialog::InputDialog(const char* title, const char* label, char* textOut, uint16_t maxLength)
    : QVDialog(kInputDialogSize, title, nullptr, 0, kNameKeyboard), textOut_(textOut) {
  AddButtons();
  PegPrompt* prompt = AddLabel(static_cast<int16_t>(client.left + 3), static_cast<int16_t>(client.top + 15), label);
  auto* field = new LineEdit(PegRect::Make(prompt->outer.right, static_cast<int16_t>(client.top + 11),
                                           static_cast<int16_t>(client.right - 3), static_cast<int16_t>(client.top + 36)),
                             "", kInputNameId, kInputFieldStyle, maxLength);
  AddChild(field, false);
  SetFocusTarget(field);
}

// The one-number form leaves value2_ null, which makes Accept write its single result to value1_.
InputDialog::InputDialog(const char* title, const char* label, OBCD* value, uint16_t firstChar)
    : QVDialog(kInputDialogSize, title, nullptr, 0, kNumberKeyboard), value1_(value) {
  AddButtons();
  PegPrompt* prompt = AddLabel(static_cast<int16_t>(client.left + 3), static_cast<int16_t>(client.top + 13), label);
  char typed[3];
  CalcCharText(firstChar, typed);
  auto* field = new LineEdit(PegRect::Make(prompt->outer.right, static_cast<int16_t>(client.top + 11),
                                           static_cast<int16_t>(client.right - 3), static_cast<int16_t>(client.top + 35)),
                             typed, kInputFirstNumberId, kInputFieldStyle, kNumberFieldLength);
  if (firstChar != 0) field->KeepTypedTextOnFocus();
  AddChild(field, false);
  SetFocusTarget(field);
}

LineEdit* InputDialog::Field(uint16_t id) const {
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (LineEdit* field = AsField(child); field != nullptr && field->id == id) return field;
  return nullptr;
}

// Older children follow through next, so up from field 3001 finds 3000, and down goes through
// prev. A thing that is not a direct child of the dialog has no neighbour here, and the focus then
// stays where it is.
LineEdit* InputDialog::Neighbour(PegThing* from, bool up) const {
  if (from == nullptr || from->parent != this) return nullptr;
  for (PegThing* child = up ? from->next : from->prev; child != nullptr; child = up ? child->next : child->prev)
    if (LineEdit* field = AsField(child)) return field;
  return nullptr;
}

// At either end the arrow keys do nothing; EXE in the last field is what passes the focus to the
// dialog.
void InputDialog::MoveFocus(PegThing* from, bool up, bool fromExe) {
  if (LineEdit* target = Neighbour(from, up)) {
    PegSetFocus(target);
    target->SetKeyboardFocus(true);
  } else if (!up && fromExe) {
    // The dialog keeps the focus (a window that gains it hands it on to its
    // first field otherwise), so the next Enter presses OK.
    AddStatus(kStatusKeepsFocus);
    PegSetFocus(this);
  }
}

// An empty field is passed over without an error. When the text cannot be evaluated, it stays as
// typed and the focus does not move on, so the user can correct it.
void InputDialog::EvaluateField(uint16_t id) {
  LineEdit* field = Field(id);
  if (field == nullptr) return;
  if (field->TextLength() > 0) {
    OBCD value;
    const int32_t code = EvaluateInputText(field->DataGet(), &value, 1);
    if (code != 0) {
      shell::ShowErrorBox(code, 0);
      return;
    }
    field->SetTextAndRestore(FullText(&value).c_str());
    field->Draw();
  }
  MoveFocus(field, false, true);
}

bool InputDialog::Accept() {
  // Results are gathered here first, so a bad or empty field leaves the caller's numbers as they
  // were, even when another field was good.
  OBCD numbers[2];
  int met = 0;
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    LineEdit* field = AsField(child);
    if (field == nullptr) continue;
    if (textOut_ != nullptr) {
      // At most 16 bytes, cut before a character that would not fit whole.
      const char* text = field->DataGet() != nullptr ? field->DataGet() : "";
      size_t at = 0;
      while (text[at] != 0 && at + static_cast<size_t>(PegCharSize(text + at)) <= kInputNameSize)
        at += static_cast<size_t>(PegCharSize(text + at));
      // With 15 one-byte characters and then a two-byte one, 15 + 2 exceeds 16 and the copy ends
      // at 15 bytes. A full 16 bytes put the terminator in the seventeenth.
      std::memcpy(textOut_, text, at);
      textOut_[at] = 0;
      continue;
    }
    if (field->TextLength() == 0) {
      // The dialog stays open for the missing number; the empty field takes
      // the focus (after EXE in the last field the dialog held it, and keys
      // typed then would reach no field).
      PegSetFocus(field);
      field->SetKeyboardFocus(true);
      default_buttons_.Reset();
      return false;
    }
    // The index is held at 1 so that a further field could not write past the array.
    const int32_t code = EvaluateInputText(field->DataGet(), &numbers[met < 2 ? met : 1], 1);
    if (code != 0) {
      shell::ShowErrorBox(code, 0);
      PegSetFocus(field);
      default_buttons_.Reset();
      return false;
    }
    ++met;
  }
  // The child list meets the second field first.
  if (met >= 1) *(value2_ != nullptr ? value2_ : value1_) = numbers[0];
  if (met >= 2) *value1_ = numbers[1];
  return true;
}

int32_t InputDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    // A refused OK ends here with 0; the base class does not see it, and so the dialog stays open.
    if (!Accept()) return 0;
    return QVDialog::HandleMessage(message);
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  for (uint16_t id : {kInputFirstNumberId, kInputSecondNumberId}) {
    if (type == PegSignalType(id, 13)) {
      EvaluateField(id);
      return 0;
    }
    if (type == PegSignalType(id, 11) || type == PegSignalType(id, 12)) {
      // The move starts from the thing that has the focus; the field that sent the signal serves
      // when nothing has it.
      MoveFocus(focus != nullptr ? focus : Field(id), type == PegSignalType(id, 11), false);
      return 0;
    }
  }
  if (type == PegSignalType(kInputNameId, 13)) {
    LineEdit* field = Field(kInputNameId);
    // A name is not evaluated. EXE on an empty name does nothing, so the focus stays in the field.
    if (field != nullptr && field->TextLength() > 0) MoveFocus(field, false, true);
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

void InputDialog::Dump(std::FILE* out) const {
  const auto* title = dynamic_cast<const PegTitle*>(TitleBar());
  const char* text = title != nullptr && title->DataGet() != nullptr ? title->DataGet() : "";
  std::fprintf(out, "input title=%s\n", Utf8FromCalcTextEscaped(text).c_str());
  // The walk starts at the tail and goes back through prev, which gives the fields in the order of
  // their creation.
  PegThing* last = first_child;
  while (last != nullptr && last->next != nullptr) last = last->next;
  for (PegThing* child = last; child != nullptr; child = child->prev) {
    const LineEdit* field = AsField(child);
    if (field == nullptr) continue;
    std::fprintf(out, "field %u text=%s\n", field->id,
                 Utf8FromCalcTextEscaped(field->DataGet() != nullptr ? field->DataGet() : "").c_str());
  }
}

// Answers false and writes nothing when the thing is not an input dialog.
bool DumpInputDialog(PegThing* dialog, std::FILE* out) {
  const auto* input = dynamic_cast<const InputDialog*>(dialog);
  if (input == nullptr) return false;
  input->Dump(out);
  return true;
}

uint32_t RunInputNumbers(const char* title, const char* label1, OBCD* value1, const char* label2, OBCD* value2,
                         uint32_t prefill, uint32_t withColons, uint16_t firstChar) {
  // The second label and the second value must both be given; if either is null, the one-number
  // form opens and prefill and withColons have no effect.
  InputDialog* dialog = label2 != nullptr && value2 != nullptr
                            ? new InputDialog(title, label1, value1, label2, value2, prefill, withColons, firstChar)
                            : new InputDialog(title, label1, value1, firstChar);
  ModalRunner runner;
  runner.Attach(dialog);
  // The result is taken before Dispose, and the dialog is not touched after it.
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace graphtable
