// The measurement slider of the Geometry window: the Slider menu (Angle,
// Supplementary Angle, Length, Radius) and the toggle the Edit menu sends
// open the floating slider bar for the selection's angle or length; the
// bar's value drives the selection by hand, or in a run on timer 1003 that
// climbs to the maximum, falls to the minimum, climbs and falls again.
#include <cstdint>
#include <string>

#include "algebra/core/output/number_text.h"
#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/measurement/geometry_measurement_box.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/commands/geometry_slider_settings.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "guikit/core/destroy_processing.h"
#include "geometry/objects/geometry_selection.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
#include "numbers/operation_steps.h"
#include "platform/break_poll.h"
#include "plot/framework/geom_window.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace geomapp {
namespace {

constexpr uint16_t kSliderToggleCommand = 2299;
constexpr uint16_t kFirstSliderCommand = 2300;
constexpr uint16_t kSliderRunTimer = 1003;
constexpr int32_t kLockedError = 154;
constexpr int32_t kBreakErrorCode = 1;
// The bar's error that needs no box.
constexpr uint32_t kQuietSliderError = 24;
constexpr uint16_t kCompareDigits = 6;
// The error a value that is no real number carries.
constexpr uint16_t kNoNumberError = 1;

// Null both for no bar and for a window of another class, so callers need only one test.
FloatSliderWindow* Bar(PegThing* thing) { return dynamic_cast<FloatSliderWindow*>(thing); }

// The text as a real number rounded to 6 significant digits; false when it
// is none.
bool RoundedValue(const char* text, OBCD* out) {
  OBCD value{};
  // On failure the caller's value is left untouched.
  if (EvaluateInputText(text, &value, 1) != 0) return false;
  ObcdRoundSignificant(value, kCompareDigits);
  *out = value;
  return true;
}

}  // namespace

// With range 0 to 10, step 4 and value 8 while rising, 12 passes the maximum, so the result is 10
// and the run turns. It then gives 6, 2 and, for -2, the minimum 0 with *mode lowered by one.
// Landing exactly on an end does not turn the run: a value of 10 is tried as 14 on the next call,
// gives 10 again and turns only then.
OBCD NextSliderRunValue(const SliderRecord& record, uint32_t* mode, uint32_t* rising) {
  OBCD v = record.value;
  if (*rising == 0) {
    v = ObcdMinus(v, record.step);
    if (ObcdLess(v, record.minimum)) {
      // The mode is unsigned, so lowering it from 0 would wrap to a huge count.
      if (*mode > 0) --*mode;
      *rising = 1;
      v = record.minimum;
    }
    return v;
  }
  // In mode 2 a value that starts below the range enters at the minimum itself, without a step
  // added.
  if (ObcdLess(v, record.minimum) && *mode == 2) v = record.minimum;
  else v = ObcdPlus(v, record.step);
  if (ObcdLess(record.maximum, v)) {
    *rising = 0;
    v = record.maximum;
  }
  return v;
}

bool GeometryModuleWindow::HandleSliderCommand(uint16_t type) {
  if (PegSignalOf(type) != kSignalClicked) return false;
  const uint16_t id = PegSignalSource(type);
  if (id < kSliderToggleCommand || id > kFirstSliderCommand + 3) return false;
  ClearStatusField1();
  // The toggle gives kind 0, which stands for whatever kind the selection has; 2300 to 2303 give
  // kinds 2 to 5.
  RunSliderCommand(id == kSliderToggleCommand ? 0 : id - kFirstSliderCommand + 2);
  return true;
}

// During a run, a command for a kind only closes the bar and the toggle only refreshes the kind
// button; neither opens a bar. Otherwise the selection is first brought to the wanted kind,
// because a reopening bar takes its kind from the selection and not from this command.
void GeometryModuleWindow::RunSliderCommand(int32_t kind) {
  FloatSliderWindow* bar = Bar(sliderBar);
  if (bar != nullptr && bar->Animating()) {
    if (kind != 0) {
      CloseSlider();
    } else {
      DrawBracket bracket(this);
      measurement.UpdateMeasurementKindButton();
    }
    return;
  }
  const uint16_t code = SliderKindToCode(kind);
  GeometrySelection* s = Drawing()->selection.Get();
  if (kind == 0) {
    SliderKindOfSelection(&kind);
    DrawBracket bracket(this);
    measurement.UpdateMeasurementKindButton();
  } else if (s != nullptr && s->GetRememberedCode() != code) {
    DrawBracket bracket(this);
    measurement.SelectMeasurementCode(code);
    if (measurement.Box() != nullptr) measurement.Box()->textKeyFlag = 0;
    measurement.RemoveTextKeys();
    measurement.SetMeasurementKindCode(code);
  }
  // Still 0 when the toggle found no kind for the selection, so there is nothing to open.
  if (kind == 0) return;
  // The new code closes a bar of another kind.
  bar = Bar(sliderBar);
  sliderReopenPending = 0;
  if (bar != nullptr && bar->IsShown()) {
    // The bar closes (its message 70 comes back) and opens for the kind.
    sliderReopenPending = 1;
    PegMessage close(kMsgOwnerClosesSliders, bar);
    close.source = this;
    bar->HandleMessage(close);
    CloseSlider();
    return;
  }
  StoreSliderSettings(static_cast<uint32_t>(kind), true, true);
}

