/*
 * Draws into 16-bit pixels through one table of row pointers, so the same raw operations serve
 * both the LCD and an off-screen bitmap. BeginDrawToBitmap swaps that table for one over the
 * bitmap's pixels, and EndDrawToBitmap has to follow to bring the saved one back. Address finds a
 * single pixel with any turn applied, while PlainRow hands out a whole row when its pixels are
 * adjacent, which the span loops use as the faster route. BeginDraw and EndDraw nest around a
 * batch of calls, and the outermost end presents the result.
 */
#include "guikit/screen/l16_screen.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/pixel_rows.h"
#include "platform/host_display.h"

namespace {


// White acts as the background in three modes. kRopXorWhite trades white and c, so 0x001F over
// white gives 0x001F and a second pass gives white again; other pixels are plainly xored. The two
// run-swap modes reduce a pixel to white or one colour. Unknown operations change nothing.
inline void Apply(uint16_t& p, uint16_t c, uint8_t rop, uint16_t c2) {
  switch (rop) {
    case kRopCopy: p = c; break;
    case kRopAnd: p = static_cast<uint16_t>(p & c); break;
    case kRopInvert: p = static_cast<uint16_t>(~p); break;
    case kRopXorWhite:
      if (p == 0xFFFF) {
        p = c;
      } else if (p == c) {
        p = 0xFFFF;
      } else {
        p = static_cast<uint16_t>(p ^ c);
      }
      break;
    case kRopOr: p = static_cast<uint16_t>(p | c); break;
    case kRopRunSwapSecond: p = (p == c2) ? 0xFFFF : c; break;
    case kRopRunSwapFirst: p = (p == c) ? 0xFFFF : c2; break;
    default: break;
  }
}

}  // namespace

L16Screen::L16Screen(const PegRect& rect) : PegScreen(rect) {
  color_count_ = 65535;
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  frame_ = new uint16_t[pixels];
  rows_ = new uint16_t*[static_cast<size_t>(height_)];
  for (int r = 0; r < height_; ++r) rows_[r] = frame_ + static_cast<size_t>(r) * static_cast<size_t>(width_);
  half_width_ = I16(width_ / 2);
  half_height_ = I16(height_ / 2);
  row_stride_ = static_cast<uint16_t>((2 * width_ + 3) & ~3);
}

L16Screen::~L16Screen() {
  // In the middle of a bitmap drawing, rows_ is the temporary table over the bitmap, so it is
  // freed first and the LCD's table is taken back for the final delete.
  if (drawing_to_bitmap_ != 0) {
    delete[] rows_;
    rows_ = saved_rows_;
  }
  delete[] mono_pixels_;
  delete[] frame_;
  delete[] rows_;
}

bool L16Screen::Rotated() const { return drawing_to_bitmap_ == 0 && platform::IsScreenRotatedInSkin(); }

uint16_t* L16Screen::Address(int x, int y) {
  // The callers clip; this guard only keeps a stray coordinate from writing
  // outside the buffer.
  if (drawing_to_bitmap_ != 0) {
    if (x < 0 || y < 0 || x >= bitmap_width_ || y >= bitmap_height_) return nullptr;
    return rows_[y] + x;
  }
  if (Rotated()) {
    if (x < 0 || y < 0 || x >= height_ || y >= width_) return nullptr;
    // Logical x climbs the stored rows from the last one and y runs along a row. With height_ 240,
    // logical (10, 5) is stored in row 229, column 5, which is why the bounds above are exchanged.
    return rows_[height_ - 1 - x] + y;
  }
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return rows_[y] + x;
}

uint16_t* L16Screen::PlainRow(int y, int* width) {
  const bool bitmap = drawing_to_bitmap_ != 0;
  if (!bitmap && platform::IsScreenRotatedInSkin()) return nullptr;
  const int w = bitmap ? bitmap_width_ : width_;
  const int h = bitmap ? bitmap_height_ : height_;
  if (y < 0 || y >= h) return nullptr;
  *width = w;
  return rows_[y];
}

void L16Screen::PutPixelRaw(int16_t x, int16_t y, uint16_t colour, uint8_t rop) {
  // No second colour is at hand here, so Apply gets 0 for it and operations numbered above kRopOr
  // are refused.
  if (rop > kRopOr) return;
  if (uint16_t* p = Address(x, y)) Apply(*p, colour, rop, 0);
}

uint16_t L16Screen::GetPixelRaw(int16_t x, int16_t y) {
  const uint16_t* p = Address(x, y);
  return p != nullptr ? *p : 0;
}

