// The approximation pass (numbers, pi and e become decimals; sums, products
// and powers whose arguments all became decimals are computed in decimal,
// other changed nodes evaluated again) in its modes: the approx command,
// the final pass of an approximate calculation that keeps held forms and
// marks its leaves final, and the light pass of Decimal mode that leaves pi
// and e exact. Also the conversion of decimals back to exact rationals, the
// number mode of a calculation's input, and the approx and toFrac handlers.
#include "algebra/numbers/exact/approximation.h"

#include <initializer_list>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/terms/exact_fraction.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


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

constexpr uint8_t kModeFinal = 1;
constexpr uint8_t kModeInsideHeld = 2;
constexpr uint8_t kModeLight = 255;

CasNode* MarkFinal(CasNode* t) {
  t->flags |= kCasFinal;
  return t;
}

// Sums, products and powers whose arguments all became decimals are
// computed at once.
CasNode* ComputeDecimals(CasNode* t) {
  uint32_t status = 0;
  OBCD x;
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
  CasRealPowerChecked(&x, CasRealValue(CasFirstArg(t)), CasRealValue(CasCellItem(CasRestCells(t))), &status);
  return Real(x, status, t);
}

bool ReevaluatedOpcode(uint8_t op) {
  return (op >= kOpList && op <= kOpArcTanh) || op == kOpNegation || op == kOpSubtraction || op == kOpDivision ||
         op == kOpDisplayPower || op == kOpMatrix;
}

// Whether a changed node is computed again: never under the raw-display
// flag; in mode 0, and in mode 1 outside Assistant mode.
bool Recompute(uint8_t mode, bool changed) {
  if (!changed || CasGetRawDisplay() != 0) return false;
  return mode == 0 || (mode == kModeFinal && CasGetAssistantMode() == 0);
}

CasNode* Approximate(CasNode* t, bool* changed, uint8_t mode);

// Every argument approximated in turn; an argument that became an error
// word makes a copy of it the answer (through *word).
bool ApproximateArgs(CasNode* t, bool* changed, uint8_t mode, CasNode** word) {
  bool any = false;
  bool c = false;
  t->first = CasRefOf(Approximate(CasFirstArg(t), &c, mode));
  any = any || c;
  for (CasArgCell* cell = CasRestCells(t); cell != nullptr; cell = CasCellNext(cell)) {
    c = false;
    cell->item = CasRefOf(Approximate(CasCellItem(cell), &c, mode));
    any = any || c;
  }
  *changed = *changed || any;
  if (CasNode* error = ErrorArg(t)) *word = CasCopyTree(error);
  return any;
}

CasNode* ReplaceByWord(CasNode* t, CasNode* word) {
  CasFreeTree(t);
  return word;
}

// In Complex mode, a negative decimal to a decimal exponent that is no
// integer: |x|^y·e^(iπy) = |x|^y·cos(πy) + i·|x|^y·sin(πy), with y taken
// modulo 2 first so that the angle keeps its digits.
CasNode* ComplexPowerOfNegative(CasNode* t) {
  const OBCD x = CasRealValue(CasFirstArg(t));
  const OBCD y = CasRealValue(CasCellItem(CasRestCells(t)));
  uint32_t status = 0;
  OBCD magnitude, m, half, turns, angle, pi, c, sn, re, im, two;
  CasRealPowerChecked(&m, *CasRealNegate(&magnitude, x), y, &status);
  CasRealFromInt16(2, &two);
  CasRealDivideChecked(&half, y, two, &status);
  CasRealFloor(&turns, half);
  CasRealSubtractChecked(&half, half, turns, &status);  // y/2 modulo 1
  CasRealMultiplyChecked(&turns, half, two, &status);    // y modulo 2
  CasRealMultiplyChecked(&angle, turns, *CasRealPi(&pi), &status);
  CasRealCosChecked(&c, angle, &status);
  CasRealSinChecked(&sn, angle, &status);
  OBCD quarter;
  CasRealMultiplyChecked(&quarter, turns, two, &status);
  if (CasRealSignum(*CasRealFracPart(&magnitude, quarter)) == 0) CasRealFromInt16(0, &c);  // y ≡ 1/2 or 3/2
  CasRealMultiplyChecked(&re, m, c, &status);
  CasRealMultiplyChecked(&im, m, sn, &status);
  CasFreeTree(t);
  if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
  return CasNewComplexReal(re, im);
}

bool IsNegativeToFraction(const CasNode* t) {
  OBCD frac;
  return CasRealSignum(CasRealValue(CasFirstArg(t))) < 0 &&
         CasRealSignum(*CasRealFracPart(&frac, CasRealValue(CasCellItem(CasRestCells(t))))) != 0;
}

