/*
 * Swings one slider's variable between its limits on a timer and has the owner window draw the
 * formula curves again after each step. The slider record in main memory holds the value, so each
 * tick reads it, steps it, and writes both the variable and the record back. The count of passes
 * left decides whether ticks still act, while the playing flag decides whether a stop has anything
 * to finish. The slider window is owned here, but it can vanish by itself, so its pointer is
 * tested before use.
 */
#include "apps/pictureplot/sliders/slider_animation.h"

#include <cstring>
#include <string>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/sliders/slider_owner_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/sliders/float_slider_window.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr int32_t kSliderStatusField = 6, kPicturePlotStatusField = 1;
constexpr int32_t kEditorKeepsAnalysis = 38;

// The record name of the slider window's selected slider (1 when the
// window does not say).
void SelectedRecordName(const QVFloatSliderWindowMain* sliders, char out[9]) {
  const auto* window = dynamic_cast<const FloatSliderWindow*>(sliders);
  const int16_t row = window != nullptr ? window->SelectedRow() : 1;
  // A row outside 1 to 3 falls back to the first slider.
  SliderRecordName(false, row >= 1 && row <= 3 ? row : 1, out);
}

// The slider window's playing and keep-open flags (a window of another
// kind has none).
void SetPlaying(QVFloatSliderWindowMain* sliders, bool playing) {
  if (auto* window = dynamic_cast<FloatSliderWindow*>(sliders)) window->SetPlaying(playing);
}

bool KeepsOpen(const QVFloatSliderWindowMain* sliders) {
  const auto* window = dynamic_cast<const FloatSliderWindow*>(sliders);
  return window != nullptr && window->KeepOpen();
}

}  // namespace

// The swing turns only when a step passes a limit, not when it lands on it. From 0 to 1 in steps
// of 0.5 the values run 0.5, 1, 1, 0.5, 0, 0: the second 1 is 1.5 clamped, and the second 0 is
// -0.5 clamped, which also uses up a pass.
void StepSliderValue(SliderRecord& record, uint8_t& direction, int16_t& passesLeft) {
  if (direction == 1) {
    record.value = NormalisedBcd(ObcdPlus(record.value, record.step));
    if (ObcdGreater(record.value, record.maximum) != 0) {
      record.value = record.maximum;
      direction = 0;
    }
  } else {
    record.value = NormalisedBcd(ObcdMinus(record.value, record.step));
    if (ObcdLess(record.value, record.minimum) != 0) {
      record.value = record.minimum;
      // A count already at 0 stays there and does not go negative.
      if (passesLeft > 0) --passesLeft;
      direction = 1;
    }
  }
}

bool StoredFunctionDrawn(int32_t index) {
  StoredFunction function;
  // The attributes are looked at only after a successful read of a formula with text.
  return ReadStoredFunction(index, &function) != 0 && !function.text.empty() && function.attributes[3] != 0;
}

PPSliderAnimation::PPSliderAnimation(PPSliderOwnerServices& window) : window_(window) {}

PPSliderAnimation::~PPSliderAnimation() {
  KillTimer();
  DeleteSliderWindow();
}

void PPSliderAnimation::DeleteSliderWindow() {
  // The field is emptied and the owner slot detached before the delete, so the dying window has no
  // way back into this object. Leaving the parent first keeps the parent from holding a dead
  // child.
  QVFloatSliderWindowMain* sliders = sliders_;
  sliders_ = nullptr;
  if (sliders == nullptr) return;
  sliders->SetOwnerSlot(nullptr);
  if (sliders->parent != nullptr) sliders->parent->RemoveChild(sliders, false);
  delete sliders;
}

void PPSliderAnimation::SetSliderWindow(QVFloatSliderWindowMain* sliders) {
  sliders_ = sliders;
  // The field is cleared when the window goes some other way.
  if (sliders_ != nullptr) sliders_->SetOwnerSlot(&sliders_);
}

void PPSliderAnimation::KillTimer() {
  if (timerOwner_ == nullptr) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(timerOwner_, kSliderAnimationTimer);
  timerOwner_ = nullptr;
}

// Starting again during a run restarts it with full passes, rising. The old timer must be killed
// before timerOwner_ changes, as KillTimer finds it through that field.
void PPSliderAnimation::StartSliderAnimation() {
  passesLeft_ = kSliderAnimationPasses;
  direction_ = 1;
  KillTimer();
  timerOwner_ = window_.Window();
  if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && timerOwner_ != nullptr)
    queue->SetTimer(timerOwner_, kSliderAnimationTimer, kSliderAnimationTicks, kSliderAnimationTicks);
  playing_ = true;
  if (sliders_ != nullptr) SetPlaying(sliders_, true);
}

void PPSliderAnimation::OnTimer() {
  // A tick that arrives with no passes left does nothing.
  if (passesLeft_ == 0) return;
  window_.RefreshMenuBar();
  StepSliderAnimation(true);
  if (passesLeft_ == 0) StopSliderAnimation();
}

