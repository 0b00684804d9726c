// The string commands and RandSeed. Strings are calculator text: a byte
// from 0x80 to 0xFE leads a two-byte character, which counts as one
// character. Each command reads its arguments in order and stores its
// result into the variable its target argument names.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/stored_results.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_arg_cursor.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "platform/break_poll.h"
#include "statistics/numeric/random_numbers.h"

namespace prog {
namespace {

using StringArgs = ProgArgs;

// The values jump from 0xE8FD to 0xE901, so these tokens cannot be tested as one range.
enum : uint16_t {
  kTokRandSeed = 0xE8F5,
  kTokChrToNum = 0xE8F6,
  kTokExpToStr = 0xE8F7,
  kTokNumToChr = 0xE8F8,
  kTokStrJoin = 0xE8F9,
  kTokStrCmp = 0xE8FA,
  kTokStrInv = 0xE8FB,
  kTokStrLeft = 0xE8FC,
  kTokStrLen = 0xE8FD,
  kTokStrLwr = 0xE901,
  kTokStrMid = 0xE902,
  kTokNumToStr = 0xE903,
  kTokStrRight = 0xE904,
  kTokStrRotate = 0xE905,
  kTokStrShift = 0xE906,
  kTokStrSrc = 0xE907,
  kTokStrUpr = 0xE908,
};

// A joined text reaching this many bytes is too long.
constexpr size_t kJoinLimit = 30712;
constexpr uint16_t kErrTooLong = 128;
// Only a number format that NumberFormat refuses gives this code; a text that is merely empty does
// not.
constexpr uint16_t kErrInvalidString = 112;
// 1023 is 0x3FF, the largest value CharCode can form: lead 0xEE gives the high part 3, and the
// second byte fills the low eight bits.
constexpr int32_t kLastCharCode = 1023;

// The text cut into characters (one or two bytes each).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    // When a lead byte is the last byte of the text, the substring below is cut to the one byte
    // that remains. Such a character has size 1 although its byte is 0x80 or above, a case
    // CharCode checks for.
    const uint32_t n = CharLength(reinterpret_cast<const uint8_t*>(text.c_str() + i));
    out.emplace_back(text, i, n);
    i += n;
  }
  return out;
}

// Takes count characters from the zero-based index from and stops at the end of the list. Callers
// therefore pass chars.size() as the count to mean "the rest", and a start past the end gives an
// empty text.
std::string Joined(const std::vector<std::string>& chars, size_t from, size_t count) {
  std::string out;
  for (size_t i = from; i < chars.size() && i < from + count; ++i) out += chars[i];
  return out;
}

// A character as a comparable unit: its byte, or lead and second byte.
uint32_t Unit(const std::string& c) {
  const auto lead = static_cast<uint8_t>(c[0]);
  // The casts to unsigned bytes matter: with a signed char, bytes from 0x80 up would turn
  // negative. The pair 0xEC 0x41 becomes 0xEC41, so a two-byte character ranks above every
  // one-byte character.
  return c.size() == 2 ? (lead << 8) | static_cast<uint8_t>(c[1]) : lead;
}


// Stores a whole number as a real value and returns the code of the store. StrLen, StrCmp, StrSrc
// and ChrToNum deliver their results through it.
uint16_t StoreNumber(const VarRef& ref, int32_t value) {
  NumberPair pair{};
  BcdFromInt32(value, &pair.re);
  BcdFromInt32(0, &pair.im);
  return StoreValue(&pair, nullptr, &ref, kTypeReal);
}

// One string in, one string out: StrUpr, StrLwr, StrInv.
std::string Converted(uint16_t token, const std::string& text) {
  std::vector<std::string> chars = Characters(text);
  if (token == kTokStrInv) {
    // Whole characters are reversed, not bytes, so the lead of a two-byte character stays in front
    // of its second byte.
    std::reverse(chars.begin(), chars.end());
    return Joined(chars, 0, chars.size());
  }
  const bool upper = token == kTokStrUpr;
  for (std::string& c : chars) {
    if (c.size() == 1) {
      if (upper && c[0] >= 'a' && c[0] <= 'z') c[0] = static_cast<char>(c[0] - 'a' + 'A');
      if (!upper && c[0] >= 'A' && c[0] <= 'Z') c[0] = static_cast<char>(c[0] - 'A' + 'a');
      continue;
    }
    const auto lead = static_cast<uint8_t>(c[0]);
    const auto second = static_cast<uint8_t>(c[1]);
    // Second bytes outside 0x01 to 0xDF have no case partner here and stay as they are. For the
    // others the two cases differ in the lead alone: StrUpr turns 0xED 0x41 into 0xEC 0x41, and
    // StrLwr turns it back.
    if (second < 0x01 || second > 0xDF) continue;
    if (upper && lead == 0xED) c[0] = static_cast<char>(0xEC);
    if (!upper && lead == 0xEC) c[0] = static_cast<char>(0xED);
  }
  return Joined(chars, 0, chars.size());
}

