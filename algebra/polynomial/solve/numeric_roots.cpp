// Numeric roots through the statistics engine: the polynomial route (dense
// complex coefficients handed over in list variables of the work folder,
// the engine's root solver, the roots read back as variable = root) and the
// engine's root finder for one equation with a start value and bounds.
// Without an installed engine both entries answer 27 "Can't Solve!".
#include <cstring>
#include <vector>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_lock_scope.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/statistics_engine.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image_buffer.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/solve/polynomial_roots_numeric.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// Solves an equation numerically through the statistics engine and turns the answer into a list of
// variable = root. The polynomial route is tried first for degrees 1 to 30 and exchanges
// coefficients and roots through named lists in the work folder. When it answers can't-solve, the
// general root finder takes over, with the equation as encoded bytes plus a start value and
// bounds. Both solving calls run under a heap lock. Failures travel as result words, except that
// lack of memory is raised as an error.
constexpr const char* kWorkFolder = "@APLWORK";
constexpr const char* kCoefficients = "pol_coef";
constexpr const char* kRoots = "pol_rslt";
constexpr const char* kCounts = "pol_mult";
constexpr uint32_t kPairSize = sizeof(CBCD);  // 24 bytes: real and imaginary part
constexpr uint8_t kCoefficientType = 1;
constexpr uint8_t kRootType = 2;
constexpr uint8_t kCountType = 6;
constexpr uint32_t kBuiltInEngine = 1;
constexpr uint32_t kRadian = 1;
constexpr uint16_t kClassError = 240;
constexpr int32_t kMaxPolynomialDegree = 30;

const CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// The three work lists of one polynomial-route call; deleted on every way
// out, the deletion's status ignored.
class WorkLists {
 public:
  ~WorkLists() { Delete(); }
  // May run on lists that do not exist, for instance when creating the second one failed or when
  // the destructor repeats an explicit deletion; ignoring the status is what allows that.
  void Delete() {
    for (const char* name : {kCoefficients, kRoots, kCounts}) McsDeleteItem(kWorkFolder, name);
  }
  [[noreturn]] void Fail() {
    Delete();
    CasRaiseError(kCasErrInsufficientMemory);
  }
};

// The value of a coefficient part: a real after approximation.
bool PartValue(const CasNode* part, OBCD* out) {
  CasNode* a = CasApproximateTree(CasCopyTree(part));
  bool ok = a->opcode == kOpReal;
  if (ok) *out = CasRealValue(a);
  CasFreeTree(a);
  return ok;
}

// An absent coefficient counts as zero, so a gap such as the x term of x² + 1 still fills its
// slot. False means that a part did not approximate to a real, as with a symbolic parameter.
bool CoefficientValue(const CasNode* c, CBCD* out) {
  if (c == nullptr || CasIsZero(c)) {
    BcdFromInt32(0, &out->re);
    BcdFromInt32(0, &out->im);
    return true;
  }
  if (c->opcode == kOpComplex && c->count == 2)
    return PartValue(Arg(c, 0), &out->re) && PartValue(Arg(c, 1), &out->im);
  BcdFromInt32(0, &out->im);
  return PartValue(c, &out->re);
}

bool IsZeroPart(const OBCD& x) {
  CasNode* n = CasNewReal(x);
  const bool zero = CasIsZero(n) != 0;
  CasFreeTree(n);
  return zero;
}

// The root as a node: the evaluated complex constant of its parts, which
// collapses to a real when the imaginary part is 0.
CasNode* RootNode(const CBCD& root) {
  CasNode* pair = CasNewNode(kOpComplex, 0);
  CasAppendArg(pair, CasNewReal(root.re));
  CasAppendArg(pair, CasNewReal(root.im));
  return CasEvaluate(pair);
}

