/*
 * Draws pseudo-random decimals by reading the stored seed and state, advancing the state by one or
 * two StatRandomStep calls and writing it back. StatRandomDraw sits on top and stretches a draw
 * over an integer range, while StatXor32 and the two bit conversions do the masking for the step.
 * The two stored variables tie the calls together: StatSetRandomSeed and StatRandomReset overwrite
 * them, so the next draw begins a new sequence.
 */
#include "statistics/numeric/random_numbers.h"

#include "storage/memory/main_memory.h"

#include "platform/calendar_clock.h"
#include "statistics/core/decimal_names.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr char kSystem[] = "system";
constexpr uint16_t kInvalidRange = 28;

const OBCD& Multiplier() {
  static const OBCD v = StatDecimal("16807");
  return v;
}
const OBCD& Modulus() {
  static const OBCD v = StatDecimal("2147483647");
  return v;
}
const OBCD& TwoTo32() {
  static const OBCD v = StatDecimal("4294967296");
  return v;
}

bool IsInteger(const OBCD& x) {
  OBCD whole = x;
  BcdIntPart(&whole);
  return StatEqual(whole, x);
}

// Keeps the two lowest decimal digits, tens in the high nibble: 37 becomes 0x37.
uint8_t Packed(uint32_t v) { return static_cast<uint8_t>(((v / 10 % 10) << 4) | (v % 10)); }

// The clock number: 0.d1 followed by min, hr, day, sec, min, hr, day as two
// decimal digits each, d1 = 1 + (sec mod 9), so every field keeps its place
// and the number is a valid decimal of 15 digits.
OBCD ClockNumber(const platform::CalendarTime& t) {
  OBCD x{};
  // b[0] holds one digit and b[1] to b[7] two each. Minute 25, hour 14, day 9 and second 37 give
  // the lead digit 1 + 37 mod 9 = 2 and the number 0.225140937251409.
  x.b[0] = static_cast<uint8_t>(1 + t.second % 9);
  const uint32_t fields[7] = {t.minute, t.hour, t.day, t.second, t.minute, t.hour, t.day};
  for (int i = 0; i < 7; ++i) x.b[1 + i] = Packed(fields[i]);
  static const OBCD tenth = StatDecimal("0.1");
  BcdSetWordOf(&x, BcdWordOf(&tenth));
  return x;
}

// With a started clock-seeded state, folds the clock and the busy counter
// into r at r's own decimal scale.
void MixClock(OBCD* r, OBCD clock) {
  uint32_t periods = BusyPeriodCount();
  OBCD c = StatDecimal("1");
  OBCD count{};
  BcdFromInt32(static_cast<int32_t>(periods == 0 ? 7 : periods % 2000000000), &count);
  BcdDivide(&c, &count);
  // The reciprocal's last two digits move up to places 2 and 3, ahead of the cut to five digits
  // below.
  c.b[1] = c.b[7];
  uint16_t word = BcdWordOf(r);
  BcdSetWordOf(&c, word);
  BcdAdd(&clock, &c);
  BcdSetWordOf(&clock, word);
  for (int i = 3; i < 8; ++i) clock.b[i] = 0;
  BcdAdd(r, &clock);
  // A carry may have raised the exponent; the old word brings r back to its scale, so 0.9 + 0.2 =
  // 1.1 is kept as 0.11.
  BcdSetWordOf(r, word);
}

// Mantissa digits 11 to 15 cleared (truncation to 10 digits).
void TruncateToTenDigits(OBCD* x) {
  if (!StatIsFinite(*x)) return;
  // b[0] to b[4] hold nine digits, so the high nibble of b[5] is the tenth and last one kept.
  x->b[5] &= 0xF0;
  x->b[6] = 0;
  x->b[7] = 0;
}

uint16_t Fail(uint16_t code, OBCD* out) { return static_cast<uint16_t>(BcdSetError(code, out)); }

}  // namespace

