// The function table of a G-Solve command and the pixel position of a
// point with its off-screen flags.
#include <cstring>

#include "algebra/core/input/tokeniser.h"
#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"

namespace {

// (value - low) / dot rounded to the nearest integer; false (with the sign
// of the quotient in *beyond) when it does not fit 32 bits.
bool DotsFrom(const OBCD& value, const OBCD& low, const OBCD& dot, int64_t* dots, int* beyond) {
  OBCD q = NormalisedBcd(ObcdDivide(NormalisedBcd(ObcdMinus(value, low)), dot));
  *beyond = ObcdLess(q, 0) != 0 ? -1 : 1;
  if (!IsFiniteValue(q)) return false;
  BcdRoundToInteger(&q);
  int32_t n = 0;
  if (BcdToInt32(&q, &n) != 0) return false;
  *dots = n;
  return true;
}

}  // namespace

uint32_t XPixelOf(const GSolveView& view, const OBCD& x, int32_t* pixel) {
  if (!IsFiniteValue(x)) return kGSolveXNotFinite;
  int64_t dots = 0;
  int beyond = 0;
  if (!DotsFrom(x, view.record.xmin, view.record.xdot, &dots, &beyond)) return beyond < 0 ? kGSolveLeftOf : kGSolveRightOf;
  const int64_t column = view.left + dots;
  *pixel = static_cast<int32_t>(column);
  if (column < view.left) return kGSolveLeftOf;
  if (column > view.right) return kGSolveRightOf;
  return 0;
}

uint32_t YPixelOf(const GSolveView& view, const OBCD& y, int32_t* pixel) {
  if (!IsFiniteValue(y)) return kGSolveYNotFinite;
  int64_t dots = 0;
  int beyond = 0;
  if (!DotsFrom(y, view.record.ymin, view.record.ydot, &dots, &beyond)) return beyond < 0 ? kGSolveBelow : kGSolveAbove;
  const int64_t row = view.bottom - dots;
  *pixel = static_cast<int32_t>(row);
  if (row < view.top) return kGSolveAbove;
  if (row > view.bottom) return kGSolveBelow;
  return 0;
}

GSolveView GSolveViewOver(const OBCD& xmin, const OBCD& xmax, const OBCD& ymin, const OBCD& ymax, int16_t bottom) {
  GSolveView v;
  v.record.xmin = xmin;
  v.record.xmax = xmax;
  v.record.ymin = ymin;
  v.record.ymax = ymax;
  v.left = 2;
  v.right = 310;
  v.top = 0;
  v.bottom = bottom;
  v.record.xdot = NormalisedBcd(ObcdDivideByInt(NormalisedBcd(ObcdMinus(xmax, xmin)), v.right - v.left));
  v.record.ydot = NormalisedBcd(ObcdDivideByInt(NormalisedBcd(ObcdMinus(ymax, ymin)), bottom > 0 ? bottom : 1));
  return v;
}

void ComputeOffScreenFlags(const GSolveView& view, GSolveCursorRecord& record) {
  record.offScreenFlags = XPixelOf(view, record.x, &record.pixelX) | YPixelOf(view, record.y, &record.pixelY);
}

int32_t BuildGSolveFunctionTable(GSolveFunctionTable& table, const char* curveText) {
  table.count = 0;
  table.entries[0] = GSolveFunctionEntry{};
  if (curveText == nullptr || curveText[0] == 0) return 0;
  if (table.tokens == nullptr) table.tokens = std::make_unique<uint8_t[]>(kGSolveTokenBufferSize);
  std::memset(table.tokens.get(), 0, kGSolveTokenBufferSize);
  uint32_t length = 0, errorPos = 0;
  const int32_t code = TokeniseText(curveText, table.tokens.get(), &length, &errorPos);
  if (code != 0) return code;
  table.entries[0].kindFlags = kGSolveFunctionKind;
  table.entries[0].tokens = table.tokens.get();
  table.count = 1;
  return 0;
}
