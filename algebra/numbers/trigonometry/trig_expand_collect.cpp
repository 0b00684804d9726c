// tExpand and tCollect: the command handlers, the tree-level operations and
// the tangent formulas. Both directions go through the exponential form of
// trig_exp_forms.h rather than a table of identities.
#include "algebra/numbers/trigonometry/trig_expand_collect.h"

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/radical_rules.h"
#include "algebra/polynomial/simplify/rule_walk.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Expands trigonometric functions of sums and multiples into functions of the single parts, and
// collects products and powers back into functions of combined angles. Sines and cosines pass
// through powers of e: splitting the exponents before the return to sines gives the expansion,
// leaving them merged gives the collection. Tangents are expanded by a direct formula and turned
// into sines and cosines for collecting. Complex numbers and infinities are hidden before the walk
// and restored after it in reverse order. The collect flag and the expansion mode are kernel
// state, held by scope objects.
bool IsOperator(const CasNode* n) { return n != nullptr && CasRuleEnters(n); }

CasNode* Changed(CasNode* n) {
  n->flags |= kCasReplaced;
  return n;
}

int IsSinOrCos(const CasNode* n) { return Op(n) == kOpSin || Op(n) == kOpCos ? 1 : 0; }
int IsVariable(const CasNode* n) { return Op(n) == kOpVariable ? 1 : 0; }
// The hidden marker counts as well as the complex number, because CasTrigCollectViaExp can run
// while complex numbers are hidden.
int IsComplexOrMarker(const CasNode* n) { return Op(n) == kOpComplex || Op(n) == kOpImaginaryUnit ? 1 : 0; }
int IsEuler(const CasNode* n) { return Op(n) == kOpEuler ? 1 : 0; }

bool HoldsTrig(const CasNode* t) { return CasTreeAny(t, CasIsSinCosTan) != 0; }

bool IsTrigOrHyperbolic(uint8_t op) { return (op >= kOpSin && op <= kOpTan) || (op >= kOpSinh && op <= kOpTanh); }

// fn on every argument of an operator node, in place.
CasNode* MapArgs(CasNode* t, CasNode* (*fn)(CasNode*)) {
  if (!IsOperator(t)) return t;
  for (uint32_t i = 0; i < t->count; ++i) CasSetArg(t, i, fn(CasGetArg(t, i)));
  return t;
}

// The operator applied again to a node whose arguments were rewritten.
CasNode* Reapply(CasNode* t) { return CasReevaluateChanged(Changed(t)); }

CasNode* AddTerm(CasNode* total, CasNode* term) { return total == nullptr ? term : CasAdd(total, term); }

// Runs the tCollect flag for the duration of the command.
class CollectRunning {
 public:
  CollectRunning() { CasState().trigRewriteFlag = 1; }
  // The destructor sets the flag to 0 on every way out of the scope; it does not bring back an
  // earlier value.
  ~CollectRunning() { CasClearTrigCollectFlag(); }
  CollectRunning(const CollectRunning&) = delete;
  CollectRunning& operator=(const CollectRunning&) = delete;
};

// Sets an expansion mode for one scope and puts the previous one back on leaving it, so scopes can
// be nested.
class ExpansionModeScope {
 public:
  explicit ExpansionModeScope(uint32_t mode) : saved_(CasGetExpansionMode()) { CasSetExpansionMode(mode); }
  ~ExpansionModeScope() { CasSetExpansionMode(saved_); }
  ExpansionModeScope(const ExpansionModeScope&) = delete;
  ExpansionModeScope& operator=(const ExpansionModeScope&) = delete;

 private:
  uint32_t saved_;
};

// ---- hiding complex numbers, infinities and π ----

