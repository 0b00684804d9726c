/*
 * Does decimal arithmetic for the kernel by handing work copies to the BCD engine and classifying
 * what comes back. The engine routines change their first operand in place, so the wrappers around
 * them take operands by value and store the result afterwards; a caller may therefore name the
 * same variable as operand and destination. One group of functions reports the class of the result
 * through a status word and leaves the reaction to the caller, while another sends it to Check,
 * which raises.
 */
#include "algebra/numbers/exact/kernel_real.h"

#include <cstring>
#include <string>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/shell_services.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"

namespace {

// b[0] holds the leading digit; the word holds the exponent in decimal digits, offset by 1000,
// together with the sign. So (0x05, 0x0999) is 5·10^-1 = 0.5, (0x01, 0x1001) is 10, and 0x6000 in
// place of 0x1000 turns 1 into -1. The remaining digits stay zero.
OBCD Make(uint8_t byte0, uint16_t word) {
  OBCD x{};
  x.b[0] = byte0;
  BcdSetWordOf(&x, word);
  return x;
}

// The raising mapping: an error value raises its own code, every other
// result that is not finite raises 15. (An error value carrying code 0 also
// raises 15: a raise of 0 would read as Break.)
void Check(const OBCD* x) {
  uint16_t klass = BcdClassify(x);
  if (klass == kBcdClassFinite) return;
  uint16_t code = klass == kBcdClassError ? BcdErrorCode(x) : 0;
  CasRaiseError(static_cast<int16_t>(code != 0 ? code : kCasErrOverflow));
}

using Binary = uint16_t (*)(OBCD*, const OBCD*);
// a is the work copy that op overwrites. The return value of op is dropped and the status comes
// from classifying the stored result, so *out holds the engine's result even when the status is
// not 0.
OBCD* Checked2(OBCD* out, OBCD a, const OBCD& b, Binary op, uint32_t* status) {
  op(&a, &b);
  *out = a;
  *status = CasRealStatusToError(out);
  return out;
}

OBCD* Checked1(OBCD* out, OBCD x, uint16_t (*op)(OBCD*), uint32_t* status) {
  op(&x);
  *out = x;
  *status = CasRealStatusToError(out);
  return out;
}

OBCD* CheckedTrig(OBCD* out, OBCD x, uint16_t (*op)(OBCD*, uint16_t), uint32_t* status) {
  op(&x, kBcdRadians);
  *out = x;
  *status = CasRealStatusToError(out);
  return out;
}

uint16_t Compare(OBCD a, const OBCD& b) { return BcdCompare(&a, &b); }

// The comparison is strict and on the magnitude: with a tolerance of 10^-6, -10^-7 passes and
// 10^-6 itself does not. Any relation other than less gives 0.
int BelowTolerance(OBCD x, const OBCD& tolerance) {
  BcdAbs(&x);
  return BcdCompare(&x, &tolerance) == kBcdRelLess;
}

}  // namespace

uint32_t CasRealStatusToError(const OBCD* x) {
  switch (BcdClassify(x)) {
    case kBcdClassFinite:
      return 0;
    case kBcdClassUndefined:
      return 251;
    case kBcdClassError: {
      uint16_t code = BcdErrorCode(x);
      // Code 0 cannot be passed on, because a status of 0 means finite; it becomes 15 just as 3
      // does.
      return code == 3 || code == 0 ? 15 : code;
    }
    default:
      return 15;
  }
}

