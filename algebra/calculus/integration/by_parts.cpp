// Integration by parts: ∫a·b = A·b − ∫A·b′ in both orders of the parts,
// with the cyclic case where the remaining integral is a constant multiple
// of the one being computed; and the term-wise entry for quotients P/Q^n
// with the reduction step that moves Q′ between the parts. The nesting is
// bounded by the by-parts depth of the module state.
#include <utility>
#include <vector>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/integration/numeric_driver.h"
#include "algebra/calculus/services/calculus_memo.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

// Attempts start at depths 0 and 1; at depth 2 TryByParts refuses.
constexpr uint32_t kMaxByPartsDepth = 2;
// Failed integrands with a larger tree than this are not stored, which bounds the copying and
// comparing the memo does.
constexpr int32_t kMemoNodes = 120;

// The innermost memo scope, or null, in which case attempts run without any record of failures.
CasByPartsMemoScope* g_memo = nullptr;

}  // namespace

// Gathers the depths, marks and mode words in force at the moment of the call. Snapshots compare
// element by element, so the order here must stay fixed, and a setting that influences integration
// has to be listed to tell two situations apart.
CasByPartsState CasCurrentByPartsState() {
  return CasByPartsState{{CasByPartsDepth(),
                          CasGetRealRules(),
                          CasIntegrateTanRewriteFlag(),
                          CasStepInversionWord(),
                          CasNumericEvaluationMark(),
                          CasGetPowerSplitMark(),
                          static_cast<uint32_t>(CasIntegrateCascadeDepth()),
                          static_cast<uint32_t>(CasIntegrateTermDepth()),
                          CasIntegrateSubstitutionFlag(),
                          CasGetApproxFlag(),
                          CasGetKernelComplexFlag(),
                          CasGetStrictNumeric(),
                          CasGetPiecewiseHold(),
                          CasPowerToOneMark(),
                          CasGetEvalModeWord(),
                          CasGetInternalEvaluation(),
                          CasGetNestedCommandMark(),
                          CasGetRecurrenceFlag(),
                          CasGetNumericSolving(),
                          CasInLogContext(),
                          CasInSolveContext(),
                          CasInSolveArgContext(),
                          CasInSeriesContext(),
                          CasInWithContext(),
                          BcdGetEngineMode()}};
}

namespace {

bool KnownToFail(const CasNode* g, const CasNode* x, const std::vector<uint32_t>& state) {
  if (g_memo == nullptr) return false;
  // A failure counts just for an equal state, integrand and variable, because the same integrand
  // may succeed under other settings. The state is compared before the trees, and unused slots
  // have a null integrand.
  for (const CasByPartsMemoScope::Failed& f : g_memo->failed)
    if (f.integrand != nullptr && f.state == state && CasTreesEqual(f.integrand, g) && CasTreesEqual(f.var, x))
      return true;
  return false;
}

CasNode* TryByParts(const CasNode* g, const CasNode* x, int* refused);

// The by-parts depth raised for a scope and lowered on every way out.
class ByPartsStep {
 public:
  // The elimination size limit is saved and set to 1 for the duration of the step; the destructor
  // puts the saved value back, so nested steps unwind correctly.
  ByPartsStep() : elimination_(CasEliminationSizeLimit()) {
    CasSetByPartsDepth(CasByPartsDepth() + 1);
    CasSetEliminationSizeLimit(1);
  }
  ~ByPartsStep() {
    CasSetByPartsDepth(CasByPartsDepth() - 1);
    CasSetEliminationSizeLimit(elimination_);
  }
  ByPartsStep(const ByPartsStep&) = delete;
  ByPartsStep& operator=(const ByPartsStep&) = delete;

