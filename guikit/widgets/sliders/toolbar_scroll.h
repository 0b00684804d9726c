// A flat, picture-drawn horizontal scroll bar for tool bars and panels: its
// track is a recessed groove of three pieces (ends and a repeated middle
// column), its arrows and thumb bevelled faces. The bevelled face and the
// arrow button are shared with the framework's sliders.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/lists/scroll_bars.h"

// The track pieces, 16 bits per pixel, 28 pixels high: the left end and the
// right end 10 pixels wide, the middle column 1 pixel wide.
const PegBitmap* ToolbarTrackLeftImage();
const PegBitmap* ToolbarTrackMiddleImage();
const PegBitmap* ToolbarTrackRightImage();

// The bevelled face over r: the screen's highlight bar when pressed, else
// rings from grey outside to white inside on a light fill.
void QVDrawButtonFace(PegThing* thing, const PegRect& r, bool pressed);

class QVSliderArrowButton : public PegBitmapButton {
 public:
  QVSliderArrowButton(const PegRect& rect, PegBitmap* glyph, uint16_t id, uint16_t style, uint8_t type,
                      bool flag);
  ~QVSliderArrowButton() override = default;
  void Draw() override;
};

class QVToolbarScrollButton : public PegScrollButton {
 public:
  QVToolbarScrollButton();
  ~QVToolbarScrollButton() override = default;
  void Draw() override;
  // Repaints only the strip of track the thumb uncovers.
  bool DragTo(int16_t coordinate) override;
  void DrawThumb(const PegRect& rect) override;
};

class QVToolbarHScroll : public PegHScroll {
 public:
  QVToolbarHScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id);
  ~QVToolbarHScroll() override = default;
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;

  QVSliderArrowButton* LeftArrow() const { return left_; }
  QVSliderArrowButton* RightArrow() const { return right_; }
  // Draws the track pieces across the client width (the caller's clip limits them).
  void DrawTrack(PegThing* caller);

 private:
  QVSliderArrowButton* left_ = nullptr;
  QVSliderArrowButton* right_ = nullptr;
};

class QVToolbarScroll : public PegThing {
 public:
  QVToolbarScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id);
  ~QVToolbarScroll() override = default;
  void Draw() override;
  // The bar inside keeps its 2-pixel margin, so that it spans the new width.
  void Resize(const PegRect& rect) override;
  QVToolbarHScroll* Bar() const { return bar_; }

 private:
  QVToolbarHScroll* bar_ = nullptr;
};

// The framework slider's 97 x 16 track picture: grey first and last rows and
// the same recessed slate-blue groove between them.
const PegBitmap* SliderTrackImage();
