// trigToExp and expToTrig: Euler's formulas in both directions, the inverse
// functions as logarithms, and the splitting of exponentials that tExpand
// and tCollect rest on.
#include "algebra/numbers/trigonometry/trig_exp_forms.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Turns trigonometric and hyperbolic nodes into powers of e and back, one node at a time, while
// BottomUp carries a node rewriter through a whole tree. The node rewriters mostly build raw nodes
// marked kCasReplaced, and the tree-level functions pass the finished tree to
// CasReevaluateChanged, so that evaluation follows the walk. The command handlers first screen
// their node and then rewrite its argument. A rewriter owns the node it is given, so a part that
// is needed twice is copied before the last use consumes it.
CasNode* Changed(CasNode* n) {
  n->flags |= kCasReplaced;
  return n;
}

// A raw node of the opcode over a and b, marked changed.
CasNode* Raw2(uint8_t op, CasNode* a, CasNode* b) { return Changed(CasNewBinaryRaw(op, a, b)); }

CasNode* RawUnary(uint8_t op, CasNode* a) { return Changed(CasNewUnary(op, a)); }

// Matches only a two-argument power whose base is the e node itself; a kOpExp node, such as
// CasSinCosToExpExpand builds, does not match.
bool IsPowerOfE(const CasNode* n) {
  return Op(n) == kOpPower && n->count == 2 && Op(CasFirstArg(n)) == kOpEuler;
}

int IsEuler(const CasNode* n) { return Op(n) == kOpEuler ? 1 : 0; }

// fn applied to every node of an operator tree, arguments first.
CasNode* BottomUp(CasNode* tree, CasNode* (*fn)(CasNode*)) {
  // A null tree, a leaf, a result word and an operator without arguments go straight to fn, so fn
  // has to cope with each of them.
  if (tree == nullptr || tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord || !CasHasArgs(tree))
    return fn(tree);
  CasDepthGuard guard;
  // The slot takes whatever fn returns for the argument, so when fn reaches the parent it sees
  // arguments that are already rewritten. In sin(cos(x)) the cosine is replaced first, and the
  // sine then works on the exponential form.
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, BottomUp(CasGetArg(tree, i), fn));
  return fn(tree);
}

// BottomUp takes a function of one argument, so these wrappers fix the flags of the node
// rewriters.
CasNode* TrigNodeToExpBoth(CasNode* n) { return CasTrigNodeToExp(n, 1, 1); }
CasNode* ExpNodeToTrigHyperbolic(CasNode* n) { return CasExpNodeToTrig(n, 1); }
CasNode* ExpNodeToTrigCircular(CasNode* n) { return CasExpNodeToTrig(n, 0); }

// e^x, unevaluated.
CasNode* RawExp(CasNode* x) { return Changed(CasMakePower(CasEuler(), x)); }

// (a − b)·f and (a + b)·f as raw nodes marked changed.
CasNode* Difference(CasNode* a, CasNode* b) { return Raw2(kOpSum, a, Raw2(kOpProduct, CasIntMinusOne(), b)); }

// (e^(2u) − 1)/(e^(2u) + 1) for the exponent 2u (consumed).
CasNode* TanhShape(CasNode* twice) {
  // The numerator takes a copy because the denominator consumes the exponent. For tanh(x) the
  // exponent is 2·x and the result is (e^(2·x) − 1)·(e^(2·x) + 1)^−1.
  CasNode* numerator = Raw2(kOpSum, RawExp(CasCopyTree(twice)), CasIntMinusOne());
  CasNode* denominator = Raw2(kOpSum, RawExp(twice), CasIntOne());
  return Raw2(kOpProduct, numerator, Raw2(kOpPower, denominator, CasIntMinusOne()));
}

// The product a·R (R the other factors, consumed) with 0 staying 0.
CasNode* ScaledPart(CasNode* a, const CasNode* rest) {
  if (CasIsZero(a)) return a;
  if (rest == nullptr) return a;
  // The other factors are only copied here. They stay with the caller, which uses them for the
  // real and the imaginary part and frees them afterwards.
  return CasMul(a, CasCopyTree(rest));
}

