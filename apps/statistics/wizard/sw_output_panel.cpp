#include "apps/statistics/wizard/sw_output_panel.h"

#include <initializer_list>

#include "apps/statistics/wizard/buffer_to_ss.h"
#include "apps/statistics/wizard/sw_arg_panel.h"
#include "apps/statistics/wizard/sw_labeled_field.h"
#include "apps/statistics/wizard/sw_result_panel.h"
#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "system/messages.h"

namespace {

constexpr int32_t kNoItemsChecked = 49;
constexpr uint8_t kSignalOn = 9, kSignalOff = 10;

PegCheckBox* NewCheck(int16_t x, int16_t y, uint16_t id) {
  // A box without text: 20 pixels square.
  auto* box = new PegCheckBox(PegRect::Make(x, y, x + 19, y + 19), "", id, 0x8000);
  box->signal_mask = static_cast<uint16_t>(box->signal_mask | (1u << kSignalOn) | (1u << kSignalOff));
  box->SetChecked(true);
  return box;
}

}  // namespace

// The fields take no id: the check box beside each answers to the row's id.
SWOutputPanel::SWOutputPanel(const PegRect& rect, SWArgPanel* arguments, SWResultPanel* results, bool resultsOnly)
    : SWPanel(rect), arguments_(arguments), results_(results), resultsOnly_(resultsOnly ? 1 : 0) {
  const int16_t y0 = rect.top;
  AddChild(new PegPrompt(PegRect::Make(10, y0 + 10, 160, y0 + 28), shell::MessageTextOr(2247, "Output:"), 0,
                         kPromptCopyText),
           false);
  int32_t column = 0;
  int16_t y = static_cast<int16_t>(y0 + 54);
  if (resultsOnly_ == 0) {
    AddChild(NewCheck(10, y, kSWOutputLabelsId), false);
    labels_ = std::make_unique<SWLabeledTextbox>(this, shell::MessageTextOr(227, "Labels"), 164, y, 136, 0,
                                                 NextEmptySheetColumn(&column), false);
    labels_->Attach();
    y = static_cast<int16_t>(y0 + 62 + labels_->Height());
  }
  AddChild(NewCheck(10, y, kSWOutputResultsId), false);
  resultsField_ = std::make_unique<SWLabeledTextbox>(this, shell::MessageTextOr(2245, "Results"), 164, y, 136, 0,
                                                     NextEmptySheetColumn(&column), false);
  resultsField_->Attach();
  // Squeezed beside a window (the distribution graph below it), the panel
  // scrolls to its rows by its bar.
  ScrollByRows();
}

SWOutputPanel::~SWOutputPanel() {
  // The fields' controls are this window's children: they go before it.
  labels_.reset();
  resultsField_.reset();
}

const char* SWOutputPanel::LabelsCell() const { return labels_ != nullptr ? labels_->GetText() : ""; }

const char* SWOutputPanel::ResultsCell() const { return resultsField_->GetText(); }

int32_t SWOutputPanel::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kSWOutputLabelsId, kSignalOn) || type == PegSignalType(kSWOutputLabelsId, kSignalOff)) {
    labelsOn_ = type == PegSignalType(kSWOutputLabelsId, kSignalOn) ? 1 : 0;
    return 0;
  }
  if (type == PegSignalType(kSWOutputResultsId, kSignalOn) || type == PegSignalType(kSWOutputResultsId, kSignalOff)) {
    resultsOn_ = type == PegSignalType(kSWOutputResultsId, kSignalOn) ? 1 : 0;
    return 0;
  }
  return PegWindow::HandleMessage(message);
}

// The data sets: one for the regression t test and the goodness-of-fit
// test; the wizard here runs one data set (none come from spreadsheet
// ranges).
int SWOutputPanel::SetCount() const { return 1; }

void SWOutputPanel::Export() {
  const bool labels = labelsOn_ != 0 && labels_ != nullptr;
  if (!labels && resultsOn_ == 0) {
    shell::ShowErrorBox(kNoItemsChecked, 0);
    return;
  }
  if (labels) results_->CopyLabelsToSheet(LabelsCell());
  if (resultsOn_ != 0) results_->CopyResultsToSheet(ResultsCell(), SetCount());
}

void SWOutputPanel::ExportCommandTexts() {
  if (resultsOn_ == 0) {
    shell::ShowErrorBox(kNoItemsChecked, 0);
    return;
  }
  BufferToSS buffer(ResultsCell());
  const std::string& display = arguments_->DisplayText();
  // A text argument's quotes cannot be quoted again inside a list: each
  // value is pasted by itself.
  if (display.find('"') != std::string::npos) buffer.SetSingleMode();
  for (int set = 0; set < SetCount(); ++set)
    if (buffer.Add("=" + display) != 0) return;
  buffer.Flush();
}

void SWOutputPanel::FocusFirstField() {
  for (SWLabeledTextbox* field : {labels_.get(), resultsField_.get()}) {
    if (field == nullptr || field->Control() == nullptr || field->Control()->parent == nullptr) continue;
    ScrollIntoView(field->Control()->outer);
    field->Focus();
    return;
  }
}
