/*
 * Asks for a table's start, end and step and keeps them in system variables named by the caller.
 * Build loads the variables into values_ and creates the fields; EXE and OK evaluate field texts
 * back into values_ through TakeField. The variables themselves are written at the end of Accept,
 * after each field and the optional check against the view window have passed, so a cancelled
 * dialog leaves them alone. A field's id less kRangeStartId is its index in names_ and values_,
 * and much of the code depends on that.
 */
#include "plot/table/dialogs/input_range_dialog.h"

#include <algorithm>

#include "algebra/core/output/number_text.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/title_bar.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/table/table_commands.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr uint16_t kRangeFieldStyle = 0x2102;
constexpr uint16_t kRangeFieldLength = 1365;
constexpr uint16_t kRangeLabelStyle = 0x4041;
constexpr int32_t kRangeKeyboard = 3;
constexpr int32_t kDomain = 16;
constexpr int32_t kInvalidTableInput = 118;
// FStart, FEnd and FStep; a missing variable reads as its fresh value.
constexpr const char* kFunctionRange[3] = {"\xe4\x2c", "\xe4\x2d", "\xe4\x2e"};
// In the order of kFunctionRange: start 1, end 5, step 1.
constexpr int32_t kRangeDefaults[3] = {1, 5, 1};

LineEdit* AsRangeField(PegThing* thing) { return dynamic_cast<LineEdit*>(thing); }

QVDialogSize DefaultSize() { return QVDialogSize{platform::IsLandscapeScreen() ? 4u : 1u, 0}; }

}  // namespace

InputRangeDialog::InputRangeDialog(const char* startName, const char* endName, const char* stepName)
    : QVDialog(DefaultSize(), shell::MessageTextOr(302, "Table Input"), nullptr, 0, kRangeKeyboard) {
  names_[0] = startName;
  names_[1] = endName;
  names_[2] = stepName;
  Build(true);
}

// Bit 0 of layout asks for all three fields; without it the dialog shows the step alone.
InputRangeDialog::InputRangeDialog(const char* startName, const char* endName, const char* stepName,
                                   uint8_t checkRange, uint32_t layout, uint32_t sizeClass)
    : QVDialog(QVDialogSize{sizeClass, 0}, shell::MessageTextOr(302, "Table Input"), nullptr, 0, kRangeKeyboard),
      checkRange_(checkRange) {
  names_[0] = startName;
  names_[1] = endName;
  names_[2] = stepName;
  Build((layout & 1) != 0);
}

