// The sign operations of numbers and printed forms. The leading-minus test:
// negative real numbers; complex numbers by their real part (by the
// imaginary part when the real part is 0); products by their first factor
// (a sum as first factor: all its terms); a numeric sum of fewer than 201
// nodes by its approximate value, another sum by its last term. The signum
// of a number: -1 or 1 for real numbers (0 gives Undefined), z/|z| for a
// complex number, tidied to ±1 or ±i when its decimal parts round so.
#include "algebra/core/signs/sign_functions.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/exp_ln.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// Accepts numbers, π and e, and sums, products and powers built from nothing else. A variable or a
// function such as ln(2) anywhere makes the answer false, and CasHasLeadingMinus then goes by the
// last term instead of a value.
bool IsNumericTree(const CasNode* t) {
  if (t == nullptr) return false;
  if (CasIsNumber(t) || t->opcode == kOpPi || t->opcode == kOpEuler) return true;
  if (t->opcode != kOpSum && t->opcode != kOpProduct && t->opcode != kOpPower) return false;
  if (!CasHasArgs(t)) return false;
  CasDepthGuard guard;
  if (!IsNumericTree(CasFirstArg(t))) return false;
  for (const CasArgCell* c = CasRestCells(t); c != nullptr; c = CasCellNext(c))
    if (!IsNumericTree(CasCellItem(c))) return false;
  return true;
}

}  // namespace

int CasHasLeadingMinus(const CasNode* tree) {
  if (tree == nullptr) return 0;
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpInteger:
    case kOpFraction:
    case kOpReal: return CasNumberSign(tree) < 0 ? 1 : 0;
    case kOpComplex: {
      const CasNode* re = CasFirstArg(tree);
      // The imaginary part decides only when the real part is 0: 0-2i gives 1, and so does -1+2i,
      // but 1-2i gives 0.
      return CasIsZero(re) ? CasHasLeadingMinus(CasLastArg(tree)) : CasHasLeadingMinus(re);
    }
    case kOpProduct: {
      if (!CasHasArgs(tree)) return 0;
      const CasNode* first = CasFirstArg(tree);
      if (first->opcode != kOpSum) return CasHasLeadingMinus(first);
      // With a sum in front, one term without a minus is enough for 0: (-x-2)·y gives 1, (-x+3)·y
      // gives 0.
      if (!CasHasArgs(first) || !CasHasLeadingMinus(CasFirstArg(first))) return 0;
      for (const CasArgCell* c = CasRestCells(first); c != nullptr; c = CasCellNext(c))
        if (!CasHasLeadingMinus(CasCellItem(c))) return 0;
      return 1;
    }
    case kOpSum: {
      if (!CasHasArgs(tree)) return 0;
      if (tree->count == 1) return CasHasLeadingMinus(CasFirstArg(tree));
      // The value overrides the look of the terms: 4-π ends in a negative term but is about 0.86,
      // so the answer is 0, while π-4 gives 1. The size limit bounds the cost of approximating.
      if (IsNumericTree(tree) && CasTreeSize(tree) < 201) {
        CasNode* value = CasApproximateTree(CasCopyTree(tree));
        int negative = CasIsRealNumber(value) && CasNumberSign(value) < 0 ? 1 : 0;
        CasFreeTree(value);
        return negative;
      }
      // Without a numeric value only the last stored term counts, so the answer depends on the
      // term order: terms x, -y give 1, terms -y, x give 0.
      return CasHasLeadingMinus(CasLastArg(tree));
    }
    default: return 0;
  }
}