// Maps an engine status to what the callers act on. A time-out becomes can't-solve, which lets
// CasSolvePolynomialNumeric try the general root finder; no solution returns the list as it
// stands, still empty at the point of the call. Codes without a case of their own pass through,
// cut to 16 bits.
CasNode* EngineStatusWord(CasNode* list, uint32_t status) {
  switch (status) {
    case 3:
    case kCasErrCantSolve:
    case kCasErrTimedOut: return CasFailWith(list, kCasErrCantSolve);
    case 14: return CasFailWith(list, kCasResultUndefined);
    case kCasResultNoSolution: return list;
    default: return CasFailWith(list, static_cast<uint16_t>(status));
  }
}

// The start value: a real after approximation.
bool StartValue(const CasNode* node, OBCD* out) {
  CasNode* a = CasApproximateTree(CasCopyTree(node));
  const bool ok = (a->opcode == kOpReal || a->opcode == kOpInteger) && CasNodeToObcd(a, out) != 0;
  CasFreeTree(a);
  return ok;
}

// A bound: a real or an infinity.
bool BoundValue(const CasNode* node, OBCD* out) {
  CasNode* a = CasApproximateTree(CasCopyTree(node));
  bool ok = true;
  if (CasIsPlusInfinity(a))
    BcdSetPlusInfinity(out);
  else if (CasIsMinusInfinity(a))
    BcdSetMinusInfinity(out);
  else
    ok = (a->opcode == kOpReal || a->opcode == kOpInteger) && CasNodeToObcd(a, out) != 0;
  CasFreeTree(a);
  return ok;
}

// Both arguments must match: with a first argument of 99, a second argument of 7 is accepted and 9
// is not, while 98 accepts both. Zero is also recognised through CasIsZero.
bool IsFinancialSolveNode(const CasNode* n) {
  if (n->opcode != kOpFinCalc || n->count < 2) return false;
  const CasNode* kind = Arg(n, 0);
  const CasNode* which = Arg(n, 1);
  static constexpr uint32_t kTimeValue[] = {0, 2, 3, 4, 5, 7, 9, 11, 12, 13, 14, 15};
  static constexpr uint32_t kAmortization[] = {0, 2, 3, 4, 5, 7};
  if (CasIsIntegerEqual(kind, 98)) {
    for (uint32_t k : kTimeValue)
      if (CasIsIntegerEqual(which, k) || (k == 0 && CasIsZero(which))) return true;
  } else if (CasIsIntegerEqual(kind, 99)) {
    for (uint32_t k : kAmortization)
      if (CasIsIntegerEqual(which, k) || (k == 0 && CasIsZero(which))) return true;
  }
  return false;
}

bool HasFinancialNode(const CasNode* tree) {
  if (IsFinancialSolveNode(tree)) return true;
  for (uint32_t i = 0; i < tree->count; ++i)
    if (HasFinancialNode(Arg(tree, i))) return true;
  return false;
}

}  // namespace

int CasHasFinancialSolveNode(const CasNode* tree) {
  return CasTreeHasOpcode(tree, kOpFinCalc) && HasFinancialNode(tree) ? 1 : 0;
}

