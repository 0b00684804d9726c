/*
 * Decides the order and sign of constant expressions and offers small conversions built on that. A
 * comparison tries structural equality, then exact number comparison, and approximates whatever is
 * not a plain number. CasCompareExpressions and CasCompareValues call each other: the first
 * prepares operands, the second handles numbers and infinities. The order codes are 0 equal, 1
 * greater, 2 less and 3 undecided, so callers must not treat a non-zero answer as a plain yes.
 * Temporary trees are freed by the function that made them.
 */
#include "algebra/numbers/expressions/expression_sign.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

bool IsConstant(const CasNode* n) { return n != nullptr && (n->flags & kCasConstant) != 0; }
bool IsComplex(const CasNode* n) { return Op(n) == kOpComplex || Op(n) == kOpComplexPair; }

// Turns two signs into an order code: Order(1, -1) is 1 and Order(-1, 0) is 2.
int Order(int x, int y) { return x == y ? 0 : x > y ? 1 : 2; }

// An infinity carries its sign in its argument; 0 means that the sign is not known.
int InfinitySign(const CasNode* n) { return CasHasArgs(n) ? CasNumberSign(CasFirstArg(n)) : 0; }

// The operand as CasCompareExpressions compares it: numbers themselves, other
// trees approximated (a new tree in *made). false when undecided.
bool Prepare(const CasNode* x, const CasNode** use, CasNode** made) {
  *made = nullptr;
  *use = x;
  if (CasIsRealNumber(x)) return true;
  CasNode* a = CasApproximateTree(CasCopyTree(x));
  *made = a;
  *use = a;
  // Approximation can leave a tiny imaginary remainder on a real value. The real part is then used
  // alone; it still lies inside *made, so that tree must outlive *use.
  if (Op(a) == kOpComplex && a->count == 2) {
    const CasNode* im = CasCellItem(CasRestCells(a));
    if (Op(im) == kOpReal && CasRealIsBelowE10(CasRealValue(im))) *use = CasFirstArg(a);
  }
  if (Op(a) == kOpReal) {
    OBCD v = CasRealValue(a);
    CasRealCheck(&v);
  }
  return Op(a) == kOpReal || Op(a) == kOpComplex || Op(a) == kOpInfinity;
}

// The limit is on the magnitude, so 32767 and -32767 pass while -32768 raises the error. A finite
// decimal is cut to its integer part first, so 2.7 gives 2.
int16_t ToInt16(const CasNode* node, int16_t code) {
  if (Op(node) == kOpInteger) {
    const BigInt* b = CasIntegerValue(node);
    if (BigIntCompareMagnitudeU16(b, 32767) != 1) return static_cast<int16_t>(BigIntToInt32(b));
  } else if (Op(node) == kOpReal) {
    OBCD whole = CasRealValue(node);
    int16_t v = 0;
    if (BcdClassify(&whole) == kBcdClassFinite && BcdIntPart(&whole) == 0 && BcdToInt16(&whole, &v) == 0) return v;
  }
  // Control does not come back from this call, which is why no value is returned after it.
  CasRaiseError(code);
}

// An equation or a not-equal becomes left minus right, so x^2 = 4 turns into x^2 - 4. Lists and
// matrices are handled element by element, and anything else, inequalities included, passes
// through unchanged.
CasNode* Difference(CasNode* node) {
  if (node == nullptr) return node;
  if (node->opcode == kOpEqual || node->opcode == kOpNotEqual) {
    if (node->count != 2) return node;
    CasNode* l;
    CasNode* r;
    CasSplitBinary(node, &l, &r);
    return CasSub(l, r);
  }
  if (node->opcode == kOpList) return CasMapArgs(&node, Difference);
  if (node->opcode == kOpMatrix) return CasMapMatrixElements(&node, Difference);
  return node;
}

}  // namespace

int CasCompareExpressions(const CasNode* a, const CasNode* b) {
  // Identical trees are equal even when they hold variables, so this test must come before the
  // demand for constants.
  if (CasTreesEqual(a, b)) return 0;
  if (!IsConstant(a) || !IsConstant(b)) return 3;
  if (IsComplex(a) || IsComplex(b) || CasTreeHasOpcode(a, kOpConstn) || CasTreeHasOpcode(b, kOpConstn)) return 3;
  const CasNode* x;
  const CasNode* y;
  CasNode* madeA;
  // Starts as null because the second Prepare is skipped when the first fails, and the tree is
  // freed either way.
  CasNode* madeB = nullptr;
  int r = 3;
  if (Prepare(a, &x, &madeA) && Prepare(b, &y, &madeB)) r = CasCompareValues(x, y);
  CasFreeTree(madeA);
  CasFreeTree(madeB);
  return r;
}

int CasCompareValues(const CasNode* a, const CasNode* b) {
  if (!IsConstant(a) || !IsConstant(b) || IsComplex(a) || IsComplex(b)) return 3;
  if (Op(a) == kOpResultWord || Op(b) == kOpResultWord) return 3;
  bool ai = Op(a) == kOpInfinity;
  bool bi = Op(b) == kOpInfinity;
  if (!ai && !bi) {
    if (CasIsRealNumber(a) && CasIsRealNumber(b)) return CasCompareNumbers(a, b);
    // The call back ends after one round: prepared operands are decimals, numbers, complex values
    // or infinities, all of which are settled here.
    return CasCompareExpressions(a, b);
  }
  if (!ai) {
    int sb = InfinitySign(b);
    // Any finite value counts as 0 against an infinity, so only the sign of the infinity matters:
    // 5 against minus infinity is Order(0, -1), which gives 1.
    return sb == 0 ? 3 : Order(0, sb);
  }
  int sa = InfinitySign(a);
  if (sa == 0) return 3;
  return bi ? Order(sa, InfinitySign(b)) : Order(sa, 0);
}