namespace {

// 1 when x is a decimal that rounds to 1 (x may be rounded).
bool RoundsToOne(CasNode* x) { return x != nullptr && x->opcode == kOpReal && CasIsRealRoundedOne(x); }

bool RoundsToMinusOne(const CasNode* x) {
  if (x == nullptr || x->opcode != kOpReal) return false;
  // RoundsToOne may round its argument in place, so it gets a negated copy and x stays as it was.
  CasNode* negated = CasNegateNumber(CasCopyTree(x));
  const bool one = RoundsToOne(negated);
  CasFreeTree(negated);
  return one;
}

// z·|z|^-1 of a complex number, tidied to 1, -1, i or -i when a decimal part
// rounds to ±1.
CasNode* ComplexSignum(CasNode* z) {
  // The modulus is taken from a copy because the multiplication on the next line consumes z. For
  // 3+4i the modulus is 5 and the quotient 3/5+4/5·i.
  CasNode* modulus = CasNumberModulus(CasCopyTree(z));
  CasNode* q = CasMul(z, CasPow(modulus, CasIntMinusOne()));
  // A quotient that is no longer a complex node has no parts to tidy, and a non-zero assistant
  // mode keeps the quotient as computed.
  if (CasGetAssistantMode() != 0 || q == nullptr || q->opcode != kOpComplex) return q;
  CasNode* re = CasFirstArg(q);
  CasNode* im = CasLastArg(q);
  CasNode* tidy = nullptr;
  // The quotient has modulus 1, so when one part rounds to ±1 the other is only a rounding
  // remainder and may be dropped. Exact parts never pass these tests, which accept decimals only.
  if (RoundsToOne(re)) tidy = CasIntOne();
  else if (RoundsToMinusOne(re)) tidy = CasIntMinusOne();
  else if (RoundsToOne(im)) tidy = CasImaginaryUnit();
  else if (RoundsToMinusOne(im)) tidy = CasMinusImaginaryUnit();
  if (tidy == nullptr) return q;
  // The two parts point into q and are gone after this; tidy is a node of its own.
  CasFreeTree(q);
  return tidy;
}

}  // namespace

CasNode* CasNumberSignum(CasNode* x) {
  if (x != nullptr && x->opcode == kOpComplex) return ComplexSignum(x);
  // A tree that is not a number comes back as the same node, so the caller has to look at the
  // result before taking it for a sign.
  if (!CasIsRealNumber(x)) return x;
  // The sign is read before x is freed, and the result is always a new node.
  int sign = CasNumberSign(x);
  CasFreeTree(x);
  if (sign == 0) return CasNewResultWord(kCasResultUndefined);
  return sign < 0 ? CasIntMinusOne() : CasIntOne();
}

// Stricter than CasHasLeadingMinus, which judges a numeric sum by its value: the terms 2 and -5
// give 1 there, but 0 here because 2 has no minus. A node that is not a sum, or has no terms,
// gives 0.
int CasAllTermsLeadingMinus(const CasNode* sum) {
  if (sum == nullptr || sum->opcode != kOpSum || !CasHasArgs(sum)) return 0;
  if (!CasHasLeadingMinus(CasFirstArg(sum))) return 0;
  for (const CasArgCell* c = CasRestCells(sum); c != nullptr; c = CasCellNext(c))
    if (!CasHasLeadingMinus(CasCellItem(c))) return 0;
  return 1;
}

CasNode* CasFactorOutMinusOne(CasNode* x) {
  if (x == nullptr || !CasHasLeadingMinus(x)) return x;
  switch (x->opcode) {
    case kOpInteger:
    case kOpFraction:
    case kOpProduct: {
      // For -3 the multiplication gives 3, and the raw node then holds -1 and 3 side by side.
      // Another evaluated multiplication would fold the two back into -3.
      CasNode* negated = CasMul(CasIntMinusOne(), x);
      return CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), negated);
    }
    case kOpSum: return CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasExpandProduct(CasIntMinusOne(), x));
    // A decimal or complex number with a leading minus also ends here and stays whole, so a caller
    // cannot count on a product.
    default: return x;
  }
}

