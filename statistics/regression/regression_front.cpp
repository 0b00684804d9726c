/*
 * Measures how well given coefficients of ten regression models fit the data, and computes the
 * least-squares line with its correlation. StatRegressionResults goes over the lists twice, first
 * for the mean of y and the total weight, then for the squared residuals. For models 2 to 4 it
 * also refits the data through StatPolynomialRegressionShifted, whose own degree 1 case comes back
 * to StatLinearFit here. Elements are read one at a time through ReadReal, and both loops poll for
 * Break at each point.
 */
#include "statistics/regression/regression_front.h"

#include "numbers/trigonometry.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/regression/polynomial_regressions.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint16_t kRadian = 1;

// Element i as a 12-byte real; 4 for a failed read or another element.
uint16_t ReadReal(StatListRef list, uint32_t i, OBCD* out) {
  uint8_t type = 0;
  if (McsReadListElement(list.folder, list.name, sizeof(OBCD), i, &type, out) != 0) return kStatMemory;
  return type == kElementReal ? kStatOk : kStatMemory;
}

constexpr auto Times = StatProduct;
constexpr auto Plus = StatSum;
constexpr auto Minus = StatDifference;
constexpr auto Over = StatQuotient;
constexpr auto AddTo = StatAddTo;

// ln x, and whether it is a finite number.
bool Ln(OBCD x, OBCD* out) {
  // x is a by-value copy, so the caller's number survives the in-place logarithm; out receives the
  // result even when it is not finite.
  BcdLn(&x);
  *out = x;
  return StatIsFinite(x);
}

// The fitted value and residual of one point; false when a logarithm the
// model takes is not finite.
bool Residual(uint16_t model, const OBCD* k, const OBCD& x, const OBCD& y, OBCD* u) {
  OBCD fit{}, lnX{}, lnA{}, lnB{}, lnY{};
  switch (model) {
    case 1: case 2: case 3: case 4:
      // Horner's scheme with the highest power first: model 2 with k = 2, 3, 1 at x = 4 gives 2·4
      // + 3 = 11, then 11·4 + 1 = 45.
      fit = Plus(Times(x, k[0]), k[1]);
      for (int i = 2; i <= model; ++i) fit = Plus(Times(fit, x), k[i]);
      *u = Minus(y, fit);
      return true;
    case 5:
      if (!Ln(x, &lnX)) return false;
      *u = Minus(y, Plus(Times(lnX, k[1]), k[0]));
      return true;
    case 6: case 7: case 8: {
      // Models 6 to 8 (a·e^(bx), a·b^x, a·x^b) are compared as logarithms, so their residual, and
      // the mse built on it, is in units of ln y rather than y. A y or a that is not positive has
      // no finite logarithm and ends the evaluation.
      if (!Ln(k[0], &lnA) || !Ln(y, &lnY)) return false;
      if (model == 6) fit = Plus(Times(x, k[1]), lnA);
      if (model == 7) {
        if (!Ln(k[1], &lnB)) return false;
        fit = Plus(Times(x, lnB), lnA);
      }
      if (model == 8) {
        if (!Ln(x, &lnX)) return false;
        fit = Plus(Times(lnX, k[1]), lnA);
      }
      *u = Minus(lnY, fit);
      return true;
    }
    case 9: {
      // a·sin(bx + c) + d, with the angle taken in radians whatever the setup says; SineToRadians
      // must therefore have run on k before.
      OBCD angle = Plus(Times(x, k[1]), k[2]);
      BcdSin(&angle, kRadian);
      *u = Minus(y, Plus(Times(angle, k[0]), k[3]));
      return true;
    }
    default: {  // 10
      // The logistic curve c / (1 + a·e^(-bx)).
      OBCD e = Times(x, k[1]);
      BcdNegate(&e);
      BcdExp(&e);
      OBCD denominator = Plus(StatDigit(1), Times(k[0], e));
      *u = Minus(y, Over(k[2], denominator));
      return true;
    }
  }
}

