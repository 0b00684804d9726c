// Definite integrals once an antiderivative is known: divergence at poles,
// the interior points where the antiderivative may jump, the antiderivative
// taken at the bounds (one-sided limits where it has no value there) and
// across the jump points, and a remainder c·abs(u) integrated piece by
// piece. With them the services the numeric driver and the graph windows
// share: the bounds as decimals, the solutions that lie inside an interval,
// the instances of a periodic family, and the collectors of critical
// factors.
//
// The integral node is ∫(f, x, a, b). Ownership follows the kernel's rule:
// trees passed in are consumed unless a routine says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The step-inversion word that the limit of heaviside reads: 1 while a limit
// is taken at a lower bound or from the right of a point, 2 at an upper
// bound or from the left, else 0.
void CasSetStepInversionWord(uint32_t value);

// 1 or -1 when the integrand's pole at the solution x = p (only read) makes
// the integral diverge to plus or minus infinity; 0 otherwise.
int32_t CasPoleDivergenceAt(const CasNode* node, const CasNode* solution);

// The sorted interior points where F (or f when F is null; only read) may
// jump, or null. *undecided is 1 when a numeric root lies inside that the
// solver cannot express, or when a periodic family was cut at its limit,
// or when the solver answered with an error word other than Break. A Break
// error word is returned in place of the list.
CasNode* CasFindJumpPoints(const CasNode* node, const CasNode* antiderivative, int* undecided);

// The value F(b) − F(a) + extra (one-sided limits at bounds where F has no
// value), or the node when a needed limit is not found. Consumes F and
// extra; frees the node when it returns a value.
CasNode* CasEvaluateAtBounds(CasNode* node, CasNode* antiderivative, CasNode* extra);
// The same across the interior points (a list p1 < ... < pk, consumed).
CasNode* CasEvaluateAcrossJumps(CasNode* node, CasNode* antiderivative, CasNode* points, CasNode* extra);

// Both bounds (only read) approximated in the engine's mode 1 as new
// trees; plus and minus infinity become ±9·10^999.
void CasBoundsToReals(const CasNode* a, const CasNode* b, CasNode** ra, CasNode** rb);
// The values of the solutions x = v strictly inside (a, b) (a and b only
// read), sorted increasing, or null; consumes the list. A Break error word
// is returned as it stands. *cut (may be null) is set when a periodic family
// reached its limit.
CasNode* CasSolutionsInRange(CasNode* solutions, const CasNode* a, const CasNode* b, int8_t limit, int* cut);
// The instances of v (holding constn) within [a, b]: a list, or a copy of v
// when it cannot be walked. parallel (may be null) is replaced by the list of
// its own instances. limit 0 means 1000 a direction; *cut (may be null) is
// set when a direction stopped at the limit. Nothing else is consumed.
CasNode* CasEnumeratePeriodicSolutions(const CasNode* v, const CasNode* a, const CasNode* b, CasNode** parallel,
                                       int32_t limit, int* cut);

// The collectors: each walks the tree (only read) and multiplies its
// factors into *product.
void CasCollectTanPoles(const CasNode* tree, CasNode** product);
void CasCollectPiecewiseBoundaries(const CasNode* tree, CasNode** product);
void CasCollectStepArguments(const CasNode* tree, const CasNode* var, CasNode** product);
void CasCollectDeltaArguments(const CasNode* tree, CasNode** product);
void CasCollectFinCalcArguments(const CasNode* tree, CasNode** product);
