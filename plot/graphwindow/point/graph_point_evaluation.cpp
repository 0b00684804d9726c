// The value of a drawn graph at one value of its variable, written to the
// cursor variables xc and yc (rc, theta-c and tc for polar and parametric
// points); the first point of a graph inside the plot area, where a trace
// starts; and a point state made on a graph at a value and shown with the
// cursor.
#include <cstdlib>
#include <memory>
#include <string>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/operation_steps.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/sequence_function_slot.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

// Bounds the t sweep of FindFirstVisiblePoint, which would otherwise run very long for a tiny
// step.
constexpr int32_t kMaxTSteps = 32766;
constexpr uint32_t kTraceCommand = 3008;

}  // namespace

// The text of a recursion in the web trace: its term (the letter and the
// subscript n, 0xEC 0xFE) read as x and 0xEE 0x92 as a product.
std::string WebTraceText(const std::string& text, char letter) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The test on i + 2 keeps the reads inside the text; a letter without the full subscript is
    // copied as it stands. For the letter a, the bytes 61 EC FE EE 92 32 become x*2.
    if (text[i] == letter && i + 2 < text.size() && static_cast<uint8_t>(text[i + 1]) == 0xEC &&
        static_cast<uint8_t>(text[i + 2]) == 0xFE) {
      out += 'x';
      i += 2;
    } else if (static_cast<uint8_t>(text[i]) == 0xEE && i + 1 < text.size() &&
               static_cast<uint8_t>(text[i + 1]) == 0x92) {
      out += '*';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

uint32_t EvaluateGraphText(const std::string& text, const char* variable, const OBCD& argument, uint32_t element,
                      OBCD* value) {
  int32_t status = 0;
  CurveImagePtr image(CasParseFunctionText(text.c_str(), CurveAllocate, &status));
  if (image == nullptr) {
    CasHeapReset();
    // A parse that yields no image must not look like success, so a status of 0 is turned into
    // code 4.
    const uint32_t code = status != 0 ? static_cast<uint32_t>(status) : 4u;
    bcd_steps::MakeError(value, static_cast<uint16_t>(code));
    return code;
  }
  CasNumberRecord record{};
  record.re = argument;
  // The record carries the argument in and the result out: record.re is the argument before this
  // call and the value after it. The caller's argument stays unchanged.
  const uint32_t code = CasEvaluateFunctionAt(image.get(), variable, &record, 0, element);
  CasHeapReset();
  if (code != 0) {
    // A point where the graph has no value is a success with an undefined number, so a sweep can
    // pass over gaps. The other codes end the evaluation and are also stored in value as an error
    // number.
    if (IsUndefinedSampleCode(code)) {
      BcdSetUndefined(value);
      return 0;
    }
    bcd_steps::MakeError(value, static_cast<uint16_t>(code));
    return code;
  }
  *value = record.re;
  BooleanToNumber(*value);
  return 0;
}

void WriteCursorVariable(const char* token, const OBCD& value) { shell::WriteSystemValue(token, value.b); }

// Evaluates a function of x or y and leaves the point in xc and yc. The point commands call it for
// each sample, so after a sweep these variables hold the last point evaluated without an error.
uint32_t GraphPlotEngine::EvaluateGraphAt(PlotGraphRecord& graph, OBCD* value, const OBCD& argument, int32_t element,
                                          uint32_t listIndex, int32_t webGraph) {
  std::string text = graph.text;
  if (webGraph > 0) {
    // webGraph counts from 1, and 0 means no web graph: 1 asks for the slot of function 0. Slot 2
    // gives the letter c; a negative slot leaves the text unchanged.
    const int32_t slot = SequenceFunctionSlot(webGraph - 1);
    if (slot >= 0) text = WebTraceText(graph.text, static_cast<char>('a' + slot));
  }
  const bool ofX = (graph.typeFlags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0;
  // A list index other than 0 takes precedence over element, and a negative element counts as 0:
  // element -1 with list index 0 evaluates element 0.
  const uint32_t index = listIndex != 0 ? listIndex : static_cast<uint32_t>(element > 0 ? element : 0);
  const uint32_t code = EvaluateGraphText(text, ofX ? "x" : "y", argument, index, value);
  // Returning here keeps the cursor variables at their previous values when the evaluation fails.
  if (code != 0) return code;
  if (ofX) {
    WriteCursorVariable(kCursorX, argument);
    WriteCursorVariable(kCursorY, *value);
  } else {
    WriteCursorVariable(kCursorX, *value);
    WriteCursorVariable(kCursorY, argument);
  }
  return 0;
}

uint32_t EvaluateRecordCurvePoint(const PlotGraphRecord& graph, const OBCD& t, uint32_t element, OBCD* x, OBCD* y,
                                  OBCD* r) {
  const bool parametric = (graph.typeFlags & kGraphParametric) != 0;
  // All three start undefined because not every path sets them: a parametric record never sets r,
  // and a polar one with a non-finite r never sets x and y.
  BcdSetUndefined(x);
  BcdSetUndefined(y);
  BcdSetUndefined(r);
  if (parametric) {
    if (uint32_t code = EvaluateGraphText(graph.text, "t", t, element, x)) return code;
    // The error number arrives in y, but callers look for it in x, so it is copied there. The
    // polar branch does the same from r. Neither writes a cursor variable after an error.
    if (uint32_t code = EvaluateGraphText(graph.second, "t", t, element, y)) {
      *x = *y;
      return code;
    }
    WriteCursorVariable(kCursorT, t);
  } else {
    if (uint32_t code = EvaluateGraphText(graph.text, "\xED\x6E", t, element, r)) {
      *x = *r;
      return code;
    }
    // A non-finite r skips the conversion, and the undefined x and y then go to xc and yc, so the
    // variables don't keep the coordinates of an earlier point.
    if (IsFiniteValue(*r)) PolarToRectangular(x, y, *r, t);
    WriteCursorVariable(kCursorR, *r);
    WriteCursorVariable(kCursorTheta, t);
  }
  WriteCursorVariable(kCursorX, *x);
  WriteCursorVariable(kCursorY, *y);
  return 0;
}

// Samples the graph until a point falls inside the plot area. Returns 0 with the pixel and its
// outside code, 1 when there is no graph or no finite sample, and -1 after showing the box of an
// evaluation error.
int32_t GraphPlotEngine::FindFirstVisiblePoint(PegPoint* pixel, uint32_t* outside, int32_t graphIndex,
                                               int32_t element) {
  PlotGraphRecord* graph = MutableGraph(graphIndex);
  if (graph == nullptr) return 1;
  GraphPointState scratch;
  // With a current point state, the samples are written straight into it, so it holds the last
  // sample on return; scratch only takes them when there is none.
  GraphPointState& point = point_ != nullptr ? *point_ : scratch;
  bool anyFinite = false;
  int32_t lastColumn = 0, lastRow = 0;
  uint32_t lastCode = 0;
  // Each sample: the pixel and the outside code that decides.
  auto take = [&](int32_t column, int32_t row, uint32_t code, bool finite) {
    // Finite samples are remembered even when they lie outside. A graph that never enters the area
    // therefore yields its last finite point together with that point's outside code, and callers
    // must look at the code as well as the result.
    if (finite) {
      anyFinite = true;
      lastColumn = column;
      lastRow = row;
      lastCode = code;
    }
    return finite && code == kOutsideNone;
  };
  auto found = [&]() {
    *pixel = PegPoint{static_cast<int16_t>(lastColumn), static_cast<int16_t>(lastRow)};
    *outside = lastCode;
    return 0;
  };
  auto failed = [&](uint32_t code) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return -1;
  };
  const uint32_t flags = graph->typeFlags;
  if ((flags & (kGraphFunctionOfX | kGraphFunctionOfY | kGraphEvaluatedInX)) != 0) {
    const bool ofY = (flags & (kGraphFunctionOfX | kGraphEvaluatedInX)) == 0;
    // Functions are sampled once per pixel, both edges included: across the columns for a function
    // of x, down the rows for a function of y.
    const int32_t first = ofY ? area_.top : area_.left, last = ofY ? area_.bottom : area_.right;
    for (int32_t along = first; along <= last; ++along) {
      OBCD argument{}, value{};
      if (ofY) PixelToWorldY(&argument, static_cast<uint16_t>(along));
      else PixelToWorldX(&argument, static_cast<uint16_t>(along));
      if (uint32_t code = EvaluateGraphAt(*graph, &value, argument, element, 0, 0)) return failed(code);
      int32_t across = 0;
      const bool finite = IsFiniteValue(value);
      // Only the computed coordinate is tested, since the argument comes from a pixel of the area
      // itself.
      const uint32_t code = finite ? (ofY ? WorldToPixelX(&across, value) : WorldToPixelY(&across, value)) : 0;
      point.x = ofY ? value : argument;
      point.y = ofY ? argument : value;
      if (take(ofY ? across : along, ofY ? along : across, code, finite)) return found();
    }
  } else {
    const OBCD& tmin = viewWindow_.tmin;
    const OBCD& tmax = viewWindow_.tmax;
    const OBCD& tstep = viewWindow_.tstep;
    const bool rising = ObcdGreater(tstep, 0) != 0;
    OBCD t = tmin;
    for (int32_t step = 0; step <= kMaxTSteps; ++step) {
      // The end test follows the sign of the step and includes tmax: from 0 to 6 by 2 the samples
      // are 0, 2, 4 and 6; from 6 to 0 by -2 the sweep stops once t is below 0.
      if (rising ? ObcdGreater(t, tmax) != 0 : ObcdLess(t, tmax) != 0) break;
      OBCD x{}, y{}, r{};
      if (uint32_t code = EvaluateRecordCurvePoint(*graph, t, static_cast<uint32_t>(element > 0 ? element : 0), &x,
                                                   &y, &r))
        return failed(code);
      int32_t column = 0, row = 0;
      const bool finite = IsFiniteValue(x) && IsFiniteValue(y);
      // Here both coordinates are computed and either can lie outside, so the two codes are
      // combined.
      const uint32_t code = finite ? (WorldToPixelX(&column, x) | WorldToPixelY(&row, y)) : 0;
      point.x = x;
      point.y = y;
      point.t = t;
      point.value = r;
      if (take(column, row, code, finite)) return found();
      if (ObcdIsZero(tstep)) break;
      t = ObcdPlus(t, tstep);
      ObcdNormalize(t);
    }
  }
  if (!anyFinite) return 1;
  return found();
}

uint32_t GraphPlotEngine::StartPointAt(int32_t graphIndex, const OBCD& value) {
  PlotGraphRecord* graph = MutableGraph(graphIndex);
  if (graph == nullptr) return 1;
  // The new state is built apart from point_ and handed over only at the end, so an evaluation
  // error returns with the old point and its cursor still in place.
  auto point = std::make_unique<GraphPointState>();
  point->command = kTraceCommand;
  point->graph = point->analysedGraph = graphIndex;
  point->graphFlags = graph->typeFlags;
  point->displayKind = graph->displayKind;
  // List elements count from 1 here; 0 stands for a graph that is not a list.
  point->element = (graph->typeFlags & kGraphListDefined) != 0 ? 1 : 0;
  const uint32_t flags = graph->typeFlags;
  if ((flags & (kGraphFunctionOfX | kGraphFunctionOfY | kGraphEvaluatedInX)) != 0) {
    const bool ofY = (flags & (kGraphFunctionOfX | kGraphEvaluatedInX)) == 0;
    OBCD result{};
    if (uint32_t code = EvaluateGraphAt(*graph, &result, value, point->element, 0, 0)) return code;
    point->x = ofY ? result : value;
    point->y = ofY ? value : result;
  } else {
    if (uint32_t code = EvaluateRecordCurvePoint(*graph, value, static_cast<uint32_t>(point->element), &point->x,
                                                 &point->y, &point->value))
      return code;
    point->t = value;
  }
  int32_t column = 0, row = 0;
  // This code stands for a point that is not finite; its column and row then stay 0. A finite
  // point replaces it with the combined result of both conversions.
  uint32_t code = kOutsideXNotFinite | kOutsideYNotFinite;
  if (IsFiniteValue(point->x) && IsFiniteValue(point->y)) code = WorldToPixelX(&column, point->x) | WorldToPixelY(&row, point->y);
  point->column = column;
  point->row = row;
  point->outsideCode = static_cast<int32_t>(code);
  // The old cursor goes while its own state is still current, then the state is replaced, then the
  // new cursor is shown. The local point is empty after the move and can't be used below.
  RemoveCursor(false);
  SetPoint(std::move(point));
  ShowGraphCursor(0);
  return 0;
}