// b and c of the sine model from the angle unit into radians.
void SineToRadians(OBCD* k) {
  uint8_t unit = GetSetupFlag(kSetupAngleUnit);
  if (unit == kRadian) return;
  // The angle is bx + c, so b and c both scale with the unit, while a and d are left alone. In the
  // last case 200 units make pi radians, so 100 becomes pi/2.
  for (int i = 1; i <= 2; ++i) {
    if (unit == 0) {
      BcdDegreesToUnit(&k[i], kRadian);
    } else {
      OBCD pi;
      BcdSetPi(&pi);
      k[i] = Over(Times(k[i], pi), StatDecimal("200"));
    }
  }
}

}  // namespace

// Failures are reported in two ways. Those that go through fail return a code and store it in mse
// and r2 as well; a logarithm that is not finite, too few points or a negative frequency return
// kStatOk and show only as error values in the outputs. r2 stays 0 for models other than 2 to 4.
uint16_t StatRegressionResults(uint16_t model, StatListRef x, StatListRef y, StatListRef frequencies,
                               const OBCD coefficients[5], uint16_t hasFrequencies, OBCD* mse, OBCD* r2) {
  *r2 = StatDigit(0);
  auto fail = [&](uint16_t code) {
    BcdSetError(code, mse);
    BcdSetError(code, r2);
    return code;
  };
  bool weighted = hasFrequencies == 1;
  uint16_t xCount = 0, n = 0, fCount = 0;
  if (uint16_t code = StatCheckList(x, &xCount, false)) return fail(code);
  if (uint16_t code = StatCheckList(y, &n, false)) return fail(code);
  if (weighted)
    if (uint16_t code = StatCheckList(frequencies, &fCount, false)) return fail(code);
  if (xCount == 0 || xCount > kMaxElements || n == 0) return fail(kStatInvalidDimension);

  // Weighted mean of y.
  OBCD total = weighted ? StatDigit(0) : OBCD{};
  if (!weighted) BcdFromInt16(static_cast<int16_t>(n), &total);
  OBCD sumY = StatDigit(0);
  bool negative = false, nonZero = false;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD yi{}, fi{};
    if (uint16_t code = ReadReal(y, i, &yi)) return fail(code);
    if (weighted) {
      if (uint16_t code = ReadReal(frequencies, i, &fi)) return fail(code);
      // A negative frequency is only noted here and the sums go on; the error is set at the very
      // end, over whatever was computed.
      if (StatLess(fi, StatDigit(0))) negative = true;
      if (BcdTestZero(&fi) == 6) nonZero = true;
      BcdAdd(&total, &fi);
      AddTo(&sumY, Times(fi, yi));
    } else {
      BcdAdd(&sumY, &yi);
    }
    if (uint16_t stop = StatPollBreak()) return fail(stop);
  }
  if (weighted && !nonZero) return fail(kStatInvalidDimension);
  OBCD mean = Over(sumY, total);
  // By now the lists and frequencies have been checked; another model number ends with success, r2
  // at 0 and mse as the caller left it.
  if (model == 0 || model > 10) return kStatOk;

  OBCD k[5];
  // A copy, because SineToRadians changes b and c in place.
  for (int i = 0; i < 5; ++i) k[i] = coefficients[i];
  if (model == 9) SineToRadians(k);
  // Coefficients that are the data's own quadratic, cubic or quartic fit
  // are evaluated in the fit's shifted form: far from x = 0 the expanded
  // coefficients cancel to far fewer digits than the residuals need.
  StatShiftedFit shifted;
  bool useShifted = false;
  if (model >= 2 && model <= 4) {
    StatLinearFitRecord fit;
    if (StatPolynomialRegressionShifted(x, y, frequencies, hasFrequencies, model, &fit, &shifted) == 0) {
      useShifted = true;
      // The slots must all equal the given coefficients; one that differs, for instance after
      // rounding, sends the evaluation back to the expanded form in Residual.
      for (int i = 0; i <= model; ++i) useShifted = useShifted && StatEqual(fit.values[i], k[i]);
    }
  }
  // Models 9 and 10 count each point once, even when frequencies are given.
  bool useWeights = weighted && model <= 8;
  OBCD sse = StatDigit(0), sst = StatDigit(0);
  for (uint16_t i = 0; i < n; ++i) {
    OBCD xi{}, yi{}, w = StatDigit(1);
    if (uint16_t code = ReadReal(x, i, &xi)) return fail(code);
    if (uint16_t code = ReadReal(y, i, &yi)) return fail(code);
    if (useWeights)
      if (uint16_t code = ReadReal(frequencies, i, &w)) return fail(code);
    OBCD u{};
    if (useShifted) {
      // shifted.c is indexed by power, the reverse of k, so Horner's scheme starts at c[model] and
      // runs down to c[0].
      OBCD t = StatDifference(xi, shifted.m), fitted = shifted.c[model];
      for (int i = model - 1; i >= 0; --i) fitted = Plus(Times(fitted, t), shifted.c[i]);
      u = Minus(Minus(yi, shifted.ymin), fitted);
    } else if (!Residual(model, k, xi, yi, &u)) {
      BcdSetError(kStatCalculation, mse);
      BcdSetError(kStatCalculation, r2);
      return kStatOk;
    }
    BcdSquare(&u);
    AddTo(&sse, Times(w, u));
    if (model >= 2 && model <= 4) {
      OBCD d = Minus(yi, mean);
      BcdSquare(&d);
      AddTo(&sst, Times(w, d));
    }
    if (uint16_t stop = StatPollBreak()) return fail(stop);
  }
  OBCD divisor{};
  bool enough = true;
  if (model >= 9) {
    BcdFromInt16(static_cast<int16_t>(n - 2), &divisor);
  } else {
    // The number of fitted coefficients: 3, 4 or 5 for the polynomials of degree 2 to 4, otherwise
    // 2. The total weight must exceed it: a quadratic through 3 unweighted points has divisor 0,
    // so mse becomes error 53 while r2 keeps its own value.
    int16_t used = model >= 2 && model <= 4 ? static_cast<int16_t>(model + 1) : 2;
    OBCD least{};
    BcdFromInt16(used, &least);
    enough = StatLess(least, total);
    divisor = Minus(total, least);
  }
  bool withR2 = model >= 2 && model <= 4;
  *mse = Over(sse, divisor);
  if (withR2) *r2 = Minus(StatDigit(1), Over(sse, sst));
  BcdNormalize(mse);
  if (withR2) BcdNormalize(r2);
  StatClassifyResult(mse);
  if (withR2) StatClassifyResult(r2);
  if (!enough) BcdSetError(kStatCalculation, mse);
  // Set last, so that the domain error replaces a too-few-points error in mse.
  if (model <= 8 && negative) {
    BcdSetError(kStatDomain, mse);
    if (withR2) BcdSetError(kStatDomain, r2);
  }
  return kStatOk;
}