CasNode* Hide(CasNode* t) {
  // The infinity goes inside a held node, which the later steps of Hide leave closed.
  if (Op(t) == kOpInfinity) return CasNewUnary(kOpHeld, t);
  if (Op(t) == kOpComplex && t->count == 2) {
    CasNode* a = CasCopyTree(CasGetArg(t, 0));
    CasNode* b = CasCopyTree(CasGetArg(t, 1));
    CasFreeTree(t);
    // 3 + 2·i becomes the raw sum of 3 and a marker over 2, and 2·i becomes the marker alone, so
    // the surrounding code sees a sum and a unary node instead of a complex constant.
    CasNode* marker = CasNewUnary(kOpImaginaryUnit, b);
    if (CasIsZero(a)) {
      CasFreeTree(a);
      return marker;
    }
    return CasNewBinaryRaw(kOpSum, a, marker);
  }
  if (!IsOperator(t) || Op(t) == kOpHeld || Op(t) == kOpEuler || Op(t) == kOpPi) return t;
  CasDepthGuard guard;
  return MapArgs(t, Hide);
}

CasNode* Restore(CasNode* t) {
  if (Op(t) == kOpHeld && t->count == 1) {
    // Only a held node around an infinity, wrapped once or twice, is opened; any other held node
    // is returned closed.
    CasNode* inner = CasFirstArg(t);
    if (Op(inner) == kOpInfinity) return Changed(CasUnwrapFirstArg(t));
    if (Op(inner) == kOpHeld && inner->count == 1 && Op(CasFirstArg(inner)) == kOpInfinity)
      return Changed(CasUnwrapFirstArg(CasUnwrapFirstArg(t)));
    return t;
  }
  if (!IsOperator(t) || Op(t) == kOpEuler || Op(t) == kOpPi) return t;
  CasDepthGuard guard;
  // Arguments are restored first, so the content of a marker is final when the marker itself is
  // turned back.
  t = MapArgs(t, Restore);
  if (Op(t) == kOpImaginaryUnit && t->count == 1) {
    CasNode* b = CasUnwrapFirstArg(t);
    // The content may have become an expression in the meantime. A real number gives a complex
    // constant again, anything else the raw product b·i.
    if (CasIsRealNumber(b)) return Changed(CasNewBinaryConstant(kOpComplex, CasIntZero(), b));
    return Changed(CasNewBinaryRaw(kOpProduct, b, CasImaginaryUnit()));
  }
  // A node over a restored argument is evaluated again.
  if (CasAnyArg(t, [](const CasNode* a) { return (a->flags & kCasReplaced) != 0 ? 1 : 0; })) return Changed(t);
  return t;
}

// Protecting and restoring π recognize the placeholder by this name, so both have to use the same
// one.
const char kPiPlaceholder[] = "0";

CasNode* SubstituteInTrigArgs(CasNode* t, const CasNode* from, const CasNode* to) {
  if (!IsOperator(t)) return t;
  CasDepthGuard guard;
  if (IsTrigOrHyperbolic(t->opcode)) {
    // The address is passed because the argument itself may be the match, as in sin(π). The
    // substitution covers the whole argument, so functions nested in it need no separate visit,
    // and a π outside such arguments is not touched.
    CasNode* a = CasGetArg(t, 0);
    CasSubstitutePattern(&a, from, to, 0);
    CasSetArg(t, 0, a);
    return t;
  }
  for (uint32_t i = 0; i < t->count; ++i) CasSetArg(t, i, SubstituteInTrigArgs(CasGetArg(t, i), from, to));
  return t;
}

// ---- expansion ----

