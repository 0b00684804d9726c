// Base-N literals, 32-bit patterns, bitwise operators and result texts.
#include <cctype>
#include <cstring>

#include "algebra/numbers/base_n/base_n.h"

namespace {

// Letters count in either case, and the result is not measured against a base: callers reject d >=
// base themselves, so '9' gives 9 even while an octal text is being read.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

char SuffixOf(int base) {
  switch (base) {
    case 2: return 'b';
    case 8: return 'o';
    case 16: return 'h';
    default: return 'd';
  }
}

// The magnitude of a big integer of at most 8 bytes.
bool Magnitude(const BigInt* b, uint64_t* out) {
  // A failure leaves *out untouched, so callers must test the result before using it.
  if (BigIntIsSpecial(b) || b->length > 8) return false;
  uint64_t m = 0;
  // The bytes lie least significant first, so the loop runs down from the top one: the bytes 34 12
  // (hex) give 0x12, then 0x1234.
  for (uint32_t i = b->length; i-- > 0;) m = (m << 8) | BigIntMag(b)[i];
  *out = m;
  return true;
}

// The value when it lies in the signed 32-bit window.
bool WindowValue(const BigInt* b, int32_t* out) {
  uint64_t m = 0;
  if (!Magnitude(b, &m)) return false;
  const bool negative = BigIntIsNegative(b);
  // The window is lopsided, as in two's complement: the magnitude 2147483648 passes with a minus
  // sign and fails without one.
  if (m > (negative ? 2147483648ull : 2147483647ull)) return false;
  *out = static_cast<int32_t>(negative ? -static_cast<int64_t>(m) : static_cast<int64_t>(m));
  return true;
}

// Digits of one base, the base's own suffix allowed as the last character.
BigInt* ReadLiteral(const char* text, int base, int* code) {
  size_t n = std::strlen(text);
  // Just one suffix letter is dropped, so "101b" in base 2 reads as 101. In base 16 the suffix is
  // h, which leaves a final b or d to count as a digit.
  if (n > 0 && std::tolower(static_cast<unsigned char>(text[n - 1])) == SuffixOf(base)) --n;
  BigInt* value = BigIntFromByte(0);
  for (size_t i = 0; i < n; ++i) {
    const int d = DigitValue(text[i]);
    if (d < 0 || d >= base) {
      BigIntFree(value);
      *code = kBaseNSyntax;
      return BigIntFromByte(0);
    }
    // Each step moves the digits read so far up one place: "1F" in base 16 goes 0, 1, then 1 * 16
    // + 15 = 31.
    value = BigIntAddByte(BigIntMultiplyByte(value, static_cast<uint8_t>(base)), static_cast<uint8_t>(d));
    if (BigIntIsSpecial(value)) {
      BigIntFree(value);
      *code = kBaseNRange;
      return BigIntFromByte(0);
    }
  }
  return value;
}

BigInt* ReadPattern(const char* text, int base, int* code) {
  BigInt* value = ReadLiteral(text, base, code);
  // *code must be 0 on entry, because a successful read does not write it and an old error would
  // skip the conversion to a pattern.
  return *code != 0 ? value : BigIntTo32BitPattern(value, code);
}

}  // namespace

BigInt* BinLiteralToBigInt(const char* text, int* code) { return ReadPattern(text, 2, code); }
BigInt* OctLiteralToBigInt(const char* text, int* code) { return ReadPattern(text, 8, code); }
// Decimal text skips the pattern step: "4294967295" keeps its value here, while hexadecimal
// "FFFFFFFF" becomes -1.
BigInt* DecLiteralToBigInt(const char* text, int* code) { return ReadLiteral(text, 10, code); }
BigInt* HexLiteralToBigInt(const char* text, int* code) { return ReadPattern(text, 16, code); }