CasNode* ApproximatePower(CasNode* t, bool* changed, uint8_t mode) {
  bool squareRoot = CasIsOneHalf(CasCellItem(CasRestCells(t))) != 0;
  bool c = false;
  t->first = CasRefOf(Approximate(CasFirstArg(t), &c, mode));
  CasArgCell* e = CasRestCells(t);
  // An integer exponent stays exact unless the base became a decimal
  // (outside the final pass).
  bool ce = false;
  if (Op(CasCellItem(e)) != kOpInteger || (mode != kModeFinal && Op(CasFirstArg(t)) == kOpReal))
    e->item = CasRefOf(Approximate(CasCellItem(e), &ce, mode));
  *changed = *changed || c || ce;
  if (CasNode* error = ErrorArg(t)) return ReplaceByWord(t, CasCopyTree(error));
  if (AllReal(t) && CasGetComplexMode() == 2 && IsNegativeToFraction(t)) return ComplexPowerOfNegative(t);
  if (AllReal(t)) return ComputeDecimals(t);
  bool again = squareRoot || (CasGetRawDisplay() == 0 && (c || ce) &&
                              (mode != kModeFinal || CasGetAssistantMode() == 0));
  if (!again) return t;
  t->flags &= static_cast<uint8_t>(~kCasFinal);
  return CasApplyOperator(t);
}

// abs of a real number is taken; anything else keeps the node.
CasNode* ApproximateAbs(CasNode* t, bool* changed, uint8_t mode) {
  CasNode* word = nullptr;
  ApproximateArgs(t, changed, mode, &word);
  if (word != nullptr) return ReplaceByWord(t, word);
  CasNode* a = CasFirstArg(t);
  if (Op(a) == kOpResultWord) return ReplaceByWord(t, CasCopyTree(a));
  if (!CasIsRealNumber(a)) return t;
  a = CasUnwrapFirstArg(t);
  return CasIsNegativeNumber(a) ? CasNegateNumber(a) : a;
}

// Only the first argument (the expression of diff, ∫, lim, taylor, Π, δ).
CasNode* ApproximateFirstOnly(CasNode* t, bool* changed, uint8_t mode) {
  t->first = CasRefOf(Approximate(CasFirstArg(t), changed, mode));
  if (Op(CasFirstArg(t)) == kOpResultWord && CasFirstErrorCode(CasFirstArg(t)) != 0)
    return ReplaceByWord(t, CasCopyTree(CasFirstArg(t)));
  return t;
}

// A factor of a product that is a quotient of integers, p/q or q^(-1): its
// numerator and denominator as decimals. A product divides by q instead of
// multiplying by the rounded 1/q, so that a/3 is a correctly rounded
// quotient and not one unit off in its last digit.
bool IntegerQuotientFactor(const CasNode* f, OBCD* p, OBCD* q) {
  uint32_t status = 0;
  if (Op(f) == kOpFraction) {
    BigIntToReal(p, BigIntCopy(CasIntegerValue(CasFirstArg(f))), &status);
    BigIntToReal(q, BigIntCopy(CasIntegerValue(CasCellItem(CasRestCells(f)))), &status);
    return status == 0;
  }
  if (Op(f) == kOpPower && f->count == 2 && Op(CasFirstArg(f)) == kOpInteger) {
    const CasNode* e = CasCellItem(CasRestCells(f));
    if (Op(e) != kOpInteger || CasIsMinusOne(e) == 0) return false;
    BigIntToReal(p, BigIntFromInt32(1), &status);
    BigIntToReal(q, BigIntCopy(CasIntegerValue(CasFirstArg(f))), &status);
    return status == 0;
  }
  return false;
}

// A product whose factors all became decimals, the quotient factors found
// before (by position) divided in rather than multiplied.
CasNode* ComputeProductWithQuotients(CasNode* t, const std::vector<int>& at, const std::vector<OBCD>& nums,
                                     const std::vector<OBCD>& dens) {
  uint32_t status = 0;
  OBCD x{};
  bool first = true;
  size_t next = 0;
  int index = 0;
  auto take = [&](const CasNode* item) {
    OBCD v = CasRealValue(item);
    bool quotient = next < at.size() && at[next] == index;
    if (quotient) v = nums[next];
    if (first) {
      x = v;
      first = false;
    } else {
      CasRealMultiplyChecked(&x, x, v, &status);
    }
    if (quotient) ++next;
    ++index;
  };
  take(CasFirstArg(t));
  for (const CasArgCell* c = CasRestCells(t); status == 0 && c != nullptr; c = CasCellNext(c)) take(CasCellItem(c));
  for (size_t i = 0; status == 0 && i < dens.size(); ++i) CasRealDivideChecked(&x, x, dens[i], &status);
  return Real(x, status, t);
}

