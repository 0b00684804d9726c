// Folder guikit/widgets/sliders: the kit's slider (a track with a dragged
// knob standing for a value), the tool-bar scroll bar with its bevelled faces
// and arrow buttons, and the framework's bevelled slider row and percentage
// slider window built from them.
//
// The slider: a track with a knob whose position stands for a value between
// a minimum and a maximum, either a 16-bit integer or a calculator decimal
// (the decimal form computes with the number library throughout). The knob
// reports value changes to the slider (type 36 while dragging, 69 when a drag
// ends), the slider raises its value signal (9) and passes the report on to
// its parent.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "numbers/engine/bcd_records.h"

// Message types and codes of the slider reports.
enum : uint16_t {
  kMsgSliderChanged = 36,
  kMsgSliderDone = 69,
  kSliderDragEnd = 649,
  kSliderStepDownArrow = 608,
  kSliderStepUpArrow = 609,
  kSliderStepDownKey = 606,
  kSliderStepUpKey = 607,
};

// Slider style bits.
enum : uint16_t {
  kSliderSnap = 0x0100,
  kSliderRedrawParent = 0x4000,
};

constexpr uint8_t kTypeSlider = 23;
constexpr uint8_t kSignalSliderValue = 9;

class PegSlideButton : public PegThing {
 public:
  PegSlideButton(int16_t minimum, int16_t maximum, int16_t tick, uint16_t slider_style);
  // The decimal knob: current and proposed value start at the minimum.
  PegSlideButton(const OBCD& minimum, const OBCD& maximum, const OBCD& step, uint16_t slider_style);
  ~PegSlideButton() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Re-places the knob on its track (the slider's size may have changed).
  void Shift(int16_t dx, int16_t dy) override;

  // Computes the track, sizes the knob for the orientation and positions it
  // from the current value without drawing.
  void PlaceKnob();
  void ComputeTrack();
  void PositionFromValue(bool redraw);
  // Moves the knob along the axis by delta, kept inside the track.
  void MoveAlong(int16_t delta, bool redraw);
  // Sets the value from a pointer position (packed point), in the knob's form.
  void DragTo(uint32_t point);

  int16_t Current() const { return current_; }
  void SetCurrent(int16_t value) { current_ = value; }
  int16_t Minimum() const { return minimum_; }
  int16_t Maximum() const { return maximum_; }
  int16_t Tick() const { return tick_; }
  int16_t TrackStart() const { return track_start_; }
  int16_t TrackEnd() const { return track_end_; }
  bool IsDragging() const { return dragging_ != 0; }

  bool IsDecimal() const { return decimal_ != 0; }
  const OBCD& DecimalCurrent() const { return d_current_; }
  void SetDecimalCurrent(const OBCD& value) { d_current_ = value; }
  // The value a key step proposes without moving the knob.
  const OBCD& DecimalProposed() const { return d_proposed_; }
  void SetDecimalProposed(const OBCD& value) { d_proposed_ = value; }
  const OBCD& DecimalMinimum() const { return d_minimum_; }
  const OBCD& DecimalMaximum() const { return d_maximum_; }
  const OBCD& DecimalStep() const { return d_step_; }

 protected:
  bool VerticalSlider() const;
  int16_t KnobStart() const;
  // Moves the knob so that it starts at pos (kept inside the track).
  void MoveKnobTo(int64_t pos, bool redraw);
  // The value of a free drag or a snapped one, from the knob's start.
  int32_t IntegerFromPosition(int knob_start, bool snap) const;
  OBCD DecimalFromPosition(int knob_start, bool snap) const;

 private:
  uint32_t dragging_ = 0;
  int16_t minimum_;
  int16_t maximum_;
  int16_t tick_;
  int16_t current_;
  int16_t track_start_ = 0;
  int16_t track_end_ = 0;
  uint32_t last_point_ = 0;
  OBCD d_minimum_{};
  OBCD d_maximum_{};
  OBCD d_step_{};
  OBCD d_current_{};
  OBCD d_proposed_{};
  uint32_t decimal_ = 0;
};

class PegSlider : public PegThing {
 public:
  PegSlider(const PegRect& rect, int16_t minimum, int16_t maximum, uint16_t id, uint16_t style, int16_t tick);
  // The decimal slider; its knob is decimal too.
  PegSlider(const PegRect& rect, const OBCD& minimum, const OBCD& maximum, uint16_t id, uint16_t style,
            const OBCD& step);
  ~PegSlider() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  PegSlideButton* Knob() const { return knob_; }
  bool IsVertical() const { return client.Width() < client.Height(); }
  uint16_t ReportingId() const { return reporting_id_; }

 protected:
  // The tick marks and the groove (not drawn for tick step -1).
  void DrawScale();
  // The number of ticks of the scale (0 for no tick step).
  int TickCount() const;

 private:
  // What both constructors do once the values are set: type, status,
  // colours, client area, and the knob added and placed.
  void Init(PegSlideButton* knob);

  uint16_t reporting_id_ = 1;
  PegSlideButton* knob_ = nullptr;
  int16_t minimum_ = 0;
  int16_t maximum_ = 0;
  int16_t tick_ = 0;
  OBCD d_minimum_{};
  OBCD d_maximum_{};
  OBCD d_step_{};
  bool decimal_ = false;
};