 private:
  uint32_t elimination_;
};

bool IsZeroInt(const CasNode* t) { return t != nullptr && CasIsIntegerEqual(t, 0); }

bool IsEulerPower(const CasNode* t) {
  return t->opcode == kOpPower && t->count == 2 && CasArgOf(t, 0)->opcode == kOpEuler;
}

// The constant factors of a product split off: returns them (1 when none)
// and leaves the rest in *p (a single factor unwrapped).
CasNode* SplitConstants(CasNode** p, const CasNode* x) {
  // Anything but a product is left whole, even when it is free of x. From 6·x·e^x the function
  // returns 6 and leaves x·e^x in *p.
  if ((*p)->opcode != kOpProduct) return CasIntOne();
  CasNode* k = CasEvaluate(CasCollapseOperands(CasSplitByDependence(p, x)));
  *p = CasCollapseOperands(*p);
  return k;
}

// The held integral of t in x, times k (both consumed; k may be null).
CasNode* HeldIntegral(CasNode* t, const CasNode* x, CasNode* k) {
  CasNode* integral = CasNewBinary(kOpIntegral, t, CasCopyTree(x));
  CasNode* held = CasNewUnary(kOpHeld, integral);
  held->flags |= kCasFinal;
  // A factor of 1 is dropped, so the result is then the bare held integral instead of a product.
  if (k == nullptr || CasIsOne(k)) {
    if (k != nullptr) CasFreeTree(k);
    return held;
  }
  return CasNewBinary(kOpProduct, k, held);
}

// A constant does not count here, since p has to contain x.
bool IsVarPolynomial(const CasNode* p, const CasNode* x) { return CasHoldsVar(p, x) && CasIsPolynomialIn(p, x); }

// *a integrated (A) and b differentiated: A·b − ∫A·b′, the held or the
// cyclic form; null when this order fails. a and b are only read.
CasNode* OneOrder(const CasNode* a, const CasNode* b, const CasNode* x, int keepRest, bool aFirst) {
  // The antiderivative A must be complete: any remainder makes this order fail, because the
  // formula needs A in closed form.
  CasNode* pair = CasIntegratePart(CasCopyTree(a), CasCopyTree(x));
  if (pair == nullptr) return nullptr;
  CasNode* big = CasPopFirstArg(pair);
  CasNode* ra = CasPopFirstArg(pair);
  CasFreeTree(pair);
  const bool done = IsZeroInt(ra);
  CasFreeTree(ra);
  if (!done) {
    CasFreeTree(big);
    return nullptr;
  }
  CasNode* db = CasDerivative(CasCopyTree(b), x);
  // A kOpDiff left in the result means b could not be fully differentiated, so A·b′ would hold an
  // unevaluated derivative.
  if (CasTreeHasOpcode(db, kOpDiff)) {
    CasFreeTree(db);
    CasFreeTree(big);
    return nullptr;
  }
  // This call can lead back into integration by parts, which is why callers raise the depth first.
  // It yields a finished part i and a remaining integrand r.
  CasNode* inner = CasIntegratePart(CasMul(CasCopyTree(big), db), CasCopyTree(x));
  CasNode* i = CasPopFirstArg(inner);
  CasNode* r = CasPopFirstArg(inner);
  CasFreeTree(inner);
  CasNode* ab = aFirst ? CasMul(big, CasCopyTree(b)) : CasMul(CasCopyTree(b), big);
  // For a = e^x and b = x: A = e^x, A·b′ integrates to i = e^x with r = 0, and the result is x·e^x
  // − e^x.
  if (IsZeroInt(r)) {
    CasFreeTree(r);
    return CasSub(ab, i);
  }
  // With keepRest the unfinished integral is kept as s·∫r inside a held node, giving A·b − (s·∫r +
  // i), instead of failing this order.
  if (keepRest) {
    r = CasSimplify(r);
    CasNode* s = nullptr;
    if (r->opcode == kOpProduct) {
      s = SplitConstants(&r, x);
    }
    CasNode* h = HeldIntegral(r, x, s);
    return CasSub(ab, CasAdd(h, i));
  }
  CasNode* c = SplitConstants(&r, x);
  CasNode* diff = CasEvaluateExpanded(CasSub(r, CasMul(CasCopyTree(a), CasCopyTree(b))));
  CasNode* c1 = CasAdd(CasCopyTree(c), CasIntOne());
  const bool cyclic = CasIsZero(diff) && !CasIsMinusOne(c) && !CasIsZero(c1);
  CasFreeTree(c1);
  CasFreeTree(diff);
  if (!cyclic) {
    CasFreeTree(c);
    CasFreeTree(ab);
    CasFreeTree(i);
    return nullptr;
  }
  return CasDiv(CasSub(ab, i), CasAdd(c, CasIntOne()));
}

}  // namespace