CasNode* AddPart(CasNode* total, CasNode* part) {
  // A zero part is dropped, so a total that received nothing but zeros is still null;
  // CasSplitRealImaginary turns that null into 0 at the end.
  if (CasIsZero(part)) {
    CasFreeTree(part);
    return total;
  }
  if (total == nullptr) return part;
  return CasAdd(total, part);
}

// The rewriting command's shell, then rewrite on the argument.
CasNode* RunCommand(CasNode* node, CasNode* (*rewrite)(CasNode*)) {
  if (node->count != 1) return node;
  // Screening gets the address of the pointer because it may put another node there; a nonzero
  // status means that node is already the answer.
  if (CasScreenTrigCommand(&node) != 0) return node;
  CasNode* result = rewrite(CasUnwrapFirstArg(node));
  // The rewrite can end in a sum of unexpanded products; it is multiplied out only when the
  // assistant mode is 0, otherwise the factored form stays.
  if (Op(result) == kOpSum && CasGetAssistantMode() == 0) result = CasEvaluateExpanded(result);
  return result;
}

// The exponential pass runs first and is re-evaluated; inverse functions still present in its
// result then become logarithms.
CasNode* TrigToExpRewrite(CasNode* x) { return CasInverseTrigToLogTree(CasTrigToExpTree(x)); }

}  // namespace

int CasIsSinCosTan(const CasNode* node) {
  uint8_t op = Op(node);
  return op == kOpSin || op == kOpCos || op == kOpTan ? 1 : 0;
}

int CasScreenTrigCommand(CasNode** slot) { return CasScreenUnaryAllRelations(slot); }

CasNode* CasEvalTrigToExp(CasNode* node) { return RunCommand(node, TrigToExpRewrite); }
CasNode* CasEvalExpToTrig(CasNode* node) { return RunCommand(node, CasExpToTrigTree); }

CasNode* CasExpOfImaginary(CasNode* node, uint32_t negate) {
  // The argument is copied before the node is freed, since it belongs to the node.
  CasNode* x = CasCopyTree(CasFirstArg(node));
  CasFreeTree(node);
  // A power of e with an infinite imaginary exponent of unknown sign has no value, so the answer
  // is a result word and the callers have to test for it.
  if (CasTreeAny(x, CasIsUnsignedInfinity)) {
    CasFreeTree(x);
    return CasNewResultWord(kCasResultUndefined);
  }
  CasNode* unit = negate != 0 ? CasMinusImaginaryUnit() : CasImaginaryUnit();
  // Multiplying out matters for sums: for x = a + b the exponent becomes i·a + i·b, which
  // CasSplitExponentials can later take apart term by term.
  return CasPow(CasEuler(), CasExpandProduct(unit, x));
}

