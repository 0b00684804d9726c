// Closed polygons: the outline through Line and the even-odd scan-line fill
// (left and top edges inclusive, right and bottom edges exclusive).
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "guikit/screen/peg_screen.h"

namespace {

// One non-horizontal edge, walked a row at a time with an error term.
struct PolygonEdge {
  int32_t x = 0;
  int32_t top = 0;
  int32_t step = 0;
  int32_t sign = 0;
  int32_t error = 0;
  int32_t increment = 0;
  int32_t limit = 0;
  int32_t rows = 0;
};

PolygonEdge MakeEdge(PegPoint from, PegPoint to) {
  if (from.y > to.y) std::swap(from, to);
  const int32_t dx = to.x - from.x;
  const int32_t dy = to.y - from.y;
  const int32_t adx = std::abs(dx);
  PolygonEdge e;
  e.x = from.x;
  e.top = from.y;
  e.sign = dx > 0 ? 1 : -1;
  e.step = dy < adx ? e.sign * (adx / dy) : 0;
  e.error = dx < 0 ? 1 - dy : 0;
  e.increment = dy < adx ? adx % dy : adx;
  e.limit = dy;
  e.rows = dy;
  return e;
}

}  // namespace

void PegScreen::DrawPolygon(PegThing* caller, const PegPoint* points, int16_t count, const PegColor& colour,
                            int16_t width) {
  if (points == nullptr || count < 1) return;
  const PegPoint* list = points;
  PegPoint* closed = nullptr;
  int n = count;
  if (points[count - 1].x != points[0].x || points[count - 1].y != points[0].y) {
    closed = new (std::nothrow) PegPoint[static_cast<size_t>(count) + 1];
    if (closed == nullptr) return;
    std::copy(points, points + count, closed);
    closed[count] = points[0];
    list = closed;
    n = count + 1;
  }
  PegRect bounds{width_, height_, 0, 0};
  for (int i = 0; i < n; ++i) {
    bounds.left = std::min(bounds.left, list[i].x);
    bounds.top = std::min(bounds.top, list[i].y);
    bounds.right = std::max(bounds.right, list[i].x);
    bounds.bottom = std::max(bounds.bottom, list[i].y);
  }
  bool outline = true;
  if (n >= 4 && (colour.flags & kColorFill) != 0) {
    Polygon(caller, bounds, list, static_cast<int16_t>(n), colour.back);
    if (colour.fore == colour.back || width == 0) outline = false;
  }
  if (outline) {
    for (int i = 0; i + 1 < n; ++i)
      Line(caller, list[i].x, list[i].y, list[i + 1].x, list[i + 1].y, colour, width, kRopCopy);
  }
  delete[] closed;
}

void PegScreen::Polygon(PegThing* caller, PegRect& bounds, const PegPoint* points, int16_t count, uint16_t colour) {
  if (!CallerMayDraw(caller)) return;
  if (!ClipToInvalidArea(bounds, caller->clip)) return;
  ForEachPiece(caller, bounds, [&](const PegRect& piece) { PolygonRaw(piece, points, count, colour); });
}

void PegScreen::PolygonRaw(const PegRect& clip, const PegPoint* points, int16_t count, uint16_t colour) {
  if (points == nullptr || count < 3) return;
  // Edge records: at most one per point, so the table is bounded by count.
  PolygonEdge* records = new (std::nothrow) PolygonEdge[static_cast<size_t>(count)];
  if (records == nullptr) return;
  std::vector<PolygonEdge*> table;
  std::vector<PolygonEdge*> active;
  table.reserve(static_cast<size_t>(count));
  active.reserve(static_cast<size_t>(count));
  int used = 0;
  PegPoint previous = points[count - 1];
  for (int i = 0; i < count; ++i) {
    const PegPoint current = points[i];
    if (current.y != previous.y) {
      PolygonEdge* e = &records[used++];
      *e = MakeEdge(previous, current);
      auto at = std::find_if(table.begin(), table.end(), [e](const PolygonEdge* o) {
        return o->top > e->top || (o->top == e->top && o->x >= e->x);
      });
      table.insert(at, e);
    }
    previous = current;
  }
  size_t next = 0;
  int32_t y = table.empty() ? 0 : table.front()->top;
  while (next < table.size() || !active.empty()) {
    while (next < table.size() && table[next]->top == y) {
      PolygonEdge* e = table[next++];
      auto at = std::find_if(active.begin(), active.end(), [e](const PolygonEdge* o) { return o->x >= e->x; });
      active.insert(at, e);
    }
    if (y >= clip.top && y <= clip.bottom) {
      for (size_t i = 0; i + 1 < active.size(); i += 2) {
        const int32_t from = std::max<int32_t>(active[i]->x, clip.left);
        const int32_t to = std::min<int32_t>(active[i + 1]->x - 1, clip.right);
        if (from <= to)
          HLineRaw(static_cast<int16_t>(from), static_cast<int16_t>(to), static_cast<int16_t>(y), colour, 1,
                   kRopCopy, 0);
      }
    }
    for (size_t i = 0; i < active.size();) {
      PolygonEdge* e = active[i];
      if (--e->rows == 0) {
        active.erase(active.begin() + static_cast<long>(i));
        continue;
      }
      e->error += e->increment;
      e->x += e->step;
      if (e->error > 0) {
        e->x += e->sign;
        e->error -= e->limit;
      }
      ++i;
    }
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t i = 0; i + 1 < active.size(); ++i) {
        if (active[i]->x > active[i + 1]->x) {
          std::swap(active[i], active[i + 1]);
          swapped = true;
        }
      }
    }
    ++y;
  }
  delete[] records;
}
