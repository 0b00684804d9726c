/*
 * Shows the two modes from the setup flags and turns taps on their buttons into flag changes. A
 * tap first writes the flag, then posts the setup-changed command, and then rebuilds the field
 * texts from the flags and asks for a redraw. RefreshModeFields reads the flags in the same way
 * for a given module's bar but changes none.
 */
#include "apps/diffeq/calculus/diffcalc_status_bar.h"

#include "algebra/core/angles/angle_conversion.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace diffcalc {

namespace {

constexpr uint16_t kSetupChangedCommand = 1911;
constexpr uint32_t kAngleFlag = 2;
constexpr uint32_t kComplexFlag = 3;

}  // namespace

IADiffCalcStatusBar::IADiffCalcStatusBar() {
  AddTextField(50, kAngleField, "");
  AddTextField(52, kComplexField, "");
}

// A missing field and a field with null text both read as "", so the answer is never null.
const char* IADiffCalcStatusBar::FieldText(uint16_t id) {
  PegPrompt* field = FindField(id);
  return field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
}

// Angle flag 0 shows Deg, 2 shows Gra and every other value Rad. Complex flag 1 shows Real and
// every other value Cplx.
void IADiffCalcStatusBar::UpdateModeFields() {
  const uint8_t unit = shell::GetSetupFlag(kAngleFlag);
  SetFieldText(kAngleField, unit == 0   ? shell::MessageTextOr(67, "Deg")
                            : unit == 2 ? shell::MessageTextOr(1526, "Gra")
                                        : shell::MessageTextOr(68, "Rad"));
  SetFieldText(kComplexField, shell::GetSetupFlag(kComplexFlag) == 1 ? shell::MessageTextOr(76, "Real")
                                                                     : shell::MessageTextOr(75, "Cplx"));
}

int32_t IADiffCalcStatusBar::HandleMessage(const PegMessage& message) {
  const bool angle = message.type == PegSignalType(kAngleField, kSignalClicked);
  const bool complex = message.type == PegSignalType(kComplexField, kSignalClicked);
  if (!angle && !complex) return PegButtonStatusBar::HandleMessage(message);
  if (angle) {
    // Radian (1) -> degree (0) -> grad (2) -> radian.
    const uint8_t unit = shell::GetSetupFlag(kAngleFlag);
    // A value outside 0 to 2 is written back unchanged.
    shell::SetSetupFlag(kAngleFlag, unit == 1 ? 0 : unit == 0 ? 2 : unit == 2 ? 1 : unit);
    // Runs after the flag holds the new unit, and for the angle button only.
    CasConvertAngleRangeVariables();
  } else {
    const uint8_t mode = shell::GetSetupFlag(kComplexFlag);
    shell::SetSetupFlag(kComplexFlag, mode == 1 ? 2 : mode == 2 ? 1 : mode);
  }
  PostCommandMessage(kSetupChangedCommand);
  UpdateModeFields();
  Invalidate();
  PostRedraw();
  return 0;
}

void RefreshModeFields(QVModuleWindow* module) {
  // The cast gives null for a status bar of another class, and the module is then left alone.
  auto* bar = module != nullptr ? dynamic_cast<IADiffCalcStatusBar*>(module->StatusBar()) : nullptr;
  if (bar == nullptr) return;
  DrawBracket bracket(module);
  bar->UpdateModeFields();
  bar->Invalidate();
  if (bar->parent != nullptr) bar->Draw();
}

}  // namespace diffcalc