CasNode* CasTrigNodeToExp(CasNode* node, uint32_t withTan, uint32_t withHyperbolic) {
  if (!CasHasArgs(node) || node->count != 1) return node;
  const uint8_t op = node->opcode;
  switch (op) {
    case kOpSin: {
      // CasExpOfImaginary consumes its node, so the first call gets a copy and the second the
      // original.
      CasNode* plus = CasExpOfImaginary(CasCopyTree(node), 0);
      CasNode* minus = CasExpOfImaginary(node, 1);
      // Both calls test the same argument for the unsigned infinity, so that case gives two equal
      // words; one is freed and the other is the answer.
      if (Op(plus) == kOpResultWord || Op(minus) == kOpResultWord) {
        CasFreeTree(minus);
        return plus;
      }
      // sin(x) = (e^(i·x) − e^(−i·x))/(2·i), and 1/(2·i) is written as (1/2)·(−i), so no division
      // by a complex number is needed.
      return Changed(CasMul(CasMul(CasHalf(), CasMinusImaginaryUnit()), Difference(plus, minus)));
    }
    case kOpCos: {
      CasNode* plus = CasExpOfImaginary(CasCopyTree(node), 0);
      CasNode* minus = CasExpOfImaginary(node, 1);
      if (Op(plus) == kOpResultWord || Op(minus) == kOpResultWord) {
        CasFreeTree(minus);
        return plus;
      }
      return Raw2(kOpProduct, CasHalf(), Raw2(kOpSum, plus, minus));
    }
    case kOpTan: {
      // CasSinCosToExpExpand passes 0 for both flags, so a tangent stays whole there.
      if (withTan == 0) return node;
      CasNode* x = CasUnwrapFirstArg(node);
      if (CasTreeAny(x, CasIsUnsignedInfinity)) {
        CasFreeTree(x);
        return CasNewResultWord(kCasResultUndefined);
      }
      // (−i)·(e^(2ix) − 1)/(e^(2ix) + 1)
      CasNode* twice = CasExpandProduct(CasNewBinaryConstant(kOpComplex, CasIntZero(), CasIntTwo()), x);
      return Raw2(kOpProduct, CasMinusImaginaryUnit(), TanhShape(twice));
    }
    case kOpSinh:
    case kOpCosh: {
      if (withHyperbolic == 0) return node;
      CasNode* x = CasUnwrapFirstArg(node);
      // x is copied for e^x and consumed by e^(−x); the two are built in separate statements so
      // that the copy is taken first.
      CasNode* plus = RawExp(CasCopyTree(x));
      CasNode* minus = RawExp(Raw2(kOpProduct, CasIntMinusOne(), x));
      CasNode* body = op == kOpSinh ? Difference(plus, minus) : Raw2(kOpSum, plus, minus);
      return Raw2(kOpProduct, CasHalf(), body);
    }
    case kOpTanh: {
      // A tanh needs both flags because it is a quotient like tan and hyperbolic like sinh.
      if (withTan == 0 || withHyperbolic == 0) return node;
      CasNode* x = CasUnwrapFirstArg(node);
      return TanhShape(CasMul(CasIntTwo(), x));
    }
    default: return node;
  }
}

CasNode* CasTrigToExpArgs(CasNode* tree) { return BottomUp(tree, TrigNodeToExpBoth); }

CasNode* CasTrigToExpTree(CasNode* tree) { return CasReevaluateChanged(CasTrigToExpArgs(tree)); }

