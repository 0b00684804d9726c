// fourier(f, x, w, k) and invFourier(F, w, x, k): the argument checks, the
// transform definition in force, the pre-check that sends what the rules
// cannot transform straight to the defining integral, the simplest result
// form, and the defining integrals N·∫e^(±i·b·w·x)·f over the real line for
// what stays.
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/transforms/transform_internal.h"
#include "algebra/calculus/transforms/transforms.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/factor/partial_fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

// The largest result the simplest-form step still rewrites.
constexpr int32_t kSimplifyNodes = 101;

// These small predicates return int because they are passed by name to CasTreeAny, which applies
// them to the nodes of a tree.
int IsFourierNode(const CasNode* n) { return n->opcode == kOpFourier ? 1 : 0; }
int IsFourierPair(const CasNode* n) { return n->opcode == kOpFourier || n->opcode == kOpInvFourier ? 1 : 0; }
int IsIntegralNode(const CasNode* n) { return n->opcode == kOpIntegral ? 1 : 0; }
int IsAbsNode(const CasNode* n) { return n->opcode == kOpAbs ? 1 : 0; }
int IsVariableNode(const CasNode* n) { return n->opcode == kOpVariable ? 1 : 0; }

// 1 when the node is an error answer (the check put it in *slot).
int CheckFourierArgs(CasNode** slot) {
  CasNode* n = *slot;
  // Three arguments leave the definition k to the setup flag and four give it explicitly. The
  // count is checked first because the tests below index arguments 1 to 3.
  if (n->count != 3 && n->count != 4) {
    *slot = CasFailWith(n, kCasErrArgumentCount);
    return 1;
  }
  // The count test guards the read of argument 3. The integration variable must be a plain
  // variable and must not occur in the target, so fourier(f,x,x+1) is refused, as is an inequality
  // or a derivative mark anywhere in the node.
  bool bad = (n->count == 4 && !CasIsIntegral(TArg(n, 3))) || TArg(n, 1)->opcode != kOpVariable ||
             CasTreeContains(TArg(n, 1), TArg(n, 2)) || TArg(n, 0)->opcode == kOpMatrix ||
             TArg(n, 2)->opcode == kOpMatrix || CasTreeAny(n, CasIsInequalityNode) ||
             CasTreeAny(n, CasIsDerivativeMarkNode);
  if (bad) {
    *slot = CasFailWith(n, kCasErrWrongArgumentType);
    return 1;
  }
  // The last check follows the same convention: a nonzero result means *slot already holds the
  // answer and the caller returns it unchanged.
  return CasRejectAndMapTransformArgs(slot);
}

// The rational pieces of g (partial fractions, expanded) each N/D with D 1,
// linear or quadratic in x; *g rewritten. 1 when every piece passes.
int RationalPiecesPass(CasNode** g, const CasNode* x) {
  *g = CasEvaluateExpanded(CasPartialFractions(*g, x));
  uint32_t pieces = (*g)->opcode == kOpSum ? (*g)->count : 1;
  for (uint32_t i = 0; i < pieces; ++i) {
    // The test runs on a copy because the splitting steps below take the piece apart, while *g
    // must survive as the expanded form handed back to the caller.
    CasNode* piece = CasCopyTree((*g)->opcode == kOpSum ? TArg(*g, i) : *g);
    CasNode* c = CasSplitFreeFactors(&piece, x);
    CasFreeTree(c);
    CasNode* num = nullptr;
    CasNode* den = nullptr;
    CasNumeratorDenominator(piece, &num, &den);
    bool ok = CasIsOne(den) != 0;
    // For 1/(x^2-1) the partial fractions have denominators x-1 and x+1, both linear, so the term
    // passes. An irreducible denominator of degree 4 is neither linear nor quadratic and fails the
    // whole term.
    if (!ok && CasIsPolynomialIn(den, x)) {
      CasNode* terms = CasPolynomialTerms(CasCopyTree(den), x);
      ok = CasTermsIsLinear(terms) || CasTermsIsQuadratic(terms);
      CasFreeTree(terms);
    }
    CasFreeTree(num);
    CasFreeTree(den);
    if (!ok) return 0;
  }
  return 1;
}

// The pre-check of one term; *term rewritten to c times the rewritten g.
int PreCheckTerm(CasNode** term, const CasNode* x) {
  CasNode* g = *term;
  CasNode* c = CasSplitFreeFactors(&g, x);
  int verdict = 1;
  // A negative power other than −1 passes when its base is linear: (2·x+1)^(−3) is accepted,
  // (x^2+1)^(−2) is not. Exponent −1 is left to the rational branch, and a term containing abs
  // skips this test.
  if (g->opcode == kOpPower && CasIsNegative(TArg(g, 1)) && !CasIsMinusOne(TArg(g, 1)) && !CasTreeAny(g, IsAbsNode)) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    verdict = CasLinearCoefficients(TArg(g, 0), x, &a, &b) ? 1 : 0;
    if (verdict != 0) {
      CasFreeTree(a);
      CasFreeTree(b);
    }
  } else if (CasIsRationalIn(g, x) && CasTreeContains(x, g)) {
    verdict = RationalPiecesPass(&g, x);
  }
  *term = CasMul(c, g);
  return verdict;
}

