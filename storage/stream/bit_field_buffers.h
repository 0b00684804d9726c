// Bit fields packed into the object stream: most significant bit first,
// bytes grouped into units of 1, 2 or 4 so that no field straddles a unit.
// A document writes a group as SetUnit(w), WriteBitsAligned for each field,
// AlignToUnit; the reader mirrors it with SetUnit(w), ReadBitsAligned and
// SetUnit or SkipToUnit. The unit position counts only the bytes that pass
// through the bit buffer.
#pragma once

#include <cstdint>

// One byte at a time to or from a stream.
class QVFlagWriter {
 public:
  virtual ~QVFlagWriter() = default;
  virtual void WriteByte(uint8_t byte) = 0;
};

class QVFlagReader {
 public:
  virtual ~QVFlagReader() = default;
  virtual uint8_t ReadByte() = 0;
};

class QVBitFieldWriteBuffer : public QVFlagWriter {
 public:
  explicit QVBitFieldWriteBuffer(QVFlagWriter* sink) : sink_(sink) {}

  // Passes a byte to the sink and advances the unit position.
  void WriteByte(uint8_t byte) override;
  // The n low bits of value, most significant first.
  void WriteBits(uint32_t value, int n);
  // Aligns to the next unit first when the field does not fit the rest of
  // the current one.
  void WriteBitsAligned(uint32_t value, int n);
  // A partly filled byte goes out, then zero bytes up to the unit's end.
  void AlignToUnit();
  void SetUnit(uint32_t size);

 private:
  uint32_t current_ = 0;
  uint32_t mask_ = 0x80;
  uint32_t bitsLeft_ = 8;
  QVFlagWriter* sink_;
  uint32_t unitSize_ = 0;
  uint32_t unitPosition_ = 0;
};

class QVBitFieldReadBuffer : public QVFlagReader {
 public:
  explicit QVBitFieldReadBuffer(QVFlagReader* source) : source_(source) {}

  uint8_t ReadByte() override;
  uint32_t ReadBits(int n);
  uint32_t ReadBitsAligned(int n);
  // Drops the rest of the loaded byte, then bytes up to the unit's end.
  void SkipToUnit();
  void SetUnit(uint32_t size);

 private:
  uint32_t current_ = 0;
  uint32_t mask_ = 0;
  uint32_t bitsLeft_ = 0;
  QVFlagReader* source_;
  uint32_t unitSize_ = 0;
  uint32_t unitPosition_ = 0;
};
