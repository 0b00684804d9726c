// The rules on delta that integration and the transforms use: integrating
// f·delta(u) (by substitution, by sifting at the root of a linear argument,
// or by lowering the order of a derivative of delta), and expanding
// f(x)·delta(a·x + b, n) into derivatives of delta with constant factors.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/services/step_function_orders.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// Orders of delta derivatives expanded here.
constexpr int32_t kMaxExpandOrder = 255;

// Direct arguments that hold a delta; a delta node counts 1, a leaf 0.
uint32_t CountArgsWithDelta(CasNode* e) {
  // A sum such as delta(x) + delta(x − 1) gives 2, which makes Integrate decline. A delta buried
  // deeper inside one argument still counts that argument only once.
  if (e->opcode == kOpDelta) return 1;
  uint32_t n = 0;
  for (uint32_t i = 0; i < e->count && CasIsCompound(e); ++i) {
    if (CasTreeHasOpcode(CasGetArg(e, i), kOpDelta)) ++n;
  }
  return n;
}

// The term list of u in x when every degree is a natural integer and no
// coefficient holds x; null otherwise.
CasNode* PolynomialTermsIn(const CasNode* u, const CasNode* x) {
  if (!CasIsPolynomialIn(u, x)) return nullptr;
  CasNode* terms = CasPolynomialTerms(CasCopyTree(u), x);
  // On success the caller owns the list, and on failure it has nothing to free. Entries are pairs
  // of degree and coefficient, which Degree and Integrate index directly.
  if (terms->opcode != kOpList || !CasTermsHaveNaturalDegrees(terms)) {
    CasFreeTree(terms);
    return nullptr;
  }
  return terms;
}

// Reads the first entry only, so it relies on the highest degree coming first. An empty list gives
// 0, and a degree above the limit, say 300, is reported as 256, so the conversion to a 16-bit
// integer cannot overflow and range checks against kMaxExpandOrder fail cleanly.
int32_t Degree(const CasNode* terms) {
  if (terms->count == 0) return 0;
  const BigInt* d = CasIntegerValue(CasFirstArg(CasFirstArg(terms)));
  if (BigIntCompareInt16(d, kMaxExpandOrder) == 1) return kMaxExpandOrder + 1;
  return BigIntToInt16(d);
}

// Accepts the integers 0 to 255 and writes *v only then; a symbolic or negative order leaves it
// untouched.
bool SmallOrder(const CasNode* n, int32_t* v) {
  if (n->opcode != kOpInteger || CasIsNegativeNumber(n)) return false;
  if (BigIntCompareInt16(CasIntegerValue(n), kMaxExpandOrder) == 1) return false;
  *v = BigIntToInt16(CasIntegerValue(n));
  return true;
}

// CasSign reports a negative value as 2, so −3 yields 3. The argument is only borrowed and the
// result is a new tree.
CasNode* AbsOf(const CasNode* a) {
  return CasSign(a) == 2 ? CasMul(CasIntMinusOne(), CasCopyTree(a)) : CasCopyTree(a);
}

// delta(x − r) sifted under the integral: heaviside(x − r).
CasNode* DeltaToStep(CasNode* delta) {
  CasNode* step = CasNewUnary(kOpHeaviside, CasCopyTree(CasFirstArg(delta)));
  step->flags &= static_cast<uint8_t>(~kCasConstant);
  CasFreeTree(delta);
  return step;
}

