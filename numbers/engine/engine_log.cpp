// Built-in logarithms: log10 x, ln x, log10(1 + x) and ln(1 + x) on 23-digit
// work numbers, by pseudo-division against the table of log10(1 + 10^-k).
//
// The kernel multiplies a starting product P by factors 1 + 10^-k, as often
// as each fits, until P approaches a target from below; the counts q_k are
// the digits of the logarithm of target / P in the base of those factors,
// and summing q_k x log10(1 + 10^-k) from the table gives log10(target / P)
// with no series and no cancellation.
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/engine/engine_log_table.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

constexpr int kQuotientDigits = 23;
constexpr BcdWide kOne = static_cast<BcdWide>(1) << 88;  // 1 at position 1
constexpr BcdWide kTen = static_cast<BcdWide>(1) << 92;  // 1 at position 0

// log10(target / P) x 10^(k0 + 1) for Y = (target - P) x 10^k0 with a
// non-zero units digit (positions as in the accumulators; Y may carry up to
// three integer digits and keeps all of them).
BcdDigits LogKernel(BcdWide y, BcdWide p, int k0) {
  BcdKernelState s = {y, p, 0, k0, 0, kBcdWideMask};
  uint8_t q[kQuotientDigits];
  for (uint8_t& digit : q) {
    s.digit_word = 0;
    BcdKernelPseudoDivideStep(&s);  // one digit (loop 0), k advances
    digit = static_cast<uint8_t>(s.digit_word);
  }
  // Sum the table entries from the last digit back to the first, each
  // partial sum cut at position 23.
  BcdKernelState a = {0, 0, 0, 0, 1, kBcdWideMask};
  int index = k0 + kQuotientDigits - 1;
  for (int j = kQuotientDigits - 1; j >= 0; --j) {
    a.digit_word = q[j];
    a.loop = 1;
    BcdKernelTableAccumulate(&a, kLog10StepTable, &index);
  }
  return static_cast<BcdDigits>(a.x) & kBcdDigitsMask;
}

// x := log10(target / P) from the kernel: its digits with exponent -(k0 + 1),
// normalised.
void StoreKernelResult(BcdWorkNumber* x, BcdWide y, BcdWide p, int k0) {
  BcdNormalizeInto(x, LogKernel(y, p, k0), 999 - k0);
}

// A non-zero difference d (below 100, positions as in the accumulators)
// moved up so its first digit is the units digit; *k0 receives how far.
BcdWide Normalised(BcdWide d, int* k0) {
  int z = BcdLeadingZeroPositions(static_cast<BcdDigits>(d) & kBcdDigitsMask);
  // Decimal operands leave a difference below 100 (z >= 1); none other
  // moves it the other way.
  if (z < 1) z = 1;
  *k0 = z - 1;
  return d << (4 * (z - 1));
}

// n (0..999) as a work number, negative when asked; zero for 0.
BcdWorkNumber IntegerWork(int n, bool negative) {
  BcdWorkNumber w = {};
  if (n == 0) return w;
  int digits = n >= 100 ? 3 : n >= 10 ? 2 : 1;
  BcdStoreDigits(&w, static_cast<BcdDigits>(BcdWordOfValue(n)) << (4 * (23 - digits)));
  BcdSetWordOf(&w, static_cast<uint16_t>((negative ? 0x6000 : 0x1000) + digits - 1));
  return w;
}

void Negate(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  if (word != 0) BcdSetWordOf(x, BcdNegatedWord(word));
}

// x := x / log10 e, unless x is zero or not finite.
void DivideByLog10E(BcdWorkNumber* x) {
  if (x->b[0] == 0 || BcdKindOf(x) != kBcdKindFinite) return;
  BcdWorkNumber log10e;
  BcdWorkSetLog10E(&log10e);
  BcdEngineDivide(x, &log10e);
}

// A finite number whose digits or exponent word hold a nibble above 9 is no
// number the calculator makes (it comes from damaged data): its logarithm is
// undefined. Run through the kernel, its difference could have digits above
// position 0 and its digit loops need not end.
bool UndefinedForLog(BcdWorkNumber* x, uint16_t word, BcdDigits m) {
  if (BcdDigitsDecimal(m) && BcdWordDecimal(word)) return false;
  BcdSetUndefined(x);
  return true;
}

}  // namespace

