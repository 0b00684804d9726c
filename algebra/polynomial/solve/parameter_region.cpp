// Sampling the region of the other unknowns that a solve's conditions
// allow: each unknown gets a range from the conditions that bound it alone
// (a>0, a<2, 1≤a) or, without one, from its sign; values spread over that
// range (its ends approached, a wide range reaching far out) are combined
// over all the unknowns, and a combination the conditions reject (a<b,
// conditions joined by or) is skipped.
#include "algebra/polynomial/solve/parameter_region.h"

#include <vector>

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/with_operator/active_conditions.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/solve/solutions.h"

namespace {

bool IsOrder(const CasNode* r) {
  return r->count == 2 && (r->opcode == kOpLess || r->opcode == kOpGreater || r->opcode == kOpLessEqual ||
                           r->opcode == kOpGreaterEqual);
}

bool IsNumericBound(const CasNode* b) {
  return (b->flags & kCasConstant) != 0 && !CasTreeHasOpcode(b, kOpVariable) && !CasTreeHasOpcode(b, kOpInfinity) &&
         !CasTreeHasOpcode2(b, kOpComplex, kOpImaginaryUnit);
}

// 1 when the constant a − b is known positive.
int Exceeds(const CasNode* a, const CasNode* b) {
  CasNode* d = CasFlushTinyReals(CasApproximateTree(CasSub(CasCopyTree(a), CasCopyTree(b))));
  const int above = CasIsPositiveStrict(d) && !CasIsZero(d);
  CasFreeTree(d);
  return above;
}

struct Range {
  CasNode* low = nullptr;   // the greatest lower bound met, or null
  CasNode* high = nullptr;  // the least upper bound met, or null
};

void Tighten(CasNode** slot, const CasNode* bound, bool lower) {
  if (*slot == nullptr || (lower ? Exceeds(bound, *slot) : Exceeds(*slot, bound))) {
    CasFreeTree(*slot);
    *slot = CasCopyTree(bound);
  }
}

// The range of v from the conditions that bound it alone, else from its
// sign; false when neither gives it an end.
bool RangeOf(const CasNode* v, const std::vector<const CasNode*>& conditions, Range* range) {
  for (const CasNode* r : conditions) {
    if (!IsOrder(r)) continue;
    const CasNode* left = CasGetArg(const_cast<CasNode*>(r), 0);
    const CasNode* right = CasGetArg(const_cast<CasNode*>(r), 1);
    const bool greater = r->opcode == kOpGreater || r->opcode == kOpGreaterEqual;
    if (CasTreesEqual(left, v) && IsNumericBound(right)) {
      Tighten(greater ? &range->low : &range->high, right, greater);
    } else if (CasTreesEqual(right, v) && IsNumericBound(left)) {
      Tighten(greater ? &range->high : &range->low, left, !greater);
    }
  }
  if (range->low == nullptr && range->high == nullptr) {
    if (CasIsPositiveStrict(v)) range->low = CasIntZero();
    else if (CasIsNegative(v)) range->high = CasIntZero();
  }
  return range->low != nullptr || range->high != nullptr;
}

// Fractions of a bounded range, and steps from the one end of a range open
// on the other side: small ones near the end, large ones far out.
constexpr int32_t kInside[][2] = {{1, 100}, {1, 20}, {1, 8}, {1, 5}, {1, 4}, {1, 3}, {2, 5}, {1, 2},
                                  {3, 5}, {2, 3}, {3, 4}, {4, 5}, {7, 8}, {19, 20}, {99, 100}};
constexpr int32_t kSteps[][2] = {{1, 100}, {1, 10}, {1, 3}, {1, 2}, {1, 1}, {3, 2}, {2, 1}, {5, 2}, {3, 1},
                                 {7, 2}, {4, 1}, {9, 2}, {5, 1}, {6, 1}, {7, 1}, {10, 1}, {31, 2}, {25, 1},
                                 {50, 1}, {100, 1}, {201, 1}, {500, 1}, {1000, 1}, {10000, 1}, {1000000, 1}};

CasNode* Ratio(const int32_t (&f)[2]) { return CasDiv(CasNewIntegerFromInt32(f[0]), CasNewIntegerFromInt32(f[1])); }

std::vector<CasNode*> SamplesOf(const Range& range) {
  std::vector<CasNode*> values;
  if (range.low != nullptr && range.high != nullptr) {
    for (const auto& f : kInside) {
      CasNode* width = CasSub(CasCopyTree(range.high), CasCopyTree(range.low));
      values.push_back(CasEvaluate(CasAdd(CasCopyTree(range.low), CasMul(width, Ratio(f)))));
    }
    return values;
  }
  for (const auto& f : kSteps) {
    values.push_back(range.low != nullptr ? CasEvaluate(CasAdd(CasCopyTree(range.low), Ratio(f)))
                                          : CasEvaluate(CasSub(CasCopyTree(range.high), Ratio(f))));
  }
  return values;
}

CasNode* At(const CasNode* tree, const std::vector<const CasNode*>& vars, const std::vector<CasNode*>& values) {
  CasNode* t = CasCopyTree(tree);
  for (size_t i = 0; i < vars.size(); ++i) CasReplaceSubtree(&t, vars[i], values[i]);
  return t;
}

// False when a condition is false at the values.
bool Allowed(const std::vector<const CasNode*>& conditions, const std::vector<const CasNode*>& vars,
             const std::vector<CasNode*>& values) {
  for (const CasNode* c : conditions) {
    CasNode* t = CasJudgeValue(At(c, vars, values));
    const int truth = CasTruthOf(t);
    CasFreeTree(t);
    if (truth == 0) return false;
  }
  return true;
}

// The most combinations of sampled values tried, the combinations each
// unknown's line is walked from, and the halvings of a step where the
// test changes its kind (non-real to real) or its sign.
constexpr size_t kMaxSamples = 400;
constexpr size_t kLineBases = 6;
constexpr int kHalvings = 36;

enum Kind { kVanishes, kPositive, kNegative, kNonReal, kUnknown };

struct Region {
  std::vector<const CasNode*> conditions;
  std::vector<const CasNode*> vars;
  const CasNode* test;
  bool judged = false;

