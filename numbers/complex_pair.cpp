// Complex pairs: the four operations, the modulus and the square root.
#include "numbers/complex_pair.h"

#include <cstring>

#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/work_values.h"

using namespace bcd_steps;

namespace {

void Clear(OBCD* x) { std::memset(x->b, 0, sizeof x->b); }

bool IsZero(const OBCD* x) { return BcdEngineTestZero(x) == kBcdRelEqual; }
bool IsPositive(const OBCD* x) { return BcdEngineSign(x) == kBcdRelGreater; }
bool IsError(const OBCD* x) { return BcdEngineClassify(x) == kBcdClassError; }

// A finite or infinite work value negated (zero stays).
void NegateWork(BcdWorkNumber* w) {
  uint16_t word = BcdWordOf(w);
  if (word == 0 || BcdKindOf(w) == kBcdKindUndefined) return;
  BcdSetWordOf(w, static_cast<uint16_t>(word >= 0x5000 ? word - 0x5000 : word + 0x5000));
}

// An error value copied over the real part, its code returned.
uint16_t ErrorToReal(CBCD* z, const OBCD* error, uint16_t status) {
  z->re = *error;
  return status;
}

// Undefined real part, zero imaginary part.
void MakeUndefinedPair(CBCD* z) {
  MakeUndefined(&z->re);
  Clear(&z->im);
}

// Error propagation over the parts in order: an error first part returns
// its code as it is, a later one is copied over the first part.
bool PropagatePartErrors(OBCD* first, const OBCD* const* others, int n, uint16_t* status) {
  if (PropagateError(first, status)) return true;
  for (int i = 0; i < n; ++i) {
    if (PropagateError(others[i], status)) {
      *first = *others[i];
      return true;
    }
  }
  return false;
}

bool AnyLogicalOrUndefined(const OBCD* const* parts, int n) {
  for (int i = 0; i < n; ++i)
    if (IsLogicalOrUndefined(BcdEngineClassify(parts[i]))) return true;
  return false;
}

uint16_t AddOrSubtract(CBCD* a, const CBCD* b, uint16_t (*op)(OBCD*, const OBCD*)) {
  uint16_t status = op(&a->re, &b->re);
  if (status != 0) return status;
  status = op(&a->im, &b->im);
  if (status != 0) return ErrorToReal(a, &a->im, status);
  return 0;
}

// The exponent of a part for the scaling (0 for zero).
int Exponent(const OBCD* x) { return BcdGetExponent(x); }

// A part unpacked and scaled so that a non-zero value has exponent 0.
BcdWorkNumber ScaledPart(const OBCD* x, int exponent) {
  BcdWorkNumber w = BcdWorkOf(*x);
  BcdWorkScalePow10(&w, static_cast<int16_t>(-exponent));
  return w;
}

// u * v * 10^n on work values.
BcdWorkNumber ScaledProduct(const BcdWorkNumber& u, const BcdWorkNumber& v, int n) {
  BcdWorkNumber w = u;
  BcdWorkMultiply(&w, &v);
  BcdWorkScalePow10(&w, static_cast<int16_t>(n));
  return w;
}

// u1 v1 10^n1 +- u2 v2 10^n2; computed again with the scaling in two steps
// (products by 10^(n + m), the sum by 10^-m) when the first form is zero.
BcdWorkNumber ScaledSum(const BcdWorkNumber& u1, const BcdWorkNumber& v1, int n1, const BcdWorkNumber& u2,
                        const BcdWorkNumber& v2, int n2, bool subtract, int m) {
  BcdWorkNumber s = ScaledProduct(u1, v1, n1);
  BcdWorkNumber t = ScaledProduct(u2, v2, n2);
  subtract ? BcdWorkSubtract(&s, &t) : BcdWorkAdd(&s, &t);
  if (s.b[0] != 0) return s;
  s = ScaledProduct(u1, v1, n1 + m);
  t = ScaledProduct(u2, v2, n2 + m);
  subtract ? BcdWorkSubtract(&s, &t) : BcdWorkAdd(&s, &t);
  BcdWorkScalePow10(&s, static_cast<int16_t>(-m));
  return s;
}

// The quotient by the ratio method, on the parts unscaled.
uint16_t DivideByRatio(CBCD* a, const CBCD* b) {
  BcdWorkNumber p = BcdWorkOf(a->re), q = BcdWorkOf(a->im), r = BcdWorkOf(b->re), s = BcdWorkOf(b->im);
  OBCD ar = b->re, as = b->im;
  BcdAbs(&ar);
  BcdAbs(&as);
  bool r_larger = BcdCompare(&ar, &as) != kBcdRelLess;
  BcdWorkNumber t, u, v;
  if (r_larger) {
    t = s, u = p, v = q;
    BcdWorkDivide(&t, &r);
    BcdWorkDivide(&u, &r);
    BcdWorkDivide(&v, &r);
  } else {
    t = r, u = q, v = p;
    BcdWorkDivide(&t, &s);
    BcdWorkDivide(&u, &s);
    BcdWorkDivide(&v, &s);
  }
  BcdWorkNumber w = t, one{};
  BcdWorkSquare(&w);
  BcdWorkFromDigit(1, &one);
  BcdWorkAdd(&w, &one);
  // Real part t v / w + u / w.
  BcdWorkNumber re = t, uw = u;
  BcdWorkMultiply(&re, &v);
  BcdWorkDivide(&re, &w);
  BcdWorkDivide(&uw, &w);
  uint16_t status = BcdWorkAdd(&re, &uw);
  if (status != 0) {
    BcdEnginePack(&re, &a->re);
    return status;
  }
  // Imaginary part v / w - t u / w, negated when |r| < |s|.
  BcdWorkNumber im = v, tu = t;
  BcdWorkDivide(&im, &w);
  BcdWorkMultiply(&tu, &u);
  BcdWorkDivide(&tu, &w);
  status = BcdWorkSubtract(&im, &tu);
  if (status != 0) {
    BcdEnginePack(&im, &a->re);
    return status;
  }
  if (!r_larger) NegateWork(&im);
  a->re = BcdRoundedOf(re);
  a->im = BcdRoundedOf(im);
  return 0;
}

}  // namespace

