// The stream codec's window: a ring of bytes with a write position, a read
// position (bytes between them are pending) and a history that reaches back
// from the write position over everything written since Init, at most the
// ring's capacity.
#pragma once

#include <cstdint>
#include <vector>

class ByteRing {
 public:
  // Frees the old block and allocates capacity zero bytes; all positions at
  // the beginning, not wrapped, no history.
  void Init(uint32_t capacity);
  bool HasBlock() const { return !block_.empty(); }
  uint32_t Capacity() const { return capacity_; }
  // Read and write position back to the beginning; the history start and
  // the wrapped flag stay.
  void Reset() { read_ = write_ = 0; }
  // Pending bytes.
  uint32_t Count() const { return write_ >= read_ ? write_ - read_ : capacity_ - read_ + write_; }
  // Appends n bytes, wrapping at the end.
  void Write(const uint8_t* bytes, uint32_t n);
  // Takes n pending bytes (the caller checks Count).
  void Read(uint8_t* buffer, uint32_t n);
  // Appends length bytes that begin distance bytes before the write
  // position, byte by byte so that a copy overlapping its own output repeats
  // the pattern. The caller checks the distance against History.
  void CopyBack(uint32_t distance, uint32_t length);
  // Bytes a back-reference may reach: those written since Init, at most the
  // capacity.
  uint32_t History() const { return wrapped_ ? capacity_ : write_ - historyStart_; }

  uint32_t ReadPosition() const { return read_; }
  uint32_t HistoryStart() const { return historyStart_; }
  uint32_t Advance(uint32_t position, uint32_t k) const { return (position + k) % capacity_; }
  // Bytes from the history start to the position.
  uint32_t Consumed(uint32_t position) const {
    return position >= historyStart_ ? position - historyStart_ : capacity_ - historyStart_ + position;
  }
  // The byte at a block position (wrapped into the block).
  uint8_t At(uint32_t position) const { return block_[position % capacity_]; }

 private:
  void Put(uint8_t byte);

  std::vector<uint8_t> block_;
  uint32_t write_ = 0;
  uint32_t read_ = 0;
  uint32_t capacity_ = 0;
  bool wrapped_ = false;
  uint32_t historyStart_ = 0;
};