// Consumes expr. With *ok = 1 the result is an antiderivative without its constant; with *ok = 0
// it is the integrand itself, possibly put together again from its split factors. The cases run
// from substitution to the rules that need f free of x, and the first to set result wins.
CasNode* Integrate(CasNode* expr, const CasNode* x, uint32_t* ok) {
  *ok = 0;
  if (CountArgsWithDelta(expr) > 1) return expr;
  CasNode* d = expr;
  CasNode* f = CasSplitDeltaFactors(&d);
  // Several delta factors leave d a product, and a squared delta leaves it a power. Neither can be
  // integrated here, so the two parts are multiplied back together.
  if (d->opcode != kOpDelta || d->count < 1) return CasMul(f, d);
  CasNode* u = CasFirstArg(d);
  bool hasOrder = d->count == 2;
  CasNode* uTerms = PolynomialTermsIn(u, x);
  CasNode* fTerms = PolynomialTermsIn(f, x);
  CasNode* result = nullptr;
  if (!hasOrder && uTerms != nullptr && fTerms != nullptr && uTerms->count >= 1 && uTerms->count <= 2 &&
      fTerms->count == 1) {
    // Substitution needs f to be a multiple of the derivative of u, hence u without middle terms
    // and f of degree k − 1. For 6·x·delta(3·x^2 − 12): k = 2, c = 6, a = 3, so the factor is
    // 6/(2·3) = 1 and the result is heaviside(3·x^2 − 12).
    int32_t k = Degree(uTerms);
    bool lastIsConstant = uTerms->count == 1 || CasIsZero(CasFirstArg(CasGetArg(uTerms, 1)));
    if (lastIsConstant && k >= 1 && k <= kMaxExpandOrder && Degree(fTerms) == k - 1) {
      // ∫ c·x^(k−1)·delta(a·x^k + b) = c/(k·a)·heaviside(a·x^k + b).
      CasNode* c = CasCopyTree(CasGetArg(CasFirstArg(fTerms), 1));
      CasNode* a = CasCopyTree(CasGetArg(CasFirstArg(uTerms), 1));
      CasNode* step = CasNewUnary(kOpHeaviside, CasCopyTree(u));
      step->flags &= static_cast<uint8_t>(~kCasConstant);
      result = CasMul(CasDiv(c, CasMul(CasNewIntegerFromInt32(k), a)), step);
    }
  }
  if (result == nullptr && !CasTreeContains(x, f)) {
    if (hasOrder) {
      int32_t n = 0;
      // Integrating a derivative of delta lowers its order by one: delta(x − 2, 3) gives delta(x −
      // 2, 2), and order 1 gives plain delta(x − 2), because CasDeltaWithOrder drops a zero order.
      if (uTerms != nullptr && Degree(uTerms) == 1 && uTerms->count <= 2 && SmallOrder(CasGetArg(d, 1), &n) && n > 0) {
        CasNode* lower = CasDeltaWithOrder(CasNewUnary(kOpDelta, CasCopyTree(u)), nullptr, CasNewIntegerFromInt32(n - 1));
        lower->flags &= static_cast<uint8_t>(~kCasConstant);
        result = CasMul(CasCopyTree(f), lower);
      }
    } else if (uTerms != nullptr && Degree(uTerms) == 1 && uTerms->count <= 2) {
      // Sifting: f is free of x, so f(root)·heaviside(u).
      CasNode* step = CasNewUnary(kOpHeaviside, CasCopyTree(u));
      step->flags &= static_cast<uint8_t>(~kCasConstant);
      result = CasMul(CasCopyTree(f), step);
    } else if (uTerms != nullptr && Degree(uTerms) >= 2 && !CasTreeHasOpcode(uTerms, kOpVariable)) {
      // A polynomial with numeric coefficients: delta at each simple real
      // root, each sifted to a step.
      CasNode* roots = CasDeltaOfPolynomial(CasCopyTree(d), x);
      // A tree equal to d means that no root was split off; result then stays null and the
      // integrand is handed back.
      if (!CasTreesEqual(roots, d)) {
        result = CasMul(CasCopyTree(f), CasMapOpcodeNodes(roots, kOpDelta, DeltaToStep));
      } else {
        CasFreeTree(roots);
      }
    }
  }
  // Every branch above built result from copies, so f and d are still whole here: they are either
  // rejoined or freed.
  if (uTerms != nullptr) CasFreeTree(uTerms);
  if (fTerms != nullptr) CasFreeTree(fTerms);
  if (result == nullptr) return CasMul(f, d);
  CasFreeTree(f);
  CasFreeTree(d);
  *ok = 1;
  return result;
}

}  // namespace

CasNode* CasIntegrateDelta(CasNode* expr, const CasNode* x, uint32_t* ok) { return Integrate(expr, x, ok); }

// Works on a copy so that *expr and *rest stay untouched when 0 is returned. On success both old
// trees are freed, *expr becomes the antiderivative and *rest becomes 0, as nothing is left to
// integrate.
int CasTryIntegrateDelta(CasNode** expr, CasNode** rest, const CasNode* x) {
  if (!CasTreeHasOpcode(*expr, kOpDelta) || CasTreeHasOpcode(*expr, kOpDiff)) return 0;
  uint32_t ok = 0;
  CasNode* r = Integrate(CasCopyTree(*expr), x, &ok);
  if (ok == 0) {
    CasFreeTree(r);
    return 0;
  }
  CasFreeTree(*expr);
  *expr = r;
  CasFreeTree(*rest);
  *rest = CasIntZero();
  return 1;
}

