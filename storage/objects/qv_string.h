// The calculator string: an owned, NUL-terminated buffer of calculator text
// (null for the empty string) with its byte length and character count kept
// beside it, never longer than 32,767 bytes. Every operation that would pass
// that length refuses and leaves the string as it was.
//
// Characters: one byte, or two when the first is 0xEC, 0xED or 0xEE; a code
// is the byte, or lead * 256 + trail.
//
// The string lives below storage, which keeps names and error texts in it.
// Its operations that need the kernel's text (FromNumber, FromInt, letter
// case, Format) are defined by the framework (framework/qv_string_format.cpp);
// a program using them links qv_framework.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "storage/objects/calc_chars.h"

// Stream error codes of the string's stored form.
constexpr int32_t kQVStringStreamBadLength = 25;
constexpr int32_t kQVStringStreamNoMemory = 95;

class QVString {
 public:
  static constexpr int32_t kMaxBytes = 32767;

  QVString() = default;
  // A copy of the text; a text longer than 32,767 bytes gives the empty string.
  explicit QVString(const char* text) { Assign(text); }
  QVString(const QVString& other) { Assign(other.buffer_); }
  QVString(QVString&& other) noexcept : length_(other.length_), count_(other.count_), buffer_(other.buffer_) {
    other.buffer_ = nullptr;
    other.length_ = other.count_ = 0;
  }
  QVString& operator=(const QVString& other) {
    if (this != &other && buffer_ != other.buffer_) Assign(other.buffer_);
    return *this;
  }
  QVString& operator=(QVString&& other) noexcept {
    if (this != &other) {
      delete[] buffer_;
      buffer_ = other.buffer_;
      length_ = other.length_;
      count_ = other.count_;
      other.buffer_ = nullptr;
      other.length_ = other.count_ = 0;
    }
    return *this;
  }
  virtual ~QVString() { delete[] buffer_; }

  static QVString FromNumber(const OBCD& number);
  static QVString FromInt(int32_t value);
  static QVString FromChar(uint16_t code);
  // Takes a heap buffer (new[]) as the string's own (see Adopt).
  static QVString Adopting(char* buffer);

  // Replaces the text by a copy of text (null: empty); a text longer than
  // 32,767 bytes gives the empty string. Allocation failure empties it.
  void Assign(const char* text) {
    const int32_t n = text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
    char* copy = nullptr;
    if (n > 0 && n <= kMaxBytes) {
      copy = new (std::nothrow) char[static_cast<size_t>(n) + 1];
      if (copy != nullptr) std::memcpy(copy, text, static_cast<size_t>(n) + 1);
    }
    delete[] buffer_;
    buffer_ = copy;
    Recount();
  }
  // Takes buffer (new[]) as the string's text. A text over 32,767 bytes is
  // refused: the string keeps its old text and the buffer stays the caller's.
  void Adopt(char* buffer);
  // Hands the buffer to the caller (null for the empty string) and leaves
  // the string empty.
  char* Detach() {
    char* b = buffer_;
    buffer_ = nullptr;
    length_ = count_ = 0;
    return b;
  }

  // The text; "" for the empty string.
  const char* Text() const { return buffer_ != nullptr ? buffer_ : ""; }
  bool IsEmpty() const { return length_ == 0; }
  int16_t ByteLength() const { return length_; }
  int16_t CharCount() const { return count_; }

  // Byte comparisons (unsigned): 1 when equal; -1, 0 or 1 by the first
  // differing byte.
  int Equals(const QVString& other) const { return CompareCString(other.Text()) == 0 ? 1 : 0; }
  int EqualsCString(const char* text) const { return CompareCString(text) == 0 ? 1 : 0; }
  int Compare(const QVString& other) const { return CompareCString(other.Text()); }
  int CompareCString(const char* text) const {
    const int d = std::strcmp(Text(), text != nullptr ? text : "");  // unsigned bytes
    return d < 0 ? -1 : d > 0 ? 1 : 0;
  }

  // Concatenation; nothing when the result would pass 32,767 bytes.
  QVString& Append(const QVString& other);
  QVString& AppendCString(const char* text);
  // a + b, or a copy of a when the sum would pass 32,767 bytes.
  static QVString Concat(const QVString& a, const QVString& b);

