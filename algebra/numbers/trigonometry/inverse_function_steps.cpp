// Steps that the inverse circular and hyperbolic functions share: the
// recognition of quotients of sin, cos, sinh and cosh, pinning a constn
// parameter to the one integer that keeps an argument inside [−1, 1], and
// writing c·(a + b·√q) out for the arctan table.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/numbers/trigonometry/inverse_trig.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool IsUnary(const CasNode* n, uint8_t op) { return n != nullptr && n->opcode == op && n->count == 1; }

// The base f(u) of a reciprocal f(u)⁻¹ with f of opcode op, or nullptr.
const CasNode* ReciprocalOf(const CasNode* n, uint8_t op) {
  if (Op(n) != kOpPower || n->count != 2 || !CasIsMinusOne(CasLastArg(n))) return nullptr;
  return IsUnary(CasFirstArg(n), op) ? CasFirstArg(n) : nullptr;
}

// The argument of f(u) (plain) or f(u)⁻¹ (reciprocal), or nullptr.
const CasNode* ArgumentOf(const CasNode* n, uint8_t op, bool reciprocal) {
  if (reciprocal) n = ReciprocalOf(n, op);
  return IsUnary(n, op) ? CasFirstArg(n) : nullptr;
}

struct QuotientRow {
  uint8_t first;
  bool firstReciprocal;
  uint8_t second;
  bool secondReciprocal;
  uint8_t result;
  bool resultReciprocal;
};

constexpr QuotientRow kQuotientRows[] = {
    {kOpSin, true, kOpCos, false, kOpTan, true},      {kOpSinh, true, kOpCosh, false, kOpTanh, true},
    {kOpSin, false, kOpCos, true, kOpTan, false},     {kOpSin, false, kOpTan, true, kOpCos, false},
    {kOpCos, false, kOpTan, false, kOpSin, false},    {kOpSinh, false, kOpCosh, true, kOpTanh, false},
    {kOpSinh, false, kOpTanh, true, kOpCosh, false},  {kOpCosh, false, kOpTanh, false, kOpSinh, false},
};

// A rational number: an integer or a fraction.
bool IsRational(const CasNode* n) { return Op(n) == kOpInteger || Op(n) == kOpFraction; }

// b·q^(1/2) with b and q rational (b absent: 1); *b and *q set.
bool IsSurdTerm(const CasNode* t, const CasNode** b, const CasNode** q) {
  auto isRoot = [](const CasNode* p) {
    return Op(p) == kOpPower && p->count == 2 && IsRational(CasFirstArg(p)) && CasIsOneHalf(CasLastArg(p));
  };
  if (isRoot(t)) {
    *b = nullptr;
    *q = CasFirstArg(t);
    return true;
  }
  if (Op(t) == kOpProduct && t->count == 2 && IsRational(CasFirstArg(t)) && isRoot(CasLastArg(t))) {
    *b = CasFirstArg(t);
    *q = CasFirstArg(CasLastArg(t));
    return true;
  }
  return false;
}

// The solution value of the first equation of a solve answer, or nullptr.
CasNode* FirstSolution(const CasNode* answer) {
  if (Op(answer) != kOpList || answer->count == 0) return nullptr;
  const CasNode* equation = CasFirstArg(answer);
  if (Op(equation) != kOpEqual || Op(CasFirstArg(equation)) != kOpVariable) return nullptr;
  return CasCopyTree(CasLastArg(equation));
}

// |a − b| < 1 for numbers a and b (only read).
bool WithinOne(const CasNode* a, const CasNode* b) {
  CasNode* d = CasSub(CasCopyTree(a), CasCopyTree(b));
  const bool within = CasCompareMagnitudeWithOne(d) == 2;
  CasFreeTree(d);
  return within;
}

CasNode* Floor(CasNode* x) { return CasApplyUnary(kOpIntg, x); }

// The parameter value for the copy in the variable v, or nullptr with
// *answer 0 (no admissible integer) or 2 (nothing to do). A solve that
// answers a result word hands it out in *word.
CasNode* ParameterValue(const CasNode* copy, const CasNode* v, int* answer, CasNode** word) {
  *answer = 2;
  CasNode* r1 = CasSolve(CasAdd(CasCopyTree(copy), CasIntOne()), v);
  CasNode* r2 = CasSolve(CasSub(CasCopyTree(copy), CasIntOne()), v);
  if (Op(r1) == kOpResultWord || Op(r2) == kOpResultWord) {
    *word = Op(r1) == kOpResultWord ? r1 : r2;
    CasFreeTree(Op(r1) == kOpResultWord ? r2 : r1);
    *answer = 1;
    return nullptr;
  }
  CasNode* s1 = FirstSolution(r1);
  CasNode* s2 = FirstSolution(r2);
  CasFreeTree(r1);
  CasFreeTree(r2);
  CasNode* value = nullptr;
  if (s1 == nullptr || s2 == nullptr) {
    // No solution to read: nothing is done.
  } else if (Op(s1) == kOpInteger) {
    if (WithinOne(s2, s1)) value = CasCopyTree(s1);
  } else if (Op(s2) == kOpInteger) {
    if (WithinOne(s1, s2)) value = CasCopyTree(s2);
  } else {
    CasNode* i1 = Floor(CasCopyTree(s1));
    CasNode* d = CasSub(CasCopyTree(i1), Floor(CasCopyTree(s2)));
    if (CasIsZero(d)) {
      *answer = 0;
    } else if (CasIsOne(d)) {
      value = CasCopyTree(i1);
    } else if (CasIsMinusOne(d)) {
      value = CasAdd(CasCopyTree(i1), CasIntOne());
    }
    CasFreeTree(d);
    CasFreeTree(i1);
  }
  CasFreeTree(s1);
  CasFreeTree(s2);
  return value;
}

}  // namespace