OBCD* CasRealAddChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status) {
  return Checked2(out, a, b, BcdAddBuiltin, status);
}
OBCD* CasRealSubtractChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status) {
  return Checked2(out, a, b, BcdSubtractBuiltin, status);
}
OBCD* CasRealMultiplyChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status) {
  return Checked2(out, a, b, BcdMultiply, status);
}
OBCD* CasRealDivideChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status) {
  return Checked2(out, a, b, BcdDivide, status);
}
OBCD* CasRealPowerChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status) {
  return Checked2(out, a, b, BcdPower, status);
}
OBCD* CasRealReciprocalChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdReciprocal, status); }
OBCD* CasRealSqrtChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdSqrt, status); }
OBCD* CasRealExpChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdExp, status); }
OBCD* CasRealLnChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdLn, status); }
OBCD* CasRealLog10Checked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdLog10, status); }
OBCD* CasRealSinChecked(OBCD* out, OBCD x, uint32_t* status) { return CheckedTrig(out, x, BcdSin, status); }
OBCD* CasRealCosChecked(OBCD* out, OBCD x, uint32_t* status) { return CheckedTrig(out, x, BcdCos, status); }
OBCD* CasRealTanChecked(OBCD* out, OBCD x, uint32_t* status) { return CheckedTrig(out, x, BcdTan, status); }
OBCD* CasRealAsinChecked(OBCD* out, OBCD x, uint32_t* status) { return CheckedTrig(out, x, BcdAsin, status); }
OBCD* CasRealAcosChecked(OBCD* out, OBCD x, uint32_t* status) { return CheckedTrig(out, x, BcdAcos, status); }
OBCD* CasRealAtanChecked(OBCD* out, OBCD x, uint32_t* status) { return CheckedTrig(out, x, BcdAtan, status); }
OBCD* CasRealSinhChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdSinh, status); }
OBCD* CasRealCoshChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdCosh, status); }
OBCD* CasRealTanhChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdTanh, status); }
OBCD* CasRealAsinhChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdAsinh, status); }
OBCD* CasRealAcoshChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdAcosh, status); }
OBCD* CasRealAtanhChecked(OBCD* out, OBCD x, uint32_t* status) { return Checked1(out, x, BcdAtanh, status); }

OBCD* CasRealFromInt16(int16_t v, OBCD* out) {
  BcdFromInt16(v, out);
  Check(out);
  return out;
}

OBCD* CasRealFromText(OBCD* out, const char* text) {
  // Read from a work copy, so the caller's text is never changed.
  std::string work(text);
  TextToObcd(work.c_str(), out);
  Check(out);
  return out;
}

OBCD* CasRealAbs(OBCD* out, OBCD x) {
  BcdAbs(&x);
  // Checked before the store, so *out keeps its old value when this raises.
  Check(&x);
  *out = x;
  return out;
}

OBCD* CasRealFracPart(OBCD* out, OBCD x) {
  BcdFracPart(&x);
  Check(&x);
  *out = x;
  return out;
}

OBCD* CasRealFloor(OBCD* out, OBCD x) {
  if (!CasRealIsZero(x)) {
    OBCD zero{};
    OBCD fraction = x;
    BcdFracPart(&fraction);
    // Cutting off the fraction rounds towards zero, so a negative value with a fraction is first
    // lowered by 1: -2.5 becomes -3.5 and is cut to -3, while -2 and 2.5 go straight to the cut
    // and give -2 and 2.
    if (!CasRealGreater(x, zero) && !CasRealIsZero(fraction)) {
      OBCD one = Make(0x01, 0x1000);
      uint32_t ignored = 0;
      CasRealSubtractChecked(&x, x, one, &ignored);
    }
    BcdIntPart(&x);
  }
  Check(&x);
  *out = x;
  return out;
}

int16_t CasRealToInt16(OBCD x) {
  // Truncate first, so that 32767.9 converts as 32767.
  OBCD whole = x;
  if (BcdClassify(&whole) == kBcdClassFinite) BcdIntPart(&whole);
  int16_t v = 0;
  if (BcdToInt16(&whole, &v) != 0) CasRaiseError(kCasErrOverflow);
  Check(&x);
  return v;
}

int16_t CasRealSignum(OBCD x) {
  BcdSignum(&x);
  int16_t v = 0;
  if (BcdToInt16(&x, &v) != 0) CasRaiseError(kCasErrOverflow);
  return v;
}

