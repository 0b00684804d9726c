// dms and toDMS: the checks of their arguments, lists element by element,
// and the conversion into degree-minute-second nodes that stay unevaluated.
#include "algebra/numbers/trigonometry/dms_commands.h"

#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Sets the flag on this one node, not on its children, and hands the same node back, so each level
// of a built result needs its own call.
CasNode* Final(CasNode* n) {
  n->flags |= kCasFinal;
  return n;
}

// The error code for an unfit argument of dms (0 when it fits).
uint16_t ArgumentError(const CasNode* a) {
  // The order decides the code: a relation with a logic operator somewhere inside gets the type
  // error, because the search through the whole tree comes last.
  if (Op(a) == kOpMatrix) return kCasErrWrongArgumentType;
  if (CasIsRelation(a) || CasIsNoSolutionOrIdentity(a)) return kCasErrWrongArgumentType;
  if (CasHasTruthValue(a) || CasTreeAny(a, CasIsLogicOpcode)) return kCasErrInvalidSyntax;
  return 0;
}

// d + m/60 + s/3600; in Assistant mode built from literal divisions and
// evaluated lightly, so that the steps stay visible.
CasNode* DmsValue(CasNode* d, CasNode* m, CasNode* s) {
  if (CasGetAssistantMode() != 0) {
    CasNode* sum = CasNewNode(kOpSum, 0);
    CasAppendArg(sum, d);
    CasAppendArg(sum, CasNewBinaryRaw(kOpDivision, m, CasNewIntegerFromInt32(60)));
    CasAppendArg(sum, CasNewBinaryRaw(kOpDivision, s, CasNewIntegerFromInt32(3600)));
    return CasEvaluateAssistant(sum);
  }
  // dms(10, 30, 36) gives 10 + 1/2 + 1/100 = 1051/100.
  return CasAdd(d, CasAdd(CasDiv(m, CasNewIntegerFromInt32(60)), CasDiv(s, CasNewIntegerFromInt32(3600))));
}

// Takes over the three parts as they are. The flag matters because evaluating a dms node adds its
// parts up into one value again.
CasNode* RawDms(CasNode* d, CasNode* m, CasNode* s) {
  CasNode* n = CasNewNode(kOpDms, 0);
  CasAppendArg(n, d);
  CasAppendArg(n, m);
  CasAppendArg(n, s);
  return Final(n);
}

// For a symbolic x the result can still be an int node, which CasToDms tests for.
CasNode* IntPart(CasNode* x) { return CasApplyOperator(CasNewUnary(kOpInt, x)); }

}  // namespace

CasNode* CasEvalDms(CasNode* node) {
  if (node->count < 1 || node->count > 3) return node;
  std::vector<CasNode*> args;
  for (uint16_t i = 0; i < node->count; ++i) args.push_back(CasGetArg(node, i));
  // All arguments are checked before any result word is passed on, so an unfit third argument wins
  // over a word in the first.
  for (CasNode* a : args)
    if (uint16_t error = ArgumentError(a)) return CasFailWith(node, error);
  for (CasNode* a : args)
    if (Op(a) == kOpResultWord) {
      CasNode* word = CasCopyTree(a);
      CasFreeTree(node);
      return word;
    }
  while (args.size() < 3) args.push_back(nullptr);
  // −1 means no list so far. Lists must be non-empty and of equal length, so {1, 2} with {3, 4, 5}
  // fails.
  int32_t length = -1;
  for (CasNode* a : args) {
    if (Op(a) != kOpList) continue;
    if (a->count == 0) return CasFailWith(node, kCasErrWrongArgumentType);
    if (length >= 0 && a->count != length) return CasFailWith(node, kCasErrInvalidDimension);
    length = a->count;
  }
  // Gives a fresh copy, so node can be freed at the end. A missing argument counts as 0 and a
  // single value repeats for each element: dms({1, 2}, 30) becomes dms(1, 30, 0) and dms(2, 30,
  // 0).
  auto value = [&](size_t k, uint16_t i) {
    CasNode* a = args[k];
    if (a == nullptr) return CasIntZero();
    return CasCopyTree(Op(a) == kOpList ? CasGetArg(a, i) : a);
  };
  CasNode* result;
  if (length < 0) {
    result = DmsValue(value(0, 0), value(1, 0), value(2, 0));
  } else {
    result = CasNewNode(kOpList, 0);
    for (uint16_t i = 0; i < length; ++i) {
      CasNode* element = CasNewNode(kOpDms, 0);
      for (size_t k = 0; k < 3; ++k) CasAppendArg(element, value(k, i));
      CasAppendArg(result, CasApplyOperator(element));
    }
  }
  CasFreeTree(node);
  return result;
}

CasNode* CasToDms(CasNode* x) {
  // The sign is taken out first, so that the parts are cut from a positive value: −10.51 becomes
  // −1·dms(10, 30, 36).
  if (CasSign(x) == 2) return Final(CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasToDms(CasMul(CasIntMinusOne(), x))));
  CasNode* d = IntPart(CasCopyTree(x));
  if (Op(d) == kOpInt) {
    CasFreeTree(d);
    return RawDms(x, CasIntZero(), CasIntZero());
  }
  // For x = 10.51, d is 10, t is 0.51·60 = 30.6, m is 30 and s is 0.6·60 = 36. The seconds are not
  // rounded and may keep a fraction.
  CasNode* t = CasMul(CasSub(x, CasCopyTree(d)), CasNewIntegerFromInt32(60));
  CasNode* m = IntPart(CasCopyTree(t));
  CasNode* s = CasMul(CasSub(t, CasCopyTree(m)), CasNewIntegerFromInt32(60));
  return RawDms(d, m, s);
}

CasNode* CasEvalToDms(CasNode* node) {
  if (node->count != 1) return node;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasFailWith(node, kCasErrWrongArgumentType);
  if (CasScreenUnaryNoRelation(&node)) return node;
  CasNode* x = CasCopyTree(CasFirstArg(node));
  CasFreeTree(node);
  CasNode* re = CasRealPart(CasCopyTree(x));
  CasNode* im = CasImagPart(x);
  // Only a part that is a plain number counts as zero here; a symbolic one is kept and converted.
  bool imZero = CasIsNumber(im) && CasSign(im) == 0;
  bool reZero = CasIsNumber(re) && CasSign(re) == 0;
  if (imZero) {
    CasFreeTree(im);
    return CasToDms(re);
  }
  CasNode* imaginary = Final(CasNewBinaryRaw(kOpProduct, CasImaginaryUnit(), CasToDms(im)));
  if (reZero) {
    CasFreeTree(re);
    return imaginary;
  }
  // 1.5 + 2.25·i becomes dms(1, 30, 0) + i·dms(2, 15, 0), with sum and product flagged too.
  return Final(CasNewBinaryRaw(kOpSum, CasToDms(re), imaginary));
}
