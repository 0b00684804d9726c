// sequence and sumSeq: the polynomial through data points by Neville's
// scheme, and the closed form of the sum of a polynomial's first n values.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/series/taylor_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"

namespace {

bool IsNonEmptyList(const CasNode* n) { return n->opcode == kOpList && n->count > 0; }

int IsInfinityNode(const CasNode* n) { return n->opcode == kOpInfinity; }

// Bad input delivered in *xs: the node freed, the other outputs null.
void Reject(CasNode* node, CasNode* answer, CasNode** xs, CasNode** ys, CasNode** v) {
  // The node's arguments are gone after this, so a caller has to return at once without touching
  // its pointers into them.
  CasFreeTree(node);
  *xs = answer;
  *ys = nullptr;
  *v = nullptr;
}

// The interpolating polynomial's arguments: relations and truth values
// refused (43), then the other argument checks, then the x and y lists and
// the variable read; false with the answer in *slot when one of them fails.
bool Prepare(CasNode** slot, CasNode** xs, CasNode** ys, CasNode** v) {
  // Consumes the node in *slot in every case: afterwards *slot holds either the answer that the
  // command returns or null.
  if (CasTreeAny(*slot, CasIsRelationOrTruthWord)) {
    *slot = CasFailWith(*slot, 43);
    return false;
  }
  if (CasRejectBadArgs(slot) != 0) return false;
  CasSequenceArgs(*slot, xs, ys, v);
  *slot = nullptr;
  // CasSequenceArgs reports bad input through *xs. The other two outputs are null then, so moving
  // this one node to *slot leaves nothing to free.
  if ((*xs)->opcode == kOpUndefined || (*xs)->opcode == kOpResultWord) {
    *slot = *xs;
    return false;
  }
  return true;
}

}  // namespace

CasNode* CasIndexList(uint16_t n) {
  CasNode* list = CasNewNode(kOpList, 0);
  // The counter is wider than n on purpose: a 16-bit one would wrap from 65535 to 0 and the loop
  // would not end.
  for (uint32_t i = 1; i <= n; ++i) CasAppendArg(list, CasNewIntegerFromInt32(static_cast<int32_t>(i)));
  return CasUpdateConstantFlag(list);
}

// Accepts (list, variable), where the x values become 1, 2, …, and (x list, y list, variable). The
// node is consumed, and the outputs are copies made before it is freed. The order of the checks
// decides which error is reported when several apply.
void CasSequenceArgs(CasNode* node, CasNode** xs, CasNode** ys, CasNode** v) {
  if (node->count == 2) {
    CasNode* list = CasGetArg(node, 0);
    const CasNode* var = CasGetArg(node, 1);
    if (!IsNonEmptyList(list) || var->opcode != kOpVariable) return Reject(node, CasNewResultWord(43), xs, ys, v);
    // The variable becomes that of the polynomial, so data holding it could not be told apart from
    // powers of it.
    if (CasTreeContains(var, list)) return Reject(node, CasNewResultWord(46), xs, ys, v);
    if (CasTreeAny(list, IsInfinityNode)) return Reject(node, CasNewNode(kOpUndefined, 0), xs, ys, v);
    *ys = CasCopyTree(list);
    *xs = CasIndexList(list->count);
    *v = CasCopyTree(var);
    CasFreeTree(node);
    return;
  }
  if (node->count != 3) return Reject(node, CasNewResultWord(45), xs, ys, v);
  CasNode* xl = CasGetArg(node, 0);
  CasNode* yl = CasGetArg(node, 1);
  const CasNode* var = CasGetArg(node, 2);
  if (!IsNonEmptyList(xl) || !IsNonEmptyList(yl) || var->opcode != kOpVariable)
    return Reject(node, CasNewResultWord(43), xs, ys, v);
  if (xl->count != yl->count) return Reject(node, CasNewResultWord(9), xs, ys, v);
  if (CasTreeContains(var, xl) || CasTreeContains(var, yl)) return Reject(node, CasNewResultWord(46), xs, ys, v);
  if (CasTreeAny(xl, IsInfinityNode) || CasTreeAny(yl, IsInfinityNode))
    return Reject(node, CasNewNode(kOpUndefined, 0), xs, ys, v);
  *xs = CasCopyTree(xl);
  *ys = CasCopyTree(yl);
  *v = CasCopyTree(var);
  CasFreeTree(node);
}

