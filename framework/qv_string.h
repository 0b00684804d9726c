// The calculator string: an owned zero-terminated calculator text of at most
// 32767 bytes with its byte length and character count.
//
// Stand-in: the framework's QVString with the operations the file layer uses
// (construction from a text, copy, assignment, comparison with a text). The
// framework's full QVString replaces this file when it is built.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/calc_text.h"

class QVString {
 public:
  static constexpr size_t kMaxBytes = 32767;

  QVString() = default;
  explicit QVString(const char* text) { Assign(text); }

  // Copies the text; a longer text is cut to kMaxBytes bytes.
  void Assign(const char* text) {
    bytes_.assign(text != nullptr ? text : "", text != nullptr ? TextByteLength(text) : 0);
    if (bytes_.size() > kMaxBytes) bytes_.resize(kMaxBytes);
  }
  // The text's bytes, "" when it is empty.
  const char* Text() const { return bytes_.c_str(); }
  bool IsEmpty() const { return bytes_.empty(); }
  uint16_t ByteLength() const { return static_cast<uint16_t>(bytes_.size()); }
  uint16_t CharCount() const { return static_cast<uint16_t>(TextCharCount(bytes_.c_str())); }
  // Byte comparison with a text; 0 when equal.
  int CompareCString(const char* text) const { return TextCompare(bytes_.c_str(), text); }

 private:
  std::string bytes_;
};
