/*
 * Shows one field for the step and keeps the accepted number in step_. Both OK and the execute key
 * go through TakeField, which evaluates the text if it was changed; OK then stores the number,
 * while the execute key just shows it and leaves the field. A text that fails stops either path
 * before anything is stored.
 */
#include "apps/graphtable/dialogs/modify_step_dialog.h"

#include <cstring>
#include <string>

#include "algebra/core/output/number_text.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "plot/table/dialogs/line_edit.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr uint16_t kStepFieldStyle = 0x102;
constexpr uint16_t kStepFieldLength = 1365;
constexpr uint16_t kHelpLength = 1000;

}  // namespace

// Landscape uses a smaller dialog without the help text, so help_ stays null there and users of
// HelpBox must allow for that.
ModifyDialog2::ModifyDialog2()
    : QVDialog(QVDialogSize{1, 0}, shell::MessageTextOr(753, "Modify"), nullptr, 0, 0) {
  const bool landscape = platform::IsLandscapeScreen();
  const int x0 = (platform::LcdWidth() - 320) / 2;
  const int y0 = (platform::LcdHeight() - 528) / 2;
  if (landscape) Resize(PegRect::Make(DialogPx(x0 + 5), 0, DialogPx(x0 + 308), 132));
  if (!landscape) {
    help_ = new PegTextBox(PegRect::Make(DialogPx(x0 + 8), DialogPx(y0 + 52), DialogPx(x0 + 308), DialogPx(y0 + 196)), kModifyHelpBoxId, kTextBoxWordWrap,
                           shell::MessageTextOr(2813), kHelpLength);
    AddChild(help_, false);
  }
  // A step never stored is 1, the step Modify's keys take then.
  if (shell::ReadSystemValue(kModifyStepVariable, step_.b) != 0) step_ = ObcdFromInt(1);
  // In portrait the step row goes under the help box: the box ends at y0 + 196 and the field
  // starts at y0 + 155 + 46 = y0 + 201.
  const int v = landscape ? 0 : y0 + 155;
  AddChild(new PegPrompt(DialogPx(x0 + 10), DialogPx(v + 52), shell::MessageTextOr(802, "Step"), 0, kDialogLabelStyle,
                         PegGetDefaultFont()),
           false);
  field_ = new LineEdit(PegRect::Make(DialogPx(x0 + 82), DialogPx(v + 46), DialogPx(x0 + 298), DialogPx(v + 71)), ObcdFullText(step_).c_str(),
                        kModifyStepFieldId, kStepFieldStyle, kStepFieldLength);
  AddChild(field_, false);
  AddOkCancelButtons(this);
}

ModifyDialog2::~ModifyDialog2() = default;

// An untouched field is not evaluated again, so step_ keeps its exact number instead of one read
// back from its displayed text. On failure step_ is unchanged, the code is returned and the caller
// must stop.
int32_t ModifyDialog2::TakeField(bool* unchanged) {
  const char* typed = field_->DataGet() != nullptr ? field_->DataGet() : "";
  *unchanged = std::strcmp(typed, field_->RestoreText()) == 0;
  if (*unchanged) return 0;
  OBCD number{};
  const int32_t code = EvaluateInputText(typed, &number, 1);
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    PegSetFocus(field_);
    default_buttons_.Reset();
    return code;
  }
  step_ = number;
  return 0;
}

// Puts the number's own text in place of what was typed, so 1+1 becomes 2.
void ModifyDialog2::ShowStep() { field_->SetTextAndRestore(ObcdFullText(step_).c_str()); }

int32_t ModifyDialog2::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    bool unchanged = false;
    if (TakeField(&unchanged) != 0) return 0;
    // The sign is dropped on OK, not on the execute key: after -2 and execute the field shows -2,
    // while OK stores 2.
    if (ObcdLess(step_, 0)) step_ = ObcdNegate(step_);
    shell::WriteSystemValue(kModifyStepVariable, step_.b);
    return QVDialog::HandleMessage(message);
  }
  if (message.type == PegSignalType(kModifyStepFieldId, kFieldSignalExe)) {
    bool unchanged = false;
    if (TakeField(&unchanged) != 0) return 0;
    // The redraw is needed just for a new number; the focus leaves the field in both cases.
    if (!unchanged) {
      ShowStep();
      Invalidate();
      Draw();
    }
    FocusItself();
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

// The two values can differ: step_ changes when the text is taken, the field with each edit.
void ModifyDialog2::Dump(std::FILE* out) const {
  std::fprintf(out, "modify step=%s field=%s\n", Utf8FromCalcTextEscaped(ObcdFullText(step_).c_str()).c_str(),
               Utf8FromCalcTextEscaped(field_->DataGet() != nullptr ? field_->DataGet() : "").c_str());
}

bool DumpModifyDialog(PegThing* dialog, std::FILE* out) {
  const auto* modify = dynamic_cast<const ModifyDialog2*>(dialog);
  if (modify == nullptr) return false;
  modify->Dump(out);
  return true;
}

}  // namespace graphtable