// x is used up: each pass replaces it by its halved integer part, and on success it ends at 0.
uint16_t StatToBits32(OBCD* x, int16_t bits[32]) {
  static const OBCD high = StatDecimal("2147483647"), low = StatDecimal("-2147483648");
  if (!StatIsFinite(*x) || StatGreater(*x, high) || StatLess(*x, low)) return Fail(kInvalidRange, x);
  // Adding 2^32 turns a negative number into its bit pattern: -1 becomes 4294967295, whose 32 bits
  // are all 1.
  if (BcdSign(x) == 2) BcdAdd(x, &TwoTo32());
  const OBCD two = StatDigit(2);
  for (int i = 0; i < 32; ++i) {
    bits[i] = 0;
    if (BcdSign(x) != 4) continue;
    OBCD q = StatQuotient(*x, two);
    BcdIntPart(&q);
    // The remainder of the halving is the bit: 6 leaves 0, then 3 leaves 1, then 1 leaves 1.
    OBCD bit = StatDifference(*x, StatProduct(q, two));
    BcdToInt16(&bit, &bits[i]);
    *x = q;
  }
  return 0;
}

uint16_t StatFromBits32(const int16_t bits[32], OBCD* x) {
  OBCD acc = StatDigit(0);
  const OBCD two = StatDigit(2), one = StatDigit(1);
  uint16_t status = 0;
  for (int i = 31; i >= 0; --i) {
    status = BcdMultiply(&acc, &two);
    if (bits[i] != 0) status = BcdAdd(&acc, &one);
    if (status != 0) break;
  }
  // A value above 2^31 - 1 has its top bit set and stands for a negative number: 4294967295 -
  // 4294967296 = -1.
  if (status == 0 && StatGreater(acc, Modulus())) status = BcdSubtract(&acc, &TwoTo32());
  *x = acc;
  return status;
}

// The first conversion uses up a before b is copied, so the two must be different records. On
// failure a receives the error value of the operand that failed.
uint16_t StatXor32(OBCD* a, const OBCD* b) {
  int16_t bitsA[32], bitsB[32];
  if (uint16_t code = StatToBits32(a, bitsA)) return code;
  OBCD other = *b;
  if (uint16_t code = StatToBits32(&other, bitsB)) {
    *a = other;
    return code;
  }
  for (int i = 0; i < 32; ++i) bitsA[i] = (bitsA[i] != 0) != (bitsB[i] != 0) ? 1 : 0;
  return StatFromBits32(bitsA, a);
}

uint16_t StatRandomStep(const OBCD* seed, OBCD* state, OBCD* value) {
  if (StatIsError(*seed)) {
    *value = *seed;
    return BcdErrorCode(seed);
  }
  OBCD s = *seed;
  if (BcdTestZero(&s) == 1) {
    *value = StatDigit(0);
    *state = StatDigit(0);
    return 0;
  }
  static const OBCD mask = StatDecimal("123459876"), q = StatDecimal("127773"), r = StatDecimal("2836");
  OBCD i{};
  // The form of the state selects the start: -1 masks the seed, another integer is masked itself,
  // and a fraction is an earlier result scaled back by the modulus.
  if (StatEqual(*state, StatDecimal("-1"))) {
    i = *seed;
    if (uint16_t code = StatXor32(&i, &mask)) return *value = i, code;
  } else if (IsInteger(*state)) {
    i = *state;
    if (uint16_t code = StatXor32(&i, &mask)) return *value = i, code;
  } else {
    i = StatProduct(*state, Modulus());
  }
  if (StatIsError(i)) return *value = i, BcdErrorCode(&i);
  if (BcdSign(&i) == 2) return Fail(kStatIncorrectArgument, value);
  // With seed 1 the mask gives i = 123459877, so k = 966 and the remainder is 31159. Then
  // 31159·16807 - 966·2836 = 520949737, and the value is about 0.242586.
  OBCD k = StatQuotient(i, q);
  BcdIntPart(&k);
  OBCD t = StatNegated(StatDifference(StatProduct(k, q), i));
  BcdMultiply(&t, &Multiplier());
  i = StatDifference(t, StatProduct(k, r));
  // The difference can fall below 0; one modulus added brings it back into range.
  if (BcdSign(&i) == 2) BcdAdd(&i, &Modulus());
  OBCD reciprocal = StatQuotient(StatDigit(1), Modulus());
  *value = i;
  uint16_t status = BcdMultiply(value, &reciprocal);
  *state = *value;
  return status;
}

