#include "apps/main/worksheaf_math_window.h"

#include <cstdio>
#include <cstring>

#include "algebra/core/entries/qv_expression.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/variables/variable_images.h"
#include "framework/app_state_records.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// Kernel statuses ExecuteStrip treats apart.
constexpr int32_t kStatusQuiet = 134;
constexpr int32_t kStatusVerticalView = 148;
constexpr int32_t kTitleError = 340;
constexpr int32_t kTextVerticalView = 2669;

bool ShowsErrorText(int32_t status) { return status == 4 || status == 15 || status == 17; }

}  // namespace

void RunStripMessage(int32_t titleId, int32_t textId) {
  const char* title = shell::GetMessageText(titleId);
  const char* text = shell::GetMessageText(textId);
  shell::ShowMessageBox(title != nullptr ? title : "", text != nullptr ? text : "", shell::kBoxStyleError);
}

WorksheafMathWindowQV::WorksheafMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id,
                                             uint32_t inputSize)
    : TabArrowMathWindowQV(rect, tabArrowMode, id, inputSize) {
  GetInnerWindow()->id = kMathStripInnerId;
}

void WorksheafMathWindowQV::ResetDecimalOverride() {
  if (decimalOverride_ == 1 || decimalOverride_ == 2) decimalOverride_ = 0;
}

void WorksheafMathWindowQV::ToggleDecimalOverride() {
  const int m = CasGetDecimalMode();
  switch (decimalOverride_) {
    case 0: decimalOverride_ = m == 1 ? 1 : 2; break;
    case 1: decimalOverride_ = m != 1 ? 2 : 0; break;
    case 2: decimalOverride_ = m != 0 ? 1 : 0; break;
    default: break;
  }
}

void WorksheafMathWindowQV::ExecuteStrip(QVString& result, bool selectionOnly) {
  // Whatever happens below, the 52 setup bytes are put back on the way out.
  const SetupFlagsSnapshot snapshot;
  struct Restore {
    const SetupFlagsSnapshot& s;
    ~Restore() {
      WriteSetupFlags(s);
      s.Apply();
    }
  } restore{snapshot};
  result = QVString("");
  MathWindowQV* inner = GetInnerWindow();
  if (IsResultMode()) return;
  QVString text;
  inner->CopyLinearText(text, selectionOnly);
  if (text.Text()[0] == '\0') return;
  shell::BusyBegin();
  uint32_t errorPos = 0;
  const int mode = CasGetDecimalMode();
  bool switched = false;
  if (decimalOverride_ == 1 && mode == 1) {
    CasSetDecimalMode(0);
    shell::SetSetupFlag(4, 0);
    switched = true;
  } else if (decimalOverride_ == 2 && mode == 0) {
    CasSetDecimalMode(1);
    shell::SetSetupFlag(4, 1);
    switched = true;
  }
  CasEnableAssistant();
  int32_t status = 0;
  QVString shown;
  {
    QVExpression expression(text, &status, 1, &errorPos, 1);
    if (status == 0) {
      shell::SetSetupFlag(1, 1);
      shell::SetSetupFlag(0, 0);
      int32_t textStatus = 0;
      expression.GetText(&shown, &textStatus);
    }
  }
  CasDisableAssistant();
  if (switched) {
    const uint8_t back = decimalOverride_ != 2 ? 1 : 0;
    CasSetDecimalMode(back);
    shell::SetSetupFlag(4, back);
  }
  shell::IdleNotify();
  if (status == 0 && shown.Text()[0] != '\0') {
    result = shown;
    CasStoreAnswerText(shown.Text());
    return;
  }
  if (status == 0 || status == kStatusQuiet) return;
  if (status == kStatusVerticalView) {
    RunStripMessage(kTitleError, kTextVerticalView);
    return;
  }
  const uint32_t answer = shell::ShowErrorBox(status, 0);
  if (answer != 1000) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(inner);
    if (errorPos != 0) inner->SetCursorAt(static_cast<int>(errorPos), 1);
  }
  if (ShowsErrorText(status)) {
    char buffer[256];
    CasErrorTextBounded(buffer, sizeof buffer, status);
    result = QVString(buffer);
  }
}

WorksheafMathWindowQV* WorksheafMathWindowQV::CloneStrip() const {
  auto* copy = new WorksheafMathWindowQV(outer, TabArrowMode(), id, kMathStripBufferSize);
  copy->decimalOverride_ = decimalOverride_;
  copy->SetResultMode(IsResultMode());
  if (!copy->GetInnerWindow()->SetMathObject(GetInnerWindow()->GetContent())) {
    delete copy;
    return nullptr;
  }
  return copy;
}