uint16_t BcdComplexIsReal(const CBCD* z) {
  if (IsError(&z->re) || IsError(&z->im)) return kBcdClassError;
  return static_cast<uint16_t>(BcdEngineIsFiniteZero(&z->im));
}

uint16_t CbcdAdd(CBCD* a, const CBCD* b) { return AddOrSubtract(a, b, BcdAdd); }
uint16_t CbcdSubtract(CBCD* a, const CBCD* b) { return AddOrSubtract(a, b, BcdSubtract); }

uint16_t CbcdMultiply(CBCD* a, const CBCD* b) {
  if (BcdComplexIsReal(a) == 1 && BcdComplexIsReal(b) == 1) return BcdMultiply(&a->re, &b->re);
  // (p + qi)(r + si) on work values, unrounded until the end.
  BcdWorkNumber p = BcdWorkOf(a->re), q = BcdWorkOf(a->im), r = BcdWorkOf(b->re), s = BcdWorkOf(b->im);
  BcdWorkNumber sq = s, sp = s, pr = p, qr = q;
  BcdWorkMultiply(&sq, &q);
  BcdWorkMultiply(&sp, &p);
  BcdWorkMultiply(&pr, &r);
  BcdWorkMultiply(&qr, &r);
  uint16_t status = BcdWorkSubtract(&pr, &sq);  // the real part pr - sq
  if (status != 0) {
    BcdEnginePack(&pr, &a->re);
    BcdEnginePack(&qr, &a->im);
    return status;
  }
  status = BcdWorkAdd(&qr, &sp);  // the imaginary part qr + sp
  if (status != 0) {
    BcdEnginePack(&qr, &a->re);
    return status;
  }
  a->re = BcdRoundedOf(pr);
  a->im = BcdRoundedOf(qr);
  return 0;
}

