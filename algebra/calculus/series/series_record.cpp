// The series record and its term-list services: construction, fields, the
// coefficient lookups and convolutions of the recurrences, truncation, the
// exponent tests and the tidying every rule's result passes through.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/series/series.h"
#include "algebra/calculus/series/series_rules.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/integer_gcd.h"

namespace {

constexpr int32_t kTidyNodes = 100;

const CasNode* PairExponent(const CasNode* pair) { return CasFirstArg(pair); }
const CasNode* PairCoefficientOf(const CasNode* pair) { return CasCellItem(CasRestCells(pair)); }

// Calls fn(pair) for every pair of the list, in order.
template <typename Fn>
void ForEachPair(const CasNode* terms, Fn fn) {
  if (terms == nullptr || terms->opcode != kOpList || terms->count == 0) return;
  fn(CasFirstArg(terms));
  for (const CasArgCell* c = CasRestCells(terms); c != nullptr; c = CasCellNext(c)) fn(CasCellItem(c));
}

// The integer value of an exponent node in -32767..32767, else false.
bool SmallExponent(const CasNode* e, int32_t* value) {
  if (e->opcode != kOpInteger) return false;
  const BigInt* b = CasIntegerValue(e);
  if (BigIntCompareInt16(b, 32767) == 1 || BigIntCompareInt16(b, -32767) == -1) return false;
  *value = BigIntToInt32(b);
  return true;
}

}  // namespace

CasNode* CasNewSeriesRecord(CasNode* x, CasNode* a, CasNode* f, int32_t direction) {
  CasNode* s = CasNewNode(kOpTaylor, 0);
  CasAppendArg(s, CasMinusInfinity());
  CasAppendArg(s, x);
  CasAppendArg(s, a);
  CasAppendArg(s, CasNewNode(kOpList, 0));
  CasAppendArg(s, f);
  if (direction != 0) CasAppendArg(s, CasNewIntegerFromInt32(direction));
  return s;
}

CasNode* CasSeriesFailure() { return CasNewNode(kOpMarker, 0); }

int CasIsSeriesFailure(const CasNode* node) { return node->opcode == kOpMarker && node->count == 0 ? 1 : 0; }

int SeriesFailed(const CasNode* node) { return CasIsSeriesFailure(node) || node->opcode == kOpResultWord ? 1 : 0; }

CasNode* SeriesFail(CasNode* node) {
  CasFreeTree(node);
  return CasSeriesFailure();
}

CasNode* SeriesField(CasNode* s, uint32_t i) { return CasGetArg(s, i); }

int32_t SeriesDirection(CasNode* s) {
  if (s->count <= kSeriesDirection) return 0;
  return CasIsMinusOne(SeriesField(s, kSeriesDirection)) ? -1 : 1;
}

void SeriesSetField(CasNode* s, uint32_t i, CasNode* value) {
  CasFreeTree(CasGetArg(s, i));
  CasSetArg(s, i, value);
}

CasNode* SeriesTakeExpression(CasNode* s) {
  CasNode* f = CasGetArg(s, kSeriesExpression);
  CasSetArg(s, kSeriesExpression, CasIntZero());
  return f;
}

CasNode* CasSeriesSetTerms(CasNode* record, CasNode* terms) {
  SeriesSetField(record, kSeriesTermList, terms);
  return record;
}

CasNode* CasSeriesSetExpression(CasNode* record, CasNode* f) {
  SeriesSetField(record, kSeriesExpression, f);
  return record;
}

void SeriesSetKnown(CasNode* s, int32_t n) { SeriesSetField(s, kSeriesKnownOrder, CasNewIntegerFromInt32(n)); }

void SeriesSetExact(CasNode* s) { SeriesSetField(s, kSeriesKnownOrder, CasPlusInfinity()); }

CasNode* SeriesReexpand(CasNode* s, int32_t n, uint8_t* flag) {
  SeriesSetField(s, kSeriesKnownOrder, CasMinusInfinity());
  return CasSeriesTerms(s, n, flag);
}

CasNode* SeriesSibling(CasNode* s, CasNode* f) {
  return CasNewSeriesRecord(CasCopyTree(SeriesField(s, kSeriesVariable)), CasCopyTree(SeriesField(s, kSeriesPoint)), f,
                            SeriesDirection(s));
}

int SeriesTermsHoldResultWord(const CasNode* terms) { return CasTreeHasOpcode(terms, kOpResultWord); }

CasNode* SeriesPair(CasNode* exponent, CasNode* coefficient) {
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, exponent);
  return CasUpdateConstantFlag(CasAppendArg(pair, coefficient));
}

CasNode* SeriesLowestExponent(CasNode* terms) {
  if (terms->opcode != kOpList || terms->count == 0) return nullptr;
  return CasFirstArg(CasLastArg(terms));
}