// The sin or cos expansion of tExpand for the node f(u), u already expanded.
CasNode* ExpandSinCos(CasNode* node, bool assistant) {
  CasNode* saved = nullptr;
  bool converted = false;
  if (!assistant) {
    CasNode* u = CasFirstArg(node);
    // With an angle unit other than 1, an argument such as π·x is converted before the expansion.
    // The copy in saved keeps the unconverted node in case the converted route leaves no sine or
    // cosine.
    if (Op(u) == kOpProduct && CasGetAngleUnit() != 1 && CasTreeHasOpcode(u, kOpPi) && CasTreeAny(node, IsVariable)) {
      saved = CasCopyTree(node);
      node = CasTreeFromRadian(node);
      converted = true;
    }
  }
  CasNode* r = CasReevaluateChanged(CasSinCosToExpExpand(node));
  if (!assistant) r = CasEvaluate(r);
  // Splitting first is what makes this an expansion. For sin(a + b) the power e^(i·a + i·b)
  // becomes e^(i·a)·e^(i·b), each factor turns into a cosine plus i times a sine, and after
  // multiplying out the imaginary parts cancel, leaving sin(a)·cos(b) + cos(a)·sin(b).
  r = CasExpToTrigCircular(CasSplitExponentials(r));
  r = assistant ? (Op(r) == kOpSum ? CasEvaluateExpanded(r) : r) : CasToCommonDenominator(CasEvaluateExpanded(r));
  if (assistant) return CasEvaluate(r);
  // With neither a variable nor a sine or cosine left, the result is a constant, which gets its
  // denominators rationalized and its sums normalized.
  if (!CasTreeAny(r, IsVariable) && !CasTreeAny(r, IsSinOrCos)) {
    r = CasRationalizeDenominators(CasExpandFully(r));
    r = CasNormalizeSums(r);
  }
  if (converted) {
    // Converting back makes sense only if a sine or cosine is left. Otherwise this result is
    // dropped and the expansion repeated from the saved node. Either way saved is used up here.
    if (CasTreeAny(r, IsSinOrCos)) {
      CasFreeTree(saved);
      r = CasEvaluate(CasTreeToRadian(r));
    } else {
      CasFreeTree(r);
      r = CasSinCosToExpTree(saved);
      r = CasExpToTrigCircular(CasSplitExponentials(CasEvaluate(r)));
      r = CasToCommonDenominator(r);
    }
  }
  return CasEvaluate(r);
}

// The tan expansion: sums and integer multiples.
CasNode* ExpandTan(CasNode* node) {
  CasNode* u = CasFirstArg(node);
  // Multiplying out can uncover a sum or a leading integer, the two shapes handled below. The
  // argument is then read again because the slot holds a new node.
  if (Op(u) == kOpPower || (Op(u) == kOpProduct && Op(CasFirstArg(u)) != kOpInteger)) {
    CasSetArg(node, 0, CasEvaluateExpanded(CasGetArg(node, 0)));
    u = CasFirstArg(node);
  }
  if (Op(u) == kOpSum) return CasTanOfSum(node);
  if (Op(u) == kOpProduct) return CasTanOfMultiple(node);
  return node;
}

CasNode* TrigExpand(CasNode* t, bool assistant) {
  if (t == nullptr || t->opcode < kCasFirstOperator || !CasHasArgs(t) || Op(t) == kOpResultWord) return t;
  CasDepthGuard guard;
  CasBreakCheck();
  const uint8_t op = t->opcode;
  if ((op == kOpSin || op == kOpCos) && t->count == 1) {
    // The argument is taken out and the shell freed, since a new node is built once the argument
    // has been expanded.
    CasNode* u = CasPopFirstArg(t);
    CasFreeNodeShell(t);
    // In the assistant variant a sum argument keeps its terms as entered; other arguments are
    // multiplied out first.
    if (!assistant || Op(u) != kOpSum) u = CasEvaluateExpanded(u);
    u = TrigExpand(u, assistant);
    // A result word replaces the function altogether instead of becoming its argument.
    if (Op(u) == kOpResultWord) return u;
    return ExpandSinCos(CasNewUnary(op, u), assistant);
  }
  if (op == kOpTan && t->count == 1) return ExpandTan(t);
  // A subtree without sine, cosine or tangent is returned without being evaluated again.
  if (!HoldsTrig(t)) return t;
  // An integral the integrator has already left unevaluated (final) is
  // applied again only when the expansion changed its arguments: applied to
  // the same arguments it repeats the attempt that failed, the costliest
  // step of a solve over such a result (dSolve's constant).
  CasNode* before = op == kOpIntegral && (t->flags & kCasFinal) != 0 ? CasCopyTree(t) : nullptr;
  for (uint32_t i = 0; i < t->count; ++i) CasSetArg(t, i, TrigExpand(CasGetArg(t, i), assistant));
  if (before != nullptr) {
    const bool same = CasTreesEqual(before, t) != 0;
    CasFreeTree(before);
    if (same) return t;
  }
  return Reapply(t);
}

