// The sum and product commands: argument checks, bound normalisation, then
// in order short explicit ranges, the table of known infinite series, the
// antidifference or antiquotient evaluated at the bounds, and explicit
// evaluation term by term as the last resort. A command that finds no value
// comes back unevaluated.
#include "algebra/calculus/sums/symbolic_sums.h"

#include <vector>

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

enum class Kind { kSum, kProduct };

// Short ranges (bounds within ±255, fewer than 10 terms) are always explicit.
constexpr int32_t kShortBound = 255;
constexpr int32_t kShortTerms = 10;
// The most terms an explicit or stepped sum adds; products multiply at most
// kShortBound + 1 factors.
constexpr int32_t kMaxTerms = 32767;
// Series exponents of one magnitude byte.
constexpr int32_t kMaxSeriesExponent = 255;

bool SmallInt(const CasNode* n, int32_t* v) {
  if (n->opcode != kOpInteger) return false;
  const BigInt* b = CasIntegerValue(n);
  if (BigIntCompareInt16(b, kMaxTerms) == 1 || BigIntCompareInt16(b, -kMaxTerms) == 2) return false;
  *v = BigIntToInt16(b);
  return true;
}

bool FreeOf(const CasNode* f, const CasNode* k) { return CasTreeContains(k, f) == 0; }

bool IsBad(const CasNode* t) {
  return t->opcode == kOpResultWord || CasTreeHasOpcode(t, kOpInfinity) || CasTreeHasOpcode(t, kOpResultWord);
}

// f(k) for a copy of f.
CasNode* At(const CasNode* f, const CasNode* k, CasNode* value) {
  return CasSubstituteValue(CasCopyTree(f), k, value);
}

// The terms k = a .. b (a ≤ b) added or multiplied one by one. In strict
// mode a term that is an infinity or a result word (a pole) fails the range.
// Long sums make each term approximate.
CasNode* Explicit(const CasNode* f, const CasNode* k, int32_t a, int32_t b, Kind kind, bool strict, bool* fail) {
  int32_t count = b - a + 1;
  if (count > kMaxTerms || (kind == Kind::kProduct && count > kShortBound + 1)) {
    *fail = true;
    return nullptr;
  }
  // The terms are plain expressions: commands inside them do not count as
  // nested while they are evaluated one by one.
  CasNestedMarkClearScope nested;
  bool approximate = kind == Kind::kSum && count > kShortBound + 1;
  CasNode* body = kind == Kind::kSum ? CasRealsToFractions(CasCopyTree(f)) : CasCopyTree(f);
  CasNode* acc = kind == Kind::kSum ? CasIntZero() : CasIntOne();
  for (int32_t i = a; i <= b; ++i) {
    CasBreakCheck();
    CasNode* term = At(body, k, CasNewIntegerFromInt32(i));
    if (approximate) term = CasApproximateTree(term);
    if (strict && IsBad(term)) {
      CasFreeTree(term);
      CasFreeTree(acc);
      CasFreeTree(body);
      *fail = true;
      return nullptr;
    }
    acc = kind == Kind::kSum ? CasAdd(acc, term) : CasMul(acc, term);
  }
  CasFreeTree(body);
  return acc;
}

// c = f/pattern when that is free of k and not zero (pattern consumed).
CasNode* MatchForm(const CasNode* f, const CasNode* k, CasNode* pattern) {
  CasNode* c = CasEvaluateExpanded(CasDiv(CasCopyTree(f), pattern));
  if (FreeOf(c, k) && !IsBad(c) && !CasIsZero(c)) return c;
  CasFreeTree(c);
  return nullptr;
}

// (a·k + b)^n.
CasNode* LinearPower(const CasNode* k, int32_t a, int32_t b, int32_t n) {
  CasNode* base = CasAdd(CasMul(CasNewIntegerFromInt32(a), CasCopyTree(k)), CasNewIntegerFromInt32(b));
  return CasPow(base, CasNewIntegerFromInt32(n));
}

