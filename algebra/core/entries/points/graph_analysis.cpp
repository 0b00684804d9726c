// The graph analysis entries (see graph_analysis.h).
#include "algebra/core/entries/points/graph_analysis.h"

#include <utility>
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/singularities.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/core_service_names.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

constexpr int kRadian = 1;
// The family instances enumerated for the range test.
constexpr uint8_t kEnumerationLimit = 3;
// The token buffer of a typed relation.
constexpr uint32_t kTokenBufferSize = 30720;

bool Has(const CasNode* t, uint8_t op) { return CasTreeHasOpcode(t, op) != 0; }

// A failed entry: the code passed on to an open outer guard, else the
// calculation ended.
void Fail(int code) {
  // With a guard still open CasRaiseError does not return, so CasEndCalculation runs only for the
  // outermost entry. Any clean-up an entry needs in both cases has to come before its call of
  // Fail.
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  CasEndCalculation();
}

// Sets the internal-evaluation flag and the application-evaluation mark for
// a scope.
class AppEvaluation {
 public:
  // The old internal flag is saved before it is overwritten, so a scope opened while the flag is
  // already 1 leaves it at 1 on exit.
  AppEvaluation() : internal_(CasGetInternalEvaluation()) {
    CasSetInternalEvaluation(1);
    CasEnterAppEvaluation();
  }
  ~AppEvaluation() {
    CasLeaveAppEvaluation();
    CasSetInternalEvaluation(internal_);
  }
  AppEvaluation(const AppEvaluation&) = delete;
  AppEvaluation& operator=(const AppEvaluation&) = delete;

 private:
  uint8_t internal_;
};

// Takes over list and hands back a tree the caller owns: the same tree when it is no list or index
// is 0, else a copy of one element. The copy is made before the list is freed, because the element
// goes with it. Index 2 of {a, b, c} reads argument 1 and gives b; index 4 raises the dimension
// error.
CasNode* Element(CasNode* list, uint32_t index) {
  if (Op(list) != kOpList || index == 0) return list;
  if (index > list->count) CasRaiseError(kCasErrInvalidDimension);
  CasNode* e = CasCopyTree(CasGetArg(list, index - 1));
  CasFreeTree(list);
  return e;
}

CasNode* BoundVariable(const char* name) {
  CasNode* v = CasNewVariable(name);
  // A name that is already bound is left as it is. The binding outlasts this call; the caller gets
  // only the node to free.
  if (CasIsVariableUnbound(v)) CasBindVariable(v);
  return v;
}

// Copies of the int and intg nodes under t whose argument holds var.
void CollectIntegerParts(const CasNode* t, const CasNode* var, CasNode* list) {
  CasDepthGuard guard;
  if (Op(t) < kOpFraction) return;
  // A match is copied whole and not searched further, so int(int(x)+1) gives one entry, the outer
  // one. An int of a constant fails the test on var and the search goes on below it.
  if ((Op(t) == kOpInt || Op(t) == kOpIntg) && CasTreeContains(var, t)) {
    CasAppendArg(list, CasCopyTree(t));
    return;
  }
  for (uint16_t i = 0; i < t->count; ++i) CollectIntegerParts(CasGetArg(const_cast<CasNode*>(t), i), var, list);
}

// The coefficient of the first power of y in d contains x.
bool LinearCoefficientHoldsX(const CasNode* d, const CasNode* y) {
  AppEvaluation mark;
  // Each pair holds an exponent and its coefficient. For x*y-1 the pair with exponent 1 has the
  // coefficient x, so the answer is true; for 2*y-x it is 2, so false.
  CasNode* terms = CasPolynomialTerms(CasCopyTree(d), y);
  CasNode* x = CasNewVariableX();
  bool holds = false;
  for (uint16_t i = 0; Op(terms) == kOpList && i < terms->count; ++i) {
    const CasNode* pair = CasGetArg(terms, i);
    if (Op(pair) == kOpList && pair->count == 2 && CasIsIntegerEqual(CasFirstArg(pair), 1))
      holds = CasTreeContains(x, CasLastArg(pair)) != 0;
  }
  CasFreeTree(x);
  CasFreeTree(terms);
  return holds;
}

}  // namespace

