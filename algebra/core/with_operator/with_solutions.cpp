// Solutions under a condition after |: value solutions kept or dropped by
// an equation, solution ranges intersected with an inequality.
#include "algebra/core/with_operator/with_solutions.h"

#include <vector>

#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/relations/relations.h"

namespace {

CasNode* SolutionOperand(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// A value a condition can be judged at: no variable, const, constn,
// relation or complex number in it.
bool IsPlainValue(const CasNode* c) {
  return !CasTreeHasOpcode(c, kOpVariable) && !CasTreeHasOpcode2(c, kOpConst, kOpConstn) &&
         CasIsRelation(c) == 0 && !CasTreeHasOpcode2(c, kOpComplex, kOpImaginaryUnit) &&
         c->opcode != kOpResultWord;
}

// A relation between v and a plain value, either way round.
bool IsBoundOf(const CasNode* r, const CasNode* v) {
  if (CasIsInequalityOpcode(r->opcode) == 0 || r->count != 2) return false;
  const CasNode* a = SolutionOperand(r, 0);
  const CasNode* b = SolutionOperand(r, 1);
  return (CasTreesEqual(a, v) && IsPlainValue(b)) || (CasTreesEqual(b, v) && IsPlainValue(a));
}

// A chain a < x < b as solve writes it: the relation (a < x) < b.
bool IsChain(const CasNode* r) {
  return CasIsInequalityOpcode(r->opcode) != 0 && r->count == 2 &&
         CasIsInequalityOpcode(SolutionOperand(r, 0)->opcode) != 0 && SolutionOperand(r, 0)->count == 2;
}

// The chain (a < x) < b (consumed) as a < x and x < b.
CasNode* ChainAsAnd(CasNode* r) {
  CasNode* inner = CasCopyTree(SolutionOperand(r, 0));
  CasNode* outer = CasNewBinaryRaw(r->opcode, CasCopyTree(SolutionOperand(inner, 1)), CasCopyTree(SolutionOperand(r, 1)));
  CasFreeTree(r);
  return CasNewBinaryRaw(kOpAnd, inner, outer);
}

// The relations of a range: the relation itself, the two of a chain, or
// the operands of its (nested) and nodes; false when another node is met.
bool RangeParts(const CasNode* e, const CasNode* v, std::vector<const CasNode*>* parts) {
  CasDepthGuard guard;
  if (e->opcode == kOpAnd) {
    for (uint32_t i = 0; i < e->count; ++i)
      if (!RangeParts(SolutionOperand(e, i), v, parts)) return false;
    return e->count > 0;
  }
  if (IsChain(e)) {
    const CasNode* inner = SolutionOperand(e, 0);
    if (!IsBoundOf(inner, v) || !CasTreesEqual(SolutionOperand(inner, 1), v) || !IsPlainValue(SolutionOperand(e, 1)))
      return false;
    parts->push_back(inner);
    parts->push_back(e);
    return true;
  }
  if (!IsBoundOf(e, v)) return false;
  parts->push_back(e);
  return true;
}

bool AllLess(const std::vector<const CasNode*>& parts) {
  for (const CasNode* p : parts)
    if (p->opcode != kOpLess && p->opcode != kOpLessEqual) return false;
  return true;
}

// Every > and >= in a relation or in the and nodes of one turned around.
CasNode* WrittenWithLess(CasNode* n) {
  CasDepthGuard guard;
  if (n->opcode == kOpAnd) {
    for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, WrittenWithLess(SolutionOperand(n, i)));
    return n;
  }
  if ((n->opcode == kOpGreater || n->opcode == kOpGreaterEqual) && n->count == 2) return CasExchangeSides(n);
  return n;
}

}  // namespace

int CasIsValueSolution(const CasNode* s) {
  if (s->opcode != kOpEqual || s->count != 2 || SolutionOperand(s, 0)->opcode != kOpVariable) return 0;
  const CasNode* c = SolutionOperand(s, 1);
  return !CasTreeHasOpcode(c, kOpVariable) && !CasTreeHasOpcode2(c, kOpConst, kOpConstn) && CasIsRelation(c) == 0;
}

