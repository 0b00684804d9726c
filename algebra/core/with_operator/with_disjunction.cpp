// Conditions with or, not and xor under the with-operator: the condition's
// disjunctive form, and the union of the expression under each of its
// conjunctions.
#include "algebra/core/with_operator/with_disjunction.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/with_operator/with_solutions.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/relations/relation_forms.h"

namespace {

// More conjunctions than this and the condition is not taken apart (an xor
// chain doubles them at each step).
constexpr size_t kMaxConjunctions = 64;
constexpr uint32_t kMaxXorOperands = 7;

CasNode* Operand(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool IsLogic(const CasNode* n) { return n->opcode == kOpList || CasIsLogicOpcode(n) != 0; }

// A conjunction: relations (owned).
using Conjunction = std::vector<CasNode*>;
using Disjunction = std::vector<Conjunction>;

void FreeAll(Disjunction* d) {
  for (Conjunction& c : *d)
    for (CasNode* r : c) CasFreeTree(r);
  d->clear();
}

// Every conjunction of a with every conjunction of b; both consumed.
bool Cross(Disjunction* a, Disjunction* b, Disjunction* out) {
  if (a->size() * b->size() > kMaxConjunctions) {
    FreeAll(a);
    FreeAll(b);
    return false;
  }
  for (const Conjunction& x : *a)
    for (const Conjunction& y : *b) {
      Conjunction both;
      for (CasNode* r : x) both.push_back(CasCopyTree(r));
      for (CasNode* r : y) both.push_back(CasCopyTree(r));
      out->push_back(both);
    }
  FreeAll(a);
  FreeAll(b);
  return true;
}

bool Append(Disjunction* a, Disjunction* out) {
  if (out->size() + a->size() > kMaxConjunctions) {
    FreeAll(a);
    return false;
  }
  out->insert(out->end(), a->begin(), a->end());
  a->clear();
  return true;
}

bool Form(const CasNode* c, bool negated, Disjunction* out);

// The operands of an and (all must hold) or of an or (one must hold); a
// negated and is an or of the negated operands, and the reverse.
bool Combine(const CasNode* c, bool all, bool negated, Disjunction* out) {
  Disjunction acc;
  if (all) acc.push_back({});
  for (uint32_t i = 0; i < c->count; ++i) {
    Disjunction part;
    if (!Form(Operand(c, i), negated, &part)) {
      FreeAll(&acc);
      return false;
    }
    if (all) {
      Disjunction next;
      if (!Cross(&acc, &part, &next)) return false;
      acc = next;
    } else if (!Append(&part, &acc)) {
      FreeAll(&acc);
      return false;
    }
  }
  *out = acc;
  return true;
}

// The disjunctive form of c, or of not c when negated; false when c holds
// something that is neither a relation nor and, or, not, xor or a list, or
// when the form grows past the limit.
bool Form(const CasNode* c, bool negated, Disjunction* out) {
  CasDepthGuard guard;
  switch (c->opcode) {
    case kOpList:
    case kOpAnd: return Combine(c, !negated, negated, out);
    case kOpOr: return Combine(c, negated, negated, out);
    case kOpNot: return c->count == 1 && Form(Operand(c, 0), !negated, out);
    case kOpXor: {
      // a xor b as (a and not b) or (not a and b); longer chains fold from
      // the left. Each operand doubles the form, so a long chain is refused
      // before it is written out.
      if (c->count < 2 || c->count > kMaxXorOperands) return false;
      CasNode* folded = CasCopyTree(Operand(c, 0));
      for (uint32_t i = 1; i < c->count; ++i) {
        CasNode* b = Operand(c, i);
        CasNode* onlyLeft = CasNewBinaryRaw(kOpAnd, CasCopyTree(folded), CasNewUnary(kOpNot, CasCopyTree(b)));
        CasNode* onlyRight = CasNewBinaryRaw(kOpAnd, CasNewUnary(kOpNot, folded), CasCopyTree(b));
        folded = CasNewBinaryRaw(kOpOr, onlyLeft, onlyRight);
      }
      bool formed = Form(folded, negated, out);
      CasFreeTree(folded);
      return formed;
    }
    default: break;
  }
  if (CasIsRelation(c) == 0 || c->count != 2) return false;
  CasNode* r = negated ? CasNegateLogical(CasCopyTree(c)) : CasCopyTree(c);
  if (CasIsRelation(r) == 0) {
    CasFreeTree(r);
    return false;
  }
  out->push_back({r});
  return true;
}

// A conjunction as one condition: a relation, or and nodes of two
// operands nested from the left (the form the handler reads bounds from).
CasNode* Joined(Conjunction* c) {
  CasNode* joined = (*c)[0];
  for (size_t i = 1; i < c->size(); ++i) joined = CasNewBinaryRaw(kOpAnd, joined, (*c)[i]);
  c->clear();
  return joined;
}

bool IsSolutionLike(const CasNode* n) {
  return n->opcode == kOpList || CasIsRelation(n) != 0 || n->opcode == kOpAnd || n->opcode == kOpOr;
}

void AddUnique(std::vector<CasNode*>* out, const CasNode* x) {
  for (CasNode* y : *out)
    if (CasTreesEqual(x, y)) return;
  out->push_back(CasCopyTree(x));
}

// The solutions an answer holds: the elements of a list, else the answer.
void AddSolutions(std::vector<CasNode*>* out, const CasNode* answer) {
  if (answer->opcode != kOpList) {
    AddUnique(out, answer);
    return;
  }
  for (uint32_t i = 0; i < answer->count; ++i) AddUnique(out, Operand(answer, i));
}

// The solutions of e (a list of them or one) that the whole condition
// holds at, each judged by the condition with its value put in; nullptr
// when e is not such solutions or a judgement is undecided.
CasNode* JudgedSolutions(const CasNode* e, const CasNode* condition, CasNode* (*under)(CasNode* e, CasNode* c)) {
  std::vector<const CasNode*> solutions;
  if (e->opcode == kOpList)
    for (uint32_t i = 0; i < e->count; ++i) solutions.push_back(Operand(e, i));
  else
    solutions.push_back(e);
  if (solutions.empty()) return nullptr;
  for (const CasNode* s : solutions)
    if (CasIsValueSolution(s) == 0) return nullptr;
  std::vector<const CasNode*> kept;
  for (const CasNode* s : solutions) {
    CasBreakCheck();
    CasNode* verdict = under(CasCopyTree(condition), CasCopyTree(s));
    int truth = CasTruthOf(verdict);
    CasFreeTree(verdict);
    if (truth < 0) return nullptr;
    if (truth == 1) kept.push_back(s);
  }
  if (kept.empty()) return CasNewResultWord(kCasResultNoSolution);
  if (e->opcode != kOpList) return CasCopyTree(e);
  CasNode* list = CasNewNode(kOpList, 0);
  for (const CasNode* s : kept) list = CasAppendArg(list, CasCopyTree(s));
  return list;
}

// Solutions x = c that conjunctions made (members of families under
// several ranges) put in the order of their values, as one range lists
// them; left as they are when a value is not a real number.
void SortByValue(std::vector<CasNode*>* solutions) {
  std::vector<std::pair<CasNode*, CasNode*>> keyed;
  bool real = true;
  for (CasNode* s : *solutions) {
    CasNode* value = nullptr;
    if (s->opcode == kOpEqual && s->count == 2 && !CasTreeHasOpcode(Operand(s, 1), kOpVariable))
      value = CasApproximateTree(CasCopyTree(Operand(s, 1)));
    real = real && value != nullptr && value->opcode == kOpReal;
    keyed.emplace_back(s, value);
  }
  if (real) {
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return CasCompareNumberValues(a.second, b.second) == 1; });
    for (size_t i = 0; i < keyed.size(); ++i) (*solutions)[i] = keyed[i].first;
  }
  for (auto& k : keyed) CasFreeTree(k.second);
}