CasNode* Generic(CasNode* t, bool* changed, uint8_t mode) {
  if (!CasHasArgs(t)) return t;
  std::vector<int> quotientAt;
  std::vector<OBCD> nums, dens;
  if (t->opcode == kOpProduct) {
    int index = 0;
    auto note = [&](const CasNode* f) {
      OBCD p{}, q{};
      if (IntegerQuotientFactor(f, &p, &q)) {
        quotientAt.push_back(index);
        nums.push_back(p);
        dens.push_back(q);
      }
      ++index;
    };
    note(CasFirstArg(t));
    for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c)) note(CasCellItem(c));
  }
  CasNode* word = nullptr;
  bool c = false;
  ApproximateArgs(t, &c, mode, &word);
  *changed = *changed || c;
  if (word != nullptr) return ReplaceByWord(t, word);
  uint8_t op = t->opcode;
  if (op == kOpProduct && !quotientAt.empty() && AllReal(t))
    return ComputeProductWithQuotients(t, quotientAt, nums, dens);
  if ((op == kOpSum || op == kOpProduct) && AllReal(t)) return ComputeDecimals(t);
  if (Recompute(mode, c) && ReevaluatedOpcode(op) && op != kOpList &&
      !CasTreeHasOpcode3(t, kOpMin, kOpMax, kOpIntegral)) {
    if (op == kOpLn || op == kOpLog) {
      // A logarithm is taken only of an argument without variables.
      CasArgCell* last = CasLastCell(t);
      if (last != nullptr) {
        last->item = CasRefOf(CasEvaluate(CasCellItem(last)));
        if (CasTreeHasOpcode(CasCellItem(last), kOpVariable)) return t;
      } else {
        t->first = CasRefOf(CasEvaluate(CasFirstArg(t)));
        if (CasTreeHasOpcode(CasFirstArg(t), kOpVariable)) return t;
      }
    }
    t->flags &= static_cast<uint8_t>(~kCasFinal);
    t = CasEvaluate(t);
  }
  if (mode == kModeFinal && op >= kOpAnd && op <= kOpXor) MarkFinal(t);
  return t;
}