uint16_t StatRandom(OBCD* value) {
  OBCD s{}, r{};
  int32_t seedRead = McsReadNumberVariable(kSystem, kStatSeedName, &s);
  int32_t stateRead = McsReadNumberVariable(kSystem, kStatRandResultName, &r);
  // A memory that never had the Random reset (neither variable exists yet)
  // starts as right after it, rather than failing every draw.
  if (seedRead == kMcsItemNotFound && stateRead == kMcsItemNotFound) {
    StatRandomReset();
    seedRead = McsReadNumberVariable(kSystem, kStatSeedName, &s);
    stateRead = McsReadNumberVariable(kSystem, kStatRandResultName, &r);
  }
  // Only when both variables are missing does the reset above apply; a single missing one ends
  // here.
  if (seedRead != 0 || stateRead != 0) return Fail(kStatMemory, value);
  const bool fresh = StatEqual(r, StatDecimal("-1"));
  if (BcdTestZero(&s) != 1) {
    if (fresh) {
      // A new sequence drops the first step's value, so the caller receives the second.
      if (uint16_t code = StatRandomStep(&s, &r, value)) return code;
    }
  } else {
    platform::CalendarTime now = platform::ReadCalendarTime();
    uint32_t bits = now.second | now.minute;
    // A zero seed would make the step answer 0 and stick at state 0.
    BcdFromInt32(static_cast<int32_t>(bits == 0 ? 1 : bits), &s);
    OBCD clock = ClockNumber(now);
    if (fresh) {
      // The clock number is a fraction, so the step scales it by the modulus without masking; all
      // that matters of s here is that it is not zero.
      r = clock;
      if (uint16_t code = StatRandomStep(&s, &r, value)) return code;
    } else {
      MixClock(&r, clock);
    }
  }
  if (uint16_t code = StatRandomStep(&s, &r, value)) return code;
  // Only the answer is shortened; r is stored with its full digits, so the sequence does not
  // depend on this cut.
  TruncateToTenDigits(value);
  if (McsCreateNumberVariable(kSystem, kStatRandResultName, &r) != 0) return Fail(kStatMemory, value);
  return 0;
}

uint16_t StatRandomDraw(uint16_t mode, const OBCD* a, const OBCD* b, OBCD* value) {
  if (mode != 1) return StatRandom(value);
  if (!StatIsFinite(*a) || !StatIsFinite(*b) || !StatLess(*a, *b) || !IsInteger(*a) || !IsInteger(*b) ||
      BcdGetExponent(a) >= 10 || BcdGetExponent(b) >= 10)
    return Fail(kStatIncorrectArgument, value);
  // The width counts both ends: for 1 to 6 it is 6, and a draw of 0.25 gives 0.25·6 + 1 = 2.5,
  // hence 2.
  OBCD w = StatDifference(StatSum(StatDigit(1), *b), *a);
  if (uint16_t code = StatRandom(value)) return code;
  BcdMultiply(value, &w);
  BcdAdd(value, a);
  return BcdIntg(value);
}

uint16_t StatSetRandomSeed(OBCD* x) {
  if (StatIsError(*x)) return BcdErrorCode(x);
  if (!StatIsFinite(*x) || BcdSign(x) == 2 || StatGreater(*x, StatDigit(9)) || !IsInteger(*x))
    return Fail(kStatIncorrectArgument, x);
  OBCD notStarted = StatDecimal("-1");
  if (McsCreateNumberVariable(kSystem, kStatSeedName, x) != 0 ||
      McsCreateNumberVariable(kSystem, kStatRandResultName, &notStarted) != 0)
    return Fail(kStatMemory, x);
  return 0;
}

void StatRandomReset() {
  OBCD zero = StatDigit(0), notStarted = StatDecimal("-1");
  if (McsCreateNumberVariable(kSystem, kStatSeedName, &zero) == 0)
    McsCreateNumberVariable(kSystem, kStatRandResultName, &notStarted);
}
