#include "matheditor/keyboards/edit_key_pictures.h"

#include <cstdint>

#include "guikit/screen/peg_bitmap.h"

namespace {

constexpr int kPictureWidth = 44;
constexpr int kPictureHeight = 25;
constexpr int kPictureStride = (kPictureWidth + 7) / 8;

// A one-bit canvas that the pictures are drawn on once, at first use.
struct EditKeyPicture {
  uint8_t bits[kPictureStride * kPictureHeight] = {};
  PegBitmap bitmap;

  // The bitmap points into the picture itself: it is made in place.
  explicit EditKeyPicture(void (*draw)(EditKeyPicture&)) {
    bitmap.bits_per_pixel = 1;
    bitmap.width = kPictureWidth;
    bitmap.height = kPictureHeight;
    bitmap.data = bits;
    draw(*this);
  }
  EditKeyPicture(const EditKeyPicture&) = delete;
  EditKeyPicture& operator=(const EditKeyPicture&) = delete;
  void Set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
    if (on) {
      bits[y * kPictureStride + x / 8] |= mask;
    } else {
      bits[y * kPictureStride + x / 8] &= static_cast<uint8_t>(~mask);
    }
  }
  // A sheet of paper with a folded top-right corner and three text lines;
  // its inside is cleared, so that a sheet drawn later covers what lies below.
  void Sheet(int left, int top, int right, int bottom) {
    constexpr int kFold = 4;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) Set(x, y, false);
    for (int x = left; x <= right - kFold; ++x) Set(x, top, true);
    for (int x = left; x <= right; ++x) Set(x, bottom, true);
    for (int y = top; y <= bottom; ++y) Set(left, y, true);
    for (int y = top + kFold; y <= bottom; ++y) Set(right, y, true);
    for (int i = 0; i <= kFold; ++i) Set(right - kFold + i, top + i, true);
    for (int i = 0; i <= kFold; ++i) Set(right - kFold, top + i, true);
    for (int i = 0; i <= kFold; ++i) Set(right - kFold + i, top + kFold, true);
    for (int line = top + 6; line + 2 < bottom; line += 4)
      for (int x = left + 3; x <= right - 3; ++x) Set(x, line, true);
  }
};

void DrawCopyPicture(EditKeyPicture& p) {
  p.Sheet(10, 1, 25, 19);
  p.Sheet(18, 5, 33, 23);
}

void DrawPastePicture(EditKeyPicture& p) {
  // The clipboard: a board with a clip at its top edge.
  for (int x = 8; x <= 31; ++x) {
    p.Set(x, 3, true);
    p.Set(x, 23, true);
  }
  for (int y = 3; y <= 23; ++y) {
    p.Set(8, y, true);
    p.Set(31, y, true);
  }
  for (int y = 1; y <= 5; ++y)
    for (int x = 15; x <= 24; ++x) p.Set(x, y, y == 1 || y == 5 || x == 15 || x == 24);
  p.Sheet(20, 8, 35, 24);
}

}  // namespace

const PegBitmap* CopyKeyPicture() {
  static EditKeyPicture picture(DrawCopyPicture);
  return &picture.bitmap;
}

const PegBitmap* PasteKeyPicture() {
  static EditKeyPicture picture(DrawPastePicture);
  return &picture.bitmap;
}