CasNode* SeriesLowestCoefficient(CasNode* terms) {
  if (terms->opcode != kOpList || terms->count == 0) return nullptr;
  return CasCellItem(CasRestCells(CasLastArg(terms)));
}

int32_t SeriesIntegerPart(const CasNode* exponent) {
  CasNode* part = CasNumberIntPart(CasCopyTree(exponent));
  int32_t v = 0;
  if (!SmallExponent(part, &v)) v = CasNumberSign(part) < 0 ? -32767 : 32767;
  CasFreeTree(part);
  return v;
}

std::vector<const CasNode*> SeriesDense(const CasNode* terms, int32_t n) {
  std::vector<const CasNode*> dense(static_cast<size_t>(n < 0 ? 0 : n + 1), nullptr);
  ForEachPair(terms, [&](const CasNode* pair) {
    int32_t e = 0;
    if (SmallExponent(PairExponent(pair), &e) && e >= 0 && e <= n) dense[static_cast<size_t>(e)] = PairCoefficientOf(pair);
  });
  return dense;
}

namespace {

bool IsRationalNode(const CasNode* c) { return c->opcode == kOpInteger || c->opcode == kOpFraction; }

// A coefficient as a rational factor times the rest: an integer or fraction
// is its own factor with no rest; a product led by one has the other
// factors as its rest; anything else is 1 times itself.
struct RationalTimes {
  const CasNode* rational = nullptr;  // null: 1
  CasNode* rest = nullptr;            // null: none (a copy, owned)
};

RationalTimes SplitRational(const CasNode* c) {
  RationalTimes parts;
  if (IsRationalNode(c)) {
    parts.rational = c;
  } else if (c->opcode == kOpProduct && c->count >= 2 && IsRationalNode(CasFirstArg(c))) {
    parts.rational = CasFirstArg(c);
    CasNode* rest = CasCopyTree(c);
    CasFreeTree(CasPopFirstArg(rest));
    if (rest->count == 1) {
      CasNode* only = CasPopFirstArg(rest);
      CasFreeTree(rest);
      rest = only;
    }
    parts.rest = rest;
  } else {
    parts.rest = CasCopyTree(c);
  }
  return parts;
}

bool SameRest(const CasNode* x, const CasNode* y) {
  return (x == nullptr && y == nullptr) || (x != nullptr && y != nullptr && CasTreesEqual(x, y));
}

// The numerator and denominator of a rational factor (null: 1).
void RationalValues(const CasNode* rational, BigInt** n, BigInt** d) {
  if (rational == nullptr) {
    *n = BigIntFromInt32(1);
    *d = BigIntFromInt32(1);
    return;
  }
  CasSplitFractionValues(CasCopyTree(rational), n, d);
}

// Whether one more term keeps the sum over L inside the big integers:
// every product of the step is bounded by the sum of its factors' lengths
// (a term's parts by its rationals' lengths, the j factor by 2 bytes, a
// carry by one more).
uint32_t Bytes(const CasNode* rational) {
  if (rational == nullptr) return 1;
  if (rational->opcode == kOpInteger) return CasIntegerValue(rational)->length;
  return CasIntegerValue(CasFirstArg(rational))->length +
         CasIntegerValue(CasCellItem(CasRestCells(rational)))->length;
}

bool Fits(const BigInt* sum, const BigInt* lcm, const CasNode* rb, const CasNode* ra) {
  const uint32_t term = Bytes(rb) + Bytes(ra) + 2;
  return uint32_t{sum->length} + term + 1 <= kBigIntMaxLength && uint32_t{lcm->length} + term + 1 <= kBigIntMaxLength;
}

// q/g for a g that divides q (q consumed, g only read).
BigInt* DivideExactly(BigInt* q, const BigInt* g) {
  BigInt* remainder = nullptr;
  BigInt* quotient = BigIntDivMod(q, BigIntCopy(g), &remainder);
  BigIntFree(remainder);
  return quotient;
}

// The sum Σ j·b_j·a_(k−j) when the b_j are rationals times one common rest
// and so are the a_(k−j) (the coefficients of an exponential's series carry
// its constant term's exponential in each): the rationals are summed over
// one denominator L, the lcm of the terms' reduced denominators (each
// product reduced by the cross gcds of its factors' parts), reduced once at
// the end, and the sum multiplied by the two rests. Reducing every product
// and every partial sum by a gcd of their whole size (a partial sum over the
// product of two denominators) was most of a long series' time. Null when
// the operands have no such form: the caller then sums term by term. Where the sum over L would pass the big
// integers it is reduced; when it still would, the sum of the terms before
// j is returned with *resume = j, and the caller adds the others term by
// term (*resume is last + 1 when all were summed).
CasNode* RationalConvolve(const std::vector<const CasNode*>& a, const std::vector<const CasNode*>& b, int32_t k,
                          int32_t last, int32_t* resume) {
  *resume = last + 1;
  std::vector<int32_t> js;
  std::vector<RationalTimes> bs;
  std::vector<RationalTimes> as;
  bool common = true;
  for (int32_t j = 1; j <= last && common; ++j) {
    if (static_cast<size_t>(j) >= b.size() || static_cast<size_t>(k - j) >= a.size()) continue;
    const CasNode* bj = b[static_cast<size_t>(j)];
    const CasNode* ak = a[static_cast<size_t>(k - j)];
    if (bj == nullptr || ak == nullptr) continue;
    js.push_back(j);
    bs.push_back(SplitRational(bj));
    as.push_back(SplitRational(ak));
    common = SameRest(bs.back().rest, bs.front().rest) && SameRest(as.back().rest, as.front().rest);
  }
  auto release = [&] {
    for (RationalTimes& t : bs)
      if (t.rest != nullptr) CasFreeTree(t.rest);
    for (RationalTimes& t : as)
      if (t.rest != nullptr) CasFreeTree(t.rest);
  };
  if (!common || js.empty()) {
    release();
    return js.empty() ? CasIntZero() : nullptr;
  }
  BigInt* sum = BigIntFromInt32(0);
  BigInt* lcm = BigIntFromInt32(1);
  for (size_t t = 0; t < js.size(); ++t) {
    if (!Fits(sum, lcm, bs[t].rational, as[t].rational)) {
      BigInt* g = BigIntGcd(BigIntCopy(sum), BigIntCopy(lcm));
      if (!BigIntIsZero(g)) {
        sum = DivideExactly(sum, g);
        lcm = DivideExactly(lcm, g);
      }
      BigIntFree(g);
      if (!Fits(sum, lcm, bs[t].rational, as[t].rational)) {
        *resume = js[t];
        break;
      }
    }
    BigInt* pb = nullptr;
    BigInt* qb = nullptr;
    BigInt* pa = nullptr;
    BigInt* qa = nullptr;
    RationalValues(bs[t].rational, &pb, &qb);
    RationalValues(as[t].rational, &pa, &qa);
    if (BigIntIsZero(pb) || BigIntIsZero(pa)) {
      BigIntFree(pb);
      BigIntFree(qb);
      BigIntFree(pa);
      BigIntFree(qa);
      continue;
    }
    BigInt* g1 = BigIntGcd(BigIntCopy(pb), BigIntCopy(qa));
    BigInt* g2 = BigIntGcd(BigIntCopy(pa), BigIntCopy(qb));
    pb = DivideExactly(pb, g1);
    qa = DivideExactly(qa, g1);
    pa = DivideExactly(pa, g2);
    qb = DivideExactly(qb, g2);
    BigIntFree(g1);
    BigIntFree(g2);
    BigInt* numerator = BigIntMultiply(pb, pa);
    if (js[t] != 1) numerator = BigIntMultiply(numerator, BigIntFromInt32(js[t]));
    BigInt* denominator = BigIntMultiply(qa, qb);
    // sum/lcm + numerator/denominator over lcm·(denominator/g).
    BigInt* g = BigIntGcd(BigIntCopy(lcm), BigIntCopy(denominator));
    BigInt* widen = DivideExactly(denominator, g);
    BigInt* scale = DivideExactly(BigIntCopy(lcm), g);
    BigIntFree(g);
    sum = BigIntAdd(BigIntMultiply(sum, BigIntCopy(widen)), BigIntMultiply(numerator, scale));
    lcm = BigIntMultiply(lcm, widen);
  }
  CasNode* total = CasDiv(CasNewIntegerNode(sum), CasNewIntegerNode(lcm));
  if (bs.front().rest != nullptr) total = CasMul(total, CasCopyTree(bs.front().rest));
  if (as.front().rest != nullptr) total = CasMul(total, CasCopyTree(as.front().rest));
  release();
  return total;
}

}  // namespace