void L16Screen::HLineRaw(int16_t x1, int16_t x2, int16_t y, uint16_t colour, int16_t rows, uint8_t rop,
                         uint16_t colour2) {
  if (x2 - x1 + 1 < 1 || rows < 1) return;
  if (Rotated()) {
    // Turned, the logical width is height_, so the right end is cut there; Address rejects the
    // other stray pixels one by one.
    x2 = std::min<int16_t>(x2, I16(height_ - 1));
  } else {
    // Unrotated, a span is one run of a row.
    for (int r = 0; r < rows; ++r) {
      int width = 0;
      uint16_t* row = PlainRow(y + r, &width);
      // Skips rather than stops, because a block starting above the surface can still reach into
      // it.
      if (row == nullptr) continue;
      const int first = std::max<int>(x1, 0), last = std::min<int>(x2, width - 1);
      if (first > last) continue;
      if (rop == kRopCopy) {
        FillPixels(row + first, last - first + 1, colour);
      } else {
        for (int x = first; x <= last; ++x) Apply(row[x], colour, rop, colour2);
      }
    }
    return;
  }
  for (int r = 0; r < rows; ++r) {
    for (int x = x1; x <= x2; ++x) {
      if (uint16_t* p = Address(x, y + r)) Apply(*p, colour, rop, colour2);
    }
  }
}

void L16Screen::VLineRaw(int16_t y1, int16_t y2, int16_t x, uint16_t colour, int16_t columns, uint8_t rop) {
  if (y1 > y2 || rop > kRopOr) return;
  for (int y = y1; y <= y2; ++y) {
    for (int c = 0; c < columns; ++c) {
      if (uint16_t* p = Address(x + c, y)) Apply(*p, colour, rop, 0);
    }
  }
}

void L16Screen::InvertHLineRaw(int16_t x1, int16_t x2, int16_t y) {
  for (int x = x1; x <= x2; ++x) {
    if (uint16_t* p = Address(x, y)) *p = static_cast<uint16_t>(~*p);
  }
}

void L16Screen::InvertVLineRaw(int16_t y1, int16_t y2, int16_t x) {
  for (int y = y1; y <= y2; ++y) {
    if (uint16_t* p = Address(x, y)) *p = static_cast<uint16_t>(~*p);
  }
}

void L16Screen::LineRaw(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const PegRect& clip, const PegColor& colour,
                        int16_t width, uint8_t rop) {
  // Straight lines are painted from clip, not from the end points, so clip must already be cut to
  // the line's own bounds. PegScreen::Line turns wide straight lines into rectangles first, so
  // width is 1 when it comes from there.
  if (y1 == y2) {
    HLineRaw(clip.left, clip.right, clip.top, colour.fore, width, rop, 0xFFFF);
    return;
  }
  if (x1 == x2) {
    VLineRaw(clip.top, clip.bottom, clip.left, colour.fore, width, rop);
    return;
  }
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int h = width / 2;
  const bool steep = dy > dx;
  int ax = x1, ay = y1, bx = x2, by = y2;
  if ((steep && ay > by) || (!steep && ax > bx)) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int major_len = steep ? dy : dx;
  const int minor_len = steep ? dx : dy;
  const int s = steep ? (bx > ax ? 1 : -1) : (by > ay ? 1 : -1);
  // Starting at half the major length makes the steps symmetrical. For (0,0) to (4,2), e runs 2,
  // 4, 2: the first pair is (0,0) and (4,2), then e reaches 4 and both ends step to row 1, giving
  // (1,1) and (3,1), and the walk meets at (2,1).
  int e = major_len >> 1;
  auto span = [&](int x, int y) {
    for (int k = -h; k <= h; ++k) {
      const int px = steep ? x + k : x;
      const int py = steep ? y : y + k;
      if (clip.ContainsXY(I16(px), I16(py))) PutPixelRaw(I16(px), I16(py), colour.fore, rop);
    }
  };
  while (steep ? ay <= by : ax <= bx) {
    if (e >= major_len) {
      e -= major_len;
      if (steep) {
        ax += s;
        bx -= s;
      } else {
        ay += s;
        by -= s;
      }
    }
    span(ax, ay);
    span(bx, by);
    e += minor_len;
    if (steep) {
      ++ay;
      --by;
    } else {
      ++ax;
      --bx;
    }
  }
}

