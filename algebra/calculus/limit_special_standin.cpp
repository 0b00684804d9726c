// Stand-ins for the limits of special functions and the real-domain test,
// until they arrive: abs, signum and the integer parts are left as they
// are, gamma, heaviside, delta and piecewise give no limit (the failure
// node), the approach never leaves the real domain and its side is unknown.
#include "algebra/calculus/limit.h"
#include "algebra/calculus/series.h"
#include "algebra/core/tree/expression_node.h"

namespace {

CasNode* NoLimit(CasNode* f) {
  CasFreeTree(f);
  return CasSeriesFailure();
}

}  // namespace

CasNode* CasLimOfAbsSignum(CasNode* f, const CasNode*, const CasNode*, int32_t, int32_t, int32_t) { return f; }
CasNode* CasLimAbsAtZero(const CasNode*, const CasNode*, const CasNode*, int32_t, int32_t) { return nullptr; }
CasNode* CasLimOfIntegerPart(CasNode* f, const CasNode*, const CasNode*, int32_t, int32_t) { return f; }
CasNode* CasLimOfGamma(CasNode* f, const CasNode*, const CasNode*, int32_t, int32_t) { return NoLimit(f); }
CasNode* CasLimOfHeaviside(CasNode* f, const CasNode*, const CasNode*, int32_t, int32_t) { return NoLimit(f); }
CasNode* CasLimOfDelta(CasNode* f, const CasNode*, const CasNode*, int32_t, int32_t) { return NoLimit(f); }
CasNode* CasLimOfPiecewise(CasNode* f, const CasNode*, const CasNode*, int32_t, int32_t) { return NoLimit(f); }
int CasLimitLeavesDomain(const CasNode*, const CasNode*, const CasNode*, int32_t) { return 0; }
int32_t CasLimSideOfApproach(const CasNode*, const CasNode*, const CasNode*, int32_t) { return 0; }
