// iFunc: argument checks, element-wise application over lists, and the
// eight functions it gathers.
#include "algebra/numbers/integers/integer_functions.h"

#include <vector>

#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/random/random_services.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The values double as indexes into kLeast and kMost in CasEvalIFunc, which also refuses codes
// outside 0 to 7, so a new code needs an entry in both tables and a wider range check.
constexpr int16_t kMod = 0, kGcd = 1, kLcm = 2, kPrime = 3, kNormal = 4, kBinomial = 5, kLnBinomial = 6,
                  kPolar = 7;

bool HasVariable(const CasNode* t) { return CasTreeHasOpcode2(t, kOpVariable, kOpString) != 0; }

// The elements of a list node, in order (still owned by the list).
std::vector<CasNode*> Elements(const CasNode* list) {
  // The first argument sits in the node itself and the others in a chain of cells, hence the two
  // steps; first is 0 for an empty list. The pointers are borrowed, so they dangle once the list
  // is freed.
  std::vector<CasNode*> out;
  if (list->first != 0) out.push_back(CasFirstArg(list));
  for (CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) out.push_back(CasCellItem(c));
  return out;
}

// A new list node of items (which it takes over).
CasNode* ListOf(const std::vector<CasNode*>& items) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* e : items) CasAppendArg(list, e);
  return list;
}

// Holds the call by rebuilding iFunc(code, args) around the argument list, which it takes over.
CasNode* Unevaluated(CasNode* args, int16_t code) { return CasNewBinary(kOpIFunc, CasNewInteger(code), args); }

CasNode* Word(CasNode* args, uint16_t code) { return CasFreeAndResultWord(args, code); }

bool IsIntegerPower(const CasNode* e) {
  // Matches a power such as (7)^100 only when the base is an integer inside a grouping node and
  // the exponent is an integer; a bare integer base does not match.
  if (Op(e) != kOpPower) return false;
  const CasNode* base = CasFirstArg(e);
  return Op(base) == kOpGrouping && Op(CasFirstArg(base)) == kOpInteger && Op(CasLastArg(e)) == kOpInteger;
}

bool IsNonNegativeInteger(const CasNode* e) { return Op(e) == kOpInteger && !BigIntIsNegative(CasIntegerValue(e)); }

// Folds the arguments left to right through the binary command opcode.
CasNode* Fold(CasNode* args, uint8_t opcode) {
  std::vector<CasNode*> items = Elements(args);
  // The items still belong to args, so copies go into the operator and args is freed last. For
  // iGcd of 12, 18 and 8 the accumulator runs 12, 6, 2. An empty list must not get here, since
  // items[0] is read unchecked.
  CasNode* acc = CasCopyTree(items[0]);
  for (size_t i = 1; i < items.size(); ++i) acc = CasApplyOperator(CasNewBinary(opcode, acc, CasCopyTree(items[i])));
  CasFreeTree(args);
  return acc;
}

CasNode* LnBinomial(CasNode* args) {
  std::vector<CasNode*> items = Elements(args);
  // ExactFunction lets arguments with variables through, so ncrln of a variable ends here with the
  // wrong-type word, as a negative integer does.
  if (!IsNonNegativeInteger(items[0]) || !IsNonNegativeInteger(items[1])) return Word(args, kCasErrWrongArgumentType);
  OBCD n, k, out;
  CasNodeToObcd(items[0], &n);
  CasNodeToObcd(items[1], &k);
  CasFreeTree(args);
  uint32_t status = StatLnBinomial(&n, &k, &out);
  if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
  return CasNewReal(out);
}

