// The light window base of the framework: a kit thing (not a kit window)
// that draws its own frame, routes pointer and key messages to operations of
// their own and hands the focus to its default child. The base of the
// drawing canvas and of the math input containers.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "guikit/core/peg_thing.h"

class QVFrameWindow : public PegThing {
 public:
  QVFrameWindow(const PegRect& rect, uint16_t style);
  // Outer and client rectangles (0, 0, 20, 20).
  explicit QVFrameWindow(uint16_t style);
  ~QVFrameWindow() override = default;

  // Close (6): destroys itself after the message, answers 1000. Pointer
  // moves, downs and ups (9, 10, 11) go client-relative to the On* operations;
  // keys (31) to OnKey; scroll requests (24, 25) are swallowed; gain focus
  // (16) picks the default focus child unless status 0x80 keeps it here.
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Ignores a null child and the current first child; gives the focus to a
  // newly shown child that accepts it when this window is visible and current.
  void AddChild(PegThing* child, bool redraw = true) override;
  // Kit resize, then message 23 (parent resized) to every child.
  void Resize(const PegRect& rect) override;

  // Frame by style & 31: 2 the three-dimensional border, 16 a 5-pixel frame,
  // anything else a filled plain frame (from 3 pixels down with topInset).
  virtual void DrawFrame(bool draw);
  virtual void OnPointerDown(QVPoint point);
  virtual void OnPointerUp(QVPoint point);
  virtual void OnPointerMove(QVPoint point);
  // Default: the kit's handling (which hands the key to the parent).
  virtual int32_t OnKey(const PegMessage& message);

  // Derived classes set it; the plain frame then starts 3 pixels down.
  uint32_t topInset = 0;

 private:
  void Init();
  void FocusDefaultChild();
};
