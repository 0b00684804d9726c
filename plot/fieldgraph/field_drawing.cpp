// The drawing of the differential-equation graph: the grid of field cells,
// the field vectors at their centres with their cache, the segments and
// arrowheads, the solution curves, the start-point marks and the report of
// a computation error after drawing.
#include <new>

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/status_progress.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "platform/break_poll.h"
#include "plot/fieldgraph/field_arrowheads.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_windows.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/picture_plot_windows.h"

namespace {

// Paints the direction field, the solution curves and the start marks of the graph. Redraw
// prepares the window and hands over to Draw, which runs DrawField and then the curves, and
// reports the code left in lastError. DrawField stores one prepared vector per cell in cacheU and
// cacheV, taken from FieldVector, and draws them with DrawFieldSegment; an unchanged view reuses
// that cache. A nonzero lastError stops the later steps, so it must be cleared before each run.
OBCD Undefined() {
  OBCD v{};
  BcdSetUndefined(&v);
  return v;
}

// Both finite and of magnitude below 10^7.
bool Drawable(const OBCD& u, const OBCD& v) { return ObcdIsFiniteBelow1e7(u) && ObcdIsFiniteBelow1e7(v); }

// The nearest integer, halves away from zero; 0 below 1e-10.
OBCD RoundedIndex(const OBCD& v) {
  if (ObcdIsNearlyZero(v)) return ObcdZero();
  OBCD r = v;
  BcdRoundToInteger(&r);
  return r;
}

}  // namespace

// In kind 2 a missing second equation is accepted, but one that is present and invalid hides the
// field.
bool VFieldGraph::CanShowFieldValues() {
  if (fieldVisible == 0 || !currentList->HasFieldEquations()) return false;
  const VGraphEquation* first = currentList->NthActive(0);
  if (first == nullptr || !first->IsValid()) return false;
  if (GetKind() == 2) {
    const VGraphEquation* second = currentList->NthActive(1);
    if (second != nullptr && !second->IsValid()) return false;
  }
  return true;
}

OBCD VFieldGraph::FieldColumnWidth() const { return ObcdDivideByInt(xRange.Width(), fieldColumns); }
OBCD VFieldGraph::FieldRowHeight() const { return ObcdDivideByInt(yRange.Width(), fieldRows); }

// False for a kind 2 list without a valid second equation; DrawField then treats the first
// equation's value as a slope, as in kind 1.
bool VFieldGraph::IsPhasePlaneField() const {
  if (GetKind() != 2) return false;
  const VGraphEquation* second = currentList->NthActive(1);
  return second != nullptr && second->IsValid();
}

// Evaluates the active equations at one point. v is left untouched unless this is a phase plane,
// so callers pass in a zeroed value.
void VFieldGraph::FieldVector(const OBCDPoint& point, OBCD& u, OBCD& v) {
  const VGraphEquation* e1 = currentList->NthActive(0);
  const QVExpression& xVar = XAxisVarExpression();
  const QVExpression& yVar = YAxisVarExpression();
  const auto evaluate = [&](const VGraphEquation* e, OBCD& out) {
    int32_t code = 0;
    e->expression.EvaluateAt2(out, xVar, point.x, yVar, point.y, 1, &code);
    if (code == 0) return;
    // A soft error spoils only this point: the value becomes undefined and the cell is skipped
    // when drawing. Any other code goes into lastError and ends the whole field.
    if (FieldIsSoftError(code))
      out = Undefined();
    else
      lastError = code;
  };
  if (e1 != nullptr) evaluate(e1, u);
  if (IsPhasePlaneField()) evaluate(currentList->NthActive(1), v);
  if (platform::PollCalculationBreak() != 0) lastError = 1;
}

bool VFieldGraph::FieldCacheComplete() const {
  return cacheSize == fieldColumns * fieldRows && cacheU != nullptr && cacheV != nullptr;
}

// Moves p to the nearest cell centre and returns the field there. It refuses to work until a field
// has been cached, although the value itself is evaluated afresh.
bool VFieldGraph::SnapToFieldGrid(OBCDPoint& p, OBCDPoint& value) {
  if (!FieldCacheComplete()) return false;
  const OBCD dx = FieldColumnWidth(), dy = FieldRowHeight();
  const OBCD x0 = ObcdPlus(xRange.low, ObcdDivideByInt(dx, 2));
  const OBCD y0 = ObcdPlus(yRange.low, ObcdDivideByInt(dy, 2));
  // Counts whole cells from the first centre. With low 0 and dx 2 the centres are 1, 3, 5; for p.x
  // = 3.8 the index is 1.4, rounded to 1, which gives 3.
  p.x = ObcdPlus(x0, ObcdMultiply(RoundedIndex(ObcdDivide(ObcdMinus(p.x, x0), dx)), dx));
  p.y = ObcdPlus(y0, ObcdMultiply(RoundedIndex(ObcdDivide(ObcdMinus(p.y, y0), dy)), dy));
  OBCD u{}, v{};
  FieldVector(p, u, v);
  value = OBCDPoint(u, GetKind() == 1 ? ObcdZero() : v);
  return true;
}

