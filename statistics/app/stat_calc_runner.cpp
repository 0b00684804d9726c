/*
 * Carries a list calculation from the request's list names to stored result variables and
 * residuals, with the request's result area as the shared state. RunStatCalculation prepares the
 * lists, picks the runner for the type and marks the area valid when the runner succeeds.
 * StoreStatResults then writes the slots out through the tables below, and CopyResiduals evaluates
 * the fitted model from the same slots. Both must come before the work lists are released or the
 * request is reset. CollectStatResults goes the other way and rebuilds an area from the stored
 * variables.
 */
#include "statistics/app/stat_calc_runner.h"

#include <cstring>

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/powers.h"
#include "numbers/trigonometry.h"
#include "platform/break_poll.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_collect_layouts.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/descriptive/mode.h"
#include "statistics/descriptive/quartiles.h"
#include "statistics/descriptive/variable_sums.h"
#include "statistics/hypothesis/work_variables.h"
#include "statistics/regression/logistic_regression.h"
#include "statistics/regression/median_median_line.h"
#include "statistics/regression/polynomial_regressions.h"
#include "statistics/regression/regression_front.h"
#include "statistics/regression/sinusoidal_regression.h"
#include "statistics/regression/transformed_regressions.h"
#include "storage/memory/main_memory.h"
#include "statistics/core/shell_services.h"

namespace {

// The work names are fixed, so the converted lists of one request at a time can exist; a second
// run deletes those of the first.
constexpr const char* kCalcWorkX = "staHCALX";
constexpr const char* kCalcWorkY = "staHCALY";
constexpr const char* kCalcWorkF = "staHCALF";
constexpr uint32_t kSetupLinearForm = 51;
// This result name goes to StatMode as a list. No slot holds it, which is why kOneVarVars passes
// from 0xE490 to 0xE492.
constexpr uint16_t kModeStatToken = 0xE491;


// Slots 4 and 5 appear twice, so each value is stored under two variables. Slot numbers must match
// what RunOneVariable fills: 0 to 5 sums, 6 minimum, 7 to 9 quartiles, 10 maximum, 11 and 12 mode.
constexpr StatStoredSlot kOneVarVars[] = {{0, 0xE476},  {1, 0xE477},  {2, 0xE478}, {3, 0xE479}, {4, 0xE47A},
                                   {4, 0xE4E0},  {5, 0xE47B},  {5, 0xE4E1}, {6, 0xE47C}, {7, 0xE48E},
                                   {8, 0xE48F},  {9, 0xE490},  {10, 0xE47D}, {11, 0xE492}, {12, 0xE493}};
// Slots 0 to 5 come from x, 6 to 10 from y, 11 is the cross sum, 12 and 13 are the x extremes, 14
// and 15 the y extremes.
constexpr StatStoredSlot kTwoVarVars[] = {{0, 0xE476},  {1, 0xE477},  {2, 0xE478},  {3, 0xE479},  {4, 0xE47A},
                                   {4, 0xE4E0},  {5, 0xE47B},  {5, 0xE4E1},  {6, 0xE47E},  {7, 0xE47F},
                                   {8, 0xE480},  {9, 0xE482},  {9, 0xE4E2},  {10, 0xE483}, {10, 0xE4E3},
                                   {11, 0xE481}, {12, 0xE47C}, {13, 0xE47D}, {14, 0xE484}, {15, 0xE485}};
constexpr StatStoredSlot kLineVars[] = {{0, 0xE486}, {1, 0xE487}, {5, 0xE48B}, {6, 0xE48C}, {7, 0xE48D}};
// Same slots as kLineVars with the first two tokens exchanged: slot 0 stays the slope in the area,
// and only the variable that receives it changes.
constexpr StatStoredSlot kLineBxVars[] = {{0, 0xE487}, {1, 0xE486}, {5, 0xE48B}, {6, 0xE48C}, {7, 0xE48D}};
// The two line coefficients must stay first, because CollectStatResults stops this table at the
// first slot above 1.
constexpr StatStoredSlot kMedMedVars[] = {{0, 0xE486},  {1, 0xE487},  {8, 0xE496},  {9, 0xE497},
                                   {10, 0xE498}, {11, 0xE499}, {12, 0xE49A}, {13, 0xE49B}};
constexpr StatStoredSlot kQuadVars[] = {{0, 0xE486}, {1, 0xE487}, {2, 0xE488}, {6, 0xE48C}, {7, 0xE48D}};
constexpr StatStoredSlot kCubicVars[] = {{0, 0xE486}, {1, 0xE487}, {2, 0xE488}, {3, 0xE489}, {6, 0xE48C}, {7, 0xE48D}};
constexpr StatStoredSlot kQuarticVars[] = {{0, 0xE486}, {1, 0xE487}, {2, 0xE488}, {3, 0xE489},
                                    {4, 0xE48A}, {6, 0xE48C}, {7, 0xE48D}};
constexpr StatStoredSlot kSinVars[] = {{0, 0xE486}, {1, 0xE487}, {2, 0xE488}, {3, 0xE489}, {7, 0xE48D}};
constexpr StatStoredSlot kLogisticVars[] = {{0, 0xE486}, {1, 0xE487}, {2, 0xE488}, {7, 0xE48D}};


template <int N>
constexpr StatStoredTable Table(const StatStoredSlot (&vars)[N]) {
  // N is deduced from the array, so a table can grow without a separate count. The pointer stays
  // valid because the tables have static storage.
  return StatStoredTable{vars, N};
}

}  // namespace

