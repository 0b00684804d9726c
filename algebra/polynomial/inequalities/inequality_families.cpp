// Periodic families of solutions brought onto one integer constant and one
// period before a sign chart is drawn over them. The chart takes every
// family at k = 0 and one period on; that only describes the solution set
// when all families repeat with the same period and count with the same
// constant. Zeros and poles come from separate solves, which number their
// families independently (x = 360·constn(1) − 135, x = 360·constn(2) + 45
// beside x = 180·constn(1) − 90), so each family a + P·k is rewritten as the
// L/P families a + j·P + L·k (j = 0 … L/P − 1) over the least common
// multiple L of the periods and a single constant k.
#include "algebra/polynomial/inequalities/inequality_families.h"

#include <numeric>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"

namespace {

// Periods whose ratio needs larger numbers, or a common period holding more
// than this many of one family's periods, are not aligned.
constexpr int32_t kMaxRatioPart = 64;
constexpr int32_t kMaxCopies = 24;

const CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// A copy of v (read) with the constant c replaced by r (read), evaluated.
CasNode* At(const CasNode* v, const CasNode* c, const CasNode* r) {
  CasNode* t = CasCopyTree(v);
  CasReplaceSubtree(&t, c, r);
  return CasEvaluateExpanded(t);
}

bool HasFreePart(const CasNode* t) {
  return CasTreeHasOpcode(t, kOpVariable) || CasTreeHasOpcode(t, kOpConst) || CasTreeHasOpcode(t, kOpConstn);
}

// A solution x = value of the variable whose value approximates to a real
// number (read): the members that give the chart a point.
bool IsPointSolution(const CasNode* s, const CasNode* variable) {
  if (!CasIsRelation(s) || s->count != 2 || !CasTreesEqual(Arg(s, 0), variable)) return false;
  if (CasTreeHasOpcode(Arg(s, 1), kOpConstn)) return true;
  CasNode* a = CasEvaluate(CasApproximateTree(CasEvaluate(CasCopyTree(Arg(s, 1)))));
  const bool real = a->opcode == kOpReal || a->opcode == kOpInteger;
  CasFreeTree(a);
  return real;
}

// A small integer node (read) as a number; false when it is not one.
bool SmallInt(const CasNode* n, int32_t* out) {
  if (n->opcode != kOpInteger) return false;
  const BigInt* b = CasIntegerValue(n);
  if (BigIntCompareMagnitudeU16(b, kMaxRatioPart) == 1) return false;  // 1: larger
  *out = BigIntToInt32(b);
  return true;
}

struct Family {
  CasNode* base;    // the value at k = 0
  CasNode* period;  // the positive step from k to k + 1
  int32_t num;      // period / first period = num / den
  int32_t den;
};

// The base and positive period of the family value v (read), or false when
// v is not a + P·k for one constant k and a number P.
bool Split(const CasNode* v, Family* f) {
  const CasNode* c = CasLowestConstn(v);
  CasNode* zero = CasIntZero();
  CasNode* one = CasIntOne();
  f->base = At(v, c, zero);
  CasNode* next = At(v, c, one);
  CasFreeTree(zero);
  CasFreeTree(one);
  f->period = nullptr;
  if (HasFreePart(f->base) || HasFreePart(next)) {
    CasFreeTree(next);
    return false;
  }
  CasNode* p = CasEvaluateExpanded(CasSub(next, CasCopyTree(f->base)));
  // The value must be linear in the constant.
  CasNode* rest = CasEvaluateExpanded(
      CasSub(CasCopyTree(v), CasAdd(CasCopyTree(f->base), CasMul(CasCopyTree(p), CasCopyTree(c)))));
  const bool linear = CasIsZero(rest) != 0;
  CasFreeTree(rest);
  const int sign = CasSign(p);
  if (!linear || (sign != 1 && sign != 2)) {
    CasFreeTree(p);
    return false;
  }
  f->period = sign == 2 ? CasEvaluate(CasMul(CasIntMinusOne(), p)) : p;
  return true;
}

// 1 when (a − b)/period (all read) is an integer.
bool Congruent(const CasNode* a, const CasNode* b, const CasNode* period) {
  CasNode* q = CasEvaluate(CasDiv(CasSub(CasCopyTree(a), CasCopyTree(b)), CasCopyTree(period)));
  const bool integer = q->opcode == kOpInteger;
  CasFreeTree(q);
  return integer;
}

// 1 when the expression (read) takes the same value, to 1e-6 relative, at
// three unremarkable points s and s + shift (read): its sign pattern then
// repeats with the shift as well as its zeros and poles do.
bool RepeatsWith(const CasNode* expression, const CasNode* variable, const CasNode* shift, const CasNode* common) {
  static const char* const kAt[] = {"0.1234567", "0.4111111", "0.7654321"};
  bool same = true;
  for (const char* at : kAt) {
    if (!same) break;
    OBCD fraction;
    CasRealFromText(&fraction, at);
    CasNode* s = CasEvaluate(CasApproximateTree(CasMul(CasNewReal(fraction), CasCopyTree(common))));
    CasNode* moved = CasEvaluate(CasAdd(CasCopyTree(s), CasApproximateTree(CasCopyTree(shift))));
    CasNode* a = At(expression, variable, s);
    CasNode* b = At(expression, variable, moved);
    a = CasEvaluate(CasApproximateTree(a));
    b = CasEvaluate(CasApproximateTree(b));
    const bool real = (a->opcode == kOpReal || a->opcode == kOpInteger) && (b->opcode == kOpReal || b->opcode == kOpInteger);
    if (real) {
      CasNode* scale = CasAdd(CasIntOne(), CasNewUnary(kOpAbs, CasCopyTree(a)));
      CasNode* relative = CasEvaluate(CasApproximateTree(CasDiv(CasSub(b, a), scale)));
      CasNode* bound = CasDiv(CasIntOne(), CasNewIntegerFromInt32(1000000));
      same = (relative->opcode == kOpReal || relative->opcode == kOpInteger) && CasCompareMagnitudes(relative, bound) != 1;
      CasFreeTree(relative);
      CasFreeTree(bound);
    } else {
      CasFreeTree(a);
      CasFreeTree(b);
      same = false;
    }
    CasFreeTree(s);
    CasFreeTree(moved);
  }
  return same;
}

// The families of the aligned lists repeat with the common period; their
// sets together may repeat sooner (x = 720·k − 135, 720·k + 45, 720·k + 225,
// 720·k + 405 are x = 180·k + 45). The largest n for which a shift by
// common / n maps the bases of every list onto bases of the same list
// modulo common, and under which the expression repeats, is taken; each
// list keeps one base per class.
void ShortenPeriod(CasNode** lists, uint32_t count, const CasNode* variable, const CasNode* common,
                   const CasNode* constant, const CasNode* expression) {
  std::vector<std::vector<CasNode*>> bases(count);
  size_t total = 0;
  CasNode* zero = CasIntZero();
  for (uint32_t i = 0; i < count; ++i) {
    if (lists[i] == nullptr || lists[i]->opcode != kOpList) continue;
    for (const CasNode* s : CasArgVector(lists[i]))
      if (IsPointSolution(s, variable) && CasTreeHasOpcode(Arg(s, 1), kOpConstn))
        bases[i].push_back(At(Arg(s, 1), constant, zero));
    total += bases[i].size();
  }
  CasFreeTree(zero);
  CasNode* period = nullptr;
  for (int32_t n = static_cast<int32_t>(total); n >= 2 && period == nullptr; --n) {
    CasNode* shift = CasEvaluate(CasDiv(CasCopyTree(common), CasNewIntegerFromInt32(n)));
    bool invariant = true;
    for (const auto& list : bases) {
      for (const CasNode* b : list) {
        CasBreakCheck();
        CasNode* moved = CasEvaluate(CasAdd(CasCopyTree(b), CasCopyTree(shift)));
        bool found = false;
        for (const CasNode* c : list) found = found || Congruent(moved, c, common);
        CasFreeTree(moved);
        if (!found) invariant = false;
        if (!invariant) break;
      }
      if (!invariant) break;
    }
    if (invariant && RepeatsWith(expression, variable, shift, common))
      period = shift;
    else
      CasFreeTree(shift);
  }
  if (period != nullptr) {
    for (uint32_t i = 0; i < count; ++i) {
      if (bases[i].empty()) continue;
      CasNode* rebuilt = CasNewNode(kOpList, 0);
      std::vector<const CasNode*> kept;
      while (lists[i]->count > 0) {
        CasNode* s = CasPopFirstArg(lists[i]);
        if (!IsPointSolution(s, variable) || !CasTreeHasOpcode(Arg(s, 1), kOpConstn)) {
          CasAppendArg(rebuilt, s);
          continue;
        }
        CasFreeTree(s);
      }
      for (const CasNode* b : bases[i]) {
        bool seen = false;
        for (const CasNode* k : kept) seen = seen || Congruent(b, k, period);
        if (seen) continue;
        kept.push_back(b);
        // The base moved into the first period [0, period) when it is a
        // rational multiple of the period.
        CasNode* base = CasCopyTree(b);
        CasNode* r = CasEvaluate(CasDiv(CasCopyTree(b), CasCopyTree(period)));
        if (r->opcode == kOpInteger || r->opcode == kOpFraction) {
          CasNode* whole = CasEvaluate(CasSub(CasCopyTree(r), CasEvaluate(CasNewBinaryRaw(kOpMod, CasCopyTree(r), CasIntOne()))));
          if (whole->opcode == kOpInteger) base = CasEvaluateExpanded(CasSub(base, CasMul(whole, CasCopyTree(period))));
          else CasFreeTree(whole);
        }
        CasFreeTree(r);
        CasNode* value = CasEvaluateExpanded(CasAdd(base, CasMul(CasCopyTree(period), CasCopyTree(constant))));
        CasAppendArg(rebuilt, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), value));
      }
      CasFreeTree(lists[i]);
      lists[i] = rebuilt;
    }
    CasFreeTree(period);
  }
  for (auto& list : bases)
    for (CasNode* b : list) CasFreeTree(b);
}

}  // namespace