  // Parts by byte position.
  QVString Left(int32_t n) const;
  QVString RightFrom(int32_t index) const;
  QVString LeftOfPointer(const char* p) const;
  QVString RightOfPointer(const char* p) const;
  // Cuts the text at its first CR or LF, after turning its tabs into blanks.
  void FirstLineOnly();

  // Characters.
  uint16_t CharAt(const char* p) const;
  uint16_t LastChar() const;
  int Contains(uint16_t code) const;
  void RemoveChar(uint16_t code);
  void ReplaceCharAt(const char*& p, uint16_t code);
  void ReplaceAll(uint16_t code, uint16_t new_code);
  void ToUpper();
  void ToLower();
  void ToggleCase();
  static void ToggleCharCase(char* character);
  static int32_t CountChars(const char* p, int32_t n);
  static void AdvanceChars(const char*& p, int32_t n);
  static const char* CalcTextAdvance(const char* p, int32_t n);

  // By character index (a two-byte character counts one).
  uint16_t CharCodeAt(int32_t n) const;
  const char* CharPointer(int32_t n) const;
  QVString LeftChars(int32_t n) const;
  QVString MidChars(int32_t n) const;

  // Replaces the text by the formatted result (see the conversions in
  // qv_string.cpp); the format may be the string's own text.
  void Format(const char* format, ...);

  // Stored form: u32 byte length, then the bytes. Stream is the object
  // stream's writer or reader (WriteU32/WriteBytes, ReadU32/ReadBytes,
  // HasError/SetError).
  template <typename Stream>
  void Write(Stream& stream) const {
    stream.WriteU32(static_cast<uint32_t>(length_));
    if (length_ > 0) stream.WriteBytes(buffer_, static_cast<uint32_t>(length_));
  }
  template <typename Stream>
  void Read(Stream& stream);

 private:
  void Recount() {
    length_ = static_cast<int16_t>(buffer_ != nullptr ? std::strlen(buffer_) : 0);
    count_ = static_cast<int16_t>(PegCharCount(buffer_));
    if (length_ == 0 && buffer_ != nullptr) {
      delete[] buffer_;
      buffer_ = nullptr;
    }
  }
  // Replaces the text by n bytes from text (recounted).
  void SetBytes(const char* text, int32_t n);

  int16_t length_ = 0;
  int16_t count_ = 0;
  char* buffer_ = nullptr;
};

inline bool operator==(const char* text, const QVString& s) { return s.EqualsCString(text) != 0; }
inline bool operator!=(const char* text, const QVString& s) { return s.EqualsCString(text) == 0; }
inline bool operator!=(const QVString& s, const char* text) { return s.EqualsCString(text) == 0; }

// The code of the character at p; EncodeCalcChar writes a code as one byte,
// or lead and trail for 0xEC00 to 0xEEFF, then a NUL (out has room for 3).
uint16_t DecodeCalcChar(const char* p);
void EncodeCalcChar(char* out, uint16_t code);

// A cursor over the characters of a text.
class QVCharCursor {
 public:
  explicit QVCharCursor(char* p) : p_(p) {}
  uint16_t Code() const { return p_ != nullptr ? DecodeCalcChar(p_) : 0; }
  // A two-byte code is written only over a two-byte character, a one-byte
  // code over the first byte.
  void Set(uint16_t code);
  // Steps past the character; the NUL ends the walk and clears the cursor.
  void Advance();
  char* Pointer() const { return p_; }

 private:
  char* p_;
};

template <typename Stream>
void QVString::Read(Stream& stream) {
  const uint32_t length = stream.ReadU32();
  if (stream.HasError()) return;
  delete[] buffer_;
  buffer_ = nullptr;
  if (length > 0x7FFFFFFFu || length > static_cast<uint32_t>(kMaxBytes)) {
    // A negative length, and one past the string's limit, is damaged data.
    stream.SetError(kQVStringStreamBadLength);
  } else if (length >= 1) {
    char* b = new (std::nothrow) char[length + 1];
    if (b == nullptr) {
      stream.SetError(kQVStringStreamNoMemory);
    } else if (stream.ReadBytes(b, length) != length || stream.HasError()) {
      delete[] b;
    } else {
      b[length] = 0;
      buffer_ = b;
    }
  }
  Recount();
}
