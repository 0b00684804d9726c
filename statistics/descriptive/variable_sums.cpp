#include "statistics/descriptive/variable_sums.h"

#include <initializer_list>

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint16_t kNonReal = 17;

// Writes the code into results first .. 5.
void ErrorsFrom(StatOneVarResult* r, int first, uint16_t code) {
  for (int i = first; i < 6; ++i) BcdSetError(code, &r->values[i]);
}

uint16_t Fail(StatOneVarResult* r, uint16_t code) {
  StatFillResultErrors(code, r);
  return 1;
}

// BcdNormalize then, for the application, StatClassifyResult; answers the
// classification's code (the tests' copies: the code of an error value).
uint16_t Finish(OBCD* x, StatSumsFlavour flavour) {
  BcdNormalize(x);
  if (flavour == kStatSumsApplication) return StatClassifyResult(x);
  return StatIsError(*x) ? BcdErrorCode(x) : uint16_t{kStatOk};
}

// Frequencies that total 0 in the tests' copies: n = 0, 53 in the others.
uint16_t ZeroTotal(StatOneVarResult* r) {
  r->values[kStatN] = StatDigit(0);
  ErrorsFrom(r, kStatMean, kStatCalculation);
  return 1;
}

// The sample and population deviations from SS and n (results 4 and 5).
void Deviations(StatOneVarResult* r, const OBCD& ss, bool pollBeforeSample, StatSumsFlavour flavour,
                uint16_t* status) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  const OBCD& n = r->values[kStatN];
  uint16_t nZero = StatCompare(n, zero);
  if (nZero == 1 || nZero == 240) return ErrorsFrom(r, kStatSigmaX, kStatCalculation);
  uint16_t ssSign = StatCompare(ss, zero);
  if (ssSign == 240) return ErrorsFrom(r, kStatSigmaX, kStatCalculation);
  OBCD s = ssSign == 4 ? ss : zero;
  OBCD sigma = s;
  BcdDivide(&sigma, &n);
  BcdSqrt(&sigma);
  r->values[kStatSigmaX] = sigma;
  Finish(&r->values[kStatSigmaX], flavour);
  uint16_t nOne = StatCompare(n, one);
  if (nOne == 1 || nOne == 240) return (void)BcdSetError(kStatCalculation, &r->values[kStatSX]);
  if (nOne == 2 && ssSign == 4) return (void)BcdSetError(kNonReal, &r->values[kStatSX]);
  OBCD less = n;
  BcdSubtract(&less, &one);
  OBCD sample = s;
  BcdDivide(&sample, &less);
  if (pollBeforeSample) {
    if (uint16_t stop = StatPollBreak()) {
      *status = Fail(r, stop);
      return;
    }
  }
  BcdSqrt(&sample);
  r->values[kStatSX] = sample;
  Finish(&r->values[kStatSX], flavour);
}

// From the sums on: the mean, the check of the sum of squares, the second
// pass SS = sum (x - mean)^2 (times f with frequencies) and the deviations.
uint16_t MeanAndDeviations(StatOneVarResult* r, const OBCD* xs, const OBCD* fs, uint16_t count,
                           uint16_t squaresCode, StatSumsFlavour flavour) {
  r->values[kStatMean] = r->values[kStatSumX];
  BcdDivide(&r->values[kStatMean], &r->values[kStatN]);
  if (uint16_t code = Finish(&r->values[kStatMean], flavour)) {
    ErrorsFrom(r, kStatSumX2, code);
    return 0;
  }
  if (squaresCode != 0) {
    ErrorsFrom(r, kStatSumX2, squaresCode);
    return 0;
  }
  OBCD ss = StatDigit(0);
  for (uint16_t i = 0; i < count; ++i) {
    OBCD d = xs[i];
    BcdSubtract(&d, &r->values[kStatMean]);
    BcdSquare(&d);
    if (fs != nullptr) BcdMultiply(&d, &fs[i]);
    BcdAdd(&ss, &d);
    if (uint16_t stop = StatPollBreak()) return Fail(r, stop);
  }
  uint16_t status = 0;
  Deviations(r, ss, fs != nullptr, flavour, &status);
  return status;
}

