// The dSolve toolkit: the module marks and their scopes, derivative nodes,
// the wrappers around integration, differentiation and simplification, the
// coefficient lists by which the methods recognise their forms, separation
// into a factor in y and a factor in x, and flattening.
#include <exception>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Set to 1 by a CasDSolveModeScope that found the kernel complex flag at 0 and raised it itself.
// UserSetting, the user complex scope and CharacteristicRoots act only when it is nonzero.
uint8_t g_forcedComplex = 0;
// Nonzero while CasDSolveSimplify runs; other code reads it through CasDSolveSimplifyMark.
uint8_t g_simplifyMark = 0;

}  // namespace

uint8_t CasDSolveForcedComplex() { return g_forcedComplex; }
uint8_t CasDSolveSimplifyMark() { return g_simplifyMark; }

// The three saved values are read before the body changes anything. A scope opened while the
// complex flag is already 1 leaves the mark at 0, and UserSetting then has no effect.
CasDSolveModeScope::CasDSolveModeScope()
    : savedComplex_(CasGetKernelComplexFlag()), savedApprox_(CasGetApproxFlag()), savedMark_(g_forcedComplex) {
  g_forcedComplex = 0;
  if (savedComplex_ == 0) {
    CasSetKernelComplexFlag(1);
    g_forcedComplex = 1;
  }
  // Approximate evaluation stays off until the destructor restores the saved flag.
  if (savedApprox_ != 0) CasSetApproxFlag(0);
}

CasDSolveModeScope::~CasDSolveModeScope() {
  CasSetKernelComplexFlag(savedComplex_);
  CasSetApproxFlag(savedApprox_);
  g_forcedComplex = savedMark_;
}

// The mark is set only when the flag was 0 on entry, so writing 0 gives back the user's own value.
// The mark itself stays set, and the flag is not raised again here.
void CasDSolveModeScope::UserSetting() {
  if (g_forcedComplex != 0) CasSetKernelComplexFlag(0);
}

// Saves the flag as it stands at entry, which may be the forced 1. The destructor therefore
// returns to the state of the surrounding code, and these scopes can be nested.
CasDSolveUserComplexScope::CasDSolveUserComplexScope() : saved_(CasGetKernelComplexFlag()) {
  if (g_forcedComplex != 0) CasSetKernelComplexFlag(0);
}

CasDSolveUserComplexScope::~CasDSolveUserComplexScope() { CasSetKernelComplexFlag(saved_); }

