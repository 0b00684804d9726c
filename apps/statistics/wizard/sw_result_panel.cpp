/*
 * Turns the calculation's result rows into controls stacked down the panel, and keeps rows_ and
 * controls_ parallel, so that one index names the same row in both. Focus and key messages move
 * current_, which selects the help text and the start of the next step. Copies to the spreadsheet
 * read rows_ and not the controls, so a change to a row's text or visibility has to reach both
 * sides. A derived panel adjusts the rows after the base constructor has built them.
 */
#include "apps/statistics/wizard/sw_result_panel.h"

#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "apps/statistics/wizard/wizard_rounding.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "system/messages.h"

namespace {

// Kind 0 is laid out like a number; a kind that is neither 0 nor named here becomes a label
// without a value.
constexpr uint32_t kSWRowNumberKind = 1;
constexpr uint32_t kSWRowHypothesisKind = 2;
constexpr uint32_t kSWRowSeparatorKind = 7;
// Matrix and list rows show their value as a formula in a box from
// (8, y) to (144, y + 80).
constexpr uint32_t kSWRowMatrixKind = 5;
constexpr int16_t kSWTwoDLeft = 8;
constexpr int16_t kSWTwoDRight = 144;
constexpr int16_t kSWTwoDHeight = 80;
constexpr int kSWInvNormCalc = 19;
constexpr int kSWTailLeft = 52;
constexpr int32_t kSWBothBoundariesHelp = 2054;
constexpr int32_t kSWLowerBoundaryHelp = 2055;
// The values the panel fills itself rather than from the result data.
constexpr uint32_t kSWFilledGroup = 5;
// A row's field asking to move up or down.
constexpr uint8_t kSWRowSignalUp = 11;
constexpr uint8_t kSWRowSignalDown = 12;

}  // namespace

SWResultPanel::SWResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                             const std::vector<WizardArgValue>& arguments)
    : SWPanel(rect), calc_(calc), rows_(WizardResultRows(calc, inputMode, record, flag, arguments)) {
  SetScrollMode(10);
  for (const WizardResultRow& row : rows_) {
    const uint16_t id = static_cast<uint16_t>(row.id);
    SWLabeledThing* control = nullptr;
    if (row.kind == kSWRowSeparatorKind) {
      // The separator sits closer to its neighbours: with y_ at 100 its label row is made at 96,
      // y_ drops to 90, and the common step below leaves it at 98 plus the row's height.
      y_ -= 4;
      control = new SWLabeledThing(this, row.label.c_str(), static_cast<int16_t>(y_), id);
      y_ -= 6;
    } else if (row.kind == kSWRowMatrixKind) {
      control = new SWLabeledTwoD(this, row.label.c_str(),
                                  PegRect::Make(kSWTwoDLeft, y_, kSWTwoDRight, y_ + kSWTwoDHeight), id, row.value);
    } else if (row.kind == kSWRowHypothesisKind || row.kind == kSWRowNumberKind || row.kind == 0) {
      // A row's value is a line edit, read-only for the values a panel
      // fills itself (the matrices' rows, *xInv).
      control = new SWLabeledTextbox(this, row.label.c_str(), 150, static_cast<int16_t>(y_), 136, id, row.value,
                                     row.group == kSWFilledGroup);
    } else {
      control = new SWLabeledThing(this, row.label.c_str(), static_cast<int16_t>(y_), id);
    }
    // Attached before its height is read, because attaching first fits the control to the client
    // area. Each row adds exactly one control, which keeps the indexes of controls_ and rows_
    // equal.
    control->Attach();
    controls_.push_back(control);
    y_ += control->Height() + 8;
  }
  // An empty line below the rows keeps the last one clear of the edge.
  AddChild(new PegPrompt(static_cast<int16_t>(client.left), static_cast<int16_t>(y_ - 18), "", 0, 0x4041, nullptr),
           false);
}

SWResultPanel::~SWResultPanel() {
  // The rows own their controls even while detached, so hidden ones are freed here too. This runs
  // before the base window is destroyed, while the panel they were attached to still exists.
  for (SWLabeledThing* control : controls_) delete control;
}

const char* SWResultPanel::GetHelpText() {
  if (calc_ < 0 || current_ < 0 || current_ >= static_cast<int>(rows_.size())) return "";
  return shell::MessageTextOr(static_cast<int32_t>(rows_[static_cast<size_t>(current_)].help));
}

