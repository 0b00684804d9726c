#include "apps/pictureplot/gsolve/gsolve_curve.h"

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

uint32_t ParseGSolveCurve(const GSolveFunctionEntry& entry, GSolveCurve* curve) {
  curve->image.reset();
  if (entry.tokens == nullptr) return 4;
  int32_t status = 0;
  curve->image.reset(CasParseFunctionText(reinterpret_cast<const char*>(entry.tokens), CurveAllocate, &status));
  CasHeapReset();
  if (curve->image == nullptr) return status != 0 ? static_cast<uint32_t>(status) : 4u;
  return 0;
}

uint32_t EvaluateGSolveCurve(const GSolveCurve& curve, const OBCD& x, OBCD* y) {
  CasNumberRecord record{};
  record.re = x;
  const uint32_t code = CasEvaluateFunctionAt(curve.image.get(), "x", &record, 0, 0);
  *y = record.re;
  if (AcceptUndefinedResult(code, *y) != 0) return code;
  BooleanToNumber(*y);
  return 0;
}

uint32_t GSolveCurveDerivative(const GSolveCurve& curve, const OBCD& x, OBCD* slope) {
  auto value = [](const void* context, const OBCD& at, OBCD* y) {
    return EvaluateGSolveCurve(*static_cast<const GSolveCurve*>(context), at, y);
  };
  return DifferenceSlope(x, value, &curve, slope);
}