uint32_t BcdBuiltinLog10(BcdWorkNumber* x) {
  // Callers pass finite positive numbers; any other value is left as it is.
  if (BcdKindOf(x) != kBcdKindFinite) return 0;
  uint16_t word = BcdWordOf(x);
  BcdDigits m = BcdLoadDigits(x);
  if (UndefinedForLog(x, word, m)) return 0;
  if (BcdIsZeroParts(word, m)) {
    BcdWorkInfinity(x, true);
    return 0;
  }
  int e = BcdWordValue(BcdStripSign(word)) - 1000;
  bool below_one = BcdStripSign(word) < 0x1000;
  // Below 1 the kernel runs from m up to 10, so x just below a power of ten
  // loses no digits; from 1 on it runs from 1 up to m.
  BcdWide target = below_one ? kTen : static_cast<BcdWide>(m);
  BcdWide start = below_one ? static_cast<BcdWide>(m) : kOne;
  BcdWide difference = BcdWideSub(target, start);
  BcdWorkNumber fraction = {};
  if (difference != 0) {
    int k0;
    BcdWide y = Normalised(difference, &k0);
    StoreKernelResult(&fraction, y, start, k0);
  }
  BcdWorkNumber integer;
  if (below_one) {
    // log10 x = e + log10 m = -((-e - 1) + log10(10 / m)).
    Negate(&fraction);
    integer = IntegerWork(-e - 1, true);
  } else {
    integer = IntegerWork(e, false);
  }
  BcdEngineAdd(&fraction, &integer);
  *x = fraction;
  return 0;
}

uint32_t BcdBuiltinLn(BcdWorkNumber* x) {
  BcdEngineLog10(x);
  DivideByLog10E(x);
  return 0;
}

uint32_t BcdBuiltinLog10OnePlus(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  if (BcdKindOf(x) == kBcdKindFinite && UndefinedForLog(x, word, BcdLoadDigits(x))) return 0;
  if (word >= 0x1001 && (word < 0x5000 || word >= 0x5999)) {
    // x >= 10 or x <= -0.1: no cancellation in 1 + x.
    BcdWorkNumber one = IntegerWork(1, false);
    BcdEngineAdd(x, &one);
    if (BcdKindOf(x) != kBcdKindFinite) return 0;
    BcdEngineLog10(x);
    return 0;
  }
  BcdDigits m = BcdLoadDigits(x);
  if (BcdIsZeroParts(word, m)) {
    BcdWorkZero(x);
    return 0;
  }
  int e = BcdWordValue(BcdStripSign(word)) - 1000;
  if (word < 0x5000) {
    // From 1 up to 1 + x: the remainder is x itself.
    StoreKernelResult(x, m, kOne, -e);
    return 0;
  }
  // From P = 10 (1 + x) up to 10: the kernel gives log10(1 / (1 + x)). P
  // is 10 (1 + x) rather than 1 + x so that all its digits fit. The first
  // quotient digit, at k = -e - 1, is always 0 (10^(e+1) exceeds |x|), so
  // the kernel starts one position later with the remainder 10 |x| x 10^-e:
  // the same digits, and one more at the end instead of a leading zero.
  BcdWorkNumber sum = IntegerWork(1, false);
  BcdEngineAdd(&sum, x);
  int sum_exponent = BcdWordValue(BcdWordOf(&sum)) - 1000;  // -1, or 0 when the sum is 1
  BcdWide p = static_cast<BcdWide>(BcdLoadDigits(&sum)) << (4 * (sum_exponent + 1));
  StoreKernelResult(x, static_cast<BcdWide>(m) << 4, p, -e);
  Negate(x);
  return 0;
}

uint32_t BcdBuiltinLnOnePlus(BcdWorkNumber* x) {
  BcdEngineLog10OnePlus(x);
  DivideByLog10E(x);
  return 0;
}