CasNode* CasInverseTrigNodeToLog(CasNode* node) {
  if (!CasHasArgs(node) || node->count != 1) return node;
  const uint8_t op = node->opcode;
  // The opcode range from kOpArcSin to kOpArcTanh also spans sinh, cosh and tanh, which are not
  // inverse functions and are excluded one by one.
  if (op < kOpArcSin || op > kOpArcTanh || op == kOpSinh || op == kOpCosh || op == kOpTanh) return node;
  // The argument of the logarithm is evaluated at once, but the ln node stays raw and marked, so
  // the logarithm itself waits for CasReevaluateChanged.
  auto ln = [](CasNode* argument) { return RawUnary(kOpLn, CasEvaluate(argument)); };
  auto root = [](CasNode* radicand) { return CasPow(radicand, CasHalf()); };
  // x still belongs to the node. Each branch therefore copies it for every use and frees the node
  // only after the last copy is taken.
  CasNode* x = CasFirstArg(node);
  switch (op) {
    case kOpArcSin: {  // (−i)·ln(i·x + (1 − x²)^(1/2))
      // For x = 1 the root is 0 and the logarithm is ln(i) = i·π/2; times −i this gives π/2, the
      // principal arcsine.
      CasNode* inner = CasAdd(CasMul(CasImaginaryUnit(), CasCopyTree(x)),
                              root(CasSub(CasIntOne(), CasPow(CasCopyTree(x), CasIntTwo()))));
      CasFreeTree(node);
      return Raw2(kOpProduct, CasMinusImaginaryUnit(), ln(inner));
    }
    case kOpArcCos: {  // (−i)·ln(x + i·(1 − x²)^(1/2))
      // For x = 0 this is ln(i) = i·π/2, and the factor −i turns it into π/2.
      CasNode* inner = CasAdd(CasCopyTree(x), CasMul(CasImaginaryUnit(), root(CasSub(CasIntOne(),
                                                                                      CasPow(CasCopyTree(x), CasIntTwo())))));
      CasFreeTree(node);
      return Raw2(kOpProduct, CasMinusImaginaryUnit(), ln(inner));
    }
    case kOpArcTan: {  // (1/2)·i·ln((i + x)/(i − x))
      // For x = 1 the quotient (i + 1)/(i − 1) is −i, its logarithm is −i·π/2, and the factor i/2
      // gives π/4.
      CasNode* inner = CasDiv(CasAdd(CasImaginaryUnit(), CasCopyTree(x)), CasSub(CasImaginaryUnit(), CasCopyTree(x)));
      CasFreeTree(node);
      return Raw2(kOpProduct, CasMul(CasHalf(), CasImaginaryUnit()), ln(inner));
    }
    case kOpArcSinh: {  // ln(x + (x² + 1)^(1/2))
      CasNode* inner = CasAdd(CasCopyTree(x), root(CasAdd(CasPow(CasCopyTree(x), CasIntTwo()), CasIntOne())));
      CasFreeTree(node);
      return ln(inner);
    }
    case kOpArcCosh: {
      int c1 = CasCompareWithOne(x);
      int c2 = CasCompareMagnitudeWithOne(x);
      // Arguments below −1 need their own form. For x = −2 the general formula would give ln(−2 +
      // 3^(1/2)), with real part about −1.317, while ln(3^(1/2) + 2) + i·π has the real part
      // +1.317 of the principal value.
      if (c1 != 0 && c1 != 1 && c2 != 2) {
        if (c2 != 1) return node;  // a symbolic argument is left alone
        // x < −1: ln((x² − 1)^(1/2) − x) + i·π
        CasNode* inner = CasSub(root(CasSub(CasPow(CasCopyTree(x), CasIntTwo()), CasIntOne())), CasCopyTree(x));
        CasFreeTree(node);
        return CasAdd(CasApplyUnary(kOpLn, inner), CasImaginaryPi());
      }
      CasNode* inner = CasAdd(CasCopyTree(x), root(CasSub(CasPow(CasCopyTree(x), CasIntTwo()), CasIntOne())));
      CasFreeTree(node);
      return CasNewUnary(kOpLn, inner);
    }
    case kOpArcTanh: {  // (1/2)·(ln(1 + x) − ln(1 − x))
      // Two separate logarithms are kept instead of the logarithm of a quotient; at x = 0 both are
      // ln(1) and the difference is 0.
      CasNode* plus = ln(CasAdd(CasIntOne(), CasCopyTree(x)));
      CasNode* minus = ln(CasSub(CasIntOne(), CasCopyTree(x)));
      CasFreeTree(node);
      return Raw2(kOpProduct, CasHalf(), Difference(plus, minus));
    }
    default: return node;
  }
}

CasNode* CasInverseTrigToLogArgs(CasNode* tree) { return BottomUp(tree, CasInverseTrigNodeToLog); }

CasNode* CasInverseTrigToLogTree(CasNode* tree) { return CasReevaluateChanged(CasInverseTrigToLogArgs(tree)); }