namespace dsolve {

std::vector<CasNode*> TakeArgs(CasNode* node) {
  std::vector<CasNode*> items;
  // A null or leaf node yields an empty vector and is not freed here.
  if (node == nullptr || CasIsLeafOpcode(node->opcode)) return items;
  while (node->count > 0) items.push_back(CasPopFirstArg(node));
  // The popped arguments now belong to the caller, so only the emptied shell is freed.
  CasFreeNodeShell(node);
  return items;
}

CasNode* Build(uint8_t op, const std::vector<CasNode*>& items) {
  CasNode* n = CasNewNode(op, 0);
  for (CasNode* item : items) CasAppendArg(n, item);
  return CasUpdateConstantFlag(n);
}

CasNode* EmptyList() { return CasNewNode(kOpList, 0); }

// Both pair readers return pointers into terms, valid only until the list is freed.
const CasNode* PairDegree(const CasNode* terms, uint32_t i) { return Arg(Arg(terms, i), 0); }
const CasNode* PairCoefficient(const CasNode* terms, uint32_t i) { return Arg(Arg(terms, i), 1); }

CasNode* Negate(CasNode* e) { return CasMul(CasIntMinusOne(), e); }

bool HoldsUnfinished(const CasNode* tree) {
  return CasTreeHasOpcode3(tree, kOpUndefined, kOpResultWord, kOpIntegral) != 0;
}

namespace {

// Every node of the opcode (held, abs) replaced by its argument, in place.
CasNode* Unwrap(CasNode* t, uint8_t op) {
  // The recursion follows the depth of the tree, so each level holds a depth guard.
  CasDepthGuard guard;
  while (Is(t, op) && t->count == 1) t = CasUnwrapFirstArg(t);
  if (t == nullptr || CasIsLeafOpcode(t->opcode)) return t;
  for (uint32_t i = 0; i < t->count; ++i) CasSetArg(t, i, Unwrap(CasGetArg(t, i), op));
  return t;
}

}  // namespace

CasNode* Solved(CasNode* expression, const CasNode* variable) {
  CasNode* s = CasSolve(expression, variable);
  if (!CasTreeHasOpcode(s, kOpHeld)) return s;
  // Unwrapping only splices arguments into place. The evaluation lets the nodes above them combine
  // with what was released.
  return CasEvaluate(Unwrap(s, kOpHeld));
}

bool LinearIn(const CasNode* e, const CasNode* y, int k, CasNode** a, CasNode** b) {
  *a = *b = nullptr;
  CasNode* terms = CasDSolveCoefficients(e, y, k);
  const CasNode* pa = nullptr;
  const CasNode* pb = nullptr;
  bool ok = CasDSolveIsLinear(terms, &pa, &pb) != 0;
  if (ok) {
    *a = CasCopyTree(pa);
    if (pb != nullptr) *b = CasCopyTree(pb);
  }
  // pa and pb point into terms, so the list may go only after the copies are made.
  CasFreeTree(terms);
  return ok;
}

bool FreeOf(const CasNode* c, const CasNode* x, const CasNode* y) { return !Has(c, x) && !HasFunction(c, y); }

// Counting the exceptions in flight at entry lets the destructor tell a new raise from one that
// was already unwinding. On a normal return the advanced counter is kept.
CounterScope::CounterScope() : saved_(CasGetConstantCounter()), raising_(std::uncaught_exceptions()) {}
CounterScope::~CounterScope() {
  if (std::uncaught_exceptions() > raising_) CasSetConstantCounter(saved_);
}

CasNode* Smallest(CasNode* t) {
  CasDSolveUserComplexScope user;
  return CasSimplifySmallest(t);
}

CasNode* WithoutAbs(CasNode* t) {
  if (!CasTreeHasOpcode(t, kOpAbs)) return t;
  return CasEvaluate(Unwrap(t, kOpAbs));
}

CasNode* CharacteristicRoots(CasNode* polynomial, const CasNode* x) {
  // The member saved is initialised before the constructor body runs, so it holds the old setting.
  // The destructor restores it after Solved returns or raises.
  struct ComplexSetting {
    int saved = CasGetComplexMode();
    ComplexSetting() {
      if (g_forcedComplex != 0) CasSetComplexMode(2);
    }
    ~ComplexSetting() { CasSetComplexMode(saved); }
  } setting;
  return Solved(polynomial, x);
}

int LinearQuotient(const CasNode* d, const CasNode* y, CasNode** g) {
  *g = nullptr;
  CasNode* terms = CasDSolveCoefficients(d, y, 1);
  const CasNode* a = nullptr;
  const CasNode* b = nullptr;
  int form = CasDSolveIsLinear(terms, &a, &b);
  // A missing b means a single pair, a·y'. There is no quotient to form and *g stays null.
  if (form != 0 && b == nullptr) form = 2;
  // For 2·y' + 6·x the pairs are (1, 2) and (0, 6·x), so *g becomes 3·x and y' = -*g.
  if (form == 1) *g = CasDiv(CasCopyTree(b), CasCopyTree(a));
  CasFreeTree(terms);
  return form;
}

CasNode* Exp(CasNode* power) { return CasPow(CasEuler(), power); }

bool HasFunction(const CasNode* tree, const CasNode* y) {
  if (Has(tree, y)) return true;
  for (uint8_t op : {kOpPrime1, kOpPrime2, kOpPrime3}) {
    CasNode* D = CasNewUnary(op, CasCopyTree(y));
    bool found = Has(tree, D);
    CasFreeTree(D);
    if (found) return true;
  }
  return false;
}

// All or nothing: one element that is not x = r with r free of x empties the whole result. The
// list x = 1, x = x^2 gives no roots, not the single root 1.
std::vector<CasNode*> RootsOf(CasNode* list, const CasNode* x) {
  std::vector<CasNode*> roots;
  bool ok = Is(list, kOpList) && list->count > 0;
  for (uint32_t i = 0; ok && i < list->count; ++i) {
    const CasNode* e = Arg(list, i);
    ok = Is(e, kOpEqual) && e->count == 2 && CasTreesEqual(Arg(e, 0), x) && !Has(Arg(e, 1), x);
  }
  if (ok)
    for (uint32_t i = 0; i < list->count; ++i) roots.push_back(CasCopyTree(Arg(Arg(list, i), 1)));
  CasFreeTree(list);
  return roots;
}

// The vector keeps its length with null in each slot, so no freed pointer stays behind.
void FreeAll(std::vector<CasNode*>& trees) {
  for (CasNode*& t : trees) {
    CasFreeTree(t);
    t = nullptr;
  }
}

// e should not contain x itself, because that x would merge with the unknown and come back as the
// constant. With c for the constant, c - 3 is solved as x - 3, and the answer x = 3 is returned as
// c = 3.
CasNode* SolvedForConstant(const CasNode* e, int k) {
  CasNode* c = CasConstantNode(CasGetConstantCounter() + k);
  CasNode* probe = CasCopyTree(e);
  CasNode* unknown = CasNewVariableX();
  CasReplaceSubtree(&probe, c, unknown);
  CasNode* list = Solved(CasEvaluate(probe), unknown);
  CasReplaceSubtree(&list, unknown, c);
  CasFreeTree(unknown);
  CasFreeTree(c);
  return list;
}

}  // namespace dsolve

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