// π^n·abs(B_n)/n!, the common part of the even zeta-type closed forms.
CasNode* ZetaPart(int32_t n) {
  CasNode* power = CasMul(CasPow(CasPi(), CasNewIntegerFromInt32(n)), CasBernoulliAbs(n));
  return CasDiv(power, CasApplyUnary(kOpFactorial, CasNewIntegerFromInt32(n)));
}

// The even degree n (2 .. 255) of 1/g as a polynomial in k, else 0.
int32_t EvenInverseDegree(const CasNode* g, const CasNode* k) {
  CasNode* inv = CasEvaluateExpanded(CasPow(CasCopyTree(g), CasIntMinusOne()));
  int32_t n = 0;
  if (CasIsPolynomialIn(inv, k) && !FreeOf(inv, k) && !IsBad(inv)) n = CasPolynomialDegree(inv, k);
  CasFreeTree(inv);
  return n >= 2 && n % 2 == 0 && n <= kMaxSeriesExponent ? n : 0;
}

// c/p(k) with p linear in k: divergent, to the side of p's leading sign,
// unless p vanishes at an index of the range (lower bound at least 1).
CasNode* DivergentLinear(const CasNode* f, const CasNode* k, int32_t low) {
  CasNode* inv = CasEvaluateExpanded(CasPow(CasCopyTree(f), CasIntMinusOne()));
  CasNode* closed = nullptr;
  if (low >= 1 && CasIsPolynomialIn(inv, k) && !IsBad(inv) && CasPolynomialDegree(inv, k) == 1) {
    CasNode* terms = CasPolynomialTerms(CasCopyTree(inv), k);
    CasNode* lead = CasPolyCoefficient(terms, 1);
    CasNode* root = CasDiv(CasMul(CasIntMinusOne(), CasPolyCoefficient(terms, 0)), CasCopyTree(lead));
    int32_t r = 0;
    bool pole = SmallInt(root, &r) && r >= low;
    int s = CasSign(lead);
    if (!pole && (s == 1 || s == 2)) closed = s == 1 ? CasPlusInfinity() : CasMinusInfinity();
    CasFreeTree(root);
    CasFreeTree(lead);
    CasFreeTree(terms);
  }
  CasFreeTree(inv);
  return closed;
}

