// Stand-in for the approximation pass and the conversion of decimals to
// fractions, until they arrive: CasRealsToFractions makes only integral
// decimals exact (into integers), other decimals stay. The approximation:
// integers and fractions become decimals, pi and e their 15-digit values; a sum, product
// or power whose arguments all became decimals is computed in decimal (a
// failed step gives its result word); every other node keeps its opcode
// with its arguments approximated.
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/approximation.h"
#include "algebra/numbers/bigint_real.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/kernel_real.h"
#include "algebra/polynomial/exact_fraction.h"

namespace {

CasNode* Real(const OBCD& x, uint32_t status, CasNode* old) {
  CasFreeTree(old);
  return status == 0 ? CasNewReal(x) : CasNewResultWord(static_cast<uint16_t>(status));
}

bool AllReal(const CasNode* n) {
  if (n->opcode == kOpResultWord || !CasHasArgs(n)) return false;
  if (CasFirstArg(n) == nullptr || CasFirstArg(n)->opcode != kOpReal) return false;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (CasCellItem(c) == nullptr || CasCellItem(c)->opcode != kOpReal) return false;
  return true;
}

CasNode* Approximate(CasNode* t) {
  if (t == nullptr || t->opcode == kOpReal || t->opcode == kOpVariable || t->opcode == kOpString) return t;
  uint32_t status = 0;
  OBCD x;
  if (t->opcode == kOpInteger) {
    BigIntToReal(&x, BigIntCopy(CasIntegerValue(t)), &status);
    return Real(x, status, t);
  }
  if (t->opcode == kOpFraction) {
    CasRatToReal(&x, BigIntCopy(CasIntegerValue(CasFirstArg(t))),
                 BigIntCopy(CasIntegerValue(CasCellItem(CasRestCells(t)))), &status);
    return Real(x, status, t);
  }
  if (t->opcode == kOpPi || t->opcode == kOpEuler) return Real(CasRealValue(CasFirstArg(t)), 0, t);
  if (!CasHasArgs(t) || t->opcode == kOpResultWord || t->opcode == kOpInfinity) return t;
  CasDepthGuard guard;
  t->first = CasRefOf(Approximate(CasFirstArg(t)));
  for (CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(Approximate(CasCellItem(c)));
  if (!AllReal(t)) return t;
  if (t->opcode == kOpSum || t->opcode == kOpProduct) {
    x = CasRealValue(CasFirstArg(t));
    for (const CasArgCell* c = CasRestCells(t); status == 0 && c != nullptr; c = CasCellNext(c)) {
      if (t->opcode == kOpSum)
        CasRealAddChecked(&x, x, CasRealValue(CasCellItem(c)), &status);
      else
        CasRealMultiplyChecked(&x, x, CasRealValue(CasCellItem(c)), &status);
    }
    return Real(x, status, t);
  }
  if (t->opcode == kOpPower && t->count == 2) {
    CasRealPowerChecked(&x, CasRealValue(CasFirstArg(t)), CasRealValue(CasCellItem(CasRestCells(t))), &status);
    return Real(x, status, t);
  }
  return t;
}

}  // namespace

CasNode* CasApproximateTree(CasNode* tree) { return Approximate(tree); }

CasNode* CasRealsToFractions(CasNode* tree) { return CasIntegralRealsToExact(tree); }