// Types that leave their results in the same slots share a table. Other types, such as the box
// statistics 20 and 21, get a count of 0, so the loops over the table do nothing.
StatStoredTable StatStoredVariables(int16_t type) {
  switch (type) {
    case 1: return Table(kOneVarVars);
    case 2: return Table(kTwoVarVars);
    case 3: case 8: case 9: case 10: case 11: return Table(kLineVars);
    case 14: return Table(kLineBxVars);
    case 4: return Table(kMedMedVars);
    case 5: return Table(kQuadVars);
    case 6: return Table(kCubicVars);
    case 7: return Table(kQuarticVars);
    case 12: return Table(kSinVars);
    case 13: return Table(kLogisticVars);
    default: return StatStoredTable{nullptr, 0};
  }
}

namespace {

// The engine's "has frequencies" is the inverse of the request's
// frequency-one flag.
uint16_t HasFrequencies(const StatCalcSetup& r) { return r.frequencyOne != 0 ? 0 : 1; }

// Prepares one list; a converted list redirects the request's texts to the
// work list.
int32_t PrepareOne(char* folder, char* name, const char* work) {
  uint8_t converted = 0;
  const uint16_t code = PrepareStatList(StatListRef{folder, name}, StatListRef{kStatWorkFolder, work}, &converted);
  if (code != 0) {
    // A failed preparation may have left a partial work list, so it is removed here; lists
    // prepared earlier for the same request are left to the caller.
    McsDeleteItem(kStatWorkFolder, work);
    return code;
  }
  // An empty list cannot be calculated with (Invalid Dimension).
  if (converted != 0 ? ListLength(kStatWorkFolder, work) == 0 : ListLength(folder, name) == 0) {
    if (converted != 0) McsDeleteItem(kStatWorkFolder, work);
    return 9;
  }
  if (converted != 0) {
    // This overwrites the request's own texts, so later steps read the converted list without
    // knowing it. Both buffers must hold eight characters and the terminator.
    std::strcpy(folder, kStatWorkFolder);
    std::strcpy(name, work);
  }
  return 0;
}

// A value can carry an error code in place of a number; 0 means an ordinary number.
uint16_t CodeOf(const OBCD& value) { return BcdErrorCode(&value); }

// The code a failed kernel's result carries; a failure that carries none
// ends the run as "Stat Calculation" (53), never as a half-filled success.
int32_t KernelFailure(const OBCD& value) {
  const uint16_t code = CodeOf(value);
  return code != 0 ? code : 53;
}

// The argument is a copy that BcdLn changes in place, so the caller's x is untouched and the call
// can stand inside an expression.
OBCD RunnerLn(OBCD x) {
  BcdLn(&x);
  return x;
}

OBCD RunnerExp(OBCD x) {
  BcdExp(&x);
  return x;
}

int32_t RunOneVariable(StatCalcSetup* r) {
  r->type = 1;
  StatOneVarResult sums;
  const uint16_t has = HasFrequencies(*r);
  uint16_t failed = has != 0 ? StatOneVarSumsFreq(r->xRef, r->fRef, &sums) : StatOneVarSums(r->xRef, &sums);
  // A failing kernel leaves its error code in the first value of the record, here and in the fits
  // below.
  if (failed != 0) return KernelFailure(sums.values[0]);
  for (int k = 0; k < 6; ++k) r->SetSlot(k, sums.values[k]);
  OBCD q[3];
  if (has != 0) {
    StatFirstQuartileFreq(r->xRef, r->fRef, &q[0]);
    StatMedianFreq(r->xRef, r->fRef, &q[1]);
    StatThirdQuartileFreq(r->xRef, r->fRef, &q[2]);
  } else {
    StatFirstQuartile(r->xRef, &q[0]);
    StatMedian(r->xRef, &q[1]);
    StatThirdQuartile(r->xRef, &q[2]);
  }
  for (int k = 0; k < 3; ++k) {
    const uint16_t code = CodeOf(q[k]);
    // Code 1 (a break) and code 4 end the run. Another error stays in the slot as an error value,
    // so one undefined quartile does not discard the other results.
    if (code == 1 || code == 4) return code;
    r->SetSlot(7 + k, q[k]);
  }
  OBCD lo, hi;
  if (has != 0) {
    StatListMinMaxFreq(r->xRef, r->fRef, &lo, &hi);
  } else {
    StatListMinMax(r->xRef, &lo, &hi);
  }
  if (CodeOf(lo) == 1) return 1;
  r->SetSlot(6, lo);
  r->SetSlot(10, hi);
  OBCD modeN, modeF;
  const uint16_t code = StatMode(r->xRef, r->fRef, has, StatListRef{kStatSystemFolder, StatResultName(kModeStatToken).text},
                                 &modeN, &modeF);
  if (code == 1) return 1;
  // Without a mode the remaining statistics still stand: both slots get the error value, and
  // StatVarStore later leaves their variables deleted.
  if (code != 0) {
    BcdSetError(code, &modeN);
    BcdSetError(code, &modeF);
  }
  r->SetSlot(11, modeN);
  r->SetSlot(12, modeF);
  return 0;
}

int32_t RunTwoVariable(StatCalcSetup* r) {
  r->type = 2;
  const uint16_t has = HasFrequencies(*r);
  StatOneVarResult x, y;
  if ((has != 0 ? StatOneVarSumsFreq(r->xRef, r->fRef, &x) : StatOneVarSums(r->xRef, &x)) != 0)
    return KernelFailure(x.values[0]);
  for (int k = 0; k < 6; ++k) r->SetSlot(k, x.values[k]);
  if ((has != 0 ? StatOneVarSumsFreq(r->yRef, r->fRef, &y) : StatOneVarSums(r->yRef, &y)) != 0)
    return KernelFailure(y.values[0]);
  // Moves y's values 1 to 5 to slots 6 to 10; slot 0 keeps the value taken from x.
  for (int k = 1; k < 6; ++k) r->SetSlot(5 + k, y.values[k]);
  // The cross sum needs pairs, so unequal lengths give 9. Slots 0 to 10 are filled by then, but
  // resultsValid is still 0.
  if (ListLength(r->xRef.folder, r->xRef.name) != ListLength(r->yRef.folder, r->yRef.name)) return 9;
  OBCD sumXY;
  if (has != 0) {
    StatSumXYFreq(r->xRef, r->yRef, r->fRef, &sumXY);
  } else {
    StatSumXY(r->xRef, r->yRef, &sumXY);
  }
  uint16_t code = CodeOf(sumXY);
  if (code == 1 || code == 4) return code;
  r->SetSlot(11, sumXY);
  OBCD lo, hi;
  const StatListRef* lists[2] = {&r->xRef, &r->yRef};
  for (int i = 0; i < 2; ++i) {
    if (has != 0) {
      StatListMinMaxFreq(*lists[i], r->fRef, &lo, &hi);
    } else {
      StatListMinMax(*lists[i], &lo, &hi);
    }
    code = CodeOf(lo);
    if (code == 1 || code == 4) return code;
    // i = 0 puts the x extremes in slots 12 and 13, i = 1 the y extremes in 14 and 15.
    r->SetSlot(12 + 2 * i, lo);
    r->SetSlot(13 + 2 * i, hi);
  }
  return 0;
}

// Slot 7 (MSe) and, for the polynomials of degree 2 to 4, slot 6 (r²).
int32_t FitQuality(StatCalcSetup* r, uint16_t model, uint16_t has, bool keepR2) {
  // The coefficients are read back from the area, so the fit must have been copied there first.
  // Slots beyond the model's own coefficients are passed along as they are.
  OBCD coefficients[5];
  for (int k = 0; k < 5; ++k) coefficients[k] = r->Slot(k);
  OBCD mse, r2;
  const uint16_t code = StatRegressionResults(model, r->xRef, r->yRef, r->fRef, coefficients, has, &mse, &r2);
  if (code == 1 || code == 4) return code;
  r->SetSlot(7, mse);
  // With keepR2 slot 6 is left alone: the linear and transformed fits have already put their own
  // value there from the fit record.
  if (!keepR2) r->SetSlot(6, r2);
  return 0;
}

// Record index and slot number are the same: first 5 and count 2 copy values 5 and 6 to slots 5
// and 6.
void CopyFit(StatCalcSetup* r, const StatLinearFitRecord& fit, int first, int count) {
  for (int k = first; k < first + count; ++k) r->SetSlot(k, fit.values[k]);
}

int32_t RunPolynomialReg(StatCalcSetup* r, uint16_t degree) {
  const uint16_t has = HasFrequencies(*r);
  if (degree == 1) {
    // For a line the setup flag decides between types 3 and 14, whichever of the two was
    // requested. The type matters later for the choice of variables.
    r->type = GetSetupFlag(kSetupLinearForm) == 1 ? 14 : 3;
  } else {
    // Degrees 2, 3 and 4 become types 5, 6 and 7, the inverse of the subtraction in
    // RunStatCalculation.
    r->type = static_cast<int16_t>(degree + 3);
  }
  StatLinearFitRecord fit;
  if (StatPolynomialRegression(r->xRef, r->yRef, r->fRef, has, degree, &fit) != 0) return KernelFailure(fit.values[0]);
  CopyFit(r, fit, 0, degree + 1);
  if (degree == 1) CopyFit(r, fit, 5, 2);
  return FitQuality(r, degree, has, degree == 1);
}

int32_t RunMedMed(StatCalcSetup* r) {
  r->type = 4;
  StatMedMedRecord med;
  if (StatMedMedLine(r->xRef, r->yRef, r->fRef, HasFrequencies(*r), &med) != 0) return KernelFailure(med.values[0]);
  r->SetSlot(0, med.values[0]);
  r->SetSlot(1, med.values[1]);
  // The record holds x1 y1 x2 y2 x3 y3; the area the x medians, then the y.
  for (int g = 0; g < 3; ++g) {
    // For g = 1, values 4 and 5 (x2, y2) go to slots 9 and 12.
    r->SetSlot(8 + g, med.values[2 + 2 * g]);
    r->SetSlot(11 + g, med.values[3 + 2 * g]);
  }
  return 0;
}

using TransformedFit = uint16_t (*)(StatListRef, StatListRef, StatListRef, uint16_t, StatLinearFitRecord*);

// The type and the model number are separate scales: types 8 to 11 go with models 5 to 8, and
// FitQuality needs the model number.
int32_t RunTransformed(StatCalcSetup* r, int16_t type, TransformedFit fitFn, uint16_t model) {
  r->type = type;
  const uint16_t has = HasFrequencies(*r);
  StatLinearFitRecord fit;
  if (fitFn(r->xRef, r->yRef, r->fRef, has, &fit) != 0) return KernelFailure(fit.values[0]);
  CopyFit(r, fit, 0, 2);
  CopyFit(r, fit, 5, 2);
  return FitQuality(r, model, has, true);
}

// The sinusoidal (coefficients a to d, model 9) and logistic (a to c, model
// 10) fits, on x and y only.
int32_t RunUnweighted(StatCalcSetup* r, int16_t type) {
  r->type = type;
  StatLinearFitRecord fit;
  const uint16_t code = type == 12 ? StatSinusoidalRegression(r->xRef, r->yRef, &fit)
                                   : StatLogisticRegression(r->xRef, r->yRef, &fit);
  // These two fits report through their return value, which is passed on directly instead of being
  // read from the record.
  if (code != 0) return code;
  CopyFit(r, fit, 0, type == 12 ? 4 : 3);
  // Frequencies are passed as 0 to match the fit, which did not use them; CheckCalcLists has set
  // frequencyOne for these types.
  return FitQuality(r, type == 12 ? 9 : 10, 0, true);
}

// The outlier flags of the box statistics, after the slots 0..9.
constexpr int kLowOutlierByte = 120;
// Ten slots of 12 bytes end at byte 119, so the two flags take bytes 120 and 121.
constexpr int kHighOutlierByte = 121;

// The whisker end on one side of the box: starting at the quartile, every
// element between the fence and the current end (inclusive) becomes the end,
// so it ends as the outermost element not beyond the fence.
int32_t ScanWhisker(const StatCalcSetup& r, const OBCD& quartile, const OBCD& fence, bool low, OBCD* end) {
  *end = quartile;
  // Example for the low side with quartile 5 and fence 2: of the elements 3, 1, 4, the 3 becomes
  // the end, 1 lies beyond the fence, and 4 is above the current end, so the result is 3. List
  // order does not matter.
  const int32_t count = ListLength(r.xRef.folder, r.xRef.name);
  for (int32_t row = 1; row <= count; ++row) {
    if (platform::PollCalculationBreak() != 0) return 1;
    OBCD element;
    const int32_t code = ListReadReal(r.xRef.folder, r.xRef.name, static_cast<uint32_t>(row), &element);
    // An element that cannot be read as a real number ends the scan with its read code.
    if (code != 0) return code;
    const bool inside = low ? ObcdGreaterOrEqual(element, fence) != 0 && ObcdLessOrEqual(element, *end) != 0
                            : ObcdLessOrEqual(element, fence) != 0 && ObcdGreaterOrEqual(element, *end) != 0;
    if (inside) *end = element;
  }
  return 0;
}

// Minimum, quartiles and maximum of the x list (types 20 and 21); with
// fences also the 1.5-IQR fences, the whisker ends and the outlier flags.
int32_t RunBoxStatistics(StatCalcSetup* r, bool fences) {
  r->type = fences ? 21 : 20;
  std::memset(r->area + 4, 0, 8);
  // The flags are cleared before anything can fail, so an earlier plot's outlier marks do not
  // survive in a reused area.
  r->area[kLowOutlierByte] = 0;
  r->area[kHighOutlierByte] = 0;
  const uint16_t has = HasFrequencies(*r);
  OBCD lo, hi, q1, median, q3;
  if (has != 0) {
    StatListMinMaxFreq(r->xRef, r->fRef, &lo, &hi);
  } else {
    StatListMinMax(r->xRef, &lo, &hi);
  }
  // Stricter than RunOneVariable: any error code in the extremes or quartiles ends the run, since
  // a box cannot be drawn with a value missing.
  if (CodeOf(lo) != 0) return KernelFailure(lo);
  if (has != 0) {
    StatFirstQuartileFreq(r->xRef, r->fRef, &q1);
    StatMedianFreq(r->xRef, r->fRef, &median);
    StatThirdQuartileFreq(r->xRef, r->fRef, &q3);
  } else {
    StatFirstQuartile(r->xRef, &q1);
    StatMedian(r->xRef, &median);
    StatThirdQuartile(r->xRef, &q3);
  }
  for (const OBCD* v : {&q1, &median, &q3}) {
    if (CodeOf(*v) != 0) return KernelFailure(*v);
  }
  // Slots run from the low to the high end of the plot: minimum, whisker end, three quartiles,
  // whisker end, maximum, then the two fences. Without fences, slots 2, 6, 8 and 9 are not
  // written.
  r->SetSlot(1, lo);
  r->SetSlot(3, q1);
  r->SetSlot(4, median);
  r->SetSlot(5, q3);
  r->SetSlot(7, hi);
  if (!fences) return 0;
  // 1.5 is made as 0.5 + 1, the range times it on each side of the box.
  const OBCD oneAndHalf = ObcdPlusInt(ObcdDivideByInt(ObcdFromInt(1), 2), 1);
  // With quartiles 4 and 8 the reach is 4 times 1.5 = 6, giving fences at -2 and 14.
  const OBCD reach = ObcdMultiply(ObcdMinus(q3, q1), oneAndHalf);
  const OBCD lowFence = ObcdMinus(q1, reach);
  const OBCD highFence = ObcdPlus(q3, reach);
  r->SetSlot(8, lowFence);
  r->SetSlot(9, highFence);
  // The whiskers reach the extremes unless an extreme lies strictly beyond its fence; a minimum
  // exactly on the fence is no outlier and saves the scan.
  OBCD lowEnd = lo, highEnd = hi;
  if (ObcdGreater(lowFence, lo) != 0) {
    if (int32_t code = ScanWhisker(*r, q1, lowFence, true, &lowEnd)) return code;
    r->area[kLowOutlierByte] = 1;
  }
  if (ObcdGreater(hi, highFence) != 0) {
    if (int32_t code = ScanWhisker(*r, q3, highFence, false, &highEnd)) return code;
    r->area[kHighOutlierByte] = 1;
  }
  r->SetSlot(2, lowEnd);
  r->SetSlot(6, highEnd);
  return 0;
}

}  // namespace

