// Substitution: every occurrence of one expression inside a tree replaced by
// another. Each replacement is a fresh copy of the new expression carrying
// the changed flag, so that CasReevaluateChanged re-applies only the
// operators above the places that changed; the replaced subtree is freed,
// old and new are only read. Derivative primes (93-95) and held nodes (89)
// are never entered.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 when at least one occurrence of old in *slot was replaced.
int CasReplaceSubtree(CasNode** slot, const CasNode* old, const CasNode* replacement);
// The same, entering only sums, products and the bases of powers.
int CasReplaceInTerms(CasNode** slot, const CasNode* old, const CasNode* replacement);
// CasReplaceSubtree, then the re-evaluated tree in *slot and as the answer;
// nullptr (and *slot untouched) when nothing was replaced. The two are one
// operation under two names for their different callers.
CasNode* CasSubstituteAndReevaluate(CasNode** slot, const CasNode* old, const CasNode* replacement);
CasNode* CasReplaceAndReevaluate(CasNode** slot, const CasNode* old, const CasNode* replacement);
// The pattern form: with partial set a product old also matches inside a
// larger product and a power old matches its reciprocal; bound variables of
// diff, integrals, lim, taylor, sums and products, with conditions,
// assignments, piecewise branches and user-function calls are treated apart.
// 1 when something was replaced.
int CasSubstitutePattern(CasNode** slot, const CasNode* old, const CasNode* replacement, uint32_t partial);
// tree after CasSubstitutePattern without (with) partial matching,
// re-evaluated when anything changed; consumes tree.
CasNode* CasSubstituteExact(CasNode* tree, const CasNode* old, const CasNode* replacement);
CasNode* CasSubstitutePartial(CasNode* tree, const CasNode* old, const CasNode* replacement);
