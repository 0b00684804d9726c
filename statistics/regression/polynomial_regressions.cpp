#include "statistics/regression/polynomial_regressions.h"

#include <string>
#include <vector>

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/split_products.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/hypothesis/qr_least_squares.h"
#include "statistics/hypothesis/work_variables.h"
#include "statistics/regression/exact_least_squares.h"
#include "statistics/regression/linear_system_solver.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// The work variables of a fit: the design matrix, the weighed
// observations, the diagonal of R and the coefficients in t.
constexpr const char* kDesign = "sim_mata";
constexpr const char* kObservations = "sim_matb";
constexpr const char* kDiagonal = "sim_diag";
constexpr const char* kCoefficients = "sim_rslt";

// The first failure among the slots ends with 15, 44 or 53.
uint16_t Finish(OBCD* slots, int count) {
  for (int i = 0; i < count; ++i) {
    BcdNormalize(&slots[i]);
    if (uint16_t code = StatClassifyResult(&slots[i]))
      return code == kStatOverflow || code == 44 || code == kStatCalculation ? code : uint16_t{kStatCalculation};
  }
  return kStatOk;
}

// The coefficients c0..cd of the shifted fit expanded about m, plus ymin.
void Expand(int d, const OBCD* c, const OBCD& m, const OBCD& ymin, OBCD* v) {
  OBCD m2 = StatSquareOf(m), m3 = StatProduct(m, m2), m4 = StatProduct(m, m3);
  auto k = [](uint16_t n) { return StatDigit(n); };
  auto mul = [](const OBCD& a, const OBCD& b) { return StatProduct(a, b); };
  auto sub = [](const OBCD& a, const OBCD& b) { return StatDifference(a, b); };
  auto add = [](const OBCD& a, const OBCD& b) { return StatSum(a, b); };
  switch (d) {
    case 2:
      v[0] = c[2];
      v[1] = sub(c[1], mul(mul(k(2), c[2]), m));
      v[2] = add(add(c[0], sub(mul(c[2], m2), mul(c[1], m))), ymin);
      break;
    case 3:
      v[0] = c[3];
      v[1] = sub(c[2], mul(mul(k(3), c[3]), m));
      v[2] = add(c[1], sub(mul(mul(k(3), c[3]), m2), mul(mul(k(2), c[2]), m)));
      v[3] = add(add(c[0], sub(sub(mul(c[2], m2), mul(c[3], m3)), mul(c[1], m))), ymin);
      break;
    case 4:
      v[0] = c[4];
      v[1] = sub(c[3], mul(mul(k(4), c[4]), m));
      v[2] = add(c[2], sub(mul(mul(k(6), c[4]), m2), mul(mul(k(3), c[3]), m)));
      v[3] = add(c[1], sub(sub(mul(mul(k(3), c[3]), m2), mul(mul(k(4), c[4]), m3)), mul(mul(k(2), c[2]), m)));
      v[4] = add(add(c[0], sub(add(sub(mul(c[4], m4), mul(c[3], m3)), mul(c[2], m2)), mul(c[1], m))), ymin);
      break;
    default: {
      // Higher degrees: the Taylor shift by repeated synthetic division,
      // a[k] -= m·a[k+1] from the top down, d times.
      OBCD a[kStatMaxFitDegree + 1];
      for (int i = 0; i <= d; ++i) a[i] = c[i];
      for (int i = 0; i < d; ++i)
        for (int j = d - 1; j >= i; --j) a[j] = sub(a[j], mul(m, a[j + 1]));
      a[0] = add(a[0], ymin);
      for (int i = 0; i <= d; ++i) v[i] = a[d - i];
      break;
    }
  }
}

constexpr const char* kWork = "@APLWORK";

struct NormalEquationsWork {
  ~NormalEquationsWork() {
    for (const char* name : {"sim_mata", "sim_matb", "sim_rslt"}) McsDeleteItem(kWork, name);
  }
};

uint16_t WriteMatrix(const char* name, int r, int c, const OBCD& value) {
  return McsWriteMatrixElement(kWork, name, sizeof value, static_cast<uint32_t>(r), static_cast<uint32_t>(c),
                               kElementReal, &value) == 0
             ? uint16_t{kStatOk}
             : uint16_t{kStatMemory};
}

// Frequencies: a negative one gives 16, all of them 0 gives 9.
uint16_t CheckFrequencies(const OBCD* fs, uint16_t n) {
  bool nonZero = false;
  for (uint16_t i = 0; i < n; ++i) {
    if (StatLess(fs[i], StatDigit(0))) return kStatDomain;
    OBCD f = fs[i];
    if (BcdTestZero(&f) != 1) nonZero = true;
  }
  return nonZero ? kStatOk : kStatInvalidDimension;
}

