// BufferToSS: a long list of values pasted down one spreadsheet column in
// chunks, each a list literal of quoted values. A chunk is pasted before the
// value that would take its counted length past 6000 characters; the next
// starts in the row after the last value. In single mode each value is
// pasted by itself, unchanged, one row below the one before.
#pragma once

#include <cstdint>
#include <string>

class BufferToSS {
 public:
  // The cell text names the first cell; a text that is no cell reference
  // shows Invalid Syntax and the buffer refuses every value.
  explicit BufferToSS(const std::string& cell);
  virtual ~BufferToSS() = default;

  void SetSingleMode();
  // 0, -1 once failed (the value dropped).
  int32_t Add(const std::string& value);
  // Pastes what is pending (nothing when nothing is): 0, else -1 and the
  // buffer fails from then on.
  int32_t Flush();

  int32_t Row() const { return row_; }
  bool Failed() const { return failed_ != 0; }

 private:
  int32_t row_ = 0;
  int32_t column_ = 0;
  int32_t count_ = 0;
  int32_t length_ = 0;
  uint8_t failed_ = 0;
  int32_t limit_ = 6000;
  std::string text_ = "{";
  uint8_t single_ = 0;
};
