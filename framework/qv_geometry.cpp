#include "framework/qv_geometry.h"

int16_t QVClamp16(int32_t v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

namespace {
int16_t Clamp64(int64_t v) { return v > 32767 ? 32767 : (v < -32768 ? -32768 : static_cast<int16_t>(v)); }
}  // namespace

void QVPoint::Offset(int32_t dx, int32_t dy) {
  x = Clamp64(static_cast<int64_t>(x) + dx);
  y = Clamp64(static_cast<int64_t>(y) + dy);
}

void QVPoint::OffsetByPoint(uint32_t packed) {
  QVPoint p = FromPacked(packed);
  Offset(p.x, p.y);
}

QVPoint QVPoint::Negate() const {
  return QVPoint(static_cast<int16_t>(-static_cast<uint16_t>(x)), static_cast<int16_t>(-static_cast<uint16_t>(y)));
}

QVPoint QVPoint::Add(const QVPoint& o) const { return QVPoint(QVClamp16(x + o.x), QVClamp16(y + o.y)); }

QVPoint QVPoint::Subtract(const QVPoint& o) const { return QVPoint(QVClamp16(x - o.x), QVClamp16(y - o.y)); }

QVPoint QVPoint::Midpoint(const QVPoint& a, const QVPoint& b) {
  return QVPoint(static_cast<int16_t>((a.x + b.x) / 2), static_cast<int16_t>((a.y + b.y) / 2));
}

QVPoint QVPoint::RangeUnion(const QVPoint& a, const QVPoint& b) {
  return QVPoint(a.x < b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
}

QVPoint QVPoint::RangeIntersect(const QVPoint& a, const QVPoint& b) {
  int16_t low = a.x > b.x ? a.x : b.x;
  int16_t high = a.y < b.y ? a.y : b.y;
  if (high < low) high = low;
  return QVPoint(low, high);
}

void QVCompactRect::FromPoints(uint32_t p1, uint32_t p2) {
  QVPoint a = QVPoint::FromPacked(p1);
  QVPoint b = QVPoint::FromPacked(p2);
  left = a.x;
  top = a.y;
  right = b.x;
  bottom = b.y;
}

void QVCompactRect::FromPointsOrdered(uint32_t p1, uint32_t p2) {
  QVPoint a = QVPoint::FromPacked(p1);
  QVPoint b = QVPoint::FromPacked(p2);
  Set(a.x, a.y, b.x, b.y);
}

void QVCompactRect::Set(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  left = x1 < x2 ? x1 : x2;
  right = x1 < x2 ? x2 : x1;
  top = y1 < y2 ? y1 : y2;
  bottom = y1 < y2 ? y2 : y1;
}

void QVCompactRect::SetClamped(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  left = QVClamp16(x1 < x2 ? x1 : x2);
  right = QVClamp16(x1 < x2 ? x2 : x1);
  top = QVClamp16(y1 < y2 ? y1 : y2);
  bottom = QVClamp16(y1 < y2 ? y2 : y1);
}

int16_t QVCompactRect::AddCapped(int16_t edge, int16_t d) {
  int32_t sum = edge + d;
  if (sum > 32767) return 32767;
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

void QVCompactRect::Inflate(int16_t d) {
  left = AddCapped(left, static_cast<int16_t>(-d));
  top = AddCapped(top, static_cast<int16_t>(-d));
  right = AddCapped(right, d);
  bottom = AddCapped(bottom, d);
}

void QVCompactRect::UnionWith(const QVCompactRect& o) {
  if (o.left < left) left = o.left;
  if (o.top < top) top = o.top;
  if (o.right > right) right = o.right;
  if (o.bottom > bottom) bottom = o.bottom;
}

bool QVCompactRect::Contains(uint32_t packed) const {
  QVPoint p = QVPoint::FromPacked(packed);
  return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
}

int QVCompactRect::OutCode(int32_t x, int32_t y, const QVCompactRect& r) {
  int code = 0;
  if (x < r.left) code |= 8;
  if (x > r.right) code |= 4;
  if (y > r.bottom) code |= 2;
  if (y < r.top) code |= 1;
  return code;
}

void QVRect::Offset(QVCompactRect& r, uint32_t packed) {
  QVPoint d = QVPoint::FromPacked(packed);
  auto low = [](int16_t edge, int16_t delta) {
    int32_t sum = edge + delta;
    return sum < -32768 ? static_cast<int16_t>(-32768) : static_cast<int16_t>(static_cast<uint16_t>(sum));
  };
  auto high = [](int16_t edge, int16_t delta) {
    int32_t sum = edge + delta;
    return sum > 32767 ? static_cast<int16_t>(32767) : static_cast<int16_t>(static_cast<uint16_t>(sum));
  };
  r.left = low(r.left, d.x);
  r.top = low(r.top, d.y);
  r.right = high(r.right, d.x);
  r.bottom = high(r.bottom, d.y);
}

void QVSegment::Clip(const QVSegment& segment, const QVCompactRect& rect, QVSegment& out, int& visible) {
  QVPoint a = QVPoint::FromPacked(segment.start);
  QVPoint b = QVPoint::FromPacked(segment.end);
  int32_t x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
  int c1 = QVCompactRect::OutCode(x1, y1, rect);
  int c2 = QVCompactRect::OutCode(x2, y2, rect);
  visible = 0;
  static const int kEdgeBits[4] = {8, 4, 2, 1};
  for (int pass = 0; pass < 5; ++pass) {
    if ((c1 & c2) != 0) {
      visible = 0;
      break;
    }
    if (c1 == 0 && c2 == 0) {
      visible = 1;
      break;
    }
    if (pass == 4) break;
    int bit = kEdgeBits[pass];
    bool first = (c1 & bit) != 0;
    if (!first && (c2 & bit) == 0) continue;
    int32_t& x = first ? x1 : x2;
    int32_t& y = first ? y1 : y2;
    int32_t ox = first ? x2 : x1;
    int32_t oy = first ? y2 : y1;
    if (bit == 8 || bit == 4) {
      int32_t edge = bit == 8 ? rect.left : rect.right;
      if (ox != x) y += static_cast<int32_t>(static_cast<int64_t>(oy - y) * (edge - x) / (ox - x));
      x = edge;
    } else {
      int32_t edge = bit == 2 ? rect.bottom : rect.top;
      if (oy != y) x += static_cast<int32_t>(static_cast<int64_t>(ox - x) * (edge - y) / (oy - y));
      y = edge;
    }
    if (first) {
      c1 = QVCompactRect::OutCode(x1, y1, rect);
    } else {
      c2 = QVCompactRect::OutCode(x2, y2, rect);
    }
  }
  out.start = PegPackPoint(static_cast<int16_t>(x1), static_cast<int16_t>(y1));
  out.end = PegPackPoint(static_cast<int16_t>(x2), static_cast<int16_t>(y2));
}
