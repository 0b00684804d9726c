// judge and the truth test of relations, piecewise, plotTest and pxlTest,
// strToExp and the percent operator.
#include "algebra/core/evaluation/truth_tests.h"

#include <cstring>
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/entries/program/program_services.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "numbers/obcd.h"

namespace {

CasNode* Word(uint16_t code) { return CasNewResultWord(code); }
CasNode* FreeAndWord(CasNode* n, uint16_t code) { return CasFreeAndResultWord(n, code); }

// Plain numbers count even when the flag was not set on them.
bool IsConstant(const CasNode* n) { return (n->flags & kCasConstant) != 0 || CasIsNumber(n); }

// A decimal whose magnitude is below 1e-14.
bool IsNearZeroDecimal(const CasNode* n) {
  if (n->opcode != kOpReal) return false;
  OBCD v = CasRealValue(n);
  // Only the exponent is looked at, so the sign does not matter: 9.9e-15 has exponent -15 and
  // passes for zero, while 1e-14 has exponent -14 and does not.
  return BcdGetExponent(&v) <= -15;
}

bool IsZeroOrNearZero(const CasNode* d) { return CasIsZero(d) || IsNearZeroDecimal(d); }

// A value judged as a single truth value: TRUE, FALSE and result words.
CasNode* JudgeTruthValue(CasNode* r) {
  // The tree forms kOpTrue and kOpFalse leave here as result words, so later code meets one form
  // only. Error words fall through to the last line and keep their code.
  int truth = CasTruthOf(r);
  if (truth >= 0) return FreeAndWord(r, truth != 0 ? kCasResultTrue : kCasResultFalse);
  if (CasResultWordHasCode(r, kCasResultUndefined)) return FreeAndWord(r, kCasResultUndefined);
  return r;
}

// A single value judged: truth values and result words as they are; a
// non-real constant a domain error; a real constant FALSE when it is zero
// (or nearly), TRUE when its sign is known, else Undefined; a value that is
// not constant unchanged.
CasNode* JudgeValue(CasNode* r) {
  // Logic trees are handed back unjudged; CasEvalJudge later turns them into Undefined.
  if (CasIsLogicOpcode(r)) return r;
  if (CasGetAssistantMode() != 0) {
    // Assistant mode is off just for this block, so the value is fully evaluated before it is
    // judged, and the former mode is back afterwards.
    CasAssistantModeOff off;
    r = CasEvaluate(r);
  }
  if (r->opcode == kOpResultWord || r->opcode == kOpTrue || r->opcode == kOpFalse) return JudgeTruthValue(r);
  if (!IsConstant(r)) return r;
  if (CasIsNonReal(r)) return FreeAndWord(r, kCasErrDomain);
  // Exact constants stay exact, so rounding cannot turn a tiny value into zero; only the others
  // are approximated. Either way can end in a result word, hence the second check.
  r = CasIsExactConstant(r) ? CasEvaluateExpanded(r) : CasApproximateTree(r);
  if (r->opcode == kOpResultWord) return JudgeTruthValue(r);
  if (IsZeroOrNearZero(r)) return FreeAndWord(r, kCasResultFalse);
  int sign = CasSign(r);
  // A nonzero number is true whatever its sign: CasSign answers 1 for positive and 2 for negative,
  // as Decide also relies on. Both 5 and -3 give TRUE.
  return FreeAndWord(r, sign == 1 || sign == 2 ? kCasResultTrue : kCasResultUndefined);
}

// The decision from the relation's form and its difference d = left - right:
// identical sides, a zero d or a constant d decide (Undefined for an order
// between non-real sides); 0 when it is undecided.
uint16_t Decide(uint8_t op, bool identical, const CasNode* left, const CasNode* right, const CasNode* d) {
  bool zero = IsZeroOrNearZero(d);
  bool constant = IsConstant(d);
  switch (op) {
    case kOpEqual:
      // Identical sides settle the matter even when the difference did not reduce to zero. A
      // constant that is not zero settles it the other way.
      if (identical || zero) return kCasResultTrue;
      return constant ? kCasResultFalse : 0;
    case kOpNotEqual:
      if (identical || zero) return kCasResultFalse;
      return constant ? kCasResultTrue : 0;
    default: break;
  }
  // Only order relations get this far. The realness test must come before the zero test, or i <= i
  // would be judged TRUE from its zero difference.
  if (CasIsNonReal(left) || CasIsNonReal(right)) return kCasResultUndefined;
  bool strict = op == kOpLess || op == kOpGreater;
  if (zero) return strict ? kCasResultFalse : kCasResultTrue;
  if (!constant) return 0;
  // For 3 < 5 the difference is -2, so sign is 2 and the less kind gives TRUE; 3 > 5 has the same
  // sign and gives FALSE. A constant of unknown sign returns 0 and is left to the solver.
  int sign = CasSign(d);
  bool lessKind = op == kOpLess || op == kOpLessEqual;
  if (sign == 1) return lessKind ? kCasResultFalse : kCasResultTrue;
  if (sign == 2) return lessKind ? kCasResultTrue : kCasResultFalse;
  return 0;
}

// An undecided relation solved for each of its variables in turn.
CasNode* JudgeBySolving(CasNode* r, const CasNode* d) {
  // Consumes r but only reads d, which the caller frees. The variables come from d, so those that
  // cancel between the two sides are not solved for.
  CasNode* vars = CasCollectVariables(d);
  // Without variables the loop would not run and the relation would pass as TRUE unsolved, so x
  // serves as the unknown.
  if (vars->count == 0) vars = CasAppendArg(vars, CasNewVariableX());
  CasNode* answer = nullptr;
  std::vector<CasNode*> list = CasArgVector(vars);
  for (CasNode* v : list) {
    CasNode* s = CasSolve(CasCopyTree(r), v);
    if (CasResultWordHasCode(s, kCasErrBreak)) {
      CasFreeTree(s);
      CasFreeTree(vars);
      CasFreeTree(r);
      CasRaiseError(kCasErrBreak);
    }
    // One variable with no solution makes the whole relation FALSE, whereas a true answer only
    // moves on to the next variable. TRUE therefore needs every variable to pass, which is the
    // case where answer is still null after the loop.
    int truth = CasTruthOf(s);
    if (truth == 0) {
      answer = FreeAndWord(s, kCasResultFalse);
      break;
    }
    if (truth == 1) {
      CasFreeTree(s);
      continue;
    }
    if (s->opcode == kOpResultWord) {
      answer = FreeAndWord(s, kCasResultUndefined);
      break;
    }
    if (s->opcode == kOpList && s->count == 1) {
      CasNode* one = CasGetArg(s, 0);
      // A single solution of the form v = v means that the variable is free, which counts as true;
      // v ≠ v can never hold and gives FALSE. Any other single solution is returned as it is.
      bool same = CasIsRelation(one) && one->count == 2 && CasTreesEqual(CasGetArg(one, 0), CasGetArg(one, 1));
      if (same && one->opcode == kOpEqual) {
        CasFreeTree(s);
        continue;
      }
      if (same && one->opcode == kOpNotEqual) {
        answer = FreeAndWord(s, kCasResultFalse);
        break;
      }
      answer = s;
      break;
    }
    if (s->opcode == kOpList && s->count >= 2) {
      // Several solutions of an equation are alternatives, but exclusions must all hold together:
      // x^2 = 1 gives x = 1 or x = -1, while x^2 ≠ 1 gives x ≠ 1 and x ≠ -1. Three solutions nest
      // to the left, as (a or b) or c.
      uint8_t join = r->opcode == kOpNotEqual ? kOpAnd : kOpOr;
      CasNode* joined = CasCopyTree(CasGetArg(s, 1));
      joined = CasNewBinaryRaw(join, CasCopyTree(CasGetArg(s, 0)), joined);
      for (uint32_t i = 2; i < s->count; ++i) joined = CasNewBinaryRaw(join, joined, CasCopyTree(CasGetArg(s, i)));
      CasFreeTree(s);
      answer = joined;
      break;
    }
    answer = s;
    break;
  }
  CasFreeTree(vars);
  CasFreeTree(r);
  return answer != nullptr ? answer : Word(kCasResultTrue);
}

// A relation judged through its difference d = left - right (exact, else
// approximated): Undefined when d has no value, else decided by its form and
// sign, else by solving.
CasNode* JudgeRelationNode(CasNode* r) {
  // Both sides are borrowed from r and must not be used once r has been freed or passed on.
  const CasNode* left = CasGetArg(r, 0);
  const CasNode* right = CasGetArg(r, 1);
  bool identical = CasTreesEqual(left, right);
  CasNode* d = CasEvaluateExpanded(CasSub(CasCopyTree(left), CasCopyTree(right)));
  // Two exact sides, or an exact difference, keep the exact result. Otherwise the difference is
  // built again from fresh copies, since the first one is freed, and is simplified before
  // approximation so that terms can cancel without rounding.
  if ((!CasIsExactConstant(left) || !CasIsExactConstant(right)) && !CasIsExactConstant(d)) {
    CasFreeTree(d);
    d = CasApproximateTree(CasSimplify(CasSub(CasCopyTree(left), CasCopyTree(right))));
  }
  // Without a usable value neither the sign test nor the solver could say anything about the
  // relation.
  if (d->opcode == kOpResultWord || CasIsUnsignedInfinity(d)) {
    CasFreeTree(d);
    return FreeAndWord(r, kCasResultUndefined);
  }
  uint16_t decided = Decide(r->opcode, identical, left, right, d);
  if (decided != 0) {
    CasFreeTree(d);
    return FreeAndWord(r, decided);
  }
  CasNode* answer = JudgeBySolving(r, d);
  CasFreeTree(d);
  return answer;
}

// Relations holding arbitrary constants are only judged by form.
CasNode* JudgeWithConstants(CasNode* r) {
  // A constant that stands for an arbitrary value can be neither compared nor solved for, so only
  // identical sides decide. Two different sides give Undefined, not FALSE, because some choice of
  // the constant might still make them equal.
  bool identical = CasIsRelation(r) && r->count == 2 && CasTreesEqual(CasGetArg(r, 0), CasGetArg(r, 1));
  switch (r->opcode) {
    case kOpEqual:
    case kOpLessEqual:
    case kOpGreaterEqual: return FreeAndWord(r, identical ? kCasResultTrue : kCasResultUndefined);
    case kOpLess:
    case kOpGreater:
    case kOpNotEqual: return FreeAndWord(r, identical ? kCasResultFalse : kCasResultUndefined);
    default: return FreeAndWord(r, kCasResultUndefined);
  }
}

// The answer of the graph window's tests as a result.
CasNode* GraphAnswer(int32_t answer) {
  // Only -1 and the values 0 to 7 are expected as answers; anything else becomes a domain error.
  if (answer == -1) return Word(kCasErrNotFound);
  if (answer >= 0 && answer <= 7) return CasNewIntegerFromInt32(answer);
  return Word(kCasErrDomain);
}

bool InPixelRange(const CasNode* integer) {
  const BigInt* v = CasIntegerValue(integer);
  // BigIntCompareInt32 answers 2 for less and 1 for greater, so both ends are included. Every
  // integer that passes fits an int16_t, which the conversion in CasEvalPxlTest depends on.
  return BigIntCompareInt32(v, -32767) != 2 && BigIntCompareInt32(v, 32767) != 1;
}

bool HasMatrixArg(const CasNode* n) { return CasHasArgWithOpcode(n, kOpMatrix) != 0; }

CasNode* CancelIn(CasNode* n) {
  // nullptr means that nothing was cancelled and n still belongs to the caller. Otherwise n has
  // been consumed and the answer takes its place; it may be n itself.
  if (n == nullptr || CasIsLeafOpcode(n->opcode) || n->opcode < kOpFraction || n->count == 0) return nullptr;
  CasDepthGuard guard;
  // Only a first derivative of an integral without limits over the same variable cancels:
  // diff(integral(f, x), x) and diff(integral(f, x), x, 1) become f, while a second derivative is
  // left alone.
  if (n->opcode == kOpDiff && (n->count == 2 || (n->count == 3 && CasIsIntegerEqual(CasGetArg(n, 2), 1)))) {
    CasNode* integral = CasGetArg(n, 0);
    if (integral->opcode == kOpIntegral && integral->count == 2 &&
        CasTreesEqual(CasGetArg(integral, 1), CasGetArg(n, 1))) {
      // The integrand lives inside n, so it is copied before n is freed.
      CasNode* integrand = CasCopyTree(CasGetArg(integral, 0));
      CasFreeTree(n);
      return integrand;
    }
  }
  for (uint32_t i = 0; i < n->count; ++i) {
    if (CasNode* replaced = CancelIn(CasGetArg(n, i))) {
      // By now the former argument is either freed or is the answer itself, so only the link is
      // renewed. The walk ends with the first pair: in a sum of two such derivatives one call
      // cancels just one.
      CasSetArg(n, i, replaced);
      return n;
    }
  }
  return nullptr;
}

}  // namespace