// Tokenises and parses the text, brings it to a difference set to zero and solves that for y (or
// z) when it is linear there. The returned pointer is the kernel's own output buffer, so the text
// must be used or copied before something else is printed.
const char* CasSolveGraphRelation(const char* text, uint32_t threeD) {
  std::vector<uint8_t> tokens(kTokenBufferSize + 1, 0);
  uint32_t length = 0;
  uint32_t position = 0;
  // This return comes before the guard opens and before anything is bound, so no clean-up is due.
  if (text == nullptr || TokeniseText(text, tokens.data(), &length, &position) != 0) return nullptr;
  const char* answer = nullptr;
  int code = CasGuard([&] {
    CasBreakCheck();
    uint16_t parseCode = 0;
    CasNode* tree = CasParseExpression(reinterpret_cast<const char*>(tokens.data()), &position, &parseCode);
    if (tree == nullptr) CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
    CasKernelReset();
    // Remembered because the answer has to be turned back from radians before it is printed.
    bool convert = CasGetAngleUnit() != kRadian;
    if (convert) tree = CasTreeToRadian(tree);
    if (CasTreeHasOpcode2(tree, kOpLU, kOpQR)) CasRaiseError(kCasErrInvalidSyntax);
    CasClearSolverMark();
    CasNode* y = threeD ? BoundVariable("z") : CasNewVariableY();
    CasBindNamePair("t", threeD ? "s" : "\xED\x6E");
    CasBindXY();
    CasNode* candidate = nullptr;
    bool plain = false;
    if (Op(tree) == kOpEqual) {
      const CasNode* left = CasFirstArg(tree);
      const CasNode* right = CasLastArg(tree);
      // A relation already typed as y = f(x), either way round, keeps its typed side as the
      // candidate. The other side must be free of y: y = x+y does not qualify and goes through
      // evaluation instead.
      if (CasTreesEqual(left, y) && !CasTreeContains(y, right)) candidate = CasCopyTree(right);
      if (candidate == nullptr && CasTreesEqual(right, y) && !CasTreeContains(y, left)) candidate = CasCopyTree(left);
    }
    if (candidate == nullptr) {
      tree = CasEvaluate(tree);
      // Plain means that no relation is left after evaluation, as with a typed x^2. Such an
      // expression can be printed as it stands, without a solution.
      plain = CasTreeAny(tree, CasIsRelation) == 0;
    }
    CasNode* d = CasEquationToDifference(tree);
    int32_t n = CasDegreeIn(d, y);
    bool solved = false;
    // Solving divides by the coefficient of y, so one that holds x is refused. 2*y = x+4 passes
    // and gives y = (x+4)/2, while x*y = 1 has the coefficient x and ends with null.
    if (n == 1 && !LinearCoefficientHoldsX(d, y)) {
      CasNode* solution = nullptr;
      {
        // The block keeps the internal flag and the mark to the solving alone; the conversion and
        // printing below run with the earlier flag back in place.
        AppEvaluation mark;
        solution = CasSolve(CasCopyTree(d), y);
      }
      // Just one equation counts as an explicit form. With two branches or none, d stays the
      // difference and solved stays false.
      if (Op(solution) == kOpList && solution->count == 1 && Op(CasFirstArg(solution)) == kOpEqual) {
        CasFreeTree(d);
        d = candidate != nullptr ? candidate : CasCopyTree(CasLastArg(CasFirstArg(solution)));
        // Ownership has moved to d; without this the free below would release the same tree twice.
        candidate = nullptr;
        solved = true;
      }
      CasFreeTree(solution);
    }
    CasFreeTree(candidate);
    CasFreeTree(y);
    if (convert) d = CasTreeFromRadian(d);
    uint16_t word = 0;
    d = CasResultToDisplay(d, &word);
    if (word != 0) CasRaiseError(static_cast<int16_t>(word));
    if (solved || (plain && (n == 0 || n == 1))) {
      d = CasDisplayForm(d, 1);
      CasPrint(d, CasOutputBuffer());
      answer = CasOutputBuffer();
    }
    CasFreeTree(d);
  });
  // Runs after success and failure alike, and before Fail, which may not return. It drops the
  // names bound inside the guard.
  CasResetBoundNames();
  if (code != 0) {
    CasLeaveAppEvaluation();
    Fail(code);
    return nullptr;
  }
  CasEndCalculationClearFlag();
  return answer;
}