// Answers 1 for positive, 2 for negative, 0 for zero and 3 when undecided. Known sign facts are
// asked first, as they can settle trees that are not constant and that a comparison with zero
// would leave at 3.
int CasSign(const CasNode* x) {
  if (CasIsPositive(x)) return 1;
  if (CasIsNegative(x)) return 2;
  CasNode* zero = CasIntZero();
  int r = CasCompareExpressions(x, zero);
  CasFreeTree(zero);
  return r;
}

// An undecided sign also gives 0, so a 0 here does not prove that x is negative.
int CasIsNonNegative(const CasNode* x) {
  if (CasIsPositive(x)) return 1;
  if (CasIsNegative(x)) return 0;
  CasNode* zero = CasIntZero();
  int r = CasCompareExpressions(x, zero);
  CasFreeTree(zero);
  return r == 0 || r == 1;
}

int CasCompareWithOne(const CasNode* x) {
  CasNode* one = CasIntOne();
  int r = CasCompareExpressions(x, one);
  CasFreeTree(one);
  return r;
}

// Takes a copy because CasAbsForCompare replaces the tree in its slot. For -3/2 the copy becomes
// 3/2 and the answer is 1.
int CasCompareMagnitudeWithOne(const CasNode* x) {
  CasNode* magnitude = CasCopyTree(x);
  CasAbsForCompare(&magnitude);
  CasNode* one = CasIntOne();
  int r = CasCompareValues(magnitude, one);
  CasFreeTree(one);
  CasFreeTree(magnitude);
  return r;
}

// Returns 1 when the slot was replaced and 0 when it was left alone, which includes a number that
// is already non-negative. Other constants are replaced by a decimal magnitude even when positive,
// so the result suits comparisons but is not an exact absolute value.
int CasAbsForCompare(CasNode** slot) {
  CasNode* n = *slot;
  if (!IsConstant(n) || IsComplex(n)) return 0;
  if (CasIsRealNumber(n)) {
    if (CasNumberSign(n) >= 0) return 0;
    *slot = CasMultiplyNumbers(CasIntMinusOne(), n);
    return 1;
  }
  CasNode* approximation = CasApproximateTree(CasCopyTree(n));
  // Either infinity has plus infinity as its magnitude.
  if (Op(approximation) == kOpInfinity) {
    CasFreeTree(approximation);
    CasFreeTree(n);
    *slot = CasPlusInfinity();
    return 1;
  }
  if (Op(approximation) != kOpReal) {
    CasFreeTree(approximation);
    return 0;
  }
  OBCD magnitude;
  CasRealAbs(&magnitude, CasRealValue(approximation));
  CasFreeTree(approximation);
  CasFreeTree(n);
  *slot = CasNewReal(magnitude);
  return 1;
}

// Consumes both operands on every path and judges by the sign of their approximate difference.
// With absolute set, -3 against 2 compares 3 with 2 and gives 1.
int CasCompareApprox(CasNode* a, CasNode* b, uint32_t absolute) {
  // A tree built by a substitution (sin(25*pi/9), a function's value at a
  // bound) may lack the constant mark; one without a variable is constant.
  if (!IsConstant(a) && CasTreeHasOpcode(a, kOpVariable) != 0) {
    CasFreeTree(a);
    CasFreeTree(b);
    return 3;
  }
  a = CasApproximateTree(a);
  b = CasApproximateTree(b);
  // A number that approximates to itself (an integer, -1) compares too.
  if (!CasIsRealNumber(a) || !CasIsRealNumber(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return 3;
  }
  if (absolute != 0) {
    CasAbsForCompare(&a);
    CasAbsForCompare(&b);
  }
  CasNode* d = CasSub(a, b);
  int r = 3;
  // An exact zero difference means equal, but a decimal one that is merely tiny stays undecided,
  // since rounding alone could have produced it.
  if (CasIsRealNumber(d)) {
    if (CasIsZero(d))
      r = 0;
    else if (Op(d) == kOpReal && CasRealIsBelowMicro(CasRealValue(d)))
      r = 3;
    else
      r = CasNumberSign(d) > 0 ? 1 : 2;
  }
  CasFreeTree(d);
  return r;
}

// The three variants convert alike and differ only in the error code raised when the value does
// not fit.
int16_t CasNodeToInt16(const CasNode* node) { return ToInt16(node, 15); }
int16_t CasNodeToInt16Domain(const CasNode* node) { return ToInt16(node, 16); }
int16_t CasNodeToInt16Memory(const CasNode* node) { return ToInt16(node, 4); }

CasNode* CasEquationToDifference(CasNode* node) { return Difference(node); }

// Exchanges the operands in place, without copying, and mirrors the opcode so that the meaning
// holds: 3 < x becomes x > 3.
CasNode* CasSwapRelationSides(CasNode* relation) {
  if (!CasIsRelation(relation) || relation->count != 2) return CasFailWith(relation, kCasErrWrongArgumentType);
  CasArgCell* cell = CasRestCells(relation);
  CasRef left = relation->first;
  relation->first = cell->item;
  cell->item = left;
  relation->opcode = CasMirrorInequalityOpcode(relation->opcode);
  return relation;
}

// Uses -1 for negative, not the code 2 of CasSign, so the two results must not be mixed.
int CasIntSign(int32_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
