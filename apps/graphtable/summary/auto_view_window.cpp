/*
 * Fits the View Window to a function: an analysis supplies the x range, and sampling the function
 * column by column supplies the y range. AutoViewFromFunction picks the function and reports
 * errors, while AutoViewForFunction loads the stored window into a local record, changes that and
 * stores it only when all steps succeed. The order matters, because sampling needs the xmin and
 * xdot set by SetViewXRange. Error values inside an OBCD serve as "nothing found yet" and are
 * tested with IsError.
 */
#include "apps/graphtable/summary/auto_view_window.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "apps/graphtable/dialogs/view_window_rules.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/graph_shared_operations.h"
#include "apps/graphtable/summary/summary_analysis.h"
#include "apps/graphtable/summary/summary_evaluation.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kNoItemChecked = 49;
constexpr int32_t kFunctionType = 117;
constexpr int32_t kUndefinedWindow = 85;
constexpr uint32_t kRowNotFinite = 4096, kRowAbove = 256, kRowBelow = 512;
constexpr uint32_t kGraphsPerSheet = 20;

bool IsSummarisedType(uint16_t type) {
  return type == 3123 || type == 3127 || type == 3129 || type == 3131 || type == 3133;
}

OBCD Normalised(OBCD x) {
  BcdNormalize(&x);
  return x;
}

bool IsError(const OBCD& x) { return BcdClassify(&x) == kBcdClassError; }

// Drops what is still queued for the window; a missing window or queue is ignored.
void PurgeMessagesOf(QVModuleWindow* window) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue != nullptr && window != nullptr) queue->PurgeObject(window);
}

}  // namespace

// Without a graph window the answer is false, so the short layout is assumed.
bool GraphAreaIsTall() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kGraphWindowKind) : nullptr;
  return window != nullptr && GraphWindowIsFullHeight(static_cast<GraphWindow*>(window));
}

// The first selected entry of the current sheet decides alone: if its type does not fit, 117 is
// returned and later entries are not tried. When nothing is selected, display and tokens are
// emptied.
int32_t FirstSelectedYFunction(std::string* display, std::string* tokens, std::string* name) {
  const uint32_t sheet = static_cast<uint32_t>(GetGraphSheetIndex());
  for (uint32_t n = 1; n <= kGraphsPerSheet; ++n) {
    // Function numbers run on through the sheets, 20 on each: entry 3 of sheet index 2 is 3 + 20 *
    // 2 = 43.
    const uint32_t number = n + kGraphsPerSheet * sheet;
    const uint8_t* text1 = nullptr;
    const uint8_t* text2 = nullptr;
    GraphAttributes a;
    if (FindGraphFunctionByNumber(number, &text1, &text2, &a) == 0 || a.selected == 0) continue;
    if (!IsSummarisedType(a.type)) return kFunctionType;
    tokens->assign(text1 != nullptr ? reinterpret_cast<const char*>(text1) : "");
    QVString shown;
    DetokeniseToQVString(&shown, text1);
    display->assign(shown.Text());
    if (name != nullptr) {
      char item[kGraphNameSize] = {};
      FindGraphFunctionName(item, number);
      const GraphFunctionType* type = FindGraphFunctionType(a.type);
      *name = std::string(item) + (type != nullptr ? type->relation : "=");
    }
    return 0;
  }
  display->clear();
  tokens->clear();
  return kNoItemChecked;
}

// The scale's power of ten follows the dot's exponent: one higher while the leading digit is at
// most maxLeading, otherwise two higher. With exponent -1 and maxLeading 1, a leading 1 gives
// power 0 and a leading 2 gives power 1. A dot without usable digits gets scale 1.
OBCD ScaleForDot(const OBCD& dot, int maxLeading) {
  ObcdDigits digits{};
  if (ObcdToDigits(&dot, &digits) != 0) return ObcdFromInt(1);
  const int power = digits.exponent + (digits.digits[0] <= maxLeading ? 1 : 2);
  return ViewPow10(ObcdFromInt(power));
}

uint32_t SetViewXRange(ViewWindowRecord& view, const OBCD& left, const OBCD& right) {
  view.xmin = left;
  view.xmax = right;
  // On failure the record already holds the new bounds but the old xdot and xscl, so the caller
  // must discard it.
  if (CheckViewWindowValueRange(left) != 0 || CheckViewWindowValueRange(right) != 0) return kViewOutOfRange;
  view.xdot = Normalised(ObcdDivideByInt(ObcdMinus(right, left), ViewWindowXPixels()));
  view.xscl = ScaleForDot(view.xdot, 1);
  return 0;
}

