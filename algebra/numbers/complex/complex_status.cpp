// Whether an expression is real, non-real or undecided (the complex status),
// which trees the complex rewrite must leave alone, and the structural
// realness tests that the abs and logarithm rules ask.
#include <initializer_list>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Classifies expression trees by recursive descent and leaves the tree it is given unmodified.
// CasComplexStatus dispatches on the opcode; the helpers for sums, powers, logarithms and inverse
// functions call back into it with the same mode and combine the answers. The structural tests
// further down build on CasIsRealAtom instead, and CasIsComplexSimple falls back on the status in
// mode 0. Both routes ask IsRealVariable about variables, so their answers follow the current
// kernel flags and can change when a flag does.
const CasNode* Second(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

// 1 as soon as an argument is 1, else 2 when any is 2, else 0 (no arguments: 2).
int StatusOfArgs(const CasNode* x, uint32_t mode) {
  if (!CasHasArgs(x)) return 2;
  // The order of strength is 1, 2, 0 rather than numeric: statuses 0, 2, 1 combine to 1, and the
  // loop stops there because nothing can override it.
  int worst = CasComplexStatus(CasFirstArg(x), mode);
  for (const CasArgCell* c = CasRestCells(x); c != nullptr && worst != 1; c = CasCellNext(c)) {
    int s = CasComplexStatus(CasCellItem(c), mode);
    if (s == 1 || (s == 2 && worst == 0)) worst = s;
  }
  return worst;
}

bool IsConstant(const CasNode* x) { return !CasTreeHasOpcode(x, kOpVariable); }

bool IsRealVariable(const CasNode* x) {
  // With the kernel complex flag clear, every variable counts as real; otherwise attribute bit 0
  // or flag 37 must say so.
  return CasGetKernelComplexFlag() == 0 || (CasVariableAttributes(x) & 1) != 0 || CasGetKernelFlag37() != 0;
}

int PowerStatus(const CasNode* x, uint32_t mode) {
  if (x->count != 2) return 2;
  int s = StatusOfArgs(x, mode);
  if (s != 0) return s;
  const CasNode* base = CasFirstArg(x);
  const CasNode* e = Second(x);
  // Base and exponent both have status 0 from here on, so an integer exponent settles the matter
  // without asking for the sign of the base.
  if (Op(e) == kOpInteger) return 0;
  if (mode == 0) {
    // For example (-8)^(1/3) gives 1, while a negative number raised to π stays 2 in this mode.
    if (CasIsRealNumber(base)) return CasIsNegativeNumber(base) ? (Op(e) == kOpFraction ? 1 : 2) : 0;
    return CasSign(base) == 1 ? 0 : 2;
  }
  // Any sign answer other than 2 counts as real here, whereas mode 0 demands a sign of 1 from a
  // base that is not a number.
  if (CasSign(base) != 2) return 0;
  // An exponent that approximates to an integral decimal keeps a negative base real.
  CasNode* value = CasApproximateTree(CasCopyTree(e));
  // (-2)^2.0 thus gives 0 here but 2 in mode 0. An exponent that stays symbolic is not a kOpReal
  // and gives 1.
  bool integral = Op(value) == kOpReal && CasIsIntegral(value);
  CasFreeTree(value);
  return integral ? 0 : 1;
}

// ln and log: a constant argument decides.
int LogStatus(const CasNode* x, uint32_t mode) {
  // The last argument is the one examined, so the same code serves ln and log; a base in front of
  // it is not checked.
  const CasNode* a = CasLastArg(x);
  if (!IsConstant(a)) return 2;
  int s = CasComplexStatus(a, mode);
  if (s != 0) return s;
  int sign = CasSign(a);
  if (mode == 0) return sign == 0 || sign == 1 ? 0 : 2;
  // ln(-2) is 1 here, but 2 in mode 0, which never answers 1 from the sign.
  return sign == 2 ? 1 : 0;
}

// arcsin, arccos, artanh (beyond magnitude 1) and arcosh (below 1).
int InverseStatus(const CasNode* x, uint32_t mode) {
  const CasNode* a = CasFirstArg(x);
  if (!IsConstant(a)) return 2;
  int s = CasComplexStatus(a, mode);
  if (s != 0) return s;
  // The range test needs a comparison with 1, so mode 0 leaves even arcsin(1/2) undecided; in
  // another mode arcsin(2) gives 1.
  if (mode == 0) return 2;
  if (x->opcode == kOpArcCosh) return CasCompareWithOne(a) == 2 ? 1 : 0;
  return CasCompareMagnitudeWithOne(a) == 1 ? 1 : 0;
}

// The functions that stay real over real arguments.
bool IsRealFunction(uint8_t op) {
  switch (op) {
    case kOpSin:
    case kOpCos:
    case kOpTan:
    case kOpArcTan:
    case kOpSinh:
    case kOpCosh:
    case kOpTanh:
    case kOpArcSinh: return true;
    default: return false;
  }
}

bool AllArgs(const CasNode* x, int (*test)(const CasNode*)) {
  // No arguments means failure, so an empty sum passes none of the structural tests.
  if (!CasHasArgs(x)) return false;
  if (!test(CasFirstArg(x))) return false;
  for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c))
    if (!test(CasCellItem(c))) return false;
  return true;
}

}  // namespace

