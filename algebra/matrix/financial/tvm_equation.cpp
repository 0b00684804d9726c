// The working record's loading, the balance equation with its derivative,
// the power cache and the Newton step on the rate.
#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"
#include "algebra/matrix/financial/time_value.h"

using namespace fin;

namespace {

constexpr int kOddCompound = 0;
constexpr int kOddSimple = 1;
// The step that brings iterations to this count fails, even if it was still closing in on a rate.
constexpr int32_t kNewtonStepLimit = 256;

bool IsCompound(int odd) { return odd == kOddCompound; }
bool IsSimple(int odd) { return odd == kOddSimple; }
bool IsOff(int odd) { return !IsCompound(odd) && !IsSimple(odd); }

// The terms of the balance equation for one state: N (n when the odd
// period is off, else its integer part), phi (the fractional part of n),
// S (1 for payments at the beginning) and the power routine.
struct Terms {
  // Both pointers are borrowed and read again by the methods, so the state and the cache must
  // outlive the Terms and keep their rate meanwhile.
  const FinTvmState* s;
  const FinPowerCache* cache;
  OBCD N, phi, S, one;
  int odd;
  bool negative;

  Terms(const FinTvmState* state, int payment, int oddPeriod, const FinPowerCache* c)
      : s(state), cache(c), odd(oddPeriod), negative((state->form & 0x40) != 0) {
    one = Int(1);
    // With n = 12.5 and an odd period in use, N is 12 and phi 0.5; with the odd period off, N is
    // the whole 12.5 and the positive form ignores phi.
    N = IsOff(odd) ? s->n : IntPart(s->n);
    phi = FracPart(s->n);
    S = Int(payment == 1 ? 1 : 0);
  }

  OBCD Pow(const OBCD& exponent) const {
    OBCD out;
    FinCachedPowOnePlus(&s->i, &exponent, &out, s->code, cache);
    return out;
  }
  // ((1 + i)^m - 1) / i and its derivative. While |m·i| is small the power
  // is close to 1 and the difference keeps only its last digits (a rate of
  // 0.004 % a month lost 8 of them); the binomial series
  // m + m(m−1)/2·i + m(m−1)(m−2)/6·i² + ... gives them all.
  OBCD G(const OBCD& m) const {
    OBCD mi = Abs(Mul(m, s->i));
    // The limit is built as 0.1 times 5. With i = 0.01, m = 12 gives 0.12 and takes the series,
    // while m = 360 gives 3.6 and takes the power.
    OBCD half = Int(1);
    BcdScalePow10(&half, -1);
    if (IsZero(s->i) || !Less(mi, Mul(half, Int(5)))) return Div(Sub(Pow(m), one), s->i);
    OBCD term = m, sum = m;
    for (int32_t k = 1; k < 200; ++k) {
      // For m = 3 and i = 0.1 the terms are 3, 0.3 and 0.01, so the sum is 3.31, as (1.1³ - 1) /
      // 0.1. The next term has the factor 3 - 3 = 0, leaves the sum unchanged and ends the loop.
      term = Mul(Mul(term, Div(Sub(m, Int(k)), Int(k + 1))), s->i);
      OBCD next = Add(sum, term);
      if (Equal(next, sum)) break;
      sum = next;
    }
    return sum;
  }
  // The quotient rule with (1 + i)^m written as (1 + i)^(m-1)·(1 + i), so that a single power
  // serves: (1 + i)^(m-1) / i · (m - 1 - 1/i) + 1/i². The rate must not be zero.
  OBCD DG(const OBCD& m) const {
    const OBCD invI = Div(one, s->i);
    OBCD a = Div(Pow(Sub(m, one)), s->i);
    a = Mul(a, Sub(Sub(m, one), invI));
    return Add(a, Mul(invI, invI));
  }

