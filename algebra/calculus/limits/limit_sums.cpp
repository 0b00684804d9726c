// Limits of sums by the limits of their terms: the dominant term wins, two
// markers cancel to Undefined, and ∞ − ∞ is rewritten through e^S or the
// quotient form t1·(1 + Σ tk/t1).
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// Largest tree, in nodes, whose sum limit is attempted; CasLimOfSum frees anything above it and
// answers the failure node.
constexpr int32_t kSumNodes = 300;

// The arguments that stay the same for all terms of one sum. x and a are borrowed from the caller;
// InfinityMinusInfinity hands depth + 1 to the limits it starts.
struct Limits {
  const CasNode* x;
  const CasNode* a;
  int32_t direction;
  int32_t depth;
  int32_t mode;
};

bool IsPower(const CasNode* f) { return f->opcode == kOpPower && f->count == 2; }

// A power (or a factor of a product that is a power) with an infinite
// exponent: a limit that no longer has a value.
bool HasInfinitePowerFactor(const CasNode* f) {
  // The search covers the exponent and not the base: 2^∞ counts, ∞^2 does not.
  if (IsPower(f)) return CasTreeHasOpcode(CasCellItem(CasRestCells(f)), kOpInfinity) != 0;
  if (f->opcode != kOpProduct) return false;
  for (uint32_t i = 0; i < f->count; ++i)
    if (HasInfinitePowerFactor(CasGetArg(const_cast<CasNode*>(f), i))) return true;
  return false;
}

// Sorts a limit for OfTerms: 0 holds no infinity, 1 holds an infinity without oscillation, 2 holds
// both. An oscillating value without an infinity is therefore 0.
int Kind(const CasNode* v) {
  if (!CasHasInfinity(v)) return 0;
  return CasHasOscillation(v) ? 2 : 1;
}

bool Bounded(const CasNode* v, const Limits& l) { return CasLimIsBounded(v, l.x, l.a, l.direction) != 0; }

// Adds two limits and consumes both. Two values of kind 2 have no sum and become Undefined.
CasNode* Plus(CasNode* A, CasNode* B, int kA, int kB) {
  if (kA == 2 && kB == 2) {
    CasFreeTree(A);
    CasFreeTree(B);
    return CasNewResultWord(kCasResultUndefined);
  }
  CasNode* r = CasAdd(A, B);
  if (!CasTreeHasOpcode(r, kOpVariable) && !CasTreeHasOpcode(r, kOpComplex)) r = CasSimplify(r);
  return r;
}