// The 1-based position of sought at or after start, 0 when absent.
int32_t Search(const std::string& text, const std::string& sought, int32_t start) {
  const std::vector<std::string> hay = Characters(text), needle = Characters(sought);
  // Without this test an empty needle would match at the first position tried.
  if (needle.empty()) return 0;
  // The start must be at least 1, which the caller checks. Adding the needle size on the left
  // avoids an unsigned subtraction that would wrap when the needle is longer than the text. For
  // "abcab", "ab" and start 2, i runs from 1, matches at 3 (3 + 2 <= 5) and gives 4.
  for (size_t i = static_cast<size_t>(start - 1); i + needle.size() <= hay.size(); ++i)
    if (std::equal(needle.begin(), needle.end(), hay.begin() + static_cast<std::ptrdiff_t>(i))) return static_cast<int32_t>(i + 1);
  return 0;
}

// Gives -1, 0 or 1. The first differing character decides; if there is none, the shorter text is
// the smaller one, so "ab" against "abc" gives -1.
int32_t Compare(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = Characters(a), y = Characters(b);
  for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (Unit(x[i]) != Unit(y[i])) return Unit(x[i]) < Unit(y[i]) ? -1 : 1;
  }
  return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

// Moves the text left for a positive count and right for a negative one, filling the gap with
// spaces so that the number of characters stays the same. "abcd" by 1 gives "bcd ", and by -1
// gives " abc".
std::string Shifted(const std::string& text, int32_t count) {
  const std::vector<std::string> chars = Characters(text);
  const auto n = static_cast<int64_t>(chars.size());
  // A count beyond the length in either direction becomes the length, which yields all spaces. The
  // clamp also keeps both substring bounds from going negative.
  const int64_t by = std::clamp<int64_t>(count, -n, n);
  if (by >= 0) return Joined(chars, static_cast<size_t>(by), chars.size()) + std::string(static_cast<size_t>(by), ' ');
  return std::string(static_cast<size_t>(-by), ' ') + Joined(chars, 0, static_cast<size_t>(n + by));
}

// Turns the text left for a positive count and right for a negative one. With "abcd", 5 reduces to
// 1 and gives "bcda"; -1 becomes 3 and gives "dabc".
std::string Rotated(const std::string& text, int32_t count) {
  const std::vector<std::string> chars = Characters(text);
  // An empty text has to leave here, because the remainder below would divide by zero.
  if (chars.empty()) return text;
  const auto n = static_cast<int64_t>(chars.size());
  int64_t by = count % n;
  // The remainder takes the sign of count, so a negative one is raised into 0 to n - 1 before it
  // serves as an index.
  if (by < 0) by += n;
  return Joined(chars, static_cast<size_t>(by), chars.size()) + Joined(chars, 0, static_cast<size_t>(by));
}

// The code of a character: 8 for a two-byte character of another lead.
uint16_t CharCode(const std::string& c, int32_t* code) {
  const auto lead = static_cast<uint8_t>(c[0]);
  if (c.size() == 1) {
    // A single byte this high is a lead whose second byte is absent at the end of the text.
    if (lead >= 0x80) return 8;
    *code = lead;
    return 0;
  }
  // The three leads 0xEC to 0xEE become the high parts 1 to 3, so 0xEC 0x41 gives 0x141, or 321.
  // CodeChar reverses this mapping; keep the two in step.
  if (lead < 0xEC || lead > 0xEE) return 8;
  *code = ((lead - 0xEC + 1) << 8) | static_cast<uint8_t>(c[1]);
  return 0;
}

// The one-character text of a code; empty when it is no character.
std::string CodeChar(int32_t code) {
  if (code < 0x80) return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
  // Codes 128 to 255 would be a lead byte standing alone, so they give no character.
  if (code < 0x100) return std::string();
  const int second = code & 0xFF;
  // This drops codes such as 256, 511 and 1023, which pass the range check of NumToChr and so
  // store an empty string instead of giving an error.
  if (second == 0 || second == 0xFF) return std::string();
  return std::string{static_cast<char>(0xEC + (code >> 8) - 1), static_cast<char>(second)};
}

