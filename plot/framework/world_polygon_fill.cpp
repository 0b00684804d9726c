// Filled polygons and discs of the world window, in integers: a scan-line
// filler over an edge table (each edge steps its x by Bresenham's error
// term, without a division per row) and a midpoint-circle disc. Only the
// span ends become decimals, for the line primitive.
#include <new>

#include "framework/canvas/tz_window.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"

namespace {

// The active-edge record of the scan-line filler.
struct PolygonEdge {
  PolygonEdge* next = nullptr;
  int32_t x = 0;
  int32_t firstRow = 0;
  int32_t wholeStep = 0;
  int32_t direction = 1;
  int32_t error = 0;
  int32_t errorStep = 0;
  int32_t rowCount = 0;
  int32_t rowsLeft = 0;
};

void FreeEdges(PolygonEdge* e) {
  while (e != nullptr) {
    PolygonEdge* next = e->next;
    delete e;
    e = next;
  }
}

// Null when the record cannot be allocated.
PolygonEdge* MakeEdge(QVPoint a, QVPoint b) {
  if (a.y > b.y) {
    const QVPoint t = a;
    a = b;
    b = t;
  }
  auto* e = new (std::nothrow) PolygonEdge;
  if (e == nullptr) return nullptr;
  const int32_t dx = b.x - a.x, dy = b.y - a.y;
  const int32_t adx = dx < 0 ? -dx : dx;
  e->x = a.x;
  e->firstRow = a.y;
  e->rowCount = dy;
  e->rowsLeft = dy;
  e->direction = dx < 1 ? -1 : 1;
  e->error = dx < 0 ? 1 - dy : 0;
  if (dy < adx) {
    e->wholeStep = e->direction * (adx / dy);
    e->errorStep = adx % dy;
  } else {
    e->wholeStep = 0;
    e->errorStep = adx;
  }
  return e;
}

// Before the first edge of a greater row, or of the same row and an x at
// least as large.
void InsertWaiting(PolygonEdge** list, PolygonEdge* e) {
  PolygonEdge** at = list;
  while (*at != nullptr && !((*at)->firstRow > e->firstRow || ((*at)->firstRow == e->firstRow && (*at)->x >= e->x)))
    at = &(*at)->next;
  e->next = *at;
  *at = e;
}

// Before the first active edge whose x is at least its x.
void InsertActive(PolygonEdge** list, PolygonEdge* e) {
  PolygonEdge** at = list;
  while (*at != nullptr && (*at)->x < e->x) at = &(*at)->next;
  e->next = *at;
  *at = e;
}

// Neighbour exchanges until the list is in x order.
void SortActiveByX(PolygonEdge** list) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (PolygonEdge** at = list; *at != nullptr && (*at)->next != nullptr; at = &(*at)->next) {
      PolygonEdge* a = *at;
      PolygonEdge* b = a->next;
      if (b->x < a->x) {
        a->next = b->next;
        b->next = a;
        *at = b;
        swapped = true;
      }
    }
  }
}

OBCDPoint PixelPoint(int32_t x, int32_t y) { return OBCDPoint(ObcdFromInt(x), ObcdFromInt(y)); }

}  // namespace

void TZWorldWindow::FillScreenPolygonClipped(const PegRect& clip, const uint32_t* points, int32_t count,
                                             uint16_t colour, uint32_t) {
  if (points == nullptr || count < 2) return;
  PolygonEdge* waiting = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const QVPoint a = QVPoint::FromPacked(points[i == 0 ? count - 1 : i - 1]);
    const QVPoint b = QVPoint::FromPacked(points[i]);
    if (a.y == b.y) continue;
    PolygonEdge* e = MakeEdge(a, b);
    if (e == nullptr) {
      FreeEdges(waiting);
      return;
    }
    InsertWaiting(&waiting, e);
  }
  PolygonEdge* active = nullptr;
  for (int32_t y = waiting != nullptr ? waiting->firstRow : 0; waiting != nullptr || active != nullptr; ++y) {
    while (waiting != nullptr && waiting->firstRow == y) {
      PolygonEdge* e = waiting;
      waiting = e->next;
      InsertActive(&active, e);
    }
    if (clip.top <= y && y <= clip.bottom) {
      for (PolygonEdge* e = active; e != nullptr && e->next != nullptr; e = e->next->next) {
        const int32_t left = e->x > clip.left ? e->x : clip.left;
        const int32_t right = e->next->x - 1 < clip.right ? e->next->x - 1 : clip.right;
        if (left < right) DrawDecimalPixelLine(PixelPoint(left, y), PixelPoint(right, y), colour);
      }
    }
    for (PolygonEdge** at = &active; *at != nullptr;) {
      PolygonEdge* e = *at;
      if (--e->rowsLeft <= 0) {
        *at = e->next;
        delete e;
        continue;
      }
      e->x += e->wholeStep;
      e->error += e->errorStep;
      if (e->error > 0) {
        e->x += e->direction;
        e->error -= e->rowCount;
      }
      at = &e->next;
    }
    SortActiveByX(&active);
  }
}

