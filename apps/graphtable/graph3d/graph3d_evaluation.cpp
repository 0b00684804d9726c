// The surfaces computed on the grid of the 3D View Window: the check of the
// View Window, the grid values in decimal arithmetic, each component's
// expression with the row's first parameter substituted once per row and
// evaluated numerically at each column, values of exactly 0 confirmed by
// the full evaluator, math errors leaving undefined points and Break (or
// any other error) ending the computation.
#include <algorithm>
#include <memory>
#include <new>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/entries/expressions/qv_fuzzy_expression.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph3d/surface_definitions.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "guikit/widgets/windows/qv_progress_bar.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace graphtable {

namespace {

// Turns the expressions of the surfaces into the fixed-point grid that the drawing and the trace
// read. EvaluateFunction handles the surface currentFunction_: it checks the View Window, makes
// room for all surfaces when the index is 0, and lets EvaluateSurface fill that surface's part of
// gridPoints_. The surfaces must therefore be evaluated in order from index 0, and the picture is
// drawn after the last one. EvaluateComponent computes single values, both for the trial before
// the grid loop and for the trace.
constexpr uint16_t kClassTrue = 0, kClassFalse = 1, kEvalFinite = 4;

// These codes mean that the expression has no value at this point. Callers mark the point
// undefined and go on, while other codes end the computation.
bool IsMathErrorCode(int32_t code) {
  switch (code) {
    case 3: case 14: case 15: case 16: case 17: case 18: case 27: case 53:
      return true;
    default:
      return false;
  }
}

// TRUE and FALSE count as 1 and 0.
void BooleanToNumber(OBCD* v) {
  const uint16_t c = BcdClassify(v);
  if (c == kClassTrue) BcdFromDigit(1, v);
  if (c == kClassFalse) BcdSetZero(v);
}

// The kernel's angle unit is the application's while a scope lives.
class AngleUnitScope {
 public:
  AngleUnitScope() : saved_(CasGetAngleUnit()) {
    const int unit = shell::GetSetupFlag(2);
    // A setup value above 2 is ignored. The destructor restores the unit only if it was really
    // switched here.
    if (unit <= 2 && unit != saved_) {
      CasSetAngleUnit(unit);
      changed_ = true;
    }
  }
  ~AngleUnitScope() {
    if (changed_) CasSetAngleUnit(saved_);
  }
  AngleUnitScope(const AngleUnitScope&) = delete;
  AngleUnitScope& operator=(const AngleUnitScope&) = delete;

 private:
  int saved_;
  bool changed_ = false;
};

// The Break test stays off during one point's numeric evaluation (it is
// polled once per point instead) and is put back however it ends.
class BreakCheckOff {
 public:
  // The earlier setting is kept rather than assumed to be 0, so a caller that had already
  // suppressed the test finds it still suppressed.
  BreakCheckOff() : saved_(shell::SwapBreakCheckSuppressed(1)) {}
  ~BreakCheckOff() { shell::SwapBreakCheckSuppressed(saved_); }
  BreakCheckOff(const BreakCheckOff&) = delete;
  BreakCheckOff& operator=(const BreakCheckOff&) = delete;

 private:
  uint8_t saved_;
};

QVExpression Variable(const char* name) {
  QVExpression v;
  v.SetVariable(QVString(name));
  return v;
}

// A component's token string as an expression of the kernel; 0 or the
// parse code.
int32_t ParseComponent(const std::string& tokens, QVExpression* out) {
  QVString text;
  if (!tokens.empty()) DetokeniseToQVString(&text, reinterpret_cast<const uint8_t*>(tokens.c_str()));
  int32_t status = 0;
  uint32_t position = 0;
  *out = QVExpression(text, &status, 0, &position, 1);
  if (status != 0) return status;
  // A parse that reports success but yields no tree, as may happen with empty text, is treated as
  // error 2.
  return out->GetTree() == nullptr ? 2 : 0;
}

uint8_t RealOnly() { return shell::GetSetupFlag(3) == 2 ? 0 : 1; }

}  // namespace