// n has to be the degree in the variable, since it fixes the number of coefficients and of root
// slots. The polynomial is consumed, the variable only read.
CasNode* CasPolynomialRootsNumeric(CasNode* polynomial, const CasNode* variable, int16_t n, uint32_t realOnly) {
  CasNode* roots = CasNewNode(kOpList, 0);
  CasNode* terms = CasPolynomialTerms(polynomial, variable);
  if (n < 1 || terms->opcode != kOpList || !CasTermsHaveNaturalDegrees(terms)) {
    CasFreeTree(terms);
    return CasFailWith(roots, kCasErrCantSolve);
  }
  // The highest degree comes first: degree d goes to slot n − d, so x² − 3x + 2 with n = 2 is
  // stored as 1, −3, 2. The loop stops at the first coefficient without a numeric value.
  std::vector<CBCD> coefficients(static_cast<size_t>(n) + 1);
  bool numeric = true;
  for (int32_t d = n; d >= 0 && numeric; --d) {
    CasNode* c = CasPolyCoefficient(terms, d);
    numeric = CoefficientValue(c, &coefficients[n - d]);
    CasFreeTree(c);
  }
  CasFreeTree(terms);
  if (!numeric) return CasFailWith(roots, kCasErrCantSolve);
  // Without an installed engine there is nothing to hand the lists to.
  if (StatEngine().polynomialRoots == StatEngineDefaults().polynomialRoots)
    return CasFailWith(roots, kCasErrCantSolve);

  // Declared before the first list is created, so that each return below removes whatever was
  // made.
  WorkLists lists;
  const uint32_t count = static_cast<uint32_t>(n);
  if (McsCreateList(kWorkFolder, kCoefficients, kPairSize, count + 1, kCoefficientType) != 0 ||
      McsCreateList(kWorkFolder, kRoots, kPairSize, count, kRootType) != 0 ||
      McsCreateList(kWorkFolder, kCounts, sizeof(uint32_t), count, kCountType) != 0)
    lists.Fail();
  for (uint32_t i = 0; i <= count; ++i)
    if (McsWriteListElement(kWorkFolder, kCoefficients, kPairSize, i, kRootType, &coefficients[i]) != 0)
      lists.Fail();
  uint32_t status = 0;
  {
    CasHeapLockScope lock;
    // The mode outlives the call, so the former one is put back straight afterwards, before the
    // status is looked at.
    const uint32_t savedMode = BcdSetEngineMode(kBuiltInEngine);
    status = StatEngine().polynomialRoots(count, kWorkFolder, kCoefficients, kRoots, kCounts);
    BcdSetEngineMode(savedMode);
  }
  if (status != 0) {
    lists.Delete();
    return EngineStatusWord(roots, status);
  }
  // At most n slots are read, and a multiplicity of 0 ends the list early. The multiplicity itself
  // is not passed on: a double root held in one slot gives one equation.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t multiplicity = 0;
    if (StatEngine().readWordElement(kWorkFolder, kCounts, i, &multiplicity) != 0) lists.Fail();
    if (multiplicity == 0) break;
    CBCD root{};
    if (StatEngine().readComplexElement(kWorkFolder, kRoots, i, &root) != 0) lists.Fail();
    // The engine lists the real roots first: the first non-real one ends a
    // real-only reading.
    if (realOnly && !IsZeroPart(root.im)) break;
    CasAppendArg(roots, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), RootNode(root)));
  }
  lists.Delete();
  CasSetInexactRootsMark(1);
  return roots;
}