// Compares the window with the view of the previous call and then records the new view, so the
// call has a side effect: a second call with the same window succeeds as soon as the cache is
// complete. Changes of equations are not seen here; they empty the cache through ClearCaches.
bool VFieldGraph::FieldCacheValid(TZWorldWindow& w) {
  const bool valid = FieldCacheComplete() && ObcdEqual(w.xPixelsPerUnit, savedViewScale[0]) &&
                     ObcdEqual(w.yPixelsPerUnit, savedViewScale[1]) && ObcdEqual(w.origin.x, savedViewOrigin.x) &&
                     ObcdEqual(w.origin.y, savedViewOrigin.y);
  savedViewScale[0] = w.xPixelsPerUnit;
  savedViewScale[1] = w.yPixelsPerUnit;
  savedViewOrigin = w.origin;
  return valid;
}

void VFieldGraph::DrawField(TZWorldWindow& w) {
  lastError = 0;
  if (!CanShowFieldValues()) return;
  shell::BusyBegin();
  const bool plane = IsPhasePlaneField();
  // Slopes have a direction but no meaningful length, so slope fields are drawn with equal
  // segments whatever unitVectors says.
  const bool equalLength = !plane || unitVectors == 1;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && w.canvas != nullptr) screen->Invalidate(w.canvas->client);
  pixelWidth = ObcdDivide(ObcdFromInt(1), w.xPixelsPerUnit);
  const OBCD dx = FieldColumnWidth(), dy = FieldRowHeight();
  const int32_t cells = fieldColumns * fieldRows;
  fieldEvaluations = 0;
  if (!FieldCacheValid(w)) {
    ShowStatusProgress();
    maxLength = ObcdZero();
    if (cacheSize != cells || cacheU == nullptr || cacheV == nullptr) {
      // The nothrow form gives null when memory runs out. Both arrays are then released and the
      // field is left out, while lastError stays 0, so Draw still goes on to the curves.
      cacheU.reset(new (std::nothrow) OBCD[static_cast<size_t>(cells)]);
      cacheV.reset(new (std::nothrow) OBCD[static_cast<size_t>(cells)]);
      cacheSize = cells;
      if (cacheU == nullptr || cacheV == nullptr) {
        HideStatusProgress();
        ClearCaches();
        return;
      }
    }
    const OBCD m = ObcdMin(dx, dy);
    // Half the length of an equal segment: the diagonal of a square on the shorter cell side,
    // divided by 5. For cells of 1 by 1 that is about 0.28, so a segment is about 0.57 long.
    const OBCD s0 = ObcdDivideByInt(OBCDPoint(m, m).Length(), 5);
    int32_t done = 0, shown = 0;
    for (int32_t c = 0; c < fieldColumns; ++c) {
      for (int32_t r = 0; r < fieldRows; ++r) {
        // Cells are stored column by column. The drawing loop below must use the same formula.
        const int32_t k = c * fieldRows + r;
        const uint32_t poll = platform::PollCalculationBreak();
        // An error raised in the previous cell is noticed here. All remaining entries become
        // undefined so that none is left unset, and setting c to fieldColumns ends the outer loop
        // too.
        if (lastError != 0) {
          for (int32_t rest = k; rest < cells; ++rest) cacheU[rest] = cacheV[rest] = Undefined();
          c = fieldColumns;
          break;
        }
        lastError = poll != 0 ? 1 : 0;
        const OBCDPoint centre(ObcdPlus(xRange.low, ObcdPlus(ObcdDivideByInt(dx, 2), ObcdTimesInt(dx, c))),
                               ObcdPlus(yRange.low, ObcdPlus(ObcdDivideByInt(dy, 2), ObcdTimesInt(dy, r))));
        OBCD u{}, v{};
        FieldVector(centre, u, v);
        ++fieldEvaluations;
        OBCD length;
        if (plane) {
          length = OBCDPoint(u, v).Length();
        } else {
          length = u;
          // A slope becomes the step across one column: with slope 2 and dx 0.5 the vector is
          // (0.5, 1). length keeps the slope itself.
          v = ObcdMultiply(u, dx);
          u = dx;
        }
        if (ObcdGreater(length, maxLength)) maxLength = length;
        if (equalLength && FieldIsFinite(u) && FieldIsFinite(v)) {
          OBCDPoint unit(u, v);
          unit.Normalize();
          // A vector that cannot be normalised is stored with its non-finite parts, and Drawable
          // rejects it later.
          if (FieldIsFinite(unit.x) && FieldIsFinite(unit.y)) {
            u = ObcdMultiply(unit.x, s0);
            v = ObcdMultiply(unit.y, s0);
          } else {
            u = unit.x;
            v = unit.y;
          }
        }
        cacheU[k] = u;
        cacheV[k] = v;
        const int32_t percent = 100 * (++done) / cells;
        // The bar is updated only after an advance of at least 4 percent, not for each cell.
        if (percent - shown > 3) {
          shown = percent;
          SetStatusProgress(static_cast<uint16_t>(percent));
        }
      }
    }
    HideStatusProgress();
  }
  // Proportional segments: the longest spans three fifths of a cell; with
  // every vector zero there is nothing to draw.
  const bool proportional = !equalLength;
  if (proportional && !ObcdGreater(maxLength, ObcdZero())) return;
  // The scaled vector is laid off on both sides of the centre. With dx = dy = 1 and maxLength 6, s
  // is 3 / 30 = 0.1, so the longest vector reaches 0.6 each way. maxLength is kept with the cache
  // and holds for redraws without evaluation.
  const OBCD s = proportional ? ObcdDivide(ObcdMin(ObcdTimesInt(dx, 3), ObcdTimesInt(dy, 3)), ObcdTimesInt(maxLength, 5))
                              : ObcdFromInt(1);
  if (screen != nullptr && w.canvas != nullptr) screen->BeginDraw(w.canvas);
  // An error in the very last cell is not seen by the loop above; this condition keeps the field
  // from being drawn in that case.
  for (int32_t c = 0; c < fieldColumns && lastError == 0; ++c) {
    for (int32_t r = 0; r < fieldRows && lastError == 0; ++r) {
      const int32_t k = c * fieldRows + r;
      OBCD hu = cacheU[k], hv = cacheV[k];
      if (proportional) {
        hu = ObcdMultiply(hu, s);
        hv = ObcdMultiply(hv, s);
      }
      if (!Drawable(hu, hv)) continue;
      const OBCD x = ObcdPlus(xRange.low, ObcdPlus(ObcdDivideByInt(dx, 2), ObcdTimesInt(dx, c)));
      const OBCD y = ObcdPlus(yRange.low, ObcdPlus(ObcdDivideByInt(dy, 2), ObcdTimesInt(dy, r)));
      DrawFieldSegment(w, ObcdMinus(x, hu), ObcdMinus(y, hv), ObcdPlus(x, hu), ObcdPlus(y, hv));
    }
  }
  if (screen != nullptr && w.canvas != nullptr) screen->EndDraw();
}