void L16Screen::BitmapRaw(PegPoint where, const PegBitmap* bitmap, const PegRect& view, uint8_t rop) {
  if (bitmap == nullptr || bitmap->data == nullptr) return;
  const PegRect area =
      PegRect::Make(where.x, where.y, where.x + bitmap->width - 1, where.y + bitmap->height - 1) & view;
  if (area.IsEmpty()) return;
  // The mode only decides whether white source pixels are skipped (mode 4);
  // pixels are always copied.
  const uint16_t key = static_cast<uint16_t>(bitmap->transparent & 0xFFFF);
  // For 1-bit data the transparent field holds the ink instead: set bits are drawn in it and clear
  // bits leave the surface as it was. Bits run from the high end of each byte, so column 9 of a
  // 10-pixel row, two bytes long, is mask 0x40 of byte 1.
  if (bitmap->bits_per_pixel == 1) {
    const int stride = (bitmap->width + 7) / 8;
    for (int y = area.top; y <= area.bottom; ++y) {
      const uint8_t* row = bitmap->data + static_cast<size_t>(y - where.y) * static_cast<size_t>(stride);
      for (int x = area.left; x <= area.right; ++x) {
        const int bx = x - where.x;
        if (row[bx / 8] & (0x80 >> (bx & 7))) PutPixelRaw(I16(x), I16(y), key, kRopCopy);
      }
    }
    return;
  }
  for (int y = area.top; y <= area.bottom; ++y) {
    const uint16_t* row = bitmap->Pixels16() + static_cast<size_t>(y - where.y) * bitmap->width;
    int width = 0;
    if (uint16_t* to = PlainRow(y, &width); to != nullptr) {
      const int first = std::max<int>(area.left, 0), last = std::min<int>(area.right, width - 1);
      // The source offset follows the clamped start: with where.x at -3 and first at 0, copying
      // begins at source column 3.
      if (first <= last) CopyPixelsKeyed(to + first, row + (first - where.x), last - first + 1, key, rop == 4);
      continue;
    }
    for (int x = area.left; x <= area.right; ++x) {
      const uint16_t p = row[x - where.x];
      if (p == key || (rop == 4 && p == 0xFFFF)) continue;
      PutPixelRaw(I16(x), I16(y), p, kRopCopy);
    }
  }
}

void L16Screen::MoveRectRaw(PegThing* caller, const PegRect& rect, int16_t dx, int16_t dy) {
  PegCapture capture;
  PegRect r = rect;
  // The copy goes through a separate buffer, so source and target may overlap. CaptureRect trims r
  // to the LCD, and the paste shifts that trimmed rectangle, not the one passed in.
  CaptureRect(&capture, r);
  if (capture.valid == 0) return;
  capture.rect.Shift(dx, dy);
  Bitmap(caller, PegPoint{capture.rect.left, capture.rect.top}, &capture.bitmap, true, kRopCopy);
  capture.Release();
}

void L16Screen::BeginDraw(PegThing*) { ++draw_nesting_; }

void L16Screen::EndDraw() {
  if (draw_nesting_ == 0) return;
  // Three nested BeginDraw calls present once, at the third EndDraw. An EndDraw with no open
  // BeginDraw is ignored.
  if (--draw_nesting_ == 0) {
    MemoryToScreen();
    invalid_count_ = 0;
  }
}

void L16Screen::BeginDrawToBitmap(PegThing*, PegBitmap* bitmap) {
  // One level only: a second begin would overwrite saved_rows_ with the bitmap's table. After the
  // early returns below, drawing_to_bitmap_ is still 0, so the matching EndDrawToBitmap does
  // nothing. The bitmap is borrowed and has to live until the end call.
  if (drawing_to_bitmap_ != 0) return;
  saved_rows_ = rows_;
  if (bitmap == nullptr || bitmap->height == 0 || bitmap->width == 0 || bitmap->data == nullptr) return;
  uint16_t* pixels = bitmap->Pixels16();
  if (bitmap->bits_per_pixel == 1) {
    // A 1-bit record is drawn into as 16-bit pixels (set bits in its ink,
    // clear bits white) and packed back when the drawing ends.
    const size_t count = static_cast<size_t>(bitmap->width) * bitmap->height;
    mono_pixels_ = new (std::nothrow) uint16_t[count];
    if (mono_pixels_ == nullptr) return;
    PegExpandMonochrome(*bitmap, mono_pixels_, static_cast<uint16_t>(bitmap->transparent & 0xFFFF), 0xFFFF);
    mono_target_ = bitmap;
    pixels = mono_pixels_;
  }
  uint16_t** rows = new (std::nothrow) uint16_t*[bitmap->height];
  if (rows == nullptr) {
    delete[] mono_pixels_;
    mono_pixels_ = nullptr;
    mono_target_ = nullptr;
    return;
  }
  for (int r = 0; r < bitmap->height; ++r) rows[r] = pixels + static_cast<size_t>(r) * bitmap->width;
  rows_ = rows;
  drawing_to_bitmap_ = 1;
  bitmap_height_ = static_cast<int16_t>(bitmap->height);
  bitmap_width_ = static_cast<int16_t>(bitmap->width);
  bitmap_rect_ = PegRect::Make(0, 0, bitmap->width - 1, bitmap->height - 1);
}

