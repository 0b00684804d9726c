// The approximation pass (numbers, pi and e become decimals; sums, products
// and powers whose arguments all became decimals are computed in decimal)
// and the conversion of decimals back to exact rationals, with the approx
// and toFrac command handlers.
#include "algebra/numbers/approximation.h"

#include "algebra/core/evaluation/evaluator.h"
#include <initializer_list>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/bigint_real.h"
#include "algebra/numbers/kernel_real.h"
#include "algebra/polynomial/exact_fraction.h"

namespace {

uint8_t Op(const CasNode* n) { return n != nullptr ? n->opcode : 0; }

CasNode* Real(const OBCD& x, uint32_t status, CasNode* old) {
  CasFreeTree(old);
  return status == 0 ? CasNewReal(x) : CasNewResultWord(static_cast<uint16_t>(status));
}

bool AllReal(const CasNode* n) {
  if (CasFirstArg(n) == nullptr || CasFirstArg(n)->opcode != kOpReal) return false;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (CasCellItem(c) == nullptr || CasCellItem(c)->opcode != kOpReal) return false;
  return true;
}

// The first argument that became a result word holding an error, if any.
CasNode* ErrorArg(const CasNode* n) {
  if (CasFirstArg(n) != nullptr && Op(CasFirstArg(n)) == kOpResultWord && CasFirstErrorCode(CasFirstArg(n)) != 0)
    return CasFirstArg(n);
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (Op(CasCellItem(c)) == kOpResultWord && CasFirstErrorCode(CasCellItem(c)) != 0) return CasCellItem(c);
  return nullptr;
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
  CasBreakCheck();
  // Grouping and held nodes are dropped and their content approximated.
  if ((t->opcode == kOpGrouping || t->opcode == kOpHeld) && t->count == 1)
    return Approximate(CasUnwrapFirstArg(t));
  if (t->opcode == kOpPower && t->count == 2) {
    // An integer exponent stays exact unless the base became a decimal.
    t->first = CasRefOf(Approximate(CasFirstArg(t)));
    CasArgCell* e = CasRestCells(t);
    if (Op(CasCellItem(e)) != kOpInteger || Op(CasFirstArg(t)) == kOpReal)
      e->item = CasRefOf(Approximate(CasCellItem(e)));
  } else {
    t->first = CasRefOf(Approximate(CasFirstArg(t)));
    for (CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(Approximate(CasCellItem(c)));
  }
  if (CasNode* word = ErrorArg(t)) {
    CasNode* copy = CasCopyTree(word);
    CasFreeTree(t);
    return copy;
  }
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

// Every decimal outside pi, e and finCalc made exact; *changed set when one was.
CasNode* ToFractions(CasNode* t, int* changed) {
  if (t == nullptr) return t;
  if (t->opcode == kOpReal) {
    *changed = 1;
    return CasRealToFraction(t);
  }
  if (!CasHasArgs(t) || t->opcode == kOpPi || t->opcode == kOpEuler || t->opcode == kOpFinCalc ||
      t->opcode == kOpResultWord || t->opcode == kOpString)
    return t;
  CasDepthGuard guard;
  t->first = CasRefOf(ToFractions(CasFirstArg(t), changed));
  for (CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(ToFractions(CasCellItem(c), changed));
  return t;
}

CasNode* ZeroTiny(CasNode* t) {
  if (t == nullptr) return t;
  if (t->opcode == kOpReal) {
    if (CasRealIsBelowMicro(CasRealValue(t))) {
      CasFreeTree(t);
      return CasRealZero();
    }
    return t;
  }
  if (!CasHasArgs(t) || t->opcode == kOpResultWord || t->opcode == kOpString) return t;
  CasDepthGuard guard;
  t->first = CasRefOf(ZeroTiny(CasFirstArg(t)));
  for (CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(ZeroTiny(CasCellItem(c)));
  // A complex number is formed again, so a vanished imaginary part leaves a real.
  return t->opcode == kOpComplex ? CasEvaluate(t) : t;
}

}  // namespace

CasNode* CasApproximateTree(CasNode* tree) { return Approximate(tree); }

CasNode* CasRealsToFractions(CasNode* tree) {
  int changed = 0;
  tree = ToFractions(tree, &changed);
  return changed && tree != nullptr && CasHasArgs(tree) ? CasEvaluate(tree) : tree;
}

CasNode* CasZeroTinyReals(CasNode* tree) { return ZeroTiny(tree); }

CasNode* CasApproxCommand(CasNode* node) {
  if (node->count != 1) return node;
  return CasApproximateTree(CasUnwrapFirstArg(node));
}

CasNode* CasToFracCommand(CasNode* node) {
  if (node->count != 1) return node;
  CasNode* arg = CasUnwrapFirstArg(node);
  if (Op(arg) == kOpReal) return CasRealToFraction(arg);
  return CasRealsToFractions(arg);
}

namespace {

bool HoldsReal(const CasNode* t) { return CasTreeHasOpcode(t, kOpReal) != 0; }

// Decimals made exact without evaluating: the input is evaluated afterwards.
CasNode* ExactDecimals(CasNode* t) {
  int changed = 0;
  return ToFractions(t, &changed);
}

}  // namespace

CasNode* CasExactifyInput(CasNode* x) {
  if (x == nullptr || !HoldsReal(x)) return x;
  bool matrixDecomposition = x->opcode == kOpQR || x->opcode == kOpLU;
  if (CasGetDecimalMode() == 1) {
    // Commands that work on exact values get them even in Decimal mode.
    bool exactCommand = matrixDecomposition || x->opcode == kOpJudge;
    for (uint8_t op : {kOpPolar, kOpSignum, kOpFrac, kOpLcm, kOpGcd, kOpLim, kOpCollect, kOpCollectForm2, kOpSolve})
      exactCommand = exactCommand || CasTreeHasOpcode(x, op) != 0;
    return exactCommand ? ExactDecimals(x) : x;
  }
  // An input holding approx is an approximate evaluation.
  if (CasGetApproxFlag() != 0 || CasTreeHasOpcode(x, kOpApprox) != 0) return matrixDecomposition ? ExactDecimals(x) : x;
  return ExactDecimals(x);
}
