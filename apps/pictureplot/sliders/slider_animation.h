// Folder apps/pictureplot/sliders: the graph window's side of the variable
// sliders on Picture Plot's formula curves. The floating slider window
// (plot/sliders/) changes a variable by hand or lets it swing; here the
// selected slider's variable is stepped on the window's timer 1003, up to
// its maximum, down to its minimum, twice, the formula curves are drawn
// again after every change, the animation is started and stopped, the
// slider window closed, and the graph editor opened. It calls the slider
// records, main memory and the window's services
// (slider_owner_services.h).
#pragma once

#include <cstdint>
#include <string>

#include "plot/sliders/slider_records.h"

class PegThing;
class PPSliderOwnerServices;
class QVFloatSliderWindowMain;

// The animation timer: 9 ticks of 55 ms, reloaded.
constexpr uint16_t kSliderAnimationTimer = 1003;
constexpr int32_t kSliderAnimationTicks = 9;
constexpr int16_t kSliderAnimationPasses = 2;
constexpr int32_t kStoredFunctionCount = 5;

// One step of the swing: direction 1 adds the step up to the maximum (then
// falls), direction 0 takes it off down to the minimum (then one pass less
// and rises again).
void StepSliderValue(SliderRecord& record, uint8_t& direction, int16_t& passesLeft);
// Whether stored function index (1 to 5) is drawn: byte 3 of its first
// attribute word.
bool StoredFunctionDrawn(int32_t index);

class PPSliderAnimation {
 public:
  explicit PPSliderAnimation(PPSliderOwnerServices& window);
  ~PPSliderAnimation();
  PPSliderAnimation(const PPSliderAnimation&) = delete;
  PPSliderAnimation& operator=(const PPSliderAnimation&) = delete;

  // The slider window the graph dialog made (owned from then on), or null.
  void SetSliderWindow(QVFloatSliderWindowMain* sliders);
  QVFloatSliderWindowMain* SliderWindow() const { return sliders_; }
  // The slider window deleted (taken from its parent first), if any.
  void DeleteSliderWindow();

  // Message 77: two passes, rising, timer 1003, the slider window playing.
  void StartSliderAnimation();
  // Timer 1003: one step while passes are left; the stop after the last.
  void OnTimer();
  // One change (message 76, or the timer's step with step true): the
  // selected slider's variable stepped, then the formula curves redrawn.
  void StepSliderAnimation(bool step);
  void StopSliderAnimation();
  // Message 73 to the slider window.
  void StopSliderPlaying();
  void CloseSliderWindow(bool restoreFocus);
  // Command 3015: true when the editor gave new formula entries.
  bool OpenGraphEditor();

  int16_t PassesLeft() const { return passesLeft_; }
  uint8_t Direction() const { return direction_; }
  bool Running() const { return passesLeft_ != 0; }
  // "slider NAME VALUE passes=P playing=0|1" while a slider window exists,
  // else "" (playing as the animation knows it).
  std::string DumpLine() const;

 private:
  void KillTimer();

  PPSliderOwnerServices& window_;
  QVFloatSliderWindowMain* sliders_ = nullptr;
  // The window the running timer belongs to (the destructor asks the
  // window nothing).
  PegThing* timerOwner_ = nullptr;
  int16_t passesLeft_ = 0;
  uint8_t direction_ = 0;
  bool playing_ = false;
};