// −1 when the integer part of k/2 is odd, else 1.
bool AlternatingMinus(uint32_t k) { return ((k / 2) & 1U) != 0; }

// (odd terms)/(even terms) of the alternating sums, empty sums 0.
CasNode* Quotient(CasNode* numerator, CasNode* denominator) {
  if (numerator == nullptr) numerator = CasIntZero();
  if (denominator == nullptr) denominator = CasIntZero();
  return CasDiv(numerator, denominator);
}

// ---- collection ----

CasNode* CollectNode(CasNode* t, bool alt);
CasNode* CollectNodeMain(CasNode* t) { return CollectNode(t, false); }
CasNode* CollectNodeAlt(CasNode* t) { return CollectNode(t, true); }

CasNode* CollectPart(CasNode* part, bool alt) {
  // A missing numerator or denominator stands for 1, so the caller can always divide.
  if (part == nullptr) return CasIntOne();
  if (CasHasTrigFactor(part)) {
    if (!alt) part = CasEvaluateExpanded(part);
    part = MapArgs(part, alt ? CollectNodeAlt : CollectNodeMain);
    return CasTrigCollectViaExp(part);
  }
  return MapArgs(part, alt ? CollectNodeAlt : CollectNodeMain);
}

CasNode* CollectNode(CasNode* t, bool alt) {
  if (!IsOperator(t)) return t;
  // While the collect command runs, a node marked final is skipped with everything below it; the
  // alt walk never skips on that ground.
  if (!alt && CasState().trigRewriteFlag != 0 && (t->flags & kCasFinal) != 0) return t;
  CasDepthGuard guard;
  CasBreakCheck();
  // The main walk collects the arguments before the node. The alt walk goes from the top down and
  // enters the arguments later, in the branch that applies.
  if (!alt) t = MapArgs(t, CollectNodeMain);
  if (!CasHasTrigFactor(t)) return alt ? MapArgs(t, CollectNodeAlt) : t;
  const uint8_t op = t->opcode;
  if (op == kOpSum) return CasEvalSum(t);
  if (op == kOpProduct) {
    CasNode* numerator = nullptr;
    CasNode* denominator = nullptr;
    // Numerator and denominator are collected separately and divided again, so products of sines
    // are combined only within the same side of the fraction.
    CasCombineAndSplit(t, &numerator, &denominator);
    numerator = CollectPart(numerator, alt);
    denominator = CollectPart(denominator, alt);
    return CasDiv(numerator, denominator);
  }
  if (op == kOpPower && t->count == 2 && Op(CasGetArg(t, 1)) == kOpInteger) {
    // A negative exponent is made positive for the collection and the result inverted at the end:
    // sin(x)^−2 is collected as sin(x)^2 = (1 − cos(2·x))/2 and then raised to −1.
    const bool inverted = CasHasLeadingMinus(CasGetArg(t, 1)) != 0;
    if (inverted) CasSetArg(t, 1, CasMul(CasIntMinusOne(), CasGetArg(t, 1)));
    CasNode* r = t;
    if (CasIsSinCosTan(CasFirstArg(r))) {
      r = CasTrigCollectViaExp(r);
    } else {
      // Exponents up to 4 are multiplied out, 5 and above are not, which limits the number of
      // terms. The main walk also leaves a base marked final alone.
      const bool small = CasCompareWithSmallInt(CasGetArg(r, 1), 5) < 0;
      if (small && (alt || (CasFirstArg(r)->flags & kCasFinal) == 0)) r = CasEvaluateExpanded(r);
      r = MapArgs(r, alt ? CollectNodeAlt : CollectNodeMain);
      // Multiplying out may have changed the node, so the shape is tested again before the
      // exponential route is taken.
      if (Op(r) == kOpPower && CasIsSinCosTan(CasFirstArg(r))) r = CasTrigCollectViaExp(r);
    }
    return inverted ? CasPow(r, CasIntMinusOne()) : r;
  }
  return t;
}