// The closed form of the series of f from k = a to infinity, or null.
CasNode* SeriesTable(const CasNode* f, const CasNode* k, const CasNode* a) {
  int32_t low = 0;
  if (!SmallInt(a, &low)) return nullptr;
  CasNode* closed = DivergentLinear(f, k, low);
  if (closed != nullptr) return closed;
  int32_t base = 1;
  if (int32_t n = EvenInverseDegree(f, k); n != 0) {
    // c/k^n, c/(2k − 1)^n, c/(2k + 1)^n.
    CasNode* c = nullptr;
    if ((c = MatchForm(f, k, CasPow(CasCopyTree(k), CasNewIntegerFromInt32(-n)))) != nullptr) {
      closed = CasMul(c, CasDiv(CasMul(CasPow(CasIntTwo(), CasNewIntegerFromInt32(n)), ZetaPart(n)), CasIntTwo()));
    } else if ((c = MatchForm(f, k, CasPow(LinearPower(k, 2, -1, n), CasIntMinusOne()))) != nullptr) {
      CasNode* odd = CasSub(CasPow(CasIntTwo(), CasNewIntegerFromInt32(n)), CasIntOne());
      closed = CasMul(c, CasDiv(CasMul(odd, ZetaPart(n)), CasIntTwo()));
    } else if ((c = MatchForm(f, k, CasPow(LinearPower(k, 2, 1, n), CasIntMinusOne()))) != nullptr) {
      CasNode* odd = CasSub(CasPow(CasIntTwo(), CasNewIntegerFromInt32(n)), CasIntOne());
      closed = CasMul(c, CasSub(CasDiv(CasMul(odd, ZetaPart(n)), CasIntTwo()), CasIntOne()));
    }
  }
  if (closed == nullptr) {
    // c·(−1)^(k−1)/k^n: matched as c'·(−1)^k/k^n with c = −c'.
    CasNode* alternating = CasEvaluateExpanded(CasDiv(CasCopyTree(f), CasPow(CasIntMinusOne(), CasCopyTree(k))));
    int32_t n = FreeOf(alternating, k) ? 0 : EvenInverseDegree(alternating, k);
    CasFreeTree(alternating);
    CasNode* c = nullptr;
    if (n != 0) {
      CasNode* pattern = CasDiv(CasPow(CasIntMinusOne(), CasCopyTree(k)), CasPow(CasCopyTree(k), CasNewIntegerFromInt32(n)));
      if ((c = MatchForm(f, k, pattern)) != nullptr) {
        CasNode* factor = CasSub(CasPow(CasIntTwo(), CasNewIntegerFromInt32(n - 1)), CasIntOne());
        closed = CasMul(CasMul(CasIntMinusOne(), c), CasMul(factor, ZetaPart(n)));
      }
    }
  }
  if (closed == nullptr) {
    // The fixed forms, each a pattern and the sum of f/pattern = 1 from its base.
    for (int id = 0; id < 9 && closed == nullptr; ++id) {
      auto kk = [&]() { return CasCopyTree(k); };
      auto sign = [&]() { return CasPow(CasIntMinusOne(), CasCopyTree(k)); };
      auto fact = [&]() { return CasApplyUnary(kOpFactorial, CasCopyTree(k)); };
      auto ln2 = []() { return CasApplyUnary(kOpLn, CasIntTwo()); };
      CasNode* pattern = nullptr;
      CasNode* value = nullptr;
      int32_t formBase = 0;
      switch (id) {
        case 0: pattern = CasPow(fact(), CasIntMinusOne()), value = CasEuler(); break;
        case 1: pattern = CasDiv(sign(), fact()), value = CasPow(CasEuler(), CasIntMinusOne()); break;
        case 2: pattern = CasDiv(sign(), CasAdd(kk(), CasIntOne())), value = ln2(); break;
        case 3: pattern = CasDiv(sign(), kk()), value = CasMul(CasIntMinusOne(), ln2()), formBase = 1; break;
        case 4: pattern = CasDiv(sign(), LinearPower(k, 2, 1, 1)), value = CasDiv(CasPi(), CasNewInteger(4)); break;
        case 5: {
          // (−1)^k/(3k + 1): (π/√3 + ln 2)/3.
          pattern = CasDiv(sign(), LinearPower(k, 3, 1, 1));
          CasNode* root3 = CasPow(CasIntThree(), CasDiv(CasIntOne(), CasIntTwo()));
          value = CasDiv(CasAdd(CasDiv(CasPi(), root3), ln2()), CasIntThree());
          break;
        }
        case 6: {
          // (−1)^(k−1)/(k·(k + 1)) from 1: 2·ln 2 − 1, matched as −(−1)^k/(k·(k + 1)).
          pattern = CasDiv(sign(), CasMul(kk(), CasAdd(kk(), CasIntOne())));
          value = CasMul(CasIntMinusOne(), CasSub(CasMul(CasIntTwo(), ln2()), CasIntOne()));
          formBase = 1;
          break;
        }
        case 7: pattern = CasDiv(CasPow(kk(), CasIntThree()), fact()), value = CasMul(CasIntFive(), CasEuler()); break;
        default:
          pattern = CasDiv(CasPow(CasAdd(kk(), CasIntOne()), CasIntThree()), fact());
          value = CasMul(CasNewInteger(15), CasEuler());
          break;
      }
      CasNode* c = low >= formBase ? MatchForm(f, k, pattern) : (CasFreeTree(pattern), nullptr);
      if (c != nullptr) {
        closed = CasMul(c, value);
        base = formBase;
      } else {
        CasFreeTree(value);
      }
    }
  }
  if (closed == nullptr || low == base) return closed;
  // A lower bound past the base drops the first terms; one before it adds
  // terms (a pole among them leaves the series unrecognised).
  bool fail = false;
  CasNode* head = low > base ? Explicit(f, k, base, low - 1, Kind::kSum, true, &fail)
                             : Explicit(f, k, low, base - 1, Kind::kSum, true, &fail);
  if (fail) {
    CasFreeTree(closed);
    return nullptr;
  }
  return low > base ? CasSub(closed, head) : CasAdd(closed, head);
}

