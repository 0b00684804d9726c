// Stand-in for the input-line container TabArrowMathWindowQV until the math
// editor's line containers are built: a thin container that holds one math
// editor window (MathWindowQV), keeps it at least one text line high, grows
// with a taller content and shows a result line right-aligned. It passes the
// inner window's signals (EXE), its size changes and the keys it hands up
// (Up and Down at the content's edge) on to its own parent.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "matheditor/math_window.h"

// Window types: the container of a line ('R'), its inner editing window ('X').
constexpr uint8_t kTypeLineWindow = 'R';
constexpr uint8_t kTypeInnerMathWindow = kTypeMathWindow;
// The signal an inner window sends for EXE.
constexpr uint8_t kSignalExecute = 8;

class TabArrowMathWindowQV : public PegThing {
 public:
  TabArrowMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id, uint32_t inputSize);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override { return inner_; }

  MathWindowQV* GetInnerWindow() const { return inner_; }
  uint8_t TabArrowMode() const { return tabArrowMode_; }
  // A result line: read-only, its content right-aligned.
  void SetResultMode(bool on);
  bool IsResultMode() const { return resultMode_; }
  // Fits the height to the content (at least one text line) and places the
  // inner window.
  void Relayout();

 private:
  void PlaceInner();

  MathWindowQV* inner_;
  uint8_t tabArrowMode_;
  bool resultMode_ = false;
  bool placing_ = false;
};

// The height of one line.
constexpr int16_t kMathLineHeight = 20;
