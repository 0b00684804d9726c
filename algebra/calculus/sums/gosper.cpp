// Gosper's algorithm: for a term f whose ratio f(k)/f(k − 1) is a rational
// function of k, the ratio is written p(k)/p(k − 1) · q(k)/r(k) with q(k)
// and r(k + h) coprime for every non-negative integer h; a polynomial s with
// p(k) = q(k + 1)·s(k) − r(k)·s(k − 1) then gives the antidifference
// S(k) = f(k)·s(k)·q(k + 1)/p(k). Also the term-by-term antidifference of a
// sum and the telescoping test for two-term sums.
#include "algebra/calculus/sums/gosper.h"

#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/series/taylor_commands.h"
#include "algebra/core/evaluation/expansion.h"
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
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/calculus/derivatives/factorial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/systems/linear_systems.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// Shifts h of the decomposition and degrees of s are taken up to this; a
// larger one would multiply in hundreds of factors or unknowns.
constexpr int32_t kMaxShift = 255;
constexpr int16_t kMaxDegree = 255;

bool FreeOf(const CasNode* f, const CasNode* k) { return CasTreeContains(k, f) == 0; }

// The degree in k, −1 for the zero polynomial.
int32_t DegreeIn(const CasNode* e, const CasNode* k) {
  if (CasIsZero(e)) return -1;
  if (FreeOf(e, k)) return 0;
  return CasPolynomialDegree(e, k);
}

// e(k + by), expanded (e only read).
CasNode* Shifted(const CasNode* e, const CasNode* k, int32_t by) {
  CasNode* at = by == 0 ? CasCopyTree(k) : CasAdd(CasCopyTree(k), CasNewIntegerFromInt32(by));
  return CasEvaluateExpanded(CasSubstituteValue(CasCopyTree(e), k, at));
}

bool IsPolynomial(const CasNode* e, const CasNode* k) {
  return e->opcode != kOpResultWord && !CasTreeHasOpcode(e, kOpResultWord) && CasIsPolynomialIn(e, k) != 0;
}

// Factorials in the term ratio: (m + u)! with an integer m, |m| < 16, is
// written F_u·(u + 1)···(u + m) for m > 0 and F_u/(u·(u − 1)···(u + m + 1))
// for m < 0 (CasShiftFactorials), where F_u is a working variable standing
// for u!, so that ratios of factorials cancel while the evaluator cannot fold
// the factors back into a factorial. bases holds the u met so far (index i
// is the numbered variable kFactorialBase + i).
constexpr uint16_t kFactorialBase = 200;
constexpr size_t kMaxFactorialBases = 50;

CasNode* FactorialPlaceholders(CasNode* t, std::vector<CasNode*>* bases, bool* fail) {
  if (*fail) return t;
  return CasShiftFactorials(
      t,
      [bases](const CasNode* u) -> CasNode* {
        size_t index = 0;
        while (index < bases->size() && !CasTreesEqual((*bases)[index], u)) ++index;
        if (index == bases->size()) {
          if (index == kMaxFactorialBases) return nullptr;
          bases->push_back(CasCopyTree(u));
        }
        return CasNumberedVariable(static_cast<uint16_t>(kFactorialBase + index));
      },
      fail);
}

// The term ratio f(k)/f(k − 1) as polynomials q/r in k, or false.
bool TermRatio(const CasNode* f, const CasNode* k, CasNode** q, CasNode** r) {
  std::vector<CasNode*> bases;
  bool fail = false;
  CasNode* fk = FactorialPlaceholders(CasRealsToFractions(CasCopyTree(f)), &bases, &fail);
  CasNode* prev = CasSubstituteValue(CasRealsToFractions(CasCopyTree(f)), k, CasAdd(CasCopyTree(k), CasIntMinusOne()));
  prev = FactorialPlaceholders(prev, &bases, &fail);
  CasNode* rho = CasEvaluateExpanded(CasDiv(fk, prev));
  rho = CasToCommonDenominator(CasReleaseHeldOperators(rho));
  // A factorial that does not cancel leaves the ratio non-rational.
  for (size_t i = 0; i < bases.size(); ++i) {
    CasNode* v = CasNumberedVariable(static_cast<uint16_t>(kFactorialBase + i));
    if (CasTreeContains(v, rho) != 0) fail = true;
    CasFreeTree(v);
    CasFreeTree(bases[i]);
  }
  if (fail || rho->opcode == kOpResultWord || CasTreeHasOpcode(rho, kOpInfinity) || CasIsZero(rho)) {
    CasFreeTree(rho);
    return false;
  }
  CasSplitFraction(rho, q, r);
  *q = CasEvaluateExpanded(*q);
  *r = CasEvaluateExpanded(*r);
  if (IsPolynomial(*q, k) && IsPolynomial(*r, k) && !CasIsZero(*q) && !CasIsZero(*r)) return true;
  CasFreeTree(*q);
  CasFreeTree(*r);
  return false;
}