// For data whose digits span too many decades for the exact sums: the
// normal equations of u and v, solved in exact fractions while they stay
// exact (linear_system_solver.h), and the QR fit below, which keeps more
// digits on ill-conditioned data.
uint16_t NormalEquationsFit(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, OBCD* c) {
  OBCD m{}, ymin{};
  std::vector<OBCD> u(n), v(n);
  // Minima over the packed data (the lists hold 12-byte reals only).
  m = xs[0];
  ymin = ys[0];
  for (uint16_t i = 1; i < n; ++i) {
    if (StatLess(xs[i], m)) m = xs[i];
    if (StatLess(ys[i], ymin)) ymin = ys[i];
  }
  for (uint16_t i = 0; i < n; ++i) {
    u[i] = StatDifference(xs[i], m);
    v[i] = StatDifference(ys[i], ymin);
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  NormalEquationsWork work;
  const uint32_t size = static_cast<uint32_t>(d + 1);
  if (McsCreateMatrix(kWork, "sim_mata", sizeof(OBCD), size, size, kElementReal) != 0 ||
      McsCreateMatrix(kWork, "sim_matb", sizeof(OBCD), size, 1, kElementReal) != 0)
    return kStatMemory;
  if (uint16_t stop = StatPollBreak()) return stop;
  OBCD s0 = StatDigit(0);
  if (fs != nullptr) {
    if (uint16_t code = CheckFrequencies(fs, n)) return code;
    for (uint16_t i = 0; i < n; ++i) StatAddTo(&s0, fs[i]);
    if (!StatIsFinite(s0)) return kStatCalculation;
  } else {
    s0 = StatDecimal(std::to_string(n));
  }
  // Power sums S_k = sum x'^k f for k = 0..2d, and T_k = sum x'^k y' f.
  std::vector<OBCD> sums(2 * d + 1, StatDigit(0)), rhs(d + 1, StatDigit(0));
  sums[0] = s0;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD f = fs != nullptr ? fs[i] : StatDigit(1);
    StatAddTo(&rhs[0], StatProduct(v[i], f));
    OBCD p{};
    for (int k = 1; k <= 2 * d; ++k) {
      // Past the chains of StatIntPower (degree 5): one more factor.
      if (k <= 8)
        StatIntPower(u[i], static_cast<uint16_t>(k), &p);
      else
        p = StatProduct(p, u[i]);
      StatAddTo(&sums[k], StatProduct(p, f));
      if (k <= d) StatAddTo(&rhs[k], StatProduct(StatProduct(p, v[i]), f));
      if (uint16_t stop = StatPollBreak()) return stop;
    }
  }
  for (int k = 1; k <= 2 * d; ++k)
    if (StatIsError(sums[k])) return k <= d ? uint16_t{kStatMemory} : BcdErrorCode(&sums[k]);
  for (int k = 0; k <= d; ++k)
    if (StatIsError(rhs[k])) return BcdErrorCode(&rhs[k]);
  for (int r = 0; r <= d; ++r) {
    for (int c = 0; c <= d; ++c)
      if (uint16_t code = WriteMatrix("sim_mata", r, c, sums[r + c])) return code;
    if (uint16_t code = WriteMatrix("sim_matb", r, 0, rhs[r])) return code;
  }
  if (McsCreateMatrix(kWork, "sim_rslt", sizeof(OBCD), size, 1, kElementReal) != 0) return kStatMemory;
  uint16_t solved = StatSolveLinearSystem(static_cast<uint16_t>(size), kWork, "sim_mata", "sim_matb", "sim_rslt");
  McsDeleteItem(kWork, "sim_mata");
  McsDeleteItem(kWork, "sim_matb");
  if (solved == kStatIncorrectArgument || solved == kStatNoSolution || solved == 27) return kStatCalculation;
  if (solved != 0) return solved;
  for (int k = 0; k <= d; ++k) {
    OBCD value{};
    uint32_t esize = 0;
    uint8_t type = 0;
    if (McsGetMatrixElement(kWork, "sim_rslt", static_cast<uint32_t>(k), 0, &esize, nullptr, &type) != 0 ||
        McsReadMatrixElement(kWork, "sim_rslt", sizeof(OBCD), static_cast<uint32_t>(k), 0, nullptr, &value) != 0)
      return kStatMemory;
    if (type != kElementReal || StatIsError(value)) return kStatCalculation;
    c[k] = value;
  }
  return kStatOk;
}

