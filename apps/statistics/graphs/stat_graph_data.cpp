/*
 * Turns one graph entry into something the graph window can draw: points, bins, box values or a
 * formula, left in the graph's record and its lists. PrepareStatGraph checks the type, names the
 * result lists where the type has them and hands over to one builder. The builders read their data
 * through the work entry, so its lists must have been prepared beforehand. Regressions of graphs
 * other than 0, box plots and the normal curve run the statistics calculation on those lists.
 * Failures travel back as nonzero codes, and a builder that stops early can leave its result lists
 * partly written.
 */
#include "apps/statistics/graphs/stat_graph_data.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "apps/statistics/graphs/histogram_interval.h"
#include "apps/statistics/graphs/stat_graph_lists.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_variables.h"
#include "statistics/descriptive/list_routines.h"
#include "statistics/descriptive/normal_plot.h"
#include "statistics/commands/app_services.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"

namespace {

// The coefficient tokens are consecutive, so coefficient i is this token plus i; the third one is
// 0xE488.
constexpr uint16_t kFirstCoefficientToken = 0xE486;  // aCoef; eCoef is 0xE48A

// The request of the graph's x list and its frequencies.
void SetXAndFrequencies(StatCalcSetup* request, const StatSysEntry& work) {
  request->SetListPair1(work.xFolder, work.xName, false);
  // An empty frequency name in the work entry means that each element counts once; the request
  // then gets null names and the flag instead of a list.
  const bool one = work.fName[0] == 0;
  request->SetListPair3(one ? nullptr : work.fFolder, one ? nullptr : work.fName, one, false);
}

// Reads a whole list of reals; 0 or the read's code mapped to 4. A list of
// plain reals is copied in one piece (each element read alone checks the
// whole list again).
int32_t ReadReals(const char* folder, const char* name, int32_t n, std::vector<OBCD>* out) {
  out->resize(static_cast<size_t>(n));
  OBCD* packed = nullptr;
  // The packed read takes a 16-bit count, so longer lists, like those it refuses, go through the
  // element loop below.
  if (n > 0 && n <= 0xFFFF && StatPackedReals(StatListRef{folder, name}, static_cast<uint16_t>(n), &packed) == 0) {
    std::copy(packed, packed + n, out->begin());
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) {
    if (ListReadReal(folder, name, static_cast<uint32_t>(i + 1), &(*out)[static_cast<size_t>(i)]) != 0) return 4;
  }
  return 0;
}

// Graph 0 redraws the last regression from its stored coefficients, while the other graphs
// calculate theirs anew from the work lists. Either way the curve ends up as a formula in the
// record, and the record's lists name the data itself, not result lists.
int32_t PrepareRegression(int32_t k, uint32_t graphType, StatGraphSetting* record, const StatSysEntry& work) {
  // Graph types and calculation types run in parallel, 6 apart: graph type 18 is calculation type
  // 12. Linear abx lies outside that row and is mapped by hand.
  const uint32_t calcType = graphType == kStatGraphLinearABx ? 14 : graphType - 6;
  record->SetList1(work.xFolder, work.xName);
  record->SetList2(work.yFolder, work.yName);
  OBCD coefficients[5] = {};
  if (k != 0) {
    StatCalcSetup request;
    request.SetListPair1(work.xFolder, work.xName, false);
    request.SetListPair2(work.yFolder, work.yName, false);
    // These two types are calculated with frequency one even when the entry names a frequency
    // list, in step with PrepareWorkLists, which does not prepare that list for them.
    if (graphType != 18 && graphType != kStatGraphLogisticR && work.fName[0] != 0) {
      request.SetListPair3(work.fFolder, work.fName, false, false);
    } else {
      request.SetListPair3(nullptr, nullptr, true, false);
    }
    request.SetCalcType(static_cast<int16_t>(calcType), false);
    const int32_t code = RunStatCalculation(&request, false);
    ReleaseCalcWorkLists(&request);
    if (code != 0) return code;
    for (int i = 0; i < 5; ++i) coefficients[i] = request.Slot(i);
  } else if (!ReadRegressionCoefficients(coefficients, calcType)) {
    // The stored results belong to another kind of calculation, or a coefficient could not be
    // read.
    return 33;
  }
  return BuildRegressionFormula(static_cast<int32_t>(graphType), coefficients, record) ? 0 : 4;
}

// The order matters: the calculation supplies the fences and extremes that CollectOutliers
// compares with, and WriteBoxPlotList comes last because it resets whisker ends that are not used.
int32_t PrepareBox(uint32_t graphType, StatGraphSetting* record, const StatSysEntry& work) {
  StatCalcSetup request;
  SetXAndFrequencies(&request, work);
  request.SetCalcType(graphType == kStatGraphModBox ? 21 : 20, false);
  const int32_t code = RunStatCalculation(&request, false);
  ReleaseCalcWorkLists(&request);
  if (code != 0) return code;
  std::memcpy(&record->box, request.area, sizeof record->box);
  if (graphType == kStatGraphModBox) {
    if (int32_t c = CollectOutliers(work, record)) return c;
  }
  return WriteBoxPlotList(record);
}

// Leaves two things in the record: the density formula and, as the single element of list 1, the
// height of the curve at the mean.
int32_t PrepareNormalCurve(StatGraphSetting* record, const StatSysEntry& work) {
  StatCalcSetup request;
  SetXAndFrequencies(&request, work);
  request.SetCalcType(1, false);
  const int32_t code = RunStatCalculation(&request, false);
  ReleaseCalcWorkLists(&request);
  if (code != 0) return code;
  const OBCD mean = request.Slot(1);
  const OBCD sigma = request.Slot(4);
  // The peak is 1/(sqrt(2π)·sigma), about 0.1995 for a sigma of 2. A sigma of zero gives no finite
  // peak and ends in code 53 before a list is created.
  const OBCD peak = ObcdReciprocal(ObcdMultiply(ObcdSqrt(ObcdTimesInt(ObcdPiValue(), 2)), sigma));
  if (!IsFiniteValue(peak)) return 53;
  if (ListCreateEmptyCode(record->list1Folder, record->list1Name) != 0) return 4;
  if (!ListWriteReal(record->list1Folder, record->list1Name, 1, peak)) return 4;
  return BuildNormalDensityFormula(mean, sigma, record) ? 0 : 4;
}

}  // namespace

