/*
 * Reads and writes hexadecimal fields and raw blocks while adding their bytes to a sum modulo 256.
 * The private hex pair does the work for the sized methods, and good_ links all the calls: a
 * failure or a call in the wrong direction clears it, and Close then decides between Commit and
 * Discard.
 */
#include "storage/files/checked_stream.h"

#include <cstdio>

namespace {

int HexDigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

void CheckedStream::Open(const std::string& path, bool writing) {
  // Must come first: Close still needs the old writing_ and good_ to settle the previous file.
  Close();
  writing_ = writing;
  sum_ = 0;
  good_ = writing ? output_.Open(path) : input_.Open(path);
}

void CheckedStream::Close() {
  if (writing_ && output_.IsOpen()) {
    if (good_) {
      good_ = output_.Commit();
    } else {
      output_.Discard();
    }
  }
  input_.Close();
}

// Adds the value byte by byte, low byte first: 0x1234 with 2 bytes adds 0x34 + 0x12 = 0x46.
void CheckedStream::AddToSum(uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) sum_ = static_cast<uint8_t>(sum_ + ((value >> (8 * i)) & 0xFF));
}

void CheckedStream::WriteHex(uint32_t value, int digits) {
  if (!good_ || !writing_) {
    good_ = false;
    return;
  }
  AddToSum(value, digits / 2);
  // Room for the longest field, 8 digits, and the terminating NUL.
  char text[9];
  std::snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
  good_ = output_.Write(text, static_cast<size_t>(digits));
}

void CheckedStream::WriteU8(uint8_t value) { WriteHex(value, 2); }
void CheckedStream::WriteU16(uint16_t value) { WriteHex(value, 4); }
void CheckedStream::WriteU32(uint32_t value) { WriteHex(value, 8); }

void CheckedStream::WriteRaw(const void* data, uint32_t count) {
  if (!good_ || !writing_ || count == 0 || data == nullptr) {
    good_ = false;
    return;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (uint32_t i = 0; i < count; ++i) sum_ = static_cast<uint8_t>(sum_ + bytes[i]);
  good_ = output_.Write(data, count);
}

bool CheckedStream::ReadHex(uint32_t& value, int digits) {
  if (!good_ || writing_) return good_ = false;
  while (IsSpace(input_.Peek())) input_.Get();
  uint32_t result = 0;
  int taken = 0;
  // Fields may follow each other without a separator, so the digit limit ends them: "1F3" read as
  // 2 digits gives 0x1F and leaves the 3. A shorter field is accepted if it has at least one
  // digit.
  while (taken < digits) {
    int digit = HexDigitValue(input_.Peek());
    if (digit < 0) break;
    input_.Get();
    result = (result << 4) | static_cast<uint32_t>(digit);
    ++taken;
  }
  if (taken == 0) return good_ = false;
  value = result;
  AddToSum(result, digits / 2);
  return true;
}

bool CheckedStream::ReadU8(uint8_t& value) {
  uint32_t v = 0;
  if (!ReadHex(v, 2)) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

bool CheckedStream::ReadU16(uint16_t& value) {
  uint32_t v = 0;
  if (!ReadHex(v, 4)) return false;
  value = static_cast<uint16_t>(v);
  return true;
}

bool CheckedStream::ReadU32(uint32_t& value) { return ReadHex(value, 8); }

bool CheckedStream::ReadRaw(void* buffer, uint32_t count) {
  if (!good_ || writing_ || buffer == nullptr || count > input_.Remaining()) return good_ = false;
  if (input_.Read(buffer, count) != count) return good_ = false;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (uint32_t i = 0; i < count; ++i) sum_ = static_cast<uint8_t>(sum_ + bytes[i]);
  return true;
}

uint8_t CheckedStream::Finish() {
  // A sum of 0x46 becomes 0xBA, and a reader that adds the same bytes and then this one ends at 0;
  // a sum of 0 stays 0.
  sum_ = static_cast<uint8_t>(256 - sum_);
  return sum_;
}