CasNode* Approximate(CasNode* t, bool* changed, uint8_t mode) {
  if (t == nullptr) return t;
  uint32_t status = 0;
  OBCD x;
  switch (t->opcode) {
    case kOpInteger:
      BigIntToReal(&x, BigIntCopy(CasIntegerValue(t)), &status);
      *changed = true;
      return Real(x, status, t);
    case kOpFraction:
      CasRatToReal(&x, BigIntCopy(CasIntegerValue(CasFirstArg(t))),
                   BigIntCopy(CasIntegerValue(CasCellItem(CasRestCells(t)))), &status);
      *changed = true;
      return Real(x, status, t);
    case kOpPi:
    case kOpEuler:
      if (mode == kModeLight) return t;
      *changed = true;
      return Real(CasRealValue(CasFirstArg(t)), 0, t);
    case kOpReal:
      if (mode == 0) *changed = true;
      return t;
    case kOpVariable:
    case kOpString: return mode == kModeFinal ? MarkFinal(t) : t;
    case kOpImaginaryUnit:
    case kOpResultWord:
    case kOpConst:
    case kOpConstn: return t;
    default: break;
  }
  if (!CasHasArgs(t) || (t->opcode >= kOpIdentity && t->opcode <= kOpMarker)) return t;
  CasDepthGuard guard;
  CasBreakCheck();
  switch (t->opcode) {
    case kOpInfinity:
      if (Op(CasFirstArg(t)) == kOpComplex) return Generic(t, changed, mode);
      return t;
    case kOpPower:
      if (t->count == 2) return ApproximatePower(t, changed, mode);
      break;
    case kOpAbs:
      if (t->count == 1) return ApproximateAbs(t, changed, mode);
      break;
    case kOpSin:
    case kOpCos:
    case kOpTan:
      if (mode == kModeLight && CasTreeHasOpcode(t, kOpPi)) return t;
      break;
    case kOpDiff:
    case kOpIntegral:
    case kOpLim:
    case kOpTaylor:
    case kOpSumSign:
      if (mode == kModeLight) return ApproximateFirstOnly(t, changed, mode);
      break;
    case kOpDelta: return ApproximateFirstOnly(t, changed, mode);
    case kOpHeld:
    case kOpGrouping:
      if (mode == kModeFinal) return Generic(t, changed, kModeInsideHeld);
      if (t->count == 1) {
        uint8_t inner = Op(CasFirstArg(t));
        // A wrapped sin or cos keeps its wrapper; only its argument is approximated.
        if ((inner == kOpSin || inner == kOpCos) && CasHasArgs(CasFirstArg(t))) {
          CasNode* f = CasFirstArg(t);
          f->first = CasRefOf(Approximate(CasFirstArg(f), changed, mode));
          return t;
        }
        return Approximate(CasUnwrapFirstArg(t), changed, mode);
      }
      break;
    case kOpHeldProduct:
      if (mode == kModeFinal) return Generic(t, changed, kModeInsideHeld);
      t->opcode = kOpProduct;
      return Approximate(t, changed, mode);
    case kOpMatrix:
      if (mode == kModeFinal && CasTreeHasOpcode(t, kOpPolar)) {
        CasNode* word = nullptr;
        ApproximateArgs(t, changed, mode, &word);
        return word != nullptr ? ReplaceByWord(t, word) : t;
      }
      break;
    case kOpCompToPol:
      if (mode == kModeFinal && t->count == 1) {
        CasSetKeepNumericResult(1);
        return MarkFinal(CasUnwrapFirstArg(t));
      }
      break;
    case kOpDms:
      if (mode == kModeFinal) {
        CasNode* word = nullptr;
        ApproximateArgs(t, changed, mode, &word);
        return word != nullptr ? ReplaceByWord(t, word) : MarkFinal(t);
      }
      break;
    case kOpIFunc:
    case kOpFinCalc:
      if (mode == kModeFinal) {
        CasSetKeepNumericResult(1);
        return MarkFinal(t);
      }
      break;
    default: break;
  }
  return Generic(t, changed, mode);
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

CasNode* CasApproximate(CasNode* tree, uint32_t* changed, uint8_t mode) {
  bool c = false;
  tree = Approximate(tree, &c, mode);
  // A numeric solve wants real values only: a complex intermediate fails.
  if (CasGetNumericSolving() != 0 && tree != nullptr && CasTreeHasOpcode2(tree, kOpComplex, kOpImaginaryUnit))
    CasRaiseError(static_cast<int16_t>(kCasErrNonRealInCalc));
  if (changed != nullptr) *changed = c ? 1 : 0;
  return tree;
}

CasNode* CasApproximateTree(CasNode* tree) { return CasApproximate(tree, nullptr, 0); }

CasNode* CasApproximateFinal(CasNode* tree) { return CasApproximate(tree, nullptr, kModeFinal); }

CasNode* CasApplyNumberMode(CasNode* tree, int mode) {
  if (tree == nullptr) return tree;
  if (mode == 2) mode = CasGetDecimalMode() == 1 ? 1 : 0;
  if (mode == 1) return Op(tree) == kOpJudge ? tree : CasApproximate(tree, nullptr, kModeLight);
  if (CasGetApproxFlag() == 0 && CasTreeHasOpcode(tree, kOpReal)) return CasRealsToFractions(tree);
  return tree;
}

CasNode* CasRealsToFractions(CasNode* tree) {
  int changed = 0;
  tree = ToFractions(tree, &changed);
  return changed && tree != nullptr && CasHasArgs(tree) ? CasEvaluate(tree) : tree;
}

CasNode* CasArgsRealsToFractions(CasNode** slot) {
  if (!CasTreeHasOpcode(*slot, kOpReal)) return *slot;
  return CasMapArgs(slot, CasRealsToFractions);
}

CasNode* CasZeroTinyReals(CasNode* tree) { return ZeroTiny(tree); }

namespace {

bool IsSumOrProduct(const CasNode* t) { return Op(t) == kOpSum || Op(t) == kOpProduct; }

CasNode* RationalsToReals(CasNode* t) {
  if (Op(t) == kOpInteger || Op(t) == kOpFraction) return CasApproximateTree(t);
  if (!IsSumOrProduct(t) || !CasHasArgs(t)) return t;
  CasDepthGuard guard;
  CasMapArgs(&t, RationalsToReals);
  return Op(t) == kOpResultWord ? t : CasEvaluate(t);
}

CasNode* DecimalsToFractionsInTerms(CasNode* t) {
  if (Op(t) == kOpReal) return CasRealToFraction(t);
  if ((!IsSumOrProduct(t) && Op(t) != kOpPower) || !CasHasArgs(t)) return t;
  CasDepthGuard guard;
  CasMapArgs(&t, DecimalsToFractionsInTerms);
  return Op(t) == kOpResultWord ? t : CasEvaluate(t);
}

}  // namespace

CasNode* CasRationalsToReals(CasNode* tree) { return RationalsToReals(tree); }

CasNode* CasDecimalsToFractionsInTerms(CasNode* tree) { return DecimalsToFractionsInTerms(tree); }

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