// Consumes p. When there are exponential factors the result is a product of exactly two parts:
// x·e^x·sin(x) becomes (x·sin(x))·e^x, so the exponential is separated from the rest as one part.
// Without them the factors keep their order and number.
CasNode* CasMoveExpFactorsLast(CasNode* p) {
  if (p->opcode != kOpProduct) return p;
  CasNode* others = CasNewNode(kOpProduct, 0);
  CasNode* exps = CasNewNode(kOpProduct, 0);
  while (p->count > 0) {
    CasNode* f = CasPopFirstArg(p);
    CasAppendArg(IsEulerPower(f) ? exps : others, f);
  }
  CasFreeTree(p);
  if (exps->count == 0) {
    CasFreeTree(exps);
    return CasCollapseOperands(others);
  }
  CasNode* pair = CasNewNode(kOpProduct, 0);
  CasAppendArg(pair, CasCollapseOperands(others));
  CasAppendArg(pair, CasCollapseOperands(exps));
  return pair;
}

// Part a is factor k, counted from 1, and part b the product of the others. Returns 0 unless both
// hold x, and writes *a and *b just on success, as new trees. For two factors k is ignored.
int CasSplitProductAt(const CasNode* p, const CasNode* x, CasNode** a, CasNode** b, uint32_t k, uint32_t n) {
  const CasNode* first = n == 2 ? CasArgOf(p, 0) : CasArgOf(p, k - 1);
  if (!CasHoldsVar(first, x)) return 0;
  if (n == 2) {
    if (!CasHoldsVar(CasArgOf(p, 1), x)) return 0;
    *a = CasCopyTree(CasArgOf(p, 0));
    *b = CasCopyTree(CasArgOf(p, 1));
    return 1;
  }
  CasNode* others = CasNewNode(kOpProduct, 0);
  for (uint32_t i = 0; i < n; ++i)
    if (i != k - 1) CasAppendArg(others, CasCopyTree(CasArgOf(p, i)));
  if (!CasHoldsVar(others, x)) {
    CasFreeTree(others);
    return 0;
  }
  *a = CasCopyTree(first);
  *b = CasEvaluate(others);
  return 1;
}

// Consumes a and b. The second order runs when the first gives null; its aFirst = false keeps the
// factors of the product term in their original sequence.
CasNode* CasIntegrateByParts(CasNode* a, CasNode* b, const CasNode* x, int keepRest) {
  CasNode* r = OneOrder(a, b, x, keepRest, true);
  if (r == nullptr) r = OneOrder(b, a, x, keepRest, false);
  CasFreeTree(a);
  CasFreeTree(b);
  return r;
}

// Scopes nest like a stack: a new one hides the outer memo until it is destroyed, so they must end
// in reverse order of creation.
CasByPartsMemoScope::CasByPartsMemoScope() : outer(g_memo), failed{} { g_memo = this; }

CasByPartsMemoScope::~CasByPartsMemoScope() {
  g_memo = outer;
  for (Failed& f : failed) {
    if (f.integrand == nullptr) continue;
    CasFreeTree(f.integrand);
    CasFreeTree(f.var);
  }
}

