// PegProgressBar: a value between a minimum and a maximum shown as a filled
// bar (a button face, or separate blocks), horizontal or growing from the
// bottom, optionally with the value or a percentage as centred text.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"

class PegButton;
struct PegFont;

// Progress bar style bits.
enum : uint16_t {
  kProgressShowValue = 0x0100,
  kProgressButtonStyle4 = 0x0200,
  kProgressBlocks = 0x0400,
  kProgressVertical = 0x0800,
  kProgressPercent = 0x1000,
  kProgressNoFrame = 0x4000,
};

class PegProgressBar : public PegThing {
 public:
  PegProgressBar(const PegRect& rect, uint16_t style, int16_t minimum, int16_t maximum, uint16_t value);
  ~PegProgressBar() override = default;

  void Draw() override;
  // Nothing when the value is unchanged; when the bar's moving edge moved the
  // bar is invalidated, its button resized and, with redraw, drawn again.
  void SetValue(uint16_t value, bool redraw);
  uint16_t Value() const { return value_; }
  int16_t Minimum() const { return minimum_; }
  int16_t Maximum() const { return maximum_; }
  // The filled part of the client rectangle.
  PegRect BarRect() const { return bar_; }
  PegButton* BarButton() const { return button_; }
  // The text shown: the value, or the percentage of the range followed by "%".
  void FormatText(char* out, int size) const;

 protected:
  void ComputeBar();
  // Draws text centred in the client rectangle, split at the bar's edge
  // between colour entries 3 (over the bar) and 2 (beside it).
  void DrawSplitText(const char* text);

  PegButton* button_ = nullptr;
  const PegFont* font_ = nullptr;
  PegRect bar_{};
  int16_t minimum_;
  int16_t maximum_;
  uint16_t value_;
};