// Gives the direction as a multiple of 45 degrees counted from the positive x axis, or -1 for
// none.
int32_t FieldArrowheadIndex(const OBCD& dx, const OBCD& dy) {
  // A segment too short to leave its start (a field on a tiny window) or
  // with an undefined end has no direction to show.
  if ((ObcdIsZero(dx) && ObcdIsZero(dy)) || ObcdKindClass(dx) != 4 || ObcdKindClass(dy) != 4) return -1;
  const OBCD angle = ObcdAtan2Degrees(dy, dx);
  if (ObcdKindClass(angle) != 4) return -1;
  int32_t a = ObcdToIntClamped(angle);
  if (a < 0) a += 360;
  // Adding 22 rounds to the nearest eighth of a turn: 90 gives 112 / 45 = 2, and -90 becomes 270
  // and gives 6. 350 gives 8, a full turn, which the caller reduces modulo the table size.
  return (a + 22) / 45;
}

void VFieldGraph::DrawFieldSegment(TZWorldWindow& w, const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || w.canvas == nullptr) return;
  screen->BeginDraw(w.canvas);
  const QVPoint a = w.WorldToScreen(OBCDPoint(x1, y1)), b = w.WorldToScreen(OBCDPoint(x2, y2));
  // The ends may come in any order, while the rectangle needs its smaller coordinates first.
  PegRect span = PegRect::Make(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x,
                               a.y < b.y ? b.y : a.y);
  screen->Invalidate(span);
  screen->Line(w.canvas, a.x, a.y, b.x, b.y, PegColor{kFieldSegmentColour, 0xFFFF, 0}, 1, kRopCopy);
  // The direction comes from world coordinates, where y grows upwards, not from the pixels.
  const int32_t arrowhead = HasArrowheads() ? FieldArrowheadIndex(ObcdMinus(x2, x1), ObcdMinus(y2, y1)) : -1;
  if (arrowhead >= 0) {
    const FieldArrowhead& glyph = kFieldArrowheads[arrowhead % kFieldArrowheadCount];
    // Puts the glyph's own reference pixel (dx, dy) on the end of the segment. The glyph is 5 by
    // 5, and bit 0x80 of a row is its leftmost pixel.
    const int32_t left = b.x - glyph.dx, top = b.y - glyph.dy;
    screen->Invalidate(PegRect::Make(left, top, left + 4, top + 4));
    for (int32_t row = 0; row < 5; ++row)
      for (int32_t col = 0; col < 5; ++col)
        if ((glyph.rows[row] & (0x80 >> col)) != 0)
          screen->PutPixel(w.canvas, static_cast<int16_t>(left + col), static_cast<int16_t>(top + row),
                           kFieldSegmentColour, kRopCopy);
  }
  screen->EndDraw();
}

