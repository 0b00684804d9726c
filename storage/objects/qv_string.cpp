#include "storage/objects/qv_string.h"

// The string's operations that need only its characters; letter case, number
// conversions and Format need the kernel's text and live in
// framework/qv_string_format.cpp.

uint16_t DecodeCalcChar(const char* p) {
  if (p == nullptr) return 0;
  return PegReadChar(p, nullptr);
}

void EncodeCalcChar(char* out, uint16_t code) {
  if (PegIsTwoByteCode(code)) {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    out[2] = 0;
  } else {
    out[0] = static_cast<char>(code & 0xFF);
    out[1] = 0;
  }
}

// ---- construction ------------------------------------------------------------

QVString QVString::FromChar(uint16_t code) {
  char text[3];
  EncodeCalcChar(text, code);
  return QVString(text);
}

QVString QVString::Adopting(char* buffer) {
  QVString s;
  s.Adopt(buffer);
  return s;
}

void QVString::Adopt(char* buffer) {
  if (buffer != nullptr && std::strlen(buffer) > static_cast<size_t>(kMaxBytes)) {
    Recount();
    return;
  }
  if (buffer != buffer_) delete[] buffer_;
  buffer_ = buffer;
  Recount();
}

void QVString::SetBytes(const char* text, int32_t n) {
  char* copy = nullptr;
  if (n > 0) {
    copy = new (std::nothrow) char[static_cast<size_t>(n) + 1];
    if (copy != nullptr) {
      std::memcpy(copy, text, static_cast<size_t>(n));
      copy[n] = 0;
    }
  }
  delete[] buffer_;
  buffer_ = copy;
  Recount();
}

// ---- concatenation -----------------------------------------------------------

QVString& QVString::Append(const QVString& other) {
  if (other.length_ == 0 || length_ + other.length_ > kMaxBytes) return *this;
  const int32_t total = length_ + other.length_;
  char* b = new (std::nothrow) char[static_cast<size_t>(total) + 1];
  if (b == nullptr) {
    delete[] buffer_;
    buffer_ = nullptr;
    length_ = count_ = 0;
    return *this;
  }
  std::memcpy(b, Text(), static_cast<size_t>(length_));
  std::memcpy(b + length_, other.Text(), static_cast<size_t>(other.length_) + 1);
  delete[] buffer_;
  buffer_ = b;
  length_ = static_cast<int16_t>(total);
  count_ = static_cast<int16_t>(count_ + other.count_);
  return *this;
}

QVString& QVString::AppendCString(const char* text) { return Append(QVString(text)); }

QVString QVString::Concat(const QVString& a, const QVString& b) {
  QVString result(a);
  result.Append(b);
  return result;
}

// ---- parts -------------------------------------------------------------------

QVString QVString::Left(int32_t n) const {
  QVString s;
  if (n >= 1) s.SetBytes(Text(), n < length_ ? n : length_);
  return s;
}

QVString QVString::RightFrom(int32_t index) const {
  if (index < 0) index = 0;
  QVString s;
  if (index < length_) s.SetBytes(Text() + index, length_ - index);
  return s;
}

QVString QVString::LeftOfPointer(const char* p) const {
  const char* start = Text();
  if (p < start) return QVString();
  if (p > start + length_) return *this;
  return Left(static_cast<int32_t>(p - start));
}

QVString QVString::RightOfPointer(const char* p) const {
  const char* start = Text();
  if (p < start) return *this;
  if (p > start + length_) return QVString();
  return RightFrom(static_cast<int32_t>(p - start));
}

void QVString::FirstLineOnly() {
  if (buffer_ == nullptr) return;
  PegTabsToSpaces(buffer_);
  buffer_[PegFirstLineLength(buffer_)] = 0;
  Recount();
}

// ---- characters --------------------------------------------------------------

uint16_t QVString::CharAt(const char* p) const {
  const char* start = Text();
  if (p < start || p > start + length_) return 0;
  return DecodeCalcChar(p);
}

uint16_t QVString::LastChar() const {
  if (length_ == 0) return 0;
  const char* end = Text() + length_;
  if (length_ >= 2 && PegIsLeadByte(static_cast<uint8_t>(end[-2]))) return DecodeCalcChar(end - 2);
  return static_cast<uint8_t>(end[-1]);
}

