/*
 * Turns the arguments of one statistics calculation into a column of labelled fields, and the
 * fields' contents into a command that is run. The constructor builds the fields from the
 * calculation's record, and a field's place in fields_ is its argument's place in that record, so
 * a hidden argument leaves a null slot that the other methods step over. current_ ties input to
 * help: focus messages and field signals set it, while GetHelpText, FocusFirstField and MoveField
 * read it. A run goes from Values through SheetRangesToData, when the Spreadsheet opened the
 * wizard, to the command text and its execution.
 */
#include "apps/statistics/wizard/sw_arg_panel.h"

#include <cstdio>

#include "apps/statistics/wizard/sw_spreadsheet_output.h"
#include "storage/memory/main_memory.h"

#include "apps/statistics/wizard/sw_notify_combos.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "statistics/commands/wizard_text.h"
#include "system/messages.h"

namespace {

// Has to equal kSWNextId of the wizard window, which receives this id when EXE is pressed on the
// last field.
constexpr uint16_t kSWNextButtonId = 502;
constexpr uint16_t kSWEmptyPromptStyle = 0x4041;
// These three numbers are the bits SWLabeledTextbox sets in its field's signal_mask; without them
// the cursor keys and EXE would not reach HandleMessage.
constexpr uint8_t kSWSignalUp = 11;
constexpr uint8_t kSWSignalDown = 12;
constexpr uint8_t kSWSignalExe = 13;

}  // namespace

// Rewrites the values in place. Entries chosen from a drop-down (selected 0 or more) and texts
// that are not cell references stay as they are. A range within one row counts as a block, since
// its columns differ.
void SheetRangesToData(std::vector<WizardArgValue>* values) {
  char folder[9] = {};
  McsGetCurrentFolder(folder, nullptr, nullptr);
  folder[8] = '\0';
  uint32_t index = 1;
  const SWSpreadsheetServices& sheet = SpreadsheetServices();
  for (WizardArgValue& value : *values) {
    int32_t row = 0, column = 0, lastRow = 0, lastColumn = 0;
    if (value.selected >= 0 || !ParseSheetCellRef(value.text, &row, &column, &lastRow, &lastColumn)) continue;
    if (row == lastRow && column == lastColumn) {
      // One cell: its value.
      const std::string matrix = sheet.rangeTextToMatrixText(value.text.c_str());
      // Cuts two characters from each end, so "[[5]]" becomes "5"; a text of four characters or
      // fewer has nothing between them and leaves the value unchanged.
      if (matrix.size() > 4) value.text = matrix.substr(2, matrix.size() - 4);
    } else if (column == lastColumn) {
      char name[16];
      std::snprintf(name, sizeof name, "cells%02u", index);
      // The index moves on only after a list is made, so the names run cells01, cells02 without a
      // gap. If making the list fails, the typed range stays in the value.
      if (sheet.makeListFromRangeText(value.text.c_str(), index, folder)) {
        value.text = name;
        ++index;
      }
    } else {
      const std::string matrix = sheet.rangeTextToMatrixText(value.text.c_str());
      if (!matrix.empty()) value.text = matrix;
    }
  }
}

SWArgPanel::SWArgPanel(const PegRect& rect, int calc, int inputMode, bool fromSpreadsheet)
    : SWPanel(rect), calc_(calc), input_(inputMode), fromSpreadsheet_(fromSpreadsheet) {
  BuildFields(fromSpreadsheet);
  // Called from a constructor, this runs the version of this class, not an override in a derived
  // panel.
  LayoutFields();
  // The fields, and the room an opened list takes below the last one, that
  // run past the panel are reached by its scroll bar.
  ScrollByRows();
}

SWArgPanel::SWArgPanel(const PegRect& rect, int inputMode, bool fromSpreadsheet)
    : SWPanel(rect), calc_(0), input_(inputMode), fromSpreadsheet_(fromSpreadsheet), keyNavigation_(false) {}

SWArgPanel::~SWArgPanel() { DeleteFields(); }