  // The kind of the test at the values (kUnknown where the conditions
  // reject them).
  Kind At(const std::vector<CasNode*>& values) {
    if (!Allowed(conditions, vars, values)) return kUnknown;
    CasNode* t = CasFlushTinyReals(CasApproximateTree(CasEvaluate(::At(test, vars, values))));
    Kind k = kUnknown;
    if (CasIsZero(t)) {
      k = kVanishes;
    } else if (t->opcode == kOpReal || t->opcode == kOpInteger || t->opcode == kOpFraction) {
      k = CasIsNegative(t) ? kNegative : kPositive;
    } else if (t->opcode == kOpComplex || CasResultWordHasCode(t, kCasErrNonRealInCalc)) {
      k = kNonReal;
    }
    CasFreeTree(t);
    if (k != kUnknown) judged = true;
    return k;
  }

  // Between values[i] = p (kind kp) and q (kind kq), the place where the
  // kind changes, approached by halving: kVanishes when the test vanishes
  // there (a root reaching the edge of its domain, or a sign change).
  Kind Between(std::vector<CasNode*>& values, size_t i, const CasNode* p, Kind kp, const CasNode* q, Kind kq) {
    CasNode* lo = CasCopyTree(p);
    CasNode* hi = CasCopyTree(q);
    CasNode* saved = values[i];
    Kind found = kUnknown;
    for (int step = 0; step < kHalvings && found == kUnknown; ++step) {
      CasNode* mid = CasEvaluate(CasDiv(CasAdd(CasCopyTree(lo), CasCopyTree(hi)), CasNewIntegerFromInt32(2)));
      values[i] = mid;
      const Kind k = At(values);
      if (k == kVanishes) {
        found = kVanishes;
        CasFreeTree(mid);
      } else if (k == kp) {
        CasFreeTree(lo);
        lo = mid;
      } else if (k == kq) {
        CasFreeTree(hi);
        hi = mid;
      } else {
        CasFreeTree(mid);
        break;
      }
    }
    values[i] = saved;
    CasFreeTree(lo);
    CasFreeTree(hi);
    return found;
  }
};

bool Real(Kind k) { return k == kPositive || k == kNegative; }

}  // namespace

int CasNonZeroOverRegion(const CasNode* test, const CasNode* varList) {
  Region region;
  region.conditions = CasActiveConditions();
  region.test = test;
  std::vector<std::vector<CasNode*>> samples;
  auto release = [&] {
    for (auto& list : samples)
      for (CasNode* v : list) CasFreeTree(v);
  };
  for (const CasNode* v : CasArgVector(varList)) {
    Range range;
    const bool known = v->opcode == kOpVariable && RangeOf(v, region.conditions, &range);
    if (known) samples.push_back(SamplesOf(range));
    CasFreeTree(range.low);
    CasFreeTree(range.high);
    if (!known) {
      release();
      return 0;
    }
    region.vars.push_back(v);
  }
  const size_t n = region.vars.size();
  size_t total = 1;
  for (const auto& list : samples) total = total > kMaxSamples ? total : total * list.size();
  // Every combination when they are few, else a spread of them drawn by a
  // fixed generator, so that each unknown takes its values independently.
  const bool every = total <= kMaxSamples;
  const size_t count = every ? total : kMaxSamples;
  uint32_t seed = 12345;
  bool vanished = false;
  std::vector<std::vector<size_t>> bases;
  std::vector<size_t> picks(n);
  std::vector<CasNode*> values(n);
  for (size_t k = 0; k < count && !vanished; ++k) {
    size_t rest = k;
    for (size_t i = 0; i < n; ++i) {
      if (every) {
        picks[i] = rest % samples[i].size();
        rest /= samples[i].size();
      } else {
        seed = seed * 1103515245u + 12345u;
        picks[i] = (seed >> 8) % samples[i].size();
      }
      values[i] = samples[i][picks[i]];
    }
    const Kind kind = region.At(values);
    vanished = kind == kVanishes;
    if (kind != kUnknown && bases.size() < kLineBases && (bases.empty() || k % (count / kLineBases + 1) == 0))
      bases.push_back(picks);
  }
  // A root may hold only in a narrow part of the region, next to where it
  // becomes non-real or where the test changes sign: each unknown's line
  // through a few of the combinations is walked and such a change halved
  // down to its place.
  for (size_t b = 0; b < bases.size() && !vanished; ++b) {
    for (size_t i = 0; i < n && !vanished; ++i) {
      for (size_t j = 0; j < n; ++j) values[j] = samples[j][bases[b][j]];
      Kind previous = kUnknown;
      for (size_t m = 0; m < samples[i].size() && !vanished; ++m) {
        values[i] = samples[i][m];
        const Kind kind = region.At(values);
        if (kind == kVanishes) {
          vanished = true;
        } else if (m > 0 && kind != previous && (Real(kind) || Real(previous)) && kind != kUnknown &&
                   previous != kUnknown) {
          vanished = region.Between(values, i, samples[i][m - 1], previous, samples[i][m], kind) == kVanishes;
        }
        previous = kind;
      }
    }
  }
  release();
  return region.judged && !vanished;
}