void InputRangeDialog::Build(bool allThree) {
  for (int i = 0; i < 3; ++i) {
    // A read that answers 0 has filled values_[i]. Otherwise the default goes by position, unless
    // the name is one of kFunctionRange: then that name's own default counts, so FEnd passed as
    // the first name would still start at 5.
    if (shell::ReadSystemValue(names_[i].c_str(), values_[i].b) == 0) continue;
    values_[i] = ObcdFromInt(kRangeDefaults[i]);
    for (int j = 0; j < 3; ++j)
      if (names_[i] == kFunctionRange[j]) values_[i] = ObcdFromInt(kRangeDefaults[j]);
  }
  // The buttons are placed from the client's bottom and come before the fields in creation, so the
  // walks from a field towards newer children do not pass them.
  AddOkCancelButtons(this);
  const PegPromptLook look = PegPromptLook::Shadowed();
  auto label = [&](int16_t x, int16_t y, const char* text) {
    auto* prompt = new PegPrompt(x, y, text, 0, kRangeLabelStyle, PegGetDefaultFont(), look);
    AddChild(prompt, false);
    return prompt;
  };
  // The id is made from the index i, which TakeField turns back into the place in values_.
  auto field = [&](int i, int16_t left, int16_t top) {
    auto* edit = new LineEdit(PegRect::Make(left, top, static_cast<int16_t>(client.right - 6),
                                            static_cast<int16_t>(top + 25)),
                              ObcdFullText(values_[i]).c_str(), static_cast<uint16_t>(kRangeStartId + i),
                              kRangeFieldStyle, kRangeFieldLength);
    AddChild(edit, false);
    return edit;
  };
  const int16_t left = static_cast<int16_t>(client.left + 3);
  // With the step alone, start and end have still been loaded: Accept checks them if asked and
  // writes them back unchanged.
  if (!allThree) {
    PegPrompt* step = label(left, static_cast<int16_t>(client.top + 15), shell::MessageTextOr(802, "Step"));
    label(step->outer.right, static_cast<int16_t>(client.top + 15), ":");
    SetFocusTarget(field(2, static_cast<int16_t>(step->outer.right + 10), static_cast<int16_t>(client.top + 9)));
    return;
  }
  const char* texts[3] = {shell::MessageTextOr(717, "Start"), shell::MessageTextOr(715, "End"),
                          shell::MessageTextOr(802, "Step")};
  // The widest label decides where the colons and the fields begin, so all labels must exist
  // before the first colon is placed. The rows are 30 pixels apart: labels at 15, 45 and 75 below
  // the client's top, fields at 9, 39 and 69.
  int16_t right = 0;
  PegPrompt* labels[3];
  for (int i = 0; i < 3; ++i) {
    labels[i] = label(left, static_cast<int16_t>(client.top + 15 + 30 * i), texts[i]);
    right = std::max(right, labels[i]->outer.right);
  }
  for (int i = 0; i < 3; ++i) label(right, static_cast<int16_t>(client.top + 15 + 30 * i), ":");
  LineEdit* start = nullptr;
  for (int i = 0; i < 3; ++i) {
    LineEdit* edit = field(i, static_cast<int16_t>(right + 10), static_cast<int16_t>(client.top + 9 + 30 * i));
    if (i == 0) start = edit;
  }
  SetFocusTarget(start);
}

LineEdit* InputRangeDialog::Field(uint16_t id) const {
  for (PegThing* child = first_child; child != nullptr; child = child->next)
    if (LineEdit* field = AsRangeField(child); field != nullptr && field->id == id) return field;
  return nullptr;
}

// An empty field counts as good and keeps the number already in values_. Any other text replaces
// that number once it evaluates; on an error the box is shown, the code is returned and the old
// number stays.
int32_t InputRangeDialog::TakeField(LineEdit* field) {
  if (field == nullptr || field->TextLength() == 0) return 0;
  OBCD number{};
  if (int32_t code = EvaluateInputText(field->DataGet(), &number, 1)) {
    shell::ShowErrorBox(code, 0);
    return code;
  }
  values_[field->id - kRangeStartId] = number;
  return 0;
}

// The kit links a new child at the head of the list: the field above is
// the next child, the field below the previous one.
void InputRangeDialog::MoveFocus(LineEdit* from, bool up, bool fromExe) {
  for (PegThing* child = up ? from->next : from->prev; child != nullptr; child = up ? child->next : child->prev)
    if (LineEdit* target = AsRangeField(child)) {
      PegSetFocus(target);
      target->SetKeyboardFocus(true);
      return;
    }
  // Past the last field the dialog keeps the focus itself, so that the
  // next Enter is OK.
  if (!up && fromExe) FocusItself();
}

