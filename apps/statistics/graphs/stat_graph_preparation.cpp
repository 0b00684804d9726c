/*
 * Prepares all switched-on statistics graphs in one go and fits the view window to them.
 * PrepareStatGraphs makes two passes: the first checks the lists and gathers x ranges and
 * histogram defaults, the second builds the data, with the interval dialog in between when a
 * histogram is on. Records, result lists and the HStart and HStep variables carry the state from
 * step to step. CreateAndPrepareStatGraphs wraps this with allocating and freeing the records,
 * while PrepareStatGraphsFromEntries works in a single pass from entries given by the caller,
 * without the dialog.
 */
#include "apps/statistics/graphs/stat_graph_preparation.h"

#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"
#include "apps/statistics/graphs/histogram_interval.h"
#include "apps/statistics/graphs/stat_graph_data.h"
#include "apps/statistics/graphs/stat_graph_lists.h"
#include "apps/statistics/graphs/stat_view_window.h"
#include "framework/canvas/tz_window.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/variants/graph_window_leave_mode.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_variables.h"
#include "statistics/descriptive/list_routines.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// The view window is set automatically while this flag is 0.
constexpr uint32_t kAutomaticViewSetupFlag = 24;
constexpr int32_t kFirstStatGraphLabel = 555;  // + k: "StatGraph1" ...
constexpr uint32_t kLabelBufferSize = 30720;

bool IsHistogramType(uint32_t t) { return t == kStatGraphHistogram || t == kStatGraphBroken; }
// These types are refused with code 51 while either axis of the view window is logarithmic.
bool IsLogRefusedType(uint32_t t) { return IsHistogramType(t) || t == kStatGraphMedBox || t == kStatGraphModBox; }

// The running smallest and largest value of a range that starts unset.
struct Range {
  // Until the first Widen the bounds mean nothing, so users test this first. Widening by (2, 5)
  // and then (1, 4) gives 1 to 5.
  bool set = false;
  OBCD lo{}, hi{};
  void Widen(const OBCD& a, const OBCD& b) {
    if (!set || ObcdLess(a, lo)) lo = a;
    if (!set || ObcdGreater(b, hi)) hi = b;
    set = true;
  }
};

// "y=" and the formula, tokenised and turned back into display text.
void SetRegressionLabel(StatGraphSetting* record) {
  if (record->formula == nullptr) return;
  const std::string input = std::string("y=") + record->formula;
  std::vector<uint8_t> tokens(kLabelBufferSize, 0);
  std::vector<char> text(kLabelBufferSize, 0);
  uint32_t length = 0, errorPos = 0;
  // A formula that cannot be tokenised leaves an empty label and does not fail the graph. The
  // length test also keeps the terminator written below inside the buffer.
  if (TokeniseText(input.c_str(), tokens.data(), &length, &errorPos) != 0 || length >= kLabelBufferSize) {
    record->SetLabel("");
    return;
  }
  tokens[length] = 0;
  uint32_t textLength = 0;
  if (DetokeniseText(tokens.data(), text.data(), &textLength) != 0) text[0] = 0;
  text[kLabelBufferSize - 1] = 0;
  record->SetLabel(text.data());
}

// The smallest and largest x of work entry k's data.
int32_t WorkXMinMax(const StatSysEntry& entry, const StatSysEntry& work, OBCD* lo, OBCD* hi) {
  // The frequency list is taken into account for just these three types; the others use the range
  // of the whole x list.
  const uint32_t t = entry.graphType;
  const bool withF = (t == kStatGraphScatter || t == kStatGraphXyLine || t == kStatGraphMedBox) &&
                     !IsFrequencyOneName(entry.fName);
  const StatListRef x{work.xFolder, work.xName};
  return withF ? StatListMinMaxFreq(x, StatListRef{work.fFolder, work.fName}, lo, hi) : StatListMinMax(x, lo, hi);
}

}  // namespace

