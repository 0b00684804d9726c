// The bitmap editor view's drawing primitives, the fill patterns and the
// zoomed drawing of the picture.
//
// The kit combines 16-bit colours, in which black is 0: its OR would leave
// white over black. The editor's OR means a one-bit OR (black ink added to
// the picture, white pixels of a source leaving the picture as it is), which
// on these colours is the kit's AND; drawing a one-bit record draws its set
// bits only, so a record drawn in replace mode has its area made white
// first.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "apps/more/bitmapeditor/bitmap_draw_target.h"
#include "apps/more/bitmapeditor/bitmap_editor_window.h"
#include "apps/more/bitmapeditor/generated/fill_patterns.h"
#include "guikit/core/kit_globals.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"

namespace {


uint8_t KitRop(uint8_t op) { return op == kBitmapRopOr ? kRopAnd : kRopCopy; }

// Foreground and background are the same, so the border and the inside of a filled rectangle come
// out as one area.
PegColor Solid(uint16_t colour) {
  PegColor c;
  c.fore = colour;
  c.back = colour;
  c.flags = kColorFill;
  return c;
}

// trunc(f(angle) x length) on the calculator's numbers, angle in degrees.
int16_t ScaledTrunc(uint16_t (*f)(OBCD*, uint16_t), const OBCD& angle, int32_t length) {
  OBCD value = angle;
  // When the function fails the offset is 0, which leaves that coordinate of the head's end on the
  // vector's tip.
  if (f(&value, 0) != 0) return 0;
  const OBCD scale = ObcdFromInt(length);
  BcdMultiply(&value, &scale);
  BcdIntPart(&value);
  return ObcdToInt16Clamped(value);
}

// The rectangle spanned by two points, edges ordered.
PegRect Spanned(const QVPoint& a, const QVPoint& b) {
  return PegRect::Make(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Draws the one-bit record into the one-bit target at the point, clipped to
// the target: replacing (white pixels too) or adding its black pixels.
void CombineRecord(QVBitmap& target, const QVPoint& point, const PegBitmap& record, bool replace) {
  PegBitmap* into = target.Record();
  // The ranges are half open. A record 8 pixels wide at x = -3 gives x0 = 0 and x1 = 5, so its
  // columns 3 to 7 are taken.
  const int32_t x0 = std::max<int32_t>(0, point.x), x1 = std::min<int32_t>(into->width, point.x + record.width);
  const int32_t y0 = std::max<int32_t>(0, point.y), y1 = std::min<int32_t>(into->height, point.y + record.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Record rows are packed to whole bytes, 10 pixels taking 2, while the target has its own row
  // length; the two must not be mixed up.
  const size_t from = (static_cast<size_t>(record.width) + 7) / 8;
  const size_t to = MonochromeRowBytes(*into);
  for (int32_t y = y0; y < y1; ++y) {
    const uint8_t* source = record.data + static_cast<size_t>(y - point.y) * from;
    uint8_t* row = into->data + static_cast<size_t>(y) * to;
    for (int32_t x = x0; x < x1; ++x) {
      const int32_t sx = x - point.x;
      // The leftmost pixel is the highest bit: column 10 is in byte 1 under the mask 0x20.
      const bool black = (source[sx >> 3] & (0x80 >> (sx & 7))) != 0;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      if (black) {
        row[x >> 3] = static_cast<uint8_t>(row[x >> 3] | bit);
      } else if (replace) {
        row[x >> 3] = static_cast<uint8_t>(row[x >> 3] & ~bit);
      }
    }
  }
}

}  // namespace

bool CreateWhitePicture(QVBitmap& bitmap, int32_t width, int32_t height) {
  if (!bitmap.Create(width, height)) return false;
  // A clear bit is white in these one-bit planes, so zeroing the plane makes the picture white.
  std::memset(bitmap.Record()->data, 0, static_cast<size_t>(bitmap.PlaneSize()));
  return true;
}

const PegBitmap* GetFillPattern(int32_t index) {
  struct Patterns {
    uint8_t rows[kBitmapFillPatternCount][8];
    PegBitmap records[kBitmapFillPatternCount];
    // The records point into the rows of the same object, so the object must stay where it was
    // built and must not be copied.
    Patterns() {
      std::memcpy(rows, kBitmapFillPatternRows, sizeof rows);
      for (int i = 0; i < kBitmapFillPatternCount; ++i) {
        records[i].flags = 0;
        records[i].bits_per_pixel = 1;
        records[i].width = 8;
        records[i].height = 8;
        records[i].transparent = kBitmapBlack;  // the ink of set bits
        records[i].data = rows[i];
      }
    }
  };
  // Built on the first call and kept until the program ends, so the returned pointers stay valid
  // and belong to no caller.
  static Patterns patterns;
  // Wraps in both directions: -1 gives the last pattern and kBitmapFillPatternCount gives the
  // first. The second remainder is needed because % keeps the sign of a negative index.
  const int32_t i = ((index % kBitmapFillPatternCount) + kBitmapFillPatternCount) % kBitmapFillPatternCount;
  return &patterns.records[i];
}

// The two head lines run back from the tip p2, 45 degrees to either side of the vector. From 0, 0
// to 20, 0 with width 1 the length is 8 and the angle 0; 8 x cos 225 is -5.66, cut to -5, so the
// ends are 15, -5 and 15, 5.
void VectorHeadPoints(const QVPoint& p1, const QVPoint& p2, int32_t width, QVPoint& first, QVPoint& second) {
  OBCD t = ObcdFromInt(p2.x - p1.x);
  // The difference is taken the other way round because y grows downwards in the picture, while
  // the angle counts upwards.
  OBCD y = ObcdFromInt(p1.y - p2.y);
  // If no angle can be found, the head is drawn as for a vector pointing right.
  if (BcdAngle(&t, &y, 0) != 0) t = ObcdFromInt(0);
  const int32_t length = width + 7;
  for (int k = 0; k < 2; ++k) {
    OBCD a = ObcdFromInt(k == 0 ? 225 : 135);
    BcdSubtract(&a, &t);
    QVPoint& end = k == 0 ? first : second;
    end = QVPoint(I16(p2.x + ScaledTrunc(BcdCos, a, length)), I16(p2.y + ScaledTrunc(BcdSin, a, length)));
  }
}

QVBitmap* BitmapEditorWindow::Target() {
  // Inside BeginDrawTo the bitmap it chose; else the preview while it holds
  // pixels, else the picture.
  const PegBitmap* current = BitmapDrawTarget::Current();
  // The bitmaps are told apart by their record pointers. A current record that is neither of the
  // two leads to the same choice as having none.
  if (current != nullptr && current == preview_.Record()) return &preview_;
  if (current != nullptr && picture_ != nullptr && current == picture_->Record()) return picture_;
  if (!preview_.IsEmpty()) return &preview_;
  // Null means there is nothing to draw into, and callers have to test for it.
  return picture_ != nullptr && !picture_->IsEmpty() ? picture_ : nullptr;
}

// The common frame for the kit's drawing: it makes the target current, lets the function draw in
// picture coordinates and restores the view's state. The tests for a missing target or screen
// stand before Begin, so that a Begin is always followed by its End. It may run inside BeginDrawTo
// or another Begin on the same record.
template <typename Fn>
void BitmapEditorWindow::IntoTarget(Fn&& draw) {
  QVBitmap* target = Target();
  PegScreen* screen = PegGetScreen();
  if (target == nullptr || screen == nullptr) return;
  BitmapDrawTarget::Begin(this, target->Record());
  BitmapDrawTarget::EnsureKit();
  const PegRect saved = clip;
  // The view's own clip describes its visible part on the screen. It is replaced by the whole
  // bitmap while drawing, or parts of the picture scrolled out of sight would be left out.
  clip = PegRect::Make(0, 0, target->Width() - 1, target->Height() - 1);
  draw(*screen, *target);
  clip = saved;
  BitmapDrawTarget::End(this, target->Record());
}

// Opens a drawing that has to be closed by EndDrawTo with the same flag. Without a preview the
// drawing goes to the picture, even when the preview was asked for.
void BitmapEditorWindow::BeginDrawTo(bool toPreview) {
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
  if (toPreview && !preview_.IsEmpty()) {
    // Starting again from the picture wipes the shape of the previous drawing, so a dragged shape
    // leaves no trail.
    CopyPictureToPreview();
    BitmapDrawTarget::Begin(this, preview_.Record());
  } else {
    BitmapDrawTarget::Begin(this, picture_ != nullptr ? picture_->Record() : nullptr);
  }
}

void BitmapEditorWindow::EndDrawTo(bool toPreview) {
  // The choice is worked out again instead of being remembered, so the preview must not be created
  // or freed between BeginDrawTo and EndDrawTo.
  if (toPreview && !preview_.IsEmpty()) {
    BitmapDrawTarget::End(this, preview_.Record());
  } else {
    BitmapDrawTarget::End(this, picture_ != nullptr ? picture_->Record() : nullptr);
  }
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

void BitmapEditorWindow::DrawDot(const QVPoint& point, uint16_t colour, int32_t width) {
  PegRect square = PegRect::Make(0, 0, width - 1, width - 1);
  square.CenterOn(PegPoint{point.x, point.y}, 3);
  IntoTarget([&](PegScreen& screen, QVBitmap&) {
    // A single pixel follows the raster operation, whereas a wider dot is a filled square that
    // replaces what is under it.
    if (width <= 1) {
      screen.PutPixel(this, point.x, point.y, colour, KitRop(EffectiveRasterOp()));
    } else {
      screen.Rectangle(this, square, Solid(colour), 1, kRopCopy);
    }
  });
  InvalidatePictureRect(width <= 1 ? PegRect::Make(point.x, point.y, point.x, point.y) : square);
}

void BitmapEditorWindow::DrawLine(const QVPoint& p1, const QVPoint& p2, const PegColor& colours, int32_t width) {
  IntoTarget([&](PegScreen& screen, QVBitmap&) {
    screen.Line(this, p1.x, p1.y, p2.x, p2.y, colours, I16(width), KitRop(EffectiveRasterOp()));
  });
  // A thick line reaches past its end points, so the area to redraw is widened by the line width.
  InvalidatePictureRect(Spanned(p1, p2).Expand(I16(width)));
}

void BitmapEditorWindow::DrawVector(const QVPoint& p1, const QVPoint& p2, const PegColor& colours, int32_t width) {
  QVPoint first, second;
  VectorHeadPoints(p1, p2, width, first, second);
  IntoTarget([&](PegScreen& screen, QVBitmap&) {
    const uint8_t rop = KitRop(EffectiveRasterOp());
    screen.Line(this, p1.x, p1.y, p2.x, p2.y, colours, I16(width), rop);
    screen.Line(this, p2.x, p2.y, first.x, first.y, colours, I16(width), rop);
    screen.Line(this, p2.x, p2.y, second.x, second.y, colours, I16(width), rop);
  });
  InvalidatePictureRect(Spanned(p1, p2).Expand(I16(width)));
}

void BitmapEditorWindow::DrawHandle(const QVPoint& point, int32_t radius) {
  PegColor outline;
  outline.fore = kBitmapBlack;
  outline.back = kBitmapWhite;
  outline.flags = 0;
  IntoTarget([&](PegScreen& screen, QVBitmap&) { screen.Circle(this, point.x, point.y, I16(radius), outline, 1, kRopCopy); });
  // One pixel more than the radius makes room for the outline.
  InvalidatePictureRect(PegRect::Make(point.x, point.y, point.x, point.y).Expand(I16(radius + 1)));
}

void BitmapEditorWindow::DrawPolygon(const QVPoint* points, int32_t count, const PegColor& colours, int32_t width) {
  if (points == nullptr || count < 1) return;
  std::unique_ptr<PegPoint[]> list(new (std::nothrow) PegPoint[static_cast<size_t>(count)]);
  // Without memory for the converted points nothing is drawn and nothing is invalidated.
  if (!list) return;
  PegRect bounds = PegRect::Make(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int32_t i = 0; i < count; ++i) {
    list[i] = PegPoint{points[i].x, points[i].y};
    bounds.Union(PegRect::Make(points[i].x, points[i].y, points[i].x, points[i].y));
  }
  IntoTarget([&](PegScreen& screen, QVBitmap&) { screen.DrawPolygon(this, list.get(), I16(count), colours, I16(width)); });
  InvalidatePictureRect(bounds);
}

// Fills the inside of a rectangle and leaves its border free: a rectangle of 20 by 10 with width 2
// gets a pattern of 16 by 6. A rectangle no larger than the border width is skipped.
void BitmapEditorWindow::FillRectPattern(const QVPoint& corner1, const QVPoint& corner2, int32_t pattern, int32_t width) {
  const PegRect rect = Spanned(corner1, corner2);
  if (rect.Width() <= width || rect.Height() <= width) return;
  PegRect inner = rect;
  inner.Shrink(I16(width));
  PegScreen* screen = PegGetScreen();
  QVBitmap tiles;
  // Everything that can fail is tested before Begin, so no early return leaves the tiles as the
  // current target.
  if (Target() == nullptr || screen == nullptr || !CreateWhitePicture(tiles, inner.Width(), inner.Height())) return;
  // The tiles start at the inner rectangle's corner: they are laid into a
  // bitmap of its size, in the middle of drawing into the target.
  BitmapDrawTarget::Begin(this, tiles.Record());
  BitmapDrawTarget::EnsureKit();
  const PegRect saved = clip;
  clip = PegRect::Make(0, 0, tiles.Width() - 1, tiles.Height() - 1);
  screen->TileBitmap(this, clip, GetFillPattern(pattern));
  clip = saved;
  BitmapDrawTarget::End(this, tiles.Record());
  IntoTarget([&](PegScreen& kit, QVBitmap&) {
    // In the OR mode this step is left out, and the picture stays visible between the pattern's
    // black pixels.
    if (EffectiveRasterOp() == kBitmapRopReplace) kit.Rectangle(this, inner, Solid(kBitmapWhite), 1, kRopCopy);
    kit.Bitmap(this, PegPoint{inner.left, inner.top}, tiles.Record(), false, kRopCopy);
  });
}

void BitmapEditorWindow::DrawRectangle(const PegRect& rect, const PegColor& colours, int32_t width) {
  IntoTarget([&](PegScreen& screen, QVBitmap&) {
    screen.Rectangle(this, rect, colours, I16(width), KitRop(EffectiveRasterOp()));
  });
  InvalidatePictureRect(rect);
}

void BitmapEditorWindow::DrawEllipse(const PegRect& rect, const PegColor& colours, int32_t width) {
  IntoTarget([&](PegScreen& screen, QVBitmap&) { screen.Ellipse(this, rect, colours, I16(width), KitRop(EffectiveRasterOp())); });
  InvalidatePictureRect(rect);
}

void BitmapEditorWindow::DrawCircle(const QVPoint& centre, int32_t radius, const PegColor& colours, int32_t width) {
  IntoTarget([&](PegScreen& screen, QVBitmap&) {
    screen.Circle(this, centre.x, centre.y, I16(radius), colours, I16(width), KitRop(EffectiveRasterOp()));
  });
  // The line width is added to the radius, so the area covers the outline wherever it lies on the
  // circle's edge.
  InvalidatePictureRect(PegRect::Make(centre.x, centre.y, centre.x, centre.y).Expand(I16(radius + width)));
}

void BitmapEditorWindow::DrawDottedFrame(const PegRect& rect) {
  QVBitmap* target = Target();
  if (target == nullptr) return;
  // Begin comes before the KitActive test, because the branch depends on how this target is being
  // drawn at the moment.
  BitmapDrawTarget::Begin(this, target->Record());
  if (!BitmapDrawTarget::KitActive()) {
    // Every second pixel along the edges, set in the bits themselves.
    for (int32_t x = rect.left; x <= rect.right; ++x) {
      // Dots are counted from the frame's own edge, so they move with it: a left edge of 7 gives
      // 7, 9, 11.
      if (((x - rect.left) & 1) != 0) continue;
      target->SetPixel(x, rect.top, true);
      target->SetPixel(x, rect.bottom, true);
    }
    for (int32_t y = rect.top; y <= rect.bottom; ++y) {
      if (((y - rect.top) & 1) != 0) continue;
      target->SetPixel(rect.left, y, true);
      target->SetPixel(rect.right, y, true);
    }
  } else {
    PegColor dots;
    dots.fore = kBitmapBlack;
    dots.back = kBitmapWhite;
    dots.flags = 0;
    // The alternating bits of the pattern give the same spacing of every second pixel. IntoTarget
    // nests inside the Begin above.
    IntoTarget([&](PegScreen& screen, QVBitmap&) { screen.PatternRectangle(this, rect, dots, 1, 0x55555555u); });
  }
  BitmapDrawTarget::End(this, target->Record());
  InvalidatePictureRect(rect);
}

// The raster operation comes from the caller here, not from EffectiveRasterOp. While the kit is
// not active the bits are combined directly; once it is, the drawing has to go through the kit as
// well.
void BitmapEditorWindow::DrawRecord(const QVPoint& point, const PegBitmap* record, uint8_t rasterOp) {
  QVBitmap* target = Target();
  if (record == nullptr || record->data == nullptr || target == nullptr) return;
  // Both edges are inclusive: a record of 8 by 8 at 10, 10 covers 10 to 17.
  const PegRect area = PegRect::Make(point.x, point.y, point.x + record->width - 1, point.y + record->height - 1);
  BitmapDrawTarget::Begin(this, target->Record());
  if (!BitmapDrawTarget::KitActive()) {
    // One bit a pixel on both sides: the rows are combined in place.
    CombineRecord(*target, point, *record, rasterOp != kBitmapRopOr);
  } else {
    IntoTarget([&](PegScreen& screen, QVBitmap&) {
      if (rasterOp != kBitmapRopOr) screen.Rectangle(this, area, Solid(kBitmapWhite), 1, kRopCopy);
      screen.Bitmap(this, PegPoint{point.x, point.y}, record, false, kRopCopy);
    });
  }
  BitmapDrawTarget::End(this, target->Record());
  InvalidatePictureRect(area);
}

// Redrawing is left to the caller, which knows the size of the text; the text mode invalidates its
// bounds right after this call.
void BitmapEditorWindow::DrawTextAt(const QVPoint& point, const char* text, uint16_t colour) {
  PegColor ink;
  ink.fore = colour;
  ink.back = kBitmapWhite;
  ink.flags = 0;
  IntoTarget([&](PegScreen& screen, QVBitmap&) {
    const int32_t shadow = text_shadow;
    // The view's text shadow is switched off for this one drawing and put back afterwards, so the
    // picture gets the plain letters.
    text_shadow = 0;
    screen.DrawText(this, PegPackPoint(point.x, point.y), text, ink, nullptr);
    text_shadow = shadow;
  });
}

// Works on the picture even while a preview exists. That is why it does not use IntoTarget, whose
// Target could choose the preview, and repeats the same steps of setting and restoring the clip.
void BitmapEditorWindow::ClearRect(const PegRect& rect) {
  if (picture_ == nullptr || picture_->IsEmpty()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  BitmapDrawTarget::Begin(this, picture_->Record());
  BitmapDrawTarget::EnsureKit();
  const PegRect saved = clip;
  clip = PegRect::Make(0, 0, picture_->Width() - 1, picture_->Height() - 1);
  screen->Rectangle(this, rect, Solid(kBitmapWhite), 1, kRopCopy);
  clip = saved;
  BitmapDrawTarget::End(this, picture_->Record());
  InvalidatePictureRect(rect);
  screen->EndDraw();
}

// Builds an enlarged one-bit copy of the visible blocks and draws it in one call. The memory
// needed follows the clip and not the whole zoomed picture. The zoom factor must be at least 1, as
// it is a divisor below.
void BitmapEditorWindow::DrawZoomed(const QVPoint& point, const PegBitmap* record) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || record == nullptr || record->data == nullptr) return;
  const int32_t f = zoomFactor_;
  // The screen pixels to build: the record's zoomed extent inside the clip.
  const PegRect extent = PegRect::Make(point.x, point.y, point.x + record->width * f - 1, point.y + record->height * f - 1);
  const PegRect part = extent & clip;
  if (part.IsEmpty()) return;
  // Whole blocks: from the block of the part's first pixel to its last.
  const int32_t x0 = (part.left - point.x) / f;
  // The part lies inside the extent, so the differences are not negative and the division rounds
  // down to a block. With factor 4, the point at 0 and a part from 6 to 13, the blocks are 1 to 3:
  // 12 pixels, drawn from x = 4. The clip cuts off what sticks out.
  const int32_t y0 = (part.top - point.y) / f;
  const int32_t x1 = (part.right - point.x) / f;
  const int32_t y1 = (part.bottom - point.y) / f;
  const int32_t width = (x1 - x0 + 1) * f;
  const int32_t height = (y1 - y0 + 1) * f;
  const size_t stride = (static_cast<size_t>(width) + 7) / 8;
  std::unique_ptr<uint8_t[]> plane(new (std::nothrow) uint8_t[stride * static_cast<size_t>(height)]);
  // Without memory this drawing is skipped.
  if (!plane) return;
  // The loop below sets black pixels and passes over white ones, so the plane has to start out
  // white.
  std::memset(plane.get(), 0, stride * static_cast<size_t>(height));
  const size_t sourceStride = (static_cast<size_t>(record->width) + 7) / 8;
  for (int32_t y = y0; y <= y1; ++y) {
    const uint8_t* from = record->data + static_cast<size_t>(y) * sourceStride;
    uint8_t* row = plane.get() + static_cast<size_t>((y - y0) * f) * stride;
    for (int32_t x = x0; x <= x1; ++x) {
      if ((from[x >> 3] & (0x80 >> (x & 7))) == 0) continue;
      for (int32_t k = 0; k < f; ++k) {
        // A black pixel becomes a run of f bits: with x0 = 1 and factor 4, pixel 2 fills the bits
        // 4 to 7.
        const int32_t bx = (x - x0) * f + k;
        row[bx >> 3] = static_cast<uint8_t>(row[bx >> 3] | (0x80 >> (bx & 7)));
      }
    }
    // The first row of a block is complete at this point, and the other f - 1 rows are copies of
    // it.
    for (int32_t k = 1; k < f; ++k) std::memcpy(row + static_cast<size_t>(k) * stride, row, stride);
  }
  PegBitmap zoomed;
  zoomed.flags = 0;
  zoomed.bits_per_pixel = 1;
  zoomed.width = static_cast<uint16_t>(width);
  zoomed.height = static_cast<uint16_t>(height);
  // This field holds the ink of the set bits, so the enlarged copy is drawn in the record's own
  // colour.
  zoomed.transparent = record->transparent;
  // The plane is freed when the function returns, so this record must not be kept beyond the call
  // below.
  zoomed.data = plane.get();
  screen->Bitmap(this, PegPoint{I16(point.x + x0 * f), I16(point.y + y0 * f)}, &zoomed, false, kRopCopy);
}