// The evaluation and the trace both take their bounds from here, so that a grid index means the
// same parameter value in both. With smin 5 and smax -5, a parametric surface runs from -5 to 5; x
// and y bounds are taken as they stand.
void DDDGraphWindow::GridRanges(OBCD* loU, OBCD* hiU, OBCD* loV, OBCD* hiV) const {
  const ViewWindow3DValues& v = viewValues_;
  if (FunctionKind(currentFunction_) == kSurfaceKindParametric) {
    // From the smaller bound, whichever order they were typed in.
    *loU = DecimalLess(v.smax3D, v.smin3D) ? v.smax3D : v.smin3D;
    *hiU = DecimalLess(v.smax3D, v.smin3D) ? v.smin3D : v.smax3D;
    *loV = DecimalLess(v.tmax3D, v.tmin3D) ? v.tmax3D : v.tmin3D;
    *hiV = DecimalLess(v.tmax3D, v.tmin3D) ? v.tmin3D : v.tmax3D;
  } else {
    *loU = v.xmin3D, *hiU = v.xmax3D, *loV = v.ymin3D, *hiV = v.ymax3D;
  }
}

// Component 0 is z as a function of x and y; 1, 2 and 3 are the x, y and z of a parametric surface
// in s and t. The result is 0 or an error code, and a math error still returns 0, with an
// undefined value in out. With chain set and component 1, out must have room for three values.
uint32_t DDDGraphWindow::EvaluateComponent(OBCD* out, const OBCD& first, const OBCD& second, uint32_t component,
                                           bool chain) {
  OBCD working = first;
  const bool parametric = component != 0;
  for (;;) {
    // The first text serves both the z of an ordinary surface and the x component of a parametric
    // one.
    const std::string& tokens = component <= 1 ? firstTexts_[currentFunction_]
                                : component == 2 ? secondTexts_[currentFunction_]
                                                 : thirdTexts_[currentFunction_];
    QVExpression expression;
    if (const int32_t code = ParseComponent(tokens, &expression); code != 0) {
      BcdSetError(static_cast<uint32_t>(code), out);
      return static_cast<uint32_t>(code);
    }
    AngleUnitScope unit;
    int32_t status = 0;
    OBCD value{};
    expression.EvaluateAt2(value, Variable(parametric ? "s" : "x"), first, Variable(parametric ? "t" : "y"), second,
                           RealOnly(), &status);
    // A code that is not a math error stops the evaluation only if the value itself carries an
    // error too.
    if (status != 0 && !IsMathErrorCode(status) && BcdErrorCode(&value) != 0) {
      BcdSetError(static_cast<uint32_t>(status), out);
      return static_cast<uint32_t>(status);
    }
    working = value;
    if (status != 0 && IsMathErrorCode(status)) BcdSetUndefined(&working);
    // A chain from component 1 writes out[0], then out[1]. Reaching component 3 clears chain, so
    // the last pass writes out[2] and leaves by the normal return.
    if (chain && (component == 1 || component == 2)) {
      // The remaining components at the same parameters.
      out[0] = working;
      ++out;
      ++component;
      if (component == 3) chain = false;
      continue;
    }
    BooleanToNumber(&working);
    *out = working;
    return 0;
  }
}

// Evaluates one surface and does not advance currentFunction_; moving to the next index is left to
// the caller. It returns 1 after an error box, and 0 both when more surfaces remain and when the
// picture has been drawn.
uint32_t DDDGraphWindow::EvaluateFunction() {
  Load3DViewWindow(viewValues_);
  ViewWindow3DGrid grid;
  const bool parametric = FunctionKind(currentFunction_) == kSurfaceKindParametric;
  bool anyParametric = false;
  for (uint32_t i = 0; i < functionCount_; ++i) anyParametric |= FunctionKind(i) == kSurfaceKindParametric;
  // One pair of grid counts for the whole graph: odd counts when any
  // surface of the list is parametric.
  lastCode_ = 0;
  // The check comes before any field of the grid is changed, so a bad View Window leaves the
  // previous points and counts alone.
  if (const uint32_t code = Check3DViewWindow(viewValues_, parametric || anyParametric, grid); code != 0) {
    lastCode_ = code;
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return 1;
  }
  xGridCount_ = grid.xgrid, yGridCount_ = grid.ygrid;
  // The angles are taken from the View Window again at each evaluation, replacing what turning the
  // picture had set.
  theta_ = grid.theta, phi_ = grid.phi;
  if (currentFunction_ == 0) {
    gridPoints_.clear();
    try {
      // One block holds all surfaces, so later calls must not resize it. Two surfaces on a 25 by
      // 25 grid take 1250 points; a count of 0 is sized as one surface.
      gridPoints_.resize(static_cast<size_t>(functionCount_ > 0 ? functionCount_ : 1) * xGridCount_ * yGridCount_);
    } catch (const std::bad_alloc&) {
      gridPoints_.clear();
    }
    // An empty buffer here means that the allocation failed, which is reported as code 4.
    if (gridPoints_.empty()) {
      lastCode_ = 4;
      shell::ShowErrorBox(4, 0);
      return 1;
    }
  }
  if (const uint32_t code = EvaluateSurface(); code != 0) {
    // One failing surface discards the points of the earlier ones as well, so no partial graph can
    // be drawn from them.
    gridPoints_.clear();
    lastCode_ = code;
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return 1;
  }
  // Only the last surface goes on to the drawing. The index then returns to 0, and the input line
  // shows the first surface.
  if (currentFunction_ + 1 < functionCount_) return 0;
  currentFunction_ = 0;
  ShowInputText(DisplayText(0));
  DrawSurfaces();
  return 0;
}

