#include "apps/statistics/wizard/sw_result_panel.h"

#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kSWRowNumberKind = 1;
constexpr uint32_t kSWRowHypothesisKind = 2;
constexpr uint32_t kSWRowSeparatorKind = 7;

}  // namespace

SWResultPanel::SWResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                             const std::vector<WizardArgValue>& arguments)
    : SWPanel(rect), calc_(calc), rows_(WizardResultRows(calc, inputMode, record, flag, arguments)) {
  SetScrollMode(10);
  for (const WizardResultRow& row : rows_) {
    const uint16_t id = static_cast<uint16_t>(row.id);
    SWLabeledThing* control = nullptr;
    if (row.kind == kSWRowSeparatorKind) {
      y_ -= 4;
      control = new SWLabeledThing(this, row.label.c_str(), static_cast<int16_t>(y_), id);
      y_ -= 6;
    } else if (row.kind == kSWRowHypothesisKind || row.kind == kSWRowNumberKind || row.kind == 0) {
      control = new SWLabeledTextbox(this, row.label.c_str(), 150, static_cast<int16_t>(y_), 136, id, row.value,
                                     true);
    } else {
      control = new SWLabeledThing(this, row.label.c_str(), static_cast<int16_t>(y_), id);
    }
    control->Attach();
    controls_.push_back(control);
    y_ += control->Height() + 8;
  }
  // An empty line below the rows keeps the last one clear of the edge.
  AddChild(new PegPrompt(static_cast<int16_t>(client.left), static_cast<int16_t>(y_ - 18), "", 0, 0x4041, nullptr),
           false);
}

SWResultPanel::~SWResultPanel() {
  for (SWLabeledThing* control : controls_) delete control;
}

const char* SWResultPanel::GetHelpText() {
  if (calc_ < 0 || current_ < 0 || current_ >= static_cast<int>(rows_.size())) return "";
  return shell::MessageTextOr(static_cast<int32_t>(rows_[static_cast<size_t>(current_)].help));
}

void SWResultPanel::FocusFirstField() {
  for (size_t i = static_cast<size_t>(current_ < 0 ? 0 : current_); i < controls_.size(); ++i) {
    if (controls_[i]->GetText() == nullptr) continue;
    current_ = static_cast<int>(i);
    controls_[i]->Focus();
    return;
  }
  current_ = 0;
}

int32_t SWResultPanel::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgMayGainFocus) {
    const int32_t result = PegWindow::HandleMessage(message);
    if (message.source != nullptr) {
      for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i]->Control() == message.source) current_ = static_cast<int>(i);
      }
    }
    NotifyOwner();
    return result;
  }
  return PegWindow::HandleMessage(message);
}

SWResultPanel* CreateResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                                 const std::vector<WizardArgValue>& arguments) {
  return new SWResultPanel(rect, calc, inputMode, record, flag, arguments);
}
