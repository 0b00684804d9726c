/*
 * Works on the records alone: picks the curve, solves the command for its first point and steps to
 * neighbouring points. ChooseGSolveCurve comes first and stores the index the other two read.
 * StepGSolveKey then continues from the previous result and the scan position that
 * SolveGSolveCommand left in the record. Searches run on local copies of those two, which are
 * written back afterwards. Codes go back to the caller, which decides on messages.
 */
#include "apps/pictureplot/gsolve/gsolve_solving.h"

#include "apps/pictureplot/gsolve/gsolve_curve.h"
#include "apps/pictureplot/gsolve/gsolve_searches.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kDerivativeDisplayFlag = 22;

int32_t FirstSolvableEntry(const GSolveFunctionTable& table) {
  for (int32_t i = 0; i < table.count && i < kGSolveMaxEntries; ++i) {
    const uint32_t flags = table.entries[i].kindFlags;
    if ((flags & kGSolveFunctionKind) != 0 && (flags & kGSolveExcludedKind) == 0) return i;
  }
  return -1;
}

const GSolveFunctionEntry* ChosenEntry(const GSolveFunctionTable& table, const GSolveCursorRecord& record) {
  if (record.chosenIndex < 0 || record.chosenIndex >= table.count || record.chosenIndex >= kGSolveMaxEntries)
    return nullptr;
  return &table.entries[record.chosenIndex];
}

// y = f(x) of the entry: 0 or the code.
uint32_t ValueAt(const GSolveFunctionEntry& entry, const OBCD& x, OBCD* y) {
  GSolveCurve curve;
  if (ParseGSolveCurve(entry, &curve) != 0) return kGSolveSilent;
  return EvaluateGSolveCurve(curve, x, y);
}

}  // namespace

int32_t ChooseGSolveCurve(const GSolveView& view, const GSolveFunctionTable& table, GSolveCursorRecord& record,
                          uint32_t* error) {
  *error = 0;
  const int32_t index = FirstSolvableEntry(table);
  if (index < 0) return kGSolveNothing;
  GSolveCurve curve;
  if (ParseGSolveCurve(table.entries[index], &curve) != 0) return kGSolveNothing;
  bool anyFinite = false;
  // Walks the pixel columns until a point lies in the plot area. A curve that stays off the view
  // is still confirmed as long as one value was finite: y = 100 in a view up to 10 passes.
  for (int32_t column = view.left; column <= view.right; ++column) {
    OBCD x = NormalisedBcd(
        ObcdPlus(view.record.xmin, NormalisedBcd(ObcdTimesInt(view.record.xdot, column - view.left)))), y{};
    SnapToZeroRelative(x, view.record.xdot);
    if (uint32_t code = EvaluateGSolveCurve(curve, x, &y)) {
      *error = code;
      return kGSolveCancelled;
    }
    anyFinite = anyFinite || IsFiniteValue(y);
    // The record's point serves as scratch during the walk; SolveGSolveCommand overwrites it on
    // success.
    record.x = x;
    record.y = y;
    ComputeOffScreenFlags(view, record);
    if (record.offScreenFlags == 0) break;
  }
  if (!anyFinite) return kGSolveNothing;
  record.functionIndex = record.chosenIndex = index;
  record.branch = record.chosenBranch = 0;
  return kGSolveConfirmed;
}

uint32_t SolveGSolveCommand(const GSolveView& view, const GSolveFunctionTable& table, GSolveCursorRecord& record) {
  const GSolveFunctionEntry* entry = ChosenEntry(table, record);
  if (entry == nullptr) return kGSolveSilent;
  record.functionFlags = entry->kindFlags;
  record.functionStyle = entry->style;
  record.derivativeWanted = 0;
  OBCD previous{}, scan = view.record.xmin, x{}, y{};
  // The first search runs rightwards from xmin, and with previous undefined no point is refused as
  // already found.
  BcdSetUndefined(&previous);
  switch (record.command) {
    case kGSolveRoot: {
      record.derivativeWanted = shell::GetSetupFlag(kDerivativeDisplayFlag) == 1 ? 1 : 0;
      if (uint32_t code = FindNextRoot(view, *entry, kGSolveKeyRight, &previous, &scan)) return code;
      x = previous;
      // Set to 0 rather than evaluated: a converged x can leave a small remainder, as a rounded √2
      // does in x² - 2.
      y = ObcdZero();
      break;
    }
    case kGSolveMax:
    case kGSolveMin: {
      if (uint32_t code =
              FindNextExtremum(view, *entry, static_cast<uint32_t>(record.command), kGSolveKeyRight, &previous, &scan,
                               &record.derivative))
        return code;
      x = previous;
      if (uint32_t code = ValueAt(*entry, x, &y)) return code;
      break;
    }
    case kGSolveYIntercept: {
      x = ObcdZero();
      // An edge at 0 still counts: a view from 0 to 5 is solved, one from 1 to 5 is not.
      if (ObcdGreater(view.record.xmin, 0) != 0 || ObcdLess(view.record.xmax, 0) != 0) return kGSolveNotFound;
      if (uint32_t code = ValueAt(*entry, x, &y)) return code;
      if (!IsFiniteValue(y)) return kGSolveNotFound;
      previous = scan = ObcdZero();
      break;
    }
    default: return kGSolveSilent;
  }
  // Reached on success alone, so a failed solve leaves the record's point, previous result and
  // scan position as they were.
  record.x = x;
  record.y = y;
  ComputeOffScreenFlags(view, record);
  record.previousResult = previous;
  record.scanPosition = scan;
  record.derivative = ObcdZero();
  return 0;
}

uint32_t StepGSolveKey(const GSolveView& view, const GSolveFunctionTable& table, GSolveCursorRecord& record,
                       uint16_t key) {
  const GSolveFunctionEntry* entry = ChosenEntry(table, record);
  if (entry == nullptr || (key != kGSolveKeyLeft && key != kGSolveKeyRight)) return 0;
  OBCD previous = record.previousResult, scan = record.scanPosition;
  uint32_t result = 0;
  switch (record.command) {
    case kGSolveRoot: {
      const uint32_t code = FindNextRoot(view, *entry, key, &previous, &scan);
      if (code == 0) {
        record.x = previous;
        record.y = ObcdZero();
      } else if (code != kGSolveNotFound) {
        result = code;
      }
      break;
    }
    case kGSolveMax:
    case kGSolveMin: {
      const uint32_t code =
          FindNextExtremum(view, *entry, static_cast<uint32_t>(record.command), key, &previous, &scan, &record.derivative);
      if (code == 0) record.x = previous;
      // When no further point is found, x is unchanged and y is evaluated there again.
      if (code != 0 && code != kGSolveNotFound) result = code;
      else if (uint32_t valueCode = ValueAt(*entry, record.x, &record.y)) result = valueCode;
      break;
    }
    default: break;
  }
  // A step that finds nothing still moves the scan position, to the last sample inside the edge.
  // After a vain right key, the left key walks back from there and passes over the point shown,
  // since that does not lie beyond the previous result.
  record.previousResult = previous;
  record.scanPosition = scan;
  record.derivative = ObcdZero();
  if (result == 0) ComputeOffScreenFlags(view, record);
  return result;
}

QVString GSolveStatusText(const GSolveCursorRecord& record) {
  QVString text;
  text.Format("x,y:(%f,%f)", record.x, record.y);
  return text;
}
