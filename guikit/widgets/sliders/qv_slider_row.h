// The framework's bevelled sliders: a knob drawn as a bevelled face, a track
// drawn as a gradient or a groove picture, a row of left arrow, slider and
// right arrow on a light panel, and the percentage slider window (read-out,
// row and OK button on a shaded background).
#pragma once

#include <cstdint>

#include "guikit/screen/peg_text_thing.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/sliders/peg_slider.h"
#include "guikit/widgets/sliders/toolbar_scroll.h"
#include "guikit/widgets/text/peg_prompt.h"

// Id of a slider drawn over the tool-bar track's middle column.
constexpr uint16_t kSliderToolbarTrackId = 1001;
// Id of the slider window's OK button.
constexpr uint16_t kSliderWindowOkId = 777;
// Type code of the plot framework's floating slider window, which takes the
// step keys of its rows itself.
constexpr uint8_t kTypeFloatSliderWindow = 166;

class QVSlideButton : public PegSlideButton {
 public:
  QVSlideButton(int16_t minimum, int16_t maximum, int16_t tick, uint16_t style)
      : PegSlideButton(minimum, maximum, tick, style) {}
  QVSlideButton(const OBCD& minimum, const OBCD& maximum, const OBCD& step, uint16_t style)
      : PegSlideButton(minimum, maximum, step, style) {}
  ~QVSlideButton() override = default;
  void Draw() override;
};

class QVSlider : public PegSlider {
 public:
  QVSlider(const PegRect& rect, int16_t minimum, int16_t maximum, uint16_t id, uint16_t style, int16_t tick,
           uint8_t gradient);
  QVSlider(const PegRect& rect, const OBCD& minimum, const OBCD& maximum, uint16_t id, uint16_t style,
           const OBCD& step, uint8_t gradient);
  ~QVSlider() override = default;
  void Draw() override;

 private:
  uint8_t gradient_;
  uint8_t image_ = 1;
};

class QVSliderPrompt : public PegPrompt {
 public:
  QVSliderPrompt(const PegRect& rect, const char* text, uint16_t id, uint16_t style)
      : PegPrompt(rect, text, id, style) {}
  ~QVSliderPrompt() override = default;
  void Draw() override;
};

class QVOkButton : public PegButton, public PegTextThing {
 public:
  QVOkButton(const PegRect& rect, uint16_t id, uint16_t style);
  ~QVOkButton() override = default;
  void Draw() override;
};

class QVSliderScroll : public PegThing {
 public:
  // The integer row: 24 x 28 arrows inset by 2 and the slider between them.
  QVSliderScroll(const PegRect& rect, int16_t minimum, int16_t maximum, uint16_t id, uint16_t style, int16_t tick,
                 uint8_t gradient);
  // The decimal row: arrows of the given size inset from the client corner,
  // ids (id << 8) | 2 (left) and (id << 8) | 1 (right).
  QVSliderScroll(const PegRect& rect, const OBCD& minimum, const OBCD& maximum, int16_t inset, int16_t arrow_width,
                 int16_t arrow_height, uint16_t id, uint16_t style, const OBCD& step, uint8_t gradient);
  ~QVSliderScroll() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  QVSlider* Slider() const { return slider_; }
  QVSliderArrowButton* LeftArrow() const { return left_; }
  QVSliderArrowButton* RightArrow() const { return right_; }
  // One tick step up or down, kept within the bounds; reported and shown.
  void StepInteger(bool up);
  // A decimal step: 609 up, 608 down (other codes change nothing), kept
  // within the bounds. From an arrow the knob moves to the new value; from a
  // key the value is only proposed. The slider is sent a 69 report whose
  // first payload word is 1 for a key.
  void StepDecimal(uint16_t code, bool from_key);
  void SetDecimalValue(const OBCD& value, bool redraw);
  bool IsDecimal() const { return decimal_ != 0; }
  uint16_t RowId() const { return row_id_; }

 private:
  // Adds the left arrow over `arrow`, then `slider` over `track`, then the
  // right arrow of the same size right of the track.
  void AddParts(const PegRect& arrow, const PegRect& track, QVSlider* slider, uint16_t left_id, uint16_t right_id);

  uint16_t row_id_ = 0;
  QVSlider* slider_ = nullptr;
  QVSliderArrowButton* left_ = nullptr;
  QVSliderArrowButton* right_ = nullptr;
  uint32_t decimal_ = 0;
};

class QVSliderWindow : public PegThing {
 public:
  QVSliderWindow(int16_t x, int16_t y, uint16_t id, int16_t value, int16_t minimum, int16_t maximum, int16_t tick);
  ~QVSliderWindow() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // A press on the window's background or its read-out gives the focus to
  // the row, whose arrow keys step the slider: the window itself has no
  // key of its own, so the keys would reach nothing.
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override { return row_; }

  // The read-out shows the value followed by " %".
  void ShowValue(int16_t value);
  void SetValue(int16_t value, bool redraw);
  QVSliderPrompt* ReadOut() const { return read_out_; }
  QVSliderScroll* Row() const { return row_; }
  QVOkButton* OkButton() const { return ok_; }

 private:
  QVSliderPrompt* read_out_ = nullptr;
  QVSliderScroll* row_ = nullptr;
  QVOkButton* ok_ = nullptr;
};
