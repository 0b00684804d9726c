/*
 * Shows the calculator's setup in the text fields of two status bars and turns taps on those
 * fields into setup changes. HandleMessage changes one setting through the helpers, then
 * AfterChange posts kCmdStatusBarSetupChanged and refreshes the bar. The bars keep no copy of
 * these settings: Refresh reads them again each time. Messages that are not taps on a handled
 * field go on to PegButtonStatusBar. The Sequence bar has no mode field and treats an angle tap
 * more strictly.
 */
#include "apps/main/main_status_bar.h"

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr uint8_t kSetupAssistant = 5;

// Signal 8 of the fields.
constexpr uint16_t kTapMode = 168;
constexpr uint16_t kTapDecimal = 184;
constexpr uint16_t kTapComplex = 200;
constexpr uint16_t kTapAngle = 216;

// Message ids of the field texts.
enum : int32_t {
  kTextDeg = 67,
  kTextRad = 68,
  kTextStandard = 69,
  kTextDecimal = 70,
  kTextAlg = 73,
  kTextAssist = 74,
  kTextCplx = 75,
  kTextReal = 76,
  kTextGra = 1526,
  kTitleAssistant = 234,
  kTextAreYouSure = 161,
};

void AddFields(PegButtonStatusBar* bar, bool withMode) {
  if (withMode) bar->AddTextField(kStatusFieldModeWidth, kStatusFieldMode, "");
  bar->AddTextField(kStatusFieldDecimalWidth, kStatusFieldDecimal, "");
  bar->AddTextField(kStatusFieldComplexWidth, kStatusFieldComplex, "");
  bar->AddTextField(kStatusFieldAngleWidth, kStatusFieldAngle, "");
}

// Fields 5 and 4 from the setup.
void RefreshAngleAndComplex(PegStatusBar* bar) {
  // Unit 0 shows as Deg, 2 as Gra and any other value as Rad.
  const int unit = CasGetAngleUnit();
  bar->SetFieldText(kStatusFieldAngle, MainMessageText(unit == 0 ? kTextDeg : unit == 2 ? kTextGra : kTextRad));
  bar->SetFieldText(kStatusFieldComplex, MainMessageText(CasGetComplexMode() == 1 ? kTextReal : kTextCplx));
}

void RefreshDecimal(PegStatusBar* bar) {
  bar->SetFieldText(kStatusFieldDecimal, MainMessageText(CasGetDecimalMode() != 0 ? kTextDecimal : kTextStandard));
}

void ToggleDecimalMode() {
  const int mode = CasGetDecimalMode();
  // Only 0 and 1 are swapped; another value is written back as it was.
  CasSetDecimalMode(mode == 0 ? 1 : mode == 1 ? 0 : mode);
}

void ToggleComplexMode() {
  const int mode = CasGetComplexMode();
  // The two values here are 1 (real) and 2, not 0 and 1; anything else stays as it is.
  CasSetComplexMode(mode == 1 ? 2 : mode == 2 ? 1 : mode);
}

// Fields 3 and 4, the same in both bars: false for other types.
bool SwitchDecimalOrComplex(uint16_t type) {
  if (type == kTapDecimal) {
    ToggleDecimalMode();
    return true;
  }
  if (type == kTapComplex) {
    ToggleComplexMode();
    return true;
  }
  return false;
}

// Deg -> Gra -> Rad -> Deg; answers whether the angle-range variables were
// converted.
uint32_t NextAngleUnit() {
  const int unit = CasGetAngleUnit();
  CasSetAngleUnit(unit == 0 ? 2 : unit == 2 ? 1 : unit == 1 ? 0 : unit);
  // Runs after the new unit is set; the Sequence bar tests the answer against 1.
  return CasConvertAngleRangeVariables();
}

// Assistant mode off without a question; on only after "Are you sure?".
void SwitchAssistantMode() {
  const uint8_t assistant = shell::GetSetupFlag(kSetupAssistant);
  if (assistant != 0) {
    shell::SetSetupFlag(kSetupAssistant, 0);
    return;
  }
  const uint32_t answer =
      shell::ShowMessageBox(MainMessageText(kTitleAssistant), MainMessageText(kTextAreYouSure), shell::kBoxStyleQuestion);
  const bool yes = answer == kButtonYes || answer == kButtonOk;
  // On this path assistant is 0, so any answer but Yes or OK leaves the mode off.
  shell::SetSetupFlag(kSetupAssistant, yes ? uint8_t{1} : assistant);
}

// What follows every change: the work area hears of it, the bar shows it.
template <typename Bar>
void AfterChange(Bar* bar) {
  PostCommandMessage(kCmdStatusBarSetupChanged);
  bar->Refresh();
  bar->Invalidate();
  bar->PostRedraw();
}

}  // namespace

const char* MainMessageText(int32_t id) { return shell::MessageTextOr(id); }

// Null for a radix other than 2, 8, 10 or 16, so the result needs a test before use.
const char* BaseNModeName(uint32_t radix) {
  switch (radix) {
    case 2: return MainMessageText(1563);
    case 8: return MainMessageText(1564);
    case 10: return MainMessageText(1565);
    case 16: return MainMessageText(1566);
    default: return nullptr;
  }
}

// ---- Main ----------------------------------------------------------------------------------

RUNCASButtonStatusBar::RUNCASButtonStatusBar() { AddFields(this, true); }

void RUNCASButtonStatusBar::Refresh() {
  RefreshAngleAndComplex(this);
  SetFieldText(kStatusFieldMode, MainMessageText(CasIsAlgebraMode() ? kTextAlg : kTextAssist));
  if (!CasIsAlgebraMode()) {
    SetFieldText(kStatusFieldDecimal, "");
    // This changes the setup, not just the display: outside algebra mode the decimal mode is
    // forced to 0, so the field shows Standard when algebra mode comes back.
    CasSetDecimalMode(0);
  } else {
    RefreshDecimal(this);
  }
}

int32_t RUNCASButtonStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == kTapMode) {
    // A Base-N radix shown in the field: the field does nothing.
    if (baseMode != 0) return 0;
    SwitchAssistantMode();
  } else if (message.type == kTapAngle) {
    NextAngleUnit();
  } else if (!SwitchDecimalOrComplex(message.type)) {
    // The condition above has already made the change when it is true; only types it did not
    // recognise get here.
    return PegButtonStatusBar::HandleMessage(message);
  }
  // Outside algebra mode a tap on the decimal field has no lasting effect: the toggle sets 1 and
  // the Refresh in here puts it back to 0.
  AfterChange(this);
  return 0;
}

// ---- Sequence RUN window ---------------------------------------------------------------------

SequenceRUNCASButtonStatusBar::SequenceRUNCASButtonStatusBar() { AddFields(this, false); }

// Unlike the Main bar's Refresh, this one also draws, so a caller need not ask for it.
void SequenceRUNCASButtonStatusBar::Refresh() {
  RefreshAngleAndComplex(this);
  RefreshDecimal(this);
  Invalidate();
  Draw();
}

// The angle unit is already switched when the conversion's answer is tested; an answer other than
// 1 skips AfterChange, so no command is posted.
int32_t SequenceRUNCASButtonStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type == kTapAngle) {
    // The rest only when the angle-range variables were converted.
    if (NextAngleUnit() != 1) return 0;
  } else if (!SwitchDecimalOrComplex(message.type)) {
    return PegButtonStatusBar::HandleMessage(message);
  }
  AfterChange(this);
  return 0;
}