int32_t PrepareStatGraph(int32_t k, const StatSysEntry& entry, StatGraphSetting* record, const StatSysEntry& work,
                         int32_t* binCount, const OBCD* commonMaximum) {
  record->on = entry.on != 0 ? 1 : 0;
  record->graphType = static_cast<uint16_t>(entry.graphType);
  record->mark = entry.mark;
  const uint32_t type = entry.graphType;
  // Types 1 to 19 and 23 pass. PrepareWorkLists lets 20 to 22 through without complaint, so they
  // are turned away here.
  if (type < 1 || type > 23 || (type >= 20 && type <= 22)) return 22;
  switch (type) {
    case kStatGraphScatter: case kStatGraphXyLine:
      // The result lists must be named before the builder runs, since the builders write to
      // whatever lists the record names.
      StatResultListNames(k, record);
      return BuildFilteredXYLists(work, record);
    case kStatGraphNPPlot:
      StatResultListNames(k, record);
      return BuildNormalProbabilityLists(work, record);
    case kStatGraphHistogram: case kStatGraphBroken:
      // The mark chosen in the entry does not apply to these two types, so the one copied above is
      // replaced.
      record->mark = type == kStatGraphHistogram ? 1 : 5;
      StatResultListNames(k, record);
      return BuildHistogramBins(work, record, binCount, commonMaximum);
    case kStatGraphMedBox: case kStatGraphModBox:
      StatResultListNames(k, record);
      return PrepareBox(type, record, work);
    case kStatGraphNDist:
      StatResultListNames(k, record);
      return PrepareNormalCurve(record, work);
    default:
      return PrepareRegression(k, type, record, work);
  }
}

