// The band visitors: visitors over the strips of the notebook application
// that work on every strip crossed by the horizontal band between two
// points. The notebook's selection commands derive from them.
//
// The notebook (an application above the framework) owns the strip walk and
// the strips' math windows; what the visitors need of them is declared here
// as interfaces: BandMathWindow (the math editor window's caret and
// selection operations), WorksheafContainer (a strip, which gives its math
// window) and WorksheafStripWalk (the walk from the top of the notebook
// down). No implementer exists until the notebook is built.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"

class PegThing;

// A cursor position in a math window: the math object it lies in and the
// index within it. Two positions are equal when both agree.
struct BandPosition {
  const void* object = nullptr;
  uint16_t index = 0;
  bool operator==(const BandPosition& other) const { return object == other.object && index == other.index; }
};

// What the band visitors ask of a strip's math window.
class BandMathWindow {
 public:
  // State flags: 0x02 only move the caret to the end; 0x80 set after a
  // band selection.
  static constexpr uint8_t kStateCaretToEndOnly = 0x02;
  static constexpr uint8_t kStateBandSelected = 0x80;

  virtual ~BandMathWindow() = default;
  // The window as a kit object (its outer and client rectangles, drawing).
  virtual PegThing* Thing() = 0;
  virtual uint8_t StateFlags() = 0;
  virtual void SetStateFlags(uint8_t flags) = 0;
  virtual bool CaretShown() = 0;
  virtual bool SelectionDrawn() = 0;
  // The cursor position under a point in the window's client coordinates.
  virtual BandPosition PositionAt(QVPoint client_point) = 0;
  // The caret goes to the position, its screen point stored beside it, and
  // is marked shown.
  virtual void SetCaretPosition(const BandPosition& position) = 0;
  virtual void MoveCursorToEnd() = 0;
  virtual void HideCursor() = 0;
  virtual void HideCaret() = 0;
  virtual void StopDragTimer() = 0;
  virtual void DrawSelection(uint32_t mode, bool on) = 0;
  virtual void ExtendSelectionTo(const BandPosition& position) = 0;
};

// A strip of the notebook; its accessor forwards to the strip's inner window.
class WorksheafContainer {
 public:
  virtual ~WorksheafContainer() = default;
  virtual PegThing* StripThing() = 0;
  virtual BandMathWindow* GetMathWindow() = 0;
};

// The kit's visitor over objects: a nonzero answer ends the walk.
class PegThingVisitor {
 public:
  virtual ~PegThingVisitor() = default;
  virtual uint32_t Visit(WorksheafContainer* strip) = 0;
};

// The notebook's walk: Visit for each strip from the top down, stopping at
// the first nonzero answer.
class WorksheafStripWalk {
 public:
  virtual ~WorksheafStripWalk() = default;
  virtual void WalkStrips(PegThingVisitor& visitor) = 0;
};

class SelectVisitor : public PegThingVisitor {
 public:
  // The point with the smaller y is the start; with equal y, b is the start.
  SelectVisitor(QVPoint a, QVPoint b);
  uint32_t Visit(WorksheafContainer* strip) override;
  virtual void VisitAbove(BandMathWindow* window);
  virtual void VisitInside(BandMathWindow* window);
  virtual void VisitBelow(BandMathWindow* window);

  QVPoint start;
  QVPoint end;
  BandMathWindow* first_window = nullptr;
  WorksheafContainer* previous_strip = nullptr;
  uint8_t single = 0;
};

// Records the first strip that crosses the band in previous_strip and the
// last one in last_strip.
class SelectRangeVisitor : public SelectVisitor {
 public:
  using SelectVisitor::SelectVisitor;
  uint32_t Visit(WorksheafContainer* strip) override;

  WorksheafContainer* last_strip = nullptr;
};