int32_t StatVarStore(uint16_t token, const OBCD& value) {
  // Deleting first means that an error value or a failed write leaves no variable, instead of a
  // stale number from an earlier calculation.
  StatVarDelete(token);
  const uint16_t code = BcdErrorCode(&value);
  if (code != 0) return code;
  return StatVarWrite(token, value) ? 0 : 4;
}

// Deletes by the fixed work names, so the user's source lists are not touched. A converted
// frequency list has made fName the work name, so the test lets it be deleted.
void ReleaseCalcWorkLists(StatCalcSetup* request) {
  McsDeleteItem(kStatWorkFolder, kCalcWorkX);
  McsDeleteItem(kStatWorkFolder, kCalcWorkY);
  if (!IsFrequencyOneName(request->fName)) McsDeleteItem(kStatWorkFolder, kCalcWorkF);
}

// Makes the lists the type needs ready, redirecting the request where one is converted. On
// failure, work lists already made for x or y remain, and the caller must release them.
int32_t CheckCalcLists(StatCalcSetup* r, int16_t type) {
  int32_t code = PrepareOne(r->xFolder, r->xName, kCalcWorkX);
  if (code != 0) return code;
  // Types 2 to 14 pair x with y; type 1 and the box types read x alone.
  if (type >= 2 && type <= 14) {
    code = PrepareOne(r->yFolder, r->yName, kCalcWorkY);
    if (code != 0) return code;
  }
  const bool usesFreq = (type >= 1 && type <= 11) || type == 14 || type == 20 || type == 21;
  if (usesFreq && !IsFrequencyOneName(r->fName)) {
    code = PrepareOne(r->fFolder, r->fName, kCalcWorkF);
    if (code != 0) return code;
  }
  // Makes HasFrequencies answer 0 for the sinusoidal and logistic fits, even if the request names
  // a frequency list that was not prepared.
  if (type == 12 || type == 13) r->frequencyOne = 1;
  return 0;
}