OBCD* CasRealFactorial(OBCD* out, OBCD x) {
  // The argument is truncated first, so 5.9 gives 5! = 120; 0, 1 and negative values skip the loop
  // and give 1.
  int16_t n = CasRealToInt16(x);
  OBCD r = Make(0x01, 0x1000);
  // The test i > 1 ends the loop if i wraps to a negative value after 32767; i <= n alone would
  // stay true for n = 32767.
  for (int16_t i = 2; i > 1 && i <= n; ++i) {
    OBCD factor;
    BcdFromInt16(i, &factor);
    BcdMultiply(&r, &factor);
    if (BcdClassify(&r) != kBcdClassFinite) CasRaiseError(kCasErrOverflow);
  }
  *out = r;
  return out;
}

void CasRealCheck(const OBCD* x) { Check(x); }

OBCD* CasRealNegate(OBCD* out, OBCD x) {
  BcdNegate(&x);
  *out = x;
  return out;
}

OBCD* CasRealPowerByte(OBCD* out, OBCD base, uint8_t e) {
  // Handled apart, as the search below for the top set bit would not find one in 0. The answer is
  // 1 for any base, 0 included.
  if (e == 0) return CasRealOne(out);
  int top = 7;
  while (((e >> top) & 1) == 0) --top;
  OBCD r = base;
  // Goes down from the bit below the top one: square, then multiply by base where the bit is set.
  // For e = 5 (binary 101) r runs base, base², base⁴·base = base⁵. For e = 1 the loop does not run
  // and base comes back unchecked.
  for (int bit = top - 1; bit >= 0; --bit) {
    uint32_t status = 0;
    CasRealMultiplyChecked(&r, r, r, &status);
    if (status == 0 && ((e >> bit) & 1) != 0) CasRealMultiplyChecked(&r, r, base, &status);
    if (status != 0) {
      // Nothing is raised here: any failure, whatever its status, comes out as plus infinity, and
      // it is left to the caller to test for it.
      BcdSetPlusInfinity(&r);
      break;
    }
  }
  *out = r;
  return out;
}

char* CasRealAppendText(OBCD x, char* position) {
  Check(&x);
  char text[64];
  // A nonzero full-digits flag overrides the display setup. Otherwise setup flag 0 chooses the
  // format and flag 1 supplies the digits, which the normal format reduces to 3 (for 2) or 2 (for
  // any other value).
  if (CasGetFullDigits() != 0) {
    ObcdToTextFull(&x, text);
  } else {
    uint8_t digits = CasShellGetSetupFlag(1);
    switch (CasShellGetSetupFlag(0)) {
      case 1:
        ObcdToTextFix(&x, text, digits);
        break;
      case 2:
        ObcdToTextSci(&x, text, digits);
        break;
      default:
        ObcdToTextNormal(&x, text, digits == 2 ? 3 : 2);
        break;
    }
  }
  return CasOutAppendText(position, text);
}

int CasRealEqual(OBCD a, OBCD b) { return BcdCompareEqual(&a, &b) == kBcdRelEqual; }
int CasRealGreater(OBCD a, OBCD b) { return Compare(a, b) == kBcdRelGreater; }
int CasRealGreaterOrEqual(OBCD a, OBCD b) {
  uint16_t r = Compare(a, b);
  return r == kBcdRelGreater || r == kBcdRelEqual;
}
int CasRealLess(OBCD a, OBCD b) { return Compare(a, b) == kBcdRelLess; }
int CasRealOrder(OBCD a, OBCD b) {
  const uint16_t r = Compare(a, b);
  return r == kBcdRelGreater ? 1 : r == kBcdRelLess ? 2 : 0;
}
int CasRealIsZero(OBCD x) { return BcdTestZero(&x) == kBcdRelEqual; }
int CasRealIsOne(OBCD x) { return CasRealEqual(x, Make(0x01, 0x1000)); }
int CasRealIsMinusOne(OBCD x) { return CasRealEqual(x, Make(0x01, 0x6000)); }

