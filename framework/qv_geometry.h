// The framework's 16-bit geometry: QVPoint, the rectangles QVCompactRect and
// QVRect (with QVRectWithBaseline) and the segment QVSegment. Coordinates are
// the kit's (signed 16-bit, inclusive rectangles), but most arithmetic
// saturates at -32768 and 32767 so that geometry far off screen never wraps
// into view. A packed point is one 32-bit value, x low and y high; the same
// packing serves as a 16-bit range (low, high).
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

// v limited to -32768 ... 32767.
int16_t QVClamp16(int32_t v);

struct QVPoint {
  int16_t x = 0;
  int16_t y = 0;

  QVPoint() = default;
  QVPoint(int16_t px, int16_t py) : x(px), y(py) {}
  static QVPoint Zero() { return QVPoint(); }
  static QVPoint FromPacked(uint32_t value) {
    return QVPoint(static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16));
  }
  uint32_t Packed() const { return PegPackPoint(x, y); }

  void Offset(int32_t dx, int32_t dy);
  void OffsetByPoint(uint32_t packed);
  QVPoint Negate() const;
  QVPoint Add(const QVPoint& other) const;
  QVPoint Subtract(const QVPoint& other) const;
  void SetX(int32_t v) { x = QVClamp16(v); }
  void SetY(int32_t v) { y = QVClamp16(v); }
  void Set(int32_t px, int32_t py) {
    SetX(px);
    SetY(py);
  }
  static QVPoint Midpoint(const QVPoint& a, const QVPoint& b);
  // Ranges: x is the low end, y the high end.
  static QVPoint RangeUnion(const QVPoint& a, const QVPoint& b);
  static QVPoint RangeIntersect(const QVPoint& a, const QVPoint& b);
  bool operator==(const QVPoint& o) const { return x == o.x && y == o.y; }
};

class QVRect;

struct QVCompactRect : PegRect {
  void Clear() { left = top = right = bottom = 0; }
  void FromPoints(uint32_t p1, uint32_t p2);
  void FromPointsOrdered(uint32_t p1, uint32_t p2);
  void Set(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void SetClamped(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  int16_t SetLeft(int32_t v) { return left = QVClamp16(v); }
  int16_t SetTop(int32_t v) { return top = QVClamp16(v); }
  int16_t SetRight(int32_t v) { return right = QVClamp16(v); }
  int16_t SetBottom(int32_t v) { return bottom = QVClamp16(v); }
  // The edge grows by d, limited to at most 32767 (no lower limit: a sum
  // below -32768 wraps in 16 bits).
  void AddToLeft(int16_t d) { left = AddCapped(left, d); }
  void AddToTop(int16_t d) { top = AddCapped(top, d); }
  void AddToRight(int16_t d) { right = AddCapped(right, d); }
  void AddToBottom(int16_t d) { bottom = AddCapped(bottom, d); }
  void Inflate(int16_t d);
  void UnionWith(const QVCompactRect& other);
  bool Contains(uint32_t packed) const;
  int16_t TopMost() const { return top < bottom ? top : bottom; }
  int16_t BottomMost() const { return top > bottom ? top : bottom; }
  int16_t LeftMost() const { return left < right ? left : right; }
  // Line-clipping region code of (x, y): 8 left of, 4 right of, 2 below,
  // 1 above the rectangle, or-ed.
  static int OutCode(int32_t x, int32_t y, const QVCompactRect& rect);

  static int16_t AddCapped(int16_t edge, int16_t d);
};

class QVRect : public QVCompactRect {
 public:
  QVRect() = default;
  QVRect(int16_t l, int16_t t, int16_t r, int16_t b) { Set4(l, t, r, b); }
  virtual ~QVRect() = default;
  QVRect(const QVRect&) = default;
  QVRect& operator=(const QVRect&) = default;

  // left/top move by the point, limited to at least -32768; right/bottom,
  // limited to at most 32767 (the opposite bounds wrap in 16 bits).
  static void Offset(QVCompactRect& rect, uint32_t packed);
  virtual void Offset(uint32_t packed) { Offset(*this, packed); }
  virtual int16_t GetBaseline() const { return 0; }

  void Set4(int16_t l, int16_t t, int16_t r, int16_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
};

class QVRectWithBaseline : public QVRect {
 public:
  int16_t GetBaseline() const override { return baseline; }
  int16_t baseline = 0;
};

struct QVSegment {
  uint32_t start = PegPackPoint(0, 0);
  uint32_t end = PegPackPoint(1, 0);

  QVSegment() = default;
  QVSegment(uint32_t s, uint32_t e) : start(s), end(e) {}
  void Reset() {
    start = PegPackPoint(0, 0);
    end = PegPackPoint(1, 0);
  }
  // Cohen-Sutherland clipping of segment to rect; visible is 1 when a part
  // of the segment lies inside (out then holds that part).
  static void Clip(const QVSegment& segment, const QVCompactRect& rect, QVSegment& out, int& visible);
};