// Uses f(x)·delta(a·(x − x0), n) = Σ (−1)^j·C(n, j)·f^(j)(x0)·delta(x − x0, n − j)/(a^n·abs(a))
// for j = 0 to n. For x^2·delta(2·x − 6, 1), x0 = 3 and the divisor is 4, which gives 9/4·delta(x
// − 3, 1) − 3/2·delta(x − 3). Consumes expr on success and returns it unchanged otherwise.
CasNode* CasExpandDeltaDerivative(CasNode* expr, const CasNode* x) {
  if (!CasTreeHasOpcode(expr, kOpDelta)) return expr;
  CasNode* d = CasCopyTree(expr);
  CasNode* f = CasSplitDeltaFactors(&d);
  int32_t n = 0;
  CasNode* terms = nullptr;
  CasNode* order = nullptr;
  // A lone delta has f = 1 and nothing to sift, so it is left as it stands.
  bool match = !CasIsOne(f) && d->opcode == kOpDelta;
  if (match) {
    order = CasDeltaSplitOrder(&d);
    terms = PolynomialTermsIn(CasFirstArg(d), x);
    match = SmallOrder(order, &n) && terms != nullptr && Degree(terms) == 1 && terms->count <= 2;
  }
  CasNode* result = nullptr;
  if (match) {
    CasNode* a = CasPolyCoefficient(terms, 1);
    CasNode* b = CasPolyCoefficient(terms, 0);
    CasNode* x0 = CasDiv(CasMul(CasIntMinusOne(), b), CasCopyTree(a));
    CasNode* scale = CasMul(CasPow(CasCopyTree(a), CasNewIntegerFromInt32(n)), AbsOf(a));
    CasNode* shifted = CasDiv(CasCopyTree(CasFirstArg(d)), CasCopyTree(a));
    CasNode* derivative = CasCopyTree(f);
    result = CasIntZero();
    for (int32_t j = 0; j <= n && result != nullptr; ++j) {
      CasBreakCheck();
      // The derivative must have a usable value at the root. If one term yields a result word, an
      // infinity or a remaining step, the whole expansion is dropped, since a partial sum would
      // not equal the product.
      CasNode* value = CasEvaluate(CasSubstituteValue(CasCopyTree(derivative), x, CasCopyTree(x0)));
      if (value->opcode == kOpResultWord || CasTreeHasOpcode(value, kOpInfinity) ||
          CasTreeHasOpcode(value, kOpHeaviside)) {
        CasFreeTree(value);
        CasFreeTree(result);
        result = nullptr;
        break;
      }
      // C(n, j) from factorials: n = 3 and j = 1 give 6/(1·2) = 3.
      CasNode* binom = CasDiv(CasApplyUnary(kOpFactorial, CasNewIntegerFromInt32(n)),
                              CasMul(CasApplyUnary(kOpFactorial, CasNewIntegerFromInt32(j)),
                                     CasApplyUnary(kOpFactorial, CasNewIntegerFromInt32(n - j))));
      CasNode* sign = (j % 2) != 0 ? CasIntMinusOne() : CasIntOne();
      CasNode* delta = CasEvalDelta(CasDeltaWithOrder(CasNewUnary(kOpDelta, CasCopyTree(shifted)), nullptr,
                                                      CasNewIntegerFromInt32(n - j)));
      CasNode* term = CasDiv(CasMul(CasMul(binom, value), CasMul(sign, delta)), CasCopyTree(scale));
      result = CasAdd(result, term);
      // Differentiated only after its value was taken, so pass j sees the j-th derivative of f.
      derivative = CasEvaluate(CasDerivative(derivative, x));
    }
    CasFreeTree(derivative);
    CasFreeTree(shifted);
    CasFreeTree(scale);
    CasFreeTree(x0);
    CasFreeTree(a);
  }
  if (terms != nullptr) CasFreeTree(terms);
  if (order != nullptr) CasFreeTree(order);
  CasFreeTree(f);
  CasFreeTree(d);
  if (result == nullptr) return expr;
  CasFreeTree(expr);
  return result;
}

CasNode* CasExpandDeltaProducts(CasNode* expr, const CasNode* x) {
  const CasNode* delta = nullptr;
  if (expr->opcode == kOpDelta) delta = expr;
  // Only direct factors are searched, and the first delta found decides the variable; a delta
  // inside a sum or a function leaves expr unchanged.
  for (uint32_t i = 0; expr->opcode == kOpProduct && i < expr->count && delta == nullptr; ++i) {
    if (CasGetArg(expr, i)->opcode == kOpDelta) delta = CasGetArg(expr, i);
  }
  if (delta == nullptr || delta->count < 1) return expr;
  if (x != nullptr) return CasExpandDeltaDerivative(expr, x);
  CasNode* vars = CasCollectVariables(CasFirstArg(delta));
  // Without a given x the argument must hold exactly one variable: delta(x − y) does not tell
  // which one to sift.
  if (vars->opcode != kOpList || vars->count != 1) {
    CasFreeTree(vars);
    return expr;
  }
  // The variable passed on belongs to vars, so the list may be freed only after the expansion.
  CasNode* r = CasExpandDeltaDerivative(expr, CasFirstArg(vars));
  CasFreeTree(vars);
  return r;
}