// The antidifference of one term by Gosper's algorithm (f only read).
CasNode* Gosper(const CasNode* f, const CasNode* k, uint32_t* fail) {
  *fail = 1;
  if (IsPolynomial(f, k)) {
    *fail = 0;
    return CasSumPolynomial(CasCopyTree(f), CasCopyTree(k), CasCopyTree(k));
  }
  CasNode* q = nullptr;
  CasNode* r = nullptr;
  if (!TermRatio(f, k, &q, &r)) return nullptr;
  CasNode* p = CasGosperDecompose(&q, &r, k);
  CasNode* s = nullptr;
  CasNode* q1 = nullptr;
  if (p != nullptr) {
    q1 = Shifted(q, k, 1);
    int16_t d = CasGosperDegreeBound(p, q1, r, k);
    if (d >= 0) s = CasGosperSolve(p, q1, r, k, d);
  }
  CasFreeTree(q);
  CasFreeTree(r);
  if (s == nullptr) {
    if (p != nullptr) CasFreeTree(p);
    if (q1 != nullptr) CasFreeTree(q1);
    return nullptr;
  }
  *fail = 0;
  CasNode* S = CasDiv(CasMul(CasMul(CasCopyTree(f), s), q1), p);
  return CasEvaluateExpanded(S);
}

}  // namespace

CasNode* CasGosperDecompose(CasNode** q, CasNode** r, const CasNode* k) {
  CasNode* p = CasIntOne();
  for (int32_t h = 0; h <= kMaxShift; ++h) {
    if (DegreeIn(*q, k) < 1 || DegreeIn(*r, k) < 1) break;
    CasBreakCheck();
    CasNode* g = CasEvaluateExpanded(CasGcd(CasCopyTree(*q), Shifted(*r, k, h)));
    if (g->opcode == kOpResultWord || DegreeIn(g, k) < 1) {
      CasFreeTree(g);
      continue;
    }
    *q = CasEvaluateExpanded(CasExactDivide(*q, CasCopyTree(g)));
    *r = CasEvaluateExpanded(CasExactDivide(*r, Shifted(g, k, -h)));
    for (int32_t j = 0; j < h; ++j) p = CasMul(p, Shifted(g, k, -j));
    p = CasEvaluateExpanded(p);
    CasFreeTree(g);
    if ((*q)->opcode == kOpResultWord || (*r)->opcode == kOpResultWord) {
      CasFreeTree(p);
      return nullptr;
    }
  }
  return p;
}

int16_t CasGosperDegreeBound(const CasNode* p, const CasNode* q1, const CasNode* r, const CasNode* k) {
  int32_t dp = DegreeIn(p, k);
  int32_t bound = 0;
  if (CasIsOne(q1) && CasIsOne(r)) {
    bound = dp + 1;
  } else {
    CasNode* plus = CasEvaluateExpanded(CasAdd(CasCopyTree(q1), CasCopyTree(r)));
    CasNode* minus = CasEvaluateExpanded(CasSub(CasCopyTree(q1), CasCopyTree(r)));
    int32_t dplus = DegreeIn(plus, k);
    int32_t dminus = DegreeIn(minus, k);
    CasFreeTree(plus);
    CasFreeTree(minus);
    bound = dplus > dminus ? dp + 1 - dminus : dp - dminus;
  }
  if (bound > kMaxDegree) return -1;
  return static_cast<int16_t>(bound);
}

CasNode* CasGenericPolynomial(uint16_t n, const CasNode* k, CasNode** unknowns) {
  *unknowns = CasNewNode(kOpList, 0);
  CasNode* s = CasIntZero();
  for (uint16_t i = 0; i <= n; ++i) {
    CasBreakCheck();
    CasNode* c = CasNumberedVariable(i);
    *unknowns = CasAppendArg(*unknowns, CasCopyTree(c));
    s = CasAdd(s, CasMul(c, CasPow(CasCopyTree(k), CasNewIntegerFromInt32(i))));
  }
  return s;
}

