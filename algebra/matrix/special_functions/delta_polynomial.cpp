// delta of a polynomial: delta(p(x)) for p of degree 2 to 10 is the sum over
// the simple real roots r of p of delta(x − r)/abs(p'(r)); 0 when p has no
// real root; unchanged for a multiple root or roots solve cannot write as
// x = r.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/polynomial/solve/solve.h"

namespace {

constexpr int32_t kMaxPolynomialDegree = 10;

// The real simple roots of the solution list (only read), or null when one
// is not of the form x = r or is a multiple root. *none is set when no real
// root is left.
CasNode* SimpleRealRoots(const CasNode* solutions, const CasNode* x, const CasNode* dp, bool* none) {
  CasNode* roots = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < solutions->count; ++i) {
    const CasNode* s = CasGetArg(const_cast<CasNode*>(solutions), i);
    if (CasTreeHasOpcode(s, kOpComplex)) continue;
    if (s->opcode != kOpEqual || !CasTreesEqual(CasFirstArg(s), x)) {
      CasFreeTree(roots);
      return nullptr;
    }
    const CasNode* r = CasGetArg(const_cast<CasNode*>(s), 1);
    CasNode* slope = CasEvaluate(CasSubstituteValue(CasCopyTree(dp), x, CasCopyTree(r)));
    bool simple = !CasIsZero(slope);
    CasFreeTree(slope);
    if (!simple) {
      CasFreeTree(roots);
      return nullptr;
    }
    roots = CasAppendArg(roots, CasCopyTree(r));
  }
  *none = roots->count == 0;
  return roots;
}

}  // namespace

CasNode* CasDeltaOfPolynomial(CasNode* delta, const CasNode* x) {
  if (delta->opcode != kOpDelta || delta->count < 1) return delta;
  if (delta->count == 2 && !CasIsZero(CasGetArg(delta, 1))) return delta;
  const CasNode* p = CasFirstArg(delta);
  if (!CasIsPolynomialIn(p, x)) return delta;
  int32_t degree = CasPolynomialDegree(p, x);
  if (degree < 2 || degree > kMaxPolynomialDegree) return delta;
  CasNode* solutions = nullptr;
  CasNode* dp = nullptr;
  {
    // Complex roots are solved for and dropped, so that no real root is
    // mistaken for a failure to solve; the mode is restored on every exit.
    CasComplexModeScope complex(1);
    solutions = CasSolve(CasCopyTree(p), x);
    dp = CasEvaluate(CasDerivative(CasCopyTree(p), x));
  }
  CasNode* result = nullptr;
  if (solutions->opcode == kOpList) {
    bool none = false;
    CasNode* roots = SimpleRealRoots(solutions, x, dp, &none);
    if (roots != nullptr && none) {
      result = CasIntZero();
    } else if (roots != nullptr) {
      result = CasIntZero();
      for (uint32_t i = 0; i < roots->count; ++i) {
        const CasNode* r = CasGetArg(roots, i);
        CasNode* slope = CasEvaluate(CasSubstituteValue(CasCopyTree(dp), x, CasCopyTree(r)));
        CasNode* at = CasEvalDelta(CasNewUnary(kOpDelta, CasSub(CasCopyTree(x), CasCopyTree(r))));
        result = CasAdd(result, CasDiv(at, CasApplyUnary(kOpAbs, slope)));
      }
      if (CasIsZero(result)) {
        CasFreeTree(result);
        result = nullptr;
      }
    }
    if (roots != nullptr) CasFreeTree(roots);
  }
  CasFreeTree(solutions);
  CasFreeTree(dp);
  if (result == nullptr) return delta;
  CasFreeTree(delta);
  return result;
}