// Ends the run while the bar still exists, since EndSliderRun does nothing without one, then
// reloads the ranges from the records and deletes the bar. With sliderReopenPending set it
// finishes by opening a new bar for the selection's kind. A bar that stays open returns early and
// leaves that request pending.
void GeometryModuleWindow::CloseSlider() {
  EndSliderRun();
  if (sliderBar != nullptr) SendSliderBarMessage(0);
  // Tested again in case handling the message has already removed the bar.
  if (sliderBar != nullptr) {
    LoadSliderSettings(true);
    // A bar told to stay open outlives the close.
    if (const FloatSliderWindow* bar = Bar(sliderBar); bar != nullptr && bar->KeepOpen()) return;
    DeleteSliderBar();
  }
  Drawing()->sliderBarShown = 0;
  if (sliderReopenPending != 0) {
    // Cleared before opening: a bar that fails to open calls CloseSlider again, and a request
    // still set would make the two call each other without end.
    sliderReopenPending = 0;
    int32_t kind = 0;
    SliderKindOfSelection(&kind);
    // Forced, because sliderBarShown is 0 by now and the settings would otherwise be neither
    // written nor the bar opened.
    if (kind != 0) StoreSliderSettings(static_cast<uint32_t>(kind), true, true);
  }
}

void GeometryModuleWindow::SliderFollowsSelection(bool namedSelected) {
  GeometryDocument& d = *Drawing();
  if (!namedSelected) {
    if (sliderBar != nullptr) CloseSlider();
    return;
  }
  const FloatSliderWindow* bar = Bar(sliderBar);
  if (d.sliderBarShown == 0 || (bar != nullptr && bar->IsShown())) return;
  // Cleared before the click is posted, so another menu update before it arrives does not post a
  // second one.
  d.sliderBarShown = 0;
  PostClickToSelf(kSliderToggleCommand);
}

void GeometryModuleWindow::CloseSliderOfAnotherKind() {
  const FloatSliderWindow* bar = Bar(sliderBar);
  if (bar == nullptr) return;
  int32_t kind = 0;
  SliderKindOfSelection(&kind);
  if (bar->OwnerKind() != kind) CloseSlider();
}

void GeometryModuleWindow::DeleteSliderBar() {
  PegThing* bar = sliderBar;
  if (bar == nullptr) return;
  // The field is emptied before the bar is detached, so a nested call finds no bar and cannot free
  // it twice.
  sliderBar = nullptr;
  if (bar->parent != nullptr) bar->parent->RemoveChild(bar, true);
  // Closed from one of its own handlers (a focus handed back from the bar
  // refreshes this window), the bar is freed once that handler returns.
  if (PegHandlerRunningAtOrBelow(bar)) {
    PegParkDestroy(bar);
    return;
  }
  delete bar;
}

void GeometryModuleWindow::EndSliderRun() {
  FloatSliderWindow* bar = Bar(sliderBar);
  if (bar == nullptr || (!bar->Animating() && sliderTimerMode == 0)) return;
  sliderTimerMode = 0;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kSliderRunTimer);
  bar->SetAnimating(false);
  // The mode and the bar's running state are already reset, so a call back into EndSliderRun from
  // the refresh returns at once.
  RefreshView();
  Drawing()->NotifyChangedFrom(this);
}

void GeometryModuleWindow::SliderTick() {
  SliderStep(true);
  if (platform::PollCalculationBreak() != 0) {
    EndSliderRun();
    shell::ShowErrorBox(kBreakErrorCode, 0);
  }
}