CasNode* CasGosperSolve(const CasNode* p, const CasNode* q1, const CasNode* r, const CasNode* k, int16_t d) {
  CasNode* unknowns = nullptr;
  CasNode* s = CasGenericPolynomial(static_cast<uint16_t>(d), k, &unknowns);
  CasNode* e = CasSub(CasCopyTree(p), CasMul(CasCopyTree(q1), CasCopyTree(s)));
  e = CasEvaluateExpanded(CasAdd(e, CasMul(CasCopyTree(r), Shifted(s, k, -1))));
  CasNode* terms = CasPolynomialTerms(e, k);
  if (terms->opcode != kOpList) {
    CasFreeTree(terms);
    CasFreeTree(unknowns);
    CasFreeTree(s);
    return nullptr;
  }
  // One equation per coefficient; when q1 and r are both 1 the constant of
  // s is free and the top coefficient is left out.
  int32_t top = CasIsOne(q1) && CasIsOne(r) ? d - 1 : CasTermsDegree(terms);
  if (top < static_cast<int32_t>(terms->count)) top = static_cast<int32_t>(terms->count);
  CasNode* equations = CasNewNode(kOpList, 0);
  for (int32_t i = 0; i <= top; ++i) equations = CasAppendArg(equations, CasPolyCoefficient(terms, i));
  CasFreeTree(terms);
  uint32_t count = unknowns->count;
  int status = kCasLinearSolved;
  CasNode* solution = CasSolveLinearSystem(equations, CasCopyTree(unknowns), &status);
  if (status == kCasLinearFree && (count == static_cast<uint32_t>(d) || count == static_cast<uint32_t>(d) + 1)) status = kCasLinearSolved;
  if (status != 0 || solution->opcode != kOpList) {
    CasFreeTree(solution);
    CasFreeTree(unknowns);
    CasFreeTree(s);
    return nullptr;
  }
  // Each unknown = value into s; unknowns left free become 0.
  for (uint32_t i = 0; i < solution->count; ++i) {
    const CasNode* eq = CasGetArg(solution, i);
    const CasNode* u = CasFirstArg(eq);
    const CasNode* value = CasGetArg(const_cast<CasNode*>(eq), 1);
    CasNode* v = CasTreesEqual(u, value) ? CasIntZero() : CasCopyTree(value);
    s = CasSubstituteValue(s, u, v);
  }
  for (uint32_t i = 0; i < unknowns->count; ++i) {
    s = CasSubstituteValue(s, CasGetArg(unknowns, i), CasIntZero());
  }
  CasFreeTree(solution);
  CasFreeTree(unknowns);
  s = CasEvaluateExpanded(s);
  if (CasIsZero(s)) {
    CasFreeTree(s);
    return nullptr;
  }
  return s;
}

CasNode* CasGosperSum(const CasNode* f, const CasNode* k, uint32_t* fail) { return Gosper(f, k, fail); }

CasNode* CasSumTermwise(const CasNode* sum, const CasNode* k, uint32_t* fail) {
  *fail = 0;
  CasNode* total = CasIntZero();
  for (uint32_t i = 0; i < sum->count; ++i) {
    uint32_t bad = 0;
    CasNode* S = Gosper(CasGetArg(const_cast<CasNode*>(sum), i), k, &bad);
    if (bad != 0) {
      CasFreeTree(total);
      *fail = 1;
      return nullptr;
    }
    total = CasAdd(total, S);
  }
  return CasEvaluateExpanded(total);
}

CasNode* CasTelescopingPair(const CasNode* sum, const CasNode* k, uint32_t* fail) {
  *fail = 1;
  if (sum->opcode != kOpSum || sum->count != 2) return nullptr;
  const CasNode* a = CasGetArg(const_cast<CasNode*>(sum), 0);
  const CasNode* b = CasGetArg(const_cast<CasNode*>(sum), 1);
  for (int swap = 0; swap < 2; ++swap) {
    const CasNode* x = swap == 0 ? a : b;
    const CasNode* y = swap == 0 ? b : a;
    // x(k) = −y(k + 1): S(k) = y(1) + x(k).
    CasNode* lhs = CasEvaluateExpanded(CasCopyTree(x));
    CasNode* rhs = CasEvaluateExpanded(CasMul(CasIntMinusOne(), Shifted(y, k, 1)));
    bool equal = CasTreesEqual(lhs, rhs) != 0;
    CasFreeTree(lhs);
    CasFreeTree(rhs);
    if (equal) {
      *fail = 0;
      CasNode* first = CasEvaluateExpanded(CasSubstituteValue(CasCopyTree(y), k, CasIntOne()));
      return CasEvaluateExpanded(CasAdd(first, CasCopyTree(x)));
    }
  }
  return nullptr;
}
