// Making, inspecting and converting numbers.
#include "numbers/obcd.h"

#include <cstring>

#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/operation_steps.h"

using namespace bcd_steps;

namespace {

// Writes all 12 bytes: the eight digit bytes, reserved bytes 0, the word.
void SetRecord(OBCD* out, const uint8_t (&digits)[8], uint16_t word) {
  // Byte 0 holds the first digit in its low half, bytes 1 to 7 two digits each, 15 in all; the
  // point follows the first digit.
  std::memcpy(out->b, digits, 8);
  out->b[8] = 0;
  out->b[9] = 0;
  BcdSetWordOf(out, word);
}

// The integer limits, as the range tests of the integer conversions see them.
const uint8_t kInt16MaxDigits[8] = {0x03, 0x27, 0x67, 0, 0, 0, 0, 0};
// The negative limit is one larger in magnitude, -32768 against 32767, so each end needs its own
// record.
const uint8_t kInt16MinDigits[8] = {0x03, 0x27, 0x68, 0, 0, 0, 0, 0};
const uint8_t kInt32MaxDigits[8] = {0x02, 0x14, 0x74, 0x83, 0x64, 0x70, 0, 0};
const uint8_t kInt32MinDigits[8] = {0x02, 0x14, 0x74, 0x83, 0x64, 0x80, 0, 0};

// Status of an integer conversion up to the truncation: the error code, 8 for
// a value that is not finite, 16 outside [min, max]; 0 when x fits. On 0,
// *whole holds x truncated toward zero.
uint16_t PrepareIntegerConversion(const OBCD* x, const OBCD* max, const OBCD* min, OBCD* whole) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  if (BcdEngineClassify(x) != kBcdClassFinite) return kBcdErrInfinite;
  // x is compared with its fraction still on, so 32767.5 gives kBcdErrRange although it would
  // truncate to 32767.
  if (BcdEngineCompare(x, max) == kBcdRelGreater) return kBcdErrRange;
  if (BcdEngineCompare(x, min) == kBcdRelLess) return kBcdErrRange;
  *whole = *x;
  RunUnrounded(whole, BcdEngineIntPart);
  return 0;
}

}  // namespace

uint16_t BcdClassify(const OBCD* x) { return static_cast<uint16_t>(BcdEngineClassify(x)); }

bool BcdHasDecimalDigits(const OBCD* x) {
  // Special values are told by byte 0 and, for infinities, the word; their other bytes may be left
  // over from an earlier number and prove nothing.
  if (BcdKindOf(x) != kBcdKindFinite) return true;
  return BcdDigitsDecimal(BcdLoadDigits(x)) && BcdWordDecimal(BcdWordOf(x));
}

// The code read back is the low byte of the error word.
uint16_t BcdErrorCode(const OBCD* x) { return static_cast<uint16_t>(BcdEngineErrorCode(x) & 0xFF); }

// The stored code is cut to 16 bits but the returned one is not: 0x10005 stores 5 and returns
// 0x10005.
uint32_t BcdSetError(uint32_t code, OBCD* out) {
  MakeError(out, static_cast<uint16_t>(code));
  return code;
}

int16_t BcdGetExponent(const OBCD* x) {
  // 5000 can't be mistaken for a real exponent, which stays within -999 to 999.
  if (BcdEngineClassify(x) != kBcdClassFinite) return 5000;
  // Zero's word is 0, which would read as -1000 on the scale where 0x1000 is exponent 0.
  if (BcdEngineTestZero(x) == kBcdRelEqual) return 0;
  uint16_t word = BcdWordOf(x);
  return BcdEngineExponentValue(&word);
}

uint16_t BcdNormalize(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdClassify(x);
  if (klass == kBcdClassFinite) {
    BcdEngineNormalize(x);
  } else if (!IsInfinity(klass)) {
    MakeUndefined(x);
  }
  return 0;
}

uint16_t BcdFromDigit(uint16_t n, OBCD* out) {
  if (n > 10) return MakeError(out, kBcdErrRange);
  std::memset(out->b, 0, sizeof out->b);
  if (n == 0) return 0;
  out->b[0] = static_cast<uint8_t>(n == 10 ? 1 : n);
  // 10 is digit 1 with exponent 1, hence 0x1001; zero has left above with its word still 0.
  BcdSetWordOf(out, n == 10 ? 0x1001 : 0x1000);
  return 0;
}

uint16_t BcdFromInt16(int16_t n, OBCD* out) {
  BcdEngineFromInt16(n, out);
  return 0;
}

uint16_t BcdFromInt32(int32_t n, OBCD* out) {
  BcdEngineFromInt32(n, out);
  return 0;
}

uint16_t BcdToInt16(const OBCD* x, int16_t* out) {
  OBCD max, min, whole;
  SetRecord(&max, kInt16MaxDigits, 0x1004);
  SetRecord(&min, kInt16MinDigits, 0x6004);
  uint16_t status = PrepareIntegerConversion(x, &max, &min, &whole);
  if (status == 0) BcdEngineToInt16(&whole, out);
  return status;
}

uint16_t BcdToInt32(const OBCD* x, int32_t* out) {
  OBCD max, min, whole;
  SetRecord(&max, kInt32MaxDigits, 0x1009);
  SetRecord(&min, kInt32MinDigits, 0x6009);
  uint16_t status = PrepareIntegerConversion(x, &max, &min, &whole);
  if (status == 0) BcdEngineToInt32(&whole, out);
  return status;
}

// The other eleven bytes keep their old contents, so two TRUE records may differ byte for byte;
// compare classes instead.
void BcdSetTrue(OBCD* out) { out->b[0] = 0x90; }
void BcdSetFalse(OBCD* out) { out->b[0] = 0xA0; }
void BcdSetPlusInfinity(OBCD* out) { MakeInfinity(out, false); }
void BcdSetMinusInfinity(OBCD* out) { MakeInfinity(out, true); }
void BcdSetUndefined(OBCD* out) { MakeUndefined(out); }
void BcdSetZero(OBCD* out) { std::memset(out->b, 0, sizeof out->b); }

// 0.5 is 5 × 10^-1, and the word counts in decimal digits, so one step below 0x1000 is 0x0999.
void BcdSetHalf(OBCD* out) { SetRecord(out, {0x05, 0, 0, 0, 0, 0, 0, 0}, 0x0999); }
void BcdSetInt16Max(OBCD* out) { SetRecord(out, kInt16MaxDigits, 0x1004); }
// Pi, its double and its half carry 14 digits and a final 0, so doubling or halving this pi gives
// the other two exactly; e uses all 15.
void BcdSetPi(OBCD* out) { SetRecord(out, {0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x80}, 0x1000); }
void BcdSetTwoPi(OBCD* out) { SetRecord(out, {0x06, 0x28, 0x31, 0x85, 0x30, 0x71, 0x79, 0x60}, 0x1000); }
void BcdSetHalfPi(OBCD* out) { SetRecord(out, {0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x90}, 0x1000); }
void BcdSetE(OBCD* out) { SetRecord(out, {0x02, 0x71, 0x82, 0x81, 0x82, 0x84, 0x59, 0x05}, 0x1000); }