// The antidifference or antiquotient F evaluated: F(b) − F(a − 1) (sum) or
// F(b)/F(a − 1) (product); at a = 0 the first term is added (multiplied)
// instead, and infinite bounds are one-sided limits.
CasNode* AtBounds(CasNode* F, const CasNode* f, const CasNode* k, const CasNode* a, const CasNode* b, Kind kind) {
  CasNode* c = nullptr;
  CasNode* low = nullptr;
  if (CasIsZero(a)) {
    c = At(f, k, CasIntZero());
    low = CasIntZero();
  } else {
    c = kind == Kind::kSum ? CasIntZero() : CasIntOne();
    low = CasSub(CasCopyTree(a), CasIntOne());
  }
  auto value = [&](const CasNode* at, int32_t direction) {
    if (at->opcode == kOpInfinity) return CasLimitSided(CasCopyTree(F), k, at, direction);
    return At(F, k, CasCopyTree(at));
  };
  CasNode* lower = value(low, 1);
  CasNode* upper = value(b, -1);
  CasFreeTree(low);
  CasFreeTree(F);
  if (IsBad(lower) || IsBad(upper) || lower->opcode == kOpMarker || upper->opcode == kOpMarker) {
    bool infinite = upper->opcode == kOpInfinity && !IsBad(lower) && kind == Kind::kSum;
    CasFreeTree(lower);
    CasFreeTree(c);
    if (infinite) return upper;
    CasFreeTree(upper);
    return nullptr;
  }
  if (kind == Kind::kSum) {
    // Factorials left by the antidifference cancel where they form quotients.
    CasNode* sum = CasEvaluateExpanded(CasAdd(CasSub(upper, lower), c));
    CasCombineFactorialQuotients(&sum);
    return sum;
  }
  return CasEvaluateExpanded(CasMul(CasDiv(upper, lower), c));
}

// A sum with a matched part: null stays null, else matched + r.
CasNode* WithMatched(CasNode* r, CasNode* matched) {
  if (matched == nullptr) return r;
  if (r == nullptr) {
    CasFreeTree(matched);
    return nullptr;
  }
  return CasEvaluateExpanded(CasAdd(matched, r));
}

// Binomial sums from a ≥ 0 to b: f = q·nCr(b, k) with q free of k gives
// q·2^b less the terms below a; null otherwise.
CasNode* BinomialSum(const CasNode* f, const CasNode* k, const CasNode* a, const CasNode* b) {
  int32_t low = 0;
  if (b->opcode == kOpInfinity || !SmallInt(a, &low) || low < 0 || low > kShortBound) return nullptr;
  CasNode* binomial = CasEvaluate(CasNewBinaryRaw(kOpNCr, CasCopyTree(b), CasCopyTree(k)));
  if (binomial->opcode == kOpResultWord || CasIsZero(binomial)) {
    CasFreeTree(binomial);
    return nullptr;
  }
  CasNode* q = CasEvaluateExpanded(CasDiv(CasCopyTree(f), binomial));
  if (!FreeOf(q, k) || IsBad(q) || CasIsZero(q)) {
    CasFreeTree(q);
    return nullptr;
  }
  CasNode* total = CasMul(q, CasPow(CasIntTwo(), CasCopyTree(b)));
  if (low == 0) return CasEvaluateExpanded(total);
  bool fail = false;
  CasNode* head = Explicit(f, k, 0, low - 1, Kind::kSum, true, &fail);
  if (fail) {
    CasFreeTree(total);
    return nullptr;
  }
  // A few subtracted terms are simplified (nCr(n, 1) = n).
  if (low < 6) head = CasSimplify(head);
  return CasEvaluateExpanded(CasSub(total, head));
}