// The least-squares fit of degree d on u = x - m, v = y - ymin (m, ymin
// the minima) by Householder QR of the design matrix in t = u/10^j (10^j
// the least power of ten not below the range of x, so t runs over [0, 1),
// is exact, and a small u keeps its digits), each
// row weighed by the square root of its frequency; three rounds of
// refinement on the residuals give back the digits of coefficients small
// beside the others. The normal equations square the matrix's condition,
// which for data over a few decades leaves no digit of the coefficients;
// the reflections keep it. c receives the coefficients of u^0..u^d.
uint16_t QrFit(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, const OBCD& m, const OBCD& top,
               const OBCD& ymin, OBCD* c) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  const OBCD width = StatDifference(top, m);
  if (!StatGreater(width, zero)) return kStatCalculation;  // one x: no curve
  // alpha = 10^-j with 10^j the least power of ten not below the width:
  // t = alpha u is then exact.
  OBCD alpha = one;
  BcdScalePow10(&alpha, static_cast<int16_t>(-BcdGetExponent(&width) - 1));
  const int32_t columns = d + 1;
  StatWorkVariables work;
  if (work.CreateMatrix(kDesign, n, static_cast<uint32_t>(columns)) != 0 || work.CreateList(kObservations, n) != 0 ||
      work.CreateList(kDiagonal, static_cast<uint32_t>(columns)) != 0 ||
      work.CreateList(kCoefficients, static_cast<uint32_t>(columns)) != 0)
    return kStatMemory;
  // Row i of the design: w t^k, w the square root of the frequency.
  auto row = [&](uint16_t i, OBCD* powers, OBCD* weight) {
    *weight = fs != nullptr ? StatSqrtOf(fs[i]) : one;
    OBCD t = StatProduct(alpha, StatDifference(xs[i], m)), power = *weight;
    for (int32_t k = 0; k < columns; ++k) {
      powers[k] = power;
      power = StatProduct(power, t);
    }
  };
  uint16_t rows = 0, cols = 0;
  OBCD *design = nullptr, *obs = nullptr;
  if (StatPackedMatrix(kStatWorkFolder, kDesign, &rows, &cols, &design) != 0 ||
      StatWorkList(kObservations, n, &obs) != 0)
    return kStatMemory;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD w{};
    row(i, &design[i * columns], &w);
    obs[i] = StatProduct(w, StatDifference(ys[i], ymin));
    if (uint16_t code = StatErrorValueCode(obs[i])) return code;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  // Each column's length before the factorisation, to judge the diagonal
  // of R against: a diagonal lost in the rounding of its column means the
  // data do not determine the coefficients.
  OBCD norms[kStatMaxFitDegree + 1] = {};
  for (int32_t k = 1; k <= columns; ++k)
    if (uint16_t code = StatColumnNorm(kStatWorkFolder, kDesign, 1, k, n, &norms[k - 1])) return code;
  if (uint16_t code = StatQrFactorColumns(kDesign, kDiagonal, 1, columns)) return code;
  OBCD* r = nullptr;
  if (StatWorkList(kDiagonal, static_cast<uint16_t>(columns), &r) != 0) return kStatMemory;
  for (int32_t k = 0; k < columns; ++k)
    if (!StatGreater(StatAbsOf(r[k]), StatProduct(StatDecimal("1E-12"), norms[k]))) return kStatCalculation;
  StatLeastSquaresFlags flags;
  flags.solve = true;
  OBCD a[kStatMaxFitDegree + 1] = {};
  for (int round = 0; round < 4; ++round) {
    if (round > 0) {
      // The residuals of the fit so far become the observations.
      if (StatWorkList(kObservations, n, &obs) != 0) return kStatMemory;
      for (uint16_t i = 0; i < n; ++i) {
        OBCD powers[kStatMaxFitDegree + 1] = {}, w{};
        row(i, powers, &w);
        OBCD residual = StatProduct(w, StatDifference(ys[i], ymin));
        for (int32_t k = columns - 1; k >= 0; --k) residual = StatDifferenceOfProduct(residual, powers[k], a[k]);
        obs[i] = residual;
        if (uint16_t stop = StatPollBreak()) return stop;
      }
    }
    OBCD rss{}, *step = nullptr;
    if (uint16_t code = StatQrLeastSquares(kDesign, kDiagonal, kObservations, 1, columns, &rss, flags, kCoefficients))
      return code == kStatBreak || code == kStatMemory ? code : uint16_t{kStatCalculation};
    if (StatWorkList(kCoefficients, static_cast<uint16_t>(columns), &step) != 0) return kStatMemory;
    for (int32_t k = 0; k < columns; ++k) a[k] = StatSum(a[k], step[k]);
  }
  // Back to powers of u: t = alpha u.
  OBCD scale = one;
  for (int32_t k = 0; k < columns; ++k) {
    c[k] = StatProduct(a[k], scale);
    if (StatIsError(c[k])) return kStatCalculation;
    scale = StatProduct(scale, alpha);
  }
  return kStatOk;
}

