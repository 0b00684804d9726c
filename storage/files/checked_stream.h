// A stream over a host file that writes numbers as fixed-width lower-case
// hexadecimal text and byte blocks as they are, keeping an 8-bit running sum
// of every value that passes so that a file can end in a checksum byte. Once
// an operation fails the stream stays failed and later operations do nothing.
//
// Writing goes to a temporary file that replaces the target at Close only
// when every operation succeeded, so a failed write leaves the old file whole.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/files.h"

class CheckedStream {
 public:
  CheckedStream() = default;
  CheckedStream(const std::string& path, bool writing) { Open(path, writing); }
  ~CheckedStream() { Close(); }
  CheckedStream(const CheckedStream&) = delete;
  CheckedStream& operator=(const CheckedStream&) = delete;

  // Opens the file for writing or reading; good is whether it opened, and the
  // sum starts at 0.
  void Open(const std::string& path, bool writing);
  // Closes the file. A written file replaces the target only when the
  // stream is still good (and good becomes false when that fails); otherwise
  // the target is left as it was.
  void Close();
  bool IsGood() const { return good_; }
  // The host's errno value of a failed write, open or replace (EACCES for a
  // target that may not be written), else 0.
  int HostError() const { return output_.Error(); }
  // Fails the stream, so that a written file is thrown away at Close.
  void MarkFailed() { good_ = false; }

  void WriteU8(uint8_t value);
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  // Writes count bytes as one block; a count of 0 fails the stream.
  void WriteRaw(const void* data, uint32_t count);

  // Each reads one hexadecimal field of at most 2, 4 or 8 digits of either
  // case after optional white space, stores it and adds it to the sum.
  bool ReadU8(uint8_t& value);
  bool ReadU16(uint16_t& value);
  bool ReadU32(uint32_t& value);
  // Reads count bytes as one block. A count larger than what is left in the
  // file fails without reading, so callers may check a size read from the
  // file against Remaining() before they allocate for it.
  bool ReadRaw(void* buffer, uint32_t count);
  // Bytes left between the read position and the end of the file.
  uint64_t Remaining() const { return input_.Remaining(); }

  // Replaces the sum by its two's complement and returns it.
  uint8_t Finish();
  uint8_t Sum() const { return sum_; }

 private:
  void WriteHex(uint32_t value, int digits);
  bool ReadHex(uint32_t& value, int digits);
  void AddToSum(uint32_t value, int bytes);

  bool writing_ = false;
  bool good_ = false;
  uint8_t sum_ = 0;
  platform::InputFile input_;
  platform::SafeOutputFile output_;
};
