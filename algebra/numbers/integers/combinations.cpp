// nCr = n!/(r!·(n − r)!) and nPr = n!/(n − r)!, computed with the factorial
// operator in Algebra mode; in Assistant mode shown as the held quotient of
// the factorials without computing them.
#include "algebra/numbers/integers/combinations.h"

#include "algebra/calculus/derivatives/factorial.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/exact/approximation.h"

namespace {

bool IsWord(const CasNode* n) { return n != nullptr && n->opcode == kOpResultWord; }

// x! through the factorial operator; consumes x.
CasNode* Factorial(CasNode* x) { return CasFactorial(CasNewUnary(kOpFactorial, x)); }

// The argument check shared by both commands: 1 when *slot holds the answer
// (an error word or the command applied element by element); otherwise the
// exact arguments are handed out and the node is freed.
int Prepare(CasNode** slot, CasNode** n, CasNode** r) {
  if (CasScreenBinaryNoRelation(slot)) return 1;
  // Only the arguments are made exact: the whole node made exact would be
  // evaluated again and come back as the command's value, not as the node.
  CasNode* node = CasArgsRealsToFractions(slot);
  if (node->opcode == kOpResultWord) return 1;
  CasSplitBinary(node, n, r);
  return 0;
}

}  // namespace

CasNode* CasEvalNCr(CasNode* node) {
  if (node->count != 2) return CasFailWith(node, kCasErrArgumentCount);
  CasNode *n = nullptr, *r = nullptr;
  if (Prepare(&node, &n, &r)) return node;
  if (CasGetAssistantMode() != 0) {
    CasNode* difference = CasNewBinaryRaw(kOpSubtraction, CasCopyTree(n), CasCopyTree(r));
    CasNode* denominator = CasNewBinaryRaw(kOpProduct, CasNewUnary(kOpFactorial, r), CasNewUnary(kOpFactorial, difference));
    return CasNewBinaryRaw(kOpDivision, CasNewUnary(kOpFactorial, n), CasEvaluateAssistant(denominator));
  }
  CasNode* d = Factorial(CasSub(CasCopyTree(n), CasCopyTree(r)));
  if (IsWord(d)) {
    CasFreeTree(n);
    CasFreeTree(r);
    return d;
  }
  CasNode* a = Factorial(n);
  if (IsWord(a)) {
    CasFreeTree(d);
    CasFreeTree(r);
    return a;
  }
  CasNode* b = Factorial(r);
  if (IsWord(b)) {
    CasFreeTree(a);
    CasFreeTree(d);
    return b;
  }
  return CasDiv(a, CasMul(b, d));
}

CasNode* CasEvalNPr(CasNode* node) {
  if (node->count != 2) return CasFailWith(node, kCasErrArgumentCount);
  CasNode *n = nullptr, *r = nullptr;
  if (Prepare(&node, &n, &r)) return node;
  if (CasGetAssistantMode() != 0) {
    CasNode* difference = CasNewBinaryRaw(kOpSubtraction, CasCopyTree(n), r);
    return CasNewBinaryRaw(kOpDivision, CasNewUnary(kOpFactorial, n),
                           CasEvaluateAssistant(CasNewUnary(kOpFactorial, difference)));
  }
  CasNode* d = Factorial(CasSub(CasCopyTree(n), r));
  if (IsWord(d)) {
    CasFreeTree(n);
    return d;
  }
  CasNode* a = Factorial(n);
  if (IsWord(a)) {
    CasFreeTree(d);
    return a;
  }
  return CasDiv(a, d);
}