// The weighed residual sum of squares of the fit c (powers of u = x - m)
// to v = y - ymin.
OBCD ResidualSum(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, const OBCD& m, const OBCD& ymin,
                 const OBCD* c) {
  OBCD sum = StatDigit(0);
  for (uint16_t i = 0; i < n; ++i) {
    OBCD u = StatDifference(xs[i], m), p = c[d];
    for (int k = d - 1; k >= 0; --k) p = StatSum(StatProduct(p, u), c[k]);
    OBCD e = StatDifference(StatDifference(ys[i], ymin), p);
    OBCD f = fs != nullptr ? fs[i] : StatDigit(1);
    StatAddTo(&sum, StatProduct(f, StatSquareOf(e)));
  }
  return sum;
}

// The fit of degree d: the normal equations' solution when it agrees with
// the QR one (in exact fractions it gives short data's exact digits), else
// the one of the two with the smaller residual sum of squares.
uint16_t FitShifted(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, StatLinearFitRecord* record,
                    StatShiftedFit* shifted) {
  OBCD m = xs[0], top = xs[0], ymin = ys[0];
  for (uint16_t i = 1; i < n; ++i) {
    if (StatLess(xs[i], m)) m = xs[i];
    if (StatGreater(xs[i], top)) top = xs[i];
    if (StatLess(ys[i], ymin)) ymin = ys[i];
  }
  // The exact least squares (exact_least_squares.h), unless the data's
  // digits span too many decades for its sums: then the fits in decimals.
  if (fs != nullptr)
    if (uint16_t code = CheckFrequencies(fs, n)) return code;
  StatExactFit exact;
  const uint16_t exactCode = StatExactPolynomialFit(xs, ys, fs, n, d, m, ymin, &exact);
  if (exactCode != kStatExactTooWide) {
    if (exactCode != kStatOk) return exactCode;
    OBCD* slots = record->values;
    for (int i = 0; i < 7; ++i) slots[i] = i <= d ? exact.expanded[i] : StatDigit(0);
    if (shifted != nullptr) {
      for (int k = 0; k < 5; ++k) shifted->c[k] = k <= d ? exact.shifted[k] : StatDigit(0);
      shifted->m = m;
      shifted->ymin = ymin;
    }
    return Finish(slots, d + 1);
  }
  OBCD normal[kStatMaxFitDegree + 1] = {}, qr[kStatMaxFitDegree + 1] = {};
  const uint16_t normalCode = NormalEquationsFit(xs, ys, fs, n, d, normal);
  // Refused data (negative or all-zero frequencies), memory and Break end
  // here; a singular or failed system is left to the QR fit to judge.
  if (normalCode != kStatOk && normalCode != kStatCalculation) return normalCode;
  const uint16_t qrCode = QrFit(xs, ys, fs, n, d, m, top, ymin, qr);
  if (qrCode == kStatBreak || qrCode == kStatMemory) return qrCode;
  const OBCD* c = nullptr;
  if (normalCode == kStatOk && qrCode == kStatOk) {
    // Fits that agree to 1E-12 are one fit: the exact fractions' digits are
    // kept. Otherwise a residual sum smaller by more than 1E-10 of it
    // (beyond the sums' own rounding) tells which fit the rounding spoilt;
    // else the reflections, whose error the data's condition bounds, decide.
    bool agree = true;
    for (int k = 0; k <= d; ++k)
      if (StatGreater(StatAbsOf(StatDifference(normal[k], qr[k])), StatProduct(StatDecimal("1E-12"), StatAbsOf(qr[k]))))
        agree = false;
    if (agree) {
      c = normal;
    } else {
      OBCD normalSum = ResidualSum(xs, ys, fs, n, d, m, ymin, normal);
      OBCD qrSum = ResidualSum(xs, ys, fs, n, d, m, ymin, qr);
      const bool tie = !StatGreater(StatAbsOf(StatDifference(normalSum, qrSum)),
                                    StatProduct(StatDecimal("1E-10"), StatAbsOf(qrSum)));
      c = tie || StatGreater(normalSum, qrSum) ? qr : normal;
    }
  } else if (normalCode == kStatOk) {
    c = normal;
  } else if (qrCode == kStatOk) {
    c = qr;
  } else {
    return qrCode;
  }
  OBCD* slots = record->values;
  for (int i = 0; i < 7; ++i) slots[i] = StatDigit(0);
  Expand(d, c, m, ymin, slots);
  if (shifted != nullptr) {
    for (int k = 0; k < 5; ++k) shifted->c[k] = c[k];
    shifted->m = m;
    shifted->ymin = ymin;
  }
  return Finish(slots, d + 1);
}

}  // namespace