namespace {

// A solution of v alone: v = c with a plain value.
bool IsValueSolutionOf(const CasNode* s, const CasNode* v) {
  return CasIsValueSolution(s) != 0 && CasTreesEqual(SolutionOperand(s, 0), v);
}

// The value of v in a point {x = a, y = b, ...} of a system (value
// solutions of distinct variables), nullptr when p is none or names no v.
const CasNode* ValueInPoint(const CasNode* p, const CasNode* v) {
  if (p->opcode != kOpList || p->count == 0) return nullptr;
  const CasNode* value = nullptr;
  for (uint32_t i = 0; i < p->count; ++i) {
    const CasNode* s = SolutionOperand(p, i);
    if (CasIsValueSolution(s) == 0) return nullptr;
    for (uint32_t j = 0; j < i; ++j)
      if (CasTreesEqual(SolutionOperand(SolutionOperand(p, j), 0), SolutionOperand(s, 0))) return nullptr;
    if (CasTreesEqual(SolutionOperand(s, 0), v)) value = SolutionOperand(s, 1);
  }
  return value;
}

struct Judged {
  const CasNode* solution;
  const CasNode* value;  // of v in it
};

// The solutions e holds, each with its value of v: e one solution v = c
// or a point, or a list of such solutions (v = a alternatives, or points).
// *whole is set when e is one solution. False when e is none of these.
bool SolutionsOf(const CasNode* e, const CasNode* v, std::vector<Judged>* out, bool* whole) {
  *whole = true;
  if (IsValueSolutionOf(e, v)) {
    out->push_back({e, SolutionOperand(e, 1)});
    return true;
  }
  if (e->opcode != kOpList || e->count == 0) return false;
  bool alternatives = true, points = true;
  for (uint32_t i = 0; i < e->count; ++i) {
    alternatives = alternatives && IsValueSolutionOf(SolutionOperand(e, i), v);
    points = points && ValueInPoint(SolutionOperand(e, i), v) != nullptr;
  }
  if (!alternatives) {
    if (const CasNode* value = ValueInPoint(e, v)) {
      out->push_back({e, value});
      return true;
    }
  }
  if (!alternatives && !points) return false;
  *whole = false;
  for (uint32_t i = 0; i < e->count; ++i) {
    const CasNode* s = SolutionOperand(e, i);
    out->push_back({s, alternatives ? SolutionOperand(s, 1) : ValueInPoint(s, v)});
  }
  return true;
}

}  // namespace

int CasIsValueSolutionsOf(const CasNode* e, const CasNode* v) {
  std::vector<Judged> solutions;
  bool whole = true;
  return SolutionsOf(e, v, &solutions, &whole) ? 1 : 0;
}

CasNode* CasSolutionsUnderEquation(CasNode* e, const CasNode* equation) {
  if (equation->opcode != kOpEqual || equation->count != 2) return nullptr;
  const CasNode* v = SolutionOperand(equation, 0);
  const CasNode* w = SolutionOperand(equation, 1);
  std::vector<Judged> solutions;
  bool whole = true;
  if (v->opcode != kOpVariable || !IsPlainValue(w) || !SolutionsOf(e, v, &solutions, &whole)) return nullptr;
  std::vector<const CasNode*> kept;
  for (const Judged& s : solutions) {
    CasBreakCheck();
    CasNode* verdict = CasJudgeValue(CasNewBinaryRaw(kOpEqual, CasCopyTree(s.value), CasCopyTree(w)));
    int truth = CasTruthOf(verdict);
    CasFreeTree(verdict);
    if (truth < 0) return nullptr;
    if (truth == 1) kept.push_back(s.solution);
  }
  if (kept.empty()) return CasFreeAndResultWord(e, kCasResultNoSolution);
  if (whole) return e;
  CasNode* list = CasNewNode(kOpList, 0);
  for (const CasNode* s : kept) list = CasAppendArg(list, CasCopyTree(s));
  CasFreeTree(e);
  return list;
}

CasNode* CasRangeUnderInequality(CasNode* e, const CasNode* r) {
  if (CasIsInequalityOpcode(r->opcode) == 0 || r->count != 2) return nullptr;
  const CasNode* v = SolutionOperand(r, 0);
  if (v->opcode != kOpVariable || !IsBoundOf(r, v)) return nullptr;
  if (e->opcode == kOpOr && e->count > 0) {
    // Ranges joined by or (x < -2 or x > 2): each narrowed, those left
    // joined again.
    std::vector<const CasNode*> parts;
    for (uint32_t i = 0; i < e->count; ++i)
      if (!RangeParts(SolutionOperand(e, i), v, &parts)) return nullptr;
    CasNode* joined = nullptr;
    for (uint32_t i = 0; i < e->count; ++i) {
      CasNode* part = CasRangeUnderInequality(CasCopyTree(SolutionOperand(e, i)), r);
      if (part->opcode == kOpResultWord) {
        CasFreeTree(part);
        continue;
      }
      joined = joined == nullptr ? part : CasNewBinaryRaw(kOpOr, joined, part);
    }
    if (joined == nullptr) return CasFreeAndResultWord(e, kCasResultNoSolution);
    CasFreeTree(e);
    return joined;
  }
  std::vector<const CasNode*> parts;
  if (!RangeParts(e, v, &parts)) return nullptr;
  bool less = AllLess(parts);
  if (IsChain(e)) e = ChainAsAnd(e);
  CasNode* both = CasConjoinRelations(e, CasCopyTree(r));
  if (CasTruthOf(both) == 0) return CasFreeAndResultWord(both, kCasResultNoSolution);
  return less ? WrittenWithLess(both) : both;
}