// Returns 1 when the rules may be tried on *f. Apart from the early exit for a nested fourier
// node, *f is replaced by its expanded form on either verdict, and the caller goes on with that
// tree.
int PreCheck(CasNode** f, const CasNode* x) {
  if (CasTreeAny(*f, IsFourierNode)) return 0;
  *f = CasEvaluateExpanded(*f);
  if ((*f)->opcode != kOpSum) return PreCheckTerm(f, x);
  CasNode* rewritten = CasIntZero();
  int verdict = 1;
  // The loop does not stop at the first failing term, because rewritten has to receive each term
  // before it replaces *f.
  for (uint32_t i = 0; i < (*f)->count; ++i) {
    CasNode* term = CasCopyTree(TArg(*f, i));
    if (PreCheckTerm(&term, x) == 0) verdict = 0;
    rewritten = CasAdd(rewritten, term);
  }
  CasFreeTree(*f);
  *f = rewritten;
  return verdict;
}

// Tries a trigonometric form over a common denominator on a copy and keeps it unless it has more
// nodes than r; a tie goes to the new form. Results that still hold a transform, or have 101 nodes
// or more, come back untouched.
CasNode* FourierSimplify(CasNode* r) {
  if (CasHoldsTransform(r) || CasTreeSize(r) >= kSimplifyNodes) return r;
  CasNode* t = CasCommonDenominatorTree(CasEvaluate(CasExpToTrigTree(CasEvaluateExpanded(CasCopyTree(r)))));
  if (CasTreeSize(t) <= CasTreeSize(r)) {
    CasFreeTree(r);
    return t;
  }
  CasFreeTree(t);
  return r;
}

// The defining integral of a fourier or invFourier node, times N, final.
CasNode* ToIntegral(CasNode* n) {
  // A missing or non-integer definition becomes −1, and the test below then leaves the node as a
  // command. The same happens when the target contains no variable, such as a plain number.
  int32_t k = n->count == 4 && TArg(n, 3)->opcode == kOpInteger ? BigIntToInt16(CasIntegerValue(TArg(n, 3))) : -1;
  if (k < 0 || k > 4 || !CasTreeAny(TArg(n, 2), IsVariableNode)) return n;
  uint32_t inverse = n->opcode == kOpInvFourier ? 1 : 0;
  const CasNode* v = TArg(n, 1);
  const CasNode* other = TArg(n, 2);
  // e^(i·b·w·x) forward, e^(−i·b·x·w) inverse.
  CasNode* ib = CasMul(inverse != 0 ? CasMinusImaginaryUnit() : CasImaginaryUnit(), CasFourierParamB(k));
  CasNode* kernel = CasPow(CasEuler(), CasMul(ib, CasMul(CasCopyTree(v), CasCopyTree(other))));
  CasNode* body = CasMul(kernel, CasCopyTree(TArg(n, 0)));
  CasNode* in = CasNewNode(kOpIntegral, 0);
  CasAppendArg(in, body);
  CasAppendArg(in, CasCopyTree(v));
  CasAppendArg(in, CasMinusInfinity());
  CasAppendArg(in, CasPlusInfinity());
  // The integral and the product around it are marked kCasFinal by hand, the flag the transform
  // rules clear when they want a changed node evaluated again.
  in->flags |= kCasFinal;
  CasNode* out = CasNewBinaryRaw(kOpProduct, CasFourierNorm(k, inverse), in);
  out->flags |= kCasFinal;
  // v and other point into n, so n can be freed only now that the copies exist.
  CasFreeTree(n);
  return out;
}

// Walks down to the outermost transform nodes and replaces them in place. A converted node is not
// walked again, so a transform nested inside its integrand stays a command.
CasNode* AllToIntegrals(CasNode* n) {
  CasDepthGuard guard;
  if (n->opcode == kOpFourier || n->opcode == kOpInvFourier) return ToIntegral(n);
  if (!CasHasArgs(n)) return n;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* a = TArg(n, i);
    if (a == nullptr || !CasTreeAny(a, IsFourierPair)) continue;
    // The call takes over a and returns its replacement, possibly a itself, so a is not freed
    // here.
    CasSetArg(n, i, AllToIntegrals(a));
  }
  return n;
}

