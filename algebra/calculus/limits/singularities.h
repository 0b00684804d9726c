// Singular points of expressions that the graph windows ask for: the
// factors whose zeros are points without value (the cosine under every
// tangent, the conditions of piecewise nodes, the parameters of financial
// calculations), and the values of a family of points for the integer
// constant's values in an interval. The names the graph windows use, mapped
// onto the collectors and the family walk of the definite integrals
// (integration/definite_bounds.h).
#pragma once

#include <cstdint>

#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/core/tree/node.h"

// Each multiplies its factors into *product; expression is only read.
inline void CasCollectTangentSingularities(const CasNode* expression, CasNode** product) {
  CasCollectTanPoles(expression, product);
}
inline void CasCollectPiecewiseSingularities(const CasNode* expression, CasNode** product) {
  CasCollectPiecewiseBoundaries(expression, product);
}
inline void CasCollectFinancialSingularities(const CasNode* expression, CasNode** product) {
  CasCollectFinCalcArguments(expression, product);
}

// The list of the values of value (holding constn) for the constant's
// integer values in [low, high], at most limit a direction; a Break error
// word as it stands; null when none can be given. Nothing is consumed.
CasNode* CasEnumerateConstantInRange(const CasNode* value, const CasNode* low, const CasNode* high, uint8_t limit);