// The factor i is removed, not moved elsewhere, so the new tree has a different value from the old
// one. The return value 1 is what tells the caller to account for it.
int CasDropZeroRealPart(CasNode** slot) {
  CasNode* n = *slot;
  auto pureImaginary = [](const CasNode* z) { return z != nullptr && z->opcode == kOpComplex && CasIsZero(CasFirstArg(z)); };
  if (pureImaginary(n)) {
    CasNode* re;
    CasNode* im;
    // The split hands over both parts: the zero real part is freed and the imaginary part takes
    // the slot, so 0+2i becomes 2.
    CasSplitBinary(n, &re, &im);
    CasFreeTree(re);
    *slot = im;
    return 1;
  }
  if (n != nullptr && n->opcode == kOpInfinity && n->count == 1 && pureImaginary(CasFirstArg(n))) {
    // Only the sign of the direction is kept, and it is read before the tree is freed: direction
    // 0-3i becomes -1.
    const int sign = CasNumberSign(CasLastArg(CasFirstArg(n)));
    CasFreeTree(n);
    *slot = CasNewUnary(kOpInfinity, sign < 0 ? CasIntMinusOne() : CasIntOne());
    return 1;
  }
  if (n != nullptr && n->opcode == kOpProduct && CasHasArgs(n) && pureImaginary(CasFirstArg(n))) {
    CasNode* first = CasFirstArg(n);
    // The imaginary part is copied out before the complex factor that owns it is freed; the
    // product node itself is kept and gets a new first factor, so (0+3i)·x becomes 3·x.
    CasNode* im = CasCopyTree(CasLastArg(first));
    CasFreeTree(first);
    n->first = CasRefOf(im);
    // A product of two factors whose first became 1 collapses to the other one: (0+i)·x becomes x.
    // With more factors the 1 stays in place.
    if (CasIsOne(im) && n->count == 2) {
      CasNode* rest = CasCopyTree(CasLastArg(n));
      CasFreeTree(n);
      *slot = rest;
    }
    return 1;
  }
  return 0;
}

namespace {

// The power must be the term itself: 3·sin(u)^2 is a product and does not match.
bool IsSquareOf(const CasNode* t, uint8_t op) {
  return t != nullptr && t->opcode == kOpPower && t->count == 2 && CasIsIntegerEqual(CasLastArg(t), 2) &&
         CasFirstArg(t)->opcode == op && CasFirstArg(t)->count == 1;
}

// The first sin(u)^2 and a cos(u)^2 of the same u (before or after it, as
// the term order puts them) become 1 and 0; 1 when found.
bool ReplacePair(CasNode* sum) {
  for (uint32_t i = 0; i < sum->count; ++i) {
    CasNode* t = CasGetArg(sum, i);
    if (!IsSquareOf(t, kOpSin)) continue;
    // u points into the sine term, so the comparison with the cosine's argument must be finished
    // before that term is freed.
    const CasNode* u = CasFirstArg(CasFirstArg(t));
    for (uint32_t j = 0; j < sum->count; ++j) {
      CasNode* c = CasGetArg(sum, j);
      if (j != i && IsSquareOf(c, kOpCos) && CasTreesEqual(CasFirstArg(CasFirstArg(c)), u)) {
        CasFreeTree(t);
        // The pair is overwritten with 1 and 0 instead of being removed, so the argument count and
        // the other positions stay valid; the evaluation in CasPythagoreanIdentity folds them
        // away.
        CasSetArg(sum, i, CasIntOne());
        CasFreeTree(c);
        CasSetArg(sum, j, CasIntZero());
        return true;
      }
    }
  }
  return false;
}

}  // namespace

CasNode* CasPythagoreanIdentity(CasNode* tree) {
  if (tree == nullptr || !CasHasArgs(tree) || tree->opcode == kOpResultWord) return tree;
  CasDepthGuard guard;
  // The arguments go first, so an identity inside a sine or cosine is already reduced when the
  // arguments u of this sum are compared. Each argument is stored again because the call consumes
  // it and may return another node.
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasPythagoreanIdentity(CasGetArg(tree, i)));
  // Only a sum in which a pair was replaced is evaluated again; other nodes are returned without
  // evaluation.
  if (tree->opcode == kOpSum && tree->count >= 2 && ReplacePair(tree)) return CasApplyOperator(tree);
  return tree;
}

int CasIsComplexConstant(const CasNode* tree) {
  return CasTreeHasOpcode(tree, kOpComplex) && !CasTreeHasOpcode2(tree, kOpVariable, kOpString) &&
                 !CasTreeHasOpcode2(tree, kOpConst, kOpConstn)
             ? 1
             : 0;
}