// The checks of codes 0, 1, 2 and 6: integers pass (for code 0 also a held
// integer power); arguments holding variables let the call go on.
CasNode* ExactFunction(CasNode* args, int16_t code) {
  bool allPass = true;
  bool otherKind = false;
  auto check = [&](CasRef* slot) {
    // The conversion consumes the argument and may hand back another node, so the slot is
    // rewritten at once to keep args a valid list for the code below.
    CasNode* e = CasRealsToFractions(CasNodeAt(*slot));
    *slot = CasRefOf(e);
    bool pass = Op(e) == kOpInteger || (code == kMod && IsIntegerPower(e));
    allPass = allPass && pass;
    // Marks a failure that no later value of a variable could mend: 1/2 sets it, x + 1 does not.
    otherKind = otherKind || (!pass && !HasVariable(e));
  };
  check(&args->first);
  for (CasArgCell* c = CasRestCells(args); c != nullptr; c = CasCellNext(c)) check(&c->item);
  if (!allPass) {
    // Tested before the type error, so while the piecewise hold is on, even 1/2 gives a held call
    // instead of an error word.
    if (CasGetPiecewiseHold() != 0) return Unevaluated(args, code);
    if (otherKind) return Word(args, kCasErrWrongArgumentType);
  }
  switch (code) {
    case kMod: {
      // Taking the first and last argument covers them all only because CasEvalIFunc admits
      // exactly two for this code.
      CasNode* a = CasCopyTree(CasFirstArg(args));
      CasNode* b = CasCopyTree(CasLastArg(args));
      CasFreeTree(args);
      return CasApplyOperator(CasNewBinary(kOpMod, a, b));
    }
    case kGcd:
      return Fold(args, kOpGcd);
    case kLcm:
      return Fold(args, kOpLcm);
    default:
      return LnBinomial(args);
  }
}

// The count of randNorm and randBin: 1 without a third argument, else an
// integer from 1 to 999; 0 when it is none.
int32_t DrawCount(const std::vector<CasNode*>& items) {
  if (items.size() < 3) return 1;
  OBCD x;
  int32_t n = 0;
  if (CasNodeToObcd(items[2], &x) == 0 || BcdToInt32(&x, &n) != 0) return 0;
  OBCD whole;
  BcdFromInt32(n, &whole);
  // Converting back to decimal exposes a lost fraction: 2.5 cannot equal the integer made from it,
  // so the count becomes 0. BcdCompare answers 1 for equal, 2 for below and 4 for above.
  if (BcdCompare(&whole, &x) != 1) return 0;  // not integral
  return n >= 1 && n <= 999 ? n : 0;
}

// One value alone, more as a list; a result word among them ends the run.
template <class Draw>
CasNode* Draws(int32_t count, Draw draw) {
  // A count of 1 gives the bare value, not a list of one. Callers turn a count of 0 into the
  // domain word beforehand.
  if (count == 1) return draw();
  CasNode* list = CasNewNode(kOpList, 0);
  for (int32_t i = 0; i < count; ++i) {
    CasNode* v = draw();
    if (Op(v) == kOpResultWord) {
      CasFreeTree(list);
      return v;
    }
    CasAppendArg(list, v);
  }
  return list;
}

// The decimal of an argument approximated; false when it is no decimal.
bool Approximated(const CasNode* e, OBCD* out) {
  // Works on a copy, so the argument list stays whole for the caller; out is left unset when the
  // answer is false.
  CasNode* a = CasApproximateTree(CasCopyTree(e));
  bool ok = Op(a) == kOpReal || Op(a) == kOpInteger;
  if (ok) CasNodeToObcd(a, out);
  CasFreeTree(a);
  return ok;
}

}  // namespace

CasNode* CasRandomNormalList(CasNode* args) {
  std::vector<CasNode*> items = Elements(args);
  OBCD sigma, mean;
  if (!Approximated(items[0], &sigma) || !Approximated(items[1], &mean)) return Word(args, kCasErrWrongArgumentType);
  // Has to come before args is freed, because items points into it.
  int32_t count = DrawCount(items);
  CasFreeTree(args);
  // Only the second argument is tested for its sign: −5 and 2 pass, 5 and −2 give the domain word.
  if (count == 0 || BcdSign(&mean) == 2) return CasNewResultWord(kCasErrDomain);
  return Draws(count, [&] {
    OBCD uniform, one, two;
    uint32_t status = StatRandomNext(&uniform);
    if (status == 0) status = StatRandomNormal(-1, &uniform, &sigma, &mean, &one, &two);
    return status != 0 ? CasNewResultWord(static_cast<uint16_t>(status)) : CasNewReal(one);
  });
}