// The newest child comes first, so with several bad fields the lowest one is reported and gets the
// focus. Fields taken before it have already changed values_, but no system variable.
bool InputRangeDialog::Accept() {
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    LineEdit* field = AsRangeField(child);
    if (field == nullptr || TakeField(field) == 0) continue;
    PegSetFocus(field);
    default_buttons_.Reset();
    return false;
  }
  // With a view window from -5 to 5, a start of -6, an end of 6 or a step of 11 gives the domain
  // error. A step of 0 or less gives the table input error, but the bounds are tested first and
  // one error is shown at a time. The dialog stays open without moving the focus.
  if (checkRange_ == 1) {
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    int32_t code = 0;
    if (ObcdLess(values_[0], view.xmin) || ObcdGreater(values_[1], view.xmax)) code = kDomain;
    else if (ObcdGreater(values_[2], ObcdMinus(view.xmax, view.xmin))) code = kDomain;
    else if (ObcdLessOrEqual(values_[2], 0)) code = kInvalidTableInput;
    if (code != 0) {
      shell::ShowErrorBox(code, 0);
      return false;
    }
  }
  // All three are written together, so the table does not get a new start with an old step.
  for (int i = 0; i < 3; ++i) shell::WriteSystemValue(names_[i].c_str(), values_[i].b);
  return true;
}

int32_t InputRangeDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    // Returning 0 keeps a refused OK from the base class, so the dialog does not close.
    if (!Accept()) return 0;
    return QVDialog::HandleMessage(message);
  }
  for (uint16_t id = kRangeStartId; id <= kRangeStepId; ++id) {
    LineEdit* field = nullptr;
    // The field is looked up as part of the condition: an id without a field, such as the start in
    // the step-only layout, falls through to the base class.
    if (type == PegSignalType(id, kFieldSignalExe) && (field = Field(id)) != nullptr) {
      if (field->TextLength() > 0) {
        // On an error the focus stays on this field; otherwise its text is replaced by the
        // evaluated number. An empty field skips both and just passes the focus on.
        if (TakeField(field) != 0) return 0;
        field->SetTextAndRestore(ObcdFullText(values_[id - kRangeStartId]).c_str());
        Invalidate();
        Draw();
      }
      MoveFocus(field, false, true);
      return 0;
    }
    if ((type == PegSignalType(id, kFieldSignalUp) || type == PegSignalType(id, kFieldSignalDown)) &&
        (field = Field(id)) != nullptr) {
      MoveFocus(field, type == PegSignalType(id, kFieldSignalUp), false);
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

// Goes by id and not by the child list, so the output runs from start to step, and a field the
// layout lacks is left out.
void InputRangeDialog::Dump(std::FILE* out) const {
  const auto* title = dynamic_cast<const PegTitle*>(TitleBar());
  const char* text = title != nullptr && title->DataGet() != nullptr ? title->DataGet() : "";
  std::fprintf(out, "range title=%s\n", Utf8FromCalcTextEscaped(text).c_str());
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  for (uint16_t id = kRangeStartId; id <= kRangeStepId; ++id)
    if (const LineEdit* field = Field(id))
      std::fprintf(out, "field %u text=%s%s\n", id,
                   Utf8FromCalcTextEscaped(field->DataGet() != nullptr ? field->DataGet() : "").c_str(),
                   focus != nullptr && field->IsAncestorOf(focus) ? " focus" : "");
}

bool DumpInputRangeDialog(PegThing* dialog, std::FILE* out) {
  const auto* range = dynamic_cast<const InputRangeDialog*>(dialog);
  if (range == nullptr) return false;
  range->Dump(out);
  return true;
}

// Returns null whether or not the range was accepted, as it opens no module window; its parameters
// are not used.
QVModuleWindow* OpenTableRangeDialog(uint16_t, QVMainFrame*, bool, intptr_t) {
  auto* dialog = new InputRangeDialog(kFunctionRange[0], kFunctionRange[1], kFunctionRange[2]);
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  runner.Dispose();
  // A new range rebuilds the table: the active window hears of it.
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  PegMessageQueue* queue = PegGetMessageQueue();
  // The notice goes through the message queue and is sent for OK alone. Without a main frame, an
  // active window or a queue it is skipped, though Accept has already stored the range.
  if (result == kButtonOk && active != nullptr && queue != nullptr) {
    PegMessage notice(kMsgCommand, active, nullptr);
    notice.iData = kCmdClearAll;
    queue->Push(notice);
  }
  return nullptr;
}

}  // namespace graphtable