  // The factor of PV. The negative form is the positive one multiplied through by (1 + i)^N, which
  // is why phi and N join to the full exponent n here.
  OBCD P() const {
    if (!negative) {
      if (IsCompound(odd)) return Pow(phi);
      if (IsSimple(odd)) return Add(one, Mul(s->i, phi));
      return one;
    }
    if (IsSimple(odd)) return Mul(Add(one, Mul(s->i, phi)), Pow(N));
    return Pow(s->n);
  }
  OBCD DP() const {
    if (!negative) {
      if (IsCompound(odd)) return Mul(phi, Pow(Sub(phi, one)));
      if (IsSimple(odd)) return phi;
      return Int(0);
    }
    if (IsSimple(odd)) {
      // Product rule over (1 + i·phi) · (1 + i)^N: a differentiates the first factor, b the
      // second.
      OBCD a = Mul(phi, Pow(N));
      OBCD b = Mul(Mul(Add(one, Mul(s->i, phi)), N), Pow(Sub(N, one)));
      return Add(a, b);
    }
    return Mul(s->n, Pow(Sub(s->n, one)));
  }
  // Positive form: (1 - (1 + i)^-(N - S)) / i + S; negative form:
  // ((1 + i)^(N + S) - 1) / i - S.
  OBCD A() const {
    // With N = 12 and S = 1 this is 11 discounted payments plus one paid at once. The negative
    // form takes G(13) - 1, the same 12 payments compounded over 1 to 12 periods.
    if (!negative) return Add(Neg(G(Neg(Sub(N, S)))), S);
    return Sub(G(Add(N, S)), S);
  }
  OBCD DA() const {
    if (!negative) return Neg(DG(Neg(Sub(N, S))));
    return DG(Add(N, S));
  }
  // The factor of FV. Multiplying through by (1 + i)^N leaves 1 in the negative form, so its
  // derivative is 0.
  OBCD F() const { return negative ? one : Pow(Neg(N)); }
  OBCD DF() const {
    if (negative) return Int(0);
    return Mul(Neg(N), Pow(Sub(Neg(N), one)));
  }
};

}  // namespace

// Leaves form, iterations, bestAbsF and bestRate untouched; the caller has to set them before a
// rate solve.
void FinTvmInit(FinTvmState* state, const OBCD* n, const OBCD* rate, const OBCD* pv, const OBCD* pmt,
                const OBCD* fv, const OBCD* py, const OBCD* cy) {
  state->n = *n;
  state->i = Scale(*rate, -2);
  state->pv = *pv;
  state->pmt = *pmt;
  state->fv = *fv;
  const OBCD one = Int(1);
  if (Equal(*py, one) && Equal(*cy, one)) return;
  // The high digit of the hexadecimal code: 33-38 give 2 and 65-69 give 4, while 49-52 give 3 and
  // keep the plain I% / 100.
  const uint32_t family = (state->code >> 4) & 0xF;
  if (family != 2 && family != 4) return;
  state->work = Div(*cy, *py);
  // I% = 12 with C/Y = 12 and P/Y = 4 gives i = 0.01 and the exponent 3, hence 1.01³ - 1 =
  // 0.030301 per payment period.
  state->i = Div(*rate, Scale(*cy, 2));
  if (!Equal(state->work, one)) {
    OBCD base = Add(one, state->i);
    BcdPower(&base, &state->work);
    state->i = Sub(base, one);
  }
}

// Needs f and df computed at the present state->i; after a continue both are out of date and must
// be computed again.
uint16_t FinNewtonStep(FinTvmState* state, OBCD* out) {
  if (Less(Abs(state->f), state->bestAbsF)) {
    state->bestAbsF = Abs(state->f);
    state->bestRate = state->i;
  }
  OBCD rate = state->i;
  // A zero residual accepts the present rate without dividing by df.
  bool final = IsZero(state->f);
  if (!final) {
    state->work = Sub(state->i, Div(state->f, state->df));
    // The change is measured against the new rate, so the 1e-9 limit is relative and works for
    // tiny periodic rates too.
    const OBCD change = Abs(Div(Sub(state->i, state->work), state->work));
    OBCD tolerance = Int(1);
    BcdScalePow10(&tolerance, -9);
    if ((FinCompare(change, tolerance) & (kBcdRelEqual | kBcdRelLess)) != 0) {
      rate = state->work;
      final = true;
    }
  }
  if (!final) {
    state->i = state->work;
    state->iterations += 1;
    if (state->iterations >= kNewtonStepLimit) {
      // The state is left at the best rate met, although out carries the error.
      state->i = state->bestRate;
      FinSetStatusError(out, kFinStatusNoSolution);
      return kFinStatusNoSolution;
    }
    *out = state->i;
    return kFinStatusContinue;
  }
  // At -100 % or below, 1 + i is not positive, so such a rate is refused even after convergence.
  if (!Greater(rate, Int(-1))) {
    FinSetStatusError(out, kFinStatusNoSolution);
    return kFinStatusNoSolution;
  }
  *out = Scale(rate, 2);
  return kFinOk;
}

