/*
 * Works out which rows the table has and where its cursor stands, using in-place BCD arithmetic on
 * copies of the inputs. StoreTraceViewRecord saves the window that ComputeTraceRange later reads
 * back, so a changed window has to be stored first. The start, end and step found there are the
 * inputs of CentreTraceRows. MoveTraceRows changes a TraceRowView, while FindTraceRow gives the
 * offset to pass to it.
 */
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_range.h"

#include <algorithm>
#include <cstring>

#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/view_window_record.h"

namespace diffcalc {

namespace {

constexpr uint16_t kTraceFinite = 4;
constexpr int32_t kTraceXminSlot = 0, kTraceXmaxSlot = 1, kTraceXdotSlot = 3;
constexpr int32_t kTraceFewRows = 3;
constexpr uint32_t kTraceEntryFlags = 0x108;

OBCD RecordNumber(const uint8_t record[kViewRecordSize], int32_t slot) {
  OBCD value{};
  std::memcpy(value.b, record + slot * sizeof value.b, sizeof value.b);
  return value;
}

bool IsPositiveFinite(const OBCD& x) {
  if (BcdClassify(&x) != kTraceFinite) return false;
  OBCD sign = x;
  const OBCD zero{};
  // The comparison result is a code: 4 is taken as greater here, 2 as less in Less, and 1 as equal
  // in FindTraceRow.
  return BcdCompare(&sign, &zero) == 4;
}

bool Less(const OBCD& a, const OBCD& b) {
  OBCD relation = a;
  return BcdCompare(&relation, &b) == 2;
}

// The multiple of step that x / step truncates to.
OBCD TruncatedMultiple(const OBCD& x, const OBCD& step) {
  // Truncation goes toward zero, so the result can lie on either side of x: with step 0.5, 6.3
  // gives 6.0 (below) but -6.3 gives -6.0 (above). ComputeTraceRange corrects for this.
  OBCD m = x;
  BcdDivide(&m, &step);
  BcdIntPart(&m);
  BcdMultiply(&m, &step);
  return m;
}

PlotGraphRecord TraceEntry(const QVString& text, uint8_t number) {
  std::vector<uint8_t> tokens;
  TokeniseQVString(tokens, text);
  PlotGraphRecord entry;
  entry.text.assign(tokens.begin(), std::find(tokens.begin(), tokens.end(), 0));
  entry.typeFlags = kTraceEntryFlags;
  entry.typeByte = 1;
  entry.displayKind = 1;
  entry.number = number;
  // The number must be 1 to 3, as it indexes the three colours.
  entry.colour = kTraceCurveColours[number - 1];
  return entry;
}

}  // namespace

int32_t StoreTraceViewRecord(ViewWindowRecord* view) {
  LoadViewWindowVariables(*view);
  static_assert(sizeof(ViewWindowRecord) == kViewRecordSize);
  uint8_t record[kViewRecordSize] = {};
  std::memcpy(record, view, kViewRecordSize);
  return StoreViewRecordVariable(kWorkFolder, kTraceViewVariable, record);
}

OBCD TraceStepOfView(const ViewWindowRecord& view) {
  OBCD ten{}, step = view.xdot;
  BcdFromInt32(10, &ten);
  BcdMultiply(&step, &ten);
  return step;
}

std::vector<PlotGraphRecord> TraceFunctionEntries(uint8_t mask) {
  std::vector<PlotGraphRecord> entries;
  QVString f;
  ReadTextVariable(kSystemFolder, kFunctionVariable, f);
  if ((mask & 1) != 0) entries.push_back(TraceEntry(f, 1));
  // Built even when bit 1 is clear, because the second derivative is derived from this text.
  const QVString first = DerivativeText(f);
  if ((mask & 2) != 0) entries.push_back(TraceEntry(first, 2));
  if ((mask & 4) != 0) entries.push_back(TraceEntry(DerivativeText(first), 3));
  return entries;
}

int32_t ComputeTraceRange(OBCD* start, OBCD* end, OBCD* step) {
  OBCD half{};
  BcdSetHalf(&half);
  if (ReadNumberVariableOr(kSystemFolder, kTracePitchVariable, *step, half, true) != 0) return -1;
  uint8_t record[kViewRecordSize] = {};
  if (ReadViewRecordVariable(kWorkFolder, kTraceViewVariable, record) != 0) return -1;
  if (!IsPositiveFinite(*step)) {
    // A step the table cannot run by: ten dots of the View Window instead.
    OBCD ten{};
    BcdFromInt32(10, &ten);
    *step = RecordNumber(record, kTraceXdotSlot);
    BcdMultiply(step, &ten);
    if (!IsPositiveFinite(*step)) return -1;
    // Stored before the range is computed, so that the stored step and the stored start and end
    // belong together.
    if (const int32_t code = StoreNumberVariable(kSystemFolder, kTracePitchVariable, *step))
      return StoreErrorToMessageCode(code);
  }
  const OBCD xmin = RecordNumber(record, kTraceXminSlot), xmax = RecordNumber(record, kTraceXmaxSlot);
  *start = TruncatedMultiple(xmin, *step);
  // With step 0.5, an xmin of 6.3 truncates to 6.0, outside the window, and one step more gives
  // 6.5. An xmin of -6.3 gives -6.0, already inside.
  if (Less(*start, xmin)) BcdAdd(start, step);
  *end = TruncatedMultiple(xmax, *step);
  if (Less(xmax, *end)) BcdSubtract(end, step);
  // Both stores are attempted before either code is looked at; a failed start does not keep the
  // end from being written.
  const int32_t codes[] = {StoreNumberVariable(kSystemFolder, kTraceStartVariable, *start),
                           StoreNumberVariable(kSystemFolder, kTraceEndVariable, *end)};
  for (int32_t code : codes)
    if (code != 0) return StoreErrorToMessageCode(code);
  return 0;
}

TraceRowPlacement CentreTraceRows(const OBCD& start, const OBCD& end, const OBCD& step) {
  TraceRowPlacement place;
  OBCD n = end;
  BcdSubtract(&n, &start);
  BcdDivide(&n, &step);
  int32_t count = 0;
  // A quotient that does not convert counts as 0, leaving one row. From -6 to 6 by 0.5 it is 24:
  // 25 rows, with row 13 both current and first shown.
  if (BcdToInt32(&n, &count) != 0) count = 0;
  place.rows = count + 1;
  place.currentRow = (place.rows + 1) / 2;
  place.firstRow = place.rows <= kTraceFewRows ? 1 : place.currentRow;
  return place;
}

int32_t MoveTraceRows(TraceRowView& view, int32_t delta) {
  delta = static_cast<int16_t>(delta);
  if (delta == 0) return 0;
  int32_t target = delta + view.cursorRow + view.topRow - 1;
  // The upper bound is at least 1 because std::clamp needs ordered bounds. The overshoot is taken
  // off delta: at row 24 of 25, a move by 5 aims at 29, is clamped to 25 and returns 1.
  const int32_t clamped = std::clamp(target, 1, std::max(view.rows, 1));
  delta += clamped - target;
  target = clamped;
  // With 25 rows, 8 shown and the target outside the window, target 5 shows rows from 1, target 12
  // becomes the top row, and target 20 gives top row 18 with the cursor on 3.
  if (target >= view.topRow && target <= view.topRow + view.shownRows - 1) {
    view.cursorRow += delta;
  } else if (target <= view.shownRows) {
    view.cursorRow = target;
    view.topRow = 1;
  } else if (target < view.rows - view.shownRows + 1) {
    view.topRow = target;
    view.cursorRow = 1;
  } else {
    view.topRow = view.rows - view.shownRows + 1;
    view.cursorRow = target - view.topRow + 1;
  }
  view.currentRow = target;
  return delta;
}

int32_t FindTraceRow(TraceRowView& view, const OBCD& x, TraceRowReader read, void* context, int16_t* offset) {
  if (BcdClassify(&x) != kTraceFinite) return -1;
  OBCD first{}, last{};
  if (read(context, 1, &first) != 0 || read(context, view.rows, &last) != 0) return -2;
  // This early exit relies on x rising from the first row to the last.
  if (Less(x, first) || Less(last, x)) return -2;
  int32_t found = 0;
  for (int32_t r = 1; r <= view.rows && found == 0; ++r) {
    OBCD value{};
    OBCD relation = x;
    // Only exact equality counts, and a row whose read fails is passed over.
    if (read(context, r, &value) == 0 && BcdCompare(&relation, &value) == 1) found = r;
  }
  if (found == 0) return -2;
  if (view.topRow + view.shownRows - 1 > view.rows) view.topRow = 1;
  *offset = static_cast<int16_t>(found - view.cursorRow - view.topRow + 1);
  return 0;
}

}  // namespace diffcalc