OBCD PixelColumnToX(int32_t column, const ViewWindowRecord& view) {
  // Column 2 is xmin, so column 12 lies ten dots to its right.
  OBCD x = Normalised(ObcdPlus(view.xmin, ObcdIntTimes(column - 2, view.xdot)));
  // Decimal rounding can leave a tiny rest where x should be 0; it is judged against the dot
  // width, and the function is then evaluated at 0 itself.
  SnapToZeroRelative(x, view.xdot);
  return x;
}

// Rows count downwards, with ymin on the bottom row. For ymin -3, ydot 0.1 and y -2.5 the quotient
// is 5, so the row is height - 5. A y outside the window still gets its row when it fits an
// integer, along with a status for above or below.
uint32_t YToPixelRow(const OBCD& y, const ViewWindowRecord& view, bool tall, int32_t* row) {
  OBCD t = ObcdDivide(ObcdMinus(y, view.ymin), view.ydot);
  if (BcdClassify(&t) != kBcdClassFinite) return kRowNotFinite;
  // Adding one half makes the cut to an integer below round to the nearest row.
  t = ObcdPlus(t, ObcdDivideByInt(ObcdFromInt(1), 2));
  int32_t steps = 0;
  OBCD whole = t;
  if (ObcdLess(whole, 0)) {
    // Rounded to the nearest: the floor of t + 1/2.
    int32_t truncated = 0;
    if (BcdToInt32(&whole, &truncated) != 0) return kRowBelow;
    // The conversion cuts towards zero, which is one too high for negative fractions: -1.3 becomes
    // -1 and is corrected to -2, while an exact -2 stays.
    steps = ObcdEqual(ObcdFromInt(truncated), whole) ? truncated : truncated - 1;
  } else if (BcdToInt32(&whole, &steps) != 0) {
    // A number too large for an integer is far above the window; the negative branch reports below
    // for the same reason.
    return kRowAbove;
  }
  const int32_t height = ViewWindowYPixels(tall);
  *row = height - steps;
  if (*row > height) return kRowBelow;
  if (*row < 0) return kRowAbove;
  return 0;
}

void TrackMinMax(const OBCD& y, uint32_t status, OBCD* min, OBCD* max) {
  if ((status & kRowNotFinite) != 0 || CheckViewWindowValueRange(y) != 0) return;
  // An error in max means no value was taken yet, so the first usable one becomes both bounds.
  // From then on min <= max holds, so a value can pass only one of them and the else chain is
  // enough.
  if (IsError(*max)) {
    *min = *max = y;
  } else if (ObcdGreater(y, *max)) {
    *max = y;
  } else if (ObcdLess(y, *min)) {
    *min = y;
  }
}

OBCD EvaluateImageAt(const OBCD& x, const uint8_t* image, uint32_t* code) {
  CasNumberRecord record{};
  record.re = x;
  uint32_t status = CasEvaluateFunctionAt(image, "x", &record, 0, 0);
  OBCD value = record.re;
  // A status that AcceptUndefinedResult answers with 0 does not count as a failure: *code becomes
  // 0 and sampling goes on. Otherwise the status is returned both in *code and as an error inside
  // the value.
  if (AcceptUndefinedResult(status, value) != 0) {
    BcdSetError(status, &value);
    *code = status;
    return value;
  }
  BooleanToNumber(value);
  *code = 0;
  return value;
}