CasNode* CasSinCosToExpExpand(CasNode* tree) {
  const uint8_t op = Op(tree);
  if (op == kOpSin || op == kOpCos) return CasTrigNodeToExp(tree, 0, 0);
  // Other operators end the descent, so a sine below a sum is not reached from here; the sum comes
  // back as it is.
  if (op != kOpProduct && op != kOpPower) return tree;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < tree->count; ++i) {
    CasNode* a = CasSinCosToExpExpand(CasGetArg(tree, i));
    CasSetArg(tree, i, a);
    // A result word in one argument becomes the result of the whole expression. It is copied
    // because the word now belongs to the tree that is about to be freed.
    if (Op(a) == kOpResultWord) {
      CasNode* word = CasCopyTree(a);
      CasFreeTree(tree);
      return word;
    }
  }
  if (op == kOpProduct) {
    // The factors have to be evaluated together before they are multiplied out. That can collapse
    // the product to another kind of node, which is then returned as it stands.
    tree = CasReevaluateChanged(Changed(tree));
    if (Op(tree) != kOpProduct || tree->count < 2) return tree;
    return CasEvaluate(CasExpandFactorChain(CasArgsToCells(tree)));
  }
  CasNode* base = CasFirstArg(tree);
  if (Op(base) == kOpEuler) {
    CasNode* exponent = CasGetArg(tree, 1);
    // Putting 0 into the slot detaches the exponent, so freeing the power does not free it as
    // well.
    CasSetArg(tree, 1, CasIntZero());
    CasFreeTree(tree);
    return RawUnary(kOpExp, exponent);
  }
  CasElementToInteger(tree, 1);
  // The exponent is fetched again after the conversion, which works on the slot and may have put a
  // new node there.
  CasNode* exponent = CasGetArg(tree, 1);
  if (Op(exponent) != kOpInteger || !CasTreeAny(base, IsEuler)) return tree;
  // The sign is read before n is negated, because it decides the last step as well: for an
  // exponent of −2 the square is multiplied out and the expanded form is then inverted.
  const bool negative = CasHasLeadingMinus(exponent) != 0;
  CasNode* b = CasPopFirstArg(tree);
  // With the base popped, the exponent is the only argument left, so unwrapping the power yields
  // it.
  CasNode* n = CasUnwrapFirstArg(tree);
  if (negative) n = CasMul(CasIntMinusOne(), n);
  CasNode* expanded = CasPowerExpand(CasEvaluateExpanded(b), n);
  return negative ? CasPow(expanded, CasIntMinusOne()) : expanded;
}

CasNode* CasSinCosToExpTree(CasNode* tree) { return CasReevaluateChanged(CasSinCosToExpExpand(tree)); }

namespace {

// One power of e split as CasSplitExponentials describes.
CasNode* SplitOneExponential(CasNode* n) {
  if (!IsPowerOfE(n)) return n;
  CasNode* exponent = CasGetArg(n, 1);
  if (Op(exponent) == kOpProduct && exponent->count >= 2 && Op(CasFirstArg(exponent)) == kOpComplex) {
    // The leading complex factor is taken out of the exponent for inspection; both ways out of
    // this block put a factor back in front, or the exponent would lose its imaginary part.
    CasNode* c = CasIntegralRealsToExact(CasPopFirstArg(exponent));
    CasNode* k = CasGetArg(c, 1);
    // Only a purely imaginary factor k·i splits: (e^(±i·y))^|k|.
    if (Op(k) == kOpInteger && !CasIsOne(k) && !CasIsMinusOne(k) && CasIsZero(CasGetArg(c, 0))) {
      const bool negative = CasHasLeadingMinus(k) != 0;
      // For e^(−3·i·y) the magnitude is 3 and the factor becomes −i, so the result is
      // (e^(−i·y))^3. The sign stays inside the exponent and the outer power is positive.
      CasNode* magnitude = negative ? CasMul(CasIntMinusOne(), CasCopyTree(k)) : CasCopyTree(k);
      CasSetArg(c, 1, negative ? CasIntMinusOne() : CasIntOne());
      CasFreeTree(k);
      CasPrependArg(exponent, c);
      // The exponent still belongs to n, which is freed next, so the new power takes a copy.
      CasNode* inner = CasMakePower(CasEuler(), CasCopyTree(exponent));
      CasFreeTree(n);
      return CasMakePower(inner, magnitude);
    }
    CasPrependArg(exponent, c);
    return n;
  }
  if (Op(exponent) == kOpSum && exponent->count >= 2) {
    // The product is assembled raw because evaluating it could merge the powers of e again. Each
    // term is split once more, since the bottom-up walk saw it as a term and not yet as an
    // exponent: e^(a + 2·i·y) becomes e^a·(e^(i·y))^2.
    CasNode* product = CasNewNode(kOpProduct, 0);
    for (uint32_t i = 0; i < exponent->count; ++i)
      CasAppendArg(product, SplitOneExponential(CasMakePower(CasEuler(), CasCopyTree(CasGetArg(exponent, i)))));
    CasFreeTree(n);
    return product;
  }
  return n;
}

}  // namespace

