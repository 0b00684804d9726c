#include "storage/stream/bitmap_record.h"

namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

void EncodeBitmapHeader(const QVBitmapRecord& record, uint8_t out[kBitmapHeaderSize]) {
  out[0] = record.flags;
  out[1] = record.bitsPerPixel;
  Put16(out + 2, record.width);
  Put16(out + 4, record.height);
  Put16(out + 6, record.reserved);
  Put16(out + 8, static_cast<uint16_t>(record.transparent));
  Put16(out + 10, static_cast<uint16_t>(record.transparent >> 16));
  for (int i = 12; i < 16; ++i) out[i] = 0;
}

void DecodeBitmapHeader(const uint8_t in[kBitmapHeaderSize], QVBitmapRecord* record) {
  record->flags = in[0];
  record->bitsPerPixel = in[1];
  record->width = Get16(in + 2);
  record->height = Get16(in + 4);
  record->reserved = Get16(in + 6);
  record->transparent = Get16(in + 8) | (uint32_t{Get16(in + 10)} << 16);
  record->pixels.clear();
}