CasNode* SumEngine(const CasNode* f, const CasNode* k, const CasNode* a, const CasNode* b) {
  int32_t ia = 0;
  int32_t ib = 0;
  bool ints = SmallInt(a, &ia) && SmallInt(b, &ib);
  bool fail = false;
  if (ints && ia >= -kShortBound && ib <= kShortBound && ib - ia < kShortTerms) {
    return Explicit(f, k, ia, ib, Kind::kSum, false, &fail);
  }
  // Infinite series: the whole summand, else its terms one by one; the
  // closed forms of the matched terms are added to the rest's sum.
  CasNode* matched = nullptr;
  CasNode* rest = CasCopyTree(f);
  if (CasIsPlusInfinity(b)) {
    CasNode* r = SeriesTable(f, k, a);
    if (r != nullptr) {
      CasFreeTree(rest);
      return r;
    }
    if (f->opcode == kOpSum) {
      CasNode* unmatched = CasIntZero();
      for (uint32_t i = 0; i < f->count; ++i) {
        const CasNode* term = CasGetArg(const_cast<CasNode*>(f), i);
        CasNode* t = SeriesTable(term, k, a);
        if (t != nullptr) {
          matched = matched == nullptr ? t : CasAdd(matched, t);
        } else {
          unmatched = CasAdd(unmatched, CasCopyTree(term));
        }
      }
      if (matched == nullptr) {
        CasFreeTree(unmatched);
      } else {
        CasFreeTree(rest);
        rest = CasEvaluateExpanded(unmatched);
        if (CasIsZero(rest)) {
          CasFreeTree(rest);
          return CasEvaluateExpanded(matched);
        }
      }
    }
  }
  if (matched == nullptr && (CasIsZero(a) || CasIsPositive(a))) {
    if (CasNode* r = BinomialSum(rest, k, a, b); r != nullptr) {
      CasFreeTree(rest);
      return r;
    }
  }
  CasNode* S = CasIndefiniteSum(rest, k);
  if (S != nullptr && !IsBad(S)) {
    CasNode* r = AtBounds(S, rest, k, a, b, Kind::kSum);
    if (r != nullptr) {
      CasFreeTree(rest);
      return WithMatched(r, matched);
    }
  } else if (S != nullptr) {
    CasFreeTree(S);
  }
  CasNode* r = ints ? Explicit(rest, k, ia, ib, Kind::kSum, true, &fail) : nullptr;
  CasFreeTree(rest);
  return WithMatched(fail ? nullptr : r, matched);
}

CasNode* ProductEngine(const CasNode* f, const CasNode* k, const CasNode* a, const CasNode* b) {
  int32_t ia = 0;
  int32_t ib = 0;
  bool fail = false;
  bool ints = SmallInt(a, &ia) && SmallInt(b, &ib);
  if (ints && ia >= -kShortBound && ib <= kShortBound && ib - ia < kShortTerms) {
    return Explicit(f, k, ia, ib, Kind::kProduct, false, &fail);
  }
  // A range of integers is multiplied out: that also finds its zero factors.
  if (ints) {
    CasNode* r = Explicit(f, k, ia, ib, Kind::kProduct, true, &fail);
    if (!fail) return r;
    fail = false;
  }
  CasNode* P = CasIndefiniteProduct(f, k);
  if (P->opcode == kOpResultWord || IsBad(P)) {
    CasFreeTree(P);
    return nullptr;
  }
  return AtBounds(P, f, k, a, b, Kind::kProduct);
}

