// The series record and its term-list services: construction, fields, the
// coefficient lookups and convolutions of the recurrences, truncation, the
// exponent tests and the tidying every rule's result passes through.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/series/series.h"
#include "algebra/calculus/series/series_rules.h"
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

CasNode* SeriesConvolveDense(const std::vector<const CasNode*>& a, const std::vector<const CasNode*>& b, int32_t k,
                             bool full) {
  CasNode* sum = CasIntZero();
  const int32_t last = full ? k : k - 1;
  for (int32_t j = 1; j <= last; ++j) {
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
