/*
 * Keeps written bytes in one fixed block; Write and CopyBack both append through Put, where the
 * wrap and the history start are kept.
 */
#include "storage/stream/byte_ring.h"

void ByteRing::Init(uint32_t capacity) {
  block_.assign(capacity, 0);
  capacity_ = capacity;
  write_ = read_ = historyStart_ = 0;
  wrapped_ = false;
}

void ByteRing::Put(uint8_t byte) {
  block_[write_] = byte;
  if (++write_ == capacity_) {
    write_ = 0;
    wrapped_ = true;
  }
  if (wrapped_) historyStart_ = write_;
}

void ByteRing::Write(const uint8_t* bytes, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) Put(bytes[i]);
}

void ByteRing::Read(uint8_t* buffer, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    buffer[i] = block_[read_];
    if (++read_ == capacity_) read_ = 0;
  }
}

void ByteRing::CopyBack(uint32_t distance, uint32_t length) {
  // Adding the capacity keeps the unsigned difference from going below zero: capacity 8, write 2,
  // distance 5 gives index 5.
  for (uint32_t i = 0; i < length; ++i) Put(block_[(write_ + capacity_ - distance) % capacity_]);
}