int32_t RunStatCalculation(StatCalcSetup* r, bool reset) {
  // Clears leftovers of an earlier run before the names are used again. The request must name its
  // source lists at this point: texts still pointing to the work lists would lose their data here.
  ReleaseCalcWorkLists(r);
  int32_t code = CheckCalcLists(r, r->type);
  if (code != 0) {
    ReleaseCalcWorkLists(r);
    return code;
  }
  if (reset) StatCalcSetup::Reset();
  // Stays 0 until a runner has finished, so CopyResiduals does not use a partly filled area.
  r->resultsValid = 0;
  switch (r->type) {
    case 1: code = RunOneVariable(r); break;
    case 2: code = RunTwoVariable(r); break;
    case 3: case 14: code = RunPolynomialReg(r, 1); break;
    case 5: case 6: case 7: code = RunPolynomialReg(r, static_cast<uint16_t>(r->type - 3)); break;
    case 4: code = RunMedMed(r); break;
    case 8: code = RunTransformed(r, 8, StatLogRegression, 5); break;
    case 9: code = RunTransformed(r, 9, StatExpRegression, 6); break;
    case 10: code = RunTransformed(r, 10, StatAbExpRegression, 7); break;
    case 11: code = RunTransformed(r, 11, StatPowerRegression, 8); break;
    case 12: case 13: code = RunUnweighted(r, r->type); break;
    case 20: case 21: code = RunBoxStatistics(r, r->type == 21); break;
    // An unlisted type gives 0 but leaves resultsValid at 0, so the return code alone does not
    // show that there are results.
    default: return 0;
  }
  if (code != 0) {
    ReleaseCalcWorkLists(r);
    return code;
  }
  r->resultsValid = 1;
  return 0;
}