CasNode* CasSplitExponentials(CasNode* tree) { return BottomUp(tree, SplitOneExponential); }

void CasSplitRealImaginary(CasNode* e, CasNode** real, CasNode** imaginary) {
  CasDepthGuard guard;
  const uint8_t op = Op(e);
  if (op == kOpComplex && e->count == 2) {
    *real = CasCopyTree(CasGetArg(e, 0));
    *imaginary = CasCopyTree(CasGetArg(e, 1));
    CasFreeTree(e);
    return;
  }
  // With the assistant mode on, the non-real factors are gathered from any position in the product
  // and multiplied together; the real ones are collected in rest, which stays null if there are
  // none.
  if (op == kOpProduct && e->count >= 2 && CasGetAssistantMode() != 0) {
    CasNode* nonReal = CasIntOne();
    CasNode* rest = nullptr;
    while (e->count > 0) {
      CasNode* f = CasPopFirstArg(e);
      if (CasIsNonReal(f)) {
        nonReal = CasMul(nonReal, CasEvaluate(f));
      } else {
        rest = rest == nullptr ? f : CasMul(rest, f);
      }
    }
    CasFreeNodeShell(e);
    // CasRealPart gets a copy because CasImagPart consumes nonReal. A part equal to 1 is then
    // replaced by the real factors alone, so no factor 1 is left in front of them.
    CasNode* re = CasRealPart(CasCopyTree(nonReal));
    CasNode* im = CasImagPart(nonReal);
    *real = CasIsOne(re) && rest != nullptr ? (CasFreeTree(re), CasCopyTree(rest)) : ScaledPart(re, rest);
    *imaginary = CasIsOne(im) && rest != nullptr ? (CasFreeTree(im), CasCopyTree(rest)) : ScaledPart(im, rest);
    if (rest != nullptr) CasFreeTree(rest);
    return;
  }
  if (op == kOpProduct && e->count >= 2 && Op(CasFirstArg(e)) == kOpComplex) {
    CasNode* c = CasPopFirstArg(e);
    // A single remaining factor is taken out of its product shell, otherwise the shortened product
    // serves as the rest. For (2 + 3·i)·x the parts are 2·x and 3·x.
    CasNode* rest = e->count == 1 ? CasUnwrapFirstArg(e) : e;
    *real = ScaledPart(CasCopyTree(CasGetArg(c, 0)), rest);
    *imaginary = ScaledPart(CasCopyTree(CasGetArg(c, 1)), rest);
    CasFreeTree(c);
    CasFreeTree(rest);
    return;
  }
  if (op == kOpSum) {
    CasNode* re = nullptr;
    CasNode* im = nullptr;
    while (e->count > 0) {
      CasNode* a = nullptr;
      CasNode* b = nullptr;
      // Every path of this function sets both results, so a and b hold nodes after the call. For 3
      // + 2·i + x the totals become 3 + x and 2.
      CasSplitRealImaginary(CasPopFirstArg(e), &a, &b);
      re = AddPart(re, a);
      im = AddPart(im, b);
    }
    CasFreeNodeShell(e);
    *real = re == nullptr ? CasIntZero() : re;
    *imaginary = im == nullptr ? CasIntZero() : im;
    return;
  }
  *real = e;
  *imaginary = CasIntZero();
}

CasNode* CasCoshPlusSinh(CasNode* x) {
  // cosh works on a copy and sinh consumes x, in two statements so that the order is fixed.
  CasNode* c = CasApplyUnary(kOpCosh, CasCopyTree(x));
  CasNode* s = CasApplyUnary(kOpSinh, x);
  return Raw2(kOpSum, c, s);
}