// Returns 0 or an error code. A result of 0 with abandoned set means that the interval dialog was
// left without setting; after an error abandoned is set as well. In both cases all records are
// switched off. The records array must hold count entries.
int32_t PrepareStatGraphs(StatGraphSetting* const* records, bool automatic, int32_t count, bool* abandoned,
                          bool showErrors, bool noneAllowed, bool closeAborts) {
  // Done before the types are checked, so that a logarithmic axis left from earlier does not
  // refuse a histogram or box plot.
  if (automatic) {
    SetViewWindowXLog(0);
    SetViewWindowYLog(0);
  }
  *abandoned = false;
  std::vector<StatSysEntry> work(static_cast<size_t>(count));
  SetViewWindowStateFlag(0);
  DeleteStatGraphLists();
  DeleteStatGraphResultVars();
  shell::BusyBegin();

  int32_t error = 0;
  bool histograms = false;
  Range xRange, histogramData;
  OBCD histogramStart{}, histogramStep{};
  bool histogramDefaults = false;
  int32_t binCount = 0;
  bool noneDrawn = true;

  for (int32_t k = 0; k < count && error == 0; ++k) {
    StatSysEntry entry;
    entry.Load(static_cast<uint32_t>(k));
    if (!entry.on) continue;
    StatGraphSetting* record = records[k];
    record->colour = k == 0 ? kStatGraph0Colour : GetDefaultFunctionColor(k);
    if (IsLogRefusedType(entry.graphType) && (IsViewWindowXLog() || IsViewWindowYLog())) {
      error = 51;
      break;
    }
    StatSysEntry& w = work[static_cast<size_t>(k)];
    StatWorkListNames(k, &w);
    if (int32_t code = PrepareWorkLists(entry, &w)) {
      // Trouble with the last regression's graph merely drops that graph; trouble with any other
      // one ends the whole preparation.
      if (k != 0) {
        error = code;
        break;
      }
      record->on = 0;
      continue;
    }
    // Graph 0 takes no part in the x range or the histogram defaults. Its flag tells the second
    // pass that its lists are usable.
    if (k == 0) {
      record->on = 1;
      continue;
    }
    if (IsHistogramType(entry.graphType)) histograms = true;
    OBCD lo, hi;
    if (int32_t code = WorkXMinMax(entry, w, &lo, &hi)) {
      error = code;
      break;
    }
    if (IsHistogramType(entry.graphType)) {
      OBCD floorLow = lo;
      BcdIntg(&floorLow);
      const OBCD step = DefaultHistogramStep(floorLow, hi);
      // All histograms share one HStart and one HStep, so the smallest of each is kept: starts 2
      // and 0 with steps 5 and 3 give 0 and 3.
      if (!histogramDefaults || ObcdLess(floorLow, histogramStart)) histogramStart = floorLow;
      if (!histogramDefaults || ObcdLess(step, histogramStep)) histogramStep = step;
      histogramDefaults = true;
      // Kept apart from xRange because a histogram's width on screen depends on its bins, which
      // are not known until the second pass.
      histogramData.Widen(lo, hi);
    } else {
      xRange.Widen(lo, hi);
    }
  }

  if (error == 0 && histograms) {
    // Stored before the dialog opens and before BuildHistogramBins reads them. With a manual view
    // window the variables keep their present values.
    if (automatic) {
      if (!IsFiniteValue(histogramStart) || !IsFiniteValue(histogramStep)) error = 51;
      else if (!StatVarWrite(kHStartToken, histogramStart) || !StatVarWrite(kHStepToken, histogramStep)) error = 4;
    }
    if (error == 0) {
      GraphWindowLeaveMode();
      const uint32_t result = RunSetIntervalDialog(closeAborts);
      // Any result but 1002 ends the preparation here; 1167 is passed on as error 134, the others
      // as 0.
      if (result != 1002) {
        *abandoned = true;
        error = result == 1167 ? 134 : 0;
        for (int32_t k = 0; k < count; ++k) records[k]->on = 0;
        DeleteStatWorkLists();
        if (error != 0) {
          DeleteStatGraphLists();
          DeleteStatGraphResultVars();
        }
        return error;
      }
    }
  }

  if (error == 0) {
    shell::BusyBegin();
    // The largest value of all histogram data, so that their bins end together.
    const OBCD* commonMaximum = histogramData.set ? &histogramData.hi : nullptr;
    for (int32_t k = 0; k < count && error == 0; ++k) {
      StatSysEntry entry;
      entry.Load(static_cast<uint32_t>(k));
      StatGraphSetting* record = records[k];
      // The entry is loaded again, so for graph 0 the record must tell whether the first pass
      // dropped it.
      if (!entry.on || (k == 0 && !record->on)) continue;
      if (int32_t code = PrepareStatGraph(k, entry, record, work[static_cast<size_t>(k)], &binCount, commonMaximum)) {
        if (k != 0) {
          error = code;
          break;
        }
        record->on = 0;
        continue;
      }
      noneDrawn = false;
      if (k == 0) {
        SetRegressionLabel(record);
      } else {
        record->SetLabel(shell::MessageTextOr(kFirstStatGraphLabel + k));
      }
      // Adds the full width of the bins to the x range: HStart 0, HStep 5 and 4 bins give 0 to 20.
      // Both variables are read again because the dialog comes between their defaults and this
      // point.
      if (k != 0 && automatic && IsHistogramType(entry.graphType)) {
        OBCD start, step;
        if (!StatVarRead(kHStartToken, &start) || !StatVarRead(kHStepToken, &step)) {
          error = 4;
          break;
        }
        xRange.Widen(start, start);
        const OBCD end = ObcdPlus(start, ObcdTimesInt(step, binCount));
        xRange.Widen(end, end);
      }
    }
  }
  if (error == 0 && automatic && xRange.set) error = AutoStatViewWindow(xRange.lo, xRange.hi, records, count);
  // Graph 0 counts as drawn too, so error 50 means that not one graph was prepared.
  if (error == 0 && noneDrawn && !noneAllowed) error = 50;

  // The work lists go in either case; the result lists stay after success, since the window draws
  // from them.
  DeleteStatWorkLists();
  if (error != 0) {
    DeleteStatGraphLists();
    DeleteStatGraphResultVars();
    if (showErrors) {
      shell::ShowErrorBox(error, 0);
      GraphWindowLeaveMode();
    }
    for (int32_t k = 0; k < count; ++k) records[k]->on = 0;
    *abandoned = true;
  }
  return error;
}

