// Rectangles arranged as the 2D objects' layouts need them: RectArray puts
// its rectangles side by side on one baseline or stacks them in a column
// (left-, right- or centre-aligned); CompoundRectangle is one rectangle made
// of such an array, whose move moves every part with it.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "storage/objects/qv_array.h"

// An array of rectangle pointers. It frees only its own block, never the
// rectangles, which belong to whoever made them.
class RectArray : public QVArrayOf<QVRect*> {
 public:
  RectArray() = default;
  virtual ~RectArray() = default;

  // Appends a rectangle.
  void Add(QVRect* rect) { SetAt(Size(), rect); }
  QVRect* At(int32_t i) const { return GetAt(i); }

  // The first rectangle with the largest width, ascent (height - baseline)
  // or baseline; its value through value.
  int32_t WidestRect(int32_t& value) const;
  int32_t HighestAscentRect(int32_t& value) const;
  int32_t DeepestBaselineRect(int32_t& value) const;

  // (origin, origin + (largest width, last bottom - first top)).
  QVRect RectColumnBox(const QVPoint& origin) const;
  // Left to right without gaps on one baseline, origin.y + largest ascent.
  QVRectWithBaseline ArrangeRectsOnBaseline(const QVPoint& origin);
  // Mode 0 left, 1 right, 2 centred; with stack the rectangles go one
  // below the other from origin, else only their x changes.
  QVRect ArrangeRectsInColumn(const QVPoint& origin, int mode, bool stack);
};

// The union of an array of part rectangles; moving it moves every part.
// The array and its rectangles stay the caller's.
class CompoundRectangle : public QVRect {
 public:
  explicit CompoundRectangle(RectArray* parts);
  using QVRect::Offset;
  void Offset(uint32_t packed) override;
  int16_t GetBaseline() const override { return 0; }

  RectArray* Parts;
};

// A rectangle of a size at the origin, with a baseline.
QVRectWithBaseline SizedRect(int32_t width, int32_t height, int32_t baseline);