int QVString::Contains(uint16_t code) const {
  for (const char* p = Text(); *p != 0; p += PegCharSize(p))
    if (DecodeCalcChar(p) == code) return 1;
  return 0;
}

void QVString::RemoveChar(uint16_t code) {
  if (buffer_ == nullptr) return;
  char* out = buffer_;
  for (const char* p = buffer_; *p != 0;) {
    const int n = PegCharSize(p);
    if (DecodeCalcChar(p) != code) {
      std::memmove(out, p, static_cast<size_t>(n));
      out += n;
    }
    p += n;
  }
  *out = 0;
  Recount();
}

void QVString::ReplaceCharAt(const char*& p, uint16_t code) {
  if (buffer_ == nullptr || p < buffer_ || p >= buffer_ + length_) return;
  const int old_size = PegCharSize(p);
  const int new_size = PegIsTwoByteCode(code) ? 2 : 1;
  char bytes[3];
  EncodeCalcChar(bytes, code);
  const int32_t offset = static_cast<int32_t>(p - buffer_);
  if (old_size == new_size) {
    std::memcpy(buffer_ + offset, bytes, static_cast<size_t>(new_size));
    Recount();
    p = buffer_ + offset;
    return;
  }
  const int32_t total = length_ - old_size + new_size;
  if (total > kMaxBytes) return;
  char* b = new (std::nothrow) char[static_cast<size_t>(total) + 1];
  if (b == nullptr) return;
  std::memcpy(b, buffer_, static_cast<size_t>(offset));
  std::memcpy(b + offset, bytes, static_cast<size_t>(new_size));
  std::memcpy(b + offset + new_size, buffer_ + offset + old_size,
              static_cast<size_t>(length_ - offset - old_size) + 1);
  delete[] buffer_;
  buffer_ = b;
  Recount();
  p = buffer_ + offset;
}

void QVString::ReplaceAll(uint16_t code, uint16_t new_code) {
  for (int32_t offset = 0; buffer_ != nullptr && offset < length_;) {
    const char* p = buffer_ + offset;
    if (DecodeCalcChar(p) == code) {
      ReplaceCharAt(p, new_code);
      if (buffer_ == nullptr) return;
      offset = static_cast<int32_t>(p - buffer_);
    }
    offset += PegCharSize(buffer_ + offset);
  }
}

int32_t QVString::CountChars(const char* p, int32_t n) {
  if (p == nullptr || n <= 0) return 0;
  int32_t count = 0;
  for (const char* end = p + n; p < end && *p != 0; ++count) p += PegCharSize(p);
  return count;
}

void QVString::AdvanceChars(const char*& p, int32_t n) {
  for (int32_t i = 0; i < n && p != nullptr && *p != 0; ++i) p += PegCharSize(p);
}

const char* QVString::CalcTextAdvance(const char* p, int32_t n) {
  if (n < 0) return nullptr;
  AdvanceChars(p, n);
  return p;
}

uint16_t QVString::CharCodeAt(int32_t n) const {
  if (n < 0 || n >= count_) return 0;
  return DecodeCalcChar(CharPointer(n));
}

const char* QVString::CharPointer(int32_t n) const {
  if (n < 0 || n > count_) return "";
  const char* p = Text();
  AdvanceChars(p, n);
  return p;
}

QVString QVString::LeftChars(int32_t n) const {
  if (n <= 0) return QVString();
  if (n >= count_) return *this;
  return Left(PegBytesOfChars(Text(), n));
}

QVString QVString::MidChars(int32_t n) const {
  if (n <= 0) return *this;
  if (n >= count_) return QVString();
  return RightFrom(PegBytesOfChars(Text(), n));
}

// ---- character cursor --------------------------------------------------------

void QVCharCursor::Set(uint16_t code) {
  if (p_ == nullptr || *p_ == 0) return;
  const bool two = PegIsLeadByte(static_cast<uint8_t>(p_[0])) && p_[1] != 0;
  if (PegIsTwoByteCode(code)) {
    if (!two) return;
    p_[0] = static_cast<char>(code >> 8);
    p_[1] = static_cast<char>(code & 0xFF);
  } else {
    p_[0] = static_cast<char>(code & 0xFF);
  }
}

void QVCharCursor::Advance() {
  if (p_ == nullptr) return;
  if (*p_ == 0) {
    p_ = nullptr;
    return;
  }
  p_ += PegCharSize(p_);
  if (*p_ == 0) p_ = nullptr;
}
