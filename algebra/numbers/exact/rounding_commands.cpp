// fRound and sRound: argument checks, nested rounding commands, and the
// common step t - mod(t, h) with t = p + h/2 (h negated for negative p).
#include "algebra/numbers/exact/rounding_commands.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/modular/modulo.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

bool Has(const CasNode* t, uint8_t op) { return CasTreeHasOpcode(t, op) != 0; }

CasNode* Final(CasNode* node) {
  node->flags |= kCasFinal;
  return node;
}

bool IsAggregateOrLogical(const CasNode* n) {
  uint8_t op = Op(n);
  return op == kOpList || op == kOpMatrix || op == kOpString || CasIsRelation(n) || CasTreeAny(n, CasIsLogicOpcode);
}

// Steps shared by both commands: integral reals made integers, the count n
// checked, the common screen, relations refused. Answers 1 when *slot holds
// the answer.
int ScreenRounding(CasNode** slot) {
  CasNode* node = *slot;
  CasElementToInteger(node, 0);
  CasElementToInteger(node, 1);
  const CasNode* n = CasLastArg(node);
  uint16_t error = 0;
  if (Op(n) != kOpInteger) {
    if (IsAggregateOrLogical(n))
      error = Op(n) != kOpList && CasHasTruthValue(n) ? kCasErrDomain : kCasErrWrongArgumentType;
    else
      error = kCasErrDomain;
  } else if (CasIsNonNegative(n) == 0 || BigIntCompareInt16(CasIntegerValue(n), 10) != 2) {
    error = kCasErrDomain;
  }
  if (error != 0) {
    *slot = CasFreeAndResultWord(node, error);
    return 1;
  }
  if (CasScreenBinaryEq(slot)) return 1;
  if (CasIsRelation(CasFirstArg(*slot))) {
    *slot = CasFreeAndResultWord(*slot, kCasErrWrongArgumentType);
    return 1;
  }
  return 0;
}

bool CannotRound(const CasNode* node, bool constn) {
  const CasNode* x = CasFirstArg(node);
  return CasTreeHasOpcode2(node, kOpVariable, kOpString) || Has(node, kOpInfinity) || Has(node, kOpConst) ||
         (constn && Has(node, kOpConstn)) || CasContainsSpecialFunction(x);
}

bool BadPart(const CasNode* p) { return Has(p, kOpInfinity) || Has(p, kOpResultWord); }

// re + i·im, approximated on the built-in engine while the calculation
// approximates.
CasNode* Joined(CasNode* re, CasNode* im) {
  CasNode* sum = CasAdd(re, CasMul(im, CasImaginaryUnit()));
  if (CasGetApproxFlag() == 0) return sum;
  uint32_t previous = BcdSetEngineMode(1);
  sum = CasApproximateTree(sum);
  BcdSetEngineMode(previous);
  return sum;
}

// The real and imaginary parts of x made exact; false (parts freed) when
// either holds an infinity or a result word.
bool ExactParts(const CasNode* x, CasNode** re, CasNode** im) {
  CasNode* v = CasRealsToFractions(CasCopyTree(x));
  *re = CasRealPart(CasCopyTree(v));
  *im = CasImagPart(v);
  if (!BadPart(*re) && !BadPart(*im)) return true;
  CasFreeTree(*re);
  CasFreeTree(*im);
  return false;
}

// cmd(cmd(y, m), n) (consumed): the inner command when it keeps its count,
// else cmd(y, n) marked final.
CasNode* Nested(CasNode* node, bool keepInner) {
  CasNode* inner = CasFirstArg(node);
  CasNode* result = keepInner ? CasCopyTree(inner)
                              : Final(CasNewBinary(node->opcode, CasCopyTree(CasFirstArg(inner)),
                                                   CasCopyTree(CasLastArg(node))));
  CasFreeTree(node);
  return result;
}

CasNode* TenToThe(int32_t e) { return CasPow(CasIntTen(), CasNewIntegerFromInt32(e)); }

}  // namespace

CasNode* CasRoundToStep(CasNode* p, CasNode* h) {
  if (CasSign(p) == 2) h = CasMul(CasIntMinusOne(), h);
  CasNode* t = CasAdd(p, CasMul(CasCopyTree(h), CasHalf()));
  CasNode* remainder = CasApplyOperator(CasNewBinary(kOpMod, CasCopyTree(t), h));
  return CasSimplify(CasSub(t, remainder));
}