int32_t StoreStatResults(StatCalcSetup* r) {
  StatCalcStore(static_cast<uint32_t>(r->type), 0);
  // The type is read after the run, when RunPolynomialReg may have turned 3 into 14 or back, so
  // the coefficients go to the matching variables.
  const StatStoredTable table = StatStoredVariables(r->type);
  for (int i = 0; i < table.count; ++i) {
    // Only 4 stops the storing. Other codes mean that the slot held an error value, whose variable
    // simply stays deleted.
    if (StatVarStore(table.vars[i].token, r->Slot(table.vars[i].slot)) == 4) {
      ReleaseCalcWorkLists(r);
      r->ResetRequest();
      return 4;
    }
  }
  // Keeps the setup flag in step with the form just stored, so the next linear fit uses the same
  // one.
  if (r->type == 3) SetSetupFlag(kSetupLinearForm, 0);
  if (r->type == 14) SetSetupFlag(kSetupLinearForm, 1);
  // The work lists stay for the residuals, which read the converted lists;
  // the caller releases them.
  return 0;
}

uint32_t AlternativeFromFlags(uint32_t flags) {
  // Both condition bits together (0x300) match neither case and give 1, as does 0x400.
  switch (flags & 0x700) {
    case 0x100: return 2;
    case 0x200: return 3;
    default: return 1;
  }
}