// Frequencies merely decide whether a point is kept; a point with frequency 3 is still written
// once. Lists of different lengths are cut to the shortest.
int32_t BuildFilteredXYLists(const StatSysEntry& work, StatGraphSetting* record) {
  const int32_t nX = ListLength(work.xFolder, work.xName);
  const int32_t nY = ListLength(work.yFolder, work.yName);
  const int32_t nF = ListLength(work.fFolder, work.fName);
  const char* f1 = record->list1Folder;
  const char* n1 = record->list1Name;
  const char* f2 = record->list2Folder;
  const char* n2 = record->list2Name;
  // Without a frequency list and with equal lengths no point can drop out, so the work lists are
  // moved, not copied element by element. The move takes them from their old place, which is why
  // PrepareWorkLists gives these types copies and not the source lists.
  if (nX == nY && nF < 0) {
    McsDeleteItem(f1, n1);
    McsDeleteItem(f2, n2);
    if (McsMoveItem(work.xFolder, work.xName, f1, n1) != 0) return 4;
    if (McsMoveItem(work.yFolder, work.yName, f2, n2) != 0) return 4;
    return 0;
  }
  int32_t n = std::min(nX, nY);
  if (nF >= 0) n = std::min(n, nF);
  if (ListCreateEmptyCode(f1, n1) != 0 || ListCreateEmptyCode(f2, n2) != 0) return 4;
  int32_t kept = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (nF >= 0) {
      OBCD frequency;
      if (ListReadReal(work.fFolder, work.fName, static_cast<uint32_t>(i), &frequency) != 0) return 4;
      // Kept points are numbered without gaps: frequencies 2, 0, 1 put points 1 and 3 into rows 1
      // and 2. A negative frequency ends the whole graph with code 16.
      if (ObcdIsZero(frequency)) continue;
      if (ObcdIsNegative(frequency)) return 16;
    }
    OBCD x, y;
    if (ListReadReal(work.xFolder, work.xName, static_cast<uint32_t>(i), &x) != 0 ||
        ListReadReal(work.yFolder, work.yName, static_cast<uint32_t>(i), &y) != 0) {
      return 4;
    }
    ++kept;
    if (!ListWriteReal(f1, n1, static_cast<uint32_t>(kept), x) || !ListWriteReal(f2, n2, static_cast<uint32_t>(kept), y)) {
      return 4;
    }
  }
  // Each point had frequency zero, so there is nothing to draw.
  return kept == 0 ? 53 : 0;
}

// Works from the x list alone; neither y nor frequencies take part.
int32_t BuildNormalProbabilityLists(const StatSysEntry& work, StatGraphSetting* record) {
  return StatNormalPlotData(StatListRef{work.xFolder, work.xName}, StatListRef{record->list1Folder, record->list1Name},
                            StatListRef{record->list2Folder, record->list2Name});
}