// Three-valued: -1 stands for no truth value, which covers null, Undefined, errors and ordinary
// expressions alike. Callers must test for it before using the answer as a yes or no. An identity
// counts as true and "no solution" as false, so that answers of the solver can be read here too.
int CasTruthOf(const CasNode* v) {
  if (v == nullptr) return -1;
  if (v->opcode == kOpTrue) return 1;
  if (v->opcode == kOpFalse) return 0;
  if (v->opcode != kOpResultWord) return -1;
  if (CasResultWordHasCode(v, kCasResultTrue) || CasResultWordHasCode(v, kCasResultIdentity)) return 1;
  if (CasResultWordHasCode(v, kCasResultFalse) || CasResultWordHasCode(v, kCasResultNoSolution)) return 0;
  return -1;
}

CasNode* CasJudgeRelation(CasNode* node) {
  // Unwrapping consumes node and yields its argument. Without an argument r stays equal to node,
  // and the next line uses that as the error case.
  CasNode* r = node->count >= 1 ? CasUnwrapFirstArg(node) : node;
  if (r == node) return FreeAndWord(node, kCasErrWrongArgumentType);
  if (CasResultWordHasCode(r, kCasErrInvalidSyntax) || CasTreeHasOpcode(r, kOpString))
    return FreeAndWord(r, kCasErrWrongArgumentType);
  // This must come before the relation tests, since JudgeRelationNode would send such relations to
  // the solver.
  if (CasTreeHasOpcode2(r, kOpConst, kOpConstn)) return JudgeWithConstants(r);
  if (!CasIsRelation(r) || r->count != 2) return JudgeValue(r);
  return JudgeRelationNode(r);
}

