// The absolute-value method of solve: an expression holding |w| is solved
// as the two expressions with |w| replaced by -w and by w, each of whose
// solutions the final check of solve tests against the original. The case
// where one of the two vanishes identically (the equation holds on a half
// line) is solved as an inequality.
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/polynomial/held_atoms.h"
#include "algebra/polynomial/polynomial_terms.h"
#include "algebra/polynomial/solve_methods.h"
#include "algebra/polynomial/term_lists.h"
#include "algebra/core/evaluation/sign_functions.h"

namespace {

// minus or plus (both consumed) is zero: the equation holds on the half line
// minus ≥ plus, the side that is not zero taken with a positive leading
// coefficient. Its solutions go to *s.
void SolveHalfLine(CasNode* minus, CasNode* plus, const CasNode* variable, CasNode** s) {
  CasNode*& other = CasIsZero(minus) ? plus : minus;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(other), variable);
  CasNode* lead = CasTermsLeadingCoefficient(terms);
  if (CasHasLeadingMinus(lead)) other = CasMul(CasIntMinusOne(), other);
  CasFreeTree(lead);
  CasFreeTree(terms);
  const uint32_t raise37 = CasGetKernelComplexFlag() != 0 && CasGetKernelFlag37() == 0;
  if (raise37) CasSetKernelFlag37(1);
  CasNode* r = CasSolveInequality(CasNewBinaryRaw(kOpGreaterEqual, minus, plus), variable);
  if (raise37) CasSetKernelFlag37(0);
  if (r->opcode == kOpList)
    *s = CasConcatArgs(*s, r);
  else
    CasAppendArg(*s, r);
}

}  // namespace

int CasAbsKernelsAreReal(const CasNode* kernels) {
  bool any = false;
  if (kernels != nullptr && kernels->opcode == kOpList)
    for (uint32_t i = 0; i < kernels->count && !any; ++i)
      any = CasGetArg(const_cast<CasNode*>(kernels), i)->opcode == kOpAbs;
  if (!any) return 0;
  return CasGetKernelComplexFlag() == 0 || CasGetKernelFlag37() != 0 ? 1 : 0;
}

void CasSolveAbsKernels(CasNode* expression, const CasNode* variable, CasNode** fresh, CasNode** s,
                        uint32_t* nonPolynomial) {
  CasNode* kernels = CasKernelsContaining(expression, variable);
  bool rewritten = false;
  for (uint32_t i = 0; kernels != nullptr && i < kernels->count; ++i) {
    const CasNode* k = CasGetArg(kernels, i);
    if (k->opcode != kOpAbs || k->count != 1) continue;
    const CasNode* w = CasFirstArg(k);
    CasNode* minusW = CasMul(CasIntMinusOne(), CasCopyTree(w));
    CasNode* minus = CasSubstituteExact(CasCopyTree(expression), k, minusW);
    CasNode* plus = CasSubstituteExact(CasCopyTree(expression), k, w);
    CasFreeTree(minusW);
    if (CasIsZero(minus) || CasIsZero(plus)) {
      CasFreeTree(kernels);
      SolveHalfLine(minus, plus, variable, s);
      *nonPolynomial = 1;
      CasFreeTree(expression);
      return;
    }
    CasAppendArg(*fresh, minus);
    CasAppendArg(*fresh, plus);
    rewritten = true;
  }
  CasFreeTree(kernels);
  if (rewritten) {
    *nonPolynomial = 1;
    CasFreeTree(expression);
  } else {
    CasAppendArg(*fresh, CasNewBinaryRaw(kOpEqual, expression, CasIntZero()));
  }
}

int CasSolveAbsKernelPolynomial(CasNode* terms, CasNode* kernel, const CasNode* variable, CasNode** w1,
                                uint32_t* nonPolynomial) {
  (void)variable;
  if (kernel == nullptr || kernel->opcode != kOpAbs || kernel->count != 1) return 0;
  if (CasGetKernelComplexFlag() != 0 && CasGetKernelFlag37() == 0) return 0;
  const CasNode* w = CasFirstArg(kernel);
  CasNode* minusW = CasMul(CasIntMinusOne(), CasCopyTree(w));
  CasAppendArg(*w1, CasPolynomialFromTerms(CasCopyTree(terms), minusW));
  CasAppendArg(*w1, CasPolynomialFromTerms(terms, CasCopyTree(w)));
  CasFreeTree(kernel);
  *nonPolynomial = 1;
  return 1;
}