CasNode* ExpandExpProductsNode(CasNode* t) {
  if (!IsOperator(t)) return t;
  CasDepthGuard guard;
  const uint8_t op = t->opcode;
  // Unlike CasSinCosToExpExpand, this walk also passes through sums and other operators, and
  // multiplies out the products and powers it finds below them.
  if (op != kOpProduct && op != kOpPower) return MapArgs(t, ExpandExpProductsNode);
  for (uint32_t i = 0; i < t->count; ++i) {
    CasNode* a = ExpandExpProductsNode(CasGetArg(t, i));
    CasSetArg(t, i, a);
    // A result word in a factor, base or exponent stands for the whole node; it is copied before
    // its owner is freed.
    if (Op(a) == kOpResultWord) {
      CasNode* word = CasCopyTree(a);
      CasFreeTree(t);
      return word;
    }
  }
  if (op == kOpProduct) {
    CasNode* numerator = nullptr;
    CasNode* denominator = nullptr;
    // The arguments have changed, so the product is evaluated before it is split. Each side is
    // then multiplied out alone, and a side that is not a product of two or more factors is kept
    // as it is.
    CasSplitFraction(Reapply(t), &numerator, &denominator);
    auto multiplyOut = [](CasNode* p) {
      if (Op(p) != kOpProduct || p->count < 2) return p;
      return CasEvaluate(CasExpandFactorChain(CasArgsToCells(p)));
    };
    return CasDiv(multiplyOut(numerator), multiplyOut(denominator));
  }
  if (Op(CasFirstArg(t)) == kOpEuler) {
    // Multiplying out the exponent brings products over sums into a plain sum, so that equal
    // exponents can be recognized when the power is evaluated.
    CasSetArg(t, 1, CasEvaluateExpanded(CasGetArg(t, 1)));
    return Reapply(t);
  }
  CasElementToInteger(t, 1);
  CasNode* exponent = CasGetArg(t, 1);
  // Only an integer power whose base holds e is expanded; other powers are returned with their
  // rewritten arguments.
  if (Op(exponent) != kOpInteger || !CasTreeAny(CasFirstArg(t), IsEuler)) return t;
  const bool negative = CasHasLeadingMinus(exponent) != 0;
  CasNode* base = CasPopFirstArg(t);
  CasNode* n = CasUnwrapFirstArg(t);
  if (negative) n = CasMul(CasIntMinusOne(), n);
  CasNode* expanded = CasPowerExpand(CasEvaluateExpanded(base), n);
  return negative ? CasPow(expanded, CasIntMinusOne()) : expanded;
}

CasNode* CombineIfTrig(CasNode* t) { return HoldsTrig(t) ? CasCombine(t) : t; }

CasNode* CollectTree(CasNode* x, bool alt) {
  // Hiding has to come first, since the steps up to the restore work on the tree with its markers.
  // Tangents are then replaced, because the exponential route used for collecting takes only sines
  // and cosines.
  CasNode* y = CombineIfTrig(CasTanToSinCos(CasHideComplexAndInfinity(x)));
  CasNode* z = CombineIfTrig(CollectNode(y, alt));
  return CasEvaluate(CasRestoreComplexAndInfinity(z));
}

// The command shell of the rewriting commands, then fn on the argument.
CasNode* RunCommand(CasNode* node, CasNode* (*fn)(CasNode*)) {
  if (node->count != 1) return node;
  if (CasScreenTrigCommand(&node) != 0) return node;
  return fn(CasUnwrapFirstArg(node));
}