CasNode* SeriesConvolveDense(const std::vector<const CasNode*>& a, const std::vector<const CasNode*>& b, int32_t k,
                             bool full, bool* beyond) {
  const int32_t last = full ? k : k - 1;
  int32_t first = 1;
  CasNode* sum = RationalConvolve(a, b, k, last, &first);
  if (sum != nullptr && first <= last && beyond != nullptr) {
    CasFreeTree(sum);
    *beyond = true;
    return nullptr;
  }
  if (sum == nullptr) {
    sum = CasIntZero();
    first = 1;
  }
  for (int32_t j = first; j <= last; ++j) {
    if (static_cast<size_t>(j) >= b.size() || static_cast<size_t>(k - j) >= a.size()) continue;
    const CasNode* bj = b[static_cast<size_t>(j)];
    const CasNode* ak = a[static_cast<size_t>(k - j)];
    if (bj == nullptr || ak == nullptr) continue;
    CasNode* term = CasMul(CasCopyTree(bj), CasCopyTree(ak));
    if (j != 1) term = CasMul(CasNewIntegerFromInt32(j), term);
    sum = CasAdd(sum, term);
  }
  return sum;
}

CasNode* CasSeriesCoefficient(const CasNode* terms, const CasNode* exponent) {
  const CasNode* found = nullptr;
  ForEachPair(terms, [&](const CasNode* pair) {
    if (found == nullptr && CasCompareTrees(PairExponent(pair), exponent) == 0) found = PairCoefficientOf(pair);
  });
  return found != nullptr ? CasCopyTree(found) : CasIntZero();
}