// "Fix" or "Sci" in any letter case and one digit: 0 Fix, 1 Sci.
bool NumberFormat(const std::string& format, int* style, int* digits) {
  // The size test comes first because it makes format[3] a valid digit position. "Fix3" gives
  // style 0 and 3 digits; "Fix10" is refused for its length.
  if (format.size() != 4 || format[3] < '0' || format[3] > '9') return false;
  const std::string word = format.substr(0, 3);
  if (strcasecmp(word.c_str(), "fix") == 0) {
    *style = 0;
  } else if (strcasecmp(word.c_str(), "sci") == 0) {
    *style = 1;
  } else {
    return false;
  }
  *digits = format[3] - '0';
  return true;
}

// Reads the number, the format and the target up to the end of the statement before it judges the
// format, so an argument error is reported ahead of an invalid format.
uint16_t NumToStr(StringArgs& args) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  std::string format;
  VarRef ref{};
  if (uint16_t code = args.Value(&pair, &image, &type, 1)) return code;
  if (type != kTypeReal && type != kTypeComplex) return 32;
  if (uint16_t code = args.String(&format)) return code;
  if (uint16_t code = args.Target(&ref)) return code;
  if (uint16_t code = args.End()) return code;
  int style = 0, digits = 0;
  if (!NumberFormat(format, &style, &digits)) return kErrInvalidString;
  // The buffer has room for two number texts because a complex value prints both of its parts.
  char text[2 * kNumberTextSize] = {};
  if (type == kTypeReal) {
    style == 0 ? ObcdToTextFix(&pair.re, text, digits) : ObcdToTextSci(&pair.re, text, digits);
  } else {
    const CBCD z{pair.re, pair.im};
    style == 0 ? ComplexToTextFix(&z, text, digits) : ComplexToTextSci(&z, text, digits);
  }
  return StoreStringValue(ref, text);
}

// A number in the display format and digits of setup bytes 0 and 1.
void SetupNumberText(const NumberPair& pair, uint8_t type, char* out) {
  if (type == kTypeReal) {
    ObcdToTextSetup(&pair.re, out);
    return;
  }
  const CBCD z{pair.re, pair.im};
  const uint8_t digits = CasShellGetSetupFlag(1);
  switch (CasShellGetSetupFlag(0)) {
    case 1: ComplexToTextFix(&z, out, digits); break;
    case 2: ComplexToTextSci(&z, out, digits); break;
    // In this format the digits flag is a selector, not a digit count: 2 passes 3 to the
    // conversion, and any other value passes 2.
    default: ComplexToTextNormal(&z, out, digits == 2 ? 3 : 2); break;
  }
}

// Numbers are written in the format of the setup, while lists, matrices and expression images go
// through ImageToText. Other types give 32.
uint16_t ExpToStr(StringArgs& args) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  VarRef ref{};
  if (uint16_t code = args.Expression(&pair, &image, &type)) return code;
  if (type != kTypeReal && type != kTypeComplex && type != kTypeList && type != kTypeMatrix && type != kTypeImage)
    return 32;
  if (uint16_t code = args.Target(&ref)) return code;
  if (uint16_t code = args.End()) return code;
  if (type == kTypeReal || type == kTypeComplex) {
    char text[2 * kNumberTextSize] = {};
    SetupNumberText(pair, type, text);
    return StoreStringValue(ref, text);
  }
  char* shown = ImageToText(image.data(), 0);
  // No text means the conversion failed; a pending break is reported as 1, any other cause as 4.
  if (shown == nullptr) return platform::PollCalculationBreak() != 0 ? 1 : 4;
  const std::string text = shown;
  // The buffer belongs to this function, and its content has already been copied into the string.
  delete[] shown;
  return StoreStringValue(ref, text);
}

uint16_t RandSeed(StringArgs& args) {
  NumberPair pair{};
  std::vector<uint8_t> image;
  uint8_t type = 0;
  if (uint16_t code = args.Value(&pair, &image, &type, 1)) return code;
  if (uint16_t code = args.End()) return code;
  if (type != kTypeReal) return 32;
  // The fraction is taken from a copy because BcdFracPart overwrites its operand, while pair.re is
  // still needed for the conversion and the seeding.
  OBCD fraction = pair.re;
  int32_t seed = 0;
  // Only whole numbers from 0 to 9 pass; 2.5, -1 and 10 all give 16.
  if (BcdFracPart(&fraction) != 0 || !IsZeroNumber(fraction) || BcdToInt32(&pair.re, &seed) != 0 || seed < 0 ||
      seed > 9)
    return 16;
  return StatSetRandomSeed(&pair.re);
}

}  // namespace