// Bounds a sum may take: numbers, or trees of variables, π, e, infinities,
// sums, products and powers.
bool IsBoundExpression(const CasNode* n) {
  CasDepthGuard guard;
  switch (n->opcode) {
    case kOpInteger: case kOpFraction: case kOpReal: case kOpVariable: case kOpPi: case kOpEuler: case kOpInfinity:
      return true;
    case kOpSum: case kOpProduct: case kOpPower:
      for (uint32_t i = 0; i < n->count; ++i) {
        if (!IsBoundExpression(CasGetArg(const_cast<CasNode*>(n), i))) return false;
      }
      return true;
    default: return false;
  }
}

// sum(f, k, a, b, h) for a step h other than 1: integer bounds and step,
// at most 32767 terms; null otherwise.
CasNode* SumStepped(const CasNode* f, const CasNode* k, const CasNode* a, const CasNode* b, const CasNode* h) {
  int32_t ia = 0;
  int32_t ib = 0;
  int32_t ih = 0;
  if (!SmallInt(a, &ia) || !SmallInt(b, &ib) || !SmallInt(h, &ih) || ih == 0) return nullptr;
  int64_t span = static_cast<int64_t>(ib) - ia;
  if ((span < 0) != (ih < 0) && span != 0) return nullptr;
  int64_t count = span / ih + 1;
  if (count > kMaxTerms) return nullptr;
  CasNestedMarkClearScope nested;
  CasNode* acc = CasIntZero();
  for (int64_t j = 0; j < count; ++j) {
    CasBreakCheck();
    acc = CasAdd(acc, At(f, k, CasNewIntegerFromInt32(static_cast<int32_t>(ia + j * ih))));
  }
  return acc;
}

CasNode* Command(CasNode* node, Kind kind) {
  uint16_t maxArgs = kind == Kind::kSum ? 5 : 4;
  if (node->count < 4 || node->count > maxArgs) return node;
  if (CasGetArg(node, 1)->opcode != kOpVariable) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (CasRejectBadArgs(&node) != 0) return node;
  if (CasIsRelation(CasFirstArg(node))) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  for (uint32_t i = 0; i < node->count; ++i) {
    uint8_t op = CasGetArg(node, i)->opcode;
    if (op == kOpMatrix) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  }
  for (uint32_t i = 0; i < node->count; ++i) {
    if (CasGetArg(node, i)->opcode == kOpList) return CasMapOverListArgs(node, kOpList);
  }
  if (CasHoldIfNestedCommand(node)) return node;
  const CasNode* f = CasFirstArg(node);
  const CasNode* k = CasGetArg(node, 1);
  if (node->count == 5 && !CasIsOne(CasGetArg(node, 4))) {
    CasNode* r = SumStepped(f, k, CasGetArg(node, 2), CasGetArg(node, 3), CasGetArg(node, 4));
    if (r == nullptr) return node;
    CasFreeTree(node);
    return r;
  }
  CasNode* a = CasRealsToFractions(CasCopyTree(CasGetArg(node, 2)));
  CasNode* b = CasRealsToFractions(CasCopyTree(CasGetArg(node, 3)));
  CasNode* identity = kind == Kind::kSum ? CasIntZero() : CasIntOne();
  auto finish = [&](CasNode* result) {
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(identity);
    if (result == nullptr) return node;
    CasFreeTree(node);
    return result;
  };
  bool sameInfinity = (CasIsPlusInfinity(a) && CasIsPlusInfinity(b)) || (CasIsMinusInfinity(a) && CasIsMinusInfinity(b));
  if (sameInfinity) {
    if (CasIsZero(f) || (kind == Kind::kProduct && CasIsOne(f))) return finish(CasCopyTree(f));
    return finish(nullptr);
  }
  if (!IsBoundExpression(a) || !IsBoundExpression(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(identity);
    return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  }
  bool reversed = (CasIsPlusInfinity(a) && !CasIsPlusInfinity(b)) || (CasIsMinusInfinity(b) && !CasIsMinusInfinity(a)) ||
                  (a->opcode != kOpInfinity && b->opcode != kOpInfinity && CasCompareExpressions(a, b) == 1);
  if (reversed) {
    CasNode* na = CasAdd(CasCopyTree(b), CasIntOne());
    CasNode* nb = CasSub(CasCopyTree(a), CasIntOne());
    CasFreeTree(a);
    CasFreeTree(b);
    a = na;
    b = nb;
    if (a->opcode != kOpInfinity && b->opcode != kOpInfinity && CasCompareExpressions(a, b) == 1) {
      return finish(CasCopyTree(identity));
    }
  }
  if (a->opcode != kOpInfinity && b->opcode != kOpInfinity) {
    CasNode* span = CasSub(CasCopyTree(b), CasCopyTree(a));
    if (CasIsRealNumber(span) && span->opcode != kOpInteger) {
      CasFreeTree(b);
      b = CasAdd(CasCopyTree(a), CasApplyUnary(kOpIntg, span));
    } else {
      CasFreeTree(span);
    }
  }
  CasNode* r = kind == Kind::kSum ? SumEngine(f, k, a, b) : ProductEngine(f, k, a, b);
  if (r == nullptr && kind == Kind::kSum && CasTreeHasOpcode2(f, kOpSin, kOpCos)) {
    // Sines and cosines written with exponentials may sum as geometric
    // terms; a success is brought back to real form.
    CasNode* g = CasEvaluate(CasTrigToExpRewrite(CasCopyTree(f)));
    if (!CasTreesEqual(g, f)) {
      r = SumEngine(g, k, a, b);
      if (r != nullptr) r = CasComplexToRealForm(CasReleaseHeldOperators(r));
    }
    CasFreeTree(g);
  }
  if (r != nullptr && (r->opcode == kOpResultWord || CasIsUnsignedInfinity(r) || CasTreeHasOpcode(r, kOpResultWord))) {
    CasFreeTree(r);
    r = nullptr;
  }
  if (r != nullptr && kind == Kind::kSum) r = CasGroupByDenominator(r);
  if (r != nullptr && reversed) {
    r = kind == Kind::kSum ? CasMul(CasIntMinusOne(), r) : CasPow(r, CasIntMinusOne());
  }
  return finish(r);
}

}  // namespace