// Joins two neighbouring polynomials as ((t − xj)·p0 + (xi − t)·p1)/(xi − xj), which equals p0 at
// t = xi and p1 at t = xj. The points (1, 2) and (2, 5) give ((t − 2)·2 + (1 − t)·5)/(−1) = 3t −
// 1. p0 and p1 are consumed, the rest is read.
CasNode* CasNevilleStep(CasNode* p0, CasNode* p1, const CasNode* xi, const CasNode* xj, const CasNode* t) {
  CasNode* gap = CasSub(CasCopyTree(xi), CasCopyTree(xj));
  // Two equal x values would make the divisor zero, so they end in a result word.
  if (CasIsIntegerEqual(gap, 0)) {
    CasFreeTree(gap);
    CasFreeTree(p0);
    CasFreeTree(p1);
    return CasNewResultWord(16);
  }
  CasNode* left = CasEvaluateExpanded(CasMul(CasSub(CasCopyTree(t), CasCopyTree(xj)), p0));
  CasNode* right = CasEvaluateExpanded(CasMul(CasSub(CasCopyTree(xi), CasCopyTree(t)), p1));
  return CasEvaluateExpanded(CasDiv(CasAdd(left, right), gap));
}

CasNode* CasNevilleLevel(const CasNode* xs, CasNode* p, const CasNode* t) {
  CasNode* x = const_cast<CasNode*>(xs);
  // Distance between the outer x values that an entry of the next level spans. With 4 points it is
  // 1 while p has 4 entries and 2 when p has 3, so entry 0 then joins x0 and x2.
  const uint32_t m = xs->count - p->count + 1;
  CasNode* next = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i + 1 < p->count; ++i) {
    CasBreakCheck();
    CasAppendArg(next, CasNevilleStep(CasCopyTree(CasGetArg(p, i)), CasCopyTree(CasGetArg(p, i + 1)), CasGetArg(x, i),
                                      CasGetArg(x, i + m), t));
  }
  CasFreeTree(p);
  return CasUpdateConstantFlag(next);
}

// Consumes all three arguments. Every level shortens the list by one, so n points take n − 1
// levels and a single point gives a constant. ys must not be empty, because its last entry is
// popped as the result.
CasNode* CasInterpolate(CasNode* xs, CasNode* ys, CasNode* t) {
  CasNode* p = ys;
  while (p->count > 1) p = CasNevilleLevel(xs, p, t);
  CasFreeTree(xs);
  CasNode* result = CasPopFirstArg(p);
  CasFreeTree(p);
  // The levels do not test their entries, so a result word from a step is looked for here, before
  // terms are collected.
  if (result->opcode == kOpResultWord) {
    CasFreeTree(t);
    return result;
  }
  return CasCollectPolynomial(result, t);
}

// Summing a polynomial of degree d over 1 to n gives one of degree d + 1, which d + 2 points
// determine. For p = t the partial sums at 1, 2, 3 are 1, 3, 6, and the result is t2²/2 + t2/2. p,
// t and t2 are consumed.
CasNode* CasSumPolynomial(CasNode* p, CasNode* t, CasNode* t2) {
  if (CasIsSignedInfinity(p)) {
    CasFreeTree(t);
    CasFreeTree(t2);
    return p;
  }
  int32_t d = CasPolynomialDegree(p, t);
  // A negative degree is taken as 0, so that two points are still formed.
  if (d < 0) d = 0;
  CasNode* xs = CasNewNode(kOpList, 0);
  CasNode* sums = CasNewNode(kOpList, 0);
  CasNode* partial = CasIntZero();
  for (int32_t k = 1; k <= d + 2; ++k) {
    CasBreakCheck();
    CasNode* at = CasNewIntegerFromInt32(k);
    CasNode* value = CasCopyTree(p);
    if (CasReplaceAndReevaluate(&value, t, at) == nullptr) value = CasEvaluate(value);
    partial = CasAdd(partial, value);
    // The list takes over the node at, so this must come after the substitution that reads it.
    CasAppendArg(xs, at);
    CasAppendArg(sums, CasCopyTree(partial));
  }
  CasFreeTree(partial);
  CasFreeTree(p);
  CasFreeTree(t);
  // The polynomial of degree d + 1 through the points (k, s_k).
  return CasInterpolate(xs, sums, t2);
}

CasNode* CasSequenceCommand(CasNode* node) {
  CasNode *xs = nullptr, *ys = nullptr, *v = nullptr;
  if (!Prepare(&node, &xs, &ys, &v)) return node;
  return CasEvaluate(CasZeroTinyReals(CasInterpolate(xs, ys, v)));
}

CasNode* CasSumSeqCommand(CasNode* node) {
  CasNode *xs = nullptr, *ys = nullptr, *v = nullptr;
  if (!Prepare(&node, &xs, &ys, &v)) return node;
  // v is needed three times: for the interpolation, as the variable of p and as that of the sum.
  // The first two uses take copies, the last one gives v itself away.
  CasNode* p = CasInterpolate(xs, ys, CasCopyTree(v));
  return CasEvaluate(CasZeroTinyReals(CasSumPolynomial(p, CasCopyTree(v), v)));
}