CasNode* CasRandomBinomialList(CasNode* args) {
  std::vector<CasNode*> items = Elements(args);
  CasNode* trials = CasRealsToFractions(CasCopyTree(items[0]));
  bool integer = Op(trials) == kOpInteger;
  // The magnitude is bounded before the conversion, so the value fits an int32. 100000 trials are
  // accepted; 100001 becomes 0 and, like a negative number, fails the n < 1 test below.
  int32_t n = integer && BigIntCompareMagnitudeU32(CasIntegerValue(trials), 100000) != 1
                  ? BigIntToInt32(CasIntegerValue(trials))
                  : 0;
  CasFreeTree(trials);
  if (!integer)
    return Word(args, CasGetPiecewiseHold() != 0 ? kCasErrDomain : kCasErrWrongArgumentType);
  OBCD p;
  if (!Approximated(items[1], &p)) return Word(args, kCasErrWrongArgumentType);
  int32_t count = DrawCount(items);
  CasFreeTree(args);
  OBCD one;
  BcdFromInt16(1, &one);
  OBCD above = p;
  // Both ends are allowed, so p = 0 and p = 1 pass.
  bool inRange = BcdSign(&p) != 2 && BcdCompare(&above, &one) != 4;
  if (n < 1 || count == 0 || !inRange) return CasNewResultWord(kCasErrDomain);
  return Draws(count, [&] {
    int32_t hits = 0;
    for (int32_t i = 0; i < n; ++i) {
      // Checked on each trial because one call may run up to 100000 trials for each of 999 values.
      CasBreakCheck();
      OBCD u;
      uint32_t status = StatRandomNext(&u);
      if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
      // A trial succeeds when the uniform number is strictly below p; an equal one is a miss.
      if (BcdCompare(&u, &p) == 2) ++hits;
    }
    return CasNewIntegerFromInt32(hits);
  });
}

CasNode* CasPrimeTest(CasNode* x) {
  if (Op(x) == kOpReal) x = CasRealsToFractions(x);
  if (Op(x) == kOpResultWord) return x;  // a decimal too large to be made exact
  // Comes before the integer test, which would otherwise answer FALSE for a variable whose value
  // is still open.
  if (HasVariable(x)) {
    CasFreeTree(x);
    return CasNewNode(kOpUndefined, 0);
  }
  if (Op(x) != kOpInteger || BigIntIsNegative(CasIntegerValue(x)) || BigIntCompareU8(CasIntegerValue(x), 1) == 0) {
    CasFreeTree(x);
    return CasNewNode(kOpFalse, 0);
  }
  BigInt* limit = BigIntPowerByte(BigIntFromByte(10), 10);
  // Below 10^10 the square root stays under 100000, far inside kCasFactorSearchLimit, so a
  // cofactor is never left over merely because the search hit its bound.
  bool tooLarge = BigIntCompare(CasIntegerValue(x), limit) != 2;
  BigIntFree(limit);
  if (tooLarge) return CasFreeAndResultWord(x, kCasErrDomain);
  // Set right before the call, which reads and clears it. One factor past the table already
  // settles the answer, so the search may stop there.
  CasSetQuickFactorTest(1);
  CasNode* factors = CasFactorBeyondTable(CasIntegerValue(x));
  CasFreeTree(x);
  // A prime gives one pair with exponent 1. 9 gives [3, 2] and fails on the exponent, 15 gives two
  // pairs, and 0 gives an empty list, so the count must be tested before the first pair is read.
  bool prime = factors->count == 1 && BigIntCompareU8(CasIntegerValue(CasLastArg(CasFirstArg(factors))), 1) == 0;
  CasFreeTree(factors);
  return CasNewNode(prime ? kOpTrue : kOpFalse, 0);
}

