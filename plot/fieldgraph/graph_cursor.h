// The graph cursors: VGraphCursor, a blinking 19 × 19 cross drawn from a
// pixel pattern, and VPointCursor, a steady 17 × 17 ring with a double
// cross. Both are children of the graph window that keep the screen pixels
// under them and put them back when they hide, so that moving a cursor
// never redraws the graph.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_bitmap.h"

inline constexpr uint16_t kGraphCursorTimer = 2500;
// The blinking cursor's cells, row by row from the top: 0 transparent,
// 1 the outline colour, 2 white (generated/graph_cursor_pattern.cpp).
extern const uint16_t kGraphCursorPatternColumns;
extern const uint16_t kGraphCursorPatternRows;
extern const uint8_t kGraphCursorPattern[19][19];

class VGraphCursor : public PegThing {
 public:
  // The square (x − 9, y − 9)–(x + 9, y + 9), blinking every 9 ticks.
  VGraphCursor(int16_t x, int16_t y);
  ~VGraphCursor() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  virtual void DrawImage();

  void Show();
  void Hide();
  void MoveTo(const QVPoint& pixel);
  bool IsShown() const { return shown != 0; }

  uint8_t shown = 0;
  PegCapture background;

 private:
  bool ParentHasFocus() const;
  // The capture and the pattern, without the Draw guards.
  void Paint();
};

class VPointCursor : public VGraphCursor {
 public:
  // The square (x − 8, y − 8)–(x + 8, y + 8); it never blinks.
  VPointCursor(int16_t x, int16_t y);
  void DrawImage() override;
};