// Looks for the zeros of the common denominator multiplied by the factors that the three
// collectors add for tangents, piecewise parts and financial functions. A product is solved factor
// by factor and the answers are joined into one list.
CasNode* CasSingularPoints(CasNode* expr, const CasNode* var) {
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  // Works on a copy because the collectors below still need expr in its original form.
  CasSplitFraction(CasToCommonDenominator(CasEvaluate(CasCopyTree(expr))), &numerator, &denominator);
  CasFreeTree(numerator);
  CasNode* product = CasNewIntegerFromInt32(1);
  CasCollectTangentSingularities(expr, &product);
  CasCollectPiecewiseSingularities(expr, &product);
  CasCollectFinancialSingularities(expr, &product);
  CasFreeTree(expr);
  CasNode* q = CasMul(denominator, product);
  auto solve = [&](CasNode* factor) {
    uint8_t internal = CasGetInternalEvaluation();
    CasSetInternalEvaluation(1);
    // CasSolve consumes factor, which is why the loop over a product passes copies while the
    // single-factor case hands over q itself.
    CasNode* answer = CasSolve(factor, var);
    CasSetInternalEvaluation(internal);
    return answer;
  };
  // A usable answer: a list other than empty or one equation not in var.
  auto usable = [&](const CasNode* answer) {
    if (Op(answer) != kOpList || answer->count == 0) return false;
    const CasNode* first = CasFirstArg(answer);
    return !(answer->count == 1 && !(Op(first) == kOpEqual && CasTreesEqual(CasFirstArg(first), var)));
  };
  if (Op(q) != kOpProduct) {
    CasNode* answer = solve(q);
    if (Op(answer) == kOpResultWord || usable(answer)) return answer;
    CasFreeTree(answer);
    return nullptr;
  }
  CasNode* collected = nullptr;
  for (uint16_t i = 0; i < q->count; ++i) {
    CasBreakCheck();
    CasNode* answer = solve(CasCopyTree(CasGetArg(q, i)));
    // A result word from one factor discards the points gathered so far and becomes the whole
    // answer.
    if (Op(answer) == kOpResultWord) {
      CasFreeTree(collected);
      CasFreeTree(q);
      return answer;
    }
    if (!usable(answer)) {
      CasFreeTree(answer);
      // A product whose factors give nothing usable therefore ends as an empty list, whereas a
      // single factor without a usable answer gives null.
      if (collected == nullptr) collected = CasNewNode(kOpList, 0);
      continue;
    }
    if (collected == nullptr) {
      collected = answer;
      continue;
    }
    while (answer->count > 0) {
      CasNode* e = CasPopFirstArg(answer);
      if (CasResultWordHasCode(e, kCasErrBreak)) {
        CasFreeTree(answer);
        CasFreeTree(collected);
        CasFreeTree(q);
        return e;
      }
      CasAppendArg(collected, e);
    }
    CasFreeTree(answer);
  }
  CasFreeTree(q);
  return collected;
}

CasNode* CasFirstSolutionInRange(CasNode* points, CasNode* low, CasNode* high) {
  // CasCompareValues answers 1 for greater, 2 for less and 0 for equal, so the ends are put in
  // ascending order here and both count as inside. With ends 3 and 1 and the points x = 5, x = 2,
  // the range becomes 1 to 3, 5 is refused and {2} is returned.
  if (CasCompareValues(low, high) == 1) std::swap(low, high);
  CasNode* found = nullptr;
  auto accepted = [&](const CasNode* c) {
    if (CasIsZero(c) && (CasIsZero(low) || CasIsZero(high))) return true;
    if (!CasIsRealNumber(c)) return false;
    int below = CasCompareValues(low, c);
    int above = CasCompareValues(c, high);
    return (below == 0 || below == 2) && (above == 0 || above == 2);
  };
  while (found == nullptr && Op(points) == kOpList && points->count > 0) {
    CasBreakCheck();
    CasNode* e = CasPopFirstArg(points);
    if (Op(e) != kOpEqual) {
      CasFreeTree(e);
      continue;
    }
    CasNode* v = CasCopyTree(CasLastArg(e));
    CasFreeTree(e);
    // The approximation serves the range test only; v keeps the value as solved, so that the
    // answer can return it unrounded.
    CasNode* a = CasApproximateTree(CasCopyTree(v));
    // A periodic solution stands for a whole family and cannot be compared as it is, so its
    // instances within the range are tested instead.
    if (Has(a, kOpConstn)) {
      CasNode* instances = CasEnumerateConstantInRange(a, low, high, kEnumerationLimit);
      CasFreeTree(a);
      a = instances;
    }
    // The break word itself is returned in place of a one-element list, and the remaining points
    // are not looked at.
    if (CasResultWordHasCode(a, kCasErrBreak)) {
      CasFreeTree(v);
      found = a;
      break;
    }
    if (Op(a) == kOpList) {
      // If v is itself a list, its element at the same position is returned; otherwise, as for a
      // family, the approximated instance is.
      for (uint16_t i = 0; found == nullptr && i < a->count; ++i)
        if (accepted(CasGetArg(a, i)))
          found = CasNewUnary(kOpList, Op(v) == kOpList && i < v->count ? CasCopyTree(CasGetArg(v, i))
                                                                         : CasCopyTree(CasGetArg(a, i)));
    } else if (a != nullptr && accepted(a)) {
      found = CasNewUnary(kOpList, CasCopyTree(v));
    }
    CasFreeTree(a);
    CasFreeTree(v);
  }
  CasFreeTree(points);
  CasFreeTree(low);
  CasFreeTree(high);
  return found;
}