void L16Screen::EndDrawToBitmap(PegThing*) {
  if (drawing_to_bitmap_ == 0) return;
  // Packing has to come before the delete, since mono_pixels_ holds the only copy of what was
  // drawn.
  if (mono_target_ != nullptr) PegPackMonochrome(mono_pixels_, *mono_target_, 0xFFFF);
  delete[] mono_pixels_;
  mono_pixels_ = nullptr;
  mono_target_ = nullptr;
  delete[] rows_;
  rows_ = saved_rows_;
  drawing_to_bitmap_ = 0;
}

PegBitmap* L16Screen::CreateBitmap(uint16_t width, uint16_t height) {
  if (width == 0 || height == 0) return nullptr;
  PegBitmap* bitmap = new (std::nothrow) PegBitmap;
  if (bitmap == nullptr) return nullptr;
  const size_t pixels = static_cast<size_t>(width) * height;
  bitmap->data = new (std::nothrow) uint8_t[pixels * 2];
  if (bitmap->data == nullptr) {
    delete bitmap;
    return nullptr;
  }
  FillPixels(bitmap->Pixels16(), static_cast<int>(pixels), 0xFFFF);
  bitmap->flags = kBitmapCreated;
  bitmap->bits_per_pixel = 16;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->transparent = kTransparentColor;
  return bitmap;
}

void L16Screen::CaptureRect(PegCapture* capture, PegRect& rect) {
  if (capture == nullptr) return;
  // rect is the caller's own and stays trimmed after the call. The limits are the LCD's logical
  // size, even while a bitmap is the surface.
  rect.left = std::max<int16_t>(rect.left, 0);
  rect.top = std::max<int16_t>(rect.top, 0);
  rect.right = std::min<int16_t>(rect.right, I16(platform::LcdWidth() - 1));
  rect.bottom = std::min<int16_t>(rect.bottom, I16(platform::LcdHeight() - 1));
  if (rect.IsEmpty()) {
    capture->valid = 0;
    return;
  }
  const uint32_t bytes = static_cast<uint32_t>(rect.Width()) * static_cast<uint32_t>(rect.Height()) * 2;
  capture->Reserve(bytes);
  if (capture->capacity < bytes) {
    capture->valid = 0;
    return;
  }
  capture->rect = rect;
  capture->bitmap.flags = kBitmapCapture;
  capture->bitmap.bits_per_pixel = 16;
  capture->bitmap.width = static_cast<uint16_t>(rect.Width());
  capture->bitmap.height = static_cast<uint16_t>(rect.Height());
  capture->bitmap.transparent = kTransparentColor;
  uint16_t* out = capture->bitmap.Pixels16();
  for (int y = rect.top; y <= rect.bottom; ++y) {
    int width = 0;
    const uint16_t* row = PlainRow(y, &width);
    // A bitmap surface can be narrower than the LCD limits used above, so the fast copy needs the
    // right edge inside the row. Otherwise GetPixelRaw supplies 0 for pixels outside.
    if (row != nullptr && rect.right < width) {
      std::copy(row + rect.left, row + rect.right + 1, out);
      out += rect.Width();
      continue;
    }
    for (int x = rect.left; x <= rect.right; ++x) *out++ = GetPixelRaw(I16(x), I16(y));
  }
  capture->valid = 1;
}

void L16Screen::ToggleOrientation() {
  // LcdWidth and LcdHeight return references, so this exchanges the platform's own sizes. width_
  // and height_ are not exchanged, and the clear below still covers the whole frame buffer.
  std::swap(platform::LcdWidth(), platform::LcdHeight());
  if (PegGetScreen() != nullptr)
    FillPixels(frame_, width_ * height_, 0x0000);
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegMessage resize(kMsgResize, manager);
  resize.SetRect(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  queue->Push(resize);
  if (manager != nullptr) queue->Push(PegMessage(kMsgRedraw, manager));
}