CasNode* CasMakeFirstDerivative(const CasNode* var) { return CasNewUnary(kOpPrime1, CasCopyTree(var)); }
CasNode* CasMakeSecondDerivative(const CasNode* var) { return CasNewUnary(kOpPrime2, CasCopyTree(var)); }
CasNode* CasMakeThirdDerivative(const CasNode* var) { return CasNewUnary(kOpPrime3, CasCopyTree(var)); }

// Consumes expr but copies var. The integrator sees the user's complex setting, not the forced
// one.
CasNode* CasDSolveIntegrate(CasNode* expr, const CasNode* var) {
  CasDSolveUserComplexScope user;
  return CasIntegrate(CasNewBinary(kOpIntegral, expr, CasCopyTree(var)));
}

CasNode* CasDSolveDerivative(CasNode* expr, const CasNode* var) {
  CasDSolveUserComplexScope user;
  return CasDerivative(expr, var);
}

CasNode* CasDSolveSimplify(CasNode* expr) {
  CasDSolveUserComplexScope user;
  // Restoring the saved value rather than 0 keeps the mark set for an outer call when
  // simplifications nest.
  struct MarkScope {
    uint8_t saved = g_simplifyMark;
    MarkScope() { g_simplifyMark = 1; }
    ~MarkScope() { g_simplifyMark = saved; }
  } mark;
  return CasSimplify(expr);
}

// The result may be something other than a list, such as the domain error for k outside 0 to 3.
// CasDSolveIsLinear answers 0 for that.
CasNode* CasDSolveCoefficients(const CasNode* expr, const CasNode* y, int k) {
  if (k < 0 || k > 3) return CasNewResultWord(kCasErrDomain);
  CasNode* v = k == 0   ? CasCopyTree(y)
               : k == 1 ? CasMakeFirstDerivative(y)
               : k == 2 ? CasMakeSecondDerivative(y)
                        : CasMakeThirdDerivative(y);
  CasNode* terms = CasPolynomialTerms(CasCopyTree(expr), v);
  CasFreeTree(v);
  if (!Is(terms, kOpList)) return terms;
  // An expression without v has only a degree 0 pair. Prepending (1, 0) makes it read as 0·v + b,
  // so x + 1 becomes (1, 0), (0, x + 1) and passes as linear with a = 0.
  if (terms->count == 1 && CasIsZero(dsolve::PairDegree(terms, 0)))
    CasPrependArg(terms, CasNewBinary(kOpList, CasIntOne(), CasIntZero()));
  // Without a constant term, the leading degree of a longer list is overwritten with 2, so degrees
  // 3, 1 read 2, 1. That entry is then a mark of a nonlinear form, not the true degree.
  if (k >= 1 && terms->count > 1 && !CasIsZero(dsolve::PairDegree(terms, terms->count - 1)))
    CasSetArg(CasGetArg(terms, 0), 0, CasIntTwo());
  return terms;
}