int CasRealIsIntegral(OBCD x) {
  if (BcdClassify(&x) != kBcdClassFinite) return 0;
  BcdFracPart(&x);
  return CasRealIsZero(x);
}

// The exponent word gives the bound: 0x0994 is 994 - 1000 = -6, so 10^-6. The next three use
// 10^-10, 10^-14 and 10^-18 in the same way.
int CasRealIsBelowMicro(OBCD x) { return BelowTolerance(x, Make(0x01, 0x0994)); }
int CasRealIsBelowE10(OBCD x) { return BelowTolerance(x, Make(0x01, 0x0990)); }
int CasRealIsBelowE14(OBCD x) { return BelowTolerance(x, Make(0x01, 0x0986)); }
int CasRealIsBelowE18(OBCD x) { return BelowTolerance(x, Make(0x01, 0x0982)); }

int CasRealSnapToOne(OBCD* x) {
  OBCD rounded = *x;
  if (BcdClassify(&rounded) != kBcdClassFinite) return 0;
  BcdRoundSignificant(&rounded, 12);  // keeps 11 significant digits
  // 1.000000000001 rounds to 1 and is replaced by an exact 1, but 1.0000000001 already has 11
  // significant digits and is left alone. *x changes only when the answer is 1.
  if (!CasRealIsOne(rounded)) return 0;
  CasRealOne(x);
  return 1;
}

OBCD* CasRealZero(OBCD* out) {
  *out = OBCD{};
  return out;
}
OBCD* CasRealOne(OBCD* out) { return &(*out = Make(0x01, 0x1000)); }
OBCD* CasRealMinusOne(OBCD* out) { return &(*out = Make(0x01, 0x6000)); }
OBCD* CasRealTwo(OBCD* out) { return &(*out = Make(0x02, 0x1000)); }
OBCD* CasRealTen(OBCD* out) { return &(*out = Make(0x01, 0x1001)); }
OBCD* CasRealHalf(OBCD* out) { return &(*out = Make(0x05, 0x0999)); }

OBCD* CasRealSixteen(OBCD* out) {
  uint32_t status = 0;
  OBCD eight = Make(0x08, 0x1000);
  return CasRealAddChecked(out, eight, eight, &status);
}

OBCD* CasReal32768(OBCD* out) {
  uint32_t status = 0;
  // Forms 2^15; the exponent 15 is built as 10 + 5 because Make sets a single digit.
  OBCD ten = Make(0x01, 0x1001), five = Make(0x05, 0x1000), two = Make(0x02, 0x1000), exponent;
  CasRealAddChecked(&exponent, ten, five, &status);
  return CasRealPowerChecked(out, two, exponent, &status);
}

OBCD* CasRealHuge(OBCD* out) { return &(*out = Make(0x09, 0x1999)); }

OBCD* CasRealPi(OBCD* out) {
  static constexpr uint8_t kDigits[8] = {0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79};
  *out = Make(0, 0x1000);
  // Two decimal digits per byte, except the first, which holds just the 3: 3.14159265358979. The
  // copy covers the first eight bytes and leaves the exponent word set by Make in place.
  std::memcpy(out->b, kDigits, sizeof kDigits);
  return out;
}

OBCD* CasRealEuler(OBCD* out) {
  static constexpr uint8_t kDigits[8] = {0x02, 0x71, 0x82, 0x81, 0x82, 0x84, 0x59, 0x04};
  *out = Make(0, 0x1000);
  std::memcpy(out->b, kDigits, sizeof kDigits);
  return out;
}

OBCD* CasRealMicro(OBCD* out) { return &(*out = Make(0x01, 0x0994)); }
OBCD* CasRealE10(OBCD* out) { return &(*out = Make(0x01, 0x0990)); }
OBCD* CasRealE14(OBCD* out) { return &(*out = Make(0x01, 0x0986)); }
OBCD* CasRealE18(OBCD* out) { return &(*out = Make(0x01, 0x0982)); }
OBCD* CasRealFromConstantText(OBCD* out) { return CasRealFromText(out, "0.6430370685"); }