void SWArgPanel::DeleteFields() {
  for (SWLabeledThing*& field : fields_) {
    if (field != nullptr) field->Detach();
    delete field;
    // The null slot makes a second call harmless: the two-way ANOVA panel deletes its fields when
    // it returns to its first page, and the destructor comes here again.
    field = nullptr;
  }
}

void SWArgPanel::BuildFields(bool fromSpreadsheet) {
  const StatCalcRecord* record = WizardRecord(calc_);
  if (record == nullptr) return;
  // fields_ has kSWMaxFields slots, so a longer record is cut to that many arguments.
  count_ = static_cast<int>(record->argumentCount < kSWMaxFields ? record->argumentCount : kSWMaxFields);
  int listCounter = 0;
  int lowest = y_;
  for (int i = 0; i < count_; ++i) {
    const StatCalcEntry& argument = record->arguments[i];
    if (!WizardShowsArgument(argument.group, input_)) continue;
    const uint16_t id = static_cast<uint16_t>(i + 1);
    const std::string label = StatCalcEntryLabel(argument);
    // With sheet input, lists and frequencies become text boxes, because the user types cell
    // ranges there; RunCalculation later turns these into data.
    const bool dropDown = fromSpreadsheet ? (argument.kind == kArgCondition || argument.kind == kArgOnOff ||
                                             argument.kind == kArgTail)
                                          : WizardArgumentIsDropDown(argument.kind);
    SWLabeledThing* field = nullptr;
    if (!dropDown) {
      field = new SWLabeledTextbox(this, label.c_str(), 150, static_cast<int16_t>(y_), 136, id,
                                   WizardDefaultText(calc_, argument), false);
      y_ += 32;
    } else {
      const PegRect rect = PegRect::Make(150, y_, 286, y_ + 110);
      switch (argument.kind) {
        case kArgList: field = new SWLabeledListCombo(this, label.c_str(), rect, id, listCounter, false); break;
        case kArgFrequency: field = new SWLabeledListCombo(this, label.c_str(), rect, id, 0, true); break;
        case kArgListOrOff: field = new SWLabeledListOffCombo(this, label.c_str(), rect, id); break;
        default:
          field = new SWLabeledCombo(this, label.c_str(), rect, id, WizardChoiceItems(argument.kind), 0);
          break;
      }
      // Frequencies and On/Off lists advance the counter too: after a list and a frequency, the
      // next list is built with position 2.
      if (argument.kind == kArgList || argument.kind == kArgFrequency || argument.kind == kArgListOrOff) {
        ++listCounter;
      }
      // An opened list reaches further down than the row's own 39 pixels. For a drop-down at y 100
      // lowest is 276, and it stays there until later rows push y_ beyond 276.
      lowest = y_ + 176;
      y_ += 39;
    }
    if (y_ > lowest) lowest = y_;
    fields_[static_cast<size_t>(i)] = field;
    field->Attach();
  }
  // Empty prompts at the top and at the lowest reach, so that the scroll
  // bar covers every field and every opened list.
  for (int y : {static_cast<int>(client.top), lowest}) {
    auto* prompt = new PegPrompt(static_cast<int16_t>(client.left), static_cast<int16_t>(y), "", 0,
                                 kSWEmptyPromptStyle, nullptr);
    AddChild(prompt, false);
    prompts_.push_back(prompt);
  }
}

// Gives null for a hidden argument as well as for a position out of range, so callers can pass an
// unchecked id - 1.
SWLabeledThing* SWArgPanel::Field(int position) const {
  return position >= 0 && position < kSWMaxFields ? fields_[static_cast<size_t>(position)] : nullptr;
}

// Hidden arguments keep a default entry, so that the index of a value still matches its argument
// in the record.
std::vector<WizardArgValue> SWArgPanel::Values() const {
  std::vector<WizardArgValue> values(static_cast<size_t>(count_));
  for (int i = 0; i < count_; ++i) {
    SWLabeledThing* field = fields_[static_cast<size_t>(i)];
    if (field == nullptr) continue;
    const char* text = field->GetText();
    values[static_cast<size_t>(i)].text = text != nullptr ? text : "";
    values[static_cast<size_t>(i)].selected = field->SelectedIndex();
  }
  return values;
}