// The dominant value D with the other value O: the sign nibble of its
// marker set from O.
CasNode* Dominates(CasNode* D, CasNode* O) {
  // D and O are both consumed. O cannot change the size of the result, but it can settle its sign,
  // and that is recorded in the marker inside D.
  CasNode* marker = nullptr;
  bool pNegative = false;
  if (D->opcode == kOpProduct) {
    std::vector<uint32_t> trig;
    for (uint32_t i = 0; i < D->count; ++i) {
      const CasNode* f = CasGetArg(D, i);
      if ((f->opcode == kOpSin || f->opcode == kOpCos) && f->count == 1) trig.push_back(i);
    }
    // With a single sine or cosine factor, D is p times the marker, so D + O = p·(marker + O/p)
    // and O/p is what has to be compared with 1 and −1. The factor is replaced by 1 in a copy,
    // which leaves D itself whole.
    if (trig.size() == 1) {
      marker = CasGetArg(D, trig[0]);
      CasNode* p = CasCopyTree(D);
      CasFreeTree(CasGetArg(p, trig[0]));
      CasSetArg(p, trig[0], CasIntOne());
      p = CasEvaluate(CasUpdateConstantFlag(p));
      pNegative = CasIsNegative(p) != 0;
      O = CasDiv(O, p);
    } else if (trig.size() > 1) {
      // With several sine and cosine factors no single marker can carry the sign: D is taken
      // apart, these factors are grouped before the others, and marker stays null.
      CasNode* group = CasNewNode(kOpProduct, 0);
      CasNode* others = CasNewNode(kOpProduct, 0);
      CasArgCell* cells = CasArgsToCells(D);
      while (cells != nullptr) {
        CasNode* f = CasCellItem(cells);
        cells = CasFreeCell(cells);
        CasAppendArg((f->opcode == kOpSin || f->opcode == kOpCos) ? group : others, f);
      }
      D = CasAugment(group, others);
    }
  } else if (CasLimIsMarker(D)) {
    marker = D;
  }
  if (marker != nullptr && CasLimIsMarker(marker)) {
    const int above = CasLimCompareWith(O, 1) > 0;
    const int below = CasLimCompareWith(O, -1) < 0;
    int sign = CasLimMarkerSign(marker);
    // For D = 3·sin(u) and O = 6, O/p is 2, above 1, so the sum is positive and the sign becomes
    // 1. With p = −3 the quotient is −2, below −1, and the sign is 1 again; mixed cases give 2.
    if (sign == 0) {
      if ((above && !pNegative) || (below && pNegative)) sign = 1;
      else if ((above && pNegative) || (below && !pNegative)) sign = 2;
    } else if (sign == 1 && !above) {
      sign = 0;
    } else if (sign == 2 && !below) {
      sign = 0;
    }
    CasLimSetMarkerSign(marker, sign);
  }
  // An even power of a marker is not negative, so adding a positive O makes the sum positive.
  if (CasLimIsEvenPower(D) && CasLimIsMarker(CasFirstArg(D)) && CasIsPositive(O)) CasLimSetMarkerSign(CasFirstArg(D), 1);
  CasFreeTree(O);
  return D;
}

// ∞ − ∞: e^S when it is a product, else the quotient form.
CasNode* InfinityMinusInfinity(const std::vector<CasNode*>& terms, size_t from, const Limits& l) {
  // Works from the terms themselves, since their limits no longer tell how fast they grow. The
  // terms are copied because they still belong to the sum that CasLimOfSum frees later.
  CasNode* S = CasNewNode(kOpSum, 0);
  for (size_t i = from; i < terms.size(); ++i) CasAppendArg(S, CasCopyTree(terms[i]));
  S = CasEvaluate(CasUpdateConstantFlag(S));
  CasNode* exp = CasPow(CasEuler(), CasCopyTree(S));
  if (exp->opcode == kOpProduct) {
    CasFreeTree(S);
    CasNode* L = CasLimitOf(exp, l.x, l.a, l.direction, l.depth + 1, l.mode);
    // The limit of S is ln(L), so L must be plus infinity or a positive value before the logarithm
    // is taken.
    if (CasLimIsFailure(L) || !(CasIsPlusInfinity(L) || (L->opcode != kOpResultWord && CasIsPositive(L)))) {
      if (L != nullptr) CasFreeTree(L);
      return CasSeriesFailure();
    }
    CasNode* r = CasLimFinish(CasNewUnary(kOpLn, L));
    if (r->opcode == kOpResultWord) {
      CasFreeTree(r);
      return CasSeriesFailure();
    }
    return r;
  }
  CasFreeTree(exp);
  // For the terms x^2 and −x, t1 is x^2 and inner is 1 + (−x)/x^2, so the limit is taken of x^2·(1
  // − 1/x).
  CasNode* t1 = CasCopyTree(terms[from]);
  CasNode* inner = CasIntOne();
  for (size_t i = from + 1; i < terms.size(); ++i) inner = CasAdd(inner, CasDiv(CasCopyTree(terms[i]), CasCopyTree(t1)));
  CasFreeTree(S);
  CasNode* q = CasMul(t1, inner);
  // The split works on a product; when the multiplication yields another kind of node, this form
  // is given up.
  if (q->opcode != kOpProduct) {
    CasFreeTree(q);
    return CasSeriesFailure();
  }
  return CasLimOfProductSplit(q, l.x, l.a, l.direction, l.depth + 1, l.mode);
}