// The kinds, kind bits and count of each list in turn (65/4, 16/8, 4), then
// equal counts of 1..9999 (9).
uint16_t CheckLists(std::initializer_list<StatListRef> lists, uint16_t* count) {
  uint16_t first = 0;
  bool have = false;
  for (StatListRef list : lists) {
    uint16_t n = 0;
    if (uint16_t code = StatCheckList(list, &n, false)) return code;
    if (!have) {
      if (n == 0 || n > kMaxElements) return kStatInvalidDimension;
      first = n;
      have = true;
    } else if (n != first) {
      return kStatInvalidDimension;
    }
  }
  *count = first;
  return kStatOk;
}

}  // namespace

namespace {

uint16_t OneVarSums(StatListRef list, StatOneVarResult* r, StatSumsFlavour flavour) {
  BusyBegin();
  uint16_t count = 0;
  if (uint16_t code = StatCheckList(list, &count)) return Fail(r, code);
  BcdFromInt16(static_cast<int16_t>(count), &r->values[kStatN]);
  OBCD* xs = nullptr;
  if (uint16_t code = StatPackedReals(list, count, &xs)) {
    ErrorsFrom(r, kStatMean, code);
    return 0;
  }
  OBCD sum = StatDigit(0), squares = StatDigit(0);
  for (uint16_t i = 0; i < count; ++i) {
    OBCD x = xs[i];
    BcdAdd(&sum, &x);
    BcdSquare(&x);
    BcdAdd(&squares, &x);
    if (uint16_t stop = StatPollBreak()) return Fail(r, stop);
  }
  r->values[kStatSumX] = sum;
  uint16_t sumCode = Finish(&r->values[kStatSumX], flavour);
  r->values[kStatSumX2] = squares;
  uint16_t squaresCode = flavour == kStatSumsApplication ? StatClassifyResult(&r->values[kStatSumX2])
                                                         : Finish(&r->values[kStatSumX2], flavour);
  if (sumCode != 0) {
    ErrorsFrom(r, kStatMean, sumCode);
    return 0;
  }
  return MeanAndDeviations(r, xs, nullptr, count, squaresCode, flavour);
}

uint16_t OneVarSumsFreq(StatListRef list, StatListRef frequencies, StatOneVarResult* r, StatSumsFlavour flavour) {
  BusyBegin();
  uint16_t count = 0;
  if (uint16_t code = CheckLists({list, frequencies}, &count)) return Fail(r, code);
  if (uint16_t stop = StatPollBreak()) return Fail(r, stop);
  OBCD total{};
  if (StatFrequencyTotal(frequencies, &total) != 0) return Fail(r, BcdErrorCode(&total));
  if (BcdTestZero(&total) == 1) return flavour == kStatSumsTests ? ZeroTotal(r) : Fail(r, kStatCalculation);
  OBCD* xs = nullptr;
  OBCD* fs = nullptr;
  uint16_t code = StatPackedReals(list, count, &xs);
  if (code == 0) code = StatPackedReals(frequencies, count, &fs);
  if (code != 0) return Fail(r, code);
  OBCD n = StatDigit(0), sum = StatDigit(0), squares = StatDigit(0);
  for (uint16_t i = 0; i < count; ++i) {
    OBCD f = fs[i];
    if (flavour == kStatSumsTests) {
      if (uint16_t code = StatCheckNonNegativeInteger(&f)) return Fail(r, code);
    } else if (StatLess(f, StatDigit(0))) {
      return Fail(r, kStatDomain);
    }
    BcdAdd(&n, &f);
    OBCD xf = xs[i];
    BcdMultiply(&xf, &f);
    BcdAdd(&sum, &xf);
    OBCD x2f = xs[i];
    BcdSquare(&x2f);
    BcdMultiply(&x2f, &f);
    BcdAdd(&squares, &x2f);
    if (uint16_t stop = StatPollBreak()) return Fail(r, stop);
  }
  r->values[kStatN] = n;
  r->values[kStatSumX] = sum;
  r->values[kStatSumX2] = squares;
  uint16_t nCode = Finish(&r->values[kStatN], flavour);
  uint16_t sumCode = Finish(&r->values[kStatSumX], flavour);
  uint16_t squaresCode = Finish(&r->values[kStatSumX2], flavour);
  if (nCode != 0) return Fail(r, nCode);
  if (sumCode != 0) {
    ErrorsFrom(r, kStatMean, sumCode);
    return 0;
  }
  if (uint16_t stop = StatPollBreak()) return Fail(r, stop);
  if (BcdTestZero(&r->values[kStatN]) == 1) {
    if (flavour == kStatSumsTests) return ZeroTotal(r);
    for (int i : {kStatMean, kStatSigmaX, kStatSX}) BcdSetError(kStatCalculation, &r->values[i]);
    return 1;
  }
  return MeanAndDeviations(r, xs, fs, count, squaresCode, flavour);
}

}  // namespace