CasNode* CasJudgeValue(CasNode* relation) { return CasApplyOperator(CasNewUnary(kOpJudge, relation)); }

CasNode* CasEvalJudge(CasNode* judge) {
  if (judge->count != 1) return FreeAndWord(judge, kCasErrArgumentCount);
  CasNode* arg = CasGetArg(judge, 0);
  if (arg->opcode == kOpList || arg->opcode == kOpMatrix) return FreeAndWord(judge, kCasErrWrongArgumentType);
  // A finished argument would otherwise not be evaluated again, although the settings may have
  // changed since.
  arg->flags &= static_cast<uint8_t>(~kCasFinal);
  CasSetArg(judge, 0, CasEvaluate(arg));
  CasNode* answer = CasJudgeRelation(judge);
  // Solution lists, joined conditions and unjudged values are no verdict, so the caller is sure to
  // receive a result word.
  if (answer->opcode != kOpResultWord) return FreeAndWord(answer, kCasResultUndefined);
  return answer;
}

CasNode* CasEvalPiecewise(CasNode* node) {
  if (node->count < 3 || node->count > 4) return node;
  if (CasInAppEvaluation() == 0) {
    // A copy is evaluated because the node may still have to be returned with its condition
    // unchanged.
    CasNode* c = CasCopyTree(CasGetArg(node, 0));
    c->flags &= static_cast<uint8_t>(~kCasFinal);
    CasNode* verdict = CasJudgeValue(CasEvaluate(c));
    int truth = CasTruthOf(verdict);
    bool undefined = truth < 0 && (verdict->opcode != kOpResultWord || CasResultWordHasCode(verdict, kCasResultUndefined));
    // An error word is the result of the whole node; only a condition that is truly undecided goes
    // on to choose a branch.
    if (truth < 0 && !undefined) {
      CasFreeTree(node);
      return verdict;
    }
    CasFreeTree(verdict);
    // While a hold is set the undecided node is kept, and the final flag stops it from being
    // evaluated over again.
    if (truth < 0 && CasGetPiecewiseHold() != 0) {
      node->flags |= kCasFinal;
      return node;
    }
    // Undecided conditions take the last argument: with three arguments that is index 2, the same
    // as for false, and with four it is index 3, the branch meant for this case.
    uint32_t pick = truth == 1 ? 1 : truth == 0 ? 2 : node->count - 1;
    CasNode* branch = CasCopyTree(CasGetArg(node, pick));
    CasFreeTree(node);
    return branch;
  }
  CasNode* c = CasGetArg(node, 0);
  // Within an application the condition is read as it stands, without evaluation. Only a plain
  // false picks a branch; everything else, true included, keeps the node as final.
  if (CasTruthOf(c) == 0) {
    CasNode* branch = CasCopyTree(CasGetArg(node, 2));
    CasFreeTree(node);
    return branch;
  }
  node->flags |= kCasFinal;
  return node;
}

