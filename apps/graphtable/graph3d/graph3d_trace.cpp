// The trace over a surface's grid and z-Cal: one trace point with its grid
// indices, written into xc, yc and zc (or rc and θc), shown in read-outs
// on the picture by setup byte 27, with a cursor over its projection.
#include <string>

#include "apps/graphtable/dialogs/obcd_prompt.h"
#include "apps/graphtable/graph3d/graph3d_commands.h"
#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "framework/framework_services.h"
#include "guikit/core/peg_rect.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/powers.h"
#include "numbers/trigonometry.h"
#include "plot/table/dialogs/input_dialog.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

// Keeps one trace point in traceRecord_ and shows it through the read-outs and the cursor.
// StartTrace and TraceKey move it over the grid by index, while ValueEntry passes typed parameters
// to ComputeTracePoint, which need not lie on the grid. Either way the coordinates are computed
// again in decimal and written to the system variables before ShowTraceCoordinates and
// PlaceTraceCursor run. Setup byte 27 selects polar read-outs with 1 and none with 2. The grid
// must have been evaluated first, since the counts and screen positions come from it.
constexpr uint8_t kSetupCoordinates = 27;
constexpr uint16_t kReadoutStyle = 0xA040;
constexpr uint16_t kReadoutDigits = 9;
constexpr uint16_t kTraceFinite = 4;

constexpr const char* kXc = "\xe4\x30";
constexpr const char* kYc = "\xe4\x31";
constexpr const char* kZc = "\xe4\x32";
constexpr const char* kRc = "\xe4\x33";
constexpr const char* kThetaC = "\xe4\x34";

// The grid index of a value: clamped to the grid, else (u − lo)/step
// truncated.
int32_t TraceIndexOf(const OBCD& u, const OBCD& lo, const OBCD& hi, const OBCD& step, int32_t count) {
  // Values beyond the range are settled before the division. Inside it, lo = -3, step 0.25 and u =
  // -2.4 give 2.4, hence index 2.
  if (DecimalLess(hi, u)) return count - 1;
  if (DecimalLess(u, lo)) return 0;
  OBCD q = u;
  BcdSubtract(&q, &lo);
  BcdDivide(&q, &step);
  int32_t index = 0;
  if (BcdToInt32(&q, &index) != 0) return 0;
  // The second clamp catches a quotient that reaches count near the upper bound, so the index
  // stays within the grid.
  return index < 0 ? 0 : index >= count ? count - 1 : index;
}

bool TraceInRange(const OBCD& v, const OBCD& lo, const OBCD& hi) { return !DecimalLess(v, lo) && !DecimalLess(hi, v); }

}  // namespace

// Only empty slots are filled, so repeated calls keep the existing read-outs. The rectangle given
// here is a placeholder, and the layout runs only when something was added.
void DDDGraphWindow::CreateValuePrompts() {
  bool created = false;
  for (int i = 0; i < 6; ++i) {
    if (valuePrompts_[i] != nullptr) continue;
    valuePrompts_[i] = new OBCDPrompt(PegRect::Make(0, 0, 10, 10), "", cmd3d::kReadoutId, kReadoutStyle);
    if (picture_ != nullptr) picture_->AddChild(valuePrompts_[i], false);
    created = true;
  }
  if (created) LayoutChildren();
}

void DDDGraphWindow::RemoveValuePrompts() {
  for (OBCDPrompt*& prompt : valuePrompts_) {
    if (prompt == nullptr) continue;
    // The read-out is detached before it is deleted, so its parent keeps no pointer to it. The
    // null slot lets CreateValuePrompts make it again.
    if (prompt->parent != nullptr) prompt->parent->RemoveChild(prompt, false);
    delete prompt;
    prompt = nullptr;
  }
}

// Only the display goes away; traceRecord_ and its indices remain.
void DDDGraphWindow::RemoveTraceDisplay() {
  if (picture_ != nullptr) picture_->SetCursor(false, 0, 0);
  RemoveValuePrompts();
}

void DDDGraphWindow::PlaceTraceCursor() {
  if (picture_ == nullptr) return;
  // A point outside the plot or without a value hides the cursor, while its coordinates may still
  // be shown in the read-outs.
  if (traceRecord_ == nullptr || traceRecord_->outside != 0) {
    picture_->SetCursor(false, 0, 0);
    return;
  }
  // The record keeps the projected position. Without the tall layout the cursor sits 107 higher,
  // so a screenY of 200 is shown at 93.
  picture_->SetCursor(true, traceRecord_->screenX,
                      tallLayout_ != 0 ? traceRecord_->screenY : traceRecord_->screenY - 107);
}