// Writes only while a field graph or the Picture Plot graph is the active window, so that a redraw
// in the background does not overwrite another window's status line.
void VFieldGraph::SetGraphStatusText(const char* text) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  PegStatusBar* bar = frame->GetActiveStatusBar();
  const QVModuleWindow* active = frame->ActiveWindow();
  if (bar == nullptr || active == nullptr || bar->FindField(1) == nullptr) return;
  if (!IsFieldGraphWindow(active) && !shell::IsPicturePlotWindow(active, shell::PicturePlotWindow::kGraph))
    return;
  bar->SetFieldText(1, text);
}

void VFieldGraph::Draw(TZWorldWindow& w) {
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && w.canvas != nullptr) screen->Invalidate(w.canvas->client);
  DrawGraphObjects(w);
  lastError = 0;
  SetGraphStatusText("");
  if (fieldVisible != 0 && CanShowFieldValues()) DrawField(w);
  // Skipped after a field error, so a break or a failing equation does not start the longer curve
  // computation.
  if (lastError == 0) ComputeAllCurves(&w, conditions);
  fieldDirty = 0;
  curvesDirty = 0;
  shell::IdleNotify();
  if (lastError == 0) return;
  const int32_t id = shell::ErrorCodeToMessageId(lastError);
  if (lastError == 1) {
    SetGraphStatusText(shell::MessageTextOr(id, "Break"));
  } else if (reportErrors != 0) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      // The message is queued, so the box opens after this drawing has finished.
      PegMessage m(kMsgShowErrorMessage, GetMainFrameThing(), nullptr);
      m.iData = static_cast<uint16_t>(id);
      queue->PushOrUpdate(m);
    }
    // One box for one change: the box's closing repaints the graph, which
    // meets the same error again; only the next change of the equations,
    // conditions or settings (MarkChanged, MarkAllDirty) reports anew.
    reportErrors = 0;
  }
  lastError = 0;
}

// The ranges must reach the window before anything is drawn, because the pixel conversion and the
// cache check both use the window's scale and origin.
void VFieldGraph::Redraw(TZWorldWindow& w) {
  SyncConditionKind();
  ApplyRangesToWindow(w);
  DrawBackground(w);
  Draw(w);
}

void VFieldGraph::DrawICMarks(TZWorldWindow& w) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || w.canvas == nullptr) return;
  SyncConditionKind();
  for (int32_t i = 0; i < conditions.Count(); ++i) {
    const IC* ic = conditions.At(i);
    if (ic == nullptr || !ic->IsActive() || ic->GetState() == 0) continue;
    OBCDPoint p;
    ic->GetStart(p.x, p.y);
    // Start points outside the visible range are skipped before they are converted to pixels.
    if (!w.worldRect.Contains(p)) continue;
    const QVPoint c = w.WorldToScreen(p);
    // The margin of 8 leaves room for the larger mark, radius 6 with a line of 2.
    screen->Invalidate(PegRect::Make(c.x - 8, c.y - 8, c.x + 8, c.y + 8));
    screen->BeginDraw(w.canvas);
    if (ic->GetState() == 2)
      screen->Circle(w.canvas, c.x, c.y, 6, PegColor{kFieldMarkColour, 0xFFFF, 0}, 2, kRopCopy);
    else
      screen->Circle(w.canvas, c.x, c.y, 4, PegColor{kFieldMarkColour, 0xFFFF, 0}, 4, kRopCopy);
    screen->EndDraw();
  }
}