CasNode* CasRecognizeTrigQuotient(CasNode* product, uint32_t* changed) {
  *changed = 0;
  if (Op(product) != kOpProduct || product->count != 2) return product;
  const CasNode* f1 = CasFirstArg(product);
  const CasNode* f2 = CasLastArg(product);
  for (const QuotientRow& row : kQuotientRows) {
    const CasNode* u1 = ArgumentOf(f1, row.first, row.firstReciprocal);
    const CasNode* u2 = ArgumentOf(f2, row.second, row.secondReciprocal);
    if (u1 == nullptr || u2 == nullptr || CasTreesEqual(u1, u2) == 0) continue;
    CasNode* r = CasNewUnary(row.result, CasCopyTree(u1));
    if (row.resultReciprocal) r = CasPow(r, CasIntMinusOne());
    CasFreeTree(product);
    *changed = 1;
    return r;
  }
  // The first row of the table in its place: a power whose exponent is not
  // −1 before anything brings the product to a common denominator.
  if (Op(f1) == kOpPower && f1->count == 2 && !CasIsMinusOne(CasLastArg(f1))) {
    CasNode* combined = CasCombine(CasCopyTree(product));
    if (CasTreeHasOpcode(combined, kOpVariable) == 0 && CasTreesEqual(combined, product) == 0) {
      CasFreeTree(product);
      *changed = 1;
      return combined;
    }
    CasFreeTree(combined);
  }
  return product;
}

CasNode* CasDistributeOverSurd(CasNode* x) {
  if (Op(x) != kOpProduct || x->count != 2 || !IsRational(CasFirstArg(x))) return x;
  const CasNode* c = CasFirstArg(x);
  const CasNode* sum = CasLastArg(x);
  if (Op(sum) != kOpSum || sum->count != 2) return x;
  const CasNode* a = CasFirstArg(sum);
  const CasNode* term = CasLastArg(sum);
  const CasNode* b = nullptr;
  const CasNode* q = nullptr;
  if (!IsRational(a) || !IsSurdTerm(term, &b, &q)) return x;
  CasNode* first = CasMul(CasCopyTree(c), CasCopyTree(a));
  CasNode* coefficient = b != nullptr ? CasMul(CasCopyTree(c), CasCopyTree(b)) : CasCopyTree(c);
  CasNode* second = CasMul(coefficient, CasPow(CasCopyTree(q), CasHalf()));
  CasFreeTree(x);
  return CasAdd(first, second);
}

int CasTreesEqualFreeSecond(const CasNode* a, CasNode* b) {
  const int equal = CasTreesEqual(a, b);
  CasFreeTree(b);
  return equal;
}

int CasFixConstnInDomain(CasNode** slot) {
  CasNode* node = *slot;
  const CasNode* x = CasFirstArg(node);
  if (CasTreeHasOpcode(x, kOpVariable) != 0 || CasHasSingleConstn(x) == 0) return 2;
  CasDepthGuard guard;
  CasNode* v = CasNewVariableChar('0');
  CasNode* bound = CasBindVariable(v);
  if (bound != nullptr) {
    CasFreeTree(bound);
    CasFreeTree(v);
    return 2;
  }
  CasNode* copy = CasCopyTree(x);
  while (CasReplaceFirstConstn(&copy, v) != 0) {
  }
  int answer = 2;
  CasNode* word = nullptr;
  CasNode* value = nullptr;
  if (CasDegree(copy, v) == 1) value = ParameterValue(copy, v, &answer, &word);
  if (word != nullptr) {
    CasFreeTree(node);
    *slot = word;
  } else if (value != nullptr) {
    CasNode* argument = CasSubstituteAndReevaluate(&copy, v, value);
    if (argument == nullptr) argument = CasEvaluate(CasCopyTree(copy));
    else copy = nullptr;
    const uint8_t op = node->opcode;
    CasFreeTree(node);
    *slot = CasApplyUnary(op, argument);
    answer = 1;
  }
  CasFreeTree(value);
  CasFreeTree(copy);
  CasUnbindVariable(v);
  CasFreeTree(v);
  return answer;
}

bool CasReplaceTrigQuotientArg(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  if (x->opcode != kOpProduct) return false;
  uint32_t changed = 0;
  CasNode* arg = CasRecognizeTrigQuotient(CasCopyTree(x), &changed);
  if (changed == 0) {
    CasFreeTree(arg);
    return false;
  }
  CasFreeTree(CasFirstArg(node));
  CasSetFirstArg(node, arg);
  CasUpdateConstantFlag(node);
  return true;
}
