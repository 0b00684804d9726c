// Quotients and products of factorials whose arguments differ by integers,
// written through the factorial of the largest argument, and the hand-over
// of delta and heaviside terms to their rules.
#include <algorithm>
#include <cstdlib>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/simplify/rule_walk.h"

namespace {

// Offsets further apart than this leave the factorials as they are: the
// quotient would be a product of more factors than a simplification gains.
constexpr int32_t kMaxSpan = 1000;
// Bounds exponents and integer offsets alike, so adding 1 to an offset or negating an exponent
// stays well inside int32_t.
constexpr int32_t kMaxExponent = 32767;

bool SmallInteger(const CasNode* n, int32_t bound, int32_t* value) {
  if (n->opcode != kOpInteger || BigIntIsSpecial(CasIntegerValue(n))) return false;
  // A result of 1 means the magnitude exceeds bound, so both 32767 and -32767 pass for a bound of
  // 32767. On false *value is not written.
  if (BigIntCompareMagnitudeU32(CasIntegerValue(n), static_cast<uint32_t>(bound)) == 1) return false;
  *value = BigIntToInt32(CasIntegerValue(n));
  return true;
}

// A factor u! or (u!)^k with an integer k: its argument and exponent.
bool FactorialFactor(const CasNode* f, const CasNode** argument, int32_t* k) {
  if (f->opcode == kOpFactorial && f->count == 1) {
    *argument = CasFirstArg(f);
    *k = 1;
    return true;
  }
  if (f->opcode != kOpPower || f->count != 2) return false;
  // A divisor arrives here as a power: 1/n! is (n!)^(-1) and yields k = -1. The argument handed
  // back points into f and lives only as long as f does.
  const CasNode* base = CasFirstArg(f);
  if (base->opcode != kOpFactorial || base->count != 1) return false;
  if (!SmallInteger(CasCellItem(CasRestCells(f)), kMaxExponent, k)) return false;
  *argument = CasFirstArg(base);
  return true;
}

struct Pair {
  int32_t offset;
  int32_t exponent;
};

// The base x and offset c of an argument x + c (c 0 when u has no leading
// integer term).
CasNode* SplitOffset(const CasNode* u, int32_t* c) {
  *c = 0;
  // The offset is recognised only as the first term: 3 + x gives c = 3 and base x, while a plain
  // integer such as 5 is no sum and gives c = 0 and base 5.
  if (u->opcode == kOpSum && u->count >= 2 && SmallInteger(CasFirstArg(u), kMaxExponent, c)) {
    // u still belongs to the factor being examined, so the integer is cut from a copy.
    CasNode* rest = CasCopyTree(u);
    CasFreeTree(CasPopFirstArg(rest));
    return CasEvaluate(rest);
  }
  return CasCopyTree(u);
}

// (x + M)!^(sum of exponents) divided, for every other pair [c, k], by the
// product of (x + i)^k for i = c + 1 to M.
CasNode* FactorialRatio(const CasNode* x, std::vector<Pair>& pairs) {
  // Ascending order puts the largest offset last, where it becomes M. For n!/(n-2)! the pairs [-2,
  // -1] and [0, 1] give M = 0, an exponent sum of 0, and the factors (n-1)·n.
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.offset < b.offset; });
  int32_t top = pairs.back().offset;
  int64_t total = 0;
  for (const Pair& p : pairs) total += p.exponent;
  CasNode* r = CasPow(CasNewUnary(kOpFactorial, CasAdd(CasCopyTree(x), CasNewIntegerFromInt32(top))),
                      CasNewIntegerFromInt32(static_cast<int32_t>(total)));
  for (size_t j = 0; j + 1 < pairs.size(); ++j) {
    // A pair whose offset equals M runs no step here, since its factorial is already (x + M)!. A
    // product that has become zero ends the loop early.
    for (int32_t i = pairs[j].offset + 1; i <= top && !CasIsZero(r); ++i) {
      CasBreakCheck();
      CasNode* term = CasAdd(CasCopyTree(x), CasNewIntegerFromInt32(i));
      // The sign flips because (x + c)! is (x + M)! divided by the terms between them: k = -1
      // multiplies the terms in, k = 1 divides by them.
      r = CasMul(r, CasPow(term, CasNewIntegerFromInt32(-pairs[j].exponent)));
    }
  }
  return r;
}

