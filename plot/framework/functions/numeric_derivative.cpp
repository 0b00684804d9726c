/*
 * Computes derivatives by evaluating the slope of a chord ever nearer its anchor and extrapolating
 * to step zero. TZApproximateDerivative builds a TZChordGradient at x and hands it to
 * DerivativeLimit, which combines two runs of OneSidedLimit; for higher orders the chord is drawn
 * over the derivative one order lower.
 */
#include "plot/framework/functions/numeric_derivative.h"

#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/functions/tz_lagrange.h"

// The anchor value is computed once here, so each slope costs a single further call of f.
TZChordGradient::TZChordGradient(TZFunction* f, OBCD at) : function(f), anchor(at), anchorValue(f->Evaluate(at)) {}

OBCD TZChordGradient::Evaluate(OBCD t) {
  return ObcdDivide(ObcdMinus(function->Evaluate(t), anchorValue), ObcdMinus(t, anchor));
}

TZFunction* TZChordGradient::Clone() const { return new TZChordGradient(function, anchor); }

OBCD TZApproximateDerivative::Evaluate(OBCD t) { return order > 1 ? HigherDerivativeAt(t) : FirstDerivativeAt(t); }

TZFunction* TZApproximateDerivative::Clone() const { return new TZApproximateDerivative(function, order); }

OBCD TZApproximateDerivative::FirstDerivativeAt(OBCD x) {
  TZChordGradient chord(function, x);
  int32_t status = 0;
  return DerivativeLimit(chord, x, 0, &status);
}

OBCD TZApproximateDerivative::HigherDerivativeAt(OBCD x) {
  // The chord keeps only a pointer to lower, so both live on this stack frame until the limit is
  // taken. Each further order multiplies the evaluations.
  TZApproximateDerivative lower(function, order - 1);
  TZChordGradient chord(&lower, x);
  int32_t status = 0;
  return DerivativeLimit(chord, x, 0, &status);
}

OBCD DerivativeLimit(TZFunction& chord, OBCD x, int32_t side, int32_t* status) {
  // For a chord anchored at x this is 0/0 and not finite, so the search goes on. The shortcut
  // serves functions that do have a value at x.
  const OBCD at = chord.Evaluate(x);
  if (PlotIsFinite(at)) {
    *status = kLimitFound;
    return at;
  }
  if (side != 0) return OneSidedLimit(chord, x, side, status);
  int32_t leftStatus = 0, rightStatus = 0;
  const OBCD left = OneSidedLimit(chord, x, -1, &leftStatus);
  const OBCD right = OneSidedLimit(chord, x, 1, &rightStatus);
  *status = kLimitNone;
  if (leftStatus == kLimitFound && rightStatus == kLimitFound) {
    const uint16_t kind = ObcdKindClass(left);
    if (kind == ObcdKindClass(right)) {
      if (kind == kBcdClassFinite) {
        *status = kLimitFound;
        // For |t| at 0 the sides give -1 and 1, and the answer is 0.
        return ObcdMultiply(ObcdPlus(left, right), PlotHalf());
      }
      if (kind == kBcdClassPlusInfinity || kind == kBcdClassMinusInfinity) {
        *status = kLimitFound;
        return left;
      }
    }
  }
  return ObcdFromClass(0);
}

OBCD OneSidedLimit(TZFunction& chord, OBCD x, int32_t side, int32_t* status) {
  static const OBCD firstStep = PlotDecimal("0.0001");
  static const OBCD enough = PlotDecimal("0.00001");
  OBCD h[12], v[12];
  *status = kLimitNone;
  h[0] = ObcdTimesInt(firstStep, side);
  v[0] = chord.Evaluate(ObcdPlus(x, h[0]));
  if (!PlotIsFinite(v[0])) return v[0];
  for (int32_t k = 1; k <= 10; ++k) {
    h[k] = ObcdMultiply(h[k - 1], PlotHalf());
    v[k] = chord.Evaluate(ObcdPlus(x, h[k]));
    if (!PlotIsFinite(v[k])) return v[k];
    // Uses at most the last six slopes: k = 1 fits two points, k = 7 fits h[2] to h[7].
    const int32_t m = k < 5 ? k : 5;
    TZLagrange extrapolation(&h[k - m], &v[k - m], m + 1);
    const OBCD e = extrapolation.Evaluate(ObcdZero());
    if (ObcdLess(ObcdAbs(extrapolation.lastCorrection), enough)) {
      *status = kLimitFound;
      return e;
    }
    // The plain slopes may settle although the extrapolation has not.
    if (ObcdLess(ObcdAbs(ObcdMinus(v[k], v[k - 1])), enough)) {
      *status = kLimitFound;
      return v[k];
    }
  }
  return v[10];
}