uint16_t StatOneVarSums(StatListRef list, StatOneVarResult* r) { return OneVarSums(list, r, kStatSumsApplication); }

uint16_t StatOneVarSumsFreq(StatListRef list, StatListRef frequencies, StatOneVarResult* r) {
  return OneVarSumsFreq(list, frequencies, r, kStatSumsApplication);
}

uint16_t StatOneVarSumsAs(StatSumsFlavour flavour, StatListRef list, const StatListRef* frequencies,
                          StatOneVarResult* r) {
  return frequencies == nullptr ? OneVarSums(list, r, flavour) : OneVarSumsFreq(list, *frequencies, r, flavour);
}

namespace {

uint16_t SumProducts(std::initializer_list<StatListRef> lists, StatListRef frequencies, bool withFrequencies,
                     OBCD* result) {
  BusyBegin();
  auto fail = [&](uint16_t code) {
    BcdSetError(code, result);
    return uint16_t{1};
  };
  uint16_t count = 0;
  if (uint16_t code = CheckLists(lists, &count)) return fail(code);
  const StatListRef* refs = lists.begin();
  if (withFrequencies) {
    OBCD total{};
    if (StatFrequencyTotal(frequencies, &total) != 0) return fail(BcdErrorCode(&total));
    if (BcdTestZero(&total) == 1) return fail(kStatCalculation);
  }
  OBCD* xs = nullptr;
  OBCD* ys = nullptr;
  OBCD* fs = nullptr;
  uint16_t code = StatPackedReals(refs[0], count, &xs);
  if (code == 0) code = StatPackedReals(refs[1], count, &ys);
  if (code == 0 && withFrequencies) code = StatPackedReals(frequencies, count, &fs);
  if (code != 0) return fail(code);
  OBCD s = StatDigit(0);
  for (uint16_t i = 0; i < count; ++i) {
    OBCD xy = xs[i];
    BcdMultiply(&xy, &ys[i]);
    if (withFrequencies) BcdMultiply(&xy, &fs[i]);
    BcdAdd(&s, &xy);
    if (StatIsError(s)) return fail(BcdErrorCode(&s));
    if (uint16_t stop = StatPollBreak()) return fail(stop);
  }
  if (uint16_t classified = StatClassifyResult(&s)) return fail(classified);
  *result = s;
  return 0;
}

}  // namespace

uint16_t StatSumXY(StatListRef x, StatListRef y, OBCD* sumXY) { return SumProducts({x, y}, {}, false, sumXY); }

uint16_t StatSumXYFreq(StatListRef x, StatListRef y, StatListRef frequencies, OBCD* sumXY) {
  return SumProducts({x, y, frequencies}, frequencies, true, sumXY);
}