CasNode* CasIFuncEvaluate(CasNode* args, int16_t code) {
  switch (code) {
    case kMod:
    case kGcd:
    case kLcm:
    case kLnBinomial:
      return ExactFunction(args, code);
    case kPrime: {
      CasNode* x = CasCopyTree(CasFirstArg(args));
      CasFreeTree(args);
      return CasPrimeTest(x);
    }
    case kNormal:
    case kBinomial: {
      // Held before the random functions see the list, since they would report a variable as a
      // wrong argument type.
      for (CasNode* e : Elements(args))
        if (HasVariable(e)) return Unevaluated(args, code);
      return code == kNormal ? CasRandomNormalList(args) : CasRandomBinomialList(args);
    }
    default: {  // kPolar
      // Set ahead of the evaluation below, so that x is evaluated with the flag in force.
      CasSetPolarResultFlag(2);
      CasNode* x = CasCopyTree(CasFirstArg(args));
      CasFreeTree(args);
      return CasEvaluate(x);
    }
  }
}

CasNode* CasEvalIFunc(CasNode* node) {
  if (node->count != 2) return node;
  if (CasTreeHasOpcode2(node, kOpMatrix, kOpString)) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  int16_t code = CasNodeToInt16(CasFirstArg(node));
  if (code < 0 || code > 7) return CasFreeAndResultWord(node, kCasErrDomain);
  // A second argument that is not a list counts as a single argument, so iFunc(3, 7) and iFunc(3,
  // {7}) do the same.
  CasNode* given = CasLastArg(node);
  std::vector<CasNode*> items = Op(given) == kOpList ? Elements(given) : std::vector<CasNode*>{given};
  size_t count = items.size();
  static const uint8_t kLeast[] = {2, 2, 2, 1, 2, 2, 2, 1};
  static const uint8_t kMost[] = {2, 10, 10, 1, 3, 3, 2, 1};
  if (count < kLeast[code] || count > kMost[code]) return CasFreeAndResultWord(node, kCasErrArgumentCount);
  for (CasNode* e : items)
    if (Op(e) == kOpResultWord) {
      // The word lives inside node, so it is copied out before node is freed.
      CasNode* word = CasCopyTree(e);
      CasFreeTree(node);
      return word;
    }
  // Lists among the arguments: all of one non-zero length, element by element.
  size_t length = 0;
  bool lists = false;
  for (CasNode* e : items) {
    if (Op(e) != kOpList) continue;
    if (lists && e->count != length) return CasFreeAndResultWord(node, kCasErrInvalidDimension);
    lists = true;
    length = e->count;
  }
  if (lists && length == 0) return CasFreeAndResultWord(node, kCasErrInvalidDimension);
  // In-app evaluation is suspended for the calls below and resumed afterwards only if it was on.
  // An early return added in between would leave it off.
  uint32_t inApp = CasInAppEvaluation();
  if (inApp != 0) CasLeaveAppEvaluation();
  CasNode* result;
  if (!lists) {
    std::vector<CasNode*> copies;
    for (CasNode* e : items) copies.push_back(CasCopyTree(e));
    result = CasIFuncEvaluate(ListOf(copies), code);
  } else {
    std::vector<std::vector<CasNode*>> columns;
    // An empty column marks an argument that is not a list; this is unambiguous because lists of
    // length zero were refused above. That argument is repeated for each element: iGcd({12, 18},
    // 8) gives {4, 2}.
    for (CasNode* e : items) columns.push_back(Op(e) == kOpList ? Elements(e) : std::vector<CasNode*>{});
    result = CasNewNode(kOpList, 0);
    for (size_t i = 0; i < length; ++i) {
      std::vector<CasNode*> copies;
      for (size_t j = 0; j < items.size(); ++j)
        copies.push_back(CasCopyTree(columns[j].empty() ? items[j] : columns[j][i]));
      // An error word for one element stays in its place in the result, and the other elements are
      // still computed.
      CasAppendArg(result, CasIFuncEvaluate(ListOf(copies), code));
    }
  }
  if (inApp != 0) CasEnterAppEvaluation();
  CasFreeTree(node);
  return result;
}