// Shared body of both commands; it consumes node. Arguments and definition are checked, then the
// rules run or a raw command is built, and either result ends in AllToIntegrals, which turns
// leftover commands into integrals.
CasNode* FourierCommand(CasNode* node, uint32_t inverse) {
  if (CheckFourierArgs(&node)) return node;
  int32_t k = CasFourierDefinition(node);
  // CasFourierDefinition reports failure as a negated error code, so −k restores the code.
  if (k < 0) return CasFailWith(node, static_cast<uint16_t>(-k));
  CasNode* copy = CasCopyTree(node);
  CasNode* f = CasTransformEquationToDifference(CasCopyTree(TArg(node, 0)));
  CasNode* x = CasCopyTree(TArg(node, 1));
  CasNode* w = CasCopyTree(TArg(node, 2));
  CasFreeTree(node);
  // The rules work with complex intermediate values (the kernels
  // e^(±i·b·w·x), modulation shifts); Complex mode for the run.
  CasComplexModeScope complex(1);
  uint8_t op = inverse != 0 ? kOpInvFourier : kOpFourier;
  CasNode* r = nullptr;
  // The inverse direction skips PreCheck and is held back only when F contains an integral.
  bool go = inverse != 0 ? CasTreeAny(f, IsIntegralNode) == 0 : PreCheck(&f, x) != 0;
  if (!go) {
    CasFreeTree(copy);
    r = CasTransformRaw(op, f, x, w, CasNewIntegerFromInt32(k));
  } else {
    CasMarkTransformVariables(f, x, w);
    // The rules work in a fresh variable rather than in w, because w may be a whole expression
    // while the rules differentiate by it and substitute for it. CasTransformFinish receives both.
    CasNode* fresh = CasFreshTransformVariable("FOURARG", f, w);
    CasNameBindingScope freshBinding(fresh);
    r = CasFourierTransform(f, x, fresh, inverse, k);
    if (CasTreeHasOpcode(r, op)) r->flags |= kCasFinal;
    r = CasTransformFinish(r, fresh, w, copy);
    r = inverse != 0 ? CasTransformSimplest(r, 1) : FourierSimplify(r);
    CasFreeTree(fresh);
  }
  CasFreeTree(x);
  CasFreeTree(w);
  return AllToIntegrals(r);
}

}  // namespace

// Returns the definition 0 to 4, or a negated error code when the fourth argument is unusable.
// With three arguments the value is the low seven bits of setup flag 35.
int32_t CasFourierDefinition(const CasNode* node) {
  if (node->count < 4) return CasShellGetSetupFlag(35) & 0x7F;
  if (!CasIsIntegral(TArg(node, 3))) return -static_cast<int32_t>(kCasErrWrongArgumentType);
  CasNode* k = CasIntegralRealsToExact(CasCopyTree(TArg(node, 3)));
  int32_t v = -static_cast<int32_t>(kCasErrDomain);
  // The range is tested on the big integer before the conversion to 16 bits, so a huge k cannot
  // wrap into the valid range. 2.0 has become 2 by now and is accepted; 5 and −1 give the domain
  // error.
  if (k->opcode == kOpInteger && !CasIsNegative(k) && BigIntCompareInt16(CasIntegerValue(k), 4) != 1)
    v = BigIntToInt16(CasIntegerValue(k));
  CasFreeTree(k);
  return v;
}

// Definitions 0, 2 and 3 share b = 1. Each call builds a new tree that the caller owns.
CasNode* CasFourierParamB(int32_t k) {
  switch (k) {
    case 1:
      return CasIntMinusOne();
    case 4:
      return CasMul(CasIntMinusTwo(), CasPi());
    default:
      return CasIntOne();
  }
}

// Computes sqrt(abs(b))·sqrt((2π)^(a−1)), with a negated for the inverse. For k = 1 this is 1
// forward and 1/(2π) inverse, for k = 0 it is 1/sqrt(2π) both ways, and for k = 4 the two roots
// cancel to 1.
CasNode* CasFourierNorm(int32_t k, uint32_t inverse) {
  int32_t a = k == 1 || k == 2 ? 1 : (k == 3 ? -1 : 0);
  if (inverse != 0) a = -a;
  CasNode* b = CasApplyUnary(kOpAbs, CasFourierParamB(k));
  CasNode* p = CasPow(CasTwoPi(), CasNewIntegerFromInt32(a - 1));
  return CasMul(CasPow(b, CasHalf()), CasPow(p, CasHalf()));
}

// Runs the check on a copy, so f keeps its form; the logarithm rule uses it to test a derivative
// before transforming it.
int CasFourierPreCheck(const CasNode* f, const CasNode* x) {
  CasNode* g = CasCopyTree(f);
  int v = PreCheck(&g, x);
  CasFreeTree(g);
  return v;
}

CasNode* CasEvalFourier(CasNode* node) { return FourierCommand(node, 0); }

CasNode* CasEvalInvFourier(CasNode* node) { return FourierCommand(node, 1); }