// Works on a copy throughout and frees n only once a usable result exists, so each early exit can
// hand n back untouched.
CasNode* SimplifyFactorialProduct(CasNode* n) {
  if (n->opcode != kOpProduct || n->count < 2 || !CasTreeHasOpcode(n, kOpFactorial)) return n;
  // Decimals become fractions so that the differences between arguments can come out as exact
  // integers. This may turn the product into another kind of node, which ends the attempt.
  CasNode* work = CasRealsToFractions(CasCopyTree(n));
  if (work->opcode != kOpProduct) {
    CasFreeTree(work);
    return n;
  }
  std::vector<CasNode*> fs = CasTakeArgs(work);
  std::vector<CasNode*> results;
  bool any = false;
  for (size_t i = 0; i < fs.size(); ++i) {
    const CasNode* u = nullptr;
    int32_t k = 0;
    // Factors already gathered into a group have been replaced by 1 and fail this test, so no
    // factorial is counted twice.
    if (!FactorialFactor(fs[i], &u, &k)) continue;
    int32_t c = 0;
    CasNode* x = SplitOffset(u, &c);
    std::vector<Pair> pairs{{c, k}};
    std::vector<size_t> used;
    for (size_t j = i + 1; j < fs.size(); ++j) {
      const CasNode* v = nullptr;
      int32_t kj = 0;
      if (!FactorialFactor(fs[j], &v, &kj)) continue;
      // Subtracting the same base x puts the later offsets on the scale of c: for x = n, an
      // argument n + 3 gives 3. A difference that is not a small integer leaves that factor for a
      // later group.
      CasNode* d = CasSub(CasCopyTree(v), CasCopyTree(x));
      int32_t offset = 0;
      bool fits = SmallInteger(d, kMaxExponent, &offset);
      CasFreeTree(d);
      // The span is measured from the first factor of the group, not between the later ones.
      if (!fits || std::abs(static_cast<int64_t>(offset) - c) > kMaxSpan) continue;
      pairs.push_back({offset, kj});
      used.push_back(j);
    }
    if (pairs.size() > 1) {
      results.push_back(FactorialRatio(x, pairs));
      CasFreeTree(fs[i]);
      // A 1 keeps the positions of fs stable for the indices in used and for the outer loop. u
      // points into the freed factor and must not be read after this.
      fs[i] = CasIntOne();
      for (size_t j : used) {
        CasFreeTree(fs[j]);
        fs[j] = CasIntOne();
      }
      any = true;
    }
    CasFreeTree(x);
  }
  if (!any) {
    for (CasNode* f : fs) CasFreeTree(f);
    return n;
  }
  CasNode* combined = CasIntOne();
  for (CasNode* r : results) combined = CasMul(combined, r);
  // A cancelled form that is infinite or holds an error word is dropped in favour of the original
  // product.
  if (CasIsUnsignedInfinity(combined) || combined->opcode == kOpResultWord || CasTreeHasOpcode(combined, kOpResultWord)) {
    CasFreeTree(combined);
    for (CasNode* f : fs) CasFreeTree(f);
    return n;
  }
  CasFreeTree(n);
  CasNode* r = combined;
  // The factors outside the groups are multiplied back in; the 1s left by the groups change
  // nothing.
  for (CasNode* f : fs) r = CasMul(r, f);
  return r;
}

CasNode* HeavisideStep(CasNode* n) {
  if (n->opcode == kOpHeaviside) return CasHeavisideRule(n);
  if (!CasRuleEnters(n)) return n;
  // The arguments may have been rewritten below this node, so the final mark is removed before the
  // operator is applied again.
  n->flags &= static_cast<uint8_t>(~kCasFinal);
  return CasApplyOperator(n);
}

CasNode* SimplifyDelta(CasNode* n) {
  if (!CasRuleEnters(n) || !CasTreeHasOpcode(n, kOpDelta)) return n;
  CasBreakCheck();
  CasDepthGuard guard;
  // A product goes to the delta rule whole and its factors are not visited first, because the rule
  // needs the delta together with what it multiplies.
  if (n->opcode == kOpProduct) return CasEvaluate(CasDeltaRule(n, 0));
  n->first = CasRefOf(SimplifyDelta(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) c->item = CasRefOf(SimplifyDelta(CasCellItem(c)));
  // The arguments are finished by now. The rule may return a different node, and the flag change
  // and evaluation below act on that one.
  if (n->opcode == kOpDelta) n = CasDeltaRule(n, 0);
  n->flags &= static_cast<uint8_t>(~kCasFinal);
  return CasApplyOperator(n);
}

}  // namespace

CasNode* CasSimplifyFactorials(CasNode* tree) { return CasRewriteBottomUp(tree, SimplifyFactorialProduct); }
CasNode* CasSimplifyHeaviside(CasNode* tree) { return CasRewriteBottomUp(tree, HeavisideStep); }
// This walk is not the shared bottom-up one, which would reach a delta factor before the product
// that contains it.
CasNode* CasSimplifyDelta(CasNode* tree) { return SimplifyDelta(tree); }
