/*
 * Lets the user set the start and step of the t column and, once they are accepted, refills the
 * column and plots again. The command runs the modal dialog on local copies, so a cancelled dialog
 * leaves the window's values alone. After OK the order matters: the new values are stored, the
 * column is filled from them, the plot data are rebuilt from the sheet, and only then is the graph
 * opened.
 */
#include "apps/pictureplot/time_setting_dialog.h"

#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kMsgTimeSetting = 2783;
constexpr uint32_t kMsgStart = 1444;
constexpr uint32_t kMsgStep = 1443;
constexpr uint32_t kMsgErrorBoxTitle = 340;
constexpr uint32_t kMsgDomain = 349;
constexpr int32_t kLimitExponent = 10;

OBCD TenToTheTen() {
  OBCD v = ObcdFromInt(1);
  for (int32_t i = 0; i < kLimitExponent; ++i) v = ObcdTimes(v, ObcdFromInt(10));
  return v;
}

QVOBCDEdit* AddField(QVAutoFitDialog* dialog, uint32_t prompt, const OBCD& value) {
  char text[kObcdTextSize] = {};
  ObcdFormat(value, text);
  auto* edit = new QVOBCDEdit(kTimeFieldWidth, text, 0);
  dialog->Positioning()->AddPromptRow(prompt, edit, kRowFixedControl);
  return edit;
}

// False when the field is missing or its text does not evaluate to a number; callers should use
// the result only after true.
bool FieldValue(QVOBCDEdit* edit, OBCD* out) {
  return edit != nullptr && EvaluateInputText(edit->DataGet(), out, 1) == 0;
}

}  // namespace

bool TimeSettingValuesValid(const OBCD& start, const OBCD& step) {
  const OBCD limit = TenToTheTen();
  // Both ends are excluded for both values, so a step of 0 is refused as well as 1E10.
  return ObcdLess(ObcdNegate(limit), start) != 0 && ObcdLess(start, limit) != 0 && ObcdLess(0, step) != 0 &&
         ObcdLess(step, limit) != 0;
}

TimeSettingDialog::TimeSettingDialog(OBCD* start, OBCD* step)
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(kMsgTimeSetting, "Time Setting"), 0),
      start_(start),
      step_(step) {
  QVPositioningWindow* rows = Positioning();
  startEdit_ = AddField(this, kMsgStart, *start);
  stepEdit_ = AddField(this, kMsgStep, *step);
  rows->ResetLayout();
  rows->FitSize(true);
  rows->AddOkCancel();
  rows->PlaceDialog();
}

int32_t TimeSettingDialog::HandleMessage(const PegMessage& message) {
  // Writes through the caller's pointers before the base class handles OK. The range is not
  // checked here; that is done in ValidateAll.
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    FieldValue(startEdit_, start_);
    FieldValue(stepEdit_, step_);
  }
  return QVAutoFitDialog::HandleMessage(message);
}

uint32_t TimeSettingDialog::ValidateAll() {
  // The fields' own checks come first, and their code is passed on. The pair is tested only when
  // each field is valid by itself. Any non-zero result means refused.
  if (const uint32_t fields = QVValidatingThing::ValidateAll(); fields != 0) return fields;
  OBCD start{}, step{};
  if (FieldValue(startEdit_, &start) && FieldValue(stepEdit_, &step) && TimeSettingValuesValid(start, step)) return 0;
  RunMessageBox(shell::MessageTextOr(kMsgErrorBoxTitle, "ERROR!"), shell::MessageTextOr(kMsgDomain, "Domain"), 0);
  return kMsgDomain;
}

uint16_t PicturePlotModuleWindow::TimeSettingCommand() {
  // Taken first: filling the column goes through the sheet, which takes the
  // focus.
  const uint32_t focused = GraphFocusFlag();
  OBCD start = timeStart_;
  OBCD step = timeStep_;
  auto* dialog = new TimeSettingDialog(&start, &step);
  const uint16_t result = dialog->ExecuteModal(false, true);
  if (result == kButtonOk) {
    timeStart_ = start;
    timeStep_ = step;
  }
  if (result == kButtonOk) {
    FillTimeColumn();
    // The graph opens only if the data could be rebuilt. Axes kind 0 opens graph 0, and the other
    // kinds open graph 2.
    if (RebuildPlotData(axesKind_)) OpenGraphWindow(axesKind_ == 0 ? 0 : 2, focused);
  } else {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
    if (QVMainFrame* frame = Frame()) {
      frame->Invalidate();
      frame->Draw();
    }
  }
  return result;
}