// Counts the data into bins of width HStep from HStart on, then writes the bin starts to list 1
// and the counts to list 2. HStart and HStep are read from the statistics variables, so they must
// be set before the call.
int32_t BuildHistogramBins(const StatSysEntry& work, StatGraphSetting* record, int32_t* binCount,
                           const OBCD* commonMaximum) {
  int32_t bins = 0;
  // Each return after this point goes through here, so that the caller's bin count is 0 after a
  // failure and never left over from an earlier graph.
  const auto finish = [&](int32_t code) {
    if (binCount != nullptr) *binCount = code == 0 ? bins : 0;
    return code;
  };
  OBCD start, step;
  if (!StatVarRead(kHStartToken, &start) || !StatVarRead(kHStepToken, &step)) return finish(4);
  record->halfBinWidth = ObcdDivideByInt(step, 2);
  OBCD minimum, maximum;
  if (uint16_t code = StatListMinMax(StatListRef{work.xFolder, work.xName}, &minimum, &maximum)) return finish(code);
  // The common maximum changes how far the bins extend, not what is counted, so that several
  // histograms end at the same bin.
  if (commonMaximum != nullptr) maximum = *commonMaximum;
  const bool hasF = work.fName[0] != 0;
  const int32_t nX = ListLength(work.xFolder, work.xName);
  const int32_t nF = hasF ? ListLength(work.fFolder, work.fName) : nX;
  if (nX <= 0 || nF <= 0) return finish(8);
  if (nX != nF) return finish(9);
  std::vector<OBCD> xs, fs;
  if (ReadReals(work.xFolder, work.xName, nX, &xs) != 0) return finish(4);
  if (hasF && ReadReals(work.fFolder, work.fName, nF, &fs) != 0) return finish(4);

  // edges[j] is the end of bin j (edges[0] the start of bin 1); each edge
  // is HStart + j·HStep, computed from j.
  std::vector<OBCD> edges(kMaxHistogramBins + 1);
  // Multiplying for each edge keeps rounding errors from adding up over 155 bins. The search below
  // needs the edges in ascending order, which a positive HStep gives.
  edges[0] = start;
  for (int32_t j = 1; j <= kMaxHistogramBins; ++j) edges[static_cast<size_t>(j)] = ObcdPlus(start, ObcdTimesInt(step, j));
  std::vector<OBCD> counts(kMaxHistogramBins + 1, ObcdZero());
  shell::BusyBegin();
  for (int32_t i = 0; i < nX; ++i) {
    // A break ends with code 1 before the result lists are created further down.
    if (platform::PollCalculationBreak() != 0) return finish(1);
    const OBCD& x = xs[static_cast<size_t>(i)];
    // The bin whose start is at or below x and whose end is above it.
    const auto at = std::upper_bound(edges.begin(), edges.end(), x,
                                     [](const OBCD& v, const OBCD& e) { return ObcdLess(v, e) != 0; });
    // The index of the first edge above x is the bin number. With edges 0, 5, 10 a value of 5
    // finds edge 2 and counts in bin 2, so a bin includes its start but not its end. Index 0 is a
    // value below HStart and 156 one at or past the last edge; both are left out.
    const auto bin = at - edges.begin();
    if (bin < 1 || bin > kMaxHistogramBins) continue;
    if (hasF) {
      counts[static_cast<size_t>(bin)] = ObcdPlus(counts[static_cast<size_t>(bin)], fs[static_cast<size_t>(i)]);
    } else {
      counts[static_cast<size_t>(bin)] = ObcdPlusInt(counts[static_cast<size_t>(bin)], 1);
    }
  }
  if (ListCreateEmptyCode(record->list1Folder, record->list1Name) != 0 ||
      ListCreateEmptyCode(record->list2Folder, record->list2Name) != 0) {
    return finish(4);
  }
  for (int32_t k = 1; k <= kMaxHistogramBins; ++k) {
    const OBCD& binStart = edges[static_cast<size_t>(k - 1)];
    if (!ListWriteReal(record->list1Folder, record->list1Name, static_cast<uint32_t>(k), binStart) ||
        !ListWriteReal(record->list2Folder, record->list2Name, static_cast<uint32_t>(k), counts[static_cast<size_t>(k)])) {
      return finish(4);
    }
    // The last bin is the first whose start reaches the maximum. With HStart 0, HStep 5 and
    // maximum 12 the starts are 0, 5, 10, 15, which makes 4 bins, the last one empty; with maximum
    // 10 there are 3, and the last holds the 10.
    if (ObcdGreaterOrEqual(binStart, maximum)) {
      bins = k;
      return finish(0);
    }
  }
  // Even the start of bin 155 lies below the maximum: HStep is too small for the range.
  return finish(51);
}

// Writes minimum, Q1, median, Q3 and maximum in that order, with a whisker end after the minimum
// or before the maximum where there are outliers on that side. The list thus has 5 to 7 rows, and
// Q1 is in row 2 or 3 depending on hasLowOutliers.
int32_t WriteBoxPlotList(StatGraphSetting* record) {
  const char* folder = record->list1Folder;
  const char* name = record->list1Name;
  if (ListCreateEmptyCode(folder, name) != 0) return 4;
  StatBoxBlock& b = record->box;
  uint32_t row = 0;
  const auto write = [&](const OBCD& v) { return ListWriteReal(folder, name, ++row, v); };
  if (!write(b.boxMin)) return 4;
  if (b.hasLowOutliers) {
    if (!write(b.lowWhiskerEnd)) return 4;
  } else {
    b.lowWhiskerEnd = ObcdZero();
  }
  if (!write(b.q1) || !write(b.med) || !write(b.q3)) return 4;
  if (b.hasHighOutliers) {
    if (!write(b.highWhiskerEnd)) return 4;
  } else {
    b.highWhiskerEnd = ObcdZero();
  }
  return write(b.boxMax) ? 0 : 4;
}