namespace {

// The engine types (100 to 143): the header from the flags word, then each
// slot the layout reads under the flags.
int32_t CollectEngineResults(StatCalcSetup* out, uint32_t type) {
  // The last matching entry would win, but a type has one layout; a type without one, such as 123,
  // gives 33.
  const StatCollectLayout* layout = nullptr;
  for (const StatCollectLayout& l : kStatCollectLayouts)
    if (l.type == type) layout = &l;
  if (layout == nullptr) return 33;
  const uint32_t flags = out->flags;
  const bool summary = (flags & 1) != 0, pooled = (flags & 8) != 0, oneSided = (flags & 16) != 0;
  if (layout->fields & kCollectSummaryAt0) out->area[0] = summary ? 1 : 0;
  if (layout->fields & kCollectPooledAt1) out->area[1] = pooled ? 1 : 0;
  if (layout->fields & kCollectOneSidedAt0) out->area[0] = oneSided ? 1 : 0;
  const uint32_t alternative = AlternativeFromFlags(flags);
  // Copied as bytes because the area is a plain byte record. The layout's fields decide which
  // header parts share its first bytes.
  if (layout->fields & kCollectAlternativeAt0) std::memcpy(out->area, &alternative, sizeof alternative);
  if (layout->fields & kCollectAlternativeAt4) std::memcpy(out->area + 4, &alternative, sizeof alternative);
  bool found = false;
  for (int i = 0; i < layout->count; ++i) {
    const StatCollectSlot& s = layout->slots[i];
    // A skipped slot keeps the zeros that CollectStatResults put in the area.
    if ((s.when == kCollectUnlessSummary && summary) || (s.when == kCollectIfPooled && !pooled) ||
        (s.when == kCollectUnlessOneSided && oneSided))
      continue;
    OBCD value;
    if (s.token == 0) {
      // A layout that reads "STATANS" cannot do without it, while a missing result variable is
      // tolerated as long as something else is found.
      if (!StatAnsRead(&value)) return 33;
      found = true;
    } else if (StatVarRead(s.token, &value)) {
      found = true;
    }
    // With a header of 8 bytes, slot 2 starts at byte 8 + 24 = 32.
    std::memcpy(out->area + layout->header + 12 * s.slot, &value, sizeof value);
  }
  return found ? 0 : 33;
}

}  // namespace

