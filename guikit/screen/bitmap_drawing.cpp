// Tiling bitmaps, drawing capture records and moving rectangles of pixels.
#include "guikit/screen/peg_screen.h"

namespace {


}  // namespace

void PegScreen::TileBitmap(PegThing* caller, const PegRect& rect, const PegBitmap* bitmap) {
  // The loops step by the bitmap's size, so a zero width or height would never end.
  if (caller == nullptr || bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) return;
  // The caller's own clip is narrowed to rect while the tiles are drawn, so it must be put back
  // before returning.
  const PegRect saved = caller->clip;
  caller->clip.Intersect(rect);
  for (int y = rect.top; y <= rect.bottom; y += bitmap->height) {
    for (int x = rect.left; x <= rect.right; x += bitmap->width) {
      Bitmap(caller, PegPoint{I16(x), I16(y)}, bitmap, false, kRopCopy);
    }
  }
  caller->clip = saved;
}

void PegScreen::TileBitmapInClip(const PegRect& rect, const PegBitmap* bitmap, const PegRect& clip) {
  if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) return;
  const PegRect inner = clip & rect;
  if (inner.IsEmpty()) return;
  // Tiles start at a multiple of the bitmap size: left 37 with width 8 starts at 32. Separate
  // calls thus share one grid, whereas TileBitmap starts at the corner of rect.
  const int x0 = rect.left - rect.left % bitmap->width;
  const int y0 = rect.top - rect.top % bitmap->height;
  for (int y = y0; y <= rect.bottom; y += bitmap->height) {
    for (int x = x0; x <= rect.right; x += bitmap->width) {
      const PegRect tile = PegRect::Make(x, y, x + bitmap->width - 1, y + bitmap->height - 1) & inner;
      if (!tile.IsEmpty()) BitmapRaw(PegPoint{I16(x), I16(y)}, bitmap, tile, kRopCopy);
    }
  }
}

void PegScreen::DrawBitmapRecord(PegThing* caller, const PegCapture* capture, bool on_top) {
  if (capture == nullptr || capture->valid == 0) return;
  Bitmap(caller, PegPoint{capture->rect.left, capture->rect.top}, &capture->bitmap, on_top, kRopCopy);
}

void PegScreen::MoveRect(PegThing* caller, const PegRect& rect, PegPoint destination) {
  if (caller == nullptr) return;
  PegRect source = rect;
  if (!ClipToInvalidArea(source, caller->clip)) return;
  // The shift is taken from the unclipped rect, so a trimmed source still lands in place: left 10
  // moved to 30, trimmed to 15, arrives at 35.
  MoveRectRaw(caller, source, I16(destination.x - rect.left), I16(destination.y - rect.top));
}

void PegScreen::MoveRectInView(PegThing* caller, const PegRect& rect, PegPoint destination) {
  if (!CallerMayDraw(caller)) return;
  PegRect source = rect;
  if (!ClipToInvalidArea(source, caller->clip)) return;
  const int16_t dx = I16(destination.x - rect.left);
  const int16_t dy = I16(destination.y - rect.top);
  if (drawing_to_bitmap_ != 0) {
    MoveRectRaw(caller, source, dx, dy);
    return;
  }
  // Outside bitmap drawing the pixels go through a temporary capture, which must stay alive until
  // Bitmap has drawn from it.
  PegCapture capture;
  CaptureRect(&capture, source);
  if (capture.valid == 0) return;
  capture.rect.Shift(dx, dy);
  Bitmap(caller, PegPoint{capture.rect.left, capture.rect.top}, &capture.bitmap, false, kRopCopy);
  capture.Release();
}