// Gathers low and high outliers in one ascending list, list 2, with a separate count for each
// side. The fences and extremes must already be in the record's box block.
int32_t CollectOutliers(const StatSysEntry& work, StatGraphSetting* record) {
  const int32_t n = ListLength(work.xFolder, work.xName);
  StatBoxBlock& b = record->box;
  for (int32_t row = 1; row <= n; ++row) {
    OBCD x;
    if (int32_t code = ListReadReal(work.xFolder, work.xName, static_cast<uint32_t>(row), &x)) return code;
    int32_t code = 0;
    // Values equal to the minimum or maximum are skipped, as WriteBoxPlotList stores those in list
    // 1. With minimum 1 and lower fence 4, the data 1, 3, 3, 4 add 3 and 4 and raise the low count
    // by 2.
    if (ObcdLess(b.boxMin, x) && ObcdLessOrEqual(x, b.lowerFence)) {
      code = InsertSortedDistinct(record->list2Folder, record->list2Name, x, &b.lowOutlierCount);
    } else if (ObcdLessOrEqual(b.upperFence, x) && ObcdLess(x, b.boxMax)) {
      code = InsertSortedDistinct(record->list2Folder, record->list2Name, x, &b.highOutlierCount);
    }
    if (code != 0) return code;
  }
  return 0;
}

int32_t InsertSortedDistinct(const char* folder, const char* name, const OBCD& value, int32_t* counter) {
  shell::BusyBegin();
  const int32_t n = ListLength(folder, name);
  // A negative length means that the list does not exist yet and is created here; an existing
  // empty list is simply given its first row.
  if (n <= 0) {
    if (n < 0 && ListCreateEmptyCode(folder, name) != 0) return 4;
    if (!ListWriteReal(folder, name, 1, value)) return 4;
    ++*counter;
    return 0;
  }
  int32_t at = n + 1;
  for (int32_t row = 1; row <= n; ++row) {
    if (platform::PollCalculationBreak() != 0) return 1;
    OBCD element;
    if (int32_t code = ListReadReal(folder, name, static_cast<uint32_t>(row), &element)) return code;
    // A value already present counts as success but leaves the counter alone, so the counter stays
    // equal to the number of rows added.
    if (ObcdEqual(element, value)) return 0;
    if (ObcdGreater(element, value)) {
      at = row;
      break;
    }
  }
  // The row is that of the first larger element, or one past the end: 5 goes into 2, 4, 7 at row
  // 3.
  if (!ListInsertReal(folder, name, static_cast<uint32_t>(at), value)) return 4;
  ++*counter;
  return 0;
}

bool ReadRegressionCoefficients(OBCD coefficients[5], uint32_t calcType) {
  const uint32_t stored = StatCalcGetType();
  // Types 3 and 14 are treated as equal, so a graph of one can use the results of the other.
  const auto same = [](uint32_t a) { return a == 14 ? 3u : a; };
  if (same(stored) != same(calcType)) return false;
  // The number of coefficients follows from the type: type 12 reads four, tokens 0xE486 to 0xE489.
  // Array elements beyond the count are not touched, so the caller has to clear them.
  int count = 0;
  switch (calcType) {
    case 3: case 4: case 8: case 9: case 10: case 11: case 14: count = 2; break;
    case 5: case 13: count = 3; break;
    case 6: case 12: count = 4; break;
    case 7: count = 5; break;
    default: return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!StatVarRead(static_cast<uint16_t>(kFirstCoefficientToken + i), &coefficients[i])) return false;
  }
  return true;
}