CasNode* CasEvalPlotTest(CasNode* node) {
  if (HasMatrixArg(node)) return FreeAndWord(node, kCasErrWrongArgumentType);
  // A nonzero answer means that the screening has already put the result into node.
  if (CasScreenBinaryNoRelation(&node) != 0) return node;
  CasNode* x = CasApproximateTree(CasCopyTree(CasGetArg(node, 0)));
  CasNode* y = CasApproximateTree(CasCopyTree(CasGetArg(node, 1)));
  CasFreeTree(node);
  if (x->opcode != kOpReal || y->opcode != kOpReal) return CasFreeTwoAndResultWord(x, y, kCasErrWrongArgumentType);
  // The decimals are taken out by value, so both trees can be freed before the graph window is
  // asked.
  OBCD wx = CasRealValue(x);
  OBCD wy = CasRealValue(y);
  CasFreeTree(x);
  CasFreeTree(y);
  return GraphAnswer(ProgGraphPlotTest(&wx, &wy));
}

CasNode* CasEvalPxlTest(CasNode* node) {
  if (HasMatrixArg(node)) return FreeAndWord(node, kCasErrWrongArgumentType);
  if (CasScreenBinaryNoRelation(&node) != 0) return node;
  const CasNode* column = CasGetArg(node, 0);
  const CasNode* row = CasGetArg(node, 1);
  // Unlike plotTest nothing is approximated here: a decimal such as 3.0 is refused, as is an
  // unevaluated expression.
  if (column->opcode != kOpInteger || row->opcode != kOpInteger) return FreeAndWord(node, kCasErrWrongArgumentType);
  if (!InPixelRange(column) || !InPixelRange(row)) return FreeAndWord(node, kCasErrDomain);
  int16_t c = CasNodeToInt16(column);
  int16_t r = CasNodeToInt16(row);
  CasFreeTree(node);
  return GraphAnswer(ProgGraphPxlTest(c, r));
}