uint32_t ComputeYRangeBySampling(const std::string& tokens, ViewWindowRecord& view, bool tall) {
  OBCD min{}, max{};
  BcdSetError(kSummaryNoValue, &min);
  BcdSetError(kSummaryNoValue, &max);
  int32_t status = 0;
  // The function is parsed once and the image is reused for all columns.
  ParsedImage image = ParseFunctionImage(tokens, &status);
  if (image == nullptr) return static_cast<uint32_t>(status);
  // If the old y range is itself out of bounds, no sample is tracked, and the function ends with 0
  // and the y range unchanged.
  const bool rangeUsable = CheckViewWindowValueRange(view.ymin) == 0 && CheckViewWindowValueRange(view.ymax) == 0;
  const int32_t last = platform::LcdWidth() - 10;
  for (int32_t column = 2; column <= last; ++column) {
    uint32_t code = 0;
    const OBCD y = EvaluateImageAt(PixelColumnToX(column, view), image.get(), &code);
    // One refused point ends the whole search, and the view's y range is still untouched then.
    if (code != 0) {
      CasHeapReset();
      return code;
    }
    int32_t row = 0;
    const uint32_t rowStatus = YToPixelRow(y, view, tall, &row);
    if (rangeUsable) TrackMinMax(y, rowStatus, &min, &max);
  }
  CasHeapReset();
  // No usable sample is not an error: the old y range stays in force.
  if (IsError(min)) return 0;
  // A constant function has no height of its own, so it is centred in the old one: y = 3 with the
  // range -4 to 4 gives -1 to 7. The half must be computed before ymin and ymax are overwritten.
  if (ObcdEqual(min, max)) {
    const OBCD half = ObcdDivideByInt(ObcdMinus(view.ymax, view.ymin), 2);
    view.ymax = Normalised(ObcdPlus(min, half));
    view.ymin = Normalised(ObcdMinus(min, half));
  } else {
    // One eighth of the height is added at each end: -1 to 1 becomes -1.25 to 1.25.
    const OBCD margin = ObcdDivideByInt(ObcdMinus(max, min), 8);
    view.ymin = Normalised(ObcdMinus(min, margin));
    view.ymax = Normalised(ObcdPlus(max, margin));
  }
  if (CheckViewWindowValueRange(view.ymin) != 0 || CheckViewWindowValueRange(view.ymax) != 0)
    return kViewOutOfRange;
  view.ydot = Normalised(ObcdDivideByInt(ObcdMinus(view.ymax, view.ymin), ViewWindowYPixels(tall)));
  view.yscl = ScaleForDot(view.ydot, 2);
  return 0;
}

void RescaleYRangeForGraphHeight(ViewWindowRecord& view, bool log, bool toShort, bool recomputeDot) {
  ConvertYRangeBetweenLayouts(view, log, toShort, recomputeDot);
}

int32_t AutoViewForFunction(const std::string& display, const std::string& tokens, bool tall, bool* quiet) {
  if (quiet != nullptr) *quiet = false;
  // The analysis takes its text by pointer, so it works on a copy and the caller's display text
  // stays unchanged.
  std::string f = display;
  SummaryAnalysis analysis;
  uint32_t autoRange = 0;
  int32_t code = AnalyseSummaryFunction(&f, &analysis, &autoRange, true);
  if (code == 0) {
    SetViewWindowStateFlag(0);
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    if (SetViewXRange(view, analysis.left, analysis.right) != 0) {
      // Quiet separates this out-of-range result from the same code coming out of the y sampling,
      // which is shown to the user.
      if (quiet != nullptr) *quiet = true;
      return static_cast<int32_t>(kViewOutOfRange);
    }
    // With a tall graph area the loaded y range is converted for sampling and converted back
    // before it is stored. Leaving out either step would mix the two layouts in the stored
    // variables.
    if (tall) RescaleYRangeForGraphHeight(view, false, false, true);
    code = static_cast<int32_t>(ComputeYRangeBySampling(tokens, view, tall));
    if (code == 0) {
      if (tall) RescaleYRangeForGraphHeight(view, false, true, true);
      StoreViewWindowVariables(view);
      return 0;
    }
  }
  // The analysis' own "can't solve" code is translated into the one for an undefined window; other
  // codes pass through.
  return code == kSummaryCantSolve ? kUndefinedWindow : code;
}

// Kinds 199 and 255 must bring their own text; any other window, or none, uses the first selected
// function. The result is 0 on success and 1 for every failure, whether or not a box was shown.
int32_t AutoViewFromFunction(QVModuleWindow* window, const char* text) {
  std::string display, tokens;
  const uint8_t kind = window != nullptr ? window->type_code : 0;
  if (kind == 199 || kind == 255) {
    if (text == nullptr || *text == 0 || !TokenTextOf(text, &tokens)) return 1;
    display = text;
  } else if (FirstSelectedYFunction(&display, &tokens, nullptr) != 0) {
    PurgeMessagesOf(window);
    return 1;
  }
  bool quiet = false;
  const int32_t code = AutoViewForFunction(display, tokens, GraphAreaIsTall(), &quiet);
  if (code == 0) return 0;
  PurgeMessagesOf(window);
  if (quiet) return 1;  // an x range outside the View Window's is no error to show
  shell::ShowErrorBox(code, 0);
  // The second purge removes what was queued for the window since the first one, while the error
  // was being shown.
  PurgeMessagesOf(window);
  return 1;
}

}  // namespace graphtable
