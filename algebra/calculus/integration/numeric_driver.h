// The numeric integration driver: definite integrals that the symbolic
// methods leave unevaluated, and every integral given a tolerance, computed
// by the statistics engine's numeric integration piece by piece between the
// points where the integrand may jump. Integral nodes here have five
// arguments (f, x, a, b, tolerance) unless said otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 while the numeric driver evaluates expressions, so that undecidable
// conditions stay unevaluated instead of failing.
uint32_t CasNumericEvaluationMark();

// The value over one interval, or the node itself (not consumed) when there
// is none; the node is freed when a value is returned.
CasNode* CasIntegrateNumericInterval(CasNode* node);
// The interior points of the interval where the integrand of the
// four-argument node (only read) may jump, or null; *refuse is 1 when a
// delta or financial argument vanishes inside (no numeric value).
CasNode* CasNumericSplitPoints(const CasNode* node, int* refuse);