CasNode* TExpandCommand(CasNode* x) {
  // With the kernel's complex flag at 0 the input is kept, and a non-real expansion is discarded
  // in its favor. A result word is passed on even then.
  CasNode* saved = CasGetKernelComplexFlag() == 0 ? CasCopyTree(x) : nullptr;
  CasNode* r = CasGetAssistantMode() != 0 ? CasTExpandTreeAssistant(x) : CasTExpandTree(x);
  if (saved == nullptr) return r;
  if (Op(r) != kOpResultWord && CasIsNonReal(r)) {
    CasFreeTree(r);
    return saved;
  }
  CasFreeTree(saved);
  return r;
}

CasNode* TCollectCommand(CasNode* x) {
  // The object lives until the return value has been computed, so the flag covers the whole
  // collection, including the evaluation at its end.
  CollectRunning running;
  return CasGetAssistantMode() != 0 ? CasTCollectTreeAssistant(x) : CasTCollectTree(x);
}

}  // namespace

CasNode* CasEvalTExpand(CasNode* node) { return RunCommand(node, TExpandCommand); }
CasNode* CasEvalTCollect(CasNode* node) { return RunCommand(node, TCollectCommand); }

void CasClearTrigCollectFlag() { CasState().trigRewriteFlag = 0; }

CasNode* CasHideComplexAndInfinity(CasNode* tree) { return Hide(tree); }
CasNode* CasRestoreComplexAndInfinity(CasNode* tree) { return CasReevaluateChanged(Restore(tree)); }

CasNode* CasProtectPiInTrig(CasNode* tree) {
  CasNode* placeholder = CasNewVariable(kPiPlaceholder);
  // The placeholder name is bound before the substitution puts it into the tree, unless it is
  // bound already. What the binding returns is not needed and is freed.
  if (CasIsNameBound(kPiPlaceholder) == 0) {
    CasNode* word = CasBindVariable(placeholder);
    if (word != nullptr) CasFreeTree(word);
  }
  CasNode* pi = CasPi();
  tree = SubstituteInTrigArgs(tree, pi, placeholder);
  CasFreeTree(pi);
  CasFreeTree(placeholder);
  return tree;
}

CasNode* CasRestorePiInTrig(CasNode* tree) {
  CasNode* placeholder = CasNewVariable(kPiPlaceholder);
  CasNode* pi = CasPi();
  // The same walk with the roles exchanged. The name is unbound only after the placeholder has
  // left the arguments, and before the node naming it is freed.
  tree = SubstituteInTrigArgs(tree, placeholder, pi);
  if (CasIsNameBound(kPiPlaceholder) != 0) CasUnbindVariable(placeholder);
  CasFreeTree(pi);
  CasFreeTree(placeholder);
  return tree;
}

CasNode* CasTExpandTree(CasNode* tree) {
  // Expansion mode 2 holds until the final evaluation has finished, then the scope restores the
  // earlier mode.
  ExpansionModeScope mode(2);
  return CasEvaluate(CasRestoreComplexAndInfinity(CasTrigExpandNode(CasHideComplexAndInfinity(tree))));
}

CasNode* CasTExpandTreeAssistant(CasNode* tree) {
  // π is protected after the complex numbers are hidden, and the next statement undoes the two
  // steps in the opposite order.
  tree = CasTrigExpandNodeAssistant(CasProtectPiInTrig(CasHideComplexAndInfinity(tree)));
  return CasRestoreComplexAndInfinity(CasRestorePiInTrig(tree));
}

CasNode* CasTrigExpandNode(CasNode* tree) { return TrigExpand(tree, false); }
CasNode* CasTrigExpandNodeAssistant(CasNode* tree) { return TrigExpand(tree, true); }

CasNode* CasElementarySymmetricSum(const CasNode* node, uint32_t start, uint32_t k) {
  if (k == 0) return CasIntOne();
  CasDepthGuard guard;
  CasNode* sum = Changed(CasNewNode(kOpSum, 0));
  // The argument accessor takes a non-const node; the tree is only read here and its arguments are
  // copied.
  CasNode* view = const_cast<CasNode*>(node);
  // The bound leaves at least k − 1 arguments after position i, so the inner sum is never empty.
  // For a, b, c and k = 2 this gives a·(b + c) at i = 0 and b·c at i = 1, which is where it stops.
  for (uint32_t i = start; i + k <= node->count; ++i) {
    CasBreakCheck();
    CasAppendArg(sum, CasMul(CasCopyTree(CasGetArg(view, i)), CasElementarySymmetricSum(node, i + 1, k - 1)));
  }
  return sum;
}