// On true the caller receives the records and has to free them; on false they are already freed or
// were never made. With quiet set no error box appears and the code goes to error, where 0
// together with false means that the interval dialog was abandoned.
bool CreateAndPrepareStatGraphs(StatGraphRecords* records, bool quiet, int32_t* error, bool closeAborts) {
  *records = NewStatGraphRecords();
  if (*records == nullptr) {
    if (quiet && error != nullptr) *error = 4;
    return false;
  }
  bool abandoned = false;
  const bool automatic = shell::GetSetupFlag(kAutomaticViewSetupFlag) == 0;
  const int32_t code = PrepareStatGraphs(*records, automatic, kStatGraphRecordCount, &abandoned, !quiet,
                                         StatSysGetGraphSwitch(), closeAborts);
  if (quiet) {
    if (error != nullptr) *error = code;
    if (code != 0) GraphWindowLeaveMode();
  }
  if (code == 0 && !abandoned) return true;
  FreeStatGraphRecords(*records);
  return false;
}

// Entry i is graph i + 1 and uses records[i + 1], so the array needs count + 1 records; record 0
// is not prepared here. Histograms use HStart and HStep as they are stored.
int32_t PrepareStatGraphsFromEntries(const StatSysEntry* entries, StatGraphSetting* const* records, int32_t count) {
  if (shell::GetSetupFlag(kAutomaticViewSetupFlag) == 0) {
    SetViewWindowXLog(0);
    SetViewWindowYLog(0);
  }
  DeleteStatGraphLists();
  Range xRange;
  for (int32_t i = 0; i < count; ++i) {
    StatSysEntry work;
    StatWorkListNames(i, &work);
    if (!entries[i].on) continue;
    // The first entry whose lists are refused ends the run: everything built so far is deleted and
    // the error shown.
    if (int32_t code = PrepareWorkLists(entries[i], &work)) {
      DeleteStatWorkLists();
      DeleteStatGraphLists();
      DeleteStatGraphResultVars();
      shell::ShowErrorBox(code, 0);
      GraphWindowLeaveMode();
      return code;
    }
    PrepareStatGraph(i + 1, entries[i], records[i + 1], work, nullptr, nullptr);
    OBCD lo, hi;
    if (StatListMinMax(StatListRef{work.xFolder, work.xName}, &lo, &hi) == 0) xRange.Widen(lo, hi);
  }
  if (xRange.set) AutoStatViewWindow(xRange.lo, xRange.hi, records, count);
  return 0;
}
