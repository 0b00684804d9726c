// The relational operators. Each handler consumes its node; a word that
// replaces the relation frees it. Chained inequalities (a < b < c) are
// checked for a consistent direction and for bounds that leave no room.
#include "algebra/numbers/relations/relational_operators.h"

#include "algebra/numbers/relations/relation_forms.h"
#include "algebra/numbers/relations/relations.h"

#include <cstring>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/tree_compare.h"

namespace {

// Evaluates equations, inequalities and not-equal relations, replacing a relation by a word when
// it is malformed or refuted and otherwise returning it, even when it plainly holds. Structural
// checks come first, then strings and errors, and last the comparison of values, which assistant
// mode skips for plain relations. Exact constants are compared by the sign of their difference,
// other values by CasCompareForRelation. CasEvalInequality and EvalChain call each other for
// chains, and CasEvalNotEqual works by evaluating the matching equation and reading its outcome in
// reverse. Handlers consume their node, so callers must go on with the returned pointer.
CasNode* Left(CasNode* n) { return CasGetArg(n, 0); }
CasNode* Right(CasNode* n) { return CasGetArg(n, 1); }

int IsTruthNode(const CasNode* x) {
  return x->opcode == kOpTrue || x->opcode == kOpFalse || CasResultWordHasCode(x, kCasResultTrue) ||
         CasResultWordHasCode(x, kCasResultFalse);
}

// Searches the whole tree, so a truth value buried inside a sum or a function argument is found
// too.
bool HasTruthValue(const CasNode* x) { return CasTreeAny(x, IsTruthNode) != 0; }
bool HasLogic(const CasNode* x) { return CasTreeHasOpcode3(x, kOpAnd, kOpOr, kOpNot) || CasTreeHasOpcode(x, kOpXor); }

// The values match those of TextSign, so a strict string inequality holds exactly when the two
// numbers agree. EvalChain also uses them to require one direction throughout.
int Direction(uint8_t op) {
  if (op == kOpLess || op == kOpLessEqual) return -1;
  if (op == kOpGreater || op == kOpGreaterEqual) return 1;
  return 0;
}

// The sign of left - right, expanded; 0 zero, 1 positive, 2 negative, 3 undecided.
int SignOfDifference(const CasNode* a, const CasNode* b) {
  CasNode* d = CasEvaluateExpanded(CasSub(CasCopyTree(a), CasCopyTree(b)));
  int s = CasSign(d);
  CasFreeTree(d);
  return s;
}

// 1 when a − b approximates to a real below 1e-10 in magnitude.
bool NegligibleDifference(const CasNode* a, const CasNode* b) {
  CasNode* d = CasApproximateTree(CasSub(CasCopyTree(a), CasCopyTree(b)));
  // An approximation that is not a plain real node, for instance one that keeps a variable, never
  // counts as negligible.
  bool tiny = d->opcode == kOpReal && CasRealIsBelowE10(CasRealValue(d)) != 0;
  CasFreeTree(d);
  return tiny;
}

int TextSign(const CasNode* a, const CasNode* b) {
  // The empty string keeps no text at all.
  const char* left = CasStringText(a);
  const char* right = CasStringText(b);
  // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 to be comparable
  // with Direction. A null text is replaced first, because strcmp may not be given null.
  int c = std::strcmp(left != nullptr ? left : "", right != nullptr ? right : "");
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// 1 when the two values are shown different, 0 otherwise.
int ShownDifferent(const CasNode* a, const CasNode* b) {
  if (CasIsExactConstant(a) && CasIsExactConstant(b)) return SignOfDifference(a, b) != 0;
  // An undecided comparison (3) makes this function and ShownEqual both return 0, so a 0 from one
  // does not imply a 1 from the other.
  int c = CasCompareForRelation(a, b);
  return c == 1 || c == 2;
}

// 1 when the two values are shown equal.
int ShownEqual(const CasNode* a, const CasNode* b) {
  if (CasIsExactConstant(a) && CasIsExactConstant(b)) return SignOfDifference(a, b) == 0;
  return CasCompareForRelation(a, b) == 0;
}

bool ComplexCandidate(const CasNode* n) {
  // Variables, constants of either kind and special functions rule a node out, leaving non-real
  // values whose real and imaginary parts can be compared separately.
  return CasIsNonReal(n) && !CasTreeHasOpcode3(n, kOpVariable, kOpConst, kOpConstn) && !CasContainsSpecialFunction(n);
}

// -1 undecided, 0 real and imaginary parts shown equal, 1 shown different.
int CompareParts(CasNode* n) {
  CasNode* reL = CasRealPart(CasCopyTree(Left(n)));
  CasNode* reR = CasRealPart(CasCopyTree(Right(n)));
  int realDiff = ShownDifferent(reL, reR);
  int realSame = ShownEqual(reL, reR);
  CasFreeTree(reL);
  CasFreeTree(reR);
  // One differing part is enough, so the imaginary parts are not computed in that case. For 1 + 2i
  // and 1 + 3i the real parts agree and the imaginary parts decide.
  if (realDiff) return 1;
  CasNode* imL = CasImagPart(CasCopyTree(Left(n)));
  CasNode* imR = CasImagPart(CasCopyTree(Right(n)));
  int imagDiff = ShownDifferent(imL, imR);
  int imagSame = ShownEqual(imL, imR);
  CasFreeTree(imL);
  CasFreeTree(imR);
  if (imagDiff) return 1;
  // Equality needs both parts shown equal; if either is merely undecided the answer is -1.
  return realSame && imagSame ? 0 : -1;
}

// The checks every relation starts with: the node loses its constant
// mark; two sides, both comparable (error word, node freed), else null.
CasNode* RefusedSides(CasNode* node) {
  node->flags &= static_cast<uint8_t>(~kCasConstant);
  // The count is checked before Left and Right are used, since they read arguments 0 and 1.
  if (node->count != 2) return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  // The replacement need not be an error word: inside the arguments of solve it can be a list of
  // element equations.
  if (CasNode* refused = CasCheckComparableOperands(Left(node), Right(node))) {
    CasFreeTree(node);
    return refused;
  }
  return nullptr;
}

}  // namespace

CasNode* CasEvalEquation(CasNode* node) {
  if (CasNode* refused = RefusedSides(node)) return refused;
  CasNode* a = Left(node);
  CasNode* b = Right(node);
  if (CasIsRelationOrTruthWord(a) || CasIsRelationOrTruthWord(b)) return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  // A piecewise expression carries conditions among its arguments, so relations containing one are
  // exempt from this search.
  if (!CasTreeHasOpcode(node, kOpPiecewise) && (HasTruthValue(a) || HasTruthValue(b) || HasLogic(a) || HasLogic(b)))
    return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  if (a->opcode == kOpString || b->opcode == kOpString) {
    if (a->opcode != kOpString || b->opcode != kOpString) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
    // Two strings are always settled here: equal texts give true, not the equation itself, and
    // different texts give no solution.
    return CasFreeAndResultWord(node, TextSign(a, b) == 0 ? kCasResultTrue : kCasResultNoSolution);
  }
  // The call receives the address of node and may replace the tree; when it reports an error, a
  // and b must not be used any more.
  if (CasPropagateError(&node)) return node;
  if (CasGetAssistantMode() != 0) return node;
  if (CasIsExactConstant(a) && CasIsExactConstant(b)) {
    // A true constant equation such as 2 = 2 stays an equation. CasEvalNotEqual relies on this: an
    // equation that comes back was not refuted.
    if (SignOfDifference(a, b) == 0) return node;
    // Inside solve the solver's own tolerance decides a constant equation:
    // a difference below 1e-10 counts as zero there ({x = x}), so it is
    // left to the solver instead of being refuted here.
    if (CasInSolveArgContext() != 0 && NegligibleDifference(a, b)) return node;
    return CasFreeAndResultWord(node, kCasResultNoSolution);
  }
  // Only a proven difference (1) refutes the equation; equal and undecided parts both leave it
  // standing.
  if (ComplexCandidate(node)) return CompareParts(node) == 1 ? CasFreeAndResultWord(node, kCasResultNoSolution) : node;
  int c = CasCompareForRelation(a, b);
  return c == 1 || c == 2 ? CasFreeAndResultWord(node, kCasResultNoSolution) : node;
}

namespace {

// The comparison of a plain (unchained) inequality's two sides.
CasNode* DecideInequality(CasNode* node) {
  CasNode* a = Left(node);
  CasNode* b = Right(node);
  uint8_t op = node->opcode;
  // Both sources use one scale: 0 equal, 1 a greater, 2 a less, 3 undecided. A negative a - b is
  // sign 2, the same code as a less.
  int s;
  if (CasIsExactConstant(a) && CasIsExactConstant(b)) {
    s = SignOfDifference(a, b);
    if (s == 3) return node;
  } else {
    s = CasCompareForRelation(a, b);
  }
  // Undecided always keeps the relation, and equality separates strict from weak operators: for 2
  // and 2, s is 0, so 2 < 2 becomes no solution while 2 <= 2 stays.
  bool holdsOrUndecided;
  switch (op) {
    case kOpLess: holdsOrUndecided = s == 2 || s == 3; break;
    case kOpGreater: holdsOrUndecided = s == 1 || s == 3; break;
    case kOpLessEqual: holdsOrUndecided = s != 1; break;
    default: holdsOrUndecided = s != 2; break;
  }
  return holdsOrUndecided ? node : CasFreeAndResultWord(node, kCasResultNoSolution);
}

// A chain: the inner inequality (a op1 b) and the outer bound c joined by
// op2, with the middle term b. leftChain tells which side held the inner one.
CasNode* EvalChain(CasNode* node, bool leftChain) {
  CasNode* inner = CasCopyTree(leftChain ? Left(node) : Right(node));
  CasNode* other = leftChain ? Right(node) : Left(node);
  // Inequalities on both sides and mixed directions, as in (1 < x) > 0, are syntax errors. Only
  // the copied inner part has to be freed separately, as the word call frees node.
  if (CasIsInequalityOpcode(other->opcode) || Direction(inner->opcode) != Direction(node->opcode) || inner->count != 2) {
    CasFreeTree(inner);
    return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  }
  int direction = Direction(node->opcode);
  CasNode* outer;
  CasNode* bound;
  CasNode* first;
  if (leftChain) {
    // (a op1 b) op2 c: a op1 b and b op2 c.
    first = inner;
    // bound and last are the two ends of the chain, a and c in a < b < c. They are copied now
    // because evaluating the halves consumes the trees they come from.
    bound = CasCopyTree(Left(inner));
    outer = CasNewBinaryRaw(node->opcode, CasCopyTree(Right(inner)), CasCopyTree(other));
  } else {
    // a op1 (b op2 c): a op1 b and b op2 c.
    first = CasNewBinaryRaw(node->opcode, CasCopyTree(other), CasCopyTree(Left(inner)));
    bound = CasCopyTree(other);
    outer = inner;
  }
  CasNode* last = CasCopyTree(Right(outer));
  CasFreeTree(node);
  // Each half passes through the complete inequality checks again, so a half such as 3 < 2 turns
  // into a word by itself.
  CasNode* second = CasEvalInequality(outer);
  first = CasEvalInequality(first);
  if (first->opcode == kOpResultWord || second->opcode == kOpResultWord) {
    bool firstWord = first->opcode == kOpResultWord;
    CasFreeTree(bound);
    CasFreeTree(last);
    if (firstWord) {
      CasFreeTree(second);
      return first;
    }
    CasFreeTree(first);
    return second;
  }
  // The subtraction is arranged so that a positive sign means room between the ends: 1 < x < 5
  // gives 5 - 1, and 5 > x > 1 also gives 5 - 1. For 5 < x < 1 the sign is 2 and no solution
  // remains.
  int s = direction < 0 ? SignOfDifference(last, bound) : SignOfDifference(bound, last);
  CasFreeTree(bound);
  CasFreeTree(last);
  if (s == 2) return CasFreeTwoAndResultWord(first, second, kCasResultNoSolution);
  if (s == 0) {
    uint8_t weak = direction < 0 ? kOpLessEqual : kOpGreaterEqual;
    // With equal ends only two weak operators leave a point: 2 <= x <= 2 becomes x = 2, made from
    // the second half because it has the middle term on its left. 2 < x <= 2 has no solution.
    if (first->opcode == weak && second->opcode == weak) {
      CasFreeTree(first);
      second->opcode = kOpEqual;
      return second;
    }
    return CasFreeTwoAndResultWord(first, second, kCasResultNoSolution);
  }
  // Reached when there is room or when the sign of the difference is undecided; both halves are
  // then kept.
  return CasNewBinaryRaw(kOpAnd, first, second);
}

}  // namespace

CasNode* CasEvalInequality(CasNode* node) {
  if (CasNode* refused = RefusedSides(node)) return refused;
  CasNode* a = Left(node);
  CasNode* b = Right(node);
  auto equationLike = [](const CasNode* x) { return x->opcode == kOpEqual || x->opcode == kOpNotEqual; };
  // Inequalities as sides are let through here because they form chains, whereas an equation or a
  // not-equal as a side is rejected.
  if (equationLike(a) || equationLike(b) || HasLogic(a) || HasLogic(b) || HasTruthValue(a) || HasTruthValue(b))
    return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  if (CasPropagateError(&node)) return node;
  bool leftChain = CasIsInequalityOpcode(a->opcode);
  bool rightChain = CasIsInequalityOpcode(b->opcode);
  bool strings = a->opcode == kOpString || b->opcode == kOpString;
  // Chains and strings skip this test: the halves of a chain are tested when EvalChain evaluates
  // them, and strings have their own branch below.
  if (!leftChain && !rightChain && !strings && (CasIsNonReal(a) || CasIsNonReal(b))) {
    if (CasGetComplexMode() != 2) return CasFreeAndResultWord(node, kCasErrNonRealInCalc);
    CasNode* approxA = CasApproximateTree(CasCopyTree(a));
    CasNode* approxB = CasApproximateTree(CasCopyTree(b));
    // In complex mode 2 a side may look non-real and still approximate to a real value. Only a
    // complex node left in an approximation is a domain error; otherwise the inequality is
    // returned undecided.
    bool complex = CasTreeHasOpcode(approxA, kOpComplex) || CasTreeHasOpcode(approxB, kOpComplex);
    CasFreeTree(approxA);
    CasFreeTree(approxB);
    if (complex) return CasFreeAndResultWord(node, kCasErrDomain);
    return node;
  }
  if (leftChain) return EvalChain(node, true);
  if (rightChain) return EvalChain(node, false);
  if (strings) {
    if (a->opcode != kOpString || b->opcode != kOpString) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
    int s = TextSign(a, b);
    bool weak = node->opcode == kOpLessEqual || node->opcode == kOpGreaterEqual;
    // Direction is never 0 for an inequality, so equal texts hold only through the weak case. "a"
    // < "b" gives -1 on both sides and is true; "a" < "a" gives 0 against -1 and is not.
    bool holds = (weak && s == 0) || s == Direction(node->opcode);
    return CasFreeAndResultWord(node, holds ? kCasResultTrue : kCasResultNoSolution);
  }
  // Chains have already left above, so their ends are compared even in assistant mode; only this
  // last comparison is skipped.
  if (CasGetAssistantMode() != 0) return node;
  return DecideInequality(node);
}

CasNode* CasEvalNotEqual(CasNode* node) {
  node->flags &= static_cast<uint8_t>(~kCasConstant);
  if (node->count != 2) return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  CasNode* a = Left(node);
  CasNode* b = Right(node);
  if (HasLogic(a) || HasLogic(b) || HasTruthValue(a) || HasTruthValue(b)) return CasFreeAndResultWord(node, kCasErrInvalidSyntax);
  // A string on the right alone is not caught here but left to CasEvalEquation.
  if (a->opcode == kOpString) {
    if (b->opcode != kOpString) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
    return CasFreeAndResultWord(node, TextSign(a, b) == 0 ? kCasResultNoSolution : kCasResultTrue);
  }
  if (CasPropagateError(&node)) return node;
  // A copy is evaluated because the original must survive: it is the result when the equation is
  // refuted.
  CasNode* equation = CasCopyTree(node);
  equation->opcode = kOpEqual;
  equation = CasEvalEquation(equation);
  if (equation->opcode == kOpResultWord) {
    // No solution for the equation means the sides differ, so the relation holds and stays: 3 ≠ 2
    // is returned as it is. Any other word replaces the relation.
    if (CasResultWordHasCode(equation, kCasResultNoSolution)) {
      CasFreeTree(equation);
      return node;
    }
    CasFreeTree(node);
    return equation;
  }
  CasFreeTree(node);
  if (CasGetAssistantMode() != 0) {
    // Assistant mode returns the equation uncompared, so it says nothing about equality and only
    // gets its operator back.
    equation->opcode = kOpNotEqual;
    return equation;
  }
  a = Left(equation);
  b = Right(equation);
  // An equation of exact constants survives evaluation only when the difference is zero or, inside
  // solve, negligible. Either way the sides count as equal, and 2 ≠ 2 becomes no solution.
  if (CasIsExactConstant(a) && CasIsExactConstant(b)) return CasFreeAndResultWord(equation, kCasResultNoSolution);
  if (ComplexCandidate(equation)) {
    // Proven equality is required to refute; with undecided parts the relation is kept.
    if (CompareParts(equation) == 0) return CasFreeAndResultWord(equation, kCasResultNoSolution);
  } else if (CasCompareForRelation(a, b) == 0) {
    return CasFreeAndResultWord(equation, kCasResultNoSolution);
  }
  // node is already freed, so the evaluated copy takes its place with the operator restored.
  equation->opcode = kOpNotEqual;
  return equation;
}

CasNode* CasNormalizeEquation(CasNode* equation) { return CasEvalEquation(equation); }

CasNode* CasNormalizeNotEqual(CasNode* relation) { return CasEvalNotEqual(relation); }
