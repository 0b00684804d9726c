// The kit's rectangle: four signed 16-bit coordinates, both edges inclusive.
// Points travel either as two i16 values or packed into 32 bits, x in the low
// and y in the high half.
#pragma once

#include <cstdint>

// A coordinate narrowed to the kit's 16 bits (the low half, as the kit's
// records keep it).
inline int16_t I16(int v) { return static_cast<int16_t>(v); }

struct PegPoint {
  int16_t x = 0;
  int16_t y = 0;
};

inline uint32_t PegPackPoint(int16_t x, int16_t y) {
  return static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}
inline PegPoint PegUnpackPoint(uint32_t packed) {
  return PegPoint{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}
// True when x or y differ.
inline bool PegPointNotEquals(uint32_t a, uint32_t b) { return a != b; }

struct PegRect {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;

  static PegRect Make(int left, int top, int right, int bottom) {
    return PegRect{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                   static_cast<int16_t>(bottom)};
  }

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool IsEmpty() const { return left > right || top > bottom; }

  bool ContainsPoint(uint32_t packed) const;
  bool ContainsXY(int16_t x, int16_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  bool ContainsRect(const PegRect& r) const {
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
  }
  bool Overlaps(const PegRect& r) const { return !(r.left > right || r.top > bottom || r.bottom < top || r.right < left); }
  bool Equals(const PegRect& r) const { return left == r.left && top == r.top && right == r.right && bottom == r.bottom; }
  bool NotEquals(const PegRect& r) const { return !Equals(r); }
  bool operator==(const PegRect& r) const { return Equals(r); }

  void Shift(int16_t dx, int16_t dy);
  void ShiftClamped(int32_t dx, int32_t dy);
  void MoveTo(int16_t x, int16_t y);
  PegRect Intersect(const PegRect& r);
  void IntersectionWith(const PegRect& r, PegRect& result) const;
  PegRect operator&(const PegRect& r) const {
    PegRect out;
    IntersectionWith(r, out);
    return out;
  }
  PegRect Union(const PegRect& r);
  PegRect ExpandByOne();
  PegRect Expand(int16_t n);
  PegRect ShrinkByOne();
  PegRect Shrink(int16_t n);
  PegPoint Center() const;
  void CenterOn(PegPoint point, uint8_t axes);
  // Adjusts a layout written for the 320-pixel portrait screen to the
  // landscape screen; 1 when portrait or nothing had to be clamped.
  bool PlaceForOrientation(bool both);
  bool SetForOrientation(int16_t l, int16_t t, int16_t r, int16_t b, bool both);
};