CasNode* CasTanOfSum(CasNode* node) {
  CasNode* u = CasUnwrapFirstArg(node);
  const uint32_t n = u->count;
  CasNode* tangents = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < n; ++i)
    CasAppendArg(tangents, CasTrigExpandNode(CasEvalTan(CasNewUnary(kOpTan, CasCopyTree(CasGetArg(u, i))))));
  // The tangents were built from copies of the terms, so the sum can be freed before they are
  // combined.
  CasFreeTree(u);
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  // For two tangents s and t, k = 0 gives 1 and k = 2 gives −s·t for the denominator, and k = 1
  // gives s + t for the numerator: (s + t)/(1 − s·t).
  for (uint32_t k = 0; k <= n; ++k) {
    CasNode* e = CasElementarySymmetricSum(tangents, 0, k);
    // The signs run +, +, −, − and repeat with k. With three terms the numerator is e1 − e3 and
    // the denominator 1 − e2, where ek is the symmetric sum of order k.
    if (AlternatingMinus(k)) e = CasMul(CasIntMinusOne(), e);
    e = CasEvaluateExpanded(e);
    if ((k & 1U) != 0) {
      numerator = AddTerm(numerator, e);
    } else {
      denominator = AddTerm(denominator, e);
    }
  }
  CasFreeTree(tangents);
  return Quotient(numerator, denominator);
}

CasNode* CasTanOfMultiple(CasNode* node) {
  CasNode* u = CasFirstArg(node);
  if (Op(u) != kOpProduct || u->count < 2) return node;
  CasNode* factor = CasFirstArg(u);
  // A multiple above 32767 in magnitude leaves the node as it is. The test comes before anything
  // is taken apart, and it keeps the conversion to 32 bits and the negation below in range.
  if (Op(factor) != kOpInteger || BigIntCompareMagnitudeU16(CasIntegerValue(factor), 32767) == 1) return node;
  u = CasUnwrapFirstArg(node);
  CasNode* multiple = CasPopFirstArg(u);
  // With one factor left the product shell is dropped: 3·y gives y, while 3·x·y gives the product
  // x·y.
  CasNode* y = u->count == 1 ? CasUnwrapFirstArg(u) : u;
  const bool negative = CasHasLeadingMinus(multiple) != 0;
  const int32_t count = BigIntToInt32(CasIntegerValue(multiple));
  const uint32_t m = static_cast<uint32_t>(negative ? -count : count);
  CasFreeTree(multiple);
  // tan(−m·y) = −tan(m·y): the formula is built for the positive multiple.
  CasNode* t = CasTrigExpandNode(CasEvalTan(CasNewUnary(kOpTan, y)));
  CasNode* mNode = CasNewIntegerFromInt32(static_cast<int32_t>(m));
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  // The coefficients are binomial numbers. For m = 3 the terms 1, 3·t, −3·t² and −t³ give (3·t −
  // t³)/(1 − 3·t²).
  for (uint32_t k = 0; k <= m; ++k) {
    CasBreakCheck();
    CasNode* kNode = CasNewIntegerFromInt32(static_cast<int32_t>(k));
    CasNode* c = CasNewIntegerNode(
        BigIntBinomial(BigIntCopy(CasIntegerValue(mNode)), BigIntCopy(CasIntegerValue(kNode))));
    CasFreeTree(kNode);
    CasNode* term = CasMul(c, CasPow(CasCopyTree(t), CasNewIntegerFromInt32(static_cast<int32_t>(k))));
    if (AlternatingMinus(k)) term = CasMul(CasIntMinusOne(), term);
    if ((k & 1U) != 0) {
      numerator = AddTerm(numerator, term);
    } else {
      denominator = AddTerm(denominator, term);
    }
  }
  CasFreeTree(mNode);
  CasFreeTree(t);
  CasNode* r = Quotient(numerator, denominator);
  return negative ? CasMul(CasIntMinusOne(), r) : r;
}