CasAppNode* CasSingularPointsOfImage(const uint8_t* image, const char* name, uint32_t listIndex) {
  CasAppNode* result = nullptr;
  int code = CasGuard([&] {
    CasBreakCheck();
    CasKernelReset();
    CasNode* t = ExprDecodeImage(image);
    CasNode* v = BoundVariable(name);
    if (CasGetAngleUnit() != kRadian) t = CasTreeToRadian(t);
    {
      AppEvaluation mark;
      // Evaluation comes before the element is picked, so listIndex also works on a list that
      // appears only once the function is evaluated.
      t = CasEvaluate(t);
    }
    t = Element(t, listIndex);
    CasNode* points = CasSingularPoints(t, v);
    CasFreeTree(v);
    // Null and a result word both fail this test and leave the answer null. An empty list passes,
    // so a non-null answer may hold no points.
    if (Op(points) == kOpList) {
      uint16_t word = 0;
      points = CasResultToDisplay(points, &word);
      if (word != 0) CasRaiseError(static_cast<int16_t>(word));
      // The answer is copied to the application heap so that the kernel's own tree can be freed
      // here.
      result = CasTreeToAppHeap(points, CasAppHeapAlloc);
    }
    CasFreeTree(points);
  });
  if (code != 0) {
    Fail(code);
    return nullptr;
  }
  return result;
}

int32_t CasSolutionInRange(const CasAppNode* points, const OBCD& low, const OBCD& high) {
  int32_t answer = 0;
  int code = CasGuard([&] {
    // All three trees are consumed by the call; the caller's application list is only read.
    CasNode* found = CasFirstSolutionInRange(CasTreeFromAppHeap(points), CasNewReal(low), CasNewReal(high));
    if (found != nullptr) answer = 1;
    CasFreeTree(found);
  });
  if (code != 0) {
    Fail(code);
    CasResetBoundNames();
    return 0;
  }
  return answer;
}

CasAppNode* CasIntegerPartsOfImage(const uint8_t* image, const char* name, uint32_t listIndex) {
  CasAppNode* result = nullptr;
  int code = CasGuard([&] {
    CasBreakCheck();
    CasKernelReset();
    CasNode* t = ExprDecodeImage(image);
    // Tested on the whole function, so a function without integer parts answers null. If they
    // exist but not in the chosen element, or do not depend on name, the answer is an empty list.
    if (!CasTreeHasOpcode2(t, kOpInt, kOpIntg)) {
      CasFreeTree(t);
      return;
    }
    t = Element(t, listIndex);
    CasNode* v = CasNewVariable(name);
    CasNode* parts = CasNewNode(kOpList, 0);
    CollectIntegerParts(t, v, parts);
    CasFreeTree(v);
    CasFreeTree(t);
    uint16_t word = 0;
    parts = CasResultToDisplay(parts, &word);
    if (word != 0) CasRaiseError(static_cast<int16_t>(word));
    result = CasTreeToAppHeap(parts, CasAppHeapAlloc);
    CasFreeTree(parts);
  });
  if (code != 0) {
    Fail(code);
    return nullptr;
  }
  return result;
}

// Compares each subterm at the two ends only. For int(x), 1.8 and 2.1 give 1 and 2, a jump;
// int(x^2) at -1.5 and 1.5 gives 2 both times and answers 0, although it changes in between.
int32_t CasIntegerPartJumps(const CasAppNode* subterms, const char* name, const OBCD& a, const OBCD& b) {
  int32_t answer = 0;
  int code = CasGuard([&] {
    CasNode* list = CasTreeFromAppHeap(subterms);
    CasNode* v = CasNewVariable(name);
    CasNode* at = CasNewReal(a);
    CasNode* bt = CasNewReal(b);
    for (uint16_t i = 0; answer == 0 && Op(list) == kOpList && i < list->count; ++i) {
      CasBreakCheck();
      CasNode* first = CasCopyTree(CasGetArg(list, i));
      // Copied before the first substitution, which rewrites its tree in place and would leave no
      // variable for b.
      CasNode* second = CasCopyTree(first);
      CasReplaceAndReevaluate(&first, v, at);
      CasReplaceAndReevaluate(&second, v, bt);
      if (!CasTreesEqual(first, second)) answer = 1;
      CasFreeTree(first);
      CasFreeTree(second);
    }
    CasFreeTree(list);
    CasFreeTree(v);
    CasFreeTree(at);
    CasFreeTree(bt);
  });
  if (code != 0) {
    Fail(code);
    CasResetBoundNames();
    return 0;
  }
  return answer;
}