void SWResultPanel::FocusFirstField() {
  // Starts at the current row rather than the top, so focus coming back to the panel returns to
  // the row last used. Rows without a value field are passed over; if none is found, current_
  // falls back to 0.
  for (size_t i = static_cast<size_t>(current_ < 0 ? 0 : current_); i < controls_.size(); ++i) {
    if (controls_[i]->GetText() == nullptr) continue;
    current_ = static_cast<int>(i);
    controls_[i]->Focus();
    return;
  }
  current_ = 0;
}

// Skips hidden rows and labels: from row 2 with a label at row 3, a step of 1 lands on row 4.
// current_ changes only when a row is found, so at either end the position is kept.
bool SWResultPanel::StepRow(int step) {
  for (int i = current_ + step; i >= 0 && i < static_cast<int>(controls_.size()); i += step) {
    SWLabeledThing* control = controls_[static_cast<size_t>(i)];
    if (!control->Attached() || control->GetText() == nullptr || control->Control() == nullptr) continue;
    current_ = i;
    ScrollIntoView(control->Control()->outer);
    control->Focus();
    return true;
  }
  return false;
}

int32_t SWResultPanel::HandleMessage(const PegMessage& message) {
  if (message.type >= kMsgFirstSignal) {
    // Up and Down in a row's field step through the rows that show a
    // value; the help box follows the focused row.
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    // The offset past kMsgFirstSignal is id * 16 + signal: an offset of 60 gives id 3 and signal
    // 12, which is Down.
    const uint8_t signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    for (size_t i = 0; i < controls_.size(); ++i) {
      // The row is matched by the sending control, not by its id. Drop-downs are left out, so
      // their signals go on to the base window.
      if (id == 0 || controls_[i]->Control() != message.source || controls_[i]->IsDropDown()) continue;
      if (signal != kSWRowSignalUp && signal != kSWRowSignalDown) break;
      // The step has to start from the row that sent the signal. The message counts as handled
      // even when there is no further row to go to.
      current_ = static_cast<int>(i);
      StepRow(signal == kSWRowSignalUp ? -1 : 1);
      return 0;
    }
  }
  // The base window handles the focus change first, then current_ follows the source, and only
  // then is the parent told. NotifyOwner calls the parent at once, so an earlier notice would let
  // it read the help of the previous row. A source that is no row's control leaves current_ alone.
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

int SWResultPanel::RowIndex(const std::string& label, size_t n) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const std::string& own = rows_[i].label;
    // With n at 0 the whole label must match; otherwise only the first n bytes count, so "prob-"
    // with 5 finds a label whatever follows the dash. The first match wins.
    if (n == 0 ? own == label : own.compare(0, n, label, 0, n) == 0) return static_cast<int>(i);
  }
  return -1;
}

SWLabeledThing* SWResultPanel::FindRowByLabel(const std::string& label, size_t n) const {
  const int i = RowIndex(label, n);
  return i >= 0 ? controls_[static_cast<size_t>(i)] : nullptr;
}

void SWResultPanel::CopyLabelsToSheet(const std::string& cell) {
  std::string text = "{";
  for (const WizardResultRow& row : rows_) {
    if (row.hidden) continue;
    // The text is longer than the opening brace only once an item is in it, so two shown rows A
    // and B give {"A","B"} without a leading comma.
    if (text.size() > 1) text += ',';
    text += "\"" + row.label + "\"";
  }
  PasteToSpreadsheet(text + "}", cell);
}

int32_t SWResultPanel::CopyResultsToSheet(const std::string& cell, int count) {
  int32_t row = 0, column = 0;
  // Checked before anything is pasted; the parsed column is also what the search for later target
  // columns is given.
  if (!ParseSheetCellRef(cell, &row, &column)) {
    shell::ShowErrorBox(2, 0);
    return -1;
  }
  std::string target = cell;
  for (int set = 0; set < count && !target.empty(); ++set) {
    // The panel holds one data set's values.
    std::string text = "{";
    for (const WizardResultRow& r : rows_) {
      if (r.hidden) continue;
      if (text.size() > 1) text += ',';
      text += "\"" + r.value + "\"";
    }
    PasteToSpreadsheet(text + "}", target);
    // An empty target ends the loop before count is reached, and the result is still 0.
    target = NextEmptySheetColumn(&column);
  }
  return 0;
}