// Fills the part of gridPoints_ that belongs to the current surface, row by row over the first
// parameter, and returns 0 or the code that stopped it. It shows no error box itself;
// EvaluateFunction does that.
uint32_t DDDGraphWindow::EvaluateSurface() {
  const uint32_t k = currentFunction_;
  const bool parametric = FunctionKind(k) == kSurfaceKindParametric;
  const int32_t n = xGridCount_, m = yGridCount_;
  // The progress window is made for the first surface and shared by the following ones. It is
  // removed after the last surface, and on every error return.
  if (k == 0 && progressWindow_ == nullptr) {
    const std::string title = std::string(shell::MessageTextOr(138, "Now calculating\xee\x8f"));
    progressWindow_ = new PegProgressWindow(title.c_str(), shell::MessageTextOr(142, "One moment please\xee\x8f"), 4, 0,
                                            nullptr, picture_, 0x1102);
    if (QVMainFrame* frame = GetMainFrame()) {
      const PegRect area = QVMainFrame::ModuleArea();
      const int16_t w = static_cast<int16_t>(progressWindow_->outer.right - progressWindow_->outer.left);
      const int16_t h = static_cast<int16_t>(progressWindow_->outer.bottom - progressWindow_->outer.top);
      // Shift takes a distance, so the present position is subtracted from the centred one. In an
      // area from 0 to 319, a width of 99 centres at 110; a window now at 10 moves by 100.
      progressWindow_->Shift(static_cast<int16_t>((area.left + area.right - w) / 2 - progressWindow_->outer.left),
                             static_cast<int16_t>((area.top + area.bottom - h) / 2 - progressWindow_->outer.top));
      (void)frame;
    }
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->AddChild(progressWindow_, false);
  }
  shell::BusyBegin();
  OBCD loU{}, hiU{}, loV{}, hiV{};
  GridRanges(&loU, &hiU, &loV, &hiV);
  const OBCD stepU = GridStep(loU, hiU, n), stepV = GridStep(loV, hiV, m);
  const ViewWindow3DValues& w = viewValues_;
  // The trial evaluation at the grid's lower corner.
  {
    // The trial reports errors such as bad syntax before the long loop starts. A math error at
    // this corner does not count, since EvaluateComponent returns 0 for it.
    OBCD trial[3] = {};
    if (const uint32_t code = EvaluateComponent(trial, loU, loV, parametric ? 1 : 0, true); code != 0) {
      RemoveProgressWindow();
      return code;
    }
  }
  const int parts = parametric ? 3 : 1;
  QVExpression expressions[3];
  const std::string* texts[3] = {&firstTexts_[k], &secondTexts_[k], &thirdTexts_[k]};
  for (int c = 0; c < parts; ++c) {
    if (const int32_t code = ParseComponent(*texts[c], &expressions[c]); code != 0) {
      RemoveProgressWindow();
      return static_cast<uint32_t>(code);
    }
  }
  const QVExpression first = Variable(parametric ? "s" : "x");
  const QVExpression second = Variable(parametric ? "t" : "y");
  const uint8_t realOnly = RealOnly();
  AngleUnitScope unit;
  // Each surface takes n * m points, with the column index running fastest. On a 25 by 25 grid,
  // surface 1, row 2, column 3 is 625 + 53 = 678. The trace computes the same index, so the two
  // must change together.
  GridPoint3D* points = gridPoints_.data() + static_cast<size_t>(k) * n * m;
  for (int32_t i = 0; i < n; ++i) {
    const OBCD u = GridValue(loU, stepU, i);
    QVFuzzyExpression rows[3];
    for (int c = 0; c < parts; ++c) {
      // The substitution works on a copy, because expressions[c] must keep both variables for the
      // full evaluator and for the next row.
      QVExpression row = expressions[c];
      row.Substitute(first, QVExpression(u, false));
      rows[c] = row;
    }
    if (progressWindow_ != nullptr && progressWindow_->ProgressBar() != nullptr) {
      // The percentage counts the rows finished over all surfaces. With two surfaces on a 25 by 25
      // grid, row 5 of the second gives 30 * 25 * 100 / 1250 = 60.
      const int64_t total = static_cast<int64_t>(functionCount_) * n * m;
      progressWindow_->ProgressBar()->SetValue(
          static_cast<uint16_t>((static_cast<int64_t>(k * n + i) * m * 100) / (total > 0 ? total : 1)), true);
    }
    for (int32_t j = 0; j < m; ++j) {
      const OBCD v = GridValue(loV, stepV, j);
      GridPoint3D& p = points[static_cast<size_t>(i) * m + j];
      p = GridPoint3D{};
      // For an ordinary surface x and y are the grid values themselves, so they are stored even
      // where z turns out undefined.
      if (!parametric) {
        FixedPointOf(u, w.xmin3D, w.xmax3D, &p.x);
        FixedPointOf(v, w.ymin3D, w.ymax3D, &p.y);
      }
      OBCD values[3] = {};
      int32_t codes[3] = {};
      // Break yields code 1, which is not a math error and so ends the whole computation below.
      if (platform::PollCalculationBreak() != 0) {
        BcdSetError(1, &values[0]);
        codes[0] = 1;
      } else {
        BreakCheckOff off;
        for (int c = 0; c < parts; ++c) {
          rows[c].EvaluateAtWithStatus(values[c], second, v, realOnly, &codes[c]);
          OBCD zero = values[c];
          if (BcdClassify(&zero) == kEvalFinite && BcdTestZero(&zero) == 1) {
            // An exact 0 is confirmed by the full evaluator.
            expressions[c].EvaluateAt2(values[c], first, u, second, v, realOnly, &codes[c]);
          }
        }
      }
      int32_t code = codes[0];
      for (int c = 1; c < parts && code == 0; ++c) code = codes[c];
      if (code != 0 && IsMathErrorCode(code)) {
        // Marking the first value is enough: an ordinary surface has no other, and a parametric
        // point needs all three to be finite.
        BcdSetUndefined(&values[0]);
        code = 0;
      }
      if (code != 0) {
        RemoveProgressWindow();
        return static_cast<uint32_t>(code);
      }
      for (int c = 0; c < parts; ++c) BooleanToNumber(&values[c]);
      if (!parametric) {
        const OBCD& z = values[0];
        // A value outside the z range leaves a hole and is not moved to the bound. With a range of
        // -3 to 3, z = 3 is kept and z = 3.1 is undefined.
        const bool defined = BcdClassify(&z) == kEvalFinite && !DecimalLess(z, w.zmin3D) && !DecimalLess(w.zmax3D, z);
        p.undefined = defined && FixedPointOf(z, w.zmin3D, w.zmax3D, &p.z) ? 0 : 1;
      } else {
        bool defined = true;
        const OBCD* ranges[3][2] = {{&w.xmin3D, &w.xmax3D}, {&w.ymin3D, &w.ymax3D}, {&w.zmin3D, &w.zmax3D}};
        int16_t* fixed[3] = {&p.x, &p.y, &p.z};
        // The point counts as defined only if all three coordinates are finite, within their
        // ranges and convertible to fixed point.
        for (int c = 0; c < 3; ++c) {
          const OBCD& value = values[c];
          if (BcdClassify(&value) != kEvalFinite || DecimalLess(value, *ranges[c][0]) || DecimalLess(*ranges[c][1], value) ||
              !FixedPointOf(value, *ranges[c][0], *ranges[c][1], fixed[c]))
            defined = false;
        }
        p.undefined = defined ? 0 : 1;
      }
    }
  }
  // The box corners in the fixed-point frame.
  const OBCD* xr[2] = {&w.xmin3D, &w.xmax3D};
  const OBCD* yr[2] = {&w.ymin3D, &w.ymax3D};
  // Each bound is converted within its own range, exactly as the points are, so the box and the
  // surface share one scale.
  FixedPointOf(*xr[0], *xr[0], *xr[1], &boxXLow_);
  FixedPointOf(*xr[1], *xr[0], *xr[1], &boxXHigh_);
  FixedPointOf(*yr[0], *yr[0], *yr[1], &boxYLow_);
  FixedPointOf(*yr[1], *yr[0], *yr[1], &boxYHigh_);
  FixedPointOf(w.zmin3D, w.zmin3D, w.zmax3D, &boxZLow_);
  FixedPointOf(w.zmax3D, w.zmin3D, w.zmax3D, &boxZHigh_);
  if (k + 1 >= functionCount_) RemoveProgressWindow();
  return 0;
}

}  // namespace graphtable