CasNode* CasSeriesConvolve(const CasNode* a, const CasNode* b, int32_t k) {
  return SeriesConvolveDense(SeriesDense(a, k), SeriesDense(b, k), k, false);
}

CasNode* CasSeriesConvolveFull(const CasNode* a, const CasNode* b, int32_t k) {
  return SeriesConvolveDense(SeriesDense(a, k), SeriesDense(b, k), k, true);
}

CasNode* CasSeriesTruncate(CasNode* terms, int32_t n) {
  if (terms->opcode != kOpList) return terms;
  CasNode* limit = CasNewIntegerFromInt32(n);
  while (terms->count > 0 && CasCompareNumbers(PairExponent(CasFirstArg(terms)), limit) == 1)
    CasFreeTree(CasPopFirstArg(terms));
  CasFreeTree(limit);
  return CasUpdateConstantFlag(terms);
}

CasNode* CasSeriesTruncateRecord(CasNode* record, int32_t n) {
  CasSetArg(record, kSeriesTermList, CasSeriesTruncate(CasGetArg(record, kSeriesTermList), n));
  return record;
}

int CasSeriesHasFractionalExponent(const CasNode* record) {
  int found = 0;
  ForEachPair(CasGetArg(const_cast<CasNode*>(record), kSeriesTermList), [&](const CasNode* pair) {
    const uint8_t op = PairExponent(pair)->opcode;
    if (op != kOpInteger) found = 1;
  });
  return found;
}

int CasSeriesHasNegativeLeading(const CasNode* record) {
  CasNode* lowest = SeriesLowestExponent(CasGetArg(const_cast<CasNode*>(record), kSeriesTermList));
  return lowest != nullptr && CasNumberSign(lowest) < 0 ? 1 : 0;
}

CasNode* CasSeriesTidyCoefficient(CasNode* c) {
  if (CasTreeHasOpcode(c, kOpPi) && !CasTreeHasOpcode(c, kOpVariable)) return CasEvaluateExpanded(c);
  c = CasEvaluate(c);
  if (CasTreeSize(c) <= kTidyNodes && (CasTreeHasOpcode(c, kOpFraction) || CasTreeHasOpcode(c, kOpPower)))
    c = CasCommonDenominatorTree(c);
  return c;
}

CasNode* CasSeriesTidy(CasNode* s) {
  if (SeriesFailed(s)) return s;
  CasNode* terms = CasGetArg(s, kSeriesTermList);
  if (terms->opcode != kOpList || terms->count == 0 || SeriesTermsHoldResultWord(terms)) return s;
  CasNode* last = CasLastArg(terms);
  CasNode* c = CasCellItem(CasRestCells(last));
  const bool skip = CasTreeSize(c) > kTidyNodes || CasTreeHasOpcode(c, kOpVariable) || c->opcode == kOpVariable ||
                    CasTreeHasOpcode(c, kOpResultWord) || CasTreeHasOpcode(c, kOpArcTan) ||
                    (CasTreeHasOpcode(c, kOpComplex) && (CasTreeHasOpcode(c, kOpEuler) || c->opcode == kOpEuler));
  if (!skip) {
    CasNode* simplified = CasSimplifyQuick(CasCopyTree(c));
    if (simplified->opcode != kOpResultWord && !CasTreesEqual(simplified, c)) {
      CasFreeTree(c);
      CasSetArg(last, 1, simplified);
    } else {
      CasFreeTree(simplified);
    }
  }
  // Pairs with a zero coefficient are removed.
  CasNode* kept = CasNewNode(kOpList, 0);
  while (terms->count > 0) {
    CasNode* pair = CasPopFirstArg(terms);
    if (CasIsZero(PairCoefficientOf(pair))) CasFreeTree(pair);
    else CasAppendArg(kept, pair);
  }
  SeriesSetField(s, kSeriesTermList, CasUpdateConstantFlag(kept));
  return s;
}