CasNode* CasExpNodeToTrig(CasNode* node, uint32_t hyperbolic) {
  if (!IsPowerOfE(node)) return node;
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  // The split runs on an evaluated copy of the exponent, so the original node is still whole if it
  // has to be returned.
  CasSplitRealImaginary(CasEvaluate(CasCopyTree(CasGetArg(node, 1))), &a, &b);
  if (CasIsZero(b)) {
    CasFreeTree(b);
    // A real exponent has no circular part; without hyperbolic the power is left as it was and
    // only the split parts are freed.
    if (hyperbolic == 0) {
      CasFreeTree(a);
      return node;
    }
    CasFreeTree(node);
    return CasCoshPlusSinh(a);
  }
  CasFreeTree(node);
  CasNode* s = CasImaginaryUnit();
  // The cosine is even and the sine odd, so a leading minus moves from b to the unit: e^(−3·i)
  // becomes cos(3) − i·sin(3) instead of holding functions of −3.
  if (CasHasLeadingMinus(b)) {
    b = CasMul(CasIntMinusOne(), b);
    CasFreeTree(s);
    s = CasMinusImaginaryUnit();
  }
  // The cosine takes its copy of b before the sine consumes b: the
  // arguments of one call are evaluated in no fixed order.
  CasNode* cosine = CasApplyUnary(kOpCos, CasCopyTree(b));
  CasNode* circular = Raw2(kOpSum, cosine, Raw2(kOpProduct, s, CasApplyUnary(kOpSin, b)));
  // A zero real part gives the factor 1 whether or not the hyperbolic
  // functions know their value at 0.
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return circular;
  }
  // The power built without hyperbolic has the real part as its exponent, so a further circular
  // pass leaves it alone.
  CasNode* m = hyperbolic != 0 ? CasCoshPlusSinh(a) : RawExp(a);
  return Raw2(kOpProduct, circular, m);
}

CasNode* CasExpToTrigHyperbolic(CasNode* tree) { return BottomUp(tree, ExpNodeToTrigHyperbolic); }
CasNode* CasExpToTrigCircular(CasNode* tree) { return BottomUp(tree, ExpNodeToTrigCircular); }

// A rewritten power can leave a new power of e with an imaginary exponent
// once its factors are evaluated together, so the rewrite repeats; a few
// rounds reach the stable form.
CasNode* CasExpToTrigRewrite(CasNode* tree) {
  // The limit ends the loop even if the tree keeps changing; normally the comparison with the copy
  // ends it earlier.
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    CasNode* before = CasCopyTree(tree);
    tree = CasReevaluateChanged(CasExpToTrigCircular(tree));
    const bool stable = CasTreesEqual(before, tree) != 0;
    CasFreeTree(before);
    if (stable) break;
  }
  return tree;
}

int CasReplaceFirstEuler(CasNode** slot) {
  CasNode* e = CasFindOpcodeNode(*slot, kOpEuler);
  if (e == nullptr) return 0;
  // The node found belongs to the tree that is about to be changed, so the pattern has to be a
  // separate copy.
  CasNode* pattern = CasCopyTree(e);
  CasNode* replacement = Raw2(kOpSum, CasApplyUnary(kOpSinh, CasIntOne()), CasApplyUnary(kOpCosh, CasIntOne()));
  // Every e node is the same constant, so replacing them all at once is the
  // same as replacing the first one again and again.
  int done = CasSubstitutePattern(slot, pattern, replacement, 0);
  CasFreeTree(pattern);
  CasFreeTree(replacement);
  return done;
}

CasNode* CasExpToTrigTree(CasNode* tree) {
  // Powers of e go first: e^x becomes cosh(x) + sinh(x) here, whereas replacing the bare e first
  // would leave (sinh(1) + cosh(1))^x.
  tree = CasExpToTrigHyperbolic(tree);
  // The loop ends when no e node is found, which relies on the replacement itself holding none.
  while (CasReplaceFirstEuler(&tree) != 0) {
  }
  return CasReevaluateChanged(tree);
}