// Requires a trace record. It also writes rc and θc in polar mode, so it has to run even when no
// read-outs are shown.
void DDDGraphWindow::ShowTraceCoordinates() {
  TracePoint3D& t = *traceRecord_;
  const bool readouts = (displayFlags_ & cmd3d::kFlagReadouts) != 0;
  const bool parametric = FunctionKind(currentFunction_) == kSurfaceKindParametric;
  auto show = [&](int i, const char* caption, const OBCD& value) {
    if (valuePrompts_[i] != nullptr) valuePrompts_[i]->SetCaptionAndValue(caption, &value, kReadoutDigits);
  };
  if (shell::GetSetupFlag(kSetupCoordinates) == 1) {
    // The decimal routines overwrite their first operand, so they work on copies and the record
    // keeps x and y. For x = 3 and y = 4, r becomes 9, then 25, then 5. The angle uses the unit of
    // setup byte 2.
    OBCD r = t.pointX, y2 = t.pointY, angle = t.pointX, work = t.pointY;
    BcdMultiply(&r, &t.pointX);
    BcdMultiply(&y2, &t.pointY);
    BcdAdd(&r, &y2);
    BcdSqrt(&r);
    BcdNormalize(&r);
    BcdAngle(&angle, &work, shell::GetSetupFlag(2));
    BcdNormalize(&angle);
    shell::WriteSystemValue(kRc, r.b);
    shell::WriteSystemValue(kThetaC, angle.b);
    if (readouts) {
      show(0, "rc=", r);
      show(1, "\xed" "nc=", angle);
    }
  } else if (readouts) {
    if (!parametric) {
      show(0, "xc=", t.pointX);
      show(1, "yc=", t.pointY);
    } else {
      show(0, "sc=", t.paramS);
      show(1, "tc=", t.paramT);
      show(2, "xc=", t.pointX);
      show(3, "yc=", t.pointY);
    }
  }
  // z has a slot of its own after the other coordinates: 4 for a parametric surface, whose s, t, x
  // and y fill 0 to 3, and 2 otherwise.
  if (readouts) show(parametric ? 4 : 2, "zc=", t.pointZ);
}

// The trace point at the record's grid indices: its coordinates (through the
// parametric components where the surface has them) stored as xc, yc and zc,
// its screen position from the plotted grid, and whether it lies outside the
// plot area or has no value there; 2 after an error box.
static uint32_t TracePointAtIndices(DDDGraphWindow& w, TracePoint3D& t, bool parametric, const OBCD& loU,
                                    const OBCD& loV, uint32_t k, int32_t plotLeft, int32_t plotRight,
                                    int32_t plotTop, int32_t plotBottom);

// Starts in the middle of the grid, at index 12 of 25, with a fresh record. Returns 0, or 2 if the
// point could not be evaluated and an error box was shown.
uint32_t DDDGraphWindow::StartTrace() {
  delete traceRecord_;
  traceRecord_ = new TracePoint3D();
  TracePoint3D& t = *traceRecord_;
  OBCD loU{}, hiU{}, loV{}, hiV{};
  GridRanges(&loU, &hiU, &loV, &hiV);
  t.stepU = GridStep(loU, hiU, xGridCount_);
  t.stepV = GridStep(loV, hiV, yGridCount_);
  t.rowIndex = xGridCount_ / 2;
  t.columnIndex = yGridCount_ / 2;
  t.screenX = t.screenY = 0;
  // The point counts as outside until its evaluation has succeeded, which keeps the cursor hidden.
  t.outside = 1;
  if (TracePointAtIndices(*this, t, FunctionKind(currentFunction_) == kSurfaceKindParametric, loU, loV,
                          currentFunction_, plotLeft_, plotRight_, plotTop_, plotBottom_) != 0)
    return 2;
  if (shell::GetSetupFlag(kSetupCoordinates) != 2) {
    displayFlags_ |= cmd3d::kFlagReadouts;
    CreateValuePrompts();
  }
  ShowTraceCoordinates();
  PlaceTraceCursor();
  return 0;
}