CasNode* CasTryIntegrationByParts(const CasNode* g, const CasNode* x, int* refused) {
  if (g_memo == nullptr) return TryByParts(g, x, refused);
  std::vector<uint32_t> before;
  // The state is taken before the attempt, both to look up earlier failures and to detect
  // afterwards whether the attempt changed it.
  CasCalculusMemoState(&before);
  if (KnownToFail(g, x, before)) {
    // What the attempt would leave: the mark set, the state unchanged.
    CasSetByPartsMark(1);
    if (refused != nullptr) *refused = 0;
    return nullptr;
  }
  int stopped = 0;
  CasNode* result = TryByParts(g, x, &stopped);
  if (refused != nullptr) *refused = stopped;
  CasByPartsMemoScope* memo = g_memo;
  std::vector<uint32_t> after;
  // A refusal by the depth limit is not a property of the integrand, so it is not recorded. Nor is
  // a failure that altered the state, since skipping a later attempt would lose that change.
  if (result == nullptr && stopped == 0 && CasTreeSize(g) <= kMemoNodes) CasCalculusMemoState(&after);
  if (result == nullptr && stopped == 0 && CasTreeSize(g) <= kMemoNodes && after == before) {
    CasNode* integrand = CasCopyTree(g);
    CasNode* var = CasCopyTree(x);
    // The slots are used as a ring: once all are filled, the next failure replaces the oldest one,
    // whose trees must be freed first.
    CasByPartsMemoScope::Failed& slot = memo->failed[memo->next];
    if (slot.integrand != nullptr) {
      CasFreeTree(slot.integrand);
      CasFreeTree(slot.var);
    }
    slot = {integrand, var, std::move(before)};
    memo->next = (memo->next + 1) % CasByPartsMemoScope::kEntries;
  }
  return result;
}

namespace {

CasNode* TryByParts(const CasNode* g, const CasNode* x, int* refused) {
  CasSetByPartsMark(1);
  if (refused != nullptr) *refused = 0;
  // The depth limit and the stricter rule for step functions, which allows them at depth 0 alone,
  // report through refused, so the caller can tell them from a genuine failure.
  if (CasByPartsDepth() >= kMaxByPartsDepth ||
      (CasByPartsDepth() >= 1 && CasTreeHasOpcode(g, kOpHeaviside))) {
    if (refused != nullptr) *refused = 1;
    return nullptr;
  }
  // A rational function is the rational method's whole domain: by parts
  // only trades it for logarithms times rational functions, whose
  // expansion can exhaust the heap.
  if (CasIsRationalIn(g, x)) return nullptr;
  CasNode* p = CasCopyTree(g);
  CasNode* k = SplitConstants(&p, x);
  p = CasMoveExpFactorsLast(p);
  CasNode* result = nullptr;
  if (p->opcode == kOpProduct && p->count >= 2) {
    const uint32_t n = p->count;
    // Each factor in turn is split from the rest until one split succeeds. The constant k is kept
    // out of the attempts and multiplied back into the result.
    for (uint32_t i = 1; i <= n && result == nullptr; ++i) {
      CasNode* a = nullptr;
      CasNode* b = nullptr;
      if (CasSplitProductAt(p, x, &a, &b, i, n)) {
        ByPartsStep step;
        if (CasNode* r = CasIntegrateByParts(a, b, x, 0)) result = CasMul(CasCopyTree(k), r);
      }
      // With two factors both orders have been tried by CasIntegrateByParts already, and a second
      // round would repeat the same split.
      if (n == 2) break;
    }
  }
  CasFreeTree(p);
  CasFreeTree(k);
  return result;
}

}  // namespace

// Rewrites P·Q^(−n) as (P/Q′)·(Q′·Q^(−n)), leaving the product unchanged while making the second
// part integrable by the power rule. For x·(x² + 1)^(−2), Q′ = 2x gives the parts 1/2 and 2x·(x² +
// 1)^(−2), the latter with antiderivative −1/(x² + 1). On 0 both parts are untouched.
int CasPrepareQuotientByParts(CasNode** a, CasNode** b, const CasNode* x) {
  const bool aPoly = IsVarPolynomial(*a, x) || !CasHoldsVar(*a, x);
  const bool bPoly = IsVarPolynomial(*b, x) || !CasHoldsVar(*b, x);
  // Exactly one part may be a polynomial or constant; otherwise it is not clear which one is the
  // power.
  if (aPoly == bPoly) return 0;
  CasNode** poly = aPoly ? a : b;
  CasNode** power = aPoly ? b : a;
  CasNode* q = *power;
  if (q->opcode != kOpPower || q->count != 2) return 0;
  const CasNode* e = CasArgOf(q, 1);
  // The exponent must lie below −1, since Q′/Q would integrate to a logarithm instead of a power
  // of Q.
  if (!CasIsNegative(e) || CasCompareMagnitudeWithOne(e) != 1) return 0;
  CasNode* dq = CasDerivative(CasCopyTree(CasArgOf(q, 0)), x);
  if (CasTreeHasOpcode(dq, kOpDiff)) {
    CasFreeTree(dq);
    return 0;
  }
  *poly = CasDiv(*poly, CasCopyTree(dq));
  *power = CasMul(*power, dq);
  return 1;
}

