// The commands factor, rFactor and factorOut, and integers factored into
// held products of prime powers (kept by the evaluator as 2^2·3 instead of
// being multiplied out again).
#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/factor/factor_radicals.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/rearranging/term_selection.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// The base when the exponent is 1, else the power wrapped in a group node.
CasNode* PairToFactor(const CasNode* pair) {
  std::vector<CasNode*> p = CasArgVector(pair);
  if (CasIsOne(p[1])) return CasCopyTree(p[0]);
  CasNode* power = CasNewBinaryRaw(kOpPower, CasCopyTree(p[0]), CasCopyTree(p[1]));
  power->flags |= kCasConstant;
  CasNode* group = CasNewNode(kOpGrouping, 0);
  CasAppendArg(group, power);
  group->flags |= kCasConstant;
  return group;
}

CasNode* FactorInteger(CasNode* integer, CasNode* (*factors)(const BigInt*)) {
  if (CasIsZero(integer)) return integer;
  BigInt* value = CasIntegerValue(integer);
  int negative = BigIntIsNegative(value);
  BigInt* magnitude = BigIntAbs(BigIntCopy(value));
  CasFreeTree(integer);
  CasNode* pairs = factors(magnitude);
  BigIntFree(magnitude);
  CasNode* held = CasFactorPairsToHeldProduct(pairs);
  if (!negative) return held;
  if (Op(held) == kOpInteger) return CasMul(CasNewInteger(-1), held);
  CasNode* product = CasNewBinaryRaw(kOpProduct, CasNewInteger(-1), held);
  product->flags |= kCasConstant;
  return product;
}

// (e/f)·f as an unevaluated product, the quotient expanded; in Assistant
// mode the quotient is a literal division left to the light evaluation.
// Consumes e; f is only read.
CasNode* FactorOutOf(CasNode* e, const CasNode* f) {
  CasNode* q = nullptr;
  if (CasGetAssistantMode())
    q = CasEvaluateAssistant(CasNewBinaryRaw(kOpDivision, e, CasCopyTree(f)));
  else
    q = CasEvaluate(CasEvaluateExpanded(CasDiv(e, CasCopyTree(f))));
  CasNode* product = CasNewBinaryRaw(kOpProduct, q, CasCopyTree(f));
  // The kept form is put in display order here: a printer that keeps kept
  // forms as they stand (a statement's result) shows 2·(x+2), not (x+2)·2.
  if (!CasGetAssistantMode()) product = CasDisplayForm(product, 1);
  product->flags |= kCasHold;
  return product;
}

}  // namespace

CasNode* CasFactorPairsToHeldProduct(CasNode* pairs) {
  std::vector<CasNode*> list = CasArgVector(pairs);
  CasNode* result = nullptr;
  if (list.empty()) {
    result = CasNewInteger(1);
  } else if (list.size() == 1) {
    result = PairToFactor(list[0]);
  } else {
    result = CasNewNode(kOpHeldProduct, 0);
    for (const CasNode* pair : list) CasAppendArg(result, PairToFactor(pair));
    result->flags |= kCasConstant;
  }
  CasFreeTree(pairs);
  return result;
}

CasNode* CasFactorIntegerFull(CasNode* integer) { return FactorInteger(integer, CasFactorBeyondTable); }
CasNode* CasFactorIntegerTable(CasNode* integer) { return FactorInteger(integer, CasFactorInteger); }

namespace {

// The argument of factor or rFactor, approximated in Decimal mode unless it
// holds pi or e.
CasNode* CommandArgument(CasNode* node) {
  CasNode* e = CasPopFirstArg(node);
  CasFreeTree(node);
  if (CasGetDecimalMode() == 1 && !CasTreeHasOpcode2(e, kOpPi, kOpEuler)) e = CasApproximateTree(e);
  return e;
}

}  // namespace

CasNode* CasEvalFactor(CasNode* node) {
  if (CasScreenUnaryAllRelations(&node)) return node;
  CasNode* e = CommandArgument(node);
  CasNode* r = nullptr;
  {
    CasFactorCommandScope scope(1);
    r = CasFactorDriver(e, 1);
  }
  return CasCombineLogs(r);
}

CasNode* CasEvalRFactor(CasNode* node) {
  if (CasScreenUnaryAllRelations(&node)) return node;
  return CasRFactor(CommandArgument(node), 1);
}

CasNode* CasRFactor(CasNode* e, uint32_t thorough) {
  if (!CasIsExpanded(e)) e = CasToCommonDenominator(e);
  CasNode *n = nullptr, *d = nullptr;
  CasSplitFraction(e, &n, &d);
  bool realN = CasIsRealNumber(n) != 0, realD = CasIsRealNumber(d) != 0;
  if (!realN || realD) n = CasRFactorPart(n, thorough);
  if (!realD || realN) d = CasRFactorPart(d, thorough);
  if (Op(d) == kOpInteger && CasIsOne(d)) {
    CasFreeTree(d);
    return CasReleaseHeldAtoms(n);
  }
  return CasReleaseHeldAtoms(CasDiv(n, d));
}

CasNode* CasEvalFactorOut(CasNode* node) {
  if (node->count != 2) return CasFailWith(node, kCasErrArgumentCount);
  if (CasIsNonAlgebraic(CasArgVector(node)[1])) return CasFailWith(node, kCasErrWrongArgumentType);
  if (CasScreenBinaryEq(&node)) return node;
  std::vector<CasNode*> args = CasArgVector(node);
  if (CasIsZero(args[1])) return CasFreeAndResultWord(node, kCasResultUndefined);
  CasNode* e = CasCopyTree(args[0]);
  CasNode* f = CasCopyTree(args[1]);
  CasFreeTree(node);
  CasNode* r = nullptr;
  if (CasIsRelation(e)) {
    // Each side of an inequality (or ≠) becomes (side/f)·f; the relation is
    // kept unevaluated.
    std::vector<CasNode*> sides = CasArgVector(e);
    r = CasNewBinaryRaw(e->opcode, FactorOutOf(CasCopyTree(sides[0]), f), FactorOutOf(CasCopyTree(sides[1]), f));
    CasFreeTree(e);
  } else {
    r = CasDisplayForm(CasSortForDisplay(FactorOutOf(e, f)), 0);
  }
  CasFreeTree(f);
  r->flags |= kCasHold;
  return r;
}
