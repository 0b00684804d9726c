// A cursor over the comma-separated arguments of one statement: each reader
// steps to the next argument (8 when the statement has none left) and reads
// it in one of the ways of prog_arguments.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/program/interpreter/prog_arguments.h"

namespace prog {

class ProgArgs {
 public:
  explicit ProgArgs(ProgPosition* pos) : pos_(pos) {}

  // Steps to the next argument: 8 when the statement has no more.
  uint16_t Next();
  bool More() const { return !started_ || (flags_ & kArgLast) == 0; }
  // 8 when arguments are left over.
  uint16_t End() const { return More() ? 8 : 0; }

  // An expression read with the conversion of ReadExpressionArgument; 2 when
  // the argument is empty.
  uint16_t Value(NumberPair* pair, std::vector<uint8_t>* image, uint8_t* type, uint8_t conversion);
  // An expression as the kernel answers it: a number pair for a number,
  // else an image (types 5, 10, 12, 18).
  uint16_t Expression(NumberPair* pair, std::vector<uint8_t>* image, uint8_t* type);
  // A string's plain text (32 for another type).
  uint16_t String(std::string* text);
  // A finite integer (16 otherwise, 32 for another type).
  uint16_t Count(int32_t* value);
  // A variable to store into.
  uint16_t Target(VarRef* ref);
  // The argument's token text without surrounding blanks; present tells
  // whether it holds anything.
  uint16_t Raw(std::string* text, bool* present);

 private:
  ProgPosition* pos_;
  uint8_t flags_ = 0;
  bool started_ = false;
};

// The text of an image (a string without quotes) on success; 1 when a
// calculation break is pending, else 4, when the text cannot be made.
uint16_t PlainImageText(const uint8_t* image, std::string* text);
// Stores the text as a string into the variable (1 or 4 as above when the
// string cannot be made).
uint16_t StoreStringValue(const VarRef& ref, const std::string& text);

}  // namespace prog