void TZWorldWindow::FillScreenPolygon(const uint32_t* points, int32_t count, uint16_t colour, uint32_t extra) {
  if (points == nullptr || count <= 0) return;
  const uint32_t* closed = points;
  uint32_t* copy = nullptr;
  int32_t n = count;
  if (points[count - 1] != points[0]) {
    copy = new (std::nothrow) uint32_t[count + 1];
    if (copy == nullptr) return;
    for (int32_t i = 0; i < count; ++i) copy[i] = points[i];
    copy[count] = points[0];
    closed = copy;
    n = count + 1;
  }
  PegRect box = PegRect::Make(1920, 1920, 0, 0);
  for (int32_t i = 0; i < n; ++i) {
    const QVPoint p = QVPoint::FromPacked(closed[i]);
    if (p.x < box.left) box.left = p.x;
    if (p.x > box.right) box.right = p.x;
    if (p.y < box.top) box.top = p.y;
    if (p.y > box.bottom) box.bottom = p.y;
  }
  const PegRect client = canvas->client;
  if (n > 3) {
    if (client.ContainsRect(box))
      FillScreenPolygonClipped(box, closed, n, colour, extra);
    else if (client.Overlaps(box))
      FillScreenPolygonClipped(box & client, closed, n, colour, extra);
  }
  delete[] copy;
}

void TZWorldWindow::FillWorldPolygon(const OBCDPoint* points, int32_t count, uint16_t colour, uint32_t extra) {
  if (points == nullptr || count <= 0) return;
  auto* pixels = new (std::nothrow) uint32_t[count];
  if (pixels == nullptr) return;
  for (int32_t i = 0; i < count; ++i) pixels[i] = WorldToScreen(points[i]).Packed();
  FillConvertedPolygon(pixels, count, colour, extra);
  delete[] pixels;
}

void TZWorldWindow::FillConvertedPolygon(const uint32_t* pixels, int32_t count, uint16_t colour, uint32_t extra) {
  const PegRect client = canvas->client;
  // An empty box just outside the client rectangle.
  PegRect box = PegRect::Make(client.right + 1, client.bottom + 1, client.left - 1, client.top - 1);
  for (int32_t i = 0; i < count; ++i) {
    const QVPoint p = QVPoint::FromPacked(pixels[i]);
    if (p.x < box.left) box.left = p.x;
    if (p.x > box.right) box.right = p.x;
    if (p.y < box.top) box.top = p.y;
    if (p.y > box.bottom) box.bottom = p.y;
  }
  if (overflowed == 0 && colour != kNoFillColour && client.Overlaps(box))
    FillScreenPolygon(pixels, count, colour, extra);
}

void TZWorldWindow::FillDisc(int16_t cx, int16_t cy, int16_t r, uint16_t colour) {
  if (static_cast<int16_t>(2 * r) < 0) {
    overflowed = 1;
    return;
  }
  if (colour == kNoFillColour) return;
  const PegRect client = canvas->client;
  DrawDecimalPixelLine(PixelPoint(cx - r, cy), PixelPoint(cx + r, cy), colour);
  const auto span = [&](int32_t y, int32_t half) {
    if (y < client.top || y > client.bottom) return;
    const int32_t left = cx - half < client.left ? client.left : cx - half;
    const int32_t right = cx + half > client.right ? client.right : cx + half;
    DrawDecimalPixelLine(PixelPoint(left, y), PixelPoint(right, y), colour);
  };
  // The midpoint recurrence walks the first octant from (0, r); each step
  // gives the half-width of the rows ±x (width y) and, when y is about to
  // fall, of the rows ±y (width x).
  int32_t x = 0, y = r, d = 4 - 2 * r;
  while (x <= y) {
    if (x > 0) {
      span(cy - x, y);
      span(cy + x, y);
    }
    if (d >= 0) {
      if (y != x && y > 0) {
        span(cy - y, x);
        span(cy + y, x);
      }
      d += 4 * (x - y) + 10;
      --y;
    } else {
      d += 4 * x + 6;
    }
    ++x;
  }
}