std::string SWResultPanel::GetValueByLabel(const std::string& label) const {
  const int i = RowIndex(label, 0);
  return i >= 0 ? rows_[static_cast<size_t>(i)].value : std::string();
}

int16_t SWResultPanel::BottomOfRowAbove(const std::string& label) const {
  const int i = RowIndex(label, 0);
  // An unknown label gives index -1, so the loop never runs and the result is 0. The edge is
  // inclusive: a top of 100 and a height of 26 give 125.
  for (int k = i - 1; k >= 0; --k) {
    const SWLabeledThing* control = controls_[static_cast<size_t>(k)];
    if (control->Attached()) return static_cast<int16_t>(control->Top() + control->Height() - 1);
  }
  return 0;
}

void SWResultPanel::HideRow(const std::string& label, size_t n) {
  const int i = RowIndex(label, n);
  if (i < 0) return;
  // Detaching takes the row off the panel, and the hidden flag keeps it out of the sheet copies.
  // The entry stays in both vectors, so the other indexes hold.
  controls_[static_cast<size_t>(i)]->Detach();
  rows_[static_cast<size_t>(i)].hidden = true;
}

void SWResultPanel::ShowRowAt(const std::string& label, int16_t y, size_t n) {
  const int i = RowIndex(label, n);
  if (i < 0) return;
  controls_[static_cast<size_t>(i)]->MoveToY(y);
  controls_[static_cast<size_t>(i)]->Attach();
  rows_[static_cast<size_t>(i)].hidden = false;
}

const char* SWInvNormResultPanel::GetHelpText() {
  // Only the row with id 1 depends on the tail; the others use the help from their descriptors.
  if (current_ >= 0 && current_ < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(current_)].id == 1) {
    return shell::MessageTextOr(tail_ == kSWTailLeft ? kSWBothBoundariesHelp : kSWLowerBoundaryHelp);
  }
  return SWResultPanel::GetHelpText();
}

SWDiscreteInvResultPanel::SWDiscreteInvResultPanel(const PegRect& rect, int calc, int inputMode,
                                                   const StatCalcSetup& record, bool flag,
                                                   const std::vector<WizardArgValue>& arguments,
                                                   const std::string& command)
    : SWResultPanel(rect, calc, inputMode, record, flag, arguments) {
  // The base constructor has attached all the rows by now, so this call decides whether the
  // rounding rows stay. The first argument's text is taken as the probability.
  UpdateRoundingRows(command, arguments.empty() ? std::string() : arguments[0].text);
}

void SWDiscreteInvResultPanel::UpdateRoundingRows(const std::string& command, const std::string& probText) {
  const WizardRoundingCheck check = CheckInverseRounding(command, probText);
  // Updates rows_ first, since the label set below is read back from it.
  ApplyRoundingRows(check, &rows_);
  const char* const kSeparator = "----------";
  if (!check.differs) {
    HideRow(kSeparator);
    HideRow("prob-", 5);
    HideRow("*xInv");
    return;
  }
  if (SWLabeledThing* prob = FindRowByLabel("prob-", 5)) prob->SetLabel(rows_[static_cast<size_t>(RowIndex("prob-", 5))].label);
  if (auto* other = dynamic_cast<SWLabeledTextbox*>(FindRowByLabel("*xInv"))) other->SetText(check.otherText);
  // Positions are measured from the last shown row above the separator, so repeated calls do not
  // drift: a bottom edge of 125 puts the three rows at 132, 164 and 196.
  const int16_t y0 = BottomOfRowAbove(kSeparator);
  ShowRowAt(kSeparator, static_cast<int16_t>(y0 + 7));
  ShowRowAt("prob-", static_cast<int16_t>(y0 + 39), 5);
  ShowRowAt("*xInv", static_cast<int16_t>(y0 + 71));
  Invalidate();
}

SWResultPanel* CreateResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                                 const std::vector<WizardArgValue>& arguments, const std::string& command,
                                 int tailCode) {
  // The command matters only to the panel with rounding rows and tailCode only to this one. The
  // result is a new object in either case.
  if (calc == kSWInvNormCalc) return new SWInvNormResultPanel(rect, calc, inputMode, record, flag, arguments, tailCode);
  if (WizardHasRoundingRows(calc)) {
    return new SWDiscreteInvResultPanel(rect, calc, inputMode, record, flag, arguments, command);
  }
  return new SWResultPanel(rect, calc, inputMode, record, flag, arguments);
}