uint16_t StatPolynomialFit(const OBCD* xs, const OBCD* ys, uint16_t n, uint16_t degree, OBCD* coefficients) {
  if (degree < 2 || degree > kStatMaxFitDegree) return kStatIncorrectArgument;
  if (n <= degree) return kStatCalculation;
  StatLinearFitRecord record;
  if (uint16_t code = FitShifted(xs, ys, nullptr, n, degree, &record, nullptr)) return code;
  for (int k = 0; k <= degree; ++k) coefficients[k] = record.values[degree - k];
  return kStatOk;
}

uint16_t StatIntPower(const OBCD& x, uint16_t k, OBCD* out) {
  auto sq = [](const OBCD& a) { return StatSquareOf(a); };
  switch (k) {
    case 1: *out = x; return kStatOk;
    case 2: *out = sq(x); return kStatOk;
    case 3: *out = StatProduct(sq(x), x); return kStatOk;
    case 4: *out = sq(sq(x)); return kStatOk;
    case 5: *out = StatProduct(sq(sq(x)), x); return kStatOk;
    case 6: *out = sq(StatProduct(StatProduct(x, x), x)); return kStatOk;
    case 7: *out = StatProduct(sq(StatProduct(StatProduct(x, x), x)), x); return kStatOk;
    case 8: *out = sq(sq(sq(x))); return kStatOk;
    default: *out = x; return kStatCalculation;
  }
}

uint16_t StatPolynomialRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                                  uint16_t degree, StatLinearFitRecord* record) {
  return StatPolynomialRegressionShifted(x, y, frequencies, hasFrequencies, degree, record, nullptr);
}

uint16_t StatPolynomialRegressionShifted(StatListRef x, StatListRef y, StatListRef frequencies,
                                         uint16_t hasFrequencies, uint16_t degree, StatLinearFitRecord* record,
                                         StatShiftedFit* shifted) {
  uint16_t n = 0, ny = 0, nf = 0;
  if (uint16_t code = StatCheckList(x, &n, false)) return code;
  if (uint16_t code = StatCheckList(y, &ny, false)) return code;
  BusyBegin();
  if (n == 0 || n > kMaxElements) return kStatInvalidDimension;
  if (hasFrequencies != 0) {
    if (uint16_t code = StatCheckList(frequencies, &nf, false)) return code;
    if (nf != n) return kStatInvalidDimension;
  }
  if (ny != n) return kStatInvalidDimension;
  if (degree < 1 || degree > 4) return kStatIncorrectArgument;
  if (n <= degree) return kStatCalculation;
  OBCD *xs = nullptr, *ys = nullptr, *fs = nullptr;
  if (uint16_t code = StatPackedReals(x, n, &xs)) return code;
  if (uint16_t code = StatPackedReals(y, n, &ys)) return code;
  if (hasFrequencies == 1)
    if (uint16_t code = StatPackedReals(frequencies, n, &fs)) return code;
  if (degree == 1) {
    if (uint16_t code = StatLinearFit(x, y, frequencies, hasFrequencies, record)) return code;
    // Failures in slots 4 to 6 stay in those values only.
    uint16_t code = Finish(record->values, 4);
    for (int i = 4; i < 7; ++i) {
      BcdNormalize(&record->values[i]);
      StatClassifyResult(&record->values[i]);
    }
    return code;
  }
  // The packed data are copied: the work matrices may move the store.
  std::vector<OBCD> xv(xs, xs + n), yv(ys, ys + n), fv;
  if (fs != nullptr) fv.assign(fs, fs + n);
  return FitShifted(xv.data(), yv.data(), fs != nullptr ? fv.data() : nullptr, n, degree, record, shifted);
}