uint16_t CbcdDivide(CBCD* a, const CBCD* b) {
  uint16_t status;
  const OBCD* const others[3] = {&a->im, &b->re, &b->im};
  if (PropagatePartErrors(&a->re, others, 3, &status)) return status;
  const OBCD* const parts[4] = {&a->re, &a->im, &b->re, &b->im};
  if (AnyLogicalOrUndefined(parts, 4)) {
    MakeUndefinedPair(a);
    return 0;
  }
  bool q_zero = IsZero(&a->im), r_zero = IsZero(&b->re), s_zero = IsZero(&b->im);
  if (q_zero && s_zero) return BcdDivide(&a->re, &b->re);
  if (s_zero) {
    status = BcdDivide(&a->re, &b->re);
    if (status != 0) return status;
    status = BcdDivide(&a->im, &b->re);
    return status != 0 ? ErrorToReal(a, &a->im, status) : 0;
  }
  if (r_zero) {
    // q/s - (p/s) i.
    status = BcdDivide(&a->im, &b->im);
    if (status != 0) return ErrorToReal(a, &a->im, status);
    status = BcdDivide(&a->re, &b->im);
    if (status != 0) return status;
    BcdNegate(&a->re);
    OBCD t = a->re;
    a->re = a->im;
    a->im = t;
    return 0;
  }
  for (const OBCD* part : parts) {
    if (IsInfinity(BcdEngineClassify(part))) {
      MakeError(&a->re, kBcdErrInfinite);
      Clear(&a->im);
      return kBcdErrInfinite;
    }
  }
  // Every part scaled to exponent 0; the products scaled back to their true
  // values divided by 10^2m.
  int ep = Exponent(&a->re), eq = Exponent(&a->im), er = Exponent(&b->re), es = Exponent(&b->im);
  int m = er > es ? er : es;
  BcdWorkNumber p = ScaledPart(&a->re, ep), q = ScaledPart(&a->im, eq);
  BcdWorkNumber r = ScaledPart(&b->re, er), s = ScaledPart(&b->im, es);
  BcdWorkNumber d = ScaledProduct(r, r, 2 * (er - m));
  BcdWorkNumber s2 = ScaledProduct(s, s, 2 * (es - m));
  BcdWorkAdd(&d, &s2);
  BcdWorkNumber re = ScaledSum(p, r, ep + er - 2 * m, q, s, eq + es - 2 * m, false, m);
  BcdWorkNumber im = ScaledSum(q, r, eq + er - 2 * m, p, s, ep + es - 2 * m, true, m);
  BcdWorkDivide(&re, &d);
  BcdWorkDivide(&im, &d);
  if (BcdKindOf(&re) == kBcdKindFinite && BcdKindOf(&im) == kBcdKindFinite) {
    a->re = BcdRoundedOf(re);
    a->im = BcdRoundedOf(im);
    return 0;
  }
  return DivideByRatio(a, b);
}

uint16_t CbcdAbs(CBCD* z) {
  if (BcdComplexIsReal(z) == 1) return BcdAbs(&z->re);
  uint16_t status;
  const OBCD* const others[1] = {&z->im};
  if (PropagatePartErrors(&z->re, others, 1, &status)) return status;
  const OBCD* const parts[2] = {&z->re, &z->im};
  if (AnyLogicalOrUndefined(parts, 2)) {
    MakeUndefinedPair(z);
    return 0;
  }
  if (IsInfinity(BcdEngineClassify(&z->re)) || IsInfinity(BcdEngineClassify(&z->im))) {
    MakeInfinity(&z->re, false);
    Clear(&z->im);
    return 0;
  }
  if (IsZero(&z->re)) {
    z->re = z->im;
    Clear(&z->im);
    return BcdAbs(&z->re);
  }
  // sqrt(A^2 + B^2) with both scaled by the larger one's exponent: the sum
  // lies between 1 and 200, so neither square overflows.
  OBCD a = z->re, b = z->im;
  BcdAbs(&a);
  BcdAbs(&b);
  int16_t e = BcdGetExponent(BcdCompare(&a, &b) == kBcdRelLess ? &b : &a);
  BcdScalePow10(&a, static_cast<int16_t>(-e));
  BcdScalePow10(&b, static_cast<int16_t>(-e));
  BcdSquare(&a);
  BcdSquare(&b);
  BcdAdd(&a, &b);
  Clear(&z->im);
  BcdSqrt(&a);
  z->re = a;
  return BcdScalePow10(&z->re, e);
}