int32_t CasDecimalExponent(const CasNode* p) {
  CasNode* magnitude = CasSign(p) == 2 ? CasMul(CasIntMinusOne(), CasCopyTree(p)) : CasCopyTree(p);
  OBCD v;
  int32_t e = CasNodeToObcd(magnitude, &v) != 0 ? BcdGetExponent(&v) : 0;
  // The 15-digit value may have rounded across a power of ten.
  CasNode* low = TenToThe(e);
  if (CasCompareExpressions(magnitude, low) == 2) --e;
  CasFreeTree(low);
  CasNode* high = TenToThe(e + 1);
  if (CasCompareExpressions(magnitude, high) != 2) ++e;
  CasFreeTree(high);
  CasFreeTree(magnitude);
  return e;
}

CasNode* CasEvalFRound(CasNode* node) {
  if (node->count != 2) return node;
  if (ScreenRounding(&node)) return node;
  CasNode* x = CasFirstArg(node);
  CasNode* n = CasLastArg(node);
  if (Op(x) == kOpInt || Op(x) == kOpIntg) {
    CasNode* result = CasCopyTree(x);
    CasFreeTree(node);
    return result;
  }
  if (Op(x) == kOpFRound && x->count == 2) {
    // The fewer decimal places win.
    return Nested(node, CasCompareTrees(n, CasLastArg(x)) != -1);
  }
  if (CannotRound(node, false)) return Final(node);
  CasNode* re;
  CasNode* im;
  if (!ExactParts(x, &re, &im)) return Final(node);
  CasNode* parts[2] = {re, im};
  for (CasNode*& part : parts) {
    if (!Has(part, kOpConstn)) continue;
    CasNode* checked = CasCheckConstnInteger(CasCopyTree(part));
    if (Op(checked) != kOpResultWord) {
      CasFreeTree(checked);
      continue;
    }
    CasFreeTree(parts[0]);
    CasFreeTree(parts[1]);
    if (CasResultWordHasCode(checked, kCasErrOverflow)) {
      CasFreeTree(node);
      return checked;
    }
    CasFreeTree(checked);
    return Final(node);
  }
  CasNode* h = CasPow(CasIntTen(), CasMul(CasIntMinusOne(), CasCopyTree(n)));
  for (CasNode*& part : parts)
    if (!Has(part, kOpConstn)) part = CasRoundToStep(part, CasCopyTree(h));
  CasFreeTree(h);
  CasFreeTree(node);
  return Joined(parts[0], parts[1]);
}

CasNode* CasEvalSRound(CasNode* node) {
  if (node->count != 2) return node;
  if (ScreenRounding(&node)) return node;
  CasNode* x = CasFirstArg(node);
  CasNode* n = CasLastArg(node);
  bool nZero = BigIntIsZero(CasIntegerValue(n));
  if (Op(x) == kOpSRound && x->count == 2) {
    // The smaller non-zero digit count wins; 0 never replaces a count.
    const CasNode* m = CasLastArg(x);
    bool mZero = Op(m) == kOpInteger && BigIntIsZero(CasIntegerValue(m));
    return Nested(node, nZero || (!mZero && CasCompareTrees(n, m) != -1));
  }
  if (CannotRound(node, true)) return Final(node);
  if (CasSign(x) == 0) {
    CasNode* result = CasCopyTree(x);
    CasFreeTree(node);
    return result;
  }
  CasNode* re;
  CasNode* im;
  if (!ExactParts(x, &re, &im)) return Final(node);
  if (!nZero) {
    int32_t digits = BigIntToInt32(CasIntegerValue(n));
    CasNode* parts[2] = {re, im};
    for (CasNode*& part : parts) {
      if (CasSign(part) == 0) continue;
      // The step is positive: the common step turns it for a negative part.
      part = CasRoundToStep(part, TenToThe(CasDecimalExponent(part) + 1 - digits));
    }
    re = parts[0];
    im = parts[1];
  }
  CasFreeTree(node);
  return nZero ? CasAdd(re, CasMul(im, CasImaginaryUnit())) : Joined(re, im);
}