CasNode* CasGroupByDenominator(CasNode* sum) {
  if (sum->opcode != kOpSum || sum->count < 2) return sum;
  uint32_t n = sum->count;
  std::vector<CasNode*> nums(n);
  std::vector<CasNode*> dens(n);
  for (uint32_t i = 0; i < n; ++i) CasNumeratorDenominator(CasCopyTree(CasGetArg(sum, i)), &nums[i], &dens[i]);
  auto release = [&]() {
    for (uint32_t i = 0; i < n; ++i) {
      CasFreeTree(nums[i]);
      CasFreeTree(dens[i]);
    }
  };
  bool shared = false;
  for (uint32_t i = 0; i < n && !shared; ++i) {
    if (CasIsOne(dens[i])) continue;
    for (uint32_t j = i + 1; j < n && !shared; ++j) shared = CasTreesEqual(dens[i], dens[j]) != 0;
  }
  if (!shared) {
    release();
    return sum;
  }
  // Terms over one denominator are added over it, the groups in the order
  // of their first terms.
  std::vector<bool> used(n, false);
  CasNode* result = CasIntZero();
  for (uint32_t i = 0; i < n; ++i) {
    if (used[i]) continue;
    CasBreakCheck();
    CasNode* top = CasCopyTree(nums[i]);
    for (uint32_t j = i + 1; j < n; ++j) {
      if (used[j] || !CasTreesEqual(dens[i], dens[j])) continue;
      used[j] = true;
      top = CasAdd(top, CasCopyTree(nums[j]));
    }
    CasNode* group = CasIsOne(dens[i]) ? top : CasMul(top, CasPow(CasCopyTree(dens[i]), CasIntMinusOne()));
    result = CasAdd(result, group);
  }
  release();
  CasFreeTree(sum);
  return result;
}

CasNode* CasSumCommand(CasNode* node) { return Command(node, Kind::kSum); }

CasNode* CasProductCommand(CasNode* node) { return Command(node, Kind::kProduct); }