// Whether every variable of the relation occurs in e: one that does not
// (y > 0 under solutions in x) is a condition no solution can be judged by.
bool NamesOnlyVariablesOf(const CasNode* r, const CasNode* e) {
  CasNode* names = CasCollectVariables(r);
  bool inside = true;
  for (uint32_t i = 0; i < names->count && inside; ++i) inside = CasTreeContains(Operand(names, i), e) != 0;
  CasFreeTree(names);
  return inside;
}

}  // namespace

int CasIsCompoundCondition(const CasNode* condition) {
  if (condition == nullptr || !IsLogic(condition)) return 0;
  if (condition->opcode == kOpOr || condition->opcode == kOpNot || condition->opcode == kOpXor) return 1;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < condition->count; ++i)
    if (CasIsCompoundCondition(Operand(condition, i))) return 1;
  return 0;
}

CasNode* CasWithCompoundCondition(CasNode* e, const CasNode* condition, CasNode* (*under)(CasNode* e, CasNode* c)) {
  if (CasNode* judged = JudgedSolutions(e, condition, under)) {
    CasFreeTree(e);
    return judged;
  }
  Disjunction form;
  bool formed = Form(condition, false, &form) && !form.empty();
  for (const Conjunction& c : form) {
    formed = formed && !c.empty();
    for (const CasNode* r : c) formed = formed && NamesOnlyVariablesOf(r, e);
  }
  if (!formed) {
    FreeAll(&form);
    return CasNewBinaryRaw(kOpWith, e, CasCopyTree(condition));
  }
  std::vector<CasNode*> answers;
  CasNode* failure = nullptr;
  for (Conjunction& c : form) {
    CasBreakCheck();
    CasNode* answer = under(CasCopyTree(e), Joined(&c));
    if (CasTruthOf(answer) == 0) {
      CasFreeTree(answer);
      continue;
    }
    if (answer->opcode == kOpResultWord && failure == nullptr) {
      failure = answer;
      continue;
    }
    answers.push_back(answer);
  }
  FreeAll(&form);
  auto freeAnswers = [&]() {
    for (CasNode* a : answers) CasFreeTree(a);
  };
  if (failure != nullptr) {
    freeAnswers();
    CasFreeTree(e);
    return failure;
  }
  if (answers.empty()) return CasFreeAndResultWord(e, kCasResultNoSolution);
  bool agree = true;
  bool solutions = IsSolutionLike(e);
  for (CasNode* a : answers) {
    agree = agree && CasTreesEqual(a, answers[0]);
    solutions = solutions && IsSolutionLike(a);
  }
  if (agree && solutions && CasTreesEqual(answers[0], e)) {
    // Solutions no conjunction changed (symbolic values, a family under one
    // bound, inequalities): the condition was not applied, and is shown.
    freeAnswers();
    return CasNewBinaryRaw(kOpWith, e, CasCopyTree(condition));
  }
  if (agree) {
    CasNode* one = answers[0];
    answers.erase(answers.begin());
    freeAnswers();
    CasFreeTree(e);
    return one;
  }
  if (!solutions) {
    freeAnswers();
    return CasNewBinaryRaw(kOpWith, e, CasCopyTree(condition));
  }
  // The solutions some conjunction keeps, in e's order; where a
  // conjunction made new ones (members of a family), all in the order of
  // their values.
  std::vector<CasNode*> kept;
  for (CasNode* a : answers) AddSolutions(&kept, a);
  freeAnswers();
  std::vector<CasNode*> ordered;
  if (e->opcode == kOpList) {
    for (uint32_t i = 0; i < e->count; ++i)
      for (CasNode*& k : kept)
        if (k != nullptr && CasTreesEqual(k, Operand(e, i))) {
          ordered.push_back(k);
          k = nullptr;
        }
  }
  bool made = false;
  for (CasNode* k : kept)
    if (k != nullptr) {
      ordered.push_back(k);
      made = true;
    }
  if (ordered.empty()) return CasFreeAndResultWord(e, kCasResultNoSolution);
  if (e->opcode == kOpOr) {
    CasFreeTree(e);
    CasNode* joined = ordered[0];
    for (size_t i = 1; i < ordered.size(); ++i) joined = CasNewBinaryRaw(kOpOr, joined, ordered[i]);
    return joined;
  }
  CasFreeTree(e);
  CasNode* list = CasNewNode(kOpList, 0);
  if (made) SortByValue(&ordered);
  for (CasNode* k : ordered) list = CasAppendArg(list, k);
  return list;
}
