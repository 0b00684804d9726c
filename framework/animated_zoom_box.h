// AnimatedZoomBox: the zoom drawn when a window opens from an item that was
// touched (a status-bar item, a notebook strip): an outline that moves and
// grows in 15 steps from the item's rectangle to the window's, leaving a
// trail of the last six outlines, which are drawn again at the end.
//
// Its drawing lives with the notebook; the framework calls it through
// ZoomBoxDrawHook, whose default invalidates the box's current rectangle and
// draws its outline 2 pixels wide in 0x45BC. Its waits go through the kit's
// WaitMilliseconds (the platform tick clock).
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"

class AnimatedZoomBox : public PegWindow {
 public:
  static constexpr uint16_t kOutlineColour = 0x45BC;
  static constexpr int kTrail = 6;

  // A window of style 1 over the module area; the current rectangle starts
  // as the start rectangle.
  AnimatedZoomBox(const PegRect& start, const PegRect& end, uint32_t duration_ms);

  // Through ZoomBoxDrawHook.
  void Draw() override;

  // Runs the animation and destroys the box (the caller does not use it
  // afterwards). A duration of 0 does nothing, and the box stays the
  // caller's.
  void Animate();

  // The rectangle at time t of the duration: each edge start + (end - start)
  // x t / D in 32-bit integers, truncated.
  PegRect RectAt(uint32_t t) const;

  const PegRect& Start() const { return start_; }
  const PegRect& Current() const { return current_; }
  const PegRect& End() const { return end_; }
  uint32_t Duration() const { return duration_; }

 private:
  void DrawAt(uint32_t t);

  PegRect start_;
  PegRect current_;
  PegRect end_;
  uint32_t duration_;
};

// The drawing of the box at its current rectangle, called between a begin
// and an end of drawing.
using ZoomBoxDrawFn = void (*)(AnimatedZoomBox& box);
void SetZoomBoxDrawHook(ZoomBoxDrawFn draw);  // null restores the default
// The default: invalidates the current rectangle and draws its outline.
void DrawZoomBoxOutline(AnimatedZoomBox& box);