int CasContainsSpecialFunction(const CasNode* tree) {
  if (tree == nullptr) return 1;
  for (uint8_t op : {kOpFactorial, kOpMax, kOpMin, kOpInt, kOpIntg, kOpFrac, kOpDms, kOpLaplace, kOpInvLaplace,
                     kOpHeaviside, kOpDelta, kOpFourier, kOpInvFourier, kOpGamma})
    if (CasTreeHasOpcode(tree, op)) return 1;
  return CasIsDeferringOpcode(tree) ? 1 : 0;
}

int CasComplexStatus(const CasNode* x, uint32_t mode) {
  if (x == nullptr) return 2;
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction:
    case kOpPi:
    case kOpEuler:
    case kOpAbs:
    case kOpArg: return 0;
    case kOpVariable: return IsRealVariable(x) ? 0 : 2;
    case kOpComplex:
    // A complex node with a zero imaginary part still counts as real, so callers need not tidy it
    // first.
    case kOpComplexPair: return CasIsZero(Second(x)) ? 0 : 1;
    case kOpInfinity:
      // An infinity without a direction, or with direction zero, is undecided; otherwise the
      // direction's status decides.
      if (!CasHasArgs(x) || CasIsZero(CasFirstArg(x))) return 2;
      return CasComplexStatus(CasFirstArg(x), mode);
    case kOpSum:
    case kOpProduct:
    case kOpSignum: return StatusOfArgs(x, mode);
    case kOpPower: return PowerStatus(x, mode);
    case kOpLn:
    case kOpLog: return CasHasArgs(x) ? LogStatus(x, mode) : 2;
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcTanh:
    case kOpArcCosh: return CasHasArgs(x) ? InverseStatus(x, mode) : 2;
    default: return IsRealFunction(Op(x)) ? StatusOfArgs(x, mode) : 2;
  }
}

int CasIsRealAtom(const CasNode* x) {
  if (x == nullptr) return 0;
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction:
    // Complex numbers pass as atoms, so an answer of 1 does not imply status 0: 3+2i is an atom
    // here, yet its status is 1.
    case kOpComplex:
    case kOpPi:
    case kOpEuler:
    case kOpInfinity: return 1;
    case kOpVariable: return IsRealVariable(x) ? 1 : 0;
    case kOpSum: return AllArgs(x, CasIsRealAtom) ? 1 : 0;
    default: return 0;
  }
}

int CasIsComplexSimple(const CasNode* x) {
  if (x == nullptr) return 0;
  if (CasIsRealAtom(x)) return 1;
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpSum:
    case kOpProduct: return AllArgs(x, CasIsComplexSimple) ? 1 : 0;
    case kOpPower:
      // Two numbers pass whatever the status of the power, so (-8)^(1/3) is accepted. Other powers
      // go on to the status test below, where 2^x with a real x passes because its base is not
      // negative.
      if (x->count == 2 && CasIsNumber(CasFirstArg(x)) && CasIsNumber(Second(x))) return 1;
      break;
    default: break;
  }
  return CasComplexStatus(x, 0) == 0 ? 1 : 0;
}

int CasIsComplexSimpleTerm(const CasNode* x) {
  if (x == nullptr) return 0;
  if (CasIsRealAtom(x)) return 1;
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpSum:
    case kOpProduct:
    case kOpPower: return AllArgs(x, CasIsComplexSimpleTerm) ? 1 : 0;
    // The argument must itself be an atom: sin(x) passes for a real x, sin(x^2) does not.
    default: return x->count == 1 && CasIsRealAtom(CasFirstArg(x)) ? 1 : 0;
  }
}

int CasIsComplexSimpleExpression(const CasNode* x) {
  if (x == nullptr) return 0;
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpSum:
    case kOpLn:
    case kOpLog:
    case kOpArcTanh: return AllArgs(x, CasIsComplexSimpleExpression) ? 1 : 0;
    default:
      // Nesting is allowed here, so ln(sin(x^2)) passes for a real x: the descent reaches x^2,
      // which is a simple term. Products are not descended this way, so 2·sin(x^2) goes to the
      // term test and fails.
      if (IsRealFunction(Op(x))) return AllArgs(x, CasIsComplexSimpleExpression) ? 1 : 0;
      return CasIsComplexSimpleTerm(x);
  }
}
