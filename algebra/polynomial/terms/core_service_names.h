// The polynomial services under the names the kernel's core uses for them.
// Where a core caller and the polynomial layer name the same operation
// differently, the polynomial name is the real one and the core name maps to
// it here. Differences a caller must know:
// - CasGcdPair gives CasGcd's rule for infinities (the gcd 1), not the
//   Undefined node; the gcd command keeps its own rules (CasGcdForCommand).
// - CasDegreeIn gives CasDegree (the zero expression has degree -32767,
//   degrees are capped at 32767).
// - CasCombineNormalize is CasCombine.
// - CasReleaseGrouping is CasReleaseHeldAtoms; it is defined in
//   normal_forms.cpp, beside the other normal forms the core includes.
// The core's CasCompareDegrees (polynomial_order.h, summed degrees of factor
// lists) is what the term lists' display order calls CasCompareDegreeSums;
// that order itself is CasCompareTermDegrees (polynomial_terms.h).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/square_free.h"

inline CasNode* CasGcdPair(CasNode* a, CasNode* b) { return CasGcd(a, b); }
inline int32_t CasDegreeIn(const CasNode* e, const CasNode* x) { return CasDegree(e, x); }
inline CasNode* CasKernelList(const CasNode* tree) { return CasCollectKernels(tree); }
inline CasNode* CasCombineNormalize(CasNode* tree) { return CasCombine(tree); }