uint16_t CbcdSqrt(CBCD* z, uint16_t mode) {
  uint16_t real = BcdComplexIsReal(z);
  if (mode == 1) {
    if (real == 2) return MakeError(&z->re, kBcdErrDomain);
    return BcdSqrt(&z->re);
  }
  if (real == 1) {
    uint16_t klass = BcdEngineClassify(&z->re);
    if (IsLogicalOrUndefined(klass)) {
      MakeUndefinedPair(z);
      return 0;
    }
    if (BcdEngineSign(&z->re) != kBcdRelLess) return BcdSqrt(&z->re);
    // A negative real number: the root of |x| on the imaginary axis.
    BcdAbs(&z->re);
    uint16_t status = BcdSqrt(&z->re);
    z->im = z->re;
    Clear(&z->re);
    return status;
  }
  uint16_t status;
  const OBCD* const others[1] = {&z->im};
  if (PropagatePartErrors(&z->re, others, 1, &status)) return status;
  const OBCD* const parts[2] = {&z->re, &z->im};
  if (AnyLogicalOrUndefined(parts, 2)) {
    MakeUndefinedPair(z);
    return 0;
  }
  if (IsZero(&z->re)) {
    // yi: (1 + signum(y) i) sqrt(|y| / 2); at the bottom of the range
    // sqrt(|y|) (sqrt 2 / 2), so that the halving cannot underflow.
    OBCD factor = z->im;
    BcdAbs(&factor);
    OBCD two;
    BcdFromDigit(2, &two);
    if (BcdWordOf(&factor) <= 1) {
      BcdSqrt(&factor);
      OBCD half_root2 = two;
      BcdSqrt(&half_root2);
      BcdDivide(&half_root2, &two);
      BcdMultiply(&factor, &half_root2);
    } else {
      BcdDivide(&factor, &two);
      BcdSqrt(&factor);
    }
    BcdFromDigit(1, &z->re);
    BcdSignum(&z->im);
    CBCD f{factor, {}};
    return CbcdMultiply(z, &f);
  }
  CBCD t = *z;
  CbcdAbs(&t);
  const OBCD* const checked[3] = {&z->re, &z->im, &t.re};
  for (const OBCD* part : checked) {
    if (IsInfinity(BcdEngineClassify(part))) {
      MakeError(&z->re, kBcdErrInfinite);
      Clear(&z->im);
      return kBcdErrInfinite;
    }
  }
  int ex = Exponent(&z->re), ey = Exponent(&z->im), ea = Exponent(&t.re);
  int m = ex > ey ? ex : ey;
  if (ea > m) m = ea;
  int h = m / 2;  // truncated toward zero
  BcdWorkNumber x = BcdWorkOf(z->re), y = BcdWorkOf(z->im), a = BcdWorkOf(t.re);
  BcdWorkScalePow10(&x, static_cast<int16_t>(-2 * h));
  BcdWorkScalePow10(&a, static_cast<int16_t>(-2 * h));
  BcdWorkNumber ys = y;
  BcdWorkScalePow10(&ys, static_cast<int16_t>(-2 * h));
  bool unscaled_y = ys.b[0] == 0;
  if (!unscaled_y) y = ys;
  bool x_positive = IsPositive(&z->re);
  BcdWorkNumber two{};
  BcdWorkFromDigit(2, &two);
  BcdWorkNumber root = a, re, im;
  if (x_positive) {
    BcdWorkAdd(&root, &x);  // X = sqrt(2 (x + |z|))
  } else {
    BcdWorkSubtract(&root, &x);  // A = sqrt(2 (|z| - x))
  }
  BcdWorkMultiply(&root, &two);
  BcdWorkSqrt(&root);
  OBCD sign_y = z->im;
  BcdSignum(&sign_y);
  BcdWorkNumber sy = BcdWorkOf(sign_y);
  if (x_positive) {
    im = y;
    BcdWorkDivide(&im, &root);
    re = root;
    BcdWorkDivide(&re, &two);
  } else {
    re = y;
    BcdWorkDivide(&re, &root);
    BcdWorkMultiply(&re, &sy);
    im = root;
    BcdWorkMultiply(&im, &sy);
    BcdWorkDivide(&im, &two);
  }
  z->re = BcdRoundedOf(re);
  z->im = BcdRoundedOf(im);
  int re_scale = h, im_scale = h;
  if (unscaled_y) (x_positive ? im_scale : re_scale) = -h;
  status = BcdScalePow10(&z->re, static_cast<int16_t>(re_scale));
  if (status != 0) return status;
  status = BcdScalePow10(&z->im, static_cast<int16_t>(im_scale));
  return status != 0 ? ErrorToReal(z, &z->im, status) : 0;
}