int CasAlignFamilies(CasNode** lists, uint32_t count, const CasNode* variable, const CasNode* expression) {
  bool families = false;
  bool singles = false;
  for (uint32_t i = 0; i < count; ++i) {
    if (lists[i] == nullptr || lists[i]->opcode != kOpList) continue;
    for (const CasNode* s : CasArgVector(lists[i])) {
      if (!IsPointSolution(s, variable)) continue;
      if (CasTreeHasOpcode(Arg(s, 1), kOpConstn))
        families = true;
      else
        singles = true;
    }
  }
  if (!families) return 0;
  // Single points beside families: the set of sign changes is not periodic,
  // which a chart over one constant cannot describe.
  if (singles) return 1;

  std::vector<Family> split;
  auto release = [&split]() {
    for (Family& f : split) {
      CasFreeTree(f.base);
      if (f.period != nullptr) CasFreeTree(f.period);
    }
  };
  CasNode* constant = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    if (lists[i] == nullptr || lists[i]->opcode != kOpList) continue;
    for (const CasNode* s : CasArgVector(lists[i])) {
      if (!IsPointSolution(s, variable) || !CasTreeHasOpcode(Arg(s, 1), kOpConstn)) continue;
      CasBreakCheck();
      Family f{};
      const bool ok = Split(Arg(s, 1), &f);
      split.push_back(f);
      if (!ok) {
        release();
        if (constant != nullptr) CasFreeTree(constant);
        return 1;
      }
      if (constant == nullptr) constant = CasCopyTree(CasLowestConstn(Arg(s, 1)));
      CasNode* ratio = CasRealsToFractions(CasEvaluate(CasDiv(CasCopyTree(f.period), CasCopyTree(split[0].period))));
      Family& g = split.back();
      g.num = 0;
      g.den = 1;
      const bool small = ratio->opcode == kOpFraction ? SmallInt(Arg(ratio, 0), &g.num) && SmallInt(Arg(ratio, 1), &g.den)
                                                     : SmallInt(ratio, &g.num);
      CasFreeTree(ratio);
      if (!small || g.num <= 0 || g.den <= 0) {
        release();
        CasFreeTree(constant);
        return 1;
      }
    }
  }
  // The common period L = first period · lcm(num) / gcd(den).
  int64_t lcmNum = 1;
  int64_t gcdDen = 0;
  for (const Family& f : split) {
    lcmNum = std::lcm(lcmNum, static_cast<int64_t>(f.num));
    gcdDen = std::gcd(gcdDen, static_cast<int64_t>(f.den));
  }
  std::vector<int64_t> copies;
  for (const Family& f : split) {
    // L / P = lcm(num) · den / (gcd(den) · num), an integer.
    const int64_t m = (lcmNum / f.num) * (f.den / gcdDen);
    if (m > kMaxCopies) {
      release();
      CasFreeTree(constant);
      return 1;
    }
    copies.push_back(m);
  }
  CasNode* common = CasEvaluate(CasDiv(CasMul(CasCopyTree(split[0].period), CasNewIntegerFromInt32(static_cast<int32_t>(lcmNum))),
                                       CasNewIntegerFromInt32(static_cast<int32_t>(gcdDen))));
  size_t next = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (lists[i] == nullptr || lists[i]->opcode != kOpList) continue;
    CasNode* rebuilt = CasNewNode(kOpList, 0);
    while (lists[i]->count > 0) {
      CasNode* s = CasPopFirstArg(lists[i]);
      if (!IsPointSolution(s, variable) || !CasTreeHasOpcode(Arg(s, 1), kOpConstn)) {
        CasAppendArg(rebuilt, s);
        continue;
      }
      const Family& f = split[next];
      for (int64_t j = 0; j < copies[next]; ++j) {
        CasNode* value = CasAdd(CasAdd(CasCopyTree(f.base), CasMul(CasNewIntegerFromInt32(static_cast<int32_t>(j)),
                                                                    CasCopyTree(f.period))),
                                CasMul(CasCopyTree(common), CasCopyTree(constant)));
        CasAppendArg(rebuilt, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), CasEvaluateExpanded(value)));
      }
      ++next;
      CasFreeTree(s);
    }
    CasFreeTree(lists[i]);
    lists[i] = rebuilt;
  }
  if (expression != nullptr) ShortenPeriod(lists, count, variable, common, constant, expression);
  CasFreeTree(common);
  CasFreeTree(constant);
  release();
  return 0;
}
