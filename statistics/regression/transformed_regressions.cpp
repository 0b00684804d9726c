/*
 * Reduces four curve fits to one straight-line fit. The public functions only choose a model; Fit
 * checks the lists, builds the line's two axes as "sta_cal1" and "sta_cal2" in the work folder,
 * runs StatLinearFit on them and turns slope and intercept into the model's coefficients inside
 * the caller's record. The work lists belong to a scope object, so they are deleted on the error
 * returns after the transforms as well as on success.
 */
#include "statistics/regression/transformed_regressions.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWork = "@APLWORK";

enum Model { kLog, kExp, kAbExp, kPower };

// Deletes both lists whichever of them exists, so a transform that stops halfway needs no cleanup
// of its own.
struct TransformWork {
  ~TransformWork() {
    McsDeleteItem(kWork, "sta_cal1");
    McsDeleteItem(kWork, "sta_cal2");
  }
};

// The work list `name` as ln of each element of source (n 12-byte reals).
uint16_t FillLogarithms(StatListRef source, uint16_t n, const char* name) {
  if (McsCreateList(kWork, name, sizeof(OBCD), n, kElementReal) != 0) return kStatMemory;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD x{};
    if (McsReadListElement(source.folder, source.name, sizeof x, i, nullptr, &x) != 0) return kStatMemory;
    BcdLn(&x);
    // Catches arguments that have no finite logarithm: for {1, 0, 2} the loop stops at index 1,
    // and the partly filled list is left to TransformWork.
    if (!StatIsFinite(x)) return kStatCalculation;
    if (McsWriteListElement(kWork, name, sizeof x, i, kElementReal, &x) != 0) return kStatMemory;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatOk;
}

uint16_t CopyTo(StatListRef source, const char* name) {
  McsDeleteItem(kWork, name);
  return McsCopyItem(source.folder, source.name, kWork, name) == 0 ? uint16_t{kStatOk} : uint16_t{kStatMemory};
}

// e^x, or 53 when it is not finite.
uint16_t Exponential(OBCD* x) {
  BcdExp(x);
  return StatIsFinite(*x) ? uint16_t{kStatOk} : uint16_t{kStatCalculation};
}

// The record is zeroed before the first check, so a refused argument leaves no values of an
// earlier fit in it.
uint16_t Fit(Model model, StatListRef x, StatListRef y, StatListRef f, uint16_t hasFrequencies,
             StatLinearFitRecord* record) {
  BusyBegin();
  for (OBCD& slot : record->values) slot = StatDigit(0);
  const bool weighted = hasFrequencies == 1;
  uint16_t n = 0, ny = 0, nf = 0;
  if (uint16_t code = StatCheckList(x, &n, false)) return code;
  if (uint16_t code = StatCheckList(y, &ny, false)) return code;
  if (weighted)
    if (uint16_t code = StatCheckList(f, &nf, false)) return code;
  // Empty lists must be refused here, before the single-point test, because the two cases give
  // different codes.
  if (n == 0 || n > kMaxElements || ny != n || (weighted && nf != n)) return kStatInvalidDimension;
  if (n == 1) return kStatCalculation;
  // The transforms and the line fit read 12-byte reals only.
  OBCD* unused = nullptr;
  // Only the returned code matters here; the pointer is never read. The frequencies do not go
  // through this check.
  if (uint16_t code = StatPackedReals(x, n, &unused)) return code;
  if (uint16_t code = StatPackedReals(y, n, &unused)) return code;
  if (model == kLog || model == kPower)
    if (uint16_t stop = StatPollBreak()) return stop;
  TransformWork work;
  uint16_t code = kStatOk;
  // "sta_cal1" is the line's x and "sta_cal2" its y. The two exponential models share one line and
  // differ only in the back-transformation below.
  switch (model) {
    case kLog:
      code = FillLogarithms(x, n, "sta_cal1");
      if (code == 0) code = CopyTo(y, "sta_cal2");
      break;
    case kExp:
    case kAbExp:
      code = CopyTo(x, "sta_cal1");
      if (code == 0) code = FillLogarithms(y, n, "sta_cal2");
      break;
    case kPower:
      code = FillLogarithms(x, n, "sta_cal1");
      if (code == 0) code = FillLogarithms(y, n, "sta_cal2");
      break;
  }
  if (code != 0) return code;
  if (uint16_t fit = StatLinearFit({kWork, "sta_cal1"}, {kWork, "sta_cal2"}, f, hasFrequencies, record)) return fit;
  OBCD* v = record->values;
  // Copied out first because the slots change places: storing the intercept in v[0] would destroy
  // the slope. For y = 2·3^x the line has slope ln 3 = 1.0986 and intercept ln 2 = 0.6931; kAbExp
  // stores 2 and 3, kExp stores 2 and 1.0986.
  OBCD slope = v[0], intercept = v[1];
  switch (model) {
    case kLog:
      v[0] = intercept;
      v[1] = slope;
      break;
    case kExp:
    case kPower:
      if (uint16_t failed = Exponential(&intercept)) return failed;
      v[0] = intercept;
      v[1] = slope;
      break;
    case kAbExp:
      if (uint16_t failed = Exponential(&intercept)) return failed;
      if (uint16_t failed = Exponential(&slope)) return failed;
      v[0] = intercept;
      v[1] = slope;
      break;
  }
  // Checks the line fit's own slots too, not just the coefficients. The first bad slot ends the
  // loop, and a code outside the three named ones is reported as kStatCalculation.
  for (OBCD& slot : record->values) {
    BcdNormalize(&slot);
    if (uint16_t failed = StatClassifyResult(&slot))
      return failed == kStatOverflow || failed == 44 || failed == kStatCalculation ? failed
                                                                                   : uint16_t{kStatCalculation};
  }
  return kStatOk;
}

}  // namespace

uint16_t StatLogRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                           StatLinearFitRecord* record) {
  return Fit(kLog, x, y, frequencies, hasFrequencies, record);
}

uint16_t StatExpRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                           StatLinearFitRecord* record) {
  return Fit(kExp, x, y, frequencies, hasFrequencies, record);
}

uint16_t StatAbExpRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                             StatLinearFitRecord* record) {
  return Fit(kAbExp, x, y, frequencies, hasFrequencies, record);
}

uint16_t StatPowerRegression(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                             StatLinearFitRecord* record) {
  return Fit(kPower, x, y, frequencies, hasFrequencies, record);
}