int32_t CollectStatResults(StatCalcSetup* out) {
  const uint32_t type = StatCalcGetType();
  out->type = static_cast<int16_t>(type);
  out->flags = static_cast<uint16_t>(StatCalcGetFlags());
  // Type, flags and a zeroed area are set before the type is checked, so the record is defined
  // even when 33 is returned.
  std::memset(out->area, 0, sizeof out->area);
  if (type == 0 || type > 143) return 33;
  if (type >= 100) return CollectEngineResults(out, type);
  // Types 15 to 99 are refused, the box types 20 and 21 among them: they have no stored variables
  // to read back.
  if (type > 14) return 33;
  const StatStoredTable table = StatStoredVariables(static_cast<int16_t>(type));
  // Slots read from two variables take the later one (the deviations).
  for (int i = 0; i < table.count; ++i) {
    const StatStoredSlot& v = table.vars[i];
    if (type == 4 && v.slot > 1) break;
    OBCD value;
    StatVarRead(v.token, &value);
    out->SetSlot(v.slot, value);
  }
  return 0;
}

OBCD EvaluateRegressionModel(const StatCalcSetup& r, const OBCD& x) {
  // Slots a model does not use are read too but have no effect on its result.
  const OBCD a = r.Slot(0), b = r.Slot(1), c = r.Slot(2), d = r.Slot(3), e = r.Slot(4);
  switch (r.type) {
    // Type 14 needs no case of its own: its slope is in slot 0 like that of type 3.
    case 3: case 4: case 14: return ObcdPlus(ObcdMultiply(a, x), b);
    // The polynomials are nested to avoid powers: a = 1, b = 2, c = 3 at x = 2 gives (1·2 + 2)·2 +
    // 3 = 11.
    case 5: return ObcdPlus(ObcdMultiply(ObcdPlus(ObcdMultiply(a, x), b), x), c);
    case 6: return ObcdPlus(ObcdMultiply(ObcdPlus(ObcdMultiply(ObcdPlus(ObcdMultiply(a, x), b), x), c), x), d);
    case 7:
      return ObcdPlus(ObcdMultiply(ObcdPlus(ObcdMultiply(ObcdPlus(ObcdMultiply(ObcdPlus(ObcdMultiply(a, x), b), x), c), x), d), x), e);
    case 8: return ObcdPlus(a, ObcdMultiply(b, RunnerLn(x)));
    case 9: return ObcdMultiply(a, RunnerExp(ObcdMultiply(b, x)));
    case 10: return ObcdMultiply(a, ObcdPow(b, x));
    case 11: return ObcdMultiply(a, ObcdPow(x, b));
    case 12: {
      // The sine in the current angle unit.
      OBCD angle = ObcdPlus(ObcdMultiply(b, x), c);
      BcdSin(&angle, GetSetupFlag(2));
      return ObcdPlus(ObcdMultiply(a, angle), d);
    }
    // The logistic c / (1 + a·e^(-bx)): with a = 1 and c = 10 it gives 10 / 2 = 5 at x = 0.
    case 13: return ObcdDivide(c, ObcdPlusInt(ObcdMultiply(a, RunnerExp(ObcdNegate(ObcdMultiply(b, x)))), 1));
    default: return x;
  }
}

