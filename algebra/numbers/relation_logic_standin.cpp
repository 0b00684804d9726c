// Stand-in for the conjunction of relations, until the logical operators
// arrive (their and replaces it). The
// conjunction judges both sides; two relations that are linear in the same
// single variable with numeric coefficients are intersected as intervals
// (v op k), anything else becomes a raw and node.
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/collect_variables.h"
#include "algebra/numbers/expression_sign.h"
#include "algebra/numbers/relations.h"

namespace {

// v op k for a relation linear in one variable; false when it is not.
struct Bound {
  CasNode* variable = nullptr;
  uint8_t op = 0;
  CasNode* value = nullptr;
};

void FreeBound(Bound* b) {
  CasFreeTree(b->variable);
  CasFreeTree(b->value);
}

bool LinearBound(const CasNode* r, Bound* out) {
  if (!CasIsRelation(r) || r->count != 2 || r->opcode == kOpNotEqual) return false;
  CasNode* d = CasSub(CasCopyTree(CasGetArg(const_cast<CasNode*>(r), 0)), CasCopyTree(CasGetArg(const_cast<CasNode*>(r), 1)));
  CasNode* vars = CasCollectVariables(d);
  bool ok = vars->count == 1;
  if (ok) {
    CasNode* v = CasCopyTree(CasGetArg(vars, 0));
    CasNode* zero = CasNewIntegerFromInt32(0);
    CasNode* one = CasNewIntegerFromInt32(1);
    CasNode* b0 = CasSubstituteExact(CasCopyTree(d), v, zero);
    CasNode* a1 = CasSub(CasSubstituteExact(CasCopyTree(d), v, one), CasCopyTree(b0));
    ok = CasIsNumber(b0) && CasIsNumber(a1) && !CasIsZero(a1);
    if (ok) {
      CasNode* rest = CasSub(CasCopyTree(d), CasAdd(CasMul(CasCopyTree(a1), CasCopyTree(v)), CasCopyTree(b0)));
      ok = CasIsZero(rest) != 0;
      CasFreeTree(rest);
    }
    if (ok) {
      int sign = CasSign(a1);
      out->variable = v;
      out->op = sign == 2 ? CasMirrorInequalityOpcode(r->opcode) : r->opcode;
      out->value = CasDiv(CasMul(CasNewIntegerFromInt32(-1), CasCopyTree(b0)), CasCopyTree(a1));
      ok = sign == 1 || sign == 2;
      if (!ok) FreeBound(out);
    } else {
      CasFreeTree(v);
    }
    CasFreeTree(zero);
    CasFreeTree(one);
    CasFreeTree(b0);
    CasFreeTree(a1);
  }
  CasFreeTree(vars);
  CasFreeTree(d);
  return ok;
}

bool IsLower(uint8_t op) { return op == kOpGreater || op == kOpGreaterEqual; }
bool IsStrict(uint8_t op) { return op == kOpGreater || op == kOpLess; }

// 1 when the value k satisfies v op bound, 0 when not, -1 undecided.
int Satisfies(const CasNode* k, uint8_t op, const CasNode* bound) {
  int c = CasCompareValues(k, bound);
  if (c == 3) return -1;
  switch (op) {
    case kOpEqual: return c == 0;
    case kOpLess: return c == 2;
    case kOpGreater: return c == 1;
    case kOpLessEqual: return c != 1;
    case kOpGreaterEqual: return c != 2;
    default: return -1;
  }
}

CasNode* BoundRelation(const Bound& b) { return CasNewBinaryRaw(b.op, CasCopyTree(b.variable), CasCopyTree(b.value)); }

// The intersection of two bounds on one variable; nullptr when undecided.
CasNode* Intersect(const Bound& a, const Bound& b) {
  if (a.op == kOpEqual || b.op == kOpEqual) {
    const Bound& point = a.op == kOpEqual ? a : b;
    const Bound& other = a.op == kOpEqual ? b : a;
    int s = Satisfies(point.value, other.op, other.value);
    if (s < 0) return nullptr;
    return s == 1 ? BoundRelation(point) : CasNewResultWord(kCasResultFalse);
  }
  if (IsLower(a.op) == IsLower(b.op)) {
    int c = CasCompareValues(a.value, b.value);
    if (c == 3) return nullptr;
    bool lower = IsLower(a.op);
    if (c == 0) return BoundRelation(IsStrict(a.op) ? a : b);
    bool aTighter = lower ? c == 1 : c == 2;
    return BoundRelation(aTighter ? a : b);
  }
  const Bound& lo = IsLower(a.op) ? a : b;
  const Bound& hi = IsLower(a.op) ? b : a;
  int c = CasCompareValues(lo.value, hi.value);
  if (c == 3) return nullptr;
  if (c == 1 || (c == 0 && (IsStrict(lo.op) || IsStrict(hi.op)))) return CasNewResultWord(kCasResultFalse);
  return CasNewBinaryRaw(kOpAnd, BoundRelation(lo), BoundRelation(hi));
}

}  // namespace

CasNode* CasConjoinRelations(CasNode* a, CasNode* b) {
  CasNode* ja = CasJudgeValue(CasCopyTree(a));
  CasNode* jb = CasJudgeValue(CasCopyTree(b));
  int ta = CasTruthOf(ja);
  int tb = CasTruthOf(jb);
  CasFreeTree(ja);
  CasFreeTree(jb);
  if (ta == 0 || tb == 0) {
    CasFreeTree(a);
    return CasFreeAndResultWord(b, kCasResultFalse);
  }
  if (ta == 1 && tb == 1) {
    CasFreeTree(a);
    return CasFreeAndResultWord(b, kCasResultTrue);
  }
  if (ta == 1) {
    CasFreeTree(a);
    return b;
  }
  if (tb == 1) {
    CasFreeTree(b);
    return a;
  }
  Bound ba, bb;
  if (LinearBound(a, &ba)) {
    if (LinearBound(b, &bb)) {
      CasNode* joined = CasTreesEqual(ba.variable, bb.variable) ? Intersect(ba, bb) : nullptr;
      FreeBound(&bb);
      FreeBound(&ba);
      if (joined != nullptr) {
        CasFreeTree(a);
        CasFreeTree(b);
        return joined;
      }
    } else {
      FreeBound(&ba);
    }
  }
  return CasNewBinaryRaw(kOpAnd, a, b);
}