// Accepts exactly the degrees 1 or 1, 0, in that order. *a and *b are borrowed from terms and must
// not be freed; *b stays null for a single pair.
int CasDSolveIsLinear(const CasNode* terms, const CasNode** a, const CasNode** b) {
  *a = nullptr;
  *b = nullptr;
  if (!Is(terms, kOpList) || terms->count < 1 || terms->count > 2) return 0;
  if (!CasIsIntegerEqual(dsolve::PairDegree(terms, 0), 1)) return 0;
  if (terms->count == 2 && !CasIsZero(dsolve::PairDegree(terms, 1))) return 0;
  *a = dsolve::PairCoefficient(terms, 0);
  if (terms->count == 2) *b = dsolve::PairCoefficient(terms, 1);
  return 1;
}

namespace {

// The class of a power's base: 0 free of x and y, 1 in y only, 2 in x only,
// 3 in both, 4 the constant e.
int BaseClass(const CasNode* base, const CasNode* x, const CasNode* y) {
  if (Is(base, kOpEuler)) return 4;
  if (Is(base, kOpVariable)) {
    if (CasCompareVariableNames(CasVariableName(const_cast<CasNode*>(base)), CasVariableName(const_cast<CasNode*>(y))) == 0)
      return 1;
    if (CasCompareVariableNames(CasVariableName(const_cast<CasNode*>(base)), CasVariableName(const_cast<CasNode*>(x))) == 0)
      return 2;
    return 0;
  }
  // The two tests add up as bits: x·y gives 1 + 2 = 3.
  return (Has(base, y) ? 1 : 0) + (Has(base, x) ? 2 : 0);
}

int SeparatePower(CasNode* g, CasNode** Y, CasNode** X, const CasNode* x, const CasNode* y) {
  if (g->count != 2) return 0;
  int cls = BaseClass(Arg(g, 0), x, y);
  const CasNode* exponent = Arg(g, 1);
  // A y in the exponent keeps 2^y and y^y in class 1 but rules out x^y. For base e the class
  // becomes 5, meaning e to a power in y.
  if (Has(exponent, y)) {
    if (cls == 0 || cls == 1) cls = 1;
    else if (cls == 2 || cls == 3) return 0;
    else if (cls == 4) cls = 5;
  }
  // This sees the class already changed by the y test, so 2^(x + y) arrives as 1 and is refused.
  // e^(x + y) goes from 5 to 7 and fails in the switch; CasDSolveFlatten can split it into a
  // product beforehand.
  if (Has(exponent, x)) {
    if (cls == 0 || cls == 2) cls = 2;
    else if (cls == 1 || cls == 3) return 0;
    else if (cls == 4) cls = 6;
    else if (cls == 5) cls = 7;
  }
  switch (cls) {
    // No y in the power, so all of it goes to X and Y is 1.
    case 0: case 2: case 4: case 6:
      *Y = CasIntOne();
      *X = dsolve::Negate(CasCopyTree(g));
      return 1;
    case 1: case 5:
      *Y = CasDiv(CasIntOne(), CasCopyTree(g));
      *X = CasIntMinusOne();
      return 1;
    default:
      return 0;
  }
}

// Takes g as a whole and does no factoring: x·y + y is refused although it equals y·(x + 1). The y
// test comes first, so an expression free of both variables goes to X.
int SeparateByFreedom(CasNode* g, CasNode** Y, CasNode** X, const CasNode* x, const CasNode* y) {
  if (!Has(g, y)) {
    *Y = CasIntOne();
    *X = dsolve::Negate(CasCopyTree(g));
    return 1;
  }
  if (!Has(g, x)) {
    *Y = CasDiv(CasIntOne(), CasCopyTree(g));
    *X = CasIntMinusOne();
    return 1;
  }
  return 0;
}

// Sorts the top-level factors only; a single factor holding both variables, such as (x + y)^2,
// makes the product inseparable. Factors free of both variables join the x part.
int SeparateProduct(CasNode* g, CasNode** Y, CasNode** X, const CasNode* x, const CasNode* y) {
  CasNode* yPart = nullptr;
  CasNode* xPart = nullptr;
  bool ok = true;
  for (uint32_t i = 0; ok && i < g->count; ++i) {
    const CasNode* f = Arg(g, i);
    if (Has(f, y)) {
      if (Has(f, x)) ok = false;
      else yPart = yPart == nullptr ? CasCopyTree(f) : CasMul(yPart, CasCopyTree(f));
    } else {
      xPart = xPart == nullptr ? CasCopyTree(f) : CasMul(xPart, CasCopyTree(f));
    }
  }
  // The partial products built before the mixed factor was met are owned here, and *Y and *X have
  // not been written yet.
  if (!ok) {
    CasFreeTree(yPart);
    CasFreeTree(xPart);
    return 0;
  }
  *Y = yPart == nullptr ? CasIntOne() : CasDiv(CasIntOne(), yPart);
  *X = xPart == nullptr ? CasIntMinusOne() : dsolve::Negate(xPart);
  return 1;
}

}  // namespace

