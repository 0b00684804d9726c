// Powers of relations: a^e REL b^e, with the kind of the relation kept,
// mirrored or undecided by the signs of the sides and the exponent.
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"

using namespace cas_arith;

namespace {

bool IsComplexMode() { return CasGetKernelComplexFlag() != 0; }

// Strictly above zero. These sign helpers answer true only for what is known, so a side of
// undecided sign fails them all, and the kind rules then tend towards 0, undecided.
bool Positive(const CasNode* x) { return CasSign(x) == 1 && !CasIsZero(x); }
bool Negative(const CasNode* x) { return CasSign(x) == 2; }
bool NonNegative(const CasNode* x) { return CasIsNonNegative(x) != 0; }
bool NonPositive(const CasNode* x) { return Negative(x) || CasIsZero(x); }

bool IsOdd(const CasNode* n) { return Op(n) == kOpInteger && BigIntTestBit(CasIntegerValue(n), 0) != 0; }

// The limit class of a side under an infinite exponent; 0 when missing.
int LimitClass(const CasNode* side, bool plus) {
  // The classes 1, 2 and 3 stand for the limits 0, 1 and infinity, so comparing two classes orders
  // the limits. Under minus infinity the sides above one go to 0 and the positive ones below one
  // go to infinity.
  CasNode* one = CasIntOne();
  int vsOne = CasCompareExpressions(side, one);
  CasFreeTree(one);
  if (plus) {
    if (vsOne == 1) return 3;
    if (vsOne == 0) return 2;
    if (NonNegative(side)) return 1;
    return 0;
  }
  if (vsOne == 1) return 1;
  if (vsOne == 0) return 2;
  if (Positive(side)) return 3;
  return 0;
}

// a^e and b^e both raised and evaluated, as a relation of the given kind.
CasNode* RaiseSides(CasNode* relation, CasNode* e, uint8_t kind) {
  CasNode* a;
  CasNode* b;
  CasSplitBinary(relation, &a, &b);
  CasNode* left = CasPow(a, CasCopyTree(e));
  CasNode* right = CasPow(b, e);
  // A result word on either side, such as the undefined one from 0^0, replaces the whole relation.
  // The left one wins when both sides give a word.
  if (IsWord(left)) {
    CasFreeTree(right);
    return left;
  }
  if (IsWord(right)) {
    CasFreeTree(left);
    return right;
  }
  return CasNewBinary(kind, left, right);
}

using KindRule = uint8_t (*)(const CasNode*, const CasNode*);

CasNode* PowerOfRelation(CasNode* node, KindRule rule) {
  CasNode* relation;
  CasNode* e;
  CasSplitBinary(node, &relation, &e);
  if (Op(e) == kOpEqual) {
    // Both exponents are tried; the first decided kind relates a^c and b^d.
    CasNode* c;
    CasNode* d;
    CasSplitBinary(e, &c, &d);
    // The rule has to see the relation whole, so it runs before the sides are split off. Kind 0
    // from both exponents ends in a domain error.
    uint8_t kind = rule(relation, c);
    if (kind == 0) kind = rule(relation, d);
    if (kind == 0) return CasFreeThreeAndResultWord(relation, c, d, kCasErrDomain);
    CasNode* a;
    CasNode* b;
    CasSplitBinary(relation, &a, &b);
    CasNode* left = CasPow(a, c);
    CasNode* right = CasPow(b, d);
    if (IsWord(left) || IsWord(right)) {
      CasFreeTree(IsWord(left) ? right : left);
      return IsWord(left) ? left : right;
    }
    return CasNewBinary(kind, left, right);
  }
  if (CasIsRelationOrTruthWord(e) || Op(e) == kOpList || Op(e) == kOpMatrix || Op(e) == kOpTrue || Op(e) == kOpFalse)
    return CasFreeTwoAndResultWord(relation, e, kCasErrWrongArgumentType);
  uint8_t kind = rule(relation, e);
  if (kind == 0) return CasFreeTwoAndResultWord(relation, e, kCasErrDomain);
  return RaiseSides(relation, e, kind);
}

}  // namespace

