#include "guikit/core/peg_rect.h"

#include <algorithm>

#include "platform/host_display.h"

namespace {

int16_t Wrap(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

}  // namespace

bool PegRect::ContainsPoint(uint32_t packed) const {
  const PegPoint p = PegUnpackPoint(packed);
  return ContainsXY(p.x, p.y);
}

void PegRect::Shift(int16_t dx, int16_t dy) {
  left = Wrap(left + dx);
  right = Wrap(right + dx);
  top = Wrap(top + dy);
  bottom = Wrap(bottom + dy);
}

void PegRect::ShiftClamped(int32_t dx, int32_t dy) {
  left = Clamp16(left + dx);
  right = Clamp16(right + dx);
  top = Clamp16(top + dy);
  bottom = Clamp16(bottom + dy);
}

void PegRect::MoveTo(int16_t x, int16_t y) {
  const int w = right - left;
  const int h = bottom - top;
  left = x;
  top = y;
  right = Wrap(x + w);
  bottom = Wrap(y + h);
}

PegRect PegRect::Intersect(const PegRect& r) {
  left = std::max(left, r.left);
  top = std::max(top, r.top);
  right = std::min(right, r.right);
  bottom = std::min(bottom, r.bottom);
  return *this;
}

void PegRect::IntersectionWith(const PegRect& r, PegRect& result) const {
  result = PegRect{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
}

PegRect PegRect::Union(const PegRect& r) {
  left = std::min(left, r.left);
  top = std::min(top, r.top);
  right = std::max(right, r.right);
  bottom = std::max(bottom, r.bottom);
  return *this;
}

PegRect PegRect::ExpandByOne() { return Expand(1); }

PegRect PegRect::Expand(int16_t n) {
  left = Wrap(left - n);
  top = Wrap(top - n);
  right = Wrap(right + n);
  bottom = Wrap(bottom + n);
  return *this;
}

PegRect PegRect::ShrinkByOne() { return Shrink(1); }

PegRect PegRect::Shrink(int16_t n) {
  left = Wrap(left + n);
  top = Wrap(top + n);
  right = Wrap(right - n);
  bottom = Wrap(bottom - n);
  if (right < left) right = left;
  if (bottom < top) bottom = top;
  return *this;
}

PegPoint PegRect::Center() const {
  const int16_t w = Wrap(right - left + 1);
  const int16_t h = Wrap(bottom - top + 1);
  return PegPoint{Wrap(left + (w >> 1)), Wrap(top + (h >> 1))};
}

void PegRect::CenterOn(PegPoint point, uint8_t axes) {
  const PegPoint c = Center();
  Shift((axes & 1) ? Wrap(point.x - c.x) : 0, (axes & 2) ? Wrap(point.y - c.y) : 0);
}

bool PegRect::PlaceForOrientation(bool both) {
  if (!platform::IsLandscapeScreen()) return true;
  left = Wrap(left + 104);
  right = Wrap(right + 104);
  if (both) {
    top = Wrap(top - 104);
    bottom = Wrap(bottom - 104);
  }
  bool clamped = false;
  if (top < 0) {
    bottom = Wrap(bottom - top);
    top = 0;
    clamped = true;
  }
  if (left < 0) {
    right = Wrap(right - left);
    left = 0;
    return false;
  }
  return !clamped;
}

bool PegRect::SetForOrientation(int16_t l, int16_t t, int16_t r, int16_t b, bool both) {
  left = l;
  top = t;
  right = r;
  bottom = b;
  return PlaceForOrientation(both);
}