CasNode* CasEvalStrToExp(CasNode* node) {
  // A wrong number of arguments leaves s null, so one test covers both errors.
  const CasNode* s = node->count == 1 ? CasGetArg(node, 0) : nullptr;
  if (s == nullptr || s->opcode != kOpString) return FreeAndWord(node, kCasErrWrongArgumentType);
  const char* text = CasStringText(s);
  size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0) return FreeAndWord(node, kCasErrInvalidSyntax);
  if (length >= kCasInputTextCapacity) return FreeAndWord(node, kCasErrInsufficientMemory);
  std::vector<char> work(kCasInputTextCapacity + 1, '\0');
  // text points into node, so it must be copied before node is freed. The buffer is filled with
  // zeros and longer than any accepted text, which keeps the copy terminated.
  std::memcpy(work.data(), text, length);
  CasFreeTree(node);
  std::vector<uint8_t> tokens(kCasInputTextCapacity, 0);
  uint32_t tokenLength = 0;
  uint32_t errorPos = 0;
  // The tokeniser is run for its error code, so that malformed text stops here; the parser below
  // starts from the text again.
  int32_t code = TokeniseText(work.data(), tokens.data(), &tokenLength, &errorPos);
  if (code != 0) return Word(static_cast<uint16_t>(code));
  CasRewriteExponentMarks(work.data());
  uint16_t parseCode = 0;
  CasNode* tree = CasGetAssistantMode() != 0 ? CasParseKeepForm(work.data(), &errorPos, &parseCode)
                                              : CasParseExpression(work.data(), &errorPos, &parseCode);
  if (tree == nullptr || parseCode != 0) {
    CasFreeTree(tree);
    return Word(parseCode != 0 ? parseCode : kCasErrInvalidSyntax);
  }
  // The text may not call strToExp itself, or evaluation could enter this function over and over.
  if (CasTreeHasOpcode(tree, kOpStrToExp)) return FreeAndWord(tree, kCasErrCircularReference);
  if (CasTreeHasOpcode3(tree, kOpApply, kOpLU, kOpQR)) return FreeAndWord(tree, kCasErrInvalidSyntax);
  // Decimals become fractions so that the calculation can stay exact. The approx flag further down
  // is set for operators that need numeric evaluation.
  tree = CasRealsToFractions(tree);
  if (CasGetAngleUnit() != 1) tree = CasTreeToRadian(tree);
  if (CasTreeHasOpcode3(tree, kOpEigVl, kOpEigVc, kOpApprox)) CasSetApproxFlag(1);
  if (CasGetAssistantMode() != 0 && CasTreeHasOpcode(tree, kOpDiff) && CasTreeHasOpcode(tree, kOpIntegral)) {
    // Cancelling has to happen before evaluation, while the derivative still stands directly above
    // its integral. A null answer leaves tree as it was.
    if (CasNode* cancelled = CasCancelDiffOfIntegral(tree)) tree = cancelled;
  }
  return CasEvaluate(tree);
}

CasNode* CasEvalPercent(CasNode* node) {
  if (node->count != 1) return FreeAndWord(node, kCasErrArgumentCount);
  // The percent sign is a plain exact division: 25% becomes 25/100, that is 1/4.
  return CasDiv(CasUnwrapFirstArg(node), CasNewIntegerFromInt32(100));
}

// Searches depth first in argument order, so the result depends on how the tree is stored: in y*x
// + z, stored that way, it is y. Held nodes are skipped, and the copy belongs to the caller.
CasNode* CasFirstVariableCopy(const CasNode* n) {
  if (n == nullptr) return nullptr;
  if (n->opcode == kOpVariable) return CasCopyTree(n);
  if (CasIsLeafOpcode(n->opcode) || n->count == 0 || n->opcode == kOpHeld) return nullptr;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i)
    if (CasNode* v = CasFirstVariableCopy(CasGetArg(const_cast<CasNode*>(n), i))) return v;
  return nullptr;
}

// On nullptr the caller keeps tree; on any other answer tree has been consumed and must not be
// used again.
CasNode* CasCancelDiffOfIntegral(CasNode* tree) { return CancelIn(tree); }