// Returns the opcode for the raised relation, or 0 when the order cannot be decided. Naming the
// sides smaller and larger lets one set of rules serve both directions, and keeping or mirroring
// the given opcode preserves whether equality is included.
uint8_t CasPowerRelationKind(const CasNode* relation, const CasNode* e) {
  uint8_t kept = relation->opcode;
  uint8_t mirrored = CasMirrorRelationOpcode(kept);
  bool less = CasRelationDirection(relation) < 0;
  const CasNode* a = CasFirstArg(relation);
  const CasNode* b = Second(relation);
  const CasNode* smaller = less ? a : b;
  const CasNode* larger = less ? b : a;
  if (CasIsRelation(e)) return 0;
  if (CasIsZero(e)) {
    // For a < b, a positive a or a negative b shows that neither side is zero. Both powers are
    // then 1 and the relation becomes an equation; otherwise 0^0 could occur.
    bool consistent = less ? (Positive(a) || Negative(b)) : (Negative(a) || Positive(b));
    return consistent ? kOpEqual : 0;
  }
  if (Op(e) == kOpInfinity) {
    bool plus = CasIsPlusInfinity(e) != 0;
    if (!plus && !CasIsMinusInfinity(e)) return 0;
    int ca = LimitClass(a, plus);
    int cb = LimitClass(b, plus);
    if (ca == 0 || cb == 0) return 0;
    // 2 < 3 under plus infinity sends both sides to infinity, so they count as equal. 1/2 < 3 has
    // classes 1 and 3 and stays ordered.
    if (ca == cb) return kOpEqual;
    return ca < cb ? 71 : 72;
  }
  if (CasIsNonReal(e)) return 0;
  if (Op(e) == kOpInteger) {
    if (CasNumberSign(e) > 0) {
      // Odd powers keep the order everywhere, as in -2 < 3 giving -8 < 27. Even powers keep it
      // from zero upwards and reverse it below, as in -3 < -2 giving 9 > 4. With sides on both
      // sides of zero, either outcome is possible.
      if (IsOdd(e) || Positive(smaller) || NonNegative(smaller)) return kept;
      if (NonPositive(larger)) return mirrored;
      return 0;
    }
    // Reciprocals reverse the order of positive sides: 2 < 3 gives 1/2 > 1/3. For negative sides
    // the parity matters: -3 < -2 gives -1/3 > -1/2 with exponent -1, but 1/9 < 1/4 with exponent
    // -2.
    if (Positive(smaller)) return mirrored;
    if (NonPositive(larger)) return IsOdd(e) ? mirrored : kept;
    return 0;
  }
  if (Op(e) == kOpFraction) {
    bool positiveE = CasNumberSign(e) > 0;
    bool oddP = IsOdd(CasFirstArg(e));
    if (!NonNegative(smaller)) {
      // A possibly negative side needs real mode and an odd root. From -8 < -1, the exponent 1/3
      // gives -2 < -1 (kept), 2/3 gives 4 > 1 and -1/3 gives -1/2 > -1 (both mirrored), and -2/3
      // gives 1/4 < 1 (kept).
      if (IsComplexMode() || !IsOdd(Second(e))) return 0;
      if (positiveE && oddP) return kept;
      if (!NonPositive(larger)) return 0;
      bool mirror = (positiveE && !oddP) || (!positiveE && oddP);
      return mirror ? mirrored : kept;
    }
    if (positiveE) return kept;
    return CasIsZero(smaller) ? 0 : mirrored;
  }
  // Every other exponent, such as pi or a variable, is judged by its sign alone. An undecided sign
  // gives 0, which the caller turns into a domain error.
  int sign = CasSign(e);
  if (sign == 1) return (Positive(smaller) || NonNegative(smaller)) ? kept : 0;
  if (sign == 2) return Positive(smaller) ? mirrored : 0;
  return 0;
}

uint8_t CasNotEqualPowerKind(const CasNode* relation, const CasNode* e) {
  const CasNode* a = CasFirstArg(relation);
  const CasNode* b = Second(relation);
  if (CasIsZero(e)) return kOpEqual;
  if (CasIsOne(e) || CasIsMinusOne(e)) return kOpNotEqual;
  if (Op(e) == kOpInfinity) {
    bool plus = CasIsPlusInfinity(e) != 0;
    int ca = LimitClass(a, plus);
    int cb = LimitClass(b, plus);
    if (ca == 0 || cb == 0) return 0;
    return ca == cb ? kOpEqual : kOpNotEqual;
  }
  // An odd power is one-to-one on the reals, so different sides stay different.
  if (!IsComplexMode() && IsOdd(e)) return kOpNotEqual;
  if (IsComplexMode() && Op(e) != kOpInteger && CasIsRealNumber(e) && CasIsBelowOneInMagnitude(e)) return kOpNotEqual;
  if (!IsComplexMode() && Op(e) == kOpFraction && IsOdd(CasFirstArg(e))) return kOpNotEqual;
  // Zero raised to a positive exponent stays zero and a nonzero side stays nonzero, so x ≠ 0 gives
  // x^2 ≠ 0. Without a zero side an even power proves nothing: 2 ≠ -2, yet both squares are 4.
  if (CasSign(e) == 1 && (CasIsZero(a) || CasIsZero(b))) return kOpNotEqual;
  return 0;
}

CasNode* CasPowerOfInequality(CasNode* node) { return PowerOfRelation(node, CasPowerRelationKind); }
CasNode* CasPowerOfNotEqual(CasNode* node) { return PowerOfRelation(node, CasNotEqualPowerKind); }