static uint32_t TracePointAtIndices(DDDGraphWindow& w, TracePoint3D& t, bool parametric, const OBCD& loU,
                                    const OBCD& loV, uint32_t k, int32_t plotLeft, int32_t plotRight,
                                    int32_t plotTop, int32_t plotBottom) {
  // The parameters come from the same GridValue formula as the evaluated grid, so they belong to
  // the stored point with these indices.
  const OBCD u = GridValue(loU, t.stepU, t.rowIndex);
  const OBCD v = GridValue(loV, t.stepV, t.columnIndex);
  if (!parametric) {
    t.pointX = u;
    t.pointY = v;
  } else {
    // The components are evaluated again because the grid holds only 16-bit fixed-point
    // coordinates, too coarse for the read-outs.
    if (const uint32_t code = w.EvaluateComponent(&t.pointX, u, v, 1, false); code != 0) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return 2;
    }
    if (const uint32_t code = w.EvaluateComponent(&t.pointY, u, v, 2, false); code != 0) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return 2;
    }
  }
  // In polar mode xc and yc keep their old values, and ShowTraceCoordinates writes rc and θc
  // instead. zc is written in both modes.
  if (shell::GetSetupFlag(kSetupCoordinates) != 1) {
    shell::WriteSystemValue(kXc, t.pointX.b);
    shell::WriteSystemValue(kYc, t.pointY.b);
  }
  const uint32_t code = parametric ? w.EvaluateComponent(&t.pointZ, u, v, 3, false)
                                   : w.EvaluateComponent(&t.pointZ, t.pointX, t.pointY, 0, false);
  if (code != 0) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return 2;
  }
  shell::WriteSystemValue(kZc, t.pointZ.b);
  const int32_t n = w.XGridCount(), m = w.YGridCount();
  // This is the layout in which EvaluateSurface stores the points: surface, then row, then column.
  // The size test below covers a grid that has been emptied after an error.
  const size_t index = (static_cast<size_t>(k) * n + t.rowIndex) * m + t.columnIndex;
  const bool defined = index < w.Points().size() && w.Points()[index].undefined == 0;
  if (index < w.Points().size()) {
    t.screenX = w.Points()[index].screenX;
    t.screenY = w.Points()[index].screenY;
  }
  // The position must lie strictly inside the plot area, the grid point must be defined and z must
  // be finite. Otherwise only the cursor is withheld and the trace goes on.
  t.outside = (plotLeft < t.screenX && t.screenX < plotRight && plotTop < t.screenY && t.screenY < plotBottom &&
               defined && BcdClassify(&t.pointZ) == kTraceFinite)
                  ? 0
                  : 1;
  if (parametric) {
    t.paramS = u;
    t.paramT = v;
  }
  return 0;
}

// Returns 0 while the trace goes on, and 2 when there is no record, when key 27 ends it or when
// the evaluation fails. At the edge of the grid an arrow key leaves the index as it is.
uint32_t DDDGraphWindow::TraceKey(uint16_t key) {
  if (traceRecord_ == nullptr) return 2;
  TracePoint3D& t = *traceRecord_;
  switch (key) {
    case 606:
      if (t.columnIndex < yGridCount_ - 1) ++t.columnIndex;
      break;
    case 607:
      if (t.columnIndex > 0) --t.columnIndex;
      break;
    case 608:
      if (t.rowIndex > 0) --t.rowIndex;
      break;
    case 609:
      if (t.rowIndex < xGridCount_ - 1) ++t.rowIndex;
      break;
    case 13:
      // Moves to the next surface and wraps around: with three surfaces, 2 is followed by 0. The
      // indices stay valid because all surfaces share one pair of grid counts.
      currentFunction_ = functionCount_ > 0 ? (currentFunction_ + 1) % functionCount_ : 0;
      ShowInputText(DisplayText(currentFunction_));
      break;
    case 27:
      RemoveTraceDisplay();
      return 2;
    default:
      // ValueEntry updates the record and the display itself, so the index-based update below is
      // skipped.
      if (IsValueInputKey(key)) ValueEntry(key, false);
      return 0;
  }
  OBCD loU{}, hiU{}, loV{}, hiV{};
  // The ranges are taken again because key 13 may have switched between an ordinary and a
  // parametric surface.
  GridRanges(&loU, &hiU, &loV, &hiV);
  t.stepU = GridStep(loU, hiU, xGridCount_);
  t.stepV = GridStep(loV, hiV, yGridCount_);
  if (TracePointAtIndices(*this, t, FunctionKind(currentFunction_) == kSurfaceKindParametric, loU, loV,
                          currentFunction_, plotLeft_, plotRight_, plotTop_, plotBottom_) != 0)
    return 2;
  ShowTraceCoordinates();
  PlaceTraceCursor();
  return 0;
}