// Handles RandSeed, NumToStr, ExpToStr and NumToChr first, since they do not begin with a string.
// For the rest, one switch reads the arguments in each command's order and a second one computes
// and stores. The End call between them ensures that a leftover argument is refused before
// anything is stored. Zero means success, any other value is the program's error code.
uint16_t ProgStringCommand(ProgPosition* pos, uint16_t token) {
  StringArgs args(pos);
  switch (token) {
    case kTokRandSeed: return RandSeed(args);
    case kTokNumToStr: return NumToStr(args);
    case kTokExpToStr: return ExpToStr(args);
    case kTokNumToChr: {
      int32_t code = 0;
      VarRef ref{};
      if (uint16_t c = args.Count(&code)) return c;
      if (uint16_t c = args.Target(&ref)) return c;
      if (uint16_t c = args.End()) return c;
      if (code < 0 || code > kLastCharCode) return 16;
      return StoreStringValue(ref, CodeChar(code));
    }
    default: break;
  }
  // The rest start with a string.
  std::string text, other;
  VarRef ref{};
  // The 1 is the default for an omitted count: StrSrc starts at the first character, ChrToNum
  // reads the first one, and StrShift and StrRotate move by one.
  int32_t count = 1, extra = 0;
  bool hasExtra = false;
  if (uint16_t code = args.String(&text)) return code;
  switch (token) {
    case kTokStrJoin:
    case kTokStrCmp:
      if (uint16_t code = args.String(&other)) return code;
      if (uint16_t code = args.Target(&ref)) return code;
      break;
    case kTokStrSrc:
      if (uint16_t code = args.String(&other)) return code;
      if (uint16_t code = args.Target(&ref)) return code;
      if (args.More())
        if (uint16_t code = args.Count(&count)) return code;
      break;
    case kTokStrLeft:
    case kTokStrRight:
      if (uint16_t code = args.Count(&count)) return code;
      if (uint16_t code = args.Target(&ref)) return code;
      break;
    case kTokStrMid:
      if (uint16_t code = args.Count(&count)) return code;
      if (uint16_t code = args.Target(&ref)) return code;
      if (args.More()) {
        if (uint16_t code = args.Count(&extra)) return code;
        // The flag separates an omitted length, which takes the rest of the text, from a length of
        // 0, which gives an empty string.
        hasExtra = true;
      }
      break;
    case kTokChrToNum:
    case kTokStrShift:
    case kTokStrRotate:
      if (uint16_t code = args.Target(&ref)) return code;
      if (args.More())
        if (uint16_t code = args.Count(&count)) return code;
      break;
    default:
      if (uint16_t code = args.Target(&ref)) return code;
      break;
  }
  if (uint16_t code = args.End()) return code;
  const std::vector<std::string> chars = Characters(text);
  const auto length = static_cast<int32_t>(chars.size());
  switch (token) {
    case kTokStrJoin:
      // The limit counts bytes, not characters: 30711 bytes in total still fit, 30712 give the
      // error.
      if (text.size() + other.size() >= kJoinLimit) return kErrTooLong;
      return StoreStringValue(ref, text + other);
    case kTokStrLen: return StoreNumber(ref, length);
    case kTokStrCmp: return StoreNumber(ref, Compare(text, other));
    case kTokStrSrc:
      if (count < 1) return 16;
      return StoreNumber(ref, Search(text, other, count));
    case kTokStrLeft:
      if (count < 0) return 16;
      return StoreStringValue(ref, Joined(chars, 0, static_cast<size_t>(count)));
    case kTokStrRight:
      if (count < 0) return 16;
      // "abcde" with count 2 starts at index 3 and gives "de". A count above the length is held at
      // index 0 and gives the whole text.
      return StoreStringValue(ref, Joined(chars, static_cast<size_t>(std::max(0, length - count)), chars.size()));
    case kTokStrMid:
      if (count < 1 || (hasExtra && extra < 0)) return 16;
      // "abcde" with start 2 and length 3 takes indexes 1 to 3, "bcd". A start past the end gives
      // an empty string, not an error.
      return StoreStringValue(ref, Joined(chars, static_cast<size_t>(count - 1),
                                   hasExtra ? static_cast<size_t>(extra) : chars.size()));
    case kTokChrToNum: {
      if (count < 1) return 16;
      // A position past the end stores 0, and this test must come before the indexing below.
      if (count > length) return StoreNumber(ref, 0);
      int32_t code = 0;
      if (uint16_t c = CharCode(chars[static_cast<size_t>(count - 1)], &code)) return c;
      return StoreNumber(ref, code);
    }
    case kTokStrShift: return StoreStringValue(ref, Shifted(text, count));
    case kTokStrRotate: return StoreStringValue(ref, Rotated(text, count));
    case kTokStrUpr:
    case kTokStrLwr:
    case kTokStrInv: return StoreStringValue(ref, Converted(token, text));
    // A token that no case knows still has its string and target read before this error is given.
    default: return 2;
  }
}

}  // namespace prog
