/*
 * Measures rectangles, moves them into a row or column and returns the box around the result. Both
 * arrange methods look up the largest measures through LargestBy, then shift the caller's
 * rectangles in place through the stored pointers. A baseline is a distance up from the bottom
 * edge, so the ascent is the rest of the height.
 */
#include "mathobjects/rect_array.h"

namespace {

int32_t WidthOf(const QVRect* r) { return static_cast<int32_t>(r->right) - r->left; }
int32_t HeightOf(const QVRect* r) { return static_cast<int32_t>(r->bottom) - r->top; }
int32_t AscentOf(const QVRect* r) { return HeightOf(r) - r->GetBaseline(); }

// The first index with the largest measure (index 0 with one rectangle).
template <typename Measure>
int32_t LargestBy(const RectArray& array, int32_t& value, Measure measure) {
  // The strict comparison below keeps the first of equal rectangles. An empty array also gives
  // index 0, with value 0, so the index alone does not prove that an element exists.
  int32_t best = 0;
  value = array.Size() > 0 ? measure(array.At(0)) : 0;
  for (int32_t i = 1; i < array.Size(); ++i) {
    const int32_t v = measure(array.At(i));
    if (v > value) {
      value = v;
      best = i;
    }
  }
  return best;
}

// The move that puts r's top-left corner at (x, y).
uint32_t DeltaTo(const QVRect* r, int32_t x, int32_t y) {
  return PegPackPoint(QVClamp16(x - r->left), QVClamp16(y - r->top));
}

}  // namespace

int32_t RectArray::WidestRect(int32_t& value) const { return LargestBy(*this, value, WidthOf); }
int32_t RectArray::HighestAscentRect(int32_t& value) const { return LargestBy(*this, value, AscentOf); }
int32_t RectArray::DeepestBaselineRect(int32_t& value) const {
  return LargestBy(*this, value, [](const QVRect* r) { return static_cast<int32_t>(r->GetBaseline()); });
}

QVRect RectArray::RectColumnBox(const QVPoint& origin) const {
  int32_t width = 0;
  WidestRect(width);
  // Relies on array order: the first rectangle has to be the topmost and the last the lowest, or
  // the height does not cover them all.
  const int32_t height = Size() > 0 ? static_cast<int32_t>(At(Size() - 1)->bottom) - At(0)->top : 0;
  QVRect box;
  box.SetClamped(origin.x, origin.y, static_cast<int32_t>(origin.x) + width, static_cast<int32_t>(origin.y) + height);
  return box;
}

QVRectWithBaseline RectArray::ArrangeRectsOnBaseline(const QVPoint& origin) {
  int32_t ascent = 0, descent = 0;
  HighestAscentRect(ascent);
  DeepestBaselineRect(descent);
  int32_t x = origin.x;
  for (int32_t i = 0; i < Size(); ++i) {
    QVRect* r = At(i);
    const int32_t w = WidthOf(r);
    // Heights 20 and 10 with baselines 8 and 2 give ascents 12 and 8: from origin.y 0 the tops go
    // to 0 and 4, and both baselines lie at 12.
    r->Offset(DeltaTo(r, x, static_cast<int32_t>(origin.y) + ascent - AscentOf(r)));
    x += w;
  }
  QVRectWithBaseline box;
  box.SetClamped(origin.x, origin.y, x, static_cast<int32_t>(origin.y) + ascent + descent);
  box.baseline = QVClamp16(descent);
  return box;
}

QVRect RectArray::ArrangeRectsInColumn(const QVPoint& origin, int mode, bool stack) {
  int32_t widest = 0;
  if (mode != 0) WidestRect(widest);
  int32_t y = origin.y;
  for (int32_t i = 0; i < Size(); ++i) {
    QVRect* r = At(i);
    int32_t dx = static_cast<int32_t>(origin.x) - r->left;
    const int32_t dy = stack ? y - r->top : 0;
    if (mode == 1) dx += widest - WidthOf(r);
    // Integer halves: beside a width of 20, a width of 13 is indented by 3 and leaves 4 at its
    // right.
    if (mode == 2) dx += (widest - WidthOf(r)) / 2;
    const int32_t h = HeightOf(r);
    r->Offset(PegPackPoint(QVClamp16(dx), QVClamp16(dy)));
    if (stack) y += h;
  }
  return RectColumnBox(origin);
}

CompoundRectangle::CompoundRectangle(RectArray* parts) : Parts(parts) {
  // The union is taken once, here; a part moved on its own later does not change it.
  if (parts == nullptr || parts->Size() == 0) return;
  Set4(parts->At(0)->left, parts->At(0)->top, parts->At(0)->right, parts->At(0)->bottom);
  for (int32_t i = 1; i < parts->Size(); ++i) UnionWith(*parts->At(i));
}

void CompoundRectangle::Offset(uint32_t packed) {
  QVRect::Offset(packed);
  if (Parts == nullptr) return;
  for (int32_t i = 0; i < Parts->Size(); ++i) Parts->At(i)->Offset(packed);
}

QVRectWithBaseline SizedRect(int32_t width, int32_t height, int32_t baseline) {
  QVRectWithBaseline r;
  r.SetClamped(0, 0, width, height);
  r.baseline = QVClamp16(baseline);
  return r;
}