// Traces freely chosen parameters: x and y, or s and t for a parametric surface. It needs no
// earlier StartTrace, since it makes the record if there is none. Returns 0, or 2 after an error
// box.
uint32_t DDDGraphWindow::ComputeTracePoint(const OBCD& a, const OBCD& b) {
  if (traceRecord_ == nullptr) traceRecord_ = new TracePoint3D();
  // The work is done on a copy, so an evaluation error leaves the record with the previous point.
  TracePoint3D next = *traceRecord_;
  const bool parametric = FunctionKind(currentFunction_) == kSurfaceKindParametric;
  if (!parametric) {
    next.pointX = a;
    next.pointY = b;
  } else {
    next.paramS = a;
    next.paramT = b;
    uint32_t code = EvaluateComponent(&next.pointX, a, b, 1, false);
    if (code == 0) code = EvaluateComponent(&next.pointY, a, b, 2, false);
    if (code != 0) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return 2;
    }
  }
  if (shell::GetSetupFlag(kSetupCoordinates) != 1) {
    shell::WriteSystemValue(kXc, next.pointX.b);
    shell::WriteSystemValue(kYc, next.pointY.b);
  }
  const uint32_t code = parametric ? EvaluateComponent(&next.pointZ, a, b, 3, false)
                                   : EvaluateComponent(&next.pointZ, next.pointX, next.pointY, 0, false);
  if (code != 0) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return 2;
  }
  shell::WriteSystemValue(kZc, next.pointZ.b);
  OBCD loU{}, hiU{}, loV{}, hiV{};
  GridRanges(&loU, &hiU, &loV, &hiV);
  next.stepU = GridStep(loU, hiU, xGridCount_);
  next.stepV = GridStep(loV, hiV, yGridCount_);
  // The indices are set to the grid position at or below the value, so the arrow keys go on from
  // there.
  next.rowIndex = TraceIndexOf(parametric ? a : next.pointX, loU, hiU, next.stepU, xGridCount_);
  next.columnIndex = TraceIndexOf(parametric ? b : next.pointY, loV, hiV, next.stepV, yGridCount_);
  const ViewWindow3DValues& w = viewValues_;
  int16_t fx = 0, fy = 0, fz = 0;
  bool failed = !FixedPointOf(next.pointX, w.xmin3D, w.xmax3D, &fx);
  // The non-short-circuit form makes all three conversions run, whatever the earlier ones gave.
  failed |= !FixedPointOf(next.pointY, w.ymin3D, w.ymax3D, &fy);
  failed |= !FixedPointOf(next.pointZ, w.zmin3D, w.zmax3D, &fz);
  // The point need not be on the grid, so it is projected here with the current angles and scale
  // rather than read from the stored points.
  const ScreenPoint s = ProjectFixedPoint(ComputeViewFactors(theta_, phi_), scale_, fx, fy, fz);
  next.screenX = s.x;
  next.screenY = s.y;
  // All three coordinates must lie within the View Window and the projection within the plot area,
  // bounds included.
  const bool inside = !failed && TraceInRange(next.pointX, w.xmin3D, w.xmax3D) && TraceInRange(next.pointY, w.ymin3D, w.ymax3D) &&
                      TraceInRange(next.pointZ, w.zmin3D, w.zmax3D) && BcdClassify(&next.pointZ) == kTraceFinite &&
                      plotLeft_ <= next.screenX && next.screenX <= plotRight_ && plotTop_ <= next.screenY &&
                      next.screenY <= plotBottom_;
  next.outside = inside ? 0 : 1;
  *traceRecord_ = next;
  if (shell::GetSetupFlag(kSetupCoordinates) != 2) {
    displayFlags_ |= cmd3d::kFlagReadouts;
    CreateValuePrompts();
  }
  ShowTraceCoordinates();
  PlaceTraceCursor();
  return 0;
}

void DDDGraphWindow::ValueEntry(uint16_t key, bool zCal) {
  const bool parametric = FunctionKind(currentFunction_) == kSurfaceKindParametric;
  OBCD a{}, b{};
  const uint32_t result =
      RunInputNumbers(shell::MessageTextOr(86, "Enter Value"),
                      parametric ? shell::MessageTextOr(1528, "s-value") : shell::MessageTextOr(157, "x-value:"), &a,
                      parametric ? shell::MessageTextOr(1529, "t-value") : shell::MessageTextOr(158, "y-value:"), &b, 0,
                      0, key);
  // Leaving the dialog in any way other than OK changes neither the mode nor the trace point.
  if (result != kButtonOk) return;
  // Only z-Cal sets its label and mode 31; values typed during a trace leave the mode as it was.
  if (zCal) {
    ShowModeLabel(shell::MessageTextOr(816, "z-Cal"));
    mode_ = 31;
  }
  ComputeTracePoint(a, b);
  Invalidate();
  Draw();
}

}  // namespace graphtable