// Moves the selection to the slider's value. By hand (automatic false) the record already holds
// the new value; in a run the next value is computed and stored here first. A selection without a
// kind or a record that cannot be read ends a run and otherwise changes nothing.
void GeometryModuleWindow::SliderStep(bool automatic) {
  GeometryDocument& d = *Drawing();
  int32_t kind = 0;
  SliderKindOfSelection(&kind);
  if (kind == 0) {
    if (automatic) EndSliderRun();
    return;
  }
  char item[9];
  // Records are numbered one below the kinds: kind 2 uses record 1 and kind 5 record 4.
  SliderRecordName(true, kind - 1, item);
  SliderRecord record;
  if (ReadSliderRecord(item, record) != 0) {
    if (automatic) EndSliderRun();
    return;
  }
  OBCD v = record.value;
  if (automatic) {
    // A step of 0 or below never turns the run: it ends with nothing done.
    if (ObcdLessOrEqual(record.step, ObcdZero())) {
      EndSliderRun();
      return;
    }
    v = NextSliderRunValue(record, &sliderTimerMode, &sliderAutoStep);
    record.value = v;
    // Stored at once, because the next tick reads the record again and continues from this value.
    WriteSliderRecord(item, record);
  }
  const QVString valueText = QVString::FromNumber(v);
  // Taken before the edit, so that a refused value equal to the one already in the box passes
  // without an error.
  const QVString kept = measurement.MeasurementBoxText();
  d.sliderValue = v;
  GeometrySelection* s = d.selection.Get();
  if (s == nullptr) {
    measurement.ApplyMeasurementValue(valueText.Text(), true);
  } else if (s->ApplyEdit(d.engine, valueText.Text())) {
    if (s->IsLocked(d.engine)) {
      d.SaveUndoPoint();
      s->Unlock(d.engine);
      if (measurement.measurementToggle != nullptr) {
        measurement.measurementToggle->SetIndex(1);
        measurement.measurementToggle->SetLatched(true);
      }
      measurement.ApplyMeasurementValue(valueText.Text(), false);
    } else {
      measurement.ApplyMeasurementValue(valueText.Text(), true);
    }
  } else {
    if (automatic) {
      // The run is not ended here; SliderTick polls for the break as soon as this call returns and
      // ends it there.
      if (shell::BreakPressed() != 0) return;
      EndSliderRun();
    }
    if (std::string(valueText.Text()) == kept.Text()) return;
    SliderFailureSteps();
    return;
  }
  if (!automatic) return;
  if (FloatSliderWindow* bar = Bar(sliderBar)) bar->RefreshRows();
  OBCD shown{}, wanted{};
  const QVString now = measurement.MeasurementBoxText();
  // Compared at 6 significant digits, so a box showing 1.23457 matches a value of 1.2345678. A
  // larger difference, or a box text that is no number, means the drawing did not follow the
  // slider.
  if (RoundedValue(now.Text(), &shown) && RoundedValue(valueText.Text(), &wanted) && ObcdEqual(shown, wanted) != 0)
    return;
  SliderFailureSteps();
}

void GeometryModuleWindow::SliderFailureSteps() {
  GeometryDocument& d = *Drawing();
  d.DeselectAllMarks();
  RedrawDrawing();
  d.RebuildSelection();
  measurement.UpdateMeasurementKindButton();
  measurement.ShowSelectionValue(false);
  shell::ShowErrorBox(kLockedError, 0);
  // Closing the bar also ends a run that is still going, so the automatic path needs no separate
  // stop.
  if (FloatSliderWindow* bar = Bar(sliderBar)) {
    PegMessage close(kMsgOwnerClosesSliders, bar);
    close.source = this;
    bar->HandleMessage(close);
    CloseSlider();
  }
}

// Replaces any bar with a new one that starts from the measurement box's text, or from the last
// slider value when the box is empty. A text that does not evaluate leaves an error number in
// sliderValue, but the bar still receives the text itself.
void GeometryModuleWindow::OpenSliderBar(uint32_t kind, bool reopen) {
  GeometryDocument& d = *Drawing();
  QVString text = measurement.MeasurementBoxText();
  if (text.IsEmpty()) {
    // The last value in its full display form.
    char full[kNumberTextSize];
    ObcdToTextFull(&d.sliderValue, full);
    text = QVString(full);
  } else {
    OBCD value{};
    if (EvaluateInputText(text.Text(), &value, 1) != 0) bcd_steps::MakeError(&value, kNoNumberError);
    d.sliderValue = value;
  }
  DeleteSliderBar();
  // Set only while the constructor runs, so code called from it can tell a reopening from a first
  // opening.
  sliderReopening = reopen ? 1 : 0;
  uint32_t error = 0;
  auto* bar = new FloatSliderWindow(outer, this, static_cast<uint16_t>(kind), 0, &error, text.Text());
  // Stored before the error is looked at, so that CloseSlider can find and delete a bar that
  // failed to open.
  sliderBar = bar;
  sliderReopening = 0;
  if (error != 0) {
    CloseSlider();
    if (error != kQuietSliderError) shell::ShowErrorBox(static_cast<int32_t>(error), 0);
    return;
  }
  if (!bar->IsShown()) bar->SetShown(true);
  d.sliderBarShown = 1;
}

}  // namespace geomapp
