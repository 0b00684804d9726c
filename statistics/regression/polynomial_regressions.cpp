#include "statistics/regression/polynomial_regressions.h"

#include <string>
#include <vector>

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/regression/linear_system_solver.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWork = "@APLWORK";

struct PolynomialWork {
  ~PolynomialWork() {
    for (const char* name : {"sim_mata", "sim_matb", "sim_rslt"}) McsDeleteItem(kWork, name);
  }
};

// The first failure among the slots ends with 15, 44 or 53.
uint16_t Finish(OBCD* slots, int count) {
  for (int i = 0; i < count; ++i) {
    BcdNormalize(&slots[i]);
    if (uint16_t code = StatClassifyResult(&slots[i]))
      return code == kStatOverflow || code == 44 || code == kStatCalculation ? code : uint16_t{kStatCalculation};
  }
  return kStatOk;
}

uint16_t WriteMatrix(const char* name, int r, int c, const OBCD& value) {
  return McsWriteMatrixElement(kWork, name, sizeof value, static_cast<uint32_t>(r), static_cast<uint32_t>(c),
                               kElementReal, &value) == 0
             ? uint16_t{kStatOk}
             : uint16_t{kStatMemory};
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
    default:
      v[0] = c[4];
      v[1] = sub(c[3], mul(mul(k(4), c[4]), m));
      v[2] = add(c[2], sub(mul(mul(k(6), c[4]), m2), mul(mul(k(3), c[3]), m)));
      v[3] = add(c[1], sub(sub(mul(mul(k(3), c[3]), m2), mul(mul(k(4), c[4]), m3)), mul(mul(k(2), c[2]), m)));
      v[4] = add(add(c[0], sub(add(sub(mul(c[4], m4), mul(c[3], m3)), mul(c[2], m2)), mul(c[1], m))), ymin);
      break;
  }
}

uint16_t FitShifted(const OBCD* xs, const OBCD* ys, const OBCD* fs, uint16_t n, int d, StatLinearFitRecord* record,
                    StatShiftedFit* shifted) {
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
  PolynomialWork work;
  const uint32_t size = static_cast<uint32_t>(d + 1);
  if (McsCreateMatrix(kWork, "sim_mata", sizeof(OBCD), size, size, kElementReal) != 0 ||
      McsCreateMatrix(kWork, "sim_matb", sizeof(OBCD), size, 1, kElementReal) != 0)
    return kStatMemory;
  if (uint16_t stop = StatPollBreak()) return stop;
  OBCD s0 = StatDigit(0);
  if (fs != nullptr) {
    bool nonZero = false;
    for (uint16_t i = 0; i < n; ++i) {
      if (StatLess(fs[i], StatDigit(0))) return kStatDomain;
      OBCD f = fs[i];
      if (BcdTestZero(&f) != 1) nonZero = true;
    }
    for (uint16_t i = 0; i < n; ++i) StatAddTo(&s0, fs[i]);
    if (!StatIsFinite(s0)) return kStatCalculation;
    if (!nonZero) return kStatInvalidDimension;
  } else {
    s0 = StatDecimal(std::to_string(n));
  }
  // Power sums S_k = sum x'^k f for k = 0..2d, and T_k = sum x'^k y' f.
  std::vector<OBCD> sums(2 * d + 1, StatDigit(0)), rhs(d + 1, StatDigit(0));
  sums[0] = s0;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD f = fs != nullptr ? fs[i] : StatDigit(1);
    StatAddTo(&rhs[0], StatProduct(v[i], f));
    for (int k = 1; k <= 2 * d; ++k) {
      OBCD p{};
      StatIntPower(u[i], static_cast<uint16_t>(k), &p);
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
  OBCD c[5] = {};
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