uint16_t FinCachedPowOnePlus(const OBCD* rate, const OBCD* exponent, OBCD* out, uint32_t code,
                             const FinPowerCache* cache) {
  // The stored rate must equal the one asked for. A cache filled for an earlier rate, a null cache
  // or an unlisted exponent falls through to the direct power.
  if (code == kFinSolveRate && cache != nullptr && Equal(cache->r, *rate)) {
    const OBCD one = Int(1);
    const OBCD& x = *exponent;
    if (Equal(x, cache->e)) return *out = cache->powE, kFinOk;
    if (Equal(x, Add(cache->e, one))) return *out = cache->powEPlus1, kFinOk;
    if (Equal(x, Sub(cache->e, one))) return *out = cache->powEMinus1, kFinOk;
    if (cache->second) {
      if (Equal(x, cache->e2)) return *out = cache->powE2, kFinOk;
      if (Equal(x, Sub(cache->e2, one))) return *out = cache->powE2Minus1, kFinOk;
    }
  }
  return FinPowOnePlus(*rate, *exponent, out);
}

void FinFillPowerCache(const FinTvmState* state, int32_t oddPeriod, FinPowerCache* cache) {
  const bool negative = (state->form & 0x40) != 0;
  const OBCD one = Int(1);
  const OBCD onePlus = Add(one, state->i);
  // Exponents used by A, DA, F and DF lie within one of this e, for either value of S, so one
  // power with a multiplication and a division covers them. Fill the cache after i and form are
  // set.
  OBCD e = IsOff(oddPeriod) ? state->n : IntPart(state->n);
  if (!negative) e = Neg(e);
  cache->r = state->i;
  cache->e = e;
  FinPowOnePlus(state->i, e, &cache->powE);
  cache->powEPlus1 = Mul(cache->powE, onePlus);
  cache->powEMinus1 = Div(cache->powE, onePlus);
  cache->second = IsCompound(oddPeriod);
  if (!cache->second) return;
  const OBCD phi = FracPart(state->n);
  // Without a fractional part the second power is already known: (1 + i)^0 = 1, or the first power
  // in the negative form.
  if (IsZero(phi)) {
    cache->e2 = negative ? e : Int(0);
    cache->powE2 = negative ? cache->powE : one;
  } else {
    cache->e2 = negative ? state->n : phi;
    FinPowOnePlus(state->i, cache->e2, &cache->powE2);
  }
  cache->powE2Minus1 = Div(cache->powE2, onePlus);
}

void FinTvmResidual(FinTvmState* state, int32_t payment, int32_t oddPeriod, const FinPowerCache* cache) {
  // The equation without interest, PV + PMT·n + FV, which avoids the divisions by i.
  if (state->form == kFinFormZeroRate) {
    state->f = Add(Add(state->pv, Mul(state->pmt, state->n)), state->fv);
    return;
  }
  const Terms t(state, payment, oddPeriod, cache);
  OBCD f = Int(0);
  // A zero amount skips its term, and with it the powers that the term would need.
  if (!IsZero(state->pv)) f = Add(f, Mul(state->pv, t.P()));
  if (!IsZero(state->pmt)) f = Add(f, Mul(state->pmt, t.A()));
  if (!IsZero(state->fv)) f = Add(f, Mul(state->fv, t.F()));
  state->f = f;
}

void FinTvmDerivative(FinTvmState* state, int32_t payment, int32_t oddPeriod, const FinPowerCache* cache) {
  // df keeps its former value here, so it means nothing for the zero-rate form.
  if (state->form == kFinFormZeroRate) return;
  const Terms t(state, payment, oddPeriod, cache);
  OBCD df = Int(0);
  if (!IsZero(state->pv)) df = Add(df, Mul(state->pv, t.DP()));
  if (!IsZero(state->pmt)) df = Add(df, Mul(state->pmt, t.DA()));
  if (!IsZero(state->fv)) df = Add(df, Mul(state->fv, t.DF()));
  state->df = df;
}
