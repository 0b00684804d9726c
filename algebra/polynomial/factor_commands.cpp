// The commands factor, rFactor and factorOut, and integers factored into
// held products of prime powers (kept by the evaluator as 2^2·3 instead of
// being multiplied out again).
#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/integer_factors.h"
#include "algebra/polynomial/combine_logs.h"
#include "algebra/polynomial/factor_driver.h"
#include "algebra/polynomial/term_selection.h"

namespace {

uint8_t Op(const CasNode* n) { return n->opcode; }

// The base when the exponent is 1, else the power wrapped in a group node.
CasNode* PairToFactor(const CasNode* pair) {
  // The pair holds base and exponent, and both are copied, so it stays with its owner: [3, 1]
  // gives a plain 3, [2, 2] the grouped power 2^2.
  std::vector<CasNode*> p = CasArgVector(pair);
  if (CasIsOne(p[1])) return CasCopyTree(p[0]);
  CasNode* power = CasNewBinaryRaw(kOpPower, CasCopyTree(p[0]), CasCopyTree(p[1]));
  power->flags |= kCasConstant;
  CasNode* group = CasNewNode(kOpGrouping, 0);
  CasAppendArg(group, power);
  group->flags |= kCasConstant;
  return group;
}

// Consumes the integer and factors only its magnitude; the sign is put back at the end. Zero goes
// straight back, since it has no prime factorisation.
CasNode* FactorInteger(CasNode* integer, CasNode* (*factors)(const BigInt*)) {
  if (CasIsZero(integer)) return integer;
  BigInt* value = CasIntegerValue(integer);
  int negative = BigIntIsNegative(value);
  // The sign is read and the magnitude copied before the integer's tree is freed.
  BigInt* magnitude = BigIntAbs(BigIntCopy(value));
  CasFreeTree(integer);
  CasNode* pairs = factors(magnitude);
  BigIntFree(magnitude);
  CasNode* held = CasFactorPairsToHeldProduct(pairs);
  if (!negative) return held;
  // A magnitude that comes back as a plain integer, such as 7, takes the sign by multiplication
  // and gives −7. For −12 the pairs [2, 2] and [3, 1] give a held 2^2·3, which goes under a raw
  // product with −1 so that the powers stay visible.
  if (Op(held) == kOpInteger) return CasMul(CasNewInteger(-1), held);
  CasNode* product = CasNewBinaryRaw(kOpProduct, CasNewInteger(-1), held);
  product->flags |= kCasConstant;
  return product;
}

}  // namespace

CasNode* CasFactorPairsToHeldProduct(CasNode* pairs) {
  std::vector<CasNode*> list = CasArgVector(pairs);
  CasNode* result = nullptr;
  if (list.empty()) {
    // No pairs mean an empty product, so the result is 1.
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

CasNode* CasEvalFactor(CasNode* node) {
  if (CasScreenUnaryAllRelations(&node)) return node;
  // Detached first, so that freeing the command node leaves the argument alive.
  CasNode* e = CasPopFirstArg(node);
  CasFreeTree(node);
  return CasCombineLogs(CasFactorDriver(e, 1));
}

// The radical methods come with rFactor's own engine; until then rFactor
// factors over the integers like factor.
CasNode* CasEvalRFactor(CasNode* node) { return CasEvalFactor(node); }

CasNode* CasEvalFactorOut(CasNode* node) {
  if (node->count != 2) return CasFailWith(node, kCasErrArgumentCount);
  // Reads the second argument, so the count has to be checked before this.
  if (CasIsNonAlgebraic(CasArgVector(node)[1])) return CasFailWith(node, kCasErrWrongArgumentType);
  if (CasScreenBinaryEq(&node)) return node;
  // Fetched only now because screening gets the address of node and may have replaced it.
  std::vector<CasNode*> args = CasArgVector(node);
  if (CasIsZero(args[1])) return CasFreeAndResultWord(node, kCasResultUndefined);
  CasNode* e = CasCopyTree(args[0]);
  CasNode* f = CasCopyTree(args[1]);
  CasFreeTree(node);
  // The division gets a copy of f because f itself becomes the second factor: 2·x + 4 with 2 gives
  // the quotient x + 2 and the product (x + 2)·2.
  CasNode* q = CasEvaluate(CasEvaluateExpanded(CasDiv(e, CasCopyTree(f))));
  CasNode* r = CasNewBinaryRaw(kOpProduct, q, f);
  r = CasDisplayForm(r, 0);
  r->flags |= kCasHold;
  return r;
}