// On success Y·g + X = 0, so y' = g turns into Y dy + X dx = 0. For g = 3·x·y, Y is 1/y and X is
// -3·x. On failure both outputs are null.
int CasDSolveSeparate(CasNode* g, CasNode** Y, CasNode** X, const CasNode* x, const CasNode* y) {
  *Y = nullptr;
  *X = nullptr;
  int ok = 0;
  switch (g->opcode) {
    case kOpSum:
      ok = SeparateByFreedom(g, Y, X, x, y);
      break;
    case kOpProduct:
      ok = SeparateProduct(g, Y, X, x, y);
      break;
    case kOpVariable:
      // Any variable other than y goes to X, whether it is x or a parameter.
      if (CasCompareVariableNames(CasVariableName(g), CasVariableName(const_cast<CasNode*>(y))) == 0) {
        *Y = CasDiv(CasIntOne(), CasCopyTree(g));
        *X = CasIntMinusOne();
      } else {
        *Y = CasIntOne();
        *X = dsolve::Negate(CasCopyTree(g));
      }
      ok = 1;
      break;
    case kOpPower:
      ok = SeparatePower(g, Y, X, x, y);
      break;
    default:
      ok = SeparateByFreedom(g, Y, X, x, y);
      break;
  }
  // The helpers keep only copies of parts of g, so it is freed here on success and failure alike.
  CasFreeTree(g);
  return ok;
}

CasNode* CasDSolveFlattenOp(CasNode* node, uint8_t op) {
  CasDepthGuard guard;
  std::vector<CasNode*> flat;
  for (CasNode* a : dsolve::TakeArgs(node)) {
    // Flattening the argument first means that splicing one level is enough: in a·(b·(c·d)) the
    // inner product is already b·c·d when it is merged. A power that splits into a product is
    // merged the same way.
    a = CasDSolveFlatten(a);
    if (Is(a, op)) {
      for (CasNode* inner : dsolve::TakeArgs(a)) flat.push_back(inner);
    } else {
      flat.push_back(a);
    }
  }
  CasNode* n = CasNewNode(op, 0);
  for (CasNode* a : flat) CasAppendArg(n, a);
  return CasUpdateConstantFlag(n);
}

CasNode* CasDSolveFlatten(CasNode* expr) {
  // This relies on the numeric order of the opcodes: anything below kOpFraction is returned
  // untouched.
  if (expr == nullptr || expr->opcode < kOpFraction) return expr;
  if (Is(expr, kOpSum) || Is(expr, kOpProduct)) return CasDSolveFlattenOp(expr, expr->opcode);
  // Turns b^(s + t) into b^s·b^t, which lets SeparateProduct sort e^(x + y) into a y factor and an
  // x factor.
  if (Is(expr, kOpPower) && expr->count == 2 && Is(Arg(expr, 1), kOpSum)) {
    std::vector<CasNode*> parts = dsolve::TakeArgs(expr);
    CasNode* base = parts[0];
    std::vector<CasNode*> factors;
    for (CasNode* t : dsolve::TakeArgs(parts[1])) factors.push_back(CasPow(CasCopyTree(base), t));
    CasFreeTree(base);
    // Build does not evaluate the product, as evaluation could join the powers again.
    return dsolve::Build(kOpProduct, factors);
  }
  return expr;
}

// Consumes item in both cases: a duplicate is freed, a new one is owned by the list.
CasNode* CasAppendUnique(CasNode* list, CasNode* item) {
  for (uint32_t i = 0; i < list->count; ++i) {
    if (CasTreesEqual(Arg(list, i), item)) {
      CasFreeTree(item);
      return list;
    }
  }
  return CasAppendArg(list, item);
}

int CasIsZeroInfinity(const CasNode* node) {
  // The count is tested first, so an infinity node without arguments gives 0 and its missing
  // argument is not read.
  return Is(node, kOpInfinity) && node->count >= 1 && CasIsRealNumber(Arg(node, 0)) && CasIsZero(Arg(node, 0)) ? 1
                                                                                                             : 0;
}
