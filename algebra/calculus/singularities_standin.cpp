// Stand-in for the integration layer's singularity collectors and its
// enumeration of a family's instances, which arrive with the calculus
// commands: nothing is collected and no family is enumerated, so the graph
// windows see only the zeros of denominators.
#include "algebra/calculus/singularities.h"

void CasCollectTangentSingularities(const CasNode*, CasNode**) {}
void CasCollectPiecewiseSingularities(const CasNode*, CasNode**) {}
void CasCollectFinancialSingularities(const CasNode*, CasNode**) {}
CasNode* CasEnumerateConstantInRange(const CasNode*, const CasNode*, const CasNode*, uint8_t) { return nullptr; }