BigInt* BaseDigitsToBigInt(const char* text, int from, int* code) {
  // Empty text needs its own test, since the digit loop below would run zero times and yield 0. No
  // suffix letter is dropped here either.
  if (*text == '\0') {
    *code = kBaseNSyntax;
    return BigIntFromByte(0);
  }
  BigInt* value = BigIntFromByte(0);
  for (const char* p = text; *p != '\0'; ++p) {
    const int d = DigitValue(*p);
    if (d < 0 || d >= from) {
      BigIntFree(value);
      *code = kBaseNSyntax;
      return BigIntFromByte(0);
    }
    value = BigIntAddByte(BigIntMultiplyByte(value, static_cast<uint8_t>(from)), static_cast<uint8_t>(d));
    if (BigIntIsSpecial(value)) {
      BigIntFree(value);
      *code = kBaseNRange;
      return BigIntFromByte(0);
    }
  }
  return BigIntTo32BitPattern(value, code);
}

// Takes over value, which is either handed back or freed and replaced, so the caller must go on
// with the returned pointer.
BigInt* BigIntTo32BitPattern(BigInt* value, int* code) {
  if (BigIntIsNegative(value)) return value;
  uint64_t m = 0;
  if (!Magnitude(value, &m) || m > 4294967295ull) {
    BigIntFree(value);
    *code = kBaseNRange;
    return BigIntFromByte(0);
  }
  if (m < 2147483648ull) return value;
  BigIntFree(value);
  // With the top bit set, the pattern stands for m - 2^32: 80000000 (hex) gives -2147483648 and
  // FFFFFFFF gives -1.
  return BigIntFromInt32(static_cast<int32_t>(static_cast<int64_t>(m) - 4294967296ll));
}

// An out-of-range value is reported but still returned unchanged, unlike the readers above, which
// swap it for 0.
BigInt* BigIntInt32Check(BigInt* value, int* outOfRange) {
  int32_t v = 0;
  *outOfRange = WindowValue(value, &v) ? 0 : 1;
  return value;
}

// Both operands are freed on every path, so a and b must be separate objects; x and y hold their
// values by then.
BigInt* BigIntBitwise(BigInt* a, BigInt* b, BaseNOp op, int* code) {
  int32_t x = 0, y = 0;
  const bool inWindow = WindowValue(a, &x) && WindowValue(b, &y);
  BigIntFree(a);
  BigIntFree(b);
  if (!inWindow) {
    *code = kBaseNSyntax;
    return BigIntFromByte(0);
  }
  // The binary texts of the two patterns aligned at their last digits: and
  // keeps the shorter length, or and xor keep the longer one's extra digits,
  // which is the bitwise operation on the 32-bit patterns.
  const uint32_t u = static_cast<uint32_t>(x), v = static_cast<uint32_t>(y);
  const uint32_t r = op == BaseNOp::kAnd ? (u & v) : op == BaseNOp::kOr ? (u | v) : (u ^ v);
  return BigIntFromInt32(static_cast<int32_t>(r));
}

int BigIntToBaseText(const BigInt* value, std::string& out, int base) {
  int32_t v = 0;
  if (!WindowValue(value, &v)) return kBaseNRange;
  if (base == 10) {
    out = std::to_string(v);
    return kBaseNOk;
  }
  // The unsigned view writes negatives as their pattern, so -1 in base 16 gives FFFFFFFF, while
  // base 10 above keeps the minus sign.
  uint32_t u = static_cast<uint32_t>(v);
  std::string digits;
  // The body runs at least once, so that 0 is written as "0" and not as an empty text.
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[u % static_cast<uint32_t>(base)]);
    u /= static_cast<uint32_t>(base);
  } while (u != 0);
  out = digits;
  return kBaseNOk;
}

int BigIntToBaseTextSuffixed(const BigInt* value, std::string& out, int base) {
  std::string text;
  // Writing to a local text first keeps out unchanged when an error is returned.
  if (int code = BigIntToBaseText(value, text, base); code != 0) return code;
  const size_t n = text.size();
  if ((base == 2 && n > 32) || (base == 8 && (n > 12 || (n == 11 && text[0] >= '4'))) || (base == 16 && n > 8))
    return kBaseNRange;
  out = text + SuffixOf(base);
  return kBaseNOk;
}
