#include "guikit/screen/peg_bitmap.h"

#include <new>

void PegCapture::Reserve(uint32_t bytes) {
  if (bytes <= capacity) return;
  delete[] bitmap.data;
  bitmap.data = new (std::nothrow) uint8_t[bytes];
  capacity = bitmap.data != nullptr ? bytes : 0;
}

void PegCapture::Release() {
  delete[] bitmap.data;
  bitmap.data = nullptr;
  capacity = 0;
  valid = 0;
}