// With step false the variable and the record are left alone and only the curves are redrawn,
// which suits a value that was already changed by hand.
void PPSliderAnimation::StepSliderAnimation(bool step) {
  if (sliders_ == nullptr) return;
  if (step) {
    char item[9];
    SelectedRecordName(sliders_, item);
    SliderRecord record;
    if (ReadSliderRecord(item, record) == 0) {
      StepSliderValue(record, direction_, passesLeft_);
      char folder[8] = {};
      McsGetCurrentFolder(folder, nullptr, nullptr);
      // The record's name may fill all 8 bytes without a terminator; the zeroed ninth byte
      // supplies one.
      char name[9] = {};
      for (int i = 0; i < 8 && record.name[i] != 0; ++i) name[i] = record.name[i];
      McsCreateNumberVariable(folder, name, &record.value);
      WriteSliderRecord(item, record);
    } else {
      // A record of no use cannot swing: the animation ends.
      passesLeft_ = 0;
    }
  }
  window_.BeginDrawing();
  // The old curves go first, otherwise each step would add another set on top of them.
  window_.DropFormulaCurves();
  for (int32_t i = 1; i <= kStoredFunctionCount; ++i)
    if (StoredFunctionDrawn(i)) window_.AddFormulaCurve(i);
  window_.EndDrawing();
  // Tested again because the owner's calls in between may have closed the slider window, which
  // clears the field.
  if (step && sliders_ != nullptr) {
    sliders_->RefreshRows();
    sliders_->Draw();
  }
}

void PPSliderAnimation::StopSliderAnimation() {
  // The playing flag makes a second stop harmless: the redraw and the saving of the view happen
  // once per run.
  if (sliders_ == nullptr || !playing_) return;
  passesLeft_ = 0;
  KillTimer();
  playing_ = false;
  SetPlaying(sliders_, false);
  window_.RedrawGraph();
  window_.SaveViewToChartSettings();
}

void PPSliderAnimation::StopSliderPlaying() {
  if (sliders_ == nullptr) return;
  PegMessage message(kMsgOwnerClosesSliders, sliders_, window_.Window());
  sliders_->HandleMessage(message);
}

void PPSliderAnimation::CloseSliderWindow(bool restoreFocus) {
  if (sliders_ != nullptr && restoreFocus) {
    // Focus moves away before the slider window can be deleted further down.
    PegThing* focus = window_.OwnerIsActive() ? window_.OwnerModuleWindow() : window_.GeometryWindow();
    if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && focus != nullptr)
      manager->SetFocus(focus);
    window_.AnalysisState() = 0;
  }
  // The timer goes first, also when the animation had no slider window.
  if (passesLeft_ != 0 || playing_) {
    // Same ending as StopSliderAnimation, but not bound to a slider window, so a timer without one
    // is ended too.
    passesLeft_ = 0;
    KillTimer();
    playing_ = false;
    if (sliders_ != nullptr) SetPlaying(sliders_, false);
    window_.RedrawGraph();
    window_.SaveViewToChartSettings();
  }
  if (sliders_ == nullptr) return;
  StopSliderPlaying();
  // A window set to stay open has had its message and is no longer playing, but it remains owned
  // here and its status field keeps its text.
  if (KeepsOpen(sliders_)) return;
  DeleteSliderWindow();
  window_.SetStatusField(kSliderStatusField, QVString(""));
}

bool PPSliderAnimation::OpenGraphEditor() {
  window_.SetStatusField(kPicturePlotStatusField, QVString(""));
  window_.SetStatusEnabled(false);
  // The editor gets the address of the analysis state, so the value tested after it may be one it
  // has just set.
  const bool entries = window_.RunGraphEditor(&window_.AnalysisState());
  window_.BeginDrawing();
  if (entries) {
    window_.DropFormulaCurves();
    for (int32_t i = 1; i <= kStoredFunctionCount; ++i)
      if (StoredFunctionDrawn(i)) window_.AddFormulaCurve(i);
    window_.RedrawGraph();
  }
  window_.RefreshStatusText(true);
  if (window_.AnalysisState() != kEditorKeepsAnalysis) window_.RemoveCursor();
  window_.EndDrawing();
  return entries;
}

std::string PPSliderAnimation::DumpLine() const {
  if (sliders_ == nullptr) return std::string();
  char item[9];
  SelectedRecordName(sliders_, item);
  SliderRecord record;
  if (ReadSliderRecord(item, record) != 0) return std::string();
  char value[48];
  BcdToText(&record.value, value, sizeof value);
  // strnlen stops at 8 because a full-length name has no terminator.
  std::string name(record.name, strnlen(record.name, 8));
  return "slider " + name + " " + value + " passes=" + std::to_string(passesLeft_) +
         " playing=" + (playing_ ? "1" : "0");
}
