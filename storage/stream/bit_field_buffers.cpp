#include "storage/stream/bit_field_buffers.h"

namespace {

// Units of 1, 2 or 4 bytes; anything else is taken as 1 so that aligning
// always ends.
uint32_t UnitOrOne(uint32_t size) { return size == 2 || size == 4 ? size : 1; }

}  // namespace

void QVBitFieldWriteBuffer::WriteByte(uint8_t byte) {
  if (sink_ != nullptr) sink_->WriteByte(byte);
  unitPosition_ = (unitPosition_ + 1) & (UnitOrOne(unitSize_) - 1);
}

void QVBitFieldWriteBuffer::WriteBits(uint32_t value, int n) {
  for (int i = n - 1; i >= 0; --i) {
    if ((value >> i) & 1) current_ |= mask_;
    mask_ >>= 1;
    --bitsLeft_;
    if (mask_ == 0) {
      WriteByte(static_cast<uint8_t>(current_));
      current_ = 0;
      mask_ = 0x80;
      bitsLeft_ = 8;
    }
  }
}

void QVBitFieldWriteBuffer::WriteBitsAligned(uint32_t value, int n) {
  uint32_t unit = UnitOrOne(unitSize_);
  // A started byte is part of the unit already: the bytes after it are the
  // unit's remaining ones.
  uint32_t bytesAfter = unit - 1 - unitPosition_;
  if (bitsLeft_ + 8 * bytesAfter < static_cast<uint32_t>(n)) AlignToUnit();
  WriteBits(value, n);
}

void QVBitFieldWriteBuffer::AlignToUnit() {
  if (bitsLeft_ != 8) {
    WriteByte(static_cast<uint8_t>(current_));
    current_ = 0;
    mask_ = 0x80;
    bitsLeft_ = 8;
  }
  while (unitPosition_ != 0) WriteByte(0);
}

void QVBitFieldWriteBuffer::SetUnit(uint32_t size) {
  unitSize_ = size;
  AlignToUnit();
}

uint8_t QVBitFieldReadBuffer::ReadByte() {
  unitPosition_ = (unitPosition_ + 1) & (UnitOrOne(unitSize_) - 1);
  return source_ != nullptr ? source_->ReadByte() : 0;
}

uint32_t QVBitFieldReadBuffer::ReadBits(int n) {
  uint32_t value = 0;
  for (int i = 0; i < n; ++i) {
    if (bitsLeft_ == 0) {
      current_ = ReadByte();
      mask_ = 0x80;
      bitsLeft_ = 8;
    }
    value = (value << 1) | ((current_ & mask_) != 0 ? 1 : 0);
    mask_ >>= 1;
    --bitsLeft_;
  }
  return value;
}

uint32_t QVBitFieldReadBuffer::ReadBitsAligned(int n) {
  uint32_t unit = UnitOrOne(unitSize_);
  // With a byte loaded the unit position counts it already; without one the
  // next byte still belongs to the unit.
  uint32_t bytesAfter = bitsLeft_ != 0 ? (unit - unitPosition_) % unit : unit - unitPosition_;
  if (bitsLeft_ + 8 * bytesAfter < static_cast<uint32_t>(n)) SkipToUnit();
  return ReadBits(n);
}

void QVBitFieldReadBuffer::SkipToUnit() {
  bitsLeft_ = 0;
  mask_ = 0;
  while (unitPosition_ != 0) ReadByte();
}

void QVBitFieldReadBuffer::SetUnit(uint32_t size) {
  unitSize_ = size;
  SkipToUnit();
}