std::string SWArgPanel::GetFieldTextByLabel(const std::string& label) const {
  for (SWLabeledThing* field : fields_) {
    if (field == nullptr || field->LabelText() != label) continue;
    const char* text = field->GetText();
    return text != nullptr ? text : "";
  }
  return std::string();
}

// The ranges must be converted before the texts are made, since command and display text are both
// written from the same values. WizardCommandText also receives lastChoice_ to fill in.
int32_t SWArgPanel::RunCalculation(StatCalcSetup* out) {
  std::vector<WizardArgValue> values = Values();
  if (fromSpreadsheet_) SheetRangesToData(&values);
  command_ = WizardCommandText(calc_, input_, values, &lastChoice_);
  display_ = WizardDisplayText(calc_, input_, values);
  return RunWizardCommand(command_, out);
}

const char* SWArgPanel::GetHelpText() {
  const StatCalcRecord* record = WizardRecord(calc_);
  if (record == nullptr || current_ < 0 || current_ >= count_) return "";
  return shell::MessageTextOr(static_cast<int32_t>(record->arguments[current_].helpMessage));
}

// Focuses the field at current_, which need not be position 0; MoveField relies on this after it
// has changed current_.
void SWArgPanel::FocusFirstField() {
  if (SWLabeledThing* field = Field(current_)) field->Focus();
}

void SWArgPanel::LayoutFields() {
  for (SWLabeledThing* field : fields_) {
    if (field != nullptr && field->IsDropDown()) {
      // FitToHeight only shrinks. With client.top 30 and client.bottom 130 the limit is 98, so a
      // drop-down built 110 high is cut to 98.
      static_cast<SWLabeledCombo*>(field)->FitToHeight(static_cast<int16_t>(client.bottom - client.top - 2));
    }
  }
}

// Steps over null slots: with position 1 hidden, a step of 1 from 0 lands on 2. There is no
// wrapping; at either end current_ stays and the result is false.
bool SWArgPanel::MoveField(int step) {
  for (int i = current_ + step; i >= 0 && i < count_; i += step) {
    SWLabeledThing* field = fields_[static_cast<size_t>(i)];
    if (field == nullptr) continue;
    current_ = i;
    ScrollIntoView(field->Control()->outer);
    FocusFirstField();
    return true;
  }
  return false;
}

int32_t SWArgPanel::HandleMessage(const PegMessage& message) {
  if (message.type >= kMsgFirstSignal) {
    // A signal's type packs the sender's id and the signal number: an offset of 44 is id 2 and
    // signal 12, thus Down in the field at position 1.
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    const uint8_t signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    SWLabeledThing* field = id >= 1 ? Field(id - 1) : nullptr;
    if (keyNavigation_ && field != nullptr && !field->IsDropDown()) {
      current_ = id - 1;
      if (signal == kSWSignalDown) return MoveField(1), 0;
      if (signal == kSWSignalUp) return MoveField(-1), 0;
      if (signal == kSWSignalExe) {
        // EXE on the last shown field acts as a click on the wizard's Next button.
        if (!MoveField(1) && parent != nullptr) {
          PegMessage next(PegSignalType(kSWNextButtonId, kSignalClicked), parent, this);
          parent->HandleMessage(next);
        }
        return 0;
      }
    }
  }
  if (message.type == kSWComboOpening) {
    // Show the opened list and a little below it.
    if (auto* combo = dynamic_cast<PegComboBox*>(message.source)) {
      PegRect reach = combo->outer;
      reach.bottom = static_cast<int16_t>(reach.top + combo->OpenHeight() + 32);
      ScrollIntoView(reach);
    }
    return 0;
  }
  if (message.type == kMsgMayGainFocus) {
    const int32_t result = PegWindow::HandleMessage(message);
    // current_ must change before NotifyOwner, so that an owner asking for the help text then gets
    // the newly focused field's.
    if (message.source != nullptr && message.source->id >= 1 && Field(message.source->id - 1) != nullptr) {
      current_ = message.source->id - 1;
    }
    NotifyOwner();
    return result;
  }
  return PegWindow::HandleMessage(message);
}