// The record is written only once every check has passed, so a failure leaves it untouched. n is
// the size of x alone, and y and the frequencies are read at the same indices;
// StatPolynomialRegressionShifted compares the lengths before it calls.
uint16_t StatLinearFit(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                       StatLinearFitRecord* record) {
  uint16_t n = 0;
  if (McsGetListSize(x.folder, x.name, nullptr, nullptr, nullptr, &n) != 0) return kStatMemory;
  if (n == 0 || n > kMaxElements) return kStatInvalidDimension;
  OBCD xMin{}, xMax{}, yMin{}, yMax{};
  if (uint16_t code = StatListMinMax(x, &xMin, &xMax)) return code;
  if (uint16_t code = StatListMinMax(y, &yMin, &yMax)) return code;
  bool weighted = hasFrequencies == 1;
  OBCD sf{}, su = StatDigit(0), sv = StatDigit(0), suv = StatDigit(0), su2 = StatDigit(0), sv2 = StatDigit(0);
  if (weighted)
    sf = StatDigit(0);
  else
    BcdFromInt16(static_cast<int16_t>(n), &sf);
  bool nonZero = false;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD xi{}, yi{}, f = StatDigit(1);
    if (uint16_t code = ReadReal(x, i, &xi)) return code;
    if (uint16_t code = ReadReal(y, i, &yi)) return code;
    // Shifting by the minima keeps the sums small and their digits significant; slope and
    // correlation do not change, and only the intercept has to be shifted back.
    OBCD u = Minus(xi, xMin), v = Minus(yi, yMin);
    if (weighted) {
      if (uint16_t code = ReadReal(frequencies, i, &f)) return code;
      if (StatLess(f, StatDigit(0))) return kStatDomain;
      if (BcdTestZero(&f) == 6) nonZero = true;
      BcdAdd(&sf, &f);
      AddTo(&su, Times(u, f));
      AddTo(&sv, Times(v, f));
      AddTo(&suv, Times(Times(u, v), f));
      AddTo(&su2, Times(Times(u, u), f));
      AddTo(&sv2, Times(Times(v, v), f));
    } else {
      BcdAdd(&su, &u);
      BcdAdd(&sv, &v);
      AddTo(&suv, Times(u, v));
      OBCD u2 = u, v2 = v;
      BcdSquare(&u2);
      BcdSquare(&v2);
      BcdAdd(&su2, &u2);
      BcdAdd(&sv2, &v2);
    }
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  if (weighted && !nonZero) return kStatInvalidDimension;
  // Each of the three carries the same factor sf, which cancels in a and r. For x = 1, 2, 3 and y
  // = 3, 5, 7: sxy = 3·10 - 3·6 = 12, sxx = 3·5 - 9 = 6, syy = 3·20 - 36 = 24, hence a = 2 and r =
  // 12/√144 = 1.
  OBCD sxy = Minus(Times(sf, suv), Times(su, sv));
  OBCD sxx = Minus(Times(sf, su2), Times(su, su));
  OBCD syy = Minus(Times(sf, sv2), Times(sv, sv));
  // A division that gives no number (all x equal: 0/0 is undefined, not an
  // error value) fails with its code, or 8 when it reports none.
  OBCD a = sxy;
  uint16_t divided = BcdDivide(&a, &sxx);
  if (!StatIsFinite(a)) return divided != 0 ? divided : StatAdmit(a);
  // The intercept in u and v, moved back to x and y: in the same example (6 - 2·3)/3 - 2·1 + 3 =
  // 1.
  OBCD b = Plus(Minus(Over(Minus(sv, Times(a, su)), sf), Times(a, xMin)), yMin);
  if (!StatIsFinite(b)) return StatAdmit(b);
  OBCD root = Times(sxx, syy);
  BcdSqrt(&root);
  OBCD r = Over(sxy, root);
  // With all y equal, syy is 0 and r has no value, so the fit fails although a and b were found.
  if (!StatIsFinite(r)) return kStatCalculation;
  const OBCD one = StatDigit(1);
  OBCD minusOne = one;
  BcdNegate(&minusOne);
  // A line through two points fits exactly, so any excess of r over 1 in size is rounding and is
  // cut off.
  if (n == 2) {
    if (StatLess(r, minusOne))
      r = minusOne;
    else if (StatGreater(r, one))
      r = one;
  }
  const OBCD limit = StatDecimal("1.0000000004");
  if (StatGreater(StatAbsOf(r), limit)) return kStatCalculation;
  OBCD r2 = r;
  BcdSquare(&r2);
  if (!StatIsFinite(r2)) return kStatCalculation;
  if (n == 2 && StatGreater(r2, one)) r2 = one;
  // The same limit is tighter on the square: r = 1.0000000003 passes the test above, but its
  // square, about 1.0000000006, fails here.
  if (StatGreater(r2, limit)) return kStatCalculation;
  record->values[0] = a;
  record->values[1] = b;
  for (int i = 2; i < 5; ++i) record->values[i] = StatDigit(0);
  record->values[5] = r;
  record->values[6] = r2;
  return kStatOk;
}