CasNode* CasTCollectTree(CasNode* tree) { return CollectTree(tree, false); }
CasNode* CasTCollectTreeAlt(CasNode* tree) { return CollectTree(tree, true); }

CasNode* CasTCollectTreeAssistant(CasNode* tree) {
  CasNode* y = CombineIfTrig(CasTanToSinCos(CasProtectPiInTrig(CasHideComplexAndInfinity(tree))));
  CasNode* z = CasTrigCollectNode(y);
  // The additional multiplying out happens only when the assistant mode is exactly 1; the
  // restoring steps run in any case.
  if (CasGetAssistantMode() == 1) z = CasEvaluate(CasEvaluateExpanded(z));
  return CasRestoreComplexAndInfinity(CasRestorePiInTrig(z));
}

CasNode* CasTrigCollectNode(CasNode* tree) { return CollectNode(tree, false); }
CasNode* CasTrigCollectNodeAlt(CasNode* tree) { return CollectNode(tree, true); }

CasNode* CasTrigCollectViaExp(CasNode* tree) {
  // Only products and powers have anything to merge, so a single sine or a sum is returned
  // unchanged.
  if (Op(tree) != kOpProduct && Op(tree) != kOpPower) return tree;
  CasNode* saved = CasGetKernelComplexFlag() == 0 ? CasCopyTree(tree) : nullptr;
  CasNode* r = CasReevaluateChanged(CasSinCosToExpExpand(tree));
  // No splitting takes place here, so the multiplied-out exponents stay together. For
  // sin(x)·cos(x) this leaves the powers e^(2·i·x) and e^(−2·i·x), which turn back into
  // sin(2·x)/2.
  r = CasExpToTrigCircular(CasEvaluate(CasExpandExpProducts(r)));
  if (Op(r) == kOpSum) r = CasEvaluateExpanded(r);
  if (saved == nullptr) return r;
  // With the complex flag at 0 the collected form counts only if its imaginary parts have
  // cancelled; otherwise the saved input comes back unchanged.
  if (CasTreeAny(r, IsComplexOrMarker)) {
    CasFreeTree(r);
    return saved;
  }
  CasFreeTree(saved);
  return r;
}

CasNode* CasExpandExpProducts(CasNode* tree) { return ExpandExpProductsNode(tree); }

int CasHasTrigFactor(const CasNode* t) {
  CasDepthGuard guard;
  const CasNode* p = t;
  bool sawPower = false;
  // Nested integer powers are peeled down to the innermost base, so (sin(x)^2)^3 is recognized; an
  // exponent that is not an integer ends the search through powers.
  while (Op(p) == kOpPower && p->count == 2) {
    const CasNode* exponent = CasCellItem(CasRestCells(p));
    if (Op(exponent) != kOpInteger) {
      p = nullptr;
      break;
    }
    sawPower = true;
    p = CasFirstArg(p);
  }
  // A bare sin(x) does not count, because there is nothing to collect; it has to stand under at
  // least one integer power.
  if (sawPower && p != nullptr && CasIsSinCosTan(p)) return 1;
  if ((Op(t) != kOpProduct && Op(t) != kOpSum) || t->count < 2) return 0;
  CasNode* view = const_cast<CasNode*>(t);
  for (uint32_t i = 0; i < t->count; ++i) {
    const CasNode* a = CasGetArg(view, i);
    if (CasIsSinCosTan(a)) return 1;
    // The search goes on only through products, sums and powers. It finds the sine in x·(1 +
    // sin(x)) but not the one in x·ln(sin(x)).
    if ((Op(a) == kOpProduct || Op(a) == kOpSum || Op(a) == kOpPower) && CasHasTrigFactor(a)) return 1;
  }
  return 0;
}