int32_t CopyResiduals(StatCalcSetup* r, const char* folder, const char* name) {
  // The old residuals go even when no target list is named, so they cannot be taken for those of
  // the new fit.
  StatVarDelete(0xE463);
  if (name == nullptr || name[0] == 0) return 0;
  if (ListDeleteVariable(folder, name) != 0) ListCreateEmpty(folder, name);
  // Types 3 to 14 are the regressions, those for which EvaluateRegressionModel has a model.
  if (r->type < 3 || r->type > 14 || r->resultsValid == 0) return 0;
  // If x or y was converted, these are the work lists, so this must run before
  // ReleaseCalcWorkLists.
  const int32_t n = ListLength(r->xRef.folder, r->xRef.name);
  for (int32_t row = 1; row <= n; ++row) {
    int32_t code = 0;
    if (platform::PollCalculationBreak() != 0) code = 1;
    OBCD x, y;
    // A row where x or y is not a real number is passed over without an error. The next row
    // written pads the gap with an undefined element, so residuals stay on the row of their data.
    if (code == 0 && ListReadReal(r->xRef.folder, r->xRef.name, static_cast<uint32_t>(row), &x) == 0 &&
        ListReadReal(r->yRef.folder, r->yRef.name, static_cast<uint32_t>(row), &y) == 0) {
      if (!ListWriteReal(folder, name, static_cast<uint32_t>(row), ObcdMinus(y, EvaluateRegressionModel(*r, x))))
        code = 4;
    }
    // A break or a failed write also ends the request: its work lists are released and it is
    // reset. A locked target list is reported as 47 instead.
    if (code != 0) {
      StatVarDelete(0xE463);
      ReleaseCalcWorkLists(r);
      r->ResetRequest();
      return IsListLocked(folder, name) ? 47 : code;
    }
  }
  return 0;
}