// Splits P·Q^(−n) into c0·Q·Q^(−n) and (P − c0·Q)·Q^(−n), c0 being the constant term of P. For P =
// x + 3 and Q = x² + 1, t1 has the numerator 3·(x² + 1) and t2 has x − 3x². Both outputs stay null
// when 0 is returned.
int CasSplitPolynomialOverPower(const CasNode* p, const CasNode* x, CasNode** t1, CasNode** t2) {
  *t1 = nullptr;
  *t2 = nullptr;
  if (p->opcode != kOpProduct || p->count != 2) return 0;
  for (int first = 0; first < 2; ++first) {
    const CasNode* poly = CasArgOf(p, first);
    const CasNode* other = CasArgOf(p, 1 - first);
    if (!IsVarPolynomial(poly, x) || IsVarPolynomial(other, x)) continue;
    if (other->opcode != kOpPower || other->count != 2 || !CasIsNegative(CasArgOf(other, 1))) return 0;
    const CasNode* q = CasArgOf(other, 0);
    if (!IsVarPolynomial(q, x)) return 0;
    CasNode* terms = CasPolynomialTerms(CasCopyTree(poly), x);
    const CasNode* last = terms->count > 0 ? CasArgOf(terms, terms->count - 1) : nullptr;
    // The term of lowest degree is expected last, as a pair of exponent and coefficient. A nonzero
    // exponent means P has no constant term, so there is nothing to split off.
    if (last == nullptr || !CasIsIntegerEqual(CasArgOf(last, 0), 0)) {
      CasFreeTree(terms);
      return 0;
    }
    CasNode* c0q = CasEvaluateExpanded(CasMul(CasCopyTree(CasArgOf(last, 1)), CasCopyTree(q)));
    CasFreeTree(terms);
    *t1 = CasMul(CasCopyTree(c0q), CasCopyTree(other));
    *t2 = CasMul(CasEvaluateExpanded(CasSub(CasCopyTree(poly), c0q)), CasCopyTree(other));
    return 1;
  }
  return 0;
}

// Consumes t and does not report failure: whatever cannot be integrated comes back as a held
// integral, with its constant factor in front.
CasNode* CasIntegrateTermByParts(CasNode* t, const CasNode* x) {
  CasSetByPartsMark(1);
  CasNode* k = nullptr;
  if (t->opcode == kOpProduct) k = SplitConstants(&t, x);
  t = CasMoveExpFactorsLast(t);
  if (t->opcode == kOpProduct && t->count >= 3) return HeldIntegral(t, x, k);
  CasNode* a;
  CasNode* b;
  bool apply;
  if (t->opcode == kOpProduct && t->count == 2) {
    a = CasCopyTree(CasArgOf(t, 0));
    b = CasCopyTree(CasArgOf(t, 1));
    // The return value is not needed here, because two factors go through integration by parts
    // whether or not Q′ was moved.
    CasPrepareQuotientByParts(&a, &b, x);
    apply = true;
  } else {
    // A single factor is paired with 1 and goes on just if the quotient step applied: (x² +
    // 1)^(−2) becomes 2x·(x² + 1)^(−2) times 1/(2x).
    a = CasCopyTree(t);
    b = CasIntOne();
    apply = CasPrepareQuotientByParts(&a, &b, x) != 0;
  }
  if (!apply) {
    CasFreeTree(a);
    CasFreeTree(b);
    return HeldIntegral(t, x, k);
  }
  CasNode* r;
  {
    ByPartsStep step;
    r = CasIntegrateByParts(a, b, x, 1);
  }
  // a and b were copies, so t is still intact for the held integral.
  if (r == nullptr) return HeldIntegral(t, x, k);
  CasFreeTree(t);
  if (k == nullptr) return r;
  return CasEvaluateExpanded(CasMul(k, r));
}