// Consumes t. An infinite exponent left in the limit turns it into Undefined, which Stops then
// recognises, so OfTerms ends there.
CasNode* TermLimit(CasNode* t, const Limits& l) {
  if (CasIsPlusInfinity(l.a)) t = CasLimFactorialQuotient(CasLimDivideDominantPower(t, l.x), l.x);
  t = CasLimDivideDominantPower(t, l.x);
  CasNode* A = CasLimitOf(t, l.x, l.a, l.direction, l.depth, l.mode);
  if (!CasLimIsFailure(A) && HasInfinitePowerFactor(A)) {
    CasFreeTree(A);
    A = CasNewResultWord(kCasResultUndefined);
  }
  return A;
}

bool Stops(const CasNode* v) { return CasLimIsFailure(v) || CasTreeHasOpcode(v, kOpResultWord); }

// Folds from the right: A is the limit of terms[from], B that of all terms after it. A failure or
// a result word in either one becomes the answer for the whole sum. The terms are only read.
CasNode* OfTerms(const std::vector<CasNode*>& terms, size_t from, const Limits& l) {
  CasDepthGuard guard;
  if (from >= terms.size()) return CasIntZero();
  CasNode* A = TermLimit(CasCopyTree(terms[from]), l);
  if (Stops(A) || from + 1 == terms.size()) return A == nullptr ? CasSeriesFailure() : A;
  CasNode* B = OfTerms(terms, from + 1, l);
  if (Stops(B)) {
    CasFreeTree(A);
    return B == nullptr ? CasSeriesFailure() : B;
  }
  const int kA = Kind(A);
  const int kB = Kind(B);
  // Equal infinities add up without conflict; they must be caught before the tests below, which
  // would send them to InfinityMinusInfinity.
  if (A->opcode == kOpInfinity && B->opcode == kOpInfinity && CasCompareTrees(A, B) == 0) return Plus(A, B, kA, kB);
  const bool boundedA = Bounded(A, l);
  const bool boundedB = Bounded(B, l);
  // For ∞ and 5, A is infinite and B bounded, so A wins here. For 5 and ∞ neither this test nor
  // the next holds, and the last line lets B win.
  if (kA != 0 && kB != 2 && boundedB && (kB == 0 || !boundedA)) return Dominates(A, B);
  if (kA == 2 || kB == 0 || !boundedA || (kA != 0 && boundedB)) {
    if (kA == 0 || kB == 0 || (boundedA && boundedB)) return Plus(A, B, kA, kB);
    // One plain and one oscillating infinity: the plain one is kept.
    if (kB == 2 && kA == 1) {
      CasFreeTree(B);
      return A;
    }
    if (kA == 2 && kB == 1) {
      CasFreeTree(A);
      return B;
    }
    CasFreeTree(A);
    CasFreeTree(B);
    // Two infinities of kind 1 that differ, such as ∞ and −∞, end here. A and B are dropped and
    // the terms from this position on are rewritten.
    return InfinityMinusInfinity(terms, from, l);
  }
  return Dominates(B, A);
}

}  // namespace

// Consumes sum. A tree that is not a sum is treated as a single term.
CasNode* CasLimOfSum(CasNode* sum, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                     int32_t mode) {
  if (CasTreeSize(sum) > kSumNodes) {
    CasFreeTree(sum);
    return CasSeriesFailure();
  }
  // These pointers are borrowed from sum, which must therefore outlive the call of OfTerms.
  std::vector<CasNode*> terms;
  if (sum->opcode == kOpSum) {
    for (uint32_t i = 0; i < sum->count; ++i) terms.push_back(CasGetArg(sum, i));
  } else {
    terms.push_back(sum);
  }
  CasNode* r;
  {
    // The command's depth bound is exchanged for the internal one while the terms are worked on;
    // another bound stays as it is.
    CasLimBoundScope bound(CasLimDepthBound() == kLimCommandBound ? kLimInternalBound : CasLimDepthBound());
    r = OfTerms(terms, 0, Limits{x, a, direction, depth, mode});
  }
  CasFreeTree(sum);
  return r;
}
