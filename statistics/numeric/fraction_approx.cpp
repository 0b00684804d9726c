/*
 * Closes in on the fractional part f of a decimal with two fractions, a/b from below and c/d from
 * above, whose terms grow as in a continued fraction. Choose must follow each change of the
 * brackets, because Close and the denominator limit look only at the candidate it leaves in p and
 * q. The search works on the magnitude of f; the sign goes back onto the numerator at the end.
 */
#include "statistics/numeric/fraction_approx.h"

#include "statistics/core/stat_numbers.h"

namespace {

constexpr int kMaxSteps = 50;

constexpr auto Quotient = StatQuotient;

OBCD IntegerPart(OBCD x) {
  BcdIntPart(&x);
  return x;
}

// a + k * b
OBCD AddMultiple(OBCD a, OBCD k, const OBCD& b) {
  BcdMultiply(&k, &b);
  BcdAdd(&a, &k);
  return a;
}

struct Search {
  OBCD f, tolerance;
  OBCD a, b, c, d;  // a/b <= f <= c/d
  OBCD p, q;        // the candidate

  // The candidate: C/D when f lies above the brackets' midpoint, else A/B.
  void Choose() {
    OBCD mid = Quotient(a, b);
    OBCD upperBracket = Quotient(c, d);
    BcdAdd(&mid, &upperBracket);
    OBCD half;
    BcdSetHalf(&half);
    BcdMultiply(&mid, &half);
    bool upper = StatGreater(f, mid);
    p = upper ? c : a;
    q = upper ? d : b;
  }

  bool Close() const {
    OBCD err = Quotient(p, q);
    BcdSubtract(&err, &f);
    BcdAbs(&err);
    return !StatGreater(err, tolerance);
  }
};

}  // namespace

uint16_t StatFractionApprox(OBCD* x, OBCD* num, OBCD* den, uint16_t digits) {
  if (!StatIsFinite(*x)) return StatIsError(*x) ? BcdErrorCode(x) : uint16_t{kStatNoSolution};
  Search s{};
  s.f = *x;
  BcdFracPart(&s.f);
  // Leaving here for an integer also keeps the later 1 / f from dividing by zero.
  if (BcdTestZero(&s.f) == 1) {
    *num = StatDigit(0);
    *den = StatDigit(1);
    return kStatOk;
  }
  BcdAbs(&s.f);
  int32_t n = 1 - int32_t{digits};
  int32_t e = BcdGetExponent(x);
  // Integer digits use up precision, so the tolerance widens: 123.25 with 15 digits gives n = -14
  // + 2 + 1 = -11 and a tolerance of 2.5E-12.
  if (e >= 0) n = n + e - BcdGetExponent(&s.f);
  OBCD scale = StatDigit(1);
  BcdScalePow10(&scale, static_cast<int16_t>(n));
  s.tolerance = s.f;
  BcdMultiply(&s.tolerance, &scale);

  const OBCD one = StatDigit(1);
  s.a = StatDigit(0);
  s.b = one;
  s.c = one;
  s.d = one;
  // The first brackets for 0.3 are 0/1 and 1/3, for 0.7 they are 2/3 and 1/1.
  if (StatLess(s.f, StatDecimal("0.5"))) {
    s.d = IntegerPart(Quotient(one, s.f));
  } else {
    OBCD rest = one;
    BcdSubtract(&rest, &s.f);
    s.b = IntegerPart(Quotient(one, rest));
    s.a = s.b;
    BcdSubtract(&s.a, &one);
  }
  auto tooLarge = [&] { return BcdGetExponent(&s.q) >= digits; };
  s.Choose();
  if (tooLarge()) return static_cast<uint16_t>(BcdSetError(kStatNoSolution, x));
  if (!s.Close()) {
    for (int step = 0;; ++step) {
      // g: the ratio of the two bracket defects.
      OBCD g = s.f;
      BcdMultiply(&g, &s.b);
      OBCD lowDefect = s.a;
      BcdSubtract(&lowDefect, &g);
      OBCD highDefect = s.f;
      BcdMultiply(&highDefect, &s.d);
      BcdSubtract(&highDefect, &s.c);
      g = Quotient(lowDefect, highDefect);
      // With k the whole part of the ratio, k steps keep a bracket on its side of f and one more
      // crosses over, so both brackets stay valid. For 0.7, g is 1/3 and k is 3: c/d becomes 7/10,
      // a/b becomes 9/13, and Choose takes 7/10.
      if (StatGreater(g, one)) {
        OBCD k = IntegerPart(g);
        s.a = AddMultiple(s.a, k, s.c);
        s.b = AddMultiple(s.b, k, s.d);
        BcdAdd(&s.c, &s.a);
        BcdAdd(&s.d, &s.b);
      } else {
        OBCD k = IntegerPart(Quotient(one, g));
        s.c = AddMultiple(s.c, k, s.a);
        s.d = AddMultiple(s.d, k, s.b);
        BcdAdd(&s.a, &s.c);
        BcdAdd(&s.b, &s.d);
      }
      s.Choose();
      if (tooLarge()) return static_cast<uint16_t>(BcdSetError(kStatNoSolution, x));
      if (StatIsError(s.p) || StatIsError(s.q)) {
        *x = StatIsError(s.p) ? s.p : s.q;
        return BcdErrorCode(x);
      }
      // When the rounds run out, the last candidate is taken even if it is not close.
      if (step + 1 > kMaxSteps || s.Close()) break;
    }
  }
  // Read before the truncation, which turns -0.25 into 0 and loses the sign.
  bool negative = StatLess(*x, StatDigit(0));
  BcdIntPart(x);
  *num = s.p;
  *den = s.q;
  if (negative) BcdNegate(num);
  return kStatOk;
}

uint16_t StatFractionApprox15(OBCD* x, OBCD* num, OBCD* den) { return StatFractionApprox(x, num, den, 15); }

uint16_t StatFractionApproxDigits(OBCD* x, OBCD* num, OBCD* den, uint16_t p) {
  return StatFractionApprox(x, num, den, p);
}