// node holds the expression, the variable, the start value and the lower and upper bounds, in that
// order, and is consumed. expression and variable point into it, so they are valid only until it
// is freed.
CasNode* CasSolveNumeric(CasNode* node) {
  if (CasGetInternalEvaluation() != 0 || node->count < 5) return CasFailWith(node, kCasErrCantSolve);
  const CasNode* expression = Arg(node, 0);
  const CasNode* variable = Arg(node, 1);
  OBCD start, lower, upper;
  if (!StartValue(Arg(node, 2), &start) || !BoundValue(Arg(node, 3), &lower) ||
      !BoundValue(Arg(node, 4), &upper))
    return CasFailWith(node, kCasErrWrongArgumentType);
  uint32_t functionKind = 0;
  if (CasHasFinancialSolveNode(expression))
    functionKind = 2;
  else if (CasTreeHasOpcode3(expression, kOpSin, kOpCos, kOpTan))
    functionKind = 1;
  // The equation is handed over as expression = 0 in encoded form. The buffers must live until the
  // engine call returns, since it receives raw pointers to them.
  std::vector<uint8_t> expressionImage, zeroImage, variableImage;
  CasNode* zero = CasIntZero();
  const bool encoded = ExprEncodeCopy(expression, &expressionImage) && ExprEncodeCopy(zero, &zeroImage) &&
                       ExprEncodeCopy(variable, &variableImage);
  CasFreeTree(zero);
  if (!encoded) return CasFailWith(node, kCasErrCantSolve);
  OBCD tolerance;
  BcdObcdFromDouble(1e-10, &tolerance);
  const uint32_t numberMode = CasGetKernelComplexFlag() ? 2 : 1;
  // The engine root finders hold at most this many roots.
  constexpr uint32_t kMaxResults = 10;
  OBCD results[kMaxResults];
  uint32_t resultCount = 0;
  uint32_t status = 0;
  {
    // The engine evaluates the expression through the kernel's entries;
    // their clean-up must not reset the heap of this calculation.
    CasHeapLockScope lock;
    // An integral goes to the entry that yields a single root, so the count is set by hand; left
    // and right are filled but not read.
    if (CasTreeHasOpcode(expression, kOpIntegral)) {
      OBCD left, right;
      status = StatEngine().solveEquationForSolver(1, expressionImage.data(), zeroImage.data(),
                                                   variableImage.data(), &lower, &upper, kRadian, numberMode, &start,
                                                   &results[0], &left, &right, &tolerance);
      resultCount = 1;
    } else {
      status = StatEngine().solveEquation(expressionImage.data(), zeroImage.data(), variableImage.data(), &lower,
                                          &upper, kRadian, numberMode, &start, results, &resultCount, &tolerance,
                                          functionKind);
    }
  }
  // Has to come before the switch, because its branches consume node and variable lies inside it.
  CasBindVariable(variable);
  switch (status) {
    case 0: break;
    case 3:
    case 14:
    case kCasErrDomain: return CasFailWith(node, static_cast<uint16_t>(status));
    case kCasErrInsufficientMemory: CasFreeTree(node); CasRaiseError(kCasErrInsufficientMemory);
    case kCasResultNoSolution: CasFreeTree(node); return CasNewNode(kOpList, 0);
    default: return CasFailWith(node, kCasErrCantSolve);
  }
  CasSetNumericSolutionFlag(1);
  // A zero status does not rule out an error value in the first result; its code then becomes the
  // answer and the flag set just above is taken back. With no results at all, an empty list is
  // returned.
  if (resultCount > 0 && BcdClassify(&results[0]) == kClassError) {
    CasSetNumericSolutionFlag(0);
    const uint16_t code = BcdErrorCode(&results[0]);
    return CasFailWith(node, code);
  }
  CasNode* list = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < resultCount && i < kMaxResults; ++i)
    CasAppendArg(list, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasNewReal(results[i])));
  CasFreeTree(node);
  return list;
}

// The polynomial route ignores the start value and bounds. With the complex flag off it asks for
// real roots only, so x² + 1 gives an empty list, and that is returned as the answer without
// trying the general root finder.
CasNode* CasSolvePolynomialNumeric(CasNode* node) {
  const CasNode* expression = Arg(node, 0);
  const CasNode* variable = Arg(node, 1);
  if (!CasIsPolynomialIn(expression, variable)) return CasSolveNumeric(node);
  const int32_t degree = CasDegree(expression, variable);
  if (degree < 1 || degree > kMaxPolynomialDegree) return CasSolveNumeric(node);
  CasNode* r = CasPolynomialRootsNumeric(CasCopyTree(expression), variable, static_cast<int16_t>(degree),
                                         CasGetKernelComplexFlag() == 0 ? 1 : 0);
  // A break is returned as it is, so an interruption is not followed by a second attempt.
  if (r->opcode == kOpList || CasResultWordHasCode(r, kCasErrBreak)) {
    CasFreeTree(node);
    return r;
  }
  if (CasResultWordHasCode(r, kCasErrCantSolve)) {
    CasFreeTree(r);
    return CasSolveNumeric(node);
  }
  // Another failure yields the equation expression = 0 itself, unsolved, as the single list entry.
  CasFreeTree(r);
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasNewBinaryRaw(kOpEqual, CasCopyTree(expression), CasIntZero()));
  CasFreeTree(node);
  return list;
}
