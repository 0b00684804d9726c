/*
 * Builds four small arrow pictures from tables of pixel rows and gives callers pointers to them.
 * The pictures are filled in at program start and live until the program ends, so callers keep the
 * pointers and free nothing.
 */
#include "matheditor/keyboards/text_keyboard_pictures.h"

#include <cstdint>

#include "guikit/screen/peg_bitmap.h"

namespace {

// Rows of eight pixels, the leftmost in the high bit.
uint8_t kPageUpRows[16] = {0x00, 0x18, 0x3C, 0x7E, 0xFF, 0x00, 0x00, 0x00,
                           0x00, 0x18, 0x3C, 0x7E, 0xFF, 0x00, 0x00, 0x00};
uint8_t kPageDownRows[16] = {0x00, 0x00, 0x00, 0xFF, 0x7E, 0x3C, 0x18, 0x00,
                             0x00, 0x00, 0x00, 0xFF, 0x7E, 0x3C, 0x18, 0x00};
uint8_t kPrevRows[8] = {0x04, 0x0C, 0x1C, 0x3C, 0x3C, 0x1C, 0x0C, 0x04};
uint8_t kNextRows[8] = {0x20, 0x30, 0x38, 0x3C, 0x3C, 0x38, 0x30, 0x20};

// Only the pointer to the rows is stored, so the table must outlive the bitmap. At a width of 8 a
// row is one byte, so the table needs as many bytes as height.
PegBitmap OneBit(uint16_t height, uint8_t* rows) {
  PegBitmap bitmap;
  bitmap.flags = kBitmapNotOwned;
  bitmap.bits_per_pixel = 1;
  bitmap.width = 8;
  bitmap.height = height;
  bitmap.transparent = 0x0000;
  bitmap.data = rows;
  return bitmap;
}

const PegBitmap kPageUp = OneBit(16, kPageUpRows);
const PegBitmap kPageDown = OneBit(16, kPageDownRows);
const PegBitmap kPrev = OneBit(8, kPrevRows);
const PegBitmap kNext = OneBit(8, kNextRows);

}  // namespace

const PegBitmap* PageUpPicture() { return &kPageUp; }
const PegBitmap* PageDownPicture() { return &kPageDown; }
const PegBitmap* LetterPagePrevPicture() { return &kPrev; }
const PegBitmap* LetterPageNextPicture() { return &kNext; }
