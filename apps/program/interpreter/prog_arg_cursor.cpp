/*
 * Walks the arguments of one statement in order. Each reader calls Next, which steps over the
 * comma the previous read stopped at, and then lets a function of prog_arguments.cpp read up to
 * the next comma or terminator and note in flags_ whether that argument was the last. The readers
 * therefore have to be called in the order of the arguments, one call for each.
 */
#include "apps/program/interpreter/prog_arg_cursor.h"

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/runtime/shell_services.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "platform/break_poll.h"

namespace prog {
namespace {

// The longest argument text an expression is read from.
constexpr uint32_t kRawLimit = 4096;

}  // namespace

// The first call only notes the start, because the position already stands on the first argument.
// For "A,B" the second call skips the comma, and the third finds kArgLast set by the read of B and
// answers 8.
uint16_t ProgArgs::Next() {
  if (!started_) {
    started_ = true;
    return 0;
  }
  if (flags_ & kArgLast) return 8;
  SkipCharacter(pos_);
  return 0;
}

uint16_t ProgArgs::Value(NumberPair* pair, std::vector<uint8_t>* image, uint8_t* type, uint8_t conversion) {
  if (uint16_t code = Next()) return code;
  image->assign(kLineResultLimit, 0);
  if (uint16_t code = ReadExpressionArgument(pos_, pair, image->data(), type, &flags_, conversion)) return code;
  return (flags_ & kArgPresent) ? 0 : 2;
}

// Takes the text first and evaluates it with approximate 2, so the setup decides between an exact
// and an approximate answer and no conversion follows, unlike in Value.
uint16_t ProgArgs::Expression(NumberPair* pair, std::vector<uint8_t>* image, uint8_t* type) {
  std::string text;
  bool present = false;
  if (uint16_t code = Raw(&text, &present)) return code;
  if (!present) return 2;
  image->assign(kLineResultLimit, 0);
  return EvaluateText(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), pair,
                      image->data(), kLineResultLimit, type, 2, kLineResultLimit);
}

uint16_t PlainImageText(const uint8_t* image, std::string* text) {
  char* plain = CasImageToString(image, 1);
  if (plain == nullptr) return platform::PollCalculationBreak() != 0 ? 1 : 4;
  *text = plain;
  return 0;
}

uint16_t StoreStringValue(const VarRef& ref, const std::string& text) {
  uint8_t* image = CasStringToImage(text.c_str());
  if (image == nullptr) return platform::PollCalculationBreak() != 0 ? 1 : 4;
  // The string is copied into its own buffer before StoreValue calls into the kernel again.
  const std::vector<uint8_t> copy(image, image + ImageBytes(image));
  return StoreValue(nullptr, copy.data(), &ref, kTypeString);
}

uint16_t ProgArgs::String(std::string* text) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  if (uint16_t code = Value(&pair, &image, &type, 1)) return code;
  if (type != kTypeString) return 32;
  return PlainImageText(image.data(), text);
}

// Reads with conversion 1, so an exact image that has a numeric value counts as a number. 3 gives
// 3, while 2.5 leaves a fraction and gives 16, as does a number BcdToInt32 refuses.
uint16_t ProgArgs::Count(int32_t* value) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  if (uint16_t code = Value(&pair, &image, &type, 1)) return code;
  if (type != kTypeReal) return 32;
  OBCD fraction = pair.re;
  if (BcdFracPart(&fraction) != 0 || !IsZeroNumber(fraction)) return 16;
  return BcdToInt32(&pair.re, value) != 0 ? 16 : 0;
}

uint16_t ProgArgs::Target(VarRef* ref) {
  if (uint16_t code = Next()) return code;
  uint32_t length = 0;
  if (uint16_t code = ReadNameArgument(pos_, ref, &flags_, kRefStore, &length)) return code;
  // ReadNameArgument takes an empty argument as success with a zeroed reference; a store needs a
  // name, so it becomes error 2 here.
  return length == 0 ? 2 : 0;
}

uint16_t ProgArgs::Raw(std::string* text, bool* present) {
  if (uint16_t code = Next()) return code;
  std::vector<char> buffer(kRawLimit, 0);
  uint32_t length = 0;
  if (uint16_t code = ReadRawArgument(pos_, buffer.data(), kRawLimit, &length, &flags_)) return code;
  text->assign(buffer.data(), length);
  *present = (flags_ & kArgPresent) != 0;
  return 0;
}

}  // namespace prog
